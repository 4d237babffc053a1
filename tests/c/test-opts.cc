/* Tests of the C option decoder: each option sets what it names (and its
   no- form undoes it), the dialects, the combined forms (-Wall,
   -Wimplicit, -ffreestanding), and what the decoder refuses.  Each row
   runs in a child that makes the reader and decodes its options. */
#include "tests/c/test-core-setup.h"

namespace {

// Prepares the tree layer, the diagnostics and the reader's option settings, then feeds OPTIONS to
// the decoder one at a time in the order given, so a later option can undo an earlier one. OPTIONS
// ends with a null pointer, and a null OPTIONS leaves the prepared settings as they are. The
// settings are globals, which is why the callers run this in a child process.
void decode_options(const char *const *options)
{
  tree_test_start();
  init_global_diagnostic_record();
  compiler_program_name = "yul1";
  c_prepare_options();
  for (const char *const *o = options; o && *o; o++) {
    // Each option is offered as an argument list of its own with a count of 1. The cast is needed
    // because the decoder takes pointers to non-const char.
    char *args[2] = {(char *) *o, nullptr};
    c_handle_option(1, args);
  }
}

/* Runs BODY after decoding OPTIONS in a child; passes when no check failed. */
template <class F> void options_child(const char *const *options, F body)
{
  // core_finish has to come last: EXPECT_EXIT wants the child to exit by itself, and a body that
  // merely returned would fail the test.
  auto run = [&] {
    decode_options(options);
    body();
    core_finish();
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

/* Decoding OPTIONS must end the compilation with MESSAGE. */
void options_error(const char *const *options, const std::string &message)
{
  // An option that is wrongly accepted reaches _exit(0), which does not match the expected status
  // 1. MESSAGE is matched as a regular expression anywhere in the child's stderr, so characters
  // special to one would need escaping.
  auto run = [&] {
    decode_options(options);
    _exit(0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(1), message);
}

// FLAG points at a global and is read only in the child, after decoding. OPTIONS carries no
// terminating null; the loop over the rows adds it.
struct option_row {
  std::vector<const char *> options;
  int *flag;
  int expected;
};

// A row checks one flag, so an option that sets several, such as -ffreestanding or -Wall, has
// several rows. Some flags hold more than 0 and 1: warn_main is 1 from -Wmain, -1 from -Wno-main
// and 2 from -Wall, and -ffreestanding after -Wall brings it to 0. A weaker option must not lower
// a stronger one: -Wimplicit leaves the 2 set by -Werror-implicit-function-declaration.
TEST(COptions, EachOptionSetsItsFlag)
{
  static const std::vector<option_row> rows = {
      {{"-fshort-enums"}, &flag_short_enums, 1},
      {{"-fshort-enums", "-fno-short-enums"}, &flag_short_enums, 0},
      {{"-fshort-wchar"}, &c_short_wchar, 1},
      {{"-fcond-mismatch"}, &c_cond_mismatch, 1},
      {{"-fshort-double"}, &c_short_double, 1},
      {{"-fno-asm"}, &c_no_asm_keywords, 1},
      {{"-fno-asm", "-fasm"}, &c_no_asm_keywords, 0},
      {{"-fno-builtin"}, &c_no_builtins, 1},
      {{"-fallow-single-precision"}, &c_allow_single_precision, 1},
      {{"-ffreestanding"}, &c_hosted, 0},
      {{"-ffreestanding"}, &c_no_builtins, 1},
      {{"-fno-hosted", "-fhosted"}, &c_hosted, 1},
      {{"-ffreestanding", "-fno-freestanding"}, &c_no_builtins, 0},
      {{"-funsigned-char"}, &plain_char_signed_flag, 0},
      {{"-funsigned-char", "-fno-unsigned-char"}, &plain_char_signed_flag, 1},
      {{"-funsigned-bitfields"}, &c_signed_bitfields, 0},
      {{"-fno-signed-bitfields"}, &c_bitfield_signedness_explicit, 1},
      {{"-fsigned-bitfields"}, &c_signed_bitfields, 1},
      {{"-std=c99"}, &c_iso99, 1},
      {{"-std=c99"}, &c_no_asm_keywords, 1},
      {{"-std=iso9899:199409"}, &c_iso94, 1},
      {{"-std=iso9899:199409"}, &c_iso99, 0},
      {{"-std=vorn99"}, &c_nonstandard_format_attributes, 1},
      {{"-std=vorn89"}, &c_no_nonstandard_builtins, 0},
      {{"-ansi"}, &c_no_nonstandard_builtins, 1},
      {{"-ansi"}, &c_iso94, 0},
      {{"-Wimplicit-int"}, &warn_implicit_int, 1},
      {{"-Wlong-long", "-Wno-long-long"}, &warn_long_long, 0},
      {{"-Wno-missing-noreturn"}, &warn_missing_noreturn, 0},
      {{"-Wstrict-prototypes"}, &warn_strict_prototypes, 1},
      {{"-Wtraditional"}, &warn_traditional, 1},
      {{"-Wconversion"}, &warn_conversion, 1},
      {{"-Wreturn-type"}, &warn_return_type, 1},
      {{"-Wsign-compare"}, &warn_sign_compare, 1},
      {{"-Wno-sign-compare"}, &warn_sign_compare, 0},
      {{"-Wno-multichar"}, &warn_multichar, 0},
      {{"-Wno-div-by-zero"}, &warn_div_by_zero, 0},
      {{"-Wmain"}, &warn_main, 1},
      {{"-Wno-main"}, &warn_main, -1},
      {{"-Wall"}, &warn_main, 2},
      {{"-Wall", "-ffreestanding"}, &warn_main, 0},
      {{"-Wunknown-pragmas"}, &warn_unknown_pragmas, 2},
      {{"-Wall"}, &warn_unknown_pragmas, 1},
      {{"-Wall"}, &warn_missing_braces, 1},
      {{"-Wall"}, &warn_implicit_function_declaration, 1},
      {{"-Werror-implicit-function-declaration", "-Wimplicit"},
       &warn_implicit_function_declaration, 2},
      {{"-Wimplicit", "-Wno-implicit"}, &warn_implicit_int, 0},
      {{"-Wformat"}, &warn_format, 1},
      {{"-Wformat=2"}, &warn_format, 2},
      {{"-Wformat", "-Wno-format"}, &warn_format, 0},
      {{"-Wformat-y2k"}, &warn_format_y2k, 1},
      {{"-Wno-format-extra-args"}, &warn_format_extra_args, 0},
  };
  for (const option_row &row : rows) {
    // The copy gets the null pointer that ends the loop in decode_options. The description is
    // built from the row itself, because making a std::string from that null pointer would be
    // undefined.
    std::vector<const char *> options = row.options;
    options.push_back(nullptr);
    std::string what;
    for (const char *o : row.options)
      what += std::string(o) + " ";
    options_child(options.data(), [&] {
      // The flag must be read here, inside the child; in the parent it still has its old value.
      core_check(*row.flag == row.expected,
                 what + "gives " + std::to_string(*row.flag) + ", expected "
                     + std::to_string(row.expected));
    });
  }
}

/* The decoder's answer: 1 for its own options and the preprocessor's
   warnings, 0 for what it does not know. */
TEST(COptions, ClaimedAndUnclaimed)
{
  // No options are decoded beforehand, so the body calls the decoder itself and looks at its
  // answer.
  options_child(nullptr, [&] {
    for (const char *claimed : {"-Wcomment", "-Wno-trigraphs", "-Wundef", "-fdump-tree-original",
                                "-fno-builtin-memcpy", "-fdollars-in-identifiers"}) {
      char *args[2] = {(char *) claimed, nullptr};
      core_check(c_handle_option(1, args) == 1, std::string(claimed) + " is claimed");
    }
    // "-Wformatx" begins like the known -Wformat, so it shows that a matching prefix is not
    // enough.
    for (const char *unknown : {"-Wfoo", "-fbar", "-Wformatx"}) {
      char *args[2] = {(char *) unknown, nullptr};
      core_check(c_handle_option(1, args) == 0, std::string(unknown) + " is not claimed");
    }
  });
}

// The accepted neighbours are in the tests above: -std=c99 is known while c11 is not, and
// -fno-builtin- takes memcpy but refuses a name that already starts with __builtin_.
TEST(COptions, Errors)
{
  const char *const unknown_standard[] = {"-std=c11", nullptr};
  options_error(unknown_standard, "unknown C standard `c11'");
  const char *const builtin_name[] = {"-fno-builtin-__builtin_memcpy", nullptr};
  options_error(builtin_name, "cannot disable built-in function `__builtin_memcpy'");
}

}  // namespace
