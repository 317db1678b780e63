#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "forms/ColorBox.h"

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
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

    // The picture in the README: a gradient spiral with a simple one drawn over it.
    void mainWindowWithDrawing() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        w.resize(760, 620);
        f.makeImage(QSize(440, 400));

        w.opt3D->setChecked(true);
        w.picStart->setBackColor(rgbValue(20, 40, 160));
        w.picEnd->setBackColor(rgbValue(120, 220, 255));
        w.hscOuter->setValue(96);
        w.hscInner->setValue(35);
        w.hscOffset->setValue(60);
        w.hscWidth->setValue(4);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);

        w.optSimple->setChecked(true);
        w.state().PenColor = rgbValue(200, 30, 90);
        w.picPen->setBackColor(w.state().PenColor);
        w.hscOuter->setValue(60);
        w.hscInner->setValue(23);
        w.hscOffset->setValue(30);
        w.hscWidth->setValue(1);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);

        // Both spirals are on the canvas: the pen colour and the gradient's ends are all there.
        const QImage canvas = w.picDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                colours.insert(canvas.pixel(x, y) & 0xffffff);
        QVERIFY(colours.contains(qRgb(200, 30, 90) & 0xffffff));
        QVERIFY(colours.contains(qRgb(20, 40, 160) & 0xffffff));
        QVERIFY(colours.contains(qRgb(120, 220, 255) & 0xffffff));
        saveShot(&w, QStringLiteral("main-drawing"));
    }
};

ORBELIN_TEST(tst_Screenshots)
#include "tst_Screenshots.moc"
