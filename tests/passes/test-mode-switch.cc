/* Tests of mode switching on chains cut into blocks by the graph builder:
   the x87 control-word set-up goes before a truncating conversion only,
   a function without one is left alone, and the set-up for a loop that
   starts with a conversion is placed once on the loop's entry edge. */
#include "tests/passes/cfg-test-env.h"
#include "toplevel/toplevel.h"

#include <string>

namespace {

class ModeSwitch : public CfgTest {
protected:
  function_record record = {};
  function_record *saved_record = nullptr;
  uint32_t saved_flags = 0;
  void SetUp() override
  {
    CfgTest::SetUp();
    saved_flags = target_flag_word;
    target_flag_word = (saved_flags | MASK_80387) & ~(MASK_SSE | MASK_SSE2);
    saved_record = current_function_record;
    current_function_record = &record;
    ix86_init_machine_record(&record);
  }
  void TearDown() override
  {
    ix86_free_machine_record(&record);
    current_function_record = saved_record;
    target_flag_word = saved_flags;
    CfgTest::TearDown();
  }
  std::vector<rtx> results;     /* read at the end, so that nothing is dead */
  /* (set (reg:SI pseudo) (fix:SI (reg:XF pseudo))): the x87 conversion. */
  rtx fix_trunc(void)
  {
    results.push_back(gen_reg_rtx(SImode));
    return emit_insn_at_end(set(results.back(), make_rtx_e(FIX, SImode, gen_reg_rtx(XFmode))));
  }
  rtx plain(void)
  {
    results.push_back(gen_reg_rtx(DImode));
    return emit_insn_at_end(set(results.back(), cint(1)));
  }
  rtx use_results(void)
  {
    rtx last = nullptr;
    for (rtx r : results)
      last = emit_insn_at_end(make_rtx_e(USE, VOIDmode, r));
    return last;
  }
  void analyse(void)
  {
    build_basic_blocks(current_first_insn());
    analyse_register_liveness(current_first_insn(), nullptr, life_death_notes);
  }
  /* The control-word set-up that stands right before INSN: its first
     insn stores the control word (fnstcw). */
  static bool control_word_set_before(rtx insn)
  {
    int n = 0;
    for (rtx p = insn_prev(insn); p && rtl_insn_code_p(p); p = insn_prev(p))
      n++;
    return n >= 4;
  }
  static int real_insn_count(void)
  {
    int n = 0;
    for (rtx i = current_first_insn(); i; i = insn_next(i))
      n += rtl_insn_code_p(i);
    return n;
  }
};

TEST_F(ModeSwitch, ConversionIsRecognisedAsNeedingTheTruncatingMode)
{
  rtx f = fix_trunc();
  EXPECT_GE(cached_insn_code(f), 0);
  EXPECT_EQ(get_attr_type(f), 35);
  EXPECT_NE(get_attr_type(plain()), 35);
}

TEST_F(ModeSwitch, SetUpGoesBeforeTheConversionOnly)
{
  rtx a = plain();
  rtx f = fix_trunc();
  rtx b = plain();
  use_results();
  analyse();
  int before = real_insn_count();
  EXPECT_EQ(optimize_mode_switching(nullptr), 1);
  EXPECT_EQ(real_insn_count(), before + 4);
  /* a, then the four insns of the set-up, then the conversion, then b. */
  rtx p = insn_next(a);
  int between = 0;
  for (; p && p != f; p = insn_next(p))
    between += rtl_insn_code_p(p);
  EXPECT_EQ(between, 4);
  EXPECT_EQ(insn_next(f), b);
  EXPECT_TRUE(control_word_set_before(f));
  EXPECT_FALSE(control_word_set_before(a));
}

TEST_F(ModeSwitch, NoConversionNothingEmitted)
{
  plain();
  plain();
  use_results();
  analyse();
  int before = real_insn_count();
  EXPECT_EQ(optimize_mode_switching(nullptr), 0);
  EXPECT_EQ(real_insn_count(), before);
}

/* The insns are looked at only when a FIX was made since the function's
   record was: a conversion copied from a FIX made before the record (in
   another function) still gets its set-up, the copy being counted. */
TEST_F(ModeSwitch, ConversionCopiedFromAnEarlierFixIsSetUp)
{
  rtx earlier = make_rtx_e(FIX, SImode, gen_reg_rtx(XFmode));
  record.fix_nodes_at_start = fix_nodes_made;
  plain();
  results.push_back(gen_reg_rtx(SImode));
  rtx f = emit_insn_at_end(set(results.back(), copy_rtx(earlier)));
  use_results();
  analyse();
  EXPECT_EQ(optimize_mode_switching(nullptr), 1);
  EXPECT_TRUE(control_word_set_before(f));
}

/* A conversion, a call, another conversion: the call needs the normal
   mode, so the second conversion gets its own set-up. */
TEST_F(ModeSwitch, CallBetweenConversionsNeedsASecondSetUp)
{
  rtx f1 = fix_trunc();
  emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode,
                                    make_rtx_e(MEM, QImode, reg(DImode, AX_REG)), cint(0)));
  rtx f2 = fix_trunc();
  use_results();
  analyse();
  int before = real_insn_count();
  EXPECT_EQ(optimize_mode_switching(nullptr), 1);
  EXPECT_EQ(real_insn_count(), before + 8);
  EXPECT_TRUE(control_word_set_before(f1));
  int between = 0;
  for (rtx p = insn_prev(f2); p && p->code != CALL_INSN; p = insn_prev(p))
    between += rtl_insn_code_p(p);
  EXPECT_EQ(between, 4);
}

/* Straight-line code, then a one-block loop that starts with the
   conversion and branches back to itself: the set-up is made once, in
   front of the loop, and not inside it. */
TEST_F(ModeSwitch, LoopConversionIsSetUpOnTheEntryEdge)
{
  plain();
  rtx top = label();
  rtx f = fix_trunc();
  rtx cond = make_rtx_ee(EQ, VOIDmode, reg(CCZmode, 17), const0_rtx());
  rtx j = emit_jump_insn_at_end(
      set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond, label_ref(top), pc_rtx())));
  jump_label(j) = top;
  label_use_count(top)++;
  plain();
  use_results();
  analyse();
  ASSERT_EQ(n_basic_blocks, 3);
  int before = real_insn_count();
  EXPECT_EQ(optimize_mode_switching(nullptr), 1);
  EXPECT_EQ(real_insn_count(), before + 4);
  int inside = 0;
  for (rtx p = insn_next(top); p && p != f; p = insn_next(p))
    inside += rtl_insn_code_p(p);
  EXPECT_EQ(inside, 0);
  int ahead = 0;
  for (rtx p = insn_prev(top); p; p = insn_prev(p))
    ahead += rtl_insn_code_p(p);
  EXPECT_EQ(ahead, 5);
}

}  // namespace
