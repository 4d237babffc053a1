/* preprocessor/pragmas.cc: the #pragma registry and the preprocessor's own
   pragmas, the _Pragma operator, and assertions (#assert, #unassert and
   the #predicate test of #if). */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

static void pragma_once(preprocessor_reader *r);
static void pragma_poison(preprocessor_reader *r);
static void pragma_system_header(preprocessor_reader *r);
static void pragma_dependency(preprocessor_reader *r);

// Names are compared by node address, not by text, so this relies on one identifier node per
// spelling. The caller picks the chain: the top-level one or that of a namespace.
static pragma_entry *find_pragma(pragma_entry *chain, preprocessor_identifier *name)
{
  for (; chain; chain = chain->next)
    if (chain->name == name)
      return chain;
  return nullptr;
}

static pragma_entry *new_pragma_entry(preprocessor_reader *r, pragma_entry **chain,
                                      preprocessor_identifier *name, bool is_namespace)
{
  pragma_entry *e = (pragma_entry *) record_pool_alloc(r, sizeof(pragma_entry));
  // Zeroing gives a new namespace entry an empty chain, so a handler can be added under it at
  // once.
  memset(e, 0, sizeof *e);
  e->name = name;
  e->is_namespace = is_namespace;
  e->next = *chain;
  *chain = e;
  return e;
}

void cpp_add_pragma_handler(preprocessor_reader *r, const char *space, const char *name,
                            void (*handler)(preprocessor_reader *))
{
  if (!handler)
    support_check_failed("pragmas");
  pragma_entry **chain = &r->pragmas;
  if (space) {
    preprocessor_identifier *sid = cpp_identifier(r, space, strlen(space));
    pragma_entry *e = find_pragma(*chain, sid);
    if (!e)
      e = new_pragma_entry(r, chain, sid, true);
    else if (!e->is_namespace) {
      cpp_report_internal(r, "registering \"%s\" as both a pragma and a pragma namespace", space);
      return;
    }
    // From here on the lookup and insertion work inside the namespace. This is why "poison" can be
    // registered both alone and under "ZORB" without a clash.
    chain = &e->u.space;
  }
  preprocessor_identifier *nid = cpp_identifier(r, name, strlen(name));
  pragma_entry *e = find_pragma(*chain, nid);
  if (!e)
    new_pragma_entry(r, chain, nid, false)->u.handler = handler;
  else if (e->is_namespace)
    cpp_report_internal(r, "registering \"%s\" as both a pragma and a pragma namespace", name);
  else if (space)
    cpp_report_internal(r, "#pragma %s %s is already registered", space, name);
  else
    cpp_report_internal(r, "#pragma %s is already registered", name);
}

// The first "ZORB" call creates the namespace entry, and the next two find it and add to its
// chain.
void register_builtin_pragmas(preprocessor_reader *r)
{
  cpp_add_pragma_handler(r, nullptr, "poison", pragma_poison);
  cpp_add_pragma_handler(r, nullptr, "once", pragma_once);
  cpp_add_pragma_handler(r, "ZORB", "poison", pragma_poison);
  cpp_add_pragma_handler(r, "ZORB", "system_header", pragma_system_header);
  cpp_add_pragma_handler(r, "ZORB", "dependency", pragma_dependency);
}

void directive_pragma(preprocessor_reader *r)
{
  // A counter rather than a flag, so this raise and the matching decrement at the end can nest
  // within others.
  r->expansion_off++;
  // The number of tokens read while looking for a handler, needed to give them back if there is
  // none. An unregistered "foo bar" reads one token; "ZORB foo" reads two.
  uint32_t count = 1;
  pragma_entry *p = nullptr;
  const preprocessor_token *t = cpp_next_token(r);
  if (t->kind == CPP_NAME) {
    p = find_pragma(r->pragmas, t->val.node);
    if (p && p->is_namespace) {
      count = 2;
      t = cpp_next_token(r);
      // Replacing p here, even with null, keeps a namespace entry from being called as if it held
      // a handler.
      p = t->kind == CPP_NAME ? find_pragma(p->u.space, t->val.node) : nullptr;
    }
  }
  if (r->cb.on_line_start)
    r->cb.on_line_start(r, t, 1);
  if (p)
    p->u.handler(r);
  else if (r->cb.on_unknown_pragma) {
    step_back_tokens(r, count);
    r->cb.on_unknown_pragma(r, r->directive_line);
  }
  r->expansion_off--;
}

static void pragma_once(preprocessor_reader *r)
{
  cpp_report_warning(r, "#pragma once is obsolete");
  // A buffer below this one means the file was included. The main file has none, so it is not
  // marked and gets a second warning instead.
  if (r->buffer->below)
    mark_never_reread(r->buffer->file_entry);
  else
    cpp_report_warning(r, "#pragma once in main file");
  check_directive_end(r);
}

static void pragma_poison(preprocessor_reader *r)
{
  r->poison_allowed = 1;
  for (;;) {
    const preprocessor_token *t = lex_next_token(r);
    if (t->kind == CPP_EOF)
      break;
    if (t->kind != CPP_NAME) {
      cpp_report_error(r, "invalid #pragma ZORB poison directive");
      break;
    }
    preprocessor_identifier *node = t->val.node;
    // A repeated name is skipped, which avoids a second round of clearing and flagging.
    if (node->flags & NODE_POISONED)
      continue;
    if (node->kind == NODE_MACRO)
      cpp_report_warning(r, "poisoning existing macro \"%s\"", node->entry.text);
    // The old definition goes first and the flags are set afterwards, so clearing cannot undo
    // them.
    clear_macro_definition(node);
    node->flags |= NODE_POISONED | NODE_DIAGNOSTIC;
  }
  // Both the normal end and the error leave the loop by break, so the setting is dropped on either
  // path.
  r->poison_allowed = 0;
}

static void pragma_system_header(preprocessor_reader *r)
{
  if (r->buffer->below) {
    check_directive_end(r);
    skip_directive_rest(r);
    make_current_system_header(r, 1, 0);
  } else
    cpp_report_warning(r, "#pragma system_header ignored outside include file");
}

static void pragma_dependency(preprocessor_reader *r)
{
  const preprocessor_token *header = read_include_operand(r);
  if (!header)
    return;
  // A negative result means the header was not found, a positive one that the current file is
  // older, and zero passes silently.
  int ordering = compare_file_dates(r, header);
  if (ordering < 0)
    cpp_report_warning(r, "cannot find source %s", cpp_token_to_string(r, header));
  else if (ordering > 0) {
    cpp_report_warning(r, "current file is older than %s", cpp_token_to_string(r, header));
    if (cpp_next_token(r)->kind != CPP_EOF) {
      // The token just read to test for trailing text is the first word of the user's message, so
      // it goes back before the message is emitted.
      step_back_tokens(r, 1);
      emit_directive_diagnostic(r, LEVEL_WARNING, 0);
    }
  }
}

/* Reads ( string ) after _Pragma, skipping padding, into *STRING; false
   after an error, which it reports.  The string is copied at once:
   reading on may start a new line (or expand another _Pragma), which
   reuses the token slots. */
static bool read_pragma_operand(preprocessor_reader *r, preprocessor_token *string)
{
  const preprocessor_token *t;
  // The state of the match: 0 awaits the opening parenthesis, 1 the string, 2 the closing
  // parenthesis. Any other token in a state is an error.
  int want = 0;
  for (;;) {
    do
      t = cpp_next_token(r);
    while (t->kind == CPP_PADDING);
    if (want == 0 && t->kind == CPP_OPEN_PAREN)
      want = 1;
    else if (want == 1 && (t->kind == CPP_STRING || t->kind == CPP_WSTRING)) {
      *string = *t;
      want = 2;
    } else if (want == 2 && t->kind == CPP_CLOSE_PAREN)
      return true;
    else {
      cpp_report_error(r, "_Pragma takes a parenthesized string literal");
      /* The end of a macro argument or of the input is not the
         operator's to consume: its reader must still see it. */
      if (t->kind == CPP_EOF)
        step_back_tokens(r, 1);
      return false;
    }
  }
}

void pragma_operator(preprocessor_reader *r)
{
  preprocessor_token string;
  if (!read_pragma_operand(r, &string))
    return;
  size_t n = string.val.str.length;
  // Removing escapes never lengthens the text, so the string's length plus a terminator is enough.
  char *text = (char *) malloc_or_exit(n + 1), *out = text;
  const unsigned char *s = string.val.str.text;
  for (size_t i = 0; i < n; i++) {
    // Only an escaped backslash or quote loses its backslash: a\"b becomes a"b, while \n stays as
    // two characters.
    if (s[i] == '\\' && i + 1 < n && (s[i + 1] == '\\' || s[i + 1] == '"'))
      i++;
    *out++ = (char) s[i];
  }
  *out = 0;
  expansion_context *saved_context = r->context;
  preprocessor_token *saved_token = r->cur_token;
  token_chunk *saved_chunk = r->cur_chunk;
  expansion_context fresh;
  memset(&fresh, 0, sizeof fresh);
  // The directive runs in an empty context, so it does not read from a macro expansion in
  // progress. The context lives on this stack frame and must be replaced by the saved one before
  // returning.
  r->context = &fresh;
  run_directive_on_text(r, DK_PRAGMA, text, (size_t) (out - text));
  // The token position is restored with the context, so reading resumes just after the operator's
  // closing parenthesis.
  r->context = saved_context;
  r->cur_token = saved_token;
  r->cur_chunk = saved_chunk;
  free(text);
  /* The output resumes on a fresh line, at the line of the operator. */
  if (r->cb.on_line_start) {
    preprocessor_token resume = *cpp_last_lexed_token(r);
    resume.kind = CPP_PADDING;
    resume.column = 1;
    resume.flags = 0;
    r->cb.on_line_start(r, &resume, 0);
  }
}

/* ------------------------------------------------------------ assertions */

/* Copies the tokens of a parenthesised answer into the aligned chain;
   null after an error (reported) or when there is no answer. */
static int read_assertion_answer(preprocessor_reader *r, assertion_answer **answer, int kind)
{
  const preprocessor_token *t = cpp_next_token(r);
  if (t->kind != CPP_OPEN_PAREN) {
    if (kind == DK_IF) {
      // In #if the answer is optional, and the token belongs to the rest of the expression, so it
      // is returned.
      step_back_tokens(r, 1);
      return 0;
    }
    if (kind == DK_UNASSERT && t->kind == CPP_EOF)
      return 0;
    cpp_report_error(r, "missing '(' after predicate");
    return 1;
  }
  size_t head = offsetof(assertion_answer, tokens);
  uint32_t count = 0;
  // Depth counts inner parentheses, which are stored as part of the answer. For (a(b)) the first
  // closing one lowers depth from 1 to 0 and is kept; the second finds 0 and ends the loop.
  for (uint32_t depth = 0;;) {
    t = cpp_next_token(r);
    if (t->kind == CPP_EOF) {
      cpp_report_error(r, "missing ')' to complete answer");
      return 1;
    }
    if (t->kind == CPP_OPEN_PAREN)
      depth++;
    else if (t->kind == CPP_CLOSE_PAREN && depth-- == 0)
      break;
    size_t used = head + count * sizeof(preprocessor_token);
    if (memory_buffer_room(r->aligned_chain) < used + sizeof(preprocessor_token))
      memory_buffer_grow(r, &r->aligned_chain, used + sizeof(preprocessor_token));
    // The address is taken afresh for each token because growing may have put another buffer at
    // the head of the chain.
    assertion_answer *a = (assertion_answer *) r->aligned_chain->current;
    a->tokens[count++] = *t;
  }
  if (count == 0) {
    cpp_report_error(r, "predicate's answer is empty");
    return 1;
  }
  assertion_answer *a = (assertion_answer *) r->aligned_chain->current;
  // A space after the opening parenthesis is not kept as part of the answer.
  a->tokens[0].flags &= ~TF_SPACE_BEFORE;
  a->count = count;
  a->next = nullptr;
  *answer = a;
  return 0;
}

// Returns the predicate's node, or null after a reported error. A non-null node may still come
// with a null answer, for #if and #unassert.
static preprocessor_identifier *read_assertion(preprocessor_reader *r,
                                               assertion_answer **answer, int kind)
{
  r->expansion_off++;
  *answer = nullptr;
  preprocessor_identifier *result = nullptr;
  const preprocessor_token *t = cpp_next_token(r);
  if (t->kind == CPP_EOF)
    cpp_report_error(r, "assertion without predicate");
  else if (t->kind != CPP_NAME)
    cpp_report_error(r, "predicate must be an identifier");
  else if (!read_assertion_answer(r, answer, kind)) {
    size_t n = t->val.node->entry.length;
    // Predicates are stored under a name with a leading #, apart from macros of the same spelling.
    // For "cpu" this takes 5 bytes: the #, three letters and the terminator; the length passed on
    // is 4.
    char *name = (char *) malloc_or_exit(n + 2);
    name[0] = '#';
    memcpy(name + 1, t->val.node->entry.text, n + 1);
    result = cpp_identifier(r, name, n + 1);
    free(name);
  }
  r->expansion_off--;
  return result;
}

static size_t answer_size(const assertion_answer *a)
{
  return offsetof(assertion_answer, tokens) + a->count * sizeof(preprocessor_token);
}

// Returns the link that points to the matching answer, or the null link at the end of the list.
// Callers test it for a match, and can unlink the answer through it without tracking its
// predecessor.
static assertion_answer **find_assertion_answer(preprocessor_identifier *node,
                                                const assertion_answer *answer)
{
  assertion_answer **link = &node->value.answers;
  for (; *link; link = &(*link)->next) {
    const assertion_answer *a = *link;
    if (a->count != answer->count)
      continue;
    uint32_t i = 0;
    while (i < a->count && tokens_equal_p(&a->tokens[i], &answer->tokens[i]))
      i++;
    if (i == a->count)
      break;
  }
  return link;
}

// Returns 1 after an error, leaving *value unset, and 0 otherwise. Without an answer, the test is
// true if the predicate has any assertion at all.
int test_assertion(preprocessor_reader *r, int *value)
{
  assertion_answer *answer;
  preprocessor_identifier *node = read_assertion(r, &answer, DK_IF);
  if (!node)
    return 1;
  *value = node->kind == NODE_ASSERTION && (!answer || *find_assertion_answer(node, answer));
  return 0;
}

void directive_assert(preprocessor_reader *r)
{
  assertion_answer *answer;
  preprocessor_identifier *node = read_assertion(r, &answer, DK_ASSERT);
  if (!node)
    return;
  answer->next = nullptr;
  if (node->kind == NODE_ASSERTION) {
    // Returning here leaves the chain's current pointer alone, so the duplicate's space can be
    // reused. The message skips the leading # of the stored name.
    if (*find_assertion_answer(node, answer)) {
      cpp_report_warning(r, "\"%s\" re-asserted", node->entry.text + 1);
      return;
    }
    answer->next = node->value.answers;
  }
  node->kind = NODE_ASSERTION;
  node->value.answers = answer;
  // Claims the answer's space, which the list now points into. The size is rounded up to a
  // multiple of 8 to keep the next object aligned: 52 becomes 56, and 56 stays 56.
  r->aligned_chain->current += (answer_size(answer) + 7) & ~(size_t) 7;
  check_directive_end(r);
}

void directive_unassert(preprocessor_reader *r)
{
  assertion_answer *answer;
  preprocessor_identifier *node = read_assertion(r, &answer, DK_UNASSERT);
  // Removing an assertion that was never made is silently accepted.
  if (!node || node->kind != NODE_ASSERTION)
    return;
  if (answer) {
    assertion_answer **link = find_assertion_answer(node, answer);
    if (*link)
      *link = (*link)->next;
    // When the last answer goes, the node stops being an assertion, so a test without an answer
    // becomes false.
    if (!node->value.answers)
      node->kind = NODE_PLAIN;
    check_directive_end(r);
  } else
    clear_macro_definition(node);
}
