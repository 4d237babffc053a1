/* Tests of built-in function folding, type classes, argument kinds and the
   small built-ins' expansion. */
#include "tests/expand/move-test-env.h"
#include "c/c.h"

namespace {

class Builtins : public MoveTest {
protected:
  /* A call of a normal built-in with CODE and ARGUMENTS (no name needed). */
  static tree builtin_call(int code, tree arguments)
  {
    // The callee is reached as in any call, through the address of a FUNCTION_DECL; the built-in
    // class and function code set on that declaration identify the built-in, which is why it can
    // go without a name.
    tree fntype = make_node(FUNCTION_TYPE);
    fntype->type = int_type();
    tree fn = make_decl_node(FUNCTION_DECL, nullptr, fntype);
    fn->decl.built_in_class = BUILT_IN_NORMAL;
    fn->decl.a.function_code = code;
    tree address = build_unary_node(ADDR_EXPR, pointer_type_to(fntype), fn);
    return build(CALL_EXPR, int_type(), address, arguments, nullptr);
  }
  static tree local(tree type)
  {
    return make_decl_node(VAR_DECL, nullptr, type);
  }
  static tree int_constant(int64_t v)
  {
    // A constant is held in two words, so a negative value needs its high word filled with sign
    // bits.
    tree c = make_int_constant((uint64_t) v, v < 0 ? -1 : 0);
    c->type = int_type();
    return c;
  }
  static int64_t folded_value(tree t)
  {
    // These are EXPECT checks because an ASSERT cannot be used in a function that returns a value.
    // A null tree therefore goes on to return -999, which no test here expects, instead of being
    // dereferenced.
    EXPECT_NE(t, nullptr);
    EXPECT_EQ(t ? t->code : ERROR_MARK, INTEGER_CST);
    return t ? (int64_t) int_cst_low(t) : -999;
  }
};

TEST_F(Builtins, TypeClassesOfTypes)
{
  tree string_array = make_node(ARRAY_TYPE);
  string_array->type = standard_integer_types[SIT_CHAR];
  // This flag alone separates the two arrays: with it set the class is 15, without it 14.
  string_array->typ.string_flag = 1;
  tree plain_array = make_node(ARRAY_TYPE);
  plain_array->type = int_type();
  struct { tree type; int expected; } cases[] = {
    {void_type(), 0}, {int_type(), 1}, {pointer_type_to(standard_integer_types[SIT_CHAR]), 5},
    {standard_nodes[SN_DOUBLE], 8}, {plain_array, 14}, {string_array, 15},
    {make_node(RECORD_TYPE), 12}, {make_node(UNION_TYPE), 13}, {make_node(QUAL_UNION_TYPE), 13},
    {make_node(FUNCTION_TYPE), 10}, {make_node(VECTOR_TYPE), -1},
  };
  for (auto &c : cases)
    EXPECT_EQ(type_class_of(c.type), c.expected) << node_code_names[c.type->code];
}

TEST_F(Builtins, ArgumentKinds)
{
  tree p = local(pointer_type_to(int_type()));
  tree i = local(int_type());
  tree pi = cons_list_node(nullptr, p, make_list_node(nullptr, i));
  // The list of kinds ends in one of two ways: VOID_TYPE demands that the arguments end there too,
  // while 0 accepts whatever is left. So a pointer followed by 0 matches (p, i), but a pointer
  // followed by VOID_TYPE does not, since i remains.
  EXPECT_TRUE(arguments_match_kinds(pi, POINTER_TYPE, INTEGER_TYPE, VOID_TYPE));
  EXPECT_TRUE(arguments_match_kinds(pi, POINTER_TYPE, 0));
  EXPECT_FALSE(arguments_match_kinds(pi, POINTER_TYPE, VOID_TYPE));        /* one left over */
  EXPECT_FALSE(arguments_match_kinds(pi, INTEGER_TYPE, 0));                /* wrong kind */
  EXPECT_FALSE(arguments_match_kinds(pi, POINTER_TYPE, INTEGER_TYPE, REAL_TYPE, 0)); /* too few */
  // An empty argument list satisfies both endings.
  EXPECT_TRUE(arguments_match_kinds(nullptr, VOID_TYPE));
  EXPECT_TRUE(arguments_match_kinds(nullptr, 0));
}

TEST_F(Builtins, ClassifyTypeFolds)
{
  tree d = local(standard_nodes[SN_DOUBLE]);
  EXPECT_EQ(folded_value(fold_builtin_call(builtin_call(BUILT_IN_CLASSIFY_TYPE,
                                                        make_list_node(nullptr, d)))), 8);
  // Without an argument the answer is still a constant, with all bits set in the low word but 0 in
  // the high one, so it is not a sign-extended minus one. That is why both words are checked.
  tree none = fold_builtin_call(builtin_call(BUILT_IN_CLASSIFY_TYPE, nullptr));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ((int64_t) int_cst_low(none), -1);
  EXPECT_EQ(int_cst_high(none), 0);
}

TEST_F(Builtins, ConstantPFolds)
{
  auto fold_of = [](tree arg) {
    return fold_builtin_call(builtin_call(BUILT_IN_CONSTANT_P, arg ? make_list_node(nullptr, arg)
                                                                    : nullptr));
  };
  EXPECT_EQ(folded_value(fold_of(int_constant(3))), 1);
  // A pointer variable is settled as 0 at once, even with CSE still to come; a call without
  // arguments is not folded at all.
  EXPECT_EQ(folded_value(fold_of(local(pointer_type_to(int_type())))), 0);
  EXPECT_EQ(fold_of(nullptr), nullptr);
  // With no CSE to come, nothing could later show the variable to be constant, so the answer is 0
  // now. The flag is global and is put back by hand; a failing EXPECT does not leave the test, so
  // the reset is still reached.
  no_cse_expected = 1;
  EXPECT_EQ(folded_value(fold_of(local(int_type()))), 0);
  no_cse_expected = 0;
  /* Left to CSE, which runs when one is expected. */
  EXPECT_EQ(fold_of(local(int_type())), nullptr);
}

TEST_F(Builtins, ExpectOfConstantAndOfVariable)
{
  rtx c = expand_expect_builtin(cons_list_node(nullptr, int_constant(7),
                                               make_list_node(nullptr, int_constant(1))),
                                nullptr);
  // Comparing pointers is enough because equal integer constants share one rtx.
  EXPECT_EQ(c, make_shared_const_int(7));
  EXPECT_EQ(current_first_insn(), nullptr);
  /* A value already in a pseudo (an rtl_expr without insns). */
  tree x = make_node(RTL_EXPR);
  x->type = int_type();
  tree_operand(x, 0) = nullptr;
  // Operand 1 of an RTL_EXPR carries its value as rtl, hence the cast; operand 0, its insns, stays
  // null.
  tree_operand(x, 1) = (tree) gen_reg_rtx(DImode);
  rtx r = expand_expect_builtin(cons_list_node(nullptr, x, make_list_node(nullptr, int_constant(0))),
                                nullptr);
  ASSERT_EQ(rtx_code_of(r), REG);
  rtx note = nullptr;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_EXPECTED_VALUE)
      note = insn;
  ASSERT_NE(note, nullptr);
  // The note holds (eq value expected). Its left side must be the very register returned, or the
  // prediction would speak of some other value.
  rtx eq = note_rtx_datum(note);
  EXPECT_EQ(rtx_code_of(eq), EQ);
  EXPECT_EQ(rtx_op(eq, 0), r);
  EXPECT_EQ(rtx_op(eq, 1), const0_rtx());
  /* Fewer than two arguments: const0 and nothing emitted. */
  EXPECT_EQ(expand_expect_builtin(make_list_node(nullptr, x), nullptr), const0_rtx());
}

TEST_F(Builtins, TrapIsFollowedByABarrier)
{
  emit_trap_and_barrier();
  rtx first = current_first_insn();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rtx_code_of(insn_pattern(first)), TRAP_IF);
  // Control does not continue past the trap, so the barrier must be the next insn, with nothing
  // between them.
  ASSERT_NE(insn_next(first), nullptr);
  EXPECT_EQ(insn_next(first)->code, BARRIER);
}

}  // namespace
