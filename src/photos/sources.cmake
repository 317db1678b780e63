# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui. The picture reader
# draws enhanced metafiles through QtSvg, which only orbelin_ui links, so it lives there too.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PictureNames.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PictureFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Metafile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Photos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Clipboard.cpp
)

# Windows metafiles: libwmf, found by pkg-config in the top-level file.
if(TARGET PkgConfig::WMF)
  target_link_libraries(orbelin_ui PRIVATE PkgConfig::WMF)
  target_compile_definitions(orbelin_ui PRIVATE ORBELIN_HAVE_WMF)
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
  target_link_libraries(orbelin_ui PRIVATE Emf2Svg::Emf2Svg)
  target_compile_definitions(orbelin_ui PRIVATE ORBELIN_HAVE_EMF)
else()
  message(WARNING "libemf2svg not found: emf pictures will not be read")
endif()
