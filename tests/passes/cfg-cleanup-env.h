/* tests/passes/cfg-cleanup-env.h: the fixture of the edge-edit and cleanup
   tests: hand-built chains, their graph, the dump text of an operation and
   a compact picture of the chain. */
#ifndef ZORB_TESTS_PASSES_CFG_CLEANUP_ENV_H
#define ZORB_TESTS_PASSES_CFG_CLEANUP_ENV_H

#include "tests/passes/cfg-test-env.h"
#include "tests/test-helpers.h"
#include "toplevel/toplevel.h"

#include <string>

class CfgEditTest : public CfgTest {
protected:
  int saved_level = 0;
  static inline int label_base = 0;
  void SetUp() override
  {
    CfgTest::SetUp();
    label_base = next_label_number - 1;
    saved_level = optimization_level;
    optimization_level = 1;
    after_second_flow = 0;
    tail_call_label_list = nullptr;
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    dump_stream = nullptr;
    CfgTest::TearDown();
  }

  static rtx cond_jump_to(rtx l, rtx_code code = EQ)
  {
    rtx cond = make_rtx_ee(code, VOIDmode, reg(CCZmode, 17), const0_rtx());
    rtx j = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(l), pc_rtx())));
    jump_label(j) = l;
    label_use_count(l)++;
    return j;
  }
  static rtx counted_jump_to(rtx l)
  {
    rtx j = jump_to(l);
    label_use_count(l)++;
    return j;
  }
  /* A jump through register 70 and a table of TARGETS after it; the
     table's label is counted once.  Returns the table insn. */
  static rtx table_jump(rtx_vector *targets)
  {
    rtx table_label = new_code_label();
    rtx j = emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 70)));
    jump_label(j) = table_label;
    label_use_count(table_label) = 1;
    emit_barrier_at_end();
    emit_label_at_end(table_label);
    rtx table = emit_jump_insn_at_end(make_rtx_E(ADDR_VEC, DImode, targets));
    emit_barrier_at_end();
    return table;
  }
  void build() { build_basic_blocks(current_first_insn()); }

  /* The dump text FN writes. */
  template <class F> static std::string traced(F fn)
  {
    memory_stream m;
    dump_stream = memory_stream_open(m);
    fn();
    std::string text = memory_stream_text(m);
    dump_stream = nullptr;
    memory_stream_close(m);
    return text;
  }

  /* The chain without notes: L label (numbered from 1 in the order the
     test made them), J jump (with its target's number, or "?"), C
     conditional jump, T table, K call, I insn, B barrier. */
  static std::string chain()
  {
    std::string s;
    for (rtx x = current_first_insn(); x; x = insn_next(x)) {
      if (x->code == NOTE)
        continue;
      if (!s.empty())
        s += ' ';
      if (x->code == CODE_LABEL)
        s += "L" + std::to_string(label_number(x) - label_base);
      else if (x->code == BARRIER)
        s += "B";
      else if (x->code == INSN)
        s += "I";
      else if (x->code == CALL_INSN)
        s += "K";
      else if (insn_pattern(x)->code == ADDR_VEC || insn_pattern(x)->code == ADDR_DIFF_VEC)
        s += "T";
      else
        s += std::string(conditional_jump_p(x) ? "C" : "J")
             + (jump_label(x) && jump_label(x)->code == CODE_LABEL
                    ? std::to_string(label_number(jump_label(x)) - label_base) : "?");
    }
    return s;
  }

  static std::string uid(rtx x) { return std::to_string(insn_uid(x)); }

  static edge successor_to(basic_block from, basic_block to)
  {
    for (edge e = from->successors; e; e = e->next_succ)
      if (e->dest_block == to)
        return e;
    return nullptr;
  }
  static int successor_count(basic_block bb)
  {
    int n = 0;
    for (edge e = bb->successors; e; e = e->next_succ)
      n++;
    return n;
  }
};

#endif
