/* Tests of the compiler proper's option decoding: the -O pre-scan, the
   table-driven -f and -W options with their no- forms, -g levels and
   formats, -d letters, and the post-processing of alignments. */
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

/* Decodes ARGS as the command line of one compilation. */
void decode(std::vector<const char *> args)
{
  args.insert(args.begin(), "yul1");
  // Static, so the argument text outlives this call and pointers into argv that the decoder keeps
  // stay valid. When the outer vector grows, the inner ones are moved with their buffers, so
  // addresses already in argv still hold.
  static std::vector<std::vector<char>> storage;
  std::vector<char *> argv;
  for (const char *a : args) {
    // The extra 1 copies the terminating zero too.
    storage.emplace_back(a, a + strlen(a) + 1);
    argv.push_back(storage.back().data());
  }
  // The closing null is not counted: args.size() covers the program name and the options only.
  argv.push_back(nullptr);
  init_program_state("yul1");
  decode_options_and_defaults((int) args.size(), argv.data());
}

TEST(OptionDecoding, OptimizationPrescanLastWins)
{
  decode({"-O2", "-O0"});
  EXPECT_EQ(optimization_level, 0);
  // The later -O3 also clears the size flag that -Os had set.
  decode({"-Os", "-O3"});
  EXPECT_EQ(optimization_level, 3);
  EXPECT_EQ(optimizing_for_size, 0);
  // On its own, -Os means level 2 plus the size flag.
  decode({"-Os"});
  EXPECT_EQ(optimization_level, 2);
  EXPECT_EQ(optimizing_for_size, 1);
  EXPECT_EQ(align_loops, 1);           /* -Os aligns nothing */
}

TEST(OptionDecoding, FlagTableAndNegations)
{
  // The options are applied in order, so the later -fno-gcse wins. -fPIC stores 2 rather than 1,
  // and its no- form stores 0.
  decode({"-fgcse", "-fno-gcse", "-fPIC"});
  EXPECT_EQ(flag_gcse, 0);
  EXPECT_EQ(flag_pic, 2);
  decode({"-fno-PIC"});
  EXPECT_EQ(flag_pic, 0);
  decode({"-fargument-noalias-global"});
  EXPECT_EQ(flag_argument_noalias, 2);
  decode({"-fno-argument-noalias-global"});
  EXPECT_EQ(flag_argument_noalias, 0);
  // These variables have the opposite sense to their options, so the no- form stores 1.
  decode({"-fno-common", "-fno-peephole"});
  EXPECT_EQ(flag_no_common, 1);
  EXPECT_EQ(flag_no_peephole, 1);
  // One option drives several flags in different directions: unsafe math goes on while errno
  // handling goes off.
  decode({"-ffast-math"});
  EXPECT_EQ(flag_unsafe_math_optimizations, 1);
  EXPECT_EQ(flag_errno_math, 0);
  decode({"-fno-fast-math"});
  EXPECT_EQ(flag_unsafe_math_optimizations, 0);
}

TEST(OptionDecoding, WarningForms)
{
  // Cleared first so that the 2 checked below must come from this decoding.
  warn_uninitialized = 0;
  decode({"-W"});
  EXPECT_EQ(extra_warnings_flag, 1);
  EXPECT_EQ(warn_uninitialized, 2);
  warn_unused_parameter = 0;
  decode({"-Wunused"});
  EXPECT_EQ(warn_unused_variable, 1);
  // With -Wunused alone the parameter warning becomes -1, distinct from both on (1) and off (0).
  // -Wno-unused brings it to a plain 0.
  EXPECT_EQ(warn_unused_parameter, -1);
  decode({"-Wno-unused"});
  EXPECT_EQ(warn_unused_function, 0);
  EXPECT_EQ(warn_unused_parameter, 0);
  // The limit is part of the option's own text, and it sets both the switch and the size.
  decode({"-Wlarger-than-100"});
  EXPECT_EQ(warn_larger_than, 1);
  EXPECT_EQ(larger_than_size, 100);
  // Turned off again so that -W does not carry over into later tests of the process.
  extra_warnings_flag = 0;
}

TEST(OptionDecoding, DebugFormatsAndLevels)
{
  // Starting from level 0 shows that a format given without a level brings in level 2.
  debug_detail_level = 0;
  decode({"-gstabs+"});
  EXPECT_EQ(debug_format_kind, 1);
  EXPECT_EQ(debug_use_extensions, 1);
  EXPECT_EQ(debug_detail_level, 2);
  decode({"-g3"});
  EXPECT_EQ(debug_detail_level, 3);
  decode({"-g1", "-g4"});            /* warns, keeps 1 */
  EXPECT_EQ(debug_detail_level, 1);
  decode({"-gstabs", "-gcoff"});     /* conflict: stabs stays */
  EXPECT_EQ(debug_format_kind, 1);
  // Level 0 also resets the format to 0.
  decode({"-g0"});
  EXPECT_EQ(debug_format_kind, 0);
}

TEST(OptionDecoding, DumpLetters)
{
  // Entries switched on earlier in the process would spoil the check that entry 3 stays off.
  for (pass_dump_entry &d : pass_dump_table)
    d.enabled = 0;
  // Between them the two options enable entries 4 and 7 and the insn comment flag.
  decode({"-de", "-dp"});
  EXPECT_TRUE(pass_dump_table[4].enabled);
  EXPECT_TRUE(pass_dump_table[7].enabled);
  EXPECT_FALSE(pass_dump_table[3].enabled);
  EXPECT_EQ(insn_comment_flag, 1);
  decode({"-da"});
  for (const pass_dump_entry &d : pass_dump_table)
    EXPECT_TRUE(d.enabled);
}

TEST(OptionDecoding, AlignmentPostProcessing)
{
  decode({"-O2", "-falign-loops=32", "-falign-jumps=5"});
  // Set after decoding and before the post-processing, which limits the skip to one less than the
  // alignment: 100 becomes 32 - 1 = 31.
  align_loops_max_skip = 100;
  finish_option_processing();
  EXPECT_EQ(align_loops, 32);
  EXPECT_EQ(align_loops_max_skip, 31);
  // The logarithms are base 2: 32 gives 5, and 5 rounded up to 8 gives 3.
  EXPECT_EQ(align_loops_log, 5);
  EXPECT_EQ(align_jumps_log, 3);     /* 5 rounds up to 8 */
}

TEST(OptionDecodingDeathTest, Errors)
{
  // A bad option ends the process with status 1, so each decoding runs in its own child. The cases
  // cover a bad -O suffix, an unknown -f name, a value that is not a number and an option at the
  // end of the line without its argument.
  EXPECT_EXIT(decode({"-Ofast"}), testing::ExitedWithCode(1), "invalid option `-Ofast'");
  EXPECT_EXIT(decode({"-fbogus"}), testing::ExitedWithCode(1), "unrecognized option `-fbogus'");
  EXPECT_EXIT(decode({"-finline-limit=abc"}), testing::ExitedWithCode(1),
              "invalid option `-finline-limit=abc'");
  EXPECT_EXIT(decode({"--param"}), testing::ExitedWithCode(1),
              "-param option missing argument");
}

}  // namespace
