/* passes/sched-list.cc: the list scheduler: per-pass set-up, priorities,
   the ready list and the stall queue, and the cycle loop that issues the
   insns of one block and moves them into their new order. */
#include "passes/sched-internal.h"
#include "base/base.h"

#include <cstring>

// Reorders the insns of one basic block at a time by simulating machine cycles. scheduler_init
// builds the per-uid records the rest relies on, and scheduler_finish frees them. In
// schedule_block an insn whose producers have all issued waits in the stall queue until its
// latency has passed, then sits in the ready list until it is picked, relinked behind
// last_issued_insn and handed to issue_insn, which releases its consumers in turn. The callbacks
// in current_sched_hooks fill the first ready list, accept or refuse insns and end the loop, so
// they must be set before a block is scheduled.
sched_insn_record *sched_insn_info;
rtx *sched_line_notes;
int scheduled_uid_limit;
int sched_dump_level;
FILE *sched_dump_stream;
int issue_width = 1;
rtx last_issued_insn;
sched_pass_hooks *current_sched_hooks;

namespace {

// Must stay a power of two, because slot numbers wrap with the mask stall_slots - 1.
constexpr int stall_slots = 128;

rtx stall_queue[stall_slots];
// stall_base is the slot of the current cycle, so an insn due in n cycles lies n slots further
// round the ring. stall_count totals the insns over all slots.
int stall_base, stall_count;
int current_cycle;
int last_annotated_cycle;

/* The stream the target's hooks may write to: none unless dumping. */
FILE *hook_stream(void)
{
  return sched_dump_level > 0 ? sched_dump_stream : nullptr;
}

// Estimates how far each insn raises register pressure: plus one for a register set or clobbered,
// minus one for a register that dies or is unused. An insn that sets one register while two die
// gets 1 - 2 = -1, and compare_ready_insns prefers it to one with weight 1.
void compute_register_weights(basic_block bb)
{
  rtx head, tail;
  block_head_tail(bb, &head, &tail);
  rtx end = insn_next(tail);
  for (rtx insn = head; insn != end; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    rtx pat = insn_pattern(insn);
    int weight = 0;
    if ((pat->code == SET || pat->code == CLOBBER) && operand_is_register(rtx_op(pat, 0), VOIDmode))
      weight = 1;
    else if (pat->code == PARALLEL)
      for (int i = 0; i < rtx_vec_length(pat, 0); i++) {
        rtx e = rtx_vec_elt(pat, 0, i);
        if ((e->code == SET || e->code == CLOBBER) && operand_is_register(rtx_op(e, 0), VOIDmode))
          weight++;
      }
    for (rtx n = insn_reg_notes(insn); n; n = list_next(n))
      if (note_kind_of_list(n) == REG_DEAD || note_kind_of_list(n) == REG_UNUSED)
        weight--;
    sched_info(insn).reg_weight = (int16_t) weight;
  }
}

/* Puts a guard note after the last block when its last insn could
   otherwise end the chain or be followed by something movable. */
void guard_last_block(void)
{
  basic_block last = basic_block_at(n_basic_blocks - 1);
  rtx end = last->last_insn;
  rtx next = insn_next(end);
  if (next && (end->code == NOTE || end->code == CODE_LABEL || next->code == BARRIER))
    return;
  // relink_insn_after writes to the successor of the insn it moves without a null test, so the
  // last insn needs something behind it.
  rtx note = emit_note_following(NOTE_INSN_DELETED, end);
  // Leaves the new note outside the block, so that it is not scheduled with it.
  last->last_insn = end;
  (void) note;
}

// Ranks insn by how little it depends on the last issued insn: 3 when there is no link or the
// latency is 1, 2 for a link other than a true dependence, 1 for a true dependence that would have
// to wait. The caller must make sure last_issued_insn is set and has a record.
int score_against_last(rtx insn)
{
  rtx link = insn_list_find(insn, sched_info(last_issued_insn).forward_deps);
  if (!link || insn_latency(last_issued_insn, link, insn) == 1)
    return 3;
  return (int) note_kind_of_list(link) == dep_true ? 1 : 2;
}

int list_length(rtx list)
{
  int n = 0;
  for (; list; list = list_next(list))
    n++;
  return n;
}

// Does for two entries what qsort does for more: the better insn ends up in the higher place.
void ready_order_pair(rtx *lower)
{
  if (compare_ready_insns(lower, lower + 1) >= 0) {
    rtx t = lower[0];
    lower[0] = lower[1];
    lower[1] = t;
  }
}

// Files insn to become ready n cycles from now. With stall_base 120 and n 10 the slot is 130 & 127
// = 2.
void stall_queue_insert(rtx insn, int n)
{
  int slot = (stall_base + n) & (stall_slots - 1);
  stall_queue[slot] = new_insn_list_node(insn, stall_queue[slot]);
  stall_count++;
  if (sched_dump_level >= 2) {
    fprintf(sched_dump_stream,
            ";;\t\tReady-->Q: insn %s: ", current_sched_hooks->describe_insn(insn, 0));
    fprintf(sched_dump_stream, "queued for %d cycles.\n", n);
  }
}

void move_slot_to_ready(int slot, ready_list *ready, int stalls)
{
  for (rtx l = stall_queue[slot]; l; l = list_next(l)) {
    rtx insn = list_value(l);
    stall_count--;
    if (sched_dump_level >= 2) {
      fprintf(sched_dump_stream,
              ";;\t\tQ-->Ready: insn %s: ", current_sched_hooks->describe_insn(insn, 0));
      if (stalls)
        fprintf(sched_dump_stream, "moving to ready with %d stalls\n", stalls);
      else
        fprintf(sched_dump_stream, "moving to ready without stalls\n");
    }
    ready_insert(ready, insn);
  }
  release_insn_list(&stall_queue[slot]);
}

// Steps the ring on by one cycle and releases the insns due then. If the ready list is still
// empty, it jumps ahead to the nearest occupied slot, since nothing could issue in between.
void advance_stall_queue(ready_list *ready)
{
  stall_base = (stall_base + 1) & (stall_slots - 1);
  move_slot_to_ready(stall_base, ready, 0);
  if (ready->count)
    return;
  int s = 1;
  for (; s < stall_slots; s++) {
    int slot = (stall_base + s) & (stall_slots - 1);
    if (stall_queue[slot]) {
      move_slot_to_ready(slot, ready, s);
      break;
    }
  }
  if (sched_dump_level >= 1)
    record_stall_row(s);
  // The ring and the clock must move by the same s, or later insertions would fall due in the
  // wrong cycle. If the caller has just reached cycle 4 and the next insn is 3 slots on, the clock
  // becomes 7.
  stall_base = (stall_base + s) & (stall_slots - 1);
  current_cycle += s;
}

// Books the unit for insn and updates its consumers, each of which moves to the stall queue or the
// ready list once its last outstanding producer has issued.
void issue_insn(rtx insn, ready_list *ready, int cycle)
{
  int unit = insn_function_unit(insn);
  if (sched_dump_level >= 2) {
    fprintf(sched_dump_stream, ";;\t\t--> scheduling insn <<<%d>>> on unit ", insn_uid(insn));
    dump_insn_unit_names(insn);
    fprintf(sched_dump_stream, "\n");
  }
  if (sched_dump_level >= 1 && unit == -1)
    record_unitless_insn(insn);
  reserve_unit_instances(unit, insn, cycle);
  rtx links = sched_info(insn).forward_deps;
  if (!links)
    return;
  for (rtx link = links; link; link = list_next(link)) {
    rtx c = list_value(link);
    sched_insn_record &cr = sched_info(c);
    int latency = insn_latency(insn, link, c);
    // Keeps the latest arrival among all producers. If an earlier producer set 9 and this one
    // issues at cycle 5 with latency 3, then 8 does not replace 9 and d below is 4.
    if (cycle + latency > cr.ready_cycle)
      cr.ready_cycle = cycle + latency;
    if (--cr.dep_count != 0)
      continue;
    int d = cr.ready_cycle - cycle;
    // The dependence count is already zero here, so a refused insn enters neither the queue nor
    // the ready list.
    if (!current_sched_hooks->accept_newly_ready(c))
      continue;
    if (sched_dump_level >= 2) {
      fprintf(sched_dump_stream, ";;\t\tdependences resolved: insn %s ",
              current_sched_hooks->describe_insn(c, 0));
      if (d > 0)
        fprintf(sched_dump_stream, "into queue with cost=%d\n", d);
      else
        fprintf(sched_dump_stream, "into ready\n");
    }
    if (i386_target_hooks.sched_priority_tweak)
      cr.priority = i386_target_hooks.sched_priority_tweak(c, cr.priority);
    if (d > 0)
      stall_queue_insert(c, d);
    else
      ready_insert(ready, c);
  }
  if (reload_finished && issue_width > 1) {
    // TImode marks an insn issued in a later cycle than the one annotated before it; VOIDmode
    // marks one that shares its cycle. As last_annotated_cycle starts at 0, insns of cycle 0 get
    // VOIDmode.
    set_rtx_mode(insn, cycle > last_annotated_cycle ? TImode : VOIDmode);
    last_annotated_cycle = cycle;
  }
}

// Moves insn and the insns it is grouped with behind last. The walk runs backwards and puts each
// one directly after last, which restores their order: with B and C flagged in A B C, placing C,
// B, then A gives last A B C. The result is the final insn of the group, the anchor for the next
// move.
rtx move_insn_group(rtx insn, rtx last)
{
  rtx first_passed = insn;
  while (sched_group_p(insn)) {
    // Read before relinking, which overwrites the link to the old neighbour.
    rtx prev = insn_prev(insn);
    relink_insn_after(insn, last);
    reemit_saved_notes(insn, insn);
    set_sched_group(insn, false);
    insn = prev;
    while (insn->code == NOTE)
      insn = insn_prev(insn);
  }
  relink_insn_after(insn, last);
  reemit_saved_notes(insn, insn);
  return first_passed;
}

} // namespace

// Unlinks insn and puts it directly after place. Both insn and place need a successor, and insn a
// predecessor, because those links are followed without a test.
void relink_insn_after(rtx insn, rtx place)
{
  if (insn == place)
    return;
  rtx prev = insn_prev(insn), next = insn_next(insn);
  insn_next(prev) = next;
  insn_prev(next) = prev;
  rtx after = insn_next(place);
  insn_next(place) = insn;
  insn_prev(insn) = place;
  insn_next(insn) = after;
  insn_prev(after) = insn;
}

void scheduler_init(FILE *dump)
{
  sched_dump_level = sched_verbose_setting;
  if (sched_verbose_setting == 0 && dump)
    sched_dump_level = 1;
  sched_dump_stream = sched_verbose_setting >= 10 || !dump ? stderr : dump;
  issue_width =
      i386_target_hooks.sched_insns_per_cycle ? i386_target_hooks.sched_insns_per_cycle() : 1;
  // A width of zero would keep the issue loop in schedule_block from ever starting.
  if (issue_width < 1)
    issue_width = 1;
  scheduled_uid_limit = insn_uid_limit() + 1;
  sched_insn_info =
      (sched_insn_record *) calloc_or_exit((size_t) scheduled_uid_limit, sizeof(sched_insn_record));
  int luid = 1;
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      // Only non-notes advance the number, so a note shares that of the insn after it: note, insn,
      // insn get 1, 1, 2. The numbers record the original order, which compare_ready_insns uses as
      // its last tie-break.
      sched_info(insn).logical_uid = luid;
      if (insn->code != NOTE)
        luid++;
      if (insn == bb->last_insn)
        break;
    }
  }
  dependence_caches_create(luid);
  map_insns_to_blocks(scheduled_uid_limit);
  alias_tables_setup();
  if (debug_format_kind) {
    sched_line_notes = (rtx *) calloc_or_exit((size_t) scheduled_uid_limit, sizeof(rtx));
    fill_first_line_notes();
  }
  if (sched_dump_level >= 1)
    collect_used_units();
  guard_last_block();
  /* Only the ready-list order before reload reads the weights. */
  if (!reload_finished)
    for (int b = n_basic_blocks - 1; b >= 0; b--)
      compute_register_weights(basic_block_at(b));
}

void scheduler_finish(void)
{
  free(sched_insn_info);
  sched_insn_info = nullptr;
  free(sched_line_notes);
  sched_line_notes = nullptr;
  dependence_caches_free();
  alias_tables_release();
  free_first_line_notes();
}

// Narrows the block to the part worth scheduling by dropping notes at both ends and labels at the
// front. It stops when one insn is left, so a block of nothing but notes yields a note as both
// head and tail.
void block_head_tail(basic_block bb, rtx *head_out, rtx *tail_out)
{
  rtx head = bb->first_insn, tail = bb->last_insn;
  while (head != tail) {
    if (head->code == NOTE)
      head = insn_next(head);
    else if (tail->code == NOTE)
      tail = insn_prev(tail);
    else if (head->code == CODE_LABEL)
      head = insn_next(head);
    else
      break;
  }
  *head_out = head;
  *tail_out = tail;
}

int block_has_no_real_insns(rtx head, rtx tail)
{
  for (rtx insn = head;; insn = insn_next(insn)) {
    if (insn->code != NOTE && insn->code != CODE_LABEL)
      return 0;
    if (insn == tail)
      return 1;
  }
}

// Computes the longest latency path from insn through its consumers and caches it behind
// sched_priority_known. A link of latency 3 to a consumer of priority 4 offers 7, and the largest
// offer wins. An insn without consumers gets its own latency, and one whose links are all rejected
// by the hook gets 0.
int insn_priority(rtx insn)
{
  if (!insn_class_p(insn))
    return 0;
  sched_insn_record &r = sched_info(insn);
  if (r.flags & sched_priority_known)
    return r.priority;
  int priority;
  if (!r.forward_deps) {
    priority = insn_latency(insn, nullptr, nullptr);
  } else {
    priority = 0;
    for (rtx link = r.forward_deps; link; link = list_next(link)) {
      rtx c = list_value(link);
      if (!current_sched_hooks->adds_to_priority_p(c, insn))
        continue;
      int p = insn_latency(insn, link, c) + insn_priority(c);
      if (p > priority)
        priority = p;
    }
  }
  r.priority = priority;
  r.flags |= sched_priority_known;
  return priority;
}

// Going from tail to head meets consumers before their producers, so the recursion in
// insn_priority mostly finds cached values. Insns flagged as group members are not counted, so a
// group adds one for its unflagged first insn, matching the single issue that moves it.
int compute_block_priorities(rtx head, rtx tail)
{
  if (head == tail && !insn_class_p(head))
    return 0;
  int n = 0;
  rtx stop = insn_prev(head);
  for (rtx insn = tail; insn != stop; insn = insn_prev(insn)) {
    if (insn->code == NOTE)
      continue;
    insn_priority(insn);
    if (insn_class_p(insn) && !sched_group_p(insn))
      n++;
  }
  return n;
}

// Compares for an ascending sort in which the insn to issue first comes last, so a positive result
// favours x. Priorities 12 and 9 give 3, and x goes first; later tests are reached only on a tie.
int compare_ready_insns(const void *a, const void *b)
{
  rtx x = *(const rtx *) a, y = *(const rtx *) b;
  sched_insn_record &xr = sched_info(x), &yr = sched_info(y);
  if (int d = xr.priority - yr.priority)
    return d;
  if (!reload_finished)
    if (int d = yr.reg_weight - xr.reg_weight)
      return d;
  if (int d = current_sched_hooks->compare_rank(y, x))
    return d;
  // At the start of a block last_issued_insn is the insn before it, which may be a note, and an
  // insn created after scheduler_init has no record in sched_insn_info.
  if (last_issued_insn && insn_class_p(last_issued_insn)
      && (uint32_t) insn_uid(last_issued_insn) < (uint32_t) scheduled_uid_limit)
    if (int d = score_against_last(x) - score_against_last(y))
      return d;
  if (int d = list_length(xr.forward_deps) - list_length(yr.forward_deps))
    return d;
  // The insn that came earlier in the original order wins. Non-notes have distinct numbers, so two
  // different insns never compare equal and the sort gives one definite order.
  return yr.logical_uid - xr.logical_uid;
}

// Adds insn at the low end, making it the last choice until ready_order runs. The entries fill
// vec[first - count + 1] up to vec[first], with the next insn to issue at first.
void ready_insert(ready_list *ready, rtx insn)
{
  if (ready->first == ready->count) {
    // The entries have reached index 1, so they slide to the top of the vector to make room below.
    // With length 6 and entries at 1 and 2, they move to 4 and 5 and the new insn goes to 3.
    memmove(ready->vec + ready->length - ready->count, ready->vec + 1,
            sizeof(rtx) * (size_t) ready->count);
    ready->first = ready->length - 1;
  }
  ready->vec[ready->first - ready->count] = insn;
  ready->count++;
}

rtx ready_remove_first(ready_list *ready)
{
  if (ready->count == 0)
    abort_here("sched-list");
  rtx insn = ready->vec[ready->first];
  ready->first--;
  // An emptied list starts again at the top, which puts off the next slide in ready_insert.
  if (--ready->count == 0)
    ready->first = ready->length - 1;
  return insn;
}

rtx *ready_lastpos(ready_list *ready)
{
  if (ready->count == 0)
    abort_here("sched-list");
  return ready->vec + ready->first - ready->count + 1;
}

void ready_order(ready_list *ready)
{
  if (ready->count == 2)
    ready_order_pair(ready_lastpos(ready));
  else if (ready->count > 2)
    qsort(ready_lastpos(ready), (size_t) ready->count, sizeof(rtx), compare_ready_insns);
}

void dump_ready_list(ready_list *ready)
{
  if (ready->count == 0)
    return;
  rtx *p = ready_lastpos(ready);
  for (int i = 0; i < ready->count; i++)
    fprintf(sched_dump_stream, "  %s", current_sched_hooks->describe_insn(p[i], 0));
  fprintf(sched_dump_stream, "\n");
}

// Schedules the insns strictly between the hooks' prev_head and next_tail and stores the new ends
// in the hooks' head and tail. Each turn of the outer loop is one simulated cycle, or a jump over
// several when all candidates are stalled.
void schedule_block(int block, int region_insn_count)
{
  sched_pass_hooks *h = current_sched_hooks;
  rtx head = insn_next(h->prev_head), tail = insn_prev(h->next_tail);
  if (head == tail && !insn_class_p(head))
    abort_here("sched-list");
  if (sched_dump_level >= 1) {
    fprintf(sched_dump_stream, ";;   ======================================================\n");
    fprintf(sched_dump_stream, ";;   -- basic block %d from %d to %d -- %s reload\n", block,
            insn_uid(head), insn_uid(tail), reload_finished ? "after" : "before");
    fprintf(sched_dump_stream, ";;   ======================================================\n");
    fprintf(sched_dump_stream, "\n");
    visualization_buffer_create();
    reset_visualization_table();
  }
  reset_unit_state();
  ready_list ready;
  ready.length = region_insn_count + issue_width + 1;
  ready.vec = (rtx *) calloc_or_exit((size_t) ready.length, sizeof(rtx));
  ready.first = ready.length - 1;
  ready.count = 0;
  h->fill_ready_list(&ready);
  if (i386_target_hooks.sched_block_start)
    i386_target_hooks.sched_block_start(hook_stream(), sched_dump_level, ready.length);
  // The first issued insn is linked in directly behind prev_head, and each later one behind its
  // predecessor.
  last_issued_insn = h->prev_head;
  for (int i = 0; i < stall_slots; i++)
    release_insn_list(&stall_queue[i]);
  stall_base = stall_count = 0;
  last_annotated_cycle = 0;
  // The loop increments before use, so the first cycle is 0.
  current_cycle = -1;
  while (h->budget_left_p()) {
    current_cycle++;
    advance_stall_queue(&ready);
    // Insns are still owed, but neither the list nor the queue holds one, so the loop could not
    // make progress.
    if (ready.count == 0)
      abort_here("sched-list");
    if (sched_dump_level >= 2) {
      fprintf(sched_dump_stream, ";;\t\tReady list after queue_to_ready:  ");
      dump_ready_list(&ready);
    }
    ready_order(&ready);
    int can_issue = issue_width;
    // The target may permute the entries and change the count through the pointer, and its result
    // replaces issue_width for this cycle.
    if (i386_target_hooks.sched_ready_reorder)
      can_issue = i386_target_hooks.sched_ready_reorder(
          hook_stream(), sched_dump_level, ready_lastpos(&ready), &ready.count, current_cycle);
    if (sched_dump_level >= 1) {
      if (i386_target_hooks.sched_cycle_note)
        last_issued_insn = i386_target_hooks.sched_cycle_note(current_cycle, last_issued_insn);
      fprintf(sched_dump_stream, "\n;;\tReady list (t =%3d):  ", current_cycle);
      dump_ready_list(&ready);
    }
    while (ready.count && can_issue > 0 && h->budget_left_p()) {
      rtx insn = ready_remove_first(&ready);
      int delay = unit_hazard_delay(insn_function_unit(insn), insn, current_cycle, 0);
      // The insn's unit is busy, so it returns to the queue without using up an issue slot, and
      // the next candidate gets its chance.
      if (delay >= 1) {
        stall_queue_insert(insn, delay);
        continue;
      }
      // A refused insn has already left the ready list and is not put back here.
      if (h->may_issue_ready_p(insn)) {
        last_issued_insn = move_insn_group(insn, last_issued_insn);
        if (i386_target_hooks.sched_after_issue)
          can_issue =
              i386_target_hooks.sched_after_issue(hook_stream(), sched_dump_level, insn, can_issue);
        else if (insn_pattern(insn)->code != USE && insn_pattern(insn)->code != CLOBBER)
          can_issue--;
        issue_insn(insn, &ready, current_cycle);
      }
      // Insns released by issue_insn may have joined the low end, so the list is sorted again
      // before the target sees it. Without this hook they wait behind the older entries until the
      // next cycle's sort.
      if (i386_target_hooks.sched_ready_reorder_late) {
        if (ready.count)
          ready_order(&ready);
        can_issue = i386_target_hooks.sched_ready_reorder_late(
            hook_stream(), sched_dump_level, ready.count ? ready_lastpos(&ready) : nullptr,
            &ready.count, current_cycle);
      }
    }
    if (sched_dump_level >= 1)
      record_cycle_row(current_cycle);
  }
  if (i386_target_hooks.sched_block_end)
    i386_target_hooks.sched_block_end(hook_stream(), sched_dump_level);
  if (sched_dump_level >= 1) {
    fprintf(sched_dump_stream, ";;\tReady list (final):  ");
    dump_ready_list(&ready);
    flush_visualization_table("");
  }
  // With bit 0 of the flags set, no insn may remain queued once the budget is used up.
  if ((h->flags & 1) && stall_count)
    abort_here("sched-list");
  rtx new_head = insn_next(h->prev_head), new_tail = last_issued_insn;
  // The notes taken out by rm_other_notes go back in front of the first scheduled insn.
  // pending_note_list points at the newest, so the walk finds the oldest, and N1 N2 return in that
  // order with N1 as the new head.
  if (pending_note_list) {
    rtx oldest = pending_note_list;
    while (insn_prev(oldest))
      oldest = insn_prev(oldest);
    rtx before = insn_prev(new_head);
    insn_next(before) = oldest;
    insn_prev(oldest) = before;
    insn_next(pending_note_list) = new_head;
    insn_prev(new_head) = pending_note_list;
    new_head = oldest;
    pending_note_list = nullptr;
  }
  if (sched_dump_level >= 1) {
    fprintf(sched_dump_stream, ";;   total time = %d\n;;   new head = %d\n", current_cycle,
            insn_uid(new_head));
    fprintf(sched_dump_stream, ";;   new tail = %d\n\n", insn_uid(new_tail));
    visualization_buffer_free();
  }
  // When bit 0 of the flags is clear, insns may still be queued, and their list nodes are released
  // here.
  for (int i = 0; i < stall_slots; i++)
    release_insn_list(&stall_queue[i]);
  stall_count = 0;
  h->head = new_head;
  h->tail = new_tail;
  free(ready.vec);
}
