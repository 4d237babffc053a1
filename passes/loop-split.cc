/* passes/loop-split.cc: induction variable splitting for unrolled loops:
   which basic induction variables the copies of a loop body may compute
   from the value at the start of the unrolled group plus a constant, so
   that the copies do not form one chain of dependent additions.  Only
   the register of a biv stepped by constant additions in a loop left
   through its final test alone is split, in modulo unrolling. */
#include "passes/loop-internal.h"
#include "base/base.h"

rtx *split_reg_values;
int32_t *split_reg_update_counts;
int split_reg_count;

namespace {

/* Every step of C adds a constant to the register itself. */
bool plain_steps_p(const iv_class *c)
{
  for (const iv_record *s = c->steps; s; s = s->next) {
    rtx set = s->insn->code == INSN ? single_set_of(s->insn) : nullptr;
    if (!set || set_dest(set)->code != REG || reg_number(set_dest(set)) != (int) c->regno)
      return false;
    rtx src = set_src(set);
    if (src->code != PLUS || rtx_op(src, 0)->code != REG
        || reg_number(rtx_op(src, 0)) != (int) c->regno || rtx_op(src, 1)->code != CONST_INT)
      return false;
  }
  return c->steps != nullptr;
}

}  // namespace

int find_splittable_regs(loop *l, int kind, int unroll)
{
  (void) unroll;
  int result = 0;
  if (kind != UNROLL_MODULO || notes_of(l)->exit_count)
    return 0;
  for (iv_class *c = loop_record(l)->iv_classes; c; c = c->next) {
    rtx increment = biv_class_increment(c);
    if (!increment || increment->code != CONST_INT || (int) c->regno >= split_reg_count)
      continue;
    if (!plain_steps_p(c))
      continue;
    split_reg_values[c->regno] = const0_rtx();
    split_reg_update_counts[c->regno] = c->step_count;
    result += c->step_count;
    if (loop_dump_stream)
      fprintf(loop_dump_stream, "Biv %d safe to split.\n", c->regno);
  }
  return result;
}
