/*
 * Turns a machine profile into a G-code template of eight parts, finds the first fault in a
 * profile or template, reads and writes the profile's text form, and fills a part's fields.
 * machineTemplate builds fixed parts for the servo, Z-axis and laser kinds, or hands back the
 * custom template. profileError and templateError return a sentence for the first fault found, or
 * an empty string. readProfileText parses "name = value" settings and bracketed part sections, and
 * any section makes the profile custom; templateText writes parts under the same headings.
 * FilledPart splits a part's text once into literal and field pieces, so appendTo only
 * concatenates.
 */
#include "export/MachineProfile.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace orbelin {

namespace {

// Every part in file order; validation, reading and writing all walk this list.
constexpr std::array<GcodePart, kGcodeParts> kAllParts{
    GcodePart::FileStart, GcodePart::LayerStart, GcodePart::PenUp,    GcodePart::PenDown,
    GcodePart::MoveUp,    GcodePart::MoveDown,   GcodePart::LayerEnd, GcodePart::FileEnd};

// A number as the built-in commands write it: up to three decimals, no trailing zeros.
QString number(double value) {
    // Trailing zeros and then the point are chopped only while a point remains: 2.500 gives "2.5"
    // and 100.000 gives "100". A small negative such as -0.0001 prints "-0.000", chops to "-0" and
    // becomes "0".
    QString text = QString::number(value, 'f', 3);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

// The built-in moves: travel as G0 without a feed, drawing as G1 at {feed}.
const QString kMoveUp = QStringLiteral("G0 X{x} Y{y}");
const QString kMoveDown = QStringLiteral("G1 X{x} Y{y} F{feed}");

// The fields a part may hold.
bool fieldAllowed(GcodePart part, FilledPart::Field field) {
    // {x} and {y} mean something only in moves; {layer} and {colour} fit everywhere except the
    // file's start and end, where no layer is current.
    switch (field) {
    case FilledPart::Field::X:
    case FilledPart::Field::Y:
        return part == GcodePart::MoveUp || part == GcodePart::MoveDown;
    case FilledPart::Field::Layer:
    case FilledPart::Field::Colour:
        return part != GcodePart::FileStart && part != GcodePart::FileEnd;
    case FilledPart::Field::Feed:
    case FilledPart::Field::None:
        return true;
    }
    return true;
}

// The names match exactly and are case-sensitive, unlike part and kind names.
std::optional<FilledPart::Field> fieldNamed(QStringView name) {
    if (name == u"x")
        return FilledPart::Field::X;
    if (name == u"y")
        return FilledPart::Field::Y;
    if (name == u"feed")
        return FilledPart::Field::Feed;
    if (name == u"layer")
        return FilledPart::Field::Layer;
    if (name == u"colour")
        return FilledPart::Field::Colour;
    return std::nullopt;
}

QString quoted(GcodePart part) {
    return u'"' + gcodePartName(part) + u'"';
}

// Checks run in a fixed order, and the first fault is returned: the four required parts are not
// blank; each {…} names a known field allowed in its part; no } stands alone; each move holds both
// {x} and {y}.
QString templateError(const GcodeTemplate& t) {
    for (GcodePart part : {GcodePart::PenUp, GcodePart::PenDown, GcodePart::MoveUp, GcodePart::MoveDown})
        if (t[part].trimmed().isEmpty())
            return QStringLiteral("The template has no %1 part.").arg(quoted(part));
    for (GcodePart part : kAllParts) {
        const QString& text = t[part];
        qsizetype i = 0;
        // The nearest } must come before the next {. For example, "G1 X{x Y{y}" fails, because the
        // second { comes first.
        while ((i = text.indexOf(u'{', i)) >= 0) {
            const qsizetype end = text.indexOf(u'}', i);
            if (const qsizetype nextOpen = text.indexOf(u'{', i + 1);
                end < 0 || (nextOpen >= 0 && nextOpen < end))
                return QStringLiteral("The template's %1 part has a { without its }.").arg(quoted(part));
            const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
            const std::optional<FilledPart::Field> field = fieldNamed(name);
            if (!field)
                return QStringLiteral("The template's %1 part has an unknown field {%2}; the fields are {x}, "
                                      "{y}, {feed}, {layer} and {colour}.")
                    .arg(quoted(part), name.toString());
            if (!fieldAllowed(part, *field))
                return QStringLiteral("The field {%1} has no meaning in the template's %2 part.")
                    .arg(name.toString(), quoted(part));
            i = end + 1;
        }
        // Every { has been matched by now, so more } than { means a lone one, as in "M3 S}".
        if (text.contains(u'}') && text.count(u'}') != text.count(u'{'))
            return QStringLiteral("The template's %1 part has a } without its {.").arg(quoted(part));
    }
    for (GcodePart part : {GcodePart::MoveUp, GcodePart::MoveDown})
        if (!t[part].contains(QStringLiteral("{x}")) || !t[part].contains(QStringLiteral("{y}")))
            return QStringLiteral("The template's %1 part needs both {x} and {y}.").arg(quoted(part));
    return {};
}

} // namespace

QString machineKindTitle(MachineKind kind) {
    switch (kind) {
    case MachineKind::Servo:
        return QStringLiteral("Pen plotter, servo (M3 S / M5)");
    case MachineKind::ZAxis:
        return QStringLiteral("Pen plotter, Z axis");
    case MachineKind::Laser:
        return QStringLiteral("Laser (M4 dynamic power)");
    case MachineKind::Custom:
        return QStringLiteral("Custom");
    }
    return {};
}

// The lowercase names of the text form's "profile =" line.
QString machineKindName(MachineKind kind) {
    switch (kind) {
    case MachineKind::Servo:
        return QStringLiteral("servo");
    case MachineKind::ZAxis:
        return QStringLiteral("z");
    case MachineKind::Laser:
        return QStringLiteral("laser");
    case MachineKind::Custom:
        return QStringLiteral("custom");
    }
    return {};
}

std::optional<MachineKind> machineKindFromName(const QString& name) {
    // Compared case-insensitively, so "Servo" and "LASER" are read too.
    for (MachineKind k : {MachineKind::Servo, MachineKind::ZAxis, MachineKind::Laser, MachineKind::Custom})
        if (name.compare(machineKindName(k), Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

// These names are also the section headings of the text form, which readProfileText matches
// case-insensitively.
QString gcodePartName(GcodePart part) {
    switch (part) {
    case GcodePart::FileStart:
        return QStringLiteral("file start");
    case GcodePart::LayerStart:
        return QStringLiteral("layer start");
    case GcodePart::PenUp:
        return QStringLiteral("pen up");
    case GcodePart::PenDown:
        return QStringLiteral("pen down");
    case GcodePart::MoveUp:
        return QStringLiteral("move while up");
    case GcodePart::MoveDown:
        return QStringLiteral("move while down");
    case GcodePart::LayerEnd:
        return QStringLiteral("layer end");
    case GcodePart::FileEnd:
        return QStringLiteral("file end");
    }
    return {};
}

GcodeTemplate machineTemplate(const MachineProfile& p) {
    GcodeTemplate t;
    // For the built-in kinds the file starts with the pen-up (or laser-off) command, so the first
    // travel never draws; the layer start and layer end parts stay empty.
    switch (p.kind) {
    case MachineKind::Servo: {
        // The servo is given its time to turn before the pen moves on.
        const QString dwell = p.dwell > 0 ? QStringLiteral("\nG4 P") + number(p.dwell) : QString();
        // A dwell of 0 adds no G4 line.
        t[GcodePart::PenUp] = QStringLiteral("M3 S") + QString::number(p.servoUp) + dwell;
        t[GcodePart::PenDown] = QStringLiteral("M3 S") + QString::number(p.servoDown) + dwell;
        t[GcodePart::FileStart] = t[GcodePart::PenUp];
        // Returns to the origin, then M5 switches the servo's output off.
        t[GcodePart::FileEnd] = QStringLiteral("G0 X0 Y0\nM5");
        break;
    }
    case MachineKind::ZAxis:
        // The pen rises at rapid speed and goes down at the plunge feed.
        t[GcodePart::PenUp] = QStringLiteral("G0 Z") + number(p.zUp);
        t[GcodePart::PenDown] =
            QStringLiteral("G1 Z") + number(p.zDown) + QStringLiteral(" F") + number(p.plungeFeed);
        t[GcodePart::FileStart] = t[GcodePart::PenUp];
        t[GcodePart::FileEnd] = QStringLiteral("G0 X0 Y0");
        break;
    case MachineKind::Laser:
        // M4: the power follows the speed, so corners are not burnt deeper.
        t[GcodePart::PenUp] = QStringLiteral("M5");
        t[GcodePart::PenDown] = QStringLiteral("M4 S") + QString::number(p.laserPower);
        t[GcodePart::FileStart] = QStringLiteral("M5");
        t[GcodePart::FileEnd] = QStringLiteral("G0 X0 Y0");
        break;
    case MachineKind::Custom:
        // A custom template is returned as it stands; the built-in move parts are not filled in.
        return p.custom;
    }
    t[GcodePart::MoveUp] = kMoveUp;
    t[GcodePart::MoveDown] = kMoveDown;
    return t;
}

QString profileError(const MachineProfile& p) {
    // Feeds must be finite and above 0, so NaN, infinity, zero and negatives are all refused.
    auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
    if (!positive(p.drawFeed))
        return QStringLiteral("The drawing feed must be more than 0 mm/min; it is %1.")
            .arg(number(p.drawFeed));
    if (!positive(p.travelFeed))
        return QStringLiteral("The travel feed must be more than 0 mm/min; it is %1.")
            .arg(number(p.travelFeed));
    switch (p.kind) {
    case MachineKind::Servo:
        if (p.servoUp < 0 || p.servoDown < 0 || p.servoUp > kMaxServoValue || p.servoDown > kMaxServoValue)
            return QStringLiteral("The servo's S values must be from 0 to %1.").arg(kMaxServoValue);
        if (p.servoUp == p.servoDown)
            return QStringLiteral("The servo's pen-up and pen-down S values are both %1; the pen would not "
                                  "move.")
                .arg(p.servoUp);
        // Written as one negated test, so NaN fails it as well.
        if (!std::isfinite(p.dwell) || p.dwell < 0.0 || p.dwell > 60.0)
            return QStringLiteral("The dwell must be from 0 to 60 s.");
        break;
    case MachineKind::ZAxis:
        // The pen-up height must be strictly above the pen-down height; equal heights are refused.
        if (!std::isfinite(p.zUp) || !std::isfinite(p.zDown) || p.zUp <= p.zDown)
            return QStringLiteral("The pen-up height (%1 mm) must be above the pen-down height (%2 mm).")
                .arg(number(p.zUp), number(p.zDown));
        if (!positive(p.plungeFeed))
            return QStringLiteral("The plunge feed must be more than 0 mm/min; it is %1.")
                .arg(number(p.plungeFeed));
        break;
    case MachineKind::Laser:
        if (p.laserPower <= 0 || p.laserPower > kMaxLaserPower)
            return QStringLiteral("The laser's power must be from 1 to %1.").arg(kMaxLaserPower);
        // Passes are checked only for the laser; the other kinds ignore the value.
        if (p.passes < 1 || p.passes > kMaxLaserPasses)
            return QStringLiteral("The laser's passes must be from 1 to %1.").arg(kMaxLaserPasses);
        break;
    case MachineKind::Custom:
        // For a custom profile only the feeds and the template are checked.
        return templateError(p.custom);
    }
    return {};
}

// Starts from a default MachineProfile, so settings the text leaves out keep their defaults. The
// first error stops the read and returns no profile, with a message naming the 1-based line.
ProfileRead readProfileText(const QString& text) {
    ProfileRead read;
    MachineProfile p;
    bool kindGiven = false;
    bool anyPart = false;
    // Holds the current section's GcodePart as an int; -1 until the first heading.
    int section = -1; // the part being read, or none
    GcodeTemplate parts;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // '#' lines are skipped even inside a part, so no part can hold a line that begins with
        // '#'.
        if (trimmed.startsWith(u'#'))
            continue;
        // A heading must match a part's name; repeating one appends more lines to the same part.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            section = -1;
            for (GcodePart part : kAllParts)
                if (name.compare(gcodePartName(part), Qt::CaseInsensitive) == 0)
                    section = int(part);
            if (section < 0)
                return {
                    std::nullopt,
                    QStringLiteral("line %1: unknown part [%2]; the parts are [file start], [layer start], "
                                   "[pen up], [pen down], [move while up], [move while down], [layer "
                                   "end] and [file end]")
                        .arg(n + 1)
                        .arg(name)};
            anyPart = true;
            continue;
        }
        // Inside a section every non-blank line, trimmed, joins the part with a newline; a "name =
        // value" line there is part text, not a setting.
        if (section >= 0) {
            if (trimmed.isEmpty())
                continue;
            QString& part = parts[GcodePart(section)];
            if (!part.isEmpty())
                part += u'\n';
            part += trimmed;
            continue;
        }
        if (trimmed.isEmpty())
            continue;
        // Split at the first '='. The key is lowercased with its inner spaces kept, so "Draw Feed
        // = 1500" sets drawFeed.
        const qsizetype eq = trimmed.indexOf(u'=');
        if (eq < 0)
            return {std::nullopt, QStringLiteral("line %1: \"%2\" is neither a setting (name = value) nor a "
                                                 "part's name in brackets")
                                      .arg(n + 1)
                                      .arg(trimmed)};
        const QString key = trimmed.left(eq).trimmed().toLower();
        const QString value = trimmed.mid(eq + 1).trimmed();
        // Handled before the number parse because its value is a word.
        if (key == u"profile") {
            const std::optional<MachineKind> kind = machineKindFromName(value);
            if (!kind)
                return {std::nullopt,
                        QStringLiteral("line %1: unknown profile \"%2\"; the profiles are servo, "
                                       "z, laser and custom")
                            .arg(n + 1)
                            .arg(value)};
            p.kind = *kind;
            kindGiven = true;
            continue;
        }
        bool ok = false;
        // Every other value must be a finite number first, so "foo = bar" is reported as not a
        // number rather than as an unknown setting.
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return {std::nullopt,
                    QStringLiteral("line %1: the %2 \"%3\" is not a number").arg(n + 1).arg(key, value)};
        // Integer settings must be whole and at most 1e9 in size, which keeps the int conversion
        // from overflowing; "servo up = 90.5" is refused.
        auto whole = [&](int& target) {
            if (v != std::floor(v) || std::abs(v) > 1e9)
                return false;
            target = int(v);
            return true;
        };
        bool fine = true;
        if (key == u"draw feed")
            p.drawFeed = v;
        else if (key == u"travel feed")
            p.travelFeed = v;
        else if (key == u"servo up")
            fine = whole(p.servoUp);
        else if (key == u"servo down")
            fine = whole(p.servoDown);
        else if (key == u"dwell")
            p.dwell = v;
        else if (key == u"z up")
            p.zUp = v;
        else if (key == u"z down")
            p.zDown = v;
        else if (key == u"plunge feed")
            p.plungeFeed = v;
        else if (key == u"laser power")
            fine = whole(p.laserPower);
        else if (key == u"passes")
            fine = whole(p.passes);
        else
            return {std::nullopt,
                    QStringLiteral("line %1: unknown setting \"%2\"; the settings are profile, draw feed, "
                                   "travel feed, servo up, servo down, dwell, z up, z down, plunge feed, "
                                   "laser power and passes")
                        .arg(n + 1)
                        .arg(key)};
        if (!fine)
            return {
                std::nullopt,
                QStringLiteral("line %1: the %2 \"%3\" is not a whole number").arg(n + 1).arg(key, value)};
    }
    // Any part section makes the profile custom, and a "profile =" line naming another kind
    // conflicts with it. Without parts, a "profile =" line is required.
    if (anyPart) {
        if (kindGiven && p.kind != MachineKind::Custom)
            return {std::nullopt, QStringLiteral("a template's parts make a custom profile; the file says "
                                                 "\"profile = %1\"")
                                      .arg(machineKindName(p.kind))};
        p.kind = MachineKind::Custom;
        p.custom = parts;
    } else if (!kindGiven) {
        return {std::nullopt, QStringLiteral("the profile names no machine (profile = servo, z or laser) and "
                                             "has no template's parts")};
    }
    read.profile = p;
    return read;
}

// Each heading is followed by its part's lines; an empty part gives its heading alone.
QString templateText(const GcodeTemplate& t) {
    QString text;
    for (GcodePart part : kAllParts) {
        text += u'[' + gcodePartName(part) + QStringLiteral("]\n");
        if (!t[part].isEmpty())
            text += t[part] + u'\n';
    }
    return text;
}

// Works on UTF-8 bytes, since appendTo writes bytes. A { starts a field only when a } follows and
// the name is known; otherwise it stays literal text. For example, "G0 X{x} Y{y}" gives "G0 X", X,
// " Y", Y and then "\n".
FilledPart::FilledPart(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    QByteArray literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            pieces_.push_back({literal, Field::None});
        literal.clear();
    };
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '{') {
            const qsizetype end = bytes.indexOf('}', i);
            // indexOf returns -1 when no } follows, which makes the test fail; any found } lies
            // beyond i.
            if (end > i) {
                const std::optional<Field> field =
                    fieldNamed(QString::fromUtf8(bytes.mid(i + 1, end - i - 1)));
                if (field) {
                    flush();
                    pieces_.push_back({{}, *field});
                    i = end + 1;
                    continue;
                }
            }
        }
        literal += bytes[i];
        ++i;
    }
    // Every non-empty part ends a line. When the text ends in a field, the added newline becomes a
    // piece of its own.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        literal += '\n';
    flush();
}

// The values come already formatted as bytes; each piece adds either its literal text or the value
// of its field.
void FilledPart::appendTo(QByteArray& out, const Values& v) const {
    for (const Piece& piece : pieces_) {
        switch (piece.field) {
        case Field::None:
            out += piece.text;
            break;
        case Field::X:
            out += v.x;
            break;
        case Field::Y:
            out += v.y;
            break;
        case Field::Feed:
            out += v.feed;
            break;
        case Field::Layer:
            out += v.layer;
            break;
        case Field::Colour:
            out += v.colour;
            break;
        }
    }
}

} // namespace orbelin
