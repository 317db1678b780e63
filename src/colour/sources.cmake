target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ColourPalette.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmColor.cpp
)
