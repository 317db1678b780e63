/*
 * Checks the text form of parameter records: recordText writes each field followed by a semicolon
 * and a blank, readRecord parses that text back, and readRecordLine also strips a leading "N) "
 * index. The round-trip rows fix the exact text written for simple, gradient, system-colour and
 * negative values. The malformed rows fix how the reader treats empty, cut, lettered, blank-less,
 * oversized and fractional fields, and the test reads each line as a view inside a longer text so
 * it can catch a read past the end. A toString overload and a metatype declaration let QCOMPARE
 * and QFETCH work with ParameterRecord.
 */
#include "TestRegistry.h"

#include "examples/ParameterRecord.h"

#include <QTest>

using namespace orbelin;

namespace {
// The arguments are in the order of the record's text fields; colour 2 defaults to 0 because
// simple records carry one colour.
ParameterRecord record(int type, int outer, int inner, int offset, int position, int penWidth,
                       ColorValue color1, ColorValue color2 = 0) {
    return {type, outer, inner, offset, position, penWidth, color1, color2};
}
} // namespace

namespace orbelin {
// QCOMPARE finds this overload by argument-dependent lookup in orbelin and prints both records on
// a mismatch; QTest::toString returns a new char buffer that QTest frees.
char* toString(const ParameterRecord& r) {
    return QTest::toString(QStringLiteral("{%1, %2, %3, %4, %5, %6, %7, %8}")
                               .arg(r.type)
                               .arg(r.outer)
                               .arg(r.inner)
                               .arg(r.offset)
                               .arg(r.position)
                               .arg(r.penWidth)
                               .arg(r.color1)
                               .arg(r.color2));
}
} // namespace orbelin

// Needed so ParameterRecord can be a column type in addColumn and fetched with QFETCH.
Q_DECLARE_METATYPE(orbelin::ParameterRecord)

class tst_ParameterRecord : public QObject {
    Q_OBJECT
private slots:
    // Records that the program writes read back to the same fields.
    void roundTrip_data() {
        QTest::addColumn<ParameterRecord>("fields");
        QTest::addColumn<QString>("text");
        QTest::newRow("simple black") << record(1, 72, 16, 40, 1, 3, 0) << "1; 72; 16; 40; 1; 3; 0;";
        QTest::newRow("gradient black to white")
            << record(2, 72, 16, 40, 1, 3, 0, 16777215) << "2; 72; 16; 40; 1; 3; 0; 16777215;";
        QTest::newRow("outside, red to green")
            << record(2, 60, 25, 15, 2, 5, 255, 65280) << "2; 60; 25; 15; 2; 5; 255; 65280;";
        // A system colour is a negative signed 32-bit value and is written with its minus sign.
        QTest::newRow("system colour keeps its sign")
            << record(1, 100, 7, 0, 2, 1, systemColor(SystemColor::WindowText))
            << "1; 100; 7; 0; 2; 1; -2147483640;";
        QTest::newRow("gradient from a system colour")
            << record(2, 5, 300, 1, 1, 12, systemColor(SystemColor::Window), 16777215)
            << "2; 5; 300; 1; 1; 12; -2147483643; 16777215;";
        QTest::newRow("negative offset") << record(1, 72, 16, -40, 1, 3, 0) << "1; 72; 16; -40; 1; 3; 0;";
    }
    void roundTrip() {
        QFETCH(ParameterRecord, fields);
        QFETCH(QString, text);
        // Each row checks three ways: writing the fields, reading the bare text, and reading it
        // behind a "1) " index.
        QCOMPARE(recordText(fields), text);
        QCOMPARE(readRecord(text), fields);
        QCOMPARE(readRecordLine(QStringLiteral("1) ") + text), fields);
    }

    // A simple record never writes its colour 2, and a simple record's colour 2 reads as 0.
    void simpleRecordHasNoSecondColour() {
        // Type 1 drops colour 2 when writing, and when reading an eighth field on a type 1 line is
        // ignored, leaving color2 at 0.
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
        QTest::addColumn<ParameterRecord>("fields");
        QTest::newRow("empty") << "" << record(0, 0, 0, 0, 0, 0, 0);
        QTest::newRow("index only") << "7) " << record(0, 0, 0, 0, 0, 0, 0);
        QTest::newRow("type only") << "1) 1" << record(1, 0, 0, 0, 0, 0, 0);
        QTest::newRow("cut after the first radius") << "1) 1; 72" << record(1, 72, 0, 0, 0, 0, 0);
        QTest::newRow("cut inside the position") << "1) 2; 72; 16; 40; " << record(2, 72, 16, 40, 0, 0, 0);
        // Without semicolons the reader still takes type 1 and reads outer as 2, the last digit of
        // 72, while the other fields stay 0.
        QTest::newRow("no semicolons") << "1) 1 72 16 40" << record(1, 2, 0, 0, 0, 0, 0);
        QTest::newRow("gradient without colour 2")
            << "1) 2; 72; 16; 40; 1; 3; 0;" << record(2, 72, 16, 40, 1, 3, 0, 0);
        QTest::newRow("letters") << "1) a; bb; cc; dd; e; ff; gg;" << record(0, 0, 0, 0, 0, 0, 0);
        QTest::newRow("letter type, numbers after")
            << "x; 72; 16; 40; 1; 3; 255;" << record(0, 72, 16, 40, 1, 3, 255);
        // The type is read from one character: "12" gives 1.
        QTest::newRow("type of two digits reads its first")
            << "12; 72; 16; 40; 1; 3; 0;" << record(1, 72, 16, 40, 1, 3, 0);
        // Without blanks after the semicolons the fields shift: outer takes the 2 of 72 and inner
        // the 6 of 16.
        QTest::newRow("no blanks shifts the fields") << "1;72;16;40;1;3;0;" << record(1, 2, 6, 0, 0, 0, 0);
        // Radii are clamped to the signed 16-bit range: 99999 gives 32767 and -99999 gives -32768.
        QTest::newRow("huge radii clamp to 16 bits")
            << "1; 99999; -99999; 40; 1; 3; 0;" << record(1, 32767, -32768, 40, 1, 3, 0);
        QTest::newRow("huge colours clamp to 32 bits")
            << "2; 72; 16; 40; 1; 3; 99999999999; -99999999999;"
            << record(2, 72, 16, 40, 1, 3, 2147483647, -2147483647 - 1);
        // A run of 400 nines clamps to 32767 instead of overflowing.
        QTest::newRow("endless digits")
            << "1; " + QString(400, u'9') + "; 16; 40; 1; 3; 0;" << record(1, 32767, 16, 40, 1, 3, 0);
        // Fractions round half to even: 72.5 gives 72, 16.5 gives 16, 40.4 gives 40.
        QTest::newRow("fractions round half to even")
            << "1; 72.5; 16.5; 40.4; 1; 3; 0;" << record(1, 72, 16, 40, 1, 3, 0);
        QTest::newRow("position of two characters")
            << "1; 72; 16; 40; 12; 3; 0;" << record(1, 72, 16, 40, 1, 3, 0);
        // Fields past the end of the line stay 0.
        QTest::newRow("position beyond the end") << "1; 72; 16; 40;" << record(1, 72, 16, 40, 0, 0, 0);
        QTest::newRow("separator at the very end") << "1; 72;" << record(1, 72, 0, 0, 0, 0, 0);
    }
    void malformed() {
        QFETCH(QString, line);
        QFETCH(ParameterRecord, fields);
        // The line is a view into a longer text whose tail would change the result if it were read.
        const QString longer = line + QStringLiteral("9; 9; 9; 9; 9; 9; 9; 9;");
        // first(line.size()) ends the view where the line ends; a reader that went on would take
        // the trailing nines and change the expected fields.
        QCOMPARE(readRecordLine(QStringView(longer).first(line.size())), fields);
    }
};

ORBELIN_TEST(tst_ParameterRecord)
#include "tst_ParameterRecord.moc"
