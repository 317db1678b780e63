/*
 * Tests the example browser, frmExample, opened from the main window's View command over an
 * examples library written by ExampleLibrary. Each test writes a list and bitmaps, sets
 * ExampleIndex and opens the browser through openBrowser. It then checks the title, picture,
 * record list and enabled controls, or clicks through Next, Previous, Delete, Apply and Ok.
 * ExampleIndex is a 1-based ordinal kept in the fixture's state, so it carries over from one
 * browser to the next. Messages are answered by answers queued on the fixture's prompts before the
 * click that asks.
 */
#include "ExampleLibrary.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "examples/frmExample.h"
#include "forms/ColorBox.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Record texts in the form the browser lists; applySimple and applyGradient show how their fields
// reach the main window's controls.
const QString kSimple = QStringLiteral("1; 72; 16; 40; 1; 3; 0;");
const QString kGradient = QStringLiteral("2; 60; 25; 15; 2; 5; 255; 65280;");

// The colour each example's bitmap is filled with, by example number.
QColor colourOf(int number) {
    // Gives each example number its own fill colour, so a test can tell which bitmap is shown. The
    // hue is 47 degrees times the number, modulo 360, so numbers 11, 21 and 31 get hues 157, 267
    // and 17. Going through rgb() leaves a plain RGB colour that compares equal to the pixelColor
    // read back from the picture.
    return QColor(QColor::fromHsv((number * 47) % 360, 200, 220).rgb());
}

// Writes examples with the given numbers, each with its bitmap and one record.
void writeExamples(const ExampleLibrary& lib, const QList<int>& numbers) {
    QByteArray text;
    for (int n : numbers) {
        text += ExampleLibrary::example(n, {kSimple});
        // A failed QVERIFY here returns only from this helper; QTest still marks the test failed.
        QVERIFY(lib.writeBitmap(n, colourOf(n)));
    }
    QVERIFY(lib.writeList(text));
}

frmExample* openBrowser(MainWindowFixture& f) {
    // Opening goes through the View menu; a browser that never gets exposed counts as not opened.
    f.window->mnuView->trigger();
    frmExample* b = f.window->exampleBrowser();
    if (b && !QTest::qWaitForWindowExposed(b))
        return nullptr;
    return b;
}

QStringList items(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QColor shownColour(const frmExample* b) {
    // Samples the middle of the top edge, 10 pixels down: a one-colour bitmap gives its fill, an
    // empty picture white.
    return b->PicEx->image().pixelColor(b->PicEx->image().width() / 2, 10);
}

// Lets the closed browser be deleted.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_ExampleBrowser : public QObject {
    Q_OBJECT
private slots:
    // A test that leaves a browser or other window alive fails here.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // Long record lines are read whole in the list, several rows at once, each with its full text
    // as a tool tip; "Picture not found" stands inside the picture box even after a small
    // example's picture.
    void textFitsItsPlace() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        // Example 1 holds three long gradient records and a small 60 by 40 bitmap, so the list has
        // to fit lines wider than the short records.
        QByteArray text =
            ExampleLibrary::example(1, {QStringLiteral("2; 100; 42; 18; 1; 6; 6697881; 16764159;"),
                                        QStringLiteral("2; 45; 18; 40; 2; 4; 3381606; 13434828;"),
                                        QStringLiteral("2; 95; 35; 20; 1; 10; 64; 42495;")});
        QVERIFY(lib.writeBitmap(1, colourOf(1), QSize(60, 40)));
        text += ExampleLibrary::example(2, {kSimple}); // its bitmap is missing
        QVERIFY(lib.writeList(text));
        f.makeImage(QSize(100, 100));
        f.window->mnuView->trigger();
        frmExample* b = f.window->exampleBrowser();
        QVERIFY(b && QTest::qWaitForWindowExposed(b));

        QListWidget* list = b->lstPar;
        QCOMPARE(list->count(), 3);
        const QFontMetrics m(list->font());
        // Lines must fit without the font dropping under 6 points.
        QVERIFY(list->font().pointSizeF() >= 6);
        for (int i = 0; i < list->count(); ++i) {
            const QString line = list->item(i)->text();
            QVERIFY2(m.horizontalAdvance(line) <= list->viewport()->width(),
                     qPrintable(line + u' ' + QString::number(m.horizontalAdvance(line)) + u' ' +
                                QString::number(list->viewport()->width())));
            QCOMPARE(list->item(i)->toolTip(), line);
        }
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // At least two rows must be visible at once.
        QVERIFY2(list->viewport()->height() >= 2 * list->sizeHintForRow(0),
                 qPrintable(QString::number(list->viewport()->height())));
        saveShot(b, QStringLiteral("example-browser-records"));

        // Example 2 has no bitmap, so the error label shows; it must lie inside the picture box,
        // and its text must fit its width.
        QTest::mouseClick(b->cmdNext, Qt::LeftButton);
        QVERIFY(b->lblErrPic->isVisible());
        QVERIFY(b->PicEx->rect().contains(b->lblErrPic->geometry()));
        QVERIFY(QFontMetrics(b->lblErrPic->font()).horizontalAdvance(b->lblErrPic->text()) <=
                b->lblErrPic->width());
        saveShot(b, QStringLiteral("example-browser-picture-not-found"));
        b->close();
        // The colour window is closed too, so cleanup finds no live top-level widget.
        f.window->colorWindow().close();
    }

    // Checks the browser window itself: a modeless child window of the main window with a fixed
    // size, its captions, and that View and Ok keep to a single instance.
    void windowAndControls() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        writeExamples(lib, {1});
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        QCOMPARE(b->objectName(), QStringLiteral("frmExample"));
        // Modeless, owned by the main window, of a fixed size.
        QVERIFY(!b->isModal());
        QCOMPARE(b->parentWidget(), f.window.get());
        QVERIFY(b->isWindow());
        QCOMPARE(b->minimumSize(), b->maximumSize());
        // The size is given in twips and converted per axis through the fixture's twips converter.
        QCOMPARE(b->size(), QSize(f.services.twips.toPxX(4890), f.services.twips.toPxY(5730)));
        QCOMPARE(control<QPushButton>(b, "cmdDel")->text(), QStringLiteral("&Delete"));
        QCOMPARE(control<QPushButton>(b, "cmdApply")->text(), QStringLiteral("&Apply"));
        QCOMPARE(control<QPushButton>(b, "cmdOk")->text(), QStringLiteral("&Ok"));
        QVERIFY(!control<QPushButton>(b, "cmdNext")->icon().isNull());
        QVERIFY(!control<QPushButton>(b, "cmdPrevious")->icon().isNull());
        QCOMPARE(control<QGroupBox>(b, "Frame1")->title(),
                 QStringLiteral("This spiral was received with the appropriate parameters:"));
        QCOMPARE(control<QLabel>(b, "lblErrPic")->text(), QStringLiteral("Picture not found"));
        QCOMPARE(control<QLabel>(b, "lblErr")->text(), QStringLiteral("Examples not found"));
        QCOMPARE(control<PictureBox>(b, "PicEx")->toolTip(), QStringLiteral("Completed spiral"));
        QCOMPARE(control<QListWidget>(b, "lstPar")->toolTip(), QStringLiteral("Select spiral parameters"));
        // Every control lies inside the window.
        for (QWidget* w : {(QWidget*)b->cmdPrevious, (QWidget*)b->cmdDel, (QWidget*)b->cmdNext,
                           (QWidget*)b->Frame1, (QWidget*)b->cmdOk})
            QVERIFY2(b->rect().contains(w->geometry()), qPrintable(w->objectName()));

        // View examples again only brings the open browser forward.
        f.window->mnuView->trigger();
        QCOMPARE(f.window->findChildren<frmExample*>().size(), 1);
        QCOMPARE(f.window->exampleBrowser(), b);

        // Ok closes and destroys it.
        QTest::mouseClick(b->cmdOk, Qt::LeftButton);
        settle();
        // After settle, no browser child is left and the window no longer reports one.
        QVERIFY(f.window->findChildren<frmExample*>().isEmpty());
        QVERIFY(!f.window->exampleBrowser());
    }

    // The library the build places beside the program: every example shows its picture and records.
    void starterLibrary() {
        MainWindowFixture f;
        f.makeImage({320, 240});
        // ORBELIN_STARTER_DIR names the folder the build fills; every file in it is copied into
        // the examples folder before the browser opens.
        const QDir starter(QStringLiteral(ORBELIN_STARTER_DIR));
        const QString examples = f.appDir.path() + QStringLiteral("/examples/");
        for (const QString& name : starter.entryList(QDir::Files))
            QVERIFY(QFile::copy(starter.filePath(name), examples + name));
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        // At least eight examples, each with a readable 320 by 240 picture and one or more
        // records.
        QVERIFY(b->ExampleCount() >= 8);
        for (int k = 1; k <= b->ExampleCount(); ++k) {
            QCOMPARE(b->windowTitle(), QStringLiteral("Example: %1").arg(k));
            QVERIFY2(!b->lblErrPic->isVisible(), qPrintable(b->windowTitle()));
            QCOMPARE(b->PicEx->pixelSize(), QSize(320, 240));
            QVERIFY(b->lstPar->count() >= 1);
            if (k == 3)
                saveShot(b, QStringLiteral("examples-starter"));
            // Next from the last example wraps to the first, which the final check of ExampleIndex
            // relies on.
            b->cmdNext->click();
        }
        QCOMPARE(f.state.ExampleIndex, 1);
        b->close();
    }

    // Each way the library can yield no example. In the noexample row the start line is written
    // "[example]" in lower case, and the browser is expected to find no start.
    void notFound_data() {
        QTest::addColumn<QString>("library");
        QTest::newRow("no examples file") << "missing";
        QTest::newRow("no examples folder") << "nofolder";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("header only") << "header";
        QTest::newRow("lines without an example start") << "noexample";
        QTest::newRow("unreadable: a folder in its place") << "folder";
    }
    void notFound() {
        QFETCH(QString, library);
        MainWindowFixture f;
        f.makeImage({320, 240});
        ExampleLibrary lib(f.appDir.path());
        // The header row writes only the header and the closing " \r\n" line; the folder row makes
        // examples.lst a directory, so it cannot be read.
        if (library == u"nofolder")
            QVERIFY(QDir(lib.folder).removeRecursively());
        else if (library == u"empty")
            QVERIFY(lib.writeRaw({}));
        else if (library == u"header")
            QVERIFY(lib.writeList(" \r\n"));
        else if (library == u"noexample")
            QVERIFY(lib.writeList("file: 1.bmp\r\n1) " + kSimple.toLatin1() + "\r\n[example] 2\r\n"));
        else if (library == u"folder")
            QVERIFY(QDir(lib.folder).mkdir(QStringLiteral("examples.lst")));

        frmExample* b = openBrowser(f);
        QVERIFY(b);
        // With nothing to show, the title keeps its trailing space and has no number.
        QCOMPARE(b->windowTitle(), QStringLiteral("Example "));
        QVERIFY(b->lblErr->isVisible());
        QVERIFY(!b->lblErrPic->isVisible());
        // Only Ok stays enabled, so the browser can still be closed.
        for (QWidget* w :
             {(QWidget*)b->PicEx, (QWidget*)b->lstPar, (QWidget*)b->cmdApply, (QWidget*)b->Frame1,
              (QWidget*)b->cmdNext, (QWidget*)b->cmdDel, (QWidget*)b->cmdPrevious})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(b->cmdOk->isEnabled());
        QCOMPARE(b->lstPar->count(), 0);
        if (library == u"missing")
            saveShot(b, QStringLiteral("examples-not-found"));
        // Nothing was written.
        QCOMPARE(QFileInfo(lib.listPath()).isFile(),
                 library == u"empty" || library == u"header" || library == u"noexample");
        b->cmdOk->click();
    }

    void showsExample() {
        MainWindowFixture f;
        f.makeImage({320, 240});
        ExampleLibrary lib(f.appDir.path());
        // Only example 7's bitmap is written; example 3, first in the file, is not shown.
        QVERIFY(lib.writeBitmap(7, QColor(10, 120, 200)));
        // The second example is the one asked for; its records arrive out of order and indented.
        QVERIFY(lib.writeList(ExampleLibrary::example(3, {kSimple}) + "[Example] 7\r\n   2) " +
                              kGradient.toLatin1() + "  \r\nfile: 7.bmp\r\n1) " + kSimple.toLatin1() +
                              "\r\n \r\n"));
        // Ordinal 2 picks the second example in the file, whose number is 7.
        f.state.ExampleIndex = 2;
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: 2"));
        QCOMPARE(b->ExampleCount(), 2);
        QCOMPARE(b->LineCount(), 10);
        QCOMPARE(b->ExampleStart(), (QList<int>{2, 6}));
        QCOMPARE(b->PicEx->pixelSize(), QSize(320, 240));
        QCOMPARE(shownColour(b), QColor(10, 120, 200));
        QVERIFY(!b->lblErrPic->isVisible());
        QVERIFY(!b->lblErr->isVisible());
        // The records come sorted, with their leading and trailing spaces gone, though 2) precedes
        // 1) in the file and the bitmap line lies between them.
        QCOMPARE(items(b->lstPar),
                 (QStringList{QStringLiteral("1) ") + kSimple, QStringLiteral("2) ") + kGradient}));
        QVERIFY(b->cmdApply->isEnabled());
        saveShot(b, QStringLiteral("examples-browser"));
        b->close();
    }

    // Records are listed in text order: index 10 comes before index 2.
    void sortedRecords() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        QStringList records;
        // Twelve records, told apart by their second field, 61 to 72.
        for (int i = 1; i <= 12; ++i)
            records << QStringLiteral("1; %1; 16; 40; 1; 3; 0;").arg(60 + i);
        QVERIFY(lib.writeBitmap(1, Qt::white));
        QVERIFY(lib.writeList(ExampleLibrary::example(1, records)));
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        QStringList expected;
        // Sorting compares text, so after 1 come 10, 11 and 12, and only then 2.
        for (int i : {1, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9})
            expected << QStringLiteral("%1) 1; %2; 16; 40; 1; 3; 0;").arg(i).arg(60 + i);
        QCOMPARE(items(b->lstPar), expected);
        b->close();
    }

    // Next and Previous wrap around; the index outlives the browser.
    void stepping_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("clicks"); // n next, p previous
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("next through and around") << 3 << 1 << "nnn" << QList<int>{2, 3, 1};
        QTest::newRow("previous from the first") << 3 << 1 << "pp" << QList<int>{3, 2};
        QTest::newRow("next from the last") << 3 << 3 << "n" << QList<int>{1};
        QTest::newRow("one example") << 1 << 1 << "np" << QList<int>{1, 1};
        QTest::newRow("back and forth") << 4 << 2 << "pnnp" << QList<int>{1, 2, 3, 2};
    }
    void stepping() {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(QString, clicks);
        QFETCH(QList<int>, shown);
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        // Example numbers differ from the ordinals.
        QList<int> numbers;
        // Numbers 11, 21, 31 and so on make a wrong mapping from ordinal to number show up as the
        // wrong colour.
        for (int i = 1; i <= count; ++i)
            numbers << 10 * i + 1;
        writeExamples(lib, numbers);
        f.state.ExampleIndex = qint16(start);
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        for (int i = 0; i < clicks.size(); ++i) {
            // For "pp" from 1 of 3, Previous wraps to 3 and then goes to 2.
            QTest::mouseClick(clicks[i] == u'n' ? b->cmdNext : b->cmdPrevious, Qt::LeftButton);
            const int k = shown[i];
            QCOMPARE(f.state.ExampleIndex, k);
            QCOMPARE(b->windowTitle(), QStringLiteral("Example: %1").arg(k));
            QCOMPARE(shownColour(b), colourOf(numbers[k - 1]));
            // The list is cleared before each showing.
            QCOMPARE(b->lstPar->count(), 1);
        }
        // Reopened, the browser shows the example shown last.
        b->cmdOk->click();
        // Settle lets the closed browser go, so openBrowser makes a new one that starts from the
        // stored index.
        settle();
        b = openBrowser(f);
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: %1").arg(shown.last()));
        b->close();
    }

    // An index beyond the examples (the file lost some outside the program) shows the first.
    void indexBeyondExamples() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        writeExamples(lib, {4, 5});
        // Ordinal 3 is beyond two examples: the first is shown and the stored index is reset to 1.
        f.state.ExampleIndex = 3;
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: 1"));
        QCOMPARE(f.state.ExampleIndex, 1);
        // Ordinal 1 is example number 4.
        QCOMPARE(shownColour(b), colourOf(4));
        b->cmdNext->click();
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: 2"));
        b->close();
    }

    // A missing or unreadable bitmap: "Picture not found" over an empty picture, records listed.
    // An example without a bitmap line leaves the picture as the one before left it.
    void pictureNotFound() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        QVERIFY(lib.writeBitmap(1, Qt::green));
        // 3.bmp exists but holds text, so it cannot be loaded as a picture.
        QFile broken(lib.bitmapPath(3));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
        broken.close();
        // Examples 1, 2 and 3 point at a green, a missing and a broken bitmap; example 4 has a
        // record but no file line.
        QVERIFY(lib.writeList(ExampleLibrary::example(1, {kSimple}) +
                              ExampleLibrary::example(2, {kSimple, kGradient}) +
                              ExampleLibrary::example(3, {kGradient}) + "[Example] 4\r\n1) " +
                              kSimple.toLatin1() + "\r\n \r\n"));
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        QCOMPARE(shownColour(b), QColor(Qt::green));
        QVERIFY(!b->lblErrPic->isVisible());

        b->cmdNext->click(); // 2.bmp is missing
        QVERIFY(b->lblErrPic->isVisible());
        // A missing picture leaves the box blank, white at the sample point.
        QCOMPARE(shownColour(b), QColor(Qt::white));
        QCOMPARE(items(b->lstPar),
                 (QStringList{QStringLiteral("1) ") + kSimple, QStringLiteral("2) ") + kGradient}));
        saveShot(b, QStringLiteral("examples-picture-not-found"));

        b->cmdNext->click(); // 3.bmp is no picture
        QVERIFY(b->lblErrPic->isVisible());
        QCOMPARE(b->lstPar->count(), 1);

        // From 3, two Previous clicks reach 1, and a third wraps to 4, so 4 is shown right after
        // 1.
        b->cmdPrevious->click();
        b->cmdPrevious->click(); // back to 1: the picture shows again
        QVERIFY(!b->lblErrPic->isVisible());
        b->cmdPrevious->click(); // 4 has no bitmap line: 1's picture stays
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: 4"));
        QVERIFY(!b->lblErrPic->isVisible());
        QCOMPARE(shownColour(b), QColor(Qt::green));
        QCOMPARE(items(b->lstPar), QStringList{QStringLiteral("1) ") + kSimple});
        b->close();
    }

    void deleting_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QList<int>>("kept");
        // shown is the ordinal being deleted; kept lists the example numbers left in the file, in
        // their order.
        QTest::newRow("the middle one") << QList<int>{1, 2, 3} << 2 << QList<int>{1, 3};
        QTest::newRow("the last one") << QList<int>{1, 2, 3} << 3 << QList<int>{1, 2};
        QTest::newRow("the first one") << QList<int>{5, 6} << 1 << QList<int>{6};
    }
    void deleting() {
        QFETCH(QList<int>, numbers);
        QFETCH(int, shown);
        QFETCH(QList<int>, kept);
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        writeExamples(lib, numbers);
        // The file bytes before any answer, to show that No changes nothing.
        const QByteArray before = *lib.list();
        f.state.ExampleIndex = qint16(shown);
        frmExample* b = openBrowser(f);
        QVERIFY(b);

        // No keeps everything.
        f.prompts.answerMessage(QMessageBox::No);
        QTest::mouseClick(b->cmdDel, Qt::LeftButton);
        const auto& q = f.prompts.last().message;
        QCOMPARE(q.text, QStringLiteral("Are you sure that want to delete this example?"));
        QCOMPARE(q.title, QStringLiteral("Orbelin 2.1"));
        QCOMPARE(q.icon, QMessageBox::Question);
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(*lib.list(), before);
        QCOMPARE(f.window->exampleBrowser(), b);

        f.prompts.answerMessage(QMessageBox::Yes);
        QTest::mouseClick(b->cmdDel, Qt::LeftButton);
        settle();
        // Yes rewrites the list and closes the browser; ExampleIndex returns to 1.
        QVERIFY(!f.window->exampleBrowser());
        QCOMPARE(f.state.ExampleIndex, 1);
        QByteArray expected;
        for (int n : kept)
            expected += ExampleLibrary::example(n, {kSimple});
        // The rewritten list is the header, the kept examples unchanged, and one more " \r\n" line
        // at the end.
        QCOMPARE(*lib.list(), kListHeader + expected + " \r\n");
        // The bitmap stays.
        QVERIFY(QFileInfo::exists(lib.bitmapPath(numbers[shown - 1])));
        // Both queued answers were taken.
        QVERIFY(f.prompts.allAnswered());
    }

    // Deleting the only example leaves the header and a blank line; the next opening finds none.
    void deleteOnlyExample() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        writeExamples(lib, {8});
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        f.prompts.answerMessage(QMessageBox::Yes);
        b->cmdDel->click();
        settle();
        // Only the header and the extra closing line remain, which the browser reads as no
        // example, the same as the header row of notFound.
        QCOMPARE(*lib.list(), kListHeader + " \r\n");
        b = openBrowser(f);
        QVERIFY(b);
        QVERIFY(b->lblErr->isVisible());
        QVERIFY(!b->cmdDel->isEnabled());
        b->close();
    }

    // A delete that cannot be written says why, keeps the file and the browser as they were.
    void deleteFails() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        writeExamples(lib, {1, 2});
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        // The second example is shown, so the checks can see ordinal 2 kept after the failure.
        b->cmdNext->click();
        // The list becomes a folder after it was read: it cannot be replaced.
        QVERIFY(QFile::remove(lib.listPath()));
        QVERIFY(QDir(lib.folder).mkdir(QStringLiteral("examples.lst")));
        // Answers are queued in asking order: Yes to the confirmation, then Ok to the warning.
        f.prompts.answerMessage(QMessageBox::Yes);
        f.prompts.answerMessage(QMessageBox::Ok);
        b->cmdDel->click();
        const auto& q = f.prompts.last().message;
        QCOMPARE(q.icon, QMessageBox::Warning);
        QCOMPARE(q.title, QStringLiteral("Orbelin 2.1"));
        QVERIFY(q.text.startsWith(QStringLiteral("The example could not be deleted.\n")));
        // The first line must be followed by a reason.
        QVERIFY(q.text.size() > QStringLiteral("The example could not be deleted.\n").size());
        QVERIFY(QFileInfo(lib.listPath()).isDir());
        QCOMPARE(f.window->exampleBrowser(), b);
        QCOMPARE(f.state.ExampleIndex, 2);
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: 2"));
        b->close();
    }

    // Apply is off when no image exists, and asks for a selection first.
    void applyNeedsImageAndSelection() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        writeExamples(lib, {1});
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        // The fixture has no image yet, so Apply is off.
        QVERIFY(!b->cmdApply->isEnabled());
        // An image made while the browser is open does not enable it.
        f.makeImage({320, 240});
        // Apply's state is decided when the browser opens, so it takes a new browser to see the
        // image.
        QVERIFY(!b->cmdApply->isEnabled());
        b->close();
        settle();

        b = openBrowser(f);
        QVERIFY(b);
        QVERIFY(b->cmdApply->isEnabled());
        // The outer radius before the click, to show that the refused apply changed nothing.
        const int outer = f.window->hscOuter->value();
        f.prompts.answerMessage(QMessageBox::Ok);
        // Nothing in lstPar is selected, so Apply only asks.
        QTest::mouseClick(b->cmdApply, Qt::LeftButton);
        const auto& q = f.prompts.last().message;
        QCOMPARE(q.text, QStringLiteral("You should select parameters of a spiral, which you want to draw"));
        QCOMPARE(q.title, QStringLiteral("Orbelin 2.1"));
        QCOMPARE(q.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(f.window->hscOuter->value(), outer);
        b->close();
    }

    // Applying sets the record into the controls; the browser stays, nothing is drawn.
    void applySimple_data() {
        // The record fields in order are spiral type, outer radius, inner radius, offset, position
        // (1 gives inside, 2 or 5 outside), pen width and pen colour. The leading index is
        // skipped, so 10) reads the same as 1).
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("outside");
        QTest::newRow("inside") << "1) 1; 90; 31; 12; 1; 7; 255;" << false;
        QTest::newRow("outside, index 10") << "10) 1; 90; 31; 12; 2; 7; 255;" << true;
        QTest::newRow("position other than 1 is outside") << "3) 1; 90; 31; 12; 5; 7; 255;" << true;
    }
    void applySimple() {
        QFETCH(QString, line);
        QFETCH(bool, outside);
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        const QImage canvas = w.picDraw->image();
        ExampleLibrary lib(f.appDir.path());
        writeExamples(lib, {1});
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        // The browser's own records are replaced by the row's line, and it is selected, as Apply
        // needs.
        b->lstPar->clear();
        b->lstPar->addItem(line);
        b->lstPar->item(0)->setSelected(true);
        QTest::mouseClick(b->cmdApply, Qt::LeftButton);
        QCOMPARE(f.state.SpiralType, 1);
        QVERIFY(w.optSimple->isChecked());
        QCOMPARE(w.hscOuter->value(), 90);
        QCOMPARE(w.hscInner->value(), 31);
        QCOMPARE(w.hscOffset->value(), 12);
        // The frame titles carry the value after two spaces.
        QCOMPARE(w.frafirst->title(), QStringLiteral("Radius first circle  90"));
        QCOMPARE(w.frasecond->title(), QStringLiteral("Radius second circle  31"));
        QCOMPARE(w.fraOffset->title(), QStringLiteral("Inner Offset  12"));
        QCOMPARE(w.optOuter->isChecked(), outside);
        QCOMPARE(w.optInner->isChecked(), !outside);
        QCOMPARE(w.hscWidth->value(), 7);
        QCOMPARE(w.hscWidth->minimum(), 1);
        QCOMPARE(f.state.PenColor, 255);
        QCOMPARE(w.picPen->BackColor(), 255);
        QVERIFY(w.picPen->isEnabled() && w.lblPen->isEnabled());
        // A simple spiral uses the pen colour, so the gradient colour boxes are off.
        QVERIFY(!w.picStart->isEnabled() && !w.picEnd->isEnabled());
        // Nothing drawn, the browser open.
        QCOMPARE(w.picDraw->image(), canvas);
        QCOMPARE(w.exampleBrowser(), b);
        b->close();
    }

    // A gradient record under the Simple type switches the type controls and sets both colours.
    void applyGradient() {
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        ExampleLibrary lib(f.appDir.path());
        QVERIFY(lib.writeBitmap(1, Qt::white));
        // Item 1 is a gradient record: type 2, radii 140 and 41, offset 60, position 2 so outside,
        // width 2, start colour 65280 and end colour 16711680.
        QVERIFY(lib.writeList(
            ExampleLibrary::example(1, {kSimple, QStringLiteral("2; 140; 41; 60; 2; 2; 65280; 16711680;")})));
        // Width 1 first, so the raise to the gradient minimum shows.
        w.hscWidth->setValue(1);
        frmExample* b = openBrowser(f);
        QVERIFY(b);
        b->lstPar->item(1)->setSelected(true);
        b->cmdApply->click();
        QCOMPARE(f.state.SpiralType, 2);
        QVERIFY(w.opt3D->isChecked());
        QVERIFY(!w.optSimple->isChecked());
        QVERIFY(!w.picPen->isEnabled() && !w.lblPen->isEnabled());
        for (QWidget* c :
             {(QWidget*)w.picStart, (QWidget*)w.picEnd, (QWidget*)w.lblStart, (QWidget*)w.lblEnd})
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
        QCOMPARE(w.picStart->BackColor(), 65280);
        QCOMPARE(w.picEnd->BackColor(), 16711680);
        QCOMPARE(f.state.StartColor, 65280);
        QCOMPARE(f.state.EndColor, 16711680);
        QCOMPARE(w.hscOuter->value(), 140);
        QCOMPARE(w.hscInner->value(), 41);
        QCOMPARE(w.hscOffset->value(), 60);
        QVERIFY(w.optOuter->isChecked());
        // A gradient needs a pen of at least 3.
        QCOMPARE(w.hscWidth->minimum(), 3);
        QCOMPARE(w.hscWidth->value(), 3);
        // The pen colour is untouched.
        QCOMPARE(f.state.PenColor, kBlack);

        // Back to a simple record: the simple controls return.
        b->lstPar->clearSelection();
        b->lstPar->item(0)->setSelected(true);
        b->cmdApply->click();
        QCOMPARE(f.state.SpiralType, 1);
        QVERIFY(w.optSimple->isChecked());
        QVERIFY(w.picPen->isEnabled());
        QVERIFY(!w.picStart->isEnabled());
        QCOMPARE(w.hscWidth->minimum(), 1);
        // kSimple's width field is 3, so the value stays 3 while the minimum drops back to 1.
        QCOMPARE(w.hscWidth->value(), 3);
        b->close();
    }
};

ORBELIN_TEST(tst_ExampleBrowser)
#include "tst_ExampleBrowser.moc"
