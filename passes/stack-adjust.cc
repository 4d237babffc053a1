/* passes/stack-adjust.cc: after reload, merging the constant stack-pointer
   adjustments of each basic block and re-addressing the stack references
   between them; a push right after an equal deallocation becomes a store. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "support/support.h"

/* The pattern's sole SET; also element 0 of a PARALLEL whose other
   elements are no-op SETs, USEs or CLOBBERs. */
rtx single_set_for_stack_merge(rtx insn)
{
  // Notes and other chain entries that are not insns have no pattern to look at.
  if (!rtl_insn_code_p(insn))
    return nullptr;
  if (rtx set = single_set_of(insn))
    return set;
  rtx pattern = insn_pattern(insn);
  if (insn->code != INSN || pattern->code != PARALLEL)
    return nullptr;
  int n = rtx_vec_length(pattern, 0);
  if (n == 0 || rtx_vec_elt(pattern, 0, 0)->code != SET)
    return nullptr;
  for (int i = 1; i < n; i++) {
    rtx e = rtx_vec_elt(pattern, 0, i);
    // The two sides are compared by identity, so a SET counts as a no-op when both are the same
    // rtx object.
    if (e->code == SET ? set_dest(e) != set_src(e) : e->code != USE && e->code != CLOBBER)
      return nullptr;
  }
  return rtx_vec_elt(pattern, 0, 0);
}

// The stack pointer is matched by identity and must come first, which lets callers read the
// constant from operand 1 unchecked.
static bool stack_plus_const_p(rtx x)
{
  return x->code == PLUS && rtx_op(x, 0) == stack_pointer_rtx()
         && rtx_op(x, 1)->code == CONST_INT;
}

bool simple_stack_memref_p(rtx x)
{
  if (x->code != MEM)
    return false;
  rtx address = mem_address(x);
  return address == stack_pointer_rtx() || stack_plus_const_p(address);
}

// The MEM at LOCATION must satisfy simple_stack_memref_p: an address other than the bare stack
// pointer is taken for a sum with its constant second. The new entry goes in front and belongs to
// the list until free_stack_memrefs. LOCATION is kept, not the MEM, so that the reference can be
// replaced in place.
stack_memref *push_stack_memref(rtx insn, rtx *location, stack_memref *list)
{
  stack_memref *m = (stack_memref *) malloc_or_exit(sizeof(stack_memref));
  rtx address = mem_address(*location);
  m->offset = address == stack_pointer_rtx() ? 0 : const_int_value(rtx_op(address, 1));
  m->insn = insn;
  m->location = location;
  m->next = list;
  return m;
}

void free_stack_memrefs(stack_memref *list)
{
  while (list) {
    stack_memref *next = list->next;
    free(list);
    list = next;
  }
}

struct stack_memref_walk {
  rtx insn;
  stack_memref *list;
};

// Callback for walk_rtx_tree: records the stack references that can be re-addressed and returns 1
// at a use of the stack pointer that cannot, such as a copy of it into a register or an indexed
// address.
int collect_stack_memrefs(rtx *location, void *data)
{
  rtx x = *location;
  if (!x)
    return 0;
  if (x->code == REG && reg_number(x) == STACK_POINTER_REGNUM)
    return 1;
  if (x->code != MEM)
    return 0;
  if (rtx_mentioned_in_p(stack_pointer_rtx(), x)) {
    if (!simple_stack_memref_p(x))
      return 1;
    stack_memref_walk *walk = (stack_memref_walk *) data;
    walk->list = push_stack_memref(walk->insn, location, walk->list);
  }
  // The MEM is dealt with as a whole. Going into its address would meet the bare stack pointer and
  // wrongly stop the walk.
  return -1;
}

/* Value notes that name stack slots would describe the old addresses. */
static void drop_stack_value_notes(rtx insn)
{
  for (rtx note = insn_reg_notes(insn); note;) {
    rtx next = list_next(note);
    reg_note_kind kind = note_kind_of_list(note);
    if ((kind == REG_EQUAL || kind == REG_EQUIV)
        && rtx_mentioned_in_p(stack_pointer_rtx(), list_value(note)))
      remove_note(insn, note);
    note = next;
  }
}

// Makes INSN add NEW_CONSTANT and lowers each listed offset by DELTA, as one group of changes. For
// a pending -8, a reference at offset 4 and a further -4, NEW_CONSTANT is -12 and DELTA is -4, so
// the reference moves to offset 8 and still names the same slot. On failure the recorded offsets
// stay as they were and the caller starts a new run.
bool try_rebase_stack_adjustment(rtx insn, stack_memref *list, int64_t new_constant,
                                 int64_t delta)
{
  rtx set = single_set_for_stack_merge(insn);
  /* A fresh sum: the old one may be shared with another insn. */
  rtx sum = make_rtx_ee(PLUS, rtx_mode_of(set_src(set)), stack_pointer_rtx(),
                        make_shared_const_int(new_constant));
  validate_change(insn, &set_src(set), sum, 1);
  for (stack_memref *m = list; m; m = m->next) {
    rtx address = add_constant_to_rtx(stack_pointer_rtx(), m->offset - delta);
    validate_change(m->insn, m->location,
                    mem_with_equiv_address_unchecked(*m->location, address), 1);
  }
  if (!apply_pending_changes())
    return false;
  for (stack_memref *m = list; m; m = m->next) {
    // The list may serve further merges, so its offsets must follow the rewritten addresses.
    m->offset -= delta;
    drop_stack_value_notes(m->insn);
  }
  return true;
}

/* The walking state of one block. */
struct stack_merge_state {
  // The adjustment that later ones merge with; while it is null, the constant is 0 and the list
  // empty.
  rtx pending;
  // What the pending insn adds to the stack pointer: negative allocates, positive deallocates.
  int64_t constant;
  // References that follow the pending insn, with offsets from the stack pointer as that insn
  // leaves it.
  stack_memref *list;
};

static void start_pending(stack_merge_state *st, rtx insn, int64_t c)
{
  // References seen so far lie before the new pending insn, and no later merge may move them.
  free_stack_memrefs(st->list);
  st->list = nullptr;
  st->pending = insn;
  st->constant = c;
}

/* Ends the run: an adjustment that adds nothing goes. */
static void end_run(stack_merge_state *st)
{
  if (st->pending && st->constant == 0)
    delete_insn(st->pending);
  start_pending(st, nullptr, 0);
}

/* INSN adds C to the stack pointer. */
static void merge_adjustment(stack_merge_state *st, rtx insn, int64_t c)
{
  if (!st->pending) {
    start_pending(st, insn, c);
  } else if (c <= 0 && try_rebase_stack_adjustment(st->pending, st->list, st->constant + c, c)) {
    /* The kept insn now does both adjustments: frame notes follow it. */
    st->pending->frame_related |= insn->frame_related;
    delete_insn(insn);
    st->constant += c;
  } else if (c > 0 && st->constant >= 0
             && try_rebase_stack_adjustment(insn, st->list, st->constant + c, -st->constant)) {
    insn->frame_related |= st->pending->frame_related;
    delete_insn(st->pending);
    start_pending(st, insn, st->constant + c);
  } else {
    // Reached when a deallocation follows a net allocation, or when the changes were refused. The
    // old adjustment stays unless it adds nothing.
    if (st->constant == 0)
      delete_insn(st->pending);
    start_pending(st, insn, c);
  }
}

/* A push through the stack pointer that undoes the pending deallocation
   exactly becomes a store at the stack pointer. */
static bool merge_push(stack_merge_state *st, rtx insn, rtx set)
{
  // Recorded references rely on the pending adjustment, so it can be dropped only while there are
  // none.
  if (!st->pending || st->list || set_dest(set)->code != MEM)
    return false;
  rtx mem = set_dest(set), address = mem_address(mem);
  machine_mode mode = rtx_mode_of(mem);
  bool matches = false;
  if (address->code == PRE_DEC && rtx_op(address, 0) == stack_pointer_rtx())
    matches = st->constant == (int64_t) mode_bytes(mode);
  else if (address->code == PRE_MODIFY && rtx_op(address, 0) == stack_pointer_rtx())
    matches = stack_plus_const_p(rtx_op(address, 1))
              && const_int_value(rtx_op(rtx_op(address, 1), 1)) == -st->constant;
  // A source that reads the stack pointer would see another value once the deallocation is gone.
  if (!matches || rtx_mentioned_in_p(stack_pointer_rtx(), set_src(set))
      || !address_ok_for_mode_p(mode, stack_pointer_rtx()))
    return false;
  if (!validate_change(insn, &set_dest(set),
                       mem_with_equiv_address(mem, stack_pointer_rtx()), 0))
    return false;
  delete_insn(st->pending);
  start_pending(st, nullptr, 0);
  return true;
}

static void merge_other_insn(stack_merge_state *st, rtx insn)
{
  if (st->pending && insn->code != CALL_INSN) {
    stack_memref_walk walk = {insn, st->list};
    int stopped = walk_rtx_tree(&insn_pattern(insn), collect_stack_memrefs, &walk);
    // Stored back even when the walk stopped halfway, so that end_run frees the entries added
    // before the stop.
    st->list = walk.list;
    if (!stopped)
      return;
  }
  // A call ends the run even if its pattern does not mention the stack pointer. An insn that does
  // not touch it leaves the run open.
  if (st->pending
      && (insn->code == CALL_INSN || rtx_mentioned_in_p(stack_pointer_rtx(), insn_pattern(insn))))
    end_run(st);
}

void merge_stack_adjustments_in_block(basic_block bb)
{
  stack_merge_state st = {nullptr, 0, nullptr};
  for (rtx insn = bb->first_insn; insn;) {
    // Both this and the successor are read first, because INSN may be deleted during its own turn.
    bool last = insn == bb->last_insn;
    rtx next = insn_next(insn);
    if (rtl_insn_code_p(insn)) {
      rtx set = single_set_for_stack_merge(insn);
      if (set && set_dest(set) == stack_pointer_rtx() && stack_plus_const_p(set_src(set)))
        merge_adjustment(&st, insn, const_int_value(rtx_op(set_src(set), 1)));
      else if (!set || !merge_push(&st, insn, set))
        merge_other_insn(&st, insn);
    }
    if (last)
      break;
    insn = next;
  }
  // Nothing is carried into the next block; this also frees the list and removes a sum of zero.
  end_run(&st);
}

void merge_stack_adjustments(void)
{
  for (int i = 0; i < n_basic_blocks; i++)
    merge_stack_adjustments_in_block(basic_block_at(i));
}
