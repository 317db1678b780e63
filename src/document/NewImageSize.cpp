/*
 * Supports the new image dialog's size fields: it maps a unit list entry to a unit, filters typed
 * keys, converts field text between units through twips, and checks the sizes typed.
 * checkNewImageFields joins the per-unit limit check with a one-pixel check, and
 * sizeVerdictMessage turns its verdict into the text shown. The functions keep no state; the Twips
 * object given does every unit conversion.
 */
#include "document/NewImageSize.h"

#include "common/Numbers.h"

namespace orbelin {

std::optional<ScaleUnit> unitFromText(QStringView text) {
    if (text == u"pixels")
        return ScaleUnit::Pixels;
    if (text == u"cm")
        return ScaleUnit::Centimetres;
    if (text == u"inches")
        return ScaleUnit::Inches;
    return std::nullopt;
}

double newImageLimit(ScaleUnit unit) {
    switch (unit) {
    case ScaleUnit::Centimetres:
        return 53;
    case ScaleUnit::Inches:
        return 21;
    case ScaleUnit::Pixels:
    case ScaleUnit::Twips:
        break;
    }
    // Pixels and Twips both fall through to the pixel limit, so a size in twips is held to 2000 as
    // well.
    return 2000;
}

bool sizeKeyAccepted(int characterCode) {
    // No sign or comma can be typed, so a field holds only digits and dots; "1.5" passes key by
    // key.
    return (characterCode >= '0' && characterCode <= '9') || characterCode == '.' || characterCode == 8;
}

QString convertSizeText(QStringView text, ScaleUnit from, ScaleUnit to, const Twips& twips, bool horizontal) {
    const double value = leadingNumber(text);
    const double converted = horizontal ? twips.convertX(value, from, to) : twips.convertY(value, from, to);
    return singleText(float(converted));
}

double sizeFieldTwips(QStringView text, ScaleUnit unit, const Twips& twips, bool horizontal) {
    const double value = leadingNumber(text);
    // Halves go to the even neighbour: 2.5 twips becomes 2 and 3.5 becomes 4.
    return roundHalfEven(horizontal ? twips.convertX(value, unit, ScaleUnit::Twips)
                                    : twips.convertY(value, unit, ScaleUnit::Twips));
}

SizeVerdict checkNewImageSize(double width, double height, ScaleUnit unit) {
    const double limit = newImageLimit(unit);
    // The test is strict: 2000 pixels fits, 2000.5 is wide.
    const bool wide = width > limit;
    const bool tall = height > limit;
    if (wide && tall)
        return SizeVerdict::BothOver;
    if (wide)
        return SizeVerdict::WidthOver;
    if (tall)
        return SizeVerdict::HeightOver;
    return SizeVerdict::Fits;
}

bool sizeMakesAPixel(QStringView text, ScaleUnit unit, const Twips& twips, bool horizontal) {
    // A blank field is refused before any conversion, whatever its number would read as.
    if (text.trimmed().isEmpty())
        return false;
    // The canvas is sized as the dialog's Ok sizes it: whole twips, then pixels.
    const double outer = sizeFieldTwips(text, unit, twips, horizontal);
    return (horizontal ? twips.toPxX(outer) : twips.toPxY(outer)) >= 1;
}

SizeVerdict checkNewImageFields(QStringView width, QStringView height, ScaleUnit unit, const Twips& twips) {
    // The limit verdict is split back into two flags so that each side can also be refused for
    // making no pixel.
    const SizeVerdict over = checkNewImageSize(leadingNumber(width), leadingNumber(height), unit);
    const bool wide = over == SizeVerdict::WidthOver || over == SizeVerdict::BothOver;
    const bool tall = over == SizeVerdict::HeightOver || over == SizeVerdict::BothOver;
    // A side too small is reported like one too large: a width of "0" with a height that fits
    // gives WidthOver.
    const bool widthRefused = wide || !sizeMakesAPixel(width, unit, twips, true);
    const bool heightRefused = tall || !sizeMakesAPixel(height, unit, twips, false);
    if (widthRefused && heightRefused)
        return SizeVerdict::BothOver;
    if (widthRefused)
        return SizeVerdict::WidthOver;
    if (heightRefused)
        return SizeVerdict::HeightOver;
    return SizeVerdict::Fits;
}

QString sizeVerdictMessage(SizeVerdict verdict) {
    switch (verdict) {
    case SizeVerdict::WidthOver:
        return QStringLiteral("Allowable width of image");
    case SizeVerdict::HeightOver:
        return QStringLiteral("Allowable height of image");
    case SizeVerdict::BothOver:
        return QStringLiteral("Allowable width and height of image");
    case SizeVerdict::Fits:
        break;
    }
    // Fits gets an empty string.
    return {};
}

} // namespace orbelin
