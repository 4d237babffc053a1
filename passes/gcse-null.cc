/* passes/gcse-null.cc: removal of null-pointer checks that cannot fail: a
   jump comparing a pseudo with zero is deleted (or made unconditional)
   when on every path to it the register was used as a memory address and
   not set since.  Registers are taken in chunks that bound the vectors. */
#include "passes/gcse-internal.h"
#include "generated/insn-emit.h"

// Folds jumps that test a register against zero when the register must already be non-zero.
// remove_redundant_null_checks first notes per block which register its closing jump tests, then
// runs null_check_chunk over one range of registers after another, reusing the same four vectors.
// A run collects memory uses and sets per block, solves availability over the flow graph and
// rewrites the jumps whose register is known non-null at the block's end. register_chunk_width
// picks the range: with 4 vectors and 1000 blocks a column of 64 registers takes 32000 bytes, so
// at most 328 columns, 20992 registers, are handled at once.
int register_chunk_width(int n, int blocks, int limit)
{
  int64_t column = (int64_t) (int32_t) ((uint32_t) n * (uint32_t) blocks) * 8;
  const int64_t budget = 10485760;
  if (column <= 0 || (int64_t) ((limit + 63) / 64) * column <= budget)
    return limit;
  return (int) (64 * ((budget + column - 1) / column));
}

// Context handed to for_each_store. bb is the block being walked, and bit 0 of a vector stands for
// register low.
struct null_chunk {
  basic_block bb;
  int low, high;
  bitvec **nonnull_here, **killed;
};

static bool in_chunk(rtx x, const null_chunk *c)
{
  return x && rtx_code_of(x) == REG && reg_number(x) >= c->low && reg_number(x) < c->high;
}

static void kill_stored_register(rtx dest, rtx store, void *data)
{
  (void) store;
  null_chunk *c = (null_chunk *) data;
  while (rtx_code_of(dest) == SUBREG)
    dest = subreg_inner(dest);
  if (in_chunk(dest, c)) {
    uint32_t bit = (uint32_t) (reg_number(dest) - c->low);
    // A set cancels an earlier use in the block. killed stays set even if a later use makes the
    // register non-null again, so both bits may be on.
    bitvec_clear_bit(c->nonnull_here[c->bb->index], bit);
    bitvec_set_bit(c->killed[c->bb->index], bit);
  }
}

static void null_check_chunk(null_chunk *c, bitvec **in, bitvec **out, int *tested)
{
  uint32_t blocks = (uint32_t) n_basic_blocks;
  bitvec_vector_fill_zero(c->nonnull_here, blocks);
  bitvec_vector_fill_zero(c->killed, blocks);
  for (int b = 0; b < n_basic_blocks; b++) {
    c->bb = basic_block_at(b);
    rtx stop = insn_next(c->bb->last_insn);
    for (rtx insn = c->bb->first_insn; insn && insn != stop; insn = insn_next(insn)) {
      if (!rtl_insn_code_p(insn))
        continue;
      rtx set = single_set_of(insn);
      // The load's address is noted before the insn's own sets are applied: for r70 = [r70] the
      // use sets the bit and the set clears it again, since r70 then holds a new value.
      if (set && rtx_code_of(set_src(set)) == MEM && in_chunk(mem_address(set_src(set)), c))
        bitvec_set_bit(c->nonnull_here[b], (uint32_t) (reg_number(mem_address(set_src(set))) - c->low));
      for_each_store(insn_pattern(insn), kill_stored_register, c);
      if (set && rtx_code_of(set_dest(set)) == MEM && in_chunk(mem_address(set_dest(set)), c))
        bitvec_set_bit(c->nonnull_here[b], (uint32_t) (reg_number(mem_address(set_dest(set))) - c->low));
    }
  }
  solve_availability(c->nonnull_here, c->killed, out, in);
  for (int b = 0; b < n_basic_blocks; b++) {
    int r = tested[b];
    if (r < c->low || r >= c->high)
      continue;
    basic_block bb = basic_block_at(b);
    rtx jump = bb->last_insn;
    rtx earliest = nullptr;
    rtx cond = extract_jump_condition(jump, &earliest);
    if (!cond || !bitvec_bit_p(out[b], (uint32_t) (r - c->low)))
      continue;
    bool one_insn = earliest == jump;
    // Only a one-insn compare and jump, or a compare directly before the jump, is folded, because
    // the compare is deleted along with the jump.
    if (!one_insn && preceding_nonnote_insn(jump) != earliest)
      continue;
    rtx first_deleted = one_insn ? jump : earliest;
    // Deleting from the block's first insn would leave no insn in the block to serve as its new
    // end.
    if (first_deleted == bb->first_insn)
      continue;
    rtx before = insn_prev(first_deleted);
    rtx new_jump = nullptr;
    // NE against zero always holds here, so the jump becomes unconditional; EQ never holds, so
    // control falls through.
    if (rtx_code_of(cond) == NE) {
      rtx label = jump_label(jump);
      new_jump = emit_jump_insn_preceding(gen_jump(label), jump);
      jump_label(new_jump) = label;
      label_use_count(label)++;
    }
    delete_insn(jump);
    if (!one_insn)
      delete_insn(earliest);
    /* Without the insn-to-block map the block's end is set here; the
       barrier goes in once the new jump ends the block. */
    bb->last_insn = new_jump ? new_jump : before;
    if (new_jump)
      emit_barrier_following(new_jump);
    purge_dead_edges(bb);
    // Zero lies below the low end of each chunk, so it means that no test is left.
    tested[b] = 0;
  }
}

void remove_redundant_null_checks(void)
{
  if (n_basic_blocks < 2 || (n_basic_blocks > 1000 && cfg_edge_count / n_basic_blocks > 19))
    return;
  int limit = reg_number_limit();
  int width = register_chunk_width(4, n_basic_blocks, limit);
  uint32_t blocks = (uint32_t) n_basic_blocks;
  bitvec **nonnull_here = bitvec_create_vector(blocks, (uint32_t) width);
  bitvec **killed = bitvec_create_vector(blocks, (uint32_t) width);
  bitvec **in = bitvec_create_vector(blocks, (uint32_t) width);
  bitvec **out = bitvec_create_vector(blocks, (uint32_t) width);
  int *tested = (int *) calloc_or_exit(blocks, sizeof(int));
  bool any = false;
  for (int b = 0; b < n_basic_blocks; b++) {
    rtx jump = basic_block_at(b)->last_insn;
    if (rtx_code_of(jump) != JUMP_INSN || !conditional_jump_p(jump) || !pure_jump_p(jump))
      continue;
    rtx cond = extract_jump_condition(jump, nullptr);
    if (!cond || (rtx_code_of(cond) != NE && rtx_code_of(cond) != EQ))
      continue;
    rtx op0 = rtx_op(cond, 0), op1 = rtx_op(cond, 1);
    // The zero is matched by address, against the shared constant of the register's mode.
    if (rtx_code_of(op0) == REG && rtx_code_of(op1) == CONST_INT
        && op1 == mode_constants[0][rtx_mode_of(op0)] && reg_number(op0) >= FIRST_VIRTUAL_REGNO) {
      tested[b] = reg_number(op0);
      any = true;
    }
  }
  for (int low = FIRST_VIRTUAL_REGNO; any && low < limit; low += width) {
    null_chunk c = {nullptr, low, low + width < limit ? low + width : limit, nonnull_here, killed};
    null_check_chunk(&c, in, out, tested);
  }
  free(nonnull_here);
  free(killed);
  free(in);
  free(out);
  free(tested);
}
