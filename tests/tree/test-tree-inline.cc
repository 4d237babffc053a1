/* Tests of the tree walker and the tree inliner on small hand-built
   statement trees: the shape of an inlined call, argument binding, the
   inlining limits, recursion, and the walker's visited set. */
#include "tests/tree/tree-test-setup.h"

#include <string>
#include <vector>

namespace {

/* The C front end's rows of the statement codes, as its start-up
   writes them (name, class, operands). */
struct c_code_row { int code; const char *name; char cls; int ops; };
// The numbers have to agree with the statement codes the tests use, such as EXPR_STMT. The operand
// counts decide which operands the statement helper may write, and the names are what
// inlined_shape returns.
const c_code_row c_code_rows[] = {
  {152, "expr_stmt", 'e', 1}, {153, "compound_stmt", 'e', 1}, {154, "decl_stmt", 'e', 1},
  {155, "if_stmt", 'e', 3}, {156, "for_stmt", 'e', 4}, {157, "while_stmt", 'e', 2},
  {158, "do_stmt", 'e', 2}, {159, "return_stmt", 'e', 1}, {160, "break_stmt", 'e', 0},
  {161, "continue_stmt", 'e', 0}, {162, "switch_stmt", 'e', 3}, {163, "goto_stmt", 'e', 1},
  {164, "label_stmt", 'e', 1}, {165, "asm_stmt", 'e', 5}, {166, "scope_stmt", 'e', 1},
  {167, "file_stmt", 'e', 1}, {168, "case_label", 'e', 3}, {169, "stmt_expr", 'e', 1},
  {170, "compound_literal_expr", 'e', 1}, {171, "cleanup_stmt", 'e', 2},
};

struct TreeInline : TreeTest {
  void SetUp() override
  {
    TreeTest::SetUp();
    for (const c_code_row &r : c_code_rows) {
      node_class_table[r.code] = r.cls;
      node_operand_counts[r.code] = r.ops;
      node_code_names[r.code] = r.name;
    }
    // The parameter array outlives a single test, so the defaults are added only while it is still
    // null.
    if (!parameter_array)
      add_parameters(default_parameter_table, default_parameter_count);
    tree_inlining_enabled = 1;
    really_no_inline_flag = 0;          /* inlining on, as option decoding decides */
    function_being_compiled = nullptr;
    // The stack is emptied before the push, so it holds exactly one entry, which TearDown frees.
    source_location_top = nullptr;
    push_source_location("t.c", 0);
  }
  void TearDown() override
  {
    tree_inlining_enabled = 0;
    free(source_location_top);
    source_location_top = nullptr;
  }

  // An operand is stored only if the code has room for it. BREAK_STMT has a count of 0 and
  // SCOPE_STMT a count of 1, and an unguarded store would write past the operands of such a node.
  static tree statement(tree_code code, tree op0 = nullptr, tree op1 = nullptr)
  {
    tree t = make_node(code);
    if (node_operand_counts[code] > 0)
      tree_operand(t, 0) = op0;
    if (node_operand_counts[code] > 1)
      tree_operand(t, 1) = op1;
    return t;
  }
  // Links the nodes in the order given and returns the first, or null for an empty vector. The
  // test is written i + 1 < size because size - 1 would wrap around when the vector is empty.
  static tree chain(std::vector<tree> nodes)
  {
    for (size_t i = 0; i + 1 < nodes.size(); i++)
      nodes[i]->chain = nodes[i + 1];
    return nodes.empty() ? nullptr : nodes[0];
  }
  /* An inline function NAME (PARAMS of type int) -> RETURN_TYPE with
     BODY (a statement chain) and COUNT statements. */
  static tree function(const char *name, tree return_type, int params, int count)
  {
    tree arg_types = nullptr;
    for (int i = 0; i < params; i++)
      arg_types = cons_list_node(nullptr, int_type(), arg_types);
    tree fn = make_decl_node(FUNCTION_DECL, id(name),
                             function_type_of(return_type, arg_types));
    fn->decl.inline_flag = 1;
    // The count is whatever the test states and is not taken from the body. A body of one return
    // can thus stand for 30 or 31 statements in the limit tests.
    fn->decl.a.statement_count = count;
    // The inliner insists on a BLOCK here: CalleeWithoutBlockIsAnInternalError puts another node
    // in its place and gets an internal error.
    fn->decl.initial = make_node(BLOCK);
    fn->decl.filename = "callee.c";
    fn->decl.linenum = 10;
    std::vector<tree> parms;
    for (int i = 0; i < params; i++) {
      std::string pname = std::string(name) + "_p" + std::to_string(i);
      tree p = make_decl_node(PARM_DECL, id(pname.c_str()), int_type());
      p->decl.context = fn;
      parms.push_back(p);
    }
    fn->decl.arguments = chain(parms);
    // A void function gets no RESULT_DECL. The comparison is by pointer, so callers have to pass
    // the node that void_type() returns.
    if (return_type != void_type()) {
      fn->decl.result = make_decl_node(RESULT_DECL, nullptr, return_type);
      fn->decl.result->decl.context = fn;
    }
    return fn;
  }
  static tree call(tree fn, std::vector<tree> args)
  {
    tree list = nullptr;
    // Each cons puts its node in front, so walking the arguments backwards leaves the list in
    // source order. The test i-- > 0 lets an unsigned index stop at zero.
    for (size_t i = args.size(); i-- > 0;)
      list = cons_list_node(nullptr, args[i], list);
    tree address = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
    tree c = build(CALL_EXPR, fn->type->type, address, list);
    c->f.side_effects_flag = 1;
    return c;
  }
  /* A caller whose body is one expression statement of EXPR. */
  static tree caller(tree expr)
  {
    // The body is a COMPOUND_STMT holding one EXPR_STMT, and inlined_expression depends on exactly
    // this nesting.
    tree fn = make_decl_node(FUNCTION_DECL, id("caller"), function_type_of(void_type(), nullptr));
    fn->decl.initial = make_node(BLOCK);
    fn->decl.saved_tree = statement(COMPOUND_STMT, statement(EXPR_STMT, expr));
    return fn;
  }
  // Returns whatever now stands in the slot where the caller had its expression: the call itself
  // if it was not inlined, or the wrapper that replaced it. It fits only functions built by
  // caller().
  static tree inlined_expression(tree caller_fn)
  {
    return tree_operand(tree_operand(caller_fn->decl.saved_tree, 0), 0);
  }
  /* Code names of the inlined compound statement's body. */
  static std::vector<std::string> inlined_shape(tree caller_fn)
  {
    // The path down is wrapper, STMT_EXPR, COMPOUND_STMT, then its chain of statements. The checks
    // are EXPECT because the ASSERT forms need a function that returns void.
    tree wrapper = inlined_expression(caller_fn);
    EXPECT_EQ(wrapper->code, EXPR_WITH_FILE_LOCATION);
    tree stmt_expr = tree_operand(wrapper, 0);
    EXPECT_EQ(stmt_expr->code, STMT_EXPR);
    std::vector<std::string> shape;
    for (tree s = tree_operand(tree_operand(stmt_expr, 0), 0); s; s = s->chain)
      shape.push_back(node_code_names[s->code]);
    return shape;
  }
  // The walk gets no visited set, so a call reached by two paths counts twice. The callback always
  // returns null, which keeps the walk going to the end.
  static int count_calls_to(tree body, tree fn)
  {
    struct counter { tree fn; int n; } c = {fn, 0};
    walk_tree(&body, [](tree *slot, int *, void *data) -> tree {
      auto *c = (counter *) data;
      if ((*slot)->code == CALL_EXPR && get_callee_fndecl(*slot) == c->fn)
        c->n++;
      return nullptr;
    }, &c, nullptr);
    return c.n;
  }
};

TEST_F(TreeInline, InlinedCallHasTheFixedShape)
{
  tree sq = function("sq", int_type(), 1, 2);
  tree x = sq->decl.arguments;
  sq->decl.saved_tree = statement(COMPOUND_STMT,
      statement(RETURN_STMT, build(MULT_EXPR, int_type(), x, x)));
  tree f = caller(call(sq, {int_cst(3)}));
  inline_calls_in_function(f);
  // The first declaration is the parameter's variable. The second belongs to the returned value,
  // as does the expression after the label: a void callee has neither. The label is where copied
  // return statements jump to.
  EXPECT_EQ(inlined_shape(f), (std::vector<std::string>{
      "scope_stmt", "decl_stmt", "decl_stmt", "compound_stmt", "label_stmt",
      "expr_stmt", "scope_stmt"}));
  tree body = tree_operand(tree_operand(tree_operand(inlined_expression(f), 0), 0), 0);
  tree open = body;
  EXPECT_TRUE(open->f.lang_flag_0);
  EXPECT_TRUE(open->f.lang_flag_3);
  tree block = tree_operand(open, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->block.abstract_origin, sq);
  /* The parameter's variable carries the argument as initial value. */
  tree var = tree_operand(open->chain, 0);
  EXPECT_EQ(var->code, VAR_DECL);
  EXPECT_EQ(var->decl.abstract_origin, x);
  EXPECT_EQ(cst_value(var->decl.initial), 3);
  EXPECT_EQ(block->block.vars, var);
  /* The copied return stores its value and jumps to the return label. */
  tree copy = open->chain->chain->chain;
  tree store = tree_operand(copy, 0);
  EXPECT_EQ(store->code, EXPR_STMT);
  EXPECT_TRUE(store->f.lang_flag_1);
  tree product = tree_operand(store, 0);
  EXPECT_EQ(product->code, MULT_EXPR);
  // The body multiplied x by itself, and in the copy the operand has to be the new variable
  // instead of the callee's own parameter.
  EXPECT_EQ(tree_operand(product, 0), var);
  EXPECT_EQ(store->chain->code, GOTO_STMT);
  EXPECT_TRUE(store->chain->f.lang_flag_0);
  tree label = copy->chain;
  // The goto and the label have to name the same node, or the jump would have no target inside the
  // copy.
  EXPECT_EQ(tree_operand(store->chain, 0), tree_operand(label, 0));
  /* The original body is untouched and the statement count grew. */
  EXPECT_EQ(tree_operand(tree_operand(tree_operand(sq->decl.saved_tree, 0), 0), 0), x);
  EXPECT_EQ(f->decl.a.statement_count, 2);
  EXPECT_FALSE(sq->decl.uninlinable_flag);
}

TEST_F(TreeInline, ReadOnlyParameterGivenAConstantIsReplacedByIt)
{
  tree sq = function("sq", int_type(), 1, 2);
  tree x = sq->decl.arguments;
  // With a read-only parameter and a constant argument no variable is needed: x + 1 called with 4
  // becomes 4 + 1. That leaves one declaration instead of two. The body is a bare return, so its
  // store and goto stand directly in the outer chain.
  x->f.readonly_flag = 1;
  sq->decl.saved_tree = statement(RETURN_STMT, build(PLUS_EXPR, int_type(), x, int_cst(1)));
  tree f = caller(call(sq, {int_cst(4)}));
  inline_calls_in_function(f);
  EXPECT_EQ(inlined_shape(f), (std::vector<std::string>{
      "scope_stmt", "decl_stmt", "expr_stmt", "goto_stmt", "label_stmt", "expr_stmt",
      "scope_stmt"}));
  tree store = tree_operand(tree_operand(tree_operand(inlined_expression(f), 0), 0), 0)
                   ->chain->chain;
  tree sum = tree_operand(store, 0);
  EXPECT_EQ(cst_value(tree_operand(sum, 0)), 4);
}

TEST_F(TreeInline, AddressableParameterGetsAVariable)
{
  tree sq = function("sq", int_type(), 1, 2);
  tree x = sq->decl.arguments;
  x->f.readonly_flag = 1;
  // Code that takes the address of a parameter needs an object in memory, so a constant cannot
  // stand in for it even when it is read-only. Both declarations are therefore back.
  x->f.addressable_flag = 1;
  sq->decl.saved_tree = statement(RETURN_STMT, x);
  tree f = caller(call(sq, {int_cst(4)}));
  inline_calls_in_function(f);
  std::vector<std::string> shape = inlined_shape(f);
  ASSERT_GE(shape.size(), 3u);
  EXPECT_EQ(shape[1], "decl_stmt");
  EXPECT_EQ(shape[2], "decl_stmt");
}

TEST_F(TreeInline, VoidCalleeHasNoResultAndExtraArgumentsAreEvaluated)
{
  tree v = function("v", void_type(), 0, 1);
  v->decl.saved_tree = statement(RETURN_STMT);
  tree side = build(MODIFY_EXPR, int_type(), make_decl_node(VAR_DECL, id("g"), int_type()),
                    int_cst(1));
  side->f.side_effects_flag = 1;
  // The callee takes no parameters, so both arguments are extra. The assignment has a side effect
  // and is kept as an expression statement, while the constant 2 leaves nothing behind.
  tree f = caller(call(v, {side, int_cst(2)}));
  inline_calls_in_function(f);
  EXPECT_EQ(inlined_shape(f), (std::vector<std::string>{
      "scope_stmt", "expr_stmt", "goto_stmt", "label_stmt", "scope_stmt"}));
  tree evaluated = tree_operand(tree_operand(tree_operand(inlined_expression(f), 0), 0), 0)->chain;
  EXPECT_EQ(tree_operand(evaluated, 0), side);
}

TEST_F(TreeInline, MissingArgumentLeavesTheParameterWithoutValue)
{
  tree two = function("two", int_type(), 2, 1);
  two->decl.saved_tree = statement(RETURN_STMT, two->decl.arguments->chain);
  tree f = caller(call(two, {int_cst(1)}));
  inline_calls_in_function(f);
  tree open = tree_operand(tree_operand(tree_operand(inlined_expression(f), 0), 0), 0);
  // Parameter variables are declared in parameter order, right after the opening scope statement,
  // so the second one is two links along. It is declared although no argument came for it, and its
  // initial value stays null.
  tree second = tree_operand(open->chain->chain, 0);
  EXPECT_EQ(second->decl.abstract_origin, two->decl.arguments->chain);
  EXPECT_EQ(second->decl.initial, nullptr);
}

/* (statement count, inlined, marked not inlinable) */
struct limit_case { int count; bool inlined, marked; };

TEST_F(TreeInline, StatementLimitOfTheCallee)
{
  // The limit includes its end: 30 statements still go in and 31 do not. Going over it marks the
  // callee for good, so each row builds a new one.
  const limit_case cases[] = {{30, true, false}, {31, false, true}, {1, true, false}};
  for (const limit_case &c : cases) {
    tree g = function("g", int_type(), 0, c.count);
    g->decl.saved_tree = statement(RETURN_STMT, int_cst(0));
    tree f = caller(call(g, {}));
    inline_calls_in_function(f);
    EXPECT_EQ(inlined_expression(f)->code == EXPR_WITH_FILE_LOCATION, c.inlined) << c.count;
    EXPECT_EQ(g->decl.uninlinable_flag, c.marked) << c.count;
    EXPECT_EQ(function_can_be_inlined_p(g), c.inlined) << c.count;
  }
}

TEST_F(TreeInline, NotInlinedWithoutTheSettingOrTheInlineFlag)
{
  tree g = function("g", int_type(), 0, 1);
  g->decl.saved_tree = statement(RETURN_STMT, int_cst(0));
  tree_inlining_enabled = 0;
  EXPECT_EQ(function_can_be_inlined_p(g), 0);
  EXPECT_TRUE(g->decl.uninlinable_flag);    /* remembered */
  // Turning the setting back on does not help, because the earlier refusal has already marked the
  // function.
  tree_inlining_enabled = 1;
  EXPECT_EQ(function_can_be_inlined_p(g), 0);
}

/* A calls B, B calls C: C is inlined inside B's copy only while the
   statements inlined into the top-level call stay within the limit. */
struct nested_case { int c_count; bool c_inlined; };

TEST_F(TreeInline, AccumulatedStatementsLimitNestedInlining)
{
  // a and b already bring in 30 + 30 = 60 statements. After them a c of 15 still goes in, but one
  // of 16 does not, though it would pass the limit for a single callee.
  const nested_case cases[] = {{16, false}, {15, true}};
  for (const nested_case &nc : cases) {
    tree c = function("c", int_type(), 0, nc.c_count);
    c->decl.saved_tree = statement(RETURN_STMT, int_cst(7));
    tree b = function("b", int_type(), 0, 30);
    b->decl.saved_tree = statement(RETURN_STMT, call(c, {}));
    tree a = function("a", int_type(), 0, 30);
    a->decl.saved_tree = statement(RETURN_STMT, call(b, {}));
    tree f = caller(call(a, {}));
    inline_calls_in_function(f);
    EXPECT_EQ(count_calls_to(f->decl.saved_tree, a), 0);
    EXPECT_EQ(count_calls_to(f->decl.saved_tree, b), 0);
    EXPECT_EQ(count_calls_to(f->decl.saved_tree, c), nc.c_inlined ? 0 : 1) << nc.c_count;
    // A refusal that comes from the accumulated total depends on this caller, so it does not mark
    // c, unlike a refusal for c's own size.
    EXPECT_FALSE(c->decl.uninlinable_flag);
  }
}

/* Each walk starts with an empty visited set: a call node the first
   walk met must not count as met in the next one. */
TEST_F(TreeInline, NodeMetByOneWalkIsWalkedAgainByTheNext)
{
  tree g = function("g", int_type(), 0, 1);
  g->decl.saved_tree = statement(RETURN_STMT, int_cst(0));
  // Both callers point at the same call node. Inlining into f1 replaces the slot in f1 and leaves
  // the node itself alone, so f2 still holds the call.
  tree shared = call(g, {});
  tree f1 = caller(shared);
  tree f2 = caller(shared);
  inline_calls_in_function(f1);
  EXPECT_EQ(inlined_expression(f1)->code, EXPR_WITH_FILE_LOCATION);
  EXPECT_EQ(inlined_expression(f2), shared);
  inline_calls_in_function(f2);
  EXPECT_EQ(inlined_expression(f2)->code, EXPR_WITH_FILE_LOCATION);
  EXPECT_EQ(count_calls_to(f2->decl.saved_tree, g), 0);
}

TEST_F(TreeInline, RecursiveFunctionIsInlinedOnceIntoItsCaller)
{
  tree r = function("r", int_type(), 0, 2);
  r->decl.saved_tree = statement(RETURN_STMT, call(r, {}));
  tree f = caller(call(r, {}));
  inline_calls_in_function(f);
  EXPECT_EQ(inlined_expression(f)->code, EXPR_WITH_FILE_LOCATION);
  // The one call left is the recursive call inside the inlined copy. Expanding that one as well
  // would never end.
  EXPECT_EQ(count_calls_to(f->decl.saved_tree, r), 1);
  /* Inlining into itself: never. */
  inline_calls_in_function(r);
  EXPECT_EQ(count_calls_to(r->decl.saved_tree, r), 1);
  EXPECT_EQ(tree_operand(r->decl.saved_tree, 0)->code, CALL_EXPR);
}

TEST_F(TreeInline, CallInsideAnArgumentIsInlinedFirst)
{
  tree id_fn = function("ident", int_type(), 1, 1);
  id_fn->decl.saved_tree = statement(RETURN_STMT, id_fn->decl.arguments);
  tree inner = call(id_fn, {int_cst(5)});
  // The same function is expanded twice here, and this is not recursion: the inner call stands in
  // an argument, not in the body being copied.
  tree f = caller(call(id_fn, {inner}));
  inline_calls_in_function(f);
  EXPECT_EQ(count_calls_to(f->decl.saved_tree, id_fn), 0);
}

/* The walk of a body is left out only when every call made since its
   definition began calls a function already marked uninlinable, with no
   collection (which may free a noted call) and no other walk since: else
   it runs and marks the plain function the body calls.  Left out, it
   still leaves the line of the body's last statement set. */
enum between { NOTHING, COLLECTION, OTHER_WALK };
struct left_out_case {
  const char *what;
  bool callee_marked;
  between event;
  bool walked;
};

TEST_F(TreeInline, WalkIsLeftOutOnlyWhileEveryCallMadeSinceIsKnownAndMarked)
{
  const left_out_case cases[] = {
      {"callee marked", true, NOTHING, false},
      {"callee not marked", false, NOTHING, true},
      {"a collection between", false, COLLECTION, true},
      {"another walk between", false, OTHER_WALK, true},
  };
  for (const left_out_case &c : cases) {
    tree callee = function("plain", int_type(), 0, 1);
    // A plain function without the inline flag serves as a trace. A walk that runs marks it
    // uninlinable, so the flag tells afterwards whether the walk took place.
    callee->decl.inline_flag = 0;
    callee->decl.uninlinable_flag = c.callee_marked;
    tree fn = make_decl_node(FUNCTION_DECL, id("caller"), function_type_of(void_type(), nullptr));
    // This has to come before the call is built, because the calls made from this point on are the
    // ones taken into account.
    note_function_definition_begun(fn);
    tree first = statement(EXPR_STMT, call(callee, {}));
    tree scope = statement(SCOPE_STMT);
    first->exp.complexity = 3;
    scope->exp.complexity = 7;
    if (c.event == COLLECTION)
      kol_collection_count++; /* as a collection counts itself */
    if (c.event == OTHER_WALK)
      inline_calls_in_function(caller(int_cst(0)));
    fn->decl.initial = make_node(BLOCK);
    fn->decl.saved_tree = statement(COMPOUND_STMT, chain({first, scope}));
    current_input_line = 1;
    inline_calls_in_function(fn);
    EXPECT_EQ(callee->decl.uninlinable_flag, c.callee_marked || c.walked) << c.what;
    EXPECT_EQ(current_input_line, 7) << c.what;
  }
}

TEST_F(TreeInline, CalleeWithoutBlockIsAnInternalError)
{
  tree g = function("g", int_type(), 0, 1);
  g->decl.saved_tree = statement(RETURN_STMT, int_cst(0));
  g->decl.initial = error_mark_node();
  tree f = caller(call(g, {}));
  // The code runs in a child process that has to exit with 1. The pattern stops at the colon, so
  // the test does not depend on what follows it.
  EXPECT_EXIT(inline_calls_in_function(f), testing::ExitedWithCode(1),
              "Internal compiler error in expand_call_inline, at tree-inline:");
}

TEST_F(TreeInline, VisitedSetWalksASharedNodeOnce)
{
  tree shared = make_decl_node(VAR_DECL, id("s"), int_type());
  // One node is used as both operands, so it can be reached by two paths: the plain walk meets it
  // twice, the walk with a visited set once.
  tree sum = build(PLUS_EXPR, int_type(), shared, shared);
  struct counter { tree node; int n; };
  auto count = [](tree *slot, int *, void *data) -> tree {
    auto *c = (counter *) data;
    if (*slot == c->node)
      c->n++;
    return nullptr;
  };
  counter twice = {shared, 0}, once = {shared, 0};
  walk_tree(&sum, count, &twice, nullptr);
  walk_tree_once_each(&sum, count, &once);
  EXPECT_EQ(twice.n, 2);
  EXPECT_EQ(once.n, 1);
}

TEST_F(TreeInline, WalkStopsAtTheFirstAnswerAndHonoursTheFlag)
{
  tree a = int_cst(1), b = int_cst(2);
  tree sum = build(PLUS_EXPR, int_type(), a, b);
  // A callback result other than null ends the walk and becomes the result of walk_tree. The first
  // operand does not match and gives null, so the walk goes on to b.
  tree found = walk_tree(&sum, [](tree *slot, int *, void *data) -> tree {
    return *slot == (tree) data ? *slot : nullptr;
  }, b, nullptr);
  EXPECT_EQ(found, b);
  int seen = 0;
  // Clearing the flag keeps the walk out of the operands of the node at hand without ending it
  // with an answer. Here that node is the root, so the callback runs once.
  walk_tree(&sum, [](tree *slot, int *walk, void *data) -> tree {
    ++*(int *) data;
    if ((*slot)->code == PLUS_EXPR)
      *walk = 0;
    return nullptr;
  }, &seen, nullptr);
  EXPECT_EQ(seen, 1);
}

TEST_F(TreeInline, CopyKeepsStatementChainsAndSharesTypes)
{
  tree s1 = statement(EXPR_STMT, build(PLUS_EXPR, int_type(), int_cst(1), int_cst(2)));
  tree s2 = statement(BREAK_STMT);
  s1->chain = s2;
  // The callback replaces the node in the slot it is given, so the walk starts from a separate
  // variable and s1 still points at the original.
  tree copy = s1;
  walk_tree(&copy, copy_tree_node_r, nullptr, nullptr);
  ASSERT_NE(copy, s1);
  ASSERT_NE(copy->chain, nullptr);
  // A new node behind the copy shows that the following statement was copied too. The type, in
  // contrast, has to remain the very same node, since types are compared by pointer in these
  // tests.
  EXPECT_NE(copy->chain, s2);
  EXPECT_EQ(copy->chain->code, BREAK_STMT);
  EXPECT_NE(tree_operand(copy, 0), tree_operand(s1, 0));
  EXPECT_EQ(tree_operand(copy, 0)->type, int_type());
}

}  // namespace
