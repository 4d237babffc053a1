/* passes/postreload.cc: the cleanup after reload: value-numbering CSE over
   hard registers and memory that removes reloads of values a register
   already holds, and the driver that runs the post-reload cleanups. */
#include "passes/passes.h"
#include "base/base.h"
#include "base/flag-options.h"

// Runs the cleanups in a fixed order once reload has finished, with a second CSE scan at the end
// when expensive optimizations are on. A scan goes forward through the insns with cselib tracking
// which locations hold equal values; each insn is simplified against the state before it and then
// entered into that state. Simplification removes sets that change nothing, looks for cheaper
// sources, and turns to the operands only if no source replacement was queued.
void post_reload_cleanup(void)
{
  /* Every rewrite assumes hard registers and strictly valid insns. */
  if (!reload_finished)
    return;
  rtx first = current_first_insn();
  reload_cse_scan(first);
  combine_register_offset_adds();
  rewrite_constant_loads_as_adds(first);
  if (flag_expensive_optimizations)
    reload_cse_scan(first);
}

void reload_cse_scan(rtx first)
{
  cselib_setup();
  alias_tables_setup();
  for (rtx insn = first; insn;) {
    // The successor is read first because simplifying may delete the insn.
    rtx next = insn_next(insn);
    if (rtl_insn_code_p(insn))
      reload_cse_simplify_insn(insn);
    // Scanning comes after simplifying, so lookups see the values from before the insn's own
    // stores, and the tables then record the insn in its final form.
    if (!insn_deleted_p(insn))
      cselib_scan_insn(insn);
    insn = next;
  }
  alias_tables_release();
  cselib_teardown();
}

int set_is_cselib_no_op_p(rtx set)
{
  return rtx_equal_for_cselib_p(set_dest(set), set_src(set));
}

static rtx return_value_reg(rtx set)
{
  rtx dest = set_dest(set);
  return dest->code == REG && dest->integrated ? dest : nullptr;
}

void replace_no_op_set(rtx insn, rtx value)
{
  basic_block bb = block_for_insn(insn);
  // Read before the change, since deleting the insn can move the end of the block.
  bool ends_block = bb && bb->last_insn == insn;
  // A marked return register must still appear as used, so a USE takes the place of the set. The
  // insn code is reset because the old one belonged to the replaced pattern.
  if (value) {
    insn_pattern(insn) = make_rtx_e(USE, VOIDmode, value);
    insn_icode(insn) = -1;
    insn_reg_notes(insn) = nullptr;
  } else {
    delete_insn(insn);
  }
  if (ends_block)
    purge_dead_edges(bb);
}

/* Whether every element of PARALLEL is a no-op SET or a CLOBBER, with at
   most one marked return-value destination (left in *VALUE). */
static bool parallel_is_no_op_p(rtx body, rtx *value)
{
  *value = nullptr;
  for (int i = rtx_vec_length(body, 0) - 1; i >= 0; i--) {
    rtx x = rtx_vec_elt(body, 0, i);
    if (x->code == CLOBBER)
      continue;
    if (x->code != SET || !set_is_cselib_no_op_p(x))
      return false;
    if (rtx r = return_value_reg(x)) {
      // The USE left behind can name only one register.
      if (*value)
        return false;
      *value = r;
    }
  }
  return true;
}

void reload_cse_simplify_insn(rtx insn)
{
  rtx body = insn_pattern(insn);
  int count = 0;
  if (body->code == SET) {
    count = reload_cse_simplify_set_source(body, insn);
    if (count == 0 && set_is_cselib_no_op_p(body)) {
      replace_no_op_set(insn, return_value_reg(body));
      return;
    }
  } else if (body->code == PARALLEL) {
    rtx value;
    // Tested before any source change is queued, so the insn is not replaced while changes to it
    // are pending.
    if (parallel_is_no_op_p(body, &value)) {
      replace_no_op_set(insn, value);
      return;
    }
    for (int i = rtx_vec_length(body, 0) - 1; i >= 0; i--)
      if (rtx_vec_elt(body, 0, i)->code == SET)
        count += reload_cse_simplify_set_source(rtx_vec_elt(body, 0, i), insn);
  } else {
    return;
  }
  if (count > 0)
    apply_pending_changes();
  else
    reload_cse_simplify_operands(insn);
}

/* Cost of loading SRC into a register of class DCLASS. */
static int source_cost(rtx src, reg_class dclass)
{
  if (src->code == MEM)
    return ix86_reg_memory_move_cost(rtx_mode_of(src), dclass, 1);
  return expression_cost_estimate(src, SET);
}

int reload_cse_simplify_set_source(rtx set, rtx insn)
{
  rtx src = set_src(set);
  int d = effective_regno(set_dest(set));
  if (d < 0 || d >= FIRST_PSEUDO_REGISTER || has_side_effects_p(src) || effective_regno(src) >= 0)
    return 0;
  reg_class dclass = regno_class_map[d];
  int cost = source_cost(src, dclass);
  // The destination's mode is used because an integer constant carries none of its own.
  cselib_val *v = cselib_find_value(src, rtx_mode_of(set_dest(set)), 0);
  if (!v)
    return 0;
  int queued = 0;
  for (cselib_location *l = v->locations; l; l = l->next) {
    rtx loc = l->loc;
    int c;
    // A constant that refers to a cselib value has meaning only inside the tables and cannot go
    // into an insn.
    if (constant_rtx_p(loc) && !mentions_cselib_value_p(loc))
      c = expression_cost_estimate(loc, SET);
    else if (loc->code == REG && reg_number(loc) < FIRST_PSEUDO_REGISTER)
      c = ix86_reg_copy_cost(rtx_mode_of(loc), regno_class_map[reg_number(loc)], dclass);
    else
      continue;
    // A register wins a tie, a constant must be strictly cheaper. If the source costs 6, a
    // constant at 4 is queued, and a register at 4 later in the list then overrides it, the last
    // change queued for the slot being the one that stands. The copy keeps the insn from sharing
    // an rtx with the tables.
    if (c < cost || (c == cost && loc->code == REG && src->code != REG)) {
      validate_change(insn, &set_src(set), copy_rtx(loc), 1);
      cost = c;
      queued = 1;
    }
  }
  return queued;
}
