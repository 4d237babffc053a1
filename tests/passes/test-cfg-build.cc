/* Tests of building the graph from hand-made insn chains, of its
   verification messages, the block dumps and dead-edge purging. */
#include "tests/passes/cfg-test-env.h"
#include "tests/test-helpers.h"
#include "toplevel/toplevel.h"

namespace {

// Adds to the shared fixture what the build tests need: a check for a lone outgoing edge, an
// emitter for conditional jumps, and a build over the whole current chain.
class CfgBuild : public CfgTest {
protected:
  static edge only_successor(basic_block bb)
  {
    // A failed expectation does not stop the test, so the first edge is returned even when there
    // are more, and null when there are none.
    EXPECT_TRUE(bb->successors && !bb->successors->next_succ);
    return bb->successors;
  }
  static rtx cond_jump_to(rtx l)
  {
    rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
    // Taken, the jump goes to the label; otherwise the pc stays as it is and control falls
    // through. The label is also stored on the jump itself, and its use count is left alone here.
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    return j;
  }
  void build() { build_basic_blocks(current_first_insn()); }
  rtx two_plain_blocks(rtx *label_out);
};

TEST_F(CfgBuild, AChainWithoutInsnsGetsOneBlock)
{
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  build();
  ASSERT_EQ(n_basic_blocks, 1);
  basic_block b0 = basic_block_at(0);
  // The chain held nothing but a deleted note, so the build had to put in a USE insn for the block
  // to have something to end with.
  EXPECT_EQ(insn_pattern(b0->last_insn)->code, USE);
  EXPECT_EQ(only_successor(entry_block)->flags, (uint32_t) edge_fallthru);
  edge out = only_successor(b0);
  EXPECT_EQ(out->dest_block, exit_block);
  EXPECT_EQ(out->flags, (uint32_t) edge_fallthru);
  verify_flow_info();
}

/* The block of a USE takes the block note a chain without insns kept
   from an earlier build, which stays in the chain. */
TEST_F(CfgBuild, AChainWithoutInsnsKeepsItsBlockNote)
{
  rtx a = insn(70);
  build();
  basic_block b0 = basic_block_at(0);
  rtx note = b0->first_insn;
  ASSERT_EQ(note->code, NOTE);
  delete_insn(a);
  // Dropping the map makes the next build start without the old insn-to-block mapping; the tests
  // here do so before each rebuild.
  insn_block_map = nullptr;
  build();
  ASSERT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(basic_block_at(0), b0);
  EXPECT_EQ(b0->first_insn, note);
  EXPECT_FALSE(insn_deleted_p(note));
  EXPECT_EQ(insn_pattern(b0->last_insn)->code, USE);
  verify_flow_info();
}

/* The table of blocks grows while the walk finds them and ends as long
   as their count: N blocks of one insn each, split by labels. */
class CfgBuildCounts : public CfgTest, public ::testing::WithParamInterface<int> {};

TEST_P(CfgBuildCounts, TheTableGrowsWithTheWalkAndEndsAtTheCount)
{
  int count = GetParam();
  for (int i = 0; i < count; i++) {
    // Only the blocks after the first need a label to start them, so COUNT insns with COUNT - 1
    // labels give COUNT blocks. Each insn sets register 70 + i, which later tells which block it
    // landed in.
    if (i)
      label();
    insn(70 + i);
  }
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, count);
  EXPECT_EQ(basic_block_info->allocated, (uint64_t) count);
  for (int i = 0; i < count; i++) {
    basic_block bb = basic_block_at(i);
    EXPECT_EQ(bb->index, i);
    EXPECT_EQ(reg_number(set_dest(insn_pattern(bb->last_insn))), 70 + i);
  }
  verify_flow_info();
}

INSTANTIATE_TEST_SUITE_P(Counts, CfgBuildCounts, ::testing::Values(1, 8, 9, 26, 60));

TEST_F(CfgBuild, ConditionalJumpToTheNextBlock)
{
  insn(70);
  rtx l = new_code_label();
  cond_jump_to(l);
  emit_label_at_end(l);
  insn(71);
  build();
  ASSERT_EQ(n_basic_blocks, 2);
  edge e = only_successor(basic_block_at(0));
  EXPECT_EQ(e->dest_block, basic_block_at(1));
  EXPECT_EQ(e->flags, (uint32_t) edge_fallthru);
  // Entry to 0, 0 to 1, and 1 to exit. The jump's target and its fall-through are the same block,
  // so they share one edge, which carries the fall-through flag alone.
  EXPECT_EQ(cfg_edge_count, 3);
  verify_flow_info();
}

TEST_F(CfgBuild, PlainJumpToTheNextBlockIsTidiedAway)
{
  insn(70);
  rtx l = new_code_label();
  rtx j = jump_to(l);
  emit_barrier_at_end();
  emit_label_at_end(l);
  insn(71);
  build();
  // The build itself deletes the jump, and the edge it stood for turns into a fall-through.
  EXPECT_TRUE(insn_deleted_p(j));
  EXPECT_EQ(only_successor(basic_block_at(0))->flags, (uint32_t) edge_fallthru);
  verify_flow_info();
}

TEST_F(CfgBuild, TableJumps)
{
  rtx l1 = new_code_label(), l2 = new_code_label(), table_label = new_code_label();
  rtx j = emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 70)));
  // The jump goes through a register, and its label is that of the table, which is how the build
  // gets from the jump to the vector of targets.
  jump_label(j) = table_label;
  emit_barrier_at_end();
  emit_label_at_end(table_label);
  emit_jump_insn_at_end(
      make_rtx_E(ADDR_VEC, DImode, rtx_vector_from_args(2, label_ref(l1), label_ref(l2))));
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  emit_label_at_end(l2);
  insn(72);
  build();
  // The blocks are the jump, l1 and l2. The table's label and vector lie between blocks and belong
  // to none, hence the null block below.
  ASSERT_EQ(n_basic_blocks, 3);
  EXPECT_EQ(block_for_insn(table_label), nullptr);
  edge first = basic_block_at(0)->successors;
  ASSERT_TRUE(first && first->next_succ && !first->next_succ->next_succ);
  EXPECT_EQ(first->dest_block->first_insn, l1);
  EXPECT_EQ(first->next_succ->dest_block->first_insn, l2);
  verify_flow_info();
}

TEST_F(CfgBuild, CallsAndTheirBlocks)
{
  rtx call = emit_call_insn_at_end(set(reg(DImode, 0), make_rtx_ee(CALL, VOIDmode,
      make_mem_rtx(QImode, reg(DImode, 70)), const0_rtx())));
  insn(71);
  rtx sibling = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode,
      make_mem_rtx(QImode, reg(DImode, 72)), const0_rtx()));
  sibling->jump_flag = 1;
  label();
  insn(73);
  /* With nonlocal labels, a call whose region note is -1 still stays in
     its block. */
  nonlocal_goto_handler_labels = new_expr_list_node((reg_note_kind) 0, new_code_label(), nullptr);
  insn_reg_notes(call) = new_expr_list_node(REG_EH_REGION, cint(-1), nullptr);
  EXPECT_FALSE(control_flow_insn_p(call));
  // The list is emptied again before the build, so the nonlocal label has no part in the graph
  // checked below.
  nonlocal_goto_handler_labels = nullptr;
  build();
  /* The sibling call does not end its block by itself; ending it, it
     gets its exit edge besides the fall-through. */
  ASSERT_EQ(n_basic_blocks, 2);
  basic_block b0 = basic_block_at(0);
  EXPECT_EQ(b0->last_insn, sibling);
  edge e = b0->successors;
  ASSERT_TRUE(e && e->next_succ);
  EXPECT_EQ(e->dest_block, basic_block_at(1));
  EXPECT_EQ(e->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(e->next_succ->dest_block, exit_block);
  EXPECT_EQ(e->next_succ->flags, (uint32_t) (edge_abnormal | edge_abnormal_call));
}

/* After a build every insn of a block maps to its block, the block notes
   the build itself made (numbered after it began) among them; a rebuild
   that reuses the notes maps the same way. */
TEST_F(CfgBuild, EveryInsnOfABlockMapsToItsBlock)
{
  insn(70);
  rtx l = new_code_label();
  cond_jump_to(l);
  emit_label_at_end(l);
  insn(71);
  label();
  insn(72);
  for (int round = 0; round < 2; round++) {
    // Uids are handed out in rising order, so an insn whose uid is at or above this limit was made
    // by the build that follows.
    int32_t uids_before = insn_uid_limit();
    build();
    ASSERT_EQ(n_basic_blocks, 3) << round;
    int notes_made = 0;
    for (int i = 0; i < n_basic_blocks; i++) {
      basic_block bb = basic_block_at(i);
      for (rtx x = bb->first_insn;; x = insn_next(x)) {
        EXPECT_EQ(block_for_insn(x), bb) << round << " " << insn_uid(x);
        notes_made += insn_uid(x) >= uids_before;
        if (x == bb->last_insn)
          break;
      }
    }
    // The first round makes one note for each of the three blocks; the second finds them in the
    // chain and makes none.
    EXPECT_EQ(notes_made, round == 0 ? 3 : 0) << round;
    insn_block_map = nullptr;
  }
}

TEST_F(CfgBuild, RebuildsReuseRecordsAndDropExtraNotes)
{
  rtx a = insn(70);
  rtx l = new_code_label();
  cond_jump_to(l);
  emit_label_at_end(l);
  insn(71);
  build();
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1);
  // The extra note goes between the first insn and the jump, so block 0 now holds two block notes.
  // The rebuild must keep the one its record belongs to and delete this one.
  rtx extra = emit_note_preceding(NOTE_INSN_BASIC_BLOCK, insn_next(a));
  insn_block_map = nullptr;
  build();
  EXPECT_EQ(basic_block_at(0), b0);
  EXPECT_EQ(basic_block_at(1), b1);
  EXPECT_TRUE(insn_deleted_p(extra));
  verify_flow_info();
}

TEST_F(CfgBuild, ComputedJumpsReachEveryReferencedLabel)
{
  rtx l1 = new_code_label(), l2 = new_code_label(), never = new_code_label();
  rtx load = insn(70);
  insn_reg_notes(load) = new_expr_list_node(REG_LABEL, l1,
                                            new_expr_list_node(REG_LABEL, l2,
                                                               new_expr_list_node(REG_LABEL, never, nullptr)));
  insn(75);
  // No label is stored on this jump, so its targets can't be read from it. The build takes the
  // labels named in the REG_LABEL notes as possible targets instead.
  emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 70)));
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  emit_label_at_end(l2);
  insn(72);
  build();
  EXPECT_EQ(function_has_computed_jump, 1);
  int abnormal = 0;
  for (edge e = basic_block_at(0)->successors; e; e = e->next_succ)
    abnormal += e->flags == (uint32_t) edge_abnormal;
  /* The label that was never emitted (uid 0) gets no edge. */
  EXPECT_EQ(abnormal, 2);
}

// One way to damage a good graph, with the complaint expected for it. The message is matched as a
// regular expression, so insn numbers can be written as [0-9]+.
struct verify_case {
  const char *message;
  void (*corrupt)(void);
};

/* insn; cjump L; L: insn; insn -- blocks 0 and 1 with 0 -> 1 fallthru. */
void make_two_blocks(void)
{
  emit_insn_at_end(set(reg(DImode, 70), cint(1)));
  rtx l = new_code_label();
  rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
  rtx j = emit_jump_insn_at_end(set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond,
      make_rtx_u00(LABEL_REF, VOIDmode, l), pc_rtx())));
  jump_label(j) = l;
  emit_label_at_end(l);
  emit_insn_at_end(set(reg(DImode, 71), cint(1)));
  // The closing barrier keeps block 1 from falling into the exit, so it has no successors.
  emit_barrier_at_end();
  build_basic_blocks(current_first_insn());
}

TEST_F(CfgBuild, VerificationMessages)
{
  // Each entry breaks one rule. With its flags cleared, the edge 0->1 no longer falls through, so
  // a barrier would have to follow block 0; an insn emitted at the end lands behind the final
  // barrier and so outside block 1.
  const verify_case cases[] = {
      {"missing barrier after block 0",
       [] { basic_block_at(0)->successors->flags = 0; }},
      {"verify_flow_info: Incorrect blocks for fallthru 1->0",
       [] { add_cfg_edge(basic_block_at(1), basic_block_at(0), edge_fallthru); }},
      {"verify_flow_info: Duplicate edge 0->1",
       [] {
         // The cache starts empty and so claims that 0->1 does not exist yet. That gets a second
         // copy of the edge in, where a plain add would merge it with the first.
         bitvec **cache = bitvec_create_vector(2, 2);
         bitvec_vector_fill_zero(cache, 2);
         add_edge_cached(cache, basic_block_at(0), basic_block_at(1), 0);
       }},
      {"basic block 1 edge lists are corrupted",
       [] { basic_block_at(1)->predecessors = nullptr; }},
      {"insn [0-9]+ inside basic block 1 but block_for_insn is NULL",
       [] { record_insn_block(basic_block_at(1)->last_insn, nullptr); }},
      {"NOTE_INSN_BASIC_BLOCK is missing for block 1",
       [] { delete_insn(insn_next(basic_block_at(1)->first_insn)); }},
      {"insn outside basic block",
       [] { emit_insn_at_end(set(reg(DImode, 72), cint(1))); }},
      {"in basic block 0:",
       [] { emit_barrier_preceding(basic_block_at(0)->last_insn); }},
  };
  for (const verify_case &c : cases) {
    SCOPED_TRACE(c.message);
    // The statement runs in a child process, so each case damages a fresh graph and leaves this
    // process untouched. Status 1 must come from the verifier; reaching exit(0) means it accepted
    // the damage, and the case fails.
    EXPECT_EXIT(
        {
          make_two_blocks();
          c.corrupt();
          verify_flow_info();
          exit(0);
        },
        testing::ExitedWithCode(1), c.message);
  }
}

TEST_F(CfgBuild, AnnotatedChain)
{
  make_two_blocks();
  dump_unnumbered = 1;
  std::string text = stream_text([](FILE *f) {
    write_insn_chain_with_blocks(f, current_first_insn());
  });
  std::string notes;
  // Collects the text from each ";;" to the end of its line, newline included, and goes on from
  // there, which leaves out the insns printed in between.
  for (size_t at = 0; (at = text.find(";;", at)) != std::string::npos;) {
    size_t end = text.find('\n', at);
    notes += text.substr(at, end - at + 1);
    at = end;
  }
  EXPECT_EQ(notes, ";; Start of basic block 0, registers live: (nil)\n"
                   ";; End of basic block 0, registers live:\n"
                   ";; Start of basic block 1, registers live: (nil)\n"
                   ";; End of basic block 1, registers live:\n");
  EXPECT_EQ(stream_text([](FILE *f) { write_insn_chain_with_blocks(f, nullptr); }), "(nil)\n");
}

TEST_F(CfgBuild, BlockDumpFrame)
{
  make_two_blocks();
  std::string text = stream_text([](FILE *f) { write_block_dump(basic_block_at(1), f); });
  // Compares only up to the end of the "start:" line, as the insns of the block are printed after
  // it.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find("start:")) + 1),
            ";; Basic block 1, loop depth 0, count 0\n"
            ";; Predecessors:  0 (fallthru)\n"
            ";; Registers live at start: (nil)\n");
  EXPECT_NE(text.find(";; Registers live at end: (nil)\n;; Successors: \n"),
            std::string::npos);
}

TEST_F(CfgBuild, RegisterSets)
{
  bitmap set;
  bitmap_init_head(&set);
  bitmap_add_bit(&set, 0);
  bitmap_add_bit(&set, 60);
  EXPECT_EQ(stream_text([&](FILE *f) { write_register_set(&set, f); }), " 0 [ax] 60");
  EXPECT_EQ(stream_text([](FILE *f) { write_register_set(nullptr, f); }), " (nil)");
  bitmap_make_empty(&set);
}

TEST_F(CfgBuild, PurgingAfterAJumpWasDeleted)
{
  make_two_blocks();
  basic_block b0 = basic_block_at(0);
  edge kept = b0->successors;
  add_cfg_edge(b0, basic_block_at(1), 0);   /* ignored: merges */
  /* Block 0 loses its jump: the edge a jump made goes. */
  rtx j = b0->last_insn;
  edge jump_edge = add_cfg_edge(b0, exit_block, 0);
  ASSERT_TRUE(jump_edge);
  delete_insn(j);
  memory_stream m;
  dump_stream = memory_stream_open(m);
  EXPECT_TRUE(purge_dead_edges(b0));
  EXPECT_EQ(memory_stream_text(m), "Purged non-fallthru edges from bb 0\n");
  dump_stream = nullptr;
  memory_stream_close(m);
  EXPECT_EQ(only_successor(b0), kept);
  // The fall-through is the only way out now, so it gets the whole probability, 10000. A second
  // purge finds nothing to remove and returns false.
  EXPECT_EQ(kept->branch_probability, 10000);
  EXPECT_FALSE(purge_dead_edges(b0));
}

TEST_F(CfgBuild, PurgingAComputedJumpTurnedPlain)
{
  rtx l1 = new_code_label(), l2 = new_code_label();
  rtx j = emit_jump_insn_at_end(set(pc_rtx(), label_ref(l1)));
  jump_label(j) = l1;
  emit_barrier_at_end();
  emit_label_at_end(l2);
  insn(71);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(72);
  build();
  basic_block b0 = basic_block_at(0);
  // Makes block 0 look as if its jump were still computed, with an abnormal edge to a block the
  // jump does not name.
  add_cfg_edge(b0, basic_block_at(1), edge_abnormal);
  b0->successors->next_succ->flags |= edge_abnormal;
  optimization_level = 1;
  EXPECT_TRUE(purge_dead_edges(b0));
  optimization_level = 0;
  edge e = only_successor(b0);
  // The jump names only l1, so the edge to block 1 goes. The edge that stays loses its abnormal
  // flag and becomes certain.
  EXPECT_EQ(e->dest_block->first_insn, l1);
  EXPECT_EQ(e->flags, 0u);
  EXPECT_EQ(e->branch_probability, 10000);
}

/* a; b; L: c -- two blocks; returns a. */
rtx CfgBuild::two_plain_blocks(rtx *label_out)
{
  // Returned so that a test can put a jump right behind it, in the middle of block 0, and leave
  // the next insn to be split off.
  rtx a = insn(70);
  insn(71);
  *label_out = label();
  insn(72);
  build();
  return a;
}

TEST_F(CfgBuild, RescanningABlockThatGainedAJump)
{
  rtx l;
  rtx a = two_plain_blocks(&l);
  ASSERT_EQ(n_basic_blocks, 2);
  basic_block b0 = basic_block_at(0);
  b0->count = 100;
  b0->frequency = 1000;
  rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
  rtx j = emit_jump_insn_following(
      set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())), a);
  jump_label(j) = l;
  // The jump was added by hand after the build, so the label's new use is counted by hand too.
  label_use_count(l)++;
  insn_reg_notes(j) = new_expr_list_node(REG_BR_PROB, cint(3000), nullptr);
  rescan_block(b0);
  ASSERT_EQ(n_basic_blocks, 3);
  basic_block b1 = basic_block_at(1), b2 = basic_block_at(2);
  EXPECT_EQ(b0->last_insn, j);
  EXPECT_EQ(b2->first_insn, l);
  // The two edges are told apart by their flag, so the order of the list does not matter.
  edge branch = nullptr, fall = nullptr;
  for (edge e = b0->successors; e; e = e->next_succ)
    (e->flags & edge_fallthru ? fall : branch) = e;
  ASSERT_TRUE(branch && fall);
  EXPECT_EQ(branch->dest_block, b2);
  EXPECT_EQ(fall->dest_block, b1);
  // The note's 3000 out of 10000 goes to the branch and the remaining 7000 to the fall-through.
  // With a block count of 100 that makes 30 and 70.
  EXPECT_EQ(branch->branch_probability, 3000);
  EXPECT_EQ(branch->count, 30);
  EXPECT_EQ(fall->branch_probability, 7000);
  EXPECT_EQ(fall->count, 70);
  /* The piece split off takes its profile from its incoming edge. */
  EXPECT_EQ(b1->count, 70);
  // 1000 * 7000 / 10000 = 700, the fall-through's share of block 0's frequency.
  EXPECT_EQ(b1->frequency, 700);
  EXPECT_EQ(b0->count, 100);
  verify_flow_info();
}

TEST_F(CfgBuild, RescanningMarkedBlocks)
{
  rtx l;
  rtx a = two_plain_blocks(&l);
  rtx ret = emit_jump_insn_following(make_rtx_bare(RETURN, VOIDmode), a);
  emit_barrier_following(ret);
  // One bit for each block there is before the rescan; only block 0 is marked.
  bitvec *marked = bitvec_create(2);
  bitvec_fill_zero(marked);
  bitvec_set_bit(marked, 0);
  rescan_marked_blocks(marked);
  free(marked);
  // The return ends block 0 early, so the insn behind it becomes a block of its own and the
  // labelled block moves up to index 2.
  ASSERT_EQ(n_basic_blocks, 3);
  basic_block b0 = basic_block_at(0);
  EXPECT_EQ(b0->last_insn, ret);
  ASSERT_TRUE(b0->successors);
  EXPECT_EQ(b0->successors->dest_block, exit_block);
  EXPECT_EQ(basic_block_at(0)->aux, nullptr);
  EXPECT_EQ(basic_block_at(1)->aux, nullptr);
}

}  // namespace
