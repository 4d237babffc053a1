/* driver/longopts.cc: translation of "--" long options into the short
   options the rest of the driver and the phases understand. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

/* Argument letters: a required argument (after '=' or the next word),
   o optional argument (after '='), * the rest of the word is the
   argument, j join the argument to the equivalent. */
/*      long name                              equivalent               args */
#define LONG_OPTIONS(X)                                                      \
  X("--all-warnings",                    "-Wall",                 nullptr)   \
  X("--ansi",                            "-ansi",                 nullptr)   \
  X("--assemble",                        "-S",                    nullptr)   \
  X("--assert",                          "-A",                    "a")       \
  X("--classpath",                       "-fclasspath=",          "aj")      \
  X("--bootclasspath",                   "-fbootclasspath=",      "aj")      \
  X("--CLASSPATH",                       "-fclasspath=",          "aj")      \
  X("--comments",                        "-C",                    nullptr)   \
  X("--compile",                         "-c",                    nullptr)   \
  X("--debug",                           "-g",                    "oj")      \
  X("--define-macro",                    "-D",                    "aj")      \
  X("--dependencies",                    "-M",                    nullptr)   \
  X("--dump",                            "-d",                    "a")       \
  X("--dumpbase",                        "-dumpbase",             "a")       \
  X("--entry",                           "-e",                    nullptr)   \
  X("--extra-warnings",                  "-W",                    nullptr)   \
  X("--for-assembler",                   "-Wa",                   "a")       \
  X("--for-linker",                      "-Xlinker",              "a")       \
  X("--force-link",                      "-u",                    "a")       \
  X("--imacros",                         "-imacros",              "a")       \
  X("--include",                         "-include",              "a")       \
  X("--include-barrier",                 "-I-",                   nullptr)   \
  X("--include-directory",               "-I",                    "aj")      \
  X("--include-directory-after",         "-idirafter",            "a")       \
  X("--include-prefix",                  "-iprefix",              "a")       \
  X("--include-with-prefix",             "-iwithprefix",          "a")       \
  X("--include-with-prefix-before",      "-iwithprefixbefore",    "a")       \
  X("--include-with-prefix-after",       "-iwithprefix",          "a")       \
  X("--language",                        "-x",                    "a")       \
  X("--library-directory",               "-L",                    "a")       \
  X("--machine",                         "-m",                    "aj")      \
  X("--machine-",                        "-m",                    "*j")      \
  X("--no-integrated-cpp",               "-no-integrated-cpp",    nullptr)   \
  X("--no-line-commands",                "-P",                    nullptr)   \
  X("--no-precompiled-includes",         "-noprecomp",            nullptr)   \
  X("--no-standard-includes",            "-nostdinc",             nullptr)   \
  X("--no-standard-libraries",           "-nostdlib",             nullptr)   \
  X("--no-warnings",                     "-w",                    nullptr)   \
  X("--optimize",                        "-O",                    "oj")      \
  X("--output",                          "-o",                    "a")       \
  X("--output-class-directory",          "-foutput-class-dir=",   "ja")      \
  X("--param",                           "--param",               "a")       \
  X("--pedantic",                        "-pedantic",             nullptr)   \
  X("--pedantic-errors",                 "-pedantic-errors",      nullptr)   \
  X("--pipe",                            "-pipe",                 nullptr)   \
  X("--prefix",                          "-B",                    "a")       \
  X("--preprocess",                      "-E",                    nullptr)   \
  X("--print-search-dirs",               "-print-search-dirs",    nullptr)   \
  X("--print-file-name",                 "-print-file-name=",     "aj")      \
  X("--print-libzorb-file-name",         "-print-libzorb-file-name", nullptr) \
  X("--print-missing-file-dependencies", "-MG",                   nullptr)   \
  X("--print-multi-lib",                 "-print-multi-lib",      nullptr)   \
  X("--print-multi-directory",           "-print-multi-directory", nullptr)  \
  X("--print-multi-os-directory",        "-print-multi-os-directory", nullptr) \
  X("--print-prog-name",                 "-print-prog-name=",     "aj")      \
  X("--profile",                         "-p",                    nullptr)   \
  X("--profile-blocks",                  "-a",                    nullptr)   \
  X("--quiet",                           "-q",                    nullptr)   \
  X("--resource",                        "-fcompile-resource=",   "aj")      \
  X("--save-temps",                      "-save-temps",           nullptr)   \
  X("--shared",                          "-shared",               nullptr)   \
  X("--silent",                          "-q",                    nullptr)   \
  X("--specs",                           "-specs=",               "aj")      \
  X("--static",                          "-static",               nullptr)   \
  X("--std",                             "-std=",                 "aj")      \
  X("--symbolic",                        "-symbolic",             nullptr)   \
  X("--target",                          "-b",                    "a")       \
  X("--time",                            "-time",                 nullptr)   \
  X("--trace-includes",                  "-H",                    nullptr)   \
  X("--traditional",                     "-traditional",          nullptr)   \
  X("--traditional-cpp",                 "-traditional-cpp",      nullptr)   \
  X("--trigraphs",                       "-trigraphs",            nullptr)   \
  X("--undefine-macro",                  "-U",                    "aj")      \
  X("--use-version",                     "-V",                    "a")       \
  X("--user-dependencies",               "-MM",                   nullptr)   \
  X("--verbose",                         "-v",                    nullptr)   \
  X("--warn-",                           "-W",                    "*j")      \
  X("--write-dependencies",              "-MD",                   nullptr)   \
  X("--write-user-dependencies",         "-MMD",                  nullptr)   \
  X("--",                                "-f",                    "*j")

#define LONG_OPTION_ENTRY(name, equivalent, args) {name, equivalent, args},
// Record order matters, because translate_one stops at the first record that fits. A name that
// begins another name comes before it, as "--include" does before "--include-barrier"; otherwise
// its exact spelling would be taken for an abbreviation of the longer one. The catch-all "--" must
// stay last: it turns what no other record accepts into an -f option, so "--foo=bar" becomes
// "-ffoo=bar".
const long_option_alias long_option_table[long_option_count] = {
    LONG_OPTIONS(LONG_OPTION_ENTRY)};
#undef LONG_OPTION_ENTRY

// Counts the rows the same way as the compiler table does. A constant that is too large would
// leave null names at the end, which translate_one would pass to strlen.
#define LONG_OPTION_ONE(name, equivalent, args) +1
static_assert(0 LONG_OPTIONS(LONG_OPTION_ONE) == long_option_count,
              "the long-option table has 80 records");
#undef LONG_OPTION_ONE

/* How many following words the single-dash option W carries along: the
   switches that take the next word, and -Xlinker. */
static int single_dash_argument_words(const char *w)
{
  // The result is 0 or 1, used as a word count by the caller. W must start with '-', since the
  // test begins at its second character.
  return switch_takes_argument(w + 1) || strcmp(w + 1, "Xlinker") == 0;
}

static bool has_letter(const char *info, char letter)
{
  // A null INFO means the option takes no argument, so every letter is absent.
  return info && strchr(info, letter);
}

/* Whether a later record than R begins with the abbreviation W. */
static bool abbreviation_ambiguous(int r, const char *w, size_t wl)
{
  // Records before R need no check: had one of them been a longer name beginning with W,
  // translate_one would have stopped there.
  for (int k = r + 1; k < long_option_count; k++) {
    const char *n = long_option_table[k].name;
    // The length test leaves out names shorter than W, such as the catch-all "--", which would
    // otherwise need checking past their end. "--verb" therefore fits "--verbose" alone, while
    // "--prof" fits both "--profile" and "--profile-blocks" and is ambiguous.
    if (strlen(n) >= wl && strncmp(w, n, wl) == 0)
      return true;
  }
  return false;
}

/* Translates the long option at *I of ARGV into OUT; advances *I past a
   consumed argument word.  Returns the new output count. */
static int translate_one(int argc, char **argv, int *i, const char **out,
                         int n)
{
  const char *w = argv[*i];
  size_t wl = strlen(w);
  for (int r = 0; r < long_option_count; r++) {
    const long_option_alias *alias = &long_option_table[r];
    size_t L = strlen(alias->name);
    const char *info = alias->argument_info;
    // Comparing over the shorter length lets one test cover three cases: an abbreviation (wl < L),
    // the exact name, and a name with text after it (wl > L). The branches below tell them apart.
    if (strncmp(w, alias->name, L < wl ? L : wl) != 0)
      continue;
    const char *arg = nullptr;
    if (wl < L) {
      if (abbreviation_ambiguous(r, w, wl)) {
        driver_error("ambiguous abbreviation %s", w);
        // Returning N unchanged drops the option from the output; the scan then goes on with the
        // next word.
        return n;
      }
    } else if (wl > L) {
      // '=' is tried before '*', so "--machine=x" gives the argument "x". "--machine-x" does not
      // fit "--machine", whose letters lack '*', and the search moves on to "--machine-", which
      // yields "-mx".
      if (w[L] == '=')
        arg = w + L + 1;
      else if (has_letter(info, '*'))
        arg = w + L;
      else
        continue;
    }
    // A '*' option has its argument inside the word itself, so a word no longer than the name has
    // none. "--warn-" and its abbreviation "--warn" both end here.
    if (wl <= L && has_letter(info, '*')) {
      driver_error("incomplete `%s' option", alias->name);
      return n;
    }
    // Only 'a' reaches for the next word. An option with 'o' takes its argument after '=' alone:
    // "--debug 3" gives "-g" and leaves "3" as a separate word.
    if (!arg && has_letter(info, 'a')) {
      if (*i + 1 == argc) {
        /* Counted: the option is dropped, and a compilation run without
           it must not report success. */
        driver_error("missing argument to `%s' option", alias->name);
        driver_error_count++;
        return n;
      }
      arg = argv[++*i];
    } else if (arg && !has_letter(info, 'a') && !has_letter(info, '*')
               && !has_letter(info, 'o')) {
      // Only the argument is dropped here; the option itself still goes out, so "--assemble=x"
      // yields "-S" after the message.
      driver_error("extraneous argument to `%s' option", alias->name);
      arg = nullptr;
    }
    // Joining needs a real argument: "--optimize=2" becomes the single word "-O2", while plain
    // "--optimize" falls to the other branch and gives "-O". Without 'j' the argument is a word of
    // its own, so "--language=c" becomes "-x" and "c".
    if (arg && has_letter(info, 'j')) {
      out[n++] = join_strings(alias->equivalent, arg, nullptr);
    } else {
      out[n++] = alias->equivalent;
      if (arg)
        out[n++] = arg;
    }
    return n;
  }
  return n;
}

// Builds a new argument vector and stores it and its count through the two pointers. Words that
// need no translation are carried over as the same pointers, and others point into the option
// table, so the caller must not free or modify them individually. The old vector itself is left
// unchanged.
void translate_long_options(int *argc_p, char ***argv_p)
{
  int argc = *argc_p;
  char **argv = *argv_p;
  // One input word can become at most two, as "--output=x" does with "-o" and "x". Twice the count
  // plus four slots therefore holds the whole result and its closing null.
  const char **out = (const char **) malloc_or_exit(
      2 * (size_t) (argc + 2) * sizeof(const char *));
  int n = 0;
  // The program name is copied without translation, whatever it begins with.
  if (argc > 0)
    out[n++] = argv[0];
  for (int i = 1; i < argc; i++) {
    const char *w = argv[i];
    if (w[0] == '-' && w[1] == '-') {
      n = translate_one(argc, argv, &i, out, n);
    } else if (w[0] == '-') {
      out[n++] = w;
      for (int k = single_dash_argument_words(w); k > 0 && i + 1 < argc; k--)
        out[n++] = argv[++i];
    } else {
      out[n++] = w;
    }
  }
  // The null closes the vector as in a normal argv and is not part of the returned count.
  out[n] = nullptr;
  *argc_p = n;
  *argv_p = (char **) out;
}
