# What `cmake --install` puts where a desktop finds it: the program with orbelin-render and the
# metafile helper beside it in bin/ (the program looks for the helper beside itself), the desktop
# entry, the AppStream metainfo, the icon as SVG and PNG sizes in the hicolor theme, and the
# starter examples library, which an installed program copies into the user's data folder, and the
# manual (Help, Contents), which the build also copies beside the program.
set(ORBELIN_APP_ID org.example.orbelin)
# The date of the release named by the project version; change both together.
set(ORBELIN_RELEASE_DATE 2026-12-13)
set(ORBELIN_SHARE ${CMAKE_CURRENT_LIST_DIR}/share)
configure_file(${ORBELIN_SHARE}/${ORBELIN_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${ORBELIN_APP_ID}.metainfo.xml @ONLY)

add_executable(orbelin-render-icon ${ORBELIN_SHARE}/RenderIcon.cpp)
target_link_libraries(orbelin-render-icon PRIVATE Qt6::Gui Qt6::Svg)
set(ORBELIN_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(ORBELIN_ICON_DIR ${CMAKE_BINARY_DIR}/desktop/icons)
add_custom_command(
    OUTPUT ${ORBELIN_ICON_DIR}/512x512/apps/${ORBELIN_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORBELIN_ICON_DIR}
    COMMAND orbelin-render-icon ${ORBELIN_SHARE}/${ORBELIN_APP_ID}.svg ${ORBELIN_ICON_DIR} ${ORBELIN_ICON_SIZES}
    DEPENDS orbelin-render-icon ${ORBELIN_SHARE}/${ORBELIN_APP_ID}.svg
    COMMENT "Rendering the icon's sizes"
    VERBATIM)
add_custom_target(orbelin_icons ALL DEPENDS ${ORBELIN_ICON_DIR}/512x512/apps/${ORBELIN_APP_ID}.png)

install(TARGETS orbelin orbelin-render orbelin-metafile RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORBELIN_SHARE}/${ORBELIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${ORBELIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORBELIN_SHARE}/${ORBELIN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${ORBELIN_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(DIRECTORY ${CMAKE_BINARY_DIR}/starter/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orbelin/examples)

# The manual with its pictures: beside the program in the build folder, in share/doc when installed.
set(ORBELIN_MANUAL_SOURCE ${CMAKE_SOURCE_DIR}/docs/manual)
file(GLOB_RECURSE ORBELIN_MANUAL_FILES CONFIGURE_DEPENDS ${ORBELIN_MANUAL_SOURCE}/*.md ${ORBELIN_MANUAL_SOURCE}/*.png)
set(ORBELIN_MANUAL_COPIES)
foreach(file ${ORBELIN_MANUAL_FILES})
  file(RELATIVE_PATH name ${ORBELIN_MANUAL_SOURCE} ${file})
  get_filename_component(folder ${CMAKE_BINARY_DIR}/manual/${name} DIRECTORY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/manual/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_BINARY_DIR}/manual/${name}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND ORBELIN_MANUAL_COPIES ${CMAKE_BINARY_DIR}/manual/${name})
endforeach()
add_custom_target(orbelin_manual ALL DEPENDS ${ORBELIN_MANUAL_COPIES})
add_dependencies(orbelin orbelin_manual)
install(DIRECTORY ${ORBELIN_MANUAL_SOURCE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbelin/manual
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
