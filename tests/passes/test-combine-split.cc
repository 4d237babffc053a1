/* tests/passes/test-combine-split.cc: the split point of a merged
   pattern over a table of patterns (the part split off and the rewritten
   pattern), the undoing of those rewrites, and the value and register a
   split-off part is computed in. */
#include "tests/passes/combine-fixture.h"
#include "toplevel/toplevel.h"

namespace {

using namespace combine_test;

struct CombineSplit : InsnChainTest {};

rtx set_of(rtx dest, rtx src)
{
  return gen_rtx(SET, VOIDmode, dest, src);
}
rtx y64()
{
  return r(61);
}
rtx z64()
{
  return r(62);
}

// Patterns are given as functions because each call builds a new SET, and the split search may
// rewrite the pattern it is handed in place. The lambdas capture nothing, so they convert to these
// plain function pointers.
struct SplitCase {
  const char *what;
  rtx (*pattern)();
  rtx (*expected_split)();   /* null: no split point */
  rtx (*expected_pattern)(); /* null: the pattern is not rewritten */
};

// The operands of an extract are the value, the field's length in bits and its lowest bit
// position, so lengths 3 and 4 in that order mean three bits starting at bit 4.
const SplitCase split_cases[] = {
    {"a constant stored into a field is the register with the field replaced",
     [] { return set_of(make_rtx_eee(ZERO_EXTRACT, DImode, y64(), cint(3), cint(4)), cint(5)); },
     [] { return bin(AND, DImode, y64(), cint(~0x70ll)); },
     [] {
       // Three bits at position 4 have the mask 7 << 4 = 0x70, and the constant 5 moves to 5 << 4
       // = 0x50. The AND that clears the field is the part split off.
       return set_of(y64(), bin(IOR, DImode, bin(AND, DImode, y64(), cint(~0x70ll)), cint(0x50)));
     }},
    {"only the field's bits of the constant are stored",
     [] { return set_of(make_rtx_eee(ZERO_EXTRACT, DImode, y64(), cint(3), cint(4)), cint(13)); },
     [] { return bin(AND, DImode, y64(), cint(~0x70ll)); },
     [] {
       // 13 is binary 1101; its low three bits are 101, or 5, so the result is again 0x50.
       return set_of(y64(), bin(IOR, DImode, bin(AND, DImode, y64(), cint(~0x70ll)), cint(0x50)));
     }},
    {"a field set to all ones is an inclusive or",
     [] { return set_of(make_rtx_eee(ZERO_EXTRACT, DImode, y64(), cint(3), cint(4)), cint(-1)); },
     [] { return cint(0x70); }, [] { return set_of(y64(), bin(IOR, DImode, y64(), cint(0x70))); }},
    {"a field past the register's width is not rewritten",
     [] { return set_of(make_rtx_eee(ZERO_EXTRACT, DImode, y64(), cint(8), cint(60)), cint(1)); },
     nullptr, nullptr},
    {"a short unsigned field is a shift and a mask",
     [] { return set_of(z64(), make_rtx_eee(ZERO_EXTRACT, DImode, y64(), cint(5), cint(3))); },
     [] { return bin(LSHIFTRT, DImode, y64(), cint(3)); },
     [] {
       // The shift by 3 brings the field down to bit 0, and the mask for five bits is (1 << 5) - 1
       // = 31.
       return set_of(z64(), bin(AND, DImode, bin(LSHIFTRT, DImode, y64(), cint(3)), cint(31)));
     }},
    {"a long signed field is two shifts",
     [] { return set_of(z64(), make_rtx_eee(SIGN_EXTRACT, DImode, y64(), cint(12), cint(8))); },
     [] { return bin(ASHIFT, DImode, y64(), cint(44)); },
     [] {
       // The left shift is 64 - 12 - 8 = 44, which puts the field's top bit at bit 63; the
       // arithmetic right shift by 64 - 12 = 52 then copies that sign bit down.
       return set_of(z64(), bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, y64(), cint(44)), cint(52)));
     }},
    {"a long unsigned field shifts logically",
     [] { return set_of(z64(), make_rtx_eee(ZERO_EXTRACT, DImode, y64(), cint(12), cint(0))); },
     [] { return bin(ASHIFT, DImode, y64(), cint(52)); },
     [] {
       // With position 0 both counts are 64 - 12 = 52, and the logical right shift fills the upper
       // bits with zeros.
       return set_of(z64(), bin(LSHIFTRT, DImode, bin(ASHIFT, DImode, y64(), cint(52)), cint(52)));
     }},
    {"a field reaching past its operand is not rewritten",
     [] { return set_of(z64(), make_rtx_eee(ZERO_EXTRACT, DImode, y64(), cint(12), cint(60))); },
     nullptr, nullptr},
    {"the and of two complements is the complement of an inclusive or",
     [] { return set_of(z64(), bin(AND, DImode, un(NOT, DImode, x64()), un(NOT, DImode, y64()))); },
     [] { return bin(IOR, DImode, x64(), y64()); },
     [] { return set_of(z64(), un(NOT, DImode, bin(IOR, DImode, x64(), y64()))); }},
    {"a complement second takes the first place",
     [] { return set_of(z64(), bin(AND, DImode, x64(), un(NOT, DImode, y64()))); },
     [] { return un(NOT, DImode, y64()); },
     [] { return set_of(z64(), bin(AND, DImode, un(NOT, DImode, y64()), x64())); }},
    {"an address constant too large splits off the rest of the address",
     [] {
       // 0x100000000 is 2 to the 32nd, too large for a signed 32-bit displacement. The inner sum
       // of the two registers is split off and the pattern itself stays as given.
       return set_of(z64(), make_mem_rtx(DImode, bin(PLUS, DImode, bin(PLUS, DImode, x64(), y64()),
                                                     cint(0x100000000ll))));
     },
     [] { return bin(PLUS, DImode, x64(), y64()); }, nullptr},
    {"a large constant after a register has nothing to split off",
     [] {
       return set_of(z64(), make_mem_rtx(DImode, bin(PLUS, DImode, x64(), cint(0x100000000ll))));
     },
     nullptr, nullptr},
};

TEST_F(CombineSplit, SplitPointTable)
{
  rtx insn = emit(set_of(r(63), r(64)));
  for (const SplitCase &c : split_cases) {
    rtx pattern = c.pattern();
    // The copy is taken before the search, since it is the reference both for cases that must not
    // be rewritten and for the undo check.
    rtx original = copy_rtx(pattern);
    // The result is the address of a slot inside the pattern, so what it points to must be
    // compared before the undo changes that slot back.
    rtx *split = choose_split_point(&pattern, insn);
    if (!c.expected_split) {
      // Either a null result or the address of the whole pattern counts as finding no split point.
      EXPECT_TRUE(!split || split == &pattern)
          << c.what << ": " << rtx_text(split ? *split : pattern);
    } else {
      ASSERT_TRUE(split) << c.what;
      EXPECT_TRUE(rtx_equal_p(*split, c.expected_split())) << c.what << ": " << rtx_text(*split);
    }
    rtx expected = c.expected_pattern ? c.expected_pattern() : original;
    EXPECT_TRUE(rtx_equal_p(pattern, expected)) << c.what << ": " << rtx_text(pattern);
    // Undoing inside the loop also keeps one case's recorded changes from reaching the next.
    undo_all_substitutions();
    EXPECT_TRUE(rtx_equal_p(pattern, original)) << c.what << ": not undone";
  }
}

TEST_F(CombineSplit, SplitOffValue)
{
  // A multiplication by 8 = 2 to the 3rd becomes a shift by 3.
  EXPECT_TRUE(rtx_equal_p(split_point_value(bin(MULT, DImode, x64(), cint(8))),
                          bin(ASHIFT, DImode, x64(), cint(3))));
  rtx mult3 = bin(MULT, DImode, x64(), cint(3));
  // 3 is no power of two, so the very same object must come back, not just an equal one.
  EXPECT_EQ(split_point_value(mult3), mult3);
  rtx byte = make_mem_rtx(QImode, y64());
  // A SUBREG wider than the byte in memory becomes an explicit zero extension; the narrowing one
  // below is returned untouched.
  EXPECT_TRUE(rtx_equal_p(split_point_value(gen_rtx_SUBREG(DImode, byte, 0)),
                          un(ZERO_EXTEND, DImode, byte)));
  rtx narrow = gen_rtx_SUBREG(QImode, make_mem_rtx(DImode, y64()), 0);
  EXPECT_EQ(split_point_value(narrow), narrow);
}

/* The register of a split-off part: the same one in the same mode or for
   a constant; another mode only for a pseudo set once that is no user
   variable. */
TEST_F(CombineSplit, SplitDestination)
{
  rtx d2 = gen_reg_rtx(QImode);
  // This comes after the pseudo is made, so that the limit takes in its number before its entry is
  // written.
  grow_register_info((uint64_t) reg_number_limit(), 1, 0);
  reg_info((uint64_t) reg_number(d2))->set_count = 1;
  EXPECT_EQ(split_destination(d2, r(60, QImode)), d2);
  EXPECT_EQ(split_destination(d2, cint(4)), d2);
  rtx wide = split_destination(d2, x64());
  ASSERT_TRUE(wide);
  // The register number is kept and only the mode differs, so the result names the same pseudo as
  // a DImode register.
  EXPECT_EQ(reg_number(wide), reg_number(d2));
  EXPECT_EQ(rtx_mode_of(wide), DImode);
  reg_info((uint64_t) reg_number(d2))->set_count = 2;
  EXPECT_FALSE(split_destination(d2, x64()));
  // The count goes back to 1 so that the flag set next is the only reason left for a refusal.
  reg_info((uint64_t) reg_number(d2))->set_count = 1;
  d2->volatil = 1;
  EXPECT_FALSE(split_destination(d2, x64()));
  EXPECT_FALSE(split_destination(reg(QImode, 0), x64())) << "a hard register keeps its mode";
}

} // namespace
