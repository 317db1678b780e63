target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Rasteriser.cpp
)
