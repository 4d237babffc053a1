/* Tests of the record the passes install for the expander: every slot
   points at the operation it stands for. */
#include "expand/expand.h"
#include "passes/passes.h"
#include "tests/tree/tree-test-setup.h"

namespace {

TEST(ExpandServices, ExpanderRecordSlots)
{
  tree_test_start();
  ASSERT_EQ(expand_passes, &expand_pass_services_record);
  const expand_pass_services &s = *expand_passes;
  EXPECT_EQ(s.control_flow_insn_p, control_flow_insn_p);
  EXPECT_EQ(s.delete_insn_and_dependents, delete_insn_and_dependents);
  EXPECT_EQ(s.read_after_write_conflict_p, read_after_write_conflict_p);
  EXPECT_EQ(s.replacement_for_location, replacement_for_location);
  EXPECT_EQ(sizeof(expand_pass_services), 4 * sizeof(void (*)()));
}

}  // namespace
