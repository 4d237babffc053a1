/* passes/gcse-dataflow.cc: what the global CSE sub-passes share over the
   tables (block properties, transparency, the walk sets of a block walk)
   and the classic elimination of fully available expressions (-Os):
   reaching definitions, available expressions and the rewrite of an
   insn to copy the register a single reaching computation set. */
#include "passes/gcse-internal.h"
#include <cstring>

/* ---- Block properties ---- */

static void mark_block(bitvec **vectors, int b, int index, int set_p)
{
  if (set_p)
    bitvec_set_bit(vectors[b], (uint32_t) index);
  else
    bitvec_clear_bit(vectors[b], (uint32_t) index);
}

// Marks in vectors the blocks that may change x, by setting the bit when set_p is nonzero and
// clearing it otherwise, so the caller must have filled the vectors with zeros or ones to match.
// For r100 + r101, a block that sets either register is marked.
void compute_transparency(rtx x, int index, bitvec **vectors, int set_p)
{
repeat:
  if (!x)
    return;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case REG: {
    int regno = reg_number(x);
    if (regno >= FIRST_VIRTUAL_REGNO) {
      if (regno < register_set_table_size)
        for (register_set_record *r = register_set_table[regno]; r; r = r->next) {
          basic_block bb = block_for_insn(r->insn);
          if (bb && bb->index >= 0 && bb->index < n_basic_blocks)
            mark_block(vectors, bb->index, index, set_p);
        }
    } else {
      for (int b = 0; b < n_basic_blocks; b++)
        if (bitvec_bit_p(registers_set_in_block[b], (uint32_t) regno))
          mark_block(vectors, b, index, set_p);
    }
    return;
  }
  case MEM:
    for (int b = 0; b < n_basic_blocks; b++) {
      // A store takes two list elements, the memory and then its address, whereas a call stands
      // alone; hence the extra step to the address below. A call marks the block for all memory,
      // and one hit is enough to leave the list.
      for (rtx list = block_canonical_store_list[b]; list; list = list_next(list)) {
        rtx item = list_value(list);
        if (rtx_code_of(item) == CALL_INSN) {
          mark_block(vectors, b, index, set_p);
          break;
        }
        rtx address = list_value(list_next(list));
        list = list_next(list);
        if (read_after_write_conflict_canon_p(item, rtx_mode_of(item), address, x,
                                              varying_mem_mentioned_p)) {
          mark_block(vectors, b, index, set_p);
          break;
        }
      }
    }
    // The address matters as well: if a register in it is set, x names another place.
    x = mem_address(x);
    goto repeat;
  case PC: case CC0: case CONST: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case SYMBOL_REF: case LABEL_REF: case ADDR_VEC: case ADDR_DIFF_VEC:
    return;
  default:
    break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (i == 0) {
        x = rtx_op(x, 0);
        goto repeat;
      }
      compute_transparency(rtx_op(x, i), index, vectors, set_p);
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        compute_transparency(rtx_vec_elt(x, i, j), index, vectors, set_p);
    }
  }
}

// Fills whichever vectors are not null, over the set table or the expression table as set_p says.
// It also clears the marks on the occurrences it visits and the reaching_reg of each entry, so a
// sub-pass must call it before it starts to use them, not after.
void compute_block_properties(bitvec **transparent, bitvec **computed,
                              bitvec **anticipatable, int set_p)
{
  uint32_t blocks = (uint32_t) n_basic_blocks;
  if (transparent) {
    if (set_p)
      bitvec_vector_fill_zero(transparent, blocks);
    else
      bitvec_vector_fill_ones(transparent, blocks);
  }
  if (computed)
    bitvec_vector_fill_zero(computed, blocks);
  if (anticipatable)
    bitvec_vector_fill_zero(anticipatable, blocks);
  gcse_table *table = set_p ? &gcse_set_table : &gcse_expression_table;
  for (uint32_t b = 0; b < table->bucket_count; b++)
    for (gcse_expression *e = table->buckets[b]; e; e = e->next_in_bucket) {
      if (transparent)
        compute_transparency(e->expression, e->index, transparent, set_p);
      if (anticipatable)
        for (gcse_occurrence *o = e->anticipatable; o; o = o->next) {
          bitvec_set_bit(anticipatable[block_for_insn(o->insn)->index], (uint32_t) e->index);
          o->deleted = 0;
        }
      if (computed)
        for (gcse_occurrence *o = e->available; o; o = o->next) {
          bitvec_set_bit(computed[block_for_insn(o->insn)->index], (uint32_t) e->index);
          o->copied = 0;
        }
      e->reaching_reg = nullptr;
    }
}

/* ---- Walk sets ---- */

void reset_walk_sets(void)
{
  // The walk sets describe only the insns already passed in the current block, so a block walk
  // must start here.
  bitmap_make_empty(walk_set_registers);
  free_store_lists();
}

// Raised by the helpers while one insn is scanned, so an insn with several stores is recorded
// once.
static bool noting_memory_store;

// A write to part of a register counts as a write of all of it: a set of a subreg of r100 adds
// 100. A clobber that does not come down to a register counts as a memory store.
static void note_one_store(rtx x, rtx insn, bool clobber)
{
  while (rtx_code_of(x) == SUBREG || rtx_code_of(x) == STRICT_LOW_PART
         || (!clobber && (rtx_code_of(x) == ZERO_EXTRACT || rtx_code_of(x) == SIGN_EXTRACT)))
    x = rtx_op(x, 0);
  if (rtx_code_of(x) == REG)
    bitmap_add_bit(walk_set_registers, (uint32_t) reg_number(x));
  else if (rtx_code_of(x) == MEM || clobber)
    noting_memory_store = true;
  (void) insn;
}

static void note_pattern_sets(rtx x, rtx insn)
{
  switch (rtx_code_of(x)) {
  case SET:
    note_one_store(set_dest(x), insn, false);
    if (rtx_code_of(set_src(x)) == CALL && !insn->unchanging)
      noting_memory_store = true;
    break;
  case CLOBBER:
    note_one_store(rtx_op(x, 0), insn, true);
    break;
  case CALL:
    if (!insn->unchanging)
      noting_memory_store = true;
    break;
  case PARALLEL:
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--)
      note_pattern_sets(rtx_vec_elt(x, 0, i), insn);
    break;
  default:
    break;
  }
}

// Must be called for an insn after its own operands have been tested: in r100 = r100 + 1 the use
// still reads the old value, and only later insns should see r100 as set.
void note_insn_sets(rtx insn)
{
  noting_memory_store = false;
  note_pattern_sets(insn_pattern(insn), insn);
  if (rtx_code_of(insn) == CALL_INSN && !insn->unchanging)
    noting_memory_store = true;
  if (noting_memory_store)
    record_memory_store(insn);
}

// Answers whether x still has at insn the value it had on entry to the block. It is right only
// while insn is the point the walk has reached, since registers are looked up in the running
// bitmap; stores are judged by the position of insn.
int operands_untouched_p(rtx x, rtx insn)
{
repeat:
  if (!x)
    return 1;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case ADDR_VEC: case ADDR_DIFF_VEC: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case CONST: case PC: case LABEL_REF: case SYMBOL_REF: case CC0:
    return 1;
  case REG:
    return !bitmap_member_p(walk_set_registers, (uint32_t) reg_number(x));
  case MEM:
    if (store_kills_memory_p(block_for_insn(insn), insn_ordinal(insn), x, 0))
      return 0;
    x = mem_address(x);
    goto repeat;
  default:
    break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (!operands_untouched_p(rtx_op(x, i), insn))
        return 0;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (!operands_untouched_p(rtx_vec_elt(x, i, j), insn))
          return 0;
    }
  }
  return 1;
}

/* ---- Classic elimination ---- */

static bitvec **rd_kill, **rd_gen, **reaching, **rd_out;
// The vectors above have one bit per insn ordinal, these one per expression index, so the two
// kinds cannot be combined. Both live only within one_classic_elimination_pass.
static bitvec **ae_kill, **ae_gen, **ae_in, **ae_out;
static int substitutions, insns_created;

static bool sets_register_p(rtx insn)
{
  if (rtx_code_of(insn) == CALL_INSN)
    return true;
  rtx pattern = insn_pattern(insn);
  if (rtx_code_of(pattern) == SET)
    return rtx_code_of(set_dest(pattern)) == REG;
  if (rtx_code_of(pattern) == PARALLEL)
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
      rtx x = rtx_vec_elt(pattern, 0, i);
      if ((rtx_code_of(x) == SET || rtx_code_of(x) == CLOBBER)
          && rtx_code_of(rtx_op(x, 0)) == REG)
        return true;
    }
  return false;
}

// A set of regno in block b stops its definitions from other blocks. If r100 is set by insn 3 in
// block 1 and insn 9 in block 4, block 1 kills 9 and block 4 kills 3. Hard registers are not
// tracked here.
static void kill_other_blocks(int regno, int b)
{
  if (regno < FIRST_VIRTUAL_REGNO || regno >= register_set_table_size)
    return;
  for (register_set_record *r = register_set_table[regno]; r; r = r->next)
    if (block_for_insn(r->insn)->index != b)
      bitvec_set_bit(rd_kill[b], (uint32_t) insn_ordinal(r->insn));
}

static void compute_reaching_definitions(void)
{
  uint32_t blocks = (uint32_t) n_basic_blocks;
  // Definitions enter gen even if a later one in the same block overwrites them, so the solution
  // errs on the side of too many reaching definitions.
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    rtx stop = insn_next(bb->last_insn);
    for (rtx insn = bb->first_insn; insn && insn != stop; insn = insn_next(insn))
      if (rtl_insn_code_p(insn) && sets_register_p(insn))
        bitvec_set_bit(rd_gen[b], (uint32_t) insn_ordinal(insn));
  }
  for (int b = 0; b < n_basic_blocks; b++)
    for (int64_t o = bitvec_lowest_bit(rd_gen[b]); o >= 0; o++) {
      if (o >= (int64_t) rd_gen[b]->n_bits)
        break;
      if (!bitvec_bit_p(rd_gen[b], (uint32_t) o))
        continue;
      rtx insn = insn_at_ordinal((int) o);
      rtx pattern = insn_pattern(insn);
      if (rtx_code_of(pattern) == PARALLEL) {
        for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--) {
          rtx x = rtx_vec_elt(pattern, 0, i);
          if ((rtx_code_of(x) == SET || rtx_code_of(x) == CLOBBER)
              && rtx_code_of(rtx_op(x, 0)) == REG)
            kill_other_blocks(reg_number(rtx_op(x, 0)), b);
        }
      } else if (rtx_code_of(pattern) == SET && rtx_code_of(set_dest(pattern)) == REG) {
        kill_other_blocks(reg_number(set_dest(pattern)), b);
      }
    }
  for (uint32_t b = 0; b < blocks; b++)
    bitvec_copy(rd_out[b], rd_gen[b]);
  int sweeps = 0;
  bool changed = true;
  // Each sweep takes the union of the predecessors' out as what reaches a block, and gen plus the
  // part of that not killed as its own out. The out vectors only grow, so the loop ends.
  while (changed) {
    changed = false;
    sweeps++;
    for (int b = 0; b < n_basic_blocks; b++) {
      bitvec_fill_zero(reaching[b]);
      for (edge e = basic_block_at(b)->predecessors; e; e = e->next_pred)
        if (e->source_block != entry_block)
          bitvec_or(reaching[b], reaching[b], rd_out[e->source_block->index]);
      if (bitvec_set_or_difference(rd_out[b], rd_gen[b], reaching[b], rd_kill[b]))
        changed = true;
    }
  }
  if (gcse_dump)
    fprintf(gcse_dump, "reaching def computation: %d passes\n", sweeps);
}

// Whether the block changes an operand of x at any position; a null x is answered as killed.
static int block_kills_p(rtx x, basic_block bb)
{
repeat:
  if (!x)
    return 1;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case REG: {
    int regno = reg_number(x);
    return regno < gcse_register_limit
           && bitvec_bit_p(registers_set_in_block[bb->index], (uint32_t) regno);
  }
  case MEM:
    // The position lies past the insns, so stores anywhere in the block count, unlike in
    // operands_untouched_p, which passes the place of its own insn.
    if (store_kills_memory_p(bb, insn_uid_limit() + 1, x, 0))
      return 1;
    x = mem_address(x);
    goto repeat;
  case PC: case CC0: case CONST: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case SYMBOL_REF: case LABEL_REF: case ADDR_VEC: case ADDR_DIFF_VEC:
    return 0;
  default:
    break;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (block_kills_p(rtx_op(x, i), bb))
        return 1;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (block_kills_p(rtx_vec_elt(x, i, j), bb))
          return 1;
    }
  }
  return 0;
}

static void compute_available_expressions(void)
{
  uint32_t blocks = (uint32_t) n_basic_blocks;
  bitvec_vector_fill_zero(ae_gen, blocks);
  bitvec_vector_fill_zero(ae_kill, blocks);
  gcse_table *table = &gcse_expression_table;
  for (uint32_t h = 0; h < table->bucket_count; h++)
    for (gcse_expression *e = table->buckets[h]; e; e = e->next_in_bucket)
      for (gcse_occurrence *o = e->available; o; o = o->next)
        bitvec_set_bit(ae_gen[block_for_insn(o->insn)->index], (uint32_t) e->index);
  // An expression with an available computation in the block gets no kill bit, though its operands
  // may be set earlier there. In r1 = 4 followed by r2 = r1 + r3, the sum is in gen alone, so gen
  // and kill never overlap.
  for (int b = 0; b < n_basic_blocks; b++)
    for (uint32_t h = 0; h < table->bucket_count; h++)
      for (gcse_expression *e = table->buckets[h]; e; e = e->next_in_bucket)
        if (!bitvec_bit_p(ae_gen[b], (uint32_t) e->index)
            && block_kills_p(e->expression, basic_block_at(b)))
          bitvec_set_bit(ae_kill[b], (uint32_t) e->index);
  solve_availability(ae_gen, ae_kill, ae_out, ae_in);
}

// Searches backwards from the start of bb for a path from the end of the occurrence's block. A
// block that kills the expression, or computes it by another occurrence, ends the path; a block
// that does neither is searched through. visited keeps loops from recursing without end.
static int reaches_from_p(gcse_occurrence *occurrence, gcse_expression *entry, basic_block bb,
                          int check_self_loop, char *visited)
{
  for (edge e = bb->predecessors; e; e = e->next_pred) {
    basic_block p = e->source_block;
    if (p == entry_block || visited[p->index])
      continue;
    uint32_t i = (uint32_t) entry->index;
    if (p == bb) {
      if (check_self_loop && bitvec_bit_p(ae_gen[p->index], i)
          && block_for_insn(occurrence->insn) == p)
        return 1;
      visited[p->index] = 1;
    } else if (bitvec_bit_p(ae_kill[p->index], i)) {
      visited[p->index] = 1;
    } else if (bitvec_bit_p(ae_gen[p->index], i)) {
      if (block_for_insn(occurrence->insn) == p)
        return 1;
      visited[p->index] = 1;
    } else {
      visited[p->index] = 1;
      if (reaches_from_p(occurrence, entry, p, check_self_loop, visited))
        return 1;
    }
  }
  return 0;
}

static int occurrence_reaches_p(gcse_occurrence *o, gcse_expression *entry, basic_block bb,
                                int check_self_loop)
{
  char *visited = (char *) calloc_or_exit((size_t) n_basic_blocks + 1, 1);
  int r = reaches_from_p(o, entry, bb, check_self_loop, visited);
  free(visited);
  return r;
}

// Returns the insn whose value reaches insn, or null if there is no single one. With computations
// in blocks 2 and 3 that both lead to block 4, two count for an insn in block 4 and it is left as
// it is.
static rtx computing_insn(gcse_expression *entry, rtx insn)
{
  basic_block bb = block_for_insn(insn);
  gcse_occurrence *list = entry->available;
  // With one occurrence no search is needed: the caller has checked that the expression is
  // available on entry, and no other occurrence can have made it so.
  if (!list->next)
    return block_for_insn(list->insn) == bb ? nullptr : list->insn;
  gcse_occurrence *found = nullptr;
  for (gcse_occurrence *o = list; o; o = o->next) {
    basic_block ob = block_for_insn(o->insn);
    int counts;
    // In insn's own block only a later occurrence counts, and only if its value comes round a loop
    // back to insn.
    if (ob != bb)
      counts = occurrence_reaches_p(o, entry, bb, 0);
    else
      counts = insn_ordinal(o->insn) > insn_ordinal(insn)
               && occurrence_reaches_p(o, entry, bb, 1);
    if (counts) {
      if (found)
        return nullptr;
      found = o;
    }
  }
  if (!found)
    abort_here("gcse");
  return found->insn;
}

// A definition reaches insn if it reaches the block's entry, or stands earlier in the block with
// its register not set in between. An earlier PARALLEL in the block is assumed to reach without
// that check, which makes only_equal_defs_reach refuse.
static int def_reaches_here_p(rtx insn, rtx def)
{
  basic_block bb = block_for_insn(insn);
  if (bitvec_bit_p(reaching[bb->index], (uint32_t) insn_ordinal(def)))
    return 1;
  if (block_for_insn(def) != bb || insn_ordinal(def) >= insn_ordinal(insn))
    return 0;
  rtx pattern = insn_pattern(def);
  if (rtx_code_of(pattern) == PARALLEL)
    return 1;
  if (rtx_code_of(pattern) == SET || rtx_code_of(pattern) == CLOBBER)
    return !reg_set_in_range_p(rtx_op(pattern, 0), def, insn);
  abort_here("gcse");
}

// Counts the reaching definitions, provided each is a plain SET of the same source that insn
// computes. One that differs gives 0, as does an empty list, so a positive result means the
// register holds insn's value whichever definition ran.
static int only_equal_defs_reach(register_set_record *list, rtx insn)
{
  int count = 0;
  rtx src = set_src(insn_pattern(insn));
  for (register_set_record *r = list; r; r = r->next) {
    if (!def_reaches_here_p(insn, r->insn))
      continue;
    rtx pattern = insn_pattern(r->insn);
    if (rtx_code_of(pattern) != SET || !rtx_equal_p(set_src(pattern), src))
      return 0;
    count++;
  }
  return count;
}

static register_set_record *sets_of(int regno)
{
  return regno < register_set_table_size ? register_set_table[regno] : nullptr;
}

// Rewrites insn to copy a register holding the value that c computed. In order it tries c's own
// source register, c's destination, and at last a new register filled right after c.
static int handle_avail_expr(rtx insn, gcse_expression *entry)
{
  rtx c = computing_insn(entry, insn);
  if (!c)
    return 0;
  rtx s = single_set_of(c);
  if (!s)
    abort_here("gcse");
  rtx reg = nullptr;
  bool from = false;
  rtx src = set_src(s);
  // The source of c may already be a register if an earlier call here turned c into a copy.
  // Registers from the limit up, such as t below, are taken without looking at their definitions.
  if (rtx_code_of(src) == REG) {
    int r = reg_number(src);
    register_set_record *list = sets_of(r);
    if (r >= gcse_register_limit || (list && !list->next)
        || only_equal_defs_reach(list, insn) > 0) {
      reg = src;
      from = true;
    }
  }
  rtx d = set_dest(s);
  if (!reg) {
    if (reg_number(d) >= gcse_register_limit)
      abort_here("gcse");
    register_set_record *list = sets_of(reg_number(d));
    if ((list && !list->next) || only_equal_defs_reach(list, insn) > 0)
      reg = d;
  }
  if (reg) {
    int ok = validate_change(insn, &set_src(insn_pattern(insn)), reg, 0);
    if (ok) {
      substitutions++;
      if (gcse_dump) {
        fprintf(gcse_dump, "GCSE: Replacing the source in insn %d with", insn_uid(insn));
        fprintf(gcse_dump, " reg %d %s insn %d\n", reg_number(reg), from ? "from" : "set in",
                insn_uid(c));
      }
    }
    return ok;
  }
  // The destination of c may be overwritten with another value before insn, so it is saved in t
  // right after c. For r100 = r1 + r2 in c, with r100 set again later, insn reads t instead.
  rtx t = gen_reg_rtx(rtx_mode_of(d));
  rtx copy = emit_insn_following(make_rtx_ee(SET, VOIDmode, t, d), c);
  record_register_set(reg_number(t), copy);
  insns_created++;
  if (gcse_dump) {
    fprintf(gcse_dump, "GCSE: Creating insn %d to copy value of reg %d", insn_uid(copy),
            reg_number(d));
    fprintf(gcse_dump, ", computed in insn %d,\n", insn_uid(c));
    fprintf(gcse_dump, "      into newly allocated reg %d\n", reg_number(t));
  }
  int ok = validate_change(insn, &set_src(insn_pattern(insn)), t, 0);
  if (ok) {
    substitutions++;
    if (gcse_dump) {
      fprintf(gcse_dump, "GCSE: Replacing the source in insn %d with reg %d ", insn_uid(insn),
              reg_number(t));
      fprintf(gcse_dump, "set in insn %d\n", insn_uid(c));
    }
  }
  return ok;
}

static int eliminate_available(void)
{
  int changed = 0;
  for (int b = 1; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    reset_walk_sets();
    for (rtx insn = bb->first_insn; insn && insn != insn_next(bb->last_insn);
         insn = insn_next(insn)) {
      if (!rtl_insn_code_p(insn))
        continue;
      rtx pattern = insn_pattern(insn);
      if (rtx_code_of(insn) == INSN && rtx_code_of(pattern) == SET
          && rtx_code_of(set_dest(pattern)) == REG
          && reg_number(set_dest(pattern)) >= FIRST_VIRTUAL_REGNO
          && expression_worth_hashing_p(set_src(pattern))) {
        // The value must be available on entry and its operands unset so far in this block;
        // otherwise the reaching computation was made from other operand values.
        gcse_expression *e = find_expression(set_src(pattern));
        if (e && bitvec_bit_p(ae_in[b], (uint32_t) e->index)
            && operands_untouched_p(set_src(pattern), insn))
          changed |= handle_avail_expr(insn, e);
      }
      note_insn_sets(insn);
    }
  }
  return changed;
}

int one_classic_elimination_pass(int pass)
{
  substitutions = insns_created = 0;
  size_table(&gcse_expression_table, 0);
  uint32_t blocks = (uint32_t) n_basic_blocks, insns = (uint32_t) gcse_insn_count;
  rd_kill = bitvec_create_vector(blocks, insns);
  rd_gen = bitvec_create_vector(blocks, insns);
  reaching = bitvec_create_vector(blocks, insns);
  rd_out = bitvec_create_vector(blocks, insns);
  bitvec_vector_fill_zero(rd_kill, blocks);
  bitvec_vector_fill_zero(rd_gen, blocks);
  bitvec_vector_fill_zero(reaching, blocks);
  bitvec_vector_fill_zero(rd_out, blocks);
  build_expression_table();
  if (gcse_dump)
    dump_gcse_table(gcse_dump, "Expression", &gcse_expression_table);
  int changed = 0;
  uint32_t n = gcse_expression_table.entry_count;
  // With an empty table the dataflow is skipped and the pass reports no change.
  if (n) {
    compute_reaching_definitions();
    ae_kill = bitvec_create_vector(blocks, n);
    ae_gen = bitvec_create_vector(blocks, n);
    ae_in = bitvec_create_vector(blocks, n);
    ae_out = bitvec_create_vector(blocks, n);
    compute_available_expressions();
    changed = eliminate_available();
    free(ae_kill);
    free(ae_gen);
    free(ae_in);
    free(ae_out);
    ae_kill = ae_gen = ae_in = ae_out = nullptr;
  }
  free(rd_kill);
  free(rd_gen);
  free(reaching);
  free(rd_out);
  rd_kill = rd_gen = reaching = rd_out = nullptr;
  free_table_buckets(&gcse_expression_table);
  if (gcse_dump) {
    fprintf(gcse_dump, "\n");
    fprintf(gcse_dump, "GCSE of %s, pass %d: %d bytes needed, %d substs,", gcse_function_name(),
            pass, (int) gcse_bytes, substitutions);
    fprintf(gcse_dump, "%d insns created\n", insns_created);
  }
  return changed;
}
