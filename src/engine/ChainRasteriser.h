#pragma once

#include "engine/Rasteriser.h"
#include "engine/SegmentChains.h"

#include <QRect>
#include <QRgb>

#include <vector>

namespace orbelin {

// Draws chains of segments, pass after pass, onto the rows top..bottom of a target. Every pass
// paints exactly the pixels the reference rasteriser paints for each of its segments on those rows,
// in the pass's colour; only the work is shared:
// - an end disc is computed once for the two segments that meet at a point;
// - each row keeps one pending run that grows while new runs overlap or touch it and is filled
//   when a disjoint run arrives or the pass ends (every pixel of a pass gets the same colour, so
//   the order of the fills within a pass does not matter).
// Rasterisers on disjoint rows of one target may draw at the same time from different threads.
class ChainRasteriser {
public:
    // The loops that work out the rows: plain code, or AVX2 instructions on processors that have
    // them. Both paint the same pixels.
    enum class Kernel { Plain, Avx2 };
    static bool available(Kernel kernel);
    // The fastest kernel this processor runs.
    static Kernel fastest();

    // The rows top..bottom must lie within those the target holds (from its first row on).
    ChainRasteriser(const RasterTarget& target, int top, int bottom, Kernel kernel = fastest());

    void beginPass(int width, QRgb color);
    // The segments from each point to the next; xy holds pointCount x, y pairs.
    void drawChain(const float* xy, qsizetype pointCount);
    void drawChains(const SegmentChains& chains);
    // Fills what is still pending; a pass must end before the next begins.
    void endPass();

    // The pixels painted so far (by passes that have ended).
    QRect dirty() const;
    // The same, and starts again from nothing.
    QRect takeDirty();
    const RasterTarget& target() const { return target_; }
    // The rows it draws on.
    int top() const { return top_; }
    int bottom() const { return bottom_; }

private:
    // The rows a point's end disc covers on this band, each as [lo, hi] in x.
    struct Disc {
        int first = 1;
        int last = 0;
        double* lo = nullptr;
        double* hi = nullptr;
    };

    void computeDisc(Disc& disc, double px, double py) const;
    void capsule(double ax, double ay, double bx, double by, const Disc* discA, const Disc* discB);
    void farCapsule(double ax, double ay, double bx, double by);
    void thinSegment(double ax, double ay, double bx, double by);
    void addRun(int row, int x0, int x1);
    void fill(int row, int x0, int x1);

    RasterTarget target_;
    int top_;
    int bottom_;
    int rows_;
    bool avx2_;
    int width_ = 1;
    quint32 color_ = 0;
    double r_ = 0.5;
    std::vector<int> pendingLo_; // per row of the band and three more; empty when lo > hi
    std::vector<int> pendingHi_;
    std::vector<int> apart_; // rows whose new run lies apart from the pending one
    std::vector<double> discStore_;
    Disc discs_[4];                    // two for a chain's consecutive points, two for a cut far segment
    int left_, right_, upper_, lower_; // extent of what was filled
};

} // namespace orbelin
