/* Tests of the insn-attribute generator on small descriptions: how rules
   compile (extraction first, alternative and processor sets as masks,
   predicates on operands, values by number), how per-pattern rows, class
   selectors and class tables combine, and the errors it reports with
   their file and line. */
#include "generators/md-attr.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Five codes whose names exercise the mode words and pattern lookups. The last number of each
// 1/0/N is the count of operand alternatives, so `*addsi_1` has 0 to 2 and `*movsi_1` has 0 to 7,
// and the sets {2} and {2-4} in the rules below stay inside those ranges.
const char *const codes =
    "- 0 `*addsi_1` 1/0/3: x\n"
    "- 1 `*truncdfsf2_1` 1/0/2: x\n"
    "- 2 `nop` 1/0/0:\n"
    "- 3 `floathitf2` 1/0/2: x\n"
    "- 4 `*movsi_1` 1/0/8: x\n";

// A value's number is its place in the list: unclassified 0, lea 1, inc_dec 2, alu 3, mmx 4. The
// tests look for these numbers in the generated text, so reordering the list breaks them. The nop
// and `*movsi_1` rows must stay last, because the completeness test cuts the text at the nop row
// to remove both.
const char *const type_text =
    "@attribute type\n"
    "- values: unclassified lea inc_dec alu mmx\n"
    "- asm: unclassified\n"
    "- fallback: mmx\n"
    "- complete\n"
    "@rules type\n"
    "| patterns | rule |\n"
    "|---|---|\n"
    "| `*addsi_1` | alt in {2} or got_reference_operand(op2, SI): lea; "
    "inc_dec_constant_operand(op2, SI): inc_dec; alu |\n"
    "| `*truncdfsf2_1` `floathitf2` | tune in {pentiumpro, athlon}: alu; unclassified |\n"
    "| nop | unclassified |\n"
    "| `*movsi_1` | alt in {2-4}: mmx; pic: lea; alu |\n";

// The description is kept beside the generated text so that a test can look at the errors as well
// as the table.
struct generated {
  md_attr::description d;
  std::string table;
};

// Code names are read first because the rules refer to patterns by name, then the type attribute,
// which a test's own text may refer to. Errors are left in the description and the table is still
// written, so each caller checks the errors itself, and faulty descriptions pass through every
// stage too.
void generate(generated &g, const std::string &attributes)
{
  // The file names given here are the ones that appear in front of the line number in reported
  // errors.
  md_attr::read_code_names(g.d, codes, "codes.md");
  md_attr::read_attributes(g.d, type_text, "type.md");
  md_attr::read_attributes(g.d, attributes, "attrs.md");
  md_attr::finish_description(g.d);
  g.table = md_attr::write_attrtab(g.d);
}

/* The case body of CODE in the rules of attribute NAME. */
std::string case_body(const std::string &table, const std::string &name, int code)
{
  // Each search starts where the previous one ended: the function, then the case label, then the
  // first brace block after it. Labels that share a body stand directly above it, so asking for
  // code 1 or code 3 gives the same block. When the function, label or opening brace is absent the
  // result is empty, which makes a test for expected text fail.
  size_t f = table.find("static int " + name + "_of_query(attr_query &q)\n{");
  size_t c = table.find("  case " + std::to_string(code) + ":", f);
  size_t open = table.find("  {\n", c), close = table.find("\n  }\n", open);
  if (f == std::string::npos || c == std::string::npos || open == std::string::npos)
    return "";
  return table.substr(open, close - open);
}

// Follows the rules of three patterns from the description to C++ conditions, checking the order
// of the tests and the number returned for each value.
TEST(MdAttr, RulesCompileToTestsInOrder)
{
  generated g;
  generate(g, "");
  ASSERT_TRUE(g.d.errors.empty()) << g.d.errors[0];
  std::string add = case_body(g.table, "type", 0);
  /* The alternative is read, so the constraint check comes first. */
  EXPECT_EQ(add.find("extract_constrain_insn_cached(insn);"), add.find("extract"));
  // Alternative 2 becomes the mask 1 << 2 = 4. The word "or" turns into ||, op2 into
  // attr_operand(2) and SI into SImode, and the value lea is returned as its number, 1.
  EXPECT_NE(add.find("if (attr_alternative_in(4ull) || got_reference_operand(attr_operand(2), "
                     "SImode))\n      return 1;"),
            std::string::npos)
      << add;
  // The second test of the rule comes after the first, and the closing value without a condition
  // becomes a plain return: inc_dec is 2 and alu is 3.
  EXPECT_NE(add.find("if (inc_dec_constant_operand(attr_operand(2), SImode))\n      return 2;"
                     "\n    return 3;"),
            std::string::npos)
      << add;
  std::string mov = case_body(g.table, "type", 4);
  // The range {2-4} covers alternatives 2, 3 and 4, so the mask is 4 + 8 + 16 = 28.
  EXPECT_NE(mov.find("attr_alternative_in(28ull)"), std::string::npos) << mov;
  // A bare condition word such as pic becomes a call without arguments.
  EXPECT_NE(mov.find("if (attr_pic())\n      return 1;"), std::string::npos) << mov;
  /* Processor sets are bit masks of processor numbers; no operand is read. */
  std::string trunc = case_body(g.table, "type", 1);
  // Two processors give two bits: 40 = 8 + 32, which are bits 3 and 5.
  EXPECT_NE(trunc.find("attr_tune_in(40u)"), std::string::npos) << trunc;
  // An empty body would pass this check as well, so it counts only together with the check above,
  // which shows that the body was found.
  EXPECT_EQ(trunc.find("extract"), std::string::npos) << trunc;
}

// Codes 1 and 3 come from one table row. Code 2 has a rule of its own, so the labels are grouped
// by rule and do not simply run in numeric order.
TEST(MdAttr, SharedRulesShareOneCaseBody)
{
  generated g;
  generate(g, "");
  std::string table = g.table;
  size_t first = table.find("  case 1: /* *truncdfsf2_1 */\n");
  // The position must be real before the label's length is added to it; npos plus a length would
  // wrap round to a small number.
  ASSERT_NE(first, std::string::npos);
  // The label of code 3 has to begin exactly where the label line of code 1 ends, which leaves no
  // room for a body in between.
  EXPECT_EQ(table.find("  case 3: /* floathitf2 */\n"),
            first + strlen("  case 1: /* *truncdfsf2_1 */\n"));
}

// Checks which source decides when several could: a pattern's own row, a row that selects a class,
// or the mode read from the pattern's name. The values are numbered QI 1, HI 2, SI 3, DI 4, SF 5,
// DF 6, XF 7 and TI 8.
TEST(MdAttr, ModeOfTheNameAndClassSelectors)
{
  generated g;
  generate(g,
           "@attribute mode\n- values: unspecified QI HI SI DI SF DF XF TI\n"
           "- asm: unspecified\n- fallback: name\n"
           "@rules mode\n| patterns | rule |\n|---|---|\n"
           "| class:unclassified | DI |\n| `*truncdfsf2_1` | HI |\n");
  ASSERT_TRUE(g.d.errors.empty()) << g.d.errors[0];
  /* The last mode word of the name, tf reading as XF; none: unspecified. */
  EXPECT_NE(case_body(g.table, "mode", 0).find("return 3;"), std::string::npos);
  // The name floathitf2 holds both hi and tf. The later one decides, so the result is XF, 7, and
  // not HI, 2.
  EXPECT_NE(case_body(g.table, "mode", 3).find("return 7;"), std::string::npos);
  EXPECT_NE(case_body(g.table, "mode", 4).find("return 3;"), std::string::npos);
  /* nop is unclassified by a constant rule, so the selector reaches it;
     *truncdfsf2_1's own row wins over the name. */
  EXPECT_NE(case_body(g.table, "mode", 2).find("return 4;"), std::string::npos);
  // The name alone would end in sf, which is 5, but the row gives HI, 2. The class selector does
  // not apply either, since this pattern's type depends on the processor and is not a constant.
  EXPECT_NE(case_body(g.table, "mode", 1).find("return 2;"), std::string::npos);
}

// With the fallback "class" the value comes from a table keyed by the instruction's type, which is
// compiled into one helper function that the per-code cases call.
TEST(MdAttr, ClassRulesDispatchOnTheType)
{
  generated g;
  generate(g,
           "@attribute memory\n- values: none load\n- asm: none\n- fallback: class\n"
           "@classes memory\n| classes | rule |\n|---|---|\n"
           "| lea mmx | none |\n| default | operand_is_memory(op1): load; none |\n"
           "@rules memory\n| patterns | rule |\n|---|---|\n| nop | class |\n");
  ASSERT_TRUE(g.d.errors.empty()) << g.d.errors[0];
  // The row "lea mmx" becomes two labels on one body, with the type numbers 1 and 4. The type is
  // taken through the query and not worked out again from the insn.
  EXPECT_NE(g.table.find("static int memory_by_class(attr_query &q)\n{\n"
                         "  [[maybe_unused]] rtx insn = q.insn;\n  switch (attr_query_type(q)) {\n"
                         "  case 1:\n  case 4:\n"),
            std::string::npos)
      << g.table;
  // A pattern row can also name the class table explicitly, and this compiles to a call of the
  // same helper.
  EXPECT_NE(case_body(g.table, "memory", 2).find("return memory_by_class(q);"), std::string::npos);
}

/* An attribute that adds up others calls their rules on its own query:
   the insn is framed once, and the class is asked for once a query. */
TEST(MdAttr, ReferencesShareTheQuery)
{
  generated g;
  // size and wide list no values, so they are plain numbers and may use arithmetic. memory has the
  // values none 0 and load 1, and these numbers are what the sum in size adds.
  generate(g, "@attribute memory\n- values: none load\n- asm: none\n- fallback: class\n"
              "@classes memory\n| classes | rule |\n|---|---|\n| default | none |\n"
              "@attribute size\n- asm: 9\n- fallback: 1 + memory\n"
              "@attribute wide\n- asm: 0\n- fallback: memory == load: 2; 1\n");
  ASSERT_TRUE(g.d.errors.empty()) << g.d.errors[0];
  EXPECT_NE(g.table.find("return 1 + memory_of_query(q);"), std::string::npos) << g.table;
  // The value name is replaced by its number within memory, so load is compared as 1.
  EXPECT_NE(g.table.find("if ((memory_of_query(q) == 1))"), std::string::npos) << g.table;
  // Only the entry point that starts from an insn builds a query. It sets the type to -1, meaning
  // not asked yet.
  EXPECT_NE(g.table.find("  attr_query q = {insn, code, -1};\n  return size_of_query(q);"),
            std::string::npos);
  // The type is worked out at the first request and then kept in the query. The marker has to be
  // negative because 0 is a real class, unclassified.
  EXPECT_NE(g.table.find("  if (q.type < 0)\n    q.type = type_of_query(q);\n  return q.type;"),
            std::string::npos);
  // A call to the entry point that takes an insn would build a second query and lose the type
  // already stored in the first.
  EXPECT_EQ(g.table.find("get_attr_memory(insn)"), std::string::npos);
}

/* Each faulty description -> the start of the first error. */
struct error_case {
  // Shown by SCOPED_TRACE in a failure message, so that the failing row of the table can be found.
  const char *what;
  // Read as attrs.md after the good type attribute, so a case may refer to type and its classes.
  const char *text;
  // Compared as a prefix; the real message may continue after it.
  const char *error;
};

const error_case error_cases[] = {
  {"unknown pattern", "@attribute a\n- asm: 0\n- fallback: 0\n@rules a\n| p | r |\n|-|-|\n"
   "| `*nothing` | 1 |\n", "attrs.md:7: no insn code is named *nothing"},
  {"pattern given twice", "@attribute a\n- asm: 0\n- fallback: 0\n@rules a\n| p | r |\n|-|-|\n"
   "| nop | 1 |\n| nop | 2 |\n", "attrs.md:8: a of nop given twice (also attrs.md:7)"},
  {"unknown condition word", "@attribute a\n- asm: 0\n- fallback: 0\n@rules a\n| p | r |\n"
   "|-|-|\n| nop | sunny: 1; 0 |\n", "attrs.md:7: unknown condition word 'sunny'"},
  {"value outside the set", "@attribute a\n- values: x y\n- asm: x\n- fallback: x\n@rules a\n"
   "| p | r |\n|-|-|\n| nop | z |\n", "attrs.md:8: unknown value 'z'"},
  {"test of a value the other attribute lacks", "@attribute a\n- asm: 0\n- fallback: 0\n"
   "@rules a\n| p | r |\n|-|-|\n| nop | type == sse: 1; 0 |\n",
   "attrs.md:7: attribute type has no value sse"},
  {"class table with a hole", "@attribute a\n- asm: 0\n- fallback: class\n@classes a\n"
   "| c | r |\n|-|-|\n| lea inc_dec alu mmx | 1 |\n",
   "attrs.md:1: the class rules of a do not cover unclassified"},
  {"unknown class", "@attribute a\n- asm: 0\n- fallback: class\n@classes a\n| c | r |\n"
   "|-|-|\n| lea jump | 1 |\n| default | 0 |\n", "attrs.md:7: no instruction class is named jump"},
  {"missing asm value", "@attribute a\n- fallback: 0\n",
   "attrs.md:1: attribute a needs asm and fallback values"},
  {"trailing text", "@attribute a\n- asm: 0\n- fallback: 0\n@rules a\n| p | r |\n|-|-|\n"
   "| nop | 1 2 |\n", "attrs.md:7: text after the final value: '2'"},
  {"bad alternative set", "@attribute a\n- asm: 0\n- fallback: 0\n@rules a\n| p | r |\n"
   "|-|-|\n| nop | alt in {3-1}: 1; 0 |\n", "attrs.md:7: bad set member 3"},
};

/* Each description's first error starts with the expected text. */
template <size_t N>
void expect_first_errors(const error_case (&cases)[N])
{
  // The array is taken by reference so that its length is deduced, which lets tables of different
  // sizes share this loop.
  for (const error_case &c : cases) {
    SCOPED_TRACE(c.what);
    generated g;
    generate(g, c.text);
    // Guards the access to the first error below. A failed ASSERT returns from this helper, so the
    // remaining cases of the table are not run.
    ASSERT_FALSE(g.d.errors.empty());
    EXPECT_EQ(g.d.errors[0].compare(0, strlen(c.error), c.error), 0) << g.d.errors[0];
  }
}

TEST(MdAttr, FaultyDescriptionsAreReported)
{
  expect_first_errors(error_cases);
}

// Reads the inputs itself instead of calling generate, which would load the whole type text.
TEST(MdAttr, CompleteAttributeNeedsEveryCode)
{
  generated g;
  md_attr::read_code_names(g.d, codes, "codes.md");
  std::string partial = type_text;
  // Cutting at the nop row leaves rules for codes 0, 1 and 3 only, so 2 and 4 are without one.
  partial.resize(partial.find("| nop |"));
  md_attr::read_attributes(g.d, partial, "type.md");
  md_attr::finish_description(g.d);
  // The count must be exact: one error for each uncovered code, in code order, both placed at the
  // @attribute line.
  ASSERT_EQ(g.d.errors.size(), 2u);
  EXPECT_EQ(g.d.errors[0], "type.md:1: no type rule for 2 nop");
  EXPECT_EQ(g.d.errors[1], "type.md:1: no type rule for 4 *movsi_1");
}

// The first unit has two instances, all three optional operations and a conflict condition on its
// second rule. The second unit names no operations and has one unconditional rule, so the two
// cover the full and the minimal form of a unit.
const char *const units_text =
    "@unit first\n- index: 0\n- instances: 2\n- operations: conflict range blockage\n"
    "- used: tune == pentium\n"
    "| rule | condition | ready | issue | conflict |\n|---|---|---|---|---|\n"
    "| 1 | type == lea | 4 | 3 | |\n"
    "| 2 | type == alu | 2 | 2 | type == mmx |\n"
    "@unit second\n- index: 1\n- instances: 1\n- used: tune == k6 and type == alu\n"
    "| rule | condition | ready | issue | conflict |\n|---|---|---|---|---|\n"
    "| 0 | always | 5 | 1 | |\n";

// Compares the unit table entries and the generated cost functions with the two units described
// above.
TEST(MdAttr, FunctionUnitsCompileToOperationsAndTable)
{
  generated g;
  generate(g, units_text);
  ASSERT_TRUE(g.d.errors.empty()) << g.d.errors[0];
  /* Mask, instances, concurrency, fallback cost, issue maximum, operations. */
  EXPECT_NE(g.table.find("{\"first\", 0x1, 2, 0, 0, 3, first_unit_ready_cost, "
                         "first_unit_conflict_cost, 3, first_unit_blockage_range, "
                         "first_unit_blockage}"), std::string::npos);
  // The mask is one bit at the unit's index, so index 1 gives 0x2. Operations that the unit does
  // not ask for are null, while the ready cost is present in both entries.
  EXPECT_NE(g.table.find("{\"second\", 0x2, 1, 0, 1, 1, second_unit_ready_cost, nullptr, 1, "
                         "nullptr, nullptr}"), std::string::npos);
  /* The range starts from the rules without a conflict and adds the others. */
  EXPECT_NE(g.table.find("int lo = 3, hi = 3, d;\n  d = first_conflict_1(insn) ? 2 : 0;"),
            std::string::npos);
  /* The candidate is framed only where a conflict condition reads it. */
  size_t blockage = g.table.find("static int first_blockage_of");
  // Rules are counted from zero in the generated code, so case 1 is the second row, the alu rule
  // with issue delay 2 and a conflict on mmx.
  size_t case1 = g.table.find("  case 1:", blockage);
  // The first framing of the candidate after the function's start must be the line right below the
  // case 1 label. Framing it earlier, for the lea rule that has no conflict condition, would move
  // that position and fail the test.
  EXPECT_EQ(g.table.find("    attr_unit_frame(candidate", blockage),
            g.table.find("\n", case1) + 1);
  EXPECT_NE(g.table.find("return first_conflict_1(candidate) ? 2 : 0;"), std::string::npos);
  // The lea rule, type 1, has the ready delay 4. It is tested only while the cost found so far is
  // below 4, since otherwise it could not raise it.
  EXPECT_NE(g.table.find("if (ready < 4 && ((get_attr_type(insn) == 1)))"), std::string::npos);
  std::string header = md_attr::write_attr_header(g.d);
  EXPECT_NE(header.find("constexpr int function_unit_count = 2;"), std::string::npos);
}

const error_case unit_error_cases[] = {
  {"two units on one index",
   "@unit a\n- index: 0\n- instances: 1\n- used: always\n| r | c | re | i | co |\n|-|-|-|-|-|\n"
   "| 0 | always | 1 | 1 | |\n@unit b\n- index: 0\n- instances: 1\n- used: always\n"
   "| r | c | re | i | co |\n|-|-|-|-|-|\n| 0 | always | 1 | 1 | |\n",
   "attrs.md:8: unit b has the index of a"},
  {"conflict without blockage",
   "@unit a\n- index: 0\n- instances: 1\n- used: always\n| r | c | re | i | co |\n|-|-|-|-|-|\n"
   "| 0 | always | 1 | 1 | type == lea |\n",
   "attrs.md:1: unit a has conflict conditions but no blockage operation"},
  {"four instances",
   "@unit a\n- index: 0\n- instances: 4\n- used: always\n| r | c | re | i | co |\n|-|-|-|-|-|\n"
   "| 0 | always | 1 | 1 | |\n",
   "attrs.md:1: unit a needs 1 to 3 instances"},
  {"unknown operation", "@unit a\n- operations: conflicts\n", "attrs.md:2: unknown unit operation"},
  {"a row without delays",
   "@unit a\n- index: 0\n- instances: 1\n- used: always\n| r | c | re | i | co |\n|-|-|-|-|-|\n"
   "| 0 | always | x | 1 | |\n",
   "attrs.md:7: a unit rule needs a condition and two delays"},
  {"a blockage past the scheduler's cache",
   "@unit a\n- index: 0\n- instances: 1\n- operations: blockage\n- used: always\n"
   "| r | c | re | i | co |\n|-|-|-|-|-|\n| 0 | always | 300 | 300 | |\n",
   "attrs.md:1: unit a blocks for more than 255 cycles"},
  {"a bad condition",
   "@unit a\n- index: 0\n- instances: 1\n- used: always\n| r | c | re | i | co |\n|-|-|-|-|-|\n"
   "| 0 | type == nothing | 1 | 1 | |\n",
   "attrs.md:7: attribute type has no value nothing"},
};

TEST(MdAttr, FaultyUnitsAreReported)
{
  expect_first_errors(unit_error_cases);
}

}  // namespace
