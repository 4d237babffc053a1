/* tests/generators/test-md-read.cc: the description reader: the worked
   example, the RTL notation, unspec names, conditions and their C++, and
   the errors a malformed file reports. */
#include "generators/md.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

// Runs the reader over text whose result is known: whole files through md_read_text and
// md_read_file, templates through md_parse_rtl, conditions through md_parse_condition and then
// md_condition_cxx. Good input is mostly compared in printed form; bad input must give a null or
// false result, in most tests together with a message. Only the worked example needs a file on
// disk, looked up under ZORB_TEST_SRCDIR or, when that is unset, under tests relative to the
// working directory.
std::string source_dir()
{
  const char *dir = getenv("ZORB_TEST_SRCDIR");
  return dir ? dir : "tests";
}

TEST(MdRead, WorkedExampleReadsWithoutErrors)
{
  md_description d;
  ASSERT_TRUE(md_read_file(d, source_dir() + "/generators/md-example.md", "md-example.md"));
  md_derive(d);
  md_check(d);
  EXPECT_TRUE(d.errors.empty()) << d.errors[0];
  // insns is indexed by insn code, patterns by position: the division pattern below is patterns[4]
  // although its code is 267.
  EXPECT_EQ(d.insns[60].name, "*movqi_1");
  EXPECT_EQ(d.insns[60].n_alternatives, 7);
  ASSERT_EQ(d.insns[267].operands.size(), 3u);
  EXPECT_EQ(d.insns[267].operands[1].predicate, "operand_is_register");
  EXPECT_EQ(d.insns[59].operands[1].predicate, "nonmemory_non_eliminable_operand");
  ASSERT_EQ(d.patterns.size(), 5u);
  const md_pattern &udiv = d.patterns[4];
  EXPECT_EQ(udiv.code, 267);
  EXPECT_EQ(udiv.omit, 1);
  EXPECT_EQ(md_expr_text(udiv.tmpl),
            "(parallel [(set op0:QI operand_is_register (udiv:QI op1:HI operand_is_register "
            "op2:QI operand_is_nonimmediate)) (clobber (reg:CC 17))])");
  ASSERT_EQ(d.generators.size(), 2u);
  // A generator's RTL names its arguments %0, %1 and so on, without the predicates that the
  // operands of a template carry.
  EXPECT_EQ(md_expr_text(d.generators[0].rtl),
            "(parallel [(set %0 (div:QI %1 %2)) (clobber (reg:CC 17))])");
}

TEST(MdRead, RtlNotation)
{
  // Printing gives the text back unchanged except for named registers, which come out as numbers:
  // fpsr as 18, st(1) as 9 and flags as 17.
  struct {
    const char *text, *printed;
  } cases[] = {
    {"(set (mem:QI op0:DI movabs_source_operand) op1:QI operand_is_nonmemory)",
     "(set (mem:QI op0:DI movabs_source_operand) op1:QI operand_is_nonmemory)"},
    {"(set op0:QI operand_is_register (op1:QI int_flags_comparison_operator (reg 17) "
     "(const_int 0)))",
     "(set op0:QI operand_is_register (op1:QI int_flags_comparison_operator (reg 17) "
     "(const_int 0)))"},
    {"(unspec_volatile [(const_int 0)] 31)", "(unspec_volatile [(const_int 0)] 31)"},
    {"(call (mem:QI op0 direct_call_symbol_operand) op1 any)",
     "(call (mem:QI op0 direct_call_symbol_operand) op1 any)"},
    {"(subreg:QI (zero_extract:SI op1 high_byte_register_operand (const_int 8) "
     "(const_int 8)) 0)",
     "(subreg:QI (zero_extract:SI op1 high_byte_register_operand (const_int 8) "
     "(const_int 8)) 0)"},
    {"(set op2:mode(op1) zero_constant_operand _)", "(set op2:mode(op1) zero_constant_operand _)"},
    {"(set (reg:HI fpsr) (unspec:HI [%0] 12))", "(set (reg:HI 18) (unspec:HI [%0] 12))"},
    {"(set (reg:XF st(1)) (<%1>:QI (reg flags) (const_int 0)))",
     "(set (reg:XF 9) (<%1>:QI (reg 17) (const_int 0)))"},
  };
  for (auto &c : cases) {
    std::string error;
    // No description is passed, so there is no table of unspec names and selectors such as 31 and
    // 12 are taken as plain numbers. UnspecNames below covers the other case.
    md_expr *e = md_parse_rtl(c.text, nullptr, &error);
    ASSERT_TRUE(e) << c.text << ": " << error;
    EXPECT_EQ(md_expr_text(e), c.printed);
  }
}

TEST(MdRead, RtlNotationErrors)
{
  const char *bad[] = {
    "(frob:QI op0:QI any)",            /* no such code */
    "(neg:QI op0:QI any op1:QI any)",  /* too many operands */
    "(parallel [(set op0 any op1 any)", /* unterminated */
    "(set op0:QQ any op1 any)",        /* no such mode */
    "(set op0 op1 any)",               /* an operand without predicate */
    "(set op0 any op1 any) x",         /* text after it */
  };
  for (const char *text : bad) {
    std::string error;
    // A refusal has two parts, the null result and a message; a null without a reason would fail
    // the next line.
    EXPECT_EQ(md_parse_rtl(text, nullptr, &error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(MdRead, ConditionsBecomeCxx)
{
  // A set test becomes a chain of comparisons joined by ||, and a call gets != 0 appended. Names
  // inside a call are translated by kind: not becomes NOT and QI becomes QImode, while operands
  // stays. Sums are widened to __int128 because two 64-bit values can overflow:
  // 9223372036854775807 + 1 would not fit in int64_t and the comparison with 32 would be
  // meaningless.
  struct {
    const char *text, *cxx;
  } cases[] = {
    {"none", "1"},
    {"not (code(op0) == mem and code(op1) == mem)",
     "!((rtx_code_of(operands[0]) == MEM) && (rtx_code_of(operands[1]) == MEM))"},
    {"ix86_unary_operands_ok_p(not, QI, operands)",
     "ix86_unary_operands_ok_p(NOT, QImode, operands) != 0"},
    {"ix86_binary_operands_ok_p(and, SI, operands)",
     "ix86_binary_operands_ok_p(AND, SImode, operands) != 0"},
    {"tune in {pentium, pentiumpro}",
     "(tune_processor == (processor_kind) 2) || (tune_processor == (processor_kind) 3)"},
    {"use_sse2 or fpmath_387",
     "(((target_flag_word & 0x40000) != 0)) || (((fp_math_unit & FPMATH_387) != 0))"},
    {"value(op1) + value(op2) <= 32",
     "((__int128) const_int_value(operands[1]) + (__int128) const_int_value(operands[2])) <= "
     "(int64_t) 32"},
    {"mode(op0) != VOID", "rtx_mode_of(operands[0]) != VOIDmode"},
    {"rtx_class(code(op3)) == commutative", "rtx_class(rtx_code_of(operands[3])) == 'c'"},
    {"mode_class(mode(op0)) in {float, complex float}",
     "(mode_table[rtx_mode_of(operands[0])].mclass == MODE_CLASS_FLOAT) || "
     "(mode_table[rtx_mode_of(operands[0])].mclass == MODE_CLASS_COMPLEX_FLOAT)"},
  };
  for (auto &c : cases) {
    std::string error;
    md_cond *cond = md_parse_condition(c.text, &error);
    ASSERT_TRUE(cond) << c.text << ": " << error;
    // Writing the C++ is a second step that can fail on its own, so its error string is checked as
    // well as the parse result.
    std::string out = md_condition_cxx(cond, &error);
    EXPECT_TRUE(error.empty()) << c.text << ": " << error;
    EXPECT_EQ(out, c.cxx) << c.text;
  }
  std::string error;
  // An unclosed parenthesis and a dangling and are refused by the parser itself. An unknown name
  // is not: it parses, and only md_condition_cxx reports it.
  EXPECT_EQ(md_parse_condition("ix86_match_ccmode(insn, CCNO", &error), nullptr);
  EXPECT_EQ(md_parse_condition("use_mmx and", &error), nullptr);
  md_cond *c = md_parse_condition("no_such_atom", &error);
  ASSERT_TRUE(c);
  // The failed parses above share this string. Without the clear, a message left from them could
  // satisfy the last check.
  error.clear();
  md_condition_cxx(c, &error);
  EXPECT_FALSE(error.empty());
}

TEST(MdRead, MalformedFilesReportTheirLine)
{
  struct {
    const char *text;
    int line;
  } cases[] = {
    {"@insns\n- 7 x 1/0/1 reg:QI \"r\"\n", 2},           /* no colon after the counts */
    {"; ok\nstray prose\n", 2},
    {"@patterns\n| insn code | pattern name | template | condition |\n|---|---|---|---|\n"
     "| 60 | *movqi_1 | (set op0:QI any) | none |\n", 4},
    {"@family (set op0:QI any (OP:QI op1:QI any op2:QI any))\n"
     "| insn code | pattern name | OP, P | condition |\n| 1 | x | plus | none |\n", 3},
    {"@frobnicate\n", 1},
    {"@insns\n- 5 a 1/0/0:\n- 5 b 1/0/0:\n", 3},          /* a code twice */
  };
  for (auto &c : cases) {
    md_description d;
    EXPECT_FALSE(md_read_text(d, c.text, "f.md")) << c.text;
    ASSERT_FALSE(d.errors.empty());
    EXPECT_EQ(d.errors[0].rfind("f.md:" + std::to_string(c.line) + ":", 0), 0u) << d.errors[0];
  }
}

/* With an @unspecs table an unspec's selector is one of its names, looked
   up apart for unspec and unspec_volatile (two names may share a number);
   a number is refused. */
TEST(MdRead, UnspecNames)
{
  md_description d;
  // fldcw and add_carry both stand for 12, which the table allows: names must be unique, numbers
  // need not be.
  ASSERT_TRUE(md_read_text(d,
                           "@unspecs\n| name | rtx | number |\n|---|---|---|\n"
                           "| sin | unspec | 1 |\n| blockage | unspec_volatile | 0 |\n"
                           "| fldcw | unspec | 12 |\n| add_carry | unspec | 12 |\n",
                           "u.md"))
      << (d.errors.empty() ? "" : d.errors[0]);
  struct {
    const char *text;
    int64_t number;
  } good[] = {
    {"(unspec:DF [(reg:DF 8)] sin)", 1},
    {"(unspec:CC [(reg:DF 8)] add_carry)", 12},
    {"(unspec_volatile [(const_int 0)] blockage)", 0},
  };
  for (auto &c : good) {
    std::string error;
    md_expr *e = md_parse_rtl(c.text, &d, &error);
    ASSERT_NE(e, nullptr) << c.text << ": " << error;
    // An unspec has two kids, the vector and the selector. The name is resolved while parsing, so
    // the tree holds the number as an MDX_INT.
    ASSERT_EQ(e->kids.size(), 2u);
    EXPECT_EQ(e->kids[1]->kind, MDX_INT) << c.text;
    EXPECT_EQ(e->kids[1]->value, c.number) << c.text;
  }
  std::string error;
  // sin is in the table, but as an unspec, so the volatile form does not find it.
  EXPECT_EQ(md_parse_rtl("(unspec_volatile [(const_int 0)] sin)", &d, &error), nullptr);
  EXPECT_NE(error.find("'sin' is not an unspec_volatile name"), std::string::npos) << error;
  error.clear();
  // 1 is the very number of sin and is still refused: with a table present only names are
  // accepted. The clear above keeps the previous message out of this check.
  EXPECT_EQ(md_parse_rtl("(unspec:DF [(reg:DF 8)] 1)", &d, &error), nullptr);
  EXPECT_NE(error.find("'1' is not an unspec name"), std::string::npos) << error;
  // In turn: a name given twice, an rtx kind that is neither unspec nor unspec_volatile, and the
  // columns in another order.
  const char *bad[] = {
    "@unspecs\n| name | rtx | number |\n| sin | unspec | 1 |\n| sin | unspec | 2 |\n",
    "@unspecs\n| name | rtx | number |\n| sin | unspec_other | 1 |\n",
    "@unspecs\n| name | number | rtx |\n| sin | 1 | unspec |\n",
  };
  for (const char *text : bad) {
    md_description b;
    EXPECT_FALSE(md_read_text(b, text, "b.md")) << text;
  }
}

}  // namespace
