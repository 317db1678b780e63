// The drawing run: the Start button starts a simple or gradient spiral and, while one is drawn,
// stops it; the tracer for the current controls.
#include "mainwindow/frmOrbelin2.h"

#include "forms/Titles.h"

#include "colour/frmColor.h"
#include "engine/SpiralRecord.h"
#include "forms/ColorBox.h"
#include "forms/PictureBox.h"
#include "run/CanvasTracerHost.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <utility>

namespace orbelin {

namespace {

// While a run is under way a request to close the main window stops the run first; the window
// then closes (through its usual unload handler) once the run has ended.
class CloseDuringRun final : public QObject {
public:
    explicit CloseDuringRun(frmOrbelin2& window) : window_(window) { window_.installEventFilter(this); }
    ~CloseDuringRun() override { window_.removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Close && window_.runUnderWay()) {
            event->ignore();
            window_.closeAfterRun();
            return true;
        }
        return false;
    }

private:
    frmOrbelin2& window_;
};

// The drawing's parameters as the controls and the shared state hold them now.
SpiralParameters currentParameters(frmOrbelin2& w, int type) {
    const SharedState& s = w.state();
    SpiralParameters run;
    run.type = type;
    run.outer = w.hscOuter->value();
    run.inner = w.hscInner->value();
    run.outside = w.optOuter->isChecked();
    run.offset = w.hscOffset->value();
    run.penWidth = w.hscWidth->value();
    run.color1 = type == 2 ? w.picStart->BackColor() : s.PenColor;
    run.color2 = w.picEnd->BackColor();
    run.scalePercent = s.ScalePercent;
    run.centerX = s.CenterX;
    run.centerY = s.CenterY;
    return run;
}

void advanceSlideCounter(QScrollBar* counter) {
    counter->setValue(counter->value() + 1);
}

} // namespace

void frmOrbelin2::DrawSpiral() {
    SpiralInputs in =
        tracerInputs(currentParameters(*this, state_.SpiralType), state_.SlidesOn, state_.SlideCount);
    in.GradientPasses = state_.GradientPasses;
    CanvasTracerHost host(*this);
    orbelin::DrawSpiral(in, state_.SegmentCount, host);
}

void frmOrbelin2::cmdStart_Click() {
    // A click during a run always stops it; the run's own type decides what the stop restores.
    const int type = runUnderWay_ ? runType_ : state_.SpiralType;
    if (type != 1 && type != 2)
        return;
    if (!runUnderWay_) {
        startRun(type);
    } else {
        stopRun();
    }
}

void frmOrbelin2::closeAfterRun() {
    if (!runUnderWay_)
        return;
    closeAfterRun_ = true;
    if (!state_.StopRequested)
        stopRun();
}

void frmOrbelin2::beginRun(int type) {
    runUnderWay_ = true;
    runType_ = type;
    state_.StopRequested = false;
    cmdStart->setText(titles::stopCaption());
    ProgressDraw->setValue(ProgressDraw->minimum());
    Lock();
    holdCanvasCommands();
    SaveUndo();
}

void frmOrbelin2::slideAtRunStart() {
    if (state_.SlidesOn) {
        state_.OverwriteReply = {};
        advanceSlideCounter(hscSlide);
    }
}

void frmOrbelin2::slideAtRunEnd() {
    if (state_.SlidesOn)
        advanceSlideCounter(hscSlide);
}

void frmOrbelin2::endDrawing(const SpiralParameters& run) {
    state_.Drawn = true;
    state_.Saved = false;
    cmdStart->setText(titles::startCaption());
    ProgressDraw->setValue(ProgressDraw->maximum());
    lstExamples->addItem(recordText(run));
    Unlock();
}

void frmOrbelin2::startRun(int type) {
    CloseDuringRun closeGuard(*this);
    beginRun(type);

    const SpiralParameters run = currentParameters(*this, type);
    // A box showing a system colour stands for that colour's value on this screen.
    SpiralParameters drawn = run;
    drawn.color1 = resolveColorValue(run.color1, palette());
    drawn.color2 = resolveColorValue(run.color2, palette());
    const QList<SpiralPass> passes = spiralPasses(drawn);
    state_.GradientPasses = quint8(passes.size());
    runPenColor_ = state_.PenColor;

    state_.SegmentCount = 0;
    slideAtRunStart();
    {
        const SpiralInputs in = tracerInputs(run, state_.SlidesOn, state_.SlideCount);
        CanvasTracerHost host(*this);
        for (const SpiralPass& pass : passes) {
            // After a stop each pass still sets its pen; the tracer then returns at once.
            state_.PenColor = pass.color;
            picDraw->setPenWidth(pass.width);
            orbelin::DrawSpiral(in, state_.SegmentCount, host);
        }
    }
    slideAtRunEnd();

    // A simple run forgets a stop as it ends; a gradient run leaves it for the next run to clear.
    if (!run.isGradient())
        state_.StopRequested = false;
    endDrawing(run);
    restorePen();
    SaveRedo();
    finishRun();
}

void frmOrbelin2::restorePen() {
    picDraw->setPenWidth(hscWidth->value());
    state_.PenColor = runPenColor_;
}

void frmOrbelin2::stopRun() {
    state_.StopRequested = true;
    state_.Drawn = true;
    state_.Saved = false;
    ProgressDraw->setValue(ProgressDraw->maximum());
    // The controls stay locked until the run has drawn its last turn and unlocks them itself:
    // Undo, Clear or a colour applied now would act on a canvas that is still being drawn.
    restorePen();
    SaveRedo();
}

void frmOrbelin2::finishRun() {
    releaseCanvasCommands();
    runUnderWay_ = false;
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

void frmOrbelin2::Lock() {
    for (QWidget* c : {static_cast<QWidget*>(fraType), static_cast<QWidget*>(fraRadiuses),
                       static_cast<QWidget*>(cmdClear)})
        c->setEnabled(false);
    colorWindow().hide();
    for (QAction* a : {mnuUndo, Buttons(ToolbarButton::Undo), mnuRedo, Buttons(ToolbarButton::Redo)})
        a->setEnabled(false);
}

void frmOrbelin2::Unlock() {
    for (QWidget* c : {static_cast<QWidget*>(fraType), static_cast<QWidget*>(fraRadiuses),
                       static_cast<QWidget*>(cmdClear)})
        c->setEnabled(true);
    colorWindow().show();
    for (QAction* a : {mnuUndo, Buttons(ToolbarButton::Undo)})
        a->setEnabled(true);
}

void frmOrbelin2::holdCanvasCommands() {
    releaseCanvasCommands();
    for (QAction* a : {mnuNew, Buttons(ToolbarButton::New), mnuLoadPhoto, Buttons(ToolbarButton::Load),
                       mnuPaste, mnuPicPaste, mnuAdd, mnuExit}) {
        const qsizetype index = heldCommands_.size();
        heldCommands_.append({a, a->isEnabled(), {}});
        a->setEnabled(false);
        // The paste items follow the clipboard at moments the run does not choose: what they ask
        // for is kept for the end of the run.
        heldCommands_[index].watch = connect(a, &QAction::changed, this, [this, a, index] {
            if (!a->isEnabled() || index >= heldCommands_.size())
                return;
            heldCommands_[index].enabled = true;
            a->setEnabled(false);
        });
    }
}

void frmOrbelin2::releaseCanvasCommands() {
    const QList<HeldCommand> held = std::exchange(heldCommands_, {});
    for (const HeldCommand& h : held) {
        disconnect(h.watch);
        h.action->setEnabled(h.enabled);
    }
}

} // namespace orbelin
