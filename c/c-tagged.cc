/* c/c-tagged.cc: struct, union and enum types: tag references, the
   definitions with their members and bit-fields, layout in this
   target's data model, enumerators, and declarations of tags alone. */
#include "c/c.h"
#include "output/output.h"
#include "expand/expand.h"

// State between the calls for one enumeration: start_enum_definition resets both, and each
// build_enumerator call reads them for an enumerator without a value and then sets them for the
// next one.
tree next_enumerator_value;
int enumerator_overflow;

/* Zero-width bit-fields align what follows to at least this. */
static constexpr unsigned EMPTY_FIELD_BOUNDARY = 64;

// Takes the word for a structure from the caller because the messages differ: some say "struct"
// and others "structure".
static const char *tag_kind_word(tree type, const char *struct_word)
{
  return type->code == UNION_TYPE ? "union" : struct_word;
}

// Finds the type a tag refers to, or binds a new incomplete one so that a later definition can
// fill in the same node.
tree reference_tag(tree_code code, tree name)
{
  tree ref = find_tag(code, name, current_scope, 0);
  // A tag found with another kind is not reused; a new type of the wanted kind is bound instead.
  if (ref && ref->code == code)
    return ref;
  ref = make_node(code);
  // An enumeration mentioned before its definition gets the mode, alignment, precision and range
  // of unsigned int, so it can be used meanwhile. finish_enum_definition replaces these values.
  if (code == ENUMERAL_TYPE) {
    tree u = standard_integer_types[SIT_UNSIGNED];
    ref->typ.mode = u->typ.mode;
    ref->typ.align = u->typ.align;
    ref->typ.user_align_flag = 0;
    ref->f.unsigned_flag = 1;
    ref->typ.precision = u->typ.precision;
    ref->typ.minval = u->typ.minval;
    ref->typ.maxval = u->typ.maxval;
  }
  bind_tag(name, ref);
  return ref;
}

// Gives the node that finish_struct_definition will complete. A type already bound by a mention of
// the tag is reused, so pointers made to it earlier see the members once they are set. A null name
// always gets a new node.
tree start_struct_definition(tree_code code, tree name)
{
  tree ref = name ? find_tag(code, name, current_scope, 1) : nullptr;
  if (ref && ref->code == code) {
    ref->typ.packed_flag = flag_pack_struct != 0;
    // A member list shows that the type was defined before; a mere mention leaves it null.
    if (ref->typ.values)
      report_error(code == UNION_TYPE ? "redefinition of `union %s'"
                                      : "redefinition of `struct %s'",
                   identifier_string(name));
    return ref;
  }
  ref = make_node(code);
  bind_tag(name, ref);
  ref->typ.packed_flag = flag_pack_struct != 0;
  return ref;
}

// The declarator is null for an unnamed member and the width is null for anything but a bit-field.
tree declare_field(const char *file, int line, tree declarator, tree specifiers, tree width)
{
  (void) file;
  (void) line;
  // Without a declarator and a width the member can only be an unnamed structure or union, given
  // directly or through a typedef, whose TYPE_DECL is replaced by the type it names. An unnamed
  // bit-field such as `int : 3` has a width and skips this check.
  if (!declarator && !width) {
    tree type = specifiers ? specifiers->list.value : nullptr;
    if (type && type->code == TYPE_DECL)
      type = type->type;
    if (!type || (type->code != RECORD_TYPE && type->code != UNION_TYPE))
      report_error("unnamed fields of type other than struct or union are not allowed");
  }
  tree field = grokdeclarator(declarator, specifiers,
                              width ? DECL_CONTEXT_BIT_FIELD : DECL_CONTEXT_FIELD, 0);
  finish_declaration(field, nullptr, nullptr);
  // The initializer slot only carries the width from here to finish_member, which checks it and
  // clears the slot. It is filled after finish_declaration, which is told there is no initializer.
  field->decl.initial = width;
  return field;
}

/* Struct definitions. */

static void warn_definition_in_parameters(tree t)
{
  // A type defined in a parameter list is visible only within that function, so callers can't name
  // it.
  if (!in_parameter_scope_p())
    return;
  const char *kind = tag_kind_word(t, "structure");
  // An unnamed union is reported only when pedantic; structures and named unions are also reported
  // otherwise, except in traditional mode.
  if (t->code != UNION_TYPE || t->typ.name) {
    if (pedantic_flag)
      pedantic_warning("%s defined inside parms", kind);
    else if (!c_traditional)
      report_warning("%s defined inside parms", kind);
  } else if (pedantic_flag) {
    pedantic_warning("%s defined inside parms", kind);
  }
}

// One named member is enough to stay silent. The message tells an empty list from one whose
// members are all unnamed.
static void check_named_members(tree t, tree fields)
{
  if (!pedantic_flag)
    return;
  for (tree x = fields; x; x = x->chain)
    if (x->decl.name)
      return;
  pedantic_warning("%s has no %s", tag_kind_word(t, "struct"),
                   fields ? "named members" : "members");
}

/* A bit-field's width, checked; the field becomes a bit-field when the
   width applies. */
static void apply_bit_field_width(tree x)
{
  tree width = x->decl.initial;
  tree type = x->type;
  // The limit for the boolean type is fixed at 8 bits here, whatever its precision; for other
  // types it is the precision of the type.
  unsigned max_width = type->typ.main_variant == c_bool_type ? 8 : type->typ.precision;
  if (int_cst_sign(width) < 0)
    error_about_decl(x, "negative width in bit-field `%s'");
  // A field that is too wide keeps its full type and does not become a bit-field: for a 32-bit
  // int, `int x : 40` is warned about and then laid out as a plain int.
  if (int_cst_compare_host(width, max_width) > 0) {
    pedantic_warning_for_decl(x, "width of `%s' exceeds its type");
    return;
  }
  // Only an unnamed field may have width zero, as it stores nothing and merely moves what follows.
  if (int_cst_zero_p(width) && x->decl.name)
    error_about_decl(x, "zero width for bit-field `%s'");
  unsigned w = (unsigned) tree_low_cst(width, 1);
  // Both ends of the range are tested. An unsigned enumeration with values 0 to 5 needs 3 bits for
  // its maximum, so a width of 2 is warned about and a width of 3 is not.
  if (type->code == ENUMERAL_TYPE
      && ((int) w < minimum_precision_of(type->typ.minval, type->f.unsigned_flag)
          || (int) w < minimum_precision_of(type->typ.maxval, type->f.unsigned_flag)))
    warning_about_decl(x, "`%s' is narrower than values of its type");
  // The size is set from the width here, before layout_type runs on the whole definition.
  x->decl.size = bitsize_int(w);
  x->decl.bit_field_flag = 1;
  C_DECL_BIT_FIELD(x) = 1;
  // The alignment is the larger of the fixed boundary and that of the declared type, and it never
  // lowers one already set on the field.
  if (w == 0) {
    if (x->decl.a.align < EMPTY_FIELD_BOUNDARY)
      x->decl.a.align = EMPTY_FIELD_BOUNDARY;
    if (x->decl.a.align < type->typ.align)
      x->decl.a.align = type->typ.align;
    x->decl.user_align_flag |= type->typ.user_align_flag;
  }
}

/* The width expression of a field, checked for being a constant of a
   valid type; null when the field has none. */
static tree checked_width(tree x)
{
  tree width = x->decl.initial;
  if (!width)
    return nullptr;
  width = strip_mode_preserving_nops(width);
  // The stripped constant is stored back because apply_bit_field_width reads the width from the
  // field again, not from the result of this function.
  x->decl.initial = width;
  if (width->code != INTEGER_CST)
    error_about_decl(x, "bit-field `%s' width not an integer constant");
  warn_constant_overflow(width);
  tree_code c = x->type->code;
  if (c != INTEGER_TYPE && c != BOOLEAN_TYPE && c != ENUMERAL_TYPE)
    error_about_decl(x, "bit-field `%s' has invalid type");
  tree mv = x->type->typ.main_variant;
  // ISO C names only int, unsigned int and the boolean type for bit-fields. An enumeration as wide
  // as int is let through too; other accepted types, such as char or long, are reported when
  // pedantic.
  if (pedantic_flag && mv != int_type() && mv != standard_integer_types[SIT_UNSIGNED]
      && mv != c_bool_type
      && !(c == ENUMERAL_TYPE && x->type->typ.precision == int_type()->typ.precision))
    pedantic_warning_for_decl(x, "bit-field `%s' type invalid in ISO C");
  return width;
}

// Matches an array declared as `[]`: it has no size and has an index type, but that index type has
// no upper bound.
static bool flexible_array_member_p(tree x)
{
  tree type = x->type;
  return type->code == ARRAY_TYPE && !type->typ.size && type->typ.values
      && !type->typ.values->typ.maxval;
}

/* One member of a definition: marks of the type, the width, the
   alignment, the flexible array rules. */
static void finish_member(tree t, tree x, bool saw_named_field)
{
  // Works on one member and passes its properties up to T. Members are handled in order, since the
  // flexible array rule depends on whether a named member came before.
  x->decl.context = t;
  if (t->typ.packed_flag)
    x->decl.regdecl_flag = 1;
  // A structure holding a const member can't be assigned as a whole. The mark is passed up from
  // nested structures and through arrays of them, so the outermost type answers for every depth
  // without a search.
  if (x->f.readonly_flag) {
    C_TYPE_FIELDS_READONLY(t) = 1;
  } else {
    tree element = strip_array_types(x->type);
    if ((element->code == RECORD_TYPE || element->code == UNION_TYPE)
        && C_TYPE_FIELDS_READONLY(element))
      C_TYPE_FIELDS_READONLY(t) = 1;
  }
  if (x->f.volatile_flag)
    C_TYPE_FIELDS_VOLATILE(t) = 1;
  if (C_DECL_VARIABLE_SIZE(x))
    C_TYPE_VARIABLE_SIZE(t) = 1;
  // A member of the very type being defined would contain itself without end.
  if (x->type == t)
    report_error("nested redefinition of `%s'",
                 t->typ.name ? identifier_string(t->typ.name) : "");
  if (checked_width(x)) {
    apply_bit_field_width(x);
  } else if (x->type != error_mark_node()) {
    // A packed member needs only byte alignment, which is 8 because alignments count bits. An
    // alignment already larger, for example from an attribute, is kept.
    unsigned min_align = decl_packed(x) ? 8 : x->type->typ.align;
    if (x->decl.a.align < min_align)
      x->decl.a.align = min_align;
    if (!decl_packed(x))
      x->decl.user_align_flag |= x->type->typ.user_align_flag;
  }
  // The width has done its work, and a member must not look as if it had an initializer.
  x->decl.initial = nullptr;
  if (flexible_array_member_p(x)) {
    if (t->code == UNION_TYPE)
      error_about_decl(x, "flexible array member in union");
    // Anything after an array of unknown length would have no fixed offset.
    if (x->chain)
      error_about_decl(x, "flexible array member not at end of struct");
    if (!saw_named_field)
      error_about_decl(x, "flexible array member in otherwise empty struct");
  }
}

/* "duplicate member" through a small open-addressing set of the members
   seen, so long member lists stay linear.  A definition of many named
   members and no unnamed structure or union keeps the set, holding the
   first member of each name, as its member index (find_member_chain);
   answers the index or null. */
static c_member_index *index_members(tree fields)
{
  // Only named members can clash, so only they are counted. With fewer than two there is nothing
  // to compare and no index is made.
  int n = 0;
  bool anonymous_aggregate = false;
  for (tree x = fields; x; x = x->chain) {
    if (x->decl.name)
      n++;
    else if (x->type->code == RECORD_TYPE || x->type->code == UNION_TYPE)
      anonymous_aggregate = true;
  }
  if (n < 2)
    return nullptr;
  // The size is a power of two and at least twice the number of names. The mask then works in
  // place of a division, and free slots always remain, so the probing below must end. With 5 names
  // the size goes from 4 to 8 to 16.
  size_t size = 4;
  while (size < (size_t) n * 2)
    size *= 2;
  // The set holds only direct members, so the names inside an unnamed structure or union would be
  // missing from an index.
  bool keep = n >= c_member_index_threshold && !anonymous_aggregate;
  tree local[64];
  c_member_index *index = nullptr;
  tree *slots = local;
  if (keep) {
    index = (c_member_index *) kol_alloc_object(sizeof(c_member_index) + size * sizeof(tree));
    index->mask = (uint32_t) (size - 1);
    slots = index->fields;
  } else if (size > 64) {
    // The local array serves up to 32 names, which need 64 slots; 33 names need 128 and take this
    // path.
    slots = (tree *) malloc_or_exit(size * sizeof(tree));
  }
  memset(slots, 0, size * sizeof(tree));
  for (tree x = fields; x; x = x->chain) {
    tree name = x->decl.name;
    if (!name)
      continue;
    size_t h = c_member_index_hash(name) & (size - 1);
    // Names are compared by address. The walk ends at the member with this name or at the free
    // slot where it belongs.
    while (slots[h] && slots[h]->decl.name != name)
      h = (h + 1) & (size - 1);
    // The first member keeps the slot, so later lookups find the earlier of two duplicates.
    if (slots[h])
      error_about_decl(x, "duplicate member `%s'");
    else
      slots[h] = x;
  }
  // Only the temporary heap table is freed; a kept one now belongs to the type, and the local
  // array needs nothing.
  if (slots != local && !keep)
    free(slots);
  return index;
}

/* Declarations bound earlier with T still incomplete are laid out and
   finished now. */
static void complete_declarations_of(tree t, int toplevel)
{
  c_binding_scope *s = current_scope;
  // The count of incomplete declarations ends the walk early once none are left to finish. It goes
  // down by one for each declaration completed.
  for (tree decl = s->decls; decl && s->incomplete_count; decl = decl->chain) {
    tree type = decl->type;
    if (type->typ.main_variant == t->typ.main_variant && decl->code != TYPE_DECL) {
      layout_decl(decl, 0);
      finish_decl_for_output(decl, nullptr, toplevel, 0);
      if (!toplevel)
        expand_decl(decl);
      // The count covers declarations of other types too, so it may stay above zero after the
      // walk.
      s->incomplete_count--;
    } else if (!type->typ.size && type->code == ARRAY_TYPE
               && strip_array_types(type) == t) {
      // The array could not be sized while its element type was incomplete, so its type is laid
      // out before the declaration that uses it.
      relayout_array_chain(type);
      if (decl->code != TYPE_DECL) {
        layout_decl(decl, 0);
        finish_decl_for_output(decl, nullptr, toplevel, 0);
        if (!toplevel)
          expand_decl(decl);
      }
      s->incomplete_count--;
    }
  }
}

// The steps depend on each other: attributes first, then the members, then the member list and the
// layout, then the copies in the variants, and only then the declarations that waited for the
// type.
tree finish_struct_definition(tree t, tree fields, tree attributes)
{
  int toplevel = at_file_scope_p();
  /* The declarations to finish below can only be those counted with T
     as their element type, unless T is defined again. */
  bool may_complete = t->typ.size || C_TYPE_HAS_INCOMPLETE_DECLS(t->typ.main_variant);
  // The size is cleared only after may_complete has read it, as a size left from an earlier
  // definition is one of its two conditions.
  t->typ.size = nullptr;
  // Attributes come before the members because finish_member reads packed_flag to choose their
  // alignment.
  apply_attribute_list(&t, attributes, ATTR_FLAG_TYPE_IN_PLACE);
  warn_definition_in_parameters(t);
  check_named_members(t, fields);
  bool saw_named_field = false;
  for (tree x = fields; x; x = x->chain) {
    finish_member(t, x, saw_named_field);
    if (x->decl.name)
      saw_named_field = true;
  }
  t->typ.lang_specific = index_members(fields);
  t->typ.values = fields;
  layout_type(t);
  // Qualified variants such as `const struct s` are separate nodes and may have been made while
  // the type was incomplete, so each one gets the members, the index and the alignment.
  for (tree v = t->typ.main_variant; v; v = v->typ.next_variant) {
    v->typ.values = t->typ.values;
    v->typ.lang_specific = t->typ.lang_specific;
    v->typ.align = t->typ.align;
    v->typ.user_align_flag = t->typ.user_align_flag;
  }
  // A transparent union is passed the way its first member is, so both must have the same machine
  // mode; an empty union has no first member and fails too.
  if (t->code == UNION_TYPE && t->typ.transparent_union_flag
      && (!fields || t->typ.mode != fields->decl.mode)) {
    t->typ.transparent_union_flag = 0;
    report_warning("union cannot be made transparent");
  }
  if (current_scope->incomplete_count && may_complete)
    complete_declarations_of(t, toplevel);
  finish_type_for_debug(t, toplevel);
  return t;
}

// Works from the inside out, because the size of an array comes from the size of its element. For
// `struct s a[2][3]` the array of 3 is laid out first and the array of 2 after it.
void relayout_array_chain(tree array_type)
{
  if (array_type->type->code == ARRAY_TYPE)
    relayout_array_chain(array_type->type);
  layout_type(array_type);
}

/* Enumerations. */

tree start_enum_definition(tree name)
{
  // An enumeration mentioned earlier is reused, so its provisional layout from reference_tag is
  // replaced in the same node.
  tree type = name ? find_tag(ENUMERAL_TYPE, name, current_scope, 1) : nullptr;
  if (!type || type->code != ENUMERAL_TYPE) {
    type = make_node(ENUMERAL_TYPE);
    bind_tag(name, type);
  }
  if (type->typ.values)
    report_error("redeclaration of `enum %s'", identifier_string(name));
  // An enumeration whose first enumerator has no value starts at 0.
  next_enumerator_value = make_int_constant(0, 0);
  enumerator_overflow = 0;
  if (flag_short_enums)
    type->typ.packed_flag = 1;
  return type;
}

/* Removes conversions that leave the type unchanged. */
static tree strip_type_preserving_nops(tree t)
{
  // An error operand ends the walk, so a broken expression is not taken for its inner part.
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR)
         && tree_operand(t, 0)->code != ERROR_MARK && tree_operand(t, 0)->type == t->type)
    t = tree_operand(t, 0);
  return t;
}

// Makes the constant for one enumerator and answers a list node pairing it with its value. The
// type given here is only provisional, as the range of the whole enumeration is not known until
// finish_enum_definition.
tree build_enumerator(tree name, tree value)
{
  if (value) {
    value = strip_type_preserving_nops(value);
    if (value->code != INTEGER_CST)
      report_error("enumerator value for `%s' not integer constant", identifier_string(name));
    value = perform_default_conversion(value);
    warn_constant_overflow(value);
  } else {
    value = next_enumerator_value;
    // Overflow is reported only here, when the value after the largest one is really needed. An
    // enumerator with an explicit value, or the end of the list, makes it harmless.
    if (enumerator_overflow)
      report_error("overflow in enumeration values");
  }
  // Done before the next value is computed, so the following enumerators count on from the
  // converted value.
  if (pedantic_flag && !int_cst_fits_type_p(value, int_type())) {
    pedantic_warning("ISO C restricts enumerator values to range of `int'");
    value = convert_to_type(int_type(), value);
  }
  next_enumerator_value = build_binary_operation(PLUS_EXPR, value, make_int_constant(1, 0), 0);
  // A sum smaller than the value it came from has wrapped: after 4294967295 in a 32-bit unsigned
  // type the next value is 0, and the flag is set.
  enumerator_overflow = int_cst_less_p(next_enumerator_value, value);
  tree vtype = value->type;
  unsigned int_precision = int_type()->typ.precision;
  // An enumerator is at least as wide as int while the definition is open, so it can be used in
  // the values of later enumerators.
  unsigned precision = vtype->typ.precision > int_precision ? vtype->typ.precision
                                                           : int_precision;
  // An unsigned type narrower than int becomes plain int, since int holds all its values;
  // traditional mode keeps it unsigned.
  int unsignedp = vtype->f.unsigned_flag
      && (c_traditional || vtype->typ.precision >= int_precision);
  tree type = c_type_for_precision(precision, unsignedp);
  tree decl = make_decl_node(CONST_DECL, name, type);
  decl->decl.initial = convert_to_type(type, value);
  // Bound before the next enumerator is read, so `enum { A = 4, B = A * 2 }` can refer to A.
  bind_declaration(decl);
  return make_list_node(decl, value);
}

/* The enumerators take the enumeration type; their values the value
   type when they fit it. */
static void retype_enumerators(tree t, tree values, tree value_type)
{
  for (tree pair = values; pair; pair = pair->chain) {
    // On entry the purpose of each pair is the constant's declaration, as build_enumerator left
    // it. On exit it is the name, so the list kept in the type holds names and values, and the
    // declarations can no longer be reached through it.
    tree e = pair->list.purpose;
    e->type = t;
    e->decl.size = t->typ.size;
    e->decl.size_unit = t->typ.size_unit;
    e->decl.a.align = t->typ.align;
    e->decl.user_align_flag = t->typ.user_align_flag;
    e->decl.mode = t->typ.mode;
    // With a 32-bit int, in `enum { A, B = 4294967295U }` A becomes an int, while B does not fit
    // and takes the enumeration type itself.
    if (int_cst_fits_type_p(e->decl.initial, value_type))
      e->decl.initial = convert_to_type(value_type, e->decl.initial);
    else
      e->decl.initial = convert_to_type(t, e->decl.initial);
    pair->list.purpose = e->decl.name;
    pair->list.value = e->decl.initial;
  }
  t->typ.values = values;
}

/* The smallest and largest value of an enumerator list. */
static void enumerator_range(tree values, tree *minnode, tree *maxnode)
{
  // Without usable values the range is 0 to 0, which makes the type unsigned and, unless it is
  // packed, as wide as int.
  if (values == error_mark_node() || !values) {
    *minnode = *maxnode = make_int_constant(0, 0);
    return;
  }
  *minnode = *maxnode = values->list.value;
  for (tree pair = values->chain; pair; pair = pair->chain) {
    tree v = pair->list.value;
    if (int_cst_less_p(*maxnode, v))
      *maxnode = v;
    if (int_cst_less_p(v, *minnode))
      *minnode = v;
  }
}

/* The other variants of an enumeration take its values and layout. */
static void copy_enum_to_variants(tree t)
{
  for (tree v = t->typ.main_variant; v; v = v->typ.next_variant) {
    if (v == t)
      continue;
    v->typ.values = t->typ.values;
    v->typ.minval = t->typ.minval;
    v->typ.maxval = t->typ.maxval;
    v->typ.size = t->typ.size;
    v->typ.size_unit = t->typ.size_unit;
    v->typ.mode = t->typ.mode;
    v->typ.precision = t->typ.precision;
    v->typ.align = t->typ.align;
    v->typ.user_align_flag = t->typ.user_align_flag;
    v->f.unsigned_flag = t->f.unsigned_flag;
  }
}

// Chooses sign and width from the range of the values, lays the type out, then gives the
// enumerators their final types and copies the result to the variants. The range is taken before
// retype_enumerators changes the values.
tree finish_enum_definition(tree t, tree values, tree attributes)
{
  int toplevel = at_file_scope_p();
  if (in_parameter_scope_p())
    report_warning("enum defined inside parms");
  apply_attribute_list(&t, attributes, ATTR_FLAG_TYPE_IN_PLACE);
  tree minnode, maxnode;
  enumerator_range(values, &minnode, &maxnode);
  // One negative value makes the type signed. Both ends are then measured with that sign: for -1
  // and 5 the signed 5 needs 4 bits, and the larger of the two needs wins.
  int unsignedp = int_cst_sign(minnode) >= 0;
  int precision = minimum_precision_of(minnode, unsignedp);
  int pmax = minimum_precision_of(maxnode, unsignedp);
  if (pmax > precision)
    precision = pmax;
  int int_precision = int_type()->typ.precision;
  // The width is int unless the type is packed, which allows a narrower one, or the values need
  // more.
  if (t->typ.packed_flag || precision > int_precision) {
    tree narrowest = c_type_for_precision(precision, unsignedp);
    if (!narrowest) {
      report_warning("enumeration values exceed range of largest integer");
      narrowest = standard_integer_types[SIT_LONG_LONG];
    }
    precision = narrowest->typ.precision;
  } else {
    precision = int_precision;
  }
  // When the type is as wide as int, enumerators that fit are given signed int, even if the
  // enumeration itself is unsigned; at other widths they take the enumeration type.
  tree value_type = precision == int_precision ? c_type_for_precision(precision, 0) : t;
  t->typ.minval = minnode;
  t->typ.maxval = maxnode;
  t->typ.precision = precision;
  t->f.unsigned_flag = unsignedp;
  // Drops the size before the layout, which must follow the new precision and sign.
  t->typ.size = nullptr;
  layout_type(t);
  if (values != error_mark_node())
    retype_enumerators(t, values, value_type);
  copy_enum_to_variants(t);
  finish_type_for_debug(t, toplevel);
  return t;
}

/* Declarations without declarators. */

void declare_tags_only_warned(tree specifiers, int warned)
{
  clear_pending_wrong_tag();
  tree specs, attributes;
  separate_specifiers_and_attributes(specifiers, &specs, &attributes);
  int found_tag = 0;
  for (tree link = specs; link; link = link->chain) {
    tree value = link->list.value;
    tree_code code = value->code;
    if (code == RECORD_TYPE || code == UNION_TYPE || code == ENUMERAL_TYPE) {
      found_tag++;
      tree name = find_tag_name_of_type(value);
      if (!name) {
        // An unnamed enumeration is left out because it still declares its enumerators, while an
        // unnamed structure without a declarator declares nothing usable.
        if (warned != 1 && code != ENUMERAL_TYPE) {
          pedantic_warning("unnamed struct/union that defines no instances");
          warned = 1;
        }
      } else if (!find_tag(code, name, current_scope, 1)) {
        // A declaration such as `struct s;` makes a new incomplete type when the lookup finds
        // none, so that later uses refer to this one.
        bind_tag(name, make_node(code));
      }
    } else if (!warned && !in_system_header_flag) {
      report_warning("useless keyword or type name in empty declaration");
      warned = 2;
    }
  }
  // Two tags can't describe one type, as in `struct a struct b;`.
  if (found_tag > 1)
    report_error("two types specified in one empty declaration");
  // A state of 2 still comes here: `int;` outside a system header gets the warning about the
  // useless type name and this one as well.
  if (warned != 1 && found_tag == 0)
    pedantic_warning("empty declaration");
}

void declare_tags_only(tree specifiers)
{
  declare_tags_only_warned(specifiers, 0);
}
