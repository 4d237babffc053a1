/* tests/c/test-core-setup.h: the C front end's start-up as the compiler
   runs it (reader, options, declarations, standard types and builtins),
   run in a child process so that each dialect starts afresh and the
   other tests of this program keep their own start-up. */
#ifndef ZORB_TESTS_C_CORE_SETUP_H
#define ZORB_TESTS_C_CORE_SETUP_H

#include "c/c.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

inline source_location_entry core_test_main_file{"t.c", nullptr, 0, 0};

/* Decodes the C options OPTIONS (a null-terminated list; "-pedantic"
   and "-traditional" are the toplevel's and set here) and starts the
   declarations, as the front-end start does. */
inline void core_start(const char *const *options)
{
  tree_test_start();
  init_global_diagnostic_record();
  compiler_program_name = "yul1";
  source_location_top = &core_test_main_file;
  current_input_file = "t.c";
  current_input_line = 1;
  c_prepare_options();
  for (const char *const *o = options; o && *o; o++) {
    if (strcmp(*o, "-pedantic") == 0) {
      pedantic_flag = 1;
      continue;
    }
    char *args[2] = {(char *) *o, nullptr};
    c_handle_option(1, args);
  }
  sizetype_is_set = 0;
  types_laid_out_early = nullptr;
  c_init_declarations();
  add_c_tree_codes();
  init_default_attribute_lists();
}

/* Diagnostics of the child go to a memory stream read by core_messages. */
inline char *core_message_text;
inline size_t core_message_size;

inline void core_capture_messages(void)
{
  global_diagnostic_record.buffer.stream = open_memstream(&core_message_text, &core_message_size);
}

inline std::string core_messages(void)
{
  fflush(global_diagnostic_record.buffer.stream);
  std::string s(core_message_text ? core_message_text : "", core_message_size);
  fclose(global_diagnostic_record.buffer.stream);
  core_capture_messages();
  return s;
}

/* Failures found in a child, printed to its standard error; the child's
   exit status is their number. */
inline std::vector<std::string> core_failures;

inline void core_check(bool ok, const std::string &what)
{
  if (!ok)
    core_failures.push_back(what);
}

[[noreturn]] inline void core_finish(void)
{
  for (const std::string &f : core_failures)
    fprintf(stderr, "FAILED: %s\n", f.c_str());
  fflush(stderr);
  _exit(core_failures.empty() ? 0 : 1);
}

/* Runs BODY in a child started with OPTIONS; passes when no check failed. */
template <class F> void core_child(const char *const *options, F body)
{
  auto run = [&] {
    core_start(options);
    core_capture_messages();
    body();
    core_finish();
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

/* Runs BODY in a child; it must end the compilation with MESSAGE (a
   regular expression). */
template <class F>
void core_child_error(const char *const *options, F body, const std::string &message)
{
  auto run = [&] {
    core_start(options);
    body();
    _exit(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(1), message);
}

inline tree core_global(const char *name)
{
  return identifier_global_binding(identifier_for_text(name));
}

#endif
