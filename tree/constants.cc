/* tree/constants.cc: integer, real, string, complex and vector constant
   nodes, and the predicates and comparisons on constants. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

// Builds constant nodes and answers questions about them: value, sign, order, base-two logarithm,
// and whether they fit a host word or a type. An integer constant is an unsigned low and a signed
// high word; make_int_constant gives it the type int, and a caller wanting another type must set
// it. The zero, one and all-ones tests strip mode-preserving conversions and reject constants
// marked as overflowed. simple_cst_equal compares whole expressions and answers 1 for equal, 0 for
// different and -1 for undecided, so its result must not be used as a plain truth value.
tree make_int_constant(uint64_t low, int64_t high)
{
  tree t = make_node(INTEGER_CST);
  t->int_cst.low = low;
  t->int_cst.high = high;
  t->type = standard_integer_types[SIT_INT];
  return t;
}

// VALUE is stored as given: rounding it to the mode of TYPE is up to the caller, as
// real_const_binop_step does.
tree make_real_constant(tree type, ereal_value value)
{
  tree t = make_node(REAL_CST);
  t->type = type;
  t->real_cst.value = value;
  set_tree_overflow(t, 0);
  set_tree_constant_overflow(t, 0);
  return t;
}

/* The conversion of an integer constant into a real type's mode, run
   under the toplevel's floating-point trap handler. */
struct int_to_real_step {
  tree type;
  tree int_constant;
  ereal_value value;
};

static void int_constant_to_ereal_trapped(void *data)
{
  int_to_real_step *step = (int_to_real_step *) data;
  tree c = step->int_constant;
  machine_mode mode = type_mode(step->type);
  // The same words mean different numbers by signedness: all ones is -1 signed and 2^128 - 1
  // unsigned. A constant without a type is read as signed.
  if (c->type && c->type->f.unsigned_flag)
    ereal_from_uint(&step->value, c->int_cst.low, (uint64_t) c->int_cst.high, mode);
  else
    ereal_from_int(&step->value, c->int_cst.low, c->int_cst.high, mode);
}

tree make_real_from_int_constant(tree type, tree int_constant)
{
  int_to_real_step step = {type, int_constant, {}};
  bool trapped = !run_with_float_trap_handler(int_constant_to_ereal_trapped, &step);
  // After a trap the value may be incomplete, so the standard value 0 replaces it and the result
  // is marked as overflowed.
  if (trapped)
    step.value = standard_real_value(0);
  tree t = make_real_constant(type, step.value);
  set_tree_overflow(t, tree_overflow(int_constant) | trapped);
  set_tree_constant_overflow(t, tree_overflow(t));
  return t;
}

tree make_string_constant(int32_t length, const char *bytes)
{
  tree t = make_node(STRING_CST);
  t->str.length = length;
  t->str.pointer = pool_string_copy(bytes, length);
  return t;
}

tree make_complex_constant(tree type, tree real_part, tree imag_part)
{
  tree t = make_node(COMPLEX_CST);
  t->complex.real_part = real_part;
  t->complex.imag_part = imag_part;
  // Without a TYPE it is derived from the real part, which then must have a type itself.
  t->type = type ? type : complex_type_of(real_part->type);
  set_tree_overflow(t, tree_overflow(real_part) | tree_overflow(imag_part));
  set_tree_constant_overflow(t, tree_constant_overflow(real_part)
                                    | tree_constant_overflow(imag_part));
  return t;
}

tree make_vector_constant(tree type, tree elements)
{
  tree t = make_node(VECTOR_CST);
  t->type = type;
  t->vector.elements = elements;
  bool over = false, cover = false;
  // One overflowed element marks the whole vector; an empty list leaves both flags clear.
  for (tree e = elements; e; e = e->chain) {
    over |= tree_overflow(e->list.value);
    cover |= tree_constant_overflow(e->list.value);
  }
  set_tree_overflow(t, over);
  set_tree_constant_overflow(t, cover);
  return t;
}

static bool conversion_code_p(int code)
{
  return code == NOP_EXPR || code == CONVERT_EXPR || code == NON_LVALUE_EXPR;
}

// Only the mode is compared, so a conversion from int to unsigned of the same mode is removed and
// the result may differ in signedness. The walk stops at error_mark_node and at missing types;
// null gives null.
tree strip_mode_preserving_nops(tree t)
{
  while (t && conversion_code_p(t->code)) {
    tree op = tree_operand(t, 0);
    if (op == error_mark_node() || !op->type || !t->type
        || t->type->typ.mode != op->type->typ.mode)
      break;
    t = op;
  }
  return t;
}

/* The precision in which constants of TYPE are examined. */
static unsigned constant_precision(tree type)
{
  if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE)
    return 64;
  return type->typ.precision;
}

static uint64_t low_mask(unsigned n)
{
  // Shifting a 64-bit word by 64 is undefined, hence the separate case. N = 8 gives 255, N = 0
  // gives 0.
  return n >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << n) - 1;
}

/* The value of integer constant T masked to precision P for the
   power-of-two tests; P = 0 leaves nothing when ZERO_IS_EMPTY. */
static void masked_value(tree t, unsigned p, bool zero_is_empty, uint64_t *low,
                         uint64_t *high)
{
  *low = t->int_cst.low;
  *high = (uint64_t) t->int_cst.high;
  if (p >= 128 || (p == 0 && !zero_is_empty))
    return;
  // P = 72 keeps the low 8 bits of the high word; P = 64 clears the high word and leaves the low
  // one whole.
  if (p > 64)
    *high &= low_mask(p - 64);
  else {
    *high = 0;
    if (p < 64)
      *low &= low_mask(p);
  }
}

/* T, past mode-preserving conversions, is the integer constant LOW
   without overflow, or the complex constant of real part LOW and
   imaginary part 0. */
static int int_cst_small_value_p(tree t, uint64_t low)
{
  if (t->code != INTEGER_CST) /* a constant is no conversion to strip */
    t = strip_mode_preserving_nops(t);
  if (t->code == INTEGER_CST)
    return !tree_constant_overflow(t) && t->int_cst.low == low
           && t->int_cst.high == 0;
  if (t->code == COMPLEX_CST)
    return int_cst_small_value_p(t->complex.real_part, low)
           && int_cst_small_value_p(t->complex.imag_part, 0);
  return 0;
}

int int_cst_zero_p(tree t)
{
  return int_cst_small_value_p(t, 0);
}

int int_cst_one_p(tree t)
{
  return int_cst_small_value_p(t, 1);
}

int integer_all_onesp(tree t)
{
  t = strip_mode_preserving_nops(t);
  if (t->code == COMPLEX_CST)
    return integer_all_onesp(t->complex.real_part)
           && int_cst_zero_p(t->complex.imag_part);
  if (t->code != INTEGER_CST || tree_constant_overflow(t))
    return 0;
  uint64_t low = t->int_cst.low;
  int64_t high = t->int_cst.high;
  // A signed constant is tested as -1, ones in both words whatever its width. An unsigned one
  // needs ones just up to the width of its mode: for 32 bits, low = 2^32 - 1.
  if (!t->type->f.unsigned_flag)
    return low == ~(uint64_t) 0 && high == -1;
  unsigned p = mode_bits(type_mode(t->type));
  if (p < 64)
    return low == low_mask(p);
  if (p > 128)
    tree_abort();
  if (p == 128)
    return high == -1 && low == ~(uint64_t) 0;
  return (uint64_t) high == low_mask(p - 64) && low == ~(uint64_t) 0;
}

// w & (w - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 leaves 8. Zero is excluded
// separately.
static bool single_bit_p(uint64_t w) { return w && !(w & (w - 1)); }

int int_cst_power_of_2_p(tree t)
{
  t = strip_mode_preserving_nops(t);
  if (t->code == COMPLEX_CST)
    return int_cst_power_of_2_p(t->complex.real_part)
           && int_cst_zero_p(t->complex.imag_part);
  if (t->code != INTEGER_CST || tree_constant_overflow(t))
    return 0;
  uint64_t low, high;
  // The mask drops sign-extension bits: an 8-bit -128 is reduced to 0x80 and counts as a power of
  // two.
  masked_value(t, constant_precision(t->type), true, &low, &high);
  return (high == 0 && single_bit_p(low)) || (low == 0 && single_bit_p(high));
}

/* The exact log2 of a word: -1 unless exactly one bit is set. */
static int word_exact_log2(uint64_t w)
{
  return single_bit_p(w) ? __builtin_ctzll(w) : -1;
}

static int word_highest_bit(uint64_t w)
{
  return w ? 63 - __builtin_clzll(w) : -1;
}

/* WORD_LOG of the two-word value of T (the real part of a complex
   constant), masked as masked_value does with ZERO_IS_EMPTY. */
static int two_word_log2(tree t, bool zero_is_empty, int (*word_log)(uint64_t))
{
  t = strip_mode_preserving_nops(t);
  if (t->code == COMPLEX_CST)
    t = t->complex.real_part;
  uint64_t low, high;
  masked_value(t, constant_precision(t->type), zero_is_empty, &low, &high);
  return high ? 64 + word_log(high) : word_log(low);
}

int int_cst_exact_log2(tree t)
{
  return two_word_log2(t, true, word_exact_log2);
}

// For 2^70 + 5 the high word is 64, so the answer is 64 + 6 = 70; zero gives -1. A precision of 0
// leaves the value unmasked here, unlike in int_cst_exact_log2.
int int_cst_floor_log2(tree t)
{
  return two_word_log2(t, false, word_highest_bit);
}

// WHICH picks the standard value 0, 1 or 2. A complex constant matches by its real part if its
// imaginary part is zero.
static int real_cst_equals(tree t, int which)
{
  t = strip_mode_preserving_nops(t);
  if (t->code == COMPLEX_CST)
    return real_cst_equals(t->complex.real_part, which)
           && real_cst_zero_p(t->complex.imag_part);
  return t->code == REAL_CST && !tree_constant_overflow(t)
         && real_cmp_values(t->real_cst.value, standard_real_value(which))
                == 0;
}

int real_cst_zero_p(tree t) { return real_cst_equals(t, 0); }
int real_cst_one_p(tree t) { return real_cst_equals(t, 1); }
int real_cst_two_p(tree t) { return real_cst_equals(t, 2); }

// Strips conversions of any kind, including those that change the mode, and reads the flag of what
// lies beneath.
int constant_ignoring_nops_p(tree t)
{
  while (conversion_code_p(t->code))
    t = tree_operand(t, 0);
  return t->f.constant_flag;
}

// Compares the words alone; types and overflow flags are ignored.
int int_cst_equal_p(tree a, tree b)
{
  if (a == b)
    return 1;
  if (!a || !b || a->code != INTEGER_CST || b->code != INTEGER_CST)
    return 0;
  return a->int_cst.low == b->int_cst.low && a->int_cst.high == b->int_cst.high;
}

// Low words compare unsigned here and in signed_less; the high word alone carries a sign. -1, with
// all bits set, is the largest value here and less than 0 there.
static bool unsigned_less(tree a, tree b)
{
  uint64_t ha = (uint64_t) a->int_cst.high, hb = (uint64_t) b->int_cst.high;
  return ha < hb || (ha == hb && a->int_cst.low < b->int_cst.low);
}

static bool signed_less(tree a, tree b)
{
  return a->int_cst.high < b->int_cst.high
         || (a->int_cst.high == b->int_cst.high
             && a->int_cst.low < b->int_cst.low);
}

int int_cst_less_p(tree a, tree b)
{
  if (a == b)
    return 0;
  bool ua = a->type->f.unsigned_flag, ub = b->type->f.unsigned_flag;
  if (ua != ub) {
    // With mixed signedness the signs decide first: a signed -1 is less than an unsigned 5. Equal
    // signs cannot be negative, since the unsigned constant has sign 0 or 1, so the unsigned
    // comparison is right.
    int sa = int_cst_sign(a), sb = int_cst_sign(b);
    if (sa != sb)
      return sa < sb;
    return unsigned_less(a, b);
  }
  if (!ua)
    return signed_less(a, b);
  return unsigned_less(a, b);
}

int int_cst_order(tree a, tree b)
{
  if (int_cst_less_p(a, b))
    return -1;
  if (int_cst_less_p(b, a))
    return 1;
  return 0;
}

int int_cst_sign(tree t)
{
  if (t->int_cst.low == 0 && t->int_cst.high == 0)
    return 0;
  if (t->type->f.unsigned_flag || t->int_cst.high >= 0)
    return 1;
  return -1;
}

int int_cst_compare_host(tree t, uint64_t u)
{
  // U has no high word, so a nonzero high word settles the order by its sign.
  if (t->int_cst.high < 0)
    return -1;
  if (t->int_cst.high > 0)
    return 1;
  if (t->int_cst.low == u)
    return 0;
  return t->int_cst.low < u ? -1 : 1;
}

// Without POSITIVE the value must fit int64_t; with it, uint64_t. 2^63 passes only with POSITIVE
// set, a signed -5 only with it clear.
int int_cst_fits_host_p(tree t, int positive)
{
  if (t->code != INTEGER_CST || tree_overflow(t))
    return 0;
  int64_t high = t->int_cst.high;
  int64_t low = (int64_t) t->int_cst.low;
  if (high == 0 && low >= 0)
    return 1;
  if (!positive)
    return high == -1 && low < 0 && !t->type->f.unsigned_flag;
  return high == 0;
}

int64_t tree_low_cst(tree t, int positive)
{
  if (!int_cst_fits_host_p(t, positive))
    tree_abort();
  // With POSITIVE a value of 2^63 or more comes back negative; casting it to uint64_t restores it.
  return (int64_t) t->int_cst.low;
}

int int_cst_top_bit(tree t)
{
  uint64_t low;
  int64_t high;
  unsigned bits = mode_bits(type_mode(t->type));
  // Moves the top bit of the mode down to bit 0: an 8-bit 0x80 is shifted by 7 and gives 1.
  two_word_shift_right(t->int_cst.low, t->int_cst.high, bits - 1, 128, &low,
                       &high, 0);
  return low & 1;
}

int int_cst_fits_type_p(tree c, tree type)
{
  tree min = type->typ.minval, max = type->typ.maxval;
  bool uns = type->f.unsigned_flag;
  if (min && max && min->code == INTEGER_CST && max->code == INTEGER_CST) {
    bool above = uns ? unsigned_less(max, c) : signed_less(max, c);
    bool below = uns ? unsigned_less(c, min) : signed_less(c, min);
    if (above || below)
      return 0;
    // The bounds were compared by the signedness of TYPE. If C has the other signedness and a
    // negative high word, its words were misread and the value lies outside: a signed -1 does not
    // fit an unsigned type.
    bool c_unsigned = c->type->f.unsigned_flag;
    if (uns)
      return !(c->int_cst.high < 0 && !c_unsigned);
    return !(c_unsigned && c->int_cst.high < 0);
  }
  if (type->code == INTEGER_TYPE && type->type)
    return int_cst_fits_type_p(c, type->type);
  // The fit may rewrite the node it is given, so it works on a copy and C stays unchanged.
  tree copy = duplicate_node(c);
  copy->type = type;
  return !fit_constant_to_type(copy, 0);
}

/* Codes whose equality simple_cst_equal can judge by their operands. */
static int operands_equal(tree a, tree b)
{
  int cmp = 1;
  for (int i = 0; i < node_operand_counts[a->code]; i++) {
    cmp = simple_cst_equal(tree_operand(a, i), tree_operand(b, i));
    // The first operand pair found different or undecided ends the walk, and its answer is passed
    // on.
    if (cmp != 1)
      return cmp;
  }
  return cmp;
}

static bool unnamed_temporary_p(tree slot)
{
  return slot && slot->code == VAR_DECL && !slot->decl.name && !slot->decl.rtl;
}

static int simple_cst_equal_by_code(tree a, tree b)
{
  switch (a->code) {
  case INTEGER_CST:
    return a->int_cst.low == b->int_cst.low
           && a->int_cst.high == b->int_cst.high;
  case REAL_CST:
    // Compares the stored bytes, not the numbers as real_cst_equals does.
    return !memcmp(&a->real_cst.value, &b->real_cst.value, sizeof(ereal_value));
  case STRING_CST:
    return a->str.length == b->str.length
           && !memcmp(a->str.pointer, b->str.pointer, a->str.length);
  case CONSTRUCTOR:
    /* Different element lists cannot be judged here: -1, not a failure. */
    return tree_operand(a, 1) == tree_operand(b, 1) ? 1 : -1;
  case SAVE_EXPR:
    return simple_cst_equal(tree_operand(a, 0), tree_operand(b, 0));
  case CALL_EXPR: {
    int cmp = simple_cst_equal(tree_operand(a, 0), tree_operand(b, 0));
    if (cmp <= 0)
      return cmp;
    return constant_lists_equal_p(tree_operand(a, 1), tree_operand(b, 1));
  }
  case TARGET_EXPR: {
    int cmp = 1;
    // An unnamed temporary on either side counts as matching the other slot; operand 1 then
    // decides.
    if (!unnamed_temporary_p(tree_operand(a, 0))
        && !unnamed_temporary_p(tree_operand(b, 0)))
      cmp = simple_cst_equal(tree_operand(a, 0), tree_operand(b, 0));
    if (cmp <= 0)
      return cmp;
    return simple_cst_equal(tree_operand(a, 1), tree_operand(b, 1));
  }
  case WITH_CLEANUP_EXPR: {
    int cmp = simple_cst_equal(tree_operand(a, 0), tree_operand(b, 0));
    if (cmp <= 0)
      return cmp;
    return simple_cst_equal(tree_operand(a, 1), tree_operand(b, 1));
  }
  case COMPONENT_REF:
    if (tree_operand(a, 1) != tree_operand(b, 1))
      return 0;
    return simple_cst_equal(tree_operand(a, 0), tree_operand(b, 0));
  case RTL_EXPR:
    return tree_rtl_services->rtx_equal_p((rtx) tree_operand(a, 1), (rtx) tree_operand(b, 1));
  // Declarations match by identity alone, and simple_cst_equal has already answered for identical
  // nodes.
  case FUNCTION_DECL: case CONST_DECL: case VAR_DECL: case PARM_DECL:
    return 0;
  default:
    break;
  }
  if (a->code >= LAST_TREE_CODE)
    return -1;
  if (expression_class_p(node_class_table[a->code]))
    return operands_equal(a, b);
  return -1;
}

// Two nulls are equal. Conversions are skipped on both sides without comparing types or modes, so
// (char) x equals x.
int simple_cst_equal(tree a, tree b)
{
  if (a == b)
    return 1;
  if (!a || !b)
    return 0;
  if (conversion_code_p(a->code)) {
    if (conversion_code_p(b->code))
      return simple_cst_equal(tree_operand(a, 0), tree_operand(b, 0));
    return simple_cst_equal(tree_operand(a, 0), b);
  }
  if (conversion_code_p(b->code))
    return simple_cst_equal(a, tree_operand(b, 0));
  if (a->code != b->code)
    return 0;
  return simple_cst_equal_by_code(a, b);
}

int constant_lists_equal_p(tree a, tree b)
{
  for (; a && b; a = a->chain, b = b->chain)
    if (simple_cst_equal(a->list.value, b->list.value) != 1)
      return 0;
  // At least one list has ended here; both are null only if the lengths agree. An undecided
  // element counted as different above.
  return a == b;
}
