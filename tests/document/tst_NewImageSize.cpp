/*
 * Tests the dialog's pure size functions through Qt Test data-driven slots: each _data slot builds
 * named rows that its matching slot reads back with QFETCH by column name and type. Texts are read
 * as numbers, converted through twips, rounded, and checked against per-unit limits and a
 * one-pixel minimum. Every row uses Twips(96, 96), where one pixel is 15 twips, as the 320 px to
 * 4800 twips row shows.
 */
#include "TestRegistry.h"

#include "document/NewImageSize.h"

#include <QTest>

using namespace orbelin;

// Without these declarations the enums could not be stored in a QTest column or fetched back with
// QFETCH.
Q_DECLARE_METATYPE(orbelin::ScaleUnit)
Q_DECLARE_METATYPE(orbelin::SizeVerdict)

// The pure parts of the new image dialog: units, the size fields' texts, limits and keys.
class tst_NewImageSize : public QObject {
    Q_OBJECT
private slots:
    // Only the exact lowercase names match: a capitalised name or an empty text gives no unit.
    void units() {
        QCOMPARE(unitFromText(u"pixels"), std::optional(ScaleUnit::Pixels));
        QCOMPARE(unitFromText(u"cm"), std::optional(ScaleUnit::Centimetres));
        QCOMPARE(unitFromText(u"inches"), std::optional(ScaleUnit::Inches));
        QVERIFY(!unitFromText(u"Pixels"));
        QVERIFY(!unitFromText(u""));
    }

    // A unit change rewrites the fields through twips, in single precision, seven digits at most.
    void conversion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ScaleUnit>("from");
        QTest::addColumn<ScaleUnit>("to");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QString>("expected");
        const auto px = ScaleUnit::Pixels;
        const auto in = ScaleUnit::Inches;
        const auto cm = ScaleUnit::Centimetres;
        // Worked example: 320 px is 320 × 15 = 4800 twips, and 4800 / 1440 is 3.333333 inches.
        QTest::newRow("320 px in inches") << "320" << px << in << true << "3.333333";
        QTest::newRow("240 px in inches") << "240" << px << in << false << "2.5";
        QTest::newRow("240 px in cm") << "240" << px << cm << false << "6.35";
        QTest::newRow("320 px in cm") << "320" << px << cm << true << "8.466666";
        // The inches text comes back as whole pixels: 3.333333 × 1440 is 4799.9995 twips, /15 is
        // 319.99997, written as 320 at seven digits.
        QTest::newRow("3.333333 in back") << "3.333333" << in << px << true << "320";
        QTest::newRow("2.5 in back") << "2.5" << in << px << false << "240";
        QTest::newRow("8.466666 cm back") << "8.466666" << cm << px << true << "320";
        QTest::newRow("6.35 cm back") << "6.35" << cm << px << false << "240";
        QTest::newRow("cm to inches") << "2.54" << cm << in << true << "1";
        // Converting to the same unit still rewrites the text, dropping leading and trailing
        // zeros.
        QTest::newRow("same unit tidies") << "007.50" << px << px << true << "7.5";
        // Reading stops at the second point, so "1.2.3" counts as 1.2.
        QTest::newRow("several points") << "1.2.3" << px << px << true << "1.2";
        // An empty field reads as zero.
        QTest::newRow("empty") << "" << px << in << true << "0";
        // 123456789 in is 123456789 × 96 = 11851851744 px, too long for seven digits, so it is
        // written in exponent form.
        QTest::newRow("large") << "123456789" << in << px << true << "1.185185e+10";
    }
    void conversion() {
        QFETCH(QString, text);
        QFETCH(ScaleUnit, from);
        QFETCH(ScaleUnit, to);
        QFETCH(bool, horizontal);
        QFETCH(QString, expected);
        // The last argument picks the horizontal or vertical resolution; both are 96 here, so each
        // row would pass either way.
        QCOMPARE(convertSizeText(text, from, to, Twips(96, 96), horizontal), expected);
    }

    void fieldTwips_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ScaleUnit>("unit");
        QTest::addColumn<double>("twips");
        QTest::newRow("320 px") << "320" << ScaleUnit::Pixels << 4800.0;
        QTest::newRow("one inch") << "1" << ScaleUnit::Inches << 1440.0;
        QTest::newRow("2.54 cm") << "2.54" << ScaleUnit::Centimetres << 1440.0;
        // 1.5 px is 22.5 twips and 2.5 px is 37.5: both ties go to the even neighbour, one down
        // and one up.
        QTest::newRow("half to even, down") << "1.5" << ScaleUnit::Pixels << 22.0; // 22.5
        QTest::newRow("half to even, up") << "2.5" << ScaleUnit::Pixels << 38.0;   // 37.5
        // 1.2 px × 15 = 18 twips.
        QTest::newRow("1.2.3 reads as 1.2") << "1.2.3" << ScaleUnit::Pixels << 18.0;
        QTest::newRow("empty") << "" << ScaleUnit::Pixels << 0.0;
    }
    void fieldTwips() {
        QFETCH(QString, text);
        QFETCH(ScaleUnit, unit);
        QFETCH(double, twips);
        // Both directions are checked with the same expectation because the two resolutions are
        // equal.
        QCOMPARE(sizeFieldTwips(text, unit, Twips(96, 96), true), twips);
        QCOMPARE(sizeFieldTwips(text, unit, Twips(96, 96), false), twips);
    }

    // The limit per unit; equal is accepted.
    void limits_data() {
        QTest::addColumn<ScaleUnit>("unit");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<SizeVerdict>("verdict");
        QTest::addColumn<QString>("message");
        const auto fits = SizeVerdict::Fits;
        // From these rows, the limits are 2000 px, 53 cm and 21 in; a side equal to its limit
        // fits, and anything above it, even 2000.5, is over.
        QTest::newRow("2000 x 2000 px") << ScaleUnit::Pixels << 2000.0 << 2000.0 << fits << "";
        QTest::newRow("2000.5 px wide")
            << ScaleUnit::Pixels << 2000.5 << 240.0 << SizeVerdict::WidthOver << "Allowable width of image";
        QTest::newRow("2001 px high")
            << ScaleUnit::Pixels << 320.0 << 2001.0 << SizeVerdict::HeightOver << "Allowable height of image";
        QTest::newRow("3000 x 3000 px") << ScaleUnit::Pixels << 3000.0 << 3000.0 << SizeVerdict::BothOver
                                        << "Allowable width and height of image";
        QTest::newRow("53 cm") << ScaleUnit::Centimetres << 53.0 << 53.0 << fits << "";
        QTest::newRow("54 cm wide") << ScaleUnit::Centimetres << 54.0 << 1.0 << SizeVerdict::WidthOver
                                    << "Allowable width of image";
        QTest::newRow("21 inches") << ScaleUnit::Inches << 21.0 << 21.0 << fits << "";
        QTest::newRow("21.01 inches high")
            << ScaleUnit::Inches << 1.0 << 21.01 << SizeVerdict::HeightOver << "Allowable height of image";
        QTest::newRow("100 inches, both") << ScaleUnit::Inches << 100.0 << 22.0 << SizeVerdict::BothOver
                                          << "Allowable width and height of image";
        // Zero sides pass here: this check tests only the upper limits, while the one-pixel
        // minimum is applied by checkNewImageFields.
        QTest::newRow("nothing") << ScaleUnit::Pixels << 0.0 << 0.0 << fits << "";
    }
    void limits() {
        QFETCH(ScaleUnit, unit);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(SizeVerdict, verdict);
        QFETCH(QString, message);
        QCOMPARE(checkNewImageSize(width, height, unit), verdict);
        // A fitting size has an empty message.
        QCOMPARE(sizeVerdictMessage(verdict), message);
    }

    // A side must come to at least one pixel; an empty field makes none. The fields are checked
    // whole: a side over the limit or too small is refused.
    void smallestSizes_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<ScaleUnit>("unit");
        QTest::addColumn<bool>("widthMakesAPixel");
        QTest::addColumn<bool>("heightMakesAPixel");
        QTest::addColumn<SizeVerdict>("verdict");
        const auto px = ScaleUnit::Pixels;
        const auto cm = ScaleUnit::Centimetres;
        const auto in = ScaleUnit::Inches;
        QTest::newRow("one pixel") << "1"
                                   << "1" << px << true << true << SizeVerdict::Fits;
        // 0.5 px counts as a pixel but 0.4 px does not.
        QTest::newRow("half a pixel rounds up") << "0.5"
                                                << "320" << px << true << true << SizeVerdict::Fits;
        QTest::newRow("0.4 pixels") << "0.4"
                                    << "240" << px << false << true << SizeVerdict::WidthOver;
        QTest::newRow("zero") << "320"
                              << "0" << px << true << false << SizeVerdict::HeightOver;
        // A side too small is reported in the same verdict as one over the limit, so two failing
        // sides give BothOver.
        QTest::newRow("empty width") << ""
                                     << "0.01" << px << false << false << SizeVerdict::BothOver;
        // Blanks, like a lone point, read as no size at all.
        QTest::newRow("blanks") << "  "
                                << "10" << px << false << true << SizeVerdict::WidthOver;
        QTest::newRow("a point alone") << "."
                                       << "10" << px << false << true << SizeVerdict::WidthOver;
        // 0.001 cm is under a twip, far below a pixel.
        QTest::newRow("0.001 cm") << "1"
                                  << "0.001" << cm << true << false << SizeVerdict::HeightOver;
        // 0.02 cm is about 11.3 twips, roughly 0.76 px, which is enough for a pixel.
        QTest::newRow("0.02 cm is a pixel") << "0.02"
                                            << "1" << cm << true << true << SizeVerdict::Fits;
        // 0.005 in is 7.2 twips, 0.48 px, which is not enough.
        QTest::newRow("0.005 inches") << "0.005"
                                      << "1" << in << false << true << SizeVerdict::WidthOver;
        // An over-limit width and an empty height combine into BothOver.
        QTest::newRow("over and empty") << "3000"
                                        << "" << px << true << false << SizeVerdict::BothOver;
        // A width exactly at the limit still fits, so only the 0.2 px height fails.
        QTest::newRow("limit and tiny") << "2000"
                                        << "0.2" << px << true << false << SizeVerdict::HeightOver;
    }
    void smallestSizes() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(ScaleUnit, unit);
        QFETCH(bool, widthMakesAPixel);
        QFETCH(bool, heightMakesAPixel);
        QFETCH(SizeVerdict, verdict);
        const Twips twips(96, 96);
        QCOMPARE(sizeMakesAPixel(width, unit, twips, true), widthMakesAPixel);
        QCOMPARE(sizeMakesAPixel(height, unit, twips, false), heightMakesAPixel);
        // checkNewImageFields works on the raw texts, so it covers both the limits and the
        // minimum.
        QCOMPARE(checkNewImageFields(width, height, unit, twips), verdict);
    }

    void keys() {
        for (char c : QByteArray("0123456789."))
            QVERIFY2(sizeKeyAccepted(c), &c);
        // Code 8, backspace, is accepted so that a typed digit can be erased.
        QVERIFY(sizeKeyAccepted(8));
        // Signs, comma, space, 'e' and control codes such as tab, carriage return, escape and
        // delete are refused, so no negative, comma-decimal or exponent text can be typed.
        for (int c : std::initializer_list<int>{'a', 'Z', '-', '+', ',', ' ', 'e', 9, 13, 22, 27, 127, 0xB2})
            QVERIFY2(!sizeKeyAccepted(c), qPrintable(QString::number(c)));
    }
};

ORBELIN_TEST(tst_NewImageSize)
#include "tst_NewImageSize.moc"
