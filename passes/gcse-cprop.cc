/* passes/gcse-cprop.cc: global constant and copy propagation: the sets of
   a pseudo from a constant or another pseudo that are available on entry
   to a block replace the uses the block has not set before; in the last
   pass of the entry constants also fold conditional jumps. */
#include "passes/gcse-internal.h"

// Works on facts that hold at block entry. one_propagation_pass builds the set table, solves which
// entries are available at each block, and walks the blocks, emptying the walk sets at each start.
// cprop_insn gathers registers the insn reads into use_list and asks find_avail_set for a
// replacement, which goes into the insn, its note or, for a conditional jump, its condition. An
// insn's own sets are noted only after it has been handled, because its uses still see the earlier
// values.
enum { MAX_USES = 8 };

// Filled through a callback, and restarted for each insn by cprop_insn. A ninth use is dropped,
// which only loses a chance to propagate.
static rtx use_list[MAX_USES];
static int use_count;
static int const_props, copy_props;
/* Per block: the set-table entries available on entry. */
static bitvec **cprop_available_in;

static void collect_uses(rtx x)
{
repeat:
  if (!x)
    return;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  // These forms can change the register they name, or write only part of it, so uses inside them
  // are not offered for replacement.
  case STRICT_LOW_PART: case SIGN_EXTRACT: case ZERO_EXTRACT: case PRE_DEC: case PRE_INC:
  case POST_DEC: case POST_INC: case PRE_MODIFY: case POST_MODIFY:
    return;
  case SUBREG:
    if (mode_bits(rtx_mode_of(subreg_inner(x))) > 64)
      return;
    break;
  case REG:
    if (use_count < MAX_USES)
      use_list[use_count++] = x;
    return;
  default:
    break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (i == 0) {
        x = rtx_op(x, 0);
        goto repeat;
      }
      collect_uses(rtx_op(x, i));
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        collect_uses(rtx_vec_elt(x, i, j));
    }
  }
}

static void collect_use_at(rtx *location, void *data)
{
  (void) data;
  collect_uses(*location);
}

// Follows copies back from regno through the sets available on entry and returns the last usable
// one, or null. With r100 = r101 and r101 = 5 both available, a use of r100 yields the entry r101
// = 5, even if r101 has been set in this block since, as both sets describe values at entry.
static gcse_expression *find_avail_set(int regno, rtx insn)
{
  basic_block bb = block_for_insn(insn);
  gcse_expression *result = nullptr;
  // The bound ends a cycle such as r100 = r101 with r101 = r100, where each step finds another
  // available set.
  for (int steps = 0; steps <= (int) gcse_set_table.entry_count; steps++) {
    gcse_expression *e = find_register_set(regno, nullptr);
    while (e && !bitvec_bit_p(cprop_available_in[bb->index], (uint32_t) e->index))
      e = next_register_set(regno, e);
    if (!e)
      break;
    if (rtx_code_of(e->expression) != SET)
      abort_here("gcse");
    rtx src = set_src(e->expression);
    if (gcse_constant_p(src) || operands_untouched_p(src, insn))
      result = e;
    if (rtx_code_of(src) != REG)
      break;
    regno = reg_number(src);
  }
  return result;
}

static int substitute_register_in_insn(rtx reg, rtx to, rtx insn)
{
  rtx note = lookup_equiv_or_equal_note(insn);
  rtx set = rtl_insn_code_p(insn) ? single_set_of(insn) : nullptr;
  int success = replace_in_insn_sources_validated(reg, to, insn);
  rtx replaced = nullptr;
  if (!success && set) {
    replaced = replace_and_resimplify(set_src(set), reg, to);
    if (!rtx_equal_p(replaced, set_src(set))
        && validate_change(insn, &set_src(set), replaced, 0))
      success = 1;
  }
  // When the insn cannot take the value, a note still records it, as a copy so that no expression
  // is shared. Success stays 0, so this is not reported as a change.
  if (!success && !note && set) {
    note = set_unique_reg_note(insn, REG_EQUAL, copy_rtx(replaced));
  } else if (note) {
    list_value(note) = replace_and_resimplify(list_value(note), reg, to);
  }
  if (note && rtx_code_of(list_value(note)) == REG)
    remove_note(insn, note);
  return success;
}

// Folds the jump's source with the constant. If it becomes pc, the branch is never taken and the
// jump is deleted; if it becomes a label, the jump is unconditional and needs a barrier after it.
// Either way an outgoing edge may be dead, so edges are purged last.
static int propagate_into_jump(basic_block bb, rtx jump, rtx reg, rtx constant)
{
  rtx pattern = insn_pattern(jump);
  rtx src = set_src(pattern);
  rtx v = replace_and_resimplify(src, reg, constant);
  if (rtx_equal_p(v, src))
    return 0;
  if (v == pc_rtx()) {
    delete_insn(jump);
  } else {
    if (!validate_change(jump, &set_src(pattern), v, 0))
      return 0;
    if (rtx_code_of(set_src(pattern)) == LABEL_REF)
      emit_barrier_following(jump);
  }
  gcse_result = 1;
  const_props++;
  if (gcse_dump) {
    fprintf(gcse_dump, "CONST-PROP: Replacing reg %d in insn %d with constant ", reg_number(reg),
            insn_uid(jump));
    print_rtx_at_indent(gcse_dump, constant, 0);
    fprintf(gcse_dump, "\n");
  }
  purge_dead_edges(bb);
  return 1;
}

static int cprop_insn(basic_block bb, rtx insn, int jumps)
{
  if (!rtl_insn_code_p(insn))
    return 0;
  use_count = 0;
  for_each_use_loc(&insn_pattern(insn), collect_use_at, nullptr);
  if (rtx note = lookup_equiv_or_equal_note(insn))
    collect_uses(list_value(note));
  rtx uses[MAX_USES];
  int n_uses = use_count;
  for (int i = 0; i < n_uses; i++)
    uses[i] = use_list[i];
  int changed = 0;
  for (int i = 0; i < n_uses; i++) {
    rtx reg = uses[i];
    int regno = reg_number(reg);
    // Registers from the limit up are outside what the tables cover, and one set earlier in the
    // block no longer holds its entry value.
    if (regno >= gcse_register_limit || !operands_untouched_p(reg, insn))
      continue;
    gcse_expression *e = find_avail_set(regno, insn);
    if (!e)
      continue;
    if (rtx_code_of(e->expression) != SET)
      abort_here("gcse");
    rtx src = set_src(e->expression);
    if (gcse_constant_p(src)) {
      if (rtx_code_of(insn) == INSN && substitute_register_in_insn(reg, src, insn)) {
        changed = 1;
        const_props++;
        if (gcse_dump) {
          fprintf(gcse_dump, "CONST-PROP: Replacing reg %d in ", regno);
          fprintf(gcse_dump, "insn %d with constant ", insn_uid(insn));
          print_rtx_at_indent(gcse_dump, src, 0);
          fprintf(gcse_dump, "\n");
        }
        if (insn_deleted_p(insn))
          return 1;
      } else if (jumps && rtx_code_of(insn) == JUMP_INSN && bare_jump_p(insn)
                 && !unconditional_label_jump_p(insn)) {
        if (propagate_into_jump(bb, insn, reg, src))
          return 1;
      }
    } else if (rtx_code_of(src) == REG && reg_number(src) >= FIRST_VIRTUAL_REGNO
               && reg_number(src) != regno) {
      if (substitute_register_in_insn(reg, src, insn)) {
        changed = 1;
        copy_props++;
        if (gcse_dump) {
          fprintf(gcse_dump, "COPY-PROP: Replacing reg %d in insn %d", regno, insn_uid(insn));
          fprintf(gcse_dump, " with reg %d\n", reg_number(src));
        }
      }
    }
  }
  return changed;
}

int one_propagation_pass(int pass, int jumps)
{
  const_props = copy_props = 0;
  size_table(&gcse_set_table, 1);
  build_set_table();
  if (gcse_dump)
    dump_gcse_table(gcse_dump, "SET", &gcse_set_table);
  int changed = 0;
  uint32_t n = gcse_set_table.entry_count;
  if (n) {
    uint32_t blocks = (uint32_t) n_basic_blocks;
    bitvec **altered = bitvec_create_vector(blocks, n);
    bitvec **computed = bitvec_create_vector(blocks, n);
    bitvec **out = bitvec_create_vector(blocks, n);
    cprop_available_in = bitvec_create_vector(blocks, n);
    // altered gets a bit where a block sets the destination or a source register of an entry,
    // computed where the set is still valid at the block's end.
    compute_block_properties(altered, computed, nullptr, 1);
    solve_availability(computed, altered, out, cprop_available_in);
    for (int b = 1; b < n_basic_blocks; b++) {
      basic_block bb = basic_block_at(b);
      reset_walk_sets();
      for (rtx insn = bb->first_insn; insn && insn != insn_next(bb->last_insn);) {
        rtx next = insn_next(insn);
        if (rtl_insn_code_p(insn)) {
          changed |= cprop_insn(bb, insn, jumps);
          if (!insn_deleted_p(insn) && rtx_code_of(insn) != NOTE)
            note_insn_sets(insn);
        }
        // A deleted insn is left through the successor saved before. Otherwise the link is read
        // again: a barrier just put after a folded jump is then what follows last_insn, and the
        // walk stops there instead of running on into the next block.
        if (insn_deleted_p(insn) || !insn_next(insn))
          insn = next;
        else
          insn = insn_next(insn);
      }
    }
    if (gcse_dump)
      fprintf(gcse_dump, "\n");
    free(altered);
    free(computed);
    free(out);
    free(cprop_available_in);
    cprop_available_in = nullptr;
  }
  free_table_buckets(&gcse_set_table);
  if (gcse_dump) {
    fprintf(gcse_dump, "CPROP of %s, pass %d: %d bytes needed, ", gcse_function_name(), pass,
            (int) gcse_bytes);
    fprintf(gcse_dump, "%d const props, %d copy props\n\n", const_props, copy_props);
  }
  return changed;
}
