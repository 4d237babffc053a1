/* passes/reload-push.cc: push_reload, the one maker of reload records:
   sharing with earlier records, SUBREG handling, class narrowing and the
   registers that can be chosen from the operands in advance. */
#include "passes/reload-internal.h"
#include "base/base.h"

// The bound test comes first because the shift needs an in-range bit number: -1 (no register) and
// pseudo numbers simply answer false.
static bool class_has(int cls, int r)
{
  return r >= 0 && r < FIRST_PSEUDO_REGISTER && ((class_contents[cls] >> r) & 1);
}

// Tests r to r+n-1 one by one. An n of 0 gives true, and a range running past the last hard
// register fails through class_has.
static bool class_has_range(int cls, int r, int n)
{
  for (int k = 0; k < n; k++)
    if (!class_has(cls, r + k))
      return false;
  return true;
}

// Answers 1 when the value inside the SUBREG must get a register of its own before the SUBREG can
// be used. prepare_values then pushes a separate reload for the inner value.
int subreg_inner_needs_reload(rtx x, machine_mode mode, int output)
{
  if (x->code != SUBREG)
    return 0;
  rtx inner = subreg_inner(x);
  // A constant or a sum has no register of which a part could be taken.
  if (reload_constant_p(inner) || inner->code == PLUS)
    return 1;
  if (inner->code != REG || reg_number(inner) >= FIRST_PSEUDO_REGISTER)
    return 0;
  if (!ix86_hard_reg_mode_ok_p(hard_regno_of_subreg(x), mode))
    return 1;
  machine_mode im = rtx_mode_of(inner);
  // A narrow store into a wide value whose registers are not 8 bytes each cannot address one word.
  // A 16-byte value in one register gives 16/8 = 2 against 1, so it is reloaded; in two registers
  // 2 equals 2 and it is not.
  return mode_bytes(mode) <= 8 && output && mode_bytes(im) > 8
         && (int) (mode_bytes(im) / 8) != reload_nregs(reg_number(inner), im);
}

// RELOAD_OTHER merges with everything. Inputs, operand addresses and other addresses merge across
// operands, while other types need the same operand: two RELOAD_FOR_OUTPUT records for operands 0
// and 1 stay apart.
static bool mergeable_kinds(int t1, int op1, int t2, int op2)
{
  return t1 == RELOAD_OTHER || t2 == RELOAD_OTHER || (t1 == t2 && op1 == op2)
         || (t1 == RELOAD_FOR_INPUT && t2 == RELOAD_FOR_INPUT)
         || (t1 == RELOAD_FOR_OPERAND_ADDRESS && t2 == RELOAD_FOR_OPERAND_ADDRESS)
         || (t1 == RELOAD_FOR_OTHER_ADDRESS && t2 == RELOAD_FOR_OTHER_ADDRESS);
}

/* The class and chosen-register conditions both sharing searches ask. */
static bool record_class_fits(const reload_record &r, reg_class cls)
{
  // One class must contain the other, because share_record keeps the smaller of the two and two
  // partly overlapping classes would leave it none to choose.
  if (!reg_class_contained_p(cls, (reg_class) r.reload_class)
      && !reg_class_contained_p((reg_class) r.reload_class, cls))
    return false;
  // Sharing keeps a register that was already chosen, so that register must also suit the new
  // request.
  return !r.reload_reg_rtx || class_has(cls, reg_number(r.reload_reg_rtx));
}

// Returns the index of a record that can serve this request too, or reload_count when there is
// none. It may rewrite *in_ptr, so the caller must go on with the value found there afterwards.
int find_mergeable_reload(rtx *in_ptr, rtx out, reg_class cls, reload_type type,
                          int opnum, int dont_share)
{
  rtx in = in_ptr ? *in_ptr : nullptr;
  // An earlyclobbered output is written before the inputs are used up, so it gets a record to
  // itself.
  if (out && is_earlyclobber_operand(out))
    return reload_count;
  for (int i = 0; i < reload_count; i++) {
    const reload_record &r = reload_records[i];
    if (!record_class_fits(r, cls))
      continue;
    // Matching by input asks that the outputs be equal or one of them absent. dont_share blocks
    // this match but not the one by output.
    bool by_in = in && reload_same_value_p(r.reload_in, in) && !dont_share
                 && (!out || !r.reload_out || reload_same_value_p(r.reload_out, out));
    bool by_out = out && reload_same_value_p(r.reload_out, out)
                  && (!in || !r.reload_in || reload_same_value_p(r.reload_in, in));
    if ((by_in || by_out) && !(r.reload_out && is_earlyclobber_operand(r.reload_out))
        && mergeable_kinds(r.type, r.opnum, type, opnum))
      return i;
  }
  // The second search pairs a register with an auto-modified form of itself, which makes sense for
  // a pure input alone.
  if (!in || out)
    return reload_count;
  for (int i = 0; i < reload_count; i++) {
    const reload_record &r = reload_records[i];
    if (!record_class_fits(r, cls) || r.reload_out || !r.reload_in)
      continue;
    // Holds when one side is a register and the other an auto-increment of it, in either order,
    // such as (reg 60) against (post_inc (reg 60)).
    bool inc = (in->code == REG && rtx_class(r.reload_in->code) == 'a'
                && rtx_equal_p(rtx_op(r.reload_in, 0), in))
               || (r.reload_in->code == REG && rtx_class(in->code) == 'a'
                   && rtx_equal_p(rtx_op(in, 0), r.reload_in));
    if (inc && mergeable_kinds(r.type, r.opnum, type, opnum)) {
      // The auto-increment form must survive in the shared record, or its side effect would be
      // lost. The plain register is therefore replaced by the recorded expression before
      // share_record stores it.
      if (in->code == REG)
        *in_ptr = r.reload_in;
      return i;
    }
  }
  return reload_count;
}

/* SUBREGs stripped from X, summing the register offsets of SUBREGs of
   hard registers into *OFFSET. */
static rtx strip_subregs(rtx x, int *offset)
{
  *offset = 0;
  while (x && x->code == SUBREG) {
    rtx inner = subreg_inner(x);
    // With nested SUBREGs just the innermost one sits directly on the register, so it alone adds
    // an offset.
    if (inner->code == REG && reg_number(inner) < FIRST_PSEUDO_REGISTER)
      *offset += subreg_regno_offset(reg_number(inner), rtx_mode_of(inner),
                                     subreg_byte(x), rtx_mode_of(x));
    x = inner;
  }
  return x;
}

// Offers the output's own hard register to carry the input as well, or null when the insn uses it
// elsewhere, the mode does not fit or the class lacks part of it.
static rtx dummy_from_output(rtx real_out, rtx out, int out_off, rtx *in_loc, rtx *out_loc,
                             machine_mode out_mode, reg_class cls)
{
  if (!out || out->code != REG || reg_number(out) >= FIRST_PSEUDO_REGISTER)
    return nullptr;
  int r = reg_number(out) + out_off;
  if (r >= FIRST_PSEUDO_REGISTER)
    return nullptr;
  int n = reload_nregs(r, out_mode);
  rtx saved = in_loc ? *in_loc : nullptr;
  // The input is blanked out during the scan, since a use of the register there is no conflict:
  // that is the value being reloaded. No return may be added before the restore below, or the insn
  // would keep the zero.
  if (in_loc)
    *in_loc = const0_rtx();
  rtx result = nullptr;
  if (ix86_hard_reg_mode_ok_p(r, out_mode)
      && !refers_to_regno_for_reload_p(r, r + n, insn_pattern(reload_insn), out_loc)
      && class_has_range(cls, r, n))
    result = real_out->code == REG ? real_out : reg_rtx_for_regno(out_mode, r);
  if (in_loc)
    *in_loc = saved;
  return result;
}

// Looks for a register the operands already name: first the output's, then an input register that
// dies in the insn. Null leaves the choice to later steps. for_real is the record's index, or
// negative to leave the records untouched.
rtx pick_dummy_reload_register(rtx real_in, rtx real_out, rtx *in_loc, rtx *out_loc,
                               machine_mode in_mode, machine_mode out_mode,
                               reg_class cls, int for_real, int earlyclobber)
{
  // Sizes may differ only within one 8-byte word: 4 against 8 goes on, 8 against 16 gives up.
  if (mode_bytes(in_mode) != mode_bytes(out_mode)
      && (mode_bytes(in_mode) > 8 || mode_bytes(out_mode) > 8))
    return nullptr;
  int out_off, in_off;
  rtx out = strip_subregs(real_out, &out_off);
  rtx in = strip_subregs(real_in, &in_off);
  if (in)
    cls = ix86_reload_class_preference(in, cls);
  rtx value = dummy_from_output(real_out, out, out_off, in_loc, out_loc, out_mode, cls);
  if (!live_registers_known || !in || in->code != REG
      || reg_number(in) >= FIRST_PSEUDO_REGISTER)
    return value;
  // An output register is the better answer unless a REG_UNUSED note says its result is dropped;
  // then the input's register is still tried.
  if (value && !lookup_insn_note(reload_insn, REG_UNUSED, real_out))
    return value;
  int r = reg_number(in) + in_off;
  // The register will also receive the output, so it must be valid in the mode the output is held
  // in.
  machine_mode hold = out && rtx_mode_of(out) != VOIDmode ? rtx_mode_of(out) : out_mode;
  // Without a REG_DEAD note the input register is still needed after the insn, and writing the
  // output to it would destroy a live value.
  if (!lookup_insn_note(reload_insn, REG_DEAD, real_in) || r >= FIRST_PSEUDO_REGISTER
      || fixed_register_flags[r] || !ix86_hard_reg_mode_ok_p(r, hold))
    return value;
  int n = reload_nregs(r, in_mode);
  rtx pattern = insn_pattern(reload_insn);
  // The register is turned down when the output refers to it, the insn stores into it by itself,
  // an earlyclobber would overwrite it before another use, or the class lacks part of it.
  if (refers_to_regno_for_reload_p(r, r + n, out, nullptr)
      || hard_regs_stored_by_pattern(r, r + n, pattern)
      || (earlyclobber && refers_to_regno_for_reload_p(r, r + n, pattern, in_loc))
      || !class_has_range(cls, r, n))
    return value;
  // Reaching this point with the output's register in hand means its result is unused, so the
  // record drops the output and nothing is copied back.
  if (for_real >= 0 && value == real_out)
    reload_records[for_real].reload_out = nullptr;
  return real_in->code == REG ? real_in : reg_rtx_for_regno(in_mode, r);
}

/* Whether the inside of the SUBREG X is reloaded instead. */
static bool reload_inside_subreg_p(rtx x, machine_mode mode, int strict_low, bool input,
                                   rtx out)
{
  // STRICT_LOW lets a SUBREG through that is not the low part; otherwise its register is handled
  // as a SUBREG.
  if (!x || x->code != SUBREG || !(subreg_is_lowpart(x) || strict_low))
    return false;
  rtx inner = subreg_inner(x);
  machine_mode im = rtx_mode_of(inner);
  if (reload_constant_p(inner) || (input && inner->code == PLUS) || strict_low)
    return true;
  // A SUBREG wider than its memory or pseudo would touch bytes beyond the value. For an 8-byte
  // SUBREG of a 4-byte value, the 4-byte value is reloaded instead.
  if ((inner->code == MEM
       || (inner->code == REG && reg_number(inner) >= FIRST_PSEUDO_REGISTER))
      && mode_bytes(mode) > mode_bytes(im))
    return true;
  if (inner->code != REG || reg_number(inner) >= FIRST_PSEUDO_REGISTER)
    return false;
  if (input && out && !subreg_is_lowpart(x))
    return false;
  int r = reg_number(inner);
  return (mode_bytes(mode) <= 8 && mode_bytes(im) > 8
          && (int) (mode_bytes(im) / 8) != reload_nregs(r, im))
         || !ix86_hard_reg_mode_ok_p(hard_regno_of_subreg(x), mode);
}

// Chooses the class for reloading the inner register so that the register at the SUBREG's offset
// is still valid in the outer mode. Other inner values keep the requested class, and a pseudo
// counts as offset 0.
static reg_class inner_subreg_class(rtx x, machine_mode mode, reg_class cls)
{
  rtx inner = subreg_inner(x);
  if (inner->code != REG)
    return cls;
  int r = reg_number(inner);
  int off = r < FIRST_PSEUDO_REGISTER
                ? subreg_regno_offset(r, rtx_mode_of(inner), subreg_byte(x), rtx_mode_of(x))
                : 0;
  return find_valid_class(mode, off, r);
}

// Turns a SUBREG of a hard register into the plain register it denotes, in the outer mode. Null
// and other expressions pass through unchanged.
static rtx subreg_to_hard_reg(rtx x)
{
  if (x && x->code == SUBREG && subreg_inner(x)->code == REG
      && reg_number(subreg_inner(x)) < FIRST_PSEUDO_REGISTER)
    return reg_rtx_for_regno(rtx_mode_of(x), hard_regno_of_subreg(x));
  return x;
}

// Replaces a pseudo that got no hard register but is known to equal a constant by that constant. A
// pseudo that has a hard register stays as it is.
static rtx constant_for_pseudo(rtx x)
{
  if (x && x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER
      && reload_true_regno(x) < 0 && pseudo_equiv_constant
      && pseudo_equiv_constant[reg_number(x)])
    return pseudo_equiv_constant[reg_number(x)];
  return x;
}

/* The checks an asm operand's reload must pass. */
static void check_asm_reload(rtx in, rtx out, machine_mode *in_mode,
                             machine_mode *out_mode, reg_class *cls)
{
  machine_mode mode = mode_bytes(*in_mode) > mode_bytes(*out_mode) ? *in_mode : *out_mode;
  // Integer constants carry no mode, so with no mode on either side the size is unknown. After the
  // error DImode stands in, which lets the rest of the pass go on.
  if (mode == VOIDmode) {
    report_asm_error(reload_insn, "cannot reload integer constant operand in `asm'");
    mode = DImode;
    if (in)
      *in_mode = DImode;
    if (out)
      *out_mode = DImode;
  }
  // One starting register that holds the whole value inside the class is enough to pass.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (ix86_hard_reg_mode_ok_p(r, mode) && class_has(*cls, r)
        && class_has_range(*cls, r, reload_nregs(r, mode)))
      return;
  // A bad constraint comes from the source program, so it is reported instead of aborting, and the
  // class is opened to ALL_REGS so that processing can continue.
  report_asm_error(reload_insn, "impossible register constraint in `asm'");
  *cls = ALL_REGS;
}

// Appends a record and returns its index. Secondary reloads are requested before the slot is taken
// because they may append records themselves; reading reload_count earlier would give an index
// that is then used twice.
static int new_record(rtx in, rtx out, rtx *in_loc, rtx *out_loc, reg_class cls,
                      machine_mode in_mode, machine_mode out_mode, int optional,
                      int opnum, reload_type type)
{
  int sec_icode = NO_INSN_CODE, sec_out = -1;
  if (out && out->code != SCRATCH)
    sec_out = push_secondary_reload(0, out, opnum, optional, cls, out_mode, type, &sec_icode);
  int hr = in ? reload_true_regno(in) : -1;
  // When the input sits in a hard register that cannot be moved straight into the class, the call
  // readies the stack location for the move.
  if (hr >= 0 && ix86_secondary_memory_needed(regno_class_map[hr], cls, in_mode, 1))
    secondary_memory_location(in, in_mode, opnum, type);
  if (reload_count >= MAX_RELOADS)
    reload_abort_full_table("reload_records");
  int i = reload_count++;
  reload_record &r = reload_records[i];
  // The slot may still hold a record from before, so it is cleared before its fields are filled.
  r = reload_record{};
  r.reload_in = in;
  r.reload_out = out;
  r.reload_class = cls;
  r.in_mode = in_mode;
  r.out_mode = out_mode;
  r.optional = optional;
  r.reload_in_reg = in_loc ? *in_loc : nullptr;
  r.reload_out_reg = out_loc ? *out_loc : nullptr;
  r.opnum = opnum;
  r.type = type;
  // Here and in the secondary indexes -1 stands for none, since 0 is a valid number for both
  // registers and records.
  r.spill_regno = -1;
  r.secondary_in_reload = -1;
  r.secondary_out_reload = sec_out;
  r.secondary_in_icode = NO_INSN_CODE;
  r.secondary_out_icode = sec_icode;
  int ho = out ? reload_true_regno(out) : -1;
  if (ho >= 0 && ix86_secondary_memory_needed(cls, regno_class_map[ho], out_mode, 1))
    secondary_memory_location(out, out_mode, opnum, type);
  return i;
}

// Folds a new request into record i so that it serves both: modes widen, the class narrows, and
// the type and operand number are adjusted. Relies on find_mergeable_reload having accepted the
// pair.
static void share_record(int i, rtx in, rtx out, rtx *in_loc, rtx *out_loc, reg_class cls,
                         machine_mode in_mode, machine_mode out_mode, int optional,
                         int opnum, reload_type type)
{
  reload_record &r = reload_records[i];
  // Modes only grow: a 4-byte record asked for 8 bytes becomes 8, and asked for 2 stays at 4.
  if (in_mode != VOIDmode && mode_bytes(in_mode) > mode_bytes((machine_mode) r.in_mode))
    r.in_mode = in_mode;
  if (out_mode != VOIDmode && mode_bytes(out_mode) > mode_bytes((machine_mode) r.out_mode))
    r.out_mode = out_mode;
  if (in) {
    rtx in_reg = in_loc ? *in_loc : nullptr;
    // Two equal but separate copies of the input may each have had their address reloaded. One
    // copy is dropped, and the reloads made for its address are cancelled with it.
    if (r.reload_in && r.reload_in != in && rtx_equal_p(r.reload_in, in)
        && !(r.optional && optional)) {
      // The copy of the lower operand number stays. If the record has it, the new request takes
      // over the recorded input and location.
      if (opnum > r.opnum) {
        cancel_address_reloads(in);
        in = r.reload_in;
        in_reg = r.reload_in_reg;
      } else
        cancel_address_reloads(r.reload_in);
    }
    r.reload_in = in;
    r.reload_in_reg = in_reg;
  }
  if (out) {
    r.reload_out = out;
    r.reload_out_reg = out_loc ? *out_loc : nullptr;
  }
  // If the new class is not the smaller one, the record already has the smaller, as
  // record_class_fits made sure.
  if (reg_class_contained_p(cls, (reg_class) r.reload_class))
    r.reload_class = cls;
  // The merged reload may be skipped only if both requests could be.
  r.optional &= optional;
  // Inputs of operands 1 and 2 remain RELOAD_FOR_INPUT, but differing types, or one type whose
  // operands matter, become RELOAD_OTHER.
  if (r.type != type
      || (r.opnum != opnum && type != RELOAD_FOR_INPUT && type != RELOAD_FOR_OPERAND_ADDRESS
          && type != RELOAD_FOR_OTHER_ADDRESS))
    r.type = RELOAD_OTHER;
  if (opnum < r.opnum)
    r.opnum = opnum;
}

/* A register that dies in the insn can carry an input. */
static void use_dying_register(int i, rtx in, rtx out, rtx *in_loc, machine_mode in_mode,
                               machine_mode out_mode)
{
  reload_record &rec = reload_records[i];
  machine_mode mode = out && mode_bytes(out_mode) > mode_bytes(in_mode) ? out_mode : in_mode;
  rtx pattern = insn_pattern(reload_insn);
  for (rtx note = insn_reg_notes(reload_insn); note; note = list_next(note)) {
    rtx reg = list_value(note);
    if (note_kind_of_list(note) != REG_DEAD || reg->code != REG
        || reg_number(reg) >= FIRST_PSEUDO_REGISTER)
      continue;
    int r = reg_number(reg);
    int n = reload_nregs(r, mode);
    // Compares sizes in 8-byte words: 4 bytes inside 8 gives 1 and 1, while 8 inside 16 gives 1
    // and 2.
    bool same_words = in->code == SUBREG
                      && (mode_bytes(rtx_mode_of(in)) + 7) / 8
                             == (mode_bytes(rtx_mode_of(subreg_inner(in))) + 7) / 8;
    // The dying register must appear in the input and nowhere else in the insn, must not be stored
    // by the insn when there is a separate output, and must be wide and valid enough for both
    // modes.
    if (!rtx_mentioned_in_p(reg, in) || refers_to_regno_for_reload_p(r, r + n, pattern, in_loc)
        || (out && out != in && hard_regs_stored_by_pattern(r, r + n, pattern))
        || !(in != out || same_words) || mode_bytes(mode) > mode_bytes(rtx_mode_of(reg))
        || !ix86_hard_reg_mode_ok_p(r, in_mode) || !ix86_hard_reg_mode_ok_p(r, out_mode))
      continue;
    // Input and output may take different numbers of registers, so the larger count is checked for
    // fixed registers and for the class.
    int m = reload_nregs(r, in_mode);
    if (reload_nregs(r, out_mode) > m)
      m = reload_nregs(r, out_mode);
    bool ok = true;
    for (int k = 0; k < m; k++)
      if (r + k >= FIRST_PSEUDO_REGISTER || fixed_register_flags[r + k]
          || !class_has(rec.reload_class, r + k))
        ok = false;
    if (ok) {
      rec.reload_reg_rtx = reg_rtx_for_regno(mode, r);
      return;
    }
  }
}

/* Auto-modified memory and SUBREGs. */
static void prepare_values(rtx *in, rtx *out, rtx **in_loc, rtx **out_loc, rtx **in_sub,
                           rtx **out_sub, machine_mode *in_mode, machine_mode *out_mode,
                           int strict_low, reg_class cls, int opnum, reload_type type,
                           bool *keep_subreg)
{
  // For one auto-modified memory operand used both ways the address must change once. A
  // pre-modification is left to the load and the store gets the plain address; a post-modification
  // is left to the store.
  if (*in && *out && (*in)->code == MEM && rtx_equal_p(*in, *out)) {
    rtx a = mem_address(*in);
    if (a->code == PRE_DEC || a->code == PRE_INC || a->code == PRE_MODIFY)
      *out = mem_with_equiv_address_unchecked(*in, rtx_op(a, 0));
    else if (a->code == POST_DEC || a->code == POST_INC || a->code == POST_MODIFY)
      *in = mem_with_equiv_address_unchecked(*in, rtx_op(a, 0));
  }
  // Steps into the SUBREG. in_sub remembers the outer location, so that substitution can still
  // rewrite the SUBREG around the replaced value.
  if (reload_inside_subreg_p(*in, *in_mode, strict_low, true, *out)) {
    rtx inner = subreg_inner(*in);
    if (inner->code == MEM && mode_bytes(rtx_mode_of(inner)) > mode_bytes(*in_mode))
      abort_with_location("reload", __LINE__, "push_reload");
    *in_sub = *in_loc;
    *in_loc = &subreg_inner(*in);
    *in = inner;
    *in_mode = rtx_mode_of(inner);
  }
  if (reload_inside_subreg_p(*out, *out_mode, strict_low, false, nullptr)) {
    rtx inner = subreg_inner(*out);
    if (inner->code == MEM && mode_bytes(rtx_mode_of(inner)) > mode_bytes(*out_mode))
      abort_with_location("reload", __LINE__, "push_reload");
    *out_sub = *out_loc;
    *out_loc = &subreg_inner(*out);
    *out = inner;
    *out_mode = rtx_mode_of(inner);
  }
  // The inner value gets its own record before the outer one. keep_subreg then stops push_reload
  // from folding the SUBREG away, as the replacement points inside it.
  if (*in && subreg_inner_needs_reload(*in, *in_mode, 0)) {
    rtx inner = subreg_inner(*in);
    push_reload(inner, nullptr, &subreg_inner(*in), nullptr,
                inner_subreg_class(*in, *in_mode, cls), VOIDmode, VOIDmode, 0, 0, opnum, type);
    *keep_subreg = true;
  }
  if (*out && subreg_inner_needs_reload(*out, *out_mode, 1)) {
    *keep_subreg = true;
    rtx inner = subreg_inner(*out);
    // Storing through the SUBREG changes part of the inner value, so it is passed as input and
    // output both and the rest of it is kept.
    push_reload(inner, inner, &subreg_inner(*out), &subreg_inner(*out),
                inner_subreg_class(*out, *out_mode, cls), VOIDmode, VOIDmode, 0, 0, opnum,
                RELOAD_OTHER);
  }
}

// Records that IN must be loaded into, and OUT stored from, a register of CLS, and returns the
// record's index. The order is fixed: values are normalized, then a record is found or made, then
// locations are noted, then a register from the operands is tried.
int push_reload(rtx in, rtx out, rtx *in_loc, rtx *out_loc, reg_class cls,
                machine_mode in_mode, machine_mode out_mode, int strict_low,
                int optional, int opnum, reload_type type)
{
  if (in && in_mode == VOIDmode)
    in_mode = rtx_mode_of(in);
  if (out && out_mode == VOIDmode)
    out_mode = rtx_mode_of(out);
  in = constant_for_pseudo(in);
  out = constant_for_pseudo(out);
  rtx *in_sub = nullptr, *out_sub = nullptr;
  bool keep_subreg = false;
  prepare_values(&in, &out, &in_loc, &out_loc, &in_sub, &out_sub, &in_mode, &out_mode,
                 strict_low, cls, opnum, type, &keep_subreg);
  // If the input takes part in the output's address, sharing its reload register could spoil that
  // address before the store.
  bool dont_share = in && out && out->code == MEM && (in->code == REG || in->code == MEM)
                    && reg_overlap_mentioned_for_reload_p(in, mem_address(out));
  if (!keep_subreg) {
    in = subreg_to_hard_reg(in);
    out = subreg_to_hard_reg(out);
  }
  if (in)
    cls = ix86_reload_class_preference(in, cls);
  if (reload_insn_is_asm)
    check_asm_reload(in, out, &in_mode, &out_mode, &cls);
  // An empty class can be satisfied only by an optional output reload, which may go without a
  // register.
  if (cls == NO_REGS && !(optional && type == RELOAD_FOR_OUTPUT))
    abort_with_location("reload", __LINE__, "push_reload");
  rtx in_value = in;
  int i = find_mergeable_reload(in ? &in_value : nullptr, out, cls, type, opnum, dont_share);
  in = in_value;
  if (i == reload_count)
    i = new_record(in, out, in_loc, out_loc, cls, in_mode, out_mode, optional, opnum, type);
  else
    share_record(i, in, out, in_loc, out_loc, cls, in_mode, out_mode, optional, opnum, type);
  reload_record &rec = reload_records[i];
  // The value being loaded is no longer what stands in the insn, so the record is marked as not to
  // be combined.
  if (in && (!in_loc || in != *in_loc))
    rec.cant_combine = 1;
  if (make_replacements) {
    if (in_loc)
      append_replacement(in_loc, in_sub, i, in_mode);
    // When both values share one location, the replacement noted for the input covers the output
    // too.
    if (out_loc && out_loc != in_loc)
      append_replacement(out_loc, out_sub, i, out_mode);
  }
  if (in && out && in != out && !rec.reload_reg_rtx) {
    rec.reload_reg_rtx = pick_dummy_reload_register(in, out, in_loc, out_loc, in_mode,
                                                    out_mode, (reg_class) rec.reload_class, i,
                                                    is_earlyclobber_operand(out));
    // If the output register already holds the input, the record names it as its own input, which
    // leaves nothing to load.
    if (rec.reload_reg_rtx && rec.reload_reg_rtx == out
        && (in->code == REG || reload_constant_p(in))
        && find_register_holding_value(in, reload_insn, NO_REGS, reg_number(out),
                                       reload_reg_marks, i, in_mode))
      rec.reload_in = out;
  }
  if (!rec.reload_reg_rtx && in)
    use_dying_register(i, in, out, in_loc, in_mode, out_mode);
  if (out)
    last_output_reload = i;
  return i;
}
