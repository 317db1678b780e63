// The main window's start, resize, slider captions, scale box and toolbar dispatch.
#include "mainwindow/frmOrbelin2.h"

#include "colour/frmColor.h"
#include "common/Numbers.h"
#include "forms/PictureBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QWindow>

namespace orbelin {

void frmOrbelin2::Form_Load() {
    // The main window cannot be made smaller than 564 x 564 pixels.
    setMinimumSize(564, 564);
    state_.Exiting = false;

    // Before an image exists there is nothing to undo, save or print.
    document_->reset(DocumentSource::None);

    hscOuter->setValue(72);
    hscInner->setValue(16);
    hscOffset->setValue(40);
    hscWidth->setValue(3);
    optInner->setChecked(true);

    cmbScale->clear();
    cmbScale->addItems({QStringLiteral("500%"), QStringLiteral("200%"), QStringLiteral("150%"),
                        QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                        QStringLiteral("25%"), QStringLiteral("10%")});
    cmbScale->setCurrentIndex(-1);
    cmbScale->setEditText(QStringLiteral("100%"));

    refreshPasteItems();

    state_.SlidesOn = false;
    hscSlide->setValue(0);

    state_.ScalePercent = 100;
    state_.SlideCount = 10;
    state_.ExampleIndex = 1;
    state_.SpiralType = 1;
    state_.ColorTarget = ColorTarget::Pen;
    state_.SlideFolder = services_.appFolder + QStringLiteral("/record");
    state_.PenColor = kBlack;
    state_.EndColor = kWhite;
    state_.StartColor = kBlack;
    state_.OverwriteReply = {};

    sliderCaption(hscInner, hscInner->value());
    sliderCaption(hscOuter, hscOuter->value());
    sliderCaption(hscOffset, hscOffset->value());

    resize(services_.twips.toPxX(8475), services_.twips.toPxY(8475));
}

void frmOrbelin2::sliderCaption(QScrollBar* slider, int value) {
    const QString v = QString::number(value);
    if (slider == hscWidth) {
        frawidth->setTitle(QStringLiteral("Pen width: ") + v);
        picDraw->setPenWidth(value);
    } else if (slider == hscOuter) {
        frafirst->setTitle(QStringLiteral("Radius first circle  ") + v);
    } else if (slider == hscInner) {
        frasecond->setTitle(QStringLiteral("Radius second circle  ") + v);
    } else if (slider == hscOffset) {
        fraOffset->setTitle(QStringLiteral("Inner Offset  ") + v);
    }
}

void frmOrbelin2::cmbScale_Click(int index) {
    if (index < 0)
        return;
    state_.ScalePercent = roundToInt(leadingNumber(cmbScale->itemText(index)));
}

void frmOrbelin2::cmbScale_Enter() {
    QString text = cmbScale->currentText();
    state_.ScalePercent = roundToInt(leadingNumber(text));
    if (state_.ScalePercent == 0) {
        text = QStringLiteral("100");
        state_.ScalePercent = 100;
    }
    // A text that already ends in "%" keeps its one sign.
    if (!text.endsWith(u'%'))
        text += u'%';
    cmbScale->setEditText(text);
}

bool frmOrbelin2::isMenuShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (const QMenu* menu : {mnuFile, mnuEdit, mnuCenter, mnuExamples, mnuHelp}) {
        for (const QAction* a : menu->actions()) {
            for (const QKeySequence& shortcut : a->shortcuts()) {
                if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                    return true;
            }
        }
    }
    return false;
}

bool frmOrbelin2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbScale) {
        if (event->type() == QEvent::ShortcutOverride && isMenuShortcut(*static_cast<QKeyEvent*>(event))) {
            // The box holds a percentage and nothing else: the menu shortcuts (Ctrl+X Exit,
            // Ctrl+V View examples, Ctrl+Insert Copy, Shift+Insert Paste...) win over its
            // text editing.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cmbScale_Enter();
                return true;
            }
            // A menu shortcut whose command is unavailable does not edit the text either.
            if (isMenuShortcut(*key))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmOrbelin2::toolbarButtonClick(const QString& key) {
    if (key == u"New")
        mnuNew_Click();
    else if (key == u"Load")
        mnuLoadPhoto_Click();
    else if (key == u"Save")
        mnuSave_Click();
    else if (key == u"Print")
        mnuPrint_Click();
    else if (key == u"Undo")
        mnuUndo_Click();
    else if (key == u"Redo")
        mnuRedo_Click();
    else if (key == u"About")
        mnuAbout_Click();
    else if (key == u"Set")
        mnuSet_Click();
}

void frmOrbelin2::layoutPanels() {
    const Twips& t = services_.twips;
    QWidget* client = centralWidget();
    const int w = client->width();
    const int h = client->height();
    const int top = qMax(t.toPxY(600), tbrOrbelin->y() + tbrOrbelin->height() + 2);
    const int bottom = t.toPxY(1620);
    cbrOrbelin->setGeometry(0, 0, w, top);
    cbrprogress->setGeometry(0, h - bottom, w, bottom);
    const int toolsBottom = cbrprogress->isHidden() ? h : h - bottom;
    cbrTools->setGeometry(0, top, t.toPxX(1755), qMax(0, toolsBottom - top));
    // The canvas frame starts below the toolbar panel, which is taller than 720 twips with
    // some fonts; otherwise the frame's top rows would show over the toolbar.
    fradraw->move(t.toPxX(1860), qMax(t.toPxY(720), top));
}

void frmOrbelin2::showPanels() {
    cbrTools->show();
    cbrprogress->show();
    layoutPanels();
}

void frmOrbelin2::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmOrbelin2::Form_Resize() {
    const Twips& t = services_.twips;
    layoutPanels();
    if (!isMinimized()) {
        const double width = t.fromPxX(this->width()) - t.fromPxX(fradraw->x()) - 240;
        const double height = t.fromPxY(this->height()) - t.fromPxY(fradraw->y()) - 2180;
        fradraw->resize(qMax(0, t.toPxX(width)), qMax(0, t.toPxY(height)));
    }
    placeColorWindow();

    // A canvas scrolled away moves back when the frame grows, never past the frame's left or top.
    int left = picDraw->x();
    int top = picDraw->y();
    if (fradraw->width() > left + picDraw->width())
        left = qMin(0, fradraw->width() - picDraw->width());
    if (fradraw->height() > top + picDraw->height())
        top = qMin(0, fradraw->height() - picDraw->height());
    picDraw->move(left, top);
    CheckScrollable();
}

namespace {

// A window with its decoration, from the window system's present margins. The widget's own frame
// rectangle is cached from a moment that may be too early: while the window manager is still
// framing the window it has been seen 1 x 1 pixel large, or frame-sized at the client's place.
// Margins that no decoration has (negative, or a title bar thinner than the bottom edge) count as
// not known yet, which leaves the client area.
QRect decoratedGeometry(const QWidget& w) {
    QMargins m;
    if (const QWindow* handle = w.windowHandle())
        m = handle->frameMargins();
    const bool plausible = m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.top() >= m.bottom();
    return plausible ? w.geometry().marginsAdded(m) : w.geometry();
}

} // namespace

void frmOrbelin2::placeColorWindow() {
    if (!colorWindow_)
        colorWindow();
    QWidget* c = colorWindow_;
    const QRect main = decoratedGeometry(*this);
    const QSize size = decoratedGeometry(*c).size();
    const QScreen* s = screen();
    const QRect area =
        s ? s->geometry() : QRect(main.x(), main.y(), main.width() + 10000, main.height() + 10000);
    // Against the main window's right edge, top to top, when it fits on the screen there;
    // otherwise (and always while maximised) inside the main window's right edge, below the
    // toolbar, where it covers neither the tool panel nor leaves the screen.
    QPoint at(main.x() + main.width(), main.y());
    if (isMaximized() || isFullScreen() || at.x() + size.width() > area.x() + area.width()) {
        const Twips& t = services_.twips;
        at = QPoint(main.x() + main.width() - size.width() - t.toPxX(60), main.y() + t.toPxY(1240));
    }
    at.setX(qBound(area.x(), at.x(), area.x() + area.width() - size.width()));
    at.setY(qBound(area.y(), at.y(), area.y() + area.height() - size.height()));
    c->move(at);
}

void frmOrbelin2::showColorWindowBeside() {
    frmColor& c = colorWindow();
    placeColorWindow();
    c.show();
}

void frmOrbelin2::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager moves the window apart from resizing it (a maximised window's new
    // size may come while it still stands at its old place): the colour window follows the
    // main window's final frame.
    if (colorWindow_)
        placeColorWindow();
}

void frmOrbelin2::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The window manager may report the new size before the new state (maximised or
    // restored): the layout and the colour window follow both.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmOrbelin2::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!centredOnce_) {
        centredOnce_ = true;
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
}

void frmOrbelin2::closeEvent(QCloseEvent* event) {
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

} // namespace orbelin
