/* tree/standins.cc: the C front end's services under the names the tree
   layer calls them by, and STAND-INS for services of subsystems that do
   not provide them yet (expansion, function and output layers, the RTL
   layer's real constants): the least the tree layer needs of each, to be
   replaced by the real service when its subsystem lands. */
#include "tree/tree.h"

#include "support/support.h"
#include "toplevel/toplevel.h"
#include "tree/tree-internal.h"
#include "c/c.h"

int standin_keep_pending_sizes = 1;
const char *standin_first_global_object_name;
const char *standin_weak_global_object_name;


/* The C front end's services, reached through the names the tree layer
   calls them by. */
tree standin_convert_to_type(tree type, tree expr) { return convert_to_type(type, expr); }

tree standin_type_for_mode(machine_mode mode, int unsignedp)
{
  return c_type_for_machine_mode(mode, unsignedp);
}

tree standin_type_for_precision(unsigned bits, int unsignedp)
{
  return c_type_for_precision(bits, unsignedp);
}

void standin_incomplete_type_error(tree expr, tree type) { incomplete_type_error(expr, type); }

/* A declaration that writes a format attribute of its own keeps the
   library defaults of the formatted functions off (see c/c-common.cc). */
void standin_add_default_attributes(tree decl, tree attributes)
{
  library_format_defaults_suppressed = lookup_attribute("format", attributes) != nullptr;
  c_add_default_attributes(decl, 0);
  library_format_defaults_suppressed = 0;
}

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
