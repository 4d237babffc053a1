/* Tests of the insn chain for reload on small hand-built chains with life
   data: live-across and died-or-set sets, labels, notes and barriers,
   the tail after the last block, and the live-set renaming. */
#include "passes/passes.h"
#include "tests/passes/cfg-test-env.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct InsnChain : CfgTest {
  enum { REGS = 120 };
  unsigned char saved_sp_fixed = 0;
  bool owns_obstack = false;
  hard_reg_set saved_eliminable = 0;
  void SetUp() override
  {
    CfgTest::SetUp();
    grow_register_info(REGS, 1, 1);
    for (int r = 0; r < REGS; r++)
      assigned_hard_reg[r] = -1;
    owns_obstack = reload_obstack_base == nullptr;
    if (owns_obstack) {
      obstack_init_default(&reload_obstack);
      reload_obstack_base = obstack_next_free(&reload_obstack);
    }
    saved_sp_fixed = fixed_register_flags[SP_REG];
    fixed_register_flags[SP_REG] = 1;
    saved_eliminable = eliminable_hard_registers;
    eliminable_hard_registers = 0;
  }
  void TearDown() override
  {
    eliminable_hard_registers = saved_eliminable;
    fixed_register_flags[SP_REG] = saved_sp_fixed;
    for (insn_chain *c = insn_chain_head; c; c = c->next) {
      bitmap_make_empty(c->live_across);
      bitmap_make_empty(c->died_or_set);
    }
    insn_chain_head = nullptr;
    asm_free_insn_chain = nullptr;
    free_insn_chain_entries = nullptr;
    /* The entries vanish with the obstack, as at the end of reload. */
    obstack_release(&reload_obstack, owns_obstack ? nullptr : reload_obstack_base);
    if (owns_obstack)
      reload_obstack_base = nullptr;
    release_register_info();
    CfgTest::TearDown();
  }
  /* One block over the whole chain so far, live at its start: LIVE. */
  basic_block one_block(std::vector<int> live)
  {
    basic_block bb = make_blocks(1)[0];
    bb->first_insn = current_first_insn();
    bb->last_insn = current_last_insn();
    allocate_block_live_sets();
    for (int r : live)
      bitmap_add_bit(bb->live_at_start, (uint32_t) r);
    return bb;
  }
  static rtx use(rtx x) { return make_rtx_e(USE, VOIDmode, x); }
  static void note(rtx insn, reg_note_kind kind, rtx x)
  {
    insn_reg_notes(insn) = new_expr_list_node(kind, x, insn_reg_notes(insn));
  }
  static std::string members(register_set set)
  {
    std::string s;
    bitmap_iterator it;
    uint32_t bit;
    for (bitmap_iter_init(&it, set, 0); bitmap_iter_next(&it, &bit);)
      s += (s.empty() ? "" : " ") + std::to_string(bit);
    return s;
  }
  static std::vector<insn_chain *> entries()
  {
    std::vector<insn_chain *> v;
    for (insn_chain *c = insn_chain_head; c; c = c->next)
      v.push_back(c);
    return v;
  }
};

/* A pseudo that dies and is set again in one insn, one that is only set,
   an unallocated pseudo and a hard register set and unused. */
TEST_F(InsnChain, DeathsStoresAndUnallocatedPseudos)
{
  assigned_hard_reg[100] = BX_REG;
  assigned_hard_reg[101] = SI_REG;
  /* 102 has no hard register. */
  rtx a = emit_insn_at_end(set(reg(DImode, 100), make_rtx_ee(PLUS, DImode, reg(DImode, 100),
                                                               reg(DImode, 102))));
  note(a, REG_DEAD, reg(DImode, 100));
  note(a, REG_DEAD, reg(DImode, 102));
  rtx b = emit_insn_at_end(set(reg(DImode, 101), reg(DImode, 100)));
  note(b, REG_DEAD, reg(DImode, 100));
  rtx c = emit_insn_at_end(set(reg(DImode, CX_REG), reg(DImode, 101)));
  note(c, REG_DEAD, reg(DImode, 101));
  note(c, REG_UNUSED, reg(DImode, CX_REG));
  one_block({AX_REG, 100, 102});
  build_insn_chain(current_first_insn());
  std::vector<insn_chain *> v = entries();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0]->prev, nullptr);
  EXPECT_EQ(v[1]->prev, v[0]);
  EXPECT_EQ(v[2]->prev, v[1]);
  EXPECT_EQ(v[0]->insn, a);
  const char *across[] = {"0", "0", "0"};
  const char *died[] = {"100", "100 101", "2 101"};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(members(v[i]->live_across), across[i]) << i;
    EXPECT_EQ(members(v[i]->died_or_set), died[i]) << i;
    EXPECT_EQ(v[i]->block, 0);
    EXPECT_EQ(v[i]->flags, insn_chain_shared_live);
  }
  /* The three equal sets are one. */
  EXPECT_EQ(v[1]->live_across, v[0]->live_across);
  EXPECT_EQ(v[2]->live_across, v[0]->live_across);
}

/* An entry shares the set of the one before only while the two are
   equal; one taking its own copy leaves the others' as they were. */
TEST_F(InsnChain, EqualLiveSetsAreSharedUntilOneIsWritten)
{
  assigned_hard_reg[100] = BX_REG;
  emit_insn_at_end(set(reg(DImode, 100), cint(1)));
  emit_insn_at_end(use(reg(DImode, 100)));
  rtx c = emit_insn_at_end(use(reg(DImode, 100)));
  note(c, REG_DEAD, reg(DImode, 100));
  emit_insn_at_end(use(reg(DImode, AX_REG)));
  one_block({AX_REG});
  build_insn_chain(current_first_insn());
  std::vector<insn_chain *> v = entries();
  ASSERT_EQ(v.size(), 4u);
  const char *across[] = {"0", "0 100", "0", "0"};
  for (int i = 0; i < 4; i++)
    EXPECT_EQ(members(v[i]->live_across), across[i]) << i;
  EXPECT_EQ(v[0]->flags & insn_chain_shared_live, 0);
  EXPECT_EQ(v[1]->flags & insn_chain_shared_live, 0);
  EXPECT_NE(v[1]->live_across, v[0]->live_across);
  EXPECT_NE(v[2]->live_across, v[1]->live_across);
  EXPECT_EQ(v[3]->live_across, v[2]->live_across);
  EXPECT_EQ(v[3]->flags & insn_chain_shared_live, insn_chain_shared_live);
  unshare_live_across(v[3]);
  EXPECT_EQ(v[3]->flags & insn_chain_shared_live, 0);
  EXPECT_NE(v[3]->live_across, v[2]->live_across);
  bitmap_remove_bit(v[3]->live_across, AX_REG);
  EXPECT_EQ(members(v[3]->live_across), "");
  EXPECT_EQ(members(v[2]->live_across), "0");
  /* A recycled entry that shared gets a set of its own. */
  v[2]->next = free_insn_chain_entries;
  free_insn_chain_entries = v[2];
  v[1]->next = v[3];
  insn_chain *again = allocate_insn_chain_entry();
  EXPECT_EQ(again, v[2]);
  EXPECT_EQ(again->flags, 0);
  EXPECT_NE(again->live_across, v[1]->live_across);
  EXPECT_EQ(members(again->live_across), "");
  EXPECT_EQ(members(v[1]->live_across), "0 100");
  /* As at the end of reload: the late heads are freed. */
  for (insn_chain *e = insn_chain_head; e; e = e->next)
    release_entry_live_across(e);
  release_shared_live_sets();
  insn_chain_head = nullptr;
}

/* The entry of an insn with a REG_LABEL note is flagged, wherever the
   note stands among the others; a jump, a label and an insn with other
   notes are not. */
TEST_F(InsnChain, EntriesOfInsnsWithLabelNotesAreFlagged)
{
  rtx lab = label();
  assigned_hard_reg[100] = BX_REG;
  rtx first = emit_insn_at_end(set(reg(DImode, 100), cint(1)));
  note(first, REG_LABEL, lab);
  rtx last = emit_insn_at_end(set(reg(DImode, CX_REG), reg(DImode, 100)));
  note(last, REG_LABEL, lab);
  note(last, REG_DEAD, reg(DImode, 100));
  note(last, REG_UNUSED, reg(DImode, CX_REG));
  rtx other = emit_insn_at_end(set(reg(DImode, 100), cint(2)));
  note(other, REG_UNUSED, reg(DImode, 100));
  rtx plain = emit_insn_at_end(use(reg(DImode, AX_REG)));
  one_block({AX_REG});
  build_insn_chain(current_first_insn());
  std::vector<insn_chain *> v = entries();
  ASSERT_EQ(v.size(), 5u);
  const rtx insns[] = {lab, first, last, other, plain};
  const uint8_t flags[] = {0, insn_chain_label_notes, insn_chain_label_notes, 0, 0};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(v[i]->insn, insns[i]) << i;
    EXPECT_EQ(v[i]->flags & ~insn_chain_shared_live, flags[i]) << i;
  }
  /* The other notes are read as before. */
  EXPECT_EQ(members(v[2]->died_or_set), "2 100");
  EXPECT_EQ(members(v[3]->died_or_set), "100");
}

/* Labels get entries with empty died_or_set; notes and barriers get
   none.  At -O0 nothing is eliminable: the frame and argument pointers
   and bp stay in the live sets. */
TEST_F(InsnChain, LabelsNotesBarriersAndEliminableRegisters)
{
  rtx lab = label();
  emit_note_following(NOTE_INSN_DELETED, lab);
  rtx i = insn(AX_REG);
  emit_barrier_at_end();
  one_block({BP_REG, ARG_POINTER_REG, FRAME_POINTER_REG});
  build_insn_chain(current_first_insn());
  std::vector<insn_chain *> v = entries();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0]->insn, lab);
  EXPECT_EQ(members(v[0]->died_or_set), "");
  EXPECT_EQ(members(v[0]->live_across), "6 16 20");
  EXPECT_EQ(v[1]->insn, i);
  EXPECT_EQ(members(v[1]->live_across), "6 16 20");

  /* With global allocation's eliminable set they are dropped. */
  free_insn_chain_entries = nullptr;
  eliminable_hard_registers = ((hard_reg_set) 1 << BP_REG) | ((hard_reg_set) 1 << ARG_POINTER_REG)
                              | ((hard_reg_set) 1 << FRAME_POINTER_REG);
  build_insn_chain(current_first_insn());
  EXPECT_EQ(members(entries()[0]->live_across), "");
}

/* A two-register value dying: both registers leave; a fixed register set
   or dying enters and leaves the live set but never died_or_set. */
TEST_F(InsnChain, MultiRegisterAndFixedRegisters)
{
  ASSERT_EQ(ix86_hard_regno_nregs(AX_REG, TFmode), 2);
  rtx a = emit_insn_at_end(set(reg(DImode, SI_REG), reg(DImode, AX_REG)));
  note(a, REG_DEAD, reg(TFmode, AX_REG));
  rtx b = emit_insn_at_end(set(reg(DImode, SP_REG), reg(DImode, SI_REG)));
  note(b, REG_DEAD, reg(DImode, SI_REG));
  emit_insn_at_end(use(reg(DImode, SP_REG)));
  rtx d = emit_insn_at_end(use(reg(DImode, SP_REG)));
  note(d, REG_DEAD, reg(DImode, SP_REG));
  emit_insn_at_end(use(reg(DImode, BX_REG)));
  one_block({AX_REG, DX_REG, BX_REG});
  build_insn_chain(current_first_insn());
  std::vector<insn_chain *> v = entries();
  ASSERT_EQ(v.size(), 5u);
  const char *across[] = {"3", "3", "3 7", "3", "3"};
  const char *died[] = {"0 1 4", "4", "", "", ""};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(members(v[i]->live_across), across[i]) << i;
    EXPECT_EQ(members(v[i]->died_or_set), died[i]) << i;
  }
}

/* An entry between two blocks takes the next block's index; each block
   head restarts the live set from that block's live-at-start set. */
TEST_F(InsnChain, BlockIndicesAndBlockHeads)
{
  rtx a = insn(BX_REG);
  rtx between = label();
  rtx b = insn(SI_REG);
  std::vector<basic_block> blocks = make_blocks(2);
  blocks[0]->first_insn = blocks[0]->last_insn = a;
  blocks[1]->first_insn = blocks[1]->last_insn = b;
  allocate_block_live_sets();
  bitmap_add_bit(blocks[0]->live_at_start, AX_REG);
  bitmap_add_bit(blocks[1]->live_at_start, DX_REG);
  build_insn_chain(current_first_insn());
  std::vector<insn_chain *> v = entries();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[1]->insn, between);
  const int block[] = {0, 1, 1};
  const char *across[] = {"0", "0 3", "1"};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(v[i]->block, block[i]) << i;
    EXPECT_EQ(members(v[i]->live_across), across[i]) << i;
  }
}

/* Recycled entries come first and keep their sets; flags are cleared. */
TEST_F(InsnChain, AllocateReusesFreedEntries)
{
  insn_chain *fresh = allocate_insn_chain_entry();
  EXPECT_EQ(members(fresh->live_across), "");
  bitmap_add_bit(fresh->live_across, 5);
  fresh->flags = insn_chain_needs_reload | insn_chain_caller_save_insn;
  fresh->next = nullptr;
  free_insn_chain_entries = fresh;
  insn_chain *again = allocate_insn_chain_entry();
  EXPECT_EQ(again, fresh);
  EXPECT_EQ(free_insn_chain_entries, nullptr);
  EXPECT_EQ(again->flags, 0);
  EXPECT_EQ(members(again->live_across), "5");
  bitmap_make_empty(again->live_across);
}

/* A chain is noted free of asm PARALLELs when it holds none (a PARALLEL
   of a set and a clobber is no asm), and not noted once an insn of its
   block is one. */
TEST_F(InsnChain, ChainsWithoutAsmParallelsAreNoted)
{
  rtx clobber = make_rtx_e(CLOBBER, VOIDmode, reg(DImode, CX_REG));
  emit_insn_at_end(
      make_rtx_E(PARALLEL, VOIDmode,
                 rtx_vector_from_args(2, set(reg(DImode, AX_REG), reg(DImode, BX_REG)), clobber)));
  basic_block bb = one_block({});
  build_insn_chain(current_first_insn());
  ASSERT_NE(insn_chain_head, nullptr);
  EXPECT_EQ(asm_free_insn_chain, insn_chain_head);
  rtx ops = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "nop", "", 0, rtx_vector_from_args(0),
                             rtx_vector_from_args(0), "t.c", 1);
  bb->last_insn =
      emit_insn_at_end(make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, ops, clobber)));
  free_insn_chain_entries = nullptr;
  build_insn_chain(current_first_insn());
  EXPECT_EQ(entries().size(), 2u);
  EXPECT_EQ(asm_free_insn_chain, nullptr);
}

/* After the last block: a jump table right after a jump is accepted and
   gets no entry; a stray insn is an internal error. */
TEST_F(InsnChain, InsnsAfterTheLastBlock)
{
  rtx l = label();
  jump_to(l);
  basic_block bb = one_block({});
  rtx_vector *labels = rtx_vector_from_args(1, label_ref(l));
  emit_jump_insn_at_end(make_rtx_E(ADDR_VEC, VOIDmode, labels));
  emit_insn_at_end(use(reg(DImode, AX_REG)));
  build_insn_chain(current_first_insn());
  EXPECT_EQ(entries().size(), 2u);
  EXPECT_EQ(entries().back()->insn, bb->last_insn);
  free_insn_chain_entries = nullptr;
  insn(AX_REG);
  EXPECT_EXIT(build_insn_chain(current_first_insn()), testing::ExitedWithCode(1),
              "build_insn_chain, at global:1901");
}

TEST_F(InsnChain, SubstituteLeavesBlocksWithoutTheSource)
{
  std::vector<basic_block> blocks = make_blocks(2);
  allocate_block_live_sets();
  bitmap_add_bit(blocks[0]->live_at_start, FRAME_POINTER_REG);
  bitmap_add_bit(blocks[1]->live_at_start, SP_REG);
  substitute_reg_in_live_sets(FRAME_POINTER_REG, SP_REG);
  EXPECT_EQ(members(blocks[0]->live_at_start), "7");
  EXPECT_EQ(members(blocks[1]->live_at_start), "7");
  bitmap_add_bit(blocks[1]->live_at_start, AX_REG);
  substitute_reg_in_live_sets(FRAME_POINTER_REG, BX_REG);
  EXPECT_EQ(members(blocks[0]->live_at_start), "7");
  EXPECT_EQ(members(blocks[1]->live_at_start), "0 7");
}

} // namespace
