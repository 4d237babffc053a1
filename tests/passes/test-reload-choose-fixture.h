/* tests/passes/test-reload-choose-fixture.h: the fixture of the tests of
   choosing and emitting reload registers: a chain entry for the insn, the
   spill registers of the insn and the final walk's tables of what the
   reload registers hold. */
#ifndef ZORB_TESTS_PASSES_RELOAD_CHOOSE_FIXTURE_H
#define ZORB_TESTS_PASSES_RELOAD_CHOOSE_FIXTURE_H

#include "tests/passes/reload-fixture.h"
#include "tests/config/i386/optab-test-env.h"

#include <cstring>
#include <initializer_list>

class ReloadChoiceTest : public ReloadTest {
protected:
  static void SetUpTestSuite()
  {
    ReloadTest::SetUpTestSuite();
    /* The add pattern of the two-insn sums comes from the tables. */
    if (!operation_tables[optab_add])
      fill_operation_tables_for_test();
  }
  void SetUp() override
  {
    ReloadTest::SetUp();
    saved_register_count = register_count;
    register_count = REGS;
    remembered.assign(REGS, nullptr);
    outputs.assign(REGS, 0);
    remembered_reload_reg = remembered.data();
    has_output_reload = outputs.data();
    valid_reload_regs = output_reload_regs = dead_reload_values = reload_regs_dying_here = 0;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
      reload_reg_contents[r] = -1;
      reload_reg_load_insn[r] = reload_store_target[r] = new_reload_store_insn[r] = nullptr;
      reload_store_insn[r] = spill_reg_value[r] = nullptr;
    }
    last_spill_reg_used = -1;
    memset(inherit_flag, 0, sizeof inherit_flag);
    memset(inherit_source_insn, 0, sizeof inherit_source_insn);
    memset(override_input, 0, sizeof override_input);
    for (int &h : reload_hard_regno)
      h = -1;
    earlyclobber_count = 0;
    reload_operand_count = 3;
    bitmap_init_head(&live);
    bitmap_init_head(&died);
    chain = insn_chain{};
    chain.live_across = &live;
    chain.died_or_set = &died;
    use_spill_regs({0, 1, 2, 3});
  }
  void TearDown() override
  {
    bitmap_make_empty(&live);
    bitmap_make_empty(&died);
    use_spill_regs({});
    remembered_reload_reg = nullptr;
    has_output_reload = nullptr;
    register_count = saved_register_count;
    reload_count = replacement_count = earlyclobber_count = 0;
    reload_operand_count = 0;
    flag_expensive_optimizations = 0;
    ReloadTest::TearDown();
  }
  /* The spill registers of the insn, in this order. */
  void use_spill_regs(std::initializer_list<int> regs)
  {
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      spill_reg_index[r] = -1;
    spill_reg_count = 0;
    chain.spill_regs_used = 0;
    for (int r : regs) {
      spill_reg_index[r] = (int16_t) spill_reg_count;
      spill_reg_list[spill_reg_count++] = (int16_t) r;
      chain.spill_regs_used |= (hard_reg_set) 1 << r;
    }
    reload_reg_marks = spill_reg_index;
  }
  /* A reload record of TYPE for operand OPNUM loading IN and storing OUT. */
  static int add_reload(int type, int opnum, rtx in, rtx out = nullptr,
                        machine_mode mode = DImode, int cls = GENERAL_REGS)
  {
    reload_record &r = reload_records[reload_count];
    r = reload_record{};
    r.reload_in = r.reload_in_reg = in;
    r.reload_out = r.reload_out_reg = out;
    r.reload_class = cls;
    r.in_mode = in ? rtx_mode_of(in) : VOIDmode;
    r.out_mode = out ? rtx_mode_of(out) : VOIDmode;
    r.reload_mode = mode;
    r.reg_count = ix86_hard_regno_nregs(0, mode);
    r.spill_regno = -1;
    r.secondary_in_reload = r.secondary_out_reload = -1;
    r.secondary_in_icode = r.secondary_out_icode = NO_INSN_CODE;
    r.type = type;
    r.opnum = opnum;
    return reload_count++;
  }
  /* The hard register of reload J's register, -1 none. */
  static int reg_of(int j)
  {
    rtx x = reload_records[j].reload_reg_rtx;
    return x && x->code == REG ? reg_number(x) : -1;
  }
  /* Chooses the registers of the reloads of INSN. */
  void choose(rtx insn)
  {
    chain.insn = insn;
    choose_reload_regs(&chain);
  }

  bitmap live, died;
  insn_chain chain;
  int saved_register_count = 0;
  std::vector<rtx> remembered;
  std::vector<char> outputs;
};

#endif
