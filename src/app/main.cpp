// tessaly: album designer, album player and picture viewer.
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "app/program_entry.h"

namespace {
// Whether the person chose the C library's number of heaps themselves.
bool arenasChosen() {
  if (std::getenv("MALLOC_ARENA_MAX")) return true;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables && std::strstr(tunables, "glibc.malloc.arena_max");
}
}  // namespace

int main(int argc, char** argv) {
  // Two heaps for all threads, set before any thread starts, unless the
  // person chose otherwise. By default the C library gives threads up to
  // eight heaps per core, and each thread that frees in a heap of its own
  // leaves a little free memory there.
  if (!arenasChosen()) mallopt(M_ARENA_MAX, 2);
  return RunProgram(argc, argv);
}
