/* c/c-codes.cc: the C front end's own tree codes (147-171), the walker
   over statement trees, and the answers the middle end asks of the C
   front end about those codes (expansion, safe-from, static address). */
#include "c/c.h"
#include "tree/tree.h"
#include "rtl/rtl.h"
#include "expand/expand.h"

/* The rows of the code tables for 147-171: name, class letter, operand
   count.  The statement codes are 152-168 and 171. */
struct c_tree_code_row {
  const char *name;
  char code_class;
  int32_t operand_count;
};

// The rows carry no numbers of their own: row i describes code 147 + i, so expr_stmt, the sixth
// row, is 152 and cleanup_stmt, the last, is 171. Inserting or reordering a row shifts the codes
// after it.
static constexpr int first_c_tree_code = 147;

static const c_tree_code_row c_tree_code_rows[] = {
    {"@@dummy", 'x', 0},
    {"srcloc", 'x', 2},
    {"sizeof_expr", '1', 1},
    {"arrow_expr", 'e', 1},
    {"alignof_expr", '1', 1},
    {"expr_stmt", 'e', 1},
    {"compound_stmt", 'e', 1},
    {"decl_stmt", 'e', 1},
    {"if_stmt", 'e', 3},
    {"for_stmt", 'e', 4},
    {"while_stmt", 'e', 2},
    {"do_stmt", 'e', 2},
    {"return_stmt", 'e', 1},
    {"break_stmt", 'e', 0},
    {"continue_stmt", 'e', 0},
    {"switch_stmt", 'e', 3},
    {"goto_stmt", 'e', 1},
    {"label_stmt", 'e', 1},
    {"asm_stmt", 'e', 5},
    {"scope_stmt", 'e', 1},
    {"file_stmt", 'e', 1},
    {"case_label", 'e', 3},
    {"stmt_expr", 'e', 1},
    {"compound_literal_expr", 'e', 1},
    {"cleanup_stmt", 'e', 2},
};
static_assert(sizeof c_tree_code_rows / sizeof c_tree_code_rows[0] == 25,
              "codes 147-171");

// Copies the rows into the shared code tables by counting up from 147. It has to run before
// walk_statement_tree, which takes the number of operands to visit from node_operand_counts.
void add_c_tree_codes(void)
{
  int code = first_c_tree_code;
  for (const c_tree_code_row &row : c_tree_code_rows) {
    node_class_table[code] = row.code_class;
    node_operand_counts[code] = row.operand_count;
    node_code_names[code] = row.name;
    code++;
  }
  reevaluation_safety_hook = c_reevaluation_safety;
}

/* C installs no hook for further statement codes. */
int is_statement_code(int code)
{
  return is_c_statement_code(code) ? 1 : 0;
}

// Visits a statement, its operands and then its successors on the chain, stopping at the first
// non-null callback result, which becomes the result of the whole walk. Slots rather than nodes
// are passed down, so a callback can replace the statement it is given. Operands that are not
// statements end the descent at once; stmt_expr is 169, outside the statement codes, so statements
// nested inside expressions are not reached.
tree walk_statement_tree(tree *slot, language_walk_callback callback, void *data)
{
  if (!*slot || !is_statement_code((*slot)->code))
    return nullptr;
  int walk_subtrees = 1;
  tree result = callback(slot, &walk_subtrees, data);
  if (result)
    return result;
  // The callback may have stored another node, or null, through the slot, so the node is read
  // again and tested again before its operands or chain are used.
  tree node = *slot;
  if (!node || !is_statement_code(node->code))
    return nullptr;
  // A callback that clears walk_subtrees skips this statement's operands only; the statements
  // chained after it are still walked.
  if (walk_subtrees) {
    int count = node_operand_counts[node->code];
    for (int i = 0; i < count; i++) {
      result = walk_statement_tree(&tree_operand(node, i), callback, data);
      if (result)
        return result;
    }
  }
  return walk_statement_tree(&node->chain, callback, data);
}

/* A statement expression or a compound literal must never be evaluated
   twice; other codes are left to the general rule. */
int c_reevaluation_safety(tree expr)
{
  // c_expand_expr expands the statement body, or the literal's variable, each time it meets one of
  // these nodes, so a second evaluation would repeat those effects.
  if (expr->code == STMT_EXPR || expr->code == COMPOUND_LITERAL_EXPR)
    return 2;
  return -1;
}

int c_static_address_test(tree expr)
{
  if (expr->code != COMPOUND_LITERAL_EXPR)
    return 0;
  // Operand 0 of a compound literal is the declaration statement, and operand 0 of that is the
  // variable. The literal has a static address just when this variable is static.
  tree decl = tree_operand(tree_operand(expr, 0), 0);
  return decl && decl->f.static_flag ? 1 : 0;
}

// Answers 0 when x may clash with something in a statement. The initializer of a declared variable
// is looked at separately because it hangs off the declaration and is not an operand of the
// statement; the statements chained after this one are then checked in turn.
int c_safe_from_test(rtx x, tree expr)
{
  if (expr->code == DECL_STMT) {
    tree decl = tree_operand(expr, 0);
    if (decl && decl->code == VAR_DECL && decl->decl.initial
        && !safe_from_p(x, decl->decl.initial, 0))
      return 0;
  }
  if (is_statement_code(expr->code) && expr->chain)
    return safe_from_p(x, expr->chain, 0);
  return 1;
}

/* Checks the arguments of a printf-like call as the format attribute
   printf, 1, 2 would, silently and pedantically. */
int printf_arguments_valid_p(tree arguments)
{
  // The check depends on the global pedantic flag, so it is forced on for this one call and put
  // back afterwards. Returning before the restore would change the diagnostics of the rest of the
  // compilation.
  int saved_pedantic = pedantic_flag;
  pedantic_flag = 1;
  // Builds the list printf, 1, 2 by hand: the format is argument 1 and the checked values start at
  // argument 2. A caller whose format comes later must pass the argument list from the format on.
  tree values = cons_list_node(nullptr, identifier_for_text("printf"),
                               cons_list_node(nullptr, make_int_constant(1, 0),
                                              cons_list_node(nullptr, make_int_constant(2, 0),
                                                             nullptr)));
  tree attributes = cons_list_node(identifier_for_text("format"), values, nullptr);
  int status = 0;
  check_function_format(&status, attributes, arguments);
  pedantic_flag = saved_pedantic;
  return status == 0;
}

/* The string constant a format argument is, or null. */
static tree format_string_constant(tree format)
{
  // A literal normally arrives as the address of a string constant, perhaps under conversions, so
  // both layers are peeled off before the code is tested.
  format = strip_mode_preserving_nops(format);
  if (format->code == ADDR_EXPR)
    format = tree_operand(format, 0);
  return format->code == STRING_CST ? format : nullptr;
}

static bool pointer_argument_p(tree argument)
{
  return argument && argument->list.value->type
         && argument->list.value->type->code == POINTER_TYPE;
}

static tree one_argument(tree value) { return cons_list_node(nullptr, value, nullptr); }

/* The call of puts or putchar that does what printf (FORMAT, REST...)
   does, or null. */
static tree printf_replacement(tree format, tree rest, tree putchar_decl, tree puts_decl)
{
  // The length counts the terminating null, which is why "%s\n" is compared as 4 bytes and "%c" as
  // 3. Matching the null as well makes these tests exact rather than prefix tests.
  const char *text = format->str.pointer;
  int32_t n = format->str.length;
  if (n == 4 && memcmp(text, "%s\n", 4) == 0)
    return build_call_expression(puts_decl, rest);
  if (n == 3 && memcmp(text, "%c", 3) == 0)
    return build_call_expression(putchar_decl, rest);
  // Any other percent sign, even a doubled one, leaves the call as printf, since puts and putchar
  // would print it literally. The n - 1 keeps the terminating null out of the search.
  if (n > 0 && memchr(text, '%', n - 1))
    return nullptr;
  // Length 2 is one character and its null, as in "x". The character is sign-extended, and the
  // high word of the constant is -1 for a negative one, so both halves agree.
  if (n == 2) {
    int64_t c = (signed char) text[0];
    return build_call_expression(putchar_decl, one_argument(make_int_constant(c, c < 0 ? -1 : 0)));
  }
  // puts adds a newline itself, so only a text that ends in one qualifies. An empty format, of
  // length 1, is also turned away here, which keeps the index n - 2 in range.
  if (n < 3 || text[n - 2] != '\n')
    return nullptr;
  // Drops the final newline: "hi\n" has length 4, so 3 bytes are allocated, "hi" is copied and a
  // null is put at index 2. The buffer is freed as soon as the string constant has been made from
  // it.
  char *copy = (char *) malloc_or_exit(n - 1);
  memcpy(copy, text, n - 2);
  copy[n - 2] = 0;
  tree line = make_string_constant(n - 1, copy);
  free(copy);
  return build_call_expression(puts_decl, one_argument(combine_string_constants(line)));
}

/* The replacement call, its value ignored. */
static rtx expand_replacement_call(tree call, machine_mode mode, int modifier)
{
  // Passing const0_rtx as the target is how this code marks a value as unused;
  // c_expand_builtin_call tests for the same target.
  return expand_expr(call, const0_rtx(), mode, (expansion_modifier) modifier);
}

rtx expand_printf_call(tree arguments, rtx, machine_mode mode, int modifier, int ignore,
                       int unlocked)
{
  tree putchar_decl = builtin_declaration_table[unlocked ? BUILT_IN_PUTCHAR_UNLOCKED
                                                         : BUILT_IN_PUTCHAR];
  tree puts_decl = builtin_declaration_table[unlocked ? BUILT_IN_PUTS_UNLOCKED : BUILT_IN_PUTS];
  // The rewrite is made only when the result is ignored, because puts and putchar do not return
  // printf's character count. Null tells c_expand_builtin_call to emit the ordinary call instead.
  if (!ignore || !putchar_decl || !puts_decl || !pointer_argument_p(arguments)
      || !printf_arguments_valid_p(arguments))
    return nullptr;
  tree format = format_string_constant(arguments->list.value);
  if (!format)
    return nullptr;
  tree call = printf_replacement(format, arguments->chain, putchar_decl, puts_decl);
  return call ? expand_replacement_call(call, mode, modifier) : nullptr;
}

/* The call of fputs or fputc that does what fprintf (STREAM, FORMAT,
   REST...) does, or null. */
static tree fprintf_replacement(tree stream, tree format, tree rest, tree fputc_decl,
                                tree fputs_decl)
{
  const char *text = format->str.pointer;
  int32_t n = format->str.length;
  // The stream comes first in fprintf but last in fputs and fputc, so it becomes the tail onto
  // which the text or character is consed.
  tree stream_list = one_argument(stream);
  if (n == 3 && memcmp(text, "%s", 3) == 0)
    return rest ? build_call_expression(fputs_decl, cons_list_node(nullptr, rest->list.value,
                                                                   stream_list))
                : nullptr;
  if (n == 3 && memcmp(text, "%c", 3) == 0)
    return rest ? build_call_expression(fputc_decl, cons_list_node(nullptr, rest->list.value,
                                                                   stream_list))
                : nullptr;
  if (n > 0 && memchr(text, '%', n - 1))
    return nullptr;
  // fputs adds no newline, so unlike the printf case any text without a percent sign can be passed
  // on whole, with no copy and no test of its last character.
  return build_call_expression(fputs_decl, cons_list_node(nullptr, format, stream_list));
}

rtx expand_fprintf_call(tree arguments, rtx, machine_mode mode, int modifier, int ignore,
                        int unlocked)
{
  tree fputc_decl = builtin_declaration_table[unlocked ? BUILT_IN_FPUTC_UNLOCKED
                                                       : BUILT_IN_FPUTC];
  tree fputs_decl = builtin_declaration_table[unlocked ? BUILT_IN_FPUTS_UNLOCKED
                                                       : BUILT_IN_FPUTS];
  // The format is the second argument here, so the check is handed the list from there on, which
  // makes the format argument 1 as printf_arguments_valid_p expects.
  if (!ignore || !fputc_decl || !fputs_decl || !pointer_argument_p(arguments)
      || !pointer_argument_p(arguments->chain)
      || !printf_arguments_valid_p(arguments->chain))
    return nullptr;
  tree format = format_string_constant(arguments->chain->list.value);
  if (!format)
    return nullptr;
  tree call = fprintf_replacement(arguments->list.value, format, arguments->chain->chain,
                                  fputc_decl, fputs_decl);
  return call ? expand_replacement_call(call, mode, modifier) : nullptr;
}

rtx c_expand_builtin_call(tree call, rtx target, machine_mode mode, int modifier)
{
  tree fn = tree_operand(tree_operand(call, 0), 0);
  tree arguments = tree_operand(call, 1);
  int ignore = target == const0_rtx();
  const char *name = identifier_string(fn->decl.name);
  // Without optimization a call by the plain library name stays a real call; one spelled with the
  // 10-character prefix "__builtin_" still goes on to the expansion below.
  if (optimization_level == 0 && strncmp(name, "__builtin_", 10) != 0)
    return expand_call(call, target, ignore);
  int code = fn->decl.a.function_code;
  int unlocked = code == BUILT_IN_PRINTF_UNLOCKED || code == BUILT_IN_FPRINTF_UNLOCKED;
  rtx result = nullptr;
  if (code == BUILT_IN_PRINTF || code == BUILT_IN_PRINTF_UNLOCKED)
    result = expand_printf_call(arguments, target, mode, modifier, ignore, unlocked);
  else if (code == BUILT_IN_FPRINTF || code == BUILT_IN_FPRINTF_UNLOCKED)
    result = expand_fprintf_call(arguments, target, mode, modifier, ignore, unlocked);
  else
    report_error("built-in function `%s' not currently supported", name);
  // A null result means no cheaper form was found, or that the code was reported as unsupported,
  // and the call is then expanded as written.
  return result ? result : expand_call(call, nullptr, ignore);
}

static bool front_end_builtin_call_p(tree call)
{
  // The callee has to be the address of a named function; a call through a pointer variable fails
  // the first test before the inner operand is examined as a declaration.
  tree callee = tree_operand(call, 0);
  return callee->code == ADDR_EXPR && tree_operand(callee, 0)->code == FUNCTION_DECL
         && tree_operand(callee, 0)->decl.built_in_class == BUILT_IN_FRONTEND;
}

/* Statement expansion's RTL expressions of statement expressions
   (expand/stmt*.cc).  Declared here, not in expand/expand.h, because the
   parser has a static function of the second name. */
tree begin_statement_expression(int has_scope);
tree finish_statement_expression(tree rtl_expr);

/* The last statement of a compound statement's body and the one before. */
static void last_two_statements(tree body, tree *last, tree *before)
{
  *last = *before = nullptr;
  // One pass with a trailing pointer. With a single statement, before stays null; with an empty
  // body both do, so callers must test each.
  for (tree t = tree_operand(body, 0); t; t = t->chain) {
    *before = *last;
    *last = t;
  }
}

/* A statement expression: its body expanded into an RTL expression whose
   value is the last expression statement's. */
static rtx expand_statement_expression(tree expr, rtx target, machine_mode mode, int modifier)
{
  // Temporaries made for the body belong to this level and are given up when it is left, so a
  // result that lives in one has to be copied or retained before then.
  enter_temp_slot_level();
  tree rtl_expression = begin_statement_expression(expr->f.lang_flag_0 ? 0 : 1);
  tree body = tree_operand(expr, 0);
  bool in_target = false, marked = false;
  // The value is looked for only when it is wanted and the body is a compound statement with the
  // shape scope, ..., expression statement, scope. In any other shape neither flag is set and the
  // result is used as it comes.
  if (target != const0_rtx() && body && body->code == COMPOUND_STMT && tree_operand(body, 0)
      && tree_operand(body, 0)->code == SCOPE_STMT) {
    tree last, before;
    last_two_statements(body, &last, &before);
    if (last && last->code == SCOPE_STMT && before && before->code == EXPR_STMT) {
      tree value = tree_operand(before, 0);
      // If the last expression is a variable that already lives in the target, the body leaves the
      // value in place and the target itself is returned.
      if (target && value->code == VAR_DECL && value->decl.rtl
          && rtx_equal_p(value->decl.rtl, target)) {
        in_target = true;
      } else {
        // Flags the final expression statement before the body is expanded, as statement expansion
        // reads the tree in expand_stmt below; setting it later would have no effect on that
        // expansion.
        before->f.addressable_flag = 1;
        marked = true;
      }
    }
  }
  expand_stmt(body);
  finish_statement_expression(rtl_expression);
  rtx result = expand_expr(rtl_expression, target, mode, (expansion_modifier) modifier);
  if (in_target) {
    result = target;
  } else if (marked && result->code == MEM) {
    // A value in memory may sit in a temporary of this level. A block has no register form, so its
    // slot is retained; any other value is copied into a new register.
    if (rtx_mode_of(result) == BLKmode)
      retain_temp_slots(result);
    else
      result = copy_to_new_reg(result);
  }
  if (expr->f.lang_flag_0)
    retain_temp_slots(nullptr);
  leave_temp_slot_level();
  return result;
}

// Expands the C-only expression codes. A call gets here only for front-end builtins, the printf
// family; any other call, or an unexpected code, stops the compiler.
rtx c_expand_expr(tree expr, rtx target, machine_mode mode, int modifier)
{
  switch ((int) expr->code) {
  case CALL_EXPR:
    if (!front_end_builtin_call_p(expr))
      abort_with_location("c-common.c", __LINE__, "c_expand_expr");
    return c_expand_builtin_call(expr, target, mode, modifier);
  case STMT_EXPR:
    return expand_statement_expression(expr, target, mode, modifier);
  case COMPOUND_LITERAL_EXPR: {
    tree decl = tree_operand(tree_operand(expr, 0), 0);
    // The literal's variable has to be expanded before it is read, since the expression is then
    // just a use of that variable.
    expand_local_variable_decl(decl);
    return expand_expr(decl, target, mode, (expansion_modifier) modifier);
  }
  default:
    abort_with_location("c-common.c", __LINE__, "c_expand_expr");
  }
}
