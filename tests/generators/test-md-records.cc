/* Tests of the pattern records (`@pattern NAME` and its lines): the codes
   they take from their order across files, what each line gives the
   description (operand records, `as NAME`, template, condition, never,
   generator), the name list catching a code that moved, the errors of a
   malformed record, and the attribute lines md-attr reads from them. */
#include "generators/md-attr.h"
#include "generators/md.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

const char *const first_file =
    "@predicates\n"
    "| Short form | Predicate |\n"
    "|---|---|\n"
    "| reg | `operand_is_register` |\n"
    "# Moves\n"
    "@pattern `*movsi_a`\n"
    "- operands 1/0/1: reg:SI \"=r\"; reg:SI \"r\"\n"
    "- template: (set op0:SI operand_is_register op1:SI operand_is_register)\n"
    "- condition: reload_finished\n"
    "- output: \"mov{l}\\t{%1, %0|%0, %1}\"\n"
    "- attr type: int_move\n"
    "\n"
    "@pattern `movsi_b`\n"
    "- operands 1/0/1: as `*movsi_a`\n"
    "- never\n"
    "- output: \"mov{l}\\t{%1, %0|%0, %1}\"\n"
    "- generator 2: (set %0 %1)\n";

const char *const second_file = "@pattern `*negsi_c`\n"
                                "- operands 1/0/1: reg:SI \"=r\"\n"
                                "- template: (parallel [(set op0:SI operand_is_register (neg:SI "
                                "(dup 0))) (clobber (reg:CC 17))])\n"
                                "- omit: 1\n"
                                "- output: routine\n";

/* Whether an error of D contains TEXT. */
bool has_error(const md_description &d, const std::string &text)
{
  for (const std::string &e : d.errors)
    if (e.find(text) != std::string::npos)
      return true;
  return false;
}

TEST(MdRecords, RecordsTakeCodesInTheOrderRead)
{
  md_description d;
  ASSERT_TRUE(md_read_text(d, first_file, "p1.md")) << d.errors[0];
  ASSERT_TRUE(md_read_text(d, second_file, "p2.md")) << d.errors[0];
  EXPECT_EQ(d.n_records, 3);
  EXPECT_EQ(d.insns[0].name, "*movsi_a");
  EXPECT_EQ(d.insns[1].name, "movsi_b");
  EXPECT_EQ(d.insns[2].name, "*negsi_c");
  /* `as NAME` shares the records of the named pattern. */
  ASSERT_EQ(d.insns[1].operands.size(), 2u);
  EXPECT_TRUE(d.insns[1].operands[0] == d.insns[0].operands[0]);
  ASSERT_EQ(d.patterns.size(), 3u);
  EXPECT_EQ(d.patterns[0].code, 0);
  EXPECT_EQ(d.patterns[0].cond_text, "reload_finished");
  EXPECT_FALSE(d.patterns[0].never);
  EXPECT_TRUE(d.patterns[1].never);
  EXPECT_EQ(d.patterns[2].cond_text, "none");
  EXPECT_EQ(d.patterns[2].omit_written, 1);
  ASSERT_EQ(d.generators.size(), 1u);
  EXPECT_EQ(d.generators[0].code, 1);
  EXPECT_EQ(d.generators[0].name, "movsi_b");
  EXPECT_EQ(d.generators[0].n_args, 2);
  md_derive(d);
  EXPECT_EQ(d.patterns[2].omit, 1);
}

/* A record placed elsewhere takes another code: the name list fails it. */
TEST(MdRecords, TheNameListCatchesAMovedCode)
{
  md_description d;
  ASSERT_TRUE(md_read_text(d, "@names\n- 0-1: `*movsi_a` `movsi_b`\n", "names.md"));
  ASSERT_TRUE(md_read_text(d, first_file, "p1.md"));
  md_check(d);
  EXPECT_FALSE(has_error(d, "the name list says"));

  md_description swapped;
  ASSERT_TRUE(md_read_text(swapped, "@names\n- 0-1: `movsi_b` `*movsi_a`\n", "names.md"));
  ASSERT_TRUE(md_read_text(swapped, first_file, "p1.md"));
  md_check(swapped);
  EXPECT_TRUE(
      has_error(swapped, "p1.md:7: insn 0 is named '*movsi_a', the name list says 'movsi_b'"))
      << (swapped.errors.empty() ? "no error" : swapped.errors[0]);
}

struct bad_record {
  const char *text;
  const char *message;
};

const bad_record bad_records[] = {
    {"@pattern `a`\n- output: routine\n- never\n", "p.md:1: the record a has no operands line"},
    {"@pattern `a`\n- operands 1/0/0:\n- output: routine\n",
     "p.md:1: the record a has no template and is not marked never"},
    {"@pattern `a`\n- operands 1/0/0:\n- never\n- size: 3\n", "p.md:4: unknown pattern record line 'size'"},
    {"@pattern `a`\n- operands 1/0/0: as `b`\n- never\n",
     "p.md:2: 'as NAME' names no earlier pattern"},
    {"@pattern `a`\n- operands 1/0/0:\n- never\n@pattern `a`\n- operands 1/0/0:\n- never\n",
     "p.md:4: the pattern a is given twice"},
    {"@pattern `a`\n- operands 1/0/0:\n- never\n- omit: x\n", "p.md:4: bad omit count 'x'"},
};

TEST(MdRecords, MalformedRecordsAreErrorsAtTheirLine)
{
  for (const bad_record &c : bad_records) {
    md_description d;
    EXPECT_FALSE(md_read_text(d, c.text, "p.md")) << c.text;
    EXPECT_TRUE(has_error(d, c.message))
        << c.text << (d.errors.empty() ? "" : " -> " + d.errors[0]);
  }
}

const char *const type_attribute = "@attribute type\n"
                                   "- values: unclassified int_move alu\n"
                                   "- asm: unclassified\n"
                                   "- fallback: alu\n";

TEST(MdRecords, AttributeLinesGiveThePatternsRules)
{
  md_attr::description d;
  md_attr::read_code_names(d, first_file, "p1.md");
  md_attr::read_code_names(d, second_file, "p2.md");
  md_attr::read_attributes(d, type_attribute, "type.md");
  md_attr::finish_description(d);
  ASSERT_TRUE(d.errors.empty()) << d.errors[0];
  EXPECT_EQ(d.code_names[2], "*negsi_c");
  EXPECT_EQ(d.code_of_name["movsi_b"], 1);
  const md_attr::attribute &type = d.attributes[0];
  EXPECT_EQ(type.by_code[0].text, "int_move");
  EXPECT_EQ(type.by_code[0].where, "p1.md:11");
  EXPECT_EQ(type.by_code[1].text, "");

  /* A record's line and a table row for the same pattern: given twice. */
  md_attr::description twice;
  md_attr::read_code_names(twice, first_file, "p1.md");
  md_attr::read_attributes(twice,
                           std::string(type_attribute)
                               + "@rules type\n| patterns | rule |\n|---|---|\n"
                                 "| `*movsi_a` | alu |\n",
                           "type.md");
  md_attr::finish_description(twice);
  ASSERT_FALSE(twice.errors.empty());
  EXPECT_EQ(twice.errors[0], "p1.md:11: type of *movsi_a given twice (also type.md:8)");
}

/* md-gen counts the codes before it reads: one per record, and the length
   of the name list. */
TEST(MdRecords, TheCodesAreCountedFromTheFiles)
{
  char name[] = "/tmp/md-records-XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  std::string text = std::string("@names\n- 0-2: `*movsi_a` `movsi_b` `*negsi_c`\n") + first_file
                     + second_file;
  ASSERT_EQ(write(fd, text.data(), text.size()), (ssize_t) text.size());
  close(fd);
  int records = -1, all_records = -1, names = -1;
  md_count_codes({name}, &records, &all_records, &names);
  unlink(name);
  EXPECT_EQ(records, 3);
  EXPECT_EQ(all_records, 3);
  EXPECT_EQ(names, 3);
}

/* A name of the list that no record describes fails (a record lost). */
TEST(MdRecords, ANameWithoutARecordIsAnError)
{
  md_description d;
  ASSERT_TRUE(md_read_text(d, "@names\n- 0-2: `*movsi_a` `movsi_b` `*lost`\n", "names.md"));
  ASSERT_TRUE(md_read_text(d, first_file, "p1.md"));
  md_check(d);
  EXPECT_TRUE(has_error(d, "insn 2 '*lost' of the name list has no record or insn-code entry"))
      << (d.errors.empty() ? "no error" : d.errors[0]);
}

}  // namespace
