/* preprocessor/conditionals.cc: #if, #ifdef, #ifndef, #elif, #else and
   #endif, the per-buffer conditional stack, and include-guard detection. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

// Opens a conditional on the buffer's stack. SKIP says whether its first group is skipped; inside
// skipped text the callers pass 1.
static void push_conditional(preprocessor_reader *r, int skip, int kind,
                             preprocessor_identifier *candidate)
{
  conditional_record *c =
      (conditional_record *) obstack_alloc(&r->buffer_obstack, sizeof(conditional_record));
  input_buffer *b = r->buffer;
  c->line = r->directive_line;
  c->enclosing = b->open_conditionals;
  // Set once no later group may be taken. After #if 1 it is 1 and #else is skipped; after #if 0 in
  // live text it is 0 and #else is taken.
  c->skip_rest = r->skipping || !skip;
  c->was_skipping = r->skipping;
  c->kind = (uint8_t) kind;
  c->guard_candidate = r->guard_valid && !r->guard_macro ? candidate : nullptr;
  r->skipping = (uint8_t) skip;
  b->open_conditionals = c;
}

/* Reads the name of #ifdef/#ifndef; null when there is none. */
static preprocessor_identifier *read_conditional_name(preprocessor_reader *r)
{
  preprocessor_identifier *node = read_macro_name(r);
  if (node)
    check_directive_end(r);
  return node;
}

void directive_ifdef(preprocessor_reader *r)
{
  int skip = 1;
  if (!r->skipping) {
    preprocessor_identifier *node = read_conditional_name(r);
    // A missing name skips this group but leaves a following #else to be taken.
    skip = !node || node->kind != NODE_MACRO;
  }
  // No guard candidate: #ifdef skips its group when the macro is undefined, the reverse of an
  // include guard.
  push_conditional(r, skip, DK_IFDEF, nullptr);
}

void directive_ifndef(preprocessor_reader *r)
{
  int skip = 1;
  preprocessor_identifier *node = nullptr;
  if (!r->skipping) {
    node = read_conditional_name(r);
    skip = !node || node->kind == NODE_MACRO;
  }
  push_conditional(r, skip, DK_IFNDEF, node);
}

void directive_if(preprocessor_reader *r)
{
  int skip = 1;
  if (!r->skipping)
    skip = !cpp_evaluate_if_expression(r);
  push_conditional(r, skip, DK_IF, r->if_candidate);
}

static void report_began_here(preprocessor_reader *r, const conditional_record *c)
{
  cpp_report_error_at(r, c->line, 0, "the conditional began here");
}

/* The innermost open conditional, which DIRECTIVE (#else, #elif or
   #endif) belongs to; null after the error when none is open. */
static conditional_record *open_conditional(preprocessor_reader *r, const char *directive)
{
  // The stack belongs to the buffer, so an included file cannot continue or close a conditional of
  // its includer.
  conditional_record *c = r->buffer->open_conditionals;
  if (!c)
    cpp_report_error(r, "%s without #if", directive);
  return c;
}

/* The conditional #else or #elif continues; one that had its #else
   already is reported, and the directive still goes on. */
static conditional_record *continued_conditional(preprocessor_reader *r,
                                                 const char *directive)
{
  conditional_record *c = open_conditional(r, directive);
  if (c && c->kind == DK_ELSE) {
    cpp_report_error(r, "%s after #else", directive);
    report_began_here(r, c);
  }
  return c;
}

void directive_else(preprocessor_reader *r)
{
  conditional_record *c = continued_conditional(r, "#else");
  if (!c)
    return;
  c->kind = DK_ELSE;
  // The old value must be read before the next line sets it, or the #else group would never be
  // taken.
  r->skipping = c->skip_rest;
  c->skip_rest = 1;
  // With a further group the file can yield text even when the macro is defined, so the macro is
  // no guard.
  c->guard_candidate = nullptr;
  if (!c->was_skipping)
    check_directive_end(r);
}

void directive_elif(preprocessor_reader *r)
{
  conditional_record *c = continued_conditional(r, "#elif");
  if (!c)
    return;
  c->kind = DK_ELIF;
  // Once a group was taken, the expression is not even evaluated: in #if 1 followed by #elif, it
  // is passed over.
  if (c->skip_rest)
    r->skipping = 1;
  else {
    // The group before was skipped, but this expression is live and is evaluated with skipping
    // off.
    r->skipping = 0;
    int value = cpp_evaluate_if_expression(r);
    r->skipping = !value;
    c->skip_rest = value != 0;
  }
  c->guard_candidate = nullptr;
}

void directive_endif(preprocessor_reader *r)
{
  input_buffer *b = r->buffer;
  conditional_record *c = open_conditional(r, "#endif");
  if (!c)
    return;
  if (!c->was_skipping)
    check_directive_end(r);
  // Only an outermost conditional that kept its candidate up to #endif can supply the guard macro.
  if (!c->enclosing && c->guard_candidate) {
    r->guard_valid = 1;
    r->guard_macro = c->guard_candidate;
  }
  b->open_conditionals = c->enclosing;
  r->skipping = c->was_skipping;
  // Comes last, since the record is read above. Freeing an obstack object also frees whatever was
  // allocated after it, which suits records closed innermost first.
  obstack_free(&r->buffer_obstack, c);
}
