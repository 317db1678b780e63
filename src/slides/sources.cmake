# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SlideFrames.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FolderList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogSlide.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogOverwrite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlideRecorder.cpp
)
