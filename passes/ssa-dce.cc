/* passes/ssa-dce.cc: aggressive dead-code elimination on SSA form: every
   insn is dead until something necessary needs it, through the SSA
   definitions of the registers it reads or through control dependence
   (from the post-dominators) on a conditional jump.  Dead insns go; a
   dead conditional jump becomes a jump to its block's immediate
   post-dominator. */
#include "passes/passes-internal.h"
#include "base/base.h"

/* The unnecessary marks, by insn uid (insns made during the pass have
   none). */
static bitvec *unnecessary;
// Insns already found necessary whose own needs have yet to be followed.
static growable_array *work_list;

// A uid past the end of the bit vector counts as necessary, so insns created during the pass
// survive the sweep.
static bool unnecessary_p(rtx insn)
{
  uint32_t uid = (uint32_t) insn_uid(insn);
  return uid < unnecessary->n_bits && bitvec_bit_p(unnecessary, uid);
}

// Clearing the mark and queueing go together: callers that follow dependences test unnecessary_p
// first, so an insn is processed once and cycles of dependences end.
static void make_necessary(rtx insn)
{
  bitvec_clear_bit(unnecessary, (uint32_t) insn_uid(insn));
  growable_array_push(&work_list, &insn);
}

// One row for each block, with bit e set when the block is control dependent on edge e of the edge
// list. Rows are shifted by two to make room for the negative indices of the entry and exit
// blocks, so block 0 uses row 2.
struct edge_dependence_map {
  bitmap *rows;
  int count;
};

// Immediate post-dominator of BB. A table entry of -2 stands for the exit block; the entry block
// is treated as followed by block 0.
static basic_block find_pdom(const int32_t *pdom, basic_block bb)
{
  if (!bb || bb->index == -3)
    abort_here("ssa-dce");
  if (bb == entry_block)
    return basic_block_at(0);
  if (bb == exit_block)
    return exit_block;
  int p = pdom[bb->index];
  return p == -2 ? exit_block : basic_block_at(p);
}

static void set_control_dependent_block_to_edge_map_bit(edge_dependence_map *map,
                                                        basic_block bb, int e)
{
  int row = bb->index + 2;
  if (row >= map->count)
    abort_here("ssa-dce");
  bitmap_add_bit(&map->rows[row], (uint32_t) e);
}

static bitmap *map_row(edge_dependence_map *map, basic_block bb)
{
  return &map->rows[bb->index + 2];
}

// Climbs the post-dominator tree from the edge's destination up to the immediate post-dominator of
// its source, marking each block passed. If block 1 branches to 2 and 3, which meet in 4, edge 1
// to 2 marks block 2 alone, because 4 runs either way.
static void find_control_dependence(edge_list *list, int e, const int32_t *pdom,
                                    edge_dependence_map *map)
{
  edge ed = list->edges[e];
  basic_block s = ed->source_block;
  if (s == exit_block)
    abort_here("ssa-dce");
  basic_block stop = s == entry_block ? basic_block_at(0) : find_pdom(pdom, s);
  for (basic_block b = ed->dest_block; b != stop && b != exit_block; b = find_pdom(pdom, b))
    set_control_dependent_block_to_edge_map_bit(map, b, e);
}

// Hard registers have no SSA definition to follow, so an insn that mentions one is kept outright.
// The argument pointer is exempt, and so are the flags, which have their own tracking below.
static int hard_reg_outside_clobber_p(rtx *loc, void *)
{
  rtx x = *loc;
  if (!x)
    return -1;
  if (rtx_code_of(x) == CLOBBER)
    return -1;
  if (rtx_code_of(x) == REG) {
    int r = reg_number(x);
    return r < FIRST_VIRTUAL_REGNO && r != ARG_POINTER_REGNUM && r != FLAGS_REG ? 1 : -1;
  }
  return 0;
}

/* The flags register is no SSA name: a reader of it needs the insn before
   it in its block that set it, and a setter whose value leaves the block
   is needed in itself. */
static int reads_flags_p(rtx *loc, void *)
{
  rtx x = *loc;
  if (!x)
    return -1;
  switch (rtx_code_of(x)) {
  case CLOBBER:
    return -1;
  case SET:
    if (walk_rtx_tree(&set_src(x), reads_flags_p, nullptr))
      return 1;
    // A destination such as a memory reference may itself read registers in its address; a plain
    // register destination is only written.
    if (rtx_code_of(set_dest(x)) != REG)
      return walk_rtx_tree(&set_dest(x), reads_flags_p, nullptr);
    return -1;
  case REG:
    return reg_number(x) == FLAGS_REG ? 1 : -1;
  default:
    return 0;
  }
}

static void note_flags_store(rtx dest, rtx store, void *data)
{
  if (rtx_code_of(dest) == REG && reg_number(dest) == FLAGS_REG)
    *(int *) data |= rtx_code_of(store) == SET ? 1 : 2;
}

/* 1 when INSN sets the flags, 2 when it clobbers them, 3 both. */
static int flags_stores_of(rtx insn)
{
  int kinds = 0;
  for_each_store(insn_pattern(insn), note_flags_store, &kinds);
  return kinds;
}

// Searches backwards for the nearest insn that stores the flags. A pure clobber also ends the
// search, since no earlier value gets past it. A setter in another block is not looked for:
// find_inherently_necessary keeps those whose flags are live at the block's end.
static void mark_flags_setter(rtx reader)
{
  basic_block bb = block_for_insn(reader);
  if (!bb)
    return;
  for (rtx insn = reader; insn != bb->first_insn;) {
    insn = insn_prev(insn);
    if (!rtl_insn_code_p(insn))
      continue;
    if (int kinds = flags_stores_of(insn)) {
      if ((kinds & 1) && unnecessary_p(insn))
        make_necessary(insn);
      return;
    }
  }
}

struct store_check {
  bool necessary;
};

static void check_store(rtx dest, rtx, void *data)
{
  auto *s = (store_check *) data;
  // Strip the wrappers of a partial store to see what is really written.
  while (rtx_code_of(dest) == SUBREG || rtx_code_of(dest) == STRICT_LOW_PART
         || rtx_code_of(dest) == ZERO_EXTRACT || rtx_code_of(dest) == SIGN_EXTRACT)
    dest = rtx_op(dest, 0);
  rtx_code c = rtx_code_of(dest);
  if (c == MEM || c == UNSPEC || c == UNSPEC_VOLATILE)
    s->necessary = true;
  /* A register left out of SSA form has several definitions; the SSA
     definitions cannot lead to them. */
  if (c == REG && reg_number(dest) >= FIRST_VIRTUAL_REGNO
      && !ssa_convertible_regno_p(reg_number(dest)))
    s->necessary = true;
}

// Finds the roots of the marking: insns whose effect reaches beyond the SSA registers. An ordinary
// conditional jump is not among them; it becomes necessary only when something that depends on it
// is.
static bool find_inherently_necessary(rtx insn)
{
  if (!insn)
    return false;
  switch (rtx_code_of(insn)) {
  case CALL_INSN: case BARRIER:
    return true;
  case CODE_LABEL: case NOTE:
    return false;
  case JUMP_INSN: case INSN:
    break;
  default:
    abort_here("ssa-dce");
  }
  rtx pat = insn_pattern(insn);
  /* A lone USE or CLOBBER says something to the passes after this one
     (a value kept alive, a register given a new life); the ends of a
     libcall block name each other. */
  if (rtx_code_of(pat) == USE || rtx_code_of(pat) == CLOBBER
      || lookup_insn_note(insn, REG_LIBCALL, nullptr) || lookup_insn_note(insn, REG_RETVAL, nullptr))
    return true;
  if (walk_rtx_tree(&insn_pattern(insn), hard_reg_outside_clobber_p, nullptr))
    return true;
  if (rtx_code_of(insn) == JUMP_INSN)
    return rtx_code_of(pat) == ADDR_VEC || rtx_code_of(pat) == ADDR_DIFF_VEC
           || jump_is_computed_p(insn);
  // Where no liveness is recorded for the block, the flags are assumed to be wanted after it.
  if (flags_stores_of(insn) & 1) {
    basic_block bb = block_for_insn(insn);
    if (!bb || !bb->live_at_end || bitmap_member_p(bb->live_at_end, FLAGS_REG))
      return true;
  }
  store_check s = {false};
  for_each_store(pat, check_store, &s);
  /* Volatile references and volatile unspecs stay, whatever they set. */
  return s.necessary || rtx_code_of(pat) == ASM_INPUT || asm_operand_count(pat) >= 0
         || mentions_volatile_p(pat) || has_volatile_asm_or_unspec_p(pat);
}

// Makes necessary the jumps that decide whether BB runs, found as the last insns of the source
// blocks of the edges in its row.
static void mark_jumps_of_row(edge_dependence_map *map, edge_list *list, basic_block bb)
{
  bitmap_iterator it;
  uint32_t e;
  for (bitmap_iter_init(&it, map_row(map, bb), 0); bitmap_iter_next(&it, &e);) {
    rtx last = list->edges[e]->source_block->last_insn;
    if (last && rtx_code_of(last) == JUMP_INSN && unnecessary_p(last))
      make_necessary(last);
  }
}

// Follows each SSA register mentioned to its single definition. A destination leads back to the
// insn itself, which is no longer marked and so is not queued again.
static int mark_definitions(rtx *loc, void *)
{
  rtx x = *loc;
  if (!x)
    return -1;
  if (rtx_code_of(x) != REG)
    return 0;
  int r = reg_number(x);
  if (ssa_convertible_regno_p(r))
    if (rtx d = ssa_definition_of((uint64_t) r))
      if (rtl_insn_code_p(d) && unnecessary_p(d))
        make_necessary(d);
  return -1;
}

// Returns the label that opens BB, making one if needed; a new label becomes the block's first
// insn, so that the block still begins where jumps to it land.
static rtx block_label(basic_block bb)
{
  if (rtx_code_of(bb->first_insn) == CODE_LABEL)
    return bb->first_insn;
  rtx label = emit_label_preceding(new_code_label(), bb->first_insn);
  bb->first_insn = label;
  return label;
}

// Nothing necessary depends on which way this jump goes, so control can pass directly to the
// block's immediate post-dominator, where the paths meet again.
static void redirect_dead_jump(rtx jump, const int32_t *pdom)
{
  basic_block bb = block_for_insn(jump);
  basic_block d = find_pdom(pdom, bb);
  // The exit block has no insn to put a label on, so the jump is turned into a deleted note and
  // only fallthrough edges are kept.
  if (d == exit_block) {
    for (edge e = bb->successors; e;) {
      edge next = e->next_succ;
      if (!(e->flags & edge_fallthru)) {
        drop_phi_alternatives_of_edge(e, nullptr);
        remove_edge(e);
      }
      e = next;
    }
    if (jump_label(jump) && rtx_code_of(jump_label(jump)) == CODE_LABEL)
      label_use_count(jump_label(jump))--;
    jump->code = NOTE;
    note_kind(jump) = NOTE_INSN_DELETED;
    note_source_file(jump) = nullptr;
    return;
  }
  bool had_edge_to_d = false;
  for (edge e = bb->successors; e;) {
    edge next = e->next_succ;
    if (!(e->flags & edge_abnormal)) {
      /* The phi alternatives of BB in D stay: the new edge carries them. */
      if (e->dest_block == d)
        had_edge_to_d = true;
      else
        drop_phi_alternatives_of_edge(e, nullptr);
      remove_edge(e);
    }
    e = next;
  }
  (void) had_edge_to_d;
  // Added after the old edges are gone, so a former edge to D is replaced rather than doubled.
  add_cfg_edge(bb, d, 0);
  rtx label = block_label(d);
  rtx pat = insn_pattern(jump);
  rtx set = rtx_code_of(pat) == SET ? pat : single_set_of(jump);
  if (jump_label(jump) && rtx_code_of(jump_label(jump)) == CODE_LABEL)
    label_use_count(jump_label(jump))--;
  set_src(set) = make_rtx_u00(LABEL_REF, VOIDmode, label);
  /* The branch predictions were the condition's. */
  while (rtx note = lookup_insn_note(jump, REG_BR_PRED, nullptr))
    remove_note(jump, note);
  while (rtx note = lookup_insn_note(jump, REG_BR_PROB, nullptr))
    remove_note(jump, note);
  // The pattern is now an unconditional jump and must be recognised anew. The new label gains the
  // use that the old one lost above.
  insn_icode(jump) = -1;
  jump_label(jump) = label;
  label_use_count(label)++;
  emit_barrier_following(jump);
}

// Mark and sweep over the whole function: build control dependence, seed the work list, follow
// needs until it is empty, then delete whatever is still marked unnecessary.
void ssa_eliminate_dead_code(void)
{
  int uid_limit = insn_uid_limit();
  unnecessary = bitvec_create((uint32_t) uid_limit + 1);
  bitvec_fill_ones(unnecessary);
  work_list = growable_array_create(64, sizeof(rtx), "unprocessed instructions");
  edge_dependence_map map;
  map.count = n_basic_blocks + 2;
  map.rows = (bitmap *) malloc_or_exit((size_t) map.count * sizeof(bitmap));
  for (int i = 0; i < map.count; i++)
    bitmap_init_head(&map.rows[i]);
  // An endless loop has no path to the exit, so its blocks would have no post-dominator. The added
  // edges must be in place before the dominators and the edge list are built; drop_all_fake_edges
  // takes them out at the end.
  link_endless_loops_to_exit();
  map_insns_to_blocks(uid_limit);
  int n = n_basic_blocks;
  auto *pdom = (int32_t *) malloc_or_exit(((size_t) n + 1) * sizeof(int32_t));
  // The -3 tells a block the computation left untouched from a real answer; what remains of it is
  // turned into -2, the exit block, which find_pdom understands.
  for (int i = 0; i < n; i++)
    pdom[i] = -3;
  build_dominator_info(pdom, nullptr, dominance_reverse);
  for (int i = 0; i < n; i++)
    if (pdom[i] == -3)
      pdom[i] = -2;
  edge_list *list = build_edge_list();
  for (int e = 0; e < list->num_edges; e++)
    find_control_dependence(list, e, pdom, &map);
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (find_inherently_necessary(insn))
      make_necessary(insn);
  while (work_list->in_use) {
    rtx x = *(rtx *) growable_array_pop(work_list);
    if (!rtl_insn_code_p(x))
      continue;
    if (rtx_code_of(x) == JUMP_INSN
        && (rtx_code_of(insn_pattern(x)) == ADDR_VEC
            || rtx_code_of(insn_pattern(x)) == ADDR_DIFF_VEC))
      continue;
    // A necessary insn must still be reached under the same conditions, so the jumps controlling
    // its block are needed too.
    if (basic_block bb = block_for_insn(x))
      mark_jumps_of_row(&map, list, bb);
    walk_rtx_tree(&insn_pattern(x), mark_definitions, nullptr);
    if (walk_rtx_tree(&insn_pattern(x), reads_flags_p, nullptr))
      mark_flags_setter(x);
    // Registers named in the notes keep their definitions as well, so no note is left speaking of
    // a deleted one.
    walk_rtx_tree(&insn_reg_notes(x), mark_definitions, nullptr);
    if (rtx_code_of(x) == CALL_INSN)
      walk_rtx_tree(&call_usage(x), mark_definitions, nullptr);
    // A phi's value depends on the way control came in, so the jumps controlling each source block
    // are needed. Pairs are read from the end: with four elements, i is 2 and then 0, and the
    // block indices sit at 3 and 1.
    if (phi_node_p(x)) {
      rtx phi = set_src(insn_pattern(x));
      for (int i = rtx_vec_length(phi, 0) - 2; i >= 0; i -= 2) {
        int b = (int) const_int_value(rtx_vec_elt(phi, 0, i + 1));
        if (b >= 0 && b < n)
          mark_jumps_of_row(&map, list, basic_block_at(b));
      }
    }
  }
  // The sweep. Conditional jumps are redirected, other jumps stay although marked, and the
  // remaining insns are deleted. The next insn is read first because the current one may go.
  for (rtx insn = current_first_insn(); insn;) {
    rtx next = insn_next(insn);
    if (unnecessary_p(insn)) {
      if (rtx_code_of(insn) == JUMP_INSN && conditional_jump_p(insn)) {
        redirect_dead_jump(insn, pdom);
      } else if (rtx_code_of(insn) == JUMP_INSN) {
      } else if (rtl_insn_code_p(insn)) {
        basic_block bb = block_for_insn(insn);
        if (bb && bb->last_insn == insn)
          bb->last_insn = insn_prev(insn);
        delete_insn(insn);
      }
    }
    insn = next;
  }
  drop_all_fake_edges();
  // A block left without successors must be followed by a barrier, as control does not run on into
  // the next block. Notes of positive kind are passed over when looking for one already there.
  for (int i = 0; i < n; i++) {
    basic_block bb = basic_block_at(i);
    if (bb->successors)
      continue;
    rtx after = insn_next(bb->last_insn);
    while (after && rtx_code_of(after) == NOTE && note_kind(after) > 0)
      after = insn_next(after);
    if (!after || rtx_code_of(after) != BARRIER)
      emit_barrier_following(bb->last_insn);
  }
  if (work_list->in_use)
    abort_here("ssa-dce");
  free(work_list);
  work_list = nullptr;
  for (int i = 0; i < map.count; i++)
    bitmap_make_empty(&map.rows[i]);
  free(map.rows);
  free(pdom);
  discard_edge_list(list);
  free(unnecessary);
  unnecessary = nullptr;
}
