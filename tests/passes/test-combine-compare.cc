/* tests/passes/test-combine-compare.cc: the combiner's comparison
   simplifier over a table of the canonical forms: smaller constants,
   comparisons with zero, operations moved into the constant, sign tests,
   and the inputs where a rewrite would change the truth value. */
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

struct CombineCompare : InsnChainTest {};

struct CompareCase {
  const char *what;
  rtx_code code;
  rtx (*op0)();
  rtx (*op1)();
  rtx_code result;
  rtx (*result0)();
  rtx (*result1)();
};

rtx zero() { return cint(0); }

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
  {"a constant first is swapped", LT, [] { return cint(3); }, x64, GT, x64, [] { return cint(3); }},
  {"GT 0 of a value without a sign bit is NE",
   GT, [] { return bin(AND, DImode, x64(), cint(0xff)); }, zero, NE,
   [] { return bin(AND, DImode, x64(), cint(0xff)); }, zero},
  {"EQ of a single bit against that bit is NE 0",
   EQ, [] { return bin(AND, DImode, x64(), cint(8)); }, [] { return cint(8); }, NE,
   [] { return bin(AND, DImode, x64(), cint(8)); }, zero},
  {"GE of 0 or the 64-bit sign bit against it stays",
   GE, [] { return bin(AND, DImode, x64(), cint(INT64_MIN)); }, [] { return cint(INT64_MIN); }, GE,
   [] { return bin(AND, DImode, x64(), cint(INT64_MIN)); }, [] { return cint(INT64_MIN); }},
  {"EQ -1 of 0 or -1 is NE 0, and the negation goes",
   EQ, [] { return make_rtx_e(NEG, DImode, bin(AND, DImode, x64(), cint(1))); },
   [] { return cint(-1); }, NE, [] { return bin(AND, DImode, x64(), cint(1)); }, zero},
  {"EQ of a sum moves the constant", EQ, [] { return bin(PLUS, DImode, x64(), cint(3)); },
   [] { return cint(7); }, EQ, x64, [] { return cint(4); }},
  {"EQ of a difference moves the constant", EQ, [] { return bin(MINUS, DImode, x64(), cint(3)); },
   [] { return cint(5); }, EQ, x64, [] { return cint(8); }},
  {"NE of an exclusive or", NE, [] { return bin(XOR, DImode, x64(), cint(12)); },
   [] { return cint(5); }, NE, x64, [] { return cint(9); }},
  {"EQ of a complement", EQ, [] { return make_rtx_e(NOT, DImode, x64()); }, [] { return cint(5); },
   EQ, x64, [] { return cint(-6); }},
  {"EQ of a negation", EQ, [] { return make_rtx_e(NEG, DImode, x64()); }, [] { return cint(5); },
   EQ, x64, [] { return cint(-5); }},
  {"LT 0 of a complement is GE 0", LT, [] { return make_rtx_e(NOT, DImode, x64()); }, zero, GE,
   x64, zero},
  {"NE 0 of the sign bit shifted down is LT 0", NE,
   [] { return bin(LSHIFTRT, SImode, x32(), cint(31)); }, zero, LT, x32, zero},
  {"EQ 0 of the sign bit masked is GE 0", EQ,
   [] { return bin(AND, DImode, x64(), cint(INT64_MIN)); }, zero, GE, x64, zero},
  {"LT 0 of a left shift tests one bit", LT, [] { return bin(ASHIFT, DImode, x64(), cint(3)); },
   zero, NE, [] { return bin(AND, DImode, x64(), cint(0x1000000000000000ll)); }, zero},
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
  {"LT 0 of a right shift of the sign bit stays false", LT,
   [] { return bin(LSHIFTRT, DImode, x64(), cint(63)); }, zero, LT,
   [] { return bin(LSHIFTRT, DImode, x64(), cint(63)); }, zero},
  {"complements on both sides swap the code", LTU, [] { return make_rtx_e(NOT, DImode, x64()); },
   [] { return make_rtx_e(NOT, DImode, r(61)); }, GTU, x64, [] { return r(61); }},
  {"a floating-point comparison is left alone", LT, [] { return r(60, DFmode); },
   [] { return r(61, DFmode); }, LT, [] { return r(60, DFmode); }, [] { return r(61, DFmode); }},
};

TEST_F(CombineCompare, CanonicalFormsTable)
{
  for (const CompareCase &c : compare_cases) {
    rtx op0 = c.op0(), op1 = c.op1();
    rtx_code code = simplify_compare_operands(c.code, &op0, &op1);
    EXPECT_EQ(code, c.result) << c.what << ": got " << rtx_name(code);
    EXPECT_TRUE(rtx_equal_p(op0, c.result0())) << c.what;
    EXPECT_TRUE(rtx_equal_p(op1, c.result1())) << c.what;
  }
}

TEST_F(CombineCompare, ReversedCode)
{
  EXPECT_EQ(combiner_reversed_code(bin(LT, DImode, x64(), r(61))), GE);
  EXPECT_EQ(combiner_reversed_code(bin(GTU, DImode, x64(), r(61))), LEU);
  rtx rev = combiner_reversed_comparison(bin(EQ, DImode, x64(), r(61)), DImode, x64(), r(61));
  EXPECT_TRUE(rev && rtx_equal_p(rev, bin(NE, DImode, x64(), r(61))));
}

}  // namespace
