/*
 * Runs the orbelin-render tool as a child process and checks its --surprise and --evolve output
 * against the library's own surpriseCurve, recordText and readStrictRecord. render() starts the
 * program at ORBELIN_RENDER_TOOL, waits for it and packs the exit code, the non-empty standard
 * output lines and the standard error text into an Outcome. The tests check the printed records
 * and facts, that equal seeds give equal results and different seeds different ones, and that each
 * bad command line exits with status 2 and a message on standard error.
 */
#include "TestRegistry.h"

#include "engine/SpiralRecord.h"
#include "explore/Explore.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;

namespace {

// exitCode stays -1 when the tool did not end normally, and then lines and err stay empty too.
struct Outcome {
    int exitCode = -1;
    QStringList lines;
    QString err;
};

Outcome render(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(ORBELIN_RENDER_TOOL), arguments);
    Outcome o;
    // A timeout, a failed start or a crash returns the default Outcome, so every exit code
    // comparison fails instead of reading partial output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return o;
    o.exitCode = process.exitCode();
    // SkipEmptyParts drops the empty piece after the final newline, so "a\nb\n" gives two lines;
    // the line-count checks rely on this.
    o.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    o.err = QString::fromLocal8Bit(process.readAllStandardError());
    return o;
}

// The expected curve is built from these base parameters, so the comparison with the tool's first
// line passes only if the tool starts from the same centre of 160, 120.
SpiralParameters defaultCanvasBase() {
    SpiralParameters s;
    s.centerX = 160;
    s.centerY = 120;
    return s;
}

} // namespace

// orbelin-render's --surprise and --evolve: the same records as the program's own functions.
class tst_ExploreTool : public QObject {
    Q_OBJECT
private slots:
    // A seed's record on one line and its facts on the next; the record is the one the seed gives
    // in the program, and it closes within the turn limit.
    void surpriseWithFacts() {
        // Default limits, the same ones passed to surpriseCurve, because no --turn-limit is given
        // to the tool.
        const ExploreLimits limits;
        // The seeds run from 0 to the largest quint64, so the full unsigned range must survive
        // QString::number and the tool's parsing.
        for (quint64 seed : {0ULL, 1ULL, 17ULL, 123456789ULL, 18446744073709551615ULL}) {
            const Outcome o = render({"--surprise", QString::number(seed), "--facts"});
            QCOMPARE(o.exitCode, 0);
            QCOMPARE(o.err, QString());
            QCOMPARE(o.lines.size(), 2);
            const std::optional<SurpriseCurve> expected =
                surpriseCurve(seed, CurveKindId::Circles, defaultCanvasBase(), limits);
            QVERIFY(expected);
            QCOMPARE(o.lines[0], recordText(expected->spiral));
            QString error;
            // The printed record must also read back under the strict reader; its error text
            // becomes the failure message.
            QVERIFY2(readStrictRecord(o.lines[0], error), qPrintable(error));
            static const QRegularExpression facts(
                QStringLiteral("^turns=(\\d+) petals=\\d+ symmetry=\\d+ segments=\\d+ closes=yes$"));
            const QRegularExpressionMatch m = facts.match(o.lines[1]);
            QVERIFY2(m.hasMatch(), qPrintable(o.lines[1]));
            // 20 is the turn limit that the test's heading comment refers to.
            QVERIFY(m.captured(1).toInt() <= 20);
        }
    }

    // The same seed draws the same picture, byte for byte; another seed another.
    void samePictureTwice() {
        QTemporaryDir dir;
        auto draw = [&](const QString& seed, const QString& name) {
            const QString file = dir.filePath(name);
            const Outcome o = render({"--surprise", seed, "-o", file});
            QFile f(file);
            // An empty array stands for any failure, a nonzero exit or an unreadable file, so the
            // first isEmpty check catches a failed draw before bytes are compared.
            return o.exitCode == 0 && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray a = draw("31", "a.bmp");
        QVERIFY(!a.isEmpty());
        QCOMPARE(draw("31", "b.bmp"), a);
        QVERIFY(draw("32", "c.bmp") != a);
    }

    // Eight children of a record, one a line, each differing from it in one field.
    void evolve() {
        // Split on ';' with SkipEmptyParts, the empty piece after the last ';' is dropped, so the
        // parent has seven fields.
        const QString parent = QStringLiteral("1; 72; 16; 40; 1; 3; 0;");
        const Outcome o = render({"--evolve", parent, "--seed", "5"});
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.lines.size(), kEvolveChildren);
        const QStringList parentFields = parent.split(u';', Qt::SkipEmptyParts);
        for (const QString& line : o.lines) {
            const QStringList fields = line.split(u';', Qt::SkipEmptyParts);
            QCOMPARE(fields.size(), parentFields.size());
            int differing = 0;
            for (qsizetype i = 0; i < fields.size(); ++i)
                differing += fields[i].trimmed() != parentFields[i].trimmed();
            QCOMPARE(differing, 1);
        }
        // The same seed must repeat all eight children, and the next seed must change them.
        QCOMPARE(render({"--evolve", parent, "--seed", "5"}).lines, o.lines);
        QVERIFY(render({"--evolve", parent, "--seed", "6"}).lines != o.lines);
    }

    // Mistakes are told on one line with exit status 2.
    void mistakes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Each message is a substring that standard error must contain, not the whole line.
        QTest::newRow("seed not a number") << QStringList{"--surprise", "x"} << "--surprise \"x\" is not";
        QTest::newRow("negative seed") << QStringList{"--surprise", "-1"} << "--surprise \"-1\" is not";
        QTest::newRow("unknown kind")
            << QStringList{"--surprise", "1", "--kind", "gears"} << "--kind \"gears\"";
        // Records drawn to a file with --kind but without --surprise or --evolve.
        QTest::newRow("kind alone") << QStringList{"--kind", "kit", "-o", "x.bmp", "1; 72; 16; 40; 1; 3; 0;"}
                                    << "--kind is only for --surprise or --evolve";
        QTest::newRow("seed alone") << QStringList{"--seed", "1", "-o", "x.bmp", "1; 72; 16; 40; 1; 3; 0;"}
                                    << "--seed is only for --surprise or --evolve";
        QTest::newRow("turn limit") << QStringList{"--surprise", "1", "--turn-limit", "0"}
                                    << "--turn-limit \"0\"";
        QTest::newRow("surprise and records")
            << QStringList{"--surprise", "1", "1; 72; 16; 40; 1; 3; 0;"} << "either --surprise or records";
        QTest::newRow("evolve draws nothing")
            << QStringList{"--evolve", "1; 72; 16; 40; 1; 3; 0;", "-o", "x.bmp"} << "--evolve prints";
        // The expected message names the rejected record as record 1.
        QTest::newRow("bad evolve record") << QStringList{"--evolve", "1; 72; 0; 40; 1; 3; 0;"} << "record 1";
    }
    void mistakes() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome o = render(arguments);
        // Every mistake must exit with 2 and print nothing on standard output.
        QCOMPARE(o.exitCode, 2);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        QVERIFY(o.lines.isEmpty());
    }
};

ORBELIN_TEST(tst_ExploreTool)
#include "tst_ExploreTool.moc"
