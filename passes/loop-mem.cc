/* passes/loop-mem.cc: memory hoisting in loops: each memory location the
   loop refers to at an invariant address that nothing else in the loop
   may alias lives in a new ("shadow") register across the loop, loaded
   once before it (or set from a value the code before the loop is known
   to have stored there) and stored back once after it when written; the
   registers that merely copy a shadow register are then replaced by it. */
#include "passes/loop-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "base/flag-options.h"

#include <cstdlib>
#include <cstring>

namespace {

enum { first_mem_table_size = 32 };

int mem_varies_in_loop(rtx x, int for_alias)
{
  return rtx_not_invariant_p(x, for_alias);
}

/* Queues, in the change group, the replacement of every MEM of INSN
   equal to MEM by REG. */
void replace_loop_mems(rtx insn, rtx mem, rtx reg)
{
  queue_replacements_in(&insn_pattern(insn), mem, reg, insn);
}

/* Queues the replacement of register REG in INSN by REPLACEMENT (only
   where it stands in REG's own mode). */
void replace_loop_regs(rtx insn, rtx reg, rtx replacement)
{
  queue_replacements_in(&insn_pattern(insn), reg, replacement, insn);
}

/* Drops the value notes of INSN that mention X: what they state about
   memory or a replaced register no longer holds inside the loop. */
void drop_notes_mentioning(rtx insn, rtx x)
{
  for (rtx note = insn_reg_notes(insn), next; note; note = next) {
    next = list_next(note);
    reg_note_kind kind = (reg_note_kind) note->mode;
    if ((kind == REG_EQUAL || kind == REG_EQUIV) && rtx_mentioned_in_p(x, list_value(note)))
      remove_note(insn, note);
  }
}

bool real_insn_p(rtx insn)
{
  return insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN;
}

reg_info_record *info_of(int regno)
{
  return (uint64_t) regno < register_info_count ? reg_info((uint64_t) regno) : nullptr;
}

int asm_seen;

int note_asm(rtx *location, void *)
{
  if (*location && (*location)->code == ASM_OPERANDS) {
    asm_seen = 1;
    return 1;
  }
  return 0;
}

/* The insn refers to MEM where a register cannot stand for it: in an asm
   or in a call's usage list. */
bool mem_needed_in_place_p(rtx insn, rtx mem)
{
  if (insn->code == CALL_INSN && call_usage(insn) && rtx_mentioned_in_p(mem, call_usage(insn)))
    return true;
  if (!rtx_mentioned_in_p(mem, insn_pattern(insn)))
    return false;
  asm_seen = 0;
  walk_rtx_tree(&insn_pattern(insn), note_asm, nullptr);
  return asm_seen;
}

bool set_in_loop_once_p(const loop *l, rtx reg, int reg_limit)
{
  if (!reg || reg->code != REG)
    return false;
  int regno = reg_number(reg);
  return regno >= FIRST_PSEUDO_REGISTER && regno < reg_limit
         && regno < loop_record(l)->regs.count
         && loop_reg(l, regno).set_count_before_motion == 1;
}

struct store_seen {
  rtx reg;
  int stored;
};

void note_reg_stored(rtx dest, rtx, void *data)
{
  store_seen *seen = (store_seen *) data;
  while (dest->code == SUBREG || dest->code == STRICT_LOW_PART || dest->code == ZERO_EXTRACT
         || dest->code == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  if (dest->code == REG && reg_number(dest) == reg_number(seen->reg))
    seen->stored = 1;
}

void try_copy_prop(const loop *l, rtx replacement, int regno)
{
  const loop_notes *notes = notes_of(l);
  rtx reg_rtx = nullptr;
  rtx init_insn = nullptr;
  rtx last_walked = nullptr;
  bool init_is_first_use = false;
  bool last_use_replaced = false;
  reg_info_record *info = info_of(regno);
  for (rtx insn = loop_insn_after(l, notes->scan_start); insn; insn = loop_insn_after(l, insn)) {
    if (insn->code == CODE_LABEL && init_insn)
      break;
    if (!real_insn_p(insn))
      continue;
    rtx set = single_set_of(insn);
    if (set && set_dest(set)->code == REG && reg_number(set_dest(set)) == regno) {
      if (init_insn)
        abort_with_location("loop", __LINE__, "try_copy_prop");
      init_insn = insn;
      reg_rtx = set_dest(set);
      init_is_first_use = info && info->first_uid == insn_uid(insn);
    } else if (init_insn) {
      last_walked = insn;
      replace_loop_regs(insn, reg_rtx, replacement);
      if (info && info->last_uid == insn_uid(insn))
        last_use_replaced = true;
      store_seen seen = {replacement, 0};
      for_each_store(insn_pattern(insn), note_reg_stored, &seen);
      if (seen.stored) {
        if (rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr))
          if (rtx_mentioned_in_p(replacement, list_value(note)))
            remove_note(insn, note);
        break;
      }
    }
  }
  if (!init_insn)
    abort_with_location("loop", __LINE__, "try_copy_prop");
  if (!apply_pending_changes())
    return;
  /* What the notes said of the register now holds of its replacement
     only where it was replaced; drop what might mislead. */
  for (rtx insn = loop_insn_after(l, init_insn); insn; insn = loop_insn_after(l, insn)) {
    if (insn->code == CODE_LABEL)
      break;
    if (!real_insn_p(insn))
      continue;
    drop_notes_mentioning(insn, reg_rtx);
    /* A use in another mode stays: the register is still needed. */
    if (find_reg_with_regno(regno, insn_pattern(insn)))
      last_use_replaced = false;
    if (insn == last_walked)
      break;
  }
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "  Replaced reg %d", regno);
  if (init_is_first_use && last_use_replaced) {
    rtx first = init_insn;
    if (rtx retval = lookup_insn_note(init_insn, REG_RETVAL, nullptr))
      first = list_value(retval);
    for (rtx insn = first;;) {
      rtx next = insn_next(insn);
      if (loop_dump_stream)
        fprintf(loop_dump_stream, ", deleting init_insn (%d)", insn_uid(insn));
      bool last = insn == init_insn;
      delete_insn(insn);
      if (last || !next)
        break;
      insn = next;
    }
  }
  if (loop_dump_stream)
    fputs(".\n", loop_dump_stream);
}

void try_swap_copy_prop(const loop *l, rtx replacement, int regno)
{
  const loop_notes *notes = notes_of(l);
  rtx found = nullptr;
  for (rtx insn = loop_insn_after(l, notes->scan_start); insn; insn = loop_insn_after(l, insn)) {
    if (!real_insn_p(insn))
      continue;
    rtx set = single_set_of(insn);
    if (set && set_dest(set) == replacement && set_src(set)->code == REG
        && reg_number(set_src(set)) == regno) {
      found = insn;
      break;
    }
  }
  if (!found)
    return;
  rtx prev = insn_prev(found);
  if (!prev || !real_insn_p(prev))
    return;
  rtx prev_set = single_set_of(prev);
  if (!prev_set || set_dest(prev_set)->code != REG || reg_number(set_dest(prev_set)) != regno)
    return;
  rtx set = single_set_of(found);
  rtx reg_rtx = set_src(set);
  validate_change(prev, &set_dest(prev_set), replacement, 1);
  validate_change(found, &set_dest(set), reg_rtx, 1);
  validate_change(found, &set_src(set), replacement, 1);
  if (!apply_pending_changes())
    return;
  if (loop_dump_stream)
    fprintf(loop_dump_stream, "  Swapped set of reg %d at %d with reg %d at %d.\n", regno,
            insn_uid(found), reg_number(replacement), insn_uid(prev));
  reg_info_record *info = info_of(regno);
  if (info && info->first_uid == insn_uid(prev))
    info->first_uid = insn_uid(found);
  try_copy_prop(l, replacement, regno);
}

/* Every LABEL_REF to the label in DATA[0] now names the one in DATA[1]. */
int replace_label_cb(rtx *location, void *data)
{
  rtx *labels = (rtx *) data;
  rtx x = *location;
  if (x && x->code == LABEL_REF && label_ref_label(x) == labels[0]) {
    label_ref_label(x) = labels[1];
    label_use_count(labels[1])++;
    label_use_count(labels[0])--;
  }
  return 0;
}

/* Nothing in the body may make the loop's memory hoisting unsafe as a
   whole: a computed jump or one that leaves the loop elsewhere than to
   END_LABEL.  Sets *MAYBE_NEVER when some insn of the body may not run
   on every iteration. */
bool body_safe_p(const loop *l, rtx end_label, int *maybe_never)
{
  const loop_notes *notes = notes_of(l);
  int next_maybe_never = 0;
  *maybe_never = 0;
  for (rtx insn = loop_insn_after(l, notes->scan_start); insn; insn = loop_insn_after(l, insn)) {
    if (insn->code == CODE_LABEL) {
      *maybe_never = 1;
    } else if (insn->code == JUMP_INSN) {
      rtx label = jump_label(insn);
      bool back_jump = notes->top_label && label == notes->top_label
                       && insn_next(insn) && insn_next(insn_next(insn)) == notes->end_note
                       && unconditional_jump_p(insn);
      if (back_jump)
        continue;
      if (!label)
        return false;
      if (label != end_label
          && (!has_luid(label) || luid_of(label) < luid_of(notes->start_note)
              || luid_of(label) > luid_of(notes->end_note)))
        return false;
      if (conditional_jump_p(insn))
        next_maybe_never = 1;
      else
        *maybe_never = 1;
    } else if (next_maybe_never) {
      *maybe_never = 1;
    }
  }
  return true;
}

/* The initial value of MEM's shadow register: a constant or a pseudo the
   code before the loop is known to have put there, else MEM itself.
   *CONSTANT gets the constant location found, if any, and *NOTE whether
   the move should carry it as a REG_EQUAL note. */
rtx initial_value(rtx mem, rtx *constant, bool *note)
{
  *constant = nullptr;
  *note = false;
  cselib_val *value = cselib_find_value(mem, (machine_mode) mem->mode, 0);
  rtx best_const = nullptr, best_reg = nullptr;
  if (value)
    for (cselib_location *loc = value->locations; loc; loc = loc->next) {
      rtx x = loc->loc;
      if (constant_rtx_p(x))
        best_const = x;
      else if (x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER)
        best_reg = x;
    }
  *constant = best_const;
  if (best_const && best_reg) {
    if (expression_cost_estimate(best_const, SET) <= expression_cost_estimate(best_reg, SET)) {
      *note = true;
      return copy_rtx(best_const);
    }
    return copy_rtx(best_reg);
  }
  if (best_const) {
    *note = true;
    return copy_rtx(best_const);
  }
  if (best_reg)
    return copy_rtx(best_reg);
  return copy_rtx(mem);
}

void add_reg_bit(bitmap *set, rtx reg)
{
  bitmap_add_bit(set, (uint32_t) reg_number(reg));
}

}  // namespace

int record_loop_mem(rtx *location, void *data)
{
  loop_scan_record *record = (loop_scan_record *) data;
  rtx x = *location;
  if (!x)
    return 0;
  switch (x->code) {
  case EXPR_LIST: case CLOBBER: case CONST_DOUBLE:
    return -1;
  case MEM:
    break;
  default:
    return 0;
  }
  for (int i = 0; i < record->mem_count; i++)
    if (rtx_equal_p(x, record->mem_table[i].mem))
      return 0;
  if (record->mem_count == record->mem_capacity) {
    int capacity = record->mem_capacity ? 2 * record->mem_capacity : first_mem_table_size;
    loop_mem_entry *table = (loop_mem_entry *) realloc(record->mem_table,
                                                        (size_t) capacity * sizeof(loop_mem_entry));
    if (!table)
      abort_with_location("loop", __LINE__, "record_loop_mem");
    record->mem_table = table;
    record->mem_capacity = capacity;
  }
  record->mem_table[record->mem_count++] = {x, nullptr, x->mode != BLKmode};
  return 0;
}

/* The switch the unit tests turn off to see a loop as it was. */
int loop_mem_hoisting_enabled = 1;

void load_mems(loop *l)
{
  loop_scan_record *record = loop_record(l);
  loop_notes *notes = notes_of(l);
  if (record->mem_count == 0 || !loop_mem_hoisting_enabled)
    return;
  int reg_limit = reg_number_limit();
  rtx end_label = insn_next(notes->end_note);
  while (end_label && end_label->code == NOTE)
    end_label = insn_next(end_label);
  if (end_label && end_label->code != CODE_LABEL)
    end_label = nullptr;

  int maybe_never = 0;
  if (!body_safe_p(l, end_label, &maybe_never))
    return;

  rtx head = notes->start_note;
  while (insn_prev(head) && head->code != CODE_LABEL)
    head = insn_prev(head);
  cselib_setup();
  for (rtx insn = head; insn != notes->start_note; insn = insn_next(insn))
    cselib_scan_insn(insn);

  rtx exit_label = nullptr;
  bitmap load_copies, store_copies;
  bitmap_init_head(&load_copies);
  bitmap_init_head(&store_copies);

  for (int i = 0; i < record->mem_count; i++) {
    loop_mem_entry &entry = record->mem_table[i];
    rtx mem = entry.mem;
    if (mem->volatil || invariant_in_loop_p(l, rtx_op(mem, 0)) != 1)
      entry.optimise = 0;
    if ((record->unknown_store && !mem->unchanging) || record->unknown_constant_store)
      entry.optimise = 0;

    bool written = false;
    for (rtx link = record->stored_mems; link && entry.optimise; link = list_next(link)) {
      rtx stored = list_value(link);
      if (rtx_equal_p(stored, mem))
        written = true;
      else if (read_after_write_conflict_p(stored, (machine_mode) stored->mode, mem,
                                           mem_varies_in_loop))
        entry.optimise = 0;
    }
    if (written && flag_float_store && mode_class((machine_mode) mem->mode) == MODE_CLASS_FLOAT)
      entry.optimise = 0;
    if (written && entry.optimise)
      for (int j = 0; j < record->mem_count; j++)
        if (j != i
            && read_after_write_conflict_p(mem, (machine_mode) mem->mode,
                                           record->mem_table[j].mem, mem_varies_in_loop)) {
          entry.optimise = 0;
          break;
        }
    if (maybe_never && entry.optimise && may_fault_p(mem))
      entry.optimise = 0;
    if (!entry.optimise)
      continue;

    rtx reg = gen_reg_rtx((machine_mode) mem->mode);
    mark_user_reg(reg);
    entry.reg = reg;

    /* Put the register in place of every reference of the body. */
    bool refused = false;
    int never = 0;
    for (rtx insn = loop_insn_after(l, notes->scan_start); insn; insn = loop_insn_after(l, insn)) {
      if (real_insn_p(insn)) {
        if (mem_needed_in_place_p(insn, mem)) {
          refused = true;
          break;
        }
        rtx set = single_set_of(insn);
        if (set && !never) {
          if (set_in_loop_once_p(l, set_dest(set), reg_limit) && rtx_equal_p(set_src(set), mem))
            add_reg_bit(&load_copies, set_dest(set));
          else if (set_in_loop_once_p(l, set_src(set), reg_limit)
                   && rtx_equal_p(set_dest(set), mem))
            add_reg_bit(&store_copies, set_src(set));
        }
        replace_loop_mems(insn, mem, reg);
      }
      if (insn->code == CODE_LABEL || insn->code == JUMP_INSN)
        never = 1;
    }
    if (refused) {
      undo_changes_back_to(0);
      entry.optimise = 0;
    } else if (!apply_pending_changes()) {
      entry.optimise = 0;
    }
    if (!entry.optimise) {
      entry.reg = nullptr;
      bitmap_make_empty(&load_copies);
      bitmap_make_empty(&store_copies);
      continue;
    }
    for (rtx insn = loop_insn_after(l, notes->scan_start); insn; insn = loop_insn_after(l, insn))
      if (real_insn_p(insn))
        drop_notes_mentioning(insn, mem);

    /* The value before the loop. */
    rtx constant;
    bool with_note;
    rtx init = initial_value(mem, &constant, &with_note);
    begin_sequence();
    emit_move_insn(reg, init);
    rtx seq = collect_sequence();
    finish_sequence();
    rtx made = loop_insn_hoist(l, seq);
    if (init->code == REG) {
      reg_info_record *info = info_of(reg_number(init));
      if (info) {
        for (rtx p = head; p != notes->start_note; p = insn_next(p))
          if (insn_uid(p) == info->last_uid) {
            info->last_uid = insn_uid(made);
            break;
          }
      }
    }
    if (constant && with_note)
      set_unique_reg_note(made, REG_EQUAL, copy_rtx(constant));

    if (written) {
      if (!exit_label) {
        exit_label = new_code_label();
        emit_label_following(exit_label, notes->end_note);
      }
      begin_sequence();
      emit_move_insn(copy_rtx(mem), reg);
      rtx store = collect_sequence();
      finish_sequence();
      emit_insn_following(store, exit_label);
    }

    if (loop_dump_stream) {
      fprintf(loop_dump_stream, "Hoisted regno %d %s from ", reg_number(reg),
              written ? "r/w" : "r/o");
      write_insn_chain_dump(loop_dump_stream, mem);
      fputc('\n', loop_dump_stream);
    }

    for (int64_t r = bitmap_lowest_bit(&load_copies); r >= 0;
         r = bitmap_lowest_bit(&load_copies)) {
      bitmap_remove_bit(&load_copies, (uint32_t) r);
      try_copy_prop(l, reg, (int) r);
    }
    for (int64_t r = bitmap_lowest_bit(&store_copies); r >= 0;
         r = bitmap_lowest_bit(&store_copies)) {
      bitmap_remove_bit(&store_copies, (uint32_t) r);
      try_swap_copy_prop(l, reg, (int) r);
    }
  }

  /* Every exit to the old label now passes the stores. */
  if (exit_label && end_label) {
    rtx labels[2] = {end_label, exit_label};
    for (rtx insn = notes->start_note; insn != notes->end_note; insn = insn_next(insn)) {
      if (!rtl_insn_code_p(insn))
        continue;
      walk_rtx_tree(&insn_pattern(insn), replace_label_cb, labels);
      if (insn->code == JUMP_INSN && jump_label(insn) == end_label)
        jump_label(insn) = exit_label;
    }
  }
  bitmap_make_empty(&load_copies);
  bitmap_make_empty(&store_copies);
  cselib_teardown();
}
