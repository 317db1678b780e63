#include "export/ThetaRho.h"

#include "OrbelinVersion.h"
#include "export/PlotWriter.h"
#include "export/TextOut.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace orbelin {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A little inside the limits, so that the written numbers' rounding keeps within them.
constexpr double kStep = kMaxTrackStep * 0.96;
constexpr double kThetaStep = kMaxThetaStep * 0.9;
// Nearer the centre than this, the direction of a point means nothing.
constexpr double kAtCentre = 1e-9;

double wrapped(double angle) {
    return std::remainder(angle, 2.0 * kPi);
}

// Builds the track point by point, in the table's units (radius 1, y upwards).
class TrackBuilder {
public:
    explicit TrackBuilder(std::vector<ThetaRhoPoint>& points) : points_(points) {}

    bool started() const { return !points_.empty(); }
    QPointF position() const { return position_; }

    // The first point: at the centre it takes the direction of `towards`.
    void start(QPointF p, QPointF towards) {
        position_ = p;
        const double rho = std::hypot(p.x(), p.y());
        theta_ = rho > kAtCentre ? std::atan2(p.y(), p.x()) : std::atan2(towards.y(), towards.x());
        points_.push_back({theta_, std::min(rho, 1.0)});
    }

    // A straight line from where the ball is to p, in steps fine enough in place and in angle.
    void lineTo(QPointF p) { piece(position_, p, 0); }

    // Along the rim, the shorter way round, to the angle of p (the ball on the rim already).
    void rimTo(double angle) {
        const double turn = wrapped(angle - theta_);
        const int steps = std::max(1, int(std::ceil(std::abs(turn) / kStep)));
        const double from = theta_;
        for (int i = 1; i <= steps; ++i) {
            theta_ = from + turn * i / steps;
            position_ = QPointF(std::cos(theta_), std::sin(theta_));
            points_.push_back({theta_, 1.0});
        }
    }

    double theta() const { return theta_; }

private:
    void piece(QPointF a, QPointF b, int depth) {
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double ra = std::hypot(a.x(), a.y()), rb = std::hypot(b.x(), b.y());
        const double turn = ra > kAtCentre && rb > kAtCentre
                                ? wrapped(std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x()))
                                : 0.0;
        if ((length > kStep || std::abs(turn) > kThetaStep) && depth < 60 && length > 1e-12) {
            const QPointF middle = (a + b) / 2.0;
            piece(a, middle, depth + 1);
            piece(middle, b, depth + 1);
            return;
        }
        add(b);
    }

    void add(QPointF p) {
        position_ = p;
        const double rho = std::hypot(p.x(), p.y());
        if (rho <= kAtCentre) {
            // At the centre the ball keeps its angle.
            points_.push_back({theta_, 0.0});
            return;
        }
        const double target = theta_ + wrapped(std::atan2(p.y(), p.x()) - theta_);
        // A line through the very centre turns at once: the ball turns there on the spot first.
        const double previousRho = points_.empty() ? 0.0 : points_.back().rho;
        const int steps = int(std::ceil(std::abs(target - theta_) / kThetaStep));
        for (int i = 1; i < steps; ++i)
            points_.push_back({theta_ + (target - theta_) * i / steps, previousRho});
        theta_ = target;
        points_.push_back({theta_, std::min(rho, 1.0)});
    }

    std::vector<ThetaRhoPoint>& points_;
    QPointF position_;
    double theta_ = 0.0;
};

} // namespace

QString trackEndName(TrackEnd end) {
    return end == TrackEnd::Rim ? QStringLiteral("rim") : QStringLiteral("centre");
}

ThetaRhoTrack thetaRhoTrack(const PlotDrawing& plot, const ThetaRhoOptions& options) {
    ThetaRhoTrack track;
    track.centre = QPointF(plot.sheet.width() / 2.0, plot.sheet.height() / 2.0);
    double radius = std::min(plot.sheet.width(), plot.sheet.height()) / 2.0;
    for (const PlotLayer& layer : plot.layers)
        for (const PlotPath& path : layer.paths)
            for (const QPointF& p : path.points)
                radius = std::max(radius, std::hypot(p.x() - track.centre.x(), p.y() - track.centre.y()));
    track.radius = std::max(radius, 1e-6);

    // Table units: radius 1, y upwards.
    auto table = [&](QPointF p) {
        return QPointF((p.x() - track.centre.x()) / track.radius, (track.centre.y() - p.y()) / track.radius);
    };
    auto onRim = [](QPointF p) {
        const double r = std::hypot(p.x(), p.y());
        return r > kAtCentre ? p / r : QPointF(1.0, 0.0);
    };
    const bool rimEnds = options.ends == TrackEnd::Rim;
    TrackBuilder ball(track.points);
    // The ball has no colour: a line that another pen drew already (a gradient's passes) is run
    // once. The same line has the same points, whatever its start and direction.
    std::set<std::vector<std::pair<double, double>>> taken;
    for (const PlotLayer& layer : plot.layers)
        for (const PlotPath& path : layer.paths) {
            std::vector<std::pair<double, double>> key;
            key.reserve(path.points.size());
            for (const QPointF& p : path.points)
                key.emplace_back(p.x(), p.y());
            std::sort(key.begin(), key.end());
            if (!taken.insert(std::move(key)).second)
                continue;
            const QPointF first = table(path.points.front());
            if (!ball.started()) {
                ball.start(rimEnds ? onRim(first) : QPointF(0.0, 0.0), first);
            } else {
                // Out to the rim, round it and in again.
                ball.lineTo(onRim(ball.position()));
                ball.rimTo(std::atan2(onRim(first).y(), onRim(first).x()));
                ball.lineTo(onRim(first));
            }
            ball.lineTo(first);
            for (std::size_t i = 1; i < path.points.size(); ++i)
                ball.lineTo(table(path.points[i]));
            if (path.closed)
                ball.lineTo(first);
        }
    if (!ball.started())
        ball.start(rimEnds ? QPointF(1.0, 0.0) : QPointF(0.0, 0.0), QPointF(1.0, 0.0));
    ball.lineTo(rimEnds ? onRim(ball.position()) : QPointF(0.0, 0.0));
    // The ends are exact: a rim end is on the rim, a centre end at the centre.
    track.points.front().rho = rimEnds ? 1.0 : 0.0;
    track.points.back().rho = rimEnds ? 1.0 : 0.0;
    return track;
}

QPointF sheetPoint(const ThetaRhoTrack& track, ThetaRhoPoint p) {
    return track.centre + QPointF(p.rho * std::cos(p.theta), -p.rho * std::sin(p.theta)) * track.radius;
}

bool writeThetaRho(const ThetaRhoTrack& track, const QString& name, const ByteSink& sink) {
    TextOut out(sink);
    QString title = name;
    title.replace(u'\n', u' ').replace(u'\r', u' ');
    out << "# Orbelin " << QByteArray::number(kVersionMajor) << '.' << QByteArray::number(kVersionMinor)
        << '.' << QByteArray::number(kVersionRevision) << " theta-rho track: " << title.toUtf8() << '\n'
        << "# theta in radians counter-clockwise from the right, rho 0 at the centre to 1 at the rim\n"
        << "# " << qint64(track.points.size()) << " points; the table's radius stands for "
        << QByteArray::number(track.radius, 'f', 2) << " mm of the plot\n";
    for (const ThetaRhoPoint& p : track.points) {
        out << QByteArray::number(p.theta, 'f', 5) << ' ' << QByteArray::number(p.rho, 'f', 5) << '\n';
        if (!out.ok())
            return false;
    }
    return out.flush();
}

FileStatus exportThetaRho(const QString& path, const ExportScene& scene, const PlotOptions& plotOptions,
                          const ThetaRhoOptions& options, const KeepGoing& going) {
    const PlotDrawing plot = orderedPlot(scene, plotOptions, going);
    if (going && !going())
        return {false, {}};
    const ThetaRhoTrack track = thetaRhoTrack(plot, options);
    const QString name = QFileInfo(path).completeBaseName();
    return writeStreamAtomically(
        path, [&](const ByteSink& sink) { return writeThetaRho(track, name, stoppingSink(sink, going)); });
}

} // namespace orbelin
