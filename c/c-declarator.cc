/* c/c-declarator.cc: declaration specifiers and declarators turned into
   declarations and types (grokdeclarator), parameter lists, array
   declarators and type names. */
#include "c/c.h"

tree c_last_function_parms, c_last_function_parm_tags;
int c_warn_about_return_type;
int c_extern_inline_definition;
int deprecated_suppressed;
static int parameter_scope_hint_given;

#define declarator_abort() abort_with_location("c-decl", __LINE__, "grokdeclarator")

static constexpr int LAST_SPECIFIER_BIT = 26;

static inline uint32_t bit(int rw) { return (uint32_t) 1 << rw; }

/* What the specifiers of one declaration say. */
struct specifier_set {
  uint32_t bits;                /* reserved-word ids below 27 */
  bool explicit_int, explicit_char, defaulted_int, longlong;
  bool variable_size;
  tree type;                    /* null until a type specifier is seen */
  tree typedef_decl;            /* the TYPE_DECL that gave the type */
  tree decl_attributes;         /* the typedef's attributes */
};

/* The declaration being built: context, notes and pending qualifiers. */
struct declarator_state {
  int context;
  bool bitfield, definition;
  const char *name;             /* for messages */
  int type_quals;               /* pending qualifiers */
  tree array_quals;             /* qualifiers in the last array brackets */
  bool array_static;
  tree returned_attributes;
};

static bool integral_type_p(tree type)
{
  int c = type->code;
  return c == INTEGER_TYPE || c == ENUMERAL_TYPE || c == BOOLEAN_TYPE || c == CHAR_TYPE;
}

static int type_quals_of(tree type)
{
  return (type->f.readonly_flag ? TYPE_QUAL_CONST : 0)
      | (type->f.volatile_flag ? TYPE_QUAL_VOLATILE : 0)
      | (type->typ.restrict_flag ? TYPE_QUAL_RESTRICT : 0);
}

/* The qualifier set of counted qualifiers; a qualifier written twice is
   a pedantic warning outside C99 mode. */
static int qualifiers_from_counts(int constp, int volatilep, int restrictp)
{
  if (!c_iso99) {
    if (constp > 1)
      pedantic_warning("duplicate `const'");
    if (restrictp > 1)
      pedantic_warning("duplicate `restrict'");
    if (volatilep > 1)
      pedantic_warning("duplicate `volatile'");
  }
  return (constp ? TYPE_QUAL_CONST : 0) | (restrictp ? TYPE_QUAL_RESTRICT : 0)
      | (volatilep ? TYPE_QUAL_VOLATILE : 0);
}

/* The qualifier words of a `*' or of array brackets: the qualifier set,
   *ERRED counting anything else.  Duplicates are warned about outside
   C99 mode. */
static int count_qualifier_list(tree list, int *erred)
{
  int constp = 0, volatilep = 0, restrictp = 0;
  for (tree t = list; t; t = t->chain) {
    tree q = t->list.value;
    if (q && q->code == IDENTIFIER_NODE && identifier_reserved_word_p(q)) {
      int rw = identifier_reserved_word(q);
      if (rw == RW_CONST)
        constp++;
      else if (rw == RW_VOLATILE)
        volatilep++;
      else if (rw == RW_RESTRICT)
        restrictp++;
      else
        (*erred)++;
    } else {
      (*erred)++;
    }
  }
  return qualifiers_from_counts(constp, volatilep, restrictp);
}

/* The declared name: the declarator is walked inward; *INNERMOST gets
   the code of the innermost layer (ERROR_MARK when there is none). */
static tree declarator_name(tree declarator, tree_code *innermost)
{
  *innermost = ERROR_MARK;
  for (tree d = declarator; d;) {
    switch (d->code) {
    case TREE_LIST:
      d = d->list.value;
      break;
    case INDIRECT_REF: case ARRAY_REF: case CALL_EXPR:
      *innermost = d->code;
      d = tree_operand(d, 0);
      break;
    case IDENTIFIER_NODE:
      return d;
    default:
      declarator_abort();
    }
  }
  return nullptr;
}

/* One specifier that is a keyword of the specifier set. */
static void add_specifier_keyword(specifier_set *s, tree id, int rw)
{
  if (rw == RW_LONG && (s->bits & bit(RW_LONG))) {
    if (s->longlong)
      report_error("`long long long' is too long for ZORB");
    if (pedantic_flag && !c_iso99 && !in_system_header_flag && warn_long_long)
      pedantic_warning("ISO C90 does not support `long long'");
    s->longlong = true;
  } else if (s->bits & bit(rw)) {
    pedantic_warning("duplicate `%s'", identifier_string(id));
  }
  s->bits |= bit(rw);
}

/* A specifier that names a type. */
static void add_type_specifier(specifier_set *s, tree id, const char *name)
{
  if (s->type)
    report_error("two or more data types in declaration of `%s'", name);
  if (id->code == TYPE_DECL) {
    if (id->type != error_mark_node()) {
      s->type = id->type;
      s->decl_attributes = id->decl.attributes;
      s->typedef_decl = id;
    }
  } else if (id->code == IDENTIFIER_NODE) {
    tree t = find_binding(id);
    if (t && t->type == error_mark_node())
      return;
    if (!t || t->code != TYPE_DECL)
      report_error("`%s' fails to be a typedef or built in type", identifier_string(id));
    s->type = t->type;
    s->typedef_decl = t;
  } else if (id->code != ERROR_MARK) {
    s->type = id;
  }
}

static void collect_specifiers(tree specifiers, const char *name, specifier_set *s)
{
  for (tree spec = specifiers; spec; spec = spec->chain) {
    tree id = spec->list.value;
    if (!id)
      continue;
    if (id->f.deprecated_flag && !deprecated_suppressed)
      warn_deprecated_reference(id);
    if (id->code == IDENTIFIER_NODE && identifier_reserved_word_p(id)) {
      int rw = identifier_reserved_word(id);
      if (rw == RW_INT)
        s->explicit_int = true;
      else if (rw == RW_CHAR)
        s->explicit_char = true;
      if (rw <= LAST_SPECIFIER_BIT) {
        add_specifier_keyword(s, id, rw);
        continue;
      }
    }
    add_type_specifier(s, id, name);
  }
}

/* Without a type specifier the type is int, perhaps with a report. */
static void default_to_int(specifier_set *s, declarator_state *ds, int initialized)
{
  uint32_t modifiers = bit(RW_LONG) | bit(RW_SHORT) | bit(RW_SIGNED)
                       | bit(RW_UNSIGNED) | bit(RW_COMPLEX);
  if (!(s->bits & modifiers) && !((s->bits & bit(RW_TYPEDEF)) && initialized)
      && !in_system_header_flag) {
    if ((warn_implicit_int || warn_return_type || c_iso99) && ds->definition)
      c_warn_about_return_type = 1;
    else if (warn_implicit_int || c_iso99)
      c99_pedantic_warning("type defaults to `int' in declaration of `%s'", ds->name);
  }
  s->defaulted_int = true;
  s->type = int_type();
}

/* long, short, signed and unsigned must fit the type. */
static void check_integer_modifiers(specifier_set *s, const char *name)
{
  uint32_t b = s->bits;
  bool long_or_short = b & (bit(RW_LONG) | bit(RW_SHORT));
  if ((b & bit(RW_LONG)) && (b & bit(RW_SHORT)))
    report_error("both long and short specified for `%s'", name);
  if (long_or_short && s->explicit_char)
    report_error("long or short specified with char for `%s'", name);
  if (long_or_short && s->type->code == REAL_TYPE)
    report_error("long or short specified with floating type for `%s'", name);
  if ((b & bit(RW_UNSIGNED)) && (b & bit(RW_SIGNED)))
    report_error("both signed and unsigned specified for `%s'", name);
  if (s->type->code != INTEGER_TYPE)
    report_error("long, short, signed or unsigned invalid for `%s'", name);
  if (!s->explicit_int && !s->defaulted_int && !s->explicit_char && pedantic_flag) {
    pedantic_warning("long, short, signed or unsigned used invalidly for `%s'", name);
    if (pedantic_errors_flag) {
      s->bits &= ~(bit(RW_LONG) | bit(RW_SHORT) | bit(RW_SIGNED) | bit(RW_UNSIGNED));
      s->longlong = false;
    }
  }
}

/* Whether the integer type is the unsigned one. */
static bool choose_unsigned_p(const specifier_set *s, bool bitfield)
{
  if (s->bits & bit(RW_UNSIGNED))
    return true;
  if (bitfield && c_traditional
      && !(c_bitfield_signedness_explicit && c_signed_bitfields))
    return true;
  bool typedef_signed = s->typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(s->typedef_decl);
  return bitfield && !c_signed_bitfields
      && (s->explicit_int || s->defaulted_int || s->explicit_char || !typedef_signed)
      && s->type->code != ENUMERAL_TYPE && !(s->bits & bit(RW_SIGNED));
}

static void choose_integer_type(specifier_set *s, bool bitfield)
{
  tree *sit = standard_integer_types;
  if (choose_unsigned_p(s, bitfield)) {
    if (s->longlong)
      s->type = sit[SIT_UNSIGNED_LONG_LONG];
    else if (s->bits & bit(RW_LONG))
      s->type = sit[SIT_UNSIGNED_LONG];
    else if (s->bits & bit(RW_SHORT))
      s->type = sit[SIT_UNSIGNED_SHORT];
    else if (s->type == sit[SIT_CHAR])
      s->type = sit[SIT_UNSIGNED_CHAR];
    else if (s->typedef_decl)
      s->type = c_unsigned_variant(s->type);
    else
      s->type = sit[SIT_UNSIGNED];
  } else if ((s->bits & bit(RW_SIGNED)) && s->type == sit[SIT_CHAR]) {
    s->type = sit[SIT_SIGNED_CHAR];
  } else if (s->longlong) {
    s->type = sit[SIT_LONG_LONG];
  } else if (s->bits & bit(RW_LONG)) {
    s->type = sit[SIT_LONG];
  } else if (s->bits & bit(RW_SHORT)) {
    s->type = sit[SIT_SHORT];
  }
}

static void choose_complex_type(specifier_set *s)
{
  if (pedantic_flag && !c_iso99)
    pedantic_warning("ISO C90 does not support complex types");
  tree t = s->type;
  uint32_t modifiers = bit(RW_LONG) | bit(RW_SHORT) | bit(RW_SIGNED) | bit(RW_UNSIGNED);
  if (s->defaulted_int && !s->longlong && !(s->bits & modifiers)) {
    if (pedantic_flag)
      pedantic_warning("ISO C does not support plain `complex' meaning `double complex'");
    s->type = standard_nodes[SN_COMPLEX_DOUBLE];
  } else if (t == int_type()) {
    if (pedantic_flag)
      pedantic_warning("ISO C does not support complex integer types");
    s->type = standard_nodes[SN_COMPLEX_INT];
  } else if (t == standard_nodes[SN_FLOAT]) {
    s->type = standard_nodes[SN_COMPLEX_FLOAT];
  } else if (t == standard_nodes[SN_DOUBLE]) {
    s->type = standard_nodes[SN_COMPLEX_DOUBLE];
  } else if (t == standard_nodes[SN_LONG_DOUBLE]) {
    s->type = standard_nodes[SN_COMPLEX_LONG_DOUBLE];
  } else {
    if (pedantic_flag)
      pedantic_warning("ISO C does not support complex integer types");
    s->type = complex_type_of(t);
  }
}

/* From the specifiers to the base type with its pending qualifiers. */
static void resolve_base_type(specifier_set *s, declarator_state *ds, int initialized)
{
  if (!s->type)
    default_to_int(s, ds, initialized);
  s->variable_size = s->type->code != ERROR_MARK && C_TYPE_VARIABLE_SIZE(s->type);
  if ((s->bits & bit(RW_LONG)) && !s->longlong
      && s->type->typ.main_variant == standard_nodes[SN_DOUBLE]) {
    s->bits &= ~bit(RW_LONG);
    s->type = standard_nodes[SN_LONG_DOUBLE];
  }
  if (s->bits & (bit(RW_LONG) | bit(RW_SHORT) | bit(RW_SIGNED) | bit(RW_UNSIGNED)))
    check_integer_modifiers(s, ds->name);
  if ((s->bits & bit(RW_COMPLEX)) && s->type->code != INTEGER_TYPE
      && s->type->code != REAL_TYPE)
    report_error("complex invalid for `%s'", ds->name);
  choose_integer_type(s, ds->bitfield);
  if (s->bits & bit(RW_COMPLEX))
    choose_complex_type(s);

  int constp = ((s->bits & bit(RW_CONST)) != 0) + s->type->f.readonly_flag;
  int restrictp = ((s->bits & bit(RW_RESTRICT)) != 0) + s->type->typ.restrict_flag;
  int volatilep = ((s->bits & bit(RW_VOLATILE)) != 0) + s->type->f.volatile_flag;
  ds->type_quals = qualifiers_from_counts(constp, volatilep, restrictp);
  if (!aux_info_flag && type_quals_of(s->type))
    s->type = s->type->typ.main_variant;
}

static void check_storage_classes(specifier_set *s, declarator_state *ds, int initialized)
{
  uint32_t b = s->bits;
  int classes = !!(b & bit(RW_AUTO)) + !!(b & bit(RW_STATIC)) + !!(b & bit(RW_EXTERN))
                + !!(b & bit(RW_REGISTER)) + !!(b & bit(RW_TYPEDEF));
  const char *name = ds->name;
  if (classes > 1)
    report_error("multiple storage classes in declaration of `%s'", name);
  if (ds->definition && (b & (bit(RW_AUTO) | bit(RW_REGISTER) | bit(RW_TYPEDEF)))) {
    if ((b & bit(RW_AUTO)) && (pedantic_flag || at_file_scope_p()))
      pedantic_warning("function definition declared `auto'");
    if (b & bit(RW_REGISTER))
      report_error("function definition declared `register'");
    if (b & bit(RW_TYPEDEF))
      report_error("function definition declared `typedef'");
    s->bits &= ~(bit(RW_AUTO) | bit(RW_REGISTER) | bit(RW_TYPEDEF));
  } else if (ds->context != DECL_CONTEXT_NORMAL && classes > 0) {
    if (ds->context == DECL_CONTEXT_PARAMETER && (b & bit(RW_REGISTER)))
      return;
    if (ds->context == DECL_CONTEXT_PARAMETER)
      report_error("storage class specified for parameter `%s'", name);
    if (ds->context == DECL_CONTEXT_FIELD)
      report_error("storage class specified for structure field `%s'", name);
    report_error("storage class specified for typename");
  } else if ((b & bit(RW_EXTERN)) && initialized && !ds->definition) {
    if (at_file_scope_p())
      report_warning("`%s' initialized and declared `extern'", name);
    else
      report_error("`%s' has both `extern' and initializer", name);
  } else if (at_file_scope_p() && (b & bit(RW_AUTO))) {
    report_error("top-level declaration of `%s' specifies `auto'", name);
  } else if ((b & bit(RW_EXTERN)) && ds->definition && !at_file_scope_p()) {
    report_error("nested function `%s' declared `extern'", name);
  }
}

/* Array, function and pointer layers. */

/* The index type of an array declarator's size (null for no size);
   *ZERO is set for a size of zero. */
static tree array_index_type(tree size, declarator_state *ds, bool *variable_size,
                             bool *zero)
{
  const char *name = ds->name;
  if (!size) {
    if (ds->context != DECL_CONTEXT_FIELD)
      return nullptr;
    if (pedantic_flag && !c_iso99 && !in_system_header_flag)
      pedantic_warning("ISO C90 does not support flexible array members");
    return subrange_type_of(size_type_table[SIZETYPE], size_int(0), nullptr);
  }
  size = strip_mode_preserving_nops(size);
  if (!integral_type_p(size->type))
    report_error("size of array `%s' has non-integer type", name);
  *zero = size->code == INTEGER_CST && int_cst_zero_p(size);
  if (pedantic_flag && *zero)
    pedantic_warning("ISO C forbids zero-size array `%s'", name);
  if (size->code == INTEGER_CST) {
    warn_constant_overflow(size);
    if (int_cst_sign(size) < 0)
      report_error("size of array `%s' is negative", name);
  } else {
    *variable_size = true;
    if (pedantic_flag && !c_iso99) {
      if (size->f.constant_flag)
        pedantic_warning("ISO C90 forbids array `%s' whose size can't be evaluated", name);
      else
        pedantic_warning("ISO C90 forbids variable-size array `%s'", name);
    }
  }
  if (*zero)
    return subrange_type_of(size_type_table[SIZETYPE], size_int(0), nullptr);
  tree index_type = size_type_table[SSIZETYPE];
  tree max = fold(build(MINUS_EXPR, index_type, convert_to_type(index_type, size),
                        convert_to_type(index_type, size_int(1))));
  if (max->code == INTEGER_CST && tree_overflow(max))
    report_error("size of array `%s' is too large", name);
  if (*variable_size)
    max = save_variable_size(max);
  return index_type_upto(max);
}

static tree apply_array_layer(tree declarator, tree type, declarator_state *ds,
                              bool *variable_size)
{
  tree size = tree_operand(declarator, 1);
  ds->array_quals = declarator->type;
  ds->array_static = declarator->f.static_flag;
  if (type->code == VOID_TYPE)
    report_error("declaration of `%s' as array of voids", ds->name);
  if (type->code == FUNCTION_TYPE)
    report_error("declaration of `%s' as array of functions", ds->name);
  if (size == error_mark_node())
    return error_mark_node();
  bool zero = false;
  tree itype = array_index_type(size, ds, variable_size, &zero);
  if (pedantic_flag && !type->typ.size)
    pedantic_warning("array type has incomplete element type");
  type = array_type_of(type, itype);
  if (ds->type_quals)
    type = c_qualified_type(type, ds->type_quals);
  if (*variable_size)
    C_TYPE_VARIABLE_SIZE(type) = 1;
  if (zero) {
    layout_type(type);
    type->typ.size = bitsize_int(0);
    type->typ.size_unit = size_int(0);
  }
  if (ds->context != DECL_CONTEXT_PARAMETER && (ds->array_quals || ds->array_static))
    report_error("static or type qualifiers in non-parameter array declarator");
  return type;
}

static tree apply_function_layer(tree declarator, tree type, declarator_state *ds,
                                 bool *variable_size)
{
  *variable_size = false;
  if (type->code == FUNCTION_TYPE)
    report_error("`%s' declared as function returning a function", ds->name);
  if (type->code == ARRAY_TYPE)
    report_error("`%s' declared as function returning an array", ds->name);
  if (c_traditional && type->typ.main_variant == standard_nodes[SN_FLOAT])
    type = standard_nodes[SN_DOUBLE];
  tree inner = tree_operand(declarator, 0);
  int for_definition = ds->definition && (!inner || inner->code == IDENTIFIER_NODE);
  tree arg_types = check_parameter_types(tree_operand(declarator, 1), for_definition);
  if (ds->type_quals) {
    if (type->code == VOID_TYPE && pedantic_flag && !in_system_header_flag)
      pedantic_warning("ISO C forbids qualified void function return type");
    else if (extra_warnings_flag
             && !(type->code == VOID_TYPE && ds->type_quals == TYPE_QUAL_VOLATILE))
      report_warning("type qualifiers ignored on function return type");
    type = c_qualified_type(type, ds->type_quals);
  }
  ds->type_quals = 0;
  type = function_type_of(type, arg_types);
  for (tree link = c_last_function_parm_tags; link; link = link->chain)
    link->list.value->typ.context = type;
  return type;
}

static tree apply_pointer_layer(tree declarator, tree type, declarator_state *ds)
{
  if (pedantic_flag && type->code == FUNCTION_TYPE && ds->type_quals)
    pedantic_warning("ISO C forbids qualified function types");
  if (ds->type_quals)
    type = c_qualified_type(type, ds->type_quals);
  ds->type_quals = 0;
  type = pointer_type_to(type);
  if (declarator->type) {
    int erred = 0;
    int quals = count_qualifier_list(declarator->type, &erred);
    if (erred)
      report_error("invalid type modifier within pointer declarator");
    ds->type_quals = quals;
  }
  return type;
}

/* The attributes of a TREE_LIST layer apply to the type built so far. */
static void apply_layer_attributes(tree declarator, tree *type, declarator_state *ds)
{
  tree inner = declarator->list.value;
  while (inner && inner->code == TREE_LIST)
    inner = inner->list.value;
  int flags = 0;
  if (!inner || inner->code == IDENTIFIER_NODE)
    flags = ATTR_FLAG_DECL_NEXT;
  else if (inner->code == CALL_EXPR)
    flags = ATTR_FLAG_FUNCTION_NEXT;
  else if (inner->code == ARRAY_REF)
    flags = ATTR_FLAG_ARRAY_NEXT;
  ds->returned_attributes = apply_attribute_list(
      type, append_chain(ds->returned_attributes, declarator->list.purpose), flags);
}

/* The declarator layers from the outside in. */
static tree apply_declarator_layers(tree declarator, tree type, declarator_state *ds,
                                    bool *variable_size)
{
  while (declarator && declarator->code != IDENTIFIER_NODE) {
    tree inner = declarator->code == TREE_LIST ? declarator->list.value
                                                : tree_operand(declarator, 0);
    if (type == error_mark_node()) {
      declarator = inner;
      continue;
    }
    if (ds->array_quals || ds->array_static)
      report_error("static or type qualifiers in non-parameter array declarator");
    switch (declarator->code) {
    case TREE_LIST:
      apply_layer_attributes(declarator, &type, ds);
      break;
    case ARRAY_REF:
      type = apply_array_layer(declarator, type, ds, variable_size);
      break;
    case CALL_EXPR:
      type = apply_function_layer(declarator, type, ds, variable_size);
      break;
    case INDIRECT_REF:
      type = apply_pointer_layer(declarator, type, ds);
      break;
    default:
      declarator_abort();
    }
    declarator = inner;
  }
  return type;
}

/* The declarations each context makes. */

static tree make_parameter_decl(tree name, tree type, declarator_state *ds,
                                bool variable_size)
{
  if (type->code == ARRAY_TYPE) {
    type = type->type;
    if (ds->type_quals)
      type = c_qualified_type(type, ds->type_quals);
    type = pointer_type_to(type);
    ds->type_quals = 0;
    if (ds->array_quals) {
      tree quals, attributes;
      separate_specifiers_and_attributes(ds->array_quals, &quals, &attributes);
      if (attributes)
        report_warning("attributes in parameter array declarator ignored");
      int erred = 0;
      ds->type_quals = count_qualifier_list(quals, &erred);
      if (erred)
        report_error("invalid type modifier within array declarator");
    }
    variable_size = false;
  } else if (type->code == FUNCTION_TYPE) {
    if (pedantic_flag && ds->type_quals)
      pedantic_warning("ISO C forbids qualified function types");
    if (ds->type_quals)
      type = c_qualified_type(type, ds->type_quals);
    type = pointer_type_to(type);
    ds->type_quals = 0;
  } else if (ds->type_quals) {
    type = c_qualified_type(type, ds->type_quals);
  }
  tree decl = make_decl_node(PARM_DECL, name, type);
  if (variable_size)
    C_DECL_VARIABLE_SIZE(decl) = 1;
  decl_original_type(decl) = type;
  tree passed = type == error_mark_node() ? nullptr : c_promoted_argument_type(type);
  decl->decl.initial = passed ? passed : type;
  return decl;
}

/* A complete type, or an array of a complete element type whose bound
   is missing. */
static bool complete_or_unbounded_array_p(tree type)
{
  if (type->typ.size)
    return true;
  return type->code == ARRAY_TYPE && type->type->typ.size;
}

static tree make_field_decl(tree name, tree type, declarator_state *ds,
                            bool variable_size)
{
  if (type->code == FUNCTION_TYPE)
    report_error("field `%s' declared as a function", ds->name);
  if (type->code != ERROR_MARK && !complete_or_unbounded_array_p(type))
    report_error("field `%s' has incomplete type", ds->name);
  if (type->code == ARRAY_TYPE && ds->type_quals)
    type = array_type_of(c_qualified_type(type->type, ds->type_quals), type->typ.values);
  tree decl = make_decl_node(FIELD_DECL, name, type);
  decl->decl.non_addressable_flag = ds->bitfield;
  if (variable_size)
    C_DECL_VARIABLE_SIZE(decl) = 1;
  return decl;
}

static tree make_function_decl(tree name, tree type, const specifier_set *s,
                               declarator_state *ds, int initialized)
{
  uint32_t b = s->bits;
  bool file_level = at_file_scope_p();
  if ((b & bit(RW_AUTO)) && (pedantic_flag || file_level))
    pedantic_warning("invalid storage class for function `%s'", ds->name);
  if (b & bit(RW_REGISTER))
    report_error("invalid storage class for function `%s'", ds->name);
  if (!file_level && (b & (bit(RW_STATIC) | bit(RW_INLINE))) && pedantic_flag)
    pedantic_warning("invalid storage class for function `%s'", ds->name);
  tree decl = make_decl_node(FUNCTION_DECL, name, type);
  decl->decl.attributes = s->decl_attributes;
  decl->decl.lang_specific = kol_alloc_zeroed(sizeof(c_function_data));
  if (pedantic_flag && ds->type_quals && !decl->decl.in_system_header_flag)
    pedantic_warning("ISO C forbids qualified function types");
  if ((ds->type_quals & TYPE_QUAL_VOLATILE) && type->type->code != VOID_TYPE)
    report_warning("`noreturn' function returns non-void value");
  if (!(b & bit(RW_AUTO)) || file_level)
    decl->decl.external_flag = 1;
  decl->f.public_flag = !(b & (bit(RW_STATIC) | bit(RW_AUTO)));
  if (s->defaulted_int)
    C_DECL_IMPLICIT_INT(decl) = 1;
  bool inlinep = b & bit(RW_INLINE);
  if (name && !strcmp(identifier_string(name), "main")) {
    if (inlinep)
      report_warning("cannot inline function `main'");
  } else if (inlinep) {
    c_function_data_of(decl)->declared_inline = 1;
    if (initialized) {
      decl->decl.inline_flag = 1;
      if (b & bit(RW_EXTERN))
        c_extern_inline_definition = 1;
    }
  } else if (tree_inlining_enabled == 2 && initialized) {
    decl->decl.inline_flag = 1;
  }
  return decl;
}

static tree make_variable_decl(tree name, tree type, const specifier_set *s,
                               declarator_state *ds, int initialized, bool variable_size)
{
  uint32_t b = s->bits;
  bool extern_ref = !initialized && (b & bit(RW_EXTERN));
  if (type->code == ARRAY_TYPE && ds->type_quals) {
    uint32_t align = type->typ.align;
    type = array_type_of(c_qualified_type(type->type, ds->type_quals), type->typ.values);
    type->typ.align = align;
  } else if (ds->type_quals) {
    type = c_qualified_type(type, ds->type_quals);
  }
  tree decl = make_decl_node(VAR_DECL, name, type);
  if (variable_size)
    C_DECL_VARIABLE_SIZE(decl) = 1;
  if (b & bit(RW_INLINE))
    pedantic_warning_for_decl(decl, "variable `%s' declared `inline'");
  decl->decl.external_flag = extern_ref;
  if (at_file_scope_p()) {
    decl->f.public_flag = !(b & (bit(RW_STATIC) | bit(RW_REGISTER)));
    decl->f.static_flag = !extern_ref;
  } else {
    decl->f.static_flag = (b & bit(RW_STATIC)) != 0;
    decl->f.public_flag = extern_ref;
  }
  return decl;
}

/* A typedef: a TYPE_DECL of the qualified type. */
static tree make_typedef_decl(tree name, tree type, const specifier_set *s,
                              declarator_state *ds)
{
  if (pedantic_flag && type->code == FUNCTION_TYPE && ds->type_quals)
    pedantic_warning("ISO C forbids qualified function types");
  if (ds->type_quals)
    type = c_qualified_type(type, ds->type_quals);
  tree decl = make_decl_node(TYPE_DECL, name, type);
  if ((s->bits & bit(RW_SIGNED)) || (s->typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(s->typedef_decl)))
    C_TYPEDEF_EXPLICITLY_SIGNED(decl) = 1;
  apply_attribute_list(&decl, ds->returned_attributes, 0);
  return decl;
}

/* `void' objects are only parameters, externs and file-scope
   definitions of other storage. */
static bool void_allowed_p(tree type, const specifier_set *s, int context)
{
  if (context == DECL_CONTEXT_PARAMETER)
    return true;
  if (context == DECL_CONTEXT_FIELD || type->code == FUNCTION_TYPE)
    return false;
  return (s->bits & bit(RW_EXTERN))
      || (at_file_scope_p() && !(s->bits & (bit(RW_STATIC) | bit(RW_REGISTER))));
}

/* The declaration of a parameter, field, function or variable, with
   its register mark, qualifiers and attributes. */
static tree make_declaration(tree name, tree type, const specifier_set *s,
                             declarator_state *ds, int initialized, bool variable_size)
{
  tree decl;
  if (ds->context == DECL_CONTEXT_PARAMETER)
    decl = make_parameter_decl(name, type, ds, variable_size);
  else if (ds->context == DECL_CONTEXT_FIELD)
    decl = make_field_decl(name, type, ds, variable_size);
  else if (type->code == FUNCTION_TYPE)
    decl = make_function_decl(name, type, s, ds, initialized);
  else
    decl = make_variable_decl(name, type, s, ds, initialized, variable_size);
  if (s->bits & bit(RW_REGISTER))
    decl->decl.regdecl_flag = 1;
  c_apply_qualifiers_to_decl(ds->type_quals, decl);
  if (decl->type->code != ERROR_MARK && C_TYPE_FIELDS_VOLATILE(decl->type))
    note_address_taken(decl);
  apply_attribute_list(&decl, ds->returned_attributes, 0);
  return decl;
}

tree grokdeclarator(tree declarator, tree specifiers, int context, int initialized)
{
  declarator_state ds = {};
  if (context == DECL_CONTEXT_BIT_FIELD) {
    context = DECL_CONTEXT_FIELD;
    ds.bitfield = true;
  } else if (context == DECL_CONTEXT_FUNCTION_DEFINITION) {
    context = DECL_CONTEXT_NORMAL;
    ds.definition = true;
  }
  tree_code innermost;
  tree name = declarator_name(declarator, &innermost);
  ds.name = name ? identifier_string(name) : "type name";
  if (ds.definition && innermost != CALL_EXPR)
    return nullptr;
  if (context == DECL_CONTEXT_NORMAL && !ds.definition && in_parameter_scope_p())
    context = DECL_CONTEXT_PARAMETER;
  ds.context = context;

  specifier_set s = {};
  collect_specifiers(specifiers, ds.name, &s);
  tree typedef_type = s.type;
  resolve_base_type(&s, &ds, initialized);
  check_storage_classes(&s, &ds, initialized);

  bool variable_size = s.variable_size;
  tree type = apply_declarator_layers(declarator, s.type, &ds, &variable_size);
  if (type->code == ARRAY_TYPE && type->typ.size && type->typ.size->code == INTEGER_CST
      && tree_overflow(type->typ.size))
    report_error("size of array `%s' is too large", ds.name);

  if (s.bits & bit(RW_TYPEDEF))
    return make_typedef_decl(name, type, &s, &ds);
  if (typedef_type && type->code == ARRAY_TYPE && !type->typ.values
      && type->typ.main_variant == typedef_type->typ.main_variant) {
    type = array_type_of(type->type, nullptr);
    if (variable_size)
      C_TYPE_VARIABLE_SIZE(type) = 1;
  }
  if (context == DECL_CONTEXT_TYPE_NAME) {
    if (pedantic_flag && type->code == FUNCTION_TYPE && ds.type_quals)
      pedantic_warning("ISO C forbids const or volatile function types");
    if (ds.type_quals)
      type = c_qualified_type(type, ds.type_quals);
    apply_attribute_list(&type, ds.returned_attributes, 0);
    return type;
  }
  if (type->code == VOID_TYPE && !void_allowed_p(type, &s, context))
    report_error("variable or field `%s' declared void", ds.name);
  return make_declaration(name, type, &s, &ds, initialized, variable_size);
}

/* Type names. */

tree type_name_to_type(tree type_name)
{
  if (type_name->code != TREE_LIST)
    return type_name;
  tree specifiers, attributes;
  separate_specifiers_and_attributes(type_name->list.purpose, &specifiers, &attributes);
  tree type = grokdeclarator(type_name->list.value, specifiers,
                             DECL_CONTEXT_TYPE_NAME, 0);
  apply_attribute_list(&type, attributes, 0);
  return type;
}

tree type_name_to_parameter_type(tree type_name)
{
  if (type_name->code != TREE_LIST)
    return type_name;
  return grokdeclarator(type_name->list.value, type_name->list.purpose,
                        DECL_CONTEXT_PARAMETER, 0);
}

/* Array declarators. */

tree build_array_declarator(tree size, tree qualifiers, int is_static, int unspecified_star)
{
  tree d = build_without_type(ARRAY_REF, nullptr, size);
  d->type = qualifiers;
  d->f.static_flag = is_static != 0;
  if (pedantic_flag && !c_iso99) {
    if (is_static || qualifiers)
      pedantic_warning("ISO C90 does not support `static' or type qualifiers in parameter array declarators");
    if (unspecified_star)
      pedantic_warning("ISO C90 does not support `[*]' array declarators");
  }
  if (unspecified_star)
    report_warning("ZORB does not yet properly implement `[*]' array declarators");
  return d;
}

tree set_array_declarator_inner(tree array_declarator, tree inner, int abstract)
{
  tree_operand(array_declarator, 0) = inner;
  if (abstract && (array_declarator->type || array_declarator->f.static_flag))
    report_error("static or type qualifiers in abstract declarator");
  return array_declarator;
}

/* Parameter lists. */

void bind_parameter(tree parameter)
{
  int saved = immediate_size_expansion;
  immediate_size_expansion = 0;
  tree spec_decl = parameter->list.purpose;
  tree decl = grokdeclarator(spec_decl->list.value, spec_decl->list.purpose,
                             DECL_CONTEXT_PARAMETER, 0);
  apply_attribute_list(&decl, parameter->list.value, 0);
  decl = bind_declaration(decl);
  current_scope->parameter_order = cons_list_node(nullptr, decl,
                                                  current_scope->parameter_order);
  finish_declaration(decl, nullptr, nullptr);
  immediate_size_expansion = saved;
}

void clear_parameter_order(void)
{
  current_scope->parameter_order = nullptr;
}

/* A list that is just an unnamed, unqualified, non-register `void'. */
static bool empty_prototype_p(tree parms, int ends_with_void)
{
  return ends_with_void && parms && !parms->chain && parms->type->code == VOID_TYPE
      && !parms->f.volatile_flag && !parms->f.readonly_flag
      && !parms->decl.regdecl_flag && !parms->decl.name;
}

tree collect_parameter_info(int ends_with_void)
{
  tree tags = current_scope->tags;
  tree parms = current_scope->decls;
  tree order = current_scope->parameter_order;
  if (empty_prototype_p(parms, ends_with_void)) {
    current_scope->decls = nullptr;
    return cons_list_node(nullptr, nullptr, cons_list_node(nullptr, void_type(), nullptr));
  }
  tree others = nullptr;
  for (tree d = parms; d;) {
    tree next = d->chain;
    if (d->code != PARM_DECL) {
      d->chain = others;
      others = d;
    } else if (d->f.asm_written_flag) {
      error_about_decl(d, "parameter `%s' has just a forward declaration");
    }
    d = next;
  }
  /* ORDER is newest first: chain the parameters in written order. */
  tree chain = nullptr;
  for (tree t = order; t; t = t->chain) {
    t->list.value->chain = chain;
    chain = t->list.value;
  }
  tree decls = append_chain(chain, others);
  current_scope->decls = decls;
  tree types = nullptr;
  tree *tail = &types;
  for (tree d = decls; d; d = d->chain) {
    if (d->code != PARM_DECL)
      continue;
    d->decl.initial = d->type;
    *tail = cons_list_node(nullptr, d->type, nullptr);
    tail = &(*tail)->chain;
    if (d->type->code == VOID_TYPE && !d->decl.name)
      report_error("`void' in parameter list must be the entire list");
  }
  if (ends_with_void)
    *tail = cons_list_node(nullptr, void_type(), nullptr);
  return cons_list_node(decls, tags, types);
}

tree check_parameter_types(tree info, int function_definition)
{
  tree first = info->chain;
  c_last_function_parms = info->list.purpose;
  c_last_function_parm_tags = info->list.value;
  if (warn_strict_prototypes && !first && !function_definition && !in_system_header_flag)
    report_warning("function declaration isn't a prototype");
  if (first && first->list.value && first->list.value->code == IDENTIFIER_NODE) {
    if (!function_definition)
      pedantic_warning("parameter names (without types) in function declaration");
    c_last_function_parms = first;
    return nullptr;
  }
  tree typelt = first;
  for (tree parm = c_last_function_parms; parm && typelt; parm = parm->chain) {
    if (parm->code != PARM_DECL)
      continue;
    tree type = typelt->list.value;
    if (type != error_mark_node() && !type->typ.size) {
      if (function_definition && parm->decl.name)
        report_error("parameter `%s' has incomplete type",
                     identifier_string(parm->decl.name));
      report_warning("parameter has incomplete type");
      if (function_definition) {
        typelt->list.value = error_mark_node();
        parm->type = error_mark_node();
      }
    }
    typelt = typelt->chain;
  }
  return first;
}

void warn_tags_in_parameters(void)
{
  for (tree t = current_scope->tags; t; t = t->chain) {
    tree_code code = t->list.value->code;
    tree name = t->list.purpose;
    if (code == UNION_TYPE && !name && !pedantic_flag)
      continue;
    if (name)
      report_warning(code == RECORD_TYPE ? "`struct %s' declared inside parameter list"
                     : code == UNION_TYPE ? "`union %s' declared inside parameter list"
                                          : "`enum %s' declared inside parameter list",
                     identifier_string(name));
    else if (code == RECORD_TYPE)
      report_warning("anonymous struct declared inside parameter list");
    else if (code == UNION_TYPE)
      report_warning("anonymous union declared inside parameter list");
    else
      report_warning("anonymous enum declared inside parameter list");
    if (!parameter_scope_hint_given) {
      report_warning("its scope is only this definition or declaration, which is probably not what you want");
      parameter_scope_hint_given = 1;
    }
  }
}
