/* passes/cprop-hard.cc: hard-register copy propagation after reload:
   within each block, reads of a register that holds a copy are rewritten
   to read the register that has held the value longest. */
#include "passes/passes.h"
#include "passes/passes-internal.h"
#include "base/base.h"

// Tracks, for each hard register, the mode of its value and a chain of registers holding the same
// value, oldest first, and rewrites reads to use older holders. Blocks are visited in index order,
// each starting from an empty table or from the final table of its single predecessor. For each
// insn, clobbered and auto-modified registers are forgotten first, then operands are rewritten,
// and last the insn's own stores and copies are recorded, so that reads see the values from before
// the insn. This constant ends a chain.
static const uint32_t no_regno = ~(uint32_t) 0;

/* The registers a value of MODE occupies from REGNO; 0 for no value. */
static unsigned value_span(unsigned regno, machine_mode mode)
{
  if (mode == VOIDmode)
    return 0;
  return ix86_hard_regno_nregs(regno, mode);
}

bool mode_narrowing_ok_p(machine_mode old_mode, machine_mode new_mode)
{
  return mode_bytes(old_mode) >= mode_bytes(new_mode);
}

/* A read of REGNO in MODE cannot use the recorded value: it is wider, in
   registers or in bytes, than the mode the value was set in. */
static bool read_wider_than_value_p(unsigned regno, machine_mode mode,
                                    const block_value_table *vd)
{
  // A register set in a 4-byte mode may be read in 2 bytes but not in 8. With VOIDmode recorded
  // the span is 0, so a read in a real mode counts as wider and registers without a known value
  // are refused here.
  machine_mode recorded = (machine_mode) vd->entries[regno].mode;
  if (mode == recorded)
    return false;
  return value_span(regno, mode) > value_span(regno, recorded)
         || mode_bytes(mode) > mode_bytes(recorded);
}

void reset_value_table(block_value_table *vd)
{
  // In the empty state each register heads a chain of its own, with no mode and no successor.
  for (unsigned i = 0; i < FIRST_PSEUDO_REGISTER; i++)
    vd->entries[i] = {VOIDmode, i, no_regno};
  vd->widest_value_count = 0;
}

void forget_value_regno(unsigned regno, block_value_table *vd)
{
  value_chain_entry *e = vd->entries;
  unsigned head = e[regno].oldest_regno;
  unsigned next = e[regno].next_regno;
  // A register inside a chain is unlinked from its predecessor, found by walking from the head
  // because links run one way. If the head itself goes, the next holder becomes the oldest and
  // every later entry must be told so: forgetting a in a, b, c leaves b, c with b as head.
  if (head != regno) {
    unsigned i = head;
    while (e[i].next_regno != regno)
      i = e[i].next_regno;
    e[i].next_regno = next;
  } else if (next != no_regno) {
    for (unsigned i = next; i != no_regno; i = e[i].next_regno)
      e[i].oldest_regno = next;
  }
  e[regno] = {VOIDmode, regno, no_regno};
}

static void forget_regno_range(unsigned regno, unsigned count, block_value_table *vd)
{
  for (unsigned i = 0; i < count && regno + i < FIRST_PSEUDO_REGISTER; i++)
    forget_value_regno(regno + i, vd);
}

void forget_value(rtx x, block_value_table *vd)
{
  if (x->code == SUBREG) {
    rtx inner = subreg_inner(x);
    rtx simple = simplify_subreg(rtx_mode_of(x), inner, rtx_mode_of(inner), subreg_byte(x));
    /* A SUBREG that does not simplify to a hard REG: forget the whole
       inner register. */
    x = simple && simple->code == REG ? simple : inner;
  }
  if (x->code != REG || (unsigned) reg_number(x) >= FIRST_PSEUDO_REGISTER)
    return;
  unsigned regno = reg_number(x), count = value_span(regno, rtx_mode_of(x));
  forget_regno_range(regno, count, vd);
  // A value starting below regno can still reach into it, but by no more than the widest span
  // recorded. With regno 5 and a widest span of 2 the scan starts at 3: a two-register value at 4
  // covers 5 and is dropped whole, while one at 3 ends at 4 and stays.
  unsigned first = regno > vd->widest_value_count ? regno - vd->widest_value_count : 0;
  for (unsigned j = first; j < regno; j++) {
    machine_mode m = (machine_mode) vd->entries[j].mode;
    unsigned n = value_span(j, m);
    if (m != VOIDmode && j + n > regno)
      forget_regno_range(j, n, vd);
  }
}

void set_value_mode(unsigned regno, machine_mode mode, block_value_table *vd)
{
  vd->entries[regno].mode = mode;
  // The widest span only grows until the table is reset. It may overstate what is now recorded,
  // which costs extra scanning in forget_value but misses no overlap.
  unsigned n = value_span(regno, mode);
  if (n > vd->widest_value_count)
    vd->widest_value_count = n;
}

void record_register_copy(rtx dest, rtx src, block_value_table *vd)
{
  unsigned dr = reg_number(dest), sr = reg_number(src);
  // Copies into the stack pointer, or into the frame pointer when one is required, are not linked,
  // so these registers are not offered as holders through such a copy.
  if (sr == dr || dr == STACK_POINTER_REG
      || (frame_pointer_required && dr == HARD_FRAME_POINTER_REG))
    return;
  machine_mode mode = rtx_mode_of(dest);
  unsigned dn = value_span(dr, mode), sn = value_span(sr, mode);
  // Overlapping ranges are not a copy of an intact value: moving two registers from 0 to 1
  // overwrites the second half of the source.
  if ((dr > sr && dr < sr + sn) || (sr > dr && sr < dr + dn))
    return;
  value_chain_entry *e = vd->entries;
  // A source with no known value takes the mode of the destination. That mode must already be
  // recorded, which is why record_insn_effects notes stores before copies.
  if (e[sr].mode == VOIDmode)
    set_value_mode(sr, (machine_mode) e[dr].mode, vd);
  else if (read_wider_than_value_p(sr, mode, vd))
    /* The copy reads bits the source's value does not define. */
    return;
  // The new copy goes at the tail, keeping the chain in order of age. After b = a and c = b the
  // chain is a, b, c, and all three name a as oldest.
  e[dr].oldest_regno = e[sr].oldest_regno;
  unsigned i = sr;
  while (e[i].next_regno != no_regno)
    i = e[i].next_regno;
  e[i].next_regno = dr;
}

/* Holder J may stand for a read in MODE.  An x87 register changes
   representation with its mode, so it stands only for its own mode. */
static bool holder_fits_p(unsigned j, machine_mode mode, const block_value_table *vd)
{
  machine_mode recorded = (machine_mode) vd->entries[j].mode;
  if (recorded == mode)
    return true;
  return !stack_regno_p(j) && mode_narrowing_ok_p(recorded, mode);
}

rtx oldest_equivalent_reg(int cl, rtx reg, block_value_table *vd)
{
  unsigned regno = reg_number(reg);
  machine_mode mode = rtx_mode_of(reg);
  if (regno >= FIRST_PSEUDO_REGISTER || read_wider_than_value_p(regno, mode, vd))
    return nullptr;
  // The walk stops at the register itself, so only older holders are considered. For the head of a
  // chain the loop body does not run and the result is null.
  for (unsigned j = vd->entries[regno].oldest_regno; j != regno; j = vd->entries[j].next_regno)
    if (((class_contents[cl] >> j) & 1) && holder_fits_p(j, mode, vd)) {
      rtx fresh = make_rtx_i0(REG, mode, j);
      // The original number travels with the replacement, because source_hard_reg_p compares it
      // with the current number.
      reg_original_number(fresh) = reg_original_number(reg);
      return fresh;
    }
  return nullptr;
}

static void dump_replacement(rtx insn, unsigned from, unsigned to)
{
  if (dump_stream)
    fprintf(dump_stream, "insn %u: replaced reg %u with %u\n", (unsigned) insn_uid(insn), from, to);
}

/* The rewrites of one insn are queued in a change group, so that the
   insn is checked against its constraints before any of them stays. */
bool substitute_oldest_reg(rtx *location, int cl, rtx insn, block_value_table *vd)
{
  rtx fresh = oldest_equivalent_reg(cl, *location, vd);
  if (!fresh)
    return false;
  dump_replacement(insn, reg_number(*location), reg_number(fresh));
  // True means only that the change is queued; substitute_in_operands decides later whether the
  // whole group stays.
  validate_change(insn, location, fresh, 1);
  return true;
}

bool substitute_oldest_in_mem(rtx mem, rtx insn, block_value_table *vd)
{
  return substitute_oldest_in_address(&mem_address(mem), GENERAL_REGS, rtx_mode_of(mem), insn, vd);
}

static bool substitute_in_address_parts(rtx x, int cl, machine_mode mode, rtx insn,
                                        block_value_table *vd)
{
  bool changed = false;
  const char *format = rtx_format(x->code);
  // Format letter 'e' marks a subexpression and 'E' a vector of them; other operand kinds hold no
  // registers to rewrite.
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      changed |= substitute_oldest_in_address(&rtx_op(x, i), cl, mode, insn, vd);
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        changed |= substitute_oldest_in_address(&rtx_vec_elt(x, i, j), cl, mode, insn, vd);
  }
  return changed;
}

bool substitute_oldest_in_address(rtx *location, int cl, machine_mode mode, rtx insn,
                                  block_value_table *vd)
{
  rtx x = *location;
  switch (x->code) {
  case REG:
    return substitute_oldest_reg(location, cl, insn, vd);
  case MEM:
    return substitute_oldest_in_mem(x, insn, vd);
  case PLUS: {
    rtx *index = nullptr, *base = nullptr;
    // Index and base are rewritten separately because their classes differ: the stack pointer can
    // serve as a base on x86 but not as an index.
    split_address_sum(x, &index, &base);
    bool changed = false;
    if (index)
      changed |= substitute_oldest_in_address(index, INDEX_REGS, mode, insn, vd);
    if (base)
      changed |= substitute_oldest_in_address(base, GENERAL_REGS, mode, insn, vd);
    return changed;
  }
  // The register here is written as well as read, so naming another holder would update the wrong
  // register.
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
  case PRE_MODIFY: case POST_MODIFY:
    return false;
  default:
    return substitute_in_address_parts(x, cl, mode, insn, vd);
  }
}

/* ---- One block ---- */

namespace {

// What one insn's operands allow: the register class and direction of each operand, and the
// constraint alternative in force. Validating a change can disturb the global operand record, so
// this is filled again after a failed move rewrite.
struct insn_operands {
  int32_t classes[MAX_RECOG_OPERANDS];
  int32_t directions[MAX_RECOG_OPERANDS];
  int alt;
  bool is_asm;
};

} // namespace

/* Extracts and checks INSN; false when its operands cannot be analysed. */
static bool prepare_operands(rtx insn, insn_operands &ops)
{
  rtx pattern = insn_pattern(insn);
  ops.is_asm = asm_operand_count(pattern) >= 0;
  int code = pattern->code;
  // Asm statements and the listed patterns may pass without an insn code; any other insn without
  // one is given up.
  if (cached_insn_code(insn) < 0 && !ops.is_asm && code != USE && code != CLOBBER
      && code != ASM_INPUT && code != ADDR_VEC && code != ADDR_DIFF_VEC)
    return false;
  extract_insn(insn);
  if (!check_operand_constraints(1))
    return false;
  ops.alt = chosen_alternative;
  build_operand_alternatives();
  tie_operand_classes(insn, ops.alt, ops.classes, ops.directions);
  return true;
}

static bool alternative_flag_p(const insn_operands &ops, int i, int flag)
{
  // Without a chosen alternative there is no table row to consult, and the flag counts as unset.
  return ops.alt >= 0 && ops.alt < insn_operand_record.alternative_count
         && (constraint_alternative_table[i][ops.alt].flags & flag);
}

static void forget_earlyclobbers(const insn_operands &ops, block_value_table *vd)
{
  for (int i = 0; i < insn_operand_record.operand_count; i++)
    if (alternative_flag_p(ops, i, ALT_EARLY_CLOBBER))
      forget_value(insn_operand_record.operands[i], vd);
}

static void forget_clobbered(rtx dest, rtx store, void *data)
{
  if (store->code == CLOBBER)
    forget_value(dest, (block_value_table *) data);
}

static int forget_auto_modified(rtx *location, void *data)
{
  rtx x = *location;
  switch (x->code) {
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
  case PRE_MODIFY: case POST_MODIFY: {
    rtx reg = rtx_op(x, 0);
    block_value_table *vd = (block_value_table *) data;
    // The old value is gone after the update, so the register leaves its chain and starts a new
    // one as a full 64-bit address.
    forget_value(reg, vd);
    if (reg->code == REG && reg_number(reg) < FIRST_PSEUDO_REGISTER)
      set_value_mode(reg_number(reg), DImode, vd);
    return -1;
  }
  default:
    return 0;
  }
}

static void record_stored_value(rtx dest, rtx store, void *data)
{
  if (store->code == CLOBBER)
    return;
  block_value_table *vd = (block_value_table *) data;
  // Forgetting first detaches the register, and values overlapping it, from their old chains;
  // setting the mode alone would leave it listed as a copy of its former value.
  forget_value(dest, vd);
  if (dest->code == REG && reg_number(dest) < FIRST_PSEUDO_REGISTER)
    set_value_mode(reg_number(dest), rtx_mode_of(dest), vd);
}

/* Tries SRC's holders as the source of the plain move SET. */
static bool replace_move_source(rtx insn, rtx set, block_value_table *vd)
{
  rtx src = set_src(set);
  unsigned regno = reg_number(src);
  machine_mode mode = rtx_mode_of(src);
  if (regno >= FIRST_PSEUDO_REGISTER || read_wider_than_value_p(regno, mode, vd))
    return false;
  if (set_dest(set)->code == REG) {
    // For a register destination, a holder from the source's own class is tried first. The walk
    // below then offers each fitting holder whatever its class, and validation decides. These
    // changes are checked one at a time, not queued.
    rtx fresh = oldest_equivalent_reg(regno_class_map[regno], src, vd);
    if (fresh && validate_change(insn, &set_src(set), fresh, 0)) {
      dump_replacement(insn, regno, reg_number(fresh));
      return true;
    }
  }
  for (unsigned j = vd->entries[regno].oldest_regno; j != regno; j = vd->entries[j].next_regno) {
    if (!holder_fits_p(j, mode, vd))
      continue;
    rtx fresh = make_rtx_i0(REG, mode, j);
    reg_original_number(fresh) = reg_original_number(src);
    if (validate_change(insn, &set_src(set), fresh, 0)) {
      dump_replacement(insn, regno, j);
      return true;
    }
  }
  return false;
}

/* A REG operand written in the source as that hard register. */
static bool source_hard_reg_p(rtx op)
{
  return op->code == REG && reg_number(op) == reg_original_number(op);
}

static bool substitute_in_operand(rtx insn, int i, const insn_operands &ops,
                                  block_value_table *vd)
{
  rtx *location = insn_operand_record.operand_locations[i];
  rtx op = *location;
  int cl = ops.classes[i];
  // An operand that is written must keep its register, but the address inside a written MEM is
  // only read and can still be rewritten.
  if (ops.directions[i] != OPERAND_INPUT)
    return op->code == MEM && substitute_oldest_in_mem(op, insn, vd);
  if (alternative_flag_p(ops, i, ALT_ADDRESS_CONSTRAINT))
    return substitute_oldest_in_address(location, cl, VOIDmode, insn, vd);
  if (op->code == REG)
    return substitute_oldest_reg(location, cl, insn, vd);
  if (op->code == MEM)
    return substitute_oldest_in_mem(op, insn, vd);
  return false;
}

/* Rewrites the operands of INSN; true when the rewrites were kept. */
static bool substitute_in_operands(rtx insn, const insn_operands &ops, block_value_table *vd)
{
  insn_operand_record_type &r = insn_operand_record;
  bool any = false;
  for (int i = 0; i < r.operand_count; i++) {
    // Operands without constraint text are left alone, as are asm operands the source tied to a
    // hard register.
    if (!r.constraint_texts[i][0] || (ops.is_asm && source_hard_reg_p(r.operands[i])))
      continue;
    if (!substitute_in_operand(insn, i, ops, vd))
      continue;
    any = true;
    rtx now = *r.operand_locations[i];
    // Duplicates of an operand must receive the same expression, or the insn would no longer match
    // its pattern.
    for (int k = 0; k < r.dup_count; k++)
      if (r.dup_operand_numbers[k] == i)
        validate_change(insn, r.dup_locations[k], now, 1);
  }
  return any && apply_pending_changes();
}

static void record_insn_effects(rtx insn, rtx set, block_value_table *vd)
{
  // Call-clobbered registers are dropped before the stores are noted, so a value the call itself
  // returns in such a register is recorded afterwards and survives.
  if (insn->code == CALL_INSN)
    for (unsigned r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if ((call_clobbered_set >> r) & 1)
        forget_value_regno(r, vd);
  for_each_store(insn_pattern(insn), record_stored_value, vd);
  if (set && set_dest(set)->code == REG && set_src(set)->code == REG
      && reg_number(set_dest(set)) < FIRST_PSEUDO_REGISTER
      && reg_number(set_src(set)) < FIRST_PSEUDO_REGISTER)
    record_register_copy(set_dest(set), set_src(set), vd);
}

/* One insn; true when it changed. */
static bool propagate_in_insn(rtx insn, block_value_table *vd)
{
  static insn_operands ops;
  rtx set = single_set_of(insn);
  if (!prepare_operands(insn, ops)) {
    /* Nothing is known about what the insn reads or writes. */
    reset_value_table(vd);
    return false;
  }
  // Forgetting these before any rewrite keeps a register that is overwritten early from being
  // chosen to replace an input.
  forget_earlyclobbers(ops, vd);
  for_each_store(insn_pattern(insn), forget_clobbered, vd);
  walk_rtx_tree(&insn_pattern(insn), forget_auto_modified, vd);
  forget_earlyclobbers(ops, vd);
  bool changed = false;
  if (set && set_src(set)->code == REG) {
    changed = replace_move_source(insn, set, vd);
    /* Validation re-extracted the insn. */
    if (!changed && !prepare_operands(insn, ops)) {
      reset_value_table(vd);
      return false;
    }
  }
  if (!changed)
    changed = substitute_in_operands(insn, ops, vd);
  // The set is fetched again because a rewrite may have changed its source register.
  record_insn_effects(insn, single_set_of(insn), vd);
  return changed;
}

bool propagate_copies_in_block(basic_block bb, block_value_table *vd)
{
  bool changed = false;
  // The end test comes after the work, so the last insn is processed too, even when it is also the
  // first.
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    if (insn_class_p(insn))
      changed |= propagate_in_insn(insn, vd);
    if (insn == bb->last_insn)
      break;
  }
  return changed;
}

/* ---- The pass ---- */

/* The block whose value data block B starts from, or null. */
static basic_block value_source_block(basic_block bb)
{
  edge e = bb->predecessors;
  // Values carry over only along a single incoming edge that is neither an abnormal call nor an
  // exception edge; with several predecessors the registers could differ by path.
  if (!e || e->next_pred || (e->flags & (edge_abnormal_call | edge_eh)))
    return nullptr;
  basic_block src = e->source_block;
  // The predecessor must have a lower index, since tables are filled in index order and a later
  // one is not yet set.
  if (src == entry_block || src->index < 0 || src->index >= bb->index)
    return nullptr;
  return src;
}

void propagate_hard_reg_copies(void)
{
  if (n_basic_blocks <= 0)
    return;
  block_value_table *all =
      (block_value_table *) malloc_or_exit(sizeof(block_value_table) * n_basic_blocks);
  bool any = false;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    basic_block src = value_source_block(bb);
    if (src)
      all[i] = all[src->index];
    else
      reset_value_table(&all[i]);
    any |= propagate_copies_in_block(bb, &all[i]);
  }
  if (any) {
    if (dump_stream)
      fprintf(dump_stream, "\n\n");
    // Rewriting can turn a copy into a move of a register to itself, and it shifts where registers
    // die, so such moves are erased and life information is recomputed.
    erase_noop_moves(current_first_insn(), 0);
    update_life_info(nullptr, life_update_global_drop_notes,
                     life_death_notes | life_delete_dead_insns | life_scan_dead_code);
  }
  free(all);
}

/* ---- Debugging ---- */

static bool print_value_list(unsigned head, const block_value_table *vd, bool *marked)
{
  const value_chain_entry *e = vd->entries;
  marked[head] = true;
  fprintf(stderr, "[%u %s] ", head, mode_name((machine_mode) e[head].mode));
  for (unsigned j = e[head].next_regno; j != no_regno; j = e[j].next_regno) {
    // The range test must come first, because it guards the index into marked. A register met
    // twice means the chain loops or shares a tail with another.
    if (j >= FIRST_PSEUDO_REGISTER || marked[j]) {
      fprintf(stderr, "[%u] Loop in regno chain\n", j);
      return false;
    }
    if (e[j].oldest_regno != head) {
      fprintf(stderr, "[%u] Bad oldest_regno (%u)\n", j, e[j].oldest_regno);
      return false;
    }
    marked[j] = true;
    fprintf(stderr, "[%u %s] ", j, mode_name((machine_mode) e[j].mode));
  }
  fprintf(stderr, "\n");
  return true;
}

void print_value_chains(const block_value_table *vd)
{
  const value_chain_entry *e = vd->entries;
  bool marked[FIRST_PSEUDO_REGISTER] = {};
  for (unsigned i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    if (e[i].oldest_regno != i)
      continue;
    if (e[i].mode == VOIDmode) {
      if (e[i].next_regno != no_regno)
        fprintf(stderr, "[%u] Bad next_regno for empty chain (%u)\n", i, e[i].next_regno);
      continue;
    }
    if (!print_value_list(i, vd, marked))
      return;
  }
  // Registers not reached from any printed head must be in the empty state. The successor is
  // printed as signed, so the end marker shows as -1.
  for (unsigned i = 0; i < FIRST_PSEUDO_REGISTER; i++)
    if (!marked[i] && (e[i].mode != VOIDmode || e[i].oldest_regno != i || e[i].next_regno != no_regno))
      fprintf(stderr, "[%u] Non-empty reg in chain (%s %u %i)\n", i,
              mode_name((machine_mode) e[i].mode), e[i].oldest_regno, (int) e[i].next_regno);
}
