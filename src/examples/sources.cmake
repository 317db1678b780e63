# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ParameterRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamplesFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AddExample.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmExample.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmExample_Apply.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Examples.cpp
)
