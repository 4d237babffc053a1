/* Tests of the register tables after start-up: fixed, call-used and
   clobbered sets, the register-usage options, class queries and unions,
   move costs, raw modes and global register variables. */
#include "passes/passes.h"
#include "toplevel/toplevel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The cast comes before the shift, so the shift is done in the width of hard_reg_set. In plain
// int, a register such as 41 would be shifted out of range.
constexpr hard_reg_set bit(int r) { return (hard_reg_set) 1 << r; }

/* The default target, then options (a list of usage calls), then the
   derivation, in the start-up order. */
struct usage_option { const char *name; int fixed, call_used; };

// Can be called repeatedly within one test: it resets the target state and reloads the tables
// first, so options from an earlier call do not carry over. Bits in clear_flags are removed from
// the default target flags.
void start_up(std::initializer_list<usage_option> options = {},
              uint64_t clear_flags = 0)
{
  ix86_reset_target_state();
  // The flags are set before the tables are loaded and derived, so a cleared bit such as MASK_MMX
  // is already gone when both steps run.
  target_flag_word = 0x3554031 & ~clear_flags;
  fp_math_unit = FPMATH_SSE;
  load_target_register_tables();
  // Options are applied in list order, so the last one naming a register wins: bx given as 1, 1
  // and then 0, 0 ends neither fixed nor call-used. They must precede register_info_init, which
  // derives the sets the tests read.
  for (const usage_option &o : options)
    set_register_usage_by_name(o.name, o.fixed, o.call_used);
  register_info_init();
}

struct Regs : testing::Test {
  // GlobalRegisterVariables leaves the closed flag at 1, and start_up does not assign it, so it is
  // cleared here by hand. The default start-up then replaces tables changed by options, cleared
  // flags or reserved registers before the next test.
  void TearDown() override
  {
    global_register_vars_closed = 0;
    start_up();
  }
};

TEST_F(Regs, StartUpSets)
{
  start_up();
  hard_reg_set fixed = bit(SP_REG) | bit(ARG_POINTER_REG) | bit(FLAGS_REG) | bit(FPSR_REG)
                       | bit(DIRFLAG_REG) | bit(FRAME_POINTER_REG);
  // The bare number 41 is the register that UsageOptions reaches by the name r12.
  hard_reg_set saved = bit(BX_REG) | bit(BP_REG) | bit(41) | bit(42) | bit(43) | bit(44);
  // Subtracting one from a single bit sets every bit below it, as bit(3) - 1 is 7, so this covers
  // every hard register and no pseudo.
  hard_reg_set all = bit(FIRST_PSEUDO_REGISTER) - 1;
  EXPECT_EQ(fixed_register_set, fixed);
  EXPECT_EQ(call_used_register_set, all & ~saved);
  // None of the fixed registers is in the saved set, so all of them are call-used too and the two
  // sets coincide by default.
  EXPECT_EQ(call_fixed_register_set, fixed);
  // The 6 is the number of registers or-ed into fixed above.
  EXPECT_EQ(non_fixed_register_count, FIRST_PSEUDO_REGISTER - 6);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    EXPECT_EQ(fixed_register_flags[r], (fixed >> r) & 1) << r;
    EXPECT_EQ(call_used_register_flags[r], !((saved >> r) & 1)) << r;
    EXPECT_EQ(inverse_alloc_order[r], r);
  }
  /* Clobbered: call-used less sp, frame, bp and the fixed argp. */
  hard_reg_set clobbered = (all & ~saved) & ~(bit(SP_REG) | bit(FRAME_POINTER_REG)
                                              | bit(ARG_POINTER_REG));
  // Being fixed does not by itself keep a register out of this set: the flags and direction flag
  // are fixed, yet are expected here as clobbered.
  EXPECT_EQ(call_clobbered_set, clobbered);
  EXPECT_TRUE(call_clobbered_set & bit(FLAGS_REG) && call_clobbered_set & bit(DIRFLAG_REG));
  // The mask covers registers 0 to 5.
  EXPECT_EQ(likely_spilled_set, (hard_reg_set) 0x3f);
}

/* (options, register, fixed, call-used after derivation) */
struct usage_case { std::initializer_list<usage_option> options; int regno, fixed, used; };

TEST_F(Regs, UsageOptions)
{
  // The backing array of each options list lives as long as cases, since the lists are initialized
  // in place by braces, so the loop can read them safely after this statement.
  const usage_case cases[] = {
    {{{"bx", 1, 1}}, BX_REG, 1, 1},
    {{{"bx", 0, 1}}, BX_REG, 0, 1},
    {{{"ax", 0, 0}}, AX_REG, 0, 0},
    {{{"sp", 1, 1}}, SP_REG, 1, 1},
    {{{"bx", 1, 1}, {"bx", 0, 0}}, BX_REG, 0, 0},
    {{{"r12", 0, 1}, {"r12", 1, 1}}, 41, 1, 1},
  };
  for (const usage_case &c : cases) {
    start_up(c.options);
    EXPECT_EQ(fixed_register_flags[c.regno], c.fixed) << c.regno;
    EXPECT_EQ(call_used_register_flags[c.regno], c.used) << c.regno;
    EXPECT_EQ((fixed_register_set >> c.regno) & 1, (hard_reg_set) c.fixed);
  }
}

TEST_F(Regs, UnknownRegisterNameWarnsAndChangesNothing)
{
  start_up();
  // Copies are needed because the second start_up rebuilds both globals in place.
  hard_reg_set fixed = fixed_register_set, used = call_used_register_set;
  testing::internal::CaptureStderr();
  start_up({{"foo", 1, 1}});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("warning: unknown register name: foo"), std::string::npos) << err;
  EXPECT_EQ(fixed_register_set, fixed);
  EXPECT_EQ(call_used_register_set, used);
}

TEST_F(Regs, PointerRegistersOnlyFixed)
{
  // EXPECT_EXIT runs its statement in a child process, so the fatal error leaves this process's
  // tables alone. The pair 1, 1 for sp is accepted in UsageOptions; here fixed is 0.
  EXPECT_EXIT(start_up({{"sp", 0, 1}}), testing::ExitedWithCode(1),
              "can't use 'sp' as a call-used register");
  EXPECT_EXIT(start_up({{"bp", 0, 0}}), testing::ExitedWithCode(1),
              "can't use 'bp' as a call-saved register");
}

TEST_F(Regs, ClassQueries)
{
  start_up();
  for (int c = 0; c < LIM_REG_CLASSES; c++) {
    EXPECT_TRUE(reg_class_contained_p(NO_REGS, (reg_class) c));
    EXPECT_TRUE(reg_class_contained_p((reg_class) c, ALL_REGS));
    EXPECT_EQ(class_size[c], (unsigned) __builtin_popcountll(class_contents[c]));
  }
  // The empty class shares no register with any class, yet the query is expected to hold against
  // ALL_REGS and against itself, and to fail against GENERAL_REGS.
  EXPECT_TRUE(reg_classes_overlap_p(NO_REGS, ALL_REGS));
  EXPECT_FALSE(reg_classes_overlap_p(NO_REGS, GENERAL_REGS));
  EXPECT_TRUE(reg_classes_overlap_p(NO_REGS, NO_REGS));
  EXPECT_FALSE(reg_class_contained_p(GENERAL_REGS, INDEX_REGS));
  EXPECT_TRUE(reg_class_contained_p(Q_REGS, INDEX_REGS));
  EXPECT_EQ(class_size[GENERAL_REGS], 18u);
}

/* (i, j, subunion, superunion) */
struct union_case { reg_class i, j, sub, super; };

TEST_F(Regs, ClassUnions)
{
  start_up();
  // Where no class is exactly the union, the two tables part: AREG with SIREG gives SIREG from
  // below and INDEX_REGS from above. AREG with DREG is matched exactly by AD_REGS, so both agree.
  const union_case cases[] = {
    {AREG, SIREG, SIREG, INDEX_REGS},
    {GENERAL_REGS, SSE_REGS, INT_SSE_REGS, ALL_REGS},
    {GENERAL_REGS, FLOAT_REGS, FLOAT_INT_REGS, ALL_REGS},
    {AREG, DREG, AD_REGS, AD_REGS},
    {NO_REGS, NO_REGS, NO_REGS, NO_REGS},
  };
  for (const union_case &c : cases) {
    EXPECT_EQ(class_subunion[c.i][c.j], c.sub) << reg_class_names[c.i] << reg_class_names[c.j];
    EXPECT_EQ(class_superunion[c.i][c.j], c.super) << reg_class_names[c.i] << reg_class_names[c.j];
  }
}

TEST_F(Regs, SubclassListsAscendAndEnd)
{
  start_up();
  // A row lists the proper subclasses and ends with LIM_REG_CLASSES. NO_REGS is left out although
  // every class contains it, so the row of AREG starts with the end marker.
  const int *row = subclass_lists[AD_REGS];
  EXPECT_EQ(row[0], AREG);
  EXPECT_EQ(row[1], DREG);
  EXPECT_EQ(row[2], LIM_REG_CLASSES);
  EXPECT_EQ(subclass_lists[AREG][0], LIM_REG_CLASSES);
  for (int j = 0; j < LIM_REG_CLASSES; j++)
    for (int k = 1; k < LIM_REG_CLASSES && subclass_lists[j][k] != LIM_REG_CLASSES; k++)
      EXPECT_LT(subclass_lists[j][k - 1], subclass_lists[j][k]);
}

TEST_F(Regs, WithoutMmxTheMmxClassHoldsNothing)
{
  start_up({}, MASK_MMX);
  for (int r = FIRST_MMX_REG; r <= LAST_MMX_REG; r++)
    EXPECT_TRUE(fixed_register_flags[r] && call_used_register_flags[r]
                && call_fixed_register_flags[r]) << r;
  for (int m = 0; m < MAX_MACHINE_MODE; m++) {
    EXPECT_EQ(class_fits_mode[MMX_REGS][m], 0) << m;
    // A mode that fits no class keeps zero costs, as MoveCosts checks with BLKmode, so only modes
    // held by at least one class can be expected to show the impossible cost.
    bool allocatable = false;
    for (int c = 0; c < LIM_REG_CLASSES; c++)
      allocatable |= class_fits_mode[c][m] != 0;
    if (!allocatable)
      continue;
    for (int c = 0; c < LIM_REG_CLASSES; c++) {
      EXPECT_EQ(move_cost_table[m][MMX_REGS][c], impossible_move_cost);
      EXPECT_EQ(move_cost_table[m][c][MMX_REGS], impossible_move_cost);
    }
  }
}

TEST_F(Regs, MoveCosts)
{
  start_up();
  EXPECT_EQ(class_fits_mode[GENERAL_REGS][DImode], 1);
  EXPECT_EQ(class_fits_mode[FLOAT_REGS][DImode], 0);
  EXPECT_EQ(move_cost_table[DImode][FLOAT_REGS][GENERAL_REGS], impossible_move_cost);
  /* In and out costs vanish where one class holds the other. */
  EXPECT_EQ(move_in_cost_table[DImode][AREG][GENERAL_REGS], 0);
  // The in and out tables take their classes in opposite order here: both zeros concern AREG lying
  // inside GENERAL_REGS. With the indexes of the out table swapped, the next check expects the
  // full move cost.
  EXPECT_EQ(move_out_cost_table[DImode][GENERAL_REGS][AREG], 0);
  EXPECT_EQ(move_out_cost_table[DImode][AREG][GENERAL_REGS],
            move_cost_table[DImode][AREG][GENERAL_REGS]);
  /* A class costs at least as much as any of its subclasses. */
  EXPECT_GE(move_cost_table[DImode][GENERAL_REGS][GENERAL_REGS],
            move_cost_table[DImode][GENERAL_REGS][AREG]);
  /* Modes no class holds keep zeros. */
  EXPECT_EQ(move_cost_table[BLKmode][GENERAL_REGS][GENERAL_REGS], 0);
}

TEST_F(Regs, RawModes)
{
  start_up();
  EXPECT_EQ(register_raw_mode[AX_REG], DImode);
  EXPECT_EQ(register_raw_mode[FIRST_STACK_REG], TFmode);
  EXPECT_EQ(register_raw_mode[FLAGS_REG], CCmode);
  // One ax-sized register holds DImode, so two hold TImode. No mode spans two flags registers, and
  // VOIDmode reports that.
  EXPECT_EQ(widest_mode_for_hard_reg(AX_REG, 2), TImode);
  EXPECT_EQ(widest_mode_for_hard_reg(FLAGS_REG, 2), VOIDmode);
}

TEST_F(Regs, GlobalRegisterVariables)
{
  start_up();
  int before = non_fixed_register_count;
  testing::internal::CaptureStderr();
  reserve_global_register(BX_REG);
  // The repeat draws the duplicate warning but must not lower the count again, so three calls take
  // only two registers from non_fixed_register_count.
  reserve_global_register(BX_REG);
  reserve_global_register(SI_REG);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("warning: register used for two global register variables"),
            std::string::npos) << err;
  EXPECT_NE(err.find("warning: call-clobbered register used for global register variable"),
            std::string::npos) << err;
  /* bx is call-saved: only si draws the call-clobbered warning. */
  EXPECT_GT(err.find("call-clobbered"), err.find("two global")) << err;
  EXPECT_EQ(non_fixed_register_count, before - 2);
  for (int r : {BX_REG, SI_REG}) {
    EXPECT_TRUE(global_register_flags[r] && fixed_register_flags[r]
                && call_used_register_flags[r] && call_fixed_register_flags[r]);
    // The result is nonzero only if the register is in both sets, so bx, call-saved by default,
    // must have become clobbered as well.
    EXPECT_TRUE(fixed_register_set & call_clobbered_set & bit(r));
  }
  /* A fixed register may still be declared after a function definition. */
  global_register_vars_closed = 1;
  // sp was fixed from the start, so reserving it sets its global flag without changing the count.
  // DI_REG is not fixed, and reserving it now ends the compilation.
  reserve_global_register(SP_REG);
  EXPECT_TRUE(global_register_flags[SP_REG]);
  EXPECT_EQ(non_fixed_register_count, before - 2);
  EXPECT_EXIT(reserve_global_register(DI_REG), testing::ExitedWithCode(1),
              "global register variable follows a function definition");
}

}  // namespace
