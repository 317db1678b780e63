// Stand-ins for the metafile helper that fail the way an old decoder library can: one crashes
// once it has the bytes, one never answers. Built for the tests only.
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main() {
    char chunk[4096];
    while (std::fread(chunk, 1, sizeof chunk, stdin) > 0) {
    }
#ifdef ORBELIN_HELPER_HANGS
    for (;;)
        pause();
#else
    // The default action, even where a sanitizer's handler would turn the crash into an exit.
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
    return 0;
#endif
}
