#pragma once

namespace orbelin {

// Units of the scale conversion, numbered as the program's saved settings and dialogs number them.
enum class ScaleUnit : int { Twips = 1, Pixels = 3, Inches = 5, Centimetres = 7 };

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerCentimetre = 1440.0 / 2.54;

// Converts lengths between twips (1440 to the inch) and pixels of a screen of the given logical
// resolution; 96 dots per inch gives 15 twips per pixel.
class Twips {
public:
    explicit Twips(double dpiX = 96.0, double dpiY = 96.0);

    double perPixelX() const { return perPixelX_; }
    double perPixelY() const { return perPixelY_; }

    // Twips to whole pixels, halves to even.
    int toPxX(double twips) const;
    int toPxY(double twips) const;
    double fromPxX(double px) const { return px * perPixelX_; }
    double fromPxY(double px) const { return px * perPixelY_; }

    // A length from one unit to another, through twips (horizontal pixel size).
    double convertX(double value, ScaleUnit from, ScaleUnit to) const;
    double convertY(double value, ScaleUnit from, ScaleUnit to) const;

private:
    static double twipsPerUnit(ScaleUnit unit, double perPixel);
    double perPixelX_;
    double perPixelY_;
};

} // namespace orbelin
