// The colour targets and the spiral type switches of the main window.
#include "mainwindow/frmOrbelin2.h"

#include "engine/SpiralParameters.h"

#include "colour/frmColor.h"
#include "forms/ColorBox.h"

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

void frmOrbelin2::markColorTarget(ColorTarget target) {
    static const char* const captions[] = {"Pen color", "Start color", "End color", "Background color"};
    const int index = int(target) - 1;
    if (index < 0 || index > 3)
        return;
    QWidget* markers[] = {lblPen, lblStart, lblEnd, fraBack};
    for (int i = 0; i < 4; ++i)
        setMarker(markers[i], i == index);
    state_.ColorTarget = target;
    colorWindow().setWindowTitle(QString::fromLatin1(captions[index]));
}

void frmOrbelin2::chooseColorTarget(ColorTarget target) {
    if (state_.ColorTarget == target)
        return;
    markColorTarget(target);
    if (target == ColorTarget::Background) {
        // Applying a background wipes the canvas; the snapshot taken now lets Undo bring it back.
        // The toolbar's Redo keeps its state until a colour is applied.
        SaveUndo();
        mnuRedo->setEnabled(false);
    }
}

void frmOrbelin2::picPen_Click() {
    chooseColorTarget(ColorTarget::Pen);
}

void frmOrbelin2::picStart_Click() {
    chooseColorTarget(ColorTarget::Start);
}

void frmOrbelin2::picEnd_Click() {
    chooseColorTarget(ColorTarget::End);
}

void frmOrbelin2::picBack_Click() {
    chooseColorTarget(ColorTarget::Background);
}

void frmOrbelin2::opt3D_Click() {
    // Choosing the type already chosen changes nothing (and keeps the gradient colours).
    if (switchedType_ == int(SpiralType::Gradient))
        return;
    switchedType_ = int(SpiralType::Gradient);
    picPen->setBackColor(systemColor(SystemColor::ButtonFace));
    lblPen->setEnabled(false);
    picPen->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{lblStart, lblEnd, picStart, picEnd})
        w->setEnabled(true);
    picStart->setBackColor(state_.StartColor);
    picEnd->setBackColor(state_.EndColor);
    state_.SpiralType = quint8(SpiralType::Gradient);
    // A gradient narrows the pen by one pixel per pass: it needs at least three.
    hscWidth->setMinimum(3);
    if (state_.ColorTarget == ColorTarget::Pen)
        markColorTarget(ColorTarget::Start);
}

void frmOrbelin2::optSimple_Click() {
    if (switchedType_ == int(SpiralType::Simple))
        return;
    switchedType_ = int(SpiralType::Simple);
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
    state_.SpiralType = quint8(SpiralType::Simple);
    if (state_.ColorTarget == ColorTarget::Start || state_.ColorTarget == ColorTarget::End)
        markColorTarget(ColorTarget::Pen);
}

} // namespace orbelin
