/* preprocessor/options.cc: the preprocessor's command-line options, their
   checks after the last one, and the help text. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

/* The option table, sorted by name in byte order for the binary search.
         code                     n   name (no '-')           missing-argument message */
#define PREPROCESSOR_OPTIONS(X)                                                           \
  X(OPT_DOLLAR,                   0, "$",                     nullptr)                    \
  X(OPT_PLUS,                     1, "+",                     nullptr)                    \
  X(OPT_HELP,                     2, "-help",                 nullptr)                    \
  X(OPT_TARGET_HELP,              3, "-target-help",          nullptr)                    \
  X(OPT_LONG_VERSION,             4, "-version",              nullptr)                    \
  X(OPT_A,                        5, "A",                     "assertion missing after %s") \
  X(OPT_C,                        6, "C",                     nullptr)                    \
  X(OPT_D,                        7, "D",                     "macro name missing after %s") \
  X(OPT_H,                        8, "H",                     nullptr)                    \
  X(OPT_I,                        9, "I",                     "directory name missing after %s") \
  X(OPT_M,                       10, "M",                     nullptr)                    \
  X(OPT_MD,                      11, "MD",                    "file name missing after %s") \
  X(OPT_MF,                      12, "MF",                    "file name missing after %s") \
  X(OPT_MG,                      13, "MG",                    nullptr)                    \
  X(OPT_MM,                      14, "MM",                    nullptr)                    \
  X(OPT_MMD,                     15, "MMD",                   "file name missing after %s") \
  X(OPT_MP,                      16, "MP",                    nullptr)                    \
  X(OPT_MQ,                      17, "MQ",                    "target missing after %s")  \
  X(OPT_MT,                      18, "MT",                    "target missing after %s")  \
  X(OPT_P,                       19, "P",                     nullptr)                    \
  X(OPT_U,                       20, "U",                     "macro name missing after %s") \
  X(OPT_W,                       21, "W",                     "argument missing after %s") \
  X(OPT_d,                       22, "d",                     "argument missing after %s") \
  X(OPT_DUMPBASE,                68, "dumpbase",              "file name missing after %s") \
  X(OPT_LEADING_UNDERSCORE,      23, "fleading-underscore",   nullptr)                    \
  X(OPT_NO_LEADING_UNDERSCORE,   24, "fno-leading-underscore", nullptr)                   \
  X(OPT_NO_OPERATOR_NAMES,       25, "fno-operator-names",    nullptr)                    \
  X(OPT_NO_PREPROCESSED,         26, "fno-preprocessed",      nullptr)                    \
  X(OPT_NO_SHOW_COLUMN,          27, "fno-show-column",       nullptr)                    \
  X(OPT_PREPROCESSED,            28, "fpreprocessed",         nullptr)                    \
  X(OPT_SHOW_COLUMN,             29, "fshow-column",          nullptr)                    \
  X(OPT_SIGNED_CHAR,             30, "fsigned-char",          nullptr)                    \
  X(OPT_TABSTOP,                 31, "ftabstop=",             "number missing after %s")  \
  X(OPT_UNSIGNED_CHAR,           32, "funsigned-char",        nullptr)                    \
  X(OPT_h,                       33, "h",                     nullptr)                    \
  X(OPT_IDIRAFTER,               34, "idirafter",             "directory name missing after %s") \
  X(OPT_IMACROS,                 35, "imacros",               "file name missing after %s") \
  X(OPT_INCLUDE,                 36, "include",               "file name missing after %s") \
  X(OPT_IPREFIX,                 37, "iprefix",               "path name missing after %s") \
  X(OPT_ISYSTEM,                 38, "isystem",               "directory name missing after %s") \
  X(OPT_IWITHPREFIX,             39, "iwithprefix",           "directory name missing after %s") \
  X(OPT_IWITHPREFIXBEFORE,       40, "iwithprefixbefore",     "directory name missing after %s") \
  X(OPT_LANG_ASM,                41, "lang-asm",              nullptr)                    \
  X(OPT_LANG_C,                  42, "lang-c",                nullptr)                    \
  X(OPT_LANG_CXX,                43, "lang-c++",              nullptr)                    \
  X(OPT_LANG_C89,                44, "lang-c89",              nullptr)                    \
  X(OPT_LANG_OBJC,               45, "lang-objc",             nullptr)                    \
  X(OPT_LANG_OBJCXX,             46, "lang-objc++",           nullptr)                    \
  X(OPT_NOSTDINC,                47, "nostdinc",              nullptr)                    \
  X(OPT_NOSTDINCXX,              48, "nostdinc++",            nullptr)                    \
  X(OPT_o,                       49, "o",                     "file name missing after %s") \
  X(OPT_PEDANTIC,                50, "pedantic",              nullptr)                    \
  X(OPT_PEDANTIC_ERRORS,         51, "pedantic-errors",       nullptr)                    \
  X(OPT_REMAP,                   52, "remap",                 nullptr)                    \
  X(OPT_STD_CXX98,               53, "std=c++98",             nullptr)                    \
  X(OPT_STD_C89,                 54, "std=c89",               nullptr)                    \
  X(OPT_STD_C99,                 55, "std=c99",               nullptr)                    \
  X(OPT_STD_C9X,                 56, "std=c9x",               nullptr)                    \
  X(OPT_STD_ISO9899_1990,        60, "std=iso9899:1990",      nullptr)                    \
  X(OPT_STD_ISO9899_199409,      61, "std=iso9899:199409",    nullptr)                    \
  X(OPT_STD_ISO9899_1999,        62, "std=iso9899:1999",      nullptr)                    \
  X(OPT_STD_ISO9899_199X,        63, "std=iso9899:199x",      nullptr)                    \
  X(OPT_STD_VORN89,              57, "std=vorn89",            nullptr)                    \
  X(OPT_STD_VORN99,              58, "std=vorn99",            nullptr)                    \
  X(OPT_STD_VORN9X,              59, "std=vorn9x",            nullptr)                    \
  X(OPT_TRIGRAPHS,               64, "trigraphs",             nullptr)                    \
  X(OPT_v,                       65, "v",                     nullptr)                    \
  X(OPT_VERSION,                 66, "version",               nullptr)                    \
  X(OPT_w,                       67, "w",                     nullptr)

// The numbers are spelled out because they don't follow the table order: OPT_DUMPBASE is 68 but
// sits between 22 and 23, and the iso9899 names (60 to 63) come before vorn89 (57). A code is
// therefore not an index into the table. The search returns an index, and the row found there
// supplies the code.
enum preprocessor_option_code {
#define X(code, n, name, msg) code = n,
  PREPROCESSOR_OPTIONS(X)
#undef X
};

// One row of the table. The name leaves out the first '-', so "--help" is stored as "-help".
struct preprocessor_option {
  const char *name;
  // Doubles as the flag for "takes an argument". Its %s receives the option as the user typed it.
  const char *missing_message;   /* null: the option takes no argument */
  // Length without the terminating null. The search compares just this many characters, which is
  // how an argument joined to the name, as in "-DX", can follow it.
  size_t name_length;
  uint32_t code;
};

// Built from the same list as the enum, so a row and its code can't drift apart. The rows keep the
// order of the list, which is why a new option must be inserted at its sorted place and not at the
// end.
static const preprocessor_option preprocessor_option_table[] = {
#define X(code, n, name, msg) {name, msg, sizeof(name) - 1, code},
  PREPROCESSOR_OPTIONS(X)
#undef X
};
// Signed, like the search bounds and the returned index, where -1 means no match.
static constexpr int option_count =
    (int) (sizeof preprocessor_option_table / sizeof preprocessor_option_table[0]);
// Stops the build when a row is added or dropped without a matching change to this number. The
// codes in use run from 0 to 68.
static_assert(option_count == 69, "the preprocessor has 69 options");

// Takes the text after the first '-' and returns a table index, or -1. It is a binary search in
// which a row matches when its whole name is a prefix of the text. A match that isn't exact counts
// only for options that take an argument, since the rest of the text is then that argument.
int find_preprocessor_option(const char *text)
{
  int low = 0, high = option_count;
  while (low < high) {
    int middle = (low + high) / 2;
    const preprocessor_option *o = &preprocessor_option_table[middle];
    // A text shorter than the name compares as less, because its null sorts before any letter: "M"
    // against "MD" goes left and ends at the row "M".
    int cmp = strncmp(text, o->name, o->name_length);
    if (cmp < 0)
      high = middle;
    else if (cmp > 0)
      low = middle + 1;
    else if (text[o->name_length] == 0)
      return middle;
    else if (o->missing_message) {
      // The text goes on past a name that takes an argument, but a longer name may fit better.
      // "dumpbase" first meets "d" at index 22; the next row, "dumpbase", matches to the end and
      // is returned. Without this scan it would be read as -d with the letters "umpbase".
      int candidate = middle;
      for (int i = middle + 1; i < option_count; i++) {
        const preprocessor_option *n = &preprocessor_option_table[i];
        // Names that share a prefix are neighbours in sorted order, so the first row that isn't a
        // prefix of the text ends the scan.
        if (strncmp(text, n->name, n->name_length))
          break;
        if (text[n->name_length] == 0)
          return i;
        // A longer name without an argument can't own the leftover text, so it doesn't replace the
        // candidate.
        if (n->missing_message)
          candidate = i;
      }
      return candidate;
    } else
      low = middle + 1;
  }
  return -1;
}

/* Test hook: the sorted order the search relies on. */
bool preprocessor_option_table_sorted(void)
{
  // Requires strictly rising names, so a duplicate fails the test as well as a misplaced row.
  for (int i = 1; i < option_count; i++)
    if (strcmp(preprocessor_option_table[i - 1].name, preprocessor_option_table[i].name) >= 0)
      return false;
  return true;
}

// Appends at the tail, so entries stay in command-line order; that matters for "-DX -UX" as
// opposed to "-UX -DX". The list owns a copy of the argument. The handler may be null, as it is
// for -imacros and -include, where the entry carries just a file name.
static void queue_option(queued_list *list, const char *arg,
                         void (*handler)(preprocessor_reader *, const char *))
{
  queued_option *o = (queued_option *) calloc_or_exit(1, sizeof(queued_option));
  o->argument = strdup_or_exit(arg);
  o->handler = handler;
  // A null tail means an empty list, so head and tail must be set and cleared together.
  if (list->tail)
    list->tail->next = o;
  else
    list->head = o;
  list->tail = o;
}

// Releases the entries and their argument copies without calling any handler.
void free_queued_list(queued_list *list)
{
  for (queued_option *o = list->head; o;) {
    // Read before the node is freed, since the node can't be touched afterwards.
    queued_option *next = o->next;
    free(o->argument);
    free(o);
    o = next;
  }
  // Leaves a valid empty list, because "-A-" clears the queue in mid-decoding and later options
  // append to it again.
  list->head = list->tail = nullptr;
}

// Writes to stderr, unlike the help text, which goes to stdout.
static void print_version_line(void)
{
  fprintf(stderr, "VORN CPP version %s (quillet)", VERSION_STRING);
  fputs(" (80386, BSD syntax)", stderr);
  putc('\n', stderr);
}

/* The -W switches: name, flag, value. */
struct warning_switch {
  // The full spelling with "-W", unlike the names in the option table, because the whole argument
  // is compared.
  const char *name;
  // Byte offset into preprocessor_options. The value is stored through a uint8_t pointer, so a
  // field listed here must be one byte wide.
  size_t flag_offset;
  uint8_t value;
};
#define WFLAG(field) offsetof(preprocessor_options, field)
// Searched from the top for a whole match, so the order of rows is free. The -Wno- forms have rows
// of their own, and the singular and plural comment spellings share one flag.
static const warning_switch warning_switches[] = {
  {"-Wtraditional", WFLAG(warn_traditional_use), 1},
  {"-Wtrigraphs", WFLAG(warn_trigraph_use), 1},
  {"-Wcomment", WFLAG(warn_nested_comments), 1},
  {"-Wcomments", WFLAG(warn_nested_comments), 1},
  {"-Wundef", WFLAG(warn_undefined_in_if), 1},
  {"-Wimport", WFLAG(warn_import_use), 1},
  {"-Werror", WFLAG(warnings_as_errors), 1},
  {"-Wsystem-headers", WFLAG(syshdr_warnings), 1},
  {"-Wno-traditional", WFLAG(warn_traditional_use), 0},
  {"-Wno-trigraphs", WFLAG(warn_trigraph_use), 0},
  {"-Wno-comment", WFLAG(warn_nested_comments), 0},
  {"-Wno-comments", WFLAG(warn_nested_comments), 0},
  {"-Wno-undef", WFLAG(warn_undefined_in_if), 0},
  {"-Wno-import", WFLAG(warn_import_use), 0},
  {"-Wno-error", WFLAG(warnings_as_errors), 0},
  {"-Wno-system-headers", WFLAG(syshdr_warnings), 0},
};

/* 1 when the switch was taken. */
static int process_warning_switch(preprocessor_reader *r, const char *text, int take_all)
{
  // Sets just these two flags. The others in the table, such as warn_undefined_in_if, keep the
  // value they had.
  if (!strcmp(text, "-Wall")) {
    r->opts.warn_trigraph_use = 1;
    r->opts.warn_nested_comments = 1;
    return 1;
  }
  // Each switch is applied as it is read, so the last one wins: "-Wundef -Wno-undef" leaves the
  // flag at 0.
  for (const warning_switch &w : warning_switches)
    if (!strcmp(text, w.name)) {
      ((uint8_t *) &r->opts)[w.flag_offset] = w.value;
      return 1;
    }
  // An unknown -W switch. The result is also the number of words consumed, so 1 swallows the
  // switch silently and 0 reports it to the caller as not recognized.
  return take_all;
}

// Handles "-I-": the directories gathered so far in the bracket chain become the quote chain, and
// the bracket chain starts again from nothing.
static void option_i_minus(preprocessor_reader *r)
{
  queued_options *q = r->opts.queued;
  // A second "-I-" would overwrite the quote chain saved by the first, so it is refused.
  if (r->seen_i_minus) {
    cpp_report_fatal(r, "-I- specified twice");
    return;
  }
  r->seen_i_minus = 1;
  q->quote_chain = q->bracket_chain;
  // The copy above shares its nodes with the bracket chain. Clearing head and tail leaves each
  // node in one chain only.
  q->bracket_chain.head = q->bracket_chain.tail = nullptr;
  r->opts.no_current_dir = 1;
}

static void option_with_prefix(preprocessor_reader *r, const char *arg, int chain)
{
  // Uses the prefix in force at this moment, so -iprefix has to come before the options it serves.
  // Without one the directory is taken as written.
  char *dir = r->opts.iprefix ? join_strings(r->opts.iprefix, arg, (char *) nullptr)
                              : strdup_or_exit(arg);
  add_search_directory(r, dir, chain);
}

// Accepts a whole decimal number from 1 to 100 and otherwise leaves tab_width as it was, with no
// message: "8" sets 8, while "0", "101" and "8x" change nothing.
static void option_tabstop(preprocessor_reader *r, const char *arg)
{
  char *end;
  long n = strtol(arg, &end, 10);
  // The digit test shuts out the leading blanks and signs that strtol would accept, such as "+8".
  // A number too large for long comes back as LONG_MAX and fails the upper bound.
  if (*arg >= '0' && *arg <= '9' && *end == 0 && n >= 1 && n <= 100)
    r->opts.tab_width = (uint32_t) n;
}

// Reads the argument letter by letter, so "-dDI" sets macro_dump_mode to 3 and include_dump to 1.
// M, N and D share one field, and the last of them wins. Other letters are ignored.
static void option_d_letters(preprocessor_reader *r, const char *arg)
{
  for (const char *p = arg; *p; p++)
    switch (*p) {
    // Mode 1 also makes cpp_check_options turn the normal output off.
    case 'M': r->opts.macro_dump_mode = 1; break;
    case 'N': r->opts.macro_dump_mode = 2; break;
    case 'D': r->opts.macro_dump_mode = 3; break;
    case 'I': r->opts.include_dump = 1; break;
    default: break;
    }
}

static void option_assert(preprocessor_reader *r, const char *arg)
{
  // Assertions share the directives queue with -D and -U. A bare "-" therefore drops earlier macro
  // options too: "-DX -A- -DY" leaves only Y. With other text after it, the '-' is cut off and the
  // rest is queued to be unasserted.
  queued_options *q = r->opts.queued;
  if (!strcmp(arg, "-"))
    free_queued_list(&q->directives);
  else if (arg[0] == '-')
    queue_option(&q->directives, arg + 1, apply_unassert_option);
  else
    queue_option(&q->directives, arg, apply_assert_option);
}

/* Applies the option; 0 when a fatal error ended the decoding. */
static int apply_option(preprocessor_reader *r, uint32_t code, const char *arg)
{
  // The argument is null for options that take none. Some cases store the pointer itself
  // (output_name, deps_target_file, iprefix), so the argument strings must outlive the options;
  // queued options and search directories get copies.
  preprocessor_options *o = &r->opts;
  queued_options *q = o->queued;
  switch (code) {
  case OPT_DOLLAR: o->dollars_ok = 0; break;
  case OPT_PLUS: o->cxx_mode = 1; o->slash_comments = 1; break;
  // The help is printed at once, but decoding goes on with the next option; stop_after_help only
  // records the wish to stop.
  case OPT_HELP: case OPT_h: print_preprocessor_help(); o->stop_after_help = 1; break;
  case OPT_TARGET_HELP: o->stop_after_help = 1; break;
  // Only noted here. The line is printed by cpp_check_options, once, however many options asked
  // for it.
  case OPT_LONG_VERSION: o->stop_after_help = 1; r->print_version = 1; break;
  case OPT_A: option_assert(r, arg); break;
  case OPT_C: o->drop_comments = 0; break;
  case OPT_D: queue_option(&q->directives, arg, apply_define_option); break;
  case OPT_H: o->list_headers = 1; break;
  case OPT_I:
    // Reached by both "-I-" and "-I -", since an empty joined argument is replaced by the next
    // word.
    if (!strcmp(arg, "-")) {
      option_i_minus(r);
      // option_i_minus returns nothing, so the error count decides whether decoding goes on.
      return !r->errors;
    }
    // The last argument picks the chain: 0 for -I and -iwithprefixbefore, 1 for -isystem and
    // -iwithprefix, 2 for -idirafter.
    add_search_directory(r, strdup_or_exit(arg), 0);
    break;
  // Mode 2 covers all headers and mode 1, set by -MM and -MMD, leaves out the system ones. -M and
  // -MM replace the normal output, while -MD and -MMD keep it and name a file for the
  // dependencies.
  case OPT_M: o->deps_mode = 2; o->output_off = 1; break;
  case OPT_MD: o->deps_mode = 2; o->deps_target_file = arg; break;
  // Shares its field with -MD and -MMD, so the last of the three on the command line names the
  // file.
  case OPT_MF: o->deps_target_file = arg; break;
  case OPT_MG: o->deps_missing_ok = 1; break;
  case OPT_MM: o->deps_mode = 1; o->output_off = 1; break;
  case OPT_MMD: o->deps_mode = 1; o->deps_target_file = arg; break;
  case OPT_MP: o->deps_phony = 1; break;
  // The 1 asks for the target to be quoted for make; -MT passes 0 to have it written as given.
  case OPT_MQ: dependency_add_target(r->deps, arg, 1); break;
  case OPT_MT: dependency_add_target(r->deps, arg, 0); break;
  case OPT_P: o->markers_off = 1; break;
  case OPT_U: queue_option(&q->directives, arg, apply_undef_option); break;
  case OPT_d: option_d_letters(r, arg); break;
  /* The compiler proper's dump base, which the driver hands on with its
     argument to every phase: taken and ignored, so that the argument is
     never read as a file name. */
  case OPT_DUMPBASE: break;
  case OPT_LEADING_UNDERSCORE: o->label_prefix = "_"; break;
  case OPT_NO_LEADING_UNDERSCORE: o->label_prefix = ""; break;
  case OPT_NO_OPERATOR_NAMES: o->operator_names = 0; break;
  case OPT_NO_PREPROCESSED: o->preprocessed_input = 0; break;
  case OPT_NO_SHOW_COLUMN: o->show_column = 0; break;
  case OPT_PREPROCESSED: o->preprocessed_input = 1; break;
  case OPT_SHOW_COLUMN: o->show_column = 1; break;
  case OPT_SIGNED_CHAR: o->char_signed = 1; break;
  case OPT_TABSTOP: option_tabstop(r, arg); break;
  case OPT_UNSIGNED_CHAR: o->char_signed = 0; break;
  case OPT_IDIRAFTER: add_search_directory(r, strdup_or_exit(arg), 2); break;
  case OPT_IMACROS: queue_option(&q->imacros, arg, nullptr); break;
  case OPT_INCLUDE: queue_option(&q->includes, arg, nullptr); break;
  case OPT_IPREFIX: o->iprefix = arg; o->iprefix_length = (uint32_t) strlen(arg); break;
  case OPT_ISYSTEM: add_search_directory(r, strdup_or_exit(arg), 1); break;
  case OPT_IWITHPREFIX: option_with_prefix(r, arg, 1); break;
  case OPT_IWITHPREFIXBEFORE: option_with_prefix(r, arg, 0); break;
  case OPT_LANG_ASM: cpp_set_language(r, lang_asm); break;
  case OPT_LANG_C: cpp_set_language(r, lang_c89_extended); break;
  case OPT_LANG_CXX: cpp_set_language(r, lang_cxx_extended); break;
  case OPT_LANG_C89: cpp_set_language(r, lang_c89); break;
  case OPT_LANG_OBJC: cpp_set_language(r, lang_objc); break;
  case OPT_LANG_OBJCXX: cpp_set_language(r, lang_objcxx); break;
  case OPT_NOSTDINC: o->nostdinc = 1; break;
  case OPT_NOSTDINCXX: o->nostdinc_cxx = 1; break;
  case OPT_o:
    // A second plain file name fills output_name as well, so "in.c out.i -o x" fails here just as
    // two -o options do.
    if (o->output_name) {
      cpp_report_fatal(r, "output filename specified twice");
      return 0;
    }
    o->output_name = arg;
    break;
  case OPT_PEDANTIC: o->pedantic_mode = 1; break;
  case OPT_PEDANTIC_ERRORS: o->pedantic_as_errors = 1; o->pedantic_mode = 1; break;
  case OPT_REMAP: o->remap_names = 1; break;
  case OPT_STD_CXX98: cpp_set_language(r, lang_cxx98); break;
  case OPT_STD_C89: case OPT_STD_ISO9899_1990: cpp_set_language(r, lang_c89); break;
  case OPT_STD_C99: case OPT_STD_C9X: case OPT_STD_ISO9899_1999: case OPT_STD_ISO9899_199X:
    cpp_set_language(r, lang_c99);
    break;
  // The vorn names choose the extended dialects and the c89 and c99 names the plain ones, so
  // -std=vorn89 means the same as -lang-c.
  case OPT_STD_VORN89: cpp_set_language(r, lang_c89_extended); break;
  case OPT_STD_VORN99: case OPT_STD_VORN9X: cpp_set_language(r, lang_c99_extended); break;
  case OPT_STD_ISO9899_199409: cpp_set_language(r, lang_c94); break;
  case OPT_TRIGRAPHS: o->trigraphs_on = 1; break;
  case OPT_v: o->verbose_mode = 1; r->print_version = 1; break;
  case OPT_VERSION: r->print_version = 1; break;
  case OPT_w: o->warnings_off = 1; break;
  // Only OPT_W has no case; cpp_process_option handles it before calling here.
  default: break;
  }
  return 1;
}

// Decodes the option at argv[0] and returns how many words it used: 1, or 2 when the argument was
// a separate word. 0 means the option is unknown. After a fatal error in an option it returns
// argc, so that a caller stepping by the result stops. argc counts the words left, this one
// included, and must be at least 1.
int cpp_process_option(preprocessor_reader *r, int argc, char **argv, int take_all_w)
{
  const char *text = argv[0];
  // A lone "-" counts as a file name, not an option. The first name is the input and the second
  // the output.
  if (text[0] != '-' || text[1] == 0) {
    preprocessor_options *o = &r->opts;
    if (!o->input_name)
      o->input_name = text;
    else if (!o->output_name)
      o->output_name = text;
    else
      cpp_report_fatal(r, "too many filenames. Type %s --help for usage info",
                       cpp_program_name);
    // Surplus file names are reported but count as one used word, so decoding continues after
    // them.
    return 1;
  }
  // Skips one '-' only, which is why the long options keep their second one in the table.
  int index = find_preprocessor_option(text + 1);
  if (index < 0)
    return 0;
  const preprocessor_option *opt = &preprocessor_option_table[index];
  const char *arg = nullptr;
  int used = 1;
  if (opt->missing_message) {
    // Points just behind the name: for "-DX=1" this is "X=1", and for "-D" alone it is the empty
    // rest of the word.
    arg = text + 1 + opt->name_length;
    /* "-ftabstop=" takes its number joined: an empty one must not take
       the next word ("-ftabstop= -o x.s"), and text that does not start
       with a digit is no number at all. */
    if (opt->code == OPT_TABSTOP && !(*arg >= '0' && *arg <= '9')) {
      cpp_report_fatal(r, opt->missing_message, text);
      return argc;
    }
    // With nothing joined, the next word is the argument even if it starts with '-': "-o -P" names
    // an output file "-P". A bare "-W" is exempt and leaves the next word alone.
    if (!*arg && opt->code != OPT_W) {
      if (argc < 2) {
        cpp_report_fatal(r, opt->missing_message, text);
        return argc;
      }
      arg = argv[1];
      used = 2;
    }
  }
  // Passes the whole word, because the switch table is spelled with "-W".
  if (opt->code == OPT_W)
    return process_warning_switch(r, text, take_all_w);
  if (!apply_option(r, opt->code, arg))
    return argc;
  return used;
}

// Decodes until the words run out or one isn't recognized, and returns the index where it stopped.
// An unknown -W switch is swallowed, because the last argument of the call is 1. A result equal to
// argc doesn't prove success, since a fatal error leads there too.
int cpp_process_options(preprocessor_reader *r, int argc, char **argv)
{
  int i = 0;
  while (i < argc) {
    // The count passed is what remains, so when it is returned after a fatal error, i lands
    // exactly on argc.
    int used = cpp_process_option(r, argc - i, argv + i, 1);
    if (used == 0)
      break;
    i += used;
  }
  return i;
}

// Takes dependency settings from the environment, but only if no option of the -M family chose a
// mode. DEPENDENCIES_OUTPUT is tried first; SUNPRO_DEPENDENCIES counts only when that is unset,
// and it selects mode 2 with the main file skipped. When a mode is already set, the one thing done
// is to fall back to the output name for a missing dependency file.
void dependency_settings_from_env(preprocessor_reader *r)
{
  preprocessor_options *o = &r->opts;
  if (o->deps_mode == 0) {
    const char *setting = getenv("DEPENDENCIES_OUTPUT");
    if (setting)
      o->deps_mode = 1;
    else {
      setting = getenv("SUNPRO_DEPENDENCIES");
      if (setting) {
        o->deps_mode = 2;
        o->deps_skip_main = 1;
      }
    }
    if (!setting)
      return;
    // The value is a file name, optionally followed by a blank and a target: "deps.d foo.o" gives
    // the file "deps.d" and the target "foo.o". Only the first blank splits, so any later ones
    // stay in the target.
    const char *blank = strchr(setting, ' ');
    char *file;
    if (blank) {
      dependency_add_target(r->deps, blank + 1, 0);
      // The name is copied because the string from getenv belongs to the environment and must not
      // be cut in place. The extra byte holds the null.
      file = (char *) malloc_or_exit((size_t) (blank - setting) + 1);
      memcpy(file, setting, (size_t) (blank - setting));
      file[blank - setting] = 0;
    } else
      file = strdup_or_exit(setting);
    // A file named by -MF wins over the environment, though the target and the append mode still
    // apply.
    if (!o->deps_target_file) {
      o->deps_target_file = file;
      // Remembers that this name is heap memory; in the other cases deps_target_file points at
      // text this function didn't allocate.
      r->env_deps_file = file;
    } else
      free(file);
    o->deps_append = 1;
  } else if (!o->deps_target_file)
    o->deps_target_file = o->output_name;
}

// Settles whatever depends on several options together, so it must run after the last one. Doing
// it here makes the result independent of the order in which the options were given.
void cpp_check_options(preprocessor_reader *r)
{
  preprocessor_options *o = &r->opts;
  if (r->print_version)
    print_version_line();
  // A missing name and "-" are folded into one value, for the input here and for the output below.
  if (!o->input_name || !strcmp(o->input_name, "-"))
    o->input_name = "";
  if (!o->output_name || !strcmp(o->output_name, "-"))
    o->output_name = "";
  // C++ mode overrides -Wtraditional, whichever of the two came first.
  if (o->cxx_mode)
    o->warn_traditional_use = 0;
  // Applies only if neither underscore option was given; -fno-leading-underscore stores a non-null
  // string, so its choice survives.
  if (!o->label_prefix)
    o->label_prefix = "_";
  if (o->preprocessed_input)
    r->expansion_off = 1;
  // Must come before the output_off test, so that -dM also passes through the clean-up there.
  if (o->macro_dump_mode == 1)
    o->output_off = 1;
  // Without normal output there is nothing to mix the other dumps into, so "-M -dD" ends with mode
  // 0 and -dI is dropped. "-M -dM" keeps mode 1.
  if (o->output_off) {
    if (o->macro_dump_mode != 1)
      o->macro_dump_mode = 0;
    o->include_dump = 0;
  }
  // Placed after the output name is settled, because that name may become the dependency file, and
  // before the check below, because the environment can supply the mode which that check demands.
  dependency_settings_from_env(r);
  // -MF, -MG and -MP only refine a dependency run, so "-MP" alone is an error unless the
  // environment turned dependencies on.
  if (o->deps_mode == 0 && (o->deps_missing_ok || o->deps_target_file || o->deps_phony))
    cpp_report_fatal(r, "you must additionally specify either -M or -MM");
}

/* Help rows: option text and description. */
static const char *const help_rows[][2] = {
  {"-include <file>", "Include the contents of <file> before other files"},
  {"-imacros <file>", "Accept definition of macros in <file>"},
  {"-iprefix <path>", "Specify <path> as a prefix for next two options"},
  {"-iwithprefix <dir>", "Add <dir> to the end of the system include path"},
  {"-iwithprefixbefore <dir>", "Add <dir> to the end of the main include path"},
  {"-isystem <dir>", "Add <dir> to the start of the system include path"},
  {"-idirafter <dir>", "Add <dir> to the end of the system include path"},
  {"-I <dir>", "Add <dir> to the end of the main include path"},
  {"-I-", "Fine-grained include path control; see info docs"},
  {"-nostdinc", "Do not search system include directories"},
  {"-nostdinc++", "Do not search system include directories for C++"},
  {"-o <file>", "Put output into <file>"},
  {"-pedantic", "Issue all warnings demanded by strict ISO C"},
  {"-pedantic-errors", "Issue -pedantic warnings as errors instead"},
  {"-trigraphs", "Support ISO C trigraphs"},
  {"-lang-c", "Assume that the input sources are in C"},
  {"-lang-c89", "Assume that the input sources are in C89"},
  {"-lang-c++", "Assume that the input sources are in C++"},
  {"-lang-objc", "Assume that the input sources are in ObjectiveC"},
  {"-lang-objc++", "Assume that the input sources are in ObjectiveC++"},
  {"-lang-asm", "Assume that the input sources are in assembler"},
  {"-std=<std name>", "Specify the conformance standard; one of:"},
  {"-+", "Allow parsing of C++ style features"},
  {"-w", "Inhibit warning messages"},
  {"-Wtrigraphs", "Warn if trigraphs are encountered"},
  {"-Wno-trigraphs", "Do not warn about trigraphs"},
  {"-Wcomment{s}", "Warn if one comment starts inside another"},
  {"-Wno-comment{s}", "Do not warn about comments"},
  {"-Wtraditional", "Warn about features not present in traditional C"},
  {"-Wno-traditional", "Do not warn about traditional C"},
  {"-Wundef", "Warn if an undefined macro is used by #if"},
  {"-Wno-undef", "Do not warn about testing undefined macros"},
  {"-Wimport", "Warn about the use of the #import directive"},
  {"-Wno-import", "Do not warn about the use of #import"},
  {"-Werror", "Treat all warnings as errors"},
  {"-Wno-error", "Do not treat warnings as errors"},
  {"-Wsystem-headers", "Do not suppress warnings from system headers"},
  {"-Wno-system-headers", "Suppress warnings from system headers"},
  {"-Wall", "Enable all preprocessor warnings"},
  {"-M", "Generate make dependencies"},
  {"-MM", "As -M, but ignore system header files"},
  {"-MD", "Generate make dependencies and compile"},
  {"-MMD", "As -MD, but ignore system header files"},
  {"-MF <file>", "Write dependency output to the given file"},
  {"-MG", "Treat missing header file as generated files"},
  {"-MP", "Generate phony targets for all headers"},
  {"-MQ <target>", "Add a MAKE-quoted target"},
  {"-MT <target>", "Add an unquoted target"},
  {"-D<macro>", "Define a <macro> with string '1' as its value"},
  {"-D<macro>=<val>", "Define a <macro> with <val> as its value"},
  {"-A<question>=<answer>", "Assert the <answer> to <question>"},
  {"-A-<question>=<answer>", "Disable the <answer> to <question>"},
  {"-U<macro>", "Undefine <macro>"},
  {"-v", "Display the version number"},
  {"-H", "Print the name of header files as they are used"},
  {"-C", "Do not discard comments"},
  {"-dM", "Display a list of macro definitions active at end"},
  {"-dD", "Preserve macro definitions in output"},
  {"-dN", "As -dD except that only the names are preserved"},
  {"-dI", "Include #include directives in the output"},
  {"-fpreprocessed", "Treat the input file as already preprocessed"},
  {"-ftabstop=<number>", "Distance between tab stops for column reporting"},
  {"-P", "Do not generate #line directives"},
  {"-$", "Do not allow '$' in identifiers"},
  {"-remap", "Remap file names when including files"},
  {"--version", "Display version information"},
  {"-h or --help", "Display this information"},
};

void print_preprocessor_help(void)
{
  // Goes to stdout, since here the help is the requested output.
  fputs("Switches:\n", stdout);
  for (const auto &row : help_rows) {
    const char *option = row[0], *text = row[1];
    // This row is laid out with tabs yet lines up with the rest: "  -MP" ends in column 5, three
    // tab stops of 8 lead to column 24, and four blanks make 28. The other rows reach the same
    // column with 2 blanks and a field of 26.
    if (!strcmp(option, "-MP"))
      printf("  -MP\t\t\t    %s\n", text);
    else if (!strcmp(option, "-U<macro>"))
      printf("  %-26s%s \n", option, text);
    else
      printf("  %-26s%s\n", option, text);
    // Some rows need more than one line. The extra text is printed here, right after its row, with
    // an empty string padded to 28 or 29 columns as the indent.
    if (!strcmp(option, "-nostdinc"))
      printf("%29s%s\n", "", "(dirs specified with -isystem will still be used)");
    else if (!strcmp(option, "-std=<std name>")) {
      printf("%28s%s\n", "", "vorn89, vorn99, c89, c99, iso9899:1990,");
      printf("%28s%s\n", "", "iso9899:199409, iso9899:1999");
    }
  }
}
