/* config/i386/i386-attribs.cc: the target's attribute table and handlers
   (calling-convention attributes, which this convention ignores, and the
   PE attributes dllimport, dllexport and shared), the va_list type, and
   the alignment rules for constants, static and stack data and fields. */
#include "config/i386/i386.h"
#include "base/base.h"

static const char *attribute_text(tree name)
{
  return identifier_string(name);
}

static bool function_like_node_p(tree node)
{
  tree_code code = node->code;
  return code == FUNCTION_TYPE || code == METHOD_TYPE || code == FIELD_DECL
         || code == TYPE_DECL;
}

/* "stdcall" and "cdecl": the caller always pops, so both are ignored. */
tree ix86_handle_callconv_attribute(tree *node, tree name, tree args, int flags,
                                    bool *no_add)
{
  (void) args;
  (void) flags;
  if (!function_like_node_p(*node))
    report_warning("`%s' attribute only applies to functions", attribute_text(name));
  report_warning("`%s' attribute ignored", attribute_text(name));
  *no_add = true;
  return nullptr;
}

/* "regparm (N)": checked and attached; argument passing ignores it. */
tree ix86_handle_regparm_attribute(tree *node, tree name, tree args, int flags,
                                   bool *no_add)
{
  (void) flags;
  if (!function_like_node_p(*node)) {
    report_warning("`%s' attribute only applies to functions", attribute_text(name));
    *no_add = true;
    return nullptr;
  }
  tree value = args ? args->list.value : nullptr;
  if (!value || value->code != INTEGER_CST) {
    report_warning("`%s' attribute requires an integer constant argument",
                   attribute_text(name));
    *no_add = true;
  } else if (int_cst_high(value) > 0
             || (int_cst_high(value) == 0 && int_cst_low(value) > 6)) {
    report_warning("argument to `%s' attribute larger than %d", attribute_text(name), 6);
    *no_add = true;
  }
  return nullptr;
}

/* The convention attributes it would compare are never attached. */
int ix86_callconv_types_compatible_p(tree type1, tree type2)
{
  (void) type1;
  (void) type2;
  return 1;
}

tree i386_pe_handle_dll_attribute(tree *node, tree name, tree args, int flags,
                                  bool *no_add)
{
  tree n = *node;
  if (!decl_p(n)) {
    if (flags & (ATTR_FLAG_DECL_NEXT | ATTR_FLAG_FUNCTION_NEXT | ATTR_FLAG_ARRAY_NEXT)) {
      *no_add = true;
      return make_list_node(name, args);
    }
    if (n->code != RECORD_TYPE && n->code != UNION_TYPE) {
      report_warning("`%s' attribute ignored", attribute_text(name));
      *no_add = true;
    }
    return nullptr;
  }
  /* An imported variable is an external reference, extern or not. */
  if (n->code == VAR_DECL && is_attribute_p("dllimport", name)) {
    n->decl.external_flag = 1;
    n->f.public_flag = 1;
  }
  return nullptr;
}

tree i386_pe_handle_shared_attribute(tree *node, tree name, tree args, int flags,
                                     bool *no_add)
{
  (void) args;
  (void) flags;
  if ((*node)->code != VAR_DECL) {
    report_warning("`%s' attribute only applies to variables", attribute_text(name));
    *no_add = true;
  }
  return nullptr;
}

/*  name         min max  decl   type   fntype handler */
const attribute_entry target_attribute_table[] = {
  {"stdcall", 0, 0, false, true, true, ix86_handle_callconv_attribute},
  {"cdecl", 0, 0, false, true, true, ix86_handle_callconv_attribute},
  {"regparm", 1, 1, false, true, true, ix86_handle_regparm_attribute},
  {"dllimport", 0, 0, false, false, false, i386_pe_handle_dll_attribute},
  {"dllexport", 0, 0, false, false, false, i386_pe_handle_dll_attribute},
  {"shared", 0, 0, true, false, false, i386_pe_handle_shared_attribute},
  {nullptr, 0, 0, false, false, false, nullptr},
};

/* va_list walks the stack arguments: a plain pointer to char. */
tree ix86_build_va_list_type(void)
{
  return pointer_type_to(standard_integer_types[SIT_CHAR]);
}

/* Fields keep their natural alignment. */
unsigned ix86_field_alignment(tree field, unsigned computed)
{
  (void) field;
  return computed;
}

static unsigned at_least(unsigned align, unsigned minimum)
{
  return align < minimum ? minimum : align;
}

static bool wide_mode_p(machine_mode m)
{
  return m == XFmode || m == TFmode || m == TImode || m == V4SFmode || m == V4SImode;
}

/* DF wants 64 bits, the 128-bit modes 128. */
static unsigned align_for_mode(machine_mode m, unsigned align)
{
  if (m == DFmode)
    return at_least(align, 64);
  if (wide_mode_p(m))
    return at_least(align, 128);
  return align;
}

unsigned ix86_constant_data_alignment(tree constant, unsigned align)
{
  if (constant->code == REAL_CST)
    return align_for_mode(type_mode(constant->type), align);
  if (constant->code == STRING_CST && constant->str.length >= 31)
    return at_least(align, 256);
  return align;
}

static bool aggregate_type_p(tree type)
{
  tree_code c = type->code;
  return c == ARRAY_TYPE || c == RECORD_TYPE || c == UNION_TYPE || c == QUAL_UNION_TYPE
         || c == SET_TYPE;
}

/* An aggregate's constant size reaches BITS (or is huge). */
static bool constant_size_at_least(tree type, uint64_t bits)
{
  tree size = type->typ.size;
  return size && size->code == INTEGER_CST
         && (int_cst_low(size) >= bits || int_cst_high(size) != 0);
}

/* The alignment rules by kind of type that static and stack data share. */
static unsigned align_by_type_kind(tree type, unsigned align)
{
  switch (type->code) {
  case ARRAY_TYPE:
    return align_for_mode(type_mode(type->type), align);
  case COMPLEX_TYPE:
    if (type_mode(type) == DCmode)
      return at_least(align, 64);
    if (type_mode(type) == XCmode)
      return at_least(align, 128);
    return align;
  case RECORD_TYPE: case UNION_TYPE: case QUAL_UNION_TYPE: {
    tree first = type->typ.values;
    return first ? align_for_mode(decl_mode(first), align) : align;
  }
  case REAL_TYPE: case VECTOR_TYPE: case INTEGER_TYPE:
    return align_for_mode(type_mode(type), align);
  default:
    return align;
  }
}

unsigned ix86_static_data_alignment(tree type, unsigned align)
{
  if (aggregate_type_p(type)) {
    if (constant_size_at_least(type, 256))
      align = at_least(align, 256);
    else if (constant_size_at_least(type, 128))
      align = at_least(align, 128);
  }
  return align_by_type_kind(type, align);
}

/* On the stack, every aggregate of two bytes or more gets 128 bits. */
unsigned ix86_stack_variable_alignment(tree type, unsigned align)
{
  if (aggregate_type_p(type) && constant_size_at_least(type, 16))
    align = at_least(align, 128);
  return align_by_type_kind(type, align);
}
