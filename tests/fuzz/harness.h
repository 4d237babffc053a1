/* tests/fuzz/harness.h: the in-process fuzz harness shared by the targets:
   one compilation per input with the compiler's state restored afterwards,
   exits caught, leaks and left-open files reported, a scratch directory. */
#ifndef ZORB_FUZZ_HARNESS_H
#define ZORB_FUZZ_HARNESS_H

#include <cstddef>
#include <cstdint>
#include <vector>

/* Sets up once: finds and saves the compiler's state sections, installs
   the exit hook and the allocation tracker, makes the scratch directory
   (the working directory of each compilation, TMPDIR its "tmp"), points
   standard input and output at /dev/null.  The harness's own
   LLVMFuzzerInitialize calls it for every target. */
void fuzz_harness_init(void);

/* The bound on the tokens a compilation's preprocessor hands out, which
   fuzz_harness_init sets (cpp_token_limit). */
extern const uint64_t fuzz_token_limit;

/* The scratch directory (absolute, no trailing '/'). */
const char *fuzz_scratch_dir(void);

/* Runs ENTRY (driver_main, compiler_main, ...) on the null-terminated
   ARGV as one compilation: an exit inside returns here with its status.
   Afterwards streams the compilation left open are closed, memory it
   lost is reported as a leak (the process aborts, so libFuzzer keeps the
   input), the memory it still holds is freed, and its globals and the
   environment are put back as they were at start-up. */
int fuzz_run_compilation(int (*entry)(int, char **), char **argv);

/* Runs ENTRY on WORDS followed by "-o /dev/null input.c" (input.c in the
   scratch directory) through fuzz_run_compilation. */
int fuzz_compile_input(int (*entry)(int, char **), std::vector<const char *> words);

/* Whether the last compilation ended through the exit hook. */
bool fuzz_last_run_exited(void);

/* Writes SIZE bytes of DATA to NAME in the scratch directory. */
void fuzz_write_file(const char *name, const uint8_t *data, size_t size);

/* Reports a finding of the harness itself (not a sanitizer's) and aborts. */
[[noreturn]] void fuzz_fail(const char *what, const char *detail);

#endif
