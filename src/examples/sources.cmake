# Files of this folder: pure ones into orbelin_core, widgets into orbelin_ui.
target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ExamplesFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AddExample.cpp
)
target_sources(orbelin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/frmExample.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmExample_Apply.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExampleAdder.cpp
)

# The starter library: the examples of starter/examples.lst drawn by orbelin-render at build time
# into build/starter/examples, then placed beside the program as its examples folder unless one
# with an examples file is already there.
set(ORBELIN_STARTER_DIR ${CMAKE_BINARY_DIR}/starter/examples)
add_custom_command(
    OUTPUT ${ORBELIN_STARTER_DIR}/examples.lst
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORBELIN_STARTER_DIR}
    COMMAND ${CMAKE_COMMAND} -DRENDER=$<TARGET_FILE:orbelin-render>
            -DLIST=${CMAKE_CURRENT_LIST_DIR}/starter/examples.lst -DOUTPUT_DIR=${ORBELIN_STARTER_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/starter/MakeStarterExamples.cmake
    DEPENDS orbelin-render ${CMAKE_CURRENT_LIST_DIR}/starter/examples.lst
            ${CMAKE_CURRENT_LIST_DIR}/starter/MakeStarterExamples.cmake
    COMMENT "Drawing the starter examples"
    VERBATIM)
add_custom_target(orbelin_starter_examples ALL
    COMMAND ${CMAKE_COMMAND} -DSTARTER_DIR=${ORBELIN_STARTER_DIR} -DDEST=$<TARGET_FILE_DIR:orbelin>/examples
            -P ${CMAKE_CURRENT_LIST_DIR}/starter/PlaceStarterExamples.cmake
    DEPENDS ${ORBELIN_STARTER_DIR}/examples.lst
    VERBATIM)
# The program comes with its examples; orbelin is made after this file is read.
cmake_language(DEFER CALL add_dependencies orbelin orbelin_starter_examples)
