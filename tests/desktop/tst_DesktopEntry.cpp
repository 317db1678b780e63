/*
 * Checks that the desktop entry's MimeType line covers every picture suffix the photo reader
 * takes. It first requires a fixed set of common suffixes to be among the readable ones. For each
 * suffix, it asks the system MIME database which types fit a file with that suffix, and passes if
 * any of those types or their aliases appears in the line.
 */
#include "TestRegistry.h"

#include "photos/PictureNames.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTest>

using namespace orbelin;

// The menu entry a desktop reads: "Open with" offers the program for every kind of picture its
// photo reader takes.
class tst_DesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void offeredForEveryReadablePicture() {
        QFile entry(QStringLiteral(ORBELIN_DESKTOP_ENTRY));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        const QRegularExpressionMatch line =
            QRegularExpression(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(entry.readAll()));
        QVERIFY(line.hasMatch());
        // SkipEmptyParts drops the empty piece after a trailing semicolon, so
        // "image/png;image/gif;" yields exactly two names.
        const QStringList listed = line.captured(1).split(u';', Qt::SkipEmptyParts);

        const QStringList suffixes = readablePictureSuffixes();
        for (const char* expected : {"png", "webp", "tif", "tiff", "bmp", "jpg", "gif", "wmf", "emf"})
            QVERIFY2(suffixes.contains(QLatin1String(expected)), expected);
        const QMimeDatabase mimes;
        for (const QString& suffix : suffixes) {
            bool offered = false;
            QStringList names;
            // A suffix can fit several types, and any one of them or its aliases counts as
            // offered.
            for (const QMimeType& type : mimes.mimeTypesForFileName(QStringLiteral("x.") + suffix)) {
                names << type.name();
                offered = offered || listed.contains(type.name());
                for (const QString& alias : type.aliases())
                    offered = offered || listed.contains(alias);
            }
            // With no types found, offered would also stay false; this check fails first, with a
            // message that blames the MIME database rather than the entry.
            QVERIFY2(!names.isEmpty(), qPrintable(suffix + QStringLiteral(" has no known type")));
            QVERIFY2(offered, qPrintable(suffix + QStringLiteral(": none of ") + names.join(u' ')));
        }
    }
};

ORBELIN_TEST(tst_DesktopEntry)
#include "tst_DesktopEntry.moc"
