/* expand/stmt.cc: the statement expander's per-function state, the stack
   of nesting records of open constructs, their collector marking, and the
   line notes that set the statement's location. */
#include "expand/expand-internal.h"

#include "support/support.h"
#include "base/base.h"

#include "generated/insn-emit.h"

#include <string.h>

/* The nesting records of every function: pushed and popped as a stack. */
static obstack statement_obstack;
// Process-wide and not part of statement_state, so it carries over from one function to the next;
// no code in these functions clears it once it is set.
int use_eh_for_cleanups;

// The three sizes are checked at compile time: adding or widening a field stops the build here
// until the figure is brought into line.
static_assert(sizeof(nesting_record) == 120, "nesting record: 120 bytes");
static_assert(sizeof(goto_fixup_record) == 64, "goto fixup: 64 bytes");
static_assert(sizeof(statement_state) == 104, "statement state: 104 bytes");

/* Once per process: later inputs of one run reuse the obstack, which is
   empty between functions. */
void init_statement_obstack(void)
{
  // A null chunk means the obstack was not set up yet, which makes a second call harmless.
  if (!statement_obstack.chunk)
    obstack_init_default(&statement_obstack);
}

void init_statement_state(void)
{
  // Zeroing gives empty nesting stacks, no fixups and depth 0, the state that the push, pop and
  // marking functions start from. A current function record must exist.
  statement_state *s = (statement_state *) malloc_or_exit(sizeof *s);
  memset(s, 0, sizeof *s);
  current_function_record->statement_state = s;
}

// Accepts a null record or one without state. Clearing the pointer lets a second call do nothing
// instead of freeing twice.
void free_statement_state(function_record *record)
{
  if (record && record->statement_state) {
    free(record->statement_state);
    record->statement_state = nullptr;
  }
}

void enable_eh_for_cleanups(void)
{
  use_eh_for_cleanups = 1;
}

// Yields null both outside any function and before init_statement_state has run, so callers that
// can run then must test the result.
statement_state *current_statement_state(void)
{
  function_record *f = current_function_record;
  return f ? f->statement_state : nullptr;
}

// Outside a function the location is dropped silently. Only the pointer to the file name is kept,
// so the string must outlive the state.
void set_statement_location(const char *file, int line)
{
  statement_state *s = current_statement_state();
  if (s) {
    s->statement_file = file;
    s->statement_line = line;
  }
}

rtx emit_line_note_at_end(const char *file, int line)
{
  set_statement_location(file, line);
  return emit_note_at_end(file, line);
}

rtx emit_forced_line_note_at_end(const char *file, int line)
{
  // The reset comes before the emit call so that the note goes out while last_line holds -1, a
  // value no real line number equals.
  current_emission_state->last_line = -1;
  return emit_line_note_at_end(file, line);
}

int inside_control_construct_p(void)
{
  statement_state *s = current_statement_state();
  return s && (s->innermost_conditional || s->innermost_loop || s->innermost_switch);
}

void emit_nop_after_label(void)
{
  if (optimization_level != 0)
    return;
  rtx last = current_last_insn();
  if (!last)
    return;
  // A lone note counts only when no real insn precedes it.
  if (last->code == CODE_LABEL || (last->code == NOTE && !preceding_real_insn(last)))
    emit_insn_at_end(gen_nop());
}

/* ---- Pushing and popping ---- */

nesting_record *push_nesting_record(nesting_record **kind_stack)
{
  statement_state *s = current_statement_state();
  if (!statement_obstack.chunk)         /* start-up has not made it yet */
    init_statement_obstack();
  nesting_record *n =
      (nesting_record *) obstack_alloc(&statement_obstack, sizeof(nesting_record));
  memset(n, 0, sizeof *n);
  n->next_of_kind = *kind_stack;
  n->enclosing = s->all_nesting;
  // The depth rises here, but the record joins no stack until activate_nesting_record is called.
  // From depth 0 the first record gets 1, and popping it sets the depth back to 1 - 1 = 0.
  n->depth = ++s->nesting_depth;
  return n;
}

// The links in N were taken when it was pushed, so no other record may be activated between the
// two calls, or it would drop out of both chains.
void activate_nesting_record(nesting_record **kind_stack, nesting_record *n)
{
  *kind_stack = n;
  current_statement_state()->all_nesting = n;
}

static void pop_if_innermost(nesting_record **kind_stack, nesting_record *t)
{
  if (*kind_stack == t)
    *kind_stack = t->next_of_kind;
}

// Pops R and every record opened inside it, innermost first. R must be on the enclosing chain; if
// the chain runs out first, the function aborts.
void pop_nesting_down_to(nesting_record *r)
{
  statement_state *s = current_statement_state();
  nesting_record *t;
  do {
    t = s->all_nesting;
    if (!t)
      abort_with_location("stmt", __LINE__, "pop_nesting_down_to");
    // The record does not say which kind it is, so each stack is tried and only those with T on
    // top move.
    pop_if_innermost(&s->innermost_loop, t);
    pop_if_innermost(&s->innermost_conditional, t);
    pop_if_innermost(&s->innermost_block, t);
    pop_if_innermost(&s->innermost_stack_block, t);
    pop_if_innermost(&s->innermost_switch, t);
    s->nesting_depth = t->depth - 1;
    s->all_nesting = t->enclosing;
  } while (t != r);
  // Released once, after the loop, because the loop still reads the links of the records. Giving
  // back R also gives back what was allocated after it.
  obstack_release(&statement_obstack, r);
}

/* ---- Collector marking ---- */

static void mark_rtx(rtx x)
{
  if (x)
    kol_mark_rtx(x);
}

static void mark_tree(tree t)
{
  if (t)
    kol_mark_tree(t);
}

// Declared early because mark_switches calls it ahead of its definition.
static void mark_case_nodes(case_node *node);

static void mark_conditionals(nesting_record *n)
{
  for (; n; n = n->next_of_kind) {
    mark_rtx(n->exit_label);
    mark_rtx(n->u.cond.end_label);
    mark_rtx(n->u.cond.next_label);
  }
}

static void mark_loops(nesting_record *n)
{
  for (; n; n = n->next_of_kind) {
    mark_rtx(n->exit_label);
    mark_rtx(n->u.loop.start_label);
    mark_rtx(n->u.loop.end_label);
    mark_rtx(n->u.loop.alternate_end_label);
    mark_rtx(n->u.loop.continue_label);
  }
}

static void mark_contours(nesting_record *n)
{
  for (; n; n = n->next_of_kind) {
    mark_rtx(n->exit_label);
    mark_rtx(n->u.block.saved_stack_level);
    mark_rtx(n->u.block.first_note);
    mark_tree(n->u.block.cleanups);
    mark_tree(n->u.block.enclosing_cleanups);
    // The chain entries are marked themselves as well as their labels, unlike the nesting records,
    // which live on the obstack.
    for (label_chain_entry *e = n->u.block.defined_labels; e; e = e->next) {
      kol_mark_once(e);
      mark_tree(e->label);
    }
    mark_rtx(n->u.block.cleanup_anchor);
  }
}

static void mark_switches(nesting_record *n)
{
  for (; n; n = n->next_of_kind) {
    mark_rtx(n->exit_label);
    mark_rtx(n->u.sw.dispatch_point);
    mark_tree(n->u.sw.default_label);
    mark_tree(n->u.sw.index_expression);
    mark_tree(n->u.sw.index_nominal_type);
    mark_case_nodes(n->u.sw.case_tree);
  }
}

static void mark_fixups(goto_fixup_record *f)
{
  for (; f; f = f->next) {
    kol_mark_once(f);
    mark_rtx(f->jump_position);
    mark_tree(f->target);
    mark_tree(f->scope_block);
    mark_rtx(f->target_code_label);
    mark_rtx(f->saved_stack_level);
    mark_tree(f->cleanup_lists);
  }
}

// A new rtx or tree field in a nesting record, a fixup or the state needs a mark in the matching
// walker, or the collector will not learn of it from here.
void mark_statement_state(statement_state *s)
{
  if (!s)
    return;
  mark_conditionals(s->innermost_conditional);
  mark_loops(s->innermost_loop);
  mark_switches(s->innermost_switch);
  mark_contours(s->innermost_block);
  mark_tree(s->last_expression_type);
  // The value is looked at only while a type is set.
  if (s->last_expression_type)
    mark_rtx(s->last_expression_value);
  mark_fixups(s->goto_fixups);
}

/* Case nodes are no collected objects: only their trees are marked. */
static void mark_case_nodes(case_node *node)
{
  // Loops along the right links and recurses only to the left, so a plain list of 1000 nodes
  // chained by right needs a single level of recursion.
  for (; node; node = node->right) {
    mark_tree(node->low);
    mark_tree(node->high);
    mark_tree(node->label);
    mark_case_nodes(node->left);
  }
}
