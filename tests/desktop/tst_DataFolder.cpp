/*
 * Covers where the program keeps its examples library and how that library is first filled.
 * chooseDataFolder is tested as a pure decision over a facts record, gatherDataFolderFacts against
 * real folders under a temporary dir, and seedExamples by copying a starter set made by
 * makeStarter. The seeding tests require that only the library's files are copied, that a library
 * already there is left alone, that failures are told and leave no examples file, and that a copy
 * killed mid-write leaves at most one temporary for the next start to clear.
 */
#include "TestFiles.h"
#include "TestRegistry.h"

#include "desktop/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// A small examples file with CRLF line ends; the seeding tests compare their copies with it byte
// for byte.
const QByteArray kList = "[Examples info for Orbelin version 2.1]\r\n[Example] 1\r\nfile: 1.bmp\r\n"
                         "1) 1; 72; 16; 40; 1; 3; 0;\r\n \r\n";

// A starter library: its examples file, two bitmaps and a file that is not the library's.
void makeStarter(const QString& folder) {
    // A failing QVERIFY in this helper returns only from the helper; the calling test goes on,
    // though already marked failed.
    QDir().mkpath(folder);
    QVERIFY(writeBytes(folder + "/examples.lst", kList));
    QVERIFY(writeBytes(folder + "/1.bmp", "BM one"));
    QVERIFY(writeBytes(folder + "/2.bmp", "BM two"));
    // notes.txt lets the tests check that seeding copies the library's files and nothing else from
    // the starter folder.
    QVERIFY(writeBytes(folder + "/notes.txt", "not a picture"));
}

// Whether files without a name can be made in `folder` (O_TMPFILE): then a write killed before
// its file is put in place leaves nothing at all.
bool unnamedFilesIn(const QString& folder) {
    // The probe file has no name and is closed at once, so it leaves nothing in the folder.
    const int fd = open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
    // The answer also needs /proc/self/fd to be searchable; where either is missing, the
    // killed-write test expects a named temporary to be left.
    return fd >= 0 && access("/proc/self/fd", X_OK) == 0;
}

QStringList entriesOf(const QString& folder) {
    // Hidden and system entries are listed too, so a leftover temporary of any name shows up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class tst_DataFolder : public QObject {
    Q_OBJECT
private slots:
    // Each row is one set of facts and the folder chooseDataFolder must pick; seedFrom names the
    // starter set to copy from, empty when nothing is to be copied.
    void choose_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("besideLibrary");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("userLibrary");
        QTest::addColumn<QString>("starter");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("seedFrom");

        // A writable program folder with its own library is used in place, and nothing is seeded.
        QTest::newRow("build folder with its library")
            << true << true << "/home/u/.local/share/Orbelin" << false << ""
            << "/b"
            << "";
        // A writable program folder is still chosen when its library is not there yet and no
        // starter set exists.
        QTest::newRow("build folder before its examples are drawn")
            << true << false << "/home/u/.local/share/Orbelin" << false << ""
            << "/b"
            << "";
        // A library beside the program outweighs an installed starter set.
        QTest::newRow("build folder with a library, a starter set installed too")
            << true << true << "/home/u/.local/share/Orbelin" << false << "/usr/share/orbelin/examples"
            << "/b"
            << "";
        // With neither library, the user folder is chosen and filled from the starter set.
        QTest::newRow("installed, first start")
            << false << false << "/home/u/.local/share/Orbelin" << false << "/usr/share/orbelin/examples"
            << "/home/u/.local/share/Orbelin"
            << "/usr/share/orbelin/examples";
        // Once the user folder holds a library, seedFrom is empty, so it is not copied over again.
        QTest::newRow("installed, later start")
            << false << false << "/home/u/.local/share/Orbelin" << true << "/usr/share/orbelin/examples"
            << "/home/u/.local/share/Orbelin"
            << "";
        // A writable prefix (or a user who may write anywhere): no library beside the program, a
        // starter set installed: the program is installed.
        QTest::newRow("installed into a writable prefix")
            << true << false << "/home/u/.local/share/Orbelin" << false << "/opt/o/share/orbelin/examples"
            << "/home/u/.local/share/Orbelin"
            << "/opt/o/share/orbelin/examples";
        // With no starter set, the library beside a read-only program folder is the seed source,
        // /b/examples.
        QTest::newRow("read-only folder with a library and no starter set")
            << false << true << "/home/u/.local/share/Orbelin" << false << ""
            << "/home/u/.local/share/Orbelin"
            << "/b/examples";
        // With nothing to copy from, the user folder is still the choice.
        QTest::newRow("read-only, nothing to start from")
            << false << false << "/home/u/.local/share/Orbelin" << false << ""
            << "/home/u/.local/share/Orbelin"
            << "";
        // Without a user folder, the program folder is chosen even though it is read-only, and
        // nothing is seeded.
        QTest::newRow("no user data folder") << false << false << "" << false << "/usr/share/orbelin/examples"
                                             << "/b"
                                             << "";
    }
    void choose() {
        QFETCH(bool, writable);
        QFETCH(bool, besideLibrary);
        QFETCH(QString, user);
        QFETCH(bool, userLibrary);
        QFETCH(QString, starter);
        QFETCH(QString, folder);
        QFETCH(QString, seedFrom);
        // The program folder is /b in every row, so the expected /b in a row means the program
        // folder was chosen.
        const DataFolderChoice c =
            chooseDataFolder({QStringLiteral("/b"), writable, besideLibrary, user, userLibrary, starter});
        QCOMPARE(c.folder, folder);
        QCOMPARE(c.seedFrom, seedFrom);
    }

    // The facts as an installed tree and a build folder show them on disk.
    void gather() {
        // prefix/bin beside prefix/share/orbelin/examples mimics an installed tree; the starter
        // set is found relative to bin.
        QTemporaryDir root;
        const QString prefix = root.path() + "/prefix";
        QDir().mkpath(prefix + "/bin");
        makeStarter(prefix + "/share/orbelin/examples");
        const QString user = root.path() + "/data/Orbelin";

        QCOMPARE(starterFolderBeside(prefix + "/bin"), prefix + "/share/orbelin/examples");
        DataFolderFacts f = gatherDataFolderFacts(prefix + "/bin", user);
        QCOMPARE(f.programFolder, prefix + "/bin");
        QCOMPARE(f.starterFolder, prefix + "/share/orbelin/examples");
        QVERIFY(!f.libraryBesideProgram);
        QVERIFY(!f.libraryInUserFolder);
        QCOMPARE(f.userFolder, user);
        // The temporary tree belongs to the test, so the program folder counts as writable here.
        QVERIFY(f.programFolderWritable);

        // Libraries in both the user folder and bin/examples turn both library flags on.
        makeStarter(user + "/examples");
        makeStarter(prefix + "/bin/examples");
        f = gatherDataFolderFacts(prefix + "/bin", user);
        QVERIFY(f.libraryBesideProgram);
        QVERIFY(f.libraryInUserFolder);

        // A folder that looks like a starter set but holds no examples file is none.
        const QString build = root.path() + "/build";
        QDir().mkpath(build);
        // A share/orbelin/examples beside the build folder but without examples.lst must not be
        // taken as the starter set.
        QDir().mkpath(root.path() + "/share/orbelin/examples");
        f = gatherDataFolderFacts(build, user);
        QVERIFY(f.starterFolder != root.path() + "/share/orbelin/examples");
    }

    void seedCopiesTheLibrary() {
        QTemporaryDir root;
        makeStarter(root.path() + "/starter");
        const QString to = root.path() + "/data/Orbelin/examples";
        const FileStatus s = seedExamples(root.path() + "/starter", to);
        QVERIFY2(s.ok, qPrintable(s.error));
        QCOMPARE(readBytes(to + "/examples.lst"), kList);
        QCOMPARE(readBytes(to + "/1.bmp"), QByteArray("BM one"));
        QCOMPARE(readBytes(to + "/2.bmp"), QByteArray("BM two"));
        // Only the examples file and the bitmaps are copied; notes.txt stays behind.
        QVERIFY(!QFileInfo::exists(to + "/notes.txt"));
    }

    // A library already there is the user's: nothing of it is replaced.
    void seedLeavesALibraryAlone() {
        QTemporaryDir root;
        makeStarter(root.path() + "/starter");
        const QString to = root.path() + "/examples";
        QDir().mkpath(to);
        QVERIFY(writeBytes(to + "/examples.lst", "mine"));
        QVERIFY(writeBytes(to + "/1.bmp", "my picture"));
        // Success is reported even though nothing is copied, and the missing 2.bmp is not added to
        // a library that is already there.
        QVERIFY(seedExamples(root.path() + "/starter", to).ok);
        QCOMPARE(readBytes(to + "/examples.lst"), QByteArray("mine"));
        QCOMPARE(readBytes(to + "/1.bmp"), QByteArray("my picture"));
        QVERIFY(!QFileInfo::exists(to + "/2.bmp"));
    }

    // A copy that cannot be made says why and leaves no examples file, so the next start tries
    // again.
    void seedFailureIsTold_data() {
        QTest::addColumn<QString>("blocker"); // what stands in the way, under the root
        QTest::addColumn<QString>("says");
        // A plain file named data blocks making the folder chain, and the error says the folder
        // could not be made.
        QTest::newRow("a file where the folder goes") << "data"
                                                      << "could not be made";
        // A folder in 2.bmp's place makes that one copy fail, and the error names the file.
        QTest::newRow("a folder where a bitmap goes") << "data/Orbelin/examples/2.bmp"
                                                      << "2.bmp";
    }
    void seedFailureIsTold() {
        QFETCH(QString, blocker);
        QFETCH(QString, says);
        QTemporaryDir root;
        makeStarter(root.path() + "/starter");
        const QString to = root.path() + "/data/Orbelin/examples";
        if (blocker == "data")
            QVERIFY(writeBytes(root.path() + "/data", "a file"));
        else
            QDir().mkpath(root.path() + '/' + blocker);
        const FileStatus s = seedExamples(root.path() + "/starter", to);
        QVERIFY(!s.ok);
        QVERIFY2(s.error.contains(says), qPrintable(s.error));
        QVERIFY(!QFileInfo::exists(to + "/examples.lst"));
    }

    // A start killed while the seeding replaces a bitmap an earlier, cut-short copy left: the old
    // bitmap stays whole, at most the writer's temporary is left beside it, and the next start
    // clears that and makes the library whole.
    void seedKilledAtTheReplaceLeavesNoTemporary_data() {
        QTest::addColumn<int>("step");
        // The hook kills the process when the write reaches the chosen step: bytes written, or
        // temporary given a name.
        QTest::newRow("killed with the bytes written") << int(WriteStep::Written);
        QTest::newRow("killed with the temporary named") << int(WriteStep::Named);
    }
    void seedKilledAtTheReplaceLeavesNoTemporary() {
        QFETCH(int, step);
        QTemporaryDir root;
        makeStarter(root.path() + "/starter");
        const QString data = root.path() + "/data";
        const QString to = data + "/examples";
        QDir().mkpath(to);
        QVERIFY(writeBytes(to + "/1.bmp", "BM from a copy cut short"));

        // The kill happens in a forked child so the test process survives to look at what is left
        // on disk.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The hook is set only in the child, so it never fires in the test process.
            setWriteStepHookForTesting([step](WriteStep reached) {
                if (int(reached) == step)
                    raise(SIGKILL);
            });
            seedExamples(root.path() + "/starter", to);
            // _exit skips the exit handlers the child inherited; reaching it means the hook never
            // fired, which the status check below catches.
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // Any status other than death by SIGKILL means the chosen step was never reached.
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the seeding reached the replace");

        QCOMPARE(readBytes(to + "/1.bmp"), QByteArray("BM from a copy cut short"));
        QStringList left = entriesOf(to);
        left.removeOne(QStringLiteral("1.bmp"));
        // A leftover is expected when the kill came after the temporary was named, or when unnamed
        // files are not possible and the temporary had a name from the start.
        const bool named = step == int(WriteStep::Named) || !unnamedFilesIn(to);
        QCOMPARE(left.size(), named ? 1 : 0);
        if (named)
            QVERIFY2(isAtomicWriteTemporary(left.first()), qPrintable(left.first()));

        // The next start.
        tidyDataFolder(data);
        // tidyDataFolder, run as at a start, must have removed the temporary, or the listing below
        // would show it; with no examples.lst yet, seeding copies the whole library and replaces
        // the cut-short 1.bmp.
        QVERIFY(seedExamples(root.path() + "/starter", to).ok);
        QCOMPARE(entriesOf(to), (QStringList{"1.bmp", "2.bmp", "examples.lst"}));
        QCOMPARE(readBytes(to + "/1.bmp"), QByteArray("BM one"));
        QCOMPARE(readBytes(to + "/examples.lst"), kList);
    }

    // A starter folder that does not exist fails with an error naming examples.lst, and no
    // examples file is made in the target.
    void seedFromAMissingStarterIsTold() {
        QTemporaryDir root;
        const FileStatus s = seedExamples(root.path() + "/gone", root.path() + "/examples");
        QVERIFY(!s.ok);
        QVERIFY2(s.error.contains("examples.lst"), qPrintable(s.error));
        QVERIFY(!QFileInfo::exists(root.path() + "/examples/examples.lst"));
    }
};

ORBELIN_TEST(tst_DataFolder)
#include "tst_DataFolder.moc"
