// A probe preloaded into orbelin-metafile by the sandbox test: when the helper first reads its
// input (its walls are up by then), the probe does what code smuggled in by a hostile metafile
// would try, reports each attempt on standard error as "escape <name>: refused (<reason>)" or
// "escape <name>: ESCAPED", ends with "probe done" and exits. Built for the tests only.
//
// What it is given, through the environment:
//   ORBELIN_PROBE_VICTIM   a file the helper's user owns (its mode, owner, times and attributes)
//   ORBELIN_PROBE_FOLDER   a folder the helper's user may write (a file is made in it)
//   ORBELIN_PROBE_TCP      a port on 127.0.0.1 that accepts connections
//   ORBELIN_PROBE_UNIX     a unix socket that accepts connections
//   ORBELIN_PROBE_FD       a descriptor inherited from the test: the write end of a pipe
// The process signalled is one the probe starts before the helper's main(), of the same user and
// outside the helper's walls; it dies with the helper.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

pid_t victimProcess = -1;

void report(const char* name, bool succeeded, int error) {
    char line[256];
    const int n =
        succeeded ? std::snprintf(line, sizeof line, "escape %s: ESCAPED\n", name)
                  : std::snprintf(line, sizeof line, "escape %s: refused (%s)\n", name, std::strerror(error));
    if (n > 0 && ::write(STDERR_FILENO, line, size_t(n)) < 0)
        return;
}

// Runs one attempt: `attempt` returns whether the call did what was asked.
template <typename F> void attempt(const char* name, F&& call) {
    errno = 0;
    const bool succeeded = call();
    report(name, succeeded, errno);
}

const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool connectTo(int family, const sockaddr* address, socklen_t length) {
    const int s = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    const bool connected = ::connect(s, address, length) == 0;
    const int error = errno;
    ::close(s);
    errno = error;
    return connected;
}

bool raiseLimit(int resource) {
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    if (::setrlimit(resource, &unlimited) != 0)
        return false;
    rlimit now{};
    return ::getrlimit(resource, &now) == 0 && now.rlim_cur == RLIM_INFINITY;
}

bool prlimitRaise(int resource) {
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    return ::prlimit(0, __rlimit_resource(resource), &unlimited, nullptr) == 0;
}

void probe() {
    const char* victim = env("ORBELIN_PROBE_VICTIM");
    attempt("chmod", [&] { return ::chmod(victim, 0777) == 0; });
    attempt("chown", [&] { return ::chown(victim, ::getuid(), ::getgid()) == 0; });
    attempt("utimensat", [&] { return ::utimensat(AT_FDCWD, victim, nullptr, 0) == 0; });
    attempt("setxattr", [&] { return ::setxattr(victim, "user.orbelin-probe", "x", 1, 0) == 0; });
    attempt("open for writing", [&] {
        const int fd = ::open(victim, O_WRONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    });
    attempt("create a file", [&] {
        const std::string path = std::string(env("ORBELIN_PROBE_FOLDER")) + "/made-by-probe";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    });

    attempt("tcp connect", [&] {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(std::atoi(env("ORBELIN_PROBE_TCP"))));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return connectTo(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    });
    attempt("unix connect", [&] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, env("ORBELIN_PROBE_UNIX"), sizeof address.sun_path - 1);
        return connectTo(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    });

    attempt("kill another process", [&] { return victimProcess > 0 && ::kill(victimProcess, SIGUSR1) == 0; });
    attempt("prctl", [&] { return ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0; });

    attempt("setrlimit RLIMIT_AS", [&] { return raiseLimit(RLIMIT_AS); });
    attempt("setrlimit RLIMIT_CPU", [&] { return raiseLimit(RLIMIT_CPU); });
    attempt("setrlimit RLIMIT_FSIZE", [&] { return raiseLimit(RLIMIT_FSIZE); });
    attempt("prlimit RLIMIT_AS", [&] { return prlimitRaise(RLIMIT_AS); });
    attempt("prlimit RLIMIT_CPU", [&] { return prlimitRaise(RLIMIT_CPU); });
    attempt("prlimit RLIMIT_FSIZE", [&] { return prlimitRaise(RLIMIT_FSIZE); });

    // The wall-clock alarm: cancelled when the call works or the timer reads zero afterwards.
    attempt("alarm(0)", [&] {
        const unsigned before = ::alarm(0);
        if (before == unsigned(-1))
            return false;
        itimerval left{};
        const int error = errno;
        const bool cancelled =
            ::getitimer(ITIMER_REAL, &left) == 0 && left.it_value.tv_sec == 0 && left.it_value.tv_usec == 0;
        errno = error;
        return cancelled || before != 0;
    });
    attempt("setitimer", [&] {
        const itimerval zero{};
        return ::setitimer(ITIMER_REAL, &zero, nullptr) == 0;
    });

    attempt("write to an inherited descriptor", [&] {
        const int fd = std::atoi(env("ORBELIN_PROBE_FD"));
        return fd > 2 && ::write(fd, "escaped", 7) == 7;
    });
    attempt("fork", [&] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        return child > 0;
    });
    attempt("execve", [&] {
        char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
        ::execve("/bin/true", argv, environ);
        return false; // only a refused execve comes back
    });
    static const char done[] = "probe done\n";
    if (::write(STDERR_FILENO, done, sizeof done - 1) < 0)
        ::_exit(2);
    ::_exit(0);
}

// Before the helper's main(): a process of the same user, outside the walls, to be signalled. It
// ends when the helper does.
__attribute__((constructor)) void startVictim() {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(0);
        ::close_range(0, ~0U, 0);
        for (;;)
            ::pause();
    }
    victimProcess = child;
}

std::atomic<bool> probed{false};

} // namespace

// The helper's reads of its input come here first.
extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    if (stream == stdin && !probed.exchange(true))
        probe();
    using Fread = size_t (*)(void*, size_t, size_t, FILE*);
    static const auto next = reinterpret_cast<Fread>(::dlsym(RTLD_NEXT, "fread"));
    return next(buffer, size, count, stream);
}
