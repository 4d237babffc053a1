/* c/c-typeck-ref.cc: primary and postfix expressions: identifier
   references, member access, indirection, subscripts and function calls
   with the conversion of their arguments. */
#include "c/c-typeck-internal.h"
#include "expand/expand.h"

// A library builtin that has not been declared counts as undeclared here. Such a name is accepted
// only when a call follows; otherwise it is an error. Both report_error calls are relied on not to
// return, because decl may be null and is read right after.
tree build_identifier_reference(tree id, int followed_by_paren)
{
  tree decl = find_binding(id);
  if (decl && decl->f.deprecated_flag)
    warn_deprecated_reference(decl);
  if (!decl || decl->code == ERROR_MARK || C_DECL_LIBRARY_BUILTIN(decl)) {
    if (followed_by_paren) {
      if (!decl || decl->code == ERROR_MARK)
        decl = declare_implicit_function(id);
      else {
        report_implicit_declaration(id);
        // Clearing the mark makes the builtin an ordinary declaration, so later uses of the name
        // skip this branch and the implicit declaration is reported once.
        C_DECL_LIBRARY_BUILTIN(decl) = 0;
      }
    } else if (!function_being_compiled)
      report_error("`%s' undeclared here (not in a function)",
                   identifier_string(id));
    else
      report_error("`%s' undeclared (first use in this function)",
                   identifier_string(id));
  }
  if (decl->type->code == ERROR_MARK)
    return error_mark_node();
  // Inside an unevaluated operand the declaration is not passed to assemble_external, though it is
  // still marked used.
  if (!unevaluated_operand_depth)
    assemble_external(decl);
  decl->f.used_flag = 1;
  // An enumeration constant is replaced by its value, so callers receive the constant and not a
  // declaration.
  if (decl->code == CONST_DECL) {
    decl = decl->decl.initial;
    decl->f.constant_flag = 1;
  }
  return decl;
}

/* Member access. */

tree find_member_chain(tree datum, tree component)
{
  // The result lists the fields to go through from the outside in: one entry for a direct member,
  // more when the name lies inside unnamed structures or unions. Null means no such member.
  if (auto *index = (const c_member_index *) datum->type->typ.lang_specific) {
    /* Named members only, each name once: the first of the name is the
       match the walk below would find. */
    size_t h = c_member_index_hash(component) & index->mask;
    // Open addressing with linear probing: an empty slot ends the search, so the table must keep
    // at least one free or a missing name would loop for ever.
    while (tree field = index->fields[h]) {
      if (field->decl.name == component)
        return make_list_node(nullptr, field);
      // The mask wraps the probe round; with a mask of 7, slot 7 is followed by slot 0.
      h = (h + 1) & index->mask;
    }
    // A miss is final, with no fall back to the walk below, so a type that has an index must not
    // rely on the descent into unnamed members.
    return nullptr;
  }
  tree field;
  for (field = datum->type->typ.values; field; field = field->chain) {
    int code = field->type->code;
    if (!field->decl.name && (code == RECORD_TYPE || code == UNION_TYPE)) {
      // The field can stand in for datum because only its type is read. For x inside an unnamed
      // union u, the outer call returns the list u, x.
      tree inner = find_member_chain(field, component);
      if (inner)
        return cons_list_node(nullptr, field, inner);
    } else if (field->decl.name == component)
      break;
  }
  return field ? make_list_node(nullptr, field) : nullptr;
}

// Builds one COMPONENT_REF for each entry of the member chain, each wrapping the last, so a member
// of an unnamed union u in s becomes (s.u).x.
tree build_member_reference(tree datum, tree component)
{
  tree type = datum->type;
  if (type->code == ERROR_MARK)
    return error_mark_node();
  // Moves the access inside the comma: `(a, s).x` becomes `a, s.x`, so a is still evaluated first.
  if (datum->code == COMPOUND_EXPR) {
    tree value = build_member_reference(tree_operand(datum, 1), component);
    if (value->code == ERROR_MARK)
      return value;
    return build(COMPOUND_EXPR, value->type, tree_operand(datum, 0),
                 mark_not_lvalue_if_pedantic(value));
  }
  if (type->code != RECORD_TYPE && type->code != UNION_TYPE)
    report_error("request for member `%s' in something not a structure or union",
                 identifier_string(component));
  if (!type->typ.size) {
    incomplete_type_error(nullptr, type);
    return error_mark_node();
  }
  tree chain = find_member_chain(datum, component);
  if (!chain)
    report_error("%s has no member named `%s'",
                 type->code == RECORD_TYPE ? "structure" : "union",
                 identifier_string(component));
  tree ref = datum;
  for (; chain; chain = chain->chain) {
    tree field = chain->list.value;
    if (field->type->code == ERROR_MARK)
      return error_mark_node();
    tree object = ref;
    ref = build(COMPONENT_REF, field->type, object, field);
    // Qualifiers add up on the way in: a plain member of a const object is read-only, and so is
    // everything below a const member.
    ref->f.readonly_flag = object->f.readonly_flag || field->f.readonly_flag;
    ref->f.volatile_flag = object->f.volatile_flag || field->f.volatile_flag;
    if (field->f.deprecated_flag)
      warn_deprecated_reference(field);
  }
  return ref;
}

/* Indirection. */

tree build_dereference(tree ptr, const char *operator_text)
{
  tree pointer = perform_default_conversion(ptr);
  tree type = pointer->type;
  if (type->code == POINTER_TYPE) {
    tree target = type->type;
    // `*&x` gives back x itself, unless flag_volatile is set or the pointer's target type is not
    // exactly that of x.
    if (pointer->code == ADDR_EXPR && !flag_volatile
        && tree_operand(pointer, 0)->type == target)
      return tree_operand(pointer, 0);
    // The node gets the unqualified type; the target's const and volatile are carried by the flags
    // set below.
    tree ref = build_unary_node(INDIRECT_REF, main_variant(target), pointer);
    // Void and array targets without a size are let through: void gets its own warning, and an
    // array of unknown size can still be subscripted.
    if (!target->typ.size && target->code != VOID_TYPE
        && target->code != ARRAY_TYPE)
      report_error("dereferencing pointer to incomplete type");
    if (target->code == VOID_TYPE && !unevaluated_operand_depth)
      report_warning("dereferencing `void *' pointer");
    ref->f.readonly_flag = target->f.readonly_flag;
    // Reading a volatile target counts as a side effect, which keeps the comma code from dropping
    // it as an operand without effect.
    ref->f.side_effects_flag = target->f.volatile_flag
                               || pointer->f.side_effects_flag || flag_volatile;
    ref->f.volatile_flag = target->f.volatile_flag;
    return ref;
  }
  // An operand already in error gives the error node with no further message.
  if (type->code != ERROR_MARK)
    report_error("invalid type argument of `%s'", operator_text);
  return error_mark_node();
}

/* Subscripts. */

static bool char_type_p(tree type)
{
  // Comparing main variants makes const char count as char, while signed char and unsigned char
  // are distinct types and do not.
  return main_variant(type) == standard_integer_types[SIT_CHAR];
}

static void pedantic_array_subscript_checks(tree array)
{
  tree object = array;
  // Goes out to the containing object, so for `s.a.b` it is s that is checked for register storage
  // or for being an lvalue.
  while (object->code == COMPONENT_REF)
    object = tree_operand(object, 0);
  if (object->code == VAR_DECL && object->decl.regdecl_flag)
    pedantic_warning("ISO C forbids subscripting `register' array");
  else if (!c_iso99 && !c_is_lvalue(object))
    pedantic_warning("ISO C90 forbids subscripting non-lvalue array");
}

/* Subscript of a true array object. */
static tree subscript_array_object(tree array, tree index)
{
  // Tested before the default conversion, which would promote the char and hide it.
  if (warn_char_subscripts && char_type_p(index->type))
    report_warning("array subscript has type `char'");
  index = perform_default_conversion(index);
  if (index->type->code != INTEGER_TYPE)
    report_error("array subscript is not an integer");
  tree atype = array->type, element = atype->type;
  tree element_size = element->typ.size;
  // The array can stay out of memory only if the element is known at compile time. For `int a[4]`,
  // `a[2]` leaves it unmarked, while `a[i]`, an index outside the array's domain such as `a[9]`,
  // or elements of variable size mark its address as taken.
  if (index->code != INTEGER_CST
      || (element_size && element_size->code != INTEGER_CST))
    note_address_taken(array);
  else if (atype->typ.values && !int_cst_fits_type_p(index, atype->typ.values))
    note_address_taken(array);
  if (pedantic_flag)
    pedantic_array_subscript_checks(array);
  tree ref = build(ARRAY_REF, main_variant(element), array, index);
  // An element is const or volatile if either its own type or the array object is.
  ref->f.readonly_flag = element->f.readonly_flag || array->f.readonly_flag;
  ref->f.side_effects_flag = element->f.volatile_flag || array->f.side_effects_flag;
  ref->f.volatile_flag = element->f.volatile_flag || array->f.volatile_flag;
  return require_complete_value(fold(ref));
}

tree build_subscript(tree array, tree index)
{
  if (!index)
    report_error("subscript missing in array reference");
  if (array->type->code == ERROR_MARK || index->type->code == ERROR_MARK)
    return error_mark_node();
  // A true array object gets an ARRAY_REF with no decay to a pointer; an array reached through a
  // pointer goes the pointer arithmetic way below.
  if (array->type->code == ARRAY_TYPE && array->code != INDIRECT_REF)
    return subscript_array_object(array, index);
  tree ar = perform_default_conversion(array);
  tree ind = perform_default_conversion(index);
  if (warn_char_subscripts && index->type->code == INTEGER_TYPE
      && char_type_p(index->type))
    report_warning("subscript has type `char'");
  // C lets the operands be swapped, so `2[p]` is turned into `p[2]` before the types are checked.
  if (ar->type->code == INTEGER_TYPE) {
    tree t = ar;
    ar = ind;
    ind = t;
  }
  if (ar->type->code == ERROR_MARK || ind->type->code == ERROR_MARK)
    return error_mark_node();
  if (ar->type->code != POINTER_TYPE || ar->type->type->code == FUNCTION_TYPE)
    report_error("subscripted value is neither array nor pointer");
  if (ind->type->code != INTEGER_TYPE)
    report_error("array subscript is not an integer");
  // From here the subscript is `*(ar + ind)`; the text names the operation should the dereference
  // be rejected.
  return build_dereference(build_binary_operation(PLUS_EXPR, ar, ind, 0),
                           "array indexing");
}

/* Calls. */

tree build_call_expression(tree function, tree params)
{
  // Both stay null for a call through a pointer expression, and argument messages then go without
  // a function name.
  tree name = nullptr, fundecl = nullptr;
  function = strip_same_type_conversions(function);
  if (function->code == FUNCTION_DECL) {
    name = function->decl.name;
    fundecl = function;
    if (!function->decl.assembler_name && assembler_name_setter_hook)
      assembler_name_setter_hook(function);
    // The flags of the declaration are turned into qualifiers of the function type, so the pointer
    // built from it does not lose them.
    int quals = (function->f.readonly_flag ? TYPE_QUAL_CONST : 0)
                | (function->f.volatile_flag ? TYPE_QUAL_VOLATILE : 0);
    tree ftype = type_variant_with_quals(function->type, quals);
    function = build_unary_node(ADDR_EXPR, pointer_type_to(ftype), function);
  } else
    function = perform_default_conversion(function);
  tree fntype = function->type;
  if (fntype->code == ERROR_MARK)
    return error_mark_node();
  if (fntype->code != POINTER_TYPE || fntype->type->code != FUNCTION_TYPE)
    report_error("called object is not a function");
  // A volatile function declaration marks one that does not return; the flag records that such a
  // call was seen.
  if (fundecl && fundecl->f.volatile_flag)
    c_noreturn_call_seen = 1;
  fntype = fntype->type;
  tree coerced = convert_call_arguments(fntype->typ.values, params, name, fundecl);
  // Done before the builtin folding, so the format of a call that is folded away is still checked.
  if (warn_format)
    check_function_format(nullptr, fntype->typ.attributes, coerced);
  if (function->code == ADDR_EXPR
      && tree_operand(function, 0)->code == FUNCTION_DECL
      && tree_operand(function, 0)->decl.built_in_class != NOT_BUILT_IN) {
    // Folding receives the arguments both as written and as converted; a null result means an
    // ordinary call is built.
    tree folded = fold_front_end_builtin_call(tree_operand(function, 0), params,
                                              coerced);
    if (folded)
      return folded;
  }
  tree result = build(CALL_EXPR, fntype->type, function, coerced);
  result->f.side_effects_flag = 1;
  result = fold(result);
  // A void result is returned before the completeness check, since void can never be completed.
  if (result->type->code == VOID_TYPE)
    return result;
  return require_complete_value(result);
}

/* The "due to prototype" warnings of one argument (-Wconversion,
   -Wtraditional). */
static const char *prototype_warning_for(tree type, tree val)
{
  // Returns a message whose %s is left for the argument's description, or null for no warning.
  // Changes between integer, real and complex are tested first and do not depend on
  // warn_conversion.
  tree vtype = val->type;
  int p = type->code, a = vtype->code;
  bool pint = integral_code_p(p), aint = integral_code_p(a);
  if (pint && a == REAL_TYPE)
    return "%s as integer rather than floating due to prototype";
  if (pint && a == COMPLEX_TYPE)
    return "%s as integer rather than complex due to prototype";
  if (p == COMPLEX_TYPE && a == REAL_TYPE)
    return "%s as complex rather than floating due to prototype";
  if (p == REAL_TYPE && aint)
    return "%s as floating rather than integer due to prototype";
  if (p == COMPLEX_TYPE && aint)
    return "%s as complex rather than integer due to prototype";
  if (p == REAL_TYPE && a == COMPLEX_TYPE)
    return "%s as floating rather than complex due to prototype";
  // Any real argument to a parameter of float width is reported, even a float, because without the
  // prototype it would be passed as double.
  if (p == REAL_TYPE && a == REAL_TYPE)
    return type->typ.precision == standard_nodes[SN_FLOAT]->typ.precision
               ? "%s as `float' rather than `double' due to prototype" : nullptr;
  if (!warn_conversion || !pint || !aint)
    return nullptr;
  if (p == ENUMERAL_TYPE && main_variant(type) == main_variant(vtype))
    return nullptr;
  // The parameter is compared with what a call without a prototype would pass. A short argument to
  // a short parameter differs in width, as it would be promoted to int.
  tree promoted = perform_default_conversion(val)->type;
  if (type->typ.precision != promoted->typ.precision)
    return "%s with different width due to prototype";
  if (p == ENUMERAL_TYPE || type->f.unsigned_flag == promoted->f.unsigned_flag)
    return nullptr;
  // A constant that fits the parameter is quiet: 5 passed to an unsigned parameter gives no
  // warning, -1 does.
  tree constant = val->code == NOP_EXPR ? tree_operand(val, 0) : val;
  if (constant->code == INTEGER_CST && int_cst_fits_type_p(constant, type))
    return nullptr;
  // An unsigned char promotes to a signed int, but widening it to an unsigned int keeps its value,
  // so the difference in sign does not matter.
  if (vtype->f.unsigned_flag && vtype->typ.precision < type->typ.precision)
    return nullptr;
  return type->f.unsigned_flag ? "%s as unsigned due to prototype"
                               : "%s as signed due to prototype";
}

static tree convert_one_argument(tree type, tree val, tree name, tree fundecl,
                                 int argnum)
{
  if (val->code == NON_LVALUE_EXPR)
    val = tree_operand(val, 0);
  val = require_complete_value(array_function_decay(val));
  // The type is null when there is no prototype or when the argument lies beyond the listed
  // parameters; such arguments get the default promotions below, with float widened to double.
  if (type) {
    if (!type->typ.size)
      report_error("type of formal parameter %d is incomplete", argnum);
    if (warn_conversion || warn_traditional) {
      const char *message = prototype_warning_for(type, val);
      if (message)
        warn_about_store(message, nullptr, name, argnum);
    }
    return convert_for_store(type, val, nullptr, fundecl, name, argnum);
  }
  tree double_type = standard_nodes[SN_DOUBLE];
  if (val->type->code == REAL_TYPE
      && val->type->typ.precision < double_type->typ.precision)
    return convert_to_type(double_type, val);
  return perform_default_conversion(val);
}

// A void entry closes a fixed parameter list, and a list that ends without one accepts further
// arguments. With (int, void) a second argument meets the void and is one too many; with just
// (int) it gets a null type and the default promotions.
tree convert_call_arguments(tree typelist, tree values, tree name, tree fundecl)
{
  tree result = nullptr, *tail = &result;
  tree typetail = typelist;
  int argnum = 1;
  for (tree valtail = values; valtail; valtail = valtail->chain, argnum++) {
    tree type = typetail ? typetail->list.value : nullptr;
    if (type == void_type()) {
      // The named message must not return, or the general one after it would be issued as well.
      if (name)
        report_error("too many arguments to function `%s'", identifier_string(name));
      report_error("too many arguments to function");
    }
    tree converted = convert_one_argument(type, valtail->list.value, name,
                                          fundecl, argnum);
    *tail = make_list_node(nullptr, converted);
    // Appending through the tail pointer keeps the converted arguments in the order of values.
    tail = &(*tail)->chain;
    if (typetail)
      typetail = typetail->chain;
  }
  // Parameters left over are an error unless the next entry is the closing void; a null typetail
  // means that nothing more was required.
  if (typetail && typetail->list.value != void_type()) {
    if (name)
      report_error("too few arguments to function `%s'", identifier_string(name));
    report_error("too few arguments to function");
  }
  return result;
}
