/* preprocessor/reader.cc: the preprocessor reader: creation, languages,
   builtin and predefined macros, the main file, command-line macros and
   include files, the end of input and destruction. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

/*           code                c99 objc c++ ext std dollars slash digraphs */
#define LANGUAGES(X)                                                  \
  X(lang_c89_extended,           0,  0,   0,  1,  0,  1,      1,    1) \
  X(lang_c99_extended,           1,  0,   0,  1,  0,  1,      1,    1) \
  X(lang_c89,                    0,  0,   0,  0,  1,  0,      0,    0) \
  X(lang_c94,                    0,  0,   0,  0,  1,  0,      0,    1) \
  X(lang_c99,                    1,  0,   0,  1,  1,  0,      1,    1) \
  X(lang_cxx_extended,           0,  0,   1,  1,  0,  1,      1,    1) \
  X(lang_cxx98,                  0,  0,   1,  1,  1,  0,      1,    1) \
  X(lang_objc,                   0,  1,   0,  1,  0,  1,      1,    1) \
  X(lang_objcxx,                 0,  1,   1,  1,  0,  1,      1,    1) \
  X(lang_asm,                    0,  0,   0,  1,  0,  0,      1,    0)

struct language_row {
  uint8_t c99, objc, cxx, extended_numbers, std, dollars, slash_comments, digraphs;
};
// cpp_set_language indexes this table with the language code itself, so the rows must stand in the
// order of the lang_ codes. The assertion below compares the row count with lang_asm and would not
// notice two swapped rows.
static const language_row language_table[] = {
#define X(code, c99, objc, cxx, ext, std, dollars, slash, digraphs) \
  {c99, objc, cxx, ext, std, dollars, slash, digraphs},
  LANGUAGES(X)
#undef X
};
static_assert(sizeof language_table / sizeof language_table[0] == lang_asm + 1,
              "one row per language code");

// A row's flags are compared as a whole, not bit by bit, so a row holds one of these values, or 0
// when its own value string is the expansion.
enum { BUILTIN_BY_CODE = 8, BUILTIN_VERSION = 1, BUILTIN_LABEL_PREFIX = 2 };

struct builtin_macro_row {
  const char *name;
  const char *value;
  uint16_t kind;
  uint16_t flags;
  uint16_t name_length;
};
// sizeof counts the literal's null byte, hence the 1 taken off: "_Pragma" gives 7. The name must
// be a string literal, since a pointer would yield the size of the pointer.
#define B(name, value, kind, flags) {name, value, kind, flags, sizeof(name) - 1}
static const builtin_macro_row builtin_macro_table[] = {
  B("__TIME__", nullptr, BT_TIME, BUILTIN_BY_CODE),
  B("__DATE__", nullptr, BT_DATE, BUILTIN_BY_CODE),
  B("__FILE__", nullptr, BT_FILE, BUILTIN_BY_CODE),
  B("__BASE_FILE__", nullptr, BT_BASE_FILE, BUILTIN_BY_CODE),
  B("__LINE__", nullptr, BT_LINE, BUILTIN_BY_CODE),
  B("__INCLUDE_LEVEL__", nullptr, BT_INCLUDE_LEVEL, BUILTIN_BY_CODE),
  B("_Pragma", nullptr, BT_PRAGMA, BUILTIN_BY_CODE),
  B("__VERSION__", nullptr, 0, BUILTIN_VERSION),
  B("__USER_LABEL_PREFIX__", nullptr, 0, BUILTIN_LABEL_PREFIX),
  B("__REGISTER_PREFIX__", "", 0, 0),
  B("__HAVE_BUILTIN_SETJMP__", "1", 0, 0),
  B("__USING_SJLJ_EXCEPTIONS__", "1", 0, 0),
  B("__SIZE_TYPE__", "unsigned int", 0, 0),
  B("__PTRDIFF_TYPE__", "int", 0, 0),
  B("__WCHAR_TYPE__", "char", 0, 0),
  B("__WINT_TYPE__", "unsigned int", 0, 0),
  B("__STDC__", "1", 0, 0),
};
#undef B
static_assert(sizeof builtin_macro_table / sizeof builtin_macro_table[0] == 17,
              "17 builtin macros");

/* The C++ alternative spellings of operators. */
struct named_operator_row {
  const char *name;
  uint32_t length;
  uint32_t kind;
};
// The lengths are written by hand and handed to cpp_identifier, so they must match the names:
// "and_eq" is 6, underscore included.
static const named_operator_row named_operator_table[] = {
  {"and", 3, CPP_AND_AND},     {"and_eq", 6, CPP_AND_EQ}, {"bitand", 6, CPP_AND},
  {"bitor", 5, CPP_OR},        {"compl", 5, CPP_COMPL},   {"not", 3, CPP_NOT},
  {"not_eq", 6, CPP_NOT_EQ},   {"or", 2, CPP_OR_OR},      {"or_eq", 5, CPP_OR_EQ},
  {"xor", 3, CPP_XOR},         {"xor_eq", 6, CPP_XOR_EQ},
};
static_assert(sizeof named_operator_table / sizeof named_operator_table[0] == 11,
              "11 named operators");

static bool library_initialised;

// Copies one table row into the options and leaves the rest alone, so settings such as tab_width
// survive a later change of language. The code is used as an index unchecked and must name a row.
void cpp_set_language(preprocessor_reader *r, int language)
{
  const language_row &row = language_table[language];
  preprocessor_options *o = &r->opts;
  o->language = (uint32_t) language;
  o->c99_mode = row.c99;
  o->objc_mode = row.objc;
  o->cxx_mode = row.cxx;
  o->hex_float_numbers = row.extended_numbers;
  // One column drives both options: lang_c94 turns on trigraphs along with strict mode, and
  // lang_c99_extended gets neither.
  o->strict_std = o->trigraphs_on = row.std;
  o->dollars_ok = row.dollars;
  o->slash_comments = row.slash_comments;
  o->digraphs_on = row.digraphs;
}

preprocessor_reader *cpp_new_reader(int language)
{
  library_initialised = true;
  // The memory is zero-filled, which is why fields that start empty, such as the error count and
  // the search chains, are not set below.
  preprocessor_reader *r = (preprocessor_reader *) calloc_or_exit(1, sizeof(preprocessor_reader));
  preprocessor_options *o = &r->opts;
  cpp_set_language(r, language);
  o->warn_import_use = o->drop_comments = o->show_column = o->operator_names = 1;
  o->char_signed = 1;
  o->tab_width = 8;
  // add_search_directory hangs directories on lists inside this block, so it has to exist before
  // any search path is added. push_queued_include frees it once the last queued include has been
  // dealt with.
  o->queued = (queued_options *) calloc_or_exit(1, sizeof(queued_options));
  r->deps = dependency_list_create();
  line_maps_init(&r->line_maps);
  r->line = 1;
  r->keep_comments = !o->drop_comments;
  r->date_token.kind = CPP_EOF;
  r->avoid_paste.kind = CPP_PADDING;
  r->avoid_paste.val.source = nullptr;
  r->eof_token.kind = CPP_EOF;
  r->eof_token.flags = 0;
  token_chunk_init(&r->base_chunk, 250);
  // The first chunk and the first context are members of the reader, not separate allocations.
  // cpp_destroy_reader therefore frees this chunk's tokens but not the chunk.
  r->cur_chunk = &r->base_chunk;
  r->cur_token = r->base_chunk.first;
  r->context = &r->base_context;
  r->aligned_chain = memory_buffer_get(r, 0);
  r->unaligned_chain = memory_buffer_get(r, 0);
  obstack_init_default(&r->buffer_obstack);
  include_cache_create(r);
  return r;
}

// The pointers returned by these accessors lead into the reader and die with it in
// cpp_destroy_reader.
preprocessor_options *cpp_options_of(preprocessor_reader *r) { return &r->opts; }
preprocessor_callbacks *cpp_callbacks_of(preprocessor_reader *r) { return &r->cb; }
source_line_maps *cpp_line_maps_of(preprocessor_reader *r) { return &r->line_maps; }
const char *cpp_program_name;

uint32_t cpp_error_count(preprocessor_reader *r) { return r->errors; }
// The whole structure is copied, so callbacks set earlier are replaced, even by null ones, and the
// caller's copy may go away afterwards.
void cpp_set_callbacks(preprocessor_reader *r, const preprocessor_callbacks *cb) { r->cb = *cb; }

static void print_search_list(preprocessor_reader *r)
{
  fputs("#include \"...\" search starts here:\n", stderr);
  // join_search_chains lets the quote chain run on into the angle chain, so one walk prints both
  // and the second heading goes in where the angle chain starts.
  for (include_directory *d = r->opts.quote_chain_start; d; d = d->next) {
    if (d == r->opts.angle_chain_start)
      fputs("#include <...> search starts here:\n", stderr);
    fprintf(stderr, " %s\n", d->name);
  }
  // Without angle-bracket directories the loop has no place to print this heading, so it is
  // printed here.
  if (!r->opts.angle_chain_start)
    fputs("#include <...> search starts here:\n", stderr);
  fputs("End of search list.\n", stderr);
}

/* A first line that is a line marker names the file that was
   preprocessed; it is read as a directive. */
static void cpp_read_line_marker_first(preprocessor_reader *r)
{
  // Looks at most two tokens ahead and puts back what it does not use: # 1 "a.c" is run as a
  // directive, while for #define both tokens are returned to the input.
  const preprocessor_token *t = lex_raw_token(r);
  if (t->kind == CPP_HASH) {
    const preprocessor_token *n = lex_raw_token(r);
    bool number = n->kind == CPP_NUMBER;
    if (number) {
      // The number goes back so that the directive code meets it as its first token; the # stays
      // consumed.
      step_back_tokens(r, 1);
      process_directive_line(r, 0);
      return;
    }
    step_back_tokens(r, 2);
    return;
  }
  step_back_tokens(r, 1);
}

// The order matters: the standard directories must be queued before join_search_chains, which
// links the lists and empties them, and the chains must be complete before they are printed. The
// result is null if the main file cannot be stacked.
const char *cpp_open_main_file(preprocessor_reader *r, const char *name, identifier_table *table)
{
  cpp_init_identifier_table(r, table);
  if (!r->opts.nostdinc)
    add_standard_directories(r);
  join_search_chains(r);
  if (r->opts.verbose_mode)
    print_search_list(r);
  if (r->opts.deps_mode)
    dependency_add_default_target(r->deps, name);
  if (!stack_main_file(r, name))
    return nullptr;
  r->line_maps.trace = r->opts.list_headers;
  if (r->opts.preprocessed_input)
    cpp_read_line_marker_first(r);
  // Taken from the current map rather than from the argument, because a line marker read just
  // above may have changed the name.
  return r->map->file_name;
}

void cpp_install_builtins(preprocessor_reader *r)
{
  preprocessor_options *o = &r->opts;
  for (const builtin_macro_row &row : builtin_macro_table) {
    if (row.flags == BUILTIN_BY_CODE) {
      preprocessor_identifier *node = cpp_identifier(r, row.name, row.name_length);
      node->kind = NODE_MACRO;
      // These macros have no replacement text. The node is marked as builtin and keeps a BT_ code
      // where another macro would have its definition.
      node->flags |= NODE_BUILTIN | NODE_WARN;
      node->value.builtin_kind = row.kind;
      continue;
    }
    char *text;
    // The version gets quotes so that it expands to a string. Other rows become plain text, such
    // as "__STDC__ 1" and a newline.
    if (row.flags == BUILTIN_VERSION)
      text = join_strings(row.name, " \"", VERSION_STRING, "\"\n", (char *) nullptr);
    else
      text = join_strings(row.name, " ", row.flags == BUILTIN_LABEL_PREFIX ? o->label_prefix
                                                                           : row.value,
                          "\n", (char *) nullptr);
    define_builtin_text(r, text);
    free(text);
  }
  if (o->cxx_mode) {
    define_builtin_text(r, "__cplusplus 1");
    define_builtin_text(r, "__VORNXX_WEAK__ 1");
  }
  if (o->objc_mode)
    define_builtin_text(r, "__OBJC__ 1");
  // lang_c94 is tested by its code because its c99 column is 0. Both C99 languages get 199901L,
  // while C89 and C++ define no __STDC_VERSION__ here.
  if (o->language == lang_c94)
    define_builtin_text(r, "__STDC_VERSION__ 199409L");
  else if (o->c99_mode)
    define_builtin_text(r, "__STDC_VERSION__ 199901L");
  if (!o->char_signed)
    define_builtin_text(r, "__CHAR_UNSIGNED__ 1");
  // The test goes by language because strict_std is also set for lang_cxx98, which does not get
  // __STRICT_ANSI__.
  if (o->language == lang_c89 || o->language == lang_c94 || o->language == lang_c99)
    define_builtin_text(r, "__STRICT_ANSI__ 1");
  else if (o->language == lang_asm)
    define_builtin_text(r, "__ASSEMBLER__ 1");
}

// Dresses the name up as a string token so that run_include can treat it like the operand of a
// directive. The token borrows the caller's text, and the callers take a nonzero result to mean
// that a file was pushed.
int cpp_push_command_line_include(preprocessor_reader *r, const char *name)
{
  preprocessor_token header;
  memset(&header, 0, sizeof header);
  header.kind = CPP_STRING;
  header.val.str.text = (const unsigned char *) name;
  header.val.str.length = (uint32_t) strlen(name);
  r->line++;
  return run_include(r, &header, IT_COMMAND_LINE);
}

// Pushes at most one -include file per call and returns 1 if it did. With a.h and b.h queued, the
// first call pushes a.h, the next b.h, and the one after that frees the queue, goes back to the
// main file's name and returns 0.
int push_queued_include(preprocessor_reader *r)
{
  queued_options *q = r->opts.queued;
  // A null queue means that the work is finished, and further calls do nothing. A pending -imacros
  // file blocks the queue, so the -include files wait until the macros are in.
  if (!q || q->imacros.head)
    return 0;
  int pushed = 0;
  // An include that could not be pushed does not end the search; the loop drops it and tries the
  // next one.
  while (!pushed && q->includes.head) {
    queued_option *o = q->includes.head;
    // For preprocessed input the entries are thrown away unopened.
    if (!r->opts.preprocessed_input)
      pushed = cpp_push_command_line_include(r, o->argument);
    q->includes.head = o->next;
    if (!q->includes.head)
      q->includes.tail = nullptr;
    free(o->argument);
    free(o);
  }
  if (pushed)
    return 1;
  free(q);
  r->opts.queued = nullptr;
  if (!r->opts.preprocessed_input)
    cpp_change_file(r, map_rename, r->line_maps.maps[0].file_name, 1, 0);
  return 0;
}

void cpp_apply_command_line_macros(preprocessor_reader *r)
{
  preprocessor_options *o = &r->opts;
  // Operator names are marked even for preprocessed input, since this lies outside the test that
  // guards the macros.
  if (o->cxx_mode && o->operator_names)
    for (const named_operator_row &row : named_operator_table) {
      preprocessor_identifier *node = cpp_identifier(r, row.name, row.length);
      node->flags |= NODE_OPERATOR;
      node->value.operator_kind = row.kind;
    }
  // This pointer stays valid while -imacros files are read, because push_queued_include returns
  // before freeing the queue as long as imacros.head is set.
  queued_options *q = o->queued;
  if (!o->preprocessed_input) {
    cpp_change_file(r, map_rename, "<built-in>", 1, 0);
    cpp_install_builtins(r);
    cpp_change_file(r, map_rename, "<command line>", 1, 0);
    // The handlers run after the builtins are in place, so they can act on them, and in queue
    // order, so a later option sees the effect of an earlier one.
    for (queued_option *d = q->directives.head; d; d = d->next)
      d->handler(r, d->argument);
    /* A file stays queued while it is read, so that its end does not
       push the first -include file yet. */
    while (q->imacros.head) {
      queued_option *m = q->imacros.head;
      if (cpp_push_command_line_include(r, m->argument)) {
        // The flag is set on the buffer just pushed, so that reading stops at the end of this file
        // instead of running on into the main file. The tokens are dropped and the macros stay.
        r->buffer->eof_stops = 1;
        read_to_end_silently(r);
      }
      q->imacros.head = m->next;
      free(m->argument);
      free(m);
    }
    q->imacros.tail = nullptr;
  }
  // Preprocessed input skips the loops above, so its queued options are released here without
  // having been run.
  free_queued_list(&q->directives);
  free_queued_list(&q->imacros);
  push_queued_include(r);
}

void cpp_finish_input(preprocessor_reader *r)
{
  // Buffers can be left over when the caller stops before the end of the input.
  while (r->buffer)
    pop_input_buffer(r);
  // Dependencies are written only after a run without errors.
  if (r->opts.deps_mode && r->errors == 0)
    cpp_write_dependency_output(r);
  if (r->opts.list_headers)
    report_missing_guards(r);
}

static void free_directories(preprocessor_reader *r)
{
  // One walk frees both chains, because the quote chain contains the angle chain or is equal to
  // it. Walking the angle chain as well would free its directories twice.
  include_directory *d = r->opts.quote_chain_start;
  while (d) {
    include_directory *next = d->next;
    free(d->name);
    free(d);
    d = next;
  }
  r->opts.quote_chain_start = r->opts.angle_chain_start = nullptr;
}

// Also works on a reader that was abandoned early: leftover buffers are popped and leftover queues
// freed. Returns the error count, which is saved before the reader is freed.
uint32_t cpp_destroy_reader(preprocessor_reader *r)
{
  while (r->buffer)
    pop_input_buffer(r);
  free(r->macro_text);
  dependency_list_free(r->deps);
  obstack_release(&r->buffer_obstack, nullptr);
  /* The maps name files whose names the include cache owns. */
  line_maps_free(&r->line_maps);
  cpp_destroy_identifier_table(r);
  include_cache_destroy(r);
  memory_buffer_free_chain(r->unaligned_chain);
  memory_buffer_free_chain(r->aligned_chain);
  for (memory_buffer *&blocks : r->free_blocks)
    memory_buffer_free_chain(blocks);
  for (token_chunk *c = &r->base_chunk; c;) {
    token_chunk *next = c->next;
    // first points one token past the start of its allocation, so the offset is undone before the
    // memory is freed.
    free(c->first - 1);
    if (c != &r->base_chunk)
      free(c);
    c = next;
  }
  free_directories(r);
  free_header_maps(r);
  free_expansion_contexts(r);
  // The queue is still here if push_queued_include did not run to its end. Directories already
  // joined are not freed twice, since join_search_chains cleared these lists.
  if (r->opts.queued) {
    queued_options *q = r->opts.queued;
    queued_dir_list *dirs[4] = {&q->quote_chain, &q->bracket_chain, &q->system_chain,
                                &q->after_chain};
    for (queued_dir_list *list : dirs)
      for (include_directory *d = list->head; d;) {
        include_directory *next = d->next;
        free(d->name);
        free(d);
        d = next;
      }
    free_queued_list(&q->directives);
    free_queued_list(&q->imacros);
    free_queued_list(&q->includes);
    free(q);
  }
  free(r->env_deps_file);
  uint32_t errors = r->errors;
  free(r);
  return errors;
}
