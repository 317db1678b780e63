/*
 * Starts the program. It prepares the process and answers help and version requests without a
 * display. It then creates the Qt application, reads the command line again, builds the services
 * and shared state, and shows the main window. A picture named on the command line is opened once
 * the event loop runs.
 */
#include "common/ProcessSetup.h"
#include "common/SharedState.h"
#include "desktop/AppStart.h"
#include "desktop/CommandLine.h"
#include "forms/Icons.h"
#include "forms/Prompts.h"
#include "forms/Services.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    orbelin::prepareProcess();
    // Help and the version are printed before the display is opened: they need none.
    const orbelin::CommandLine early =
        orbelin::readCommandLine(orbelin::commandLineArguments(argc, argv), orbelin::titles::program());
    if (early.action == orbelin::CommandLine::Action::Help ||
        early.action == orbelin::CommandLine::Action::Version) {
        std::fputs(early.text.toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(orbelin::titles::program());
    QApplication::setDesktopFileName(QStringLiteral("org.example.orbelin"));
    QApplication::setWindowIcon(orbelin::icons::appIcon());
    // The windowing system's own options are gone from the arguments now.
    const orbelin::CommandLine line =
        orbelin::readCommandLine(QCoreApplication::arguments(), orbelin::titles::program());
    // Any action other than Run at this point, an argument error among them, is printed to
    // standard error and ends the program with status 2.
    if (line.action != orbelin::CommandLine::Action::Run) {
        std::fputs(line.text.toLocal8Bit().constData(), stderr);
        return 2;
    }

    orbelin::QtPrompts prompts;
    const QScreen* screen = QApplication::primaryScreen();
    // With no primary screen, 96 dots per inch on both axes is assumed for the twips conversion.
    orbelin::Services services{&prompts,
                               {},
                               orbelin::prepareDataFolder(QCoreApplication::applicationDirPath(), prompts),
                               orbelin::Twips(screen ? screen->logicalDotsPerInchX() : 96.0,
                                              screen ? screen->logicalDotsPerInchY() : 96.0)};
    orbelin::SharedState state;
    orbelin::frmOrbelin2 window(state, services);
    window.show();
    if (!line.picture.isEmpty())
        QTimer::singleShot(0, &window, [&window, &line] { window.openPhotoFile(line.picture); });
    return app.exec();
}
