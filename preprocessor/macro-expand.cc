/* preprocessor/macro-expand.cc: macro expansion: the context stack over
   the lexer, argument collection and pre-expansion, substitution with #
   and ##, the builtin macros, and padding tokens for the text writer. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cctype>
#include <ctime>

/* ------------------------------------------------------------ contexts */

static expansion_context *next_expansion_context(preprocessor_reader *r)
{
  // Popped contexts stay linked behind the current one and are used again, so one is allocated
  // only when the stack gets deeper than before. The push functions must therefore reset the
  // fields that a reader of their kind looks at.
  expansion_context *c = r->context->next;
  if (!c) {
    c = (expansion_context *) calloc_or_exit(1, sizeof(expansion_context));
    c->prev = r->context;
    r->context->next = c;
  }
  r->context = c;
  return c;
}

static void push_token_context(preprocessor_reader *r, preprocessor_identifier *macro,
                               const preprocessor_token *tokens, uint32_t count)
{
  expansion_context *c = next_expansion_context(r);
  // The matches need no reset: a new context is zeroed and a popped one had them released. The end
  // mark is not read for direct contexts. The tokens are not copied, so they must outlive the
  // context.
  c->direct = 1;
  c->macro = macro;
  c->buffer = nullptr;
  c->first.direct = tokens;
  c->last.direct = tokens + count;
}

static void push_pointer_context(preprocessor_reader *r, preprocessor_identifier *macro,
                                 memory_buffer *buffer, const preprocessor_token **tokens,
                                 uint32_t count)
{
  expansion_context *c = next_expansion_context(r);
  c->direct = 0;
  c->macro = macro;
  // The context takes over the buffer and gives it back when popped; null means the slots belong
  // to someone else.
  c->buffer = buffer;
  // There is no end mark by default; expand_argument sets one after the push.
  c->end_mark = nullptr;
  c->first.ptr = tokens;
  c->last.ptr = tokens + count;
  c->matches = nullptr;
  c->matches_base = tokens;
  c->matches_count = count;
  c->owns_matches = 0;
}

static void release_matches(expansion_context *c)
{
  // A table lent by another context is only forgotten here, and its owner frees it.
  if (c->owns_matches)
    free(c->matches);
  c->matches = nullptr;
  c->owns_matches = 0;
}

void pop_expansion_context(preprocessor_reader *r)
{
  expansion_context *c = r->context;
  // Once its expansion is read to the end, the macro's name may expand again. Contexts for
  // arguments, padding and pasted tokens carry no macro and so re-enable nothing.
  if (c->macro)
    c->macro->flags &= ~NODE_DISABLED;
  if (c->buffer)
    memory_buffer_release(r, c->buffer);
  c->buffer = nullptr;
  release_matches(c);
  r->context = c->prev;
}

void free_expansion_contexts(preprocessor_reader *r)
{
  // The walk starts at the base, so it also reaches contexts that were popped and kept for reuse.
  expansion_context *c = r->base_context.next;
  while (c) {
    expansion_context *next = c->next;
    release_matches(c);
    free(c);
    c = next;
  }
  r->base_context.next = nullptr;
}

static bool context_exhausted(const expansion_context *c)
{
  return c->direct ? c->first.direct == c->last.direct : c->first.ptr == c->last.ptr;
}

static const preprocessor_token *context_take(preprocessor_reader *r, expansion_context *c)
{
  if (c->direct)
    return c->first.direct++;
  // A borrowed argument is followed by a slot of its lender, such as the comma that closed it. The
  // end mark makes the reader see an end there without changing that slot, and the pointer still
  // advances so that a step back works.
  if (c->first.ptr == c->end_mark) {
    c->first.ptr++;
    return &r->eof_token;
  }
  return *c->first.ptr++;
}

void step_back_tokens(preprocessor_reader *r, uint32_t count)
{
  expansion_context *c = r->context;
  if (!c->prev) {
    // In the base context the tokens remain in their chunks: moving cur_token back and raising
    // lookaheads lets them be read again.
    r->lookaheads += count;
    while (count--) {
      // At the start of a chunk the step goes on from the limit of the previous one, which is one
      // past its last token.
      if (r->cur_token == r->cur_chunk->first && r->cur_chunk->prev) {
        r->cur_chunk = r->cur_chunk->prev;
        r->cur_token = r->cur_chunk->limit;
      }
      r->cur_token--;
    }
    return;
  }
  // Inside a macro only one step is allowed, since the token before that may have come from a
  // context that is already popped.
  if (count != 1)
    support_check_failed("macro-expand");
  if (c->direct)
    c->first.direct--;
  else
    c->first.ptr--;
}

int cpp_in_system_macro_p(preprocessor_reader *r)
{
  preprocessor_identifier *m = r->context->macro;
  return m && m->kind == NODE_MACRO && !(m->flags & NODE_BUILTIN)
         && (m->value.macro->flags & MACRO_SYSTEM_HEADER);
}

/* --------------------------------------------------------- made tokens */

static preprocessor_token *copy_token_flags(preprocessor_reader *r,
                                            const preprocessor_token *t, uint8_t flags)
{
  // A copy is made because the token may belong to a macro's stored expansion, where a changed
  // flag would show up in later uses.
  preprocessor_token *n = fresh_token_slot(r);
  n->kind = t->kind;
  n->val = t->val;
  n->flags = flags;
  return n;
}

static const preprocessor_token *make_padding_token(preprocessor_reader *r,
                                                    const preprocessor_token *source)
{
  preprocessor_token *t = fresh_token_slot(r);
  t->kind = CPP_PADDING;
  t->flags = 0;
  // The source is the token whose leading space the padding stands for; stringify_argument reads
  // the flag through it.
  t->val.source = source;
  return t;
}

/* A token of KIND spelt by TEXT, LENGTH bytes followed by a NUL. */
static const preprocessor_token *make_text_token(preprocessor_reader *r, token_kind kind,
                                                 unsigned char *text, size_t length)
{
  preprocessor_token *t = fresh_token_slot(r);
  t->kind = kind;
  t->flags = 0;
  t->val.str.text = text;
  t->val.str.length = (uint32_t) length;
  return t;
}

// The text needs room for one byte beyond its length.
static const preprocessor_token *make_string_token(preprocessor_reader *r, unsigned char *text,
                                                   size_t length)
{
  text[length] = 0;
  return make_text_token(r, CPP_STRING, text, length);
}

static const preprocessor_token *make_number_token(preprocessor_reader *r, uint32_t value)
{
  unsigned char *text = text_pool_alloc(r, 21);
  int n = snprintf((char *) text, 21, "%u", value);
  return make_text_token(r, CPP_NUMBER, text, (size_t) n);
}

// A byte can grow to four, as a newline becomes \012, and sprintf adds a NUL after it, so the
// destination needs four times the length plus one. Returns the end without counting a NUL.
unsigned char *quote_string_bytes(unsigned char *dest, const unsigned char *src, size_t length)
{
  for (size_t i = 0; i < length; i++) {
    unsigned char c = src[i];
    if (c == '\\' || c == '"') {
      *dest++ = '\\';
      *dest++ = c;
    } else if (isprint(c))
      *dest++ = c;
    else {
      sprintf((char *) dest, "\\%03o", c);
      dest += 4;
    }
  }
  return dest;
}

/* ------------------------------------------------------------ builtins */

static const preprocessor_token *quoted_name_token(preprocessor_reader *r, const char *name)
{
  size_t len = strlen(name);
  unsigned char *buf = text_pool_alloc(r, 4 * len + 1);
  unsigned char *end = quote_string_bytes(buf, (const unsigned char *) name, len);
  return make_string_token(r, buf, (size_t) (end - buf));
}

// Both tokens come from one reading of the clock, so they agree with each other and stay the same
// through the run.
static void fill_date_and_time(preprocessor_reader *r)
{
  static const char months[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  time_t now = time(nullptr);
  struct tm *tb = localtime(&now);
  unsigned char *date = text_pool_alloc(r, 32), *tm = text_pool_alloc(r, 32);
  int dn = snprintf((char *) date, 32, "%s %2d %4d", months[tb->tm_mon], tb->tm_mday,
                    tb->tm_year + 1900);
  int tn = snprintf((char *) tm, 32, "%02d:%02d:%02d", tb->tm_hour, tb->tm_min, tb->tm_sec);
  r->date_token.kind = r->time_token.kind = CPP_STRING;
  r->date_token.flags = r->time_token.flags = 0;
  r->date_token.val.str.text = date;
  r->date_token.val.str.length = (uint32_t) dn;
  r->time_token.val.str.text = tm;
  r->time_token.val.str.length = (uint32_t) tn;
}

static int expand_builtin_macro(preprocessor_reader *r, preprocessor_identifier *node)
{
  const preprocessor_token *t;
  switch (node->value.builtin_kind) {
  case BT_LINE: {
    // The line is that of the token lexed last, not of the name itself, so in a call spread over
    // several lines it can be a later one.
    uint32_t line = cpp_last_lexed_token(r)->line;
    t = make_number_token(r, map_source_line(line_maps_lookup(&r->line_maps, line), line));
    break;
  }
  case BT_DATE:
  case BT_TIME:
    // The end kind marks the pair as not yet made; filling it sets both kinds, so this happens
    // once.
    if (r->date_token.kind == CPP_EOF)
      fill_date_and_time(r);
    t = node->value.builtin_kind == BT_DATE ? &r->date_token : &r->time_token;
    break;
  case BT_FILE:
    t = quoted_name_token(r, r->map->file_name);
    break;
  case BT_BASE_FILE: {
    const source_line_map *m = r->map;
    // The map without an includer is the main file's.
    while (m->including_map >= 0)
      m = &r->line_maps.maps[m->including_map];
    t = quoted_name_token(r, m->file_name);
    break;
  }
  case BT_INCLUDE_LEVEL:
    // The main file has depth 1, so its include level is 0.
    t = make_number_token(r, r->line_maps.depth - 1);
    break;
  case BT_PRAGMA:
    if (r->in_directive_line)
      return 0;
    pragma_operator(r);
    return 1;
  default:
    cpp_report_internal(r, "invalid built-in macro \"%s\"", node->entry.text);
    return 0;
  }
  push_token_context(r, nullptr, t, 1);
  return 1;
}

/* ------------------------------------------------------------ arguments */

/* Slots at the block *CUR (extended as needed) for COUNT + 2 tokens, the
   first COUNT copied from FROM. */
static const preprocessor_token **argument_slots(preprocessor_reader *r, memory_buffer **cur,
                                                 const preprocessor_token **from, uint32_t count)
{
  const preprocessor_token **toks = (const preprocessor_token **) (*cur)->current;
  // The two extra slots are for the next token and for the end token that closes the argument.
  if ((unsigned char *) (toks + count + 2) > (*cur)->limit) {
    *cur = memory_buffer_append_grown(r, *cur, (count + 2) * sizeof(void *) + 8000);
    toks = (const preprocessor_token **) (*cur)->base;
  }
  if (count)
    memcpy(toks, from, count * sizeof *toks);
  return toks;
}

/* Whether T, just taken, is the next token of the pointer context C
   after the COUNT tokens from TOKS. */
static bool borrowable(const preprocessor_reader *r, const expansion_context *c,
                       const preprocessor_token *t, const preprocessor_token **toks,
                       uint32_t count)
{
  // The pointer has already moved past T. A token made on the way, such as padding or a marked
  // copy, is not the one in the slot and fails the comparison, as does a token not directly after
  // the range.
  const preprocessor_token **at = c->first.ptr - 1;
  return r->context == c && at != c->end_mark && *at == t && (!count || at == toks + count);
}

/* Reads one argument's tokens into the block *CUR (extended as needed)
   up to the comma, parenthesis or end that closes it; returns that.
   Read from a pointer context (an argument being expanded, a macro's
   expansion), the tokens are usually that context's own, one after the
   other: the argument then borrows the range instead of copying it, so
   nested calls F(F(...)) take memory linear in their depth.  Before the
   context could end or paste, or on a token not its own, the tokens so
   far are copied and the reading goes on copying. */
/* The slot where the parenthesis at slot OPEN of the pointer context C is
   closed, when an earlier read took that span whole; or null. */
static const preprocessor_token **known_close(const expansion_context *c,
                                             const preprocessor_token **open)
{
  if (!c->matches || open < c->matches_base || open >= c->matches_base + c->matches_count)
    return nullptr;
  // The table may be lent by a context that reaches further than this argument, so a close at or
  // beyond the argument's own end is refused.
  const preprocessor_token **close = c->matches[open - c->matches_base];
  const preprocessor_token **end = c->end_mark ? c->end_mark : c->last.ptr;
  return close && close > open && close < end ? close : nullptr;
}

/* Keeps that the span from OPEN to CLOSE in C's slots was taken whole. */
static void note_close(expansion_context *c, const preprocessor_token **open,
                       const preprocessor_token **close)
{
  // Shorter spans are simply read again, and slots outside the table's range cannot be noted.
  if (close - open < long_paren_span || open < c->matches_base
      || close >= c->matches_base + c->matches_count)
    return;
  // The table is made at the first long span, with one entry per slot; null entries mean that no
  // close is known.
  if (!c->matches) {
    c->matches = (const preprocessor_token ***) calloc_or_exit(c->matches_count,
                                                               sizeof *c->matches);
    c->owns_matches = 1;
  }
  // When the table is lent, the note goes into the lender's table and outlasts this context.
  c->matches[open - c->matches_base] = close;
}

/* The open parentheses of the span a read is taking whole. */
struct open_parens {
  const preprocessor_token ***slots;   /* at each, its opening slot */
  uint32_t count, room;
};

static void push_open_paren(open_parens *p, const preprocessor_token **slot)
{
  if (p->count == p->room) {
    p->room = p->room ? 2 * p->room : 64;
    p->slots = (const preprocessor_token ***) realloc_or_exit(p->slots,
                                                               p->room * sizeof *p->slots);
  }
  p->slots[p->count++] = slot;
}

// Nested parentheses hide their commas, so in F((a,b),c) the first argument is (a,b). With
// takes_commas set, commas at the outer level are kept too, and only the parenthesis or an end
// closes the argument.
static const preprocessor_token *read_one_argument(preprocessor_reader *r, memory_buffer **cur,
                                                   macro_argument *arg, bool takes_commas)
{
  uint32_t depth = 0, count = 0;
  expansion_context *c = r->context;
  // Only a pointer context has slots that can be lent; the source and direct contexts are copied
  // from the start.
  bool borrowing = c->prev && !c->direct;
  const preprocessor_token **toks = borrowing ? nullptr : argument_slots(r, cur, nullptr, 0);
  const preprocessor_token *t;
  open_parens open = {nullptr, 0, 0};
  for (;;) {
    // This must be tested before the read: cpp_next_token may pop the context or paste its tokens,
    // and then its slots no longer match what was read.
    if (borrowing && (r->context != c || context_exhausted(c) || c->first.ptr == c->end_mark
                      || ((*c->first.ptr)->flags & TF_PASTE_NEXT))) {
      borrowing = false;
      toks = argument_slots(r, cur, toks, count);
    }
    // There must be room for the next token and for the end token written after the loop.
    if (!borrowing && (unsigned char *) (toks + count + 2) > (*cur)->limit) {
      *cur = memory_buffer_append_grown(r, *cur, 8000);
      toks = (const preprocessor_token **) (*cur)->base;
    }
    t = cpp_next_token(r);
    // Padding is dropped in front of the argument here and behind it after the loop; in between it
    // is kept, as stringify_argument needs it for spaces.
    if (t->kind == CPP_PADDING) {
      if (count == 0)
        continue;
    } else if (t->kind == CPP_OPEN_PAREN)
      depth++;
    else if (t->kind == CPP_CLOSE_PAREN) {
      if (depth-- == 0)
        break;
    } else if (t->kind == CPP_COMMA) {
      if (depth == 0 && !takes_commas)
        break;
    } else if (t->kind == CPP_EOF || (t->kind == CPP_HASH && (t->flags & TF_LINE_START)))
      break;
    if (borrowing) {
      if (borrowable(r, c, t, toks, count)) {
        const preprocessor_token **at = c->first.ptr - 1;
        if (!count)
          toks = at;
        count++;
        if (t->kind == CPP_OPEN_PAREN) {
          /* A span taken whole before is taken again at once: its
             tokens are all inside the parenthesis, and the reads see the
             same slots with the same macros disabled. */
          if (const preprocessor_token **close = known_close(c, at)) {
            // The opening slot is already counted. If it is slot 3 and the close is slot 7, four
            // more make five, reading goes on at slot 8, and the depth raised for the opening is
            // taken back.
            count += (uint32_t) (close - at);
            c->first.ptr = close + 1;
            depth--;
          } else
            push_open_paren(&open, at);
        } else if (t->kind == CPP_CLOSE_PAREN && open.count)
          note_close(c, open.slots[--open.count], at);
        // Nothing is stored while borrowing: the range grows by its count alone.
        continue;
      }
      // From the first foreign token on the argument is copied, and it does not go back to
      // borrowing.
      borrowing = false;
      toks = argument_slots(r, cur, toks, count);
    }
    toks[count++] = t;
  }
  free(open.slots);
  while (count > 0 && toks[count - 1]->kind == CPP_PADDING)
    count--;
  if (borrowing && !count) {
    /* An empty argument has tokens of its own: a null one is left out. */
    borrowing = false;
    toks = argument_slots(r, cur, nullptr, 0);
  }
  arg->count = count;
  // Whoever expands a borrowed argument needs the lender, to share its table of closed
  // parentheses.
  arg->borrowed = borrowing;
  arg->borrowed_from = borrowing ? c : nullptr;
  // An argument with its own block gets its end token here; a borrowed one leaves the lender's
  // slot alone and relies on the end mark set by expand_argument.
  if (!borrowing)
    toks[count] = &r->eof_token;
  arg->tokens = toks;
  return t;
}

/* Reports a wrong number of arguments; true when the call is an error. */
static bool wrong_argument_count(preprocessor_reader *r, preprocessor_identifier *node,
                                 uint32_t argc, const macro_argument *args)
{
  macro_definition *m = node->value.macro;
  uint32_t params = m->param_count;
  const char *name = (const char *) node->entry.text;
  if (argc < params) {
    // The variadic argument alone may be left out: with f(a, ...) the call f(x) gives one argument
    // for two parameters and passes, with a warning at most.
    if (argc + 1 == params && (m->flags & MACRO_VARIADIC)) {
      if (r->opts.pedantic_mode && !(m->flags & MACRO_SYSTEM_HEADER))
        cpp_report_pedwarn(r, "ISO C99 requires rest arguments to be used");
      return false;
    }
    cpp_report_error(r, "macro \"%s\" requires %u arguments, but only %u given", name, params,
                     argc);
    return true;
  }
  // An empty pair of parentheses still reads as one empty argument, which is right for a macro
  // without parameters.
  if (argc > params && !(argc == 1 && params == 0 && args[0].count == 0)) {
    cpp_report_error(r, "macro \"%s\" passed %u arguments, but takes just %u", name, argc,
                     params);
    return true;
  }
  return false;
}

/* Collects the arguments after the opening parenthesis; the buffer holds
   the argument records, or null after an error. */
static memory_buffer *collect_macro_arguments(preprocessor_reader *r,
                                              preprocessor_identifier *node)
{
  macro_definition *m = node->value.macro;
  // At least one record is needed, because even a call without parameters reads one argument.
  uint32_t params = m->param_count, n = params ? params : 1;
  bool variadic = m->flags & MACRO_VARIADIC;
  size_t records = n * sizeof(macro_argument);
  memory_buffer *base = memory_buffer_get(r, records + 50 * n * sizeof(void *));
  memory_buffer *cur = base;
  macro_argument *args = (macro_argument *) base->base, *arg = args;
  // Zeroed records matter: a null string or expansion is how prepare_arguments sees that it has
  // not been made yet.
  memset(args, 0, records);
  base->current = base->base + records;
  uint32_t argc = 0;
  const preprocessor_token *t;
  do {
    argc++;
    // The last parameter of a variadic macro takes the rest of the call, commas included.
    t = read_one_argument(r, &cur, arg, variadic && argc == params);
    /* Excess arguments are read into the last record. */
    if (argc <= params) {
      // The block moves on past the tokens and their end slot, so the next argument does not
      // overwrite them. A borrowed argument used nothing of the block.
      if (!arg->borrowed)
        cur->current = (unsigned char *) (arg->tokens + arg->count + 1);
      if (argc != params)
        arg++;
    }
  } while (t->kind == CPP_COMMA);

  bool error;
  if (t->kind != CPP_CLOSE_PAREN) {
    if (t->kind == CPP_HASH)
      cpp_report_error(r, "directives may not be used inside a macro argument");
    cpp_report_error(r, "unterminated argument list invoking macro \"%s\"", node->entry.text);
    // The token that broke off the call is put back, so that the directive or the enclosing read
    // meets it again.
    if (t->kind == CPP_HASH || r->context->prev || r->in_directive_line)
      step_back_tokens(r, 1);
    error = true;
  } else
    error = wrong_argument_count(r, node, argc, args);
  if (error) {
    memory_buffer_release(r, base);
    return nullptr;
  }
  // A variadic argument that was left out gets null tokens, unlike an empty one;
  // adjust_paste_before drops the comma by that sign. Its count is 0, so no loop touches the null
  // pointer.
  if (variadic && (argc + 1 == params
                   || (params == 1 && args[0].count == 0 && !r->opts.strict_std)))
    args[params - 1].tokens = nullptr;
  return base;
}

// Looks past padding for the opening parenthesis. Null means either that none followed, so the
// name is no call, or that collecting the arguments failed.
static memory_buffer *read_macro_invocation(preprocessor_reader *r, preprocessor_identifier *node)
{
  const preprocessor_token *t, *padding = nullptr;
  for (;;) {
    t = cpp_next_token(r);
    if (t->kind != CPP_PADDING)
      break;
    // One padding stands for all those skipped: a later one replaces it only when it has no source
    // and the kept one has no space flag.
    if (!padding || (!(padding->flags & TF_SPACE_BEFORE) && !t->val.source))
      padding = t;
  }
  if (t->kind == CPP_OPEN_PAREN) {
    // The value tells the two stages apart: 1 while the parenthesis is being looked for, 2 once
    // inside the arguments. enter_macro sets it back to 0.
    r->collecting_args = 2;
    return collect_macro_arguments(r, node);
  }
  // An end made by an argument's end mark has to be put back, or expand_argument would miss it;
  // only an end from the source itself is not. The padding is pushed after the step back, so it is
  // read before the token.
  if (t->kind != CPP_EOF || t == &r->eof_token) {
    step_back_tokens(r, 1);
    if (padding)
      push_token_context(r, nullptr, padding, 1);
  }
  return nullptr;
}

/* Moves into OUT (at most ROOM) the tokens at the front of the top
   pointer context that cpp_next_token would hand over as they are: no
   end, paste, or name of a macro that may expand.  Returns how many. */
static uint32_t take_plain_tokens(preprocessor_reader *r, const preprocessor_token **out,
                                  uint32_t room)
{
  expansion_context *c = r->context;
  if (!c->prev || c->direct)
    return 0;
  uint32_t n = 0;
  while (n < room && c->first.ptr != c->last.ptr && c->first.ptr != c->end_mark) {
    const preprocessor_token *t = *c->first.ptr;
    // A disabled macro's name also stops the run, because next_token_expanding has to hand over a
    // marked copy of it.
    if (t->kind == CPP_EOF || (t->flags & TF_PASTE_NEXT)
        || (t->kind == CPP_NAME && t->val.node->kind == NODE_MACRO
            && !(t->flags & TF_NO_EXPANSION)))
      break;
    out[n++] = t;
    c->first.ptr++;
  }
  return n;
}

/* Arguments are expanded by recursion, one level per nested call. */
[[noreturn]] static void stop_at_stack_limit(preprocessor_reader *r)
{
  cpp_report_fatal(r, "macro calls nested too deeply for the preprocessor's stack");
  cpp_release_held_diagnostics_at_exit();
  exit_with_cleanup(1);
}

// The argument is pushed as a context of its own and read to its end as if nothing followed it, so
// a macro name at its end cannot take a parenthesis from outside. An empty argument keeps a null
// expansion with count 0.
static void expand_argument(preprocessor_reader *r, macro_argument *arg)
{
  if (arg->count == 0)
    return;
  if (stack_nearly_exhausted())
    stop_at_stack_limit(r);
  size_t cap = 256;
  arg->expanded = (const preprocessor_token **) malloc_or_exit(cap * sizeof(void *));
  // The count takes in the end slot, which the mark set next turns into an end token. No macro is
  // named, so popping re-enables none.
  push_pointer_context(r, nullptr, nullptr, arg->tokens, arg->count + 1);
  r->context->end_mark = arg->tokens + arg->count;
  /* Borrowed tokens are slots of the context below, whose spans hold. */
  expansion_context *from = arg->borrowed_from;
  // The table is lent and not owned, so popping this context leaves it intact.
  if (from && from->matches) {
    r->context->matches = from->matches;
    r->context->matches_base = from->matches_base;
    r->context->matches_count = from->matches_count;
  }
  for (;;) {
    // One slot is always kept free for the single token read below: with room for 256, the array
    // doubles once 255 are held.
    if (arg->expanded_count + 1 >= cap) {
      cap *= 2;
      arg->expanded = (const preprocessor_token **) realloc_or_exit(arg->expanded,
                                                                    cap * sizeof(void *));
    }
    /* The expansions of inner calls are mostly plain tokens: they are
       taken in runs. */
    uint32_t n = take_plain_tokens(r, arg->expanded + arg->expanded_count,
                                   (uint32_t) (cap - 1 - arg->expanded_count));
    if (n) {
      arg->expanded_count += n;
      continue;
    }
    const preprocessor_token *t = cpp_next_token(r);
    if (t->kind == CPP_EOF)
      break;
    arg->expanded[arg->expanded_count++] = t;
  }
  // Contexts opened by calls inside the argument were popped before its end could be read, so the
  // top one is the argument's.
  pop_expansion_context(r);
}

static const preprocessor_token *stringify_argument(preprocessor_reader *r, macro_argument *arg)
{
  size_t cap = 256, len = 0;
  unsigned char *buf = (unsigned char *) malloc_or_exit(cap);
  const preprocessor_token *source = nullptr;
  uint32_t backslashes = 0;
  for (uint32_t i = 0; i < arg->count; i++) {
    const preprocessor_token *t = arg->tokens[i];
    if (t->kind == CPP_PADDING) {
      // Of several paddings in a row, the first source found decides whether a space is written.
      if (!source)
        source = t->val.source;
      continue;
    }
    bool literal = t->kind == CPP_STRING || t->kind == CPP_WSTRING || t->kind == CPP_CHAR
                   || t->kind == CPP_WCHAR;
    // In a literal each byte may turn into four when quoted; the 2 covers a space before it and
    // the NUL that sprintf may leave.
    size_t need = token_spelling_bound(t) * (literal ? 4 : 1) + 2;
    if (len + need > cap) {
      cap = 2 * (cap + need);
      buf = (unsigned char *) realloc_or_exit(buf, cap);
    }
    // Any run of white space becomes one space, and none is written at the front.
    if (len && ((source ? source : t)->flags & TF_SPACE_BEFORE))
      buf[len++] = ' ';
    source = nullptr;
    if (literal) {
      unsigned char *tmp = (unsigned char *) malloc_or_exit(token_spelling_bound(t));
      unsigned char *end = spell_token_into(r, t, tmp);
      len = (size_t) (quote_string_bytes(buf + len, tmp, (size_t) (end - tmp)) - buf);
      free(tmp);
    } else
      len = (size_t) (spell_token_into(r, t, buf + len) - buf);
    // Only backslashes standing as tokens of their own at the end are counted, as those inside
    // literals were doubled by the quoting.
    backslashes = t->kind == CPP_OTHER && t->val.c == '\\' ? backslashes + 1 : 0;
  }
  // An odd number would escape the closing quote: of three final backslashes one is dropped, while
  // two are left as they are.
  if (backslashes & 1) {
    cpp_report_warning(r, "invalid string literal, ignoring final '\\'");
    len--;
  }
  unsigned char *text = text_pool_alloc(r, len + 1);
  memcpy(text, buf, len);
  free(buf);
  return make_string_token(r, text, len);
}

/* ----------------------------------------------------------- substitution */

uint64_t cpp_token_limit;

void stop_at_token_limit(preprocessor_reader *r)
{
  cpp_report_fatal(r, "preprocessing makes more than %llu tokens",
                   (unsigned long long) cpp_token_limit);
  cpp_release_held_diagnostics_at_exit();
  exit_with_cleanup(1);
}

static bool pasted_before(const macro_definition *m, const preprocessor_token *src)
{
  // The first token has nothing before it, so it must be ruled out before looking back.
  return src != m->expansion && (src[-1].flags & TF_PASTE_NEXT);
}

/* Makes each argument's string or expansion once, as its uses need, and
   returns a bound on the number of output tokens. */
static size_t prepare_arguments(preprocessor_reader *r, const macro_definition *m,
                                macro_argument *args)
{
  // For the body x + #x with an argument that expands to two tokens, the bound is 3 + (2 + 2) + (1
  // + 2) = 10, while at most 8 slots are filled: the parameter's own slot in the count is never
  // used.
  size_t total = m->count;
  for (const preprocessor_token *src = m->expansion; src < m->expansion + m->count; src++) {
    if (src->kind != CPP_MACRO_ARG)
      continue;
    macro_argument *arg = &args[src->val.arg_index - 1];
    if (src->flags & TF_STRINGIFY) {
      // The string is made from the tokens as written, not from their expansion, and is shared if
      // the parameter is stringified twice.
      if (!arg->stringified)
        arg->stringified = stringify_argument(r, arg);
      total += 1;
    } else if ((src->flags & TF_PASTE_NEXT) || pasted_before(m, src))
      total += arg->count;
    else {
      // An argument used only with # or ## never gets here, so the macros in it are not expanded
      // on its account.
      if (!arg->expanded)
        expand_argument(r, arg);
      total += arg->expanded_count;
    }
    total += 2;  /* the padding on either side */
  }
  return total;
}

/* Before a parameter that follows ##: a comma pasted to a left-out
   variadic argument goes away; an empty argument ends the paste unless
   another ## follows it. */
static void adjust_paste_before(preprocessor_reader *r, const macro_definition *m,
                                const preprocessor_token *src, const macro_argument *arg,
                                uint32_t n, const preprocessor_token ***out)
{
  const preprocessor_token *prev = (*out)[-1];
  if (prev->kind == CPP_COMMA && (m->flags & MACRO_VARIADIC)
      && src->val.arg_index == m->param_count) {
    // If the variadic argument was given, the comma stays but loses its paste mark; otherwise it
    // would be joined with the argument's first token.
    if (!arg->tokens)
      --*out;
    else
      (*out)[-1] = copy_token_flags(r, prev, prev->flags & ~TF_PASTE_NEXT);
  } else if (n == 0 && !(src->flags & TF_PASTE_NEXT))
    (*out)[-1] = copy_token_flags(r, prev, prev->flags & ~TF_PASTE_NEXT);
}

static void substitute_arguments(preprocessor_reader *r, preprocessor_identifier *node,
                                 macro_argument *args)
{
  macro_definition *m = node->value.macro;
  // The arguments are expanded before the buffer is taken, because its size depends on the length
  // of their expansions.
  size_t total = prepare_arguments(r, m, args);
  count_made_tokens(r, total);
  memory_buffer *buffer = memory_buffer_get(r, total * sizeof(void *));
  const preprocessor_token **base = (const preprocessor_token **) buffer->base, **out = base;
  for (const preprocessor_token *src = m->expansion; src < m->expansion + m->count; src++) {
    if (src->kind != CPP_MACRO_ARG) {
      *out++ = src;
      continue;
    }
    macro_argument *arg = &args[src->val.arg_index - 1];
    bool paste_before = pasted_before(m, src);
    const preprocessor_token *const *from = arg->expanded;
    uint32_t n = arg->expanded_count;
    if (src->flags & TF_STRINGIFY) {
      from = &arg->stringified;
      n = 1;
    } else if ((src->flags & TF_PASTE_NEXT) || paste_before) {
      // Operands of ## are inserted as written, without expansion.
      from = arg->tokens;
      n = arg->count;
    }
    // In a directive no padding is written, so an empty left operand can leave nothing in front to
    // adjust.
    if (paste_before && out != base)
      adjust_paste_before(r, m, src, arg, n, &out);
    // Padding must not come between the operands of a paste, since paste_token_run stops on it.
    if (!r->in_directive_line && !paste_before)
      *out++ = make_padding_token(r, src);
    for (uint32_t i = 0; i < n; i++)
      *out++ = from[i];
    // The mark passes to the argument's last token: for x ## 1 with the argument a b, only b is
    // joined with 1. An empty argument has no token to carry it, so the right operand then stands
    // alone.
    if ((src->flags & TF_PASTE_NEXT) && n && !(out[-1]->flags & TF_PASTE_NEXT))
      out[-1] = copy_token_flags(r, out[-1], out[-1]->flags | TF_PASTE_NEXT);
    if (!r->in_directive_line && !(src->flags & TF_PASTE_NEXT))
      *out++ = &r->avoid_paste;
  }
  // The arrays can go, as the tokens they pointed to were entered in the new buffer. The strings
  // stay in the text pool.
  for (uint32_t i = 0; i < m->param_count; i++)
    free(args[i].expanded);
  // The buffer now belongs to the context, and popping it releases the buffer and re-enables the
  // macro.
  push_pointer_context(r, node, buffer, base, (uint32_t) (out - base));
}

// Returns 1 when the name was replaced, and 0 when it has to stand as an ordinary token, which
// includes a call whose arguments were wrong.
static int enter_macro(preprocessor_reader *r, preprocessor_identifier *node)
{
  r->guard_valid = 0;
  r->header_name_mode = 0;
  if (node->flags & NODE_BUILTIN)
    return expand_builtin_macro(r, node);
  macro_definition *m = node->value.macro;
  if (m->flags & MACRO_FUNCTION_LIKE) {
    // Macro names inside the arguments must come through unexpanded, since # and ## need them as
    // written; expand_argument expands them later where a use asks for it.
    r->expansion_off++;
    r->keep_tokens++;
    r->collecting_args = 1;
    memory_buffer *args = read_macro_invocation(r, node);
    r->collecting_args = 0;
    r->expansion_off--;
    r->keep_tokens--;
    if (!args) {
      if (r->opts.warn_traditional_use && !(m->flags & MACRO_SYSTEM_HEADER))
        cpp_report_warning(r, "function-like macro \"%s\" must be used with arguments in "
                              "traditional C", node->entry.text);
      return 0;
    }
    if (m->param_count)
      substitute_arguments(r, node, (macro_argument *) args->base);
    // The records can be released now, because the substituted tokens sit in a buffer of their
    // own.
    memory_buffer_release(r, args);
  }
  // The macro is disabled only after its arguments were expanded, so F(F(1)) expands both calls,
  // while its own name in the resulting expansion is left alone.
  node->flags |= NODE_DISABLED;
  // Without parameters nothing is substituted, so the stored expansion is read directly, with no
  // copy.
  if (m->param_count == 0) {
    count_made_tokens(r, m->count);
    push_token_context(r, node, m->expansion, m->count);
  }
  return 1;
}

/* ---------------------------------------------------------------- pasting */

/* Lexes the joined spellings of *LEFT and RIGHT; *LEFT becomes the first
   token lexed.  True when that token used the whole text. */
static bool paste_two_tokens(preprocessor_reader *r, const preprocessor_token **left,
                             const preprocessor_token *right)
{
  // The 2 is for the space that may be put in between and for the final NUL.
  size_t size = token_spelling_bound(*left) + token_spelling_bound(right) + 2;
  unsigned char *buf = (unsigned char *) malloc_or_exit(size);
  unsigned char *end = spell_token_into(r, *left, buf);
  // Joined as they are, these would spell the start of a comment. The space makes the lexer stop
  // after the slash, so the paste counts as failed.
  if ((*left)->kind == CPP_DIV && (right->kind == CPP_MULT || right->kind == CPP_DIV))
    *end++ = ' ';
  end = spell_token_into(r, right, end);
  *end = 0;
  uint32_t column = cpp_last_lexed_token(r)->column;
  input_buffer *b = push_input_buffer(r, buf, (size_t) (end - buf), 1, 1);
  // Shifts the columns so that the pasted token is placed at the column of the token lexed last.
  b->column_shift = column ? column - 1 : 0;
  b->next_flags = 0;
  // The lexer writes the new token at cur_token, so a full chunk must be left for the next one
  // first.
  if (r->cur_token == r->cur_chunk->limit) {
    r->cur_chunk = token_chunk_next(r->cur_chunk);
    r->cur_token = r->cur_chunk->first;
  }
  uint8_t saved_directive = r->in_directive_line;
  r->in_directive_line = 1;
  const preprocessor_token *t = lex_raw_token(r);
  r->in_directive_line = saved_directive;
  // The position has to be read before the buffer is popped. a and b give ab and use the whole
  // text; + and b give only +, with b left over.
  bool whole = b->pos == b->text_end;
  pop_input_buffer(r);
  free(buf);
  *left = t;
  return whole;
}

// The result of one paste is the left operand of the next, so a ## b ## c first makes ab and then
// abc. The run goes on as long as the right operand carries the mark.
static void paste_token_run(preprocessor_reader *r, const preprocessor_token *left)
{
  const preprocessor_token *right;
  do {
    // No test for an exhausted context is needed, as a mark has a token after it: read_expansion
    // refuses ## at the end, and substitution takes the mark away before an empty last argument.
    right = context_take(r, r->context);
    if (right->kind == CPP_PADDING)
      support_check_failed("macro-expand");
    if (!paste_two_tokens(r, &left, right)) {
      // After a failed paste the first token lexed stands for the left operand, and the right one
      // is put back to be read on its own.
      step_back_tokens(r, 1);
      if (r->opts.language != lang_asm)
        cpp_report_warning(r, "pasting \"%s\" and \"%s\" does not give a valid preprocessing token",
                           cpp_token_to_string(r, left), cpp_token_to_string(r, right));
      break;
    }
  } while (right->flags & TF_PASTE_NEXT);
  // The result is read back through a context, so a pasted name can itself be expanded as a macro.
  push_token_context(r, nullptr, left, 1);
}

/* ------------------------------------------------------------ the source */

/* The next token while a macro context is open, or a macro name T was
   read from the source; null when T is none.  Out of line, so that the
   common read of a plain token from the source makes no room for the
   expansion's state. */
__attribute__((noinline)) const preprocessor_token *
next_token_expanding(preprocessor_reader *r, const preprocessor_token *t)
{
  // A null T means that a token has to be read. The loop turns again only inside a directive,
  // where no padding is handed out; elsewhere each step returns padding and the next call goes on.
  for (;;) {
    if (!t) {
      expansion_context *c = r->context;
      if (!c->prev)
        t = lex_next_token(r);
      else if (context_exhausted(c)) {
        pop_expansion_context(r);
        if (r->in_directive_line)
          continue;
        // The end of an expansion shows as padding, so its last token is kept apart from what
        // follows.
        return &r->avoid_paste;
      } else {
        t = context_take(r, c);
        if (t->flags & TF_PASTE_NEXT) {
          paste_token_run(r, t);
          if (r->in_directive_line) {
            t = nullptr;
            continue;
          }
          return make_padding_token(r, t);
        }
      }
    }
    if (!expandable_macro_name_p(t))
      return t;
    preprocessor_identifier *node = t->val.node;
    // The copy is marked for good, so the name stays unexpanded even if it is read again after the
    // macro is enabled. With #define x x + 1, the inner x is passed on this way.
    if (node->flags & NODE_DISABLED)
      return copy_token_flags(r, t, t->flags | TF_NO_EXPANSION);
    // With expansion switched off, enter_macro is not even called, and the name goes into the
    // argument as it is.
    if (r->expansion_off || !enter_macro(r, node))
      return t;
    // The padding points at the macro's name, so the space before the name is kept before its
    // expansion.
    if (!r->in_directive_line)
      return make_padding_token(r, t);
    t = nullptr;
  }
}

void read_to_end_silently(preprocessor_reader *r)
{
  // Macro calls on the way are still expanded, and their errors reported; only the tokens are
  // dropped.
  while (cpp_next_token(r)->kind != CPP_EOF)
    ;
}
