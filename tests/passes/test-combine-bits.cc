/* tests/passes/test-combine-bits.cc: the combiner's known nonzero bits
   and sign-bit copies over a table of extensions, shifts, masks,
   arithmetic and comparisons, the register facts of the pass and the
   stack pointer's alignment. */
#include "config/i386/i386.h"
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

// TearDown undoes what RegisterFacts leaves in the pass-wide variables, so a test that records no
// facts starts without any, whatever order the tests run in.
struct CombineBits : InsnChainTest {
  void TearDown() override
  {
    // RegisterFacts points combine_facts at an array on its own stack, which is gone once the test
    // body returns. Clearing the pointer and the count together keeps a later query from reading
    // that dead storage.
    combine_facts = nullptr;
    combine_facts_count = 0;
    // Cleared here as well, since a test can stop before its own reset and leave the flag true for
    // the next one.
    known_bits_valid = false;
    InsnChainTest::TearDown();
  }
};

/* A pseudo register known to be 0 or 1. */
rtx zero_or_one() { return bin(AND, DImode, r(60), cint(1)); }

/* A byte register extended to DImode by CODE. */
rtx ext_byte(int regno, rtx_code code)
{
  // The register is read in QImode, so bits 8 to 63 of the result depend on CODE alone: clear for
  // ZERO_EXTEND, copies of bit 7 for SIGN_EXTEND.
  return un(code, DImode, r(regno, QImode));
}
/* A pseudo register masked by M. */
rtx masked(int regno, int64_t m)
{
  // M is signed so that a mask such as -8 can be written directly: it clears the low three bits
  // and keeps the 61 above them.
  return bin(AND, DImode, r(regno), cint(m));
}

// One expression and the two answers expected for it. The expression is held as a function, so no
// rtx is built until the test body calls it; the table itself holds only pointers and numbers.
struct BitsCase {
  const char *what;
  rtx (*x)();
  machine_mode mode;
  // A set bit means the bit may be 1, a clear bit that it is known to be 0. All ones is therefore
  // the answer when nothing is known.
  uint64_t nonzero;             /* nonzero_bits (x, mode) */
  // The count includes the sign bit itself, so 1 is the least possible answer and the one that
  // claims nothing. A zero-extended byte has 56 clear high bits in DImode, a sign-extended one 57
  // copies, as bit 7 counts too.
  unsigned copies;              /* count_sign_bit_copies (x, mode) */
};

// The two answers are separate bounds and need not agree: a mask of 0xff0 has a clear top half,
// yet its row expects one copy. Counts follow the operation: a left shift by 3 takes 57 copies to
// 54, and a right rotation by 60, which is a left one by 4, takes 57 to 53. In the SImode rotate,
// 0xff moved up by 28 leaves its low four bits at 28 to 31 and wraps the other four to 0 to 3,
// giving 0xf000000f.
const BitsCase bits_cases[] = {
  {"a register knows nothing", [] { return r(60); }, DImode, ~0ull, 1},
  {"a constant keeps all 64 bits in a narrow mode", [] { return cint(-1); }, QImode, ~0ull, 8},
  {"a small positive constant", [] { return cint(5); }, DImode, 5, 61},
  {"a negative constant counts its leading ones", [] { return cint(-4); }, DImode,
   0xfffffffffffffffcull, 62},
  {"a comparison is 0 or 1", [] { return bin(LT, DImode, r(60), r(61)); }, DImode, 1, 63},
  {"a comparison in a one-bit mode", [] { return bin(EQ, BImode, r(60), r(61)); }, BImode, 1, 1},
  {"an SImode register seen in DImode", [] { return r(60, SImode); }, DImode, ~0ull, 1},
  {"a zero extension of a byte", [] { return un(ZERO_EXTEND, DImode, r(60, QImode)); }, DImode,
   0xff, 56},
  {"a sign extension of a byte", [] { return un(SIGN_EXTEND, DImode, r(60, QImode)); }, DImode,
   ~0ull, 57},
  {"a sign extension of a clear-topped byte",
   [] { return un(SIGN_EXTEND, DImode, bin(AND, QImode, r(60, QImode), cint(0x7f))); }, DImode,
   0x7f, 57},
  {"a truncation keeps the narrow mask",
   [] { return un(TRUNCATE, QImode, bin(AND, DImode, r(60), cint(0x1f0))); }, QImode, 0xf0, 1},
  {"a mask", [] { return bin(AND, DImode, r(60), cint(0xff0)); }, DImode, 0xff0, 1},
  {"a mask of a mask", [] { return bin(AND, DImode, bin(AND, DImode, r(60), cint(0xf0)), cint(0x3c)); },
   DImode, 0x30, 1},
  {"an inclusive or of masks",
   [] { return bin(IOR, DImode, bin(AND, DImode, r(60), cint(3)), cint(0x40)); }, DImode, 0x43, 1},
  {"a logical right shift", [] { return bin(LSHIFTRT, SImode, r(60, SImode), cint(24)); }, SImode,
   0xff, 24},
  {"an arithmetic right shift", [] { return bin(ASHIFTRT, SImode, r(60, SImode), cint(24)); },
   SImode, 0xffffffff, 25},
  {"an arithmetic right shift of a clear sign bit",
   [] { return bin(ASHIFTRT, SImode, bin(AND, SImode, r(60, SImode), cint(0x7fffffff)), cint(24)); },
   SImode, 0x7f, 25},
  {"a left shift moves the mask",
   [] { return bin(ASHIFT, DImode, bin(AND, DImode, r(60), cint(0xff)), cint(4)); }, DImode, 0xff0,
   1},
  {"a left shift loses sign copies",
   [] { return bin(ASHIFT, DImode, un(SIGN_EXTEND, DImode, r(60, QImode)), cint(3)); }, DImode,
   0xfffffffffffffff8ull, 54},
  {"a rotate of a byte mask within SImode",
   [] { return bin(ROTATE, SImode, bin(AND, SImode, r(60, SImode), cint(0xff)), cint(28)); }, SImode,
   0xf000000f, 1},
  {"a shift by a register count", [] { return bin(LSHIFTRT, DImode, r(60), r(61)); }, DImode, ~0ull,
   1},
  {"a shift by the width is not folded", [] { return bin(LSHIFTRT, SImode, r(60, SImode), cint(32)); },
   SImode, 0xffffffff, 1},
  {"a sum of two bytes is 9 bits",
   [] {
     // The largest sum is 255 + 255 = 510, which needs 9 bits, so the mask grows from 0xff to
     // 0x1ff. The carry costs one sign copy: each operand has 56, the sum 55.
     return bin(PLUS, DImode, un(ZERO_EXTEND, DImode, r(60, QImode)),
                un(ZERO_EXTEND, DImode, r(61, QImode)));
   },
   DImode, 0x1ff, 55},
  {"a product of aligned values keeps the low zero bits",
   [] {
     // 0xf0 ends in four zero bits and 0xc in two, so the product ends in six. Its largest value
     // is 240 * 12 = 2880, which fits in 12 bits; bits 6 to 11 remain, which is 0xfc0.
     return bin(MULT, DImode, bin(AND, DImode, r(60), cint(0xf0)), bin(AND, DImode, r(61), cint(0xc)));
   },
   DImode, 0xfc0, 1},
  {"an unsigned quotient is no wider than the dividend",
   [] { return bin(UDIV, DImode, bin(AND, DImode, r(60), cint(0xfff)), r(61)); }, DImode, 0xfff, 1},
  {"an unsigned remainder is no wider than the divisor",
   [] { return bin(UMOD, DImode, r(60), un(ZERO_EXTEND, DImode, r(61, QImode))); }, DImode, 0xff,
   56},
  {"an unsigned remainder by a value that may be negative has one copy",
   [] { return bin(UMOD, DImode, un(SIGN_EXTEND, DImode, r(60, QImode)), r(61)); }, DImode, ~0ull, 1},
  {"X minus 1 for X of 0 or 1 is 0 or -1", [] { return bin(PLUS, DImode, zero_or_one(), constm1_rtx()); },
   DImode, ~0ull, 64},
  {"a negation of 0 or 1", [] { return un(NEG, DImode, zero_or_one()); }, DImode, ~0ull, 64},
  {"a negation knows nothing of its bits",
   [] { return un(NEG, DImode, un(ZERO_EXTEND, DImode, r(60, QImode))); }, DImode, ~0ull, 56},
  {"a zero extraction of 5 bits", [] { return make_rtx_eee(ZERO_EXTRACT, DImode, r(60), cint(5), cint(3)); },
   DImode, 0x1f, 59},
  {"a sign extraction of 5 bits", [] { return make_rtx_eee(SIGN_EXTRACT, DImode, r(60), cint(5), cint(3)); },
   DImode, ~0ull, 59},
  {"a conditional joins its arms",
   [] { return make_rtx_eee(IF_THEN_ELSE, DImode, bin(NE, VOIDmode, r(60), cint(0)), cint(4), cint(16)); },
   DImode, 0x14, 59},
  {"a low part of a zero extension",
   [] { return gen_rtx_SUBREG(SImode, un(ZERO_EXTEND, DImode, r(60, QImode)), 0); }, SImode, 0xff,
   24},
  {"a high part of a masked value is not its low bits",
   [] { return gen_rtx_SUBREG(SImode, bin(AND, DImode, r(60), cint(0xff00000000)), 4); }, SImode,
   0xffffffff, 1},
  {"a paradoxical part has unknown high bits",
   [] { return gen_rtx_SUBREG(DImode, bin(AND, QImode, r(60, QImode), cint(1)), 0); }, DImode,
   0xffffffffffffff01ull, 1},
  {"find-first-set of 64 bits is at most 64", [] { return un(FFS, DImode, r(60)); }, DImode, 0x7f, 57},
  {"a difference keeps the low zero bits both operands have",
   [] { return bin(MINUS, DImode, masked(60, -8), masked(61, -16)); }, DImode,
   0xfffffffffffffff8ull, 1},
  {"a signed quotient of non-negative values is no wider than the dividend",
   [] { return bin(DIV, DImode, ext_byte(60, ZERO_EXTEND), ext_byte(61, ZERO_EXTEND)); }, DImode,
   0xff, 56},
  {"a signed remainder of non-negative values is within the divisor's bits",
   [] { return bin(MOD, DImode, masked(60, 0xf8), masked(61, 0x38)); }, DImode, 0x38, 1},
  {"an unsigned quotient of a clear-topped value keeps its copies",
   [] { return bin(UDIV, DImode, ext_byte(60, ZERO_EXTEND), r(61)); }, DImode, 0xff, 56},
  {"a right rotation moves the sign copies down",
   [] { return bin(ROTATERT, DImode, ext_byte(60, SIGN_EXTEND), cint(60)); }, DImode, ~0ull, 53},
  {"a negation of a sign-extended byte loses one copy",
   [] { return un(NEG, DImode, ext_byte(60, SIGN_EXTEND)); }, DImode, ~0ull, 56},
  {"a complement keeps the copies", [] { return un(NOT, DImode, ext_byte(60, SIGN_EXTEND)); },
   DImode, ~0ull, 57},
  {"a product of sign-extended bytes",
   [] { return bin(MULT, DImode, ext_byte(60, SIGN_EXTEND), ext_byte(61, SIGN_EXTEND)); }, DImode,
   ~0ull, 49},
  {"a truncation keeps the copies within the narrow mode",
   [] { return un(TRUNCATE, SImode, ext_byte(60, SIGN_EXTEND)); }, SImode, 0xffffffff, 25},
  {"a floating-point value has every bit", [] { return r(60, DFmode); }, DImode, ~0ull, 1},
  {"an integer seen in a floating-point mode", [] { return cint(0); }, DFmode, ~0ull, 1},
  {"a narrower mode of a wider value", [] { return un(ZERO_EXTEND, DImode, r(60, QImode)); }, SImode,
   0xff, 24},
};

// The checks are for equality, not for a safe bound: a sharper answer fails a row just as a wrong
// one does, so a change in precision means a change in the table.
TEST_F(CombineBits, NonzeroBitsAndSignCopiesTable)
{
  for (const BitsCase &c : bits_cases) {
    // Built once per row, so both questions are put to the same expression.
    rtx x = c.x();
    EXPECT_EQ(nonzero_bits(x, c.mode), c.nonzero) << c.what;
    EXPECT_EQ(count_sign_bit_copies(x, c.mode), c.copies) << c.what;
  }
}

/* VOIDmode asks in the expression's own mode. */
TEST_F(CombineBits, SignCopiesInOwnMode)
{
  // Shifting a 32-bit value right by 24 fills 24 bits with the sign, and the old sign bit, now at
  // bit 7, makes 25 copies.
  rtx x = bin(ASHIFTRT, SImode, r(60, SImode), cint(24));
  EXPECT_EQ(count_sign_bit_copies(x, VOIDmode), 25u);
  // A constant has no mode of its own, so VOIDmode gives no width to count within and the answer
  // falls back to 1. Asked in DImode, the constant 5 of the table gets 61.
  EXPECT_EQ(count_sign_bit_copies(cint(1), VOIDmode), 1u);
}

/* The stack pointer's recorded alignment clears its low bits: at most 8
   bytes while arguments are pushed, the whole alignment when outgoing
   arguments are accumulated. */
TEST_F(CombineBits, StackPointerAlignment)
{
  rtx sp = stack_pointer_rtx();
  // The alignment and the flag word are global, so both are saved here and put back at the end.
  // The checks between are EXPECT ones, which do not leave the function when they fail, so the
  // restoring lines are still reached.
  uint8_t saved = current_emission_state->regno_pointer_align[STACK_POINTER_REGNUM];
  uint32_t flags = target_flag_word;
  // The alignment is in bits: 128 bits are 16 bytes, which would clear the low four bits of the
  // address.
  current_emission_state->regno_pointer_align[STACK_POINTER_REGNUM] = 128;
  // Both flags are cleared, so the first question sees the pushing case whatever options were in
  // force. Only 8 of the 16 bytes may then be relied on, which leaves ~7.
  target_flag_word &= ~(MASK_NO_PUSH_ARGS | MASK_ACCUMULATE_OUTGOING_ARGS);
  EXPECT_EQ(nonzero_bits(sp, DImode), ~7ull);
  // With this flag set the full 16 bytes hold, so bit 3 is known to be clear too and the answer
  // becomes ~15.
  target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;
  EXPECT_EQ(nonzero_bits(sp, DImode), ~15ull);
  target_flag_word = flags;
  current_emission_state->regno_pointer_align[STACK_POINTER_REGNUM] = saved;
}

/* The pass's facts of a register: its history while current, else its
   whole-function bits while those are valid; nothing once the history
   is out of date. */
TEST_F(CombineBits, RegisterFacts)
{
  rtx a = emit_insn_at_end(set(r(60), cint(1)));
  // The array is indexed by register number and must reach past 62, the highest one used here.
  // Entries not filled in are zero.
  combine_register_facts facts[70] = {};
  combine_facts = facts;
  combine_facts_count = 70;
  // The history fields say 1 bit and 63 copies, the whole-function fields below 0xff and 56. The
  // values differ so that the answer shows which source it came from.
  facts[60].last_set_value = cint(1);
  facts[60].last_set_insn = a;
  facts[60].last_set_mode = DImode;
  facts[60].last_set_nonzero_bits = 1;
  facts[60].last_set_sign_copies = 63;
  facts[60].last_set_label_tick = 3;
  facts[60].known_nonzero_bits = 0xff;
  facts[60].known_sign_copies = 56;
  // Equal to the tick recorded in the history, so an old tick is not what rules the history out
  // below.
  current_label_tick = 3;
  /* The insn's cuid comes from the combine pass's table, which is not
     kept here: with no history current only the whole-function facts
     answer. */
  substitution_low_cuid = 0;
  // A null last value marks the history as out of date. The other last_set fields keep their
  // contents, and the checks below show that they are not used.
  facts[60].last_set_value = nullptr;
  // The whole-function bits are already recorded, but known_bits_valid is still false, so they
  // must not be used either.
  EXPECT_EQ(nonzero_bits(r(60), DImode), ~0ull);
  known_bits_valid = true;
  EXPECT_EQ(nonzero_bits(r(60), DImode), 0xffull);
  EXPECT_EQ(count_sign_bit_copies(r(60), DImode), 56u);
  /* Whole-function bits of an SImode register seen in DImode gain the
     high half. */
  facts[62].known_nonzero_bits = 0xf;
  // The recorded 0xf speaks for the low 32 bits only. The upper half of the DImode view is
  // undefined, so each of its bits may be set.
  EXPECT_EQ(nonzero_bits(r(62, SImode), DImode), 0xffffffff0000000full);
  known_bits_valid = false;
  // Turning the flag off again brings back the answer that claims nothing, though the recorded 56
  // copies are still in the array.
  EXPECT_EQ(count_sign_bit_copies(r(60), DImode), 1u);
}

}  // namespace
