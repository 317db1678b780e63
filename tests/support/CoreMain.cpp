#include "TestRegistry.h"

#include <QCoreApplication>

// Tests of the pure core: no display, no widgets.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return orbelin::test::runAll(argc, argv);
}
