/* c/c-opts.cc: the C front end's option decoder: every argument goes to
   the preprocessor's decoder first, then to the C dialect and warning
   options below. */
#include "c/c.h"
#include "base/base.h"
#include "preprocessor/preprocessor.h"
#include "tree/tree.h"

// Decodes one command-line argument at a time into the global flags defined here and a few shared
// ones. c_handle_option gives the argument to the preprocessor's decoder, then tries the -f
// decoders, -ansi and the -W decoder; the first of these C steps to recognize it ends the search.
// Plain on/off options are table rows that point at their flag, while options that touch several
// flags have branches of their own. Arguments take effect in the order they arrive, so a later one
// overwrites what an earlier one stored unless a branch tests the old value first.
int c_traditional, c_iso94, c_iso99, c_no_asm_keywords, c_no_builtins;
int c_no_nonstandard_builtins, c_hosted = 1, c_nonstandard_format_attributes = 1;
int c_allow_single_precision, c_signed_bitfields = 1, c_bitfield_signedness_explicit;
int c_short_wchar, c_short_double, c_cond_mismatch;

// Both start at -1, a value that no option here stores in them, so an untouched flag can be told
// from one set to 0 or 1.
int warn_implicit_function_declaration = -1, warn_sign_compare = -1;
int warn_long_long = 1, warn_multichar = 1, warn_div_by_zero = 1;
// warn_main holds 1 after -Wmain, -1 after -Wno-main and 2 when -Wall turned it on;
// warn_unknown_pragmas holds 1 from -Wall and 2 from its own option.
int warn_main, warn_unknown_pragmas;
int warn_implicit_int, warn_write_strings, warn_cast_qual, warn_bad_function_cast;
int warn_missing_format_attribute, warn_pointer_arith, warn_strict_prototypes;
int warn_missing_prototypes, warn_missing_declarations, warn_redundant_decls;
int warn_nested_externs, warn_traditional, warn_format, warn_format_y2k;
int warn_format_extra_args, warn_format_nonliteral, warn_format_security;
int warn_char_subscripts, warn_conversion, warn_parentheses, warn_sequence_point;
int warn_missing_braces, warn_float_equal;

preprocessor_reader *c_preprocessor_reader;
// Linked newest first; a name disabled twice gets two entries, since nothing looks for duplicates.
disabled_builtin_name *disabled_builtin_names;

// Level 0 clears all five format flags and level 2 sets all five to 2. Level 1 sets only the first
// three, so -Wformat-security followed by -Wformat keeps the security check on.
void set_format_warning_level(int level)
{
  warn_format = level;
  warn_format_y2k = level;
  warn_format_extra_args = level;
  if (level != 1) {
    warn_format_nonliteral = level;
    warn_format_security = level;
  }
}

void disable_builtin_function(const char *name)
{
  // A name with this prefix is refused and the list stays as it was. The option still counts as
  // recognized, because the caller returns true either way.
  if (strncmp(name, "__builtin_", 10) == 0) {
    report_error("cannot disable built-in function `%s'", name);
    return;
  }
  disabled_builtin_name *n = (disabled_builtin_name *) malloc_or_exit(sizeof *n);
  n->name = strdup_or_exit(name);
  n->next = disabled_builtin_names;
  disabled_builtin_names = n;
}

// The dialect flag and the shared flag must hold the same value, so changes to either go through
// here.
static void set_traditional(int on)
{
  c_traditional = on;
  flag_traditional = on;
}

/* -std= values: the iso94, iso99, no-asm-keywords, no-nonstandard-builtins
   and nonstandard-format-attributes settings. */
static const struct c_dialect {
  // The columns after the name are copied into the flags one for one: "c89" gives iso94 0, iso99
  // 0, no asm keyword, no nonstandard built-ins and no nonstandard format attributes, while
  // "vorn99" gives 1, 1, 0, 0, 1.
  const char *name;
  int iso94, iso99, no_asm, no_nonstandard, nonstandard_formats;
} c_dialects[] = {
  {"iso9899:1990", 0, 0, 1, 1, 0},   {"c89", 0, 0, 1, 1, 0},
  {"iso9899:199409", 1, 0, 1, 1, 0}, {"iso9899:199x", 1, 1, 1, 1, 0},
  {"iso9899:1999", 1, 1, 1, 1, 0},   {"c9x", 1, 1, 1, 1, 0},
  {"c99", 1, 1, 1, 1, 0},            {"vorn89", 0, 0, 0, 0, 1},
  {"vorn9x", 1, 1, 0, 0, 1},         {"vorn99", 1, 1, 0, 0, 1},
};

static void set_c_standard(const char *name)
{
  for (const c_dialect &d : c_dialects)
    if (strcmp(name, d.name) == 0) {
      // Choosing a standard cancels an earlier -traditional. This happens only on a match, so an
      // unknown name reports an error and leaves the previous dialect in force.
      set_traditional(0);
      c_iso94 = d.iso94;
      c_iso99 = d.iso99;
      c_no_asm_keywords = d.no_asm;
      c_no_nonstandard_builtins = d.no_nonstandard;
      c_nonstandard_format_attributes = d.nonstandard_formats;
      return;
    }
  report_error("unknown C standard `%s'", name);
}

/* Options that set one flag to 1 and whose "no-" form sets it to 0. */
static const struct c_flag_option {
  // "on" is the spelling that stores 1, which is not always the positive one: -fno-asm stores 1 in
  // c_no_asm_keywords and -fasm stores 0.
  const char *on, *off;
  int *flag;
} c_flag_options[] = {
  {"-fshort-enums", "-fno-short-enums", &flag_short_enums},
  {"-fshort-wchar", "-fno-short-wchar", &c_short_wchar},
  {"-fcond-mismatch", "-fno-cond-mismatch", &c_cond_mismatch},
  {"-fshort-double", "-fno-short-double", &c_short_double},
  {"-fno-asm", "-fasm", &c_no_asm_keywords},
  {"-fno-builtin", "-fbuiltin", &c_no_builtins},
};

static const struct c_warning_option {
  // "on" may be null for an option whose positive form is not taken here; "off" must be present in
  // each row because it is compared without a test.
  const char *on, *off;
  int *flag;
} c_warning_options[] = {
  {"-Wimplicit-function-declaration", "-Wno-implicit-function-declaration",
   &warn_implicit_function_declaration},
  {"-Wimplicit-int", "-Wno-implicit-int", &warn_implicit_int},
  {"-Wlong-long", "-Wno-long-long", &warn_long_long},
  {"-Wwrite-strings", "-Wno-write-strings", &warn_write_strings},
  {"-Wcast-qual", "-Wno-cast-qual", &warn_cast_qual},
  {"-Wbad-function-cast", "-Wno-bad-function-cast", &warn_bad_function_cast},
  {nullptr, "-Wno-missing-noreturn", &warn_missing_noreturn},
  {"-Wmissing-format-attribute", "-Wno-missing-format-attribute",
   &warn_missing_format_attribute},
  {"-Wpointer-arith", "-Wno-pointer-arith", &warn_pointer_arith},
  {"-Wstrict-prototypes", "-Wno-strict-prototypes", &warn_strict_prototypes},
  {"-Wmissing-prototypes", "-Wno-missing-prototypes", &warn_missing_prototypes},
  {"-Wmissing-declarations", "-Wno-missing-declarations", &warn_missing_declarations},
  {"-Wredundant-decls", "-Wno-redundant-decls", &warn_redundant_decls},
  {"-Wnested-externs", "-Wno-nested-externs", &warn_nested_externs},
  {"-Wtraditional", "-Wno-traditional", &warn_traditional},
};

static const struct c_warning_option c_late_warning_options[] = {
  {"-Wformat-y2k", "-Wno-format-y2k", &warn_format_y2k},
  {"-Wformat-extra-args", "-Wno-format-extra-args", &warn_format_extra_args},
  {"-Wformat-nonliteral", "-Wno-format-nonliteral", &warn_format_nonliteral},
  {"-Wformat-security", "-Wno-format-security", &warn_format_security},
  {"-Wchar-subscripts", "-Wno-char-subscripts", &warn_char_subscripts},
  {"-Wconversion", "-Wno-conversion", &warn_conversion},
  {"-Wparentheses", "-Wno-parentheses", &warn_parentheses},
  {"-Wreturn-type", "-Wno-return-type", &warn_return_type},
  {"-Wsequence-point", "-Wno-sequence-point", &warn_sequence_point},
};

static const struct c_warning_option c_final_warning_options[] = {
  {"-Wmissing-braces", "-Wno-missing-braces", &warn_missing_braces},
  {"-Wsign-compare", "-Wno-sign-compare", &warn_sign_compare},
  {"-Wfloat-equal", "-Wno-float-equal", &warn_float_equal},
  {"-Wmultichar", "-Wno-multichar", &warn_multichar},
  {"-Wdiv-by-zero", "-Wno-div-by-zero", &warn_div_by_zero},
};

/* The preprocessor's warnings, acted on by its own decoder. */
static const char *const c_preprocessor_warnings[] = {
  "-Wcomment", "-Wno-comment", "-Wcomments", "-Wno-comments", "-Wtrigraphs",
  "-Wno-trigraphs", "-Wundef", "-Wno-undef", "-Wimport", "-Wno-import",
};

// Taking the table by reference keeps its length n in the type, so one function serves tables of
// different sizes without an end marker.
template <size_t n>
static bool match_on_off(const c_warning_option (&table)[n], const char *arg)
{
  for (const c_warning_option &o : table) {
    // The null test must come before strcmp: the missing-noreturn row has no "on" spelling.
    if (o.on && strcmp(arg, o.on) == 0) {
      *o.flag = 1;
      return true;
    }
    if (strcmp(arg, o.off) == 0) {
      *o.flag = 0;
      return true;
    }
  }
  return false;
}

static void set_all_warnings(void)
{
  // A 1 already stored is kept; 2 marks the warning as turned on only through this group.
  if (warn_uninitialized != 1)
    warn_uninitialized = 2;
  warn_implicit_int = 1;
  warn_implicit_function_declaration = 1;
  warn_return_type = 1;
  set_unused_warnings(1);
  warn_switch = 1;
  // This also puts the y2k and extra-args flags back to 1, so -Wno-format-y2k has to follow -Wall
  // to have an effect.
  set_format_warning_level(1);
  warn_char_subscripts = warn_parentheses = warn_sequence_point = 1;
  warn_missing_braces = 1;
  // The 2 tells this setting from an explicit -Wmain, which stores 1; -ffreestanding relies on the
  // difference.
  warn_main = 2;
  warn_unknown_pragmas = 1;
}

/* The -f options of the C dialect; 1 when the argument was one. */
static bool decode_c_f_option(const char *arg)
{
  if (strcmp(arg, "-ftraditional") == 0 || strcmp(arg, "-traditional") == 0) {
    report_warning("-traditional is deprecated and may be removed");
    set_traditional(1);
  } else if (strcmp(arg, "-fallow-single-precision") == 0)
    c_allow_single_precision = 1;
  else if (strcmp(arg, "-fhosted") == 0 || strcmp(arg, "-fno-freestanding") == 0) {
    c_hosted = 1;
    // Besides undoing -ffreestanding, this cancels an earlier -fno-builtin, since both use the
    // same flag.
    c_no_builtins = 0;
  } else if (strcmp(arg, "-ffreestanding") == 0 || strcmp(arg, "-fno-hosted") == 0) {
    c_hosted = 0;
    c_no_builtins = 1;
    // Only the value left by -Wall is dropped: "-Wall -ffreestanding" ends with 0, while "-Wmain
    // -ffreestanding" keeps 1. With -ffreestanding first, a later -Wall still stores 2.
    if (warn_main == 2)
      warn_main = 0;
  } else if (strcmp(arg, "-fnotraditional") == 0 || strcmp(arg, "-fno-traditional") == 0)
    set_traditional(0);
  else if (strncmp(arg, "-std=", 5) == 0)
    set_c_standard(arg + 5);
  else if (strcmp(arg, "-fdollars-in-identifiers") == 0
           || strcmp(arg, "-fno-dollars-in-identifiers") == 0)
    ;
  else if (strcmp(arg, "-fsigned-char") == 0 || strcmp(arg, "-fno-unsigned-char") == 0)
    plain_char_signed_flag = 1;
  else if (strcmp(arg, "-funsigned-char") == 0 || strcmp(arg, "-fno-signed-char") == 0)
    plain_char_signed_flag = 0;
  else if (strcmp(arg, "-fsigned-bitfields") == 0
           || strcmp(arg, "-fno-unsigned-bitfields") == 0)
    c_signed_bitfields = c_bitfield_signedness_explicit = 1;
  else if (strcmp(arg, "-funsigned-bitfields") == 0
           || strcmp(arg, "-fno-signed-bitfields") == 0) {
    c_signed_bitfields = 0;
    // Recorded for both signednesses, so that an explicit request can be told from the default of
    // signed bit-fields.
    c_bitfield_signedness_explicit = 1;
  } else
    return false;
  // Reached by every branch that matched, including the dollars-in-identifiers one, which sets
  // nothing here, and -std= with an unknown name, which has already reported its error.
  return true;
}

static bool decode_c_table_f_option(const char *arg)
{
  // Whole strings are compared, so plain -fno-builtin matches its row while -fno-builtin-printf
  // falls through to the prefix test below and disables only "printf".
  for (const c_flag_option &o : c_flag_options) {
    if (strcmp(arg, o.on) == 0) {
      *o.flag = 1;
      return true;
    }
    if (strcmp(arg, o.off) == 0) {
      *o.flag = 0;
      return true;
    }
  }
  if (strncmp(arg, "-fno-builtin-", 13) == 0) {
    disable_builtin_function(arg + 13);
    return true;
  }
  // Last resort for -f arguments: the text after "-f" is offered as a tree dump option, and its
  // answer decides whether the argument was recognized.
  return strncmp(arg, "-f", 2) == 0 && tree_dump_option_p(arg + 2);
}

static bool decode_c_W_option(const char *arg)
{
  if (strcmp(arg, "-Werror-implicit-function-declaration") == 0)
    warn_implicit_function_declaration = 2;
  else if (strcmp(arg, "-Wimplicit") == 0) {
    warn_implicit_int = 1;
    // The 2 from -Werror-implicit-function-declaration survives a later -Wimplicit, but
    // -Wno-implicit clears it.
    if (warn_implicit_function_declaration != 2)
      warn_implicit_function_declaration = 1;
  } else if (strcmp(arg, "-Wno-implicit") == 0)
    warn_implicit_int = warn_implicit_function_declaration = 0;
  else if (match_on_off(c_warning_options, arg))
    ;
  else if (strncmp(arg, "-Wformat=", 9) == 0)
    set_format_warning_level(atoi(arg + 9));
  else if (strcmp(arg, "-Wformat") == 0)
    set_format_warning_level(1);
  else if (strcmp(arg, "-Wno-format") == 0)
    set_format_warning_level(0);
  else if (match_on_off(c_late_warning_options, arg))
    ;
  else {
    // Claimed without setting a flag, because c_handle_option has already passed the argument to
    // the preprocessor's decoder.
    for (const char *w : c_preprocessor_warnings)
      if (strcmp(arg, w) == 0)
        return true;
    if (match_on_off(c_final_warning_options, arg))
      ;
    else if (strcmp(arg, "-Wmain") == 0)
      warn_main = 1;
    else if (strcmp(arg, "-Wno-main") == 0)
      warn_main = -1;
    else if (strcmp(arg, "-Wunknown-pragmas") == 0)
      warn_unknown_pragmas = 2;
    else if (strcmp(arg, "-Wno-unknown-pragmas") == 0)
      warn_unknown_pragmas = 0;
    else if (strcmp(arg, "-Wall") == 0)
      set_all_warnings();
    else
      return false;
  }
  return true;
}

// Returns 1 when a C decoder takes the argument and otherwise whatever the preprocessor's decoder
// returned. The preprocessor is asked even for options that the C side takes, since some concern
// both.
int c_handle_option(int remaining, char **arguments)
{
  int used = cpp_process_option(c_preprocessor_reader, remaining, arguments, 0);
  const char *arg = arguments[0];
  if (decode_c_f_option(arg) || decode_c_table_f_option(arg))
    return 1;
  if (strcmp(arg, "-ansi") == 0) {
    set_c_standard("c89");
    return 1;
  }
  if (strncmp(arg, "-W", 2) == 0 && decode_c_W_option(arg))
    return 1;
  return used;
}
