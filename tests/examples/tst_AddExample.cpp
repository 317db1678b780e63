/*
 * Tests the file-level add path without any window. newExampleNumber reads an ExamplesFile and
 * yields a number for the new example plus the count of examples already there. addExample then
 * writes the canvas as that number's bitmap and appends the example, with its records, to the
 * list. The failure cases check that a refused add leaves the folder with exactly the files it
 * had, old bitmap bytes included.
 */
#include "TestFiles.h"
#include "TestRegistry.h"

#include "examples/AddExample.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace orbelin;
using orbelin::test::FileSizeLimit;
using orbelin::test::writeBytes;

namespace {

// Header line that examplesText puts first; lists are compared byte for byte, so its CRLF ending
// matters.
const QByteArray kHeader = "[Examples info for Orbelin version 2.1]\r\n";

std::optional<QByteArray> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Builds a whole list: the header, then for each number a start line, its bitmap line, one record
// and the closing space line. examplesText({4}) ends with "[Example] 4\r\nfile: 4.bmp\r\n1)
// ...\r\n \r\n".
QByteArray examplesText(const QList<int>& numbers) {
    QByteArray text = kHeader;
    for (int n : numbers)
        text += "[Example] " + QByteArray::number(n) + "\r\nfile: " + QByteArray::number(n) +
                ".bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n";
    return text;
}

// A canvas with something on it, so that a wrong or blank bitmap shows.
QImage drawing(QSize size = {320, 240}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(200, 30, 90), 3));
    p.drawEllipse(QRect(QPoint(20, 20), size - QSize(40, 40)));
    return image;
}

} // namespace

class tst_AddExample : public QObject {
    Q_OBJECT
private slots:
    // The expected number is the lowest free one from 1, but 0 when no file exists; count is how
    // many examples the file holds. For 1, 2, 4 the gap gives 3, and for 12 and 5 the order does
    // not matter because 1 is free.
    void numberChoice_data() {
        QTest::addColumn<std::optional<QByteArray>>("contents");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("count");
        QTest::newRow("no file: number 0") << std::optional<QByteArray>() << 0 << 0;
        QTest::newRow("empty file") << std::optional<QByteArray>("") << 1 << 0;
        QTest::newRow("header only") << std::optional<QByteArray>(kHeader) << 1 << 0;
        QTest::newRow("1, 2, 4") << std::optional(examplesText({1, 2, 4})) << 3 << 3;
        QTest::newRow("2, 3") << std::optional(examplesText({2, 3})) << 1 << 2;
        QTest::newRow("1 to 10") << std::optional(examplesText({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << 11 << 10;
        QTest::newRow("12 and 5 out of order") << std::optional(examplesText({12, 5})) << 1 << 2;
    }
    void numberChoice() {
        QFETCH(std::optional<QByteArray>, contents);
        QFETCH(int, number);
        QFETCH(int, count);
        QTemporaryDir dir;
        // The examples folder must exist, so the rows differ only in the list file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("examples")));
        const ExamplesFile file(dir.path());
        if (contents)
            QVERIFY(writeBytes(file.path(), *contents));
        const NewExampleNumber chosen = newExampleNumber(file.read());
        QCOMPARE(chosen.number, number);
        QCOMPARE(chosen.count, count);
    }

    // The bitmap holds the canvas pixel for pixel, and the list gains the example with its records.
    void addsBitmapAndExample() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("examples")));
        const ExamplesFile file(dir.path());
        QVERIFY(writeBytes(file.path(), examplesText({1})));
        // A bitmap left by a deleted example 2 is written over.
        QVERIFY(writeBytes(file.bitmapPath(2), "old"));
        const QImage canvas = drawing({400, 300});
        const QStringList records{QStringLiteral("1; 72; 16; 40; 1; 3; 0;"),
                                  QStringLiteral("2; 60; 25; 15; 2; 5; 255; 65280;")};
        const FileStatus status = addExample(file, 2, canvas, records);
        QVERIFY2(status.ok, qPrintable(status.error));

        QImageReader reader(file.bitmapPath(2));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage written = reader.read();
        // The BMP may come back in another pixel format; converting it to the canvas format makes
        // the comparison pixel by pixel.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32), canvas);
        // The new example goes after the existing one, with its records numbered from 1 in the
        // given order.
        QCOMPARE(readBytes(file.path()), examplesText({1}) +
                                             "[Example] 2\r\nfile: 2.bmp\r\n1) 1; 72; 16; 40; 1; 3; 0;\r\n"
                                             "2) 2; 60; 25; 15; 2; 5; 255; 65280;\r\n \r\n");
    }

    // A failed add leaves the library as it was: no new bitmap, an old one restored, the list untouched.
    void failedAddChangesNothing_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("oldBitmap");
        QTest::newRow("examples folder missing") << "folder" << false;
        QTest::newRow("list cannot be written, no old bitmap") << "list" << false;
        QTest::newRow("list cannot be written, old bitmap restored") << "list" << true;
        QTest::newRow("disk full on the bitmap") << "full" << true;
        QTest::newRow("empty canvas") << "canvas" << false;
    }
    void failedAddChangesNothing() {
        QFETCH(QString, failure);
        QFETCH(bool, oldBitmap);
        QTemporaryDir dir;
        const ExamplesFile file(dir.path());
        const QByteArray oldBytes("an older picture");
        std::optional<QByteArray> listBefore;
        // Only the folder row skips creating the examples folder. The list row puts a folder where
        // the list file goes, so listBefore stays empty and the list is neither compared nor
        // counted as a file.
        if (failure != u"folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("examples")));
            if (failure == u"list") {
                // A folder where the list should be: it can be neither read nor replaced.
                QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("examples/examples.lst")));
            } else {
                listBefore = examplesText({1, 2});
                QVERIFY(writeBytes(file.path(), *listBefore));
            }
            if (oldBitmap)
                QVERIFY(writeBytes(file.bitmapPath(3), oldBytes));
        }

        FileStatus status;
        {
            std::optional<FileSizeLimit> limit;
            if (failure == u"full") {
                // A 4096-byte cap on file size makes writing the 320 by 240 bitmap fail. The limit
                // lives only in this block, so it is lifted before the checks read and count
                // files.
                limit.emplace(4096);
                if (!limit->active())
                    QSKIP("cannot limit the file size here");
            }
            // The canvas row passes a null QImage, which must be refused; every row adds number 3,
            // the slot the old bitmap occupies.
            status = addExample(file, 3, failure == u"canvas" ? QImage() : drawing(),
                                {QStringLiteral("1; 1; 1; 1; 1; 1; 0;")});
        }
        QVERIFY(!status.ok);
        QVERIFY(!status.error.isEmpty());
        if (failure == u"folder") {
            // The folder must not have been created, and the error names it with native
            // separators.
            QVERIFY(!QFileInfo::exists(file.folder()));
            QVERIFY(status.error.contains(QDir::toNativeSeparators(file.folder())));
            return;
        }
        // Either the old bytes are back unchanged or no 3.bmp exists at all.
        QCOMPARE(readBytes(file.bitmapPath(3)), oldBitmap ? std::optional(oldBytes) : std::nullopt);
        if (listBefore)
            QCOMPARE(readBytes(file.path()), listBefore);
        // No temporary files are left behind.
        QCOMPARE(QDir(file.folder()).entryList(QDir::Files).size(),
                 qsizetype((listBefore ? 1 : 0) + (oldBitmap ? 1 : 0)));
    }
};

ORBELIN_TEST(tst_AddExample)
#include "tst_AddExample.moc"
