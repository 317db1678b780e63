#include "engine/SpiralRecord.h"

#include "common/Numbers.h"

#include <QRegularExpression>

#include <cstdint>
#include <limits>

namespace orbelin {

namespace {

template <typename Int> int clampedField(double value) {
    const double r = roundHalfEven(value);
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
        p_ = end + 2;
        return value;
    }

    double characterField() {
        if (p_ >= text_.size()) {
            p_ = text_.size();
            return 0.0;
        }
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

struct FieldRule {
    const char* name;
    int minimum;
    int maximum;
};

// Fields after the type, in record order.
constexpr FieldRule kFields[] = {{"first radius", 1, 150},
                                 {"second radius", 1, 80},
                                 {"offset", 0, 60},
                                 {"position", 1, 2},
                                 {"pen width", 1, 20}};

} // namespace

QString recordText(const SpiralParameters& record) {
    QString text = QStringLiteral("%1; %2; %3; %4; %5; %6; %7;")
                       .arg(record.type)
                       .arg(record.outer)
                       .arg(record.inner)
                       .arg(record.offset)
                       .arg(record.outside ? 2 : 1)
                       .arg(record.penWidth)
                       .arg(record.color1);
    if (record.isGradient())
        text += QStringLiteral(" %1;").arg(record.color2);
    return text;
}

SpiralParameters readRecord(QStringView record) {
    SpiralParameters r;
    r.type = record.isEmpty() ? 0 : digitValue(record.front());
    RecordCursor cursor(record);
    r.outer = clampedField<std::int16_t>(cursor.numberField());
    r.inner = clampedField<std::int16_t>(cursor.numberField());
    r.offset = clampedField<std::int16_t>(cursor.numberField());
    r.outside = clampedField<std::int16_t>(cursor.characterField()) != 1;
    r.penWidth = clampedField<std::int16_t>(cursor.numberField());
    r.color1 = clampedField<std::int32_t>(cursor.numberField());
    r.color2 = r.type == 2 ? clampedField<std::int32_t>(cursor.numberField()) : 0;
    return r;
}

SpiralParameters readRecordLine(QStringView line) {
    const qsizetype close = line.indexOf(u") ");
    return readRecord(close < 0 ? line : line.sliced(close + 2));
}

std::optional<qint64> recordNumber(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]{1,10}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

bool isRecordColour(qint64 value) {
    if (value >= 0 && value <= 0xFFFFFF)
        return true;
    for (SystemColor c :
         {SystemColor::Window, SystemColor::WindowText, SystemColor::AppWorkspace, SystemColor::ButtonFace})
        if (value == systemColor(c))
            return true;
    return false;
}

std::optional<SpiralParameters> readStrictRecord(QStringView text, QString& error) {
    const QStringView trimmed = text.trimmed();
    if (!trimmed.endsWith(u';')) {
        error = QStringLiteral("the record does not end with \";\"");
        return std::nullopt;
    }
    QList<QStringView> fields = trimmed.chopped(1).split(u';');
    for (QStringView& f : fields)
        f = f.trimmed();

    std::optional<qint64> type = recordNumber(fields[0]);
    if (!type) {
        error = QStringLiteral("type \"%1\" is not a whole number").arg(fields[0]);
        return std::nullopt;
    }
    if (*type != 1 && *type != 2) {
        error = QStringLiteral("type %1 is neither 1 (simple) nor 2 (gradient)").arg(*type);
        return std::nullopt;
    }
    const qsizetype expected = *type == 1 ? 7 : 8;
    const char* names[] = {"type",     "first radius", "second radius", "offset",
                           "position", "pen width",    "colour 1",      "colour 2"};
    if (fields.size() < expected) {
        error = QStringLiteral("%1 is missing").arg(QLatin1String(names[fields.size()]));
        return std::nullopt;
    }
    if (fields.size() > expected) {
        error = QStringLiteral("there is a field after %1, which ends a type %2 record")
                    .arg(QLatin1String(names[expected - 1]))
                    .arg(*type);
        return std::nullopt;
    }

    qint64 values[8] = {*type};
    for (qsizetype i = 1; i < expected; ++i) {
        const std::optional<qint64> v = recordNumber(fields[i]);
        if (!v) {
            error = QStringLiteral("%1 \"%2\" is not a whole number").arg(QLatin1String(names[i]), fields[i]);
            return std::nullopt;
        }
        values[i] = *v;
    }
    for (qsizetype i = 1; i <= 5; ++i) {
        const FieldRule& rule = kFields[i - 1];
        int minimum = rule.minimum;
        if (i == 5 && *type == 2)
            minimum = 3;
        if (values[i] < minimum || values[i] > rule.maximum) {
            error = QStringLiteral("%1 %2 is outside %3-%4%5")
                        .arg(QLatin1String(rule.name))
                        .arg(values[i])
                        .arg(minimum)
                        .arg(rule.maximum)
                        .arg(i == 5 && *type == 2 ? QStringLiteral(" for a gradient") : QString());
            return std::nullopt;
        }
    }
    for (qsizetype i = 6; i < expected; ++i)
        if (!isRecordColour(values[i])) {
            error = QStringLiteral("%1 %2 is neither an RGB value (0-16777215) nor a system colour")
                        .arg(QLatin1String(names[i]))
                        .arg(values[i]);
            return std::nullopt;
        }

    SpiralParameters record;
    record.type = int(values[0]);
    record.outer = int(values[1]);
    record.inner = int(values[2]);
    record.offset = int(values[3]);
    record.outside = values[4] == 2;
    record.penWidth = int(values[5]);
    record.color1 = ColorValue(values[6]);
    record.color2 = expected == 8 ? ColorValue(values[7]) : 0;
    return record;
}

} // namespace orbelin
