/* driver/languages.cc: the compiler table of input languages and the
   choice of an entry by -x language or by suffix. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

// Turns an input name or an explicit language into the table entry whose spec text drives its
// compilation. The working table is a heap copy of the constant built-in one, so
// copy_builtin_compiler_table must run before the first lookup. An explicit language goes straight
// to the "@language" entries; otherwise the name's ending picks an entry, and an entry whose spec
// starts with '@' leads on to the language entry. Both searches run from the last entry to the
// first, so a later entry wins over an earlier one with the same key.
suffix_spec_entry *compiler_table;
// Leaves out the closing null record. The lookups start at compiler_count - 1 and pass the key to
// string functions, so counting that record would hand them a null pointer.
int compiler_count;

// With -E, -M or -MM only the preprocessor runs. With -save-temps or -no-integrated-cpp two
// commands run, and both must choose the same .i name: %b.i under -save-temps, else %g.i. The
// remaining cases pipe tradwix0 into yul1 for the traditional switches, or run yul1 alone. Nested
// "%{!a:%{!b:" groups mean "neither a nor b", so the closing braces must balance exactly.
#define C_LANGUAGE_SPEC                                                       \
  "%{E|M|MM:%(trad_capable_cpp) -lang-c %{ansi:-std=c89} %(cpp_options)}"     \
  "      %{!E:%{!M:%{!MM:\t  %{save-temps|no-integrated-cpp:"                 \
  "%(trad_capable_cpp) -lang-c %{ansi:-std=c89}\t\t%(cpp_options)"            \
  " %{save-temps:%b.i} %{!save-temps:%g.i} \n"                                \
  "\t\t    yul1 -fpreprocessed %{save-temps:%b.i} %{!save-temps:%g.i}"        \
  " %(yul1_options)}\t  %{!save-temps:%{!no-integrated-cpp:"                  \
  "\t    %{traditional|ftraditional|traditional-cpp:"                         \
  "\t\ttradwix0 -lang-c %{ansi:-std=c89} %(cpp_options) %{!pipe:%g.i} |\n"    \
  "\t\t    yul1 -fpreprocessed %{!pipe:%g.i} %(yul1_options)}"                \
  "\t    %{!traditional:%{!ftraditional:%{!traditional-cpp:"                  \
  "\t\tyul1 -lang-c %{ansi:-std=c89} %(cpp_unique_options) %(yul1_options)}}}}}" \
  "        %{!fsyntax-only:%(invoke_as)}}}}"

// The assembler command sits inside the -M, -MM, -E and -S tests together with the "-o" of the
// preprocessor, so any of those switches leaves the preprocessor alone without that output name.
#define ASSEMBLER_WITH_CPP_SPEC                                               \
  "%(trad_capable_cpp) -lang-asm %(cpp_options)      "                        \
  "%{!M:%{!MM:%{!E:%{!S:-o %{|!pipe:%g.s} |\n"                                \
  "       as %(asm_debug) %(asm_options) %{!pipe:%g.s} %A }}}}"

/*      key                     spec */
#define BUILTIN_COMPILERS(X)                                                  \
  X(".m",                  "#Objective-C")                                    \
  X(".mi",                 "#Objective-C")                                    \
  X(".cc",                 "#C++")                                            \
  X(".cxx",                "#C++")                                            \
  X(".cpp",                "#C++")                                            \
  X(".cp",                 "#C++")                                            \
  X(".c++",                "#C++")                                            \
  X(".C",                  "#C++")                                            \
  X(".ii",                 "#C++")                                            \
  X(".ads",                "#Ada")                                            \
  X(".adb",                "#Ada")                                            \
  X(".f",                  "#Fortran")                                        \
  X(".for",                "#Fortran")                                        \
  X(".fpp",                "#Fortran")                                        \
  X(".F",                  "#Fortran")                                        \
  X(".FOR",                "#Fortran")                                        \
  X(".FPP",                "#Fortran")                                        \
  X(".r",                  "#Ratfor")                                         \
  X(".p",                  "#Pascal")                                         \
  X(".pas",                "#Pascal")                                         \
  X(".java",               "#Java")                                           \
  X(".class",              "#Java")                                           \
  X(".zip",                "#Java")                                           \
  X(".jar",                "#Java")                                           \
  X(".c",                  "@c")                                              \
  X("@c",                  C_LANGUAGE_SPEC)                                   \
  X("-",                   "%{!E:%e-E required when input is from standard input}" \
                           "    %(trad_capable_cpp) -lang-c %{ansi:-std=c89} %(cpp_options)") \
  X(".h",                  "@c-header")                                       \
  X("@c-header",           "%{!E:%ecompilation of header file requested}"     \
                           "     %(trad_capable_cpp) -lang-c %{ansi:-std=c89} %(cpp_options)") \
  X(".i",                  "@cpp-output")                                     \
  X("@cpp-output",         "%{!M:%{!MM:%{!E:yul1 -fpreprocessed %i %(yul1_options)" \
                           " %{!fsyntax-only:%(invoke_as)}}}}")               \
  X(".s",                  "@assembler")                                      \
  X("@assembler",          "%{!M:%{!MM:%{!E:%{!S:as %(asm_debug) %(asm_options) %i %A }}}}") \
  X(".S",                  "@assembler-with-cpp")                             \
  X("@assembler-with-cpp", ASSEMBLER_WITH_CPP_SPEC)

#define COMPILER_ENTRY(key, spec) {key, spec, nullptr},
// The extra null record ends the table for loops that test spec instead of counting, as
// validate_switches_against_specs does. Keys differ by case: ".c" leads to C, ".C" to the C++
// entry.
const suffix_spec_entry builtin_compiler_table[builtin_compiler_count + 1] = {
    BUILTIN_COMPILERS(COMPILER_ENTRY){nullptr, nullptr, nullptr}};
#undef COMPILER_ENTRY

// Each row expands to "+1", so the sum is the row count. A constant larger than the rows would
// leave null keys inside the range that the lookups search.
#define COMPILER_ONE(key, spec) +1
static_assert(0 BUILTIN_COMPILERS(COMPILER_ONE) == builtin_compiler_count,
              "the built-in compiler table has 35 entries");
#undef COMPILER_ONE

void copy_builtin_compiler_table(void)
{
  // The size covers all 36 records, the null one included. Only the pointers are copied; the key
  // and spec texts stay shared with the built-in table.
  compiler_table = (suffix_spec_entry *) malloc_or_exit(
      sizeof builtin_compiler_table);
  memcpy(compiler_table, builtin_compiler_table, sizeof builtin_compiler_table);
  compiler_count = builtin_compiler_count;
}

/* The "@language" entry, searched from the last entry; reports an
   unknown language. */
static suffix_spec_entry *find_language_entry(const char *language)
{
  for (int i = compiler_count - 1; i >= 0; i--) {
    const char *key = compiler_table[i].key;
    // Skipping the '@' lets language "c" match key "@c", while suffix keys such as ".c" can never
    // match a language.
    if (key[0] == '@' && strcmp(key + 1, language) == 0)
      return &compiler_table[i];
  }
  driver_error("language %s not recognized", language);
  return nullptr;
}

// LENGTH must be the full length of NAME, since the suffix comparison runs to its terminator. The
// result points into compiler_table, or is null for linker input, an unknown language or an
// unmatched suffix; only the unknown language prints a message.
suffix_spec_entry *find_compiler_for_input(const char *name, size_t length,
                                           const char *language)
{
  if (language && language[0] == '*')
    return nullptr;
  if (language)
    return find_language_entry(language);
  for (int i = compiler_count - 1; i >= 0; i--) {
    suffix_spec_entry *entry = &compiler_table[i];
    size_t key_length = strlen(entry->key);
    // For "foo.c" the length is 5 and the key ".c" has 2, so the text from offset 3 is compared.
    // The strict length test keeps the offset inside the name and refuses a file called just ".c".
    // It would also refuse the one-character name "-", hence the separate first test.
    bool match = (strcmp(entry->key, "-") == 0 && strcmp(name, "-") == 0)
                 || (key_length < length
                     && strcmp(name + length - key_length, entry->key) == 0);
    if (!match)
      continue;
    // Suffix ".c" has spec "@c" and so ends at the same entry as an explicit language "c". Entries
    // starting with '#' are returned as they are, leaving the caller to see that they hold a
    // display name and not a spec.
    if (entry->spec[0] == '@')
      return find_language_entry(entry->spec + 1);
    return entry;
  }
  return nullptr;
}
