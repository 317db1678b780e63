#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace orbelin {

// The examples library: <application folder>/examples holds the text file examples.lst and one
// bitmap per example. The file is ASCII with CRLF line ends:
//
//   [Examples info for Orbelin version 2.1]      header, written when an example goes into an empty file
//   [Example] 3                                  example start, with the example's number
//   file: 3.bmp                                  the example's bitmap
//   1) 1; 72; 16; 40; 1; 3; 0;                   record lines, indexes from 1
//   2) 2; 60; 25; 15; 2; 5; 255; 65280;
//   " "                                          example end: a single blank
//
// Lines are numbered from 1, as the browser counts them: line n of a QStringList is lines[n - 1].
// Lines that are none of these (blank lines left between examples by deletions) are skipped.

inline constexpr char kExamplesHeader[] = "[Examples info for Orbelin version 2.1]";

// Splits the file's bytes into lines. A line ends at LF or CRLF; a last line without a line end
// counts as a line (a CR at its end is dropped too); bytes are taken one character each (Latin-1), so nothing
// is ever refused.
QStringList splitExampleLines(const QByteArray& data);

// The bytes of lines written as the file holds them: each line followed by CRLF; characters
// outside Latin-1 become '?'.
QByteArray joinExampleLines(const QStringList& lines);

// True for a line whose first 9 characters are exactly "[Example]".
bool isExampleStart(QStringView line);

// The example number of a start line: the decimal digits from the 11th character on, 0 when
// there are none ("[Example] 12" -> 12, "[Example] 12a" -> 12, "[Example]" -> 0). Clamped to int.
int exampleNumber(QStringView line);

// The examples found in the lines, in file order.
struct ExamplesScan {
    QList<int> starts;  // line number of each example start line (the browser's ExampleStart)
    QList<int> numbers; // the example number of each
    int count() const { return int(starts.size()); }
};
ExamplesScan scanExamples(const QStringList& lines);

// What an example holds.
struct ExampleContent {
    // The bitmap's file name inside the examples folder, from the "file:" line: characters 6 to 15
    // with blanks trimmed. Empty when the example has no such line; with several, the last counts.
    std::optional<QString> bitmapName;
    // The example's record lines, trimmed, with their index ("1) 1; 72; 16; 40; 1; 3; 0;").
    QStringList recordLines;
};

// Reads the example whose start line is startLine: the lines after it up to the first blank one
// (after trimming), the next example start line, or the end of the lines. A start line outside the lines
// gives an empty content.
ExampleContent readExample(const QStringList& lines, int startLine);

// The number for a new example, given the numbers of the examples in the file: the first of
// 1..count that is not in use, else count + 1 (1 with no examples). A file that cannot be read is
// the caller's case: the new example then takes the number 0.
int chooseExampleNumber(const QList<int>& numbersInUse);

// The lines of a new example: start, bitmap, "i) record" for each record, end.
QStringList exampleLines(int number, const QStringList& records);

// The file's lines without the example with the given ordinal (1-based, in file order), followed by
// one line holding a single blank. The lines from its start to the next example's start go; for the
// last example, everything from its start to the end. Empty when the ordinal is not one of the
// examples or the start lines do not fit the lines.
std::optional<QStringList> linesWithoutExample(const QStringList& lines, const QList<int>& starts,
                                               int ordinal);

// The outcome of a write; on failure, error holds the system's reason for showing to the user.
struct FileStatus {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// What a reader gets from the file.
struct ExamplesContents {
    bool readable = false; // false when the file is missing or cannot be read
    QString error;         // the reason when it is not readable
    QStringList lines;     // the browser's Lines
    ExamplesScan scan;     // the browser's ExampleStart and ExampleCount
};

// The examples file of one application folder. Every write replaces the whole file atomically, so
// a failed write leaves the file as it was. The examples folder is never created here.
class ExamplesFile {
public:
    explicit ExamplesFile(const QString& applicationFolder);

    QString folder() const { return folder_; }
    QString path() const;
    // The file of a bitmap named in a "file:" line, and the bitmap of a new example "<number>.bmp".
    QString bitmapPath(const QString& name) const;
    QString bitmapPath(int number) const;

    ExamplesContents read() const;

    // Adds an example at the end of the file, created when missing; the header goes first when the
    // file is empty or missing. Fails, leaving everything as it was, when the folder is missing or the
    // file cannot be read or written.
    FileStatus append(int number, const QStringList& records) const;

    // Rewrites the file from the lines read earlier (with their scan's start lines), without the
    // example with the given ordinal. The example's bitmap stays. An ordinal that is not one of the
    // examples writes nothing and fails.
    FileStatus remove(const QStringList& lines, const QList<int>& starts, int ordinal) const;

private:
    FileStatus write(const QByteArray& data) const;

    QString folder_;
};

} // namespace orbelin
