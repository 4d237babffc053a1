/* config/i386/i386-varargs.cc: __builtin_va_start and __builtin_va_arg.
   Every argument of a variadic call is on the stack, so va_list is a
   pointer that walks the incoming argument area slot by slot. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

namespace {

tree long_constant(int64_t value)
{
  tree c = make_int_constant((uint64_t) value, value < 0 ? -1 : 0);
  c->type = standard_integer_types[SIT_LONG];
  return c;
}

/* AP := VALUE, expanded for its side effect. */
void expand_ap_assignment(tree ap, tree value)
{
  tree t = build(MODIFY_EXPR, ap->type, ap, value);
  t->f.side_effects_flag = 1;
  target_expander->expand_expr(t, const0_rtx(), VOIDmode, MODIFIER_NORMAL);
}

}  // namespace

/* The old-style convention's last named parameter is the dummy word that
   starts the anonymous arguments: ap starts at it. */
void ix86_expand_va_start(int stdarg, tree ap, rtx next_argument)
{
  if (!stdarg)
    next_argument = target_expander->add_constant_to_rtx(next_argument, -8);
  expand_ap_assignment(ap, target_expander->build_tree_from_rtx(ap->type, next_argument));
}

rtx ix86_expand_va_arg(tree ap, tree type)
{
  int64_t size = type_size_bytes_int(type);
  int64_t rounded = size < 0 || size > INT64_MAX - 7 ? 0 : (size + 7) & ~(int64_t) 7;
  tree t = ap;
  unsigned boundary = ix86_arg_alignment(VOIDmode, type) / 8;
  if (boundary > 8) {
    t = build(PLUS_EXPR, ap->type, t, long_constant(boundary - 1));
    t = build(BIT_AND_EXPR, ap->type, t, long_constant(-(int64_t) boundary));
  }
  rtx address = target_expander->copy_to_mode_reg(
      DImode, target_expander->expand_expr(t, nullptr, DImode, MODIFIER_NORMAL));
  if (rounded)
    expand_ap_assignment(ap, build(PLUS_EXPR, ap->type, t, long_constant(rounded)));
  return address;
}
