/* passes/flow.cc: the state of register life analysis and its
   housekeeping: the block live sets, the reset of the per-register life
   statistics, death-note surveys, log-link release and the hard
   registers of a live set. */
#include "passes/passes-internal.h"
#include "base/base.h"

#include <algorithm>

hard_reg_set eliminable_register_set;
register_set setjmp_live_registers;
int stack_pointer_untouched;
int life_register_count;
int life_counts_exact;
int32_t *life_frequency_added;

static register_set new_register_set(void)
{
  return bitmap_init_head((bitmap *) cfg_storage(sizeof(bitmap)));
}

void mark_reg(rtx reg, register_set set)
{
  if (rtx_mode_of(reg) == BLKmode)
    abort_with_location("flow", __LINE__, "mark_reg");
  int regno = reg_number(reg);
  bitmap_add_bit(set, (uint32_t) regno);
  if (regno < FIRST_PSEUDO_REGISTER) {
    int span = ix86_hard_regno_nregs(regno, rtx_mode_of(reg));
    for (int r = regno + 1; r < regno + span; r++)
      bitmap_add_bit(set, (uint32_t) r);
  }
}

/* The count is the function's register count now, so that pseudos made
   since the last run have records (reg_info checks every index). */
/* The reset; FREQUENCIES (or null) gets each register's frequency in the
   same walk of the records. */
static void reset_statistics_into(int32_t *frequencies)
{
  life_register_count = reg_number_limit();
  register_count = life_register_count;
  grow_register_info((uint64_t) life_register_count, 0, 0);
  for (int r = 0; r < life_register_count; r++) {
    reg_info_record *info = reg_info((uint64_t) r);
    info->set_count = info->ref_count = info->death_count = 0;
    info->calls_crossed = info->live_length = 0;
    info->block = -1;
    if (frequencies)
      frequencies[r] = info->frequency;
  }
}

void reset_register_life_statistics(void)
{
  reset_statistics_into(nullptr);
}

int32_t *reset_register_life_statistics_taking_frequencies(void)
{
  auto *f = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) (reg_number_limit() + 1));
  reset_statistics_into(f);
  return f;
}

void allocate_block_live_sets(void)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    bb->live_at_start = new_register_set();
    bb->live_at_end = new_register_set();
  }
  entry_block->live_at_end = new_register_set();
  exit_block->live_at_start = new_register_set();
  setjmp_live_registers = new_register_set();
}

static bool insn_like_p(rtx insn)
{
  return rtl_insn_code_p(insn);
}

/* Counts (and, with REMOVE, deletes) the death notes of one insn. */
static unsigned survey_insn_notes(rtx insn, int remove)
{
  unsigned count = 0;
  rtx *link = &insn_reg_notes(insn);
  while (rtx note = *link) {
    reg_note_kind kind = note_kind_of_list(note);
    if (kind == REG_DEAD && list_value(note)->code == REG) {
      int regno = reg_number(list_value(note));
      count += regno >= FIRST_PSEUDO_REGISTER
                   ? 1
                   : (unsigned) ix86_hard_regno_nregs(regno, rtx_mode_of(list_value(note)));
    }
    if (remove && (kind == REG_DEAD || kind == REG_UNUSED)) {
      *link = list_next(note);
      release_expr_list_node(note);
    } else {
      link = &list_next(note);
    }
  }
  return count;
}

unsigned survey_death_notes(const bitvec *blocks, int remove)
{
  unsigned count = 0;
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    if (blocks && !bitvec_bit_p(blocks, (uint32_t) i))
      continue;
    basic_block bb = basic_block_at(i);
    for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
      if (insn_like_p(insn))
        count += survey_insn_notes(insn, remove);
      if (insn == bb->last_insn)
        break;
    }
  }
  return count;
}

void release_log_links(const bitvec *blocks)
{
  if (!blocks) {
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (insn_like_p(insn))
        release_insn_list(&insn_log_links(insn));
    return;
  }
  for (int i = 0; i < n_basic_blocks; i++) {
    if (!bitvec_bit_p(blocks, (uint32_t) i))
      continue;
    basic_block bb = basic_block_at(i);
    for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
      if (insn_like_p(insn))
        release_insn_list(&insn_log_links(insn));
      if (insn == bb->last_insn)
        break;
    }
  }
}

/* A library-call block opened by NOOP, a no-op move about to go, opens
   at the next real insn instead. */
static void move_libcall_start(rtx noop)
{
  rtx note = lookup_insn_note(noop, REG_LIBCALL, nullptr);
  if (!note || list_value(note) == noop)
    return;
  rtx last = list_value(note);
  rtx next = following_real_insn(noop);
  if (!next)
    return;
  insn_reg_notes(next) = new_insn_list_node(last, insn_reg_notes(next));
  set_rtx_mode(insn_reg_notes(next), (machine_mode) REG_LIBCALL);
  if (rtx retval = lookup_insn_note(last, REG_RETVAL, nullptr))
    list_value(retval) = next;
}

void erase_noop_move(rtx insn)
{
  move_libcall_start(insn);
  /* A note in place: the chain and the block bounds stay. */
  insn->code = NOTE;
  note_source_file(insn) = nullptr;
  note_kind(insn) = NOTE_INSN_DELETED;
}

void erase_noop_moves(rtx, int)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    rtx end = bb->last_insn ? insn_next(bb->last_insn) : nullptr;
    for (rtx insn = bb->first_insn; insn && insn != end; insn = insn_next(insn))
      if (insn_like_p(insn) && insn_is_no_op_move_p(insn))
        erase_noop_move(insn);
  }
}

static bool jump_table_p(rtx insn)
{
  return insn && insn->code == JUMP_INSN
         && (insn_pattern(insn)->code == ADDR_VEC || insn_pattern(insn)->code == ADDR_DIFF_VEC);
}

/* INSN is a label that nothing but its preserve mark keeps, before a
   jump table. */
static bool dead_jump_table_label_p(rtx insn)
{
  return insn->code == CODE_LABEL && label_use_count(insn) == (int) insn->in_struct
         && jump_table_p(insn_next(insn));
}

/* Deletes INSN and the jump table after it when dead_jump_table_label_p;
   the insn after them. */
static rtx remove_if_dead_jump_table(rtx insn)
{
  rtx next = insn_next(insn);
  if (dead_jump_table_label_p(insn)) {
    rtx after = insn_next(next);
    if (dump_stream)
      fprintf(dump_stream, "Dead jumptable %i removed\n", insn_uid(insn));
    delete_insn(next);
    delete_insn(insn);
    return after;
  }
  return next;
}

/* A jump table and the label before it stand outside every block (the
   graph's build leaves them out, and the blocks stay valid while life
   runs over them): while the blocks come in the chain in index order,
   only the insns between them are looked at, in chain order as the
   walk of the whole chain takes them.  A block not met in order makes
   the walk take the whole chain again. */
void remove_dead_jump_tables(void)
{
  rtx insn = current_first_insn();
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    while (insn && insn != bb->first_insn)
      insn = remove_if_dead_jump_table(insn);
    if (!insn || !bb->last_insn) {
      insn = current_first_insn();
      break;
    }
    insn = insn_next(bb->last_insn);
  }
  while (insn)
    insn = remove_if_dead_jump_table(insn);
#if ZORB_CHECKING
  for (rtx i = current_first_insn(); i; i = insn_next(i))
    if (dead_jump_table_label_p(i))
      abort_with_insn("dead jump table left:", i, "flow", __LINE__, "remove_dead_jump_tables");
#endif
}

namespace {

/* The work queue of the global iteration: a ring of n + 2 blocks; a
   queued block has its own address in aux. */
struct block_queue {
  basic_block *ring;
  int size, head, tail, count;
};

void queue_append(block_queue *q, basic_block bb)
{
  q->ring[q->tail] = bb;
  q->tail = (q->tail + 1) % q->size;
  q->count++;
  bb->aux = bb;
}

/* Put in at the head end, so that the blocks put in last come out first. */
void queue_prepend(block_queue *q, basic_block bb)
{
  q->head = (q->head + q->size - 1) % q->size;
  q->ring[q->head] = bb;
  q->count++;
  bb->aux = bb;
}

basic_block queue_take(block_queue *q)
{
  basic_block bb = q->ring[q->head];
  q->head = (q->head + 1) % q->size;
  q->count--;
  bb->aux = nullptr;
  return bb;
}

/* In SSA form the phi arguments a block supplies are live at its end. */
int add_phi_argument_to_set(rtx, int, int argument, void *data)
{
  bitmap_add_bit((register_set) data, (uint32_t) argument);
  return 0;
}

/* The registers live at BB's end from its successors and the forced ones. */

void live_at_end_from_successors(basic_block bb, register_set to, register_set call_used)
{
  bitmap_make_empty(to);
  for (edge e = bb->successors; e; e = e->next_succ) {
    if (!e->dest_block->live_at_start)
      continue;
    if (e->flags & edge_eh)
      bitmap_or_in_difference(to, e->dest_block->live_at_start, call_used);
    else
      bitmap_operation(to, to, e->dest_block->live_at_start, BITMAP_OR);
  }
  if (ssa_form_active)
    visit_successor_phi_args(bb, add_phi_argument_to_set, to);
  hard_reg_set forced = (hard_reg_set) 1 << STACK_POINTER_REG;
  if (!reload_finished) {
    forced |= (hard_reg_set) 1 << FRAME_POINTER_REG;
    if (fixed_register_flags[ARG_POINTER_REG])
      forced |= (hard_reg_set) 1 << ARG_POINTER_REG;
  }
  /* The forced registers at once: the hard registers are the first
     block's first word. */
  static_assert(FIRST_PSEUDO_REGISTER <= 64, "the hard registers fit the first word");
  if (!to->first || to->first->index != 0)
    bitmap_add_bit(to, STACK_POINTER_REG);
  to->first->bits[0] |= forced;
}

/* SET, emptied: the registers a call may clobber, which do not live
   along an exception edge. */
void call_used_registers(register_set set)
{
  bitmap_init_head(set);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (call_used_register_flags[r])
      bitmap_add_bit(set, (uint32_t) r);
}

enum block_change { block_unchanged, block_rescan, block_widen };

/* What BB needs for its new live-at-end set FRESH: a walk, only the
   widening of its live-at-start set, or nothing. */
block_change rescan_needed(basic_block bb, register_set fresh, register_set work)
{
  if (!bb->locally_set_regs) {
    bb->locally_set_regs = new_register_set();
    bb->conditionally_set_regs = new_register_set();
    return block_rescan;
  }
  bitmap_operation(work, bb->live_at_end, fresh, BITMAP_AND_NOT);
  if (work->first)
    return block_rescan;
  bitmap_operation(work, fresh, bb->conditionally_set_regs, BITMAP_AND);
  if (work->first)
    return block_rescan;
  bitmap_operation(work, bb->live_at_end, fresh, BITMAP_XOR);
  if (!work->first)
    return block_unchanged;
  bitmap_operation(work, work, bb->locally_set_regs, BITMAP_AND);
  return work->first ? block_rescan : block_widen;
}

/* Brings BB's sets up to date; whether its live-at-start set changed. */
bool update_block(basic_block bb, register_set fresh, register_set work, bool rescan,
                  int flags)
{
  if (rescan) {
    bitmap_assign(bb->live_at_end, fresh);
    propagate_block_liveness(bb, fresh, bb->locally_set_regs, bb->conditionally_set_regs,
                             flags);
    if (bitmap_same_p(fresh, bb->live_at_start))
      return false;
    /* The blocks change hands rather than being copied: the callers
       empty FRESH before they read it again. */
    std::swap(*bb->live_at_start, *fresh);
    return true;
  }
  bitmap_operation(work, fresh, bb->live_at_end, BITMAP_AND_NOT);
  bitmap_assign(bb->live_at_end, fresh);
  return bitmap_operation(bb->live_at_start, bb->live_at_start, work, BITMAP_OR) != 0;
}

void drop_local_sets(basic_block bb)
{
  if (bb->locally_set_regs) {
    bitmap_make_empty(bb->locally_set_regs);
    bitmap_make_empty(bb->conditionally_set_regs);
  }
  bb->locally_set_regs = bb->conditionally_set_regs = nullptr;
}

}  // namespace

void propagate_liveness_globally(const bitvec *blocks_in, bitvec *blocks_out, int flags)
{
  bitmap work, fresh, call_used;
  bitmap_init_head(&work);
  bitmap_init_head(&fresh);
  call_used_registers(&call_used);
  block_queue q = {(basic_block *) malloc_or_exit(((size_t) n_basic_blocks + 2)
                                                  * sizeof(basic_block)),
                   n_basic_blocks + 2, 0, 0, 0};
  if (blocks_in)
    for (int i = 0; i < n_basic_blocks; i++)
      basic_block_at(i)->aux = nullptr;
  for (int i = 0; i < n_basic_blocks; i++)
    if (!blocks_in || bitvec_bit_p(blocks_in, (uint32_t) i))
      queue_prepend(&q, basic_block_at(i));
  entry_block->aux = exit_block->aux = nullptr;
  if (blocks_out)
    bitvec_fill_zero(blocks_out);
  while (q.count) {
    basic_block bb = queue_take(&q);
    live_at_end_from_successors(bb, &fresh, &call_used);
    if (bb == entry_block) {
      bitmap_assign(bb->live_at_end, &fresh);
      continue;
    }
    block_change change = rescan_needed(bb, &fresh, &work);
    if (change == block_unchanged)
      continue;
    if (blocks_out)
      bitvec_set_bit(blocks_out, (uint32_t) bb->index);
    if (!update_block(bb, &fresh, &work, change == block_rescan, flags))
      continue;
    for (edge e = bb->predecessors; e; e = e->next_pred)
      if (!e->source_block->aux)
        queue_append(&q, e->source_block);
  }
  bitmap_make_empty(&work);
  bitmap_make_empty(&fresh);
  bitmap_make_empty(&call_used);
  for (int i = n_basic_blocks - 1; i >= 0; i--)
    if (!blocks_out || bitvec_bit_p(blocks_out, (uint32_t) i))
      drop_local_sets(basic_block_at(i));
  free(q.ring);
}

/* The global iteration and the final pass fused: the final pass walks
   the blocks from the last to the first, as it always does, and a block
   whose successors all have their final live-at-start sets gets its
   live-at-end set from them and is walked only by the final pass, which
   gives its live-at-start set too.  A block with a successor not yet
   known (a loop, a jump back) first has the global iteration run over
   the unknown blocks reachable from it, each successor of those being
   known.  The live sets start empty and the block equations are
   monotone, so every order reaches the one least solution the plain
   iteration reaches; the final walks run in the same order with the
   same sets as after it. */

namespace {

enum block_life_state : uint8_t { life_unknown, life_in_region, life_known };

struct final_order_run {
  uint8_t *state; /* by block index */
  int *region;    /* the blocks of one iteration */
  block_queue queue;
  register_set fresh, work, call_used;
};

bool successors_known_p(const final_order_run *run, basic_block bb)
{
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->dest_block->index >= 0 && run->state[e->dest_block->index] != life_known)
      return false;
  return true;
}

/* The unknown blocks reachable from BB through unknown blocks, into
   run->region from the highest index down; returns their count. */
int collect_region(final_order_run *run, basic_block bb)
{
  int count = 0;
  run->region[count++] = bb->index;
  run->state[bb->index] = life_in_region;
  for (int next = 0; next < count; next++)
    for (edge e = basic_block_at(run->region[next])->successors; e; e = e->next_succ) {
      int i = e->dest_block->index;
      if (i >= 0 && run->state[i] == life_unknown) {
        run->state[i] = life_in_region;
        run->region[count++] = i;
      }
    }
  std::sort(run->region, run->region + count, [](int a, int b) { return a > b; });
  return count;
}

/* The global iteration over the region's blocks, the blocks it reaches
   outside it being known. */
void iterate_region(final_order_run *run, int count, int flags)
{
  block_queue *q = &run->queue;
  q->head = q->tail = q->count = 0;
  for (int i = count - 1; i >= 0; i--)
    queue_prepend(q, basic_block_at(run->region[i]));
  while (q->count) {
    basic_block bb = queue_take(q);
    live_at_end_from_successors(bb, run->fresh, run->call_used);
    block_change change = rescan_needed(bb, run->fresh, run->work);
    if (change == block_unchanged
        || !update_block(bb, run->fresh, run->work, change == block_rescan, flags))
      continue;
    for (edge e = bb->predecessors; e; e = e->next_pred) {
      basic_block p = e->source_block;
      if (p->index >= 0 && run->state[p->index] == life_in_region && !p->aux)
        queue_append(q, p);
    }
  }
  for (int i = 0; i < count; i++) {
    run->state[run->region[i]] = life_known;
    drop_local_sets(basic_block_at(run->region[i]));
  }
}

/* A library-call block ending in BB starts in BB. */
bool libcalls_inside_p(basic_block bb)
{
  for (rtx insn = bb->last_insn; insn && insn != bb->first_insn; insn = insn_prev(insn)) {
    if (!rtl_insn_code_p(insn) || !insn_reg_notes(insn))
      continue;
    rtx retval = lookup_insn_note(insn, REG_RETVAL, nullptr);
    if (!retval)
      continue;
    rtx start = insn;
    while (start != list_value(retval) && start != bb->first_insn)
      start = insn_prev(start);
    if (start != list_value(retval))
      return false;
  }
  return true;
}

bool empty_set_p(register_set set)
{
  return set && !set->first;
}

} // namespace

/* The fused run gives what the plain iteration and final pass give: the
   sets start empty, no round deletes dead code and cleans the graph up
   between, the final pass's uses are the iteration's (no equivalence
   notes), no store is tracked through memory (the walks of the
   iteration would allocate the list), no phi reads a successor's insns,
   and no library-call block that the final pass may delete reaches
   back into another block. */
static bool final_order_possible(int flags)
{
  if ((flags & (life_delete_dead_insns | life_allow_cfg_changes))
          == (life_delete_dead_insns | life_allow_cfg_changes)
      || (flags & life_note_equivalence_uses) || ssa_form_active
      || (optimization_level && (flags & life_scan_dead_code)))
    return false;
  if (!empty_set_p(entry_block->live_at_end) || !exit_block->live_at_start)
    return false;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    if (!empty_set_p(bb->live_at_start) || !empty_set_p(bb->live_at_end) || bb->locally_set_regs
        || !libcalls_inside_p(bb))
      return false;
  }
  return true;
}

/* The final pass with FLAGS over every block, fused with the global
   iteration; 1 when an insn was deleted. */
static int propagate_in_final_order(int flags, register_set work)
{
  bitmap fresh, scratch, call_used;
  bitmap_init_head(&fresh);
  bitmap_init_head(&scratch);
  call_used_registers(&call_used);
  size_t n = (size_t) n_basic_blocks;
  /* The ring, the region and the states in one allocation. */
  auto *ring =
      (basic_block *) malloc_or_exit((n + 2) * sizeof(basic_block) + (n + 1) * sizeof(int) + n + 1);
  auto *region = (int *) (ring + n + 2);
  auto *state = (uint8_t *) (region + n + 1);
  memset(state, life_unknown, n + 1);
  final_order_run run = {state,  region,   {ring, n_basic_blocks + 2, 0, 0, 0},
                         &fresh, &scratch, &call_used};
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->aux = nullptr;
  int iteration_flags = flags & (life_scan_dead_code | life_allow_cfg_changes);
  int deleted = 0;
  for (int i = n_basic_blocks - 1; i >= 0;) {
    basic_block bb = basic_block_at(i);
    if (run.state[i] == life_known) {
      bitmap_assign(work, bb->live_at_end);
      deleted |= propagate_block_liveness(bb, work, nullptr, nullptr, flags);
      i--;
    } else if (successors_known_p(&run, bb)) {
      live_at_end_from_successors(bb, work, &call_used);
      bitmap_assign(bb->live_at_end, work);
      deleted |= propagate_block_liveness(bb, work, nullptr, nullptr, flags);
      /* The blocks change hands: WORK is assigned before it is read
         again. */
      std::swap(*bb->live_at_start, *work);
      run.state[i] = life_known;
      i--;
    } else {
      iterate_region(&run, collect_region(&run, bb), iteration_flags);
    }
  }
  /* The entry block takes its set once a successor's set changed, which
     a block's first walk always does (the stack pointer is live). */
  for (edge e = entry_block->successors; e; e = e->next_succ)
    if (e->dest_block->index >= 0) {
      live_at_end_from_successors(entry_block, &fresh, &call_used);
      bitmap_assign(entry_block->live_at_end, &fresh);
      break;
    }
  entry_block->aux = exit_block->aux = nullptr;
  bitmap_make_empty(&fresh);
  bitmap_make_empty(&scratch);
  bitmap_make_empty(&call_used);
  free(ring);
  return deleted;
}

[[noreturn]] static void report_unexpected_death(const char *function, int line, int regno,
                                                basic_block bb)
{
  if (dump_stream) {
    fprintf(dump_stream, "Register %d died unexpectedly.\n", regno);
    write_block_dump(bb, dump_stream);
  }
  abort_with_location("flow", line, function);
}

void verify_wide_reg(int regno, basic_block bb)
{
  for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
    if (rtl_insn_code_p(insn))
      if (rtx reg = find_reg_with_regno(regno, insn_pattern(insn))) {
        if (mode_bits(rtx_mode_of(reg)) > 64)
          return;
        break;
      }
    if (insn == bb->last_insn)
      break;
  }
  report_unexpected_death("verify_wide_reg", __LINE__, regno, bb);
}

void verify_local_live_at_start(register_set fresh, basic_block bb)
{
  if (reload_finished) {
    if (bitmap_same_p(fresh, bb->live_at_start))
      return;
    if (dump_stream) {
      fprintf(dump_stream, "live_at_start mismatch in bb %d, aborting\nNew:\n", bb->index);
      bitmap_dump_to(dump_stream, fresh);
      fputs("Old:\n", dump_stream);
      write_block_dump(bb, dump_stream);
    }
    abort_with_location("flow", __LINE__, "verify_local_live_at_start");
  }
  bitmap_operation(fresh, fresh, bb->live_at_start, BITMAP_XOR);
  bitmap_iterator it;
  uint32_t r;
  for (bitmap_iter_init(&it, fresh, 0); bitmap_iter_next(&it, &r);) {
    if (bitmap_member_p(bb->live_at_start, r))
      report_unexpected_death("verify_local_live_at_start", __LINE__, (int) r, bb);
    verify_wide_reg((int) r, bb);
  }
}

/* The whole function is one block entered from the entry and left only
   to the exit, and no walk left its local sets: the global iteration
   walks it once, from the set the exit gives. */
static bool lone_block_p(const bitvec *blocks)
{
  if (blocks || n_basic_blocks != 1 || ssa_form_active)
    return false;
  basic_block bb = basic_block_at(0);
  if (bb->locally_set_regs)
    return false;
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->dest_block != exit_block)
      return false;
  for (edge e = bb->predecessors; e; e = e->next_pred)
    if (e->source_block != entry_block)
      return false;
  return true;
}

/* One round of the global iteration and the deletion walk over the lone
   block in one walk, the deletion walk; whether it deleted an insn.  The
   iteration's walk of the block scans dead code as the deletion walk
   does and changes nothing in the chain, so the deletion walk ends with
   the set that walk gives: the block's sets and the entry's come out as
   the iteration leaves them (the checking build runs the iteration as
   well and compares). */
static int delete_in_lone_block(int flags, register_set work)
{
  basic_block bb = basic_block_at(0);
  bitmap call_used;
  call_used_registers(&call_used);
#if ZORB_CHECKING
  bitmap old_start, old_end, old_entry, start, end, entry;
  bitmap_assign(bitmap_init_head(&old_start), bb->live_at_start);
  bitmap_assign(bitmap_init_head(&old_end), bb->live_at_end);
  bitmap_assign(bitmap_init_head(&old_entry), entry_block->live_at_end);
  propagate_liveness_globally(nullptr, nullptr,
                              flags & (life_scan_dead_code | life_allow_cfg_changes));
  bitmap_assign(bitmap_init_head(&start), bb->live_at_start);
  bitmap_assign(bitmap_init_head(&end), bb->live_at_end);
  bitmap_assign(bitmap_init_head(&entry), entry_block->live_at_end);
  bitmap_assign(bb->live_at_start, &old_start);
  bitmap_assign(bb->live_at_end, &old_end);
  bitmap_assign(entry_block->live_at_end, &old_entry);
#endif
  live_at_end_from_successors(bb, work, &call_used);
  bitmap_assign(bb->live_at_end, work);
  int deleted = propagate_block_liveness(bb, work, nullptr, nullptr,
                                         flags & (life_delete_dead_insns | life_scan_dead_code));
  /* As update_block: the entry's set follows a change of the block's. */
  if (!bitmap_same_p(work, bb->live_at_start)) {
    std::swap(*bb->live_at_start, *work);
    live_at_end_from_successors(entry_block, work, &call_used);
    bitmap_assign(entry_block->live_at_end, work);
  }
  bitmap_make_empty(work);
  bitmap_make_empty(&call_used);
  bb->aux = entry_block->aux = exit_block->aux = nullptr;
#if ZORB_CHECKING
  bool same = bitmap_same_p(&start, bb->live_at_start) && bitmap_same_p(&end, bb->live_at_end)
              && bitmap_same_p(&entry, entry_block->live_at_end);
  bitmap *sets[] = {&old_start, &old_end, &old_entry, &start, &end, &entry};
  for (bitmap *set : sets)
    bitmap_make_empty(set);
  if (!same)
    abort_with_insn("deletion walk's sets differ from the iteration's:", bb->first_insn, "flow",
                    __LINE__, "delete_in_lone_block");
#endif
  return deleted;
}

/* Rounds of the global iteration and dead-code deletion; the flags of
   the final pass. */
static int iterate_with_deletion(bitvec *blocks, int flags, register_set work)
{
  int final_flags = flags;
  for (;;) {
    bool deleting = (flags & (life_delete_dead_insns | life_allow_cfg_changes))
                    == (life_delete_dead_insns | life_allow_cfg_changes);
    int deleted = 0;
    if (deleting && lone_block_p(blocks)) {
      deleted = delete_in_lone_block(flags, work);
    } else {
      propagate_liveness_globally(blocks, blocks,
                                  flags & (life_scan_dead_code | life_allow_cfg_changes));
      if (!deleting)
        return final_flags;
      for (int i = n_basic_blocks - 1; i >= 0; i--) {
        basic_block bb = basic_block_at(i);
        bitmap_assign(work, bb->live_at_end);
        deleted |= propagate_block_liveness(bb, work, nullptr, nullptr,
                                            flags & (life_delete_dead_insns | life_scan_dead_code));
      }
    }
    final_flags = flags & ~(life_delete_dead_insns | life_scan_dead_code);
    if (!deleted)
      return final_flags;
    tidy_control_flow_graph(cleanup_thorough);
  }
}

static int final_block_pass(basic_block bb, register_set work, int extent, int flags)
{
  bitmap_assign(work, bb->live_at_end);
  int deleted = propagate_block_liveness(bb, work, nullptr, nullptr, flags);
  if (extent == life_update_local)
    verify_local_live_at_start(work, bb);
  return deleted;
}

/* Counting over the whole function: each register's frequency before
   the final pass, so that what the pass added can be kept. */
static bool counting_whole_function(const bitvec *blocks, int flags)
{
  return !blocks && (flags & life_register_statistics) && life_register_count == reg_number_limit();
}

static int32_t *frequencies_now(void)
{
  auto *f = (int32_t *) malloc_or_exit(sizeof(int32_t) * (size_t) (life_register_count + 1));
  for (int r = 0; r < life_register_count; r++)
    f[r] = reg_info((uint64_t) r)->frequency;
  return f;
}

/* After a final pass over the whole function that deleted nothing: the
   frequencies become what the pass added to them. */
static void keep_frequency_additions(int32_t *before)
{
  for (int r = 0; r < life_register_count; r++)
    before[r] = reg_info((uint64_t) r)->frequency - before[r];
  life_frequency_added = before;
  life_counts_exact = 1;
}

/* Pseudos live on entry live in several blocks; pseudos live across a
   setjmp have no usable life data. */
static void finish_statistics(void)
{
  bitmap_iterator it;
  uint32_t r;
  for (bitmap_iter_init(&it, entry_block->live_at_end, FIRST_PSEUDO_REGISTER);
       bitmap_iter_next(&it, &r);)
    reg_info(r)->block = -2;
  for (bitmap_iter_init(&it, setjmp_live_registers, FIRST_PSEUDO_REGISTER);
       bitmap_iter_next(&it, &r);)
    if (current_emission_state && (int) r < current_emission_state->regno_capacity
        && current_emission_state->regno_reg[r]) {
      reg_info(r)->live_length = -1;
      reg_info(r)->block = -1;
    }
}

#if ZORB_CHECKING
/* The sets of the plain global iteration, which the fused run must
   reach too; the block sets are left empty again. */
static bitmap *plain_iteration_sets(int flags)
{
  propagate_liveness_globally(nullptr, nullptr,
                              flags & (life_scan_dead_code | life_allow_cfg_changes));
  auto *sets = (bitmap *) malloc_or_exit(((size_t) n_basic_blocks * 2 + 1) * sizeof(bitmap));
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    bitmap_assign(bitmap_init_head(&sets[2 * i]), bb->live_at_start);
    bitmap_assign(bitmap_init_head(&sets[2 * i + 1]), bb->live_at_end);
    bitmap_make_empty(bb->live_at_start);
    bitmap_make_empty(bb->live_at_end);
  }
  bitmap_assign(bitmap_init_head(&sets[2 * n_basic_blocks]), entry_block->live_at_end);
  bitmap_make_empty(entry_block->live_at_end);
  return sets;
}

static void compare_with_plain_iteration(bitmap *sets)
{
  bool same = bitmap_same_p(&sets[2 * n_basic_blocks], entry_block->live_at_end);
  bitmap_make_empty(&sets[2 * n_basic_blocks]);
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    same &= bitmap_same_p(&sets[2 * i], bb->live_at_start)
            && bitmap_same_p(&sets[2 * i + 1], bb->live_at_end);
    bitmap_make_empty(&sets[2 * i]);
    bitmap_make_empty(&sets[2 * i + 1]);
  }
  free(sets);
  if (!same)
    abort_with_location("flow", __LINE__, "propagate_in_final_order");
}
#endif

/* update_life_info; TAKEN (or null) is what
   reset_register_life_statistics_taking_frequencies returned, which this
   takes over; LINKS_RELEASED: the log links of the whole chain are
   released already. */
static void update_life_info_taking(bitvec *blocks, int extent, int flags, int32_t *taken,
                                    bool links_released)
{
  bitmap work;
  bitmap_init_head(&work);
  bool partial = extent == life_update_local || blocks;
  timevar_push(partial ? phase_life_info_update : phase_life_analysis);
  if ((flags & life_allow_cfg_changes) && partial)
    abort_with_location("flow", __LINE__, "update_life_info");
  if ((flags & life_log_links) && !links_released)
    release_log_links(blocks);
#if ZORB_CHECKING
  if (links_released)
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (rtl_insn_code_p(insn) && insn_log_links(insn))
        abort_with_insn("log links left:", insn, "flow", __LINE__, "update_life_info");
#endif
  int final_flags = flags;
  /* The removal of the death notes reads no live set: with the fused
     run it comes first. */
  bool fused = !partial && final_order_possible(flags);
  if (fused) {
    if (extent == life_update_global_drop_notes)
      survey_death_notes(nullptr, 1);
  } else if (extent != life_update_local) {
    final_flags = iterate_with_deletion(blocks, flags, &work);
    if (extent == life_update_global_drop_notes)
      survey_death_notes(blocks, 1);
  }
  life_counts_exact = 0;
  free(life_frequency_added);
  life_frequency_added = nullptr;
  /* The frequencies the reset took stand: since it, only walks without
     statistics and the graph's clean-up ran, and neither changes a
     frequency. */
  int32_t *frequencies = nullptr;
  if (counting_whole_function(blocks, flags))
    frequencies = taken ? taken : frequencies_now();
  else
    free(taken);
#if ZORB_CHECKING
  if (taken && frequencies)
    for (int r = 0; r < life_register_count; r++)
      if (frequencies[r] != reg_info((uint64_t) r)->frequency)
        abort_with_location("flow", __LINE__, "update_life_info");
#endif
  int deleted = 0;
  /* The label-free marks come from the final walks only: the iteration
     before may have cleaned the graph up after its walks. */
  clear_label_free_marks();
  if (fused) {
#if ZORB_CHECKING
    bitmap *plain = plain_iteration_sets(flags);
    deleted = propagate_in_final_order(flags, &work);
    compare_with_plain_iteration(plain);
#else
    deleted = propagate_in_final_order(flags, &work);
#endif
  } else if (blocks) {
    for (int i = 0; i < n_basic_blocks; i++)
      if (bitvec_bit_p(blocks, (uint32_t) i))
        deleted |= final_block_pass(basic_block_at(i), &work, extent, final_flags);
  } else {
    for (int i = n_basic_blocks - 1; i >= 0; i--)
      deleted |= final_block_pass(basic_block_at(i), &work, extent, final_flags);
  }
  bitmap_make_empty(&work);
  if (frequencies && !deleted)
    keep_frequency_additions(frequencies);
  else
    free(frequencies);
  if (flags & life_register_statistics)
    finish_statistics();
  timevar_pop(partial ? phase_life_info_update : phase_life_analysis);
}

void update_life_info(bitvec *blocks, int extent, int flags)
{
  update_life_info_taking(blocks, extent, flags, nullptr, false);
}

void update_life_info_after_reset(int extent, int flags, int32_t *frequencies, bool links_released)
{
  update_life_info_taking(nullptr, extent, flags, frequencies, links_released);
}

void release_block_arrays(int keep_head_end)
{
  if (keep_head_end)
    return;
  if (basic_block_info) {
    clear_edges();
    free(basic_block_info);
    basic_block_info = nullptr;
  }
  n_basic_blocks = 0;
  entry_block->aux = exit_block->aux = nullptr;
  entry_block->live_at_end = nullptr;
  exit_block->live_at_start = nullptr;
}
