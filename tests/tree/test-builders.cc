/* Tests of lists, chains and the node builders (their flag rules), save
   expressions and stabilisation, placeholders, and the context, callee,
   narrowing, file-level name and set-constructor queries. */
#include "tests/tree/tree-test-setup.h"

namespace {

// These tests put small expression trees together by hand and ask the node builders and tree
// queries about them. Much rests on the constant, readonly and side-effect flags: the builders
// derive them from the operands, and later queries decide by them whether an expression may be
// evaluated twice. Where a builder does not set a flag itself, the helpers or the test set it
// before the node is used as an operand. Results are often compared by pointer, since returning
// the same node is part of what is promised.
struct Builders : TreeTest {};

tree var(const char *name, tree type = nullptr)
{
  return make_decl_node(VAR_DECL, id(name), type ? type : sit(SIT_INT));
}

// The flag is set by hand after building, so the variable counts as one whose value does not
// change.
tree readonly_var(const char *name, tree type = nullptr)
{
  tree v = var(name, type);
  v->f.readonly_flag = 1;
  return v;
}

// Builds a call the way the queries expect to find it. The address is marked constant by hand
// because build_unary_node leaves an ADDR_EXPR unmarked, and the call gets its side effects by
// hand because build leaves them clear for CALL_EXPR.
tree call_of(tree fn, tree args)
{
  tree addr = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
  addr->f.constant_flag = 1;
  tree c = build(CALL_EXPR, sit(SIT_INT), addr, args);
  c->f.side_effects_flag = 1;
  return c;
}

tree function(const char *name)
{
  return make_decl_node(FUNCTION_DECL, id(name), function_type_of(sit(SIT_INT), nullptr));
}

TEST_F(Builders, BuildFlagRules)
{
  static const struct {
    const char *what;
    // A function, so that each row builds its nodes when its turn comes in the loop and not while
    // the table is set up.
    tree (*make)();
    bool constant, readonly, side_effects;
  } cases[] = {
      {"constant + constant",
       [] { return build(PLUS_EXPR, sit(SIT_INT), int_cst(1), int_cst(2)); }, true, false, false},
      {"readonly + readonly",
       [] { return build(PLUS_EXPR, sit(SIT_INT), readonly_var("a"), readonly_var("b")); },
       false, true, false},
      {"constant + null",
       [] { return build(PLUS_EXPR, sit(SIT_INT), int_cst(1), nullptr); }, true, false, false},
      {"x = y has side effects",
       [] { return build(MODIFY_EXPR, sit(SIT_INT), var("x"), var("y")); }, false, false, true},
      {"call with constant operands is not constant",
       [] {
         tree fn = function("g");
         tree addr = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
         addr->f.constant_flag = 1;
         return build(CALL_EXPR, sit(SIT_INT), addr, nullptr);
       },
       false, false, false},
      {"comparison of constants",
       [] { return build(LT_EXPR, sit(SIT_INT), int_cst(1), int_cst(2)); }, true, false, false},
      {"cond of constants: expression class",
       [] { return build(COND_EXPR, sit(SIT_INT), int_cst(1), int_cst(2), int_cst(3)); },
       false, false, false},
      {"side effects come from operands",
       [] {
         // The addition has no side effects of its own; the flag must come up from the assignment
         // in its first operand.
         tree x = var("x");
         return build(PLUS_EXPR, sit(SIT_INT), build(MODIFY_EXPR, sit(SIT_INT), x, x), x);
       },
       false, false, true},
      {"rtl operands are not looked at",
       [] { return build(SAVE_EXPR, sit(SIT_INT), int_cst(1), nullptr, var("x")); }, false,
       false, false},
  };
  // All three flags are checked in each row, so a rule that sets one too many is caught as well. A
  // null operand does not spoil constness, but COND_EXPR stays unmarked even with three constants.
  for (const auto &c : cases) {
    tree t = c.make();
    EXPECT_EQ((bool) t->f.constant_flag, c.constant) << c.what;
    EXPECT_EQ((bool) t->f.readonly_flag, c.readonly) << c.what;
    EXPECT_EQ((bool) t->f.side_effects_flag, c.side_effects) << c.what;
  }
  // A one-operand NEGATE_EXPR has to go through build_unary_node, and build stops on it.
  // RETURN_EXPR is accepted with its single operand and has side effects even when that is null.
  EXPECT_EXIT(build(NEGATE_EXPR, sit(SIT_INT), int_cst(1)), testing::ExitedWithCode(1),
              "Internal compiler error in build");
  tree r = build(RETURN_EXPR, void_type(), nullptr);
  EXPECT_TRUE(r->f.side_effects_flag);
}

TEST_F(Builders, UnaryFlagRules)
{
  // A pointer that does not change says nothing about the object it points to, so the readonly
  // flag must not pass through the dereference.
  tree p = readonly_var("p", pointer_type_to(sit(SIT_INT)));
  tree deref = build_unary_node(INDIRECT_REF, sit(SIT_INT), p);
  EXPECT_FALSE(deref->f.readonly_flag);
  EXPECT_TRUE(build_unary_node(NEGATE_EXPR, sit(SIT_INT), int_cst(3))->f.constant_flag);
  EXPECT_FALSE(build_unary_node(NEGATE_EXPR, sit(SIT_INT), var("x"))->f.constant_flag);
  EXPECT_TRUE(build_unary_node(NEGATE_EXPR, sit(SIT_INT), readonly_var("r"))->f.readonly_flag);
  // An increment writes its operand, so it has side effects and must not inherit readonly from it.
  tree inc = build_unary_node(POSTINCREMENT_EXPR, sit(SIT_INT), readonly_var("r"));
  EXPECT_TRUE(inc->f.side_effects_flag);
  EXPECT_FALSE(inc->f.readonly_flag);
  EXPECT_EQ(tree_size(deref), 40u);
  // An address is not marked constant even for a constant operand; whoever builds it has to
  // decide, as call_of does.
  EXPECT_FALSE(build_unary_node(ADDR_EXPR, sit(SIT_INT), int_cst(1))->f.constant_flag);
}

TEST_F(Builders, Chains)
{
  tree a = make_list_node(nullptr, int_cst(1)), b = make_list_node(nullptr, int_cst(2));
  tree c = cons_list_node(id("p"), int_cst(3), nullptr);
  // A null chain on either side gives back the other one. Otherwise the first chain is changed in
  // place and its head returned.
  EXPECT_EQ(append_chain(nullptr, b), b);
  EXPECT_EQ(append_chain(a, nullptr), a);
  EXPECT_EQ(a->chain, nullptr);
  EXPECT_EQ(append_chain(a, b), a);
  // Appending walks to the end of the first chain, giving a, b, c, and not a, c.
  append_chain(a, c);
  EXPECT_EQ(chain_length(a), 3);
  EXPECT_EQ(last_in_chain(a), c);
  EXPECT_EQ(last_in_chain(nullptr), nullptr);
  EXPECT_EQ(list_node_with_purpose(id("p"), a), c);
  EXPECT_EQ(list_node_with_value(b->list.value, a), b);
  EXPECT_TRUE(chain_contains(b, a));
  EXPECT_TRUE(chain_contains_purpose(id("p"), a));
  EXPECT_FALSE(chain_contains_value(int_cst(1), a)); /* by pointer */
  // Makes a new list whose values are the nodes of the old chain, so the old links stay as they
  // were.
  tree l = list_of_chain_nodes(a);
  EXPECT_EQ(chain_length(l), 3);
  EXPECT_EQ(l->chain->list.value, b);
  // Reversal relinks the same nodes, so a is now the tail and its chain null; code that still
  // holds a as the head would see one node.
  tree r = reverse_chain(a);
  EXPECT_EQ(r, c);
  EXPECT_EQ(c->chain, b);
  EXPECT_EQ(a->chain, nullptr);
  tree single = make_list_node(nullptr, nullptr);
  EXPECT_EQ(reverse_chain(single), single);
  EXPECT_EQ(single->chain, nullptr);
  tree v = make_tree_vector(3);
  EXPECT_EQ(v->vec.length, 3);
  EXPECT_EQ(v->vec.elements[2], nullptr);
}

TEST_F(Builders, DeclarationsAndBlocks)
{
  tree v = make_decl_node(VAR_DECL, id("v"), sit(SIT_INT));
  EXPECT_EQ(cst_value(v->decl.size_unit), 8);
  // A variable gets its size when it is built, but a type declaration occupies no storage and has
  // none.
  tree t = make_decl_node(TYPE_DECL, id("t"), sit(SIT_INT));
  EXPECT_EQ(t->decl.size, nullptr);
  tree b = make_block_node(v, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(b->block.vars, v);
  EXPECT_EQ(set_decl_attribute_list(v, cons_list_node(id("used"), nullptr, nullptr)), v);
  EXPECT_EQ(v->decl.attributes->list.purpose, id("used"));
  tree r = make_record(RECORD_TYPE, {make_field("a", sit(SIT_INT)), make_field("b", sit(SIT_INT))});
  EXPECT_EQ(count_field_decls(r), 2);
}

TEST_F(Builders, FileLocationWrapper)
{
  tree e = build(MODIFY_EXPR, sit(SIT_LONG), var("x"), int_cst(1));
  tree w = make_file_location_wrapper(e, "a.c", 5000, 70);
  // Line and column share one integer, with the column in the low 12 bits: 5000 * 4096 + 70 =
  // 20480070.
  EXPECT_EQ(w->exp.complexity, 5000 * 4096 + 70);
  EXPECT_EQ(tree_operand(w, 1), id("a.c"));
  EXPECT_EQ(w->type, sit(SIT_LONG));
  EXPECT_TRUE(w->f.side_effects_flag);
  // A column over 4095 is cut to its low 12 bits so that it cannot spill into the line: 4097
  // becomes 1. A null file name stays null.
  tree n = make_file_location_wrapper(nullptr, nullptr, 1, 4097);
  EXPECT_EQ(tree_operand(n, 1), nullptr);
  EXPECT_EQ(n->exp.complexity, 4096 + 1);
}

TEST_F(Builders, ArrayElementCount)
{
  // The result is the highest index, one less than the number of elements: 9 for an array of 10.
  // An array without a domain has no such number and gives the error mark.
  EXPECT_EQ(cst_value(array_type_element_count(array_of(sit(SIT_INT), 10))), 9);
  EXPECT_EQ(array_type_element_count(array_type_of(sit(SIT_INT), nullptr)), error_mark_node());
}

/* Save expressions and stabilisation. */

TEST_F(Builders, WrapSaveExpr)
{
  EXPECT_EQ(cst_value(wrap_save_expr(int_cst(4))), 4);
  // Constants and unchanging values give the same result each time, so they come back without a
  // wrapper.
  tree sum = build(PLUS_EXPR, sit(SIT_INT), readonly_var("r"), int_cst(1));
  EXPECT_EQ(wrap_save_expr(sum), sum);
  tree call = build(PLUS_EXPR, sit(SIT_INT), call_of(function("f"), nullptr), int_cst(1));
  tree s = wrap_save_expr(call);
  ASSERT_EQ(s->code, SAVE_EXPR);
  EXPECT_TRUE(s->f.side_effects_flag);
  // The saved value does not change after the first evaluation, so the node is readonly although
  // it also has side effects.
  EXPECT_TRUE(s->f.readonly_flag);
  EXPECT_EQ(tree_operand(s, 0), call);
  // Adding a constant to an already saved value needs no second SAVE_EXPR.
  tree again = build(PLUS_EXPR, sit(SIT_INT), s, int_cst(2));
  EXPECT_EQ(wrap_save_expr(again), again);
  // A placeholder gets its object only later, so an expression holding one must not be saved: the
  // value for one object would be reused for another.
  tree ph = make_node(PLACEHOLDER_EXPR);
  ph->type = sit(SIT_INT);
  tree p = build(PLUS_EXPR, sit(SIT_INT), ph, var("v"));
  EXPECT_EQ(wrap_save_expr(p), p);
  tree u = wrap_unsave_expr(s);
  EXPECT_EQ(u->code, UNSAVE_EXPR);
  EXPECT_EQ(wrap_unsave_expr(u), u);
}

TEST_F(Builders, Unsaving)
{
  tree s = build(SAVE_EXPR, sit(SIT_INT), var("x"), nullptr, nullptr);
  // Any non-null pointer will do here, as the test looks only at whether the slot is cleared.
  tree_operand(s, 2) = (tree) s; /* stands for a saved rtx */
  tree p = build(SAVE_EXPR, sit(SIT_INT), var("y"), nullptr, nullptr);
  tree_operand(p, 2) = (tree) p;
  // This flag makes the saved value permanent, so unsaving clears the slot of s but must leave
  // that of p.
  p->f.asm_written_flag = 1;
  unsave_expression_now(build(PLUS_EXPR, sit(SIT_INT), s, p));
  EXPECT_EQ(tree_operand(s, 2), nullptr);
  EXPECT_EQ(tree_operand(p, 2), (tree) p);
  // Operand 3 holds the initialiser. Unsaving moves it back to operand 1 and clears operand 3, so
  // the target can be initialised again.
  tree t = build(TARGET_EXPR, sit(SIT_INT), var("slot"), nullptr, nullptr, int_cst(1));
  unsave_expr_1(t);
  EXPECT_EQ(cst_value(tree_operand(t, 1)), 1);
  EXPECT_EQ(tree_operand(t, 3), nullptr);
  // An RTL_EXPR with its first operand set cannot be evaluated again, so asking for it is an
  // internal error.
  tree r = build(RTL_EXPR, sit(SIT_INT), (tree) s, nullptr);
  EXPECT_EXIT(unsave_expr_1(r), testing::ExitedWithCode(1), "Internal");
}

TEST_F(Builders, ReevaluationHazard)
{
  // The answers are graded: 0 means the expression can be evaluated again, 1 that it cannot, and 2
  // that a SAVE_EXPR needs unsaving first. The addition takes the 2 of its operand over the 0 of
  // the constant, and null counts as 1.
  tree call = call_of(function("f"), cons_list_node(nullptr, int_cst(1), nullptr));
  EXPECT_EQ(reevaluation_hazard(call), 1);
  tree s = build(SAVE_EXPR, sit(SIT_INT), var("x"), nullptr, nullptr);
  EXPECT_EQ(reevaluation_hazard(build(PLUS_EXPR, sit(SIT_INT), s, int_cst(1))), 2);
  EXPECT_EQ(reevaluation_hazard(build(PLUS_EXPR, sit(SIT_INT), var("x"), int_cst(1))), 0);
  EXPECT_EQ(reevaluation_hazard(nullptr), 1);
}

TEST_F(Builders, Placeholders)
{
  tree ph = make_node(PLACEHOLDER_EXPR);
  EXPECT_TRUE(mentions_placeholder_p(ph));
  tree s = build(SAVE_EXPR, sit(SIT_INT), build(PLUS_EXPR, sit(SIT_INT), var("v"), int_cst(1)),
                 nullptr, nullptr);
  EXPECT_FALSE(mentions_placeholder_p(s));
  // On a SAVE_EXPR this flag records that no placeholder was found inside, so the repeated query
  // must give the same answer.
  EXPECT_TRUE(s->f.unsigned_flag);
  EXPECT_FALSE(mentions_placeholder_p(s));
  // WITH_RECORD_EXPR supplies the object, so a placeholder under it is no longer open.
  tree w = build(WITH_RECORD_EXPR, sit(SIT_INT), ph, var("r"));
  EXPECT_FALSE(mentions_placeholder_p(w));
  // Only the second operand gives a COMPOUND_EXPR its value, so a placeholder in the first does
  // not count.
  EXPECT_TRUE(mentions_placeholder_p(build(COMPOUND_EXPR, sit(SIT_INT), int_cst(1), ph)));
  EXPECT_FALSE(mentions_placeholder_p(build(COMPOUND_EXPR, sit(SIT_INT), ph, int_cst(1))));
}

TEST_F(Builders, SubstituteInExpr)
{
  tree rec = make_record(RECORD_TYPE, {make_field("len", sit(SIT_INT))});
  tree f = rec->typ.values;
  tree ph = make_node(PLACEHOLDER_EXPR);
  ph->type = rec;
  tree ref = build(COMPONENT_REF, sit(SIT_INT), ph, f);
  tree size = build(MULT_EXPR, sit(SIT_INT), ref, int_cst(8));
  tree x = var("x");
  // The whole reference placeholder.len is replaced, turning placeholder.len * 8 into x * 8. An
  // expression without such a reference comes back as the same node, not a copy.
  tree out = substitute_in_expr(size, f, x);
  ASSERT_EQ(out->code, MULT_EXPR);
  EXPECT_EQ(tree_operand(out, 0), x);
  EXPECT_EQ(substitute_in_expr(int_cst(3), f, x)->code, INTEGER_CST);
  tree plain = build(PLUS_EXPR, sit(SIT_INT), var("y"), int_cst(1));
  EXPECT_EQ(substitute_in_expr(plain, f, x), plain);
}

TEST_F(Builders, Stabilisation)
{
  tree i = var("i");
  // Division is saved even though its operands have no side effects, whereas the addition below is
  // rebuilt around its operands and not saved.
  tree div = build(TRUNC_DIV_EXPR, sit(SIT_INT), i, int_cst(4));
  EXPECT_EQ(stabilize_reference_1(div)->code, SAVE_EXPR);
  tree sum = build(PLUS_EXPR, sit(SIT_INT), i, int_cst(4));
  tree s = stabilize_reference_1(sum);
  EXPECT_NE(s, sum);
  EXPECT_EQ(s->code, PLUS_EXPR);
  EXPECT_EQ(tree_operand(s, 0), i);
  tree a = var("a", array_of(sit(SIT_INT), 4));
  // Models a[i++]. The increment must run once however often the reference is used, so only the
  // index is saved; the array stays as it is, because a saved copy could not be assigned to.
  tree inc = build(POSTINCREMENT_EXPR, sit(SIT_INT), i, int_cst(1));
  tree elt = build(ARRAY_REF, sit(SIT_INT), a, inc);
  elt->f.side_effects_flag = 1;
  tree r = make_reference_reusable(elt);
  ASSERT_EQ(r->code, ARRAY_REF);
  EXPECT_EQ(tree_operand(r, 0), a);
  EXPECT_EQ(tree_operand(r, 1)->code, SAVE_EXPR);
  EXPECT_EQ(tree_operand(tree_operand(r, 1), 0), inc);
  EXPECT_EQ(r->type, sit(SIT_INT));
  EXPECT_TRUE(r->f.side_effects_flag);
  EXPECT_EQ(make_reference_reusable(i), i);
}

TEST_F(Builders, ContainsCleanups)
{
  tree t = build(TARGET_EXPR, sit(SIT_INT), var("s"), int_cst(1), nullptr, nullptr);
  // Set before the sum is built, since build copies side effects from its operands at that moment.
  t->f.side_effects_flag = 1;
  tree sum = build(PLUS_EXPR, sit(SIT_INT), t, int_cst(1));
  EXPECT_EQ(contains_cleanups_p(sum), 1);
  EXPECT_EQ(contains_cleanups_p(build(PLUS_EXPR, sit(SIT_INT), var("x"), int_cst(1))), 0);
  // A CLEANUP_POINT_EXPR runs the cleanups of what it encloses, so none are left for the code
  // around it.
  tree cp = build_unary_node(CLEANUP_POINT_EXPR, sit(SIT_INT), t);
  cp->f.side_effects_flag = 1;
  EXPECT_EQ(contains_cleanups_p(cp), 0);
}

TEST_F(Builders, StaticAddresses)
{
  tree a = var("sa", array_of(sit(SIT_INT), 4));
  a->f.static_flag = 1;
  // A constant index into a static array gives a fixed address; a variable index or an automatic
  // variable does not.
  EXPECT_TRUE(address_is_static_p(build(ARRAY_REF, sit(SIT_INT), a, int_cst(2))));
  EXPECT_FALSE(address_is_static_p(build(ARRAY_REF, sit(SIT_INT), a, var("k"))));
  EXPECT_FALSE(address_is_static_p(var("auto_var")));
  EXPECT_TRUE(address_is_static_p(make_string_constant(1, "s")));
  EXPECT_TRUE(address_is_static_p(function("top")));
  tree bf = make_field("b", sit(SIT_INT), 3);
  // Called for its effect on bf, whose record is not needed itself. A field 3 bits wide has no
  // byte address of its own.
  make_record(RECORD_TYPE, {bf});
  EXPECT_FALSE(address_is_static_p(build(COMPONENT_REF, sit(SIT_INT), a, bf)));
}

/* Contexts, callees, narrowing. */

TEST_F(Builders, Contexts)
{
  tree f = function("outer");
  tree block = make_block_node(nullptr, nullptr, nullptr, f, nullptr);
  tree local = var("local");
  // The search for the function climbs from the variable to its block and from there to the
  // block's context f.
  local->decl.context = block;
  EXPECT_EQ(enclosing_function_decl(local), f);
  EXPECT_EQ(enclosing_function_decl(var("global")), nullptr);
  tree rec = make_node(RECORD_TYPE);
  tree member = var("m");
  member->decl.context = rec;
  EXPECT_EQ(decl_type_context(member), rec);
  // A function ends the search for an enclosing type with null, and a context that is no scope at
  // all, such as the constant below, is an internal error.
  EXPECT_EQ(decl_type_context(local), nullptr);
  EXPECT_EQ(containing_scope_of(member), rec);
  tree odd = var("odd");
  odd->decl.context = int_cst(1);
  EXPECT_EXIT(decl_type_context(odd), testing::ExitedWithCode(1), "decl_type_context");
}

TEST_F(Builders, Callee)
{
  tree g = function("g");
  EXPECT_EQ(get_callee_fndecl(call_of(g, nullptr)), g);
  tree fp = var("fp", pointer_type_to(g->type));
  // A readonly pointer with a known initial value can only hold that address, so the call resolves
  // to g. If it is volatile too, its value may change unseen and the callee is unknown.
  fp->f.readonly_flag = 1;
  fp->decl.initial = build_unary_node(ADDR_EXPR, pointer_type_to(g->type), g);
  EXPECT_EQ(get_callee_fndecl(build(CALL_EXPR, sit(SIT_INT), fp, nullptr)), g);
  fp->f.volatile_flag = 1;
  EXPECT_EQ(get_callee_fndecl(build(CALL_EXPR, sit(SIT_INT), fp, nullptr)), nullptr);
  EXPECT_EXIT(get_callee_fndecl(int_cst(1)), testing::ExitedWithCode(1), "get_callee_fndecl");
}

TEST_F(Builders, Narrowing)
{
  tree c = var("c", sit(SIT_CHAR));
  tree widened = build_unary_node(NOP_EXPR, sit(SIT_INT), c);
  EXPECT_EQ(strip_widening_conversions(widened, sit(SIT_INT)), c);
  tree i = var("i");
  // The outer conversion only widens and can be removed, but the inner one drops bits and must
  // stay: with i = 300 the char holds 44, not 300.
  tree narrowed = build_unary_node(NOP_EXPR, sit(SIT_CHAR), i);
  tree back = build_unary_node(NOP_EXPR, sit(SIT_INT), narrowed);
  EXPECT_EQ(strip_widening_conversions(back, sit(SIT_INT)), narrowed);
  // Starts at a value the function does not store, so the checks show that it is written: 1 when
  // the operand found is unsigned and 0 when it is signed.
  int uns = -1;
  tree u = var("u", sit(SIT_UNSIGNED_CHAR));
  EXPECT_EQ(strip_to_narrower_operand(build_unary_node(NOP_EXPR, sit(SIT_INT), u), &uns), u);
  EXPECT_EQ(uns, 1);
  EXPECT_EQ(strip_to_narrower_operand(widened, &uns), c);
  EXPECT_EQ(uns, 0);
}

TEST_F(Builders, FileFunctionNames)
{
  const char *file = current_input_file;
  // The global is restored before the check, so a failure there cannot leave the made-up name
  // behind.
  current_input_file = "a-b.c";
  tree name = file_function_name_for_kind('I');
  current_input_file = file;
  EXPECT_STREQ(identifier_string(name), "_GLOBAL__I_a_b.caaaaaa");
  // When a global object name is known it is used in place of the file name and kept as it is, so
  // the dash survives. It is reset because later names would be built from it too.
  first_global_object_name = "x-y";
  EXPECT_STREQ(identifier_string(file_function_name_for_kind('D')), "_GLOBAL__D_x-y");
  first_global_object_name = nullptr;
  // A writable array, because the name is changed in place. The dash and the space become
  // underscores, while $ and . are kept.
  char s[] = "a-b$c.d e";
  sanitize_symbol_name(s);
  EXPECT_STREQ(s, "a_b$c.d_e");
}

TEST_F(Builders, SetConstructors)
{
  // The domain 0 to 15 needs 16 bits. Layout rounds the type up to 8 bytes, but two bytes are
  // enough for the buffer below.
  tree domain = index_type_upto(int_cst(15));
  tree set = make_node(SET_TYPE);
  set->typ.values = domain;
  layout_type(set);
  EXPECT_EQ(bytes_of(set), 8);
  tree elts = cons_list_node(nullptr, int_cst(0), cons_list_node(nullptr, int_cst(9), nullptr));
  tree ctor = build(CONSTRUCTOR, set, nullptr, elts);
  unsigned char bytes[2];
  // Null means that every element was constant and is in the buffer. Element 9 goes to byte 9 / 8
  // = 1, bit 9 % 8 = 1, hence 0x02.
  EXPECT_EQ(set_constructor_to_bytes(ctor, bytes, 2), nullptr);
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[1], 0x02);
  // A node with a purpose is a range from purpose to value: 2 to 4 sets bits 2, 3 and 4, and 4 + 8
  // + 16 = 0x1c.
  tree range = build(CONSTRUCTOR, set, nullptr, cons_list_node(int_cst(2), int_cst(4), nullptr));
  EXPECT_EQ(set_constructor_to_bytes(range, bytes, 2), nullptr);
  EXPECT_EQ(bytes[0], 0x1c);
  tree x = var("x");
  tree mixed = build(CONSTRUCTOR, set, nullptr, cons_list_node(nullptr, x, nullptr));
  // Elements that are not constant cannot go into the bytes and come back as a list, which the
  // caller has to store at run time.
  tree rest = set_constructor_to_bytes(mixed, bytes, 2);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->list.value, x);
  // 20 lies outside the domain 0 to 15, so it is an error and no byte past the buffer may be
  // touched.
  tree bad = build(CONSTRUCTOR, set, nullptr, cons_list_node(nullptr, int_cst(20), nullptr));
  EXPECT_EXIT(set_constructor_to_bytes(bad, bytes, 2), testing::ExitedWithCode(1),
              "invalid initializer for bit string");
}

} // namespace
