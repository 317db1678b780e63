#pragma once

#include "engine/SpiralParameters.h"

#include <QtGlobal>

#include <vector>

namespace orbelin {

// What the tracer needs from the window (or from any other owner of a canvas). The pen colour and
// width of a segment are the host's current pen, read when the segment is drawn.
class TracerHost {
public:
    virtual ~TracerHost() = default;
    // One straight segment in the host's current pen, end points in canvas pixels.
    virtual void drawSegment(float x1, float y1, float x2, float y2) = 0;
    // The segments from each point to the next (xy holds `points` x, y pairs, at least two), with
    // nothing happening in between: the same as drawSegment for each of them in order.
    virtual void drawPolyline(const float* xy, qsizetype points);
    // The canvas's current pen width (read for the progress value of a gradient pass).
    virtual int penWidth() const = 0;
    virtual void setProgressMax(float max) = 0;
    virtual void setProgressValue(float value) = 0;
    // Polled at the start of every turn, and on entry of a gradient pass.
    virtual bool stopRequested() = 0;
    // Advances the slide counter (one slide written at once).
    virtual void slideTick() = 0;
    // Brings the visible canvas up to date; called every 100 segments of a call.
    virtual void refresh() = 0;
};

// The inputs of one tracer call, read when it starts: the drawing and what the run around it adds.
struct SpiralInputs {
    SpiralParameters spiral; // the type, radii, offset, scale and centre (the pen is the host's)
    int GradientPasses = 1;  // passes of the run, 1 for a simple run
    bool SlidesOn = false;
    int SlideCount = 10; // slides per run, 3..100
};

// The tracer's inputs for every pass of a drawing: a gradient has as many passes as its pen is wide.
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

// The canvas points of a pass as the tracer made them, kept so that the later passes of a run draw
// the same points again instead of tracing them anew: the start of the first segment, then the end
// of every segment in order. A call that is given it draws the points it holds and traces (and adds)
// only those beyond; a call for another curve or centre starts it afresh.
class TracedPoints {
public:
    qsizetype points() const { return qsizetype(xy_.size() / 2); }

private:
    friend void DrawSpiral(const SpiralInputs&, qint32&, TracerHost&, TracedPoints*);
    std::vector<float> xy_;
    double curve_[5] = {}; // the scaled radii and offset and the centre the points belong to
};

// Traces one pass of the spiral: the curve closed after closureCount() turns of 1440 segments.
// Sets the host's progress range (turns, or turns x passes for the gradient type) and, after each
// turn, its value; returns early when a stop is requested at the start of a turn (or on entry of a
// gradient pass). `SegmentCount` counts the segments since the last slide and is carried across
// the passes of a run; the caller sets it to 0 when a run starts.
// With `traced`, the points are taken from it as far as it holds them and kept in it beyond: every
// call then makes the same calls on the host as without it. The segments between two other calls
// on the host are handed over together, as one polyline.
void DrawSpiral(const SpiralInputs& inputs, qint32& SegmentCount, TracerHost& host,
                TracedPoints* traced = nullptr);

} // namespace orbelin
