/* tests/fuzz/fuzz-preprocessor.cc: fuzz target of the preprocessor through
   `zorb -E`: the input's first byte picks an option set and whether the
   rest is the main file or a header the main file includes. */
#include "tests/fuzz/harness.h"
#include "driver/driver.h"


/* Option sets, picked by the low four bits of the first byte. */
static const char *const option_sets[16][4] = {
    {}, {"-P"}, {"-C"}, {"-dD"},
    {"-M", "-MG"}, {"-trigraphs"}, {"-traditional"}, {"-traditional-cpp"},
    {"-x", "assembler-with-cpp"}, {"-dM"}, {"-P", "-C"}, {"-MM", "-MG", "-MP"},
    {"-pedantic", "-trigraphs"}, {"-undef", "-dN"}, {"-std=c99", "-Wall"},
    {"-traditional", "-C", "-dD"},
};

static const uint8_t main_including_header[] = "#include \"input.h\"\nint after;\n";

/* The first byte chooses the options, the rest is the source. */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  if (size == 0)
    return 0;
  unsigned choice = data[0];
  bool as_header = choice & 0x10;
  if (as_header) {
    fuzz_write_file("input.h", data + 1, size - 1);
    fuzz_write_file("input.c", main_including_header, sizeof main_including_header - 1);
  } else {
    fuzz_write_file("input.c", data + 1, size - 1);
  }
  std::vector<const char *> argv = {"zorb", "-E"};
  for (const char *option : option_sets[choice & 15])
    if (option)
      argv.push_back(option);
  fuzz_compile_input(driver_main, argv);
  return 0;
}
