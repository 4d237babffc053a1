/* tree/fold-convert.cc: folding of nop_expr, convert_expr, float_expr and
   fix_trunc_expr: dropping and merging conversions, taking an assignment
   out of one, and converting constants with their overflow flags. */
#include "tree/tree.h"

#include "tree/fold-internal.h"

/* What the merging rules need to know of one type. */
struct conv_kind {
  // Plain copies of the type's properties, so the merging rules below can compare three types side
  // by side.
  bool is_int, is_ptr, is_float, uns;
  unsigned prec;
  machine_mode mode;
};

static conv_kind kind_of(tree type)
{
  return {integral_type_p(type), pointer_type_p(type), floating_type_p(type),
          unsigned_type_p(type), type_precision(type), type_mode(type)};
}

/* (final) (inter) (inside) x may be written (final) x. */
static bool conversions_merge_p(tree final_type, tree inter_type, tree inside_type)
{
  conv_kind fi = kind_of(final_type), in = kind_of(inter_type),
            ins = kind_of(inside_type);
  // The final type fills only part of its mode and the middle type shares that mode, for example 3
  // bits held in 8. The second and last rules then keep the middle conversion.
  bool final_odd = fi.prec != mode_bits(fi.mode) && fi.mode == in.mode;
  // A round trip back to the starting type through something at least as wide loses nothing: int
  // to long to int is the int itself.
  if (inside_type->typ.main_variant == final_type->typ.main_variant
      && ((in.is_int && fi.is_int) || (in.is_float && fi.is_float))
      && in.prec >= fi.prec)
    return true;
  // The inner step widens, or keeps the width, without changing signedness, so the value survives
  // it: short to int to long equals short to long. A pointer as final type is left out.
  if ((((in.is_int || in.is_ptr) && (ins.is_int || ins.is_ptr))
       || (in.is_float && ins.is_float))
      && in.prec >= ins.prec && (in.is_float || in.uns == ins.uns) && !final_odd
      && !fi.is_ptr)
    return true;
  // A zero-extended value is non-negative in the wider signed middle type, so extending it again
  // adds zeros: unsigned 8 bits to signed 16 to 32 equals 8 to 32 directly.
  if (ins.is_int && in.is_int && fi.is_int && ins.prec < in.prec
      && in.prec < fi.prec && ins.uns && !in.uns)
    return true;
  // What is left is integers and pointers whose middle type is wider than at least one end. Signed
  // 32 to 16 to 8 bits merges, since both ways keep the low 8 bits; 32 to 8 to 16 does not,
  // because the middle step drops bits the result needs.
  return !ins.is_float && !in.is_float && !fi.is_float
         && (in.prec > ins.prec || in.prec > fi.prec)
         && !(ins.is_int && in.is_int && ins.uns != in.uns && in.prec < fi.prec)
         && ((in.uns && in.prec > ins.prec) == (fi.uns && fi.prec > in.prec))
         && !(ins.is_ptr && in.prec != fi.prec)
         && !(fi.is_ptr && ins.prec != in.prec) && !final_odd && !fi.is_ptr;
}

tree fold_conversion(fold_state *s)
{
  tree t = s->t, e = tree_operand(t, 0);
  if (e->type == t->type)
    return e;
  if ((e->code == NOP_EXPR || e->code == CONVERT_EXPR) && tree_operand(e, 0)->type
      && e->type && conversions_merge_p(t->type, e->type, tree_operand(e, 0)->type))
    return conv(t->type, tree_operand(e, 0));
  // (T) (x = 5) becomes (x = 5, (T) 5). A bit-field target is excluded, because the value of such
  // an assignment is what the field holds afterwards, which may be narrower than the constant.
  if (e->code == MODIFY_EXPR && tree_operand(e, 1)->f.constant_flag
      && !(tree_operand(e, 0)->code == COMPONENT_REF
           && tree_operand(tree_operand(e, 0), 1)->decl.bit_field_flag)) {
    // The conversion node is reused: its operand is overwritten with the constant, so E must
    // already be in hand for the first half of the compound.
    tree_operand(t, 0) = tree_operand(e, 1);
    tree r = build(COMPOUND_EXPR, t->type, e, fold(t));
    r->f.used_flag = 1;
    return r;
  }
  // Without a constant operand the node stays, but takes over the operand's constant flag.
  if (!s->wins) {
    if (s->op0)
      t->f.constant_flag = s->op0->f.constant_flag;
    return t;
  }
  return fold_conversion_of_constant(t, s->op0);
}

static tree integer_to_integer(tree type, tree c)
{
  // The value is held in two 64-bit words, so a wider type cannot be represented and the caller
  // gets null.
  if (type_precision(type) > 128)
    return nullptr;
  if (type->code == INTEGER_TYPE && type_is_sizetype(type)
      && !tree_constant_overflow(c) && int_cst_compare_host(c, 10000) < 0)
    return size_constant_of_type((int64_t) int_cst_low(c), type);
  tree r = int_cst_of(type, int_cst_low(c), int_cst_high(c));
  // An unsigned 128-bit value with its top bit set, such as 2 to the 127th, looks negative in the
  // signed high word. The bits may fit a signed type while the value does not, so the fitting step
  // is told of the overflow beforehand.
  int already = int_cst_high(c) < 0 && !unsigned_type_p(type)
                && unsigned_type_p(c->type);
  int fitted = fit_constant_to_type(r, already);
  // Not fitting counts as new overflow unless the source was a pointer; a mark already on the
  // source is carried over either way.
  set_tree_overflow(r, (fitted && !pointer_type_p(c->type)) || tree_overflow(c));
  set_tree_constant_overflow(r, tree_overflow(r) || tree_constant_overflow(c));
  return r;
}

/* The value of the integer bound B in the real mode MODE. */
static ereal_value bound_value(tree b, machine_mode mode)
{
  ereal_value v;
  // The high word of an unsigned bound must be read as unsigned, or a set top bit would turn the
  // bound negative.
  if (unsigned_type_p(b->type))
    ereal_from_uint(&v, int_cst_low(b), (uint64_t) int_cst_high(b), mode);
  else
    ereal_from_int(&v, int_cst_low(b), int_cst_high(b), mode);
  return v;
}

/* A real constant truncated toward zero into an integer or pointer type. */
static tree real_to_integer(tree type, tree c)
{
  machine_mode mode = type_mode(c->type);
  ereal_value x = c->real_cst.value, one = standard_real_value(1);
  tree minval = type->typ.minval, maxval = type->typ.maxval;
  ereal_value l = {}, u = {};
  // The limits lie one outside the type's range and are compared strictly, because truncation
  // comes later: for signed 8 bits, 127.9 passes and becomes 127, while 128.0 counts as overflow.
  if (minval)
    l = real_op_by_tree_code(MINUS_EXPR, bound_value(minval, mode), one);
  if (maxval)
    u = real_op_by_tree_code(PLUS_EXPR, bound_value(maxval, mode), one);
  int overflow;
  // A NaN has no integer value; it becomes 0 with overflow set.
  if (real_nan_p(x)) {
    overflow = 1;
    x = standard_real_value(0);
  } else
    /* A type without bounds (a pointer type) has no range to check
       against: every value counts as out of range. */
    overflow = !(minval && real_cmp_values(l, x) == -1 && maxval
                 && real_cmp_values(x, u) == -1);
  uint64_t low;
  int64_t high;
  real_to_two_words(&low, &high, x);
  tree r = int_cst_of(type, low, high);
  set_tree_overflow(r, fit_constant_to_type(r, overflow) || tree_overflow(c));
  set_tree_constant_overflow(r, tree_overflow(r) || tree_constant_overflow(c));
  return r;
}

// Arguments and result of the rounding step travel in one record, since the trap handler passes
// its callback a single pointer.
struct real_conversion_record {
  tree constant;
  tree type;
  tree result;
};

static void real_conversion_step(void *data)
{
  real_conversion_record *rec = (real_conversion_record *) data;
  ereal_value v = real_round_for_mode(type_mode(rec->type),
                                      rec->constant->real_cst.value);
  rec->result = make_real_constant(rec->type, v);
}

static tree real_to_real(tree type, tree c)
{
  // A NaN skips rounding, and the given node itself is retyped and returned, not a copy.
  if (real_nan_p(c->real_cst.value)) {
    c->type = type;
    return c;
  }
  real_conversion_record rec = {c, type, nullptr};
  int overflow = 0;
  // If rounding trapped, the record holds no usable result; a copy of the unrounded constant
  // stands in and is marked as overflowed.
  if (!run_with_float_trap_handler(real_conversion_step, &rec)) {
    rec.result = duplicate_node(c);
    overflow = 1;
  }
  tree r = rec.result;
  set_tree_overflow(r, fit_constant_to_type(r, overflow) || tree_overflow(c));
  set_tree_constant_overflow(r, tree_overflow(r) || tree_constant_overflow(c));
  return r;
}

tree fold_integer_constant_to_type(tree type, tree c)
{
  tree r = integer_to_integer(type, c);
  if (!r)
    return nullptr;
  r->type = type;
  r->f.constant_flag = 1;
  return r;
}

tree fold_conversion_of_constant(tree t, tree c)
{
  tree type = t->type;
  if (integral_type_p(type) || pointer_type_p(type)) {
    if (c->code == INTEGER_CST) {
      tree r = fold_integer_constant_to_type(type, c);
      return r ? r : t;
    }
    // A constant that is neither integer nor real keeps its conversion node, which is just marked
    // constant.
    tree r = t;
    if (c->code == REAL_CST)
      r = real_to_integer(type, c);
    r->type = type;
    r->f.constant_flag = 1;
    return r;
  }
  if (type->code == REAL_TYPE) {
    if (c->code == INTEGER_CST)
      return make_real_from_int_constant(type, c);
    if (c->code == REAL_CST)
      return real_to_real(type, c);
  }
  t->f.constant_flag = 1;
  return t;
}
