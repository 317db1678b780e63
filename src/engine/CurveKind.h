#pragma once

#include "common/Colour.h"
#include "engine/CurveShape.h"
#include "engine/SpiralParameters.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace orbelin {

// What a person wants to know about a curve before drawing it. A curve is traced turn by turn:
// `turns` turns of `segmentsPerTurn` segments each for one copy, then the next copy.
struct CurveFacts {
    qint64 turns = 0;           // turns until one copy closes (or is cut off, when it never does)
    qint64 segmentsPerTurn = 0; // segments the tracer draws in one turn
    int petals = 0;             // lobes of the curve
    int symmetry = 0;           // the turns about the centre that map the curve onto itself
    bool closes = true;         // the last point is the first
    int ratioPetals = 0;        // the gear kit's "8 : 3": petals : turns (0 for other kinds)
    int ratioTurns = 0;
    double reach = 0.0;          // at the drawing's scale: no point lies farther from the centre
    double longestSegment = 0.0; // at the drawing's scale: no segment is longer (before repeats grow it)
    int copies = 1;              // repeats
    int passes = 0;              // passes of the pen: 1, the pen width for a gradient, 0 for nothing

    qint64 segmentsPerCopy() const { return turns * segmentsPerTurn; }
    // The segments one pass draws: every copy.
    qint64 segments() const { return segmentsPerCopy() * copies; }
};

// The points of one copy of a curve at its scale, about (0, 0), in canvas pixels: point 0 starts
// the first segment and point i ends segment i - 1, for i up to turns x segmentsPerTurn.
class CurveTrace {
public:
    virtual ~CurveTrace() = default;
    // Writes points first .. first + count - 1 as x, y pairs into xy.
    virtual void points(qint64 first, qsizetype count, double* xy) const = 0;
};

// One family of curves: everything the program knows of a kind sits behind this.
class CurveKind {
public:
    virtual ~CurveKind() = default;
    virtual CurveKindId id() const = 0;
    // The kind's name in the window ("Gear kit") and its word in a record ("kit").
    virtual QString name() const = 0;
    virtual QString keyword() const = 0;

    // The facts of the curve (its copies and passes are filled in by curveFacts()).
    virtual CurveFacts facts(const SpiralParameters& spiral) const = 0;
    // The curve's points at the drawing's scale (not moved to its centre, not turned for a copy).
    virtual std::unique_ptr<CurveTrace> trace(const SpiralParameters& spiral) const = 0;

    // The kind's own fields of a type 3 record, in record order, each written "name=value; ".
    virtual QString recordFields(const SpiralParameters& spiral) const = 0;
    // The names of the kind's own fields, in record order.
    virtual QStringList fieldNames() const = 0;
    // Reads the kind's own fields of a record (only those names, each at most once) into the
    // spiral. Strictly: a missing field, a value that is not a whole number or out of range, or a
    // curve the kind cannot draw fails with `error` naming the field. Leniently (a hand-edited
    // examples file): a field missing or unreadable keeps its default, a value is clamped into its
    // range, and it never fails.
    virtual bool readFields(const QHash<QString, QString>& fields, bool strict, SpiralParameters& spiral,
                            QString& error) const = 0;

    // The curve in a few words for the Drawings panel ("ring 96 / wheel 36 · hole 5 · inside").
    virtual QString caption(const SpiralParameters& spiral) const = 0;
};

// The kind of a drawing, and every kind by its id.
const CurveKind& curveKind(const SpiralParameters& spiral);
const CurveKind& curveKind(CurveKindId id);
// The kind a record word names, or nothing.
const CurveKind* curveKindByKeyword(QStringView keyword);

// The facts of a drawing with its repeats and passes.
CurveFacts curveFacts(const SpiralParameters& spiral);

// Only what shapes the points of a drawing: its kind and parameters, repeats, scale and centre;
// the type, pen, colours and colouring made neutral.
SpiralParameters curveGeometry(const SpiralParameters& spiral);

// Where copy `copy` (0 the first) of a drawing with repeats lies: turned by `degrees` about the
// centre and scaled by `scale`. The copies turn by the step one after the other; a switchback
// reverses the turning (10 copies, 1 switchback: 0, s, 2s, 3s, 4s, 5s, 4s, 3s, 2s, s) and the
// growth follows the same steps.
struct CopyPlacement {
    double degrees = 0.0;
    double scale = 1.0;
    bool identity() const { return degrees == 0.0 && scale == 1.0; }
};
CopyPlacement copyPlacement(const CurveShape& shape, int copy);

// The colour of a segment of a curve coloured along its length (colours 1 and 2 RGB values): from
// colour 1 at the copy's first segment to colour 2 at its last; there and back for AlongReturn;
// there and back `cycles` times for Cycles. `segment` counts from the copy's first.
ColorValue alongColour(const SpiralParameters& spiral, qint64 segment, qint64 segmentsPerCopy);
// The same in two steps: how far along the gradient the segment lies (0 colour 1, 1 colour 2),
// and the colour at such a place.
double alongFraction(const SpiralParameters& spiral, qint64 segment, qint64 segmentsPerCopy);
ColorValue alongColourAt(const SpiralParameters& spiral, double fraction);

} // namespace orbelin
