/* passes/postreload-adds.cc: after reload, rewriting loads of constants
   into registers of known contents as additions, and a copy followed by
   an addition as one addition, within each stretch between labels. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/base.h"

/* What each hard register is known to hold: a constant (base -1) or the
   value of a base register, as it was at the recorded position, plus an
   offset. */
static int register_contents_luid[FIRST_PSEUDO_REGISTER];
// Hard register the contents are relative to, or -1 when the offset alone is the value. It stands
// for what that register held at the recorded luid, so a later change of the base does not spoil
// the record. Two records can be compared only when luid and base both agree.
static int register_contents_base[FIRST_PSEUDO_REGISTER];
static int64_t register_contents_offset[FIRST_PSEUDO_REGISTER];
static machine_mode register_contents_mode[FIRST_PSEUDO_REGISTER];
// Position of the insn being walked. It starts at 2, so that 0 can mean nothing known and 1 can
// mark constants loaded before the first label.
static int add_rewrite_luid;
// Position of the last label passed. Raising it outdates all older records at once, without a loop
// over the registers.
static int add_rewrite_last_label_luid;

// Wraps VALUE to the width of MODE, so that 64-bit sums compare equal when the register would hold
// the same bits: in an 8-bit mode 255 becomes -1.
static int64_t sign_extend_for_mode(machine_mode mode, int64_t value)
{
  unsigned bits = mode_bits(mode);
  if (bits == 0 || bits >= 64)
    return value;
  return const_int_value(make_const_int_in_mode(value, mode));
}

/* Contents recorded in IN serve a register of mode OUT. */
static bool mode_allows_p(machine_mode in, machine_mode out)
{
  return mode_bytes(in) == mode_bytes(out) || mode_bits(out) <= mode_bits(in);
}

// A record counts only if its luid lies beyond the last label. The 0 that forget_register stores
// fails this test, as the label position starts at 0 and only grows during a walk.
static bool contents_known_p(int r)
{
  return register_contents_luid[r] > add_rewrite_last_label_luid;
}

static bool known_for_p(int r, machine_mode mode)
{
  return contents_known_p(r) && mode_allows_p(register_contents_mode[r], mode);
}

static void forget_register(int r) { register_contents_luid[r] = 0; }

/* The pattern R = R + D, or null.  Only immediates the add patterns take
   as they are: a wider constant would need a register after reload. */
static rtx add_pattern_for(rtx r, rtx d)
{
  int64_t v = const_int_value(d);
  if (v < INT32_MIN || v > INT32_MAX || !have_add2_insn(r, d))
    return nullptr;
  rtx pattern = gen_add2_insn(r, d);
  // Only a SET or a PARALLEL can stand as the pattern of the one insn being rewritten.
  return pattern && (pattern->code == SET || pattern->code == PARALLEL) ? pattern : nullptr;
}

static bool replace_by_addition(rtx insn, rtx r, rtx d)
{
  rtx pattern = add_pattern_for(r, d);
  return pattern && validate_change(insn, &insn_pattern(insn), pattern, 0);
}

/* A load of constant SRC into R, which holds a constant. */
static void rewrite_constant_load(rtx insn, rtx dest, rtx src)
{
  int r = reg_number(dest);
  machine_mode mode = rtx_mode_of(dest);
  // Only a constant record gives a known difference. If R holds 100000 and 100004 is loaded, the
  // delta is 4 and the load can become R = R + 4. The subtraction is unsigned because signed
  // overflow would be undefined.
  if (register_contents_base[r] < 0) {
    rtx delta = make_shared_const_int(
        sign_extend_for_mode(mode, (int64_t) ((uint64_t) const_int_value(src) - (uint64_t) register_contents_offset[r])));
    if (const_int_value(delta) == 0)
      validate_change(insn, &set_src(insn_pattern(insn)), dest, 0);
    else if (expression_cost_estimate(delta, PLUS) < expression_cost_estimate(src, SET))
      replace_by_addition(insn, dest, delta);
  }
  // The record is updated whether or not the insn changed, since R holds SRC afterwards in both
  // cases. This also serves an R that was recorded relative to a base register.
  register_contents_luid[r] = add_rewrite_luid;
  register_contents_mode[r] = mode;
  register_contents_offset[r] = const_int_value(src);
  register_contents_base[r] = -1;
}

static rtx next_nonnote(rtx insn)
{
  for (rtx x = insn_next(insn); x; x = insn_next(x))
    if (x->code != NOTE)
      return x;
  return nullptr;
}

/* A copy of S into R (DEST) that an addition to R follows; the insn to
   continue after, or null when the pair does not apply. */
static rtx rewrite_copy_and_add(rtx insn, rtx dest, int s)
{
  int r = reg_number(dest);
  machine_mode mode = rtx_mode_of(dest);
  rtx next = next_nonnote(insn);
  if (!next || !rtl_insn_code_p(next))
    return nullptr;
  rtx set = insn_pattern(next)->code == PARALLEL ? parallel_single_set(next, insn_pattern(next))
                                                 : insn_pattern(next);
  // Registers are compared by address here: the addition must read and set the very rtx that the
  // copy set.
  if (!set || set->code != SET || set_dest(set) != dest || set_src(set)->code != PLUS
      || rtx_op(set_src(set), 0) != dest || rtx_op(set_src(set), 1)->code != CONST_INT)
    return nullptr;
  rtx k = rtx_op(set_src(set), 1);
  // With R = B + r and S = B + s for one base value B, S + K equals R + (K + s - r). For r = 4, s
  // = 16 and K = 8 the delta is 20, so the addition becomes R = R + 20 and the copy is not needed.
  rtx delta = make_shared_const_int(sign_extend_for_mode(
      mode, (int64_t) ((uint64_t) const_int_value(k) + (uint64_t) register_contents_offset[s]
                      - (uint64_t) register_contents_offset[r])));
  bool done = false;
  if (const_int_value(delta) == 0)
    done = validate_change(next, &set_src(set), dest, 0);
  else if (expression_cost_estimate(delta, PLUS) < 4 + expression_cost_estimate(k, SET))
    done = replace_by_addition(next, dest, delta);
  // The copy goes only once the addition has been rewritten, because the old addition reads the
  // copied value.
  if (done)
    delete_insn(insn);
  // Rewritten or not, the pair leaves S + K in R. Base and luid need no update, as try_rewrite
  // required them to equal those of S.
  register_contents_mode[r] = mode;
  register_contents_offset[r]
      = sign_extend_for_mode(mode, (int64_t) ((uint64_t) const_int_value(k) + (uint64_t) register_contents_offset[s]));
  return next;
}

/* Cases of a SET of a register with known contents; the insn to continue
   after, or null when neither applies. */
static rtx try_rewrite(rtx insn)
{
  rtx body = insn_pattern(insn);
  if (body->code != SET || set_dest(body)->code != REG)
    return nullptr;
  rtx dest = set_dest(body), src = set_src(body);
  int r = reg_number(dest);
  machine_mode mode = rtx_mode_of(dest);
  if (r >= FIRST_PSEUDO_REGISTER || !known_for_p(r, mode))
    return nullptr;
  if (src->code == CONST_INT) {
    rewrite_constant_load(insn, dest, src);
    return insn;
  }
  if (src->code != REG || reg_number(src) >= FIRST_PSEUDO_REGISTER)
    return nullptr;
  int s = reg_number(src);
  // Offsets can be subtracted only if both were recorded against the same base value, which equal
  // luid and base establish. Two constants with the same luid qualify too, both having base -1.
  if (register_contents_luid[r] != register_contents_luid[s]
      || register_contents_base[r] != register_contents_base[s] || !known_for_p(s, mode))
    return nullptr;
  return rewrite_copy_and_add(insn, dest, s);
}

/* The base register and offset that the stored source S gives, or -1. */
static int source_base(rtx s, machine_mode dm, int64_t *offset)
{
  *offset = 0;
  // The number may be that of a pseudo; record_register_store rejects those.
  if (s->code == REG)
    return reg_number(s);
  if (s->code != PLUS || rtx_op(s, 0)->code != REG)
    return -1;
  rtx a = rtx_op(s, 0), b = rtx_op(s, 1);
  if (b->code == CONST_INT) {
    *offset = const_int_value(b);
    return reg_number(a);
  }
  if (b->code != REG || reg_number(b) >= FIRST_PSEUDO_REGISTER || !known_for_p(reg_number(b), dm))
    return -1;
  // When one addend is a known constant, the other is the base: if B holds 8, A + B is A with
  // offset 8.
  if (register_contents_base[reg_number(b)] < 0) {
    *offset = register_contents_offset[reg_number(b)];
    return reg_number(a);
  }
  int ra = reg_number(a);
  if (ra < FIRST_PSEUDO_REGISTER && known_for_p(ra, dm) && register_contents_base[ra] < 0) {
    *offset = register_contents_offset[ra];
    return reg_number(b);
  }
  return -1;
}

static void record_register_store(int r, rtx store, machine_mode m, machine_mode dm)
{
  rtx s = set_src(store);
  if (s->code == CONST_INT) {
    register_contents_base[r] = -1;
    register_contents_offset[r] = const_int_value(s);
    // Constants share one luid per stretch, so that two loaded at different insns still compare in
    // try_rewrite. The main loop keeps that number free by stepping twice at a label: after a
    // label at 7, constants get 8 and the next insn is 9.
    register_contents_luid[r] = add_rewrite_last_label_luid + 1;
    register_contents_mode[r] = m;
    return;
  }
  int64_t offset;
  int b = source_base(s, dm, &offset);
  if (b < 0 || b >= FIRST_PSEUDO_REGISTER) {
    forget_register(r);
    return;
  }
  // A base of unknown contents becomes its own base with offset 0. Doing this before R is recorded
  // lets R = R + 4 work too: R ends with base R and offset 4.
  if (!contents_known_p(b)) {
    register_contents_base[b] = b;
    register_contents_offset[b] = 0;
    register_contents_luid[b] = add_rewrite_luid;
    register_contents_mode[b] = m;
  } else if (!mode_allows_p(register_contents_mode[b], dm)) {
    forget_register(r);
    return;
  }
  register_contents_mode[r] = m;
  // R takes over the base of B, not B itself, so chains stay flat: if B is A + 4, then B + 8 is
  // recorded as A + 12.
  register_contents_luid[r] = register_contents_luid[b];
  register_contents_base[r] = register_contents_base[b];
  register_contents_offset[r] = sign_extend_for_mode(dm, (int64_t) ((uint64_t) offset + (uint64_t) register_contents_offset[b]));
}

static void add_rewrite_note_store(rtx dest, rtx store, void *)
{
  int offset;
  machine_mode m = rtx_mode_of(dest);
  dest = strip_stored_subreg(dest, &offset);
  if (dest->code == MEM) {
    rtx a = mem_address(dest);
    // An auto-modified address changes its register although the insn stores to memory.
    if ((a->code == PRE_INC || a->code == POST_INC || a->code == PRE_DEC || a->code == POST_DEC)
        && rtx_op(a, 0)->code == REG && reg_number(rtx_op(a, 0)) < FIRST_PSEUDO_REGISTER)
      forget_register(reg_number(rtx_op(a, 0)));
    return;
  }
  if (dest->code != REG || reg_number(dest) >= FIRST_PSEUDO_REGISTER)
    return;
  int r = reg_number(dest) + offset;
  int n = ix86_hard_regno_nregs(r, m);
  if (n == 1 && whole_register_set_p(store)) {
    record_register_store(r, store, m, rtx_mode_of(dest));
    return;
  }
  for (int i = r; i < r + n && i < FIRST_PSEUDO_REGISTER; i++)
    forget_register(i);
}

static void note_insn_effects(rtx insn)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_INC && list_value(note)->code == REG
        && reg_number(list_value(note)) < FIRST_PSEUDO_REGISTER)
      forget_register(reg_number(list_value(note)));
  for_each_store(insn_pattern(insn), add_rewrite_note_store, nullptr);
  if (insn->code == CALL_INSN)
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (call_used_register_flags[r])
        forget_register(r);
}

void rewrite_constant_loads_as_adds(rtx first)
{
  // The tables are static, so luids left from an earlier run could pass for current ones.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    register_contents_luid[r] = 0;
  add_rewrite_last_label_luid = 0;
  add_rewrite_luid = 2;
  for (rtx insn = first; insn; insn = insn_next(insn), add_rewrite_luid++) {
    if (insn->code == CODE_LABEL) {
      add_rewrite_last_label_luid = add_rewrite_luid;
      add_rewrite_luid++;
      continue;
    }
    if (!rtl_insn_code_p(insn))
      continue;
    // try_rewrite has already recorded the result when it returns an insn. After a copy and
    // addition the walk resumes behind the addition.
    if (rtx resume = try_rewrite(insn)) {
      insn = resume;
      continue;
    }
    note_insn_effects(insn);
  }
}
