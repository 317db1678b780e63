#include "TestRegistry.h"

#include "engine/CurveKind.h"
#include "engine/SpiralRecord.h"
#include "engine/SpiralRun.h"
#include "explore/Explore.h"
#include "explore/SeededRandom.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace orbelin;

namespace {

// The drawing Surprise starts from on a canvas of `size`: the default pen in black, centred.
SpiralParameters baseOn(QSize size, qint32 scale = 100) {
    SpiralParameters s;
    s.scalePercent = scale;
    s.centerX = size.width() * 0.5;
    s.centerY = size.height() * 0.5;
    return s;
}

ExploreLimits limitsOn(QSize size, int turns = kDefaultTurnLimit) {
    ExploreLimits limits;
    limits.canvas = size;
    limits.turnLimit = turns;
    return limits;
}

// The fields of a record, its text cut at each ';'.
QStringList recordFields(const SpiralParameters& s) {
    return recordText(s).split(u';', Qt::SkipEmptyParts);
}

// Whether the kinds of the curve-kind seam have their own tracing yet (until then every kind is
// traced as the circles, and a surprise of another kind means nothing).
bool kindTraced(CurveKindId id) {
    return curveKind(id).id() == id;
}

} // namespace

class tst_Explore : public QObject {
    Q_OBJECT
private slots:
    // The generator is splitmix64 to the bit (its published first outputs from state 0), started
    // from the seed's mix, so a seed means the same curve everywhere.
    void generatorIsSplitmix() {
        quint64 state = 0;
        for (quint64 expected : {0xE220A8397B1DCDAFULL, 0x6E789E6AA1B965F4ULL, 0x06C45D188009454FULL})
            QCOMPARE(SeededRandom::mix(state += SeededRandom::kGamma), expected);
        for (quint64 seed : {0ULL, 1ULL, 983ULL}) {
            SeededRandom random(seed);
            quint64 z = SeededRandom::mix(seed + SeededRandom::kGamma);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(random.next(), SeededRandom::mix(z += SeededRandom::kGamma));
        }
        // Neighbouring seeds do not share their numbers.
        SeededRandom a(983), b(984);
        a.next();
        QVERIFY(a.next() != b.next());
        SeededRandom range(7);
        for (int i = 0; i < 1000; ++i) {
            const int v = range.between(-3, 5);
            QVERIFY(v >= -3 && v <= 5);
        }
    }

    // A thousand seeds of each kind: every curve obeys the rules, closes within the limit, is no
    // repeat of the ten before it, and drawn at 320 x 240 inks between 2 % and 60 % of the canvas.
    void thousandSeeds_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("circles") << int(CurveKindId::Circles);
        QTest::newRow("kit") << int(CurveKindId::Kit);
        QTest::newRow("rotors") << int(CurveKindId::Rotors);
        QTest::newRow("track") << int(CurveKindId::Track);
    }
    void thousandSeeds() {
        QFETCH(int, kind);
        const auto id = CurveKindId(kind);
        if (!kindTraced(id))
            QSKIP("this kind is not traced on its own yet");
        const QSize size(320, 240);
        const ExploreLimits limits = limitsOn(size);
        QStringList recent;
        QImage image(size, QImage::Format_RGB32);
        for (quint64 seed = 0; seed < 1000; ++seed) {
            const std::optional<SurpriseCurve> found = surpriseCurve(seed, id, baseOn(size), limits);
            QVERIFY2(found, qPrintable(QStringLiteral("seed %1").arg(seed)));
            const SpiralParameters& s = found->spiral;
            QCOMPARE(s.kind(), id);
            QCOMPARE(checkCurve(s, limits), CurveVerdict::Fine);
            const CurveFacts facts = curveFacts(s);
            QVERIFY(facts.closes);
            QVERIFY(facts.turns >= 1 && facts.turns <= limits.turnLimit);
            const QString text = recordText(s) + QString::number(s.scalePercent);
            QVERIFY2(!recent.contains(text),
                     qPrintable(QStringLiteral("seed %1 repeats %2").arg(seed).arg(text)));
            recent.append(text);
            if (recent.size() > 10)
                recent.removeFirst();
            image.fill(Qt::white);
            drawSpiralRun(image, s);
            qint64 inked = 0;
            for (int y = 0; y < size.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    inked += (row[x] & 0xFFFFFF) != 0xFFFFFF;
            }
            const double share = double(inked) / (size.width() * size.height());
            QVERIFY2(share >= 0.02 && share <= 0.60,
                     qPrintable(QStringLiteral("seed %1 inks %2").arg(seed).arg(share)));
        }
    }

    // The same seed gives the same curve; another seed or kind another; the pen and colours of
    // the controls are kept.
    void seedsAreReproducible() {
        const QSize size(640, 480);
        SpiralParameters base = baseOn(size);
        base.penWidth = 5;
        base.color1 = 0x0000FF;
        const std::optional<SurpriseCurve> a = surpriseCurve(42, CurveKindId::Circles, base, limitsOn(size));
        const std::optional<SurpriseCurve> b = surpriseCurve(42, CurveKindId::Circles, base, limitsOn(size));
        const std::optional<SurpriseCurve> c = surpriseCurve(43, CurveKindId::Circles, base, limitsOn(size));
        QVERIFY(a && b && c);
        QCOMPARE(a->spiral, b->spiral);
        QVERIFY(a->spiral != c->spiral);
        QCOMPARE(a->spiral.penWidth, 5);
        QCOMPARE(a->spiral.color1, ColorValue(0x0000FF));
        QCOMPARE(a->spiral.centerX, 320.0);
    }

    // The scale stays when the curve fits at it, and is chosen when it does not.
    void scaleKeptOrChosen() {
        const QSize size(320, 240);
        const ExploreLimits limits = limitsOn(size);
        int kept = 0;
        for (quint64 seed = 0; seed < 50; ++seed) {
            const std::optional<SurpriseCurve> found =
                surpriseCurve(seed, CurveKindId::Circles, baseOn(size, 100), limits);
            QVERIFY(found);
            QCOMPARE(found->scaleChosen, found->spiral.scalePercent != 100);
            kept += !found->scaleChosen;
            QVERIFY(curveFacts(found->spiral).reach <= roomAround(found->spiral, limits));
        }
        QVERIFY(kept > 0);
        // At 2000 % nothing fits: every surprise comes with its own scale.
        const std::optional<SurpriseCurve> big =
            surpriseCurve(5, CurveKindId::Circles, baseOn(size, 2000), limits);
        QVERIFY(big);
        QVERIFY(big->scaleChosen);
        QVERIFY(big->spiral.scalePercent < 2000);
    }

    // What the rules refuse.
    void rules_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<qint32>("scale");
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("verdict");
        QTest::newRow("fine") << 72 << 16 << 40 << false << 100 << 20 << int(CurveVerdict::Fine);
        QTest::newRow("wheel equal to the ring")
            << 60 << 60 << 20 << false << 100 << 20 << int(CurveVerdict::Degenerate);
        QTest::newRow("pen at the wheel's centre")
            << 60 << 20 << 20 << true << 100 << 20 << int(CurveVerdict::Degenerate);
        QTest::newRow("half wheel, pen on the rim (a line)")
            << 80 << 40 << 0 << false << 100 << 20 << int(CurveVerdict::Degenerate);
        QTest::newRow("closes after 80 turns")
            << 149 << 80 << 30 << false << 50 << 20 << int(CurveVerdict::Open);
        QTest::newRow("beyond the canvas")
            << 72 << 16 << 40 << false << 200 << 20 << int(CurveVerdict::TooLarge);
        QTest::newRow("a speck") << 72 << 16 << 40 << false << 2 << 20 << int(CurveVerdict::Degenerate);
        QTest::newRow("too little ink") << 30 << 10 << 5 << false << 100 << 20 << int(CurveVerdict::Sparse);
        QTest::newRow("too dense") << 100 << 49 << 0 << false << 100 << 100 << int(CurveVerdict::TooDense);
    }
    void rules() {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, offset);
        QFETCH(bool, outside);
        QFETCH(qint32, scale);
        QFETCH(int, turns);
        QFETCH(int, verdict);
        const QSize size(320, 240);
        SpiralParameters s = baseOn(size, scale);
        s.outer = outer;
        s.inner = inner;
        s.offset = offset;
        s.outside = outside;
        QCOMPARE(int(checkCurve(s, limitsOn(size, turns))), verdict);
    }

    // Evolve: eight children, each differing from the parent in exactly one field of its record
    // and from each other, each obeying the rules, each with its change as a caption; the same
    // seed breeds the same children, another seed others.
    void evolveChildrenDifferInOneField() {
        const QSize size(320, 240);
        const ExploreLimits limits = limitsOn(size);
        for (quint64 seed = 0; seed < 20; ++seed) {
            const std::optional<SurpriseCurve> parent =
                surpriseCurve(seed, CurveKindId::Circles, baseOn(size), limits);
            QVERIFY(parent);
            const QList<EvolveChild> children = evolveChildren(parent->spiral, seed, limits);
            QCOMPARE(children.size(), kEvolveChildren);
            const QStringList parentFields = recordFields(parent->spiral);
            QSet<QString> seen;
            static const QRegularExpression caption(
                QStringLiteral("^(outer|inner|offset|face) \\S+ \u2192 \\S+$"));
            for (const EvolveChild& child : children) {
                const QStringList fields = recordFields(child.spiral);
                QCOMPARE(fields.size(), parentFields.size());
                int differing = 0;
                for (qsizetype i = 0; i < fields.size(); ++i)
                    differing += fields[i] != parentFields[i];
                QCOMPARE(differing, 1);
                QCOMPARE(child.spiral.scalePercent, parent->spiral.scalePercent);
                QVERIFY2(caption.match(child.caption).hasMatch(), qPrintable(child.caption));
                QVERIFY(child.caption.startsWith(child.parameter));
                QCOMPARE(checkCurve(child.spiral, limits), CurveVerdict::Fine);
                seen.insert(recordText(child.spiral));
            }
            QCOMPARE(seen.size(), children.size());
            const QList<EvolveChild> again = evolveChildren(parent->spiral, seed, limits);
            for (qsizetype i = 0; i < children.size(); ++i)
                QCOMPARE(again[i].spiral, children[i].spiral);
            const QList<EvolveChild> other = evolveChildren(parent->spiral, seed + 1000, limits);
            bool differs = false;
            for (qsizetype i = 0; i < std::min(other.size(), children.size()); ++i)
                differs = differs || other[i].spiral != children[i].spiral;
            QVERIFY(differs);
        }
    }

    // A caption names the change with the values before and after.
    void evolveCaption() {
        const QSize size(320, 240);
        SpiralParameters parent = baseOn(size);
        const QList<EvolveChild> children = evolveChildren(parent, 1, limitsOn(size));
        QVERIFY(!children.isEmpty());
        for (const EvolveChild& child : children) {
            QString expected;
            if (child.parameter == u"outer")
                expected = QStringLiteral("outer 72 \u2192 %1").arg(child.spiral.outer);
            else if (child.parameter == u"inner")
                expected = QStringLiteral("inner 16 \u2192 %1").arg(child.spiral.inner);
            else if (child.parameter == u"offset")
                expected = QStringLiteral("offset 40 \u2192 %1").arg(child.spiral.offset);
            else
                expected = QStringLiteral("face inside \u2192 outside");
            QCOMPARE(child.caption, expected);
        }
    }

    // The facts line as orbelin-render prints it.
    void factsLine() {
        SpiralParameters s;
        QCOMPARE(orbelin::factsLine(s),
                 QStringLiteral("turns=2 petals=9 symmetry=9 segments=2880 closes=yes"));
    }
};

ORBELIN_TEST(tst_Explore)
#include "tst_Explore.moc"
