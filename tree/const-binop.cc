/* tree/const-binop.cc: arithmetic on integer, real and complex constant
   nodes, the shared constants of the size types and size arithmetic,
   and the sum splitting that folding re-associates with. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

// Evaluates arithmetic on constant nodes and splits and rejoins sums. const_binop picks the
// integer, real or complex path by its first operand, and the complex path calls back into it for
// the parts. Integer work gets raw words from int_binop_words; int_const_binop then fits them to
// the type and sets the overflow flags. Size results that fit one word come from a hash table of
// shared nodes, created on the first size_constant_of_type call, so a caller must not modify them.
// split_sum and combine_sum_parts are the two halves of re-association.
static open_hash_table *size_constant_table;
// On a hit this node is kept and refilled by the next lookup; on a miss it becomes the table entry
// and a fresh spare has to replace it, or the next lookup would overwrite a stored constant.
static tree spare_size_constant;    /* the probe of every lookup */

/* Two's-complement pair with the overflow answers of its computation. */
struct two_word {
  uint64_t low;
  int64_t high;
};

// Holds for a dividend of 0 to 2^63 - 1 and a divisor of 1 to 2^63 - 1, where one-word unsigned
// division is right for signed and unsigned types alike. A zero divisor fails the test and reaches
// div_and_round_double.
static bool division_shortcut_p(tree c1, tree c2)
{
  return c2->int_cst.high == 0 && (int64_t) c2->int_cst.low > 0
         && !tree_constant_overflow(c1) && !tree_constant_overflow(c2)
         && c1->int_cst.high == 0 && (int64_t) c1->int_cst.low >= 0;
}

static int divide(tree_code code, bool uns, two_word a, two_word b,
                  two_word *out, bool want_remainder)
{
  two_word q, r;
  int overflow = div_and_round_double(code, uns, a.low, a.high, b.low, b.high,
                                      &q.low, &q.high, &r.low, &r.high);
  *out = want_remainder ? r : q;
  return overflow;
}

static int division_result(tree_code code, tree c1, tree c2, bool uns,
                           two_word *out)
{
  two_word a = {c1->int_cst.low, c1->int_cst.high};
  two_word b = {c2->int_cst.low, c2->int_cst.high};
  bool is_mod = code == TRUNC_MOD_EXPR || code == FLOOR_MOD_EXPR
                || code == CEIL_MOD_EXPR || code == ROUND_MOD_EXPR;
  // For these nonnegative operands floor and exact division equal truncation, so just the ceiling
  // codes need their own arithmetic below; the ROUND codes take the general route.
  if (code != ROUND_DIV_EXPR && code != ROUND_MOD_EXPR
      && division_shortcut_p(c1, c2)) {
    if (!is_mod) {
      // Both words are below 2^63, so the sum cannot wrap. CEIL_DIV of 7 by 2 gives (7 + 1) / 2 =
      // 4.
      uint64_t l1 = a.low + (code == CEIL_DIV_EXPR ? b.low - 1 : 0);
      *out = {l1 / b.low, 0};
    } else if (code == CEIL_MOD_EXPR) {
      // The ceiling remainder is zero or negative: 7 by 2 leaves 1, and 1 - 2 = -1 matches 7 - 4 *
      // 2, hence the high word of -1.
      uint64_t r = a.low % b.low;
      *out = r == 0 ? two_word{0, 0} : two_word{r - b.low, -1};
    } else
      *out = {a.low % b.low, 0};
    return 0;
  }
  if (!is_mod) {
    if (b.low == 1 && b.high == 0) {
      *out = a;
      return 0;
    }
    // The nonzero test keeps 0 / 0 from being answered as 1.
    if (a.low == b.low && a.high == b.high && (a.low || a.high)) {
      *out = {1, 0};
      return 0;
    }
  }
  return divide(code, uns, a, b, out, is_mod);
}

/* The two-word result of CODE on the words of C1 and C2; sets *OVERFLOW
   and *NO_OVERFLOW. */
static two_word int_binop_words(tree_code code, tree c1, tree c2, bool uns,
                                int *overflow, int *no_overflow)
{
  uint64_t l1 = c1->int_cst.low, l2 = c2->int_cst.low;
  int64_t h1 = c1->int_cst.high, h2 = c2->int_cst.high;
  unsigned prec = c1->type->typ.precision;
  two_word r = {0, 0};
  switch (code) {
  case BIT_IOR_EXPR: return {l1 | l2, h1 | h2};
  case BIT_XOR_EXPR: return {l1 ^ l2, h1 ^ h2};
  case BIT_AND_EXPR: return {l1 & l2, h1 & h2};
  case BIT_ANDTC_EXPR: return {l1 & ~l2, h1 & ~h2};
  case RSHIFT_EXPR:
  case LSHIFT_EXPR: {
    // A right shift by 3 is passed as a left shift by -3. Shifts set *NO_OVERFLOW, so bits lost
    // when the result is fitted are not reported; the rotates below do not set it.
    int64_t count = code == RSHIFT_EXPR ? -(int64_t) l2 : (int64_t) l2;
    two_word_shift_left(l1, h1, count, prec, &r.low, &r.high, !uns);
    *no_overflow = 1;
    return r;
  }
  case RROTATE_EXPR:
  case LROTATE_EXPR: {
    int64_t count = code == RROTATE_EXPR ? -(int64_t) l2 : (int64_t) l2;
    two_word_rotate_left(l1, h1, count, prec, &r.low, &r.high);
    return r;
  }
  case PLUS_EXPR:
    *overflow = two_word_add(l1, h1, l2, h2, &r.low, &r.high);
    return r;
  case MINUS_EXPR:
    // The negated C2 goes into R and C1 is added to it. Overflow is then read from the signs: it
    // happened if the result has the sign of C2 but not that of C1. In four bits, 7 - (-1) wraps
    // to -8, negative like -1 and unlike 7.
    two_word_negate(l2, h2, &r.low, &r.high);
    two_word_add(l1, h1, r.low, r.high, &r.low, &r.high);
    *overflow = (~(r.high ^ h2) & (r.high ^ h1)) < 0;
    return r;
  case MULT_EXPR:
    *overflow = two_word_multiply(l1, h1, l2, h2, &r.low, &r.high);
    return r;
  case TRUNC_DIV_EXPR: case FLOOR_DIV_EXPR: case CEIL_DIV_EXPR:
  case EXACT_DIV_EXPR: case ROUND_DIV_EXPR: case TRUNC_MOD_EXPR:
  case FLOOR_MOD_EXPR: case CEIL_MOD_EXPR: case ROUND_MOD_EXPR:
    *overflow = division_result(code, c1, c2, uns, &r);
    return r;
  case MIN_EXPR:
  case MAX_EXPR: {
    bool less = uns ? ((uint64_t) h1 < (uint64_t) h2 || (h1 == h2 && l1 < l2))
                    : (h1 < h2 || (h1 == h2 && l1 < l2));
    if (less == (code == MIN_EXPR))
      return {l1, h1};
    return {l2, h2};
  }
  default:
    abort_with_location("fold-const", __LINE__, "int_const_binop");
  }
}

// The result takes the type of C1; C2 gives just its words and flags. A nonzero NOTRUNC skips the
// fitting of a newly made node, but not that of a shared size constant.
tree int_const_binop(tree_code code, tree c1, tree c2, int notrunc)
{
  tree type = c1->type;
  bool uns = type->f.unsigned_flag;
  bool is_size = type->code == INTEGER_TYPE && type_is_sizetype(type);
  int overflow = 0, no_overflow = 0;
  two_word r = int_binop_words(code, c1, c2, uns, &overflow, &no_overflow);
  // True when the high word just repeats the sign of the low one. 2^63 as {2^63, 0} fails:
  // size_constant_of_type rebuilds the high word from the sign and would turn it into -2^63.
  bool one_word = (r.high == 0 && (int64_t) r.low >= 0)
                  || (r.high == -1 && (int64_t) r.low < 0);
  if (is_size && one_word && !overflow && !tree_overflow(c1)
      && !tree_overflow(c2))
    return size_constant_of_type((int64_t) r.low, type);
  tree t = make_int_constant(r.low, r.high);
  t->type = type;
  // Unsigned arithmetic wraps without that being an overflow, except in the size types.
  int reported = (!uns || is_size) && overflow;
  // The fit must stay the left operand of &&: it also cuts the words of T to the type, which a
  // shift needs even though its answer is dropped.
  int ov = notrunc ? reported : fit_constant_to_type(t, reported) && !no_overflow;
  ov |= tree_overflow(c1) | tree_overflow(c2);
  set_tree_overflow(t, ov);
  // A size whose words changed in the fitting is an overflow even if the fit did not say so.
  if (is_size && !tree_overflow(t)
      && (t->int_cst.low != r.low || t->int_cst.high != r.high))
    set_tree_overflow(t, 1);
  set_tree_constant_overflow(t, tree_overflow(t) | tree_constant_overflow(c1)
                                    | tree_constant_overflow(c2));
  return t;
}

/* The real operation, run under the toplevel's floating-point trap
   handler. */
struct real_binop_step {
  tree type;
  ereal_value a, b;
  tree_code code;
  tree result;
};

static void real_const_binop_step(void *data)
{
  real_binop_step *step = (real_binop_step *) data;
  ereal_value v = real_op_by_tree_code(step->code, step->a, step->b);
  v = real_round_for_mode(type_mode(step->type), v);
  step->result = make_real_constant(step->type, v);
}

static tree real_const_binop(tree_code code, tree c1, tree c2)
{
  if (real_nan_p(c1->real_cst.value))
    return c1;
  if (real_nan_p(c2->real_cst.value))
    return c2;
  real_binop_step step = {c1->type, c1->real_cst.value, c2->real_cst.value, code, nullptr};
  int overflow = 0;
  if (!run_with_float_trap_handler(real_const_binop_step, &step)) {
    // A trap leaves no usable result, so a copy of C1 stands in with the overflow flag set. It has
    // to be a copy because the flags are written to it below.
    step.result = duplicate_node(c1);
    overflow = 1;
  }
  tree t = step.result;
  set_tree_overflow(t, overflow | tree_overflow(c1) | tree_overflow(c2));
  set_tree_constant_overflow(t, tree_overflow(t) | tree_constant_overflow(c1)
                                    | tree_constant_overflow(c2));
  return t;
}

static bool integral_code_p(int code)
{
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE
         || code == CHAR_TYPE;
}

static tree complex_const_binop(tree_code code, tree c1, tree c2, int notrunc)
{
  tree r1 = c1->complex.real_part, i1 = c1->complex.imag_part;
  tree r2 = c2->complex.real_part, i2 = c2->complex.imag_part;
  auto op = [notrunc](tree_code c, tree a, tree b) {
    return const_binop(c, a, b, notrunc);
  };
  tree re, im;
  switch (code) {
  case PLUS_EXPR:
    re = op(PLUS_EXPR, r1, r2);
    im = op(PLUS_EXPR, i1, i2);
    break;
  case MINUS_EXPR:
    re = op(MINUS_EXPR, r1, r2);
    im = op(MINUS_EXPR, i1, i2);
    break;
  case MULT_EXPR:
    re = op(MINUS_EXPR, op(MULT_EXPR, r1, r2), op(MULT_EXPR, i1, i2));
    im = op(PLUS_EXPR, op(MULT_EXPR, r1, i2), op(MULT_EXPR, i1, r2));
    break;
  case RDIV_EXPR: {
    // Both parts are divided by the squared magnitude of C2. For (-5 + 10i) / (3 + 4i), M is 25,
    // the real part (-15 + 40) / 25 = 1 and the imaginary part (30 + 20) / 25 = 2. Integral parts
    // truncate.
    tree m = op(PLUS_EXPR, op(MULT_EXPR, r2, r2), op(MULT_EXPR, i2, i2));
    tree_code d = integral_code_p(r1->type->code) ? TRUNC_DIV_EXPR : RDIV_EXPR;
    re = op(d, op(PLUS_EXPR, op(MULT_EXPR, r1, r2), op(MULT_EXPR, i1, i2)), m);
    im = op(d, op(MINUS_EXPR, op(MULT_EXPR, i1, r2), op(MULT_EXPR, r1, i2)), m);
    break;
  }
  default:
    abort_with_location("fold-const", __LINE__, "const_binop");
  }
  return make_complex_constant(c1->type, re, im);
}

// C1 alone selects the path, so C2 must be a constant of the same kind. Other codes give null,
// which callers have to expect.
tree const_binop(tree_code code, tree c1, tree c2, int notrunc)
{
  c1 = strip_mode_preserving_nops(c1);
  c2 = strip_mode_preserving_nops(c2);
  switch (c1->code) {
  case INTEGER_CST:
    return int_const_binop(code, c1, c2, notrunc);
  case REAL_CST:
    return real_const_binop(code, c1, c2);
  case COMPLEX_CST:
    return complex_const_binop(code, c1, c2, notrunc);
  default:
    return nullptr;
  }
}

/* Shared size constants. */

static uint32_t size_constant_hash(const void *entry)
{
  // Covers the same fields that size_constant_equal_p compares; a field hashed but not compared
  // could send equal constants to different slots.
  tree t = (tree) entry;
  uint64_t h = (uint64_t) t->int_cst.high ^ t->int_cst.low
               ^ ((uintptr_t) t->type >> 3);
  return (uint32_t) h ^ ((uint32_t) tree_overflow(t) << 20);
}

static int size_constant_equal_p(const void *stored, const void *element)
{
  tree a = (tree) stored, b = (tree) element;
  return a->int_cst.high == b->int_cst.high && a->int_cst.low == b->int_cst.low
         && a->type == b->type && tree_overflow(a) == tree_overflow(b);
}

/* What fit_constant_to_type does to the spare when it holds NUMBER of
   TYPE, without the call for an integer type and a number from 0 to
   below its sign bit (any number from 0 for 64 bits or more): the words
   stay and the answer is 0. */
static int fit_size_constant(tree t, int64_t number, tree type)
{
  // With precision 8, 127 passes and 128 goes to the full fit. Testing P against 0 and 64 first
  // keeps the shift count within the word.
  unsigned p = type->typ.precision;
  if (type->code == INTEGER_TYPE && number >= 0 && p != 0
      && (p >= 64 || (uint64_t) number < (uint64_t) 1 << (p - 1)))
    return 0;
  return fit_constant_to_type(t, 0);
}

tree size_constant_of_type(int64_t number, tree type)
{
  if (!size_constant_table) {
    size_constant_table = open_hash_create(1024, size_constant_hash,
                                           size_constant_equal_p, nullptr);
    kol_register_cache_table(size_constant_table, nullptr, nullptr);
    spare_size_constant = make_node(INTEGER_CST);
    kol_register_tree_root(&spare_size_constant, 1);
  }
  tree t = spare_size_constant;
  t->int_cst.low = (uint64_t) number;
  t->int_cst.high = number < 0 ? -1 : 0;
  t->type = type;
  // Fit first, then flags, then hash: the fit may change the words, and both the words and the
  // overflow flag enter the hash.
  int ov = fit_size_constant(t, number, type);
  set_tree_overflow(t, ov);
  set_tree_constant_overflow(t, ov);
  void **slot =
      open_hash_slot_with(size_constant_table, t, size_constant_hash(t), 1, size_constant_equal_p);
  if (open_hash_live_p(*slot))
    return (tree) *slot;
  *slot = t;
  spare_size_constant = make_node(INTEGER_CST);
  return t;
}

tree size_constant_of_kind(int64_t number, size_type_kind kind)
{
  return size_constant_of_type(number, size_type_table[kind]);
}

/* Both operands of one size type; else an internal error in CALLER. */
static void check_size_operands(tree s1, tree s2, const char *caller)
{
  tree type = s1->type;
  if (!type || type->code != INTEGER_TYPE || !type_is_sizetype(type)
      || type != s2->type)
    abort_with_location("fold-const", __LINE__, caller);
}

tree size_binop(tree_code code, tree s1, tree s2)
{
  check_size_operands(s1, s2, "size_binop");
  tree type = s1->type;
  if (s1->code == INTEGER_CST && s2->code == INTEGER_CST) {
    // These shortcuts return an operand itself, which is right because both have the same type.
    // int_cst_zero_p and int_cst_one_p refuse overflowed constants, so an overflowed zero or one
    // still goes through int_const_binop.
    if (code == PLUS_EXPR && int_cst_zero_p(s1))
      return s2;
    if ((code == MINUS_EXPR || code == PLUS_EXPR) && int_cst_zero_p(s2))
      return s1;
    if (code == MULT_EXPR && int_cst_one_p(s1))
      return s2;
    return int_const_binop(code, s1, s2, 0);
  }
  if (s1 == error_mark_node() || s2 == error_mark_node())
    return error_mark_node();
  return fold(build(code, type, s1, s2));
}

tree size_diffop(tree s1, tree s2)
{
  check_size_operands(s1, s2, "size_diffop");
  tree type = s1->type;
  if (!type->f.unsigned_flag)
    return size_binop(MINUS_EXPR, s1, s2);
  tree ctype = (type == size_type_table[BITSIZETYPE]
                || type == size_type_table[UBITSIZETYPE])
                   ? size_type_table[SBITSIZETYPE]
                   : size_type_table[SSIZETYPE];
  // Operands that are not both constant are converted first, so that the subtraction is done in
  // the signed type.
  if (s1->code != INTEGER_CST || s2->code != INTEGER_CST)
    return size_binop(MINUS_EXPR, language_hooks->convert_to_type(ctype, s1),
                      language_hooks->convert_to_type(ctype, s2));
  tree zero = language_hooks->convert_to_type(ctype, standard_nodes[SN_INTEGER_ZERO]);
  if (int_cst_equal_p(s1, s2))
    return zero;
  if (int_cst_less_p(s2, s1))
    return language_hooks->convert_to_type(ctype, size_binop(MINUS_EXPR, s1, s2));
  // 3 - 5 is done as 5 - 3 = 2 in the unsigned type, converted, then 0 - 2 = -2 in the signed one,
  // so the unsigned subtraction has no negative result to hold.
  return size_binop(MINUS_EXPR, zero,
                    language_hooks->convert_to_type(ctype, size_binop(MINUS_EXPR, s2, s1)));
}

/* Sums. */

static tree strip_sign_preserving_nops(tree t)
{
  // Stricter than strip_mode_preserving_nops: a conversion from int to unsigned keeps the mode but
  // stays, because dropping it would change the signedness of the sum.
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR
          || t->code == NON_LVALUE_EXPR)) {
    tree op = tree_operand(t, 0);
    if (op == error_mark_node() || !op->type
        || t->type->typ.mode != op->type->typ.mode
        || t->type->f.unsigned_flag != op->type->f.unsigned_flag)
      break;
    t = op;
  }
  return t;
}

static bool floating_type_p(tree type)
{
  return !type ? false
         : type->code == REAL_TYPE
         || (type->code == COMPLEX_TYPE && type->type->code == REAL_TYPE);
}

// A null T gives null, so split_sum can negate parts it did not find. TYPE is saved before the
// conversions are stripped, and the result is brought back to it.
tree negate_expression(tree t)
{
  if (!t)
    return nullptr;
  tree type = t->type;
  t = strip_sign_preserving_nops(t);
  switch (t->code) {
  case INTEGER_CST:
  case REAL_CST:
    if (!type->f.unsigned_flag) {
      tree n = fold(build_unary_node(NEGATE_EXPR, type, t));
      if (!tree_overflow(n))
        return n;
    }
    break;
  case MINUS_EXPR:
    // -(a - b) becomes b - a. With a equal to b in floating point that turns -0 into +0, hence the
    // flag.
    if (!floating_type_p(type) || flag_unsafe_math_optimizations)
      return language_hooks->convert_to_type(
          type, fold(build(MINUS_EXPR, t->type, tree_operand(t, 1),
                           tree_operand(t, 0))));
    break;
  case NEGATE_EXPR:
    return language_hooks->convert_to_type(type, tree_operand(t, 0));
  default:
    break;
  }
  return language_hooks->convert_to_type(type,
                                 fold(build_unary_node(NEGATE_EXPR, t->type, t)));
}

static bool literal_p(tree t)
{
  return t && (t->code == INTEGER_CST || t->code == REAL_CST);
}

// For PLUS_EXPR, IN, or its negation if NEGATE is set, equals the returned part + *CON + *LIT -
// *MINUS_LIT. Absent parts are null, and *LIT and *MINUS_LIT are not both set. x - 5 gives x and
// *MINUS_LIT = 5; with NEGATE it gives -x and *LIT = 5.
tree split_sum(tree in, tree_code code, tree *con, tree *lit, tree *minus_lit,
               int negate)
{
  tree var = nullptr;
  *con = *lit = *minus_lit = nullptr;
  in = strip_sign_preserving_nops(in);
  if (literal_p(in))
    *lit = in;
  else if (in->code == code
           || (!floating_type_p(in->type)
               && ((code == PLUS_EXPR && in->code == MINUS_EXPR)
                   || (code == MINUS_EXPR && in->code == PLUS_EXPR)))) {
    tree op0 = tree_operand(in, 0), op1 = tree_operand(in, 1);
    bool neg1 = in->code == MINUS_EXPR;
    bool neg_lit = false, neg_con = false, neg_var = false;
    if (literal_p(op0))
      *lit = op0, op0 = nullptr;
    else if (literal_p(op1))
      *lit = op1, neg_lit = neg1, op1 = nullptr;
    if (op0 && op0->f.constant_flag)
      *con = op0, op0 = nullptr;
    else if (op1 && op1->f.constant_flag)
      *con = op1, neg_con = neg1, op1 = nullptr;
    // Neither operand was taken out, so IN is kept whole.
    if (op0 && op1)
      var = in;
    else if (op0)
      var = op0;
    else
      var = op1, neg_var = neg1;
    if (neg_lit)
      *minus_lit = *lit, *lit = nullptr;
    if (neg_con)
      *con = negate_expression(*con);
    if (neg_var)
      var = negate_expression(var);
  } else if (in->f.constant_flag)
    *con = in;
  else
    var = in;
  if (negate) {
    // Moving the literal to the other slot negates it without arithmetic, so no overflow can
    // arise.
    if (*lit)
      *minus_lit = *lit, *lit = nullptr;
    else if (*minus_lit)
      *lit = *minus_lit, *minus_lit = nullptr;
    *con = negate_expression(*con);
    var = negate_expression(var);
  }
  return var;
}

tree combine_sum_parts(tree t1, tree t2, tree_code code, tree type)
{
  // With one part absent the other is returned as it is, not converted to TYPE; two nulls give
  // null.
  if (!t1)
    return t2;
  if (!t2)
    return t1;
  auto conv = [type](tree t) { return language_hooks->convert_to_type(type, t); };
  // A part that is itself a sum or difference is joined without fold, which re-associates sums and
  // could split this one again.
  if (t1->code == code || t2->code == code || t1->code == MINUS_EXPR
      || t2->code == MINUS_EXPR) {
    if (code == PLUS_EXPR) {
      if (t1->code == NEGATE_EXPR)
        return build(MINUS_EXPR, type, conv(t2), conv(tree_operand(t1, 0)));
      if (t2->code == NEGATE_EXPR)
        return build(MINUS_EXPR, type, conv(t1), conv(tree_operand(t2, 0)));
    }
    return build(code, type, conv(t1), conv(t2));
  }
  return fold(build(code, type, conv(t1), conv(t2)));
}
