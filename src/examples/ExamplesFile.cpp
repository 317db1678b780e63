/*
 * Reads, builds and rewrites the examples list file. Free functions work on lines:
 * splitExampleLines turns the bytes into lines, scanExamples finds each start line with its
 * example number, and readExample walks one example. exampleLines and linesWithoutExample build
 * the lines to write, and joinExampleLines turns them back into CRLF bytes. ExamplesFile ties
 * these to the paths under the examples folder, and each change it makes ends in write(), which
 * replaces the whole file through QSaveFile.
 */
#include "examples/ExamplesFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <limits>

namespace orbelin {

namespace {

constexpr QLatin1StringView kStartTag("[Example]");
constexpr QLatin1StringView kBitmapTag("file:");
// Trimmed, this line is empty, so readExample stops at it.
constexpr QLatin1StringView kEndLine(" ");

bool isBlankAfterTrim(QStringView line) {
    return line.trimmed().isEmpty();
}

} // namespace

QStringList splitExampleLines(const QByteArray& data) {
    QStringList lines;
    qsizetype begin = 0;
    while (begin < data.size()) {
        qsizetype end = data.indexOf('\n', begin);
        // next is taken before end is moved to the data's size, so a last line without LF still
        // ends the loop. For "a\r\nb", LF is at 2 and next is 3, so the first line is "a" with its
        // CR dropped; the second is "b". A final LF adds no empty line.
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        qsizetype length = end - begin;
        if (length > 0 && data[end - 1] == '\r')
            --length;
        lines.append(QString::fromLatin1(data.constData() + begin, length));
        begin = next;
    }
    return lines;
}

QByteArray joinExampleLines(const QStringList& lines) {
    QByteArray data;
    for (const QString& line : lines) {
        data += line.toLatin1();
        data += "\r\n";
    }
    return data;
}

bool isExampleStart(QStringView line) {
    return line.startsWith(kStartTag, Qt::CaseSensitive);
}

int exampleNumber(QStringView line) {
    // "[Example]" is 9 characters and the blank after it is the 10th, so the digits start at index
    // 10.
    constexpr qsizetype firstDigit = 10; // the 11th character
    qint64 value = 0;
    for (qsizetype i = firstDigit; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c < u'0' || c > u'9')
            break;
        // Clamping at each step keeps value within int; once it reaches the maximum, further
        // digits leave it there.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), std::numeric_limits<int>::max());
    }
    return int(value);
}

ExamplesScan scanExamples(const QStringList& lines) {
    ExamplesScan scan;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isExampleStart(lines[i])) {
            // i is 0-based; the scan stores 1-based line numbers.
            scan.starts.append(int(i + 1));
            scan.numbers.append(exampleNumber(lines[i]));
        }
    }
    return scan;
}

ExampleContent readExample(const QStringList& lines, int startLine) {
    ExampleContent content;
    if (startLine < 1 || startLine > lines.size())
        return content;
    // The start line is at index startLine - 1, so index startLine is the first line after it.
    for (qsizetype i = startLine; i < lines.size(); ++i) { // line startLine + 1 on
        const QString& line = lines[i];
        if (isExampleStart(line))
            break; // the next example, in a file whose end line was lost by hand editing
        if (line.startsWith(kBitmapTag, Qt::CaseSensitive)) {
            // "file: 3.bmp" gives " 3.bmp" from index 5, trimmed to "3.bmp"; because index 5 is
            // the blank, at most 9 characters of the name are kept.
            content.bitmapName = QStringView(line).mid(5, 10).trimmed().toString(); // characters 6 to 15
        } else if (isBlankAfterTrim(line)) {
            break;
        } else {
            content.recordLines.append(line.trimmed());
        }
    }
    return content;
}

int chooseExampleNumber(const QList<int>& numbersInUse) {
    const int count = int(numbersInUse.size());
    // Only 1..count is searched: numbers {1, 3, 4} give 2, {1, 2, 3} give 4, and duplicates {2, 2}
    // give 1.
    for (int i = 1; i <= count; ++i) {
        if (!numbersInUse.contains(i))
            return i;
    }
    return count + 1;
}

QStringList exampleLines(int number, const QStringList& records) {
    QStringList lines;
    lines.reserve(records.size() + 3);
    // The blank puts the number at the 11th character, where exampleNumber reads it.
    lines.append(kStartTag + u' ' + QString::number(number));
    // The name starts at the 7th character, inside the characters 6 to 15 that readExample reads.
    lines.append(kBitmapTag + u' ' + QString::number(number) + QLatin1StringView(".bmp"));
    for (qsizetype i = 0; i < records.size(); ++i)
        lines.append(QString::number(i + 1) + QLatin1StringView(") ") + records[i]);
    lines.append(kEndLine);
    return lines;
}

std::optional<QStringList> linesWithoutExample(const QStringList& lines, const QList<int>& starts,
                                               int ordinal) {
    const qsizetype count = starts.size();
    if (ordinal < 1 || ordinal > count)
        return std::nullopt;
    const qsizetype start = starts[ordinal - 1];
    // For the last example, next is one past the last line, so sliced(next - 1) is empty.
    const qsizetype next = ordinal < count ? starts[ordinal] : lines.size() + 1;
    // Start lines taken from another read can disagree with these lines; any that do not fit make
    // the call fail here instead of slicing out of range.
    if (start < 1 || start > lines.size() || next <= start || next > lines.size() + 1)
        return std::nullopt;
    QStringList kept = lines.first(start - 1);
    kept += lines.sliced(next - 1);
    kept.append(kEndLine);
    return kept;
}

ExamplesFile::ExamplesFile(const QString& applicationFolder)
    : folder_(QDir::cleanPath(applicationFolder + QLatin1StringView("/examples"))) {}

QString ExamplesFile::path() const {
    return folder_ + QLatin1StringView("/examples.lst");
}

QString ExamplesFile::bitmapPath(const QString& name) const {
    return folder_ + u'/' + name;
}

QString ExamplesFile::bitmapPath(int number) const {
    return bitmapPath(QString::number(number) + QLatin1StringView(".bmp"));
}

ExamplesContents ExamplesFile::read() const {
    ExamplesContents contents;
    QFile file(path());
    // A missing file ends here with readable false, which newExampleNumber turns into number 0.
    if (!file.open(QIODevice::ReadOnly)) {
        contents.error = file.errorString();
        return contents;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        contents.error = file.errorString();
        return contents;
    }
    contents.readable = true;
    contents.lines = splitExampleLines(data);
    contents.scan = scanExamples(contents.lines);
    return contents;
}

FileStatus ExamplesFile::append(int number, const QStringList& records) const {
    QByteArray data;
    QFile old(path());
    // A missing file leaves data empty and the header is written; a file that exists but cannot be
    // read fails instead of being overwritten.
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return {false, old.errorString()};
        data = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return {false, old.errorString()};
        old.close();
    }
    QStringList lines;
    // A file of zero bytes also counts as empty and gets the header.
    if (data.isEmpty())
        lines.append(QLatin1StringView(kExamplesHeader));
    else if (!data.endsWith('\n'))
        data += "\r\n"; // a last line without its line end stays a line of its own
    lines += exampleLines(number, records);
    // The old bytes go back unchanged; only the new lines pass through joinExampleLines.
    return write(data + joinExampleLines(lines));
}

FileStatus ExamplesFile::remove(const QStringList& lines, const QList<int>& starts, int ordinal) const {
    const std::optional<QStringList> kept = linesWithoutExample(lines, starts, ordinal);
    if (!kept)
        return {false, QStringLiteral("There is no example %1 in the examples file.").arg(ordinal)};
    return write(joinExampleLines(*kept));
}

FileStatus ExamplesFile::write(const QByteArray& data) const {
    QSaveFile file(path());
    // Unbuffered, and every write checked: a buffered write that runs out of room part-way is
    // not reported by commit(), which would put a cut file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    qsizetype written = 0;
    // A single write may take fewer bytes than offered, so the loop continues from where the last
    // write stopped.
    while (written < data.size()) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            // Cancelling drops the temporary file, so the old file stays in place.
            file.cancelWriting();
            return {false, reason};
        }
        written += n;
    }
    // commit() replaces the old file only now, after every byte has been written.
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

} // namespace orbelin
