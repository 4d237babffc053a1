/* tests/passes/test-caller-save.cc: the caller-save modes and move codes
   found at start-up, the save slots, and the save and restore insns
   placed around calls in hand-built insn chains. */
#include "tests/passes/global-alloc-fixture.h"

namespace {

struct CallerSave : AllocationTest {
  machine_mode saved_modes[FIRST_PSEUDO_REGISTER] = {};
  processor_kind saved_tune = PROCESSOR_I386;
  void SetUp() override
  {
    AllocationTest::SetUp();
    memcpy(saved_modes, register_save_modes, sizeof saved_modes);
    saved_tune = tune_processor;
    init_caller_save();
    clear_save_slots();
  }
  void TearDown() override
  {
    clear_save_slots();
    tune_processor = saved_tune;
    memcpy(register_save_modes, saved_modes, sizeof saved_modes);
    AllocationTest::TearDown();
  }
  /* Chain, slots and the walk for the function built so far. */
  void save_around_calls()
  {
    build_insn_chain(current_first_insn());
    allocate_save_slots();
    save_call_clobbered_regs();
  }
  /* A pseudo of MODE in hard register HARD, crossing CALLS calls. */
  static rtx allocated(rtx p, int hard, int calls = 1)
  {
    assigned_hard_reg[reg_number(p)] = (int16_t) hard;
    reg_info((uint64_t) reg_number(p))->calls_crossed = calls;
    return p;
  }
  /* The insns as short text: "S r" a save of register r in its mode
     letter, "R r" a restore, else "call", "jump", "label" or "insn". */
  static std::string chain_summary()
  {
    std::string s;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
      std::string item;
      if (insn->code == CALL_INSN)
        item = "call";
      else if (insn->code == JUMP_INSN)
        item = "jump";
      else if (insn->code == CODE_LABEL)
        item = "label";
      else if (insn->code != INSN)
        continue;
      else
        item = move_summary(insn);
      s += (s.empty() ? "" : ", ") + item;
    }
    return s;
  }
  static std::string move_summary(rtx insn)
  {
    rtx p = insn_pattern(insn);
    rtx d = p->code == SET ? set_dest(p) : nullptr;
    rtx r = p->code == SET ? set_src(p) : nullptr;
    for (int k = 0; k < FIRST_PSEUDO_REGISTER && d; k++)
      if (register_save_slots[k] && d->code == MEM && r->code == REG
          && rtx_equal_p(mem_address(d), mem_address(register_save_slots[k])))
        return "S" + std::to_string(reg_number(r)) + ":" + mode_name(rtx_mode_of(r));
      else if (register_save_slots[k] && r->code == MEM && d->code == REG
               && rtx_equal_p(mem_address(r), mem_address(register_save_slots[k])))
        return "R" + std::to_string(reg_number(d)) + ":" + mode_name(rtx_mode_of(d));
    return "insn";
  }
  static std::string mode_name(machine_mode m) { return mode_table[m].name; }
  static std::vector<insn_chain *> entries()
  {
    std::vector<insn_chain *> v;
    for (insn_chain *c = insn_chain_head; c; c = c->next)
      v.push_back(c);
    return v;
  }
};

TEST_F(CallerSave, ModeRule)
{
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EQ(caller_save_mode(AX_REG, 1, VOIDmode), DImode);
  EXPECT_EQ(caller_save_mode(AX_REG, 2, VOIDmode), VOIDmode);
  EXPECT_EQ(caller_save_mode(AX_REG, 1, HImode), SImode);
  EXPECT_EQ(caller_save_mode(AX_REG, 1, QImode), QImode);
  EXPECT_EQ(caller_save_mode(AX_REG, 2, TImode), TImode);
  EXPECT_EQ(caller_save_mode(FLAGS_REG, 1, VOIDmode), VOIDmode);
  EXPECT_EQ(caller_save_mode(FPSR_REG, 1, SImode), VOIDmode);
  tune_processor = PROCESSOR_PENTIUMPRO;
  EXPECT_EQ(caller_save_mode(AX_REG, 1, HImode), HImode);
}

/* After start-up every register either has a save mode with a matching
   store and load, or is call-fixed; flags and fpsr are never saved. */
TEST_F(CallerSave, StartUpTables)
{
  EXPECT_EQ(register_save_modes[FLAGS_REG], VOIDmode);
  EXPECT_EQ(register_save_modes[FPSR_REG], VOIDmode);
  EXPECT_TRUE(call_fixed_register_flags[FLAGS_REG]);
  EXPECT_EQ(register_save_modes[AX_REG], DImode);
  EXPECT_GE(register_save_codes[AX_REG][DImode], 0);
  EXPECT_GE(register_restore_codes[AX_REG][DImode], 0);
  EXPECT_GE(register_save_codes[CX_REG][SImode], 0);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    machine_mode m = register_save_modes[r];
    SCOPED_TRACE(r);
    if (m == VOIDmode) {
      EXPECT_TRUE(call_fixed_register_flags[r]);
      EXPECT_TRUE((call_fixed_register_set >> r) & 1);
    } else {
      EXPECT_TRUE(call_used_register_flags[r]);
      EXPECT_FALSE(call_fixed_register_flags[r]);
      EXPECT_GE(register_save_codes[r][m], 0);
      EXPECT_GE(register_restore_codes[r][m], 0);
    }
  }
}

/* Slots only for call-used registers holding pseudos that cross calls;
   they carry the frame's alias set and stay once made. */
TEST_F(CallerSave, SlotsForRegistersHoldingCallCrossingPseudos)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), c = gen_reg_rtx(DImode);
  start_registers();
  allocated(a, CX_REG);
  allocated(b, DX_REG, 0);
  std::vector<int> saved = call_saved_general_registers();
  allocated(c, saved[0]);
  allocate_save_slots();
  rtx slot = register_save_slots[CX_REG];
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(rtx_mode_of(slot), DImode);
  EXPECT_EQ(mem_alias_set(slot), alias_set_for_frame());
  EXPECT_EQ(register_save_slots[DX_REG], nullptr);
  EXPECT_EQ(register_save_slots[saved[0]], nullptr);
  allocate_save_slots();
  EXPECT_EQ(register_save_slots[CX_REG], slot);
}

/* The save goes before the call, the restore before the next use; the new
   entries are flagged, linked and carry the register in died_or_set. */
TEST_F(CallerSave, SaveBeforeTheCallRestoreBeforeTheUse)
{
  rtx p = gen_reg_rtx(DImode);
  emit(set(p, cint(1)));
  rtx call = emit_call();
  emit(set(memory_at_sp(), p), {p});
  one_block();
  start_registers();
  allocated(p, CX_REG);
  save_around_calls();
  EXPECT_EQ(chain_summary(), "insn, S2:DI, call, R2:DI, insn");
  std::vector<insn_chain *> v = entries();
  ASSERT_EQ(v.size(), 5u);
  for (size_t i = 0; i < v.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i]->prev, i ? v[i - 1] : nullptr);
    EXPECT_EQ(v[i]->block, 0);
    EXPECT_EQ((v[i]->flags & insn_chain_caller_save_insn) != 0, i == 1 || i == 3);
  }
  EXPECT_EQ(insn_next(v[1]->insn), call);
  EXPECT_EQ(members(v[1]->died_or_set), "2");
  EXPECT_EQ(members(v[1]->live_across), "58");
  EXPECT_EQ(members(v[3]->died_or_set), "2");
  EXPECT_EQ(insn_icode(v[1]->insn), register_save_codes[CX_REG][DImode]);
  EXPECT_EQ(insn_icode(v[3]->insn), register_restore_codes[CX_REG][DImode]);
  /* The codes are what the recogniser gives the insns with their slot. */
  for (int i : {1, 3}) {
    int code = insn_icode(v[i]->insn);
    insn_icode(v[i]->insn) = -1;
    EXPECT_EQ(cached_insn_code(v[i]->insn), code) << i;
  }
  /* The restore before the insn where p dies is live across with cx. */
  EXPECT_EQ(members(v[3]->live_across), "2");
}

/* A save before the first of two calls covers both; the register is
   restored once, where it is read again. */
TEST_F(CallerSave, SavedRegisterIsNotSavedAgainAtTheNextCall)
{
  rtx p = gen_reg_rtx(DImode);
  emit(set(p, cint(1)));
  emit_call();
  emit(set(memory_at_sp(), cint(0)));
  emit_call();
  emit(set(memory_at_sp(), p), {p});
  one_block();
  start_registers();
  allocated(p, CX_REG, 2);
  save_around_calls();
  EXPECT_EQ(chain_summary(), "insn, S2:DI, call, insn, call, R2:DI, insn");
}

/* Registers still saved at a block's end come back before a closing jump,
   after a closing ordinary insn. */
TEST_F(CallerSave, RestoresAtTheEndOfABlock)
{
  for (bool jump : {true, false}) {
    SCOPED_TRACE(jump);
    restart();
    rtx p = gen_reg_rtx(DImode);
    rtx first = emit(set(p, cint(1)));
    emit_call();
    rtx l = new_code_label();
    rtx last = jump ? jump_to(l) : emit(set(memory_at_sp(), cint(0)));
    emit_label_at_end(l);
    rtx use_insn = emit(set(memory_at_sp(), p), {p});
    std::vector<basic_block> blocks = make_blocks(2);
    blocks[0]->first_insn = first;
    blocks[0]->last_insn = last;
    blocks[1]->first_insn = l;
    blocks[1]->last_insn = use_insn;
    allocate_block_live_sets();
    bitmap_add_bit(blocks[1]->live_at_start, (uint32_t) reg_number(p));
    start_registers();
    allocated(p, CX_REG);
    save_around_calls();
    EXPECT_EQ(chain_summary(), jump ? "insn, S2:DI, call, R2:DI, jump, label, insn"
                                    : "insn, S2:DI, call, insn, R2:DI, label, insn");
    EXPECT_EQ(blocks[0]->last_insn, jump ? last : insn_prev(l));
    EXPECT_EQ(blocks[0]->first_insn, first);
  }
}

/* The call's own result register is not saved; a TI pseudo in two
   registers is saved word by word; an HI pseudo is saved in SI unless
   tuning for the pentiumpro. */
TEST_F(CallerSave, WhatIsSavedAndInWhichMode)
{
  struct Case {
    machine_mode mode;
    int hard;
    bool result_in_ax;
    processor_kind tune;
    const char *expected;
  } cases[] = {
    {DImode, AX_REG, true, PROCESSOR_PENTIUM, "insn, insn, call, insn, insn"},
    {DImode, DX_REG, true, PROCESSOR_PENTIUM, "insn, insn, S1:DI, call, insn, R1:DI, insn"},
    {TImode, AX_REG, false, PROCESSOR_PENTIUM,
     "insn, insn, S0:DI, S1:DI, call, insn, R0:DI, R1:DI, insn"},
    {HImode, CX_REG, false, PROCESSOR_PENTIUM, "insn, insn, S2:SI, call, insn, R2:SI, insn"},
    {HImode, CX_REG, false, PROCESSOR_PENTIUMPRO, "insn, insn, S2:HI, call, insn, R2:HI, insn"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.expected);
    restart();
    clear_save_slots();
    tune_processor = k.tune;
    rtx p = gen_reg_rtx(k.mode);
    emit(set(p, cint(1)));
    emit(set(memory_at_sp(), cint(0)));
    emit_call(k.result_in_ax ? reg(DImode, AX_REG) : nullptr);
    emit(set(memory_at_sp(), cint(0)));
    emit(set(memory_at_sp(), p), {p});
    one_block();
    start_registers();
    allocated(p, k.hard);
    save_around_calls();
    EXPECT_EQ(chain_summary(), k.expected);
  }
}

TEST_F(CallerSave, InconsistentInputIsAnInternalError)
{
  rtx p = gen_reg_rtx(DImode);
  emit(set(p, cint(1)));
  emit_call();
  emit(set(memory_at_sp(), p), {p});
  one_block();
  start_registers();
  allocated(p, CX_REG);
  build_insn_chain(current_first_insn());
  machine_mode modes[FIRST_PSEUDO_REGISTER] = {};
  EXPECT_EXIT(insert_save(insn_chain_head, 1, CX_REG, modes), testing::ExitedWithCode(1),
              "insert_save, at caller-save:");
  EXPECT_EXIT(insert_restore(insn_chain_head, 1, CX_REG, modes), testing::ExitedWithCode(1),
              "insert_restore, at caller-save:");
  allocate_save_slots();
  assigned_hard_reg[reg_number(p)] = -1;
  EXPECT_EXIT(save_call_clobbered_regs(), testing::ExitedWithCode(1),
              "save_call_clobbered_regs, at caller-save:");
  assigned_hard_reg[reg_number(p)] = CX_REG;
  insn_chain_head->flags |= insn_chain_caller_save_insn;
  EXPECT_EXIT(save_call_clobbered_regs(), testing::ExitedWithCode(1),
              "save_call_clobbered_regs, at caller-save:");
}

} // namespace
