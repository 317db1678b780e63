# Files of this folder: the form kit's widgets, into orbelin_ui.
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Prompts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cdgOrbelin2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Icons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandStates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FocusScrollBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CheckedSpinBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditingKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundWork.cpp
)
