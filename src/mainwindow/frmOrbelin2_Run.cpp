// The main window's side of the drawing run: the Start button and the spiral controls it reads.
#include "mainwindow/frmOrbelin2.h"

#include "forms/ParameterPanel.h"

#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "forms/ColorBox.h"
#include "run/DrawingRun.h"

#include <QDockWidget>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace orbelin {

SpiralParameters frmOrbelin2::parameters(int type) const {
    SpiralParameters run;
    run.type = type;
    run.outer = hscOuter->value();
    run.inner = hscInner->value();
    run.outside = optOuter->isChecked();
    run.offset = hscOffset->value();
    run.penWidth = hscWidth->value();
    run.color1 = type == int(SpiralType::Gradient) ? picStart->BackColor() : state_.PenColor;
    run.color2 = picEnd->BackColor();
    run.scalePercent = state_.ScalePercent;
    run.centerX = state_.CenterX;
    run.centerY = state_.CenterY;
    // Another kind, repeats or a gradient along the curve make it a drawing of type 3.
    parameterPanel->describe(run, type == int(SpiralType::Gradient));
    return run;
}

void frmOrbelin2::setControlsLocked(bool locked) {
    for (QWidget* c : {static_cast<QWidget*>(fraType), static_cast<QWidget*>(parameterPanel),
                       static_cast<QWidget*>(cmdClear)})
        c->setEnabled(!locked);
    // The drawings stay as they are while one is drawn over them.
    dckDrawings->widget()->setEnabled(!locked);
    mnuDrawing->setEnabled(!locked);
    // The colour window steps aside during a run. It comes back without taking the keyboard: the
    // person who pressed Start or Stop goes on typing in the main window.
    QWidget& colour = colorWindow();
    colour.setAttribute(Qt::WA_ShowWithoutActivating, true);
    colour.setVisible(!locked);
    colour.setAttribute(Qt::WA_ShowWithoutActivating, false);
    // The preview stands aside while a run draws, and shows the next drawing after it.
    view_->setPreviewSuspended(locked);
    if (!locked)
        refreshPreview();
}

DrawingRun& frmOrbelin2::drawingRun() {
    return *run_;
}

bool frmOrbelin2::runUnderWay() const {
    return run_->underWay() || work_;
}

void frmOrbelin2::DrawSpiral() {
    run_->drawPass();
}

void frmOrbelin2::cmdStart_Click() {
    run_->startOrStop();
}

} // namespace orbelin
