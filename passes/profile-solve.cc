/* passes/profile-solve.cc: the counts of every arc and block of a
   function from the measured ones (flow conservation), branch
   probabilities on the edges and REG_BR_PROB notes on the jumps. */
#include "passes/passes-internal.h"
#include "base/base.h"

namespace {

/* The block aux area while the counts are solved. */
struct block_profile_info {
  // Set once the block's own count is known.
  uint8_t count_valid : 1;
  // The two numbers tell how many arcs on that side, ignored ones left out, still lack a count. At
  // 0 the block's count is their sum; at 1 the last arc is what remains.
  int64_t unsolved_successors;
  int64_t unsolved_predecessors;
};

// The aux area exists from count_unsolved_arcs until the end of compute_branch_probabilities;
// outside that span the pointer is not valid.
inline block_profile_info *block_info(basic_block bb)
{
  return (block_profile_info *) bb->aux;
}

/* The function's own branch statistics. */
struct branch_statistics {
  int64_t branches, never_executed;
  int64_t buckets[20];
};

}  // namespace

/* Every block: entry, the ordinary blocks by index, exit. */
static basic_block block_in_order(int i)
{
  // read_arc_counts reads the counts in this order, so it must agree with the order in which
  // instrument_edges numbers the counters: entry, blocks by index, exit, and the successor list
  // within a block.
  return i == 0 ? entry_block : i <= n_basic_blocks ? basic_block_at(i - 1) : exit_block;
}

static void count_unsolved_arcs(void)
{
  alloc_aux_for_blocks(sizeof(block_profile_info));
  for (int i = 0; i <= n_basic_blocks + 1; i++) {
    basic_block bb = block_in_order(i);
    for (edge e = bb->successors; e; e = e->next_succ)
      block_info(bb)->unsolved_successors += !arc_info(e)->ignore;
    for (edge e = bb->predecessors; e; e = e->next_pred)
      block_info(bb)->unsolved_predecessors += !arc_info(e)->ignore;
  }
  // Nothing flows out of the exit or into the entry, and zero arcs there would read as a known sum
  // of 0. The value 2 is not lowered by any arc, so neither the sum nor the last-arc rule applies
  // on that side. It must be set after the loop, which adds to these fields.
  block_info(exit_block)->unsolved_successors = 2;
  block_info(entry_block)->unsolved_predecessors = 2;
}

// Gives counts to the arcs that had a counter. Arcs on the tree are left to solve_graph, and
// ignored arcs keep the 0 from mark_ignored_arcs.
static void read_arc_counts(void)
{
  int read = 0;
  for (int i = 0; i <= n_basic_blocks + 1; i++) {
    basic_block bb = block_in_order(i);
    for (edge e = bb->successors; e; e = e->next_succ) {
      if (arc_info(e)->ignore || arc_info(e)->on_tree)
        continue;
      // Stays 0 when there is no .da file or the read fails.
      int64_t count = 0;
      if (profile_state.da_stream)
        read_profile_number(&count, profile_state.da_stream, 8);
      e->count = count;
      arc_info(e)->count_valid = 1;
      block_info(bb)->unsolved_successors--;
      block_info(e->dest_block)->unsolved_predecessors--;
      read++;
      if (dump_stream) {
        fprintf(dump_stream, "\nRead edge from %i to %i, count:", bb->index, e->dest_block->index);
        fprintf(dump_stream, "%ld", (long) count);
      }
    }
  }
  if (dump_stream)
    fprintf(dump_stream, "\n%d edge counts read\n", read);
}

// Arcs not yet solved are included but add 0, because mark_ignored_arcs cleared their counts. The
// last-arc steps rely on this: with a block count of 10 and the other arcs at 7, the missing arc
// gets 3.
static int64_t sum_successor_counts(basic_block bb)
{
  int64_t total = 0;
  for (edge e = bb->successors; e; e = e->next_succ)
    total += e->count;
  return total;
}

static int64_t sum_predecessor_counts(basic_block bb)
{
  int64_t total = 0;
  for (edge e = bb->predecessors; e; e = e->next_pred)
    total += e->count;
  return total;
}

/* BB's one unsolved successor arc takes what the others leave. */
static void solve_last_successor(basic_block bb)
{
  int64_t total = sum_successor_counts(bb);
  for (edge e = bb->successors; e; e = e->next_succ)
    if (!arc_info(e)->count_valid && !arc_info(e)->ignore) {
      e->count = bb->count - total;
      arc_info(e)->count_valid = 1;
      // An arc leaves the unsolved numbers at both of its ends, or the neighbour would wait for it
      // forever.
      block_info(bb)->unsolved_successors--;
      block_info(e->dest_block)->unsolved_predecessors--;
      return;
    }
  // Reached when the number of unsolved arcs disagrees with the arcs themselves.
  abort_here("profile");
}

static void solve_last_predecessor(basic_block bb)
{
  int64_t total = sum_predecessor_counts(bb);
  for (edge e = bb->predecessors; e; e = e->next_pred)
    if (!arc_info(e)->count_valid && !arc_info(e)->ignore) {
      e->count = bb->count - total;
      arc_info(e)->count_valid = 1;
      block_info(bb)->unsolved_predecessors--;
      block_info(e->source_block)->unsolved_successors--;
      return;
    }
  abort_here("profile");
}

/* One step on BB; whether it changed anything. */
static bool solve_block(basic_block bb)
{
  block_profile_info *info = block_info(bb);
  bool changed = false;
  if (!info->count_valid) {
    // Either side alone gives the block's count, as what enters a block also leaves it.
    if (info->unsolved_successors == 0)
      bb->count = sum_successor_counts(bb);
    else if (info->unsolved_predecessors == 0)
      bb->count = sum_predecessor_counts(bb);
    else
      return false;
    info->count_valid = 1;
    changed = true;
  }
  // The block's count is known from here on, which the subtraction in both steps needs.
  if (info->unsolved_successors == 1) {
    solve_last_successor(bb);
    changed = true;
  }
  // Read after the successor step on purpose: solving a self-loop there lowers this number too.
  if (info->unsolved_predecessors == 1) {
    solve_last_predecessor(bb);
    changed = true;
  }
  return changed;
}

// Repeats until a pass changes nothing, and counts that idle pass as well. It ends because a
// change marks a block or arc as known and none is unmarked. For entry-A, A-B, A-C, B-D, C-D,
// D-exit with A-B = 7 and A-C = 3 read, the first pass solves C, B, A and the entry, the second D
// = 10, the third the exit, and the fourth is idle.
static int solve_graph(void)
{
  int passes = 0;
  bool changed = true;
  while (changed) {
    changed = false;
    passes++;
    for (int i = n_basic_blocks + 1; i >= 0; i--)
      changed |= solve_block(block_in_order(i));
  }
  return passes;
}

// A block whose jump has two ways to go; others enter neither the branch statistics nor the notes.
static bool branch_block_p(basic_block bb)
{
  return bb != entry_block && bb != exit_block && conditional_jump_p(bb->last_insn)
         && bb->successors && bb->successors->next_succ;
}

// A measured probability replaces one already on the jump, whereas merge_insn_predictions leaves
// an existing note as it is.
static void set_branch_note(rtx jump, int probability)
{
  rtx note = lookup_insn_note(jump, REG_BR_PROB, nullptr);
  if (note)
    list_value(note) = make_shared_const_int(probability);
  else
    insn_reg_notes(jump) = new_expr_list_node(REG_BR_PROB, make_shared_const_int(probability),
                                              insn_reg_notes(jump));
}

// For a block that was executed; TOTAL is the divisor and must not be zero. Probabilities are
// rounded to the nearest: arcs of 1 and 2 out of 3 give 3333 and 6667.
static void set_counted_probabilities(basic_block bb, branch_statistics *stats)
{
  int64_t total = bb->count;
  for (edge e = bb->successors; e; e = e->next_succ) {
    /* Wide enough that huge counts cannot overflow into a valid range. */
    int64_t probability = (int64_t) (((__int128) e->count * 10000 + total / 2) / total);
    // Counts that do not belong to this graph can yield an arc that is negative or larger than its
    // block.
    if (probability < 0 || probability > 10000)
      report_error("corrupted profile info: prob for %d-%d thought to be %d", bb->index,
                   e->dest_block->index, (int) probability);
    e->branch_probability = (int) probability;
  }
  if (!branch_block_p(bb))
    return;
  edge branch = bb->successors;
  // The note describes the jump being taken, so fake and fall-through edges do not qualify.
  while (branch && (branch->flags & (edge_fake | edge_fallthru)))
    branch = branch->next_succ;
  if (!branch)
    return;
  int p = branch->branch_probability;
  // A bucket spans 500, so 7300 goes to bucket 14. 10000 would give 20, one past the end, and
  // joins bucket 19.
  stats->buckets[p / 500 == 20 ? 19 : p / 500]++;
  set_branch_note(bb->last_insn, p);
  stats->branches++;
}

// Without counts the ordinary edges share the probability evenly and the special ones get 0; if
// there are just special edges, they share it instead. Division truncates, so three edges get
// 3333. The jump receives no REG_BR_PROB note here. The caller makes sure that there is a
// successor.
static void set_unexecuted_probabilities(basic_block bb, branch_statistics *stats)
{
  const uint32_t special = edge_abnormal | edge_abnormal_call | edge_eh | edge_fake;
  int normal = 0, all = 0;
  for (edge e = bb->successors; e; e = e->next_succ) {
    all++;
    normal += !(e->flags & special);
  }
  for (edge e = bb->successors; e; e = e->next_succ)
    e->branch_probability = normal > 0 ? (e->flags & special ? 0 : 10000 / normal)
                                       : 10000 / all;
  if (branch_block_p(bb)) {
    stats->branches++;
    stats->never_executed++;
  }
}

static void write_branch_statistics(const branch_statistics &stats)
{
  fprintf(dump_stream, "%d branches\n", (int) stats.branches);
  fprintf(dump_stream, "%d branches never executed\n", (int) stats.never_executed);
  if (stats.branches)
    write_branch_range_lines(dump_stream, stats.branches, stats.buckets);
  // The totals for the whole file are added up here, hence only with a dump stream, which is also
  // where they get printed.
  profile_statistics &file = profile_state.stats;
  file.branches += stats.branches;
  file.never_executed += stats.never_executed;
  for (int i = 0; i < 20; i++)
    file.buckets[i] += stats.buckets[i];
  fputs("\n\n", dump_stream);
}

// Needs the edge aux areas with the tree and ignore marks in place. The steps depend on each
// other: the unsolved numbers must exist before reading lowers them, and the solver starts from
// the arcs that were read.
void compute_branch_probabilities(void)
{
  count_unsolved_arcs();
  read_arc_counts();
  int passes = solve_graph();
  if (dump_stream)
    write_register_and_block_summary(dump_stream);
  profile_state.stats.solution_passes += passes;
  if (dump_stream)
    fprintf(dump_stream, "Graph solving took %d passes.\n\n", passes);
  // Flow conservation must have settled the ordinary blocks. The entry and exit blocks are left
  // out because their preset 2 remains.
  for (int i = 0; i < n_basic_blocks; i++) {
    block_profile_info *info = block_info(basic_block_at(i));
    if (info->unsolved_successors || info->unsolved_predecessors)
      abort_here("profile");
  }
  branch_statistics stats = {};
  for (int i = 0; i <= n_basic_blocks + 1; i++) {
    basic_block bb = block_in_order(i);
    if (!bb->successors)
      continue;
    // A zero count cannot serve as divisor, so such blocks go the other way.
    if (bb->count)
      set_counted_probabilities(bb, &stats);
    else
      set_unexecuted_probabilities(bb, &stats);
  }
  if (dump_stream)
    write_branch_statistics(stats);
  free_aux_for_blocks();
}
