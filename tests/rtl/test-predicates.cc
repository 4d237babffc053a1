/* Tests of the generic operand predicates and the shared address tests. */
#include "tests/rtl/rtl-test-env.h"

namespace {

// Hands hand-built operands to the operand predicates and compares the answers with the expected
// ones. Constants, memory references, subregs, registers and stack addresses are tried, often in
// pairs where a small change of value, mode or state flips the answer. Two pieces of shared state
// matter: the permission for volatile memory, which is withdrawn after each test, and
// reload_finished, which the subreg test switches by hand.
class Predicates : public RtlTest {
protected:
  void TearDown() override
  {
    // The permission outlives a single test. If it stayed granted, a later test that expects a
    // volatile mem to be refused could see it accepted.
    forbid_volatile_mem_operands();
    RtlTest::TearDown();
  }
  rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
};

TEST_F(Predicates, GeneralOperandConstants)
{
  // 300 lies outside -128 to 127, the signed range of the 8-bit QImode, while -1 fits. The 5 is
  // small enough for SFmode but is an integer constant, so a float mode refuses it.
  EXPECT_FALSE(operand_is_general(cint(300), QImode));
  EXPECT_TRUE(operand_is_general(cint(-1), QImode));
  EXPECT_FALSE(operand_is_general(cint(5), SFmode));
  EXPECT_TRUE(operand_is_general(cint(5), DImode));
  /* VOID stands for any mode. */
  EXPECT_TRUE(operand_is_general(cint(5), VOIDmode));
  EXPECT_TRUE(operand_is_general(make_rtx_s(SYMBOL_REF, DImode, "x"), DImode));
}

TEST_F(Predicates, VolatileMemNeedsPermission)
{
  rtx mem = make_mem_rtx(DImode, reg(DImode, 60));
  mem->volatil = 1;
  // The same node is refused here and accepted after the next call, so the permission alone
  // decides.
  EXPECT_FALSE(operand_is_general(mem, DImode));
  allow_volatile_mem_operands();
  EXPECT_TRUE(operand_is_general(mem, DImode));
  EXPECT_TRUE(operand_is_memory(mem, VOIDmode));
  EXPECT_TRUE(operand_is_nonimmediate(mem, DImode));
  EXPECT_FALSE(operand_is_register(mem, DImode));
}

TEST_F(Predicates, SubregsOfMems)
{
  rtx mem = make_mem_rtx(DImode, reg(DImode, 60));
  // Bytes 4 to 7 of an 8-byte mem. Such a subreg of memory is refused until reload_finished is
  // set.
  rtx high = gen_rtx_SUBREG(SImode, mem, 4);
  EXPECT_FALSE(operand_is_general(high, SImode));
  reload_finished = 1;
  EXPECT_TRUE(operand_is_general(high, SImode));
  reload_finished = 0;
  // An 8-byte view of a 4-byte mem reaches past the object, so it is refused whether
  // reload_finished is set or not.
  rtx paradoxical = gen_rtx_SUBREG(DImode, make_mem_rtx(SImode, reg(DImode, 60)), 0);
  EXPECT_FALSE(operand_is_general(paradoxical, DImode));
  reload_finished = 1;
  EXPECT_FALSE(operand_is_general(paradoxical, DImode));
}

TEST_F(Predicates, RegistersAndScratches)
{
  // Register 17 holds the flags: operand_is_register refuses it and operand_is_scratch takes it.
  // Pseudo 60 gets the opposite answers.
  rtx flags = reg(CCmode, 17);
  EXPECT_FALSE(operand_is_register(flags, CCmode));
  EXPECT_TRUE(operand_is_scratch(flags, CCmode));
  EXPECT_TRUE(operand_is_register(reg(DImode, 0), DImode));
  EXPECT_TRUE(operand_is_register(reg(SImode, 60), VOIDmode));
  EXPECT_FALSE(operand_is_register(reg(SImode, 60), DImode));
  EXPECT_TRUE(operand_is_register(gen_rtx_SUBREG(SImode, reg(DImode, 60), 0), SImode));
  EXPECT_TRUE(operand_is_scratch(make_rtx_0(SCRATCH, DImode), DImode));
  EXPECT_FALSE(operand_is_scratch(reg(DImode, 60), DImode));
  EXPECT_TRUE(operand_is_nonmemory(cint(7), DImode));
  EXPECT_FALSE(operand_is_nonmemory(make_mem_rtx(DImode, reg(DImode, 60)), DImode));
  EXPECT_TRUE(operand_is_immediate(cint(7), SImode));
  EXPECT_FALSE(operand_is_immediate(reg(SImode, 60), SImode));
  EXPECT_TRUE(operand_is_const_int(cint(127), QImode));
  EXPECT_FALSE(operand_is_const_int(cint(128), QImode));
  EXPECT_TRUE(operand_is_comparison(make_rtx_ee(LTU, VOIDmode, flags, const0_rtx()),
                                    VOIDmode));
  EXPECT_FALSE(operand_is_comparison(plus(flags, const0_rtx()), VOIDmode));
}

TEST_F(Predicates, PushAndPopAddresses)
{
  rtx sp = stack_pointer_rtx();
  rtx push = make_mem_rtx(DImode, make_rtx_e(PRE_DEC, DImode, sp));
  EXPECT_TRUE(operand_is_push(push, DImode));
  // PRE_DEC moves the stack pointer by the size of the mem, here 4 bytes, which is less than a
  // full 8-byte slot. The PRE_MODIFY below states its step of 8 itself, so a 4-byte store counts
  // as a push there.
  rtx push_si = make_mem_rtx(SImode, make_rtx_e(PRE_DEC, DImode, sp));
  EXPECT_FALSE(operand_is_push(push_si, SImode));
  rtx modify = make_mem_rtx(SImode, make_rtx_ee(PRE_MODIFY, DImode, sp,
                                                plus(sp, cint(-8))));
  EXPECT_TRUE(operand_is_push(modify, SImode));
  EXPECT_TRUE(operand_is_pop(make_mem_rtx(DImode, make_rtx_e(POST_INC, DImode, sp)),
                             DImode));
}

TEST_F(Predicates, OffsettableAddressesAreRestored)
{
  rtx eight = cint(8);
  rtx address = plus(fresh_reg_rtx(DImode, 6), eight);
  EXPECT_TRUE(address_allows_offset_p(0, DImode, address));
  // Compared by pointer: after the query the address must hold the very constant node it was built
  // with.
  EXPECT_EQ(rtx_op(address, 1), eight);
  EXPECT_FALSE(address_allows_offset_p(0, DImode,
                                       make_rtx_e(POST_INC, DImode, reg(DImode, 60))));
  EXPECT_TRUE(address_allows_offset_p(0, DImode, make_rtx_s(SYMBOL_REF, DImode, "s")));
  EXPECT_TRUE(mem_offsettable_nonstrict_p(make_mem_rtx(TImode, address)));
  EXPECT_FALSE(mem_offsettable_nonstrict_p(reg(DImode, 60)));
  // The result points at the slot inside the address, not at a copy of the constant, so a caller
  // could change the term in place.
  rtx *term = locate_constant_term(&address);
  ASSERT_NE(term, nullptr);
  EXPECT_EQ(*term, eight);
}

}
