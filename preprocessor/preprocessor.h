/* preprocessor/preprocessor.h: interface of the preprocessor library and
   of the stand-alone preprocessor front.  Sections follow the source files. */
#ifndef ZORB_PREPROCESSOR_H
#define ZORB_PREPROCESSOR_H

#include "support/support.h"

struct preprocessor_reader;
struct preprocessor_identifier;
struct include_directory;
struct include_file_entry;
struct header_map;
struct dependency_list;
struct input_buffer;

/* Token kinds: category (0 operator, 1 single character, 2 identifier,
   3 spelled from text, 4 quoted literal, 5 not spellable) and spelling. */
/*        kind               category  spelling          */
#define CPP_TOKEN_KINDS(X)                                \
  X(CPP_EQ,             0, "=")                           \
  X(CPP_NOT,            0, "!")                           \
  X(CPP_GREATER,        0, ">")                           \
  X(CPP_LESS,           0, "<")                           \
  X(CPP_PLUS,           0, "+")                           \
  X(CPP_MINUS,          0, "-")                           \
  X(CPP_MULT,           0, "*")                           \
  X(CPP_DIV,            0, "/")                           \
  X(CPP_MOD,            0, "%")                           \
  X(CPP_AND,            0, "&")                           \
  X(CPP_OR,             0, "|")                           \
  X(CPP_XOR,            0, "^")                           \
  X(CPP_RSHIFT,         0, ">>")                          \
  X(CPP_LSHIFT,         0, "<<")                          \
  X(CPP_MIN,            0, "<?")                          \
  X(CPP_MAX,            0, ">?")                          \
  X(CPP_COMPL,          0, "~")                           \
  X(CPP_AND_AND,        0, "&&")                          \
  X(CPP_OR_OR,          0, "||")                          \
  X(CPP_QUERY,          0, "?")                           \
  X(CPP_COLON,          0, ":")                           \
  X(CPP_COMMA,          0, ",")                           \
  X(CPP_OPEN_PAREN,     0, "(")                           \
  X(CPP_CLOSE_PAREN,    0, ")")                           \
  X(CPP_EQ_EQ,          0, "==")                          \
  X(CPP_NOT_EQ,         0, "!=")                          \
  X(CPP_GREATER_EQ,     0, ">=")                          \
  X(CPP_LESS_EQ,        0, "<=")                          \
  X(CPP_PLUS_EQ,        0, "+=")                          \
  X(CPP_MINUS_EQ,       0, "-=")                          \
  X(CPP_MULT_EQ,        0, "*=")                          \
  X(CPP_DIV_EQ,         0, "/=")                          \
  X(CPP_MOD_EQ,         0, "%=")                          \
  X(CPP_AND_EQ,         0, "&=")                          \
  X(CPP_OR_EQ,          0, "|=")                          \
  X(CPP_XOR_EQ,         0, "^=")                          \
  X(CPP_RSHIFT_EQ,      0, ">>=")                         \
  X(CPP_LSHIFT_EQ,      0, "<<=")                         \
  X(CPP_MIN_EQ,         0, "<?=")                         \
  X(CPP_MAX_EQ,         0, ">?=")                         \
  X(CPP_HASH,           0, "#")                           \
  X(CPP_PASTE,          0, "##")                          \
  X(CPP_OPEN_SQUARE,    0, "[")                           \
  X(CPP_CLOSE_SQUARE,   0, "]")                           \
  X(CPP_OPEN_BRACE,     0, "{")                           \
  X(CPP_CLOSE_BRACE,    0, "}")                           \
  X(CPP_SEMICOLON,      0, ";")                           \
  X(CPP_ELLIPSIS,       0, "...")                         \
  X(CPP_PLUS_PLUS,      0, "++")                          \
  X(CPP_MINUS_MINUS,    0, "--")                          \
  X(CPP_DEREF,          0, "->")                          \
  X(CPP_DOT,            0, ".")                           \
  X(CPP_SCOPE,          0, "::")                          \
  X(CPP_DEREF_STAR,     0, "->*")                         \
  X(CPP_DOT_STAR,       0, ".*")                          \
  X(CPP_ATSIGN,         0, "@")                           \
  X(CPP_NAME,           2, "CPP_NAME")                    \
  X(CPP_NUMBER,         3, "CPP_NUMBER")                  \
  X(CPP_CHAR,           4, "CPP_CHAR")                    \
  X(CPP_WCHAR,          4, "CPP_WCHAR")                   \
  X(CPP_OTHER,          1, "CPP_OTHER")                   \
  X(CPP_STRING,         4, "CPP_STRING")                  \
  X(CPP_WSTRING,        4, "CPP_WSTRING")                 \
  X(CPP_HEADER_NAME,    4, "CPP_HEADER_NAME")             \
  X(CPP_COMMENT,        3, "CPP_COMMENT")                 \
  X(CPP_MACRO_ARG,      5, "CPP_MACRO_ARG")               \
  X(CPP_PADDING,        5, "CPP_PADDING")                 \
  X(CPP_EOF,            5, "CPP_EOF")

enum token_kind {
#define X(kind, category, spelling) kind,
  CPP_TOKEN_KINDS(X)
#undef X
  CPP_TOKEN_KIND_COUNT
};
static_assert(CPP_TOKEN_KIND_COUNT == 68, "token_kind_table has 68 rows");

enum token_category {
  SPELL_OPERATOR, SPELL_CHAR, SPELL_IDENT, SPELL_TEXT, SPELL_QUOTED, SPELL_NONE
};

struct token_kind_entry {
  uint32_t category;
  const char *spelling;
};
extern const token_kind_entry token_kind_table[CPP_TOKEN_KIND_COUNT];

/* Token flags. */
enum {
  TF_SPACE_BEFORE = 1,
  TF_DIGRAPH = 2,
  TF_STRINGIFY = 4,
  TF_PASTE_NEXT = 8,
  TF_OPERATOR_NAME = 16,
  TF_NO_EXPANSION = 32,
  TF_LINE_START = 64,
  TF_UNTERMINATED = 128   /* a literal whose closing quote the source lacks */
};

/* A counted text: for numbers, comments, literals and header names the
   text without delimiters, NUL-terminated. */
struct cpp_string {
  uint32_t length;
  const unsigned char *text;
};

struct preprocessor_token {
  uint32_t line;      /* logical line */
  uint16_t column;    /* 1-based, tabs expanded */
  uint8_t kind;       /* token_kind */
  uint8_t flags;      /* TF_* */
  union {
    preprocessor_identifier *node;        /* CPP_NAME, named operators */
    cpp_string str;                       /* text tokens */
    unsigned char c;                      /* CPP_OTHER */
    uint32_t arg_index;                   /* CPP_MACRO_ARG, from 1 */
    const preprocessor_token *source;     /* CPP_PADDING */
  } val;
};
static_assert(sizeof(preprocessor_token) == 24, "tokens are 24 bytes");

/* An identifier as the preprocessor sees it: the table's entry, then the
   preprocessor's fields.  Inside the compiler this is the tail of the
   tree identifier node. */
enum { NODE_PLAIN = 0, NODE_MACRO = 1, NODE_ASSERTION = 2 };
enum {
  NODE_OPERATOR = 1,
  NODE_POISONED = 2,
  NODE_BUILTIN = 4,
  NODE_DIAGNOSTIC = 8,
  NODE_WARN = 16,
  NODE_DISABLED = 32
};

struct macro_definition;
struct assertion_answer;

struct preprocessor_identifier {
  identifier_entry entry;
  uint16_t param_index;   /* while a definition's parameters are read */
  uint8_t directive_index; /* 1 + directive kind, 0 for other names */
  uint8_t kind;           /* NODE_PLAIN, NODE_MACRO, NODE_ASSERTION */
  uint8_t flags;          /* NODE_* flags */
  union {
    macro_definition *macro;
    assertion_answer *answers;
    uintptr_t builtin_kind;     /* NODE_BUILTIN */
    uintptr_t operator_kind;    /* NODE_OPERATOR */
  } value;
};

/* Language codes. */
enum {
  lang_c89_extended = 0,
  lang_c99_extended = 1,
  lang_c89 = 2,
  lang_c94 = 3,
  lang_c99 = 4,
  lang_cxx_extended = 5,
  lang_cxx98 = 6,
  lang_objc = 7,
  lang_objcxx = 8,
  lang_asm = 9
};

struct queued_option {
  queued_option *next;
  char *argument;
  void (*handler)(preprocessor_reader *, const char *);
};

struct queued_list {
  queued_option *head, *tail;
};

struct queued_dir_list {
  include_directory *head, *tail;
};

struct queued_options {
  queued_list directives;
  queued_dir_list quote_chain;
  queued_dir_list bracket_chain;
  queued_dir_list system_chain;
  queued_dir_list after_chain;
  queued_list imacros;
  queued_list includes;
};

struct preprocessor_options {
  const char *input_name;
  const char *output_name;
  uint32_t tab_width;
  queued_options *queued;
  const char *deps_target_file;
  include_directory *quote_chain_start;
  include_directory *angle_chain_start;
  header_map *header_maps;
  const char *iprefix;
  uint32_t iprefix_length;
  const char *label_prefix;
  uint32_t language;
  uint8_t verbose_mode;
  uint8_t char_signed;
  uint8_t cxx_mode;
  uint8_t slash_comments;
  uint8_t objc_mode;
  uint8_t drop_comments;
  uint8_t trigraphs_on;
  uint8_t digraphs_on;
  uint8_t hex_float_numbers;
  uint8_t deps_mode;
  uint8_t deps_phony;
  uint8_t deps_missing_ok;
  uint8_t deps_append;
  uint8_t deps_skip_main;
  uint8_t list_headers;
  uint8_t pedantic_as_errors;
  uint8_t warnings_off;
  uint8_t syshdr_warnings;
  uint8_t warn_nested_comments;
  uint8_t warn_trigraph_use;
  uint8_t warn_import_use;
  uint8_t warn_traditional_use;
  uint8_t warnings_as_errors;
  uint8_t output_off;
  uint8_t remap_names;
  uint8_t markers_off;
  uint8_t no_current_dir;
  uint8_t dollars_ok;
  uint8_t warn_undefined_in_if;
  uint8_t c99_mode;
  uint8_t strict_std;
  uint8_t pedantic_mode;
  uint8_t preprocessed_input;
  uint8_t nostdinc;
  uint8_t nostdinc_cxx;
  uint8_t macro_dump_mode;
  uint8_t include_dump;
  uint8_t show_column;
  uint8_t operator_names;
  uint8_t stop_after_help;
};

/* One map of logical lines to a file's source lines. */
enum { map_enter = 0, map_leave = 1, map_rename = 2 };

struct source_line_map {
  const char *file_name;       /* not owned */
  uint32_t first_source_line;
  uint32_t first_logical_line;
  int32_t including_map;       /* index, -1 for the main file */
  uint8_t reason;              /* map_enter, map_leave, map_rename */
  uint8_t system_header_kind;  /* 0, 1, or 2 (implicit C linkage) */
};

struct source_line_maps {
  source_line_map *maps;
  uint32_t allocated;
  uint32_t used;
  int32_t last_listed;
  uint32_t depth;
  uint8_t trace;
};

struct preprocessor_callbacks {
  void (*on_line_start)(preprocessor_reader *, const preprocessor_token *, int);
  void (*on_file_change)(preprocessor_reader *, const source_line_map *);
  void (*on_include)(preprocessor_reader *, uint32_t, const unsigned char *,
                     const preprocessor_token *);
  void (*on_define)(preprocessor_reader *, uint32_t, preprocessor_identifier *);
  void (*on_undef)(preprocessor_reader *, uint32_t, preprocessor_identifier *);
  void (*on_ident)(preprocessor_reader *, uint32_t, const cpp_string *);
  void (*on_unknown_pragma)(preprocessor_reader *, uint32_t);
};

/* preprocessor/cppmain.cc: the stand-alone preprocessor front */
int preprocessor_main(int argc, char **argv);

/* preprocessor/reader.cc: reader, options and life cycle */
preprocessor_reader *cpp_new_reader(int language);
preprocessor_options *cpp_options_of(preprocessor_reader *reader);
preprocessor_callbacks *cpp_callbacks_of(preprocessor_reader *reader);
source_line_maps *cpp_line_maps_of(preprocessor_reader *reader);
void cpp_set_callbacks(preprocessor_reader *reader, const preprocessor_callbacks *cb);
uint32_t cpp_error_count(preprocessor_reader *reader);
/* The program name the preprocessor's messages begin with when they have
   no position; set by whoever runs it (the stand-alone front, the C front
   end). */
extern const char *cpp_program_name;
void cpp_set_language(preprocessor_reader *reader, int language);
const char *cpp_open_main_file(preprocessor_reader *reader, const char *name,
                               identifier_table *table);
void cpp_apply_command_line_macros(preprocessor_reader *reader);
void cpp_finish_input(preprocessor_reader *reader);
uint32_t cpp_destroy_reader(preprocessor_reader *reader);

/* preprocessor/options.cc: command-line options */
int cpp_process_option(preprocessor_reader *reader, int argc, char **argv,
                       int take_all_w);
int cpp_process_options(preprocessor_reader *reader, int argc, char **argv);
void cpp_check_options(preprocessor_reader *reader);
void print_preprocessor_help(void);

/* preprocessor/diagnostic.cc: the preprocessor's diagnostics */
void cpp_report_internal(preprocessor_reader *reader, const char *format, ...);
void cpp_report_fatal(preprocessor_reader *reader, const char *format, ...);
void cpp_report_error(preprocessor_reader *reader, const char *format, ...);
void cpp_report_error_at(preprocessor_reader *reader, uint32_t line,
                         uint32_t column, const char *format, ...);
void cpp_report_pedwarn(preprocessor_reader *reader, const char *format, ...);
void cpp_report_pedwarn_at(preprocessor_reader *reader, uint32_t line,
                           uint32_t column, const char *format, ...);
void cpp_report_warning(preprocessor_reader *reader, const char *format, ...);
void cpp_report_warning_at(preprocessor_reader *reader, uint32_t line,
                           uint32_t column, const char *format, ...);
void cpp_report_notice(preprocessor_reader *reader, const char *format, ...);
/* Before an exit: ends a directive's message cut short and writes (and
   closes) the diagnostics held meanwhile. */
void cpp_release_held_diagnostics_at_exit(void);
void cpp_report_errno_error(preprocessor_reader *reader, const char *name);
void cpp_report_errno_notice(preprocessor_reader *reader, const char *name);

/* preprocessor/spell.cc: token spelling and character constants */
const char *cpp_token_kind_name(int kind);
unsigned char *cpp_token_to_string(preprocessor_reader *reader,
                                   const preprocessor_token *token);
uint32_t cpp_decode_escape(preprocessor_reader *reader,
                           const unsigned char **position,
                           const unsigned char *limit, uint32_t mask,
                           int traditional);
int64_t cpp_char_constant_value(preprocessor_reader *reader,
                                const preprocessor_token *token,
                                int warn_multi, int traditional,
                                uint32_t *chars_seen);

/* preprocessor/identifiers.cc: identifier nodes */
preprocessor_identifier *cpp_identifier(preprocessor_reader *reader,
                                        const char *text, size_t length);
int cpp_macro_defined_p(preprocessor_reader *reader, const char *text,
                        size_t length);
void cpp_for_each_identifier(preprocessor_reader *reader,
                             int (*fn)(preprocessor_reader *,
                                       preprocessor_identifier *, void *),
                             void *arg);

/* preprocessor/pragmas.cc: pragmas and assertions */
void cpp_add_pragma_handler(preprocessor_reader *reader, const char *space,
                            const char *name,
                            void (*handler)(preprocessor_reader *));

/* preprocessor/macro-expand.cc: macro expansion */
const preprocessor_token *cpp_next_token(preprocessor_reader *reader);
/* A bound on the tokens one reader lexes (a file included twice counts
   twice) and makes by macro expansion; 0 (the compiler's setting) is
   none.  Input can preprocess to text exponential in its size (a macro
   using its argument twice, nested deep), work that is the input's and
   no fault; the fuzz harness sets a bound so such input ends quickly.
   Past it the reader reports a fatal error and the compilation exits
   with status 1. */
extern uint64_t cpp_token_limit;
int cpp_in_system_macro_p(preprocessor_reader *reader);

/* preprocessor/macro-define.cc: macro definitions */
const unsigned char *cpp_macro_definition(preprocessor_reader *reader,
                                          preprocessor_identifier *node);

#endif
