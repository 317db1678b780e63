#pragma once

#include <QPalette>
#include <QRgb>
#include <QtGlobal>

namespace orbelin {

// A colour as the program stores and writes it: red + 256 x green + 65536 x blue.
// Negative values are references to a system colour (0x80000000 | index), resolved when painted.
using ColorValue = qint32;

enum class SystemColor : int { Window = 5, WindowText = 8, AppWorkspace = 12, ButtonFace = 15 };

constexpr ColorValue systemColor(SystemColor c) {
    return ColorValue(quint32(0x80000000u) | quint32(c));
}
constexpr bool isSystemColor(ColorValue v) {
    return v < 0;
}
constexpr ColorValue rgbValue(int red, int green, int blue) {
    return ColorValue(red + 256 * green + 65536 * blue);
}
inline constexpr ColorValue kBlack = 0;
inline constexpr ColorValue kWhite = 0xFFFFFF;

struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Channels&, const Channels&) = default;
};

// The three bytes of an RGB value, red lowest (values 0..0xFFFFFF).
constexpr Channels splitChannels(ColorValue v) {
    const quint32 u = quint32(v);
    return {int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF)};
}

// The RGB value of a colour: system references through the palette, plain values as they are.
QRgb resolveColor(ColorValue v, const QPalette& palette);
// The same as a ColorValue (red lowest).
ColorValue resolveColorValue(ColorValue v, const QPalette& palette);

constexpr QRgb toQRgb(ColorValue v) {
    const Channels c = splitChannels(v);
    return qRgb(c.red, c.green, c.blue);
}
constexpr ColorValue fromQRgb(QRgb rgb) {
    return rgbValue(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace orbelin
