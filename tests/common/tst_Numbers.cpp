/*
 * Pins the number helpers down: reading the number at the start of a text, telling whether a text
 * starts with one at all, rounding to int, converting between pixels and other units at 96 dots
 * per inch, and packing colours. Most slots pair a _data table with a check that fetches one row
 * at a time. The leading-number check compares with == and no tolerance, so a drift in the last
 * bit of a parsed value fails it.
 */
#include "TestRegistry.h"

#include "common/Colour.h"
#include "common/Numbers.h"
#include "common/Twips.h"

#include <QTest>

using namespace orbelin;

class tst_Numbers : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "250" << 250.0;
        QTest::newRow("percent") << "12.5%" << 12.5;
        QTest::newRow("blanks and sign") << "  -7x" << -7.0;
        // Reading stops at the second point, so only 1.2 is taken.
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // A lone point gives 0, the same as no number at all; beginsWithNumber is what tells these
        // cases apart.
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        // The double nearest the decimal text, so 0.7 px is exactly 10.5 twips, not a hair more.
        QTest::newRow("0.7") << "0.7" << 0.7;
        QTest::newRow("many decimals") << "8.466666" << 8.466666;
        // A 401-digit integer is beyond any double, and the expected result is infinity, not a
        // clamped value or 0.
        QTest::newRow("beyond double") << ("1" + QString(400, u'0')) << qInf();
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        // Qualified with orbelin:: because inside this slot the bare name would find the slot
        // itself.
        const double read = orbelin::leadingNumber(text);
        // Exact: QCOMPARE on doubles would forgive the last-place drift this guards against.
        QVERIFY2(read == value, qPrintable(QString::number(read, 'g', 17)));
    }

    // Whether a text gives a number at all: the zero of "0" is a number, the zero of "abc" is not.
    void beginsWithNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("percent") << "12.5%" << true;
        QTest::newRow("blanks and sign") << " \t-7x" << true;
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("sign and point") << "+.5" << true;
        // An exponent still counts as a start of a number; this row does not pin whether the
        // exponent is read.
        QTest::newRow("exponent") << "1e3" << true;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("percent only") << "%" << false;
        QTest::newRow("sign only") << "-" << false;
        QTest::newRow("point only") << "." << false;
        QTest::newRow("sign and point only") << "-." << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("empty") << "" << false;
    }
    void beginsWithNumber() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(orbelin::beginsWithNumber(text), number);
    }

    // roundToInt rounds halves to the even neighbour: 12.5 goes down to 12, 13.5 up to 14, -2.5 to
    // -2 rather than away from zero, while anything just above a half, as 0.5000001, goes up.
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("12.5") << 12.5 << 12;
        QTest::newRow("13.5") << 13.5 << 14;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("0.5000001") << 0.5000001 << 1;
        // A value far beyond int range gives the largest int instead of overflowing.
        QTest::newRow("huge clamps") << 1e20 << 2147483647;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundToInt(value), rounded);
    }

    // At 96 pixels per inch a pixel is 1440 / 96 = 15 twips. 320 px is 4800 twips, 3.333333 inches
    // as a single; 240 px is 3600 twips, 2.5 inches, 6.35 cm. Converting the float inches back
    // must print as 320, so the float's rounding never shows as 319.99999.
    void unitRoundTrip() {
        const Twips twips(96, 96);
        QCOMPARE(twips.perPixelX(), 15.0);
        const float inchesW = float(twips.convertX(320, ScaleUnit::Pixels, ScaleUnit::Inches));
        const float cmH = float(twips.convertY(240, ScaleUnit::Pixels, ScaleUnit::Centimetres));
        QCOMPARE(singleText(inchesW), QStringLiteral("3.333333"));
        QCOMPARE(singleText(cmH), QStringLiteral("6.35"));
        QCOMPARE(singleText(float(twips.convertX(inchesW, ScaleUnit::Inches, ScaleUnit::Pixels))),
                 QStringLiteral("320"));
    }

    // Channels split back to the values packed, white is three 255s, and a system colour is
    // recognised as one and keeps the exact value pinned here.
    void colourChannels() {
        QCOMPARE(splitChannels(rgbValue(10, 20, 30)), (Channels{10, 20, 30}));
        QCOMPARE(rgbValue(255, 255, 255), kWhite);
        QVERIFY(isSystemColor(systemColor(SystemColor::ButtonFace)));
        QCOMPARE(systemColor(SystemColor::ButtonFace), qint32(-2147483633));
    }
};

ORBELIN_TEST(tst_Numbers)
#include "tst_Numbers.moc"
