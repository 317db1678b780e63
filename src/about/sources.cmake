# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmHelp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintOptions.cpp
)
