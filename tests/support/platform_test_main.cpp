// The platform layer's tests: files are plain files, opened and saved by
// their names (no album's files below this layer).
#include "support/plain_files.h"
#include "support/test_run.h"

int main(int argc, char** argv) {
  return runTests(argc, argv, [] {
    static PlainFiles files;
    FileAccess::install(files);
  });
}
