/* tests/rtl/test-recog-extract.cc: operand extraction through the
   generated extractor and the insn-code table, the constraint check at its
   three strictness levels, and the decoded alternatives table. */
#include "rtl/rtl.h"
#include "config/i386/i386.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"

namespace {

class RecogExtract : public RtlTargetFlagsTest {
protected:
  static rtx parallel(std::initializer_list<rtx> elements)
  {
    return make_rtx_E(PARALLEL, VOIDmode,
                      rtx_vector_from_array((int) elements.size(), elements.begin()));
  }
  static rtx insn_with(rtx pattern, int code)
  {
    rtx insn = new_insn_node(pattern);
    insn_icode(insn) = code;
    return insn;
  }
  /* Operands and constraints put straight into the record. */
  static void record(std::initializer_list<std::pair<rtx, const char *>> ops, int alternatives)
  {
    insn_operand_record_type &r = insn_operand_record;
    int i = 0;
    for (auto &op : ops) {
      r.operands[i] = op.first;
      r.constraint_texts[i] = op.second;
      r.operand_modes[i] = rtx_mode_of(op.first);
      r.operand_directions[i] = op.second[0] == '=' ? OPERAND_OUTPUT : OPERAND_INPUT;
      i++;
    }
    r.operand_count = (int8_t) i;
    r.alternative_count = (int8_t) alternatives;
  }
};

TEST_F(RecogExtract, SwapHasCrosswiseDuplicates)
{
  rtx a = reg(SImode, 60), b = reg(SImode, 61);
  rtx p = parallel({set(a, b), set(b, a)});
  extract_insn(insn_with(p, 48));
  insn_operand_record_type &r = insn_operand_record;
  EXPECT_EQ(r.operand_count, 2);
  EXPECT_EQ(r.dup_count, 2);
  EXPECT_EQ(r.operands[0], a);
  EXPECT_EQ(r.operands[1], b);
  rtx second = rtx_vec_elt(p, 0, 1);
  EXPECT_EQ(r.dup_locations[0], &rtx_op(second, 0));
  EXPECT_EQ(r.dup_operand_numbers[0], 1);
  EXPECT_EQ(r.dup_locations[1], &rtx_op(second, 1));
  EXPECT_EQ(r.dup_operand_numbers[1], 0);
  /* A new rtx written through a location lands in the pattern. */
  rtx c = reg(SImode, 62);
  *r.operand_locations[0] = c;
  EXPECT_EQ(set_dest(rtx_vec_elt(p, 0, 0)), c);
}

TEST_F(RecogExtract, RecordFieldsFromTheInsnCodeTable)
{
  rtx p = parallel({set(reg(SImode, 60), make_rtx_ee(PLUS, SImode, reg(SImode, 60),
                                                     reg(SImode, 61))),
                    make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17))});
  extract_insn(insn_with(p, 207));
  insn_operand_record_type &r = insn_operand_record;
  ASSERT_EQ(r.operand_count, insn_code_table[207].n_operands);
  EXPECT_EQ(r.alternative_count, insn_code_table[207].n_alternatives);
  EXPECT_EQ(r.operand_directions[0], OPERAND_OUTPUT);
  EXPECT_EQ(r.operand_directions[1], OPERAND_INPUT);
  EXPECT_STREQ(r.constraint_texts[0], insn_code_table[207].operands[0].constraint);
  EXPECT_EQ(r.operand_modes[2], SImode);
  EXPECT_EQ(chosen_alternative, -1);
  EXPECT_EQ(r.extracted_insn, nullptr);
}

/* Extraction sets every slot below the operand count from the pattern,
   whatever the record held; the slots beyond the count are no part of
   the result (no reader goes past it), and an insn without operands
   leaves the duplicates alone. */
TEST_F(RecogExtract, SlotsBelowTheCountAreSetAndDuplicatesLeftAlone)
{
  insn_operand_record_type &r = insn_operand_record;
  rtx junk = reg(SImode, 70);
  for (int i = 0; i < MAX_RECOG_OPERANDS; i++) {
    r.operands[i] = junk;
    r.operand_locations[i] = &r.operands[i];
  }
  rtx p =
      parallel({set(reg(SImode, 60), make_rtx_ee(PLUS, SImode, reg(SImode, 60), reg(SImode, 61))),
                make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, 17))});
  extract_insn(insn_with(p, 207));
  ASSERT_EQ(r.operand_count, insn_code_table[207].n_operands);
  for (int i = 0; i < r.operand_count; i++) {
    ASSERT_NE(r.operand_locations[i], &r.operands[i]) << i;
    EXPECT_EQ(*r.operand_locations[i], r.operands[i]) << i;
    EXPECT_NE(r.operands[i], junk) << i;
  }
  r.dup_operand_numbers[0] = 3;
  extract_insn(insn_with(const0_rtx(), 517));
  EXPECT_EQ(r.dup_operand_numbers[0], 3);
  EXPECT_EQ(r.operand_count, 0);
  EXPECT_EQ(r.dup_count, 0);
}

TEST_F(RecogExtract, CodesBeyondThePatternsAreAnInternalError)
{
  rtx insn = insn_with(const0_rtx(), 900);
  EXPECT_EXIT(insn_extract(insn), ::testing::ExitedWithCode(1), "insn_extract, at insn-extract:1715");
}

TEST_F(RecogExtract, StrictnessLevels)
{
  rtx pseudo = reg(SImode, 60);
  record({{pseudo, "r"}}, 1);
  EXPECT_EQ(check_operand_constraints(0), 1);
  EXPECT_EQ(chosen_alternative, 0);
  EXPECT_EQ(check_operand_constraints(1), 0);
  EXPECT_EQ(chosen_alternative, -1);
  /* A constant in "r,r" fails the non-strict check and the loose retry takes it. */
  record({{make_shared_const_int(5), "=m,r"}}, 2);
  EXPECT_EQ(check_operand_constraints(0), 1);
  EXPECT_EQ(chosen_alternative, 0);
  EXPECT_EQ(check_operand_constraints(1), 0);
  /* "g" refuses a pseudo outside reload; the loose retry accepts it. */
  record({{pseudo, "g"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 0);
  EXPECT_EQ(check_operand_constraints(0), 1);
  record({}, 0);
  EXPECT_EQ(check_operand_constraints(1), 1);
  EXPECT_EQ(chosen_alternative, 0);
}

TEST_F(RecogExtract, LettersAtStrictness1)
{
  struct {
    rtx op;
    const char *constraint;
    int ok;
  } cases[] = {
    {make_rtx_ei(SUBREG, SImode, reg(DImode, 0), 0), "a", 1},
    {make_rtx_ei(SUBREG, SImode, reg(DImode, 3), 0), "a", 0},
    {make_shared_const_int(255), "L", 1},
    {make_shared_const_int(65535), "L", 1},
    {make_shared_const_int(256), "L", 0},
    {make_shared_const_int(-128), "K", 1},
    {make_shared_const_int(127), "K", 1},
    {make_shared_const_int(128), "K", 0},
    {make_shared_const_int(3), "O", 0},
    {reg(SImode, 3), "Q", 1},
    {reg(SImode, 4), "Q", 0},
    {reg(SImode, 1), "d", 1},
  };
  for (auto &c : cases) {
    record({{c.op, c.constraint}}, 1);
    EXPECT_EQ(check_operand_constraints(1), c.ok) << c.constraint;
  }
}

TEST_F(RecogExtract, SseLettersFollowTheTargetFlags)
{
  rtx xmm = reg(V4SFmode, 21);
  target_flag_word &= ~(MASK_SSE | MASK_SSE2);
  record({{xmm, "x"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 0);
  target_flag_word |= MASK_SSE2;
  EXPECT_EQ(check_operand_constraints(1), 1);
  record({{xmm, "Y"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 1);
}

TEST_F(RecogExtract, MatchingOperands)
{
  rtx a = reg(SImode, 60), b = reg(SImode, 61);
  record({{a, "=r"}, {a, "0"}}, 1);
  EXPECT_EQ(check_operand_constraints(0), 1);
  record({{a, "=r"}, {b, "0"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 0);
  EXPECT_EQ(check_operand_constraints(-1), 1);
  record({{reg(SImode, 0), "=r"}, {reg(SImode, 0), "0"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 1);
  record({{reg(SImode, 0), "=r"}, {reg(SImode, 1), "0"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 0);
}

TEST_F(RecogExtract, EarlyClobberOutputMustNotOverlapAnInput)
{
  rtx out = reg(SImode, 0);
  record({{out, "=&r"}, {reg(SImode, 0), "r"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 0);
  record({{out, "=&r"}, {reg(SImode, 1), "r"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 1);
  record({{out, "=&r"}, {reg(SImode, 0), "0"}}, 1);
  EXPECT_EQ(check_operand_constraints(1), 1);
}

/* After an empty alternative the operand's cursor moves past its ',', so
   the next alternative is read from its own text (here "m", which a
   register does not satisfy) instead of reading as empty again. */
TEST_F(RecogExtract, EmptyAlternativeStepsPastItsComma)
{
  record({{reg(SImode, 0), "m,,m"}, {reg(SImode, 1), "X,m,X"}}, 3);
  EXPECT_EQ(check_operand_constraints(1), 0);
  EXPECT_EQ(chosen_alternative, -1);
  record({{reg(SImode, 0), "m,,r"}, {reg(SImode, 1), "X,m,X"}}, 3);
  EXPECT_EQ(check_operand_constraints(1), 1);
  EXPECT_EQ(chosen_alternative, 2);
}

TEST_F(RecogExtract, AlternativesTable)
{
  record({{reg(SImode, 60), "r,m"}, {reg(SImode, 61), "=&r,?m"}, {reg(SImode, 62), "r,,m"},
          {reg(SImode, 63), "#r,!0"}},
         2);
  build_operand_alternatives();
  constraint_alternative_entry(&t)[MAX_RECOG_ALTERNATIVES] = constraint_alternative_table[0];
  EXPECT_EQ(t[0].reg_class, GENERAL_REGS);
  EXPECT_EQ(t[0].flags, 0);
  EXPECT_EQ(t[1].reg_class, NO_REGS);
  EXPECT_EQ(t[1].flags, ALT_ACCEPTS_MEMORY);
  EXPECT_EQ(constraint_alternative_table[1][0].flags, ALT_EARLY_CLOBBER);
  EXPECT_EQ(constraint_alternative_table[1][1].reject, 6);
  EXPECT_EQ(constraint_alternative_table[2][1].flags, ALT_ACCEPTS_ANYTHING);
  EXPECT_EQ(constraint_alternative_table[3][0].reg_class, NO_REGS);   /* '#' skips the rest */
  EXPECT_EQ(constraint_alternative_table[3][1].reject, 600);
  EXPECT_EQ(constraint_alternative_table[3][1].matches, 0);
  EXPECT_EQ(constraint_alternative_table[0][1].matched_by, 3);
  EXPECT_STREQ(constraint_alternative_table[0][1].constraint_text, "m");
  record({{reg(SImode, 62), "r,,m"}}, 3);
  build_operand_alternatives();
  EXPECT_EQ(constraint_alternative_table[0][1].flags, ALT_ACCEPTS_ANYTHING);
  EXPECT_EQ(constraint_alternative_table[0][2].flags, ALT_ACCEPTS_MEMORY);
}

/* The strict check after reload through its memo: each case is checked
   as the output checks it, right after cases of the same code whose keys
   differ from it in one fact only, and must take the alternative that a
   check of its own operands takes. */
class StrictMemo : public RecogExtract {
protected:
  static int code_named(const char *name)
  {
    for (int k = 0; k < NUM_INSN_CODES; k++)
      if (strcmp(insn_code_table[k].name, name) == 0)
        return k;
    return -1;
  }
  /* The alternative of PATTERN as code CODE through the memo, and (in
     *OWN) through a check of its own; -2 where a check fails. */
  static int through_memo(rtx pattern, int code, int *own)
  {
    rtx insn = insn_with(pattern, code);
    extract_insn(insn);
    *own = check_operand_constraints(1) ? chosen_alternative : -2;
    extract_insn_once(insn);
    return check_constraints_once(1) ? chosen_alternative : -2;
  }
};

TEST_F(StrictMemo, TheKeyHoldsEveryFactTheCheckReads)
{
  int move = code_named("*movdi_1_rex64"), push = code_named("pushdi2_rex64");
  ASSERT_GE(move, 0);
  ASSERT_GE(push, 0);
  rtx sp = reg(DImode, STACK_POINTER_REGNUM);
  auto slot = [](rtx address) { return make_mem_rtx(DImode, address); };
  struct memo_case {
    rtx pattern;
    int code;
  } cases[] = {
      /* A register's number: a general register, then an SSE one. */
      {set(reg(DImode, 0), reg(DImode, 1)), move},
      {set(reg(DImode, FIRST_SSE_REG), reg(DImode, 1)), move},
      {set(reg(DImode, 0), reg(DImode, 1)), move},
      /* A bounded constant's value: 'Z' takes 5, not 2^32. */
      {set(reg(DImode, 0), cint(5)), move},
      {set(reg(DImode, 0), cint((int64_t) 1 << 32)), move},
      {set(reg(DImode, 0), cint(5)), move},
      /* The rtx code: a store, then a load. */
      {set(slot(sp), reg(DImode, 0)), move},
      {set(reg(DImode, 0), slot(sp)), move},
      /* A push's address code: a pre-decrement fits, a plain address
         fits no alternative. */
      {set(slot(make_rtx_e(PRE_DEC, DImode, sp)), reg(DImode, 0)), push},
      {set(slot(sp), reg(DImode, 0)), push},
      {set(slot(make_rtx_e(PRE_DEC, DImode, sp)), reg(DImode, 0)), push},
  };
  int taken[sizeof cases / sizeof cases[0]];
  for (int round = 0; round < 2; round++)
    for (size_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
      int own;
      taken[k] = through_memo(cases[k].pattern, cases[k].code, &own);
      EXPECT_EQ(taken[k], own) << "case " << k << " round " << round;
    }
  EXPECT_NE(taken[0], taken[1]);
  EXPECT_NE(taken[3], taken[4]);
  EXPECT_NE(taken[6], taken[7]);
  EXPECT_GE(taken[8], 0);
  EXPECT_EQ(taken[9], -2);
}

/* Between branch shortening and the output, the output takes the
   alternative the lengths' check found; a new pattern, an insn with a
   SUBREG to resolve, or a closed memo is checked again. */
class AlternativeMemo : public RecogExtract {
protected:
  void SetUp() override
  {
    RecogExtract::SetUp();
    reload_finished = 1;
    for (int k = 0; k < NUM_INSN_CODES; k++)
      if (strcmp(insn_code_table[k].name, "*movdi_1_rex64") == 0)
        move = k;
    ASSERT_GE(move, 0);
  }
  void TearDown() override
  {
    close_alternative_memo();
    RecogExtract::TearDown();
  }
  static rtx stack_slot(rtx address) { return make_mem_rtx(DImode, address); }
  /* The alternative the output's check takes for INSN, after the slot of
     the record was taken by OTHER. */
  static int output_alternative(rtx insn, rtx other)
  {
    extract_constrain_insn_cached(other);
    extract_insn_once(insn);
    EXPECT_EQ(chosen_alternative, -1);
    EXPECT_EQ(check_constraints_once(1), 1);
    return chosen_alternative;
  }
  int move = -1;
};

TEST_F(AlternativeMemo, TheOutputTakesTheLengthsAlternative)
{
  rtx copy = insn_with(set(reg(DImode, 0), reg(DImode, 1)), move);
  rtx store = insn_with(set(stack_slot(reg(DImode, 7)), reg(DImode, 0)), move);
  open_alternative_memo();
  extract_constrain_insn_cached(copy);
  int copy_alternative = chosen_alternative;
  extract_constrain_insn_cached(store);
  int store_alternative = chosen_alternative;
  ASSERT_NE(copy_alternative, store_alternative);
  /* The memo answers while the pattern is the one checked (the window
     promises that nothing else changed it). */
  set_dest(insn_pattern(copy)) = stack_slot(reg(DImode, 7));
  EXPECT_EQ(output_alternative(copy, store), copy_alternative);
  /* A new pattern is checked again. */
  insn_pattern(copy) = set(stack_slot(reg(DImode, 7)), reg(DImode, 1));
  EXPECT_EQ(output_alternative(copy, store), store_alternative);
  /* So is everything once the memo is closed. */
  extract_constrain_insn_cached(store);
  close_alternative_memo();
  set_dest(insn_pattern(store)) = reg(DImode, 2);
  EXPECT_EQ(output_alternative(store, copy), copy_alternative);
}

TEST_F(AlternativeMemo, AnInsnWithASubregToResolveIsNotRemembered)
{
  rtx address = make_rtx_ei(SUBREG, DImode, reg(DImode, 7), 0);
  rtx store = insn_with(set(stack_slot(address), reg(DImode, 0)), move);
  rtx copy = insn_with(set(reg(DImode, 0), reg(DImode, 1)), move);
  open_alternative_memo();
  extract_constrain_insn_cached(store);
  int store_alternative = chosen_alternative;
  extract_constrain_insn_cached(copy);
  int copy_alternative = chosen_alternative;
  ASSERT_NE(store_alternative, copy_alternative);
  set_dest(insn_pattern(store)) = reg(DImode, 2);
  EXPECT_EQ(output_alternative(store, copy), copy_alternative);
}

}  // namespace
