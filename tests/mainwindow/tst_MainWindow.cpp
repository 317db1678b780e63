#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "colour/frmColor.h"
#include "forms/ColorBox.h"
#include "forms/PictureBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace orbelin;
using namespace orbelin::test;

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void startState() {
        QApplication::clipboard()->setText(QStringLiteral("text only"));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin"));
        QCOMPARE(w.size(), QSize(565, 565));
        QCOMPARE(w.minimumSize(), QSize(564, 564));

        // No image yet: the tool and parameter panels and the canvas are hidden.
        QVERIFY(!w.imageExists());
        QVERIFY(w.cbrTools->isHidden());
        QVERIFY(w.cbrprogress->isHidden());
        QVERIFY(w.picDraw->isHidden());
        QVERIFY(w.picUndo->isHidden() && w.picRedo->isHidden());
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
        QCOMPARE(top, (QStringList{"&File", "&Edit", "&Center", "Exa&mples", "&Help"}));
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

    void scaleEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::newRow("whole number") << "250"
                                      << "250%" << 250;
        QTest::newRow("no number") << "abc"
                                   << "100%" << 100;
        QTest::newRow("zero") << "0"
                              << "100%" << 100;
        QTest::newRow("half to even") << "12.5"
                                      << "12.5%" << 12;
        QTest::newRow("already has sign") << "75%"
                                          << "75%" << 75;
        QTest::newRow("leading blanks") << "  40x"
                                        << "  40x%" << 40;
        QTest::newRow("too large clamps") << "99999999999"
                                          << "99999999999%" << 2147483647;
    }
    void scaleEnter() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, scale);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(50, 50));
        w.cmbScale->setEditText(typed);
        QTest::keyClick(w.cmbScale->lineEdit(), Qt::Key_A); // typing alone changes nothing
        QCOMPARE(f.state.ScalePercent, 100);
        w.cmbScale->setEditText(typed);
        QTest::keyClick(w.cmbScale->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.cmbScale->currentText(), text);
        QCOMPARE(f.state.ScalePercent, scale);
        QCOMPARE(w.cmbScale->count(), 8); // Enter adds nothing to the list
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

    // The colour window stands against the main window's right edge, or inside it when the main
    // window is maximised or the colour window would pass the screen's right edge.
    void colourWindowPlacement() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        const QRect screen = w.screen()->geometry();
        frmColor& c = w.colorWindow();
        const int inset = f.services.twips.toPxX(60);
        const int drop = f.services.twips.toPxY(1240);

        w.move(screen.x(), screen.y());
        w.resize(600, 570);
        QTRY_COMPARE(c.frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().right() + 1, w.frameGeometry().y()));

        // Far enough right that the docked colour window would pass the screen's edge: the
        // next resize puts it inside.
        w.move(screen.right() - w.frameGeometry().width() - 10, screen.y());
        w.resize(601, 570);
        const QPoint outside(w.frameGeometry().right() + 1, w.frameGeometry().y());
        QCOMPARE(c.frameGeometry().topLeft(), outside);
        w.resize(602, 570);
        QCOMPARE(c.frameGeometry().topLeft(),
                 QPoint(w.frameGeometry().right() + 1 - c.frameGeometry().width() - inset,
                        w.frameGeometry().y() + drop));

        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        w.placeColorWindow();
        QCOMPARE(c.frameGeometry().topLeft(),
                 QPoint(w.frameGeometry().right() + 1 - c.frameGeometry().width() - inset,
                        w.frameGeometry().y() + drop));
    }

    void resizeKeepsFrameRule() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        const Twips& t = f.services.twips;
        w.resize(700, 640);
        // 720 twips down, or just below the toolbar panel when that is taller.
        const int top = qMax(t.toPxY(720), w.cbrOrbelin->geometry().bottom() + 1);
        QCOMPARE(w.fradraw->pos(), QPoint(t.toPxX(1860), top));
        QCOMPARE(w.fradraw->width(), t.toPxX(t.fromPxX(700) - 1860 - 240));
        QCOMPARE(w.fradraw->height(), t.toPxY(t.fromPxY(640) - t.fromPxY(top) - 2180));
    }
};

ORBELIN_TEST(tst_MainWindow)
#include "tst_MainWindow.moc"
