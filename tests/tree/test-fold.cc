/* Tests of fold's common steps (constants, canonical order, truth
   operations on truth values, operations moved into compounds and
   conditionals, the codes fold handles itself) and of the shared
   helpers: operand equality, non-lvalue marking, kept side effects,
   cheap and non-negative operands. */
#include "tests/tree/test-fold-helpers.h"

using namespace fold_test;

namespace {

// Builds small expression trees, passes them to fold or to one of its helpers, and compares the
// outcome with an expected node, number or printed form such as (plus x 2). The larger groups sit
// in tables of captureless lambdas, so a tree is built only when its case runs inside the test.
// Some tests first set globals such as pedantic_flag, strict_lvalue_rules or current_scope, and
// the results they expect hold only under those settings.
struct Fold : FoldTest {};

// Starts from a zeroed value and sets the same two words each time, so two results are alike word
// for word. The NaN case in OperandEquality needs this, because numerically a NaN is not even
// equal to itself.
ereal_value nan_value()
{
  ereal_value v = {};
  v.word[5] = 0x7fff;
  v.word[4] = 0xc000;
  return v;
}

// Wraps x in a SAVE_EXPR of x's type and sets the side-effects flag by hand. The flag matters to
// OperandEquality, which expects a saved expression to equal itself in spite of it.
tree saved(tree x)
{
  tree s = build(SAVE_EXPR, x->type, x, nullptr, nullptr);
  s->f.side_effects_flag = 1;
  return s;
}

TEST_F(Fold, OperandEquality)
{
  // only_const goes in as the third argument, and with it set x no longer equals x while two
  // separately built constants 5 still do. var("a") makes a new declaration at each call, so the
  // shared name does not make the two equal.
  static const struct {
    const char *what;
    tree (*a)();
    tree (*b)();
    int only_const, equal;
  } cases[] = {
      {"x and (unsigned) x differ in signedness", [] { return vx(); },
       [] { return N(NOP_EXPR, vx(), t_uint()); }, 0, 0},
      {"(long) x is x: the same mode", [] { return N(NOP_EXPR, vx(), t_long()); },
       [] { return vx(); }, 0, 1},
      {"a + b equals b + a", [] { return B(PLUS_EXPR, vx(), vy()); },
       [] { return B(PLUS_EXPR, vy(), vx()); }, 0, 1},
      {"a - b is not b - a", [] { return B(MINUS_EXPR, vx(), vy()); },
       [] { return B(MINUS_EXPR, vy(), vx()); }, 0, 0},
      {"a < b is not b > a", [] { return C(LT_EXPR, vx(), vy()); },
       [] { return C(GT_EXPR, vy(), vx()); }, 0, 0},
      {"5 with constant overflow is not 5",
       [] { tree c = I(5); set_tree_constant_overflow(c, 1); return c; }, [] { return I(5); }, 0, 0},
      {"two constants 5", [] { return I(5); }, [] { return I(5); }, 1, 1},
      {"0.0 and -0.0 differ", [] { return R("0.0"); }, [] { return R("-0.0"); }, 0, 0},
      {"NaNs with the same bytes are equal",
       [] { return make_real_constant(t_double(), nan_value()); },
       [] { return make_real_constant(t_double(), nan_value()); }, 0, 1},
      {"distinct declarations", [] { return var("a"); }, [] { return var("a"); }, 0, 0},
      {"the same declaration", [] { return vx(); }, [] { return vx(); }, 0, 1},
      {"the same declaration, constants only", [] { return vx(); }, [] { return vx(); }, 1, 0},
      {"equal strings", [] { tree s = make_string_constant(3, "abc"); s->type = t_char(); return s; },
       [] { tree s = make_string_constant(3, "abc"); s->type = t_char(); return s; }, 1, 1},
      {"addresses of one object",
       [] { tree a = N(ADDR_EXPR, vx(), pointer_type_to(t_int())); a->f.constant_flag = 1; return a; },
       [] { tree a = N(ADDR_EXPR, vx(), pointer_type_to(t_int())); a->f.constant_flag = 1; return a; },
       1, 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(operand_values_equal_p(c.a(), c.b(), c.only_const), c.equal) << c.what;
  // Both arguments are the very same node here, so identity alone must not decide. Two runs of f()
  // may give two values, while a save_expr is evaluated once and its value reused.
  tree f = call("f");
  EXPECT_EQ(operand_values_equal_p(f, f, 0), 0) << "a call has side effects";
  tree s = saved(B(PLUS_EXPR, vx(), vy()));
  EXPECT_EQ(operand_values_equal_p(s, s, 0), 1) << "a save_expr is itself";
  EXPECT_EQ(operand_values_equal_p(s, s, 1), 0) << "not a constant";
}

TEST_F(Fold, ComparisonOperandMatchesNarrowedOperand)
{
  /* (int) c against c itself widened the same way. */
  tree c = vc();
  // The two conversions are separate nodes over one c, so the match cannot come from comparing
  // pointers.
  tree wide = N(NOP_EXPR, c, t_int());
  EXPECT_EQ(comparison_operand_matches_p(wide, N(NOP_EXPR, c, t_int()), I(0)), 1);
  EXPECT_EQ(comparison_operand_matches_p(vx(), vy(), I(0)), 0);
}

TEST_F(Fold, MarkingAndKeptSideEffects)
{
  tree five = I(5);
  EXPECT_EQ(mark_not_lvalue(five), five);
  tree m = mark_not_lvalue(vx());
  EXPECT_EQ(show(m), "(non_lvalue x)");
  EXPECT_EQ(m->type, t_int());
  EXPECT_EQ(show(result_keeping_side_effects(t_int(), I(0), call("f"))), "(compound f() 0)");
  // x has no side effects to keep, so it is dropped and the bare 0 remains, whereas f() above has
  // to stay in front of the 0.
  EXPECT_EQ(show(result_keeping_side_effects(t_int(), I(0), vx())), "0");
  EXPECT_EQ(show(result_keeping_side_effects_if_pedantic(t_int(), vy(), vx())), "y");
  strict_lvalue_rules = 1;
  EXPECT_EQ(show(mark_not_lvalue_if_pedantic(vy())), "(non_lvalue y)");
  // For int the shared node for one is expected, so identity is checked; unsigned needs a constant
  // of its own type.
  EXPECT_EQ(truth_constant_of_type(1, t_int()), sn(SN_INTEGER_ONE));
  EXPECT_EQ(show(truth_constant_of_type(1, t_uint())), "u:1");
}

TEST_F(Fold, CheapAndNonNegativeOperands)
{
  tree global = var("g");
  global->f.public_flag = 1;
  tree st = var("s");
  st->f.static_flag = 1;
  // A static that is also marked register counts as cheap, unlike the plain static s and the
  // public g.
  tree reg_st = var("r");
  reg_st->f.static_flag = 1;
  reg_st->decl.regdecl_flag = 1;
  EXPECT_EQ(cheap_operand_p(global), 0);
  EXPECT_EQ(cheap_operand_p(vx()), 1);
  EXPECT_EQ(cheap_operand_p(st), 0);
  EXPECT_EQ(cheap_operand_p(reg_st), 1);
  EXPECT_EQ(cheap_operand_p(N(NOP_EXPR, vx(), t_long())), 1);
  // A result of 0 means "not proved", not "negative": (unsigned) x gives 0 although no unsigned
  // value is below zero.
  EXPECT_EQ(expr_known_nonnegative_p(N(NOP_EXPR, vx(), t_uint())), 0);
  EXPECT_EQ(expr_known_nonnegative_p(C(LT_EXPR, vx(), vy())), 1);
  // max(x, 0) is at least 0 whatever x is, so one non-negative operand is enough. min(x, 0) is -1
  // for x = -1, so there one is not.
  EXPECT_EQ(expr_known_nonnegative_p(B(MAX_EXPR, vx(), I(0))), 1);
  EXPECT_EQ(expr_known_nonnegative_p(B(MIN_EXPR, vx(), I(0))), 0);
  EXPECT_EQ(expr_known_nonnegative_p(I(-1)), 0);
}

TEST_F(Fold, ConstantsAndRtlAreReturned)
{
  // The checks compare nodes, not printed text: a constant has to come back as itself, not as an
  // equal copy.
  tree c = I(7), r = R("1.5");
  EXPECT_EQ(fold(c), c);
  EXPECT_EQ(fold(r), r);
  tree rtl_expr = build(RTL_EXPR, t_int(), nullptr, nullptr);
  EXPECT_EQ(fold(rtl_expr), rtl_expr);
}

TEST_F(Fold, ErrorOperandsAreLeftAlone)
{
  tree err = error_mark_node();
  for (tree_code code : {PLUS_EXPR, LT_EXPR, BIT_AND_EXPR, TRUTH_ANDIF_EXPR}) {
    tree t = build(code, t_int(), err, I(1));
    EXPECT_EQ(fold(t), t) << node_code_names[code];
  }
  // The error sits in an arm this time, under an ordinary condition, and must still stop the fold.
  tree c = build(COND_EXPR, t_int(), vz(), err, I(1));
  EXPECT_EQ(fold(c), c);
}

TEST_F(Fold, ConstantGoesSecondInPlace)
{
  // fold swaps the operands of t itself, so whoever still holds the unfolded tree sees the new
  // order as well.
  tree t = B(PLUS_EXPR, I(2), vx());
  EXPECT_EQ(F(t), "(plus x 2)");
  EXPECT_EQ(show(t), "(plus x 2)") << "the node given is reordered too";
}

TEST_F(Fold, CommonSteps)
{
  // Wrappers such as nop, save and non_lvalue are part of the expected text. In the xor case,
  // equality of two truth values is the opposite of xor, and the inversion goes into the first
  // comparison, turning x < y into x >= y. With x=1, y=2, z=3 the operands are 1 and 0, so ==
  // gives 0, and so does 0 xor 0.
  static const fold_case cases[] = {
      {"(a < b) & (c < d) is a truth and",
       [] { return B(BIT_AND_EXPR, C(LT_EXPR, vx(), vy()), C(LT_EXPR, vz(), vx())); },
       "(truth_and (lt x y) (lt z x))"},
      {"(a < b) == (c < d) is the inverted xor",
       [] { return C(EQ_EXPR, C(LT_EXPR, vx(), vy()), C(LT_EXPR, vz(), vx())); },
       "(truth_xor (ge x y) (lt z x))"},
      {"-(a, b) moves inside the compound",
       [] { return N(NEGATE_EXPR, B(COMPOUND_EXPR, call("f"), vy())); }, "(compound f() (negate y))"},
      {"-(c ? x : y) moves into the arms",
       [] { return N(NEGATE_EXPR, Q(vz(), vx(), vy())); }, "(cond z (negate x) (negate y))"},
      {"x + (c ? 1 : 2) is distributed without saving x",
       [] { return B(PLUS_EXPR, vx(), Q(vz(), I(1), I(2))); }, "(cond z (plus x 1) (plus x 2))"},
      {"compound (f (), 0) keeps its side effects",
       [] { return B(COMPOUND_EXPR, call("f"), I(0)); }, "(compound f() 0)"},
      {"(1, 0) is no null pointer constant",
       [] { return B(COMPOUND_EXPR, I(1), I(0)); }, "(nop 0)"},
      {"(1, x) gives x", [] { return B(COMPOUND_EXPR, I(1), vx()); }, "x"},
      {"complex parts: the real part keeps the imaginary part's side effects",
       [] {
         // g() is the part that is not wanted, but as a call it must still run, so it goes first
         // in a compound and f() supplies the value.
         tree ct = sn(SN_COMPLEX_INT);
         return N(REALPART_EXPR, build(COMPLEX_EXPR, ct, call("f"), call("g")), t_int());
       },
       "(compound g() f())"},
      {"conj of a complex_expr negates the imaginary part",
       [] {
         tree ct = sn(SN_COMPLEX_INT);
         return N(CONJ_EXPR, build(COMPLEX_EXPR, ct, vx(), vy()));
       },
       "(complex x (negate y))"},
      {"imagpart of a non-complex value is 0",
       [] { return N(IMAGPART_EXPR, vx()); }, "0"},
      {"x + (a < b) is distributed over the comparison's two values",
       [] { return B(PLUS_EXPR, vx(), C(LT_EXPR, vy(), vz())); },
       "(cond (lt y z) (plus x 1) (non_lvalue x))"},
      {"a cleanup point without cleanups is its operand",
       [] { return N(CLEANUP_POINT_EXPR, B(PLUS_EXPR, vx(), vy())); }, "(plus x y)"},
      {"the real part of a complex constant",
       [] {
         tree c = make_complex_constant(sn(SN_COMPLEX_INT), I(3), I(4));
         return N(REALPART_EXPR, c, t_int());
       },
       "3"},
      {"complex equality compares the parts",
       [] {
         // Each side is needed for both its real and its imaginary part, so both are saved to be
         // evaluated once. The andif skips the imaginary parts when the real ones differ.
         tree ct = sn(SN_COMPLEX_INT);
         static tree zc = var("zc", ct);
         return C(EQ_EXPR, zc, build(COMPLEX_EXPR, ct, vx(), vy()));
       },
       "(truth_andif (eq (realpart (save zc)) (realpart (save (complex x y)))) "
       "(eq (imagpart (save zc)) (imagpart (save (complex x y)))))"},
      {"complex_expr of constants is a constant",
       [] { return build(COMPLEX_EXPR, sn(SN_COMPLEX_INT), I(1), I(2)); }, "complex_cst"},
  };
  RUN_CASES(cases);
}

TEST_F(Fold, CompoundUnderPedanticIsKept)
{
  // Without this flag the same tree folds to (nop 0), as CommonSteps shows.
  pedantic_flag = 1;
  EXPECT_EQ(F(B(COMPOUND_EXPR, I(1), I(0))), "(compound 1 0)");
}

TEST_F(Fold, DistributionSavesAnExpensiveOperandInsideFunctions)
{
  tree p = var("p", pointer_type_to(t_int()));
  // Makes a new node per call, since fold may change the tree it is given.
  auto deref = [&] { return N(INDIRECT_REF, p, t_int()); };
  // Both arms need *p, so it is saved, and the leading compound evaluates the save before the
  // branch on z. A plain x, as in CommonSteps, is simply repeated.
  EXPECT_EQ(F(B(PLUS_EXPR, deref(), Q(vz(), I(1), I(2)))),
            "(compound (convert (save (indirect_ref p))) "
            "(cond z (plus (save (indirect_ref p)) 1) (plus (save (indirect_ref p)) 2)))");
  // At file scope no save is made: *p is repeated in the arms, and a call is not distributed at
  // all.
  current_scope = file_scope;
  EXPECT_EQ(F(B(PLUS_EXPR, deref(), Q(vz(), I(1), I(2)))),
            "(cond z (plus (indirect_ref p) 1) (plus (indirect_ref p) 2))");
  EXPECT_EQ(F(B(PLUS_EXPR, call("f"), Q(vz(), I(1), I(2)))), "(plus f() (cond z 1 2))")
      << "at file scope side effects are never put in both arms";
}

TEST_F(Fold, DeepConditionalsAreNotMultipliedOut)
{
  // The loop nests 26 conditionals, one more than the limit of 25 used below. Distributing the
  // addition would copy this tree into both arms of the other conditional.
  tree deep = I(1);
  for (int i = 0; i < 26; i++)
    deep = Q(vz(), deep, I(i));
  tree t = B(PLUS_EXPR, Q(vy(), I(1), I(2)), deep);
  EXPECT_EQ(fold(t)->code, PLUS_EXPR);
  // The count stops at the limit, so 26 levels report 25; below the limit it is exact.
  EXPECT_EQ(count_nested_conditionals(deep, 25), 25);
  EXPECT_EQ(count_nested_conditionals(Q(vz(), Q(vy(), I(1), I(2)), I(3)), 25), 2);
  EXPECT_EQ(count_nested_conditionals(vx(), 25), 0);
}

TEST_F(Fold, ConversionOfConditionalMovesBackOutOnlyForNonIntegers)
{
  // For integers the widening goes into the arms and absorbs the inner step, so c converts
  // straight to long. For reals one outer conversion remains around the conditional. Printed
  // conversions show no type, hence the separate check for float.
  tree c2 = var("c2", t_schar());
  tree ints = N(NOP_EXPR, Q(vz(), N(NOP_EXPR, vc(), t_int()), N(NOP_EXPR, c2, t_int())), t_long());
  EXPECT_EQ(F(ints), "(cond z (nop c) (nop c2))");
  tree reals = N(NOP_EXPR, Q(vz(), N(NOP_EXPR, vd(), t_float()), N(NOP_EXPR, ve(), t_float())),
                 t_double());
  tree r = fold(reals);
  EXPECT_EQ(show(r), "(nop (cond z (nop d) (nop e)))");
  EXPECT_EQ(tree_operand(r, 0)->type, t_float());
}

TEST_F(Fold, DropSavedConversionCompounds)
{
  // inner has the shape seen in the distribution test: a conversion of the save, then the value.
  // Passing the same s tells the helper which conversion may go, and y replaces the whole
  // compound.
  tree s = saved(vx());
  tree inner = build(COMPOUND_EXPR, t_int(), N(CONVERT_EXPR, s, void_type()), vy());
  tree c = Q(vz(), inner, I(1));
  EXPECT_EQ(show(drop_saved_conversion_compounds(c, s)), "(cond z y 1)");
}

}  // namespace
