#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace orbelin::test {

struct RegisteredTest {
    const char* name;
    const QMetaObject* meta; // its test functions, known without making an object
    std::function<std::unique_ptr<QObject>()> make;
};

inline std::vector<RegisteredTest>& registry() {
    static std::vector<RegisteredTest> tests;
    return tests;
}

inline bool registerTest(const char* name, const QMetaObject* meta,
                         std::function<std::unique_ptr<QObject>()> make) {
    registry().push_back({name, meta, std::move(make)});
    return true;
}

// Whether the arguments ask for the list of test classes (-classes); the list is then printed,
// one class a line, before any application object exists.
bool listClasses(int argc, char** argv);

// Runs the registered test classes; returns the number of classes that failed (a name that
// matches no class or test function counts as one).
//
// Without names every class runs. Each other argument that is not an option of Qt Test, or the
// value of one, names what to run:
//   ClassName                      every function of that class
//   ClassName::function[:tag]      one function (of one data row) of that class
//   function[:tag]                 that function in whichever class has it
// A class runs only if something of it is named, and is given only its own functions. When more
// than one class runs, each writes its results to its own file: "-o out.xml,junitxml" becomes
// "out-ClassName.xml" for each.
int runAll(int argc, char** argv);

} // namespace orbelin::test

// Each folder's test executable runs the test classes registered in it.
#define ORBELIN_TEST(Class)                                                                                  \
    static const bool registered_##Class = ::orbelin::test::registerTest(                                    \
        #Class, &Class::staticMetaObject, [] { return std::unique_ptr<QObject>(new Class); });
