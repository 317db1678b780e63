/*
 * Exercises Load photo on the main window from end to end, using MainWindowFixture, whose scripted
 * prompts answer the open, save and message dialogs from queued answers and record every question
 * they were asked. Each test writes a picture into a temporary directory and queues the answers.
 * It then triggers the command by menu, shortcut, toolbar or handler, and checks the canvas, the
 * SharedState flags, the window title and which commands are enabled. When a load must not go
 * ahead, DocumentSnapshot captures the document beforehand, so a single equality compares
 * everything afterwards. Tests that show the colour window close it before returning, because
 * cleanup requires that no top-level widget is left alive.
 */
#include "MainWindowFixture.h"
#include "PictureFixtures.h"
#include "RunHelpers.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "forms/cdgOrbelin2.h"
#include "photos/MetafileHelper.h"
#include "photos/Photos.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFrame>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QtEndian>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// The document state that Load photo must leave alone when it does not go ahead.
struct DocumentSnapshot {
    // The SharedState flags that Load photo sets or clears, copied by value, so that later changes
    // to the state do not reach the snapshot.
    bool Drawn, Saved, HasFile, Cleared, PhotoMode, SettingCenter, ScrollableX, ScrollableY;
    double CenterX, CenterY;
    QString DocumentName, title;
    QImage canvas;

    // Reads every field from the window's shared state, apart from the title and the canvas;
    // copy() gives the snapshot its own pixels, so later drawing on picDraw cannot alter the image
    // held here.
    static DocumentSnapshot of(frmOrbelin2& w) {
        const SharedState& s = w.state();
        return {s.Drawn,
                s.Saved,
                s.HasFile,
                s.Cleared,
                s.PhotoMode,
                s.SettingCenter,
                s.ScrollableX,
                s.ScrollableY,
                s.CenterX,
                s.CenterY,
                s.DocumentName,
                w.windowTitle(),
                w.picDraw->image().copy()};
    }
    // The defaulted comparison checks each member in declaration order, and QImage equality
    // compares pixel contents, so any change to a flag, the centre, the name, the title or a
    // single pixel makes two snapshots unequal.
    bool operator==(const DocumentSnapshot&) const = default;
};

} // namespace

class tst_Photos : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a window, dialog or colour window still open at the end
    // of a test fails that test.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void loadPhotoAsTheFirstImage() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sunset.jpg"));
        const QImage picture = gradientPicture(QSize(700, 500));
        // JPEG at quality 95 is still lossy, which is why the pixel check below allows a
        // difference of up to 11 in each channel instead of demanding equality.
        QVERIFY(writeBytes(path, written(picture, "jpg", 95)));

        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // With the Drawings panel hidden the window leaves room for the colour window beside it on
        // the 800-pixel screen of the tests.
        w.mnuViewDrawings->trigger();
        // Set beforehand so that the test can show Load photo switches centre-setting off again.
        f.state.SettingCenter = true;
        // Queues the path as the answer to the next open dialog; the dialog's title, filter and
        // starting name are recorded and checked afterwards.
        f.prompts.answerOpen(path);
        w.mnuLoadPhoto->trigger();

        // Only the open dialog was shown, set up for photos.
        QCOMPARE(f.prompts.asked().size(), 1);
        const FileQuestion& q = f.prompts.last().file;
        QCOMPARE(f.prompts.last().kind, QStringLiteral("open"));
        QCOMPARE(q.title, QStringLiteral("Load photo"));
        QVERIFY2(q.filter.startsWith(QStringLiteral("All pictures (*.")), qPrintable(q.filter));
        // Entry 1 of the ";;"-separated list, the second filter, must be the program's own photo
        // filter in Qt's form; entry 0 is the "All pictures" filter checked just above.
        QCOMPARE(q.filter.section(QStringLiteral(";;"), 1, 1), cdgOrbelin2::qtFilter(kPhotoFilter));
        QCOMPARE(q.fileName, QString());
        // The dialog object's CancelError flag is expected to be on after the photo has been
        // loaded.
        QVERIFY(w.cdg.CancelError);

        // The picture is the canvas, at its own size, on white, at the frame's corner.
        QCOMPARE(w.picDraw->pixelSize(), QSize(700, 500));
        QCOMPARE(w.picDraw->size(), QSize(700, 500));
        QVERIFY(w.picDraw->isVisible());
        QCOMPARE(w.picDraw->pos(), QPoint(0, 0));
        QCOMPARE(w.picDraw->BackColor(), kWhite);
        // The centre of the 700 x 500 picture is compared with the source pixel, allowing for JPEG
        // loss.
        const QRgb got = w.picDraw->image().pixel(350, 250);
        const QRgb wanted = picture.pixel(350, 250);
        QVERIFY(qAbs(qRed(got) - qRed(wanted)) < 12 && qAbs(qGreen(got) - qGreen(wanted)) < 12 &&
                qAbs(qBlue(got) - qBlue(wanted)) < 12);

        const SharedState& s = f.state;
        QVERIFY(s.PhotoMode);
        QVERIFY(!s.Drawn && !s.Saved && !s.HasFile && !s.Cleared && !s.SettingCenter);
        QVERIFY(s.ScrollableX && s.ScrollableY);
        // The centre is half the picture's size: 700 / 2 = 350 and 500 / 2 = 250.
        QCOMPARE(s.CenterX, 350.0);
        QCOMPARE(s.CenterY, 250.0);
        QCOMPARE(s.DocumentName, QStringLiteral("sunset.jpg"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - sunset.jpg"));

        // The document commands are on; Undo and Redo are off; the Edit menu is reachable.
        QVERIFY(w.imageExists());
        QVERIFY(!w.cbrTools->isHidden() && !w.cbrprogress->isHidden());
        for (QAction* a : {w.mnuSave, w.mnuSaveAs, w.mnuPrint, w.mnuAdd})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // These toolbar buttons are taken by index and must all be enabled once a picture exists.
        for (int i : {5, 6, 11})
            QVERIFY(w.Buttons(i)->isEnabled());
        QVERIFY(w.menuEnabled(w.mnuCenter));
        QVERIFY(w.menuEnabled(w.mnuEdit));
        QVERIFY(!w.mnuUndo->isEnabled() && !w.mnuRedo->isEnabled());
        // A freshly loaded photo has no history, so neither the Undo and Redo menu items nor their
        // toolbar buttons may be enabled.
        QVERIFY(!w.Buttons(ToolbarButton::Undo)->isEnabled() && !w.Buttons(ToolbarButton::Redo)->isEnabled());

        // The colour window stands at the main window's right edge (where there is room for it on
        // the screen) and follows the main window.
        QVERIFY(w.hasColorWindow());
        QVERIFY(w.colorWindow().isVisible());
        // Moves the main window to the screen's corner so the colour window has room on its right;
        // QTRY_COMPARE keeps polling until the move has been followed, because the colour window
        // is placed asynchronously.
        w.move(w.screen()->geometry().topLeft());
        // QRect::right() is left + width − 1, so right() + 1 is the first column outside the main
        // window's frame, and the two tops are equal.
        QTRY_COMPARE(w.colorWindow().frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().right() + 1, w.frameGeometry().y()));
        saveShot(&w, QStringLiteral("main-photo"));
        w.colorWindow().close();
    }

    // The open dialog offers every kind of picture the reader takes by content under "All
    // pictures" first, then the program's own filter, then "All files"; a picture of each kind
    // loads.
    void everyReadableKindIsOffered_data() {
        // Each row gives a file name and the Qt format used to write it; tif and dib rows check
        // that the extension is offered even when it is not the format's own name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << QStringLiteral("a.png") << QByteArray("png");
        QTest::newRow("jpeg") << QStringLiteral("b.jpeg") << QByteArray("jpeg");
        QTest::newRow("webp") << QStringLiteral("c.webp") << QByteArray("webp");
        QTest::newRow("tif") << QStringLiteral("d.tif") << QByteArray("tiff");
        QTest::newRow("tiff") << QStringLiteral("e.tiff") << QByteArray("tiff");
        QTest::newRow("bmp") << QStringLiteral("f.bmp") << QByteArray("bmp");
        QTest::newRow("dib") << QStringLiteral("g.dib") << QByteArray("bmp");
        QTest::newRow("ppm") << QStringLiteral("h.ppm") << QByteArray("ppm");
    }
    void everyReadableKindIsOffered() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QByteArray bytes = written(gradientPicture(QSize(70, 50)), format.constData());
        // written() returns an empty array when Qt has no writer for the format, so a missing
        // plugin fails here with a clear message rather than later.
        QVERIFY2(!bytes.isEmpty(), "no writer for this kind: is the image formats plugin installed?");
        QVERIFY(writeBytes(path, bytes));

        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.prompts.answerOpen(path);
        w.Buttons(3)->trigger(); // the toolbar's Photo button
        // The recorded filter is split on ";;" into exactly three entries: All pictures, the
        // program's filter and All files.
        const QStringList filters = f.prompts.last().file.filter.split(QStringLiteral(";;"));
        QCOMPARE(filters.size(), 3);
        QVERIFY2(filters[0].startsWith(QStringLiteral("All pictures (*.")), qPrintable(filters[0]));
        QCOMPARE(filters[1], cdgOrbelin2::qtFilter(kPhotoFilter));
        QCOMPARE(filters[2], QStringLiteral("All files (*)"));
        // Takes the text after the first '(' and drops the closing ')': "All pictures (*.bmp
        // *.png)" gives "*.bmp *.png", which is split on spaces into the wildcard patterns.
        const QStringList patterns = filters[0].section(u'(', 1).chopped(1).split(u' ');
        bool offered = false;
        for (const QString& p : patterns)
            offered =
                offered || QRegularExpression::fromWildcard(p, Qt::CaseInsensitive).match(name).hasMatch();
        QVERIFY2(offered, qPrintable(filters[0]));
        // These kinds must be listed whatever the installed image plugins provide.
        for (const char* kind : {"*.bmp", "*.gif", "*.jpg", "*.wmf", "*.emf", "*.ico", "*.cur"})
            QVERIFY2(patterns.contains(QLatin1String(kind)), kind);

        // A 70 x 50 picture of each kind must load at its own size and give the window its file
        // name as title.
        QCOMPARE(w.picDraw->pixelSize(), QSize(70, 50));
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - ") + name);
        w.colorWindow().close();
    }

    // The open dialog a person sees starts on "All pictures", so a PNG just saved is listed.
    void openDialogStartsOnAllPictures() {
        MainWindowFixture f;
        // The scripted prompts cancel, so the test only records the question that Load photo would
        // ask.
        f.prompts.answerOpen(std::nullopt);
        f.window->mnuLoadPhoto->trigger();
        const FileQuestion asked = f.prompts.last().file;

        QString chosenFilter;
        // QtPrompts::openFileName blocks inside a modal QFileDialog, so a 20 ms timer polls for
        // the dialog, reads its selected filter and rejects it, which lets the blocking call
        // return.
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, &look, [&chosenFilter, &look] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The first ticks can fire before the dialog is shown; they are ignored until the
            // modal widget is a visible QFileDialog.
            if (!dialog || !dialog->isVisible())
                return;
            look.stop();
            chosenFilter = dialog->selectedNameFilter();
            dialog->reject();
        });
        look.start();
        QtPrompts real;
        // The real prompts receive the same question the program built; rejecting the dialog makes
        // them return no file name.
        QVERIFY(!real.openFileName(f.window.get(), asked));
        QVERIFY2(chosenFilter.startsWith(QStringLiteral("All pictures (")), qPrintable(chosenFilter));
        QVERIFY(chosenFilter.contains(QStringLiteral("*.png")));
    }

    // The menu item, its shortcut and the toolbar's Photo button all open the photo dialog.
    void loadPhotoIsReachedEachWay_data() {
        // 0 is the menu item, 1 is Ctrl+L and 2 is the toolbar's Load button.
        QTest::addColumn<int>("way");
        QTest::newRow("menu") << 0;
        QTest::newRow("Ctrl+L") << 1;
        QTest::newRow("toolbar Photo") << 2;
    }
    void loadPhotoIsReachedEachWay() {
        QFETCH(int, way);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // Cancelling the dialog shows that each route reached it, while the window stays without
        // an image and keeps its plain title.
        f.prompts.answerOpen(std::nullopt);
        if (way == 0)
            w.mnuLoadPhoto->trigger();
        else if (way == 1)
            QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        else
            w.Buttons(ToolbarButton::Load)->trigger();
        QCOMPARE(f.prompts.asked().size(), 1);
        QCOMPARE(f.prompts.last().file.title, QStringLiteral("Load photo"));
        QVERIFY(!w.imageExists());
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin"));
    }

    void photoSizeDecidesScrolling_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrollX");
        QTest::addColumn<bool>("scrollY");
        // Each row gives a picture size and whether each axis must be scrollable after loading.
        QTest::newRow("small") << QSize(40, 30) << false << false;
        QTest::newRow("over 2000 pixels wide") << QSize(2500, 40) << true << false;
        QTest::newRow("tall") << QSize(60, 900) << false << true;
    }
    void photoSizeDecidesScrolling() {
        QFETCH(QSize, size);
        QFETCH(bool, scrollX);
        QFETCH(bool, scrollY);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.bmp"));
        QVERIFY(writeBytes(path, written(gradientPicture(size), "bmp")));
        MainWindowFixture f;
        f.prompts.answerOpen(path);
        f.window->mnuLoadPhoto->trigger();
        QCOMPARE(f.window->picDraw->pixelSize(), size);
        QCOMPARE(f.state.ScrollableX, scrollX);
        QCOMPARE(f.state.ScrollableY, scrollY);
        // BMP is lossless, so the canvas must equal the source picture pixel for pixel.
        QCOMPARE(f.window->picDraw->image(), gradientPicture(size));
        f.window->colorWindow().close();
    }

    void transparentPartsShowTheWhiteBackground() {
        QTemporaryDir dir;
        // A 16 x 16 picture, transparent except for a red 8 x 8 square from 4 to 11 on each axis.
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                icon.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = dir.filePath(QStringLiteral("pointer.cur"));
        // The icon's bytes are turned into a cursor file, so the test goes through the .cur
        // reader.
        QVERIFY(writeBytes(path, cursorFromIcon(written(icon, "ico"), 2, 2)));
        MainWindowFixture f;
        f.prompts.answerOpen(path);
        f.window->mnuLoadPhoto->trigger();
        QCOMPARE(f.window->picDraw->pixelSize(), QSize(16, 16));
        // The transparent corner shows the canvas's white background, while the red square keeps
        // its colour.
        QCOMPARE(f.window->picDraw->image().pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(f.window->picDraw->image().pixel(8, 8), qRgb(255, 0, 0));
        // Another background colour shows through the same parts.
        f.window->picDraw->setBackColor(fromQRgb(qRgb(0, 128, 0)));
        QCOMPARE(f.window->picDraw->image().pixel(0, 0), qRgb(0, 128, 0));
        QCOMPARE(f.window->picDraw->image().pixel(8, 8), qRgb(255, 0, 0));
        f.window->colorWindow().close();
    }

    // A cancelled dialog or a picture that cannot be read leaves the drawing, its flags, its name
    // and the title exactly as they were; a file that cannot be read is told.
    void nothingChangesWithoutAPicture_data() {
        // Each row gives the bytes to write and the file name the user picks.
        QTest::addColumn<QByteArray>("bytes"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("name");
        QByteArray bmp = written(gradientPicture(QSize(30, 20)), "bmp");
        QByteArray huge = bmp;
        // Writes 40000 into the two header fields at byte offsets 18 and 22, so the header claims
        // a picture far larger than the file's data.
        qToLittleEndian<qint32>(40000, huge.data() + 18);
        qToLittleEndian<qint32>(40000, huge.data() + 22);
        QTest::newRow("cancel") << QByteArray() << QStringLiteral("broken.bmp");
        QTest::newRow("corrupt") << QByteArray("GIF89a, or so it says") << QStringLiteral("broken.bmp");
        QTest::newRow("text named as a picture") << QByteArray("just words\n") << QStringLiteral("fake.png");
        // Drops the last 40 bytes, cutting off part of the pixel data.
        QTest::newRow("truncated") << bmp.left(bmp.size() - 40) << QStringLiteral("broken.bmp");
        QTest::newRow("over-large header") << huge << QStringLiteral("broken.bmp");
    }
    void nothingChangesWithoutAPicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // Sets up a drawn 200 x 150 canvas with a line on it, so that any change to the pixels
        // would show in the snapshot.
        f.makeImage(QSize(200, 150));
        w.picDraw->drawLine(10, 10, 190, 140, qRgb(0, 0, 0));
        w.picDraw->refresh();
        SharedState& s = f.state;
        s.Drawn = true;
        s.Saved = true; // saved work: Load photo asks nothing before its dialog
        s.HasFile = true;
        // Values that differ from what Load photo sets, so that a reset of any of them would break
        // the snapshot's equality.
        s.SettingCenter = true;
        s.CenterX = 12.5;
        s.DocumentName = dir.filePath(QStringLiteral("drawing.bmp"));
        w.setWindowTitle(QStringLiteral("Orbelin - drawing.bmp"));
        const DocumentSnapshot before = DocumentSnapshot::of(w);

        // Empty bytes stand for a cancelled dialog; otherwise the file is written and an Ok is
        // queued for the warning that must follow.
        if (bytes.isEmpty()) {
            f.prompts.answerOpen(std::nullopt);
        } else {
            QVERIFY(writeBytes(path, bytes));
            f.prompts.answerOpen(path);
            f.prompts.answerMessage(QMessageBox::Ok);
        }
        w.mnuLoadPhoto->trigger();
        // Every queued answer must have been used, which proves the warning was really asked for
        // the unreadable file.
        QVERIFY(f.prompts.allAnswered());
        if (!bytes.isEmpty()) {
            const MessageQuestion& told = f.prompts.last().message;
            QCOMPARE(told.icon, QMessageBox::Warning);
            QCOMPARE(told.title, QStringLiteral("Orbelin 2.1"));
            // The warning names only the file name, not the whole path.
            QCOMPARE(told.text,
                     QStringLiteral("The picture %1 could not be read.\n"
                                    "It is not a picture of a kind Orbelin reads, or it is damaged.")
                         .arg(name));
        }
        QVERIFY(DocumentSnapshot::of(w) == before);
        w.colorWindow().close();
    }

    // A metafile whose reader crashes or hangs costs the picture, never the drawing: the user is
    // told it could not be read, and everything stays as it was.
    void aBrokenMetafileReaderLeavesTheDrawing_data() {
        QTest::addColumn<QString>("helper");
        QTest::newRow("reader crashes") << QStringLiteral(ORBELIN_CRASHING_HELPER);
        QTest::newRow("reader hangs") << QStringLiteral(ORBELIN_HANGING_HELPER);
    }
    void aBrokenMetafileReaderLeavesTheDrawing() {
        QFETCH(QString, helper);
        // Points metafile reading at a helper program that crashes or hangs, so reading the EMF
        // fails in the helper rather than in the test process.
        setMetafileHelperForTesting(helper, 1500);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.emf"));
        QVERIFY(writeBytes(path, emfFile({})));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(200, 150));
        w.picDraw->drawLine(10, 10, 190, 140, qRgb(0, 0, 0));
        w.picDraw->refresh();
        f.state.Drawn = true;
        f.state.Saved = true;
        const DocumentSnapshot before = DocumentSnapshot::of(w);

        f.prompts.answerOpen(path);
        f.prompts.answerMessage(QMessageBox::Ok);
        w.mnuLoadPhoto->trigger();
        // Reading runs asynchronously; QTRY_VERIFY waits until it has finished before the helper
        // is reset and the results are checked.
        QTRY_VERIFY(!w.photos().reading());
        // Clears the helper set at the start, so later tests use the normal one.
        setMetafileHelperForTesting({}, 0);
        QVERIFY(f.prompts.allAnswered());
        const MessageQuestion& told = f.prompts.last().message;
        QCOMPARE(told.icon, QMessageBox::Warning);
        QCOMPARE(told.title, QStringLiteral("Orbelin 2.1"));
        // Only the start of the text is checked; what follows the first line is not fixed by this
        // test.
        QVERIFY2(told.text.startsWith(QStringLiteral("The picture drawing.emf could not be read.\n")),
                 qPrintable(told.text));
        QVERIFY(DocumentSnapshot::of(w) == before);
        w.colorWindow().close();
    }

    // Over unsaved work Load photo first asks the closing question. No, then a cancelled dialog,
    // leaves the drawing as unsaved work: Exit still offers to save it.
    void cancelAfterTheClosingQuestionKeepsUnsavedWork() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(200, 150));
        w.picDraw->drawLine(10, 10, 190, 140, qRgb(0, 0, 0));
        f.state.Drawn = true;
        // Unsaved work, so Load photo must first ask whether to save.
        f.state.Saved = false;
        const DocumentSnapshot before = DocumentSnapshot::of(w);

        // No declines saving, and the cancelled open dialog then leaves the drawing untouched.
        f.prompts.answerMessage(QMessageBox::No);
        f.prompts.answerOpen(std::nullopt);
        w.mnuLoadPhoto->trigger();
        // Exactly two questions: the save question first, then the open dialog.
        QCOMPARE(f.prompts.asked().size(), 2);
        QCOMPARE(f.prompts.asked()[0].message.text,
                 QStringLiteral("Save Changes to the file 'Untitled' before closing?"));
        QCOMPARE(f.prompts.asked()[1].kind, QStringLiteral("open"));
        QVERIFY(DocumentSnapshot::of(w) == before);

        // Cancel on Exit's save question keeps the window open; the question being asked a third
        // time proves the drawing still counts as unsaved.
        f.prompts.answerMessage(QMessageBox::Cancel);
        w.mnuExit->trigger();
        QCOMPARE(f.prompts.asked().size(), 3);
        QCOMPARE(f.prompts.last().message.text,
                 QStringLiteral("Save Changes to the file 'Untitled' before closing?"));
        QVERIFY(w.isVisible());
        w.colorWindow().close();
    }

    void cancelInTheClosingQuestionOpensNoDialog() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(100, 80));
        f.state.Drawn = true;
        const DocumentSnapshot before = DocumentSnapshot::of(w);
        // Cancel on the save question stops Load photo before the open dialog, so only one
        // question is recorded and the document is unchanged.
        f.prompts.answerMessage(QMessageBox::Cancel);
        w.mnuLoadPhoto->trigger();
        QCOMPARE(f.prompts.asked().size(), 1);
        QVERIFY(DocumentSnapshot::of(w) == before);
        w.colorWindow().close();
    }

    // A photo has no file of its own yet: Save asks for a name and proposes the photo's with
    // .bmp in place of another picture ending, so that accepting the proposal (Enter in the
    // dialog, in the photo's folder) leaves the photo as it was.
    void saveAfterAPhotoKeepsThePhoto_data() {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("png") << QStringLiteral("meadow.png") << QByteArray("png")
                             << QStringLiteral("meadow.bmp");
        QTest::newRow("jpg") << QStringLiteral("sunset.jpg") << QByteArray("jpg")
                             << QStringLiteral("sunset.bmp");
        // An upper-case extension is still replaced by .bmp in the proposed name.
        QTest::newRow("JPEG") << QStringLiteral("dusk.JPEG") << QByteArray("jpg")
                              << QStringLiteral("dusk.bmp");
        QTest::newRow("webp") << QStringLiteral("leaf.webp") << QByteArray("webp")
                              << QStringLiteral("leaf.bmp");
    }
    void saveAfterAPhotoKeepsThePhoto() {
        QFETCH(QString, photo);
        QFETCH(QByteArray, format);
        QFETCH(QString, proposed);
        QTemporaryDir dir;
        const QString path = dir.filePath(photo);
        const QByteArray photoBytes = written(gradientPicture(QSize(64, 48)), format.constData());
        QVERIFY(!photoBytes.isEmpty());
        QVERIFY(writeBytes(path, photoBytes));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.prompts.answerOpen(path);
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - ") + photo);
        // Sets the spiral's scroll-bar values, then pressStart draws over the photo so that there
        // is drawn work to save.
        w.hscOuter->setValue(20);
        w.hscInner->setValue(7);
        w.hscOffset->setValue(9);
        pressStart(w);
        QVERIFY(f.state.Drawn);

        // The existing comment states the answer; the dialog's proposed name is then checked
        // against the expected .bmp name.
        f.prompts.answerSave(dir.filePath(proposed)); // Enter: the proposal, in the photo's folder
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().kind, QStringLiteral("save"));
        QCOMPARE(f.prompts.last().file.fileName, proposed);
        // Saving must not touch the photo's own file; its bytes stay exactly as written.
        QCOMPARE(readBytes(path), photoBytes);
        QImageReader saved(dir.filePath(proposed));
        // The format is judged by the file's content, not by its .bmp extension.
        saved.setDecideFormatFromContent(true);
        QCOMPARE(saved.format(), QByteArray("bmp"));
        // The saved BMP, converted to RGB32, must equal the canvas, which is compared in that
        // format.
        QCOMPARE(saved.read().convertToFormat(QImage::Format_RGB32), w.picDraw->image());
        QVERIFY(f.state.HasFile && f.state.Saved);
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - ") + proposed);
        w.colorWindow().close();
    }

    // Spirals drawn over a photo: Clear takes them off and leaves the photo; drawn again, the
    // result goes to the clipboard; a picture from elsewhere pasted over it becomes the canvas.
    void spiralsOverAPhoto() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("meadow.bmp"));
        const QImage photo = gradientPicture(QSize(300, 220));
        QVERIFY(writeBytes(path, written(photo, "bmp")));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.prompts.answerOpen(path);
        w.mnuLoadPhoto->trigger();

        SpiralParameters spiral;
        spiral.color1 = fromQRgb(qRgb(255, 255, 0));
        setSpiral(w, spiral);
        pressStart(w);
        QVERIFY(f.state.Drawn);
        // engineDrawing gives the expected result of drawing the spiral over the photo; the next
        // check ensures the spiral really changed the image.
        QCOMPARE(w.picDraw->image(), engineDrawing(w, photo, spiral));
        QVERIFY(w.picDraw->image() != photo);

        // Clear takes the spirals off, restores the photo and marks the document as cleared and
        // not drawn.
        QTest::mouseClick(w.cmdClear, Qt::LeftButton);
        QCOMPARE(w.picDraw->image(), photo);
        QVERIFY(f.state.Cleared && !f.state.Drawn);

        SpiralParameters gradient;
        // A second spiral with different settings, drawn on the cleared photo, is the work that is
        // copied and then protected below.
        gradient.type = 2;
        gradient.penWidth = 6;
        gradient.color1 = fromQRgb(qRgb(255, 40, 0));
        gradient.color2 = fromQRgb(qRgb(255, 255, 255));
        setSpiral(w, gradient);
        pressStart(w);
        saveShot(&w, QStringLiteral("main-photo-spirals"));
        // Ctrl+Insert copies the canvas; the clipboard image is converted to RGB32 before it is
        // compared.
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 w.picDraw->image());

        // Another program's picture: the paste question protects the unsaved spirals.
        QImage other(90, 70, QImage::Format_RGB32);
        other.fill(qRgb(30, 30, 200));
        QApplication::clipboard()->setImage(other);
        // The clipboard was changed from the test, so the window's paste items are refreshed
        // before Shift+Insert.
        w.refreshPasteItems();
        // No to the save question lets the paste go ahead and drop the spirals.
        f.prompts.answerMessage(QMessageBox::No);
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(f.prompts.last().message.text,
                 QStringLiteral("If you paste picture the image will be lost.\nDo you want to save image?"));
        QCOMPARE(w.picDraw->image(), other);
        // The pasted picture replaces the canvas but not the document name, so the title still
        // shows the photo's file.
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - meadow.bmp"));
        w.colorWindow().close();
    }

    // While a drawing is being traced the canvas is not replaced, even if a handler is reached.
    void aRunningDrawingKeepsItsCanvas() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.bmp"));
        QVERIFY(writeBytes(path, written(gradientPicture(QSize(50, 40)), "bmp")));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(240, 200));
        QApplication::clipboard()->setImage(gradientPicture(QSize(30, 20)));
        bool calledDuringRun = false;
        // The zero-delay timer fires inside the event processing of the run that pressStart
        // begins, so the handlers are called directly while the drawing is under way.
        QTimer::singleShot(0, &w, [&] {
            calledDuringRun = w.runUnderWay();
            w.mnuLoadPhoto_Click();
            w.mnuPaste_Click();
        });
        pressStart(w);
        QVERIFY(calledDuringRun);
        // No question was asked, so neither handler got as far as its dialog or its paste
        // question.
        QVERIFY(f.prompts.asked().isEmpty());
        // The canvas keeps its 240 x 200 size: neither the photo nor the clipboard picture
        // replaced it, and photo mode stays off.
        QCOMPARE(w.picDraw->pixelSize(), QSize(240, 200));
        QVERIFY(!f.state.PhotoMode);
        QVERIFY(!w.picDraw->surface().hasPicture());
        w.colorWindow().close();
    }
};

ORBELIN_TEST(tst_Photos)
#include "tst_Photos.moc"
