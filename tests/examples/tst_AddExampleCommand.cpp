/*
 * Drives the Add command through the main window. A fixture window gets a canvas and records,
 * mnuAdd is triggered, and the test checks the list bytes, the bitmap, ExampleIndex, any message
 * asked through the fixture's prompts, and the example browser that opens. Answers to prompts are
 * queued before the trigger. ExampleLibrary builds the starting library and reads the result back.
 */
#include "ExampleLibrary.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "examples/frmExample.h"

#include <QAction>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Record lines as the program lists them; they are copied into lstExamples and come back numbered
// in the example text.
const QString kSimple = QStringLiteral("1; 72; 16; 40; 1; 3; 0;");
const QString kGradient = QStringLiteral("2; 60; 25; 15; 2; 5; 255; 65280;");
const QString kTitle = QStringLiteral("Orbelin 2.1");

// A canvas of the given size with a stroke on it, its records in lstExamples, marked as drawn.
void drawSomething(MainWindowFixture& f, QSize size, const QStringList& records) {
    // Drawn is set by hand because the command checks it; without it, as nothingDrawn shows, a
    // warning comes instead of an add.
    f.makeImage(size);
    f.window->picDraw->drawLine(10, 10, float(size.width() - 10), float(size.height() - 10), qRgb(200, 0, 0));
    f.window->picDraw->refresh();
    f.window->lstExamples->addItems(records);
    f.state.Drawn = true;
}

QStringList items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Delivers pending deferred deletions, so browsers queued for deletion are gone before frmExample
// children are counted.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_AddExampleCommand : public QObject {
    Q_OBJECT
private slots:
    // Every test must close the windows it opened; a window left alive fails here.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // The new example takes the first free number, goes at the end of the file, and the browser
    // opens on it.
    void addsAndShows_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("number");
        QTest::newRow("1, 2, 4 gives 3") << QList<int>{1, 2, 4} << 3;
        QTest::newRow("2, 3 gives 1") << QList<int>{2, 3} << 1;
        QTest::newRow("1 to 10 gives 11") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 11;
    }
    // Each row gives the existing example numbers and the first free number the new example must
    // take.
    void addsAndShows() {
        QFETCH(QList<int>, numbers);
        QFETCH(int, number);
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        QByteArray before;
        for (int n : numbers)
            before += ExampleLibrary::example(n, {kSimple});
        QVERIFY(lib.writeList(before));
        drawSomething(f, {320, 240}, {kSimple, kGradient});
        const QImage canvas = f.window->picDraw->image();

        f.window->mnuAdd->trigger(); // Ctrl+D
        // A drawn 320 by 240 canvas that is not in photo mode adds without asking anything.
        QVERIFY(f.prompts.asked().isEmpty());
        QCOMPARE(*lib.list(), kListHeader + before + ExampleLibrary::example(number, {kSimple, kGradient}));
        QImageReader reader(lib.bitmapPath(number));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), canvas);
        // ExampleIndex is the ordinal, not the number: the new example is appended, so with {2, 3}
        // it gets number 1 but ordinal 3, and the title reads Example: 3.
        QCOMPARE(f.state.ExampleIndex, numbers.size() + 1);

        frmExample* b = f.window->exampleBrowser();
        QVERIFY(b);
        QVERIFY(QTest::qWaitForWindowExposed(b));
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: %1").arg(numbers.size() + 1));
        QCOMPARE(b->PicEx->image(), canvas);
        QCOMPARE(items(b->lstPar),
                 (QStringList{QStringLiteral("1) ") + kSimple, QStringLiteral("2) ") + kGradient}));
        // Apply is enabled because an image existed when the browser opened.
        QVERIFY(b->cmdApply->isEnabled());
        b->close();
    }

    // Without a readable file the example is number 0 and starts a new file with its header.
    void firstExampleWithoutFile() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        drawSomething(f, {320, 240}, {kSimple});
        f.window->mnuAdd->trigger();
        // ExampleLibrary's constructor already made the examples folder, so only the list is
        // missing; the number is 0, and the header is written first.
        QCOMPARE(*lib.list(), kListHeader + ExampleLibrary::example(0, {kSimple}));
        QVERIFY(QFileInfo::exists(lib.bitmapPath(0)));
        QCOMPARE(f.state.ExampleIndex, 1);
        QCOMPARE(f.window->exampleBrowser()->windowTitle(), QStringLiteral("Example: 1"));
        f.window->exampleBrowser()->close();
    }

    // An empty file gets the header, and the example is number 1.
    void emptyFile() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        QVERIFY(lib.writeRaw({}));
        drawSomething(f, {320, 240}, {kGradient});
        f.window->mnuAdd->trigger();
        // A zero-byte file is still read: unlike a missing file, the number starts at 1, and the
        // header is put in front.
        QCOMPARE(*lib.list(), kListHeader + ExampleLibrary::example(1, {kGradient}));
        f.window->exampleBrowser()->close();
    }

    // An image whose records were all undone still counts as drawn: an example without record lines.
    void noRecords() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        QVERIFY(lib.writeList(ExampleLibrary::example(1, {kSimple})));
        drawSomething(f, {320, 240}, {});
        f.window->mnuAdd->trigger();
        // With no records, the closing " \r\n" follows the bitmap line directly.
        QCOMPARE(*lib.list(),
                 kListHeader + ExampleLibrary::example(1, {kSimple}) + "[Example] 2\r\nfile: 2.bmp\r\n \r\n");
        frmExample* b = f.window->exampleBrowser();
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: 2"));
        QCOMPARE(b->lstPar->count(), 0);
        // 2.bmp was written by the add, so no picture error shows.
        QVERIFY(!b->lblErrPic->isVisible());
        b->close();
    }

    // An open browser is closed and made anew, so that it reads the file again.
    void reopensBrowser() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        QVERIFY(lib.writeBitmap(1, Qt::blue));
        QVERIFY(lib.writeList(ExampleLibrary::example(1, {kSimple})));
        f.window->mnuView->trigger();
        frmExample* old = f.window->exampleBrowser();
        QVERIFY(old);
        QCOMPARE(old->ExampleCount(), 1);
        drawSomething(f, {320, 240}, {kSimple});
        f.window->mnuAdd->trigger();
        settle();
        // The first browser saw only example 1. After the add, a single browser remains and counts
        // 2, so the old one was replaced rather than kept.
        const QList<frmExample*> browsers = f.window->findChildren<frmExample*>();
        QCOMPARE(browsers.size(), 1);
        QCOMPARE(browsers[0]->ExampleCount(), 2);
        QCOMPARE(browsers[0]->windowTitle(), QStringLiteral("Example: 2"));
        browsers[0]->close();
    }

    // Nothing drawn since the image was made: a warning, nothing written.
    void nothingDrawn() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        // makeImage alone leaves Drawn false, which is the case under test.
        f.makeImage({320, 240});
        f.window->lstExamples->addItem(kSimple);
        // With Cancel as the answer, neither the list nor any bitmap is written.
        f.prompts.answerMessage(QMessageBox::Cancel);
        f.window->mnuAdd->trigger();
        QCOMPARE(f.prompts.asked().size(), 1);
        const MessageQuestion& q = f.prompts.last().message;
        QCOMPARE(q.text, QStringLiteral("You should draw something"));
        QCOMPARE(q.title, kTitle);
        QCOMPARE(q.icon, QMessageBox::Warning);
        QCOMPARE(q.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(!lib.list());
        QVERIFY(QDir(lib.folder).isEmpty());
        QVERIFY(!f.window->exampleBrowser());
    }

    // A photo on the canvas: the question, whatever the size; nothing is written.
    void photoRefused() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        drawSomething(f, {320, 240}, {kSimple});
        // Photo mode brings the question even at exactly 320 by 240. Answering No stops the add
        // here, whereas in otherSize No goes on.
        f.state.PhotoMode = true;
        f.prompts.answerMessage(QMessageBox::No);
        f.window->mnuAdd->trigger();
        QCOMPARE(f.prompts.asked().size(), 1);
        const MessageQuestion& q = f.prompts.last().message;
        QCOMPARE(
            q.text,
            QStringLiteral("For adding an example you should create a new image with sizes 320*240 pixels.\n"
                           "Do you want to create a new image?"));
        QCOMPARE(q.title, kTitle);
        QCOMPARE(q.icon, QMessageBox::Question);
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(QDir(lib.folder).isEmpty());
        QVERIFY(!f.window->exampleBrowser());
    }

    // Another size: the question; No adds the example at that size.
    void otherSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("400 x 300") << QSize(400, 300);
        // One pixel off in either direction is enough to ask.
        QTest::newRow("320 x 241") << QSize(320, 241);
        QTest::newRow("319 x 240") << QSize(319, 240);
    }
    void otherSize() {
        QFETCH(QSize, size);
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        drawSomething(f, size, {kSimple});
        f.prompts.answerMessage(QMessageBox::No);
        f.window->mnuAdd->trigger();
        QCOMPARE(f.prompts.asked().size(), 1);
        const MessageQuestion& q = f.prompts.last().message;
        QCOMPARE(q.text,
                 QStringLiteral("Example size must be 320*240 pixels.\nDo you want to create new image?"));
        QCOMPARE(q.title, kTitle);
        QCOMPARE(q.icon, QMessageBox::Question);
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);
        // No keeps the canvas: the bitmap has the canvas size and, with no list file, number 0.
        QCOMPARE(QImageReader(lib.bitmapPath(0)).size(), size);
        QCOMPARE(*lib.list(), kListHeader + ExampleLibrary::example(0, {kSimple}));
        QVERIFY(f.window->exampleBrowser());
        f.window->exampleBrowser()->close();
    }

    // A library that cannot be written: the reason is shown and nothing is half-written.
    void writeFails_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("no examples folder") << "folder";
        QTest::newRow("list cannot be replaced") << "list";
    }
    void writeFails() {
        QFETCH(QString, failure);
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        // The folder row removes the examples folder. The list row puts a folder at examples.lst,
        // so the list can be neither read nor replaced.
        if (failure == u"folder")
            QVERIFY(QDir(lib.folder).removeRecursively());
        else
            QVERIFY(QDir(lib.folder).mkdir(QStringLiteral("examples.lst")));
        drawSomething(f, {320, 240}, {kSimple});
        // A non-default index that must survive the failed add.
        f.state.ExampleIndex = 5;
        // Ok answers the warning about the failure.
        f.prompts.answerMessage(QMessageBox::Ok);
        f.window->mnuAdd->trigger();
        const MessageQuestion& q = f.prompts.last().message;
        QCOMPARE(q.title, kTitle);
        QCOMPARE(q.icon, QMessageBox::Warning);
        QVERIFY(q.text.startsWith(QStringLiteral("The example could not be added.\n")));
        if (failure == u"folder") {
            QVERIFY(q.text.contains(QDir::toNativeSeparators(lib.folder)));
            QVERIFY(!QFileInfo::exists(lib.folder)); // not created
        } else {
            // With the list unreadable the number would be 0; neither that bitmap nor any leftover
            // file may exist.
            QVERIFY(!QFileInfo::exists(lib.bitmapPath(0)));
            QCOMPARE(QDir(lib.folder).entryList(QDir::Files).size(), 0);
        }
        QCOMPARE(f.state.ExampleIndex, 5);
        QVERIFY(!f.window->exampleBrowser());
    }
};

ORBELIN_TEST(tst_AddExampleCommand)
#include "tst_AddExampleCommand.moc"
