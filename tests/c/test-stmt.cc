/* tests/c/test-stmt.cc: the C tree codes, statement nodes and the
   statement tree of a body: chaining, scopes, file changes, the walker,
   if-statement nesting and the ambiguous-else warning. */
#include "tests/c/test-stmt-setup.h"

#include "expand/expand.h"
#include "passes/passes.h"

#include <cstring>

namespace {

// Builds statement trees the way the parser would and checks their shape, the walk over them, the
// if-else warning and the errors found on expansion. The fixture starts a tree in the function's
// saved_tree, where a placeholder stands at the head. Statements are chained after the last one in
// the shared c_statement_tree_state, and finish_statement_tree removes the placeholder, so the
// chain is read only after that call. Tests that change warning flags, expand code or expect an
// error do so in a child.
struct StatementTree : StmtTest {
  tree fn;
  void SetUp() override
  {
    StmtTest::SetUp();
    fn = stmt_test_function();
    function_being_compiled = fn;
    last_reported_function = fn;
    begin_statement_tree(&fn->decl.saved_tree);
  }
  /* The codes of the finished chain, in order. */
  std::vector<int> codes()
  {
    std::vector<int> out;
    for (tree s = fn->decl.saved_tree; s; s = s->chain)
      out.push_back(s->code);
    return out;
  }
};

TEST_F(StmtTest, CodeTablesHoldTheCRows)
{
  struct row { int code; const char *name; char cls; int operands; };
  const row rows[] = {
      {147, "@@dummy", 'x', 0},   {149, "sizeof_expr", '1', 1},
      {152, "expr_stmt", 'e', 1}, {156, "for_stmt", 'e', 4},
      {165, "asm_stmt", 'e', 5},  {168, "case_label", 'e', 3},
      {169, "stmt_expr", 'e', 1}, {171, "cleanup_stmt", 'e', 2},
  };
  for (const row &r : rows) {
    EXPECT_STREQ(node_code_names[r.code], r.name);
    EXPECT_EQ(node_class_table[r.code], r.cls) << r.name;
    EXPECT_EQ(node_operand_counts[r.code], r.operands) << r.name;
  }
  // Codes 152 to 168 and 171 are statements. Code 169, stmt_expr, has class e like the statements
  // but is an expression, so the class alone does not decide.
  for (int code = 147; code <= 171; code++)
    EXPECT_EQ(is_statement_code(code), (code >= 152 && code <= 168) || code == 171)
        << code;
  EXPECT_EQ(reevaluation_safety_hook, c_reevaluation_safety);
}

TEST_F(StmtTest, StatementExpressionsAndCompoundLiteralsAreNeverReevaluated)
{
  // The cast makes the null operand a tree, since a bare nullptr has a type of its own.
  tree body = make_statement(COMPOUND_STMT, (tree) nullptr);
  EXPECT_EQ(c_reevaluation_safety(build_unary_node(STMT_EXPR, int_type(), body)), 2);
  tree literal = build_unary_node(COMPOUND_LITERAL_EXPR, int_type(),
                                  make_statement(DECL_STMT, stmt_test_variable("x", int_type())));
  EXPECT_EQ(c_reevaluation_safety(literal), 2);
  EXPECT_EQ(c_reevaluation_safety(int_cst(1)), -1);
  EXPECT_EQ(c_static_address_test(literal), 0);
  // Operand 0 of the literal is the declaration statement, and operand 0 of that is the variable
  // x. Making x static is what turns the answer from 0 to 1.
  tree_operand(tree_operand(literal, 0), 0)->f.static_flag = 1;
  EXPECT_EQ(c_static_address_test(literal), 1);
}

TEST_F(StmtTest, MakeStatementStoresLineAndOperands)
{
  // A statement takes its line from this global when it is made, so the line must be set
  // beforehand.
  current_input_line = 42;
  tree a = int_cst(1), b = int_cst(2), c = int_cst(3);
  tree s = make_statement(IF_STMT, a, b, c);
  EXPECT_EQ(s->code, IF_STMT);
  EXPECT_EQ(c_statement_line(s), 42);
  EXPECT_EQ(tree_operand(s, 0), a);
  EXPECT_EQ(tree_operand(s, 1), b);
  EXPECT_EQ(tree_operand(s, 2), c);
  EXPECT_EQ(make_break_statement()->code, BREAK_STMT);
  EXPECT_EQ(tree_operand(make_return_statement(a), 0), a);
}

TEST_F(StatementTree, EmptyBodyLeavesNoTree)
{
  // Only the placeholder was in the tree, so removing it leaves null. Expanding a null tree must
  // then simply do nothing.
  finish_statement_tree(&fn->decl.saved_tree);
  EXPECT_EQ(fn->decl.saved_tree, nullptr);
  EXPECT_EQ(c_statement_tree_state.last_statement, nullptr);
  expand_stmt(fn->decl.saved_tree);
}

TEST_F(StatementTree, StatementsChainAfterThePlaceholderWhichIsRemoved)
{
  current_input_line = 3;
  tree first = add_statement(make_break_statement());
  current_input_line = 4;
  add_decl_statement(stmt_test_variable("x", int_type(), fn));
  // The line at the time of finishing, 9, replaces the 3 that the first statement was made with. A
  // flag on that statement tells that its line now means the end of the body.
  current_input_line = 9;
  finish_statement_tree(&fn->decl.saved_tree);
  EXPECT_EQ(fn->decl.saved_tree, first);
  EXPECT_EQ(codes(), (std::vector<int>{BREAK_STMT, DECL_STMT}));
  // The placeholder is not counted: one break and one declaration give 2.
  EXPECT_EQ(fn->decl.a.statement_count, 2);
  /* The first statement records where the body ended. */
  EXPECT_EQ(c_statement_line(first), 9);
  EXPECT_TRUE(C_STMT_LINE_IS_BODY_END(first));
  EXPECT_FALSE(C_STMT_FULL_EXPRESSION(first));
}

TEST_F(StatementTree, FileChangeOfTextAddsFileStatement)
{
  // A separate array has the same text at another address. No FILE_STMT precedes the break, so
  // names are compared by their characters and not by pointer.
  static const char other_pointer_same_text[] = "t.c";
  current_input_file = other_pointer_same_text;
  add_statement(make_break_statement());
  current_input_file = "inc.h";
  add_statement(make_continue_statement());
  finish_statement_tree(&fn->decl.saved_tree);
  EXPECT_EQ(codes(), (std::vector<int>{BREAK_STMT, FILE_STMT, CONTINUE_STMT}));
  // The change to inc.h is noted by a FILE_STMT placed before the first statement added under the
  // new name.
  tree file = fn->decl.saved_tree->chain;
  EXPECT_STREQ(identifier_string(tree_operand(file, 0)), "inc.h");
  EXPECT_EQ(c_statement_tree_state.last_file, current_input_file);
}

TEST_F(StatementTree, ScopeStatementsPairUp)
{
  tree outer = add_scope_statement(1, 0);
  tree inner = add_scope_statement(1, 0);
  // Ending a scope returns the list node that its beginning returned. Ends match the innermost
  // open scope, so inner comes before outer. The begin statement is the node's purpose, and the
  // end statement becomes its value.
  EXPECT_EQ(add_scope_statement(0, 0), inner);
  EXPECT_EQ(add_scope_statement(0, 0), outer);
  EXPECT_EQ(c_scope_statement_stack, nullptr);
  EXPECT_TRUE(C_SCOPE_STMT_BEGIN(outer->list.purpose));
  EXPECT_FALSE(C_SCOPE_STMT_BEGIN(outer->list.value));
  finish_statement_tree(&fn->decl.saved_tree);
  /* Chain order: begin outer, begin inner, end inner, end outer. */
  std::vector<tree> chain;
  for (tree s = fn->decl.saved_tree; s; s = s->chain)
    chain.push_back(s);
  EXPECT_EQ(chain, (std::vector<tree>{outer->list.purpose, inner->list.purpose,
                                      inner->list.value, outer->list.value}));
}

/* The walker: records each statement's code; stops at a marked one. */
struct walk_log {
  std::vector<int> codes;
  // No node code is -1, so by default the operands of every statement are walked.
  int skip_subtrees_of = -1;
};

// Callback for walk_statement_tree. Clearing *walk_subtrees keeps the walk out of the statement's
// operands but not from its chain. A non-null result, given here at a return statement, ends the
// walk and becomes its answer.
tree log_statement(tree *slot, int *walk_subtrees, void *data)
{
  walk_log *log = (walk_log *) data;
  log->codes.push_back((*slot)->code);
  if ((*slot)->code == log->skip_subtrees_of)
    *walk_subtrees = 0;
  return (*slot)->code == RETURN_STMT ? *slot : nullptr;
}

TEST_F(StmtTest, WalkerVisitsOperandsThenChainAndStopsAtAnswer)
{
  tree then_clause = make_break_statement();
  tree ifs = make_statement(IF_STMT, int_cst(1), then_clause, (tree) nullptr);
  // The chain is if, continue, return, break, with another break inside the if. The walk goes into
  // the if before following the chain and stops at the return, so the last break is never logged.
  ifs->chain = make_continue_statement();
  ifs->chain->chain = make_return_statement(nullptr);
  ifs->chain->chain->chain = make_break_statement();
  walk_log log;
  EXPECT_EQ(walk_statement_tree(&ifs, log_statement, &log), ifs->chain->chain);
  EXPECT_EQ(log.codes, (std::vector<int>{IF_STMT, BREAK_STMT, CONTINUE_STMT, RETURN_STMT}));

  walk_log skipping;
  // Only the break inside the if disappears from the log; the statements chained after the if are
  // still visited.
  skipping.skip_subtrees_of = IF_STMT;
  walk_statement_tree(&ifs, log_statement, &skipping);
  EXPECT_EQ(skipping.codes, (std::vector<int>{IF_STMT, CONTINUE_STMT, RETURN_STMT}));

  walk_log none;
  tree empty = nullptr;
  tree constant = int_cst(5);
  // Neither an empty slot nor a constant is a statement, so the callback is not called for them.
  EXPECT_EQ(walk_statement_tree(&empty, log_statement, &none), nullptr);
  EXPECT_EQ(walk_statement_tree(&constant, log_statement, &none), nullptr);
  EXPECT_TRUE(none.codes.empty());
}

/* One if statement: condition, then-clause (with optionally an inner if
   of its own, braced or not), optional else. */
TEST_F(StatementTree, IfStatementsTakeTheirClauses)
{
  tree ifs = make_empty_if_statement();
  // Pushing the if also links it into the tree, so it is not passed to add_statement.
  push_if_statement(int_cst(1), 0, ifs);
  tree then_statement = add_statement(make_break_statement());
  // The statements chained after the if so far become its operand 1 and leave the chain. The else
  // clause can then be collected in the same way into operand 2, and the next statement follows
  // the if directly.
  finish_then_clause();
  begin_else_clause();
  tree else_statement = add_statement(make_continue_statement());
  finish_else_clause();
  pop_if_statement();
  tree after = add_statement(make_break_statement());
  finish_statement_tree(&fn->decl.saved_tree);
  EXPECT_EQ(fn->decl.saved_tree, ifs);
  EXPECT_EQ(tree_operand(ifs, 1), then_statement);
  EXPECT_EQ(tree_operand(ifs, 2), else_statement);
  EXPECT_EQ(then_statement->chain, nullptr);
  EXPECT_EQ(ifs->chain, after);
}

/* The grammar's calls for `if (a) [{] if (b) x; else y; [}]' with the
   compound-statement count the grammar would pass. */
void nested_if_with_else(int braced)
{
  tree outer = make_empty_if_statement();
  push_if_statement(int_cst(1), 0, outer);
  tree inner = make_empty_if_statement();
  current_input_line = 2;
  // The count is 0 for both ifs when there are no braces. With 1, the inner if lies inside a
  // compound statement, and its else is no longer ambiguous.
  push_if_statement(int_cst(1), braced, inner);
  add_statement(make_break_statement());
  finish_then_clause();
  begin_else_clause();
  add_statement(make_break_statement());
  finish_else_clause();
  pop_if_statement();
  finish_then_clause();
  pop_if_statement();
}

TEST_F(StatementTree, AmbiguousElseWarnsAtTheOuterIf)
{
  struct row { int parentheses, braced; const char *err; } rows[] = {
      {1, 0, "t.c:1: warning: suggest explicit braces to avoid ambiguous `else'\n"},
      {1, 1, ""},
      {0, 0, ""},
  };
  for (const row &r : rows) {
    child_result result = run_in_child([&] {
      // The flag is set in the child only, since the shared start-up turns it off and the other
      // tests rely on that.
      warn_parentheses = r.parentheses;
      nested_if_with_else(r.braced);
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, r.err) << r.parentheses << r.braced;
  }
}

TEST_F(StatementTree, ElseIfChainDoesNotWarn)
{
  child_result result = run_in_child([&] {
    warn_parentheses = 1;
    tree outer = make_empty_if_statement();
    push_if_statement(int_cst(1), 0, outer);
    add_statement(make_break_statement());
    finish_then_clause();
    begin_else_clause();
    // The inner if begins after the outer then-clause is finished, inside the outer else. Each
    // else therefore clearly belongs to its own if, even without braces.
    tree inner = make_empty_if_statement();
    push_if_statement(int_cst(1), 0, inner);
    add_statement(make_break_statement());
    finish_then_clause();
    begin_else_clause();
    add_statement(make_break_statement());
    finish_else_clause();
    pop_if_statement();
    finish_else_clause();
    pop_if_statement();
  });
  EXPECT_EQ(result.err, "");
}

/* What expanding a body needs: the RTL constants, the register tables,
   the operation tables and a function record with the body's contour
   open (in a child: the parent's state is left alone). */
static void begin_body_expansion(tree fn)
{
  init_shared_rtl_constants(0);
  load_target_register_tables();
  register_info_init();
  init_operation_tables();
  init_statement_obstack();
  // The record has to exist before its fields are set below, and the opening of the body's contour
  // comes last.
  create_function_record();
  current_function_record->declaration = fn;
  current_function_record->whole_function_mode = 1;
  expand_start_bindings_and_block(2, nullptr);
}

TEST_F(StatementTree, BreakAndContinueAreCheckedWhenTheBodyIsWalked)
{
  // ERROR_MARK here means that no loop or switch surrounds the jump. A break is accepted in a loop
  // or a switch, a continue only in a loop.
  struct row { tree_code loop; tree_code jump; const char *err; } rows[] = {
      {ERROR_MARK, BREAK_STMT, "t.c:5: break statement not within loop or switch\ncompilation terminated.\n"},
      {ERROR_MARK, CONTINUE_STMT, "t.c:5: continue statement not within a loop\ncompilation terminated.\n"},
      {WHILE_STMT, BREAK_STMT, ""},
      /* A break before any case label is unreachable. */
      {SWITCH_STMT, BREAK_STMT, "t.c:5: warning: unreachable code at beginning of switch statement\n"},
      {SWITCH_STMT, CONTINUE_STMT, "t.c:5: continue statement not within a loop\ncompilation terminated.\n"},
      {DO_STMT, CONTINUE_STMT, ""},
  };
  for (const row &r : rows) {
    child_result result = run_in_child([&] {
      current_input_line = 5;
      tree jump = r.jump == BREAK_STMT ? make_break_statement() : make_continue_statement();
      tree body = jump;
      if (r.loop == WHILE_STMT || r.loop == DO_STMT)
        body = make_statement(r.loop, int_cst(1), jump);
      else if (r.loop == SWITCH_STMT)
        body = make_statement(SWITCH_STMT, int_cst(1), jump, int_type());
      begin_body_expansion(fn);
      expand_stmt(body);
    });
    EXPECT_EQ(result.err, r.err) << r.loop << " " << r.jump;
    // A warning lets the child end with status 0; only the rows whose text ends the compilation
    // expect 1.
    EXPECT_EQ(result.status, strstr(r.err, "terminated") ? 1 : 0);
  }
}

TEST_F(StatementTree, ExpressionStatementsRecordTheirType)
{
  tree x = stmt_test_variable("x", int_type(), fn);
  tree statement = c_build_expression_statement(x);
  EXPECT_EQ(statement->code, EXPR_STMT);
  EXPECT_EQ(tree_operand(statement, 0), x);
  // The type of the latest expression statement is kept in the shared state along with the
  // statement itself.
  EXPECT_EQ(c_statement_tree_state.last_expression_type, int_type());
  EXPECT_EQ(c_statement_tree_state.last_statement, statement);
  // The record was never laid out, so a variable of that type cannot form an expression statement.
  tree incomplete = make_node(RECORD_TYPE);
  tree y = stmt_test_variable("y", incomplete, fn);
  child_result result = run_in_child([&] { c_build_expression_statement(y); });
  EXPECT_EQ(result.err, "t.c:1: expression statement has incomplete type\ncompilation terminated.\n");
}

/* The per-function state survives a nested function: saved, changed by
   the inner definition, restored. */
TEST_F(StatementTree, FunctionContextIsSavedAndRestored)
{
  function_record *record = (function_record *) kol_alloc_zeroed(sizeof(function_record));
  tree last = c_statement_tree_state.last_statement;
  c_returns_value_seen = 1;
  function_labels = cons_list_node(nullptr, int_cst(1), nullptr);
  // The old list is remembered here because the global is cleared below, and the restored pointer
  // must be the same node.
  tree labels = function_labels;
  save_c_function_context(record);
  c_returns_value_seen = 0;
  function_labels = nullptr;
  // Starting the inner function's tree moves last_statement to a new place, so the restore has
  // real work to do on the tree state too.
  begin_statement_tree(&stmt_test_function("inner")->decl.saved_tree);
  restore_c_function_context(record);
  EXPECT_EQ(c_returns_value_seen, 1);
  EXPECT_EQ(function_labels, labels);
  EXPECT_EQ(c_statement_tree_state.last_statement, last);
  // One save allows one restore: the first call uses up what the record held. A second one fails
  // and ends the process, so it runs in a child.
  child_result result = run_in_child([&] { restore_c_function_context(record); });
  EXPECT_EQ(result.status, 1);
}

} // namespace
