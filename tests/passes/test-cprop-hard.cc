/* tests/passes/test-cprop-hard.cc: hard-register copy propagation: the
   value lists of one block under copies, stores, calls and mode changes,
   and the rewriting of reads in hand-made blocks of hard-register insns. */
#include "toplevel/toplevel.h"
#include "tests/passes/insn-chain-fixture.h"

namespace {

struct CpropHard : InsnChainTest {
  block_value_table vd;
  int saved_fp = 0;
  void SetUp() override
  {
    InsnChainTest::SetUp();
    reload_finished = 1;
    saved_fp = frame_pointer_required;
    frame_pointer_required = 0;
    reset_value_table(&vd);
  }
  void TearDown() override
  {
    frame_pointer_required = saved_fp;
    reload_finished = 0;
    InsnChainTest::TearDown();
  }
  /* DEST = SRC as the pass records it after the store. */
  void copy(int dest, int src, machine_mode mode = DImode)
  {
    forget_value(r(dest, mode), &vd);
    set_value_mode(dest, mode, &vd);
    record_register_copy(r(dest, mode), r(src, mode), &vd);
  }
  /* The register that stands for a read of REGNO in MODE, -1 none. */
  int oldest(int regno, machine_mode mode = DImode, int cl = GENERAL_REGS)
  {
    rtx x = oldest_equivalent_reg(cl, r(regno, mode), &vd);
    return x ? reg_number(x) : -1;
  }
  /* One block over the whole chain; its walk with the dump captured. */
  bool walk_block(std::string *dump = nullptr)
  {
    basic_block bb = whole_chain_block();
    char *buffer = nullptr;
    size_t size = 0;
    FILE *saved = dump_stream;
    dump_stream = open_memstream(&buffer, &size);
    bool changed = propagate_copies_in_block(bb, &vd);
    fclose(dump_stream);
    dump_stream = saved;
    if (dump)
      *dump = std::string(buffer, size);
    free(buffer);
    return changed;
  }
};

/* bx is copied into ax: a read of ax may read bx, which held the value
   first, and a copy of ax into cx joins the same list. */
TEST_F(CpropHard, ACopyJoinsTheSourcesList)
{
  copy(AX_REG, BX_REG);
  EXPECT_EQ(oldest(AX_REG), BX_REG);
  copy(CX_REG, AX_REG);
  EXPECT_EQ(oldest(CX_REG), BX_REG);
  EXPECT_EQ(vd.entries[CX_REG].oldest_regno, (uint32_t) BX_REG);
  EXPECT_EQ(vd.entries[AX_REG].next_regno, (uint32_t) CX_REG);
  /* The head itself has nothing older. */
  EXPECT_EQ(oldest(BX_REG), -1);
}

/* Forgetting the head makes the next holder the head of the rest;
   forgetting a middle member links around it. */
TEST_F(CpropHard, ForgettingKeepsTheListSound)
{
  copy(AX_REG, BX_REG);
  copy(CX_REG, BX_REG);
  copy(SI_REG, BX_REG);
  forget_value(r(CX_REG), &vd);
  EXPECT_EQ(vd.entries[AX_REG].next_regno, (uint32_t) SI_REG);
  EXPECT_EQ(oldest(CX_REG), -1);
  forget_value(r(BX_REG), &vd);
  EXPECT_EQ(vd.entries[SI_REG].oldest_regno, (uint32_t) AX_REG);
  EXPECT_EQ(oldest(SI_REG), AX_REG);
  EXPECT_EQ(oldest(AX_REG), -1);
  EXPECT_EQ(vd.entries[BX_REG].mode, VOIDmode);
}

/* Copies into the stack pointer, and into bp while it is the frame
   pointer, are never recorded. */
TEST_F(CpropHard, CopiesIntoPointerRegistersAreNotRecorded)
{
  copy(SP_REG, BX_REG);
  EXPECT_EQ(vd.entries[BX_REG].next_regno, ~(uint32_t) 0);
  frame_pointer_required = 1;
  copy(BP_REG, BX_REG);
  EXPECT_EQ(oldest(BP_REG), -1);
  frame_pointer_required = 0;
  copy(BP_REG, BX_REG);
  EXPECT_EQ(oldest(BP_REG), BX_REG);
}

/* A value set in a narrow mode never serves a wider read; a wide value
   serves a narrower one.  The byte rule matters on a target where one
   register holds every integer mode. */
TEST_F(CpropHard, ModesOfReads)
{
  copy(AX_REG, BX_REG, QImode);
  EXPECT_EQ(oldest(AX_REG, DImode), -1);
  EXPECT_EQ(oldest(AX_REG, QImode), BX_REG);
  reset_value_table(&vd);
  copy(AX_REG, BX_REG, DImode);
  EXPECT_EQ(oldest(AX_REG, QImode), BX_REG);
  EXPECT_EQ(oldest(AX_REG, SImode), BX_REG);
  /* A wide copy of a narrow value links nothing. */
  reset_value_table(&vd);
  set_value_mode(BX_REG, QImode, &vd);
  copy(AX_REG, BX_REG, DImode);
  EXPECT_EQ(oldest(AX_REG, DImode), -1);
  EXPECT_EQ(oldest(AX_REG, QImode), -1);
}

/* A holder outside the operand's class is passed over. */
TEST_F(CpropHard, TheHolderMustSuitTheClass)
{
  copy(AX_REG, BX_REG);
  EXPECT_EQ(oldest(AX_REG, DImode, AREG), -1);
  EXPECT_EQ(oldest(AX_REG, DImode, BREG), BX_REG);
  EXPECT_EQ(oldest(AX_REG, DImode, INDEX_REGS), BX_REG);
}

/* The store of ax after ax = bx stores bx instead. */
TEST_F(CpropHard, AStoreReadsTheOlderRegister)
{
  emit(set(r(AX_REG), r(BX_REG)));
  rtx store = emit(set(slot(8), r(AX_REG)));
  std::string dump;
  EXPECT_TRUE(walk_block(&dump));
  EXPECT_EQ(reg_number(set_src(insn_pattern(store))), BX_REG);
  char line[64];
  snprintf(line, sizeof line, "insn %u: replaced reg 0 with 3\n", (unsigned) insn_uid(store));
  EXPECT_NE(dump.find(line), std::string::npos) << dump;
}

/* An address register is rewritten too. */
TEST_F(CpropHard, AnAddressReadsTheOlderRegister)
{
  emit(set(r(SI_REG), r(BX_REG)));
  rtx load = emit(set(r(CX_REG), make_mem_rtx(DImode, r(SI_REG))));
  EXPECT_TRUE(walk_block());
  EXPECT_EQ(reg_number(mem_address(set_src(insn_pattern(load)))), BX_REG);
}

/* Nothing changes once the older holder was overwritten, or after a call
   for a call-clobbered holder. */
TEST_F(CpropHard, OverwrittenAndClobberedHoldersServeNoMore)
{
  emit(set(r(AX_REG), r(BX_REG)));
  emit(set(r(BX_REG), cint(1)));
  rtx store = emit(set(slot(8), r(AX_REG)));
  EXPECT_FALSE(walk_block());
  EXPECT_EQ(printed(insn_pattern(store)), printed(set(slot(8), r(AX_REG))));
}

TEST_F(CpropHard, ACallForgetsCallClobberedRegisters)
{
  ASSERT_TRUE((call_clobbered_set >> CX_REG) & 1);
  emit(set(r(CX_REG), r(BX_REG)));
  call();
  rtx store = emit(set(slot(8), r(CX_REG)));
  walk_block();
  EXPECT_EQ(printed(insn_pattern(store)), printed(set(slot(8), r(CX_REG))));
  EXPECT_EQ(vd.entries[CX_REG].mode, VOIDmode);
}

/* A read in a wider mode than the copy is never replaced. */
TEST_F(CpropHard, AWiderReadAfterANarrowCopyStays)
{
  emit(set(r(BX_REG), slot(16)));
  emit(set(r(AX_REG, QImode), r(BX_REG, QImode)));
  rtx store = emit(set(slot(8), r(AX_REG)));
  walk_block();
  EXPECT_EQ(printed(insn_pattern(store)), printed(set(slot(8), r(AX_REG))));
}

} // namespace
