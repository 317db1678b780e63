#include "TestRegistry.h"

#include <QApplication>

// Tests of windows and commands, on the offscreen platform.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbelin"));
    return orbelin::test::runAll(argc, argv);
}
