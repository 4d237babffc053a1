/* tests/fuzz/fuzz-compiler.cc: fuzz target of the whole compiler: the
   compiler proper writes assembler (discarded) for the input; the first
   byte picks the optimisation level and a few code-generation options. */
#include "tests/fuzz/harness.h"
#include "toplevel/toplevel.h"

static const char *const levels[4] = {"-O0", "-O1", "-O2", "-O3"};
static const char *const extras[4] = {
    nullptr, "-fomit-frame-pointer", "-mno-red-zone", "-fno-strict-aliasing",
};

/* The first byte chooses the options, the rest is the source; warnings
   are off so that the run spends its time in code generation. */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size == 0)
    return 0;
  unsigned choice = data[0];
  fuzz_write_file("input.c", data + 1, size - 1);
  std::vector<const char *> argv = {"yul1", "-quiet", "-w", levels[choice & 3]};
  if (const char *extra = extras[(choice >> 2) & 3])
    argv.push_back(extra);
  fuzz_compile_input(compiler_main, argv);
  return 0;
}
