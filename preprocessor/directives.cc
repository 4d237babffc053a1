/* preprocessor/directives.cc: directive lines and the directive table;
   #define/#undef names, the include family, #line and line markers,
   #error/#warning/#ident; the input-buffer stack; directives run on
   text held in memory (-D, -U, -A, _Pragma). */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

// Reads a directive line, looks its name up in directive_table and runs the handler, with
// begin_directive and end_directive setting up and clearing the reader's state around it.
// process_directive_line serves directives met in the input, while run_directive_on_text stacks a
// string as an input buffer and calls one handler on it, which is how option text is applied.
// Handlers take CPP_EOF as the end of the line and use r->directive for messages. Those that
// change file or line finish the current line first. Input buffers form a stack linked through
// below, and popping one reports its open conditionals and lets pop_file_hook go back to the
// includer.
static void directive_define(preprocessor_reader *r);
static void directive_include(preprocessor_reader *r);
static void directive_undef(preprocessor_reader *r);
static void directive_line(preprocessor_reader *r);
static void directive_error(preprocessor_reader *r);
static void directive_warning(preprocessor_reader *r);
static void directive_include_next(preprocessor_reader *r);
static void directive_ident(preprocessor_reader *r);
static void directive_import(preprocessor_reader *r);
static void directive_sccs(preprocessor_reader *r);
static void directive_line_marker(preprocessor_reader *r);

// The table is indexed with DK_ values elsewhere, so the order of DIRECTIVES has to match that
// enumeration.
const directive_entry directive_table[DK_COUNT] = {
#define X(kind, name, origin, flags, handler) {handler, name, sizeof(name) - 1, origin, flags},
  DIRECTIVES(X)
#undef X
};

// Line markers such as # 12 "a.c" have no name to look up, so their entry stays outside the table.
// Lacking DIR_COND, it is ignored in skipped blocks.
static const directive_entry line_marker_entry = {
  directive_line_marker, "#", 1, KANDR, DIR_IN_PREPROCESSED
};

void register_directive_names(preprocessor_reader *r)
{
  for (int i = 0; i < DK_COUNT; i++) {
    preprocessor_identifier *node = cpp_identifier(r, directive_table[i].name,
                                                   directive_table[i].name_length);
    // Stored plus one, so that zero means the identifier names no directive. The field is 8 bits
    // wide, which bounds the table at 255 entries.
    node->directive_index = (uint8_t) (i + 1);
  }
}

/* --------------------------------------------------- directive framing */

void begin_directive(preprocessor_reader *r)
{
  r->in_directive_line = 1;
  r->directive_line_ended = 0;
  r->keep_comments = 0;
  // Kept for the callbacks, because r->line may have moved on by the time they run.
  r->directive_line = r->line;
}

static bool at_line_end(preprocessor_reader *r)
{
  // Looks at the last token instead of lexing another, so asking twice does not read past the end
  // of the line.
  return cpp_last_lexed_token(r)->kind == CPP_EOF;
}

void skip_directive_rest(preprocessor_reader *r)
{
  // Unfinished macro expansions are dropped first; otherwise their leftover tokens would turn up
  // as text after the directive.
  while (r->context->prev)
    pop_expansion_context(r);
  if (!at_line_end(r))
    while (lex_next_token(r)->kind != CPP_EOF)
      ;
}

void end_directive(preprocessor_reader *r, int skip_line)
{
  // With skip_line zero the line was not handled as a directive, and its tokens stay to be read as
  // ordinary text.
  if (skip_line) {
    skip_directive_rest(r);
    // When nobody asked to keep tokens, the token store is rewound to its first slot, so token
    // pointers from the directive must not be used after this.
    if (r->keep_tokens == 0) {
      r->cur_chunk = &r->base_chunk;
      r->cur_token = r->base_chunk.first;
    }
  }
  r->keep_comments = !r->opts.drop_comments;
  r->in_directive_line = 0;
  r->directive_line_ended = 0;
  r->header_name_mode = 0;
  r->directive = nullptr;
}

void check_directive_end(preprocessor_reader *r)
{
  // Reads at most one token, which is enough to know something is there; the rest is left to
  // skip_directive_rest. r->directive must still be set for the message.
  if (!at_line_end(r) && lex_next_token(r)->kind != CPP_EOF)
    cpp_report_pedwarn(r, "extra tokens at end of #%s directive", r->directive->name);
}

static void directive_dialect_warnings(preprocessor_reader *r, const directive_entry *d,
                                       int indented)
{
  if (r->opts.pedantic_mode && !r->skipping && d->origin == EXTENSION)
    cpp_report_pedwarn(r, "#%s is a ZORB extension", d->name);
  if (!r->opts.warn_traditional_use)
    return;
  // #elif is tested first, so it gets its own advice whether or not it is indented.
  if (d == &directive_table[DK_ELIF])
    cpp_report_warning(r, "suggest not using #elif in traditional C");
  else if (indented && d->origin == KANDR)
    cpp_report_warning(r, "traditional C ignores #%s with the # indented", d->name);
  else if (!indented && d->origin != KANDR)
    cpp_report_warning(r, "suggest hiding #%s from traditional C with an indented #", d->name);
}

// Returns 1 when the line has been dealt with, including skipped and invalid ones, and 0 when the
// caller should pass it on as text.
int process_directive_line(preprocessor_reader *r, int indented)
{
  begin_directive(r);
  int result = 1;
  const directive_entry *d = nullptr;
  const preprocessor_token *t = lex_next_token(r);
  if (t->kind == CPP_NAME && t->val.node->directive_index)
    d = &directive_table[t->val.node->directive_index - 1];
  else if (t->kind == CPP_NUMBER && r->opts.language != lang_asm) {
    // A number after # is a line marker except in assembler, where the line falls through to the
    // lang_asm case below and is passed on as text.
    d = &line_marker_entry;
    if (r->opts.pedantic_mode && !r->opts.preprocessed_input && !r->skipping)
      cpp_report_pedwarn(r, "style of line directive is a ZORB extension");
  }
  if (d) {
    // pop_file_hook records an include guard just when guard_valid is still set at the end of the
    // file, so a directive that does not open a conditional clears it here.
    if (!(d->flags & DIR_OPENS_COND))
      r->guard_valid = 0;
    // In preprocessed input a directive runs when it starts unindented and is marked
    // DIR_IN_PREPROCESSED; the others are passed through as text.
    if (r->opts.preprocessed_input && (indented || !(d->flags & DIR_IN_PREPROCESSED))) {
      result = 0;
      d = nullptr;
    } else {
      // Set before the handler runs, because it affects how the handler's first operand is lexed.
      // end_directive turns it off.
      r->header_name_mode = (d->flags & DIR_INCLUDE_LIKE) != 0;
      if (!r->opts.preprocessed_input)
        directive_dialect_warnings(r, d, indented);
      // In a skipped block just the conditional directives run, to keep track of nesting. The
      // result stays 1, so other directive lines are swallowed.
      if (r->skipping && !(d->flags & DIR_COND))
        d = nullptr;
    }
  } else if (t->kind == CPP_EOF)
    ; /* the null directive */
  else if (r->opts.language == lang_asm)
    result = 0;
  else if (!r->skipping)
    cpp_report_error(r, "invalid preprocessing directive #%s", cpp_token_to_string(r, t));
  if (d) {
    r->directive = d;
    d->handler(r);
  } else if (result == 0)
    step_back_tokens(r, 1);
  end_directive(r, result);
  return result;
}

/* ------------------------------------------------------ #define, #undef */

preprocessor_identifier *read_macro_name(preprocessor_reader *r)
{
  // Returns null when the name cannot be used. A poisoned name gives null without a message here;
  // the other cases report one.
  const preprocessor_token *t = lex_next_token(r);
  if (t->kind == CPP_NAME) {
    preprocessor_identifier *node = t->val.node;
    if (node->flags & NODE_POISONED)
      return nullptr;
    if (node == r->n_defined) {
      cpp_report_error(r, "\"%s\" cannot be used as a macro name", node->entry.text);
      return nullptr;
    }
    return node;
  }
  if (t->kind == CPP_EOF)
    cpp_report_error(r, "no macro name given in #%s directive", r->directive->name);
  else if (t->flags & TF_OPERATOR_NAME)
    cpp_report_error(r, "\"%s\" cannot be used as a macro name as it is an operator in C++",
                     cpp_token_to_string(r, t));
  else
    cpp_report_error(r, "macro names must be identifiers");
  return nullptr;
}

static void directive_define(preprocessor_reader *r)
{
  preprocessor_identifier *node = read_macro_name(r);
  // The callback runs after define_macro has succeeded, so it is not told of rejected definitions.
  if (node && define_macro(r, node) && r->cb.on_define)
    r->cb.on_define(r, r->directive_line, node);
}

static void directive_undef(preprocessor_reader *r)
{
  preprocessor_identifier *node = read_macro_name(r);
  // Undefining a name that is not a macro is silently accepted. The callback and the warning come
  // before the clearing, so the callback can still see the old definition.
  if (node && node->kind == NODE_MACRO) {
    if (r->cb.on_undef)
      r->cb.on_undef(r, r->directive_line, node);
    if (node->flags & NODE_WARN)
      cpp_report_warning(r, "undefining \"%s\"", node->entry.text);
    clear_macro_definition(node);
  }
  check_directive_end(r);
}

/* ------------------------------------------------------ the include family */

static const preprocessor_token *read_angled_header_name(preprocessor_reader *r)
{
  // Reached when the < arrives as a separate token: the spellings up to > are joined into one
  // name. A token with space before it gets a single blank, so < a.h > gives a blank followed by
  // a.h, and the space before > is lost.
  size_t cap = 1024, len = 0;
  unsigned char *buf = (unsigned char *) malloc_or_exit(cap);
  const preprocessor_token *result = nullptr;
  for (;;) {
    const preprocessor_token *t = cpp_next_token(r);
    if (t->kind == CPP_GREATER)
      break;
    if (t->kind == CPP_EOF) {
      cpp_report_error(r, "missing terminating > character");
      free(buf);
      return nullptr;
    }
    // One byte more than the spelling bound, for the blank. At length 1000 of 1024, a need of 40
    // does not fit, and the buffer grows to 2 * (1024 + 40) = 2128.
    size_t need = token_spelling_bound(t) + 1;
    if (len + need > cap) {
      cap = 2 * (cap + need);
      buf = (unsigned char *) realloc_or_exit(buf, cap);
    }
    if (t->flags & TF_SPACE_BEFORE)
      buf[len++] = ' ';
    len = (size_t) (spell_token_into(r, t, buf + len) - buf);
  }
  // The name moves to the reader's pool with a terminating NUL, because the token outlives buf and
  // search_include_file uses it as a C string.
  unsigned char *text = text_pool_alloc(r, len + 1);
  memcpy(text, buf, len);
  text[len] = 0;
  free(buf);
  preprocessor_token *h = fresh_token_slot(r);
  h->kind = CPP_HEADER_NAME;
  h->flags = 0;
  h->val.str.text = text;
  h->val.str.length = (uint32_t) len;
  result = h;
  return result;
}

const preprocessor_token *read_include_operand(preprocessor_reader *r)
{
  const char *name = r->directive == &directive_table[DK_PRAGMA] ? "pragma dependency"
                                                                 : r->directive->name;
  const preprocessor_token *t = cpp_next_token(r);
  const preprocessor_token *header = nullptr;
  if (t->kind == CPP_STRING || t->kind == CPP_HEADER_NAME)
    header = t;
  else if (t->kind == CPP_LESS)
    header = read_angled_header_name(r);
  else {
    cpp_report_error(r, "#%s expects \"FILENAME\" or <FILENAME>", name);
    return nullptr;
  }
  // header is null here when the closing > was missing, which has already been reported.
  if (header && header->val.str.length == 0) {
    cpp_report_error(r, "empty file name in #%s", name);
    return nullptr;
  }
  return header;
}

/* The files being read, one inside the other.  The line maps' depth
   alone can be talked down by line markers that leave a file ("# 1 "x" 2"
   inside a header), which would let a header include itself for ever. */
static uint32_t open_file_count(const preprocessor_reader *r)
{
  uint32_t count = 0;
  for (const input_buffer *b = r->buffer; b; b = b->below)
    count += b->file_entry != nullptr;
  return count;
}

static void include_directive_common(preprocessor_reader *r, int kind)
{
  // Without an including file there is no directory to continue from, so the search becomes that
  // of a plain #include.
  if (kind == IT_INCLUDE_NEXT && !r->buffer->below) {
    cpp_report_warning(r, "#include_next in primary source file");
    kind = IT_INCLUDE;
  }
  if (kind == IT_IMPORT && r->opts.warn_import_use) {
    // Clearing the option limits this warning to one for each reader.
    r->opts.warn_import_use = 0;
    cpp_report_warning(r, "#import is obsolete, use an #ifndef wrapper in the header file");
  }
  const preprocessor_token *header = read_include_operand(r);
  if (!header)
    return;
  if (r->line_maps.depth >= 200 || open_file_count(r) >= 200) {
    cpp_report_fatal(r, "#include nested too deeply");
    return;
  }
  // The line has to be read to its end before run_include stacks the new file. end_directive skips
  // the line again afterwards, and just the CPP_EOF seen by at_line_end keeps it from eating the
  // first line of that file.
  check_directive_end(r);
  skip_directive_rest(r);
  if (r->cb.on_include)
    r->cb.on_include(r, r->directive_line, (const unsigned char *) r->directive->name, header);
  run_include(r, header, kind);
}

static void directive_include(preprocessor_reader *r) { include_directive_common(r, IT_INCLUDE); }
static void directive_include_next(preprocessor_reader *r)
{
  include_directive_common(r, IT_INCLUDE_NEXT);
}
static void directive_import(preprocessor_reader *r) { include_directive_common(r, IT_IMPORT); }

/* ------------------------------------------------- #line and line markers */

static int parse_line_number(const unsigned char *text, size_t length, uint64_t *value)
{
  // Returns 0 on success and 1 at the first character that is not a digit, leaving *value
  // untouched then. For "120" the steps are 1, 12, 120.
  uint64_t v = 0;
  for (size_t i = 0; i < length; i++) {
    if (text[i] < '0' || text[i] > '9')
      return 1;
    v = v * 10 + (uint64_t) (text[i] - '0');
  }
  *value = v;
  return 0;
}

static const char *unescape_line_file_name(preprocessor_reader *r, const unsigned char *text,
                                           size_t length)
{
  // An escape writes a single byte, so the source length plus a NUL is enough: the 8 characters of
  // dir\\x.c come out as the 7 of dir\x.c.
  unsigned char *out = text_pool_alloc(r, length + 1), *p = out;
  const unsigned char *s = text, *limit = text + length;
  while (s < limit) {
    if (*s == '\\') {
      s++;
      *p++ = (unsigned char) cpp_decode_escape(r, &s, limit, 255, 0);
    } else
      *p++ = *s++;
  }
  *p = 0;
  return (const char *) out;
}

static bool is_line_number(const preprocessor_token *t, uint64_t *value)
{
  // Every character must be a decimal digit, so 0x10 and 12L are refused, and 010 means ten, not
  // eight.
  return t->kind == CPP_NUMBER && !parse_line_number(t->val.str.text, t->val.str.length, value);
}

static void directive_line(preprocessor_reader *r)
{
  const char *name = r->map->file_name;
  // The largest line number depends on the language mode and matters for the pedantic warning
  // alone; a larger one is still used.
  uint64_t limit = r->opts.c99_mode ? 2147483647u : 32767u, value;
  const preprocessor_token *t = cpp_next_token(r);
  if (!is_line_number(t, &value)) {
    /* The end of the line has no spelling: it is shown as "". */
    const unsigned char *spelling = t->kind == CPP_EOF ? (const unsigned char *) ""
                                                       : cpp_token_to_string(r, t);
    cpp_report_error(r, "\"%s\" after #line is not a positive integer", spelling);
    return;
  }
  if (r->opts.pedantic_mode && (value == 0 || value > limit))
    cpp_report_pedwarn(r, "line number out of range");
  t = cpp_next_token(r);
  if (t->kind == CPP_STRING) {
    name = unescape_line_file_name(r, t->val.str.text, t->val.str.length);
    check_directive_end(r);
  } else if (t->kind != CPP_EOF) {
    cpp_report_error(r, "\"%s\" is not a valid filename", cpp_token_to_string(r, t));
    return;
  }
  // The rest of the line goes first, because the new map is made to begin at r->line.
  skip_directive_rest(r);
  cpp_change_file(r, map_rename, name, (uint32_t) value, r->map->system_header_kind);
}

static int read_line_marker_flag(preprocessor_reader *r, int last)
{
  const preprocessor_token *t = lex_next_token(r);
  if (t->kind == CPP_NUMBER && t->val.str.length == 1) {
    int d = t->val.str.text[0] - '0';
    // Flags must rise; 2 may come just first and 4 just after 3. So "1 3 4" is accepted step by
    // step with last at 0, 1 and 3, while "1 2" is an error. Zero means no further flag.
    if (last < d && d <= 4 && (d != 4 || last == 3) && (d != 2 || last == 0))
      return d;
  }
  if (t->kind != CPP_EOF)
    cpp_report_error(r, "invalid flag \"%s\" in line directive", cpp_token_to_string(r, t));
  return 0;
}

static void directive_line_marker(preprocessor_reader *r)
{
  const char *name = r->map->file_name;
  // Without a file name the marker keeps the current system kind; with one, the flags decide and
  // their absence means 0.
  int kind = r->map->system_header_kind, reason = map_rename;
  uint64_t value;
  // process_directive_line has already read the number to recognize the marker, so it is put back
  // and read again here.
  step_back_tokens(r, 1);
  const preprocessor_token *t = cpp_next_token(r);
  if (!is_line_number(t, &value)) {
    cpp_report_error(r, "\"%s\" after # is not a positive integer", cpp_token_to_string(r, t));
    return;
  }
  t = cpp_next_token(r);
  if (t->kind == CPP_STRING) {
    name = unescape_line_file_name(r, t->val.str.text, t->val.str.length);
    int flag = read_line_marker_flag(r, 0);
    if (flag == 1) {
      reason = map_enter;
      // Entering a file uses the name owned by the include cache, in normalized form, instead of
      // the spelling in the marker.
      name = include_entry_enter_name(r, name);
      flag = read_line_marker_flag(r, 1);
    } else if (flag == 2) {
      reason = map_leave;
      flag = read_line_marker_flag(r, 2);
    }
    if (flag == 3) {
      flag = read_line_marker_flag(r, 3);
      // Flag 3 alone gives kind 1 and flags 3 and 4 give kind 2, the same values
      // make_current_system_header uses.
      kind = flag == 4 ? 2 : 1;
    } else
      kind = 0;
    check_directive_end(r);
  } else if (t->kind != CPP_EOF) {
    cpp_report_error(r, "\"%s\" is not a valid filename", cpp_token_to_string(r, t));
    return;
  }
  skip_directive_rest(r);
  cpp_change_file(r, reason, name, (uint32_t) value, kind);
}

void cpp_change_file(preprocessor_reader *r, int reason, const char *name, uint32_t line,
                     int system_kind)
{
  // r->map is updated before the callback, so the callback and any diagnostic it raises see the
  // new position.
  r->map = line_maps_add(&r->line_maps, reason, system_kind, r->line, name, line);
  if (r->cb.on_file_change)
    r->cb.on_file_change(r, r->map);
}

/* ------------------------------------------ #error, #warning, #ident */

void emit_directive_diagnostic(preprocessor_reader *r, int level, int with_name)
{
  // A suppressed message leaves its text unread, and end_directive then discards the line.
  if (!cpp_report_begin(r, level, 0, 0))
    return;
  if (with_name)
    fprintf(stderr, "#%s ", r->directive->name);
  // Expansion is off so the message appears as written, macros included. It is a counter, so an
  // outer request to keep expansion off survives the decrement.
  r->expansion_off++;
  // Without the hold, a lexer complaint raised while the text is being written would land in the
  // middle of this line.
  cpp_hold_diagnostics();
  write_line_tokens(r, stderr);
  cpp_release_held_diagnostics();
  r->expansion_off--;
}

static void directive_error(preprocessor_reader *r) { emit_directive_diagnostic(r, LEVEL_ERROR, 1); }
static void directive_warning(preprocessor_reader *r)
{
  // This level passes the system-header filter, so a #warning in a system header is still shown.
  emit_directive_diagnostic(r, LEVEL_WARNING_SYSHDR, 1);
}

static void directive_ident(preprocessor_reader *r)
{
  const preprocessor_token *t = cpp_next_token(r);
  if (t->kind != CPP_STRING)
    cpp_report_error(r, "invalid #ident directive");
  else if (r->cb.on_ident)
    r->cb.on_ident(r, r->directive_line, &t->val.str);
  check_directive_end(r);
}

// Reads nothing; end_directive throws the rest of the line away.
static void directive_sccs(preprocessor_reader *) {}

/* ------------------------------------------------ directives from memory */

void run_directive_on_text(preprocessor_reader *r, int kind, const char *text, size_t length)
{
  // The text is not copied and must stay valid until this returns. Its end stops the lexer, which
  // the handler sees as the end of the line.
  input_buffer *b = push_input_buffer(r, (const unsigned char *) text, length, 1, 1);
  if (kind == DK_PRAGMA)
    b->file_entry = b->below->file_entry;
  begin_directive(r);
  // push_input_buffer marks the next token as starting a line, but this text begins after the
  // directive's name.
  b->next_flags = 0;
  r->directive = &directive_table[kind];
  // Called directly, so the dialect warnings, the skipping test and the guard_valid update of
  // process_directive_line do not apply.
  directive_table[kind].handler(r);
  end_directive(r, 1);
  // The borrowed entry is removed before the pop; otherwise pop_file_hook would drop a reference
  // that was not taken here.
  if (kind == DK_PRAGMA)
    b->file_entry = nullptr;
  pop_input_buffer(r);
}

/* Runs TEXT, copied with room for a terminating NUL, as directive KIND. */
static void run_copied(preprocessor_reader *r, int kind, char *text, size_t length)
{
  text[length] = 0;
  run_directive_on_text(r, kind, text, length);
}

void apply_define_option(preprocessor_reader *r, const char *text)
{
  size_t n = strlen(text);
  // Room for a blank, a 1 and the NUL. FOO becomes "FOO 1", while F(x)=x=2 becomes "F(x) x=2",
  // since just the first = is replaced.
  char *buf = (char *) malloc_or_exit(n + 3);
  memcpy(buf, text, n + 1);
  char *eq = strchr(buf, '=');
  if (eq)
    *eq = ' ';
  else {
    buf[n++] = ' ';
    buf[n++] = '1';
  }
  run_copied(r, DK_DEFINE, buf, n);
  free(buf);
}

void define_builtin_text(preprocessor_reader *r, const char *text)
{
  // The text must already have the form of a #define line, as no = is translated here.
  run_directive_on_text(r, DK_DEFINE, text, strlen(text));
}

void apply_undef_option(preprocessor_reader *r, const char *text)
{
  run_directive_on_text(r, DK_UNDEF, text, strlen(text));
}

static void assert_option_common(preprocessor_reader *r, const char *text, int kind)
{
  size_t n = strlen(text);
  // The = turns into ( in place, so just the ) and the NUL need extra room: cpu=x becomes cpu(x).
  char *buf = (char *) malloc_or_exit(n + 2);
  memcpy(buf, text, n + 1);
  char *eq = strchr(buf, '=');
  if (eq) {
    *eq = '(';
    buf[n++] = ')';
  }
  run_copied(r, kind, buf, n);
  free(buf);
}

void apply_assert_option(preprocessor_reader *r, const char *text)
{
  assert_option_common(r, text, DK_ASSERT);
}

void apply_unassert_option(preprocessor_reader *r, const char *text)
{
  assert_option_common(r, text, DK_UNASSERT);
}

/* ------------------------------------------------------------ buffers */

input_buffer *push_input_buffer(preprocessor_reader *r, const unsigned char *text,
                                size_t length, int no_splicing, int stop_at_end)
{
  // Buffers come from an obstack, so they have to be released in the reverse order of their
  // creation.
  input_buffer *b = (input_buffer *) obstack_alloc(&r->buffer_obstack, sizeof(input_buffer));
  memset(b, 0, sizeof *b);
  b->pos = b->line_start = b->text_start = text;
  b->text_end = text + length;
  b->no_splicing = (uint8_t) no_splicing;
  b->eof_stops = stop_at_end != 0;
  b->below = r->buffer;
  b->next_flags = TF_LINE_START;
  r->buffer = b;
  return b;
}

void pop_input_buffer(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  /* After a fatal error the rest of the file was never read. */
  for (conditional_record *c = b->open_conditionals; c && !r->input_stopped; c = c->enclosing)
    cpp_report_error_at(r, c->line, 0, "unterminated #%s", directive_table[c->kind].name);
  // A conditional left open cannot go on skipping text in the buffer below.
  r->skipping = 0;
  // The buffer below becomes current before the hook runs, because the hook changes the map for
  // that buffer and looks at its depth.
  r->buffer = b->below;
  // A nonzero result means the hook stacked a queued file. Its buffer lies above b on the obstack,
  // and obstack_free would release it together with b.
  if (b->file_entry && pop_file_hook(r, b->file_entry))
    return;
  obstack_free(&r->buffer_obstack, b);
}
