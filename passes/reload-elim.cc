/* passes/reload-elim.cc: register elimination: the table of elimination
   pairs and their offsets, the offsets at labels and jumps, and the
   elimination of whole insns. */
#include "passes/reload-internal.h"
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "base/base.h"

#include <stdlib.h>
#include <string.h>

// Tracks whether each pointer register may be replaced by another and how far apart the two are at
// the current point of an insn walk. init_elimination_table and reset_elimination_offsets set up
// the pairs, and allocate_label_offsets must run before a label is recorded or loaded. During the
// walk, the offsets in force are recorded at labels that jumps reach; arriving at a label with a
// different offset disables the pair. update_elimination_pairs then collects the pairs lost since
// its last call and adds the registers concerned to the caller's set.
elimination_pair elimination_table[ELIMINATION_PAIR_COUNT];
int eliminable_pair_count;
int eliminable_invariant_count;
uint8_t *label_offsets_known;
int32_t (*label_offsets)[ELIMINATION_PAIR_COUNT];

// Each row is a source and its target. The row number is also the column in label_offsets, so the
// order must stay the same between recording and loading.
static const int elimination_pair_list[ELIMINATION_PAIR_COUNT][2] = {
  {ARG_POINTER_REGNUM, STACK_POINTER_REGNUM},
  {ARG_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM},
  {FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM},
  {FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM},
};

/* The shared REG:DI of the four registers elimination deals with. */
static rtx shared_pointer_reg(int regno)
{
  // disable_pairs_for_store compares registers by address, so the table has to hold these shared
  // objects and not freshly made REGs.
  switch (regno) {
  case ARG_POINTER_REGNUM:
    return arg_pointer_rtx();
  case FRAME_POINTER_REGNUM:
    return frame_pointer_rtx();
  case STACK_POINTER_REGNUM:
    return stack_pointer_rtx();
  default:
    return hard_frame_pointer_rtx();
  }
}

void init_elimination_table(void)
{
  frame_pointer_required = !flag_omit_frame_pointer || current_function_record->alloca_called
                           || ix86_frame_pointer_needed_p();
  eliminable_pair_count = 0;
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    p->source_regno = elimination_pair_list[i][0];
    p->target_regno = elimination_pair_list[i][1];
    // When the frame pointer is required, the two stack pointer rows start disabled and the count
    // comes to 2 instead of 4.
    p->enabled = !(p->target_regno == STACK_POINTER_REGNUM && frame_pointer_required);
    // Starting equal to enabled means that update_elimination_pairs reports pairs lost later, not
    // pairs that were never available.
    p->enabled_before = p->enabled;
    p->used_outside_mem = 0;
    eliminable_pair_count += p->enabled;
    p->source_reg = shared_pointer_reg(p->source_regno);
    p->target_reg = shared_pointer_reg(p->target_regno);
  }
}

void reset_elimination_offsets(void)
{
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    p->entry_offset = (int) ix86_initial_elimination_offset(p->source_regno, p->target_regno);
    // All offsets start out equal, so the count of pairs away from their entry offset is zero
    // without a scan.
    p->current_offset = p->offset_before_insn = p->entry_offset;
  }
  pairs_off_entry_offset = 0;
}

/* Offsets at labels. */

static int label_offsets_first, label_offsets_limit;

void allocate_label_offsets(void)
{
  label_offsets_first = function_first_label_number();
  label_offsets_limit = label_number_limit();
  // With first 5 and limit 9 there are four labels, at indexes 0 to 3. An empty range gives 0, and
  // the extra element below keeps the allocations from having zero size.
  size_t n = label_offsets_limit > label_offsets_first
                 ? (size_t) (label_offsets_limit - label_offsets_first) : 0;
  label_offsets_known = (uint8_t *) calloc_or_exit(n + 1, 1);
  label_offsets = (int32_t (*)[ELIMINATION_PAIR_COUNT]) calloc_or_exit(n + 1, sizeof *label_offsets);
}

void free_label_offsets(void)
{
  free(label_offsets_known);
  free(label_offsets);
  label_offsets_known = nullptr;
  label_offsets = nullptr;
  // With the flags array null, label_index aborts on any label until allocate_label_offsets runs
  // again.
  label_offsets_first = label_offsets_limit = 0;
}

/* The index of LABEL in the label arrays; a label numbered outside the
   function's range is an internal error rather than a stray access. */
static size_t label_index(rtx label)
{
  int n = label_number(label);
  if (!label_offsets_known || n < label_offsets_first || n >= label_offsets_limit)
    abort_with_location("reload1", __LINE__, "label_index");
  return (size_t) (n - label_offsets_first);
}

static void count_pairs_off_entry(void)
{
  // Disabled pairs are left out, so a pair that moved and was then disabled stops counting at the
  // next recount.
  pairs_off_entry_offset = 0;
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    if (p->enabled && p->current_offset != p->entry_offset)
      pairs_off_entry_offset++;
  }
}

void load_label_offsets(rtx label)
{
  size_t at = label_index(label);
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    /* A label no walk has reached yet stands at the entry offsets. */
    int offset = label_offsets_known[at] ? label_offsets[at][i] : p->entry_offset;
    p->current_offset = p->offset_before_insn = offset;
  }
  count_pairs_off_entry();
}

void record_insn_elimination_offsets(void)
{
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++)
    elimination_table[i].offset_before_insn = elimination_table[i].current_offset;
  count_pairs_off_entry();
}

void reset_label_offsets(void)
{
  // Clearing the flags is enough: old rows in label_offsets are not read until a new recording has
  // set the flag again.
  if (label_offsets_limit > label_offsets_first)
    memset(label_offsets_known, 0, (size_t) (label_offsets_limit - label_offsets_first));
  // Forced labels may be reached from places the walk cannot follow, so they are pinned to the
  // entry offsets first. A later arrival with other offsets then disables the pair.
  for (rtx l = forced_labels; l; l = list_next(l))
    if (list_value(l))
      record_label_offsets(list_value(l), nullptr, 1);
}

static void record_code_label(rtx label, rtx insn, int initial)
{
  size_t at = label_index(label);
  // The first arrival decides the offsets of the label; later arrivals are compared with them.
  if (!label_offsets_known[at]) {
    for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
      elimination_pair *p = &elimination_table[i];
      label_offsets[at][i] = initial ? p->entry_offset : p->current_offset;
    }
    label_offsets_known[at] = 1;
    return;
  }
  // LABEL equals INSN when the walk has come to the label itself and not to a jump to it. After a
  // barrier nothing falls through, so the current offsets belong to unrelated code and the
  // recorded ones replace them.
  rtx prev = label == insn ? preceding_nonnote_insn(insn) : nullptr;
  if (prev && prev->code == BARRIER) {
    load_label_offsets(label);
    return;
  }
  // If the label was recorded at offset 8 and is now reached at 12, no single offset serves both
  // paths. enabled_before stays set so that update_elimination_pairs notices the loss.
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    if (label_offsets[at][i] != (initial ? p->entry_offset : p->current_offset))
      p->enabled = 0;
  }
}

/* A jump to a computed address: no pair may be away from its entry
   offset. */
static void disable_pairs_off_entry(void)
{
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++)
    if (elimination_table[i].current_offset != elimination_table[i].entry_offset)
      elimination_table[i].enabled = 0;
}

static void record_pc_set_offsets(rtx x, rtx insn, int initial)
{
  rtx src = set_src(x);
  switch (src->code) {
  case PC: case RETURN:
    return;
  case LABEL_REF:
    record_label_offsets(src, insn, initial);
    return;
  case IF_THEN_ELSE:
    // Operand 0 is the condition; operands 1 and 2 are the places to go. An arm that is PC just
    // falls through and reaches no label.
    for (int arm = 1; arm <= 2; arm++) {
      rtx t = rtx_op(src, arm);
      if (t->code == LABEL_REF)
        record_label_offsets(t, insn, initial);
      else if (t->code != PC && t->code != RETURN)
        disable_pairs_off_entry();
    }
    return;
  default:
    disable_pairs_off_entry();
    return;
  }
}

void record_label_offsets(rtx x, rtx insn, int initial)
{
  switch (x->code) {
  case LABEL_REF:
    // A reference with volatil set is not followed, so its label does not get to label_index,
    // which aborts on labels outside the function's range.
    if (!x->volatil)
      record_label_offsets(label_ref_label(x), insn, initial);
    return;
  case CODE_LABEL:
    record_code_label(x, insn, initial);
    return;
  case JUMP_INSN:
    // INSN is passed down unchanged so that record_code_label can tell a jump target from the
    // label being walked over.
    record_label_offsets(insn_pattern(x), insn, initial);
    [[fallthrough]];
  case INSN: case CALL_INSN:
    // A REG_LABEL note names a label whose address is used, which may be jumped to from elsewhere;
    // it is therefore recorded at the entry offsets whatever INITIAL says.
    for (rtx note = insn_reg_notes(x); note; note = list_next(note))
      if (note_kind_of_list(note) == REG_LABEL)
        record_label_offsets(list_value(note), insn, 1);
    return;
  case PARALLEL: case ADDR_VEC: case ADDR_DIFF_VEC: {
    // Operand 0 of an ADDR_DIFF_VEC is the base label, so its table of labels is in operand 1.
    int slot = x->code == ADDR_DIFF_VEC ? 1 : 0;
    for (int i = 0; i < rtx_vec_length(x, slot); i++)
      record_label_offsets(rtx_vec_elt(x, slot, i), insn, initial);
    return;
  }
  case SET:
    if (set_dest(x) == pc_rtx())
      record_pc_set_offsets(x, insn, initial);
    return;
  default:
    return;
  }
}

/* Deciding the pairs. */

void disable_pairs_for_store(rtx dest, rtx store, void *)
{
  // A store to part of a register counts as a store to all of it.
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest == hard_frame_pointer_rtx())
    return;
  // Adding a constant, as in sp = sp + -16, leaves the distance computable. Any other store to a
  // target register, a clobber included, ends its pairs.
  bool adjustment = store->code == SET && set_src(store)->code == PLUS
                    && rtx_op(set_src(store), 0) == dest
                    && rtx_op(set_src(store), 1)->code == CONST_INT;
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    if (p->enabled && p->target_reg == dest && !adjustment) {
      // Both flags are cleared and the count lowered here, so update_elimination_pairs does not
      // count the same pair again.
      p->enabled = p->enabled_before = 0;
      eliminable_pair_count--;
    }
  }
}

bool stores_can_disable_pairs(void)
{
  // A false result means disable_pairs_for_store could change nothing, since it ignores the hard
  // frame pointer.
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++)
    if (elimination_table[i].enabled && elimination_table[i].target_reg != hard_frame_pointer_rtx())
      return true;
  return false;
}

void update_elimination_pairs(hard_reg_set *set)
{
  int previous = frame_pointer_required;
  // This uses the requirement as it stood on entry. One that is first found below reaches the
  // remaining stack pointer pairs on the next call.
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++)
    if (frame_pointer_required && elimination_table[i].target_regno == STACK_POINTER_REGNUM)
      elimination_table[i].enabled = 0;
  // The frame pointer is assumed to be required until an enabled pair is found that replaces it
  // with something other than the hard frame pointer.
  frame_pointer_required = 1;
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    if (p->enabled && p->source_regno == FRAME_POINTER_REGNUM
        && p->target_regno != HARD_FRAME_POINTER_REGNUM)
      frame_pointer_required = 0;
  }
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    // Each lost pair is reported once: its source register must now keep a real value, so it goes
    // into SET.
    if (!p->enabled && p->enabled_before) {
      p->enabled_before = 0;
      *set |= (hard_reg_set) 1 << p->source_regno;
      eliminable_pair_count--;
    }
  }
  // A newly required hard frame pointer is no longer free for other values, so it joins the set
  // too.
  if (!previous && frame_pointer_required)
    *set |= (hard_reg_set) 1 << HARD_FRAME_POINTER_REGNUM;
}

void verify_initial_elim_offsets(void)
{
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++) {
    elimination_pair *p = &elimination_table[i];
    // Insns rewritten with the entry offsets would address the wrong slots if the frame layout had
    // changed since reset_elimination_offsets.
    if (ix86_initial_elimination_offset(p->source_regno, p->target_regno) != p->entry_offset)
      abort_with_location("reload1", 3337, "verify_initial_elim_offsets");
  }
}
