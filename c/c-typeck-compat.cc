/* c/c-typeck-compat.cc: C type rules: completeness, compatibility,
   composite types and the usual arithmetic conversions, sizeof, and the
   default conversions of rvalues (decay and promotions). */
#include "c/c-typeck-internal.h"
#include "config/i386/i386.h"

/* Completeness. */

tree require_complete_value(tree value)
{
  tree type = value->type;
  if (value->code == ERROR_MARK || !type || type->code == ERROR_MARK)
    return error_mark_node();
  // A null size is how an incomplete type is recognized in these functions.
  if (type->typ.size)
    return value;
  incomplete_type_error(value, type);
  return error_mark_node();
}

static const char *tag_keyword(int code)
{
  // Called for struct, union and enum types, so what is neither of the first two is an enum.
  return code == RECORD_TYPE ? "struct" : code == UNION_TYPE ? "union" : "enum";
}

void incomplete_type_error(tree value, tree type)
{
  if (type->code == ERROR_MARK)
    return;
  // A variable or parameter is reported by its own name, in preference to its type.
  if (value && (value->code == VAR_DECL || value->code == PARM_DECL))
    report_error("`%s' has an incomplete type",
                 identifier_string(value->decl.name));
  // Repeats for arrays: one whose bound is known is incomplete through its element type, so that
  // is examined next. An array of three undefined struct s is thus reported as `struct s'.
  for (;;) {
    switch (type->code) {
    case VOID_TYPE:
      report_error("invalid use of void expression");
    case ARRAY_TYPE:
      if (!type->typ.values)
        report_error("invalid use of array with unspecified bounds");
      if (!type->typ.values->typ.maxval)
        report_error("invalid use of flexible array member");
      type = type->type;
      continue;
    case RECORD_TYPE:
    case UNION_TYPE:
    case ENUMERAL_TYPE: {
      tree name = type->typ.name;
      if (name && name->code == IDENTIFIER_NODE)
        report_error("invalid use of undefined type `%s %s'",
                     tag_keyword(type->code), identifier_string(name));
      if (name && name->code == TYPE_DECL && name->decl.name)
        report_error("invalid use of incomplete typedef `%s'",
                     identifier_string(name->decl.name));
      /* Neither a tag nor a typedef name. */
      report_error("invalid use of undefined type `%s <anonymous>'",
                   tag_keyword(type->code));
    }
    default:
      abort_with_location("c-typeck", __LINE__, "incomplete_type_error");
    }
  }
}

// The result is a variant of the first type; the second contributes nothing but its qualifiers.
tree merge_type_qualifiers(tree type, tree other)
{
  return c_qualified_type(type, type_qualifiers(type) | type_qualifiers(other));
}

/* Compatibility. */

/* A size type stands for the integer type it was made from, an
   enumeration for the integer type of its precision and signedness. */
static tree comparable_type(tree t)
{
  if (t->code == INTEGER_TYPE && type_is_sizetype(t) && t->typ.values)
    t = t->typ.values;
  if (t->code == ENUMERAL_TYPE) {
    // If no integer type has this precision, the enumeration stands for itself.
    tree it = c_type_for_precision(t->typ.precision, t->f.unsigned_flag);
    if (it)
      t = it;
  }
  return t;
}

/* An open domain has no maximum; a variable one has bounds that are not
   constants. */
static int array_domains_compatible(tree d1, tree d2)
{
  bool open1 = !d1->typ.maxval, open2 = !d2->typ.maxval;
  bool var1 = !open1 && (!d1->typ.minval || d1->typ.minval->code != INTEGER_CST
                         || d1->typ.maxval->code != INTEGER_CST);
  bool var2 = !open2 && (!d2->typ.minval || d2->typ.minval->code != INTEGER_CST
                         || d2->typ.maxval->code != INTEGER_CST);
  // A variable bound cannot be compared here and matches anything, even an open domain, so this
  // test has to come before the next one.
  if (var1 || var2 || (open1 && open2))
    return 1;
  if (open1 || open2)
    return 0;
  // int[3] and int[4] have the same minimum 0 but the maxima 2 and 3, and so differ.
  return int_cst_equal_p(d1->typ.minval, d2->typ.minval)
         && int_cst_equal_p(d1->typ.maxval, d2->typ.maxval);
}

// Answers 0 for incompatible, 1 for compatible and 2 for compatible with a reason to warn. A
// missing or erroneous type counts as compatible, which keeps one error from causing others.
int c_types_compatible(tree t1, tree t2)
{
  if (t1 == t2 || !t1 || !t2 || t1->code == ERROR_MARK || t2->code == ERROR_MARK)
    return 1;
  t1 = comparable_type(t1);
  t2 = comparable_type(t2);
  if (t1 == t2)
    return 1;
  // Qualifiers count here. Callers that want them ignored pass main variants, as
  // pointer_targets_compatible and parameter_lists_compatible do.
  if (t1->code != t2->code || type_qualifiers(t1) != type_qualifiers(t2))
    return 0;
  if (main_variant(t1) == main_variant(t2))
    return 1;
  // The target can veto with 0, or answer 2 to turn a plain yes into a yes with a warning.
  int attrval = i386_target_hooks.type_attributes_compatible(t1, t2);
  if (!attrval)
    return 0;
  // Stays 0 for the codes without a case below, so int and long are incompatible even where they
  // have the same width.
  int val = 0;
  switch (t1->code) {
  case POINTER_TYPE:
    val = t1->type == t2->type ? 1 : c_types_compatible(t1->type, t2->type);
    break;
  case ARRAY_TYPE: {
    val = t1->type == t2->type ? 1 : c_types_compatible(t1->type, t2->type);
    if (!val)
      return 0;
    tree d1 = t1->typ.values, d2 = t2->typ.values;
    // An array without any domain matches every bound: int[] goes with int[3], while int[3] and
    // int[4] are refused.
    if (d1 && d2 && d1 != d2 && !array_domains_compatible(d1, d2))
      return 0;
    break;
  }
  case FUNCTION_TYPE:
    val = function_types_compatible(t1, t2);
    break;
  default:
    break;
  }
  return attrval == 2 && val == 1 ? 2 : val;
}

// Qualifiers on the targets are dropped first, so char * and const char * match. An answer of 2
// still reads as true in a caller that merely tests it.
int pointer_targets_compatible(tree p1, tree p2)
{
  int val = c_types_compatible(main_variant(p1->type), main_variant(p2->type));
  if (val == 2 && pedantic_flag)
    pedantic_warning("types are not quite compatible");
  return val;
}

/* F1 has no argument types: F2's must survive the default promotions, and
   F1's recorded actual types, if any, decide between 1 and 2. */
static int old_style_against(tree f1, tree f2, int val)
{
  // A call without a prototype passes promoted arguments, so a prototype with a char or float
  // parameter cannot describe the same function.
  if (!parameters_self_promoting_p(f2->typ.values))
    return 0;
  tree actual = c_type_actual_argument_types(f1);
  // A conflict with the recorded argument types does not refuse the match; it lowers the answer to
  // 2.
  if (actual && parameter_lists_compatible(actual, f2->typ.values) != 1)
    return 2;
  return val;
}

int function_types_compatible(tree f1, tree f2)
{
  int val = 1;
  // The assignment keeps a 2 from the return types, so that it can still reach the final answer.
  if (f1->type != f2->type && !(val = c_types_compatible(f1->type, f2->type)))
    return 0;
  if (!f1->typ.values)
    return old_style_against(f1, f2, val);
  // The arguments are swapped because old_style_against expects the function without argument
  // types first.
  if (!f2->typ.values)
    return old_style_against(f2, f1, val);
  int val1 = parameter_lists_compatible(f1->typ.values, f2->typ.values);
  // A refusal or a warning from the parameters takes precedence; otherwise the verdict on the
  // return types stands.
  return val1 != 1 ? val1 : val;
}

/* UNION_TYPE, a union other than OTHER, has a member compatible with
   OTHER. */
static bool union_has_member_for(tree union_type, tree other)
{
  // A union against itself is left to the ordinary type rules.
  if (union_type == other || union_type->code != UNION_TYPE)
    return false;
  for (tree m = union_type->typ.values; m; m = m->chain)
    if (c_types_compatible(m->type, other))
      return true;
  return false;
}

/* UNION_TYPE (an unnamed or transparent union of OTHER's size) has a
   member compatible with OTHER. */
static bool union_accepts(tree union_type, tree other)
{
  if (union_type->code != UNION_TYPE)
    return false;
  // A union with a name qualifies only if it is marked transparent.
  if (union_type->typ.name && !union_type->typ.transparent_union_flag)
    return false;
  tree size = union_type->typ.size;
  if (!size || size->code != INTEGER_CST || !other->typ.size
      || !int_cst_equal_p(size, other->typ.size))
    return false;
  return union_has_member_for(union_type, other);
}

int parameter_lists_compatible(tree args1, tree args2)
{
  int val = 1;
  // Both lists advance in the loop header, so the continue below also moves on to the next pair.
  for (;; args1 = args1->chain, args2 = args2->chain) {
    if (!args1 && !args2)
      return val;
    // One list ended before the other, so the parameter counts differ.
    if (!args1 || !args2)
      return 0;
    tree a1 = args1->list.value, a2 = args2->list.value;
    // A position without a type matches a type that the default promotions leave alone, such as
    // int, but not char or float.
    if (!a1 || !a2) {
      tree present = a1 ? a1 : a2;
      if (present && c_promoted_argument_type(present))
        return 0;
      continue;
    }
    // Qualifiers on the parameter itself are ignored: f(int) and f(const int) agree.
    int newval = c_types_compatible(main_variant(a1), main_variant(a2));
    if (!newval) {
      if (!union_accepts(a1, a2) && !union_accepts(a2, a1))
        return 0;
      newval = 1;
    }
    // The largest verdict is kept, so a single 2 marks the whole list.
    if (newval > val)
      val = newval;
  }
}

/* Composite types. */

/* The usual arithmetic conversions of two integer or real types. */
static tree arithmetic_composite(tree t1, tree t2)
{
  // A real type wins over an integer type whatever their widths: long long with float gives float.
  if (t1->code == REAL_TYPE && t2->code != REAL_TYPE)
    return t1;
  if (t2->code == REAL_TYPE && t1->code != REAL_TYPE)
    return t2;
  // Within one kind the wider type wins, even if the narrower one is unsigned: 64-bit long long
  // with 32-bit unsigned int gives long long.
  if (t1->typ.precision > t2->typ.precision)
    return t1;
  if (t2->typ.precision > t1->typ.precision)
    return t2;
  tree mv1 = main_variant(t1), mv2 = main_variant(t2);
  tree ulong_type = standard_integer_types[SIT_UNSIGNED_LONG];
  tree long_type = standard_integer_types[SIT_LONG];
  tree long_double = standard_nodes[SN_LONG_DOUBLE];
  if (mv1 == ulong_type || mv2 == ulong_type)
    return ulong_type;
  // Reached at equal precision. A long no wider than unsigned int cannot hold all of its values,
  // so that pair becomes unsigned long.
  if (mv1 == long_type || mv2 == long_type)
    return t1->f.unsigned_flag || t2->f.unsigned_flag ? ulong_type : long_type;
  if (mv1 == long_double || mv2 == long_double)
    return long_double;
  // If just one of them is unsigned it is the one returned; if neither is, t2 is taken.
  return t1->f.unsigned_flag ? t1 : t2;
}

static tree composite_array(tree t1, tree t2)
{
  tree elt = composite_type_of(t1->type, t2->type);
  // An operand that already has the composite element type and a domain is returned as it stands:
  // int[] with int[3] gives the second type itself.
  if (elt == t1->type && t1->typ.values)
    return t1;
  if (elt == t2->type && t2->typ.values)
    return t2;
  return array_type_of(elt, t1->typ.values ? t1->typ.values : t2->typ.values);
}

/* One position of two prototypes' composite: a union parameter against
   one of its member types takes the member type. */
static tree composite_parameter(tree a1, tree a2)
{
  if (!a1)
    return a2;
  if (!a2)
    return a1;
  // The member is looked for in both directions, so the order of the two declarations does not
  // matter: a union with an int member against int gives int.
  tree taken = union_has_member_for(a1, a2)   ? a2
               : union_has_member_for(a2, a1) ? a1
                                              : nullptr;
  if (!taken)
    return composite_type_of(a1, a2);
  if (pedantic_flag)
    pedantic_warning("function types not truly compatible in ISO C");
  return taken;
}

static tree composite_function(tree t1, tree t2)
{
  tree valtype = composite_type_of(t1->type, t2->type);
  tree p1 = t1->typ.values, p2 = t2->typ.values;
  // A side without parameter types adds nothing, so int f() with int f(int) returns the second
  // type unchanged.
  if (valtype == t1->type && !p2)
    return t1;
  if (valtype == t2->type && !p1)
    return t2;
  if (!p1 || !p2)
    return function_type_of(valtype, p1 ? p1 : p2);
  // The parameter types are combined in a parameter scope of their own, which the pop after the
  // loop must close.
  push_binding_scope(0);
  mark_parameter_scope();
  tree head = nullptr, *tail = &head;
  for (; p1; p1 = p1->chain, p2 = p2 ? p2->chain : nullptr) {
    tree n = make_list_node(nullptr, nullptr);
    n->list.value = composite_parameter(p1->list.value, p2 ? p2->list.value : nullptr);
    *tail = n;
    // tail points at the link to be filled next, so the new list keeps the order of the parameters
    // without a search for its end.
    tail = &n->chain;
  }
  pop_binding_scope(0, 0, 0);
  return function_type_of(valtype, head);
}

/* An enumeration stands for the unsigned integer type of its precision. */
static tree enumeral_as_unsigned(tree t)
{
  if (t->code != ENUMERAL_TYPE)
    return t;
  tree it = c_type_for_precision(t->typ.precision, 1);
  return it ? it : t;
}

// Picks a type but does not check that the two belong together. Pointers, arrays and functions
// must have been found compatible before, as the comparison rules do with
// pointer_targets_compatible.
tree composite_type_of(tree t1, tree t2)
{
  if (t1 == t2)
    return t1;
  if (t1->code == ERROR_MARK)
    return t2;
  if (t2->code == ERROR_MARK)
    return t1;
  // Merged from the types as passed, before an enumeration is replaced by its integer type.
  tree attributes = i386_target_hooks.combine_type_attribute_lists(t1, t2);
  t1 = enumeral_as_unsigned(t1);
  t2 = enumeral_as_unsigned(t2);
  tree result;
  if (t1->code == COMPLEX_TYPE || t2->code == COMPLEX_TYPE) {
    tree s1 = t1->code == COMPLEX_TYPE ? t1->type : t1;
    tree s2 = t2->code == COMPLEX_TYPE ? t2->type : t2;
    // Complex types are combined through their parts. For complex float with double the part is
    // double, which neither operand has as its complex part, so a new complex double is made.
    tree part = composite_type_of(s1, s2);
    if (t1->code == COMPLEX_TYPE && part == s1)
      result = t1;
    else if (t2->code == COMPLEX_TYPE && part == s2)
      result = t2;
    else
      result = complex_type_of(part);
    return type_variant_with_attributes(result, attributes);
  }
  switch (t1->code) {
  case INTEGER_TYPE:
  case REAL_TYPE:
    result = arithmetic_composite(t1, t2);
    break;
  case POINTER_TYPE: {
    // The targets are combined without qualifiers, and those of both sides are then added: const
    // int * with volatile int * gives const volatile int *.
    tree target = composite_type_of(main_variant(t1->type), main_variant(t2->type));
    int quals = type_qualifiers(t1->type) | type_qualifiers(t2->type);
    result = pointer_type_to(c_qualified_type(target, quals));
    break;
  }
  case ARRAY_TYPE:
    result = composite_array(t1, t2);
    break;
  case FUNCTION_TYPE:
    result = composite_function(t1, t2);
    break;
  default:
    result = t1;
    break;
  }
  return type_variant_with_attributes(result, attributes);
}

/* Sizes. */

static tree size_in_chars(tree type)
{
  tree char_type = standard_integer_types[SIT_CHAR];
  // Expresses the size in units of char: with an 8-bit char the divisor is 8 / 8 = 1.
  return size_binop(CEIL_DIV_EXPR, type->typ.size_unit,
                    size_int(char_type->typ.precision / 8));
}

static tree as_size_t(tree size)
{
  return fold(build_unary_node(NOP_EXPR, standard_nodes[SN_SIZE_T], size));
}

// void and function types count as 1, with a warning on request. The result is always converted to
// size_t.
tree c_sizeof_type(tree type)
{
  switch (type->code) {
  case FUNCTION_TYPE:
    if (pedantic_flag || warn_pointer_arith)
      pedantic_warning("sizeof applied to a function type");
    return as_size_t(size_int(1));
  case VOID_TYPE:
    if (pedantic_flag || warn_pointer_arith)
      pedantic_warning("sizeof applied to a void type");
    return as_size_t(size_int(1));
  case ERROR_MARK:
    return as_size_t(size_int(1));
  default:
    break;
  }
  if (!type->typ.size)
    report_error("sizeof applied to an incomplete type");
  return as_size_t(size_in_chars(type));
}

// Gives the sizes of c_sizeof_type without its messages. An incomplete type yields 0 here instead
// of an error.
tree c_sizeof_type_quietly(tree type)
{
  int code = type->code;
  if (code == FUNCTION_TYPE || code == VOID_TYPE || code == ERROR_MARK)
    return as_size_t(size_int(1));
  if (!type->typ.size)
    return as_size_t(size_int(0));
  return as_size_t(size_in_chars(type));
}

// Serves pointer arithmetic, where void and function targets step by 1. The result is not
// converted to size_t, so a caller picks its own type, as build_pointer_difference does with
// ptrdiff.
tree object_size_in_bytes(tree type)
{
  int code = type->code;
  if (code == FUNCTION_TYPE || code == VOID_TYPE || code == ERROR_MARK)
    return size_int(1);
  if (!type->typ.size)
    report_error("arithmetic on pointer to an incomplete type");
  return size_in_chars(type);
}

/* Constant values of read-only variables. */

tree c_constant_value_of_decl(tree decl)
{
  tree init = decl->decl.initial;
  // Inside a function, a variable declared as const int n = 5 is replaced by 5. A volatile
  // variable, one without a constant initializer and one initialized by a CONSTRUCTOR come back as
  // themselves.
  if (function_being_compiled && !decl->f.volatile_flag && decl->f.readonly_flag
      && init && init->code != ERROR_MARK && init->f.constant_flag
      && init->code != CONSTRUCTOR)
    return init;
  return decl;
}

tree constant_value_when_optimizing(tree decl)
{
  // Under pedantic_flag the variable is kept, so an expression that uses it does not turn into a
  // constant one. BLKmode objects are kept as well.
  if (pedantic_flag || decl_mode(decl) == BLKmode)
    return decl;
  return c_constant_value_of_decl(decl);
}

/* Default conversions. */

/* Strips non_lvalue_expr wrappers and same-type nop_exprs, noting in
   *SAW_NON_LVALUE whether a non_lvalue_expr was among them; the mark of
   EXP moves to what remains. */
static tree strip_value_wrappers(tree exp, bool *saw_non_lvalue)
{
  tree orig = exp;
  *saw_non_lvalue = false;
  while (exp->code == NON_LVALUE_EXPR
         || (exp->code == NOP_EXPR && tree_operand(exp, 0)->type == exp->type)) {
    if (exp->code == NON_LVALUE_EXPR)
      *saw_non_lvalue = true;
    exp = tree_operand(exp, 0);
  }
  // Without this the operator mark would be lost with the wrapper. It moves only if the inner node
  // can hold one, which a constant cannot.
  if (exp != orig && marked_class_p(orig) && marked_class_p(exp))
    c_source_operator(exp) = c_source_operator(orig);
  return exp;
}

/* The element type of an array value, with the qualifiers of the array
   type and of the referenced object. */
static tree decayed_element_type(tree type, tree stripped)
{
  tree element = type->type;
  int quals = type_qualifiers(type);
  char cls = tree_code_class(stripped->code);
  // The flags of the tree are consulted for references and declarations alone. A reference marked
  // readonly thus decays to a pointer to const elements, even if its array type has no qualifier.
  bool ref_or_decl = cls == 'r' || cls == 'd';
  bool ro = ref_or_decl && stripped->f.readonly_flag;
  bool vol = ref_or_decl && stripped->f.volatile_flag;
  if (quals || ro || vol)
    element = c_qualified_type(element, quals | type_qualifiers(element)
                                            | (ro ? TYPE_QUAL_CONST : 0)
                                            | (vol ? TYPE_QUAL_VOLATILE : 0));
  return element;
}

static tree decay_array(tree exp, tree type, tree stripped, bool saw_non_lvalue)
{
  tree element = decayed_element_type(type, stripped);
  tree ptrtype = pointer_type_to(element);
  // For *p the address is already there as p, so p is converted and no new address is taken.
  if (stripped->code == INDIRECT_REF)
    return convert_to_type(ptrtype, tree_operand(stripped, 0));
  // In (a, arr) the decay applies to the right operand; the left one stays in place for its
  // effects.
  if (stripped->code == COMPOUND_EXPR) {
    tree op1 = perform_default_conversion(tree_operand(stripped, 1));
    return build(COMPOUND_EXPR, op1->type, tree_operand(stripped, 0), op1);
  }
  // Before C99 an array that is not an lvalue, such as a member of a returned struct, does not
  // decay and comes back as it was.
  if (!((c_is_lvalue(stripped) && !saw_non_lvalue) || c_iso99))
    return exp;
  if (stripped->code == VAR_DECL) {
    note_address_taken(stripped);
    tree addr = build_unary_node(ADDR_EXPR, ptrtype, stripped);
    // The address counts as constant only when address_is_static_p accepts the variable.
    addr->f.constant_flag = address_is_static_p(stripped) != 0;
    addr->f.side_effects_flag = 0;
    return addr;
  }
  // The general address operation can give a pointer to the whole array, so the result is
  // converted to a pointer to its element.
  tree addr = build_unary_operation(ADDR_EXPR, stripped, 1);
  return convert_to_type(ptrtype, addr);
}

tree array_function_decay(tree exp)
{
  tree type = exp->type;
  bool saw_non_lvalue;
  tree stripped = strip_value_wrappers(exp, &saw_non_lvalue);
  // Works on the stripped tree, so wrappers around a function name do not end up beneath the
  // address operation.
  if (type->code == FUNCTION_TYPE)
    return build_unary_operation(ADDR_EXPR, stripped, 0);
  if (type->code == ARRAY_TYPE)
    return decay_array(exp, type, stripped, saw_non_lvalue);
  return stripped;
}

/* The promoted type of an enumeration. */
static tree promoted_enumeral_type(tree type)
{
  unsigned int_precision = int_type()->typ.precision;
  unsigned precision = type->typ.precision > int_precision ? type->typ.precision
                                                           : int_precision;
  // An unsigned enumeration narrower than int becomes plain int, which holds all its values; one
  // as wide as int stays unsigned. Traditional mode keeps unsigned in both cases.
  int uns = type->f.unsigned_flag
            && (c_traditional || type->typ.precision >= int_precision);
  return c_type_for_precision(precision, uns);
}

// Decides by the width of the field and not by its declared type: an unsigned field of 5 bits
// holds 0 to 31 and fits int, while one of 32 bits does not qualify.
bool promoted_bit_field_p(tree exp)
{
  if (exp->code != COMPONENT_REF || !C_DECL_BIT_FIELD(tree_operand(exp, 1)))
    return false;
  tree width = tree_operand(exp, 1)->decl.size;
  return width && width->code == INTEGER_CST
         && int_cst_compare_host(width, int_type()->typ.precision) < 0;
}

// Decays arrays and functions, replaces named constants by their values and applies the integer
// promotions. The enumeration and bit-field rules have to run before the general type test, which
// sees nothing but the type.
tree perform_default_conversion(tree exp)
{
  tree type = exp->type;
  int code = type->code;
  if (code == FUNCTION_TYPE || code == ARRAY_TYPE)
    return array_function_decay(exp);
  if (exp->code == CONST_DECL)
    exp = exp->decl.initial;
  else if (optimization_level > 0 && exp->code == VAR_DECL) {
    // exp may now be the initializer, so type and code are read again.
    exp = constant_value_when_optimizing(exp);
    type = exp->type;
    code = type->code;
  }
  bool saw_non_lvalue;
  exp = strip_value_wrappers(exp, &saw_non_lvalue);
  tree int_node = int_type();
  tree uint_node = standard_integer_types[SIT_UNSIGNED];
  if (code == ENUMERAL_TYPE)
    return convert_to_type(promoted_enumeral_type(type), exp);
  // An unsigned 5-bit field has type unsigned int, which the test below would leave unsigned; its
  // values all fit int, so it is converted here.
  if (promoted_bit_field_p(exp))
    return convert_to_type(c_traditional && type->f.unsigned_flag ? uint_node : int_node,
                           exp);
  if (!c_promoting_integer_type_test(type)) {
    // In traditional mode float widens to double, unless single precision is allowed.
    if (c_traditional && !c_allow_single_precision
        && main_variant(type) == standard_nodes[SN_FLOAT])
      return convert_to_type(standard_nodes[SN_DOUBLE], exp);
    if (code == VOID_TYPE)
      report_error("void value not ignored as it ought to be");
    return exp;
  }
  // A 16-bit unsigned short fits a 32-bit int and becomes int. An unsigned type as wide as int
  // would lose its upper half there, so it becomes unsigned int.
  if (type->f.unsigned_flag
      && (c_traditional || type->typ.precision == int_node->typ.precision))
    return convert_to_type(uint_node, exp);
  return convert_to_type(int_node, exp);
}
