/* passes/flow.cc: the state of register life analysis and its
   housekeeping: the block live sets, the reset of the per-register life
   statistics, death-note surveys, log-link release and the hard
   registers of a live set. */
#include "passes/passes-internal.h"
#include "base/base.h"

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
void reset_register_life_statistics(void)
{
  life_register_count = reg_number_limit();
  register_count = life_register_count;
  grow_register_info((uint64_t) life_register_count, 0, 0);
  for (int r = 0; r < life_register_count; r++) {
    reg_info_record *info = reg_info((uint64_t) r);
    info->set_count = info->ref_count = info->death_count = 0;
    info->calls_crossed = info->live_length = 0;
    info->block = -1;
  }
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

void erase_noop_moves(rtx, int)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    rtx end = bb->last_insn ? insn_next(bb->last_insn) : nullptr;
    for (rtx insn = bb->first_insn; insn && insn != end; insn = insn_next(insn)) {
      if (!insn_like_p(insn) || !insn_is_no_op_move_p(insn))
        continue;
      move_libcall_start(insn);
      /* A note in place: the chain and the block bounds stay. */
      insn->code = NOTE;
      note_source_file(insn) = nullptr;
      note_kind(insn) = NOTE_INSN_DELETED;
    }
  }
}

static bool jump_table_p(rtx insn)
{
  return insn && insn->code == JUMP_INSN
         && (insn_pattern(insn)->code == ADDR_VEC || insn_pattern(insn)->code == ADDR_DIFF_VEC);
}

void remove_dead_jump_tables(void)
{
  rtx insn = current_first_insn();
  while (insn) {
    rtx next = insn_next(insn);
    if (insn->code == CODE_LABEL && label_use_count(insn) == (int) insn->in_struct
        && jump_table_p(next)) {
      rtx after = insn_next(next);
      if (dump_stream)
        fprintf(dump_stream, "Dead jumptable %i removed\n", insn_uid(insn));
      delete_insn(next);
      delete_insn(insn);
      next = after;
    }
    insn = next;
  }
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
  bitmap_add_bit(to, STACK_POINTER_REG);
  if (!reload_finished) {
    bitmap_add_bit(to, FRAME_POINTER_REG);
    if (fixed_register_flags[ARG_POINTER_REG])
      bitmap_add_bit(to, ARG_POINTER_REG);
  }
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
    bitmap_assign(bb->live_at_start, fresh);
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
  bitmap_init_head(&call_used);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (call_used_register_flags[r])
      bitmap_add_bit(&call_used, (uint32_t) r);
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

/* Rounds of the global iteration and dead-code deletion; the flags of
   the final pass. */
static int iterate_with_deletion(bitvec *blocks, int flags, register_set work)
{
  int final_flags = flags;
  for (;;) {
    propagate_liveness_globally(blocks, blocks,
                                flags & (life_scan_dead_code | life_allow_cfg_changes));
    if ((flags & (life_delete_dead_insns | life_allow_cfg_changes))
        != (life_delete_dead_insns | life_allow_cfg_changes))
      return final_flags;
    int deleted = 0;
    for (int i = n_basic_blocks - 1; i >= 0; i--) {
      basic_block bb = basic_block_at(i);
      bitmap_assign(work, bb->live_at_end);
      deleted |= propagate_block_liveness(bb, work, nullptr, nullptr,
                                          flags & (life_delete_dead_insns | life_scan_dead_code));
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

void update_life_info(bitvec *blocks, int extent, int flags)
{
  bitmap work;
  bitmap_init_head(&work);
  bool partial = extent == life_update_local || blocks;
  timevar_push(partial ? phase_life_info_update : phase_life_analysis);
  if ((flags & life_allow_cfg_changes) && partial)
    abort_with_location("flow", __LINE__, "update_life_info");
  if (flags & life_log_links)
    release_log_links(blocks);
  int final_flags = flags;
  if (extent != life_update_local) {
    final_flags = iterate_with_deletion(blocks, flags, &work);
    if (extent == life_update_global_drop_notes)
      survey_death_notes(blocks, 1);
  }
  life_counts_exact = 0;
  free(life_frequency_added);
  life_frequency_added = nullptr;
  int32_t *frequencies = counting_whole_function(blocks, flags) ? frequencies_now() : nullptr;
  int deleted = 0;
  if (blocks) {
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
