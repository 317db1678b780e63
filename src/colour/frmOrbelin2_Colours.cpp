// The colour targets and the spiral type switches of the main window.
#include "mainwindow/frmOrbelin2.h"

#include "colour/frmColor.h"
#include "mainwindow/ColorBox.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace orbelin {

namespace {

// The marker of a target is its label's text (or, for the background, its frame's caption):
// red for the chosen one, black for the others. A disabled label keeps the greyed text.
void setMarker(QWidget* marker, bool chosen) {
    const QColor colour = chosen ? QColor(255, 0, 0) : QColor(0, 0, 0);
    QPalette p = marker->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::Text, colour);
    }
    const QPalette app = QApplication::palette(marker);
    p.setColor(QPalette::Disabled, QPalette::WindowText, app.color(QPalette::Disabled, QPalette::WindowText));
    p.setColor(QPalette::Disabled, QPalette::Text, app.color(QPalette::Disabled, QPalette::Text));
    marker->setPalette(p);
}

} // namespace

void frmOrbelin2::markColorTarget(int target) {
    static const char* const captions[] = {"Pen color", "Start color", "End color", "Background color"};
    if (target < 1 || target > 4)
        return;
    QWidget* markers[] = {lblPen, lblStart, lblEnd, fraBack};
    for (int i = 0; i < 4; ++i)
        setMarker(markers[i], i + 1 == target);
    state_.ColorTarget = target;
    colorWindow().setWindowTitle(QString::fromLatin1(captions[target - 1]));
}

void frmOrbelin2::chooseColorTarget(int target) {
    if (state_.ColorTarget == target)
        return;
    markColorTarget(target);
    if (target == 4) {
        // Applying a background wipes the canvas; the snapshot taken now lets Undo bring it back.
        // The toolbar's Redo keeps its state until a colour is applied.
        SaveUndo();
        mnuRedo->setEnabled(false);
    }
}

void frmOrbelin2::focusColorWindow() {
    if (!colorWindow_ || !colorWindow_->isVisible())
        return;
    colorWindow_->raise();
    colorWindow_->activateWindow();
    colorWindow_->hscRed->setFocus(Qt::TabFocusReason);
}

void frmOrbelin2::picPen_Click() {
    chooseColorTarget(1);
}

void frmOrbelin2::picStart_Click() {
    chooseColorTarget(2);
}

void frmOrbelin2::picEnd_Click() {
    chooseColorTarget(3);
}

void frmOrbelin2::picBack_Click() {
    chooseColorTarget(4);
}

void frmOrbelin2::opt3D_Click() {
    // Choosing the type already chosen changes nothing (and keeps the gradient colours).
    if (switchedType_ == 2)
        return;
    switchedType_ = 2;
    picPen->setBackColor(systemColor(SystemColor::ButtonFace));
    lblPen->setEnabled(false);
    picPen->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblStart, lblEnd, picStart, picEnd})
        w->setEnabled(true);
    picStart->setBackColor(state_.StartColor);
    picEnd->setBackColor(state_.EndColor);
    state_.SpiralType = 2;
    // A gradient narrows the pen by one pixel per pass: it needs at least three.
    hscWidth->setMinimum(3);
    if (state_.ColorTarget == 1)
        markColorTarget(2);
}

void frmOrbelin2::optSimple_Click() {
    if (switchedType_ == 1)
        return;
    switchedType_ = 1;
    lblPen->setEnabled(true);
    picPen->setEnabled(true);
    picPen->setBackColor(state_.PenColor);
    // The gradient colours wait in the shared state while the boxes are greyed.
    state_.StartColor = picStart->BackColor();
    state_.EndColor = picEnd->BackColor();
    for (QWidget* w : std::initializer_list<QWidget*>{lblStart, lblEnd, picStart, picEnd})
        w->setEnabled(false);
    hscWidth->setMinimum(1);
    picStart->setBackColor(systemColor(SystemColor::ButtonFace));
    picEnd->setBackColor(systemColor(SystemColor::ButtonFace));
    state_.SpiralType = 1;
    if (state_.ColorTarget == 2 || state_.ColorTarget == 3)
        markColorTarget(1);
}

} // namespace orbelin
