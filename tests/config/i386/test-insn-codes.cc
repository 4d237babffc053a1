/* Tests of the generated insn-code table and the shared operand table:
   names, counts, output kinds and the sharing of operand runs. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct name_case {
  int code;
  const char *name;
};

const name_case name_cases[] = {
  {0, "cmpdi_ccno_1_rex64"}, {1318, "prefetch"}, {847, "cmpsf+1"},
  {1269, "conditional_trap-31"}, {1299, "conditional_trap-1"}, {855, "movdi+1"},
  {862, "movsf-1"}, {1238, "builtin_setjmp_receiver+1"}, {234, "*subdi_3_rex63"},
  {504, "*indirect_jump_rtx64"}, {506, "*tablejump_1_rtx64"}, {464, "*lshrqi2_one_bit_cmp"},
  {465, "*lshrqi2_cmp"}, {828, "pfrsqit1v2sf3"}, {836, "cmpdi"}, {835, "*prefetch_3dnow_rex"},
};

TEST(InsnCodeTable, Names)
{
  for (const name_case &c : name_cases)
    EXPECT_STREQ(insn_code_name(c.code), c.name) << c.code;
  EXPECT_EQ(NO_INSN_CODE, 1319);
}

TEST(InsnCodeTable, NamesAreUniqueAndNamedPatternsHaveGenerators)
{
  int generators = 0;
  for (int code = 0; code < NUM_INSN_CODES; code++) {
    const insn_code_entry &e = insn_code_table[code];
    ASSERT_NE(e.name, nullptr);
    for (int other = 0; other < code; other++)
      ASSERT_STRNE(insn_code_table[other].name, e.name) << code;
    if (code < 836) {
      bool named = e.name[0] != '*';
      EXPECT_EQ(e.generator != nullptr, named) << e.name;
      generators += named;
    }
  }
  EXPECT_EQ(generators, 290);
}

struct entry_case {
  int code;
  int output_kind, n_operands, n_dups, n_alternatives;
};

const entry_case entry_cases[] = {
  {0, OUTPUT_TEMPLATE_PER_ALTERNATIVE, 2, 0, 2},      /* cmpdi_ccno_1_rex64 */
  {1, OUTPUT_SINGLE_TEMPLATE, 2, 0, 2},
  {18, OUTPUT_FUNCTION, 3, 0, 1},                     /* *cmpfp_0 */
  {90, OUTPUT_FUNCTION, 2, 0, 12},                    /* *movsf_1: the most */
  {153, OUTPUT_SINGLE_TEMPLATE, 6, 0, 2},             /* fix_truncdi_nomemory */
  {490, OUTPUT_SINGLE_TEMPLATE, 2, 0, 0},             /* *jcc_1 */
  {517, OUTPUT_SINGLE_TEMPLATE, 0, 0, 0},             /* nop */
  {590, OUTPUT_SINGLE_TEMPLATE, 6, 4, 1},             /* rep_movdi_rex64 */
  {637, OUTPUT_SINGLE_TEMPLATE, 7, 0, 10},            /* sse_movsfcc */
  {836, OUTPUT_NONE, 2, 0, 0},                        /* cmpdi */
  {841, OUTPUT_NONE, 2, 0, 2},                        /* cmpsi_1: an expander with alternatives */
  {852, OUTPUT_NONE, 3, 0, 1},                        /* reload_outqi */
  {855, OUTPUT_NONE, 3, 0, 0},                        /* movdi+1: a scratch "r", no alternatives */
  {1209, OUTPUT_NONE, 9, 0, 0},                       /* strlendi+1: the most operands */
};

TEST(InsnCodeTable, EntryCounts)
{
  for (const entry_case &c : entry_cases) {
    const insn_code_entry &e = insn_code_table[c.code];
    EXPECT_EQ(e.output_kind, c.output_kind) << e.name;
    EXPECT_EQ(e.n_operands, c.n_operands) << e.name;
    EXPECT_EQ(e.n_dups, c.n_dups) << e.name;
    EXPECT_EQ(e.n_alternatives, c.n_alternatives) << e.name;
  }
}

/* Above 835 nothing has output and only nine expanders have alternatives. */
TEST(InsnCodeTable, ExpandersSplitsAndPeepholes)
{
  int with_alternatives = 0;
  for (int code = 836; code < NUM_INSN_CODES; code++) {
    const insn_code_entry &e = insn_code_table[code];
    EXPECT_EQ(e.output_kind, OUTPUT_NONE) << e.name;
    EXPECT_EQ(e.output, nullptr) << e.name;
    with_alternatives += e.n_alternatives > 0;
  }
  EXPECT_EQ(with_alternatives, 9);
  EXPECT_EQ(insn_code_table[855].generator, nullptr);
  EXPECT_EQ(insn_code_table[1269].generator, nullptr);
}

TEST(InsnCodeTable, SharedRuns)
{
  const operand_descriptor *cmpsi = insn_code_table[4].operands;
  EXPECT_EQ(insn_code_table[5].operands, cmpsi);
  EXPECT_EQ(insn_code_table[841].operands, cmpsi);
  EXPECT_EQ(cmpsi[0].predicate, operand_is_nonimmediate);
  EXPECT_STREQ(cmpsi[0].constraint, "rm,r");
  EXPECT_EQ(cmpsi[0].mode, SImode);
  EXPECT_EQ(cmpsi[1].predicate, operand_is_general);
  EXPECT_STREQ(cmpsi[1].constraint, "ri,mr");
  EXPECT_EQ(cmpsi[1].mode, SImode);
  /* A run may begin inside another: 286 takes the last record of 12's run
     and the first of 13's, and 14 begins with the last record of 13's. */
  const operand_descriptor *r12 = insn_code_table[12].operands;
  EXPECT_EQ(insn_code_table[13].operands, r12 + 2);
  EXPECT_EQ(insn_code_table[286].operands, r12 + 1);
  EXPECT_EQ(insn_code_table[14].operands, r12 + 3);
  EXPECT_EQ(insn_code_table[1210].operands, insn_code_table[1209].operands);
}

/* Each operand record's direction is the one its constraint's first
   letter gives: "=" an output, "+" both, anything else an input. */
TEST(InsnCodeTable, OperandDirectionsFollowTheConstraints)
{
  int outputs = 0, inouts = 0;
  for (int k = 0; k < operand_descriptor_count; k++) {
    const operand_descriptor &d = operand_descriptor_table[k];
    int expected = d.constraint[0] == '='   ? OPERAND_OUTPUT
                   : d.constraint[0] == '+' ? OPERAND_INOUT
                                            : OPERAND_INPUT;
    EXPECT_EQ(d.direction, expected) << k << " " << d.constraint;
    outputs += expected == OPERAND_OUTPUT;
    inouts += expected == OPERAND_INOUT;
  }
  EXPECT_GT(outputs, 0);
  EXPECT_GT(inouts, 0);
}

TEST(InsnCodeTable, OperandRecords)
{
  EXPECT_EQ(operand_descriptor_count, 2138);
  const operand_descriptor &first = operand_descriptor_table[0];
  EXPECT_EQ(first.predicate, nullptr);
  EXPECT_STREQ(first.constraint, "");
  EXPECT_EQ(first.mode, VOIDmode);
  EXPECT_EQ(first.strict_low, 0);
  EXPECT_EQ(first.eliminable, 0);
  EXPECT_EQ(insn_code_table[517].operands, &operand_descriptor_table[0]);  /* nop */
  int not_eliminable = 0, strict_low = 0, high_byte = 0;
  for (int i = 0; i < operand_descriptor_count; i++) {
    const operand_descriptor &r = operand_descriptor_table[i];
    ASSERT_NE(r.constraint, nullptr);
    not_eliminable += !r.eliminable;
    strict_low += r.strict_low;
    high_byte += r.predicate == high_byte_register_operand;
  }
  EXPECT_EQ(not_eliminable, 138);
  EXPECT_EQ(strict_low, 11);
  EXPECT_EQ(high_byte, 37);
  /* strsetdi_rex_1 stores an SI value. */
  EXPECT_EQ(insn_code_table[595].operands[2].mode, SImode);
  /* The placeholder operand of call_pop: no predicate, both flags 0. */
  const operand_descriptor &placeholder = insn_code_table[1168].operands[2];
  EXPECT_EQ(placeholder.predicate, nullptr);
  EXPECT_EQ(placeholder.eliminable, 0);
  /* movdi+1 names the class of its scratch register. */
  EXPECT_STREQ(insn_code_table[855].operands[2].constraint, "r");
  EXPECT_EQ(insn_code_table[855].operands[2].predicate, operand_is_scratch);
}

}  // namespace
