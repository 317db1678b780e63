// The document and its undo step through the commands as a person gives them: after every step the
// canvas, the records, the drawing history, the flags, the questions asked and the Undo and Redo
// commands are checked.
#include "PictureFixtures.h"
#include "RandomSpirals.h"
#include "RunHelpers.h"
#include "TestRegistry.h"

#include "colour/ColourPalette.h"
#include "colour/frmColor.h"
#include "document/DialogNew.h"
#include "document/Document.h"
#include "document/DrawingsPanel.h"
#include "engine/DrawnSpiral.h"
#include "engine/SpiralRecord.h"
#include "examples/ExamplesFile.h"
#include "examples/frmExample.h"
#include "export/Design.h"
#include "export/DesignFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QImageWriter>
#include <QLineEdit>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// The palette box the background steps apply.
constexpr int kBackgroundBox = 26;

// One step of a sequence: "action picture token...". The picture names what the canvas shows after
// the step: the actions that make a picture (new, start, photo, paste, background) store it under
// that name, the others compare with a picture stored before. The tokens: rN records, hN drawings
// in the history; drawn, cleared, photo: the flags that are set (the others are not, and nothing is
// ever saved here); undo, redo: the commands that are on; ask:closing, ask:background, ask:paste,
// ask:draw: the question asked (none otherwise); added: Add example stored the canvas; newback: the
// background box shows the applied colour (else the white of a new image).
struct Expected {
    QString action;
    QString picture;
    int records = 0;
    int history = 0;
    bool drawn = false, cleared = false, photo = false;
    bool undo = false, redo = false;
    QString asked;
    bool added = false;
    bool newBack = false;
};

Expected parseStep(const QString& text) {
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    Expected e;
    e.action = parts.value(0);
    e.picture = parts.value(1);
    for (const QString& t : parts.mid(2)) {
        if (t.size() > 1 && (t[0] == u'r' || t[0] == u'h') && t.mid(1).toInt() > 0)
            (t[0] == u'r' ? e.records : e.history) = t.mid(1).toInt();
        else if (t.startsWith(QStringLiteral("ask:")))
            e.asked = t.mid(4);
        else if (t == u"drawn")
            e.drawn = true;
        else if (t == u"cleared")
            e.cleared = true;
        else if (t == u"photo")
            e.photo = true;
        else if (t == u"undo")
            e.undo = true;
        else if (t == u"redo")
            e.redo = true;
        else if (t == u"added")
            e.added = true;
        else if (t == u"newback")
            e.newBack = true;
        else
            qFatal("unknown token %s", qPrintable(t));
    }
    return e;
}

// The start of the question each name stands for.
QString questionStart(const QString& name) {
    if (name == u"closing")
        return QStringLiteral("Save Changes to the file ");
    if (name == u"background")
        return QStringLiteral("If you change background color the image will be lost.");
    if (name == u"paste")
        return QStringLiteral("If you paste picture the image will be lost.");
    if (name == u"draw")
        return QStringLiteral("You should draw something");
    return {};
}

// A drawing that differs from the default one in every pixel it touches.
SpiralParameters secondSpiral() {
    SpiralParameters s;
    s.outside = true;
    s.inner = 9;
    s.offset = 20;
    s.color1 = 255;
    return s;
}

QImage filled(QSize size, ColorValue colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(toQRgb(colour));
    return image;
}

} // namespace

class tst_DocumentSteps : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        QApplication::clipboard()->clear();
        QCOMPARE(liveTopLevelWidgets(), 0);
    }

    void sequences_data() {
        QTest::addColumn<QStringList>("steps");
        // The canvas a Clear left comes back with Redo as the Clear left it: nothing drawn, so Add
        // example asks for a drawing, and neither a background nor a paste asks to save it.
        QTest::newRow("redo of a clear, then add, background and close")
            << QStringList{"new blank",
                           "start A r1 h1 drawn undo",
                           "clear blank cleared undo",
                           "undo A r1 h1 drawn undo redo",
                           "redo blank cleared undo",
                           "add blank cleared undo ask:draw",
                           "background B cleared undo newback",
                           "close B cleared undo newback ask:closing"};
        QTest::newRow("redo of a clear, then paste") << QStringList{"new blank",
                                                                    "start A r1 h1 drawn undo",
                                                                    "clear blank cleared undo",
                                                                    "undo A r1 h1 drawn undo redo",
                                                                    "redo blank cleared undo",
                                                                    "paste P drawn cleared photo"};
        QTest::newRow("draw, undo, redo, add") << QStringList{"new blank",
                                                              "start A r1 h1 drawn undo",
                                                              "undo blank drawn redo",
                                                              "redo A r1 h1 drawn undo",
                                                              "add A r1 h1 drawn undo added",
                                                              "clear blank cleared undo",
                                                              "undo A r1 h1 drawn undo redo",
                                                              "add A r1 h1 drawn undo redo added"};
        // A new background wipes the drawing; Undo brings it back on its own background, with the
        // box showing that colour, and Redo the wiped canvas again.
        QTest::newRow("a new background undone and redone")
            << QStringList{"new blank",
                           "start A r1 h1 drawn undo",
                           "background B drawn undo newback ask:background",
                           "undo A r1 h1 drawn undo redo",
                           "redo B drawn undo newback",
                           "close B drawn undo newback ask:closing"};
        QTest::newRow("photo: draw, clear, undo, redo") << QStringList{"new blank",
                                                                       "start A r1 h1 drawn undo",
                                                                       "photo F photo ask:closing",
                                                                       "start G r1 h1 drawn photo undo",
                                                                       "clear F cleared photo undo",
                                                                       "undo G r1 h1 drawn photo undo redo",
                                                                       "redo F cleared photo undo"};
        QTest::newRow("paste: draw, clear, undo, redo") << QStringList{"new blank",
                                                                       "start A r1 h1 drawn undo",
                                                                       "paste P drawn photo ask:paste",
                                                                       "start Q r1 h1 drawn photo undo",
                                                                       "clear P cleared photo undo",
                                                                       "undo Q r1 h1 drawn photo undo redo",
                                                                       "redo P cleared photo undo"};
        // The Drawings panel's commands on the row counted from the top (the latest drawing): each
        // one step, the records those of the shown drawings. "*": a picture only the document's
        // render (checked after every step) describes.
        QTest::newRow("drawings: hide, delete, move, duplicate, undo")
            << QStringList{"new blank",
                           "start A r1 h1 drawn undo",
                           "start2 AB r2 h2 drawn undo",
                           "hide0 A r1 h2 drawn undo",
                           "hide0 AB r2 h2 drawn undo",
                           "hide1 * r1 h2 drawn undo",
                           "undo AB r2 h2 drawn undo redo",
                           "delete1 * r1 h1 drawn undo",
                           "undo AB r2 h2 drawn undo redo",
                           "down0 * r2 h2 drawn undo",
                           "up1 AB r2 h2 drawn undo",
                           "duplicate0 AB r3 h3 drawn undo",
                           "undo AB r2 h2 drawn undo redo",
                           "clear blank cleared undo",
                           "undo AB r2 h2 drawn undo redo",
                           "undo * r2 h2 drawn undo redo",
                           "undo AB r2 h2 drawn undo redo",
                           "undo A r1 h2 drawn undo redo"};
        QTest::newRow("a hidden drawing: records, add, clear and undo")
            << QStringList{"new blank",
                           "start A r1 h1 drawn undo",
                           "hide0 blank h1 drawn undo",
                           "add blank h1 drawn undo added",
                           "clear blank cleared undo",
                           "undo blank h1 drawn undo redo",
                           "hide0 A r1 h1 drawn undo"};
        QTest::newRow("new after a clear, then close")
            << QStringList{"new blank", "start A r1 h1 drawn undo", "clear blank cleared undo",
                           "new blank2 ask:closing", "close blank2"};
    }

    void sequences() {
        QFETCH(QStringList, steps);
        QTemporaryDir dir;
        const QImage photo = rampPicture(QSize(200, 160));
        const QString photoFile = dir.filePath(QStringLiteral("photo.bmp"));
        QVERIFY(QImageWriter(photoFile, "bmp").write(photo));
        QImage pasted(90, 70, QImage::Format_RGB32);
        pasted.fill(qRgb(10, 20, 30));
        const ColorValue newBack = palette::colorOf(kBackgroundBox);

        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        const ExamplesFile examples(f.appDir.path());
        QVERIFY(QDir().mkpath(examples.folder()));
        QMap<QString, QImage> pictures;
        int examplesAdded = 0;
        bool closed = false;
        for (const QString& text : steps) {
            const Expected e = parseStep(text);
            const QString where = QStringLiteral("step '") + text + u'\'';
            QVERIFY2(!closed, qPrintable(where + QStringLiteral(": the window was closed already")));
            // A question asked to save is answered No (Cancel on closing, so the window stays).
            if (!e.asked.isEmpty())
                f.prompts.answerMessage(e.asked == u"closing" && e.action == u"close" ? QMessageBox::Cancel
                                        : e.asked == u"draw"                          ? QMessageBox::Ok
                                                                                      : QMessageBox::No);
            f.prompts.clearAsked();

            if (e.action == u"new") {
                f.modals.push([](QDialog& dialog) {
                    auto& d = static_cast<DialogNew&>(dialog);
                    d.txtWidthSize->setText(QStringLiteral("320"));
                    d.txtHeightSize->setText(QStringLiteral("240"));
                    d.OKButton->click();
                    return d.result();
                });
                QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
                QVERIFY2(f.modals.allRun(), qPrintable(where));
                // What a blank canvas looks like is the new image's business: it is taken as made.
                pictures[e.picture] = canvasCopy(w);
                setSpiral(w, SpiralParameters{});
            } else if (e.action == u"start") {
                const QImage expected = engineDrawing(w, canvasCopy(w), SpiralParameters{});
                pressStart(w);
                pictures[e.picture] = expected;
            } else if (e.action == u"start2") {
                const QImage expected = engineDrawing(w, canvasCopy(w), secondSpiral());
                setSpiral(w, secondSpiral());
                pressStart(w);
                setSpiral(w, SpiralParameters{});
                pictures[e.picture] = expected;
            } else if (e.action.back().isDigit()) {
                // A command on a row of the Drawings panel, by its key in the list or its action.
                const int row = e.action.back().digitValue();
                const QString command = e.action.chopped(1);
                w.lstDrawings->setFocus();
                w.lstDrawings->setCurrentRow(row);
                if (command == u"hide")
                    QTest::keyClick(w.lstDrawings, Qt::Key_Space);
                else if (command == u"delete")
                    QTest::keyClick(w.lstDrawings, Qt::Key_Delete);
                else if (command == u"up")
                    QTest::keyClick(w.lstDrawings, Qt::Key_Up, Qt::ControlModifier);
                else if (command == u"down")
                    QTest::keyClick(w.lstDrawings, Qt::Key_Down, Qt::ControlModifier);
                else if (command == u"duplicate")
                    w.mnuDrawingDuplicate->trigger();
                else
                    QFAIL(qPrintable(QStringLiteral("unknown command in ") + where));
            } else if (e.action == u"clear") {
                QTest::mouseClick(w.cmdClear, Qt::LeftButton);
            } else if (e.action == u"undo") {
                QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
            } else if (e.action == u"redo") {
                QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
            } else if (e.action == u"photo") {
                f.prompts.answerOpen(photoFile);
                QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
                pictures[e.picture] = photo;
            } else if (e.action == u"paste") {
                QApplication::clipboard()->setImage(pasted);
                QTest::keyClick(&w, Qt::Key_Insert, Qt::ShiftModifier);
                pictures[e.picture] = pasted;
            } else if (e.action == u"background") {
                QTest::mouseClick(w.picBack, Qt::LeftButton);
                QTest::mouseClick(w.colorWindow().Color(kBackgroundBox), Qt::LeftButton);
                QTest::mouseClick(w.colorWindow().cmdOk, Qt::LeftButton);
                pictures[e.picture] = filled(w.picDraw->pixelSize(), newBack);
            } else if (e.action == u"add") {
                QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
            } else if (e.action == u"close") {
                closed = w.close();
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown action in ") + where));
            }

            QVERIFY2(f.prompts.allAnswered(),
                     qPrintable(where + QStringLiteral(": a question was not asked")));
            QStringList asked;
            for (const ScriptedPrompts::Asked& a : f.prompts.asked())
                if (a.kind == u"message") // the open dialog of Load photo is no question
                    asked << a.message.text;
            QVERIFY2(asked.size() == (e.asked.isEmpty() ? 0 : 1),
                     qPrintable(where + QStringLiteral(": asked ") + asked.join(u'|')));
            if (!e.asked.isEmpty())
                QVERIFY2(asked.first().startsWith(questionStart(e.asked)), qPrintable(where));
            QVERIFY2(canvasIsDocument(w),
                     qPrintable(where + QStringLiteral(": the canvas is not the render of its document")));
            QVERIFY2(e.picture == u"*" || pictures.contains(e.picture),
                     qPrintable(where + QStringLiteral(": no such picture")));
            QVERIFY2(e.picture == u"*" || canvasCopy(w) == pictures[e.picture],
                     qPrintable(where + QStringLiteral(": the canvas")));
            QVERIFY2(records(w).size() == e.records,
                     qPrintable(where + QStringLiteral(": the records ") + records(w).join(u'|')));
            QVERIFY2(w.drawingList().allDrawn().size() == e.history,
                     qPrintable(where + QStringLiteral(": the history")));
            // The records are those of the shown drawings, in order.
            QCOMPARE(records(w), w.drawingList().shownRecords());
            const SharedState& s = w.state();
            QVERIFY2(s.Drawn == e.drawn && s.Cleared == e.cleared && s.PhotoMode == e.photo && !s.Saved,
                     qPrintable(where + QStringLiteral(": the flags")));
            QVERIFY2(e.undo ? undoEnabled(w) : undoDisabled(w), qPrintable(where + QStringLiteral(": Undo")));
            QVERIFY2(e.redo ? redoEnabled(w) : redoDisabled(w), qPrintable(where + QStringLiteral(": Redo")));
            QVERIFY2(w.picBack->BackColor() == (e.newBack ? newBack : kWhite),
                     qPrintable(where + QStringLiteral(": the background box")));
            if (e.action == u"add") {
                QVERIFY2(bool(w.exampleBrowser()) == e.added,
                         qPrintable(where + QStringLiteral(": the example")));
                if (w.exampleBrowser()) {
                    ++examplesAdded;
                    w.exampleBrowser()->close();
                }
            }
        }
        // An example is stored exactly when the rows say so, each as its own file.
        const QStringList stored = QDir(examples.folder()).entryList({QStringLiteral("*.bmp")}, QDir::Files);
        QCOMPARE(stored.size(), examplesAdded);
        if (w.hasColorWindow())
            w.colorWindow().close();
    }

    // Random sequences of the commands a person gives (drawings, Stop-free runs, Clear, Undo, Redo,
    // a background colour, every Drawings command, Open design of the document just written): after
    // every step the canvas is the render of the document, the records are those of its shown
    // drawings and Undo and Redo are offered exactly when the history has a step to go to. The seed
    // is printed; ORBELIN_SEED repeats a sequence.
    void randomSequences() {
        const quint32 seed = testSeed("randomSequences");
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(160, 120));
        const auto pick = [&](int n) { return int(random.bounded(n)); };
        const auto row = [&]() -> bool {
            if (w.lstDrawings->count() == 0)
                return false;
            w.lstDrawings->setFocus();
            w.lstDrawings->setCurrentRow(pick(w.lstDrawings->count()));
            return true;
        };
        for (int step = 0; step < 60; ++step) {
            QString what;
            switch (pick(12)) {
            case 0:
            case 1: {
                const SpiralParameters s = randomSmallSpiral(random);
                setSpiral(w, s);
                w.state().CenterX = 20 + pick(120);
                w.state().CenterY = 20 + pick(80);
                pressStart(w);
                what = QStringLiteral("start");
                break;
            }
            case 2:
                QTest::mouseClick(w.cmdClear, Qt::LeftButton);
                what = QStringLiteral("clear");
                break;
            case 3:
                QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
                what = QStringLiteral("undo");
                break;
            case 4:
                QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
                what = QStringLiteral("redo");
                break;
            case 5:
                what = QStringLiteral("hide");
                if (row())
                    QTest::keyClick(w.lstDrawings, Qt::Key_Space);
                break;
            case 6:
                what = QStringLiteral("delete");
                if (row())
                    QTest::keyClick(w.lstDrawings, Qt::Key_Delete);
                break;
            case 7:
                what = QStringLiteral("move");
                if (row())
                    QTest::keyClick(w.lstDrawings, pick(2) ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
                break;
            case 8:
                what = QStringLiteral("duplicate or recolour");
                if (row()) {
                    w.state().PenColor = rgbValue(pick(256), pick(256), pick(256));
                    (pick(2) ? w.mnuDrawingDuplicate : w.mnuDrawingRecolour)->trigger();
                }
                break;
            case 9:
                what = QStringLiteral("replace");
                if (row()) {
                    w.hscOffset->setValue(pick(30));
                    w.mnuDrawingReplace->trigger();
                }
                break;
            case 10: {
                what = QStringLiteral("background");
                if (w.state().Drawn && !w.state().Saved)
                    f.prompts.answerMessage(QMessageBox::No);
                QTest::mouseClick(w.picBack, Qt::LeftButton);
                QTest::mouseClick(w.colorWindow().Color(pick(48)), Qt::LeftButton);
                QTest::mouseClick(w.colorWindow().cmdOk, Qt::LeftButton);
                QTest::mouseClick(w.picPen, Qt::LeftButton);
                break;
            }
            case 11: {
                // The document written with its design, and opened again.
                what = QStringLiteral("open design");
                const QString file = dir.filePath(QStringLiteral("d%1.png").arg(step));
                const ExportScene scene = w.document().scene();
                QVERIFY(writePngFileWithDesign(file, canvasCopy(w), designText(designOf(scene))));
                const QImage before = canvasCopy(w);
                if ((w.state().Drawn || w.state().Cleared) && !w.state().Saved)
                    f.prompts.answerMessage(QMessageBox::No);
                f.prompts.answerOpen(file);
                QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
                QVERIFY2(canvasCopy(w) == before,
                         qPrintable(QStringLiteral("seed %1 step %2: open design").arg(seed).arg(step)));
                break;
            }
            }
            const QString where = QStringLiteral("seed %1 step %2 (%3)").arg(seed).arg(step).arg(what);
            QVERIFY2(f.prompts.allAnswered(),
                     qPrintable(where + QStringLiteral(": a question was not asked")));
            QVERIFY2(canvasIsDocument(w), qPrintable(where + QStringLiteral(": the canvas")));
            QVERIFY2(records(w) == w.drawingList().shownRecords(),
                     qPrintable(where + QStringLiteral(": records")));
            QVERIFY2(w.mnuUndo->isEnabled() == w.document().history().canUndo(),
                     qPrintable(where + QStringLiteral(": Undo")));
            QVERIFY2(w.mnuRedo->isEnabled() == w.document().history().canRedo(),
                     qPrintable(where + QStringLiteral(": Redo")));
        }
        w.colorWindow().close();
    }

    // The Background box already chosen, a drawing made on a green canvas is wiped by blue; Undo
    // brings the drawing back on green with the box green (and Clear then wipes to green), Redo
    // the blue canvas with the box blue.
    void undoOfANewBackground() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(200, 150));
        frmColor& c = w.colorWindow();
        const ColorValue green = palette::colorOf(24);
        const ColorValue blue = palette::colorOf(38);
        QVERIFY(green != blue);
        QTest::mouseClick(w.picBack, Qt::LeftButton);
        QTest::mouseClick(c.Color(24), Qt::LeftButton);
        QTest::mouseClick(c.cmdOk, Qt::LeftButton); // nothing drawn: no question
        QVERIFY(f.prompts.asked().isEmpty());
        const QImage greenCanvas = filled(w.picDraw->pixelSize(), green);
        QCOMPARE(canvasCopy(w), greenCanvas);

        setSpiral(w, SpiralParameters{});
        const QImage drawn = engineDrawing(w, greenCanvas, SpiralParameters{});
        pressStart(w);
        QCOMPARE(canvasCopy(w), drawn);

        f.prompts.answerMessage(QMessageBox::No);
        QTest::mouseClick(c.Color(38), Qt::LeftButton);
        QTest::mouseClick(c.cmdOk, Qt::LeftButton);
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(f.prompts.last().message.text.startsWith(questionStart(QStringLiteral("background"))));
        const QImage blueCanvas = filled(w.picDraw->pixelSize(), blue);
        QCOMPARE(canvasCopy(w), blueCanvas);
        QVERIFY(undoEnabled(w) && redoDisabled(w));

        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(canvasCopy(w), drawn);
        QCOMPARE(w.picBack->BackColor(), green);
        QCOMPARE(w.picDraw->surface().paintedBackColor(), toQRgb(green));
        QCOMPARE(w.drawingList().allDrawn().size(), 1);
        // The drawing's own step is still there to undo.
        QVERIFY(undoEnabled(w) && redoEnabled(w));

        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(canvasCopy(w), blueCanvas);
        QCOMPARE(w.picBack->BackColor(), blue);
        QVERIFY(w.drawingList().isEmpty());

        // Back to the drawing, and a Clear wipes it to the background the box shows.
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(canvasCopy(w), drawn);
        QTest::mouseClick(w.cmdClear, Qt::LeftButton);
        QCOMPARE(canvasCopy(w), greenCanvas);
        c.close();
    }
};

ORBELIN_TEST(tst_DocumentSteps)
#include "tst_DocumentSteps.moc"
