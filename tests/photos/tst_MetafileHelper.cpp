#include "MetafileRows.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"

#include "photos/Metafile.h"
#include "photos/MetafileChecks.h"
#include "photos/MetafileHelper.h"
#include "photos/PictureFile.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace orbelin;
using namespace orbelin::test;

namespace {

QByteArray withField(QByteArray bytes, qsizetype at, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + at);
    return bytes;
}

// The enhanced metafile fixture with a header of `headerSize` bytes: the extra bytes (zero) sit
// between the header's fixed fields and the first drawing record.
QByteArray emfWithHeaderSize(quint32 headerSize) {
    QByteArray emf = emfFile({});
    emf.insert(88, QByteArray(int(headerSize - 88), '\0'));
    emf = withField(emf, 4, headerSize);
    return withField(emf, 48, quint32(emf.size()));
}

} // namespace

// Metafiles are drawn in the helper process; the program checks them first and survives a helper
// that crashes or hangs.
class tst_MetafileHelper : public QObject {
    Q_OBJECT
private slots:
    void init() { setMetafileHelperForTesting(QStringLiteral(ORBELIN_METAFILE_HELPER), 30000); }
    void cleanup() { setMetafileHelperForTesting({}, 0); }

    // The helper draws exactly what the libraries draw in-process.
    void helperDrawsWhatTheLibrariesDraw_data() { addMetafileRows(); }
    void helperDrawsWhatTheLibrariesDraw() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, enhanced);
        if (!metafileLibraryBuiltIn(enhanced))
            QSKIP("metafile library not built in");
        const QSizeF dpi(120, 144);
        const QImage direct = enhanced ? readEnhancedMetafile(bytes, dpi) : readWindowsMetafile(bytes, dpi);
        QVERIFY(!direct.isNull());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture"));
        QVERIFY(writeBytes(path, bytes));
        QString failure;
        const QImage viaHelper = readPictureFile(path, dpi, &failure);
        QCOMPARE(failure, QString());
        QCOMPARE(viaHelper.format(), QImage::Format_RGB32);
        QVERIFY(viaHelper == direct);
    }

    // Every header field the library follows must point inside its record.
    void enhancedHeaderFields_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        const QByteArray emf = emfFile({});
        const QByteArray big = emfWithHeaderSize(108);
        QTest::newRow("no description, no pixel format") << emf << true;
        QTest::newRow("description inside the header") << withField(withField(big, 60, 8), 64, 88) << true;
        QTest::newRow("description at the end of the file")
            << readBytes(QStringLiteral(ORBELIN_REGRESSIONS "/emf-description-past-end.emf")) << false;
        QTest::newRow("description past the header record")
            << withField(withField(big, 60, 8), 64, 100) << false;
        QTest::newRow("description over the fixed fields")
            << withField(withField(big, 60, 2), 64, 40) << false;
        QTest::newRow("description length wraps 32 bits")
            << withField(withField(big, 60, 0x80000000u), 64, 88) << false;
        QTest::newRow("description offset without a length") << withField(emf, 64, 5000) << false;
        QTest::newRow("pixel format past the header") << withField(withField(big, 88, 40), 92, 100) << false;
        QTest::newRow("pixel format offset alone past the file") << withField(big, 92, 0xFFFFFFF0u) << false;
        const qsizetype eof = emf.size() - 20;
        QTest::newRow("palette past the end record")
            << withField(withField(emf, eof + 8, 4), eof + 12, 16) << false;
        QTest::newRow("header counts more palette entries than the end record")
            << withField(emf, 68, 3) << false;
    }
    void enhancedHeaderFields() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QCOMPARE(checkEnhancedMetafile(bytes).has_value(), accepted);
        if (!canReadEnhancedMetafiles())
            return;
        // The in-process decoder checks again and refuses as well.
        QCOMPARE(!readEnhancedMetafile(bytes, QSizeF(96, 96)).isNull(), accepted);
    }

    // A helper that crashes or hangs, or none at all: the picture is refused with a reason, and
    // the program goes on.
    void brokenHelperCostsOnlyThePicture_data() {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("reason");
        QTest::newRow("crashes") << QStringLiteral(ORBELIN_CRASHING_HELPER) << QStringLiteral("crashed");
        QTest::newRow("hangs") << QStringLiteral(ORBELIN_HANGING_HELPER) << QStringLiteral("took too long");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/orbelin-metafile")
                                 << QStringLiteral("missing");
    }
    void brokenHelperCostsOnlyThePicture() {
        QFETCH(QString, helper);
        QFETCH(QString, reason);
        setMetafileHelperForTesting(helper, 1500);
        QTemporaryDir dir;
        for (const QByteArray& bytes : {wmfFile({}), emfFile({})}) {
            const QString path = dir.filePath(QStringLiteral("picture"));
            QVERIFY(writeBytes(path, bytes));
            QString failure;
            QVERIFY(readPictureFile(path, QSizeF(96, 96), &failure).isNull());
            QVERIFY2(failure.contains(reason), qPrintable(failure));
        }
    }

    // A well-formed metafile that keeps the library busy for minutes (a pen thousands of pixels
    // wide, found by fuzzing): the checks let it through, the helper is stopped, the program goes on.
    void slowMetafileIsStopped() {
        const QString path = QStringLiteral(ORBELIN_HOSTILE "/wmf-huge-pen.wmf");
        QVERIFY(checkWindowsMetafile(readBytes(path)).has_value());
        setMetafileHelperForTesting(QStringLiteral(ORBELIN_METAFILE_HELPER), 2000);
        QString failure;
        QVERIFY(readPictureFile(path, QSizeF(96, 96), &failure).isNull());
        QVERIFY2(failure.contains(QStringLiteral("took too long")), qPrintable(failure));
    }

    // Files the checks refuse never reach the helper, so a broken helper is not even started.
    void checksComeFirst() {
        setMetafileHelperForTesting(QStringLiteral(ORBELIN_CRASHING_HELPER), 1500);
        QTemporaryDir dir;
        const QByteArray emf = emfFile({});
        const QString path = dir.filePath(QStringLiteral("cut.emf"));
        QVERIFY(writeBytes(path, emf.left(emf.size() - 8)));
        QString failure;
        QVERIFY(readPictureFile(path, QSizeF(96, 96), &failure).isNull());
        QCOMPARE(failure, QString());
    }

    // The program finds the helper beside its own executable.
    void helperStandsBesideTheProgram() {
        setMetafileHelperForTesting({}, 0);
        QCOMPARE(metafileHelperPath(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/orbelin-metafile"));
    }
};

ORBELIN_TEST(tst_MetafileHelper)
#include "tst_MetafileHelper.moc"
