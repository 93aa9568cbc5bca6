#pragma once
// A write past the file-size limit (ulimit -f, RLIMIT_FSIZE) must fail like a
// full disk and be reported, not end the program: the kernel's SIGXFSZ would
// kill it in the middle of a save or an album build. The program's entry
// ignores that signal before anything writes.
namespace FileSizeSignal {

void ignore();

}  // namespace FileSizeSignal
