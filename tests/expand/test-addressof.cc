/* Tests of address-of purging: a variable whose ADDRESSOF is only the
   address of a same-mode MEM keeps its pseudo, a real address use or a
   volatile variable forces a stack slot, a narrower read becomes an
   extraction from the pseudo, and hard-register SUBREG destinations. */
#include "tests/expand/stack-test-env.h"

namespace {

class AddressofTest : public StackTest {
protected:
  void SetUp() override
  {
    StackTest::SetUp();
    optimization_level = 2;
  }
  /* A used long variable moved to MEM(ADDRESSOF); its inner pseudo. */
  rtx addressed_var(tree *out, tree type = nullptr)
  {
    tree v = reg_var("x", type ? type : sit(SIT_LONG));
    move_variable_to_stack(v);
    *out = v;
    EXPECT_EQ(mem_address(v->decl.rtl)->code, ADDRESSOF);
    return rtx_op(mem_address(v->decl.rtl), 0);
  }
};

TEST_F(AddressofTest, SameModeAccessKeepsThePseudo)
{
  tree v;
  rtx pseudo = addressed_var(&v);
  rtx load = emit_set(gen_reg_rtx(DImode), v->decl.rtl);
  rtx store = emit_set(v->decl.rtl, make_shared_const_int(3));
  purge_addressof_in(current_first_insn());
  EXPECT_EQ(set_src(insn_pattern(load)), pseudo);
  EXPECT_EQ(set_dest(insn_pattern(store)), pseudo);
  EXPECT_EQ(current_function_record->frame_end_offset, 0);
  EXPECT_FALSE(addressof_left());
}

TEST_F(AddressofTest, AddressUseForcesStackSlot)
{
  tree v;
  rtx pseudo = addressed_var(&v);
  rtx load = emit_set(gen_reg_rtx(DImode), v->decl.rtl);
  rtx take = emit_set(gen_reg_rtx(DImode), mem_address(v->decl.rtl));
  purge_addressof_in(current_first_insn());
  EXPECT_EQ(pseudo->code, MEM);
  EXPECT_EQ(current_function_record->frame_end_offset, -8);
  EXPECT_EQ(offset_of(set_src(insn_pattern(take))), -8);
  rtx src = set_src(insn_pattern(load));
  ASSERT_EQ(src->code, MEM);
  EXPECT_EQ(offset_of(mem_address(src)), -8);
  EXPECT_FALSE(addressof_left());
}

TEST_F(AddressofTest, VolatileVariableForcesStackSlot)
{
  tree type = type_variant_with_quals(sit(SIT_LONG), TYPE_QUAL_VOLATILE);
  tree v;
  rtx pseudo = addressed_var(&v, type);
  ASSERT_TRUE(v->decl.rtl->volatil);
  rtx load = emit_set(gen_reg_rtx(DImode), v->decl.rtl);
  purge_addressof_in(current_first_insn());
  EXPECT_EQ(pseudo->code, MEM);
  EXPECT_EQ(set_src(insn_pattern(load))->code, MEM);
  EXPECT_FALSE(addressof_left());
}

/* A char read through the address of a long: an extraction from the
   pseudo, which stays a register. */
TEST_F(AddressofTest, NarrowReadBecomesExtractionFromPseudo)
{
  tree v;
  rtx pseudo = addressed_var(&v);
  rtx narrow = make_mem_rtx(QImode, mem_address(v->decl.rtl));
  rtx load = emit_set(gen_reg_rtx(QImode), narrow);
  purge_addressof_in(current_first_insn());
  EXPECT_EQ(pseudo->code, REG);
  EXPECT_EQ(current_function_record->frame_end_offset, 0);
  EXPECT_NE(set_src(insn_pattern(load))->code, MEM);
  EXPECT_FALSE(addressof_left());
}

TEST_F(AddressofTest, AsmOperandsForceTheSlot)
{
  tree v;
  rtx pseudo = addressed_var(&v);
  rtx_vector *inputs = alloc_rtx_vector(1);
  inputs->elem[0] = v->decl.rtl;
  rtx_vector *constraints = alloc_rtx_vector(1);
  constraints->elem[0] = make_rtx_s(ASM_INPUT, DImode, "m");
  rtx asm_rtx = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "", "", 0, inputs, constraints, "", 0);
  emit_insn_at_end(asm_rtx);
  purge_addressof_in(current_first_insn());
  EXPECT_EQ(pseudo->code, MEM);
  EXPECT_FALSE(addressof_left());
}

TEST_F(AddressofTest, HardSubregDestinationsBecomeHardRegisters)
{
  rtx rax = fresh_reg_rtx(DImode, 0);
  rtx pseudo = gen_reg_rtx(DImode);
  rtx hard = emit_set(gen_rtx_SUBREG(SImode, rax, 0), make_shared_const_int(1));
  rtx soft = emit_set(gen_rtx_SUBREG(SImode, pseudo, 0), make_shared_const_int(1));
  simplify_hard_subreg_destinations(current_first_insn());
  rtx d = set_dest(insn_pattern(hard));
  ASSERT_EQ(d->code, REG);
  EXPECT_EQ(reg_number(d), 0);
  EXPECT_EQ(rtx_mode_of(d), SImode);
  EXPECT_EQ(set_dest(insn_pattern(soft))->code, SUBREG);
}

}  // namespace
