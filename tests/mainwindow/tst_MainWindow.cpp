#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "document/DrawingsPanel.h"
#include <QDockWidget>

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "examples/frmExample.h"
#include "forms/ColorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <utility>

using namespace orbelin;
using namespace orbelin::test;

class tst_MainWindow : public QObject {
    Q_OBJECT

    // The window active with the keyboard focus in the scale box, as a click there leaves it.
    static void focusScaleBox(frmOrbelin2& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cmbScale->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmbScale));
    }

private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // The colour labels are read whole beside their boxes, in the platform's face.
    void colourLabelsFitBesideTheirBoxes() {
        MainWindowFixture f;
        f.makeImage(QSize(100, 100));
        frmOrbelin2& w = *f.window;
        for (auto [label, box] : {std::pair<QLabel*, QWidget*>{w.lblPen, w.picPen},
                                  std::pair<QLabel*, QWidget*>{w.lblStart, w.picStart},
                                  std::pair<QLabel*, QWidget*>{w.lblEnd, w.picEnd}}) {
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
            QVERIFY2(label->geometry().right() < box->geometry().left(), qPrintable(label->text()));
        }
        w.colorWindow().close();
    }

    // The parameter panel's columns share the window's width: a wider window gives the sliders
    // more room, in the same proportions, and no frame runs into its neighbour or past the panel.
    void parameterPanelStretches() {
        MainWindowFixture f;
        f.makeImage(QSize(100, 100));
        frmOrbelin2& w = *f.window;
        QList<int> widths;
        for (const int windowWidth : {w.minimumWidth(), 2 * w.minimumWidth(), w.minimumWidth()}) {
            w.resize(windowWidth, w.height());
            QTRY_COMPARE(w.width(), windowWidth);
            const QList<QGroupBox*> rows[] = {{w.frawidth, w.fraposition, w.fraScale},
                                              {w.frafirst, w.frasecond, w.fraOffset}};
            for (const auto& row : rows) {
                for (int i = 0; i + 1 < row.size(); ++i)
                    QVERIFY2(row[i]->geometry().left() < row[i + 1]->geometry().left() &&
                                 row[i]->geometry().right() <= row[i + 1]->geometry().left() + 10,
                             qPrintable(row[i]->objectName()));
                QVERIFY(w.fraRadiuses->mapTo(w.cbrprogress, row.last()->geometry().bottomRight()).x() <
                        w.cbrprogress->width());
            }
            for (QScrollBar* s : {w.hscOuter, w.hscInner, w.hscOffset, w.hscWidth})
                QVERIFY(s->geometry().right() < s->parentWidget()->width());
            QCOMPARE(w.hscInner->width(), w.hscOuter->width());
            widths << w.hscOuter->width();
        }
        QVERIFY2(widths[1] > widths[0] * 16 / 10,
                 qPrintable(QStringLiteral("%1 -> %2").arg(widths[0]).arg(widths[1])));
        QCOMPARE(widths[2], widths[0]);
        w.colorWindow().close();
    }

    // The colour window is wide enough for each of its titles (one per colour target) beside the
    // title bar's close button.
    void colourWindowShowsItsWholeTitle() {
        MainWindowFixture f;
        f.makeImage(QSize(100, 100));
        frmOrbelin2& w = *f.window;
        QStringList titles;
        for (ColorBox* box : {w.picPen, w.picStart, w.picEnd, w.picBack}) {
            QTest::mouseClick(box, Qt::LeftButton);
            titles << w.colorWindow().windowTitle();
            QFont bold = QApplication::font();
            bold.setBold(true);
            const QFontMetrics fm(bold);
            QVERIFY2(fm.horizontalAdvance(titles.last()) + 6 * fm.height() <= w.colorWindow().width(),
                     qPrintable(titles.last()));
        }
        QCOMPARE(titles.size(), 4);
        QCOMPARE(titles.last(), QStringLiteral("Background color"));
        w.colorWindow().close();
    }

    void startState() {
        QApplication::clipboard()->setText(QStringLiteral("text only"));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin"));
        // The Drawings panel, shown at first, adds its width beside the canvas frame.
        QVERIFY(!w.dckDrawings->isHidden());
        // The parameter panel's head rows (kind, colouring, repeats) add 660 twips to the height.
        QCOMPARE(w.height(), 565 + 44);
        QCOMPARE(w.centralWidget()->width(), 565);
        QCOMPARE(w.minimumSize(), QSize(564 + w.width() - 565, 564 + 44));

        // No image yet: the tool and parameter panels and the canvas are hidden.
        QVERIFY(!w.imageExists());
        QVERIFY(w.cbrTools->isHidden());
        QVERIFY(w.cbrprogress->isHidden());
        QVERIFY(w.picDraw->isHidden());
        QVERIFY(!w.cbrOrbelin->isHidden());

        // Menus offer New, Load photo, Exit, View examples and About; Edit and Center are off as a whole.
        for (QAction* a : {w.mnuNew, w.mnuLoadPhoto, w.mnuExit, w.mnuView, w.mnuAbout})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        for (QAction* a : {w.mnuUndo, w.mnuRedo, w.mnuAdd, w.mnuSave, w.mnuSaveAs, w.mnuPrint})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!w.menuEnabled(w.mnuEdit));
        QVERIFY(!w.menuEnabled(w.mnuCenter));
        for (int i : {5, 6, 8, 9, 11})
            QVERIFY2(!w.Buttons(i)->isEnabled(), qPrintable(w.Buttons(i)->objectName()));
        for (int i : {2, 3, 13})
            QVERIFY(w.Buttons(i)->isEnabled());
        QVERIFY(!w.mnuPaste->isEnabled() && !w.mnuPicPaste->isEnabled());

        // The sliders and their captions at the defaults.
        QCOMPARE(w.hscOuter->value(), 72);
        QCOMPARE(w.hscInner->value(), 16);
        QCOMPARE(w.hscOffset->value(), 40);
        QCOMPARE(w.hscWidth->value(), 3);
        QCOMPARE(w.frawidth->title(), QStringLiteral("Pen width: 3"));
        QCOMPARE(w.frafirst->title(), QStringLiteral("Radius first circle  72"));
        QCOMPARE(w.frasecond->title(), QStringLiteral("Radius second circle  16"));
        QCOMPARE(w.fraOffset->title(), QStringLiteral("Inner Offset  40"));
        QCOMPARE(w.picDraw->penWidth(), 3);
        QVERIFY(w.optInner->isChecked());
        QVERIFY(w.optSimple->isChecked());
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));
        QCOMPARE(w.hscSlide->value(), 0);

        QStringList items;
        for (int i = 0; i < w.cmbScale->count(); ++i)
            items << w.cmbScale->itemText(i);
        QCOMPARE(items, (QStringList{"500%", "200%", "150%", "100%", "75%", "50%", "25%", "10%"}));
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("100%"));

        // The shared state's defaults.
        const SharedState& s = f.state;
        QCOMPARE(s.ScalePercent, 100);
        QCOMPARE(s.SlideCount, quint8(10));
        QCOMPARE(s.SpiralType, quint8(1));
        QCOMPARE(int(s.ColorTarget), 1);
        QCOMPARE(s.ExampleIndex, qint16(1));
        QCOMPARE(s.PenColor, kBlack);
        QCOMPARE(s.StartColor, kBlack);
        QCOMPARE(s.EndColor, kWhite);
        QCOMPARE(s.SlideFolder, f.appDir.path() + "/record");
        QVERIFY(s.DocumentName.isEmpty());
        QCOMPARE(s.CenterX, 0.0);
        QCOMPARE(s.CenterY, 0.0);
        QVERIFY(!s.Drawn && !s.Saved && !s.HasFile && !s.Cleared && !s.PhotoMode && !s.SettingCenter);
        QVERIFY(!s.StopRequested && !s.SlidesOn && !s.Exiting);
    }

    void menusAndToolbar() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QStringList top;
        for (QAction* a : w.menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&File", "&Edit", "&Center", "Exa&mples", "&View", "&Help"}));
        QCOMPARE(w.mnuExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(w.mnuView->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(w.mnuPaste->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        QCOMPARE(w.mnuCopy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QVERIFY(!w.menuBar()->actions().contains(w.mnuPic->menuAction()));

        QStringList captions;
        for (int i = 1; i <= 14; ++i)
            captions << (w.Buttons(i)->isSeparator() ? QStringLiteral("-") : w.Buttons(i)->text());
        QCOMPARE(captions, (QStringList{"-", "New", "Photo", "-", "Save", "Print", "-", "Undo", "Redo", "-",
                                        "Center", "-", "About", "-"}));
        QCOMPARE(w.Buttons(ToolbarButton::Center)->toolTip(), QStringLiteral("Set center of first circle"));
        QStringList dropDown;
        for (QAction* a : w.tbrCenterButton->menu()->actions())
            dropDown << a->text() + "=" + a->data().toString();
        QCOMPARE(dropDown, (QStringList{"Set=Set", "Center picture=Center"}));
    }

    // A toolbar button does what the menu item of the same command does: on two windows left
    // alike, the button and the item ask the same questions, show the same dialogs and leave the
    // same canvas and commands.
    void toolbarButtonsRunTheirMenuCommands_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("undoFirst");
        QTest::newRow("New") << "tbrNew"
                             << "mnuNew" << false;
        QTest::newRow("Photo") << "tbrLoad"
                               << "mnuLoadPhoto" << false;
        QTest::newRow("Save") << "tbrSave"
                              << "mnuSave" << false;
        QTest::newRow("Print") << "tbrPrint"
                               << "mnuPrint" << false;
        QTest::newRow("Undo") << "tbrUndo"
                              << "mnuUndo" << false;
        QTest::newRow("Redo") << "tbrRedo"
                              << "mnuRedo" << true;
        QTest::newRow("Center") << "tbrSet"
                                << "mnuSet" << false;
        QTest::newRow("About") << "tbrAbout"
                               << "mnuAbout" << false;
    }
    void toolbarButtonsRunTheirMenuCommands() {
        QFETCH(QString, button);
        QFETCH(QString, item);
        QFETCH(bool, undoFirst);
        // What one command leaves behind, on a window with a drawing (undone first if asked).
        enum class From { Nowhere, Menu, Toolbar };
        auto outcome = [&](From from) {
            MainWindowFixture f;
            frmOrbelin2& w = *f.window;
            f.makeImage(QSize(160, 120));
            QTest::mouseClick(w.cmdStart, Qt::LeftButton);
            if (undoFirst)
                w.mnuUndo->trigger();
            QStringList seen;
            f.prompts.answerMessage(QMessageBox::Cancel);
            f.prompts.answerSave(std::nullopt);
            f.prompts.answerOpen(std::nullopt);
            f.prompts.answerPrinter([](QPrinter&) { return false; });
            f.modals.push([&seen](QDialog& d) {
                seen << QStringLiteral("dialog ") + d.metaObject()->className();
                return int(QDialog::Rejected);
            });
            if (from == From::Toolbar) {
                QAction* action = control<QAction>(&w, button);
                QWidget* face = w.tbrOrbelin->widgetForAction(action);
                if (!face && w.tbrCenterButton->defaultAction() == action)
                    face = w.tbrCenterButton;
                if (!face)
                    return QStringList{QStringLiteral("no toolbar button for ") + button};
                QTest::mouseClick(face, Qt::LeftButton);
            } else if (from == From::Menu) {
                control<QAction>(&w, item)->trigger();
            }
            for (const ScriptedPrompts::Asked& a : f.prompts.asked())
                seen << a.kind + u' ' + a.message.text + u' ' + a.file.title;
            seen << QStringLiteral("canvas %1")
                        .arg(qHashBits(w.picDraw->image().constBits(),
                                       size_t(w.picDraw->image().sizeInBytes())));
            seen << QStringLiteral("undo %1 redo %2 centre mode %3")
                        .arg(w.mnuUndo->isEnabled())
                        .arg(w.mnuRedo->isEnabled())
                        .arg(f.state.SettingCenter);
            if (w.hasColorWindow())
                w.colorWindow().close();
            return seen;
        };
        const QStringList fromMenu = outcome(From::Menu);
        QVERIFY(fromMenu != outcome(From::Nowhere));
        QCOMPARE(outcome(From::Toolbar), fromMenu);
    }

    // A shortcut of a disabled top-level menu does nothing.
    void disabledMenuBlocksShortcut() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(100, 100));
        w.setMenuEnabled(w.mnuCenter, false);
        w.activateWindow();
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!f.state.SettingCenter);
        w.setMenuEnabled(w.mnuCenter, true);
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(f.state.SettingCenter);
    }

    // Typed into the box as a person types (the keys go to the combo box, which has the focus),
    // then Enter or the keypad's Enter. A typed number is taken as typed, never completed from
    // the list ("5" is not "500%", "10" is not "100%"), and the box then shows the scale the next
    // drawing uses ("1e3" draws at 1 %, "12.5" at 12 %). A text that gives no number is told and
    // the scale stays.
    void scaleTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::newRow("250") << "250"
                             << "250%" << 250;
        QTest::newRow("50, a prefix of 500%") << "50"
                                              << "50%" << 50;
        QTest::newRow("5") << "5"
                           << "5%" << 5;
        QTest::newRow("10") << "10"
                            << "10%" << 10;
        QTest::newRow("20") << "20"
                            << "20%" << 20;
        QTest::newRow("1") << "1"
                           << "1%" << 1;
        QTest::newRow("15") << "15"
                            << "15%" << 15;
        QTest::newRow("7") << "7"
                           << "7%" << 7;
        QTest::newRow("no number") << "abc"
                                   << "100%" << 100;
        QTest::newRow("only the sign") << "%"
                                       << "100%" << 100;
        QTest::newRow("an exponent") << "1e3"
                                     << "1%" << 1;
        QTest::newRow("zero") << "0"
                              << "100%" << 100;
        QTest::newRow("half to even") << "12.5"
                                      << "12%" << 12;
        QTest::newRow("already has sign") << "75%"
                                          << "75%" << 75;
        QTest::newRow("leading blanks") << "  40x"
                                        << "40%" << 40;
        QTest::newRow("too large clamps") << "99999999999"
                                          << "2147483647%" << 2147483647;
    }
    void scaleTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, scale);
        for (const Qt::KeyboardModifiers enter : {Qt::NoModifier, Qt::KeypadModifier}) {
            MainWindowFixture f;
            frmOrbelin2& w = *f.window;
            f.makeImage(QSize(50, 50));
            focusScaleBox(w);
            QTest::keyClick(w.cmbScale, Qt::Key_End);
            QTest::keyClick(w.cmbScale, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClicks(w.cmbScale, typed);
            QCOMPARE(f.state.ScalePercent, 100); // typing alone changes nothing
            const bool told = typed == u"abc" || typed == u"%";
            if (told)
                f.prompts.answerMessage(QMessageBox::Ok);
            QTest::keyClick(w.cmbScale, enter == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, enter);
            QVERIFY(f.prompts.allAnswered());
            QCOMPARE(f.prompts.asked().size(), told ? 1 : 0);
            if (told)
                QCOMPARE(
                    f.prompts.last().message.text,
                    QStringLiteral("The scale \"%1\" is not a number. The drawing keeps the scale of 100%.")
                        .arg(typed));
            QCOMPARE(w.cmbScale->currentText(), text);
            QCOMPARE(f.state.ScalePercent, scale);
            QCOMPARE(w.cmbScale->count(), 8); // Enter adds nothing to the list
        }
    }

    // A text that gives no number keeps the scale the box showed before, and shows it again.
    void scaleWithoutNumberKeepsTheLast() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(50, 50));
        focusScaleBox(w);
        for (const QString& typed : {QStringLiteral("75"), QStringLiteral("big")}) {
            QTest::keyClick(w.cmbScale, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.cmbScale, typed);
            if (typed == u"big")
                f.prompts.answerMessage(QMessageBox::Ok);
            QTest::keyClick(w.cmbScale, Qt::Key_Return);
        }
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().message.icon, QMessageBox::Warning);
        QCOMPARE(f.prompts.last().message.text,
                 QStringLiteral("The scale \"big\" is not a number. The drawing keeps the scale of 75%."));
        QCOMPARE(f.state.ScalePercent, 75);
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%"));
    }

    // A scale typed and left for another control without Enter is the one the next drawing uses,
    // and the box shows it as such.
    void scaleTakenWhenTheBoxIsLeft() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(50, 50));
        focusScaleBox(w);
        QTest::keyClick(w.cmbScale, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.cmbScale, QStringLiteral("1e3"));
        QCOMPARE(f.state.ScalePercent, 100);
        QTest::keyClick(w.cmbScale, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w.cmbScale);
        QCOMPARE(f.state.ScalePercent, 1);
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("1%"));
    }

    // With the focus left in the scale box, the menu shortcuts that do not edit text run their
    // commands and leave the box's text alone; the keys that edit text edit it (the no-clash test
    // of tst_DesktopHabits goes through them all).
    void menuShortcutsBesideScaleBox() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(40, 30));
        w.picDraw->setBackColor(rgbValue(0, 0, 255));
        focusScaleBox(w);
        QTest::keyClick(w.cmbScale, Qt::Key_End);
        QTest::keyClick(w.cmbScale, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(w.cmbScale, QStringLiteral("75"));
        QTest::keyClick(w.cmbScale, Qt::Key_Return);
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%"));

        // Ctrl+Insert copies the canvas.
        QApplication::clipboard()->setText(QStringLiteral("some text"));
        QTest::keyClick(w.cmbScale, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(40, 30));
        QCOMPARE(QApplication::clipboard()->image().pixelColor(5, 5), QColor(0, 0, 255));

        // Shift+Insert pastes a picture onto the canvas.
        QImage picture(24, 18, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QApplication::clipboard()->setImage(picture);
        w.refreshPasteItems();
        QTest::keyClick(w.cmbScale, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w.picDraw->image().size(), QSize(24, 18));
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%"));

        // Ctrl+V pastes into the box, Ctrl+Z takes the paste back; no examples window opens.
        f.prompts.clearAsked();
        QApplication::clipboard()->setText(QStringLiteral("123"));
        QTest::keyClick(w.cmbScale, Qt::Key_V, Qt::ControlModifier); // pastes: the box is a text field
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%123"));
        QVERIFY(!w.exampleBrowser() || !w.exampleBrowser()->isVisible());
        QTest::keyClick(w.cmbScale, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%"));

        // Ctrl+Q is Exit: it offers to save the drawing; Cancel keeps the program running.
        f.state.Drawn = true;
        f.state.Saved = false;
        f.prompts.answerMessage(QMessageBox::Cancel);
        QTest::keyClick(w.cmbScale, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(f.prompts.asked().size(), 1);
        QCOMPARE(f.prompts.last().kind, QStringLiteral("message"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%"));

        // A shortcut whose command is unavailable does not edit the text either.
        QApplication::clipboard()->setText(QStringLiteral("123"));
        w.refreshPasteItems();
        QTest::keyClick(w.cmbScale, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%"));
        QCOMPARE(w.picDraw->image().size(), QSize(24, 18));
    }

    void scaleChosenFromList() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(50, 50));
        const int index = w.cmbScale->findText(QStringLiteral("75%"));
        w.cmbScale->setCurrentIndex(index);
        emit w.cmbScale->activated(index);
        QCOMPARE(f.state.ScalePercent, 75);
        QCOMPARE(w.cmbScale->currentText(), QStringLiteral("75%"));
    }

    // Dragging a thumb updates its caption at every step, before the release.
    void sliderCaptionsWhileDragging_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("width") << "hscWidth"
                               << "frawidth"
                               << "Pen width: ";
        QTest::newRow("outer") << "hscOuter"
                               << "frafirst"
                               << "Radius first circle  ";
        QTest::newRow("inner") << "hscInner"
                               << "frasecond"
                               << "Radius second circle  ";
        QTest::newRow("offset") << "hscOffset"
                                << "fraOffset"
                                << "Inner Offset  ";
    }
    void sliderCaptionsWhileDragging() {
        QFETCH(QString, slider);
        QFETCH(QString, frame);
        QFETCH(QString, prefix);
        MainWindowFixture f;
        auto* s = control<QScrollBar>(f.window.get(), slider);
        auto* g = control<QGroupBox>(f.window.get(), frame);
        s->setTracking(false); // a drag that has not been released yet
        s->setSliderDown(true);
        s->setSliderPosition(7);
        QCOMPARE(g->title(), prefix + "7");
        s->setSliderDown(false);
        s->setValue(9);
        QCOMPARE(g->title(), prefix + "9");
        if (s == f.window->hscWidth)
            QCOMPARE(f.window->picDraw->penWidth(), 9);
    }

    void pasteItemsFollowClipboardAtStart() {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QApplication::clipboard()->setImage(picture);
        MainWindowFixture f;
        QVERIFY(f.window->mnuPaste->isEnabled());
        QVERIFY(f.window->mnuPicPaste->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("x"));
        f.window->refreshPasteItems();
        QVERIFY(!f.window->mnuPaste->isEnabled());
        QVERIFY(!f.window->mnuPicPaste->isEnabled());
    }

    // The colour window stands against the main window's right edge when it fits on the screen
    // there, and inside the main window's right edge otherwise or while the main window is
    // maximised: never off the screen, never over the tool panel.
    void colourWindowPlacement() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // With the Drawings panel hidden the window leaves room for the colour window beside it on
        // the 800-pixel screen of the tests.
        w.mnuViewDrawings->trigger();
        f.makeImage(QSize(50, 50));
        const QRect screen = w.screen()->geometry();
        frmColor& c = w.colorWindow();
        QTRY_VERIFY(c.isVisible());
        const int inset = f.services.twips.toPxX(60);
        const int drop = f.services.twips.toPxY(1240);
        const auto inside = [&] {
            return QPoint(w.frameGeometry().right() + 1 - c.frameGeometry().width() - inset,
                          w.frameGeometry().y() + drop);
        };
        const auto onScreenBesideTools = [&] {
            const QRect tools(w.cbrTools->mapToGlobal(QPoint(0, 0)), w.cbrTools->size());
            return screen.contains(c.frameGeometry()) && !c.frameGeometry().intersects(tools);
        };

        w.move(screen.x(), screen.y());
        w.resize(w.minimumWidth(), 570); // room for the colour window on the right
        QTRY_COMPARE(c.frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().right() + 1, w.frameGeometry().y()));

        // Near the screen's right edge the colour window goes inside at once.
        w.move(screen.right() - w.frameGeometry().width() - 10, screen.y());
        w.resize(w.minimumWidth() + 1, 570);
        QTRY_COMPARE(c.frameGeometry().topLeft(), inside());
        QVERIFY(onScreenBesideTools());
        // Back with room on the right, it stands outside again.
        w.move(screen.x(), screen.y());
        w.resize(w.minimumWidth(), 570); // room for the colour window on the right
        QTRY_COMPARE(c.frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().right() + 1, w.frameGeometry().y()));

        // A main window as wide as the screen, not (yet) reported maximised.
        w.setGeometry(screen.adjusted(0, 0, 0, -100));
        QTRY_COMPARE(c.frameGeometry().topLeft(), inside());
        QVERIFY(onScreenBesideTools());

        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        QTRY_COMPARE(c.frameGeometry().topLeft(), inside());
        QVERIFY(onScreenBesideTools());
        w.showNormal();
        QTRY_VERIFY(!w.isMaximized());
        w.resize(w.minimumWidth(), 570); // room for the colour window on the right
        w.move(screen.x(), screen.y());
        w.resize(w.minimumWidth() + 1, 570);
        QTRY_COMPARE(c.frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().right() + 1, w.frameGeometry().y()));
    }

    // Without a mouse: Tab walks the tool panel and then the parameter panel, reaching every
    // slider and colour box; Space or Enter on a colour box chooses it and hands the focus to
    // the colour window, where the keyboard moves the sliders and opens the colour dialog.
    void keyboardReachesSlidersAndColourBoxes() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(50, 50));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cmdStart->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString name = QApplication::focusWidget()->objectName();
            if (name == visited.first())
                break;
            visited << name;
        }
        const QStringList expected{
            "cmdStart",    "cmdClear",    "optSimple",      "picPen",     "picStart",     "picEnd",
            "picBack",     "chkSave",     "cmdOptions",     "cmbKind",    "cmbColouring", "spnCopies",
            "spnTurnStep", "spnGrowStep", "spnSwitchbacks", "hscWidth",   "optInner",     "cmbScale",
            "hscOuter",    "hscInner",    "hscOffset",      "lstDrawings"};
        QCOMPARE(visited.join(u' '), expected.join(u' '));

        // The arrow keys move a slider that has the focus.
        w.hscOuter->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.hscOuter, Qt::Key_Right);
        QCOMPARE(w.hscOuter->value(), 73);
        QCOMPARE(w.frafirst->title(), QStringLiteral("Radius first circle  73"));

        // Space on the background box makes it the target and brings up the colour window.
        frmColor& c = w.colorWindow();
        w.picBack->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.picBack, Qt::Key_Space);
        QCOMPARE(int(f.state.ColorTarget), 4);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.hscRed));
        QTest::keyClick(c.hscRed, Qt::Key_End);
        QCOMPARE(c.previewColor(), rgbValue(255, 0, 0));
        QTest::keyClick(c.hscRed, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.hscGreen));

        // Enter on the pen box chooses the pen; Enter on the custom colour asks for a colour.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.picPen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.picPen, Qt::Key_Return);
        QCOMPARE(int(f.state.ColorTarget), 1);
        f.prompts.answerColor(QColor(1, 2, 3));
        c.picColor->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.picColor, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(c.previewColor(), rgbValue(1, 2, 3));
        QVERIFY(f.prompts.allAnswered());
    }

    void resizeKeepsFrameRule() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        const Twips& t = f.services.twips;
        w.resize(700, 640);
        // 720 twips down, or just below the toolbar panel when that is taller.
        const int top = qMax(t.toPxY(720), w.cbrOrbelin->geometry().bottom() + 1);
        QCOMPARE(w.fradraw->pos(), QPoint(t.toPxX(1860), top));
        // The client's width: the window's, less the Drawings panel docked beside it.
        QCOMPARE(w.fradraw->width(), t.toPxX(t.fromPxX(w.centralWidget()->width()) - 1860 - 240));
        w.mnuViewDrawings->trigger();
        QVERIFY(w.dckDrawings->isHidden());
        // The window gives the panel's room back (down to its smallest width).
        QTRY_COMPARE(w.centralWidget()->width(), w.width());
        QVERIFY(w.width() < 700);
        w.resize(700, 640);
        QTRY_COMPARE(w.fradraw->width(), t.toPxX(t.fromPxX(700) - 1860 - 240));
        // The parameter panel's head rows (the kind, the colouring, the repeats) take 660 twips.
        QCOMPARE(w.fradraw->height(), t.toPxY(t.fromPxY(640) - t.fromPxY(top) - 2180 - 660));
    }
};

ORBELIN_TEST(tst_MainWindow)
#include "tst_MainWindow.moc"
