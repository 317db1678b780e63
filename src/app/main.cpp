#include "common/SharedState.h"
#include "forms/Icons.h"
#include "forms/Prompts.h"
#include "forms/Services.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(orbelin::titles::program());
    QApplication::setWindowIcon(orbelin::icons::appIcon());

    orbelin::QtPrompts prompts;
    const QScreen* screen = QApplication::primaryScreen();
    orbelin::Services services{&prompts,
                               {},
                               QCoreApplication::applicationDirPath(),
                               orbelin::Twips(screen ? screen->logicalDotsPerInchX() : 96.0,
                                              screen ? screen->logicalDotsPerInchY() : 96.0)};
    orbelin::SharedState state;
    orbelin::frmOrbelin2 window(state, services);
    window.show();
    return app.exec();
}
