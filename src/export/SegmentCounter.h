#pragma once

#include "engine/SpiralTracer.h"

namespace orbelin {

// Hands the segments on to another sink and counts them.
class SegmentCounter final : public SegmentSink {
public:
    explicit SegmentCounter(SegmentSink& sink) : sink_(sink) {}

    void drawPolyline(const PassPen& pass, const float* xy, qsizetype points) override {
        segments_ += points - 1;
        sink_.drawPolyline(pass, xy, points);
    }

    qint64 segments() const { return segments_; }

private:
    SegmentSink& sink_;
    qint64 segments_ = 0;
};

} // namespace orbelin
