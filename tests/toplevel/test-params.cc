/* Tests of the --param parameters: lookups by name in registration order,
   reads by index, and the two errors. */
#include "toplevel/toplevel.h"

#include <gtest/gtest.h>

namespace {

// Rebuilds the global parameter table from the defaults before each test, so indexes start at 0
// again and no value set by one test reaches the next. The tests write through set_param_value,
// which finds a record by name, and read back by index, which shows which record the name reached.
struct Parameters : testing::Test {
  void SetUp() override
  {
    free(parameter_array);
    parameter_array = nullptr;
    parameter_count = 0;
    add_parameters(default_parameter_table, default_parameter_count);
  }
};

TEST_F(Parameters, DefaultsReadByIndex)
{
  EXPECT_EQ(parameter_count, 6u);
  EXPECT_EQ(param_value(param_max_inline_insns), 600);
  EXPECT_STREQ(parameter_array[param_max_gcse_passes].name, "max-gcse-passes");
  EXPECT_EQ(param_value(param_max_gcse_memory), 52428800);
}

TEST_F(Parameters, SetByNameChangesThatIndexOnly)
{
  set_param_value("max-gcse-passes", 3);
  set_param_value("max-inline-insns", 300);
  EXPECT_EQ(param_value(param_max_gcse_passes), 3);
  EXPECT_EQ(param_value(param_max_inline_insns), 300);
  EXPECT_EQ(param_value(param_max_gcse_memory), 52428800);
}

TEST_F(Parameters, LaterTablesFollowAndTheFirstNameWins)
{
  static const parameter_entry more[] = {
      {"max-gcse-passes", 9, "a second record of the same name"},
      {"extra-limit", 5, "a further parameter"},
  };
  // The six defaults hold indexes 0 to 5, so these two records land at 6 and 7.
  add_parameters(more, 2);
  ASSERT_EQ(parameter_count, 8u);
  set_param_value("max-gcse-passes", 4);
  set_param_value("extra-limit", 6);
  EXPECT_EQ(param_value(param_max_gcse_passes), 4);
  // The duplicate keeps its 9 because the set by name reached the default's record.
  EXPECT_EQ(parameter_array[6].value, 9);
  EXPECT_EQ(parameter_array[7].value, 6);
}

using ParametersDeathTest = Parameters;

TEST_F(ParametersDeathTest, UnknownNameAndMinusOneAreErrors)
{
  EXPECT_EXIT(set_param_value("nosuch", 1), testing::ExitedWithCode(1),
              "invalid parameter `nosuch'\ncompilation terminated.\n");
  // A name one letter short of a registered one must not match it.
  EXPECT_EXIT(set_param_value("max-gcse-passe", 1), testing::ExitedWithCode(1),
              "invalid parameter `max-gcse-passe'");
  EXPECT_EXIT(set_param_value("max-inline-insns", -1), testing::ExitedWithCode(1),
              "invalid parameter value `-1'");
}

}  // namespace
