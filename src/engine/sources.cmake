# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GradientColours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Rasteriser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralTracer.cpp
)
# The rasteriser is the hot path: let square roots compile to the instruction (errno is not used).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Rasteriser.cpp PROPERTIES COMPILE_OPTIONS -fno-math-errno)
