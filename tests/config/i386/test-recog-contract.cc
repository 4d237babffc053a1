/* tests/config/i386/test-recog-contract.cc: the recogniser's contract over
   the generated tables (the whole description): priority by insn code,
   shortened forms and the clobber count, the cleared record, operands;
   and the added clobbers that complete a shortened pattern. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/rtl/rtl-test-env.h"

#include <algorithm>
#include <vector>

namespace {

// Feeds RTL written as text to recognize_pattern and checks the insn code, the clobber count and
// the global insn_operand_record that come back. The recog helper parses and recognises in one
// step, and a test then reads the record before the next recognition overwrites it. Other tests
// hand add_clobbers an incomplete PARALLEL and inspect which elements it filled. The last two
// tests share contract_patterns and compare the fast generated paths with slow reference ones: the
// bucketed lookup with a linear scan of the templates, and the generated match functions with
// md_match. Results also depend on target_flag_word, reload_finished and fp_math_unit, so tests
// set these globals before recognising.
class RecogContract : public RtlTargetFlagsTest {
protected:
  /* The code for TEXT, with (COUNT_OUT) or without a count output. */
  static int recog(const char *text, int *count_out = nullptr)
  {
    // Text that does not parse gives -2, which differs from the recogniser's own -1 for no match,
    // so a misspelt pattern cannot pass a test that expects -1.
    rtx pattern = md_test_rtx(text);
    return pattern ? recognize_pattern(pattern, nullptr, count_out) : -2;
  }
};

// Patterns that are not a SET or a PARALLEL still take part in recognition, and a bare USE matches
// nothing.
TEST_F(RecogContract, TopLevelShapes)
{
  EXPECT_EQ(recog("(const_int 0)"), 517);
  EXPECT_EQ(recog("(const_int 1)"), -1);
  // The code for (return) depends on reload_finished: the same text gives -1 while it is 0 and 514
  // once it is 1.
  reload_finished = 0;
  EXPECT_EQ(recog("(return)"), -1);
  reload_finished = 1;
  EXPECT_EQ(recog("(return)"), 514);
  EXPECT_EQ(recog("(use (reg:DI 0))"), -1);
}

/* The shortened emms: only with a count output and the MMX flag. */
TEST_F(RecogContract, ShortenedFormNeedsTheCountOutput)
{
  // With MMX on, the bare UNSPEC_VOLATILE stands for a 17-element PARALLEL, so the count tells the
  // caller to add 16 clobbers. A caller that passes no count output could not learn this, and so
  // gets -1.
  target_flag_word |= MASK_MMX;
  int count = 0;
  EXPECT_EQ(recog("(unspec_volatile [(const_int 0)] 31)", &count), 801);
  EXPECT_EQ(count, 16);
  EXPECT_EQ(recog("(unspec_volatile [(const_int 0)] 31)"), -1);
  target_flag_word &= ~MASK_MMX;
  // The starting 5 is a marker: a failed recognition must leave the caller's count as it was, not
  // reset it to 0.
  count = 5;
  EXPECT_EQ(recog("(unspec_volatile [(const_int 0)] 31)", &count), -1);
  EXPECT_EQ(count, 5);
}

// The count is written only when a shortened form matches. A caller therefore has to initialise
// it, because a full match leaves the old value in place.
TEST_F(RecogContract, FullMatchLeavesTheCount)
{
  // The 7 survives the first call because the pattern already carries its clobber of register 17.
  // The second call leaves that clobber out, gets the same code 207, and has the count changed to
  // 1.
  int count = 7;
  EXPECT_EQ(recog("(parallel [(set (reg:SI 60) (plus:SI (reg:SI 60) (reg:SI 61))) "
                  "(clobber (reg:CC 17))])",
                  &count),
            207);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(recog("(set (reg:SI 60) (plus:SI (reg:SI 60) (reg:SI 61)))", &count), 207);
  EXPECT_EQ(count, 1);
  // The shortened form fills the operand slots as the full one does: the destination in 0 and the
  // two addends in 1 and 2.
  EXPECT_EQ(reg_number(insn_operand_record.operands[0]), 60);
  EXPECT_EQ(reg_number(insn_operand_record.operands[1]), 60);
  EXPECT_EQ(reg_number(insn_operand_record.operands[2]), 61);
}

// PARALLELs built only of flags clobbers must fall through to -1 whatever their length, including
// lengths at the edges of those that real patterns use.
TEST_F(RecogContract, ParallelLengthsWithoutPatterns)
{
  // Length 17 is left out of the list; it is the full length of code 801, one UNSPEC_VOLATILE and
  // 16 clobbers. Its neighbours 16 and 18 are tried instead.
  for (int n : {1, 8, 9, 16, 18, 20}) {
    std::string text = "(parallel [";
    for (int i = 0; i < n; i++)
      text += "(clobber (reg:CC 17)) ";
    text += "])";
    EXPECT_EQ(recog(text.c_str()), -1) << n;
  }
  // An empty vector has no element 0 to look at, so the recogniser has to return -1 on the length
  // alone.
  rtx empty = md_test_rtx("(parallel [])");
  EXPECT_EQ(recognize_pattern(empty, nullptr, nullptr), -1);
}

// The extracted insn in the record describes an earlier extraction and would be stale after a new
// recognition, so it has to be cleared whether or not the pattern matches.
TEST_F(RecogContract, EveryCallClearsTheRecordInsn)
{
  rtx insn = md_test_insn("(const_int 0)");
  // One text matches (517) and the other does not (-1), which covers both ways out of the
  // recogniser.
  for (const char *text : {"(const_int 0)", "(const_int 1)"}) {
    // The record is filled again on each pass, since the first call empties it and the second
    // check would otherwise hold without any clearing.
    insn_operand_record.extracted_insn = insn;
    recog(text);
    EXPECT_EQ(insn_operand_record.extracted_insn, nullptr) << text;
  }
}

// Code 48 is the exchange of two registers. Only two operands are recorded, as the second SET
// names the same pair again in reverse; register 62 in place of 60 there breaks the match.
TEST_F(RecogContract, OperandsOfTheReturnedCode)
{
  EXPECT_EQ(recog("(parallel [(set (reg:SI 60) (reg:SI 61)) (set (reg:SI 61) (reg:SI 60))])"),
            48);
  EXPECT_EQ(reg_number(insn_operand_record.operands[0]), 60);
  EXPECT_EQ(reg_number(insn_operand_record.operands[1]), 61);
  /* The second SET must repeat the first crosswise. */
  EXPECT_EQ(recog("(parallel [(set (reg:SI 60) (reg:SI 61)) (set (reg:SI 61) (reg:SI 62))])"),
            -1);
}

TEST_F(RecogContract, AddClobbersCompletesAShortenedPattern)
{
  // The (const_int 0) only holds a place, so that the parsed vector has length two. add_clobbers
  // fills existing elements, so the room for them has to be there before the call.
  rtx p = md_test_rtx("(parallel [(set (reg:SI 60) (plus:SI (reg:SI 60) (reg:SI 61))) "
                      "(const_int 0)])");
  // Emptying the element first shows that what is read back afterwards was put there by
  // add_clobbers.
  rtx_vec_elt(p, 0, 1) = nullptr;
  add_clobbers(p, 207);
  rtx c = rtx_vec_elt(p, 0, 1);
  ASSERT_EQ(c->code, CLOBBER);
  EXPECT_EQ(rtx_op(c, 0)->code, REG);
  EXPECT_EQ(reg_number(rtx_op(c, 0)), 17);
  EXPECT_EQ(rtx_mode_of(rtx_op(c, 0)), CCmode);
  // These answers separate codes whose added clobbers include a hard register from those without
  // one. Code 207 adds a clobber of register 17, as seen above, and so gives 1.
  EXPECT_EQ(added_clobbers_hard_reg_p(207), 1);
  EXPECT_EQ(added_clobbers_hard_reg_p(211), 0);
  EXPECT_EQ(added_clobbers_hard_reg_p(507), 1);
  EXPECT_EQ(added_clobbers_hard_reg_p(153), 0);
}

// A caller keeps its own elements at the front of the vector, so add_clobbers may write only the
// trailing ones that the shortened form lacks.
TEST_F(RecogContract, AddClobbersWritesOnlyTheListedElements)
{
  // Here length is that of the completed PARALLEL and written lists the indexes to be filled. For
  // 507 the length is 4 and elements 2 and 3 are added; for 801 the 16 indexes agree with the
  // count of 16 that recognition reports.
  struct {
    int code, length;
    std::vector<int> written;
  } cases[] = {
    {154, 4, {3}},
    {153, 5, {4}},
    {507, 4, {2, 3}},
    {801, 17, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (auto &c : cases) {
    // The check relies on a new vector starting with null elements: any non-null element after the
    // call counts as written.
    rtx_vector *v = alloc_rtx_vector(c.length);
    rtx p = make_rtx_E(PARALLEL, VOIDmode, v);
    add_clobbers(p, c.code);
    for (int i = 0; i < c.length; i++) {
      bool listed = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
      EXPECT_EQ(rtx_vec_elt(p, 0, i) != nullptr, listed) << c.code << " element " << i;
    }
  }
  // A clobber added for 507 need not name a hard register: element 2 clobbers an SImode SCRATCH.
  // The answer 1 from added_clobbers_hard_reg_p(507) therefore comes from its other added clobber.
  rtx_vector *v = alloc_rtx_vector(4);
  rtx p = make_rtx_E(PARALLEL, VOIDmode, v);
  add_clobbers(p, 507);
  EXPECT_EQ(rtx_op(rtx_vec_elt(p, 0, 2), 0)->code, SCRATCH);
  EXPECT_EQ(rtx_mode_of(rtx_op(rtx_vec_elt(p, 0, 2), 0)), SImode);
}

// A code without added clobbers is an internal error in both functions, not a request to do
// nothing, so callers must pass only codes that need them. EXPECT_EXIT runs the call in a child
// process, which lets the test go on after the exit.
TEST_F(RecogContract, AddClobbersRefusesOtherCodes)
{
  EXPECT_EXIT(add_clobbers(md_test_rtx("(parallel [(const_int 0)])"), 0),
              ::testing::ExitedWithCode(1), "add_clobbers, at insn-emit");
  EXPECT_EXIT(added_clobbers_hard_reg_p(900), ::testing::ExitedWithCode(1),
              "added_clobbers_hard_reg_p, at insn-emit");
}

/* Two codes are never chosen: a lower code with the same template (171)
   or a wider template (134) takes their expressions first. */
TEST_F(RecogContract, ShadowedCodesGiveWayToTheLowerOnes)
{
  // The math unit is saved here and put back at the end. The checks between are EXPECT, which
  // carries on after a failure, so the restoring line is still reached.
  fp_math_kind saved = fp_math_unit;
  target_flag_word = MASK_80387;
  fp_math_unit = FPMATH_387;
  EXPECT_EQ(recog("(set (reg:SF 60) (float:SF (reg:DI 61)))"), 170);
  // The flags are assigned as a whole, not added, so the 387 flag from the first half is gone when
  // the SSE2 conversion is recognised.
  target_flag_word = MASK_SSE | MASK_SSE2;
  EXPECT_EQ(recog("(set (reg:DF 60) (float_extend:DF (reg:SF 61)))"), 133);
  fp_math_unit = saved;
}

/* The buckets and their merge give what trying every template in code
   order gives, with and without a count output, under several flag sets. */
int exhaustive(rtx pattern, rtx insn, int *count_out)
{
  // The table ends at an entry with a negative code. The first hit wins, so the order of the
  // entries is the priority that the bucketed recogniser has to reproduce.
  for (int t = 0; md_recog_templates[t].code >= 0; t++) {
    // The full form of a template is tried before its own shortened form, and leaves the count
    // alone.
    if (md_template_matches(t, false, pattern, insn))
      return md_recog_templates[t].code;
    // The shortened form is tried before moving to the next template, so a shortened match of a
    // lower code beats a full match of a higher one. Trying all full forms first would give a
    // different priority. An omit of 0 means that the template has no shortened form.
    if (count_out && md_recog_templates[t].omit
        && md_template_matches(t, true, pattern, insn)) {
      *count_out = md_recog_templates[t].omit;
      return md_recog_templates[t].code;
    }
  }
  // As in the recogniser, no match gives -1 and the caller's count stays untouched.
  return -1;
}

// Both comparison tests below run over this list, so a new entry extends both. Entries need not
// match any template, as agreement on a refusal counts too, but each must parse, or the ASSERT in
// either test stops it.
const char *const contract_patterns[] = {
    "(set (reg:QI 60) (reg:QI 61))",
    "(set (mem:QI (reg:DI 62)) (const_int 5))",
    "(set (mem:QI (reg:DI 62)) (mem:QI (reg:DI 63)))",
    "(set (reg:SI 60) (plus:SI (reg:SI 60) (const_int 1)))",
    "(set (reg:DI 60) (plus:DI (reg:DI 61) (reg:DI 62)))",
    "(set (reg:SI 60) (zero_extend:SI (reg:QI 61)))",
    "(set (reg:HI 60) (zero_extend:HI (reg:QI 61)))",
    "(parallel [(set (reg:SI 60) (plus:SI (reg:SI 60) (reg:SI 61))) (clobber (reg:CC 17))])",
    "(set (reg:CCZ 17) (compare:CCZ (reg:SI 60) (const_int 0)))",
    "(set (reg:CC 17) (compare:CC (reg:DI 60) (reg:DI 61)))",
    "(set (reg:DF 60) (plus:DF (reg:DF 61) (reg:DF 62)))",
    "(set (reg:V4SF 60) (reg:V4SF 61))",
    "(set (reg:V4SF 60) (plus:V4SF (reg:V4SF 60) (reg:V4SF 61)))",
    "(const_int 0)",
    "(return)",
    "(unspec_volatile [(const_int 0)] 31)",
    "(set (reg:SI 60) (ashift:SI (reg:SI 60) (const_int 3)))",
    "(set (reg:DI 60) (mem:DI (plus:DI (reg:DI 61) (const_int 8))))",
    "(set (strict_low_part (reg:QI 60)) (const_int 0))",
    "(parallel [(set (reg:SI 60) (reg:SI 61)) (set (reg:SI 61) (reg:SI 60))])",
    "(set (reg:SF 60) (float:SF (reg:SI 61)))",
    "(set (reg:SI 60) (neg:SI (reg:SI 60)))",
    "(set (reg:QI 60) (eq:QI (reg:CCZ 17) (const_int 0)))",
    "(set (reg:DI 60) (sign_extend:DI (reg:SI 61)))",
    "(set (reg:SI 60) (if_then_else:SI (ne (reg:CC 17) (const_int 0)) (reg:SI 61) (reg:SI 60)))",
    "(set (reg:DI 60) (mult:DI (reg:DI 60) (reg:DI 61)))",
    "(set (reg:DI 60) (const_int 0))",
    "(set (reg:V2SI 60) (plus:V2SI (reg:V2SI 60) (reg:V2SI 61)))",
    "(call (mem:QI (reg:DI 60)) (const_int 0))",
    "(parallel [(set (reg:SI 60) (reg:SI 61)) (clobber (reg:CC 17)) (use (reg:SI 62))])",
    "(set (reg:QI 60) (lt:QI (reg:CCGC 17) (const_int 0)))",
    "(set (reg:DF 60) (plus:DF (mem:DF (reg:DI 61)) (reg:DF 60)))",
    /* Shapes told apart only by the destination's code or the source's
       mode, which the candidates kept for a pattern are chosen by. */
    "(set (mem:SI (pre_dec:DI (reg:DI 7))) (reg:SI 60))",
    "(set (mem:DI (pre_dec:DI (reg:DI 7))) (const_int 3))",
    "(set (reg:DI 60) (mem:DI (post_inc:DI (reg:DI 7))))",
    "(set (strict_low_part (reg:HI 60)) (reg:HI 61))",
    "(set (mem:SI (reg:DI 61)) (reg:SI 60))",
    "(set (reg:SI 60) (mem:SI (reg:DI 61)))",
    "(set (subreg:SI (reg:DI 60) 0) (reg:SI 61))",
    "(set (reg:SI 60) (subreg:SI (reg:DI 61) 0))",
    "(set (reg:SI 60) (const_int 5))",
    "(set (reg:SI 60) (reg:DI 61))",
    "(set (reg:DI 60) (constant_p_rtx:SI (reg:SI 61)))",
    "(set (reg:SI 60) (symbol_ref:DI \"x\"))",
    "(set (pc) (reg:DI 60))",
    "(set (reg:SF 60) (mem:SF (reg:DI 61)))",
    "(set (mem:SF (reg:DI 61)) (reg:SF 60))",
    "(parallel [(set (mem:SI (reg:DI 1)) (plus:SI (reg:SI 0) (reg:SI 2))) (clobber (reg:CC 17))])",
};

// The whole recogniser, with its insn argument supplied, is compared with exhaustive for every mix
// of four flag sets, two reload states and the listed patterns.
TEST_F(RecogContract, BucketsAgreeWithTryingEveryTemplate)
{
  const char *const *patterns = contract_patterns;
  const uint32_t flag_sets[] = {0, MASK_80387, MASK_SSE | MASK_SSE2 | MASK_MMX,
                                MASK_80387 | MASK_SSE | MASK_MMX | MASK_3DNOW};
  for (uint32_t flags : flag_sets)
    for (int reload = 0; reload < 2; reload++)
      for (size_t i = 0; i < std::size(contract_patterns); i++) {
        const char *text = patterns[i];
        target_flag_word = flags;
        reload_finished = reload;
        // The insn is built anew for each combination, so nothing kept on it under one set of
        // flags can affect the next.
        rtx insn = md_test_insn(text);
        ASSERT_TRUE(insn);
        rtx pattern = insn_pattern(insn);
        // Both counts start at the same impossible value, so comparing them also shows whether one
        // side wrote a count where the other did not.
        int c1 = -9, c2 = -9;
        int got = recognize_pattern(pattern, insn, &c1);
        int want = exhaustive(pattern, insn, &c2);
        EXPECT_EQ(got, want) << text << " flags " << flags << " reload " << reload;
        EXPECT_EQ(c1, c2) << text;
        // A second round without a count output turns the shortened forms off, which can change
        // the winner or leave none.
        EXPECT_EQ(recognize_pattern(pattern, insn, nullptr), exhaustive(pattern, insn, nullptr))
            << text;
      }
}

/* Each template's, split entry's and peephole2 insn's generated matching
   function answers as the node walk from its root does, and stores the
   same operands. */
void expect_same_match(bool (*match)(rtx), int root, rtx pattern, const char *what, int index,
                       const char *text)
{
  // The operands are cleared before each of the two runs, so a slot that one matcher fails to
  // store shows up as null and not as a leftover from the other.
  std::fill_n(insn_operand_record.operands, MAX_RECOG_OPERANDS, nullptr);
  bool walked = md_match(root, pattern);
  // The walk's operands are copied out because the second run writes to the same global record.
  std::vector<rtx> walked_operands(insn_operand_record.operands,
                                   insn_operand_record.operands + MAX_RECOG_OPERANDS);
  std::fill_n(insn_operand_record.operands, MAX_RECOG_OPERANDS, nullptr);
  // Both runs get the very same rtx, so the operands can be compared as pointers: equal means the
  // same node of the pattern, not merely an equal expression.
  bool generated = match(pattern);
  EXPECT_EQ(generated, walked) << what << " " << index << ": " << text;
  // Operands are compared only after a match on both sides, since a matcher that fails partway may
  // already have stored some of them.
  if (generated && walked)
    for (int k = 0; k < MAX_RECOG_OPERANDS; k++)
      EXPECT_EQ(insn_operand_record.operands[k], walked_operands[(size_t) k])
          << what << " " << index << " operand " << k << ": " << text;
}

// This test compares matching alone, one template at a time, without the priority between codes
// that recognize_pattern adds.
TEST_F(RecogContract, GeneratedMatchersAgreeWithTheNodeWalk)
{
  int matched = 0;
  for (int reload = 0; reload < 2; reload++)
    for (const char *text : contract_patterns) {
      // Both reload states are tried, so that a test inside a matcher that reads this global is
      // compared either way.
      reload_finished = reload;
      rtx pattern = md_test_rtx(text);
      ASSERT_TRUE(pattern) << text;
      for (int t = 0; md_recog_templates[t].code >= 0; t++) {
        expect_same_match(md_recog_templates[t].match, md_recog_templates[t].root, pattern,
                          "template", t, text);
        // The template's matcher is run once more to count its successes, a match adding 1.
        matched += md_recog_templates[t].match(pattern);
      }
      for (int i = 0; i < md_split_entry_count; i++)
        expect_same_match(md_split_entries[i].match, md_split_entries[i].root, pattern, "split", i,
                          text);
      // A peephole2 entry has one matcher and one root per insn of its sequence. Each is tried by
      // itself on the single pattern, starting from cleared operands and not from those of the
      // insn before it.
      for (int i = 0; i < md_peephole2_entry_count; i++)
        for (int k = 0; k < md_peephole2_entries[i].n_insns; k++)
          expect_same_match(md_peephole2_entries[i].match[k], md_peephole2_entries[i].roots[k],
                            pattern, "peephole2", i, text);
    }
  // Matchers that refused everything would agree without proving much, so the test also demands
  // more than 40 template matches over the two reload states.
  EXPECT_GT(matched, 40);
}

}  // namespace
