#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/ColourPalette.h"
#include "colour/frmColor.h"
#include "document/Document.h"
#include "forms/ColorBox.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlackText(0, 0, 0);
const ColorValue kButtonFace = systemColor(SystemColor::ButtonFace);

QColor marker(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::WindowText);
}

// The marker colours of lblPen, lblStart, lblEnd and fraBack, as 'R' (red) and 'B' (black).
QString markers(const frmOrbelin2& w) {
    QString s;
    for (const QWidget* m : std::initializer_list<const QWidget*>{w.lblPen, w.lblStart, w.lblEnd, w.fraBack})
        s += marker(m) == kRed ? u'R' : marker(m) == kBlackText ? u'B' : u'?';
    return s;
}

struct TargetFixture : MainWindowFixture {
    TargetFixture() { makeImage(QSize(60, 40)); }
    frmColor& colour() { return window->colorWindow(); }
    // Picks palette box `index` and applies it to the current target.
    void apply(int index) {
        QTest::mouseClick(colour().Color(index), Qt::LeftButton);
        QTest::mouseClick(colour().cmdOk, Qt::LeftButton);
    }
    void click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
};

} // namespace

class tst_ColourTargets : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void startState() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        QVERIFY(w.optSimple->isChecked());
        QVERIFY(!w.opt3D->isChecked());
        QCOMPARE(f.state.SpiralType, quint8(1));
        QCOMPARE(int(f.state.ColorTarget), 1);
        QVERIFY(w.lblPen->isEnabled() && w.picPen->isEnabled());
        QVERIFY(!w.lblStart->isEnabled() && !w.lblEnd->isEnabled());
        QVERIFY(w.picStart->isEnabled() && w.picEnd->isEnabled());
        QCOMPARE(w.picPen->BackColor(), kBlack);
        QCOMPARE(w.picStart->BackColor(), kButtonFace);
        QCOMPARE(w.picEnd->BackColor(), kButtonFace);
        QCOMPARE(w.picBack->BackColor(), kWhite);
        QCOMPARE(marker(w.lblPen), kRed);
        QCOMPARE(w.hscWidth->minimum(), 1);
        QCOMPARE(f.colour().windowTitle(), QStringLiteral("Pen color"));
    }

    // A click on a colour box makes it the target: its marker red, the others black, the
    // colour window's caption its name; the preview stays.
    void chooseTarget_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("marks");
        QTest::newRow("start") << "picStart" << 2 << "Start color"
                               << "BRBB";
        QTest::newRow("end") << "picEnd" << 3 << "End color"
                             << "BBRB";
        QTest::newRow("background") << "picBack" << 4 << "Background color"
                                    << "BBBR";
    }
    void chooseTarget() {
        QFETCH(QString, box);
        QFETCH(int, target);
        QFETCH(QString, caption);
        QFETCH(QString, marks);
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        QTest::mouseClick(f.colour().Color(40), Qt::LeftButton);
        f.click(control<ColorBox>(&w, box));
        QCOMPARE(int(f.state.ColorTarget), target);
        QCOMPARE(f.colour().windowTitle(), caption);
        QCOMPARE(markers(w), marks);
        QCOMPARE(f.colour().previewColor(), palette::colorOf(40));

        // And back to the pen.
        f.click(w.picPen);
        QCOMPARE(int(f.state.ColorTarget), 1);
        QCOMPARE(f.colour().windowTitle(), QStringLiteral("Pen color"));
        QCOMPARE(markers(w), QStringLiteral("RBBB"));
    }

    // A disabled label keeps its greyed text whatever its marker colour.
    void disabledLabelStaysGrey() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        f.click(w.picStart);
        QVERIFY(!w.lblStart->isEnabled());
        QCOMPARE(marker(w.lblStart), kRed);
        QCOMPARE(w.lblStart->palette().color(QPalette::Disabled, QPalette::WindowText),
                 QApplication::palette(w.lblStart).color(QPalette::Disabled, QPalette::WindowText));
    }

    // Choosing the background disables the Redo menu item (not the toolbar's Redo); choosing
    // it while it is already the target does nothing.
    void chooseBackgroundDisablesRedoItem() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        w.mnuRedo->setEnabled(true);
        w.Buttons(ToolbarButton::Redo)->setEnabled(true);
        f.click(w.picBack);
        QVERIFY(!w.mnuRedo->isEnabled());
        QVERIFY(w.Buttons(ToolbarButton::Redo)->isEnabled());
        w.mnuRedo->setEnabled(true);
        f.click(w.picBack);
        QVERIFY(w.mnuRedo->isEnabled());
        QCOMPARE(int(f.state.ColorTarget), 4);
    }

    // Choosing the background changes nothing yet (no step); a new background applied wipes the
    // drawing, and Undo brings it back, whichever target was chosen in between.
    void undoOfABackgroundAfterChoosingIt() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        w.hscOuter->setValue(15);
        w.hscInner->setValue(4);
        w.hscOffset->setValue(6);
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        const QImage drawn = w.picDraw->image().copy();
        const int steps = w.document().history().count();
        f.click(w.picBack);
        f.click(w.picPen);
        f.click(w.picBack);
        QCOMPARE(w.document().history().count(), steps);
        QCOMPARE(w.picDraw->image(), drawn);

        f.prompts.answerMessage(QMessageBox::No);
        f.apply(24);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(w.picDraw->image().pixel(4, 4), toQRgb(palette::colorOf(24)));
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(w.picDraw->image(), drawn);
    }

    // Switching to Gradient: the pen box greys, the start and end boxes show the kept gradient
    // colours, the pen width is at least 3, and a pen target moves to the start colour.
    void switchToGradient() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        f.apply(8); // red pen
        f.click(w.opt3D);
        QVERIFY(w.opt3D->isChecked());
        QCOMPARE(f.state.SpiralType, quint8(2));
        QCOMPARE(w.picPen->BackColor(), kButtonFace);
        QVERIFY(!w.lblPen->isEnabled() && !w.picPen->isEnabled());
        for (QWidget* c : std::initializer_list<QWidget*>{w.lblStart, w.lblEnd, w.picStart, w.picEnd})
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
        QCOMPARE(w.picStart->BackColor(), kBlack);
        QCOMPARE(w.picEnd->BackColor(), kWhite);
        QCOMPARE(w.hscWidth->minimum(), 3);
        QCOMPARE(int(f.state.ColorTarget), 2);
        QCOMPARE(markers(w), QStringLiteral("BRBB"));
        QCOMPARE(f.colour().windowTitle(), QStringLiteral("Start color"));
        QCOMPARE(f.state.PenColor, palette::colorOf(8));

        // Back to Simple: the pen box shows the pen colour again and the target moves back.
        f.click(w.optSimple);
        QCOMPARE(f.state.SpiralType, quint8(1));
        QCOMPARE(w.picPen->BackColor(), palette::colorOf(8));
        QVERIFY(w.lblPen->isEnabled() && w.picPen->isEnabled());
        for (QWidget* c : std::initializer_list<QWidget*>{w.lblStart, w.lblEnd, w.picStart, w.picEnd})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QCOMPARE(w.picStart->BackColor(), kButtonFace);
        QCOMPARE(w.picEnd->BackColor(), kButtonFace);
        QCOMPARE(w.hscWidth->minimum(), 1);
        QCOMPARE(int(f.state.ColorTarget), 1);
        QCOMPARE(markers(w), QStringLiteral("RBBB"));
        QCOMPARE(f.colour().windowTitle(), QStringLiteral("Pen color"));
    }

    // Gradient, Simple, Gradient: the start and end colours come back.
    void gradientColoursSurviveSimple() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        f.click(w.opt3D);
        f.apply(14); // start: orange
        QCOMPARE(w.picStart->BackColor(), palette::colorOf(14));
        QCOMPARE(f.state.StartColor, kBlack); // kept in the box until Simple is chosen
        f.click(w.picEnd);
        f.apply(33); // end: teal
        f.click(w.optSimple);
        QCOMPARE(f.state.StartColor, palette::colorOf(14));
        QCOMPARE(f.state.EndColor, palette::colorOf(33));
        QCOMPARE(int(f.state.ColorTarget), 1);
        f.click(w.opt3D);
        QCOMPARE(w.picStart->BackColor(), palette::colorOf(14));
        QCOMPARE(w.picEnd->BackColor(), palette::colorOf(33));
        QCOMPARE(int(f.state.ColorTarget), 2);
    }

    // A click on the option already chosen changes nothing: at start the start and end boxes
    // stay available, and under Gradient the gradient colours are not lost.
    void choosingTheChosenTypeAgain() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        f.click(w.optSimple);
        QVERIFY(w.picStart->isEnabled() && w.picEnd->isEnabled());
        QCOMPARE(f.state.StartColor, kBlack);
        QCOMPARE(f.state.EndColor, kWhite);

        f.click(w.opt3D);
        f.apply(20);
        f.click(w.picBack);
        f.click(w.opt3D);
        f.click(w.optSimple);
        QCOMPARE(f.state.StartColor, palette::colorOf(20));
        QCOMPARE(f.state.EndColor, kWhite);
        // The handlers called again directly behave the same.
        w.optSimple_Click();
        QCOMPARE(f.state.StartColor, palette::colorOf(20));
    }

    // The program choosing an option runs its switch as a click does.
    void optionChosenByProgram() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        w.opt3D->setChecked(true);
        QCOMPARE(f.state.SpiralType, quint8(2));
        QCOMPARE(w.hscWidth->minimum(), 3);
        w.optSimple->setChecked(true);
        QCOMPARE(f.state.SpiralType, quint8(1));
        QCOMPARE(w.hscWidth->minimum(), 1);
    }

    // Gradient needs a pen of at least 3: a narrower pen is raised to 3, a wider one stays.
    void gradientRaisesPenWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("gradientWidth");
        QTest::newRow("1") << 1 << 3;
        QTest::newRow("2") << 2 << 3;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("7") << 7 << 7;
    }
    void gradientRaisesPenWidth() {
        QFETCH(int, width);
        QFETCH(int, gradientWidth);
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        w.hscWidth->setValue(width);
        f.click(w.opt3D);
        QCOMPARE(w.hscWidth->value(), gradientWidth);
        QCOMPARE(w.frawidth->title(), QStringLiteral("Pen width: %1").arg(gradientWidth));
        QCOMPARE(w.picDraw->penWidth(), gradientWidth);
        f.click(w.optSimple);
        QCOMPARE(w.hscWidth->value(), gradientWidth);
        w.hscWidth->setValue(1);
        QCOMPARE(w.hscWidth->value(), 1);
    }

    // Before the first switch the start and end boxes can be chosen under Simple; what is
    // applied to them then gives way to the kept gradient colours when Gradient is chosen.
    void startColourUnderSimpleReplacedOnGradient() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        f.click(w.picStart);
        f.apply(26);
        QCOMPARE(w.picStart->BackColor(), palette::colorOf(26));
        f.click(w.picEnd);
        f.apply(44);
        QCOMPARE(w.picEnd->BackColor(), palette::colorOf(44));
        f.click(w.opt3D);
        QCOMPARE(w.picStart->BackColor(), kBlack);
        QCOMPARE(w.picEnd->BackColor(), kWhite);
        // The end target stays the end target.
        QCOMPARE(int(f.state.ColorTarget), 3);
        QCOMPARE(markers(w), QStringLiteral("BBRB"));
    }

    // The switches leave a background target alone; greyed boxes cannot be chosen.
    void switchesKeepBackgroundTarget() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        f.click(w.picBack);
        f.click(w.opt3D);
        QCOMPARE(int(f.state.ColorTarget), 4);
        f.click(w.picPen); // disabled under Gradient
        QCOMPARE(int(f.state.ColorTarget), 4);
        f.click(w.optSimple);
        QCOMPARE(int(f.state.ColorTarget), 4);
        QCOMPARE(markers(w), QStringLiteral("BBBR"));
        QCOMPARE(f.colour().windowTitle(), QStringLiteral("Background color"));
        f.click(w.picStart); // disabled after the first switch
        QCOMPARE(int(f.state.ColorTarget), 4);
    }

    // A person picks a pen colour, switches to Gradient, sets the start and end colours, draws
    // a gradient spiral in them, and changes the background after the question.
    void pickDrawAndChangeBackground() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(240, 240));
        frmColor& c = w.colorWindow();
        auto click = [](QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); };
        click(c.Color(8));
        click(c.cmdOk);
        QCOMPARE(w.picPen->BackColor(), rgbValue(255, 0, 0));
        QCOMPARE(f.state.PenColor, rgbValue(255, 0, 0));

        click(w.opt3D);
        QCOMPARE(c.windowTitle(), QStringLiteral("Start color"));
        click(c.Color(38));
        click(c.cmdOk);
        click(w.picEnd);
        click(c.Color(26));
        click(c.cmdOk);
        w.hscWidth->setValue(5);
        const ColorValue blue = rgbValue(0, 0, 255);
        const ColorValue green = rgbValue(0, 255, 0);

        click(w.cmdStart);
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));
        QVERIFY(f.state.Drawn);
        const QImage drawn = w.picDraw->image();
        saveShot(&w, QStringLiteral("main-gradient-drawn"));
        int starts = 0, ends = 0, reds = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y) & 0xFFFFFF;
                starts += p == (toQRgb(blue) & 0xFFFFFF);
                ends += p == (toQRgb(green) & 0xFFFFFF);
                reds += p == 0xFF0000;
            }
        }
        QVERIFY(starts > 0);
        QVERIFY(ends > 0);
        QCOMPARE(reds, 0);
        QCOMPARE(w.lstExamples->count(), 1);
        const QString record = w.lstExamples->item(0)->text();
        QVERIFY2(record.startsWith(QStringLiteral("2;")), qPrintable(record));
        QVERIFY2(record.contains(QString::number(blue)) && record.contains(QString::number(green)),
                 qPrintable(record));
        // The run leaves the pen colour as it was.
        QCOMPARE(f.state.PenColor, rgbValue(255, 0, 0));

        click(w.picBack);
        click(c.Color(0));
        f.prompts.answerMessage(QMessageBox::No);
        click(c.cmdOk);
        QCOMPARE(f.prompts.asked().size(), 1);
        QImage white(drawn.size(), drawn.format());
        white.fill(toQRgb(kWhite));
        QCOMPARE(w.picDraw->image(), white);
        saveShot(&w, QStringLiteral("main-after-background"));
    }

    // Renders the colour window under each caption and the tool panel under each type.
    void screenshots() {
        TargetFixture f;
        frmOrbelin2& w = *f.window;
        QTest::mouseClick(f.colour().Color(38), Qt::LeftButton);
        saveShot(&f.colour(), QStringLiteral("colour-pen"));
        saveShot(w.cbrTools, QStringLiteral("tools-simple"));
        f.click(w.opt3D);
        f.apply(14);
        saveShot(&f.colour(), QStringLiteral("colour-start"));
        f.click(w.picEnd);
        saveShot(&f.colour(), QStringLiteral("colour-end"));
        f.click(w.picBack);
        saveShot(&f.colour(), QStringLiteral("colour-background"));
        saveShot(w.cbrTools, QStringLiteral("tools-gradient"));
        saveShot(&w, QStringLiteral("main-gradient"));
        QCOMPARE(f.colour().grab().size(), f.colour().size());
    }
};

ORBELIN_TEST(tst_ColourTargets)
#include "tst_ColourTargets.moc"
