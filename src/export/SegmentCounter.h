#pragma once

#include "engine/SpiralTracer.h"

namespace orbelin {

// Hands every call on to another tracer host and counts the segments drawn.
class SegmentCounter final : public TracerHost {
public:
    explicit SegmentCounter(TracerHost& host) : host_(host) {}

    void drawSegment(float x1, float y1, float x2, float y2) override {
        ++segments_;
        host_.drawSegment(x1, y1, x2, y2);
    }
    void drawPolyline(const float* xy, qsizetype points) override {
        segments_ += points - 1;
        host_.drawPolyline(xy, points);
    }
    int penWidth() const override { return host_.penWidth(); }
    void setProgressMax(float max) override { host_.setProgressMax(max); }
    void setProgressValue(float value) override { host_.setProgressValue(value); }
    bool stopRequested() override { return host_.stopRequested(); }
    void slideTick() override { host_.slideTick(); }
    void refresh() override { host_.refresh(); }

    qint64 segments() const { return segments_; }

private:
    TracerHost& host_;
    qint64 segments_ = 0;
};

} // namespace orbelin
