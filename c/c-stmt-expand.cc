/* c/c-stmt-expand.cc: statement nodes and the statement tree of a
   function body (making, chaining, scopes), and the walk that expands
   the tree when the function is compiled. */
#include "c/c.h"
#include "tree/tree.h"

#include <cstdarg>

/* The state of the statement tree being built, and the stack of open
   scope statements (purpose: the beginning scope_stmt, value: its end). */
c_statement_tree_state_record c_statement_tree_state;
tree c_scope_statement_stack;

tree make_statement(int code, ...)
{
  tree node = make_node((tree_code) code);
  c_statement_line(node) = current_input_line;
  va_list args;
  va_start(args, code);
  int count = node_operand_counts[code];
  for (int i = 0; i < count; i++)
    tree_operand(node, i) = va_arg(args, tree);
  va_end(args);
  return node;
}

/* The anchor a body's first statement is linked to: an expression
   statement of the void zero, removed when the tree is finished. */
void begin_statement_tree(tree *slot)
{
  tree placeholder = make_statement(EXPR_STMT, void_zero_constant);
  *slot = placeholder;
  c_statement_tree_state.last_statement = placeholder;
  c_statement_tree_state.last_expression_type = nullptr;
  c_statement_tree_state.last_file = current_input_file;
}

tree add_statement(tree statement)
{
  c_statement_tree_state_record &state = c_statement_tree_state;
  if (current_input_file != state.last_file) {
    const char *previous = state.last_file;
    state.last_file = current_input_file;
    if (!previous || !current_input_file
        || strcmp(previous, current_input_file) != 0)
      add_statement(make_statement(
          FILE_STMT, identifier_for_text(current_input_file ? current_input_file : "")));
  }
  if (!state.last_statement)
    abort_with_location("c-semantics.c", __LINE__, "add_statement");
  state.last_statement->chain = statement;
  state.last_statement = statement;
  C_STMT_FULL_EXPRESSION(statement) = statements_are_full_expressions() != 0;
  if (function_being_compiled)
    function_being_compiled->decl.a.statement_count++;
  return statement;
}

tree add_decl_statement(tree decl)
{
  return add_statement(make_statement(DECL_STMT, decl));
}

tree add_scope_statement(int begin, int partial)
{
  tree statement = make_statement(SCOPE_STMT, (tree) nullptr);
  C_SCOPE_STMT_BEGIN(statement) = begin != 0;
  C_SCOPE_STMT_PARTIAL(statement) = partial != 0;
  tree top;
  if (begin) {
    c_scope_statement_stack = cons_list_node(statement, nullptr, c_scope_statement_stack);
    top = c_scope_statement_stack;
  } else {
    top = c_scope_statement_stack;
    if (!top)
      abort_with_location("c-semantics.c", __LINE__, "add_scope_stmt");
    top->list.value = statement;
    c_scope_statement_stack = top->chain;
  }
  add_statement(statement);
  return top;
}

void finish_statement_tree(tree *slot)
{
  tree placeholder = *slot;
  *slot = placeholder ? placeholder->chain : nullptr;
  c_statement_tree_state.last_statement = nullptr;
  /* The first statement carries the line where the body ended. */
  if (function_being_compiled && *slot) {
    c_statement_line(*slot) = current_input_line;
    C_STMT_LINE_IS_BODY_END(*slot) = 1;
  }
}

tree make_return_statement(tree value) { return make_statement(RETURN_STMT, value); }
tree make_break_statement(void) { return make_statement(BREAK_STMT); }
tree make_continue_statement(void) { return make_statement(CONTINUE_STMT); }

tree make_case_label(tree low, tree high, tree label)
{
  return make_statement(CASE_LABEL, low, high, label);
}


/* STAND-IN: the walk of a statement tree when the function is compiled.
   Expansion into RTL (the statement services of the function layer and
   the expression expander) replaces it once they exist; until then the
   walk keeps the order, the positions and the diagnostics of expansion
   that need no RTL: break and continue outside what they can leave,
   ignored asm qualifiers, gotos to labels never resolved.  The loops and
   switches open around the statement being walked: */
static int open_loop_count, open_switch_count;

/* The body of a loop or switch, with one more of them open. */
static void expand_nested_body(tree body, int *count)
{
  (*count)++;
  expand_stmt(body);
  (*count)--;
}

static void expand_goto_statement_tree(tree statement)
{
  tree destination = tree_operand(statement, 0);
  if (destination->code == IDENTIFIER_NODE)
    abort_with_location("c-semantics.c", __LINE__, "genrtl_goto_stmt");
  if (destination->code == LABEL_DECL)
    destination->f.used_flag = 1;
}

static void expand_asm_statement_tree(tree statement)
{
  tree qualifier = tree_operand(statement, 0);
  if (qualifier && qualifier != identifier_for_text("volatile")) {
    report_warning("%s qualifier ignored on asm", identifier_string(qualifier));
    tree_operand(statement, 0) = nullptr;
  }
  if (!C_STMT_FLAG_0(statement))
    expand_asm_statement_operands(tree_operand(statement, 1), tree_operand(statement, 2),
                                  tree_operand(statement, 3), tree_operand(statement, 4),
                                  tree_operand(statement, 0) != nullptr,
                                  current_input_file, current_input_line);
}

static void expand_declaration_statement(tree statement)
{
  tree decl = tree_operand(statement, 0);
  if (decl->code == VAR_DECL && !decl->f.static_flag && !decl->decl.external_flag)
    expand_local_variable_decl(decl);
  else if (decl->code != VAR_DECL
           && !(decl->code == LABEL_DECL && C_LABEL_DECLARED_LOCALLY(decl))) {
    /* A nested function's body is not inside the loops around it. */
    int loops = open_loop_count, switches = open_switch_count;
    open_loop_count = open_switch_count = 0;
    c_expand_decl_statement(statement);
    open_loop_count = loops;
    open_switch_count = switches;
  }
}

static void expand_one_statement(tree s)
{
  switch ((int) s->code) {
  case EXPR_STMT: case RETURN_STMT: case LABEL_STMT: case SCOPE_STMT:
  case CASE_LABEL: case CLEANUP_STMT:
    break;
  case COMPOUND_STMT:
    expand_stmt(tree_operand(s, 0));
    break;
  case DECL_STMT:
    expand_declaration_statement(s);
    break;
  case IF_STMT:
    expand_condition(tree_operand(s, 0));
    expand_stmt(tree_operand(s, 1));
    expand_stmt(tree_operand(s, 2));
    break;
  case WHILE_STMT:
    expand_condition(tree_operand(s, 0));
    expand_nested_body(tree_operand(s, 1), &open_loop_count);
    break;
  case DO_STMT:
    expand_nested_body(tree_operand(s, 1), &open_loop_count);
    expand_condition(tree_operand(s, 0));
    break;
  case FOR_STMT:
    expand_stmt(tree_operand(s, 0));
    expand_condition(tree_operand(s, 1));
    expand_nested_body(tree_operand(s, 3), &open_loop_count);
    break;
  case SWITCH_STMT:
    expand_condition(tree_operand(s, 0));
    expand_nested_body(tree_operand(s, 1), &open_switch_count);
    break;
  case BREAK_STMT:
    if (!open_loop_count && !open_switch_count)
      report_error("break statement not within loop or switch");
    break;
  case CONTINUE_STMT:
    if (!open_loop_count)
      report_error("continue statement not within a loop");
    break;
  case GOTO_STMT:
    expand_goto_statement_tree(s);
    break;
  case ASM_STMT:
    expand_asm_statement_tree(s);
    break;
  case FILE_STMT:
    current_input_file = identifier_string(tree_operand(s, 0));
    break;
  default:
    abort_with_location("c-semantics.c", __LINE__, "expand_stmt");
  }
}

void expand_stmt(tree first)
{
  for (tree s = first; s && s != error_mark_node(); s = s->chain) {
    int saved_full_expression = c_statement_tree_state.full_expression;
    if (!C_STMT_LINE_IS_BODY_END(s))
      current_input_line = c_statement_line(s);
    c_statement_tree_state.full_expression = C_STMT_FULL_EXPRESSION(s);
    expand_one_statement(s);
    c_statement_tree_state.full_expression = saved_full_expression;
  }
}

tree expand_condition(tree condition)
{
  if (condition && condition->code == TREE_LIST) {
    expand_stmt(condition->list.purpose);
    return condition->list.value;
  }
  return condition;
}

/* STAND-IN: storage and initialisation of an automatic variable come
   with the function layer (expand_decl, expand_variable_initializer). */
void expand_local_variable_decl(tree) {}
