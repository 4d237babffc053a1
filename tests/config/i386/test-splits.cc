/* tests/config/i386/test-splits.cc: the splitter over the generated split
   entries: an insn pattern read from the notation -> the replacement
   printed as RTL (one pattern per new insn), and the near misses that
   split into nothing. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/flag-options.h"
#include "toplevel/toplevel.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/rtl/rtl-test-env.h"
#include "expand/expand.h"
#include "passes/passes.h"

#include <string.h>
#include <string>

rtx gen_split_1135(rtx *operands);
rtx gen_split_1137(rtx *operands);

namespace {

/* An SFmode push: the stack pointer moves by 8. */
#define SF_PUSH \
  "(set (mem:SF (pre_modify:DI (reg:DI 7) (plus:DI (reg:DI 7) (const_int -8))))"

struct split_case {
  const char *pattern;
  const char *expected;         /* the new insns' patterns, "; " between; "none" */
};

class Splits : public RtlTargetFlagsTest {
protected:
  int saved_after_flow2 = 0, saved_peephole2 = 0;
  void SetUp() override
  {
    RtlTargetFlagsTest::SetUp();
    saved_after_flow2 = after_second_flow;
    saved_peephole2 = flag_peephole2;
  }
  void TearDown() override
  {
    after_second_flow = saved_after_flow2;
    flag_peephole2 = saved_peephole2;
    RtlTargetFlagsTest::TearDown();
  }

  /* The printer's text on one line: runs of blanks become one space. */
  static std::string compact(rtx x)
  {
    std::string in = printed(x), out;
    for (char c : in) {
      bool blank = c == ' ' || c == '\n' || c == '\t';
      if (blank && (out.empty() || out.back() == ' ' || out.back() == '('))
        continue;
      if (c == ')' && !out.empty() && out.back() == ' ')
        out.pop_back();
      out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
      out.pop_back();
    return out;
  }

  /* What the splitter makes of PATTERN: "none", or each new insn's
     pattern ("jump " before a jump insn's). */
  static std::string split_of(rtx pattern, rtx insn = nullptr)
  {
    rtx result = split_insn_pattern(pattern, insn);
    if (!result)
      return "none";
    if (result->code != SEQUENCE)
      return compact(result);
    std::string text;
    for (int i = 0; i < rtx_vec_length(result, 0); i++) {
      rtx new_insn = rtx_vec_elt(result, 0, i);
      text += (i ? "; " : "") + std::string(new_insn->code == JUMP_INSN ? "jump " : "")
              + compact(insn_pattern(new_insn));
    }
    return text;
  }

  void check_table(const split_case *cases, size_t n)
  {
    for (size_t i = 0; i < n; i++) {
      rtx pattern = md_test_rtx(cases[i].pattern);
      ASSERT_NE(pattern, nullptr) << cases[i].pattern;
      EXPECT_EQ(split_of(pattern), cases[i].expected) << cases[i].pattern;
      /* The pass's test before it tries: never false where a split is made. */
      if (strcmp(cases[i].expected, "none") != 0)
        EXPECT_TRUE(split_pattern_may_match(pattern)) << cases[i].pattern;
    }
  }
};

/* The matcher's shapes: only SET, PARALLEL of 2-5 led by a SET, and the
   exception-return marker after reload. */
TEST_F(Splits, ShapesThatMatchNothing)
{
  static const split_case cases[] = {
    {"(parallel [(clobber (reg:CC 17)) (set (reg:QI 0) (const_int 0))])", "none"},
    {"(parallel [(set (reg:QI 0) (const_int 0)) (clobber (reg:CC 17)) (clobber (reg:CC 17)) "
     "(clobber (reg:CC 17)) (clobber (reg:CC 17)) (clobber (reg:CC 17))])", "none"},
    {"(use (reg:DI 0))", "none"},
    {"(unspec_volatile [(reg:QI 0)] 13)", "none"},
    {"(unspec_volatile [(reg:DI 0)] 13)", "none"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
}

/* Double-word immediates, pushes of x87 and SSE registers. */
TEST_F(Splits, MovesAndPushes)
{
  reload_finished = 1;
  flag_peephole2 = 0;
  after_second_flow = 0;
  static const split_case cases[] = {
    {"(set (mem:DI (pre_dec:DI (reg:DI 7))) (const_int 4294967296))",
     "(set (mem:DI (pre_dec:DI (reg/f:DI 7 rsp)) [0 S8 A8]) (const_int 0 [0x0])); "
     "(set (mem:SI (plus:DI (reg/f:DI 7 rsp) (const_int 4 [0x4])) [0 S4 A8]) "
     "(const_int 1 [0x1]))"},
    {"(set (mem:DI (pre_dec:DI (reg:DI 7))) (symbol_ref:DI \"x\"))", "none"},
    {"(set (mem:DI (pre_dec:DI (reg:DI 7))) (const_int -5))", "none"},
    {"(set (mem:DI (reg:DI 3)) (const_int -4294967295))",
     "(set (mem:SI (reg:DI 3 rbx) [0 S4 A8]) (const_int 1 [0x1])); "
     "(set (mem:SI (plus:DI (reg:DI 3 rbx) (const_int 4 [0x4])) [0 S4 A8]) "
     "(const_int -1 [0xffffffffffffffff]))"},
    /* The stack pointer moves by 8 for a 4-byte value. */
    {SF_PUSH " (reg:SF 21))",
     "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -8 [0xfffffffffffffff8]))); "
     "(set (mem:SF (reg/f:DI 7 rsp) [0 S4 A8]) (reg:SF 21 exmm0))"},
    {"(set (mem:DF (pre_dec:DI (reg:DI 7))) (reg:DF 8))",
     "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -8 [0xfffffffffffffff8]))); "
     "(set (mem:DF (reg/f:DI 7 rsp) [0 S8 A8]) (reg:DF 8 st(0)))"},
    {"(set (mem:TF (pre_dec:DI (reg:DI 7))) (reg:TF 45))",
     "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -16 [0xfffffffffffffff0]))); "
     "(set (mem:TF (reg/f:DI 7 rsp) [0 S16 A8]) (reg:TF 45 exmm8))"},
    /* An SFmode x87 value widened and pushed; an SSE one is not split. */
    {"(set (mem:DF (pre_dec:DI (reg:DI 7))) (float_extend:DF (reg:SF 9)))",
     "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -8 [0xfffffffffffffff8]))); "
     "(set (mem:DF (reg/f:DI 7 rsp) [0 S8 A8]) (float_extend:DF (reg:SF 9 st(1))))"},
    {"(set (mem:DF (pre_dec:DI (reg:DI 7))) (float_extend:DF (reg:SF 21)))", "none"},
    /* A general register is pushed whole. */
    {SF_PUSH " (reg:SF 0))", "none"},
    /* Not a pool constant: the load stays. */
    {"(set (reg:DF 21) (mem:DF (reg:DI 0)))", "none"},
    {SF_PUSH " (mem:SF (reg:DI 0)))", "none"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
}

/* A double-word immediate stays whole before reload and, with peephole2
   on, until the second flow pass has ended. */
TEST_F(Splits, DoubleWordImmediateWaitsForFlow2)
{
  rtx push = md_test_rtx("(set (mem:DI (pre_dec:DI (reg:DI 7))) (const_int 4294967296))");
  reload_finished = 0;
  after_second_flow = 0;
  flag_peephole2 = 0;
  EXPECT_EQ(split_of(push), "none");
  reload_finished = 1;
  flag_peephole2 = 1;
  EXPECT_EQ(split_of(push), "none");
  after_second_flow = 1;
  EXPECT_NE(split_of(push), "none");
}

/* The DFmode push of an x87 register waits for reload; the SFmode one
   does not. */
TEST_F(Splits, RegisterPushesAndReload)
{
  reload_finished = 0;
  EXPECT_EQ(split_of(md_test_rtx("(set (mem:DF (pre_dec:DI (reg:DI 7))) (reg:DF 8))")), "none");
  EXPECT_NE(split_of(md_test_rtx(SF_PUSH " (reg:SF 8))")), "none");
}

/* Two entries with the same template go in code order: clearing first
   (884, 888) only where the tuning asks for it and 883/887's condition
   is false; otherwise the extension loses its flags clobber. */
TEST_F(Splits, ZeroExtensionsInCodeOrder)
{
  processor_kind saved_tune = tune_processor;
  int saved_size = optimizing_for_size;
  reload_finished = 1;
  optimizing_for_size = 0;
  const char *qi_to_hi =
      "(parallel [(set (reg:HI 0) (zero_extend:HI (reg:QI 1))) (clobber (reg:CC 17))])";
  const char *qi_to_si =
      "(parallel [(set (reg:SI 0) (zero_extend:SI (mem:QI (reg:DI 3)))) (clobber (reg:CC 17))])";
  const char *hi_to_si =
      "(parallel [(set (reg:SI 2) (zero_extend:SI (reg:HI 2))) (clobber (reg:CC 17))])";
  tune_processor = (processor_kind) 6;   /* not tuned for the AND form */
  EXPECT_EQ(split_of(md_test_rtx(qi_to_hi)), "(set (reg:HI 0 ax) (zero_extend:HI (reg:QI 1 dl)))");
  EXPECT_EQ(split_of(md_test_rtx(hi_to_si)), "none");
  tune_processor = (processor_kind) 2;   /* pentium */
  EXPECT_EQ(split_of(md_test_rtx(qi_to_hi)),
            "(set (reg:HI 0 ax) (const_int 0 [0x0])); "
            "(set (strict_low_part (reg:QI 0 al)) (reg:QI 1 dl))");
  EXPECT_EQ(split_of(md_test_rtx(qi_to_si)),
            "(set (reg:SI 0 eax) (const_int 0 [0x0])); "
            "(set (strict_low_part (reg:QI 0 al)) (mem:QI (reg:DI 3 rbx) [0 S1 A8]))");
  EXPECT_EQ(split_of(md_test_rtx(hi_to_si)),
            "(parallel[ (set (reg:SI 2 ecx) (and:SI (reg:SI 2 ecx) (const_int 65535 [0xffff]))) "
            "(clobber (reg:CC 17 flags)) ])");
  /* The destination overlaps the source: 883/884 fail, and 885 (same
     register) masks in place. */
  EXPECT_EQ(split_of(md_test_rtx("(parallel [(set (reg:HI 0) (zero_extend:HI (reg:QI 0))) "
                                 "(clobber (reg:CC 17))])")),
            "(parallel[ (set (reg:HI 0 ax) (and:HI (reg:HI 0 ax) (const_int 255 [0xff]))) "
            "(clobber (reg:CC 17 flags)) ])");
  EXPECT_EQ(split_of(md_test_rtx("(parallel [(set (reg:SI 3) (zero_extend:SI (reg:QI 3))) "
                                 "(clobber (reg:CC 17))])")),
            "(parallel[ (set (reg:SI 3 ebx) (and:SI (reg:SI 3 ebx) (const_int 255 [0xff]))) "
            "(clobber (reg:CC 17 flags)) ])");
  /* -Os goes back to the plain extension. */
  optimizing_for_size = 1;
  EXPECT_EQ(split_of(md_test_rtx(qi_to_hi)), "(set (reg:HI 0 ax) (zero_extend:HI (reg:QI 1 dl)))");
  /* Before reload nothing splits. */
  reload_finished = 0;
  EXPECT_EQ(split_of(md_test_rtx(qi_to_hi)), "none");
  tune_processor = saved_tune;
  optimizing_for_size = saved_size;
}

/* Tests of flags conditions against zero fold into the condition. */
TEST_F(Splits, FlagTestsOfSets)
{
  static const split_case cases[] = {
    {"(set (reg:QI 0) (ne:QI (gt (reg:CCGC 17) (const_int 0)) (const_int 0)))",
     "(set (reg:QI 0 al) (gt:QI (reg:CCGC 17 flags) (const_int 0 [0x0])))"},
    {"(set (reg:QI 0) (eq:QI (gt (reg:CCGC 17) (const_int 0)) (const_int 0)))",
     "(set (reg:QI 0 al) (le:QI (reg:CCGC 17 flags) (const_int 0 [0x0])))"},
    {"(set (strict_low_part (reg:QI 1)) (ne:QI (ltu (reg:CC 17) (const_int 0)) (const_int 0)))",
     "(set (reg:QI 1 dl) (ltu:QI (reg:CC 17 flags) (const_int 0 [0x0])))"},
    {"(set (strict_low_part (reg:QI 1)) (eq:QI (ltu (reg:CC 17) (const_int 0)) (const_int 0)))",
     "(set (reg:QI 1 dl) (geu:QI (reg:CC 17 flags) (const_int 0 [0x0])))"},
    /* ltu is no condition of the CCGC flags. */
    {"(set (reg:QI 0) (ne:QI (ltu (reg:CCGC 17) (const_int 0)) (const_int 0)))", "none"},
    /* Not the flags register, not against zero. */
    {"(set (reg:QI 0) (ne:QI (gt (reg:CCGC 1) (const_int 0)) (const_int 0)))", "none"},
    {"(set (reg:QI 0) (ne:QI (gt (reg:CCGC 17) (const_int 0)) (const_int 1)))", "none"},
    {"(set (reg:SI 0) (ne:SI (gt (reg:CCGC 17) (const_int 0)) (const_int 0)))", "none"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
}

/* The floating flags reverse keeping unordered results unordered: uneq
   becomes ltgt (one test of the flags, so the split holds). */
TEST_F(Splits, FloatingFlagTestReversesUnordered)
{
  target_flag_word |= MASK_IEEE_FP;
  rtx pattern = md_test_rtx("(set (reg:QI 0) (eq:QI (uneq (reg:CCFP 17) (const_int 0)) "
                            "(const_int 0)))");
  EXPECT_EQ(split_of(pattern), "(set (reg:QI 0 al) (ltgt:QI (reg:CCFP 17 flags) "
                               "(const_int 0 [0x0])))");
  /* The matched comparison was copied, not changed. */
  EXPECT_EQ(rtx_op(rtx_op(pattern, 1), 0)->code, UNEQ);
}

/* A reversed code that is no integer flags condition: the emitter fails,
   closes its sequence and gives null. */
TEST_F(Splits, FailedReversalGivesNull)
{
  rtx operands[2] = {md_test_rtx("(reg:QI 0)"),
                     md_test_rtx("(gt (reg:CCGOC 17) (const_int 0))")};
  int depth = inside_sequence();
  EXPECT_EQ(gen_split_1137(operands), nullptr);
  EXPECT_EQ(inside_sequence(), depth);
  /* In place for the ne form: the mode of the comparison itself. */
  rtx q = operands[1];
  EXPECT_NE(gen_split_1135(operands), nullptr);
  EXPECT_EQ(q->mode, QImode);
}

TEST_F(Splits, FlagTestsOfBranches)
{
  rtx label = new_code_label();
  auto branch = [&](const char *test) {
    rtx cond = md_test_rtx(test);
    rtx arms = make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond,
                            make_rtx_u00(LABEL_REF, VOIDmode, label), pc_rtx());
    return set(pc_rtx(), arms);
  };
  std::string name = std::to_string(insn_uid(label));
  EXPECT_EQ(split_of(branch("(ne (ltu:QI (reg:CC 17) (const_int 0)) (const_int 0))")),
            "jump (set (pc) (if_then_else (ltu (reg:CC 17 flags) (const_int 0 [0x0])) (label_ref "
                + name + ") (pc)))");
  EXPECT_EQ(split_of(branch("(eq (ltu (reg:CC 17) (const_int 0)) (const_int 0))")),
            "jump (set (pc) (if_then_else (geu (reg:CC 17 flags) (const_int 0 [0x0])) (label_ref "
                + name + ") (pc)))");
  EXPECT_EQ(split_of(branch("(eq (uneq (reg:CCFP 17) (const_int 0)) (const_int 0))")),
            "jump (set (pc) (if_then_else (ltgt (reg:CCFP 17 flags) (const_int 0 [0x0])) "
            "(label_ref " + name + ") (pc)))");
  EXPECT_EQ(split_of(branch("(ne (ltu (reg:CCGC 17) (const_int 0)) (const_int 0))")), "none");
  EXPECT_EQ(split_of(branch("(ne (reg:CC 17) (const_int 0))")), "none");
}

/* try_split in a chain: a one-insn result replaces the pattern in place;
   a two-insn result replaces the insn, and with the last flag the last new
   insn is returned. */
TEST_F(Splits, TrySplitInTheChain)
{
  rtx first = emit_insn_at_end(md_test_rtx("(use (reg:DI 0))"));
  rtx test = emit_insn_at_end(
      md_test_rtx("(set (reg:QI 0) (ne:QI (gt (reg:CCGC 17) (const_int 0)) (const_int 0)))"));
  rtx push = emit_insn_at_end(md_test_rtx(SF_PUSH " (reg:SF 21))"));
  rtx last = emit_insn_at_end(md_test_rtx("(use (reg:DI 1))"));
  EXPECT_EQ(try_split(insn_pattern(test), test, 0), test);
  EXPECT_EQ(compact(insn_pattern(test)),
            "(set (reg:QI 0 al) (gt:QI (reg:CCGC 17 flags) (const_int 0 [0x0])))");
  rtx got = try_split(insn_pattern(push), push, 1);
  ASSERT_EQ(insn_next(got), last);
  rtx adjust = insn_prev(got);
  EXPECT_EQ(insn_prev(adjust), test);
  EXPECT_EQ(compact(insn_pattern(adjust)),
            "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -8 [0xfffffffffffffff8])))");
  EXPECT_EQ(compact(insn_pattern(got)), "(set (mem:SF (reg/f:DI 7 rsp) [0 S4 A8]) (reg:SF 21 exmm0))");
  /* An insn no split matches stays. */
  EXPECT_EQ(try_split(insn_pattern(first), first, 0), first);
}

/* Integer arithmetic after reload: additions as a DImode lea, the
   flags clobber dropped, the dividend extended into the remainder
   register, bit tests narrowed. */
class ArithSplits : public Splits {
protected:
  processor_kind saved_tune = PROCESSOR_I386;
  int saved_size = 0;
  void SetUp() override
  {
    Splits::SetUp();
    saved_tune = tune_processor;
    saved_size = optimizing_for_size;
    reload_finished = 1;
  }
  void TearDown() override
  {
    tune_processor = saved_tune;
    optimizing_for_size = saved_size;
    reload_finished = 0;
    Splits::TearDown();
  }
};

TEST_F(ArithSplits, NarrowAdditionsBecomeOneLea)
{
  const char *add = "(set (reg:HI 0) (plus:HI (plus:HI (reg:HI 1) (reg:HI 2)) (const_int 12)))";
  tune_processor = PROCESSOR_PENTIUMPRO;
  optimizing_for_size = 1;
  EXPECT_EQ(split_of(md_test_rtx(add)),
            "(set (reg:SI 0 eax) (subreg:SI (plus:DI (plus:DI (reg:DI 1 rdx) (reg:DI 2 rcx)) "
            "(const_int 12 [0xc])) 0))");
  optimizing_for_size = 0;
  EXPECT_EQ(split_of(md_test_rtx(add)), "none");
  tune_processor = PROCESSOR_PENTIUM;
  static const split_case cases[] = {
    {"(set (reg:SI 0) (plus:SI (mult:SI (reg:SI 1) (const_int 4)) (reg:SI 2)))",
     "(set (reg:SI 0 eax) (subreg:SI (plus:DI (mult:DI (reg:DI 1 rdx) (const_int 4 [0x4])) "
     "(reg:DI 2 rcx)) 0))"},
    {"(set (reg:DI 0) (zero_extend:DI (plus:SI (plus:SI (reg:SI 1) (reg:SI 2)) (const_int 1))))",
     "(set (reg:DI 0 rax) (zero_extend:DI (subreg:SI (plus:DI (plus:DI (reg:DI 1 rdx) "
     "(reg:DI 2 rcx)) (const_int 1 [0x1])) 0)))"},
    /* A DImode sum is no narrow lea. */
    {"(set (reg:DI 0) (plus:DI (plus:DI (reg:DI 1) (reg:DI 2)) (const_int 12)))", "none"},
    /* Into another register the flags clobber goes; in place it stays. */
    {"(parallel [(set (reg:DI 0) (plus:DI (reg:DI 1) (const_int 8))) (clobber (reg:CC 17))])",
     "(set (reg:DI 0 rax) (plus:DI (reg:DI 1 rdx) (const_int 8 [0x8])))"},
    {"(parallel [(set (reg:DI 0) (plus:DI (reg:DI 0) (const_int 8))) (clobber (reg:CC 17))])",
     "none"},
    {"(parallel [(set (reg:SI 0) (plus:SI (reg:SI 1) (reg:SI 2))) (clobber (reg:CC 17))])",
     "(set (reg:SI 0 eax) (subreg:SI (plus:DI (reg:DI 1 rdx) (reg:DI 2 rcx)) 0))"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
}

TEST_F(ArithSplits, DivisionsExtendTheDividend)
{
  tune_processor = PROCESSOR_PENTIUM;
  optimizing_for_size = 0;
  static const split_case cases[] = {
    /* The dividend in dx is copied to ax; dx receives its sign. */
    {"(parallel [(set (reg:DI 0) (div:DI (reg:DI 1) (reg:DI 2))) "
     "(set (reg:DI 1) (mod:DI (reg:DI 1) (reg:DI 2))) (clobber (reg:CC 17))])",
     "(set (reg:DI 0 rax) (reg:DI 1 rdx)); "
     "(parallel[ (set (reg:DI 1 rdx) (ashiftrt:DI (reg:DI 1 rdx) (const_int 63 [0x3f]))) "
     "(clobber (reg:CC 17 flags)) ]); "
     "(parallel[ (set (reg:DI 0 rax) (div:DI (reg:DI 0 rax) (reg:DI 2 rcx))) "
     "(set (reg:DI 1 rdx) (mod:DI (reg:DI 0 rax) (reg:DI 2 rcx))) (use (reg:DI 1 rdx)) "
     "(clobber (reg:CC 17 flags)) ])"},
    {"(parallel [(set (reg:SI 0) (udiv:SI (reg:SI 0) (reg:SI 2))) "
     "(set (reg:SI 1) (umod:SI (reg:SI 0) (reg:SI 2))) (clobber (reg:CC 17))])",
     "(set (reg:SI 1 edx) (const_int 0 [0x0])); "
     "(parallel[ (set (reg:SI 0 eax) (udiv:SI (reg:SI 0 eax) (reg:SI 2 ecx))) "
     "(set (reg:SI 1 edx) (umod:SI (reg:SI 0 eax) (reg:SI 2 ecx))) (use (reg:SI 1 edx)) "
     "(clobber (reg:CC 17 flags)) ])"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
  /* With the one-byte extension wanted, the dividend in ax is shifted
     into dx directly. */
  optimizing_for_size = 1;
  EXPECT_EQ(split_of(md_test_rtx("(parallel [(set (reg:DI 0) (div:DI (reg:DI 0) (reg:DI 2))) "
                                 "(set (reg:DI 1) (mod:DI (reg:DI 0) (reg:DI 2))) "
                                 "(clobber (reg:CC 17))])")),
            "(parallel[ (set (reg:DI 1 rdx) (ashiftrt:DI (reg:DI 0 rax) (const_int 63 [0x3f]))) "
            "(clobber (reg:CC 17 flags)) ]); "
            "(parallel[ (set (reg:DI 0 rax) (div:DI (reg:DI 0 rax) (reg:DI 2 rcx))) "
            "(set (reg:DI 1 rdx) (mod:DI (reg:DI 0 rax) (reg:DI 2 rcx))) (use (reg:DI 1 rdx)) "
            "(clobber (reg:CC 17 flags)) ])");
}

TEST_F(ArithSplits, BitTestsNarrow)
{
  rtx test = md_test_insn("(set (reg:CCNO 17) (compare:CCNO (zero_extract:SI (mem:SI (reg:DI 0)) "
                          "(const_int 4) (const_int 4)) (const_int 0)))");
  EXPECT_EQ(split_of(insn_pattern(test), test),
            "(set (reg:CCNO 17 flags) (compare:CCNO (and:QI (mem:QI (reg:DI 0 rax) [0 S1 A8]) "
            "(const_int -16 [0xfffffffffffffff0])) (const_int 0 [0x0])))");
  /* With no pseudo to be made, a constant address is kept as it is. */
  int saved_closed = pseudo_creation_closed, saved_cse = no_cse_expected;
  pseudo_creation_closed = 1;
  no_cse_expected = 0;
  rtx global = md_test_insn("(set (reg:CCNO 17) (compare:CCNO (zero_extract:DI (mem:DI (const:DI "
                            "(plus:DI (symbol_ref:DI \"g\") (const_int 16)))) (const_int 1) "
                            "(const_int 28)) (const_int 0)))");
  EXPECT_EQ(split_of(insn_pattern(global), global),
            "(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (mem:SI (const:DI (plus:DI "
            "(symbol_ref:DI (\"g\")) (const_int 16 [0x10]))) [0 S4 A8]) "
            "(const_int 268435456 [0x10000000])) (const_int 0 [0x0])))");
  pseudo_creation_closed = saved_closed;
  no_cse_expected = saved_cse;
  rtx reg_test = md_test_insn("(set (reg:CCNO 17) (compare:CCNO (zero_extract:HI (reg:HI 1) "
                              "(const_int 4) (const_int 0)) (const_int 0)))");
  EXPECT_EQ(split_of(insn_pattern(reg_test), reg_test),
            "(set (reg:CCNO 17 flags) (compare:CCNO (and:QI (reg:QI 1 dl) (const_int 15 [0xf])) "
            "(const_int 0 [0x0])))");
}

/* Multi-word floating moves through integer registers go to the long
   move splitter after reload; memory to memory never matches. */
TEST_F(Splits, LongFloatingMoves)
{
  reload_finished = 1;
  static const split_case cases[] = {
    {"(set (reg:DF 0) (mem:DF (reg:DI 1)))", "(set (reg:DI 0 rax) (mem:DI (reg:DI 1 rdx) [0 S8 A8]))"},
    {"(set (mem:DF (reg:DI 1)) (mem:DF (reg:DI 2)))", "none"},
    {"(set (mem:XF (reg:DI 1)) (reg:XF 0))",
     "(set (mem:DI (reg:DI 1 rdx) [0 S8 A8]) (reg:DI 0 rax)); "
     "(set (mem:SI (plus:DI (reg:DI 1 rdx) (const_int 8 [0x8])) [0 S4 A8]) (reg:SI 1 edx))"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
  reload_finished = 0;
  EXPECT_EQ(split_of(md_test_rtx("(set (reg:DF 0) (mem:DF (reg:DI 1)))")), "none");
}

/* x87 truncations: into memory the clobber goes; into an x87 register
   after reload the value goes through the memory temporary. */
TEST_F(Splits, FloatTruncations)
{
  const char *to_memory = "(parallel [(set (mem:SF (reg:DI 0)) (float_truncate:SF (reg:DF 8))) "
                          "(clobber (mem:SF (reg:DI 1)))])";
  const char *truncated = "(set (mem:SF (reg:DI 0 rax) [0 S4 A8]) (float_truncate:SF (reg:DF 8 st(0))))";
  target_flag_word &= ~1u;
  EXPECT_EQ(split_of(md_test_rtx(to_memory)), "none");
  target_flag_word |= 1;
  reload_finished = 0;
  EXPECT_EQ(split_of(md_test_rtx(to_memory)), truncated);
  reload_finished = 1;
  static const split_case cases[] = {
    {to_memory, truncated},
    {"(parallel [(set (reg:SF 21) (float_truncate:SF (reg:DF 22))) (clobber (mem:SF (reg:DI 1)))])",
     "(set (reg:SF 21 exmm0) (float_truncate:SF (reg:DF 22 rxmm1)))"},
    {"(parallel [(set (reg:SF 9) (float_truncate:SF (reg:DF 8))) (clobber (mem:SF (reg:DI 1)))])",
     "(set (mem:SF (reg:DI 1 rdx) [0 S4 A8]) (float_truncate:SF (reg:DF 8 st(0)))); "
     "(set (reg:SF 9 st(1)) (mem:SF (reg:DI 1 rdx) [0 S4 A8]))"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
  reload_finished = 0;
}

/* After reload the conversions to integers store through the temporary
   and copy it to the register. */
TEST_F(Splits, FixAfterReload)
{
  reload_finished = 1;
  static const split_case cases[] = {
    {"(parallel [(set (reg:SI 0) (fix:SI (reg:DF 8))) (use (mem:HI (reg:DI 2))) "
     "(use (mem:HI (reg:DI 3))) (clobber (mem:SI (reg:DI 4)))])",
     "(parallel[ (set (mem:SI (reg:DI 4 rsi) [0 S4 A8]) (fix:SI (reg:DF 8 st(0)))) "
     "(use (mem:HI (reg:DI 2 rcx) [0 S2 A8])) (use (mem:HI (reg:DI 3 rbx) [0 S2 A8])) ]); "
     "(set (reg:SI 0 eax) (mem:SI (reg:DI 4 rsi) [0 S4 A8]))"},
    {"(parallel [(set (mem:HI (reg:DI 0)) (fix:HI (reg:DF 8))) (use (mem:HI (reg:DI 2))) "
     "(use (mem:HI (reg:DI 3))) (clobber (mem:HI (reg:DI 4)))])",
     "(parallel[ (set (mem:HI (reg:DI 0 rax) [0 S2 A8]) (fix:HI (reg:DF 8 st(0)))) "
     "(use (mem:HI (reg:DI 2 rcx) [0 S2 A8])) (use (mem:HI (reg:DI 3 rbx) [0 S2 A8])) ])"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
  reload_finished = 0;
}

/* Double-word sign extension into memory: under -Os ax shifts straight
   into dx; from another register the value is copied first. */
TEST_F(Splits, SignExtensionIntoMemory)
{
  reload_finished = 1;
  int saved_size = optimizing_for_size;
  optimizing_for_size = 1;
  const char *from_ax = "(parallel [(set (mem:DI (reg:DI 4)) (sign_extend:DI (reg:SI 0))) "
                        "(clobber (reg:CC 17)) (clobber (reg:SI 1))])";
  const char *from_bx = "(parallel [(set (mem:DI (reg:DI 4)) (sign_extend:DI (reg:SI 3))) "
                        "(clobber (reg:CC 17)) (clobber (reg:SI 1))])";
  rtx ax_insn = md_test_insn(from_ax), bx_insn = md_test_insn(from_bx);
  std::string ax = split_of(insn_pattern(ax_insn), ax_insn);
  std::string bx = split_of(insn_pattern(bx_insn), bx_insn);
  optimizing_for_size = saved_size;
  reload_finished = 0;
  EXPECT_EQ(ax, "(set (mem:SI (reg:DI 4 rsi) [0 S4 A8]) (reg:SI 0 eax)); "
                "(parallel[ (set (reg:SI 1 edx) (ashiftrt:SI (reg:SI 0 eax) (const_int 31 [0x1f]))) "
                "(clobber (reg:CC 17 flags)) ]); "
                "(set (mem:SI (plus:DI (reg:DI 4 rsi) (const_int 4 [0x4])) [0 S4 A8]) (reg:SI 1 edx))");
  EXPECT_EQ(bx, "(set (mem:SI (reg:DI 4 rsi) [0 S4 A8]) (reg:SI 3 ebx)); "
                "(set (reg:SI 1 edx) (reg:SI 3 ebx)); "
                "(parallel[ (set (reg:SI 1 edx) (ashiftrt:SI (reg:SI 1 edx) (const_int 31 [0x1f]))) "
                "(clobber (reg:CC 17 flags)) ]); "
                "(set (mem:SI (plus:DI (reg:DI 4 rsi) (const_int 4 [0x4])) [0 S4 A8]) (reg:SI 1 edx))");
}

/* A TFmode push of a widened x87 value moves the stack pointer by 16. */
TEST_F(Splits, WideFloatExtendPush)
{
  EXPECT_EQ(split_of(md_test_rtx("(set (mem:TF (pre_dec:DI (reg:DI 7))) (float_extend:TF (reg:SF 8)))")),
            "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -16 [0xfffffffffffffff0]))); "
            "(set (mem:TF (reg/f:DI 7 rsp) [0 S16 A8]) (float_extend:TF (reg:SF 8 st(0))))");
}

/* Floating negation and absolute value by placement after reload. */
TEST_F(Splits, FloatSignByPlacement)
{
  target_flag_word |= 1;
  reload_finished = 1;
  static const split_case cases[] = {
    /* The mask in op0's own register: the xor's operands are exchanged. */
    {"(parallel [(set (reg:SF 21) (neg:SF (reg:SF 22))) (use (reg:SF 21)) (clobber (reg:CC 17))])",
     "(set (subreg:TI (reg:SF 21 exmm0) 0) (xor:TI (subreg:TI (reg:SF 21 exmm0) 0) "
     "(subreg:TI (reg:SF 22 exmm1) 0)))"},
    {"(parallel [(set (mem:DF (reg:DI 0)) (neg:DF (mem:DF (reg:DI 0)))) (clobber (reg:CC 17))])",
     "(parallel[ (set (mem:QI (plus:DI (reg:DI 0 rax) (const_int 7 [0x7])) [0 S1 A8]) "
     "(xor:QI (mem:QI (plus:DI (reg:DI 0 rax) (const_int 7 [0x7])) [0 S1 A8]) "
     "(const_int -128 [0xffffffffffffff80]))) (clobber (reg:CC 17 flags)) ])"},
    {"(parallel [(set (mem:XF (reg:DI 0)) (neg:XF (mem:XF (reg:DI 0)))) (clobber (reg:CC 17))])",
     "(parallel[ (set (mem:QI (plus:DI (reg:DI 0 rax) (const_int 9 [0x9])) [0 S1 A8]) "
     "(xor:QI (mem:QI (plus:DI (reg:DI 0 rax) (const_int 9 [0x9])) [0 S1 A8]) "
     "(const_int -128 [0xffffffffffffff80]))) (clobber (reg:CC 17 flags)) ])"},
    {"(parallel [(set (reg:XF 0) (abs:XF (reg:XF 0))) (clobber (reg:CC 17))])",
     "(parallel[ (set (reg:SI 1 edx) (and:SI (reg:SI 1 edx) (const_int -32769 "
     "[0xffffffffffff7fff]))) (clobber (reg:CC 17 flags)) ])"},
    {"(parallel [(set (reg:SF 8) (neg:SF (reg:SF 8))) (clobber (reg:CC 17))])",
     "(set (reg:SF 8 st(0)) (neg:SF (reg:SF 8 st(0))))"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
  reload_finished = 0;
  EXPECT_EQ(split_of(md_test_rtx("(parallel [(set (reg:SF 8) (abs:SF (reg:SF 8))) (clobber (reg:CC 17))])")),
            "(set (reg:SF 8 st(0)) (abs:SF (reg:SF 8 st(0))))");
  EXPECT_EQ(split_of(md_test_rtx("(parallel [(set (reg:SF 8) (neg:SF (reg:SF 8))) (clobber (reg:CC 17))])")),
            "none");
}

/* A left shift into another register becomes a multiplication; in place
   it stays a shift. */
TEST_F(ArithSplits, ShiftsIntoAnotherRegister)
{
  static const split_case cases[] = {
    {"(parallel [(set (reg:DI 1) (ashift:DI (reg:DI 2) (const_int 3))) (clobber (reg:CC 17))])",
     "(set (reg:DI 1 rdx) (mult:DI (reg:DI 2 rcx) (const_int 8 [0x8])))"},
    {"(parallel [(set (reg:DI 2) (ashift:DI (reg:DI 2) (const_int 3))) (clobber (reg:CC 17))])",
     "none"},
    {"(parallel [(set (reg:SI 1) (ashift:SI (reg:SI 2) (const_int 2))) (clobber (reg:CC 17))])",
     "(set (reg:SI 1 edx) (subreg:SI (mult:DI (reg:DI 2 rcx) (const_int 4 [0x4])) 0))"},
  };
  check_table(cases, sizeof cases / sizeof *cases);
}

/* Minimum in an x87 register: op2 compared with op1, op1 moved on ge. */
TEST_F(Splits, X87Minimum)
{
  reload_finished = 1;
  std::string got = split_of(md_test_rtx(
      "(parallel [(set (reg:SF 8) (if_then_else:SF (lt (reg:SF 9) (reg:SF 10)) (reg:SF 9) "
      "(reg:SF 10))) (clobber (reg:CC 17))])"));
  std::string arms_differ = split_of(md_test_rtx(
      "(parallel [(set (reg:SF 8) (if_then_else:SF (lt (reg:SF 9) (reg:SF 10)) (reg:SF 11) "
      "(reg:SF 10))) (clobber (reg:CC 17))])"));
  reload_finished = 0;
  EXPECT_EQ(got, "(set (reg:CCFP 17 flags) (compare:CCFP (reg:SF 10 st(2)) (reg:SF 9 st(1)))); "
                 "(set (reg:SF 8 st(0)) (if_then_else:SF (ge (reg:CCFP 17 flags) (const_int 0 [0x0])) "
                 "(reg:SF 9 st(1)) (reg:SF 10 st(2))))");
  EXPECT_EQ(arms_differ, "none");
}

/* Byte and halfword operations widened to SImode on the same registers. */
TEST_F(ArithSplits, WideningByTuning)
{
  const char *hi_add = "(parallel [(set (reg:HI 0) (plus:HI (reg:HI 0) (reg:HI 1))) (clobber (reg:CC 17))])";
  const char *qi_add = "(parallel [(set (reg:QI 0) (plus:QI (reg:QI 0) (reg:QI 1))) (clobber (reg:CC 17))])";
  const char *widened = "(parallel[ (set (reg:SI 0 eax) (plus:SI (reg:SI 0 eax) (reg:SI 1 edx))) "
                        "(clobber (reg:CC 17 flags)) ])";
  tune_processor = PROCESSOR_PENTIUM;
  optimizing_for_size = 0;
  EXPECT_EQ(split_of(md_test_rtx(hi_add)), widened);
  EXPECT_EQ(split_of(md_test_rtx(qi_add)), widened);
  tune_processor = PROCESSOR_ATHLON;
  EXPECT_EQ(split_of(md_test_rtx(qi_add)), "none");
  EXPECT_EQ(split_of(md_test_rtx(hi_add)), widened);
  optimizing_for_size = 1;
  EXPECT_EQ(split_of(md_test_rtx("(parallel [(set (reg:HI 0) (plus:HI (reg:HI 0) (const_int 200))) "
                                 "(clobber (reg:CC 17))])")),
            "none");
  EXPECT_NE(split_of(md_test_rtx("(parallel [(set (reg:HI 0) (plus:HI (reg:HI 0) (const_int 100))) "
                                 "(clobber (reg:CC 17))])")),
            "none");
}

TEST_F(Splits, VectorPushes)
{
  EXPECT_EQ(split_of(md_test_rtx("(set (mem:V4SF (pre_dec:DI (reg:DI 7))) (reg:V4SF 21))")),
            "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -16 [0xfffffffffffffff0]))); "
            "(set (mem:V4SF (reg/f:DI 7 rsp) [0 S16 A8]) (reg:V4SF 21 exmm0))");
  EXPECT_EQ(split_of(md_test_rtx("(set (mem:V2SF (pre_dec:DI (reg:DI 7))) (reg:V2SF 29))")),
            "(set (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -8 [0xfffffffffffffff8]))); "
            "(set (mem:V2SF (reg/f:DI 7 rsp) [0 S8 A8]) (reg:V2SF 29 rmm0))");
}

/* Insns whose code no split entry can match, after reload: the table
   says so and the splitter agrees; a move's code is still tried. */
TEST_F(Splits, CodesNoSplitMatches)
{
  reload_finished = 1;
  rtx jump = gen_jump(new_code_label());
  rtx branch = md_test_rtx("(set (pc) (if_then_else (eq (reg:CCZ 17) (const_int 0)) (pc) (pc)))");
  rtx_op(set_src(branch), 1) = set_src(jump);
  for (rtx pattern : {jump, branch}) {
    SCOPED_TRACE(compact(pattern));
    int code = recognize_pattern(pattern, nullptr, nullptr);
    ASSERT_GE(code, 0);
    EXPECT_FALSE(insn_code_may_split(code));
    EXPECT_EQ(split_of(pattern), "none");
  }
  int move = recognize_pattern(md_test_rtx("(set (reg:DI 0) (reg:DI 1))"), nullptr, nullptr);
  ASSERT_GE(move, 0);
  EXPECT_TRUE(insn_code_may_split(move));
  EXPECT_TRUE(insn_code_may_split(-1));
  reload_finished = 0;
}

/* The test the pass makes before it tries the splitter: false for the
   shapes no entry has, for a pattern whose codes and modes leave no
   entry, and for one whose only entries wait for reload until it has
   finished; true for a pattern that is split. */
TEST_F(Splits, PatternsLeavingTheSplitterNoEntry)
{
  for (const char *text : {"(use (reg:DI 0))", "(set (reg:DI 0) (reg:DI 1))",
                           "(parallel [(clobber (reg:CC 17)) (set (reg:QI 0) (const_int 0))])"}) {
    rtx pattern = md_test_rtx(text);
    for (int finished : {0, 1}) {
      reload_finished = finished;
      EXPECT_FALSE(split_pattern_may_match(pattern)) << text << " " << finished;
      EXPECT_EQ(split_of(pattern), "none") << text;
    }
  }
  rtx push = md_test_rtx("(set (mem:DF (pre_dec:DI (reg:DI 7))) (reg:DF 8))");
  reload_finished = 0;
  EXPECT_FALSE(split_pattern_may_match(push));
  reload_finished = 1;
  EXPECT_TRUE(split_pattern_may_match(push));
  EXPECT_NE(split_of(push), "none");
  /* The double-word immediate store waits for reload (its condition names
     the second flow pass, which comes after it). */
  rtx store = md_test_rtx("(set (mem:DI (reg:DI 3)) (const_int -4294967295))");
  after_second_flow = 1;
  reload_finished = 0;
  EXPECT_FALSE(split_pattern_may_match(store));
  reload_finished = 1;
  EXPECT_TRUE(split_pattern_may_match(store));
  EXPECT_NE(split_of(store), "none");
  reload_finished = 0;
}

/* The filter looks at the code of the source's first operand as well: a
   compare of a register has no entry, a compare of an AND has one once
   reload has finished. */
TEST_F(Splits, SourceOperandCodeLeavesNoEntry)
{
  rtx reg_compare = md_test_rtx("(set (reg:CCNO 17) (compare:CCNO (reg:DI 0) (const_int 0)))");
  rtx and_compare = md_test_rtx(
      "(set (reg:CCNO 17) (compare:CCNO (and:HI (reg:HI 0) (const_int 255)) (const_int 0)))");
  for (int finished : {0, 1}) {
    reload_finished = finished;
    EXPECT_FALSE(split_pattern_may_match(reg_compare)) << finished;
    EXPECT_EQ(split_of(reg_compare), "none");
  }
  reload_finished = 1;
  EXPECT_TRUE(split_pattern_may_match(and_compare));
  reload_finished = 0;
}

/* The record's operands belong to no insn once the splitter has run. */
TEST_F(Splits, RecordLosesItsInsn)
{
  insn_operand_record.extracted_insn = md_test_insn("(use (reg:DI 0))");
  split_insn_pattern(md_test_rtx("(use (reg:DI 0))"), nullptr);
  EXPECT_EQ(insn_operand_record.extracted_insn, nullptr);
}

}  // namespace

namespace {

/* The splitting pass over a one-block chain: the block's sets and end
   follow the new insns, and no-op moves go only after reload. */
class SplitPass : public Splits {
protected:
  void SetUp() override
  {
    Splits::SetUp();
    reset_cfg_storage();
    n_basic_blocks = 0;
    basic_block_info = growable_array_create(0, sizeof(basic_block), "basic_block_info");
    entry_block->successors = exit_block->predecessors = nullptr;
    forced_labels = nonlocal_goto_handler_labels = nullptr;
    referenced_label_list = nullptr;
  }
  void TearDown() override
  {
    reload_finished = 0;
    release_insn_block_map();
    free(basic_block_info);
    basic_block_info = nullptr;
    n_basic_blocks = 0;
    Splits::TearDown();
  }
};

TEST_F(SplitPass, NoOpMovesGoOnlyAfterReload)
{
  rtx noop = emit_insn_at_end(md_test_rtx("(set (reg:DI 0) (reg:DI 0))"));
  emit_insn_at_end(md_test_rtx("(use (reg:DI 0))"));
  build_basic_blocks(current_first_insn());
  split_all_insns(0);
  EXPECT_EQ(noop->code, INSN);
  reload_finished = 1;
  split_all_insns(0);
  EXPECT_EQ(noop->code, NOTE);
  EXPECT_EQ(note_kind(noop), NOTE_INSN_DELETED);
}

TEST_F(SplitPass, SplitAtTheBlockEndMovesTheEnd)
{
  rtx use = emit_insn_at_end(md_test_rtx("(use (reg:DI 0))"));
  rtx push = emit_insn_at_end(md_test_rtx(SF_PUSH " (reg:SF 21))"));
  build_basic_blocks(current_first_insn());
  ASSERT_EQ(n_basic_blocks, 1);
  ASSERT_EQ(basic_block_at(0)->last_insn, push);
  split_all_insns(0);
  basic_block bb = basic_block_at(0);
  rtx store = bb->last_insn;
  ASSERT_NE(store, push);
  EXPECT_EQ(compact(insn_pattern(store)), "(set (mem:SF (reg/f:DI 7 rsp) [0 S4 A8]) (reg:SF 21 exmm0))");
  EXPECT_EQ(insn_prev(insn_prev(store)), use);
  EXPECT_EQ(block_for_insn(store), bb);
}

/* A chain split with no blocks at all: the chain form of the pass. */
TEST_F(SplitPass, ChainFormSplitsWithoutBlocks)
{
  emit_insn_at_end(md_test_rtx(SF_PUSH " (reg:SF 21))"));
  split_insns_in_chain();
  rtx last = current_last_insn();
  EXPECT_EQ(compact(insn_pattern(last)), "(set (mem:SF (reg/f:DI 7 rsp) [0 S4 A8]) (reg:SF 21 exmm0))");
  EXPECT_EQ(insn_prev(insn_prev(last)), nullptr);
}

}  // namespace

/* The splitter's filter by predicate: wherever a predicate accepts an
   rtx (before and after reload, in the rtx's mode and in VOIDmode), the
   filter lets its code through; and it refuses some codes. */
TEST_F(Splits, PredicateFilterLetsThroughWhatThePredicatesAccept)
{
  static const md_predicate_fn predicates[] = {
      operand_is_push,      operand_is_pop,          operand_is_memory,
      operand_is_register,  operand_is_scratch,      operand_is_immediate,
      operand_is_nonmemory, operand_is_nonimmediate, operand_is_general,
  };
  static const char *const operands[] = {
      "(reg:DI 0)",
      "(reg:DI 100)",
      "(reg:SF 21)",
      "(mem:DI (reg:DI 0))",
      "(mem:DI (pre_dec:DI (reg:DI 7)))",
      "(mem:DI (post_inc:DI (reg:DI 7)))",
      "(subreg:SI (reg:DI 100) 0)",
      "(subreg:SI (mem:DI (reg:DI 0)) 0)",
      "(const_int 5)",
      "(symbol_ref:DI \"x\")",
      "(const:DI (plus:DI (symbol_ref:DI \"x\") (const_int 4)))",
      "(scratch:DI)",
      "(plus:DI (reg:DI 0) (const_int 1))",
  };
  for (int after_reload = 0; after_reload < 2; after_reload++) {
    reload_finished = after_reload;
    for (const char *text : operands) {
      rtx x = md_test_rtx(text);
      ASSERT_NE(x, nullptr) << text;
      for (md_predicate_fn pred : predicates)
        for (machine_mode mode : {VOIDmode, (machine_mode) x->mode})
          if (pred(x, mode))
            EXPECT_TRUE(split_predicate_may_accept(pred, x)) << text << " " << after_reload;
    }
  }
  reload_finished = 0;
  EXPECT_FALSE(split_predicate_may_accept(operand_is_push, md_test_rtx("(reg:DI 0)")));
  EXPECT_FALSE(
      split_predicate_may_accept(operand_is_immediate, md_test_rtx("(mem:DI (reg:DI 0))")));
  EXPECT_FALSE(split_predicate_may_accept(operand_is_register, md_test_rtx("(const_int 5)")));
  EXPECT_TRUE(split_predicate_may_accept(nullptr, md_test_rtx("(const_int 5)")));
}

/* The splitter passes over an entry whose condition refuses the modes of
   its SET's operands: after reload, with the target's flags set, the
   condition of every entry refused for a pair of modes is false for
   registers of those modes, and each pair the filter lets through for
   the long-move split (XF and TF) passes its mode test. */
TEST_F(Splits, ModeFilterRefusesOnlyWhatTheConditionRefuses)
{
  static const char *const modes[] = {"QI", "HI", "SI", "DI", "SF", "DF", "XF", "TF", "CC"};
  reload_finished = 1;
  int refused = 0;
  for (int i = 0; i < md_split_entry_count; i++) {
    const md_split_entry &e = md_split_entries[i];
    int set = e.root;
    if (md_match_nodes[set].kind == MDN_RTX && md_match_nodes[set].code == PARALLEL)
      set = md_match_nodes[md_match_nodes[set].kids].kids;
    const md_match_node &s = md_match_nodes[set];
    if (s.kind != MDN_RTX || s.code != SET || s.n_kids != 2 || !e.cond)
      continue;
    int slots[2] = {md_match_nodes[s.kids].slot, md_match_nodes[s.kids + 1].slot};
    for (const char *d : modes)
      for (const char *m : modes) {
        rtx dest = md_test_rtx((std::string("(reg:") + d + " 0)").c_str());
        rtx src = md_test_rtx((std::string("(reg:") + m + " 1)").c_str());
        ASSERT_TRUE(dest && src);
        if (md_split_modes_may_pass(i, rtx_mode_of(dest), rtx_mode_of(src)))
          continue;
        refused++;
        ASSERT_TRUE(slots[0] >= 0 || slots[1] >= 0) << i;
        for (rtx &op : insn_operand_record.operands)
          op = dest;
        if (slots[1] >= 0)
          insn_operand_record.operands[slots[1]] = src;
        if (slots[0] >= 0)
          insn_operand_record.operands[slots[0]] = dest;
        EXPECT_FALSE(md_recog_conditions[e.cond](nullptr)) << "entry " << i << " " << d << " " << m;
      }
  }
  reload_finished = 0;
  EXPECT_GT(refused, 0);
  for (int i = 0; i < md_split_entry_count; i++)
    if (md_split_entries[i].code == 878) {
      EXPECT_TRUE(md_split_modes_may_pass(i, XFmode, XFmode));
      EXPECT_TRUE(md_split_modes_may_pass(i, TFmode, DImode));
      EXPECT_FALSE(md_split_modes_may_pass(i, DImode, DImode));
    }
}
