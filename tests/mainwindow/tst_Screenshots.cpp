#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "colour/frmColor.h"
#include "mainwindow/PictureBox.h"

#include <QFrame>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

// Renders the main window for a person to look at: set ORBELIN_SHOTS to a folder to keep the PNGs.
class tst_Screenshots : public QObject {
    Q_OBJECT
private slots:
    void mainWindow() {
        MainWindowFixture f;
        QImage start = f.window->grab().toImage();
        QCOMPARE(start.size(), f.window->size());
        saveShot(f.window.get(), QStringLiteral("main-start"));

        f.makeImage(QSize(320, 240));
        QVERIFY(f.window->picDraw->isVisible());
        saveShot(f.window.get(), QStringLiteral("main-blank-canvas"));
        saveShot(&f.window->colorWindow(), QStringLiteral("colour-window"));
    }
};

ORBELIN_TEST(tst_Screenshots)
#include "tst_Screenshots.moc"
