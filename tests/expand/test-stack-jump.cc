/* Tests of stack adjustment, stack saves, dynamic allocation and probes,
   and of the compare-and-jump services on constants. */
#include "tests/expand/move-test-env.h"

#include <vector>

namespace {

// Checks how the stack pointer is moved, saved, restored and probed, then which jumps a comparison
// produces. The stack tests set the boundary and the pending delta themselves and compare both the
// bookkeeping and the emitted insns. The jump tests pass a null label for an outcome that should
// fall through, and read back the condition codes in chain order.
class Stack : public MoveTest {};

TEST_F(Stack, RoundToBoundary)
{
  stack_boundary_bits = 128;
  rtx aligned = cint(32);
  EXPECT_EQ(round_to_stack_boundary(aligned), aligned);
  // 128 bits are 16 bytes, so 20 goes up to 32. The next case, 2^40 + 1 to 2^40 + 16, fails if the
  // rounding is done in 32 bits.
  EXPECT_EQ(round_to_stack_boundary(cint(20)), cint(32));
  EXPECT_EQ(const_int_value(round_to_stack_boundary(cint(((int64_t) 1 << 40) + 1))),
            ((int64_t) 1 << 40) + 16);
  // An 8-bit boundary is one byte, so 21 is already a multiple and stays as it is.
  stack_boundary_bits = 8;
  EXPECT_EQ(round_to_stack_boundary(cint(21)), cint(21));
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(Stack, ReleaseAndReserveKeepTheDelta)
{
  // The delta goes from 32 to 16 on the release and to 24 on the reserve, one insn each. Releasing
  // zero must leave the count at two.
  current_expansion_state()->stack_delta_bytes = 32;
  release_stack_space(cint(16));
  EXPECT_EQ(current_expansion_state()->stack_delta_bytes, 16);
  EXPECT_EQ(insn_count(), 1);
  rtx set = single_set_of(current_last_insn());
  ASSERT_TRUE(set);
  EXPECT_EQ(set_dest(set), stack_pointer_rtx());
  EXPECT_EQ(set_src(set)->code, PLUS);
  reserve_stack_space(cint(8));
  EXPECT_EQ(current_expansion_state()->stack_delta_bytes, 24);
  release_stack_space(const0_rtx());
  EXPECT_EQ(insn_count(), 2);
  /* A run-time amount moves the pointer but not the delta. */
  reserve_stack_space(gen_reg_rtx(DImode));
  EXPECT_EQ(current_expansion_state()->stack_delta_bytes, 24);
}

TEST_F(Stack, SaveAndRestore)
{
  // A null area asks the save to create the register itself, in the stack pointer's mode.
  rtx area = nullptr;
  emit_stack_save(SAVE_BLOCK, &area, nullptr);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->code, REG);
  EXPECT_EQ(rtx_mode_of(area), DImode);
  rtx set = single_set_of(current_last_insn());
  ASSERT_TRUE(set);
  EXPECT_EQ(set_dest(set), area);
  EXPECT_EQ(set_src(set), stack_pointer_rtx());
  rtx first = current_first_insn();
  // This extra insn makes "after the first insn" differ from "at the end", so a restore placed at
  // the end would be noticed.
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, area));
  restore_saved_stack_pointer(SAVE_BLOCK, area, first);
  /* Placed right after the given insn. */
  rtx restore = insn_next(first);
  set = single_set_of(restore);
  ASSERT_TRUE(set);
  EXPECT_EQ(set_dest(set), stack_pointer_rtx());
  EXPECT_EQ(set_src(set), area);
  // An area supplied by the caller must have the right mode; an SImode register cannot hold the
  // DImode pointer.
  rtx wrong = gen_reg_rtx(SImode);
  EXPECT_DEATH(emit_stack_save(SAVE_BLOCK, &wrong, nullptr), "");
}

TEST_F(Stack, ZeroSizeAllocatesNothing)
{
  // The address of the dynamic area is returned directly, with no insn and without recording an
  // alloca.
  EXPECT_EQ(allocate_dynamic_stack_space(const0_rtx(), nullptr, 8),
            shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC]);
  EXPECT_EQ(insn_count(), 0);
  EXPECT_FALSE(record.alloca_called);
}

TEST_F(Stack, DynamicAllocationRoundsTheSize)
{
  stack_boundary_bits = 128;
  rtx target = allocate_dynamic_stack_space(cint(20), nullptr, 8);
  EXPECT_EQ(target->code, REG);
  EXPECT_TRUE(record.alloca_called);
  EXPECT_EQ(record.preferred_stack_alignment, 128);
  /* sp -= 32 (as sp + -32), then target := the dynamic area; no
     alignment arithmetic. */
  EXPECT_EQ(insn_count(), 2) << chain_text();
  EXPECT_NE(chain_text().find("(const_int -32 "), std::string::npos) << chain_text();
  EXPECT_NE(chain_text().find("virtual-stack-dynamic"), std::string::npos);
}

TEST_F(Stack, MisalignedDeltaIsInternalError)
{
  stack_boundary_bits = 128;
  // A delta of 8 bytes is not a multiple of the 16-byte boundary, so an aligned block cannot be
  // carved out and the allocation aborts.
  current_expansion_state()->stack_delta_bytes = 8;
  EXPECT_DEATH(allocate_dynamic_stack_space(cint(16), nullptr, 128), "");
}

TEST_F(Stack, UnrolledProbes)
{
  // Probes are 4096 bytes apart: the first falls at 4688 + 4096 = 8784 and the last at the end of
  // the range, 4688 + 10000 = 14688. The step to 12880 is left out, as the end lies less than one
  // interval beyond it.
  probe_stack_range(4688, cint(10000));
  int stores = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    rtx set = single_set_of(insn);
    if (set && set_dest(set)->code == MEM) {
      stores++;
      EXPECT_TRUE(set_dest(set)->volatil);
      EXPECT_EQ(set_src(set), const0_rtx());
    }
  }
  EXPECT_EQ(stores, 2) << chain_text();
  std::string text = chain_text();
  EXPECT_NE(text.find("8784"), std::string::npos) << text;
  EXPECT_NE(text.find("14688"), std::string::npos) << text;
  EXPECT_EQ(text.find("12880"), std::string::npos) << text;
}

TEST_F(Stack, LargeProbesLoop)
{
  // 40960 bytes are ten intervals, enough to switch from separate stores to a loop, recognised
  // here by its begin, continue and end notes.
  probe_stack_range(4688, cint(40960));
  int loop_notes = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == NOTE && (note_kind(insn) == NOTE_INSN_LOOP_BEG
                               || note_kind(insn) == NOTE_INSN_LOOP_CONT
                               || note_kind(insn) == NOTE_INSN_LOOP_END))
      loop_notes++;
  EXPECT_EQ(loop_notes, 3) << chain_text();
}

class Jumps : public MoveTest {
protected:
  static int jump_count()
  {
    int n = 0;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      n += insn->code == JUMP_INSN;
    return n;
  }
};

TEST_F(Jumps, ConstantComparisonsFold)
{
  rtx label = new_code_label();
  // The last two arguments are the false label and the true label. 1 < 2 is known to hold, so a
  // single jump goes to the true label without a comparison.
  compare_rtx_and_jump(cint(1), cint(2), LT, 0, DImode, nullptr, nullptr, label);
  EXPECT_EQ(jump_count(), 1);
  /* False with only a true label: nothing. */
  compare_rtx_and_jump(cint(3), cint(2), LT, 0, DImode, nullptr, nullptr, label);
  EXPECT_EQ(jump_count(), 1);
  EXPECT_EQ(compare_rtx_for_condition(cint(3), cint(3), EQ, 0, DImode, nullptr), true_value_rtx);
}

/* The condition codes of the conditional jumps emitted, in order. */
std::vector<std::string> jump_conditions()
{
  std::vector<std::string> codes;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (insn->code != JUMP_INSN)
      continue;
    // A conditional jump sets the pc from an IF_THEN_ELSE whose operand 0 is the comparison; other
    // sources are listed as "jump".
    rtx src = set_src(insn_pattern(insn));
    codes.push_back(src->code == IF_THEN_ELSE ? rtx_name(rtx_op(src, 0)->code) : "jump");
  }
  return codes;
}

TEST_F(Jumps, WideGreaterComparesHighWordSignedThenLowWordUnsigned)
{
  rtx a = gen_reg_rtx(TImode), b = gen_reg_rtx(TImode);
  jump_on_multiword_greater_rtx(TImode, 0, a, b, new_code_label(), new_code_label());
  // The high words decide first: greater means true, merely different means false. If they are
  // equal, the low words are compared unsigned, because their top bit is not a sign. The final
  // jump covers equality, which is not greater.
  EXPECT_EQ(jump_conditions(),
            (std::vector<std::string>{"gt", "ne", "gtu", "ne", "jump"})) << chain_text();
}

TEST_F(Jumps, WideZeroTestOrsTheWords)
{
  rtx a = gen_reg_rtx(TImode);
  jump_on_multiword_zero_rtx(a, new_code_label(), new_code_label());
  // A double word is zero exactly when the OR of its halves is zero, so one test replaces two.
  EXPECT_NE(chain_text().find("(ior:DI"), std::string::npos) << chain_text();
  EXPECT_EQ(jump_conditions(), (std::vector<std::string>{"eq", "jump"})) << chain_text();
}

TEST_F(Jumps, ReversedWhenOnlyAFalseLabel)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  // With no true label, LT is reversed to GE, so one jump reaches the false label and the true
  // case falls through.
  compare_rtx_and_jump(a, b, LT, 0, DImode, nullptr, new_code_label(), nullptr);
  EXPECT_EQ(jump_conditions(), (std::vector<std::string>{"ge"})) << chain_text();
}

TEST_F(Jumps, ConstantFirstOperandIsExchanged)
{
  rtx a = gen_reg_rtx(DImode);
  // 5 < a becomes a > 5. Exchanging operands mirrors the code from lt to gt; it does not negate it
  // to ge.
  compare_rtx_and_jump(cint(5), a, LT, 0, DImode, nullptr, nullptr, new_code_label());
  EXPECT_EQ(jump_conditions(), (std::vector<std::string>{"gt"})) << chain_text();
}

TEST_F(Jumps, ConstantConditionWithoutLabelEmitsNothing)
{
  // The false label comes before the true label here too. Zero is false, so the first call falls
  // through and the second jumps.
  do_jump(make_int_constant(0, 0), nullptr, new_code_label());
  EXPECT_EQ(insn_count(), 0);
  do_jump(make_int_constant(0, 0), new_code_label(), nullptr);
  EXPECT_EQ(jump_count(), 1);
}

} // namespace
