#include "FaultHelpers.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "common/AtomicFile.h"
#include "common/BitmapStream.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orbelin;
using namespace orbelin::test;

namespace {

QByteArray qtBitmap(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    return writer.write(image) ? bytes : QByteArray("<not written>");
}

QImage randomImage(QRandomGenerator& random, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

// The entries of a folder besides . and .., hidden ones too: what a write left behind.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// The atomic writer as the user meets it: it replaces only regular files, and a write that fails
// for want of room or permission leaves the old file whole and nothing beside it.
class tst_AtomicFile : public QObject {
    Q_OBJECT
private slots:
    // A folder, a device or a pipe is never replaced: the write fails and says what is there.
    void refusesWhatIsNotARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("pipe") << QStringLiteral("pipe");
        QTest::newRow("device /dev/null") << QStringLiteral("device");
        QTest::newRow("link to a folder") << QStringLiteral("link to folder");
    }
    void refusesWhatIsNotARegularFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("target"));
        char expected = 'd';
        QString named = QStringLiteral("a folder");
        if (kind == QLatin1String("folder") || kind == QLatin1String("link to folder")) {
            QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("target"))));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
            expected = 'p';
            named = QStringLiteral("a pipe");
        } else {
            path = QStringLiteral("/dev/null");
            QCOMPARE(kindAt(path), 'c');
            expected = 'c';
            named = QStringLiteral("a device");
        }
        if (kind == QLatin1String("link to folder")) {
            QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("link"))));
            path = dir.filePath(QStringLiteral("link"));
            expected = 'l';
        }
        const FileStatus written = writeFileAtomically(path, "replacement");
        QVERIFY(!written);
        QVERIFY2(written.error.contains(named) &&
                     written.error.contains(QStringLiteral("not a regular file")),
                 qPrintable(written.error));
        QCOMPARE(kindAt(path), expected);
        if (!path.startsWith(QStringLiteral("/dev/")))
            QCOMPARE(entries(dir.path()).size(), kind == QLatin1String("link to folder") ? 2 : 1);
        // A bitmap goes through the same door.
        QVERIFY(!writeImageAtomically(path, QImage(4, 4, QImage::Format_RGB32)));
        QCOMPARE(kindAt(path), expected);
    }

    // A link to a file writes the file and leaves the link a link.
    void writesThroughALinkToAFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("real.bmp"));
        const QString link = dir.filePath(QStringLiteral("link.bmp"));
        QVERIFY(writeBytes(file, "old"));
        QVERIFY(QFile::link(file, link));
        QVERIFY(writeFileAtomically(link, "new"));
        QCOMPARE(kindAt(link), 'l');
        QCOMPARE(readBytes(file), QByteArray("new"));
    }

    // A replaced file keeps its permissions; a new one gets the usual ones (0666 less the umask).
    // Nothing is left beside it either way.
    void replaceKeepsPermissions_data() {
        QTest::addColumn<int>("existing"); // the mode of the file there before, -1 for none
        QTest::newRow("new file") << -1;
        QTest::newRow("private file") << 0600;
        QTest::newRow("group-readable file") << 0640;
        QTest::newRow("executable file") << 0755;
    }
    void replaceKeepsPermissions() {
        QFETCH(int, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.bmp"));
        const QByteArray name = QFile::encodeName(path);
        if (existing >= 0) {
            QVERIFY(writeBytes(path, "old"));
            QCOMPARE(chmod(name.constData(), mode_t(existing)), 0);
        }
        const mode_t mask = umask(022);
        umask(mask);
        QVERIFY(writeFileAtomically(path, "new"));
        struct stat st {};
        QCOMPARE(stat(name.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, existing >= 0 ? mode_t(existing) : (0666 & ~mask));
        QCOMPARE(readBytes(path), QByteArray("new"));
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("drawing.bmp")});
    }

    // Only the writer's own temporaries are cleared: regular files with its names.
    void staleTemporariesAreCleared() {
        QTemporaryDir dir;
        const QStringList ours = {QStringLiteral("10.bmp.orbelin-XVitWG.tmp"),
                                  QStringLiteral("examples.lst.orbelin-a1b2c3.tmp")};
        const QStringList others = {QStringLiteral("10.bmp"), QStringLiteral("10.bmp.XVitWG"),
                                    QStringLiteral("notes.orbelin-short.tmp"),
                                    QStringLiteral("10.bmp.orbelin-XVitWG.tmp.bak")};
        for (const QString& name : ours + others)
            QVERIFY(writeBytes(dir.filePath(name), "x"));
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("folder.orbelin-abcdef.tmp"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("10.bmp")),
                            dir.filePath(QStringLiteral("link.orbelin-abcdef.tmp"))));
        for (const QString& name : ours)
            QVERIFY(isAtomicWriteTemporary(name));
        QCOMPARE(removeStaleTemporaries(dir.path()), int(ours.size()));
        QStringList left = others;
        left << QStringLiteral("folder.orbelin-abcdef.tmp") << QStringLiteral("link.orbelin-abcdef.tmp");
        left.sort();
        QStringList found = entries(dir.path());
        found.sort();
        QCOMPARE(found, left);
        QCOMPARE(removeStaleTemporaries(dir.filePath(QStringLiteral("missing"))), 0);
    }

    // A full disk: a small tmpfs where the machine lets the tests mount one, else a file-size limit
    // (the write then fails with EFBIG because the process ignores SIGXFSZ from its start, as the
    // program does; the limit itself leaves the signal alone).
    void fullDiskKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkdir(folder));
        SmallDisk disk(folder, 64);
        const QString path = folder + QStringLiteral("/drawing.bmp");
        const QByteArray old(20000, 'o');
        QVERIFY(writeBytes(path, old));
        const QImage image = QImage(300, 300, QImage::Format_RGB32); // 270 kB as a bitmap
        FileStatus written;
        if (disk.mounted()) {
            written = writeImageAtomically(path, image);
        } else {
            qInfo("no tmpfs could be mounted here; a file-size limit stands in for the full disk");
            const FileSizeLimit limit(30000);
            QVERIFY(limit.active());
            written = writeImageAtomically(path, image);
        }
        QVERIFY(!written);
        QVERIFY2(!written.error.isEmpty(), "the failure gives the system's reason");
        QCOMPARE(readBytes(path), old);
        QCOMPARE(entries(folder), QStringList{QStringLiteral("drawing.bmp")});
    }

    // A folder the user may not write, tried as an unprivileged user even when the suite runs as root.
    void readOnlyFolderKeepsTheOldFile() {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/drawing.bmp");
        QVERIFY(writeBytes(path, "old"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                QFile::WriteOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
        FileStatus written;
        {
            const ActingUnprivileged user;
            if (!user.active())
                QSKIP("the tests run as root and could not act as an unprivileged user");
            written = writeFileAtomically(path, "new");
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QVERIFY2(!written.error.isEmpty(), "the failure gives the system's reason");
        QCOMPARE(readBytes(path), QByteArray("old"));
        QCOMPARE(entries(folder), QStringList{QStringLiteral("drawing.bmp")});
    }

    // A bitmap written row by row is the bitmap Qt's writer makes, byte for byte, whatever the size
    // (every row padding) and the recorded resolution.
    void streamedBitmapMatchesQtsWriter() {
        QRandomGenerator random(14);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("b.bmp"));
        for (int round = 0; round < 40; ++round) {
            const QSize size(1 + random.bounded(37), 1 + random.bounded(23));
            QImage image = randomImage(random, size);
            if (round % 3 == 1) {
                image.setDotsPerMeterX(random.bounded(1, 20000));
                image.setDotsPerMeterY(random.bounded(1, 20000));
            }
            QVERIFY(canStreamBitmap(image));
            QVERIFY(writeImageAtomically(path, image, "bmp"));
            QVERIFY2(readBytes(path) == qtBitmap(image),
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        }
        // Large pictures go out in blocks of many rows, the last block partly filled.
        for (const QSize size : {QSize(701, 613), QSize(1024, 512)}) {
            const QImage image = randomImage(random, size);
            QVERIFY(writeImageAtomically(path, image, "bmp"));
            QVERIFY2(readBytes(path) == qtBitmap(image),
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        }
        // Other formats still go through Qt's writer.
        const QImage indexed = QImage(5, 3, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
        QVERIFY(!canStreamBitmap(indexed));
        QVERIFY(writeImageAtomically(path, indexed, "bmp"));
        QCOMPARE(readBytes(path), qtBitmap(indexed));
    }
};

ORBELIN_TEST(tst_AtomicFile)
#include "tst_AtomicFile.moc"
