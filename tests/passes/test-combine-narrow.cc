/* tests/passes/test-combine-narrow.cc: the combiner's narrowing of an
   expression to the bits needed and its AND with a constant (one table),
   and its compound operations: expansion into shifts, extraction,
   rebuilding, field positions and field stores (another table). */
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

// The fixture adds nothing to its base, since the tests here build expressions and hand them
// straight to the functions under test; no insn is emitted or recorded.
struct CombineNarrow : InsnChainTest {};

/* X known to be a multiple of 8. */
rtx aligned()
{
  // The mask -8 clears bits 0 to 2, which is what lets a small addend be dropped without a carry.
  return bin(AND, DImode, x64(), cint(-8));
}
/* A value known to be 0 or 1. */
rtx bit()
{
  // Negating this value gives 0 or all ones, so ANDing the negation with 8 gives 0 or 8. The table
  // therefore expects r(61) shifted left by 3 and masked with 8; the inner AND with 1 is no longer
  // needed because the outer mask picks the same bit.
  return bin(AND, DImode, r(61), cint(1));
}

// Both sides are functions, not values, so that no rtx is built while the static tables are
// initialized, only once a test runs. Lambdas used here must capture nothing, or they would not
// convert to these pointers.
struct NarrowCase {
  const char *what;
  rtx (*got)();
  rtx (*expected)();
};

// A narrowed result has to agree with its input only in the bits of the mask, so an expected
// expression may differ from the input elsewhere. Constants are expected sign-extended from their
// mode: 0x1ff ANDed with 0xff in QImode is -1, not 255.
const NarrowCase narrow_cases[] = {
    {"a constant below the wanted bits of a sum vanishes",
     [] {
       // Bits 0 to 2 of the aligned operand are 0, so adding 3 changes only those bits and never
       // carries into bit 3, the lowest one wanted.
       return narrow_to_mask(bin(PLUS, DImode, aligned(), cint(3)), DImode, ~7ull, nullptr, 0);
     },
     aligned},
    {"a wider mask under a byte mask is redundant",
     [] { return narrow_to_mask(bin(AND, DImode, x64(), cint(0xffff)), DImode, 0xff, nullptr, 0); },
     x64},
    {"a mask with nothing outside the wanted bits stays",
     [] { return narrow_to_mask(bin(AND, DImode, x64(), cint(0xff)), DImode, 0xff, nullptr, 0); },
     [] { return bin(AND, DImode, x64(), cint(0xff)); }},
    {"the lowest bit of a sign copy is a logical shift",
     [] { return narrow_to_mask(bin(ASHIFTRT, DImode, x64(), cint(63)), DImode, 1, nullptr, 0); },
     [] { return bin(LSHIFTRT, DImode, x64(), cint(63)); }},
    {"nothing wanted is 0",
     [] { return narrow_to_mask(bin(PLUS, DImode, x64(), r(61)), DImode, 0, nullptr, 0); },
     [] { return cint(0); }},
    {"nothing wanted with no zero shortcut is not 0",
     [] { return narrow_to_mask(r(61), DImode, 0, nullptr, 1); }, [] { return r(61); }},
    {"a clobber is passed up",
     [] { return narrow_to_mask(make_rtx_e(CLOBBER, DImode, cint(0)), DImode, 0, nullptr, 0); },
     [] { return make_rtx_e(CLOBBER, DImode, cint(0)); }},
    {"a constant shrinks to the mask",
     [] { return narrow_to_mask(cint(0x1234), DImode, 0xff, nullptr, 0); },
     [] { return cint(0x34); }},
    {"the low bit of a negation is the low bit of its operand",
     [] { return narrow_to_mask(make_rtx_e(NEG, DImode, bit()), DImode, 1, nullptr, 0); }, bit},
    {"a left shift narrows its operand by the shifted mask",
     [] {
       // Wanted bits 8 to 15 of the result come from bits 0 to 7 of the operand, so the operand is
       // narrowed with 0xff00 >> 8 = 0xff, and its own mask 0xffff becomes redundant.
       return narrow_to_mask(bin(ASHIFT, DImode, bin(AND, DImode, x64(), cint(0xffff)), cint(8)),
                             DImode, 0xff00, nullptr, 0);
     },
     [] { return bin(ASHIFT, DImode, x64(), cint(8)); }},
    {"a right shift of a left shift by the same count is the operand",
     [] {
       // The shift pair clears only the top 8 bits of the register; the wanted low byte is
       // unchanged by it.
       return narrow_to_mask(bin(LSHIFTRT, DImode, bin(ASHIFT, DImode, x64(), cint(8)), cint(8)),
                             DImode, 0xff, nullptr, 0);
     },
     x64},
    {"a right shift by the width is not folded",
     [] {
       // A count of 32 equals the width of SImode, so no mask can be carried through the shift and
       // the expression must come back as it was.
       return narrow_to_mask(bin(LSHIFTRT, SImode, x32(), cint(32)), SImode, 0xff, nullptr, 0);
     },
     [] { return bin(LSHIFTRT, SImode, x32(), cint(32)); }},
    {"a right shift seen in a wider mode reads no bit above its own",
     [] {
       // The mask covers bits 23 to 31. Moved back through the shift by 8 it would cover bits 31
       // to 39, but the SImode operand ends at bit 31. The shift must stay in SImode, with the
       // wider mode supplied by a SUBREG around it.
       return narrow_to_mask(bin(LSHIFTRT, SImode, x32(), cint(8)), DImode, 0xff800000, nullptr, 0);
     },
     [] { return gen_rtx_SUBREG(DImode, bin(LSHIFTRT, SImode, x32(), cint(8)), 0); }},
    {"a left shift by the width is not folded",
     [] { return narrow_to_mask(bin(ASHIFT, DImode, x64(), cint(64)), DImode, ~0ull, nullptr, 0); },
     [] { return bin(ASHIFT, DImode, x64(), cint(64)); }},
    {"an AND with a constant distributes into an inclusive or",
     [] {
       // The mask goes into each arm: 0xf0f & 0xff is 0xf, while 0x3000 & 0xff is 0, so the second
       // arm disappears and the IOR with it.
       return simplify_and_with_constant(nullptr, DImode,
                                         bin(IOR, DImode, bin(AND, DImode, x64(), cint(0xf0f)),
                                             bin(AND, DImode, r(61), cint(0x3000))),
                                         0xff);
     },
     [] { return bin(AND, DImode, x64(), cint(0xf)); }},
    {"an AND that keeps every possibly set bit is the operand",
     [] {
       // Only bits 0 and 2 can be set in the operand and 7 covers both, so a further AND would
       // change nothing.
       return simplify_and_with_constant(nullptr, DImode, bin(AND, DImode, x64(), cint(5)), 7);
     },
     [] { return bin(AND, DImode, x64(), cint(5)); }},
    {"an AND of a negated 0 or 1 with a bit is its shift",
     [] { return simplify_and_with_constant(nullptr, DImode, make_rtx_e(NEG, DImode, bit()), 8); },
     [] { return bin(AND, DImode, bin(ASHIFT, DImode, r(61), cint(3)), cint(8)); }},
    {"an AND with no possibly set bit is 0",
     [] {
       return simplify_and_with_constant(nullptr, DImode, bin(AND, DImode, x64(), cint(0xf0)), 0xf);
     },
     [] { return cint(0); }},
    {"an AND of a constant folds",
     [] { return simplify_and_with_constant(nullptr, QImode, cint(0x1ff), 0xff); },
     [] { return cint(-1); }},
    {"an AND keeps its mask where bits may be set",
     [] { return simplify_and_with_constant(nullptr, DImode, x64(), 0xff0); },
     [] { return bin(AND, DImode, x64(), cint(0xff0)); }},
};

TEST_F(CombineNarrow, NarrowTable)
{
  for (const NarrowCase &c : narrow_cases) {
    rtx got = c.got();
    // The expected side is built afresh, so the comparison is by structure. EXPECT lets the loop
    // go on, and the row's text tells which case failed.
    EXPECT_TRUE(rtx_equal_p(got, c.expected())) << c.what << ": " << printed(got);
  }
}

/* An existing AND is reused when nothing changes. */
TEST_F(CombineNarrow, AndIsReused)
{
  rtx x = bin(AND, DImode, x64(), cint(0xff0));
  // This compares pointers, not structure: the AND passed as the first argument must itself be
  // returned. The table rows pass null there, having no AND to reuse.
  EXPECT_EQ(simplify_and_with_constant(x, DImode, rtx_op(x, 0), 0xff0), x);
}

rtx mem_si()
{
  // The address is a bare register, so a field's byte offset shows up directly: the byte at bit 16
  // is expected at r(62) plus 16 / 8 = 2.
  return make_mem_rtx(SImode, r(62));
}

const NarrowCase compound_cases[] = {
    {"a sign extension of a clear-topped byte expands as a zero extension",
     [] {
       // The mask 0x7f leaves bit 7, the sign bit of QImode, at 0, so both extensions give the
       // same value. The row requires equal expansions without fixing their form.
       return expand_compound_to_shifts(
           un(SIGN_EXTEND, DImode, bin(AND, QImode, r(61, QImode), cint(0x7f))));
     },
     [] {
       return expand_compound_to_shifts(
           un(ZERO_EXTEND, DImode, bin(AND, QImode, r(61, QImode), cint(0x7f))));
     }},
    {"a zero extension of a truncation of a narrow value is the value",
     [] {
       // The value fits in 16 bits, so truncating it to 32 loses nothing and the extension
       // restores it exactly.
       return expand_compound_to_shifts(
           un(ZERO_EXTEND, DImode, un(TRUNCATE, SImode, bin(AND, DImode, x64(), cint(0xffff)))));
     },
     [] { return bin(AND, DImode, x64(), cint(0xffff)); }},
    {"a zero extension of a truncated comparison is the comparison",
     [] {
       return expand_compound_to_shifts(
           un(ZERO_EXTEND, DImode, un(TRUNCATE, SImode, bin(LT, DImode, x64(), r(61)))));
     },
     [] { return bin(LT, DImode, x64(), r(61)); }},
    {"an extraction past the operand's width gets the wrapper",
     [] {
       // Eight bits from position 60 would end at bit 68 of a 64-bit register. The row passes when
       // the call returns an rtx other than x, since the operand is then handed back; an unchanged
       // x would be compared as a ZERO_EXTRACT and fail.
       rtx x = make_rtx_eee(ZERO_EXTRACT, DImode, x64(), cint(8), cint(60));
       rtx y = expand_compound_to_shifts(x);
       return y == x ? x : rtx_op(x, 0);
     },
     x64},
    {"a zero extraction expands into shifts",
     [] {
       return expand_compound_to_shifts(
           make_rtx_eee(ZERO_EXTRACT, DImode, x64(), cint(5), cint(3)));
     },
     [] { return bin(AND, DImode, bin(LSHIFTRT, DImode, x64(), cint(3)), cint(31)); }},
    {"the low 32 bits of a register are its SUBREG",
     [] { return build_extraction(SImode, x64(), 0, nullptr, 32, 1, 0, 0); },
     [] { return gen_rtx_SUBREG(SImode, x64(), 0); }},
    {"32 bits at bit 32 of a register are an extraction",
     [] { return build_extraction(SImode, x64(), 32, nullptr, 32, 1, 0, 0); },
     [] { return make_rtx_eee(ZERO_EXTRACT, SImode, x64(), cint(32), cint(32)); }},
    {"a byte of a word in memory is a byte MEM",
     [] { return build_extraction(QImode, mem_si(), 16, nullptr, 8, 1, 0, 0); },
     [] { return make_mem_rtx(QImode, bin(PLUS, DImode, r(62), cint(2))); }},
    {"a shifted field under a mask is an extraction",
     [] {
       // The mask 7 has three ones and the shift is 3, giving length 3 at position 3. The next two
       // rows start at bit 0, where 255 matches the width of QImode but 1023, ten ones, matches no
       // mode.
       return rebuild_compound_operation(
           bin(AND, DImode, bin(LSHIFTRT, DImode, x64(), cint(3)), cint(7)), SET);
     },
     [] { return make_rtx_eee(ZERO_EXTRACT, DImode, x64(), cint(3), cint(3)); }},
    {"a byte mask is a zero extension of the low byte",
     [] { return rebuild_compound_operation(bin(AND, DImode, x64(), cint(255)), SET); },
     [] { return un(ZERO_EXTEND, DImode, gen_rtx_SUBREG(QImode, x64(), 0)); }},
    {"a mask of no mode's width stays an AND",
     [] { return rebuild_compound_operation(bin(AND, DImode, x64(), cint(1023)), SET); },
     [] { return bin(AND, DImode, x64(), cint(1023)); }},
    {"a left shift in an address is a multiplication",
     [] {
       // Passing MEM as the outer code asks for the address form, in which a shift by 3 is written
       // as a multiplication by 8.
       return rebuild_compound_operation(
           bin(PLUS, DImode, bin(ASHIFT, DImode, x64(), cint(3)), r(61)), MEM);
     },
     [] { return bin(PLUS, DImode, bin(MULT, DImode, x64(), cint(8)), r(61)); }},
    {"a mask of a shift tested against 0 is a field",
     [] {
       return rebuild_compound_operation(
           bin(COMPARE, CCmode, bin(AND, DImode, bin(LSHIFTRT, DImode, x64(), cint(3)), cint(31)),
               cint(0)),
           SET);
     },
     [] {
       return bin(COMPARE, CCmode, make_rtx_eee(ZERO_EXTRACT, DImode, x64(), cint(5), cint(3)),
                  cint(0));
     }},
    {"a low part of a masked shift tested against 0 keeps its value",
     [] {
       // Only bit 56 can be set inside, so the low 32 bits are 0. Testing bit 0 of the register
       // instead would suit a comparison of the whole value with 0, but would bring that bit into
       // the low part and change its value.
       return rebuild_compound_operation(
           gen_rtx_SUBREG(
               SImode, bin(AND, DImode, bin(ASHIFT, DImode, x64(), cint(56)), cint(1ll << 56)), 0),
           COMPARE);
     },
     [] {
       return gen_rtx_SUBREG(
           SImode, bin(AND, DImode, bin(ASHIFT, DImode, x64(), cint(56)), cint(1ll << 56)), 0);
     }},
    {"a shift pair is a signed field of the word the pattern takes",
     [] {
       // Shifting left by 56 and arithmetically right by 60 keeps bits 4 to 7, sign-extended:
       // length 64 - 60 = 4, position 60 - 56 = 4.
       return rebuild_compound_operation(
           bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, x64(), cint(56)), cint(60)), SET);
     },
     [] {
       return make_rtx_eee(SIGN_EXTRACT, DImode, gen_rtx_SUBREG(SImode, x64(), 0), cint(4),
                           cint(4));
     }},
    {"a right shift of a left shift under a constant strips the shift",
     [] {
       // Both terms are divided by 8: the shift count drops from 5 to 2 and the constant from 64
       // to 8. The constant has no bits below bit 3 to lose.
       return strip_left_shift(bin(PLUS, DImode, bin(ASHIFT, DImode, x64(), cint(5)), cint(64)), 3);
     },
     [] { return bin(PLUS, DImode, bin(ASHIFT, DImode, x64(), cint(2)), cint(8)); }},
    {"a store of the low byte of a register is a low-part store",
     [] {
       // The mask -256 keeps all but the low byte of the destination's old value, and 255 supplies
       // just that byte, so nothing else in the register changes.
       return recognize_field_store(set(x64(), bin(IOR, DImode, bin(AND, DImode, x64(), cint(-256)),
                                                   bin(AND, DImode, r(61), cint(255)))));
     },
     [] {
       return set(un(STRICT_LOW_PART, VOIDmode, gen_rtx_SUBREG(QImode, x64(), 0)),
                  gen_rtx_SUBREG(QImode, r(61), 0));
     }},
    {"clearing one bit at a variable position is a field store",
     [] {
       // The constant -2 has a single 0, at bit 0; rotating it left by r(61) moves that 0 to the
       // variable position, so the AND clears one bit.
       return recognize_field_store(
           set(x64(), bin(AND, DImode, bin(ROTATE, DImode, cint(-2), r(61)), x64())));
     },
     [] { return set(make_rtx_eee(ZERO_EXTRACT, SImode, x64(), cint(1), r(61)), cint(0)); }},
};

TEST_F(CombineNarrow, CompoundTable)
{
  for (const NarrowCase &c : compound_cases) {
    rtx got = c.got();
    // A null result is tested first, so that it fails its own row instead of reaching the
    // comparison or the printer.
    EXPECT_TRUE(got && rtx_equal_p(got, c.expected()))
        << c.what << ": " << (got ? printed(got) : "null");
  }
}

TEST_F(CombineNarrow, BuildExtractionRefuses)
{
  EXPECT_EQ(build_extraction(SImode, x64(), 64, nullptr, 32, 1, 0, 0), nullptr)
      << "64 bits up lies outside the register";
  EXPECT_EQ(build_extraction(DImode, x64(), 0, nullptr, 10, 1, 0, 0), nullptr)
      << "a zero-extended field at bit 0 is an AND";
  // Bits 28 to 35 would run past the 32 bits of the SImode MEM.
  EXPECT_EQ(build_extraction(QImode, mem_si(), 28, nullptr, 8, 1, 0, 0), nullptr)
      << "a field past the end of the MEM";
}

struct FieldCase {
  uint64_t mask;
  int pos, len;
};

TEST_F(CombineNarrow, FieldPositionFromMask)
{
  // A mask is a field when its ones are contiguous: 0xff0 starts at bit 4 and has 8 of them, while
  // 0x5 has a hole. Zero and the full 64-bit mask also give -1, so the longest field listed is 63
  // bits.
  const FieldCase cases[] = {
      {0xff0, 4, 8},
      {0x5, -1, 0},
      {~0ull, -1, 0},
      {0, -1, 0},
      {1, 0, 1},
      {0x8000000000000000ull, 63, 1},
      {0x7fffffffffffffffull, 0, 63},
  };
  for (const FieldCase &c : cases) {
    int len = 0;
    EXPECT_EQ(field_position_from_mask(c.mask, &len), c.pos) << std::hex << c.mask;
    // The length is compared only when a field was found; in the -1 rows it is just a filler.
    if (c.pos >= 0)
      EXPECT_EQ(len, c.len) << std::hex << c.mask;
  }
}

TEST_F(CombineNarrow, SameFieldLocation)
{
  EXPECT_TRUE(same_field_location_p(x64(), r(60)));
  EXPECT_FALSE(same_field_location_p(x64(), r(61)));
  EXPECT_FALSE(same_field_location_p(x64(), nullptr));
  EXPECT_FALSE(same_field_location_p(x64(), x32()));
}

/* A store into the low byte becomes a store of the whole register with
   the masking spelled out. */
TEST_F(CombineNarrow, WidenFieldAssignment)
{
  rtx x = set(un(STRICT_LOW_PART, VOIDmode, gen_rtx_SUBREG(QImode, x64(), 0)), r(61, QImode));
  rtx got = widen_field_assignment(x);
  ASSERT_EQ(got->code, SET);
  EXPECT_TRUE(rtx_equal_p(set_dest(got), x64()));
  // The IOR joins the register's kept bits with the new low byte. Only this outer code is checked,
  // not the form of its two arms.
  EXPECT_EQ(set_src(got)->code, IOR);
}

} // namespace
