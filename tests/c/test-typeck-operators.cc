/* tests/c/test-typeck-operators.cc: binary, unary, conditional, comma and
   cast expressions, references and calls on hand-built trees: result
   trees, shortening, and the warnings of each family. */
#include "tests/c/typeck-test-setup.h"


namespace {

// The flags are globals that the tests switch on as they need them. Each must be put back here, or
// it would alter the messages of the next test in the same process. Note that warn_sign_compare
// goes back to -1 and not to 0. A test that sets a further flag needs a line here too.
struct TypeckOperators : TypeckTest {
  void TearDown() override
  {
    pedantic_flag = extra_warnings_flag = 0;
    warn_sign_compare = -1;
    warn_parentheses = warn_conversion = warn_cast_qual = 0;
    unevaluated_operand_depth = 0;
    flag_volatile = c_cond_mismatch = 0;
  }
};

tree t_uchar() { return sit(SIT_UNSIGNED_CHAR); }

// Peels off conversions and non-lvalue wrappers from the outside in, until another kind of node
// appears. Tests use it to reach the operation itself when the builder has wrapped the result to
// give it the right type.
tree strip_conversions(tree t)
{
  while (t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR)
    t = tree_operand(t, 0);
  return t;
}

}

// The captured text must equal the expected one exactly, so an empty string asserts silence and a
// second message would fail the row. Flags set inside a row stay on for the rows after it until
// TearDown, so the place of a new row in the table matters.
TEST_F(TypeckOperators, BinaryWarnings)
{
  static const struct {
    const char *what;
    std::function<void()> build;
    const char *expected;
  } cases[] = {
      {"x / 0", [] { build_binary_operation(TRUNC_DIV_EXPR, var("x", t_int()), int_cst(0), 1); },
       "division by zero"},
      {"x % 0 unevaluated",
       [] {
         // A nonzero depth stands for an operand that is not evaluated, as inside sizeof, where
         // dividing by zero does no harm. It is put back to 0 within the row so that the following
         // rows count as evaluated code.
         unevaluated_operand_depth = 1;
         build_binary_operation(TRUNC_MOD_EXPR, var("x", t_int()), int_cst(0), 1);
         unevaluated_operand_depth = 0;
       },
       ""},
      {"x >> 70", [] { build_binary_operation(RSHIFT_EXPR, var("x", t_int()), int_cst(70), 1); },
       "right shift count >= width of type"},
      {"x << -1", [] { build_binary_operation(LSHIFT_EXPR, var("x", t_int()), int_cst(-1), 1); },
       "left shift count is negative"},
      {"p < 0 under -W",
       [] {
         // Ordering a pointer against zero is reported under this flag when the zero is the second
         // operand. The next row has the same comparison written the other way round and expects
         // nothing.
         extra_warnings_flag = 1;
         build_binary_operation(LT_EXPR, var("p", ptr(t_int())), int_cst(0), 1);
       },
       "ordered comparison of pointer with integer zero"},
      {"0 > p under -W",
       [] {
         extra_warnings_flag = 1;
         build_binary_operation(GT_EXPR, int_cst(0), var("p", ptr(t_int())), 1);
       },
       ""},
      {"p == 0", [] { build_binary_operation(EQ_EXPR, var("p", ptr(t_int())), int_cst(0), 1); },
       ""},
      {"p == 5", [] { build_binary_operation(EQ_EXPR, var("p", ptr(t_int())), int_cst(5), 1); },
       "comparison between pointer and integer"},
      {"int * < double *",
       [] {
         // The two pointers have different target types, and no flag is needed for this message.
         build_binary_operation(LT_EXPR, var("p", ptr(t_int())),
                                var("q", ptr(sn(SN_DOUBLE))), 1);
       },
       "comparison of distinct pointer types lacks a cast"},
      {"u < i under -Wsign-compare",
       [] {
         // An int of -1 would turn into a huge unsigned value before the comparison, so -1 < 1u is
         // false; the warning is about that.
         warn_sign_compare = 1;
         build_binary_operation(LT_EXPR, var("u", t_uint()), var("i", t_int()), 1);
       },
       "comparison between signed and unsigned"},
      {"u == 5 under -Wsign-compare",
       [] {
         // The signed operand is the constant 5, which has the same value as unsigned, so the
         // mixture is harmless and stays quiet.
         warn_sign_compare = 1;
         build_binary_operation(EQ_EXPR, var("u", t_uint()), int_cst(5), 1);
       },
       ""},
      {"a & b == c under -Wparentheses",
       [] {
         // Both levels go through parser_binary_operation because the warning depends on how the
         // operand was written. The inner comparison is built first and handed to the outer call,
         // just as the parser would group a & b == c.
         warn_parentheses = 1;
         tree eq = parser_binary_operation(EQ_EXPR, var("b", t_int()), var("c", t_int()));
         parser_binary_operation(BIT_AND_EXPR, var("a", t_int()), eq);
       },
       "suggest parentheses around comparison in operand of &"},
      {"a || b && c under -Wparentheses",
       [] {
         // The && binds tighter and is therefore built first, then becomes the right operand of
         // the ||.
         warn_parentheses = 1;
         tree andif = parser_binary_operation(TRUTH_ANDIF_EXPR, var("b", t_int()),
                                              var("c", t_int()));
         parser_binary_operation(TRUTH_ORIF_EXPR, var("a", t_int()), andif);
       },
       "suggest parentheses around && within ||"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(messages_of(c.build), c.expected) << c.what;
}

// Checks where the builder may compute in a narrower type than the result has. The type of the
// whole expression must stay int either way; the difference shows in the node beneath the
// conversions.
TEST_F(TypeckOperators, ShorteningAndResultTypes)
{
  tree a = var("a", t_uchar()), b = var("b", t_uchar());
  tree quotient = build_binary_operation(TRUNC_DIV_EXPR, a, b, 1);
  EXPECT_EQ(quotient->type, t_int());
  // The division is done on 8 unsigned bits and then widened. That is exact because a quotient is
  // no larger than its dividend: 200 / 7 = 28 is the same in either width.
  tree division = strip_conversions(quotient);
  EXPECT_EQ(division->code, TRUNC_DIV_EXPR);
  EXPECT_EQ(division->type->typ.precision, 8u);
  EXPECT_TRUE(division->type->f.unsigned_flag);

  // Addition keeps int as its own type, with no conversion on top, because the sum can outgrow 8
  // bits: 200 + 100 is 300.
  tree sum = build_binary_operation(PLUS_EXPR, a, b, 1);
  EXPECT_EQ(sum->code, PLUS_EXPR);
  EXPECT_EQ(sum->type, t_int());

  // A shift takes its type from the left operand alone. The count is converted to int, so an
  // unsigned count does not make the result unsigned.
  tree shift = build_binary_operation(LSHIFT_EXPR, var("l", sit(SIT_LONG)),
                                      var("u", t_uint()), 1);
  EXPECT_EQ(shift->type, sit(SIT_LONG));
  EXPECT_EQ(tree_operand(shift, 1)->type, t_int());

  tree compare = build_binary_operation(LT_EXPR, var("x", t_int()), var("y", t_int()), 1);
  EXPECT_EQ(compare->type, t_int());
}

TEST_F(TypeckOperators, PointerArithmetic)
{
  tree p = var("p", ptr(t_int()));
  // Both sums start from the same p, so their difference has to fold to a constant: offsets of 24
  // and 8 bytes are 16 apart, which is 2 elements of 8 bytes.
  tree p3 = build_binary_operation(PLUS_EXPR, p, int_cst(3), 1);
  tree p1 = build_binary_operation(PLUS_EXPR, p, int_cst(1), 1);
  tree difference = build_binary_operation(MINUS_EXPR, p3, p1, 1);
  EXPECT_EQ(difference->type, sn(SN_PTRDIFF));
  ASSERT_EQ(difference->code, INTEGER_CST);
  EXPECT_EQ(cst_value(difference), 2);

  tree q = var("q", ptr(t_int()));
  // With unrelated pointers nothing cancels, and the byte difference is divided by the element
  // size, 8. The exact form of division may be used because pointers into one array lie a whole
  // number of elements apart.
  tree general = build_binary_operation(MINUS_EXPR, p, q, 1);
  EXPECT_EQ(general->code, EXACT_DIV_EXPR);
  EXPECT_EQ(cst_value(tree_operand(general, 1)), 8);

  // The expected text is a regular expression, in which a bare plus is an operator, hence the
  // backslashes.
  EXPECT_EXIT(build_binary_operation(PLUS_EXPR, p, q, 1), testing::ExitedWithCode(1),
              "invalid operands to binary \\+");
}

TEST_F(TypeckOperators, UnaryAndAddresses)
{
  tree x = var("x", t_int());
  // Taking the address has a side effect on the operand: it marks the variable as addressable, so
  // that it is given a place in memory.
  tree addr = build_unary_operation(ADDR_EXPR, x, 0);
  EXPECT_EQ(addr->code, ADDR_EXPR);
  EXPECT_EQ(addr->type, ptr(t_int()));
  EXPECT_TRUE(x->f.addressable_flag);
  // Dereferencing an address just taken gives back the variable itself. With flag_volatile on, the
  // INDIRECT_REF has to remain, since the access through the pointer then counts as volatile; the
  // flag is cleared at once for the checks that follow.
  EXPECT_EQ(build_dereference(addr, "unary *"), x);
  flag_volatile = 1;
  EXPECT_EQ(build_dereference(addr, "unary *")->code, INDIRECT_REF);
  flag_volatile = 0;

  tree p = var("p", ptr(t_int()));
  tree star = build_dereference(p, "unary *");
  // &*p cancels to p, but wrapped, because the result of & is not an lvalue and a bare p could be
  // assigned to.
  tree back = build_unary_operation(ADDR_EXPR, star, 0);
  EXPECT_EQ(back->code, NON_LVALUE_EXPR);
  EXPECT_EQ(tree_operand(back, 0), p);

  // A value that is not complex is its own real part, and its imaginary part is a constant zero.
  EXPECT_EQ(build_unary_operation(REALPART_EXPR, x, 0), x);
  tree imag = build_unary_operation(IMAGPART_EXPR, x, 0);
  EXPECT_TRUE(int_cst_zero_p(imag));

  // The message does not stop the operation: the variable is marked addressable all the same.
  tree r = var("r", t_int());
  r->decl.regdecl_flag = 1;
  EXPECT_EQ(messages_of([&] { build_unary_operation(ADDR_EXPR, r, 0); }),
            "address of register variable `r' requested");
  EXPECT_TRUE(r->f.addressable_flag);

  // Const is put on both the type and the declaration. Writing to such a variable is reported, yet
  // the increment node is still built, as the code after the second check shows.
  tree c = var("c", cq(t_int()));
  c->f.readonly_flag = 1;
  tree inc;
  EXPECT_EQ(messages_of([&] { inc = build_unary_operation(PREINCREMENT_EXPR, c, 0); }),
            "increment of read-only variable `c'");
  EXPECT_EQ(inc->code, PREINCREMENT_EXPR);

  tree s = var("s", make_record(RECORD_TYPE, {make_field("m", t_int())}));
  EXPECT_EXIT(build_unary_operation(TRUTH_NOT_EXPR, s, 0), testing::ExitedWithCode(1),
              "wrong type argument to unary exclamation mark");
  EXPECT_EXIT(build_unary_operation(PREINCREMENT_EXPR, int_cst(1), 0),
              testing::ExitedWithCode(1), "invalid lvalue in increment");
  // Stepping a pointer adds the size of its target, which an incomplete structure does not have,
  // so the increment cannot be built.
  tree incomplete = make_node(RECORD_TYPE);
  EXPECT_EXIT(build_unary_operation(POSTINCREMENT_EXPR, var("ip", ptr(incomplete)), 0),
              testing::ExitedWithCode(1), "increment of pointer to unknown structure");
}

TEST_F(TypeckOperators, BitFieldAddressStops)
{
  tree field = make_field("b", t_uint(), 3);
  // The reference is assembled by hand, so the flag on the field is what marks it as a bit-field.
  // A bit-field need not start on a byte boundary and has no address.
  C_DECL_BIT_FIELD(field) = 1;
  tree rec = make_record(RECORD_TYPE, {field});
  tree ref = build(COMPONENT_REF, field->type, var("s", rec), field);
  EXPECT_EXIT(build_unary_operation(ADDR_EXPR, ref, 0), testing::ExitedWithCode(1),
              "cannot take address of bit-field `b'");
}

TEST_F(TypeckOperators, Conditionals)
{
  tree i = var("i", t_int()), u = var("u", t_uint()), cond = var("k", t_int());
  // Mixing i and u is reported because a negative i would change its value when converted to
  // unsigned. The constant 1 keeps its value, so the second call is silent.
  warn_sign_compare = 1;
  EXPECT_EQ(messages_of([&] { build_conditional_expression(cond, i, u); }),
            "signed and unsigned type in conditional expression");
  EXPECT_EQ(messages_of([&] { build_conditional_expression(cond, int_cst(1), u); }), "");

  // The constant 0 is a null pointer constant and takes the type of the other branch; 5 is an
  // ordinary integer and is reported.
  tree p = var("p", ptr(t_int()));
  tree with_zero = build_conditional_expression(cond, p, int_cst(0));
  EXPECT_EQ(with_zero->type, ptr(t_int()));
  EXPECT_EQ(messages_of([&] { build_conditional_expression(cond, p, int_cst(5)); }),
            "pointer/integer type mismatch in conditional expression");

  // After the warning the expression still needs a type, and void * is the one that both object
  // pointers convert to.
  tree mismatch;
  EXPECT_EQ(messages_of([&] {
              mismatch = build_conditional_expression(cond, p, var("d", ptr(sn(SN_DOUBLE))));
            }),
            "pointer type mismatch in conditional expression");
  EXPECT_EQ(mismatch->type, sn(SN_PTR_TYPE));

  // The void pointer decides the target type and the other branch adds its const, so the result is
  // a pointer to const void. Dropping the qualifier would allow writing to a const object without
  // a cast.
  tree to_const = build_conditional_expression(cond, var("v", sn(SN_PTR_TYPE)),
                                               var("ci", ptr(cq(t_int()))));
  ASSERT_EQ(to_const->type->code, POINTER_TYPE);
  EXPECT_EQ(to_const->type->type->code, VOID_TYPE);
  EXPECT_TRUE(to_const->type->type->f.readonly_flag);

  // A constant condition selects its branch right away, so no COND_EXPR remains on top.
  warn_sign_compare = 0;
  EXPECT_NE(build_conditional_expression(int_cst(1), i, u)->code, COND_EXPR);

  tree s = var("s", make_record(RECORD_TYPE, {make_field("m", t_int())}));
  EXPECT_EXIT(build_conditional_expression(cond, s, i), testing::ExitedWithCode(1),
              "type mismatch in conditional expression");
  // A structure against an integer normally stops compilation. This flag turns the mismatch into
  // an expression of type void, whose value cannot be used.
  c_cond_mismatch = 1;
  EXPECT_EQ(build_conditional_expression(cond, s, i)->type, void_type());
}

TEST_F(TypeckOperators, CommaExpressions)
{
  tree x = var("x", t_int());
  tree call = build(CALL_EXPR, t_int(), var("f", ptr(function_type_of(t_int(), nullptr))),
                    nullptr);
  // The call node is built directly, so its side effects are marked by hand. It stands last in the
  // list and gives the expression its value.
  call->f.side_effects_flag = 1;
  extra_warnings_flag = 1;
  tree result;
  EXPECT_EQ(messages_of([&] {
              result = build_comma_expression(
                  cons_list_node(nullptr, x, make_list_node(nullptr, call)));
            }),
            "left-hand operand of comma expression has no effect");
  // Since x does nothing, it is dropped after the warning and the call itself is returned, with no
  // COMPOUND_EXPR around it.
  EXPECT_EQ(result, call);
  // A cast to void says that the value is thrown away on purpose, which silences the warning
  // although the operand still has no effect.
  tree cast = build_unary_node(CONVERT_EXPR, void_type(), x);
  EXPECT_EQ(messages_of([&] {
              build_comma_expression(cons_list_node(nullptr, cast, make_list_node(nullptr, call)));
            }),
            "");
  tree single = make_list_node(nullptr, x);
  EXPECT_EQ(build_comma_expression(single), x);
}

// A pointer has 64 bits, so char loses part of it while long holds it all. A constant such as 4
// may be cast to a pointer without a message.
TEST_F(TypeckOperators, Casts)
{
  tree p = var("p", ptr(t_int()));
  EXPECT_EQ(messages_of([&] { build_cast_expression(sit(SIT_CHAR), p); }),
            "cast from pointer to integer of different size");
  EXPECT_EQ(messages_of([&] { build_cast_expression(sit(SIT_LONG), p); }), "");
  EXPECT_EQ(messages_of([&] { build_cast_expression(ptr(t_int()), int_cst(4)); }), "");
  warn_cast_qual = 1;
  EXPECT_EQ(messages_of([&] {
              build_cast_expression(ptr(sit(SIT_CHAR)), var("s", ptr(cq(sit(SIT_CHAR)))));
            }),
            "cast discards qualifiers from pointer target type");
  EXPECT_EXIT(build_cast_expression(array_of(t_int(), 2), p), testing::ExitedWithCode(1),
              "cast specifies array type");
  // A cast to a union needs a member of the operand's type; this one has just an int, and a double
  // is not converted to fit.
  tree u = make_record(UNION_TYPE, {make_field("i", t_int())});
  EXPECT_EXIT(build_cast_expression(u, var("d", sn(SN_DOUBLE))), testing::ExitedWithCode(1),
              "cast to union type from type not present in union");
  // A cast to the same type gives back x itself, which can still be assigned to. Under
  // pedantic_flag it is wrapped so that (int) x is no lvalue, as ISO C demands.
  tree x = var("x", t_int());
  EXPECT_EQ(build_cast_expression(t_int(), x), x);
  pedantic_flag = 1;
  EXPECT_EQ(build_cast_expression(t_int(), x)->code, NON_LVALUE_EXPR);
}

TEST_F(TypeckOperators, MembersAndSubscripts)
{
  // The inner structure is an unnamed member, so s.m has to be found one level down. The result
  // spells out the hidden step: a reference to the unnamed field of s, and on top of it the
  // reference to m.
  tree inner = make_record(RECORD_TYPE, {make_field("m", t_int())});
  tree outer = make_record(RECORD_TYPE, {make_field(nullptr, inner),
                                         make_field("n", t_int())});
  tree s = var("s", outer);
  tree ref = build_member_reference(s, id("m"));
  ASSERT_EQ(ref->code, COMPONENT_REF);
  ASSERT_EQ(tree_operand(ref, 0)->code, COMPONENT_REF);
  EXPECT_EQ(tree_operand(tree_operand(ref, 0), 0), s);
  EXPECT_EXIT(build_member_reference(s, id("zz")), testing::ExitedWithCode(1),
              "structure has no member named `zz'");
  EXPECT_EXIT(build_member_reference(var("i", t_int()), id("m")), testing::ExitedWithCode(1),
              "request for member `m' in something not a structure or union");

  // (k, s).n becomes (k, s.n): the reference moves into the last operand, and k is still evaluated
  // first.
  tree comma = build(COMPOUND_EXPR, outer, var("k", t_int()), s);
  tree through = build_member_reference(comma, id("n"));
  EXPECT_EQ(through->code, COMPOUND_EXPR);
  EXPECT_EQ(tree_operand(through, 1)->code, COMPONENT_REF);

  // An array is indexed directly with ARRAY_REF. For a pointer the subscript turns into *(p + 2),
  // and since addition commutes, 2[p] works as well.
  tree a = var("a", array_of(t_int(), 10));
  tree element = build_subscript(a, int_cst(2));
  EXPECT_EQ(element->code, ARRAY_REF);
  EXPECT_EQ(element->type, t_int());
  tree p = var("p", ptr(t_int()));
  tree swapped = build_subscript(int_cst(2), p);
  EXPECT_EQ(swapped->code, INDIRECT_REF);
  EXPECT_EXIT(build_subscript(var("i", t_int()), int_cst(1)), testing::ExitedWithCode(1),
              "subscripted value is neither array nor pointer");
}

TEST_F(TypeckOperators, CallArguments)
{
  // The void list closes the prototype, which lets the converter tell too many arguments from too
  // few. With a null function name the message ends right after the word function; the newline in
  // the pattern checks that.
  tree one_int = cons_list_node(nullptr, t_int(), sn(SN_VOID_LIST));
  tree args = cons_list_node(nullptr, int_cst(1), make_list_node(nullptr, int_cst(2)));
  EXPECT_EXIT(convert_call_arguments(one_int, args, id("f"), nullptr),
              testing::ExitedWithCode(1), "too many arguments to function `f'");
  EXPECT_EXIT(convert_call_arguments(one_int, args, nullptr, nullptr),
              testing::ExitedWithCode(1), "too many arguments to function\n");
  EXPECT_EXIT(convert_call_arguments(one_int, nullptr, id("f"), nullptr),
              testing::ExitedWithCode(1), "too few arguments to function `f'");

  // These messages are about a prototype changing what would be passed without one: a double
  // narrowed to float, an int cut to char, a signed variable made unsigned. The constant 3 is the
  // same number as unsigned, so that row is quiet.
  warn_conversion = 1;
  static const struct {
    tree (*parameter)();
    tree (*argument)();
    const char *expected;
  } cases[] = {
      {[] { return sn(SN_FLOAT); }, [] { return var("d", sn(SN_DOUBLE)); },
       "passing arg 1 of `f' as `float' rather than `double' due to prototype"},
      {[] { return sit(SIT_CHAR); }, [] { return var("i", t_int()); },
       "passing arg 1 of `f' with different width due to prototype"},
      {t_uint, [] { return int_cst(3); }, ""},
      {t_uint, [] { return var("i", t_int()); },
       "passing arg 1 of `f' as unsigned due to prototype"},
      {t_int, [] { return var("d", sn(SN_DOUBLE)); },
       "passing arg 1 of `f' as integer rather than floating due to prototype"},
  };
  for (const auto &c : cases) {
    // Each row makes a prototype of one parameter and a call with one argument, so the count
    // always matches and just the conversion is tested.
    tree types = cons_list_node(nullptr, c.parameter(), sn(SN_VOID_LIST));
    EXPECT_EQ(messages_of([&] {
                convert_call_arguments(types, make_list_node(nullptr, c.argument()), id("f"),
                                       nullptr);
              }),
              c.expected);
  }
  /* Without a prototype a float argument becomes double. */
  tree converted = convert_call_arguments(nullptr, make_list_node(nullptr,
                                                                  var("f", sn(SN_FLOAT))),
                                          nullptr, nullptr);
  EXPECT_EQ(converted->list.value->type, sn(SN_DOUBLE));
}

TEST_F(TypeckOperators, LvalueExtensions)
{
  /* ++(int) l with l long: the same code and mode, so l itself. */
  tree l = var("l", t_long());
  // Int and long are both 64 bits, so the cast changes no bits and can be looked through: the
  // increment then works on l, with the conversion outside it.
  tree same_mode = build_unary_node(NOP_EXPR, t_int(), l);
  tree inc = build_unary_operation(PREINCREMENT_EXPR, same_mode, 0);
  EXPECT_EQ(strip_conversions(inc)->code, PREINCREMENT_EXPR);
  EXPECT_EQ(tree_operand(strip_conversions(inc), 0), l);

  /* (char) i++ with i int: the sum is assigned back through the cast, the
     old value is the result. */
  tree i = var("i", t_int());
  // Char is narrower than int, so this cast cannot be skipped. The SAVE_EXPR evaluates the old
  // value once; it feeds the sum that is stored first and is then the value of the whole
  // COMPOUND_EXPR.
  tree narrow = build_unary_node(NOP_EXPR, t_char(), i);
  tree post = build_unary_operation(POSTINCREMENT_EXPR, narrow, 0);
  ASSERT_EQ(post->code, COMPOUND_EXPR);
  EXPECT_EQ(post->type, t_char());
  EXPECT_EQ(tree_operand(post, 1)->code, SAVE_EXPR);

  /* A pointer to void steps by 1, quietly unless -Wpointer-arith. */
  tree vp = var("vp", sn(SN_PTR_TYPE));
  tree step;
  EXPECT_EQ(messages_of([&] { step = build_unary_operation(PREINCREMENT_EXPR, vp, 0); }), "");
  // The step is a number of bytes, so 1 means no scaling.
  EXPECT_EQ(cst_value(tree_operand(step, 1)), 1);

  /* (k ? a : b) += x: x is computed once, before either branch. */
  pedantic_flag = 1;
  // The assignment is distributed over the branches, roughly as (x, k ? (a += x) : (b += x)). The
  // first part has type void because it is there to evaluate x, not to give a value.
  tree k = var("k", t_int()), a = var("a", t_int()), b = var("b", t_int());
  tree cond = build(COND_EXPR, t_int(), k, a, b);
  tree assign;
  EXPECT_EQ(messages_of([&] {
              assign = build_assignment_expression(cond, PLUS_EXPR, var("x", t_int()));
            }),
            "ISO C forbids use of conditional expressions as lvalues");
  ASSERT_EQ(assign->code, COMPOUND_EXPR);
  EXPECT_EQ(tree_operand(assign, 0)->type, void_type());
  EXPECT_EQ(tree_operand(assign, 1)->code, COND_EXPR);
}
