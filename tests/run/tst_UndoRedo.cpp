#include "PictureFixtures.h"
#include "RunHelpers.h"
#include "TestRegistry.h"

#include "colour/frmColor.h"
#include "document/DialogNew.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

using namespace orbelin;
using namespace orbelin::test;

class tst_UndoRedo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // The records list stands for the drawings on the canvas: a new, loaded or pasted canvas
    // has none, and Redo after it brings back no record of the canvas before.
    void replacedCanvasHasNoRecords_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("New") << QStringLiteral("new");
        QTest::newRow("Load photo") << QStringLiteral("photo");
        QTest::newRow("Paste") << QStringLiteral("paste");
    }
    void replacedCanvasHasNoRecords() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("p.bmp"));
        QVERIFY(QImageWriter(photo, "bmp").write(rampPicture(QSize(200, 160))));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(240, 200));
        pressStart(w);
        SpiralParameters second;
        second.outside = true;
        setSpiral(w, second);
        pressStart(w);
        QCOMPARE(records(w).size(), 2);
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier); // Undo: one record kept for Redo
        QCOMPARE(records(w).size(), 1);
        QVERIFY(!w.state().RedoRecord.isEmpty());

        f.prompts.answerMessage(QMessageBox::No); // the question before the canvas is replaced
        if (how == u"new") {
            f.modals.push([](QDialog& dialog) {
                auto& d = static_cast<DialogNew&>(dialog);
                d.txtWidthSize->setText(QStringLiteral("200"));
                d.txtHeightSize->setText(QStringLiteral("150"));
                d.OKButton->click();
                return d.result();
            });
            QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        } else if (how == u"photo") {
            f.prompts.answerOpen(photo);
            QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        } else {
            QApplication::clipboard()->setImage(rampPicture(QSize(90, 70)));
            QTest::keyClick(&w, Qt::Key_Insert, Qt::ShiftModifier);
        }
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(f.modals.allRun());
        QVERIFY(w.picDraw->pixelSize() != QSize(240, 200));
        QCOMPARE(records(w), QStringList());
        QCOMPARE(w.state().RedoRecord, QString());

        // The next drawing's record is the only one.
        pressStart(w);
        QCOMPARE(records(w), QStringList{QStringLiteral("1; 72; 16; 40; 2; 3; 0;")});
        w.colorWindow().close();
    }

    // Undo gives back the exact canvas from before the run and takes its record off; Redo puts
    // both back.
    void undoRedoRoundTrip() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        pressStart(w);
        const QImage first = canvasCopy(w);
        SpiralParameters second;
        second.outside = true;
        second.color1 = 255;
        setSpiral(w, second);
        pressStart(w);
        const QImage both = canvasCopy(w);
        const QStringList records2{QStringLiteral("1; 72; 16; 40; 1; 3; 0;"),
                                   QStringLiteral("1; 72; 16; 40; 2; 3; 255;")};
        QCOMPARE(records(w), records2);

        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), first);
        QCOMPARE(records(w), records2.mid(0, 1));
        QCOMPARE(w.state().RedoRecord, records2[1]);
        QVERIFY(undoDisabled(w) && redoEnabled(w));
        QVERIFY(w.state().Drawn && !w.state().Saved); // Undo leaves the flags alone
        QVERIFY(!w.state().Cleared);

        w.Buttons(ToolbarButton::Redo)->trigger(); // the toolbar's Redo runs the same command
        QCOMPARE(canvasCopy(w), both);
        QCOMPARE(records(w), records2);
        QVERIFY(undoEnabled(w) && redoDisabled(w));

        // After a Redo, Undo steps back again to the same place.
        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), first);
        QCOMPARE(records(w), records2.mid(0, 1));
        QCOMPARE(w.picDraw->pixelSize(), QSize(320, 240));
    }

    // A new canvas's size reaches the snapshot boxes once the command is over, so that the first
    // run's snapshots are copies into memory they already have.
    void snapshotBoxesReadyForFirstRun() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(230, 170));
        QCoreApplication::processEvents();
        QCOMPARE(w.picUndo->pixelSize(), QSize(230, 170));
        QCOMPARE(w.picRedo->pixelSize(), QSize(230, 170));
        const uchar* undoMemory = w.picUndo->image().constBits();
        const uchar* redoMemory = w.picRedo->image().constBits();
        const QImage blank = canvasCopy(w);
        pressStart(w);
        QCOMPARE(w.picUndo->image().constBits(), undoMemory);
        QCOMPARE(w.picRedo->image().constBits(), redoMemory);
        QCOMPARE(w.picUndo->image(), blank);
        QCOMPARE(w.picRedo->image(), canvasCopy(w));
    }

    // The buffers take the canvas's outer size, and the canvas takes theirs when they come back.
    void snapshotSizes() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(200, 150));
        pressStart(w);
        const QImage drawn = canvasCopy(w);
        w.SaveUndo();
        QCOMPARE(w.picUndo->pixelSize(), QSize(200, 150));
        QCOMPARE(w.picUndo->image(), drawn);
        w.SaveRedo();
        QCOMPARE(w.picRedo->pixelSize(), QSize(200, 150));
        QCOMPARE(w.picRedo->image(), drawn);

        // The copy's rectangle is the canvas's size: from a larger buffer into a smaller canvas only
        // that much comes back; the canvas takes the buffer's size and shows its background beyond.
        w.picDraw->setPixelSize(QSize(120, 100));
        w.picDraw->clear();
        const QRgb background = w.picDraw->image().pixel(0, 0);
        w.RestoreUndo();
        QCOMPARE(w.picDraw->pixelSize(), QSize(200, 150));
        QCOMPARE(w.picDraw->image().copy(0, 0, 120, 100), drawn.copy(0, 0, 120, 100));
        QCOMPARE(w.picDraw->image().pixel(160, 120), background);
        QCOMPARE(w.picDraw->image().pixel(199, 149), background);

        // From a buffer no larger than the canvas the whole picture comes back.
        w.picDraw->setPixelSize(QSize(300, 300));
        w.RestoreRedo();
        QCOMPARE(w.picDraw->pixelSize(), QSize(200, 150));
        QCOMPARE(canvasCopy(w), drawn);
    }

    // Clear on an image with nothing drawn clears it and enables nothing; a second Clear does
    // nothing at all.
    void clearFreshImage() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(160, 120));
        const QImage blank = canvasCopy(w);
        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(undoDisabled(w) && redoDisabled(w));
        QVERIFY(w.state().Cleared && !w.state().Drawn && !w.state().Saved);
        QCOMPARE(w.picUndo->image(), blank);

        // A mark made now survives a second Clear, and the undo buffer keeps the blank canvas.
        w.picDraw->drawLine(10, 10, 50, 50, qRgb(1, 2, 3));
        const QImage marked = canvasCopy(w);
        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), marked);
        QCOMPARE(w.picUndo->image(), blank);
    }

    // Clear after drawings: Undo brings the drawing back, as unsaved work that closing offers to
    // save, but not the records Clear removed; a Redo after that brings back no record either,
    // since the canvas it restores has none.
    void clearAfterDrawing() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const QImage blank = canvasCopy(w);
        pressStart(w);
        w.mnuUndo->trigger();
        w.mnuRedo->trigger(); // the last Undo's record is still remembered
        const QImage drawn = canvasCopy(w);
        w.state().Saved = true;

        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(records(w).isEmpty());
        QVERIFY(undoEnabled(w) && redoDisabled(w));
        QVERIFY(!w.state().Drawn && !w.state().Saved && w.state().Cleared);

        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), drawn);
        QVERIFY(records(w).isEmpty());
        QVERIFY(!w.state().Cleared && w.state().Drawn && !w.state().Saved);
        f.prompts.answerMessage(QMessageBox::Cancel);
        QVERIFY(!w.close());
        QCOMPARE(f.prompts.asked().size(), 1);
        QVERIFY(f.prompts.last().message.text.startsWith(QStringLiteral("Save Changes to the file ")));
        w.mnuRedo->trigger();
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(records(w).isEmpty());
    }

    // Clear on a photo with spirals on it takes the spirals off and keeps the photo.
    void clearKeepsPhoto() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const QImage photo = rampPicture(QSize(300, 200));
        w.picDraw->setPicture(photo);
        w.state().CenterX = 150;
        w.state().CenterY = 100;
        pressStart(w);
        QVERIFY(canvasCopy(w) != photo);
        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), photo);
        // Undo puts the spiral back over the photo, byte for byte.
        w.mnuUndo->trigger();
        QVERIFY(canvasCopy(w) != photo);
        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), photo);
    }
};

ORBELIN_TEST(tst_UndoRedo)
#include "tst_UndoRedo.moc"
