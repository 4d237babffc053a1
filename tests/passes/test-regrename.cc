/* tests/passes/test-regrename.cc: register renaming: the def-use chains of
   hand-made blocks of hard-register insns, the registers that conflict
   with a chain, and the rewrite of a chain's register. */
#include "passes/passes-internal.h"
#include "toplevel/toplevel.h"
#include "tests/passes/insn-chain-fixture.h"

namespace {

struct RegRename : InsnChainTest {
  void SetUp() override
  {
    InsnChainTest::SetUp();
    reload_finished = 1;
  }
  void TearDown() override
  {
    reload_finished = 0;
    InsnChainTest::TearDown();
  }
  static int count_chains(chain_reference *list)
  {
    int n = 0;
    for (; list; list = list->chain_link)
      n++;
    return n;
  }
  /* "uid uid ..." of a chain's references. */
  static std::string uses(chain_reference *chain)
  {
    std::string s;
    for (chain_reference *t = chain; t; t = t->use_link)
      s += std::to_string(insn_uid(t->insn)) + " ";
    return s;
  }
  static std::string uid(rtx insn) { return std::to_string(insn_uid(insn)) + " "; }
};

/* A value loaded into ax and read once before it dies forms one closed
   chain of two references, the definition first. */
TEST_F(RegRename, ADefinitionAndItsReadFormAChain)
{
  rtx load = emit(set(r(AX_REG), slot(8)));
  rtx store = emit(set(slot(16), r(AX_REG)));
  note(store, REG_DEAD, r(AX_REG));
  chain_reference *chains = collect_rename_chains(whole_chain_block());
  ASSERT_NE(chains, nullptr);
  EXPECT_EQ(count_chains(chains), 1);
  EXPECT_EQ(uses(chains), uid(load) + uid(store));
  EXPECT_EQ(reg_number(*chains->location), AX_REG);
  EXPECT_EQ(*chains->use_link->location, set_src(insn_pattern(store)));
  EXPECT_EQ(chains->crosses_call, 0u);
}

/* A value still live at the block's end never closes; a value never read
   closes at its REG_UNUSED note with its definition alone. */
TEST_F(RegRename, OpenValuesAndUnreadDefinitions)
{
  emit(set(r(AX_REG), slot(8)));
  emit(set(slot(16), r(AX_REG)));
  EXPECT_EQ(collect_rename_chains(whole_chain_block()), nullptr);
}

TEST_F(RegRename, AnUnreadDefinitionIsAOneReferenceChain)
{
  rtx load = emit(set(r(CX_REG), slot(8)));
  note(load, REG_UNUSED, r(CX_REG));
  chain_reference *chains = collect_rename_chains(whole_chain_block());
  ASSERT_NE(chains, nullptr);
  EXPECT_EQ(uses(chains), uid(load));
  EXPECT_EQ(chains->use_link, nullptr);
}

/* A register in a call's usage list is an argument register: its chain is
   discarded, while a chain open across the call is marked. */
TEST_F(RegRename, CallUsageDiscardsAndCallsAreMarked)
{
  emit(set(r(CX_REG), slot(8)));
  emit(set(r(BX_REG), slot(16)));
  rtx call_insn = call();
  call_usage(call_insn) =
      make_rtx_ee(EXPR_LIST, VOIDmode, make_rtx_e(USE, VOIDmode, r(CX_REG)), nullptr);
  rtx store = emit(set(slot(24), r(BX_REG)));
  note(store, REG_DEAD, r(BX_REG));
  chain_reference *chains = collect_rename_chains(whole_chain_block());
  ASSERT_EQ(count_chains(chains), 1);
  EXPECT_EQ(reg_number(*chains->location), BX_REG);
  EXPECT_EQ(chains->crosses_call, 1u);
}

/* A register live through the chain's range conflicts with it, and so
   does every register the last insn stores. */
TEST_F(RegRename, ConflictsCoverTheChainsRange)
{
  bitmap_add_bit(&live_head, SI_REG);
  emit(set(r(DX_REG), slot(0)));
  rtx load = emit(set(r(AX_REG), slot(8)));
  rtx store = emit(set(r(DI_REG), r(AX_REG)));
  note(store, REG_DEAD, r(AX_REG));
  note(store, REG_DEAD, r(SI_REG));
  rtx after = emit(set(slot(16), r(DX_REG)));
  note(after, REG_DEAD, r(DX_REG));
  basic_block bb = whole_chain_block();
  chain_reference *chains = collect_rename_chains(bb);
  chain_reference *ax = nullptr;
  for (chain_reference *c = chains; c; c = c->chain_link)
    if (reg_number(*c->location) == AX_REG)
      ax = c;
  ASSERT_NE(ax, nullptr);
  EXPECT_EQ(ax->insn, load);
  hard_reg_set conflicts = 0;
  collect_conflicting_regs(bb, &conflicts, ax);
  auto has = [&](int regno) { return (conflicts >> regno) & 1; };
  EXPECT_TRUE(has(SI_REG));
  EXPECT_TRUE(has(DX_REG));
  EXPECT_TRUE(has(DI_REG));
  EXPECT_FALSE(has(BX_REG));
  EXPECT_FALSE(has(CX_REG));
}

/* The rewrite puts fresh REGs in every reference, keeping the number a
   register had before allocation when that was a pseudo. */
TEST_F(RegRename, RewritingKeepsThePseudoOrigin)
{
  rtx def = r(AX_REG);
  reg_original_number(def) = 80;
  rtx load = emit(set(def, slot(8)));
  rtx store = emit(set(slot(16), r(AX_REG)));
  note(store, REG_DEAD, r(AX_REG));
  chain_reference *chains = collect_rename_chains(whole_chain_block());
  ASSERT_NE(chains, nullptr);
  rewrite_chain_register(chains, BX_REG);
  EXPECT_EQ(reg_number(set_dest(insn_pattern(load))), BX_REG);
  EXPECT_EQ(printed(insn_pattern(store)), printed(set(slot(16), r(BX_REG))));
  EXPECT_EQ(reg_original_number(set_dest(insn_pattern(load))), 80);
  EXPECT_NE(set_dest(insn_pattern(load)), def);
}

/* The index and base parts of address sums. */
TEST_F(RegRename, AddressSumParts)
{
  struct {
    rtx plus;
    int index;                  /* operand number, -1 none */
    int base;
  } cases[] = {
    {make_rtx_ee(PLUS, DImode, make_rtx_ee(MULT, DImode, r(AX_REG), cint(4)), r(BX_REG)), 0, 1},
    {make_rtx_ee(PLUS, DImode, r(BX_REG), make_rtx_ee(MULT, DImode, r(AX_REG), cint(4))), 1, 0},
    {make_rtx_ee(PLUS, DImode, r(BX_REG), cint(8)), -1, 0},
    {make_rtx_ee(PLUS, DImode, r(SP_REG), r(AX_REG)), 1, 0},
    {make_rtx_ee(PLUS, DImode, r(AX_REG), r(SP_REG)), 0, 1},
    {make_rtx_ee(PLUS, DImode, r(AX_REG), r(BX_REG)), 0, 1},
  };
  for (auto &c : cases) {
    rtx *index = nullptr, *base = nullptr;
    split_address_sum(c.plus, &index, &base);
    EXPECT_EQ(index, c.index < 0 ? nullptr : &rtx_op(c.plus, c.index)) << printed(c.plus);
    EXPECT_EQ(base, c.base < 0 ? nullptr : &rtx_op(c.plus, c.base)) << printed(c.plus);
  }
}

} // namespace
