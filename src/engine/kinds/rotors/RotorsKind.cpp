#include "engine/kinds/rotors/RotorsKind.h"

#include "common/Numbers.h"
#include "engine/SpiralRecord.h"
#include "engine/SpiralTracer.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace orbelin {

namespace {

// Points are computed exactly (one sine and cosine an arm) at every kAnchor-th point and from there
// by one complex product an arm with a table of the arms' turns over 0 .. kAnchor - 1 steps: every
// point depends on its index only, never on where a block of points began.
constexpr int kAnchor = 32;

int armCount(const CurveShape& shape) {
    return std::clamp(shape.armCount, 0, kMaxArms);
}

struct RotorTiming {
    qint64 cycleGcd = 1; // gcd of the rates: the curve closes after t = 2 pi / cycleGcd
    qint64 turns = 0;    // |r_1| / cycleGcd
    qint64 perTurn = 0;  // segments a turn
    int symmetry = 0;
};

RotorTiming timing(const CurveShape& shape) {
    RotorTiming r;
    const int n = armCount(shape);
    if (n == 0 || shape.arms[0].rate == 0)
        return r;
    int g = 0;
    int fastest = 0;
    int differences = 0;
    for (int k = 0; k < n; ++k) {
        const int rate = shape.arms[std::size_t(k)].rate;
        g = std::gcd(g, std::abs(rate));
        fastest = std::max(fastest, std::abs(rate));
        differences = std::gcd(differences, std::abs(rate - shape.arms[0].rate));
    }
    if (g == 0)
        return r;
    r.cycleGcd = g;
    r.turns = std::abs(shape.arms[0].rate) / g;
    // The fastest arm goes round |fastest| / g times in a cycle: a turn (of the first arm) gets
    // 1440 segments for each time the fastest arm goes round in it, rounded up, so that every arm
    // has at least 1440 segments a revolution, as many as a classic turn.
    const qint64 fastPerCycle = fastest / g;
    r.perTurn = (qint64(kSegmentsPerTurn) * fastPerCycle + r.turns - 1) / r.turns;
    // Rates that all agree modulo m (m the gcd of their differences) turn the curve by
    // 2 pi r_1 / m when t moves on by 2 pi / m. With the rates' own gcd g (which divides m and is
    // gcd(m, r_1)) that turn generates m / g distinct turns: the curve has m / g-fold symmetry
    // (m-fold when the rates have no common divisor). All rates equal, it is a circle.
    r.symmetry = differences == 0 ? 1 : differences / g;
    return r;
}

class RotorsTrace final : public CurveTrace {
public:
    explicit RotorsTrace(const SpiralParameters& s) {
        const CurveShape& shape = s.shape;
        const RotorTiming r = timing(shape);
        n_ = armCount(shape);
        const double factor = 0.01 * s.scalePercent;
        const double pi = tracerPi();
        const qint64 total = std::max<qint64>(1, r.turns * r.perTurn);
        dt_ = 2.0 * pi / double(r.cycleGcd) / double(total);
        for (int k = 0; k < n_; ++k) {
            const RotorArm& a = shape.arms[std::size_t(k)];
            length_[k] = factor * a.length;
            rate_[k] = a.rate;
            phase_[k] = a.phase * pi / 180.0;
            for (int j = 0; j < kAnchor; ++j) {
                const double angle = double(a.rate) * double(j) * dt_;
                stepCos_[k][j] = std::cos(angle);
                stepSin_[k][j] = std::sin(angle);
            }
        }
    }

    void points(qint64 first, qsizetype count, double* xy) const override {
        std::array<double, kMaxArms> ax{};
        std::array<double, kMaxArms> ay{};
        qint64 anchor = -1;
        for (qsizetype i = 0; i < count; ++i) {
            const qint64 index = first + i;
            const qint64 a = index - index % kAnchor;
            if (a != anchor) {
                anchor = a;
                const double t = double(a) * dt_;
                for (int k = 0; k < n_; ++k) {
                    const double angle = double(rate_[k]) * t + phase_[k];
                    ax[k] = length_[k] * std::cos(angle);
                    ay[k] = length_[k] * std::sin(angle);
                }
            }
            const int j = int(index - a);
            double x = 0.0;
            double y = 0.0;
            for (int k = 0; k < n_; ++k) {
                x += ax[k] * stepCos_[k][j] - ay[k] * stepSin_[k][j];
                y += ax[k] * stepSin_[k][j] + ay[k] * stepCos_[k][j];
            }
            xy[2 * i] = x;
            xy[2 * i + 1] = y;
        }
    }

private:
    int n_ = 0;
    double dt_ = 0.0;
    std::array<double, kMaxArms> length_{};
    std::array<int, kMaxArms> rate_{};
    std::array<double, kMaxArms> phase_{};
    double stepCos_[kMaxArms][kAnchor] = {};
    double stepSin_[kMaxArms][kAnchor] = {};
};

} // namespace

QString RotorsKind::name() const {
    return QStringLiteral("Rotors");
}

QString RotorsKind::keyword() const {
    return QStringLiteral("rotors");
}

CurveFacts RotorsKind::facts(const SpiralParameters& s) const {
    CurveFacts f;
    const RotorTiming r = timing(s.shape);
    if (r.turns == 0)
        return f;
    f.turns = r.turns;
    f.segmentsPerTurn = r.perTurn;
    f.symmetry = r.symmetry;
    f.petals = r.symmetry;
    const double factor = 0.01 * s.scalePercent;
    double reach = 0.0;
    double speed = 0.0;
    for (int k = 0; k < armCount(s.shape); ++k) {
        const RotorArm& a = s.shape.arms[std::size_t(k)];
        reach += std::abs(factor * a.length);
        speed += std::abs(factor * a.length * a.rate);
    }
    const double dt = 2.0 * tracerPi() / double(r.cycleGcd) / double(r.turns * r.perTurn);
    f.reach = reach;
    f.longestSegment = speed * dt * 1.001;
    return f;
}

std::unique_ptr<CurveTrace> RotorsKind::trace(const SpiralParameters& s) const {
    return std::make_unique<RotorsTrace>(s);
}

QString RotorsKind::recordFields(const SpiralParameters& s) const {
    QStringList arms;
    for (int k = 0; k < armCount(s.shape); ++k) {
        const RotorArm& a = s.shape.arms[std::size_t(k)];
        QString arm = QStringLiteral("%1@%2").arg(a.length).arg(a.rate);
        if (a.phase != 0)
            arm += QStringLiteral("+%1").arg(a.phase);
        arms << arm;
    }
    return QStringLiteral("arms=%1; ").arg(arms.join(u','));
}

QStringList RotorsKind::fieldNames() const {
    return {QStringLiteral("arms")};
}

bool RotorsKind::readFields(const QHash<QString, QString>& fields, bool strict, SpiralParameters& s,
                            QString& error) const {
    CurveShape& shape = s.shape;
    const auto found = fields.constFind(QStringLiteral("arms"));
    if (found == fields.constEnd()) {
        if (strict) {
            error = QStringLiteral("arms is missing");
            return false;
        }
        // No arms to read: the two the program starts with, as for too few arms below.
        shape.arms = {};
        shape.arms[0] = RotorArm{60, 1, 0};
        shape.arms[1] = RotorArm{30, -7, 0};
        shape.armCount = 2;
        return true;
    }
    const QList<QStringView> parts = QStringView(*found).trimmed().split(u',');
    if (strict && (parts.size() < 2 || parts.size() > kMaxArms)) {
        error = QStringLiteral("arms has %1 arms, not 2 to %2").arg(parts.size()).arg(kMaxArms);
        return false;
    }
    std::array<RotorArm, kMaxArms> arms{};
    int count = 0;
    for (QStringView part : parts) {
        if (count == kMaxArms)
            break;
        part = part.trimmed();
        // LENGTH@RATE or LENGTH@RATE+PHASE
        const qsizetype at = part.indexOf(u'@');
        const qsizetype plus = at < 0 ? -1 : part.indexOf(u'+', at + 1);
        QStringView lengthText = at < 0 ? part : part.first(at);
        QStringView rateText =
            at < 0 ? QStringView() : part.sliced(at + 1, (plus < 0 ? part.size() : plus) - at - 1);
        QStringView phaseText = plus < 0 ? QStringView() : part.sliced(plus + 1);
        RotorArm arm;
        if (strict) {
            const std::optional<qint64> lengthRead = recordNumber(lengthText.trimmed());
            const std::optional<qint64> rateRead = at < 0 ? std::nullopt : recordNumber(rateText.trimmed());
            const std::optional<qint64> phaseRead =
                plus < 0 ? std::optional<qint64>(0) : recordNumber(phaseText.trimmed());
            const int number = count + 1;
            if (!lengthRead || !rateRead || !phaseRead) {
                error = QStringLiteral(
                            "arms: arm %1 \"%2\" is not LENGTH@RATE or LENGTH@RATE+PHASE in whole numbers")
                            .arg(number)
                            .arg(part);
                return false;
            }
            const qint64 length = lengthRead.value_or(0);
            const qint64 rate = rateRead.value_or(0);
            const qint64 phase = phaseRead.value_or(0);
            if (length < 1 || length > 300) {
                error = QStringLiteral("arms: arm %1 length %2 is outside 1-300").arg(number).arg(length);
                return false;
            }
            if (rate < -99 || rate > 99 || rate == 0) {
                error = QStringLiteral("arms: arm %1 rate %2 is 0 or outside -99-99").arg(number).arg(rate);
                return false;
            }
            if (phase < 0 || phase > 359) {
                error = QStringLiteral("arms: arm %1 start angle %2 is outside 0-359").arg(number).arg(phase);
                return false;
            }
            arm = {int(length), int(rate), int(phase)};
        } else {
            auto lenient = [](QStringView text, int minimum, int maximum, int fallback) {
                const double v = beginsWithNumber(text) ? leadingNumber(text) : NAN;
                return std::isfinite(v) ? int(std::clamp(roundHalfEven(v), double(minimum), double(maximum)))
                                        : fallback;
            };
            arm.length = lenient(lengthText, 1, 300, arm.length);
            arm.rate = lenient(rateText, -99, 99, arm.rate);
            if (arm.rate == 0)
                arm.rate = 1;
            arm.phase = lenient(phaseText, 0, 359, 0);
        }
        arms[std::size_t(count++)] = arm;
    }
    if (!strict && count < 2) {
        // Too few arms to draw: a second one as the program starts it.
        if (count == 0)
            arms[std::size_t(count++)] = RotorArm{60, 1, 0};
        if (count == 1)
            arms[std::size_t(count++)] = RotorArm{30, -7, 0};
    }
    shape.arms = arms;
    shape.armCount = count;
    return true;
}

QString RotorsKind::caption(const SpiralParameters& s) const {
    QStringList rates;
    for (int k = 0; k < armCount(s.shape); ++k)
        rates << QString::number(s.shape.arms[std::size_t(k)].rate);
    return QStringLiteral("%1 arms · rates %2").arg(armCount(s.shape)).arg(rates.join(QStringLiteral(", ")));
}

} // namespace orbelin
