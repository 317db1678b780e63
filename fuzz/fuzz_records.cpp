// The parameter record readers: the lenient one the program uses and the strict one of the
// renderer. Neither may crash or read past the text, and both round-trip: a record that is read,
// written back and read again is the same record, in both readers where the strict one takes it.
// A type 3 record of any kind that either reader takes has facts and points the tracer can draw:
// finite, within the facts' reach.
#include "FuzzSupport.h"
#include "RenderOptions.h"
#include "engine/CurveKind.h"
#include "engine/SpiralRecord.h"

#include <cmath>

using namespace orbelin;
using orbelin::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

namespace {

void checkCurve(const SpiralParameters& s) {
    if (!s.isShaped())
        return;
    const CurveFacts f = curveFacts(s);
    require(f.turns >= 0 && f.segmentsPerTurn >= 0, "facts: no negative counts");
    if (f.segments() == 0)
        return;
    require(std::isfinite(f.reach) && std::isfinite(f.longestSegment), "facts: finite bounds");
    // The first points and those about the copy's end.
    const qint64 count = std::min<qint64>(33, f.segmentsPerCopy() + 1);
    std::vector<double> xy(std::size_t(2 * count));
    const std::unique_ptr<CurveTrace> trace = curveKind(s).trace(s);
    for (qint64 first : {qint64(0), f.segmentsPerCopy() + 1 - count}) {
        trace->points(first, qsizetype(count), xy.data());
        for (qint64 i = 0; i < count; ++i)
            require(std::isfinite(xy[std::size_t(2 * i)]) && std::isfinite(xy[std::size_t(2 * i + 1)]) &&
                        std::hypot(xy[std::size_t(2 * i)], xy[std::size_t(2 * i + 1)]) <=
                            f.reach * 1.000001 + 1e-9,
                    "trace: points finite and within the reach");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Latin-1, one character per byte, as the examples file is read.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));

    const SpiralParameters lenient = readRecord(text);
    const QString written = recordText(lenient);
    require(readRecord(written) == lenient, "lenient: a record written back reads the same");
    (void)readRecordLine(text);
    checkCurve(lenient);

    QString error;
    const std::optional<SpiralParameters> strict = readStrictRecord(text, error);
    if (strict) {
        const QString again = recordText(*strict);
        QString againError;
        const std::optional<SpiralParameters> reread = readStrictRecord(again, againError);
        require(reread && *reread == *strict, "strict: a record written back reads the same");
        require(readRecord(again) == *strict, "a record the strict reader takes reads the same leniently");
        checkCurve(*strict);
    } else {
        require(!error.isEmpty(), "strict: a refusal names its reason");
    }
    return 0;
}
