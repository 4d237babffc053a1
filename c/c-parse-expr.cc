/* c/c-parse-expr.cc: the grammar actions of expressions and statements:
   they build checked expressions and append statements to the statement
   tree of the function being defined, by the action names of
   c/c-grammar.txt. */
#include "c/c.h"

#include "c/c-parse-internal.h"
#include "expand/expand.h"
#include "rtl/rtl.h"

// Counts statements and labels as their actions run, though a lone `;' adds nothing. The if and
// else actions keep a snapshot of it and compare later: an unchanged count means that the body was
// empty.
int statement_count;
// Raised for compound statements, `do' and statement expressions; its value at an `if' condition
// is handed to push_if_statement.
int compound_statement_count;

/* Where the last `if' stood, for "empty body in an if-statement". */
static const char *if_statement_file;
// Overwritten at the condition of every `if', nested ones included, so after an inner `if' it no
// longer describes the outer one.
static int if_statement_line;
/* Where "traditional C rejects string concatenation" was last given. */
static const char *concatenation_warning_file;
// No input line has number -1, so the first concatenation cannot be mistaken for one already
// warned about.
static int concatenation_warning_line = -1;

/* An expression node that carries a source-operator mark. */
static bool marked_expression_p(tree t)
{
  // Nodes outside these classes have no place for the mark, so test with this before writing
  // c_source_operator.
  char c = tree_code_class(t->code);
  return c == '<' || c == '1' || c == '2' || c == 'e';
}

/* Statement S takes the statements chained after it as operand K and
   becomes the last statement again. */
static void close_statement(tree s, int k)
{
  // Statements are first chained flat and nested afterwards. With a `while' node W followed by
  // body statements A and B, W->chain is A; this makes A the head of operand K. The operand
  // becomes null if nothing followed S.
  tree_operand(s, k) = s->chain;
  // Without this the body would be reachable twice, as an operand of S and as its successors. The
  // next statement added is to follow S, not the last statement of the body.
  s->chain = nullptr;
  current_statement_tree_state()->last_statement = s;
}

// SCOPES is the pair that add_scope_statement returned when the scope was closed: the opening and
// the closing scope statement. The block comes from popping the binding scope, so both are filled
// in after the pop.
static void set_scope_blocks(tree scopes, tree block)
{
  tree_operand(scopes->list.purpose, 0) = block;
  tree_operand(scopes->list.value, 0) = block;
}

/* The truth value of an operand of && || ?: */
static tree truth_operand(tree e)
{
  // The result is compared by address with c_truth_false and c_truth_true in logical_action, which
  // is how constant conditions are noticed.
  return c_truth_value_of(perform_default_conversion(e));
}

static tree sizeof_expression(tree e)
{
  // Undoes the increment of act_unevaluated_operand_start. It comes first so that the operand's
  // depth is gone before anything else is done.
  unevaluated_operand_depth--;
  if (e->code == COMPONENT_REF && C_DECL_BIT_FIELD(tree_operand(e, 1)))
    report_error("`sizeof' applied to a bit-field");
  return c_sizeof_type(e->type);
}

// CODE is NOP_EXPR for a plain `=' and the arithmetic code for a compound assignment. The mark
// MODIFY_EXPR therefore singles out `a = b', while `a += b' gets 0. The class is checked first
// because the builder may return a node that cannot hold a mark.
static tree assignment(tree left, tree_code code, tree right)
{
  tree e = build_assignment_expression(left, code, right);
  if (marked_expression_p(e))
    c_source_operator(e) = code == NOP_EXPR ? MODIFY_EXPR : 0;
  return e;
}

static tree unary_operation(tree_code code, tree operand)
{
  tree e = build_unary_operation(code, operand, 0);
  warn_expression_overflow(e);
  return e;
}

// The chosen operand itself is returned, with no conversion to a common type, unlike ?:. A
// selector of 1 yields IF_NONZERO and 0 yields IF_ZERO. Both operands have already been built by
// now, and the other is simply left out of the result.
static tree choose_expression(tree selector, tree if_nonzero, tree if_zero)
{
  tree c = strip_mode_preserving_nops(fold(selector));
  if (c->code != INTEGER_CST)
    report_error("first argument to __builtin_choose_expr not a constant");
  return int_cst_zero_p(c) ? if_zero : if_nonzero;
}

static tree types_compatible(tree type_name_1, tree type_name_2)
{
  // Main variants are compared below, so qualifiers at the top level do not count: `const int' and
  // `int' give 1.
  tree t1 = type_name_to_type(type_name_1), t2 = type_name_to_type(type_name_2);
  return make_int_constant(c_types_compatible(t1->typ.main_variant, t2->typ.main_variant) != 0,
                           0);
}

/* '(' typename ')' '{' @compound_literal_start: the initializer of a compound literal. */
static tree begin_compound_literal(tree type_name)
{
  // The initializer state opened here stays open while the braces are parsed and is closed by
  // finish_compound_literal, so the two calls must pair up.
  begin_initializer(nullptr, nullptr, 0);
  tree type = type_name_to_type(type_name);
  begin_initializer_braces(type);
  return type;
}

static tree finish_compound_literal(tree type)
{
  // The brace level is popped to obtain the value before the initializer as a whole is finished,
  // in the reverse of the order in which begin_compound_literal opened them.
  tree init = pop_init_level(0);
  finish_init();
  if (pedantic_flag && !c_iso99)
    pedantic_warning("ISO C90 forbids compound literals");
  return build_compound_literal(type, init);
}

/* '(' '{' of a statement expression: a compound statement whose operand
   holds, for now, the statement before it. */
static tree begin_statement_expression(void)
{
  if (!function_being_compiled)
    report_error("braced-group within expression allowed only inside a function");
  // This concerns the next scope to be opened, so it has to be called before the body pushes its
  // scope.
  keep_next_scope_block();
  push_label_scope();
  compound_statement_count++;
  // Must be read before add_statement, which makes the new compound statement the last one.
  // Operand 0 is free to carry it until the body is closed.
  tree before = current_statement_tree_state()->last_statement;
  return add_statement(make_statement(COMPOUND_STMT, before));
}

// Takes the compound statement out of the surrounding statement list again. It was added there
// only so that its body could chain behind it; from now on it is reached through the STMT_EXPR.
static tree finish_statement_expression(tree compound)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids braced-groups within expressions");
  pop_label_scope();
  c_statement_tree_state_record *state = current_statement_tree_state();
  // close_statement overwrites operand 0 with the body, so the saved statement has to be fetched
  // first.
  tree before = tree_operand(compound, 0);
  close_statement(compound, 0);
  // close_statement has just made the compound statement the last one. Moving back to BEFORE and
  // cutting its chain lets the enclosing statement, added later, follow BEFORE directly; otherwise
  // the body would also stand in the list as a statement of its own.
  state->last_statement = before;
  before->chain = nullptr;
  // No type is recorded when the group does not end in an expression, as in `({ int i; })'; its
  // value is then void.
  if (!state->last_expression_type)
    state->last_expression_type = void_type();
  tree e = build_unary_node(STMT_EXPR, state->last_expression_type, compound);
  // The body is made of statements that the expression node does not look into, so it is marked by
  // hand lest it be dropped as having no effect.
  e->f.side_effects_flag = 1;
  return e;
}

static tree concatenate_strings(tree first, tree next)
{
  // One warning per source line is enough: "a" "b" "c" on one line comes here twice but warns
  // once. The file is compared too, since an included file can have the same line number.
  if (warn_traditional && !in_system_header_flag
      && (concatenation_warning_line != current_input_line
          || concatenation_warning_file != current_input_file)) {
    report_warning("traditional C rejects string concatenation");
    concatenation_warning_file = current_input_file;
    concatenation_warning_line = current_input_line;
  }
  return append_chain(first, next);
}

/* Expressions. */
__attribute__((always_inline)) static inline int
expression_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_unop_address: r->code = ADDR_EXPR; break;
  case act_unop_negate: r->code = NEGATE_EXPR; break;
  case act_unop_plus:
    if (warn_traditional && !in_system_header_flag)
      report_warning("traditional C rejects the unary plus operator");
    // The code travels in the parser value to act_unary_operation, which passes it to
    // unary_operation.
    r->code = CONVERT_EXPR;
    break;
  case act_unop_preincrement: r->code = PREINCREMENT_EXPR; break;
  case act_unop_predecrement: r->code = PREDECREMENT_EXPR; break;
  case act_unop_complement: r->code = BIT_NOT_EXPR; break;
  case act_unop_not: r->code = TRUTH_NOT_EXPR; break;
  case act_expr_list: r->ttype = build_comma_expression(v[0].ttype); break;
  case act_exprlist_empty: r->ttype = nullptr; break;
  case act_expr_list_first: r->ttype = make_list_node(nullptr, v[0].ttype); break;
  case act_expr_list_append:
    // Appending keeps the arguments in source order.
    r->ttype = append_chain(v[0].ttype, make_list_node(nullptr, v[2].ttype));
    break;
  case act_indirection: r->ttype = build_dereference(v[1].ttype, "unary *"); break;
  case act_extension_expression: r->ttype = v[1].ttype; restore_extension_flags(v[0].ttype); break;
  case act_unary_operation: r->ttype = unary_operation(v[0].code, v[1].ttype); break;
  case act_label_address: r->ttype = build_label_address(v[1].ttype); break;
  case act_sizeof_expression: r->ttype = sizeof_expression(v[1].ttype); break;
  case act_sizeof_type:
    // The operand was a type name, but the depth was raised before that was known, so it has to be
    // lowered here as well.
    unevaluated_operand_depth--;
    r->ttype = c_sizeof_type(type_name_to_type(v[2].ttype));
    break;
  case act_alignof_expression:
    unevaluated_operand_depth--;
    r->ttype = c_alignof_expression(v[1].ttype);
    break;
  case act_alignof_type:
    unevaluated_operand_depth--;
    r->ttype = c_alignof_type(type_name_to_type(v[2].ttype));
    break;
  case act_realpart: r->ttype = build_unary_operation(REALPART_EXPR, v[1].ttype, 0); break;
  case act_imagpart: r->ttype = build_unary_operation(IMAGPART_EXPR, v[1].ttype, 0); break;
  case act_unevaluated_operand_start: /* sizeof alignof typeof */
    // Raised before the operand is parsed, since its parts are checked as they are built. The
    // sizeof and alignof actions lower it once each, on both the expression and the type path.
    unevaluated_operand_depth++;
    break;
  case act_cast: r->ttype = build_cast_from_type_name(v[1].ttype, v[3].ttype); break;
  case act_binary_operation:
    r->ttype = parser_binary_operation(v[1].code, v[0].ttype, v[2].ttype);
    break;
  // Zero says that the action is not in this group and lets another group be asked. An action
  // handled here yields 1 even if it leaves R alone.
  default: return 0;
  }
  return 1;
}

/* && || ?: keep the depth raised over an operand that is not evaluated. */
__attribute__((always_inline)) static inline int
logical_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_andand_left: /* after && */
    // The converted operand is stored back because act_andand repeats the same comparison on it.
    // The depth stays balanced only if v[0] is unchanged in between. For `0 && f()' it goes up by
    // 1 here and down by 1 there; for an operand that is not constant both steps add 0.
    v[0].ttype = truth_operand(v[0].ttype);
    unevaluated_operand_depth += v[0].ttype == c_truth_false;
    break;
  case act_andand:
    unevaluated_operand_depth -= v[0].ttype == c_truth_false;
    r->ttype = parser_binary_operation(TRUTH_ANDIF_EXPR, v[0].ttype, v[3].ttype);
    break;
  case act_oror_left: /* after || */
    v[0].ttype = truth_operand(v[0].ttype);
    // The mirror image of &&: in `1 || f()' the right operand is the one not evaluated.
    unevaluated_operand_depth += v[0].ttype == c_truth_true;
    break;
  case act_oror:
    unevaluated_operand_depth -= v[0].ttype == c_truth_true;
    r->ttype = parser_binary_operation(TRUTH_ORIF_EXPR, v[0].ttype, v[3].ttype);
    break;
  case act_conditional_condition: /* after ? */
    v[0].ttype = truth_operand(v[0].ttype);
    unevaluated_operand_depth += v[0].ttype == c_truth_false;
    break;
  case act_conditional_then: /* after : */
    // Switches from the second operand to the third. With condition 0 the depth was raised at `?'
    // and this adds -1, so the third operand counts as evaluated. With condition 1 nothing was
    // raised and this adds 1 for the third operand.
    unevaluated_operand_depth += (v[0].ttype == c_truth_true) - (v[0].ttype == c_truth_false);
    break;
  case act_conditional:
    // Only a true condition still has the depth raised here; a false one was settled at the colon.
    unevaluated_operand_depth -= v[0].ttype == c_truth_true;
    r->ttype = build_conditional_expression(v[0].ttype, v[3].ttype, v[6].ttype);
    break;
  case act_conditional_omitted_condition: /* a ? : b */
    if (pedantic_flag)
      pedantic_warning("ISO C forbids omitting the middle term of a ?: expression");
    // In `a ?: b' the first operand is both the test and the result, and the save expression makes
    // it evaluated once. v[1] keeps the value with its own type for act_conditional_omitted, while
    // v[0] becomes the truth value.
    v[1].ttype = wrap_save_expr(v[0].ttype);
    v[0].ttype = truth_operand(v[1].ttype);
    unevaluated_operand_depth += v[0].ttype == c_truth_true;
    break;
  case act_conditional_omitted:
    unevaluated_operand_depth -= v[0].ttype == c_truth_true;
    r->ttype = build_conditional_expression(v[0].ttype, v[1].ttype, v[4].ttype);
    break;
  case act_simple_assignment: r->ttype = assignment(v[0].ttype, NOP_EXPR, v[2].ttype); break;
  case act_compound_assignment: r->ttype = assignment(v[0].ttype, v[1].code, v[2].ttype); break;
  default: return 0;
  }
  return 1;
}

/* Primary expressions and strings. */
__attribute__((always_inline)) static inline int
primary_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_identifier_reference: /* IDENTIFIER: is it called? */
    // The next token must be in hand before the reference is built, because a '(' there marks the
    // identifier as being called.
    parser_read_lookahead();
    r->ttype = build_identifier_reference(v[0].ttype, parser_lookahead == '(');
    break;
  case act_string_expression: r->ttype = combine_string_constants(v[0].ttype); break;
  case act_function_name_variable:
    r->ttype = function_name_variable(identifier_reserved_word(v[0].ttype), v[0].ttype);
    break;
  // The type replaces the type name in the same slot, where act_compound_literal looks for it
  // after the initializer list.
  case act_compound_literal_start: v[1].ttype = begin_compound_literal(v[1].ttype); break;
  case act_compound_literal: r->ttype = finish_compound_literal(v[1].ttype); break;
  case act_parenthesized_expression:
    // Parentheses wipe the operator mark, so `(a = b)' no longer carries the MODIFY_EXPR that
    // assignment gave it and can be told from a bare `a = b'.
    if (marked_expression_p(v[1].ttype))
      c_source_operator(v[1].ttype) = 0;
    r->ttype = v[1].ttype;
    break;
  case act_parenthesized_error: r->ttype = error_mark_node(); break;
  case act_statement_expression: r->ttype = finish_statement_expression(v[0].ttype); break;
  case act_function_call: r->ttype = build_call_expression(v[0].ttype, v[2].ttype); break;
  case act_va_arg_expression:
    r->ttype = build_va_arg_expression(v[2].ttype, type_name_to_type(v[4].ttype));
    break;
  case act_choose_expr: r->ttype = choose_expression(v[2].ttype, v[4].ttype, v[6].ttype); break;
  case act_types_compatible_p: r->ttype = types_compatible(v[2].ttype, v[4].ttype); break;
  case act_array_reference: r->ttype = build_subscript(v[0].ttype, v[2].ttype); break;
  case act_member_reference: r->ttype = build_member_reference(v[0].ttype, v[2].ttype); break;
  case act_pointer_member_reference:
    // `p->m' is built as `(*p).m'; the string names the operator that the user wrote.
    r->ttype = build_member_reference(build_dereference(v[0].ttype, "->"), v[2].ttype);
    break;
  case act_postincrement:
    r->ttype = build_unary_operation(POSTINCREMENT_EXPR, v[0].ttype, 0);
    break;
  case act_postdecrement:
    r->ttype = build_unary_operation(POSTDECREMENT_EXPR, v[0].ttype, 0);
    break;
  case act_string_concatenation: r->ttype = concatenate_strings(v[0].ttype, v[1].ttype); break;
  case act_statement_expression_start: /* '(' '{' */
    r->ttype = begin_statement_expression();
    break;
  default: return 0;
  }
  return 1;
}

/* Scopes, compound statements and labels. */
static void declare_local_labels(tree names)
{
  for (tree n = names; n; n = n->chain) {
    tree label = declare_local_label(n->list.value);
    // The flag tells a label declared with __label__ from an ordinary one, and the declaration
    // statement puts it into the statement tree of its block.
    C_LABEL_DECLARED_LOCALLY(label) = 1;
    add_decl_statement(label);
  }
}

static tree begin_c99_block(void)
{
  // Only C99 makes selection and iteration statements blocks of their own. In C90 mode the null
  // result stands for "no compound statement", and the actions that close the block test c_iso99
  // again for that reason.
  if (!c_iso99)
    return nullptr;
  // The compound statement comes before the scope statement, so the latter and everything up to
  // the end of the block chain behind it and are later moved into it.
  tree compound = begin_compound_statement();
  push_binding_scope(0);
  forget_last_expression();
  add_scope_statement(1, 0);
  return compound;
}

static tree end_c99_block(void)
{
  if (!c_iso99)
    return nullptr;
  // The closing scope statement is added while the scope is still open; popping the scope then
  // yields the block for both scope statements.
  tree scopes = add_scope_statement(0, 0);
  tree block = pop_binding_scope(scope_needs_block_p(), 0, 0);
  set_scope_blocks(scopes, block);
  return block;
}

/* lineno_stmt, lineno_label: the statement's line is where it started.
   Only statement nodes have a line (a compound statement's value is its
   BLOCK). */
static void set_statement_line(tree s, int line)
{
  // S is null for statements that leave no node, such as `;' or a label that was refused.
  if (s && is_c_statement_code(s->code))
    c_statement_line(s) = line;
}

static tree label_statement(tree id, const char *file, int line, tree attributes)
{
  tree label = define_label_at(file, line, id);
  // Counted before the check, so a refused label does not also make the body of an `if' look
  // empty.
  statement_count++;
  if (!label)
    return nullptr;
  apply_attribute_list(&label, attributes, 0);
  return add_statement(make_statement(LABEL_STMT, label));
}

__attribute__((always_inline)) static inline int block_action(c_parse_action action,
                                                              c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_label_at_block_end:
    pedantic_warning("deprecated use of label at end of compound statement");
    break;
  case act_declaration_after_statement:
    if (pedantic_flag && !c_iso99)
      pedantic_warning("ISO C90 forbids mixed declarations and code");
    break;
  case act_scope_push: /* pushlevel */
    push_binding_scope(0);
    forget_last_expression();
    add_scope_statement(1, 0);
    break;
  // The pair of scope statements is kept as the value, and act_compound_body picks it up from v[4]
  // to enter the block.
  case act_scope_pop: r->ttype = add_scope_statement(0, 0); break;  /* poplevel */
  case act_c99_block_start: r->ttype = begin_c99_block(); break;
  case act_c99_block_end: r->ttype = end_c99_block(); break;
  case act_label_declarations:
    if (pedantic_flag)
      pedantic_warning("ISO C forbids label declarations");
    break;
  case act_label_declaration: declare_local_labels(v[1].ttype); break;
  case act_compound_start: compound_statement_count++; r->ttype = begin_compound_statement(); break;
  case act_compound_empty: r->ttype = void_zero_constant; break;  /* compstmt_nostart: '}' */
  case act_compound_body: {
    tree block = pop_binding_scope(scope_needs_block_p(), 1, 0);
    set_scope_blocks(v[4].ttype, block);
    r->ttype = block;
    break;
  }
  case act_compound_statement: /* compstmt: compstmt_start compstmt_nostart */
    close_statement(v[0].ttype, 0);
    // The value of a nested block is not the value of the group around it: `({ 1; { 2; } })' has
    // no last expression type left at its end and becomes void in finish_statement_expression.
    current_statement_tree_state()->last_expression_type = nullptr;
    r->ttype = v[1].ttype;
    break;
  // Reading the next token first makes the position that of the statement about to start, not that
  // of the token before it. The same holds for the line number.
  case act_save_filename: parser_read_lookahead(); r->filename = current_input_file; break;
  case act_save_lineno: parser_read_lookahead(); r->lineno = current_input_line; break;
  case act_c99_block_statement: /* c99_block_start lineno_labeled_stmt c99_block_end */
    // In C90 mode v[0] is null, as begin_c99_block opened nothing, and there is nothing to close.
    if (c_iso99)
      close_statement(v[0].ttype, 0);
    break;
  case act_statement_line: set_statement_line(v[2].ttype, v[1].lineno); break;
  case act_case_label:
    statement_count++;
    r->ttype = build_case_label_statement(v[1].ttype, nullptr);
    break;
  case act_case_range_label:
    statement_count++;
    r->ttype = build_case_label_statement(v[1].ttype, v[3].ttype);
    break;
  case act_default_label:
    statement_count++;
    r->ttype = build_case_label_statement(nullptr, nullptr);
    break;
  case act_named_label:
    r->ttype = label_statement(v[0].ttype, v[1].filename, v[2].lineno, v[4].ttype);
    break;
  default: return 0;
  }
  return 1;
}

/* Selection and iteration statements. */
static void end_if(int count_at_if)
{
  pop_if_statement();
  // The increment makes an empty inner `if' count as a body for the outer one. In `if (a) if (b)
  // ;' both snapshots are, say, 5: the inner test finds 5 and warns, the count becomes 6, and the
  // outer test finds 6 and stays quiet.
  if (extra_warnings_flag && statement_count++ == count_at_if)
    warning_at_file_and_line(if_statement_file, if_statement_line,
                             "empty body in an if-statement");
}

__attribute__((always_inline)) static inline int
control_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  case act_then_clause_end: finish_then_clause(); break;                 /* simple_if */
  case act_if_start: r->ttype = make_empty_if_statement(); break;
  case act_if_condition: /* if_prefix: IF @if_start '(' expr ')', after save_filename save_lineno */
    push_if_statement(c_truth_value_of(v[3].ttype), compound_statement_count, v[1].ttype);
    // The snapshot is taken after the condition, so statements inside a statement expression in
    // the condition do not pass for a body.
    r->itype = statement_count;
    // Negative indexes reach below this rule's own symbols on the parser stack, to the file and
    // line saved before the `if'. The rule works only where those two values stand exactly there.
    if_statement_file = v[-3].filename;
    if_statement_line = v[-2].lineno;
    break;
  case act_do_start: {
    statement_count++;
    compound_statement_count++;
    // The condition comes last in the source, so an error mark fills operand 0 until
    // act_do_while_end stores the real one. The node is added now so that the body chains behind
    // it.
    r->ttype = add_statement(make_statement(DO_STMT, error_mark_node(), (tree) nullptr));
    break;
  }
  case act_do_body_end: close_statement(v[1].ttype, 1); r->ttype = v[1].ttype; break;
  // The slot now holds the count at the `else', so that act_if_else_end judges the else branch
  // alone.
  case act_else_start: begin_else_clause(); v[0].itype = statement_count; break;
  case act_if_else_end:
    finish_else_clause();
    pop_if_statement();
    // In `else if (b) ;' end_if has already raised the count for the inner `if', so that one gets
    // the warning and the `else' does not.
    if (extra_warnings_flag && statement_count == v[0].itype)
      report_warning("empty body in an else-statement");
    break;
  case act_if_end: end_if(v[0].itype); break;
  case act_if_else_error: pop_if_statement(); break;
  case act_while_start: statement_count++; r->ttype = make_empty_while_statement(); break;
  case act_while_condition:
    v[3].ttype = c_truth_value_of(v[3].ttype);
    set_while_condition(c_truth_value_of(v[3].ttype), v[1].ttype);
    // Added once the condition is complete; the body then chains behind it and act_while_end moves
    // it into operand 1.
    add_statement(v[1].ttype);
    break;
  case act_while_end: close_statement(v[1].ttype, 1); break;
  case act_do_while_end: tree_operand(v[0].ttype, 0) = c_truth_value_of(v[2].ttype); break;
  case act_for_start:
    // Operands 0 to 3 are the initialization, condition, increment and body. The node is added at
    // once because the initialization is itself a statement that chains behind it.
    r->ttype = add_statement(make_statement(FOR_STMT, (tree) nullptr, (tree) nullptr,
                                            (tree) nullptr, (tree) nullptr));
    break;
  // Closing here empties the chain, so what follows is the body alone, which act_for_end moves
  // into operand 3.
  case act_for_init_done: statement_count++; close_statement(v[1].ttype, 0); break;
  case act_for_condition_done:
    // In `for (;;)' there is no condition, and operand 1 stays null instead of being converted.
    if (v[5].ttype)
      tree_operand(v[1].ttype, 1) = c_truth_value_of(v[5].ttype);
    break;
  case act_for_increment_done: tree_operand(v[1].ttype, 2) = v[8].ttype; break;
  case act_for_end: close_statement(v[1].ttype, 3); break;
  case act_switch_start: statement_count++; r->ttype = start_switch_statement(v[2].ttype); break;
  case act_switch_end: finish_switch_statement(); break;
  case act_for_init_expression: add_statement(make_statement(EXPR_STMT, v[0].ttype)); break;
  case act_for_init_declaration: check_for_loop_declarations(); break;
  default: return 0;
  }
  return 1;
}

static tree goto_address(tree expr)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids `goto *expr;'");
  statement_count++;
  // The operand may have any type the user wrote, so it is brought to a plain pointer type for the
  // jump.
  tree e = convert_to_type(standard_nodes[SN_PTR_TYPE], expr);
  return add_statement(make_statement(GOTO_STMT, e));
}

static tree goto_label(tree id)
{
  statement_count++;
  // The label may be defined further on, so it is created here if it is not yet known.
  tree label = find_or_make_label(id);
  if (!label)
    return nullptr;
  label->f.used_flag = 1;
  return add_statement(make_statement(GOTO_STMT, label));
}

/* The other statements. */
__attribute__((always_inline)) static inline int
statement_action(c_parse_action action, c_parser_value *v, c_parser_value *r)
{
  switch (action) {
  // This is why `if (x) {}' draws no warning about an empty body while `if (x) ;' does: the braces
  // are counted, but act_empty_statement adds nothing.
  case act_compound_as_statement: statement_count++; break;                    /* compstmt */
  case act_expression_statement:
    statement_count++;
    r->ttype = c_build_expression_statement(v[0].ttype);
    break;
  case act_c99_block_select_or_iter:
    if (c_iso99)
      close_statement(v[0].ttype, 0);
    r->ttype = nullptr;
    break;
  case act_break_statement:
    statement_count++;
    r->ttype = add_statement(make_break_statement());
    break;
  case act_continue_statement:
    statement_count++;
    r->ttype = add_statement(make_continue_statement());
    break;
  case act_return_void: statement_count++; r->ttype = build_return_statement(nullptr); break;
  case act_return_value: statement_count++; r->ttype = build_return_statement(v[1].ttype); break;
  case act_asm_statement:
    statement_count++;
    r->ttype = build_simple_asm_statement(v[3].ttype);
    break;
  case act_asm_statement_outputs:
    statement_count++;
    // The operand groups that the user left out are passed as null.
    r->ttype = build_asm_statement(v[1].ttype, v[3].ttype, v[5].ttype, nullptr, nullptr);
    break;
  case act_asm_statement_inputs:
    statement_count++;
    r->ttype = build_asm_statement(v[1].ttype, v[3].ttype, v[5].ttype, v[7].ttype, nullptr);
    break;
  case act_asm_statement_clobbers:
    statement_count++;
    r->ttype = build_asm_statement(v[1].ttype, v[3].ttype, v[5].ttype, v[7].ttype, v[9].ttype);
    break;
  case act_goto_label: r->ttype = goto_label(v[1].ttype); break;
  case act_goto_computed: r->ttype = goto_address(v[2].ttype); break;
  case act_empty_statement: r->ttype = nullptr; break;                   /* ';' */
  /* maybe_type_qual; a line note only into an open insn chain */
  case act_no_type_qualifier: case act_asm_type_qualifier:
    if (current_emission_state)
      emit_line_note_at_end(current_input_file, current_input_line);
    r->ttype = action == act_asm_type_qualifier ? v[0].ttype : nullptr;
    break;
  case act_xexpr_empty: r->ttype = nullptr; break;                   /* xexpr */
  case act_asm_operands_empty: r->ttype = nullptr; break;                   /* asm_operands */
  case act_asm_operands_append: r->ttype = append_chain(v[0].ttype, v[2].ttype); break;
  case act_asm_operand:
    // An operand is a list node whose purpose is itself a pair of name and constraint and whose
    // value is the expression. For `"=r" (x)' the name is null; act_asm_named_operand fills it in
    // for `[n] "=r" (x)'.
    r->ttype = make_list_node(make_list_node(nullptr, v[0].ttype), v[2].ttype);
    break;
  case act_asm_named_operand:
    r->ttype = make_list_node(make_list_node(v[1].ttype, v[3].ttype), v[5].ttype);
    break;
  case act_asm_clobbers_first:
    r->ttype = cons_list_node(nullptr, combine_string_constants(v[0].ttype), nullptr);
    break;
  case act_asm_clobbers_append:
    // Clobbers are put in front, so "a", "b" ends up as b, a. Operands are appended instead,
    // because the template refers to them by position.
    r->ttype = cons_list_node(nullptr, combine_string_constants(v[2].ttype), v[0].ttype);
    break;
  default: return 0;
  }
  return 1;
}

/* The file's groups, in the order they are asked, for each action with
   the action known. */
constinit const c_action_runner_table c_expression_action_runners =
    c_action_group_list<expression_action, logical_action, primary_action, block_action,
                        control_action, statement_action>::table();
