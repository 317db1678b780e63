/*
 * Rasterises polylines onto a 32-bit image, restricted to a band of rows. One-pixel pens walk an
 * integer line between the nearest pixels. Wider pens draw each segment as a capsule, taking each
 * row's span from the two end discs and the band along the segment. Spans are merged per row into
 * a pending run that is filled only when a new span does not touch it, and endPass fills the
 * remainder. Calls go beginPass, then drawChain or drawChains, then endPass; takeDirty returns and
 * resets the painted rectangle. With AVX2, disc and capsule rows go through the four-lane
 * routines, which need three rows of slack in the arrays.
 */
#include "engine/ChainRasteriser.h"

#include "engine/CapsuleRows.h"
#include "engine/RasterMath.h"

#include <limits>
#include <type_traits>

namespace orbelin {

using namespace raster;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Beyond these sizes a segment is first cut to a box around the image, as the reference does.
constexpr double kFarThin = double(1 << 28);
constexpr double kFarWide = double(1 << 24);

// A NaN or infinity in either end point makes the segment be skipped.
inline bool finite4(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

} // namespace

// For example, with r2 = 4, py = 10 and row 11: e = 1 and half = sqrt(3) ≈ 1.732, so the row spans
// px - 1.732 to px + 1.732.
void raster::discRowsScalar(double* lo, double* hi, int first, int last, double px, double py, double r2) {
    for (int row = first; row <= last; ++row) {
        const double e = row - py;
        const double half = std::sqrt(std::max(0.0, r2 - e * e));
        lo[row - first] = px - half;
        hi[row - first] = px + half;
    }
}

bool ChainRasteriser::available(Kernel kernel) {
    if (kernel == Kernel::Plain)
        return true;
#if defined(ORBELIN_HAVE_AVX2_KERNEL)
    return avx2Available();
#else
    return false;
#endif
}

ChainRasteriser::Kernel ChainRasteriser::fastest() {
    return available(Kernel::Avx2) ? Kernel::Avx2 : Kernel::Plain;
}

ChainRasteriser::ChainRasteriser(const RasterTarget& target, int top, int bottom, Kernel kernel)
    : target_(target), top_(std::max(0, top)), bottom_(std::min(target.height - 1, bottom)),
      rows_(std::max(0, bottom_ - top_ + 1)), avx2_(kernel == Kernel::Avx2 && available(Kernel::Avx2)) {
    // The three extra entries absorb the four-row groups that run past the last row. The values 1
    // and 0 mean an empty run.
    pendingLo_.assign(std::size_t(rows_) + 3, 1);
    pendingHi_.assign(std::size_t(rows_) + 3, 0);
    if (avx2_)
        apart_.resize(3 * (std::size_t(rows_) + 3));
    takeDirty();
}

void ChainRasteriser::beginPass(int width, QRgb color) {
    width_ = width;
    // Alpha is forced to opaque whatever colour is passed.
    color_ = quint32(color) | 0xFF000000u;
    r_ = 0.5 * width;
    if (width > 1) {
        // A disc covers at most width + 1 rows; the four-row loops reach a few rows either side.
        const std::size_t rows = std::size_t(width) + 2 + 2 * kRowMargin;
        // There are eight arrays: a lo and a hi for each of four discs. Discs 0 and 1 alternate
        // along a chain, and discs 2 and 3 serve far segments. A one-pixel pen allocates none of
        // them.
        discStore_.assign(8 * rows, 0.0);
        for (int i = 0; i < 4; ++i) {
            discs_[i].lo = discStore_.data() + (2 * i) * rows + kRowMargin;
            discs_[i].hi = discStore_.data() + (2 * i + 1) * rows + kRowMargin;
        }
    }
}

void ChainRasteriser::fill(int row, int x0, int x1) {
    // Rows are addressed from target_.firstRow, and the run covers x0..x1 inclusive.
    quint32* line = target_.bits + qsizetype(row - target_.firstRow) * target_.stride;
    fillRun(line + x0, line + x1 + 1, color_);
    left_ = std::min(left_, x0);
    right_ = std::max(right_, x1);
    upper_ = std::min(upper_, row);
    lower_ = std::max(lower_, row);
}

// For example, with pending 2..5, a new 6..9 merges into 2..9. A new 8..9 fills 2..5 and leaves
// 8..9 pending.
inline void ChainRasteriser::addRun(int row, int x0, int x1) {
    const int i = row - top_;
    int& lo = pendingLo_[i];
    int& hi = pendingHi_[i];
    if (lo > hi) {
        lo = x0;
        hi = x1;
    } else if (x0 <= hi + 1 && x1 + 1 >= lo) {
        lo = std::min(lo, x0);
        hi = std::max(hi, x1);
    } else {
        fill(row, lo, hi);
        lo = x0;
        hi = x1;
    }
}

void ChainRasteriser::endPass() {
    for (int i = 0; i < rows_; ++i) {
        if (pendingLo_[i] <= pendingHi_[i])
            fill(top_ + i, pendingLo_[i], pendingHi_[i]);
        // Resetting to 1/0 makes the next pass start with every row empty.
        pendingLo_[i] = 1;
        pendingHi_[i] = 0;
    }
}

QRect ChainRasteriser::dirty() const {
    return left_ > right_ ? QRect() : QRect(QPoint(left_, upper_), QPoint(right_, lower_));
}

QRect ChainRasteriser::takeDirty() {
    const QRect r = dirty();
    left_ = upper_ = std::numeric_limits<int>::max();
    right_ = lower_ = std::numeric_limits<int>::min();
    return r;
}

void ChainRasteriser::drawChains(const SegmentChains& chains) {
    for (qsizetype c = 0; c < chains.chainCount(); ++c)
        drawChain(chains.chain(c), chains.chainPoints(c));
}

// The rows of the band within r of the point, each cut by the disc of radius r around it: the same
// numbers the reference computes for either end of a segment.
void ChainRasteriser::computeDisc(Disc& disc, double px, double py) const {
    const double r = r_;
    const double r2 = r * r;
    // For example, with py = 10.3 and r = 2, the rows are ceil(8.3) = 9 to floor(12.3) = 12, then
    // clipped to the band.
    disc.first = std::max(top_, ceilInt(py - r));
    disc.last = std::min(bottom_, floorInt(py + r));
#if defined(ORBELIN_HAVE_AVX2_KERNEL)
    if (avx2_) {
        discRowsAvx2(disc.lo, disc.hi, disc.first, disc.last, px, py, r2);
        return;
    }
#endif
    discRowsScalar(disc.lo, disc.hi, disc.first, disc.last, px, py, r2);
}

void ChainRasteriser::drawChain(const float* xy, qsizetype pointCount) {
    if (!target_.bits || top_ > bottom_)
        return;
    if (width_ <= 1) {
        for (qsizetype i = 0; i + 1 < pointCount; ++i) {
            const float* p = xy + 2 * i;
            if (finite4(p[0], p[1], p[2], p[3]))
                thinSegment(p[0], p[1], p[2], p[3]);
        }
        return;
    }

    const double r = r_;
    const double maxX = target_.width - 1;
    const double maxY = target_.height - 1;
    // discs_[near] holds the disc of point `cached` when cached >= 0.
    int near = 0;
    // Consecutive segments share a point, so segment i's end disc becomes segment i+1's start disc
    // and is computed once.
    qsizetype cached = -1;
    for (qsizetype i = 0; i + 1 < pointCount; ++i) {
        const float* p = xy + 2 * i;
        if (!finite4(p[0], p[1], p[2], p[3]))
            continue;
        const double ax = p[0], ay = p[1], bx = p[2], by = p[3];
        // Skips segments whose box, grown by r, misses the image.
        if (std::max(ax, bx) + r < 0.0 || std::min(ax, bx) - r > maxX || std::max(ay, by) + r < 0.0 ||
            std::min(ay, by) - r > maxY)
            continue;
        if (largest(ax, ay, bx, by) > kFarWide) {
            farCapsule(ax, ay, bx, by);
            continue;
        }
        // Skips segments whose rows miss this band. The cache is not advanced, so the next segment
        // computes both discs.
        if (floorInt(std::max(ay, by) + r) < top_ || ceilInt(std::min(ay, by) - r) > bottom_)
            continue;
        if (cached != i)
            computeDisc(discs_[near], ax, ay);
        computeDisc(discs_[1 - near], bx, by);
        capsule(ax, ay, bx, by, &discs_[near], &discs_[1 - near]);
        near = 1 - near;
        cached = i + 1;
    }
}

// A segment reaching far off the image: cut as the reference cuts it, then drawn with its own discs.
void ChainRasteriser::farCapsule(double ax, double ay, double bx, double by) {
    const double r = r_;
    if (!clipToBox(ax, ay, bx, by, -r - 2.0, -r - 2.0, target_.width - 1 + r + 2.0,
                   target_.height - 1 + r + 2.0))
        return;
    computeDisc(discs_[2], ax, ay);
    computeDisc(discs_[3], bx, by);
    capsule(ax, ay, bx, by, &discs_[2], &discs_[3]);
}

// The capsule of radius r around the segment, row by row as the reference fills it: each row's run
// spans what the row cuts from the two end discs and from the band along the segment.
void ChainRasteriser::capsule(double ax, double ay, double bx, double by, const Disc* discA,
                              const Disc* discB) {
    // After the swap, A is the upper end, so the rows run from A's disc down to B's.
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
        std::swap(discA, discB);
    }
    const double r = r_;
    const double maxX = target_.width - 1;
    const int rowLo = std::max(top_, ceilInt(ay - r));
    const int rowHi = std::min(bottom_, floorInt(by + r));

    const double dx = bx - ax;
    const double dy = by - ay; // >= 0
    const double length2 = dx * dx + dy * dy;

    int bandFirst = rowLo;
    int bandLast = rowHi;
    double alongSlope = 0.0, alongLo = -kInf, alongHi = kInf;
    // A pixel offset u from ax on the row at ea = row - ay lies between the end perpendiculars
    // when 0 <= u dx + ea dy <= length2. Solving for u gives -dy/dx ea plus [min(0, L/dx), max(0,
    // L/dx)].
    if (dx != 0.0) {
        alongSlope = -dy / dx;
        alongLo = std::min(0.0, length2 / dx);
        alongHi = std::max(0.0, length2 / dx);
    } else if (dy != 0.0) {
        // For a vertical segment, the along limits depend only on the row, so the band covers just
        // rows ay..by.
        bandFirst = std::max(rowLo, ceilInt(ay));
        bandLast = std::min(rowHi, floorInt(by));
    } else {
        bandFirst = rowHi + 1; // a dot: the discs alone
    }
    double acrossSlope = 0.0, acrossHalf = kInf;
    if (dy != 0.0) {
        // Distance at most r from the line means |u dy - ea dx| <= r sqrt(L), so u lies within ea
        // dx/dy ± r sqrt(L)/dy. For dy = 0 the row range itself is that limit.
        acrossSlope = dx / dy;
        acrossHalf = r * std::sqrt(length2) / dy;
    }

    // The rows fall into pieces by the parts that cover them (disc A from rowLo, disc B up to
    // rowHi, the band between bandFirst and bandLast); each piece runs a loop without a branch per
    // part.
    const int count = rowHi - rowLo + 1;
    if (count <= 0)
        return;
    // aEnd is clamped so that a disc A ending past rowHi or covering no rows stays within
    // 0..count.
    const int aEnd = std::clamp(std::min(discA->last, rowHi) - rowLo + 1, 0, count); // discA->first is rowLo
    const int bSkip = discB->first - rowLo;                                          // discB->last is rowHi
    const int bStart = std::clamp(bSkip, 0, count);
    int bandStart = 0, bandEnd = 0;
    if (bandFirst <= bandLast) {
        bandStart = std::clamp(bandFirst - rowLo, 0, count);
        bandEnd = std::clamp(bandLast - rowLo + 1, 0, count);
    }
    const double* aLo = discA->lo;
    const double* aHi = discA->hi;
    const double* bLo = discB->lo;
    const double* bHi = discB->hi;
#if defined(ORBELIN_HAVE_AVX2_KERNEL)
    if (avx2_) {
        const CapsuleRows rows{rowLo,   count,   aEnd,        bStart,     bSkip, bandStart, bandEnd,
                               aLo,     aHi,     bLo,         bHi,        ax,    ay,        alongSlope,
                               alongLo, alongHi, acrossSlope, acrossHalf, maxX};
        const int i = rowLo - top_;
        int* apart = apart_.data();
        // Every row gets the same merge or fill as in the scalar loop. Runs that did not touch are
        // replayed in row order, and each offset is relative to rowLo.
        const int n = capsuleRowsAvx2(rows, pendingLo_.data() + i, pendingHi_.data() + i, apart);
        for (int j = 0; j < n; ++j)
            addRun(rowLo + apart[3 * j], apart[3 * j + 1], apart[3 * j + 2]);
        return;
    }
#endif

    // The std::true_type and std::false_type flags make `if constexpr` build eight loop variants,
    // none of which tests a part per row.
    auto piece = [&](auto hasA, auto hasB, auto hasBand, int k0, int k1) {
        for (int k = k0; k < k1; ++k) {
            double lo = kInf;
            double hi = -kInf;
            if constexpr (decltype(hasA)::value) {
                lo = aLo[k];
                hi = aHi[k];
            }
            if constexpr (decltype(hasB)::value) {
                lo = std::min(lo, bLo[k - bSkip]);
                hi = std::max(hi, bHi[k - bSkip]);
            }
            if constexpr (decltype(hasBand)::value) {
                const double ea = (rowLo + k) - ay;
                const double uLo = std::max(alongSlope * ea + alongLo, acrossSlope * ea - acrossHalf);
                const double uHi = std::min(alongSlope * ea + alongHi, acrossSlope * ea + acrossHalf);
                if (uLo <= uHi) {
                    lo = std::min(lo, ax + uLo);
                    hi = std::max(hi, ax + uHi);
                }
            }
            // This form also rejects NaN spans.
            if (!(lo <= hi) || hi < 0.0 || lo > maxX)
                continue;
            const int x0 = ceilInt(std::max(0.0, lo));
            const int x1 = floorInt(std::min(maxX, hi));
            if (x0 > x1)
                continue;
            addRun(rowLo + k, x0, x1);
        }
    };
    using yes = std::true_type;
    using no = std::false_type;

    // Membership is constant between consecutive cuts. For example, count 10, aEnd 3, bStart 7 and
    // a band over 0..10 give pieces [0,3) A+band, [3,7) band only and [7,10) B+band.
    int cuts[6] = {0, aEnd, bStart, bandStart, bandEnd, count};
    for (int i = 1; i < 6; ++i) // a few numbers: insertion sort
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
            std::swap(cuts[j - 1], cuts[j]);
    for (int i = 0; i + 1 < 6; ++i) {
        const int k0 = cuts[i];
        const int k1 = cuts[i + 1];
        if (k0 >= k1)
            continue;
        const int parts =
            (k0 < aEnd ? 1 : 0) | (k0 >= bStart ? 2 : 0) | (k0 >= bandStart && k0 < bandEnd ? 4 : 0);
        switch (parts) {
        case 0:
            piece(no(), no(), no(), k0, k1);
            break;
        case 1:
            piece(yes(), no(), no(), k0, k1);
            break;
        case 2:
            piece(no(), yes(), no(), k0, k1);
            break;
        case 3:
            piece(yes(), yes(), no(), k0, k1);
            break;
        case 4:
            piece(no(), no(), yes(), k0, k1);
            break;
        case 5:
            piece(yes(), no(), yes(), k0, k1);
            break;
        case 6:
            piece(no(), yes(), yes(), k0, k1);
            break;
        // Case 7: all three parts.
        default:
            piece(yes(), yes(), yes(), k0, k1);
            break;
        }
    }
}

// One pixel wide: the reference's line between the pixels nearest to the end points, walking only
// the part that lies on the band's rows.
void ChainRasteriser::thinSegment(double ax, double ay, double bx, double by) {
    // Only very far segments are clipped first. A segment clipped away draws nothing.
    if (largest(ax, ay, bx, by) > kFarThin &&
        !clipToBox(ax, ay, bx, by, -2.0, -2.0, target_.width + 1.0, target_.height + 1.0))
        return;

    std::int64_t x0 = nearestPixel(ax);
    std::int64_t y0 = nearestPixel(ay);
    std::int64_t x1 = nearestPixel(bx);
    std::int64_t y1 = nearestPixel(by);
    if (std::max(x0, x1) < 0 || std::min(x0, x1) >= target_.width || std::max(y0, y1) < top_ ||
        std::min(y0, y1) > bottom_)
        return;

    // Axes are swapped so that x is the major axis; on a tie the line stays x-major.
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // The drawn range of each axis: all columns, the band's rows.
    const std::int64_t majorFirst = xMajor ? 0 : top_;
    const std::int64_t majorLast = xMajor ? target_.width - 1 : bottom_;
    const std::int64_t minorFirst = xMajor ? top_ : 0;
    const std::int64_t minorLast = xMajor ? bottom_ : target_.width - 1;
    const std::int64_t dMajor = std::abs(x1 - x0);
    const std::int64_t dMinor = std::abs(y1 - y0);
    const std::int64_t sMajor = x1 >= x0 ? 1 : -1;
    const std::int64_t sMinor = y1 >= y0 ? 1 : -1;

    // Steps are limited to those whose major coordinate is in range, so the walk starts at the
    // first visible column or row. For example, x0 = -100, x1 = 50 and width 20 give steps
    // 100..119.
    std::int64_t sLo = 0;
    std::int64_t sHi = dMajor;
    if (sMajor > 0) {
        sLo = std::max<std::int64_t>(sLo, majorFirst - x0);
        sHi = std::min<std::int64_t>(sHi, majorLast - x0);
    } else {
        sLo = std::max<std::int64_t>(sLo, x0 - majorLast);
        sHi = std::min<std::int64_t>(sHi, x0 - majorFirst);
    }
    if (sLo > sHi)
        return;

    // minor(s) = y0 + sMinor * floor((2 s dMinor + dMajor) / (2 dMajor)), kept incrementally.
    const std::int64_t twoMajor = 2 * std::max<std::int64_t>(dMajor, 1);
    // For example, with dMajor 4 and dMinor 1, the minor offsets for s = 0..4 are 0, 0, 1, 1, 1.
    // Using max(dMajor, 1) keeps a one-pixel segment from dividing by zero.
    const std::int64_t numerator = 2 * sLo * dMinor + dMajor;
    std::int64_t minor = y0 + sMinor * (numerator / twoMajor);
    std::int64_t rem = numerator % twoMajor;
    std::int64_t major = x0 + sMajor * sLo;

    for (std::int64_t s = sLo; s <= sHi; ++s) {
        if (minor >= minorFirst && minor <= minorLast) {
            const int px = int(xMajor ? major : minor);
            const int py = int(xMajor ? minor : major);
            fill(py, px, px);
        } else if ((sMinor > 0 && minor > minorLast) || (sMinor < 0 && minor < minorFirst)) {
            break; // left the band for good
        }
        major += sMajor;
        // Adding 2 dMinor per step and carrying at twoMajor keeps `minor` equal to the formula
        // without dividing.
        rem += 2 * dMinor;
        if (rem >= twoMajor) {
            rem -= twoMajor;
            minor += sMinor;
        }
    }
}

} // namespace orbelin
