/* tests/generators/test-md-splits.cc: the @splits block: its rows, their
   errors, and the checks of split entries against the insn-code table
   (failing for complete entries, counted for pending ones). */
#include "generators/md.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Builds small machine descriptions in memory, runs md_read_text, md_derive and md_check over them
// in that order, and looks at the split entries and messages that come out. A text is split_base,
// then split_header, then one or more rows, so a case has to spell out little more than its own
// row. The condition tests skip the description: they hand a string to md_parse_condition and
// question the tree it returns. Every case starts from a fresh md_description or condition, so the
// messages of one case cannot satisfy another.
const char *const split_base =
    "@predicates\n| short | predicate |\n|---|---|\n| reg | operand_is_register |\n"
    "@insns\n"
    "- 900 `movdi+3` 0/0/0: reg:DI; reg:DI\n"
    "- 901 `movdi` 0/0/0: reg:DI\n";

// Rows are appended straight after the separator line, so a row string brings its own leading bar
// and its final newline.
const char *const split_header =
    "@splits\n| insn code | name | template | condition | emitter |\n|---|---|---|---|---|\n";

TEST(MdSplits, RowIsRead)
{
  md_description d;
  std::string text = std::string(split_base) + split_header
                     + "| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | reload_finished | body_a |\n";
  ASSERT_TRUE(md_read_text(d, text, "t.md"));
  md_derive(d);
  md_check(d);
  ASSERT_EQ(d.splits.size(), 1u);
  EXPECT_EQ(d.splits[0].code, 900);
  EXPECT_EQ(d.splits[0].emitter, "body_a");
  // Two slots, for op0 and op1 of the template, which is also the operand count split_base gives
  // code 900.
  EXPECT_EQ(d.splits[0].n_slots, 2);
  // The message after << is evaluated only when the check fails, so errors[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(d.errors.empty()) << d.errors[0];
}

TEST(MdSplits, MalformedRowsAreErrors)
{
  // Code 12 is not listed in split_base; the other rows use 900 and spoil one cell: an empty
  // emitter, an unclosed parenthesis, a condition of two operators without operands.
  struct {
    const char *row;
    const char *message;
  } cases[] = {
    {"| 12 | p | (set op0:DI reg op1:DI reg) | none | body |\n", "bad split insn code"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | |\n", "needs an insn code, a template and an emitter"},
    {"| 900 | movdi+3 | (set op0:DI reg | none | body |\n", "template"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | and and | body |\n", "condition"},
  };
  for (auto &c : cases) {
    md_description d;
    EXPECT_FALSE(md_read_text(d, std::string(split_base) + split_header + c.row, "t.md"));
    // An ASSERT, because the next check indexes errors[0].
    ASSERT_FALSE(d.errors.empty());
    EXPECT_NE(d.errors[0].find(c.message), std::string::npos) << d.errors[0];
  }
}

TEST(MdSplits, ChecksAgainstTheInsnTable)
{
  // These rows read well but disagree with split_base. Code 900 has two DI operands and the name
  // movdi+3, so an SI operand, a single operand and the name movdi+9 clash in turn. Row 901 agrees
  // in name and operand count, which leaves the "not a split" message.
  struct {
    const char *row;
    const char *message;
  } cases[] = {
    {"| 900 | movdi+3 | (set op0:SI reg op1:DI reg) | none | body |\n", "operand 0 is operand_is_register:SI"},
    {"| 900 | movdi+3 | (set op0:DI reg (const_int 0)) | none | body |\n", "the template has 1 operands"},
    {"| 900 | movdi+9 | (set op0:DI reg op1:DI reg) | none | body |\n", "the insn table says 'movdi+3'"},
    {"| 901 | movdi | (set op0:DI reg (const_int 0)) | none | body |\n", "not a split"},
  };
  for (auto &c : cases) {
    // Runs the row as a complete entry, then below an "@pending" line; the same mismatch has to
    // turn up in errors the first time and in warnings the second.
    for (int pending = 0; pending < 2; pending++) {
      md_description d;
      std::string text = std::string(split_base) + (pending ? "@pending\n" : "") + split_header + c.row;
      ASSERT_TRUE(md_read_text(d, text, "t.md")) << d.errors[0];
      md_derive(d);
      md_check(d);
      const std::vector<std::string> &where = pending ? d.warnings : d.errors;
      bool found = false;
      for (const std::string &m : where)
        found |= m.find(c.message) != std::string::npos;
      EXPECT_TRUE(found) << c.row << (pending ? " (pending)" : "");
    }
  }
}

TEST(MdSplits, SameCodeTwiceIsAnError)
{
  md_description d;
  std::string row = "| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | body |\n";
  // Reading accepts the repeated row; the clash is looked for after md_derive and md_check have
  // run.
  ASSERT_TRUE(md_read_text(d, std::string(split_base) + split_header + row + row, "t.md"));
  md_derive(d);
  md_check(d);
  ASSERT_FALSE(d.errors.empty());
  EXPECT_NE(d.errors[0].find("is also described at t.md:"), std::string::npos) << d.errors[0];
}

}  // namespace

/* A split entry is passed over before reload when its condition has
   reload_finished as a conjunct, and only then. */
TEST(MdSplits, ConditionsThatNeedReloadFinished)
{
  // Before reload, reload_finished is false, so a conjunction containing it cannot hold.
  // "reload_finished or use_80387" can still hold through its other half, and "not
  // (reload_finished and use_80387)" does hold then, so neither may be passed over.
  struct {
    const char *condition;
    bool needs;
  } cases[] = {
      {"reload_finished", true},
      {"use_80387 and reload_finished", true},
      {"reload_finished and mode(op0) in {DF, XF} and not x87_or_sse_reg_p(op1)", true},
      {"not reload_finished", false},
      {"reload_finished or use_80387", false},
      {"not (reload_finished and use_80387)", false},
      {"reload_running", false},
      {"use_sse", false},
  };
  for (auto &c : cases) {
    std::string error;
    md_cond *cond = md_parse_condition(c.condition, &error);
    // Stops at a parse failure with the parser's own message, since the next call needs a tree.
    ASSERT_NE(cond, nullptr) << c.condition << ": " << error;
    EXPECT_EQ(md_condition_needs_reload_finished(cond), c.needs) << c.condition;
  }
}

/* The modes a condition lets an operand have are narrowed only by its
   conjuncts that name the operand's mode or mode class; a mode test under
   `not` or `or`, or of another operand, leaves every mode. */
TEST(MdSplits, ConditionsNarrowAnOperandsModes)
{
  // Two tests of the same operand intersect: {SF, DF, XF} and {DF, XF, TF} leave DF and XF. A test
  // written with == instead of "in" narrows nothing.
  struct {
    const char *condition;
    int slot;
    const char *allowed; /* modes allowed of those checked; "*": all */
  } cases[] = {
      {"reload_finished and mode(op0) in {XF, TF}", 0, "XF TF"},
      {"reload_finished and mode(op0) in {XF, TF}", 1, "*"},
      {"mode(op0) in {SF, DF, XF} and mode(op0) in {DF, XF, TF}", 0, "DF XF"},
      {"use_80387 and reload_finished and mode_class(mode(op0)) in {float}", 0, "SF DF XF TF"},
      {"mode_class(mode(op1)) in {integer}", 1, "QI HI SI DI"},
      {"not mode(op0) in {XF, TF}", 0, "*"},
      {"mode(op0) in {XF} or reload_finished", 0, "*"},
      {"not (mode(op0) in {XF} and reload_finished)", 0, "*"},
      {"mode(op0) == XF", 0, "*"},
      {"reload_finished", 0, "*"},
  };
  static const char *const checked[] = {"QI", "HI", "SI", "DI", "SF", "DF", "XF", "TF", "CC"};
  for (auto &c : cases) {
    std::string error;
    md_cond *cond = md_parse_condition(c.condition, &error);
    ASSERT_NE(cond, nullptr) << c.condition << ": " << error;
    // Starts with every mode allowed, so a condition without a usable test leaves the vector all
    // true, as the "*" cases expect.
    std::vector<bool> allowed((size_t) md_mode_count(), true);
    md_condition_slot_modes(cond, c.slot, &allowed);
    // The spaces at both ends let a mode be searched as a whole word: "XF TF" becomes " XF TF ",
    // in which " XF " is found.
    std::string expected = std::string(" ") + c.allowed + " ";
    for (const char *mode : checked) {
      int m = md_mode_by_name(mode);
      ASSERT_GE(m, 0) << mode;
      bool want =
          expected == " * " || expected.find(std::string(" ") + mode + " ") != std::string::npos;
      EXPECT_EQ(allowed[(size_t) m], want) << c.condition << " op" << c.slot << " " << mode;
    }
  }
}
