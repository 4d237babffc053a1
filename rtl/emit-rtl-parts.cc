/* rtl/emit-rtl-parts.cc: views of a value in another mode: SUBREGs, low
   and high parts, real and imaginary parts, and the 8-byte words of
   multi-word operands, and SUBREGs resolved into hard registers or
   memory after reload.  The target is little-endian in bytes and words,
   so a low part is always at byte 0. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Gives a value, or a part of it, in another mode, without changing its bits. gen_lowpart_common
// does what needs no new insns and answers null otherwise; gen_lowpart falls back on copying to a
// register or moving a memory reference, and aborts if that fails too. High parts and the 8-byte
// words of wide operands go mainly through simplify_gen_subreg, with constants cut up by their
// target representation. After reload, resolve_operand_subregs walks the operands of an insn and
// alter_subreg replaces each SUBREG found by a hard register, a memory reference or a simpler
// value.
static unsigned words_of(machine_mode mode)
{
  return (mode_bytes(mode) + 7) / 8;
}

static bool integer_like_p(machine_mode mode)
{
  return mode_class(mode) == MODE_CLASS_INT
         || mode_class(mode) == MODE_CLASS_PARTIAL_INT;
}

/* SUBREGs. */

rtx gen_rtx_SUBREG(machine_mode mode, rtx inner, int byte)
{
  unsigned size = mode_bytes(mode);
  // The byte offset must be a multiple of the outer size. The size is tested first, as a mode of
  // size 0 would divide by zero.
  if (size == 0 || byte % size != 0)
    abort_with_location("emit-rtl.c", 456, "gen_rtx_SUBREG");
  return make_rtx_ei(SUBREG, mode, inner, byte);
}

rtx lowpart_subreg_rtx(machine_mode mode, rtx x)
{
  // A constant has no mode of its own, so MODE stands in for the inner mode.
  machine_mode inner = x->mode != VOIDmode ? rtx_mode_of(x) : mode;
  return gen_rtx_SUBREG(mode, x, lowpart_byte_offset(mode, inner));
}

int lowpart_byte_offset(machine_mode, machine_mode)
{
  return 0;
}

int subreg_highpart_offset(machine_mode outer, machine_mode inner)
{
  if (mode_bytes(outer) > mode_bytes(inner))
    rtl_abort("emit-rtl");
  // The high part ends where the inner value ends: 4 bytes out of 8 start at byte 4.
  return mode_bytes(inner) - mode_bytes(outer);
}

// Anything that isn't a SUBREG counts as its own low part. A SUBREG of a value without a mode does
// not.
int subreg_is_lowpart(rtx x)
{
  if (x->code != SUBREG)
    return 1;
  if (subreg_inner(x)->mode == VOIDmode)
    return 0;
  return subreg_byte(x) == lowpart_byte_offset(rtx_mode_of(x),
                                               rtx_mode_of(subreg_inner(x)));
}

int subreg_realpart_p(rtx x)
{
  if (x->code != SUBREG)
    rtl_abort("emit-rtl");
  // The real part comes first, so with 8-byte units bytes 0 to 7 are real and byte 8 begins the
  // imaginary part.
  return (unsigned) subreg_byte(x)
         < mode_unit_bytes(rtx_mode_of(subreg_inner(x)));
}

int subreg_hard_regno(rtx x, int check_mode)
{
  if (x->code != SUBREG || subreg_inner(x)->code != REG)
    rtl_abort("emit-rtl");
  rtx inner = subreg_inner(x);
  // Pseudo and virtual registers have no hard number yet, so they abort here.
  if (reg_number(inner) >= FIRST_VIRTUAL_REGNO)
    rtl_abort("emit-rtl");
  if (check_mode && !rtl_upper_services->hard_reg_mode_ok_p(reg_number(inner), rtx_mode_of(inner)))
    rtl_abort("emit-rtl");
  if (subreg_byte(x) % mode_bytes(rtx_mode_of(x)) != 0)
    rtl_abort("emit-rtl");
  return hard_regno_of_subreg(x);
}

/* Low parts. */

static ereal_value real_of_const_double(rtx x)
{
  ereal_value value;
  // The value lies in the words from slot 1 on, slot 0 being the chain link. memcpy avoids reading
  // those words through a pointer of another type.
  memcpy(&value, &x->fld[1], sizeof value);
  return value;
}

/* The 32-bit target words of a float constant of BITS bits, first word
   lowest; words not produced are zero. */
static void float_constant_words(rtx x, unsigned bits, uint64_t words[4])
{
  ereal_value value = real_of_const_double(x);
  words[0] = words[1] = words[2] = words[3] = 0;
  if (bits == 32)
    words[0] = real_to_sf_word(value);
  else if (bits == 64)
    real_to_df_words(words, value);
  else if ((bits == 96 || bits == 128)
           && (target_flag_word & MASK_128BIT_LONG_DOUBLE))
    real_to_tf_words(words, value);
  else if (bits == 96 || bits == 128)
    real_to_xf_words(words, value);
  else
    rtl_abort("emit-rtl");
}

/* An integer constant X seen in the integer mode MODE. */
static rtx integer_constant_lowpart(machine_mode mode, rtx x)
{
  unsigned bits = mode_bits(mode);
  if (bits >= 128)
    return x;
  // Between 64 and 128 bits there is no single-word form, so the caller gets null.
  if (bits > 64)
    return nullptr;
  int64_t value = x->code == CONST_INT ? const_int_value(x)
                                       : const_double_word(x, 0);
  if (bits == 64)
    return x->code == CONST_INT ? x : make_shared_const_int(value);
  // A CONST_INT must be sign-extended from the top bit of its mode: 0x1ff seen in 8 bits becomes
  // -1, not 255.
  value = sign_extend_to_mode_width(value, mode);
  if (x->code == CONST_INT && const_int_value(x) == value)
    return x;
  return make_shared_const_int(value);
}

// For a DImode extension of an SImode operand, SImode gives the operand itself and HImode the low
// part of the operand. A mode between operand and result in size gives a narrower extension of the
// same kind.
static rtx extension_lowpart(machine_mode mode, rtx x)
{
  rtx op = rtx_op(x, 0);
  if (op->mode == mode)
    return op;
  if (mode_bytes(mode) < mode_bytes(rtx_mode_of(op)))
    return gen_lowpart_common(mode, op);
  if (mode_bytes(mode) < mode_bytes(rtx_mode_of(x)))
    return make_rtx_e((rtx_code) x->code, mode, op);
  return nullptr;
}

// Null means that no low part can be had without emitting insns or changing a memory reference. It
// is an ordinary answer that callers must expect.
rtx gen_lowpart_common(machine_mode mode, rtx x)
{
  machine_mode xmode = rtx_mode_of(x);
  if (xmode == mode)
    return x;
  // Widening is allowed within one word but not into further words: SImode to DImode passes,
  // DImode to TImode doesn't. Constants without a mode skip this test.
  if (xmode != VOIDmode && words_of(xmode) < words_of(mode))
    return nullptr;
  if (mode_class(mode) == MODE_CLASS_FLOAT && xmode != VOIDmode
      && mode_bytes(xmode) < mode_bytes(mode))
    return nullptr;
  if ((x->code == ZERO_EXTEND || x->code == SIGN_EXTEND)
      && integer_like_p(mode))
    return extension_lowpart(mode, x);
  if (x->code == SUBREG || x->code == REG || x->code == CONCAT)
    return simplify_gen_subreg(mode, x, xmode,
                               lowpart_byte_offset(mode, xmode));
  bool int_constant = xmode == VOIDmode
                      && (x->code == CONST_INT || x->code == CONST_DOUBLE);
  if (integer_like_p(mode) && int_constant)
    return integer_constant_lowpart(mode, x);
  // The integer is taken as a bit pattern, not converted: 0x3f800000 becomes 1.0.
  if (mode_class(mode) == MODE_CLASS_FLOAT && mode_bits(mode) == 32
      && x->code == CONST_INT)
    return make_real_constant_rtx(
        mode, real_from_sf_word((uint64_t) const_int_value(x) & 0xffffffff));
  if (mode_class(mode) == MODE_CLASS_FLOAT && mode_bits(mode) == 64
      && int_constant)
    return make_real_constant_rtx(
        mode, real_from_df_word(x->code == CONST_INT ? const_int_value(x)
                                                     : const_double_word(x, 0)));
  if (!integer_like_p(mode) || x->code != CONST_DOUBLE
      || mode_class(xmode) != MODE_CLASS_FLOAT)
    return nullptr;
  // Goes the other way, from floating-point constant to bits. For a double 1.0 the words are 0 and
  // 0x3ff00000, which join to 0x3ff0000000000000.
  uint64_t words[4];
  float_constant_words(x, mode_bits(xmode), words);
  return immed_double_const((int64_t) (words[0] | words[1] << 32),
                            (int64_t) (words[2] | words[3] << 32), mode);
}

rtx gen_lowpart(machine_mode mode, rtx x)
{
  if (rtx part = gen_lowpart_common(mode, x))
    return part;
  switch (x->code) {
  case REG: {
    // The copy is a fresh register, on which the low part that was refused for X is tried again.
    rtx part = gen_lowpart_common(mode, rtl_upper_services->copy_to_new_reg(x));
    if (!part)
      rtl_abort("emit-rtl");
    return part;
  }
  case MEM:
    return mem_at_offset(x, mode, 0, 1, 1);
  case ADDRESSOF: return gen_lowpart(mode, rtl_upper_services->force_into_reg(rtx_mode_of(x), x));
  default:
    rtl_abort("emit-rtl");
  }
}

/* High parts. */

rtx gen_highpart(machine_mode mode, rtx x)
{
  machine_mode xmode = rtx_mode_of(x);
  // A part wider than a word is accepted just when it is one unit of the whole, such as the
  // imaginary half of a wide complex value.
  if (mode_bytes(mode) > 8 && mode_bytes(mode) != mode_unit_bytes(xmode))
    rtl_abort("emit-rtl");
  rtx part = simplify_gen_subreg(mode, x, xmode,
                                 subreg_highpart_offset(mode, xmode));
  if (part && part->code == MEM)
    part = rtl_upper_services->ensure_valid_mem(part);
  if (!part)
    rtl_abort("emit-rtl");
  return part;
}

// For constants, whose own mode is VOIDmode: INNER says how wide the value is meant to be, and
// without it the place of the high part would be unknown. An operand with a mode must agree with
// INNER.
rtx gen_highpart_mode(machine_mode outer, machine_mode inner, rtx x)
{
  if (x->mode != VOIDmode) {
    if (inner != x->mode)
      rtl_abort("emit-rtl");
    return gen_highpart(outer, x);
  }
  rtx part = simplify_gen_subreg(outer, x, inner,
                                 subreg_highpart_offset(outer, inner));
  if (!part)
    rtl_abort("emit-rtl");
  return part;
}

rtx real_part_rtx(machine_mode mode, rtx x)
{
  return gen_lowpart(mode, x);
}

rtx imag_part_rtx(machine_mode mode, rtx x)
{
  // Parts under 64 bits can lie together in one hard register, where the upper one has no register
  // number of its own to name it by.
  if (mode_bits(mode) < 64 && x->code == REG
      && reg_number(x) < FIRST_VIRTUAL_REGNO)
    report_internal_error(
        "can't access imaginary part of complex value in hard register");
  return gen_highpart(mode, x);
}

/* Words of multi-word operands. */

static int64_t sign_extend_32(uint64_t word)
{
  return (int64_t) (int32_t) (uint32_t) word;
}

rtx constant_subword(rtx op, int n, machine_mode mode)
{
  mode_class_kind mclass = mode_class(mode);
  unsigned bits = mode_bits(mode);
  if (mclass == MODE_CLASS_INT && mode_bytes(mode) == 8)
    return op;
  if (mclass == MODE_CLASS_FLOAT && op->code == CONST_DOUBLE && bits >= 32) {
    uint64_t words[4];
    float_constant_words(op, bits == 32 ? 32 : bits == 64 ? 64 : 128, words);
    if (bits == 32)
      return make_shared_const_int(sign_extend_32(words[0]));
    // A double has just word 0, and the wider formats have words 0 and 1.
    if (n < 0 || n > (bits == 64 ? 0 : 1))
      rtl_abort("emit-rtl");
    // Each 64-bit word joins two 32-bit ones, the odd-numbered one on top. The lower one is
    // masked, so that no stray upper bits get into the high half.
    return make_shared_const_int(
        (int64_t) ((uint64_t) sign_extend_32(words[2 * n + 1]) << 32
                   | (words[2 * n] & 0xffffffff)));
  }
  if (op == const0_rtx())
    return op;
  if (mclass == MODE_CLASS_INT
      && (op->code == CONST_INT || op->code == CONST_DOUBLE)) {
    int64_t word;
    // The second word of a single-word constant is its sign: -5 gives -1 and 5 gives 0.
    if (op->code == CONST_INT)
      word = n == 0 ? const_int_value(op) : const_int_value(op) < 0 ? -1 : 0;
    else
      word = n == 0 ? const_double_word(op, 0) : const_double_word(op, 1);
    return make_const_int_in_mode(word, word_machine_mode);
  }
  return nullptr;
}

rtx operand_subword(rtx op, int n, int validate, machine_mode mode)
{
  if (mode == VOIDmode)
    mode = rtx_mode_of(op);
  if (mode == VOIDmode)
    rtl_abort("emit-rtl");
  if (mode != BLKmode && mode_bytes(mode) < 8)
    return nullptr;
  // Words beyond the end read as zero: word 2 of a 16-byte mode needs 24 bytes. BLKmode has no
  // size to test against, so it is exempt.
  if (mode != BLKmode && mode_bytes(mode) < (unsigned) (n + 1) * 8)
    return const0_rtx();
  if (op->code == MEM) {
    rtx word = mem_at_offset(op, word_machine_mode, 8 * n, 0, 1);
    if (!validate)
      return word;
    // Until reload is finished an invalid address can be repaired. Afterwards it can't, so the
    // strict check below answers null instead.
    if (!reload_finished)
      return mem_with_equiv_address(word, mem_address(word));
    if (!strict_address_valid_p(word_machine_mode, mem_address(word)))
      return nullptr;
  }
  return simplify_gen_subreg(word_machine_mode, op, mode, 8 * n);
}

rtx operand_subword_force(rtx op, int n, machine_mode mode)
{
  if (rtx word = operand_subword(op, n, 1, mode))
    return word;
  // A second try with the operand in a fresh register. Block and modeless operands can't be put in
  // one, so they abort.
  if (mode != BLKmode && mode != VOIDmode) {
    op = op->code == REG ? rtl_upper_services->copy_to_new_reg(op)
                         : rtl_upper_services->force_into_reg(mode, op);
    if (rtx word = operand_subword(op, n, 1, mode))
      return word;
  }
  rtl_abort("emit-rtl");
}

rtx lowpart_if_representable(machine_mode mode, rtx x)
{
  if (rtx r = gen_lowpart_common(mode, x))
    return r;
  if (rtx_code_of(x) == MEM) {
    rtx m = mem_at_offset(x, mode, 0, 0, 1);
    // The address isn't repaired here as in gen_lowpart; null tells the caller that no valid
    // reference exists.
    if (!address_ok_for_mode_p(mode, mem_address(m)))
      return nullptr;
    return m;
  }
  return nullptr;
}

/* ---- SUBREG resolution (after reload: hard registers and memory) ---- */

rtx alter_subreg(rtx *location)
{
  rtx x = *location;
  rtx y = subreg_inner(x);
  machine_mode mode = rtx_mode_of(x);
  if (rtx_code_of(y) == MEM) {
    *location = mem_at_offset(y, mode, subreg_byte(x), 0, 1);
    return *location;
  }
  rtx simpler = simplify_subreg(mode, y, rtx_mode_of(y), subreg_byte(x));
  if (simpler) {
    *location = simpler;
    return simpler;
  }
  if (rtx_code_of(y) != REG)
    abort_here("final");
  // Both register numbers are fetched before the node is rewritten, as it can't be read as a
  // SUBREG afterwards.
  int regno = subreg_hard_regno(x, 1);
  int original = reg_original_number(y);
  /* The SUBREG node becomes the REG in place. */
  x->code = REG;
  reg_number(x) = regno;
  reg_original_number(x) = original;
  x->used = 0;
  // The location needs no update, since it already points to this node. Others that share the node
  // see the register too.
  return x;
}

rtx resolve_address_subregs(rtx *location)
{
  rtx x = *location;
  switch (rtx_code_of(x)) {
  case SUBREG:
    return alter_subreg(location);
  case MEM:
    resolve_address_subregs(&mem_address(x));
    break;
  case PLUS:
  case MULT:
    resolve_address_subregs(&rtx_op(x, 0));
    resolve_address_subregs(&rtx_op(x, 1));
    break;
  default:
    break;
  }
  // Read again, because alter_subreg may have put another node here while X still points to the
  // old one.
  return *location;
}

/* An address with no SUBREG in it for certain: a register, or one plus a
   constant (the frame slots). */
static bool plain_address_p(rtx addr)
{
  rtx_code c = rtx_code_of(addr);
  return c == REG
         || (c == PLUS && rtx_code_of(rtx_op(addr, 0)) == REG
             && rtx_code_of(rtx_op(addr, 1)) == CONST_INT);
}

static void resolve_one_location(rtx *location, rtx *operand)
{
  rtx x = *location;
  rtx_code c = rtx_code_of(x);
  if (c == SUBREG)
    x = alter_subreg(location);
  else if (c == MEM) {
    if (!plain_address_p(mem_address(x)))
      resolve_address_subregs(&mem_address(x));
  } else if (c == PLUS || c == MULT)
    x = resolve_address_subregs(location);
  // The record keeps its own copy of the operand, which would go stale when the location gets a
  // new node.
  if (operand)
    *operand = x;
}

// The scan saves extracting the operands of insns without a SUBREG. The result tells whether one
// was found.
bool resolve_operand_subregs_if_any(rtx insn)
{
  if (rtx_code_in_operands_p(insn_pattern(insn), SUBREG)) {
    resolve_operand_subregs(insn);
    return true;
  }
#if ZORB_CHECKING
  // The checking build does the full work anyway and insists that the pattern stays equal, which
  // tests the scan.
  rtx before = copy_rtx(insn_pattern(insn));
  resolve_operand_subregs(insn);
  if (!rtx_equal_p(before, insn_pattern(insn)))
    abort_with_location("final", __LINE__, "resolve_operand_subregs_if_any");
#endif
  return false;
}

void resolve_operand_subregs(rtx insn)
{
  // Fills insn_operand_record with the locations of this insn, so it must come before the loops
  // read them.
  extract_insn_once(insn);
  insn_operand_record_type &r = insn_operand_record;
  for (int i = 0; i < r.operand_count; i++)
    if (r.operand_locations[i])
      resolve_one_location(r.operand_locations[i], &r.operands[i]);
  // Repeats of an operand have locations of their own and must be resolved too, or the copies
  // would no longer match. They have no entry in operands, hence the null.
  for (int i = 0; i < r.dup_count; i++)
    if (r.dup_locations[i])
      resolve_one_location(r.dup_locations[i], nullptr);
}
