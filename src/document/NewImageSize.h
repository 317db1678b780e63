#pragma once

#include "common/Twips.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace orbelin {

// The unit named by an entry of the new image dialog's unit list: "pixels", "cm" or "inches".
std::optional<ScaleUnit> unitFromText(QStringView text);

// The largest width and height a new image may have in the unit (2000 pixels, 53 cm, 21 inches).
// A size equal to the limit is accepted.
double newImageLimit(ScaleUnit unit);

// Whether a size field takes the typed character: digits, "." and backspace; every other
// character, control characters included, is dropped.
bool sizeKeyAccepted(int characterCode);

// The text of a size field after a change of unit: the number it begins with, converted through
// twips, held in single precision and written with at most seven significant digits.
QString convertSizeText(QStringView text, ScaleUnit from, ScaleUnit to, const Twips& twips, bool horizontal);

// A size field's value in whole twips (halves to even), ready to size the canvas.
double sizeFieldTwips(QStringView text, ScaleUnit unit, const Twips& twips, bool horizontal);

// The outcome of checking a new image's size against the limit of its unit.
enum class SizeVerdict { Fits, WidthOver, HeightOver, BothOver };
SizeVerdict checkNewImageSize(double width, double height, ScaleUnit unit);
// Whether a size field makes a side of at least one pixel on the canvas: an empty field (blanks
// only) makes none, and neither does a size that comes to less than one pixel.
bool sizeMakesAPixel(QStringView text, ScaleUnit unit, const Twips& twips, bool horizontal);
// The two size fields checked whole: a side is refused when it is over the unit's limit or makes
// no pixel. The verdict names the refused sides.
SizeVerdict checkNewImageFields(QStringView width, QStringView height, ScaleUnit unit, const Twips& twips);
// What the user is told for a refused size; empty for one that fits.
QString sizeVerdictMessage(SizeVerdict verdict);

} // namespace orbelin
