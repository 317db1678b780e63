// The examples library together with drawing, undo and the new image dialog.
#include "ExampleLibrary.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "document/DialogNew.h"
#include "examples/frmExample.h"
#include "forms/ColorBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace orbelin;
using namespace orbelin::test;

namespace {

const QString kSimple = QStringLiteral("1; 72; 16; 40; 1; 3; 0;");

// Returns the main window's record list in display order, each entry as its text; tests compare it
// against what a draw, an undo or an Apply should leave.
QStringList records(const frmOrbelin2& w) {
    QStringList texts;
    for (int i = 0; i < w.lstExamples->count(); ++i)
        texts << w.lstExamples->item(i)->text();
    return texts;
}

// A small spiral that draws quickly.
void setSmallSpiral(frmOrbelin2& w) {
    w.hscOuter->setValue(30);
    w.hscInner->setValue(10);
    w.hscOffset->setValue(8);
}

// Opens the browser on a one-example library and applies `line` as the chosen record; the
// browser, or null when it did not open.
frmExample* applyFromBrowser(MainWindowFixture& f, const QString& line) {
    // The library is built in the fixture's application folder with a white bitmap and a list
    // holding one example; a failed write returns null so the caller's QVERIFY stops the test
    // before any UI is touched.
    ExampleLibrary lib(f.appDir.path());
    if (!lib.writeBitmap(1, Qt::white) || !lib.writeList(ExampleLibrary::example(1, {kSimple})))
        return nullptr;
    f.window->mnuView->trigger();
    frmExample* b = f.window->exampleBrowser();
    if (!b)
        return nullptr;
    // The browser's record list is emptied and refilled with the single test line, then selected,
    // so Apply reads exactly this line, index prefix included.
    b->lstPar->clear();
    b->lstPar->addItem(line);
    b->lstPar->item(0)->setSelected(true);
    // The browser stays open after Apply; the caller must close it, because cleanup demands that
    // no top-level widget is left.
    b->cmdApply->click();
    return b;
}

// Answers the new image dialog with a size in pixels, or cancels it.
std::function<int(QDialog&)> newImage(std::optional<QSize> size) {
    // The returned handler is queued on the fixture's modals and runs on the dialog once it is
    // shown; with no size it clicks Cancel, and either way it hands back the dialog's result code.
    return [size](QDialog& dialog) {
        auto& d = static_cast<DialogNew&>(dialog);
        if (!size) {
            d.CancelButton->click();
            return d.result();
        }
        // setCurrentIndex alone emits no activated signal, so the signal is emitted by hand to run
        // whatever the dialog connects to a user's choice of unit before the width and height are
        // typed.
        d.cmbParameter->setCurrentIndex(d.cmbParameter->findText(QStringLiteral("pixels")));
        emit d.cmbParameter->activated(d.cmbParameter->currentIndex());
        d.txtWidthSize->setText(QString::number(size->width()));
        d.txtHeightSize->setText(QString::number(size->height()));
        d.OKButton->click();
        return d.result();
    };
}

// Counts pixels whose red, green and blue match the colour, with alpha masked off on both sides:
// an opaque pixel 0xFFFF0000 and qRgb(255, 0, 0) both mask to 0xFF0000 and match.
int pixelsOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

class tst_ExamplesInUse : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function; it fails if any top-level widget survives, which
    // is why each test closes the browser it opened.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // A record applied from the browser and drawn leaves the same record behind.
    void applyThenDraw_data() {
        // Columns: the line as the browser shows it, with its index, the record text expected
        // after one Start, and a colour expected on the canvas.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("simple, outside") << "1) 1; 40; 13; 9; 2; 4; 255;"
                                         << "1; 40; 13; 9; 2; 4; 255;" << qRgb(255, 0, 0);
        // A two-digit index must be stripped whole, or the type would be read from the prefix.
        QTest::newRow("index 12") << "12) 1; 40; 13; 9; 1; 2; 65280;"
                                  << "1; 40; 13; 9; 1; 2; 65280;" << qRgb(0, 255, 0);
        // A type 2 record applied while the window is still Simple must switch the type before
        // drawing.
        QTest::newRow("gradient under Simple") << "2) 2; 36; 15; 20; 1; 4; 16711680; 255;"
                                               << "2; 36; 15; 20; 1; 4; 16711680; 255;" << qRgb(255, 0, 0);
    }
    void applyThenDraw() {
        QFETCH(QString, line);
        QFETCH(QString, record);
        QFETCH(QRgb, colour);
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        frmExample* b = applyFromBrowser(f, line);
        QVERIFY(b);
        // Apply changes the controls but adds no record; only a run started with Start adds one,
        // and without the index prefix.
        QVERIFY(records(w).isEmpty());

        w.cmdStart->click();
        QCOMPARE(records(w), QStringList{record});
        // The last pass (the pen, or the end colour of a gradient) is on the canvas.
        QVERIFY(pixelsOf(w.picDraw->image(), colour) > 0);
        b->close();
    }

    // The colour target follows the applied type; the record's colours go into the boxes.
    void applyMovesColourTarget_data() {
        // typeBefore is 1 for Simple and 2 for the opt3D type; targets follow the switch below, 1
        // pen, 2 start, 3 end, 4 background; caption is the colour window's title.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("typeBefore");
        QTest::addColumn<int>("targetBefore");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        const QString simple = QStringLiteral("1) 1; 72; 16; 40; 1; 3; 255;");
        const QString gradient = QStringLiteral("1) 2; 72; 16; 40; 1; 5; 65280; 16711680;");
        // Worked case: a simple record applied while the end colour is the target moves the target
        // to 1 and titles the colour window "Pen color".
        QTest::newRow("simple while the end colour is the target") << simple << 2 << 3 << 1 << "Pen color";
        QTest::newRow("simple while the start colour is the target, Simple")
            << simple << 1 << 2 << 1 << "Pen color";
        QTest::newRow("simple keeps a background target") << simple << 2 << 4 << 4 << "Background color";
        QTest::newRow("gradient under Simple, pen target") << gradient << 1 << 1 << 2 << "Start color";
        QTest::newRow("gradient keeps an end target") << gradient << 2 << 3 << 3 << "End color";
        QTest::newRow("gradient keeps a background target") << gradient << 1 << 4 << 4 << "Background color";
    }
    void applyMovesColourTarget() {
        QFETCH(QString, line);
        QFETCH(int, typeBefore);
        QFETCH(int, targetBefore);
        QFETCH(int, target);
        QFETCH(QString, caption);
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        // Only type 2 needs a click; rows with type 1 take the type the window starts with.
        if (typeBefore == 2)
            w.opt3D->click();
        // Each click handler sets the colour target, checked against targetBefore right after;
        // every value other than 1 to 3 selects the background.
        switch (targetBefore) {
        case 1:
            w.picPen_Click();
            break;
        case 2:
            w.picStart_Click();
            break;
        case 3:
            w.picEnd_Click();
            break;
        default:
            w.picBack_Click();
            break;
        }
        QCOMPARE(int(f.state.ColorTarget), targetBefore);
        // The gradient colours kept while the type is Simple are not the record's.
        f.state.StartColor = 12345;
        f.state.EndColor = 54321;

        frmExample* b = applyFromBrowser(f, line);
        QVERIFY(b);

        // Across the rows, a target the new type has no box for moves to that type's first colour
        // (simple to pen, gradient to start), while an end target under a gradient and a
        // background target stay.
        QCOMPARE(int(f.state.ColorTarget), target);
        QCOMPARE(w.colorWindow().windowTitle(), caption);
        const QColor red(255, 0, 0);
        // Exactly one of the three labels is red, the one for the target; with the background
        // target none of them is.
        QCOMPARE(w.lblPen->palette().color(QPalette::WindowText) == red, target == 1);
        QCOMPARE(w.lblStart->palette().color(QPalette::WindowText) == red, target == 2);
        QCOMPARE(w.lblEnd->palette().color(QPalette::WindowText) == red, target == 3);
        // The "1) 1;" prefix picks the simple line; any other line here is the gradient one.
        if (line.startsWith(QStringLiteral("1) 1;"))) {
            QCOMPARE(f.state.SpiralType, 1);
            QVERIFY(w.optSimple->isChecked());
            QCOMPARE(w.picPen->BackColor(), 255);
            QCOMPARE(f.state.PenColor, 255);
            QVERIFY(w.picPen->isEnabled() && !w.picStart->isEnabled() && !w.picEnd->isEnabled());
        } else {
            QCOMPARE(f.state.SpiralType, 2);
            QVERIFY(w.opt3D->isChecked());
            // The gradient boxes must hold the record's colours, not the 12345 and 54321 placed in
            // the state before Apply.
            QCOMPARE(w.picStart->BackColor(), 65280);
            QCOMPARE(w.picEnd->BackColor(), 16711680);
            QVERIFY(!w.picPen->isEnabled() && w.picStart->isEnabled() && w.picEnd->isEnabled());
            QCOMPARE(w.hscWidth->minimum(), 3);
        }
        b->close();
    }

    // Apply waits for a drawing under way to end.
    void applyDuringRun() {
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        ExampleLibrary lib(f.appDir.path());
        QVERIFY(lib.writeBitmap(1, Qt::white));
        QVERIFY(
            lib.writeList(ExampleLibrary::example(1, {QStringLiteral("2; 60; 25; 15; 2; 5; 255; 65280;")})));
        w.mnuView->trigger();
        frmExample* b = w.exampleBrowser();
        QVERIFY(b);
        b->lstPar->item(0)->setSelected(true);
        // Large radii and offset are set before the run, so the record it leaves can be told apart
        // from the example's record.
        w.hscOuter->setValue(149);
        w.hscInner->setValue(79);
        w.hscOffset->setValue(60);
        // Queues Ok for the message that Apply raises while a drawing runs; the test then checks
        // that message was informational.
        f.prompts.answerMessage(QMessageBox::Ok);
        bool applied = false;
        // A zero-delay timer fires only when the event loop runs, so applied being true once
        // click() returns shows Apply was clicked while Start's run was still going.
        QTimer::singleShot(0, b, [&] {
            b->cmdApply->click();
            applied = true;
        });
        w.cmdStart->click();
        QVERIFY(applied);
        QCOMPARE(f.prompts.last().message.icon, QMessageBox::Information);
        // The run's own settings remain afterwards (type 1, outer 149) and its one record is the
        // run's, not the gradient example's.
        QCOMPARE(f.state.SpiralType, 1);
        QCOMPARE(w.hscOuter->value(), 149);
        QCOMPARE(records(w), QStringList{QStringLiteral("1; 149; 79; 60; 1; 3; 0;")});
        b->close();
    }

    // After the only run is undone the image still counts as drawn: the example has no records.
    void addAfterUndoneRun() {
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        ExampleLibrary lib(f.appDir.path());
        // The library starts with a list of no examples, so the first Add numbers its example 1.
        QVERIFY(lib.writeList({}));
        setSmallSpiral(w);
        w.cmdStart->click();
        QCOMPARE(records(w).size(), 1);
        // Undo removes the only record, but the state still counts as drawn, so Add goes ahead and
        // writes an example with a bitmap name and no record lines, closed by the " \r\n" line.
        w.mnuUndo->trigger();
        QVERIFY(records(w).isEmpty());
        QVERIFY(f.state.Drawn);
        w.mnuAdd->trigger();
        QCOMPARE(*lib.list(), kListHeader + "[Example] 1\r\nfile: 1.bmp\r\n \r\n");
        QVERIFY(w.exampleBrowser());
        // Add opens the browser on the new example, which shows no records.
        QCOMPARE(w.exampleBrowser()->lstPar->count(), 0);
        w.exampleBrowser()->close();
    }

    // Two runs, added: the records in drawing order, the bitmap as drawn.
    void addDrawing() {
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        ExampleLibrary lib(f.appDir.path());
        // Example 1 is already in the list, so Add must append the drawing as example 2 and leave
        // example 1 untouched.
        QVERIFY(lib.writeList(ExampleLibrary::example(1, {kSimple})));
        setSmallSpiral(w);
        w.cmdStart->click();
        // The second run uses outer 50 and the outside position; both records stay in drawing
        // order.
        w.hscOuter->setValue(50);
        w.optOuter->setChecked(true);
        w.cmdStart->click();
        const QStringList drawn = records(w);
        QCOMPARE(drawn.size(), 2);
        w.mnuAdd->trigger();
        QCOMPARE(*lib.list(),
                 kListHeader + ExampleLibrary::example(1, {kSimple}) + ExampleLibrary::example(2, drawn));
        // The saved bitmap is read back and converted to 32-bit RGB before being compared pixel
        // for pixel with the canvas.
        QCOMPARE(QImageReader(lib.bitmapPath(2)).read().convertToFormat(QImage::Format_RGB32),
                 w.picDraw->image());
        frmExample* b = w.exampleBrowser();
        QVERIFY(b);
        // The browser opens on the example just added, titled with its number.
        QCOMPARE(b->windowTitle(), QStringLiteral("Example: 2"));
        QCOMPARE(b->PicEx->image(), w.picDraw->image());
        b->close();
    }

    // Yes to the size question runs New; a new 320 x 240 image has nothing drawn on it yet.
    void sizeQuestionYes() {
        MainWindowFixture f;
        // A 400 x 300 canvas brings up the size question when Add is chosen; the queued answers
        // are used in order: Yes to it, No to saving, 320 x 240 in the New dialog, Ok to the
        // warning.
        f.makeImage({400, 300});
        frmOrbelin2& w = *f.window;
        ExampleLibrary lib(f.appDir.path());
        setSmallSpiral(w);
        w.cmdStart->click();
        f.prompts.answerMessage(QMessageBox::Yes); // the size question
        f.prompts.answerMessage(QMessageBox::No);  // do not save the drawing
        f.modals.push(newImage(QSize(320, 240)));
        f.prompts.answerMessage(QMessageBox::Ok); // "You should draw something"
        w.mnuAdd->trigger();
        QVERIFY(f.modals.allRun());
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().message.text, QStringLiteral("You should draw something"));
        QCOMPARE(w.picDraw->pixelSize(), QSize(320, 240));
        // The new image is empty, so Add stops at the warning: nothing is written to the library
        // folder and no browser opens.
        QVERIFY(QDir(lib.folder).isEmpty());
        QVERIFY(!w.exampleBrowser());
    }

    // A New that the user cancels leaves the canvas, and the example is added at its size.
    void sizeQuestionYesThenCancel() {
        MainWindowFixture f;
        f.makeImage({400, 300});
        frmOrbelin2& w = *f.window;
        ExampleLibrary lib(f.appDir.path());
        setSmallSpiral(w);
        w.cmdStart->click();
        f.prompts.answerMessage(QMessageBox::Yes);
        f.prompts.answerMessage(QMessageBox::No);
        // Cancelling New keeps the 400 x 300 drawing; Add then writes it with no list present
        // beforehand, and the example gets number 0, unlike the 1 given after an empty list in
        // addAfterUndoneRun.
        f.modals.push(newImage(std::nullopt));
        w.mnuAdd->trigger();
        QVERIFY(f.modals.allRun());
        QCOMPARE(QImageReader(lib.bitmapPath(0)).size(), QSize(400, 300));
        QCOMPARE(*lib.list(), kListHeader + ExampleLibrary::example(0, records(w)));
        QVERIFY(w.exampleBrowser());
        w.exampleBrowser()->close();
    }

    // Yes to the photo question runs New and adds nothing.
    void photoQuestionYes() {
        MainWindowFixture f;
        f.makeImage({320, 240});
        frmOrbelin2& w = *f.window;
        ExampleLibrary lib(f.appDir.path());
        // Photo mode is set straight on the shared state; Yes to the photo question leads to New,
        // which is cancelled here.
        f.state.PhotoMode = true;
        f.prompts.answerMessage(QMessageBox::Yes);
        f.modals.push(newImage(std::nullopt));
        w.mnuAdd->trigger();
        QVERIFY(f.modals.allRun());
        // Exactly one modal was shown, the New dialog, and Add wrote nothing and opened no
        // browser.
        QCOMPARE(f.modals.shown(), 1);
        QVERIFY(QDir(lib.folder).isEmpty());
        QVERIFY(!w.exampleBrowser());
    }

    // The browser closes with the main window.
    void closesWithMainWindow() {
        MainWindowFixture f;
        ExampleLibrary lib(f.appDir.path());
        f.window->mnuView->trigger();
        // QPointer becomes null if the browser is deleted; sending posted DeferredDelete events
        // runs any pending deleteLater, so the check accepts a browser that is either deleted or
        // hidden.
        QPointer<frmExample> b = f.window->exampleBrowser();
        QVERIFY(b);
        QVERIFY(f.window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!b || b->isHidden());
    }
};

ORBELIN_TEST(tst_ExamplesInUse)
#include "tst_ExamplesInUse.moc"
