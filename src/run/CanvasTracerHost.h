#pragma once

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

    SharedState& state_;
    PictureBox& canvas_;
    QProgressBar& progress_;
    QScrollBar& slides_;
};

} // namespace orbelin
