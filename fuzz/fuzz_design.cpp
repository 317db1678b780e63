// The design reader and the search for a design in a picture. Neither may crash, read past its
// input or take more than the limits allow, and every design it takes round-trips: written back
// and read again it is the same design.
#include "FuzzSupport.h"
#include "engine/TracedDrawing.h"
#include "export/Design.h"
#include "export/DesignFiles.h"

#include <QBuffer>

#include <cmath>

using namespace orbelin;
using orbelin::fuzz::require;

namespace {

// The work estimated from the text bounds the work done: the segments traced and the pixels their
// pens sweep. Only small designs are traced, so that a run stays quick.
void checkWorkBound(const Design& design) {
    const DesignWork work = designWork(design);
    require(work.segments >= 0 && work.penFootprint >= 0 && std::isfinite(work.seconds()),
            "the work is a number");
    if (work.segments > 2'000'000)
        return;
    qint64 segments = 0;
    for (const DrawnSpiral& d : design.drawings) {
        const TracedDrawing traced(d);
        segments += traced.segments;
        const SegmentChains& c = traced.points;
        double swept = 0;
        qint64 remaining = traced.segments;
        for (const SpiralPass& pass : traced.passes) {
            for (std::size_t k = 0; k < c.chainStarts.size() && remaining > 0; ++k) {
                const qsizetype end =
                    k + 1 < c.chainStarts.size() ? c.chainStarts[k + 1] : qsizetype(c.xy.size() / 2);
                for (qsizetype i = c.chainStarts[k]; i + 1 < end && remaining > 0; ++i, --remaining)
                    swept += pass.width * (std::hypot(double(c.xy[2 * i + 2]) - c.xy[2 * i],
                                                      double(c.xy[2 * i + 3]) - c.xy[2 * i + 1]) +
                                           pass.width);
            }
        }
        require(drawingFootprint(d) >= swept, "the pen footprint estimated bounds the one swept");
    }
    require(work.segments >= segments, "the segments estimated bound the segments traced");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    const DesignRead read = readDesign(bytes);
    if (read.design) {
        require(read.design->drawings.size() <= kMaxDesignDrawings, "the drawings stay within the limit");
        require(designSegments(*read.design) <= kMaxDesignSegments, "the work stays within the limit");
        checkWorkBound(*read.design);
        const DesignRead again = readDesign(designText(*read.design));
        require(again.design && *again.design == *read.design, "a design written back reads the same");
    } else {
        require(!read.error.isEmpty(), "a refusal names its reason");
    }

    // The same bytes as a picture: PNG chunks, GIF blocks or SVG elements.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const FoundDesign found = findDesign(buffer);
    require(found.outcome != DesignSearch::Found || found.text.size() <= kMaxDesignBytes + 1,
            "a design found stays within its size");
    if (found.outcome == DesignSearch::Found)
        (void)readDesign(found.text);
    return 0;
}
