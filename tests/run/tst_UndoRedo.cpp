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
    // both back. Undo goes on to the steps before, and the Edit menu names the step.
    void undoRedoRoundTrip() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const QImage blank = canvasCopy(w);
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
        QCOMPARE(w.mnuUndo->text(), QStringLiteral("&Undo Drawing"));
        QCOMPARE(w.mnuRedo->text(), QStringLiteral("&Redo"));

        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), first);
        QCOMPARE(records(w), records2.mid(0, 1));
        QCOMPARE(w.state().RedoRecord, records2[1]);
        // The first drawing can be undone in turn.
        QVERIFY(undoEnabled(w) && redoEnabled(w));
        QCOMPARE(w.mnuRedo->text(), QStringLiteral("&Redo Drawing"));
        QVERIFY(w.state().Drawn && !w.state().Saved);
        QVERIFY(!w.state().Cleared);

        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(records(w).isEmpty());
        QVERIFY(undoDisabled(w) && redoEnabled(w));
        QCOMPARE(w.mnuUndo->text(), QStringLiteral("&Undo"));

        // Both Undos are redone in turn; the toolbar's Redo runs the same command.
        w.Buttons(ToolbarButton::Redo)->trigger();
        QCOMPARE(canvasCopy(w), first);
        w.Buttons(ToolbarButton::Redo)->trigger();
        QCOMPARE(canvasCopy(w), both);
        QCOMPARE(records(w), records2);
        QVERIFY(undoEnabled(w) && redoDisabled(w));

        // After a Redo, Undo steps back again to the same place.
        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), first);
        QCOMPARE(records(w), records2.mid(0, 1));
        QCOMPARE(w.picDraw->pixelSize(), QSize(320, 240));
        // A new drawing after an Undo leaves nothing to redo.
        pressStart(w);
        QVERIFY(undoEnabled(w) && redoDisabled(w));
        QVERIFY(canvasIsDocument(w));
    }

    // The history reaches back to the canvas's making, however many steps: a hundred and more
    // steps undone one by one bring back the first canvas, and redone the last.
    void deepHistory() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(120, 90));
        const QImage blank = canvasCopy(w);
        SpiralParameters small;
        small.outer = 20;
        small.inner = 7;
        small.offset = 10;
        small.penWidth = 1;
        setSpiral(w, small);
        pressStart(w);
        const QImage drawn = canvasCopy(w);
        w.lstDrawings->setFocus();
        w.lstDrawings->setCurrentRow(0);
        constexpr int kToggles = 120;
        for (int i = 0; i < kToggles; ++i)
            QTest::keyClick(w.lstDrawings, Qt::Key_Space);
        QCOMPARE(w.document().history().count(), kToggles + 1);
        QCOMPARE(canvasCopy(w), drawn); // an even number of toggles
        for (int i = 0; i < kToggles; ++i) {
            QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(canvasCopy(w), i % 2 == 0 ? blank : drawn);
        }
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(undoDisabled(w));
        for (int i = 0; i <= kToggles; ++i)
            QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(canvasCopy(w), drawn);
        QVERIFY(redoDisabled(w));
        QVERIFY(canvasIsDocument(w));
    }

    // Saving marks the state saved: an Undo makes the document unsaved again, and going back to
    // the saved state makes it saved, so that closing asks nothing.
    void savedStateFollowsHistory() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(160, 120));
        pressStart(w);
        pressStart(w);
        f.prompts.answerSave(f.appDir.filePath(QStringLiteral("saved.bmp")));
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(w.state().Saved);
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        QVERIFY(!w.state().Saved);
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(w.state().Saved);
        f.prompts.clearAsked();
        QVERIFY(w.close());
        QVERIFY(f.prompts.asked().isEmpty());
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
        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(undoDisabled(w) && redoDisabled(w));
    }

    // Clear after drawings: Undo brings the drawing back with its record, as unsaved work that
    // closing offers to save; Redo clears it again.
    void clearAfterDrawing() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const QImage blank = canvasCopy(w);
        pressStart(w);
        const QImage drawn = canvasCopy(w);
        const QStringList drawnRecords = records(w);

        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(records(w).isEmpty());
        QVERIFY(undoEnabled(w) && redoDisabled(w));
        QCOMPARE(w.mnuUndo->text(), QStringLiteral("&Undo Clear"));
        QVERIFY(!w.state().Drawn && !w.state().Saved && w.state().Cleared);

        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), drawn);
        QCOMPARE(records(w), drawnRecords);
        QVERIFY(!w.state().Cleared && w.state().Drawn && !w.state().Saved);
        f.prompts.answerMessage(QMessageBox::Cancel);
        QVERIFY(!w.close());
        QCOMPARE(f.prompts.asked().size(), 1);
        QVERIFY(f.prompts.last().message.text.startsWith(QStringLiteral("Save Changes to the file ")));
        w.mnuRedo->trigger();
        QCOMPARE(canvasCopy(w), blank);
        QVERIFY(records(w).isEmpty());
        QVERIFY(w.state().Cleared);
    }

    // Clear on a photo with spirals on it takes the spirals off and keeps the photo; Undo puts
    // the spiral back over the photo, byte for byte.
    void clearKeepsPhoto() {
        QTemporaryDir dir;
        const QImage photo = rampPicture(QSize(300, 200));
        const QString file = dir.filePath(QStringLiteral("photo.bmp"));
        QVERIFY(QImageWriter(file, "bmp").write(photo));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.prompts.answerOpen(file);
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(canvasCopy(w), photo);
        pressStart(w);
        const QImage drawn = canvasCopy(w);
        QVERIFY(drawn != photo);
        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), photo);
        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), drawn);
        QVERIFY(canvasIsDocument(w));
        w.cmdClear->click();
        QCOMPARE(canvasCopy(w), photo);
        w.colorWindow().close();
    }
};

ORBELIN_TEST(tst_UndoRedo)
#include "tst_UndoRedo.moc"
