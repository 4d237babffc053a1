/* Tests of moving insns off a block's abnormal exit onto its fallthrough
   edge, and of exception-region notes on reload insns. */
#include "tests/passes/cfg-test-env.h"
#include "toplevel/toplevel.h"

#include <string>

namespace {

// Builds short insn chains by hand and checks where insns that follow a call end up once the
// call's block also has an abnormal edge. The fixup tests emit insns, call build() to form blocks
// and edges, add an abnormal edge to the exit block, then run fixup_abnormal_edges(). That order
// matters, because abnormal_exit() needs a block that build() has made. The last test needs no
// blocks and exercises copy_eh_region_notes() on insns from a separate sequence.
class ReloadEdge : public CfgTest {
protected:
  static rtx call()
  {
    rtx target = make_rtx_ee(CALL, VOIDmode,
                             make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")), cint(0));
    return emit_call_insn_at_end(target);
  }
  static rtx move(int to, int from) { return emit_insn_at_end(set(reg(DImode, to), reg(DImode, from))); }
  /* The uids of the insns (not notes) from FIRST, each followed by a
     space; a label prints as "L". */
  static std::string order(rtx first)
  {
    // Notes are skipped, so a chain of insn 4, a note, a label and insn 7 gives "4 L 7 ".
    std::string out;
    for (rtx x = first; x; x = insn_next(x)) {
      if (x->code == CODE_LABEL)
        out += "L ";
      else if (rtl_insn_code_p(x))
        out += std::to_string(insn_uid(x)) + " ";
    }
    return out;
  }
  static void build() { build_basic_blocks(current_first_insn()); }
  static void abnormal_exit(basic_block bb)
  {
    add_cfg_edge(bb, exit_block, edge_abnormal | edge_abnormal_call);
  }
};

// The label's block is entered only from the call's block, so the moved insns can go straight into
// it, after its label, and no block is added.
TEST_F(ReloadEdge, InsnsAfterTheCallMoveToTheFallthroughEdge)
{
  rtx a = move(0, 1);
  rtx c = call();
  rtx r1 = move(2, 0);
  rtx note = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  rtx r2 = move(3, 0);
  rtx l = label();
  rtx b = move(4, 3);
  build();
  ASSERT_EQ(n_basic_blocks, 2);
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1);
  // The block must end past the call, or the fixup would have nothing to move.
  ASSERT_EQ(b0->last_insn, r2);
  abnormal_exit(b0);
  fixup_abnormal_edges();
  EXPECT_EQ(b0->last_insn, c);
  /* The note stays after the call; the two insns keep their order at the
     head of the only successor. */
  EXPECT_EQ(insn_next(c), note);
  EXPECT_EQ(order(current_first_insn()),
            std::to_string(insn_uid(a)) + " " + std::to_string(insn_uid(c))
                + " L " + std::to_string(insn_uid(r1)) + " " + std::to_string(insn_uid(r2)) + " "
                + std::to_string(insn_uid(b)) + " ");
  EXPECT_FALSE(insn_deleted_p(r1));
  EXPECT_FALSE(insn_deleted_p(r2));
  EXPECT_EQ(block_for_insn(r1), b1);
  EXPECT_EQ(b1->first_insn, l);
  verify_flow_info();
}

// Block 2 is reached by the conditional jump as well as by falling out of block 1. Putting r1 at
// its head would also run it on the jump path, so the edge needs a block of its own.
TEST_F(ReloadEdge, SharedSuccessorGetsANewBlock)
{
  rtx l = new_code_label();
  move(0, 1);
  rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
  rtx j = emit_jump_insn_at_end(set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond,
                                                           label_ref(l), pc_rtx())));
  jump_label(j) = l;
  rtx c = call();
  rtx r1 = move(2, 0);
  emit_label_at_end(l);
  move(4, 3);
  build();
  ASSERT_EQ(n_basic_blocks, 3);
  basic_block b1 = basic_block_at(1), b2 = basic_block_at(2);
  abnormal_exit(b1);
  fixup_abnormal_edges();
  ASSERT_EQ(n_basic_blocks, 4);
  EXPECT_EQ(b1->last_insn, c);
  // The new block takes index 2 and the old block 2 becomes 3; b2 was fetched before the fixup and
  // still points to the same block.
  basic_block fresh = basic_block_at(2);
  EXPECT_EQ(block_for_insn(r1), fresh);
  EXPECT_EQ(fresh->last_insn, r1);
  ASSERT_TRUE(fresh->successors);
  EXPECT_EQ(fresh->successors->dest_block, b2);
  EXPECT_EQ(b2->index, 3);
  verify_flow_info();
}

TEST_F(ReloadEdge, NothingMovesWithoutReason)
{
  /* The call is the end; then a block with only normal edges. */
  move(0, 1);
  rtx c = call();
  label();
  // This call is followed by a move in the same block, but without an abnormal edge the move has
  // to stay.
  call();
  rtx r = move(2, 0);
  build();
  ASSERT_EQ(n_basic_blocks, 2);
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1);
  ASSERT_EQ(b0->last_insn, c);
  abnormal_exit(b0);
  std::string before = order(current_first_insn());
  fixup_abnormal_edges();
  EXPECT_EQ(order(current_first_insn()), before);
  EXPECT_EQ(b0->last_insn, c);
  EXPECT_EQ(b1->last_insn, r);
}

TEST_F(ReloadEdge, NoFallthroughEdge)
{
  /* Only USEs and CLOBBERs after the call: they are dropped. */
  rtx c = call();
  rtx u = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(DImode, 0)));
  rtx k = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 1)));
  build();
  ASSERT_EQ(n_basic_blocks, 1);
  basic_block b0 = basic_block_at(0);
  // Done before abnormal_exit() adds another edge, while the head of the list is still the edge
  // out of the block's end.
  remove_edge(b0->successors);
  abnormal_exit(b0);
  fixup_abnormal_edges();
  EXPECT_EQ(b0->last_insn, c);
  EXPECT_TRUE(insn_deleted_p(u));
  EXPECT_TRUE(insn_deleted_p(k));
  EXPECT_EQ(order(current_first_insn()), std::to_string(insn_uid(c)) + " ");
}

// Unlike a USE or CLOBBER, the move does real work and cannot be dropped, yet there is no edge
// left to carry it.
TEST_F(ReloadEdge, NoFallthroughEdgeForARealInsnIsAnInternalError)
{
  call();
  move(2, 0);
  build();
  basic_block b0 = basic_block_at(0);
  remove_edge(b0->successors);
  abnormal_exit(b0);
  EXPECT_EXIT(fixup_abnormal_edges(), ::testing::ExitedWithCode(1), "fixup_abnormal_edges");
}

TEST_F(ReloadEdge, NoCallToFindIsAnInternalError)
{
  rtx l = label();
  move(2, 0);
  build();
  basic_block b0 = basic_block_at(0);
  // The block starts at the label and holds no call, so a search back from its end finds none.
  ASSERT_EQ(b0->first_insn, l);
  abnormal_exit(b0);
  EXPECT_EXIT(fixup_abnormal_edges(), ::testing::ExitedWithCode(1), "fixup_abnormal_edges");
}

TEST_F(ReloadEdge, RegionNotesGoToInsnsThatMayTrap)
{
  rtx throwing = move(0, 1);
  insn_reg_notes(throwing) = new_expr_list_node(REG_EH_REGION, cint(3), nullptr);
  begin_sequence();
  rtx copy = move(2, 3);
  rtx load = emit_insn_at_end(set(reg(DImode, 4), make_mem_rtx(DImode, reg(DImode, 5))));
  // Read while the sequence is still open; after finish_sequence() the current chain is the outer
  // one again.
  rtx first = current_first_insn();
  finish_sequence();
  copy_eh_region_notes(throwing, first);
  // A register copy cannot trap, so only the load from memory receives region 3.
  EXPECT_EQ(insn_reg_notes(copy), nullptr);
  rtx note = lookup_insn_note(load, REG_EH_REGION, nullptr);
  ASSERT_TRUE(note);
  EXPECT_EQ(list_value(note), cint(3));
  /* Without a region note nothing happens. */
  rtx plain = move(6, 7);
  begin_sequence();
  rtx load2 = emit_insn_at_end(set(reg(DImode, 4), make_mem_rtx(DImode, reg(DImode, 5))));
  finish_sequence();
  copy_eh_region_notes(plain, load2);
  EXPECT_EQ(insn_reg_notes(load2), nullptr);
}

}  // namespace
