/*
 * Turns a scene into a design, writes it as lines of plain text and reads such text back, and
 * estimates how much work drawing a design takes. designText writes a header with the format
 * number, the canvas, background and picture lines, one line per drawing and an end line;
 * readDesign walks the lines, stops at the first damaged one with a message naming it, and checks
 * the total segment bound once all lines are read. drawingSegments feeds both that bound and
 * designWork, whose seconds and summary turn the counts into a time.
 */
#include "export/Design.h"

#include "engine/CurveKind.h"

#include "engine/SpiralParameters.h"
#include "engine/SpiralRecord.h"
#include "engine/SpiralTracer.h"

#include <QList>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orbelin {

namespace {

// The format number follows this prefix directly on the first line.
constexpr char kMagic[] = "Orbelin design ";

// to_chars with no format writes the shortest text that reads back as the same double, independent
// of the locale, so centres survive a round trip.
QByteArray number(double value) {
    char digits[40];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    return QByteArray(digits, int(r.ptr - digits));
}

// The whole text must be one number: "", "12x" and "+5" are rejected, and so is a value outside
// qint64.
std::optional<qint64> wholeNumber(QByteArrayView text) {
    qint64 value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(text.data(), end, value);
    if (text.isEmpty() || r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

// The text "inf" or "nan" parses, so finiteness and the coordinate bound are checked as well.
std::optional<double> realNumber(QByteArrayView text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result r = std::from_chars(text.data(), end, value);
    if (text.isEmpty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(value) ||
        std::abs(value) > kMaxDesignCoordinate)
        return std::nullopt;
    return value;
}

std::optional<QRgb> colourFrom(QByteArrayView text) {
    // Exactly "#" and six hex digits, made opaque: "#ff8000" gives 0xFFFF8000.
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    quint32 value = 0;
    const std::from_chars_result r = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (r.ec != std::errc() || r.ptr != text.data() + 7)
        return std::nullopt;
    return 0xFF000000u | value;
}

// An upper bound of the segments one drawing draws, from its record alone (no tracing).
qint64 drawingSegments(const DrawnSpiral& d) {
    const SpiralParameters& s = d.spiral;
    if (!s.drawsSomething())
        return 0;
    const CurveFacts f = curveFacts(s);
    // Each pass gives turns times copies times one more than the segments per turn, at least one
    // pass, capped by the stored count: 10 turns, 2 copies, 99 a turn and 3 passes give 6000, and
    // segments=2500 lowers that to 2500.
    const qint64 perPass = f.turns * f.copies * (f.segmentsPerTurn + 1);
    const qint64 all = perPass * std::max(1, f.passes);
    return std::min(all, d.segments);
}

QString fault(int line, const QString& what) {
    return QStringLiteral("The design is damaged (line %1: %2).").arg(line).arg(what);
}

// Reads "drawing scale=S centre=X,Y segments=N|all record=R".
std::optional<DrawnSpiral> readDrawing(QByteArrayView rest, QString& why) {
    // Fields come in any order, split at single spaces, but record= must come last: its value
    // takes the rest of the line, spaces included, and the scale, centre and segments must have
    // been read before it; a field given twice keeps its last value.
    DrawnSpiral d;
    bool haveScale = false, haveCentre = false, haveSegments = false;
    while (!rest.isEmpty()) {
        if (rest.startsWith("record=")) {
            const QString recordTextValue = QString::fromLatin1(rest.sliced(7));
            std::optional<SpiralParameters> record = readStrictRecord(recordTextValue, why);
            if (!record)
                return std::nullopt;
            if (record->color1 < 0 || (record->usesSecondColour() && record->color2 < 0)) {
                why = QStringLiteral("a colour is not an RGB value");
                return std::nullopt;
            }
            if (!haveScale || !haveCentre || !haveSegments) {
                why = QStringLiteral("a drawing lacks its scale, centre or segments");
                return std::nullopt;
            }
            // The drawing line's own scale and centre replace the record's.
            record->scalePercent = d.spiral.scalePercent;
            record->centerX = d.spiral.centerX;
            record->centerY = d.spiral.centerY;
            d.spiral = *record;
            return d;
        }
        const qsizetype space = rest.indexOf(' ');
        const QByteArrayView field = space < 0 ? rest : rest.first(space);
        rest = space < 0 ? QByteArrayView() : rest.sliced(space + 1);
        if (field.startsWith("scale=")) {
            const std::optional<qint64> v = wholeNumber(field.sliced(6));
            // The scale may be negative but must fit 32 bits.
            if (!v || *v == 0 || *v < std::numeric_limits<qint32>::min() ||
                *v > std::numeric_limits<qint32>::max()) {
                why = QStringLiteral("the scale is not a whole number other than 0");
                return std::nullopt;
            }
            d.spiral.scalePercent = qint32(*v);
            haveScale = true;
        } else if (field.startsWith("centre=")) {
            const QByteArrayView xy = field.sliced(7);
            const qsizetype comma = xy.indexOf(',');
            const std::optional<double> x = comma < 0 ? std::nullopt : realNumber(xy.first(comma));
            const std::optional<double> y = comma < 0 ? std::nullopt : realNumber(xy.sliced(comma + 1));
            if (!x || !y) {
                why = QStringLiteral("the centre is not two numbers");
                return std::nullopt;
            }
            d.spiral.centerX = *x;
            d.spiral.centerY = *y;
            haveCentre = true;
        } else if (field == "shown=no" || field == "shown=yes") {
            d.shown = field == "shown=yes";
        } else if (field.startsWith("segments=")) {
            const QByteArrayView n = field.sliced(9);
            if (n == "all") {
                d.segments = kAllSegments;
            } else {
                const std::optional<qint64> v = wholeNumber(n);
                if (!v || *v < 0) {
                    why = QStringLiteral("the segment count is not a whole number");
                    return std::nullopt;
                }
                d.segments = *v;
            }
            haveSegments = true;
        } else {
            why = QStringLiteral("unknown field \"%1\"")
                      .arg(QString::fromLatin1(field.first(std::min<qsizetype>(field.size(), 20))));
            return std::nullopt;
        }
    }
    // Reached only when the line ends without a record field.
    why = QStringLiteral("a drawing has no record");
    return std::nullopt;
}

} // namespace

QByteArray colourText(QRgb rgb) {
    char text[8];
    // Lower-case hex with the alpha left out; exactly 7 characters, no terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
    return QByteArray(text, 7);
}

Design designOf(const ExportScene& scene) {
    Design d;
    d.size = scene.size;
    // Stored opaque, as colourFrom gives it back.
    d.background = scene.background | 0xFF000000u;
    // Only whether there was a picture is kept, never the picture itself.
    d.hadPicture = !scene.picture.isNull();
    // designDrawings, when set, holds every drawing, hidden ones too, as designScene fills it,
    // while drawings holds only the shown ones.
    d.drawings = scene.designDrawings.isEmpty() ? scene.drawings : scene.designDrawings;
    // A drawing in one colour has no second colour in its record.
    for (DrawnSpiral& drawing : d.drawings)
        if (!drawing.spiral.usesSecondColour())
            drawing.spiral.color2 = 0;
    return d;
}

ExportScene designScene(const Design& design) {
    ExportScene s;
    s.size = design.size;
    s.background = design.background;
    s.drawings = shownDrawings(design.drawings);
    s.designDrawings = design.drawings;
    return s;
}

double drawingFootprint(const DrawnSpiral& d) {
    const SpiralParameters& s = d.spiral;
    if (!s.drawsSomething())
        return 0.0;
    const CurveFacts f = curveFacts(s);
    // The points are kept in single precision: each end may be off by a step of a float there.
    const double reach = std::abs(s.centerX) + std::abs(s.centerY) + f.reach;
    // Each segment end may be off by about one float step relative to the distance from the
    // origin, which the centre adds to.
    const double longest = f.longestSegment + 4.0 * reach * 1.2e-7;
    const qint64 perPass = f.turns * f.copies * (f.segmentsPerTurn + 1);
    qint64 remaining = drawingSegments(d);
    double footprint = 0.0;
    for (const SpiralPass& pass : spiralPasses(s)) {
        // The segment budget is spent pass by pass: 2500 with 2000 a pass gives 2000 to the first
        // pass, 500 to the second and none after. Each segment is counted as a pen's width swept
        // along the longest segment plus one width more.
        const qint64 segments = std::min(remaining, perPass);
        if (segments <= 0)
            break;
        footprint += double(segments) * pass.width * (longest + pass.width);
        remaining -= segments;
    }
    return footprint;
}

DesignWork designWork(const Design& design) {
    DesignWork work;
    work.segments = designSegments(design);
    for (const DrawnSpiral& d : design.drawings)
        work.penFootprint += drawingFootprint(d);
    work.canvasPixels = qint64(design.size.width()) * design.size.height();
    return work;
}

double DesignWork::seconds() const {
    // Measured on two cores: tracing and clipping a segment, covering a pixel with a pen (the bound
    // of the footprint is loose, and the pens overlap: 86 longest runs at 500 % on 2000 x 2000 took
    // 15 s), and clearing and writing a canvas pixel.
    return double(segments) / 40e6 + penFootprint / 1e9 + double(canvasPixels) / 100e6;
}

QString DesignWork::summary() const {
    const double s = seconds();
    // Under 120 seconds the time is shown in whole seconds, rounded up; 150 seconds shows as 3
    // minutes.
    const QString time = s < 120 ? QStringLiteral("%1 seconds").arg(std::ceil(s))
                                 : QStringLiteral("%1 minutes").arg(std::ceil(s / 60));
    return QStringLiteral(
               "about %1 of work: %2 million segments, pens sweeping %3 million pixels, a canvas of "
               "%4 million pixels")
        .arg(time)
        .arg(double(segments) / 1e6, 0, 'f', 1)
        .arg(penFootprint / 1e6, 0, 'f', 0)
        .arg(double(canvasPixels) / 1e6, 0, 'f', 1);
}

qint64 designSegments(const Design& design) {
    qint64 total = 0;
    for (const DrawnSpiral& d : design.drawings)
        total = std::min(total + drawingSegments(d), kMaxDesignSegments + 1);
    return total;
}

QByteArray designText(const Design& design) {
    QByteArray text = kMagic + QByteArray::number(kDesignVersion) + '\n';
    text += "canvas " + QByteArray::number(design.size.width()) + ' ' +
            QByteArray::number(design.size.height()) + '\n';
    text += "background " + colourText(design.background) + '\n';
    text += design.hadPicture ? "picture not-kept\n" : "picture none\n";
    // The record is written last on its line because readDrawing takes the rest of the line as the
    // record; shown=no is written only for hidden drawings.
    for (const DrawnSpiral& d : design.drawings) {
        text += "drawing scale=" + QByteArray::number(d.spiral.scalePercent) +
                " centre=" + number(d.spiral.centerX) + ',' + number(d.spiral.centerY) + " segments=" +
                (d.segments == kAllSegments ? QByteArray("all") : QByteArray::number(d.segments)) +
                (d.shown ? QByteArray() : QByteArray(" shown=no")) +
                " record=" + recordText(d.spiral).toLatin1() + '\n';
    }
    text += "end\n";
    return text;
}

DesignRead readDesign(QByteArrayView text) {
    // The size is checked before any line is scanned.
    if (text.size() > kMaxDesignBytes)
        return {std::nullopt,
                QStringLiteral("The design is damaged (it is larger than %1 bytes).").arg(kMaxDesignBytes)};
    Design design;
    bool haveCanvas = false, haveBackground = false, havePicture = false, ended = false;
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        // A last line without a newline is still read.
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Lines ending in CR LF are accepted.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMaxDesignLine)
            return {std::nullopt, fault(lineNumber, QStringLiteral("the line is too long"))};
        // Only printable ASCII from space to tilde passes, so tabs are rejected too.
        for (const char c : line)
            if (uchar(c) < 0x20 || uchar(c) > 0x7E)
                return {std::nullopt,
                        fault(lineNumber, QStringLiteral("a character that is not plain text"))};
        if (ended) {
            // After end only empty lines may follow, as in "end\n\n".
            if (!line.isEmpty())
                return {std::nullopt, fault(lineNumber, QStringLiteral("text after the end"))};
            continue;
        }
        // The first line must be the header with a format from 1 up to the one this code writes; a
        // newer format gets its own message.
        if (lineNumber == 1) {
            if (!line.startsWith(kMagic))
                return {std::nullopt, QStringLiteral("The text is not an Orbelin design.")};
            const std::optional<qint64> version = wholeNumber(line.sliced(qsizetype(sizeof kMagic - 1)));
            if (!version || *version < 1)
                return {std::nullopt, fault(1, QStringLiteral("no version"))};
            if (*version > kDesignVersion)
                return {
                    std::nullopt,
                    QStringLiteral("The design was written by a newer Orbelin (format %1); this one reads "
                                   "format %2.")
                        .arg(*version)
                        .arg(kDesignVersion)};
            continue;
        }
        const qsizetype space = line.indexOf(' ');
        const QByteArrayView key = space < 0 ? line : line.first(space);
        const QByteArrayView value = space < 0 ? QByteArrayView() : line.sliced(space + 1);
        // Canvas, background and picture are each accepted once; a second one, or end with text
        // after it, falls to the unexpected branch.
        if (key == "canvas" && !haveCanvas) {
            const qsizetype gap = value.indexOf(' ');
            const std::optional<qint64> w = gap < 0 ? std::nullopt : wholeNumber(value.first(gap));
            const std::optional<qint64> h = gap < 0 ? std::nullopt : wholeNumber(value.sliced(gap + 1));
            if (!w || !h || *w < 1 || *h < 1 || *w > kMaxDesignSide || *h > kMaxDesignSide)
                return {std::nullopt,
                        fault(lineNumber,
                              QStringLiteral("the canvas is not 1 to %1 pixels a side").arg(kMaxDesignSide))};
            design.size = QSize(int(*w), int(*h));
            haveCanvas = true;
        } else if (key == "background" && !haveBackground) {
            const std::optional<QRgb> c = colourFrom(value);
            if (!c)
                return {std::nullopt,
                        fault(lineNumber, QStringLiteral("the background is not a colour #rrggbb"))};
            design.background = *c;
            haveBackground = true;
        } else if (key == "picture" && !havePicture) {
            if (value != "none" && value != "not-kept")
                return {std::nullopt,
                        fault(lineNumber, QStringLiteral("the picture is neither none nor not-kept"))};
            design.hadPicture = value == "not-kept";
            havePicture = true;
        } else if (key == "drawing") {
            if (design.drawings.size() >= kMaxDesignDrawings)
                return {std::nullopt,
                        fault(lineNumber, QStringLiteral("more than %1 drawings").arg(kMaxDesignDrawings))};
            QString why;
            const std::optional<DrawnSpiral> d = readDrawing(value, why);
            if (!d)
                return {std::nullopt, fault(lineNumber, why)};
            design.drawings.append(*d);
        } else if (key == "end" && value.isEmpty()) {
            ended = true;
        } else {
            return {std::nullopt,
                    fault(lineNumber,
                          QStringLiteral("unexpected \"%1\"")
                              .arg(QString::fromLatin1(key.first(std::min<qsizetype>(key.size(), 20)))))};
        }
    }
    // Empty text has no lines at all.
    if (lineNumber == 0)
        return {std::nullopt, QStringLiteral("The text is not an Orbelin design.")};
    if (!ended)
        return {std::nullopt, QStringLiteral("The design is damaged (it is cut short).")};
    if (!haveCanvas || !haveBackground || !havePicture)
        return {std::nullopt,
                QStringLiteral("The design is damaged (its canvas, background or picture line is missing).")};
    // The segment bound is checked only once every drawing has been read, over all of them.
    if (designSegments(design) > kMaxDesignSegments)
        return {std::nullopt,
                QStringLiteral("The design asks for more than %1 segments.").arg(kMaxDesignSegments)};
    return {design, {}};
}

} // namespace orbelin
