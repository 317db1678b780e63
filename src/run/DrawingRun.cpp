#include "run/DrawingRun.h"

#include "canvas/PictureBox.h"
#include "document/Document.h"
#include "engine/DrawnSpiral.h"
#include "engine/SpiralRecord.h"
#include "export/SegmentCounter.h"
#include "forms/CommandStates.h"
#include "forms/SpiralControls.h"
#include "forms/Titles.h"
#include "run/CanvasTracerHost.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

namespace orbelin {

namespace {

void advanceSlideCounter(QScrollBar& counter) {
    counter.setValue(counter.value() + 1);
}

} // namespace

DrawingRun::DrawingRun(const Parts& parts, QObject* parent)
    : QObject(parent), p_(parts), screenIntervalMs_(CanvasTracerHost::kScreenIntervalMs) {}

void DrawingRun::drawPass() {
    SharedState& s = p_.state;
    SpiralInputs in = tracerInputs(p_.controls.parameters(s.SpiralType), s.SlidesOn, s.SlideCount);
    in.GradientPasses = s.GradientPasses;
    // The pen of the moment: passes count down from GradientPasses to a width of 1.
    const int width = p_.canvas.penWidth();
    in.pass = {in.spiral.isGradient() ? s.GradientPasses - width : 0,
               {width, resolveColorValue(s.PenColor, p_.canvas.palette())}};
    CanvasTracerHost host(s, p_.canvas, p_.progress, p_.slideCounter, screenIntervalMs_,
                          CanvasTracerHost::kBatchSegments, &gathered_);
    DrawSpiral(in, s.SegmentCount, host, host);
}

void DrawingRun::startOrStop() {
    // A click during a run always stops it; the run's own type decides what the stop restores.
    const int type = underWay_ ? type_ : p_.state.SpiralType;
    if (type != int(SpiralType::Simple) && type != int(SpiralType::Gradient))
        return;
    if (underWay_)
        stop();
    else
        start(type);
}

void DrawingRun::closeAfterRun() {
    if (!underWay_)
        return;
    closeAfterRun_ = true;
    if (!p_.state.StopRequested)
        stop();
}

void DrawingRun::start(int type) {
    SharedState& s = p_.state;
    underWay_ = true;
    type_ = type;
    s.StopRequested = false;
    p_.startButton.setText(titles::stopCaption());
    p_.progress.setValue(p_.progress.minimum());
    p_.controls.setControlsLocked(true);
    p_.commands.holdCanvasCommands();
    p_.document.runStarts();

    const SpiralParameters run = p_.controls.parameters(type);
    // A box showing a system colour stands for that colour's value on this screen.
    SpiralParameters drawn = run;
    drawn.color1 = resolveColorValue(run.color1, p_.window.palette());
    drawn.color2 = resolveColorValue(run.color2, p_.window.palette());
    const QList<SpiralPass> passes = spiralPasses(drawn);
    s.GradientPasses = quint8(passes.size());
    const ColorValue penColorBefore = s.PenColor;

    s.SegmentCount = 0;
    qint64 segmentsDrawn = 0;
    if (s.SlidesOn) {
        s.OverwriteReply = {};
        advanceSlideCounter(p_.slideCounter);
    }
    {
        // The colours as painted: a curve coloured along its length takes its segments' colours
        // from them.
        SpiralInputs in = tracerInputs(drawn, s.SlidesOn, s.SlideCount);
        CanvasTracerHost canvasHost(s, p_.canvas, p_.progress, p_.slideCounter, screenIntervalMs_,
                                    CanvasTracerHost::kBatchSegments, &gathered_);
        SegmentCounter counter(canvasHost);
        // Every pass draws the same points: the first traces them, the others draw them again.
        TracedSpiral traced;
        for (qsizetype k = 0; k < passes.size(); ++k) {
            // After a stop each pass still shows its pen; the tracer then returns at once.
            in.pass = {int(k), passes[k]};
            showPen(passes[k]);
            DrawSpiral(in, s.SegmentCount, counter, canvasHost, passes.size() > 1 ? &traced : nullptr);
        }
        segmentsDrawn = counter.segments();
    }
    if (s.SlidesOn)
        advanceSlideCounter(p_.slideCounter);

    // A simple run forgets a stop as it ends; a gradient run leaves it for the next run to clear.
    if (!run.isGradient())
        s.StopRequested = false;
    p_.startButton.setText(titles::startCaption());
    p_.progress.setValue(p_.progress.maximum());
    p_.controls.setControlsLocked(false);
    // The slider's width and the pen colour from before the run.
    showPen({p_.controls.parameters(s.SpiralType).penWidth, penColorBefore});
    // The drawing joins the document, with its record.
    p_.document.runEnds(run, {drawn, segmentsDrawn});

    p_.commands.releaseCanvasCommands();
    underWay_ = false;
    emit finished();
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        p_.window.close();
    }
}

void DrawingRun::stop() {
    SharedState& s = p_.state;
    s.StopRequested = true;
    p_.progress.setValue(p_.progress.maximum());
    // The controls stay locked until the run has drawn its last turn and unlocks them itself:
    // Undo, Clear or a colour applied now would act on a canvas that is still being drawn.
    // A gradient's pen stays the pass's own until that turn is drawn: the run gives back the
    // slider's width and the pen colour when it ends.
    p_.document.runStopped();
}

void DrawingRun::showPen(const SpiralPass& pen) {
    p_.canvas.setPenWidth(pen.width);
    p_.state.PenColor = pen.color;
}

} // namespace orbelin
