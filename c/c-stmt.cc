/* c/c-stmt.cc: the statements that need checks while they are built:
   asm statements with and without operands, return statements, and
   switch statements with their case and default labels. */
#include "c/c.h"
#include <alloca.h>

#include "expand/expand.h"
#include "tree/tree.h"

/* The innermost switch statement being parsed; its case map goes from a
   label's low value to its case_label (the default under the empty key). */
c_switch_record *c_switch_stack;

/* A template as written: mode-preserving conversions and an address
   taken off; adjacent literals joined. */
static tree asm_template_string(tree text)
{
  // The stripped form matters only here: a literal that arrives wrapped in a conversion or as
  // &"..." would otherwise fail the STRING_CST check in build_simple_asm_statement.
  text = strip_mode_preserving_nops(text);
  if (text->code == ADDR_EXPR)
    text = tree_operand(text, 0);
  if (text->code == STRING_CST && text->chain)
    text = combine_string_constants(text);
  return text;
}

// The qualifier is compared by address in build_asm_statement, which relies on identifier_for_text
// giving the same node each time for the same spelling.
static tree volatile_identifier(void)
{
  return identifier_for_text("volatile");
}

// An asm without operands is built as volatile whatever the source said, with its three operand
// lists null.
tree build_simple_asm_statement(tree text)
{
  text = asm_template_string(text);
  if (text->code != STRING_CST)
    report_error("argument of `asm' is not a constant string");
  tree statement = add_statement(make_statement(ASM_STMT, volatile_identifier(), text,
                                                (tree) nullptr, (tree) nullptr,
                                                (tree) nullptr));
  // This flag tells the operandless form from an asm that has operand lists but happens to leave
  // them empty; build_asm_statement does not set it.
  statement->f.lang_flag_0 = 1;
  return statement;
}

// Operands are checked and rewritten inside the caller's list nodes, so the lists handed in are
// the ones the statement keeps. The qualifier may be null.
tree build_asm_statement(tree qualifier, tree text, tree outputs, tree inputs,
                         tree clobbers)
{
  if (text->code == STRING_CST && text->chain)
    text = combine_string_constants(text);
  if (text->code != STRING_CST)
    report_error("asm template is not a string constant");
  // A qualifier other than volatile, such as const, is dropped with a warning, so the statement
  // carries either volatile or null.
  if (qualifier && qualifier != volatile_identifier()) {
    report_warning("%s qualifier ignored on asm", identifier_string(qualifier));
    qualifier = nullptr;
  }
  for (tree output = outputs; output; output = output->chain) {
    // Conversions that keep the mode are removed first, because the lvalue check and the later
    // store must see the object itself and not a conversion of it.
    tree operand = strip_mode_preserving_nops(output->list.value);
    output->list.value = operand;
    require_lvalue(operand, "invalid lvalue in asm statement");
  }
  // An input is a value, so an array or function name given as input becomes a pointer, as it
  // would in other expressions.
  for (tree input = inputs; input; input = input->chain)
    input->list.value = array_function_decay(input->list.value);
  return add_statement(make_statement(ASM_STMT, qualifier, text, outputs, inputs,
                                      clobbers));
}

// A null type counts as no pointer, so callers need not test for one.
static bool pointer_type_p(tree type)
{
  return type && (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE);
}

/* The second operand of a difference, through conversions that do not
   yet give it a pointer type. */
static tree subtrahend_through_conversions(tree op)
{
  // Stops at the first operand with a pointer type, so a pointer cast to an integer for the
  // subtraction is still recognized as a pointer.
  while (!pointer_type_p(op->type)
         && (op->code == NOP_EXPR || op->code == NON_LVALUE_EXPR
             || op->code == CONVERT_EXPR))
    op = tree_operand(op, 0);
  return op;
}

/* Warns when VALUE is the address of (a part of) an automatic variable
   of the function being compiled, possibly offset by an integer. */
static void warn_if_local_address(tree value)
{
  // Walks down the first operands of the value until it meets an address or something it can't
  // follow. For `return &s.a[2]` the ADDR_EXPR is reached, then the array and component references
  // are peeled off, leaving the variable s to be tested.
  tree inner = value;
  for (;;) {
    switch (inner->code) {
    case PLUS_EXPR: case CONVERT_EXPR: case NOP_EXPR: case NON_LVALUE_EXPR:
      inner = tree_operand(inner, 0);
      continue;
    case MINUS_EXPR:
      // Pointer minus pointer is a distance, not an address: `&a[3] - &a[0]` must not warn, while
      // `&a[3] - 1` goes on to the address of a.
      if (pointer_type_p(subtrahend_through_conversions(tree_operand(inner, 1))->type))
        return;
      inner = tree_operand(inner, 0);
      continue;
    case ADDR_EXPR:
      inner = tree_operand(inner, 0);
      while (tree_code_class(inner->code) == 'r')
        inner = tree_operand(inner, 0);
      // Static and extern variables outlive the call, and a variable of another function context
      // is not judged here.
      if (inner->code == VAR_DECL && !inner->decl.external_flag
          && !inner->f.static_flag && inner->decl.context == function_being_compiled)
        report_warning("function returns address of local variable");
      return;
    default:
      return;
    }
  }
}

// Builds the statement in three ways: no value, a value for a non-void function, and a value in a
// void function. For the second, the value is turned into an assignment to the function's result
// declaration, and that assignment becomes the operand of the return. Gives null when the value
// can't be converted because of an earlier error.
tree build_return_statement(tree value)
{
  tree fn = function_being_compiled;
  tree return_type = fn->type->type;
  if (fn->f.volatile_flag)
    report_warning("function declared `noreturn' has a `return' statement");
  if (!value) {
    c_returns_null_seen = 1;
    if ((warn_return_type || c_iso99) && return_type->code != VOID_TYPE)
      c99_pedantic_warning("`return' with no value, in function returning non-void");
  } else if (return_type->code != VOID_TYPE) {
    // The first conversion checks the value against the declared return type and gives the
    // messages; the second one below brings it to the type of the result declaration, which may
    // differ from the declared one.
    tree converted = convert_for_store(return_type, value, "return", nullptr, nullptr, 0);
    c_returns_value_seen = 1;
    if (converted == error_mark_node())
      return nullptr;
    tree result = fn->decl.result;
    converted = convert_to_type(result->type, converted);
    // Checked after both conversions, which the walk looks through, and before the value is hidden
    // inside the MODIFY_EXPR.
    warn_if_local_address(converted);
    value = build(MODIFY_EXPR, result->type, result, converted);
  } else {
    // The value is kept in the statement although the function returns void, and the function
    // counts as one that returns without a value.
    c_returns_null_seen = 1;
    if (pedantic_flag || value->type->code != VOID_TYPE)
      pedantic_warning("`return' with a value, in function returning void");
  }
  return add_statement(make_return_statement(value));
}

// The error type passes as well, so an expression already reported does not cause a second
// message.
static bool switch_type_p(tree type)
{
  return type->code == INTEGER_TYPE || type->code == ENUMERAL_TYPE
         || type->code == BOOLEAN_TYPE || type->code == CHAR_TYPE
         || type == error_mark_node();
}

// The statement keeps two types: the controlling expression is promoted, while the type operand
// remains the one it had before promotion. A switch on a char therefore has an int expression and
// a char type.
tree start_switch_statement(tree expr)
{
  tree type;
  if (expr == error_mark_node()) {
    type = error_mark_node();
  } else {
    type = expr->type;
    if (!switch_type_p(type))
      report_error("switch quantity not an integer");
    tree main = type == error_mark_node() ? type : type->typ.main_variant;
    if (warn_traditional && !in_system_header_flag
        && (main == standard_integer_types[SIT_LONG]
            || main == standard_integer_types[SIT_UNSIGNED_LONG]))
      report_warning("`long' switch expression not converted to `int' in ISO C");
    expr = perform_default_conversion(expr);
  }
  // Switches nest, so the new record goes on top of the stack and case labels find the innermost
  // one. finish_switch_statement must be called once for each start, as it pops and frees this
  // record.
  c_switch_record *record = (c_switch_record *) malloc_or_exit(sizeof *record);
  record->switch_stmt = make_statement(SWITCH_STMT, expr, (tree) nullptr, type);
  record->cases = splay_map_create(compare_case_values, nullptr, nullptr);
  record->next = c_switch_stack;
  c_switch_stack = record;
  return add_statement(record->switch_stmt);
}

tree build_case_label_statement(tree low, tree high)
{
  // report_error does not return, so the stack is known to hold a record below. A null low value
  // means a default label.
  if (!c_switch_stack) {
    if (low)
      report_error("case label not within a switch statement");
    report_error("`default' label not within a switch statement");
  }
  tree label = c_add_case_label(c_switch_stack->cases,
                                tree_operand(c_switch_stack->switch_stmt, 0), low, high);
  return label == error_mark_node() ? nullptr : label;
}

// The statements of the body were added after the switch and so hang on its chain. They are moved
// to operand 1 as its body, and the switch becomes the last statement again, so what follows is
// chained to the switch and not to the end of the body.
void finish_switch_statement(void)
{
  c_switch_record *record = c_switch_stack;
  tree statement = record->switch_stmt;
  tree_operand(statement, 1) = statement->chain;
  statement->chain = nullptr;
  c_statement_tree_state.last_statement = statement;
  c_switch_stack = record->next;
  splay_map_destroy(record->cases);
  free(record);
}

static bool has_read_only_members_p(tree type)
{
  return (type->code == RECORD_TYPE || type->code == UNION_TYPE
          || type->code == QUAL_UNION_TYPE)
         && C_TYPE_FIELDS_READONLY(type);
}

// Covers a const operand, a const type and a structure with const members; an operand without a
// type is judged by its own flag.
static void warn_if_read_only_output(tree operand)
{
  tree type = operand->type;
  if (operand->f.readonly_flag || (type && (type->f.readonly_flag
                                            || has_read_only_members_p(type))))
    warn_read_only_modification(operand, "modification by `asm'");
}

/* Expands the asm; outputs the expander gave temporaries are stored into
   their real operands afterwards. */
void expand_asm_statement_operands(tree text, tree outputs, tree inputs, tree clobbers,
                                   int is_volatile, const char *file, int line)
{
  // The extra element keeps the allocation from being of size zero when there are no outputs.
  int count = chain_length(outputs), i = 0;
  tree *original = (tree *) alloca((count + 1) * sizeof(tree));
  for (tree output = outputs; output; output = output->chain)
    original[i++] = output->list.value;
  expand_asm_operands(text, outputs, inputs, clobbers, is_volatile, file, line);
  i = 0;
  for (tree output = outputs; output; output = output->chain, i++) {
    // An unchanged operand was written directly by the asm, so no assignment is built that would
    // report a const target; the check is made here instead.
    if (output->list.value == original[i]) {
      warn_if_read_only_output(original[i]);
      continue;
    }
    // The ordinary assignment path is used, so the temporary is converted to the operand's type
    // and the usual store checks apply.
    expand_expr(build_assignment_expression(original[i], NOP_EXPR, output->list.value),
                nullptr, VOIDmode, MODIFIER_NORMAL);
    release_level_temp_slots();
    // The list belongs to the statement tree, so the operand as written is put back over the
    // temporary.
    output->list.value = original[i];
  }
  flush_increment_queue();
}
