/* Tests of the block tree against the block notes: attaching in
   pre-order, rebuilding with a fragment for a block whose code was
   duplicated, and numbering. */
#include "expand/expand.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a function whose outermost block holds a single inner block, linked both ways
// through subblocks and supercontext. The function is also the current record's declaration, which
// is how attach_blocks_to_notes and rebuild_block_tree, called without arguments, can reach the
// tree.
class BlockTree : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      done = true;
    }
  }
  tree fn = nullptr, outer = nullptr, inner = nullptr;
  void SetUp() override
  {
    create_function_record();
    fn = make_node(FUNCTION_DECL);
    outer = make_node(BLOCK);
    inner = make_node(BLOCK);
    outer->block.subblocks = inner;
    inner->block.supercontext = outer;
    fn->decl.initial = outer;
    current_function_record->declaration = fn;
  }
  void TearDown() override
  {
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
  }
  static rtx note(int kind) { return emit_note_at_end(nullptr, kind); }
};

TEST_F(BlockTree, AttachThenRebuildMakesAFragmentOfDuplicatedCode)
{
  rtx b1 = note(NOTE_INSN_BLOCK_BEG);
  rtx e1 = note(NOTE_INSN_BLOCK_END);
  // The outermost block gets no notes, so the first pair belongs to the inner block.
  attach_blocks_to_notes();
  EXPECT_EQ(note_block(b1), inner);
  EXPECT_EQ(note_block(e1), inner);
  /* The block's code duplicated: its notes appear twice. */
  rtx b2 = note(NOTE_INSN_BLOCK_BEG);
  // Set by hand, as a copied note would still name the block of its original.
  note_block(b2) = inner;
  rtx e2 = note(NOTE_INSN_BLOCK_END);
  note_block(e2) = inner;
  // The first pair keeps the inner block; the second gets a new one, chained after it as its
  // fragment.
  rebuild_block_tree();
  tree first = outer->block.subblocks;
  ASSERT_EQ(first, inner);
  tree second = first->chain;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->block.fragment_origin, inner);
  EXPECT_EQ(inner->block.fragment_chain, second);
  EXPECT_EQ(note_block(b2), second);
  EXPECT_EQ(second->block.supercontext, outer);
}

// Only the inner block is there to be attached, so the second begin note finds none left.
TEST_F(BlockTree, MoreBeginNotesThanBlocksIsAnInternalError)
{
  note(NOTE_INSN_BLOCK_BEG);
  note(NOTE_INSN_BLOCK_BEG);
  EXPECT_EXIT(attach_blocks_to_notes(), ::testing::ExitedWithCode(1), "identify_blocks_1");
}

TEST_F(BlockTree, NumberingStartsAtTwoBelowTheOutermostBlock)
{
  // The counter is global, so it is set here rather than relying on what earlier tests left. The
  // outermost block uses up no number: the inner one takes 2 and the counter moves to 3.
  block_counter = 2;
  number_lexical_blocks(fn);
  EXPECT_EQ(inner->block.block_number, 2);
  EXPECT_EQ(block_counter, 3);
}

}  // namespace
