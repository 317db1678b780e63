/*
 * Builds Windows bitmap files in memory, one malformed field at a time, writes each to a temporary
 * folder and checks whether readPictureFile returns an image for it. The Bmp struct holds every
 * header field with a well-formed default. Its bytes() lays out the 14-byte file header, the info
 * header, any bit-field masks, the palette and the pixels, in that order. The data function pairs
 * each file with whether it should be read, and the test function checks any picture read against
 * the allocation limit and that it converts to RGB32 whole.
 */
#include "PictureFixtures.h"
#include "TestRegistry.h"

#include "photos/PictureFile.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// A Windows bitmap made field by field, so that every field can be wrong.
struct Bmp {
    // The declared size of the info header. Only 12 changes the layout, so any other value is
    // written into a 40-byte header and lets the reader see a size that disagrees with the bytes
    // that follow.
    quint32 infoSize = 40;
    qint32 width = 4;
    qint32 height = 2;
    quint16 bits = 8;
    quint32 compression = 0;
    quint32 colorsUsed = 0;                                         // 0: as many as the palette holds
    QList<quint32> palette{0x000000, 0xFF0000, 0x00FF00, 0x0000FF}; // BGRX entries
    QList<quint32> masks;                                           // bit fields after the header
    QByteArray pixels;                                              // as stored, rows bottom up
    // Added to the pixel offset in the file header without adding any bytes, so a positive value
    // points past the data.
    qint64 offBitsDelta = 0;                                        // moves the pixels' offset

    QByteArray bytes() const {
        QByteArray info(int(infoSize == 12 ? 12 : 40), '\0');
        qToLittleEndian<quint32>(infoSize, info.data());
        if (infoSize == 12) {
            // The 12-byte core header holds width and height in 16 bits, so larger values keep
            // only their low 16 bits here.
            qToLittleEndian<quint16>(quint16(width), info.data() + 4);
            qToLittleEndian<quint16>(quint16(height), info.data() + 6);
            qToLittleEndian<quint16>(1, info.data() + 8);
            qToLittleEndian<quint16>(bits, info.data() + 10);
        } else {
            qToLittleEndian<qint32>(width, info.data() + 4);
            qToLittleEndian<qint32>(height, info.data() + 8);
            qToLittleEndian<quint16>(1, info.data() + 12);
            qToLittleEndian<quint16>(bits, info.data() + 14);
            qToLittleEndian<quint32>(compression, info.data() + 16);
            // The image-size field is the number of stored pixel bytes, not a size worked out from
            // width, height and depth, so it follows whatever pixels a row sets.
            qToLittleEndian<quint32>(quint32(pixels.size()), info.data() + 20);
            // With colorsUsed left at 0, the count written is the palette's length for depths of 8
            // or less and 0 above that, so the default 8-bit bitmap declares 4 colours.
            const quint32 used = colorsUsed ? colorsUsed : bits <= 8 ? quint32(palette.size()) : 0;
            qToLittleEndian<quint32>(used, info.data() + 32);
        }
        QByteArray extra;
        for (quint32 m : masks)
            extra.append(reinterpret_cast<const char*>(&m), 4);
        // Only depths of 8 or less get a palette; a core header's entries take 3 bytes each, the
        // others 4.
        if (bits <= 8)
            for (quint32 c : palette) {
                if (infoSize == 12)
                    extra.append(reinterpret_cast<const char*>(&c), 3);
                else
                    extra.append(reinterpret_cast<const char*>(&c), 4);
            }
        QByteArray file("BM");
        file.resize(14);
        // For the default 8-bit file this is 14 + 40 + 16 palette bytes = 70, where the 8 pixel
        // bytes begin.
        const qint64 offBits = 14 + info.size() + extra.size() + offBitsDelta;
        // The file-size field leaves out offBitsDelta, so the default file declares 14 + 40 + 16 +
        // 8 = 78 bytes, its real length.
        qToLittleEndian<quint32>(quint32(14 + info.size() + extra.size() + pixels.size()), file.data() + 2);
        qToLittleEndian<quint32>(0, file.data() + 6);
        qToLittleEndian<quint32>(quint32(offBits), file.data() + 10);
        return file + info + extra + pixels;
    }
};

// Rows of 4 palette indices, each padded to 4 bytes: already 4.
QByteArray indexRows(int rows, char index = 1) {
    // At 8 bits a row of 4 pixels is 4 bytes, already a multiple of 4, so no padding bytes are
    // needed.
    return QByteArray(4 * rows, index);
}

// 32-bit pixels, rows of 4.
QByteArray bgrxRows(int rows) {
    // 4 pixels of 4 bytes make 16 bytes a row, every byte 0x40.
    return QByteArray(16 * rows, '\x40');
}

// Run-length coded 8-bit rows of 4: a run of 4, end of line; end of bitmap after the last.
QByteArray rle8(int rows, bool endMarker = true) {
    QByteArray b;
    for (int r = 0; r < rows; ++r)
        b.append("\x04\x01\x00\x00", 4);
    if (endMarker)
        b.append("\x00\x01", 2);
    return b;
}

// A well-formed 8-bit picture of two rows, apart from the declared header size.
Bmp withHeaderSize(quint32 size) {
    Bmp b;
    b.pixels = indexRows(2);
    b.infoSize = size;
    return b;
}

} // namespace

// The bitmap reader under malformed files: each is refused or read, never a crash, never an image
// beyond the allocation limit. The completeness check refuses truncations the image reader would
// draw with a grey or black remainder.
class tst_BitmapSuite : public QObject {
    Q_OBJECT
private slots:
    void malformedBitmaps_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("why"); // for the accepted rows: why taking them is right

        // The well-formed 4 by 2, 8-bit file that most rows below copy and spoil in one field.
        Bmp good;
        good.pixels = indexRows(2);
        QTest::newRow("well-formed 8-bit") << good.bytes() << true << "a complete file";

        QTest::newRow("header size 0") << withHeaderSize(0).bytes() << false << "";
        QTest::newRow("header size 1000, past the end") << withHeaderSize(1000).bytes() << false << "";
        QTest::newRow("header size 39") << withHeaderSize(39).bytes() << false << "";
        Bmp core = withHeaderSize(12); // no count of colours: a 4-bit picture has all 16
        core.bits = 4;
        // 16 entries to match the 4-bit depth, since the core header has no count of colours to
        // lower it.
        core.palette = QList<quint32>(16, 0x808080);
        QTest::newRow("OS/2 core header")
            << core.bytes() << true << "the old 12-byte header is a real format";

        // Each file made here keeps two rows of 32-bit pixels, 32 bytes, whatever width and height
        // its header claims, so the large sizes declare far more pixels than the file holds.
        auto sized = [](qint32 width, qint32 height, quint16 bits = 32, QByteArray pixels = bgrxRows(2)) {
            Bmp b;
            b.bits = bits;
            b.width = width;
            b.height = height;
            b.pixels = pixels;
            return b.bytes();
        };
        QTest::newRow("width 0") << sized(0, 2) << false << "";
        QTest::newRow("height 0") << sized(4, 0) << false << "";
        QTest::newRow("negative width") << sized(-4, 2) << false << "";
        QTest::newRow("negative height, top-down") << sized(4, -2) << true << "top-down bitmaps are valid";
        // qint32(0x80000000u) is the smallest 32-bit value, whose negation, the row count of a
        // top-down picture, does not fit in 32 bits.
        QTest::newRow("height of -2^31") << sized(4, qint32(0x80000000u)) << false << "";
        QTest::newRow("width 2^31-1") << sized(0x7FFFFFFF, 1) << false << "";
        QTest::newRow("both near 2^31") << sized(0x7FFFFFFF, 0x7FFFFFFF) << false << "";
        // One row more than pictureByteLimit() allows for rows of 16384 pixels at 4 bytes each, so
        // the picture's size in bytes is just over the limit.
        QTest::newRow("just past the allocation limit")
            << sized(16384, int(pictureByteLimit() / (16384 * 4)) + 1) << false << "";
        QTest::newRow("0 bits a pixel") << sized(4, 2, 0) << false << "";
        // 7 is no bitmap depth; being at most 8, it still gets a palette written.
        QTest::newRow("7 bits a pixel") << sized(4, 2, 7) << false << "";

        Bmp pastEnd = good;
        // Moves the pixel offset from 70 to 4070 in a 78-byte file.
        pastEnd.offBitsDelta = 4000;
        QTest::newRow("pixels start past the end") << pastEnd.bytes() << false << "";
        Bmp manyColours = good;
        // 0x40000000 entries, 2^30, would take 4 GiB of palette at 4 bytes each, in a file of 78
        // bytes.
        manyColours.colorsUsed = 0x40000000;
        QTest::newRow("a billion palette entries") << manyColours.bytes() << false << "";

        const QByteArray whole = good.bytes();
        // In the 78-byte file, 14 ends the file header, 54 the info header and 70 the palette; 18,
        // 30 and 60 fall inside those parts, 2 falls just after the signature, and the last two
        // cuts leave the pixels 5 bytes and 1 byte short.
        for (int cut : {2, 14, 18, 30, 54, 60, 70, int(whole.size()) - 5, int(whole.size()) - 1})
            QTest::addRow("cut at %d of %d", cut, int(whole.size())) << whole.left(cut) << false << "";

        Bmp farIndex = good;
        farIndex.palette = {0x000000, 0xFF0000};
        farIndex.colorsUsed = 2;
        // Index 200 in every pixel, while the palette and its declared count hold only 2 colours.
        farIndex.pixels = indexRows(2, char(200));
        QTest::newRow("palette index beyond the palette")
            << farIndex.bytes() << true << "the reader pads the colour table; such pixels come out black";

        Bmp fields;
        fields.bits = 32;
        // Compression 3 with three masks written after the header: red, green and blue in a 32-bit
        // pixel.
        fields.compression = 3;
        fields.pixels = bgrxRows(2);
        fields.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
        QTest::newRow("bit fields") << fields.bytes() << true << "a complete file";
        Bmp zeroMasks = fields;
        zeroMasks.masks = {0, 0, 0};
        QTest::newRow("bit fields, all masks 0")
            << zeroMasks.bytes() << true << "every channel reads as 0: a black, complete picture";
        Bmp overlapping = fields;
        overlapping.masks = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
        QTest::newRow("bit fields, overlapping masks") << overlapping.bytes() << false << "";
        Bmp fieldsCut = fields;
        // Leaves 29 of the 32 pixel bytes, so the last row is 3 bytes short.
        fieldsCut.pixels.chop(3);
        QTest::newRow("bit fields, cut") << fieldsCut.bytes() << false << "";

        Bmp rle;
        rle.compression = 1;
        rle.pixels = rle8(2);
        QTest::newRow("RLE8 complete") << rle.bytes() << true << "ends with its end-of-bitmap code";
        Bmp rleNoEnd = rle;
        // Both rows end with an end-of-line code, but no end-of-bitmap code follows.
        rleNoEnd.pixels = rle8(2, false);
        QTest::newRow("RLE8, line ends cover every row, no end code")
            << rleNoEnd.bytes() << true << "every row is there";
        Bmp rleShort = rle;
        // One row and its end-of-line with no end code, so the second of the two declared rows is
        // missing.
        rleShort.pixels = rle8(1, false);
        QTest::newRow("RLE8 without its end, a row missing") << rleShort.bytes() << false << "";
        Bmp rleMidRun = rle;
        rleMidRun.pixels = QByteArray("\x04\x01\x00\x00\x00\x04\x01\x02", 8); // absolute run of 4, 2 given
        QTest::newRow("RLE8 cut inside an absolute run") << rleMidRun.bytes() << false << "";
        Bmp rleCode = rle;
        rleCode.pixels = QByteArray("\x04\x01\x00\x00\x04", 5);
        QTest::newRow("RLE8 cut inside a code") << rleCode.bytes() << false << "";
        Bmp rleLongRun = rle;
        rleLongRun.pixels = QByteArray("\xFF\x01\x00\x00\x04\x01\x00\x01", 8);
        QTest::newRow("RLE8 run past the row")
            << rleLongRun.bytes() << true << "complete; the reader clips the run at the row's end";
        Bmp rleDelta = rle;
        rleDelta.pixels = QByteArray("\x00\x02\x7F\x7F\x04\x01\x00\x01", 8);
        QTest::newRow("RLE8 move past the picture")
            << rleDelta.bytes() << true << "a move past the last row ends the picture";
        Bmp rleAbsolute = rle;
        rleAbsolute.pixels =
            QByteArray("\x00\x08\x01\x01\x01\x01\x01\x01\x01\x01\x00\x00\x04\x01\x00\x01", 16);
        QTest::newRow("RLE8 absolute run past the row")
            << rleAbsolute.bytes() << true << "complete; the reader clips the run at the row's end";
        Bmp rle4;
        rle4.bits = 4;
        rle4.compression = 2;
        rle4.pixels = QByteArray("\x04\x12\x00\x00\x00\x04\x12\x30\x00\x01", 10);
        QTest::newRow("RLE4 complete") << rle4.bytes() << true << "ends with its end-of-bitmap code";
        // Cuts the 10-byte RLE4 stream after 1, 4 and 7 bytes, none of them at its end.
        for (int cut = 1; cut < rle4.pixels.size(); cut += 3) {
            Bmp rle4Cut = rle4;
            rle4Cut.pixels = rle4.pixels.left(cut);
            QTest::addRow("RLE4 cut after %d bytes", cut) << rle4Cut.bytes() << false << "";
        }
    }
    // For an accepted row the failure message quotes the row's reason; for a refused row it only
    // says the file was read.
    void malformedBitmaps() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("suite.bmp"));
        QVERIFY(writeBytes(path, bytes));
        const QImage image = readPictureFile(path);
        QVERIFY2(image.isNull() != accepted,
                 qPrintable(accepted ? QStringLiteral("refused, though ") + why : QStringLiteral("read")));
        if (!image.isNull()) {
            // Width times height at 4 bytes a pixel must stay within pictureByteLimit().
            QVERIFY(qint64(image.width()) * image.height() * 4 <= pictureByteLimit());
            // What the canvas does with a picture: it must come out whole.
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32).size(), image.size());
        }
    }

    // The file whose header sizes overflowed the completeness check's product.
    void sizeOverflowReproducer() {
        // 54 bytes is a 14-byte file header plus a 40-byte info header, with no palette or pixels
        // after them.
        const QString path = QStringLiteral(ORBELIN_REGRESSIONS "/bmp-size-overflow.bmp");
        QCOMPARE(readBytes(path).size(), 54);
        QVERIFY(readPictureFile(path).isNull());
    }
};

ORBELIN_TEST(tst_BitmapSuite)
#include "tst_BitmapSuite.moc"
