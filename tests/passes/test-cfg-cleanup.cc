/* Tests of the CFG cleanup on hand-built chains: its transformations, the
   traces in the dump, and the pass sequence's entry point. */
#include "tests/passes/cfg-cleanup-env.h"

namespace {

class CfgCleanup : public CfgEditTest {
public:
  std::string tidy(int mode)
  {
    std::string text = traced([&] { tidy_control_flow_graph(mode); });
    verify_flow_info();
    return text;
  }
  /* Block 0 ends in a conditional jump to L2 and falls into block 1 at
     L1, which nothing jumps to. */
  static void dead_label_chain(rtx l1, rtx l2)
  {
    insn(70);
    cond_jump_to(l2);
    emit_label_at_end(l1);
    insn(71);
    emit_label_at_end(l2);
    insn(72);
    label_use_count(l2)++;
  }
  /* What the threaded block does besides its test. */
  enum threaded_extra { nothing_else, live_store };
  static rtx threading_chain(threaded_extra extra, rtx *l1, rtx *l2);
  static std::string iteration(int n)
  {
    return "\n\ntry_optimize_cfg iteration " + std::to_string(n) + "\n\n";
  }
};

TEST_F(CfgCleanup, ConditionalJumpToTheNextBlockGoesAndTheBlocksMerge)
{
  insn(70);
  rtx l1 = new_code_label();
  rtx j = cond_jump_to(l1);
  emit_label_at_end(l1);
  insn(71);
  build();
  ASSERT_EQ(n_basic_blocks, 2);
  /* The blocks merge first, and the merge deletes the jump. */
  std::string text = tidy(0);
  EXPECT_EQ(text, iteration(1) + "Merged 0 and 1 without moving.\n" + iteration(2));
  EXPECT_TRUE(insn_deleted_p(j));
  EXPECT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(chain(), "I I");
  EXPECT_EQ(referenced_label_list, nullptr);
}

TEST_F(CfgCleanup, UnreachableBlocksAreDeletedAndRenumbered)
{
  /* Block 0 jumps over blocks 1 and 2, which nothing reaches. */
  rtx l1 = new_code_label(), l2 = new_code_label(), l3 = new_code_label();
  insn(70);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  emit_label_at_end(l2);
  insn(72);
  counted_jump_to(l1);
  emit_barrier_at_end();
  emit_label_at_end(l3);
  insn(73);
  build();
  ASSERT_EQ(n_basic_blocks, 4);
  basic_block last = basic_block_at(3);
  EXPECT_EQ(remove_unreachable_blocks(), 1);
  ASSERT_EQ(n_basic_blocks, 2);
  EXPECT_EQ(last->index, 1);
  EXPECT_EQ(basic_block_at(1), last);
  /* The jump to the block that now follows became a fall-through. */
  EXPECT_EQ(basic_block_at(0)->successors->flags, (uint32_t) edge_fallthru);
  EXPECT_EQ(chain(), "I L3 I");
  verify_flow_info();
  EXPECT_EQ(remove_unreachable_blocks(), 0);
}

TEST_F(CfgCleanup, JumpsAreForwardedOverPassThroughBlocks)
{
  /* 0: cjump L2 / falls to 1; 1: I; J L4 ... L2: J L3; L3: J L4; L4: I.
     Block 0's taken edge is forwarded to L4 and the pass-through blocks
     die. */
  rtx l2 = new_code_label(), l3 = new_code_label(), l4 = new_code_label();
  insn(70);
  rtx j = cond_jump_to(l2);
  insn(71);
  counted_jump_to(l4);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l3);
  counted_jump_to(l4);
  emit_barrier_at_end();
  emit_label_at_end(l4);
  insn(72);
  build();
  ASSERT_EQ(n_basic_blocks, 5);
  std::string text = tidy(0);
  EXPECT_NE(text.find("Edge 0->2 redirected to 4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Deleting block 2.\n"), std::string::npos) << text;
  EXPECT_EQ(jump_label(j), l4);
  /* Block 1's jump to the block that now follows it went too. */
  EXPECT_EQ(chain(), "I C3 I L3 I");
  EXPECT_EQ(n_basic_blocks, 3);
}

TEST_F(CfgCleanup, LoopHeadersAreNotBypassedWhenKept)
{
  /* L2's block only jumps on but holds a loop-begin note. */
  rtx l2 = new_code_label(), l3 = new_code_label();
  insn(70);
  cond_jump_to(l2);
  insn(71);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_BEG);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l3);
  insn(72);
  build();
  std::string kept = tidy(cleanup_keep_loop_headers);
  EXPECT_EQ(kept.find("redirected"), std::string::npos) << kept;
  /* The pre-header only lost its jump to the block that follows it. */
  EXPECT_EQ(chain(), "I C1 I J2 B L1 L2 I");
}

TEST_F(CfgCleanup, AJumpToItselfIsAnInfiniteLoop)
{
  rtx l1 = new_code_label(), l2 = new_code_label();
  insn(70);
  cond_jump_to(l1);
  insn(71);
  counted_jump_to(l2);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  counted_jump_to(l1);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  insn(72);
  build();
  std::string text = tidy(0);
  EXPECT_NE(text.find("Infinite loop in BB 2.\n"), std::string::npos) << text;
  EXPECT_EQ(chain(), "I C1 I J2 B L1 J1 B L2 I");
}

TEST_F(CfgCleanup, ADeadLabelGoes)
{
  rtx l1 = new_code_label(), l2 = new_code_label();
  dead_label_chain(l1, l2);
  build();
  ASSERT_EQ(n_basic_blocks, 3);
  std::string text = tidy(0);
  /* Deleting a label alone does not count as a change. */
  EXPECT_EQ(text, iteration(1) + "Deleted label in block 1.\n");
  EXPECT_EQ(chain(), "I C2 I L2 I");
}

TEST_F(CfgCleanup, TailCallLabelsStayUnderTheirMode)
{
  rtx l1 = new_code_label(), l2 = new_code_label();
  dead_label_chain(l1, l2);
  build();
  tail_call_label_list = new_expr_list_node((reg_note_kind) 0, l1, nullptr);
  std::string text = tidy(cleanup_keep_tail_call_labels);
  EXPECT_EQ(text, iteration(1));
  EXPECT_EQ(chain(), "I C2 L1 I L2 I");
  EXPECT_EQ(tail_call_label_list, nullptr);
}

TEST_F(CfgCleanup, BlocksFallingIntoEachOtherMerge)
{
  insn(70);
  emit_label_at_end(new_code_label());
  insn(71);
  emit_label_at_end(new_code_label());
  insn(72);
  build();
  ASSERT_EQ(n_basic_blocks, 3);
  /* The chain merges in one go at block 0. */
  std::string text = tidy(0);
  EXPECT_EQ(text, iteration(1) + "Merged 0 and 1 without moving.\n"
                      + "Merged 0 and 1 without moving.\n" + iteration(2));
  EXPECT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(chain(), "I I I");
}

TEST_F(CfgCleanup, ABlockReachedByAJumpMovesOnlyWhenThorough)
{
  /* 0: J L2; 1 (L1): I, J L3; 2 (L2): I, return-less end with a jump to
     L1... block 2's only predecessor is block 0's jump and its successor
     is no fall-through, so it can move after block 0. */
  rtx l1 = new_code_label(), l2 = new_code_label(), l3 = new_code_label();
  insn(70);
  counted_jump_to(l2);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  insn(72);
  counted_jump_to(l1);
  emit_barrier_at_end();
  emit_label_at_end(l3);
  insn(73);
  build();
  ASSERT_EQ(n_basic_blocks, 4);
  std::string plain = tidy(0);
  EXPECT_EQ(plain.find("Moved"), std::string::npos) << plain;
  EXPECT_EQ(n_basic_blocks, 4);
  std::string thorough = tidy(cleanup_thorough);
  EXPECT_NE(thorough.find("Moved block 2 after 0 and merged.\n"), std::string::npos) << thorough;
  EXPECT_EQ(n_basic_blocks, 1);
  std::string order;
  for (rtx x = current_first_insn(); x; x = insn_next(x))
    if (x->code == INSN)
      order += std::to_string(reg_number(set_dest(insn_pattern(x)))) + " ";
  EXPECT_EQ(order, "70 72 71 73 ");
}

TEST_F(CfgCleanup, ConditionalJumpAroundAJumpIsInverted)
{
  /* 0: cjump L1; 1: J L2; L1: I (block 2); L2: I (block 3). */
  rtx l1 = new_code_label(), l2 = new_code_label();
  insn(70);
  rtx j = cond_jump_to(l1);
  rtx plain = counted_jump_to(l2);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  emit_label_at_end(l2);
  insn(72);
  label_use_count(l2)++;   /* another jump, out of the chain, keeps L2 */
  build();
  ASSERT_EQ(n_basic_blocks, 4);
  std::string text = tidy(cleanup_thorough);
  EXPECT_NE(text.find("Simplifying condjump " + uid(j) + " around jump " + uid(plain) + "\n"),
            std::string::npos) << text;
  EXPECT_EQ(jump_label(j), l2);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(j)), 0)->code, NE);
  EXPECT_EQ(chain(), "I C2 I L2 I");
}

TEST_F(CfgCleanup, EmptyFallThroughBlockIsDeleted)
{
  /* Block 1 (L1, unused) holds only a loop-begin note: kept loop headers
     stop block 0's edge from bypassing it, and once its label is gone it
     is an empty block between two fall-throughs. */
  rtx l1 = new_code_label(), l2 = new_code_label();
  insn(70);
  cond_jump_to(l2);
  emit_label_at_end(l1);
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_BEG);
  emit_label_at_end(l2);
  insn(71);
  build();
  ASSERT_EQ(n_basic_blocks, 3);
  std::string text = tidy(cleanup_keep_loop_headers);
  EXPECT_EQ(text.substr(0, iteration(1).size() + 53),
            iteration(1) + "Deleted label in block 1.\nDeleting fallthru block 1.\n") << text;
  EXPECT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(chain(), "I I");
}

TEST_F(CfgCleanup, TableJumpEdgesAreForwarded)
{
  rtx l1 = new_code_label(), l2 = new_code_label(), l3 = new_code_label();
  rtx table = table_jump(rtx_vector_from_args(2, label_ref(l1), label_ref(l2)));
  emit_label_at_end(l1);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  insn(71);
  emit_label_at_end(l3);
  insn(72);
  label_use_count(l1) = label_use_count(l2) = 1;
  build();
  ASSERT_EQ(n_basic_blocks, 4);
  std::string text = tidy(0);
  EXPECT_NE(text.find("Edge 0->1 redirected to 3\n"), std::string::npos) << text;
  EXPECT_EQ(label_ref_label(rtx_vec_elt(insn_pattern(table), 0, 0)), l3);
  EXPECT_EQ(n_basic_blocks, 3);
}

/* 0: flags = (r60 cmp 0); jump if less to L1; 1: I, J L3.
   L1 (2): [r61 = 1;] jump if less to L2 on the same flags; 3: I, J L3.
   L2: I.  L3: I.  Along the edge from block 0 the jump of block 2 is
   decided (taken), unless block 2 also stores a new value into a
   register.  Returns block 0's jump. */
rtx CfgCleanup::threading_chain(threaded_extra extra, rtx *l1, rtx *l2)
{
  rtx l3 = new_code_label();
  *l1 = new_code_label();
  *l2 = new_code_label();
  auto compare = [] {
    emit_insn_at_end(set(reg(CCmode, 17),
                         make_rtx_ee(COMPARE, CCmode, reg(DImode, 60), const0_rtx())));
  };
  auto less_jump = [](rtx l) {
    rtx cond = make_rtx_ee(LT, VOIDmode, reg(CCmode, 17), const0_rtx());
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    label_use_count(l)++;
    return j;
  };
  compare();
  rtx first = less_jump(*l1);
  insn(71);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(*l1);
  if (extra == live_store)
    insn(61);
  less_jump(*l2);
  insn(72);
  counted_jump_to(l3);
  emit_barrier_at_end();
  emit_label_at_end(*l2);
  insn(73);
  emit_label_at_end(l3);
  insn(74);
  build_basic_blocks(current_first_insn());
  return first;
}

/* (what else the threaded block does, the mode, whether it threads) */
struct threading_case {
  CfgCleanup::threaded_extra extra;
  int mode;
  bool threads;
};

static std::string threading_case_name(const testing::TestParamInfo<threading_case> &info)
{
  static const char *const names[] = {"WithoutTheMode", "Plain", "LiveStore"};
  return names[info.index];
}

class CfgThreading : public CfgCleanup, public testing::WithParamInterface<threading_case> {};

TEST_P(CfgThreading, ThreadsOnlyWhatTheFirstJumpDecides)
{
  const threading_case &c = GetParam();
  rtx l1, l2;
  rtx first = threading_chain(c.extra, &l1, &l2);
  std::string text = tidy(c.mode);
  EXPECT_EQ(text.find("Conditionals threaded.\n") != std::string::npos, c.threads) << text;
  EXPECT_EQ(jump_label(first), c.threads ? l2 : l1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CfgThreading,
    testing::Values(threading_case{CfgCleanup::nothing_else, 0, false},
                    threading_case{CfgCleanup::nothing_else, cleanup_thread, true},
                    threading_case{CfgCleanup::live_store, cleanup_thread, false}),
    threading_case_name);

TEST_F(CfgCleanup, StoreEffects)
{
  bitmap changed;
  bitmap_init_head(&changed);
  cselib_setup();
  EXPECT_EQ(record_store_effect(set(reg(DImode, 60), cint(1)), &changed), 0);
  EXPECT_TRUE(bitmap_member_p(&changed, 60));
  EXPECT_EQ(record_store_effect(set(reg(DImode, 0), cint(1)), &changed), 0);
  EXPECT_TRUE(bitmap_member_p(&changed, 0));
  EXPECT_EQ(record_store_effect(make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 60)), &changed), 0);
  EXPECT_FALSE(bitmap_member_p(&changed, 60));
  rtx r = reg(DImode, 62);
  EXPECT_EQ(record_store_effect(set(r, r), &changed), 0);
  EXPECT_FALSE(bitmap_member_p(&changed, 62));
  EXPECT_EQ(record_store_effect(set(pc_rtx(), label_ref(new_code_label())), &changed), 0);
  EXPECT_EQ(record_store_effect(set(make_mem_rtx(DImode, reg(DImode, 63)), cint(0)), &changed),
            1);
  cselib_teardown();
  bitmap_make_empty(&changed);
}

/* The iteration looks at the block before a deleted one; for block 0 there
   is none and the walk starts again at the new block 0. */
TEST_F(CfgCleanup, DeletingBlockZeroRestartsTheWalk)
{
  rtx l1 = new_code_label();
  insn(70);
  emit_label_at_end(l1);
  insn(71);
  label_use_count(l1)++;
  build();
  ASSERT_EQ(n_basic_blocks, 2);
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1);
  retarget_edge_destination(entry_block->successors, b1);
  remove_edge(b0->successors);
  std::string text = traced([] { EXPECT_TRUE(try_optimize_cfg(0)); });
  EXPECT_EQ(text.substr(0, iteration(1).size() + 18), iteration(1) + "Deleting block 0.\n");
  ASSERT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(basic_block_at(0), b1);
  EXPECT_EQ(b1->index, 0);
  EXPECT_EQ(chain(), "I");
  verify_flow_info();
}

TEST_F(CfgCleanup, CleanupLeavesTheMarksClear)
{
  insn(70);
  rtx l1 = new_code_label();
  counted_jump_to(l1);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  build();
  tidy(cleanup_thorough);
  for (int i = 0; i < n_basic_blocks; i++)
    EXPECT_EQ(basic_block_at(i)->aux, nullptr);
}

TEST_F(CfgCleanup, CrossJumpingModeLeavesNoFakeEdges)
{
  rtx l1 = new_code_label();
  insn(70);
  rtx call = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode,
      make_mem_rtx(QImode, reg(DImode, 72)), const0_rtx()));
  (void) call;
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  label_use_count(l1)++;
  build();
  tidy(cleanup_cross_jump);
  for (int i = 0; i < n_basic_blocks; i++)
    for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
      EXPECT_FALSE(e->flags & edge_fake);
}

/* A long chain of jumps that nothing reaches goes in one linear sweep;
   a long chain of live jumps is forwarded to its end. */
TEST_F(CfgCleanup, ManyChainedGotosAreForwarded)
{
  const int n = 5000;
  insn(70);
  rtx next = new_code_label();
  counted_jump_to(next);
  emit_barrier_at_end();
  for (int i = 0; i < n; i++) {
    emit_label_at_end(next);
    next = new_code_label();
    counted_jump_to(next);
    emit_barrier_at_end();
  }
  emit_label_at_end(next);
  insn(71);
  build();
  tidy(0);
  EXPECT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(chain(), "I I");
}

TEST_F(CfgCleanup, ManyDeadGotosGo)
{
  const int n = 100000;
  rtx end = new_code_label();
  insn(70);
  counted_jump_to(end);
  emit_barrier_at_end();
  rtx next = new_code_label();
  for (int i = 0; i < n; i++) {
    emit_label_at_end(next);
    label_use_count(next)++;
    next = i + 1 < n ? new_code_label() : end;
    counted_jump_to(next);
    emit_barrier_at_end();
  }
  emit_label_at_end(end);
  insn(71);
  build();
  ASSERT_EQ(n_basic_blocks, n + 2);
  tidy(0);
  EXPECT_EQ(n_basic_blocks, 1);
  EXPECT_EQ(chain(), "I I");
}

TEST_F(CfgCleanup, WithoutAGraphNothingHappens)
{
  free(basic_block_info);
  basic_block_info = nullptr;
  EXPECT_EQ(tidy_control_flow_graph(cleanup_thorough), 0);
  basic_block_info = growable_array_create(0, sizeof(basic_block), "basic_block_info");
}

}  // namespace
