#include "TestRegistry.h"
#include "common/ProcessSetup.h"

#include <QCoreApplication>

// Tests of the pure core: no display, no widgets.
int main(int argc, char** argv) {
    if (orbelin::test::listClasses(argc, argv))
        return 0;
    // The process starts as the program does, so faults are met as a user meets them.
    orbelin::prepareProcess();
    QCoreApplication app(argc, argv);
    return orbelin::test::runAll(argc, argv);
}
