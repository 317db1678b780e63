/*
 * Checks the starter examples library that sits beside the program, located through
 * ORBELIN_STARTER_DIR. The raw examples.lst must start with its version header, use plain ASCII
 * with only CRLF line ends, and end with a " \r\n" line. ExamplesFile then reads the library from
 * the folder above, and each example must have a 320 x 240 BMP and record lines numbered from 1
 * that the strict reader accepts and the lax reader reads the same way. Taken together, the
 * examples must cover both types and both positions, and one must hold at least three records.
 */
#include "TestRegistry.h"

#include "engine/SpiralRecord.h"
#include "examples/ExamplesFile.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTest>

using namespace orbelin;

// The examples library the build draws and places beside the program.
class tst_StarterExamples : public QObject {
    Q_OBJECT
private slots:
    void fileAsTheProgramWritesIt() {
        QFile file(QStringLiteral(ORBELIN_STARTER_DIR "/examples.lst"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("[Examples info for Orbelin version 2.1]\r\n"));
        QVERIFY(bytes.endsWith(" \r\n"));
        // CRLF line ends only, plain ASCII.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        for (char c : bytes)
            QVERIFY(c == '\r' || c == '\n' || (c >= 32 && c < 127));
    }

    // Every example has its 320 x 240 bitmap and records the renderer accepts; between them they
    // show both types, both positions, and several spirals in one picture.
    void examplesAndBitmaps() {
        QDir starter(QStringLiteral(ORBELIN_STARTER_DIR));
        QVERIFY(starter.cdUp());
        const ExamplesFile file(starter.path());
        const ExamplesContents contents = file.read();
        QVERIFY2(contents.readable, qPrintable(contents.error));
        QVERIFY(contents.scan.count() >= 8);
        // Putting the example numbers into a set must keep all of them, so no number is used
        // twice.
        QCOMPARE(QSet<int>(contents.scan.numbers.begin(), contents.scan.numbers.end()).size(),
                 contents.scan.count());

        QSet<int> types, positions;
        int mostRecords = 0;
        for (int start : contents.scan.starts) {
            const ExampleContent example = readExample(contents.lines, start);
            // The line before each example's start is printed on failure to show which example
            // broke.
            const QString where = contents.lines[start - 1];
            QVERIFY2(example.bitmapName, qPrintable(where));
            QImageReader reader(file.bitmapPath(*example.bitmapName));
            QCOMPARE(reader.format(), QByteArray("bmp"));
            const QImage picture = reader.read().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(picture.size(), QSize(320, 240));
            QVERIFY2(!example.recordLines.isEmpty(), qPrintable(where));
            mostRecords = qMax(mostRecords, int(example.recordLines.size()));

            SpiralParameters last;
            for (int i = 0; i < example.recordLines.size(); ++i) {
                const QString& line = example.recordLines[i];
                // Lines must be numbered "1) ", "2) " and so on, in order; the strict reader gets
                // the text after the first blank, without the index.
                QVERIFY2(line.startsWith(QStringLiteral("%1) ").arg(i + 1)), qPrintable(line));
                QString error;
                const std::optional<SpiralParameters> record =
                    readStrictRecord(QStringView(line).sliced(line.indexOf(u' ') + 1), error);
                QVERIFY2(record, qPrintable(line + QStringLiteral(": ") + error));
                // The lax reader used by the program must give the same record as the strict one.
                QCOMPARE(readRecordLine(line), *record);
                types << record->type;
                positions << (record->outside ? 2 : 1);
                last = *record;
            }
            // The last spiral drawn lies on top: its last colour shows in the picture.
            const QRgb top = toQRgb(last.type == 1 ? last.color1 : last.color2);
            bool seen = false;
            for (int y = 0; y < picture.height() && !seen; ++y)
                for (int x = 0; x < picture.width() && !seen; ++x)
                    seen = (picture.pixel(x, y) & 0xFFFFFF) == (top & 0xFFFFFF);
            QVERIFY2(seen, qPrintable(where));
        }
        QCOMPARE(types, (QSet<int>{1, 2}));
        QCOMPARE(positions, (QSet<int>{1, 2}));
        QVERIFY(mostRecords >= 3);
    }
};

ORBELIN_TEST(tst_StarterExamples)
#include "tst_StarterExamples.moc"
