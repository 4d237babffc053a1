/* Tests of the function record, frame slots and stack temporaries (their
   sharing and levels), the return-register clobbers and uses, and the
   instantiation of the virtual registers. */
#include "expand/expand.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>

namespace {

class FunctionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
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
    variables_instantiated = 0;
  }
  void TearDown() override
  {
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
    variables_instantiated = 0;
  }
  static rtx vars() { return shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]; }
  /* The frame offset of a slot addressed from the stack-variables register. */
  static int64_t offset_of(rtx mem)
  {
    rtx a = mem_address(mem);
    if (a == vars())
      return 0;
    EXPECT_EQ(a->code, PLUS);
    EXPECT_EQ(rtx_op(a, 0), vars());
    return const_int_value(rtx_op(a, 1));
  }
  static tree array_of_bytes(int64_t n)
  {
    return array_type_of(sit(SIT_CHAR), index_type_upto(int_cst(n - 1)));
  }
};

TEST_F(FunctionTest, NewRecordStartsEmpty)
{
  function_record *f = current_function_record;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->frame_end_offset, 0);
  EXPECT_EQ(f->needed_stack_alignment, 64);
  EXPECT_EQ(f->preferred_stack_alignment, 64);
  EXPECT_EQ(f->parameter_register_limit, (uint32_t) FIRST_PSEUDO_REGNO);
  EXPECT_EQ(f->emission_state, current_emission_state);
  EXPECT_EQ(no_cse_expected, 1);
  EXPECT_EQ(current_frame_size(), 0);
}

/* Fixed slots: the offset goes down by the size, then down to the
   alignment. */
TEST_F(FunctionTest, FixedSlotOffsets)
{
  struct row { int64_t start; machine_mode mode; int64_t size; int align; int64_t offset; };
  const row rows[] = {
    {-4, DImode, 8, 0, -16},       /* -4 - 8 = -12, down to a multiple of 8 */
    {0, QImode, 1, 0, -1},
    {-1, SImode, 4, 0, -8},
    {-8, BLKmode, 20, -1, -48},    /* 20 rounds to 32, 16-byte aligned */
    {0, DImode, 8, 256, -16},      /* capped at the 128-bit boundary: -8 rounds to -16 */
  };
  for (const row &r : rows) {
    current_function_record->frame_end_offset = r.start;
    rtx slot = allocate_stack_slot(r.mode, r.size, r.align);
    EXPECT_EQ(rtx_mode_of(slot), r.mode);
    EXPECT_EQ(offset_of(slot), r.offset) << r.start << " " << r.size;
    EXPECT_EQ(current_function_record->frame_end_offset, r.offset);
    EXPECT_EQ(rtx_op(current_function_record->stack_slot_chain, 0), slot);
  }
  EXPECT_EQ(current_function_record->needed_stack_alignment, 128);
  EXPECT_EQ(current_frame_size(), 16);
}

TEST_F(FunctionTest, SlotsAfterInstantiationUseTheFramePointer)
{
  variables_instantiated = 1;
  rtx slot = allocate_stack_slot(DImode, 8, 0);
  rtx a = mem_address(slot);
  ASSERT_EQ(a->code, PLUS);
  EXPECT_EQ(rtx_op(a, 0), frame_pointer_rtx());
  EXPECT_EQ(const_int_value(rtx_op(a, 1)), -8);
}

TEST_F(FunctionTest, UntypedTemporariesNeverShare)
{
  rtx a = allocate_stack_temp(DImode, 8, 0);
  release_level_temp_slots();
  rtx b = allocate_stack_temp(DImode, 8, 0);
  EXPECT_NE(offset_of(a), offset_of(b));
}

TEST_F(FunctionTest, TypedTemporaryIsReusedAfterRelease)
{
  tree type = sit(SIT_LONG);
  rtx a = assign_stack_temp_for_type(DImode, 8, 0, type);
  rtx in_use = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_NE(offset_of(a), offset_of(in_use));
  release_level_temp_slots();
  rtx b = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(offset_of(b), offset_of(in_use));   /* newest first */
  EXPECT_EQ(current_frame_size(), 16);
}

/* A temporary's slot and type are held by the function record alone: a
   collection must keep them.  It runs in a child process, so that it frees
   nothing the other tests hold. */
TEST_F(FunctionTest, TemporarySlotSurvivesACollection)
{
  tree type = array_of_bytes(24);
  rtx slot = assign_stack_temp_for_type(BLKmode, 24, 0, type);
  auto kept = [&] {
    kol_collection_threshold = 0;
    kol_collect_if_due();
    return kol_is_marked(slot) && kol_is_marked(type);
  };
  EXPECT_EXIT(exit(kept() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST_F(FunctionTest, FreedBlockIsSplitForASmallerRequest)
{
  tree type = array_of_bytes(64);
  rtx big = assign_stack_temp_for_type(BLKmode, 64, 0, type);
  EXPECT_EQ(current_frame_size(), 64);
  release_level_temp_slots();
  rtx small = assign_stack_temp_for_type(BLKmode, 20, 0, type);
  EXPECT_EQ(offset_of(small), offset_of(big));
  /* The 32-byte remainder serves the next request at +32. */
  rtx rest = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  EXPECT_EQ(offset_of(rest), offset_of(big) + 32);
  EXPECT_EQ(current_frame_size(), 64);
}

TEST_F(FunctionTest, ExactFitIsTakenWhole)
{
  tree type = array_of_bytes(32);
  rtx a = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  release_level_temp_slots();
  rtx b = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  EXPECT_EQ(offset_of(a), offset_of(b));
  rtx c = assign_stack_temp_for_type(BLKmode, 32, 0, type);
  EXPECT_NE(offset_of(c), offset_of(a));
}

TEST_F(FunctionTest, KeptSlotSurvivesReleaseButNotTheLevelsEnd)
{
  tree type = sit(SIT_LONG);
  enter_temp_slot_level();
  rtx kept = assign_stack_temp_for_type(DImode, 8, 1, type);
  release_level_temp_slots();
  rtx other = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_NE(offset_of(kept), offset_of(other));
  leave_temp_slot_level();
  EXPECT_EQ(current_function_record->temp_slot_depth, 0);
  rtx again = assign_stack_temp_for_type(DImode, 8, 0, type);
  rtx again2 = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(current_frame_size(), 16);
  EXPECT_NE(offset_of(again), offset_of(again2));
}

TEST_F(FunctionTest, RetainedSlotMovesOutOneLevel)
{
  tree type = sit(SIT_LONG);
  enter_temp_slot_level();
  rtx value = assign_stack_temp_for_type(DImode, 8, 0, type);
  retain_temp_slots(value);
  leave_temp_slot_level();
  /* Still in use at the outer level: a new request gets a new slot. */
  rtx next = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_NE(offset_of(next), offset_of(value));
  release_level_temp_slots();
  rtx reused = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(current_frame_size(), 16);
  (void) reused;
}

/* Two functions' slots at the same level, the level left in each in
   turn (as a nested function's expansion does): each frees its own
   slot, which the next request of that function takes again. */
TEST_F(FunctionTest, EachFunctionFreesItsOwnSlotsAtALevel)
{
  tree type = sit(SIT_LONG);
  function_record *outer = current_function_record;
  enter_temp_slot_level();
  rtx a = assign_stack_temp_for_type(DImode, 8, 0, type);
  create_function_record();
  function_record *inner = current_function_record;
  enter_temp_slot_level();
  rtx b = assign_stack_temp_for_type(DImode, 8, 0, type);
  auto enter = [](function_record *f) {
    current_function_record = f;
    current_emission_state = f->emission_state;
  };
  enter(outer);
  leave_temp_slot_level();
  EXPECT_EQ(offset_of(assign_stack_temp_for_type(DImode, 8, 0, type)), offset_of(a));
  enter(inner);
  leave_temp_slot_level();
  EXPECT_EQ(offset_of(assign_stack_temp_for_type(DImode, 8, 0, type)), offset_of(b));
  EXPECT_EQ(current_frame_size(), 8);
  free_function_parse_data(inner);
  free_function_compile_data(inner);
  enter(outer);
}

/* Marking every slot kept puts the free ones in use again, at a level
   no deeper than the current one: the level's end frees them. */
TEST_F(FunctionTest, SlotsMarkedKeptAreFreedAtTheLevelsEnd)
{
  tree type = sit(SIT_LONG);
  enter_temp_slot_level();
  rtx a = assign_stack_temp_for_type(DImode, 8, 0, type);
  release_level_temp_slots();
  mark_all_temp_slots_kept();
  enter_temp_slot_level();
  EXPECT_NE(offset_of(assign_stack_temp_for_type(DImode, 8, 0, type)), offset_of(a));
  leave_temp_slot_level();
  leave_temp_slot_level();
  rtx again = assign_stack_temp_for_type(DImode, 8, 0, type);
  rtx again2 = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(current_frame_size(), 16);
  EXPECT_NE(offset_of(again), offset_of(again2));
}

/* A value retained by an address the slot answers to: its own address
   made anew, a byte inside it, or a register the address was copied to. */
TEST_F(FunctionTest, RetainedByAnyAddressOfTheSlot)
{
  tree type = array_of_bytes(32);
  enum { SAME, INSIDE, COPIED } kinds[] = {SAME, INSIDE, COPIED};
  for (auto kind : kinds) {
    enter_temp_slot_level();
    rtx other = assign_stack_temp_for_type(BLKmode, 32, 0, type);
    rtx slot = assign_stack_temp_for_type(BLKmode, 32, 0, type);
    int64_t at = offset_of(slot);
    rtx value;
    if (kind == COPIED) {
      rtx reg = gen_reg_rtx(DImode);
      reg->frame_related = 1; /* a pointer */
      note_temp_slot_address_change(mem_address(slot), reg);
      value = reg;
    } else {
      int64_t c = kind == INSIDE ? at + 8 : at;
      value = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, vars(), make_shared_const_int(c)));
    }
    retain_temp_slots(value);
    leave_temp_slot_level();
    /* The retained slot is still in use; the other one is free again. */
    rtx next = assign_stack_temp_for_type(BLKmode, 32, 0, type);
    EXPECT_EQ(offset_of(next), offset_of(other)) << kind;
    release_level_temp_slots();
  }
}

/* The look for the slot of an address passes over the free slots before
   the ones in use: a slot in use behind newer freed ones, alone or the
   older of two in use, is still found by an address it was copied to. */
TEST_F(FunctionTest, SlotInUseIsFoundBehindFreedOnes)
{
  tree type = sit(SIT_LONG);
  for (bool two : {false, true}) {
    enter_temp_slot_level();
    rtx kept = assign_stack_temp_for_type(DImode, 8, 0, type);
    if (two)
      assign_stack_temp_for_type(DImode, 8, 0, type);
    enter_temp_slot_level();
    assign_stack_temp_for_type(DImode, 8, 0, type);
    assign_stack_temp_for_type(DImode, 8, 0, type);
    leave_temp_slot_level();
    /* A pointer the address was copied to (a value at an unknown address
       would keep every slot of the level). */
    rtx reg = gen_reg_rtx(DImode);
    reg->frame_related = 1;
    note_temp_slot_address_change(mem_address(kept), reg);
    retain_temp_slots(reg);
    leave_temp_slot_level();
    /* KEPT stays in use at the outer level; every other slot is free. */
    for (int i = 0; i < 4; i++)
      EXPECT_NE(offset_of(assign_stack_temp_for_type(DImode, 8, 0, type)), offset_of(kept))
          << two << i;
    release_level_temp_slots();
  }
}

/* A slot freed and taken again still answers to a register its address
   was copied to before: retaining that register keeps the slot. */
TEST_F(FunctionTest, SlotTakenAgainAnswersToAnEarlierCopy)
{
  tree type = sit(SIT_LONG);
  enter_temp_slot_level();
  rtx first = assign_stack_temp_for_type(DImode, 8, 0, type);
  rtx reg = gen_reg_rtx(DImode);
  reg->frame_related = 1;
  note_temp_slot_address_change(mem_address(first), reg);
  leave_temp_slot_level();
  enter_temp_slot_level();
  enter_temp_slot_level();
  rtx again = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_EQ(offset_of(again), offset_of(first));
  retain_temp_slots(reg);
  leave_temp_slot_level();
  EXPECT_NE(offset_of(assign_stack_temp_for_type(DImode, 8, 0, type)), offset_of(again));
  leave_temp_slot_level();
}

/* The end of a statement frees the slots of its level that are not kept,
   beside kept ones; a slot kept since it was taken stays in use. */
TEST_F(FunctionTest, StatementEndFreesTheSlotsNotKept)
{
  tree type = sit(SIT_LONG);
  rtx kept = assign_stack_temp_for_type(DImode, 8, 1, type);
  rtx loose = assign_stack_temp_for_type(DImode, 8, 0, type);
  release_level_temp_slots();
  EXPECT_EQ(offset_of(assign_stack_temp_for_type(DImode, 8, 0, type)), offset_of(loose));
  rtx marked = assign_stack_temp_for_type(DImode, 8, 0, type);
  mark_all_temp_slots_kept();
  release_level_temp_slots();
  rtx next = assign_stack_temp_for_type(DImode, 8, 0, type);
  EXPECT_NE(offset_of(next), offset_of(kept));
  EXPECT_NE(offset_of(next), offset_of(marked));
  release_level_temp_slots();
}

/* At -O0 freed blocks are merged while a function has at most 11 slots. */
TEST_F(FunctionTest, FreedNeighboursMergeOnlyAmongFewSlots)
{
  tree type = array_of_bytes(16);
  for (int others : {0, 12}) {
    TearDown(); /* a new function each time */
    SetUp();
    for (int i = 0; i < others; i++)
      assign_stack_temp_for_type(DImode, 8, 1, sit(SIT_LONG));
    int64_t before = current_frame_size();
    assign_stack_temp_for_type(BLKmode, 16, 0, type);
    assign_stack_temp_for_type(BLKmode, 16, 0, type);
    release_level_temp_slots();
    assign_stack_temp_for_type(BLKmode, 32, 0, array_of_bytes(32));
    EXPECT_EQ(current_frame_size() - before, others ? 64 : 32) << others;
    release_level_temp_slots();
  }
}

TEST_F(FunctionTest, ZeroSizedTypeAsksForOneByte)
{
  tree type = array_of_bytes(0);
  rtx t = allocate_temp_for_type(type, 0, 1, 0);
  ASSERT_EQ(t->code, MEM);
  EXPECT_GE(current_frame_size(), 1);
}

TEST_F(FunctionTest, ScalarTemporaryWithoutMemoryIsAPseudo)
{
  rtx t = allocate_temp_for_type(sit(SIT_LONG), 0, 0, 0);
  ASSERT_EQ(t->code, REG);
  EXPECT_GE(reg_number(t), FIRST_PSEUDO_REGNO);
  EXPECT_EQ(current_frame_size(), 0);
}

TEST_F(FunctionTest, NoReturnValueMeansNoClobbersOrUses)
{
  current_function_record->declaration =
      make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  current_function_record->declaration->decl.result =
      make_decl_node(RESULT_DECL, nullptr, void_type());
  rtx before = current_last_insn();
  clobber_return_registers();
  use_return_registers();
  EXPECT_EQ(current_last_insn(), before);
}

TEST_F(FunctionTest, ReturnRegisterIsClobberedThenUsed)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(sit(SIT_LONG), nullptr));
  fn->decl.result = make_decl_node(RESULT_DECL, nullptr, sit(SIT_LONG));
  current_function_record->declaration = fn;
  rtx pseudo = gen_reg_rtx(DImode);
  fn->decl.result->decl.rtl = pseudo;
  rtx rax = fresh_reg_rtx(DImode, 0);
  rax->integrated = 1;
  current_function_record->return_value_rtx = rax;
  clobber_return_registers();
  use_return_registers();
  rtx first = current_first_insn();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(insn_pattern(first)->code, CLOBBER);
  EXPECT_EQ(rtx_op(insn_pattern(first), 0), rax);
  rtx second = insn_next(first);
  EXPECT_EQ(rtx_op(insn_pattern(second), 0), pseudo);
  rtx third = insn_next(second);
  EXPECT_EQ(insn_pattern(third)->code, USE);
  EXPECT_EQ(insn_next(third), nullptr);
}

/* Instantiation: stack-variables plus -8 becomes frame pointer plus -8 in
   place; the register alone becomes the frame pointer. */
TEST_F(FunctionTest, VirtualRegistersBecomeFramePointerAddresses)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  rtx slot = allocate_stack_slot(DImode, 8, 0);
  rtx copy = gen_reg_rtx(DImode);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, copy, slot));
  rtx bare = make_mem_rtx(DImode, vars());
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), bare));
  instantiate_virtual_registers(fn, current_first_insn());
  rtx a = mem_address(set_src(insn_pattern(current_first_insn())));
  ASSERT_EQ(a->code, PLUS);
  EXPECT_EQ(rtx_op(a, 0), frame_pointer_rtx());
  EXPECT_EQ(const_int_value(rtx_op(a, 1)), -8);
  rtx b = mem_address(set_src(insn_pattern(insn_next(current_first_insn()))));
  EXPECT_EQ(b, frame_pointer_rtx());
  EXPECT_EQ(variables_instantiated, 1);
}

/* After the function's unsharing, the instantiation passes over only the
   insns that reach no virtual register and no USE or CLOBBER: a virtual
   register in a MEM, alone, or only in a note is still replaced, the
   operand of a CLOBBER is still copied, and every insn's mark is left
   clear. */
TEST_F(FunctionTest, InstantiationAfterUnsharingFindsEveryVirtualRegister)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  rtx in_mem = emit_insn_at_end(
      make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), allocate_stack_slot(DImode, 8, 0)));
  rtx alone = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), vars()));
  rtx in_note =
      emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), gen_reg_rtx(DImode)));
  insn_reg_notes(in_note) = new_expr_list_node(
      REG_EQUAL, make_rtx_ee(PLUS, DImode, vars(), make_shared_const_int(16)), nullptr);
  rtx scratch = make_rtx_0(SCRATCH, DImode);
  rtx clobber = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, scratch));
  rtx plain =
      emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), gen_reg_rtx(DImode)));
  rtx plain_pattern = insn_pattern(plain);
  rtx plain_source = set_src(plain_pattern);
  unshare_and_instantiate(fn, current_first_insn());
  rtx a = mem_address(set_src(insn_pattern(in_mem)));
  ASSERT_EQ(a->code, PLUS);
  EXPECT_EQ(rtx_op(a, 0), frame_pointer_rtx());
  EXPECT_EQ(set_src(insn_pattern(alone)), frame_pointer_rtx());
  rtx noted = rtx_op(insn_reg_notes(in_note), 0);
  ASSERT_EQ(noted->code, PLUS);
  EXPECT_EQ(rtx_op(noted, 0), frame_pointer_rtx());
  EXPECT_NE(rtx_op(insn_pattern(clobber), 0), scratch);
  EXPECT_EQ(rtx_op(insn_pattern(clobber), 0)->code, SCRATCH);
  EXPECT_EQ(insn_pattern(plain), plain_pattern);
  EXPECT_EQ(set_src(plain_pattern), plain_source);
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    EXPECT_FALSE(insn_noted_for_instantiation_p(insn));
  EXPECT_EQ(variables_instantiated, 1);
}

/* The instantiation after unsharing takes the insns the unsharing noted
   from its array; a call goes in whatever it reaches, since its usage
   list, which the unsharing does not walk, may hold a virtual register.
   The insn it adds before an insn is not walked, and the insns after it
   still are. */
TEST_F(FunctionTest, InstantiationAfterUnsharingWalksEveryCallsUsage)
{
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  rtx target = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "g"));
  rtx call = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode, target, const0_rtx()));
  rtx slot = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, vars(), make_shared_const_int(24)));
  call_usage(call) = new_expr_list_node(REG_NOTE_NONE, make_rtx_e(USE, VOIDmode, slot), nullptr);
  rtx after = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), vars()));
  unshare_and_instantiate(fn, current_first_insn());
  rtx a = mem_address(rtx_op(rtx_op(call_usage(call), 0), 0));
  ASSERT_EQ(a->code, PLUS);
  EXPECT_EQ(rtx_op(a, 0), frame_pointer_rtx());
  EXPECT_EQ(set_src(insn_pattern(after)), frame_pointer_rtx());
  EXPECT_FALSE(insn_noted_for_instantiation_p(call));
  EXPECT_FALSE(insn_noted_for_instantiation_p(after));
}

TEST_F(FunctionTest, DynamicAreaFollowsTheOutgoingArguments)
{
  int64_t offset = -1;
  rtx dynamic = shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC];
  uint32_t saved = target_flag_word;
  current_function_record->outgoing_argument_bytes = 32;
  target_flag_word |= MASK_ACCUMULATE_OUTGOING_ARGS;
  tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  instantiate_virtual_registers(fn, nullptr);
  EXPECT_EQ(virtual_register_replacement(dynamic, &offset), stack_pointer_rtx());
  EXPECT_EQ(offset, 32);
  target_flag_word &= ~MASK_ACCUMULATE_OUTGOING_ARGS;
  instantiate_virtual_registers(fn, nullptr);
  virtual_register_replacement(dynamic, &offset);
  EXPECT_EQ(offset, 0);
  target_flag_word = saved;
}

TEST_F(FunctionTest, ValuesReturnedInMemory)
{
  EXPECT_EQ(returns_in_memory_p(void_type()), 0);
  EXPECT_EQ(returns_in_memory_p(sit(SIT_LONG)), 0);
  EXPECT_EQ(returns_in_memory_p(array_of_bytes(24)), 1);   /* over 16 bytes */
}

/* Stack arguments take whole 8-byte words; a 128-bit boundary pads. */
TEST_F(FunctionTest, ArgumentPlacement)
{
  args_size_pair running = {0, nullptr}, offset, size, pad;
  tree float_type = sn(SN_FLOAT);
  place_and_pad_argument(SFmode, float_type, 0, nullptr, &running, &offset, &size, &pad);
  EXPECT_EQ(offset.constant, 0);
  EXPECT_EQ(size.constant, 8);
  EXPECT_EQ(size.variable, nullptr);
  running.constant += size.constant;
  place_and_pad_argument(DFmode, sn(SN_DOUBLE), 0, nullptr, &running, &offset, &size, &pad);
  EXPECT_EQ(offset.constant, 8);
  EXPECT_EQ(size.constant, 8);
  struct row { int64_t start; int boundary; int64_t aligned; int64_t pad; };
  const row rows[] = {{8, 128, 16, 8}, {8, 64, 8, 0}, {4, 64, 8, 0}, {16, 128, 16, 0}, {3, 8, 3, 0}};
  for (const row &r : rows) {
    args_size_pair at = {r.start, nullptr}, p;
    align_argument_offset(&at, r.boundary, &p);
    EXPECT_EQ(at.constant, r.aligned) << r.start << " " << r.boundary;
    EXPECT_EQ(p.constant, r.pad) << r.start << " " << r.boundary;
  }
}

/* A whole function, started and ended around an empty body: the parameters'
   homes, the totals of the argument block and the end's return copy. */
class FunctionBodyTest : public FunctionTest {
protected:
  void SetUp() override
  {
    FunctionTest::SetUp();
    /* begin_function_compilation makes its own record. */
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
  }
  static tree parm(const char *name, tree type)
  {
    tree d = make_decl_node(PARM_DECL, id(name), type);
    d->decl.initial = type;
    return d;
  }
  /* f (PARMS...) returning RESULT, its body left empty. */
  static tree function(tree result, std::initializer_list<tree> parms)
  {
    tree types = nullptr, chain = nullptr;
    for (auto it = parms.end(); it != parms.begin();) {
      --it;
      (*it)->chain = chain;
      chain = *it;
    }
    types = cons_list_node(nullptr, void_type(), nullptr);
    for (auto it = parms.end(); it != parms.begin();) {
      --it;
      types = cons_list_node(nullptr, (*it)->type, types);
    }
    tree fn = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(result, types));
    fn->decl.result = make_decl_node(RESULT_DECL, nullptr, result);
    fn->decl.arguments = chain;
    for (tree p = chain; p; p = p->chain)
      p->decl.context = fn;
    return fn;
  }
  static void compile(tree fn)
  {
    function_being_compiled = fn;
    begin_function_compilation(fn, "t.c", 0);
    expand_function_start(fn, 0);
    expand_function_end("t.c", 0, 0);
  }
  static int count_virtual_uses(rtx x)
  {
    if (!x)
      return 0;
    if (x->code == REG)
      return reg_number(x) >= FIRST_VIRTUAL_REGNO && reg_number(x) <= LAST_VIRTUAL_REGNO;
    int n = 0;
    const char *format = rtx_format(x->code);
    for (int i = 0; format[i]; i++)
      if (format[i] == 'e')
        n += count_virtual_uses(rtx_op(x, i));
    return n;
  }
};

TEST_F(FunctionBodyTest, TwoLongsAtO0GetFrameSlots)
{
  tree a = parm("a", sit(SIT_LONG)), b = parm("b", sit(SIT_LONG));
  tree fn = function(sit(SIT_LONG), {a, b});
  compile(fn);
  function_record *f = current_function_record;
  EXPECT_EQ(f->argument_block_bytes, 0);
  ASSERT_EQ(a->decl.rtl->code, MEM);
  EXPECT_EQ(offset_of(a->decl.rtl), -8);
  EXPECT_EQ(offset_of(b->decl.rtl), -16);
  EXPECT_EQ(a->decl.u2.incoming_rtl->code, REG);
  EXPECT_EQ(reg_number(a->decl.u2.incoming_rtl), 0);
  EXPECT_EQ(reg_number(b->decl.u2.incoming_rtl), 1);
  ASSERT_NE(f->return_value_rtx, nullptr);
  EXPECT_TRUE(f->return_value_rtx->integrated);
  EXPECT_EQ(reg_number(f->return_value_rtx), 0);
  /* The chain ends with the use of the return register. */
  rtx last = current_last_insn();
  EXPECT_EQ(insn_pattern(last)->code, USE);
  EXPECT_NE(f->return_clobber_insn, nullptr);
  /* After instantiation no virtual register is left in the insns. */
  instantiate_virtual_registers(fn, current_first_insn());
  int left = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == INSN)
      left += count_virtual_uses(insn_pattern(insn));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(mem_address(a->decl.rtl)->code, PLUS);
  EXPECT_EQ(rtx_op(mem_address(a->decl.rtl), 0), frame_pointer_rtx());
  free_function_parse_data(f);
  free_function_compile_data(f);
  current_function_record = nullptr;
}

TEST_F(FunctionBodyTest, StackParametersLiveWhereTheyArrived)
{
  tree x = parm("x", sn(SN_DOUBLE)), y = parm("y", sn(SN_FLOAT));
  tree z = parm("z", sit(SIT_LONG));
  tree fn = function(void_type(), {x, y, z});
  compile(fn);
  function_record *f = current_function_record;
  EXPECT_EQ(f->argument_block_bytes, 16);
  EXPECT_EQ(x->decl.rtl, x->decl.u2.incoming_rtl);
  EXPECT_EQ(mem_address(x->decl.rtl), shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS]);
  rtx ya = mem_address(y->decl.rtl);
  ASSERT_EQ(ya->code, PLUS);
  EXPECT_EQ(const_int_value(rtx_op(ya, 1)), 8);
  EXPECT_EQ(f->return_value_rtx, nullptr);
  EXPECT_EQ(f->return_clobber_insn, nullptr);
  free_function_parse_data(f);
  free_function_compile_data(f);
  current_function_record = nullptr;
}

/* A return that loaded the return register itself (__builtin_return)
   jumps past the end's clobbers of it and its copy of the never set
   result into it: from its label on, the register is only used. */
TEST_F(FunctionBodyTest, LoadedRegisterReturnJumpsPastTheResultCopy)
{
  tree fn = function(sn(SN_DOUBLE), {});
  function_being_compiled = fn;
  begin_function_compilation(fn, "t.c", 0);
  expand_function_start(fn, 0);
  expand_return_of_loaded_registers();
  rtx jump = current_last_insn();
  while (jump && jump->code != JUMP_INSN)
    jump = insn_prev(jump);
  expand_function_end("t.c", 0, 0);
  function_record *f = current_function_record;
  ASSERT_NE(jump, nullptr);
  ASSERT_NE(f->loaded_return_label, nullptr);
  EXPECT_EQ(label_ref_label(set_src(insn_pattern(jump))), f->loaded_return_label);
  bool copy_seen = false, label_seen = false;
  for (rtx insn = insn_next(jump); insn; insn = insn_next(insn)) {
    if (insn == f->loaded_return_label) {
      label_seen = true;
      continue;
    }
    if (insn->code != INSN)
      continue;
    rtx pattern = insn_pattern(insn);
    if (pattern->code == SET && set_dest(pattern) == f->return_value_rtx)
      copy_seen = true;
    if (label_seen)
      EXPECT_EQ(pattern->code, USE);
  }
  EXPECT_TRUE(copy_seen);
  EXPECT_TRUE(label_seen);
  free_function_parse_data(f);
  free_function_compile_data(f);
  current_function_record = nullptr;
}

TEST_F(FunctionBodyTest, FirstNotesAndTheReturnLabel)
{
  tree fn = function(void_type(), {});
  compile(fn);
  rtx first = current_first_insn();
  ASSERT_EQ(first->code, NOTE);
  EXPECT_EQ(note_kind(first), NOTE_INSN_DELETED);
  EXPECT_EQ(note_kind(insn_next(first)), NOTE_INSN_FUNCTION_BEG);
  EXPECT_EQ(current_last_insn(), current_function_record->return_point_label);
  EXPECT_EQ(current_function_record->parameter_birth_insn, insn_next(first));
  function_record *f = current_function_record;
  free_function_parse_data(f);
  free_function_compile_data(f);
  current_function_record = nullptr;
}

}  // namespace
