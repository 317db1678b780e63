#include "MainWindowFixture.h"
#include "RunHelpers.h"
#include "TestRegistry.h"

#include "engine/SpiralRecord.h"
#include "explore/frmEvolve.h"
#include "mainwindow/frmOrbelin2.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// The seed the status line shows after a surprise.
quint64 shownSeed(const frmOrbelin2& w) {
    const QString text = w.lblSeed->text();
    return text.startsWith(u"Seed ") ? text.mid(5).toULongLong() : ~0ULL;
}

// The fields of the controls that Surprise and Back set.
SpiralParameters controls(frmOrbelin2& w) {
    return w.parameters(w.state().SpiralType);
}

int differingFields(const SpiralParameters& a, const SpiralParameters& b) {
    const QStringList x = recordText(a).split(u';', Qt::SkipEmptyParts);
    const QStringList y = recordText(b).split(u';', Qt::SkipEmptyParts);
    if (x.size() != y.size())
        return -1;
    int differing = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        differing += x[i] != y[i];
    return differing;
}

} // namespace

// Surprise me, Back and Evolve in the main window.
class tst_ExploreWindow : public QObject {
    Q_OBJECT
private slots:
    // F5 three times sets three new curves into the controls (the canvas untouched, the seed in
    // the status line); Alt+Left as many times walks back through them to the controls before.
    void surpriseAndBack() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const QImage canvas = canvasCopy(w);
        QVERIFY(!w.mnuSurpriseBack->isEnabled());
        QList<SpiralParameters> seen{controls(w)};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(&w, Qt::Key_F5);
            QVERIFY(shownSeed(w) != ~0ULL);
            seen.append(controls(w));
            QVERIFY(seen.last() != seen[seen.size() - 2]);
        }
        QCOMPARE(canvasCopy(w), canvas);
        QVERIFY(w.document().drawings().isEmpty());
        for (int i = 2; i >= 0; --i) {
            QVERIFY(w.mnuSurpriseBack->isEnabled());
            QTest::keyClick(&w, Qt::Key_Left, Qt::AltModifier);
            QCOMPARE(controls(w), seen[i]);
        }
        QVERIFY(!w.mnuSurpriseBack->isEnabled());
        // The toolbar's die does what F5 does.
        QTest::mouseClick(w.tbrOrbelin->widgetForAction(w.tbrSurprise), Qt::LeftButton);
        QVERIFY(controls(w) != seen[0]);
        QVERIFY(w.mnuSurpriseBack->isEnabled());
    }

    // The seed the window shows draws the same picture from the command line, byte for byte.
    void windowMatchesCommandLine() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        QTest::keyClick(&w, Qt::Key_F5);
        const quint64 seed = shownSeed(w);
        QVERIFY(seed != ~0ULL);
        pressStart(w);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("seed.bmp"));
        QProcess tool;
        tool.start(QStringLiteral(ORBELIN_RENDER_TOOL),
                   {"--surprise", QString::number(seed), "--size", "320x240", "-o", file});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QImage drawn(file);
        QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), canvasCopy(w));
    }

    // Evolve: eight children each one field away from the middle; a click makes a child the middle,
    // Back and Forward walk the path, the arrow keys and Enter choose, Use fills the controls and
    // Draw draws one undoable drawing.
    void evolveWindow() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const QImage blank = canvasCopy(w);
        const SpiralParameters start = controls(w);
        QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        frmEvolve* e = w.evolveWindow();
        QVERIFY(e);
        QCOMPARE(e->middle(), start);
        QCOMPARE(e->children().size(), 8);
        for (const EvolveChild& child : e->children())
            QCOMPARE(differingFields(child.spiral, start), 1);
        QCOMPARE(e->picChild[0]->text(), e->children()[0].caption);

        const SpiralParameters first = e->children()[0].spiral;
        QTest::mouseClick(e->picChild[0], Qt::LeftButton);
        QCOMPARE(e->middle(), first);
        const SpiralParameters second = e->children()[7].spiral;
        QTest::mouseClick(e->picChild[8], Qt::LeftButton);
        QCOMPARE(e->middle(), second);
        QTest::mouseClick(e->cmdBack, Qt::LeftButton);
        QCOMPARE(e->middle(), first);
        QTest::mouseClick(e->cmdForward, Qt::LeftButton);
        QCOMPARE(e->middle(), second);
        QTest::mouseClick(e->cmdBack, Qt::LeftButton);
        // The keys: up from the middle and Enter take the child above it.
        const SpiralParameters above = e->children()[1].spiral;
        QTest::keyClick(e, Qt::Key_Up);
        QCOMPARE(e->selected(), 1);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(e->middle(), above);
        QVERIFY(!e->cmdForward->isEnabled());

        QTest::mouseClick(e->cmdUse, Qt::LeftButton);
        QCOMPARE(controls(w).outer, above.outer);
        QCOMPARE(controls(w).inner, above.inner);
        QCOMPARE(controls(w).offset, above.offset);
        QCOMPARE(controls(w).outside, above.outside);

        QTest::mouseClick(e->cmdDraw, Qt::LeftButton);
        QVERIFY(canvasCopy(w) != blank);
        QCOMPARE(w.document().drawings().size(), 1);
        QVERIFY(canvasIsDocument(w));
        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), blank);
        e->close();
        QTRY_VERIFY(!w.evolveWindow());
    }
};

ORBELIN_TEST(tst_ExploreWindow)
#include "tst_ExploreWindow.moc"
