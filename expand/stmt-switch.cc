/* expand/stmt-switch.cc: switch statements while their bodies are
   expanded: the switch record, case labels kept in an AVL tree of value
   ranges, the unreachable-start warning and the enumeration checks. */
#include "expand/expand-internal.h"

#include "support/support.h"
#include "base/base.h"

#include <stdlib.h>

// Six pointers of 8 bytes and the balance, padded to 8, make 56. A new field stops the build here.
static_assert(sizeof(case_node) == 56, "case node: 56 bytes");

void begin_switch_statement(int exit_allowed, tree index, tree type, const char *name)
{
  statement_state *s = current_statement_state();
  nesting_record *w = push_nesting_record(&s->innermost_switch);
  w->exit_label = exit_allowed ? new_code_label() : nullptr;
  w->u.sw.index_expression = index;
  w->u.sw.index_nominal_type = type;
  w->u.sw.statement_kind_name = name;
  // Line numbers are forced on so that warn_unreachable_switch_start can find a source position;
  // it restores the saved setting later.
  w->u.sw.line_number_state = force_line_numbers();
  activate_nesting_record(&s->innermost_switch, w);
  // Pending code must be emitted before the dispatch point is taken, or it would come after it and
  // look like the start of the body.
  flush_pending_stack_adjust();
  flush_increment_queue();
  rtx last = current_last_insn();
  // The dispatch point has to be a note, so a deleted one is emitted if the last insn is something
  // else.
  if (!last || last->code != NOTE)
    emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  w->u.sw.dispatch_point = current_last_insn();
  enter_conditional_cleanup_zone();
}

void begin_dummy_switch(void)
{
  statement_state *s = current_statement_state();
  // No index, dispatch point or label is set up here. The record only gives the body a switch to
  // nest in, and end_dummy_switch undoes both steps in reverse order.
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
  // Null is returned outside a switch and for a switch without an index expression.
  return w && w->u.sw.index_expression ? w->u.sw.index_expression->type : nullptr;
}

/* The nearest line-number note at or before INSN, or null. */
static rtx line_note_before(rtx insn)
{
  // Notes of other kinds have a negative line and are passed over.
  for (; insn; insn = insn_prev(insn))
    if (insn->code == NOTE && note_line(insn) >= 0)
      return insn;
  return nullptr;
}

void warn_unreachable_switch_start(void)
{
  nesting_record *w = current_statement_state()->innermost_switch;
  // The check runs once per switch: the saved setting becomes -1 after its first use, and later
  // case labels return here.
  if (w->u.sw.line_number_state < 0)
    return;
  restore_line_numbers(w->u.sw.line_number_state);
  w->u.sw.line_number_state = -1;
  // Code between the dispatch point and the first label cannot be reached, as `y = 1;` in `switch
  // (x) { y = 1; case 1: ... }`. Notes and USE insns do not count as code, and only the first real
  // insn is reported.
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
  // Only the link from above and R's parent change. P's own parent is left stale, and the caller
  // must set it.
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
  // A balance of -1 means the left side is deeper, +1 the right. Inserting 3, 2, 1 arrives here
  // with P = 3 and R = 2; R takes 1 and 3 as children and both balances become 0.
  if (r->balance < 0) {
    replace_child(w, p, r);
    p->left = r->right;
    set_parent(p->left, p);
    r->right = p;
    p->parent = r;
    p->balance = r->balance = 0;
    return;
  }
  // Inserting 3, 1, 2 gives P = 3, R = 1 and T = 2, and T ends up above both. T's left subtree
  // goes to R and its right one to P.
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
  // If T leaned left (b = -1), P receives the shallower subtree and gets 1, while R gets -1 + 1 =
  // 0. If T leaned right (b = 1), P gets 0 and R gets -1.
  p->balance = b < 0 ? 1 : 0;
  r->balance = -p->balance - b;
  t->balance = 0;
}

static void rotate_right_heavy(nesting_record *w, case_node *p, case_node *r)
{
  // The mirror image of rotate_left_heavy: a single rotation if R leans right, otherwise R's left
  // child T rises above both.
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
  // A node that was even now leans and its subtree grew, so the walk goes on. If the insertion
  // filled the shorter side, or a rotation restored the old height, nothing above changes and the
  // walk ends. One insertion therefore needs at most one call to a rotation function.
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
  // No bounds at all means the default label, which is kept outside the tree. Returns 0 when the
  // label is accepted and 2 when it clashes, with *DUPLICATE set only in the second case.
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
    // A range that lies neither wholly below nor wholly above the node overlaps it. With 3..7 in
    // the tree, 5..9 fails both tests and is a duplicate. The ranges in the tree therefore stay
    // disjoint, which the ordering depends on.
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
  // A single value shares one tree for both bounds, so check_enumeration_coverage can recognise it
  // by comparing pointers.
  node->high = int_cst_equal_p(low, high) ? low : high;
  node->label = label;
  node->balance = 0;
  // The label is defined only once no clash is possible, so a rejected case leaves no label in the
  // insn stream.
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
  // The label lies in a stack block opened inside the switch, and a jump to it would bypass that
  // block's setup.
  if (s->innermost_stack_block && s->innermost_stack_block->depth > w->depth)
    return 5;
  // An erroneous index type returns 0 without inserting or defining anything, so the caller sees
  // success.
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
  // A null value is the default label and is passed on unconverted.
  if (value)
    value = converter(w->u.sw.index_nominal_type, value);
  // This must run before the insertion, because the scan for unreachable code stops at the first
  // label.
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
  // A missing bound stands for the end of the index type's range.
  if (!low)
    low = index_type->typ.minval;
  if (!high)
    high = index_type->typ.maxval;
  // The order is tested before conversion, so `9 ... 3` returns 4 whatever the converter would
  // make of the bounds.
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
  // The right subtree is put in front of REST, then the node, then the left subtree, which gives
  // ascending order. For 2 with children 1 and 3 the chain is 1, 2, 3. Parent links and balances
  // are not updated, so no case may be inserted afterwards.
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
    // Recursion happens only on left links, so the list form, which has none, is freed without
    // deep nesting.
    free_case_tree(node->left);
    case_node *next = node->right;
    free(node);
    node = next;
  }
}

/* ---- Enumerations under -Wswitch ---- */

int64_t count_enumeration_values(tree type, int *sparseness)
{
  *sparseness = 0;
  // Both bounds must be constants that fit a host integer. The -1 returned otherwise makes
  // check_enumeration_coverage skip the bitmap.
  tree min = type->typ.minval, max = type->typ.maxval;
  if (!min || min->code != INTEGER_CST || !int_cst_fits_host_p(min, 0) || !max
      || max->code != INTEGER_CST || !int_cst_fits_host_p(max, 0))
    return -1;
  int64_t minval = tree_low_cst(min, 0), last = minval, count = 0;
  for (tree t = type->typ.values; t; t = t->chain, count++) {
    int64_t value = tree_low_cst(t->list.value, 0);
    if (*sparseness == 2 || value <= last)
      *sparseness = 2;
    else if (value != minval + count)
      *sparseness = 1;
    last = value;
  }
  return count;
}

/* The case node whose range holds V, searching the tree. */
static case_node *case_holding(case_node *n, tree v)
{
  while (n) {
    if (int_cst_less_p(v, n->low))
      n = n->left;
    else if (int_cst_less_p(n->high, v))
      n = n->right;
    else
      return n;
  }
  return nullptr;
}

static void set_bit(unsigned char *bits, int64_t i)
{
  bits[i / 8] |= (unsigned char) (1u << (i % 8));
}

/* The index of the enumerator after *CURSOR (wrapping once) whose value
   is V, or -1. */
static int64_t enumerator_index(tree type, int64_t v, tree *cursor, int64_t *cursor_index)
{
  // The search resumes behind the last hit, which suits ascending case values. With enumerators 1,
  // 4, 9 and a last hit on 4, the next one tried is 9, giving index 2. The second pass starts
  // again from the first enumerator, and a miss leaves the cursor alone.
  tree start = *cursor ? (*cursor)->chain : type->typ.values;
  int64_t i = *cursor ? *cursor_index + 1 : 0;
  for (int pass = 0; pass < 2; pass++) {
    for (tree t = start; t; t = t->chain, i++)
      if (tree_low_cst(t->list.value, 0) == v) {
        *cursor = t;
        *cursor_index = i;
        return i;
      }
    start = type->typ.values;
    i = 0;
  }
  return -1;
}

void mark_handled_enumeration_values(tree type, unsigned char *bits, int64_t count,
                                     int sparseness)
{
  nesting_record *w = current_statement_state()->innermost_switch;
  case_node *root = w->u.sw.case_tree;
  if (!root)
    return;
  if (sparseness == 2) {
    int64_t i = 0;
    for (tree t = type->typ.values; t; t = t->chain, i++) {
      // The constant takes the type of the case values, so that it is compared with the tree's
      // bounds under the same type.
      tree v = make_int_constant(int_cst_low(t->list.value), int_cst_high(t->list.value));
      v->type = root->low->type;
      if (case_holding(root, v))
        set_bit(bits, i);
    }
    return;
  }
  // A root without a left child needs no flattening: in a balanced tree its right child can only
  // be a leaf, so the tree is already a list.
  if (root->left)
    w->u.sw.case_tree = root = case_tree_to_list(root, nullptr);
  tree min = type->typ.minval;
  int64_t minval = min ? tree_low_cst(min, 0) : 0;
  tree cursor = nullptr;
  int64_t cursor_index = 0;
  for (case_node *n = root; n; n = n->right) {
    int64_t low = tree_low_cst(n->low, 0), high = tree_low_cst(n->high, 0);
    /* Values past the last enumerator can set no bit. */
    int64_t last = sparseness == 1 ? tree_low_cst(type->typ.maxval, 0) : minval + count - 1;
    for (int64_t v = low; v <= high && v <= last; v++) {
      int64_t offset = sparseness == 1 && type->typ.values
                           ? enumerator_index(type, v, &cursor, &cursor_index)
                           : v - minval;
      // Drops values without an enumerator, whose index is -1, and keeps every write inside the
      // bitmap.
      if (offset >= 0 && offset < count)
        set_bit(bits, offset);
    }
  }
}

static const char *enumeration_type_name(tree type)
{
  tree name = type->typ.name;
  // The name is either an identifier or a declaration that holds one; an unnamed type gives null.
  if (name && name->code != IDENTIFIER_NODE)
    name = name->decl.name;
  return name ? identifier_string(name) : nullptr;
}

/* Warns about V, a case value no enumerator of TYPE has. */
static void check_case_value(tree type, tree v)
{
  for (tree t = type->typ.values; t; t = t->chain)
    if (int_cst_equal_p(t->list.value, v))
      return;
  const char *name = enumeration_type_name(type);
  if (name)
    report_warning("case value `%ld' not in enumerated type `%s'", (long) int_cst_low(v), name);
  else
    report_warning("case value `%ld' not in enumerated type", (long) int_cst_low(v));
}

void check_enumeration_coverage(tree type)
{
  if (!warn_switch)
    return;
  int sparseness;
  int64_t size = count_enumeration_values(type, &sparseness);
  // Ten enumerators need (10 + 8) / 8 = 2 bytes. With more than 599999 of them, or if the
  // allocation fails, only the warnings about unhandled enumerators are skipped.
  unsigned char *bits = size > 0 && size <= 599999
                            ? (unsigned char *) calloc((size_t) (size + 8) / 8, 1)
                            : nullptr;
  if (bits) {
    mark_handled_enumeration_values(type, bits, size, sparseness);
    int64_t i = 0;
    for (tree t = type->typ.values; t && i < size; t = t->chain, i++)
      if (!(bits[i / 8] & (1u << (i % 8))))
        report_warning("enumeration value `%s' not handled in switch",
                       identifier_string(t->list.purpose));
    free(bits);
  }
  nesting_record *w = current_statement_state()->innermost_switch;
  // The tree is still unflattened if no bitmap was made or if sparseness was 2. The loop below
  // follows right links only and would miss left children.
  if (w->u.sw.case_tree && w->u.sw.case_tree->left)
    w->u.sw.case_tree = case_tree_to_list(w->u.sw.case_tree, nullptr);
  for (case_node *n = w->u.sw.case_tree; n; n = n->right) {
    check_case_value(type, n->low);
    // Only the ends of a range are checked: `1 ... 5` tests 1 and 5 but not the values between
    // them.
    if (n->low != n->high)
      check_case_value(type, n->high);
  }
}
