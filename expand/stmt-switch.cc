/* expand/stmt-switch.cc: switch statements while their bodies are
   expanded: the switch record, case labels kept in an AVL tree of value
   ranges, the unreachable-start warning and the enumeration checks. */
#include "expand/expand-internal.h"

#include "support/support.h"
#include "toplevel/toplevel.h"

#include <stdlib.h>

static_assert(sizeof(case_node) == 56, "case node: 56 bytes");

void begin_switch_statement(int exit_allowed, tree index, tree type, const char *name)
{
  statement_state *s = current_statement_state();
  nesting_record *w = push_nesting_record(&s->innermost_switch);
  w->exit_label = exit_allowed ? new_code_label() : nullptr;
  w->u.sw.index_expression = index;
  w->u.sw.index_nominal_type = type;
  w->u.sw.statement_kind_name = name;
  w->u.sw.line_number_state = force_line_numbers();
  activate_nesting_record(&s->innermost_switch, w);
  flush_pending_stack_adjust();
  flush_increment_queue();
  rtx last = current_last_insn();
  if (!last || last->code != NOTE)
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  w->u.sw.dispatch_point = current_last_insn();
  enter_conditional_cleanup_zone();
}

void begin_dummy_switch(void)
{
  statement_state *s = current_statement_state();
  nesting_record *w = push_nesting_record(&s->innermost_switch);
  activate_nesting_record(&s->innermost_switch, w);
  enter_conditional_cleanup_zone();
}

void end_dummy_switch(void)
{
  leave_conditional_cleanup_zone();
  pop_nesting_down_to(current_statement_state()->innermost_switch);
}

tree switch_index_type(void)
{
  statement_state *s = current_statement_state();
  nesting_record *w = s ? s->innermost_switch : nullptr;
  return w && w->u.sw.index_expression ? w->u.sw.index_expression->type : nullptr;
}

/* The nearest line-number note at or before INSN, or null. */
static rtx line_note_before(rtx insn)
{
  for (; insn; insn = insn_prev(insn))
    if (insn->code == NOTE && note_line(insn) >= 0)
      return insn;
  return nullptr;
}

void warn_unreachable_switch_start(void)
{
  nesting_record *w = current_statement_state()->innermost_switch;
  if (w->u.sw.line_number_state < 0)
    return;
  restore_line_numbers(w->u.sw.line_number_state);
  w->u.sw.line_number_state = -1;
  for (rtx insn = w->u.sw.dispatch_point; insn; insn = insn_next(insn)) {
    if (insn->code == CODE_LABEL)
      return;
    if (insn->code == NOTE || (insn->code == INSN && insn_pattern(insn)->code == USE))
      continue;
    rtx note = line_note_before(insn);
    if (note)
      warning_at_file_and_line(note_source_file(note), note_line(note),
                               "unreachable code at beginning of %s",
                               w->u.sw.statement_kind_name);
    return;
  }
}

/* ---- The case tree ---- */

/* Rotations of the AVL tree: the new root of P's subtree takes P's place. */
static void replace_child(nesting_record *w, case_node *p, case_node *r)
{
  case_node *up = p->parent;
  r->parent = up;
  if (!up)
    w->u.sw.case_tree = r;
  else if (up->left == p)
    up->left = r;
  else
    up->right = r;
}

static void set_parent(case_node *child, case_node *parent)
{
  if (child)
    child->parent = parent;
}

/* R, P's left child, made the root of P's subtree (or R's right child T
   when R leans right). */
static void rotate_left_heavy(nesting_record *w, case_node *p, case_node *r)
{
  if (r->balance < 0) {
    replace_child(w, p, r);
    p->left = r->right;
    set_parent(p->left, p);
    r->right = p;
    p->parent = r;
    p->balance = r->balance = 0;
    return;
  }
  case_node *t = r->right;
  int b = t->balance;
  replace_child(w, p, t);
  p->left = t->right;
  set_parent(p->left, p);
  r->right = t->left;
  set_parent(r->right, r);
  t->right = p;
  t->left = r;
  p->parent = r->parent = t;
  p->balance = b < 0 ? 1 : 0;
  r->balance = -p->balance - b;
  t->balance = 0;
}

static void rotate_right_heavy(nesting_record *w, case_node *p, case_node *r)
{
  if (r->balance > 0) {
    replace_child(w, p, r);
    p->right = r->left;
    set_parent(p->right, p);
    r->left = p;
    p->parent = r;
    p->balance = r->balance = 0;
    return;
  }
  case_node *t = r->left;
  int b = t->balance;
  replace_child(w, p, t);
  p->right = t->left;
  set_parent(p->right, p);
  r->left = t->right;
  set_parent(r->left, r);
  t->left = p;
  t->right = r;
  p->parent = r->parent = t;
  r->balance = b < 0 ? 1 : 0;
  p->balance = -r->balance - b;
  t->balance = 0;
}

/* Rebalances upward from R, whose subtree grew by one level. */
static void rebalance_after_insert(nesting_record *w, case_node *r)
{
  for (case_node *p = r->parent; p; r = p, p = p->parent) {
    if (r == p->left) {
      if (p->balance == 0) {
        p->balance = -1;
        continue;
      }
      if (p->balance > 0)
        p->balance = 0;
      else
        rotate_left_heavy(w, p, r);
      return;
    }
    if (p->balance == 0) {
      p->balance = 1;
      continue;
    }
    if (p->balance < 0)
      p->balance = 0;
    else
      rotate_right_heavy(w, p, r);
    return;
  }
}

int insert_case_range(tree low, tree high, tree label, tree *duplicate)
{
  nesting_record *w = current_statement_state()->innermost_switch;
  if (!high)
    high = low;
  if (!low && !high) {
    if (w->u.sw.default_label) {
      *duplicate = w->u.sw.default_label;
      return 2;
    }
    w->u.sw.default_label = label;
    expand_label_definition(label);
    return 0;
  }
  case_node *parent = nullptr, **link = &w->u.sw.case_tree;
  while (*link) {
    case_node *n = *link;
    parent = n;
    if (int_cst_less_p(high, n->low))
      link = &n->left;
    else if (int_cst_less_p(n->high, low))
      link = &n->right;
    else {
      *duplicate = n->label;
      return 2;
    }
  }
  case_node *node = (case_node *) malloc_or_exit(sizeof *node);
  node->left = node->right = nullptr;
  node->parent = parent;
  node->low = low;
  node->high = int_cst_equal_p(low, high) ? low : high;
  node->label = label;
  node->balance = 0;
  expand_label_definition(label);
  *link = node;
  rebalance_after_insert(w, node);
  return 0;
}

/* ---- Case values from the front end ---- */

/* Codes 1, 5 and the error type's 0, or -1 to go on. */
static int case_insertion_blocked(void)
{
  statement_state *s = current_statement_state();
  nesting_record *w = s ? s->innermost_switch : nullptr;
  if (!w || !w->u.sw.dispatch_point)
    return 1;
  if (s->innermost_stack_block && s->innermost_stack_block->depth > w->depth)
    return 5;
  if (w->u.sw.index_expression->type == error_mark_node())
    return 0;
  return -1;
}

static bool bad_case_value_p(tree value, nesting_record *w)
{
  return tree_overflow(value) || !int_cst_fits_type_p(value, w->u.sw.index_expression->type);
}

int add_case_value(tree value, tree (*converter)(tree, tree), tree label, tree *duplicate)
{
  int blocked = case_insertion_blocked();
  if (blocked >= 0)
    return blocked;
  nesting_record *w = current_statement_state()->innermost_switch;
  if (value)
    value = converter(w->u.sw.index_nominal_type, value);
  warn_unreachable_switch_start();
  if (value && bad_case_value_p(value, w))
    return 3;
  return insert_case_range(value, value, label, duplicate);
}

int add_case_value_range(tree low, tree high, tree (*converter)(tree, tree), tree label,
                         tree *duplicate)
{
  int blocked = case_insertion_blocked();
  if (blocked >= 0)
    return blocked;
  nesting_record *w = current_statement_state()->innermost_switch;
  warn_unreachable_switch_start();
  tree index_type = w->u.sw.index_expression->type;
  if (!low)
    low = index_type->typ.minval;
  if (!high)
    high = index_type->typ.maxval;
  if (high && int_cst_less_p(high, low))
    return 4;
  if (!high)
    high = w->u.sw.index_nominal_type->typ.maxval;
  low = converter(w->u.sw.index_nominal_type, low);
  high = converter(w->u.sw.index_nominal_type, high);
  if (bad_case_value_p(low, w) || bad_case_value_p(high, w))
    return 3;
  return insert_case_range(low, high, label, duplicate);
}

case_node *case_tree_to_list(case_node *node, case_node *rest)
{
  if (node->right)
    rest = case_tree_to_list(node->right, rest);
  node->right = rest;
  if (node->left) {
    case_node *left = node->left;
    node->left = nullptr;
    return case_tree_to_list(left, node);
  }
  return node;
}

/* Along the right links iteratively: the list form is one long chain. */
void free_case_tree(case_node *node)
{
  while (node) {
    free_case_tree(node->left);
    case_node *next = node->right;
    free(node);
    node = next;
  }
}
