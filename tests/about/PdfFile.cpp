/*
 * Reads just enough of a PDF file for tests: its title, its page count, and for each page the
 * media box and the images it paints with their place. load splits the file into numbered object
 * bodies, cuts each stream at its Length, resolving a length given by reference through the
 * bodies, and then hands every Page object to readPage. readPage finds the page's image names,
 * inflates its content stream and follows the current transform through q, Q and cm to place each
 * Do image, decoding 8-bit DeviceRGB pixels into a QImage. Any failure stores its message through
 * fail and ends the load.
 */
#include "PdfFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStack>

#include <cctype>

namespace orbelin::test {

namespace {

// The value of `/key` in a dictionary's text, up to the next key or the end.
QByteArray entry(const QByteArray& dict, const QByteArray& key) {
    // The key must be followed by whitespace, '[', '(' or '<', so "/Type" does not match "/TypeX".
    // The text is Latin-1, so match offsets are byte offsets.
    const QRegularExpression re(QStringLiteral("/%1[\\s\\[(<]").arg(QString::fromLatin1(key)));
    const auto m = re.match(QString::fromLatin1(dict));
    if (!m.hasMatch())
        return {};
    // Skips the '/' and the key but keeps the delimiter: "/MediaBox [0 0 612 792]" gives "[0 0 612
    // 792]".
    qsizetype start = m.capturedStart() + key.size() + 1;
    qsizetype end = dict.indexOf("\n/", start);
    const qsizetype close = dict.indexOf(">>", start);
    // The value ends at the next line that starts with '/', or at ">>" if that comes first:
    // "/Length 42\n/Filter" gives "42".
    if (end < 0 || (close >= 0 && close < end))
        end = close;
    return dict.mid(start, end < 0 ? -1 : end - start).trimmed();
}

// "7 0 R" -> 7; -1 for anything else.
int reference(const QByteArray& value) {
    // The whole value must be one generation-0 reference.
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\s+0\\s+R$"));
    const auto m = re.match(QString::fromLatin1(value.trimmed()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QList<double> numbers(const QByteArray& text) {
    QList<double> out;
    QByteArray t = text;
    // Brackets become blanks and words that are not numbers are dropped, so "[0 0 612 792]" gives
    // four numbers.
    t.replace('[', ' ').replace(']', ' ');
    for (const QByteArray& part : t.simplified().split(' ')) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (ok)
            out << v;
    }
    return out;
}

// The literal string "(...)" that starts at the '(' after `at` (escapes undone), decoded.
QString literalString(const QByteArray& data, qsizetype at) {
    if (at < 0)
        return {};
    QByteArray bytes;
    // i > 0 also covers a missing '(' (indexOf gives -1, plus 1 is 0); the string ends at the
    // first ')'.
    for (qsizetype i = data.indexOf('(', at) + 1; i > 0 && i < data.size() && data[i] != ')'; ++i) {
        if (data[i] != '\\' || i + 1 >= data.size()) {
            bytes.append(data[i]);
            continue;
        }
        const char c = data[++i];
        if (c >= '0' && c <= '7') {
            int value = 0;
            // Up to three octal digits, "\101" giving 65; the --i below undoes the loop's step
            // past the last digit.
            for (int n = 0; n < 3 && i < data.size() && data[i] >= '0' && data[i] <= '7'; ++n, ++i)
                value = value * 8 + (data[i] - '0');
            --i;
            bytes.append(char(value));
        } else {
            // Any other escaped character stands for itself, so "\(" gives "(".
            bytes.append(c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c);
        }
    }
    // A leading FE FF marks big-endian UTF-16 pairs; an odd last byte is dropped.
    if (bytes.startsWith("\xFE\xFF")) {
        QString text;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text.append(QChar(ushort((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]))));
        return text;
    }
    return QString::fromLatin1(bytes);
}

} // namespace

bool PdfFile::fail(const QString& message) {
    error_ = message;
    return false;
}

bool PdfFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open ") + path);
    const QByteArray data = file.readAll();
    if (!data.startsWith("%PDF-"))
        return fail(QStringLiteral("not a PDF file"));
    // An absent title gives indexOf -1 and so an empty string.
    title_ = literalString(data, data.indexOf("/Title ("));

    // Objects: "N 0 obj ... endobj"; a stream's length may be given by another object, so the
    // raw stream is cut at its length once all objects are known.
    static const QRegularExpression header(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\n"));
    QMap<int, QByteArray> bodies;
    auto it = header.globalMatch(QString::fromLatin1(data));
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype start = m.capturedEnd();
        // The body runs up to the next "endobj".
        const qsizetype end = data.indexOf("endobj", start);
        if (end < 0)
            return fail(QStringLiteral("unterminated object"));
        // An object number seen twice keeps its later body.
        bodies.insert(m.captured(1).toInt(), data.mid(start, end - start));
    }
    auto direct = [&](const QByteArray& value) {
        const int ref = reference(value);
        // Resolves "N 0 R" to the trimmed body of object N, empty when there is none; other values
        // pass unchanged.
        return ref >= 0 ? bodies.value(ref).trimmed() : value;
    };
    for (auto b = bodies.cbegin(); b != bodies.cend(); ++b) {
        Object object;
        const qsizetype s = b.value().indexOf("stream\n");
        if (s < 0) {
            object.dict = b.value();
        } else {
            object.dict = b.value().left(s);
            bool ok = false;
            const qsizetype length = direct(entry(object.dict, "Length")).toLongLong(&ok);
            // "stream\n" is 7 bytes, so the data starts at s + 7 and must lie wholly inside the
            // body.
            if (!ok || s + 7 + length > b.value().size())
                return fail(QStringLiteral("bad stream length in object %1").arg(b.key()));
            object.stream = b.value().mid(s + 7, length);
        }
        objects_.insert(b.key(), object);
    }

    QList<int> pageRefs;
    for (auto o = objects_.cbegin(); o != objects_.cend(); ++o) {
        const QByteArray type = entry(o.value().dict, "Type");
        // Pages are read in object-number order, as QMap iterates by key.
        if (type == "/Pages")
            count_ = entry(o.value().dict, "Count").toInt();
        else if (type == "/Page")
            pageRefs << o.key();
    }
    for (int ref : pageRefs)
        if (!readPage(objects_.value(ref)))
            return false;
    return true;
}

QByteArray PdfFile::decodedStream(const Object& object, qsizetype expected) const {
    const QByteArray filter = entry(object.dict, "Filter");
    if (filter.isEmpty())
        return object.stream;
    if (filter != "/FlateDecode")
        return {};
    // qUncompress wants the expected size in front of the zlib data.
    QByteArray framed(4, '\0');
    // The expected size goes big-endian into the four-byte header qUncompress reads; contents pass
    // 1 << 20, images width × height × 3.
    const quint32 n = quint32(qMax<qsizetype>(expected, 1));
    framed[0] = char(n >> 24);
    framed[1] = char(n >> 16);
    framed[2] = char(n >> 8);
    framed[3] = char(n);
    return qUncompress(framed + object.stream);
}

bool PdfFile::readPage(const Object& pageObject) {
    Page page;
    const QList<double> box = numbers(entry(pageObject.dict, "MediaBox"));
    if (box.size() != 4)
        return fail(QStringLiteral("page without a media box"));
    page.mediaBox = QRectF(QPointF(box[0], box[1]), QPointF(box[2], box[3]));

    // The page's image resources: name -> object.
    const int resourcesRef = reference(entry(pageObject.dict, "Resources"));
    // Resources given by reference are looked up; otherwise the page's own dictionary is searched.
    const QByteArray resources = resourcesRef >= 0 ? objects_.value(resourcesRef).dict : pageObject.dict;
    QMap<QByteArray, int> xobjects;
    static const QRegularExpression xobj(QStringLiteral("/(\\w+)\\s+(\\d+)\\s+0\\s+R"));
    const qsizetype xstart = resources.indexOf("/XObject");
    if (xstart >= 0) {
        // Each "/Name N 0 R" up to the first ">>" after /XObject maps a name to its object.
        const QByteArray list = resources.mid(xstart, resources.indexOf(">>", xstart) - xstart);
        auto it = xobj.globalMatch(QString::fromLatin1(list));
        while (it.hasNext()) {
            const auto m = it.next();
            xobjects.insert(m.captured(1).toLatin1(), m.captured(2).toInt());
        }
    }

    // Walk the content stream: q and Q save and restore the matrix, cm multiplies it, Do paints.
    const int contentsRef = reference(entry(pageObject.dict, "Contents"));
    if (!objects_.contains(contentsRef))
        return fail(QStringLiteral("page without contents"));
    const QByteArray content = decodedStream(objects_.value(contentsRef), 1 << 20);
    if (content.isEmpty())
        return fail(QStringLiteral("unreadable page contents"));
    QTransform ctm;
    QStack<QTransform> saved;
    QList<QByteArray> operands;
    // Tokens are split on whitespace only, so "/Im1 Do" gives the operand "/Im1" and the operator
    // "Do".
    for (const QByteArray& token : content.simplified().split(' ')) {
        if (token == "q") {
            saved.push(ctm);
        } else if (token == "Q") {
            if (!saved.isEmpty())
                ctm = saved.pop();
        } else if (token == "cm" && operands.size() >= 6) {
            QList<double> m;
            for (qsizetype i = operands.size() - 6; i < operands.size(); ++i)
                m << operands[i].toDouble();
            // The new matrix premultiplies the current one, as PDF's cm does in QTransform's
            // row-vector form.
            ctm = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * ctm;
        } else if (token == "Do" && !operands.isEmpty()) {
            const QByteArray name = operands.last().mid(1);
            // An unknown name gives object -1, an empty Object whose missing Subtype skips it.
            const Object image = objects_.value(xobjects.value(name, -1));
            if (entry(image.dict, "Subtype") == "/Image") {
                PlacedImage placed;
                placed.name = QString::fromLatin1(name);
                placed.size = QSize(entry(image.dict, "Width").toInt(), entry(image.dict, "Height").toInt());
                // The image fills the unit square of its own space: after "100 0 0 50 10 20 cm"
                // the rect is (10, 20, 100 × 50).
                placed.rect = ctm.mapRect(QRectF(0, 0, 1, 1));
                const qsizetype bytes = qsizetype(placed.size.width()) * placed.size.height() * 3;
                if (entry(image.dict, "ColorSpace") == "/DeviceRGB" &&
                    entry(image.dict, "BitsPerComponent") == "8") {
                    const QByteArray rgb = decodedStream(image, bytes);
                    // The pixels are kept only when the decoded size is exactly width × height ×
                    // 3; otherwise the placement is still recorded with a null image.
                    if (rgb.size() == bytes) {
                        placed.image =
                            QImage(reinterpret_cast<const uchar*>(rgb.constData()), placed.size.width(),
                                   placed.size.height(), placed.size.width() * 3, QImage::Format_RGB888)
                                .copy();
                    }
                }
                page.images << placed;
            }
        }
        // Any word starting with a letter is an operator and clears the operands, apart from "R";
        // names and numbers pile up as operands.
        if (token == "q" || token == "Q" ||
            (!token.isEmpty() && std::isalpha(uchar(token[0])) && token != "R"))
            operands.clear();
        else
            operands << token;
    }
    pages_ << page;
    return true;
}

} // namespace orbelin::test
