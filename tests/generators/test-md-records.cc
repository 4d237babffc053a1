/* Tests of the pattern records (`@pattern NAME` and its lines): the codes
   they take from their order across files, what each line gives the
   description (operand records, `as NAME`, template, condition, never,
   generator), the name list catching a code that moved, the errors of a
   malformed record, the attribute lines md-attr reads from them, and the
   entry records after the patterns (@expander, @split, @peephole2,
   @entry) with their codes and kinds. */
#include "generators/md-attr.h"
#include "generators/md.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Reads pattern and entry records from strings that stand for separate files and checks the codes,
// fields and errors that result. A code comes from position alone: records read into one
// md_description keep counting across md_read_text calls, so the order of those calls decides the
// numbers expected. Where a test has a name list it is read first, and md_check later compares it
// with the names the records took. The md_attr reader gets the same strings. Several expected
// errors name a line of this text, so adding or removing a line here moves them.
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

// The short form reg is defined by the @predicates table of first_file, and the code 2 expected
// for this record needs the two records there counted first.
const char *const second_file = "@pattern `*negsi_c`\n"
                                "- operands 1/0/1: reg:SI \"=r\"\n"
                                "- template: (parallel [(set op0:SI operand_is_register (neg:SI "
                                "(dup 0))) (clobber (reg:CC 17))])\n"
                                "- omit: 1\n"
                                "- output: routine\n";

/* Whether an error of D contains TEXT. */
bool has_error(const md_description &d, const std::string &text)
{
  // All errors are searched, not just the first, so a test does not depend on which one is
  // reported first.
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
  // Two records from the first file and one from the second: the count does not restart with a new
  // file, so *negsi_c takes code 2.
  EXPECT_EQ(d.n_records, 3);
  EXPECT_EQ(d.insns[0].name, "*movsi_a");
  EXPECT_EQ(d.insns[1].name, "movsi_b");
  EXPECT_EQ(d.insns[2].name, "*negsi_c");
  /* `as NAME` shares the records of the named pattern. */
  ASSERT_EQ(d.insns[1].operands.size(), 2u);
  EXPECT_TRUE(d.insns[1].operands[0] == d.insns[0].operands[0]);
  // movsi_b is marked never and has no template, yet it still has an entry here, with the never
  // flag set.
  ASSERT_EQ(d.patterns.size(), 3u);
  EXPECT_EQ(d.patterns[0].code, 0);
  EXPECT_EQ(d.patterns[0].cond_text, "reload_finished");
  EXPECT_FALSE(d.patterns[0].never);
  EXPECT_TRUE(d.patterns[1].never);
  // A record without a condition line reads as if it said none.
  EXPECT_EQ(d.patterns[2].cond_text, "none");
  EXPECT_EQ(d.patterns[2].omit_written, 1);
  ASSERT_EQ(d.generators.size(), 1u);
  // The generator line sits in the second record, so it takes that record's code and name. The 2
  // written before its colon is the argument count.
  EXPECT_EQ(d.generators[0].code, 1);
  EXPECT_EQ(d.generators[0].name, "movsi_b");
  EXPECT_EQ(d.generators[0].n_args, 2);
  md_derive(d);
  // omit_written keeps what the record says; omit is looked at only after md_derive.
  EXPECT_EQ(d.patterns[2].omit, 1);
}

/* A record placed elsewhere takes another code: the name list fails it. */
TEST(MdRecords, TheNameListCatchesAMovedCode)
{
  md_description d;
  // The range 0-1 is followed by one name per code in order, so 0 is *movsi_a and 1 is movsi_b,
  // which is how first_file numbers them.
  ASSERT_TRUE(md_read_text(d, "@names\n- 0-1: `*movsi_a` `movsi_b`\n", "names.md"));
  ASSERT_TRUE(md_read_text(d, first_file, "p1.md"));
  md_check(d);
  // Only the name list's message is ruled out here; another error from md_check would not fail
  // this part.
  EXPECT_FALSE(has_error(d, "the name list says"));

  md_description swapped;
  ASSERT_TRUE(md_read_text(swapped, "@names\n- 0-1: `movsi_b` `*movsi_a`\n", "names.md"));
  ASSERT_TRUE(md_read_text(swapped, first_file, "p1.md"));
  md_check(swapped);
  EXPECT_TRUE(
      has_error(swapped, "p1.md:7: insn 0 is named '*movsi_a', the name list says 'movsi_b'"))
      << (swapped.errors.empty() ? "no error" : swapped.errors[0]);
}

// A text read as p.md, or as whatever name the test passes, and a piece of the error it must
// cause, position included.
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
    // Each case needs a fresh description. The records are all named a, so in a shared one they
    // would be refused as given twice.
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
  // md_attr has its own description type. The records are read first for their names and codes,
  // then the attribute, and finish_description comes last, before the rules by code are looked at.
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
  // movsi_b has no attr line. Its rule text stays empty; the fallback alu is not filled in here.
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
  // mkstemp writes the unique name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char name[] = "/tmp/md-records-XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  // md_count_codes takes paths, so the strings go into a real file. Each ends in a newline, which
  // keeps the next @ block at the start of a line.
  std::string text = std::string("@names\n- 0-2: `*movsi_a` `movsi_b` `*negsi_c`\n") + first_file
                     + second_file;
  ASSERT_EQ(write(fd, text.data(), text.size()), (ssize_t) text.size());
  close(fd);
  // Starting from -1 makes a count that was not written fail the checks below.
  int records = -1, all_records = -1, names = -1;
  md_count_codes({name}, &records, &all_records, &names);
  unlink(name);
  EXPECT_EQ(records, 3);
  // The text has pattern records only, and both record counts are 3.
  EXPECT_EQ(all_records, 3);
  EXPECT_EQ(names, 3);
}

/* A name of the list that no record describes fails (a record lost). */
TEST(MdRecords, ANameWithoutARecordIsAnError)
{
  md_description d;
  // The list names codes 0 to 2 but first_file has just two records, so code 2 is left without
  // one. This can be seen only after all files are read, which is why md_check reports it.
  ASSERT_TRUE(md_read_text(d, "@names\n- 0-2: `*movsi_a` `movsi_b` `*lost`\n", "names.md"));
  ASSERT_TRUE(md_read_text(d, first_file, "p1.md"));
  md_check(d);
  EXPECT_TRUE(has_error(d, "insn 2 '*lost' of the name list has no record or insn-code entry"))
      << (d.errors.empty() ? "no error" : d.errors[0]);
}

/* The entry records: codes after the pattern records, in order. */
const char *const entries_file =
    "@expander `movsi`\n"
    "- operands 0/0/0: operand_is_nonimmediate:SI; operand_is_general:SI\n"
    "- body: expand_move(SImode)\n"
    "@expander `negsi2`\n"
    "- operands 0/0/0: operand_is_register:SI; operand_is_register:SI\n"
    "- generator 2: (set %0 (neg:SI %1))\n"
    "@split `negsi2+1`\n"
    "- operands 0/0/0: as `negsi2`\n"
    "- template: (set op0:SI operand_is_register (neg:SI op1:SI operand_is_register))\n"
    "- condition: reload_finished\n"
    "- emitter: split_negation\n"
    "@entry `negsi2+2`\n"
    "- operands 0/0/0: operand_is_register:SI\n"
    "@peephole2 `negsi2+3`\n"
    "- operands 0/0/0: operand_is_register:SI; operand_is_register:SI \"r\" [ne]\n"
    "- insns: (set op0:SI operand_is_register (const_int 0))\n"
    "- scratch: op1 (0, 0, r, SI)\n"
    "- emitter: peephole2_clear\n";

/* The code bounds of a small description for one test. */
struct code_bounds {
  // The initialisers save the global bounds before the constructor body overwrites them.
  int recog = md_recog_codes, all = md_all_codes;
  code_bounds(int r, int a)
  {
    md_recog_codes = r;
    md_all_codes = a;
  }
  // Runs also when a failed ASSERT returns from the test early, so the small bounds do not leak
  // into later tests.
  ~code_bounds()
  {
    md_recog_codes = recog;
    md_all_codes = all;
  }
};

TEST(MdRecords, EntryRecordsTakeTheCodesAfterThePatterns)
{
  // Three pattern records take codes 0 to 2 and the five entries 3 to 7. The bounds are set before
  // reading because the reader compares the codes of records with them.
  code_bounds bounds(3, 8);
  md_description d;
  ASSERT_TRUE(md_read_text(d, first_file, "p1.md")) << d.errors[0];
  ASSERT_TRUE(md_read_text(d, second_file, "p2.md")) << d.errors[0];
  ASSERT_TRUE(md_read_text(d, entries_file, "p3.md")) << d.errors[0];
  EXPECT_EQ(d.n_records, 8);
  EXPECT_EQ(d.insns[3].name, "movsi");
  EXPECT_EQ(d.insns[7].name, "negsi2+3");
  ASSERT_EQ(d.expanders.size(), 1u);
  EXPECT_EQ(d.expanders[0].code, 3);
  EXPECT_EQ(d.expanders[0].body, "expand_move(SImode)");
  EXPECT_TRUE(d.expanders[0].elements.empty());
  // The generator of movsi_b and that of the expander negsi2. An expander with a generator line
  // goes in this list, which is why expanders holds only movsi.
  ASSERT_EQ(d.generators.size(), 2u);
  EXPECT_EQ(d.generators[1].code, 4);
  EXPECT_EQ(d.generators[1].n_args, 2);
  ASSERT_EQ(d.splits.size(), 1u);
  EXPECT_EQ(d.splits[0].code, 5);
  EXPECT_EQ(d.splits[0].emitter, "split_negation");
  EXPECT_EQ(d.splits[0].cond_text, "reload_finished");
  // The split's "as negsi2" refers to an entry record: as NAME is not limited to patterns.
  EXPECT_TRUE(d.insns[5].operands == d.insns[4].operands);
  /* The bare entry holds its code and operand records, nothing else. */
  EXPECT_TRUE(d.insns[6].present);
  EXPECT_EQ(d.insns[6].operands.size(), 1u);
  ASSERT_EQ(d.peephole2s.size(), 1u);
  EXPECT_EQ(d.peephole2s[0].code, 7);
  EXPECT_EQ(d.peephole2s[0].cond_text, "none");
  ASSERT_EQ(d.peephole2s[0].scratches.size(), 1u);
  EXPECT_EQ(d.peephole2s[0].scratches[0].slot, 1);
}

/* An entry moved among the entries fails the name list, as a pattern does. */
TEST(MdRecords, TheNameListCatchesAMovedEntry)
{
  code_bounds bounds(3, 8);
  // The list has negsi2+2 at code 5 and negsi2+1 at 6, the reverse of entries_file, so the first
  // disagreement is at code 5.
  const char *names = "@names\n- 0-7: `*movsi_a` `movsi_b` `*negsi_c` `movsi` `negsi2` "
                      "`negsi2+2` `negsi2+1` `negsi2+3`\n";
  md_description d;
  ASSERT_TRUE(md_read_text(d, names, "names.md"));
  ASSERT_TRUE(md_read_text(d, first_file, "p1.md"));
  ASSERT_TRUE(md_read_text(d, second_file, "p2.md"));
  ASSERT_TRUE(md_read_text(d, entries_file, "p3.md"));
  md_check(d);
  EXPECT_TRUE(has_error(d, "insn 5 is named 'negsi2+1', the name list says 'negsi2+2'"))
      << (d.errors.empty() ? "no error" : d.errors[0]);
}

// The first row must stay first, because the test picks its bounds by that position. An expander
// with both a body and a generator and one with neither give the same message.
const bad_record bad_entries[] = {
    /* An entry record before the last pattern record. */
    {"@entry `e`\n- operands 0/0/0:\n",
     "p.md:1: the entry record e takes code 0, below the last pattern record's"},
    {"@expander `x`\n- operands 0/0/0:\n- body: b\n- generator 1: (set %0 %0)\n",
     "p.md:1: the expander x has a body line or a generator line, not both"},
    {"@expander `x`\n- operands 0/0/0:\n", "p.md:1: the expander x has a body line or a "
                                             "generator line, not both"},
    {"@split `s`\n- operands 0/0/0:\n- output: routine\n",
     "p.md:3: unknown split record line 'output'"},
    {"@entry `e`\n- operands 0/0/0:\n- emitter: f\n", "p.md:3: unknown entry record line 'emitter'"},
};

TEST(MdRecords, MalformedEntryRecordsAreErrorsAtTheirLine)
{
  for (const bad_record &c : bad_entries) {
    // Compares pointers, not contents, and so picks out the first row. With one pattern record
    // expected, its entry at code 0 comes too early. The other rows start with an entry too, so
    // they need a bound of 0 to get as far as their own error.
    code_bounds bounds(c.text == bad_entries[0].text ? 1 : 0, 4);
    md_description d;
    EXPECT_FALSE(md_read_text(d, c.text, "p.md")) << c.text;
    EXPECT_TRUE(has_error(d, c.message))
        << c.text << (d.errors.empty() ? "" : " -> " + d.errors[0]);
  }
  /* A pattern record after the entries: more pattern records than counted. */
  code_bounds bounds(1, 4);
  md_description d;
  EXPECT_FALSE(md_read_text(d, "@pattern `a`\n- operands 1/0/0:\n- never\n@entry `e`\n"
                               "- operands 0/0/0:\n@pattern `b`\n- operands 1/0/0:\n- never\n",
                            "p.md"));
  EXPECT_TRUE(has_error(d, "p.md:6: more than 1 pattern records before this one"))
      << (d.errors.empty() ? "" : d.errors[0]);
}

}  // namespace
