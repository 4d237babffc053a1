/* preprocessor/lexer.cc: the lexer: translation phases 1-3 on the fly,
   token storage in chunks and the reader's bump-allocated text blocks;
   cpp_next_token, whose read of a plain token stays in this file. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <climits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

enum { LEX_EOF = -1 };

/* Letters, digits and '_', by byte: one load per byte of a name. */
struct ident_char_table {
  bool member[256];
};
static constexpr ident_char_table make_ident_char_table()
{
  ident_char_table table{};
  for (int c = 0; c < 256; c++)
    table.member[c] =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  return table;
}
static constexpr ident_char_table ident_chars = make_ident_char_table();

/* C is a byte or LEX_EOF. */
static inline bool is_ident_char(int c)
{
  return (unsigned) c < 256 && ident_chars.member[c];
}
static inline bool is_digit(int c) { return c >= '0' && c <= '9'; }
static inline bool is_hspace(int c)
{
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\0';
}
static inline bool is_vspace(int c) { return c == '\n' || c == '\r'; }

/* ---------------------------------------------------------------- memory */

/* Blocks are made in powers of two from 8 KiB, so a released block
   serves every later request of its class. */
enum { SMALLEST_BLOCK_CLASS = 13 };

static unsigned block_class_above(size_t size)
{
  unsigned c = SMALLEST_BLOCK_CLASS;
  while (((size_t) 1 << c) < size)
    c++;
  return c;
}

static unsigned block_class_below(size_t size)
{
  return 63 - (unsigned) __builtin_clzll((unsigned long long) size);
}

static memory_buffer *new_memory_buffer(size_t size)
{
  unsigned char *data = (unsigned char *) malloc_or_exit(size + sizeof(memory_buffer));
  memory_buffer *b = (memory_buffer *) (data + size);
  b->next = nullptr;
  b->base = b->current = data;
  b->limit = data + size;
  return b;
}

/* B, which holds no other data than its first bytes, resized to hold SIZE
   bytes; the data are kept and the header moves to the new end. */
memory_buffer *memory_buffer_resize(memory_buffer *b, size_t size)
{
  size = (size + 7) & ~(size_t) 7;
  memory_buffer *next = b->next;
  unsigned char *data =
      (unsigned char *) realloc_or_exit(b->base, size + sizeof(memory_buffer));
  memory_buffer *n = (memory_buffer *) (data + size);
  n->next = next;
  n->base = n->current = data;
  n->limit = data + size;
  return n;
}

memory_buffer *memory_buffer_get(preprocessor_reader *r, size_t minimum)
{
  unsigned c = block_class_above(minimum);
  memory_buffer *b = r->free_blocks[c];
  if (!b)
    return new_memory_buffer((size_t) 1 << c);
  r->free_blocks[c] = b->next;
  b->next = nullptr;
  b->current = b->base;
  return b;
}

void memory_buffer_release(preprocessor_reader *r, memory_buffer *chain)
{
  while (chain) {
    memory_buffer *next = chain->next;
    unsigned c = block_class_below((size_t) (chain->limit - chain->base));
    chain->next = r->free_blocks[c];
    r->free_blocks[c] = chain;
    chain = next;
  }
}

/* A new front block with room for EXTRA more bytes beyond the text being
   built at the old front's current position, which is copied over. */
void memory_buffer_grow(preprocessor_reader *r, memory_buffer **chain, size_t extra)
{
  memory_buffer *old = *chain;
  size_t used = old ? (size_t) (old->limit - old->current) : 0;
  memory_buffer *b = memory_buffer_get(r, extra + 2 * used);
  if (used)
    memcpy(b->base, old->current, used);
  b->next = old;
  *chain = b;
}

memory_buffer *memory_buffer_append_grown(preprocessor_reader *r,
                                          memory_buffer *buffer, size_t extra)
{
  size_t used = (size_t) (buffer->limit - buffer->current);
  memory_buffer *b = memory_buffer_get(r, extra + 2 * used);
  memcpy(b->base, buffer->current, used);
  b->next = buffer->next;
  buffer->next = b;
  return b;
}

void memory_buffer_free_chain(memory_buffer *chain)
{
  while (chain) {
    memory_buffer *next = chain->next;
    free(chain->base);
    chain = next;
  }
}

static unsigned char *pool_alloc(preprocessor_reader *r, memory_buffer **chain,
                                 size_t length)
{
  if (!*chain || memory_buffer_room(*chain) < length) {
    memory_buffer *b = memory_buffer_get(r, length);
    b->next = *chain;
    *chain = b;
  }
  unsigned char *result = (*chain)->current;
  (*chain)->current += length;
  return result;
}

unsigned char *text_pool_alloc(preprocessor_reader *r, size_t length)
{
  return pool_alloc(r, &r->unaligned_chain, length);
}

unsigned char *record_pool_alloc(preprocessor_reader *r, size_t length)
{
  length = (length + 7) & ~(size_t) 7;
  return pool_alloc(r, &r->aligned_chain, length);
}

/* ---------------------------------------------------------- token chunks */

/* Every chunk has one slot before its first, an end-of-line token, so
   the token before the current one can always be read. */
void token_chunk_init(token_chunk *chunk, uint32_t count)
{
  chunk->next = chunk->prev = nullptr;
  preprocessor_token *slots =
      (preprocessor_token *) calloc_or_exit(count + 1, sizeof(preprocessor_token));
  slots[0].kind = CPP_EOF;
  chunk->first = slots + 1;
  chunk->limit = chunk->first + count;
}

token_chunk *token_chunk_next(token_chunk *chunk)
{
  if (!chunk->next) {
    token_chunk *n = (token_chunk *) malloc_or_exit(sizeof(token_chunk));
    token_chunk_init(n, 250);
    n->prev = chunk;
    chunk->next = n;
  }
  return chunk->next;
}

const preprocessor_token *cpp_last_lexed_token(preprocessor_reader *r)
{
  if (r->cur_token == r->cur_chunk->first && r->cur_chunk->prev)
    return r->cur_chunk->prev->limit - 1;
  return r->cur_token - 1;
}

preprocessor_token *fresh_token_slot(preprocessor_reader *r)
{
  const preprocessor_token *before = cpp_last_lexed_token(r);
  if (r->lookaheads) {
    /* The slots from the current one on hold tokens pushed back. */
    preprocessor_token *t =
        (preprocessor_token *) record_pool_alloc(r, sizeof(preprocessor_token));
    t->line = before->line;
    t->column = before->column;
    return t;
  }
  if (r->cur_token == r->cur_chunk->limit) {
    r->cur_chunk = token_chunk_next(r->cur_chunk);
    r->cur_token = r->cur_chunk->first;
  }
  preprocessor_token *t = r->cur_token++;
  t->line = before->line;
  t->column = before->column;
  return t;
}

/* ------------------------------------------------------ logical characters */

static void count_newline(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  int first = b->pos[-1];
  if ((first == '\n' && b->pos[0] == '\r') || (first == '\r' && b->pos[0] == '\n'))
    b->pos++;
  b->line_start = b->pos;
  b->column_shift = 0;
  r->line++;
}

static uint32_t current_column(const input_buffer *b)
{
  return (uint32_t) (b->pos - b->line_start) + b->column_shift;
}

/* The character "??C" stands for, or 0. */
static int trigraph_replacement(int c)
{
  switch (c) {
  case '=': return '#';
  case '(': return '[';
  case ')': return ']';
  case '/': return '\\';
  case '\'': return '^';
  case '<': return '{';
  case '!': return '|';
  case '>': return '}';
  case '-': return '~';
  default: return 0;
  }
}

/* Whether C, just read, may start a splice or trigraph: a '?' not
   followed by another, or a '\\' followed by neither a blank nor a
   newline, never does. */
static inline bool may_splice(const input_buffer *b, int c)
{
  if (c == '\\')
    return is_hspace(b->pos[0]) || is_vspace(b->pos[0]);
  return c == '?' && b->pos[0] == '?';
}

/* Whether the "??x" at pos - 1 is a trigraph to replace. */
static bool accept_trigraph(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  int c = b->pos[1];
  if (!trigraph_replacement(c))
    return false;
  bool accept = r->opts.trigraphs_on;
  if (r->opts.warn_trigraph_use && !r->inside_comment) {
    uint32_t col = current_column(b) - 1;
    if (accept)
      cpp_report_warning_at(r, r->line, col, "trigraph ??%c converted to %c", c,
                            trigraph_replacement(c));
    else if (b->last_trigraph_warned != b->pos) {
      b->last_trigraph_warned = b->pos;
      cpp_report_warning_at(r, r->line, col, "trigraph ??%c ignored", c);
    }
  }
  return accept;
}

/* C is the '?' or '\' just read: handles trigraphs and backslash-newlines
   and returns the effective character (LEX_EOF at a spliced end). */
static int process_splices(preprocessor_reader *r, int c)
{
  input_buffer *b = r->buffer;
  if (b->no_splicing)
    return c;
  for (;;) {
    if (c == '?') {
      if (b->pos[0] != '?' || !accept_trigraph(r))
        break;
      c = trigraph_replacement(b->pos[1]);
      b->pos += 2;
      if (c != '\\')
        break;
    }
    if (b->pos >= b->text_end)
      break;
    const unsigned char *p = b->pos;
    while (p < b->text_end && is_hspace(*p))
      p++;
    if (!is_vspace(*p) || p >= b->text_end)
      break;
    if (p != b->pos && !r->inside_comment)
      cpp_report_warning(r, "backslash and newline separated by space");
    b->pos = p + 1;
    count_newline(r);
    b->back_pos = b->pos;
    if (b->pos >= b->text_end) {
      cpp_report_pedwarn(r, "backslash-newline at end of file");
      return LEX_EOF;
    }
    c = *b->pos++;
    if (c != '\\' && c != '?')
      break;
  }
  return c;
}

int read_logical_char(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  b->back_pos = b->pos;
  int c = *b->pos++;
  if (may_splice(b, c))
    return process_splices(r, c);
  return c;
}

int identifier_chars_p(preprocessor_reader *r, const unsigned char *s, size_t length)
{
  for (size_t i = 0; i < length; i++)
    if (!is_ident_char(s[i]) && !(s[i] == '$' && r->opts.dollars_ok))
      return 0;
  return 1;
}

/* ------------------------------------------------------- fast scanning */

/* The bytes a scan stops at, as a table and as a list for the vector
   loop.  A block comment cares about its '*', splices, trigraphs,
   newlines, tabs (columns) and NULs (a '/' matters only next to a '*');
   a line comment about splices, trigraphs, newlines and NULs. */
struct byte_set {
  bool member[256];
  unsigned char list[8];
  unsigned count;
};

template <size_t N>
static constexpr byte_set make_byte_set(const char (&bytes)[N])
{
  static_assert(N - 1 <= 8, "at most 8 bytes");
  byte_set set{};
  for (size_t i = 0; i + 1 < N; i++) {
    set.member[(unsigned char) bytes[i]] = true;
    set.list[set.count++] = (unsigned char) bytes[i];
  }
  return set;
}

/* Each list starts with the NUL, which ends the text. */
static constexpr byte_set star_comment_bytes = make_byte_set("\0*?\\\n\r\t");
static constexpr byte_set line_bytes = make_byte_set("\0?\\\n\r");
/* Inside a literal, the bytes other than these are taken as they are. */
static constexpr byte_set quoted_bytes = make_byte_set("\0?\\\n\r\"'>");
/* A skipped line without these lexes to plain tokens and no message. */
static constexpr byte_set skipped_line_bytes = make_byte_set("\0?\\\n\r\"'/");

/* The first byte of SET at or after P; END (NUL) is in the text, so the
   search stops there at the latest.  Whole 16-byte blocks are tested
   only before END: no byte past the text is read. */
template <const byte_set &set>
static inline const unsigned char *scan_for(const unsigned char *p, const unsigned char *end)
{
#ifdef __SSE2__
  /* The set is a constant: the compares unroll, the patterns are made once. */
  __m128i patterns[8];
  for (unsigned i = 0; i < set.count; i++)
    patterns[i] = _mm_set1_epi8((char) set.list[i]);
  while (end - p >= 16) {
    __m128i block = _mm_loadu_si128((const __m128i *) p);
    __m128i hit = _mm_cmpeq_epi8(block, patterns[0]);
    for (unsigned i = 1; i < set.count; i++)
      hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, patterns[i]));
    unsigned mask = (unsigned) _mm_movemask_epi8(hit);
    if (mask)
      return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (!set.member[*p])
    p++;
  return p;
}

/* Whether the lines from the start of the current one may be passed over
   by skip_plain_lines: in a skipped group, outside directives and macro
   calls, with no tokens kept.  The names of a skipped line would enter
   the table, which -dM walks in slot order, so it needs them; so does a
   table shared with the compiler. */
static bool plain_skip_allowed(const preprocessor_reader *r)
{
  const input_buffer *b = r->buffer;
  return r->skipping && !r->in_directive_line && !r->collecting_args && !r->keep_tokens
         && r->owns_table && r->opts.macro_dump_mode != 1 && b->pos == b->line_start
         && !b->column_shift && (b->next_flags & TF_LINE_START);
}

static void adjust_tab(preprocessor_reader *r);

static bool is_blank_byte(int c)
{
  return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

/* Resumes lexing at MID, a place after blanks inside the current line
   where lexing would start a token: the tabs before it count in the
   columns, and a token there does not start the line. */
static void resume_inside_line(preprocessor_reader *r, const unsigned char *mid)
{
  input_buffer *b = r->buffer;
  const unsigned char *p = b->line_start;
  while ((p = (const unsigned char *) memchr(p, '\t', (size_t) (mid - p)))) {
    b->pos = ++p;
    adjust_tab(r);
  }
  b->pos = mid;
  b->next_flags = 0;
}

/* Passes over skipped text that holds nothing but plain tokens (no
   directive, literal, comment, splice, trigraph or NUL): lexing it gives
   no message and only counts the lines.  Stops at the start of the first
   other line, or inside it at the start of the blank-separated run that
   holds the first byte that needs the lexer, or of the blanks before a
   NUL (lexing starts a token or a blank run there, and a message about
   it gets the column it would have). */
static void skip_plain_lines(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  bool tokens = false;
  for (;;) {
    const unsigned char *p = b->pos;
    while (is_blank_byte(*p))
      p++;
    if (*p == '#' || *p == '%')
      break;
    const unsigned char *end = scan_for<skipped_line_bytes>(p, b->text_end);
    if (*end != '\n' && *end != '\r') {
      /* A NUL is lexed as a blank, with the blanks before it. */
      const unsigned char *run = end;
      if (!*end)
        while (run > p && is_blank_byte(run[-1]))
          run--;
      else
        while (run > p && !is_blank_byte(run[-1]))
          run--;
      if (run > p) {
        tokens = true;
        resume_inside_line(r, run);
      }
      break;
    }
    tokens |= end != p;
    b->pos = end + 1;
    count_newline(r);
  }
  /* As the tokens passed over would have. */
  if (tokens)
    r->guard_valid = 0;
}

/* --------------------------------------------------------- white space */

static void adjust_tab(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  uint32_t c = current_column(b);
  uint32_t w = r->opts.tab_width ? r->opts.tab_width : 8;
  b->column_shift += w - 1 - ((c - 1) % w);
}

/* Skips a run of horizontal space starting with C (already read); true
   when the run ended at the end of the text. */
static bool skip_blanks(preprocessor_reader *r, int c)
{
  input_buffer *b = r->buffer;
  bool warned_nul = false;
  for (;;) {
    if (c == '\t')
      adjust_tab(r);
    else if (c == '\0') {
      if (b->pos == b->text_end + 1)
        return true;
      if (!warned_nul) {
        warned_nul = true;
        cpp_report_warning(r, "null character(s) ignored");
      }
    } else if ((c == '\f' || c == '\v') && r->in_directive_line && r->opts.pedantic_mode)
      cpp_report_pedwarn_at(r, r->line, current_column(b), "%s in preprocessing directive",
                            c == '\f' ? "form feed" : "vertical tab");
    /* Plain spaces (indentation) need nothing but passing over. */
    while (*b->pos == ' ')
      b->pos++;
    c = *b->pos++;
    if (!is_hspace(c)) {
      b->pos--;
      return false;
    }
  }
}

/* Block comment after its opening; true when left unterminated. */
static bool skip_star_comment(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  r->inside_comment = 1;
  int prev = 0;
  bool unterminated = false;
  for (;;) {
    /* Bytes outside the set only move the position, and stand for
       themselves: the last one is the previous character.  After a '*'
       the next byte is looked at here, as it may be the end. */
    if (prev != '*') {
      const unsigned char *next = scan_for<star_comment_bytes>(b->pos, b->text_end);
      if (next != b->pos) {
        b->pos = next;
        prev = next[-1];
      }
    }
    int c = *b->pos++;
    if (may_splice(b, c))
      c = process_splices(r, c);
    if (c == LEX_EOF || (c == '\0' && b->pos == b->text_end + 1)) {
      if (c != LEX_EOF)
        b->pos--;
      unterminated = true;
      break;
    }
    if (c == '/' && prev == '*')
      break;
    if (c == '*' && prev == '/' && r->opts.warn_nested_comments && b->pos[0] != '/')
      cpp_report_warning_at(r, r->line, current_column(b) - 1, "\"/*\" within comment");
    if (is_vspace(c))
      count_newline(r);
    else if (c == '\t')
      adjust_tab(r);
    prev = c;
  }
  r->inside_comment = 0;
  return unterminated;
}

/* Line comment after its "//"; true when a spliced newline was crossed. */
static bool skip_slash_comment(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  uint32_t line = r->line;
  r->inside_comment = 1;
  for (;;) {
    b->pos = scan_for<line_bytes>(b->pos, b->text_end);
    int c = *b->pos++;
    if (may_splice(b, c))
      c = process_splices(r, c);
    if (c == LEX_EOF)
      break;
    if (is_vspace(c) || (c == '\0' && b->pos == b->text_end + 1)) {
      b->pos--;
      break;
    }
  }
  r->inside_comment = 0;
  return r->line != line;
}

static void store_comment_token(preprocessor_reader *r, preprocessor_token *t,
                                const unsigned char *start)
{
  size_t len = (size_t) (r->buffer->pos - start);
  unsigned char *text = text_pool_alloc(r, len + 1);
  memcpy(text, start, len);
  text[len] = 0;
  t->kind = CPP_COMMENT;
  t->val.str.length = (uint32_t) len;
  t->val.str.text = text;
}

/* ------------------------------------------------------------- tokens */

static void check_identifier(preprocessor_reader *r, preprocessor_identifier *node)
{
  if (!(node->flags & NODE_DIAGNOSTIC) || r->skipping)
    return;
  if (node->flags & NODE_POISONED) {
    if (!r->poison_allowed)
      cpp_report_error(r, "attempt to use poisoned \"%s\"", node->entry.text);
  } else if (node == r->n_va_args && !r->va_args_allowed)
    cpp_report_pedwarn(r, "__VA_ARGS__ can only appear in the expansion of a C99 variadic macro");
}

/* The identifier whose first character is at pos - 1, or, when SPLICED
   is set, is an 'L' read before a splice and the rest starts at pos. */
static preprocessor_identifier *lex_identifier(preprocessor_reader *r, bool spliced)
{
  input_buffer *b = r->buffer;
  static const unsigned char lead[] = "L";
  const unsigned char *start = spliced ? lead : b->pos - 1, *p = spliced ? lead + 1 : b->pos;
  /* The hash is made as the name is scanned. */
  uint32_t hash = identifier_hash_step(0, *start);
  while (is_ident_char(*p))
    hash = identifier_hash_step(hash, *p++);
  preprocessor_identifier *node;
  if (!spliced && *p != '?' && *p != '\\' && *p != '$' && *start != '$') {
    b->pos = p;
    size_t length = (size_t) (p - start);
    node = cpp_identifier_hashed(r, start, length, identifier_hash_finish(hash, length));
  } else {
    /* Slow path: splices, trigraphs or dollars inside the name. */
    size_t cap = 64, len = (size_t) (p - start);
    while (cap < len + 2)
      cap *= 2;
    char *text = (char *) malloc_or_exit(cap);
    memcpy(text, start, len);
    if (!spliced)
      b->pos = p;
    bool dollar = *start == '$';
    for (;;) {
      int c = read_logical_char(r);
      if (c == '$' && r->opts.dollars_ok)
        dollar = true;
      else if (c == LEX_EOF || !is_ident_char(c)) {
        b->pos = b->back_pos;
        break;
      }
      if (len + 2 > cap)
        text = (char *) realloc_or_exit(text, cap *= 2);
      text[len++] = (char) c;
    }
    if (dollar && r->opts.pedantic_mode && !r->skipping)
      cpp_report_pedwarn(r, "'$' character(s) in identifier");
    node = cpp_identifier(r, text, len);
    free(text);
  }
  check_identifier(r, node);
  return node;
}

/* Ensures ROOM bytes after the LEN bytes being built at the front of the
   unaligned chain; returns the (possibly moved) start. */
static unsigned char *text_room(preprocessor_reader *r, size_t len, size_t room)
{
  memory_buffer *b = r->unaligned_chain;
  if (memory_buffer_room(b) < len + room && b->current == b->base) {
    /* The text fills the block alone: the block grows in place, so a
       long literal keeps no outgrown copies. */
    r->unaligned_chain = memory_buffer_resize(b, 2 * (len + room) + 64);
  } else if (memory_buffer_room(b) < len + room) {
    memory_buffer *n = memory_buffer_get(r, 2 * (len + room) + 64);
    memcpy(n->base, b->current, len);
    n->next = b;
    r->unaligned_chain = n;
  }
  return r->unaligned_chain->current;
}

static void commit_text(preprocessor_reader *r, preprocessor_token *t,
                        unsigned char *text, size_t len)
{
  text[len] = 0;
  t->val.str.text = text;
  t->val.str.length = (uint32_t) len;
  r->unaligned_chain->current = text + len + 1;
}

/* A preprocessing number; C (already read, at pos - 1) is its first
   character, a digit or the period before one. */
static void lex_pp_number(preprocessor_reader *r, preprocessor_token *t, int c)
{
  input_buffer *b = r->buffer;
  size_t len = 0;
  unsigned char *text = text_room(r, 0, 16);
  text[len++] = (unsigned char) c;
  int prev = c;
  for (;;) {
    c = read_logical_char(r);
    bool sign = (c == '+' || c == '-')
                && (prev == 'e' || prev == 'E'
                    || (r->opts.hex_float_numbers && (prev == 'p' || prev == 'P')));
    if (c == LEX_EOF || !(is_ident_char(c) || c == '.' || sign)) {
      b->pos = b->back_pos;
      break;
    }
    text = text_room(r, len, 2);
    text[len++] = (unsigned char) c;
    prev = c;
  }
  text = text_room(r, len, 1);
  t->kind = CPP_NUMBER;
  commit_text(r, t, text, len);
}

static void unterminated(preprocessor_reader *r, int terminator)
{
  cpp_report_error(r, "missing terminating %c character", terminator);
  if (terminator == '"' && r->mls_line && r->mls_line != r->line) {
    cpp_report_error_at(r, r->mls_line, r->mls_column,
                        "possible start of unterminated string literal");
    r->mls_line = 0;
  }
}

/* Whether a backslash followed by C, in a literal, stands for the two
   bytes as they are: no splice (blanks and newlines may start one), no
   trigraph, no backslash whose own follower matters, no NUL. */
static inline bool plain_escaped_byte(int c)
{
  return c != '\\' && c != '?' && !is_hspace(c) && !is_vspace(c);
}

/* The end of the run of bytes from P that a literal up to TERMINATOR takes
   as they are: bytes outside quoted_bytes, the quotes other than
   TERMINATOR, and pairs of a backslash and a plain escaped byte (even the
   terminator, which it escapes).  BACKSLASHES counts those read just
   before P: after an odd count a backslash at P is itself escaped, so no
   pair starts there.  In a header name a backslash escapes nothing. */
static inline const unsigned char *scan_quoted_run(const unsigned char *p,
                                                   const unsigned char *end,
                                                   int terminator, size_t backslashes)
{
  const unsigned char *start = p;
  for (;;) {
    p = scan_for<quoted_bytes>(p, end);
    if ((p[0] == '"' || p[0] == '\'' || p[0] == '>') && p[0] != terminator)
      p++;
    else if (p[0] == '\\' && terminator != '>' && plain_escaped_byte(p[1])
             && !(p == start && backslashes % 2))
      p += 2;
    else
      return p;
  }
}

/* A string literal of at least this many bytes whose text is the file's
   bytes as they are is not copied: see lend_file_text. */
enum { LEND_STRINGS_FROM = 4096 };

/* Whether a literal whose text is the LEN bytes of the current buffer at
   START may point there instead of into a copy: a long string literal of
   a file, so that a huge one is held once.  The file's text is then kept
   to the reader's end.  The byte after such a text is not a NUL: only
   literals outside directives, whose readers all go by the length, are
   lent. */
static bool lend_file_text(preprocessor_reader *r, int terminator, size_t len)
{
  const input_buffer *b = r->buffer;
  include_file_entry *e = b->file_entry;
  if (terminator != '"' || len < LEND_STRINGS_FROM || r->in_directive_line
      || r->header_name_mode || !e || b->text_start != e->text)
    return false;
  e->text_lent = 1;
  return true;
}

/* The text of a literal read so far, LEN bytes at START that were taken
   as they are, copied to the front of the unaligned chain with room for
   more. */
static unsigned char *copy_verbatim_text(preprocessor_reader *r, const unsigned char *start,
                                         size_t len, size_t room)
{
  unsigned char *text = text_room(r, 0, len + room);
  memcpy(text, start, len);
  return text;
}

/* A literal up to TERMINATOR; the opening delimiter has been read.  While
   its bytes are those of the text as they are (VERBATIM) nothing is
   copied; the first splice, trigraph or newline copies them and the rest
   is built after them. */
static void lex_quoted(preprocessor_reader *r, preprocessor_token *t, int terminator)
{
  input_buffer *b = r->buffer;
  const unsigned char *start = b->pos, *before;
  size_t len = 0;
  unsigned char *text = nullptr;
  bool verbatim = true, warned_nul = false, warned_mls = false, closed = false;
  size_t backslashes = 0;
  for (;;) {
    /* A run of ordinary bytes is taken whole, with the escapes in it. */
    const unsigned char *run_end = scan_quoted_run(b->pos, b->text_end, terminator,
                                                   backslashes);
    if (run_end != b->pos) {
      size_t n = (size_t) (run_end - b->pos);
      if (!verbatim) {
        text = text_room(r, len, n + 2);
        memcpy(text + len, b->pos, n);
        len += n;
      }
      backslashes = 0;
      b->pos = run_end;
    }
    before = b->pos;
    int c = read_logical_char(r);
    if (c == LEX_EOF) {
      unterminated(r, terminator);
      break;
    }
    if (c == terminator && (terminator == '>' || backslashes % 2 == 0)) {
      closed = true;
      break;
    }
    if (verbatim && (b->pos != before + 1 || is_vspace(c))) {
      verbatim = false;
      len = (size_t) (before - start);
      text = copy_verbatim_text(r, start, len, 64);
    }
    if (is_vspace(c)) {
      if (r->opts.language == lang_asm && terminator != '>') {
        b->pos = b->back_pos;
        break;
      }
      if (terminator != '"' || r->header_name_mode) {
        b->pos = b->back_pos;
        unterminated(r, terminator);
        break;
      }
      if (!warned_mls) {
        warned_mls = true;
        cpp_report_pedwarn(r, "multi-line string literals are deprecated");
      }
      if (!r->mls_line) {
        r->mls_line = t->line;
        r->mls_column = t->column;
      }
      count_newline(r);
      c = '\n';
    } else if (c == '\0') {
      if (b->pos == b->text_end + 1) {
        b->pos--;
        unterminated(r, terminator);
        break;
      }
      if (!warned_nul) {
        warned_nul = true;
        cpp_report_warning(r, "null character(s) preserved in literal");
      }
    }
    backslashes = c == '\\' ? backslashes + 1 : 0;
    if (!verbatim) {
      text = text_room(r, len, 2);
      text[len++] = (unsigned char) c;
    }
  }
  if (verbatim) {
    len = (size_t) (before - start);
    if (lend_file_text(r, terminator, len)) {
      t->val.str.text = start;
      t->val.str.length = (uint32_t) len;
    } else
      commit_text(r, t, copy_verbatim_text(r, start, len, 1), len);
  } else
    commit_text(r, t, text_room(r, len, 1), len);
  /* Written back as it was read: no closing quote is made up. */
  if (!closed && terminator != '>')
    t->flags |= TF_UNTERMINATED;
}

static void set_column(preprocessor_token *t, const input_buffer *b)
{
  uint32_t c = current_column(b);
  t->column = c > UINT16_MAX ? UINT16_MAX : (uint16_t) c;
}

/* Reads the effective next character; on no match puts it back. */
static bool next_is(preprocessor_reader *r, int want)
{
  input_buffer *b = r->buffer;
  int c = read_logical_char(r);
  if (c == want)
    return true;
  b->pos = b->back_pos;
  return false;
}

static void lex_operator(preprocessor_reader *r, preprocessor_token *t, int c);

/* Handles end of text: true when lexing continues in the buffer below. */
static bool lex_end_of_text(preprocessor_reader *r, preprocessor_token *t)
{
  input_buffer *b = r->buffer;
  b->pos = b->text_end;
  b->next_flags = TF_LINE_START;
  t->kind = CPP_EOF;
  if (r->collecting_args || r->in_directive_line)
    return false;
  if (b->line_start != b->pos) {
    if (!b->no_splicing)
      cpp_report_pedwarn(r, "no newline at end of file");
    r->line++;
    b->line_start = b->pos;
    b->column_shift = 0;
  }
  if (!b->below)
    return false;
  bool stops = b->eof_stops;
  pop_input_buffer(r);
  return !stops;
}

/* The next raw token; in line in cpp_next_token's read from the source,
   and out of line as lex_raw_token for the other readers. */
__attribute__((always_inline)) static inline preprocessor_token *raw_token(preprocessor_reader *r)
{
  preprocessor_token *t = r->cur_token++;
  input_buffer *b;
fresh_line:
  b = r->buffer;
  if (plain_skip_allowed(r))
    skip_plain_lines(r);
  t->flags = b->next_flags;
  b->next_flags = 0;
update_line:
  t->line = r->line;
skip_white:
  {
    bool spliced = false;
    b = r->buffer;
    int c = *b->pos++;
    if (c == ' ') {
      /* Plain spaces before the token are passed over here, so that the
         switch dispatches once for the token and not for the space too.
         Other blanks after them take the switch's way, whose skip_blanks
         passes over the same spaces; the column is then the first
         space's, as the position is left after it. */
      const unsigned char *p = b->pos;
      while (*p == ' ')
        p++;
      if (!is_hspace(*p)) {
        t->flags |= TF_SPACE_BEFORE;
        c = *p;
        b->pos = p + 1;
      }
    }
    set_column(t, b);
  dispatch:
    switch (c) {
    case ' ': case '\t': case '\f': case '\v': case '\0':
      t->flags |= TF_SPACE_BEFORE;
      if (skip_blanks(r, c)) {
        if (lex_end_of_text(r, t))
          goto fresh_line;
        return t;
      }
      goto skip_white;

    case '\n': case '\r':
      count_newline(r);
      b->next_flags = TF_LINE_START;
      if (r->in_directive_line) {
        r->directive_line_ended = 1;
        t->kind = CPP_EOF;
        return t;
      }
      if (r->collecting_args == 2)
        b->next_flags |= TF_SPACE_BEFORE;
      if (r->keep_tokens == 0) {
        r->cur_chunk = &r->base_chunk;
        t = r->base_chunk.first;
        r->cur_token = t + 1;
      }
      goto fresh_line;

    case '?': case '\\': {
      uint32_t line = r->line;
      int orig = c;
      c = process_splices(r, c);
      if (r->line != line) {
        b->pos = b->back_pos;
        goto update_line;
      }
      if (c == '?' && orig == '?') {
        t->kind = CPP_QUERY;
        return t;
      }
      if (c == '\\') {
        t->kind = CPP_OTHER;
        t->val.c = '\\';
        return t;
      }
      goto dispatch;
    }

    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
      lex_pp_number(r, t, c);
      return t;

    case 'L': {
      const unsigned char *after = b->pos;
      int n = read_logical_char(r);
      if (n == '\'' || n == '"') {
        t->kind = n == '"' ? CPP_WSTRING : CPP_WCHAR;
        lex_quoted(r, t, n);
        return t;
      }
      b->pos = b->back_pos;
      if (b->pos != after) {
        /* A splice or trigraph followed the L: the name goes on after it. */
        spliced = true;
        goto ident;
      }
    }
      [[fallthrough]];
    case '_':
    case 'a': case 'b': case 'c': case 'd': case 'e': case 'f': case 'g':
    case 'h': case 'i': case 'j': case 'k': case 'l': case 'm': case 'n':
    case 'o': case 'p': case 'q': case 'r': case 's': case 't': case 'u':
    case 'v': case 'w': case 'x': case 'y': case 'z':
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
    case 'H': case 'I': case 'J': case 'K': case 'M': case 'N':
    case 'O': case 'P': case 'Q': case 'R': case 'S': case 'T': case 'U':
    case 'V': case 'W': case 'X': case 'Y': case 'Z':
    ident:
      t->kind = CPP_NAME;
      t->val.node = lex_identifier(r, spliced);
      if (t->val.node->flags & NODE_OPERATOR) {
        t->flags |= TF_OPERATOR_NAME;
        t->kind = (uint8_t) t->val.node->value.operator_kind;
      }
      return t;

    case '$':
      if (r->opts.dollars_ok)
        goto ident;
      t->kind = CPP_OTHER;
      t->val.c = '$';
      return t;

    case '\'': case '"':
      t->kind = c == '"' ? CPP_STRING : CPP_CHAR;
      lex_quoted(r, t, c);
      return t;

    case '/': {
      const unsigned char *start = b->pos - 1;
      int n = read_logical_char(r);
      if (n == '*') {
        if (skip_star_comment(r))
          cpp_report_error(r, "unterminated comment");
      } else if (n == '/' && (r->opts.slash_comments
                              || (r->map && r->map->system_header_kind))) {
        if (r->opts.language == lang_c89_extended && r->opts.pedantic_mode
            && !b->warned_slash_comments) {
          cpp_report_pedwarn(r, "C++ style comments are not allowed in ISO C90");
          cpp_report_pedwarn(r, "(this will be reported only once per input file)");
          b->warned_slash_comments = 1;
        }
        if (skip_slash_comment(r) && r->opts.warn_nested_comments)
          cpp_report_warning(r, "multi-line comment");
      } else if (n == '=') {
        t->kind = CPP_DIV_EQ;
        return t;
      } else {
        if (n != LEX_EOF)
          b->pos = b->back_pos;
        t->kind = CPP_DIV;
        return t;
      }
      if (r->keep_comments) {
        store_comment_token(r, t, start);
        return t;
      }
      t->flags |= TF_SPACE_BEFORE;
      goto update_line;
    }

    /* The operators without digraphs or C++ forms of their own are lexed
       here, so that they take one dispatch; the others take
       lex_operator's. */
    case '+':
      t->kind = next_is(r, '+') ? CPP_PLUS_PLUS : next_is(r, '=') ? CPP_PLUS_EQ : CPP_PLUS;
      return t;
    case '-':
      if (next_is(r, '-'))
        t->kind = CPP_MINUS_MINUS;
      else if (next_is(r, '='))
        t->kind = CPP_MINUS_EQ;
      else if (next_is(r, '>'))
        t->kind = r->opts.cxx_mode && next_is(r, '*') ? CPP_DEREF_STAR : CPP_DEREF;
      else
        t->kind = CPP_MINUS;
      return t;
    case '&':
      t->kind = next_is(r, '&') ? CPP_AND_AND : next_is(r, '=') ? CPP_AND_EQ : CPP_AND;
      return t;
    case '|':
      t->kind = next_is(r, '|') ? CPP_OR_OR : next_is(r, '=') ? CPP_OR_EQ : CPP_OR;
      return t;
    case '*': t->kind = next_is(r, '=') ? CPP_MULT_EQ : CPP_MULT; return t;
    case '=': t->kind = next_is(r, '=') ? CPP_EQ_EQ : CPP_EQ; return t;
    case '!': t->kind = next_is(r, '=') ? CPP_NOT_EQ : CPP_NOT; return t;
    case '^': t->kind = next_is(r, '=') ? CPP_XOR_EQ : CPP_XOR; return t;
    case '#': t->kind = next_is(r, '#') ? CPP_PASTE : CPP_HASH; return t;
    case '~': t->kind = CPP_COMPL; return t;
    case ',': t->kind = CPP_COMMA; return t;
    case '(': t->kind = CPP_OPEN_PAREN; return t;
    case ')': t->kind = CPP_CLOSE_PAREN; return t;
    case '[': t->kind = CPP_OPEN_SQUARE; return t;
    case ']': t->kind = CPP_CLOSE_SQUARE; return t;
    case '{': t->kind = CPP_OPEN_BRACE; return t;
    case '}': t->kind = CPP_CLOSE_BRACE; return t;
    case ';': t->kind = CPP_SEMICOLON; return t;
    case '@': t->kind = CPP_ATSIGN; return t;

    case '<':
      if (r->header_name_mode) {
        t->kind = CPP_HEADER_NAME;
        lex_quoted(r, t, '>');
        return t;
      }
      [[fallthrough]];
    default:
      lex_operator(r, t, c);
      return t;
    }
  }
}

preprocessor_token *lex_raw_token(preprocessor_reader *r)
{
  return raw_token(r);
}

/* The punctuators with digraphs or C++ forms (the others are lexed in
   raw_token), and other characters; C is the first character. */
static void lex_operator(preprocessor_reader *r, preprocessor_token *t, int c)
{
  input_buffer *b = r->buffer;
  bool cxx = r->opts.cxx_mode, digraphs = r->opts.digraphs_on;
  int k;
  switch (c) {
  case '<':
    if (next_is(r, '=')) k = CPP_LESS_EQ;
    else if (next_is(r, '<')) k = next_is(r, '=') ? CPP_LSHIFT_EQ : CPP_LSHIFT;
    else if (cxx && next_is(r, '?')) k = next_is(r, '=') ? CPP_MIN_EQ : CPP_MIN;
    else if (digraphs && next_is(r, ':')) { k = CPP_OPEN_SQUARE; t->flags |= TF_DIGRAPH; }
    else if (digraphs && next_is(r, '%')) { k = CPP_OPEN_BRACE; t->flags |= TF_DIGRAPH; }
    else k = CPP_LESS;
    break;
  case '>':
    if (next_is(r, '=')) k = CPP_GREATER_EQ;
    else if (next_is(r, '>')) k = next_is(r, '=') ? CPP_RSHIFT_EQ : CPP_RSHIFT;
    else if (cxx && next_is(r, '?')) k = next_is(r, '=') ? CPP_MAX_EQ : CPP_MAX;
    else k = CPP_GREATER;
    break;
  case '%':
    if (next_is(r, '=')) k = CPP_MOD_EQ;
    else if (digraphs && next_is(r, ':')) {
      k = CPP_HASH;
      t->flags |= TF_DIGRAPH;
      if (next_is(r, '%')) {
        const unsigned char *percent = b->back_pos;
        if (next_is(r, ':'))
          k = CPP_PASTE;
        else
          b->pos = percent;
      }
    } else if (digraphs && next_is(r, '>')) { k = CPP_CLOSE_BRACE; t->flags |= TF_DIGRAPH; }
    else k = CPP_MOD;
    break;
  case '.': {
    int n = read_logical_char(r);
    b->pos = b->back_pos;
    if (is_digit(n)) {
      /* The period and the digit start a number. */
      lex_pp_number(r, t, '.');
      return;
    }
    if (next_is(r, '.')) {
      const unsigned char *second = b->back_pos;
      if (next_is(r, '.'))
        k = CPP_ELLIPSIS;
      else {
        b->pos = second;
        k = CPP_DOT;
      }
    } else if (cxx && next_is(r, '*')) k = CPP_DOT_STAR;
    else k = CPP_DOT;
    break;
  }
  case ':':
    if (cxx && next_is(r, ':')) k = CPP_SCOPE;
    else if (digraphs && next_is(r, '>')) { k = CPP_CLOSE_SQUARE; t->flags |= TF_DIGRAPH; }
    else k = CPP_COLON;
    break;
  default:
    t->kind = CPP_OTHER;
    t->val.c = (unsigned char) c;
    return;
  }
  t->kind = (uint8_t) k;
}

/* An end token made without reading: after a fatal error the reader
   reads no more, and a directive whose line has ended gets its end again
   (a reader that took the end token, such as the search for a macro's
   opening parenthesis, must not let the directive run into the next
   line). */
static const preprocessor_token *end_of_input_token(preprocessor_reader *r)
{
  const preprocessor_token *before = cpp_last_lexed_token(r);
  preprocessor_token *t = r->cur_token++;
  t->kind = CPP_EOF;
  t->flags = 0;
  t->line = before->line;
  t->column = before->column;
  return t;
}

/* The next token from the source, directives processed; in line in
   cpp_next_token, which reads most tokens through it, and there with the
   raw lexer in line too (RAW_IN_LINE). */
template <bool raw_in_line>
__attribute__((always_inline)) static inline const preprocessor_token *
next_source_token(preprocessor_reader *r)
{
  for (;;) {
    if (r->cur_token == r->cur_chunk->limit) {
      r->cur_chunk = token_chunk_next(r->cur_chunk);
      r->cur_token = r->cur_chunk->first;
    }
    preprocessor_token *t;
    if (r->lookaheads) {
      t = r->cur_token++;
      r->lookaheads--;
    } else if (r->input_stopped || (r->in_directive_line && r->directive_line_ended))
      return end_of_input_token(r);
    else {
      t = raw_in_line ? raw_token(r) : lex_raw_token(r);
      count_made_tokens(r, 1);
    }
    if (t->flags & TF_LINE_START) {
      /* A # line that is not a directive comes back as its # token, the
         token after it pushed back. */
      if (t->kind == CPP_HASH && !r->collecting_args
          && process_directive_line(r, t->flags & TF_SPACE_BEFORE))
        continue;
      if (r->cb.on_line_start && !r->skipping)
        r->cb.on_line_start(r, t, r->collecting_args);
    }
    if (r->in_directive_line)
      return t;
    r->guard_valid = 0;
    if (!r->skipping || t->kind == CPP_EOF)
      return t;
  }
}

const preprocessor_token *lex_next_token(preprocessor_reader *r)
{
  return next_source_token<false>(r);
}

/* A plain token read from the source goes back from here; a macro name
   and any token while a macro context is open go through the
   expansion's reader. */
const preprocessor_token *cpp_next_token(preprocessor_reader *r)
{
  const preprocessor_token *t = nullptr;
  if (!r->context->prev) {
    t = next_source_token<true>(r);
    if (!expandable_macro_name_p(t))
      return t;
  }
  return next_token_expanding(r, t);
}
