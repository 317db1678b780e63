/*
 * Checks the slide helpers: how counter values map to frame numbers, file names and paths, the
 * dialog and caption texts, how overwrite replies map to an action, bitmap writing, folder
 * creation and fallback, and the trouble messages. A written frame is checked twice. First, header
 * fields are read at fixed byte offsets with the little-endian helpers. Then the file is decoded
 * with QImageReader and compared with the patterned source image. The failure cases expect ok to
 * be false with a non-empty error, and any earlier file on disk to be left unchanged. Each test
 * works inside its own QTemporaryDir.
 */
#include "TestFiles.h"
#include "TestRegistry.h"

#include "slides/SlideFrames.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// A picture whose every pixel differs from its neighbours.
QImage pattern(int width, int height) {
    // Format_RGB32 matches the format the read-back image is converted to, so the two can be
    // compared with QCOMPARE.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y) & 255, (y * 53 + 7) & 255, (x * y + 11) & 255));
    return image;
}

// There is no bounds check, so callers must first make sure the array is long enough; writeFrame
// does this before any field is read.
quint32 le32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 le16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

} // namespace

class tst_SlideFrames : public QObject {
    Q_OBJECT
private slots:
    // Counter values from 2 upwards stand for the frame one below; 0 and 1 for none.
    void frameNumbers_data() {
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("file");
        // Counters 0 and 1 both give frame 0, so no file name is compared for these rows.
        QTest::newRow("start of the program") << 0 << 0 << QString();
        QTest::newRow("recording switched on") << 1 << 0 << QString();
        QTest::newRow("first frame") << 2 << 1 << "1.bmp";
        QTest::newRow("eleventh") << 12 << 11 << "11.bmp";
        // 32767 is the largest counter value, giving 32766.bmp, the name the counter-end message
        // quotes.
        QTest::newRow("last the counter can name") << 32767 << 32766 << "32766.bmp";
    }
    void frameNumbers() {
        QFETCH(int, counter);
        QFETCH(int, frame);
        QFETCH(QString, file);
        QCOMPARE(slideFrameNumber(counter), frame);
        if (frame != 0)
            QCOMPARE(slideFileName(frame), file);
    }

    void texts() {
        QCOMPARE(slideFramePath(QStringLiteral("/data/record"), 7), QStringLiteral("/data/record/7.bmp"));
        // A trailing separator on the folder must not produce a doubled slash.
        QCOMPARE(slideFramePath(QStringLiteral("/data/record/"), 7), QStringLiteral("/data/record/7.bmp"));
        QCOMPARE(slideFramePath(QStringLiteral("/"), 12), QStringLiteral("/12.bmp"));
        QCOMPARE(overwriteQuestionText(3),
                 QStringLiteral("File 3.bmp already exist. Do you want to overwrite it?"));
        QCOMPARE(slideCountCaption(25), QStringLiteral("Number of slides: 25"));
    }

    // The question is asked until a "to all" answer; Yes wins over No when both are set (a
    // question asked while moving on after No).
    void replies_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("yesToAll");
        QTest::addColumn<bool>("no");
        QTest::addColumn<bool>("noToAll");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<int>("action");
        // The enum values are stored as int so they fit a plain int data column.
        const int overwrite = int(ExistingFrame::Overwrite);
        const int skip = int(ExistingFrame::Skip);
        const int leave = int(ExistingFrame::Leave);
        // With no flag set, the question stays due and the existing file is left alone.
        QTest::newRow("no answer (close box)") << false << false << false << false << true << leave;
        QTest::newRow("Yes") << true << false << false << false << true << overwrite;
        QTest::newRow("Yes to all") << false << true << false << false << false << overwrite;
        QTest::newRow("No") << false << false << true << false << true << skip;
        QTest::newRow("No to all") << false << false << false << true << false << skip;
        // Both Yes and No set still asks again, and Yes takes precedence, giving Overwrite.
        QTest::newRow("Yes after No") << true << false << true << false << true << overwrite;
        QTest::newRow("Yes to all after No") << false << true << true << false << false << overwrite;
    }
    void replies() {
        QFETCH(bool, yes);
        QFETCH(bool, yesToAll);
        QFETCH(bool, no);
        QFETCH(bool, noToAll);
        QFETCH(bool, asks);
        QFETCH(int, action);
        const OverwriteReplies reply{yes, yesToAll, no, noToAll};
        QCOMPARE(overwriteNeedsQuestion(reply), asks);
        QCOMPARE(int(existingFrameAction(reply)), action);
    }

    // A frame is a 24-bit bottom-up Windows bitmap that reads back pixel for pixel, whatever
    // padding its rows need; nothing else is left in the folder.
    void writeFrame_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1 x 1 (one padding byte)") << QSize(1, 1);
        QTest::newRow("2 x 3 (two)") << QSize(2, 3);
        QTest::newRow("3 x 2 (three)") << QSize(3, 2);
        QTest::newRow("4 x 5 (none)") << QSize(4, 5);
        QTest::newRow("317 x 41") << QSize(317, 41);
    }
    void writeFrame() {
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString path = slideFramePath(dir.path(), 1);
        const QImage image = pattern(size.width(), size.height());
        QVERIFY(writeSlideFrame(path, image).ok);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"1.bmp"});

        const QByteArray bytes = readBytes(path);
        // Rows are padded to 4 bytes. Width 1 gives (3+3)/4*4 = 4, one padding byte; width 317
        // gives 951 rounded up to 952.
        const int row = (size.width() * 3 + 3) / 4 * 4;
        // 54 is the 14-byte file header plus the 40-byte info header, the least a 24-bit bitmap
        // with no palette can have.
        QVERIFY(bytes.size() >= 54 + row * size.height());
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(le32(bytes, 2), quint32(bytes.size()));
        // The pixel offset is read from the header rather than assumed to be 54.
        const quint32 pixels = le32(bytes, 10);
        QCOMPARE(int(le32(bytes, 18)), size.width());
        QCOMPARE(int(le32(bytes, 22)), size.height()); // positive: bottom-up
        // Offset 28 holds bits per pixel, which must be 24 so each pixel takes three bytes.
        QCOMPARE(le16(bytes, 28), quint16(24));
        QCOMPARE(le32(bytes, 30), 0u); // not compressed
        // The first stored pixel is the bottom-left one, blue first.
        const QRgb bottomLeft = image.pixel(0, size.height() - 1);
        // In a bottom-up file the first stored pixel is the image's bottom-left one; a top-down
        // write would put the top-left pixel here and differ in green.
        QCOMPARE(uchar(bytes[pixels]), uchar(qBlue(bottomLeft)));
        QCOMPARE(uchar(bytes[pixels + 1]), uchar(qGreen(bottomLeft)));
        QCOMPARE(uchar(bytes[pixels + 2]), uchar(qRed(bottomLeft)));

        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), image);
    }

    // A frame that cannot be written says why and leaves the old file as it was.
    void writeFrameFailures() {
        QTemporaryDir dir;
        const QImage image = pattern(200, 200);

        // The parent folder "gone" is never created, so the write must fail rather than succeed
        // silently.
        const FileStatus missing = writeSlideFrame(slideFramePath(dir.filePath("gone"), 1), image);
        QVERIFY(!missing.ok);
        QVERIFY(!missing.error.isEmpty());

        // A null image fails and must not leave an empty or partial 3-byte-less file behind.
        const FileStatus empty = writeSlideFrame(slideFramePath(dir.path(), 2), QImage());
        QVERIFY(!empty.ok);
        QVERIFY(!empty.error.isEmpty());
        QVERIFY(!QFile::exists(slideFramePath(dir.path(), 2)));

        const QString old = slideFramePath(dir.path(), 3);
        QVERIFY(writeBytes(old, "the earlier frame"));
        FileStatus full;
        {
            // The limit lives only inside this block, so the later reads and directory listing run
            // without it.
            FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            // A 200 x 200 frame needs 54 + 600 * 200 = 120054 bytes, far over 4096, so the write
            // must fail part-way.
            full = writeSlideFrame(old, image);
        }
        QVERIFY(!full.ok);
        QVERIFY(!full.error.isEmpty());
        QCOMPARE(readBytes(old), QByteArray("the earlier frame"));
        // Only 3.bmp may remain, so no partly written side file may survive the failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"3.bmp"});
    }

    void folders() {
        QTemporaryDir dir;
        const QString nested = dir.filePath("a/b/c");
        QVERIFY(createFolder(nested).ok);
        QVERIFY(QFileInfo(nested).isDir());
        // Creating a folder that already exists still counts as success.
        QVERIFY(createFolder(nested).ok); // already there

        QVERIFY(writeBytes(dir.filePath("file"), "x"));
        // A path beneath a regular file cannot be created and must report why.
        const FileStatus underFile = createFolder(dir.filePath("file/sub"));
        QVERIFY(!underFile.ok);
        QVERIFY(!underFile.error.isEmpty());
        const FileStatus isFile = createFolder(dir.filePath("file"));
        QVERIFY(!isFile.ok);
        QVERIFY(!isFile.error.isEmpty());

        // The first argument is returned only when it is an existing folder; a missing one, a
        // file, or an empty string falls back to the second argument.
        QCOMPARE(usableSlideFolder(nested, dir.path()), nested);
        QCOMPARE(usableSlideFolder(dir.filePath("gone"), dir.path()), dir.path());
        QCOMPARE(usableSlideFolder(dir.filePath("file"), dir.path()), dir.path());
        QCOMPARE(usableSlideFolder(QString(), dir.path()), dir.path());
    }

    void troubleMessages() {
        SlideTrouble none;
        QVERIFY(!none.any());

        // The fields are, in order, the failed count, the path of the first failed frame, and the
        // reason. The message splits the path into its folder and file name.
        const SlideTrouble one{1, QStringLiteral("/data/record/4.bmp"),
                               QStringLiteral("No space left on device")};
        QVERIFY(one.any());
        QCOMPARE(one.message(),
                 QStringLiteral("The slide 4.bmp could not be saved in the folder /data/record.\n"
                                "No space left on device"));

        SlideTrouble many = one;
        // A count above 1 switches to the plural wording, which names the first failed file.
        many.failed = 3;
        QCOMPARE(many.message(),
                 QStringLiteral("3 slides could not be saved in the folder /data/record, the first "
                                "of them 4.bmp.\nNo space left on device"));

        SlideTrouble end;
        // The counter-end flag alone makes any() true, even with no failed frames.
        end.counterEnded = true;
        QVERIFY(end.any());
        QCOMPARE(end.message(),
                 QStringLiteral("The slides have reached the last number, 32766.bmp, and slide "
                                "recording has been switched off.\nTick Save to start again at "
                                "1.bmp."));
    }
};

// Registers the class with the shared test runner.
ORBELIN_TEST(tst_SlideFrames)
#include "tst_SlideFrames.moc"
