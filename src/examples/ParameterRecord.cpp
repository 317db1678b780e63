/*
 * Writes a ParameterRecord as its record text and reads one back. readRecord takes the type from
 * the first character. A RecordCursor then moves one read position through the rest of the text,
 * field by field, in a fixed order: outer, inner, offset, position, pen width, colour 1 and, for
 * type 2, colour 2. Each value is rounded and clamped by clampedField. readRecordLine drops the
 * "N) " index before reading.
 */
#include "examples/ParameterRecord.h"

#include "common/Numbers.h"

#include <cstdint>
#include <limits>

namespace orbelin {

namespace {

template <typename Int> int clampedField(double value) {
    const double r = roundHalfEven(value);
    // Written as !(r > min) so that a NaN also reads as the minimum; 40000 as int16 gives 32767,
    // and -40000 gives -32768.
    if (!(r > double(std::numeric_limits<Int>::min())))
        return std::numeric_limits<Int>::min();
    if (r > double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return int(r);
}

// Walks a record text with the read position of the record layout; never leaves the text.
class RecordCursor {
public:
    explicit RecordCursor(QStringView text) : text_(text) {}

    double numberField() {
        if (p_ >= text_.size()) {
            p_ = text_.size();
            return 0.0;
        }
        qsizetype end = text_.indexOf(u';', p_);
        if (end < 0)
            end = text_.size();
        const double value = leadingNumber(text_.sliced(p_, end - p_));
        // Steps over the ';' and the blank after it. For "1; 72; 16; ..." the first field runs
        // from index 3 to the ';' at 5, and p moves to 7.
        p_ = end + 2;
        return value;
    }

    double characterField() {
        if (p_ >= text_.size()) {
            p_ = text_.size();
            return 0.0;
        }
        // The position is a single character; adding 3 steps over it, its ';' and the blank, from
        // "40; 1; 3" to the pen width.
        const double value = leadingNumber(text_.sliced(p_, 1));
        p_ += 3;
        return value;
    }

private:
    QStringView text_;
    qsizetype p_ = 3; // the fourth character
};

int digitValue(QChar c) {
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

} // namespace

QString recordText(const ParameterRecord& record) {
    QString text = QStringLiteral("%1; %2; %3; %4; %5; %6; %7;")
                       .arg(record.type)
                       .arg(record.outer)
                       .arg(record.inner)
                       .arg(record.offset)
                       .arg(record.position)
                       .arg(record.penWidth)
                       .arg(record.color1);
    // Only type 2 gets a fifth value, matching readRecord, which reads colour 2 only for type 2.
    if (record.type == 2)
        text += QStringLiteral(" %1;").arg(record.color2);
    return text;
}

ParameterRecord readRecord(QStringView record) {
    ParameterRecord r;
    // Only the first character counts, so the fields always start at the fourth character whatever
    // the type reads as.
    r.type = record.isEmpty() ? 0 : digitValue(record.front());
    RecordCursor cursor(record);
    r.outer = clampedField<std::int16_t>(cursor.numberField());
    r.inner = clampedField<std::int16_t>(cursor.numberField());
    r.offset = clampedField<std::int16_t>(cursor.numberField());
    r.position = clampedField<std::int16_t>(cursor.characterField());
    r.penWidth = clampedField<std::int16_t>(cursor.numberField());
    r.color1 = clampedField<std::int32_t>(cursor.numberField());
    r.color2 = r.type == 2 ? clampedField<std::int32_t>(cursor.numberField()) : 0;
    return r;
}

ParameterRecord readRecordLine(QStringView line) {
    // Only the first ") " counts: "1) 1; 72; 16; 40; 1; 3; 0;" is read from index 3.
    const qsizetype close = line.indexOf(u") ");
    return readRecord(close < 0 ? line : line.sliced(close + 2));
}

} // namespace orbelin
