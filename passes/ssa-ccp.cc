/* passes/ssa-ccp.cc: sparse conditional constant propagation on SSA form:
   registers whose value is one integer constant on every executable path
   and branches whose direction that fixes; the constants are written into
   the definitions and uses, edges never taken go with the phi
   alternatives they feed, unreachable code goes, and so do definitions
   nothing reads.  The dataflow framework gives the references. */
#include "passes/passes-internal.h"
#include "base/base.h"

// A register's value climbs from undefined (no executable definition seen yet) through constant to
// varying. Undefined is optimistic: a phi ignores such an argument. set_constant refuses to touch
// a varying register, so a value given up stays given up, which bounds the number of visits.
enum lattice_state { ccp_undefined = 0, ccp_constant = 1, ccp_varying = 2 };

struct ccp_value {
  int32_t state;
  rtx constant;
};

// State of one run, shared by the functions below through the single instance ccp. Two work lists
// drive the propagation: head and links hold CFG edges newly found executable, and ssa_work holds
// registers whose value changed and whose users must be looked at again.
struct ccp_pass {
  dataflow_record *df;
  // Indexed by register number, with n_values entries; value_of is the bounds-checked way in for a
  // register rtx.
  ccp_value *values;
  uint32_t n_values;
  edge_list *edges;
  bitvec *executable_edges;
  bitvec *executable_blocks;
  // One link per edge is enough because push_edge stacks an edge once at most, so the list needs
  // no allocation while it runs.
  edge *links;                  /* the CFG work list's links, by edge index */
  edge head;
  bitvec *ssa_work;
  // Registers whose definition ccp_fast_dce removed, gathered over both of its runs and read by
  // drop_notes_of_deleted_regs.
  bitmap deleted_regs;
};

static ccp_pass ccp;

// The aux field holds the index plus one: edge 0 carries 1 and edge 7 carries 8. It is valid only
// between the numbering in run_ssa_constant_propagation and the loop there that clears aux again.
static int edge_index(edge e) { return (int) (intptr_t) e->aux - 1; }

static bool edge_executable_p(edge e)
{
  return bitvec_bit_p(ccp.executable_edges, (uint32_t) edge_index(e));
}

// The executable bit doubles as the "already queued" mark and is never cleared during propagation,
// so an edge enters the list once and the flow work is bounded by the number of edges.
static void push_edge(edge e)
{
  int i = edge_index(e);
  if (bitvec_bit_p(ccp.executable_edges, (uint32_t) i))
    return;
  bitvec_set_bit(ccp.executable_edges, (uint32_t) i);
  ccp.links[i] = ccp.head;
  ccp.head = e;
}

static void push_all_successors(basic_block bb)
{
  for (edge e = bb->successors; e; e = e->next_succ)
    push_edge(e);
}

/* Registers outside SSA form (hard ones and those left out of the
   conversion) stay varying. */
static bool fixed_varying_p(uint32_t regno)
{
  // The range test comes first, and callers rely on it: a false answer means that REGNO may index
  // ccp.values.
  return regno >= ccp.n_values || !ssa_convertible_regno_p((int) regno);
}

// For a register outside the table the result is one shared static entry, refilled on each call,
// so a caller's write to it does not last. The result is never null.
static ccp_value *value_of(rtx reg)
{
  static ccp_value varying = {ccp_varying, nullptr};
  uint32_t r = (uint32_t) reg_number(reg);
  if (fixed_varying_p(r)) {
    varying = {ccp_varying, nullptr};
    return &varying;
  }
  return &ccp.values[r];
}

static void queue_reg(uint32_t r)
{
  if (r < ccp.n_values)
    bitvec_set_bit(ccp.ssa_work, r);
}

/* Makes REGNO varying; queued when that changed it (or always, with
   ALWAYS). */
static void set_varying(uint32_t r, bool always)
{
  if (fixed_varying_p(r))
    return;
  if (ccp.values[r].state != ccp_varying || always) {
    ccp.values[r].state = ccp_varying;
    ccp.values[r].constant = nullptr;
    queue_reg(r);
  }
}

static void defs_varying(rtx insn, bool always)
{
  // An insn with a uid beyond the analysed range has no definition list to walk.
  if ((uint32_t) insn_uid(insn) >= ccp.df->insn_size)
    return;
  for (df_chain_link *l = ccp.df->insns[insn_uid(insn)].defs; l; l = l->next)
    set_varying((uint32_t) df_ref_regno(l->ref), always);
}

// Varying wins over any constant. Constants are compared as rtx pointers, not by value. ALWAYS
// queues the register even when nothing changed, so that its users get a visit.
static void set_constant(rtx reg, rtx c, bool always)
{
  uint32_t r = (uint32_t) reg_number(reg);
  if (fixed_varying_p(r))
    return;
  ccp_value *v = &ccp.values[r];
  // Without this test a register could fall back from varying to constant, and propagation might
  // go round without end.
  if (v->state == ccp_varying)
    return;
  if (always || v->state != ccp_constant || v->constant != c) {
    v->state = ccp_constant;
    v->constant = c;
    queue_reg(r);
  }
}

// Finds the edge by which a phi argument arrives. Null means that the block named in the phi is no
// longer a predecessor.
static edge edge_from(basic_block src_block, basic_block bb)
{
  for (edge e = bb->predecessors; e; e = e->next_pred)
    if (e->source_block == src_block)
      return e;
  return nullptr;
}

// Merges the arguments whose edges are executable. The phi's vector holds pairs, the value at i
// and the index of its source block at i + 1. With c one constant node, c and c give c, c and an
// undefined register give c, and c with another constant or a varying register gives varying.
static void ccp_visit_phi(rtx phi, basic_block bb)
{
  rtx pat = insn_pattern(phi);
  rtx vec = set_src(pat);
  ccp_value result = {ccp_undefined, nullptr};
  for (int i = 0; i + 1 < rtx_vec_length(vec, 0); i += 2) {
    int b = (int) const_int_value(rtx_vec_elt(vec, 0, i + 1));
    if (b < 0 || b >= n_basic_blocks)
      continue;
    edge e = edge_from(basic_block_at(b), bb);
    // An edge not yet executable contributes nothing, so a loop's phi can take the constant from
    // the loop's entry first. When the back edge becomes executable, ccp_process_flow_edges visits
    // the phi again and the merge includes it.
    if (!e || !edge_executable_p(e))
      continue;
    rtx arg = rtx_vec_elt(vec, 0, i);
    ccp_value *v = rtx_code_of(arg) == REG ? value_of(arg) : nullptr;
    // An argument that is not a register counts as varying, and one varying argument settles the
    // whole phi.
    if (!v || v->state == ccp_varying) {
      result = {ccp_varying, nullptr};
      break;
    }
    if (v->state == ccp_constant) {
      if (result.state == ccp_constant && result.constant != v->constant) {
        result = {ccp_varying, nullptr};
        break;
      }
      if (result.state == ccp_undefined)
        result = *v;
    }
  }
  uint32_t d = (uint32_t) reg_number(set_dest(pat));
  if (fixed_varying_p(d))
    return;
  // Users are queued only when the state moves, so a phi that comes out in the same state stops
  // the propagation here.
  if (result.state != ccp.values[d].state) {
    ccp.values[d] = result;
    queue_reg(d);
  }
}

/* The insn's one SET, only when nothing else of it defines a register. */
static rtx sole_set(rtx insn)
{
  rtx pat = insn_pattern(insn);
  rtx s = rtx_code_of(pat) == SET ? pat : parallel_single_set(insn, pat);
  if (!s || rtx_code_of(pat) != PARALLEL)
    return s;
  // A second SET would be a definition the folding knows nothing about. Null makes
  // ccp_visit_insn_1 treat all the insn's definitions as varying, and makes the substitution pass
  // over it.
  for (int i = 0; i < rtx_vec_length(pat, 0); i++) {
    rtx elt = rtx_vec_elt(pat, 0, i);
    if (elt != s && rtx_code_of(elt) == SET)
      return nullptr;
  }
  return s;
}

// Gives the known constant of a register, or OP itself when it is no register or has no constant.
// *UNDEFINED is only ever raised, so one flag can gather the answer over several operands; the
// caller must clear it first.
static rtx constant_operand(rtx op, bool *undefined)
{
  if (rtx_code_of(op) != REG)
    return op;
  ccp_value *v = value_of(op);
  if (v->state == ccp_undefined)
    *undefined = true;
  return v->state == ccp_constant ? v->constant : op;
}

/* The flags register is no SSA name, but a jump on it compares what the
   compare just before it in its block compares: for a jump testing the
   flags against zero, the COMPARE whose operands give the condition, or
   null. */
static rtx flags_compare_before(rtx jump)
{
  // Only notes may stand between compare and jump. Any other insn ends the search with null, since
  // it might change the flags or the registers compared.
  for (rtx insn = insn_prev(jump); insn; insn = insn_prev(insn)) {
    if (rtx_code_of(insn) == NOTE)
      continue;
    if (rtx_code_of(insn) != INSN)
      return nullptr;
    rtx pat = insn_pattern(insn);
    if (rtx_code_of(pat) != SET || rtx_code_of(set_dest(pat)) != REG
        || reg_number(set_dest(pat)) != FLAGS_REG || rtx_code_of(set_src(pat)) != COMPARE)
      return nullptr;
    rtx cmp = set_src(pat);
    rtx a = rtx_op(cmp, 0), b = rtx_op(cmp, 1);
    // An integer constant carries no mode of its own, so the mode comes from whichever operand is
    // a register. The class test below then turns away floating-point compares, whose outcomes
    // integer folding does not cover.
    machine_mode m = rtx_code_of(a) == REG ? rtx_mode_of(a) : rtx_mode_of(b);
    bool operands_ok = (rtx_code_of(a) == REG || rtx_code_of(a) == CONST_INT)
                       && (rtx_code_of(b) == REG || rtx_code_of(b) == CONST_INT);
    return operands_ok && mode_class(m) == MODE_CLASS_INT ? cmp : nullptr;
  }
  return nullptr;
}

static void ccp_visit_insn(rtx insn, basic_block bb);

// Evaluates one insn with the current values: it lowers no value, but may raise the destination's
// state or push successor edges. The cases are tried from the plainest to the most general: no
// usable SET, constant load, copy, jump, and last an expression given to the simplifiers.
static void ccp_visit_insn_1(rtx insn, basic_block bb)
{
  // A call that ends its block may leave by more than the fallthrough edge, and no operand value
  // tells which, so all successors count as reachable.
  if (rtx_code_of(insn) == CALL_INSN && insn == bb->last_insn)
    push_all_successors(bb);
  rtx s = sole_set(insn);
  rtx dest = s ? set_dest(s) : nullptr;
  // Stores to memory and to registers outside the table land here, a compare into the flags among
  // them. There is no value to record; its operands are read later by way of flags_compare_before.
  if (!s || (rtx_code_of(dest) != REG && dest != pc_rtx())
      || (rtx_code_of(dest) == REG && fixed_varying_p((uint32_t) reg_number(dest)))) {
    defs_varying(insn, false);
    if (rtx_code_of(insn) == JUMP_INSN)
      push_all_successors(bb);
    return;
  }
  rtx src = set_src(s);
  if (rtx_code_of(src) == CONST_INT && rtx_code_of(insn) == INSN) {
    set_constant(dest, src, true);
    return;
  }
  // A copy takes over the state of its source. With the source still undefined nothing is
  // recorded, and the use list brings the copy back when the source changes.
  if (rtx_code_of(src) == REG && rtx_code_of(dest) == REG) {
    ccp_value *from = value_of(src);
    if (from->state == ccp_varying)
      set_varying((uint32_t) reg_number(dest), false);
    else if (from->state == ccp_constant)
      set_constant(dest, from->constant, false);
    return;
  }
  if (rtx_code_of(insn) == JUMP_INSN) {
    // A jump without a condition to fold gives no choice between edges.
    if (rtx_code_of(src) != IF_THEN_ELSE) {
      push_all_successors(bb);
      return;
    }
    rtx c = rtx_op(src, 0);
    if (rtx_class(rtx_code_of(c)) != '<' && rtx_class(rtx_code_of(c)) != 'c'
        && rtx_code_of(c) != EQ && rtx_code_of(c) != NE) {
      push_all_successors(bb);
      return;
    }
    rtx x = rtx_op(c, 0), y = rtx_op(c, 1);
    machine_mode cmode = rtx_mode_of(c);
    // The flags register has no entry in the table, so the jump is evaluated on the operands of
    // its compare instead. With a compare of r against 5 and r known to be 5, an EQ jump on flags
    // against zero is folded as 5 == 5 in the compare's mode.
    if (rtx_code_of(x) == REG && reg_number(x) == FLAGS_REG && y == const0_rtx())
      if (rtx cmp = flags_compare_before(insn)) {
        x = rtx_op(cmp, 0);
        y = rtx_op(cmp, 1);
        cmode = rtx_code_of(x) == REG ? rtx_mode_of(x) : rtx_mode_of(y);
      }
    bool undefined = false;
    rtx cx = constant_operand(x, &undefined), cy = constant_operand(y, &undefined);
    // Push nothing yet: marking both edges now would throw away precision for good. The jump is
    // evaluated again once an operand gets its value, through the use list or through
    // ccp_visit_insn when the compare holds the operand.
    if (undefined)
      return;
    if ((rtx_code_of(x) == REG && value_of(x)->state == ccp_varying)
        || (rtx_code_of(y) == REG && value_of(y)->state == ccp_varying)) {
      push_all_successors(bb);
      return;
    }
    rtx cond = gen_rtx(rtx_code_of(c), rtx_mode_of(c), cx, cy);
    // The simplifier picks an arm of the IF_THEN_ELSE: pc stands for falling through, a LABEL_REF
    // for the jump being taken, and null for undecided. If 5 == 5 selects the label, only the
    // edges without the fallthrough flag are pushed; null pushes each successor.
    rtx r = simplify_ternary_operation(IF_THEN_ELSE, VOIDmode, cmode, cond,
                                       rtx_op(src, 1), rtx_op(src, 2));
    for (edge e = bb->successors; e; e = e->next_succ)
      if (!r || (r == pc_rtx() && (e->flags & edge_fallthru))
          || (rtx_code_of(r) == LABEL_REF && !(e->flags & edge_fallthru)))
        push_edge(e);
    return;
  }
  // Phis are evaluated by ccp_visit_phi, which knows the edges; the scan of a block's insns meets
  // them here and must leave their values alone.
  if (phi_node_p(insn))
    return;
  if (dest == pc_rtx()) {
    defs_varying(insn, false);
    return;
  }
  // The class of the operation decides how many operands to look up and which simplifier gets
  // them. Each operand known to be constant is replaced first, so r + 1 with r known to be 4 is
  // handed over as 4 + 1.
  rtx_code code = rtx_code_of(src);
  char cls = rtx_class(code);
  rtx answer = nullptr;
  bool undefined = false;
  switch (cls) {
  case '1': {
    rtx op = constant_operand(rtx_op(src, 0), &undefined);
    if (!undefined)
      answer = simplify_unary_operation(code, rtx_mode_of(src), op,
                                        rtx_mode_of(rtx_op(src, 0)));
    break;
  }
  case '2': case 'c': {
    rtx a = constant_operand(rtx_op(src, 0), &undefined);
    rtx b = constant_operand(rtx_op(src, 1), &undefined);
    if (!undefined)
      answer = simplify_binary_operation(code, rtx_mode_of(src), a, b);
    break;
  }
  case '3': case 'b': {
    rtx a = constant_operand(rtx_op(src, 0), &undefined);
    rtx b = constant_operand(rtx_op(src, 1), &undefined);
    rtx c = constant_operand(rtx_op(src, 2), &undefined);
    if (!undefined)
      answer = simplify_ternary_operation(code, rtx_mode_of(src), rtx_mode_of(src), a, b, c);
    break;
  }
  case '<': {
    // The comparison's own mode describes its result, not what is compared. The operand mode is
    // needed, and a constant first operand has none, hence the look at the second.
    machine_mode m = rtx_mode_of(rtx_op(src, 0));
    if (m == VOIDmode)
      m = rtx_mode_of(rtx_op(src, 1));
    rtx a = constant_operand(rtx_op(src, 0), &undefined);
    rtx b = constant_operand(rtx_op(src, 1), &undefined);
    if (!undefined)
      answer = simplify_relational_operation(code, m, a, b);
    break;
  }
  default:
    // Anything without a simplifier, such as a load from memory, cannot be predicted.
    defs_varying(insn, false);
    return;
  }
  // An operand still undefined sends the definition straight to varying instead of waiting.
  // set_constant leaves it there even if the operand later becomes constant, which costs a fold
  // but claims no value that was not computed.
  if (undefined) {
    defs_varying(insn, true);
    return;
  }
  // Only an integer constant counts as an answer; a simplified expression that still contains
  // registers is treated as unknown.
  if (answer && rtx_code_of(answer) == CONST_INT)
    set_constant(dest, answer, false);
  else
    defs_varying(insn, false);
}

/* A compare that feeds the jump ending its block sends the jump to be
   looked at again. */
static void ccp_visit_insn(rtx insn, basic_block bb)
{
  ccp_visit_insn_1(insn, bb);
  rtx last = bb->last_insn;
  // The flags have no use list that ccp_process_ssa_edges would follow, so a change in a compared
  // register reaches the jump only through this second visit. The pattern test checks that INSN is
  // the very compare in front of the jump.
  if (insn != last && rtx_code_of(last) == JUMP_INSN && rtx_code_of(insn) == INSN
      && flags_compare_before(last) && insn_pattern(insn) == insn_pattern(preceding_nonnote_insn(last)))
    ccp_visit_insn_1(last, bb);
}

// Takes edges off the list until it is empty. Each edge re-evaluates the phis of its destination,
// while the block's other insns are scanned only on the first arrival.
static void ccp_process_flow_edges(void)
{
  while (ccp.head) {
    edge e = ccp.head;
    // Unlinked before any visit, because the visits below push new edges onto the same head.
    ccp.head = ccp.links[edge_index(e)];
    basic_block bb = e->dest_block;
    if (bb == exit_block)
      continue;
    // Done even for a block already executable: the new edge brings in an argument that the phis
    // have ignored so far.
    for (rtx insn = first_insn_after_basic_block_note(bb); insn; insn = insn_next(insn)) {
      if (rtx_code_of(insn) == NOTE)
        continue;
      if (!phi_node_p(insn))
        break;
      ccp_visit_phi(insn, bb);
    }
    // The remaining insns do not depend on the edge taken, and later changes of their operands
    // arrive through the SSA work list.
    if (bitvec_bit_p(ccp.executable_blocks, (uint32_t) bb->index))
      continue;
    bitvec_set_bit(ccp.executable_blocks, (uint32_t) bb->index);
    for (rtx insn = bb->first_insn;; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn))
        ccp_visit_insn(insn, bb);
      if (insn == bb->last_insn)
        break;
    }
    // A lone successor is reached whatever the last insn is. With several successors, a jump or
    // call at the block's end has already pushed its edges during its visit.
    int count = 0;
    for (edge s = bb->successors; s; s = s->next_succ)
      count++;
    if (count == 1)
      push_edge(bb->successors);
    /* A block that ends in neither a jump nor a call leaves by all its
       edges. */
    else if (rtx_code_of(bb->last_insn) != JUMP_INSN && rtx_code_of(bb->last_insn) != CALL_INSN)
      push_all_successors(bb);
  }
}

// Revisits the users of each register whose value changed, lowest register number first. The
// visits may queue further registers here and may also push flow edges, which the caller's loop
// picks up.
static void ccp_process_ssa_edges(void)
{
  for (;;) {
    int64_t r = bitvec_lowest_bit(ccp.ssa_work);
    if (r < 0)
      return;
    // Cleared before the users are visited, so a register queued again meanwhile is not lost.
    bitvec_clear_bit(ccp.ssa_work, (uint32_t) r);
    if ((uint32_t) r >= ccp.df->reg_size)
      continue;
    for (df_chain_link *l = ccp.df->regs[r].uses; l; l = l->next) {
      rtx insn = l->ref->insn;
      basic_block bb = block_for_insn(insn);
      // Users in a block not yet reached can wait: the block's first scan will read the values
      // current then.
      if (!bb || !bitvec_bit_p(ccp.executable_blocks, (uint32_t) bb->index))
        continue;
      if (phi_node_p(insn))
        ccp_visit_phi(insn, bb);
      else
        ccp_visit_insn(insn, bb);
    }
  }
}

static bool deleted_insn_p(rtx insn)
{
  return !insn || insn_deleted_p(insn) || !rtl_insn_code_p(insn);
}

// Writes the constants found into the insns, for each register first at its definition and then at
// its uses. Each change is validated, so an insn that cannot take the constant keeps the register,
// whose definition still supplies it.
static void ccp_substitute_constants(void)
{
  for (uint32_t r = FIRST_VIRTUAL_REGNO; r < ccp.n_values; r++) {
    if (ccp.values[r].state != ccp_constant || fixed_varying_p(r))
      continue;
    rtx def = ssa_definition_of(r);
    if (deleted_insn_p(def))
      continue;
    rtx s = sole_set(def);
    if (!s)
      continue;
    rtx c = ccp.values[r].constant;
    if (!phi_node_p(def) && !(rtx_code_of(def) == INSN && rtx_code_of(set_src(s)) == CONST_INT)
        && rtx_code_of(set_dest(s)) == REG && reg_number(set_dest(s)) == (int) r) {
      /* Keep the insn recognisable: the constant load alone when the SET
         with its constant matches no pattern in its PARALLEL. */
      bool done = validate_change(def, &set_src(s), c, 0);
      // If an addition with a clobber in a PARALLEL becomes constant, the constant inside that
      // PARALLEL may match no insn; the bare SET is tried in its place.
      if (!done && s != insn_pattern(def))
        done = validate_change(def, &insn_pattern(def),
                               make_rtx_ee(SET, VOIDmode, set_dest(s), c), 0);
      if (done) {
        if (dump_stream)
          fprintf(dump_stream, "Register %d is now set to a constant\n", (int) r);
        // The old insn code belonged to the old pattern; -1 has it recognised anew, and the
        // dataflow record is told to rescan the insn.
        insn_icode(def) = -1;
        if (basic_block bb = block_for_insn(def))
          df_mark_insn_modified(ccp.df, bb, def);
      }
    }
    if (r >= ccp.df->reg_size)
      continue;
    rtx reg = current_emission_state->regno_reg[r];
    if (!reg)
      continue;
    for (df_chain_link *l = ccp.df->regs[r].uses; l; l = l->next) {
      rtx insn = l->ref->insn;
      // Phis keep their register arguments. The use lists predate these changes, hence the test
      // for deleted insns.
      if (deleted_insn_p(insn) || (rtx_code_of(insn) != INSN && rtx_code_of(insn) != JUMP_INSN)
          || phi_node_p(insn))
        continue;
      if (replace_in_insn_sources_validated(reg, c, insn)) {
        if (dump_stream)
          fprintf(dump_stream, "Register %d in insn %d replaced with constant\n", (int) r,
                  insn_uid(insn));
        insn_icode(insn) = -1;
        if (basic_block bb = block_for_insn(insn))
          df_mark_insn_modified(ccp.df, bb, insn);
      }
    }
  }
}

// Removes the edges that propagation never reached, then repairs the conditional jumps left with a
// single way out. Abnormal edges stay, since no folded condition speaks for them.
static void ccp_remove_unexecutable_edges(void)
{
  for (int i = 0; i < ccp.edges->num_edges; i++) {
    edge e = ccp.edges->edges[i];
    if (bitvec_bit_p(ccp.executable_edges, (uint32_t) i) || (e->flags & edge_abnormal))
      continue;
    // The phi alternatives go while the edge still exists to say which source block they belong
    // to.
    drop_phi_alternatives_of_edge(e, dump_stream);
    if (dump_stream)
      fprintf(dump_stream, "Removing unexecutable edge from %d to %d\n", e->source_block->index,
              e->dest_block->index);
    remove_edge(e);
    ccp.edges->edges[i] = nullptr;
  }
  for (int b = 0; b < n_basic_blocks; b++) {
    basic_block bb = basic_block_at(b);
    rtx jump = bb->last_insn;
    if (!bb->predecessors || rtx_code_of(jump) != JUMP_INSN || !bare_jump_p(jump)
        || unconditional_label_jump_p(jump) || !bb->successors || bb->successors->next_succ)
      continue;
    rtx pat = insn_pattern(jump);
    if (rtx_code_of(pat) != SET || rtx_code_of(set_src(pat)) != IF_THEN_ELSE)
      continue;
    // Only the fallthrough is left, so the jump goes: it becomes a deleted note and its label
    // loses one use.
    if (bb->successors->flags & edge_fallthru) {
      if (jump_label(jump) && rtx_code_of(jump_label(jump)) == CODE_LABEL)
        label_use_count(jump_label(jump))--;
      jump->code = NOTE;
      note_source_file(jump) = nullptr;
      note_kind(jump) = NOTE_INSN_DELETED;
    } else {
      // Only the taken edge is left, so the condition is replaced by its label. The label's use
      // count stays as it was, because the jump still refers to it; the barrier marks that control
      // no longer falls through.
      set_src(pat) = make_rtx_u00(LABEL_REF, DImode, jump_label(jump));
      emit_barrier_following(jump);
      insn_icode(jump) = -1;
    }
    df_mark_insn_modified(ccp.df, bb, jump);
  }
}

// Empties the blocks that can no longer be reached, but keeps the blocks themselves with their
// labels and notes.
static void ccp_delete_unreachable_insns(void)
{
  mark_reachable_blocks();
  for (int b = n_basic_blocks - 1; b >= 0; b--) {
    basic_block bb = basic_block_at(b);
    if (bb->flags & block_reachable)
      continue;
    rtx last = bb->last_insn;
    // The jump table is looked up first, as the label leading to it is found through the jump that
    // the loop below deletes.
    rtx table = nullptr;
    if (rtx_code_of(last) == JUMP_INSN && jump_label(last)
        && rtx_code_of(jump_label(last)) == CODE_LABEL)
      table = jump_table_after_label(jump_label(last));
    for (rtx insn = bb->first_insn; insn;) {
      rtx next = insn == last ? nullptr : insn_next(insn);
      if (rtl_insn_code_p(insn)) {
        // The block's end moves back past each insn deleted there, so last_insn does not point at
        // a deleted insn. LAST keeps the old end, which stops the walk.
        if (insn == bb->last_insn)
          bb->last_insn = insn_prev(insn);
        df_insn_delete(ccp.df, bb, insn);
      }
      insn = next;
    }
    /* The table after the block's jump belongs to no block: its deletion
       is charged to this one. */
    if (table && !insn_deleted_p(table))
      df_insn_delete(ccp.df, bb, table);
  }
}

// Tree-walk callback that sets the bit of each register X reads: -1 skips the parts of the current
// expression, 0 goes on into them. A register that is only clobbered or wholly overwritten is not
// counted as read.
static int ccp_mark_used_regs(rtx *loc, void *data)
{
  rtx x = *loc;
  auto *work = (bitvec *) data;
  if (!x)
    return -1;
  switch (rtx_code_of(x)) {
  case REG:
    if ((uint32_t) reg_number(x) < work->n_bits)
      bitvec_set_bit(work, (uint32_t) reg_number(x));
    return -1;
  case CLOBBER:
    return -1;
  case SET: {
    rtx d = set_dest(x);
    // Storing into part of a register keeps the rest of its old value, so such a destination
    // counts as read too.
    if (rtx_code_of(d) == STRICT_LOW_PART || rtx_code_of(d) == SUBREG
        || rtx_code_of(d) == SIGN_EXTRACT || rtx_code_of(d) == ZERO_EXTRACT) {
      while (rtx_code_of(d) == STRICT_LOW_PART || rtx_code_of(d) == SUBREG
             || rtx_code_of(d) == SIGN_EXTRACT || rtx_code_of(d) == ZERO_EXTRACT)
        d = rtx_op(d, 0);
      if (rtx_code_of(d) == REG && (uint32_t) reg_number(d) < work->n_bits)
        bitvec_set_bit(work, (uint32_t) reg_number(d));
      return 0;
    }
    if (rtx_code_of(d) == REG) {
      walk_rtx_tree(&set_src(x), ccp_mark_used_regs, data);
      return -1;
    }
    return 0;
  }
  default:
    return 0;
  }
}

/* INSN sets REGNO and nothing else (clobbers apart). */
static bool only_sets_p(rtx insn, int regno)
{
  rtx pat = insn_pattern(insn);
  if (rtx_code_of(pat) == SET)
    return rtx_code_of(set_dest(pat)) == REG && reg_number(set_dest(pat)) == regno;
  if (rtx_code_of(pat) != PARALLEL)
    return false;
  int sets = 0;
  for (int i = 0; i < rtx_vec_length(pat, 0); i++) {
    rtx elt = rtx_vec_elt(pat, 0, i);
    if (rtx_code_of(elt) == SET) {
      if (rtx_code_of(set_dest(elt)) != REG || reg_number(set_dest(elt)) != regno)
        return false;
      sets++;
    } else if (rtx_code_of(elt) != CLOBBER && rtx_code_of(elt) != USE) {
      return false;
    }
  }
  // Two SETs of the same register are refused as well, since exactly one is required.
  return sets == 1;
}

// Deletes definitions without readers. All registers start on the work list; deleting an insn puts
// the registers it read back on it. With b = a + 1 and b unused, b's definition goes, a is queued
// again, and a goes too if that was its last reader.
static void ccp_fast_dce(dataflow_record *df)
{
  uint32_t n = (uint32_t) ssa_definition->allocated;
  bitvec *work = bitvec_create(n ? n : 1);
  bitvec_fill_ones(work);
  for (int64_t r; (r = bitvec_lowest_bit(work)) >= 0;) {
    bitvec_clear_bit(work, (uint32_t) r);
    if (r < FIRST_VIRTUAL_REGNO || !ssa_convertible_regno_p((int) r))
      continue;
    rtx def = ssa_definition_of((uint64_t) r);
    // Kept are insns with side effects, those that also set something else, and the ends of a
    // libcall block, which refer to each other.
    if (deleted_insn_p(def) || has_side_effects_p(insn_pattern(def))
        || !only_sets_p(def, (int) r) || lookup_insn_note(def, REG_LIBCALL, nullptr)
        || lookup_insn_note(def, REG_RETVAL, nullptr))
      continue;
    // The use lists are not updated during the loop, so readers deleted meanwhile are discounted
    // here, as is a use within the definition itself.
    bool used = false;
    if ((uint32_t) r < df->reg_size)
      for (df_chain_link *l = df->regs[r].uses; l && !used; l = l->next)
        used = !deleted_insn_p(l->ref->insn) && l->ref->insn != def;
    if (used)
      continue;
    basic_block bb = block_for_insn(def);
    // Only last_insn is adjusted below, so a definition that opens its block is left in place to
    // keep first_insn valid.
    if (!bb || bb->first_insn == def)
      continue;
    // The registers must be gathered while the pattern is still that of a live insn.
    walk_rtx_tree(&insn_pattern(def), ccp_mark_used_regs, work);
    if (bb->last_insn == def)
      bb->last_insn = insn_prev(def);
    df_insn_delete(df, bb, def);
    bitmap_add_bit(&ccp.deleted_regs, (uint32_t) r);
    *(rtx *) growable_array_at(ssa_definition, (uint64_t) r) = nullptr;
  }
  free(work);
  // Fresh lists for the next user: the propagation after the first call walks the use and
  // definition lists built here.
  df_analyse(df, DF_WITH_HARD_REGS | DF_REG_USE_LISTS | DF_REG_DEF_LISTS | DF_REG_STATS);
}

static int mentions_deleted_reg_p(rtx *loc, void *)
{
  rtx x = *loc;
  if (!x)
    return -1;
  if (rtx_code_of(x) == REG)
    return bitmap_member_p(&ccp.deleted_regs, (uint32_t) reg_number(x)) ? 1 : -1;
  return 0;
}

/* Equivalence notes may not name a register whose definition went. */
static void drop_notes_of_deleted_regs(void)
{
  if (!ccp.deleted_regs.first)
    return;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    // The next note is read first, because remove_note takes the current one out of the list.
    for (rtx note = insn_reg_notes(insn), next; note; note = next) {
      next = list_next(note);
      if (rtx_code_of(note) == EXPR_LIST
          && (note_kind_of_list(note) == REG_EQUAL || note_kind_of_list(note) == REG_EQUIV)
          && walk_rtx_tree(&list_value(note), mentions_deleted_reg_p, nullptr))
        remove_note(insn, note);
    }
  }
}

// Runs the pass in order: dead definitions out, analysis set up, propagation to a fixed point,
// then the rewriting of insns and CFG, and a last clean-up. It expects the function in SSA form,
// with ssa_definition filled in.
void run_ssa_constant_propagation(void)
{
  const int flags = DF_WITH_HARD_REGS | DF_REG_USE_LISTS | DF_REG_DEF_LISTS | DF_REG_STATS;
  alias_tables_setup();
  ccp.df = df_create();
  bitmap_init_head(&ccp.deleted_regs);
  df_analyse(ccp.df, flags);
  map_insns_to_blocks(insn_uid_limit());
  ccp_fast_dce(ccp.df);
  ccp.edges = build_edge_list();
  // Number the edges before the first push_edge, since the bit vectors and links are all indexed
  // through aux.
  for (int i = 0; i < ccp.edges->num_edges; i++)
    ccp.edges->edges[i]->aux = (void *) (intptr_t) (i + 1);
  ccp.n_values = (uint32_t) ssa_definition->allocated;
  ccp.values = (ccp_value *) calloc_or_exit(ccp.n_values + 1, sizeof(ccp_value));
  // Registers outside SSA form start at varying, the others at undefined, so constants are assumed
  // possible until shown otherwise.
  for (uint32_t r = 0; r < ccp.n_values; r++)
    ccp.values[r].state = fixed_varying_p(r) ? ccp_varying : ccp_undefined;
  ccp.ssa_work = bitvec_create(ccp.n_values ? ccp.n_values : 1);
  bitvec_fill_zero(ccp.ssa_work);
  ccp.executable_blocks = bitvec_create((uint32_t) (n_basic_blocks ? n_basic_blocks : 1));
  bitvec_fill_zero(ccp.executable_blocks);
  ccp.executable_edges = bitvec_create((uint32_t) (ccp.edges->num_edges ? ccp.edges->num_edges : 1));
  bitvec_fill_zero(ccp.executable_edges);
  ccp.links = (edge *) calloc_or_exit((size_t) ccp.edges->num_edges + 1, sizeof(edge));
  ccp.head = nullptr;
  // The edges out of the entry block are executable by definition and start the propagation.
  for (edge e = entry_block->successors; e; e = e->next_succ)
    push_edge(e);
  // The SSA step returns only with its own list empty, so an empty edge list after it means that
  // both are drained.
  do {
    ccp_process_flow_edges();
    ccp_process_ssa_edges();
  } while (ccp.head);
  ccp_substitute_constants();
  // Must come before the edges are removed: this loop follows each entry of the list, and
  // ccp_remove_unexecutable_edges sets entries to null.
  for (int i = 0; i < ccp.edges->num_edges; i++)
    ccp.edges->edges[i]->aux = nullptr;
  ccp_remove_unexecutable_edges();
  ccp_delete_unreachable_insns();
  // Substitution has left many definitions without readers, and deleting unreachable insns has
  // taken away further readers.
  ccp_fast_dce(ccp.df);
  drop_notes_of_deleted_regs();
  free(ccp.values);
  free(ccp.links);
  free(ccp.executable_blocks);
  free(ccp.ssa_work);
  discard_edge_list(ccp.edges);
  free(ccp.executable_edges);
  df_destroy(ccp.df);
  bitmap_make_empty(&ccp.deleted_regs);
  // Clears the freed pointers, so the next run starts from an empty state.
  ccp = {};
  alias_tables_release();
}
