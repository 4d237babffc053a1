/* tests/passes/cfg-test-env.h: the fixture of the control-flow tests: an
   emission state, an empty graph and helpers that build insn chains. */
#ifndef ZORB_TESTS_PASSES_CFG_ENV_H
#define ZORB_TESTS_PASSES_CFG_ENV_H

#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/rtl/rtl-test-env.h"

#include <vector>

class CfgTest : public RtlTest {
protected:
  void SetUp() override
  {
    RtlTest::SetUp();
    reset_cfg_storage();
    n_basic_blocks = 0;
    basic_block_info = growable_array_create(0, sizeof(basic_block), "basic_block_info");
    entry_block->successors = exit_block->predecessors = nullptr;
    forced_labels = nonlocal_goto_handler_labels = nullptr;
    referenced_label_list = nullptr;
  }
  void TearDown() override
  {
    release_insn_block_map();
    free(basic_block_info);
    basic_block_info = nullptr;
    n_basic_blocks = 0;
    RtlTest::TearDown();
  }

  /* COUNT bare block records in the table (no insns). */
  std::vector<basic_block> make_blocks(int count)
  {
    std::vector<basic_block> blocks;
    basic_block_info = growable_array_resize(basic_block_info, count);
    for (int i = 0; i < count; i++) {
      basic_block bb = new_block_record();
      bb->index = i;
      set_basic_block_at(i, bb);
      blocks.push_back(bb);
    }
    n_basic_blocks = count;
    return blocks;
  }

  static rtx label() { return emit_label_at_end(new_code_label()); }
  static rtx label_ref(rtx l) { return make_rtx_u00(LABEL_REF, VOIDmode, l); }
  static rtx jump_to(rtx l)
  {
    rtx j = emit_jump_insn_at_end(set(pc_rtx(), label_ref(l)));
    jump_label(j) = l;
    return j;
  }
  /* A jump to L when the flags register compares CODE to zero. */
  static rtx cond_jump_to(rtx l, rtx_code code)
  {
    rtx cond = make_rtx_ee(code, VOIDmode, reg(CCZmode, 17), const0_rtx());
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    return j;
  }
  static rtx insn(int regno = 70)
  {
    return emit_insn_at_end(set(reg(DImode, regno), cint(1)));
  }
};

#endif
