# Files of this folder: widgets into orbelin_ui.
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Load.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Canvas.cpp
)
