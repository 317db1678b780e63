/*
 * Draws lists of chains into an image at k x k samples per pixel, one horizontal band of output
 * rows at a time. piecesOf splits every chain into runs of up to 64 points with their y extent, so
 * a band only hands the rasteriser the runs that can reach its sample rows. Each worker thread
 * owns a sample buffer and a band image: it claims the next band from an atomic counter, clears
 * and rasterises the samples, puts the background in, and averages each k x k block in linear
 * light through shared sRGB lookup tables. Finished bands go to the caller strictly from the top,
 * in turn under a mutex, and any false from the caller stops every thread. drawSupersampled wraps
 * this to read the background from one image and write the rows back into it.
 */
#include "engine/Supersampler.h"

#include "engine/ChainRasteriser.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace orbelin {

namespace {

// Both directions of the sRGB transfer function as lookups: 8-bit sRGB to 16-bit linear, and every
// 16-bit linear value back to the nearest 8-bit sRGB.
struct LinearTables {
    std::array<quint16, 256> toLinear{};
    std::vector<quint8> toSrgb; // 65536 entries

    LinearTables() : toSrgb(65536) {
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            const double l = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            toLinear[std::size_t(i)] = quint16(std::lround(l * 65535.0));
        }
        for (int i = 0; i < 65536; ++i) {
            const double l = i / 65535.0;
            const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
            // Rounding can land a hair outside 0..255, so it is clamped before narrowing.
            toSrgb[std::size_t(i)] = quint8(std::clamp<long>(std::lround(c * 255.0), 0, 255));
        }
        // A colour averaged with itself stays itself.
        for (int i = 0; i < 256; ++i)
            toSrgb[toLinear[std::size_t(i)]] = quint8(i);
    }
};

// Built once on first use; the C++ rule for function-local statics makes that first construction
// happen only once even with several worker threads.
const LinearTables& tables() {
    static const LinearTables t;
    return t;
}

// A run of up to 64 points of one chain: where it lies in y, and which segments it holds.
struct Piece {
    const float* xy;
    qsizetype points;
    qint64 firstSegment;
    float top;
    float bottom;
};

constexpr qsizetype kPiecePoints = 64;

// Pieces overlap by one point so that no segment is lost at a seam. For example, a chain of 100
// points gives a piece at point 0 holding 64 points (segments 0..62) and one at point 63 holding
// 37 points (segments 63..98).
std::vector<Piece> piecesOf(const SegmentChains& chains) {
    std::vector<Piece> pieces;
    // Running index of the first segment of the current chain, counted across all chains as
    // SampledPass counts them.
    qint64 segment = 0;
    for (qsizetype c = 0; c < chains.chainCount(); ++c) {
        const float* xy = chains.chain(c);
        const qsizetype n = chains.chainPoints(c);
        // A chain of fewer than two points has no segment and makes no piece.
        for (qsizetype first = 0; first + 1 < n; first += kPiecePoints - 1) {
            const qsizetype count = std::min(kPiecePoints, n - first);
            float top = std::numeric_limits<float>::infinity();
            float bottom = -top;
            bool finite = true;
            for (qsizetype i = first; i < first + count; ++i) {
                const float y = xy[2 * i + 1];
                finite = finite && std::isfinite(y) && std::isfinite(xy[2 * i]);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (!finite) { // drawn in every band: the rasteriser skips what it cannot draw
                top = -std::numeric_limits<float>::infinity();
                bottom = std::numeric_limits<float>::infinity();
            }
            pieces.push_back({xy + 2 * first, count, segment + first, top, bottom});
        }
        // A chain of n points holds n - 1 segments, and an empty one holds none rather than -1.
        segment += std::max<qsizetype>(n - 1, 0);
    }
    return pieces;
}

} // namespace

quint16 linearFromSrgb(int value) {
    return tables().toLinear[std::size_t(std::clamp(value, 0, 255))];
}

int srgbFromLinear(quint32 linear) {
    return tables().toSrgb[std::min<quint32>(linear, 65535)];
}

// A block whose samples are all alike is copied without any linear-light work. This keeps flat
// areas exact and makes them cheap.
void averageSamples(const quint32* samples, qsizetype stride, int k, QRgb* out, int width) {
    const LinearTables& t = tables();
    const quint32 blockSize = quint32(k * k);
    for (int x = 0; x < width; ++x) {
        // The samples of output pixel x start k columns further along for each pixel, and each
        // further sample row is `stride` further on.
        const quint32* block = samples + qsizetype(x) * k;
        const quint32 first = block[0];
        bool same = true;
        // The inner break only leaves the column loop; the `same` test in this loop's condition
        // ends the row loop as well.
        for (int r = 0; r < k && same; ++r)
            for (int c = 0; c < k; ++c)
                if (block[r * stride + c] != first) {
                    same = false;
                    break;
                }
        if (same) {
            if (first >> 24)
                out[x] = first;
            continue; // not drawn on: the background stays
        }
        quint32 covered = 0, red = 0, green = 0, blue = 0;
        for (int r = 0; r < k; ++r)
            for (int c = 0; c < k; ++c) {
                const quint32 s = block[r * stride + c];
                // Alpha 0 marks a sample the rasteriser never touched, and it is left to the
                // background.
                if (!(s >> 24))
                    continue;
                ++covered;
                red += t.toLinear[(s >> 16) & 0xFF];
                green += t.toLinear[(s >> 8) & 0xFF];
                blue += t.toLinear[s & 0xFF];
            }
        const QRgb background = out[x];
        if (qAlpha(background) == 0) {
            if (covered == 0)
                continue;
            // Coverage becomes alpha, rounded to nearest: with k = 2, three of four samples
            // covered gives (765 + 2) / 4 = 191.
            const quint32 alpha = (255 * covered + blockSize / 2) / blockSize;
            // Only the covered samples are averaged, so the colour is not darkened by the empty
            // share, which is carried by the alpha instead.
            out[x] = qRgba(t.toSrgb[(red + covered / 2) / covered], t.toSrgb[(green + covered / 2) / covered],
                           t.toSrgb[(blue + covered / 2) / covered], int(alpha));
            continue;
        }
        // Each uncovered sample counts as one background sample. For example, with k = 2, three
        // red samples and one white background give a linear red sum of 4 x 65535, while green and
        // blue each get 65535, a quarter.
        const quint32 rest = blockSize - covered;
        red += rest * t.toLinear[std::size_t(qRed(background))];
        green += rest * t.toLinear[std::size_t(qGreen(background))];
        blue += rest * t.toLinear[std::size_t(qBlue(background))];
        out[x] =
            qRgb(t.toSrgb[(red + blockSize / 2) / blockSize], t.toSrgb[(green + blockSize / 2) / blockSize],
                 t.toSrgb[(blue + blockSize / 2) / blockSize]);
    }
}

bool drawSupersampledRows(QSize size, QImage::Format format, int k,
                          const std::vector<SampledDrawing>& drawings, const BandBackground& background,
                          const BandRows& rows, int threads, qsizetype bandBytes) {
    // k is checked against the range that the header's constants give, and only 32-bit pixel
    // formats are accepted because output rows are written as QRgb.
    if (k < kMinSupersampling || k > kMaxSupersampling || size.isEmpty() ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32))
        return false;
    const qint64 sampleWidth = qint64(size.width()) * k;
    const qint64 sampleHeight = qint64(size.height()) * k;
    if (sampleWidth > std::numeric_limits<int>::max() / 2 ||
        sampleHeight > std::numeric_limits<int>::max() / 2)
        return false;
    // Whole output rows per band, at least one.
    const int bandRows = int(std::clamp<qint64>(bandBytes / (4 * sampleWidth * k), 1, size.height()));
    const int bands = (size.height() + bandRows - 1) / bandRows;
    // More threads than bands would have nothing to do.
    threads = std::clamp(threads, 1, bands);

    std::vector<std::vector<Piece>> pieces;
    pieces.reserve(drawings.size());
    for (const SampledDrawing& d : drawings)
        pieces.push_back(piecesOf(d.chains));

    // Each thread's samples and output rows.
    struct Workspace {
        std::unique_ptr<quint32[]> samples;
        QImage band;
    };
    std::vector<Workspace> spaces;
    for (int t = 0; t < threads; ++t) {
        Workspace w;
        // Allocation without throwing lets a failed buffer end the thread count instead of the
        // whole call; only a failure for the first workspace fails.
        w.samples.reset(new (std::nothrow)
                            quint32[std::size_t(sampleWidth) * std::size_t(bandRows) * std::size_t(k)]);
        w.band = QImage(size.width(), bandRows, format);
        if (!w.samples || w.band.isNull()) {
            if (t == 0)
                return false;
            break; // fewer threads, less memory
        }
        spaces.push_back(std::move(w));
    }
    threads = int(spaces.size());

    std::atomic<int> nextBand{0};
    std::mutex turnLock;
    std::condition_variable turnChanged;
    int turn = 0; // the band whose rows go out next
    bool stopped = false;
    auto work = [&](Workspace& space) {
        quint32* samples = space.samples.get();
        // Each thread takes bands from the shared counter until it passes the last, so bands may
        // finish out of order.
        for (int band = nextBand++; band < bands; band = nextBand++) {
            const int outTop = band * bandRows;
            const int outRows = std::min(bandRows, size.height() - outTop);
            const int top = outTop * k;
            const int bottom = (outTop + outRows) * k - 1;
            // Only the rows this band uses are cleared; zero gives alpha 0, the mark of an undrawn
            // sample.
            std::fill(samples, samples + std::size_t(sampleWidth) * std::size_t(outRows * k), 0u);
            const RasterTarget target{samples, qsizetype(sampleWidth), int(sampleWidth), int(sampleHeight),
                                      top};
            ChainRasteriser rasteriser(target, top, bottom);
            for (std::size_t d = 0; d < drawings.size(); ++d) {
                const std::vector<Piece>& own = pieces[d];
                for (const SampledPass& pass : drawings[d].passes) {
                    if (pass.segments <= pass.first)
                        continue;
                    // Half the pen width plus a margin of two samples: how far a stroke may reach
                    // beyond a piece's points in y.
                    const float reach = 0.5f * float(pass.width) + 2.0f;
                    // The first piece that holds a segment of the pass.
                    auto piece = std::partition_point(own.begin(), own.end(), [&](const Piece& p) {
                        // Pieces are in segment order, so this is a binary search for the first
                        // piece whose last segment (firstSegment + points - 2) is at or after
                        // pass.first.
                        return p.firstSegment + p.points - 1 <= pass.first;
                    });
                    // Begun at the first piece on the band's rows: a pass with nothing there
                    // costs nothing.
                    bool begun = false;
                    for (; piece != own.end() && piece->firstSegment < pass.segments; ++piece) {
                        if (piece->bottom + reach < float(top) || piece->top - reach > float(bottom))
                            continue;
                        // The pass's range is cut to this piece: segments from..to - 1, which are
                        // the points from..to, hence to - from + 1 points.
                        const qint64 from = std::max(pass.first, piece->firstSegment);
                        const qint64 to =
                            std::min<qint64>(pass.segments, piece->firstSegment + piece->points - 1);
                        // beginPass is called only when some piece reaches the band, so it is
                        // always paired with endPass below.
                        if (!begun) {
                            rasteriser.beginPass(pass.width, pass.color);
                            begun = true;
                        }
                        rasteriser.drawChain(piece->xy + 2 * (from - piece->firstSegment),
                                             qsizetype(to - from + 1));
                    }
                    if (begun)
                        rasteriser.endPass();
                }
            }
            // The background has to be in the band before averaging, because averageSamples reads
            // each output pixel as the background it mixes with.
            background(space.band, outTop, outRows);
            for (int row = 0; row < outRows; ++row)
                averageSamples(samples + std::size_t(row) * k * std::size_t(sampleWidth),
                               qsizetype(sampleWidth), k, reinterpret_cast<QRgb*>(space.band.scanLine(row)),
                               size.width());
            std::unique_lock<std::mutex> lock(turnLock);
            // Waits until every band above has been handed over, or until another thread has
            // stopped.
            turnChanged.wait(lock, [&] { return turn == band || stopped; });
            if (stopped)
                return;
            // A false from `rows` sets `stopped`; the notify below wakes the waiting threads,
            // which then return without handing over their bands.
            if (!rows(space.band, outTop, outRows))
                stopped = true;
            ++turn;
            turnChanged.notify_all();
            if (stopped)
                return;
        }
    };
    std::vector<std::thread> helpers;
    // Workspace 0 is kept for the calling thread.
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work, std::ref(spaces[std::size_t(t)]));
        } catch (const std::system_error&) {
            break; // no thread to spare: this one does the rest
        }
    }
    // If fewer helpers started than workspaces exist, the spare workspaces are left idle; the
    // shared counter lets the running threads take their bands.
    work(spaces[0]);
    for (std::thread& h : helpers)
        h.join();
    return !stopped;
}

bool drawSupersampled(QImage& output, int k, const std::vector<SampledDrawing>& drawings, int threads,
                      qsizetype bandBytes) {
    if (output.isNull())
        return false;
    const QImage before = output; // the background, shared until the first row is written
    return drawSupersampledRows(
        output.size(), output.format(), k, drawings,
        [&](QImage& band, int top, int count) {
            for (int y = 0; y < count; ++y)
                std::memcpy(band.scanLine(y), before.constScanLine(top + y),
                            std::size_t(before.bytesPerLine()));
        },
        [&](const QImage& band, int top, int count) {
            for (int y = 0; y < count; ++y)
                std::memcpy(output.scanLine(top + y), band.constScanLine(y),
                            std::size_t(output.bytesPerLine()));
            // Never stops early, so this call fails only for the reasons drawSupersampledRows
            // checks.
            return true;
        },
        threads, bandBytes);
}

} // namespace orbelin
