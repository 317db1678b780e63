/*
 * Produces new curves for Surprise and Evolve from a SeededRandom, so the same seed gives the same
 * result. surpriseCurve draws whole candidates of a kind, rescales each into the room around the
 * centre, and returns the first that checkCurve passes. evolveChildren takes the parent's genes
 * from curveGenes, changes one gene per try with mutated, and keeps distinct children that pass
 * checkCurve. Values are drawn from the random stream in a fixed order, so changing the order or
 * number of draws changes the result for every seed.
 */
#include "explore/Explore.h"

#include "engine/CurveKind.h"
#include "explore/CurveGenes.h"
#include "explore/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace orbelin {

namespace {

// Candidates tried before a seed gives up (a seed that finds nothing is a fault of the rules).
constexpr int kSurpriseAttempts = 400;
// Evolve's tries are shared by all genes and stop early once kEvolveChildren children are found.
constexpr int kEvolveAttempts = 800;

void randomCircles(SeededRandom& random, SpiralParameters& s) {
    s.outside = random.chance(25);
    s.outer = random.between(20, 150);
    // Inside, the inner circle stays below the outer one: an outer of 20 allows inner values
    // 3..19.
    s.inner = s.outside ? random.between(3, 80) : random.between(3, std::min(80, s.outer - 1));
    s.offset = random.between(0, 60);
}

// Picks uniformly among the kit wheels whose teeth are fewer than below, using the random number
// as an index into that list.
int randomWheel(SeededRandom& random, int below) {
    QList<int> fit;
    for (const KitWheel& w : kitWheels())
        if (w.teeth < below)
            fit.append(w.teeth);
    return fit.at(random.below(int(fit.size())));
}

void randomKit(SeededRandom& random, CurveShape& c) {
    c.faceOutside = random.chance(25);
    // Only the first two entries of the ring list for the chosen face are ever drawn.
    c.ring = c.faceOutside ? kOutsideRings[random.below(2)] : kInsideRings[random.below(2)];
    // 1000 puts no limit on outside wheels; an inside wheel must have fewer teeth than the ring.
    c.wheel = randomWheel(random, c.faceOutside ? 1000 : c.ring);
    c.hole = random.between(1, kitHoles(c.wheel));
}

void randomRotors(SeededRandom& random, CurveShape& c) {
    c.armCount = random.chance(80) ? random.between(2, 4) : random.between(5, 6);
    // Each arm after the first is 20–80% as long as the one before, never below 1; for example
    // 100, then 50, then 25.
    int length = random.between(40, 110);
    for (int k = 0; k < c.armCount; ++k) {
        RotorArm& arm = c.arms[std::size_t(k)];
        arm.length = length;
        // The first arm turns at rate 1..3, the others at 2..24, each with a random sign. The
        // phase is a multiple of 10 from 0 to 350.
        const int rate = k == 0 ? random.between(1, 3) : random.between(2, 24);
        arm.rate = random.chance(50) ? -rate : rate;
        arm.phase = random.below(36) * 10;
        length = std::max(1, length * random.between(20, 80) / 100);
    }
    for (int k = c.armCount; k < kMaxArms; ++k)
        c.arms[std::size_t(k)] = RotorArm{};
}

void randomTrack(SeededRandom& random, CurveShape& c) {
    c.track = TrackShape(random.below(3));
    c.trackTeeth = random.between(80, 200);
    c.sides = random.between(3, 8);
    c.faceOutside = random.chance(25);
    // Inside a track, the wheel must have fewer teeth than a third of the track's teeth: 120 track
    // teeth allow wheels under 40.
    c.wheel = randomWheel(random, c.faceOutside ? 1000 : c.trackTeeth / 3);
    c.hole = random.between(1, kitHoles(c.wheel));
}

// A candidate of the kind: the base with the kind's fields drawn at random.
SpiralParameters candidate(SeededRandom& random, CurveKindId kind, const SpiralParameters& base) {
    // Starting from base keeps the pen, colours, centre and scale; only the kind's own fields are
    // replaced.
    SpiralParameters s = base;
    if (kind == CurveKindId::Circles) {
        // Circles keep a Simple or Gradient type, turn any other type into Simple, and clear the
        // shape.
        if (s.type != int(SpiralType::Simple) && s.type != int(SpiralType::Gradient))
            s.type = int(SpiralType::Simple);
        s.shape = CurveShape{};
        randomCircles(random, s);
        return s;
    }
    s.type = int(SpiralType::Shaped);
    CurveShape shape;
    shape.kind = kind;
    // The colouring carries over only from a shaped base; cycles are copied either way.
    shape.colouring = base.isShaped() ? base.shape.colouring : Colouring::Single;
    shape.cycles = base.shape.cycles;
    if (kind == CurveKindId::Kit)
        randomKit(random, shape);
    else if (kind == CurveKindId::Rotors)
        randomRotors(random, shape);
    else
        randomTrack(random, shape);
    if (kind != CurveKindId::Rotors) {
        // The kit and the tracks have few curves that obey the rules: they come in a few copies,
        // each turned a little further, so that neighbouring seeds differ.
        shape.copies = random.between(2, 6);
        shape.turnStep = random.between(2, 45);
    }
    s.shape = shape;
    return s;
}

// A new value for a gene, near the old one.
int mutated(SeededRandom& random, const CurveGene& gene, int value) {
    // With a choices list, the value moves one or two places along it, clamped at the ends. For
    // {30,36,40,45} at 36, a step of +2 gives 45 and a step of −2 clamps to 30. A value not in the
    // list becomes any choice.
    if (!gene.choices.isEmpty()) {
        const auto at = gene.choices.indexOf(value);
        if (at < 0)
            return gene.choices.at(random.below(int(gene.choices.size())));
        const int step = random.between(1, 2) * (random.chance(50) ? 1 : -1);
        return gene.choices.at(std::clamp(int(at) + step, 0, int(gene.choices.size()) - 1));
    }
    // Ranges of at most three values move forward 1 to hi−lo places with wrap-around, so the value
    // always changes. A track of 2 becomes 0 or 1; a face always flips.
    if (gene.hi - gene.lo <= 2)
        return gene.lo + (value - gene.lo + 1 + random.below(gene.hi - gene.lo)) % (gene.hi - gene.lo + 1);
    // Otherwise the step is at most a tenth of the range, and at least 2: up to 19 for a rate in
    // −99..99, up to 2 for holes 1..10.
    const int reach = std::max(2, (gene.hi - gene.lo) / 10);
    int next = value + random.between(1, reach) * (random.chance(50) ? 1 : -1);
    // A rate that lands on 0 becomes −1 or 1, following the sign of the old value, before the
    // clamp.
    if (gene.nonZero && next == 0)
        next = value > 0 ? -1 : 1;
    return std::clamp(next, gene.lo, gene.hi);
}

} // namespace

std::optional<SurpriseCurve> surpriseCurve(quint64 seed, CurveKindId kind, const SpiralParameters& base,
                                           const ExploreLimits& limits) {
    SeededRandom random(seed);
    for (int attempt = 0; attempt < kSurpriseAttempts; ++attempt) {
        SurpriseCurve found{candidate(random, kind, base), seed, false};
        SpiralParameters unit = found.spiral;
        unit.scalePercent = 100;
        const double reach = curveFacts(unit).reach;
        const double room = roomAround(found.spiral, limits);
        if (reach <= 0.0 || room <= 0.0)
            continue;
        // now is the reach at base's scale. It is kept when it lies between 40% and 100% of the
        // room; otherwise the scale is redrawn to fill 60–95% of it. With room 100, reach 200 at
        // scale 100 and fill 80, the new scale is 40.
        const double now = reach * 0.01 * found.spiral.scalePercent;
        if (now > room || now < 0.4 * room) {
            const int fill = random.between(60, 95); // percent of the room
            found.spiral.scalePercent = std::clamp(qint32(std::floor(fill * room / reach)), 1, 10000);
            // scaleChosen is set only when the new scale actually differs from base's.
            found.scaleChosen = found.spiral.scalePercent != base.scalePercent;
        }
        if (checkCurve(found.spiral, limits) == CurveVerdict::Fine)
            return found;
    }
    // Returned when every attempt fails the rules.
    return std::nullopt;
}

QList<EvolveChild> evolveChildren(const SpiralParameters& parent, quint64 seed, const ExploreLimits& limits) {
    QList<EvolveChild> children;
    const QList<CurveGene> genes = curveGenes(parent);
    if (genes.isEmpty())
        return children;
    SeededRandom random(seed);
    // The genes take turns, starting from a random one, so that the children change different things.
    const int first = random.below(int(genes.size()));
    // The genes are visited round-robin from first, so with three genes and first 2 the order is
    // 2, 0, 1, 2, …
    for (int attempt = 0; attempt < kEvolveAttempts && children.size() < kEvolveChildren; ++attempt) {
        const CurveGene& gene = genes.at((first + attempt) % genes.size());
        const int before = gene.get(parent);
        const int after = mutated(random, gene, before);
        // A try is skipped when the mutation gives back the old value, or when the child equals an
        // earlier child, or when it breaks the rules.
        if (after == before)
            continue;
        EvolveChild child{parent, gene.name, {}};
        gene.set(child.spiral, after);
        if (std::any_of(children.cbegin(), children.cend(),
                        [&](const EvolveChild& c) { return c.spiral == child.spiral; }))
            continue;
        if (checkCurve(child.spiral, limits) != CurveVerdict::Fine)
            continue;
        // Both values go through gene.text, giving for example "wheel 36 → 40".
        child.caption = QStringLiteral("%1 %2 \u2192 %3").arg(gene.name, gene.text(before), gene.text(after));
        children.append(child);
    }
    return children;
}

} // namespace orbelin
