/* Tests of the target builtin tables and of their expansion: the table
   rows agree with their patterns, zero vectors become cleared registers,
   compares exchange their operands, flag compares read the unsigned
   conditions and integer arguments reach the patterns in their modes. */
#include "tests/expand/move-test-env.h"
#include "config/i386/i386.h"
#include "generated/insn-emit.h"

#include <cstring>
#include <set>
#include <string>

namespace {

// Finds a builtin by name with a linear search. Rows may have a null name, so that is tested
// before strcmp. The result points into the table, or is null when the name is missing, which
// callers must check before using it.
const builtin_description *row_named(const builtin_description *table, int n, const char *name)
{
  for (int i = 0; i < n; i++)
    if (table[i].name && !strcmp(table[i].name, name))
      return &table[i];
  return nullptr;
}

TEST(I386BuiltinTables, RowsAgreeWithTheirPatterns)
{
  struct {
    const builtin_description *table;
    int n;
  } tables[] = {{binary_builtin_table, BINARY_BUILTIN_ROWS},
                {comi_builtin_table, COMI_BUILTIN_ROWS},
                {unary_builtin_table, UNARY_BUILTIN_ROWS}};
  // Shared by the three tables, so a name used twice is found even when the two rows are in
  // different tables; insert reports false for the repeat.
  std::set<std::string> names;
  for (auto &t : tables)
    for (int i = 0; i < t.n; i++) {
      const builtin_description &row = t.table[i];
      // These two bounds are assertions, not expectations, because the icode indexes
      // insn_code_table right after them.
      ASSERT_GE(row.icode, 0);
      ASSERT_LT(row.icode, (int) NO_INSN_CODE);
      EXPECT_NE(insn_code_table[row.icode].generator, nullptr) << row.code;
      EXPECT_NE(row.code, IX86_BUILTIN_UNUSED_20);
      EXPECT_NE(row.code, IX86_BUILTIN_UNUSED_29);
      // Rows without a name are still checked for a valid pattern; the rest concerns the name and
      // the comparison.
      if (!row.name)
        continue;
      // 15 is the length of the prefix, which is also skipped below to get the short name.
      EXPECT_EQ(strncmp(row.name, "__builtin_ia32_", 15), 0) << row.name;
      EXPECT_TRUE(names.insert(row.name).second) << row.name;
      /* Greater comparisons are less comparisons with exchanged operands. */
      const char *shortname = row.name + 15;
      // This matters only for rows with a comparison code. A row without one must have swap 0 even
      // if its name contains gt or ge.
      bool greater = strstr(shortname, "gt") || strstr(shortname, "ge");
      if (row.comparison)
        EXPECT_EQ(row.swap, greater ? 1 : 0) << row.name;
      else
        EXPECT_EQ(row.swap, 0) << row.name;
    }
}

TEST(I386BuiltinTables, NamedTwoOperandRowsHaveADeclarableMode)
{
  for (const builtin_description &row : binary_builtin_table) {
    if (!row.name)
      continue;
    // Operand 0 is the result, so operand 1 is the first input. Its mode must be one of the five
    // listed; a named row of another mode needs an addition here.
    machine_mode m = (machine_mode) insn_code_table[row.icode].operands[1].mode;
    EXPECT_TRUE(m == DImode || m == V2SImode || m == V4HImode || m == V8QImode
                || m == V4SFmode) << row.name;
    // The predicate on the icode and the comparison field of the row must agree, or a mask compare
    // would be expanded as an ordinary operation, or the reverse.
    EXPECT_EQ(ix86_mask_compare_icode_p(row.icode), row.comparison != 0) << row.name;
  }
}

TEST(I386BuiltinTables, ShiftRowsComeInPairs)
{
  /* The count-in-register and immediate forms share a pattern; the
     expansion reaches the first row of a code. */
  int pairs[][2] = {{IX86_BUILTIN_PSLLW, IX86_BUILTIN_PSLLWI},
                    {IX86_BUILTIN_PSRLQ, IX86_BUILTIN_PSRLQI},
                    {IX86_BUILTIN_PSRAD, IX86_BUILTIN_PSRADI}};
  // p[0] is the count-in-register code and p[1] the immediate one. The second row must directly
  // follow the first and have the same icode.
  for (auto &p : pairs) {
    int first = -1, second = -1;
    for (int i = 0; i < BINARY_BUILTIN_ROWS; i++) {
      if (binary_builtin_table[i].code == p[0] && first < 0)
        first = i;
      if (binary_builtin_table[i].code == p[1])
        second = i;
    }
    ASSERT_GE(first, 0);
    ASSERT_EQ(second, first + 1);
    EXPECT_EQ(binary_builtin_table[first].icode, binary_builtin_table[second].icode);
  }
}

TEST(I386BuiltinTables, HookRecordReachesTheBuiltins)
{
  // Compares function addresses, so the hook record must point to these very functions.
  EXPECT_EQ(i386_target_hooks.declare_builtins, &ix86_declare_builtins);
  EXPECT_EQ(i386_target_hooks.expand_target_builtin_call, &ix86_expand_target_builtin);
}

// Expands builtins from hand-made argument lists and inspects the insns emitted. Since each
// variable is given its pseudo in advance, a test can compare the operands of the resulting
// pattern with decl.rtl.
class I386BuiltinExpand : public MoveTest {
protected:
  /* A variable of TYPE living in a new pseudo of MODE. */
  static tree variable(tree type, machine_mode mode)
  {
    tree decl = make_decl_node(VAR_DECL, id("v"), type);
    decl->decl.rtl = gen_reg_rtx(mode);
    decl->f.used_flag = 1;
    return decl;
  }
  static tree arguments(tree a, tree b = nullptr)
  {
    // The list is built from its tail: the cell for b first, then the one for a in front of it. A
    // null b gives a list of one argument.
    return cons_list_node(nullptr, a, b ? cons_list_node(nullptr, b, nullptr) : nullptr);
  }
  static tree v4sf_variable() { return variable(standard_nodes[SN_V4SF], V4SFmode); }
  static rtx last_pattern()
  {
    // Walks the whole chain and remembers the last real insn, passing over notes and the like.
    // Loads and copies come before the operation, so the last pattern is the operation itself; an
    // empty chain gives null.
    rtx last = nullptr;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (rtl_insn_code_p(insn))
        last = insn;
    return last ? insn_pattern(last) : nullptr;
  }
};

TEST_F(I386BuiltinExpand, ZeroVectorsBecomeClearedRegisters)
{
  // Two clearing forms serve all the modes: V4SF for 16-byte vectors and DI for 8-byte ones. Other
  // modes are cleared through a subreg, so V4SI is written as V4SF and V4HI as DI, while the
  // register returned keeps the mode asked for.
  struct {
    machine_mode mode;
    const char *cleared, *clear;
  } cases[] = {{V4SFmode, "(set (reg:V4SF 58)", "(unspec:V4SF"},
               {V4HImode, "(set (subreg:DI (reg:V4HI 58) 0)", "(unspec:DI"},
               {V2SFmode, "(set (subreg:DI (reg:V2SF 58) 0)", "(unspec:DI"},
               {V4SImode, "(set (subreg:V4SF (reg:V4SI 58) 0)", "(unspec:V4SF"}};
  for (auto &c : cases) {
    // Restarting the emission state makes the new pseudo number 58 in every case, which the
    // expected texts rely on, and empties the chain of the previous case.
    free_emission_state();
    init_function_emission_state();
    rtx r = ix86_vector_operand_or_zero(const0_rtx(), c.mode);
    ASSERT_EQ(rtx_code_of(r), REG);
    EXPECT_EQ(rtx_mode_of(r), c.mode);
    std::string text = chain_text();
    EXPECT_NE(text.find(c.cleared), std::string::npos) << text;
    EXPECT_NE(text.find(c.clear), std::string::npos) << text;
    EXPECT_NE(text.find("]  45))"), std::string::npos) << text;
  }
  /* Scalars and non-zero values pass unchanged, emitting nothing. */
  free_emission_state();
  init_function_emission_state();
  // Zero in a scalar mode is a usable operand as it is, so the same node must come back.
  EXPECT_EQ(ix86_vector_operand_or_zero(const0_rtx(), DImode), const0_rtx());
  rtx one = const1_rtx();
  EXPECT_EQ(ix86_vector_operand_or_zero(one, V4SFmode), one);
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(I386BuiltinExpand, GreaterThanComparesTheCopiedSecondOperandFirst)
{
  tree a = v4sf_variable(), b = v4sf_variable();
  rtx ra = a->decl.rtl, rb = b->decl.rtl;
  const builtin_description *gt =
      row_named(binary_builtin_table, BINARY_BUILTIN_ROWS, "__builtin_ia32_cmpgtps");
  ASSERT_NE(gt, nullptr);
  // a > b is computed as b < a, since the hardware compare has no greater form. With a = 3 and b =
  // 2, the test 2 < 3 is true, and so is 3 > 2.
  rtx result = ix86_expand_builtin_vector_compare(gt, arguments(a, b), nullptr);
  ASSERT_NE(result, nullptr);
  // The compare gives a mask of integers, not floats, so the result is V4SI for V4SF inputs.
  EXPECT_EQ(rtx_mode_of(result), V4SImode);
  rtx set = last_pattern();
  ASSERT_EQ(rtx_code_of(set), SET);
  EXPECT_EQ(set_dest(set), result);
  rtx cmp = set_src(set);
  ASSERT_EQ(rtx_code_of(cmp), LT) << printed(set);
  EXPECT_EQ(rtx_op(cmp, 1), ra) << printed(set);
  /* The first operand is a new register holding b. */
  rtx copy = rtx_op(cmp, 0);
  ASSERT_EQ(rtx_code_of(copy), REG);
  // The first operand must be neither variable's own register, so whatever is later done to that
  // operand's register leaves a and b as they were.
  EXPECT_NE(reg_number(copy), reg_number(ra));
  EXPECT_NE(reg_number(copy), reg_number(rb));
  std::string text = chain_text();
  // The first mention of b has to come before the last mention of the result, so b is read before
  // the compare finishes.
  EXPECT_LT(text.find(printed(rb)), text.rfind(printed(set_dest(set)))) << text;

  /* Less than keeps the order and makes no copy. */
  free_emission_state();
  init_function_emission_state();
  // The variables are made again because their pseudos belonged to the emission state just
  // released.
  a = v4sf_variable();
  b = v4sf_variable();
  const builtin_description *lt =
      row_named(binary_builtin_table, BINARY_BUILTIN_ROWS, "__builtin_ia32_cmpltps");
  ix86_expand_builtin_vector_compare(lt, arguments(a, b), nullptr);
  cmp = set_src(last_pattern());
  ASSERT_EQ(rtx_code_of(cmp), LT);
  EXPECT_EQ(rtx_op(cmp, 0), a->decl.rtl);
  EXPECT_EQ(rtx_op(cmp, 1), b->decl.rtl);
}

TEST_F(I386BuiltinExpand, FlagComparisonsReadTheUnsignedConditions)
{
  // The comi instructions set the flags as an unsigned integer compare does, hence ltu and leu for
  // floats. comigt also exchanges its operands, so greater than is read as ltu, while comile keeps
  // the order and is read as leu.
  struct {
    const char *name;
    const char *test;
  } cases[] = {{"__builtin_ia32_comigt", "(ltu:QI (reg:CC 17 flags)"},
               {"__builtin_ia32_comile", "(leu:QI (reg:CC 17 flags)"},
               {"__builtin_ia32_ucomieq", "(eq:QI (reg:CC 17 flags)"},
               {"__builtin_ia32_comineq", "(ne:QI (reg:CC 17 flags)"}};
  for (auto &c : cases) {
    free_emission_state();
    init_function_emission_state();
    const builtin_description *row = row_named(comi_builtin_table, COMI_BUILTIN_ROWS, c.name);
    ASSERT_NE(row, nullptr) << c.name;
    rtx result = ix86_expand_builtin_comi(row, arguments(v4sf_variable(), v4sf_variable()),
                                          nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(rtx_mode_of(result), SImode);
    std::string text = chain_text();
    // The condition yields one byte, and the result is SI. strict_low_part says that storing the
    // byte leaves the upper bits of the register unchanged.
    EXPECT_NE(text.find("strict_low_part"), std::string::npos) << text;
    EXPECT_NE(text.find(c.test), std::string::npos) << c.name << "\n" << text;
  }
}

TEST_F(I386BuiltinExpand, ShiftCountConstantStaysAnImmediate)
{
  tree v = variable(standard_nodes[SN_V4HI], V4HImode);
  tree three = make_int_constant(3, 0);
  // The count is given the 64-bit integer type, as it may also be passed in a 64-bit register.
  three->type = sit(SIT_LONG_LONG);
  rtx result = ix86_expand_binop_builtin(CODE_FOR_ashlv4hi3, arguments(v, three), nullptr);
  ASSERT_NE(result, nullptr);
  rtx shift = set_src(last_pattern());
  ASSERT_EQ(rtx_code_of(shift), ASHIFT) << printed(shift);
  // The constant must reach the pattern as it is and not be loaded into a register first, so that
  // the immediate form of the shift can be used.
  EXPECT_EQ(rtx_code_of(rtx_op(shift, 1)), CONST_INT);
}

TEST_F(I386BuiltinExpand, IntegerArgumentsReachThePatternInItsMode)
{
  /* A constant is refused by the conversion's memory-or-register operand
     and loaded; a 64-bit int variable is narrowed to the 32 bits read. */
  tree five = make_int_constant(5, 0);
  five->type = sit(SIT_INT);
  // The type is int but the pseudo is DI, wider than the pattern reads, so the expansion has to
  // take the SI part of it.
  tree n = variable(sit(SIT_INT), DImode);
  tree args[] = {five, n};
  for (tree arg : args) {
    free_emission_state();
    init_function_emission_state();
    rtx result = ix86_expand_binop_builtin(CODE_FOR_cvtsi2ss, arguments(v4sf_variable(), arg),
                                           nullptr);
    ASSERT_NE(result, nullptr);
    rtx src = set_src(last_pattern());
    std::string text = printed(src);
    // SI must appear in the source for both arguments. The check for the constant concerns the
    // first one: 5 may not stand in the pattern itself, as the conversion reads from a register or
    // memory.
    EXPECT_NE(text.find(":SI"), std::string::npos) << text;
    EXPECT_EQ(text.find("const_int 5"), std::string::npos) << text;
  }
}

TEST_F(I386BuiltinExpand, LogicOperationsWorkOnTheWholeRegister)
{
  rtx result = ix86_expand_ti_logic_builtin(CODE_FOR_sse_xorti3,
                                            arguments(v4sf_variable(), v4sf_variable()), nullptr);
  ASSERT_NE(result, nullptr);
  // The caller sees the float vector mode of the arguments, although the operation is done in TI
  // on all 128 bits; the SET therefore writes a TI destination.
  EXPECT_EQ(rtx_mode_of(result), V4SFmode);
  rtx set = last_pattern();
  EXPECT_EQ(rtx_code_of(set_src(set)), XOR);
  EXPECT_EQ(rtx_mode_of(set_dest(set)), TImode);
}

}  // namespace
