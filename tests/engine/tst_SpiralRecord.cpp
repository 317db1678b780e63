/*
 * Checks the spiral record text in three ways. The writer recordText and the lenient readers
 * readRecord and readRecordLine must turn the program's own records into the same fields and back.
 * readRecordLine must also recover what it can from damaged lines without reading past the view it
 * is handed. The strict reader readStrictRecord must accept well-formed records and refuse bad
 * ones with a message that names the field. The local record helper builds expected
 * SpiralParameters from arguments in record order. The toString overload and the metatype
 * declaration let QTest carry those values as data columns and print them when a comparison fails.
 */
#include "TestRegistry.h"

#include "engine/SpiralRecord.h"

#include <QTest>

using namespace orbelin;

namespace {
// A record's fields as the program writes them; a position other than 1 means outside.
SpiralParameters record(int type, int outer, int inner, int offset, int position, int penWidth,
                        ColorValue color1, ColorValue color2 = 0) {
    // The braces follow the struct's member order, where outside comes before offset, while the
    // record text puts offset before position. Only position 1 gives inside, so the all-zero rows
    // below expect outside to be true.
    return {type, outer, inner, position != 1, offset, penWidth, color1, color2};
}
} // namespace

namespace orbelin {
// Found by argument-dependent lookup in namespace orbelin, this is what QTest prints for both
// sides of a failing SpiralParameters comparison; the fields appear in record order, with the
// position shown as a word.
char* toString(const SpiralParameters& r) {
    return QTest::toString(QStringLiteral("{%1, %2, %3, %4, %5, %6, %7, %8}")
                               .arg(r.type)
                               .arg(r.outer)
                               .arg(r.inner)
                               .arg(r.offset)
                               .arg(r.outside ? QStringLiteral("outside") : QStringLiteral("inside"))
                               .arg(r.penWidth)
                               .arg(r.color1)
                               .arg(r.color2));
}
} // namespace orbelin

// Without this declaration SpiralParameters could not be a data column or be read with QFETCH.
Q_DECLARE_METATYPE(orbelin::SpiralParameters)

class tst_SpiralRecord : public QObject {
    Q_OBJECT
private slots:
    // Records that the program writes read back to the same fields.
    void roundTrip_data() {
        QTest::addColumn<SpiralParameters>("fields");
        QTest::addColumn<QString>("text");
        QTest::newRow("simple black") << record(1, 72, 16, 40, 1, 3, 0) << "1; 72; 16; 40; 1; 3; 0;";
        QTest::newRow("gradient black to white")
            << record(2, 72, 16, 40, 1, 3, 0, 16777215) << "2; 72; 16; 40; 1; 3; 0; 16777215;";
        QTest::newRow("outside, red to green")
            << record(2, 60, 25, 15, 2, 5, 255, 65280) << "2; 60; 25; 15; 2; 5; 255; 65280;";
        // A system colour is a negative number, written with its sign as a signed decimal.
        QTest::newRow("system colour keeps its sign")
            << record(1, 100, 7, 0, 2, 1, systemColor(SystemColor::WindowText))
            << "1; 100; 7; 0; 2; 1; -2147483640;";
        // Inner 300 is far outside the strict reader's 1-80, so this row shows that the lenient
        // writer and readers check no ranges.
        QTest::newRow("gradient from a system colour")
            << record(2, 5, 300, 1, 1, 12, systemColor(SystemColor::Window), 16777215)
            << "2; 5; 300; 1; 1; 12; -2147483643; 16777215;";
        QTest::newRow("negative offset") << record(1, 72, 16, -40, 1, 3, 0) << "1; 72; 16; -40; 1; 3; 0;";
    }
    // Each row is checked in both directions, and again behind a "1) " index that readRecordLine
    // must strip before reading.
    void roundTrip() {
        QFETCH(SpiralParameters, fields);
        QFETCH(QString, text);
        QCOMPARE(recordText(fields), text);
        QCOMPARE(readRecord(text), fields);
        QCOMPARE(readRecordLine(QStringLiteral("1) ") + text), fields);
    }

    // A simple record never writes its colour 2, and a simple record's colour 2 reads as 0.
    void simpleRecordHasNoSecondColour() {
        // On writing, colour 2 (here 255) is dropped for type 1; on reading, the eighth field of a
        // type 1 record is ignored.
        QCOMPARE(recordText(record(1, 72, 16, 40, 1, 3, 0, 255)), QStringLiteral("1; 72; 16; 40; 1; 3; 0;"));
        QCOMPARE(readRecord(u"1; 72; 16; 40; 1; 3; 0; 255;").color2, 0);
    }

    // The index is stripped whole, however many digits it has.
    void indexPrefix_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("index 1") << "1) 2; 60; 25; 15; 2; 5; 255; 65280;";
        QTest::newRow("index 10") << "10) 2; 60; 25; 15; 2; 5; 255; 65280;";
        QTest::newRow("index 123") << "123) 2; 60; 25; 15; 2; 5; 255; 65280;";
        QTest::newRow("no index") << "2; 60; 25; 15; 2; 5; 255; 65280;";
    }
    void indexPrefix() {
        QFETCH(QString, line);
        QCOMPARE(readRecordLine(line), record(2, 60, 25, 15, 2, 5, 255, 65280));
    }

    // Hand-edited or damaged lines are read as far as they go, never past their end.
    void malformed_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<SpiralParameters>("fields");
        QTest::newRow("empty") << "" << record(0, 0, 0, 0, 0, 0, 0);
        QTest::newRow("index only") << "7) " << record(0, 0, 0, 0, 0, 0, 0);
        QTest::newRow("type only") << "1) 1" << record(1, 0, 0, 0, 0, 0, 0);
        QTest::newRow("cut after the first radius") << "1) 1; 72" << record(1, 72, 0, 0, 0, 0, 0);
        QTest::newRow("cut inside the position") << "1) 2; 72; 16; 40; " << record(2, 72, 16, 40, 0, 0, 0);
        // The rows show the type read from a single character and each later field read starting
        // two characters after the type or after the previous ";". So in "1 72 16 40" the first
        // radius starts at "2" and stops at the blank, and with no ";" found the rest stay 0.
        QTest::newRow("no semicolons") << "1) 1 72 16 40" << record(1, 2, 0, 0, 0, 0, 0);
        QTest::newRow("gradient without colour 2")
            << "1) 2; 72; 16; 40; 1; 3; 0;" << record(2, 72, 16, 40, 1, 3, 0, 0);
        QTest::newRow("letters") << "1) a; bb; cc; dd; e; ff; gg;" << record(0, 0, 0, 0, 0, 0, 0);
        // A type that is not a digit reads as 0, but the fields after it are still read.
        QTest::newRow("letter type, numbers after")
            << "x; 72; 16; 40; 1; 3; 255;" << record(0, 72, 16, 40, 1, 3, 255);
        QTest::newRow("type of two digits reads its first")
            << "12; 72; 16; 40; 1; 3; 0;" << record(1, 72, 16, 40, 1, 3, 0);
        // Tracing "1;72;16;40;1;3;0;": the first radius starts at "2", the second at "6" and the
        // offset at the "0" of 40. The position then starts on a ";" and reads empty as 0, as do
        // the pen width and colour 1.
        QTest::newRow("no blanks shifts the fields") << "1;72;16;40;1;3;0;" << record(1, 2, 6, 0, 0, 0, 0);
        // Radii saturate at the 16-bit signed limits instead of wrapping, and colours saturate at
        // the 32-bit limits in the next row.
        QTest::newRow("huge radii clamp to 16 bits")
            << "1; 99999; -99999; 40; 1; 3; 0;" << record(1, 32767, -32768, 40, 1, 3, 0);
        QTest::newRow("huge colours clamp to 32 bits")
            << "2; 72; 16; 40; 1; 3; 99999999999; -99999999999;"
            << record(2, 72, 16, 40, 1, 3, 2147483647, -2147483647 - 1);
        // Four hundred digits still saturate to 32767 rather than overflowing the parse.
        QTest::newRow("endless digits")
            << "1; " + QString(400, u'9') + "; 16; 40; 1; 3; 0;" << record(1, 32767, 16, 40, 1, 3, 0);
        QTest::newRow("fractions round half to even")
            << "1; 72.5; 16.5; 40.4; 1; 3; 0;" << record(1, 72, 16, 40, 1, 3, 0);
        // The position is read from one character, so "12" gives 1 (inside), just as a two-digit
        // type gives its first digit.
        QTest::newRow("position of two characters")
            << "1; 72; 16; 40; 12; 3; 0;" << record(1, 72, 16, 40, 1, 3, 0);
        // The position would start past the line's last character, so it and every later field
        // read as 0.
        QTest::newRow("position beyond the end") << "1; 72; 16; 40;" << record(1, 72, 16, 40, 0, 0, 0);
        QTest::newRow("separator at the very end") << "1; 72;" << record(1, 72, 0, 0, 0, 0, 0);
    }
    // If the reader looked past the view, it would pick up the appended nines; for "1; 72;" the
    // second radius would then read 9 instead of 0.
    void malformed() {
        QFETCH(QString, line);
        QFETCH(SpiralParameters, fields);
        // The line is a view into a longer text whose tail would change the result if it were read.
        const QString longer = line + QStringLiteral("9; 9; 9; 9; 9; 9; 9; 9;");
        QCOMPARE(readRecordLine(QStringView(longer).first(line.size())), fields);
    }

    // The strict reader (orbelin-render's command line) takes exactly what the program writes.
    void goodRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // as the program writes the record back
        QTest::newRow("default simple") << "1; 72; 16; 40; 1; 3; 0;"
                                        << "1; 72; 16; 40; 1; 3; 0;";
        QTest::newRow("gradient") << "2; 72; 16; 40; 1; 3; 0; 16777215;"
                                  << "2; 72; 16; 40; 1; 3; 0; 16777215;";
        // Unlike the lenient reader, the strict one accepts blanks around the record and none
        // after each ";". Writing the record back restores the program's "; " spacing.
        QTest::newRow("no blanks, outer blanks") << "  2;149;80;60;1;20;255;16711680; "
                                                 << "2; 149; 80; 60; 1; 20; 255; 16711680;";
        // Each field here sits at the edge of its accepted range: first radius 1, second radius
        // 80, offset 0, position 2, pen width 20, colour 1 at the largest RGB value.
        QTest::newRow("limits") << "1; 1; 80; 0; 2; 20; 16777215;"
                                << "1; 1; 80; 0; 2; 20; 16777215;";
        QTest::newRow("system colour") << "1; 150; 1; 60; 2; 1; -2147483633;"
                                       << "1; 150; 1; 60; 2; 1; -2147483633;";
    }
    // The accepted record is written back with recordText, so the test also checks the fields it
    // was read into. The error text serves as the failure message if the record is refused.
    void goodRecords() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QString error;
        const std::optional<SpiralParameters> record = readStrictRecord(text, error);
        QVERIFY2(record, qPrintable(error));
        QCOMPARE(recordText(*record), written);
    }

    // Each bad record is refused with a message that names the field.
    void badRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // An empty text gets the missing ";" message rather than a missing-field message.
        QTest::newRow("empty") << ""
                               << "the record does not end with \";\"";
        QTest::newRow("no end") << "1; 72; 16; 40; 1; 3; 0"
                                << "the record does not end with \";\"";
        QTest::newRow("type word") << "x; 72; 16; 40; 1; 3; 0;"
                                   << "type \"x\" is not a whole number";
        QTest::newRow("type 4") << "4; 72; 16; 40; 1; 3; 0;"
                                << "type 4 is neither 1 (simple), 2 (gradient) nor 3 (named fields)";
        // Type 3 needs name=value fields from field 2 on, so plain numbers are refused at the
        // first radius.
        QTest::newRow("type 3 with numbered fields") << "3; 72; 16; 40; 1; 3; 0;"
                                                     << "field 2 \"72\" is not name=value";
        QTest::newRow("short") << "1; 72; 16;"
                               << "offset is missing";
        // A type 2 record needs an eighth field, while a type 1 record must stop after colour 1
        // (next row).
        QTest::newRow("gradient without end") << "2; 72; 16; 40; 1; 3; 0;"
                                              << "colour 2 is missing";
        QTest::newRow("simple with end") << "1; 72; 16; 40; 1; 3; 0; 5;"
                                         << "there is a field after colour 1, which ends a type 1 record";
        QTest::newRow("fraction") << "1; 72.5; 16; 40; 1; 3; 0;"
                                  << "first radius \"72.5\" is not a whole number";
        QTest::newRow("empty field") << "1; 72; ; 40; 1; 3; 0;"
                                     << "second radius \"\" is not a whole number";
        QTest::newRow("first radius 0") << "1; 0; 16; 40; 1; 3; 0;"
                                        << "first radius 0 is outside 1-150";
        QTest::newRow("first radius 151") << "1; 151; 16; 40; 1; 3; 0;"
                                          << "first radius 151 is outside 1-150";
        QTest::newRow("second radius 81") << "1; 72; 81; 40; 1; 3; 0;"
                                          << "second radius 81 is outside 1-80";
        QTest::newRow("offset -1") << "1; 72; 16; -1; 1; 3; 0;"
                                   << "offset -1 is outside 0-60";
        QTest::newRow("offset 61") << "1; 72; 16; 61; 1; 3; 0;"
                                   << "offset 61 is outside 0-60";
        QTest::newRow("position 0") << "1; 72; 16; 40; 0; 3; 0;"
                                    << "position 0 is outside 1-2";
        QTest::newRow("pen width 0") << "1; 72; 16; 40; 1; 0; 0;"
                                     << "pen width 0 is outside 1-20";
        QTest::newRow("pen width 21") << "1; 72; 16; 40; 1; 21; 0;"
                                      << "pen width 21 is outside 1-20";
        // A gradient needs a pen width of at least 3, although a simple spiral accepts 1.
        QTest::newRow("gradient width 2") << "2; 72; 16; 40; 1; 2; 0; 255;"
                                          << "pen width 2 is outside 3-20 for a gradient";
        QTest::newRow("colour too big")
            << "1; 72; 16; 40; 1; 3; 16777216;"
            << "colour 1 16777216 is neither an RGB value (0-16777215) nor a system colour";
        QTest::newRow("negative colour")
            << "2; 72; 16; 40; 1; 3; 0; -5;"
            << "colour 2 -5 is neither an RGB value (0-16777215) nor a system colour";
        // A number too large to parse is reported as not a whole number rather than as out of
        // range.
        QTest::newRow("huge number") << "1; 99999999999; 16; 40; 1; 3; 0;"
                                     << "first radius \"99999999999\" is not a whole number";
    }
    // A refusal is an empty optional with error filled in.
    void badRecords() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!readStrictRecord(text, error));
        QCOMPARE(error, message);
    }
};

ORBELIN_TEST(tst_SpiralRecord)
#include "tst_SpiralRecord.moc"
