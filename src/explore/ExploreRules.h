#pragma once

#include "engine/SpiralParameters.h"

#include <QSize>
#include <QString>

namespace orbelin {

// What a curve found by Surprise or bred by Evolve must be: it closes within a number of turns,
// it is no degenerate curve (a line, a circle, a point), it fits the canvas with a margin, and it
// can be plotted: no pixel of the canvas is crossed more than a number of times by the curve at
// pen width 1, and its ink covers neither too little nor too much of the canvas.
struct ExploreLimits {
    int turnLimit = 20;     // the Options setting
    QSize canvas{320, 240}; // the canvas the curve is drawn on, about the drawing's centre
    int margin = 8;         // pixels kept free at the canvas's edges
    int maxCrossings = 12;  // a pixel crossed more often makes a curve too dense to plot
    double minInk = 0.02;   // the share of the canvas inked at pen width 1, at least
    double maxInk = 0.25;   // and at most (a wide pen inks about that many times more)
};

inline constexpr int kDefaultTurnLimit = 20;
inline constexpr int kMinTurnLimit = 1;
inline constexpr int kMaxTurnLimit = 200;

// The outcome of the rules for one curve.
enum class CurveVerdict { Fine, Open, Degenerate, TooLarge, Sparse, TooDense };
QString verdictText(CurveVerdict verdict);

// The curve traced at pen width 1 on the canvas: the pixels it inks and the most times one pixel
// is crossed (a crossing counts again when the curve comes back to a pixel after moving on by a
// few pixels). The count stops early once it passes `stopAbove`.
struct InkCount {
    qint64 inked = 0;
    int maxCrossings = 0;
};
InkCount inkCount(const SpiralParameters& spiral, QSize canvas, int stopAbove = 1 << 30);

// The room around the drawing's centre: the distance to the nearest canvas edge less the margin.
double roomAround(const SpiralParameters& spiral, const ExploreLimits& limits);

// Checks a curve against the rules, cheapest first; the drawing's scale and centre as they are.
CurveVerdict checkCurve(const SpiralParameters& spiral, const ExploreLimits& limits);

// The facts of a curve on one line, as orbelin-render --facts prints them:
// "turns=T petals=P symmetry=K segments=S closes=yes|no".
QString factsLine(const SpiralParameters& spiral);

} // namespace orbelin
