#pragma once

#include "engine/SegmentChains.h"
#include "engine/SpiralTracer.h"

#include <QRgb>

class QProgressBar;
class QScrollBar;

namespace orbelin {

class PictureBox;
struct SharedState;

// The main window's canvas as the curve tracer's host: segments go into the canvas's image in the
// pen of the moment (`PenColor` and the canvas's pen width), progress into the progress bar, slide
// ticks into the slide counter. Each refresh shows the changed part of the canvas and lets
// the window handle its pending events, so a Stop click lands between two segments.
// Segments are gathered and drawn together, in the pen each was given, whenever the canvas can be
// seen or read: at a refresh, before a slide is written or the progress bar moves, and when the
// run ends. Nothing looks at the
// canvas in between (no events are handled), so every refresh and slide shows the same pixels as
// drawing each segment at once.
class CanvasTracerHost final : public TracerHost {
public:
    CanvasTracerHost(SharedState& state, PictureBox& canvas, QProgressBar& progress, QScrollBar& slides);
    // Puts the segments drawn since the last refresh on screen.
    ~CanvasTracerHost() override;
    CanvasTracerHost(const CanvasTracerHost&) = delete;
    CanvasTracerHost& operator=(const CanvasTracerHost&) = delete;

    void drawSegment(float x1, float y1, float x2, float y2) override;
    int penWidth() const override;
    void setProgressMax(float max) override;
    void setProgressValue(float value) override;
    bool stopRequested() override;
    void slideTick() override;
    void refresh() override;

private:
    QRgb penColor() const;
    // Draws the gathered segments onto the canvas.
    void flush();

    SharedState& state_;
    PictureBox& canvas_;
    QProgressBar& progress_;
    QScrollBar& slides_;
    SegmentChains gathered_;
    int gatheredWidth_ = 1;
    QRgb gatheredColor_ = 0;
};

} // namespace orbelin
