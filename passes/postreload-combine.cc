/* passes/postreload-combine.cc: after reload, folding a constant load and
   a register-register addition into the addresses that use the sum, as
   index addressing with the constant in an index register.  Walks the
   insns backwards, recording each hard register's later uses. */
#include "passes/passes.h"
#include "base/base.h"

namespace {

// Walks the insns from last to first, keeping up to six later uses of each hard register, and
// turns X = C; X = X + Y; use of X + D into I = C + D; use of I + Y, which saves one insn.
// combine_register_offset_adds sets up the state and calls combine_walk_insn, which tries the fold
// first and otherwise notes the insn's stores, calls, jumps and uses, in that order. Positions
// (ruids) grow against program order, so a larger one means an earlier insn. Labels and the
// registers live at jump targets limit what may be folded.
enum { COMBINE_USES = 6 };

// The uses array fills from its end, so the valid entries run from use_index to 5: after two uses
// use_index is 4.
struct register_combine_state {
  struct {
    rtx insn;
    rtx *slot;
  } uses[COMBINE_USES];
  int use_index;                /* 6: dead; 0-5: oldest use; -1: unusable */
  // The constant added to the register in all recorded uses. It must be the same throughout,
  // because one changed load has to serve them all.
  rtx common_offset;
  // Position of the store the walk met most recently, which is the nearest one below the current
  // insn.
  int store_ruid;
  // Position of the use the walk met first, which is the last one in program order.
  int use_ruid;
};

} // namespace

static register_combine_state register_combine_states[FIRST_PSEUDO_REGISTER];
static int combine_ruid;
static int last_label_ruid;
static hard_reg_set *label_live_registers;
static int label_live_count;
// Union of the label sets, used when a jump has no single known target.
static hard_reg_set ever_live;

static void note_register_use(rtx *slot, rtx reg, rtx offset, rtx insn)
{
  int r = reg_number(reg);
  if (r >= FIRST_PSEUDO_REGISTER)
    abort_here("postreload");
  int n = ix86_hard_regno_nregs(r, rtx_mode_of(reg));
  // A value spanning several registers is not tracked, so each register it covers becomes
  // unusable.
  if (n > 1) {
    for (int i = r; i < r + n && i < FIRST_PSEUDO_REGISTER; i++)
      register_combine_states[i].use_index = -1;
    return;
  }
  register_combine_state &s = register_combine_states[r];
  // The first use takes index 5 and the sixth index 0; a seventh falls below. Resetting to -1
  // keeps an unusable register unusable however many uses follow.
  if (--s.use_index < 0) {
    s.use_index = -1;
    return;
  }
  if (s.use_index == COMBINE_USES - 1) {
    s.common_offset = offset;
    s.use_ruid = combine_ruid;
  } else if (!rtx_equal_p(offset, s.common_offset)) {
    s.use_index = -1;
    return;
  }
  s.uses[s.use_index].insn = insn;
  s.uses[s.use_index].slot = slot;
}

static void reload_combine_note_use(rtx *slot, rtx insn)
{
  rtx x = *slot;
  switch (x->code) {
  case SET:
    // A register destination is written, not read, so only the source is scanned. A memory
    // destination goes on to the general walk, because the registers in its address are read.
    if (set_dest(x)->code == REG) {
      reload_combine_note_use(&set_src(x), insn);
      return;
    }
    break;
  case USE:
    if (rtx_op(x, 0)->code == REG && rtx_op(x, 0)->integrated) {
      rtx reg = rtx_op(x, 0);
      int r = reg_number(reg);
      for (int i = r; i < r + ix86_hard_regno_nregs(r, rtx_mode_of(reg)) && i < FIRST_PSEUDO_REGISTER; i++)
        register_combine_states[i].use_index = -1;
      return;
    }
    break;
  case CLOBBER:
    if (rtx_op(x, 0)->code == REG) {
      if (reg_number(rtx_op(x, 0)) >= FIRST_PSEUDO_REGISTER)
        abort_here("postreload");
      return;
    }
    break;
  case PLUS:
    // The slot of the whole sum is recorded, so that the fold can replace X + D at once and move D
    // into the constant load.
    if (rtx_op(x, 0)->code == REG && rtx_op(x, 1)->code == CONST_INT) {
      note_register_use(slot, rtx_op(x, 0), rtx_op(x, 1), insn);
      return;
    }
    break;
  case REG:
    note_register_use(slot, x, const0_rtx(), insn);
    return;
  default:
    break;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && rtx_op(x, i))
      reload_combine_note_use(&rtx_op(x, i), insn);
    else if (fmt[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        reload_combine_note_use(&rtx_vec_elt(x, i, j), insn);
  }
}

// Looks beneath one SUBREG and sets OFFSET to the number of hard registers by which the stored
// part starts past the inner one. For anything but a hard register the offset stays 0.
rtx strip_stored_subreg(rtx dest, int *offset)
{
  *offset = 0;
  if (dest->code != SUBREG)
    return dest;
  rtx inner = subreg_inner(dest);
  if (inner->code == REG && reg_number(inner) < FIRST_PSEUDO_REGISTER)
    *offset = subreg_regno_offset(reg_number(inner), rtx_mode_of(inner), subreg_byte(dest),
                                  rtx_mode_of(dest));
  return inner;
}

// Extract and strict-low-part stores leave other bits of the old value in place, so that value
// still matters to the callers. A CLOBBER also gives false.
bool whole_register_set_p(rtx store)
{
  if (store->code != SET)
    return false;
  rtx_code c = rtx_code_of(set_dest(store));
  return c != ZERO_EXTRACT && c != SIGN_EXTRACT && c != STRICT_LOW_PART;
}

static void reload_combine_note_def(rtx dest, rtx store, void *)
{
  int offset;
  machine_mode m = rtx_mode_of(dest);
  dest = strip_stored_subreg(dest, &offset);
  if (dest->code != REG || reg_number(dest) >= FIRST_PSEUDO_REGISTER)
    return;
  int r = reg_number(dest) + offset;
  bool whole = whole_register_set_p(store);
  for (int i = r; i < r + ix86_hard_regno_nregs(r, m) && i < FIRST_PSEUDO_REGISTER; i++) {
    register_combine_states[i].store_ruid = combine_ruid;
    register_combine_states[i].use_index = whole ? COMBINE_USES : -1;
  }
}

static void kill_register(int r)
{
  register_combine_states[r].use_index = COMBINE_USES;
  register_combine_states[r].store_ruid = combine_ruid;
}

static void note_call_and_jump(rtx insn)
{
  if (insn->code == CALL_INSN) {
    // Call-used registers are killed before the usage list is read. An argument register that is
    // also call-used thus ends up unusable, not dead, and keeps the value the call reads.
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (call_used_register_flags[r])
        kill_register(r);
    for (rtx l = call_usage(insn); l; l = list_next(l)) {
      rtx u = list_value(l), reg = rtx_op(u, 0);
      if (reg->code != REG || reg_number(reg) >= FIRST_PSEUDO_REGISTER)
        continue;
      int r = reg_number(reg);
      for (int i = r; i < r + ix86_hard_regno_nregs(r, rtx_mode_of(reg)) && i < FIRST_PSEUDO_REGISTER; i++) {
        if (u->code == CLOBBER)
          kill_register(i);
        else
          register_combine_states[i].use_index = -1;
      }
    }
  } else if (insn->code == JUMP_INSN && insn_pattern(insn)->code != RETURN) {
    hard_reg_set live = ever_live;
    rtx label = jump_label(insn);
    if ((bare_jump_p(insn) || jump_inside_parallel_p(insn)) && label && label->code == CODE_LABEL) {
      int index = label_number(label) - function_first_label_number();
      if (index >= 0 && index < label_live_count)
        live = label_live_registers[index];
    }
    // A value live at the target may have uses there that are not among the recorded slots, so the
    // register must not be folded away.
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if ((live >> r) & 1)
        register_combine_states[r].use_index = -1;
  }
}

static rtx single_set_or_null(rtx insn)
{
  if (!insn || !rtl_insn_code_p(insn))
    return nullptr;
  rtx body = insn_pattern(insn);
  return body->code == PARALLEL ? parallel_single_set(insn, body)
                                : (body->code == SET ? body : nullptr);
}

static rtx previous_nonnote(rtx insn)
{
  for (rtx x = insn_prev(insn); x; x = insn_prev(x))
    if (x->code != NOTE)
      return x;
  return nullptr;
}

static bool in_index_regs(int r) { return (class_contents[INDEX_REGS] >> r) & 1; }

/* The register to hold the constant and the sum to put in the uses. */
static bool choose_index(rtx x, rtx y, rtx plus, int low, int high, rtx *const_reg, rtx *sum)
{
  // If X or Y can already serve as index, the constant stays in X and the existing sum is used as
  // it is.
  if (in_index_regs(reg_number(x)) || in_index_regs(reg_number(y))) {
    *const_reg = x;
    *sum = plus;
    return true;
  }
  const register_combine_state &xs = register_combine_states[reg_number(x)];
  // The replacement must be dead here and not stored before X's last use. With that use at 4, a
  // store at 3 comes after it and is accepted, while one at 6 comes before it and is refused.
  // Neither X nor Y can be picked, as neither is an index register on this path.
  for (int i = low; i <= high; i++)
    if (in_index_regs(i) && register_combine_states[i].use_index == COMBINE_USES
        && register_combine_states[i].store_ruid <= xs.use_ruid
        && ix86_hard_regno_nregs(i, rtx_mode_of(x)) == 1) {
      *const_reg = reg_rtx_for_regno(rtx_mode_of(x), i);
      *sum = make_rtx_ee(PLUS, rtx_mode_of(x), *const_reg, y);
      return true;
    }
  return false;
}

/* The addition X = X + Y at INSN folded into X's recorded uses. */
static bool try_combine_addition(rtx insn, int low, int high)
{
  rtx set = single_set_or_null(insn);
  if (!set || set_dest(set)->code != REG || set_src(set)->code != PLUS)
    return false;
  rtx x = set_dest(set), plus = set_src(set), y = rtx_op(plus, 1);
  int xr = reg_number(x);
  if (xr >= FIRST_PSEUDO_REGISTER || ix86_hard_regno_nregs(xr, rtx_mode_of(x)) != 1
      || y->code != REG || reg_number(y) >= FIRST_PSEUDO_REGISTER
      || !rtx_equal_p(rtx_op(plus, 0), x))
    return false;
  register_combine_state &xs = register_combine_states[xr];
  // A label between the addition and the last use would let another path reach the use without the
  // load. A label takes the ruid of the insn below it, so with the last use at 5 a label just
  // above it is at 5 too; hence equality also refuses.
  if (last_label_ruid >= xs.use_ruid)
    return false;
  rtx prev = previous_nonnote(insn);
  rtx prev_set = single_set_or_null(prev);
  rtx const_reg, sum;
  // The load must directly precede the addition, notes aside, and Y must keep its value up to X's
  // last use. A store to Y in that last insn itself is accepted, since an insn reads its inputs
  // before it writes.
  if (!prev_set || set_src(prev_set)->code != CONST_INT || !rtx_equal_p(set_dest(prev_set), x)
      || xs.use_index < 0 || register_combine_states[reg_number(y)].store_ruid > xs.use_ruid
      || !choose_index(x, y, plus, low, high, &const_reg, &sum))
    return false;
  bool offset = const_int_value(xs.common_offset) != 0;
  // The load and the uses are queued as one group, as changing only some of them would compute
  // wrong addresses. With X = 1000 and uses of X + 4, the load becomes 1004 and the uses become
  // index plus Y.
  validate_change(prev, &set_dest(prev_set), const_reg, 1);
  if (offset)
    validate_change(prev, &set_src(prev_set),
                    make_shared_const_int(const_int_value(set_src(prev_set))
                                          + const_int_value(xs.common_offset)),
                    1);
  for (int k = xs.use_index; k < COMBINE_USES; k++)
    validate_change(xs.uses[k].insn, xs.uses[k].slot, copy_rtx(sum), 1);
  if (!apply_pending_changes())
    return false;
  delete_insn(insn);
  // With a changed constant, these notes would still state the old value. The link is read before
  // its note is removed.
  if (offset)
    for (rtx note = insn_reg_notes(prev), next; note; note = next) {
      next = list_next(note);
      if (note_kind_of_list(note) == REG_EQUAL || note_kind_of_list(note) == REG_EQUIV)
        remove_note(prev, note);
    }
  xs.use_index = COMBINE_USES;
  // Marks the register as written here, so that choose_index does not take it for a sum whose last
  // use lies further down.
  register_combine_states[reg_number(const_reg)].store_ruid = combine_ruid;
  return true;
}

static void record_label_live_registers(void)
{
  int count = label_number_limit() - function_first_label_number();
  if (count < 1)
    count = 1;
  label_live_count = count;
  label_live_registers = (hard_reg_set *) malloc_or_exit(count * sizeof(hard_reg_set));
  memset(label_live_registers, 0, count * sizeof(hard_reg_set));
  ever_live = 0;
  for (int b = n_basic_blocks - 1; b >= 0; b--) {
    basic_block bb = basic_block_at(b);
    if (!bb->first_insn || bb->first_insn->code != CODE_LABEL || !bb->live_at_start)
      continue;
    int index = label_number(bb->first_insn) - function_first_label_number();
    if (index < 0 || index >= count)
      continue;
    hard_reg_set live = 0;
    hard_regs_from_regset(&live, bb->live_at_start);
    compute_use_by_pseudos(&live, bb->live_at_start);
    label_live_registers[index] = live;
    ever_live |= live;
  }
}

static void combine_walk_insn(rtx insn, int low, int high)
{
  // Control does not run through a BARRIER, so registers other than fixed ones count as dead above
  // it, until the jump there marks those live at its target.
  if (insn->code == CODE_LABEL)
    last_label_ruid = combine_ruid;
  else if (insn->code == BARRIER)
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (!fixed_register_flags[r])
        register_combine_states[r].use_index = COMBINE_USES;
  if (!rtl_insn_code_p(insn))
    return;
  combine_ruid++;
  // A folded addition has been deleted, so its stores and uses must not be noted.
  if (try_combine_addition(insn, low, high))
    return;
  // Stores are noted before uses because the walk runs backwards and an insn reads before it
  // writes. In R = R + 1 the other order would let the store wipe out the insn's own use of R.
  for_each_store(insn_pattern(insn), reload_combine_note_def, nullptr);
  note_call_and_jump(insn);
  reload_combine_note_use(&insn_pattern(insn), insn);
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_INC && list_value(note)->code == REG
        && reg_number(list_value(note)) < FIRST_PSEUDO_REGISTER) {
      register_combine_states[reg_number(list_value(note))].store_ruid = combine_ruid;
      register_combine_states[reg_number(list_value(note))].use_index = -1;
    }
}

void combine_register_offset_adds(void)
{
  if (frame_plus_reg_address_ok)
    return;
  int low = -1, high = -1;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (in_index_regs(r)) {
      if (low < 0)
        low = r;
      high = r;
    }
  if (low < 0)
    return;
  record_label_live_registers();
  combine_ruid = last_label_ruid = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    register_combine_states[r].store_ruid = 0;
    register_combine_states[r].use_ruid = 0;
    register_combine_states[r].common_offset = const0_rtx();
    // Fixed registers start unusable; the others count as dead after the last insn.
    register_combine_states[r].use_index = fixed_register_flags[r] ? -1 : COMBINE_USES;
  }
  rtx last = current_first_insn();
  while (last && insn_next(last))
    last = insn_next(last);
  for (rtx insn = last, prev; insn; insn = prev) {
    // The predecessor is read first because the walk may delete the insn.
    prev = insn_prev(insn);
    combine_walk_insn(insn, low, high);
  }
  free(label_live_registers);
  label_live_registers = nullptr;
}
