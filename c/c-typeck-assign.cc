/* c/c-typeck-assign.cc: assignment expressions and the one conversion
   every store goes through (assignment, argument passing, return,
   initialization), with its family of messages. */
#include "c/c-typeck-internal.h"

#include <stdlib.h>

/* Messages. */

void warn_about_store(const char *message, const char *context,
                      tree function_name, int argument_number)
{
  // The message has one %s for the subject. A context such as "assignment" fills it directly; with
  // a null context the store is an argument, and the subject becomes, for example, "passing arg 2
  // of `f'".
  if (context) {
    pedantic_warning(message, context);
    return;
  }
  const char *name = function_name ? identifier_string(function_name) : nullptr;
  char *text = nullptr;
  if (name)
    print_to_new_string(&text, "passing arg %d of `%s'", argument_number, name);
  else
    print_to_new_string(&text, "passing arg %d of pointer to function",
                        argument_number);
  if (!text)
    report_alloc_failure(64);
  pedantic_warning(message, text);
  // The text is freed only after the warning has been given, since the message is formatted from
  // it.
  free(text);
}

// Chooses the wording in the same way as warn_about_store. Not returning lets convert_for_store
// end with this call instead of a value.
[[noreturn]] static void incompatible_store(const char *context, tree function_name,
                                            int argument_number)
{
  if (context)
    report_error("incompatible types in %s", context);
  if (function_name)
    report_error("incompatible type for argument %d of `%s'", argument_number,
                 identifier_string(function_name));
  report_error("incompatible type for argument %d of indirect function call",
               argument_number);
}

/* The unsigned counterpart of an integer type; other types stand for
   themselves. */
static tree unsigned_form(tree type)
{
  // Lets two pointer targets be compared without regard to sign: int and unsigned int give the
  // same type, int and long do not.
  return integral_code_p(type->code) ? c_unsigned_variant(type) : type;
}

static bool void_type_p(tree type) { return type->code == VOID_TYPE; }

/* Storing a pointer into a pointer (or reference). */
static tree store_pointer(tree type, tree rhs, const char *context,
                          tree funname, int parmnum)
{
  // A target of void on either side skips the compatibility test, as such pointers convert without
  // a cast.
  tree ttl = type->type, ttr = rhs->type->type;
  int compatible = 1;
  if (!void_type_p(ttl) && !void_type_p(ttr)) {
    compatible = pointer_targets_compatible(type, rhs->type);
    // Targets that differ only in sign go on to the checks below with compatible still 0; any
    // other mismatch is reported here and converted, and no second warning follows.
    if (!compatible && unsigned_form(main_variant(ttl)) != unsigned_form(main_variant(ttr))) {
      warn_about_store("%s from incompatible pointer type", context, funname, parmnum);
      return convert_to_type(type, rhs);
    }
  }
  bool fn_l = ttl->code == FUNCTION_TYPE, fn_r = ttr->code == FUNCTION_TYPE;
  int ql = type_qualifiers(ttl), qr = type_qualifiers(ttr);
  // A null pointer constant may be stored into a function pointer, so a constant zero passes
  // silently unless it is wrapped in a conversion.
  if (pedantic_flag
      && ((void_type_p(ttl) && fn_r)
          || (void_type_p(ttr) && fn_l
              && (!int_cst_zero_p(rhs) || rhs->code == NOP_EXPR))))
    warn_about_store("ISO C forbids %s between function pointer and `void *'",
                     context, funname, parmnum);
  else if (!fn_l && !fn_r) {
    // Storing a `const char *` into a `char *` has const in qr but not in ql, so a qualifier is
    // lost. The reverse direction only adds one and is silent.
    if (qr & ~ql)
      warn_about_store("%s discards qualifiers from pointer target type",
                       context, funname, parmnum);
    else if (pedantic_flag && !void_type_p(ttl) && !void_type_p(ttr) && !compatible)
      warn_about_store("pointer targets in %s differ in signedness", context,
                       funname, parmnum);
  } else if (fn_l && fn_r && (ql & ~qr))
    warn_about_store("%s makes qualified function pointer from unqualified",
                     context, funname, parmnum);
  return convert_to_type(type, rhs);
}

/* Whether MEMBER_TYPE, a pointer member of a transparent union, takes
   the pointer value RHS: 1 chosen, 2 marginal (needs a warning), 0 no. */
static int transparent_pointer_member(tree member_type, tree rhs)
{
  tree ttl = member_type->type, ttr = rhs->type->type;
  if (!void_type_p(ttl) && !void_type_p(ttr)
      && !pointer_targets_compatible(member_type, rhs->type))
    return 0;
  int ql = type_qualifiers(ttl), qr = type_qualifiers(ttr);
  bool both_functions = ttl->code == FUNCTION_TYPE && ttr->code == FUNCTION_TYPE;
  // Equal qualifiers always fit. Otherwise the member may add qualifiers to an object, or drop
  // them from a function, which is the same rule as in store_pointer.
  if (ql == qr || (both_functions ? (ql & ~qr) == 0 : (qr & ~ql) == 0))
    return 1;
  return 2;
}

// Looks for a member that could take the argument, in member order. A full match ends the search;
// the first marginal one is kept only in case nothing better follows.
static tree store_transparent_union(tree type, tree rhs, tree fundecl,
                                    tree funname, int parmnum)
{
  tree rhstype = rhs->type, chosen = nullptr, marginal = nullptr;
  for (tree member = type->typ.values; member && !chosen; member = member->chain) {
    tree member_type = member->type;
    if (c_types_compatible(main_variant(member_type), main_variant(rhstype))) {
      chosen = member;
      break;
    }
    if (member_type->code != POINTER_TYPE)
      continue;
    if (rhstype->code == POINTER_TYPE) {
      int fit = transparent_pointer_member(member_type, rhs);
      if (fit == 1)
        chosen = member;
      else if (fit == 2 && !marginal)
        marginal = member;
    }
    // A null pointer constant fits any pointer member, even when its own type, such as int,
    // matched none. It is replaced by the null pointer node so that the conversion to the union
    // starts from a pointer.
    if (!chosen && null_pointer_constant_p(rhs)) {
      rhs = standard_nodes[SN_NULL_POINTER];
      chosen = member;
    }
  }
  if (!chosen && !marginal)
    incompatible_store(nullptr, funname, parmnum);
  if (!chosen) {
    // A marginal member is recorded only for a pointer value, so both types have a target here.
    tree ttl = marginal->type->type, ttr = rhstype->type;
    int ql = type_qualifiers(ttl), qr = type_qualifiers(ttr);
    if (ttl->code == FUNCTION_TYPE && ttr->code == FUNCTION_TYPE) {
      if (ql & ~qr)
        warn_about_store("%s makes qualified function pointer from unqualified",
                         nullptr, funname, parmnum);
    } else if (qr & ~ql)
      warn_about_store("%s discards qualifiers from pointer target type", nullptr,
                       funname, parmnum);
  }
  // Functions declared in system headers may use such unions without a warning; a call through a
  // pointer has no declaration and is reported.
  if (pedantic_flag && (!fundecl || !fundecl->decl.in_system_header_flag))
    pedantic_warning("ISO C prohibits argument conversion to union type");
  return build_unary_node(NOP_EXPR, type, rhs);
}

static bool storable_arithmetic_code(int code)
{
  return code == INTEGER_TYPE || code == REAL_TYPE || code == ENUMERAL_TYPE
         || code == COMPLEX_TYPE || code == BOOLEAN_TYPE;
}

/* A value stored through a reference parameter (va_list of builtins). */
static tree store_reference(tree type, tree rhs)
{
  // The object must be marked first, since a variable whose address is taken has to live in
  // memory.
  note_address_taken(rhs);
  tree address = build_unary_node(ADDR_EXPR, pointer_type_to(rhs->type), rhs);
  // The address gets the pointer type of the object itself first, then that of the reference's
  // target, and last the reference type, so each step changes one thing.
  if (type->type != rhs->type)
    address = build_unary_node(NOP_EXPR, pointer_type_to(type->type), address);
  return build_unary_node(NOP_EXPR, type, address);
}

// Tries the cases in order and returns the converted value from the first that applies. A null
// context means argument passing, and then funname and parmnum go into the messages. Gives the
// error node if either type is already in error; a pair no case accepts is reported as
// incompatible.
tree convert_for_store(tree type, tree rhs, const char *context, tree fundecl,
                       tree funname, int parmnum)
{
  if (rhs->code == NON_LVALUE_EXPR)
    rhs = tree_operand(rhs, 0);
  int code = rhs->type->code;
  // Arrays and functions decay before the type is read below, so the cases that follow see a
  // pointer.
  if (code == ARRAY_TYPE || code == FUNCTION_TYPE)
    rhs = perform_default_conversion(rhs);
  else if (optimization_level > 0 && rhs->code == VAR_DECL)
    rhs = constant_value_when_optimizing(rhs);
  tree rhstype = rhs->type;
  int coder = rhstype->code, codel = type->code;
  if (coder == ERROR_MARK || codel == ERROR_MARK)
    return error_mark_node();
  // Types that differ only in qualifiers need no conversion. This is also how structures are
  // stored, and it comes before the void check, so void into void passes.
  if (main_variant(type) == main_variant(rhstype)) {
    warn_expression_overflow(rhs);
    return rhs;
  }
  if (coder == VOID_TYPE)
    report_error("void value not ignored as it ought to be");
  // Comes before the arithmetic and pointer cases, because a value of the referenced type is
  // passed by its address.
  if (codel == REFERENCE_TYPE && c_types_compatible(type->type, rhstype) == 1)
    return store_reference(type, rhs);
  if (storable_arithmetic_code(codel) && storable_arithmetic_code(coder))
    return convert_and_warn(type, rhs);
  // The conversion to a transparent union applies to arguments only; in an assignment or a return
  // the union is treated like any other.
  if (codel == UNION_TYPE && type->typ.transparent_union_flag && !context)
    return store_transparent_union(type, rhs, fundecl, funname, parmnum);
  if ((codel == POINTER_TYPE || codel == REFERENCE_TYPE)
      && (coder == POINTER_TYPE || coder == REFERENCE_TYPE))
    return store_pointer(type, rhs, context, funname, parmnum);
  if (codel == POINTER_TYPE && coder == INTEGER_TYPE) {
    // A literal 0 is a null pointer and is silent, while another integer such as 5 is converted
    // with a warning.
    if (null_pointer_constant_p(rhs))
      return standard_nodes[SN_NULL_POINTER];
    warn_about_store("%s makes pointer from integer without a cast", context,
                     funname, parmnum);
    return convert_to_type(type, rhs);
  }
  if (codel == INTEGER_TYPE && coder == POINTER_TYPE) {
    warn_about_store("%s makes integer from pointer without a cast", context,
                     funname, parmnum);
    return convert_to_type(type, rhs);
  }
  // A pointer gives a truth value without a warning, unlike a pointer stored into other integer
  // types.
  if (codel == BOOLEAN_TYPE && coder == POINTER_TYPE)
    return convert_to_type(type, rhs);
  incompatible_store(context, funname, parmnum);
}

tree convert_argument_for_inlining(tree parameter, tree value, tree fn)
{
  // A function type with no parameter list gave the call nothing to convert its arguments to, so
  // the value is brought to the parameter's type here. With a list the value is returned as it is,
  // and so is a null value.
  if (value && !fn->type->typ.values)
    return convert_for_store(parameter->type, value, nullptr, fn, fn->decl.name, 0);
  return value;
}

/* Assignment. */

/* Assignment into a conditional lvalue: the right operand is computed
   once, before either branch. */
static tree assign_into_conditional(tree lhs, tree_code code, tree rhs)
{
  warn_nonstandard_lvalue(COND_EXPR);
  // `(c ? a : b) = v` becomes `(void) v, (c ? (a = v) : (b = v))`. Both branches share the one
  // saved value, and the leading void operand makes its evaluation come before the condition.
  rhs = wrap_save_expr(rhs);
  tree else_value = build_assignment_expression(tree_operand(lhs, 2), code, rhs);
  tree then_value = build_assignment_expression(tree_operand(lhs, 1), code, rhs);
  tree cond = build_conditional_expression(tree_operand(lhs, 0), then_value, else_value);
  if (cond->code == ERROR_MARK)
    return cond;
  return build(COMPOUND_EXPR, lhs->type, convert_to_type(void_type(), rhs), cond);
}

/* Assignment into a cast: stored into the cast's operand, the result
   converted back to the cast's type. */
static tree assign_into_cast(tree lhs, tree lhstype, tree newrhs)
{
  tree inner = tree_operand(lhs, 0);
  newrhs = array_function_decay(newrhs);
  // The value goes through the cast's type before the operand's type. With an 8-bit signed char
  // and an int i, `(char) i = 300` stores 44 in i, and the whole expression is 44 as a char.
  tree value = convert_to_type(inner->type, convert_to_type(lhstype, newrhs));
  tree result = build_assignment_expression(inner, NOP_EXPR, value);
  if (result->code == ERROR_MARK)
    return result;
  warn_nonstandard_lvalue(CONVERT_EXPR);
  return convert_to_type(lhs->type, result);
}

/* The type the store is done in: a scalar member is stored in its
   narrowest form (a bit-field in a type of its width). */
static tree storing_reference(tree lhs)
{
  int code = lhs->type->code;
  if (lhs->code != COMPONENT_REF
      || !(code == INTEGER_TYPE || code == BOOLEAN_TYPE || code == REAL_TYPE
           || code == ENUMERAL_TYPE))
    return lhs;
  // For a bit-field declared `int f : 3` the store is then converted to the 3-bit type, so
  // overflow is judged by what the field can hold.
  tree narrow_type = strip_widening_conversions(lhs, nullptr)->type;
  if (narrow_type == lhs->type)
    return lhs;
  // The node is copied because the reference may be shared; changing its type in place would alter
  // other uses of it.
  tree copy = duplicate_node(lhs);
  copy->type = narrow_type;
  return copy;
}

// Code is NOP_EXPR for a plain assignment and the operation for a compound one, such as PLUS_EXPR
// for `+=`. Comma, conditional and cast operands on the left are rewritten and come back here with
// a simpler left side. The result is an expression of the left side's own type, or the error node.
tree build_assignment_expression(tree lhs, tree_code code, tree rhs)
{
  tree olhstype = lhs->type;
  lhs = require_complete_value(lhs);
  if (lhs->code == ERROR_MARK || rhs->code == ERROR_MARK
      || rhs->type->code == ERROR_MARK)
    return error_mark_node();
  if (rhs->code == NON_LVALUE_EXPR)
    rhs = tree_operand(rhs, 0);
  tree newrhs = rhs;
  // `(a, b) = c` becomes `a, (b = c)`. The operation is passed on unevaluated, so a compound
  // assignment is worked out on b alone.
  if (lhs->code == COMPOUND_EXPR) {
    warn_nonstandard_lvalue(COMPOUND_EXPR);
    tree inner = build_assignment_expression(tree_operand(lhs, 1), code, rhs);
    if (inner->code == ERROR_MARK)
      return inner;
    return build(COMPOUND_EXPR, olhstype, tree_operand(lhs, 0), inner);
  }
  if (lhs->code == COND_EXPR)
    return assign_into_conditional(lhs, code, rhs);
  if (code != NOP_EXPR) {
    // The left side is now used twice, once read and once stored. Without this step `a[i++] += 1`
    // would increment i twice.
    lhs = make_reference_reusable(lhs);
    newrhs = build_binary_operation(code, lhs, rhs, 1);
  }
  // Tested after the operation is built, so that `(char) i += 1` adds to the value as converted by
  // the cast.
  if (cast_code_p(lhs->code))
    return assign_into_cast(lhs, olhstype, newrhs);
  require_lvalue(lhs, "invalid lvalue in assignment");
  int lcode = olhstype->code;
  // The type is the one from before storing_reference, which may replace it by a narrower type
  // without the marks tested here.
  if (lhs->f.readonly_flag || olhstype->f.readonly_flag
      || ((lcode == RECORD_TYPE || lcode == UNION_TYPE)
          && C_TYPE_FIELDS_READONLY(olhstype)))
    warn_read_only_modification(lhs, "assignment");
  lhs = storing_reference(lhs);
  tree lhstype = lhs->type;
  newrhs = convert_for_store(lhstype, newrhs, "assignment", nullptr, nullptr, 0);
  if (newrhs->code == ERROR_MARK)
    return error_mark_node();
  tree result = build(MODIFY_EXPR, lhstype, lhs, newrhs);
  // Marks the assignment as having an effect, so it is not dropped when its value is unused.
  result->f.side_effects_flag = 1;
  // A store done in a narrower type is converted back, so an assignment to a bit-field has the
  // declared type of the member and the value that was really stored.
  if (olhstype == result->type)
    return result;
  return convert_for_store(olhstype, result, "assignment", nullptr, nullptr, 0);
}
