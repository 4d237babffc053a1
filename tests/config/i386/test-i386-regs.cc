/* Tests of the hard-register tables: classes, the modes registers hold,
   register counts, allocation order and move costs. */
#include "config/i386/i386.h"
#include "toplevel/toplevel.h"
#include "passes/passes.h"

#include <gtest/gtest.h>

namespace {

/* The default target state, as option processing leaves it. */
void default_target(void)
{
  // Reset comes first because it would undo the settings below. The register tables are loaded
  // before register_info_init, the same order as in the frame tests.
  ix86_reset_target_state();
  target_flag_word = 0x3554031;
  fp_math_unit = FPMATH_SSE;
  load_target_register_tables();
  register_info_init();
}

/* Register names as asm specifications and options spell them. */
TEST(I386Regs, RegisterNumberForName)
{
  // A leading % or # is ignored, and wider or narrower names map to the same register: eax and ah
  // both give 0. Numbers are accepted up to 52, the last hard register, so 53 is unknown. Negative
  // results tell the cases apart: -1 for no name, -2 for an unknown one, -3 for cc and -4 for
  // memory.
  struct { const char *name; int regno; } cases[] = {
    {"ax", 0}, {"%sp", 7}, {"#xmm15", 52}, {"st(1)", 9}, {"0", 0}, {"52", 52},
    {"53", -2}, {"eax", 0}, {"esp", 7}, {"rdi", 5}, {"rbp", 6}, {"bl", 3}, {"ah", 0},
    {"bh", 3}, {"", -2}, {"sil", -2}, {"cc", -3}, {"memory", -4}, {"nosuch", -2},
  };
  for (const auto &c : cases)
    EXPECT_EQ(register_number_for_name(c.name), c.regno) << c.name;
  EXPECT_EQ(register_number_for_name(nullptr), -1);
}

TEST(I386Regs, ModesRegistersHold)
{
  default_target();
  // Register 8 is st, 21 is xmm0, 29 belongs to the MMX registers and 41 is one of the extended
  // general registers. The flags register takes CCmode, and ax refuses it.
  struct { int regno; machine_mode mode; int ok; } cases[] = {
    {FLAGS_REG, CCmode, 1}, {FLAGS_REG, SImode, 0}, {AX_REG, CCmode, 0},
    {8, XFmode, 0}, {8, TFmode, 1}, {21, DImode, 1}, {29, V2SFmode, 1},
    {AX_REG, QImode, 1}, {41, QImode, 1}, {AX_REG, BLKmode, 0}, {AX_REG, PDImode, 0},
    {45, V4SFmode, 1}, {29, DFmode, 0},
  };
  for (auto &c : cases)
    EXPECT_EQ(ix86_hard_reg_mode_ok_p(c.regno, c.mode), c.ok)
        << hard_register_names[c.regno] << " " << mode_name(c.mode);
  // DImode in xmm0 depends on SSE2, so the answer changes with the flag alone.
  target_flag_word &= ~MASK_SSE2;
  EXPECT_EQ(ix86_hard_reg_mode_ok_p(21, DImode), 0);
}

TEST(I386Regs, RegisterCounts)
{
  // General registers hold 8 bytes each, so 16-byte TFmode takes two and its complex form four. An
  // x87 register holds a whole TFmode value, and an SSE pair holds one DCmode part each.
  EXPECT_EQ(ix86_hard_regno_nregs(AX_REG, TFmode), 2);
  EXPECT_EQ(ix86_hard_regno_nregs(AX_REG, TCmode), 4);
  EXPECT_EQ(ix86_hard_regno_nregs(21, DCmode), 2);
  EXPECT_EQ(ix86_hard_regno_nregs(AX_REG, DImode), 1);
  EXPECT_EQ(ix86_hard_regno_nregs(AX_REG, TImode), 2);
  EXPECT_EQ(ix86_hard_regno_nregs(8, TFmode), 1);
}

TEST(I386Regs, AllocationOrder)
{
  default_target();
  ix86_fill_reg_alloc_order();
  // General registers come first, then SSE, x87 and MMX. That is 48 entries; registers 16 to 20
  // are left out, and the five zeros at the end are padding, not ax again.
  const int expected[FIRST_PSEUDO_REGISTER] = {
    0, 1, 2, 4, 5, 7, 37, 38, 39, 40, 3, 6, 41, 42, 43, 44,
    21, 22, 23, 24, 25, 26, 27, 28, 45, 46, 47, 48, 49, 50, 51, 52,
    8, 9, 10, 11, 12, 13, 14, 15, 29, 30, 31, 32, 33, 34, 35, 36,
    0, 0, 0, 0, 0};
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++)
    EXPECT_EQ(register_allocation_order[i], expected[i]) << i;

  fp_math_unit = FPMATH_387;
  ix86_fill_reg_alloc_order();
  // With 387 arithmetic the eight x87 registers take places 16 to 23, which pushes xmm0 back to
  // 24.
  EXPECT_EQ(register_allocation_order[16], 8);   /* st before xmm0 */
  EXPECT_EQ(register_allocation_order[24], 21);
}

TEST(I386Regs, ClassContents)
{
  // 53 registers, so bits 0 to 52 are set.
  EXPECT_EQ(reg_class_contents_table[ALL_REGS], (uint64_t(1) << 53) - 1);
  EXPECT_TRUE(ix86_class_subset_p(Q_REGS, INDEX_REGS));
  // x86 addressing cannot use the stack pointer as an index.
  EXPECT_FALSE(reg_class_contents_table[INDEX_REGS] & (uint64_t(1) << SP_REG));
  EXPECT_FALSE(reg_class_contents_table[FLOAT_INT_REGS] & (uint64_t(1) << FRAME_POINTER_REG));
  EXPECT_STREQ(reg_class_names[FLOAT_INT_SSE_REGS], "FLOAT_INT_SSE_REGS");
  EXPECT_EQ(regno_class_map[9], FP_SECOND_REG);
  EXPECT_STREQ(hard_register_names[ARG_POINTER_REG], "");
  EXPECT_EQ(debugger_register_map[45], 25);
}

TEST(I386Regs, MoveCosts)
{
  default_target();
  // The expected numbers belong to the athlon table, so it is selected explicitly.
  active_costs = &processor_cost_table[PROCESSOR_ATHLON];
  EXPECT_EQ(ix86_secondary_memory_needed(SSE_REGS, GENERAL_REGS, SImode, 1), 0);
  // SImode can move directly between SSE and general registers, but DImode has to go through
  // memory. That is why its copy costs 11, against 2 within the general registers.
  EXPECT_EQ(ix86_secondary_memory_needed(SSE_REGS, GENERAL_REGS, DImode, 1), 1);
  EXPECT_EQ(ix86_reg_copy_cost(DImode, SSE_REGS, GENERAL_REGS), 11);
  EXPECT_EQ(ix86_reg_copy_cost(DImode, GENERAL_REGS, GENERAL_REGS), 2);
  EXPECT_EQ(ix86_reg_copy_cost(DFmode, FLOAT_REGS, FLOAT_REGS), 4);
  EXPECT_GE(ix86_reg_copy_cost(DImode, MMX_REGS, FLOAT_REGS), 20);
  // The last argument asks for strictness. With 0 a class that mixes x87 and general registers
  // just answers 1; with 1 the same query is an internal error, as the death test shows.
  EXPECT_EQ(ix86_secondary_memory_needed(FLOAT_INT_REGS, GENERAL_REGS, DImode, 0), 1);
  EXPECT_EQ(ix86_reg_memory_move_cost(QImode, NON_Q_REGS, 1), active_costs->movzbl_load);
  // A byte store from a register outside Q_REGS costs 4 more than the plain integer store.
  EXPECT_EQ(ix86_reg_memory_move_cost(QImode, NON_Q_REGS, 0), active_costs->int_store[0] + 4);
  EXPECT_EQ(ix86_reg_memory_move_cost(XCmode, FLOAT_REGS, 1), 100);
}

TEST(I386RegsDeathTest, AmbiguousClassStrictly)
{
  EXPECT_EXIT(ix86_secondary_memory_needed(FLOAT_INT_REGS, GENERAL_REGS, DImode, 1),
              testing::ExitedWithCode(1), "Internal compiler error");
}

}  // namespace
