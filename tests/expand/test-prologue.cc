/* Tests of prologue and epilogue threading: the prologue on the entry
   edge, the epilogue on the exit's fall-through edge, none for a function
   that never returns, and the uid records. */
#include "expand/expand.h"
#include "passes/passes.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new function record and an empty flow graph, builds a small body, and then
// threads or records insns by hand. The globals it touches are reset on both sides of the test.
class PrologueTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The register and rtl tables are set up once per process. The flag matters when the suite is
    // run repeatedly, since the set-up is then called again.
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      done = true;
    }
  }
  void SetUp() override
  {
    optimization_level = 0;
    create_function_record();
    reset_cfg_storage();
    n_basic_blocks = 0;
    basic_block_info = growable_array_create(0, sizeof(basic_block), "basic_block_info");
    // The entry and exit blocks outlive a test, so edges left by the previous one are cut here.
    entry_block->successors = exit_block->predecessors = nullptr;
    forced_labels = nonlocal_goto_handler_labels = nullptr;
    referenced_label_list = nullptr;
    reset_prologue_epilogue_records();
    saved_frame_pointer = frame_pointer_required;
    // Requiring a frame pointer gives the prologue and epilogue work to do, even for a body as
    // small as these.
    frame_pointer_required = 1;
  }
  int saved_frame_pointer = 0;
  void TearDown() override
  {
    frame_pointer_required = saved_frame_pointer;
    // Tests set this to 1 before threading, and the next one must build its body with it clear
    // again.
    reload_finished = 0;
    release_insn_block_map();
    free(basic_block_info);
    basic_block_info = nullptr;
    n_basic_blocks = 0;
    // Both calls need the record, so the pointer is cleared only after them.
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
  }
  static int count_notes(int kind)
  {
    int n = 0;
    for (rtx x = current_first_insn(); x; x = insn_next(x))
      n += x->code == NOTE && note_kind(x) == kind;
    return n;
  }
  /* A one-block body: a use of ax. */
  static rtx one_block_body(void)
  {
    // The use must be on the chain before the blocks are built from it. The returned insn is the
    // landmark that callers look for.
    rtx use = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg_rtx_for_regno(DImode, 0)));
    build_basic_blocks(current_first_insn());
    return use;
  }
};

TEST_F(PrologueTest, PrologueBeforeTheBodyAndEpilogueAfterIt)
{
  rtx use = one_block_body();
  reload_finished = 1;
  thread_prologue_and_epilogue_insns(current_first_insn());
  ASSERT_EQ(count_notes(NOTE_INSN_PROLOGUE_END), 1);
  ASSERT_EQ(count_notes(NOTE_INSN_EPILOGUE_BEG), 1);
  EXPECT_GT(prologue_insn_uids->in_use, 0u);
  EXPECT_GT(epilogue_insn_uids->in_use, 0u);
  // One walk checks the order: prologue end, then the use, then epilogue start. A lost use also
  // fails, at the epilogue note.
  bool prologue_end_seen = false, use_seen = false;
  for (rtx x = current_first_insn(); x; x = insn_next(x)) {
    if (x->code == NOTE && note_kind(x) == NOTE_INSN_PROLOGUE_END)
      prologue_end_seen = true;
    if (x == use) {
      EXPECT_TRUE(prologue_end_seen);
      use_seen = true;
    }
    if (x->code == NOTE && note_kind(x) == NOTE_INSN_EPILOGUE_BEG)
      EXPECT_TRUE(use_seen);
  }
  rtx last = current_last_insn();
  // Trailing notes and barriers are passed over to reach the last real insn, the return jump.
  while (last && last->code != JUMP_INSN && last->code != INSN)
    last = insn_prev(last);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->code, JUMP_INSN);
  EXPECT_TRUE(insn_in_prologue_or_epilogue(last));
  EXPECT_FALSE(insn_in_prologue_or_epilogue(use));
}

/* No edge reaches the exit. */
TEST_F(PrologueTest, NoEpilogueWhenTheFunctionNeverReturns)
{
  one_block_body();
  basic_block bb = basic_block_at(0);
  // The block's edge to the exit is its way out, so removing it leaves no place for an epilogue.
  remove_edge(bb->successors);
  reload_finished = 1;
  thread_prologue_and_epilogue_insns(current_first_insn());
  EXPECT_EQ(count_notes(NOTE_INSN_PROLOGUE_END), 1);
  EXPECT_EQ(count_notes(NOTE_INSN_EPILOGUE_BEG), 0);
  EXPECT_EQ(epilogue_insn_uids->in_use, 0u);
}

/* The elements of a SEQUENCE insn are counted one by one. */
TEST_F(PrologueTest, SequenceMembersCountSeparately)
{
  begin_sequence();
  rtx a = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg_rtx_for_regno(DImode, 0)));
  rtx b = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg_rtx_for_regno(DImode, 1)));
  rtx seq = collect_sequence();
  finish_sequence();
  record_insn_uids(seq, &prologue_insn_uids);
  ASSERT_EQ(prologue_insn_uids->in_use, 2u);
  // Elements are recorded from last to first, so slot 0 holds b, not a.
  EXPECT_EQ(*(int *) growable_array_at(prologue_insn_uids, 0), insn_uid(b));
  rtx holder = emit_insn_at_end(seq);
  (void) holder;
  rtx wrapper = new_insn_node(seq);
  // The result is a count, not a flag: the wrapper's pattern holds a and b, both recorded, which
  // gives 2, while a alone gives 1.
  EXPECT_EQ(insn_uid_recorded_p(wrapper, prologue_insn_uids), 2);
  EXPECT_EQ(insn_uid_recorded_p(a, prologue_insn_uids), 1);
  EXPECT_EQ(insn_uid_recorded_p(a, epilogue_insn_uids), 0);
}

}  // namespace
