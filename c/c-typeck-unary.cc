/* c/c-typeck-unary.cc: unary operators, increments and decrements,
   address-of, the lvalue rules and the marking of objects whose address
   is taken. */
#include "c/c-typeck-internal.h"

#include "expand/expand.h"

// Builds the expression trees for C's unary operators and answers whether an expression can be
// stored into or have its address taken. The parser and the other type-checking files come in
// through build_unary_operation, which checks the operand's type and hands increments to
// build_increment and address-of to build_address. Both first let unary_on_compound_lvalue push
// the operator inside a comma or conditional operand, and that helper calls build_unary_operation
// again on the parts. Taking an address also has a lasting effect: note_address_taken sets the
// addressable flag on the underlying object, which later code generation relies on.
static bool increment_code_p(int code)
{
  return code == PREINCREMENT_EXPR || code == POSTINCREMENT_EXPR;
}

// Gives diagnostics a printable name, so an unnamed declaration or field never passes a null
// string to a %s format.
static const char *decl_name_text(tree decl)
{
  return decl->decl.name ? identifier_string(decl->decl.name) : "<anonymous>";
}

/* Lvalues. */

int c_is_lvalue(tree ref)
{
  // A member or a half of a complex value is an lvalue exactly when the object containing it is
  // one, so these cases recurse into operand 0.
  switch (ref->code) {
  case REALPART_EXPR:
  case IMAGPART_EXPR:
  case COMPONENT_REF:
    return c_is_lvalue(tree_operand(ref, 0));
  case STRING_CST:
  case COMPOUND_LITERAL_EXPR:
    return 1;
  case INDIRECT_REF:
  case ARRAY_REF:
  case VAR_DECL:
  case PARM_DECL:
  case RESULT_DECL:
  case ERROR_MARK:
    // Functions are excluded here: with a function pointer fp, *fp is an INDIRECT_REF but cannot
    // be assigned. Taking its address still works, because build_address skips the lvalue test for
    // function types.
    return ref->type->code != FUNCTION_TYPE && ref->type->code != METHOD_TYPE;
  case BIND_EXPR:
  case RTL_EXPR:
    return ref->type->code == ARRAY_TYPE;
  default:
    return 0;
  }
}

int require_lvalue(tree ref, const char *message)
{
  if (!c_is_lvalue(ref))
    report_error("%s", message);
  return 1;
}

void warn_nonstandard_lvalue(tree_code code)
{
  if (!pedantic_flag)
    return;
  // Codes other than the comma and the conditional get the cast wording, so build_increment can
  // pass CONVERT_EXPR whatever cast code it is peeling.
  if (code == COMPOUND_EXPR)
    pedantic_warning("ISO C forbids use of compound expressions as lvalues");
  else if (code == COND_EXPR)
    pedantic_warning("ISO C forbids use of conditional expressions as lvalues");
  else
    pedantic_warning("ISO C forbids use of cast expressions as lvalues");
}

// Only chooses the wording; the caller has already found the reference read-only. For s.a with s
// itself const the recursion ends at s and names the variable, while a const member of a writable
// s is named as a member. An object reached through a pointer has no name and becomes a
// "location".
void warn_read_only_modification(tree ref, const char *verb)
{
  if (ref->code == COMPONENT_REF) {
    if (tree_operand(ref, 0)->type->f.readonly_flag)
      warn_read_only_modification(tree_operand(ref, 0), verb);
    else
      pedantic_warning("%s of read-only member `%s'", verb,
                       decl_name_text(tree_operand(ref, 1)));
  } else if (ref->code == VAR_DECL)
    pedantic_warning("%s of read-only variable `%s'", verb, decl_name_text(ref));
  else
    pedantic_warning("%s of read-only location", verb);
}

// Moves the operator onto the operand that supplies the value: &(a, b) becomes (a, &b), and &(c ?
// x : y) becomes c ? &x : &y. A null result means ARG is neither form and the caller must carry on
// with it unchanged.
tree unary_on_compound_lvalue(tree_code code, tree arg, int quiet)
{
  if (arg->code == COMPOUND_EXPR) {
    tree value = build_unary_operation(code, tree_operand(arg, 1), 0);
    if (arg->type->code != FUNCTION_TYPE && !quiet)
      warn_nonstandard_lvalue(COMPOUND_EXPR);
    return build(COMPOUND_EXPR, value->type, tree_operand(arg, 0), value);
  }
  if (arg->code == COND_EXPR) {
    if (!quiet)
      warn_nonstandard_lvalue(COND_EXPR);
    tree else_value = build_unary_operation(code, tree_operand(arg, 2), quiet);
    tree then_value = build_unary_operation(code, tree_operand(arg, 1), quiet);
    return build_conditional_expression(tree_operand(arg, 0), then_value, else_value);
  }
  return nullptr;
}

/* Taking the address. */

/* A register variable whose address is taken. */
static void check_register_address(tree x)
{
  const char *name = decl_name_text(x);
  if (x->decl.nonlocal_flag) {
    if (x->f.public_flag)
      report_error("global register variable `%s' used in nested function", name);
    pedantic_warning("register variable `%s' used in nested function", name);
    return;
  }
  if (x->f.public_flag)
    report_error("address of global register variable `%s' requested", name);
  if (C_TYPE_FIELDS_VOLATILE(x->type))
    report_error("cannot put object with volatile field into register");
  pedantic_warning("address of register variable `%s' requested", name);
}

// Walks from a reference down to the object that holds the storage and marks it addressable. For
// s.a[2] the path is ARRAY_REF, COMPONENT_REF, then the variable s. An INDIRECT_REF ends the walk
// through the default case, so &p->f leaves the pointer p unmarked.
int note_address_taken(tree exp)
{
  for (tree x = exp;;) {
    switch (x->code) {
    case COMPONENT_REF:
      // Each member on the path is tested, since a bit-field has no byte address of its own.
      if (C_DECL_BIT_FIELD(tree_operand(x, 1)))
        report_error("cannot take address of bit-field `%s'",
                     decl_name_text(tree_operand(x, 1)));
      x = tree_operand(x, 0);
      break;
    case ADDR_EXPR:
    case ARRAY_REF:
    case REALPART_EXPR:
    case IMAGPART_EXPR:
      x = tree_operand(x, 0);
      break;
    case COMPOUND_LITERAL_EXPR:
    case CONSTRUCTOR:
    case FUNCTION_DECL:
      x->f.addressable_flag = 1;
      return 1;
    case CONST_DECL:
    case VAR_DECL:
    case PARM_DECL:
    case RESULT_DECL:
      // Testing the addressable flag as well keeps a register variable from being diagnosed again
      // once its address has been taken.
      if (x->decl.regdecl_flag && !x->f.addressable_flag)
        check_register_address(x);
      /* A variable without RTL yet gets a stack slot from the addressable
         flag when its body is expanded; one already in a register (of an
         enclosing function, reached from a nested one) moves to the
         stack now. */
      move_variable_to_stack(x);
      x->f.addressable_flag = 1;
      return 1;
    default:
      return 1;
    }
  }
}

/* Address-of of a declaration or reference (no compound lvalues left). */
static tree address_of_object(tree arg, int quiet)
{
  tree argtype = arg->type;
  char cls = tree_code_class(arg->code);
  // Qualifiers may sit on the declaration or reference rather than on its type. They are merged in
  // so that the address of a const object has type pointer to const.
  if ((cls == 'd' || cls == 'r') && (arg->f.readonly_flag || arg->f.volatile_flag))
    argtype = c_qualified_type(argtype, type_qualifiers(argtype)
                                            | (arg->f.readonly_flag ? TYPE_QUAL_CONST : 0)
                                            | (arg->f.volatile_flag ? TYPE_QUAL_VOLATILE : 0));
  argtype = pointer_type_to(argtype);
  // Must come before the offset computation below, because this is where bit-fields are rejected.
  note_address_taken(arg);
  tree addr;
  if (arg->code == COMPONENT_REF) {
    tree field = tree_operand(arg, 1);
    // A member's address is its container's address plus the field's byte offset. The recursion
    // handles nesting: &s.a.b with a at offset 8 and b at offset 4 yields &s + 8 + 4. For p->f the
    // inner address-of cancels the dereference and leaves just p.
    tree base = build_unary_operation(ADDR_EXPR, tree_operand(arg, 0), quiet);
    addr = fold(build(PLUS_EXPR, argtype, convert_to_type(argtype, base),
                      convert_to_type(argtype, field_byte_offset(field))));
  } else
    addr = build_unary_node(ADDR_EXPR, argtype, arg);
  // A nested function's address depends on the running frame of its enclosing function, so it is
  // not marked constant even when the static address test accepts it.
  bool nested_function = arg->code == FUNCTION_DECL && arg->decl.context
                         && arg->decl.context->code == FUNCTION_DECL;
  if (address_is_static_p(arg) && !nested_function)
    addr->f.constant_flag = 1;
  return addr;
}

static tree build_address(tree arg, int quiet)
{
  // &*p is simply p, with no memory access. It is wrapped when p is an lvalue, since otherwise &*p
  // = q would be accepted as an assignment to p.
  if (arg->code == INDIRECT_REF) {
    tree pointer = tree_operand(arg, 0);
    return c_is_lvalue(pointer) ? mark_not_lvalue(pointer) : pointer;
  }
  // &a[i] becomes a + i, and the binary operator does the scaling by element size. The array is
  // marked first because this path never reaches address_of_object.
  if (arg->code == ARRAY_REF) {
    note_address_taken(tree_operand(arg, 0));
    return build_binary_operation(PLUS_EXPR, tree_operand(arg, 0),
                                  tree_operand(arg, 1), 1);
  }
  if (tree value = unary_on_compound_lvalue(ADDR_EXPR, arg, quiet))
    return value;
  if (arg->type->code != FUNCTION_TYPE && !quiet)
    require_lvalue(arg, "invalid lvalue in unary `&'");
  return address_of_object(arg, quiet);
}

/* Increments and decrements. */

/* The amount of one step for an operand of type TYPE. */
static tree increment_amount(tree_code code, tree type)
{
  if (type->code != POINTER_TYPE)
    return standard_nodes[SN_INTEGER_ONE];
  tree target = type->type;
  if (!target->typ.size && target->code != VOID_TYPE)
    report_error(increment_code_p(code) ? "increment of pointer to unknown structure"
                                        : "decrement of pointer to unknown structure");
  if ((pedantic_flag || warn_pointer_arith)
      && (target->code == FUNCTION_TYPE || target->code == VOID_TYPE))
    pedantic_warning(increment_code_p(code) ? "wrong type argument to increment"
                                            : "wrong type argument to decrement");
  return object_size_in_bytes(target);
}

/* An increment of a cast that changes the representation: assign the
   sum back through the cast. */
static tree increment_through_cast(tree_code code, tree arg, tree argtype, tree inc)
{
  tree value;
  if (arg->type->code == BOOLEAN_TYPE)
    value = boolean_increment(code, arg);
  else {
    // The reference is used both to read and to store, so its subexpressions must be evaluated
    // only once.
    arg = make_reference_reusable(arg);
    bool pre = code == PREINCREMENT_EXPR || code == PREDECREMENT_EXPR;
    // The postfix forms save the old value, which is first evaluated inside the sum, before the
    // store. The prefix forms use the reference itself, which is read again after the store and so
    // gives the new value.
    value = pre ? arg : wrap_save_expr(arg);
    tree sum = build(increment_code_p(code) ? PLUS_EXPR : MINUS_EXPR, argtype,
                     value, inc);
    sum->f.side_effects_flag = 1;
    tree modify = build_assignment_expression(arg, NOP_EXPR, sum);
    value = build(COMPOUND_EXPR, arg->type, modify, value);
  }
  value->f.used_flag = 1;
  return value;
}

// Only the real part changes: ++ on 3+4i stores 4+4i. The result pairs the incremented real part
// with the untouched imaginary part, so the postfix form still yields 3+4i.
static tree increment_complex(tree_code code, tree arg)
{
  if (pedantic_flag)
    pedantic_warning("ISO C does not support `++' and `--' on complex types");
  arg = make_reference_reusable(arg);
  tree real = build_unary_operation(REALPART_EXPR, arg, 1);
  tree imag = build_unary_operation(IMAGPART_EXPR, arg, 1);
  return build(COMPLEX_EXPR, arg->type, build_unary_operation(code, real, 1), imag);
}

static tree build_increment(tree_code code, tree arg, int typecode)
{
  if (tree value = unary_on_compound_lvalue(code, arg, 0))
    return value;
  if (typecode == COMPLEX_TYPE)
    return increment_complex(code, arg);
  if (typecode != POINTER_TYPE && typecode != INTEGER_TYPE && typecode != REAL_TYPE)
    report_error(increment_code_p(code) ? "wrong type argument to increment"
                                        : "wrong type argument to decrement");
  tree result_type = arg->type;
  // The step comes from the type as written, before conversions are stripped, because a pointer
  // cast decides how far the pointer moves.
  tree inc = increment_amount(code, result_type);
  arg = strip_widening_conversions(arg, nullptr);
  tree argtype = arg->type;
  inc = convert_to_type(argtype, inc);
  // Casts that keep both type code and machine mode are peeled, so the variable beneath is
  // incremented directly, as in ((unsigned) i)++ for an int i. A cast such as (char) i changes the
  // mode and needs an explicit assignment back through the cast.
  while (cast_code_p(arg->code)) {
    warn_nonstandard_lvalue(CONVERT_EXPR);
    tree inner = tree_operand(arg, 0);
    if (arg->type->code != inner->type->code
        || type_mode(arg->type) != type_mode(inner->type))
      return increment_through_cast(code, arg, argtype, inc);
    arg = inner;
  }
  require_lvalue(arg, increment_code_p(code) ? "invalid lvalue in increment"
                                             : "invalid lvalue in decrement");
  if (arg->f.readonly_flag)
    warn_read_only_modification(arg, increment_code_p(code) ? "increment" : "decrement");
  tree val = arg->type->code == BOOLEAN_TYPE ? boolean_increment(code, arg)
                                             : build(code, arg->type, arg, inc);
  val->f.side_effects_flag = 1;
  // Peeling may have changed the type, so the result is converted back to that of the operand as
  // written. If this wraps the increment in another node, the wrapper is marked to prevent an
  // unused-value warning.
  tree converted = convert_to_type(result_type, val);
  if (converted->code != code)
    C_EXPR_NO_UNUSED_WARNING(converted) = 1;
  return converted;
}

/* The simple operators. */

static tree real_or_imaginary_part(tree_code code, tree arg, int typecode)
{
  if (arg->code == COMPLEX_CST)
    return code == REALPART_EXPR ? arg->complex.real_part : arg->complex.imag_part;
  if (typecode == COMPLEX_TYPE)
    return fold(build_unary_node(code, arg->type->type, arg));
  if (code == REALPART_EXPR)
    return arg;
  return convert_to_type(arg->type, standard_nodes[SN_INTEGER_ZERO]);
}

/* The error text of an arithmetic operator whose operand is not. */
static const char *arithmetic_operator_error(int code)
{
  switch (code) {
  case CONVERT_EXPR: return "wrong type argument to unary plus";
  case NEGATE_EXPR: return "wrong type argument to unary minus";
  case ABS_EXPR: return "wrong type argument to abs";
  case CONJ_EXPR: return "wrong type argument to conjugation";
  default: return nullptr;
  }
}

// QUIET has two effects: for the arithmetic operators and ~ it skips the default promotions, and
// for address-of it suppresses lvalue diagnostics. Increments and logical not ignore it.
tree build_unary_operation(tree_code code, tree arg, int quiet)
{
  int typecode = arg->type->code;
  if (typecode == ERROR_MARK)
    return error_mark_node();
  // Only the local code is normalized, so enums and booleans pass the integer checks while ARG
  // keeps its real type. build_increment depends on that to recognize booleans later.
  if (typecode == ENUMERAL_TYPE || typecode == BOOLEAN_TYPE)
    typecode = INTEGER_TYPE;
  switch (code) {
  case CONVERT_EXPR: case NEGATE_EXPR: case ABS_EXPR: case CONJ_EXPR:
    if (!arithmetic_code_p(typecode))
      report_error("%s", arithmetic_operator_error(code));
    if (!quiet)
      arg = perform_default_conversion(arg);
    break;
  case BIT_NOT_EXPR:
    if (typecode == COMPLEX_TYPE) {
      // Rewriting the code here makes the shared exit below build a conjugation, so ~(3+4i) gives
      // 3-4i.
      code = CONJ_EXPR;
      if (pedantic_flag)
        pedantic_warning("ISO C does not support `~' for complex conjugation");
    } else if (typecode != INTEGER_TYPE)
      report_error("wrong type argument to bit-complement");
    if (!quiet)
      arg = perform_default_conversion(arg);
    break;
  case TRUTH_NOT_EXPR:
    if (!arithmetic_code_p(typecode) && typecode != POINTER_TYPE
        && typecode != ARRAY_TYPE && typecode != FUNCTION_TYPE)
      report_error("wrong type argument to unary exclamation mark");
    return invert_truthvalue(c_truth_value_of(arg));
  case REALPART_EXPR: case IMAGPART_EXPR:
    return real_or_imaginary_part(code, arg, typecode);
  case PREINCREMENT_EXPR: case POSTINCREMENT_EXPR:
  case PREDECREMENT_EXPR: case POSTDECREMENT_EXPR:
    return build_increment(code, arg, typecode);
  case ADDR_EXPR:
    return build_address(arg, quiet);
  default:
    break;
  }
  // The node takes its type from ARG after any promotion, so -c for a char c normally has type
  // int.
  return fold(build_unary_node(code, arg->type, arg));
}
