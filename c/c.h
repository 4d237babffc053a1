/* c/c.h: interface of the C front end: the language hooks, the lexer
   glue, the parser, declarations, type checking and the C options.
   Sections follow the source files. */
#ifndef ZORB_C_H
#define ZORB_C_H

#include "toplevel/toplevel.h"

struct preprocessor_reader;

/* c/c-opts.cc: the C options */
extern int c_traditional, c_iso94, c_iso99, c_no_asm_keywords, c_no_builtins;
extern int c_no_nonstandard_builtins, c_hosted, c_nonstandard_format_attributes;
extern int c_allow_single_precision, c_signed_bitfields, c_bitfield_signedness_explicit;
extern int c_short_wchar, c_short_double, c_cond_mismatch;
/* -1 unset: resolved when the front end starts (implicit declarations) or
   where they are used (sign comparison). */
extern int warn_implicit_function_declaration, warn_sign_compare;
extern int warn_long_long, warn_multichar, warn_div_by_zero;
extern int warn_main;             /* -1 -Wno-main, 1 -Wmain, 2 -Wall */
extern int warn_unknown_pragmas;  /* 1 outside system headers, 2 everywhere */
extern int warn_implicit_int, warn_write_strings, warn_cast_qual, warn_bad_function_cast;
extern int warn_missing_format_attribute, warn_pointer_arith, warn_strict_prototypes;
extern int warn_missing_prototypes, warn_missing_declarations, warn_redundant_decls;
extern int warn_nested_externs, warn_traditional, warn_format, warn_format_y2k;
extern int warn_format_extra_args, warn_format_nonliteral, warn_format_security;
extern int warn_char_subscripts, warn_conversion, warn_parentheses, warn_sequence_point;
extern int warn_missing_braces, warn_float_equal;

/* The front end's one preprocessor reader, made before options are decoded. */
extern preprocessor_reader *c_preprocessor_reader;

/* Names given with -fno-builtin-NAME, consulted when builtins are declared. */
struct disabled_builtin_name {
  const char *name;
  disabled_builtin_name *next;
};
extern disabled_builtin_name *disabled_builtin_names;

void set_format_warning_level(int level);
void disable_builtin_function(const char *name);
int c_handle_option(int remaining, char **arguments);
void c_prepare_options(void);

/* c/c-lang.cc: the C front end's hook record and its start and end */
/* Parses the whole translation unit; the file-scope declarations made. */
void c_parse_translation_unit(void);
tree current_scope_decls(void);
const char *c_start_language(const char *input_name);
extern int c_parser_trace;        /* -dy */
void c_end_language(void);

#endif
