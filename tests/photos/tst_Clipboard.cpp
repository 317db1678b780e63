/*
 * Drives the main window's Copy, Paste and picture-paste items against the application clipboard,
 * then checks the canvas, the shared state and the menu items. Each test builds a
 * MainWindowFixture and draws a starting image with drawnImage. It then puts text or an image on
 * the clipboard and uses f.prompts to script and record the questions and file dialogs. The
 * clipboard is shared by every test, so each test sets it before relying on it, and cleanup checks
 * that no top-level widget outlives a test.
 */
#include "MainWindowFixture.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Converts to RGB32 so that comparisons with the canvas do not depend on the format the clipboard
// hands back.
QImage clipboardImage() {
    return QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
}

// A blank image with one black line on it, drawn and saved.
void drawnImage(MainWindowFixture& f, QSize size) {
    f.makeImage(size);
    f.window->picDraw->drawLine(5, 5, size.width() - 5, size.height() - 5, qRgb(0, 0, 0));
    f.window->picDraw->refresh();
    f.state.Drawn = true;
    f.state.Saved = true; // saved: neither the closing nor the paste question is asked
}

} // namespace

class tst_Clipboard : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test; each test closes the colour window before it ends, and this check
    // fails if any top-level widget is still alive.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void copyThenPasteGivesTheCanvasBackAsItsPicture() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // Text alone is on the clipboard before the drawing, so the paste items start disabled, as
        // the check below confirms.
        QApplication::clipboard()->setText(QStringLiteral("words"));
        drawnImage(f, QSize(120, 90));
        w.refreshPasteItems();
        QVERIFY(!w.mnuPaste->isEnabled());
        // Undo, a file, a document name and a title are set up so that the test can see a paste
        // clear undo while keeping the document's name, file and title.
        w.mnuUndo->setEnabled(true);
        w.Buttons(ToolbarButton::Undo)->setEnabled(true);
        f.state.HasFile = true;
        f.state.DocumentName = QStringLiteral("drawing.bmp");
        w.setWindowTitle(QStringLiteral("Orbelin - drawing.bmp"));
        // A deep copy, so that later drawing on the canvas cannot change the expected picture.
        const QImage canvas = w.picDraw->image().copy();

        w.mnuCopy->trigger();
        QCOMPARE(clipboardImage(), canvas);
        QVERIFY(w.mnuPaste->isEnabled() && w.mnuPicPaste->isEnabled());

        w.picDraw->drawLine(5, 80, 110, 10, qRgb(255, 0, 0)); // drawn after the copy: gone after the paste
        // The canvas is moved off its origin so that the paste can be seen to put it back at (0,
        // 0).
        w.picDraw->move(-3, -4);
        // Marked saved, so the paste goes ahead without the unsaved-work question.
        f.state.Saved = true;
        w.mnuPicPaste->trigger();
        QVERIFY(f.prompts.asked().isEmpty());
        QCOMPARE(w.picDraw->image(), canvas);
        QCOMPARE(w.picDraw->surface().picture().convertToFormat(QImage::Format_RGB32), canvas);
        QCOMPARE(w.picDraw->pos(), QPoint(0, 0));
        const SharedState& s = f.state;
        QVERIFY(s.Drawn && !s.Saved && s.PhotoMode);
        // Half of the 120 by 90 canvas.
        QCOMPARE(s.CenterX, 60.0);
        QCOMPARE(s.CenterY, 45.0);
        QVERIFY(!w.mnuUndo->isEnabled() && !w.mnuRedo->isEnabled());
        QVERIFY(!w.Buttons(ToolbarButton::Undo)->isEnabled() && !w.Buttons(ToolbarButton::Redo)->isEnabled());
        QVERIFY(w.mnuPaste->isEnabled() && w.mnuPicPaste->isEnabled());
        // The document's name, file, title and panels stay.
        QVERIFY(s.HasFile && !s.Cleared);
        QCOMPARE(s.DocumentName, QStringLiteral("drawing.bmp"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - drawing.bmp"));
        QVERIFY(w.imageExists());
        w.colorWindow().close();
    }

    void pastedPictureGivesTheCanvasItsSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrollX");
        QTest::addColumn<bool>("scrollY");
        // The rows expect only the 900 by 700 picture to make the canvas scroll, and in both
        // directions.
        QTest::newRow("small") << QSize(50, 40) << false << false;
        QTest::newRow("large") << QSize(900, 700) << true << true;
    }
    void pastedPictureGivesTheCanvasItsSize() {
        QFETCH(QSize, size);
        QFETCH(bool, scrollX);
        QFETCH(bool, scrollY);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawnImage(f, QSize(200, 150));
        QApplication::clipboard()->setImage(stripes(size));
        w.refreshPasteItems();
        w.mnuPaste->trigger();
        QCOMPARE(w.picDraw->pixelSize(), size);
        QCOMPARE(w.picDraw->image(), stripes(size));
        QCOMPARE(f.state.ScrollableX, scrollX);
        QCOMPARE(f.state.ScrollableY, scrollY);
        // The centre is half the pasted size: 25 and 20 for the small row, 450 and 350 for the
        // large.
        QCOMPARE(f.state.CenterX, size.width() * 0.5);
        QCOMPARE(f.state.CenterY, size.height() * 0.5);
        w.colorWindow().close();
    }

    // The paste items follow the clipboard as it changes, here or in another program, and are
    // right whenever the Edit menu or the canvas's pop-up menu opens.
    void pasteItemsFollowTheClipboard() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QApplication::clipboard()->setText(QStringLiteral("words"));
        drawnImage(f, QSize(100, 80));
        QVERIFY(!w.mnuPaste->isEnabled() && !w.mnuPicPaste->isEnabled());

        // Ctrl+Insert copies the canvas, putting an image on the clipboard, and that enables both
        // paste items.
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ControlModifier); // Copy
        QVERIFY(w.mnuPaste->isEnabled() && w.mnuPicPaste->isEnabled());
        // Clipboard changes that are not blocked are signalled, so the items follow at once, with
        // no menu opened.
        QApplication::clipboard()->setText(QStringLiteral("another program's words"));
        QVERIFY(!w.mnuPaste->isEnabled() && !w.mnuPicPaste->isEnabled());
        QApplication::clipboard()->setImage(stripes(QSize(20, 20)));
        QVERIFY(w.mnuPaste->isEnabled() && w.mnuPicPaste->isEnabled());

        // A change that came unannounced is seen as a menu opens.
        for (QMenu* menu : {w.mnuEdit, w.mnuPic}) {
            {
                // The blocker holds back the clipboard's change signals, so the window is not told
                // and Paste stays enabled until a menu opens.
                const QSignalBlocker quiet(QApplication::clipboard());
                QApplication::clipboard()->setText(QStringLiteral("unannounced"));
            }
            QVERIFY(w.mnuPaste->isEnabled());
            menu->popup(w.mapToGlobal(QPoint(20, 20)));
            QVERIFY2(!w.mnuPaste->isEnabled() && !w.mnuPicPaste->isEnabled(), qPrintable(menu->objectName()));
            menu->close();
            // An image again, this time announced, so the next menu in the loop starts with Paste
            // enabled.
            QApplication::clipboard()->setImage(stripes(QSize(20, 20)));
        }
        w.colorWindow().close();
    }

    void pasteWithTextAloneOnlyDisablesTheItems() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawnImage(f, QSize(100, 80));
        QApplication::clipboard()->setImage(stripes(QSize(30, 30)));
        w.refreshPasteItems();
        {
            // A change the program has not been told of yet: Paste itself finds no picture.
            const QSignalBlocker quiet(QApplication::clipboard());
            QApplication::clipboard()->setText(QStringLiteral("only text now"));
        }
        QVERIFY(w.mnuPaste->isEnabled());
        const QImage canvas = w.picDraw->image().copy();
        // A copy of the whole state, to compare against after Paste has found nothing.
        const SharedState before = f.state;

        // Paste finds only text, so it disables both items and leaves the canvas, its surface and
        // the state as they were, asking nothing.
        w.mnuPaste->trigger();
        QVERIFY(!w.mnuPaste->isEnabled() && !w.mnuPicPaste->isEnabled());
        QVERIFY(f.prompts.asked().isEmpty());
        QCOMPARE(w.picDraw->image(), canvas);
        QVERIFY(!w.picDraw->surface().hasPicture());
        QCOMPARE(f.state.Drawn, before.Drawn);
        QCOMPARE(f.state.Saved, before.Saved);
        QCOMPARE(f.state.PhotoMode, before.PhotoMode);
        QCOMPARE(f.state.CenterX, before.CenterX);
        w.colorWindow().close();
    }

    // With a photo as the first image, Copy and Paste work from the Edit menu and its shortcuts,
    // not only from the canvas's pop-up menu.
    void editMenuWorksOnAPhoto() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("photo.bmp"));
        // The photo is an 80 by 60 striped bitmap file; answerOpen scripts the open dialog to
        // return it.
        QVERIFY(writeBytes(path, written(stripes(QSize(80, 60)), "bmp")));
        QApplication::clipboard()->setText(QStringLiteral("nothing yet"));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.prompts.answerOpen(path);
        w.mnuLoadPhoto->trigger();
        w.picDraw->drawLine(0, 0, 79, 59, qRgb(255, 0, 0));
        QVERIFY(w.menuEnabled(w.mnuEdit));

        QTest::keyClick(&w, Qt::Key_Insert, Qt::ControlModifier);
        const QImage copied = clipboardImage();
        QCOMPARE(copied, w.picDraw->image());
        // (40, 30) lies on the red line from (0, 0) to (79, 59), which at x = 40 is at y of about
        // 29.9.
        QCOMPARE(copied.pixel(40, 30), qRgb(255, 0, 0));                    // the drawing...
        // (5, 50) is far from that line, so it must show the photo's own stripes.
        QCOMPARE(copied.pixel(5, 50), stripes(QSize(80, 60)).pixel(5, 50)); // ...over the photo
        w.colorWindow().close();
    }

    void pasteAsksAboutUnsavedWork_data() {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<bool>("pasted");
        // Each row is a starting state, the scripted answer and whether the stripes end up on the
        // canvas. Only Cancel to the question stops the paste, and a saved drawing or a cleared
        // canvas is pasted over with no question.
        QTest::newRow("unsaved drawing, Cancel")
            << true << false << false << int(QMessageBox::Cancel) << false;
        QTest::newRow("unsaved drawing, No") << true << false << false << int(QMessageBox::No) << true;
        QTest::newRow("saved drawing") << true << true << false << 0 << true;
        QTest::newRow("after Clear") << false << false << true << 0 << true;
    }
    void pasteAsksAboutUnsavedWork() {
        QFETCH(bool, drawn);
        QFETCH(bool, saved);
        QFETCH(bool, cleared);
        QFETCH(int, answer);
        QFETCH(bool, pasted);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawnImage(f, QSize(100, 80));
        f.state.Drawn = drawn;
        f.state.Saved = saved;
        f.state.Cleared = cleared;
        const QImage canvas = w.picDraw->image().copy();
        QApplication::clipboard()->setImage(stripes(QSize(60, 40)));
        w.refreshPasteItems();
        if (answer)
            f.prompts.answerMessage(QMessageBox::StandardButton(answer));

        w.mnuPaste->trigger();
        QCOMPARE(f.prompts.asked().size(), answer ? 1 : 0);
        if (answer) {
            const MessageQuestion& q = f.prompts.last().message;
            QCOMPARE(q.text, QStringLiteral(
                                 "If you paste picture the image will be lost.\nDo you want to save image?"));
            QCOMPARE(q.title, QStringLiteral("Orbelin 2.1"));
        }
        QCOMPARE(w.picDraw->image(), pasted ? stripes(QSize(60, 40)) : canvas);
        QCOMPARE(f.state.PhotoMode, pasted);
        // Traced for the "after Clear" row: drawn is false and pasted is true, so Drawn ends true
        // and Saved ends false.
        QCOMPARE(f.state.Drawn, pasted || drawn);
        QCOMPARE(f.state.Saved, !pasted && saved);
        QCOMPARE(f.state.Cleared, cleared);
        w.colorWindow().close();
    }

    // Pasting over a drawing that has a file: Yes in the question saves the drawing there first,
    // and a later Save writes the pasted picture to the same file without asking.
    void pasteOverADrawingWithAFileThenSave() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.bmp"));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawnImage(f, QSize(120, 90));
        f.state.Saved = false;
        // answerSave scripts the Save As dialog to return a.bmp, which gives the drawing its file
        // before the paste.
        f.prompts.answerSave(file);
        w.mnuSaveAs->trigger();
        QVERIFY(f.state.HasFile && f.state.Saved);
        w.picDraw->drawLine(5, 80, 110, 10, qRgb(255, 0, 0));
        f.state.Drawn = true;
        f.state.Saved = false;
        const QImage drawing = w.picDraw->image().copy();

        QApplication::clipboard()->setImage(stripes(QSize(70, 50)));
        w.refreshPasteItems();
        // Yes saves the unsaved drawing into a.bmp before the stripes replace it, as the file's
        // contents then show.
        f.prompts.answerMessage(QMessageBox::Yes);
        w.mnuPaste->trigger();
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), drawing);
        QCOMPARE(w.picDraw->image(), stripes(QSize(70, 50)));
        QVERIFY(f.state.HasFile && !f.state.Saved && f.state.Drawn);
        QCOMPARE(f.state.DocumentName, file);
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - a.bmp"));

        // Save writes to the file already known, so the count of questions asked must not grow.
        const int questions = f.prompts.asked().size();
        w.mnuSave->trigger();
        QCOMPARE(f.prompts.asked().size(), questions);
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), stripes(QSize(70, 50)));
        QVERIFY(f.state.Saved);
        w.colorWindow().close();
    }
};

ORBELIN_TEST(tst_Clipboard)
#include "tst_Clipboard.moc"
