/* Switch dispatch at the end of a switch statement: a direct jump for a
   constant index, a jump table, or a nearly balanced decision tree. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "rtl/rtl-internal.h"
#include "base/base.h"

// Turns the case list of the innermost switch into dispatch code once the switch body has been
// emitted. The list, linked through right, is merged and summarised first; its count and span then
// choose between comparisons and a table. For comparisons the list is rebuilt into a search tree,
// whose parent links let the emitters drop tests that an ancestor has already settled. The code is
// generated at the end of the insn stream and then moved back to the dispatch point.
// use_character_costs is shared state: it must be set before balancing, because it decides how the
// splits are weighted.
int use_character_costs;
// Slot V + 1 holds the weight of value V, so -1 uses slot 0 and 127 uses slot 128. Slot 0 is never
// written and stays zero.
int16_t character_cost_table[129];
static bool character_costs_built;

/* Weights by expected frequency in text; negative: not text-like. */
static void build_character_cost_table(void)
{
  for (int c = 0; c < 128; c++) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool control = c < 32 || c == 127;
    int16_t w = alnum ? 16 : control ? -1 : c > 32 ? 8 : 0;
    character_cost_table[c + 1] = w;
  }
  static const struct { int c; int16_t w; } fixed[] = {
    {' ', 8}, {'\t', 4}, {0, 4}, {'\n', 2}, {'\f', 1}, {'\v', 1}, {'\b', 1}};
  // These entries overwrite the loop's results, so they must come second: tab goes from -1 to 4,
  // while carriage return (13) is not listed and keeps -1.
  for (auto f : fixed)
    character_cost_table[f.c + 1] = f.w;
  character_costs_built = true;
}

// V must lie in -1..127, or the index leaves the table. case_values_look_like_text checks this for
// the whole list before the weights are used.
static int character_cost(tree v)
{
  return character_cost_table[(int64_t) int_cst_low(v) + 1];
}

/* A < B with the high words signed and the low words unsigned. */
static bool two_word_less(tree a, tree b)
{
  return int_cst_high(a) < int_cst_high(b)
         || (int_cst_high(a) == int_cst_high(b) && int_cst_low(a) < int_cst_low(b));
}

static tree fold_in(tree_code code, tree type, tree a, uint64_t b)
{
  return fold(build(code, type, a, language_hooks->convert_to_type(type, make_int_constant(b, 0))));
}

static bool single_value_p(case_node *n)
{
  return int_cst_equal_p(n->low, n->high);
}

/* Joins consecutive cases whose code starts at the same place. */
void merge_adjacent_cases(case_node *list)
{
  // The list must be in ascending order, since a node is compared only with its right neighbour.
  // With cases 1, 2 and 3 on one statement, node 1 absorbs 2, then 3, and ends as the range 1..3.
  for (case_node *n = list; n; n = n->right) {
    rtx first = following_real_insn(label_rtx(n->label));
    while (case_node *m = n->right) {
      rtx other = following_real_insn(label_rtx(m->label));
      // Two labels with no real insn after them both give null and count as the same place.
      // Otherwise two different jumps match if they go to the same label.
      bool same = other == first
                  || (first && other && unconditional_label_jump_p(first)
                      && unconditional_label_jump_p(other)
                      && rtx_equal_p(jump_target_label_ref(first),
                                     jump_target_label_ref(other)));
      // The last test below rejects a wrapped successor: if n->high is the largest value of its
      // type, high + 1 is not greater than it and nothing may be joined.
      tree next = fold_in(PLUS_EXPR, n->high->type, n->high, 1);
      if (!same || !int_cst_equal_p(m->low, next) || !int_cst_less_p(n->high, next))
        break;
      n->high = m->high;
      n->right = m->right;
      free(m);
    }
  }
}

// Returns 1 only if every value of every case, including those inside ranges, has a weight of zero
// or more. LIST must not be empty, because its first node supplies the type.
int case_values_look_like_text(case_node *list)
{
  if (!character_costs_built)
    build_character_cost_table();
  tree type = list->high->type;
  tree min = language_hooks->convert_to_type(type, make_int_constant(~(uint64_t) 0, -1));
  tree max = language_hooks->convert_to_type(type, make_int_constant(127, 0));
  for (case_node *n = list; n; n = n->right) {
    // This check has to come before the loop below: it keeps v + 1 inside the table and limits a
    // range to 129 steps.
    if (two_word_less(n->low, min) || two_word_less(max, n->high))
      return 0;
    for (int64_t v = (int64_t) int_cst_low(n->low); v <= (int64_t) int_cst_low(n->high); v++)
      if (character_cost_table[v + 1] < 0)
        return 0;
  }
  return 1;
}

// Keeps the nodes as a plain right-linked chain in which each node's parent is its predecessor.
// The bound checks climb these links, so they must be set even where nothing is split.
static void chain_parents(case_node *np, case_node *parent)
{
  np->parent = parent;
  for (; np->right; np = np->right)
    np->right->parent = np;
}

/* The link to the split node of the list at HEAD, or null to leave the
   level lopsided (character costs put the split at the first node). */
static case_node **split_point(case_node **head, int n, int ranges, int cost)
{
  case_node **npp = head;
  if (use_character_costs) {
    // Half the total weight, rounded up; the split falls on the node that uses it up. Weights 8,
    // 16, 16, 8 give 24, then 16, then 0, so the second node is chosen.
    int h = (cost + 1) / 2;
    for (int moved = 0;; moved++) {
      if (!single_value_p(*npp))
        h -= character_cost((*npp)->high);
      h -= character_cost((*npp)->low);
      // HEAD itself must never be returned, since the caller would then make the node its own left
      // child. Null stands for that case: weights 16, 4, 4 give a half of 12, which the first node
      // already exceeds.
      if (h <= 0 || !(*npp)->right)
        return moved ? npp : nullptr;
      npp = &(*npp)->right;
    }
  }
  if (n == 3)
    return &(*npp)->right;
  // A range counts as two because it may need two comparisons. Five single values give 3, so the
  // third node becomes the root and two nodes go to each side.
  int h = (n + ranges + 1) / 2;
  for (;;) {
    h -= single_value_p(*npp) ? 1 : 2;
    if (h <= 0 || !(*npp)->right)
      return npp;
    npp = &(*npp)->right;
  }
}

/* Turns the list at HEAD (linked through right) into a nearly balanced tree. */
void balance_case_list(case_node **head, case_node *parent)
{
  case_node *np = *head;
  if (!np)
    return;
  int n = 0, ranges = 0, cost = 0;
  for (case_node *p = np; p; p = p->right) {
    n++;
    bool range = !single_value_p(p);
    ranges += range;
    if (use_character_costs)
      cost += character_cost(p->low) + (range ? character_cost(p->high) : 0);
  }
  // One or two nodes gain nothing from a split and stay a chain, the second as right child of the
  // first.
  if (n <= 2) {
    chain_parents(np, parent);
    return;
  }
  case_node **npp = split_point(head, n, ranges, cost);
  // The first node outweighs the rest, so it is tested first and the remaining nodes follow as an
  // unsplit right chain.
  if (!npp) {
    np->parent = parent;
    balance_case_list(&np->left, np);
    chain_parents(np, parent);
    return;
  }
  // The old head must be saved before *head is overwritten. Clearing *npp then cuts the list just
  // before the split node, leaving the smaller values as the left list and the larger ones on
  // np->right.
  case_node *left = *head;
  *head = np = *npp;
  *npp = nullptr;
  np->parent = parent;
  np->left = left;
  balance_case_list(&np->left, np);
  balance_case_list(&np->right, np);
}

/* ---- Bounds already excluded by the comparisons above a node ---- */

int case_node_low_bounded_p(case_node *node, tree index_type)
{
  if (index_type->typ.minval && int_cst_equal_p(node->low, index_type->typ.minval))
    return 1;
  // A left child means smaller values are still to be told apart, so the lower side is open.
  if (node->left)
    return 0;
  tree below = fold_in(MINUS_EXPR, index_type, node->low, 1);
  if (!int_cst_less_p(below, node->low))
    return 0;
  // An ancestor ending at low - 1 has already dealt with everything up to there. For cases 4, 5, 6
  // with root 5, node 6 is bounded below by 5. This holds only if the emitters send indices on the
  // wrong side of an ancestor elsewhere before they descend.
  for (case_node *p = node->parent; p; p = p->parent)
    if (int_cst_equal_p(p->high, below))
      return 1;
  return 0;
}

int case_node_high_bounded_p(case_node *node, tree index_type)
{
  // A type without a maximum counts as bounded above, whereas a missing minimum in the low check
  // proves nothing.
  if (!index_type->typ.maxval || int_cst_equal_p(node->high, index_type->typ.maxval))
    return 1;
  if (node->right)
    return 0;
  // Mirror of the low check: an ancestor must start at high + 1, and a sum that wraps proves no
  // bound.
  tree above = fold_in(PLUS_EXPR, index_type, node->high, 1);
  if (!int_cst_less_p(node->high, above))
    return 0;
  for (case_node *p = node->parent; p; p = p->parent)
    if (int_cst_equal_p(p->low, above))
      return 1;
  return 0;
}

int case_node_bounded_p(case_node *node, tree index_type)
{
  return case_node_low_bounded_p(node, index_type) && case_node_high_bounded_p(node, index_type);
}

/* ---- The decision tree ---- */

void emit_jump_if_equal(rtx a, rtx b, rtx label, int is_unsigned)
{
  // With two constants the outcome is known now: equal ones give a plain jump, unequal ones emit
  // nothing and control falls through.
  if (a->code == CONST_INT && b->code == CONST_INT) {
    if (const_int_value(a) == const_int_value(b))
      emit_unconditional_jump(label);
    return;
  }
  // A constant has VOIDmode, so the mode comes from whichever operand carries one.
  machine_mode mode = rtx_mode_of(a) != VOIDmode ? rtx_mode_of(a) : rtx_mode_of(b);
  emit_cmp_and_jump_insns(a, b, EQ, nullptr, mode, is_unsigned, label);
}

// After a barrier control cannot arrive here, so a further jump would be dead code.
void emit_jump_unless_barrier(rtx label)
{
  rtx last = current_last_insn();
  if (!last || last->code != BARRIER)
    emit_unconditional_jump(label);
}

/* A case bound in the mode of INDEX. */
static rtx case_bound(rtx index, tree bound, tree index_type)
{
  // The index may have been widened by comparable_index, so the bound is extended to the same mode
  // with the signedness of the index type; otherwise the two would not compare correctly.
  rtx b = expand_expr(bound, nullptr, VOIDmode, MODIFIER_NORMAL);
  return convert_rtx_between_modes(rtx_mode_of(index), type_mode(index_type), b,
                                   index_type->f.unsigned_flag);
}

static void jump_on_bound(rtx index, tree bound, rtx_code code, tree index_type, rtx label)
{
  emit_cmp_and_jump_insns(index, case_bound(index, bound, index_type), code, nullptr,
                          rtx_mode_of(index), index_type->f.unsigned_flag, label);
}

static rtx node_label(case_node *n)
{
  return label_rtx(n->label);
}

static bool inner_or_range_p(case_node *n)
{
  return n->left || n->right || !single_value_p(n);
}

static tree new_test_label(void)
{
  return make_decl_node(LABEL_DECL, nullptr, nullptr);
}

/* A single-value node's tests after its equality test. */
static void emit_single_value_children(rtx index, case_node *node, rtx default_label,
                                       tree type)
{
  int uns = type->f.unsigned_flag;
  if (node->left && node->right) {
    // A bounded right child covers every value above this node that can still occur, so one
    // greater-than jump reaches its code without a test of its own.
    if (case_node_bounded_p(node->right, type)) {
      jump_on_bound(index, node->high, GT, type, node_label(node->right));
      emit_case_decision_tree(index, node->left, default_label, type);
    } else if (case_node_bounded_p(node->left, type)) {
      jump_on_bound(index, node->high, LT, type, node_label(node->left));
      emit_case_decision_tree(index, node->right, default_label, type);
    } else {
      // Neither side is settled by one jump, so the right subtree gets its own label. The left
      // tests can fall through when nothing matches, and the default jump keeps those indices out
      // of the right tests.
      tree test = new_test_label();
      jump_on_bound(index, node->high, GT, type, label_rtx(test));
      emit_case_decision_tree(index, node->left, default_label, type);
      emit_jump_unless_barrier(default_label);
      expand_label_definition(test);
      emit_case_decision_tree(index, node->right, default_label, type);
    }
  } else if (node->right) {
    if (inner_or_range_p(node->right)) {
      // This jump is needed for correctness as well as speed. The right subtree may treat this
      // node as its lower bound: after 5, a child 6 would accept index 3 unless smaller values
      // have left already.
      if (!case_node_low_bounded_p(node, type))
        jump_on_bound(index, node->high, LT, type, default_label);
      emit_case_decision_tree(index, node->right, default_label, type);
    } else {
      // A single-value leaf is compared directly rather than through emit_case_decision_tree,
      // whose shortcut for bounded nodes would be wrong here because smaller indices have not been
      // filtered out.
      emit_jump_if_equal(index, case_bound(index, node->right->low, type),
                         node_label(node->right), uns);
    }
  } else if (node->left) {
    if (inner_or_range_p(node->left)) {
      if (!case_node_high_bounded_p(node, type))
        jump_on_bound(index, node->high, GT, type, default_label);
      emit_case_decision_tree(index, node->left, default_label, type);
    } else {
      emit_jump_if_equal(index, case_bound(index, node->left->low, type),
                         node_label(node->left), uns);
    }
  }
}

/* A range leaf with no bound known: one subtraction, one unsigned test. */
static void emit_range_leaf_test(rtx index, case_node *node, rtx default_label, tree type)
{
  // For 10..20 the test is index - 10 > 10, unsigned. Index 15 gives 5 and stays, 25 gives 15 and
  // leaves, and 5 wraps to a huge value and leaves too. The comparison must therefore be unsigned
  // even for a signed index.
  machine_mode mode = rtx_mode_of(index);
  int uns = type->f.unsigned_flag;
  tree wide = language_hooks->type_for_machine_mode(mode, uns);
  tree low = language_hooks->convert_to_type(wide, node->low);
  rtx diff = expand_simple_binop(mode, MINUS, index,
                                 expand_expr(low, nullptr, VOIDmode, MODIFIER_NORMAL),
                                 nullptr, uns, method_widen);
  tree span = fold(build(MINUS_EXPR, wide, language_hooks->convert_to_type(wide, node->high), low));
  emit_cmp_and_jump_insns(diff, expand_expr(span, nullptr, VOIDmode, MODIFIER_NORMAL), GT,
                          nullptr, mode, 1, default_label);
}

static void emit_range_node(rtx index, case_node *node, rtx default_label, tree type)
{
  rtx label = node_label(node);
  if (node->left && node->right) {
    tree test = nullptr;
    if (case_node_bounded_p(node->right, type)) {
      jump_on_bound(index, node->high, GT, type, node_label(node->right));
    } else {
      test = new_test_label();
      jump_on_bound(index, node->high, GT, type, label_rtx(test));
    }
    // The greater-than jump above has removed everything past the range, so testing the low end
    // alone is enough. Swapping the two tests would send larger values to this label.
    jump_on_bound(index, node->low, GE, type, label);
    emit_case_decision_tree(index, node->left, default_label, type);
    if (test) {
      emit_jump_unless_barrier(default_label);
      expand_label_definition(test);
      emit_case_decision_tree(index, node->right, default_label, type);
    }
  } else if (node->right) {
    // Smaller values must go first, or the less-or-equal test below would take them for members of
    // the range.
    if (!case_node_low_bounded_p(node, type))
      jump_on_bound(index, node->low, LT, type, default_label);
    jump_on_bound(index, node->high, LE, type, label);
    emit_case_decision_tree(index, node->right, default_label, type);
  } else if (node->left) {
    if (!case_node_high_bounded_p(node, type))
      jump_on_bound(index, node->high, GT, type, default_label);
    jump_on_bound(index, node->low, GE, type, label);
    emit_case_decision_tree(index, node->left, default_label, type);
  } else {
    // One known bound leaves one comparison with the other end. With neither known, the
    // subtraction form replaces two comparisons.
    int low_known = case_node_low_bounded_p(node, type);
    int high_known = case_node_high_bounded_p(node, type);
    if (high_known && !low_known)
      jump_on_bound(index, node->low, LT, type, default_label);
    else if (low_known && !high_known)
      jump_on_bound(index, node->high, GT, type, default_label);
    else if (!low_known && !high_known)
      emit_range_leaf_test(index, node, default_label, type);
    // Indices outside the range have been sent to the default, so whatever arrives here belongs to
    // this case.
    emit_unconditional_jump(label);
  }
}

void emit_case_decision_tree(rtx index, case_node *node, rtx default_label, tree index_type)
{
  // Nothing but this node's values can arrive, so no test is needed: with 4 and 6 as ancestors, 5
  // is the only value left. Elsewhere an unmatched index may fall off the end of the tree's code,
  // so the caller must follow it with a jump to the default.
  if (case_node_bounded_p(node, index_type)) {
    emit_unconditional_jump(node_label(node));
    return;
  }
  if (!single_value_p(node)) {
    emit_range_node(index, node, default_label, index_type);
    return;
  }
  emit_jump_if_equal(index, case_bound(index, node->low, index_type), node_label(node),
                     index_type->f.unsigned_flag);
  emit_single_value_children(index, node, default_label, index_type);
}

/* ---- The dispatch of one switch ---- */

/* What the case list of a switch comes to. */
struct case_summary {
  int64_t count;                /* comparisons: ranges count twice */
  // All three stay null for an empty list, so count has to be checked before they are read.
  tree min, max, range;
};

static case_summary summarise_cases(case_node *list, tree type)
{
  case_summary s = {0, nullptr, nullptr, nullptr};
  for (case_node *n = list; n; n = n->right) {
    if (n->low->code != INTEGER_CST || n->high->code != INTEGER_CST)
      abort_here("expand_end_case_type");
    // The bounds are brought to the index type here, in place, so that later comparisons and
    // subtractions work within one type.
    n->low = language_hooks->convert_to_type(type, n->low);
    n->high = language_hooks->convert_to_type(type, n->high);
    s.count += single_value_p(n) ? 1 : 2;
    if (!s.min || two_word_less(n->low, s.min))
      s.min = n->low;
    if (!s.max || two_word_less(s.max, n->high))
      s.max = n->high;
  }
  if (s.count)
    s.range = fold(build(MINUS_EXPR, type, s.max, s.min));
  return s;
}

static bool use_comparisons_p(const case_summary &s, tree x)
{
  uint64_t low = int_cst_low(s.range);
  int64_t high = int_cst_high(s.range);
  // A table may have at most about ten entries per comparison saved. Cases 1, 50 and 100 give
  // count 3 and span 99, which is over 30, so they are compared instead.
  bool too_sparse = high > 0 || (high == 0 && low > (uint64_t) (10 * s.count));
  bool negative = high < 0 || (int64_t) low < 0;
  return s.count < switch_table_threshold() || too_sparse || negative
         || x->code == INTEGER_CST
         || (x->code == COMPOUND_EXPR && tree_operand(x, 1)->code == INTEGER_CST);
}

/* The index in a mode the target can compare, safe to read repeatedly. */
static rtx comparable_index(tree x, int uns)
{
  rtx index = expand_expr(x, nullptr, VOIDmode, MODIFIER_NORMAL);
  machine_mode mode = rtx_mode_of(index);
  // If the target has no compare for this mode, the next wider mode that has one is taken; if none
  // has, the index stays as it is.
  if (mode_class(mode) == MODE_CLASS_INT && !insn_exists_for_rtx_code(COMPARE, mode))
    for (machine_mode m = mode; m != VOIDmode; m = mode_table[m].wider)
      if (insn_exists_for_rtx_code(COMPARE, m)) {
        index = convert_rtx_to_mode(m, index, uns);
        break;
      }
  flush_increment_queue();
  flush_pending_stack_adjust();
  index = shield_from_increment_queue(index, 0);
  // The tree reads the index many times, so a memory operand is loaded into a register once.
  if (index->code == MEM)
    index = copy_to_new_reg(index);
  return index;
}

/* A known index: straight to the case holding it, or the default. */
static void jump_to_known_case(nesting_record *w, rtx index, tree x, tree type, int uns,
                               rtx default_label)
{
  tree v = x;
  // The tree was not constant but its expansion was, so a tree constant is rebuilt from it. The
  // high word is -1 only for a negative value of a signed type, which keeps the list comparisons
  // correct.
  if (x->code != INTEGER_CST) {
    int64_t value = const_int_value(index);
    v = language_hooks->convert_to_type(
        type, make_int_constant((uint64_t) value, !uns && value < 0 ? -1 : 0));
  }
  for (case_node *n = w->u.sw.case_tree; n; n = n->right)
    if (!int_cst_less_p(v, n->low) && !int_cst_less_p(n->high, v)) {
      emit_unconditional_jump(node_label(n));
      return;
    }
  emit_unconditional_jump(default_label);
}

static void emit_comparisons(nesting_record *w, tree x, tree type, tree source_type,
                             rtx default_label)
{
  int uns = type->f.unsigned_flag;
  rtx index = comparable_index(x, uns);
  // This must come before balancing, because the search for a known index walks only the right
  // links and would miss nodes moved to the left.
  if (index->code == CONST_INT || x->code == INTEGER_CST) {
    jump_to_known_case(w, index, x, type, uns, default_label);
    return;
  }
  // The weights apply only when the switched type is not an enumeration and all values look like
  // text. The flag is set anew for each switch that gets this far.
  use_character_costs = source_type->code != ENUMERAL_TYPE
                        && case_values_look_like_text(w->u.sw.case_tree);
  balance_case_list(&w->u.sw.case_tree, nullptr);
  emit_case_decision_tree(index, w->u.sw.case_tree, default_label, type);
  emit_jump_unless_barrier(default_label);
}

/* The table of labels after TABLE_LABEL: entry I for the value MIN + I. */
static void emit_case_table(case_node *list, tree type, tree min, tree range,
                            rtx table_label, rtx default_label)
{
  // The span excludes one end: values 3..7 have span 4 and need 5 entries. A case 5..6 then fills
  // entries 2 and 3.
  int64_t entries = (int64_t) int_cst_low(range) + 1;
  rtx_vector *v = alloc_rtx_vector((int) entries);
  for (case_node *n = list; n; n = n->right) {
    uint64_t from = int_cst_low(fold(build(MINUS_EXPR, type, n->low, min)));
    uint64_t to = int_cst_low(fold(build(MINUS_EXPR, type, n->high, min)));
    for (uint64_t i = from; i <= to; i++)
      v->elem[i] = gen_rtx(LABEL_REF, DImode, node_label(n));
  }
  // Slots still null belong to values that no case covers; they lead to the default.
  for (int64_t i = 0; i < entries; i++)
    if (!v->elem[i])
      v->elem[i] = gen_rtx(LABEL_REF, DImode, default_label);
  emit_label_at_end(table_label);
  // Position-independent code stores 32-bit offsets from the table label; otherwise the entries
  // are full 64-bit addresses.
  rtx table = flag_pic ? make_rtx_eEee0(ADDR_DIFF_VEC, SImode,
                                        gen_rtx(LABEL_REF, DImode, table_label), v,
                                        const0_rtx(), const0_rtx())
                       : make_rtx_E(ADDR_VEC, DImode, v);
  emit_jump_insn_at_end(table);
  emit_barrier_at_end();
}

static void emit_jump_table(nesting_record *w, tree x, tree type, case_summary s,
                            rtx table_label, rtx default_label)
{
  if (try_case_index_insn(type, x, s.min, s.range, table_label, default_label))
    return;
  tree nominal = w->u.sw.index_nominal_type;
  // A minimum of 1 or 2 is lowered to 0, so the index needs no offset, at the price of one or two
  // default entries. Cases 1..5 get span 5 and six entries. The table below must be built from
  // these adjusted values.
  if (!optimizing_for_size && int_cst_high(s.min) == 0 && int_cst_low(s.min) > 0
      && int_cst_low(s.min) < 3) {
    s.min = language_hooks->convert_to_type(type, make_int_constant(0, 0));
    s.range = s.max;
  }
  if (!expand_switch_table_jump(nominal, x, s.min, s.range, table_label, default_label))
    abort_here("expand_end_case_type");
  emit_case_table(w->u.sw.case_tree, type, s.min, s.range, table_label, default_label);
}

static bool loop_or_block_note_p(rtx insn)
{
  if (insn->code != NOTE)
    return false;
  int kind = note_kind(insn);
  return kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END
         || kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_END;
}

/* Moves the dispatch code after START to the switch's dispatch point,
   leaving its loop and block notes in front of it. */
static void move_dispatch_code(nesting_record *w, rtx start)
{
  rtx from = insn_next(start), to = current_last_insn();
  for (rtx insn = from, stop = insn_next(to); insn && insn != stop;) {
    // The successor is read before the note is moved, since moving relinks it.
    rtx next = insn_next(insn);
    if (loop_or_block_note_p(insn)) {
      // A note at the front is simply left behind by advancing FROM. Later ones are moved ahead of
      // FROM, and TO steps back if the note was the last insn.
      if (insn == from)
        from = next;
      else {
        if (insn == to)
          to = insn_prev(insn);
        move_insns_after(insn, insn, insn_prev(from));
      }
    }
    if (insn == to)
      break;
    insn = next;
  }
  // Every path must have emitted at least one insn besides such notes; with none there is nothing
  // to move.
  if (!from || from == insn_next(to))
    abort_here("expand_end_case_type");
  move_insns_after(from, to, w->u.sw.dispatch_point);
}

static void expand_dispatch(nesting_record *w, tree source_type, rtx table_label)
{
  tree x = w->u.sw.index_expression, type = x->type;
  if (warn_switch && !w->u.sw.default_label && source_type->code == ENUMERAL_TYPE
      && x->code != INTEGER_CST)
    check_enumeration_coverage(source_type);
  if (!w->u.sw.default_label) {
    // Without a default, unmatched values continue after the body. The label is defined before
    // START is taken, so it stays there when the dispatch code is moved.
    w->u.sw.default_label = make_decl_node(LABEL_DECL, nullptr, nullptr);
    expand_label_definition(w->u.sw.default_label);
  }
  rtx default_label = label_rtx(w->u.sw.default_label);
  rtx start = current_last_insn();
  // The merge and the summary follow only right links, so a tree with left branches is flattened
  // first.
  if (w->u.sw.case_tree && w->u.sw.case_tree->left)
    w->u.sw.case_tree = case_tree_to_list(w->u.sw.case_tree, nullptr);
  // Merging comes before counting, so joined cases count as one range and can tip the choice
  // towards comparisons.
  merge_adjacent_cases(w->u.sw.case_tree);
  case_summary s = summarise_cases(w->u.sw.case_tree, type);
  leave_conditional_cleanup_zone();
  if (s.count == 0) {
    // Even with no cases the index is expanded, for its side effects; its value is discarded.
    expand_expr(x, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
    flush_increment_queue();
    emit_unconditional_jump(default_label);
  } else if (use_comparisons_p(s, x)) {
    emit_comparisons(w, x, type, source_type, default_label);
  } else {
    emit_jump_table(w, x, type, s, table_label, default_label);
  }
  move_dispatch_code(w, start);
}

void expand_end_case_type(tree index, tree source_type)
{
  nesting_record *w = current_function_record->statement_state->innermost_switch;
  if (!w)
    return;
  rtx table_label = new_code_label();
  // Without a separate source type, the index's own type decides about enumeration checks and
  // character weights.
  if (!source_type)
    source_type = index->type;
  flush_pending_stack_adjust();
  if (w->u.sw.dispatch_point)
    warn_unreachable_switch_start();
  if (w->u.sw.dispatch_point && w->u.sw.index_expression->type != error_mark_node())
    expand_dispatch(w, source_type, table_label);
  else
    leave_conditional_cleanup_zone();
  // The exit label is placed after the dispatch code has been moved away, so it ends up behind the
  // switch body.
  if (w->exit_label)
    emit_label_at_end(w->exit_label);
  // The cases are freed while W is still on the nesting stack, and the pointer is cleared so that
  // nothing reaches the freed nodes through it.
  free_case_tree(w->u.sw.case_tree);
  w->u.sw.case_tree = nullptr;
  pop_nesting_down_to(w);
  release_level_temp_slots();
}
