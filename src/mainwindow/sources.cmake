# Files of this folder: the main window, a form of widgets, into orbelin_ui. Its handlers are
# split over several files by the feature they delegate to.
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_About.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Colours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Drawings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Explore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Examples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Export.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_NewImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_OpenDesign.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Parameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Photos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Print.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Recent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Run.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Save.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Slides.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Startup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_Undo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_View.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmOrbelin2_WindowEvents.cpp
)
