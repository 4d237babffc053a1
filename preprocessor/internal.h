/* preprocessor/internal.h: records and helpers shared by the source files
   of the preprocessor library; not for its clients. */
#ifndef ZORB_PREPROCESSOR_INTERNAL_H
#define ZORB_PREPROCESSOR_INTERNAL_H

#include "preprocessor/preprocessor.h"

#define VERSION_STRING "3.2.3 C90 V9.X"

/* Diagnostic levels. */
enum {
  LEVEL_WARNING = 0,
  LEVEL_WARNING_SYSHDR = 1,
  LEVEL_PEDWARN = 2,
  LEVEL_ERROR = 3,
  LEVEL_FATAL = 4,
  LEVEL_INTERNAL = 5
};
#define CPP_FATAL_LIMIT 1000u

/* A block of bump-allocated data, its header stored after the data. */
struct memory_buffer {
  memory_buffer *next;
  unsigned char *base;
  unsigned char *current;
  unsigned char *limit;   /* end of the data: the header's own address */
};

struct token_chunk {
  token_chunk *next;
  token_chunk *prev;
  preprocessor_token *first;
  preprocessor_token *limit;
};

struct conditional_record;

struct input_buffer {
  const unsigned char *pos;
  const unsigned char *back_pos;
  const unsigned char *text_end;   /* *text_end is NUL */
  const unsigned char *line_start;
  input_buffer *below;
  const unsigned char *text_start;
  include_file_entry *file_entry;
  conditional_record *open_conditionals;
  uint32_t column_shift;
  uint8_t next_flags;
  const unsigned char *last_trigraph_warned;
  uint8_t warned_slash_comments;
  uint8_t no_splicing;
  uint8_t dir_known;
  uint8_t eof_stops;
  include_directory *own_dir;
  include_directory *own_dir_storage;  /* the record own_dir points to */
};

struct expansion_context {
  expansion_context *next;
  expansion_context *prev;
  union { const preprocessor_token *direct; const preprocessor_token **ptr; } first;
  union { const preprocessor_token *direct; const preprocessor_token **ptr; } last;
  memory_buffer *buffer;
  preprocessor_identifier *macro;
  /* In a pointer context, the place read as the end token instead. */
  const preprocessor_token **end_mark;
  /* In a pointer context: where the parenthesis at a slot is closed, for
     spans of at least long_paren_span slots that an argument read over
     this context (or the one its tokens were borrowed from) took whole;
     indexed from matches_base, null where unknown.  A later read of the
     same slots steps over such a span at once, so nested calls
     F(F(...)) take time linear in their depth. */
  const preprocessor_token ***matches;
  const preprocessor_token **matches_base;
  uint32_t matches_count;
  uint8_t owns_matches;
  uint8_t direct;
};
enum { long_paren_span = 64 };

enum { MACRO_FUNCTION_LIKE = 1, MACRO_VARIADIC = 2, MACRO_SYSTEM_HEADER = 4 };

struct macro_definition {
  preprocessor_identifier **params;
  preprocessor_token *expansion;
  uint32_t line;
  uint32_t count;
  uint16_t param_count;
  uint8_t flags;
};

struct macro_argument {
  const preprocessor_token **tokens;
  const preprocessor_token **expanded;
  const preprocessor_token *stringified;
  uint32_t count;
  uint32_t expanded_count;
  uint8_t borrowed;   /* tokens is a range of a context, with no end token */
  expansion_context *borrowed_from;   /* that context, when borrowed */
};

struct conditional_record {
  conditional_record *enclosing;
  uint32_t line;
  preprocessor_identifier *guard_candidate;
  uint8_t skip_rest;
  uint8_t was_skipping;
  uint8_t kind;
};

struct include_directory {
  include_directory *next;
  char *name;
  uint32_t name_length;
  uint32_t system_kind;
  struct header_map_entry *map;
  uint8_t map_loaded;
};

struct header_map_entry {
  header_map_entry *next;
  char *from;
  char *to;
};

struct header_map {
  header_map *next;
  char *directory;
  header_map_entry *entries;
};

struct include_file_entry {
  char *name;
  preprocessor_identifier *guard;
  include_directory *found_in;
  const unsigned char *text;   /* the file's bytes and a NUL; malloc'd or mapped */
  size_t mapped_size;          /* the size mapped, 0 when TEXT is malloc'd */
  host_file_status status;
  int32_t descriptor;
  int32_t error_number;
  uint16_t include_count;
  uint16_t reference_count;
  uint8_t text_lent;           /* tokens point into TEXT: kept to the end */
};
#define NEVER_REREAD ((preprocessor_identifier *) ~(uintptr_t) 0)

struct dependency_list {
  char **targets;
  uint32_t target_count, target_capacity;
  char **deps;
  uint32_t dep_count, dep_capacity;
};

struct pragma_entry {
  pragma_entry *next;
  preprocessor_identifier *name;
  uint8_t is_namespace;
  union {
    void (*handler)(preprocessor_reader *);
    pragma_entry *space;
  } u;
};

struct assertion_answer {
  assertion_answer *next;
  uint32_t count;
  preprocessor_token tokens[1];  /* count tokens */
};

struct directive_entry {
  void (*handler)(preprocessor_reader *);
  const char *name;
  uint16_t name_length;
  uint8_t origin;   /* 0 K&R, 1 C89, 2 extension */
  uint8_t flags;    /* DIR_* */
};
enum { DIR_COND = 1, DIR_OPENS_COND = 2, DIR_INCLUDE_LIKE = 4, DIR_IN_PREPROCESSED = 8 };

/* The directives; a directive's kind is its row in directive_table.
           kind             name            origin     flags                      handler */
#define DIRECTIVES(X)                                                                        \
  X(DK_DEFINE,       "define",       KANDR,     DIR_IN_PREPROCESSED,        directive_define) \
  X(DK_INCLUDE,      "include",      KANDR,     DIR_INCLUDE_LIKE,           directive_include) \
  X(DK_ENDIF,        "endif",        KANDR,     DIR_COND,                   directive_endif) \
  X(DK_IFDEF,        "ifdef",        KANDR,     DIR_COND | DIR_OPENS_COND,  directive_ifdef) \
  X(DK_IF,           "if",           KANDR,     DIR_COND | DIR_OPENS_COND,  directive_if)    \
  X(DK_ELSE,         "else",         KANDR,     DIR_COND,                   directive_else)  \
  X(DK_IFNDEF,       "ifndef",       KANDR,     DIR_COND | DIR_OPENS_COND,  directive_ifndef) \
  X(DK_UNDEF,        "undef",        KANDR,     DIR_IN_PREPROCESSED,        directive_undef) \
  X(DK_LINE,         "line",         KANDR,     0,                          directive_line)  \
  X(DK_ELIF,         "elif",         STDC89,    DIR_COND,                   directive_elif)  \
  X(DK_ERROR,        "error",        STDC89,    0,                          directive_error) \
  X(DK_PRAGMA,       "pragma",       STDC89,    DIR_IN_PREPROCESSED,        directive_pragma) \
  X(DK_WARNING,      "warning",      EXTENSION, 0,                          directive_warning) \
  X(DK_INCLUDE_NEXT, "include_next", EXTENSION, DIR_INCLUDE_LIKE,           directive_include_next) \
  X(DK_IDENT,        "ident",        EXTENSION, DIR_IN_PREPROCESSED,        directive_ident) \
  X(DK_IMPORT,       "import",       EXTENSION, DIR_INCLUDE_LIKE,           directive_import) \
  X(DK_ASSERT,       "assert",       EXTENSION, 0,                          directive_assert) \
  X(DK_UNASSERT,     "unassert",     EXTENSION, 0,                          directive_unassert) \
  X(DK_SCCS,         "sccs",         EXTENSION, 0,                          directive_sccs)

enum { KANDR = 0, STDC89 = 1, EXTENSION = 2 };   /* directive origins */

enum directive_kind {
#define X(kind, name, origin, flags, handler) kind,
  DIRECTIVES(X)
#undef X
  DK_COUNT
};
static_assert(DK_COUNT == 19, "19 directives");

/* Include types. */
enum { IT_INCLUDE = 0, IT_INCLUDE_NEXT = 1, IT_IMPORT = 2, IT_COMMAND_LINE = 3 };

/* Builtin macro kinds. */
enum {
  BT_LINE = 0, BT_DATE = 1, BT_FILE = 2, BT_BASE_FILE = 3,
  BT_INCLUDE_LEVEL = 4, BT_TIME = 5, BT_PRAGMA = 7
};

struct preprocessor_reader {
  input_buffer *buffer;
  /* lexer state */
  uint8_t in_directive_line;
  uint8_t directive_line_ended;  /* the directive's newline has been read */
  uint8_t skipping;
  uint8_t header_name_mode;
  uint8_t keep_comments;
  uint8_t inside_comment;
  uint8_t va_args_allowed;
  uint8_t poison_allowed;
  uint8_t expansion_off;    /* nesting count */
  uint8_t collecting_args;  /* 0 none, 1 looking for '(', 2 collecting */
  source_line_maps line_maps;
  const source_line_map *map;
  uint32_t line;
  uint32_t directive_line;
  memory_buffer *aligned_chain, *unaligned_chain;
  /* Released blocks by size class: class C holds blocks of at least 2^C
     bytes (and under 2^(C+1)). */
  memory_buffer *free_blocks[64];
  expansion_context base_context;
  expansion_context *context;
  const directive_entry *directive;
  /* include-guard tracking */
  preprocessor_identifier *guard_macro;   /* found so far in this file */
  preprocessor_identifier *if_candidate;  /* left by the last #if */
  uint8_t guard_valid;
  preprocessor_token *cur_token;
  token_chunk base_chunk;
  token_chunk *cur_chunk;
  uint32_t lookaheads;
  uint32_t keep_tokens;
  uint32_t errors;
  uint32_t warnings;             /* warnings printed */
  uint8_t input_stopped;    /* a fatal or internal error: no more reading */
  uint64_t tokens_made;     /* lexed or made by expansions: cpp_token_limit */
  uint32_t mls_line, mls_column;
  unsigned char *macro_text;
  uint32_t macro_text_length;
  void *include_cache;      /* splay map of include_file_entry by name */
  uint32_t longest_dir_name;
  preprocessor_token date_token, time_token, avoid_paste, eof_token;
  dependency_list *deps;
  obstack node_obstack;     /* the reader's own identifier nodes */
  obstack buffer_obstack;   /* input buffers and conditional records */
  pragma_entry *pragmas;
  preprocessor_callbacks cb;
  identifier_table *table;
  preprocessor_options opts;
  preprocessor_identifier *n_defined, *n_true, *n_false, *n_strict_ansi,
      *n_va_args;
  uint8_t print_version;
  uint8_t owns_table;
  /* Records of buffers and conditionals, freed in stack order. */
  uint8_t label_prefix_set;
  uint8_t seen_i_minus;
  char *env_deps_file;      /* owned dependency file from the environment */
};

/* preprocessor/reader.cc */
void cpp_install_builtins(preprocessor_reader *reader);
int cpp_push_command_line_include(preprocessor_reader *reader, const char *name);
int push_queued_include(preprocessor_reader *reader);
void *reader_record_alloc(size_t size);
void reader_record_free(void *record);

/* preprocessor/diagnostic.cc */
int cpp_report_begin(preprocessor_reader *reader, int level, uint32_t line,
                     uint32_t column);
void cpp_print_position(preprocessor_reader *reader, uint32_t line,
                        uint32_t column);
void cpp_hold_diagnostics(void);
void cpp_release_held_diagnostics(void);
extern const char *cpp_program_name;

/* preprocessor/lexer.cc */
preprocessor_token *lex_raw_token(preprocessor_reader *reader);
const preprocessor_token *lex_next_token(preprocessor_reader *reader);
preprocessor_token *fresh_token_slot(preprocessor_reader *reader);
const preprocessor_token *cpp_last_lexed_token(preprocessor_reader *reader);
int read_logical_char(preprocessor_reader *reader);
int identifier_chars_p(preprocessor_reader *reader, const unsigned char *s,
                       size_t length);
memory_buffer *memory_buffer_get(preprocessor_reader *reader, size_t minimum);
memory_buffer *memory_buffer_resize(memory_buffer *buffer, size_t size);
void memory_buffer_release(preprocessor_reader *reader, memory_buffer *chain);
void memory_buffer_grow(preprocessor_reader *reader, memory_buffer **chain,
                        size_t extra);
memory_buffer *memory_buffer_append_grown(preprocessor_reader *reader,
                                          memory_buffer *buffer, size_t extra);
void memory_buffer_free_chain(memory_buffer *chain);
unsigned char *text_pool_alloc(preprocessor_reader *reader, size_t length);
unsigned char *record_pool_alloc(preprocessor_reader *reader, size_t length);
void token_chunk_init(token_chunk *chunk, uint32_t count);
token_chunk *token_chunk_next(token_chunk *chunk);
static inline size_t memory_buffer_room(const memory_buffer *b)
{
  return (size_t) (b->limit - b->current);
}

/* preprocessor/spell.cc */
size_t token_spelling_bound(const preprocessor_token *token);
unsigned char *spell_token_into(preprocessor_reader *reader,
                                const preprocessor_token *token,
                                unsigned char *buffer);
void write_token(const preprocessor_token *token, FILE *stream);
bool tokens_equal_p(const preprocessor_token *a, const preprocessor_token *b);
bool tokens_need_space_p(preprocessor_reader *reader,
                         const preprocessor_token *a,
                         const preprocessor_token *b);
void write_line_tokens(preprocessor_reader *reader, FILE *stream);
int hex_value_of(int c);

/* preprocessor/options.cc */
int find_preprocessor_option(const char *text);
void dependency_settings_from_env(preprocessor_reader *reader);
void free_queued_list(queued_list *list);
bool preprocessor_option_table_sorted(void);

/* preprocessor/search-path.cc */
void add_search_directory(preprocessor_reader *reader, char *name, int chain);
void add_search_path_list(preprocessor_reader *reader, const char *list,
                          int chain);
void add_standard_directories(preprocessor_reader *reader);
void join_search_chains(preprocessor_reader *reader);

/* preprocessor/line-map.cc */
void line_maps_init(source_line_maps *set);
const source_line_map *line_maps_add(source_line_maps *set, int reason,
                                     int system_kind, uint32_t logical_line,
                                     const char *name, uint32_t source_line);
const source_line_map *line_maps_lookup(const source_line_maps *set,
                                        uint32_t line);
void line_maps_print_includers(source_line_maps *set,
                               const source_line_map *map, FILE *stream);
void line_maps_free(source_line_maps *set);
static inline uint32_t map_source_line(const source_line_map *m, uint32_t line)
{
  return line - m->first_logical_line + m->first_source_line;
}
static inline uint32_t map_last_source_line(const source_line_maps *set,
                                            const source_line_map *m)
{
  return map_source_line(m, (m + 1)->first_logical_line) - 1;
  (void) set;
}
static inline bool map_is_main(const source_line_map *m)
{
  return m->including_map < 0;
}

/* preprocessor/files.cc */
void include_cache_create(preprocessor_reader *reader);
void include_cache_destroy(preprocessor_reader *reader);
int run_include(preprocessor_reader *reader, const preprocessor_token *header,
                int type);
int stack_main_file(preprocessor_reader *reader, const char *name);
int pop_file_hook(preprocessor_reader *reader, include_file_entry *entry);
void mark_never_reread(include_file_entry *entry);
const char *include_entry_enter_name(preprocessor_reader *reader,
                                     const char *name);
void make_current_system_header(preprocessor_reader *reader, int system_flag,
                                int extern_c_flag);
int compare_file_dates(preprocessor_reader *reader,
                       const preprocessor_token *header);
void report_missing_guards(preprocessor_reader *reader);
void normalize_path(char *path);
void free_header_maps(preprocessor_reader *reader);
/* Refuses (an error naming it, true) an output NAME that is the same file
   as the main file, a command-line include or any file read so far. */
bool output_overwrites_input(preprocessor_reader *reader, const char *name);

/* preprocessor/deps.cc */
dependency_list *dependency_list_create(void);
void dependency_list_free(dependency_list *list);
void dependency_add_target(dependency_list *list, const char *text, int quote);
void dependency_add_default_target(dependency_list *list, const char *name);
void dependency_add_file(dependency_list *list, const char *name);
void dependency_write_rules(dependency_list *list, FILE *stream,
                            unsigned limit);
void dependency_write_phony_targets(dependency_list *list, FILE *stream);
void cpp_write_dependency_output(preprocessor_reader *reader);
char *make_quote_name(const char *name);

/* preprocessor/identifiers.cc */
void cpp_init_identifier_table(preprocessor_reader *reader,
                               identifier_table *table);
void cpp_destroy_identifier_table(preprocessor_reader *reader);
/* cpp_identifier with the name's hash (identifier_hash_value) given. */
preprocessor_identifier *cpp_identifier_hashed(preprocessor_reader *reader,
                                               const unsigned char *text,
                                               size_t length, uint32_t hash);

/* preprocessor/directives.cc */
extern const directive_entry directive_table[DK_COUNT];
int process_directive_line(preprocessor_reader *reader, int indented);
void begin_directive(preprocessor_reader *reader);
void end_directive(preprocessor_reader *reader, int skip_line);
void skip_directive_rest(preprocessor_reader *reader);
void check_directive_end(preprocessor_reader *reader);
preprocessor_identifier *read_macro_name(preprocessor_reader *reader);
const preprocessor_token *read_include_operand(preprocessor_reader *reader);
void cpp_change_file(preprocessor_reader *reader, int reason,
                     const char *name, uint32_t line, int system_kind);
void emit_directive_diagnostic(preprocessor_reader *reader, int level,
                               int with_name);
void run_directive_on_text(preprocessor_reader *reader, int kind,
                           const char *text, size_t length);
void apply_define_option(preprocessor_reader *reader, const char *text);
void define_builtin_text(preprocessor_reader *reader, const char *text);
void apply_undef_option(preprocessor_reader *reader, const char *text);
void apply_assert_option(preprocessor_reader *reader, const char *text);
void apply_unassert_option(preprocessor_reader *reader, const char *text);
input_buffer *push_input_buffer(preprocessor_reader *reader,
                                const unsigned char *text, size_t length,
                                int no_splicing, int stop_at_end);
void pop_input_buffer(preprocessor_reader *reader);
void register_directive_names(preprocessor_reader *reader);

/* preprocessor/conditionals.cc */
void directive_ifdef(preprocessor_reader *reader);
void directive_ifndef(preprocessor_reader *reader);
void directive_if(preprocessor_reader *reader);
void directive_elif(preprocessor_reader *reader);
void directive_else(preprocessor_reader *reader);
void directive_endif(preprocessor_reader *reader);

/* preprocessor/pragmas.cc */
void register_builtin_pragmas(preprocessor_reader *reader);
void directive_pragma(preprocessor_reader *reader);
void directive_assert(preprocessor_reader *reader);
void directive_unassert(preprocessor_reader *reader);
void pragma_operator(preprocessor_reader *reader);
int test_assertion(preprocessor_reader *reader, int *value);

/* preprocessor/macro-expand.cc */
void read_to_end_silently(preprocessor_reader *reader);
void step_back_tokens(preprocessor_reader *reader, uint32_t count);
unsigned char *quote_string_bytes(unsigned char *dest,
                                  const unsigned char *src, size_t length);
void pop_expansion_context(preprocessor_reader *reader);
void free_expansion_contexts(preprocessor_reader *reader);
/* The next token while a macro context is open, or a macro name T was
   read from the source (T null: none read yet); cpp_next_token calls it
   only then. */
const preprocessor_token *next_token_expanding(preprocessor_reader *reader,
                                               const preprocessor_token *t);
inline bool expandable_macro_name_p(const preprocessor_token *t)
{
  return t->kind == CPP_NAME && t->val.node->kind == NODE_MACRO && !(t->flags & TF_NO_EXPANSION);
}
[[noreturn]] void stop_at_token_limit(preprocessor_reader *reader);

/* Counts N tokens lexed or made by a macro expansion against
   cpp_token_limit. */
inline void count_made_tokens(preprocessor_reader *reader, uint64_t n)
{
  if (cpp_token_limit && (reader->tokens_made += n) > cpp_token_limit)
    stop_at_token_limit(reader);
}

/* preprocessor/macro-define.cc */
int define_macro(preprocessor_reader *reader, preprocessor_identifier *node);
void clear_macro_definition(preprocessor_identifier *node);
int macro_redefinition_differs(preprocessor_identifier *node,
                               const macro_definition *def);

/* preprocessor/if-expr.cc */
int cpp_evaluate_if_expression(preprocessor_reader *reader);

#endif
