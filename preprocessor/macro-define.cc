/* preprocessor/macro-define.cc: macro definitions: reading a #define body
   with its # and ## constraints, redefinition checks, removal, and the
   definition spelled back as text. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cctype>

/* Room for SIZE more bytes at the current position of the aligned chain,
   keeping the USED bytes already built there. */
static unsigned char *aligned_room(preprocessor_reader *r, size_t used, size_t size)
{
  memory_buffer *b = r->aligned_chain;
  // The bytes in use count too: they are not committed, so current still points at their start.
  // When they move to a new block, callers must go on with the pointer returned here.
  if ((size_t) (b->limit - b->current) < used + size) {
    memory_buffer *n = memory_buffer_get(r, 2 * (used + size) + 256);
    memcpy(n->base, b->current, used);
    n->next = b;
    r->aligned_chain = n;
  }
  return r->aligned_chain->current;
}

// Ends the array being built and rounds its size up to a multiple of 8, so 20 bytes take 24. Until
// this call aligned_room keeps returning the same place, so only one array can be under
// construction at a time.
static void commit_aligned(preprocessor_reader *r, size_t used)
{
  r->aligned_chain->current += (used + 7) & ~(size_t) 7;
}

// Returns 1 on an error, the reverse of the other readers here. The index stored in the node
// serves both to find duplicates and to let read_expansion_token recognise the parameter in the
// body.
static int add_macro_parameter(preprocessor_reader *r, macro_definition *m,
                               preprocessor_identifier *node)
{
  if (node->param_index) {
    cpp_report_error(r, "duplicate macro parameter \"%s\"", node->entry.text);
    return 1;
  }
  if (m->param_count == UINT16_MAX) {
    cpp_report_error(r, "too many parameters in macro \"%s\"", node->entry.text);
    return 1;
  }
  size_t used = m->param_count * sizeof(void *);
  m->params = (preprocessor_identifier **) aligned_room(r, used, sizeof(void *));
  m->params[m->param_count++] = node;
  // Indexes start at 1, so that 0 can mean that a name is no parameter.
  node->param_index = m->param_count;
  return 0;
}

// Reads up to the closing parenthesis and returns 1, or 0 after an error. after_name tells whether
// a name or a separator came last: () passes, while (a,) and (,a) are refused.
static int read_macro_parameters(preprocessor_reader *r, macro_definition *m)
{
  bool after_name = false;
  m->params = (preprocessor_identifier **) aligned_room(r, 0, sizeof(void *));
  for (;;) {
    const preprocessor_token *t = lex_next_token(r);
    switch (t->kind) {
    case CPP_NAME:
      if (after_name) {
        cpp_report_error(r, "macro parameters must be comma-separated");
        return 0;
      }
      if (add_macro_parameter(r, m, t->val.node))
        return 0;
      after_name = true;
      continue;
    case CPP_CLOSE_PAREN:
      if (after_name || m->param_count == 0)
        return 1;
      cpp_report_error(r, "parameter name missing");
      return 0;
    case CPP_COMMA:
      if (after_name) {
        after_name = false;
        continue;
      }
      cpp_report_error(r, "parameter name missing");
      return 0;
    case CPP_ELLIPSIS:
      m->flags |= MACRO_VARIADIC;
      // A bare ellipsis adds the reader's own variadic parameter and permits its name until
      // define_macro ends that. In the named form the parameter was already added when its name
      // was read.
      if (!after_name) {
        add_macro_parameter(r, m, r->n_va_args);
        r->va_args_allowed = 1;
        if (r->opts.pedantic_mode && !r->opts.c99_mode)
          cpp_report_pedwarn(r, "anonymous variadic macros were introduced in C99");
      } else if (r->opts.pedantic_mode)
        cpp_report_pedwarn(r, "ISO C does not permit named variadic macros");
      // Nothing but the closing parenthesis may follow an ellipsis; any other token falls into the
      // error below.
      if (lex_next_token(r)->kind == CPP_CLOSE_PAREN)
        return 1;
      [[fallthrough]];
    case CPP_EOF:
      cpp_report_error(r, "missing ')' in macro parameter list");
      return 0;
    default:
      cpp_report_error(r, "\"%s\" may not appear in macro parameter list",
                       cpp_token_to_string(r, t));
      return 0;
    }
  }
}

// The slot is counted at once, so a caller that drops the token must lower the count again.
// Growing can move the whole expansion, which makes earlier token pointers stale; read_expansion
// therefore looks neighbours up by index.
static preprocessor_token *next_expansion_token_slot(preprocessor_reader *r, macro_definition *m)
{
  size_t used = m->count * sizeof(preprocessor_token);
  m->expansion = (preprocessor_token *) aligned_room(r, used, sizeof(preprocessor_token));
  return &m->expansion[m->count++];
}

static void warn_traditional_stringification(preprocessor_reader *r, macro_definition *m,
                                             const preprocessor_token *t)
{
  const unsigned char *p = t->val.str.text, *limit = p + t->val.str.length;
  bool dollars = r->opts.dollars_ok;
  while (p < limit) {
    // Only the start of an identifier is tested here, so other characters are passed one by one:
    // in 1x the digit is skipped and x is compared as a name.
    if (!(isalpha(*p) || *p == '_' || (*p == '$' && dollars))) {
      p++;
      continue;
    }
    const unsigned char *start = p;
    while (p < limit && (isalnum(*p) || *p == '_' || (*p == '$' && dollars)))
      p++;
    size_t len = (size_t) (p - start);
    for (uint32_t i = 0; i < m->param_count; i++)
      if (m->params[i]->entry.length == len && !memcmp(m->params[i]->entry.text, start, len))
        cpp_report_warning(r, "macro argument \"%s\" would be stringified with -traditional",
                           m->params[i]->entry.text);
  }
}

static preprocessor_token *read_expansion_token(preprocessor_reader *r, macro_definition *m)
{
  preprocessor_token *slot = next_expansion_token_slot(r, m);
  // The lexer writes at cur_token, so pointing it at the slot builds the token inside the
  // expansion. define_macro_body puts the old position back afterwards.
  r->cur_token = slot;
  preprocessor_token *t = lex_raw_token(r);
  if (t->kind == CPP_NAME && t->val.node->param_index) {
    t->val.arg_index = t->val.node->param_index;
    t->kind = CPP_MACRO_ARG;
  } else if (r->opts.warn_traditional_use && m->param_count
             && (t->kind == CPP_STRING || t->kind == CPP_CHAR))
    warn_traditional_stringification(r, m, t);
  return t;
}

/* Reads the expansion list into M; 0 after an error. */
static int read_expansion(preprocessor_reader *r, macro_definition *m, const preprocessor_token *first)
{
  bool function_like = m->flags & MACRO_FUNCTION_LIKE;
  preprocessor_token *t;
  if (function_like)
    t = read_expansion_token(r, m);
  else {
    t = next_expansion_token_slot(r, m);
    *t = *first;
  }
  for (;;) {
    // T is the last counted token, so the one before it is at count - 2. The test waits for the
    // operand to be read, and comes before the end test so that a trailing # is refused too.
    if (function_like && m->count >= 2 && m->expansion[m->count - 2].kind == CPP_HASH) {
      preprocessor_token *hash = &m->expansion[m->count - 2];
      if (t->kind == CPP_MACRO_ARG) {
        // The operand moves into the slot of the # and takes over its leading space. For the body
        // a #x, three tokens become two: a, and the parameter marked to be stringified.
        uint8_t flags = (uint8_t) ((t->flags & ~TF_SPACE_BEFORE) | TF_STRINGIFY
                                   | (hash->flags & TF_SPACE_BEFORE));
        *hash = *t;
        hash->flags = flags;
        m->count--;
        t = hash;
      } else if (r->opts.language != lang_asm) {
        cpp_report_error(r, "'#' is not followed by a macro parameter");
        return 0;
      }
    }
    // The end token stays counted as the last slot; define_macro_body takes it off.
    if (t->kind == CPP_EOF)
      return 1;
    if (t->kind == CPP_PASTE) {
      // The ## itself is not kept: with the count lowered, the next read overwrites its slot.
      m->count--;
      if (m->count > 0)
        t = read_expansion_token(r, m);
      if (m->count == 0 || t->kind == CPP_EOF) {
        cpp_report_error(r, "'##' cannot appear at either end of a macro expansion");
        return 0;
      }
      // The right operand is the last token now, so its left neighbour gets the mark: a ## b
      // leaves a, marked, and b. The loop goes on without reading, because the right operand has
      // not yet been tested for #, ## or the end.
      m->expansion[m->count - 2].flags |= TF_PASTE_NEXT;
      continue;
    }
    t = read_expansion_token(r, m);
  }
}

static int define_macro_body(preprocessor_reader *r, preprocessor_identifier *node,
                             macro_definition *m)
{
  const preprocessor_token *t = lex_next_token(r);
  // Only a parenthesis touching the name opens a parameter list; after a space it is the first
  // token of an object-like body.
  if (t->kind == CPP_OPEN_PAREN && !(t->flags & TF_SPACE_BEFORE)) {
    if (!read_macro_parameters(r, m))
      return 0;
    // The parameters must be committed before the body is read, as both arrays are built at the
    // same position of the chain.
    commit_aligned(r, m->param_count * sizeof(void *));
    m->flags |= MACRO_FUNCTION_LIKE;
  } else if (t->kind != CPP_EOF && !(t->flags & TF_SPACE_BEFORE))
    cpp_report_pedwarn(r, "ISO C requires whitespace after the macro name");
  preprocessor_token *saved = r->cur_token;
  preprocessor_token saved_before = *(saved - 1);
  int ok = read_expansion(r, m, t);
  /* Directive end tests look at the token before the current one.  A
     leading ## that was the only token read left the count at 0 and
     still stands in the first slot. */
  const preprocessor_token *last = &m->expansion[m->count ? m->count - 1 : 0];
  r->cur_token = saved;
  saved_before.kind = last->kind;
  *(saved - 1) = saved_before;
  if (!ok)
    return 0;
  // The end token leaves the count but keeps its slot behind the expansion, so one more token than
  // the count is committed below.
  m->count--;
  if (m->count)
    m->expansion[0].flags &= ~TF_SPACE_BEFORE;
  commit_aligned(r, (m->count + 1) * sizeof(preprocessor_token));
  (void) node;
  return 1;
}

int define_macro(preprocessor_reader *r, preprocessor_identifier *node)
{
  macro_definition *m = (macro_definition *) record_pool_alloc(r, sizeof(macro_definition));
  memset(m, 0, sizeof *m);
  m->line = r->directive_line;
  int ok = define_macro_body(r, node, m);
  // The parameter marks are cleared after a failure as well; left set, they would make the same
  // names look like parameters in the next definition.
  r->va_args_allowed = 0;
  for (uint32_t i = 0; i < m->param_count; i++)
    m->params[i]->param_index = 0;
  if (!ok)
    return 0;
  // A macro such as #define x x yields just its own name. For a name not yet a macro, the mark
  // below lets reads hand the name over without opening a context.
  bool self = !(m->flags & MACRO_FUNCTION_LIKE) && m->count == 1
              && m->expansion[0].kind == CPP_NAME && m->expansion[0].val.node == node;
  if (r->map && r->map->system_header_kind)
    m->flags |= MACRO_SYSTEM_HEADER;
  if (self)
    node->flags |= NODE_DISABLED;
  if (node->kind == NODE_MACRO) {
    // The comparison must come before the clearing, which drops the builtin flag read here. A
    // differing definition is reported but still replaces the old one.
    if (macro_redefinition_differs(node, m)) {
      cpp_report_pedwarn_at(r, r->directive_line, 0, "\"%s\" redefined", node->entry.text);
      // A builtin has no definition record, so there is no earlier line to point to.
      if (!(node->flags & NODE_BUILTIN))
        cpp_report_pedwarn_at(r, node->value.macro->line, 0,
                              "this is the location of the previous definition");
    }
    clear_macro_definition(node);
  }
  node->kind = NODE_MACRO;
  node->value.macro = m;
  // The mark makes macro_redefinition_differs report each later redefinition of such a name, even
  // an identical one.
  if (node->entry.length >= 7 && !memcmp(node->entry.text, "__STDC_", 7))
    node->flags |= NODE_WARN;
  return 1;
}

void clear_macro_definition(preprocessor_identifier *node)
{
  node->kind = NODE_PLAIN;
  node->flags &= ~(NODE_BUILTIN | NODE_DISABLED);
}

int macro_redefinition_differs(preprocessor_identifier *node, const macro_definition *m)
{
  // This test must stay first, since a builtin's value is not a definition record.
  if (node->flags & (NODE_WARN | NODE_BUILTIN))
    return 1;
  const macro_definition *old = node->value.macro;
  // Equal counts keep the loops below inside both arrays. A difference in the system header flag
  // alone does not matter.
  if (old->count != m->count || old->param_count != m->param_count
      || ((old->flags ^ m->flags) & (MACRO_FUNCTION_LIKE | MACRO_VARIADIC)))
    return 1;
  for (uint32_t i = 0; i < m->count; i++)
    if (!tokens_equal_p(&old->expansion[i], &m->expansion[i]))
      return 1;
  // Parameter names count as well: f(a) a and f(b) b have the same argument index in the body but
  // still differ. Nodes are compared by pointer.
  for (uint32_t i = 0; i < m->param_count; i++)
    if (old->params[i] != m->params[i])
      return 1;
  return 0;
}

// Gives an upper bound, not the exact length. The 5 for a function-like macro covers the
// parentheses and an ellipsis; the 5 per token covers a space, a # and the three bytes of a paste
// mark. For f(a) #a the bound is 17, while 8 bytes are written with the NUL.
static size_t definition_length(const preprocessor_identifier *node, const macro_definition *m)
{
  size_t len = node->entry.length + 2;
  if (m->flags & MACRO_FUNCTION_LIKE) {
    len += 5;
    for (uint32_t i = 0; i < m->param_count; i++)
      len += m->params[i]->entry.length + 1;
  }
  for (uint32_t i = 0; i < m->count; i++) {
    const preprocessor_token *t = &m->expansion[i];
    if (t->kind == CPP_MACRO_ARG)
      len += m->params[t->val.arg_index - 1]->entry.length;
    else
      len += token_spelling_bound(t);
    len += 5;
  }
  return len + 1;
}

// The text lives in the reader's one buffer, so the next call overwrites it and may move it.
const unsigned char *cpp_macro_definition(preprocessor_reader *r, preprocessor_identifier *node)
{
  if (node->kind != NODE_MACRO || (node->flags & NODE_BUILTIN)) {
    cpp_report_internal(r, "invalid hash type %d in cpp_macro_definition", node->kind);
    return nullptr;
  }
  const macro_definition *m = node->value.macro;
  size_t need = definition_length(node, m);
  if (need > r->macro_text_length) {
    r->macro_text = (unsigned char *) realloc_or_exit(r->macro_text, need);
    r->macro_text_length = (uint32_t) need;
  }
  unsigned char *p = r->macro_text;
  memcpy(p, node->entry.text, node->entry.length);
  p += node->entry.length;
  if (m->flags & MACRO_FUNCTION_LIKE) {
    *p++ = '(';
    for (uint32_t i = 0; i < m->param_count; i++) {
      const preprocessor_identifier *param = m->params[i];
      // The bare ellipsis form prints only its dots, while a named variadic parameter prints its
      // name and then the dots.
      if (param != r->n_va_args) {
        memcpy(p, param->entry.text, param->entry.length);
        p += param->entry.length;
      }
      if (i + 1 < m->param_count)
        *p++ = ',';
      else if (m->flags & MACRO_VARIADIC) {
        memcpy(p, "...", 3);
        p += 3;
      }
    }
    *p++ = ')';
  }
  *p++ = ' ';
  for (uint32_t i = 0; i < m->count; i++) {
    const preprocessor_token *t = &m->expansion[i];
    if (t->flags & TF_SPACE_BEFORE)
      *p++ = ' ';
    if (t->flags & TF_STRINGIFY)
      *p++ = '#';
    if (t->kind == CPP_MACRO_ARG) {
      const preprocessor_identifier *param = m->params[t->val.arg_index - 1];
      memcpy(p, param->entry.text, param->entry.length);
      p += param->entry.length;
    } else
      p = spell_token_into(r, t, p);
    if (t->flags & TF_PASTE_NEXT) {
      memcpy(p, " ##", 3);
      p += 3;
    }
  }
  *p = 0;
  return r->macro_text;
}
