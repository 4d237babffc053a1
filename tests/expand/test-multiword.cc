/* Tests of two-word integer operations open-coded from word operations:
   logic word by word, shifts and rotates by constants, sums with
   carries, and products from word multiplies. */
#include "tests/expand/optab-test-env.h"
#include "tests/test-helpers.h"

namespace {

// Expands TImode operations and checks the insns as text. In that text a subreg at byte 0 is the
// low word of a value and one at byte 8 the high word.
class Multiword : public OptabTest {
protected:
  static bool has(const std::string &text, const std::string &what)
  {
    return text.find(what) != std::string::npos;
  }
  static rtx binop(operation_table_id id, rtx a, rtx b, rtx target = nullptr)
  {
    // The method allows a library call, so expansion succeeds even where no open code is possible.
    // The tests therefore look for "__", the start of a routine's name, to tell the two outcomes
    // apart.
    return expand_binop(TImode, operation_tables[id], a, b, target, 0, method_library_widen);
  }
  /* The insn that sets X last. */
  static rtx last_set_of(rtx x)
  {
    // Walks backwards, so the latest set is found first. The destination must equal X as a whole:
    // a set of one word through a subreg of X does not match.
    for (rtx insn = current_last_insn(); insn; insn = insn_prev(insn))
      if (rtl_insn_code_p(insn) && insn_pattern(insn)->code == SET
          && rtx_equal_p(set_dest(insn_pattern(insn)), x))
        return insn;
    return nullptr;
  }
  // A new function record also restarts the numbering of pseudo registers. The expected texts rely
  // on this, as they name the first operand as register 58 in every case of a loop.
  void fresh()
  {
    discard_placeholder_function_record();
    create_placeholder_function_record();
  }
};

TEST_F(Multiword, LogicIsTwoWordOperationsInABlock)
{
  struct { operation_table_id id; const char *word, *whole; } cases[] = {
    {optab_and, "(and:DI", "(and:TI"}, {optab_ior, "(ior:DI", "(ior:TI"},
    {optab_xor, "(xor:DI", "(xor:TI"},
  };
  for (auto &c : cases) {
    fresh();
    rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
    rtx r = binop(c.id, a, b);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->code, REG);
    std::string text = flat_chain();
    EXPECT_EQ(count_of(text, c.word), 2) << text;
    EXPECT_FALSE(has(text, "__")) << text;   /* no routine */
    // The words are combined one at a time, and the closing insn that sets the whole register
    // carries the notes. REG_EQUAL gives the value of the block as one TImode operation, and
    // REG_RETVAL marks the block's end.
    rtx self = last_set_of(r);
    ASSERT_TRUE(self);
    rtx equal = lookup_insn_note(self, REG_EQUAL, nullptr);
    ASSERT_TRUE(equal);
    EXPECT_EQ(rtx_code_of(list_value(equal)), (rtx_code) operation_tables[c.id]->code);
    EXPECT_TRUE(lookup_insn_note(self, REG_RETVAL, nullptr));
  }
}

/* A target equal to an operand is not written word by word. */
TEST_F(Multiword, TargetThatIsAnOperandIsReplaced)
{
  rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  EXPECT_NE(binop(optab_xor, a, b, a), a);
  // A shift by 10 needs the low word twice: its top 54 - 44 = 10 bits go into the high word as
  // well. If the result overwrote the operand, a word could be lost before its second use, so the
  // result must be in another register.
  EXPECT_NE(binop(optab_ashl, a, make_shared_const_int(10), a), a);
  EXPECT_NE(binop(optab_rotl, a, make_shared_const_int(10), a), a);
}

TEST_F(Multiword, ShiftsByConstants)
{
  // For counts above 64 one word supplies everything: 70 - 64 = 6 is the shift left to do on it,
  // and the other result word is zero, or copies of the sign for the arithmetic shift. For counts
  // below 64 bits cross between the words: with a count of 10, the 10 crossing bits are isolated
  // by the opposite shift by 64 - 10 = 54 and joined by an ior.
  struct { operation_table_id id; int count; std::vector<std::string> parts; } cases[] = {
    /* The low word shifted by 6 is the high word; the low word is zero. */
    {optab_ashl, 70, {"(ashift:DI (subreg:DI (reg:TI 58) 0) (const_int 6 [0x6]))",
                      "(set (subreg:DI (reg:TI 59) 0) (const_int 0 [0x0]))"}},
    {optab_ashr, 70, {"(ashiftrt:DI (subreg:DI (reg:TI 58) 8) (const_int 6 [0x6]))",
                      "(ashiftrt:DI (subreg:DI (reg:TI 58) 8) (const_int 63 [0x3f]))"}},
    {optab_lshr, 70, {"(lshiftrt:DI (subreg:DI (reg:TI 58) 8) (const_int 6 [0x6]))",
                      "(set (subreg:DI (reg:TI 59) 8) (const_int 0 [0x0]))"}},
    {optab_ashl, 10, {"(lshiftrt:DI (subreg:DI (reg:TI 58) 0) (const_int 54 [0x36]))",
                      "(ashift:DI (subreg:DI (reg:TI 58) 8) (const_int 10 [0xa]))",
                      "(ashift:DI (subreg:DI (reg:TI 58) 0) (const_int 10 [0xa]))", "(ior:DI"}},
    {optab_lshr, 10, {"(ashift:DI (subreg:DI (reg:TI 58) 8) (const_int 54 [0x36]))",
                      "(lshiftrt:DI (subreg:DI (reg:TI 58) 0) (const_int 10 [0xa]))",
                      "(lshiftrt:DI (subreg:DI (reg:TI 58) 8) (const_int 10 [0xa]))"}},
  };
  for (auto &c : cases) {
    fresh();
    rtx a = gen_reg_rtx(TImode);
    rtx r = binop(c.id, a, make_shared_const_int(c.count));
    ASSERT_TRUE(r);
    std::string text = flat_chain();
    // Each part must occur somewhere in the chain; the order of the parts is not checked.
    for (auto &part : c.parts)
      EXPECT_TRUE(has(text, part)) << c.count << " " << part << "\n" << text;
    EXPECT_FALSE(has(text, "__")) << text;
  }
}

/* Counts whose complementary word shift would be by 64 or more are not
   open-coded. */
TEST_F(Multiword, ShiftByZeroIsLeftToTheRoutine)
{
  rtx a = gen_reg_rtx(TImode);
  // The bits that cross between the words would need a shift by 64 - 0 = 64, which is out of range
  // for a 64-bit word, so the call to the routine remains.
  rtx r = binop(optab_ashl, a, const0_rtx());
  ASSERT_TRUE(r);
  EXPECT_TRUE(has(flat_chain(), "\"__ashlti3\"")) << chain_text();
}

TEST_F(Multiword, RotateBySixtyFourSwapsTheWords)
{
  rtx a = gen_reg_rtx(TImode);
  rtx r = binop(optab_rotl, a, make_shared_const_int(64));
  ASSERT_TRUE(r);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(set (subreg:DI (reg:TI 59) 0) (subreg:DI (reg:TI 58) 8))")) << text;
  EXPECT_TRUE(has(text, "(set (subreg:DI (reg:TI 59) 8) (subreg:DI (reg:TI 58) 0))")) << text;
  // Two word moves do the whole rotation, and they are not wrapped in a library-call block, whose
  // first insn would carry this note.
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    EXPECT_FALSE(lookup_insn_note(insn, REG_LIBCALL, nullptr));
}

TEST_F(Multiword, RotateLeftBySeventyTwo)
{
  rtx a = gen_reg_rtx(TImode);
  // A rotation by 72 is a swap of the words followed by a rotation by 72 - 64 = 8, so each result
  // word joins a shift by 8 with the opposite shift by 64 - 8 = 56.
  rtx r = binop(optab_rotl, a, make_shared_const_int(72));
  ASSERT_TRUE(r);
  std::string text = flat_chain();
  /* High word: low << 8 | high >> 56; low word: high << 8 | low >> 56. */
  for (const char *part : {"(ashift:DI (subreg:DI (reg:TI 58) 0) (const_int 8 [0x8]))",
                           "(lshiftrt:DI (subreg:DI (reg:TI 58) 8) (const_int 56 [0x38]))",
                           "(ashift:DI (subreg:DI (reg:TI 58) 8) (const_int 8 [0x8]))",
                           "(lshiftrt:DI (subreg:DI (reg:TI 58) 0) (const_int 56 [0x38]))"})
    EXPECT_TRUE(has(text, part)) << part << "\n" << text;
  EXPECT_EQ(count_of(text, "(ior:DI"), 2) << text;
}

TEST_F(Multiword, SumCarriesIntoTheHighWord)
{
  rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  rtx r = binop(optab_add, a, b);
  ASSERT_TRUE(r);
  std::string text = flat_chain();
  // The clobber says that the old contents of the whole register are dead, so that setting it one
  // word at a time does not look like a partial update.
  EXPECT_TRUE(has(text, "(clobber (reg:TI")) << text;
  EXPECT_EQ(count_of(text, "(plus:DI"), 3) << text;   /* two words and the carry */
  // The carry is found by an unsigned comparison: a word sum that wrapped is smaller than its
  // operand. For example, 2^64 - 1 plus 1 gives 0, which is below 1.
  EXPECT_TRUE(has(text, "(ltu:")) << text;
  rtx self = last_set_of(r);
  ASSERT_TRUE(self);
  rtx equal = lookup_insn_note(self, REG_EQUAL, nullptr);
  ASSERT_TRUE(equal);
  EXPECT_EQ(rtx_code_of(list_value(equal)), PLUS);
}

TEST_F(Multiword, DifferenceBorrowsFromTheHighWord)
{
  rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  rtx r = binop(optab_sub, a, b);
  ASSERT_TRUE(r);
  std::string text = flat_chain();
  EXPECT_EQ(count_of(text, "(minus:DI"), 3) << text;
  // The borrow is the mirror case: a word difference that wrapped is larger than the word it was
  // taken from. For example, 0 - 1 gives 2^64 - 1, which is above 0. The third minus subtracts
  // that borrow from the high word.
  EXPECT_TRUE(has(text, "(gtu:")) << text;
}

/* Without the unsigned widening multiply, the signed one is corrected
   by each low word's sign bit added to its operand's high word. */
TEST_F(Multiword, ProductFromSignedWideningMultiply)
{
  optab_handler &u = operation_tables[optab_umul_widen]->per_mode_entries[TImode];
  optab_handler saved = u;
  // The entry belongs to a table that all tests share. It is put back right after the expansion
  // and before the first ASSERT, which would leave the function early on failure.
  u.mode_insn_code = NO_INSN_CODE;
  rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  rtx r = binop(optab_mul, a, b);
  u = saved;
  ASSERT_TRUE(r);
  std::string text = flat_chain();
  // The logical shift by 63 turns a sign bit into 0 or 1. With low words 2^64 - 1 and 3, the
  // signed multiply sees -1 * 3 = -3, which is 3 * 2^64 short of the unsigned product. Adding 1 to
  // the first operand's high word before it is multiplied by 3 supplies exactly that.
  EXPECT_EQ(count_of(text, "(const_int 63 [0x3f]))"), 2) << text;
  EXPECT_TRUE(has(text, "(lshiftrt:DI (subreg:DI (reg:TI 58) 0) (const_int 63")) << text;
  EXPECT_TRUE(has(text, "(lshiftrt:DI (subreg:DI (reg:TI 59) 0) (const_int 63")) << text;
  // These are the two cross products of a high word with the other operand's low word. The product
  // of both high words starts at bit 128 and falls outside the result, so it is not computed.
  EXPECT_EQ(count_of(text, "(mult:DI"), 2) << text;
  EXPECT_FALSE(has(text, "__")) << text;
}

TEST_F(Multiword, ProductFromUnsignedWideningMultiply)
{
  rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  rtx r = binop(optab_mul, a, b);
  ASSERT_TRUE(r);
  std::string text = flat_chain();
  EXPECT_TRUE(has(text, "(zero_extend:TI")) << text;
  // The unsigned product of the low words is already the right one, so no sign bits may be
  // extracted here.
  EXPECT_FALSE(has(text, "(const_int 63")) << text;
  EXPECT_EQ(count_of(text, "(mult:DI"), 2) << text;
  rtx self = last_set_of(r);
  ASSERT_TRUE(self);
  rtx equal = lookup_insn_note(self, REG_EQUAL, nullptr);
  ASSERT_TRUE(equal);
  EXPECT_EQ(rtx_code_of(list_value(equal)), MULT);
}

}  // namespace

#include "tests/expand/expr-test-env.h"

namespace {

class WideningProduct : public ExprTest {};

/* A product of two longs widened to 128 bits on a target whose only
   widening multiply is the unsigned one: the unsigned product of the
   words, its high word corrected by each operand's sign (a shift by 63
   and an and per operand, subtracted). */
TEST_F(WideningProduct, OtherSignednessCorrectsTheHighWord)
{
  optab_handler &s = operation_tables[optab_smul_widen]->per_mode_entries[TImode];
  optab_handler saved = s;
  // Only the unsigned widening multiply is left for the signed operands. As above, the shared
  // entry is put back before the first ASSERT.
  s.mode_insn_code = NO_INSN_CODE;
  tree wide = standard_nodes[SN_INTTI];
  tree a = variable("a", long_type()), b = variable("b", long_type());
  tree product = build(MULT_EXPR, wide, build_unary_node(NOP_EXPR, wide, a),
                       build_unary_node(NOP_EXPR, wide, b));
  rtx r = expand_expr(product, nullptr, VOIDmode, MODIFIER_NORMAL);
  s = saved;
  ASSERT_TRUE(r);
  EXPECT_EQ(rtx_mode_of(r), TImode);
  std::string text = flat_chain();
  EXPECT_NE(text.find("(zero_extend:TI"), std::string::npos) << text;
  EXPECT_EQ(text.find("(sign_extend:TI"), std::string::npos) << text;
  // The arithmetic shift gives a mask of all ones for a negative operand, and the and then selects
  // the other operand or zero. For -1 * 3 the unsigned product has the high word 2; the mask of -1
  // selects 3, and 2 - 3 = -1 is the high word of -3.
  EXPECT_EQ(count_of(text, "(ashiftrt:DI"), 2) << text;
  EXPECT_EQ(count_of(text, "(and:DI"), 2) << text;
  EXPECT_EQ(count_of(text, "(minus:DI"), 2) << text;
  EXPECT_EQ(text.find("(mult:DI"), std::string::npos) << text;   /* no cross products */
}

}  // namespace
