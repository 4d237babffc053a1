/* Tests of the target's option processing: the derived flag word and
   tuning state for representative -m option sets, and the option errors. */
#include "config/i386/i386.h"
#include "toplevel/toplevel.h"

#include <gtest/gtest.h>

namespace {

/* What the option decoder does around the target: defaults record, level
   defaults, the given -m option texts, then the target's processing. */
struct target_setup {
  // The defaults describe a plain compile at level 2. A null string means that the option was not
  // given.
  int level = 2;
  int size = 0;
  const char *cpu = nullptr, *arch = nullptr, *fpmath = nullptr;
  // Flag bits as the -m switches would leave them. clear is applied after set, so it wins for a
  // bit named in both.
  uint32_t set = 0, clear = 0;
};

void run_target_options(const target_setup &s)
{
  // Each run starts from reset state, which lets one test call this several times with different
  // setups.
  ix86_reset_target_state();
  optimization_level = s.level;
  optimizing_for_size = s.size;
  flag_pic = 0;
  flag_omit_frame_pointer = 0;
  flag_unsafe_math_optimizations = 0;
  // Below level 2, or for size, alignment is fixed at 1. Otherwise it is 0, which leaves the
  // choice to the target: the default tuning turns it into 4.
  int a = (s.level < 2 || s.size) ? 1 : 0;
  align_loops = align_jumps = align_labels = align_functions = a;
  align_loops_max_skip = align_jumps_max_skip = align_labels_max_skip = 0;
  // The order matters: the last table entry supplies the default mask, the level defaults adjust
  // it, and explicit switches come after both so that they override them.
  target_flag_word = target_switch_table[TARGET_SWITCH_COUNT - 1].mask;
  ix86_level_defaults(s.level, s.size);
  target_flag_word = (target_flag_word | s.set) & ~s.clear;
  cpu_option_string = s.cpu;
  arch_option_string = s.arch;
  fpmath_option_string = s.fpmath;
  ix86_process_target_options();
}

TEST(I386Options, DefaultsWithoutOptions)
{
  run_target_options({});
  EXPECT_EQ(target_flag_word, 0x3554031u);
  EXPECT_EQ(tune_processor, PROCESSOR_I386);
  // Without options the two choices differ: tuning is for the i386 while the architecture is the
  // athlon.
  EXPECT_EQ(arch_processor, PROCESSOR_ATHLON);
  EXPECT_EQ(active_costs, &processor_cost_table[PROCESSOR_I386]);
  EXPECT_EQ(fp_math_unit, FPMATH_SSE);
  EXPECT_EQ(regparm_count, 6);
  EXPECT_EQ(stack_boundary_bits, 128);
  EXPECT_EQ(branch_cost_units, 1);
  EXPECT_EQ(active_code_model, CM_SMALL);
  EXPECT_EQ(assembler_syntax, 0);
  EXPECT_EQ(align_loops, 4);
  EXPECT_EQ(align_loops_max_skip, 3);
  EXPECT_EQ(align_jumps, 4);
  EXPECT_EQ(align_functions, 4);
  // Entered as 0 by run_target_options, so the 1 comes from the target's own steps.
  EXPECT_EQ(flag_omit_frame_pointer, 1);
  EXPECT_STREQ(internal_label_stem, "*L");
  EXPECT_EQ(internal_label_stem_length, 2);
}

struct processor_case {
  const char *cpu, *arch;
  int size;
  uint32_t set;
  processor_kind tune, arch_kind;
  bool accumulate, has_3dnow;
};

TEST(I386Options, ProcessorChoices)
{
  // The _SET masks record that the user chose a switch explicitly. Passing one without its feature
  // bit stands for the -mno- form, and processing must then leave the feature off even where the
  // processor would turn it on.
  const processor_case cases[] = {
    /* -march alone also tunes, and pentium4 reserves outgoing args */
    {nullptr, "pentium4", 0, 0, PROCESSOR_PENTIUM4, PROCESSOR_PENTIUM4, true, false},
    /* ... but not under -Os, nor when chosen off explicitly */
    {nullptr, "pentium4", 1, 0, PROCESSOR_PENTIUM4, PROCESSOR_PENTIUM4, false, false},
    {nullptr, "pentium4", 0, MASK_ACCUMULATE_OUTGOING_ARGS_SET, PROCESSOR_PENTIUM4,
     PROCESSOR_PENTIUM4, false, false},
    /* -mcpu=k6 -march=i386: no 3DNow! */
    {"k6", "i386", 0, 0, PROCESSOR_K6, PROCESSOR_I386, false, false},
    {"k6", "k6-2", 0, 0, PROCESSOR_K6, PROCESSOR_K6, false, true},
    /* -mno-3dnow does turn it off */
    {nullptr, nullptr, 0, MASK_3DNOW_SET, PROCESSOR_ATHLON, PROCESSOR_ATHLON, true, false},
  };
  for (const processor_case &c : cases) {
    target_setup s;
    s.cpu = c.cpu;
    s.arch = c.arch;
    s.size = c.size;
    s.set = c.set;
    // With neither option the tuning would be for the i386, so the last case names the athlon to
    // make tuning and architecture agree.
    if (!c.cpu && !c.arch)
      s.cpu = "athlon";
    run_target_options(s);
    SCOPED_TRACE(c.arch ? c.arch : "(default arch)");
    EXPECT_EQ(tune_processor, c.tune);
    EXPECT_EQ(arch_processor, c.arch_kind);
    // Compared with 0 first, because the masked value is a high bit and not 1.
    EXPECT_EQ((target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS) != 0, c.accumulate);
    EXPECT_EQ((target_flag_word & MASK_3DNOW) != 0, c.has_3dnow);
  }
}

TEST(I386Options, SizeCostsAndPentium4Alignments)
{
  target_setup s;
  s.size = 1;
  run_target_options(s);
  EXPECT_EQ(active_costs, &size_costs);
  EXPECT_EQ(active_costs->divide, 3);

  // A fresh setup, so the size setting of the first run does not carry over and the pentium4 costs
  // apply: divide is 112 instead of 3.
  target_setup p4;
  p4.arch = "pentium4";
  run_target_options(p4);
  EXPECT_EQ(active_costs->divide, 112);
  EXPECT_EQ(active_costs->sse_load[2], 12);
  /* the pentium4 entry's zero alignments stay zero here */
  EXPECT_EQ(align_loops, 0);
  EXPECT_EQ(align_functions, 0);
}

TEST(I386Options, NoSseLeavesSseOnButIgnoresDllimport)
{
  target_setup s;
  // The state an explicit -mno-sse leaves: feature bit off, chosen bit on. Option processing still
  // ends with SSE enabled.
  s.clear = MASK_SSE;
  s.set = MASK_SSE_SET;
  run_target_options(s);
  EXPECT_TRUE(target_sse_p());
  EXPECT_TRUE(target_flag_word & MASK_NOP_FUN_DLLIMPORT);
}

TEST(I386Options, FpmathChoices)
{
  target_setup s;
  s.fpmath = "387";
  run_target_options(s);
  EXPECT_EQ(fp_math_unit, FPMATH_387);
  // Both units named in one option give FPMATH_BOTH, not the last one named.
  s.fpmath = "sse,387";
  run_target_options(s);
  EXPECT_EQ(fp_math_unit, FPMATH_BOTH);
}

TEST(I386Options, SwitchTableShape)
{
  // These positions are fixed by index, so an entry inserted earlier in a table shifts them and
  // fails here.
  EXPECT_STREQ(target_switch_table[0].name, "80387");
  EXPECT_STREQ(target_switch_table[TARGET_SWITCH_COUNT - 1].name, "");
  EXPECT_EQ(target_switch_table[TARGET_SWITCH_COUNT - 1].mask, 0x2000031);
  EXPECT_EQ(target_switch_table[27].help, nullptr);  /* windows, undocumented */
  EXPECT_STREQ(target_option_table[12].prefix, "asm=");
  EXPECT_STREQ(processor_alias_table[15].name, "athlon-4");
  EXPECT_EQ(processor_alias_table[15].features, 0x5du);
}

}  // namespace
