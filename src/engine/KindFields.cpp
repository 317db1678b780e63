/*
 * Reads kind fields with one rule shared by every reader: strictly, a problem writes a message
 * naming the field into the caller's error string and returns false; leniently, it returns true
 * and leaves the value as it was. Missing required fields all pass through missing(), the single
 * place that decides between the two. Numbers are read differently by mode: strictly through
 * recordNumber, which must give a whole number inside the range; leniently from the number the
 * text begins with, rounded and clamped into the range.
 */
#include "engine/KindFields.h"

#include "common/Numbers.h"
#include "engine/SpiralRecord.h"

#include <algorithm>
#include <cmath>

namespace orbelin {

bool KindFields::missing(const QString& name) {
    // Leniently a missing field is no error and the value keeps its default.
    if (!strict_)
        return true;
    error_ = QStringLiteral("%1 is missing").arg(name);
    return false;
}

bool KindFields::number(const QString& name, int minimum, int maximum, int& value) {
    if (!fields_.contains(name))
        return missing(name);
    return optionalNumber(name, minimum, maximum, value);
}

bool KindFields::optionalNumber(const QString& name, int minimum, int maximum, int& value) {
    const auto found = fields_.constFind(name);
    if (found == fields_.constEnd())
        return true;
    const QString text = found->trimmed();
    // Strictly, wheel "200" with range 8..150 fails as "wheel 200 is outside 8-150".
    if (strict_) {
        const std::optional<qint64> v = recordNumber(text);
        if (!v) {
            error_ = QStringLiteral("%1 \"%2\" is not a whole number").arg(name, text);
            return false;
        }
        if (*v < minimum || *v > maximum) {
            error_ = QStringLiteral("%1 %2 is outside %3-%4").arg(name).arg(*v).arg(minimum).arg(maximum);
            return false;
        }
        value = int(*v);
        return true;
    }
    // A value that is no number keeps the field's value.
    const double read = beginsWithNumber(text) ? leadingNumber(text) : NAN;
    if (!std::isfinite(read))
        return true;
    // Clamping in double before the cast keeps a huge value from overflowing int: a value read as
    // 200 with range 8..150 becomes 150.
    value = int(std::clamp(roundHalfEven(read), double(minimum), double(maximum)));
    return true;
}

bool KindFields::face(const QString& name, bool& outside) {
    // Starting from the current face means an unknown word read leniently keeps it; "inside" sets
    // false, "outside" true.
    int index = outside ? 1 : 0;
    const bool ok = word(name, {QStringLiteral("inside"), QStringLiteral("outside")}, index);
    outside = index == 1;
    return ok;
}

bool KindFields::word(const QString& name, const QStringList& words, int& index) {
    const auto found = fields_.constFind(name);
    if (found == fields_.constEnd())
        return missing(name);
    const QString text = found->trimmed();
    // The word must match exactly after trimming, case included.
    const qsizetype at = words.indexOf(text);
    if (at >= 0) {
        index = int(at);
        return true;
    }
    if (!strict_)
        return true;
    error_ = QStringLiteral("%1 \"%2\" is not one of %3").arg(name, text, words.join(QStringLiteral(", ")));
    return false;
}

bool KindFields::fail(const QString& message) {
    // Leniently a failure of the whole reading is ignored and the drawing keeps what was read.
    if (!strict_)
        return true;
    error_ = message;
    return false;
}

} // namespace orbelin
