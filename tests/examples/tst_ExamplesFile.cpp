/*
 * Tests the examples file of an application folder: splitting its bytes into lines, finding
 * example start lines and their numbers, reading one example's bitmap name and record lines,
 * choosing a free number, and appending or deleting examples on disk. The free functions
 * splitExampleLines, scanExamples, readExample and chooseExampleNumber are checked with data
 * tables, while the file operations go through ExamplesFile on a throwaway Library folder. A read
 * yields lines plus a scan whose starts are 1-based line numbers, and remove takes those lines and
 * starts back with a 1-based ordinal, so a delete needs a read before it. The failure tests check
 * that a refused or broken write leaves the old bytes and the folder tree untouched.
 */
#include "TestFiles.h"
#include "TestRegistry.h"

#include "engine/SpiralRecord.h"
#include "examples/ExamplesFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Append writes this line only into a missing or empty file. It is never taken for a start line,
// because after "[Example" it has "s" rather than "]".
const QByteArray kHeader = "[Examples info for Orbelin version 2.1]\r\n";
// Record texts without the "n) " index prefix, which append adds itself. Their fields are compared
// only as text.
const QString kSimple = QStringLiteral("1; 72; 16; 40; 1; 3; 0;");
const QString kGradient = QStringLiteral("2; 60; 25; 15; 2; 5; 255; 65280;");

// Three examples numbered 3, 1 and 12, the middle one written after a deletion left a blank line.
const QByteArray kThree = kHeader +
                          "[Example] 3\r\nfile: 3.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n"
                          "2) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n \r\n"
                          " \r\n"
                          "[Example] 1\r\nfile: 1.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n"
                          "[Example] 12\r\nfile: 12.bmp\r\n1) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n \r\n";

// An application folder with an examples folder, optionally holding an examples file.
struct Library {
    // Declared before file so that the temporary folder exists when file is built from its path,
    // since members are constructed in declaration order.
    QTemporaryDir dir;
    ExamplesFile file{dir.path()};
    // With no contents the examples folder exists but the examples file does not, which is the
    // "missing file" case. An empty array instead writes a zero-byte file.
    explicit Library(const std::optional<QByteArray>& contents = std::nullopt) {
        QDir(dir.path()).mkdir(QStringLiteral("examples"));
        if (contents)
            writeBytes(file.path(), *contents);
    }
    // Raw bytes, so comparisons also check line ends and the header.
    QByteArray bytes() const { return readBytes(file.path()); }
};

} // namespace

class tst_ExamplesFile : public QObject {
    Q_OBJECT
private slots:
    // CRLF and LF both end a line, and a final line without an end still counts. A CR ends a line
    // only before LF or at the very end of the data, so a lone CR inside a line is kept. Empty
    // data gives no lines, while "\r\n\n" gives two empty ones, and each byte maps to one Latin-1
    // character.
    void splitLines_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("CR at the very end") << QByteArray("a\r\nb\r") << QStringList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\nb\r\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("empty lines") << QByteArray("\r\n\n") << QStringList{"", ""};
        QTest::newRow("single blank line") << QByteArray(" \r\n") << QStringList{" "};
        QTest::newRow("CR inside a line stays") << QByteArray("a\rb\n") << QStringList{"a\rb"};
        QTest::newRow("bytes above ASCII")
            << QByteArray("caf\xe9\n") << QStringList{QString::fromLatin1("caf\xe9")};
    }
    void splitLines() {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, lines);
        QCOMPARE(splitExampleLines(data), lines);
    }

    // A start line must begin with the exact, case-sensitive "[Example]". Its number is read from
    // the 11th character on, as a run of digits that stops at the first non-digit. Trace
    // "[Example]12": the 11th character is "2", so the number is 2. No digits give 0, a minus sign
    // is no digit, and a value past int range clamps to 2147483647.
    void startLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isStart");
        QTest::addColumn<int>("number");
        QTest::newRow("one digit") << "[Example] 3" << true << 3;
        QTest::newRow("several digits") << "[Example] 12" << true << 12;
        QTest::newRow("five digits") << "[Example] 12345" << true << 12345;
        QTest::newRow("no number") << "[Example]" << true << 0;
        QTest::newRow("no number after the blank") << "[Example] " << true << 0;
        QTest::newRow("text after the digits") << "[Example] 12a4" << true << 12;
        QTest::newRow("no blank: from the 11th character") << "[Example]12" << true << 2;
        QTest::newRow("sign is no digit") << "[Example] -3" << true << 0;
        QTest::newRow("too many digits clamp") << "[Example] 99999999999999" << true << 2147483647;
        QTest::newRow("lower case") << "[example] 4" << false << 0;
        QTest::newRow("leading blank") << " [Example] 5" << false << 0;
        QTest::newRow("header") << "[Examples info for Orbelin version 2.1]" << false << 0;
        QTest::newRow("too short") << "[Exampl" << false << 0;
    }
    void startLine() {
        QFETCH(QString, line);
        QFETCH(bool, isStart);
        QFETCH(int, number);
        // The line is placed second behind a dummy line, so a start is expected at 2, which shows
        // that starts count lines from 1.
        const ExamplesScan scan = scanExamples({QStringLiteral("x"), line});
        QCOMPARE(scan.starts, isStart ? QList<int>{2} : QList<int>{});
        QCOMPARE(scan.numbers, isStart ? QList<int>{number} : QList<int>{});
    }

    void scanFile() {
        // kThree splits into 15 lines: the header is 1, the starts are 2, 8 and 12, and the blank
        // at 7 left by a deletion belongs to no example. Numbers come in file order, not sorted.
        const ExamplesScan scan = scanExamples(splitExampleLines(kThree));
        QCOMPARE(scan.starts, (QList<int>{2, 8, 12}));
        QCOMPARE(scan.numbers, (QList<int>{3, 1, 12}));
        QCOMPARE(scan.count(), 3);
    }

    // Reading begins on the line after start and stops at a line that is empty or blank after
    // trimming, at the next start line, or at the end of the lines. A "file:" line anywhere in
    // between gives the bitmap name and is not a record. The name is the text after "file:" cut to
    // 10 characters and then trimmed.
    void readExample_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("bitmap"); // "<none>" when there is no bitmap line
        QTest::addColumn<QStringList>("records");
        const QString r1 = "1) " + kSimple;
        const QString r2 = "2) " + kGradient;
        QTest::newRow("bitmap and two records")
            << QStringList{"[Example] 3", "file: 3.bmp", r1, r2, " ", "[Example] 4", "file: 4.bmp"} << 1
            << "3.bmp" << QStringList{r1, r2};
        QTest::newRow("five-digit name")
            << QStringList{"[Example] 12345", "file: 12345.bmp", " "} << 1 << "12345.bmp" << QStringList{};
        // " 123456.bmp" is 11 characters with its leading blank, so cutting to 10 drops the final
        // "p".
        QTest::newRow("name cut to 10 characters")
            << QStringList{"[Example] 123456", "file: 123456.bmp", " "} << 1 << "123456.bm" << QStringList{};
        // After "file:" come six blanks and "77.bmp"; cutting to 10 leaves "      77.b", which
        // trims to "77.b".
        QTest::newRow("cut counts blanks")
            << QStringList{"[Example] 77", "file:      77.bmp"} << 1 << "77.b" << QStringList{};
        QTest::newRow("no blank after the colon")
            << QStringList{"[Example] 1", "file:1.bmp"} << 1 << "1.bmp" << QStringList{};
        QTest::newRow("bitmap line between records")
            << QStringList{"[Example] 1", r1, "file: 2.bmp", r2, " "} << 1 << "2.bmp" << QStringList{r1, r2};
        QTest::newRow("record lines are trimmed")
            << QStringList{"[Example] 1", "file: 1.bmp", "  " + r1 + "  ", "\t" + r2} << 1 << "1.bmp"
            << QStringList{r1, r2};
        QTest::newRow("several blanks end it")
            << QStringList{"[Example] 1", "file: 1.bmp", r1, "    ", r2} << 1 << "1.bmp" << QStringList{r1};
        QTest::newRow("empty line ends it")
            << QStringList{"[Example] 1", "file: 1.bmp", "", r1} << 1 << "1.bmp" << QStringList{};
        QTest::newRow("ends with the lines")
            << QStringList{"[Example] 1", "file: 1.bmp", r1} << 1 << "1.bmp" << QStringList{r1};
        QTest::newRow("no bitmap line")
            << QStringList{"[Example] 1", r1, " "} << 1 << "<none>" << QStringList{r1};
        // Without a blank end line the example still stops at the next start line, so r2 goes with
        // example 2.
        QTest::newRow("lost end line stops at the next start")
            << QStringList{"[Example] 1", "file: 1.bmp", r1, "[Example] 2", "file: 2.bmp", r2} << 1 << "1.bmp"
            << QStringList{r1};
        // Start 6 is the line "[Example] 4", so example 3's lines before it are not read.
        QTest::newRow("start in the middle")
            << QStringList{"[Example] 3", "file: 3.bmp", r1, " ", " ", "[Example] 4", "file: 4.bmp", r2} << 6
            << "4.bmp" << QStringList{r2};
        QTest::newRow("start on the last line")
            << QStringList{"[Example] 1"} << 1 << "<none>" << QStringList{};
        // Lines count from 1, so start 0 reads nothing even though a bitmap line and a record
        // follow.
        QTest::newRow("start 0") << QStringList{"file: 1.bmp", r1} << 0 << "<none>" << QStringList{};
        QTest::newRow("start beyond the lines")
            << QStringList{"[Example] 1", "file: 1.bmp"} << 3 << "<none>" << QStringList{};
    }
    void readExample() {
        QFETCH(QStringList, lines);
        QFETCH(int, start);
        QFETCH(QString, bitmap);
        QFETCH(QStringList, records);
        const ExampleContent content = orbelin::readExample(lines, start);
        QCOMPARE(content.bitmapName.value_or(QStringLiteral("<none>")), bitmap);
        QCOMPARE(content.recordLines, records);
    }

    // The result is the smallest positive number not in the list, in any order: {1, 2, 4} gives 3
    // and {3, 1, 2} gives 4. A 0 from a numberless start line does not block 1, and repeats count
    // once.
    void chooseNumber_data() {
        QTest::addColumn<QList<int>>("inUse");
        QTest::addColumn<int>("number");
        QTest::newRow("1, 2, 4") << QList<int>{1, 2, 4} << 3;
        QTest::newRow("2, 3") << QList<int>{2, 3} << 1;
        QTest::newRow("1 to 10") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 11;
        QTest::newRow("out of order") << QList<int>{3, 1, 2} << 4;
        QTest::newRow("none") << QList<int>{} << 1;
        QTest::newRow("0 from a start line without number") << QList<int>{0, 1} << 2;
        QTest::newRow("repeated number") << QList<int>{1, 1} << 2;
        QTest::newRow("only large numbers") << QList<int>{12, 12345} << 1;
    }
    void chooseNumber() {
        QFETCH(QList<int>, inUse);
        QFETCH(int, number);
        QCOMPARE(chooseExampleNumber(inUse), number);
    }

    // Appending rewrites the file with the example at its end; the header only goes into an empty file.
    void append_data() {
        // No value means the examples file does not exist at all.
        QTest::addColumn<std::optional<QByteArray>>("before");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QByteArray>("after");
        const QStringList two{kSimple, kGradient};
        // Expected block: start line, a "file:" line named after the number, each record behind
        // its 1-based index and ") ", then a single-blank end line, all ending in CRLF.
        const QByteArray example3 = "[Example] 3\r\nfile: 3.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n2) 2; 60; "
                                    "25; 15; 2; 5; 255; 65280;\r\n \r\n";
        QTest::newRow("missing file") << std::optional<QByteArray>() << 3 << two << kHeader + example3;
        QTest::newRow("empty file") << std::optional<QByteArray>("") << 3 << two << kHeader + example3;
        // The file already holds a line, so no header is added even though it is not one.
        QTest::newRow("no header on a non-empty file")
            << std::optional<QByteArray>("x\r\n") << 3 << two << "x\r\n" + example3;
        QTest::newRow("after a file of examples")
            << std::optional<QByteArray>(kThree) << 3 << two << kThree + example3;
        // Existing bytes stay as they are, so old LF line ends survive while the new block uses
        // CRLF.
        QTest::newRow("LF lines stay as they are")
            << std::optional<QByteArray>("[Example] 1\nfile: 1.bmp\n \n") << 3 << two
            << "[Example] 1\nfile: 1.bmp\n \n" + example3;
        // A last line without its line end first gets CRLF, so the new start line begins a line of
        // its own.
        QTest::newRow("last line without its line end")
            << std::optional<QByteArray>("[Example] 1\r\nfile: 1.bmp\r\n ") << 3 << two
            << "[Example] 1\r\nfile: 1.bmp\r\n \r\n" + example3;
        QTest::newRow("no records") << std::optional<QByteArray>() << 1 << QStringList{}
                                    << kHeader + "[Example] 1\r\nfile: 1.bmp\r\n \r\n";
        // Number 0 is written just as given.
        QTest::newRow("number 0") << std::optional<QByteArray>() << 0 << QStringList{kSimple}
                                  << kHeader +
                                         "[Example] 0\r\nfile: 0.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n";
    }
    void append() {
        QFETCH(std::optional<QByteArray>, before);
        QFETCH(int, number);
        QFETCH(QStringList, records);
        QFETCH(QByteArray, after);
        Library library(before);
        const FileStatus status = library.file.append(number, records);
        // QVERIFY2 prints the reported error when the append fails.
        QVERIFY2(status.ok, qPrintable(status.error));
        QCOMPARE(library.bytes(), after);
    }

    // What is appended reads back: the new example is the last one, records with indexes of two digits.
    void appendReadsBack() {
        Library library(kThree);
        QStringList records;
        for (int i = 1; i <= 12; ++i)
            records.append(recordText({2, 10 * i, i, i % 2 == 1, -i, i, i * 1000, -i}));
        // The status is used directly as a condition, so FileStatus converts to bool.
        QVERIFY(library.file.append(12345, records));
        const ExamplesContents contents = library.file.read();
        QVERIFY(contents.readable);
        QCOMPARE(contents.scan.numbers, (QList<int>{3, 1, 12, 12345}));
        // The last start belongs to the new example, because append puts it at the end of the
        // file.
        const ExampleContent example = orbelin::readExample(contents.lines, contents.scan.starts.last());
        QCOMPARE(example.bitmapName, QStringLiteral("12345.bmp"));
        QCOMPARE(example.recordLines.size(), records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            QVERIFY(example.recordLines[i].startsWith(QString::number(i + 1) + ") "));
            // Parsing the line and formatting the record again must give back the text passed in,
            // so the index prefix never ends up in the record.
            QCOMPARE(recordText(readRecordLine(example.recordLines[i])), records[i]);
        }
        // The path built from the name read back equals the one built from the number, and it lies
        // in the examples folder under the application folder.
        QCOMPARE(library.file.bitmapPath(*example.bitmapName), library.file.bitmapPath(12345));
        QCOMPARE(library.file.bitmapPath(12345), library.dir.filePath(QStringLiteral("examples/12345.bmp")));
    }

    // The examples folder is never created; a missing one, or a file in the way, is a reported failure
    // that leaves the application folder as it was.
    void appendFails_data() {
        QTest::addColumn<QString>("inTheWay"); // what the application folder holds
        QTest::newRow("missing examples folder") << "";
        QTest::newRow("application folder is a file") << "file";
        QTest::newRow("examples file is a folder") << "folder";
    }
    void appendFails() {
        QFETCH(QString, inTheWay);
        // A bare temporary folder, because a Library would already have created the examples
        // folder.
        QTemporaryDir dir;
        QString application = dir.path();
        // "file": the application path is a regular file, so nothing can lie under it. "folder": a
        // folder takes the place of examples/examples.lst.
        if (inTheWay == "file") {
            application = dir.filePath(QStringLiteral("program"));
            QVERIFY(writeBytes(application, "x"));
        } else if (inTheWay == "folder") {
            QVERIFY(QDir(application).mkpath(QStringLiteral("examples/examples.lst")));
        }
        // Lists every entry under the temporary folder, sorted, so the comparison after the failed
        // append catches any file or folder it left behind or removed.
        const auto tree = [&] {
            QStringList entries;
            QDirIterator it(dir.path(), QDir::NoDotAndDotDot | QDir::AllEntries,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                entries.append(it.next());
            entries.sort();
            return entries;
        };
        const QStringList before = tree();
        const FileStatus status = ExamplesFile(application).append(1, {kSimple});
        QVERIFY(!status.ok);
        QVERIFY(!status.error.isEmpty());
        QCOMPARE(tree(), before);
    }

    // CRLF, LF and a missing last line end read the same.
    void readLineEnds_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("CRLF") << kThree;
        // A copy is needed because replace changes the array in place and kThree is const.
        QTest::newRow("LF") << QByteArray(kThree).replace("\r\n", "\n");
        // chopped(2) drops only the final CRLF.
        QTest::newRow("no final line end") << kThree.chopped(2);
    }
    void readLineEnds() {
        QFETCH(QByteArray, data);
        Library library(data);
        const ExamplesContents contents = library.file.read();
        QVERIFY(contents.readable);
        // All three inputs must give exactly the lines of the CRLF original.
        QCOMPARE(contents.lines, splitExampleLines(kThree));
        QCOMPARE(contents.scan.starts, (QList<int>{2, 8, 12}));
        // Start 12 is example 12, whose only record is the gradient one.
        QCOMPARE(orbelin::readExample(contents.lines, 12).recordLines, QStringList{"1) " + kGradient});
    }

    void readUnreadable_data() {
        QTest::addColumn<bool>("directory");
        QTest::newRow("missing file") << false;
        QTest::newRow("directory in its place") << true;
    }
    void readUnreadable() {
        QFETCH(bool, directory);
        Library library;
        // Puts a folder where the examples file belongs; the examples folder already exists from
        // Library.
        if (directory)
            QVERIFY(QDir().mkdir(library.file.path()));
        const ExamplesContents contents = library.file.read();
        QVERIFY(!contents.readable);
        QVERIFY(!contents.error.isEmpty());
        QCOMPARE(contents.lines, QStringList{});
        QCOMPARE(contents.scan.count(), 0);
    }

    // A zero-byte file is readable and simply holds no examples, unlike a missing file.
    void readEmpty() {
        Library library(QByteArray(""));
        const ExamplesContents contents = library.file.read();
        QVERIFY(contents.readable);
        QCOMPARE(contents.scan.count(), 0);
    }

    // Deleting keeps the lines before the example and from the next example's start on, then adds one
    // line holding a single blank.
    void remove_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("first takes the lines up to the next start")
            << kThree << 1
            << kHeader + "[Example] 1\r\nfile: 1.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n"
                         "[Example] 12\r\nfile: 12.bmp\r\n1) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n"
                         " \r\n \r\n";
        QTest::newRow("middle takes its end line along")
            << kThree << 2
            << kHeader + "[Example] 3\r\nfile: 3.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n"
                         "2) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n \r\n"
                         " \r\n"
                         "[Example] 12\r\nfile: 12.bmp\r\n1) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n \r\n \r\n";
        QTest::newRow("last leaves the blank before it")
            << kThree << 3
            << kHeader + "[Example] 3\r\nfile: 3.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n"
                         "2) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n \r\n"
                         " \r\n"
                         "[Example] 1\r\nfile: 1.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n \r\n";
        QTest::newRow("only example")
            << kHeader + "[Example] 1\r\nfile: 1.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n"
            << 1 << kHeader + " \r\n";
        // With no header the start is on the first line, so only the added blank line remains.
        QTest::newRow("example on the first line")
            << QByteArray("[Example] 1\r\nfile: 1.bmp\r\n \r\n") << 1 << QByteArray(" \r\n");
        QTest::newRow("LF file is written with CRLF")
            << QByteArray("[Example] 1\nfile: 1.bmp\n \n[Example] 2\nfile: 2.bmp\n ") << 2
            << QByteArray("[Example] 1\r\nfile: 1.bmp\r\n \r\n \r\n");
        // A byte above ASCII passes through the lines and is written back unchanged.
        QTest::newRow("other bytes kept")
            << QByteArray("caf\xe9\r\n[Example] 1\r\n") << 1 << QByteArray("caf\xe9\r\n \r\n");
    }
    void remove() {
        QFETCH(QByteArray, before);
        QFETCH(int, ordinal);
        QFETCH(QByteArray, after);
        Library library(before);
        // A bitmap for example 1 exists before the delete and must still exist after it, so remove
        // changes only the examples file.
        QVERIFY(writeBytes(library.file.bitmapPath(1), "BM"));
        const ExamplesContents contents = library.file.read();
        // remove works on the lines and starts of an earlier read, not on a fresh read of the
        // disk.
        const FileStatus status = library.file.remove(contents.lines, contents.scan.starts, ordinal);
        QVERIFY2(status.ok, qPrintable(status.error));
        QCOMPARE(library.bytes(), after);
        QVERIFY(QFileInfo::exists(library.file.bitmapPath(1)));
    }

    // After the last example is deleted, a new one stands after an extra blank line that readers skip.
    void removeThenAppend() {
        Library library(kThree);
        ExamplesContents contents = library.file.read();
        QVERIFY(library.file.remove(contents.lines, contents.scan.starts, 3));
        contents = library.file.read();
        const int number = chooseExampleNumber(contents.scan.numbers);
        // Deleting example 12 leaves numbers 3 and 1, so the smallest free number is 2.
        QCOMPARE(number, 2);
        QVERIFY(library.file.append(number, {kGradient}));
        // Example 1's own end line and the blank added by the deletion stand together before the
        // new start.
        QVERIFY(library.bytes().endsWith(
            "1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n \r\n"
            "[Example] 2\r\nfile: 2.bmp\r\n1) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n \r\n"));
        contents = library.file.read();
        QCOMPARE(contents.scan.numbers, (QList<int>{3, 1, 2}));
        // Example 1 still stops at its own end line, so the extra blank adds nothing to its
        // records.
        const ExampleContent before = orbelin::readExample(contents.lines, contents.scan.starts[1]);
        QCOMPARE(before.recordLines, QStringList{"1) " + kSimple});
        const ExampleContent added = orbelin::readExample(contents.lines, contents.scan.starts[2]);
        QCOMPARE(added.bitmapName, QStringLiteral("2.bmp"));
        QCOMPARE(added.recordLines, QStringList{"1) " + kGradient});
    }

    // An ordinal that is not one of the examples (the file changed since it was read) writes nothing.
    void removeOutOfRange_data() {
        // Starts are given directly rather than read, so each case checks them against the current
        // 15 lines of kThree. Start 40 lies past those lines.
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("0") << 0 << QList<int>{2, 8, 12};
        QTest::newRow("beyond the count") << 4 << QList<int>{2, 8, 12};
        QTest::newRow("no examples") << 1 << QList<int>{};
        QTest::newRow("start beyond the lines") << 1 << QList<int>{40};
        QTest::newRow("starts out of order") << 1 << QList<int>{8, 2};
    }
    void removeOutOfRange() {
        QFETCH(int, ordinal);
        QFETCH(QList<int>, starts);
        Library library(kThree);
        const FileStatus status = library.file.remove(library.file.read().lines, starts, ordinal);
        QVERIFY(!status.ok);
        QVERIFY(!status.error.isEmpty());
        QCOMPARE(library.bytes(), kThree);
    }

    // A write that fails leaves the old file as it was and gives the reason.
    void failedWriteKeepsFile_data() {
        QTest::addColumn<bool>("append");
        QTest::newRow("append") << true;
        QTest::newRow("delete") << false;
    }
    void failedWriteKeepsFile() {
        QFETCH(bool, append);
        // Root is not held back by folder permission bits, so the write would succeed and the test
        // could not see a failure.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        Library library(kThree);
        QFile::Permissions folder = QFile::permissions(library.file.folder());
        // Only the folder's permissions change; the examples file keeps its own.
        QVERIFY(QFile::setPermissions(library.file.folder(), QFile::ReadOwner | QFile::ExeOwner));
        const ExamplesContents contents = library.file.read();
        const FileStatus status = append ? library.file.append(2, {kSimple})
                                         : library.file.remove(contents.lines, contents.scan.starts, 1);
        // Permissions are restored before any check, because a failing QVERIFY returns at once and
        // the temporary folder must stay deletable.
        QFile::setPermissions(library.file.folder(), folder);
        QVERIFY(!status.ok);
        QVERIFY(!status.error.isEmpty());
        QCOMPARE(library.bytes(), kThree);
    }

    // The same with a write that runs out of room part-way (a file size limit binds root as well).
    void failedWriteMidway() {
        Library library(kThree);
        FileStatus status;
        {
            // The limit holds only inside this block, so the later read-back is not limited. 64
            // bytes is less than kThree alone, so the rewrite cannot finish.
            const FileSizeLimit limit(64);
            // Without a working limit the append would succeed, so the test first makes sure the
            // limit took effect.
            QVERIFY(limit.active());
            status = library.file.append(2, {kSimple});
        }
        QVERIFY(!status.ok);
        QVERIFY(!status.error.isEmpty());
        QCOMPARE(library.bytes(), kThree);
        // Only examples.lst remains in the folder, so the failed write leaves no partial file
        // behind.
        QCOMPARE(QDir(library.file.folder()).entryList(QDir::Files), QStringList{"examples.lst"});
    }
};

// The Q_OBJECT class is declared in this .cpp file, so its moc output is included right after.
ORBELIN_TEST(tst_ExamplesFile)
#include "tst_ExamplesFile.moc"
