/* Tests of the record the output installs for the target: every slot
   points at the operation it stands for, and the target hook record's
   slots that name output operations are filled. */
#include "config/i386/i386.h"
#include "output/output.h"

#include <gtest/gtest.h>

namespace {

// Calls install_output_services and then compares the pointers it leaves behind with the addresses
// of the functions themselves. One case reads the record through the global target_output, the
// other reads five slots of i386_target_hooks. Both cases run the install step first, so neither
// relies on the other having run.
TEST(TargetServices, OutputRecordSlots)
{
  install_output_services();
  ASSERT_NE(target_output, nullptr);
  const target_output_services &s = *target_output;
  // The slots have different signatures, so both sides are cast to a plain pointer to fit one
  // table and one comparison loop.
  const struct {
    const void *slot, *operation;
  } rows[] = {
    {(const void *) s.asm_fprintf, (const void *) asm_fprintf},
    {(const void *) s.write_insn_template, (const void *) write_insn_template},
    {(const void *) s.write_address_operand, (const void *) write_address_operand},
    {(const void *) s.write_label_operand, (const void *) write_label_operand},
    {(const void *) s.write_constant_expression, (const void *) write_constant_expression},
    {(const void *) s.report_operand_output_error, (const void *) report_operand_output_error},
    {(const void *) s.insn_length_of, (const void *) insn_length_of},
    {(const void *) s.insn_address_of, (const void *) insn_address_of},
    {(const void *) s.branch_reference_address, (const void *) branch_reference_address},
    {(const void *) s.final_forward_branch_p, (const void *) final_forward_branch_p},
    {(const void *) s.is_leaf_function, (const void *) is_leaf_function},
    {(const void *) s.enter_drectve_section, (const void *) enter_drectve_section},
  };
  for (const auto &r : rows)
    EXPECT_EQ(r.slot, r.operation);
  // Twelve rows must equal the record's size counted in function pointers. A slot added to
  // target_output_services without a row here therefore fails, as long as the record holds nothing
  // but function pointers.
  EXPECT_EQ(sizeof rows / sizeof rows[0], sizeof(target_output_services) / sizeof(void (*)()));
}

TEST(TargetServices, TargetHookSlotsOfTheOutput)
{
  install_output_services();
  const target_hooks &h = i386_target_hooks;
  EXPECT_EQ(h.write_integer, write_integer_by_directive);
  EXPECT_EQ(h.select_exception_section, enter_exception_section);
  EXPECT_EQ(h.select_eh_frame_section, enter_eh_frame_section);
  EXPECT_EQ(h.record_constructor, record_constructor);
  EXPECT_EQ(h.record_destructor, record_destructor);
}

}  // namespace
