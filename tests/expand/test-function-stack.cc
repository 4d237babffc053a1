/* Tests of moving variables from pseudos to the stack: frame slots at -O0,
   ADDRESSOF placeholders when optimising, parameter arrival slots, complex
   values in two slots, and the fixing of the insns already emitted. */
#include "tests/expand/stack-test-env.h"

namespace {

using FunctionStackTest = StackTest;

TEST_F(FunctionStackTest, UnoptimisedVariableGetsFixedSlotAndInsnsFollow)
{
  tree v = reg_var("x", sit(SIT_LONG));
  rtx reg = v->decl.rtl;
  rtx store = emit_set(reg, make_shared_const_int(5));
  rtx copy = gen_reg_rtx(DImode);
  rtx load = emit_set(copy, reg);
  move_variable_to_stack(v);
  EXPECT_EQ(v->decl.rtl, reg);
  ASSERT_EQ(reg->code, MEM);
  EXPECT_EQ(rtx_mode_of(reg), DImode);
  EXPECT_EQ(offset_of(mem_address(reg)), -8);
  EXPECT_EQ(current_function_record->frame_end_offset, -8);
  /* A constant store goes through a pseudo moved into the slot after it;
     the copy out takes the memory operand directly. */
  rtx temp = set_dest(insn_pattern(store));
  ASSERT_EQ(temp->code, REG);
  rtx after = insn_next(store);
  ASSERT_NE(after, load);
  EXPECT_EQ(set_dest(insn_pattern(after)), reg);
  EXPECT_EQ(set_src(insn_pattern(after)), temp);
  EXPECT_EQ(set_src(insn_pattern(load)), reg);
  EXPECT_EQ(set_dest(insn_pattern(load)), copy);
}

TEST_F(FunctionStackTest, OptimisedVariableBecomesAddressofMemory)
{
  optimization_level = 1;
  tree v = reg_var("x", sit(SIT_LONG));
  rtx reg = v->decl.rtl;
  int regno = reg_number(reg);
  emit_set(gen_reg_rtx(DImode), reg);
  move_variable_to_stack(v);
  ASSERT_EQ(reg->code, MEM);
  rtx a = mem_address(reg);
  ASSERT_EQ(a->code, ADDRESSOF);
  EXPECT_EQ(rtx_mode_of(a), DImode);
  EXPECT_EQ(rtx_op(a, 0)->code, REG);
  EXPECT_NE(reg_number(rtx_op(a, 0)), regno);
  EXPECT_EQ(rtx_int_op(a, 1), regno);
  EXPECT_EQ(rtx_tree_op(a, 2), v);
  EXPECT_EQ(current_function_record->frame_end_offset, 0);   /* no slot yet */
}

/* A parameter that arrived on the stack keeps its arrival slot as home. */
TEST_F(FunctionStackTest, ParameterReusesItsArrivalSlot)
{
  tree p = make_decl_node(PARM_DECL, id("p"), sit(SIT_LONG));
  p->decl.mode = DImode;
  p->f.used_flag = 1;
  rtx reg = gen_reg_rtx(DImode);
  p->decl.rtl = reg;
  function_record *f = current_function_record;
  rtx arrival = make_mem_rtx(DImode, gen_rtx(PLUS, DImode,
      shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS], make_shared_const_int(16)));
  rtx slots[128] = {};
  slots[reg_number(reg)] = arrival;
  f->parameter_stack_slots = slots;
  f->parameter_register_limit = reg_number(reg) + 1;
  move_variable_to_stack(p);
  f->parameter_stack_slots = nullptr;
  ASSERT_EQ(reg->code, MEM);
  EXPECT_EQ(mem_address(reg), mem_address(arrival));
  EXPECT_EQ(f->frame_end_offset, 0);
}

/* A complex double: the high part is placed first, so the real part gets
   the lower of two consecutive 8-byte slots. */
TEST_F(FunctionStackTest, ComplexValueTakesTwoConsecutiveSlots)
{
  tree type = complex_type_of(sn(SN_DOUBLE));
  tree v = make_decl_node(VAR_DECL, id("z"), type);
  v->decl.mode = type_mode(type);
  v->f.used_flag = 1;
  rtx re = gen_reg_rtx(DFmode), im = gen_reg_rtx(DFmode);
  rtx concat = make_rtx_ee(CONCAT, type_mode(type), re, im);
  v->decl.rtl = concat;
  move_variable_to_stack(v);
  ASSERT_EQ(re->code, MEM);
  ASSERT_EQ(im->code, MEM);
  int64_t low = offset_of(mem_address(re)), high = offset_of(mem_address(im));
  EXPECT_EQ(high, -8);
  EXPECT_EQ(low, -16);
  ASSERT_EQ(concat->code, MEM);
  EXPECT_EQ(offset_of(mem_address(concat)), low);
  EXPECT_EQ(v->decl.rtl, concat);
}

/* A copy back into the variable of the register just loaded from it is a
   no-op once both are the same memory: it is deleted. */
TEST_F(FunctionStackTest, CopyBackFromLoadedRegisterIsDeleted)
{
  tree v = reg_var("x", sit(SIT_LONG));
  rtx reg = v->decl.rtl;
  rtx tmp = gen_reg_rtx(DImode);
  rtx load = emit_set(tmp, reg);
  rtx back = emit_set(reg, tmp);
  rtx self = emit_set(reg, reg);
  move_variable_to_stack(v);
  EXPECT_EQ(load->code, INSN);
  EXPECT_EQ(back->code, NOTE);
  EXPECT_EQ(self->code, NOTE);
}

/* A memory-to-memory copy cannot be one insn: the fixups load the source
   into a pseudo before the insn. */
TEST_F(FunctionStackTest, InvalidMemoryUseIsLoadedIntoPseudoFirst)
{
  tree a = reg_var("a", sit(SIT_LONG));
  rtx ra = a->decl.rtl;
  rtx other = allocate_stack_slot(DImode, 8, 0);
  rtx insn = emit_set(other, ra);
  move_variable_to_stack(a);
  rtx src = set_src(insn_pattern(insn));
  ASSERT_EQ(src->code, REG);
  rtx prev = insn_prev(insn);
  ASSERT_NE(prev, nullptr);
  ASSERT_EQ(prev->code, INSN);
  EXPECT_EQ(set_dest(insn_pattern(prev)), src);
  EXPECT_EQ(set_src(insn_pattern(prev)), ra);
}

/* The fixups reach the insns of an open sequence too. */
TEST_F(FunctionStackTest, OpenSequencesAreFixed)
{
  tree v = reg_var("x", sit(SIT_LONG));
  rtx reg = v->decl.rtl;
  rtx outer = emit_set(gen_reg_rtx(DImode), reg);
  begin_sequence();
  rtx inner = emit_set(gen_reg_rtx(DImode), reg);
  move_variable_to_stack(v);
  finish_sequence();
  EXPECT_EQ(set_src(insn_pattern(outer))->code, MEM);
  EXPECT_EQ(set_src(insn_pattern(inner))->code, MEM);
  EXPECT_EQ(current_last_insn(), outer);
}

TEST_F(FunctionStackTest, VariableWithoutRtlIsLeftAlone)
{
  tree v = make_decl_node(VAR_DECL, id("x"), sit(SIT_LONG));
  move_variable_to_stack(v);
  EXPECT_EQ(v->decl.rtl, nullptr);
  EXPECT_EQ(current_function_record->frame_end_offset, 0);
}

}  // namespace
