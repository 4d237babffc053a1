/* toplevel/opts-tables.cc: the option tables of the compiler proper (-f,
   -W, -g, the documented language options), the --help and --target-help
   texts, the version banner and the listing of the options in force. */
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"

// Turns one entry of the option list into a table row. The row keeps the address of the option
// variable, so decode_table_option can set it and print_option_listing can read it through the
// table; `on' is the value the plain name stores.
#define FLAG_ROW(name, var, on, help) {name, &var, on, help},
const flag_option_entry flag_option_table[FLAG_OPTION_COUNT] = {FLAG_OPTIONS(FLAG_ROW)};
#define FLAG_COUNT_ONE(name, var, on, help) +1
// A declared array size larger than the list would compile and leave zero-filled rows at the end.
// Their null names would reach strcmp in decode_table_option, which starts at the last row, so a
// wrong count has to stop the build here.
static_assert(0 FLAG_OPTIONS(FLAG_COUNT_ONE) == FLAG_OPTION_COUNT, "97 -f options");

// Warning entries have no value column: the plain name always stores 1 and the no- form therefore
// 0.
#define WARNING_ROW(name, var, help) {name, &var, 1, help},
const flag_option_entry warning_option_table[WARNING_OPTION_COUNT] = {
  WARNING_OPTIONS(WARNING_ROW)};
#define WARNING_COUNT_ONE(name, var, help) +1
static_assert(0 WARNING_OPTIONS(WARNING_COUNT_ONE) == WARNING_OPTION_COUNT, "19 -W options");

// Columns as decode_g_option uses them: the text after -g, the format kind (0 lets the decoder
// take the default, kind 1), whether extensions are used, the help text. The empty suffix matches
// any text but is accepted only when nothing or a digit follows, so it takes -g and -g3 and leaves
// -gcoff to its own row. The null suffix ends the search and must stay last.
const debug_format_option debug_format_options[] = {
  {"", 0, 1, "Generate debugging info in default format"},
  {"gdb", 0, 1, "Generate debugging info in default extended format"},
  {"stabs", 1, 0, "Generate STABS format debug info"},
  {"stabs+", 1, 1, "Generate extended STABS format debug info"},
  {"coff", 2, 0, "Generate COFF format debug info"},
  {nullptr, 0, 0, nullptr},
};

/*      option                                help (empty: not listed) */
#define DOCUMENTED_LANGUAGE_OPTIONS(X)                                           \
  X("-ansi", "Compile just for ISO C90")                                         \
  X("-fallow-single-precision", "Do not promote floats to double if using -traditional") \
  X("-std= ", "Determine language standard")                                     \
  X("-fsigned-bitfields", "")                                                    \
  X("-funsigned-bitfields", "Make bit-fields by unsigned by default")            \
  X("-fno-signed-bitfields", "")                                                 \
  X("-fno-unsigned-bitfields", "")                                               \
  X("-fsigned-char", "Make 'char' be signed by default")                         \
  X("-funsigned-char", "Make 'char' be unsigned by default")                     \
  X("-fno-signed-char", "")                                                      \
  X("-fno-unsigned-char", "")                                                    \
  X("-ftraditional", "")                                                         \
  X("-traditional", "Attempt to support traditional K&R style C")                \
  X("-fnotraditional", "")                                                       \
  X("-fno-traditional", "")                                                      \
  X("-fasm", "")                                                                 \
  X("-fno-asm", "Do not recognize the 'asm' keyword")                            \
  X("-fbuiltin", "")                                                             \
  X("-fno-builtin", "Do not recognize any built in functions")                   \
  X("-fhosted", "Assume normal C execution environment")                         \
  X("-fno-hosted", "")                                                           \
  X("-ffreestanding", "Assume that standard libraries & main might not exist")   \
  X("-fno-freestanding", "")                                                     \
  X("-fcond-mismatch", "Allow different types as args of ? operator")            \
  X("-fno-cond-mismatch", "")                                                    \
  X("-fdollars-in-identifiers", "Allow the use of $ inside identifiers")         \
  X("-fno-dollars-in-identifiers", "")                                           \
  X("-fpreprocessed", "")                                                        \
  X("-fno-preprocessed", "")                                                     \
  X("-fshort-double", "Use the same size for double as for float")               \
  X("-fno-short-double", "")                                                     \
  X("-fshort-enums", "Use the smallest fitting integer to hold enums")           \
  X("-fno-short-enums", "")                                                      \
  X("-fshort-wchar", "Override the underlying type for wchar_t to `unsigned short'") \
  X("-fno-short-wchar", "")                                                      \
  X("-Wall", "Enable most warning messages")                                     \
  X("-Wbad-function-cast", "Warn about casting functions to incompatible types") \
  X("-Wno-bad-function-cast", "")                                                \
  X("-Wno-missing-noreturn", "")                                                 \
  X("-Wmissing-format-attribute", "Warn about functions which might be candidates for format attributes") \
  X("-Wno-missing-format-attribute", "")                                         \
  X("-Wcast-qual", "Warn about casts which discard qualifiers")                  \
  X("-Wno-cast-qual", "")                                                        \
  X("-Wchar-subscripts", "Warn about subscripts whose type is 'char'")           \
  X("-Wno-char-subscripts", "")                                                  \
  X("-Wcomment", "Warn if nested comments are detected")                         \
  X("-Wno-comment", "")                                                          \
  X("-Wcomments", "Warn if nested comments are detected")                        \
  X("-Wno-comments", "")                                                         \
  X("-Wconversion", "Warn about possibly confusing type conversions")            \
  X("-Wno-conversion", "")                                                       \
  X("-Wformat", "Warn about printf/scanf/strftime/strfmon format anomalies")     \
  X("-Wno-format", "")                                                           \
  X("-Wformat-y2k", "")                                                          \
  X("-Wno-format-y2k", "Don't warn about strftime formats yielding 2 digit years") \
  X("-Wformat-extra-args", "")                                                   \
  X("-Wno-format-extra-args", "Don't warn about too many arguments to format functions") \
  X("-Wformat-nonliteral", "Warn about non-string-literal format strings")       \
  X("-Wno-format-nonliteral", "")                                                \
  X("-Wformat-security", "Warn about possible security problems with format functions") \
  X("-Wno-format-security", "")                                                  \
  X("-Wimplicit-function-declaration", "Warn about implicit function declarations") \
  X("-Wno-implicit-function-declaration", "")                                    \
  X("-Werror-implicit-function-declaration", "")                                \
  X("-Wimplicit-int", "Warn when a declaration does not specify a type")         \
  X("-Wno-implicit-int", "")                                                     \
  X("-Wimplicit", "")                                                            \
  X("-Wno-implicit", "")                                                         \
  X("-Wimport", "Warn about the use of the #import directive")                   \
  X("-Wno-import", "")                                                           \
  X("-Wlong-long", "")                                                           \
  X("-Wno-long-long", "Do not warn about using 'long long' when -pedantic")      \
  X("-Wmain", "Warn about suspicious declarations of main")                      \
  X("-Wno-main", "")                                                             \
  X("-Wmissing-braces", "Warn about possibly missing braces around initializers") \
  X("-Wno-missing-braces", "")                                                   \
  X("-Wmissing-declarations", "Warn about global funcs without previous declarations") \
  X("-Wno-missing-declarations", "")                                             \
  X("-Wmissing-prototypes", "Warn about global funcs without prototypes")        \
  X("-Wno-missing-prototypes", "")                                               \
  X("-Wmultichar", "Warn about use of multicharacter literals")                  \
  X("-Wno-multichar", "")                                                        \
  X("-Wnested-externs", "Warn about externs not at file scope level")            \
  X("-Wno-nested-externs", "")                                                   \
  X("-Wparentheses", "Warn about possible missing parentheses")                  \
  X("-Wno-parentheses", "")                                                      \
  X("-Wsequence-point", "Warn about possible violations of sequence point rules") \
  X("-Wno-sequence-point", "")                                                   \
  X("-Wpointer-arith", "Warn about function pointer arithmetic")                 \
  X("-Wno-pointer-arith", "")                                                    \
  X("-Wredundant-decls", "Warn about multiple declarations of the same object")  \
  X("-Wno-redundant-decls", "")                                                  \
  X("-Wsign-compare", "Warn about signed/unsigned comparisons")                  \
  X("-Wno-sign-compare", "")                                                     \
  X("-Wfloat-equal", "Warn about testing equality of floating point numbers")    \
  X("-Wno-float-equal", "")                                                      \
  X("-Wunknown-pragmas", "Warn about unrecognized pragmas")                      \
  X("-Wno-unknown-pragmas", "")                                                  \
  X("-Wstrict-prototypes", "Warn about non-prototyped function decls")           \
  X("-Wno-strict-prototypes", "")                                                \
  X("-Wtraditional", "Warn about constructs whose meaning change in ISO C")      \
  X("-Wno-traditional", "")                                                      \
  X("-Wtrigraphs", "Warn when trigraphs are encountered")                        \
  X("-Wno-trigraphs", "")                                                        \
  X("-Wundef", "")                                                               \
  X("-Wno-undef", "")                                                            \
  X("-Wwrite-strings", "Mark strings as 'const char *'")                         \
  X("-Wno-write-strings", "")

#define DOCUMENTED_ROW(option, help) {option, help},
// The rows serve two readers: print_language_help lists those with a help text, and
// report_unclaimed_option accepts an argument that begins with one of the options. A row with an
// empty help text is thus not useless: without it the option could be reported as unrecognized.
const documented_option_entry documented_language_options[DOCUMENTED_OPTION_COUNT] = {
  DOCUMENTED_LANGUAGE_OPTIONS(DOCUMENTED_ROW)};
#define DOCUMENTED_COUNT_ONE(option, help) +1
static_assert(0 DOCUMENTED_LANGUAGE_OPTIONS(DOCUMENTED_COUNT_ONE) == DOCUMENTED_OPTION_COUNT,
              "108 documented language options");

/* Rows listed "  -<letter><name padded to 21>  help", last row first. */
static void print_flag_rows(char letter, const flag_option_entry *table, int count)
{
  // The name column is padded but not cut, so the help text starts after 26 characters for names
  // of up to 21 and moves right for longer ones. Rows without a help text are left out, although
  // the decoder still accepts them.
  for (int i = count - 1; i >= 0; i--)
    if (table[i].help && table[i].help[0])
      printf("  -%c%-21s %s\n", letter, table[i].name, table[i].help);
}

static void print_parameter_help(void)
{
  // Source of the padding: the %.*s below prints the first `pad' characters of it. It has to hold
  // at least 21, the largest pad there is.
  static const char blanks[] = "                     "; /* 21 */
  // The test uses the old value and the body the decremented one, so the index runs from
  // parameter_count - 1 down to 0. A test for i >= 0 would never fail, since size_t is unsigned.
  for (size_t i = parameter_count; i-- > 0;) {
    const parameter_entry &p = parameter_array[i];
    if (!p.help || !p.help[0])
      continue;
    // Name and padding together fill 21 characters. max-inline-insns has 16, so 5 blanks follow
    // its <value>; a name of 21 or more still gets one blank to keep it apart from the help text.
    int pad = 21 - (int) strlen(p.name);
    if (pad <= 0)
      pad = 1;
    printf("  --param %s=<value>%.*s%s\n", p.name, pad, blanks, p.help);
  }
}

static void print_language_help(void)
{
  const char *language = "language";
  bool undocumented = false;
  printf("\nLanguage specific options:\n");
  for (const documented_option_entry &row : documented_language_options) {
    // A row without an option is a heading whose help field holds the language name. The notice
    // for the section before it must be printed first, while `language' still names that section,
    // and the mark cleared for the next one.
    if (!row.option) {
      if (undocumented)
        printf("\nThere are undocumented %s specific options as well.\n", language);
      undocumented = false;
      language = row.help;
      printf("\n Options for %s:\n", language);
      continue;
    }
    // A null help text and an empty one differ: null means undocumented, which is listed only with
    // extra warnings on but in either case earns the closing notice; empty means known and
    // silently left out.
    if (!row.help) {
      // Both prints of this loop pad and cut the option to 23 characters, so
      // -Wimplicit-function-declaration comes out as -Wimplicit-function-dec.
      if (extra_warnings_flag)
        printf("  %-23.23s [undocumented]\n", row.option);
      undocumented = true;
    } else if (row.help[0])
      printf("  %-23.23s %s\n", row.option, row.help);
  }
  // The last section has no heading after it to trigger its notice, so the check is repeated here.
  if (undocumented)
    printf("\nThere are undocumented %s specific options as well.\n", language);
}

void print_compiler_help(void)
{
  printf("  -ffixed-<register>      Mark <register> as being unavailable to the compiler\n");
  printf("  -fcall-used-<register>  Mark <register> as being corrupted by function calls\n");
  printf("  -fcall-saved-<register> Mark <register> as being preserved across functions\n");
  printf("  -finline-limit=<number> Limits the size of inlined functions to <number>\n");
  printf("  -fmessage-length=<number> Limits diagnostics messages lengths to <number> "
         "characters per line.  0 suppresses line-wrapping\n");
  printf("  -fdiagnostics-show-location=[once | every-line] Indicates how often source "
         "location information should be emitted, as prefix, at the beginning of "
         "diagnostics when line-wrapping\n");
  print_flag_rows('f', flag_option_table, FLAG_OPTION_COUNT);
  printf("  -O[number]              Set optimization level to [number]\n");
  printf("  -Os                     Optimize for space rather than speed\n");
  print_parameter_help();
  printf("  -pedantic               Issue warnings needed by strict compliance to ISO C\n");
  printf("  -pedantic-errors        Like -pedantic except that errors are produced\n");
  printf("  -w                      Suppress warnings\n");
  printf("  -W                      Enable extra warnings\n");
  print_flag_rows('W', warning_option_table, WARNING_OPTION_COUNT);
  printf("  -Wunused                Enable unused warnings\n");
  printf("  -Wlarger-than-<number>  Warn if an object is larger than <number> bytes\n");
  printf("  -p                      Enable function profiling\n");
  printf("  -o <file>               Place output into <file> \n");
  printf("  -G <number>             Put global and static data smaller than <number>\n"
         "                          bytes into a special section (on some targets)\n");
  // Starts at the row before the terminator: six rows give 6 - 2 = 4, the coff row. The count is
  // cast to int so that the loop can end at -1; with size_t the index would never be below 0.
  for (int i = (int) (sizeof debug_format_options / sizeof debug_format_options[0]) - 2;
       i >= 0; i--)
    if (debug_format_options[i].help)
      printf("  -g%-21s %s\n", debug_format_options[i].suffix, debug_format_options[i].help);
  printf("  -aux-info <file>        Emit declaration info into <file>\n");
  printf("  -quiet                  Do not display functions compiled or elapsed time\n");
  printf("  -version                Display the compiler's version\n");
  printf("  -d[letters]             Enable dumps from specific passes of the compiler\n");
  printf("  -dumpbase <file>        Base name to be used for dumps from specific passes\n");
  printf("  -fsched-verbose=<number> Set the verbosity level of the scheduler\n");
  printf("  --help                  Display this information\n");
  print_language_help();
  print_target_help();
}

/* One table of the target help, last row first.  Returns the number of
   characters printed; notes undocumented rows. */
template <typename row_type, typename name_fn>
static int print_target_rows(const row_type *rows, int count, name_fn name, bool *undocumented)
{
  int printed = 0;
  for (int i = count - 1; i >= 0; i--) {
    // The two tables keep the option text in different fields, so the caller passes a function
    // that fetches it. Rows with an empty text are skipped; set_target_switch matches such rows
    // when it is called with an empty text.
    const char *text = name(rows[i]);
    if (!text || !text[0])
      continue;
    // The mark is set even when the row is not printed, so that the caller can tell a list with
    // hidden rows from a complete one.
    if (!rows[i].help) {
      if (extra_warnings_flag)
        printed += printf("  -m%-23.23s [undocumented]\n", text);
      *undocumented = true;
    } else if (rows[i].help[0])
      printed += printf("  -m%-23.23s %s\n", text, rows[i].help);
  }
  return printed;
}

void print_target_help(void)
{
  static bool printed_already;
  // Both --help and --target-help end up here; the static flag keeps the list from appearing twice
  // when both are given.
  if (printed_already)
    return;
  printed_already = true;
  printf("\nTarget specific options:\n");
  bool undocumented = false;
  int printed = print_target_rows(target_switch_table, TARGET_SWITCH_COUNT,
                                  [](const target_switch_entry &e) { return e.name; },
                                  &undocumented);
  printed += print_target_rows(target_option_table, TARGET_OPTION_COUNT,
                               [](const target_option_entry &e) { return e.prefix; },
                               &undocumented);
  if (undocumented) {
    // No characters printed means the heading above stands alone, so the notice is worded to
    // follow it directly.
    if (printed)
      printf("\nThere are undocumented target specific options as well.\n");
    else
      printf("  They exist, but they are not documented.\n");
  }
}

const char *compiler_language_name(void)
{
  return c_front_end_hooks.language_name;
}

void print_compiler_version(FILE *stream, const char *indent)
{
  // The indent starts both lines. On the first it is followed by a blank, but only when it is not
  // empty; on the second by a tab. An indent of # thus gives a first line that begins with "# "
  // and the language name.
  fprintf(stream, "%s%s%s version %s (%s)\n%s\tcompiled by VORN C version %s.\n", indent,
          *indent ? " " : "", compiler_language_name(), compiler_version_string,
          compiler_target_name, indent, "9.3.0");
}

int append_option_listing_item(FILE *stream, int position, int width, const char *indent,
                               const char *separator, const char *terminator,
                               const char *kind, const char *name)
{
  int length = (int) (strlen(separator) + strlen(kind) + strlen(name));
  // The length includes the separator: a blank, -f and gcse make 1 + 2 + 4 = 7. With width 75 such
  // an item still fits at position 68 and moves to a new line from 69 on. The position > 0 part
  // lets an item longer than the whole width through at the start of a line, where breaking again
  // would gain nothing.
  if (position > 0 && position + length > width) {
    fputs(terminator, stream);
    position = 0;
  }
  if (position == 0) {
    fputs(indent, stream);
    position = (int) strlen(indent);
  }
  fprintf(stream, "%s%s%s", separator, kind, name);
  return position + length;
}

void print_option_listing(FILE *stream, int position, int width, const char *indent,
                          const char *separator, const char *terminator)
{
  // Holds the layout arguments and carries `position' from item to item by reference, so the loops
  // below name only the text.
  auto item = [&](const char *sep, const char *kind, const char *name) {
    position = append_option_listing_item(stream, position, width, indent, sep,
                                          terminator, kind, name);
  };
  /* The heading of each list takes a blank only when lines are indented. */
  const char *heading_separator = *indent ? " " : "";
  item(heading_separator, "options passed: ", "");
  // Starts at 1 to pass over the program name. Only arguments with a leading dash are listed,
  // which drops the input file and also an option value given as a separate argument, unless that
  // starts with a dash too.
  for (int i = 1; i < saved_argument_count; i++) {
    const char *a = saved_argument_vector[i];
    if (a[0] != '-')
      continue;
    if (strcmp(a, "-o") == 0) {
      // The file name is skipped explicitly because it could itself begin with a dash.
      i++;
      continue;
    }
    if (strcmp(a, "-quiet") == 0 || strcmp(a, "-version") == 0 || strncmp(a, "-d", 2) == 0)
      continue;
    item(separator, "", a);
  }
  if (position > 0)
    fputs(terminator, stream);

  position = 0;
  item(heading_separator, "options enabled: ", "");
  // A flag is listed when its variable holds exactly the row's value, whoever set it: an option,
  // the level defaults or an implied flag. A row whose value is 0 is therefore listed while its
  // variable is 0.
  for (const flag_option_entry &row : flag_option_table)
    if (*row.variable == row.on_value)
      item(separator, "-f", row.name);
  // Rows with a negative mask clear bits, and so say nothing about what is on. For the others
  // every bit of the mask must be set: with mask 6, a word of 4 does not list the row.
  for (const target_switch_entry &row : target_switch_table)
    if (row.name[0] && row.mask > 0
        && (target_flag_word & (uint32_t) row.mask) == (uint32_t) row.mask)
      item(separator, "-m", row.name);
  // A null variable means no text was recorded. set_target_switch stores only the text after the
  // prefix, so the two are joined again to show the option in its full form.
  for (const target_option_entry &row : target_option_table)
    if (*row.variable) {
      char *text = join_strings(row.prefix, *row.variable, (char *) nullptr);
      item(separator, "-m", text);
      free(text);
    }
  fputs(terminator, stream);
}
