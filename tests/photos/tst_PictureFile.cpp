/*
 * Tests readPictureFile, the format check and the two metafile readers directly, with no window
 * involved. Data rows build fixtures in memory: raster pictures through written() and halves(), a
 * GIF from palette indices, an icon and a cursor made from it, and WMF and EMF files from fixture
 * structs; probes then check colours at chosen points within a tolerance. Metafile rows are added
 * only when the matching library is built in. Refusal rows cover empty, truncated, corrupt and
 * over-large files, and a fuzz test truncates metafiles at every length and flips random bytes,
 * accepting either a null image or one within pictureByteLimit. initTestCase sets the metafile
 * helper for the whole class and cleanupTestCase clears it.
 */
#include "MetafileRows.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"

#include "photos/Metafile.h"
#include "photos/MetafileHelper.h"
#include "photos/PictureFile.h"

#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// A pixel position and the colour wanted there; a colour with alpha 0 means only transparency is
// checked.
struct Probe {
    QPoint at;
    QRgb color;
};

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhiteRgb = qRgb(255, 255, 255);
const QRgb kGreen = qRgb(0, 160, 0);

// True when each of red, green and blue differs by at most the tolerance; alpha is not compared
// here.
bool near(QRgb a, QRgb b, int tolerance) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Formats a colour as "(r,g,b,aA)" for failure messages.
QString rgbText(QRgb c) {
    return QStringLiteral("(%1,%2,%3,a%4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

// An 8 x 6 gif: the left half palette entry 1, the right half entry 2.
QByteArray halvesGif() {
    // Indices are stored row by row: x 0–3 take entry 1 (green) and x 4–7 take entry 2 (blue);
    // entries 0 and 3 are in the palette but not used.
    QList<quint8> indices;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            indices << (x < 4 ? 1 : 2);
    return gifFile(QSize(8, 6), {kWhiteRgb, kGreen, kBlue, qRgb(0, 0, 0)}, indices);
}

// A 16 x 16 icon: a red square in the middle, transparent around it.
QImage iconImage() {
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            icon.setPixel(x, y, kRed);
    return icon;
}

// A bmp whose header claims 30000 x 30000 pixels of 24 bits: far beyond the allocation limit.
QByteArray overLargeBmp() {
    // A valid 4 x 4 BMP whose header size fields are then overwritten.
    QByteArray b = written(halves(QSize(4, 4), kRed, kBlue), "bmp");
    qToLittleEndian<qint32>(30000, b.data() + 18);
    qToLittleEndian<qint32>(30000, b.data() + 22);
    return b;
}

} // namespace

// Needed so that QList<Probe> can be a QTest data column.
Q_DECLARE_METATYPE(Probe)

class tst_PictureFile : public QObject {
    Q_OBJECT
private slots:
    // Metafiles are drawn by the built helper, which the tests name since they do not stand beside
    // the program.
    void initTestCase() { setMetafileHelperForTesting(QStringLiteral(ORBELIN_METAFILE_HELPER), 30000); }
    void cleanupTestCase() { setMetafileHelperForTesting({}, 0); }

    void readsEachKindAtItsOwnSize_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<Probe>>("probes");
        QTest::addColumn<int>("tolerance");

        // In the 24 x 16 halves picture, (1,1) lies in the red left half and (22,14) in the blue
        // right half.
        const QList<Probe> redBlue{{{1, 1}, kRed}, {{22, 14}, kBlue}};
        QTest::newRow("bmp") << written(halves(QSize(24, 16), kRed, kBlue), "bmp") << "a.bmp" << QSize(24, 16)
                             << redBlue << 0;
        QTest::newRow("dib, 8-bit palette")
            << written(halves(QSize(24, 16), kRed, kBlue, QImage::Format_Indexed8), "bmp") << "a.dib"
            << QSize(24, 16) << redBlue << 0;
        QTest::newRow("jpg") << written(halves(QSize(32, 24), kRed, kBlue), "jpg", 95) << "a.jpg"
                             << QSize(32, 24) << QList<Probe>{{{4, 12}, kRed}, {{28, 12}, kBlue}} << 12;
        QTest::newRow("gif")
            << halvesGif() << "a.gif" << QSize(8, 6)
            << QList<Probe>{{{0, 0}, kGreen}, {{3, 5}, kGreen}, {{4, 0}, kBlue}, {{7, 5}, kBlue}} << 0;
        const QByteArray ico = written(iconImage(), "ico");
        // The icon's centre is red and its corner must be fully transparent.
        const QList<Probe> icon{{{8, 8}, kRed}, {{0, 0}, qRgba(0, 0, 0, 0)}};
        QTest::newRow("ico") << ico << "a.ico" << QSize(16, 16) << icon << 0;
        // The cursor is built from the icon's bytes, so the same probes apply.
        QTest::newRow("cur") << cursorFromIcon(ico, 3, 5) << "a.cur" << QSize(16, 16) << icon << 0;
        // BMP bytes under a .jpg name: the reader must go by content, not by extension.
        QTest::newRow("bmp named jpg: read by content") << written(halves(QSize(24, 16), kRed, kBlue), "bmp")
                                                        << "photo.jpg" << QSize(24, 16) << redBlue << 0;

        if (canReadWindowsMetafiles()) {
            const QList<Probe> wmf{{{2, 2}, kRed}, {{17, 27}, kRed}, {{30, 15}, kWhiteRgb}};
            QTest::newRow("wmf, 96 units per inch") << wmfFile({}) << "a.wmf" << QSize(40, 30) << wmf << 0;
            WmfFixture twips;
            // A frame of 600 x 450 units at 1440 units per inch gives 600 / 1440 × 96 = 40 and 450
            // / 1440 × 96 = 30 pixels, the same size as the 96-unit default.
            twips.inch = 1440;
            twips.right = 600;
            twips.bottom = 450;
            twips.rectRight = 300;
            twips.rectBottom = 450;
            QTest::newRow("wmf in twips") << wmfFile(twips) << "b.wmf" << QSize(40, 30) << wmf << 0;
            WmfFixture moved;
            // The frame runs from 100 to 140 and from 50 to 80, still 40 x 30 units, so the result
            // must not depend on where the frame starts.
            moved.left = 100;
            moved.top = 50;
            moved.right = 140;
            moved.bottom = 80;
            QTest::newRow("wmf frame away from the origin")
                << wmfFile(moved) << "c.wmf" << QSize(40, 30) << wmf << 0;
        }
        if (canReadEnhancedMetafiles()) {
            QTest::newRow("emf") << emfFile({}) << "a.emf" << QSize(40, 30)
                                 << QList<Probe>{{{2, 2}, kBlue}, {{17, 27}, kBlue}, {{30, 15}, kWhiteRgb}}
                                 << 0;
            EmfFixture wide;
            wide.pixels = QSize(120, 30);
            // The EMF frame is in hundredths of a millimetre, 2540 to the inch: 120 pixels at 96
            // per inch is 120 × 2540 / 96 = 3175.
            wide.frameRight = 120 * 2540 / 96;
            QTest::newRow("emf, wide") << emfFile(wide) << "b.emf" << QSize(120, 30)
                                       << QList<Probe>{{{50, 15}, kBlue}, {{70, 15}, kWhiteRgb}} << 0;
        }
    }

    void readsEachKindAtItsOwnSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileName);
        QFETCH(QSize, size);
        QFETCH(QList<Probe>, probes);
        QFETCH(int, tolerance);
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QVERIFY(writeBytes(path, bytes));

        const QImage image = readPictureFile(path);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        for (const Probe& p : probes) {
            const QRgb got = image.pixel(p.at);
            // A transparent probe checks only alpha 0; any other probe needs the colour within
            // tolerance and full opacity.
            const bool transparentWanted = qAlpha(p.color) == 0;
            const bool ok =
                transparentWanted ? qAlpha(got) == 0 : near(got, p.color, tolerance) && qAlpha(got) == 255;
            QVERIFY2(ok, qPrintable(QStringLiteral("pixel %1,%2 is %3, wanted %4")
                                        .arg(p.at.x())
                                        .arg(p.at.y())
                                        .arg(rgbText(got), rgbText(p.color))));
        }
    }

    void metafilesAreDrawnAtTheScreensResolution() {
        if (!canReadWindowsMetafiles() || !canReadEnhancedMetafiles())
            QSKIP("metafile libraries not built in");
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("a.wmf"), wmfFile({})));
        QVERIFY(writeBytes(dir.filePath("a.emf"), emfFile({})));
        // One inch of frame is 96 pixels at 96 dots per inch and 120 at 120.
        QCOMPARE(readPictureFile(dir.filePath("a.wmf"), QSizeF(120, 144)).size(), QSize(50, 45));
        QCOMPARE(readPictureFile(dir.filePath("a.emf"), QSizeF(120, 144)).size(), QSize(50, 45));
    }

    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fileName");

        const QByteArray bmp = written(halves(QSize(24, 16), kRed, kBlue), "bmp");
        QTest::newRow("empty file") << QByteArray() << "empty.bmp";
        QTest::newRow("text") << QByteArray("this is not a picture\n") << "notes.jpg";
        // A "BM" signature followed by 60 bytes of 0xff.
        QTest::newRow("corrupt bmp header") << QByteArray("BM").append(QByteArray(60, '\xff')) << "bad.bmp";
        QTest::newRow("truncated bmp") << bmp.left(bmp.size() / 2) << "half.bmp";
        // Even a single missing byte must make the file unreadable rather than give a partial
        // picture.
        QTest::newRow("bmp missing its last byte") << bmp.left(bmp.size() - 1) << "short.bmp";
        const QByteArray jpg = written(halves(QSize(32, 24), kRed, kBlue), "jpg", 95);
        QTest::newRow("jpg missing its end") << jpg.left(jpg.size() - 2) << "short.jpg";
        QTest::newRow("truncated jpg") << jpg.left(jpg.size() * 9 / 10) << "cut.jpg";
        const QByteArray gif = halvesGif();
        QTest::newRow("truncated gif") << gif.left(gif.size() - 4) << "cut.gif";
        const QByteArray ico = written(iconImage(), "ico");
        QTest::newRow("truncated ico") << ico.left(ico.size() - 10) << "cut.ico";
        QTest::newRow("bmp header over the allocation limit") << overLargeBmp() << "huge.bmp";

        const QByteArray wmf = wmfFile({});
        QTest::newRow("truncated wmf") << wmf.left(wmf.size() - 6) << "half.wmf";
        QTest::newRow("wmf header only") << wmf.left(40) << "head.wmf";
        WmfFixture huge;
        huge.inch = 1;
        huge.right = 30000;
        huge.bottom = 30000;
        QTest::newRow("wmf frame over the allocation limit") << wmfFile(huge) << "huge.wmf";
        QByteArray longRecord = wmf;
        qToLittleEndian<quint32>(0x7FFFFFFF, longRecord.data() + 40); // the first record runs off the end
        QTest::newRow("wmf record past the end") << longRecord << "long.wmf";
        WmfFixture empty;
        // A frame with zero width.
        empty.right = 0;
        QTest::newRow("wmf with an empty frame") << wmfFile(empty) << "flat.wmf";

        const QByteArray emf = emfFile({});
        QTest::newRow("truncated emf") << emf.left(emf.size() - 20) << "half.emf";
        QByteArray noEof = emf;
        // Stores in the header a length four bytes greater than the file's actual size.
        qToLittleEndian<quint32>(quint32(emf.size() + 4), noEof.data() + 48);
        QTest::newRow("emf longer than its file") << noEof << "short.emf";
        EmfFixture hugeEmf;
        // A frame so large that drawing it would go past the allocation limit.
        hugeEmf.frameRight = 2000000000;
        hugeEmf.frameBottom = 2000000000;
        QTest::newRow("emf frame over the allocation limit") << emfFile(hugeEmf) << "huge.emf";
        QByteArray badSize = emf;
        qToLittleEndian<quint32>(6, badSize.data() + 88 + 4); // a record shorter than its own header
        QTest::newRow("emf record of bad size") << badSize << "bad.emf";
    }

    void refusesWhatItCannotRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QVERIFY(writeBytes(path, bytes));
        // Every row must give a null image rather than a partial or empty picture.
        QVERIFY(readPictureFile(path).isNull());
    }

    void refusesAMissingFile() {
        QTemporaryDir dir;
        QVERIFY(readPictureFile(dir.filePath("nothing.bmp")).isNull());
    }

    void allocationLimitStaysOn() {
        QVERIFY(QImageReader::allocationLimit() > 0);
        // pictureByteLimit is Qt's allocation limit, which is given in megabytes, converted to
        // bytes.
        QCOMPARE(pictureByteLimit(), qint64(QImageReader::allocationLimit()) * 1024 * 1024);
    }

    void formatIsToldByContent_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("format");
        WmfFixture plain;
        plain.placeable = false;
        QTest::newRow("placeable wmf") << wmfFile({}) << int(PictureFormat::WindowsMetafile);
        QTest::newRow("plain wmf") << wmfFile(plain) << int(PictureFormat::WindowsMetafile);
        QTest::newRow("emf") << emfFile({}) << int(PictureFormat::EnhancedMetafile);
        QTest::newRow("bmp") << written(halves(QSize(4, 4), kRed, kBlue), "bmp")
                             << int(PictureFormat::Raster);
        // A single byte is too short to be a metafile, so it is taken as raster.
        QTest::newRow("short") << QByteArray("\x01", 1) << int(PictureFormat::Raster);
    }
    void formatIsToldByContent() {
        QFETCH(QByteArray, head);
        QFETCH(int, format);
        // Only the first 44 bytes are passed, so the kind must be told from the start of the file
        // alone.
        QCOMPARE(int(pictureFormat(head.left(44))), format);
    }

    // Every truncation and a few hundred random corruptions of the metafiles are either refused
    // or read as a picture of a sane size; none of them may crash the reader.
    void damagedMetafilesNeverCrash_data() { addMetafileRows(); }
    void damagedMetafilesNeverCrash() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, enhanced);
        if (!metafileLibraryBuiltIn(enhanced))
            QSKIP("metafile library not built in");
        const QSizeF dpi(96, 96);
        auto read = [&](const QByteArray& data) {
            return enhanced ? readEnhancedMetafile(data, dpi) : readWindowsMetafile(data, dpi);
        };
        // The undamaged file must read, so that every refusal below is caused by the damage.
        QVERIFY(!read(bytes).isNull());
        // Every proper prefix, from 0 bytes up to one byte short, must be refused.
        for (qsizetype n = 0; n < bytes.size(); ++n)
            QVERIFY2(read(bytes.left(n)).isNull(), qPrintable(QStringLiteral("read at %1 bytes").arg(n)));
        // A fixed seed makes the same corruptions happen on every run, so a failure can be
        // repeated.
        QRandomGenerator random(20261213);
        int read_ = 0;
        for (int round = 0; round < 200; ++round) {
            QByteArray damaged = bytes;
            // Each round overwrites 1 to 4 randomly chosen bytes with random values.
            const int flips = 1 + random.bounded(4);
            for (int i = 0; i < flips; ++i)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            const QImage image = read(damaged);
            if (!image.isNull()) {
                ++read_;
                // A damaged file may still be read, but 4 bytes per pixel, computed in 64 bits so
                // it cannot overflow, must stay within the byte limit.
                QVERIFY(qint64(image.width()) * image.height() * 4 <= pictureByteLimit());
            }
        }
        qInfo("%d of 200 damaged files were still read", read_);
    }
};

ORBELIN_TEST(tst_PictureFile)
#include "tst_PictureFile.moc"
