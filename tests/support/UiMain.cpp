#include "TestRegistry.h"
#include "common/ProcessSetup.h"

#include <QApplication>

// Tests of windows and commands, on the offscreen platform.
int main(int argc, char** argv) {
    if (orbelin::test::listClasses(argc, argv))
        return 0;
    // The process starts as the program does, so faults are met as a user meets them.
    orbelin::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbelin"));
    return orbelin::test::runAll(argc, argv);
}
