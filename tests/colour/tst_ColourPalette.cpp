/*
 * Qt Test cases for the palette functions that map the 8 x 6 colour grid to the indexes 0..47 and
 * back, move a keyboard selection on that grid, and give each index its packed colour. The rows
 * fit the numbering index = (8 - column) * 6 + (row - 1), with columns and rows counted from 1.
 * For example, column 5, row 4 gives 3 * 6 + 3 = 21. Every test calls the palette functions
 * directly, without a window.
 */
#include "TestRegistry.h"

#include "colour/ColourPalette.h"

#include <QSet>
#include <QTest>

using namespace orbelin;

class tst_ColourPalette : public QObject {
    Q_OBJECT
private slots:
    // The boxes are numbered down each column, from the rightmost column to the leftmost.
    void indexMapping_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        // Column 8, row 1 is index 0, the start of the numbering.
        QTest::newRow("top right") << 8 << 1 << 0;
        QTest::newRow("bottom right") << 8 << 6 << 5;
        QTest::newRow("next column down") << 7 << 1 << 6;
        QTest::newRow("red") << 7 << 3 << 8;
        QTest::newRow("tool tip box") << 5 << 4 << 21;
        QTest::newRow("blue") << 2 << 3 << 38;
        QTest::newRow("top left") << 1 << 1 << 42;
        QTest::newRow("bottom left") << 1 << 6 << 47;
    }
    void indexMapping() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, index);
        QCOMPARE(palette::indexAt(column, row), index);
        // The Cell braces sit in parentheses so that their comma does not split the macro's
        // arguments.
        QCOMPARE(palette::cellOf(index), (palette::Cell{column, row}));
    }

    // Every cell of the 8 x 6 grid has its own index in 0..47, and the cell of that index is
    // the cell again.
    void mappingCoversTheGridOnce() {
        // The set catches any index that two cells share.
        QSet<int> seen;
        for (int column = 1; column <= palette::kColumns; ++column) {
            for (int row = 1; row <= palette::kRows; ++row) {
                const int index = palette::indexAt(column, row);
                QVERIFY(index >= 0 && index < palette::kCount);
                QVERIFY2(!seen.contains(index), qPrintable(QString::number(index)));
                seen.insert(index);
                QCOMPARE(palette::cellOf(index), (palette::Cell{column, row}));
            }
        }
        // 48 distinct indexes, each within range, means every index from 0 to 47 is used exactly
        // once.
        QCOMPARE(seen.size(), 48);
    }

    // A keyboard selection moves on the screen's grid and stops at its edges.
    void selectionMoves_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("to");
        // 0 is column 8, row 1. One column left is column 7, row 1, which is 6.
        QTest::newRow("left, into the next column") << 0 << -1 << 0 << 6;
        // 8 is column 7, row 3. One column right is column 8, row 3, which is 2.
        QTest::newRow("right from the reds") << 8 << 1 << 0 << 2;
        QTest::newRow("down a column") << 8 << 0 << 1 << 9;
        QTest::newRow("up a column") << 9 << 0 << -1 << 8;
        QTest::newRow("right edge") << 0 << 1 << 0 << 0;
        QTest::newRow("top edge") << 42 << 0 << -1 << 42;
        QTest::newRow("left edge") << 47 << -1 << 0 << 47;
        QTest::newRow("bottom edge") << 5 << 0 << 1 << 5;
        // Each axis is clamped on its own. From 21 (column 5, row 4), -20 columns and +20 rows
        // stop at column 1, row 6, which is 47.
        QTest::newRow("far past a corner") << 21 << -20 << 20 << 47;
    }
    void selectionMoves() {
        QFETCH(int, from);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, to);
        QCOMPARE(palette::moved(from, columns, rows), to);
    }

    void colours_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("white") << 0 << 255 << 255 << 255;
        QTest::newRow("light grey") << 1 << 224 << 224 << 224;
        QTest::newRow("black") << 5 << 0 << 0 << 0;
        QTest::newRow("pale red") << 6 << 255 << 192 << 192;
        QTest::newRow("red") << 8 << 255 << 0 << 0;
        QTest::newRow("orange") << 14 << 255 << 128 << 0;
        QTest::newRow("brown, blue 64") << 17 << 128 << 64 << 64;
        QTest::newRow("olive") << 21 << 192 << 192 << 0;
        QTest::newRow("green") << 26 << 0 << 255 << 0;
        QTest::newRow("dark cyan") << 35 << 0 << 64 << 64;
        QTest::newRow("blue") << 38 << 0 << 0 << 255;
        QTest::newRow("pale magenta") << 42 << 255 << 192 << 255;
        QTest::newRow("dark magenta") << 47 << 64 << 0 << 64;
    }
    void colours() {
        QFETCH(int, index);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        // The colour is packed with red in the lowest byte, then green, then blue. For example,
        // pale red packs as 255 + 256 * 192 + 65536 * 192.
        QCOMPARE(palette::colorOf(index), red + 256 * green + 65536 * blue);
    }

    // Each column is one hue: the grey column has equal channels, and the top of every column
    // is its lightest box.
    void columnsRunLightToDark() {
        for (int column = 1; column <= palette::kColumns; ++column) {
            auto brightness = [column](int row) {
                // splitChannels separates the packed value into its three channels, and brightness
                // is their sum.
                const Channels c = splitChannels(palette::colorOf(palette::indexAt(column, row)));
                return c.red + c.green + c.blue;
            };
            // The top box must be brighter than each box below it, not only the one directly
            // beneath.
            for (int row = 2; row <= palette::kRows; ++row)
                QVERIFY2(brightness(1) > brightness(row),
                         qPrintable(QStringLiteral("column %1").arg(column)));
        }
        for (int row = 1; row <= palette::kRows; ++row) {
            // Column 8 holds the greys, so its channels must be equal in every row.
            const Channels c = splitChannels(palette::colorOf(palette::indexAt(8, row)));
            QVERIFY(c.red == c.green && c.green == c.blue);
        }
    }

    void outsideThePaletteIsBlack() {
        // Indexes just outside 0..47 on either side give kBlack.
        QCOMPARE(palette::colorOf(-1), kBlack);
        QCOMPARE(palette::colorOf(48), kBlack);
    }
};

ORBELIN_TEST(tst_ColourPalette)
#include "tst_ColourPalette.moc"
