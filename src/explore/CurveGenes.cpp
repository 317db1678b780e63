/*
 * Builds, for a drawing's curve kind, the list of parameters that Evolve may change. Each
 * parameter is a CurveGene with a range or a fixed list of choices, a getter and a setter that
 * reach into SpiralParameters through pointers to members, and an optional caption formatter. The
 * helpers make genes of common shapes: a bool face flag, an int field of CurveShape, a kit wheel
 * limited to fitting teeth, and one field of one rotor arm. curveGenes reads the drawing as
 * passed, so ranges and choices that depend on other fields (the current wheel's holes, the
 * current face's rings) are fixed at the time of the call.
 */
#include "explore/CurveGenes.h"

#include "engine/kinds/kit/KitKind.h"

#include <cstdlib>

namespace orbelin {

namespace {

// Numbers in captions carry a true minus sign.
QString signedText(int value) {
    // For -5 this gives "−5" with the Unicode minus sign (U+2212) followed by 5; zero and positive
    // values go through QString::number.
    return value < 0 ? QStringLiteral("\u2212%1").arg(-value) : QString::number(value);
}

// Any nonzero value reads as "outside", which matches the setters that store v != 0.
QString faceText(int outside) {
    return outside ? QStringLiteral("outside") : QStringLiteral("inside");
}

QString trackText(int shape) {
    // The int is cast to TrackShape. A value outside the three listed shapes falls out of the
    // switch and is shown as its number, so 5 gives "5".
    switch (TrackShape(shape)) {
    case TrackShape::Stadium:
        return QStringLiteral("stadium");
    case TrackShape::Oval:
        return QStringLiteral("oval");
    case TrackShape::Polygon:
        return QStringLiteral("polygon");
    }
    return QString::number(shape);
}

// The teeth come in the order kitWheels() lists them. mutated steps through choices by index, so
// this order decides which values count as neighbours.
QList<int> wheelTeeth() {
    QList<int> teeth;
    for (const KitWheel& w : kitWheels())
        teeth.append(w.teeth);
    return teeth;
}

// face points to a bool member of CurveShape, so one function serves any face flag. The getter
// turns the flag into 0 or 1, and the setter stores any nonzero value as true.
CurveGene faceGene(bool CurveShape::*face) {
    return {QStringLiteral("face"),
            0,
            1,
            {},
            false,
            [face](const SpiralParameters& s) { return int(s.shape.*face); },
            [face](SpiralParameters& s, int v) { s.shape.*face = v != 0; },
            faceText};
}

// An int member of CurveShape with a plain lo..hi range, no choices, zero allowed, and no show, so
// text() falls back to signedText.
CurveGene shapeGene(const char* name, int lo, int hi, int CurveShape::*field) {
    return {QString::fromLatin1(name),
            lo,
            hi,
            {},
            false,
            [field](const SpiralParameters& s) { return s.shape.*field; },
            [field](SpiralParameters& s, int v) { s.shape.*field = v; },
            {}};
}

CurveGene wheelGene(const SpiralParameters& spiral, int ringTeeth) {
    QList<int> choices;
    // Facing outside, any kit wheel qualifies; facing inside, only wheels with fewer teeth than
    // ringTeeth. If none qualifies, choices stays empty and mutated uses the 8..150 range instead.
    for (int t : wheelTeeth())
        if (spiral.shape.faceOutside || t < ringTeeth)
            choices.append(t);
    CurveGene g = shapeGene("wheel", 8, 150, &CurveShape::wheel);
    g.choices = choices;
    return g;
}

// Named with the arm counted from 1, so arm 1 gives "arm 2 rate". nonZero is set only for the rate
// field, which keeps mutated from stepping a rate onto 0.
CurveGene armGene(int arm, const char* what, int lo, int hi, int RotorArm::*field) {
    return {QStringLiteral("arm %1 %2").arg(arm + 1).arg(QLatin1String(what)),
            lo,
            hi,
            {},
            field == &RotorArm::rate,
            [arm, field](const SpiralParameters& s) { return s.shape.arms[std::size_t(arm)].*field; },
            [arm, field](SpiralParameters& s, int v) { s.shape.arms[std::size_t(arm)].*field = v; },
            signedText};
}

} // namespace

QString CurveGene::text(int value) const {
    return show ? show(value) : signedText(value);
}

QList<CurveGene> curveGenes(const SpiralParameters& spiral) {
    QList<CurveGene> genes;
    // Each kind builds its own list. A kind without a case here gets an empty list, which
    // evolveChildren treats as nothing to breed.
    switch (spiral.kind()) {
    case CurveKindId::Circles:
        genes.append({QStringLiteral("outer"),
                      2,
                      150,
                      {},
                      false,
                      [](const SpiralParameters& s) { return s.outer; },
                      [](SpiralParameters& s, int v) { s.outer = v; },
                      {}});
        genes.append({QStringLiteral("inner"),
                      1,
                      80,
                      {},
                      false,
                      [](const SpiralParameters& s) { return s.inner; },
                      [](SpiralParameters& s, int v) { s.inner = v; },
                      {}});
        genes.append({QStringLiteral("offset"),
                      0,
                      60,
                      {},
                      false,
                      [](const SpiralParameters& s) { return s.offset; },
                      [](SpiralParameters& s, int v) { s.offset = v; },
                      {}});
        // Circles keep their face in the top-level outside field rather than in CurveShape, so
        // this gene is written out instead of using faceGene.
        genes.append({QStringLiteral("face"),
                      0,
                      1,
                      {},
                      false,
                      [](const SpiralParameters& s) { return int(s.outside); },
                      [](SpiralParameters& s, int v) { s.outside = v != 0; },
                      faceText});
        break;
    case CurveKindId::Kit: {
        CurveGene ring = shapeGene("ring", 10, 300, &CurveShape::ring);
        // Rings may only take the values in the ring list for the current face; randomKit draws
        // its rings from these same lists.
        for (int r : spiral.shape.faceOutside ? kOutsideRings : kInsideRings)
            ring.choices.append(r);
        genes.append(ring);
        genes.append(wheelGene(spiral, spiral.shape.ring));
        // The hole range ends at the hole count of the parent's current wheel, not of any wheel a
        // child might be given.
        genes.append(shapeGene("hole", 1, kitHoles(spiral.shape.wheel), &CurveShape::hole));
        genes.append(faceGene(&CurveShape::faceOutside));
        break;
    }
    case CurveKindId::Rotors:
        // Each used arm gets three genes in the order length, rate, phase, so armCount 3 gives
        // nine genes; unused arms get none.
        for (int arm = 0; arm < spiral.shape.armCount; ++arm) {
            genes.append(armGene(arm, "length", 1, 300, &RotorArm::length));
            genes.append(armGene(arm, "rate", -99, 99, &RotorArm::rate));
            genes.append(armGene(arm, "phase", 0, 359, &RotorArm::phase));
        }
        break;
    case CurveKindId::Track: {
        genes.append({QStringLiteral("track"),
                      0,
                      2,
                      {},
                      false,
                      [](const SpiralParameters& s) { return int(s.shape.track); },
                      [](SpiralParameters& s, int v) { s.shape.track = TrackShape(v); },
                      trackText});
        genes.append(shapeGene("teeth", 60, 300, &CurveShape::trackTeeth));
        // Passing 1000 as the ring's teeth lets an inside wheel be any kit wheel below 1000 teeth.
        // This is wider than randomTrack, which keeps inside wheels below a third of the track's
        // teeth.
        genes.append(wheelGene(spiral, 1000));
        genes.append(shapeGene("hole", 1, kitHoles(spiral.shape.wheel), &CurveShape::hole));
        genes.append(faceGene(&CurveShape::faceOutside));
        // A sides gene is offered only when the track is a polygon.
        if (spiral.shape.track == TrackShape::Polygon)
            genes.append(shapeGene("sides", 3, 8, &CurveShape::sides));
        break;
    }
    }
    return genes;
}

} // namespace orbelin
