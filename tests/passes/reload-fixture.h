/* tests/passes/reload-fixture.h: the fixture of the reload tests: pseudos
   without hard registers that live in stack slots, the per-pseudo
   equivalence arrays and a dump of the reload records. */
#ifndef ZORB_TESTS_PASSES_RELOAD_FIXTURE_H
#define ZORB_TESTS_PASSES_RELOAD_FIXTURE_H

#include "passes/passes.h"
#include "tests/rtl/rtl-test-env.h"

#include <vector>

class ReloadTest : public RtlTest {
protected:
  enum { REGS = 200 };
  void SetUp() override
  {
    RtlTest::SetUp();
    saved_level = optimization_level;
    optimization_level = 0;
    grow_register_info(REGS, 1, 1);
    for (int r = 0; r < REGS; r++)
      assigned_hard_reg[r] = -1;
    constants.assign(REGS, nullptr);
    memory.assign(REGS, nullptr);
    mems.assign(REGS, nullptr);
    addresses.assign(REGS, nullptr);
    pseudo_equiv_constant = constants.data();
    pseudo_equiv_memory = memory.data();
    pseudo_equiv_mem = mems.data();
    pseudo_equiv_address = addresses.data();
    reload_count = replacement_count = earlyclobber_count = 0;
    make_replacements = 1;
    reload_insn_is_asm = 0;
    live_registers_known = 1;
    reload_reg_marks = nullptr;
    reload_running = 1;
    frame_plus_reg_address_ok = pairs_off_entry_offset = 0;
  }
  void TearDown() override
  {
    reload_running = 0;
    frame_plus_reg_address_ok = 0;
    global_diagnostic_record.buffer.state.error_count = 0;
    pseudo_equiv_constant = pseudo_equiv_memory = pseudo_equiv_mem = pseudo_equiv_address
        = nullptr;
    release_register_info();
    optimization_level = saved_level;
    RtlTest::TearDown();
  }
  /* A pseudo of MODE living in the stack slot at sp + OFFSET. */
  rtx stack_pseudo(machine_mode mode, int regno, int offset)
  {
    rtx r = reg(mode, regno);
    rtx home = make_mem_rtx(mode, make_rtx_ee(PLUS, DImode, stack_pointer_rtx(), cint(offset)));
    memory[regno] = mems[regno] = home;
    return r;
  }
  /* A pseudo allocated to hard register HARD. */
  void allocate(int regno, int hard)
  {
    assigned_hard_reg[regno] = (int16_t) hard;
  }
  static rtx emit(rtx pattern)
  {
    rtx insn = emit_insn_at_end(pattern);
    EXPECT_GE(cached_insn_code(insn), 0) << printed(pattern);
    return insn;
  }
  /* An insn for push_reload to look at, without recognition. */
  static rtx raw_insn(rtx pattern)
  {
    rtx insn = emit_insn_at_end(pattern);
    reload_insn = insn;
    return insn;
  }
  static std::string reloads_dump()
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    print_reloads(stream);
    fclose(stream);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
  static rtx mem_at(machine_mode mode, rtx address) { return make_mem_rtx(mode, address); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx flags_clobber() { return make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17)); }
  static rtx parallel2(rtx a, rtx b) { return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, a, b)); }

  int saved_level = 0;
  std::vector<rtx> constants, memory, mems, addresses;
};

#endif
