/* tests/passes/test-reload-choose.cc: choosing reload registers: spill
   registers taken round-robin and shared where lifetimes allow, groups,
   optional reloads, inheritance and override inputs, releasing a register,
   and merging input reloads of one value. */
#include "tests/passes/test-reload-choose-fixture.h"

namespace {

using ChooseRegs = ReloadChoiceTest;

enum : int {
  I = RELOAD_FOR_INPUT, O = RELOAD_FOR_OUTPUT, IA = RELOAD_FOR_INPUT_ADDRESS,
  OA = RELOAD_FOR_OUTPUT_ADDRESS, OPA = RELOAD_FOR_OPERAND_ADDRESS, OT = RELOAD_OTHER,
  OTA = RELOAD_FOR_OTHER_ADDRESS
};

TEST_F(ChooseRegs, InputReloadTakesSpillRegistersRoundRobin)
{
  /* A store of a pseudo living in memory into memory: its load needs a
     register, one insn after the other. */
  int expected[] = {0, 1, 2, 3, 0};
  for (int hard : expected) {
    rtx p = stack_pseudo(DImode, 60, 16);
    rtx insn = emit(set(mem_at(DImode, reg(DImode, 5)), p));
    ASSERT_EQ(find_reloads(insn, 1, 0, 1, spill_reg_index), 0);
    ASSERT_EQ(reload_count, 1) << reloads_dump();
    choose(insn);
    EXPECT_EQ(reg_of(0), hard);
    EXPECT_EQ(reload_hard_regno[0], hard);
    EXPECT_EQ(inherit_flag[0], 0);
    EXPECT_EQ(spill_reg_list[last_spill_reg_used], hard);
    EXPECT_FALSE(reload_reg_free_p(hard, 1, RELOAD_FOR_INPUT));
  }
}

TEST_F(ChooseRegs, OutputAndInOutReloadsGetRegistersOfTheirClass)
{
  struct {
    int type;
    bool in, out;
    int cls;
    int expected;
  } cases[] = {
      {O, false, true, GENERAL_REGS, 0},
      {OT, true, true, GENERAL_REGS, 0},
      {I, true, false, CREG, 2},      /* only cx */
      {O, false, true, DREG, 1},      /* only dx */
  };
  for (auto &c : cases) {
    reload_count = 0;
    last_spill_reg_used = -1;
    rtx p = stack_pseudo(DImode, 60, 16);
    rtx insn = raw_insn(set(p, p));
    int j = add_reload(c.type, 0, c.in ? p : nullptr, c.out ? p : nullptr, DImode, c.cls);
    choose(insn);
    EXPECT_EQ(reg_of(j), c.expected) << c.type;
    EXPECT_EQ(reload_hard_regno[j], c.expected);
    /* The output's pseudo is marked for the tracking of reloaded values. */
    EXPECT_EQ(outputs[60], c.out ? 1 : 0);
    outputs[60] = 0;
    EXPECT_EQ(output_reload_regs, c.out ? (hard_reg_set) 1 << c.expected : 0);
    output_reload_regs = 0;
  }
}

TEST_F(ChooseRegs, SharingReloadsUseOneRegisterAndLeaveOneForTheOther)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx q = stack_pseudo(DImode, 61, 24);
  rtx insn = raw_insn(set(reg(DImode, 0), p));
  /* Operand 1's address, then its value loaded through that address:
     both fit in one register; operand 2's input lives at the same time
     as operand 1's and needs another. */
  int a = add_reload(IA, 1, p);
  int v = add_reload(I, 1, mem_at(DImode, p));
  int w = add_reload(I, 2, q);
  choose(insn);
  EXPECT_EQ(reg_of(a), 0);
  EXPECT_EQ(reg_of(v), 0);
  EXPECT_EQ(reg_of(w), 1);
}

TEST_F(ChooseRegs, OptionalReloadGetsNoRegisterWithoutInheritance)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 0), p));
  int j = add_reload(I, 1, p);
  reload_records[j].optional = 1;
  for (int level : {0, 1}) {
    optimization_level = level;
    choose(insn);
    EXPECT_EQ(reload_records[j].reload_reg_rtx, nullptr) << level;
    EXPECT_EQ(reload_hard_regno[j], -1);
    EXPECT_EQ(busy_any, 0u);
  }
}

TEST_F(ChooseRegs, GroupReloadNotLastTakesAWholeGroup)
{
  /* Spill registers 1, 3 and 4: a two-register group can only start at 3.
     A reload needing a group that is sorted first must get one; the last
     reload may take a single register when its mode needs only one. */
  use_spill_regs({1, 3, 4});
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 0), p));
  int g = add_reload(I, 1, p);
  reload_records[g].reg_count = 2;
  choose(insn);
  EXPECT_EQ(reg_of(g), 1) << "last in the sequence";
  reload_count = 0;
  last_spill_reg_used = -1;
  g = add_reload(I, 1, p);
  reload_records[g].reg_count = 2;
  int other = add_reload(OPA, 0, stack_pseudo(DImode, 61, 24));
  choose(insn);
  EXPECT_EQ(reload_sequence[0], g);
  EXPECT_EQ(reg_of(g), 3);
  /* Register 3 is busy as an input while operand addresses are loaded. */
  EXPECT_EQ(reg_of(other), 4);
}

TEST_F(ChooseRegs, InheritedRegisterNeedsNoLoad)
{
  optimization_level = 1;
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 0), p));
  rtx earlier = raw_insn(set(reg(DImode, 5), reg(DImode, 5)));
  remembered[60] = reg(DImode, 2);
  reload_reg_contents[2] = 60;
  reload_reg_load_insn[2] = earlier;
  valid_reload_regs = (hard_reg_set) 1 << 2;
  int j = add_reload(I, 1, p);
  choose(insn);
  EXPECT_EQ(reg_of(j), 2);
  EXPECT_EQ(inherit_flag[j], 1);
  EXPECT_EQ(inherit_source_insn[j], earlier);
  EXPECT_EQ(reload_hard_regno[j], 2);
  EXPECT_EQ(inherited_reload_regs, (hard_reg_set) 1 << 2);
  EXPECT_EQ(reload_records[j].reload_in, p);
  /* Without optimisation nothing is inherited. */
  optimization_level = 0;
  reload_records[j].reload_reg_rtx = nullptr;
  choose(insn);
  EXPECT_EQ(inherit_flag[j], 0);
  EXPECT_EQ(reg_of(j), 0);
}

/* The choice of an insn of fewer reloads clears what the choice of the
   insn before set for its later reloads too. */
TEST_F(ChooseRegs, EntriesOfTheEarlierInsnsLaterReloadsAreCleared)
{
  optimization_level = 1;
  rtx q = stack_pseudo(DImode, 61, 24), p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 0), make_rtx_ee(PLUS, DImode, q, p)));
  rtx earlier = raw_insn(set(reg(DImode, 5), reg(DImode, 5)));
  remembered[60] = reg(DImode, 2);
  reload_reg_contents[2] = 60;
  reload_reg_load_insn[2] = earlier;
  valid_reload_regs = (hard_reg_set) 1 << 2;
  add_reload(I, 1, q);
  int j = add_reload(I, 2, p);
  choose(insn);
  ASSERT_EQ(inherit_flag[j], 1);
  ASSERT_EQ(inherit_source_insn[j], earlier);
  optimization_level = 0;
  reload_count = 0;
  add_reload(I, 1, q);
  choose(raw_insn(set(reg(DImode, 0), q)));
  EXPECT_EQ(inherit_flag[j], 0);
  EXPECT_EQ(inherit_source_insn[j], nullptr);
  EXPECT_EQ(override_input[j], nullptr);
}

TEST_F(ChooseRegs, InvalidOrMismatchedContentsAreNotInherited)
{
  optimization_level = 1;
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 0), p));
  struct {
    int contents;
    bool valid;
    int cls;
  } cases[] = {
      {60, false, GENERAL_REGS},    /* a label since: not valid */
      {61, true, GENERAL_REGS},     /* holds another pseudo */
      {60, true, SSE_REGS},         /* a copy to SSE costs more than memory */
  };
  for (auto &c : cases) {
    reload_count = 0;
    last_spill_reg_used = -1;
    remembered[60] = reg(DImode, 2);
    reload_reg_contents[2] = c.contents;
    valid_reload_regs = c.valid ? (hard_reg_set) 1 << 2 : 0;
    use_spill_regs(c.cls == SSE_REGS ? std::initializer_list<int>{21, 22}
                                     : std::initializer_list<int>{0, 1, 2, 3});
    /* SSE registers take SFmode values whatever the SSE2 switch. */
    machine_mode m = c.cls == SSE_REGS ? SFmode : DImode;
    rtx value = c.cls == SSE_REGS ? stack_pseudo(SFmode, 60, 16) : p;
    int j = add_reload(I, 1, value, nullptr, m, c.cls);
    choose(insn);
    EXPECT_EQ(inherit_flag[j], 0) << c.contents << c.valid;
    EXPECT_EQ(override_input[j], nullptr);
    EXPECT_EQ(reg_of(j), c.cls == SSE_REGS ? 21 : 0);
  }
}

TEST_F(ChooseRegs, EarlyClobberedInheritedRegisterBecomesOverrideInput)
{
  optimization_level = 1;
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx clobbered = reg(DImode, 2);
  rtx insn = raw_insn(set(clobbered, p));
  earlyclobber_operands[0] = clobbered;
  earlyclobber_count = 1;
  remembered[60] = reg(DImode, 2);
  reload_reg_contents[2] = 60;
  valid_reload_regs = (hard_reg_set) 1 << 2;
  int j = add_reload(I, 1, p);
  choose(insn);
  EXPECT_EQ(inherit_flag[j], 0);
  ASSERT_NE(override_input[j], nullptr);
  EXPECT_EQ(reg_number(override_input[j]), 2);
  /* The reload gets its own register and is loaded from register 2. */
  EXPECT_EQ(reg_of(j), 0);
  EXPECT_EQ(reload_records[j].reload_in, override_input[j]);
  EXPECT_EQ(reload_records[j].reload_in_reg, p);
}

TEST_F(ChooseRegs, KeptFramePointerIsOnlyLoadedFromByOutputs)
{
  optimization_level = 1;
  int saved = frame_pointer_required;
  frame_pointer_required = 1;
  use_spill_regs({0, 6});
  rtx p = stack_pseudo(DImode, 60, 16);
  for (bool with_out : {false, true}) {
    reload_count = 0;
    last_spill_reg_used = -1;
    rtx insn = raw_insn(set(reg(DImode, 5), p));
    remembered[60] = reg(DImode, 6);
    reload_reg_contents[6] = 60;
    valid_reload_regs = (hard_reg_set) 1 << 6;
    int j = add_reload(with_out ? OT : I, 1, p, with_out ? p : nullptr);
    choose(insn);
    EXPECT_EQ(inherit_flag[j], with_out ? 0 : 1) << with_out;
    EXPECT_EQ(reg_of(j), with_out ? 0 : 6);
    EXPECT_EQ(override_input[j] != nullptr, with_out);
  }
  frame_pointer_required = saved;
}

TEST_F(ChooseRegs, ReleasedRegisterIsFreeAgain)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 0), p));
  int j = add_reload(I, 1, p);
  choose(insn);
  ASSERT_EQ(reg_of(j), 0);
  EXPECT_FALSE(reload_reg_free_p(0, 1, RELOAD_FOR_INPUT));
  release_reload_reg(j);
  EXPECT_EQ(reload_records[j].reload_reg_rtx, nullptr);
  EXPECT_EQ(reload_hard_regno[j], -1);
  EXPECT_TRUE(reload_reg_free_p(0, 1, RELOAD_FOR_INPUT));
  release_reload_reg(j);
  EXPECT_EQ(reload_hard_regno[j], -1);
}

TEST_F(ChooseRegs, PresetRegisterIsKept)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 0), p));
  int j = add_reload(I, 1, p);
  reload_records[j].reload_reg_rtx = reg(DImode, 3);
  int k = add_reload(I, 2, stack_pseudo(DImode, 61, 24));
  choose(insn);
  EXPECT_EQ(reg_of(j), 3);
  EXPECT_EQ(reg_of(k), 0);
  EXPECT_FALSE(reload_reg_free_p(3, 2, RELOAD_FOR_INPUT));
}

TEST_F(ChooseRegs, NoRegisterForAnOrdinaryInsnIsFatal)
{
  use_spill_regs({0});
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx q = stack_pseudo(DImode, 61, 24);
  rtx insn = raw_insn(set(reg(DImode, 5), plus(p, q)));
  add_reload(I, 1, p);
  add_reload(I, 2, q);
  reload_record saved[2] = {reload_records[0], reload_records[1]};
  saved[0].spill_regno = 0;
  saved[1].spill_regno = 2;   /* not a spill register of the insn */
  chain.saved_reloads = saved;
  chain.saved_reload_count = 2;
  chain.insn = insn;
  EXPECT_EXIT(choose_reload_regs(&chain), ::testing::ExitedWithCode(1),
              "could not find a spill register");
}

TEST_F(ChooseRegs, FailedReloadOfAnAsmIsDisabled)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx ops = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn %0", "=r", 0,
                             rtx_vector_from_args(1, p),
                             rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DImode, "r")), "t.c",
                             1);
  rtx insn = raw_insn(set(reg(DImode, 0), ops));
  int j = add_reload(I, 1, p);
  reload_records[j].reload_reg_rtx = reg(DImode, 1);
  ::testing::internal::CaptureStderr();
  failed_reload(insn, j);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("`asm' operand constraint incompatible with operand size"),
            std::string::npos)
      << err;
  EXPECT_EQ(reload_records[j].reload_in, nullptr);
  EXPECT_EQ(reload_records[j].reload_reg_rtx, nullptr);
  EXPECT_EQ(reload_records[j].optional, 1u);
  EXPECT_EQ(reload_records[j].secondary_reload_p, 1u);
}

TEST_F(ChooseRegs, InputReloadsOfOneValueInOneRegisterAreMerged)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx insn = raw_insn(set(reg(DImode, 5), p));
  int a = add_reload(IA, 0, p);
  int b = add_reload(IA, 1, p);
  int c = add_reload(I, 2, reg(DImode, 4));
  int d = add_reload(IA, 2, stack_pseudo(DImode, 61, 24));
  reload_records[a].reload_reg_rtx = reg(DImode, 0);
  reload_records[b].reload_reg_rtx = reg(DImode, 0);
  reload_records[c].reload_reg_rtx = reg(DImode, 1);
  reload_records[d].reload_reg_rtx = reg(DImode, 2);
  rtx slot_b = p;
  replacement_table[0] = {&slot_b, nullptr, b, (int) DImode};
  replacement_count = 1;
  merge_same_value_reloads(insn);
  EXPECT_EQ(reload_records[a].type, RELOAD_OTHER);
  EXPECT_EQ(reload_records[b].reload_in, nullptr);
  EXPECT_EQ(replacement_table[0].reload_index, a);
  /* Reloads whose values may overlap the merged one (both pseudos live in
     memory) are moved to the kinds that last the whole insn. */
  EXPECT_EQ(reload_records[c].type, RELOAD_FOR_INPUT);
  EXPECT_EQ(reload_records[d].type, RELOAD_FOR_OTHER_ADDRESS);
  /* A reload whose register the insn sets is not merged. */
  reload_count = 0;
  a = add_reload(IA, 0, p);
  b = add_reload(IA, 1, p);
  reload_records[a].reload_reg_rtx = reg(DImode, 5);
  reload_records[b].reload_reg_rtx = reg(DImode, 5);
  merge_same_value_reloads(insn);
  EXPECT_EQ(reload_records[a].type, RELOAD_FOR_INPUT_ADDRESS);
  EXPECT_EQ(reload_records[b].reload_in, p);
}

TEST_F(ChooseRegs, MergingStopsAtADifferentValueInTheRegister)
{
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx q = stack_pseudo(DImode, 61, 24);
  rtx insn = raw_insn(set(reg(DImode, 5), p));
  int a = add_reload(IA, 0, p);
  int b = add_reload(IA, 1, p);
  int c = add_reload(IA, 2, q);
  for (int j : {a, b, c})
    reload_records[j].reload_reg_rtx = reg(DImode, 0);
  merge_same_value_reloads(insn);
  EXPECT_EQ(reload_records[a].type, RELOAD_FOR_INPUT_ADDRESS);
  EXPECT_EQ(reload_records[b].reload_in, p);
}

} // namespace

namespace {

using EquivalentRegs = ReloadChoiceTest;

TEST_F(EquivalentRegs, ClobberedEquivalentServesOnlyTheEarlyKinds)
{
  /* bx holds pseudo 60 (the previous insn stored it from there); the insn
     clobbers bx or leaves it alone. */
  optimization_level = 1;
  struct {
    int type;
    bool clobber;
    int expected_reg;
    bool inherited, override_from_bx;
  } cases[] = {
      {IA, true, 3, true, false},
      {I, true, 0, false, true},
      {OA, true, 0, false, false},
      {I, false, 3, true, false},
      {OA, false, 3, true, false},
  };
  for (auto &c : cases) {
    free_emission_state();
    init_function_emission_state();
    reload_count = 0;
    last_spill_reg_used = -1;
    rtx p = stack_pseudo(DImode, 60, 16);
    emit(set(p, reg(DImode, 3)));
    rtx store = set(mem_at(DImode, reg(DImode, 5)), p);
    rtx insn = raw_insn(c.clobber ? parallel2(store, make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 3)))
                                  : store);
    int j = add_reload(c.type, 1, p);
    choose(insn);
    EXPECT_EQ(reg_of(j), c.expected_reg) << c.type << c.clobber;
    EXPECT_EQ(inherit_flag[j], c.inherited ? 1 : 0) << c.type << c.clobber;
    EXPECT_EQ(override_input[j] != nullptr, c.override_from_bx) << c.type << c.clobber;
    if (c.override_from_bx)
      EXPECT_EQ(reg_number(reload_records[j].reload_in), 3);
    /* An equivalent register is no spill register: it has no number here. */
    EXPECT_EQ(reload_hard_regno[j], c.inherited ? -1 : 0);
  }
}

} // namespace

namespace {

using InheritanceCheck = ReloadChoiceTest;

TEST_F(InheritanceCheck, InheritedValueCancelsTheReloadOfItsAddress)
{
  /* Pseudo 61 lives at (plus p 8) with p itself in memory: the address
     needs a reload unless 61 is inherited from register 2. */
  optimization_level = 1;
  rtx p = stack_pseudo(DImode, 60, 16);
  rtx q = reg(DImode, 61);
  rtx home = mem_at(DImode, plus(p, cint(8)));
  rtx insn = raw_insn(set(reg(DImode, 5), q));
  int address = add_reload(IA, 1, p);
  int value = add_reload(I, 1, home);
  reload_records[value].reload_in_reg = q;
  remembered[61] = reg(DImode, 2);
  reload_reg_contents[2] = 61;
  valid_reload_regs = (hard_reg_set) 1 << 2;
  for (int expensive : {0, 1}) {
    flag_expensive_optimizations = expensive;
    reload_records[address].reload_in = p;
    reload_records[address].reload_reg_rtx = reload_records[value].reload_reg_rtx = nullptr;
    replacement_table[0] = {&rtx_op(mem_address(home), 0), nullptr, address, (int) DImode};
    replacement_count = 1;
    choose(insn);
    EXPECT_EQ(reg_of(value), 2) << expensive;
    EXPECT_EQ(inherit_flag[value], 1);
    EXPECT_EQ(reload_records[address].reload_in, nullptr);
    EXPECT_EQ(reload_records[address].reload_reg_rtx, nullptr);
    EXPECT_EQ(reload_hard_regno[address], -1);
    EXPECT_EQ(replacement_count, 0);
  }
}

} // namespace
