# Files of this folder: the writers into orbelin_core, the dialog and command into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AnimationFrames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Design.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesignFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GcodeWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GifWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MachineProfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlotPaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlotWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintReady.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Polyline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SvgWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThetaRho.cpp
)
pkg_check_modules(GIFLIB REQUIRED IMPORTED_TARGET libgif)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
target_link_libraries(orbelin_core PUBLIC PkgConfig::GIFLIB ZLIB::ZLIB PNG::PNG)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ui/DialogExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/PngOptions.cpp
)
