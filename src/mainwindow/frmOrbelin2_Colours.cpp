// The colour targets and the spiral type switches of the main window.
#include "mainwindow/frmOrbelin2.h"

#include "forms/ParameterPanel.h"

#include "engine/SpiralParameters.h"

#include "canvas/PictureBox.h"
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
    if (target == ColorTarget::Background)
        document_->backgroundChosen();
}

void frmOrbelin2::focusColorWindow() {
    if (!colorWindow_ || !colorWindow_->isVisible())
        return;
    colorWindow_->raise();
    colorWindow_->activateWindow();
    colorWindow_->hscRed->setFocus(Qt::TabFocusReason);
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

void frmOrbelin2::setType(SpiralType type) {
    const bool simple = type == SpiralType::Simple;
    state_.SpiralType = quint8(type);
    // Choosing the option as a click does runs the type switch of the colour targets, once.
    QRadioButton* option = simple ? optSimple : opt3D;
    if (!option->isChecked())
        option->click();

    lblPen->setEnabled(simple);
    picPen->setEnabled(simple);
    for (QWidget* w : std::initializer_list<QWidget*>{lblStart, lblEnd, picStart, picEnd})
        w->setEnabled(!simple);
    hscWidth->setMinimum(simple ? 1 : 3);

    // The colour target follows the type, as a click on the pen or start box moves it.
    if (simple && (state_.ColorTarget == ColorTarget::Start || state_.ColorTarget == ColorTarget::End))
        picPen_Click();
    else if (!simple && state_.ColorTarget == ColorTarget::Pen)
        picStart_Click();
}

void frmOrbelin2::applyRecord(const SpiralParameters& record) {
    // Any type other than simple is a gradient; the shared state only ever holds 1 or 2.
    const bool simple = record.type == int(SpiralType::Simple) ||
                        (record.isShaped() && record.shape.colouring == Colouring::Single);
    setType(simple ? SpiralType::Simple : SpiralType::Gradient);
    parameterPanel->showShape(record);
    hscOuter->setValue(record.outer);
    hscInner->setValue(record.inner);
    hscOffset->setValue(record.offset);
    (record.outside ? optOuter : optInner)->setChecked(true);
    hscWidth->setValue(record.penWidth);

    if (state_.SpiralType == int(SpiralType::Simple)) {
        state_.PenColor = record.color1;
        picPen->setBackColor(record.color1);
    } else {
        state_.StartColor = record.color1;
        picStart->setBackColor(record.color1);
        state_.EndColor = record.color2;
        picEnd->setBackColor(record.color2);
    }
    refreshPreview();
}

void frmOrbelin2::setTargetColor(ColorTarget target, ColorValue color) {
    switch (target) {
    case ColorTarget::Pen:
        picPen->setBackColor(color);
        state_.PenColor = color;
        break;
    case ColorTarget::Start:
        picStart->setBackColor(color);
        break;
    case ColorTarget::End:
        picEnd->setBackColor(color);
        break;
    case ColorTarget::Background:
        // A new background wipes the canvas, once unsaved work was offered for saving.
        document_->applyBackground(color);
        break;
    }
}

} // namespace orbelin
