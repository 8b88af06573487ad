#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "tests/support/test_files.h"

// Writes the target's seeds into the folder that ZOR_FUZZ_SEEDS names, before libFuzzer reads its corpus.
extern "C" __attribute__((visibility("default"))) int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("ZOR_FUZZ_SEEDS");
  if (!folder) return 0;
  int number = 0;
  for (const test::Bytes& seed : fuzz::seeds()) {
    test::writeBytes(std::filesystem::path(folder) / ("seed-" + std::to_string(++number)), seed);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::run({data, size});
  return 0;
}
