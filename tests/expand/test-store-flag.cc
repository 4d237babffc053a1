/* tests/expand/test-store-flag.cc: comparison values computed without
   jumps (single-bit tests, store-flag insns, sign-bit shifts, the
   arithmetic forms and the forced jump form) and the rtx-to-tree
   conversion. */
#include "tests/expand/expr-test-env.h"
#include "tests/test-helpers.h"
#include "c/c.h"

#include <functional>

namespace {

// Checks that comparison results can be computed as values without a jump, and which insn shapes
// are chosen for them. Tests enter either through do_store_flag with a tree or through
// emit_flag_from_comparison with rtx operands, then search the printed chain for expected text.
// Some change the branch cost or blank an entry of the global store-flag table to reach the
// fallback forms. The last cases cover converting rtx to trees and folding a bitwise and.
class StoreFlagTest : public ExprTest {
protected:
  int saved_cost = 0;
  void SetUp() override
  {
    ExprTest::SetUp();
    // The cost is a global that tests lower or raise, so it is saved here and restored before the
    // base teardown.
    saved_cost = branch_cost_units;
  }
  void TearDown() override
  {
    branch_cost_units = saved_cost;
    ExprTest::TearDown();
  }
  static std::string with_registers(const char *text, tree x, tree ux)
  {
    std::string out = text;
    // Every occurrence of a mark is replaced by the printed register, so rows need not know
    // register numbers. The search restarts from the beginning each time, so the printed form must
    // not itself contain a mark.
    for (auto [mark, decl] : {std::pair<const char *, tree>{"%x", x}, {"%u", ux}})
      for (size_t at; (at = out.find(mark)) != std::string::npos;)
        out.replace(at, 2, printed(decl->decl.rtl));
    return out;
  }
};

/* A comparison tree over x (long) or ux (unsigned long), texts the chain
   must hold (%x and %u stand for their registers) and a text it must not. */
struct flag_row {
  const char *name;
  std::function<tree(tree x, tree ux)> build;
  std::vector<const char *> present;
  // Searched for exactly as written; %x and %u are not replaced here.
  const char *absent;
};

TEST_F(StoreFlagTest, ComparisonShapes)
{
  tree L = long_type(), U = ulong_type(), I = int_type();
  // Testing x & 8 moves bit 3 down by three and masks it with 1; for == 0 an xor flips the bit.
  // Comparisons with constants near zero become tests against zero, such as x < 1 to x <= 0, and a
  // constant on the left is exchanged to the right. The sign tests need a shift by 63 and no byte
  // flag.
  flag_row rows[] = {
      {"(x & 8) != 0",
       [&](tree x, tree) { return build(NE_EXPR, I, build(BIT_AND_EXPR, L, x, constant(8, L)),
                                        constant(0, L)); },
       {"(lshiftrt:DI %x (const_int 3 [0x3]))", "(and:DI", "(const_int 1 [0x1])"},
       "(set (reg:QI"},
      {"(x & 8) == 0",
       [&](tree x, tree) { return build(EQ_EXPR, I, build(BIT_AND_EXPR, L, x, constant(8, L)),
                                        constant(0, L)); },
       {"(lshiftrt:DI %x (const_int 3 [0x3]))", "(xor:DI", "(and:DI"}, "(set (reg:QI"},
      {"(ux & 1<<63) != 0",
       [&](tree, tree ux) {
         // A logical shift by 63 leaves nothing but the top bit, so the mask is unnecessary and
         // must be absent.
         return build(NE_EXPR, I, build(BIT_AND_EXPR, U, ux, constant(INT64_MIN, U)),
                      constant(0, U)); },
       {"(lshiftrt:DI %u (const_int 63 [0x3f]))"}, "and:DI"},
      {"((x >> 4) & 2) != 0",
       [&](tree x, tree) {
         // Bit 1 of x >> 4 is bit 5 of x, so both shifts combine into one by 4 + 1 = 5.
         return build(NE_EXPR, I, build(BIT_AND_EXPR, L, build(RSHIFT_EXPR, L, x, constant(4, L)),
                                        constant(2, L)), constant(0, L)); },
       {"(lshiftrt:DI %x (const_int 5 [0x5]))"}, "(set (reg:QI"},
      {"((x >> 62) & 4) != 0: the shift is not folded",
       [&](tree x, tree) {
         // Combining would need a shift by 62 + 2 = 64, past the last bit of a 64-bit word, so the
         // two shifts stay separate.
         return build(NE_EXPR, I, build(BIT_AND_EXPR, L, build(RSHIFT_EXPR, L, x, constant(62, L)),
                                        constant(4, L)), constant(0, L)); },
       {"(const_int 62 [0x3e])", "(const_int 2 [0x2])"}, "(const_int 64"},
      {"x < 1 is x <= 0",
       [&](tree x, tree) { return build(LT_EXPR, I, x, constant(1, L)); },
       {"(le:QI (reg:CCNO 17 flags)", "(const_int 0 [0x0])"}, "(const_int 1 [0x1])"},
      {"x > -1 is x >= 0: the sign bit of ~x",
       [&](tree x, tree) { return build(GT_EXPR, I, x, constant(-1, L)); },
       {"(not:DI %x)", "(const_int 63 [0x3f])"}, "(set (reg:QI"},
      {"3 < x is x > 3",
       [&](tree x, tree) { return build(LT_EXPR, I, constant(3, L), x); },
       {"(compare:CCGC %x (const_int 3 [0x3]))", "(gt:QI"}, "(lt:QI"},
      {"x < 0 is a shift",
       [&](tree x, tree) { return build(LT_EXPR, I, x, constant(0, L)); },
       {"(lshiftrt:DI %x (const_int 63 [0x3f]))"}, "(set (reg:QI"},
  };
  tree x = variable("x", L), ux = variable("ux", U);
  for (const flag_row &row : rows) {
    // Emptying the chain keeps insns of the previous row from satisfying or spoiling this row's
    // searches.
    truncate_chain_after(nullptr);
    rtx value = do_store_flag(row.build(x, ux), nullptr, DImode, 0);
    std::string insns = flat_chain();
    ASSERT_NE(value, nullptr) << row.name;
    for (const char *text : row.present) {
      std::string want = with_registers(text, x, ux);
      EXPECT_NE(insns.find(want), std::string::npos) << row.name << ": " << want << "\n" << insns;
    }
    EXPECT_EQ(insns.find(row.absent), std::string::npos) << row.name << "\n" << insns;
    // Whatever form a row takes, it must not set the pc, that is, contain a jump.
    EXPECT_EQ(insns.find("(set (pc)"), std::string::npos) << row.name << "\n" << insns;
  }
}

TEST_F(StoreFlagTest, OnlyCheapRefusesAByteFlagForAWideResult)
{
  tree L = long_type(), I = int_type();
  tree a = variable("a", L), b = variable("b", L);
  // The store-flag insn yields a byte, and widening it to DImode costs more, so the cheap-only
  // request is refused with nothing left on the chain.
  EXPECT_EQ(do_store_flag(build(LT_EXPR, I, a, b), nullptr, DImode, 1), nullptr);
  EXPECT_EQ(current_first_insn(), nullptr);
  /* The sign test needs no store-flag insn. */
  EXPECT_NE(do_store_flag(build(LT_EXPR, I, a, constant(0, L)), nullptr, DImode, 1), nullptr);
}

TEST_F(StoreFlagTest, EqualConstantsFold)
{
  tree L = long_type(), I = int_type();
  // 2 < 3 gives 1 and 2 == 3 gives 0. With no target to fill, the shared constants themselves come
  // back.
  rtx value = do_store_flag(build(LT_EXPR, I, constant(2, L), constant(3, L)), nullptr, DImode, 0);
  EXPECT_EQ(value, const1_rtx());
  value = do_store_flag(build(EQ_EXPR, I, constant(2, L), constant(3, L)), nullptr, DImode, 0);
  EXPECT_EQ(value, const0_rtx());
}

TEST_F(StoreFlagTest, NegatedFloatComparisonXorsTheFlag)
{
  tree D = standard_nodes[SN_DOUBLE], I = int_type();
  tree a = variable("a", D), b = variable("b", D);
  // The negation of a < b cannot become a >= b, since with a NaN both are false. The flag for LT
  // is computed and then flipped by an xor with 1.
  rtx value = do_store_flag(build_unary_node(TRUTH_NOT_EXPR, I, build(LT_EXPR, I, a, b)), nullptr, DImode, 0);
  std::string insns = flat_chain();
  if (!comparison_supported_p(LT, DFmode, purpose_store_flag)) {
    EXPECT_EQ(value, nullptr);          /* the jump sequence is used instead */
    EXPECT_EQ(current_first_insn(), nullptr);
    return;
  }
  ASSERT_NE(value, nullptr) << insns;
  EXPECT_NE(insns.find("(xor:DI"), std::string::npos) << insns;
  EXPECT_NE(insns.find("(const_int 1 [0x1])"), std::string::npos) << insns;
}

TEST_F(StoreFlagTest, SignBitByShifts)
{
  // x must be the first pseudo the test creates, as the expected text names it as register 58.
  rtx x = gen_reg_rtx(DImode);
  // The last argument selects the value for true. With 1, a logical shift by 63 turns the sign bit
  // into 0 or 1.
  rtx value = emit_flag_from_comparison(gen_reg_rtx(DImode), LT, x, const0_rtx(), DImode, 0, 1);
  std::string insns = flat_chain();
  EXPECT_NE(insns.find("(lshiftrt:DI (reg:DI 58) (const_int 63 [0x3f]))"), std::string::npos)
      << insns;
  EXPECT_NE(value, nullptr);
}

TEST_F(StoreFlagTest, SignBitAsMinusOne)
{
  rtx x = gen_reg_rtx(DImode);
  // With -1 for true, an arithmetic shift copies the sign bit everywhere: 0 for nonnegative x, -1
  // otherwise.
  emit_flag_from_comparison(gen_reg_rtx(DImode), LT, x, const0_rtx(), DImode, 0, -1);
  std::string insns = flat_chain();
  EXPECT_NE(insns.find("(ashiftrt:DI (reg:DI 58) (const_int 63 [0x3f]))"), std::string::npos)
      << insns;
}

TEST_F(StoreFlagTest, CanonicalFormsAgainstOne)
{
  // For integers, x < 1 is x <= 0 and x >= 1 is x > 0. Unsigned, x >= 1 means x != 0 and x < 1
  // means x == 0. Each rewrite leaves a comparison with zero.
  struct { rtx_code code; int is_unsigned; const char *text; } rows[] = {
      {LT, 0, "(le:QI"}, {GE, 0, "(gt:QI"}, {GEU, 1, "(ne:QI"}, {LTU, 1, "(eq:QI"},
  };
  rtx x = gen_reg_rtx(DImode);
  for (auto &row : rows) {
    truncate_chain_after(nullptr);
    rtx value = emit_flag_from_comparison(gen_reg_rtx(DImode), row.code, x, const1_rtx(),
                                          DImode, row.is_unsigned, 1);
    std::string insns = flat_chain();
    EXPECT_NE(value, nullptr);
    EXPECT_NE(insns.find(row.text), std::string::npos) << row.text << "\n" << insns;
    EXPECT_NE(insns.find("(const_int 0 [0x0])))"), std::string::npos) << insns;
  }
}

TEST_F(StoreFlagTest, DoubleWordAgainstZero)
{
  rtx x = gen_reg_rtx(TImode);
  EXPECT_NE(emit_flag_from_comparison(gen_reg_rtx(DImode), EQ, x, const0_rtx(), TImode, 0, 1),
            nullptr);
  std::string insns = flat_chain();
  // The words at byte offsets 0 and 8 are combined by OR, so one single-word test decides equality
  // with zero.
  EXPECT_NE(insns.find("(ior:DI (subreg:DI (reg:TI 58) 0) (subreg:DI (reg:TI 58) 8))"),
            std::string::npos) << insns;
}

TEST_F(StoreFlagTest, DoubleWordSignLooksAtTheHighWord)
{
  rtx x = gen_reg_rtx(TImode);
  emit_flag_from_comparison(gen_reg_rtx(DImode), LT, x, const0_rtx(), TImode, 0, 1);
  std::string insns = flat_chain();
  // The sign of a double word is in its high word, at byte offset 8, so the low word plays no
  // part.
  EXPECT_NE(insns.find("(lshiftrt:DI (subreg:DI (reg:TI 58) 8) (const_int 63"), std::string::npos)
      << insns;
}

TEST_F(StoreFlagTest, ConstantsFoldWithoutInsns)
{
  EXPECT_EQ(emit_flag_from_comparison(gen_reg_rtx(DImode), GT, make_shared_const_int(5),
                                      make_shared_const_int(3), DImode, 0, 1), const1_rtx());
  // 5 > 3 holds, so the result follows the requested value for true: 1 in the call above, -1 here.
  // A false comparison is 0.
  EXPECT_EQ(emit_flag_from_comparison(gen_reg_rtx(DImode), GT, make_shared_const_int(5),
                                      make_shared_const_int(3), DImode, 0, -1), constm1_rtx());
  EXPECT_EQ(emit_flag_from_comparison(gen_reg_rtx(DImode), EQ, make_shared_const_int(5),
                                      make_shared_const_int(3), DImode, 0, 1), const0_rtx());
  EXPECT_EQ(current_first_insn(), nullptr);
}

/* Without a store-flag pattern and with branch cost 0 nothing is found,
   and the forced form falls back to a jump. */
TEST_F(StoreFlagTest, NoPatternAndNoBranchCost)
{
  int32_t saved = store_flag_insn_table[GT];
  store_flag_insn_table[GT] = NO_INSN_CODE;
  branch_cost_units = 0;
  rtx x = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode);
  EXPECT_EQ(emit_flag_from_comparison(t, GT, x, y, DImode, 0, 1), nullptr);
  EXPECT_EQ(current_first_insn(), nullptr);
  rtx value = emit_flag_from_comparison_forced(t, GT, x, y, DImode, 0, 1);
  // Put back before the first assertion that can leave the test, so a failure cannot affect later
  // tests.
  store_flag_insn_table[GT] = saved;
  std::string insns = flat_chain();
  EXPECT_EQ(value, t);
  // x, y and t are registers 58, 59 and 60. The forced form sets t to 1, jumps over the next store
  // if x > y, and otherwise sets t to 0; the label ends the sequence.
  size_t one = insns.find("(set (reg:DI 60) (const_int 1 [0x1]))");
  size_t jump = insns.find("(set (pc) (if_then_else (gt");
  size_t zero = insns.find("(set (reg:DI 60) (const_int 0 [0x0]))");
  ASSERT_NE(one, std::string::npos) << insns;
  EXPECT_LT(one, jump) << insns;
  EXPECT_LT(jump, zero) << insns;
  EXPECT_NE(zero, std::string::npos) << insns;
  EXPECT_EQ(rtx_code_of(current_last_insn()), CODE_LABEL);
}

TEST_F(StoreFlagTest, TreeFromRtx)
{
  tree u32 = c_type_for_machine_mode(SImode, 1), u64 = c_type_for_machine_mode(DImode, 1);
  tree c = build_tree_from_rtx(u32, constm1_rtx());
  EXPECT_EQ(c->code, INTEGER_CST);
  // -1 as an unsigned 32-bit value has no bits above the low word, so the high half is 0. For the
  // 64-bit type the high half repeats the sign.
  EXPECT_EQ(int_cst_high(c), 0);
  c = build_tree_from_rtx(u64, constm1_rtx());
  EXPECT_EQ(int_cst_high(c), -1);
  rtx r = gen_reg_rtx(DImode);
  tree t = build_tree_from_rtx(long_type(), r);
  // A register has no tree equivalent, so it is wrapped, with the rtx as operand 1. A PLUS of
  // constants is converted and folded to 5.
  EXPECT_EQ(t->code, RTL_EXPR);
  EXPECT_EQ((rtx) tree_operand(t, 1), r);
  t = build_tree_from_rtx(long_type(), make_rtx_ee(PLUS, DImode, make_shared_const_int(2),
                                                   make_shared_const_int(3)));
  ASSERT_EQ(t->code, INTEGER_CST);
  EXPECT_EQ(int_cst_low(t), 5u);
}

TEST_F(StoreFlagTest, BitwiseAndOfConstantsFolds)
{
  // 1100 and 1010 in binary share the bit 1000, which is 8. Without a target the constant is
  // returned; with one, it is moved there and the target is returned.
  rtx v = expand_bitwise_and(DImode, make_shared_const_int(12), make_shared_const_int(10), nullptr);
  ASSERT_EQ(v->code, CONST_INT);
  EXPECT_EQ(const_int_value(v), 8);
  rtx t = gen_reg_rtx(DImode);
  EXPECT_EQ(expand_bitwise_and(DImode, make_shared_const_int(12), make_shared_const_int(10), t), t);
  EXPECT_NE(flat_chain().find("(const_int 8 [0x8])"), std::string::npos);
}

} /* namespace */

namespace {

/* Without a pattern, x <= 0, x > 0 and x == 0 are built from arithmetic
   only when branches cost enough. */
TEST_F(StoreFlagTest, ArithmeticFormsByBranchCost)
{
  // x <= 0 is the sign bit of (x - 1) | x: 0 gives -1, sign set, while 5 gives 4 | 5, sign clear.
  // x > 0 is the sign bit of (x >> 63) - x: 5 gives -5, while -5 gives -1 + 5 = 4. x != 0 is the
  // sign bit of -x | x, and x == 0 adds a not, which is why it needs cost 2 where NE manages with
  // 1.
  struct {
    rtx_code code; int cost; std::vector<const char *> present;
  } rows[] = {
      {LE, 2, {"(const_int -1 [0xffffffffffffffff])", "(ior:DI", "(const_int 63 [0x3f])"}},
      {LE, 1, {}},
      {GT, 2, {"(ashiftrt:DI", "(minus:DI", "(lshiftrt:DI"}},
      {EQ, 2, {"(neg:DI", "(ior:DI", "(not:DI", "(lshiftrt:DI"}},
      {EQ, 1, {}},
      {NE, 1, {"(neg:DI", "(ior:DI", "(lshiftrt:DI"}},
  };
  rtx x = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode);
  for (auto &row : rows) {
    truncate_chain_after(nullptr);
    int32_t saved = store_flag_insn_table[row.code];
    store_flag_insn_table[row.code] = NO_INSN_CODE;
    branch_cost_units = row.cost;
    rtx value = emit_flag_from_comparison(t, row.code, x, const0_rtx(), DImode, 0, 1);
    store_flag_insn_table[row.code] = saved;
    std::string insns = flat_chain();
    // An empty list marks a form too dear for the given branch cost; it must return null and leave
    // no partial insns behind.
    if (row.present.empty()) {
      EXPECT_EQ(value, nullptr) << row.code << " " << row.cost << "\n" << insns;
      EXPECT_EQ(current_first_insn(), nullptr);
      continue;
    }
    ASSERT_NE(value, nullptr) << row.code << " " << row.cost;
    for (const char *text : row.present)
      EXPECT_NE(insns.find(text), std::string::npos) << text << "\n" << insns;
    // A comparison of the flags register would mean that a store-flag pattern was used after all
    // instead of arithmetic.
    EXPECT_EQ(insns.find("flags) (const_int 0"), std::string::npos) << insns;
  }
}

} /* namespace */
