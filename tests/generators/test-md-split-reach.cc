/* Tests of the check that every "#" output template of a recognisable
   pattern has a split entry that can match it: which template pairs can
   meet (codes, modes, numbers, lengths, operator operands), which output
   templates count as "#", and the report's lines. */
#include "generators/md.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Builds a small description and asks which split templates can match which patterns. A
// reach_fixture gathers the input: pattern and split parse RTL into d, templates writes the output
// templates to a temporary file, and report, called last, runs the check over both. The file lives
// as long as the fixture. The last test needs no templates text and asks md_codes_split_may_match
// about the description alone.
struct reach_fixture {
  md_description d;
  std::string path;

  reach_fixture()
  {
    char name[] = "/tmp/md-split-reach-XXXXXX";
    int fd = mkstemp(name);
    // Only the unique name is needed; templates opens the file again by its path.
    close(fd);
    path = name;
  }
  ~reach_fixture() { unlink(path.c_str()); }

  md_expr *rtl(const char *text)
  {
    std::string error;
    md_expr *e = md_parse_rtl(text, &d, &error);
    // An EXPECT, because an ASSERT returns without a value and cannot be used in a function that
    // returns one.
    EXPECT_TRUE(e) << text << ": " << error;
    return e;
  }
  void pattern(int code, const char *name, const char *tmpl)
  {
    md_pattern p;
    p.code = code;
    p.name = name;
    p.tmpl = rtl(tmpl);
    d.patterns.push_back(p);
    // The name is stored twice, in the pattern and in the insn entry of its code, so code must be
    // a valid index into d.insns.
    d.insns[(size_t) code].name = name;
  }
  void split(const char *tmpl)
  {
    md_pattern p;
    // Splits are numbered in the order added: the first is 900, the next 901.
    p.code = 900 + (int) d.splits.size();
    p.tmpl = rtl(tmpl);
    d.splits.push_back(p);
  }
  // The stream is a temporary that is flushed and closed at the end of the statement, so report
  // can read the whole text at once. Another call replaces the text.
  void templates(const char *text) { std::ofstream(path) << text; }
  std::string report() { return md_split_reach_report(d, path); }
};

// Most cases below differ from this template in one part: the constant, the mode, the code or the
// clobber.
const char *const and_pattern =
    "(parallel [(set op0:SI operand_is_register (and:SI op1:SI operand_is_register "
    "(const_int 65535))) (clobber (reg:CC 17))])";

/* A split template -> whether it can split the and-with-65535 pattern. */
struct meet_case {
  const char *what;
  const char *split;
  bool meets;
};

// A split meets the pattern if some insn could match both. (dup 0) fits op1 because both may be
// the same register. 255 can never equal 65535, and a lone set is not a parallel of two elements.
// An operand with the predicate any can stand for the whole and expression.
const meet_case meet_cases[] = {
  {"same shape with a duplicate", "(parallel [(set op0:SI operand_is_register (and:SI (dup 0) "
   "(const_int 65535))) (clobber (reg:CC 17))])", true},
  {"other constant", "(parallel [(set op0:SI operand_is_register (and:SI op1:SI "
   "operand_is_register (const_int 255))) (clobber (reg:CC 17))])", false},
  {"other mode", "(parallel [(set op0:DI operand_is_register (and:DI op1:DI "
   "operand_is_register (const_int 65535))) (clobber (reg:CC 17))])", false},
  {"without the clobber", "(set op0:SI operand_is_register (and:SI op1:SI "
   "operand_is_register op2:SI operand_is_general))", false},
  {"other code", "(parallel [(set op0:SI operand_is_register (ior:SI op1:SI "
   "operand_is_register (const_int 65535))) (clobber (reg:CC 17))])", false},
  {"an operator operand stands for the and", "(parallel [(set op0:SI operand_is_register "
   "(op3:SI arith_operator op1:SI operand_is_register op2:SI operand_is_general)) "
   "(clobber (reg:CC 17))])", true},
  {"a whole operand matches the source", "(parallel [(set op0 any op1 any) "
   "(clobber (reg:CC 17))])", true},
  {"other clobbered register", "(parallel [(set op0 any op1 any) (clobber (reg:CC 18))])",
   false},
};

TEST(MdSplitReach, WhichSplitsCanMeetAPattern)
{
  for (const meet_case &c : meet_cases) {
    SCOPED_TRACE(c.what);
    reach_fixture f;
    f.pattern(107, "zero_extendhisi2_and", and_pattern);
    f.split(c.split);
    f.templates("@templates\n- 107 `zero_extendhisi2_and`: \"#\"\n");
    std::string r = f.report();
    // One template is checked in each case, so the line ends in "1, 0 without" for a split that
    // meets it and "1, 1 without" for one that does not.
    EXPECT_NE(r.find("checked for a split: 1, " + std::string(c.meets ? "0" : "1") + " without"),
              std::string::npos)
        << r;
  }
}

TEST(MdSplitReach, OnlyWholeHashTemplatesOfRecognisablePatternsCount)
{
  reach_fixture f;
  f.pattern(107, "zero_extendhisi2_and", and_pattern);
  f.pattern(108, "second", and_pattern);
  f.pattern(109, "third", and_pattern);
  f.split("(set op0:SI operand_is_register op1:SI operand_is_register)");
  // Only code 107 counts, for its second alternative, which is "#" alone. In 108 the # follows an
  // fld line within one template, 109 is a routine, and 110 has no pattern in the description.
  f.templates("@templates\n"
              "- 107 `zero_extendhisi2_and`: \"and\\t%0\", \"#\"\n"
              "- 108 `second`: \"fld\\t%1\\n#\"\n"
              "- 109 `third`: routine\n"
              "- 110 `never_returned`: \"#\"\n");
  std::string r = f.report();
  EXPECT_NE(r.find("checked for a split: 1, 1 without one\n"), std::string::npos) << r;
  EXPECT_NE(r.find(f.path + ":2: code 107 zero_extendhisi2_and: no split can match its template"),
            std::string::npos)
      << r;
}

/* A pattern and a split -> whether the splitter must try the pattern's
   insns: the modes and codes that the operands' predicates take. */
struct may_split_case {
  const char *what;
  const char *pattern;
  const char *split;
  bool may_split;
};

const char *const move_si = "(set op0:SI operand_is_nonimmediate op1:SI operand_is_general)";
const char *const jump = "(set (pc) (label_ref op0 any))";

// The predicates decide, not just the shape: a push operand cannot be (pc), while any can. A
// constant such as (const_int 5) has no mode, so it satisfies both an SI general operand and a DI
// immediate.
const may_split_case may_split_cases[] = {
    {"registers of another mode", move_si,
     "(set op0:DI operand_is_register op1:DI operand_is_register)", false},
    {"a push of a constant", move_si, "(set op0:SI operand_is_push op1:SI operand_is_immediate)",
     true},
    {"a push is no (pc)", jump, "(set op0 operand_is_push op1 operand_is_general)", false},
    {"any operand is (pc)", jump, "(set op0 any op1 any)", true},
    {"a constant of no mode fits both",
     "(set op0:SI operand_is_register op1:SI operand_is_general)",
     "(set op0:SI operand_is_register op1:DI operand_is_immediate)", true},
    {"an immediate may be a CONSTANT_P_RTX of any mode",
     "(set op0:SI operand_is_register op1:SI operand_is_immediate)",
     "(set op0:SI operand_is_register (constant_p_rtx:DI op1 any))", true},
    {"a register is no sum", "(set op0:SI operand_is_register op1:SI operand_is_register)",
     "(set op0:SI operand_is_register (plus:SI op1:SI any op2:SI any))", false},
    {"an operator stands for the sum",
     "(set op0:SI operand_is_register (plus:SI op1:SI operand_is_register op2:SI "
     "operand_is_general))",
     "(set op0:SI operand_is_register (op3:SI arith_operator op1 any op2 any))", true},
    {"a push is no register", "(set op0:SI operand_is_register op1:SI operand_is_register)",
     "(set op0:SI operand_is_push op1:SI any)", false},
    {"a memory operand may be a register's SUBREG",
     "(set op0:SI operand_is_register op1:SI operand_is_register)",
     "(set op0:SI operand_is_memory op1:SI any)", true},
};

TEST(MdSplitReach, WhichCodesTheSplitterMustTry)
{
  for (const may_split_case &c : may_split_cases) {
    SCOPED_TRACE(c.what);
    reach_fixture f;
    f.pattern(107, "pattern", c.pattern);
    f.split(c.split);
    std::vector<bool> may = md_codes_split_may_match(f.d);
    // One answer for each recognisable code, whether or not the description has a pattern for it.
    ASSERT_EQ(may.size(), (size_t) md_recog_codes);
    EXPECT_EQ(may[107], c.may_split);
    // No pattern was added for 108. With nothing to rule a split out the answer is true, so such a
    // code is tried rather than skipped.
    EXPECT_TRUE(may[108]) << "a code without a template";
  }
}

}  // namespace
