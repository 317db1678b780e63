/*
 * Reads a number at the start of text and rounds doubles: leadingNumber and beginsWithNumber skip
 * the same blanks and sign, roundToInt rounds half to even and clamps to int, and singleText
 * prints a float to seven significant digits.
 */
#include "common/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace orbelin {

// Reads blanks, sign, digits and one fraction, and ignores whatever follows: "  -2.5x" gives -2.5,
// text without a digit gives 0. No exponent is read.
double leadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // Collect the number's characters and let the library convert them, so "0.7" reads as the
    // double nearest 0.7 rather than a sum of scaled digits that drifts in the last place.
    std::string digits;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            digits.push_back('-');
        ++i;
    }
    const auto isAsciiDigit = [&](qsizetype k) {
        return text[k].unicode() >= u'0' && text[k].unicode() <= u'9';
    };
    bool any = false;
    while (i < n && isAsciiDigit(i)) {
        digits.push_back(char(text[i].unicode()));
        any = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        digits.push_back('.');
        ++i;
        while (i < n && isAsciiDigit(i)) {
            digits.push_back(char(text[i].unicode()));
            any = true;
            ++i;
        }
    }
    if (!any)
        return 0.0;
    // from_chars gets the digits without the minus and the sign is applied afterwards; a value too
    // large for a double, such as 400 digits, becomes infinity because from_chars leaves the value
    // unchanged then.
    const char* first = digits.data() + (digits.front() == '-' ? 1 : 0);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, digits.data() + digits.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return digits.front() == '-' ? -value : value;
}

// True for " .5" or "-3", false for "+", "." or "-.": a sign and a point count only when a digit
// follows them.
bool beginsWithNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < n && text[i] == u'.')
        ++i;
    return i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9';
}

double roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return std::nearbyint(value);
}

// 2.5 gives 2 and 3.5 gives 4; NaN gives 0, and anything beyond int's range is held at int's
// limits.
int roundToInt(double value) {
    const double r = roundHalfEven(value);
    if (std::isnan(r))
        return 0;
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

QString singleText(float value) {
    return QString::number(double(value), 'g', 7);
}

} // namespace orbelin
