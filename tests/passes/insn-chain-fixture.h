/* tests/passes/insn-chain-fixture.h: the fixture of the tests that run
   register passes over hand-made insn chains: the operation tables, one
   block over the whole chain and small insn builders. */
#ifndef ZORB_TESTS_PASSES_INSN_CHAIN_FIXTURE_H
#define ZORB_TESTS_PASSES_INSN_CHAIN_FIXTURE_H

#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/passes/cfg-test-env.h"
#include "tests/tree/tree-test-setup.h"

class InsnChainTest : public CfgTest {
protected:
  static void SetUpTestSuite()
  {
    CfgTest::SetUpTestSuite();
    static bool done;
    if (!done) {
      /* The operation tables name library routines: the tree layer first. */
      tree_test_start();
      init_operation_tables();
      done = true;
    }
  }
  bitmap live_head;             /* live at the start of whole_chain_block */
  void SetUp() override
  {
    CfgTest::SetUp();
    bitmap_init_head(&live_head);
  }
  void TearDown() override
  {
    bitmap_make_empty(&live_head);
    CfgTest::TearDown();
  }
  static rtx r(int regno, machine_mode mode = DImode) { return reg(mode, regno); }
  /* A DImode stack slot at OFFSET from the stack pointer. */
  static rtx slot(int offset)
  {
    return make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, stack_pointer_rtx(), cint(offset)));
  }
  /* An insn at the end that the recogniser knows. */
  static rtx emit(rtx pattern)
  {
    rtx insn = emit_insn_at_end(pattern);
    EXPECT_GE(cached_insn_code(insn), 0);
    return insn;
  }
  static rtx call()
  {
    rtx c = make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")),
                        cint(0));
    return emit_call_insn_at_end(c);
  }
  static void note(rtx insn, reg_note_kind kind, rtx x)
  {
    insn_reg_notes(insn) = new_expr_list_node(kind, x, insn_reg_notes(insn));
  }
  /* Block 0, the only block, over every insn emitted so far. */
  basic_block whole_chain_block()
  {
    basic_block bb = make_blocks(1)[0];
    bb->first_insn = current_first_insn();
    bb->last_insn = current_last_insn();
    bb->live_at_start = &live_head;
    return bb;
  }
};

#endif
