/* c/c-parse-expr.cc: the grammar actions of expressions and statements:
   they build checked expressions and append statements to the statement
   tree of the function being defined.  Rule numbers are those of
   c/c-grammar.txt. */
#include "c/c.h"

#include "c/c-parse-internal.h"
#include "expand/expand.h"
#include "rtl/rtl.h"

int statement_count;
int compound_statement_count;

/* Where the last `if' stood, for "empty body in an if-statement". */
static const char *if_statement_file;
static int if_statement_line;
/* Where "traditional C rejects string concatenation" was last given. */
static const char *concatenation_warning_file;
static int concatenation_warning_line = -1;

/* An expression node that carries a source-operator mark. */
static bool marked_expression_p(tree t)
{
  char c = tree_code_class(t->code);
  return c == '<' || c == '1' || c == '2' || c == 'e';
}

/* Statement S takes the statements chained after it as operand K and
   becomes the last statement again. */
static void close_statement(tree s, int k)
{
  tree_operand(s, k) = s->chain;
  s->chain = nullptr;
  current_statement_tree_state()->last_statement = s;
}

static void set_scope_blocks(tree scopes, tree block)
{
  tree_operand(scopes->list.purpose, 0) = block;
  tree_operand(scopes->list.value, 0) = block;
}

/* The truth value of an operand of && || ?: */
static tree truth_operand(tree e)
{
  return c_truth_value_of(perform_default_conversion(e));
}

static tree sizeof_expression(tree e)
{
  unevaluated_operand_depth--;
  if (e->code == COMPONENT_REF && C_DECL_BIT_FIELD(tree_operand(e, 1)))
    report_error("`sizeof' applied to a bit-field");
  return c_sizeof_type(e->type);
}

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

static tree choose_expression(tree selector, tree if_nonzero, tree if_zero)
{
  tree c = strip_mode_preserving_nops(fold(selector));
  if (c->code != INTEGER_CST)
    report_error("first argument to __builtin_choose_expr not a constant");
  return int_cst_zero_p(c) ? if_zero : if_nonzero;
}

static tree types_compatible(tree type_name_1, tree type_name_2)
{
  tree t1 = type_name_to_type(type_name_1), t2 = type_name_to_type(type_name_2);
  return make_int_constant(c_types_compatible(t1->typ.main_variant, t2->typ.main_variant) != 0,
                           0);
}

/* '(' typename ')' '{' @14: the initializer of a compound literal. */
static tree begin_compound_literal(tree type_name)
{
  begin_initializer(nullptr, nullptr, 0);
  tree type = type_name_to_type(type_name);
  begin_initializer_braces(type);
  return type;
}

static tree finish_compound_literal(tree type)
{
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
  keep_next_scope_block();
  push_label_scope();
  compound_statement_count++;
  tree before = current_statement_tree_state()->last_statement;
  return add_statement(make_statement(COMPOUND_STMT, before));
}

static tree finish_statement_expression(tree compound)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids braced-groups within expressions");
  pop_label_scope();
  c_statement_tree_state_record *state = current_statement_tree_state();
  tree before = tree_operand(compound, 0);
  close_statement(compound, 0);
  state->last_statement = before;
  before->chain = nullptr;
  if (!state->last_expression_type)
    state->last_expression_type = void_type();
  tree e = build_unary_node(STMT_EXPR, state->last_expression_type, compound);
  e->f.side_effects_flag = 1;
  return e;
}

static tree concatenate_strings(tree first, tree next)
{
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
static int expression_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 32: r->code = ADDR_EXPR; break;
  case 33: r->code = NEGATE_EXPR; break;
  case 34:
    if (warn_traditional && !in_system_header_flag)
      report_warning("traditional C rejects the unary plus operator");
    r->code = CONVERT_EXPR;
    break;
  case 35: r->code = PREINCREMENT_EXPR; break;
  case 36: r->code = PREDECREMENT_EXPR; break;
  case 37: r->code = BIT_NOT_EXPR; break;
  case 38: r->code = TRUTH_NOT_EXPR; break;
  case 39: r->ttype = build_comma_expression(v[0].ttype); break;
  case 40: r->ttype = nullptr; break;
  case 42: r->ttype = make_list_node(nullptr, v[0].ttype); break;
  case 43: r->ttype = append_chain(v[0].ttype, make_list_node(nullptr, v[2].ttype)); break;
  case 45: r->ttype = build_dereference(v[1].ttype, "unary *"); break;
  case 46: r->ttype = v[1].ttype; restore_extension_flags(v[0].ttype); break;
  case 47: r->ttype = unary_operation(v[0].code, v[1].ttype); break;
  case 48: r->ttype = build_label_address(v[1].ttype); break;
  case 49: r->ttype = sizeof_expression(v[1].ttype); break;
  case 50:
    unevaluated_operand_depth--;
    r->ttype = c_sizeof_type(type_name_to_type(v[2].ttype));
    break;
  case 51: unevaluated_operand_depth--; r->ttype = c_alignof_expression(v[1].ttype); break;
  case 52:
    unevaluated_operand_depth--;
    r->ttype = c_alignof_type(type_name_to_type(v[2].ttype));
    break;
  case 53: r->ttype = build_unary_operation(REALPART_EXPR, v[1].ttype, 0); break;
  case 54: r->ttype = build_unary_operation(IMAGPART_EXPR, v[1].ttype, 0); break;
  case 55: case 56: case 57: unevaluated_operand_depth++; break;  /* sizeof alignof typeof */
  case 59: r->ttype = build_cast_from_type_name(v[1].ttype, v[3].ttype); break;
  case 61: case 62: case 63: case 64: case 65: case 66: case 67: case 68: case 69:
  case 70: case 71: case 72:
    r->ttype = parser_binary_operation(v[1].code, v[0].ttype, v[2].ttype);
    break;
  default: return 0;
  }
  return 1;
}

/* && || ?: keep the depth raised over an operand that is not evaluated. */
static int logical_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 73: /* @9: after && */
    v[0].ttype = truth_operand(v[0].ttype);
    unevaluated_operand_depth += v[0].ttype == c_truth_false;
    break;
  case 74:
    unevaluated_operand_depth -= v[0].ttype == c_truth_false;
    r->ttype = parser_binary_operation(TRUTH_ANDIF_EXPR, v[0].ttype, v[3].ttype);
    break;
  case 75: /* @10: after || */
    v[0].ttype = truth_operand(v[0].ttype);
    unevaluated_operand_depth += v[0].ttype == c_truth_true;
    break;
  case 76:
    unevaluated_operand_depth -= v[0].ttype == c_truth_true;
    r->ttype = parser_binary_operation(TRUTH_ORIF_EXPR, v[0].ttype, v[3].ttype);
    break;
  case 77: /* @11: after ? */
    v[0].ttype = truth_operand(v[0].ttype);
    unevaluated_operand_depth += v[0].ttype == c_truth_false;
    break;
  case 78: /* @12: after : */
    unevaluated_operand_depth += (v[0].ttype == c_truth_true) - (v[0].ttype == c_truth_false);
    break;
  case 79:
    unevaluated_operand_depth -= v[0].ttype == c_truth_true;
    r->ttype = build_conditional_expression(v[0].ttype, v[3].ttype, v[6].ttype);
    break;
  case 80: /* @13: a ? : b */
    if (pedantic_flag)
      pedantic_warning("ISO C forbids omitting the middle term of a ?: expression");
    v[1].ttype = wrap_save_expr(v[0].ttype);
    v[0].ttype = truth_operand(v[1].ttype);
    unevaluated_operand_depth += v[0].ttype == c_truth_true;
    break;
  case 81:
    unevaluated_operand_depth -= v[0].ttype == c_truth_true;
    r->ttype = build_conditional_expression(v[0].ttype, v[1].ttype, v[4].ttype);
    break;
  case 82: r->ttype = assignment(v[0].ttype, NOP_EXPR, v[2].ttype); break;
  case 83: r->ttype = assignment(v[0].ttype, v[1].code, v[2].ttype); break;
  default: return 0;
  }
  return 1;
}

/* Primary expressions and strings. */
static int primary_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 84: /* IDENTIFIER: is it called? */
    parser_read_lookahead();
    r->ttype = build_identifier_reference(v[0].ttype, parser_lookahead == '(');
    break;
  case 86: r->ttype = combine_string_constants(v[0].ttype); break;
  case 87:
    r->ttype = function_name_variable(identifier_reserved_word(v[0].ttype), v[0].ttype);
    break;
  case 88: v[1].ttype = begin_compound_literal(v[1].ttype); break;  /* @14 */
  case 89: r->ttype = finish_compound_literal(v[1].ttype); break;
  case 90:
    if (marked_expression_p(v[1].ttype))
      c_source_operator(v[1].ttype) = 0;
    r->ttype = v[1].ttype;
    break;
  case 91: case 93: r->ttype = error_mark_node(); break;
  case 92: r->ttype = finish_statement_expression(v[0].ttype); break;
  case 94: r->ttype = build_call_expression(v[0].ttype, v[2].ttype); break;
  case 95:
    r->ttype = build_va_arg_expression(v[2].ttype, type_name_to_type(v[4].ttype));
    break;
  case 96: r->ttype = choose_expression(v[2].ttype, v[4].ttype, v[6].ttype); break;
  case 97: r->ttype = types_compatible(v[2].ttype, v[4].ttype); break;
  case 98: r->ttype = build_subscript(v[0].ttype, v[2].ttype); break;
  case 99: r->ttype = build_member_reference(v[0].ttype, v[2].ttype); break;
  case 100:
    r->ttype = build_member_reference(build_dereference(v[0].ttype, "->"), v[2].ttype);
    break;
  case 101: r->ttype = build_unary_operation(POSTINCREMENT_EXPR, v[0].ttype, 0); break;
  case 102: r->ttype = build_unary_operation(POSTDECREMENT_EXPR, v[0].ttype, 0); break;
  case 104: r->ttype = concatenate_strings(v[0].ttype, v[1].ttype); break;
  case 465: r->ttype = begin_statement_expression(); break;  /* '(' '{' */
  default: return 0;
  }
  return 1;
}

/* Scopes, compound statements and labels. */
static void declare_local_labels(tree names)
{
  for (tree n = names; n; n = n->chain) {
    tree label = declare_local_label(n->list.value);
    C_LABEL_DECLARED_LOCALLY(label) = 1;
    add_decl_statement(label);
  }
}

static tree begin_c99_block(void)
{
  if (!c_iso99)
    return nullptr;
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
  if (s && is_c_statement_code(s->code))
    c_statement_line(s) = line;
}

static tree label_statement(tree id, const char *file, int line, tree attributes)
{
  tree label = define_label_at(file, line, id);
  statement_count++;
  if (!label)
    return nullptr;
  apply_attribute_list(&label, attributes, 0);
  return add_statement(make_statement(LABEL_STMT, label));
}

static int block_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 426:
    pedantic_warning("deprecated use of label at end of compound statement");
    break;
  case 434:
    if (pedantic_flag && !c_iso99)
      pedantic_warning("ISO C90 forbids mixed declarations and code");
    break;
  case 449: /* pushlevel */
    push_binding_scope(0);
    forget_last_expression();
    add_scope_statement(1, 0);
    break;
  case 450: r->ttype = add_scope_statement(0, 0); break;  /* poplevel */
  case 451: r->ttype = begin_c99_block(); break;
  case 452: r->ttype = end_c99_block(); break;
  case 454:
    if (pedantic_flag)
      pedantic_warning("ISO C forbids label declarations");
    break;
  case 457: declare_local_labels(v[1].ttype); break;
  case 460: compound_statement_count++; r->ttype = begin_compound_statement(); break;
  case 461: r->ttype = void_zero_constant; break;  /* compstmt_nostart: '}' */
  case 462: {
    tree block = pop_binding_scope(scope_needs_block_p(), 1, 0);
    set_scope_blocks(v[4].ttype, block);
    r->ttype = block;
    break;
  }
  case 466: /* compstmt: compstmt_start compstmt_nostart */
    close_statement(v[0].ttype, 0);
    current_statement_tree_state()->last_expression_type = nullptr;
    r->ttype = v[1].ttype;
    break;
  case 473: parser_read_lookahead(); r->filename = current_input_file; break;
  case 474: parser_read_lookahead(); r->lineno = current_input_line; break;
  case 477: /* c99_block_start lineno_labeled_stmt c99_block_end */
    if (c_iso99)
      close_statement(v[0].ttype, 0);
    break;
  case 478: case 479: set_statement_line(v[2].ttype, v[1].lineno); break;
  case 512: statement_count++; r->ttype = build_case_label_statement(v[1].ttype, nullptr); break;
  case 513:
    statement_count++;
    r->ttype = build_case_label_statement(v[1].ttype, v[3].ttype);
    break;
  case 514: statement_count++; r->ttype = build_case_label_statement(nullptr, nullptr); break;
  case 515:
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
  if (extra_warnings_flag && statement_count++ == count_at_if)
    warning_at_file_and_line(if_statement_file, if_statement_line,
                             "empty body in an if-statement");
}

static int control_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 467: finish_then_clause(); break;                 /* simple_if */
  case 469: r->ttype = make_empty_if_statement(); break; /* @29 */
  case 470: /* if_prefix: IF @29 '(' expr ')', after save_filename save_lineno */
    push_if_statement(c_truth_value_of(v[3].ttype), compound_statement_count, v[1].ttype);
    r->itype = statement_count;
    if_statement_file = v[-3].filename;
    if_statement_line = v[-2].lineno;
    break;
  case 471: { /* @30 */
    statement_count++;
    compound_statement_count++;
    r->ttype = add_statement(make_statement(DO_STMT, error_mark_node(), (tree) nullptr));
    break;
  }
  case 472: close_statement(v[1].ttype, 1); r->ttype = v[1].ttype; break;
  case 480: begin_else_clause(); v[0].itype = statement_count; break;  /* @31 */
  case 481:
    finish_else_clause();
    pop_if_statement();
    if (extra_warnings_flag && statement_count == v[0].itype)
      report_warning("empty body in an else-statement");
    break;
  case 482: end_if(v[0].itype); break;
  case 483: pop_if_statement(); break;
  case 484: statement_count++; r->ttype = make_empty_while_statement(); break;  /* @32 */
  case 485: /* @33 */
    v[3].ttype = c_truth_value_of(v[3].ttype);
    set_while_condition(c_truth_value_of(v[3].ttype), v[1].ttype);
    add_statement(v[1].ttype);
    break;
  case 486: close_statement(v[1].ttype, 1); break;
  case 487: tree_operand(v[0].ttype, 0) = c_truth_value_of(v[2].ttype); break;
  case 489: /* @34 */
    r->ttype = add_statement(make_statement(FOR_STMT, (tree) nullptr, (tree) nullptr,
                                            (tree) nullptr, (tree) nullptr));
    break;
  case 490: statement_count++; close_statement(v[1].ttype, 0); break;  /* @35 */
  case 491: /* @36 */
    if (v[5].ttype)
      tree_operand(v[1].ttype, 1) = c_truth_value_of(v[5].ttype);
    break;
  case 492: tree_operand(v[1].ttype, 2) = v[8].ttype; break;  /* @37 */
  case 493: close_statement(v[1].ttype, 3); break;
  case 494: statement_count++; r->ttype = start_switch_statement(v[2].ttype); break;
  case 495: finish_switch_statement(); break;
  case 496: add_statement(make_statement(EXPR_STMT, v[0].ttype)); break;
  case 497: check_for_loop_declarations(); break;
  default: return 0;
  }
  return 1;
}

static tree goto_address(tree expr)
{
  if (pedantic_flag)
    pedantic_warning("ISO C forbids `goto *expr;'");
  statement_count++;
  tree e = convert_to_type(standard_nodes[SN_PTR_TYPE], expr);
  return add_statement(make_statement(GOTO_STMT, e));
}

static tree goto_label(tree id)
{
  statement_count++;
  tree label = find_or_make_label(id);
  if (!label)
    return nullptr;
  label->f.used_flag = 1;
  return add_statement(make_statement(GOTO_STMT, label));
}

/* The other statements. */
static int statement_action(int rule, c_parser_value *v, c_parser_value *r)
{
  switch (rule) {
  case 498: statement_count++; break;                    /* compstmt */
  case 499: statement_count++; r->ttype = c_build_expression_statement(v[0].ttype); break;
  case 500:
    if (c_iso99)
      close_statement(v[0].ttype, 0);
    r->ttype = nullptr;
    break;
  case 501: statement_count++; r->ttype = add_statement(make_break_statement()); break;
  case 502: statement_count++; r->ttype = add_statement(make_continue_statement()); break;
  case 503: statement_count++; r->ttype = build_return_statement(nullptr); break;
  case 504: statement_count++; r->ttype = build_return_statement(v[1].ttype); break;
  case 505: statement_count++; r->ttype = build_simple_asm_statement(v[3].ttype); break;
  case 506:
    statement_count++;
    r->ttype = build_asm_statement(v[1].ttype, v[3].ttype, v[5].ttype, nullptr, nullptr);
    break;
  case 507:
    statement_count++;
    r->ttype = build_asm_statement(v[1].ttype, v[3].ttype, v[5].ttype, v[7].ttype, nullptr);
    break;
  case 508:
    statement_count++;
    r->ttype = build_asm_statement(v[1].ttype, v[3].ttype, v[5].ttype, v[7].ttype, v[9].ttype);
    break;
  case 509: r->ttype = goto_label(v[1].ttype); break;
  case 510: r->ttype = goto_address(v[2].ttype); break;
  case 511: r->ttype = nullptr; break;                   /* ';' */
  case 516: case 517: /* maybe_type_qual; a line note only into an open insn chain */
    if (current_emission_state)
      emit_line_note_at_end(current_input_file, current_input_line);
    r->ttype = rule == 517 ? v[0].ttype : nullptr;
    break;
  case 518: r->ttype = nullptr; break;                   /* xexpr */
  case 520: r->ttype = nullptr; break;                   /* asm_operands */
  case 523: r->ttype = append_chain(v[0].ttype, v[2].ttype); break;
  case 524: r->ttype = make_list_node(make_list_node(nullptr, v[0].ttype), v[2].ttype); break;
  case 525:
    r->ttype = make_list_node(make_list_node(v[1].ttype, v[3].ttype), v[5].ttype);
    break;
  case 526:
    r->ttype = cons_list_node(nullptr, combine_string_constants(v[0].ttype), nullptr);
    break;
  case 527:
    r->ttype = cons_list_node(nullptr, combine_string_constants(v[2].ttype), v[0].ttype);
    break;
  default: return 0;
  }
  return 1;
}

int c_expression_action(int rule, c_parser_value *v, c_parser_value *result)
{
  return expression_action(rule, v, result) || logical_action(rule, v, result)
         || primary_action(rule, v, result) || block_action(rule, v, result)
         || control_action(rule, v, result) || statement_action(rule, v, result);
}
