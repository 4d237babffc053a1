/* passes/profile.cc: arc profiling of one function: fake edges, the .bb
   and .bbg records, the spanning tree of uncounted arcs, the counters on
   the other arcs, and the per-file constructor that registers them. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"
#include "tree/tree.h"

#include <string.h>

static bool abnormal_edge_p(edge e)
{
  return (e->flags & (edge_abnormal | edge_abnormal_call)) != 0;
}

// The source has other successors and the destination other predecessors, so a counter fits in
// neither block and the edge has to be split.
static bool critical_edge_p(edge e)
{
  return e->source_block->successors && e->source_block->successors->next_succ
         && e->dest_block->predecessors && e->dest_block->predecessors->next_pred;
}

/* The spanning tree. */

basic_block find_spanning_group(basic_block bb)
{
  // The groups are chains through the aux pointers, ending in a root that points to itself.
  basic_block root = bb;
  while ((basic_block) root->aux != root)
    root = (basic_block) root->aux;
  // Points the blocks passed on the way straight at the root, which keeps later searches short.
  while (bb != root) {
    basic_block next = (basic_block) bb->aux;
    bb->aux = root;
    bb = next;
  }
  return root;
}

// The two blocks must be in different groups. Joining a group with itself would mean a cycle in
// the tree, hence the abort.
void union_groups(basic_block a, basic_block b)
{
  basic_block ra = find_spanning_group(a), rb = find_spanning_group(b);
  if (ra == rb)
    abort_here("profile");
  ra->aux = rb;
}

/* Puts the edges of LIST that KIND selects on the tree when they join
   two groups. */
static void add_tree_edges(edge_list *list, bool (*kind)(edge e))
{
  for (int i = 0; i < list->num_edges; i++) {
    edge e = list->edges[i];
    if (arc_info(e)->ignore || arc_info(e)->on_tree || !kind(e))
      continue;
    // An edge inside one group would close a cycle. It stays off the tree, and its count cannot be
    // derived from the tree arcs alone.
    if (find_spanning_group(e->source_block) != find_spanning_group(e->dest_block)) {
      arc_info(e)->on_tree = 1;
      union_groups(e->source_block, e->dest_block);
    }
  }
}

static bool special_tree_edge_p(edge e)
{
  return abnormal_edge_p(e) || (e->flags & edge_fake);
}
static bool any_edge_p(edge) { return true; }

// Chooses the arcs that need no counter. The first kinds have the best chance of getting on the
// tree: abnormal and fake edges cannot carry code, and critical ones would need a split.
void build_arc_spanning_tree(edge_list *list)
{
  for (int i = 0; i < n_basic_blocks; i++)
    basic_block_at(i)->aux = basic_block_at(i);
  entry_block->aux = entry_block;
  exit_block->aux = exit_block;
  // Joins exit and entry as if an arc led back from one to the other, the arc write_arc_graph adds
  // as its last. With 6 blocks and 6 arcs this leaves 4 real arcs on the tree and 2 to count.
  union_groups(exit_block, entry_block);
  add_tree_edges(list, special_tree_edge_p);
  add_tree_edges(list, critical_edge_p);
  add_tree_edges(list, any_edge_p);
  // The block aux pointers must be free again before compute_branch_probabilities uses them for
  // its own data.
  reset_block_aux_pointers();
}

/* The counters. */

rtx make_counter_label(void)
{
  static bool rooted;
  // The label is made anew on each call but its address in profile_state stays the same, so one
  // registration is enough.
  if (!rooted) {
    kol_register_rtx_root(&profile_state.counter_label, 1);
    rooted = true;
  }
  char name[32];
  // Gives the name *LPBX2.
  snprintf(name, sizeof name, "*%s%ld", "LPBX", 2L);
  profile_state.counter_label
      = make_rtx_s(SYMBOL_REF, machine_pointer_mode, pool_string_copy(name, -1));
  return profile_state.counter_label;
}

// Returns the insns that add 1 to counter NUMBER without putting them in the function. Counters
// are 8 bytes wide, so number 3 lies 24 bytes past the label.
rtx make_arc_counter_increment(int64_t number)
{
  begin_sequence();
  rtx address = force_into_reg(machine_pointer_mode, profile_state.counter_label);
  address = add_constant_to_rtx(address, 8 * number);
  rtx mem = ensure_valid_mem(make_mem_rtx(DImode, address));
  rtx sum = expand_simple_binop(DImode, PLUS, mem, const1_rtx(), mem, 0, method_widen);
  // The sum may end up somewhere other than in MEM and must then be stored. The copy keeps the two
  // insns from sharing one MEM.
  if (sum != mem)
    emit_move_insn(copy_rtx(mem), sum);
  rtx sequence = collect_sequence();
  finish_sequence();
  return sequence;
}

// K counts the counters of this function so far, and the new value is returned for the next block.
static int instrument_block_edges(basic_block bb, int k)
{
  for (edge e = bb->successors; e; e = e->next_succ) {
    arc_profile_info *info = arc_info(e);
    if (!info || info->ignore || info->on_tree)
      continue;
    // Code cannot be inserted on an abnormal edge, so one that is neither ignored nor on the tree
    // is an error.
    if (e->flags & edge_abnormal)
      abort_here("profile");
    if (dump_stream)
      fprintf(dump_stream, "Edge %d to %d instrumented%s\n", bb->index,
              e->dest_block->index, critical_edge_p(e) ? " (and split)" : "");
    profile_state.need_profiler_constructor = 1;
    // The total over earlier functions plus K numbers the counters of a file without gaps.
    insert_insn_on_edge(make_arc_counter_increment(profile_state.stats.instrumented_arcs + k), e);
    k++;
  }
  return k;
}

void instrument_edges(edge_list *list)
{
  // Fake edges are no real paths and cannot hold code. LIST may name removed edges afterwards, so
  // just its size is used below.
  drop_all_fake_edges();
  int k = instrument_block_edges(entry_block, 0);
  for (int i = 0; i < n_basic_blocks; i++)
    k = instrument_block_edges(basic_block_at(i), k);
  k = instrument_block_edges(exit_block, k);
  // Raised after the last block, since the numbers above are the old total plus K.
  profile_state.stats.instrumented_arcs += k;
  profile_state.stats.blocks_created += list->num_edges;
  if (dump_stream)
    fprintf(dump_stream, "%d edges instrumented\n", k);
  // The increments were only queued on their edges until now; this puts them in the insn stream.
  flush_pending_edge_insns();
}

/* Fake edges around setjmp calls and abnormal arcs. */

/* Scans BB for setjmp calls: the block is split before one that does not
   start it, and the entry block gets a fake edge to the block the call
   starts. */
static void link_setjmp_receivers(basic_block bb)
{
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    if (insn->code == CALL_INSN && lookup_insn_note(insn, REG_SETJMP, nullptr)) {
      if (bb->first_insn->code == CODE_LABEL || insn != insn_next(bb->first_insn)) {
        // The scan stops at the split because the rest of the insns now belong to the new block.
        edge e = split_block_after(bb, insn_prev(insn));
        add_cfg_edge(entry_block, e->dest_block, edge_fake);
        return;
      }
      if (bb->index == 0)
        abort_here("profile");
      add_cfg_edge(entry_block, bb, edge_fake);
    }
    if (insn == bb->last_insn)
      return;
  }
}

// Abnormal arcs between ordinary blocks are ignored later by mark_ignored_arcs, so the flow
// through them would be missing at both ends. A fake edge to the exit or from the entry makes up
// for it, unless the block has such an edge already.
static void link_abnormal_ends(basic_block bb)
{
  bool abnormal_out = false, to_exit = false, abnormal_in = false, from_entry = false;
  for (edge e = bb->successors; e; e = e->next_succ) {
    abnormal_out |= abnormal_edge_p(e) && e->dest_block != exit_block;
    to_exit |= e->dest_block == exit_block;
  }
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    abnormal_in |= abnormal_edge_p(e) && e->source_block != entry_block;
    from_entry |= e->source_block == entry_block;
  }
  if (abnormal_out && !to_exit) {
    if (dump_stream)
      fprintf(dump_stream, "Adding fake exit edge to bb %i\n", bb->index);
    add_cfg_edge(bb, exit_block, edge_fake);
  }
  if (abnormal_in && !from_entry) {
    if (dump_stream)
      fprintf(dump_stream, "Adding fake entry edge to bb %i\n", bb->index);
    add_cfg_edge(entry_block, bb, edge_fake);
  }
}

/* The .bb line records of one block. */

static void record_line_note(rtx note)
{
  const char *file = note_source_file(note);
  if (!file)
    file = "";
  // The name is written when it differs from the last one recorded, which is remembered across
  // blocks and functions.
  if (!profile_state.last_bb_file_name || strcmp(file, profile_state.last_bb_file_name)) {
    free(profile_state.last_bb_file_name);
    profile_state.last_bb_file_name = strdup_or_exit(file);
    write_profile_string_record(profile_state.bb_stream, file, -1);
  }
  write_profile_number(note_line(note), profile_state.bb_stream, 4);
}

static void write_block_lines(basic_block bb)
{
  // Starts right after the last real insn ahead of the block, so that line notes standing just
  // before the block are counted to it.
  rtx before = preceding_nonnote_insn(bb->first_insn);
  rtx insn = before ? insn_next(before) : current_first_insn();
  // The 0 separates blocks. A line number is above 0, so the two cannot be confused.
  write_profile_number(0, profile_state.bb_stream, 4);
  for (; insn && insn != bb->last_insn; insn = insn_next(insn)) {
    if (insn->code != NOTE)
      continue;
    if (note_kind(insn) == NOTE_INSN_REPEATED_LINE_NUMBER)
      profile_state.skip_next_line_note = 1;
    else if (note_line(insn) > 0) {
      if (profile_state.skip_next_line_note)
        profile_state.skip_next_line_note = 0;
      else
        record_line_note(insn);
    }
  }
}

/* The .bbg record of the function. */

static int file_block_index(basic_block bb)
{
  return bb == entry_block ? 0 : bb == exit_block ? n_basic_blocks + 1 : bb->index + 1;
}

// Writes the number of arcs, then destination and flags of each. Both loops must skip the same
// arcs, or the number would be wrong.
static void write_block_arcs(basic_block bb)
{
  FILE *bbg = profile_state.bbg_stream;
  int count = 0;
  for (edge e = bb->successors; e; e = e->next_succ)
    count += !arc_info(e)->ignore;
  write_profile_number(count, bbg, 4);
  for (edge e = bb->successors; e; e = e->next_succ) {
    if (arc_info(e)->ignore)
      continue;
    // 1 stands for on the tree, 2 for fake and 4 for fall-through: a fall-through arc on the tree
    // is written as 5.
    int flags = (arc_info(e)->on_tree ? 1 : 0) | (e->flags & edge_fake ? 2 : 0)
                | (e->flags & edge_fallthru ? 4 : 0);
    write_profile_number(file_block_index(e->dest_block), bbg, 4);
    write_profile_number(flags, bbg, 4);
  }
}

static void write_arc_graph(int listed_arcs)
{
  FILE *bbg = profile_state.bbg_stream;
  write_profile_number(n_basic_blocks + 2, bbg, 4);
  // One more than LISTED_ARCS for the arc from exit to entry written at the end.
  write_profile_number(listed_arcs + 1, bbg, 4);
  write_block_arcs(entry_block);
  for (int i = 0; i < n_basic_blocks; i++)
    write_block_arcs(basic_block_at(i));
  // The exit block's record: one arc, to block 0, flagged as on the tree, followed by -1 as the
  // end mark.
  static const int exit_record[] = {1, 0, 1, -1};
  for (int v : exit_record)
    write_profile_number(v, bbg, 4);
}

/* Edge aux areas for LIST, counts cleared; abnormal arcs between
   ordinary blocks are left out.  The number left out. */
static int mark_ignored_arcs(edge_list *list)
{
  alloc_aux_for_edges(sizeof(arc_profile_info));
  int ignored = 0;
  for (int i = 0; i < list->num_edges; i++) {
    edge e = list->edges[i];
    // The solver sums arcs that are not solved yet and counts on finding 0 there.
    e->count = 0;
    // Abnormal arcs from the entry or to the exit stay in the graph.
    if (abnormal_edge_p(e) && e->source_block != entry_block && e->dest_block != exit_block) {
      arc_info(e)->ignore = 1;
      ignored++;
    }
  }
  return ignored;
}

// Runs after the tree is built. A fake edge off the tree would need a counter, which it cannot
// carry, so it is taken out of the graph; one on the tree has its count derived and stays.
static int ignore_fake_edges_off_tree(edge_list *list)
{
  int ignored = 0;
  for (int i = 0; i < list->num_edges; i++) {
    arc_profile_info *info = arc_info(list->edges[i]);
    if ((list->edges[i]->flags & edge_fake) && !info->ignore && !info->on_tree) {
      info->ignore = 1;
      ignored++;
    }
  }
  return ignored;
}

static void add_profiling_fake_edges(void)
{
  add_call_fake_edges(nullptr);
  link_sink_blocks_to_exit();
  // n_basic_blocks is read again on each turn, because a split at a setjmp call adds a block.
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    link_setjmp_receivers(bb);
    link_abnormal_ends(bb);
  }
}

// Profiles the current function. The graph records and the probabilities come before
// instrument_edges, since that step drops the fake edges and changes the graph that the counts
// describe.
void branch_prob(void)
{
  if (flag_test_coverage)
    write_profile_string_record(profile_state.bb_stream,
                                current_function_record->printable_name, -2);
  profile_state.stats.functions++;
  // Must precede the edge list, so that the fake edges are listed, get an aux area and can go on
  // the tree.
  add_profiling_fake_edges();
  edge_list *list = build_edge_list();
  int ignored = mark_ignored_arcs(list);
  if (flag_test_coverage) {
    for (int i = 0; i < n_basic_blocks; i++)
      write_block_lines(basic_block_at(i));
    // Closes the last block's lines with a 0 as well.
    write_profile_number(0, profile_state.bb_stream, 4);
  }
  build_arc_spanning_tree(list);
  // Must precede write_arc_graph, whose arc total has to agree with the arcs it writes.
  ignored += ignore_fake_edges_off_tree(list);
  profile_state.stats.blocks += n_basic_blocks + 2;
  profile_state.stats.edges += list->num_edges;
  profile_state.stats.ignored_edges += ignored;
  if (dump_stream)
    fprintf(dump_stream, "%d basic blocks\n%d edges\n%d ignored edges\n", n_basic_blocks,
            list->num_edges, ignored);
  if (flag_test_coverage)
    write_arc_graph(list->num_edges - ignored);
  if (flag_branch_probabilities)
    compute_branch_probabilities();
  if (flag_profile_arcs) {
    instrument_edges(list);
    // The counter increments may have created new registers, which the register tables must cover.
    grow_register_info((uint64_t) reg_number_limit(), 0, 0);
  }
  // Needed although instrument_edges does the same, because that step is skipped without
  // flag_profile_arcs.
  drop_all_fake_edges();
  tidy_control_flow_graph(flag_profile_arcs ? cleanup_thorough : 0);
  if (dump_stream)
    write_register_and_block_summary(dump_stream);
  free_aux_for_edges();
  discard_edge_list(list);
}
