/* passes/cfg-build.cc: the control-flow graph derived from the insn
   chain: where blocks begin and end, their records and notes, the edges
   the insns imply, and the tidying of fall-throughs. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"

int function_has_computed_jump;

static bool jump_table_p(rtx insn)
{
  return insn && insn->code == JUMP_INSN
         && (insn_pattern(insn)->code == ADDR_VEC || insn_pattern(insn)->code == ADDR_DIFF_VEC);
}

bool inside_basic_block_p(rtx insn)
{
  switch (insn->code) {
  case INSN: case CALL_INSN:
    return true;
  case JUMP_INSN:
    return !jump_table_p(insn);
  case CODE_LABEL:
    return !jump_table_p(insn_next(insn));
  case BARRIER: case NOTE:
    return false;
  default:
    abort_here("cfgbuild");
  }
}

/* A call may leave through a nonlocal goto unless its region note says
   it cannot (a negative value). */
static bool call_may_goto_nonlocal_p(rtx insn)
{
  if (!nonlocal_goto_handler_labels)
    return false;
  rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
  return !note || const_int_value(list_value(note)) >= 0;
}

bool control_flow_insn_p(rtx insn)
{
  switch (insn->code) {
  case JUMP_INSN:
    return !jump_table_p(insn);
  case CALL_INSN:
    return call_may_goto_nonlocal_p(insn) || insn_can_throw_locally(insn);
  case INSN:
    return flag_non_call_exceptions && insn_can_throw_locally(insn);
  case BARRIER: case CODE_LABEL: case NOTE:
    return false;
  default:
    abort_here("cfgbuild");
  }
}

/* A REG_LABEL note's label is a computed-jump target unless it heads a
   jump table, was deleted, or feeds the very next jump. */
static bool counts_as_referenced_label_p(rtx insn, rtx label)
{
  if (label->code != CODE_LABEL)
    return false;
  if (jump_table_p(following_nonnote_insn(label)))
    return false;
  rtx next = insn_next(insn);
  return !(next && next->code == JUMP_INSN && lookup_insn_note(next, REG_LABEL, label));
}

static rtx add_referenced_labels(rtx insn, rtx list)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_LABEL && counts_as_referenced_label_p(insn, list_value(note)))
      list = new_expr_list_node((reg_note_kind) 0, list_value(note), list);
  return list;
}

rtx collect_label_notes(rtx sequence, rtx list)
{
  for (rtx insn = sequence; insn; insn = insn_next(insn))
    if (insn->code == INSN || insn->code == CALL_INSN)
      list = add_referenced_labels(insn, list);
  return list;
}

struct block_finder {
  rtx first, last, note;
  int index;
  int32_t last_listed; /* the count of listed uids up to LAST */
};

/* The uids of the blocks' members in the order a walk of each block's
   range meets them, and where each block's end in the list: the walk
   that finds the blocks lists them, so that mapping the insns to their
   blocks needs no walk of its own.  Made by find_blocks, read by
   build_basic_blocks just after; their storage is kept from function to
   function while it is small, a larger one is freed after the reading.
   Only a chain of more insns than LISTING_MIN_UIDS is listed (whose walk
   misses in the cache): a smaller one's second walk costs less than the
   list. */
static int32_t *listed_uids, *listed_ends;
static int32_t listed_count, listed_room, listed_ends_room;
static bool blocks_listed;
constexpr int32_t LISTED_KEPT = 4096;
constexpr int LISTING_MIN_UIDS = 8192;

static void list_uid(rtx insn)
{
  if (listed_count == listed_room) {
    listed_room = listed_room ? 2 * listed_room : 1024;
    listed_uids = (int32_t *) realloc_or_exit(listed_uids, (size_t) listed_room * sizeof(int32_t));
  }
  listed_uids[listed_count++] = insn_uid(insn);
}

static void release_listed_uids(void)
{
  if (listed_room <= LISTED_KEPT && listed_ends_room <= LISTED_KEPT)
    return;
  free(listed_uids);
  free(listed_ends);
  listed_uids = listed_ends = nullptr;
  listed_count = listed_room = listed_ends_room = 0;
}

/* The array grows as the walk finds blocks; build_basic_blocks cuts it
   to the count found.  The block's range is its listed members up to
   LAST (what was listed after it lies outside) and the block note
   install_block puts first or after the first label (listed again
   when it was already: the map takes the same block twice).  LIST:
   the blocks are listed (here and below). */
template <bool list>
static void close_block(block_finder &f)
{
  if ((uint64_t) f.index >= basic_block_info->allocated)
    basic_block_info = growable_array_resize(basic_block_info, 2 * basic_block_info->allocated + 8);
  if (!list) {
    install_block(f.index++, f.first, f.last, f.note);
    f.first = f.last = f.note = nullptr;
    return;
  }
  listed_count = f.last_listed;
  basic_block bb = install_block(f.index, f.first, f.last, f.note);
  list_uid(bb->first_insn->code == CODE_LABEL ? insn_next(bb->first_insn) : bb->first_insn);
  if (f.index >= listed_ends_room) {
    listed_ends_room = 2 * listed_ends_room + 64;
    listed_ends =
        (int32_t *) realloc_or_exit(listed_ends, (size_t) listed_ends_room * sizeof(int32_t));
  }
  listed_ends[f.index++] = listed_count;
  f.first = f.last = f.note = nullptr;
}

/* INSN, inside a block, ends the block being found or extends it. */
template <bool list>
static void add_to_block(block_finder &f, rtx insn)
{
  f.last = insn;
  if (!f.first)
    f.first = insn;
  if (list) {
    list_uid(insn);
    f.last_listed = listed_count;
  }
}

/* INSN, met inside the range of the block being found (if any), stays in
   it when a later member does. */
template <bool list>
static void list_if_in_block(block_finder &f, rtx insn)
{
  if (list && f.first)
    list_uid(insn);
}

/* The blocks of the chain from FIRST, into basic_block_info; their count.
   One dispatch on each insn's code does what inside_basic_block_p and
   control_flow_insn_p would tell, in their order. */
template <bool list>
static int find_blocks(rtx first)
{
  block_finder f = {nullptr, nullptr, nullptr, 0, 0};
  rtx labels = nullptr, tail_labels = nullptr;
  listed_count = 0;
  for (rtx insn = first, next; insn; insn = next) {
    next = insn_next(insn);
    switch (insn->code) {
    case INSN:
      add_to_block<list>(f, insn);
      if (flag_non_call_exceptions && insn_can_throw_locally(insn))
        close_block<list>(f);
      labels = add_referenced_labels(insn, labels);
      break;
    case CALL_INSN:
      add_to_block<list>(f, insn);
      if (call_may_goto_nonlocal_p(insn) || insn_can_throw_locally(insn))
        close_block<list>(f);
      if (insn_pattern(insn)->code == CALL_PLACEHOLDER) {
        rtx pattern = insn_pattern(insn);
        for (int i = 0; i < 3; i++)
          labels = collect_label_notes(rtx_op(pattern, i), labels);
        if (rtx_op(pattern, 3))
          tail_labels = new_expr_list_node((reg_note_kind) 0, rtx_op(pattern, 3), tail_labels);
      }
      labels = add_referenced_labels(insn, labels);
      break;
    case JUMP_INSN:
      if (!jump_table_p(insn)) {
        add_to_block<list>(f, insn);
        close_block<list>(f);
      } else {
        list_if_in_block<list>(f, insn);
      }
      break;
    case CODE_LABEL:
      if (f.first)
        close_block<list>(f);
      if (!jump_table_p(insn_next(insn)))
        add_to_block<list>(f, insn);
      break;
    case BARRIER:
      if (f.first)
        close_block<list>(f);
      break;
    case NOTE:
      if (note_kind(insn) == NOTE_INSN_BASIC_BLOCK) {
        if (!f.note)
          f.note = insn;
        else {
          delete_insn(insn);
          break;
        }
      }
      list_if_in_block<list>(f, insn);
      break;
    default:
      abort_here("cfgbuild");
    }
  }
  if (f.first)
    close_block<list>(f);
  else if (f.note && f.index)
    delete_insn(f.note);
  referenced_label_list = labels;
  tail_call_label_list = tail_labels;
  return f.index;
}

static int find_blocks(rtx first)
{
  return blocks_listed ? find_blocks<true>(first) : find_blocks<false>(first);
}

/* A chain with no block gets one of a USE. */
void find_basic_blocks_1(rtx first)
{
  blocks_listed = insn_uid_limit() > LISTING_MIN_UIDS;
  int count = find_blocks(first);
  if (count == 0) {
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, const0_rtx()));
    count = find_blocks(first ? first : current_first_insn());
  }
  n_basic_blocks = count;
  basic_block_info = growable_array_resize(basic_block_info, (uint64_t) count);
}

void make_label_edge(bitvec **cache, basic_block bb, rtx label, int flags)
{
  if (label->code != CODE_LABEL)
    abort_here("cfgbuild");
  if (insn_uid(label) == 0)
    return;
  add_edge_cached(cache, bb, block_for_insn(label), flags);
}

void add_handler_edges(bitvec **cache, basic_block bb, rtx insn)
{
  int flags = insn->code == CALL_INSN ? edge_abnormal | edge_eh | edge_abnormal_call
                                      : edge_abnormal | edge_eh;
  rtx handlers = reachable_handler_labels(insn);
  for (rtx h = handlers; h; h = list_next(h))
    make_label_edge(cache, bb, list_value(h), flags);
  release_expr_list(&handlers);
}

static void make_jump_edges(bitvec **cache, basic_block bb, rtx label_list)
{
  rtx j = bb->last_insn;
  rtx pattern = insn_pattern(j);
  rtx table = jump_label(j) ? insn_next(jump_label(j)) : nullptr;
  if (pattern->code == RESX) {
    add_handler_edges(cache, bb, j);
  } else if (lookup_insn_note(j, REG_NON_LOCAL_GOTO, nullptr)) {
    /* A nonlocal goto leaves the function. */
  } else if (jump_table_p(table)) {
    rtx vec = insn_pattern(table);
    int operand = vec->code == ADDR_VEC ? 0 : 1;
    for (int i = rtx_vec_length(vec, operand) - 1; i >= 0; i--)
      make_label_edge(cache, bb, label_ref_label(rtx_vec_elt(vec, operand, i)), 0);
    rtx set = single_set_of(j);
    if (set && set_dest(set) == pc_rtx() && set_src(set)->code == IF_THEN_ELSE
        && rtx_op(set_src(set), 2)->code == LABEL_REF)
      make_label_edge(cache, bb, label_ref_label(rtx_op(set_src(set), 2)), 0);
  } else if (unconditional_label_jump_p(j) && !pattern->jump_flag && jump_label(j)) {
    /* A pc set from a label, not marked as a return: neither computed
       nor a return, and it goes to its label. */
#if ZORB_CHECKING
    if (jump_is_computed_p(j) || jump_returns_p(j))
      abort_here("cfgbuild");
#endif
    make_label_edge(cache, bb, jump_label(j), 0);
  } else if (jump_is_computed_p(j)) {
    function_has_computed_jump = 1;
    for (rtx l = label_list; l; l = list_next(l))
      make_label_edge(cache, bb, list_value(l), edge_abnormal);
    for (rtx l = forced_labels; l; l = list_next(l))
      make_label_edge(cache, bb, list_value(l), edge_abnormal);
  } else if (jump_returns_p(j)) {
    add_edge_cached(cache, bb, exit_block, 0);
  } else {
    if (!jump_label(j))
      abort_here("cfgbuild");
    make_label_edge(cache, bb, jump_label(j), 0);
  }
}

static void make_call_edges(bitvec **cache, basic_block bb)
{
  rtx last = bb->last_insn;
  if (last->code == CALL_INSN && last->jump_flag) {
    add_edge_cached(cache, bb, exit_block, edge_abnormal | edge_abnormal_call);
    return;
  }
  if (last->code != CALL_INSN && !flag_non_call_exceptions)
    return;
  add_handler_edges(cache, bb, last);
  if (last->code == CALL_INSN && call_may_goto_nonlocal_p(last))
    for (rtx l = nonlocal_goto_handler_labels; l; l = list_next(l))
      make_label_edge(cache, bb, list_value(l), edge_abnormal | edge_abnormal_call);
}

static void make_fallthru_edge(bitvec **cache, basic_block bb)
{
  rtx after = following_nonnote_insn(bb->last_insn);
  if (!after) {
    add_edge_cached(cache, bb, exit_block, edge_fallthru);
    return;
  }
  if (bb->index + 1 >= n_basic_blocks)
    return;
  basic_block next = basic_block_at(bb->index + 1);
  rtx head = next->first_insn;
  if (head->code == NOTE)
    head = following_nonnote_insn(head);
  if (after == head)
    add_edge_cached(cache, bb, next, edge_fallthru);
}

static bitvec **make_edge_cache(int min, int max, int update)
{
  bitvec **cache = bitvec_create_vector(n_basic_blocks, n_basic_blocks);
  bitvec_vector_fill_zero(cache, n_basic_blocks);
  if (update)
    for (int i = min; i <= max; i++)
      for (edge e = basic_block_at(i)->successors; e; e = e->next_succ)
        if (e->dest_block != exit_block)
          bitvec_set_bit(cache[i], e->dest_block->index);
  return cache;
}

void make_edges(rtx label_list, int min, int max, int update)
{
  function_has_computed_jump = 0;
  bitvec **cache = forced_labels || label_list ? make_edge_cache(min, max, update) : nullptr;
  if (min == 0)
    add_edge_cached(cache, entry_block, basic_block_at(0), edge_fallthru);
  for (int i = min; i <= max; i++) {
    basic_block bb = basic_block_at(i);
    if (bb->first_insn->code == CODE_LABEL && label_alt_name(bb->first_insn))
      add_cfg_edge(entry_block, bb, 0);
    if (bb->last_insn->code == JUMP_INSN)
      make_jump_edges(cache, bb, label_list);
    make_call_edges(cache, bb);
    make_fallthru_edge(cache, bb);
  }
  free(cache);
}

/* Whether no real insn lies after LAST up to and including P; the same
   as LAST and P having the same following real insn, but bounded by the
   gap between them rather than by what follows P. */
static bool no_real_insn_between_p(rtx last, rtx p)
{
  for (rtx x = last; x != p; ) {
    x = insn_next(x);
    if (!x)
      return following_real_insn(last) == following_real_insn(p);
    if (insn_class_p(x))
      return false;
  }
  return true;
}

void tidy_one_fallthru(edge e, basic_block b, basic_block c)
{
  rtx last = b->last_insn;
  if (!no_real_insn_between_p(last, insn_prev(c->first_insn)))
    return;
  rtx start = insn_next(last);
  if (last->code == JUMP_INSN && pure_jump_p(last)
      && (unconditional_jump_p(last) || (b->successors == e && !e->next_succ)))
    start = last;
  if (start != c->first_insn)
    delete_insn_range(start, insn_prev(c->first_insn));
  e->flags |= edge_fallthru;
}

void tidy_all_fallthrus(void)
{
  for (int i = 1; i < n_basic_blocks; i++) {
    basic_block b = basic_block_at(i - 1), c = basic_block_at(i);
    edge e = b->successors;
    if (e && !(e->flags & edge_complex) && !e->next_succ && e->dest_block == c
        && (b->last_insn->code != JUMP_INSN || pure_jump_p(b->last_insn)))
      tidy_one_fallthru(e, b, c);
  }
}

void build_basic_blocks(rtx first)
{
  timevar_push(phase_cfg_construction);
  release_insn_block_map();
  if (basic_block_info) {
    clear_edges();
    for (int i = 0; i < n_basic_blocks; i++)
      basic_block_at(i)->aux = nullptr;
    free(basic_block_info);
  }
  /* The count the graph had last, of this function or the one before,
     is only a first size: close_block grows the array as needed and
     find_basic_blocks_1 cuts it to the count found. */
  basic_block_info =
      growable_array_create((uint64_t) n_basic_blocks + 8, sizeof(basic_block), "basic_block_info");
  find_basic_blocks_1(first);
  if (blocks_listed) {
    map_listed_insns_to_blocks(insn_uid_limit(), listed_uids, listed_ends);
    release_listed_uids();
  } else {
    map_insns_to_blocks(insn_uid_limit());
  }
  make_edges(referenced_label_list, 0, n_basic_blocks - 1, 0);
  tidy_all_fallthrus();
  timevar_pop(phase_cfg_construction);
}

void set_outgoing_probabilities(basic_block bb)
{
  edge first = bb->successors;
  if (!first)
    return;
  if (!first->next_succ) {
    first->branch_probability = 10000;
    first->count = bb->count;
    return;
  }
  if (first->next_succ->next_succ)
    return;
  rtx note = lookup_insn_note(bb->last_insn, REG_BR_PROB, nullptr);
  if (!note)
    return;
  int p = (int) const_int_value(list_value(note));
  edge branch = first->flags & edge_fallthru ? first->next_succ : first;
  edge other = branch == first ? first->next_succ : first;
  branch->branch_probability = p;
  branch->count = (bb->count * p + 5000) / 10000;
  other->branch_probability = 10000 - p;
  other->count = bb->count - branch->count;
}

/* Re-deriving changed blocks. */

/* Splits BB before INSN; the first part ends at TRANSFER when one is
   pending.  The split's fall-through edge goes: the caller remakes the
   edges of the pieces. */
static basic_block split_before(basic_block bb, rtx insn, rtx transfer)
{
  edge e = split_block_after(bb, insn_prev(insn));
  if (transfer)
    bb->last_insn = transfer;
  basic_block next = e->dest_block;
  remove_edge(e);
  return next;
}

void split_block_at_boundaries(basic_block bb)
{
  if (bb->first_insn == bb->last_insn)
    return;
  rtx end = bb->last_insn, transfer = nullptr;
  rtx insn = bb->first_insn;
  if (insn->code == CODE_LABEL)
    insn = insn_next(insn);
  for (;; insn = insn_next(insn)) {
    if (insn->code == CODE_LABEL) {
      bb = split_before(bb, insn, transfer);
      transfer = nullptr;
      if (label_alt_name(insn))
        add_cfg_edge(entry_block, bb, 0);
    } else if (transfer && inside_basic_block_p(insn)) {
      bb = split_before(bb, insn, transfer);
      transfer = nullptr;
    }
    if (control_flow_insn_p(insn))
      transfer = insn;
    if (insn == end)
      break;
  }
  if (transfer)
    bb->last_insn = transfer;
  purge_dead_edges(bb);
}

/* A new block's count and frequency from its incoming edges. */
static void take_profile_from_predecessors(basic_block bb)
{
  int64_t count = 0;
  int32_t frequency = 0;
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    count += e->count;
    frequency += (e->source_block->frequency * e->branch_probability + 5000) / 10000;
  }
  bb->count = count;
  bb->frequency = frequency;
}

void rescan_block(basic_block bb)
{
  int i = bb->index;
  basic_block next = i + 1 < n_basic_blocks ? basic_block_at(i + 1) : nullptr;
  split_block_at_boundaries(bb);
  int max = next ? next->index - 1 : n_basic_blocks - 1;
  make_edges(nullptr, i, max, 1);
  for (int j = i; j <= max; j++) {
    basic_block b = basic_block_at(j);
    if (j != i)
      take_profile_from_predecessors(b);
    set_outgoing_probabilities(b);
  }
}

enum { rescan_new = 0, rescan_unchanged = 1, rescan_split = 2 };

static intptr_t rescan_state(basic_block bb)
{
  return (intptr_t) bb->aux;
}

void rescan_marked_blocks(bitvec *blocks)
{
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->aux =
        (void *) (intptr_t) (bitvec_bit_p(blocks, i) ? rescan_split : rescan_unchanged);
  for (int i = 0; i < n_basic_blocks; i++)
    if (rescan_state(basic_block_at(i)) == rescan_split)
      split_block_at_boundaries(basic_block_at(i));
  int min = -1, max = -1;
  for (int i = 0; i < n_basic_blocks; i++)
    if (rescan_state(basic_block_at(i)) != rescan_unchanged) {
      if (min < 0)
        min = i;
      max = i;
    }
  if (min < 0)
    abort_here("cfgbuild");
  make_edges(nullptr, min, max, 1);
  for (int i = min; i <= max; i++) {
    basic_block bb = basic_block_at(i);
    intptr_t state = rescan_state(bb);
    if (state == rescan_unchanged)
      continue;
    if (state == rescan_new)
      take_profile_from_predecessors(bb);
    set_outgoing_probabilities(bb);
  }
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->aux = nullptr;
}
