/* tree/standins.cc: STAND-INS for services of subsystems that do not
   provide them yet (C front end, expansion, function and output layers,
   the RTL layer's real constants): the least the tree layer needs of
   each, to be replaced by the real service when its subsystem lands. */
#include "tree/tree.h"

#include "support/support.h"
#include "toplevel/toplevel.h"
#include "tree/tree-internal.h"
#include "tree/fold-internal.h"

int standin_keep_pending_sizes = 1;
const char *standin_first_global_object_name;
const char *standin_weak_global_object_name;


/* The C front end's conversion; the folder's stand-in does the dispatch
   by target type until the front end exists. */
tree standin_convert_to_type(tree type, tree expr)
{
  return standin_c_convert(type, expr);
}

/* The C integer types (signed, unsigned) in the C front end's order of
   preference. */
static const standard_integer_index c_integer_order[][2] = {
    {SIT_INT, SIT_UNSIGNED}, {SIT_SIGNED_CHAR, SIT_UNSIGNED_CHAR},
    {SIT_SHORT, SIT_UNSIGNED_SHORT}, {SIT_LONG, SIT_UNSIGNED_LONG},
    {SIT_LONG_LONG, SIT_UNSIGNED_LONG_LONG}};

/* The C types by mode in the C front end's order of preference: int,
   signed char, short, long, long long, the 8- to 128-bit types, the real
   and complex types, then the vector types. */
tree standin_type_for_mode(machine_mode mode, int unsignedp)
{
  for (const auto &pair : c_integer_order) {
    tree t = standard_integer_types[pair[unsignedp ? 1 : 0]];
    if (t && type_mode(t) == mode)
      return t;
  }
  for (int i = 0; i < 5; i++) {
    tree t = standard_nodes[(unsignedp ? SN_UINTQI : SN_INTQI) + i];
    if (t && type_mode(t) == mode)
      return t;
  }
  static const standard_node_index others[] = {
      SN_FLOAT, SN_DOUBLE, SN_LONG_DOUBLE, SN_COMPLEX_FLOAT, SN_COMPLEX_DOUBLE,
      SN_COMPLEX_LONG_DOUBLE};
  for (standard_node_index i : others)
    if (standard_nodes[i] && type_mode(standard_nodes[i]) == mode)
      return standard_nodes[i];
  for (int i = SN_V4SI_UNSIGNED; i <= SN_V16QI; i++) {
    tree t = standard_nodes[i];
    if (t && type_mode(t) == mode
        && (mode_class(mode) == MODE_CLASS_VECTOR_FLOAT
            || (bool) t->type->f.unsigned_flag == (bool) unsignedp))
      return t;
  }
  return nullptr;
}

tree standin_type_for_precision(unsigned bits, int unsignedp)
{
  for (const auto &pair : c_integer_order) {
    tree t = standard_integer_types[pair[unsignedp ? 1 : 0]];
    if (t && t->typ.precision == bits)
      return t;
  }
  for (int i = 0; i < 5; i++) {
    tree t = standard_nodes[(unsignedp ? SN_UINTQI : SN_INTQI) + i];
    if (t && t->typ.precision >= bits)
      return t;
  }
  return nullptr;
}

void standin_incomplete_type_error(tree, tree) {}
void standin_add_default_attributes(tree, tree) {}

void standin_declare_weak(tree decl)
{
  if (!decl->f.public_flag)
    error_about_decl(decl, "weak declaration of `%s' must be public");
  warning_about_decl(decl, "weak declaration of `%s' not supported");
}

void standin_expand_size(tree) {}

ereal_value standin_real_constant(int which)
{
  static const char *const texts[4] = {"0", "1", "2", "-1"};
  static ereal_value values[4];
  static bool made;
  if (!made) {
    for (int i = 0; i < 4; i++)
      values[i] = real_parse_for_mode(texts[i], DFmode);
    made = true;
  }
  return values[which];
}
