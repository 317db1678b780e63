#pragma once

#include "engine/SegmentChains.h"
#include "engine/SpiralParameters.h"

#include <QList>
#include <QtGlobal>

#include <limits>
#include <vector>

namespace orbelin {

// One pass of a run as the tracer hands it on with its segments: its place in the run (0 for the
// first, the widest) and its pen.
struct PassPen {
    int index = 0;
    SpiralPass pen;

    friend bool operator==(const PassPen&, const PassPen&) = default;
};

// Where the tracer's segments go: a canvas, a recording, a counter.
class SegmentSink {
public:
    virtual ~SegmentSink() = default;
    // The segments from each point to the next (xy holds `points` x, y pairs, at least two), in
    // canvas pixels, in the pen of `pass`, with nothing happening in between.
    virtual void drawPolyline(const PassPen& pass, const float* xy, qsizetype points) = 0;
};

// What else a tracer call does around its segments; an observer that wants none of it keeps the
// bodies given here.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void setProgressMax(float /*max*/) {}
    virtual void setProgressValue(float /*value*/) {}
    // Polled at the start of every turn, and on entry of a gradient pass.
    virtual bool stopRequested() { return false; }
    // Advances the slide counter (one slide written at once).
    virtual void slideTick() {}
    // Brings the visible canvas up to date; called every 100 segments of a call.
    virtual void refresh() {}
};

// The inputs of one tracer call, read when it starts: the drawing and what the run around it adds.
struct SpiralInputs {
    SpiralParameters spiral; // the type, radii, offset, scale and centre
    PassPen pass;            // the pass this call draws and its pen
    int GradientPasses = 1;  // passes of the run, 1 for a simple run
    bool SlidesOn = false;
    int SlideCount = 10; // slides per run, 3..100
};

// The tracer's inputs for the first pass of a drawing (in colour 1 at the pen width): a gradient has
// as many passes as its pen is wide.
SpiralInputs tracerInputs(const SpiralParameters& spiral, bool slidesOn = false, int slideCount = 10);

inline constexpr int kSegmentsPerTurn = 1440;
inline constexpr int kRefreshPeriod = 100;

// pi as the tracer computes it: 4 atan(1).
double tracerPi();

// The signed radius of the second circle: negative inside, positive outside, 0 made 1.
int signedInner(int inner, bool inside);

// Turns of the parameter after which the curve closes, by the divisor loop over the unscaled radii
// (R and the signed r); equals |r| / gcd(R, |r|).
int closureCount(int outer, int signedInnerRadius);

// The pen offset at a scale: 0.01 x scale x offset, rounded half to even.
int scaledOffset(int offset, qint32 scalePercent);

// Segments between two slides: turns x passes x 1440 / (slides - 2), rounded half to even and
// computed without overflow. A slide count below 3 is taken as 3.
qint32 slideInterval(int turns, int passes, int slideCount);

// The curve point for the parameter t with the scaled radii and offset (r signed).
struct CurvePoint {
    double x;
    double y;
};
CurvePoint curvePoint(double outer, double inner, double offset, double t);

// A colour that holds from a segment of a pass on (a curve coloured along its length).
struct ColourRun {
    qint64 first = 0;
    ColorValue color = kBlack;

    friend bool operator==(const ColourRun&, const ColourRun&) = default;
};

// A spiral traced once and drawn for every pass: the points one pass draws (every pass of a drawing
// draws the same points), the drawing's passes, and how many segments of them were drawn, pass after
// pass. The points are the start of the first segment, then the end of every segment in order: one
// chain for each copy of the curve. A tracer call that is given it draws the points it holds and
// traces (and adds) only those beyond; a call for another curve or centre starts it afresh.
class TracedSpiral {
public:
    // Nothing traced yet: the tracer calls of a run fill it as they go.
    TracedSpiral() = default;
    // The whole curve traced at once (without drawing), with its passes and the segments drawn of
    // them (at most all of them). The colours must be RGB values.
    explicit TracedSpiral(const SpiralParameters& spiral, qint64 drawnSegments = kAllTraced);

    static constexpr qint64 kAllTraced = std::numeric_limits<qint64>::max();

    SegmentChains points;
    QList<SpiralPass> passes;
    // A curve coloured along its length: the colour of its segments, run by run (the same in every
    // pass); empty when each pass has one colour.
    std::vector<ColourRun> colourRuns;
    qint64 segments = 0; // at most passes x points.segments

    qint64 segmentsPerPass() const { return points.segments; }

private:
    friend void DrawSpiral(const SpiralInputs&, qint32&, SegmentSink&, RunObserver&, TracedSpiral*);
    SpiralParameters curve_; // the curve and centre the points belong to
    bool traced_ = false;
};

// Traces one pass of the spiral: every copy of the curve, each closed after its kind's turns (for
// the circles closureCount() turns of 1440 segments). The segments go to `sink` in the pen of the
// inputs' pass (a curve coloured along its length: in the colour of each segment), those between two calls on
// the observer together, as one polyline. Sets the observer's progress range (turns, or turns x passes for
// the gradient type) and, after each turn, its value (for a gradient, counting the turns of the passes before
// this one); returns early when a stop is requested at the start of a turn (or on entry of a gradient pass).
// `SegmentCount` counts the segments since the last slide and is carried across the passes of a run; the
// caller sets it to 0 when a run starts. With `traced`, the points are taken from it as far as it holds them
// and kept in it beyond: every call then makes the same calls on the sink and the observer as without it.
void DrawSpiral(const SpiralInputs& inputs, qint32& SegmentCount, SegmentSink& sink, RunObserver& observer,
                TracedSpiral* traced = nullptr);
// The same with nothing around the segments: no progress, no stop, no slides, no refreshes.
void DrawSpiral(const SpiralInputs& inputs, qint32& SegmentCount, SegmentSink& sink,
                TracedSpiral* traced = nullptr);

} // namespace orbelin
