/* passes/reload-find-goal.cc: find_reloads, second half: the reloads of
   the chosen alternative, the substitution of the operands and the passes
   that merge reloads and settle their kinds. */
#include "passes/reload-find.h"
#include "expand/expand.h"
#include "base/base.h"

namespace {

int matched_by[MAX_RECOG_OPERANDS];
int operand_reload[MAX_RECOG_OPERANDS];

rtx strip_subregs(rtx x)
{
  while (x->code == SUBREG)
    x = subreg_inner(x);
  return x;
}

bool pseudo_or_mem_p(rtx x)
{
  return x->code == MEM || (x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER);
}

bool address_kind_p(int t)
{
  return t == RELOAD_FOR_INPUT_ADDRESS || t == RELOAD_FOR_OUTPUT_ADDRESS
         || t == RELOAD_FOR_INPADDR_ADDRESS || t == RELOAD_FOR_OUTADDR_ADDRESS;
}

rtx *loc_of(int i)
{
  return insn_operand_record.operand_locations[i];
}

// The chosen alternative uses the commutative pair the other way round. The operand values, their
// substitutes and the contents of their places in the insn change over, while frs.goal keeps its
// order.
void exchange_goal_pair(void)
{
  int k = frs.commutative;
  std::swap(frs.subst[k], frs.subst[k + 1]);
  std::swap(insn_operand_record.operands[k], insn_operand_record.operands[k + 1]);
  std::swap(frs.ops[k], frs.ops[k + 1]);
  std::swap(*loc_of(k), *loc_of(k + 1));
  // Address reloads pushed during operand preparation carry the old operand numbers and must
  // follow their operand: with k = 1, a record of operand 2 becomes one of operand 1. The two
  // tests exclude each other, so a number just changed is not changed back.
  for (int r = 0; r < reload_count; r++) {
    int &n = reload_records[r].opnum;
    if (n == k)
      n = k + 1;
    else if (n == k + 1)
      n = k;
  }
}

// Handles a losing constant for which ix86_reload_class_preference gives no class to load it into.
// An operand of VOIDmode is passed over, as the pool entry needs a mode.
void place_constants_in_memory(void)
{
  for (int i = 0; i < frs.n_ops; i++) {
    rtx op = frs.ops[i];
    if (frs.goal[i].win || !constant_rtx_p(op) || op->code == HIGH
        || ix86_reload_class_preference(op, frs.goal[i].cls) != NO_REGS
        || frs.modes[i] == VOIDmode)
      continue;
    rtx mem = place_in_constant_pool((machine_mode) frs.modes[i], op);
    // The pool reference goes through the same address handling as other memory operands. Both
    // arrays get the result: ops is what a reload would load, subst is what substitute_operands
    // stores in the insn.
    frs.ops[i] = frs.subst[i] = find_reloads_toplev(mem, i, frs.addr_kind[i], frs.ind_levels, 0,
                                                    frs.insn, nullptr);
    // If the alternative takes memory, the pool reference fits as it stands; otherwise the operand
    // stays a loser and push_operand_reloads loads it from the pool.
    if (alternative_accepts_memory(frs.constraints[i], frs.goal_alternative))
      frs.goal[i].win = true;
  }
}

void list_earlyclobbers(void)
{
  if (!frs.goal_early)
    return;
  for (int i = 0; i < frs.n_ops; i++)
    if (frs.goal[i].early) {
      if (earlyclobber_count >= MAX_EARLYCLOBBERS)
        reload_abort_full_table("earlyclobber_operands");
      earlyclobber_operands[earlyclobber_count++] = frs.ops[i];
    }
}

int strict_low_of(int i)
{
  // An asm has a negative insn code, which must not index the table.
  if (reload_insn_is_asm)
    return 0;
  return insn_code_table[insn_icode(frs.insn)].operands[i].strict_low;
}

// The side that the insn does not use is passed as null with VOIDmode: an operand only read has no
// output part, one only written has no input part, and a read-write operand gives the same
// expression and place for both.
int push_operand(int i, int optional)
{
  bool read = frs.access[i] != ACCESS_WRITE, write = frs.access[i] != ACCESS_READ;
  machine_mode m = (machine_mode) frs.modes[i];
  return push_reload(read ? frs.ops[i] : nullptr, write ? frs.ops[i] : nullptr,
                     read ? loc_of(i) : nullptr, write ? loc_of(i) : nullptr, frs.goal[i].cls,
                     write && !read ? VOIDmode : m, read && !write ? VOIDmode : m,
                     strict_low_of(i), optional, i, frs.op_kind[i]);
}

/* Reload of operand I that did not win; false when the asm was disabled. */
bool reload_losing_operand(int i)
{
  operand_trial &g = frs.goal[i];
  rtx op = frs.ops[i];
  int m = matched_by[i];
  // This operand is tied to another one. The pair is handled from that other operand, whose
  // matched_by entry names this one, so a push here would make a second reload.
  if (g.matches >= 0)
    return true;
  // The memory reference itself may stay; only its address has to be in a register. The address is
  // therefore reloaded instead of the value, in DImode when it has no mode of its own, as with an
  // integer constant.
  if (m < 0 && g.offmem_ok && op->code == MEM) {
    int r = push_reload(mem_address(op), nullptr, &mem_address(op), nullptr, GENERAL_REGS,
                        rtx_mode_of(mem_address(op)) == VOIDmode ? DImode
                                                                 : rtx_mode_of(mem_address(op)),
                        VOIDmode, 0, 0, i, RELOAD_FOR_INPUT);
    reload_records[r].increment = (int) mode_bytes(rtx_mode_of(op));
    // Even for a written operand the address is loaded as an input, before the insn. Reloads that
    // compute parts of that address must come earlier still, so their output kinds become the
    // matching input kinds.
    if (frs.access[i] == ACCESS_WRITE)
      for (int j = 0; j < reload_count; j++) {
        reload_record &rj = reload_records[j];
        if (rj.opnum != i)
          continue;
        if (rj.type == RELOAD_FOR_OUTPUT_ADDRESS)
          rj.type = RELOAD_FOR_INPUT_ADDRESS;
        else if (rj.type == RELOAD_FOR_OUTADDR_ADDRESS)
          rj.type = RELOAD_FOR_INPADDR_ADDRESS;
      }
    return true;
  }
  if (m < 0) {
    operand_reload[i] = push_operand(i, 0);
    return true;
  }
  // One record serves the tied pair, with the read operand as its input and the written one as its
  // output. For constraints "=r" and "0", operand 1 matches operand 0, so here i = 0 and m = 1 and
  // the second branch below is taken: operand 1 is loaded and operand 0 stored.
  machine_mode mi = (machine_mode) frs.modes[i], mm = (machine_mode) frs.modes[m];
  if (frs.access[i] == ACCESS_READ && frs.access[m] == ACCESS_WRITE) {
    operand_reload[i] = push_reload(op, frs.ops[m], loc_of(i), loc_of(m), g.cls, mi, mm, 0, 0, i,
                                    RELOAD_OTHER);
    operand_reload[m] = last_output_reload;
  } else if (frs.access[i] == ACCESS_WRITE && frs.access[m] == ACCESS_READ) {
    operand_reload[m] = push_reload(frs.ops[m], op, loc_of(m), loc_of(i), g.cls, mm, mi, 0, 0, i,
                                    RELOAD_OTHER);
    operand_reload[i] = last_output_reload;
  } else {
    // Only a read operand and a written one can share a register this way. Other pairs are an
    // internal error in a recognised insn, but a user's mistake in an asm, which is disabled; the
    // false result makes make_goal_reloads stop.
    if (!reload_insn_is_asm)
      abort_with_location("reload", __LINE__, "find_reloads");
    disable_inconsistent_asm();
    return false;
  }
  return true;
}

void optional_or_marks(int i)
{
  rtx op = strip_subregs(frs.ops[i]);
  bool can_output = !frs.no_output_reloads && !reload_insn_is_asm;
  // The operand already fits, so its reload is only optional. One that is written also needs an
  // output reload, which is ruled out for jumps, calls and asms.
  if (pseudo_or_mem_p(op)
      && (frs.goal[i].cls != NO_REGS || frs.access[i] == ACCESS_WRITE)
      && (frs.access[i] == ACCESS_READ || can_output)) {
    operand_reload[i] = push_operand(i, 1);
    return;
  }
  if (!frs.replace || !(op->code == MEM || (op->code == REG
                                            && reg_number(op) >= FIRST_PSEUDO_REGISTER
                                            && reload_pseudo_hard_reg(reg_number(op)) < 0)))
    return;
  // The insn is read here, not frs.ops, because preparation may have put a memory home in frs.ops
  // while the insn still names the pseudo. This holds only until substitute_operands runs.
  rtx x = strip_subregs(*loc_of(i));
  if (x->code != REG)
    return;
  // The pseudo is about to vanish from the insn, so a USE before it and a CLOBBER after it record
  // the read and the write.
  if (frs.access[i] != ACCESS_WRITE) {
    rtx use = emit_insn_preceding(make_rtx_e(USE, VOIDmode, x), frs.insn);
    set_rtx_mode(use, QImode);
  }
  if (frs.access[i] != ACCESS_READ)
    emit_insn_following(make_rtx_e(CLOBBER, VOIDmode, x), frs.insn);
}

/* One reload per operand that does not fit. */
bool push_operand_reloads(void)
{
  // Losers get a required reload, winners that are tied to nothing may get an optional one, and a
  // winning read operand tied to a winning written one may share an optional record with it.
  for (int i = 0; i < frs.n_ops; i++) {
    operand_trial &g = frs.goal[i];
    int m = g.matches;
    if (!g.win) {
      if (!reload_losing_operand(i))
        return false;
    } else if (m < 0 && matched_by[i] < 0) {
      if (optimization_level > 0)
        optional_or_marks(i);
    } else if (m >= 0 && frs.goal[m].win && frs.access[i] == ACCESS_READ
               && frs.access[m] == ACCESS_WRITE && !frs.no_output_reloads
               && optimization_level > 0) {
      rtx op = strip_subregs(frs.ops[i]);
      if (pseudo_or_mem_p(op) && frs.goal[m].cls != NO_REGS)
        operand_reload[i] = operand_reload[m]
            = push_reload(frs.ops[m], frs.ops[i], loc_of(m), loc_of(i), frs.goal[m].cls,
                          (machine_mode) frs.modes[m], (machine_mode) frs.modes[i], 0, 1, m,
                          RELOAD_OTHER);
    }
  }
  return true;
}

/* The substituted operands and the duplicates. */
void substitute_operands(void)
{
  for (int i = 0; i < frs.n_ops; i++) {
    rtx sub = frs.subst[i];
    // Without replacement the insn stays untouched; the result only reports that some operand
    // would change.
    if (!frs.replace) {
      if (sub != *loc_of(i))
        frs.result = 1;
      continue;
    }
    *loc_of(i) = sub;
    if (frs.insn->code != JUMP_INSN && sub->code == LABEL_REF
        && !lookup_insn_note(frs.insn, REG_LABEL, label_ref_label(sub)))
      insn_reg_notes(frs.insn) = new_expr_list_node(REG_LABEL, label_ref_label(sub),
                                                    insn_reg_notes(frs.insn));
  }
  if (reload_insn_is_asm || !frs.replace)
    return;
  const insn_code_entry &entry = insn_code_table[insn_icode(frs.insn)];
  // Duplicates copy what now stands in their operand's place, so this must follow the loop above.
  // Where the operand has a reload, the duplicate is recorded as well, so that both get the same
  // reload register.
  for (int d = entry.n_dups - 1; d >= 0; d--) {
    int n = insn_operand_record.dup_operand_numbers[d];
    *insn_operand_record.dup_locations[d] = *loc_of(n);
    if (operand_reload[n] >= 0)
      record_replacement(insn_operand_record.dup_locations[d], operand_reload[n],
                         (machine_mode) entry.operands[n].mode);
  }
}

// True when nothing is certain to load the operand: it has no record, or one that may be dropped.
bool no_or_optional_reload(int opnum)
{
  int r = operand_reload[opnum];
  return r < 0 || reload_records[r].optional;
}

bool goal_operands_match(int a, int b)
{
  return frs.goal[a].matches == b || frs.goal[b].matches == a;
}

/* Address reloads of two matching operands become one. */
void merge_address_pairs(void)
{
  for (int i = 0; i < reload_count; i++)
    for (int j = i + 1; j < reload_count; j++) {
      reload_record &ri = reload_records[i], &rj = reload_records[j];
      if (!address_kind_p(ri.type) || !address_kind_p(rj.type) || !ri.reload_in
          || !rj.reload_in || !rtx_equal_p(ri.reload_in, rj.reload_in)
          || !no_or_optional_reload(ri.opnum) || !no_or_optional_reload(rj.opnum)
          || !goal_operands_match(ri.opnum, rj.opnum))
        continue;
      move_replacements(i, j);
      ri.type = (ri.type == RELOAD_FOR_INPADDR_ADDRESS || ri.type == RELOAD_FOR_OUTADDR_ADDRESS)
                    ? RELOAD_FOR_OPADDR_ADDR
                    : RELOAD_FOR_OPERAND_ADDRESS;
      rj.reload_in = nullptr;
    }
}

/* An address reload of an operand that gets no reload (or only an
   optional one) is needed for the operand address as a whole. */
void settle_kinds(void)
{
  for (int i = 0; i < reload_count; i++) {
    reload_record &r = reload_records[i];
    if (address_kind_p(r.type) && no_or_optional_reload(r.opnum))
      r.type = (r.type == RELOAD_FOR_INPADDR_ADDRESS || r.type == RELOAD_FOR_OUTADDR_ADDRESS)
                   ? RELOAD_FOR_OPADDR_ADDR
                   : RELOAD_FOR_OPERAND_ADDRESS;
    // An operand reload of kind RELOAD_OTHER serves more than the input side, so the address
    // reloads it depends on get the kind that goes with it.
    if ((r.type == RELOAD_FOR_INPUT_ADDRESS || r.type == RELOAD_FOR_INPADDR_ADDRESS)
        && operand_reload[r.opnum] >= 0
        && reload_records[operand_reload[r.opnum]].type == RELOAD_OTHER)
      r.type = RELOAD_FOR_OTHER_ADDRESS;
    // This comes last because the tests above need the record's own operand number. Afterwards a
    // record of operand 1 that matches operand 0 counts as operand 0's.
    if (frs.goal[r.opnum].matches >= 0)
      r.opnum = frs.goal[r.opnum].matches;
  }
}

/* The first index of KIND (for operand OPNUM unless KIND is the operand
   address kind) when two or more records have it; -1 otherwise. */
int first_of_kind(int kind, int opnum)
{
  // Starting at -2 makes the first match found give -1 and the second reach 0, from where the
  // index is stored. With matches at 1, 3 and 4 the counter goes -1, then 3, then 1, and 1 is
  // returned; a single match ends at -1.
  int counter = -2;
  for (int i = reload_count - 1; i >= 0; i--) {
    const reload_record &r = reload_records[i];
    if (r.type != kind || (kind != RELOAD_FOR_OPERAND_ADDRESS && r.opnum != opnum))
      continue;
    counter++;
    if (counter >= 0)
      counter = i;
  }
  return counter >= 0 ? counter : -1;
}

/* Only the first operand-address and input/output-address reload of
   each operand keeps its kind; the later ones are narrowed. */
void narrow_first_of_kind(void)
{
  int first_opaddr = first_of_kind(RELOAD_FOR_OPERAND_ADDRESS, 0);
  int first_in[MAX_RECOG_OPERANDS], first_out[MAX_RECOG_OPERANDS];
  bool any = first_opaddr >= 0;
  for (int o = 0; o < frs.n_ops; o++) {
    first_in[o] = first_of_kind(RELOAD_FOR_INPUT_ADDRESS, o);
    first_out[o] = first_of_kind(RELOAD_FOR_OUTPUT_ADDRESS, o);
    any |= first_in[o] >= 0 || first_out[o] >= 0;
  }
  if (!any)
    return;
  // Looks at the reloads that compute part of an address for another address reload. Each is
  // compared with the first record of its paired kind, and is left alone when fewer than two such
  // records exist.
  for (int i = 0; i < reload_count; i++) {
    reload_record &r = reload_records[i];
    int paired, first;
    if (r.type == RELOAD_FOR_OPADDR_ADDR) {
      paired = RELOAD_FOR_OPERAND_ADDRESS;
      first = first_opaddr;
    } else if (r.type == RELOAD_FOR_INPADDR_ADDRESS && r.opnum < frs.n_ops) {
      // The operand number is checked first because first_in and first_out are filled only below
      // n_ops.
      paired = RELOAD_FOR_INPUT_ADDRESS;
      first = first_in[r.opnum];
    } else if (r.type == RELOAD_FOR_OUTADDR_ADDRESS && r.opnum < frs.n_ops) {
      paired = RELOAD_FOR_OUTPUT_ADDRESS;
      first = first_out[r.opnum];
    } else
      continue;
    if (first < 0)
      continue;
    // A record behind the first one takes the paired kind at once; the two indexes cannot be
    // equal, as the kinds differ.
    if (i > first) {
      r.type = paired;
      continue;
    }
    // A record ahead of the first one changes only if a paired reload after the first uses its
    // value, since the value must then outlast the first.
    for (int j = reload_count - 1; j > first; j--) {
      const reload_record &rj = reload_records[j];
      if (rj.type == paired && rj.reload_in && r.reload_in
          && rtx_mentioned_in_p(r.reload_in, rj.reload_in)) {
        r.type = paired;
        break;
      }
    }
  }
}

bool mergeable_input_kind(int t)
{
  return t == RELOAD_FOR_OPERAND_ADDRESS || t == RELOAD_FOR_OPADDR_ADDR
         || t == RELOAD_FOR_OTHER_ADDRESS;
}

/* Input address reloads that load the same value are merged. */
void merge_input_address_reloads(void)
{
  for (int i = 0; i < reload_count; i++) {
    reload_record &ri = reload_records[i];
    if (!ri.reload_in || ri.reload_out || !mergeable_input_kind(ri.type))
      continue;
    for (int j = 0; j < reload_count; j++) {
      reload_record &rj = reload_records[j];
      if (j == i || !rj.reload_in || rj.reload_out || rj.type != ri.type
          || !reload_same_value_p(ri.reload_in, rj.reload_in) || ri.reload_class != rj.reload_class
          || ri.cant_combine || rj.cant_combine || ri.reload_reg_rtx != rj.reload_reg_rtx)
        continue;
      // The merged record keeps the lower operand number: 2 and 1 give 1.
      if (rj.opnum < ri.opnum)
        ri.opnum = rj.opnum;
      move_replacements(i, j);
      rj.reload_in = nullptr;
    }
  }
}

/* Each reload's mode and register count, and the input reload of a plain
   register copy. */
void finish_records(void)
{
  rtx p = insn_pattern(frs.insn);
  for (int i = 0; i < reload_count; i++) {
    reload_record &r = reload_records[i];
    machine_mode in = (machine_mode) r.in_mode, out = (machine_mode) r.out_mode;
    // The wider mode wins and a tie goes to the input mode: QImode in and DImode out give DImode.
    // A VOIDmode input leaves the output mode.
    r.reload_mode = in != VOIDmode && mode_bytes(in) >= mode_bytes(out) ? in : out;
    r.reg_count = class_max_registers((reg_class) r.reload_class, (machine_mode) r.reload_mode);
  }
  for (int i = 0; i < reload_count; i++) {
    reload_record &r = reload_records[i];
    // The source must be the very rtx being reloaded, not just an equal one. The value can then be
    // loaded straight into the destination.
    if (r.type != RELOAD_FOR_INPUT || p->code != SET || set_dest(p)->code != REG
        || set_src(p) != r.reload_in || !r.reload_in)
      continue;
    int d = reg_number(set_dest(p));
    // The hard register test must precede the shift, as a pseudo's number would run past the class
    // mask. The mode was set by the loop above.
    if (d < FIRST_PSEUDO_REGISTER && ((class_contents[r.reload_class] >> d) & 1)
        && ix86_hard_reg_mode_ok_p(d, (machine_mode) r.reload_mode))
      r.reload_reg_rtx = set_dest(p);
  }
}

} // namespace

/* Plain stores fill the few operands' entries: a library call per array
   would cost more than the stores. */
__attribute__((no_builtin("memset"))) int make_goal_reloads(void)
{
  for (int i = 0; i < frs.n_ops; i++)
    matched_by[i] = operand_reload[i] = -1;
  /* Each pass reads only operand I's own trial, so the matches and the
     wins are settled in one. */
  bool all_win = true;
  for (int i = 0; i < frs.n_ops; i++) {
    operand_trial &g = frs.goal[i];
    // This must read win before match_win is folded into it. An operand that fits only through its
    // match is still noted here, so its partner is later treated as tied and gets no optional
    // reload of its own.
    if (!g.win && g.matches >= 0)
      matched_by[g.matches] = i;
    g.win = g.win || g.match_win;
    all_win &= g.win;
  }
  if (frs.goal_swapped)
    exchange_goal_pair();
  /* Only an alternative with an early clobber has an early operand. */
  if (frs.goal_early)
    for (int i = 0; i < frs.n_ops; i++)
      if (frs.goal[i].early && frs.op_kind[i] != RELOAD_OTHER)
        frs.op_kind[i] =
            lookup_insn_note(frs.insn, REG_UNUSED, frs.ops[i]) ? RELOAD_FOR_INSN : RELOAD_OTHER;
  /* Constants go to memory and operands get reloads only where an
     operand did not win; without optimisation a winning operand gets no
     optional reload either (most insns: the loops would do nothing). */
  if (!all_win)
    place_constants_in_memory();
  // Runs after the exchange and the move of constants to memory, because it copies the operands as
  // they stand.
  list_earlyclobbers();
  if ((!all_win || optimization_level > 0) && !push_operand_reloads())
    return 0;
  substitute_operands();
  /* Without records (most insns) the passes over them change nothing. */
  if (reload_count == 0)
    return frs.replace ? 0 : frs.result;
  if (!frs.goal_early)
    combine_output_reload();
  // The order matters: merging pairs looks for address kinds that settle_kinds rewrites, narrowing
  // relies on the settled kinds and operand numbers, and the input merge compares the final kinds.
  merge_address_pairs();
  settle_kinds();
  narrow_first_of_kind();
  merge_input_address_reloads();
  finish_records();
  return frs.replace ? 0 : frs.result;
}
