/*
 * Builds each test's main window on scripted prompts and scripted modal dialogs wired into its
 * Services, and offers helpers that count surviving top-level widgets and save widget pictures.
 */
#include "MainWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>

namespace orbelin::test {

// Counts every dialog, scripted or not, and answers it with the oldest queued step.
int ModalScript::run(QDialog& dialog) {
    ++shown_;
    if (steps_.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected dialog ") + dialog.objectName()), __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    // The step leaves the queue before it runs, so a dialog it opens meets the next step.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    return step(dialog);
}

MainWindowFixture::MainWindowFixture(bool show) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    services.prompts = &prompts;
    services.runModal = [this](QDialog& d) { return modals.run(d); };
    services.appFolder = appDir.path();
    // Without a primary screen, twips convert at 96 dots per inch on both axes.
    services.twips = Twips(screen ? screen->logicalDotsPerInchX() : 96.0, screen ? screen->logicalDotsPerInchY() : 96.0);
    QDir(appDir.path()).mkpath(QStringLiteral("examples"));
    // Every window starts from the remembered choices' defaults.
    QSettings(QStringLiteral("Orbelin"), QStringLiteral("Orbelin")).clear();
    window = std::make_unique<frmOrbelin2>(state, services);
    if (show) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            QTest::qFail("main window not exposed", __FILE__, __LINE__);
    }
}

MainWindowFixture::~MainWindowFixture() {
    // Destroys the window before the services, prompts and folder it uses.
    window.reset();
}

void MainWindowFixture::makeImage(QSize pixels) {
    window->MakeNewImage(services.twips.fromPxX(pixels.width()), services.twips.fromPxY(pixels.height()),
                         QStringLiteral("Untitled"));
}

int liveTopLevelWidgets() {
    int n = 0;
    // Hidden menus are skipped; a menu still open counts.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->inherits("QMenu") || w->isVisible())
            ++n;
    return n;
}

void saveShot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ORBELIN_SHOTS");
    // With ORBELIN_SHOTS unset or empty nothing is saved.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
}

} // namespace orbelin::test
