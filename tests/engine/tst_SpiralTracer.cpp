#include "TestRegistry.h"

#include "engine/SpiralTracer.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

using namespace orbelin;

namespace {

// A sink and observer that takes the segments one at a time.
class SegmentHost : public SegmentSink, public RunObserver {
public:
    void drawPolyline(const PassPen& pass, const float* xy, qsizetype points) override {
        for (qsizetype i = 0; i + 1 < points; ++i)
            drawSegment(pass, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
    }
    virtual void drawSegment(const PassPen& pass, float x1, float y1, float x2, float y2) = 0;
};

// Records what the tracer asks of its host, in order.
class RecordingHost : public SegmentHost {
public:
    qint64 segments = 0;
    int refreshes = 0;
    int stopPolls = 0;
    QList<qint64> ticksAfter; // segment numbers (counted from 1 across calls) at each slide tick
    QList<float> maxima;
    QList<float> values;
    QList<QLineF> firstSegments; // the first few segments of the first call
    std::function<bool(const RecordingHost&)> stopWhen = [](const RecordingHost&) { return false; };

    QList<PassPen> passes; // each pass handed over, once for its first segment and again after another
    void drawSegment(const PassPen& pass, float x1, float y1, float x2, float y2) override {
        ++segments;
        if (firstSegments.size() < 3)
            firstSegments.append(QLineF(x1, y1, x2, y2));
        if (passes.isEmpty() || !(passes.last() == pass))
            passes.append(pass);
    }
    void setProgressMax(float max) override { maxima.append(max); }
    void setProgressValue(float value) override { values.append(value); }
    bool stopRequested() override {
        ++stopPolls;
        return stopWhen(*this);
    }
    void slideTick() override { ticksAfter.append(segments); }
    void refresh() override { ++refreshes; }
};

SpiralInputs inputs(int outer, int inner, bool inside) {
    SpiralInputs in;
    in.spiral.outer = outer;
    in.spiral.inner = inner;
    in.spiral.outside = !inside;
    in.spiral.centerX = 160;
    in.spiral.centerY = 120;
    return in;
}

// A whole run as the window makes it: one call, or one call per gradient pass with pen widths
// counting down from the number of passes.
void runPasses(SpiralInputs in, RecordingHost& host, qint32& segmentCount) {
    for (int k = in.GradientPasses; k >= 1; --k) {
        in.pass = {in.GradientPasses - k, {in.spiral.type == 2 ? k : 3, kBlack}};
        DrawSpiral(in, segmentCount, host, host);
    }
}

// Every call the tracer makes on its host, in order, with the exact bits of its arguments.
class CallLog : public SegmentHost {
public:
    std::vector<quint64> calls;
    qint64 stopAtPoll = -1; // the poll (counted from 0) from which a stop is requested
    qint64 polls = 0;

    void drawSegment(const PassPen& pass, float x1, float y1, float x2, float y2) override {
        for (const float v : {x1, y1, x2, y2})
            add(1, std::bit_cast<quint32>(v));
        add(7, quint32(pass.index) << 16 | quint32(pass.pen.width));
        add(8, quint32(pass.pen.color));
    }
    void setProgressMax(float max) override { add(2, std::bit_cast<quint32>(max)); }
    void setProgressValue(float value) override { add(3, std::bit_cast<quint32>(value)); }
    bool stopRequested() override {
        const bool stop = stopAtPoll >= 0 && polls >= stopAtPoll;
        ++polls;
        add(4, stop);
        return stop;
    }
    void slideTick() override { add(5, 0); }
    void refresh() override { add(6, 0); }

private:
    void add(quint64 kind, quint32 bits) { calls.push_back(kind << 32 | bits); }
};

// The tracer as a plain loop, one segment after the other, every point traced where it is drawn:
// what the tracer must do on its host, call for call.
void plainDrawSpiral(const SpiralInputs& in, qint32& SegmentCount, CallLog& host) {
    const SpiralParameters& s = in.spiral;
    const int r = signedInner(s.inner, !s.outside);
    const double pi = tracerPi();
    const int turns = closureCount(s.outer, r);
    const double factor = 0.01 * s.scalePercent;
    const double outer = factor * s.outer;
    const double inner = factor * r;
    const double offset = orbelin::scaledOffset(s.offset, s.scalePercent);
    const bool gradient = s.isGradient();
    host.setProgressMax(float(gradient ? turns * in.GradientPasses : turns));
    if (gradient && host.stopRequested())
        return;
    CurvePoint previous = curvePoint(outer, inner, offset, 2.0 * pi);
    const qint32 interval = in.SlidesOn ? slideInterval(turns, in.GradientPasses, in.SlideCount) : 0;
    const float increment = float(pi / 720.0);
    const float bound = float(2.0 * pi);
    int refreshCounter = 0;
    for (int j = 1; j <= turns; ++j) {
        if (host.stopRequested())
            return;
        for (float h = 0.0f; h <= bound; h = h + increment) {
            const CurvePoint p = curvePoint(outer, inner, offset, (2.0 * j) * pi + double(h));
            host.drawSegment(in.pass, float(previous.x + s.centerX), float(previous.y + s.centerY),
                             float(p.x + s.centerX), float(p.y + s.centerY));
            previous = p;
            ++refreshCounter;
            if (in.SlidesOn && ++SegmentCount == interval) {
                host.slideTick();
                SegmentCount = 0;
            }
            if (refreshCounter == kRefreshPeriod) {
                host.refresh();
                refreshCounter = 0;
            }
        }
        host.setProgressValue(float(gradient ? j + turns * (in.GradientPasses - in.pass.pen.width) : j));
    }
}

// A run's passes as the window draws them: by the plain loop, by the tracer tracing every pass, or
// by the tracer drawing the later passes from the points kept in `traced`.
enum class Tracer { Plain, Tracing, Kept };
CallLog logRun(SpiralInputs in, qint64 stopAtPoll, Tracer tracer, TracedSpiral* traced = nullptr) {
    CallLog log;
    log.stopAtPoll = stopAtPoll;
    qint32 segmentCount = 0;
    for (int k = in.GradientPasses; k >= 1; --k) {
        in.pass = {in.GradientPasses - k, {k, ColorValue(k * 0x010203)}};
        if (tracer == Tracer::Plain)
            plainDrawSpiral(in, segmentCount, log);
        else
            DrawSpiral(in, segmentCount, log, log, tracer == Tracer::Kept ? traced : nullptr);
    }
    return log;
}

} // namespace

class tst_SpiralTracer : public QObject {
    Q_OBJECT
private slots:
    void closureCount_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<int>("turns");
        QTest::newRow("72/16 inside") << 72 << 16 << true << 2;
        QTest::newRow("64/16 inside") << 64 << 16 << true << 1;
        QTest::newRow("16/64 inside") << 16 << 64 << true << 4;
        QTest::newRow("60/25 outside") << 60 << 25 << false << 5;
        QTest::newRow("7/3 inside") << 7 << 3 << true << 3;
        QTest::newRow("1/5 outside") << 1 << 5 << false << 5;
        QTest::newRow("149/80 inside") << 149 << 80 << true << 80;
        QTest::newRow("equal radii") << 40 << 40 << false << 1;
        QTest::newRow("inner 0 is 1") << 7 << 0 << true << 1;
        QTest::newRow("150/80") << 150 << 80 << true << 8;
    }
    void closureCount() {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(bool, inside);
        QFETCH(int, turns);
        QCOMPARE(orbelin::closureCount(outer, signedInner(inner, inside)), turns);
        QCOMPARE(orbelin::closureCount(outer, signedInner(inner, inside)),
                 qAbs(signedInner(inner, inside)) / std::gcd(outer, qAbs(signedInner(inner, inside))));

        // A simple call draws exactly 1440 segments per turn and sets its progress per turn.
        RecordingHost host;
        qint32 segmentCount = 0;
        DrawSpiral(inputs(outer, inner, inside), segmentCount, host, host);
        QCOMPARE(host.segments, qint64(turns) * kSegmentsPerTurn);
        QCOMPARE(host.maxima, QList<float>{float(turns)});
        QCOMPARE(host.values.size(), turns);
        for (int j = 1; j <= turns; ++j)
            QCOMPARE(host.values[j - 1], float(j));
    }

    // The defaults: two turns, a zero-length first segment, 28 refreshes.
    void defaultSpiral() {
        RecordingHost host;
        qint32 segmentCount = 0;
        DrawSpiral(inputs(72, 16, true), segmentCount, host, host);
        QCOMPARE(host.segments, 2880);
        QCOMPARE(host.refreshes, 28);
        QCOMPARE(segmentCount, 0); // slides off: untouched
        const QLineF first = host.firstSegments[0];
        QCOMPARE(first.p1(), first.p2());
        // At t = 2 pi the pen of the default spiral passes through the centre.
        QCOMPARE(first.p1(), QPointF(160, 120));
        QVERIFY(host.firstSegments[1].length() > 0.1);
    }

    void scaledOffset_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("scaled");
        QTest::newRow("25 at 50") << 25 << 50 << 12;
        QTest::newRow("15 at 50") << 15 << 50 << 8;
        QTest::newRow("3 at 150") << 3 << 150 << 4;
        QTest::newRow("40 at 500") << 40 << 500 << 200;
        QTest::newRow("5 at 10") << 5 << 10 << 0;
        QTest::newRow("60 at -25") << 60 << -25 << -15;
    }
    void scaledOffset() {
        QFETCH(int, offset);
        QFETCH(int, scale);
        QFETCH(int, scaled);
        QCOMPARE(orbelin::scaledOffset(offset, scale), scaled);
    }

    // The radii are scaled without rounding: at 10 % R 72 is 7.2 and r 1.6 (outside), the offset
    // 4; the start point is (R + r) + (r - d) = 6.4 from the centre (7 with rounded radii).
    void radiiNotRounded() {
        RecordingHost host;
        qint32 segmentCount = 0;
        SpiralInputs in = inputs(72, 16, false);
        in.spiral.scalePercent = 10;
        DrawSpiral(in, segmentCount, host, host);
        QCOMPARE(float(host.firstSegments[0].x1()), 166.4f);
        QCOMPARE(float(host.firstSegments[0].y1()), 120.0f);
    }

    void slideTicks_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("slideCount");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("ticks");
        QTest::newRow("n 2, 10 slides") << 72 << 16 << 1 << 1 << 10 << 360 << 8;
        QTest::newRow("n 1, 100 slides") << 64 << 16 << 1 << 1 << 100 << 15 << 96;
        QTest::newRow("n 1, 9 slides") << 64 << 16 << 1 << 1 << 9 << 206 << 6;
        QTest::newRow("n 1, 66 slides") << 64 << 16 << 1 << 1 << 66 << 22 << 65;
        QTest::newRow("gradient n 2, 3 passes") << 72 << 16 << 2 << 3 << 10 << 1080 << 8;
        QTest::newRow("n 80, 20 passes, 3 slides") << 149 << 80 << 2 << 20 << 3 << 2304000 << 1;
    }
    void slideTicks() {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, type);
        QFETCH(int, passes);
        QFETCH(int, slideCount);
        QFETCH(int, interval);
        QFETCH(int, ticks);
        const int turns = orbelin::closureCount(outer, -inner);
        QCOMPARE(slideInterval(turns, passes, slideCount), interval);

        SpiralInputs in = inputs(outer, inner, true);
        in.spiral.type = type;
        in.GradientPasses = passes;
        in.SlidesOn = true;
        in.SlideCount = slideCount;
        RecordingHost host;
        qint32 segmentCount = 0;
        runPasses(in, host, segmentCount);
        QCOMPARE(host.segments, qint64(turns) * passes * kSegmentsPerTurn);
        QCOMPARE(host.ticksAfter.size(), ticks);
        for (int i = 0; i < ticks; ++i)
            QCOMPARE(host.ticksAfter[i], qint64(i + 1) * interval);
        QCOMPARE(segmentCount, qint32(host.segments - qint64(ticks) * interval));
    }

    // Slides off: the count is neither used nor changed.
    void noSlidesLeavesCount() {
        RecordingHost host;
        qint32 segmentCount = 7;
        DrawSpiral(inputs(64, 16, true), segmentCount, host, host);
        QCOMPARE(segmentCount, 7);
        QVERIFY(host.ticksAfter.isEmpty());
    }

    // Gradient n = 2 with 3 passes: the range is 6 on every pass, the values climb 1..6.
    void gradientProgress() {
        SpiralInputs in = inputs(72, 16, true);
        in.spiral.type = 2;
        in.GradientPasses = 3;
        RecordingHost host;
        qint32 segmentCount = 0;
        runPasses(in, host, segmentCount);
        QCOMPARE(host.maxima, (QList<float>{6, 6, 6}));
        QCOMPARE(host.values, (QList<float>{1, 2, 3, 4, 5, 6}));
    }

    // Every pass of a gradient run hands its segments on in its own place in the run and pen, also
    // when the later passes draw the points the first one kept: the passes reaching the sink are
    // the drawing's passes, in order, each with all its segments, and the progress counts them.
    void gradientPassesReachSink() {
        SpiralParameters s;
        s.type = 2;
        s.penWidth = 4;
        s.color1 = rgbValue(0, 0, 0);
        s.color2 = rgbValue(255, 0, 90);
        s.centerX = 160;
        s.centerY = 120;
        const QList<SpiralPass> passes = spiralPasses(s);
        QCOMPARE(passes.size(), 4);
        SpiralInputs in = tracerInputs(s);
        RecordingHost host;
        qint32 segmentCount = 0;
        TracedSpiral traced;
        QList<PassPen> expected;
        for (qsizetype k = 0; k < passes.size(); ++k) {
            in.pass = {int(k), passes[k]};
            expected.append(in.pass);
            const qint64 before = host.segments;
            DrawSpiral(in, segmentCount, host, host, &traced);
            QCOMPARE(host.segments - before, 2 * kSegmentsPerTurn);
        }
        QCOMPARE(host.passes, expected);
        QCOMPARE(host.values, (QList<float>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(traced.segmentsPerPass(), 2 * kSegmentsPerTurn);
    }

    // A stop asked for during a turn: that turn is drawn to its end, the next does not start and
    // gets no progress value. The stop request is read only at the start of each turn.
    void stopDuringTurn() {
        RecordingHost host;
        host.stopWhen = [](const RecordingHost& h) { return h.segments > 100; };
        qint32 segmentCount = 0;
        DrawSpiral(inputs(60, 25, false), segmentCount, host, host);
        QCOMPARE(host.segments, kSegmentsPerTurn);
        QCOMPARE(host.values, QList<float>{1});
        QCOMPARE(host.maxima, QList<float>{5});
        QCOMPARE(host.stopPolls, 2);
    }

    void stopBeforeFirstTurn_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("polls");
        QTest::newRow("simple") << 1 << 1;
        QTest::newRow("gradient pass returns on entry") << 2 << 1;
    }
    void stopBeforeFirstTurn() {
        QFETCH(int, type);
        QFETCH(int, polls);
        SpiralInputs in = inputs(72, 16, true);
        in.spiral.type = type;
        in.GradientPasses = type == 2 ? 4 : 1;
        in.SlidesOn = true;
        in.pass = {0, {4, kBlack}};
        RecordingHost host;
        host.stopWhen = [](const RecordingHost&) { return true; };
        qint32 segmentCount = 5;
        DrawSpiral(in, segmentCount, host, host);
        QCOMPARE(host.segments, 0);
        QCOMPARE(host.maxima, QList<float>{float(type == 2 ? 8 : 2)});
        QVERIFY(host.values.isEmpty());
        QCOMPARE(host.stopPolls, polls);
        QCOMPARE(segmentCount, 5);
    }

    // Every turn polls once (a gradient pass once more on entry), and every turn's last segment
    // ends where the next turn's first begins: 1440 steps close the turn.
    void pollsAndContinuity() {
        SpiralInputs in = inputs(60, 25, false);
        in.spiral.type = 2;
        in.GradientPasses = 3;
        RecordingHost host;
        qint32 segmentCount = 0;
        DrawSpiral(in, segmentCount, host, host);
        QCOMPARE(host.stopPolls, 1 + 5);

        struct ChainHost : RecordingHost {
            QPointF last{qQNaN(), qQNaN()};
            double worstJoin = 0;
            void drawSegment(const PassPen& pass, float x1, float y1, float x2, float y2) override {
                if (!std::isnan(last.x()))
                    worstJoin = qMax(worstJoin, QLineF(last, QPointF(x1, y1)).length());
                last = QPointF(x2, y2);
                RecordingHost::drawSegment(pass, x1, y1, x2, y2);
            }
        } chain;
        DrawSpiral(inputs(60, 25, false), segmentCount, chain, chain);
        QCOMPARE(chain.worstJoin, 0.0);
    }

    // The tracer makes the same calls on the host, bit for bit, as the plain loop, whether it traces
    // every pass or draws the later passes from the points kept by the first: random curves,
    // scales, centres, passes, slides and stops, with the kept points left over from the round
    // before (another curve, or the same one stopped part way).
    void keptPointsSameAsTracing() {
        QRandomGenerator random(15);
        TracedSpiral traced;
        SpiralInputs in;
        for (int round = 0; round < 60; ++round) {
            if (round == 0 || random.bounded(4) != 0) {
                in.spiral.outer = random.bounded(1, 50);
                in.spiral.inner = random.bounded(0, 50);
                in.spiral.outside = random.bounded(2) == 1;
                in.spiral.offset = random.bounded(-40, 120);
                in.spiral.scalePercent = random.bounded(2) == 1 ? 100 : random.bounded(1, 1000);
                in.spiral.centerX = random.bounded(2) == 1 ? random.bounded(2000) / 2.0
                                                           : random.generateDouble() * 3000 - 500;
                in.spiral.centerY = random.bounded(2000) / 2.0;
            }
            in.spiral.type = random.bounded(3) == 0 ? 1 : 2;
            in.GradientPasses = in.spiral.type == 2 ? random.bounded(1, 6) : 1;
            in.SlidesOn = random.bounded(2) == 1;
            in.SlideCount = random.bounded(3, 101);
            const qint64 stopAt = random.bounded(3) == 0 ? random.bounded(0, 60) : -1;

            const CallLog expected = logRun(in, stopAt, Tracer::Plain);
            const bool kept = random.bounded(2) == 1;
            const CallLog replayed = logRun(in, stopAt, kept ? Tracer::Kept : Tracer::Tracing, &traced);
            const auto differ = std::mismatch(expected.calls.begin(), expected.calls.end(),
                                              replayed.calls.begin(), replayed.calls.end());
            QVERIFY2(differ.first == expected.calls.end() && differ.second == replayed.calls.end(),
                     qPrintable(QStringLiteral("round %1: %2 %3 %4 offset %5 scale %6 centre %7, %8 "
                                               "passes, stop at poll %9, %12: call %10 of %11 differs")
                                    .arg(round)
                                    .arg(in.spiral.outer)
                                    .arg(in.spiral.inner)
                                    .arg(in.spiral.outside ? "outside" : "inside")
                                    .arg(in.spiral.offset)
                                    .arg(in.spiral.scalePercent)
                                    .arg(QString::number(in.spiral.centerX, 'g', 17))
                                    .arg(in.GradientPasses)
                                    .arg(stopAt)
                                    .arg(differ.first - expected.calls.begin())
                                    .arg(expected.calls.size())
                                    .arg(kept ? "kept points" : "tracing")));
        }
    }
};

ORBELIN_TEST(tst_SpiralTracer)
#include "tst_SpiralTracer.moc"
