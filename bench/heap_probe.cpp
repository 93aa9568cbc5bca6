// A probe a benchmark preloads into the program it measures (LD_PRELOAD):
// a thread of its own writes the heap in use, as malloc counts it (KB), to
// the file named by TESSALY_HEAP_PROBE five times a second. The allocator's
// free lists and the top of its heaps, which the resident set counts, do not
// blur this figure.
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

char target[4096];
char partial[4200];

void* probe(void*) {
  for (;;) {
    const struct mallinfo2 m = mallinfo2();
    if (FILE* f = fopen(partial, "w")) {
      fprintf(f, "%zu\n", (m.uordblks + m.hblkhd) / 1024);
      fclose(f);
      rename(partial, target);
    }
    usleep(200 * 1000);
  }
  return nullptr;
}

__attribute__((constructor)) void startProbe() {
  const char* file = getenv("TESSALY_HEAP_PROBE");
  if (!file || !*file || strlen(file) >= sizeof target) return;
  strcpy(target, file);
  snprintf(partial, sizeof partial, "%s.partial", file);
  unsetenv("LD_PRELOAD");  // for the program itself, not the programs it starts
  pthread_t thread;
  if (pthread_create(&thread, nullptr, probe, nullptr) == 0) pthread_detach(thread);
}

}  // namespace
