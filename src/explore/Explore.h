#pragma once

#include "explore/ExploreRules.h"

#include <QList>
#include <QString>

#include <optional>

namespace orbelin {

// "Surprise me": a random curve of a kind, the same for the same seed on every machine. The
// drawing `base` gives what Surprise keeps (pen, colours, the classic type, centre and scale);
// the kind's own fields are drawn at random until the curve obeys the rules. The scale stays when
// the curve fills between two fifths and all of the room about the centre, else a scale is
// chosen at random that fills between three fifths and nineteen twentieths of it.
struct SurpriseCurve {
    SpiralParameters spiral;
    quint64 seed = 0;
    bool scaleChosen = false;
};
std::optional<SurpriseCurve> surpriseCurve(quint64 seed, CurveKindId kind, const SpiralParameters& base,
                                           const ExploreLimits& limits);

// A child that Evolve breeds: its parent with one named parameter changed, and the change as a
// caption ("wheel 36 → 40").
struct EvolveChild {
    SpiralParameters spiral;
    QString parameter;
    QString caption;
};
inline constexpr int kEvolveChildren = 8;

// Up to eight children of a drawing (fewer only when the rules leave fewer), each differing from it
// in one parameter and from each other, each obeying the rules at the parent's scale; the same
// for the same parent and seed.
QList<EvolveChild> evolveChildren(const SpiralParameters& parent, quint64 seed, const ExploreLimits& limits);

} // namespace orbelin
