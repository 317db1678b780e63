#pragma once

#include "common/Colour.h"

#include <QList>

namespace orbelin {

// The kinds of spiral. The values are those the records and the shared state hold.
enum class SpiralType : int { Simple = 1, Gradient = 2 };

// Everything one drawing of a spiral needs, in the program's own units: the window's run, the
// renderer, the parameter records and the tests all describe a drawing with this one type.
// A type other than 1 or 2 (a hand-edited record) draws nothing.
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

    bool isGradient() const { return type == int(SpiralType::Gradient); }
    bool drawsSomething() const { return type == int(SpiralType::Simple) || isGradient(); }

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
// caller first). A type other than 1 or 2 has no passes.
QList<SpiralPass> spiralPasses(const SpiralParameters& spiral);

} // namespace orbelin
