# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui. The program as a
# desktop application: its command line, where its library lives, what it installs.
include(GNUInstallDirs)
# The installed starter examples, relative to the installed program.
file(RELATIVE_PATH ORBELIN_STARTER_FROM_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${CMAKE_INSTALL_DATADIR}/orbelin/examples)
# The installed manual, relative to the installed program.
file(RELATIVE_PATH ORBELIN_MANUAL_FROM_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${CMAKE_INSTALL_DATADIR}/doc/orbelin/manual)
configure_file(${CMAKE_CURRENT_LIST_DIR}/OrbelinInstallDirs.h.in
               ${CMAKE_BINARY_DIR}/generated/OrbelinInstallDirs.h @ONLY)

target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DataFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ManualLocation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppStart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StandardShortcuts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureDrop.cpp
    # The program's icon, the same picture the desktop shows for it.
    ${CMAKE_CURRENT_LIST_DIR}/share/orbelin_icon.qrc
)

