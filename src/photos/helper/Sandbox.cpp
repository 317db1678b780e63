#include "photos/helper/Sandbox.h"

#include <asm/ioctls.h>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <linux/landlock.h>
#include <linux/sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orbelin::sandbox {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

void setHard(int resource, rlim_t value) {
    rlimit r{};
    if (getrlimit(resource, &r) != 0)
        return;
    // Lowering both values is always allowed; a ceiling already lower than asked stays.
    if (r.rlim_max != RLIM_INFINITY && r.rlim_max < value)
        value = r.rlim_max;
    r.rlim_cur = value;
    r.rlim_max = value;
    setrlimit(resource, &r);
}

// Landlock's ruleset as the newest kernels read it. The system headers may be older than the
// running kernel and lack the later fields and access bits; the kernel is told how much of the
// structure its ABI version knows.
struct Ruleset {
    std::uint64_t handledAccessFs = 0;
    std::uint64_t handledAccessNet = 0; // ABI 4
    std::uint64_t scoped = 0;           // ABI 6
};

constexpr std::uint64_t kAccessFsRefer = 1ULL << 13;    // ABI 2
constexpr std::uint64_t kAccessFsTruncate = 1ULL << 14; // ABI 3
constexpr std::uint64_t kAccessFsIoctlDev = 1ULL << 15; // ABI 5
constexpr std::uint64_t kAccessNetBindTcp = 1ULL << 0;  // ABI 4
constexpr std::uint64_t kAccessNetConnectTcp = 1ULL << 1;
constexpr std::uint64_t kScopeAbstractUnixSocket = 1ULL << 0; // ABI 6
constexpr std::uint64_t kScopeSignal = 1ULL << 1;

} // namespace

void closeInheritedDescriptors() {
    if (close_range(3, ~0U, 0) == 0)
        return;
    // Kernels before 5.9: every number up to the descriptor limit.
    rlimit r{};
    const long last =
        getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY && r.rlim_cur < 1u << 20
            ? long(r.rlim_cur)
            : 1L << 16;
    for (long fd = 3; fd < last; ++fd)
        close(int(fd));
}

void setHardLimits(unsigned cpuSeconds, unsigned wallSeconds, unsigned long long memoryBytes) {
    setHard(RLIMIT_CORE, 0);
    setHard(RLIMIT_FSIZE, 0); // no file is written: any write fails (the signal is ignored)
    setHard(RLIMIT_CPU, cpuSeconds);
    // A sanitizer build reserves terabytes of shadow memory and is left as it is.
    if (!kSanitizerBuild)
        setHard(RLIMIT_AS, rlim_t(memoryBytes));
    alarm(wallSeconds);
}

int forbidFileChanges() {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1)
        return 0;
    Ruleset ruleset;
    ruleset.handledAccessFs = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                              LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                              LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                              LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                              LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    size_t size = offsetof(Ruleset, handledAccessNet);
    if (abi >= 2)
        ruleset.handledAccessFs |= kAccessFsRefer;
    if (abi >= 3)
        ruleset.handledAccessFs |= kAccessFsTruncate;
    if (abi >= 4) {
        ruleset.handledAccessNet = kAccessNetBindTcp | kAccessNetConnectTcp;
        size = offsetof(Ruleset, scoped);
    }
    if (abi >= 5)
        ruleset.handledAccessFs |= kAccessFsIoctlDev;
    if (abi >= 6) {
        ruleset.scoped = kScopeAbstractUnixSocket | kScopeSignal;
        size = sizeof ruleset;
    }
    const long fd = syscall(SYS_landlock_create_ruleset, &ruleset, size, 0);
    if (fd < 0)
        return 0;
    int inForce = 0;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && syscall(SYS_landlock_restrict_self, int(fd), 0) == 0)
        inForce = int(abi);
    close(int(fd));
    return inForce;
}

bool allowOnlyDecodingCalls(const char** why) {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter) {
        *why = "the system-call filter could not be made";
        return false;
    }
    // The calls decoding needs, with any arguments. Files open read-only (Landlock refuses the
    // rest); writes go to the descriptors the helper holds: its pipes, and what it opened itself.
    static const int kAllowed[] = {
        // descriptors
        SCMP_SYS(read), SCMP_SYS(readv), SCMP_SYS(pread64), SCMP_SYS(preadv), SCMP_SYS(preadv2),
        SCMP_SYS(write), SCMP_SYS(writev), SCMP_SYS(lseek), SCMP_SYS(close), SCMP_SYS(fcntl), SCMP_SYS(dup),
        SCMP_SYS(dup3), SCMP_SYS(poll), SCMP_SYS(ppoll), SCMP_SYS(pselect6), SCMP_SYS(select),
        SCMP_SYS(eventfd2), SCMP_SYS(pipe2),
        // reading files: fonts, settings, the libraries' own data
        SCMP_SYS(open), SCMP_SYS(openat), SCMP_SYS(stat), SCMP_SYS(lstat), SCMP_SYS(fstat),
        SCMP_SYS(newfstatat), SCMP_SYS(statx), SCMP_SYS(statfs), SCMP_SYS(fstatfs), SCMP_SYS(access),
        SCMP_SYS(faccessat), SCMP_SYS(faccessat2), SCMP_SYS(readlink), SCMP_SYS(readlinkat),
        SCMP_SYS(getdents64), SCMP_SYS(getcwd), SCMP_SYS(fadvise64),
        // memory
        SCMP_SYS(brk), SCMP_SYS(mmap), SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(mprotect),
        SCMP_SYS(madvise), SCMP_SYS(mincore), SCMP_SYS(membarrier),
        // threads of this process (Qt converts and scales large pictures on several)
        SCMP_SYS(futex), SCMP_SYS(set_robust_list), SCMP_SYS(get_robust_list), SCMP_SYS(rseq),
        SCMP_SYS(set_tid_address), SCMP_SYS(sched_yield), SCMP_SYS(sched_getaffinity),
        // who and where it is, and what it may use
        SCMP_SYS(getpid), SCMP_SYS(gettid), SCMP_SYS(getuid), SCMP_SYS(geteuid), SCMP_SYS(getgid),
        SCMP_SYS(getegid), SCMP_SYS(getresuid), SCMP_SYS(getresgid), SCMP_SYS(uname), SCMP_SYS(sysinfo),
        SCMP_SYS(getrlimit), SCMP_SYS(getrusage), SCMP_SYS(getrandom),
        // time
        SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres), SCMP_SYS(clock_nanosleep), SCMP_SYS(nanosleep),
        SCMP_SYS(gettimeofday), SCMP_SYS(time), SCMP_SYS(getitimer),
        // signals to itself, exit
        SCMP_SYS(rt_sigaction), SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigreturn), SCMP_SYS(sigaltstack),
        SCMP_SYS(restart_syscall), SCMP_SYS(exit), SCMP_SYS(exit_group)};
    bool ok = true;
    for (const int call : kAllowed)
        // A call the architecture does not have (a negative pseudo number) is simply left out.
        if (call >= 0)
            ok = seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0 && ok;

    // New threads, never new processes. clone3 passes its flags in memory the filter cannot read:
    // it answers "not implemented", and the C library falls back to clone.
    ok = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(clone), 1,
                          SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)) == 0 &&
         ok;
    ok = seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0 && ok;
    // Limits may be read (the C library's getrlimit), never set.
    ok = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 2, SCMP_A0(SCMP_CMP_EQ, 0),
                          SCMP_A2(SCMP_CMP_EQ, 0)) == 0 &&
         ok;
    // abort() and raise() signal this process only.
    const auto self = scmp_datum_t(getpid());
    ok = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1, SCMP_A0(SCMP_CMP_EQ, self)) == 0 && ok;
    // Terminal queries only (isatty, the window size, bytes waiting on a pipe): no faking input
    // into a terminal, no device control.
    for (const unsigned long request : {TCGETS, TIOCGWINSZ, FIONREAD})
        ok = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(ioctl), 1, SCMP_A1(SCMP_CMP_EQ, request)) ==
                 0 &&
             ok;

    // Every thread at once, should the set-up have started any.
    ok = ok && seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    if (!ok) {
        *why = "the system-call filter could not be made";
        seccomp_release(filter);
        return false;
    }
    const int loaded = seccomp_load(filter);
    seccomp_release(filter);
    if (loaded != 0) {
        *why = "the kernel refused the system-call filter";
        return false;
    }
    return true;
}

} // namespace orbelin::sandbox
