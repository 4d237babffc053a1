/* passes/sched-rgn.cc: the scheduling pass: its entry, the regions it
   schedules, the per-region driver with its dependence analysis and
   block-end pinning, and the region scheduler's callbacks. */
#include "passes/sched-internal.h"
#include "expand/expand.h"
#include "base/base.h"

int sched_verbose_setting;
int interblock_motions, speculative_motions;

namespace {

struct region_record {
  int block_count;
  int first_entry; /* in region_block_list */
};

region_record *region_table;
int *region_block_list;
int *block_region;
int *block_position;
int region_count;

/* The region being scheduled. */
int current_region_blocks, current_region_first;
deps_context *region_deps;
int target_position;

/* Counters of the block being scheduled. */
int target_insn_count, target_insns_issued, block_insns_issued;
bool jump_issued;

int position_block(int position)
{
  return region_block_list[current_region_first + position];
}

int insn_position(rtx insn)
{
  basic_block bb = block_for_insn(insn);
  return bb ? block_position[bb->index] : -1;
}

bool in_target_block(rtx insn)
{
  basic_block bb = block_for_insn(insn);
  return bb && bb->index == position_block(target_position);
}

void make_single_block_regions(void)
{
  for (int b = 0; b < n_basic_blocks; b++) {
    region_table[b] = {1, b};
    region_block_list[b] = b;
    block_region[b] = b;
    block_position[b] = 0;
  }
  region_count = n_basic_blocks;
}

void form_regions(void)
{
  int n = n_basic_blocks;
  region_table = (region_record *) calloc_or_exit((size_t) n, sizeof(region_record));
  region_block_list = (int *) calloc_or_exit((size_t) n, sizeof(int));
  block_region = (int *) calloc_or_exit((size_t) n, sizeof(int));
  block_position = (int *) calloc_or_exit((size_t) n, sizeof(int));
  region_count = 0;
  /* Every block is a region of its own: insns stay in their blocks. */
  make_single_block_regions();
  survey_death_notes(nullptr, 1);
}

void free_regions(void)
{
  free(region_table);
  free(region_block_list);
  free(block_region);
  free(block_position);
  region_table = nullptr;
  region_block_list = block_region = block_position = nullptr;
}

/* The region scheduler's callbacks. */

void region_fill_ready_list(ready_list *ready)
{
  target_insn_count = target_insns_issued = block_insns_issued = 0;
  jump_issued = false;
  if (sched_dump_level >= 5)
    dump_region_dependences();
  sched_pass_hooks *h = current_sched_hooks;
  for (rtx insn = insn_next(h->prev_head); insn != h->next_tail; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    rtx next = insn_next(insn);
    if (sched_info(insn).dep_count == 0 && !(insn_class_p(next) && sched_group_p(next)))
      ready_insert(ready, insn);
    if (!sched_group_p(insn))
      target_insn_count++;
  }
}

int region_may_issue_ready_p(rtx insn)
{
  if (insn->code == JUMP_INSN)
    jump_issued = true;
  if (in_target_block(insn))
    target_insns_issued++;
  block_insns_issued++;
  return 1;
}

int region_budget_left_p(void)
{
  return !jump_issued && target_insns_issued < target_insn_count;
}

int region_accept_newly_ready(rtx insn)
{
  return in_target_block(insn);
}

int region_compare_rank(rtx a, rtx b)
{
  int pa = insn_position(a), pb = insn_position(b);
  if (pa == pb)
    return 0;
  if (pb == target_position)
    return 1;
  if (pa == target_position)
    return -1;
  return 0;
}

const char *region_describe_insn(rtx insn, int aligned)
{
  static char text[80];
  if (aligned)
    snprintf(text, sizeof text, "b%3d: i%4d", insn_position(insn), insn_uid(insn));
  else if (current_region_blocks > 1 && !in_target_block(insn))
    snprintf(text, sizeof text, "%d/b%d", insn_uid(insn), insn_position(insn));
  else
    snprintf(text, sizeof text, "%d", insn_uid(insn));
  return text;
}

int region_adds_to_priority_p(rtx consumer, rtx producer)
{
  return block_for_insn(consumer) == block_for_insn(producer);
}

void region_note_jump_register_uses(rtx, bitvec *) {}

/* Block-end pinning. */

void note_likely_spilled_set(rtx dest, rtx store, void *data)
{
  if (store->code != SET)
    return;
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code == REG && likely_spilled_hard_reg_p(reg_number(dest)))
    *(int *) data = 1;
}

int sets_likely_spilled_register(rtx pattern)
{
  int found = 0;
  for_each_store(pattern, note_likely_spilled_set, &found);
  return found;
}

bool block_end_insn_p(rtx insn)
{
  if (insn->code == CALL_INSN || insn->code == JUMP_INSN || insn->code == NOTE)
    return true;
  if (insn->code != INSN)
    return false;
  int code = insn_pattern(insn)->code;
  return code == USE || code == CLOBBER || insn_can_throw_locally(insn)
         || (!reload_finished && sets_likely_spilled_register(insn_pattern(insn)));
}

} // namespace

sched_pass_hooks interblock_sched_hooks = {region_fill_ready_list,
                                           region_may_issue_ready_p,
                                           region_budget_left_p,
                                           region_accept_newly_ready,
                                           region_compare_rank,
                                           region_describe_insn,
                                           region_adds_to_priority_p,
                                           region_note_jump_register_uses,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           0};

void pin_block_end_insns(rtx head, rtx tail)
{
  rtx later = nullptr;
  rtx insn = tail;
  while (block_end_insn_p(insn)) {
    if (insn->code != NOTE) {
      if (later && !insn_list_find(insn, insn_log_links(later))) {
        add_dependence(later, insn, dep_anti);
        sched_info(insn).ref_count++;
      }
      sched_info(insn).flags |= sched_cannot_move;
      later = insn;
      while (sched_group_p(insn)) {
        rtx prev = preceding_nonnote_insn(insn);
        add_dependence(insn, prev, dep_anti);
        insn = prev;
      }
    }
    if (insn == head)
      break;
    insn = insn_prev(insn);
  }
  if (!later)
    return;
  /* Everything else before the pinned insns. */
  rtx earliest = later;
  if (earliest == head)
    return;
  for (rtx p = preceding_nonnote_insn(earliest);; p = preceding_nonnote_insn(p)) {
    if (sched_info(p).ref_count == 0) {
      add_dependence(earliest, p, dep_anti);
      sched_info(p).ref_count = 1;
    }
    while (sched_group_p(p) && p != head)
      p = preceding_nonnote_insn(p);
    if (p == head)
      break;
  }
}

void block_backward_dependences(int position)
{
  deps_context copy = region_deps[position];
  rtx head, tail;
  block_head_tail(basic_block_at(position_block(position)), &head, &tail);
  analyze_block_dependences(&copy, head, tail);
  pin_block_end_insns(head, tail);
  deps_context_free(&copy);
}

void schedule_region(int region)
{
  current_region_blocks = region_table[region].block_count;
  current_region_first = region_table[region].first_entry;
  pending_reg_sets_create();
  region_deps =
      (deps_context *) calloc_or_exit((size_t) current_region_blocks, sizeof(deps_context));
  for (int p = 0; p < current_region_blocks; p++)
    deps_context_init(&region_deps[p]);
  for (int p = 0; p < current_region_blocks; p++)
    block_backward_dependences(p);
  for (int p = current_region_blocks - 1; p >= 0; p--) {
    rtx head, tail;
    block_head_tail(basic_block_at(position_block(p)), &head, &tail);
    build_forward_dependences(head, tail);
  }
  int region_insns = 0;
  for (int p = 0; p < current_region_blocks; p++) {
    rtx head, tail;
    block_head_tail(basic_block_at(position_block(p)), &head, &tail);
    region_insns += compute_block_priorities(head, tail);
  }
  int issued = 0;
  sched_pass_hooks *h = current_sched_hooks;
  for (int p = 0; p < current_region_blocks; p++) {
    basic_block bb = basic_block_at(position_block(p));
    rtx head, tail;
    block_head_tail(bb, &head, &tail);
    if (block_has_no_real_insns(head, tail))
      continue;
    h->prev_head = insn_prev(head);
    h->next_tail = insn_next(tail);
    if (debug_format_kind) {
      record_line_notes(bb->index, head, tail);
      rm_line_notes(head, tail);
    }
    if (insn_class_p(head)) {
      for (rtx *loc = &insn_reg_notes(head); *loc;) {
        if (note_kind_of_list(*loc) == REG_SAVE_NOTE && list_next(*loc)) {
          rtx pair = *loc, second = list_next(pair);
          *loc = list_next(second);
          release_expr_list_node(second);
          release_expr_list_node(pair);
        } else {
          loc = &list_next(*loc);
        }
      }
    }
    rm_other_notes(head, tail);
    target_position = p;
    h->flags = current_region_blocks > 1 && !flag_schedule_interblock ? 1 : 0;
    schedule_block(bb->index, region_insns);
    issued += block_insns_issued;
    if (bb->first_insn == head)
      bb->first_insn = h->head;
    if (bb->last_insn == tail)
      bb->last_insn = h->tail;
  }
  if (issued != region_insns)
    abort_here("sched-rgn");
  if (debug_format_kind)
    for (int p = 0; p < current_region_blocks; p++) {
      rtx head, tail;
      block_head_tail(basic_block_at(position_block(p)), &head, &tail);
      reinsert_line_notes(head, tail);
    }
  pending_reg_sets_free();
  /* Each context was released with its working copy. */
  free(region_deps);
  region_deps = nullptr;
}

void schedule_insns(FILE *dump)
{
  if (n_basic_blocks == 0)
    return;
  strip_scope_notes();
  interblock_motions = speculative_motions = 0;
  scheduler_init(dump);
  form_regions();
  current_sched_hooks = &interblock_sched_hooks;
  for (int r = 0; r < region_count; r++)
    schedule_region(r);
  reset_register_life_statistics();
  map_insns_to_blocks(insn_uid_limit());
  bitvec *single = bitvec_create((uint32_t) n_basic_blocks);
  bitvec_fill_zero(single);
  bool multi = false;
  for (int r = 0; r < region_count; r++) {
    if (region_table[r].block_count == 1)
      bitvec_set_bit(single, (uint32_t) region_block_list[region_table[r].first_entry]);
    else
      multi = true;
  }
  update_life_info(single, life_update_local,
                   reload_finished ? life_death_notes
                                   : life_death_notes | life_register_statistics);
  if (multi) {
    bitvec *others = bitvec_create((uint32_t) n_basic_blocks);
    bitvec_complement(others, single);
    update_life_info(others, life_update_global, life_death_notes | life_register_statistics);
    free(others);
  }
  free(single);
  if (reload_finished)
    reposition_prologue_epilogue_notes(current_first_insn());
  if (debug_format_kind)
    drop_redundant_line_notes();
  restore_scope_notes();
  if (sched_dump_level >= 1) {
    if (!reload_finished && flag_schedule_interblock)
      fprintf(sched_dump_stream, "\n;; Procedure interblock/speculative motions == %d/%d \n",
              interblock_motions, speculative_motions);
    else if (interblock_motions > 0)
      abort_here("sched-rgn");
    fprintf(sched_dump_stream, "\n\n");
  }
  free_regions();
  scheduler_finish();
  current_sched_hooks = nullptr;
}
