# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
set(ORBELIN_RASTER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CapsuleRowsAvx2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainRasteriser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Rasteriser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RasteriserReference.cpp
)
target_sources(orbelin_core PRIVATE
    ${ORBELIN_RASTER_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/BandWorker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainDrawer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurveKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GradientColours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KindFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kinds/circles/CirclesKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kinds/kit/KitKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kinds/rotors/RotorsKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/kinds/track/TrackKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LargeImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderDrawings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpiralTracer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Supersampler.cpp
)
# The pixels depend on every rounding of the rasterisers' arithmetic: no fused multiply-add, whatever
# the compiler or CPU, so every build draws the same. Square roots compile to the instruction (errno
# is not used); both are exact either way.
set_source_files_properties(${ORBELIN_RASTER_SOURCES} PROPERTIES COMPILE_OPTIONS "-fno-math-errno;-ffp-contract=off")
find_package(Threads REQUIRED)
target_link_libraries(orbelin_core PUBLIC Threads::Threads)
