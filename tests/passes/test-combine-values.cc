/* tests/passes/test-combine-values.cc: the combiner's simplifier checked
   by value.  Random integer expressions over three registers and the
   boundary constants (0, 1, -1, the most negative and positive values of
   each width, shift counts at width - 1) are simplified from the leaves
   up, and the result must compute the same value as the given
   expression for every register value of a set of boundary values.  A
   result holding an operation the evaluator does not know is passed
   over.  Shift counts stay below the width, where they have a value.
   A register replaced by an expression in a SET is checked the same
   way. */
#include "tests/passes/combine-fixture.h"

#include <cstdint>
#include <random>

namespace {

using namespace combine_test;

struct CombineValues : CombineTablesTest {};

/* Register values, each seen in the register's mode. */
struct env {
  uint64_t value[3];
};

unsigned width(machine_mode m)
{
  return mode_bits(m);
}

/* V as a value of MODE: its low bits sign-extended. */
uint64_t in_mode(uint64_t v, machine_mode m)
{
  return (uint64_t) sign_extend_to_mode_width((int64_t) (v & mode_mask(m)), m);
}

bool evaluate(rtx x, const env &e, uint64_t *out);

bool evaluate_comparison(rtx x, const env &e, bool *holds)
{
  machine_mode m = rtx_mode_of(rtx_op(x, 0));
  if (m == VOIDmode)
    m = rtx_mode_of(rtx_op(x, 1));
  if (m == VOIDmode || mode_class(m) != MODE_CLASS_INT)
    return false;
  uint64_t a, b;
  if (!evaluate(rtx_op(x, 0), e, &a) || !evaluate(rtx_op(x, 1), e, &b))
    return false;
  a = in_mode(a, m);
  b = in_mode(b, m);
  uint64_t ua = a & mode_mask(m), ub = b & mode_mask(m);
  int64_t sa = (int64_t) a, sb = (int64_t) b;
  switch (x->code) {
  case EQ: *holds = a == b; return true;
  case NE: *holds = a != b; return true;
  case LT: *holds = sa < sb; return true;
  case LE: *holds = sa <= sb; return true;
  case GT: *holds = sa > sb; return true;
  case GE: *holds = sa >= sb; return true;
  case LTU: *holds = ua < ub; return true;
  case LEU: *holds = ua <= ub; return true;
  case GTU: *holds = ua > ub; return true;
  case GEU: *holds = ua >= ub; return true;
  default: return false;
  }
}

/* The value of X (canonical in X's mode), or false when X holds what
   the evaluator does not know or what has no defined value. */
bool evaluate(rtx x, const env &e, uint64_t *out)
{
  machine_mode m = rtx_mode_of(x);
  if (x->code == CONST_INT) {
    *out = (uint64_t) const_int_value(x);
    return true;
  }
  if (m == VOIDmode || mode_class(m) != MODE_CLASS_INT)
    return false;
  unsigned w = width(m);
  uint64_t a = 0, b = 0, r = 0;
  switch (x->code) {
  case REG: {
    int i = reg_number(x) - 60;
    if (i < 0 || i > 2)
      return false;
    r = e.value[i];
    break;
  }
  case SUBREG: {
    rtx inner = subreg_inner(x);
    machine_mode im = rtx_mode_of(inner);
    if (!subreg_is_lowpart(x) || im == VOIDmode || width(im) < w || !evaluate(inner, e, &a))
      return false;
    r = a;
    break;
  }
  case TRUNCATE:
    if (!evaluate(rtx_op(x, 0), e, &a))
      return false;
    r = a;
    break;
  case SIGN_EXTEND:
  case ZERO_EXTEND: {
    machine_mode im = rtx_mode_of(rtx_op(x, 0));
    if (im == VOIDmode || !evaluate(rtx_op(x, 0), e, &a))
      return false;
    r = x->code == SIGN_EXTEND ? in_mode(a, im) : a & mode_mask(im);
    break;
  }
  case NEG:
  case NOT:
  case ABS:
    if (!evaluate(rtx_op(x, 0), e, &a))
      return false;
    a = in_mode(a, m);
    r = x->code == NEG ? -a : x->code == NOT ? ~a : ((int64_t) a < 0 ? -a : a);
    break;
  case PLUS:
  case MINUS:
  case MULT:
  case AND:
  case IOR:
  case XOR:
  case SMIN:
  case SMAX:
  case UMIN:
  case UMAX:
  case UDIV:
  case UMOD:
    if (!evaluate(rtx_op(x, 0), e, &a) || !evaluate(rtx_op(x, 1), e, &b))
      return false;
    a = in_mode(a, m);
    b = in_mode(b, m);
    switch (x->code) {
    case PLUS: r = a + b; break;
    case MINUS: r = a - b; break;
    case MULT: r = a * b; break;
    case AND: r = a & b; break;
    case IOR: r = a | b; break;
    case XOR: r = a ^ b; break;
    case SMIN: r = (int64_t) a < (int64_t) b ? a : b; break;
    case SMAX: r = (int64_t) a > (int64_t) b ? a : b; break;
    case UMIN: r = (a & mode_mask(m)) < (b & mode_mask(m)) ? a : b; break;
    case UMAX: r = (a & mode_mask(m)) > (b & mode_mask(m)) ? a : b; break;
    default:
      if ((b & mode_mask(m)) == 0)
        return false;
      r = x->code == UDIV ? (a & mode_mask(m)) / (b & mode_mask(m))
                          : (a & mode_mask(m)) % (b & mode_mask(m));
      break;
    }
    break;
  case ASHIFT:
  case LSHIFTRT:
  case ASHIFTRT:
  case ROTATE:
  case ROTATERT: {
    if (!evaluate(rtx_op(x, 0), e, &a) || !evaluate(rtx_op(x, 1), e, &b))
      return false;
    /* A count outside the width has no defined value. */
    if (b >= w)
      return false;
    a = in_mode(a, m);
    uint64_t ua = a & mode_mask(m);
    switch (x->code) {
    case ASHIFT: r = a << b; break;
    case LSHIFTRT: r = ua >> b; break;
    case ASHIFTRT: r = (uint64_t) ((int64_t) a >> b); break;
    case ROTATE: r = b ? (ua << b) | (ua >> (w - b)) : ua; break;
    default: r = b ? (ua >> b) | (ua << (w - b)) : ua; break;
    }
    break;
  }
  case ZERO_EXTRACT:
  case SIGN_EXTRACT: {
    rtx len = rtx_op(x, 1), pos = rtx_op(x, 2);
    machine_mode im = rtx_mode_of(rtx_op(x, 0));
    if (len->code != CONST_INT || pos->code != CONST_INT || im == VOIDmode
        || !evaluate(rtx_op(x, 0), e, &a))
      return false;
    int64_t l = const_int_value(len), p = const_int_value(pos);
    if (l <= 0 || p < 0 || l + p > (int64_t) width(im) || l > 64)
      return false;
    uint64_t field =
        ((a & mode_mask(im)) >> p) & (l == 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << l) - 1);
    if (x->code == SIGN_EXTRACT && l < 64 && (field >> (l - 1)) & 1)
      field |= ~(uint64_t) 0 << l;
    r = field;
    break;
  }
  case EQ:
  case NE:
  case LT:
  case LE:
  case GT:
  case GE:
  case LTU:
  case LEU:
  case GTU:
  case GEU: {
    bool holds;
    if (!evaluate_comparison(x, e, &holds))
      return false;
    r = holds;
    break;
  }
  case IF_THEN_ELSE: {
    bool holds;
    if (!evaluate_comparison(rtx_op(x, 0), e, &holds))
      return false;
    if (!evaluate(rtx_op(x, holds ? 1 : 2), e, &r))
      return false;
    break;
  }
  default: return false;
  }
  *out = in_mode(r, m);
  return true;
}

const int64_t boundary_constants[] = {0,
                                      1,
                                      -1,
                                      2,
                                      3,
                                      7,
                                      8,
                                      -8,
                                      127,
                                      -128,
                                      255,
                                      256,
                                      15,
                                      63,
                                      31,
                                      32,
                                      0x7fffffff,
                                      -0x7fffffffll - 1,
                                      0xffffffffll,
                                      INT64_MAX,
                                      INT64_MIN,
                                      0x100,
                                      -2};

const machine_mode modes[] = {DImode, SImode, QImode};

struct generator {
  std::mt19937_64 rng;
  /* Registers are read in DImode only, narrower values as low parts
     (the registers' known bits are facts of their DImode values). */
  bool word_registers;
  int pick(int n) { return (int) (rng() % (uint64_t) n); }
  machine_mode narrower(machine_mode m)
  {
    return m == DImode ? (pick(2) ? SImode : QImode) : QImode;
  }
  rtx constant(machine_mode m)
  {
    int64_t c =
        boundary_constants[pick((int) (sizeof boundary_constants / sizeof *boundary_constants))];
    return cint(sign_extend_to_mode_width(c, m));
  }
  rtx leaf_register(machine_mode m)
  {
    if (word_registers && m != DImode)
      return gen_rtx_SUBREG(m, r(60 + pick(3)), 0);
    return r(60 + pick(3), m);
  }
  rtx leaf(machine_mode m)
  {
    if (pick(3) == 0)
      return constant(m);
    return leaf_register(m);
  }
  /* An operand whose mode matters to its user: never a CONST_INT. */
  rtx moded(machine_mode m, int depth)
  {
    rtx x = expr(m, depth);
    return x->code == CONST_INT ? leaf_register(m) : x;
  }
  /* The forms the simplifier's rules look for, with their constants at
     the edges: a field's sign extension, the remainder of an alignment,
     a sign-extended sum, an IOR into one, conditional values, a rotation
     in two shifts, a flipped sign bit, a truth value less one. */
  rtx shaped(machine_mode m, int depth)
  {
    unsigned w = width(m);
    rtx a = moded(m, depth - 1), b = expr(m, depth - 1);
    int i = pick((int) w - 1);
    int64_t bit = sign_extend_to_mode_width((int64_t) ((uint64_t) 1 << i), m);
    switch (pick(10)) {
    case 0:
      return bin(PLUS, m,
                 bin(XOR, m,
                     bin(AND, m, a,
                         cint(sign_extend_to_mode_width((int64_t) (((uint64_t) 2 << i) - 1), m))),
                     cint(bit)),
                 cint(sign_extend_to_mode_width(-bit, m)));
    case 1:
      return bin(MINUS, m, a, bin(AND, m, copy_rtx(a), cint(sign_extend_to_mode_width(-bit, m))));
    case 2: {
      int n = 1 + pick((int) w - 1);
      int64_t k =
          sign_extend_to_mode_width((int64_t) ((uint64_t) const_int_value(constant(m)) << n), m);
      rtx e = bin(ASHIFTRT, m, bin(PLUS, m, bin(ASHIFT, m, a, cint(n)), cint(k)), cint(n));
      return bin(pick(2) ? PLUS : MULT, m, e, b);
    }
    case 3: {
      int n = pick((int) w);
      return bin(IOR, m, bin(ASHIFTRT, m, bin(PLUS, m, a, constant(m)), cint(n)), constant(m));
    }
    case 4:
      return make_rtx_eee(IF_THEN_ELSE, m, bin(NE, VOIDmode, a, cint(0)),
                          bin(PLUS, m, copy_rtx(b), constant(m)), b);
    case 5:
      return make_rtx_eee(IF_THEN_ELSE, m, bin(pick(2) ? GE : GT, VOIDmode, a, cint(0)),
                          copy_rtx(a), un(NEG, m, copy_rtx(a)));
    case 6:
      return make_rtx_eee(IF_THEN_ELSE, m, bin(pick(2) ? GTU : LT, VOIDmode, a, b), copy_rtx(a),
                          copy_rtx(b));
    case 7: {
      int n = 1 + pick((int) w - 1);
      return bin(IOR, m, bin(ASHIFT, m, a, cint(n)), bin(LSHIFTRT, m, copy_rtx(a), cint(w - n)));
    }
    case 8: return bin(XOR, m, bin(LSHIFTRT, m, a, cint(w - 1)), cint(1));
    default:
      return make_rtx_eee(IF_THEN_ELSE, m, bin(NE, VOIDmode, a, cint(0)), constant(m), cint(0));
    }
  }
  rtx comparison(int depth)
  {
    static const rtx_code codes[] = {EQ, NE, LT, LE, GT, GE, LTU, LEU, GTU, GEU};
    machine_mode m = modes[pick(3)];
    return bin(codes[pick(10)], VOIDmode, moded(m, depth - 1), expr(m, depth - 1));
  }
  rtx expr(machine_mode m, int depth)
  {
    if (depth <= 0 || pick(5) == 0)
      return leaf(m);
    unsigned w = width(m);
    switch (pick(16)) {
    case 7:
    case 8: return shaped(m, depth);
    case 0: {
      static const rtx_code codes[] = {NEG, NOT, ABS};
      return un(codes[pick(3)], m, moded(m, depth - 1));
    }
    case 1:
      if (m == QImode)
        return leaf(m);
      {
        machine_mode n = narrower(m);
        return un(pick(2) ? SIGN_EXTEND : ZERO_EXTEND, m, moded(n, depth - 1));
      }
    case 2:
      if (m == DImode)
        return leaf(m);
      return pick(2) ? un(TRUNCATE, m, moded(DImode, depth - 1))
                     : gen_rtx_SUBREG(m, moded(DImode, depth - 1), 0);
    case 3:
    case 4: {
      static const rtx_code codes[] = {ASHIFT, LSHIFTRT, ASHIFTRT, ROTATE};
      static const int counts[] = {1, 2, 3, 4, 7, 8, 31, 32, 56, 63};
      int c = counts[pick(10)];
      if ((unsigned) c >= w)
        c = (int) w - 1 - pick(2);
      return bin(codes[pick(4)], m, moded(m, depth - 1), cint(c));
    }
    case 6: {
      /* A field of a register's value, or an unsigned division by a
         constant. */
      if (pick(2)) {
        int len = 1 + pick((int) w - 1), pos = pick((int) w - len + 1);
        return make_rtx_eee(pick(2) ? ZERO_EXTRACT : SIGN_EXTRACT, m, moded(m, depth - 1),
                            cint(len), cint(pos));
      }
      static const int64_t divisors[] = {1, 2, 3, 8, 10, 16, 255, 1ll << 40};
      int64_t d = sign_extend_to_mode_width(divisors[pick(8)], m);
      if (d == 0)
        d = 3;
      return bin(pick(2) ? UDIV : UMOD, m, moded(m, depth - 1), cint(d));
    }
    case 5: {
      rtx c = comparison(depth);
      return pick(2) ? make_rtx_ee(rtx_code_of(c), m, rtx_op(c, 0), rtx_op(c, 1))
                     : make_rtx_eee(IF_THEN_ELSE, m, c, expr(m, depth - 1), expr(m, depth - 1));
    }
    default: {
      static const rtx_code codes[] = {PLUS, MINUS, MULT, AND,  IOR,  XOR,  PLUS,
                                       AND,  IOR,   SMIN, SMAX, UMIN, UMAX, MINUS};
      rtx_code code = codes[pick(14)];
      rtx a = moded(m, depth - 1);
      rtx b = pick(2) ? constant(m) : expr(m, depth - 1);
      if (rtx_class(code) == 'c' && a->code == CONST_INT) {
        rtx t = a;
        a = b;
        b = t;
      }
      return bin(code, m, a, b);
    }
    }
  }
};

/* Simplifies N random expressions from SEED and compares the values of
   each with its simplified form for register values drawn from VALUES
   (one list a register); returns how many values were compared. */
int check_values(uint64_t seed, int n_expressions, const std::vector<uint64_t> *values,
                 bool word_registers)
{
  generator g;
  g.rng.seed(seed);
  g.word_registers = word_registers;
  int checked = 0, failures = 0;
  for (int n = 0; n < n_expressions && failures < 10; n++) {
    machine_mode m = modes[g.pick(3)];
    rtx given = g.expr(m, 4);
    rtx before = copy_rtx(given);
    rtx result = resimplify_expression(given);
    if (result->code == CLOBBER)
      continue;
    std::mt19937_64 pick_values(n);
    for (int k = 0; k < 60; k++) {
      env e;
      for (int i = 0; i < 3; i++)
        e.value[i] = values[i][pick_values() % values[i].size()];
      uint64_t want, got;
      if (!evaluate(before, e, &want) || !evaluate(result, e, &got))
        break;
      checked++;
      if (in_mode(want, m) != in_mode(got, m)) {
        ADD_FAILURE() << rtx_text(before) << "\nbecame\n"
                      << rtx_text(result) << "\nwith " << (int64_t) e.value[0] << ", "
                      << (int64_t) e.value[1] << ", " << (int64_t) e.value[2] << ": "
                      << (int64_t) want << " for " << (int64_t) got;
        failures++;
        break;
      }
    }
  }
  return checked;
}

constexpr int expression_count = 40000;
constexpr uint64_t expression_seed = 1;

TEST_F(CombineValues, SimplifiedExpressionsKeepTheirValues)
{
  std::vector<uint64_t> values;
  for (int64_t c : boundary_constants)
    values.push_back((uint64_t) c);
  std::mt19937_64 rng(1);
  for (int i = 0; i < 8; i++)
    values.push_back(rng());
  const std::vector<uint64_t> each[3] = {values, values, values};
  int checked = check_values(expression_seed, expression_count, each, false);
  EXPECT_GT(checked, 10000);
}

/* The same with what the combiner knows of the registers over the
   function: register 60 holds a byte, 61 is 0 or 1, 62 is 0 or -1. */
TEST_F(CombineValues, KnownBitsKeepTheValues)
{
  facts[60].known_nonzero_bits = 0xff;
  facts[60].known_sign_copies = 56;
  facts[61].known_nonzero_bits = 1;
  facts[61].known_sign_copies = 63;
  facts[62].known_nonzero_bits = ~(uint64_t) 0;
  facts[62].known_sign_copies = 64;
  known_bits_valid = true;
  const std::vector<uint64_t> each[3] = {
      {0, 1, 2, 7, 8, 15, 16, 127, 128, 129, 200, 254, 255}, {0, 1}, {0, ~(uint64_t) 0}};
  int checked = check_values(expression_seed + 1, expression_count, each, true);
  EXPECT_GT(checked, 10000);
}

/* A register replaced by an expression in a SET, as a merge does: the
   SET's source computes the value the given source had with the
   register holding the expression's value. */
TEST_F(CombineValues, SubstitutionKeepsTheValues)
{
  std::vector<uint64_t> values;
  for (int64_t c : boundary_constants)
    values.push_back((uint64_t) c);
  generator g;
  g.rng.seed(expression_seed + 2);
  g.word_registers = true;
  int checked = 0, failures = 0;
  for (int n = 0; n < expression_count && failures < 10; n++) {
    machine_mode m = modes[g.pick(3)];
    rtx source = g.expr(m, 3);
    rtx value = g.moded(DImode, 2);
    rtx before = copy_rtx(source);
    rtx result = combine_substitute(set(r(70, m), source), r(60), value);
    if (!result || result->code != SET)
      continue;
    std::mt19937_64 pick_values(n);
    for (int k = 0; k < 40; k++) {
      env e;
      for (int i = 0; i < 3; i++)
        e.value[i] = values[pick_values() % values.size()];
      env replaced = e;
      uint64_t want, got;
      if (!evaluate(value, e, &replaced.value[0]) || !evaluate(before, replaced, &want)
          || !evaluate(set_src(result), e, &got))
        break;
      checked++;
      if (in_mode(want, m) != in_mode(got, m)) {
        ADD_FAILURE() << rtx_text(before) << "\nwith (reg 60) = " << rtx_text(value) << "\nbecame\n"
                      << rtx_text(set_src(result)) << "\nwith " << (int64_t) e.value[0] << ", "
                      << (int64_t) e.value[1] << ", " << (int64_t) e.value[2] << ": "
                      << (int64_t) want << " for " << (int64_t) got;
        failures++;
        break;
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

} // namespace
