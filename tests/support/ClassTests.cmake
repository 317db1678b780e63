# Writes the ctest entries of one test executable: one entry per test class it holds, named after
# the class and running only that class. Run after each link (script mode):
#   cmake -D EXE=path -D NAME=executable -D OUT=file -D TIMEOUT=seconds -P ClassTests.cmake
# Each entry carries the executable's name as its label, so `ctest -L NAME` runs all its classes.
execute_process(COMMAND ${EXE} -classes OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} -classes failed (${status}): ${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" classes "${listed}")
if(NOT classes)
  message(FATAL_ERROR "${EXE} holds no test class")
endif()
set(entries "")
foreach(class IN LISTS classes)
  string(APPEND entries
         "add_test([==[${class}]==] [==[${EXE}]==] [==[${class}]==])\n"
         "set_tests_properties([==[${class}]==] PROPERTIES LABELS [==[${NAME}]==] TIMEOUT ${TIMEOUT}"
         " ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
endforeach()
file(WRITE ${OUT}.new "${entries}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
