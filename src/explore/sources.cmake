# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CurveGenes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EvolvePicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Explore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExploreRules.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmEvolve.cpp
)
