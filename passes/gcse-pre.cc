/* passes/gcse-pre.cc: partial redundancy elimination: lazy code motion
   over the expression table chooses the edges where an expression is
   computed into its reaching register and the computations that become
   copies from it; copies into the register follow the computations that
   stay.  Also the insertion at a block's end shared with hoisting. */
#include "passes/gcse-internal.h"
#include "expand/expand.h"
#include <cstring>

// Runs one pass of partial redundancy elimination over the expression table. one_pre_pass builds
// the table, compute_pre_properties turns it into per-block bit vectors for lazy code motion, and
// pre_rewrite applies the answer in three steps that share state: pre_delete replaces redundant
// computations by a read of the reaching register and marks them, pre_edge_insert computes marked
// expressions on the chosen edges, and pre_insert_copies saves the value after computations that
// reach a marked one. The file-level vectors are valid only inside a pass. insert_insn_end_bb
// places a computation at a block's end where an edge cannot take it.
bool use_reaching_register(gcse_expression *entry, rtx insn)
{
  rtx set = single_set_of(insn);
  if (!set)
    abort_here("gcse");
  // The register outlives a refused change, so a non-null reaching_reg does not prove that an
  // occurrence was replaced; later steps test the deleted flag.
  if (!entry->reaching_reg)
    entry->reaching_reg = gen_reg_rtx(rtx_mode_of(set_dest(set)));
  return validate_change(insn, &set_src(set), entry->reaching_reg, 0);
}

static int substitutions, insns_created;

void count_pre_insn_created(void)
{
  insns_created++;
}
// One vector per block, with bit k for the expression of index k. transparent and computed stay
// allocated until copy_reaches_p has used them; the other two serve only lazy code motion.
static bitvec **transparent, **computed, **anticipatable, **kill;
static bitvec **insert_on_edge, **delete_in_block;
static edge_list *lcm_edges;
static bitvec *redundant_insns;

/* The REG_LABEL notes of the labels X mentions, added to INSN. */
static void add_label_notes(rtx x, rtx insn)
{
  if (!x)
    return;
  rtx_code code = rtx_code_of(x);
  if (code == LABEL_REF) {
    if (!x->volatil) {
      rtx label = label_ref_label(x);
      insn_reg_notes(insn) = new_insn_list_node(label, insn_reg_notes(insn));
      set_rtx_mode(insn_reg_notes(insn), (machine_mode) REG_LABEL);
      if (rtx_code_of(label) == CODE_LABEL)
        label_use_count(label)++;
    }
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      add_label_notes(rtx_op(x, i), insn);
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        add_label_notes(rtx_vec_elt(x, i, j), insn);
  }
}

rtx process_insert_insn(gcse_expression *entry)
{
  rtx r = entry->reaching_reg;
  begin_sequence();
  // The copy keeps the new insn from sharing rtl with the table entry, which points into an
  // existing insn.
  rtx x = copy_rtx(entry->expression);
  if (operand_is_general(x, rtx_mode_of(r))) {
    emit_move_insn(r, x);
  } else {
    // Table entries have passed expression_worth_hashing_p, so a source that matches no insn here
    // is an internal error.
    rtx insn = emit_insn_at_end(make_rtx_ee(SET, VOIDmode, r, x));
    if (insn_not_valid_p(insn))
      abort_here("gcse");
  }
  rtx pattern = collect_sequence();
  finish_sequence();
  return pattern;
}

static void record_pattern_sets(rtx dest, rtx store, void *data)
{
  (void) store;
  if (rtx_code_of(dest) == SUBREG)
    dest = subreg_inner(dest);
  if (rtx_code_of(dest) == REG && reg_number(dest) >= FIRST_PSEUDO_REGNO)
    record_register_set(reg_number(dest), (rtx) data);
}

/* The first insn of BB before the call LAST that loads one of the call's
   argument registers, or LAST. */
static rtx first_argument_load(rtx last, basic_block bb)
{
  rtx first = last;
  // Code placed between the argument loads and the call could disturb registers that already hold
  // arguments, so the walk looks for the earliest load. It stops at an earlier call, since loads
  // before that one are not for this call.
  for (rtx insn = insn_prev(last); insn && insn != insn_prev(bb->first_insn);
       insn = insn_prev(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    if (rtx_code_of(insn) == CALL_INSN)
      break;
    rtx set = single_set_of(insn);
    if (set && rtx_code_of(set_dest(set)) == REG && reg_number(set_dest(set)) < FIRST_VIRTUAL_REGNO
        && find_reg_fusage(last, USE, set_dest(set)))
      first = insn;
  }
  while (first != last && (rtx_code_of(first) == CODE_LABEL
                           || (rtx_code_of(first) == NOTE
                               && note_kind(first) == NOTE_INSN_BASIC_BLOCK)))
    first = insn_next(first);
  return first;
}

void insert_insn_end_bb(gcse_expression *entry, basic_block bb, int pre)
{
  (void) pre;
  rtx last = bb->last_insn;
  rtx pattern = process_insert_insn(entry);
  rtx r = entry->reaching_reg;
  // With several ways out, or an abnormal one, the last insn itself may transfer control, so code
  // after it would not run on each path.
  bool several = bb->successors && (bb->successors->next_succ
                                    || (bb->successors->flags & edge_abnormal));
  rtx inserted;
  if (rtx_code_of(last) == JUMP_INSN || (rtx_code_of(last) == INSN && several)) {
    if (rtx_code_of(last) == JUMP_INSN && (rtx_code_of(insn_pattern(last)) == ADDR_VEC
                                           || rtx_code_of(insn_pattern(last)) == ADDR_DIFF_VEC))
      last = preceding_real_insn(last);
    inserted = emit_insn_preceding(pattern, last);
  } else if (rtx_code_of(last) == CALL_INSN && several) {
    inserted = emit_insn_preceding(pattern, first_argument_load(last, bb));
  } else {
    inserted = emit_insn_following(pattern, last);
  }
  if (rtx_code_of(pattern) == SEQUENCE) {
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
      rtx insn = rtx_vec_elt(pattern, 0, i);
      add_label_notes(insn_pattern(insn), inserted);
      for_each_store(insn_pattern(insn), record_pattern_sets, insn);
    }
  } else {
    add_label_notes(pattern, inserted);
    record_register_set(reg_number(r), inserted);
  }
  insns_created++;
  if (gcse_dump) {
    fprintf(gcse_dump, "PRE/HOIST: end of bb %d, insn %d, ", bb->index, insn_uid(inserted));
    fprintf(gcse_dump, "copying expression %d to reg %d\n", entry->index, reg_number(r));
  }
}

static void compute_pre_properties(uint32_t n)
{
  uint32_t blocks = (uint32_t) n_basic_blocks;
  compute_block_properties(transparent, computed, anticipatable, 0);
  bitvec_vector_fill_zero(kill, blocks);
  bitvec *trapping = bitvec_create(n);
  bitvec_fill_zero(trapping);
  gcse_table *table = &gcse_expression_table;
  for (uint32_t h = 0; h < table->bucket_count; h++)
    for (gcse_expression *e = table->buckets[h]; e; e = e->next_in_bucket)
      if (may_fault_p(e->expression))
        bitvec_set_bit(trapping, (uint32_t) e->index);
  for (int b = 0; b < n_basic_blocks; b++) {
    // An insertion for an abnormal edge lands at the end of the source block and so runs on its
    // other exits too, where a fault would be new. Clearing both bits keeps lazy code motion from
    // moving a faulting expression up across such an edge.
    for (edge e = basic_block_at(b)->predecessors; e; e = e->next_pred)
      if (e->flags & edge_abnormal) {
        bitvec_and_not(anticipatable[b], anticipatable[b], trapping);
        bitvec_and_not(transparent[b], transparent[b], trapping);
        break;
      }
    // A block kills what it neither passes through nor leaves computed: one that only sets a kills
    // a+b, one that sets a and then computes a+b does not.
    bitvec_or(kill[b], transparent[b], computed[b]);
    bitvec_complement(kill[b], kill[b]);
  }
  lcm_edges = edge_lazy_code_motion(gcse_dump, (int) n, transparent, computed, anticipatable,
                                    kill, &insert_on_edge, &delete_in_block);
  free(trapping);
}

// Replaces the first computation in each block that lazy code motion marked. The insn stays as a
// copy from the reaching register; it is not removed here.
static int pre_delete(void)
{
  int changed = 0;
  gcse_table *table = &gcse_expression_table;
  for (uint32_t h = 0; h < table->bucket_count; h++)
    for (gcse_expression *e = table->buckets[h]; e; e = e->next_in_bucket)
      for (gcse_occurrence *o = e->anticipatable; o; o = o->next) {
        basic_block bb = block_for_insn(o->insn);
        if (!bitvec_bit_p(delete_in_block[bb->index], (uint32_t) e->index))
          continue;
        if (use_reaching_register(e, o->insn)) {
          o->deleted = 1;
          bitvec_set_bit(redundant_insns, (uint32_t) insn_ordinal(o->insn));
          substitutions++;
          changed = 1;
        }
        if (gcse_dump) {
          fprintf(gcse_dump, "PRE: redundant insn %d (expression %d) in ", insn_uid(o->insn),
                  e->index);
          fprintf(gcse_dump, "bb %d, reaching reg is %d\n", bb->index,
                  reg_number(e->reaching_reg));
        }
      }
  return changed;
}

static int pre_edge_insert(gcse_expression **by_index, uint32_t n)
{
  int inserted_any = 0;
  bitvec **inserted = bitvec_create_vector((uint32_t) lcm_edges->num_edges, n);
  bitvec_vector_fill_zero(inserted, (uint32_t) lcm_edges->num_edges);
  for (int x = 0; x < lcm_edges->num_edges; x++) {
    edge ed = lcm_edges->edges[x];
    for (uint32_t k = 0; k < n; k++) {
      if (!bitvec_bit_p(insert_on_edge[x], k))
        continue;
      gcse_expression *e = by_index[k];
      if (!e->reaching_reg)
        continue;
      // An insertion is needed only if some computation was really replaced, so an expression
      // whose insns all refused the register is left out. The inserted bit limits it to one
      // insertion per edge.
      for (gcse_occurrence *o = e->anticipatable; o; o = o->next) {
        if (!o->deleted || bitvec_bit_p(inserted[x], k))
          continue;
        // An abnormal edge cannot hold code of its own, so the computation goes to the end of its
        // source block. For other edges it is queued until flush_pending_edge_insns.
        if (ed->flags & edge_abnormal)
          insert_insn_end_bb(e, ed->source_block, 0);
        else
          insert_insn_on_edge(process_insert_insn(e), ed);
        if (gcse_dump) {
          fprintf(gcse_dump, "PRE/HOIST: edge (%d,%d), ", ed->source_block->index,
                  ed->dest_block->index);
          fprintf(gcse_dump, "copy expression %d\n", (int) k);
        }
        reroute_location_stores(e);
        bitvec_set_bit(inserted[x], k);
        insns_created++;
        inserted_any = 1;
      }
    }
  }
  free(inserted);
  return inserted_any;
}

/* The SET of INSN whose source computes ENTRY's expression, or null. */
static rtx computing_set(rtx insn, gcse_expression *entry)
{
  rtx pattern = insn_pattern(insn);
  if (rtx_code_of(pattern) == SET)
    return pattern;
  if (rtx_code_of(pattern) == PARALLEL)
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
      rtx x = rtx_vec_elt(pattern, 0, i);
      if (rtx_code_of(x) == SET && expr_equiv_p(set_src(x), entry->expression))
        return x;
    }
  return nullptr;
}

static void pre_insert_copy_insn(gcse_expression *entry, rtx insn)
{
  rtx set = computing_set(insn, entry);
  if (!set)
    abort_here("gcse");
  rtx copy = emit_insn_following(gen_move_insn(entry->reaching_reg, set_dest(set)), insn);
  // The move may expand to several insns, so the sets of each one back to the original insn are
  // recorded.
  for (rtx i = copy; i; i = i == insn ? nullptr : insn_prev(i)) {
    if (i == insn)
      break;
    if (rtl_insn_code_p(i))
      for_each_store(insn_pattern(i), record_pattern_sets, i);
  }
  insns_created++;
  if (gcse_dump)
    fprintf(gcse_dump, "PRE: bb %d, insn %d, copy expression %d in insn %d to reg %d\n",
            block_for_insn(insn)->index, insn_uid(copy), entry->index, insn_uid(insn),
            reg_number(entry->reaching_reg));
  reroute_location_stores(entry);
}

// Walks predecessors from bb to see whether the value computed in block from arrives there.
// Another block that computes the expression ends the path, since it supplies the value itself; a
// transparent block passes the search on; a killing one ends it. The start block is not marked, so
// a path that loops back to it still counts.
static int copy_reaches_p(basic_block from, uint32_t i, basic_block bb, char *visited)
{
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    basic_block p = e->source_block;
    if (p == entry_block || visited[p->index])
      continue;
    if (bitvec_bit_p(computed[p->index], i)) {
      if (p == from)
        return 1;
      visited[p->index] = 1;
    } else if (bitvec_bit_p(transparent[p->index], i)) {
      visited[p->index] = 1;
      if (copy_reaches_p(from, i, p, visited))
        return 1;
    } else {
      visited[p->index] = 1;
    }
  }
  return 0;
}

static void pre_insert_copies(void)
{
  gcse_table *table = &gcse_expression_table;
  char *visited = (char *) malloc_or_exit((size_t) n_basic_blocks + 1);
  for (uint32_t h = 0; h < table->bucket_count; h++)
    for (gcse_expression *e = table->buckets[h]; e; e = e->next_in_bucket) {
      if (!e->reaching_reg)
        continue;
      for (gcse_occurrence *o = e->anticipatable; o; o = o->next) {
        if (!o->deleted)
          continue;
        for (gcse_occurrence *a = e->available; a; a = a->next) {
          // An insn rewritten by pre_delete already takes its value from the reaching register,
          // and one with a copy needs no second.
          if (a->copied
              || bitvec_bit_p(redundant_insns, (uint32_t) insn_ordinal(a->insn)))
            continue;
          // The marks belong to one query; those left from another pair of insns would hide paths.
          memset(visited, 0, (size_t) n_basic_blocks + 1);
          if (!copy_reaches_p(block_for_insn(a->insn), (uint32_t) e->index,
                              block_for_insn(o->insn), visited))
            continue;
          pre_insert_copy_insn(e, a->insn);
          a->copied = 1;
        }
      }
    }
  free(visited);
}

static int pre_rewrite(uint32_t n)
{
  gcse_expression **by_index = entries_by_index(&gcse_expression_table);
  redundant_insns = bitvec_create((uint32_t) gcse_insn_count + 1);
  bitvec_fill_zero(redundant_insns);
  // pre_delete comes first because the other two steps depend on its deleted flags and reaching
  // registers. Queued edge insns are committed last, after the walks that index vectors by block
  // number.
  int changed = pre_delete();
  int inserted = pre_edge_insert(by_index, n);
  pre_insert_copies();
  if (inserted) {
    flush_pending_edge_insns();
    changed = 1;
  }
  free(by_index);
  free(redundant_insns);
  redundant_insns = nullptr;
  return changed;
}

int one_pre_pass(int pass)
{
  substitutions = insns_created = 0;
  size_table(&gcse_expression_table, 0);
  // The fake edges give blocks without a way out a path to the exit for the backward part of the
  // data flow; drop_all_fake_edges takes them out again below.
  link_sink_blocks_to_exit();
  // The list has to exist before the table is built, because store_kills_memory_p consults it
  // during the build, and it can be pruned only afterwards, against the finished table.
  if (flag_gcse_lm)
    collect_load_motion_mems();
  build_expression_table();
  prune_load_motion_list();
  if (gcse_dump)
    dump_gcse_table(gcse_dump, "Expression", &gcse_expression_table);
  int changed = 0;
  uint32_t n = gcse_expression_table.entry_count;
  if (n) {
    uint32_t blocks = (uint32_t) n_basic_blocks;
    transparent = bitvec_create_vector(blocks, n);
    computed = bitvec_create_vector(blocks, n);
    anticipatable = bitvec_create_vector(blocks, n);
    kill = bitvec_create_vector(blocks, n);
    compute_pre_properties(n);
    free(anticipatable);
    free(kill);
    anticipatable = kill = nullptr;
    changed = pre_rewrite(n);
    discard_edge_list(lcm_edges);
    lcm_edges = nullptr;
    free(insert_on_edge);
    free(delete_in_block);
    free(transparent);
    free(computed);
    transparent = computed = nullptr;
  }
  // With the list gone, later table builds treat a store into a MEM as killing its load again.
  free_memory_list();
  drop_all_fake_edges();
  free_table_buckets(&gcse_expression_table);
  if (gcse_dump) {
    fprintf(gcse_dump, "\nPRE GCSE of %s, pass %d: %d bytes needed, ", gcse_function_name(),
            pass, (int) gcse_bytes);
    fprintf(gcse_dump, "%d substs, %d insns created\n", substitutions, insns_created);
  }
  return changed;
}
