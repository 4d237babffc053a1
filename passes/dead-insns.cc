/* passes/dead-insns.cc: the sweep of trivially dead insns: sets of pseudo
   registers that nothing reads and copies of a location to itself go, in
   one backward walk driven by per-register use counts, so that a chain of
   dead insns goes in a single sweep.  Libcall blocks go or stay whole. */
#include "passes/passes-internal.h"
#include "base/base.h"
#include "expand/expand.h"

// Adds increment to counts[r] for the registers x reads: the sweep passes 1 to build the table and
// -1 to take a doomed insn out again. dest is the register being set by the enclosing SET; reads
// of it are skipped.
static void count_register_uses(rtx x, int *counts, int limit, rtx dest, int increment)
{
  while (x) {
    rtx_code code = rtx_code_of(x);
    switch (code) {
    case REG:
      if (x != dest && reg_number(x) < limit)
        counts[reg_number(x)] += increment;
      return;
    case PC: case CC0: case CONST: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
    case SYMBOL_REF: case LABEL_REF:
      return;
    // Clobbering a register is no read of it, but clobbering memory reads the registers in the
    // address.
    case CLOBBER:
      if (rtx_code_of(rtx_op(x, 0)) == MEM)
        count_register_uses(mem_address(rtx_op(x, 0)), counts, limit, nullptr, increment);
      return;
    case SET:
      if (rtx_code_of(set_dest(x)) != REG)
        count_register_uses(set_dest(x), counts, limit, nullptr, increment);
      // With (set r100 (plus r100 1)) counts[100] stays as it was, so a register that only feeds
      // itself can still reach zero. A source with side effects keeps its insn alive, so there the
      // read counts.
      count_register_uses(set_src(x), counts, limit,
                          has_side_effects_p(set_src(x)) ? nullptr : set_dest(x), increment);
      return;
    case CALL_INSN:
      count_register_uses(call_usage(x), counts, limit, nullptr, increment);
      [[fallthrough]];
    case INSN: case JUMP_INSN:
      count_register_uses(insn_pattern(x), counts, limit, dest, increment);
      x = insn_reg_notes(x);
      dest = nullptr;
      continue;
    case EXPR_LIST: case INSN_LIST:
      // A REG_EQUAL value counts as a read because collapse_libcall_block may make it the insn's
      // source; its registers must still be set by then.
      if (code == EXPR_LIST && list_value(x)
          && (note_kind_of_list(x) == REG_EQUAL
              || (note_kind_of_list(x) != REG_NONNEG && rtx_code_of(list_value(x)) == USE)))
        count_register_uses(list_value(x), counts, limit, nullptr, increment);
      x = list_next(x);
      dest = nullptr;
      continue;
    default: {
      const char *fmt = rtx_format(code);
      for (int i = rtx_length(code) - 1; i >= 0; i--) {
        if (fmt[i] == 'e')
          count_register_uses(rtx_op(x, i), counts, limit, dest, increment);
        else if (fmt[i] == 'E')
          for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
            count_register_uses(rtx_vec_elt(x, i, j), counts, limit, dest, increment);
      }
      return;
    }
    }
  }
}

static bool set_needed_p(rtx set, const int *counts, int limit)
{
  if (set_is_no_op_p(set))
    return false;
  rtx dest = set_dest(set);
  if (rtx_code_of(dest) != REG)
    return true;
  int r = reg_number(dest);
  rtx arg_pointer = current_function_record ? current_function_record->internal_argument_pointer
                                            : nullptr;
  // Hard registers are kept whatever their count, and a register at or above limit has no slot in
  // counts, so the range tests must come before the index.
  return !(r >= FIRST_PSEUDO_REGISTER && r < limit && counts[r] == 0
           && !has_side_effects_p(set_src(set)) && dest != arg_pointer);
}

static bool insn_needed_p(rtx insn, const int *counts, int limit)
{
  rtx pat = insn_pattern(insn);
  if (rtx_code_of(pat) == SET)
    return set_needed_p(pat, counts, limit);
  if (rtx_code_of(pat) != PARALLEL)
    return true;
  for (int i = rtx_vec_length(pat, 0) - 1; i >= 0; i--) {
    rtx e = rtx_vec_elt(pat, 0, i);
    if (rtx_code_of(e) == SET) {
      if (set_needed_p(e, counts, limit))
        return true;
    } else if (rtx_code_of(e) != CLOBBER && rtx_code_of(e) != USE)
      return true;
  }
  // Reached when no SET in the PARALLEL is needed and the rest is only CLOBBER or USE.
  return false;
}

// Tries to make the block's last insn compute the REG_EQUAL value directly. True means the other
// insns of the block can go; on false the block must stay whole.
static bool collapse_libcall_block(rtx insn)
{
  rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr);
  rtx set = single_set_of(insn);
  if (!note || !set)
    return false;
  /* Values wider than a word keep their blocks: the whole-value source
     selects the SSE forms of the 128-bit operations, and reload then
     loads a 128-bit constant straight into an SSE register, which no
     move pattern accepts. */
  if (mode_bytes(rtx_mode_of(set_dest(set))) > 8)
    return false;
  rtx value = simplify_by_rtx_class(list_value(note));
  if (!value)
    value = list_value(note);
  if (!validate_change(insn, &set_src(set), value, 0))
    return false;
  // The insn no longer ends a block, so the marker goes.
  if (rtx r = lookup_insn_note(insn, REG_RETVAL, nullptr))
    remove_note(insn, r);
  return true;
}

void sweep_dead_insns(void)
{
  rtx first = current_first_insn();
  int limit = reg_number_limit();
  if (!first)
    return;
  int *counts = (int *) calloc_or_exit((size_t) (limit > 0 ? limit : 1), sizeof(int));
  for (rtx insn = following_real_insn(first); insn; insn = following_real_insn(insn))
    count_register_uses(insn, counts, limit, nullptr, 1);
  rtx insn = current_last_insn();
  if (insn && !rtl_insn_code_p(insn))
    insn = preceding_real_insn(insn);
  bool inside_libcall = false, libcall_retired = false;
  while (insn) {
    // Fetched first, since insn may be deleted below.
    rtx prev = preceding_real_insn(insn);
    bool needed;
    // Walking backward, the REG_RETVAL insn is met before the rest of its block, so its outcome
    // decides for all of them.
    if (lookup_insn_note(insn, REG_RETVAL, nullptr)) {
      inside_libcall = true;
      needed = true;
      libcall_retired = collapse_libcall_block(insn);
    } else if (inside_libcall)
      needed = !libcall_retired;
    else
      needed = insn_needed_p(insn, counts, limit);
    bool starts_libcall = lookup_insn_note(insn, REG_LIBCALL, nullptr) != nullptr;
    if (!needed) {
      // If r101 = r100 + 1 goes and held the only read of r100, counts[100] drops from 1 to 0 and
      // the earlier insn setting r100 goes later in this same walk.
      count_register_uses(insn, counts, limit, nullptr, -1);
      delete_insn_and_dependents(insn);
    }
    // Reset only after the block's first insn has been handled, so that it shares the block's
    // fate.
    if (starts_libcall)
      inside_libcall = libcall_retired = false;
    insn = prev;
  }
  free(counts);
}
