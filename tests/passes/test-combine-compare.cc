/* tests/passes/test-combine-compare.cc: the combiner's comparison
   simplifier over a table of the canonical forms: smaller constants,
   comparisons with zero, operations moved into the constant, sign tests,
   and the inputs where a rewrite would change the truth value. */
#include "config/i386/i386.h"
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

// Adds nothing to the base fixture: these tests record no register facts, so each rewrite has to
// be justified by the operands alone.
struct CombineCompare : InsnChainTest {};

// One comparison before and after simplification. The code and both operands make up one answer,
// since a rewrite may change all three together, as when LT 5 becomes LE 4.
struct CompareCase {
  const char *what;
  rtx_code code;
  // Operands are functions, called for each row, so no rtx is built when the table is initialized.
  // Helpers of the same signature, such as x64 and zero, are named in the rows directly.
  rtx (*op0)();
  rtx (*op1)();
  // A row whose result repeats its input is a check too: it pins a case where the tempting rewrite
  // would give a different truth value or where too little is known.
  rtx_code result;
  rtx (*result0)();
  rtx (*result1)();
};

rtx zero() { return cint(0); }
/* One bit of X at POS: the compound form a bit tested against 0 takes. */
rtx bit(rtx x, rtx pos)
{
  // POS counts from the low bit and may be a constant or a register. The sign of X shifted left by
  // 3 is bit 63 - 3 = 60 of X, so that row expects position 60.
  return make_rtx_eee(ZERO_EXTRACT, DImode, x, cint(1), pos);
}

/* A byte register sign-extended from 7 bits, then to DImode: a value
   with 58 sign-bit copies, from -64 to 63. */
rtx narrow7()
{
  // The shift leaves seven significant bits in the byte. The narrow-difference rows rely on this
  // range to tell whether adding a constant can wrap within QImode.
  return make_rtx_e(SIGN_EXTEND, DImode, bin(ASHIFTRT, QImode, r(61, QImode), cint(1)));
}
/* A byte register zero-extended to DImode. */
rtx ext_byte()
{
  // The value is 0 to 255, so its low byte determines it completely.
  return make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode));
}
/* The bits of a float register shifted up and back down by 0. */
rtx float_bits(int regno)
{
  // Shifts by a count of 32 or 56 would drop the high bits and then refill them with the sign.
  // With a count of 0 nothing is dropped, so the pair extends nothing and must not be taken for a
  // narrower integer.
  return bin(ASHIFTRT, DImode,
             bin(ASHIFT, DImode, gen_rtx_SUBREG(DImode, r(regno, DFmode), 0), cint(0)), cint(0));
}

// Constants are kept sign-extended from the mode of the comparison, so 200 compared as a byte is
// written 200 - 256 = -56. Moving an operation applies its inverse to the constant: X ^ 12 == 5
// gives X == 5 ^ 12 = 9, and for an aligned X, X >> 4 above 3 gives X above 3 << 4 = 48. Steps can
// follow one another: LT 100 on a sign-extended byte is narrowed to the byte and also turned into
// LE 99.
const CompareCase compare_cases[] = {
    {"LT 5 is LE 4", LT, x64, [] { return cint(5); }, LE, x64, [] { return cint(4); }},
    {"GE 5 is GT 4", GE, x64, [] { return cint(5); }, GT, x64, [] { return cint(4); }},
    {"LE -3 is LT -2", LE, x64, [] { return cint(-3); }, LT, x64, [] { return cint(-2); }},
    {"GEU 5 is GTU 4", GEU, x64, [] { return cint(5); }, GTU, x64, [] { return cint(4); }},
    {"GEU 1 stays", GEU, x64, [] { return cint(1); }, GEU, x64, [] { return cint(1); }},
    {"GTU 0 is NE 0", GTU, x64, zero, NE, x64, zero},
    {"LEU 0 is EQ 0", LEU, x64, zero, EQ, x64, zero},
    {"LEU of the largest positive is GE 0", LEU, x64, [] { return cint(0x7fffffffffffffffll); }, GE,
     x64, zero},
    {"LTU of the 64-bit sign bit is GE 0", LTU, x64, [] { return cint(INT64_MIN); }, GE, x64, zero},
    {"GTU of the largest positive is LT 0", GTU, x64, [] { return cint(0x7fffffffffffffffll); }, LT,
     x64, zero},
    {"LTU 2^31 in SImode stays unsigned, the constant sign-extended", LTU, x32,
     [] { return cint(0x80000000ll); }, LTU, x32, [] { return cint(-0x80000000ll); }},
    {"a constant first is swapped", LT, [] { return cint(3); }, x64, GT, x64,
     [] { return cint(3); }},
    {"GT 0 of a value without a sign bit is NE", GT,
     [] { return bin(AND, DImode, x64(), cint(0x7f00)); }, zero, NE,
     [] { return bin(AND, DImode, x64(), cint(0x7f00)); }, zero},
    {"a mask of the low byte against a byte constant compares the byte", GTU,
     [] { return bin(AND, DImode, x64(), cint(0xff)); }, [] { return cint(200); }, GTU,
     [] { return gen_rtx_SUBREG(QImode, x64(), 0); }, [] { return cint(-56); }},
    {"EQ of a single bit against that bit is NE 0", EQ,
     [] { return bin(AND, DImode, x64(), cint(8)); }, [] { return cint(8); }, NE,
     [] { return bit(x64(), cint(3)); }, zero},
    {"GE of 0 or the 64-bit sign bit against it stays", GE,
     [] { return bin(AND, DImode, x64(), cint(INT64_MIN)); }, [] { return cint(INT64_MIN); }, GE,
     [] { return bin(AND, DImode, x64(), cint(INT64_MIN)); }, [] { return cint(INT64_MIN); }},
    {"EQ -1 of 0 or -1 is NE 0, and the negation goes", EQ,
     [] { return make_rtx_e(NEG, DImode, bin(AND, DImode, x64(), cint(1))); },
     [] { return cint(-1); }, NE, [] { return bit(x64(), cint(0)); }, zero},
    {"EQ of a sum moves the constant", EQ, [] { return bin(PLUS, DImode, x64(), cint(3)); },
     [] { return cint(7); }, EQ, x64, [] { return cint(4); }},
    {"EQ of a difference moves the constant", EQ, [] { return bin(MINUS, DImode, x64(), cint(3)); },
     [] { return cint(5); }, EQ, x64, [] { return cint(8); }},
    {"NE of an exclusive or", NE, [] { return bin(XOR, DImode, x64(), cint(12)); },
     [] { return cint(5); }, NE, x64, [] { return cint(9); }},
    {"EQ of a complement", EQ, [] { return make_rtx_e(NOT, DImode, x64()); },
     [] { return cint(5); }, EQ, x64, [] { return cint(-6); }},
    {"EQ of a negation", EQ, [] { return make_rtx_e(NEG, DImode, x64()); }, [] { return cint(5); },
     EQ, x64, [] { return cint(-5); }},
    {"LT 0 of a complement is GE 0", LT, [] { return make_rtx_e(NOT, DImode, x64()); }, zero, GE,
     x64, zero},
    {"NE 0 of the sign bit shifted down is LT 0", NE,
     [] { return bin(LSHIFTRT, SImode, x32(), cint(31)); }, zero, LT, x32, zero},
    {"EQ 0 of the sign bit masked is GE 0", EQ,
     [] { return bin(AND, DImode, x64(), cint(INT64_MIN)); }, zero, GE, x64, zero},
    {"LT 0 of a left shift tests one bit", LT, [] { return bin(ASHIFT, DImode, x64(), cint(3)); },
     zero, NE, [] { return bit(x64(), cint(60)); }, zero},
    {"EQ of a zero extension compares the byte", EQ,
     [] { return make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode)); }, [] { return cint(200); }, EQ,
     [] { return r(61, QImode); }, [] { return cint(-56); }},
    {"EQ of a zero extension against a constant too wide stays", EQ,
     [] { return make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode)); }, [] { return cint(300); }, EQ,
     [] { return make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode)); }, [] { return cint(300); }},
    {"LT of a sign extension against a small constant", LT,
     [] { return make_rtx_e(SIGN_EXTEND, DImode, r(61, QImode)); }, [] { return cint(100); }, LE,
     [] { return r(61, QImode); }, [] { return cint(99); }},
    {"LTU of a sign extension stays", LTU,
     [] { return make_rtx_e(SIGN_EXTEND, DImode, r(61, QImode)); }, [] { return cint(100); }, LEU,
     [] { return make_rtx_e(SIGN_EXTEND, DImode, r(61, QImode)); }, [] { return cint(99); }},
    {"EQ of a left shift of a byte", EQ,
     [] { return bin(ASHIFT, DImode, make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode)), cint(4)); },
     [] { return cint(0x50); }, EQ, [] { return r(61, QImode); }, [] { return cint(5); }},
    {"LT of a left shift by a negative constant stays signed", LT,
     [] { return bin(ASHIFT, DImode, make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode)), cint(4)); },
     [] { return cint(-16); }, LT,
     [] { return bin(ASHIFT, DImode, make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode)), cint(4)); },
     [] { return cint(-16); }},
    {"GTU of a right shift of an aligned value", GTU,
     [] { return bin(LSHIFTRT, DImode, bin(AND, DImode, x64(), cint(-16)), cint(4)); },
     [] { return cint(3); }, GTU, [] { return bin(AND, DImode, x64(), cint(-16)); },
     [] { return cint(48); }},
    {"LT 0 of a right shift of the sign bit is false: no bit of it is the sign", LT,
     [] { return bin(LSHIFTRT, DImode, x64(), cint(63)); }, zero, LT, zero, zero},
    {"complements on both sides swap the code", LTU, [] { return make_rtx_e(NOT, DImode, x64()); },
     [] { return make_rtx_e(NOT, DImode, r(61)); }, GTU, x64, [] { return r(61); }},
    {"a truth value unequal to 0 is the comparison", NE,
     [] { return bin(NE, DImode, x64(), r(61)); }, zero, NE, x64, [] { return r(61); }},
    {"a truth value equal to 0 is the reverse comparison", EQ,
     [] { return bin(NE, DImode, x64(), r(61)); }, zero, EQ, x64, [] { return r(61); }},
    {"a floating truth value equal to 0 stays while its reverse is not known", EQ,
     [] { return bin(LT, DImode, r(62, DFmode), r(63, DFmode)); }, zero, EQ,
     [] { return bin(LT, DImode, r(62, DFmode), r(63, DFmode)); }, zero},
    {"sign extensions by shifts on both sides go", LT,
     [] {
       // The upper half of the paradoxical SUBREG is undefined, but the left shift by 32 drops it
       // and the right shift fills it with copies of bit 31. The result is the SImode value
       // sign-extended, so comparing the SImode registers gives the same signed order.
       return bin(ASHIFTRT, DImode,
                  bin(ASHIFT, DImode, gen_rtx_SUBREG(DImode, r(61, SImode), 0), cint(32)),
                  cint(32));
     },
     [] {
       // The other side has the same shape and the same count. Both operands must come from the
       // same narrow mode for the shifts to be dropped together.
       return bin(ASHIFTRT, DImode,
                  bin(ASHIFT, DImode, gen_rtx_SUBREG(DImode, r(62, SImode), 0), cint(32)),
                  cint(32));
     },
     LT, [] { return r(61, SImode); }, [] { return r(62, SImode); }},
    {"aligned values shifted right on both sides", LTU,
     [] { return bin(LSHIFTRT, DImode, bin(AND, DImode, x64(), cint(-16)), cint(4)); },
     [] { return bin(LSHIFTRT, DImode, bin(AND, DImode, r(61), cint(-16)), cint(4)); }, LTU,
     [] { return bin(AND, DImode, x64(), cint(-16)); },
     [] { return bin(AND, DImode, r(61), cint(-16)); }},
    {"values shifted right on both sides keep their order only when aligned", LTU,
     [] { return bin(LSHIFTRT, DImode, x64(), cint(4)); },
     [] { return bin(LSHIFTRT, DImode, r(61), cint(4)); }, LTU,
     [] { return bin(LSHIFTRT, DImode, x64(), cint(4)); },
     [] { return bin(LSHIFTRT, DImode, r(61), cint(4)); }},
    {"left shifts on both sides are not seen through for a signed order", LT,
     [] { return bin(ASHIFT, DImode, bin(AND, DImode, x64(), cint(15)), cint(4)); },
     [] { return bin(ASHIFT, DImode, bin(AND, DImode, r(61), cint(15)), cint(4)); }, LT,
     [] { return bin(ASHIFT, DImode, bin(AND, DImode, x64(), cint(15)), cint(4)); },
     [] { return bin(ASHIFT, DImode, bin(AND, DImode, r(61), cint(15)), cint(4)); }},
    {"byte masks on both sides compare the bytes unsigned", LT,
     [] { return bin(AND, DImode, x64(), cint(0xff)); },
     [] { return bin(AND, DImode, r(61), cint(0xff)); }, LTU,
     [] { return gen_rtx_SUBREG(QImode, x64(), 0); },
     [] { return gen_rtx_SUBREG(QImode, r(61), 0); }},
    {"negations on both sides for equality", NE, [] { return make_rtx_e(NEG, DImode, x64()); },
     [] { return make_rtx_e(NEG, DImode, r(61)); }, NE, x64, [] { return r(61); }},
    {"the negated absolute value below 0 is a test of not zero", LT,
     [] { return make_rtx_e(NEG, DImode, make_rtx_e(ABS, DImode, x64())); }, zero, NE, x64, zero},
    {"the absolute value less one not negative is a test of not zero", GE,
     [] { return bin(PLUS, DImode, make_rtx_e(ABS, DImode, x64()), cint(-1)); }, zero, NE, x64,
     zero},
    {"(X - 1) | X below 0 is X at most 0", LT,
     [] { return bin(IOR, DImode, bin(PLUS, DImode, x64(), cint(-1)), x64()); }, zero, LE, x64,
     zero},
    {"the sign mask less the value not negative is the value at most 0", GE,
     [] { return bin(MINUS, DImode, bin(ASHIFTRT, DImode, x64(), cint(63)), x64()); }, zero, LE,
     x64, zero},
    {"one bit of a power of two extracted is a test of the position", EQ,
     [] { return make_rtx_eee(ZERO_EXTRACT, DImode, cint(8), cint(1), r(61)); }, zero, NE,
     [] { return r(61); }, [] { return cint(3); }},
    {"a rotation for equality moves into the constant", EQ,
     [] { return bin(ROTATE, DImode, x64(), cint(8)); }, [] { return cint(0x100); }, EQ, x64,
     [] { return cint(1); }},
    {"a rotation by a register count against 0 is the value against 0", NE,
     [] { return bin(ROTATE, DImode, x64(), r(61)); }, zero, NE, x64, zero},
    {"the sign of a rotation is one bit", LT, [] { return bin(ROTATE, DImode, x64(), cint(1)); },
     zero, NE, [] { return bit(x64(), cint(62)); }, zero},
    {"an arithmetic shift against 0 for equality is a logical one", EQ,
     [] { return bin(ASHIFTRT, DImode, x64(), cint(4)); }, zero, EQ,
     [] { return bin(LSHIFTRT, DImode, x64(), cint(4)); }, zero},
    {"a sign extension by shifts against a byte constant compares the byte", LT,
     [] { return bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, x64(), cint(56)), cint(56)); },
     [] { return cint(5); }, LE, [] { return gen_rtx_SUBREG(QImode, x64(), 0); },
     [] { return cint(4); }},
    {"a bit selected by a shifted 1 is the value shifted down", EQ,
     [] { return bin(AND, DImode, bin(ASHIFT, DImode, cint(1), r(61)), x64()); }, zero, EQ,
     [] { return bit(x64(), r(61)); }, zero},
    {"a bit of a complement is the opposite test of the bit", EQ,
     [] {
       // The complement turns the test around. For X = 8, bit 3 of ~X is 0, so the input
       // comparison with 0 is true; bit 3 of X itself is 1, so the result has to be NE.
       return bin(AND, DImode, bin(LSHIFTRT, DImode, make_rtx_e(NOT, DImode, x64()), cint(3)),
                  cint(1));
     },
     zero, NE, [] { return bit(x64(), cint(3)); }, zero},
    {"the low bit shifted to the top against 0", EQ,
     [] { return bin(ASHIFT, DImode, x64(), cint(63)); }, zero, EQ,
     [] { return bit(x64(), cint(0)); }, zero},
    {"a narrow difference compared in the wide mode", EQ,
     [] {
       // For equality the constant can move: r61 - 5 == 7 becomes r61 == 7 + 5 = 12. The zero
       // extension has a clear upper half, so the comparison ends up on the SImode register.
       return gen_rtx_SUBREG(
           SImode, bin(PLUS, DImode, make_rtx_e(ZERO_EXTEND, DImode, r(61, SImode)), cint(-5)), 0);
     },
     [] { return cint(7); }, EQ, [] { return r(61, SImode); }, [] { return cint(12); }},
    {"a narrow difference keeps a signed order", LT,
     [] {
       // For a signed order the constant must not move. Take r61 = 0x80000000: the narrow
       // difference is 0x7ffffffb, a large positive number and not below 7, whereas r61 read as
       // signed SImode is negative and would be below 12.
       return gen_rtx_SUBREG(
           SImode, bin(PLUS, DImode, make_rtx_e(ZERO_EXTEND, DImode, r(61, SImode)), cint(-5)), 0);
     },
     [] { return cint(7); }, LE,
     [] {
       // The difference is expected unchanged. Only the constant steps from 7 to 6, along with LT
       // becoming LE.
       return gen_rtx_SUBREG(
           SImode, bin(PLUS, DImode, make_rtx_e(ZERO_EXTEND, DImode, r(61, SImode)), cint(-5)), 0);
     },
     [] { return cint(6); }},
    {"a sign test of an arithmetic shift of the sign bit", LT,
     [] { return bin(ASHIFTRT, DImode, x64(), cint(63)); }, zero, LT, x64, zero},
    {"a modeless truth value unequal to 0 is the comparison", NE,
     [] { return bin(EQ, VOIDmode, x64(), r(61)); }, zero, EQ, x64, [] { return r(61); }},
    {"a modeless truth value below 1 is the reverse comparison", LTU,
     [] { return bin(LT, VOIDmode, x64(), r(61)); }, [] { return cint(1); }, GE, x64,
     [] { return r(61); }},
    {"a modeless truth value at most 0 has no sign bit to test", LE,
     [] { return bin(GTU, VOIDmode, x64(), r(61)); }, zero, LE,
     [] { return bin(GTU, VOIDmode, x64(), r(61)); }, zero},
    {"a modeless truth value at most -1 stays: it has no width to fold by", LEU,
     [] { return bin(NE, VOIDmode, x64(), r(61)); }, [] { return cint(-1); }, LEU,
     [] { return bin(NE, VOIDmode, x64(), r(61)); }, [] { return cint(-1); }},
    {"a narrow difference of a value of 6 bits and a sign compared in the wide mode", EQ,
     [] { return gen_rtx_SUBREG(QImode, bin(PLUS, DImode, narrow7(), cint(-64)), 0); },
     [] { return cint(126); }, EQ, narrow7, [] { return cint(190); }},
    {"a narrow sum with the most negative constant stays narrow", EQ,
     [] { return gen_rtx_SUBREG(QImode, bin(PLUS, DImode, ext_byte(), cint(INT64_MIN)), 0); },
     [] { return cint(7); }, EQ,
     [] { return gen_rtx_SUBREG(QImode, bin(PLUS, DImode, ext_byte(), cint(INT64_MIN)), 0); },
     [] { return cint(7); }},
    {"a narrow difference that can wrap twice stays narrow", EQ,
     [] { return gen_rtx_SUBREG(QImode, bin(PLUS, DImode, narrow7(), cint(-66)), 0); },
     [] { return cint(126); }, EQ,
     [] { return gen_rtx_SUBREG(QImode, bin(PLUS, DImode, narrow7(), cint(-66)), 0); },
     [] { return cint(126); }},
    {"a narrow difference of a byte's sign extension stays narrow", GTU,
     [] {
       // Moving the constant would change the unsigned order. For a byte of 0 the difference is
       // -5, which is 251 as an unsigned byte and above 7, while 0 is not above 12. The rows
       // before this one draw the same line for equality: narrow7 - 64 stays within -128 to -1 and
       // may be widened, but narrow7 - 66 reaches -130, which wraps to 126 in a byte, while a wide
       // comparison with 126 + 66 = 192 could not be true.
       return gen_rtx_SUBREG(
           QImode, bin(PLUS, DImode, make_rtx_e(SIGN_EXTEND, DImode, r(61, QImode)), cint(-5)), 0);
     },
     [] { return cint(7); }, GTU,
     [] {
       // Operand, code and constant are all expected back as they went in.
       return gen_rtx_SUBREG(
           QImode, bin(PLUS, DImode, make_rtx_e(SIGN_EXTEND, DImode, r(61, QImode)), cint(-5)), 0);
     },
     [] { return cint(7); }},
    {"a byte register's paradoxical part is no zero extension", EQ,
     [] { return gen_rtx_SUBREG(DImode, r(61, QImode), 0); }, [] { return cint(7); }, EQ,
     [] { return gen_rtx_SUBREG(DImode, r(61, QImode), 0); }, [] { return cint(7); }},
    {"shifts by 0 of a float register's bits are no sign extension", LT,
     [] { return float_bits(61); }, [] { return float_bits(62); }, LT,
     [] { return bin(ASHIFT, DImode, gen_rtx_SUBREG(DImode, r(61, DFmode), 0), cint(0)); },
     [] { return bin(ASHIFT, DImode, gen_rtx_SUBREG(DImode, r(62, DFmode), 0), cint(0)); }},
    {"a floating-point comparison is left alone", LT, [] { return r(60, DFmode); },
     [] { return r(61, DFmode); }, LT, [] { return r(60, DFmode); }, [] { return r(61, DFmode); }},
};

// Runs each row through simplify_compare_operands and checks the three parts of the answer
// separately, so a failure shows which part differs.
TEST_F(CombineCompare, CanonicalFormsTable)
{
  for (const CompareCase &c : compare_cases) {
    // The simplifier replaces operands through pointers, so it is given local copies of them.
    rtx op0 = c.op0(), op1 = c.op1();
    // The returned code holds only for the operands as they are after the call. When a constant
    // comes first the operands are swapped: 3 < X comes back as GT with X first.
    rtx_code code = simplify_compare_operands(c.code, &op0, &op1);
    EXPECT_EQ(code, c.result) << c.what << ": got " << rtx_name(code);
    // The expected operand is built afresh and compared by structure, so it need not be the same
    // object, but an equivalent expression of another shape fails.
    EXPECT_TRUE(rtx_equal_p(op0, c.result0())) << c.what << ": " << printed(op0);
    EXPECT_TRUE(rtx_equal_p(op1, c.result1())) << c.what << ": " << printed(op1);
  }
}

/* Substitution rewrites a compare whose flags are read only for
   equality, and only into a compare of the same sense. */
TEST_F(CombineCompare, SubstitutionIntoAnEqualityCompare)
{
  // CCZmode stands for flags read only for being equal or not, which is what allows the compare to
  // be replaced by another with the same equality.
  rtx flags = reg(CCZmode, FLAGS_REG);
  // r61 is a placeholder here: combine_substitute puts the third argument in its place within the
  // pattern.
  rtx pattern = set(flags, make_rtx_ee(COMPARE, CCZmode, r(61), cint(5)));
  rtx got = combine_substitute(pattern, r(61), bin(XOR, DImode, x64(), cint(12)));
  // After substitution the compare is X ^ 12 against 5, and 5 ^ 12 = 9 moves the operation into
  // the constant. The test of got comes first so that a null result fails the check instead of
  // being passed to rtx_equal_p.
  EXPECT_TRUE(got && rtx_equal_p(got, set(flags, make_rtx_ee(COMPARE, CCZmode, x64(), cint(9)))));
  /* (and X 8) against 8 is (and X 8) against 0 of the opposite sense:
     left as it is. */
  pattern = set(flags, make_rtx_ee(COMPARE, CCZmode, r(61), cint(8)));
  // The pattern has no comparison code in it, only the flags it sets, so there is nowhere to
  // record that EQ has become NE. The insns reading the flags would still test for the old sense.
  got = combine_substitute(pattern, r(61), bin(AND, DImode, x64(), cint(8)));
  // The mask is substituted for r61, and both it and the constant 8 stay in place.
  EXPECT_TRUE(got && rtx_equal_p(got, set(flags, make_rtx_ee(COMPARE, CCZmode,
                                                              bin(AND, DImode, x64(), cint(8)),
                                                              cint(8)))));
  /* A compare read for the order is not rewritten. */
  pattern = set(reg(CCGCmode, FLAGS_REG), make_rtx_ee(COMPARE, CCGCmode, r(61), cint(5)));
  // The same operand as in the first case, now with flags that are read for an order. Moving the
  // 12 would be wrong there: for X = 12, X ^ 12 is 0 and below 5, but 12 is not below 9.
  got = combine_substitute(pattern, r(61), bin(XOR, DImode, x64(), cint(12)));
  // The substitution itself still takes place; only the simplification of the compare is held
  // back.
  EXPECT_TRUE(got && rtx_equal_p(got, set(reg(CCGCmode, FLAGS_REG),
                                          make_rtx_ee(COMPARE, CCGCmode,
                                                      bin(XOR, DImode, x64(), cint(12)),
                                                      cint(5)))));
}

TEST_F(CombineCompare, ReversedCode)
{
  // The reverse is the code that is true exactly when the given one is false, not the code for
  // swapped operands: LT gives GE, where a swap would give GT.
  EXPECT_EQ(combiner_reversed_code(bin(LT, DImode, x64(), r(61))), GE);
  // The reverse of an unsigned code stays unsigned.
  EXPECT_EQ(combiner_reversed_code(bin(GTU, DImode, x64(), r(61))), LEU);
  // Builds a whole comparison from the reversed code, the mode and the operands passed in. A null
  // result is caught by the check below before it is compared.
  rtx rev = combiner_reversed_comparison(bin(EQ, DImode, x64(), r(61)), DImode, x64(), r(61));
  EXPECT_TRUE(rev && rtx_equal_p(rev, bin(NE, DImode, x64(), r(61))));
}

}  // namespace

namespace {

using namespace combine_test;

// These cases depend on what is recorded about registers, not on the operands alone, and so use
// the tables fixture through facts.
struct CombineCompareFacts : CombineTablesTest {};

/* An equality of a low part of a register that holds nothing above it is
   done on the whole register, with the other side taken in the
   register's mode when that too has nothing above the low part; a
   negative constant, a narrow register (whose wide part is undefined)
   and a register with high bits keep the narrow comparison. */
TEST_F(CombineCompareFacts, LowPartEqualityWidens)
{
  // Bits 16 to 63 are recorded as zero for registers 61 and 62, so their SImode low part holds the
  // whole value and comparing in DImode gives the same equality.
  facts[61].known_nonzero_bits = 0xffff;
  facts[62].known_nonzero_bits = 0xffff;
  // Without this flag the recorded bits are not used, as the register facts test in
  // test-combine-bits.cc shows, and the low parts would have to stay.
  known_bits_valid = true;
  // The operands are built directly, since the table is local to the test body and the fixture is
  // already set up by then.
  struct {
    const char *what;
    // op0 and op1 go in, want0 and want1 are what should be left. The constant 300 is the same
    // number in both modes, but -3 in SImode has a clear upper half when seen as the register
    // holds it, while -3 in DImode has all of those bits set, so widening would break the
    // equality.
    rtx op0, op1, want0, want1;
  } rows[] = {
      {"a low part of another such register", gen_rtx_SUBREG(SImode, r(61), 0),
       gen_rtx_SUBREG(SImode, r(62), 0), r(61), r(62)},
      {"a small constant", gen_rtx_SUBREG(SImode, r(61), 0), cint(300), r(61), cint(300)},
      {"a negative constant", gen_rtx_SUBREG(SImode, r(61), 0), cint(-3),
       gen_rtx_SUBREG(SImode, r(61), 0), cint(-3)},
      {"a narrow register (the register goes first)", gen_rtx_SUBREG(SImode, r(61), 0),
       r(63, SImode), r(63, SImode), gen_rtx_SUBREG(SImode, r(61), 0)},
      {"a register with high bits", gen_rtx_SUBREG(SImode, r(61), 0),
       gen_rtx_SUBREG(SImode, r(65), 0), gen_rtx_SUBREG(SImode, r(61), 0),
       gen_rtx_SUBREG(SImode, r(65), 0)},
  };
  for (auto &row : rows) {
    // Copies again, as the call overwrites its operands.
    rtx op0 = row.op0, op1 = row.op1;
    // NE is expected in every row, even where the operands change places, because inequality does
    // not depend on their order.
    EXPECT_EQ(simplify_compare_operands(NE, &op0, &op1), NE) << row.what;
    // In the narrow register row r63 is expected first and the low part second. Nothing is known
    // of the upper half of an SImode register, so that comparison cannot be widened and only the
    // order changes.
    EXPECT_TRUE(rtx_equal_p(op0, row.want0)) << row.what << ": " << rtx_text(op0);
    // Register 65 gets no recorded bits in this test, so its upper half may be nonzero. Two
    // registers could then agree in the low part and differ above it, which is why that row keeps
    // both SUBREGs.
    EXPECT_TRUE(rtx_equal_p(op1, row.want1)) << row.what << ": " << rtx_text(op1);
  }
}

} // namespace
