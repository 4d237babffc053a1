/* rtl/simplify-plus-minus.cc: the PLUS/MINUS combiner: a sum of signed
   integer terms flattened, combined pairwise, sorted by precedence and
   rebuilt as a canonical left-leaning chain. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Rewrites op0 plus or minus op1 as a shorter canonical sum, or returns null to leave the
// expression alone. One term_list, local to the entry point, is passed from step to step: flatten,
// merge in place, pack and sort, rebuild. A merge only nulls the absorbed slot, so packing must
// come before the sort and the rebuild read the terms. The operand and CONST counts kept beside
// the terms decide at the end whether the result is worth having.
enum { MAX_SUM_TERMS = 7 };

struct sum_term {
  rtx term;                     /* null once merged into another */
  int negated;
};

struct term_list {
  sum_term t[MAX_SUM_TERMS + 1];
  int count;
  // Size of the sum as given: 2 for the operands plus 1 for each PLUS or MINUS split, so (a + b) -
  // c counts 3.
  int input_ops;
  int input_consts;
};

static void add_term(term_list *list, rtx x, int negated)
{
  list->t[list->count].term = x;
  list->t[list->count++].negated = negated;
}

/* Flattens nested sums and negations into the term list; false when
   the sum needs more terms than there are. */
static bool flatten_terms(term_list *list, machine_mode mode)
{
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < list->count; i++) {
      sum_term &s = list->t[i];
      rtx x = s.term;
      // An integer takes the sign into its value, so no CONST_INT is still negated once flattening
      // ends.
      if (x->code == CONST_INT && s.negated) {
        s.term = negate_const_int(mode, x);
        s.negated = 0;
      } else if (x->code == CONST && rtx_op(x, 0)->code == PLUS
                 && constant_rtx_p(rtx_op(rtx_op(x, 0), 0))
                 && constant_rtx_p(rtx_op(rtx_op(x, 0), 1))
                 && list->count < MAX_SUM_TERMS) {
        s.term = rtx_op(rtx_op(x, 0), 0);
        add_term(list, rtx_op(rtx_op(x, 0), 1), list->t[i].negated);
        list->input_consts++;
      } else if (x->code == PLUS || x->code == MINUS) {
        // Only a PLUS or MINUS fails on a full list; a CONST or NOT is then kept whole as one
        // term.
        if (list->count == MAX_SUM_TERMS)
          return false;
        s.term = rtx_op(x, 0);
        // The right side of a MINUS flips the sign it inherits: in a - (b - c), b stays negated
        // and c gets 1 ^ 1 = 0.
        add_term(list, rtx_op(x, 1), list->t[i].negated ^ (x->code == MINUS));
        list->input_ops++;
      } else if (x->code == NEG) {
        s.term = rtx_op(x, 0);
        s.negated ^= 1;
      } else if (x->code == NOT && list->count < MAX_SUM_TERMS) {
        // Since ~x is -x - 1, the -1 takes the term's old sign before that sign flips; a negated
        // ~x becomes x + 1.
        add_term(list, constm1_rtx(), list->t[i].negated);
        list->t[i].term = rtx_op(x, 0);
        list->t[i].negated ^= 1;
      } else {
        continue;
      }
      changed = true;
    }
  }
  return true;
}

static int count_const_terms(const term_list *list)
{
  int n = 0;
  for (int i = 0; i < list->count; i++)
    n += list->t[i].term && list->t[i].term->code == CONST;
  return n;
}

/* Combines one pair of terms; true when term I absorbed term J. */
static bool combine_pair(term_list *list, int i, int j, machine_mode mode,
                         bool first_pass)
{
  sum_term &a = list->t[i], &b = list->t[j];
  rtx lhs = a.term, rhs = b.term;
  rtx_code code = PLUS;
  if (a.negated == b.negated) {
    if (operands_want_swap_p(lhs, rhs))
      std::swap(lhs, rhs);
  } else {
    code = MINUS;
    if (a.negated)
      std::swap(lhs, rhs);
  }
  rtx tem = simplify_binary_operation(code, mode, lhs, rhs);
  if (!tem)
    return false;
  // A CONST that merely wraps the same two operands has merged nothing, so it counts as a failure.
  if (tem->code == CONST && rtx_op(tem, 0)->code == code
      && rtx_op(rtx_op(tem, 0), 0) == lhs && rtx_op(rtx_op(tem, 0), 1) == rhs)
    return false;
  if (first_pass && tem->code == NOT && rtx_op(tem, 0) == rhs)
    return false;
  // Unlike signs were subtracted with the positive term on the left, so the result is negated only
  // if both were: -x and -y give -(x + y).
  a.negated = a.negated && b.negated;
  if (tem->code == NEG) {
    tem = rtx_op(tem, 0);
    a.negated ^= 1;
  }
  if (tem->code == CONST_INT && a.negated) {
    tem = negate_const_int(mode, tem);
    a.negated = 0;
  }
  a.term = tem;
  b.term = nullptr;
  return true;
}

static void combine_terms(term_list *list, machine_mode mode)
{
  bool first_pass = true, changed;
  do {
    // The first pass merges only constants with constants and forces a second one. Later passes
    // try every pair until nothing changes; each merge removes a term, so the loop ends.
    changed = first_pass;
    for (int i = 0; i < list->count; i++)
      for (int j = i + 1; j < list->count; j++) {
        if (!list->t[i].term || !list->t[j].term)
          continue;
        if (first_pass && !(constant_rtx_p(list->t[i].term)
                            && constant_rtx_p(list->t[j].term)))
          continue;
        if (combine_pair(list, i, j, mode, first_pass))
          changed = true;
      }
    first_pass = false;
  } while (changed);
}

int compare_term_precedence(const void *a, const void *b)
{
  return operand_precedence_rank(((const sum_term *) b)->term)
         - operand_precedence_rank(((const sum_term *) a)->term);
}

/* Drops merged terms and sort, highest rank first (stably). */
static void pack_and_sort(term_list *list)
{
  int n = 0;
  for (int i = 0; i < list->count; i++)
    if (list->t[i].term)
      list->t[n++] = list->t[i];
  list->count = n;
  for (int i = 1; i < n; i++)
    for (int j = i; j > 0 && compare_term_precedence(&list->t[j - 1], &list->t[j]) > 0; j--)
      std::swap(list->t[j - 1], list->t[j]);
}

static rtx rebuild_sum(term_list *list, machine_mode mode)
{
  int first_positive = 0;
  // The head of the chain has no operator to carry a sign, so a positive term is swapped in: -a +
  // b + c becomes (b - a) + c.
  while (first_positive < list->count && list->t[first_positive].negated)
    first_positive++;
  bool negate_all = first_positive == list->count;
  if (negate_all) {
    for (int i = 0; i < list->count; i++)
      list->t[i].negated = 0;
  } else if (first_positive != 0) {
    std::swap(list->t[0], list->t[first_positive]);
  }
  rtx result = list->t[0].term;
  for (int i = 1; i < list->count; i++)
    result = make_rtx_ee(list->t[i].negated ? MINUS : PLUS, mode, result,
                         list->t[i].term);
  return negate_all ? make_rtx_e(NEG, mode, result) : result;
}

rtx combine_plus_minus_terms(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                             int forced)
{
  term_list list;
  memset(&list, 0, sizeof list);
  add_term(&list, op0, 0);
  add_term(&list, op1, code == MINUS);
  list.input_ops = 2;
  if (!flatten_terms(&list, mode))
    return nullptr;
  if (list.count == 2 && !forced)
    return nullptr;
  // Counted before merging, which can change the number of CONST terms.
  list.input_consts += count_const_terms(&list);
  combine_terms(&list, mode);
  pack_and_sort(&list);
  int n = list.count;
  if (n > 1 && list.t[n - 1].term->code == CONST_INT
      && constant_rtx_p(list.t[n - 2].term)) {
    rtx c = list.t[n - 1].term;
    // The integer goes under its neighbour's sign, so with unlike signs it is negated first: -s +
    // 4 becomes -(s + -4).
    if (list.t[n - 1].negated != list.t[n - 2].negated)
      c = negate_const_int(mode, c);
    list.t[n - 2].term =
        rtl_upper_services->add_constant_to_rtx(list.t[n - 2].term, const_int_value(c));
    list.count = --n;
  }
  int consts_now = count_const_terms(&list);
  // With no CONSTs, (a + b) + c starts at 3: three unmerged terms give null, while one merge
  // leaves 2 and passes. A tie passes only if the result has more CONST terms than the input.
  if (!forced && (n + consts_now > list.input_ops
                  || (n + consts_now == list.input_ops
                      && list.input_consts >= consts_now)))
    return nullptr;
  return rebuild_sum(&list, mode);
}
