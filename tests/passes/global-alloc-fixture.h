/* tests/passes/global-alloc-fixture.h: the fixture of the global
   allocation and caller-save tests: a function record, one-block chains
   with hand-made life data and register counters, and the global tables
   those passes change, restored after each test. */
#ifndef ZORB_TESTS_PASSES_GLOBAL_ALLOC_FIXTURE_H
#define ZORB_TESTS_PASSES_GLOBAL_ALLOC_FIXTURE_H

#include "passes/passes.h"
#include "expand/expand.h"
#include "tests/passes/cfg-test-env.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

/* Supplies by hand the facts that register allocation reads, so a test can reach the allocator
   without the passes that compute them. SetUp saves the globals and sets known values; the test
   then emits insns, one_block describes them as one block, start_registers sizes the per-register
   tables, and counters and classes fill in single registers. That order matters: one_block takes
   the ends of the chain and start_registers the register limit as they stand when called. hard_of,
   members and captured turn results into values a test can compare. */
class AllocationTest : public CfgTest {
protected:
  /* True when SetUp initialised reload_obstack itself; TearDown reads it to choose how much to
     release. */
  bool owns_obstack = false;
  int saved_level = 0, saved_omit = 0, saved_caller_saves = 0;
  hard_reg_set saved_eliminable = 0, saved_call_fixed_set = 0;
  unsigned char saved_ever_live[FIRST_PSEUDO_REGISTER] = {};
  unsigned char saved_call_fixed[FIRST_PSEUDO_REGISTER] = {};

  void SetUp() override
  {
    CfgTest::SetUp();
    free_emission_state();
    create_function_record();
    /* A null base means nobody has initialised the obstack yet. If it is already in use, the test
       shares it and later gives back only what lies above the base. */
    owns_obstack = reload_obstack_base == nullptr;
    if (owns_obstack) {
      obstack_init_default(&reload_obstack);
      reload_obstack_base = obstack_next_free(&reload_obstack);
    }
    saved_level = optimization_level;
    saved_omit = flag_omit_frame_pointer;
    saved_caller_saves = flag_caller_saves;
    saved_eliminable = eliminable_hard_registers;
    saved_call_fixed_set = call_fixed_register_set;
    /* Copied as raw bytes, which counts on one unsigned char per hard register in both global
       tables. */
    memcpy(saved_ever_live, hard_reg_ever_live, sizeof saved_ever_live);
    memcpy(saved_call_fixed, call_fixed_register_flags, sizeof saved_call_fixed);
    /* Must follow the copy above; cleared first, the table would be restored as zeros. */
    memset(hard_reg_ever_live, 0, sizeof saved_ever_live);
    optimization_level = 2;
    flag_omit_frame_pointer = 1;
    flag_caller_saves = 0;
    call_saves_required = 0;
    reset_class_costs();
    ix86_fill_reg_alloc_order();
  }
  /* Forgets the reload chain of the last run. */
  static void drop_chain()
  {
    /* The bitmaps are emptied while the list can still be walked; once the head is null, nothing
       here reaches them. */
    for (insn_chain *c = insn_chain_head; c; c = c->next) {
      bitmap_make_empty(c->live_across);
      bitmap_make_empty(c->died_or_set);
    }
    insn_chain_head = nullptr;
    free_insn_chain_entries = nullptr;
  }
  /* A new case inside one test: no chain, no insns, no blocks. */
  void restart()
  {
    /* Flags, register tables and class preferences stay as the previous case left them, so a case
       that needs others must set them. */
    drop_chain();
    truncate_chain_after(nullptr);
    call_saves_required = 0;
  }
  void TearDown() override
  {
    /* Runs before the obstack is released because it follows the links between chain records. */
    drop_chain();
    /* A null pointer releases the whole obstack, after which the base is cleared so that the next
       SetUp initialises it again; otherwise the release stops at the shared base. */
    obstack_release(&reload_obstack, owns_obstack ? nullptr : reload_obstack_base);
    if (owns_obstack)
      reload_obstack_base = nullptr;
    release_register_info();
    /* With this pointer cleared, the next test's first call of classes writes the defaults again
       instead of keeping this test's entries. */
    class_preferences = nullptr;
    may_share_pairs = nullptr;
    call_saves_required = 0;
    optimization_level = saved_level;
    flag_omit_frame_pointer = saved_omit;
    flag_caller_saves = saved_caller_saves;
    eliminable_hard_registers = saved_eliminable;
    call_fixed_register_set = saved_call_fixed_set;
    memcpy(hard_reg_ever_live, saved_ever_live, sizeof saved_ever_live);
    memcpy(call_fixed_register_flags, saved_call_fixed, sizeof saved_call_fixed);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
    CfgTest::TearDown();
  }

  static rtx emit(rtx pattern, std::initializer_list<rtx> dead = {},
                  std::initializer_list<rtx> unused = {})
  {
    rtx insn = emit_insn_at_end(pattern);
    add_notes(insn, dead, unused);
    return insn;
  }
  static void add_notes(rtx insn, std::initializer_list<rtx> dead,
                        std::initializer_list<rtx> unused = {})
  {
    /* Each note goes on the front of the list, so dead {a, b} and unused {c} read back as c, b, a,
       followed by any notes the insn already had. */
    for (rtx d : dead)
      insn_reg_notes(insn) = new_expr_list_node(REG_DEAD, d, insn_reg_notes(insn));
    for (rtx u : unused)
      insn_reg_notes(insn) = new_expr_list_node(REG_UNUSED, u, insn_reg_notes(insn));
  }
  /* A call of "f" whose value lands in RESULT (or that returns nothing). */
  static rtx emit_call(rtx result = nullptr)
  {
    rtx target = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f"));
    rtx call = make_rtx_ee(CALL, VOIDmode, target, cint(0));
    /* With RESULT the pattern is a SET whose source is the CALL; without it the CALL stands alone. */
    return emit_call_insn_at_end(result ? set(result, call) : call);
  }
  static rtx use(rtx x) { return make_rtx_e(USE, VOIDmode, x); }
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx memory_at_sp()
  {
    return make_mem_rtx(DImode, stack_pointer_rtx());
  }

  /* One block over the whole chain, live at its start: LIVE. */
  basic_block one_block(std::vector<int> live = {})
  {
    basic_block bb = make_blocks(1)[0];
    bb->first_insn = current_first_insn();
    bb->last_insn = current_last_insn();
    /* Needs the block in the table, and has to come before the loop, which adds bits to the
       block's live set. */
    allocate_block_live_sets();
    for (int r : live)
      bitmap_add_bit(bb->live_at_start, (uint32_t) r);
    return bb;
  }
  /* The per-register information of the function's registers, no pseudo
   allocated yet. */
  void start_registers()
  {
    /* A register made after this call has no entry, so create all pseudos first. The value -1
       means no hard register, since 0 is itself a register number. */
    register_count = reg_number_limit();
    grow_register_info((uint64_t) register_count, 1, 1);
    for (int r = 0; r < register_count; r++)
      assigned_hard_reg[r] = -1;
  }
  static void counters(rtx reg, int refs, int live_length, int frequency, int calls = 0)
  {
    reg_info_record *info = reg_info((uint64_t) reg_number(reg));
    info->ref_count = refs;
    info->live_length = live_length;
    info->frequency = frequency;
    info->calls_crossed = calls;
  }
  /* Pseudo REG's preferred and alternate classes (after start_registers;
     the other pseudos get GENERAL_REGS and ALL_REGS). */
  static void classes(rtx reg, reg_class preferred, reg_class alternate)
  {
    /* The pointer comparison doubles as a first-call test. The buffer holds two bytes per
       register, preferred then alternate, so register 70 uses entries 140 and 141. Only registers
       below register_count get defaults. */
    if (class_preferences != preference_buffer) {
      for (int r = 0; r < register_count; r++) {
        preference_buffer[2 * r] = GENERAL_REGS;
        preference_buffer[2 * r + 1] = ALL_REGS;
      }
      class_preferences = preference_buffer;
    }
    preference_buffer[2 * reg_number(reg)] = (unsigned char) preferred;
    preference_buffer[2 * reg_number(reg) + 1] = (unsigned char) alternate;
  }
  static int hard_of(rtx reg) { return assigned_hard_reg[reg_number(reg)]; }
  static std::string members(register_set set)
  {
    /* Numbers are separated by single spaces, so a set holding 3 and 7 gives "3 7" and an empty
       set gives "". */
    std::string s;
    bitmap_iterator it;
    uint32_t bit;
    for (bitmap_iter_init(&it, set, 0); bitmap_iter_next(&it, &bit);)
      s += (s.empty() ? "" : " ") + std::to_string(bit);
    return s;
  }
  template <typename F> static std::string captured(F write)
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&buffer, &size);
    write(f);
    /* The stream sets buffer and size reliably only once it is flushed or closed, so the close
       comes before the copy. The buffer then belongs to the caller and is freed here. */
    fclose(f);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
  /* The general registers that calls preserve. */
  static std::vector<int> call_saved_general_registers()
  {
    std::vector<int> regs;
    /* Reads the flag tables as they are now, so a test that changes them gets a different list. */
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (general_regno_p(r) && !call_used_register_flags[r] && !fixed_register_flags[r])
        regs.push_back(r);
    return regs;
  }
};

#endif
