#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace orbelin::test {

struct RegisteredTest {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<RegisteredTest>& registry() {
    static std::vector<RegisteredTest> tests;
    return tests;
}

inline bool registerTest(const char* name, std::function<std::unique_ptr<QObject>()> make) {
    registry().push_back({name, std::move(make)});
    return true;
}

// Runs every registered test class; returns the number of failed classes.
int runAll(int argc, char** argv);

} // namespace orbelin::test

// Each folder's test executable runs all the test classes registered in it.
#define ORBELIN_TEST(Class)                                                                                  \
    static const bool registered_##Class =                                                                   \
        ::orbelin::test::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
