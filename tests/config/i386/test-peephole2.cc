/* tests/config/i386/test-peephole2.cc: the peephole2 matcher over the
   generated entries on hand-built window contents (insns read from the
   notation, the registers live before each position), and the window's
   services: later insns, deaths, free scratch registers, calls replaced. */
#include "config/i386/i386.h"
#include "config/i386/i386-md.h"
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "base/flag-options.h"
#include "toplevel/toplevel.h"
#include "tests/config/i386/md-test-reader.h"
#include "tests/rtl/rtl-test-env.h"
#include "passes/passes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Fixture for calling peephole2_match and the peep2_ services directly, without the pass. A test
// marks registers live at window positions, loads the insns with window or match_one, and then
// matches. The live sets last for the whole test and are not cleared by a new window, so a later
// case starts with the registers marked by the earlier ones.
class Peephole2 : public RtlTargetFlagsTest {
protected:
  // live[n] holds the registers live before the insn at position n; the slot after the last insn
  // holds those live at the block's end. An empty set means that liveness keeps no register from
  // being used there.
  bitmap live[5];
  int saved_size = 0, saved_fp_required = 0;
  processor_kind saved_tune = PROCESSOR_I386;
  unsigned char saved_ever_live[FIRST_PSEUDO_REGISTER];

  void SetUp() override
  {
    RtlTargetFlagsTest::SetUp();
    saved_size = optimizing_for_size;
    saved_tune = tune_processor;
    saved_fp_required = frame_pointer_required;
    memcpy(saved_ever_live, hard_reg_ever_live, sizeof saved_ever_live);
    // The free-register search refuses a call-saved register the function has never used. Marking
    // all as used lets tests expect rbx and the like as scratch registers.
    memset(hard_reg_ever_live, 1, sizeof hard_reg_ever_live);
    optimizing_for_size = 0;
    tune_processor = PROCESSOR_PENTIUM;
    // Keeps rbp out of the free-register search unless a test clears it.
    frame_pointer_required = 1;
    reload_finished = 1;
    ix86_fill_reg_alloc_order();
    for (bitmap &b : live)
      bitmap_init_head(&b);
    // Window positions a test does not load read as empty, so an entry that needs more insns than
    // were given fails there.
    for (int n = 0; n < 5; n++)
      peep2_load_window_position(n, nullptr, nullptr);
  }
  void TearDown() override
  {
    for (bitmap &b : live)
      bitmap_make_empty(&b);
    for (int n = 0; n < 5; n++)
      peep2_load_window_position(n, nullptr, nullptr);
    optimizing_for_size = saved_size;
    tune_processor = saved_tune;
    frame_pointer_required = saved_fp_required;
    memcpy(hard_reg_ever_live, saved_ever_live, sizeof saved_ever_live);
    RtlTargetFlagsTest::TearDown();
  }

  void make_live(int position, std::initializer_list<int> regs)
  {
    for (int r : regs)
      bitmap_add_bit(&live[position], (uint32_t) r);
  }
  /* Every general register live at POSITION but those of KEEP_FREE. */
  void general_live_but(int position, std::initializer_list<int> keep_free)
  {
    // Numbers 0 to 7 are one half of the sixteen general registers and 37 to 44 the other half; 7
    // is rsp.
    for (int r = 0; r < 8; r++)
      bitmap_add_bit(&live[position], (uint32_t) r);
    for (int r = 37; r <= 44; r++)
      bitmap_add_bit(&live[position], (uint32_t) r);
    // Removed last, so KEEP_FREE also wins over registers that earlier calls marked live.
    for (int r : keep_free)
      bitmap_remove_bit(&live[position], (uint32_t) r);
  }

  /* The window: the insns from position 0, then the block's end. */
  std::vector<rtx> window(std::initializer_list<const char *> texts)
  {
    std::vector<rtx> insns;
    int n = 0;
    // At most five texts: n indexes live, which has five sets.
    for (const char *t : texts) {
      rtx insn = md_test_insn(t);
      insns.push_back(insn);
      peep2_load_window_position(n, insn, &live[n]);
      n++;
    }
    // pc_rtx marks the end of the block, and its live set stands for what is live after the last
    // insn. A window of five insns has no room for the marker. Slots after the marker are not
    // touched and keep what an earlier window put there.
    if (n < 5)
      peep2_load_window_position(n, pc_rtx(), &live[n]);
    return insns;
  }

  // Makes printed rtl comparable with one-line strings: each run of blanks becomes one space, and
  // blanks after an opening or before a closing parenthesis go away. For example "(parallel[ (set
  // ...) (clobber ...) ] )" comes out as "(parallel [(set ...) (clobber ...)])", while the
  // attributes of a mem, as in "[0 S4 A8]", stay as printed.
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
    /* A vector prints as "[ a b ]": written here as "[a b]". */
    for (size_t at; (at = out.find("[ ")) != std::string::npos;)
      out.replace(at, 2, out[at - 1] == '(' || at == 0 ? "[" : " [");
    for (size_t at; (at = out.find(" ]")) != std::string::npos;)
      out.erase(at, 1);
    return out;
  }

  /* The matcher's replacement for the window's insn 0 ("none", or each
     new insn's pattern), and the match length in *LENGTH. */
  static std::string match(rtx insn, int *length = nullptr)
  {
    int ignored = -9;
    // The matcher returns null for no match, the bare pattern when the replacement is one insn,
    // and a SEQUENCE of insns when it is several, hence the three ways out below.
    rtx result = peephole2_match(insn_pattern(insn), insn, length ? length : &ignored);
    if (!result)
      return "none";
    if (result->code != SEQUENCE)
      return compact(result);
    std::string text;
    for (int i = 0; i < rtx_vec_length(result, 0); i++)
      text += (i ? "; " : "") + compact(insn_pattern(rtx_vec_elt(result, 0, i)));
    return text;
  }

  // The text sits at position 0 and the end marker at 1, so live[0] is what is live before the
  // insn and live[1] what is live after it.
  std::string match_one(const char *text, int *length = nullptr)
  {
    return match(window({text})[0], length);
  }

  // Added at the head of the list, so notes already on the insn stay. The entries that overwrite a
  // compared or tested register look for its REG_DEAD note; an empty live set is not enough for
  // them.
  static void add_note(rtx insn, reg_note_kind kind, rtx datum)
  {
    insn_reg_notes(insn) = new_expr_list_node(kind, datum, insn_reg_notes(insn));
  }
};

#define SP "(reg/f:DI 7 rsp)"

/* ---- the matcher's protocol ---- */

TEST_F(Peephole2, OtherTopCodesMatchNothingAndLeaveTheLength)
{
  int length = 42;
  rtx use = md_test_insn("(use (reg:DI 0))");
  peep2_load_window_position(0, use, &live[0]);
  EXPECT_EQ(peephole2_match(insn_pattern(use), use, &length), nullptr);
  EXPECT_EQ(length, 42);
  EXPECT_EQ(insn_operand_record.extracted_insn, nullptr);
}

/* The three-insn entry needs a third insn; past the block's end it fails
   and the one-insn entry of the same first insn is taken. */
TEST_F(Peephole2, ShortWindowFallsBackToOneInsnEntry)
{
  // esi is the one general register free after the compare, so the expected scratch does not
  // depend on the allocation order.
  general_live_but(1, {4});
  std::vector<rtx> w = window({
      "(set (reg:CCNO 17) (compare:CCNO (mem:SI (reg:DI 3)) (const_int 0)))",
      "(set (reg:QI 0) (eq:QI (reg:CCNO 17) (const_int 0)))",
  });
  int length = -1;
  EXPECT_EQ(match(w[0], &length),
            "(set (reg:SI 4 esi) (mem:SI (reg:DI 3 rbx) [0 S4 A8])); "
            "(set (reg:CCNO 17 flags) (compare:CCNO (reg:SI 4 esi) (const_int 0 [0x0])))");
  // The length is the position of the last insn matched, so 0 means one insn.
  EXPECT_EQ(length, 0);
}

/* A set-on-condition and its extension: the register is cleared first and
   its low byte set; the match covers positions 0 to 2. */
TEST_F(Peephole2, SetOnConditionThenExtensionBecomesClearAndStrictLowPart)
{
  const char *flags = "(set (reg:CCZ 17) (compare:CCZ (reg:SI 1) (const_int 0)))";
  const char *setcc = "(set (reg:QI 0) (eq:QI (reg:CCZ 17) (const_int 0)))";
  const char *extend =
      "(parallel [(set (reg:SI 0) (zero_extend:SI (reg:QI 0))) (clobber (reg:CC 17))])";
  std::vector<rtx> w = window({flags, setcc, extend});
  int length = -1;
  std::string got = match(w[0], &length);
  EXPECT_EQ(length, 2);
  // The clear comes before the compare, because a clear that clobbers the flags could not stand
  // between the compare and the byte set. Only the end of the text is compared, which leaves the
  // exact form of the clear open.
  std::string tail = "(set (reg:CCZ 17 flags) (compare:CCZ (reg:SI 1 edx) (const_int 0 [0x0]))); "
                     "(set (strict_low_part (reg:QI 0 al)) (eq:QI (reg:CCZ 17 flags) "
                     "(const_int 0 [0x0])))";
  // Without this a short result such as "none" would make the substr position wrap around.
  ASSERT_GE(got.size(), tail.size()) << got;
  EXPECT_EQ(got.substr(got.size() - tail.size()), tail) << got;
  /* The clear would destroy the compare's input. */
  for (int n = 0; n < 5; n++)
    peep2_load_window_position(n, nullptr, nullptr);
  w = window({"(set (reg:CCZ 17) (compare:CCZ (reg:SI 0) (const_int 0)))", setcc, extend});
  EXPECT_EQ(match(w[0]), "none");
  /* The extension must be of the register the set-on-condition wrote. */
  for (int n = 0; n < 5; n++)
    peep2_load_window_position(n, nullptr, nullptr);
  w = window({flags, setcc,
              "(parallel [(set (reg:SI 0) (zero_extend:SI (reg:QI 1))) (clobber (reg:CC 17))])"});
  EXPECT_EQ(match(w[0]), "none");
  /* The QI register still live after the extension into another one. */
  for (int n = 0; n < 5; n++)
    peep2_load_window_position(n, nullptr, nullptr);
  // Position 3 is the point after the extension. The rewrite would set the low byte of ecx and
  // leave al unset, though al is still wanted there.
  make_live(3, {0});
  w = window({flags, setcc,
              "(parallel [(set (reg:SI 2) (zero_extend:SI (reg:QI 0))) (clobber (reg:CC 17))])"});
  EXPECT_EQ(match(w[0]), "none");
}

/* The block compare's flags serve the final compare when neither result
   byte is used after it: the four insns become the block compare alone. */
TEST_F(Peephole2, BlockCompareResultExtractionFolds)
{
  // The four insns are a block compare, an "above" byte in al, a "below" byte in dl, and a compare
  // of the two bytes, which gives back the order the first flags already held.
  const char *texts[] = {
      "(parallel [(set (reg:CC 17) (compare:CC (mem:BLK (reg:DI 4)) (mem:BLK (reg:DI 5)))) "
      "(use (reg:DI 2)) (use (const_int 1)) (use (reg:SI 19)) (clobber (reg:DI 4)) "
      "(clobber (reg:DI 5)) (clobber (reg:DI 2))])",
      "(set (reg:QI 0) (gtu:QI (reg:CC 17) (const_int 0)))",
      "(set (reg:QI 1) (ltu:QI (reg:CC 17) (const_int 0)))",
      "(set (reg:CC 17) (compare:CC (reg:QI 0) (reg:QI 1)))",
  };
  std::vector<rtx> w = window({texts[0], texts[1], texts[2], texts[3]});
  int length = -1;
  std::string got = match(w[0], &length);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(got.find("(parallel [(set (reg:CC 17 flags) (compare:CC (mem:BLK (reg:DI 4 rsi)"), 0u)
      << got;
  EXPECT_EQ(got.find("gtu"), std::string::npos) << got;
  // Position 4 is the end slot: dl is now live after the block, and dropping the insn that sets it
  // would lose its value.
  make_live(4, {1});
  w = window({texts[0], texts[1], texts[2], texts[3]});
  EXPECT_EQ(match(w[0]), "none");
}

/* ---- pushes, stores and constants ---- */

TEST_F(Peephole2, WideImmediatePushThroughScratchOrHalves)
{
  // 4294967301 is 0x100000005, low half 5 and high half 1. It does not fit the sign-extended
  // 32-bit immediate a push can hold.
  const char *push = "(set (mem:DI (pre_dec:DI (reg:DI 7))) (const_int 4294967301))";
  general_live_but(0, {3});
  EXPECT_EQ(match_one(push),
            "(set (reg:DI 3 rbx) (const_int 4294967301 [0x100000005])); "
            "(set (mem:DI (pre_dec:DI " SP ") [0 S8 A8]) (reg:DI 3 rbx))");
  // With rbx taken no scratch is left. The halves form pushes the low 5 as eight bytes and then
  // stores the high 1 at rsp + 4, over the upper half of that push.
  bitmap_add_bit(&live[0], 3);
  EXPECT_EQ(match_one(push),
            "(set (mem:DI (pre_dec:DI " SP ") [0 S8 A8]) (const_int 5 [0x5])); "
            "(set (mem:SI (plus:DI " SP " (const_int 4 [0x4])) [0 S4 A8]) (const_int 1 [0x1]))");
  // -5 fits a sign-extended 32-bit immediate, so the push can stay as it is.
  EXPECT_EQ(match_one("(set (mem:DI (pre_dec:DI (reg:DI 7))) (const_int -5))"), "none");
  EXPECT_EQ(match_one("(set (mem:DI (pre_dec:DI (reg:DI 7))) (symbol_ref:DI \"x\"))"), "none");
}

TEST_F(Peephole2, WideImmediateStoreWithoutRegisterInHalves)
{
  general_live_but(0, {});
  // -4294967295 is 0xffffffff00000001, so the low word at offset 0 is 1 and the high word at
  // offset 4 is -1.
  EXPECT_EQ(match_one("(set (mem:DI (reg:DI 3)) (const_int -4294967295))"),
            "(set (mem:SI (reg:DI 3 rbx) [0 S4 A8]) (const_int 1 [0x1])); "
            "(set (mem:SI (plus:DI (reg:DI 3 rbx) (const_int 4 [0x4])) [0 S4 A8]) "
            "(const_int -1 [0xffffffffffffffff]))");
}

/* A push of memory needs a register free after the push; -Os and the
   processors that push memory well keep it. */
TEST_F(Peephole2, PushOfMemoryThroughRegisterFreeAfterIt)
{
  const char *push = "(set (mem:DI (pre_dec:DI (reg:DI 7))) (mem:DI (reg:DI 3)))";
  general_live_but(1, {5});
  EXPECT_EQ(match_one(push),
            "(set (reg:DI 5 rdi) (mem:DI (reg:DI 3 rbx) [0 S8 A8])); "
            "(set (mem:DI (pre_dec:DI " SP ") [0 S8 A8]) (reg:DI 5 rdi))");
  bitmap_add_bit(&live[1], 5);
  EXPECT_EQ(match_one(push), "none");
  // rdi is made free again, so that the refusals below come from -Os and the tuning alone.
  bitmap_remove_bit(&live[1], 5);
  optimizing_for_size = 1;
  EXPECT_EQ(match_one(push), "none");
  optimizing_for_size = 0;
  tune_processor = PROCESSOR_K6;
  EXPECT_EQ(match_one(push), "none");
}

TEST_F(Peephole2, RegistersSetToZeroOrAllOnes)
{
  // The byte clear is widened to all of edx and clobbers the flags, the form of an xor of the
  // register with itself.
  EXPECT_EQ(match_one("(set (reg:QI 1) (const_int 0))"),
            "(parallel [(set (reg:SI 1 edx) (const_int 0 [0x0])) (clobber (reg:CC 17 flags))])");
  EXPECT_EQ(match_one("(set (reg:DI 1) (const_int -1))"),
            "(parallel [(set (reg:DI 1 rdx) (const_int -1 [0xffffffffffffffff])) "
            "(clobber (reg:CC 17 flags))])");
  EXPECT_EQ(match_one("(set (reg:QI 1) (const_int -1))"), "none");
  // The replacement clobbers the flags, so live flags rule it out.
  make_live(0, {17});
  EXPECT_EQ(match_one("(set (reg:QI 1) (const_int 0))"), "none");
}

/* ---- compares and arithmetic ---- */

TEST_F(Peephole2, TestOfAndBecomesFlagSettingAnd)
{
  const char *fmt = "(set (reg:CCNO 17) (compare:CCNO (and:SI (reg:SI %d) (const_int %d)) "
                    "(const_int 0)))";
  // The and writes its result to the register, so the register has to die in the insn. eax has a
  // short test encoding with an immediate; there the rewrite is made when the mask fits a signed
  // byte, the short immediate of and: 100 does, 200 does not. edx has no such test form and is
  // rewritten with 200 too.
  struct {
    int regno, value;
    bool rewritten;
  } cases[] = {{0, 200, false}, {0, 100, true}, {1, 200, true}};
  for (auto &c : cases) {
    char text[200];
    snprintf(text, sizeof text, fmt, c.regno, c.value);
    rtx insn = window({text})[0];
    add_note(insn, REG_DEAD, reg_rtx_for_regno(SImode, c.regno));
    std::string got = match(insn);
    EXPECT_EQ(got != "none", c.rewritten) << text << " -> " << got;
    if (c.rewritten)
      EXPECT_NE(got.find("(set (reg:SI"), std::string::npos) << got;
  }
  /* Without the death the register may not be overwritten. */
  EXPECT_EQ(match_one("(set (reg:CCNO 17) (compare:CCNO (and:SI (reg:SI 1) (const_int 7)) "
                      "(const_int 0)))"),
            "none");
}

/* A compare with a dying register may clobber it; 128 fails the inc/dec
   operand and reaches its own entry. */
TEST_F(Peephole2, CompareOfDyingRegisterClobbersIt)
{
  // The clobbering shape is that of *addsi_4, which may compare by adding the negated constant.
  // For 128 that is an add of -128, which fits a signed byte where 128 does not.
  rtx insn = window({"(set (reg:CCGC 17) (compare:CCGC (reg:SI 1) (const_int 128)))"})[0];
  add_note(insn, REG_DEAD, reg_rtx_for_regno(SImode, 1));
  EXPECT_EQ(match(insn),
            "(parallel [(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 1 edx) "
            "(const_int 128 [0x80]))) (clobber (reg:SI 1 edx))])");
  // Comparing with -1 is adding 1, so the clobber lets the compare be done as an increment.
  insn = window({"(set (reg:CCGC 17) (compare:CCGC (reg:SI 1) (const_int -1)))"})[0];
  add_note(insn, REG_DEAD, reg_rtx_for_regno(SImode, 1));
  EXPECT_EQ(match(insn),
            "(parallel [(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 1 edx) "
            "(const_int -1 [0xffffffffffffffff]))) (clobber (reg:SI 1 edx))])");
  EXPECT_EQ(match_one("(set (reg:CCGC 17) (compare:CCGC (reg:SI 1) (const_int -1)))"), "none");
}

TEST_F(Peephole2, ArithmeticAsFlagClobberingForms)
{
  // 8 is 2 to the power 3, so the multiplication becomes a shift by 3. For 6 there is no such
  // count.
  EXPECT_EQ(match_one("(set (reg:SI 3) (subreg:SI (mult:DI (reg:DI 3) (const_int 8)) 0))"),
            "(parallel [(set (reg:SI 3 ebx) (ashift:SI (reg:SI 3 ebx) (const_int 3 [0x3]))) "
            "(clobber (reg:CC 17 flags))])");
  EXPECT_EQ(match_one("(set (reg:SI 3) (subreg:SI (mult:DI (reg:DI 3) (const_int 6)) 0))"),
            "none");
  // A two-operand add needs its destination as first source; eax from edx stays a lea.
  EXPECT_EQ(match_one("(set (reg:SI 0) (plus:SI (reg:SI 1) (const_int 4)))"), "none");
  EXPECT_EQ(match_one("(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 4)))"),
            "(parallel [(set (reg:SI 0 eax) (plus:SI (reg:SI 0 eax) (const_int 4 [0x4]))) "
            "(clobber (reg:CC 17 flags))])");
  // The lea form leaves the flags alone and the add does not, so the lea stays while the flags are
  // live.
  make_live(0, {17});
  EXPECT_EQ(match_one("(set (reg:SI 0) (plus:SI (reg:SI 0) (const_int 4)))"), "none");
}

/* NOT as XOR on the Pentium; a memory operand of an operation loaded
   through a free register where the processor prefers it. */
TEST_F(Peephole2, NotAsXorAndOperationThroughRegister)
{
  // xor with -1 flips all bits as not does, but it clobbers the flags, so it needs them dead; here
  // live[0] is empty.
  EXPECT_EQ(match_one("(set (reg:SI 0) (not:SI (reg:SI 0)))"),
            "(parallel [(set (reg:SI 0 eax) (xor:SI (reg:SI 0 eax) "
            "(const_int -1 [0xffffffffffffffff]))) (clobber (reg:CC 17 flags))])");
  tune_processor = PROCESSOR_PENTIUMPRO;
  EXPECT_EQ(match_one("(set (reg:SI 0) (not:SI (reg:SI 0)))"), "none");
  tune_processor = PROCESSOR_PENTIUM;
  general_live_but(0, {5});
  EXPECT_EQ(match_one("(parallel [(set (reg:SI 0) (minus:SI (mem:SI (reg:DI 3)) (reg:SI 0))) "
                      "(clobber (reg:CC 17))])"),
            "(set (reg:SI 5 edi) (mem:SI (reg:DI 3 rbx) [0 S4 A8])); "
            "(parallel [(set (reg:SI 0 eax) (minus:SI (reg:SI 5 edi) (reg:SI 0 eax))) "
            "(clobber (reg:CC 17 flags))])");
  tune_processor = PROCESSOR_ATHLON;
  EXPECT_EQ(match_one("(parallel [(set (reg:SI 0) (minus:SI (mem:SI (reg:DI 3)) (reg:SI 0))) "
                      "(clobber (reg:CC 17))])"),
            "none");
}

/* ---- stack-pointer adjustments ---- */

TEST_F(Peephole2, StackAdjustmentsAsPushesAndPops)
{
  const char *sub8 = "(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int -8))) "
                     "(clobber (reg:CC 17))])";
  general_live_but(0, {3});
  // The push is there for its effect on rsp; its data does not matter. The clobber tells later
  // passes that rbx has no defined value, so the push does not make an earlier value of rbx live.
  EXPECT_EQ(match_one(sub8),
            "(clobber (reg:DI 3 rbx)); (set (mem:DI (pre_dec:DI " SP ") [0 S8 A8]) (reg:DI 3 rbx))");
  EXPECT_EQ(match_one("(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int -24))) "
                      "(clobber (reg:CC 17))])"),
            "none");
  /* Two words with one free register: only -Os pops twice into it. */
  const char *add16 = "(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 16))) "
                      "(clobber (reg:CC 17))])";
  // 16 bytes are two pops, and outside -Os they want two different registers.
  EXPECT_EQ(match_one(add16), "none");
  optimizing_for_size = 1;
  std::string pop = "(parallel [(set (reg:DI 3 rbx) (mem:DI " SP " [0 S8 A8])) (set " SP
                    " (plus:DI " SP " (const_int 8 [0x8])))])";
  EXPECT_EQ(match_one(add16), pop + "; " + pop);
  optimizing_for_size = 0;
  /* The barrier form on a processor that adds well is left alone; the
     plain form pops everywhere. */
  tune_processor = PROCESSOR_ATHLON;
  EXPECT_EQ(match_one("(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 8))) "
                      "(clobber (reg:CC 17)) (clobber (mem:BLK (scratch)))])"),
            "none");
  EXPECT_EQ(match_one("(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 8))) "
                      "(clobber (reg:CC 17))])"),
            pop);
  /* Another register adjusted matches nothing. */
  EXPECT_EQ(match_one("(parallel [(set (reg:DI 6) (plus:DI (reg:DI 6) (const_int 8))) "
                      "(clobber (reg:CC 17))])"),
            "none");
}

TEST_F(Peephole2, TwoWordReleaseTakesTwoRegistersAndKeepsTheBarrierOnTheFirstPop)
{
  general_live_but(0, {3, 5});
  tune_processor = PROCESSOR_PENTIUM;
  std::string got = match_one("(parallel [(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 16))) "
                              "(clobber (reg:CC 17)) (clobber (mem:BLK (scratch)))])");
  size_t barrier = got.find("(clobber (mem:BLK (scratch)");
  size_t second = got.find("; ");
  ASSERT_NE(barrier, std::string::npos) << got;
  ASSERT_NE(second, std::string::npos) << got;
  // The clobber of all memory keeps accesses from being moved across the release of the stack, so
  // it has to take effect with the first pop.
  EXPECT_LT(barrier, second) << got;
  EXPECT_NE(got.find("(reg:DI 3 rbx)"), std::string::npos) << got;
  EXPECT_NE(got.find("(reg:DI 5 rdi)"), std::string::npos) << got;
}

/* ---- the window's services ---- */

TEST_F(Peephole2, NextInsnPastTheBlockEndIsNull)
{
  std::vector<rtx> w = window({"(set (reg:DI 0) (reg:DI 1))"});
  EXPECT_EQ(peep2_next_insn(0), w[0]);
  EXPECT_EQ(peep2_next_insn(1), nullptr);
  EXPECT_EQ(peep2_next_insn(2), nullptr);
}

TEST_F(Peephole2, PositionsAboveFourAreInternalErrors)
{
  window({"(set (reg:DI 0) (reg:DI 1))"});
  EXPECT_EXIT(peep2_next_insn(5), ::testing::ExitedWithCode(1),
              "Internal compiler error in peep2_next_insn");
  EXPECT_EXIT(peep2_regno_dead_p(5, 0), ::testing::ExitedWithCode(1),
              "Internal compiler error in peep2_regno_dead_p");
  // Position 3 is a valid number, but nothing has been loaded there, so it has no live set to ask.
  EXPECT_EXIT(peep2_regno_dead_p(3, 0), ::testing::ExitedWithCode(1),
              "Internal compiler error in peep2_regno_dead_p");
  uint64_t used = 0;
  EXPECT_EXIT(peep2_find_free_register(0, 5, "r", DImode, &used), ::testing::ExitedWithCode(1),
              "Internal compiler error in peep2_find_free_register");
}

TEST_F(Peephole2, DeathsAreReadFromThePositionsSets)
{
  make_live(1, {1, 2});
  window({"(set (reg:DI 0) (reg:DI 1))", "(set (reg:DI 2) (reg:DI 1))"});
  EXPECT_EQ(peep2_regno_dead_p(0, 1), 1);
  EXPECT_EQ(peep2_regno_dead_p(1, 1), 0);
  EXPECT_EQ(peep2_reg_dead_p(1, reg_rtx_for_regno(DImode, 2)), 0);
  EXPECT_EQ(peep2_reg_dead_p(1, reg_rtx_for_regno(DImode, 3)), 1);
  /* The end slot holds the registers live after the block. */
  EXPECT_EQ(peep2_regno_dead_p(2, 1), 1);
}

TEST_F(Peephole2, TwoSearchesGiveDifferentRegistersAndNoneRestarts)
{
  window({"(set (reg:DI 0) (reg:DI 1))"});
  // The mask collects the registers handed out; sharing it between the two calls keeps the second
  // from returning the first one's register.
  uint64_t used = 0;
  rtx a = peep2_find_free_register(0, 0, "r", DImode, &used);
  rtx b = peep2_find_free_register(0, 0, "r", DImode, &used);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(reg_number(a), reg_number(b));
  EXPECT_TRUE(used & ((uint64_t) 1 << reg_number(a)));
  EXPECT_TRUE(used & ((uint64_t) 1 << reg_number(b)));
  /* A live register at the later position is not free over the range. */
  for (int n = 0; n < 5; n++)
    peep2_load_window_position(n, nullptr, nullptr);
  general_live_but(0, {3});
  general_live_but(1, {});
  window({"(set (reg:DI 0) (reg:DI 1))", "(set (reg:DI 0) (reg:DI 1))"});
  used = 0;
  EXPECT_EQ(peep2_find_free_register(0, 1, "r", DImode, &used), nullptr);
  /* After a failure the search starts at the first of the order. */
  bitmap_make_empty(&live[0]);
  window({"(set (reg:DI 0) (reg:DI 1))"});
  used = 0;
  rtx first = peep2_find_free_register(0, 0, "r", DImode, &used);
  ASSERT_NE(first, nullptr);
  // Liveness rules out no register now, so the answer shows where the search began.
  EXPECT_EQ(reg_number(first), register_allocation_order[0]);
}

TEST_F(Peephole2, FramePointerRequiredKeepsBpOut)
{
  // rbp is the only candidate, so a null result means it was refused.
  general_live_but(0, {6});
  window({"(set (reg:DI 0) (reg:DI 1))"});
  uint64_t used = 0;
  frame_pointer_required = 1;
  EXPECT_EQ(peep2_find_free_register(0, 0, "r", DImode, &used), nullptr);
  frame_pointer_required = 0;
  rtx bp = peep2_find_free_register(0, 0, "r", DImode, &used);
  ASSERT_NE(bp, nullptr);
  EXPECT_EQ(reg_number(bp), 6);
  /* Not before reload has finished. */
  reload_finished = 0;
  // Cleared so that the null comes from reload_finished and not from rbp being marked by the
  // search above.
  used = 0;
  EXPECT_EQ(peep2_find_free_register(0, 0, "r", DImode, &used), nullptr);
}

/* A call-saved register the function never uses is not handed out. */
TEST_F(Peephole2, UnusedCallSavedRegisterIsNotFree)
{
  general_live_but(0, {3});
  window({"(set (reg:DI 0) (reg:DI 1))"});
  // Handing rbx out after reload would change a register that the caller expects kept and that the
  // function had no reason to save. SetUp marked it used, so only this assignment rules it out.
  hard_reg_ever_live[3] = 0;
  uint64_t used = 0;
  EXPECT_EQ(peep2_find_free_register(0, 0, "r", DImode, &used), nullptr);
}

TEST_F(Peephole2, ReplacedCallKeepsItsNotesAndUsage)
{
  rtx call_pattern = md_test_rtx("(call (mem:QI (symbol_ref:DI \"f\")) (const_int 0))");
  rtx old_call = new_call_insn_node(call_pattern);
  rtx usage = new_expr_list_node(REG_DEAD, make_rtx_e(USE, VOIDmode, reg_rtx_for_regno(DImode, 2)),
                                 nullptr);
  call_usage(old_call) = usage;
  add_note(old_call, REG_NORETURN, const0_rtx());
  add_note(old_call, REG_SETJMP, const0_rtx());
  add_note(old_call, REG_DEAD, reg_rtx_for_regno(DImode, 0));
  begin_sequence();
  // A second insn makes the replacement a SEQUENCE, with the call as element 1; a single insn
  // would come back as a bare pattern.
  emit_insn_at_end(md_test_rtx("(set (reg:DI 0) (const_int 1))"));
  emit_call_insn_at_end(copy_rtx(call_pattern));
  rtx replacement = collect_sequence();
  finish_sequence();
  peep2_carry_call_info(old_call, replacement);
  rtx new_call = rtx_vec_elt(replacement, 0, 1);
  EXPECT_EQ(call_usage(new_call), usage);
  EXPECT_NE(lookup_insn_note(new_call, REG_NORETURN, nullptr), nullptr);
  EXPECT_NE(lookup_insn_note(new_call, REG_SETJMP, nullptr), nullptr);
  // The death was true of the old insn's registers and need not hold for the new insns.
  EXPECT_EQ(lookup_insn_note(new_call, REG_DEAD, nullptr), nullptr);
  // The replacement here is a bare SET, with no call to take the notes over.
  EXPECT_EXIT(peep2_carry_call_info(old_call, md_test_rtx("(set (reg:DI 0) (const_int 1))")),
              ::testing::ExitedWithCode(1), "Internal compiler error in peephole2_optimize");
}

}  // namespace
