#pragma once

#include <QString>
#include <QStringView>

namespace orbelin {

// The number a text begins with, after leading blanks: an optional sign, digits and one decimal
// point. A text that does not begin with a number reads as 0 ("12.5%" -> 12.5, "1.2.3" -> 1.2).
double leadingNumber(QStringView text);

// Whether a text begins, after leading blanks, with a number leadingNumber reads ("12.5%", " -3",
// ".5" do; "abc", "%", "-" and "" do not).
bool beginsWithNumber(QStringView text);

// Nearest whole number, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
double roundHalfEven(double value);

// roundHalfEven clamped into the range of a 32-bit integer.
int roundToInt(double value);

// A value held in single precision, written with at most seven significant digits and no
// leading blank ("3.333333", "6.35", "320").
QString singleText(float value);

} // namespace orbelin
