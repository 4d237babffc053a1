/* c/c-integer-types.cc: the C types for a precision or a machine mode,
   signedness counterparts, and the integer and argument promotions. */
#include "c/c.h"

#include "config/i386/i386.h"

static tree sit(standard_integer_index i) { return standard_integer_types[i]; }

/* The signed and unsigned C integer types in the order in which a
   precision or a mode picks them (several share one on this target). */
static const standard_integer_index preferred_pairs[4][2] = {
    {SIT_INT, SIT_UNSIGNED}, {SIT_SIGNED_CHAR, SIT_UNSIGNED_CHAR},
    {SIT_SHORT, SIT_UNSIGNED_SHORT}, {SIT_LONG, SIT_UNSIGNED_LONG}};

/* The widest literal types exist once the front end has started; the
   tree layer's own start-up (and its tests) may ask before that. */
static tree pair_member(int i, int unsignedp)
{
  if (i < 4)
    return sit(preferred_pairs[i][unsignedp ? 1 : 0]);
  if (i == 4)
    return sit(unsignedp ? SIT_UNSIGNED_LONG_LONG : SIT_LONG_LONG);
  return unsignedp ? c_widest_unsigned_literal_type : c_widest_integer_literal_type;
}
constexpr int PREFERRED_PAIR_COUNT = 6;   /* the four above, long long, widest literal */

static tree mode_type(int i, int unsignedp)
{
  return standard_nodes[(unsignedp ? SN_UINTQI : SN_INTQI) + i];
}

tree c_type_for_precision(unsigned precision, int unsignedp)
{
  for (int i = 0; i < PREFERRED_PAIR_COUNT; i++)
    if (pair_member(i, 0) && pair_member(i, 0)->typ.precision == precision)
      return pair_member(i, unsignedp);
  for (int i = 0; i < 4; i++)
    if (precision <= mode_type(i, 0)->typ.precision)
      return mode_type(i, unsignedp);
  return nullptr;
}

/* The vector modes the target's switches make available. */
static bool vector_mode_supported(machine_mode mode)
{
  bool sse = (target_flag_word & (MASK_SSE | MASK_SSE2)) != 0;
  bool mmx = (target_flag_word & (MASK_MMX | MASK_SSE2)) != 0;
  switch (mode) {
  case V4SFmode: case V4SImode: return sse;
  case V8QImode: case V4HImode: case V2SImode: return mmx;
  case V2SFmode: return (target_flag_word & MASK_3DNOW) != 0;
  default: return false;
  }
}

static tree vector_type_for_mode(machine_mode mode, int unsignedp)
{
  static const struct {
    machine_mode mode;
    standard_node_index signed_node, unsigned_node;
  } rows[] = {{V4SFmode, SN_V4SF, SN_V4SF}, {V2SFmode, SN_V2SF, SN_V2SF},
              {V4SImode, SN_V4SI, SN_V4SI_UNSIGNED}, {V8QImode, SN_V8QI, SN_V8QI_UNSIGNED},
              {V4HImode, SN_V4HI, SN_V4HI_UNSIGNED}, {V2SImode, SN_V2SI, SN_V2SI_UNSIGNED}};
  for (const auto &row : rows)
    if (row.mode == mode)
      return standard_nodes[unsignedp ? row.unsigned_node : row.signed_node];
  return nullptr;
}

tree c_type_for_machine_mode(machine_mode mode, int unsignedp)
{
  for (int i = 0; i < PREFERRED_PAIR_COUNT; i++)
    if (pair_member(i, 0) && type_mode(pair_member(i, 0)) == mode)
      return pair_member(i, unsignedp);
  for (int i = 0; i < 4; i++)
    if (type_mode(mode_type(i, 0)) == mode)
      return mode_type(i, unsignedp);
  if (type_mode(mode_type(4, 0)) == mode)
    return mode_type(4, unsignedp);
  static const standard_node_index reals[3] = {SN_FLOAT, SN_DOUBLE, SN_LONG_DOUBLE};
  for (standard_node_index r : reals)
    if (type_mode(standard_nodes[r]) == mode)
      return standard_nodes[r];
  if (c_string_type && mode == type_mode(c_string_type))
    return c_string_type;
  if (c_string_type && mode == type_mode(pointer_type_to(sit(SIT_INT))))
    return pointer_type_to(sit(SIT_INT));
  if (vector_mode_supported(mode))
    return vector_type_for_mode(mode, unsignedp);
  return nullptr;
}

/* The standard counterpart of TYPE's main variant in the requested
   signedness, or null. */
static tree standard_counterpart(tree type, int unsignedp)
{
  tree main = type->typ.main_variant;
  if (main == sit(SIT_CHAR))
    return sit(unsignedp ? SIT_UNSIGNED_CHAR : SIT_SIGNED_CHAR);
  for (int i = 0; i < PREFERRED_PAIR_COUNT; i++)
    if (pair_member(i, 0) && (main == pair_member(i, 0) || main == pair_member(i, 1)))
      return pair_member(i, unsignedp);
  for (int i = 4; i >= 0; i--)
    if (main == mode_type(i, 0) || main == mode_type(i, 1))
      return mode_type(i, unsignedp);
  return nullptr;
}

tree c_unsigned_variant(tree type)
{
  tree t = standard_counterpart(type, 1);
  return t ? t : c_variant_with_signedness(1, type);
}

tree c_signed_variant(tree type)
{
  tree t = standard_counterpart(type, 0);
  return t ? t : c_variant_with_signedness(0, type);
}

tree c_variant_with_signedness(int unsignedp, tree type)
{
  tree_code code = type->code;
  if ((code != INTEGER_TYPE && code != ENUMERAL_TYPE && code != BOOLEAN_TYPE
       && code != CHAR_TYPE)
      || (bool) type->f.unsigned_flag == (bool) unsignedp)
    return type;
  unsigned p = type->typ.precision;
  static const int pair_order[PREFERRED_PAIR_COUNT] = {1, 0, 2, 3, 4, 5};
  for (int i : pair_order)
    if (pair_member(i, 0) && pair_member(i, 0)->typ.precision == p)
      return pair_member(i, unsignedp);
  for (int i = 4; i >= 0; i--)
    if (mode_type(i, 0)->typ.precision == p)
      return mode_type(i, unsignedp);
  return type;
}

int minimum_precision_of(tree value, int unsignedp)
{
  if (int_cst_sign(value) < 0)
    value = fold(build_unary_node(BIT_NOT_EXPR, value->type, value));
  int bits = int_cst_zero_p(value) ? 1 : int_cst_floor_log2(value) + 1;
  return bits + (unsignedp ? 0 : 1);
}

int c_promoting_integer_type_test(tree type)
{
  unsigned int_precision = sit(SIT_INT)->typ.precision;
  switch (type->code) {
  case INTEGER_TYPE: {
    tree main = type->typ.main_variant;
    return main == sit(SIT_CHAR) || main == sit(SIT_SIGNED_CHAR)
           || main == sit(SIT_UNSIGNED_CHAR) || main == sit(SIT_SHORT)
           || main == sit(SIT_UNSIGNED_SHORT) || type->typ.precision < int_precision;
  }
  case BOOLEAN_TYPE:
    return 1;
  case ENUMERAL_TYPE:
    return type->typ.precision < int_precision;
  default:
    return 0;
  }
}

tree c_promoted_argument_type(tree type)
{
  if (type->typ.main_variant == standard_nodes[SN_FLOAT])
    return standard_nodes[SN_DOUBLE];
  if (!c_promoting_integer_type_test(type))
    return nullptr;
  if (type->f.unsigned_flag
      && (c_traditional || type->typ.precision == sit(SIT_INT)->typ.precision))
    return sit(SIT_UNSIGNED);
  return sit(SIT_INT);
}

int parameters_self_promoting_p(tree types)
{
  for (tree t = types; t; t = t->chain) {
    tree type = t->list.value;
    if (!t->chain && type != void_type())
      return 0;
    if (!type || type->typ.main_variant == standard_nodes[SN_FLOAT]
        || c_promoting_integer_type_test(type))
      return 0;
  }
  return 1;
}

tree strip_array_types(tree type)
{
  while (type->code == ARRAY_TYPE)
    type = type->type;
  return type;
}
