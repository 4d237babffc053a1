/* tests/generators/test-md-derive.cc: what the generator derives (omitted
   clobbers, duplicates, extraction paths, the shared operand table, added
   clobbers) and the cross-checks that fail the build or only count. */
#include "generators/md.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Parses one template for a test. A failed parse marks the test as failed and shows both the text
// and the parser's reason.
md_expr *rtl(const char *text)
{
  std::string error;
  md_expr *e = md_parse_rtl(text, nullptr, &error);
  EXPECT_TRUE(e) << text << ": " << error;
  return e;
}

// Writes a path as steps joined by dots: a letter for an element of a vector, a number for a plain
// operand. For example a.1.0 is the first element of a parallel, then operand 1 of it, then
// operand 0 of that.
std::string path_text(const std::vector<md_path_step> &path)
{
  std::string s;
  for (const md_path_step &st : path) {
    if (!s.empty())
      s += ".";
    s += st.vector ? std::string(1, (char) ('a' + st.index)) : std::to_string(st.index);
  }
  return s;
}

// Operand paths come first, in operand order, then a bar that is written even when no duplicates
// follow, then each duplicate as its path and the operand it repeats. Duplicates keep the order in
// which the extraction lists them, so the comparison checks that order too.
std::string extraction_text(const md_extraction &x)
{
  std::string s;
  for (size_t k = 0; k < x.operands.size(); k++)
    s += std::to_string(k) + ": " + path_text(x.operands[k]) + "; ";
  s += "|";
  for (auto &d : x.dups)
    s += " " + path_text(d.first) + "=" + std::to_string(d.second);
  return s;
}

// Counts the clobbers that can be left off the end of a parallel. Clobbers of a hard register or
// of a scratch operand count, and the count runs backwards from the last element until something
// else is met.
TEST(MdDerive, OmittableTrailingClobbers)
{
  // In the case made only of clobbers the answer is 1 and not 2, because the first element stays.
  // A pattern that is no parallel has nothing to omit.
  struct {
    const char *text;
    int omit;
  } cases[] = {
    {"(parallel [(set op0:QI any op1:QI any) (clobber (reg:CC 17))])", 1},
    {"(parallel [(set op0:SI any op1:SI any) (clobber (reg:CC 17)) (clobber op2:SI "
     "operand_is_scratch)])", 2},
    /* A clobber of an ordinary operand or of a duplicate ends the run. */
    {"(parallel [(set op0:SI any op1:SI any) (clobber op2:SI operand_is_register) (clobber "
     "(reg:CC 17))])", 1},
    {"(parallel [(set op0:SI any op1:SI any) (clobber (dup 0))])", 0},
    {"(parallel [(clobber (reg:CC 17)) (clobber (reg:CC 18))])", 1},
    {"(set op0:SI any op1:SI any)", 0},
  };
  for (auto &c : cases)
    EXPECT_EQ(md_omittable_clobbers(rtl(c.text)), c.omit) << c.text;
}

/* The location samples of operand extraction. */
TEST(MdDerive, ExtractionPaths)
{
  // In the second case op1 is itself an operator with arguments; its path is 1 and nothing below
  // it is recorded. In the unspec_volatile case a.1.a.1.0 goes to the set, its source, the first
  // vector element, the inner plus and that plus's operand 0. Duplicates are listed from the last
  // parallel element to the first, but left to right within one element, as in e.0, d.0.0, d.1.0,
  // c.1.0.0.
  struct {
    const char *text, *paths;
  } cases[] = {
    {"(set (reg 17) (compare:CCNO op0:DI any op1:DI any))", "0: 1.0; 1: 1.1; |"},
    {"(set (strict_low_part op0:QI any) (op1:QI any (reg 17) (const_int 0)))",
     "0: 0.0; 1: 1; |"},
    {"(parallel [(set op0:SI any op1:SI any) (set (dup 1) (dup 0))])",
     "0: a.0; 1: a.1; | b.0=1 b.1=0"},
    {"(parallel [(set (mem:DI op2:DI any) (mem:DI op3:DI any)) (set op0:DI any (plus:DI (dup "
     "2) (const_int 8))) (set op1:DI any (plus:DI (dup 3) (const_int 8))) (use (reg:SI 19))])",
     "0: b.0; 1: c.0; 2: a.0.0; 3: a.1.0; | c.1.0=3 b.1.0=2"},
    {"(parallel [(set op2:DI any (const_int 0)) (set op0:DI any (plus:DI (ashift:DI op5:DI any "
     "(const_int 3)) op3:DI any)) (set op1:DI any (plus:DI (ashift:DI (dup 5) (const_int 3)) "
     "op4:DI any)) (set (mem:BLK (dup 3)) (mem:BLK (dup 4))) (use (dup 5)) (use (reg:SI "
     "19))])",
     "0: b.0; 1: c.0; 2: a.0; 3: b.1.1; 4: c.1.1; 5: b.1.0.0; | e.0=5 d.0.0=3 d.1.0=4 "
     "c.1.0.0=5"},
    {"(parallel [(set op0:SI any (unspec_volatile:SI [(plus:SI (dup 0) (plus:SI op1 any "
     "(minus:SI (pc) op2 any)))] 1)) (clobber (reg:CC 17))])",
     "0: a.0; 1: a.1.a.1.0; 2: a.1.a.1.1.1; | a.1.a.0=0"},
    {"(parallel [(unspec:SI [op0:SI any] 3) (set (reg:SI 7) (minus:SI (reg:SI 7) (dup 0))) "
     "(clobber (dup 0)) (clobber (reg:CC 17))])",
     "0: a.a; | c.0=0 b.1.1=0"},
  };
  for (auto &c : cases)
    EXPECT_EQ(extraction_text(md_extraction_of(rtl(c.text))), c.paths) << c.text;
}

// Sets only the two fields that the layout test varies; the others keep their initial values, so
// records differ just in predicate and constraint.
md_operand_record rec(const char *pred, const char *constraint)
{
  md_operand_record r;
  r.predicate = pred;
  r.constraint = constraint;
  return r;
}

// Checks that operand lists share records wherever one list already stands in the table or starts
// with what the table ends with. Stored separately, the six lists would need ten records besides
// the null one; shared, they need five.
TEST(MdDerive, SharedOperandTableLayout)
{
  md_description d;
  // Records a and c have the same predicate but different constraints, so treating them as equal
  // would give wrong positions below.
  md_operand_record a = rec("p", "r"), b = rec("q", "m"), c = rec("p", "i");
  d.insns[0].operands = {a, b};
  d.insns[1].operands = {b, c};      /* overlaps the tail of 0 */
  d.insns[2].operands = {a, b};      /* already stands at 1 */
  d.insns[3].operands = {};          /* the first record */
  d.insns[4].operands = {b};         /* inside the run of 0 */
  d.insns[5].operands = {c, a, b};   /* a new head, then a tail overlap */
  // Receives the position of each code's first record, indexed by insn code.
  std::vector<int> start;
  std::vector<md_operand_record> table = md_layout_operands(d, &start);
  EXPECT_EQ(start[0], 1);
  // The table ends in b at position 2 when this list is placed, so only c is added, at 3.
  EXPECT_EQ(start[1], 2);
  EXPECT_EQ(start[2], 1);
  // A code without operands points at record 0, the null record, and adds nothing.
  EXPECT_EQ(start[3], 0);
  EXPECT_EQ(start[4], 2);
  // The list begins with c, which is the last record at position 3, so a and b are added at 4 and
  // 5.
  EXPECT_EQ(start[5], 3);
  EXPECT_EQ(table.size(), 6u);   /* null, a, b, c, a, b */
}

/* A small description with one entry of each kind of mismatch. */
const char *const base =
    "@predicates\n| short | predicate |\n|---|---|\n| reg | operand_is_register |\n"
    "@insns\n"
    "- 0 `p0` 1/0/2: reg:SI \"r,m\"; reg:SI \"0,0\"\n"
    "- 1 `p1` 1/1/1: reg:SI \"=r\"\n"
    "- 2 `*p2` 1/0/1: reg:SI \"=r\"; reg:SI \"r\"\n"
    "- 900 `expander` 0/6/0: reg:SI\n"
    "@names\n- 0-2: `p0` `p1` `*p2`\n";

// Runs each mismatch twice, once in a complete entry, where it must be an error, and once below
// @pending, where it must be a warning only.
TEST(MdDerive, ChecksFailCompleteEntriesAndCountPendingOnes)
{
  // The numbers after a name include its duplicates and, last, its alternatives. So `p1` with
  // 1/1/1 claims one duplicate that its template lacks, and 1/0/3 with the constraint "r,m" claims
  // three alternatives where two are given. The template for `*p2` has one clobber to omit while
  // its row says 2.
  struct {
    const char *extra;
    const char *message;      /* in the error, or null for none */
  } cases[] = {
    {"@patterns\n| code | name | template | condition |\n|---|---|---|---|\n"
     "| 0 | p0 | (set op0:SI reg op1:SI reg) | none |\n", nullptr},
    {"@patterns\n| code | name | template | condition |\n|---|---|---|---|\n"
     "| 0 | p0 | (set op0:SI operand_is_nonimmediate op1:SI reg) | none |\n",
     "operand 0 is operand_is_nonimmediate:SI in the template"},
    {"@patterns\n| code | name | template | condition |\n|---|---|---|---|\n"
     "| 0 | p0 | (set op0:HI reg op1:SI reg) | none |\n", "operand 0 is operand_is_register:HI"},
    {"@patterns\n| code | name | template | condition |\n|---|---|---|---|\n"
     "| 1 | p1 | (set op0:SI reg op1:SI reg) | none |\n", "0 duplicates in the template"},
    {"@patterns\n| code | name | template | condition | omit K |\n|---|---|---|---|---|\n"
     "| 2 | *p2 | (parallel [(set op0:SI reg op1:SI reg) (clobber (reg:CC 17))]) | none | omit 2 |\n",
     "the table says omit 2"},
    {"@patterns\n| code | name | template | condition |\n|---|---|---|---|\n"
     "| 2 | *q2 | (set op0:SI reg op1:SI reg) | none |\n", "the insn table says '*p2'"},
    {"@insns\n- 3 `p3` 1/0/2: reg:SI \"r,m\"; reg:SI \"r\"\n", "has 1 alternatives"},
    {"@insns\n- 3 `p3` 1/0/3: reg:SI \"r,m\"\n", "n_alternatives 3, the constraints give 2"},
    {"@insns\n- 3 `p3` 1/5/0: reg:SI\n", "more than 4 duplicates"},
  };
  for (auto &c : cases) {
    for (int pending = 0; pending < 2; pending++) {
      md_description d;
      // The marker stands after the base text, so it covers the added entries and not those of the
      // base.
      std::string text = std::string(base) + (pending ? "@pending\n" : "") + c.extra;
      // Reading has to succeed, because these texts are well formed; the disagreements are found
      // only by md_check.
      ASSERT_TRUE(md_read_text(d, text, "t.md")) << (d.errors.empty() ? "" : d.errors[0]);
      // Must run before md_check, which compares the tables with what is derived here, such as the
      // number of clobbers to omit.
      md_derive(d);
      md_check(d);
      // The matching template must give neither errors nor warnings, whether pending or not.
      if (!c.message) {
        EXPECT_TRUE(d.errors.empty() && d.warnings.empty()) << c.extra;
        continue;
      }
      const std::vector<std::string> &where = pending ? d.warnings : d.errors;
      // One wrong entry may produce several messages, so the expected text may be in any of them.
      bool found = false;
      for (const std::string &m : where)
        found |= m.find(c.message) != std::string::npos;
      EXPECT_TRUE(found) << c.extra << (pending ? " (pending)" : "");
      // A pending mismatch must not also show up as an error, since that would fail the build.
      if (pending)
        EXPECT_TRUE(d.errors.empty()) << d.errors[0];
    }
  }
}

/* Expanders carry up to six duplicates; only codes 0-835 are extracted,
   so only they are held to four. */
TEST(MdDerive, DuplicateCapacityCoversInstructionPatternsOnly)
{
  // The base text has the expander 900 with six duplicates, which must pass. The case with five
  // duplicates on code 3 in the test above shows that the limit holds for a pattern.
  md_description d;
  ASSERT_TRUE(md_read_text(d, base, "t.md"));
  md_derive(d);
  md_check(d);
  EXPECT_TRUE(d.errors.empty()) << d.errors[0];
}

// Compares a row of the added-clobbers table with the clobbers at the end of the code's template,
// by element number, mode and whether a hard register is among them.
TEST(MdDerive, AddedClobbersAgainstTheTable)
{
  // Ends with the header of the added-clobbers table, so that each case can append its single row.
  // In the template element 0 is the set, element 1 the scratch clobber and element 2 the clobber
  // of register 17.
  const char *tmpl =
      "@insns\n- 7 `*p7` 1/0/1: operand_is_register:SI \"=r\"; operand_is_register:SI \"r\";"
      " operand_is_scratch:SI \"=&r\" [ne]\n"
      "@patterns\n| code | name | template | condition |\n|---|---|---|---|\n"
      "| 7 | *p7 | (parallel [(set op0:SI operand_is_register op1:SI operand_is_register) "
      "(clobber op2:SI operand_is_scratch) (clobber (reg:CC 17))]) | none |\n"
      "@added-clobbers\n| elements written | insn codes | hard register |\n|---|---|---|\n";
  // Only the first row agrees. The second denies the hard register although element 2 clobbers
  // one, the third leaves out element 1, and the fourth gives the scratch DI where the operand is
  // SI.
  struct {
    const char *row;
    bool ok;
  } cases[] = {
    {"| 1: (clobber (scratch:SI)); 2: (clobber (reg:CC 17)) | 7 `*p7` | yes |\n", true},
    {"| 1: (clobber (scratch:SI)); 2: (clobber (reg:CC 17)) | 7 `*p7` | no |\n", false},
    {"| 2: (clobber (reg:CC 17)) | 7 `*p7` | yes |\n", false},
    {"| 1: (clobber (scratch:DI)); 2: (clobber (reg:CC 17)) | 7 `*p7` | yes |\n", false},
  };
  for (auto &c : cases) {
    md_description d;
    ASSERT_TRUE(md_read_text(d, std::string(tmpl) + c.row, "t.md"));
    md_derive(d);
    md_check(d);
    // Only whether an error is reported is compared, not its text.
    EXPECT_EQ(d.errors.empty(), c.ok) << c.row;
  }
}

}  // namespace

namespace {

/* A never-returned code has no template; its generator's RTL gives the
   clobbers the table must list. */
TEST(MdDerive, AddedClobbersOfANeverReturnedCodeFromItsGenerator)
{
  // Code 9 has no row in a @patterns table, so the pattern in the @generators table is the only
  // source for its clobbers. It names the register as flags, and the first case shows that this
  // matches register 17 in the row.
  const char *text =
      "@insns\n- 9 `p9` 1/0/1: operand_is_register:SI \"=r\"; operand_is_register:SI \"r\"\n"
      "@never\n- 9 p9\n"
      "@generators\n| Code | Name | Arguments | Pattern |\n|---|---|---|---|\n"
      "| 9 | p9 | 2 | (parallel [(set %0 (neg:SI %1)) (clobber (reg:CC flags))]) |\n"
      "@added-clobbers\n| elements written | insn codes | hard register |\n|---|---|---|\n";
  // The second row differs only in the mode of the register, CCFP against CC, which must give
  // exactly one warning.
  struct {
    const char *row;
    size_t warnings;
  } cases[] = {
    {"| 1: (clobber (reg:CC 17)) | 9 | yes |\n", 0},
    {"| 1: (clobber (reg:CCFP 17)) | 9 | yes |\n", 1},
  };
  for (auto &c : cases) {
    md_description d;
    ASSERT_TRUE(md_read_text(d, std::string(text) + c.row, "t.md"));
    md_derive(d);
    md_check(d);
    // For such a code even a real difference stays a warning, so the error list must be empty in
    // both cases.
    EXPECT_TRUE(d.errors.empty()) << d.errors[0];
    EXPECT_EQ(d.warnings.size(), c.warnings) << c.row;
  }
}

}  // namespace

namespace {

/* "as N" may name an entry of a file read later. */
TEST(MdDerive, SharedRecordsAcrossFiles)
{
  md_description d;
  // Code 4 is not known yet at this point. The read still succeeds, because the reference is
  // looked up only by md_derive once all files have been read.
  ASSERT_TRUE(md_read_text(d, "@insns\n- 900 `e` 0/0/0: as 4\n", "a.md"));
  ASSERT_TRUE(md_read_text(d, "@insns\n- 4 `*p4` 1/0/1: operand_is_register:SI \"r\"\n", "b.md"));
  md_derive(d);
  // The expander has no operands of its own; after md_derive it holds those of code 4. The size is
  // asserted first so that the element can be read.
  ASSERT_EQ(d.insns[900].operands.size(), 1u);
  EXPECT_EQ(d.insns[900].operands[0].constraint, "r");
  // The same reference with no entry 4 in any file: reading succeeds as before, and md_derive
  // reports the error.
  md_description bad;
  ASSERT_TRUE(md_read_text(bad, "@insns\n- 900 `e` 0/0/0: as 4\n", "a.md"));
  md_derive(bad);
  EXPECT_FALSE(bad.errors.empty());
}

}  // namespace
