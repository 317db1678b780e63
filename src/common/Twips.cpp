/*
 * Holds the number of twips in one pixel for each axis and converts every length through twips. A
 * unit's size is therefore only its count of twips.
 */
#include "common/Twips.h"

#include "common/Numbers.h"

namespace orbelin {

Twips::Twips(double dpiX, double dpiY)
    : perPixelX_(kTwipsPerInch / (dpiX > 0 ? dpiX : 96.0)), perPixelY_(kTwipsPerInch / (dpiY > 0 ? dpiY : 96.0)) {}

int Twips::toPxX(double twips) const {
    // At 96 dpi, 22.5 twips is 1.5 pixels and rounds to 2, while 37.5 twips is 2.5 pixels and also
    // rounds to 2.
    return roundToInt(twips / perPixelX_);
}
int Twips::toPxY(double twips) const {
    return roundToInt(twips / perPixelY_);
}

double Twips::twipsPerUnit(ScaleUnit unit, double perPixel) {
    switch (unit) {
    case ScaleUnit::Twips:
        return 1.0;
    case ScaleUnit::Pixels:
        return perPixel;
    case ScaleUnit::Inches:
        return kTwipsPerInch;
    case ScaleUnit::Centimetres:
        return kTwipsPerCentimetre;
    }
    return 1.0;
}

double Twips::convertX(double value, ScaleUnit from, ScaleUnit to) const {
    // Example: 1 inch to pixels at 96 dpi is 1 * 1440 / 15 = 96.
    return value * twipsPerUnit(from, perPixelX_) / twipsPerUnit(to, perPixelX_);
}
double Twips::convertY(double value, ScaleUnit from, ScaleUnit to) const {
    return value * twipsPerUnit(from, perPixelY_) / twipsPerUnit(to, perPixelY_);
}

} // namespace orbelin
