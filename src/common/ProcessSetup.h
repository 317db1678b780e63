#pragma once

namespace orbelin {

// What every program and tool of the project does first. A file-size limit (ulimit -f) must
// make a write fail with EFBIG, reported like a full disk, rather than end the process with
// SIGXFSZ and lose the user's work: the signal is ignored.
void prepareProcess();

} // namespace orbelin
