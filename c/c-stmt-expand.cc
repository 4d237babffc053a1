/* c/c-stmt-expand.cc: statement nodes and the statement tree of a
   function body (making, chaining, scopes), and the walk that expands
   the tree when the function is compiled. */
#include "c/c.h"
#include "expand/expand.h"
#include "rtl/rtl.h"
#include "output/output.h"
#include "tree/tree.h"

#include <cstdarg>

/* The state of the statement tree being built, and the stack of open
   scope statements (purpose: the beginning scope_stmt, value: its end). */
c_statement_tree_state_record c_statement_tree_state;
tree c_scope_statement_stack;

// The operand count comes from node_operand_counts[code], not from the call, so a caller must pass
// exactly that many arguments, each of type tree. va_arg would misread an int or a missing
// argument. make_case_label passes three for CASE_LABEL, and a null operand is passed as a tree.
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
  // With the placeholder as tail, add_statement can link without a special case for an empty body.
  // The first real statement becomes the placeholder's chain, which finish_statement_tree later
  // takes as the head.
  c_statement_tree_state.last_statement = placeholder;
  c_statement_tree_state.last_expression_type = nullptr;
  c_statement_tree_state.last_file = current_input_file;
}

tree add_statement(tree statement)
{
  c_statement_tree_state_record &state = c_statement_tree_state;
  // Equal pointers skip the string comparison. When the names differ, a FILE_STMT goes in ahead of
  // the statement, so the expansion switches files before it reaches that statement.
  if (current_input_file != state.last_file) {
    const char *previous = state.last_file;
    // Must be set before the nested add_statement call below: that call then finds equal pointers
    // and does not recurse again.
    state.last_file = current_input_file;
    if (!previous || !current_input_file
        || strcmp(previous, current_input_file) != 0)
      add_statement(make_statement(
          FILE_STMT, identifier_for_text(current_input_file ? current_input_file : "")));
  }
  // The tail is null before begin_statement_tree and again after finish_statement_tree, so adding
  // outside that pair aborts.
  if (!state.last_statement)
    abort_with_location("c-semantics.c", __LINE__, "add_statement");
  state.last_statement->chain = statement;
  state.last_statement = statement;
  // Recorded while the tree is built, because expand_stmt reloads it later to decide whether a
  // declaration's initializer gets its own temporary scope.
  C_STMT_FULL_EXPRESSION(statement) = statements_are_full_expressions() != 0;
  if (function_being_compiled)
    function_being_compiled->decl.a.statement_count++;
  return statement;
}

tree add_decl_statement(tree decl)
{
  return add_statement(make_statement(DECL_STMT, decl));
}

// A beginning pushes an entry and the matching end fills in its value and pops it, and both calls
// return that same entry. For one block with statements B and E, the first call returns (B, null)
// and the second returns the entry as (B, E).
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
    // Popping just moves the head to the enclosing scope's entry; the popped entry stays intact
    // for the caller.
    c_scope_statement_stack = top->chain;
  }
  add_statement(statement);
  return top;
}

// Unlinks the placeholder, leaving null in the slot for an empty body.
void finish_statement_tree(tree *slot)
{
  tree placeholder = *slot;
  *slot = placeholder ? placeholder->chain : nullptr;
  c_statement_tree_state.last_statement = nullptr;
  /* The first statement carries the line where the body ended. */
  if (function_being_compiled && *slot) {
    c_statement_line(*slot) = current_input_line;
    // The first statement's own line has just been overwritten, so this flag keeps expand_stmt
    // from loading it as the statement's position.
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


/* ---- The walk that expands a statement tree into RTL ---- */

/* A line note at the current position of the input. */
static void line_note(void)
{
  emit_line_note_at_end(current_input_file, current_input_line);
}

/* The start of a statement that cannot give a statement expression's
   value. */
static void statement_start(void)
{
  line_note();
  forget_last_expression();
}

static void expand_expression_statement_tree(tree s)
{
  tree exp = tree_operand(s, 0);
  if (!exp)
    return;
  line_note();
  if (exp == error_mark_node())
    return;
  tree next = s->chain;
  // A statement is last when nothing follows it or when just one final scope statement does. In ({
  // a; b; }) the chain is scope, a, b, scope: b gets 1 because the scope after it has no chain,
  // while a gets 0 because b follows.
  int last = !next || (next->code == SCOPE_STMT && !next->chain);
  expand_expression_statement(exp, s->f.addressable_flag, last);
}

static void expand_if_statement_tree(tree s)
{
  statement_start();
  tree condition = expand_condition(tree_operand(s, 0));
  // expand_condition may have expanded statements of its own and moved the current line, so the
  // position is noted again before the branch.
  line_note();
  begin_conditional(condition, 0);
  if (tree_operand(s, 1))
    expand_stmt(tree_operand(s, 1));
  if (tree_operand(s, 2)) {
    begin_else_branch();
    expand_stmt(tree_operand(s, 2));
  }
  end_conditional();
}

static void expand_while_statement_tree(tree s)
{
  emit_nop_after_label();
  line_note();
  begin_loop(1);
  statement_start();
  // Expanded inside the loop, so that statements belonging to the condition run again on every
  // iteration.
  tree condition = expand_condition(tree_operand(s, 0));
  line_note();
  exit_loop_at_top_test(nullptr, condition);
  statement_start();
  expand_stmt(tree_operand(s, 1));
  expand_end_loop();
}

static void expand_do_statement_tree(tree s)
{
  tree condition = tree_operand(s, 0);
  // For do ... while (0) the body is expanded once with no backward jump, and the condition is not
  // expanded at all.
  if (int_cst_zero_p(condition)) {
    begin_null_loop();
    expand_stmt(tree_operand(s, 1));
    end_null_loop();
    return;
  }
  emit_nop_after_label();
  line_note();
  begin_loop_with_continue_label(1);
  expand_stmt(tree_operand(s, 1));
  // Placed between the body and the test, so a continue still evaluates the condition.
  mark_loop_continue_point();
  condition = expand_condition(condition);
  line_note();
  exit_loop_unless_condition(nullptr, condition);
  expand_end_loop();
}

// The operands are initialization, condition, step and body, in that order. The step is expanded
// after the body although it is stored before it.
static void expand_for_statement_tree(tree s)
{
  expand_stmt(tree_operand(s, 0));
  emit_nop_after_label();
  line_note();
  begin_loop_with_continue_label(1);
  statement_start();
  tree condition = expand_condition(tree_operand(s, 1));
  const char *file = current_input_file;
  int line = current_input_line;
  line_note();
  // An omitted condition, as in for (;;), comes back null from expand_condition and gets no exit
  // test.
  if (condition)
    exit_loop_at_top_test(nullptr, condition);
  statement_start();
  expand_stmt(tree_operand(s, 3));
  current_input_file = file;
  current_input_line = line;
  line_note();
  // A continue lands here, ahead of the step, so the step still runs.
  mark_loop_continue_point();
  if (tree_operand(s, 2))
    expand_expression_statement(tree_operand(s, 2), -1, 1);
  expand_end_loop();
}

static void expand_return_statement_tree(tree s)
{
  line_note();
  tree value = tree_operand(s, 0);
  if (!value) {
    expand_valueless_return();
    return;
  }
  begin_target_temp_scope();
  expand_return(value);
  end_target_temp_scope();
}

static void expand_goto_statement_tree(tree statement)
{
  tree destination = tree_operand(statement, 0);
  // A label name must already have been resolved to its LABEL_DECL; anything else that gets past
  // this check is taken as a computed address.
  if (destination->code == IDENTIFIER_NODE)
    abort_with_location("c-semantics.c", __LINE__, "genrtl_goto_stmt");
  line_note();
  if (destination->code == LABEL_DECL) {
    destination->f.used_flag = 1;
    label_rtx(destination);
    expand_goto_statement(destination);
  } else {
    expand_goto_to_address(destination);
  }
}

static void expand_asm_statement_tree(tree statement)
{
  tree qualifier = tree_operand(statement, 0);
  if (qualifier && qualifier != identifier_for_text("volatile")) {
    report_warning("%s qualifier ignored on asm", identifier_string(qualifier));
    // Clearing the operand matters because the calls below treat any non-null qualifier as
    // volatile.
    tree_operand(statement, 0) = nullptr;
  }
  line_note();
  if (C_STMT_FLAG_0(statement))
    expand_simple_asm(tree_operand(statement, 1), tree_operand(statement, 0) != nullptr);
  else
    expand_asm_statement_operands(tree_operand(statement, 1), tree_operand(statement, 2),
                                  tree_operand(statement, 3), tree_operand(statement, 4),
                                  tree_operand(statement, 0) != nullptr,
                                  current_input_file, current_input_line);
}

static void expand_static_local_decl(tree decl)
{
  if (decl->f.asm_written_flag)
    return;
  // The name must be set before the comparison below, which passes an explicit name just when it
  // differs from the source name and the declaration has no RTL yet.
  if (!decl->decl.assembler_name)
    assembler_name_setter_hook(decl);
  const char *spec = nullptr;
  if (decl->decl.assembler_name != decl->decl.name && !decl->decl.rtl)
    spec = identifier_string(decl->decl.assembler_name);
  finish_decl_for_output(decl, spec, 0, 0);
}

/* The variable sizes in TYPE, reached through pointers, arrays and
   function results, are computed here, where the declaration is met: a
   size is a saved expression, and computed first where it is used later
   its variables could have changed.  An array's size covers the sizes
   of its element arrays; with ARRAYS_DONE the sizes of the outer arrays
   are left to the object's own allocation. */
static tree find_foreign_save_expr(tree *slot, int *, void *)
{
  tree t = *slot;
  if (t->code != SAVE_EXPR)
    return nullptr;
  // Operand 1 is the function the saved expression belongs to. One with no owner is not foreign,
  // and a non-null result ends the walk.
  tree function = tree_operand(t, 1);
  return function && function != function_being_compiled
                 && function != inline_function_being_merged ? t : nullptr;
}

// For int (*p)[n][m] the walk starts with arrays_done true, the pointer resets it, the size of
// [n][m] is computed, and the inner [m] is then skipped as covered. For int a[n] nothing is
// computed here.
static void expand_variable_type_sizes(tree type, bool arrays_done)
{
  while (type && type != error_mark_node()) {
    if (type->code == ARRAY_TYPE) {
      tree size = type->typ.size_unit;
      /* A type of an inlined function's copied declaration keeps that
         function's sizes, which its copied uses compute themselves. */
      if (!arrays_done && size && !size->f.constant_flag
          && !walk_tree_once_each(&size, find_foreign_save_expr, nullptr)) {
        // The value itself is discarded; the expansion is done so that the saved expressions
        // inside the size are evaluated at this point.
        expand_expr(size, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
        flush_increment_queue();
        arrays_done = true;
      }
    } else if (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE
               || type->code == FUNCTION_TYPE) {
      // An array behind a pointer or a function result is not part of the object's own storage, so
      // its size has to be computed here after all.
      arrays_done = false;
    } else {
      return;
    }
    type = type->type;
  }
}

static void expand_declaration_statement(tree statement)
{
  tree decl = tree_operand(statement, 0);
  line_note();
  // Sizes come before the declaration itself is expanded. A typedef allocates no object, so its
  // outermost array is computed too, while an automatic variable leaves that one to its
  // allocation.
  if (decl->code == TYPE_DECL)
    expand_variable_type_sizes(decl->type, false);
  else if (decl->code == VAR_DECL && !decl->f.static_flag && !decl->decl.external_flag)
    expand_variable_type_sizes(decl->type, true);
  if (decl->code == VAR_DECL && !decl->f.static_flag && !decl->decl.external_flag)
    expand_local_variable_decl(decl);
  else if (decl->code == VAR_DECL && decl->f.static_flag)
    expand_static_local_decl(decl);
  else if (decl->code == LABEL_DECL && C_LABEL_DECLARED_LOCALLY(decl))
    register_nonlocal_label(decl);
  else
    c_expand_decl_statement(statement);
}

/* Nested functions of BLOCK whose address was taken are compiled when
   the block ends. */
static void compile_nested_functions_of(tree block)
{
  for (tree d = block->block.vars; d; d = d->chain)
    if (d->code == FUNCTION_DECL && d->decl.context == function_being_compiled
        && d->decl.u2.saved_insns && !d->f.asm_written_flag && d->f.addressable_flag) {
      // Compiling another function replaces the state of the current one, which still has
      // statements to expand, so it is saved around the call.
      save_function_context();
      compile_saved_inline_function(d);
      restore_function_context();
    }
}

static void expand_scope_statement_tree(tree s)
{
  tree block = tree_operand(s, 0);
  int begin = C_SCOPE_STMT_BEGIN(s);
  // A scope of an inlined body opens no binding contour; it just leaves begin and end notes that
  // name its block, and none when it has no block.
  if (C_SCOPE_STMT_INLINED(s)) {
    if (block) {
      rtx note = emit_note_at_end(nullptr, begin ? NOTE_INSN_BLOCK_BEG : NOTE_INSN_BLOCK_END);
      note_block(note) = block;
    }
  } else if (begin) {
    expand_start_bindings_and_block(block ? 0 : 2, block);
  } else {
    end_binding_contour(nullptr, block != nullptr, 0);
  }
  if (!begin && block)
    compile_nested_functions_of(block);
}

static void expand_switch_statement_tree(tree s)
{
  statement_start();
  tree index = expand_condition(tree_operand(s, 0));
  // A zero index stands in for an erroneous one, so index->type is usable and the body with its
  // case labels can still be expanded.
  if (index == error_mark_node())
    index = standard_nodes[SN_INTEGER_ZERO];
  line_note();
  begin_switch_statement(1, index, index->type, "switch statement");
  expand_stmt(tree_operand(s, 1));
  // Must follow the body, since the case labels are inserted while the body is being expanded.
  expand_end_case_type(index, tree_operand(s, 2));
}

/* A case label inside a contour with cleanups is warned about; the
   label itself was checked when it was built. */
static void expand_case_label_tree(tree s)
{
  // Static, so the hint appears once per run, while the two messages above it are repeated for
  // each such label.
  static bool enclose_hint_given;
  tree cleanups = innermost_contour_cleanups();
  if (cleanups) {
    warning_about_decl(cleanups->list.purpose, "destructor needed for `%#D'");
    report_warning("where case label appears here");
    if (!enclose_hint_given) {
      report_warning("(enclose actions of previous case statements requiring destructors in "
                     "their own scope.)");
      enclose_hint_given = true;
    }
  }
  tree duplicate = nullptr;
  insert_case_range(tree_operand(s, 0), tree_operand(s, 1), tree_operand(s, 2), &duplicate);
}

static void expand_cleanup_statement_tree(tree s)
{
  tree decl = tree_operand(s, 0);
  // A declaration without a size or with an erroneous type gets no cleanup. A null declaration
  // passes, and its cleanup expression is registered alone.
  if (decl && (!decl->decl.size || decl->type == error_mark_node()))
    return;
  register_block_cleanup_eh(decl, tree_operand(s, 1), s->f.static_flag);
}

static void expand_loop_statement(tree s)
{
  switch ((int) s->code) {
  case WHILE_STMT:
    expand_while_statement_tree(s);
    break;
  case DO_STMT:
    expand_do_statement_tree(s);
    break;
  // FOR_STMT, the one remaining code that expand_one_statement sends here.
  default:
    expand_for_statement_tree(s);
    break;
  }
}

static void expand_one_statement(tree s)
{
  switch ((int) s->code) {
  case EXPR_STMT:
    expand_expression_statement_tree(s);
    break;
  case COMPOUND_STMT:
    expand_stmt(tree_operand(s, 0));
    break;
  case DECL_STMT:
    expand_declaration_statement(s);
    break;
  case IF_STMT:
    expand_if_statement_tree(s);
    break;
  case WHILE_STMT: case DO_STMT: case FOR_STMT:
    expand_loop_statement(s);
    break;
  case RETURN_STMT:
    expand_return_statement_tree(s);
    break;
  case BREAK_STMT:
    line_note();
    if (!exit_innermost_exitable())
      report_error("break statement not within loop or switch");
    break;
  case CONTINUE_STMT:
    line_note();
    if (!jump_to_loop_continue(nullptr))
      report_error("continue statement not within a loop");
    break;
  case SWITCH_STMT:
    expand_switch_statement_tree(s);
    break;
  case GOTO_STMT:
    expand_goto_statement_tree(s);
    break;
  case LABEL_STMT:
    expand_label_definition(tree_operand(s, 0));
    break;
  case ASM_STMT:
    expand_asm_statement_tree(s);
    break;
  case SCOPE_STMT:
    expand_scope_statement_tree(s);
    break;
  case FILE_STMT:
    // Stays in force for the statements that follow, because expand_stmt restores neither the file
    // nor the line.
    current_input_file = identifier_string(tree_operand(s, 0));
    break;
  case CASE_LABEL:
    expand_case_label_tree(s);
    break;
  case CLEANUP_STMT:
    expand_cleanup_statement_tree(s);
    break;
  default:
    abort_with_location("c-semantics.c", __LINE__, "expand_stmt");
  }
}

// Expands a whole chain and is re-entered for nested bodies. A null or erroneous link ends the
// walk.
void expand_stmt(tree first)
{
  for (tree s = first; s && s != error_mark_node(); s = s->chain) {
    // Nested statements load their own flag, so the outer value is put back after each one.
    int saved_full_expression = c_statement_tree_state.full_expression;
    if (!C_STMT_LINE_IS_BODY_END(s))
      current_input_line = c_statement_line(s);
    c_statement_tree_state.full_expression = C_STMT_FULL_EXPRESSION(s);
    expand_one_statement(s);
    c_statement_tree_state.full_expression = saved_full_expression;
  }
}

// A condition that needs statements first is a TREE_LIST with the statements as purpose and the
// expression as value. The statements are expanded here, but the expression is returned unexpanded
// for the caller to use.
tree expand_condition(tree condition)
{
  if (condition && condition->code == TREE_LIST) {
    expand_stmt(condition->list.purpose);
    return condition->list.value;
  }
  return condition;
}

void expand_local_variable_decl(tree decl)
{
  // A declaration that already has RTL keeps it, and just its initializer is expanded.
  if (!decl->decl.rtl) {
    if (C_DECL_HARD_REGISTER(decl))
      finish_decl_for_output(decl, identifier_string(decl->decl.assembler_name), 0, 0);
    else
      expand_decl(decl);
  }
  // Read once into a local, so that the scope's begin and end stay paired even if expanding the
  // initializer changes the shared flag.
  bool full = c_statement_tree_state.full_expression != 0;
  if (full)
    begin_target_temp_scope();
  expand_variable_initializer(decl);
  if (full)
    end_target_temp_scope();
}
