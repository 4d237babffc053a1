/* tests/expand/test-expr.cc: expansion of small hand-made expression
   trees over variables kept in pseudo registers: the insns emitted and
   the rtx returned, one table per expression family. */
#include "tests/expand/expr-test-env.h"
#include "tests/test-helpers.h"

#include <functional>

/* Each case: the tree over a and b (long, in pseudos 58 and 59), the
   insns it emits and the rtx it returns. */
struct expr_case_row {
  const char *name;
  // Called once per row with variables made for that row. The third argument is the unsigned long
  // one.
  std::function<tree(tree a, tree b, tree ul)> build;
  // A text the flattened chain must contain. An empty string is stricter and demands that no insn
  // was emitted.
  const char *insns;
  const char *value;
};

TEST_F(ExprTest, ArithmeticOnRegisters)
{
  tree L = long_type();
  // Three variables are made before each expansion and take pseudos 58, 59 and 60, so the first
  // temporary is 61 even in the rows that use just one variable.
  expr_case_row rows[] = {
      {"a + b", [&](tree a, tree b, tree) { return build(PLUS_EXPR, L, a, b); },
       "(set (reg:DI 61) (plus:DI (reg:DI 58) (reg:DI 59))) ", "(reg:DI 61)"},
      {"a - 5 is a + -5",
       [&](tree a, tree, tree) { return build(MINUS_EXPR, L, a, constant(5, L)); },
       "(set (reg:DI 61) (plus:DI (reg:DI 58) (const_int -5 [0xfffffffffffffffb]))) ",
       "(reg:DI 61)"},
      {"a + 0 is a", [&](tree a, tree, tree) { return build(PLUS_EXPR, L, a, constant(0, L)); },
       "", "(reg:DI 58)"},
      {"a & b", [&](tree a, tree b, tree) { return build(BIT_AND_EXPR, L, a, b); },
       "(set (reg:DI 61) (and:DI (reg:DI 58) (reg:DI 59))) ", "(reg:DI 61)"},
      {"integer constant", [&](tree, tree, tree) { return constant(42, L); }, "",
       "(const_int 42 [0x2a])"},
      {"variable", [&](tree a, tree, tree) { return a; }, "", "(reg:DI 58)"},
  };
  for (auto &row : rows) {
    // A fresh function record restarts the pseudo numbering. Without it, the second row's
    // variables would carry on from the first row's registers and the expected texts would not
    // match.
    free_function_compile_data(current_function_record);
    create_function_record();
    no_cse_expected = 1;
    // The declarators are evaluated from left to right, which is what ties a to 58, b to 59 and u
    // to 60.
    tree a = variable("a", L), b = variable("b", L), u = variable("u", ulong_type());
    rtx value = expand_expr(row.build(a, b, u), nullptr, VOIDmode, MODIFIER_NORMAL);
    std::string insns = flat_chain();
    /* Insn patterns may carry the target's flag clobbers; compare the SET. */
    EXPECT_NE(insns.find(row.insns), std::string::npos) << row.name << "\n" << insns;
    // An empty string is found in any text, so the search above proves nothing for these rows and
    // the chain has to be compared as a whole.
    if (!*row.insns)
      EXPECT_EQ(insns, "") << row.name;
    EXPECT_EQ(printed(value), row.value) << row.name;
  }
}

TEST_F(ExprTest, SubtractionRewrittenOnlyForSignedTypes)
{
  tree L = long_type(), U = ulong_type();
  tree a = variable("a", L), u = variable("u", U);
  tree signed_minus = build(MINUS_EXPR, L, a, constant(5, L));
  tree unsigned_minus = build(MINUS_EXPR, U, u, constant(5, U));
  expand_expr(signed_minus, nullptr, VOIDmode, MODIFIER_NORMAL);
  expand_expr(unsigned_minus, nullptr, VOIDmode, MODIFIER_NORMAL);
  // Expansion changes the tree node in place, turning a - 5 into a + -5, so the effect can be read
  // from the tree afterwards. Callers must not count on the node keeping its code.
  EXPECT_EQ(signed_minus->code, PLUS_EXPR);
  EXPECT_EQ(int_cst_low(tree_operand(signed_minus, 1)), (uint64_t) -5);
  // For an unsigned type the amount -5 would be 2^64 - 5, a different constant from the one
  // written, so the subtraction is left alone.
  EXPECT_EQ(unsigned_minus->code, MINUS_EXPR);
}

TEST_F(ExprTest, SumModifierKeepsAnAddress)
{
  tree L = long_type();
  tree a = variable("a", L);
  rtx value = expand_expr(build(PLUS_EXPR, L, a, constant(16, L)), nullptr, VOIDmode,
                          MODIFIER_SUM);
  // The caller of MODIFIER_SUM gets the sum itself, ready for use as an address, where a normal
  // expansion would add into a register.
  EXPECT_EQ(printed(value), "(plus:DI (reg:DI 58)\n    (const_int 16 [0x10]))");
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(ExprTest, DiscardedValuesEmitOnlyEffects)
{
  tree L = long_type();
  // A target of const0_rtx means that the caller does not want the value, and the same rtx comes
  // back as the result.
  tree a = variable("a", L), b = variable("b", L);
  /* No side effects: nothing at all. */
  EXPECT_EQ(expand_expr(build(PLUS_EXPR, L, a, b), const0_rtx(), VOIDmode, MODIFIER_NORMAL),
            const0_rtx());
  EXPECT_EQ(insn_count(), 0);
  /* An assignment inside a discarded sum is still made. */
  tree assign = side_effects(build(MODIFY_EXPR, L, a, b));
  // The sum must carry the side-effects mark too. A discarded tree without it is dropped as a
  // whole, and the assignment inside would be lost.
  tree sum = side_effects(build(PLUS_EXPR, L, assign, constant(1, L)));
  EXPECT_EQ(expand_expr(sum, const0_rtx(), VOIDmode, MODIFIER_NORMAL), const0_rtx());
  // The addition of 1 leaves no trace, as nobody uses its result.
  EXPECT_EQ(flat_chain(), "(set (reg:DI 58) (reg:DI 59)) ");
}

TEST_F(ExprTest, AssignmentToARegisterVariable)
{
  tree L = long_type();
  tree a = variable("a", L), b = variable("b", L);
  tree assign = side_effects(build(MODIFY_EXPR, L, a, build(PLUS_EXPR, L, b, constant(3, L))));
  rtx value = expand_expr(assign, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  // An assignment whose value is not wanted returns null and not const0_rtx, unlike the discarded
  // sum in the test above.
  EXPECT_EQ(value, nullptr);
  std::string insns = flat_chain();
  EXPECT_NE(insns.find("(set (reg:DI 58) (plus:DI (reg:DI 59) (const_int 3 [0x3])))"),
            std::string::npos)
      << insns;
  // A single SET shows that b + 3 was computed straight into the variable's register, without a
  // temporary and a second move.
  EXPECT_EQ(count_of(insns, "(set "), 1) << insns;
}

TEST_F(ExprTest, PostIncrementIsQueued)
{
  tree L = long_type();
  tree a = variable("a", L), b = variable("b", L);
  tree incr = side_effects(build(POSTINCREMENT_EXPR, L, a, constant(1, L)));
  /* b = a++: the old a is stored, the add comes after. */
  tree assign = side_effects(build(MODIFY_EXPR, L, b, incr));
  expand_expr(assign, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  std::string before = flat_chain();
  EXPECT_EQ(count_of(before, "plus:DI"), 0) << before;
  // Expanding the assignment leaves the increment waiting, and it is up to the caller to flush at
  // the end of the full expression.
  ASSERT_NE(current_expansion_state()->increment_queue, nullptr);
  flush_increment_queue();
  std::string after = flat_chain();
  size_t store = after.find("(set (reg:DI 59)");
  size_t add = after.find("(plus:DI (reg:DI 58) (const_int 1 [0x1]))");
  ASSERT_NE(store, std::string::npos) << after;
  ASSERT_NE(add, std::string::npos) << after;
  // If the add came first, b would receive the new value of a.
  EXPECT_LT(store, add) << after;
}

TEST_F(ExprTest, PreDecrementAddsMinusTheAmount)
{
  tree L = long_type();
  tree a = variable("a", L);
  tree decr = side_effects(build(PREDECREMENT_EXPR, L, a, constant(4, L)));
  rtx value = expand_expr(decr, nullptr, VOIDmode, MODIFIER_NORMAL);
  std::string insns = flat_chain();
  EXPECT_NE(insns.find("(set (reg:DI 58) (plus:DI (reg:DI 58) (const_int -4 "),
            std::string::npos)
      << insns;
  // A pre-decrement yields the new value, so the change is made at once and the variable's own
  // register can serve as the result. Nothing has to be queued to protect an old value.
  EXPECT_EQ(printed(value), "(reg:DI 58)");
  EXPECT_EQ(current_expansion_state()->increment_queue, nullptr);
}

TEST_F(ExprTest, ComparisonValueByStoreFlag)
{
  tree L = long_type();
  tree a = variable("a", L), b = variable("b", L);
  rtx value = expand_expr(build(LT_EXPR, int_type(), a, b), nullptr, VOIDmode, MODIFIER_NORMAL);
  std::string insns = flat_chain();
  ASSERT_EQ(rtx_code_of(value), REG) << insns;
  /* The flag is set from the comparison into a byte and widened; no jump. */
  EXPECT_NE(insns.find("(lt:QI (reg:CCGC 17 flags)"), std::string::npos) << insns;
  EXPECT_NE(insns.find("(zero_extend:DI (reg:QI"), std::string::npos) << insns;
  EXPECT_EQ(insns.find("jump_insn"), std::string::npos) << insns;
  EXPECT_EQ(insns.find("label_ref"), std::string::npos) << insns;
}

TEST_F(ExprTest, ConditionalExpressionStoresBothArms)
{
  tree L = long_type();
  tree a = variable("a", L), b = variable("b", L);
  // This is a > b ? a : b, whose two arms are plain registers, so any SET of the result register
  // comes from the choice between them.
  tree cond = build(COND_EXPR, L, build(GT_EXPR, int_type(), a, b), a, b);
  rtx value = expand_expr(cond, nullptr, VOIDmode, MODIFIER_NORMAL);
  std::string insns = flat_chain();
  ASSERT_EQ(rtx_code_of(value), REG) << insns;
  // The register number of the result is not fixed, so its printed form is taken from the value
  // and used in the search. Each arm must store into this one place, because the code after the
  // join reads just that.
  std::string place = printed(value);
  EXPECT_EQ(count_of(insns, "(set " + place), 2) << insns;
  // Each raise of the inhibit depth must be matched by a drop. If the depth stayed above 0, later
  // pending stack adjustments would be held back when flushed.
  EXPECT_EQ(current_expansion_state()->defer_pop_inhibit_depth, 0);
}

TEST_F(ExprTest, ErroneousExpressionIsTheModesZero)
{
  // An erroneous tree still yields an operand, so expansion can carry on after an error: the zero
  // of the mode asked for, or const0_rtx for BLKmode.
  EXPECT_EQ(expand_expr(error_mark_node(), nullptr, DImode, MODIFIER_NORMAL),
            mode_constants[0][DImode]);
  EXPECT_EQ(expand_expr(error_mark_node(), nullptr, BLKmode, MODIFIER_NORMAL), const0_rtx());
  EXPECT_EQ(insn_count(), 0);
}

TEST_F(ExprTest, SaveExprComputesItsOperandOnce)
{
  tree L = long_type();
  tree a = variable("a", L), b = variable("b", L);
  // Operand 1 is for the owning function and operand 2 for the saved rtx. Both start as null, and
  // the first expansion fills them in.
  tree save = build(SAVE_EXPR, L, build(PLUS_EXPR, L, a, b), nullptr, nullptr);
  // The same node is used for both operands, so the second visit has to find the saved register
  // and not add again.
  rtx value = expand_expr(build(MULT_EXPR, L, save, save), nullptr, VOIDmode, MODIFIER_NORMAL);
  std::string insns = flat_chain();
  EXPECT_EQ(count_of(insns, "(plus:DI (reg:DI 58) (reg:DI 59))"), 1) << insns;
  // The slot is declared as a tree but holds an rtx here, hence the cast.
  rtx saved = reinterpret_cast<rtx>(tree_operand(save, 2));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(count_of(insns, "(mult:DI " + printed(saved) + " " + printed(saved) + ")"), 1)
      << insns;
  EXPECT_EQ(tree_operand(save, 1), function_being_compiled);
  EXPECT_TRUE(save->f.used_flag);
  EXPECT_EQ(rtx_code_of(value), REG);
}

TEST_F(ExprTest, CompoundExpressionFlushesItsFirstOperandsIncrements)
{
  tree L = long_type();
  tree a = variable("a", L), b = variable("b", L);
  tree incr = side_effects(build(POSTINCREMENT_EXPR, L, a, constant(1, L)));
  tree comma = side_effects(build(COMPOUND_EXPR, L, incr, b));
  rtx value = expand_expr(comma, nullptr, VOIDmode, MODIFIER_NORMAL);
  // The comma is a sequence point, so the increment of a must be in the chain before b is
  // evaluated. A plain assignment such as b = a++ leaves it queued instead.
  EXPECT_EQ(current_expansion_state()->increment_queue, nullptr);
  EXPECT_EQ(count_of(flat_chain(), "(plus:DI (reg:DI 58) (const_int 1 [0x1]))"), 1);
  EXPECT_EQ(printed(value), "(reg:DI 59)");
}

TEST_F(ExprTest, ShortCircuitAndIsZeroThenOne)
{
  tree L = long_type();
  tree a = variable("a", L), b = variable("b", L);
  // This is a != 0 && b != 0, where the second test may run only if the first succeeded.
  tree both = build(TRUTH_ANDIF_EXPR, int_type(), build(NE_EXPR, int_type(), a, constant(0, L)),
                    build(NE_EXPR, int_type(), b, constant(0, L)));
  rtx value = expand_expr(both, nullptr, VOIDmode, MODIFIER_NORMAL);
  ASSERT_EQ(rtx_code_of(value), REG);
  std::string insns = flat_chain();
  std::string place = printed(value);
  size_t zero = insns.find("(set " + place + " (const_int 0 [0x0]))");
  size_t one = insns.find("(set " + place + " (const_int 1 [0x1]))");
  ASSERT_NE(zero, std::string::npos) << insns;
  ASSERT_NE(one, std::string::npos) << insns;
  // The result is set to 0 up front and to 1 after both tests. A failing test jumps over the
  // second store and so leaves the 0 in place.
  EXPECT_LT(zero, one);
  /* Two tests jump to the one label that ends the sequence. */
  EXPECT_EQ(count_of(insns, "(label_ref "), 2) << insns;
  rtx last = current_last_insn();
  // The label has to come after the store of 1, for otherwise a failed test would fall into that
  // store.
  EXPECT_EQ(rtx_code_of(last), CODE_LABEL);
}

TEST_F(ExprTest, NarrowingConversionGivesTheLowPart)
{
  tree L = long_type();
  tree C = standard_integer_types[SIT_CHAR];
  tree a = variable("a", L);
  rtx value = expand_expr(build_unary_node(NOP_EXPR, C, a), nullptr, VOIDmode, MODIFIER_NORMAL);
  EXPECT_EQ(rtx_mode_of(value), QImode) << printed(value);
  /* A conversion of a constant folds without insns. */
  rtx k = expand_expr(build_unary_node(NOP_EXPR, C, constant(300, L)), nullptr, VOIDmode,
                      MODIFIER_NORMAL);
  // 300 is 256 + 44, and the low byte 44 is below 128, so it stays positive as a signed char.
  EXPECT_EQ(printed(k), "(const_int 44 [0x2c])");
}

TEST_F(ExprTest, RtlExpressionEmitsItsChainOnce)
{
  tree L = long_type();
  rtx value = gen_reg_rtx(DImode);
  begin_sequence();
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, value, make_shared_const_int(7)));
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, value, make_shared_const_int(8)));
  // The chain's head is taken before finish_sequence, which makes the outer, still empty chain
  // current again. The two insns then belong to no chain until the node is expanded.
  rtx chain = current_first_insn();
  finish_sequence();
  tree node = make_node(RTL_EXPR);
  node->type = L;
  // The operand slots have tree type but hold rtxes in this node, so they are written through a
  // cast reference.
  reinterpret_cast<rtx &>(tree_operand(node, 0)) = chain;
  reinterpret_cast<rtx &>(tree_operand(node, 1)) = value;
  EXPECT_EQ(expand_expr(node, nullptr, VOIDmode, MODIFIER_NORMAL), value);
  EXPECT_EQ(insn_count(), 2);
  // Operand 0 is overwritten once the chain has been emitted. A second expansion of the same node
  // then has no insns to link in, where linking the same ones twice would corrupt the chain.
  EXPECT_EQ(reinterpret_cast<rtx>(tree_operand(node, 0)), const0_rtx());
}

TEST_F(ExprTest, DiscardedVolatileReadStillLoads)
{
  tree L = long_type();
  tree v = variable("v", L);
  // The pseudo made by variable() is replaced with a stack slot 8 bytes below the virtual stack
  // variables register, so that reading v means a real load.
  v->decl.rtl = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode,
                                                 shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS],
                                                 make_shared_const_int(-8)));
  EXPECT_EQ(expand_expr(v, const0_rtx(), VOIDmode, MODIFIER_NORMAL), const0_rtx());
  EXPECT_EQ(insn_count(), 0);                  /* not volatile: nothing */
  // The read itself now counts as an effect, so the side-effects flag goes with the volatile one.
  // Discarding the value may no longer discard the access.
  v->f.volatile_flag = v->f.side_effects_flag = 1;
  EXPECT_EQ(expand_expr(v, const0_rtx(), VOIDmode, MODIFIER_NORMAL), const0_rtx());
  ASSERT_EQ(insn_count(), 1);
  rtx load = insn_pattern(current_first_insn());
  // The loaded value goes into a register that nobody reads; the load is there for the access
  // alone.
  EXPECT_EQ(rtx_code_of(set_dest(load)), REG);
  EXPECT_EQ(rtx_code_of(set_src(load)), MEM);
}

TEST_F(ExprTest, AssignmentValueToMemoryIsARegisterCopy)
{
  tree L = long_type();
  tree m = variable("m", L), b = variable("b", L);
  m->decl.rtl = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode,
                                                 shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS],
                                                 make_shared_const_int(-8)));
  // The third argument asks for the assignment's value. It comes back in a register, so the caller
  // can use it without reading the memory again.
  rtx value = expand_assignment(m, build(PLUS_EXPR, L, b, constant(1, L)), 1, 0);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(rtx_code_of(value), REG) << printed(value);
  std::string insns = flat_chain();
  // The MEM may print with or without a flag letter, so both spellings are counted, and together
  // they must show exactly one store.
  EXPECT_EQ(count_of(insns, "(set (mem/f:DI") + count_of(insns, "(set (mem:DI"), 1) << insns;
  /* Without a wanted value nothing comes back. */
  EXPECT_EQ(expand_assignment(m, b, 0, 0), nullptr);
}

TEST_F(ExprTest, DirectLoadAndStoreModes)
{
  // The tables are indexed by mode and say whether a register of that mode can be loaded from or
  // stored to memory in a single move. VOIDmode has no size and BLKmode fits no single register,
  // so both are 0.
  struct {
    machine_mode mode;
    int expected;
  } rows[] = {{QImode, 1}, {HImode, 1}, {SImode, 1}, {DImode, 1}, {VOIDmode, 0}, {BLKmode, 0}};
  for (auto &r : rows) {
    EXPECT_EQ(direct_load_flags[r.mode], r.expected) << mode_name(r.mode);
    EXPECT_EQ(direct_store_flags[r.mode], r.expected) << mode_name(r.mode);
  }
}

TEST_F(ExprTest, InitializerConversionsStaySymbolic)
{
  tree L = long_type();
  tree C = standard_integer_types[SIT_CHAR];
  // This variable is pseudo 58 and the unsigned one below is 59. Both are in registers, so neither
  // conversion can be folded to a constant.
  tree c = variable("c", C);
  /* Widening a non-constant: an extension rtx, no insn. */
  rtx wide = expand_expr(build_unary_node(NOP_EXPR, L, c), nullptr, VOIDmode,
                         MODIFIER_INITIALIZER);
  EXPECT_EQ(printed(wide), "(sign_extend:DI (reg:QI 58))");
  tree u = variable("u", standard_integer_types[SIT_UNSIGNED_CHAR]);
  rtx uwide = expand_expr(build_unary_node(NOP_EXPR, ulong_type(), u), nullptr, VOIDmode,
                          MODIFIER_INITIALIZER);
  // The kind of extension follows the signedness of the type: a signed char is extended by its
  // sign, an unsigned char with zeros.
  EXPECT_EQ(printed(uwide), "(zero_extend:DI (reg:QI 59))");
  /* Narrowing a constant: its low part. */
  rtx k = expand_expr(build_unary_node(NOP_EXPR, C, constant(300, L)), nullptr, VOIDmode,
                      MODIFIER_INITIALIZER);
  EXPECT_EQ(printed(k), "(const_int 44 [0x2c])");
  // The count covers all three conversions. An initializer is data with no place for code to run,
  // so even the widening of a register must stay an expression.
  EXPECT_EQ(insn_count(), 0);
}
