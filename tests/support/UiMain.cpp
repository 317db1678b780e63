#include "TestRegistry.h"
#include "common/ProcessSetup.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Tests of windows and commands, on the offscreen platform.
int main(int argc, char** argv) {
    if (orbelin::test::listClasses(argc, argv))
        return 0;
    // The process starts as the program does, so faults are met as a user meets them.
    orbelin::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orbelin"));
    // Remembered choices go to a test folder, never to the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    // And to this process's own folder: test programs run side by side (ctest -j) and clear or
    // change the choices as they go, which must not reach another's windows.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    return orbelin::test::runAll(argc, argv);
}
