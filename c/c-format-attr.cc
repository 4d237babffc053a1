/* c/c-format-attr.cc: the "format" and "format_arg" attributes with their
   argument checks, and the tables of the four format families (printf,
   scanf, strftime, strfmon): flags, length modifiers, conversions with the
   argument types they expect, conflicting flags and standard levels. */
#include "c/c.h"
#include "c/c-format-internal.h"

/* ---- Standard levels ---- */

int adjusted_format_level(int level)
{
  if (level == FSTD_LONG_LONG)
    return warn_long_long ? FSTD_C99 : FSTD_C90;
  return level;
}

// c_iso99 is tested first, so it wins if c_iso94 is set as well; with neither set the result is
// FSTD_C90. FSTD_EXT and FSTD_LONG_LONG are never returned, since they describe features and not a
// selected standard.
int current_format_level(void)
{
  if (c_iso99)
    return FSTD_C99;
  return c_iso94 ? FSTD_C94 : FSTD_C90;
}

// Picks the standard to name for a feature of the given level. Every level other than FSTD_EXT
// gives "ISO C90", even FSTD_C94 and FSTD_C99; an extension belongs to no version of the standard,
// so it gets the unversioned "ISO C".
const char *format_standard_name(int level)
{
  return level == FSTD_EXT ? "ISO C" : "ISO C90";
}

/* ---- Length modifiers ---- */

/*  name  index           level           doubled  its index    its level */
static const format_length_spec printf_length_specs[] = {
  {"h",   FMT_LEN_H,      FSTD_C90,       "hh",    FMT_LEN_HH,  FSTD_C99},
  {"l",   FMT_LEN_L,      FSTD_C90,       "ll",    FMT_LEN_LL,  FSTD_LONG_LONG},
  {"q",   FMT_LEN_LL,     FSTD_EXT,       nullptr, 0,           0},
  {"L",   FMT_LEN_BIG_L,  FSTD_C90,       nullptr, 0,           0},
  {"z",   FMT_LEN_Z,      FSTD_C99,       nullptr, 0,           0},
  {"Z",   FMT_LEN_Z,      FSTD_EXT,       nullptr, 0,           0},
  {"t",   FMT_LEN_T,      FSTD_C99,       nullptr, 0,           0},
  {"j",   FMT_LEN_J,      FSTD_C99,       nullptr, 0,           0},
  {nullptr, 0, 0, nullptr, 0, 0},
};

// The same rows as for printf except that "Z" is absent. A row whose third-last column is null has
// no doubled form, and the row with a null name ends the table.
static const format_length_spec scanf_length_specs[] = {
  {"h",   FMT_LEN_H,      FSTD_C90,       "hh",    FMT_LEN_HH,  FSTD_C99},
  {"l",   FMT_LEN_L,      FSTD_C90,       "ll",    FMT_LEN_LL,  FSTD_LONG_LONG},
  {"q",   FMT_LEN_LL,     FSTD_EXT,       nullptr, 0,           0},
  {"L",   FMT_LEN_BIG_L,  FSTD_C90,       nullptr, 0,           0},
  {"z",   FMT_LEN_Z,      FSTD_C99,       nullptr, 0,           0},
  {"t",   FMT_LEN_T,      FSTD_C99,       nullptr, 0,           0},
  {"j",   FMT_LEN_J,      FSTD_C99,       nullptr, 0,           0},
  {nullptr, 0, 0, nullptr, 0, 0},
};

// "L" is the one modifier here, matching the long double cell of strfmon_conversions.
static const format_length_spec strfmon_length_specs[] = {
  {"L",   FMT_LEN_BIG_L,  FSTD_C90,       nullptr, 0,           0},
  {nullptr, 0, 0, nullptr, 0, 0},
};

/* ---- Flags ---- */

/* flag  predicate skip  short name                long name                                   level */
static const format_flag_spec printf_flag_specs[] = {
  {' ',  0, 0, "` ' flag",        "the ` ' printf flag",               FSTD_C90},
  {'+',  0, 0, "`+' flag",        "the `+' printf flag",               FSTD_C90},
  {'#',  0, 0, "`#' flag",        "the `#' printf flag",               FSTD_C90},
  {'0',  0, 0, "`0' flag",        "the `0' printf flag",               FSTD_C90},
  {'-',  0, 0, "`-' flag",        "the `-' printf flag",               FSTD_C90},
  {'\'', 0, 0, "`'' flag",        "the `'' printf flag",               FSTD_EXT},
  {'I',  0, 0, "`I' flag",        "the `I' printf flag",               FSTD_EXT},
  {'w',  0, 0, "field width",     "field width in printf format",      FSTD_C90},
  {'p',  0, 0, "precision",       "precision in printf format",        FSTD_C90},
  {'L',  0, 0, "length modifier", "length modifier in printf format",  FSTD_C90},
  {0, 0, 0, nullptr, nullptr, 0},
};

// Besides real flag characters the table holds pseudo flags: 'w' for a field width and 'L' for a
// length modifier, the same letters that the scanf row of format_kind_table gives. There is no 'p'
// entry because that row has 0 in the precision position. A letter added there needs a general
// entry here, or get_flag_spec aborts on it.
static const format_flag_spec scanf_flag_specs[] = {
  {'*',  0, 0, "assignment suppression",
               "the assignment suppression scanf feature",             FSTD_C90},
  {'a',  0, 0, "`a' flag",        "the `a' scanf flag",                FSTD_EXT},
  {'w',  0, 0, "field width",     "field width in scanf format",       FSTD_C90},
  {'L',  0, 0, "length modifier", "length modifier in scanf format",   FSTD_C90},
  {'\'', 0, 0, "`'' flag",        "the `'' scanf flag",                FSTD_EXT},
  {'I',  0, 0, "`I' flag",        "the `I' scanf flag",                FSTD_EXT},
  {0, 0, 0, nullptr, nullptr, 0},
};

// 'O' appears twice on purpose. The first entry has predicate 0 and is the general one, at level
// FSTD_C99; the second, with predicate 'o', is found only when the letters of a conversion include
// 'o', and raises the level to FSTD_EXT. Its short name is null, so code that prints short names
// must use the general entry.
static const format_flag_spec strftime_flag_specs[] = {
  {'_',  0,   0, "`_' flag",       "the `_' strftime flag",            FSTD_EXT},
  {'-',  0,   0, "`-' flag",       "the `-' strftime flag",            FSTD_EXT},
  {'0',  0,   0, "`0' flag",       "the `0' strftime flag",            FSTD_EXT},
  {'^',  0,   0, "`^' flag",       "the `^' strftime flag",            FSTD_EXT},
  {'#',  0,   0, "`#' flag",       "the `#' strftime flag",            FSTD_EXT},
  {'w',  0,   0, "field width",    "field width in strftime format",   FSTD_EXT},
  {'E',  0,   0, "`E' modifier",   "the `E' strftime modifier",        FSTD_C99},
  {'O',  0,   0, "`O' modifier",   "the `O' strftime modifier",        FSTD_C99},
  {'O',  'o', 0, nullptr,          "the `O' modifier",                 FSTD_EXT},
  {0, 0, 0, nullptr, nullptr, 0},
};

// Only '=' has 1 in the skip column, because the character after it is the fill character and not
// a flag: in "%=^n" the '^' is the fill. '#' and 'p' are pseudo flags for the left and right
// precision, as in the strfmon row of format_kind_table.
static const format_flag_spec strfmon_flag_specs[] = {
  {'=',  0, 1, "fill character",  "fill character in strfmon format",  FSTD_C90},
  {'^',  0, 0, "`^' flag",        "the `^' strfmon flag",              FSTD_C90},
  {'+',  0, 0, "`+' flag",        "the `+' strfmon flag",              FSTD_C90},
  {'(',  0, 0, "`(' flag",        "the `(' strfmon flag",              FSTD_C90},
  {'!',  0, 0, "`!' flag",        "the `!' strfmon flag",              FSTD_C90},
  {'-',  0, 0, "`-' flag",        "the `-' strfmon flag",              FSTD_C90},
  {'w',  0, 0, "field width",     "field width in strfmon format",     FSTD_C90},
  {'#',  0, 0, "left precision",  "left precision in strfmon format",  FSTD_C90},
  {'p',  0, 0, "right precision", "right precision in strfmon format", FSTD_C90},
  {'L',  0, 0, "length modifier", "length modifier in strfmon format", FSTD_C90},
  {0, 0, 0, nullptr, nullptr, 0},
};

/* ---- Conflicting flags ---- */

/* first second ignored predicate */
static const format_flag_pair printf_flag_pairs[] = {
  {' ', '+', 1, 0},
  {'0', '-', 1, 0},
  {'0', 'p', 1, 'i'},
  {0, 0, 0, 0},
};

// The 0 in the third column marks a plain conflict, unlike the printf pairs, where 1 says that one
// flag is merely ignored beside the other. Suppressing the assignment leaves no object whose size
// a length modifier could describe.
static const format_flag_pair scanf_flag_pairs[] = {
  {'*', 'L', 0, 0},
  {0, 0, 0, 0},
};

// The 'E' and 'O' modifiers share this table with the flags. '_', '-' and '0' each choose a
// padding style, so excluding them from one another takes three pairs; '^' and '#' both alter
// letter case.
static const format_flag_pair strftime_flag_pairs[] = {
  {'E', 'O', 0, 0},
  {'_', '-', 0, 0},
  {'_', '0', 0, 0},
  {'-', '0', 0, 0},
  {'^', '#', 0, 0},
  {0, 0, 0, 0},
};

// Both flags choose how the sign of an amount is shown, so they exclude each other.
static const format_flag_pair strfmon_flag_pairs[] = {
  {'+', '(', 0, 0},
  {0, 0, 0, 0},
};

/* ---- Conversions ----

   Extra letters: 'i' the '0' flag is ignored with a precision; 'c' a
   pointer to any character type is accepted; 'R' the argument is read
   through; 'W' it is written through; '[' a scan set follows; 'o' the
   predicate entry of the 'O' modifier applies; '2' two year digits; '3'
   two year digits in some locales; '4' two year digits, or in some
   locales with the 'E' modifier. */

#define NOLEN {FT_NONE, FSTD_C90, nullptr}
// One cell of a type row: the expected argument type, the level at which this combination of
// length and conversion is available, and no special name for the type.
#define T(type, level) {type, level, nullptr}
// Like T, but with a name such as "size_t" for the expected type, since the underlying C type
// differs between targets.
#define TN(type, level, name) {type, level, name}

/*                  none                hh                       h                    l                  ll                         L                       z                                     t                                        j */
#define SIGNED_TYPES                                                                                                                                                                                               \
  {T(FT_INT, FSTD_C90), T(FT_SIGNED_CHAR, FSTD_C99), T(FT_SHORT, FSTD_C90), T(FT_LONG, FSTD_C90), T(FT_LLONG, FSTD_LONG_LONG), T(FT_LLONG, FSTD_EXT), TN(FT_SSIZE, FSTD_C99, "signed size_t"), TN(FT_PTRDIFF, FSTD_C99, "ptrdiff_t"), TN(FT_INTMAX, FSTD_C99, "intmax_t")}
// Cells follow the column heading above: none, hh, h, l, ll, L, z, t, j. Their position carries
// the meaning, so a new length needs a cell at the same place in each of these macros. "L" on an
// integer conversion gives unsigned long long, as an extension.
#define UNSIGNED_TYPES                                                                                                                                                                                             \
  {T(FT_UINT, FSTD_C90), T(FT_UNSIGNED_CHAR, FSTD_C99), T(FT_USHORT, FSTD_C90), T(FT_ULONG, FSTD_C90), T(FT_ULLONG, FSTD_LONG_LONG), T(FT_ULLONG, FSTD_EXT), TN(FT_SIZE, FSTD_C99, "size_t"), TN(FT_UPTRDIFF, FSTD_C99, "unsigned ptrdiff_t"), TN(FT_UINTMAX, FSTD_C99, "uintmax_t")}
// Differs from SIGNED_TYPES in the L cell alone: "%Ld" is accepted as an extension, while "%Ln"
// has no valid type.
#define COUNT_TYPES                                                                                                                                                                                                \
  {T(FT_INT, FSTD_C90), T(FT_SIGNED_CHAR, FSTD_C99), T(FT_SHORT, FSTD_C90), T(FT_LONG, FSTD_C90), T(FT_LLONG, FSTD_LONG_LONG), NOLEN, TN(FT_SSIZE, FSTD_C99, "signed size_t"), TN(FT_PTRDIFF, FSTD_C99, "ptrdiff_t"), TN(FT_INTMAX, FSTD_C99, "intmax_t")}
// For conversions that take no length modifier: the first cell is filled and the other eight are
// FT_NONE.
#define ONLY(type, level) {T(type, level), NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN}
#define ONLY_NAMED(type, level, name) {TN(type, level, name), NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN}
/* none, l and L only. */
#define REAL_TYPES(none, l, big_l, level, l_level)                                                 \
  {T(none, level), NOLEN, NOLEN, T(l, l_level), NOLEN, T(big_l, level), NOLEN, NOLEN, NOLEN}
// The l cell has the fixed level FSTD_C94 whatever level is passed for the plain form. So "%c" is
// FSTD_C90 while "%lc" is FSTD_C94.
#define WIDE_TYPES(none, wide, wide_name, level)                                                   \
  {T(none, level), NOLEN, NOLEN, TN(wide, FSTD_C94, wide_name), NOLEN, NOLEN, NOLEN, NOLEN, NOLEN}
// Used by the strftime rows, which consume no arguments, and by the rows that end the tables.
#define NO_TYPES {NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN, NOLEN}

/* chars  pointers  level  types  flags  letters */
static const format_conversion_spec printf_conversions[] = {
  {"di",  0, FSTD_C90, SIGNED_TYPES, "-wp0 +'I", "i"},
  {"oxX", 0, FSTD_C90, UNSIGNED_TYPES, "-wp0#", "i"},
  {"u",   0, FSTD_C90, UNSIGNED_TYPES, "-wp0'I", "i"},
  {"fgG", 0, FSTD_C90, REAL_TYPES(FT_DOUBLE, FT_DOUBLE, FT_LONG_DOUBLE, FSTD_C90, FSTD_C99), "-wp0 +#'", ""},
  {"eE",  0, FSTD_C90, REAL_TYPES(FT_DOUBLE, FT_DOUBLE, FT_LONG_DOUBLE, FSTD_C90, FSTD_C99), "-wp0 +#", ""},
  {"c",   0, FSTD_C90, WIDE_TYPES(FT_INT, FT_WINT, "wint_t", FSTD_C90), "-w", ""},
  {"s",   1, FSTD_C90, WIDE_TYPES(FT_CHAR, FT_WCHAR, "wchar_t", FSTD_C90), "-wp", "cR"},
  {"p",   1, FSTD_C90, ONLY(FT_VOID, FSTD_C90), "-w", "c"},
  {"n",   1, FSTD_C90, COUNT_TYPES, "", "W"},
  {"F",   0, FSTD_C99, REAL_TYPES(FT_DOUBLE, FT_DOUBLE, FT_LONG_DOUBLE, FSTD_C99, FSTD_C99), "-wp0 +#'", ""},
  {"aA",  0, FSTD_C99, REAL_TYPES(FT_DOUBLE, FT_DOUBLE, FT_LONG_DOUBLE, FSTD_C99, FSTD_C99), "-wp0 +#", ""},
  {"C",   0, FSTD_EXT, ONLY_NAMED(FT_WINT, FSTD_EXT, "wint_t"), "-w", ""},
  {"S",   1, FSTD_EXT, ONLY_NAMED(FT_WCHAR, FSTD_EXT, "wchar_t"), "-wp", "R"},
  {"m",   0, FSTD_EXT, ONLY(FT_VOID, FSTD_EXT), "-wp", ""},
  {nullptr, 0, 0, NO_TYPES, nullptr, nullptr},
};

// The pointer count is 1 where printf has 0, since scanf stores through its arguments: "%d" pairs
// FT_INT with one level, that is int *, and "%p" pairs FT_VOID with two, that is void **. Each row
// therefore has the letter 'W'. Unlike in printf, "%f" and "%lf" differ: a float is stored for the
// first and a double for the second. "n" accepts no flags, not even '*'.
static const format_conversion_spec scanf_conversions[] = {
  {"di",    1, FSTD_C90, SIGNED_TYPES, "*w'I", "W"},
  {"u",     1, FSTD_C90, UNSIGNED_TYPES, "*w'I", "W"},
  {"oxX",   1, FSTD_C90, UNSIGNED_TYPES, "*w", "W"},
  {"efgEG", 1, FSTD_C90, REAL_TYPES(FT_FLOAT, FT_DOUBLE, FT_LONG_DOUBLE, FSTD_C90, FSTD_C90), "*w'", "W"},
  {"c",     1, FSTD_C90, WIDE_TYPES(FT_CHAR, FT_WCHAR, "wchar_t", FSTD_C90), "*w", "cW"},
  {"s",     1, FSTD_C90, WIDE_TYPES(FT_CHAR, FT_WCHAR, "wchar_t", FSTD_C90), "*aw", "cW"},
  {"[",     1, FSTD_C90, WIDE_TYPES(FT_CHAR, FT_WCHAR, "wchar_t", FSTD_C90), "*aw", "cW["},
  {"p",     2, FSTD_C90, ONLY(FT_VOID, FSTD_C90), "*w", "W"},
  {"n",     1, FSTD_C90, COUNT_TYPES, "", "W"},
  {"FaA",   1, FSTD_C99, REAL_TYPES(FT_FLOAT, FT_DOUBLE, FT_LONG_DOUBLE, FSTD_C99, FSTD_C99), "*w'", "W"},
  {"C",     1, FSTD_EXT, ONLY_NAMED(FT_WCHAR, FSTD_EXT, "wchar_t"), "*w", "W"},
  {"S",     1, FSTD_EXT, ONLY_NAMED(FT_WCHAR, FSTD_EXT, "wchar_t"), "*aw", "W"},
  {nullptr, 0, 0, NO_TYPES, nullptr, nullptr},
};

// With no argument types, what matters here is the level, the flags and the extra letters. For
// example, 'O' is among the flags of both "H" and "j", but "j" also has the letter 'o'. "%OH" thus
// stays with the general 'O' entry at FSTD_C99, while "%Oj" also matches the predicate entry at
// FSTD_EXT.
static const format_conversion_spec strftime_conversions[] = {
  {"ABZab",     0, FSTD_C90, NO_TYPES, "^#", ""},
  {"cx",        0, FSTD_C90, NO_TYPES, "E", "3"},
  {"HIMSUWdmw", 0, FSTD_C90, NO_TYPES, "-_0Ow", ""},
  {"j",         0, FSTD_C90, NO_TYPES, "-_0Ow", "o"},
  {"p",         0, FSTD_C90, NO_TYPES, "#", ""},
  {"X",         0, FSTD_C90, NO_TYPES, "E", ""},
  {"y",         0, FSTD_C90, NO_TYPES, "EO-_0w", "4"},
  {"Y",         0, FSTD_C90, NO_TYPES, "-_0EOw", "o"},
  {"%",         0, FSTD_C90, NO_TYPES, "", ""},
  {"C",         0, FSTD_C99, NO_TYPES, "-_0EOw", "o"},
  {"D",         0, FSTD_C99, NO_TYPES, "", "2"},
  {"eVu",       0, FSTD_C99, NO_TYPES, "-_0Ow", ""},
  {"FRTnrt",    0, FSTD_C99, NO_TYPES, "", ""},
  {"g",         0, FSTD_C99, NO_TYPES, "O-_0w", "2o"},
  {"G",         0, FSTD_C99, NO_TYPES, "-_0Ow", "o"},
  {"h",         0, FSTD_C99, NO_TYPES, "^#", ""},
  {"z",         0, FSTD_C99, NO_TYPES, "O", "o"},
  {"kls",       0, FSTD_EXT, NO_TYPES, "-_0Ow", ""},
  {"P",         0, FSTD_EXT, NO_TYPES, "", ""},
  {nullptr, 0, 0, NO_TYPES, nullptr, nullptr},
};

// FT_NONE in the l cell makes it equal to NOLEN, so REAL_TYPES can be reused although strfmon has
// no "l" modifier: double without a length, long double with "L".
static const format_conversion_spec strfmon_conversions[] = {
  {"in", 0, FSTD_C90, REAL_TYPES(FT_DOUBLE, FT_NONE, FT_LONG_DOUBLE, FSTD_C90, FSTD_C90), "=^+(!-w#p", ""},
  {nullptr, 0, 0, NO_TYPES, nullptr, nullptr},
};

#undef NOLEN
#undef T
#undef TN
#undef SIGNED_TYPES
#undef UNSIGNED_TYPES
#undef COUNT_TYPES
#undef ONLY
#undef ONLY_NAMED
#undef REAL_TYPES
#undef WIDE_TYPES
#undef NO_TYPES

/* ---- The four kinds ---- */

const format_kind_entry format_kind_table[FORMAT_TYPE_COUNT] = {
  {"printf", printf_length_specs, printf_conversions, " +#0-'I", nullptr,
   printf_flag_specs, printf_flag_pairs,
   FORMAT_TAKES_ARGUMENTS | FORMAT_DOLLAR_MULTIPLE | FORMAT_DOLLAR_NUMBERS
       | FORMAT_EMPTY_PRECISION_OK,
   'w', 0, 'p', 0, 'L', FT_INT, FT_INT},
  {"scanf", scanf_length_specs, scanf_conversions, "*'I", nullptr,
   scanf_flag_specs, scanf_flag_pairs,
   FORMAT_TAKES_ARGUMENTS | FORMAT_SCANF_A_FLAG | FORMAT_DOLLAR_NUMBERS
       | FORMAT_ZERO_WIDTH_BAD | FORMAT_DOLLAR_GAP_POINTER_OK,
   'w', 0, 0, '*', 'L', FT_NONE, FT_NONE},
  {"strftime", nullptr, strftime_conversions, "_-0^#", "EO",
   strftime_flag_specs, strftime_flag_pairs, FORMAT_PERCENT_FLAGS,
   'w', 0, 0, 0, 0, FT_NONE, FT_NONE},
  {"strfmon", strfmon_length_specs, strfmon_conversions, "=^+(!-", nullptr,
   strfmon_flag_specs, strfmon_flag_pairs, FORMAT_TAKES_ARGUMENTS,
   'w', '#', 'p', 0, 'L', FT_NONE, FT_NONE},
};

/* The general entry of FLAG (PREDICATES null; an unknown flag is an
   internal error), or the entry whose predicate letter is among
   PREDICATES (null when there is none). */
const format_flag_spec *get_flag_spec(const format_flag_spec *specs, int flag,
                                      const char *predicates)
{
  // The entry with flag 0 ends the table, so 0 can't be looked up as a flag.
  for (const format_flag_spec *s = specs; s->flag; s++) {
    if (s->flag != flag)
      continue;
    // The two modes never return the same entry. In strftime_flag_specs, 'O' with null predicates
    // gives the first 'O' entry, with "2o" the second, and with "" nothing. The test for a nonzero
    // predicate must come before strchr, because strchr finds the terminating null of any string
    // and a general entry would then match every time.
    if (!predicates) {
      if (s->predicate == 0)
        return s;
    } else if (s->predicate != 0 && strchr(predicates, s->predicate)) {
      return s;
    }
  }
  // A missing general entry means that the tables disagree with each other, not that the user's
  // format is wrong. A missing predicate entry is an ordinary outcome and yields null.
  if (!predicates)
    abort_with_location("c-format.c", __LINE__, "get_flag_spec");
  return nullptr;
}

/* ---- Decoding a format attribute ---- */

/* The four kind names, also written "__printf__" and so on. */
int decode_format_type(const char *name)
{
  size_t n = strlen(name);
  // The index found is itself the format type, so the rows of format_kind_table must stay in the
  // order of constants such as STRFTIME_FORMAT.
  for (int i = 0; i < FORMAT_TYPE_COUNT; i++) {
    const char *kind = format_kind_table[i].name;
    size_t k = strlen(kind);
    if (strcmp(name, kind) == 0)
      return i;
    // For "__printf__" n is 10 and k is 6, so the lengths agree before the prefix, the name and
    // the suffix are compared. The length test also keeps name + 2 + k within the string and rules
    // out forms with underscores on one side only.
    if (n == k + 4 && strncmp(name, "__", 2) == 0 && strncmp(name + 2, kind, k) == 0
        && strcmp(name + 2 + k, "__") == 0)
      return i;
  }
  return UNRECOGNIZED_FORMAT;
}

/* An operand number: an integer constant that fits one unsigned word. */
static int operand_number_value(tree expr, uint64_t *value)
{
  // Conversions that keep the machine mode are removed first, so that a constant wrapped in one is
  // still recognised.
  expr = strip_mode_preserving_nops(expr);
  // A nonzero high word means that the constant does not fit in *value, which receives the low
  // word alone.
  if (!expr || expr->code != INTEGER_CST || int_cst_high(expr) != 0)
    return 0;
  *value = int_cst_low(expr);
  return 1;
}

/* A failure of an attribute decoded before is an internal error. */
[[noreturn]] static void decode_failed_again(void)
{
  abort_with_location("c-format.c", __LINE__, "decode_format_attr");
}

// Fills *info from the attribute's three arguments: kind, number of the format parameter, number
// of the first argument to check. A nonzero VALIDATED says that the same attribute was accepted
// earlier, so a failure now aborts instead of producing a message. An unknown kind name returns 0
// after a warning.
int decode_format_attr(tree arguments, format_attribute_info *info,
                       int validated)
{
  // The list is followed without null checks, so it must hold three values. The minimum and
  // maximum of 3 in format_attribute_specs state that requirement.
  tree kind = arguments->list.value;
  tree format_number = arguments->chain->list.value;
  tree first_argument = arguments->chain->chain->list.value;
  if (!kind || kind->code != IDENTIFIER_NODE) {
    if (validated)
      decode_failed_again();
    report_error("unrecognized format specifier");
  }
  const char *name = identifier_string(kind);
  info->format_type = decode_format_type(name);
  if (info->format_type == UNRECOGNIZED_FORMAT) {
    if (validated)
      decode_failed_again();
    // An unknown kind is only a warning; the 0 makes handle_format_attribute drop the attribute
    // while the declaration itself stays.
    report_warning("`%s' is an unrecognized format function type", name);
    return 0;
  }
  if (!operand_number_value(format_number, &info->format_num)
      || !operand_number_value(first_argument, &info->first_arg_num)) {
    if (validated)
      decode_failed_again();
    report_error("format string has invalid operand number");
  }
  // A first_arg_num of 0 means that there are no arguments to check, as for functions that take a
  // va_list, and is exempt from the order test. Otherwise it must lie beyond the format: 1 and 2
  // pass, 2 and 2 do not.
  if (info->first_arg_num != 0 && info->first_arg_num <= info->format_num) {
    if (validated)
      decode_failed_again();
    report_error("format string arg follows the args to be formatted");
  }
  return 1;
}

/* A pointer type whose target's main variant is plain char. */
static bool char_pointer_type_p(tree type)
{
  // Comparing main variants ignores qualifiers, so const char * qualifies. signed char and
  // unsigned char are distinct types and do not. A null type is accepted as input and gives false,
  // which lets callers pass the result of parameter_type_at directly.
  return type && type->code == POINTER_TYPE
         && type->type->typ.main_variant == standard_integer_types[SIT_CHAR];
}

/* The parameter type at NUMBER (from 1) of a parameter type list, or
   null. */
static tree parameter_type_at(tree types, uint64_t number)
{
  uint64_t n = 1;
  // For number 2 the loop advances once and stops at the second entry. Number 0 never equals n,
  // which starts at 1, so the walk runs off the end and gives null, just as a number past the last
  // parameter does.
  for (; types && n != number; types = types->chain)
    n++;
  return types ? types->list.value : nullptr;
}

// Checks the attribute against the function type *node. The return value is null on every path;
// rejection is signalled by setting *no_add, which is left alone otherwise.
tree handle_format_attribute(tree *node, tree, tree args, int flags,
                             bool *no_add)
{
  format_attribute_info info;
  if (!decode_format_attr(args, &info, 0)) {
    *no_add = true;
    return nullptr;
  }
  // A built-in attribute was not written by the user, so a mismatch with the parameter list drops
  // it without a message.
  bool built_in = (flags & ATTR_FLAG_BUILT_IN) != 0;
  tree types = (*node)->typ.values;
  // An empty parameter list, as in a declaration without a prototype, gives nothing to compare
  // with, so the position checks are skipped.
  if (types) {
    // A format_num of 0 or past the end yields a null type and is rejected here along with
    // parameters that are not strings.
    if (!char_pointer_type_p(parameter_type_at(types, info.format_num))) {
      if (!built_in)
        report_error("format string arg not a string type");
      *no_add = true;
      return nullptr;
    }
    // The arguments to check must start right after the last listed parameter, where the "..."
    // stands. A list of one entry requires 2, a list of three requires 4; 0 skips the test.
    if (info.first_arg_num != 0
        && (uint64_t) chain_length(types) + 1 != info.first_arg_num) {
      if (!built_in)
        report_error("args to be formatted is not '...'");
      *no_add = true;
      return nullptr;
    }
  }
  // The strftime row of format_kind_table lacks FORMAT_TAKES_ARGUMENTS, so 0 is the one meaningful
  // first_arg_num for it. The test stands outside the parameter-list branch and so covers
  // functions without a prototype too.
  if (info.format_type == STRFTIME_FORMAT && info.first_arg_num != 0)
    report_error("strftime formats cannot format arguments");
  return nullptr;
}

// format_arg marks a function that takes a format string and returns one, so both the numbered
// parameter and the return type must be pointers to char. As with "format", *no_add carries the
// rejection and the return value is null.
tree handle_format_arg_attribute(tree *node, tree, tree args, int flags,
                                 bool *no_add)
{
  uint64_t number;
  if (!operand_number_value(args->list.value, &number))
    report_error("format string has invalid operand number");
  bool built_in = (flags & ATTR_FLAG_BUILT_IN) != 0;
  tree type = *node;
  if (type->typ.values
      && !char_pointer_type_p(parameter_type_at(type->typ.values, number))) {
    if (!built_in)
      report_error("format string arg not a string type");
    *no_add = true;
    return nullptr;
  }
  // type->type is the function's return type. It is known even without a prototype, so this check
  // does not depend on the parameter list.
  if (!char_pointer_type_p(type->type)) {
    if (!built_in)
      report_error("function does not return string type");
    *no_add = true;
  }
  return nullptr;
}

/* name  min max decl type function-type handler */
const attribute_entry format_attribute_specs[] = {
  {"format",     3, 3, false, true, true, handle_format_attribute},
  {"format_arg", 1, 1, false, true, true, handle_format_arg_attribute},
  {nullptr, 0, 0, false, false, false, nullptr},
};
