/* c/c-semantics.cc: what the grammar needs besides the statement nodes:
   the if-statement nesting stack, expression statements, the variables
   behind __func__ and its relatives, the joining of adjacent string
   literals, the collector marking of the statement-tree state. */
#include "c/c.h"
#include "tree/tree.h"

int unevaluated_operand_depth;
tree (*function_name_variable_hook)(tree id, int kind) = make_function_name_variable;

/* Moves the statements chained after CONTAINER into its operand INDEX
   and makes the container the last statement again. */
static void close_into_operand(tree container, int index)
{
  tree_operand(container, index) = container->chain;
  container->chain = nullptr;
  c_statement_tree_state.last_statement = container;
}

/* The if-statement nesting stack. */
struct if_nesting_record {
  int compound_count;
  int line;
  const char *file;
  int ambiguous_else;
  tree statement;
};

static if_nesting_record *if_nesting_stack;
static int if_nesting_capacity;
static int if_nesting_depth;

tree make_empty_if_statement(void)
{
  return make_statement(IF_STMT, (tree) nullptr, (tree) nullptr, (tree) nullptr);
}

void push_if_statement(tree condition, int compound_count, tree if_statement)
{
  tree_operand(if_statement, 0) = condition;
  add_statement(if_statement);
  if (if_nesting_depth == if_nesting_capacity) {
    if_nesting_capacity += 10;
    if_nesting_stack = (if_nesting_record *) realloc_or_exit(
        if_nesting_stack, if_nesting_capacity * sizeof(if_nesting_record));
  }
  if_nesting_stack[if_nesting_depth++] = {compound_count, current_input_line,
                                          current_input_file, 0, if_statement};
}

static if_nesting_record *innermost_if(const char *who)
{
  if (if_nesting_depth == 0)
    abort_with_location("c-semantics.c", __LINE__, who);
  return &if_nesting_stack[if_nesting_depth - 1];
}

void finish_then_clause(void)
{
  close_into_operand(innermost_if("finish_then_clause")->statement, 1);
}

/* An else that could belong to this if or to an enclosing one with no
   compound statement between them marks the enclosing one. */
void begin_else_clause(void)
{
  if_nesting_record *inner = innermost_if("begin_else_clause");
  if (warn_parentheses && if_nesting_depth > 1
      && inner->compound_count == inner[-1].compound_count)
    inner[-1].ambiguous_else = 1;
  inner->ambiguous_else = 0;
  inner->compound_count--;
}

void finish_else_clause(void)
{
  close_into_operand(innermost_if("finish_else_clause")->statement, 2);
}

void pop_if_statement(void)
{
  if_nesting_record record = *innermost_if("pop_if_statement");
  if_nesting_depth--;
  if (record.ambiguous_else)
    warning_at_file_and_line(record.file, record.line,
                             "suggest explicit braces to avoid ambiguous `else'");
  c_statement_tree_state.last_expression_type = nullptr;
}

tree make_empty_while_statement(void)
{
  return make_statement(WHILE_STMT, (tree) nullptr, (tree) nullptr);
}

void set_while_condition(tree condition, tree while_statement)
{
  tree_operand(while_statement, 0) = condition;
}

tree c_build_expression_statement(tree expr)
{
  tree type = expr->type;
  if (type && ((type->code == ARRAY_TYPE && (c_is_lvalue(expr) || c_iso99))
               || type->code == FUNCTION_TYPE))
    expr = perform_default_conversion(expr);
  if (warn_sequence_point)
    check_sequence_points(expr);
  type = expr->type;
  if (type && type != error_mark_node() && !type->typ.size
      && type->code != VOID_TYPE && type->code != ARRAY_TYPE)
    report_error("expression statement has incomplete type");
  c_statement_tree_state.last_expression_type = type;
  return add_statement(make_statement(EXPR_STMT, expr));
}

/* The variables behind __func__, __FUNCTION__ and __PRETTY_FUNCTION__:
   one slot each for the function being compiled. */
static tree function_name_slots[3];

struct function_name_variable_row {
  tree *slot;                   /* null ends the table */
  int reserved_word;
  int pretty;
};

static const function_name_variable_row function_name_variable_table[] = {
    {&function_name_slots[0], RW_C99_FUNCTION_NAME, 0},
    {&function_name_slots[1], RW_FUNCTION_NAME, 0},
    {&function_name_slots[2], RW_PRETTY_FUNCTION_NAME, 1},
    {nullptr, 0, 0},
};

/* Markers (purpose: the enclosing function's saved variables) and
   statements entries (purpose: a variable, value: its declaration
   statements). */
static tree saved_function_name_variables;

static void mark_statement_tree_root(void *record)
{
  mark_statement_tree((c_statement_tree_state_record *) record);
}

/* The collector roots of the statement trees under construction; the
   declaration start begins the function-name variables first. */
static void register_statement_roots(void)
{
  static bool registered;
  if (registered)
    return;
  registered = true;
  kol_register_tree_root(function_name_slots, 3);
  kol_register_tree_root(&saved_function_name_variables, 1);
  kol_register_root(&c_statement_tree_state, 1, sizeof c_statement_tree_state,
                    mark_statement_tree_root);
  kol_register_tree_root(&c_scope_statement_stack, 1);
}

void c_function_name_variables_begin(void)
{
  register_statement_roots();
  tree saved = nullptr;
  for (int i = 0; function_name_variable_table[i].slot; i++) {
    tree *slot = function_name_variable_table[i].slot;
    if (*slot) {
      saved = cons_list_node(*slot, make_int_constant(i, 0), saved);
      *slot = nullptr;
    }
  }
  if (saved || saved_function_name_variables)
    saved_function_name_variables =
        cons_list_node(saved, nullptr, saved_function_name_variables);
}

static const function_name_variable_row *function_name_row(int reserved_word)
{
  const function_name_variable_row *row = function_name_variable_table;
  while (row->slot && row->reserved_word != reserved_word)
    row++;
  return row;
}

tree function_name_variable(int reserved_word, tree identifier)
{
  register_statement_roots();
  const function_name_variable_row *row = function_name_row(reserved_word);
  if (!row->slot)
    abort_with_location("c-common.c", __LINE__, "fname_decl");
  if (!*row->slot) {
    tree remembered = c_statement_tree_state.last_statement;
    tree decl = function_name_variable_hook(identifier, row->pretty);
    if (c_statement_tree_state.last_statement != remembered) {
      tree statements = remembered->chain;
      remembered->chain = nullptr;
      c_statement_tree_state.last_statement = remembered;
      saved_function_name_variables =
          cons_list_node(decl, statements, saved_function_name_variables);
    }
    *row->slot = decl;
  }
  if (!function_being_compiled && reserved_word == RW_C99_FUNCTION_NAME)
    pedantic_warning_for_decl(*row->slot,
                              "`%s' is not defined outside of function scope");
  return *row->slot;
}

/* The declarations the variables needed go to the head of the body, in
   a compound statement of their own. */
void c_function_name_variables_finish(void)
{
  tree statements = nullptr;
  tree entry = saved_function_name_variables;
  for (; entry && entry->list.value; entry = entry->chain)
    statements = append_chain(entry->list.value, statements);
  if (statements && function_being_compiled) {
    tree body = function_being_compiled->decl.saved_tree;
    if (body) {
      append_chain(statements, body->chain);
      tree block = make_statement(COMPOUND_STMT, statements);
      C_STMT_FLAG_0(block) = 1;
      body->chain = block;
    }
  }
  for (int i = 0; function_name_variable_table[i].slot; i++)
    *function_name_variable_table[i].slot = nullptr;
  if (entry) {
    for (tree saved = entry->list.purpose; saved; saved = saved->chain)
      *function_name_variable_table[int_cst_low(saved->list.value)].slot =
          saved->list.purpose;
    saved_function_name_variables = entry->chain;
  } else {
    saved_function_name_variables = nullptr;
  }
}

const char *function_name_text(int pretty)
{
  tree fn = function_being_compiled;
  if (!pretty)
    return fn && fn->decl.name ? identifier_string(fn->decl.name) : "";
  return fn ? decl_name_printer_hook(fn, 2) : "top level";
}

const char *function_name_text_for_keyword(int reserved_word)
{
  return function_name_text(function_name_row(reserved_word)->pretty);
}

/* A new string constant of the pieces of a chain, each without its
   terminator, then one terminator; *WIDE tells whether any piece was
   wide.  Wide characters are W bytes; a narrow piece in a wide result is
   widened byte by byte, little-endian. */
static tree join_string_chain(tree strings, int w, int *wide)
{
  int64_t narrow_length = 1, wide_length = 0;
  for (tree s = strings; s; s = s->chain) {
    if (s->type == wchar_array_type) {
      *wide = 1;
      wide_length += s->str.length - w;
    } else {
      narrow_length += s->str.length - 1;
      if (C_STRING_FROM_FUNCTION_NAME(s) && !in_system_header_flag)
        report_warning("concatenation of string literals with __FUNCTION__ is deprecated");
    }
  }
  int64_t length = *wide ? narrow_length * w + wide_length : narrow_length;
  char *buffer = (char *) malloc_or_exit(length);
  char *p = buffer;
  for (tree s = strings; s; s = s->chain) {
    int piece_wide = s->type == wchar_array_type;
    int64_t bytes = s->str.length - (piece_wide ? w : 1);
    if (piece_wide == *wide) {
      memcpy(p, s->str.pointer, bytes);
      p += bytes;
      continue;
    }
    for (int64_t i = 0; i < bytes; i++) {
      *p++ = s->str.pointer[i];
      memset(p, 0, w - 1);
      p += w - 1;
    }
  }
  memset(p, 0, *wide ? w : 1);
  tree value = make_string_constant((int32_t) length, buffer);
  free(buffer);
  return value;
}

/* Adjacent string literals as one string constant of the right array
   type. */
tree combine_string_constants(tree strings)
{
  int w = (int) (c_wchar_type->typ.precision / 8);
  int wide = 0;
  tree value;
  if (strings->chain) {
    value = join_string_chain(strings, w, &wide);
  } else {
    value = strings;
    wide = value->type == wchar_array_type;
  }
  int64_t length = wide ? value->str.length / w : value->str.length;
  int64_t characters = length - 1;
  int limit = c_iso99 ? 4095 : 509;
  if (pedantic_flag && characters > limit)
    pedantic_warning("string length `%d' is greater than the length `%d' ISO C%d compilers are required to support",
                     (int) characters, limit, c_iso99 ? 99 : 89);
  tree element = wide ? c_wchar_type : standard_integer_types[SIT_CHAR];
  if (warn_write_strings && !c_traditional)
    element = type_variant_with_quals(element, TYPE_QUAL_CONST);
  value->type = array_type_of(element, index_type_upto(size_int(length - 1)));
  value->f.constant_flag = 1;
  value->f.static_flag = 1;
  value->f.readonly_flag = !flag_traditional;
  return value;
}

/* Collector marking of the statement-tree state. */
void mark_statement_tree(c_statement_tree_state_record *state)
{
  if (state->last_statement)
    kol_mark_tree(state->last_statement);
  if (state->last_expression_type)
    kol_mark_tree(state->last_expression_type);
}

void mark_statement_tree_state(c_language_function_record *record)
{
  if (!record)
    return;
  mark_statement_tree(&record->statement_tree);
  if (record->scope_statement_stack)
    kol_mark_tree(record->scope_statement_stack);
}

void c_mark_type_language_data(void *) {}
