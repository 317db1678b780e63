/*
 * Converts spiral parameters to and from record text. Types 1 and 2 are positional fields
 * separated by "; ". They are read leniently by a cursor that clamps each number into a 16- or
 * 32-bit range, or strictly with range checks and error messages. Type 3 is a list of name=value
 * fields: the CurveKind reads and writes its own part, and the width, colours and repeat fields
 * common to all kinds are handled here. settleShaped resets what a record does not write, so
 * reading, writing and reading again gives equal parameters.
 */
#include "engine/SpiralRecord.h"

#include "common/Numbers.h"
#include "engine/CurveKind.h"
#include "engine/KindFields.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orbelin {

namespace {

// Rounds half to even, then clamps to the range of Int. A NaN fails the first test and becomes the
// minimum, so as int16, 40000.4 gives 32767 and NaN gives -32768.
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

    // Reads the leading number up to the next ';', then skips that ';' and the character after it,
    // so fields are expected as "value; ". Once past the end it returns 0 and stays at the end, so
    // missing trailing fields read as 0.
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

    // Reads only the first character of the field and then steps over it plus two more characters,
    // the "; " after a one-character field, so "2; " reads as 2.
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
    // Starts after the one-character type and its "; ".
    qsizetype p_ = 3; // the fourth character
};

// Any character other than an ASCII digit counts as 0, which is a type that draws nothing.
int digitValue(QChar c) {
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}

// The inclusive range of one strict type 1 or 2 field, with the name used in error text.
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

// The index of each word is the Colouring value it stands for, both when writing and when reading.
// Cycles is written separately, with its count.
const QStringList& colouringWords() {
    static const QStringList words = {QStringLiteral("single"), QStringLiteral("passes"),
                                      QStringLiteral("along"), QStringLiteral("along-return")};
    return words;
}

// Cycles are written with their count, as "cycles-5" for five cycles. A colouring value outside
// the word list is written as "single".
QString colouringText(const CurveShape& shape) {
    if (shape.colouring == Colouring::Cycles)
        return QStringLiteral("cycles-%1").arg(shape.cycles);
    return colouringWords().value(int(shape.colouring), QStringLiteral("single"));
}

// The common fields after the kind's own, in record order.
const QStringList& longFormFields() {
    static const QStringList names = {QStringLiteral("colours"), QStringLiteral("colouring"),
                                      QStringLiteral("copies"),  QStringLiteral("turn"),
                                      QStringLiteral("grow"),    QStringLiteral("switchbacks")};
    return names;
}

// One colour and no repeats: the record's short form, width and pen alone.
bool shortForm(const SpiralParameters& s) {
    const CurveShape& k = s.shape;
    return k.colouring == Colouring::Single && k.copies == 1 && k.turnStep == 0 && k.growStep == 0 &&
           k.switchbacks == 0;
}

// What a type 3 drawing holds but does not write is made its default, so that a record read,
// written and read again is the same.
void settleShaped(SpiralParameters& s) {
    // The short form writes no colour 2, so colour 2 is set to 0 on both the writing and the
    // reading side. The cycle count is kept only under cycles-N colouring.
    if (shortForm(s))
        s.color2 = 0;
    if (s.shape.colouring != Colouring::Cycles)
        s.shape.cycles = CurveShape().cycles;
}

QString shapedText(const SpiralParameters& s) {
    // The kind writes its own fields between kind= and width=. The short form then ends with pen=,
    // and the long form with both colours and every repeat field.
    const CurveKind& kind = curveKind(s.shape.kind);
    QString text = QStringLiteral("3; kind=%1; ").arg(kind.keyword()) + kind.recordFields(s) +
                   QStringLiteral("width=%1;").arg(s.penWidth);
    if (shortForm(s))
        return text + QStringLiteral(" pen=%1;").arg(s.color1);
    const CurveShape& k = s.shape;
    return text + QStringLiteral(" colours=%1,%2; colouring=%3; copies=%4; turn=%5; grow=%6; switchbacks=%7;")
                      .arg(s.color1)
                      .arg(s.color2)
                      .arg(colouringText(k))
                      .arg(k.copies)
                      .arg(k.turnStep)
                      .arg(k.growStep)
                      .arg(k.switchbacks);
}

// The named fields of a type 3 record after its type, in a table. Strictly, a field that is not
// "name=value" or is given twice fails naming it; leniently, such a field is passed over and the
// last of a name counts.
bool namedFields(QStringView text, bool strict, QHash<QString, QString>& fields, QString& error) {
    // Part 0 is the type, so names start at part 1. The field number in an error counts parts from
    // 1, so a bad part 1 is reported as field 2.
    const QList<QStringView> parts = text.split(u';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringView part = parts[i].trimmed();
        const qsizetype eq = part.indexOf(u'=');
        // eq <= 0 catches both a missing '=' and an empty name before it.
        if (eq <= 0) {
            if (!strict)
                continue;
            error = QStringLiteral("field %1 \"%2\" is not name=value").arg(i + 1).arg(part);
            return false;
        }
        const QString name = part.first(eq).trimmed().toString();
        if (strict && fields.contains(name)) {
            error = QStringLiteral("%1 is given twice").arg(name);
            return false;
        }
        fields.insert(name, part.sliced(eq + 1).trimmed().toString());
    }
    return true;
}

// A colour: strictly a record colour, leniently any number clamped into 32 bits.
bool colourValue(QStringView text, bool strict, const QString& name, ColorValue& colour, QString& error) {
    // Leniently, text that does not start with a number leaves the colour unchanged, and a number
    // beyond the int32 range is clamped to the nearer end.
    if (!strict) {
        if (beginsWithNumber(text))
            colour = clampedField<std::int32_t>(leadingNumber(text));
        return true;
    }
    // Strictly, the text must be an optional minus sign and up to ten digits, and its value must
    // be an RGB value or one of the accepted system colours.
    const std::optional<qint64> v = recordNumber(text.trimmed());
    if (!v) {
        error = QStringLiteral("%1 \"%2\" is not a whole number").arg(name, text);
        return false;
    }
    if (!isRecordColour(*v)) {
        error = QStringLiteral("%1 %2 is neither an RGB value (0-16777215) nor a system colour")
                    .arg(name)
                    .arg(*v);
        return false;
    }
    colour = ColorValue(*v);
    return true;
}

// Reads a type 3 record; leniently it never fails (an unknown kind reads as a drawing of no type).
std::optional<SpiralParameters> readShaped(QStringView text, bool strict, QString& error) {
    QHash<QString, QString> fields;
    if (!namedFields(text, strict, fields, error))
        return std::nullopt;
    SpiralParameters s;
    s.type = int(SpiralType::Shaped);
    // Leniently, a missing or unknown kind gives type 0 with colour 2 at 0, a drawing of no type,
    // instead of an error.
    const auto fail = [&](const QString& why) -> std::optional<SpiralParameters> {
        if (strict) {
            error = why;
            return std::nullopt;
        }
        SpiralParameters nothing;
        nothing.type = 0;
        nothing.color2 = 0;
        return nothing;
    };
    const auto kindText = fields.constFind(QStringLiteral("kind"));
    if (kindText == fields.constEnd())
        return fail(QStringLiteral("kind is missing"));
    const CurveKind* kind = curveKindByKeyword(*kindText);
    if (!kind)
        return fail(QStringLiteral("kind \"%1\" is not one of circles, kit, rotors, track").arg(*kindText));
    s.shape.kind = kind->id();

    // In strict mode only, every name must belong to this kind or to the common fields, and pen
    // may not appear together with any long-form field.
    if (strict) {
        QStringList known = kind->fieldNames();
        known << QStringLiteral("kind") << QStringLiteral("width") << QStringLiteral("pen")
              << longFormFields();
        for (auto f = fields.constBegin(); f != fields.constEnd(); ++f)
            if (!known.contains(f.key())) {
                error = QStringLiteral("%1 is not a field of a kind=%2 record").arg(f.key(), kind->keyword());
                return std::nullopt;
            }
        if (fields.contains(QStringLiteral("pen")))
            for (const QString& name : longFormFields())
                if (fields.contains(name)) {
                    error = QStringLiteral("%1 does not go with pen (one colour without repeats)").arg(name);
                    return std::nullopt;
                }
    }
    // The kind reads its own fields into s first. A false return ends the read.
    if (!kind->readFields(fields, strict, s, error))
        return std::nullopt;

    // The common numeric fields are read through KindFields, which shares the same strict flag and
    // error string.
    KindFields read(fields, strict, error);
    CurveShape& k = s.shape;
    if (!read.number(QStringLiteral("width"), 1, 20, s.penWidth))
        return std::nullopt;
    // Leniently, the long form is chosen only when pen is absent and colours is present. Strictly,
    // a missing pen always means the long form, so a record with neither pen nor colours fails
    // below.
    const bool longForm =
        !fields.contains(QStringLiteral("pen")) && (strict || fields.contains(QStringLiteral("colours")));
    if (!longForm) {
        if (const auto pen = fields.constFind(QStringLiteral("pen")); pen != fields.constEnd()) {
            if (!colourValue(*pen, strict, QStringLiteral("pen"), s.color1, error))
                return std::nullopt;
        } else if (strict) {
            error = QStringLiteral("pen is missing");
            return std::nullopt;
        }
    } else {
        if (const auto colours = fields.constFind(QStringLiteral("colours")); colours != fields.constEnd()) {
            // Leniently, a single colour sets only colour 1, and anything after the second colour
            // is ignored. Strictly, exactly two colours are required.
            const QList<QStringView> pair = QStringView(*colours).split(u',');
            if (strict && pair.size() != 2) {
                error = QStringLiteral("colours \"%1\" is not two colours C1,C2").arg(*colours);
                return std::nullopt;
            }
            if (!colourValue(pair[0], strict, QStringLiteral("colour 1"), s.color1, error) ||
                (pair.size() > 1 &&
                 !colourValue(pair[1], strict, QStringLiteral("colour 2"), s.color2, error)))
                return std::nullopt;
        } else if (strict) {
            error = QStringLiteral("pen is missing (or the colours, colouring and repeats)");
            return std::nullopt;
        }
        if (const auto colouring = fields.constFind(QStringLiteral("colouring"));
            colouring != fields.constEnd()) {
            const QString word = colouring->trimmed();
            const qsizetype known = colouringWords().indexOf(word);
            if (known >= 0) {
                k.colouring = Colouring(known);
            } else if (word.startsWith(QStringLiteral("cycles-"))) {
                k.colouring = Colouring::Cycles;
                // The count after "cycles-" is read through KindFields as a field named cycles
                // with range 1 to 99. Its error message gets "colouring: " in front.
                QHash<QString, QString> cycles = {{QStringLiteral("cycles"), word.sliced(7)}};
                KindFields readCycles(cycles, strict, error);
                if (!readCycles.number(QStringLiteral("cycles"), 1, 99, k.cycles)) {
                    error = QStringLiteral("colouring: ") + error;
                    return std::nullopt;
                }
            } else if (strict) {
                error = QStringLiteral(
                            "colouring \"%1\" is not one of single, passes, along, along-return, cycles-N")
                            .arg(word);
                return std::nullopt;
            }
        } else if (strict) {
            error = QStringLiteral("colouring is missing");
            return std::nullopt;
        }
        // Repeat fields are read only in the long form. The short form keeps CurveShape's
        // defaults.
        if (!read.number(QStringLiteral("copies"), 1, 72, k.copies) ||
            !read.number(QStringLiteral("turn"), -360, 360, k.turnStep) ||
            !read.number(QStringLiteral("grow"), -90, 100, k.growStep) ||
            !read.number(QStringLiteral("switchbacks"), 0, 71, k.switchbacks))
            return std::nullopt;
    }
    // Passes need a width of at least 3. Leniently, a narrower width is raised to 3 instead of
    // being refused.
    if (k.colouring == Colouring::Passes && s.penWidth < 3) {
        if (strict) {
            error = QStringLiteral("width %1 is outside 3-20 for colouring=passes").arg(s.penWidth);
            return std::nullopt;
        }
        s.penWidth = 3;
    }
    settleShaped(s);
    return s;
}

} // namespace

// Types 1 and 2 write seven positional fields, and a gradient adds an eighth, colour 2, as in "1;
// 72; 16; 40; 1; 3; 255;". Position is written as 2 for outside and 1 otherwise.
QString recordText(const SpiralParameters& record) {
    if (record.isShaped())
        return shapedText(record);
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
    // The type is the digit of the first character alone, so "12; ..." reads as type 1 and a
    // non-digit reads as type 0.
    r.type = record.isEmpty() ? 0 : digitValue(record.front());
    if (r.type == int(SpiralType::Shaped)) {
        QString unused;
        // Type 3 goes to the lenient named-field reader, and its error text is discarded.
        return *readShaped(record, false, unused);
    }
    RecordCursor cursor(record);
    r.outer = clampedField<std::int16_t>(cursor.numberField());
    r.inner = clampedField<std::int16_t>(cursor.numberField());
    r.offset = clampedField<std::int16_t>(cursor.numberField());
    // Only a position of exactly 1 is inside. Any other value, including 0, reads as outside.
    r.outside = clampedField<std::int16_t>(cursor.characterField()) != 1;
    r.penWidth = clampedField<std::int16_t>(cursor.numberField());
    r.color1 = clampedField<std::int32_t>(cursor.numberField());
    // Colour 2 is read only for type 2 and is otherwise 0, matching what recordText leaves out.
    r.color2 = r.type == 2 ? clampedField<std::int32_t>(cursor.numberField()) : 0;
    return r;
}

SpiralParameters readRecordLine(QStringView line) {
    // A line may carry a prefix ending in ") ". The record starts after the first such mark, or is
    // the whole line when there is none.
    const qsizetype close = line.indexOf(u") ");
    return readRecord(close < 0 ? line : line.sliced(close + 2));
}

std::optional<qint64> recordNumber(QStringView text) {
    // The pattern allows up to ten digits with an optional minus, which keeps the magnitude within
    // 9999999999 for toLongLong. It rejects a leading '+', spaces and decimals.
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]{1,10}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Accepts 0 to 0xFFFFFF as RGB. Beyond that, it accepts only the values systemColor returns for
// the four listed system colours.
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
    // The final ';' is required and is dropped before splitting, so "1; 2;" splits into exactly
    // two fields.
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
    // Type 3 hands the trimmed record, without its final ';', to the named-field reader, which
    // skips part 0 as the type.
    if (*type == 3)
        return readShaped(trimmed.chopped(1), true, error);
    if (*type != 1 && *type != 2) {
        error = QStringLiteral("type %1 is neither 1 (simple), 2 (gradient) nor 3 (named fields)").arg(*type);
        return std::nullopt;
    }
    // Type 1 has seven fields and type 2 adds colour 2. names[fields.size()] is then the first
    // missing field, so a record of five fields reports that "pen width" is missing.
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
    // Fields 1 to 5 use kFields[0] to kFields[4]. A gradient's pen width must be at least 3, so 2
    // fails with "pen width 2 is outside 3-20 for a gradient".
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
    // Position 2 means outside. The range check lets through only 1 as the other value.
    record.outside = values[4] == 2;
    record.penWidth = int(values[5]);
    record.color1 = ColorValue(values[6]);
    record.color2 = expected == 8 ? ColorValue(values[7]) : 0;
    return record;
}

} // namespace orbelin
