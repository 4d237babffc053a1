/* c/c-format-internal.h: the format tables shared by the format attribute
   code (c-format-attr.cc, which holds the data) and the format string
   checker (c-format.cc).  Private to the C front end. */
#ifndef ZORB_C_FORMAT_INTERNAL_H
#define ZORB_C_FORMAT_INTERNAL_H

#include "c/c.h"

/* Standard levels of format features. */
enum format_std_level : int32_t {
  FSTD_C90 = 0,
  FSTD_C94 = 1,
  FSTD_LONG_LONG = 2,           /* C99, but C90 without -Wlong-long */
  FSTD_C99 = 3,
  FSTD_EXT = 4,
};

/* Format type numbers (the index into format_kind_table). */
enum format_type_number { PRINTF_FORMAT, SCANF_FORMAT, STRFTIME_FORMAT,
                          STRFMON_FORMAT, FORMAT_TYPE_COUNT };
constexpr int UNRECOGNIZED_FORMAT = FORMAT_TYPE_COUNT;

/* Kind flags. */
enum format_kind_flag_bits : uint32_t {
  FORMAT_TAKES_ARGUMENTS = 1,
  FORMAT_SCANF_A_FLAG = 2,        /* "a" before s, S, [ outside C99 mode */
  FORMAT_PERCENT_FLAGS = 4,       /* "%" is a conversion that may take flags */
  FORMAT_DOLLAR_MULTIPLE = 8,     /* one argument for several $ numbers */
  FORMAT_DOLLAR_NUMBERS = 16,
  FORMAT_ZERO_WIDTH_BAD = 32,
  FORMAT_EMPTY_PRECISION_OK = 64,
  FORMAT_DOLLAR_GAP_POINTER_OK = 128,
};

/* The argument types of the tables, resolved to the front end's type
   nodes when a call is checked (format_wanted_type_node). */
enum format_type_ref : uint8_t {
  FT_NONE,                      /* not allowed */
  FT_VOID, FT_CHAR, FT_SIGNED_CHAR, FT_UNSIGNED_CHAR, FT_SHORT, FT_USHORT,
  FT_INT, FT_UINT, FT_LONG, FT_ULONG, FT_LLONG, FT_ULLONG, FT_FLOAT,
  FT_DOUBLE, FT_LONG_DOUBLE, FT_SIZE, FT_SSIZE, FT_PTRDIFF, FT_UPTRDIFF,
  FT_INTMAX, FT_UINTMAX, FT_WINT, FT_WCHAR,
};

/* The columns of the conversion tables, by length modifier. */
enum format_length_index { FMT_LEN_NONE, FMT_LEN_HH, FMT_LEN_H, FMT_LEN_L,
                           FMT_LEN_LL, FMT_LEN_BIG_L, FMT_LEN_Z, FMT_LEN_T,
                           FMT_LEN_J, FMT_LEN_COUNT };

struct format_length_spec {
  const char *name;             /* null ends a table */
  int32_t index;
  int32_t level;
  const char *double_name;      /* or null */
  int32_t double_index;
  int32_t double_level;
};

struct format_flag_spec {
  char flag;                    /* 0 ends a table */
  int32_t predicate;            /* 0: the general entry */
  int32_t skip_next;            /* the flag takes the next character */
  const char *short_name;       /* or null */
  const char *long_name;
  int32_t level;
};

struct format_flag_pair {
  char first;                   /* 0 ends a table */
  char second;
  int32_t ignored;              /* the first is ignored, else forbidden */
  int32_t predicate;            /* 0 or a conversion letter */
};

struct format_length_type {
  format_type_ref type;
  int32_t level;
  const char *name;             /* the name used in messages, or null */
};

struct format_conversion_spec {
  const char *chars;            /* null ends a table */
  int32_t pointer_count;
  int32_t level;
  format_length_type types[FMT_LEN_COUNT];
  const char *flags;            /* allowed flag characters */
  const char *letters;          /* extra letters (see c-format-attr.cc) */
};

struct format_kind_entry {
  const char *name;
  const format_length_spec *lengths;        /* or null */
  const format_conversion_spec *conversions;
  const char *flag_chars;
  const char *modifier_chars;               /* or null */
  const format_flag_spec *flag_specs;
  const format_flag_pair *flag_pairs;
  uint32_t flags;                           /* format_kind_flag_bits */
  int32_t width_char;
  int32_t left_precision_char;
  int32_t precision_char;
  int32_t suppression_char;
  int32_t length_char;
  format_type_ref width_type;               /* FT_NONE: no "*" width */
  format_type_ref precision_type;
};

extern const format_kind_entry format_kind_table[FORMAT_TYPE_COUNT];

const format_flag_spec *get_flag_spec(const format_flag_spec *specs, int flag,
                                      const char *predicates);
tree format_wanted_type_node(format_type_ref ref);

/* The level of a feature after -Wlong-long, the level of the selected
   dialect, and the standard a message names for a level. */
int adjusted_format_level(int level);
int current_format_level(void);
const char *format_standard_name(int level);

#endif
