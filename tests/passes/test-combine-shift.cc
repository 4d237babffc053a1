/* tests/passes/test-combine-shift.cc: the combiner's shift simplifier
   over a table of nested shifts, masks and constants moved outside the
   shift, shifts of low parts, extensions and truncations, the merging
   of outer operations, the builders' low parts and failure markers,
   and the clobbers the recogniser wrapper adds and drops. */
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

// Two tables drive the code under test: one feeds an operand and a constant count to the shift
// simplifier and compares structures, the other feeds pairs of operations to the merger that
// gathers masks and constants outside a shift. The remaining tests call substitution, the low-part
// and binary builders and the recogniser wrapper directly. They are tied together by the failure
// marker, a CLOBBER of 0, which a builder returns in place of an expression and which the
// recogniser must refuse. No register facts are set up, so what is known of a value comes from the
// expression itself.
struct CombineShift : InsnChainTest {};

/* The low part of X in MODE. */
rtx sub(machine_mode mode, rtx x)
{
  // Byte offset 0 is the low part because the target is little-endian. MODE may also be wider than
  // X, as in the rows that widen a byte register; the bits above X are then undefined, and the
  // expected forms mask or shift them away.
  return gen_rtx_SUBREG(mode, x, 0);
}

// One outer shift by a constant: operand is the value under it and count its distance. Unlike the
// table of the conditional rules, expected is never null, so a row where nothing changes spells
// out the shift in full.
struct ShiftCase {
  const char *what;
  rtx_code code;
  machine_mode mode;
  rtx (*operand)();
  // Signed and unchecked, so that rows can pass -1 or the full width, for which the simplifier
  // must build the shift and not fold it.
  int count;
  rtx (*expected)();
};

// Each kind of shift combines its counts differently. Twice 20 in SImode is 40: the left shift
// gives 0, the arithmetic right shift stops at 31, and the rotate wraps to 40 - 32 = 8. Opposite
// shifts leave the difference and a mask: left 8 then right 12 is right 4 with the top 12 bits
// cleared.
const ShiftCase shift_cases[] = {
  {"two logical right shifts add up", LSHIFTRT, SImode,
   [] { return bin(LSHIFTRT, SImode, x32(), cint(3)); }, 5,
   [] { return bin(LSHIFTRT, SImode, x32(), cint(8)); }},
  {"a right then a left shift is a mask", ASHIFT, SImode,
   [] { return bin(LSHIFTRT, SImode, x32(), cint(4)); }, 4,
   [] { return bin(AND, SImode, x32(), cint(-16)); }},
  {"a left then a longer right shift is a shift and a mask", LSHIFTRT, DImode,
   [] { return bin(ASHIFT, DImode, x64(), cint(8)); }, 12,
   [] { return bin(AND, DImode, bin(LSHIFTRT, DImode, x64(), cint(4)), cint(0x000fffffffffffffll)); }},
  {"left shifts past the width give 0", ASHIFT, SImode,
   [] { return bin(ASHIFT, SImode, x32(), cint(20)); }, 20, [] { return cint(0); }},
  {"arithmetic right shifts saturate at the width", ASHIFTRT, SImode,
   [] { return bin(ASHIFTRT, SImode, x32(), cint(20)); }, 20,
   [] { return bin(ASHIFTRT, SImode, x32(), cint(31)); }},
  {"rotates add modulo the width", ROTATE, SImode,
   [] { return bin(ROTATE, SImode, x32(), cint(20)); }, 20,
   [] { return bin(ROTATE, SImode, x32(), cint(8)); }},
  {"a rotate right is a rotate left", ROTATERT, DImode, x64, 5,
   [] { return bin(ROTATE, DImode, x64(), cint(59)); }},
  {"a count of the width is left alone", LSHIFTRT, SImode, x32, 32,
   [] { return bin(LSHIFTRT, SImode, x32(), cint(32)); }},
  {"a negative count is left alone", ASHIFT, DImode, x64, -1,
   [] { return bin(ASHIFT, DImode, x64(), cint(-1)); }},
  {"an arithmetic shift of 0 or -1 is the value",
   ASHIFTRT, DImode, [] { return make_rtx_e(NEG, DImode, bin(AND, DImode, x64(), cint(1))); }, 31,
   [] { return make_rtx_e(NEG, DImode, bin(AND, DImode, x64(), cint(1))); }},
  {"an arithmetic shift of a clear sign bit is logical", ASHIFTRT, DImode,
   [] { return bin(AND, DImode, x64(), cint(0xff00)); }, 5,
   [] { return bin(AND, DImode, bin(LSHIFTRT, DImode, x64(), cint(5)), cint(0x7f8)); }},
  {"an exclusive or moves outside the shift", LSHIFTRT, SImode,
   [] { return bin(XOR, SImode, x32(), cint(4)); }, 2,
   [] { return bin(XOR, SImode, bin(LSHIFTRT, SImode, x32(), cint(2)), cint(1)); }},
  {"a mask shifted out entirely leaves 0", LSHIFTRT, DImode,
   [] { return bin(AND, DImode, x64(), cint(0xf)); }, 4, [] { return cint(0); }},
  {"a sum moves outside a left shift", ASHIFT, DImode,
   [] { return bin(PLUS, DImode, x64(), cint(3)); }, 2,
   [] { return bin(PLUS, DImode, bin(ASHIFT, DImode, x64(), cint(2)), cint(12)); }},
  {"a product by a power of two is a left shift", LSHIFTRT, DImode,
   [] { return bin(MULT, DImode, x64(), cint(8)); }, 3,
   [] { return bin(AND, DImode, x64(), cint(0x1fffffffffffffffll)); }},
  {"an arithmetic shift after a left shift that loses nothing",
   ASHIFTRT, DImode, [] { return bin(ASHIFT, DImode, make_rtx_e(SIGN_EXTEND, DImode, r(61, QImode)), cint(8)); },
   10, [] { return bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, sub(DImode, r(61, QImode)), cint(56)), cint(58)); }},
  {"an arithmetic shift after a left shift that may lose bits stays",
   ASHIFTRT, DImode, [] { return bin(ASHIFT, DImode, x64(), cint(8)); }, 8,
   [] { return bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, x64(), cint(8)), cint(8)); }},
  {"the sign bit of a negated 0 or 1 is the value", LSHIFTRT, DImode,
   [] { return make_rtx_e(NEG, DImode, bin(AND, DImode, x64(), cint(1))); }, 63,
   [] { return bin(AND, DImode, x64(), cint(1)); }},
  {"the sign bit of 0 or 1 less one is its complement", LSHIFTRT, DImode,
   [] { return bin(PLUS, DImode, bin(AND, DImode, x64(), cint(1)), constm1_rtx()); }, 63,
   [] { return bin(XOR, DImode, bin(AND, DImode, x64(), cint(1)), cint(1)); }},
  {"the sign bit survives an arithmetic shift", LSHIFTRT, DImode,
   [] { return bin(ASHIFTRT, DImode, x64(), cint(7)); }, 63,
   [] { return bin(LSHIFTRT, DImode, x64(), cint(63)); }},
  {"a complement moves outside as an exclusive or", LSHIFTRT, DImode,
   [] { return make_rtx_e(NOT, DImode, x64()); }, 60,
   [] { return bin(XOR, DImode, bin(LSHIFTRT, DImode, x64(), cint(60)), cint(15)); }},
  {"the sign bit of (X - 1) | X tells X <= 0", LSHIFTRT, DImode,
   [] { return bin(IOR, DImode, bin(PLUS, DImode, x64(), constm1_rtx()), x64()); }, 63,
   [] { return bin(LE, DImode, x64(), cint(0)); }},
  {"spread, the sign of (X - 1) | X is -(X <= 0)", ASHIFTRT, DImode,
   [] { return bin(IOR, DImode, bin(PLUS, DImode, x64(), constm1_rtx()), x64()); }, 63,
   [] { return un(NEG, DImode, bin(LE, DImode, x64(), cint(0))); }},
  {"(X >> 63) - X has its sign bit set when X > 0", LSHIFTRT, DImode,
   [] { return bin(MINUS, DImode, bin(ASHIFTRT, DImode, x64(), cint(63)), x64()); }, 63,
   [] { return bin(GT, DImode, x64(), cint(0)); }},
  {"(X >> 62) - X is no sign test", LSHIFTRT, DImode,
   [] { return bin(MINUS, DImode, bin(ASHIFTRT, DImode, x64(), cint(62)), x64()); }, 63,
   [] {
     // The sign test of the row before requires an inner count of 63, the width less one. With 62
     // the form does not match, and the whole expression stays under the shift.
     return bin(LSHIFTRT, DImode, bin(MINUS, DImode, bin(ASHIFTRT, DImode, x64(), cint(62)), x64()),
                cint(63));
   }},
  {"an addend shifted out without a carry is dropped", LSHIFTRT, DImode,
   [] { return bin(PLUS, DImode, bin(ASHIFT, DImode, x64(), cint(4)), bin(AND, DImode, r(61), cint(15))); },
   4, [] { return bin(AND, DImode, x64(), cint(0x0fffffffffffffffll)); }},
  {"an addend that may carry stays", LSHIFTRT, DImode,
   [] { return bin(PLUS, DImode, bin(ASHIFT, DImode, x64(), cint(4)), bin(AND, DImode, r(61), cint(31))); },
   4,
   [] {
     // The mask 31 lets the addend be 16, which after the shift by 4 adds 1 to the result. With
     // the mask 15 of the row before, the addend lies wholly in the four empty low bits and is
     // lost.
     return bin(LSHIFTRT, DImode,
                bin(PLUS, DImode, bin(ASHIFT, DImode, x64(), cint(4)), bin(AND, DImode, r(61), cint(31))),
                cint(4));
   }},
  {"a shift distributes over an inclusive or, the low byte shifting out", ASHIFTRT, DImode,
   [] { return bin(IOR, DImode, bin(ASHIFT, DImode, x64(), cint(56)), bin(AND, DImode, r(61), cint(255))); },
   56, [] { return bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, x64(), cint(56)), cint(56)); }},
  {"a shift distributes over an exclusive or of two left shifts", LSHIFTRT, DImode,
   [] { return bin(XOR, DImode, bin(ASHIFT, DImode, x64(), cint(3)), bin(ASHIFT, DImode, r(61), cint(3))); },
   3, [] { return bin(AND, DImode, bin(XOR, DImode, x64(), r(61)), cint(0x1fffffffffffffffll)); }},
  {"a shift of an and of registers stays one shift", LSHIFTRT, DImode,
   [] { return bin(AND, DImode, x64(), r(61)); }, 3,
   [] { return bin(LSHIFTRT, DImode, bin(AND, DImode, x64(), r(61)), cint(3)); }},
  {"the high word of memory is a narrower load", LSHIFTRT, DImode,
   [] { return make_mem_rtx(DImode, r(61)); }, 32,
   [] {
     // In little-endian memory bits 32 to 63 lie four bytes on. The logical shift fills with
     // zeros, hence the zero extension of the narrower load.
     return un(ZERO_EXTEND, DImode,
               make_mem_rtx(SImode, bin(PLUS, DImode, r(61), cint(4))));
   }},
  {"the signed high byte of memory is a sign-extended byte load", ASHIFTRT, DImode,
   [] { return make_mem_rtx(DImode, r(61)); }, 56,
   [] {
     // A shift by 56 leaves the top byte, at offset 56 / 8 = 7, and the arithmetic kind spreads
     // its sign.
     return un(SIGN_EXTEND, DImode,
               make_mem_rtx(QImode, bin(PLUS, DImode, r(61), cint(7))));
   }},
  {"a count of no mode's width leaves the load whole", LSHIFTRT, DImode,
   [] { return make_mem_rtx(DImode, r(61)); }, 20,
   [] { return bin(LSHIFTRT, DImode, make_mem_rtx(DImode, r(61)), cint(20)); }},
  {"a left shift of a low part works in the wide mode", ASHIFT, SImode,
   [] { return sub(SImode, bin(ASHIFT, DImode, x64(), cint(3))); }, 5,
   [] { return sub(SImode, bin(ASHIFT, DImode, x64(), cint(8))); }},
  {"a low part looked through for nothing stays", ASHIFT, SImode,
   [] { return sub(SImode, x64()); }, 5,
   [] { return bin(ASHIFT, SImode, sub(SImode, x64()), cint(5)); }},
  {"a right shift of a low part does not merge with a wide one", LSHIFTRT, SImode,
   [] { return sub(SImode, bin(LSHIFTRT, DImode, x64(), cint(3))); }, 5,
   [] {
     // The inner shift leaves bits 3 to 34 of X in the low part, and the outer one must bring in
     // zeros above them. One wide shift by 8 would bring in bits 35 to 39 of X instead.
     return bin(LSHIFTRT, SImode, sub(SImode, bin(LSHIFTRT, DImode, x64(), cint(3))), cint(5));
   }},
  {"a constant's bits above the low part are dropped", LSHIFTRT, SImode,
   [] { return sub(SImode, bin(XOR, DImode, x64(), cint(0x100000000ll))); }, 2,
   [] { return bin(LSHIFTRT, SImode, sub(SImode, x64()), cint(2)); }},
  {"left shifts past the low part add up in the wide mode", ASHIFT, SImode,
   [] { return sub(SImode, bin(ASHIFT, DImode, x64(), cint(20))); }, 12,
   [] { return sub(SImode, bin(ASHIFT, DImode, x64(), cint(32))); }},
  {"left shifts past the wide mode give 0", ASHIFT, SImode,
   [] { return sub(SImode, bin(ASHIFT, DImode, x64(), cint(40))); }, 30, [] { return cint(0); }},
  {"a zero extension shifted right is a shift and a mask", LSHIFTRT, DImode,
   [] { return un(ZERO_EXTEND, DImode, r(61, QImode)); }, 3,
   [] {
     // Five of the eight bits are left after the shift by 3, so the mask is 0x1f. It also clears
     // the undefined bits above the byte, which makes the extension itself needless.
     return bin(AND, DImode, bin(LSHIFTRT, DImode, sub(DImode, r(61, QImode)), cint(3)),
                cint(0x1f));
   }},
  {"a sign extension shifted right spreads the narrow sign", ASHIFTRT, DImode,
   [] { return un(SIGN_EXTEND, DImode, r(61, QImode)); }, 3,
   [] {
     // The left shift by 56 puts the byte's sign in bit 63, and the way back is 56 + 3 = 59. The
     // pair does the work of the sign extension.
     return bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, sub(DImode, r(61, QImode)), cint(56)),
                cint(59));
   }},
  {"a narrow arithmetic shift moved to the top", ASHIFT, DImode,
   [] { return bin(ASHIFTRT, QImode, r(61, QImode), cint(2)); }, 56,
   [] {
     // The byte is first moved to the top, where a wide arithmetic shift by 2 copies the same sign
     // bit as the narrow one did. The two bits it pushes below bit 56 are then removed by the
     // mask.
     return bin(AND, DImode,
                bin(ASHIFTRT, DImode, bin(ASHIFT, DImode, sub(DImode, r(61, QImode)), cint(56)),
                    cint(2)),
                cint((int64_t) 0xff00000000000000ull));
   }},
  {"a truncated right shift with zeros above merges", LSHIFTRT, SImode,
   [] { return un(TRUNCATE, SImode, bin(LSHIFTRT, DImode, x64(), cint(40))); }, 4,
   [] { return un(TRUNCATE, SImode, bin(LSHIFTRT, DImode, x64(), cint(44))); }},
  {"a truncated right shift with bits above stays", LSHIFTRT, SImode,
   [] { return un(TRUNCATE, SImode, bin(LSHIFTRT, DImode, x64(), cint(8))); }, 4,
   [] {
     // The truncation keeps bits 8 to 39 of X, and the outer shift must fill with zeros. A single
     // shift by 12 would let bits 40 to 43 in. In the row before, a shift by 40 leaves 24 bits, so
     // nothing lies above the low part and the counts may add up to 44.
     return bin(LSHIFTRT, SImode, un(TRUNCATE, SImode, bin(LSHIFTRT, DImode, x64(), cint(8))),
                cint(4));
   }},
  {"a truncated right shift merged past the width stays", LSHIFTRT, SImode,
   [] { return un(TRUNCATE, SImode, bin(LSHIFTRT, DImode, x64(), cint(62))); }, 4,
   [] {
     // Nothing is left above the low part here either, but 62 + 4 = 66 is no valid count in a
     // 64-bit mode, so the shifts stay apart.
     return bin(LSHIFTRT, SImode, un(TRUNCATE, SImode, bin(LSHIFTRT, DImode, x64(), cint(62))),
                cint(4));
   }},
  {"an arithmetic under a logical right shift keeps its kind", LSHIFTRT, DImode,
   [] { return bin(ASHIFTRT, DImode, x64(), cint(3)); }, 4,
   [] {
     // The counts add up to 7 under the arithmetic kind, which fills with copies of the sign. The
     // outer shift was logical, so its four top bits must be 0, which the 60-bit mask restores.
     return bin(AND, DImode, bin(ASHIFTRT, DImode, x64(), cint(7)), cint(0x0fffffffffffffffll));
   }},
  {"a right shift under a rotate is a rotate and a mask", ROTATE, DImode,
   [] { return bin(LSHIFTRT, DImode, x64(), cint(8)); }, 8,
   [] { return bin(AND, DImode, x64(), cint(-256)); }},
  {"a rotate under a left shift is a rotate and a mask", ASHIFT, DImode,
   [] { return bin(ROTATE, DImode, x64(), cint(8)); }, 4,
   [] { return bin(AND, DImode, bin(ROTATE, DImode, x64(), cint(12)), cint(-16)); }},
  {"an arithmetic under a left shift", ASHIFT, DImode,
   [] { return bin(ASHIFTRT, DImode, x64(), cint(6)); }, 2,
   [] { return bin(AND, DImode, bin(ASHIFTRT, DImode, x64(), cint(4)), cint(-4)); }},
  {"a constant shifted by a register count first", LSHIFTRT, DImode,
   [] { return bin(LSHIFTRT, DImode, cint(0x1000), r(61)); }, 4,
   [] { return bin(LSHIFTRT, DImode, cint(0x100), r(61)); }},
  {"a register count stays", LSHIFTRT, DImode,
   [] { return bin(LSHIFTRT, DImode, x64(), r(61)); }, 3,
   [] { return bin(LSHIFTRT, DImode, bin(LSHIFTRT, DImode, x64(), r(61)), cint(3)); }},
};

TEST_F(CombineShift, SimplifyConstantShiftTable)
{
  for (const ShiftCase &c : shift_cases) {
    // The null first argument means that there is no existing shift to hand back, so even a row
    // that stays as it is gets a newly built expression and the comparison has to be by structure.
    rtx got = simplify_constant_shift(nullptr, c.code, c.mode, c.operand(), c.count);
    EXPECT_TRUE(rtx_equal_p(got, c.expected())) << c.what << ": " << rtx_text(got);
  }
}

/* Substitution rebuilds a shift through the simplifier. */
TEST_F(CombineShift, SubstitutionMergesShifts)
{
  // Register 61 only marks the place: with X >> 4 put there, the pattern shifts right and then
  // left by 4, which clears the low four bits, a mask of -16.
  rtx pattern = set(r(62), bin(ASHIFT, DImode, r(61), cint(4)));
  rtx got = combine_substitute(pattern, r(61), bin(LSHIFTRT, DImode, x64(), cint(4)));
  // The null test comes first because a substitution may yield nothing, and the comparison must
  // not be reached then.
  EXPECT_TRUE(got && rtx_equal_p(got, set(r(62), bin(AND, DImode, x64(), cint(-16)))));
}

/* Given the shift itself, an unchanged count returns it. */
TEST_F(CombineShift, OutOfRangeCountReturnsTheShift)
{
  rtx x = bin(ASHIFT, SImode, x32(), cint(40));
  // Identity, not equality, is checked: when the shift is passed in and the count of 40 does not
  // fit 32 bits, that same object is returned and no copy is made.
  EXPECT_EQ(simplify_constant_shift(x, ASHIFT, SImode, x32(), 40), x);
}

// A merge of two operations on one value. The new one, code with constant, acts first; the pending
// one, outer with outer_const, acts on its result. The order matters: swapping the two changes
// several rows.
struct MergeCase {
  const char *what;
  rtx_code outer;
  int64_t outer_const;
  rtx_code code;
  int64_t constant;
  // The value returned: 1 when one operation can stand for both, 0 when not. In the failing rows
  // the pending operation is expected back unchanged.
  int ok;
  rtx_code result;
  int64_t result_const;
  // True when the value has to be inverted before the merged operation is applied; the caller must
  // do that itself.
  bool complement;
};

// Read a row as the new operation followed by the pending one. (x | 0xc) ^ 0xc clears the bits of
// 0xc, so it is a mask of ~0xc = -13. (x & 0xc) ^ 0xc flips the two bits kept, so it is ~x & 0xc,
// with complement set. (x & 0xc) | 0xc is 0xc whatever x is, which SET expresses.
const MergeCase merge_cases[] = {
  {"nothing pending takes the new one", UNKNOWN, 0, AND, 0xff, 1, AND, 0xff, false},
  {"two masks intersect", AND, 0xff, AND, 0xf0f, 1, AND, 0xf, false},
  {"two sums add", PLUS, 3, PLUS, 4, 1, PLUS, 7, false},
  {"two negations cancel", NEG, 0, NEG, 0, 1, UNKNOWN, 0, false},
  {"exclusive or over inclusive or is a mask of the complement", XOR, 0xc, IOR, 0xc, 1, AND, -13, false},
  {"exclusive or over a mask complements first", XOR, 0xc, AND, 0xc, 1, AND, 0xc, true},
  {"inclusive or over a mask is the constant", IOR, 0xc, AND, 0xc, 1, SET, 0xc, false},
  {"a mask over an exclusive or complements first", AND, 0xc, XOR, 0xfc, 1, AND, 0xc, true},
  {"different constants do not merge", IOR, 0xc, XOR, 0x3, 0, IOR, 0xc, false},
  {"a sum under a mask does not merge", AND, 0xc, PLUS, 0xc, 0, AND, 0xc, false},
  {"a mask of every bit is no mask", UNKNOWN, 0, AND, -1, 1, UNKNOWN, -1, false},
  {"an exclusive or that cancels is none", XOR, 5, XOR, 5, 1, UNKNOWN, 0, false},
  {"a byte mask in QImode is sign-extended", UNKNOWN, 0, IOR, 0x80, 1, IOR, -128, false},
};

TEST_F(CombineShift, MergeOuterOperationTable)
{
  for (const MergeCase &c : merge_cases) {
    rtx_code code = c.outer;
    int64_t constant = c.outer_const;
    // Cleared for each row, because the merger reports through it and a value left from the row
    // before would hide a missing or a wrong report.
    bool complement = false;
    // The mode is derived from the expected constant: a row expecting -128 runs in QImode, where
    // 0x80 is the sign bit and the constant is kept sign-extended. A new row with that result
    // would run in QImode too, whatever it was written for.
    machine_mode mode = c.result_const == -128 ? QImode : DImode;
    EXPECT_EQ(merge_outer_operation(&code, &constant, c.code, c.constant, mode, &complement), c.ok)
        << c.what;
    EXPECT_EQ(code, c.result) << c.what;
    // With no operation left the constant has no meaning and is not compared, so the -1 in the row
    // of the full mask is not checked.
    if (code != UNKNOWN)
      EXPECT_EQ(constant, c.result_const) << c.what;
    EXPECT_EQ(complement, c.complement) << c.what;
  }
}

TEST_F(CombineShift, LowPartAndBinaryBuilder)
{
  rtx m = make_mem_rtx(DImode, r(61));
  rtx vm = make_mem_rtx(DImode, r(61));
  // A volatile access must keep its size, so this location, otherwise the same as the first, may
  // not be read through a narrower mode.
  vm->volatil = 1;
  EXPECT_TRUE(rtx_equal_p(combine_lowpart(SImode, m), make_mem_rtx(SImode, r(61))));
  rtx f = combine_lowpart(SImode, vm);
  // Failure is reported as a CLOBBER of 0, not as null, so it can sit inside a larger expression
  // until the recogniser turns the whole pattern down.
  EXPECT_EQ(f->code, CLOBBER);
  EXPECT_EQ(rtx_op(f, 0), const0_rtx());
  rtx lt = combine_lowpart(QImode, bin(LT, DImode, x64(), r(61)));
  // A comparison gives 0 or 1, which fits any integer mode, so it is rebuilt in the narrow mode
  // and not wrapped in a SUBREG.
  EXPECT_TRUE(rtx_equal_p(lt, bin(LT, QImode, x64(), r(61))));
  /* A mask that keeps every bit the value may have is no mask. */
  rtx byte = make_rtx_e(ZERO_EXTEND, DImode, r(61, QImode));
  // The extended byte has bits 0 to 7 at most and 0x1ff covers them all, so the operand itself
  // comes back, the same object.
  EXPECT_EQ(combine_binary_op(AND, DImode, byte, cint(0x1ff)), byte);
  /* A shift by the width is built, not folded. */
  rtx s = combine_binary_op(ASHIFT, DImode, cint(1), cint(64));
  // The valid counts in a 64-bit mode are 0 to 63. For 64 the builder must not make up a value, so
  // the shift is kept as written.
  EXPECT_TRUE(rtx_equal_p(s, bin(ASHIFT, DImode, cint(1), cint(64))));
}

/* The recogniser wrapper: a clobber the merged pattern no longer needs
   is dropped, and a builder's failure marker is never an insn. */
TEST_F(CombineShift, RecogniserAddsAndDropsClobbers)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  rtx insn = emit(set(d, a));
  rtx flags = reg(CCGOCmode, FLAGS_REG);
  rtx_vector *v = alloc_rtx_vector(3);
  // An addition that stores its sum and also sets the flags from it. The pattern thus gives the
  // flags a value, and the clobber in the third element contradicts that.
  v->elem[0] = set(flags, make_rtx_ee(COMPARE, CCGOCmode, bin(PLUS, DImode, a, b), cint(0)));
  v->elem[1] = set(d, bin(PLUS, DImode, a, b));
  // The clobber names the flags in another mode than the set does, but it is the same hard
  // register.
  v->elem[2] = un(CLOBBER, VOIDmode, reg(CCmode, FLAGS_REG));
  rtx p = make_rtx_E(PARALLEL, VOIDmode, v);
  rtx notes = nullptr;
  EXPECT_GE(recognize_combined_pattern(&p, insn, &notes), 0);
  ASSERT_EQ(p->code, PARALLEL);
  EXPECT_EQ(rtx_vec_length(p, 0), 2) << "the clobber of the flags the pattern sets is dropped";
  // The surviving element is the original object: the vector is shortened around the sets, which
  // are not rebuilt.
  EXPECT_EQ(rtx_vec_elt(p, 0, 0), v->elem[0]);
  EXPECT_EQ(notes, nullptr);

  rtx_vector *w = alloc_rtx_vector(2);
  w->elem[0] = set(d, a);
  // The same marker the builders return on failure. Without it the pattern would be a plain
  // register copy, so dropping it like a needless clobber would accept a merge that had failed.
  w->elem[1] = un(CLOBBER, VOIDmode, const0_rtx());
  p = make_rtx_E(PARALLEL, VOIDmode, w);
  rtx before = p;
  EXPECT_EQ(recognize_combined_pattern(&p, insn, &notes), -1);
  // A refused pattern is handed back as the same object, so the caller still holds what it passed
  // in.
  EXPECT_EQ(p, before);
}

/* A merge that leaves a copy of a location to itself the machine has no
   pattern for gets the no-op move's code (the pass deletes the insn);
   a copy between two locations stays unrecognised. */
TEST_F(CombineShift, RecogniserGivesNoOpMovesTheirCode)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), d = gen_reg_rtx(DImode);
  rtx insn = emit(set(d, a));
  rtx m = make_mem_rtx(DImode, a);
  // A copy from memory to memory has no machine pattern, so ordinary recognition fails. The source
  // is a separate copy of the location, so the no-op has to be found by comparing structure, not
  // pointers.
  rtx p = set(m, copy_rtx(m));
  EXPECT_EQ(recognize_combined_pattern(&p, insn), INT32_MAX);
  EXPECT_EQ(p->code, SET);
  p = set(pc_rtx(), pc_rtx());
  EXPECT_EQ(recognize_combined_pattern(&p, insn), INT32_MAX);
  // Both sides are memory again, but the addresses are in different registers, so the copy does
  // real work and must not pass as a no-op.
  p = set(m, make_mem_rtx(DImode, b));
  EXPECT_EQ(recognize_combined_pattern(&p, insn), -1);
  /* A recognised copy keeps the machine's code. */
  p = set(d, d);
  int code = recognize_combined_pattern(&p, insn);
  EXPECT_GE(code, 0);
  // INT32_MAX is not negative either, so the check above alone would not tell an ordinary move's
  // code from the no-op code.
  EXPECT_NE(code, INT32_MAX);
}

}  // namespace
