/* tests/fuzz/fuzz-syntax.cc: fuzz target of the C front end: the compiler
   proper with -fsyntax-only on the input; the first byte picks the
   language standard and the pedantic setting. */
#include "tests/fuzz/harness.h"
#include "toplevel/toplevel.h"


static const char *const standards[8] = {
    nullptr, "-std=c89", "-std=iso9899:1990", "-std=iso9899:199409",
    "-std=vorn89", "-std=c99", "-std=vorn99", "-ansi",
};
static const char *const pedantic_settings[4] = {
    nullptr, "-pedantic", "-pedantic-errors", "-w",
};

/* The first byte chooses the options, the rest is the source. */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size == 0)
    return 0;
  unsigned choice = data[0];
  fuzz_write_file("input.c", data + 1, size - 1);
  std::vector<const char *> argv = {"yul1", "-quiet", "-fsyntax-only"};
  if (const char *standard = standards[choice & 7])
    argv.push_back(standard);
  if (const char *pedantic = pedantic_settings[(choice >> 3) & 3])
    argv.push_back(pedantic);
  fuzz_compile_input(compiler_main, argv);
  return 0;
}
