/* tree/attribs.cc: the attribute tables, the application of attribute
   lists to declarations and types with the general attributes' handlers,
   attribute-list matching, hashing and merging, and the default
   attribute hooks of the target record. */
#include "tree/tree.h"

#include "support/support.h"
#include "base/base.h"
#include "tree/tree-internal.h"

// Applies attribute lists to declarations and types, and compares and merges such lists.
// apply_attribute_list looks each name up in four tables, lets attribute_target check the
// arguments and choose the declaration or type to act on, runs the handler from the table entry,
// and records the attribute unless the handler set its no_add flag. Handlers change the node in
// place or put a new type variant through the pointer they get. The tables are gathered once, on
// the first application, so this switch and the two table pointers below must be set before then.
// The list functions treat a name and its form with double underscores as the same attribute.
int general_attributes_enabled = 1;
// One entry with a null name, which is the end mark the table search stops at.
const attribute_entry empty_attribute_table[] = {{}};
const attribute_entry *language_attribute_table = empty_attribute_table;
const attribute_entry *format_attribute_table = empty_attribute_table;
// Searched from index 0 upward: general, language, format, target. It is filled by
// attribute_tables_init.
const attribute_entry *attribute_table_set[4];

static const char *name_text(tree name) { return identifier_string(name); }

/* "ignored": the warning, and the attribute stays off the node. */
static void ignore_attribute(tree name, bool *no_add)
{
  report_warning("`%s' attribute ignored", name_text(name));
  *no_add = true;
}

/* Makes *TYPE a variant of its own to change, unless the caller lets
   the type be changed in place. */
static void own_type_variant(tree *type, int flags)
{
  // Type nodes are shared, so a flag set without this copy would show on everything else that uses
  // the same type.
  if (!(flags & ATTR_FLAG_TYPE_IN_PLACE))
    *type = copy_type_as_variant(*type);
}

/* What an attribute that may apply to a type finds at *NODE: a
   declaration with its type (a TYPE_DECL counting as a type), or a
   type itself. */
struct attribute_place {
  tree decl;          /* null for a type */
  tree *type;         /* null when *NODE is neither */
  bool is_type;
};

static attribute_place place_of_attribute(tree *node)
{
  // The address of the declaration's own type field is handed out, so a handler that stores a new
  // variant through it changes the declaration too.
  if (decl_p(*node))
    return {*node, &(*node)->type, (*node)->code == TYPE_DECL};
  if (type_p(*node))
    return {nullptr, node, true};
  return {nullptr, nullptr, false};
}

/* Whether DECL is a function; otherwise the attribute is ignored. */
static bool function_or_ignore(tree decl, tree name, bool *no_add)
{
  // The result matters only to handlers that go on to set a flag; on refusal no_add is already
  // set.
  if (decl->code == FUNCTION_DECL)
    return true;
  ignore_attribute(name, no_add);
  return false;
}

static tree packed_attribute_handler(tree *node, tree name, tree, int flags,
                                     bool *no_add)
{
  // Stays null for a declaration other than a TYPE_DECL, which sends a field to the flag on its
  // own node and the rest to the warning.
  tree *type = nullptr;
  if (decl_p(*node)) {
    if ((*node)->code == TYPE_DECL)
      type = &(*node)->type;
  } else
    type = node;
  if (type) {
    own_type_variant(type, flags);
    (*type)->typ.packed_flag = 1;
  } else if ((*node)->code == FIELD_DECL)
    (*node)->decl.regdecl_flag = 1;
  else
    ignore_attribute(name, no_add);
  return nullptr;
}

// Serves both common and nocommon. The flag is overwritten, so when a variable has both attributes
// the one applied last decides.
static tree common_flag_handler(tree *node, tree name, bool value, bool *no_add)
{
  if ((*node)->code == VAR_DECL)
    (*node)->decl.common_flag = value;
  else
    ignore_attribute(name, no_add);
  return nullptr;
}

static tree nocommon_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  return common_flag_handler(node, name, false, no_add);
}

static tree common_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  return common_flag_handler(node, name, true, no_add);
}

static bool pointer_to_function_p(tree type)
{
  // A null type gives false, so nodes without a type can be asked about.
  return type && type->code == POINTER_TYPE && type->type->code == FUNCTION_TYPE;
}

/* The declaration's pointer-to-function type with QUAL added to the
   function type, keeping the other qualifier. */
static void qualify_pointed_function(tree decl, int qual)
{
  tree fn = decl->type->type;
  // Qualifiers already on the function type are kept: adding volatile to a const function type
  // gives const and volatile together. The variant is made from the function type, and the pointer
  // type is then built anew around it.
  int quals = (type_qualifiers(fn) & (TYPE_QUAL_CONST | TYPE_QUAL_VOLATILE)) | qual;
  decl->type = pointer_type_to(type_variant_with_quals(fn, quals));
}

/* noreturn (QUAL volatile) and const: the function's flag, or the
   qualifier on the function a pointer points to. */
static tree function_qualifier_attribute(tree *node, tree name, int qual, bool *no_add)
{
  // On a function the attribute becomes a flag of the declaration; on a pointer to function it has
  // to live in the type, since the declaration is only the pointer.
  if ((*node)->code == FUNCTION_DECL) {
    if (qual == TYPE_QUAL_VOLATILE)
      (*node)->f.volatile_flag = 1;
    else
      (*node)->f.readonly_flag = 1;
  } else if (pointer_to_function_p((*node)->type))
    qualify_pointed_function(*node, qual);
  else
    ignore_attribute(name, no_add);
  return nullptr;
}

static tree noreturn_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  return function_qualifier_attribute(node, name, TYPE_QUAL_VOLATILE, no_add);
}

static tree noinline_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  if (function_or_ignore(*node, name, no_add))
    (*node)->decl.uninlinable_flag = 1;
  return nullptr;
}

static tree always_inline_attribute_handler(tree *node, tree name, tree, int,
                                            bool *no_add)
{
  // No flag is set here. On a function the attribute is simply recorded in the declaration's list,
  // where it can be looked up; on anything else no_add keeps it out.
  function_or_ignore(*node, name, no_add);
  return nullptr;
}

static tree used_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  tree decl = *node;
  if (!function_or_ignore(decl, name, no_add))
    return nullptr;
  decl->f.used_flag = 1;
  // The flag below goes on the assembler name, so the name must exist first; without this call a
  // declaration not yet named would be read through null.
  if (!decl->decl.assembler_name)
    assembler_name_setter_hook(decl);
  decl->decl.assembler_name->f.static_flag = 1;
  return nullptr;
}

static tree unused_attribute_handler(tree *node, tree name, tree, int flags,
                                     bool *no_add)
{
  if (decl_p(*node)) {
    switch ((*node)->code) {
    case PARM_DECL: case VAR_DECL: case FUNCTION_DECL: case LABEL_DECL:
    case TYPE_DECL:
      (*node)->f.used_flag = 1;
      break;
    default:
      ignore_attribute(name, no_add);
    }
    return nullptr;
  }
  // A type gets the flag on its own variant, so other users of the type are not marked.
  own_type_variant(node, flags);
  (*node)->f.used_flag = 1;
  return nullptr;
}

static tree const_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  return function_qualifier_attribute(node, name, TYPE_QUAL_CONST, no_add);
}

static bool union_mode_of_first_field_p(tree type)
{
  tree fields = type->typ.values;
  // A union without fields gives false. Otherwise the union must have the same machine mode as its
  // first field.
  return fields && type->typ.mode == fields->decl.mode;
}

static tree transparent_union_attribute_handler(tree *node, tree name, tree,
                                                int flags, bool *no_add)
{
  auto [decl, type, is_type] = place_of_attribute(node);
  // A bare union type is accepted whatever its mode, while one reached through a TYPE_DECL must
  // pass the first-field test.
  if (is_type && (*type)->code == UNION_TYPE
      && (!decl || union_mode_of_first_field_p(*type))) {
    own_type_variant(type, flags);
    (*type)->typ.transparent_union_flag = 1;
  } else if (decl && decl->code == PARM_DECL && (*type)->code == UNION_TYPE
             && union_mode_of_first_field_p(*type))
    decl->decl.transparent_union_flag = 1;
  else
    ignore_attribute(name, no_add);
  return nullptr;
}

static tree static_function_flag(tree *node, tree name, bool *no_add, bool ctor)
{
  tree decl = *node;
  // Nested functions are refused, as are functions whose type is not a plain FUNCTION_TYPE.
  if (decl->code == FUNCTION_DECL && decl->type->code == FUNCTION_TYPE
      && !enclosing_function_decl(decl)) {
    if (ctor)
      decl->decl.static_ctor_flag = 1;
    else
      decl->decl.static_dtor_flag = 1;
    // Marked used as well, since a constructor or destructor need not be called from anywhere in
    // the source.
    decl->f.used_flag = 1;
  } else
    ignore_attribute(name, no_add);
  return nullptr;
}

static tree constructor_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  return static_function_flag(node, name, no_add, true);
}

static tree destructor_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  return static_function_flag(node, name, no_add, false);
}

static bool spelled(const char *text, size_t length, const char *name)
{
  // The length is compared first because the text may have been trimmed and then does not end in a
  // null byte at that length.
  return strlen(name) == length && memcmp(text, name, length) == 0;
}

/* The mode a "mode" attribute names; VOIDmode when none.  TEXT (LENGTH
   bytes) has had its surrounding underscores removed. */
static machine_mode mode_by_name(const char *text, size_t length)
{
  // The three general names come before the table of modes and give whatever mode the machine
  // variables hold at the time.
  if (spelled(text, length, "byte"))
    return machine_byte_mode;
  if (spelled(text, length, "word"))
    return machine_word_mode;
  if (spelled(text, length, "pointer"))
    return machine_pointer_mode;
  machine_mode found = VOIDmode;
  // The loop runs to the end, so if two modes shared a name the later one would be returned.
  for (int m = 0; m < MAX_MACHINE_MODE; m++)
    if (spelled(text, length, mode_name((machine_mode) m)))
      found = (machine_mode) m;
  return found;
}

/* The name is read in place (no copy): the errors below end the
   compilation, and nothing may be left to free then. */
static tree mode_attribute_handler(tree *node, tree name, tree args, int,
                                   bool *no_add)
{
  *no_add = true;
  // The table entry demands exactly one argument, and attribute_target has checked the count, so
  // args is not null here.
  tree arg = args->list.value;
  if (arg->code != IDENTIFIER_NODE) {
    ignore_attribute(name, no_add);
    return nullptr;
  }
  const char *text = identifier_string(arg);
  size_t length = identifier_length(arg);
  // Strips one pair of double underscores: \"__word__\" has length 8 and becomes \"word\" with
  // length 4. The test for more than 4 keeps \"____\" whole instead of leaving an empty name.
  if (length > 4 && memcmp(text, "__", 2) == 0 && memcmp(text + length - 2, "__", 2) == 0) {
    text += 2;
    length -= 4;
  }
  machine_mode mode = mode_by_name(text, length);
  // The precision of a printf-style %.*s must be an int, and it is needed because trimmed text
  // still has its closing underscores behind it.
  int shown = (int) length;
  if (mode == VOIDmode)
    report_error("unknown machine mode `%.*s'", shown, text);
  // The entry requires a type, so for a declaration node points at its type field. The old type's
  // signedness carries over to the new one, and apply_attribute_list lays the variable out again
  // afterwards.
  tree t = language_hooks->type_for_machine_mode(mode, (*node)->f.unsigned_flag);
  if (!t)
    report_error("no data type for mode `%.*s'", shown, text);
  *node = t;
  return nullptr;
}

/* Every refusal below is an error, which ends the compilation. */
static tree section_attribute_handler(tree *node, tree, tree args, int, bool *)
{
  tree decl = *node;
  tree arg = args->list.value;
  // The target is asked first, so where named sections are missing that message comes before those
  // about the declaration or the argument.
  if (!tree_upper_services->named_sections_supported())
    error_about_decl(decl, "section attributes are not supported for this target");
  if ((decl->code != FUNCTION_DECL && decl->code != VAR_DECL)
      || arg->code != STRING_CST)
    error_about_decl(decl, "section attribute not allowed for `%s'");
  // A static variable inside a function passes; an automatic one has no place in a section.
  if (decl->code == VAR_DECL && function_being_compiled && !decl->f.static_flag)
    error_about_decl(decl, "section attribute cannot be specified for local variables");
  // Naming the same section again is accepted, and only a different name conflicts.
  tree old = decl->decl.section_name;
  if (old && strcmp(old->str.pointer, arg->str.pointer) != 0)
    error_about_decl(decl, "section of `%s' conflicts with previous declaration");
  decl->decl.section_name = arg;
  return nullptr;
}

/* 2^LOG bytes in bits, checked against the LIMIT of the field that will
   hold it. */
static unsigned checked_alignment(int log, uint64_t limit)
{
  // Computed in 64 bits so that the limit test sees the true value. LOG 4 gives 8 << 4 = 128 bits.
  // LOG 29 gives 2^32, one more than UINT32_MAX, and is refused; in 32 bits it would wrap to 0 and
  // pass.
  uint64_t bits = (uint64_t) 8 << log;
  if (bits > limit)
    report_error("requested alignment is too large");
  return (unsigned) bits;
}

static void align_type_decl_or_type(tree decl, tree *type, int flags, int log)
{
  // The first alignment of a typedef splits it from the type it names: the old type is kept as the
  // original type, and the declaration gets a variant that carries its name. A typedef that
  // already has an original type, or a bare type, takes the plain variant route.
  if (decl && decl->type != error_mark_node() && !decl_original_type(decl)) {
    // Saved before the copy, because for a TYPE_DECL the type pointer is the address of decl->type
    // and the next line overwrites it.
    tree old = decl->type;
    *type = copy_type_as_variant(*type);
    decl_original_type(decl) = old;
    (*type)->typ.name = decl;
    (*type)->f.used_flag = decl->f.used_flag;
    decl->type = *type;
  } else
    own_type_variant(type, flags);
  (*type)->typ.align = checked_alignment(log, UINT32_MAX);
  (*type)->typ.user_align_flag = 1;
}

static tree aligned_attribute_handler(tree *node, tree, tree args, int flags,
                                      bool *)
{
  auto [decl, type, is_type] = place_of_attribute(node);
  // Without an argument the alignment is 16 bytes, which becomes LOG 4 and then 128 bits.
  tree align = args ? args->list.value : size_int(16);
  // Conversions wrapped around the constant are peeled off, so a cast or parenthesised number is
  // still seen as an INTEGER_CST.
  while (align->code == NOP_EXPR || align->code == CONVERT_EXPR
         || align->code == NON_LVALUE_EXPR)
    align = tree_operand(align, 0);
  /* Every refusal below is an error, which ends the compilation. */
  if (align->code != INTEGER_CST)
    report_error("requested alignment is not a constant");
  int log = int_cst_exact_log2(align);
  if (log == -1)
    report_error("requested alignment is not a power of 2");
  // Must come before checked_alignment: a large enough shift there would push the bit out of the
  // 64-bit value or be undefined, and the limit test could not catch it.
  if (log > 30)
    report_error("requested alignment is too large");
  if (is_type)
    align_type_decl_or_type(decl, type, flags, log);
  else if (decl->code != VAR_DECL && decl->code != FIELD_DECL)
    error_about_decl(decl, "alignment may not be specified for `%s'");
  else {
    // The limit is the largest value of 24 bits. LOG 20 gives 2^23 bits and fits; LOG 21 gives
    // 2^24 and is refused.
    decl->decl.a.align = checked_alignment(log, (1u << 24) - 1);
    decl->decl.user_align_flag = 1;
  }
  return nullptr;
}

static tree weak_attribute_handler(tree *node, tree, tree, int, bool *)
{
  tree_upper_services->declare_weak_symbol(*node);
  return nullptr;
}

static tree alias_attribute_handler(tree *node, tree name, tree args, int,
                                    bool *no_add)
{
  tree decl = *node;
  // A function must have no body yet, and anything else must still be external. Both are changed
  // below, so a second alias on the same declaration fails here.
  if ((decl->code == FUNCTION_DECL && decl->decl.initial)
      || (decl->code != FUNCTION_DECL && !decl->decl.external_flag))
    error_about_decl(decl, "`%s' defined both normally and as an alias");
  if (enclosing_function_decl(decl)) {
    ignore_attribute(name, no_add);
    return nullptr;
  }
  tree target = args->list.value;
  if (target->code != STRING_CST)
    report_error("alias arg not a string");
  // The target is named only inside a string, so its identifier is marked used by hand.
  identifier_for_text(target->str.pointer)->f.used_flag = 1;
  // The error mark serves as a non-null initial value, which makes the function count as defined
  // from here on; for a variable, clearing the external flag does the same.
  if (decl->code == FUNCTION_DECL)
    decl->decl.initial = error_mark_node();
  else
    decl->decl.external_flag = 0;
  return nullptr;
}

/* The checks of no_instrument_function and no_stack_limit; both
   messages name the declaration. */
static void require_undefined_function(tree decl)
{
  if (decl->code != FUNCTION_DECL)
    error_about_decl(decl, "`%s' attribute applies only to functions");
  // A non-null initial value means the function is defined, so these attributes must come before
  // the body. An alias also sets it and so closes the way for them.
  if (decl->decl.initial)
    error_about_decl(decl, "can't set `%s' attribute after definition");
}

static tree no_instrument_function_attribute_handler(tree *node, tree, tree, int,
                                                     bool *)
{
  require_undefined_function(*node);
  (*node)->decl.no_instrument_flag = 1;
  return nullptr;
}

static tree no_stack_limit_attribute_handler(tree *node, tree, tree, int, bool *)
{
  require_undefined_function(*node);
  (*node)->decl.no_stack_limit_flag = 1;
  return nullptr;
}

static tree malloc_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  if (function_or_ignore(*node, name, no_add))
    (*node)->decl.malloc_flag = 1;
  return nullptr;
}

static tree pure_attribute_handler(tree *node, tree name, tree, int, bool *no_add)
{
  if (function_or_ignore(*node, name, no_add))
    (*node)->decl.pure_flag = 1;
  return nullptr;
}

static const char *type_name_of(tree type)
{
  if (!type || !type->typ.name)
    return nullptr;
  // The name of a type is either an identifier or the TYPE_DECL that declared it, which may itself
  // be unnamed.
  tree n = type->typ.name;
  if (n->code == IDENTIFIER_NODE)
    return identifier_string(n);
  if (n->code == TYPE_DECL && n->decl.name)
    return identifier_string(n->decl.name);
  return nullptr;
}

static tree deprecated_attribute_handler(tree *node, tree name, tree, int flags,
                                         bool *no_add)
{
  tree type = nullptr;
  if (decl_p(*node)) {
    tree decl = *node;
    type = decl->type;
    switch (decl->code) {
    case TYPE_DECL: case PARM_DECL: case VAR_DECL: case FUNCTION_DECL:
    case FIELD_DECL:
      decl->f.deprecated_flag = 1;
      return nullptr;
    // Other kinds of declaration go on to the warning, with type set so that its name can be shown
    // if it has one.
    default:
      break;
    }
  } else if (type_p(*node)) {
    own_type_variant(node, flags);
    (*node)->f.deprecated_flag = 1;
    return nullptr;
  }
  *no_add = true;
  const char *what = type_name_of(type);
  if (what)
    report_warning("`%s' attribute ignored for `%s'", name_text(name), what);
  else
    report_warning("`%s' attribute ignored", name_text(name));
  return nullptr;
}

/* TYPE with its innermost type replaced by BOTTOM, each pointer, array
   and function level rebuilt with the qualifiers of the level it
   replaces (as a variant, so the shared unqualified type is untouched). */
static tree vector_type_substitute(tree type, tree bottom)
{
  // Works by recursion from the outside in. With a four-float vector as BOTTOM, pointer to array
  // of float becomes pointer to array of that vector, with the same array domain.
  tree outer;
  switch (type->code) {
  case POINTER_TYPE: case REFERENCE_TYPE:
    outer = pointer_type_to(vector_type_substitute(type->type, bottom));
    break;
  case ARRAY_TYPE:
    outer = array_type_of(vector_type_substitute(type->type, bottom), type->typ.values);
    break;
  case FUNCTION_TYPE:
    outer = function_type_of(vector_type_substitute(type->type, bottom),
                             type->typ.values);
    break;
  default:
    return bottom;
  }
  int quals = type_qualifiers(type) & (TYPE_QUAL_CONST | TYPE_QUAL_VOLATILE);
  return quals ? type_variant_with_quals(outer, quals) : outer;
}

static tree vector_size_attribute_handler(tree *node, tree name, tree args, int,
                                          bool *no_add)
{
  *no_add = true;
  tree size = args->list.value;
  // A size that does not fit the host integer is only warned about, while the failures further
  // down are errors.
  if (!int_cst_fits_host_p(size, 1)) {
    ignore_attribute(name, no_add);
    return nullptr;
  }
  uint64_t vecsize = size->int_cst.low;
  tree type = *node;
  // The attribute is about the element at the bottom, so pointers, arrays and functions are passed
  // through here and rebuilt later.
  while (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE
         || type->code == FUNCTION_TYPE || type->code == ARRAY_TYPE)
    type = type->type;
  mode_class_kind cls = mode_class(type_mode(type));
  // A record is named separately because its own mode may be an integer one and would pass the
  // class test. The zero test protects the division below.
  if (type->code == RECORD_TYPE
      || (cls != MODE_CLASS_FLOAT && cls != MODE_CLASS_INT)
      || !int_cst_fits_host_p(type->typ.size_unit, 1)
      || type->typ.size_unit->int_cst.low == 0)
    report_error("invalid vector type for attribute `%s'", name_text(name));
  uint64_t unit = type->typ.size_unit->int_cst.low;
  // For 16 bytes of a 4-byte float this is 4 units, and the search wants a float vector mode of 16
  // bytes with 4 units. A size that is no multiple of the unit is rounded down here, but the mode
  // must still match the full byte size.
  uint64_t nunits = vecsize / unit;
  machine_mode found = VOIDmode;
  mode_class_kind vcls = cls == MODE_CLASS_INT ? MODE_CLASS_VECTOR_INT
                                               : MODE_CLASS_VECTOR_FLOAT;
  for (machine_mode m = mode_class_narrowest[vcls]; m != VOIDmode; m = mode_wider(m))
    if (vecsize == mode_bytes(m) && nunits == mode_bytes(m) / mode_unit_bytes(m)) {
      found = m;
      break;
    }
  // A mode may exist without the language having a type for it; both cases end in the same error.
  tree vector = found == VOIDmode ? nullptr
                                  : language_hooks->type_for_machine_mode(found, type->f.unsigned_flag);
  if (!vector)
    report_error("no vector mode with the size and type specified could be found");
  *node = vector_type_substitute(*node, vector);
  return nullptr;
}

/*   name                      min max  decl   type   fntype handler */
const attribute_entry general_attribute_table[] = {
    {"packed", 0, 0, false, false, false, packed_attribute_handler},
    {"nocommon", 0, 0, true, false, false, nocommon_attribute_handler},
    {"common", 0, 0, true, false, false, common_attribute_handler},
    {"noreturn", 0, 0, true, false, false, noreturn_attribute_handler},
    {"volatile", 0, 0, true, false, false, noreturn_attribute_handler},
    {"noinline", 0, 0, true, false, false, noinline_attribute_handler},
    {"always_inline", 0, 0, true, false, false, always_inline_attribute_handler},
    {"used", 0, 0, true, false, false, used_attribute_handler},
    {"unused", 0, 0, false, false, false, unused_attribute_handler},
    {"const", 0, 0, true, false, false, const_attribute_handler},
    {"transparent_union", 0, 0, false, false, false,
     transparent_union_attribute_handler},
    {"constructor", 0, 0, true, false, false, constructor_attribute_handler},
    {"destructor", 0, 0, true, false, false, destructor_attribute_handler},
    {"mode", 1, 1, false, true, false, mode_attribute_handler},
    {"section", 1, 1, true, false, false, section_attribute_handler},
    {"aligned", 0, 1, false, false, false, aligned_attribute_handler},
    {"weak", 0, 0, true, false, false, weak_attribute_handler},
    {"alias", 1, 1, true, false, false, alias_attribute_handler},
    {"no_instrument_function", 0, 0, true, false, false,
     no_instrument_function_attribute_handler},
    {"malloc", 0, 0, true, false, false, malloc_attribute_handler},
    {"no_stack_limit", 0, 0, true, false, false, no_stack_limit_attribute_handler},
    {"pure", 0, 0, true, false, false, pure_attribute_handler},
    {"deprecated", 0, 0, false, false, false, deprecated_attribute_handler},
    {"vector_size", 1, 1, false, true, false, vector_size_attribute_handler},
    {},
};
// The empty last entry has the null name that ends the search, so it must stay last. Adding or
// removing an attribute means changing this count.
static_assert(sizeof general_attribute_table / sizeof general_attribute_table[0] == 25,
              "24 general attributes and the end");

static void attribute_tables_init(void)
{
  // Absent tables are replaced by the empty one so that the search needs no null test. The
  // target's table is stored as returned and therefore must not be null.
  attribute_table_set[0] =
      general_attributes_enabled ? general_attribute_table : empty_attribute_table;
  attribute_table_set[1] =
      language_attribute_table ? language_attribute_table : empty_attribute_table;
  attribute_table_set[2] =
      format_attribute_table ? format_attribute_table : empty_attribute_table;
  attribute_table_set[3] = tree_upper_services->target_attribute_table();
}

static const attribute_entry *find_attribute_entry(tree name)
{
  // The first match wins, so an entry in an earlier table hides one of the same name in a later
  // table.
  for (const attribute_entry *table : attribute_table_set)
    for (const attribute_entry *e = table; e->name; e++)
      if (is_attribute_p(e->name, name))
        return e;
  return nullptr;
}

static bool function_type_code_p(tree t)
{
  return t->code == FUNCTION_TYPE || t->code == METHOD_TYPE;
}

/* The last step of applying: record the attribute on the node unless an equal
   one is there. */
static void record_attribute(tree *anode, const attribute_entry *spec, tree name,
                             tree args, int flags)
{
  bool is_decl = decl_p(*anode);
  tree old = is_decl ? (*anode)->decl.attributes : (*anode)->typ.attributes;
  // The same name may be recorded several times with different arguments: a second aligned(8) is
  // dropped, while aligned(16) after it is added. Only a result of 1 counts as equal.
  for (tree a = lookup_attribute(spec->name, old); a;
       a = lookup_attribute(spec->name, a->chain))
    if (simple_cst_equal(a->list.value, args) == 1)
      return;
  // The new entry goes in front and the old list becomes its tail. For a type not changed in place
  // the result is stored through anode, so the declaration or pointer that holds the type sees the
  // new variant.
  tree list = cons_list_node(name, args, old);
  if (is_decl)
    (*anode)->decl.attributes = list;
  else if (flags & ATTR_FLAG_TYPE_IN_PLACE)
    (*anode)->typ.attributes = list;
  else
    *anode = type_variant_with_attributes(*anode, list);
}

/* The checks before the handler; null when the attribute is
   dealt with already (*RETURNED may have grown). */
static tree *attribute_target(tree *node, const attribute_entry *spec, tree name,
                              tree args, int *flags, tree *returned)
{
  int nargs = chain_length(args);
  // A maximum of -1 means no upper limit.
  if (nargs < spec->min_args || (spec->max_args != -1 && nargs > spec->max_args))
    report_error("wrong number of arguments specified for `%s' attribute",
                 name_text(name));
  tree *anode = node;
  if (spec->decl_required && !decl_p(*anode)) {
    // When the caller says that a declaration, function or array is still to come, the attribute
    // is handed back for the caller to apply there; otherwise it is warned about and dropped.
    if (*flags & (ATTR_FLAG_DECL_NEXT | ATTR_FLAG_FUNCTION_NEXT | ATTR_FLAG_ARRAY_NEXT))
      *returned = cons_list_node(name, args, *returned);
    else
      report_warning("`%s' attribute does not apply to types", name_text(name));
    return nullptr;
  }
  if (spec->type_required && decl_p(*anode)) {
    // The work moves to the declaration's type. That type may be shared with others, so permission
    // to change it in place is withdrawn and the handler makes a variant.
    anode = &(*anode)->type;
    *flags &= ~ATTR_FLAG_TYPE_IN_PLACE;
  }
  if (spec->function_type_required && !function_type_code_p(*anode)) {
    if ((*anode)->code == POINTER_TYPE && function_type_code_p((*anode)->type)) {
      // The pointer gets a variant of its own first, because the handler may replace the function
      // type it points to, and a shared pointer type must not change with it.
      own_type_variant(anode, *flags);
      anode = &(*anode)->type;
    } else if (*flags & ATTR_FLAG_FUNCTION_NEXT) {
      *returned = cons_list_node(name, args, *returned);
      return nullptr;
    }
    // Tested again because the pointer case above has moved anode to a function type, while
    // anything else arrives here unchanged.
    if (!function_type_code_p(*anode)) {
      report_warning("`%s' attribute only applies to function types", name_text(name));
      return nullptr;
    }
  }
  return anode;
}

// Returns the attributes that could not be applied yet, for the caller to apply to a later node;
// null when none are left over.
tree apply_attribute_list(tree *node, tree attributes, int flags)
{
  static bool tables_ready;
  if (!tables_ready) {
    attribute_tables_init();
    tables_ready = true;
  }
  // The hook gets the address of the list and may change it, so it has to run before the walk
  // starts.
  tree_upper_services->add_decl_attributes(*node, &attributes);
  if ((*node)->code == FUNCTION_DECL && !(flags & ATTR_FLAG_BUILT_IN))
    language_hooks->insert_default_attributes(*node, attributes);
  tree returned = nullptr;
  for (tree a = attributes; a; a = a->chain) {
    tree name = a->list.purpose, args = a->list.value;
    const attribute_entry *spec = find_attribute_entry(name);
    if (!spec) {
      report_warning("`%s' attribute directive ignored", name_text(name));
      continue;
    }
    // A fresh copy for each attribute: attribute_target may clear the in-place flag, and that must
    // not carry over to the next one.
    int aflags = flags;
    tree *anode = attribute_target(node, spec, name, args, &aflags, &returned);
    if (!anode)
      continue;
    bool no_add = false;
    // What the handler returns is put before the attributes already waiting. The general handlers
    // here return null and so add nothing.
    returned = append_chain(spec->handler(anode, name, args, aflags, &no_add), returned);
    // Read again after the handler, which may have replaced the node itself.
    tree n = *node;
    if (spec->type_required
        && (n->code == VAR_DECL || n->code == PARM_DECL || n->code == RESULT_DECL)) {
      // The handler may have given the declaration another type. Mode and size are cleared so that
      // layout_decl works them out from the new type instead of keeping the old values.
      n->decl.mode = VOIDmode;
      n->decl.size = nullptr;
      layout_decl(n, 0);
    }
    if (!no_add)
      record_attribute(anode, spec, name, args, aflags);
  }
  return returned;
}

/* Attribute lists. */

int is_attribute_p(const char *text, tree ident)
{
  // Anything but an identifier matches nothing, and null is allowed.
  if (!ident || ident->code != IDENTIFIER_NODE)
    return 0;
  const char *p = identifier_string(ident);
  if (!strcmp(text, p))
    return 1;
  size_t len = strlen(text), ilen = identifier_length(ident);
  // A plain TEXT also matches the underscored spelling: \"packed\" has 6 characters and
  // \"__packed__\" 10, which is 6 + 4.
  if (text[0] != '_')
    return ilen == len + 4 && p[0] == '_' && p[1] == '_' && p[ilen - 2] == '_'
           && p[ilen - 1] == '_' && !strncmp(text, p + 2, len);
  // A TEXT that starts with an underscore must have the full form with two at each end and
  // something between, hence at least 5 characters. Other forms abort unless they matched exactly
  // above.
  if (len < 5 || text[1] != '_' || text[len - 2] != '_' || text[len - 1] != '_')
    tree_abort();
  return ilen == len - 4 && !strncmp(text + 2, p, ilen);
}

// Gives the first match. To find further ones with the same name, callers search again from the
// chain of the last result. An entry reached whose purpose is not an identifier aborts.
tree lookup_attribute(const char *text, tree list)
{
  for (tree l = list; l; l = l->chain) {
    if (!l->list.purpose || l->list.purpose->code != IDENTIFIER_NODE)
      tree_abort();
    if (is_attribute_p(text, l->list.purpose))
      return l;
  }
  return nullptr;
}

uint32_t attribute_list_hash(tree list)
{
  // A sum does not depend on order, which suits attribute_lists_equal_p, where order does not
  // count either. Arguments are left out, so lists that differ only there share a hash and must
  // still be compared.
  uint32_t hash = 0;
  for (tree l = list; l; l = l->chain)
    hash += tree_address_bits(l->list.purpose);
  return hash;
}

/* An attribute of LIST with NAME's spelling and arguments equal to ARGS. */
static tree equal_attribute_in(tree list, tree name, tree args)
{
  const char *text = identifier_string(name);
  for (tree a = lookup_attribute(text, list); a; a = lookup_attribute(text, a->chain))
    if (simple_cst_equal(args, a->list.value) == 1)
      return a;
  return nullptr;
}

// Tells whether A holds every attribute of B, not the other way round. An empty B is always
// contained.
int attribute_list_contained_p(tree a, tree b)
{
  if (a == b)
    return 1;
  tree t1 = a, t2 = b;
  // Skips the leading part where both lists have identical names and argument nodes. What is left
  // of B is still looked up in the whole of A, since the order may differ.
  while (t1 && t2 && t1->list.purpose == t2->list.purpose
         && t1->list.value == t2->list.value) {
    t1 = t1->chain;
    t2 = t2->chain;
  }
  if (!t1 && !t2)
    return 1;
  for (; t2; t2 = t2->chain)
    if (!equal_attribute_in(a, t2->list.purpose, t2->list.value))
      return 0;
  return 1;
}

int attribute_lists_equal_p(tree a, tree b)
{
  // Containment both ways, so the same attributes in another order, or repeated, still count as
  // equal.
  return attribute_list_contained_p(a, b) && attribute_list_contained_p(b, a);
}

tree merge_attribute_lists(tree a, tree b)
{
  if (!a)
    return b;
  // When one list already covers the other it is returned itself, without copying, so a result may
  // share its nodes with an argument.
  if (!b || attribute_list_contained_p(a, b))
    return a;
  if (attribute_list_contained_p(b, a))
    return b;
  tree longer = a, other = b;
  // Starting from the longer list leaves fewer nodes to copy.
  if (chain_length(a) < chain_length(b))
    longer = b, other = a;
  for (; other; other = other->chain)
    if (!equal_attribute_in(longer, other->list.purpose, other->list.value)) {
      // Copied because the original's chain belongs to the other list. Each copy goes in front:
      // merging x, y with z gives z, x, y, where x and y are the original nodes.
      tree copy = duplicate_node(other);
      copy->chain = longer;
      longer = copy;
    }
  return longer;
}

tree merge_type_attribute_lists(tree t1, tree t2)
{
  return merge_attribute_lists(t1->typ.attributes, t2->typ.attributes);
}

tree merge_decl_attribute_lists(tree d1, tree d2)
{
  return merge_attribute_lists(d1->decl.attributes, d2->decl.attributes);
}

tree merge_dll_decl_attribute_lists(tree old_decl, tree new_decl)
{
  tree old = old_decl->decl.attributes, now = new_decl->decl.attributes;
  // Decided before merging, because the merged list no longer tells which declaration an attribute
  // came from. A dllimport on the old declaration lasts only if the new one repeats it.
  bool drop = lookup_attribute("dllimport", old) && !lookup_attribute("dllimport", now);
  tree merged = merge_attribute_lists(old, now);
  if (!drop)
    return merged;
  for (tree prev = nullptr, t = merged; t; prev = t, t = t->chain)
    if (is_attribute_p("dllimport", t->list.purpose)) {
      // With no entry before it, the head itself is dropped, so the result must be returned
      // through merged and not through a saved head.
      if (prev)
        prev->chain = t->chain;
      else
        merged = t->chain;
      break;
    }
  return merged;
}

/* Default target hooks. */

void default_initial_type_attributes(tree) {}
// Leaves the list alone, so with this hook apply_attribute_list walks it as the caller passed it.
void default_add_decl_attributes(tree, tree *) {}
int default_attributes_allow_inline(tree) { return 0; }
int default_msvc_bitfield_rules_p(tree) { return 0; }
// The answer is yes for any two types, whatever attributes they carry.
int default_type_attributes_compatible(tree, tree) { return 1; }

void separate_specifiers_and_attributes(tree mixed, tree *specifiers,
                                        tree *attributes)
{
  *specifiers = *attributes = nullptr;
  if (!mixed)
    return;
  // A constant yields neither part, and both results stay null.
  if (mixed->code == INTEGER_CST)
    return;
  // A single node that is not a list is taken as one specifier.
  if (mixed->code != TREE_LIST) {
    *specifiers = mixed;
    return;
  }
  tree specs = nullptr, s = nullptr, attrs = nullptr, a = nullptr, next;
  // Sorts by what an entry holds: one with a value is a specifier, one with only a purpose carries
  // a whole chain of attributes. The nodes are relinked, not copied, so MIXED must not be used as
  // a list afterwards.
  for (tree t = mixed; t; t = next) {
    next = t->chain;
    if (t->list.value) {
      if (s)
        s->chain = t;
      else
        specs = t;
      s = t;
    } else if (t->list.purpose) {
      if (a)
        a->chain = t->list.purpose;
      else
        attrs = t->list.purpose;
      // The next group is joined to the end of this chain, not to its first node.
      a = last_in_chain(t->list.purpose);
    }
  }
  // The last specifier may still point to an attribute entry that followed it. For int, an
  // attribute group, const and another group, the specifiers are int and const, and const must be
  // cut off here.
  if (s)
    s->chain = nullptr;
  if (a)
    a->chain = nullptr;
  *specifiers = specs;
  *attributes = attrs;
}

tree strip_attributes_from_specifiers(tree mixed)
{
  tree specs, attrs;
  separate_specifiers_and_attributes(mixed, &specs, &attrs);
  // The attributes are warned about one by one and go no further; the caller gets the specifiers
  // alone.
  for (tree a = attrs; a; a = a->chain)
    report_warning("`%s' attribute ignored", name_text(a->list.purpose));
  return specs;
}
