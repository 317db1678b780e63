# Puts the starter examples beside the program when it has no examples file yet; a library the user
# has added to or deleted from is left alone.
#   cmake -DSTARTER_DIR=<built starter folder> -DDEST=<program folder>/examples -P PlaceStarterExamples.cmake
if(EXISTS "${DEST}/examples.lst")
  return()
endif()
file(MAKE_DIRECTORY "${DEST}")
file(GLOB files "${STARTER_DIR}/*")
file(COPY ${files} DESTINATION "${DEST}")
