# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui. The program reads
# metafiles through a helper process (orbelin-metafile, built beside it), the only one that links
# the metafile libraries.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PictureNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetafileChecks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetafileHelper.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Photos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadingProgress.cpp
)

# The metafile decoders: the helper links them, and so do the tests and fuzz targets that call
# them directly.
add_library(orbelin_metafile STATIC ${CMAKE_CURRENT_LIST_DIR}/Metafile.cpp)
target_link_libraries(orbelin_metafile PUBLIC orbelin_core PRIVATE Qt6::Svg)

# Windows metafiles: libwmf, found by pkg-config in the top-level file.
if(TARGET PkgConfig::WMF)
  target_link_libraries(orbelin_metafile PRIVATE PkgConfig::WMF)
  target_compile_definitions(orbelin_metafile PRIVATE ORBELIN_HAVE_WMF)
else()
  message(WARNING "libwmf not found: wmf pictures will not be read")
endif()

# Enhanced metafiles: libemf2svg ships a header and a library but no pkg-config file.
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h)
find_library(EMF2SVG_LIBRARY emf2svg)
if(EMF2SVG_INCLUDE_DIR AND EMF2SVG_LIBRARY)
  add_library(Emf2Svg::Emf2Svg UNKNOWN IMPORTED)
  set_target_properties(Emf2Svg::Emf2Svg PROPERTIES
      IMPORTED_LOCATION "${EMF2SVG_LIBRARY}"
      INTERFACE_INCLUDE_DIRECTORIES "${EMF2SVG_INCLUDE_DIR}")
  target_link_libraries(orbelin_metafile PRIVATE Emf2Svg::Emf2Svg)
  target_compile_definitions(orbelin_metafile PRIVATE ORBELIN_HAVE_EMF)
else()
  message(WARNING "libemf2svg not found: emf pictures will not be read")
endif()

# The helper, beside the program, where the program looks for it. It filters its own system calls
# through libseccomp.
pkg_check_modules(SECCOMP REQUIRED IMPORTED_TARGET libseccomp)
add_executable(orbelin-metafile ${CMAKE_CURRENT_LIST_DIR}/helper/orbelin-metafile.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/helper/Sandbox.cpp)
target_link_libraries(orbelin-metafile PRIVATE orbelin_metafile PkgConfig::SECCOMP)
set_target_properties(orbelin-metafile PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
