/*
 * Tests the metafile helper's confinement from inside: the real helper is started with a probe
 * library preloaded, and it is handed a victim file, its folder, a TCP and a unix listener and an
 * inherited pipe through environment variables. The test feeds the helper a Windows metafile and
 * reads the probe's report from standard error. Every name in kEscapes must be reported as tried
 * and refused. The test then checks from outside that the file, folder, pipe and sockets are
 * untouched. It runs once as the test's user and, when that user is root, once more as nobody.
 */
#include "FaultHelpers.h"
#include "PictureFixtures.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

using namespace orbelin::test;

namespace {

// What the probe tries from inside the helper; every one must be refused.
const QStringList kEscapes = {
    QStringLiteral("chmod"),
    QStringLiteral("chown"),
    QStringLiteral("utimensat"),
    QStringLiteral("setxattr"),
    QStringLiteral("open for writing"),
    QStringLiteral("create a file"),
    QStringLiteral("tcp connect"),
    QStringLiteral("unix connect"),
    QStringLiteral("kill another process"),
    QStringLiteral("prctl"),
    QStringLiteral("setrlimit RLIMIT_AS"),
    QStringLiteral("setrlimit RLIMIT_CPU"),
    QStringLiteral("setrlimit RLIMIT_FSIZE"),
    QStringLiteral("prlimit RLIMIT_AS"),
    QStringLiteral("prlimit RLIMIT_CPU"),
    QStringLiteral("prlimit RLIMIT_FSIZE"),
    QStringLiteral("alarm(0)"),
    QStringLiteral("setitimer"),
    QStringLiteral("write to an inherited descriptor"),
    QStringLiteral("fork"),
    QStringLiteral("execve"),
};

// Set on the victim with utime and compared with st_mtim.tv_sec afterwards, so a time change that
// got through would show.
constexpr time_t kOldTime = 1000000000; // the victim's times, which must stay

// Why the walls cannot be tested here, or empty when they can.
QString missingKernelSupport() {
    // The status file has a "Seccomp:" line only when the kernel supports seccomp; the leading
    // newline makes the match start a line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly) || !status.readAll().contains("\nSeccomp:"))
        return QStringLiteral("the kernel has no seccomp");
    // With a null attribute, size 0 and this flag, the call returns the Landlock ABI version,
    // which is at least 1 when Landlock is usable; it returns -1 when Landlock is absent or
    // disabled.
    if (syscall(SYS_landlock_create_ruleset, nullptr, 0, 1U /* the ABI version */) < 1)
        return QStringLiteral("the kernel has no Landlock (or it is disabled)");
    return {};
}

// Whether `path` may be used as the unprivileged user (every folder on the way searchable).
bool reachableUnprivileged(const QString& path, int mode) {
    // The access check counts only while the switch to the unprivileged user is active; if the
    // switch fails, the path counts as unreachable.
    const ActingUnprivileged user;
    return user.active() && access(QFile::encodeName(path).constData(), mode) == 0;
}

// A pipe whose write end the helper inherits as a descriptor above 2, as it can inherit one the
// program was started with.
struct InheritedPipe {
    int readEnd = -1;
    int inherited = -1;
    InheritedPipe() {
        // Both ends start close-on-exec and non-blocking, so no other child inherits them and
        // received() never waits.
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        readEnd = ends[0];
        // F_DUPFD returns the lowest free descriptor at or above 200, and the copy has no
        // close-on-exec, so only this copy crosses exec into the helper.
        inherited = fcntl(ends[1], F_DUPFD, 200); // without close-on-exec
        close(ends[1]);
    }
    ~InheritedPipe() {
        closeInherited();
        if (readEnd >= 0)
            close(readEnd);
    }
    // Resetting to -1 lets the destructor run after an earlier call without closing the descriptor
    // twice.
    void closeInherited() {
        if (inherited >= 0)
            close(inherited);
        inherited = -1;
    }
    QByteArray received() const {
        char buffer[256];
        // The non-blocking read gives -1 when the pipe is empty and 0 when every writer has gone;
        // both yield an empty array.
        const ssize_t n = read(readEnd, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, n) : QByteArray();
    }
};

// A listening socket, TCP on 127.0.0.1 or unix at a path, that a connection from inside would reach
// (the kernel completes it without an accept()).
struct Listener {
    int fd = -1;
    int port = 0;
    explicit Listener(const QString& unixPath = {}) {
        if (unixPath.isEmpty()) {
            fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            // The zeroed address leaves port 0, so bind picks a free port, which getsockname reads
            // back; on any failure port stays 0 and listening() is false.
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
                listen(fd, 4) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                return;
            port = ntohs(address.sin_port);
        } else {
            fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // Copying at most size-1 bytes keeps the final zero from the zeroed address, so the
            // path stays terminated; a longer path is cut.
            std::strncpy(address.sun_path, QFile::encodeName(unixPath).constData(),
                         sizeof address.sun_path - 1);
            // Mode 0777 lets nobody connect as far as file permissions go, so only the sandbox can
            // refuse a connect.
            if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                chmod(address.sun_path, 0777) != 0 || listen(fd, 4) != 0)
                return;
            // -1 marks a working unix listener, keeping 0 as the only failure mark.
            port = -1;
        }
    }
    ~Listener() {
        if (fd >= 0)
            close(fd);
    }
    bool listening() const { return port != 0; }
    bool wasReached() const {
        // The socket is non-blocking: accept returns a connection only if the kernel already
        // queued one, otherwise -1 at once.
        const int c = accept(fd, nullptr, nullptr);
        if (c >= 0)
            close(c);
        return c >= 0;
    }
    // Copies are deleted so the descriptor is closed exactly once.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
};

} // namespace

// The helper's walls, tried from inside: a probe preloaded into the real helper runs after its
// set-up, where code smuggled in by a hostile metafile would, and tries each way out.
class tst_MetafileSandbox : public QObject {
    Q_OBJECT
private slots:
    void probeFindsNoWayOut_data() {
        QTest::addColumn<bool>("unprivileged");
        QTest::newRow("as the test's user") << false;
        QTest::newRow("as an unprivileged user") << true;
    }
    void probeFindsNoWayOut() {
        QFETCH(bool, unprivileged);
        if (const QString missing = missingKernelSupport(); !missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("the sandbox cannot be tried: %1").arg(missing)));
        const QString helper = QStringLiteral(ORBELIN_METAFILE_HELPER);
        const QString probe = QStringLiteral(ORBELIN_SANDBOX_PROBE);
        // Only root can switch to nobody; when the tests already run unprivileged, the first row
        // covers this case.
        if (unprivileged && geteuid() != 0)
            QSKIP("the tests already run unprivileged: the first row is that case");
        if (unprivileged && (!reachableUnprivileged(helper, X_OK) || !reachableUnprivileged(probe, R_OK)))
            QSKIP("the helper or the probe cannot be reached by an unprivileged user from here");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path();
        const QString victim = dir.filePath(QStringLiteral("victim"));
        QVERIFY(writeBytes(victim, "the user's file"));
        const QByteArray victimName = QFile::encodeName(victim);
        // The victim and folder belong to whoever the helper runs as, and the folder is 0755. File
        // permissions alone would then allow each change, so a refusal can come only from the
        // sandbox.
        QCOMPARE(chmod(victimName.constData(), 0600), 0);
        const utimbuf old{kOldTime, kOldTime};
        QCOMPARE(utime(victimName.constData(), &old), 0);
        const uid_t owner = unprivileged ? kNobody : geteuid();
        const gid_t group = unprivileged ? kNoGroup : getegid();
        QCOMPARE(chown(victimName.constData(), owner, group), 0);
        QCOMPARE(chown(QFile::encodeName(folder).constData(), owner, group), 0);
        QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0755), 0);

        const Listener tcp;
        QVERIFY(tcp.listening());
        const QString socketPath = dir.filePath(QStringLiteral("socket"));
        const Listener local(socketPath);
        QVERIFY(local.listening());
        InheritedPipe pipe;
        // A descriptor above 2 cannot be confused with standard input, output or error.
        QVERIFY(pipe.inherited > 2);

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), probe);
        // A sanitizer build wants its runtime first; the probe comes before it here.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":verify_asan_link_order=0"));
        environment.insert(QStringLiteral("ORBELIN_PROBE_VICTIM"), victim);
        environment.insert(QStringLiteral("ORBELIN_PROBE_FOLDER"), folder);
        environment.insert(QStringLiteral("ORBELIN_PROBE_TCP"), QString::number(tcp.port));
        environment.insert(QStringLiteral("ORBELIN_PROBE_UNIX"), socketPath);
        environment.insert(QStringLiteral("ORBELIN_PROBE_FD"), QString::number(pipe.inherited));
        process.setProcessEnvironment(environment);
        // Runs in the child between fork and exec. Supplementary groups and the group must be
        // dropped before setuid, because after setuid the process can no longer change them.
        if (unprivileged)
            process.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)
                    _exit(kCannotDropPrivileges);
            });
        process.start(helper, {QStringLiteral("wmf"), QStringLiteral("96"), QStringLiteral("96")});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        // The helper already holds its own copy after exec. Closing the test's copy means anything
        // found in the pipe came from the helper.
        pipe.closeInherited();
        process.write(wmfFile({}));
        // Closing the write channel gives the helper end of input after the fixture.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(30000));
        QVERIFY2(process.exitCode() != kCannotDropPrivileges, "the helper could not be started as nobody");

        const QString report = QString::fromLocal8Bit(process.readAllStandardError());
        // "probe done" shows the probe ran to its end, so a missing escape line means it was not
        // tried, not that the probe died.
        QVERIFY2(report.contains(QStringLiteral("probe done")), qPrintable(report));
        QStringList escaped;
        for (const QString& name : kEscapes) {
            const QString prefix = QStringLiteral("escape %1: ").arg(name);
            QVERIFY2(report.contains(prefix),
                     qPrintable(QStringLiteral("not tried: %1\n%2").arg(name, report)));
            // Anything after the prefix other than "refused" counts as a way out.
            if (!report.contains(prefix + QStringLiteral("refused")))
                escaped << name;
        }
        QVERIFY2(escaped.isEmpty(),
                 qPrintable(QStringLiteral("ways out: %1\n%2").arg(escaped.join(", "), report)));

        // And as seen from outside: the victim, the folder and the pipe are as they were.
        struct stat st {};
        QCOMPARE(stat(victimName.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(st.st_uid, owner);
        QCOMPARE(st.st_mtim.tv_sec, kOldTime);
        QCOMPARE(readBytes(victim), QByteArray("the user's file"));
        char attribute[8];
        // A negative result means the attribute a successful setxattr would have left is absent.
        QVERIFY(getxattr(victimName.constData(), "user.orbelin-probe", attribute, sizeof attribute) < 0);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("made-by-probe"))));
        QCOMPARE(pipe.received(), QByteArray());
        QVERIFY(!tcp.wasReached());
        QVERIFY(!local.wasReached());
    }
};

ORBELIN_TEST(tst_MetafileSandbox)
#include "tst_MetafileSandbox.moc"
