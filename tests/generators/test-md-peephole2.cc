/* tests/generators/test-md-peephole2.cc: the @peephole2 block: its rows
   (window insns, scratch requests), their errors, the checks against the
   insn-code table and the emitter the generator writes. */
#include "generators/md.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Feeds small @peephole2 tables to the description reader and compares what comes back: the fields
// of a good row, the message for a bad one, and the C++ text of the emitter. Most tests go through
// read_row, which puts this predicate and insn table and the header ahead of the row under test,
// then derives and checks only what was read without error. So a false ok means the reader refused
// the row, while a true ok with errors means a later stage objected.
const char *const peep_base =
    "@predicates\n| short | predicate |\n|---|---|\n| reg | operand_is_register |\n"
    "| scratch | operand_is_scratch |\n"
    "@insns\n"
    "- 900 `movdi+3` 0/0/0: reg:DI; reg:DI; scratch:DI \"r\" [ne]\n"
    "- 901 `movdi` 0/0/0: reg:DI\n";

// The cells of a row follow this order. A row without a condition or scratch request writes none
// in that cell.
const char *const peep_header =
    "@peephole2\n| insn code | name | insns | condition | scratch | emitter |\n"
    "|---|---|---|---|---|---|\n";

// Sets *ok before reading it, so callers may leave their flag uninitialised. The description comes
// back even after a failed read, because the tests need its error list.
md_description read_row(const std::string &row, bool *ok)
{
  md_description d;
  *ok = md_read_text(d, std::string(peep_base) + peep_header + row, "t.md");
  // After a failed read neither later stage runs, so d.errors then holds the reader's messages
  // alone.
  if (*ok) {
    md_derive(d);
    md_check(d);
  }
  return d;
}

TEST(MdPeephole2, RowIsRead)
{
  bool ok;
  // A window of two insns, the second swapping the operands of the first through dup. The request
  // takes slot 2, which insn 900 lists as scratch:DI "r", so letter and mode agree with the table
  // and no error is expected.
  md_description d = read_row("| 900 | movdi+3 | (set op0:DI reg op1:DI reg) ; "
                              "(set (dup 1) (dup 0)) | reload_finished | op2 (1, 1, r, DI) | "
                              "body_a |\n", &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(d.peephole2s.size(), 1u);
  const md_peephole2 &p = d.peephole2s[0];
  EXPECT_EQ(p.code, 900);
  EXPECT_EQ(p.insns.size(), 2u);
  EXPECT_EQ(p.emitter, "body_a");
  ASSERT_EQ(p.scratches.size(), 1u);
  EXPECT_EQ(p.scratches[0].slot, 2);
  EXPECT_EQ(p.scratches[0].first, 1);
  EXPECT_EQ(p.scratches[0].last, 1);
  EXPECT_EQ(p.scratches[0].letter, 'r');
  EXPECT_EQ(md_mode_name(p.scratches[0].mode), std::string("DI"));
  // The message after << is evaluated only when the expectation fails, so errors[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(d.errors.empty()) << d.errors[0];
}

TEST(MdPeephole2, MalformedRowsAreErrors)
{
  // Each message is a piece of the first error. Insns are numbered from 0, so "insn 1" is the
  // cut-off second one. The request (0, 5, r, DI) names insn 5 in a window of one insn, and the
  // last row has five insns where four are the limit.
  struct {
    const char *row;
    const char *message;
  } cases[] = {
    {"| 12 | p | (set op0:DI reg op1:DI reg) | none | none | body |\n", "bad peephole2 insn code"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | none | |\n", "needs an insn code"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) ; (set op0:DI | none | none | body |\n",
     "insn 1"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | and and | none | body |\n", "condition"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | op2 (0, 0, r) | body |\n",
     "four fields"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | op2 (0, 5, r, DI) | body |\n",
     "bad scratch request"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | r2 (0, 0, r, DI) | body |\n",
     "written opN"},
    {"| 900 | movdi+3 | (use (dup 0)) ; (use (dup 0)) ; (use (dup 0)) ; (use (dup 0)) ; "
     "(use (dup 0)) | none | none | body |\n", "at most 4 insns"},
  };
  for (auto &c : cases) {
    bool ok;
    md_description d = read_row(c.row, &ok);
    EXPECT_FALSE(ok) << c.row;
    ASSERT_FALSE(d.errors.empty()) << c.row;
    EXPECT_NE(d.errors[0].find(c.message), std::string::npos) << d.errors[0];
  }
}

TEST(MdPeephole2, ChecksAgainstTheInsnTable)
{
  // These rows are well formed and disagree only with entry 900: SI against its reg:DI, movdi+4
  // against movdi+3, SI or q against its scratch:DI "r". In the last row op1 is already matched by
  // the window, so it cannot also be a scratch.
  struct {
    const char *row;
    const char *message;
  } cases[] = {
    {"| 900 | movdi+3 | (set op0:SI reg op1:DI reg) | none | none | body |\n",
     "operand 0 is operand_is_register:SI"},
    {"| 900 | movdi+4 | (set op0:DI reg op1:DI reg) | none | none | body |\n",
     "the insn table says 'movdi+3'"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | op2 (0, 0, r, SI) | body |\n",
     "scratch op2 disagrees"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | op2 (0, 0, q, DI) | body |\n",
     "scratch op2 disagrees"},
    {"| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | op1 (0, 0, r, DI) | body |\n",
     "scratch op1 is a matched operand"},
  };
  for (auto &c : cases) {
    bool ok;
    md_description d = read_row(c.row, &ok);
    ASSERT_TRUE(ok) << c.row;
    ASSERT_FALSE(d.errors.empty()) << c.row;
    EXPECT_NE(d.errors[0].find(c.message), std::string::npos) << d.errors[0];
  }
}

TEST(MdPeephole2, PendingMismatchIsCounted)
{
  md_description d;
  // The text is put together here because read_row would place peep_base first. The row has the
  // same SI mismatch that is an error above; listing code 900 under @pending turns it into a
  // warning.
  std::string text = std::string("@pending 900\n") + peep_base + peep_header
                     + "| 900 | movdi+3 | (set op0:SI reg op1:DI reg) | none | none | body |\n";
  ASSERT_TRUE(md_read_text(d, text, "t.md"));
  md_derive(d);
  md_check(d);
  EXPECT_TRUE(d.errors.empty()) << d.errors[0];
  EXPECT_FALSE(d.warnings.empty());
}

TEST(MdPeephole2, DuplicateCodeIsAnError)
{
  bool ok;
  // Either row alone would pass, as they differ only in the emitter. Reading both succeeds, and
  // the clash shows up as an error on a true ok.
  md_description d = read_row("| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | none | a |\n"
                              "| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | none | b |\n",
                              &ok);
  ASSERT_TRUE(ok);
  ASSERT_FALSE(d.errors.empty());
  EXPECT_NE(d.errors[0].find("described twice"), std::string::npos) << d.errors[0];
}

/* Scratch requests come before the sequence: a null one returns at once. */
TEST(MdPeephole2, EmitterAsksForScratchesFirst)
{
  bool ok;
  md_description d = read_row("| 900 | movdi+3 | (set op0:DI reg op1:DI reg) | none | "
                              "op2 (0, 0, r, DI) | body_a |\n", &ok);
  ASSERT_TRUE(ok);
  std::string s = md_peephole2_emitter_cxx(d.peephole2s[0]);
  // The request's fields become the arguments: first and last insn 0 and 0, the letter as a
  // string, and DI as DImode. The slot number is the index into operands.
  size_t ask = s.find("operands[2] = peep2_find_free_register(0, 0, \"r\", DImode, &used);");
  size_t fail = s.find("if (!operands[2])\n    return nullptr;");
  size_t open = s.find("begin_sequence();");
  size_t body = s.find("body_a(operands) ? collect_sequence() : nullptr;");
  // npos is the largest size_t, so a missing later piece would still pass the order comparisons
  // below. Each piece must therefore be found first.
  ASSERT_NE(ask, std::string::npos) << s;
  ASSERT_NE(fail, std::string::npos) << s;
  ASSERT_NE(open, std::string::npos) << s;
  ASSERT_NE(body, std::string::npos) << s;
  EXPECT_LT(ask, fail);
  EXPECT_LT(fail, open);
  EXPECT_LT(open, body);
  EXPECT_NE(s.find("rtx gen_peephole2_900(rtx insn, rtx *operands)"), std::string::npos) << s;
}

}  // namespace
