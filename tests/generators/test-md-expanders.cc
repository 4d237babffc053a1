/* tests/generators/test-md-expanders.cc: the @expanders block: its rows,
   their errors and checks, and the generator written for a finished and
   for a pending expander. */
#include "generators/md.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Code 901 has a scratch as its third operand, which the generator test needs to show that it is
// left out of the arguments.
const char *const base =
    "@predicates\n| short | predicate |\n|---|---|\n| reg | operand_is_register |\n"
    "| scratch | operand_is_scratch |\n"
    "@insns\n"
    "- 900 `movdi` 0/0/0: reg:DI; reg:DI\n"
    "- 901 `negdi2` 0/0/0: reg:DI; reg:DI; scratch:DI\n"
    "- 902 `jumpit` 0/0/0: reg:DI\n";

// Tests append rows straight after this header, so it ends with a complete separator line.
const char *const header = "@expanders\n| insn code | name | pattern | body |\n|---|---|---|---|\n";

// A semicolon in the pattern column separates the elements to emit, and "none" gives an empty
// list, so the first row yields two elements and the second yields no elements and only a body.
TEST(MdExpanders, RowsAreRead)
{
  md_description d;
  std::string text = std::string(base) + header
                     + "| 900 | movdi | (set %0 %1) ; (use %2) | prepare(DImode) |\n"
                       "| 902 | jumpit | none | body_b |\n";
  ASSERT_TRUE(md_read_text(d, text, "t.md")) << d.errors[0];
  md_derive(d);
  md_check(d);
  EXPECT_TRUE(d.errors.empty()) << d.errors[0];
  ASSERT_EQ(d.expanders.size(), 2u);
  EXPECT_EQ(d.expanders[0].code, 900);
  EXPECT_EQ(d.expanders[0].elements.size(), 2u);
  EXPECT_EQ(d.expanders[0].body, "prepare(DImode)");
  // Writing the parsed element back as text shows that the second half of the column was parsed
  // whole, without the blanks around the semicolon.
  EXPECT_EQ(md_expr_text(d.expanders[0].elements[1]), "(use %2)");
  EXPECT_TRUE(d.expanders[1].elements.empty());
}

// These rows are refused while the text is being read, unlike those of the next test, which read
// well and fail only when checked.
TEST(MdExpanders, MalformedRowsAreErrors)
{
  struct {
    const char *row;
    const char *message;
  } cases[] = {
    {"| 12 | movdi | none | body |\n", "bad expander insn code"},
    {"| 900 | | none | body |\n", "needs an insn code and a name"},
    {"| 900 | movdi | (set %0 | body |\n", "pattern"},
  };
  for (auto &c : cases) {
    md_description d;
    // The return value and the message are both checked: reading must report failure and leave the
    // reason as the first error.
    EXPECT_FALSE(md_read_text(d, std::string(base) + header + c.row, "t.md")) << c.row;
    ASSERT_FALSE(d.errors.empty());
    EXPECT_NE(d.errors[0].find(c.message), std::string::npos) << d.errors[0];
  }
}

// Each row is well formed by itself but contradicts something else: the name in the insn table,
// the need for a pattern or a body, or an earlier row for the same code.
TEST(MdExpanders, ChecksAgainstTheInsnTable)
{
  struct {
    const char *rows;
    const char *message;
  } cases[] = {
    {"| 900 | movsi | none | body |\n", "the insn table says 'movdi'"},
    {"| 900 | movdi | none | none |\n", "emits nothing and names no body"},
    {"| 900 | movdi | none | a |\n| 900 | movdi | none | b |\n", "has a second generator"},
  };
  for (auto &c : cases) {
    md_description d;
    ASSERT_TRUE(md_read_text(d, std::string(base) + header + c.rows, "t.md")) << d.errors[0];
    md_derive(d);
    md_check(d);
    bool found = false;
    for (const std::string &m : d.errors)
      found |= m.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << c.rows;
  }
  /* A pending name mismatch is only counted. */
  md_description d;
  // With a number after it, @pending covers just that code, so the wrong name for 900 becomes a
  // warning instead of an error.
  ASSERT_TRUE(md_read_text(d, std::string(base) + "@pending 900\n" + header
                                  + "| 900 | movsi | none | body |\n", "t.md"));
  md_derive(d);
  md_check(d);
  EXPECT_TRUE(d.errors.empty()) << d.errors[0];
  EXPECT_FALSE(d.warnings.empty());
}

// A file that cannot be opened gives an empty string, so an output that was not written shows up
// as expected text not being found.
std::string read_file(const std::string &path)
{
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes the real output files to a temporary directory and looks for the pieces of generated code
// that a finished and a pending expander must have.
TEST(MdExpanders, GeneratorsAreWritten)
{
  md_description d;
  // The two finished expanders come before the @pending line. Code 902 stands in a second
  // @expanders table after it, so one description holds both kinds.
  std::string text = std::string(base) + header
                     + "| 900 | movdi | (set %0 %1) | prepare(DImode) |\n"
                       "| 901 | negdi2 | (set %0 (neg:DI %1)) | none |\n"
                       "@pending 902\n"
                       "@expanders\n| insn code | name | pattern | body |\n|---|---|---|---|\n"
                       "| 902 | jumpit | none | body_b |\n";
  ASSERT_TRUE(md_read_text(d, text, "t.md")) << d.errors[0];
  md_derive(d);
  // This must be a writable array and not a pointer to a literal, because mkdtemp replaces the X
  // characters in place with the name it creates.
  char dir[] = "/tmp/md-expanders-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  ASSERT_TRUE(md_write_outputs(d, dir));
  std::string emit = read_file(std::string(dir) + "/insn-emit.cc");
  std::string header_text = read_file(std::string(dir) + "/insn-emit.h");
  std::string codes = read_file(std::string(dir) + "/insn-codes.cc");
  /* The body gets the operand array last; FAIL drops the sequence;
     PATTERN hands back the body's lone pattern; EMIT emits the elements
     from the array. */
  EXPECT_NE(emit.find("int how = prepare(DImode, operands);"), std::string::npos);
  // The open sequence has to be finished before the early return, or later insns would still be
  // collected in it.
  EXPECT_NE(emit.find("if (how == MD_EXPAND_FAIL) {\n    finish_sequence();\n    return nullptr;"),
            std::string::npos);
  EXPECT_NE(emit.find("if (how == MD_EXPAND_PATTERN) {\n    finish_sequence();\n"
                      "    return operands[0];"),
            std::string::npos);
  // The marks %0 and %1 become elements of the operand array, so the emitted pattern uses whatever
  // the body has stored there.
  EXPECT_NE(emit.find("md_emit_expander_element(gen_rtx(SET, VOIDmode, operands[0], operands[1]));"),
            std::string::npos);
  /* The scratch operand is no argument. */
  EXPECT_NE(header_text.find("rtx gen_negdi2(rtx operand0, rtx operand1);"), std::string::npos);
  // The insn code is made available to callers as a named constant built from the expander's name.
  EXPECT_NE(header_text.find("CODE_FOR_movdi = 900,"), std::string::npos);
  /* A pending expander stops plainly and is not in the insn-code table. */
  EXPECT_NE(emit.find("md_expander_not_written(\"gen_jumpit\");"), std::string::npos);
  EXPECT_NE(codes.find("(insn_generator_fn) gen_movdi"), std::string::npos);
  // The check above shows that the table was written, so the absence of gen_jumpit here is not
  // just the result of an empty file.
  EXPECT_EQ(codes.find("(insn_generator_fn) gen_jumpit"), std::string::npos);
  // After mkdtemp the array holds the actual directory name, so only the directory created by this
  // test is removed.
  std::string cleanup = std::string("rm -rf ") + dir;
  EXPECT_EQ(system(cleanup.c_str()), 0);
}

}  // namespace
