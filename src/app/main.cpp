// tessaly: album designer, album player and picture viewer.
#include <malloc.h>

#include "app/program_entry.h"

int main(int argc, char** argv) {
  // Two heaps for all threads, set before any thread starts. By default the C
  // library gives threads up to eight heaps per core: the short-lived threads
  // of reads, saves and lookups then each leave a little free memory in
  // heaps of their own, and a designer session grew by about a kilobyte a
  // command (bench/design_cycle_memory.py: 0.8-1.4 kB, against 0.1 kB with
  // two). Small blocks come from each thread's own cache either way.
  mallopt(M_ARENA_MAX, 2);
  return RunProgram(argc, argv);
}
