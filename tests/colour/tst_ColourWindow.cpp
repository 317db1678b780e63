#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/ColourPalette.h"
#include "colour/frmColor.h"
#include "forms/ColorBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// The colour window of a fresh main window with a small blank image.
struct ColourFixture : MainWindowFixture {
    ColourFixture() {
        makeImage(QSize(60, 40));
        c = &window->colorWindow();
    }
    QScrollBar* slider(int channel) const {
        return channel == 0 ? c->hscRed : channel == 1 ? c->hscGreen : c->hscBlue;
    }
    frmColor* c = nullptr;
};

QStringList captions(const frmColor& c) {
    return {c.lblRed->text(), c.lblGreen->text(), c.lblBlue->text()};
}

QList<int> sliders(const frmColor& c) {
    return {c.hscRed->value(), c.hscGreen->value(), c.hscBlue->value()};
}

} // namespace

class tst_ColourWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void layout() {
        ColourFixture f;
        frmColor& c = *f.c;
        const Twips& t = f.services.twips;
        QVERIFY(c.isVisible());
        QCOMPARE(c.windowTitle(), QStringLiteral("Pen color"));
        // Its height as laid out; its width that too, or wider so that its whole title shows (the
        // controls keep their places inside, in the middle).
        QCOMPARE(c.height(), t.toPxY(4215));
        QCOMPARE(c.width(), qMax(t.toPxX(1950), frmColor::widthForTitles()));
        QCOMPARE(c.fraColor->x(), (c.width() - t.toPxX(1950)) / 2);
        QCOMPARE(c.minimumSize(), c.maximumSize());
        QCOMPARE(c.windowType(), Qt::Tool);
        QVERIFY(!(c.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(c.parentWidget(), f.window.get());

        QCOMPARE(control<QGroupBox>(&c, "fraColor")->title(), QString());
        for (int index = 0; index < 48; ++index) {
            auto* box = control<ColorBox>(&c, QStringLiteral("Color(%1)").arg(index));
            QCOMPARE(box, c.Color(index));
            QCOMPARE(box->parentWidget(), c.fraColor);
            const int column = 8 - index / 6;
            const int row = index % 6 + 1;
            QCOMPARE(box->geometry(), QRect(t.toPxX(240 * (column - 1)), t.toPxY(120 + 240 * (row - 1)),
                                            t.toPxX(255), t.toPxY(255)));
            QCOMPARE(box->BackColor(), palette::colorOf(index));
            QCOMPARE(box->toolTip(), index == 21 ? QStringLiteral("Click to choose color") : QString());
        }

        // Each caption shows its slider's value from the start.
        QCOMPARE(captions(c), (QStringList{"Red: 0", "Green: 0", "Blue: 0"}));
        QCOMPARE(sliders(c), (QList<int>{0, 0, 0}));
        for (QScrollBar* s : {c.hscRed, c.hscGreen, c.hscBlue}) {
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 255);
            QCOMPARE(s->pageStep(), 10);
            QCOMPARE(s->singleStep(), 1);
        }
        QCOMPARE(c.lblRed->toolTip(), QStringLiteral("Red color"));
        QCOMPARE(c.lblGreen->toolTip(), QStringLiteral("Green color"));
        QCOMPARE(c.lblBlue->toolTip(), QStringLiteral("Blue color"));
        QCOMPARE(c.picColor->toolTip(), QStringLiteral("Click to choose custom color"));
        QCOMPARE(c.cmdOk->text(), QStringLiteral("Ok"));
        QCOMPARE(c.cmdOk->toolTip(), QStringLiteral("Click to apply color"));
        const int shift = c.fraColor->x();
        QCOMPARE(c.cmdOk->geometry(),
                 QRect(t.toPxX(120) + shift, t.toPxY(3720), t.toPxX(1695), t.toPxY(375)));
        QCOMPARE(c.picColor->geometry(),
                 QRect(t.toPxX(120) + shift, t.toPxY(3240), t.toPxX(1695), t.toPxY(375)));
        // Everything fits inside the window.
        for (QWidget* w : c.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(w == c.fraColor || c.rect().contains(w->geometry()), qPrintable(w->objectName()));
    }

    // The window is made when first needed and starts with the pen colour as its preview.
    void loadTakesThePenColour() {
        MainWindowFixture f(false);
        QVERIFY(!f.window->hasColorWindow());
        f.state.PenColor = rgbValue(12, 34, 56);
        QCOMPARE(f.window->colorWindow().previewColor(), rgbValue(12, 34, 56));
        QVERIFY(f.window->hasColorWindow());
        QCOMPARE(&f.window->colorWindow(), f.window->findChild<frmColor*>(QStringLiteral("frmColor")));
    }

    // A palette pick: the preview becomes the box's colour, and the sliders move to its channels
    // in the order red, green, blue; a slider already at its channel does not move. Every caption
    // shows its slider's value, also that of a slider the pick did not move.
    void palettePick_data() {
        QTest::addColumn<QList<int>>("before"); // boxes picked earlier
        QTest::addColumn<int>("box");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("moves"); // changes of red, green, blue
        QTest::newRow("black at start moves nothing")
            << QList<int>{} << 5 << QList<int>{0, 0, 0} << QStringList{"Red: 0", "Green: 0", "Blue: 0"}
            << QList<int>{0, 0, 0};
        QTest::newRow("white at start moves all")
            << QList<int>{} << 0 << QList<int>{255, 255, 255}
            << QStringList{"Red: 255", "Green: 255", "Blue: 255"} << QList<int>{1, 1, 1};
        QTest::newRow("red after blue")
            << QList<int>{0, 38} << 8 << QList<int>{255, 0, 0}
            << QStringList{"Red: 255", "Green: 0", "Blue: 0"} << QList<int>{1, 0, 1};
        QTest::newRow("red after blue at start, green never moved")
            << QList<int>{38} << 8 << QList<int>{255, 0, 0} << QStringList{"Red: 255", "Green: 0", "Blue: 0"}
            << QList<int>{1, 0, 1};
        QTest::newRow("only blue differs")
            << QList<int>{16} << 17 << QList<int>{128, 64, 64}
            << QStringList{"Red: 128", "Green: 64", "Blue: 64"} << QList<int>{0, 0, 1};
        QTest::newRow("same box twice")
            << QList<int>{30} << 30 << QList<int>{192, 255, 255}
            << QStringList{"Red: 192", "Green: 255", "Blue: 255"} << QList<int>{0, 0, 0};
    }
    void palettePick() {
        QFETCH(QList<int>, before);
        QFETCH(int, box);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, moves);
        ColourFixture f;
        frmColor& c = *f.c;
        for (int earlier : before)
            QTest::mouseClick(c.Color(earlier), Qt::LeftButton);
        QSignalSpy red(c.hscRed, &QScrollBar::valueChanged);
        QSignalSpy green(c.hscGreen, &QScrollBar::valueChanged);
        QSignalSpy blue(c.hscBlue, &QScrollBar::valueChanged);
        QTest::mouseClick(c.Color(box), Qt::LeftButton);
        QCOMPARE(c.previewColor(), palette::colorOf(box));
        QCOMPARE(c.picColor->BackColor(), palette::colorOf(box));
        QCOMPARE(sliders(c), values);
        QCOMPARE(captions(c), labels);
        const QList<int> now = sliders(c);
        QCOMPARE(captions(c),
                 (QStringList{QStringLiteral("Red: %1").arg(now[0]), QStringLiteral("Green: %1").arg(now[1]),
                              QStringLiteral("Blue: %1").arg(now[2])}));
        QCOMPARE((QList<int>{int(red.size()), int(green.size()), int(blue.size())}), moves);
        // Picking changes no target.
        QCOMPARE(f.state.PenColor, kBlack);
        QCOMPARE(f.window->picPen->BackColor(), kBlack);
    }

    // While the sliders move one by one, the preview follows each step from all three sliders.
    void palettePickPassesThroughTheSliders() {
        ColourFixture f;
        frmColor& c = *f.c;
        QList<ColorValue> previews;
        for (QScrollBar* s : {c.hscRed, c.hscGreen, c.hscBlue})
            connect(s, &QScrollBar::valueChanged, &c, [&] { previews << c.previewColor(); });
        QTest::mouseClick(c.Color(12), Qt::LeftButton); // 255, 224, 192
        QCOMPARE(previews,
                 (QList<ColorValue>{rgbValue(255, 0, 0), rgbValue(255, 224, 0), rgbValue(255, 224, 192)}));
    }

    void slidersMakeThePreview() {
        ColourFixture f;
        frmColor& c = *f.c;
        c.hscRed->setValue(10);
        c.hscGreen->setValue(20);
        QCOMPARE(captions(c), (QStringList{"Red: 10", "Green: 20", "Blue: 0"}));
        QCOMPARE(c.previewColor(), 10 + 256 * 20);
        c.hscBlue->setValue(30);
        QCOMPARE(c.previewColor(), 10 + 256 * 20 + 65536 * 30);
        QCOMPARE(captions(c), (QStringList{"Red: 10", "Green: 20", "Blue: 30"}));
        // The large step is ten.
        c.hscGreen->triggerAction(QScrollBar::SliderPageStepAdd);
        QCOMPARE(c.previewColor(), 10 + 256 * 30 + 65536 * 30);
        QCOMPARE(c.lblGreen->text(), QStringLiteral("Green: 30"));
    }

    // Red and green follow their thumbs while they are dragged; blue only when it is released.
    void draggingAThumb_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("followsDrag");
        QTest::newRow("red") << 0 << "Red: " << true;
        QTest::newRow("green") << 1 << "Green: " << true;
        QTest::newRow("blue") << 2 << "Blue: " << false;
    }
    void draggingAThumb() {
        QFETCH(int, channel);
        QFETCH(QString, prefix);
        QFETCH(bool, followsDrag);
        ColourFixture f;
        frmColor& c = *f.c;
        QScrollBar* s = f.slider(channel);
        QLabel* label = channel == 0 ? c.lblRed : channel == 1 ? c.lblGreen : c.lblBlue;
        const int shift = 8 * channel;
        s->setSliderDown(true);
        s->setSliderPosition(100);
        QCOMPARE(label->text(), followsDrag ? prefix + "100" : prefix + "0");
        QCOMPARE(c.previewColor(), followsDrag ? 100 << shift : kBlack);
        s->setSliderPosition(120);
        QCOMPARE(c.previewColor(), followsDrag ? 120 << shift : kBlack);
        s->setSliderDown(false);
        QCOMPARE(s->value(), 120);
        QCOMPARE(label->text(), prefix + "120");
        QCOMPARE(c.previewColor(), 120 << shift);
    }

    // The palette is one stop of the keyboard, before the red slider. Inside it the arrow
    // keys move a visible selection across the columns and rows (stopping at the edges), and
    // Space or Enter picks the selected box as a click does.
    void paletteByKeyboard_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("pickKey");
        QTest::addColumn<int>("box");
        // The selection starts on the box of the pen colour, black: the bottom of the greys.
        QTest::newRow("Space on the start box") << QList<int>{} << int(Qt::Key_Space) << 5;
        QTest::newRow("up to white") << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}
                                     << int(Qt::Key_Return) << 0;
        QTest::newRow("left to the reds")
            << QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up} << int(Qt::Key_Space) << 8;
        QTest::newRow("stops at the right and bottom edges")
            << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right}
            << int(Qt::Key_Enter) << 5;
        QTest::newRow("across to the purples")
            << QList<int>(8, Qt::Key_Left) + QList<int>(8, Qt::Key_Up) << int(Qt::Key_Space) << 42;
    }
    void paletteByKeyboard() {
        QFETCH(QList<int>, keys);
        QFETCH(int, pickKey);
        QFETCH(int, box);
        ColourFixture f;
        frmColor& c = *f.c;
        // The colour window becomes the active one, as a click into it makes it on a desktop (a
        // tool window counts as active while its owner is, without being the one keys go to).
        QApplication::setActiveWindow(&c);
        QTRY_COMPARE(QApplication::activeWindow(), &c);
        c.hscRed->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), c.hscRed);
        QTest::keyClick(c.hscRed, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), c.fraColor);
        // Only the selected box shows the selection, and only while the palette has the focus.
        auto marked = [&c] {
            QList<int> boxes;
            for (int i = 0; i < 48; ++i) {
                if (c.Color(i)->isMarked())
                    boxes << i;
            }
            return boxes;
        };
        QCOMPARE(marked(), QList<int>{5});
        for (int key : keys)
            QTest::keyClick(c.fraColor, Qt::Key(key));
        QCOMPARE(c.selectedColor(), box);
        QCOMPARE(marked(), QList<int>{box});
        // Nothing is picked until Space or Enter.
        QCOMPARE(c.previewColor(), kBlack);
        QTest::keyClick(c.fraColor, Qt::Key(pickKey));
        QCOMPARE(c.previewColor(), palette::colorOf(box));
        const Channels channels = splitChannels(palette::colorOf(box));
        QCOMPARE(sliders(c), (QList<int>{channels.red, channels.green, channels.blue}));
        QCOMPARE(QApplication::focusWidget(), c.fraColor);

        // Tab goes on to the sliders; the selection is hidden, and kept for the next visit.
        QTest::keyClick(c.fraColor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.hscRed);
        QCOMPARE(marked(), QList<int>{});
        QTest::keyClick(c.hscRed, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), c.fraColor);
        QCOMPARE(marked(), QList<int>{box});
        // A click on a box moves the selection there.
        QTest::mouseClick(c.Color(26), Qt::LeftButton);
        QCOMPARE(c.selectedColor(), 26);
        QCOMPARE(marked(), QList<int>{26});
        QCOMPARE(c.previewColor(), palette::colorOf(26));
    }

    void customColour() {
        ColourFixture f;
        frmColor& c = *f.c;
        c.hscRed->setValue(40);
        c.hscGreen->setValue(50);
        c.hscBlue->setValue(60);
        f.window->cdg.DialogTitle = QStringLiteral("Save as");
        f.prompts.answerColor(QColor(1, 2, 3));
        QTest::mouseClick(c.picColor, Qt::LeftButton);
        QCOMPARE(f.prompts.asked().size(), 1);
        QCOMPARE(f.prompts.last().kind, QStringLiteral("color"));
        // The dialog does not carry the title of an earlier file dialog.
        QCOMPARE(f.prompts.last().file.title, QString());
        QVERIFY(f.window->cdg.CancelError);
        QCOMPARE(c.previewColor(), rgbValue(1, 2, 3));
        QCOMPARE(sliders(c), (QList<int>{40, 50, 60}));
        QCOMPARE(captions(c), (QStringList{"Red: 40", "Green: 50", "Blue: 60"}));

        // The next slider change replaces the custom colour by the sliders' colour.
        c.hscRed->triggerAction(QScrollBar::SliderSingleStepAdd);
        QCOMPARE(c.previewColor(), rgbValue(41, 50, 60));
        QVERIFY(f.prompts.allAnswered());
    }

    void customColourCancelled() {
        ColourFixture f;
        frmColor& c = *f.c;
        QTest::mouseClick(c.Color(26), Qt::LeftButton);
        f.prompts.answerColor(std::nullopt);
        QTest::mouseClick(c.picColor, Qt::LeftButton);
        QCOMPARE(f.prompts.asked().size(), 1);
        QCOMPARE(c.previewColor(), palette::colorOf(26));
        QCOMPARE(sliders(c), (QList<int>{0, 255, 0}));
    }

    // Ok applies the preview to the target; the preview, sliders, target and caption stay.
    void applyToTarget_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pen") << "picPen" << 1 << "Pen color";
        QTest::newRow("start") << "picStart" << 2 << "Start color";
        QTest::newRow("end") << "picEnd" << 3 << "End color";
    }
    void applyToTarget() {
        QFETCH(QString, box);
        QFETCH(int, target);
        QFETCH(QString, caption);
        ColourFixture f;
        frmOrbelin2& w = *f.window;
        frmColor& c = *f.c;
        QTest::mouseClick(control<ColorBox>(&w, box), Qt::LeftButton);
        QCOMPARE(int(f.state.ColorTarget), target);
        QTest::mouseClick(c.Color(14), Qt::LeftButton);
        const ColorValue orange = palette::colorOf(14);
        const QImage canvas = w.picDraw->image();

        QTest::mouseClick(c.cmdOk, Qt::LeftButton);
        for (ColorBox* b : {w.picPen, w.picStart, w.picEnd}) {
            if (b->objectName() == box)
                QCOMPARE(b->BackColor(), orange);
            else
                QVERIFY(b->BackColor() != orange);
        }
        QCOMPARE(f.state.PenColor, target == 1 ? orange : kBlack);
        // The gradient colours wait in the boxes until Simple is chosen.
        QCOMPARE(f.state.StartColor, kBlack);
        QCOMPARE(f.state.EndColor, kWhite);
        QCOMPARE(w.picBack->BackColor(), kWhite);
        QCOMPARE(w.picDraw->image(), canvas);
        QCOMPARE(c.previewColor(), orange);
        QCOMPARE(sliders(c), (QList<int>{255, 128, 0}));
        QCOMPARE(int(f.state.ColorTarget), target);
        QCOMPARE(c.windowTitle(), caption);
        QVERIFY(f.prompts.asked().isEmpty());
    }

    // A background colour when there is nothing unsaved to lose: no question; the swatch and
    // the canvas take it, the drawing is wiped, both Redo commands are off, the flags stay.
    void applyBackgroundWithoutQuestion_data() {
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing drawn") << false << false;
        QTest::newRow("drawn and saved") << true << true;
        QTest::newRow("saved, nothing drawn") << false << true;
    }
    void applyBackgroundWithoutQuestion() {
        QFETCH(bool, drawn);
        QFETCH(bool, saved);
        ColourFixture f;
        frmOrbelin2& w = *f.window;
        frmColor& c = *f.c;
        w.picDraw->drawLine(5, 5, 40, 30, qRgb(0, 0, 255));
        w.picDraw->refresh();
        f.state.Drawn = drawn;
        f.state.Saved = saved;
        QTest::mouseClick(w.picBack, Qt::LeftButton);
        QCOMPARE(int(f.state.ColorTarget), 4);
        w.mnuRedo->setEnabled(true);
        w.Buttons(ToolbarButton::Redo)->setEnabled(true);
        QTest::mouseClick(c.Color(24), Qt::LeftButton);
        const ColorValue green = palette::colorOf(24);

        QTest::mouseClick(c.cmdOk, Qt::LeftButton);
        QVERIFY(f.prompts.asked().isEmpty());
        QCOMPARE(w.picBack->BackColor(), green);
        QCOMPARE(w.picDraw->BackColor(), green);
        QImage expected(w.picDraw->image().size(), w.picDraw->image().format());
        expected.fill(toQRgb(green));
        QCOMPARE(w.picDraw->image(), expected);
        QVERIFY(!w.mnuRedo->isEnabled());
        QVERIFY(!w.Buttons(ToolbarButton::Redo)->isEnabled());
        QCOMPARE(f.state.Drawn, drawn);
        // The wiped canvas is a change since whatever was saved.
        QVERIFY(!f.state.Saved);
        Q_UNUSED(saved);
        QCOMPARE(int(f.state.ColorTarget), 4);
        QCOMPARE(c.windowTitle(), QStringLiteral("Background color"));
        QCOMPARE(c.previewColor(), green);
        // The canvas on screen shows the new colour.
        QCOMPARE(w.picDraw->grab().toImage().pixel(20, 15), toQRgb(green));
    }

    // With unsaved drawing on the canvas the background asks first. Cancel, or a save that does
    // not happen, changes nothing; No applies; Yes saves the drawing, then applies.
    void applyBackgroundAfterQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("saveDialog"); // 0 not shown, 1 a file chosen, 2 cancelled
        QTest::addColumn<bool>("applied");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << 0 << false;
        QTest::newRow("no") << int(QMessageBox::No) << 0 << true;
        QTest::newRow("yes, saved") << int(QMessageBox::Yes) << 1 << true;
        QTest::newRow("yes, save dialog cancelled") << int(QMessageBox::Yes) << 2 << false;
    }
    void applyBackgroundAfterQuestion() {
        QFETCH(int, answer);
        QFETCH(int, saveDialog);
        QFETCH(bool, applied);
        ColourFixture f;
        frmOrbelin2& w = *f.window;
        frmColor& c = *f.c;
        const QRgb blue = qRgb(0, 0, 255);
        w.picDraw->drawLine(5, 5, 40, 30, blue);
        w.picDraw->refresh();
        f.state.Drawn = true;
        f.state.Saved = false;
        QTest::mouseClick(w.picBack, Qt::LeftButton);
        // Choosing the background turned the Redo item off; here both Redo commands are on.
        w.mnuRedo->setEnabled(true);
        w.Buttons(ToolbarButton::Redo)->setEnabled(true);
        QTest::mouseClick(c.Color(24), Qt::LeftButton);
        const ColorValue green = palette::colorOf(24);
        const QImage before = w.picDraw->image().copy();
        QVERIFY(before.pixel(5, 5) == blue);

        const QString file = f.appDir.filePath(QStringLiteral("kept.bmp"));
        f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        if (saveDialog == 1)
            f.prompts.answerSave(file);
        else if (saveDialog == 2)
            f.prompts.answerSave(std::nullopt);
        QTest::mouseClick(c.cmdOk, Qt::LeftButton);
        QVERIFY(f.prompts.allAnswered());

        const ScriptedPrompts::Asked& question = f.prompts.asked().first();
        QCOMPARE(question.kind, QStringLiteral("message"));
        QCOMPARE(question.message.title, QStringLiteral("Orbelin 2.1"));
        QCOMPARE(question.message.icon, QMessageBox::Question);
        QCOMPARE(question.message.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QVERIFY(question.message.text.contains(QStringLiteral("background color")));

        if (applied) {
            QCOMPARE(w.picBack->BackColor(), green);
            QCOMPARE(w.picDraw->image().pixel(5, 5), toQRgb(green));
            QVERIFY(!w.mnuRedo->isEnabled());
            QVERIFY(!w.Buttons(ToolbarButton::Redo)->isEnabled());
        } else {
            QCOMPARE(w.picBack->BackColor(), kWhite);
            QCOMPARE(w.picDraw->image(), before);
            QVERIFY(w.mnuRedo->isEnabled());
            QVERIFY(w.Buttons(ToolbarButton::Redo)->isEnabled());
        }
        QVERIFY(f.state.Drawn);
        // A written file holds the drawing; the new background wiped it, which is a change since.
        QCOMPARE(f.state.Saved, saveDialog == 1 && !applied);
        if (saveDialog == 1) {
            // The drawing that the background wiped is in the file.
            const QImage saved(file);
            QCOMPARE(saved.size(), before.size());
            QCOMPARE(saved.pixel(5, 5), blue);
        }
        QCOMPARE(int(f.state.ColorTarget), 4);
        QCOMPARE(c.previewColor(), green);
    }

    // Leaving the colour window brings both Paste items up to date with the clipboard.
    void deactivateRefreshesPaste() {
        ColourFixture f;
        frmOrbelin2& w = *f.window;
        frmColor& c = *f.c;
        QApplication::clipboard()->setText(QStringLiteral("words"));
        w.refreshPasteItems();
        QVERIFY(!w.mnuPaste->isEnabled());

        c.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &c);
        QImage picture(3, 3, QImage::Format_RGB32);
        picture.fill(Qt::green);
        {
            // Changes the program is not told of: the deactivation finds them.
            const QSignalBlocker quiet(QApplication::clipboard());
            QApplication::clipboard()->setImage(picture);
        }
        QVERIFY(!w.mnuPaste->isEnabled());
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QVERIFY(w.mnuPaste->isEnabled());
        QVERIFY(w.mnuPicPaste->isEnabled());

        c.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &c);
        {
            const QSignalBlocker quiet(QApplication::clipboard());
            QApplication::clipboard()->setText(QStringLiteral("words again"));
        }
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QVERIFY(!w.mnuPaste->isEnabled());
        QVERIFY(!w.mnuPicPaste->isEnabled());
    }

    // The user cannot close the colour window (a close from the window system is refused); the
    // program can.
    void userCannotClose() {
        ColourFixture f;
        frmColor& c = *f.c;
        QVERIFY(!(c.windowFlags() & Qt::WindowCloseButtonHint));
        // A close request from the window system reaches the widget as a spontaneous close.
        QVERIFY(c.windowHandle());
        QCloseEvent request;
        QCoreApplication::sendEvent(c.windowHandle(), &request);
        QVERIFY(!request.isAccepted());
        QVERIFY(c.isVisible());
        QVERIFY(c.close());
        QVERIFY(!c.isVisible());
    }

    // The colour window does not keep the program alive: it is a secondary window of the main
    // window that does not count for quitting, and it goes with the main window.
    void doesNotKeepTheProgramAlive() {
        ColourFixture f;
        frmColor& c = *f.c;
        QVERIFY(!c.testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(c.windowHandle());
        QCOMPARE(c.windowHandle()->transientParent(), f.window->windowHandle());
        QPointer<frmColor> alive(&c);
        f.window.reset();
        QVERIFY(alive.isNull());
    }
};

ORBELIN_TEST(tst_ColourWindow)
#include "tst_ColourWindow.moc"
