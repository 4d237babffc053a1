/* tests/passes/test-combine-simplify.cc: the combiner's expression
   simplifier over a table of expressions and their simplified forms,
   the given expression left unchanged, and a substitution that produces
   one of those forms. */
#include "toplevel/toplevel.h"
#include "tests/passes/insn-chain-fixture.h"
#include "passes/combine-internal.h"
#include "base/flag-options.h"
#include "tree/tree.h"

#include <string>

namespace {

// Each row of the two tables holds functions that build an expression, so nothing is built until a
// test body calls them. The table tests build the given expression, copy it, run
// combine_resimplify and compare the outcome with the expected form or with the copy. The last two
// tests go through combine_substitute instead, where a null result means the substitution was
// refused. Matching is by shape, not by value, so a different but equivalent form fails. The one
// global the code writes is flag_unsafe_math_optimizations, which the real-number table must put
// back to 0 when it ends.
struct CombineSimplify : InsnChainTest {};

// The arguments are swapped on the way to reg so that the mode can default. DImode matters to the
// numbers in the tables: shift counts such as 5 and 59 form a rotation only because they add up to
// 64.
rtx r(int regno, machine_mode mode = DImode) { return reg(mode, regno); }
// The mode belongs to the new outer node only; the operand keeps its own. In a narrow row each
// nested call must therefore name its mode again, while a truncation of an extension leaves it out
// inside on purpose: SImode register, DImode extension, SImode result.
rtx e1(rtx_code code, rtx a, machine_mode mode = DImode) { return make_rtx_e(code, mode, a); }
// Comparisons take the DImode default as well, so e2(LT, X(), Y()) is a 64-bit truth value of 0 or
// 1 that can stand in a sum or an exclusive or.
rtx e2(rtx_code code, rtx a, rtx b, machine_mode mode = DImode)
{
  return make_rtx_ee(code, mode, a, b);
}
// Register 60 in DImode. Rows that need another mode write r(60, SImode) or the like, with the
// same number but a different expression.
rtx X() { return r(60); }
rtx Y() { return r(61); }
// Serves only as the destination of the patterns in SubstitutionSimplifies; no table row uses it.
rtx Z() { return r(62); }

// Builds the index operand of a VEC_SELECT that picks a single element: a PARALLEL without a mode,
// holding the one constant k.
rtx selector(int k)
{
  rtx_vector *v = alloc_rtx_vector(1);
  v->elem[0] = cint(k);
  return make_rtx_E(PARALLEL, VOIDmode, v);
}

struct SimplifyCase {
  const char *what;
  // A plain function pointer, so the lambdas in the tables must not capture anything.
  rtx (*given)();
  // A null is allowed only in simplify_cases, where Table tests for it. UnsafeMathTable calls this
  // pointer without a check, so each row there needs a form.
  rtx (*expected)();            /* null: the expression stays as given */
};

// Some rows worked through: for x = 29, x & -8 is 24 and 29 - 24 = 5, which is 29 & 7. (x << 2) /
// 8 drops the top two bits and then shifts right by 3, so 61 bits remain, hence the mask of 61
// ones over x >> 1. A zero-extended 0xffffffff is its own absolute value and truncates to -1,
// whereas an SImode ABS of it would give 1, so that row stays.
const SimplifyCase simplify_cases[] = {
    {"the remainder of an alignment", [] { return e2(MINUS, X(), e2(AND, X(), cint(-8))); },
     [] { return e2(AND, X(), cint(7)); }},
    {"the remainder of an alignment in a narrow mode",
     [] { return e2(MINUS, r(60, SImode), e2(AND, r(60, SImode), cint(-16), SImode), SImode); },
     [] { return e2(AND, r(60, SImode), cint(15), SImode); }},
    {"any mask of the minuend leaves the bits it cleared",
     [] { return e2(MINUS, X(), e2(AND, X(), cint(-7))); }, [] { return e2(AND, X(), cint(6)); }},
    {"the masked register must be the minuend",
     [] { return e2(MINUS, X(), e2(AND, Y(), cint(-8))); }, nullptr},
    {"the constant of an inner sum goes outermost",
     [] { return e2(PLUS, e2(PLUS, X(), cint(4)), Y()); },
     [] { return e2(PLUS, e2(PLUS, X(), Y()), cint(4)); }},
    {"constants of nested sums fold", [] { return e2(PLUS, e2(PLUS, X(), cint(3)), cint(4)); },
     [] { return e2(PLUS, X(), cint(7)); }},
    {"masks of nested ands fold", [] { return e2(AND, e2(AND, X(), cint(12)), cint(10)); },
     [] { return e2(AND, X(), cint(8)); }},
    {"the negated successor is the complement", [] { return e1(NEG, e2(PLUS, X(), cint(1))); },
     [] { return e1(NOT, X()); }},
    {"the negated complement is the successor", [] { return e1(NEG, e1(NOT, X())); },
     [] { return e2(PLUS, X(), cint(1)); }},
    {"a negated difference swaps its operands", [] { return e1(NEG, e2(MINUS, X(), Y())); },
     [] { return e2(MINUS, Y(), X()); }},
    {"a negated difference of reals stays",
     [] { return e1(NEG, e2(MINUS, r(60, DFmode), r(61, DFmode), DFmode), DFmode); }, nullptr},
    {"the complement of the predecessor is the negation",
     [] { return e1(NOT, e2(PLUS, X(), cint(-1))); }, [] { return e1(NEG, X()); }},
    {"the complement of the negation is the predecessor", [] { return e1(NOT, e1(NEG, X())); },
     [] { return e2(PLUS, X(), cint(-1)); }},
    {"the complement of an exclusive or with a constant",
     [] { return e1(NOT, e2(XOR, X(), cint(5))); }, [] { return e2(XOR, X(), cint(-6)); }},
    {"De Morgan, a lone complement first", [] { return e1(NOT, e2(AND, X(), e1(NOT, Y()))); },
     [] { return e2(IOR, e1(NOT, X()), Y()); }},
    {"De Morgan for an inclusive or", [] { return e1(NOT, e2(IOR, X(), Y())); },
     [] { return e2(AND, e1(NOT, X()), e1(NOT, Y())); }},
    {"one less a truth value is the opposite truth value",
     [] { return e2(MINUS, cint(1), e2(LT, X(), Y())); }, [] { return e2(GE, X(), Y()); }},
    {"a truth value less one is the negated opposite",
     [] { return e2(PLUS, e2(EQ, X(), Y()), cint(-1)); }, [] { return e1(NEG, e2(NE, X(), Y())); }},
    {"an unsigned division of a shift by a power of two shifts",
     [] { return e2(UDIV, e2(ASHIFT, X(), cint(2)), cint(8)); },
     [] { return e2(AND, e2(LSHIFTRT, X(), cint(1)), cint(0x1fffffffffffffffll)); }},
    {"an unsigned division by no power of two stays",
     [] { return e2(UDIV, e2(ASHIFT, X(), cint(2)), cint(6)); }, nullptr},
    {"the truncation of an extension",
     [] { return e1(TRUNCATE, e1(SIGN_EXTEND, r(60, SImode)), SImode); },
     [] { return r(60, SImode); }},
    {"the truncation of a negated extension",
     [] { return e1(TRUNCATE, e1(NEG, e1(ZERO_EXTEND, r(60, SImode))), SImode); },
     [] { return e1(NEG, r(60, SImode), SImode); }},
    {"the truncation of the absolute value of a sign extension",
     [] { return e1(TRUNCATE, e1(ABS, e1(SIGN_EXTEND, r(60, SImode))), SImode); },
     [] { return e1(ABS, r(60, SImode), SImode); }},
    {"the truncation of the absolute value of a zero extension is no absolute value",
     [] { return e1(TRUNCATE, e1(ABS, e1(ZERO_EXTEND, r(60, SImode))), SImode); }, nullptr},
    {"the narrowing of a widened real",
     [] { return e1(FLOAT_TRUNCATE, e1(FLOAT_EXTEND, r(60, SFmode), DFmode), SFmode); },
     [] { return r(60, SFmode); }},
    {"the absolute value of a negation", [] { return e1(ABS, e1(NEG, X())); },
     [] { return e1(ABS, X()); }},
    {"the absolute value of an absolute value", [] { return e1(ABS, e1(ABS, X())); },
     [] { return e1(ABS, X()); }},
    {"the first element of a concatenation",
     [] {
       // The first operand supplies one SFmode element, so index 0 falls within it and the result
       // is register 60 itself, with no vector left.
       return make_rtx_ee(VEC_SELECT, SFmode,
                          make_rtx_ee(VEC_CONCAT, V2SFmode, r(60, SFmode), r(61, SFmode)),
                          selector(0));
     },
     [] { return r(60, SFmode); }},
    {"the second element of a concatenation",
     [] {
       // Index 1 lies past the single element of the first operand, so it becomes element 0 of the
       // second, register 61.
       return make_rtx_ee(VEC_SELECT, SFmode,
                          make_rtx_ee(VEC_CONCAT, V2SFmode, r(60, SFmode), r(61, SFmode)),
                          selector(1));
     },
     [] { return r(61, SFmode); }},
    {"a rotation written as two shifts",
     [] { return e2(IOR, e2(ASHIFT, X(), cint(5)), e2(LSHIFTRT, X(), cint(59))); },
     [] { return e2(ROTATE, X(), cint(5)); }},
    {"a rotation with the right shift first",
     [] {
       // The counts 7 and 25 add up to 32, the width of SImode. The rotation takes the left
       // shift's count, 25, whichever shift is written first. Counts of 5 and 58 in DImode make
       // only 63, so the later row with them stays as given.
       return e2(IOR, e2(LSHIFTRT, r(60, SImode), cint(7), SImode),
                 e2(ASHIFT, r(60, SImode), cint(25), SImode), SImode);
     },
     [] { return e2(ROTATE, r(60, SImode), cint(25), SImode); }},
    {"shifts of two registers are no rotation",
     [] { return e2(IOR, e2(ASHIFT, X(), cint(5)), e2(LSHIFTRT, Y(), cint(59))); }, nullptr},
    {"shifts whose counts miss the width are no rotation",
     [] { return e2(IOR, e2(ASHIFT, X(), cint(5)), e2(LSHIFTRT, X(), cint(58))); }, nullptr},
    {"an exclusive or of two masks of one register",
     [] { return e2(XOR, e2(AND, X(), cint(6)), e2(AND, X(), cint(3))); },
     [] { return e2(AND, X(), cint(5)); }},
    {"an and with an exclusive or of itself", [] { return e2(AND, e2(XOR, X(), Y()), X()); },
     [] { return e2(AND, e1(NOT, Y()), X()); }},
    {"an and with the complement of an exclusive or of itself",
     [] { return e2(AND, e1(NOT, e2(XOR, X(), Y())), Y()); }, [] { return e2(AND, X(), Y()); }},
    {"an and with an inclusive or of itself", [] { return e2(AND, e2(IOR, X(), Y()), Y()); },
     [] { return Y(); }},
    {"an inclusive or with an and of itself", [] { return e2(IOR, e2(AND, X(), Y()), X()); },
     [] { return X(); }},
    {"an exclusive or of two complements", [] { return e2(XOR, e1(NOT, X()), e1(NOT, Y())); },
     [] { return e2(XOR, X(), Y()); }},
    {"an exclusive or of one complement", [] { return e2(XOR, e1(NOT, X()), Y()); },
     [] { return e1(NOT, e2(XOR, X(), Y())); }},
    {"an exclusive or with an and of itself", [] { return e2(XOR, e2(AND, X(), Y()), Y()); },
     [] { return e2(AND, e1(NOT, X()), Y()); }},
    {"a flipped truth value is the opposite truth value",
     [] { return e2(XOR, e2(LTU, X(), Y()), cint(1)); }, [] { return e2(GEU, X(), Y()); }},
    {"the flipped sign bit tells the value is not negative",
     [] { return e2(XOR, e2(LSHIFTRT, X(), cint(63)), cint(1)); },
     [] { return e2(GE, X(), cint(0)); }},
    {"a sum without carries of two masks of one register",
     [] { return e2(PLUS, e2(AND, X(), cint(1)), e2(AND, X(), cint(2))); },
     [] { return e2(AND, X(), cint(3)); }},
    {"a sum of overlapping masks stays",
     [] { return e2(PLUS, e2(AND, X(), cint(3)), e2(AND, X(), cint(2))); }, nullptr},
    {"a mask that keeps every bit that may be set is narrowed to them",
     [] { return e2(AND, e1(ZERO_EXTEND, r(60, QImode)), cint(511)); },
     [] { return e2(AND, gen_rtx_SUBREG(DImode, r(60, QImode), 0), cint(255)); }},
    {"a mask that keeps none of the bits that may be set",
     [] { return e2(AND, e2(ASHIFT, X(), cint(4)), cint(15)); }, [] { return cint(0); }},
    {"an inclusive or with a constant that has every bit that may be set",
     [] { return e2(IOR, e2(AND, X(), cint(6)), cint(7)); }, [] { return cint(7); }},
    {"an exclusive or without common bits is an inclusive or",
     [] { return e2(XOR, e2(AND, X(), cint(12)), e2(AND, Y(), cint(3))); },
     [] { return e2(IOR, e2(AND, Y(), cint(3)), e2(AND, X(), cint(12))); }},
    {"a negated flipped bit is the negated truth value of the bit being clear",
     [] { return e1(NEG, e2(XOR, e2(AND, X(), cint(1)), cint(1))); },
     [] {
       // ZERO_EXTRACT takes a width of 1 and then a position of 0, so it reads the lowest bit. For
       // x = 6 that bit is 0: the given form makes 0 ^ 1 = 1 and negates it to -1, and here 0 == 0
       // is 1, negated to -1 too. For x = 7 both give 0. An AND with 1 in place of the extract
       // would have the same value but would not match.
       return e1(NEG, e2(EQ, make_rtx_eee(ZERO_EXTRACT, DImode, X(), cint(1), cint(0)), cint(0)));
     }},
    {"a bit compared unequal to 0 is the bit",
     [] { return e2(NE, e2(AND, X(), cint(1)), cint(0)); }, [] { return e2(AND, X(), cint(1)); }},
    {"a bit compared equal to 0 is the flipped bit",
     [] { return e2(EQ, e2(AND, X(), cint(1)), cint(0)); },
     [] { return e2(AND, e1(NOT, X()), cint(1)); }},
    {"a sign mask compared unequal to 0 is a sign test",
     [] { return e2(NE, e2(ASHIFTRT, X(), cint(63)), cint(0)); },
     [] { return e2(LT, X(), cint(0)); }},
    {"a register compared with 0 stays", [] { return e2(NE, X(), cint(0)); }, nullptr},
    {"the absolute value of a value known not negative",
     [] { return e1(ABS, e2(LSHIFTRT, X(), cint(1))); }, [] { return e2(LSHIFTRT, X(), cint(1)); }},
    {"the absolute value of a sign mask is the sign bit brought down",
     [] { return e1(ABS, e2(ASHIFTRT, X(), cint(63))); },
     [] { return e2(LSHIFTRT, X(), cint(63)); }},
    {"the complement of a low part of a shifted 1 is the low part of a rotated -2",
     [] { return e1(NOT, gen_rtx_SUBREG(SImode, e2(ASHIFT, cint(1), Y()), 0), SImode); },
     [] { return gen_rtx_SUBREG(SImode, e2(ROTATE, cint(-2), Y()), 0); }},
    {"a sum with nothing to simplify stays", [] { return e2(PLUS, X(), Y()); }, nullptr},
    {"the negated sign mask of a low part is its sign bit brought down",
     [] { return e1(NEG, e2(ASHIFTRT, gen_rtx_SUBREG(SImode, X(), 0), cint(31), SImode), SImode); },
     [] { return e2(LSHIFTRT, gen_rtx_SUBREG(SImode, X(), 0), cint(31), SImode); }},
    {"a sign-extended narrow sum that may wrap keeps its addition inside",
     [] {
       // The shifts by 56 sign-extend the low byte of x + 1, so the addition wraps at eight bits.
       // With x = 127 the byte becomes 128 and reads back as -128; adding 1 outside the shifts
       // would give 128 instead. The constant has to stay inside.
       return e2(PLUS, e2(ASHIFTRT, e2(PLUS, e2(ASHIFT, X(), cint(56)), cint(1ll << 56)), cint(56)),
                 Y());
     },
     nullptr},
    {"a sign-extended narrow sum that cannot wrap moves its addition out",
     [] {
       // The inner shift by 60 leaves a value from -8 to 7, so adding 1 gives at most 8, well
       // within a signed byte. With 7, (7 << 56) + (1 << 56) is 8 << 56, and shifting back gives
       // 8, the same as 7 + 1. The pair of shifts by 56 then changes nothing and the 1 can move
       // outermost.
       return e2(PLUS,
                 e2(ASHIFTRT,
                    e2(PLUS, e2(ASHIFT, e2(ASHIFTRT, X(), cint(60)), cint(56)), cint(1ll << 56)),
                    cint(56)),
                 Y());
     },
     [] { return e2(PLUS, e2(PLUS, e2(ASHIFTRT, X(), cint(60)), Y()), cint(1)); }},
    {"a field's sign bit flipped and subtracted, with the sign bit of the word",
     [] { return e2(PLUS, e2(XOR, X(), cint(INT64_MIN)), cint(INT64_MIN)); }, nullptr},
    {"the low part of a truncation to another mode is no truncation to this one",
     [] { return e1(TRUNCATE, gen_rtx_SUBREG(HImode, e1(TRUNCATE, X(), SImode), 0), QImode); },
     nullptr},
};

TEST_F(CombineSimplify, Table)
{
  // The checks are EXPECTs, so a failing row does not stop the ones after it; c.what in the
  // message tells which row failed.
  for (const SimplifyCase &c : simplify_cases) {
    rtx given = c.given();
    // The copy has to be made before the call, since it is the record of what was given. It also
    // stands in as the expected form of rows with a null.
    rtx before = copy_rtx(given);
    rtx result = combine_resimplify(given, VOIDmode, 0);
    rtx expected = c.expected ? c.expected() : before;
    EXPECT_TRUE(rtx_equal_p(result, expected))
        << c.what << ": " << printed(result) << " for " << printed(expected);
    // Checked apart from the result, because a simplifier that rewrote its argument in place could
    // still return the right form.
    EXPECT_TRUE(rtx_equal_p(given, before)) << c.what << ": the given expression changed";
  }
}

rtx real(long n)
{
  ereal_value v;
  // The integer is passed as a low and a high word, so the high word must carry the sign. For n =
  // -2 the low word is 0xfffffffffffffffe; with a high word of 0 that would read as a huge
  // positive number.
  ereal_from_int(&v, (uint64_t) n, n < 0 ? -1 : 0, DFmode);
  return make_real_constant_rtx(DFmode, v);
}
// Shares number 60 with X() but is a DFmode register, so arithmetic on it follows the rules for
// reals.
rtx A()
{
  return r(60, DFmode);
}
rtx B()
{
  return r(61, DFmode);
}

/* With -funsafe-math-optimizations reals reassociate and a negated
   difference swaps its operands; without it every row stays. */
const SimplifyCase unsafe_math_cases[] = {
    {"a negated difference of reals swaps its operands",
     [] { return e1(NEG, e2(MINUS, A(), B(), DFmode), DFmode); },
     [] { return e2(MINUS, B(), A(), DFmode); }},
    {"constants of nested real sums fold",
     [] { return e2(PLUS, e2(PLUS, A(), real(2), DFmode), real(3), DFmode); },
     [] { return e2(PLUS, A(), real(5), DFmode); }},
    {"constants of nested real products fold",
     [] { return e2(MULT, e2(MULT, A(), real(2), DFmode), real(3), DFmode); },
     [] { return e2(MULT, A(), real(6), DFmode); }},
    {"a real difference of a difference subtracts the sum",
     [] { return e2(MINUS, e2(MINUS, A(), real(2), DFmode), real(4), DFmode); },
     [] { return e2(MINUS, A(), real(6), DFmode); }},
};

// The rows are not exact for reals. With A = B = 1, the negation of A - B is -0.0, while B - A is
// +0.0, so the swap is expected only when the flag is set.
TEST_F(CombineSimplify, UnsafeMathTable)
{
  for (int unsafe = 0; unsafe <= 1; unsafe++) {
    // Set before the row is built and simplified, so both steps run under the same setting.
    flag_unsafe_math_optimizations = unsafe;
    for (const SimplifyCase &c : unsafe_math_cases) {
      rtx given = c.given();
      rtx before = copy_rtx(given);
      rtx result = combine_resimplify(given, VOIDmode, 0);
      // With the flag clear, the copy of the given expression is the expected form, whatever the
      // row lists.
      rtx expected = unsafe ? c.expected() : before;
      /* Real constants are alike when they print alike. */
      EXPECT_EQ(printed(result), printed(expected))
          << c.what << (unsafe ? "" : " (exact)") << ": " << printed(result) << " for "
          << printed(expected);
    }
  }
  // The flag is global and outlives this test. Left at 1, it could upset the row of simplify_cases
  // that expects a negated difference of reals to stay. The EXPECTs above do not return early, so
  // a failing row still gets here.
  flag_unsafe_math_optimizations = 0;
}

/* A substitution that makes the remainder of an alignment simplifies
   it on the way back up. */
TEST_F(CombineSimplify, SubstitutionSimplifies)
{
  // Neither the pattern nor the replacement simplifies alone; only X - (X & -8), formed once Y is
  // replaced, matches the alignment rule and becomes X & 7.
  rtx pattern = set(Z(), e2(MINUS, X(), Y()));
  rtx result = combine_substitute(pattern, Y(), e2(AND, X(), cint(-8)));
  // An ASSERT, since the lines below print and take apart the result, which is null when a
  // substitution is refused.
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(rtx_equal_p(result, set(Z(), e2(AND, X(), cint(7))))) << printed(result);
  /* A mask that keeps every bit of a zero extension: in a SET the
     extension again. */
  pattern = set(Z(), e2(AND, Y(), cint(511)));
  // A zero-extended QImode value has at most its low 8 bits set, and 511 keeps 9, so the mask
  // removes nothing. The table row with the same mask, outside a SET, ends as an AND of a SUBREG
  // with 255 instead.
  result = combine_substitute(pattern, Y(), e1(ZERO_EXTEND, r(63, QImode)));
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(rtx_equal_p(result, set(Z(), e1(ZERO_EXTEND, r(63, QImode))))) << printed(result);
}

/* A register replaced by a SUBREG whose mode does not tie with its
   register's (the low word of a real): refused, except as the register
   of a SUBREG back in the real's mode; a SUBREG of a wider integer
   register is taken anywhere. */
TEST_F(CombineSimplify, SubstitutionOfSubregs)
{
  rtx word_of_real = gen_rtx_SUBREG(SImode, r(63, DFmode), 0);
  rtx pattern = set(r(62, SImode), e2(PLUS, r(61, SImode), cint(1), SImode));
  // The replacement would put the SImode word of a DFmode register straight into an integer
  // addition, so null is expected.
  EXPECT_EQ(combine_substitute(pattern, r(61, SImode), word_of_real), nullptr);
  pattern = set(r(64, DFmode), gen_rtx_SUBREG(DFmode, r(61, SImode), 0));
  // Here the replaced register sits inside a DFmode SUBREG, which leads back to the mode of
  // register 63. The test asks only that the substitution is accepted, not what form it takes.
  EXPECT_NE(combine_substitute(pattern, r(61, SImode), word_of_real), nullptr);
  // Being inside a SUBREG is not enough: this outer one is in DImode, not the DFmode of register
  // 63, so the refusal holds.
  pattern = set(r(64, DImode), e2(PLUS, gen_rtx_SUBREG(DImode, r(61, SImode), 0), cint(1)));
  EXPECT_EQ(combine_substitute(pattern, r(61, SImode), word_of_real), nullptr);
  rtx word_of_long = gen_rtx_SUBREG(SImode, r(63, DImode), 0);
  // The same pattern as in the first refusal, built again because the variable has been reused.
  // Only the mode of register 63 differs, DImode instead of DFmode, so the acceptance must come
  // from that.
  pattern = set(r(62, SImode), e2(PLUS, r(61, SImode), cint(1), SImode));
  rtx result = combine_substitute(pattern, r(61, SImode), word_of_long);
  ASSERT_NE(result, nullptr);
  // Compares the source alone and expects the SUBREG to appear in the sum just as it was passed
  // in.
  EXPECT_TRUE(rtx_equal_p(set_src(result), e2(PLUS, word_of_long, cint(1), SImode)))
      << printed(result);
}

}  // namespace
