/* passes/regrename.cc: register renaming after reload: def-use chains of
   hard registers inside each block move to other free registers to break
   false dependences.  No insn is added; only register numbers change. */
#include "passes/passes.h"
#include "passes/passes-internal.h"
#include "base/base.h"

// Collects, for one block at a time, the references that belong to each value held in a hard
// register and moves the whole group to another register. scan_insn presents the parts of an insn
// in a fixed order, hiding operands behind CC0 in between, so that reads join open chains before
// writes and deaths end them. Chains that end cleanly go to the closed list, and rename_one_chain
// looks for a register free over the chain's whole length. References point into the insns
// themselves and live on an obstack emptied after each block.
static const char *const chain_action_names[] = {
  "terminate_all_read", "terminate_overlapping_read", "terminate_write",
  "terminate_dead", "mark_read", "mark_write",
};

static obstack chain_obstack;
// Tells whether chain_obstack may be used; cleared when the pass frees the obstack, so that the
// next user initialises it again.
static bool chain_obstack_ready;
// Linked through chain_link, newest first; the references of one chain hang on use_link.
static chain_reference *open_chain_list;
static chain_reference *closed_chain_list;
// The counter's value when a register was last chosen; a smaller stamp means it has rested longer.
static int32_t rename_stamp[FIRST_PSEUDO_REGISTER];
static int32_t rename_stamp_counter;

static int reg_span(rtx reg)
{
  return ix86_hard_regno_nregs(reg_number(reg), rtx_mode_of(reg));
}

// For regno 2 and count 2 the result has bits 2 and 3, binary 1100. The range must fit the set,
// which note_sets and clear_dead_regs check first.
static hard_reg_set reg_bits(int regno, int count)
{
  hard_reg_set set = 0;
  for (int i = 0; i < count; i++)
    set |= (hard_reg_set) 1 << (regno + i);
  return set;
}

/* ---- Address parts ---- */

static bool index_or_extension_code_p(rtx_code c)
{
  return c == MULT || c == SIGN_EXTEND || c == ZERO_EXTEND || c == TRUNCATE;
}

static bool constant_term_code_p(rtx_code c)
{
  return c == CONST_INT || c == CONST || c == SYMBOL_REF || c == LABEL_REF;
}

/* A register's hard number for the base and index tests; -1 for a pseudo
   without one. */
static int hard_number_for_address(rtx reg)
{
  return allocated_hard_reg(reg_number(reg));
}

static bool index_reg_ok_p(rtx reg)
{
  int r = hard_number_for_address(reg);
  // Number 7 is refused here although base_reg_ok_p takes it, and -1 fails both tests.
  return (r >= 0 && r <= 6) || (r >= FIRST_REX_INT_REG && r <= LAST_REX_INT_REG);
}

static bool base_reg_ok_p(rtx reg)
{
  int r = hard_number_for_address(reg);
  return (r >= 0 && r <= 7) || r == ARG_POINTER_REG || r == FRAME_POINTER_REG
         || (r >= FIRST_REX_INT_REG && r <= LAST_REX_INT_REG);
}

/* Both parts of the sum are registers: which one is the index. */
static int index_of_register_pair(rtx op0, rtx op1)
{
  // A pairing in which both roles fit is tried first: with 7 in op0 and 3 in op1, op0 cannot be
  // the index, so the answer is 1. The later tests settle for one fitting role.
  if (index_reg_ok_p(op0) && base_reg_ok_p(op1))
    return 0;
  if (index_reg_ok_p(op1) && base_reg_ok_p(op0))
    return 1;
  if (base_reg_ok_p(op1))
    return 0;
  if (base_reg_ok_p(op0))
    return 1;
  if (index_reg_ok_p(op1))
    return 1;
  return 0;
}

void split_address_sum(rtx plus, rtx **index_location, rtx **base_location)
{
  // Locations are handed back, not values, because the scan records where a register stands so
  // that it can be replaced there.
  rtx *loc0 = &rtx_op(plus, 0), *loc1 = &rtx_op(plus, 1);
  rtx op0 = *loc0, op1 = *loc1;
  // The SUBREG is looked through to classify the part; the location still points at the whole
  // operand.
  if (op0->code == SUBREG)
    op0 = subreg_inner(op0);
  if (op1->code == SUBREG)
    op1 = subreg_inner(op1);
  rtx_code c0 = rtx_code_of(op0), c1 = rtx_code_of(op1);
  *index_location = *base_location = nullptr;
  // The first matching case wins. A constant term gets no location, so for (index * 4 + base) + 8
  // the inner sum comes back as the base, and scan_address_operand splits it in turn. If no case
  // matches, both results stay null.
  if (index_or_extension_code_p(c0) || c1 == MEM) {
    *index_location = loc0;
    *base_location = loc1;
  } else if (index_or_extension_code_p(c1) || c0 == MEM) {
    *index_location = loc1;
    *base_location = loc0;
  } else if (constant_term_code_p(c0)) {
    *base_location = loc1;
  } else if (constant_term_code_p(c1)) {
    *base_location = loc0;
  } else if (c0 == REG && c1 == REG) {
    bool first = index_of_register_pair(op0, op1) == 0;
    *index_location = first ? loc0 : loc1;
    *base_location = first ? loc1 : loc0;
  } else if (c0 == REG) {
    *index_location = loc0;
    *base_location = loc1;
  } else if (c1 == REG) {
    *index_location = loc1;
    *base_location = loc0;
  }
}

/* ---- Operand classes ---- */

void tie_operand_classes(rtx insn, int alt, int32_t *classes, int32_t *directions)
{
  const insn_operand_record_type &r = insn_operand_record;
  bool predicated = insn_pattern(insn)->code == COND_EXEC;
  for (int i = 0; i < r.operand_count; i++) {
    directions[i] = r.operand_directions[i];
    classes[i] = NO_REGS;
    // Without a valid alternative the class stays NO_REGS, which makes scan_rtx_reg discard a
    // chain that such an operand reads.
    if (alt < 0 || alt >= r.alternative_count)
      continue;
    const constraint_alternative_entry &e = constraint_alternative_table[i][alt];
    classes[i] = e.reg_class;
    // A tied operand takes the class of the operand it matches, as its own entry describes the
    // tie.
    if (e.matches >= 0)
      classes[i] = constraint_alternative_table[e.matches][alt].reg_class;
    // Both sides of a tie become input-output, so they join the chain already open and are renamed
    // together. A predicated output counts likewise, since the old value survives when the
    // condition is false.
    if (e.matches >= 0 || e.matched_by >= 0 || (predicated && directions[i] == OPERAND_OUTPUT))
      directions[i] = OPERAND_INOUT;
  }
}

/* ---- Scanning ---- */

static void dump_chain_end(chain_reference *chain, rtx insn, chain_action action, bool closing)
{
  if (dump_stream)
    fprintf(dump_stream, "%s chain %s at insn %d (%s)\n", closing ? "Closing" : "Discarding",
            hard_register_names[reg_number(*chain->location)], insn_uid(insn),
            chain_action_names[action]);
}

static void ready_chain_obstack(void)
{
  if (!chain_obstack_ready)
    obstack_init_default(&chain_obstack);
  chain_obstack_ready = true;
}

static chain_reference *new_chain_reference(rtx insn, rtx *location, int cl)
{
  // Makes the obstack usable even when collect_rename_chains is called before
  // run_register_renaming.
  ready_chain_obstack();
  chain_reference *ref = (chain_reference *) obstack_alloc(&chain_obstack, sizeof *ref);
  ref->chain_link = ref->use_link = nullptr;
  ref->insn = insn;
  ref->location = location;
  ref->ref_class = cl;
  ref->crosses_call = 0;
  return ref;
}

static void append_reference(chain_reference *chain, rtx insn, rtx *location, int cl)
{
  // Appending at the tail keeps the references in insn order, which collect_conflicting_regs needs
  // to walk the block once.
  chain_reference *last = chain;
  while (last->use_link)
    last = last->use_link;
  last->use_link = new_chain_reference(insn, location, cl);
}

void scan_rtx_reg(rtx insn, rtx *location, int cl, chain_action action, int direction)
{
  rtx x = *location;
  int regno = reg_number(x), count = reg_span(x);
  // A pure output opens a chain at the head of the open list; an input-output operand does not, as
  // it continues an existing chain.
  if (action == mark_write) {
    if (direction == OPERAND_OUTPUT) {
      chain_reference *ref = new_chain_reference(insn, location, cl);
      ref->chain_link = open_chain_list;
      open_chain_list = ref;
    }
    return;
  }
  // terminate_write acts on outputs alone and the other remaining actions on everything else, so
  // one walk over a SET can pass both sides through here.
  if ((action == terminate_write) != (direction == OPERAND_OUTPUT))
    return;
  // p addresses the link that leads to the chain, so unlinking needs no predecessor, and p then
  // already leads to the next chain.
  for (chain_reference **p = &open_chain_list; *p;) {
    chain_reference *chain = *p;
    rtx head = *chain->location;
    // The chain's first reference is hidden at the moment and has no register number to compare.
    if (head == cc0_rtx()) {
      p = &chain->chain_link;
      continue;
    }
    int r = reg_number(head), n = reg_span(head);
    // Disjoint ranges: a chain in registers 0 and 1 has r + n = 2 and does not meet register 2.
    if (r + n <= regno || regno + count <= r) {
      p = &chain->chain_link;
      continue;
    }
    bool exact = r == regno && n == count;
    if (action == mark_read) {
      // scan_insn_reads has already ended the chains that an operand overlaps in part, so a
      // partial match here means the order of steps was broken.
      if (!exact)
        abort_here("regrename");
      // With NO_REGS there is no class to rename within, so control falls through and the chain is
      // discarded.
      if (cl != NO_REGS) {
        append_reference(chain, insn, location, cl);
        return;
      }
    }
    if (action == terminate_overlapping_read && exact) {
      p = &chain->chain_link;
      continue;
    }
    *p = chain->chain_link;
    // An exact death or overwrite shows that the chain's references are all known. Every other
    // ending drops the chain, and its registers stay as they are.
    bool closing = (action == terminate_dead || action == terminate_write) && exact;
    if (closing) {
      chain->chain_link = closed_chain_list;
      closed_chain_list = chain;
    }
    dump_chain_end(chain, insn, action, closing);
  }
}

static void scan_address_parts(rtx insn, rtx x, int cl, chain_action action, machine_mode mode)
{
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      scan_address_operand(insn, &rtx_op(x, i), cl, action, mode);
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        scan_address_operand(insn, &rtx_vec_elt(x, i, j), cl, action, mode);
  }
}

void scan_address_operand(rtx insn, rtx *location, int cl, chain_action action,
                          machine_mode mode)
{
  // Registers in an address are read even when the memory is written, so a write opens nothing
  // here.
  if (action == mark_write)
    return;
  rtx x = *location;
  switch (x->code) {
  case PLUS: {
    rtx *index = nullptr, *base = nullptr;
    split_address_sum(x, &index, &base);
    // Index and base take their own classes whatever CL says, because the two positions accept
    // different registers.
    if (index)
      scan_address_operand(insn, index, INDEX_REGS, action, mode);
    if (base)
      scan_address_operand(insn, base, GENERAL_REGS, action, mode);
    return;
  }
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
  case PRE_MODIFY: case POST_MODIFY:
    /* A register in an auto-modified address (a push) never moves. */
    scan_address_parts(insn, x, cl, terminate_all_read, mode);
    return;
  case MEM:
    scan_address_operand(insn, &mem_address(x), GENERAL_REGS, action, rtx_mode_of(x));
    return;
  case REG:
    scan_rtx_reg(insn, location, cl, action, OPERAND_INPUT);
    return;
  default:
    scan_address_parts(insn, x, cl, action, mode);
  }
}

static void scan_rtx_parts(rtx insn, rtx x, int cl, chain_action action, int direction)
{
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      scan_rtx(insn, &rtx_op(x, i), cl, action, direction);
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        scan_rtx(insn, &rtx_vec_elt(x, i, j), cl, action, direction);
  }
}

void scan_rtx(rtx insn, rtx *location, int cl, chain_action action, int direction)
{
  rtx x = *location;
  switch (x->code) {
  case EXPR_LIST:
    scan_rtx(insn, &list_value(x), cl, action, direction);
    if (list_next(x))
      scan_rtx(insn, &list_next(x), cl, action, direction);
    return;
  case SET:
    scan_rtx(insn, &set_src(x), cl, action, OPERAND_INPUT);
    scan_rtx(insn, &set_dest(x), cl, action, OPERAND_OUTPUT);
    return;
  case CLOBBER:
    scan_rtx(insn, &rtx_op(x, 0), cl, action, OPERAND_OUTPUT);
    return;
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST:
  case PC: case LABEL_REF: case SYMBOL_REF: case CC0:
    return;
  case REG:
    scan_rtx_reg(insn, location, cl, action, direction);
    return;
  // Storing the low part keeps the rest of the register, so it counts as a read as well as a
  // write.
  case STRICT_LOW_PART:
    scan_rtx(insn, &rtx_op(x, 0), cl, action, OPERAND_INOUT);
    return;
  // The direction is dropped: the address is an input also when the memory is the destination.
  case MEM:
    scan_address_operand(insn, &mem_address(x), GENERAL_REGS, action, rtx_mode_of(x));
    return;
  // Auto-modified addresses are met inside a MEM, where scan_address_operand handles them;
  // reaching one here is an internal error.
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
  case PRE_MODIFY: case POST_MODIFY:
    abort_here("regrename");
  case SIGN_EXTRACT: case ZERO_EXTRACT:
    // A store into a bit field leaves the other bits alone, so an output becomes input-output.
    // Position and width are inputs.
    scan_rtx(insn, &rtx_op(x, 0), cl, action,
             direction == OPERAND_INPUT ? OPERAND_INPUT : OPERAND_INOUT);
    scan_rtx(insn, &rtx_op(x, 1), cl, action, OPERAND_INPUT);
    scan_rtx(insn, &rtx_op(x, 2), cl, action, OPERAND_INPUT);
    return;
  default:
    scan_rtx_parts(insn, x, cl, action, direction);
  }
}

/* ---- Register sets ---- */

void note_sets(rtx x, rtx, void *data)
{
  if (x->code != REG)
    return;
  int regno = reg_number(x), count = reg_span(x);
  // Checked before the shift in reg_bits, which would run past the hard registers.
  if (regno + count > FIRST_PSEUDO_REGISTER)
    abort_with_location("regrename", __LINE__, "note_sets");
  *(hard_reg_set *) data |= reg_bits(regno, count);
}

// KIND lets one walk clear REG_DEAD registers before an insn's stores and REG_UNUSED ones after
// them.
void clear_dead_regs(hard_reg_set *set, reg_note_kind kind, rtx notes)
{
  for (rtx note = notes; note; note = list_next(note)) {
    if (note_kind_of_list(note) != kind || list_value(note)->code != REG)
      continue;
    rtx reg = list_value(note);
    int regno = reg_number(reg), count = reg_span(reg);
    if (regno + count > FIRST_PSEUDO_REGISTER)
      abort_with_location("regrename", __LINE__, "clear_dead_regs");
    *set &= ~reg_bits(regno, count);
  }
}

void collect_conflicting_regs(basic_block bb, hard_reg_set *set, chain_reference *chain)
{
  hard_reg_set live = 0;
  // Liveness is known at the block's start, so the walk begins there and not at the chain.
  hard_regs_from_regset(&live, bb->live_at_start);
  rtx insn = bb->first_insn;
  for (chain_reference *t = chain; t; t = t->use_link) {
    // Two references in the same insn make this loop run zero times, since insn already stands at
    // t->insn.
    for (; insn != t->insn; insn = insn_next(insn)) {
      if (!insn_class_p(insn))
        continue;
      clear_dead_regs(&live, REG_DEAD, insn_reg_notes(insn));
      for_each_store(insn_pattern(insn), note_sets, &live);
      // Up to the first reference liveness is followed but not recorded, so a register that dies
      // before the chain starts stays available. A stored but unused register still conflicts, as
      // it is added before its REG_UNUSED note clears it.
      if (t != chain)
        *set |= live;
      clear_dead_regs(&live, REG_UNUSED, insn_reg_notes(insn));
    }
    *set |= live;
    // The walk stops at the last insn without passing it, so the registers stored there are added
    // separately.
    if (!t->use_link)
      for_each_store(insn_pattern(insn), note_sets, set);
  }
}

/* ---- Building the chains ---- */

namespace {

/* The operands of the insn being scanned, with their tied classes and
   directions and the rtxes saved while they are hidden. */
struct insn_scan {
  int32_t classes[MAX_RECOG_OPERANDS];
  int32_t directions[MAX_RECOG_OPERANDS];
  // Both hiding functions save into these arrays, so one must be undone before the other starts.
  rtx saved_operands[MAX_RECOG_OPERANDS];
  rtx saved_dups[MAX_DUP_OPERANDS];
};

} // namespace

/* Hides the operands with a constraint and every duplicate behind CC0. */
static void hide_constrained_operands(insn_scan &s)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++) {
    s.saved_operands[i] = *r.operand_locations[i];
    // An operand with an empty constraint stays visible, so the following terminate_all_read
    // discards the chains it mentions.
    if (r.constraint_texts[i][0])
      *r.operand_locations[i] = cc0_rtx();
  }
  for (int k = 0; k < r.dup_count; k++) {
    s.saved_dups[k] = *r.dup_locations[k];
    *r.dup_locations[k] = cc0_rtx();
  }
}

/* Puts the duplicates and operands back; a duplicate of an operand the
   insn-code table does not mark eliminable takes the operand's rtx. */
static void restore_constrained_operands(rtx insn, insn_scan &s)
{
  insn_operand_record_type &r = insn_operand_record;
  int code = insn_icode(insn);
  for (int k = 0; k < r.dup_count; k++) {
    int op = r.dup_operand_numbers[k];
    rtx value = s.saved_dups[k];
    // The duplicate then shares the operand's rtx. A negative code has no table entry, and the
    // saved rtx goes back.
    if (code >= 0 && !insn_code_table[code].operands[op].eliminable)
      value = s.saved_operands[op];
    *r.dup_locations[k] = value;
  }
  for (int i = 0; i < r.operand_count; i++)
    *r.operand_locations[i] = s.saved_operands[i];
}

/* Hides the input-output operands and their duplicates behind CC0. */
static void hide_inout_operands(insn_scan &s)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++) {
    s.saved_operands[i] = *r.operand_locations[i];
    // Such an operand continues its chain; if it stayed visible, the terminate_write step would
    // close the chain in the middle.
    if (s.directions[i] == OPERAND_INOUT)
      *r.operand_locations[i] = cc0_rtx();
  }
  for (int k = 0; k < r.dup_count; k++) {
    s.saved_dups[k] = *r.dup_locations[k];
    if (s.directions[r.dup_operand_numbers[k]] == OPERAND_INOUT)
      *r.dup_locations[k] = cc0_rtx();
  }
}

static void restore_inout_operands(insn_scan &s)
{
  insn_operand_record_type &r = insn_operand_record;
  for (int k = 0; k < r.dup_count; k++)
    *r.dup_locations[k] = s.saved_dups[k];
  for (int i = 0; i < r.operand_count; i++)
    *r.operand_locations[i] = s.saved_operands[i];
}

/* A REG operand written in the source as that hard register. */
static bool source_hard_reg_p(rtx op)
{
  // rewrite_chain_register carries over the original number of a former pseudo, so a renamed one
  // does not start to look like a source register.
  return op->code == REG && reg_number(op) == reg_original_number(op);
}

static void scan_operand_read(rtx insn, rtx *location, int i, int alt, insn_scan &s)
{
  const insn_operand_record_type &r = insn_operand_record;
  if (!r.constraint_texts[i][0])
    return;
  // The bounds of alt are tested before the table is indexed. An address constraint applies to the
  // expression itself, with no MEM around it to lead the scan into address rules.
  bool address = alt >= 0 && alt < r.alternative_count
                 && (constraint_alternative_table[i][alt].flags & ALT_ADDRESS_CONSTRAINT);
  if (address)
    scan_address_operand(insn, location, s.classes[i], mark_read, VOIDmode);
  else
    scan_rtx(insn, location, s.classes[i], mark_read, s.directions[i]);
}

/* Steps up to the reads inside operands. */
static void scan_insn_reads(rtx insn, int alt, insn_scan &s)
{
  insn_operand_record_type &r = insn_operand_record;
  // Chains that overlap an operand in part go first; an exact match survives to take the operand
  // as a reference later.
  for (int i = 0; i < r.operand_count; i++)
    scan_rtx(insn, r.operand_locations[i], NO_REGS, terminate_overlapping_read, s.directions[i]);
  hide_constrained_operands(s);
  // With the operands hidden, what remains is registers that the pattern itself demands. They
  // cannot be changed, so their chains are discarded.
  scan_rtx(insn, &insn_pattern(insn), NO_REGS, terminate_all_read, OPERAND_INPUT);
  restore_constrained_operands(insn, s);
  // The calling convention fixes the registers a call uses.
  if (insn->code == CALL_INSN && call_usage(insn))
    scan_rtx(insn, &call_usage(insn), NO_REGS, terminate_all_read, OPERAND_INPUT);
  bool is_asm = asm_operand_count(insn_pattern(insn)) > 0;
  // A register the source named for an asm must stay, so its chain is discarded before the reads
  // are recorded.
  if (is_asm)
    for (int i = 0; i < r.operand_count; i++)
      if (source_hard_reg_p(*r.operand_locations[i]) && s.directions[i] != OPERAND_OUTPUT)
        scan_rtx(insn, r.operand_locations[i], NO_REGS, terminate_all_read, OPERAND_INPUT);
  for (int i = 0; i < r.operand_count; i++)
    scan_operand_read(insn, r.operand_locations[i], i, alt, s);
  for (int k = 0; k < r.dup_count; k++)
    scan_operand_read(insn, r.dup_locations[k], r.dup_operand_numbers[k], alt, s);
}

static void scan_note_list(rtx insn, reg_note_kind kind, int cl, chain_action action,
                           int direction)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == kind)
      scan_rtx(insn, &list_value(note), cl, action, direction);
}

/* Steps from the deaths to the end of one insn. */
static void scan_insn_writes(rtx insn, insn_scan &s)
{
  insn_operand_record_type &r = insn_operand_record;
  // Deaths come after the reads, so the last read is already in the chain that closes here.
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    if (note_kind_of_list(note) == REG_DEAD)
      scan_rtx(insn, &list_value(note), NO_REGS, terminate_dead, OPERAND_INPUT);
    else if (note_kind_of_list(note) == REG_INC)
      scan_rtx(insn, &list_value(note), ALL_REGS, mark_read, OPERAND_INOUT);
  }
  // Chains whose register died in this call are closed by now, so the mark falls on values that
  // live past it.
  if (insn->code == CALL_INSN)
    for (chain_reference *c = open_chain_list; c; c = c->chain_link)
      c->crosses_call = 1;
  hide_inout_operands(s);
  // An overwritten register closes its old chain before the writes below open a new one for the
  // same register.
  scan_rtx(insn, &insn_pattern(insn), NO_REGS, terminate_write, OPERAND_INPUT);
  restore_inout_operands(s);
  bool is_asm = asm_operand_count(insn_pattern(insn)) > 0;
  if (is_asm) {
    // For an asm, a register named in the source opens no chain; and for a call, no output does,
    // since its place is fixed.
    for (int i = 0; i < r.operand_count; i++)
      if (s.directions[i] == OPERAND_OUTPUT && !source_hard_reg_p(*r.operand_locations[i]))
        scan_rtx(insn, r.operand_locations[i], s.classes[i], mark_write, OPERAND_OUTPUT);
  } else if (insn->code != CALL_INSN) {
    for (int i = 0; i < r.operand_count; i++)
      if (s.directions[i] == OPERAND_OUTPUT)
        scan_rtx(insn, r.operand_locations[i], s.classes[i], mark_write, OPERAND_OUTPUT);
    for (int k = 0; k < r.dup_count; k++) {
      int op = r.dup_operand_numbers[k];
      if (s.directions[op] == OPERAND_OUTPUT)
        scan_rtx(insn, r.dup_locations[k], s.classes[op], mark_write, OPERAND_OUTPUT);
    }
  }
  // Closes at once a chain opened for a result that is not used; it has a single reference, and
  // rename_one_chain passes it over.
  scan_note_list(insn, REG_UNUSED, NO_REGS, terminate_dead, OPERAND_INPUT);
}

/* An insn whose operands cannot be analysed ends every open chain, so
   that no reference of a renamed chain goes unseen. */
static void discard_open_chains(rtx insn)
{
  for (chain_reference *c = open_chain_list; c; c = c->chain_link)
    dump_chain_end(c, insn, terminate_all_read, false);
  open_chain_list = nullptr;
}

static void scan_insn(rtx insn)
{
  static insn_scan s;
  // USE, CLOBBER and ASM_INPUT have no insn code either, but they can be scanned as they stand.
  if (cached_insn_code(insn) < 0 && asm_operand_count(insn_pattern(insn)) < 0
      && insn_pattern(insn)->code != USE && insn_pattern(insn)->code != CLOBBER
      && insn_pattern(insn)->code != ASM_INPUT) {
    discard_open_chains(insn);
    return;
  }
  // The order is binding: extraction fills the operand record, the constraint check sets
  // chosen_alternative, and the alternatives table must be built before tie_operand_classes reads
  // it.
  extract_insn(insn);
  if (!check_operand_constraints(1)) {
    discard_open_chains(insn);
    return;
  }
  int alt = chosen_alternative;
  build_operand_alternatives();
  tie_operand_classes(insn, alt, s.classes, s.directions);
  // Reads precede writes, so in r = r + 1 the read joins the old value's chain before the store
  // ends it.
  scan_insn_reads(insn, alt, s);
  scan_insn_writes(insn, s);
}

chain_reference *collect_rename_chains(basic_block bb)
{
  open_chain_list = closed_chain_list = nullptr;
  for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
    if (insn_class_p(insn))
      scan_insn(insn);
    // Tested at the bottom, so that the last insn is scanned too.
    if (insn == bb->last_insn)
      break;
  }
  // A chain still open at the block's end may have readers in other blocks, so it is not returned.
  open_chain_list = nullptr;
  return closed_chain_list;
}

/* ---- Renaming ---- */

void rewrite_chain_register(chain_reference *chain, int regno)
{
  for (chain_reference *t = chain; t; t = t->use_link) {
    rtx old = *t->location;
    // A new rtx in the reference's own mode; changing the number inside the old one would also
    // alter other places that share it.
    rtx reg = fresh_reg_rtx(rtx_mode_of(old), regno);
    if (reg_original_number(old) >= FIRST_PSEUDO_REGISTER)
      reg_original_number(reg) = reg_original_number(old);
    *t->location = reg;
  }
}

// Called before the block's chains are renamed, so it prints the registers they started with.
void dump_rename_chains(chain_reference *list)
{
  if (!dump_stream)
    return;
  for (chain_reference *c = list; c; c = c->chain_link) {
    rtx reg = *c->location;
    fprintf(dump_stream, "Register %s (%d):", hard_register_names[reg_number(reg)], reg_span(reg));
    for (chain_reference *t = c; t; t = t->use_link)
      fprintf(dump_stream, " %d [%s]", insn_uid(t->insn), reg_class_names[t->ref_class]);
    fprintf(dump_stream, "\n");
  }
}

static bool fixed_or_global_p(int r)
{
  return fixed_register_flags[r] || global_register_flags[r];
}

/* NEWREG can hold every register of CHAIN, whose first register is REG. */
static bool candidate_ok_p(chain_reference *chain, int reg, int newreg, hard_reg_set unavailable)
{
  int n = ix86_hard_regno_nregs(newreg, rtx_mode_of(*chain->location));
  if (newreg + n > FIRST_PSEUDO_REGISTER)
    return false;
  for (int i = 0; i < n; i++) {
    int r = newreg + i;
    // A register that is neither used so far nor call-used is refused, because the prologue would
    // have to save it. The stack register test looks at the chain's present registers, which do
    // not move.
    if (((unavailable >> r) & 1) || fixed_or_global_p(r)
        || !(hard_reg_ever_live[r] || call_used_register_flags[r]) || stack_regno_p(reg + i))
      return false;
  }
  // References may differ in mode, and the new register must be able to hold each of them.
  for (chain_reference *t = chain; t; t = t->use_link)
    if (!ix86_hard_reg_mode_ok_p(newreg, rtx_mode_of(*t->location)))
      return false;
  return true;
}

static int choose_rename_register(chain_reference *chain, int reg, hard_reg_set unavailable)
{
  int best = -1;
  // The strict comparison keeps the lowest number among equals: free registers 0, 1 and 2 with
  // stamps 4, 2 and 2 give 1. Spreading the choice in this way avoids new false dependences.
  for (int newreg = 0; newreg < FIRST_PSEUDO_REGISTER; newreg++)
    if (candidate_ok_p(chain, reg, newreg, unavailable)
        && (best < 0 || rename_stamp[newreg] < rename_stamp[best]))
      best = newreg;
  return best;
}

static void rename_one_chain(basic_block bb, chain_reference *chain, hard_reg_set base)
{
  int reg = reg_number(*chain->location);
  if (fixed_or_global_p(reg) || (frame_pointer_required && reg == HARD_FRAME_POINTER_REG))
    return;
  // A chain with one reference has no reader in it, so a new register would gain nothing.
  if (!chain->use_link)
    return;
  hard_reg_set unavailable = base;
  // The new register must be in the class of every reference, so whatever lies outside one of them
  // is ruled out.
  for (chain_reference *t = chain; t; t = t->use_link)
    unavailable |= ~class_contents[t->ref_class];
  // The call would destroy a value kept in a call-used register.
  if (chain->crosses_call)
    unavailable |= call_used_register_set;
  collect_conflicting_regs(bb, &unavailable, chain);
  int best = choose_rename_register(chain, reg, unavailable);
  if (dump_stream) {
    chain_reference *last = chain;
    while (last->use_link)
      last = last->use_link;
    fprintf(dump_stream, "Register %s in insn %d", hard_register_names[reg], insn_uid(last->insn));
    if (chain->crosses_call)
      fprintf(dump_stream, " crosses a call");
  }
  if (best < 0) {
    if (dump_stream)
      fprintf(dump_stream, "; no available registers\n");
    return;
  }
  rewrite_chain_register(chain, best);
  rename_stamp[best] = rename_stamp_counter++;
  if (dump_stream)
    fprintf(dump_stream, ", renamed as %s\n", hard_register_names[best]);
}

void run_register_renaming(void)
{
  if (n_basic_blocks <= 0)
    return;
  memset(rename_stamp, 0, sizeof rename_stamp);
  rename_stamp_counter = 0;
  ready_chain_obstack();
  // A zero-size object marks a position; releasing back to it frees one block's chains and keeps
  // the obstack for the next.
  void *first_object = obstack_alloc(&chain_obstack, 0);
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    if (dump_stream)
      fprintf(dump_stream, "\nBasic block %d:\n", b);
    chain_reference *chains = collect_rename_chains(bb);
    dump_rename_chains(chains);
    hard_reg_set base = 0;
    // The frame pointer is not offered as a new register while the function needs it;
    // rename_one_chain also refuses to move it away.
    if (frame_pointer_required)
      base |= reg_bits(FRAME_POINTER_REG, 1) | reg_bits(HARD_FRAME_POINTER_REG, 1);
    /* Without life information no conflict can be known. */
    for (chain_reference *c = bb->live_at_start ? chains : nullptr; c; c = c->chain_link)
      rename_one_chain(bb, c, base);
    obstack_release(&chain_obstack, first_object);
    first_object = obstack_alloc(&chain_obstack, 0);
  }
  // Releasing to null frees the obstack itself, so the ready flag has to be cleared with it.
  obstack_release(&chain_obstack, nullptr);
  chain_obstack_ready = false;
  if (dump_stream)
    fprintf(dump_stream, "\n");
  // Renaming rewrites the chain references alone, so death notes can still name the old registers.
  // They and the local life information are redone once the last block is finished.
  survey_death_notes(nullptr, 1);
  update_life_info(nullptr, life_update_local, life_death_notes | life_register_statistics);
}
