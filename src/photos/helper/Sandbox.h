#pragma once

// The walls orbelin-metafile puts around itself before it reads a byte of a metafile. The decoding
// libraries are old C code that parses untrusted files: whatever a hostile file makes them do
// must stay inside this process and end with it.

namespace orbelin::sandbox {

// Closes every descriptor above standard error: the helper keeps nothing it inherited from the
// program (or from whatever started the program) but its pipes.
void closeInheritedDescriptors();

// Hard limits (the ceiling as well as the current value, so code inside cannot raise them again):
// no core file, no file growth, `cpuSeconds` of processor time and, outside sanitizer builds, an
// address space of `memoryBytes`. The alarm that ends the process after `wallSeconds` is set here
// too; the system-call filter keeps it from being cancelled.
void setHardLimits(unsigned cpuSeconds, unsigned wallSeconds, unsigned long long memoryBytes);

// Takes away, through Landlock and as far as the running kernel offers it (its ABI version is
// asked): every change to the file system (writing, truncating, creating, removing, renaming,
// linking), ioctl on devices opened from now on, TCP binding and connecting, connecting to
// abstract unix sockets outside, and signals to processes outside. Reading stays allowed: the
// libraries read fonts and settings. Returns the Landlock ABI version in force, 0 when the kernel
// has none.
int forbidFileChanges();

// Installs the system-call filter (libseccomp): an allow-list of what decoding needs (reading and
// writing open descriptors, opening files, memory, threads of this process, time, signals to
// itself, exit); every other call fails with EPERM. False, with the reason, when the filter could
// not be installed: the helper then refuses to draw.
bool allowOnlyDecodingCalls(const char** why);

} // namespace orbelin::sandbox
