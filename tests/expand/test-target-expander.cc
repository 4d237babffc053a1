/* Tests of the records the expander and the passes install for the
   target: every slot points at the operation it stands for, and the facts
   and the machine record the frame code reads are the current function
   record's. */
#include "tests/expand/stack-test-env.h"

namespace {

// Compares slots of the installed service records with the functions they must hold, then calls
// the accessor slots to see that they read live state. The address of each record is asserted
// before its slots are read, because the later checks go through those pointers. The second test
// writes to the current function record and reads the values back through the record of services.
TEST_F(StackTest, TargetExpanderRecordSlots)
{
  ASSERT_EQ(target_expander, &target_expander_record);
  const target_expander_services &s = *target_expander;
  EXPECT_EQ(s.emit_move_insn, emit_move_insn);
  EXPECT_EQ(s.force_into_reg, force_into_reg);
  EXPECT_EQ(s.copy_to_mode_reg, copy_to_mode_reg);
  EXPECT_EQ(s.add_constant_to_rtx, add_constant_to_rtx);
  EXPECT_EQ(s.ensure_valid_mem, ensure_valid_mem);
  EXPECT_EQ(s.convert_rtx_to_mode, convert_rtx_to_mode);
  EXPECT_EQ(s.expand_binop, expand_binop);
  EXPECT_EQ(s.expand_simple_binop, expand_simple_binop);
  EXPECT_EQ(s.expand_simple_unop, expand_simple_unop);
  EXPECT_EQ(s.emit_cmp_and_jump_insns, emit_cmp_and_jump_insns);
  EXPECT_EQ(s.emit_flag_from_comparison, emit_flag_from_comparison);
  EXPECT_EQ(s.place_in_constant_pool, place_in_constant_pool);
  EXPECT_EQ(s.pool_constant_value, pool_constant_value);
  EXPECT_EQ(s.expand_expr, expand_expr);
  EXPECT_EQ(s.build_tree_from_rtx, build_tree_from_rtx);
  EXPECT_EQ(s.make_decl_rtl, make_decl_rtl);
  EXPECT_EQ(s.allocate_stack_slot, allocate_stack_slot);
  EXPECT_EQ(s.current_frame_size, current_frame_size);
  // Eighteen slots are compared above and the next test calls the other three, so a slot added to
  // the struct fails here until the count and the checks are extended.
  EXPECT_EQ(sizeof(target_expander_services), 21 * sizeof(void (*)()));
  ASSERT_EQ(target_passes, &target_pass_services_record);
  EXPECT_EQ(target_passes->expensive_function_p, expensive_function_p);
  EXPECT_EQ(sizeof(target_pass_services), sizeof(void (*)()));
}

TEST_F(StackTest, TargetExpanderReadsTheCurrentRecord)
{
  function_record *f = current_function_record;
  // The numbers differ from one another, so an accessor that reads the wrong field shows up.
  f->needed_stack_alignment = 128;
  f->preferred_stack_alignment = 64;
  f->outgoing_argument_bytes = 48;
  f->alloca_called = 1;
  f->eh_return_called = 0;
  f->profiled = 1;
  f->popped_argument_bytes = 24;
  current_function_sp_is_unchanging = 1;
  target_function_facts facts = target_expander->current_function_facts();
  EXPECT_EQ(facts.needed_stack_alignment, 128);
  EXPECT_EQ(facts.preferred_stack_alignment, 64);
  EXPECT_EQ(facts.outgoing_argument_bytes, 48);
  EXPECT_TRUE(facts.alloca_called);
  EXPECT_FALSE(facts.eh_return_called);
  EXPECT_TRUE(facts.profiled);
  EXPECT_TRUE(facts.sp_is_unchanging);
  EXPECT_EQ(target_expander->popped_argument_bytes(), 24);
  // The earlier facts are a copy; a second call must see the cleared global, which is not a field
  // of f.
  current_function_sp_is_unchanging = 0;
  EXPECT_FALSE(target_expander->current_function_facts().sp_is_unchanging);
  // Null selects the current function's record. A given record yields the address of its own
  // member, not of a copy.
  EXPECT_EQ(target_expander->machine_record_of(nullptr), &f->machine_record);
  function_record other{};
  EXPECT_EQ(target_expander->machine_record_of(&other), &other.machine_record);
}

}  // namespace
