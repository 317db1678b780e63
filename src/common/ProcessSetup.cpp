/*
 * Ignores SIGXFSZ so that a write over the file-size limit fails instead.
 */
#include "common/ProcessSetup.h"

#include <csignal>

namespace orbelin {

void prepareProcess() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace orbelin
