/* Tests of asm statement checks: output and input constraints, matching
   numbers, named operands in templates and constraints, alternative
   counts, and the insn an asm with operands becomes. */
#include "expand/expand-internal.h"
#include "c/c.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Start-up runs once per process: the static flag keeps a repeated run of the suite from building
// the tables twice. The tests share no other state, since each one makes its own operand lists and
// constraint arrays.
class AsmTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      init_operation_tables();
      init_statement_obstack();
      done = true;
    }
  }
  /* An operand list node: (name or null, constraint) and no value. */
  static tree operand(const char *name, const char *constraint, tree chain = nullptr)
  {
    // The length counts the terminating null, so "=r" is passed with length 3.
    tree text = make_string_constant((int32_t) strlen(constraint) + 1, constraint);
    tree id = name ? identifier_for_text(name) : nullptr;
    // CHAIN is the rest of the list, so nested calls read in operand order: operand("o", "=r",
    // operand(nullptr, "=m")) has "o" first and the unnamed "=m" second.
    return cons_list_node(make_list_node(id, text), nullptr, chain);
  }
  static tree string(const char *text)
  {
    return make_string_constant((int32_t) strlen(text) + 1, text);
  }
};

struct output_case {
  const char *constraint;
  const char *stored;
  bool mem, reg, inout;
};

// The stored form begins with "=": "+r" becomes "=r" with inout set, and in "r=" the sign moves to
// the front. The mem and reg flags join all alternatives, so "=&r,o" sets reg from the "r" and mem
// from the "o". An immediate letter as in "=i" sets neither.
TEST_F(AsmTest, OutputConstraintsAreCanonicalWithTheirFlags)
{
  static const output_case cases[] = {
      {"=r", "=r", false, true, false},  {"+r", "=r", false, true, true},
      {"r=", "=r", false, true, false},  {"=m", "=m", true, false, false},
      {"=g", "=g", true, true, false},   {"+rm", "=rm", true, true, true},
      {"=a", "=a", false, true, false},  {"=Z", "=Z", true, true, false},
      {"=&r,o", "=&r,o", true, true, false}, {"=i", "=i", false, false, false},
  };
  for (const output_case &c : cases) {
    // A copy, because the call may replace the pointer, while the table's own text is still needed
    // to label a failure.
    const char *constraint = c.constraint;
    // mem and reg start true, so a row that expects false passes only if the call clears them.
    // inout starts false and must be set by the "+" rows.
    bool mem = true, reg = true, inout = false;
    ASSERT_TRUE(check_output_constraint(&constraint, 0, 1, 1, &mem, &reg, &inout));
    EXPECT_STREQ(constraint, c.stored) << c.constraint;
    EXPECT_EQ(mem, c.mem) << c.constraint;
    EXPECT_EQ(reg, c.reg) << c.constraint;
    EXPECT_EQ(inout, c.inout) << c.constraint;
  }
}

// A lone number makes the scan go over to the output's constraint, so the pointer itself changes
// from "0" to "=m". With a letter after it, as in "0r", the pointer stays and only the "r" counts:
// mem stays false although output 0 is "=m".
TEST_F(AsmTest, InputMatchingNumbersTakeTheOutputConstraint)
{
  const char *constraints[] = {"=m", "0", "0r", "%0"};
  struct { int index; const char *scan; bool mem, reg; } cases[] = {
      {1, "=m", true, false},   /* lone "0": the output's "=m" from index 1 */
      {2, "0r", false, true},   /* "0r": the "r" after the number */
      {3, "=m", true, false},   /* "%0": lone after a leading "%" */
  };
  for (auto &c : cases) {
    const char *constraint = constraints[c.index];
    bool mem = false, reg = false;
    // The array holds the single output first, so index 1 is input 0, and c.index - 1 gives the
    // input's own number.
    ASSERT_TRUE(check_input_constraint(&constraint, c.index - 1, 4, 1, 0, constraints,
                                       &mem, &reg));
    EXPECT_STREQ(constraint, c.scan) << c.index;
    EXPECT_EQ(mem, c.mem) << c.index;
    EXPECT_EQ(reg, c.reg) << c.index;
  }
}

// Flags join over letters and alternatives: "o,r" allows both memory and a register, while in "nV"
// only the "V" adds anything. The flags start false here, so a false in the table means that no
// letter set it.
TEST_F(AsmTest, InputLettersTable)
{
  struct { const char *constraint; bool mem, reg; } cases[] = {
      {"r", false, true}, {"m", true, false}, {"g", true, true}, {"i", false, false},
      {"q", false, true}, {"Z", true, true},  {"o,r", true, true}, {"nV", true, false},
  };
  const char *constraints[] = {"=r", nullptr};
  for (auto &c : cases) {
    const char *constraint = c.constraint;
    bool mem = false, reg = false;
    ASSERT_TRUE(check_input_constraint(&constraint, 0, 2, 1, 0, constraints, &mem, &reg));
    EXPECT_EQ(mem, c.mem) << c.constraint;
    EXPECT_EQ(reg, c.reg) << c.constraint;
  }
}

// The number is larger than any 64-bit integer can hold, so a plain conversion could wrap to some
// small index. It has to end in the ordinary error for a bad operand number. EXPECT_EXIT runs the
// call in a child process, so the exit does not end the test program.
TEST_F(AsmTest, HugeMatchingNumberIsAnErrorNotAnIndex)
{
  const char *constraints[] = {"=r", "99999999999999999999"};
  const char *constraint = constraints[1];
  bool mem, reg;
  EXPECT_EXIT(check_input_constraint(&constraint, 0, 1, 1, 0, constraints, &mem, &reg),
              ::testing::ExitedWithCode(1),
              "matching constraint references invalid operand number");
}

// Each failing call runs in its own child process, so the pointers and flags here keep their
// values from one check to the next.
TEST_F(AsmTest, ConstraintErrors)
{
  bool mem, reg, inout;
  const char *lacks = "r", *twice = "=r+", *digit = "=r0", *last = "=%r";
  EXPECT_EXIT(check_output_constraint(&lacks, 0, 0, 1, &mem, &reg, &inout),
              ::testing::ExitedWithCode(1), "output operand constraint lacks `='");
  EXPECT_EXIT(check_output_constraint(&twice, 0, 0, 1, &mem, &reg, &inout),
              ::testing::ExitedWithCode(1), "incorrectly positioned");
  EXPECT_EXIT(check_output_constraint(&digit, 0, 0, 1, &mem, &reg, &inout),
              ::testing::ExitedWithCode(1), "matching constraint not valid in output operand");
  EXPECT_EXIT(check_output_constraint(&last, 0, 0, 1, &mem, &reg, &inout),
              ::testing::ExitedWithCode(1), "constraint used with last operand");
  // The same text as the failing case before it, but the third argument now announces one input,
  // so operand 0 is no longer the last and "%" has a neighbour to commute with.
  const char *not_last = "=%r";
  EXPECT_TRUE(check_output_constraint(&not_last, 0, 1, 1, &mem, &reg, &inout));
  const char *constraints[] = {"=r", "r&"};
  const char *amp = constraints[1];
  EXPECT_EXIT(check_input_constraint(&amp, 0, 1, 1, 0, constraints, &mem, &reg),
              ::testing::ExitedWithCode(1), "input operand constraint contains `&'");
}

// Operands are numbered with outputs first: "o" is 0, the "=m" is 1, "i" is 2, and the two unnamed
// inputs are 3 and 4. Thus %[i] becomes %2, and %k[o] keeps its letter and becomes %k0. The plain
// %1 passes through unchanged, and "[i],[o]" becomes "2,0".
TEST_F(AsmTest, TemplateAndConstraintSubstitution)
{
  tree outputs = operand("o", "=r", operand(nullptr, "=m"));
  tree inputs = operand("i", "r", operand(nullptr, "[o]", operand(nullptr, "[i],[o]")));
  const char *constraints[5];
  tree result = substitute_asm_operand_names(string("mov %[i], %[o]; %k[o] %1"), outputs,
                                             inputs, constraints);
  EXPECT_STREQ(result->str.pointer, "mov %2, %0; %k0 %1");
  // The result's length leaves out the terminating null, unlike the length that string() passes
  // in.
  EXPECT_EQ(result->str.length, (int32_t) strlen("mov %2, %0; %k0 %1"));
  EXPECT_STREQ(constraints[0], "=r");
  EXPECT_STREQ(constraints[1], "=m");
  EXPECT_STREQ(constraints[2], "r");
  EXPECT_STREQ(constraints[3], "0");
  EXPECT_STREQ(constraints[4], "2,0");
}

TEST_F(AsmTest, NameErrors)
{
  tree outputs = operand("o", "=r");
  const char *constraints[2];
  EXPECT_EXIT(substitute_asm_operand_names(string("%[p]"), outputs, nullptr, constraints),
              ::testing::ExitedWithCode(1), "undefined named operand 'p'");
  EXPECT_EXIT(substitute_asm_operand_names(string("%[o"), outputs, nullptr, constraints),
              ::testing::ExitedWithCode(1), "missing close brace for named operand");
  // Names must be unique across both lists together, not just within the outputs or within the
  // inputs.
  EXPECT_EXIT(check_asm_operand_names(outputs, operand("o", "r")),
              ::testing::ExitedWithCode(1), "duplicate asm operand name 'o'");
  EXPECT_TRUE(check_asm_operand_names(outputs, operand("p", "r")));
}

// Alternatives are one more than the commas, and every operand must have the same number: "=r,m"
// and "0,0" have two each, while "r" has one. Having no operands at all is accepted.
TEST_F(AsmTest, AlternativeCounts)
{
  EXPECT_TRUE(check_asm_alternative_counts(nullptr, nullptr));
  EXPECT_TRUE(check_asm_alternative_counts(operand(nullptr, "=r,m"), operand(nullptr, "0,0")));
  EXPECT_EXIT(check_asm_alternative_counts(operand(nullptr, "=r,m"), operand(nullptr, "r")),
              ::testing::ExitedWithCode(1), "differ in number of alternatives");
  std::string many = "=r";
  // 29 commas make 30 alternatives, the largest count accepted; the ",r" appended after the check
  // makes 31 and fails.
  for (int i = 0; i < 29; i++)
    many += ",r";
  EXPECT_TRUE(check_asm_alternative_counts(operand(nullptr, many.c_str()), nullptr));
  many += ",r";
  EXPECT_EXIT(check_asm_alternative_counts(operand(nullptr, many.c_str()), nullptr),
              ::testing::ExitedWithCode(1), "too many alternatives in `asm'");
  EXPECT_EQ(count_char_occurrences(',', "a,b,,c"), 3);
  EXPECT_EQ(count_char_occurrences('x', ""), 0);
}

} // namespace
