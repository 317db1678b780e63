/*
 * Traces a wheel rolling without slipping inside or outside a closed track, and supplies the
 * facts, record fields and reading rules for that drawing. TrackPath turns an arc length along the
 * track into a point and its outward normal. For the oval it uses OvalTable's angle-by-arc-length
 * table, built once; for the stadium and polygon it uses pieces made of a straight and an arc.
 * TrackTrace walks that path in laps of equal arc steps and puts the wheel's centre one wheel
 * radius off the track along the normal. It then turns the pen about that centre by the arc rolled
 * over the radius. facts, refusal and readFields share one fit test: the wheel's radius against
 * the track's tightest bend.
 */
#include "engine/kinds/track/TrackKind.h"

#include "engine/KindFields.h"
#include "engine/SpiralTracer.h"
#include "engine/kinds/kit/KitKind.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace orbelin {

namespace {

constexpr double kOvalAspect = 2.0 / 3.0;
constexpr int kOvalNodes = 4096;

double pi() {
    return tracerPi();
}

// The oval's angle as a function of arc length, for an ellipse of semi-axes 1 and kOvalAspect
// starting at the end of its short axis (angle -pi/2) and going round counter-clockwise.
struct OvalTable {
    double perimeter = 0.0;
    double step = 0.0; // arc length between nodes
    double inverseStep = 0.0;
    std::vector<double> angle; // kOvalNodes + 1 angles, the last the first + 2 pi
    std::vector<double> slope; // d angle / d arc length at the nodes, times step

    // Length of the derivative of (cos theta, kOvalAspect sin theta), so arc length grows by
    // speed(theta) d theta.
    static double speed(double theta) {
        const double s = std::sin(theta);
        const double c = std::cos(theta);
        return std::sqrt(s * s + kOvalAspect * kOvalAspect * c * c);
    }
    // Arc length from a to b by 5-point Gauss-Legendre.
    static double arc(double a, double b) {
        static constexpr double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640,
                                        -0.9061798459386640};
        static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                        0.2369268850561891, 0.2369268850561891};
        const double half = 0.5 * (b - a);
        const double mid = 0.5 * (a + b);
        double sum = 0.0;
        for (int k = 0; k < 5; ++k)
            sum += w[k] * speed(mid + half * x[k]);
        return sum * half;
    }

    OvalTable() {
        const int steps = kOvalNodes;
        const double start = -0.5 * pi();
        const double dTheta = 2.0 * pi() / steps;
        // cumulative[k] is the arc length from the start to angle start + k dTheta; its last entry
        // is the whole perimeter.
        std::vector<double> cumulative(std::size_t(steps) + 1, 0.0);
        for (int k = 0; k < steps; ++k)
            cumulative[std::size_t(k) + 1] =
                cumulative[std::size_t(k)] + arc(start + k * dTheta, start + (k + 1) * dTheta);
        perimeter = cumulative.back();
        // Nodes are spaced evenly in arc length, not in angle, so node j lies at arc length j
        // step.
        step = perimeter / kOvalNodes;
        inverseStep = 1.0 / step;
        angle.resize(std::size_t(kOvalNodes) + 1);
        slope.resize(std::size_t(kOvalNodes) + 1);
        // k only moves forward, because the targets rise with j, so finding each target's angle
        // step costs one pass over the whole build.
        std::size_t k = 0;
        for (int j = 0; j <= kOvalNodes; ++j) {
            // The last node is set exactly one full turn past the start, so interpolation at the
            // perimeter closes the oval with no Newton error.
            double theta = start + 2.0 * pi();
            if (j < kOvalNodes) {
                const double target = j * step;
                // Finds the last angle step whose cumulative length is not past the target; k
                // stays below steps so that cumulative[k + 1] exists.
                while (k + 1 < cumulative.size() - 1 && cumulative[k + 1] <= target)
                    ++k;
                const double from = start + double(k) * dTheta;
                // First guess for Newton: the arc length still missing, divided by the speed at
                // the step's start.
                theta = from + (target - cumulative[k]) / speed(from);
                // Newton's method on cumulative[k] + arc(from, theta) - target, whose derivative
                // in theta is speed(theta); it always runs six rounds, whatever the residual.
                for (int n = 0; n < 6; ++n)
                    theta -= (cumulative[k] + arc(from, theta) - target) / speed(theta);
            }
            angle[std::size_t(j)] = theta;
            // Derivative of the angle in node units (d theta / du times step), which is the
            // tangent form the Hermite step in at() needs.
            slope[std::size_t(j)] = step / speed(theta);
        }
    }

    // The angle at arc length u (0 <= u <= perimeter).
    double at(double u) const {
        const double position = u * inverseStep;
        // position is u in node spacings; the clamp makes u equal to the perimeter use the last
        // interval at t = 1, which gives angle[kOvalNodes].
        const int j = std::clamp(int(position), 0, kOvalNodes - 1);
        const double t = position - j;
        const double t2 = t * t;
        const double t3 = t2 * t;
        // Cubic Hermite basis: it matches the angle and the slope at both ends of the interval, so
        // the angle and its derivative stay continuous across nodes.
        return (2 * t3 - 3 * t2 + 1) * angle[std::size_t(j)] + (t3 - 2 * t2 + t) * slope[std::size_t(j)] +
               (-2 * t3 + 3 * t2) * angle[std::size_t(j) + 1] + (t3 - t2) * slope[std::size_t(j) + 1];
    }
};

const OvalTable& ovalTable() {
    // Built on the first call and shared by every oval TrackPath; a function-local static is
    // initialised once, even when first calls happen concurrently.
    static const OvalTable table;
    return table;
}

// A point of the track and its outward unit normal.
struct Frame {
    double x, y, nx, ny;
};

// The track's shape at 100 %, about (0, 0), starting at the middle of its lowest side and going
// round counter-clockwise (y up).
class TrackPath {
public:
    explicit TrackPath(const CurveShape& shape) {
        // The track's length is trackTeeth teeth, each an arc of 2 pi kToothRadius.
        length_ = shape.trackTeeth * 2.0 * pi() * kToothRadius;
        oval_ = shape.track == TrackShape::Oval;
        if (oval_) {
            const OvalTable& table = ovalTable();
            // Scales the unit-ellipse table so that the perimeter equals the track's length; at()
            // divides u by a_ to look up the angle.
            a_ = length_ / table.perimeter;
            inverseA_ = 1.0 / a_;
            ovalTable_ = &table;
            b_ = a_ * kOvalAspect;
            // Smallest radius of curvature, b squared over a, at the ends of the long axis: the
            // tightest bend a wheel inside must fit.
            minRadius_ = b_ * b_ / a_;
            maxRadius_ = a_;
            return;
        }
        if (shape.track == TrackShape::Polygon) {
            sides_ = std::clamp(shape.sides, 3, 8);
            // The N arcs together make one circle of radius corner_ (2 pi corner_ = L / 4) and the
            // straights share the other three quarters, so each piece of straight plus arc is L /
            // N.
            corner_ = length_ / (8.0 * pi());
            straight_ = 0.75 * length_ / sides_;
        } else {
            sides_ = 2;
            corner_ = length_ / (4.0 * pi());
            // Two half circles make L / 2 and each straight is pi corner_ = L / 4; for example, 96
            // teeth give corner_ = 48 kToothRadius.
            straight_ = pi() * corner_;
        }
        piece_ = length_ / sides_;
        inversePiece_ = 1.0 / piece_;
        inverseCorner_ = 1.0 / corner_;
        // The corner centres lie at the vertices of a regular N-gon of side straight_, and this is
        // its circumradius; with two sides sin(pi/2) is 1, so the centres sit straight_ / 2 either
        // side of the origin.
        const double circum = straight_ / (2.0 * std::sin(pi() / sides_));
        for (int k = 0; k < sides_; ++k) {
            const double psi = 2.0 * pi() * k / sides_;
            // psi is the heading of straight k; q puts corner k's centre at psi - pi/2 + pi/N, so
            // straight 0, heading along +x, is the lowest side.
            const double q = pi() / sides_ - 0.5 * pi() + psi;
            centreX_[k] = circum * std::cos(q);
            centreY_[k] = circum * std::sin(q);
            tx_[k] = std::cos(psi);
            ty_[k] = std::sin(psi);
            // Arc k starts at straight k's outward normal, psi - pi/2, and sweeps 2 pi / N to the
            // normal of straight k + 1.
            arcStart_[k] = psi - 0.5 * pi();
        }
        // Straight k runs from the end of corner k - 1 to the start of corner k; its start, when
        // the middle of side 0 is to be the start of the track, moves by half a side.
        shift_ = 0.5 * straight_;
        minRadius_ = corner_;
        // The distance from the centre to a corner's farthest point, used for the drawing's reach.
        maxRadius_ = circum + corner_;
    }

    double length() const { return length_; }
    double minRadius() const { return minRadius_; }
    double maxRadius() const { return maxRadius_; }
    double maxCurvature() const { return 1.0 / minRadius_; }

    // u from 0 to the length.
    Frame at(double u) const {
        if (oval_) {
            // The point is (a cos theta, b sin theta) with outward normal along (b cos theta, a
            // sin theta); theta = -pi/2 at u = 0 starts at the bottom.
            const double theta = ovalTable_->at(u * inverseA_);
            const double s = std::sin(theta);
            const double c = std::cos(theta);
            const double nx = b_ * c;
            const double ny = a_ * s;
            const double inv = 1.0 / std::sqrt(nx * nx + ny * ny);
            return {a_ * c, b_ * s, nx * inv, ny * inv};
        }
        double v = u + shift_;
        if (v >= length_)
            v -= length_;
        // Clamped in case rounding makes the piece index equal sides_ when v is just below the
        // length.
        const int k = std::clamp(int(v * inversePiece_), 0, sides_ - 1);
        const double w = v - k * piece_;
        if (w < straight_) {
            const int before = k == 0 ? sides_ - 1 : k - 1;
            // A counter-clockwise straight's outward normal is its tangent turned a quarter turn
            // clockwise.
            const double nx = ty_[k];
            const double ny = -tx_[k];
            return {centreX_[before] + corner_ * nx + w * tx_[k],
                    centreY_[before] + corner_ * ny + w * ty_[k], nx, ny};
        }
        // The arc's angle grows by the arc length over the corner radius.
        const double beta = arcStart_[k] + (w - straight_) * inverseCorner_;
        const double c = std::cos(beta);
        const double s = std::sin(beta);
        return {centreX_[k] + corner_ * c, centreY_[k] + corner_ * s, c, s};
    }

private:
    double length_ = 0.0;
    bool oval_ = false;
    double a_ = 0.0, b_ = 0.0, inverseA_ = 0.0;
    const OvalTable* ovalTable_ = nullptr;
    int sides_ = 2;
    double corner_ = 0.0, straight_ = 0.0, piece_ = 0.0, shift_ = 0.0;
    double inversePiece_ = 0.0, inverseCorner_ = 0.0;
    std::array<double, 8> centreX_{}, centreY_{}, tx_{}, ty_{}, arcStart_{};
    double minRadius_ = 0.0, maxRadius_ = 0.0;
};

struct TrackTiming {
    qint64 laps = 0;
    qint64 perLap = 0;
};

TrackTiming timing(const CurveShape& shape) {
    const int track = std::max(1, shape.trackTeeth);
    const int wheel = std::max(1, shape.wheel);
    // laps is the fewest laps after which laps x track teeth is a whole number of wheel turns. For
    // example, track 96 and wheel 30 give g = 6, so 5 laps, and each lap gets ceil(96/30) + 1 = 5
    // times kSegmentsPerTurn segments.
    const int g = std::gcd(track, wheel);
    // A lap gets 1440 segments for each turn the wheel makes along it (track / wheel, rounded up)
    // and 1440 for the lap's own turn about the centre.
    return {wheel / g, qint64(kSegmentsPerTurn) * ((track + wheel - 1) / wheel + 1)};
}

double wheelRadius(const CurveShape& shape) {
    return kToothRadius * shape.wheel;
}

class TrackTrace final : public CurveTrace {
public:
    explicit TrackTrace(const SpiralParameters& s) : path_(s.shape) {
        const CurveShape& shape = s.shape;
        const TrackTiming t = timing(shape);
        // At least one segment a lap, so that step_ and the index split in points() never divide
        // by zero.
        perLap_ = std::max<qint64>(1, t.perLap);
        step_ = path_.length() / double(perLap_);
        radius_ = wheelRadius(shape);
        // The pen's distance from the wheel's centre: a fraction of the radius given by the hole
        // among the wheel's holes.
        pen_ = radius_ * holeFraction(shape.hole, kitHoles(shape.wheel));
        track_ = shape.trackTeeth;
        wheel_ = std::max(1, shape.wheel);
        outside_ = shape.faceOutside;
        factor_ = 0.01 * s.scalePercent;
    }

    void points(qint64 first, qsizetype count, double* xy) const override {
        const double side = outside_ ? 1.0 : -1.0;
        const double inverseRadius = 1.0 / radius_;
        // Splits the first index into a lap and a place within it, so each point depends only on
        // its index and a block may start anywhere.
        qint64 lap = first / perLap_;
        qint64 within = first % perLap_;
        // The wheel's turn at the start of a lap: whole laps in teeth modulo the wheel's.
        auto lapTurn = [&] { return 2.0 * tracerPi() * double((lap * track_) % wheel_) / double(wheel_); };
        double turn = lapTurn();
        for (qsizetype i = 0; i < count; ++i) {
            const double u = double(within) * step_;
            const double phi = turn + u * inverseRadius;
            const Frame f = path_.at(u);
            // Outside, the centre lies radius_ out along the normal; inside, radius_ in.
            const double cx = f.x + side * radius_ * f.nx;
            const double cy = f.y + side * radius_ * f.ny;
            // From the centre to the point of contact, turned by the roll: inside the wheel turns
            // against the direction of travel, outside with it.
            const double ex = -side * f.nx;
            const double ey = -side * f.ny;
            const double c = std::cos(phi);
            const double sn = side * std::sin(phi);
            xy[2 * i] = factor_ * (cx + pen_ * (ex * c - ey * sn));
            xy[2 * i + 1] = factor_ * (cy + pen_ * (ex * sn + ey * c));
            // At the end of a lap the arc length restarts from 0 and the turn is recomputed from
            // the new lap number.
            if (++within == perLap_) {
                within = 0;
                ++lap;
                turn = lapTurn();
            }
        }
    }

private:
    TrackPath path_;
    qint64 perLap_ = 1;
    double step_ = 0.0;
    double radius_ = 1.0;
    double pen_ = 0.0;
    qint64 track_ = 1;
    qint64 wheel_ = 1;
    bool outside_ = false;
    double factor_ = 1.0;
};

int trackSymmetry(const CurveShape& shape) {
    // The track's own rotational symmetry: N for a polygon, 2 for the stadium and the oval.
    return shape.track == TrackShape::Polygon ? std::clamp(shape.sides, 3, 8) : 2;
}

QString trackName(const CurveShape& shape) {
    switch (shape.track) {
    case TrackShape::Oval:
        return QStringLiteral("oval");
    case TrackShape::Polygon:
        return QStringLiteral("polygon");
    default:
        return QStringLiteral("stadium");
    }
}

} // namespace

int TrackKind::largestInsideWheel(const CurveShape& shape) {
    const TrackPath path(shape);
    // The wheel fits when its radius, wheel times kToothRadius, is no more than the track's
    // smallest radius of curvature; the 1e-9 keeps an exact fit, such as 48 for a 96-tooth
    // stadium, from flooring to 47.
    return std::min(150, int(std::floor(path.minRadius() / kToothRadius + 1e-9)));
}

QString TrackKind::refusal(const CurveShape& shape) {
    if (shape.faceOutside)
        return {};
    const int largest = largestInsideWheel(shape);
    if (shape.wheel <= largest)
        return {};
    return QStringLiteral(
               "wheel %1 cannot roll inside this %2 of %3 teeth: the largest wheel that fits has %4 teeth")
        .arg(shape.wheel)
        .arg(trackName(shape))
        .arg(shape.trackTeeth)
        .arg(largest);
}

QString TrackKind::name() const {
    return QStringLiteral("Track");
}

QString TrackKind::keyword() const {
    return QStringLiteral("track");
}

CurveFacts TrackKind::facts(const SpiralParameters& s) const {
    CurveFacts f;
    const CurveShape& shape = s.shape;
    if (shape.trackTeeth < 1 || shape.wheel < 1 || !refusal(shape).isEmpty())
        return f; // draws nothing
    const TrackTiming t = timing(shape);
    const int g = std::gcd(shape.trackTeeth, shape.wheel);
    f.turns = t.laps;
    f.segmentsPerTurn = t.perLap;
    f.petals = shape.trackTeeth / g;
    // Turning by 1/k of a turn moves the track on by track / k teeth; the curve lands on itself
    // when that is a multiple of gcd(track, wheel) teeth (a whole number of laps away in the
    // wheel's turning).
    const int k = trackSymmetry(shape);
    f.symmetry = 1;
    // Takes the largest divisor d of the track's symmetry for which trackTeeth is divisible by d
    // g. For a 96-tooth hexagon with wheel 30 (g = 6), 6 needs 36 and 3 needs 18, neither of which
    // divides 96, but 2 needs 12, so the symmetry is 2.
    for (int d = k; d >= 1; --d)
        if (k % d == 0 && shape.trackTeeth % (d * g) == 0) {
            f.symmetry = d;
            break;
        }
    const TrackPath path(shape);
    const double factor = std::abs(0.01 * s.scalePercent);
    const double radius = wheelRadius(shape);
    const double pen = radius * holeFraction(shape.hole, kitHoles(shape.wheel));
    const double kappa = path.maxCurvature();
    // Bound on the distance from the centre: the track's farthest point, plus the wheel's radius,
    // plus the pen's offset.
    f.reach = factor * (path.maxRadius() + radius + pen);
    // Per unit of arc length, the wheel's centre moves at most 1 + radius kappa and the pen's arm
    // turns at most 1 / radius + kappa, so one step's segment is bounded by step times the
    // bracket; 1.001 leaves room for rounding.
    f.longestSegment =
        factor * (path.length() / double(t.perLap)) * (1.0 + (radius + pen) * kappa + pen / radius) * 1.001;
    return f;
}

std::unique_ptr<CurveTrace> TrackKind::trace(const SpiralParameters& s) const {
    return std::make_unique<TrackTrace>(s);
}

QString TrackKind::recordFields(const SpiralParameters& s) const {
    const CurveShape& k = s.shape;
    QString text = QStringLiteral("track=%1; ").arg(trackName(k));
    if (k.track == TrackShape::Polygon)
        text += QStringLiteral("sides=%1; ").arg(k.sides);
    return text + QStringLiteral("teeth=%1; wheel=%2; hole=%3; face=%4; ")
                      .arg(k.trackTeeth)
                      .arg(k.wheel)
                      .arg(k.hole)
                      .arg(k.faceOutside ? QStringLiteral("outside") : QStringLiteral("inside"));
}

QStringList TrackKind::fieldNames() const {
    return {QStringLiteral("track"), QStringLiteral("sides"), QStringLiteral("teeth"),
            QStringLiteral("wheel"), QStringLiteral("hole"),  QStringLiteral("face")};
}

bool TrackKind::readFields(const QHash<QString, QString>& fields, bool strict, SpiralParameters& s,
                           QString& error) const {
    KindFields read(fields, strict, error);
    CurveShape& k = s.shape;
    // Reads the track as an index into the three words, starting from the drawing's current track;
    // it is read first because it decides whether sides may appear.
    int shape = int(k.track);
    if (!read.word(QStringLiteral("track"),
                   {QStringLiteral("stadium"), QStringLiteral("oval"), QStringLiteral("polygon")}, shape))
        return false;
    k.track = TrackShape(shape);
    if (k.track == TrackShape::Polygon) {
        if (!read.number(QStringLiteral("sides"), 3, 8, k.sides))
            return false;
    } else if (read.has(QStringLiteral("sides"))) {
        if (!read.fail(QStringLiteral("sides is only for track=polygon")))
            return false;
        // When read.fail lets reading go on, sides returns to CurveShape's default.
        k.sides = CurveShape().sides;
    }
    // hole is read after wheel, so its upper limit is the hole count of the wheel just read.
    if (!read.number(QStringLiteral("teeth"), kMinTrackTeeth, kMaxTrackTeeth, k.trackTeeth) ||
        !read.number(QStringLiteral("wheel"), 8, 150, k.wheel) ||
        !read.number(QStringLiteral("hole"), 1, kitHoles(k.wheel), k.hole) ||
        !read.face(QStringLiteral("face"), k.faceOutside))
        return false;
    if (const QString why = refusal(k); !why.isEmpty()) {
        if (strict) {
            error = why;
            return false;
        }
        // When reading leniently, the wheel shrinks to the largest that fits inside, which can
        // change how many holes it has.
        k.wheel = largestInsideWheel(k);
    }
    // Keeps the hole within the holes of the wheel as it now stands, after any shrinking.
    k.hole = std::clamp(k.hole, 1, kitHoles(k.wheel));
    return true;
}

QString TrackKind::caption(const SpiralParameters& s) const {
    const CurveShape& k = s.shape;
    const QString track =
        k.track == TrackShape::Polygon ? QStringLiteral("%1-sided polygon").arg(k.sides) : trackName(k);
    return QStringLiteral("%1 %2 / wheel %3 · hole %4 · %5")
        .arg(track)
        .arg(k.trackTeeth)
        .arg(k.wheel)
        .arg(k.hole)
        .arg(k.faceOutside ? QStringLiteral("outside") : QStringLiteral("inside"));
}

} // namespace orbelin
