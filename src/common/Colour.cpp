/*
 * Turns stored colour values into RGB: plain values give up their bytes as they are, while system
 * references are looked up in the palette passed in.
 */
#include "common/Colour.h"

namespace orbelin {

QRgb resolveColor(ColorValue v, const QPalette& palette) {
    if (!isSystemColor(v))
        return toQRgb(v);
    // The low byte chooses the role; systemColor(ButtonFace) is 0x8000000F, whose 15 picks Button,
    // and an unlisted index falls back to the palette's Window colour.
    switch (SystemColor(quint32(v) & 0xFF)) {
    case SystemColor::Window:
        return palette.color(QPalette::Base).rgb();
    case SystemColor::WindowText:
        return palette.color(QPalette::Text).rgb();
    case SystemColor::AppWorkspace:
        return palette.color(QPalette::Dark).rgb();
    case SystemColor::ButtonFace:
        return palette.color(QPalette::Button).rgb();
    }
    return palette.color(QPalette::Window).rgb();
}

ColorValue resolveColorValue(ColorValue v, const QPalette& palette) {
    return fromQRgb(resolveColor(v, palette));
}

} // namespace orbelin
