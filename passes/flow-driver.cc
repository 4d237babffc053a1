/* passes/flow-driver.cc: the whole-function register life analysis: the
   registers live at function exit, the stack-pointer scan, the driver
   that runs the global iteration to a fixed point, the usage recount (and
   its repeat over unchanged insns) and the per-function reset. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <vector>

static void mark_reg_callback(rtx reg, void *data)
{
  mark_reg(reg, (register_set) data);
}

/* The function may leave the stack pointer at a value of its own choice
   only when it keeps a frame pointer to restore it from. */
static bool stack_pointer_live_at_exit_p(void)
{
  if (reload_finished || stack_pointer_untouched)
    return true;
  bool alloca_called = current_function_record && current_function_record->alloca_called;
  return !ix86_frame_pointer_needed_p() && !alloca_called && flag_omit_frame_pointer;
}

void mark_registers_live_at_exit(register_set set)
{
  if (stack_pointer_live_at_exit_p())
    bitmap_add_bit(set, STACK_POINTER_REG);
  if (!reload_finished || frame_pointer_required) {
    bitmap_add_bit(set, FRAME_POINTER_REG);
    bitmap_add_bit(set, HARD_FRAME_POINTER_REG);
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    if (global_register_flags[r])
      bitmap_add_bit(set, (uint32_t) r);
    if (reload_finished && hard_reg_ever_live[r] && !(call_clobbered_set >> r & 1))
      bitmap_add_bit(set, (uint32_t) r);
  }
  if (current_function_record && current_function_record->eh_return_called) {
    if (reload_finished) {
      bitmap_add_bit(set, AX_REG);
      bitmap_add_bit(set, DX_REG);
    } else {
      mark_reg(reg_rtx_for_regno(DImode, CX_REG), set);
    }
  }
  for_each_return_register(mark_reg_callback, set);
}

/* for_each_store callback: clears stack_pointer_untouched at a store to
   the stack pointer or through an auto-modified stack pointer. */
static void note_stack_pointer_store(rtx dest, rtx, void *)
{
  rtx sp = stack_pointer_rtx();
  if (dest == sp) {
    stack_pointer_untouched = 0;
    return;
  }
  if (dest->code != MEM)
    return;
  rtx address = mem_address(dest);
  switch (address->code) {
  case PRE_INC: case PRE_DEC: case POST_INC: case POST_DEC: case PRE_MODIFY: case POST_MODIFY:
    if (rtx_op(address, 0) == sp)
      stack_pointer_untouched = 0;
    break;
  default:
    break;
  }
}

void scan_stack_pointer_changes(rtx first)
{
  stack_pointer_untouched = !(current_function_record && current_function_record->alloca_called);
  for (rtx insn = first; insn && stack_pointer_untouched; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      for_each_store_direct(insn_pattern(insn), note_stack_pointer_store, nullptr);
  /* The target's frame layout reads the answer under its own name. */
  current_function_sp_is_unchanging = stack_pointer_untouched;
}

/* The scan's part of the walk below, for INSN when it is no no-op move
   of a block; with RELEASE_LINKS, INSN's log links go too. */
static void scan_insn_for_stack_pointer(rtx insn, bool scan, bool reset_labels, bool release_links)
{
  if (rtl_insn_code_p(insn)) {
    if (release_links)
      release_insn_list(&insn_log_links(insn));
    if (scan && stack_pointer_untouched)
      for_each_store_direct(insn_pattern(insn), note_stack_pointer_store, nullptr);
  } else if (reset_labels && insn->code == CODE_LABEL) {
    reset_label_use(insn);
  }
}

/* erase_noop_moves and then scan_stack_pointer_changes in one walk of
   the chain from FIRST.  While the blocks come in the chain in index
   order, an insn of a block is tested (and erased) as a no-op move before
   the scan reads it, as the two walks in turn would do; the erasure of
   one no-op move does not change whether another is one.  The purge of
   dead edges that ran between the two walks changes edges and
   REG_EH_REGION notes only, which the scan does not read.  A block not
   met in order makes the two walks run on their own after this one
   (which still visits the whole chain).  RESET_LABELS: the walk also
   resets the use count of each label it meets, as the label recount
   would first do.  RELEASE_LINKS (FIRST must then be the chain's first
   insn): the walk also releases the log links of every insn left, as
   release_log_links would next; whether it did, which it does not when
   the walks run on their own.  Without SCAN (after reload) the walk
   erases and releases only. */
static bool erase_noop_moves_and_scan_stack_pointer(rtx first, bool scan, bool reset_labels,
                                                    bool release_links)
{
  if (scan)
    stack_pointer_untouched = !(current_function_record && current_function_record->alloca_called);
  rtx insn = first;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    for (; insn && insn != bb->first_insn; insn = insn_next(insn))
      scan_insn_for_stack_pointer(insn, scan, reset_labels, release_links);
    if (!insn) {
      erase_noop_moves(first, 0);
      if (scan)
        scan_stack_pointer_changes(first);
      return false;
    }
    rtx end = bb->last_insn ? insn_next(bb->last_insn) : nullptr;
    for (; insn && insn != end; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn) && insn_is_no_op_move_p(insn))
        erase_noop_move(insn);
      else
        scan_insn_for_stack_pointer(insn, scan, reset_labels, release_links);
    }
  }
  for (; insn; insn = insn_next(insn))
    scan_insn_for_stack_pointer(insn, scan, reset_labels, release_links);
  if (scan)
    current_function_sp_is_unchanging = stack_pointer_untouched;
#if ZORB_CHECKING
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block b = basic_block_at(i);
    rtx end = b->last_insn ? insn_next(b->last_insn) : nullptr;
    for (rtx insn = b->first_insn; insn && insn != end; insn = insn_next(insn))
      if (rtl_insn_code_p(insn) && insn_is_no_op_move_p(insn))
        abort_here("flow");
  }
  int fused = stack_pointer_untouched;
  if (scan)
    scan_stack_pointer_changes(first);
  if (stack_pointer_untouched != fused)
    abort_here("flow");
#endif
  return release_links;
}

#if ZORB_CHECKING
/* The label use counts equal a fresh recount's (which changes nothing
   more when run again). */
static void check_label_counts_against_recount(void)
{
  std::vector<int> counts;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == CODE_LABEL)
      counts.push_back(label_use_count(insn));
  recompute_jump_labels(current_first_insn());
  size_t i = 0;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == CODE_LABEL && (i >= counts.size() || counts[i++] != label_use_count(insn)))
      abort_here("flow");
  if (i != counts.size())
    abort_here("flow");
}
#endif

void analyse_register_liveness(rtx first, FILE *dump, int flags)
{
  eliminable_register_set =
      (hard_reg_set) 1 << ARG_POINTER_REG | (hard_reg_set) 1 << FRAME_POINTER_REG;
  if (!optimization_level)
    flags &= ~(life_log_links | life_allow_cfg_changes | life_track_next_uses);
  if (reload_finished)
    flags &= ~(life_register_statistics | life_track_next_uses);
  bool alias_tables = optimization_level && (flags & life_scan_dead_code);
  if (alias_tables)
    alias_tables_setup();
  /* The labels' use counts are reset in the first walk when nothing until
     the recount below can change one but delete_insn, which says when it
     drops a use: without changes to the graph, only dead insns go. */
  bool labels_reset =
      !reload_finished && first == current_first_insn() && !(flags & life_allow_cfg_changes);
  int64_t dropped = label_uses_dropped;
  /* The links go in the first walk when it takes the whole chain: until
     update_life_info would release them, nothing makes an insn or a
     link (the purge of dead edges only deletes).  After reload the walk
     only erases the no-op moves (of the blocks, as erase_noop_moves)
     and releases. */
  bool release_links = (flags & life_log_links) && first == current_first_insn();
  bool links_released = false;
  if (!reload_finished || release_links)
    links_released = erase_noop_moves_and_scan_stack_pointer(first, !reload_finished, labels_reset,
                                                             release_links);
  else
    erase_noop_moves(first, 0);
  purge_dead_edges_everywhere(0);
  int32_t *frequencies = nullptr;
  if (flags & life_register_statistics)
    frequencies = reset_register_life_statistics_taking_frequencies();
  else
    reset_register_life_statistics();
  allocate_block_live_sets();
  mark_registers_live_at_exit(exit_block->live_at_start);
  if (flags & life_register_statistics)
    memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
  /* The final walks mark the insns that name no label, which the label
     recount below passes over. */
  start_label_free_marks();
  update_life_info_after_reset(life_update_global, flags, frequencies, links_released);
  if (alias_tables)
    alias_tables_release();
  if (dump)
    write_register_and_block_summary(dump);
  if (labels_reset && label_uses_dropped == dropped) {
    count_jump_labels_after_reset(current_first_insn());
#if ZORB_CHECKING
    check_label_counts_against_recount();
#endif
  } else {
    recompute_jump_labels(current_first_insn());
  }
  stop_label_free_marks();
  remove_dead_jump_tables();
}

void recount_register_usage(rtx, int)
{
  update_life_info_after_reset(life_update_local, life_register_statistics,
                               reset_register_life_statistics_taking_frequencies(), false);
}

void repeat_register_count(void)
{
  if (!life_counts_exact || life_register_count != reg_number_limit()) {
    recount_register_usage(nullptr, 0);
    return;
  }
  for (int r = 0; r < life_register_count; r++)
    reg_info((uint64_t) r)->frequency += life_frequency_added[r];
}

void reset_flow_state(void)
{
  reset_cfg_storage();
  life_counts_exact = 0;
  free(life_frequency_added);
  life_frequency_added = nullptr;
}
