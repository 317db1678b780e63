target_sources(orbelin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Numbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Colour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Twips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BitmapStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessSetup.cpp
)
