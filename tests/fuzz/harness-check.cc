/* tests/fuzz/harness-check.cc: checks the harness itself before a fuzz
   run: memory the compiler's globals hold and memory on the stack of an
   exited compilation are released without a report, a stream left open
   at an exit is closed, globals come back, lost memory fails, an internal
   error is a finding, and the token bound stops input whose preprocessed
   text is exponential, also in the middle of a #warning line. */
#include "tests/fuzz/harness.h"
#include "driver/driver.h"
#include "support/support.h"
#include "toplevel/toplevel.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

/* Globals of the compilation: the harness restores them. */
static char *volatile held;
static int runs_seen;

static int hold_in_global(int, char **)
{
  held = (char *) malloc(100);
  return runs_seen++;
}

static int exit_with_block_on_stack(int, char **)
{
  char *volatile block = (char *) malloc(100);
  block[0] = 1;
  exit_with_cleanup(3);
}

static int exit_with_stream_open(int, char **)
{
  if (!fopen("/dev/null", "r"))
    return 1;
  exit_with_cleanup(4);
}

static int lose_block(int, char **)
{
  char *volatile block = (char *) malloc(100);
  block[0] = 1;
  block = nullptr;
  return block ? 1 : 0;
}

/* An internal error reported outside the consistency checks' abort
   routine, as the output's operand printer does. */
static int report_internal(int, char **)
{
  report_internal_error("output_operand: %s", "invalid expression as operand");
  return 0;
}

/* Runs ENTRY as one compilation in a child process whose standard error
   goes to /dev/null; returns the child's wait status. */
static int wait_status_in_child(int (*entry)(int, char **), char **argv)
{
  pid_t child = fork();
  if (child == 0) {
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0)
      dup2(null_fd, 2);
    fuzz_run_compilation(entry, argv);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

static void expect(bool ok, const char *what)
{
  if (!ok) {
    fprintf(stderr, "harness-check: %s\n", what);
    exit(1);
  }
}

/* Runs `zorb -E` on SOURCE with standard error going to a file; returns
   the status and sets *ERRORS to what was written there. */
static int preprocess_capturing(const std::string &source, std::string *errors)
{
  fuzz_write_file("input.c", (const uint8_t *) source.data(), source.size());
  std::string path = std::string(fuzz_scratch_dir()) + "/errors.txt";
  int saved = dup(2), file_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file_fd, 2);
  close(file_fd);
  int status = fuzz_compile_input(driver_main, {"zorb", "-E"});
  dup2(saved, 2);
  close(saved);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  *errors = text.str();
  return status;
}

/* The bound reached while a #warning line's lexer diagnostics are held
   (in a memory stream, which is on no list the harness can close): the
   message must come out, and the stream be closed, before the exit.  A
   stream left open had its storage freed by the harness while the
   sanitizer still recorded it, and a later stream at that address failed
   the sanitizer's own check. */
static void check_bound_inside_warning(void)
{
  std::string source = "#warning";
  for (uint64_t i = 0; i <= fuzz_token_limit; i++)
    source += " w";
  std::string errors;
  for (int i = 0; i < 2; i++) {
    int status = preprocess_capturing(source + "\n#warning after\n", &errors);
    expect(status == 1 && fuzz_last_run_exited(), "the bound did not stop a #warning line");
    expect(errors.find("w w\n") != std::string::npos
               && errors.find("preprocessing makes more than") != std::string::npos,
           "the bound's message inside a #warning line was lost");
    expect(errors.find("after") == std::string::npos, "the input went on after the bound");
  }
}

int main(void)
{
  fuzz_harness_init();
  char *argv[] = {(char *) "check", nullptr};
  for (int i = 0; i < 3; i++) {
    expect(fuzz_run_compilation(hold_in_global, argv) == 0, "globals not restored");
    expect(held == nullptr, "a held pointer survived the run");
  }
  expect(fuzz_run_compilation(exit_with_block_on_stack, argv) == 3 && fuzz_last_run_exited(),
         "an exit did not return its status");
  expect(fuzz_run_compilation(exit_with_stream_open, argv) == 4, "stream at exit");
  /* Lost memory is a finding (the leak report goes to /dev/null). */
  expect(WIFSIGNALED(wait_status_in_child(lose_block, argv)), "lost memory was not reported");
  /* An internal error is a finding (the harness reports it on the
     standard error it started with: one line is expected here). */
  int status = wait_status_in_child(report_internal, argv);
  expect(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT,
         "an internal error was not a finding");
  /* A macro using its argument twice, nested 20 deep, makes 2^20 tokens:
     past the token bound, so the preprocessor stops with an error. */
  std::string source = "#define T(x) x x\n";
  for (int i = 0; i < 20; i++)
    source += "T(";
  source += "0" + std::string(20, ')') + "\n";
  fuzz_write_file("input.c", (const uint8_t *) source.data(), source.size());
  int quiet = dup(2), null_fd = open("/dev/null", O_WRONLY);
  dup2(null_fd, 2);
  int bounded = fuzz_compile_input(driver_main, {"zorb", "-E"});
  dup2(quiet, 2);
  expect(bounded == 1 && fuzz_last_run_exited(), "the token bound did not stop an expansion");
  check_bound_inside_warning();
  fputs("harness-check: ok\n", stderr);
  return 0;
}
