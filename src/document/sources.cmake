# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DrawingCaption.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawingList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NewImageSize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveFormats.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DialogNew.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawingsPanel.cpp
)
