#pragma once

#include "common/Colour.h"
#include "engine/CurveShape.h"

#include <QList>

namespace orbelin {

// The kinds of spiral. The values are those the records and the shared state hold.
enum class SpiralType : int { Simple = 1, Gradient = 2, Shaped = 3 };

// Everything one drawing of a spiral needs, in the program's own units: the window's run, the
// renderer, the parameter records and the tests all describe a drawing with this one type.
// Types 1 and 2 are the classic two circles, in one colour or in passes; type 3 is a curve of any
// kind with its own fields (`shape`), repeats and colouring. Any other type (a hand-edited record)
// draws nothing.
struct SpiralParameters {
    int type = int(SpiralType::Simple);
    int outer = 72;             // radius of the first circle
    int inner = 16;             // radius of the second circle, unsigned
    bool outside = false;       // the second circle rolls outside the first
    int offset = 40;            // pen offset
    int penWidth = 3;           // a gradient draws this many passes
    ColorValue color1 = kBlack; // simple: the pen colour; gradient: the start colour
    ColorValue color2 = kWhite; // gradient: the end colour
    qint32 scalePercent = 100;  // never 0
    double centerX = 0.0;
    double centerY = 0.0;
    CurveShape shape; // type 3: the kind, its parameters, repeats and colouring

    bool isShaped() const { return type == int(SpiralType::Shaped); }
    // Drawn in passes, the pen stepping down and the colour going from colour 1 to colour 2.
    bool isGradient() const {
        return type == int(SpiralType::Gradient) || (isShaped() && shape.colouring == Colouring::Passes);
    }
    // Coloured along the curve from colour 1 to colour 2.
    bool isAlongCurve() const { return isShaped() && shape.colouring >= Colouring::Along; }
    // Colour 2 takes part in the drawing.
    bool usesSecondColour() const { return isGradient() || isAlongCurve(); }
    bool drawsSomething() const {
        return type == int(SpiralType::Simple) || type == int(SpiralType::Gradient) || isShaped();
    }
    // The curve's kind: Circles for types 1 and 2.
    CurveKindId kind() const { return isShaped() ? shape.kind : CurveKindId::Circles; }

    friend bool operator==(const SpiralParameters&, const SpiralParameters&) = default;
};

// One pass of a drawing: the curve traced once with this pen.
struct SpiralPass {
    int width = 1;
    ColorValue color = kBlack;

    friend bool operator==(const SpiralPass&, const SpiralPass&) = default;
};

// The passes of a drawing in the order they are drawn: a simple spiral is one pass in colour 1 at
// the pen width; a gradient draws its passes from the pen width down to 1, each in its pass colour
// from colour 1 to colour 2 (both must be RGB values: system colour references are resolved by the
// caller first). A curve coloured along its length is one pass at the pen width in colour 1 (each
// segment then takes its own colour, see alongColour). A type that draws nothing has no passes.
QList<SpiralPass> spiralPasses(const SpiralParameters& spiral);

} // namespace orbelin
