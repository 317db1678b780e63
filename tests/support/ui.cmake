add_library(orbelin_test_ui STATIC
    support/TestRegistry.cpp support/UiMain.cpp support/ScriptedPrompts.cpp support/MainWindowFixture.cpp)
target_include_directories(orbelin_test_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(orbelin_test_ui PUBLIC orbelin_ui Qt6::Test)
