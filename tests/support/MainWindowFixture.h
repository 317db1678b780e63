#pragma once

#include "ScriptedPrompts.h"

#include "common/SharedState.h"
#include "forms/Services.h"
#include "mainwindow/frmOrbelin2.h"

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace orbelin::test {

// Finds a control by objectName anywhere under root; fails the test when it is missing.
template <class T> T* control(QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no control named ") + name), __FILE__, __LINE__);
    return found;
}

// Runs our own modal dialogs from a script: each queued function gets the real dialog, fills
// fields, presses buttons and returns the dialog's result. A dialog with nothing queued fails
// the test and is rejected.
class ModalScript {
public:
    void push(std::function<int(QDialog&)> step) { steps_.push_back(std::move(step)); }
    int run(QDialog& dialog);
    bool allRun() const { return steps_.empty(); }
    int shown() const { return shown_; }

private:
    std::deque<std::function<int(QDialog&)>> steps_;
    int shown_ = 0;
};

// One main window on its own shared state, a temporary application folder, scripted prompts and
// scripted modal dialogs. Shown on the offscreen platform.
struct MainWindowFixture {
    explicit MainWindowFixture(bool show = true);
    ~MainWindowFixture();

    // Makes a blank image of the given pixel size, as the New command leaves it.
    void makeImage(QSize pixels);

    QTemporaryDir appDir;
    ScriptedPrompts prompts;
    ModalScript modals;
    Services services;
    SharedState state;
    std::unique_ptr<frmOrbelin2> window;
};

// Every top-level widget still alive (there should be none after a test).
int liveTopLevelWidgets();

// Saves a widget's picture to a PNG for a person to look at (folder from ORBELIN_SHOTS, if set).
void saveShot(QWidget* widget, const QString& name);

} // namespace orbelin::test
