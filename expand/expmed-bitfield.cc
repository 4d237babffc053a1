/* expand/expmed-bitfield.cc: bit-field insertion and extraction: whole
   modes, strict-low-part moves, the insv/extv/extzv patterns, and
   open-coded shifts and masks within a unit or piece by piece. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

// Emits the RTL that writes a value into a run of bits of a register or memory object.
// store_bit_field tries a plain move, then a strict-low-part move, then the insv pattern, and
// falls back on the masks and shifts of store_fixed_bit_field. Fields wider than 64 bits are split
// into words that re-enter store_bit_field; fields that fit no single unit go through
// store_bit_field_in_pieces, which hands the parts back to store_fixed_bit_field. A position
// travels as an offset plus a bit number counted from the least significant bit, the offset being
// in bytes for a MEM and in 64-bit words for a register.
static const char *const bitfield_pattern_names[3] = {"insv", "extv", "extzv"};
static int bitfield_pattern_cache[3] = {-1, -1, -1};

static int bitfield_pattern_code(int kind)
{
  return insn_code_by_name(bitfield_pattern_names[kind], &bitfield_pattern_cache[kind]);
}

// VOIDmode is the answer both for operand -1 and for a pattern the target lacks, so callers can
// use it as "not available". A pattern that exists but leaves the operand's mode open reports the
// word mode instead, which keeps the two cases apart.
machine_mode mode_for_extraction(int kind, int operand)
{
  if (kind < 0 || kind > 2)
    abort_here("expmed");
  if (operand == -1)
    return VOIDmode;
  int icode = bitfield_pattern_code(kind);
  if (icode == NO_INSN_CODE)
    return VOIDmode;
  machine_mode mode = insn_operand_mode(icode, operand);
  return mode == VOIDmode ? word_machine_mode : mode;
}

// A shift by 64 is undefined for a 64-bit type, so 64 bits and more take the all-ones constant
// directly. For example 4 gives 0xF and 0 gives 0.
static uint64_t low_bits_mask(unsigned bits)
{
  return bits >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << bits) - 1;
}

// Builds the mask as two 64-bit halves, so bitpos + bitsize may reach 128. With bitpos 8 and
// bitsize 4, low starts as all ones from bit 8 up, is cut to 12 bits and becomes 0xF00, while high
// is 0. The complement inverts both halves and yields the mask that clears the field and keeps its
// neighbours.
rtx bit_mask_constant(machine_mode mode, unsigned bitpos, unsigned bitsize, int complement)
{
  uint64_t low = bitpos < 64 ? ~(uint64_t) 0 << bitpos : 0;
  if (bitpos + bitsize < 64)
    low &= ~(uint64_t) 0 >> (64 - bitpos - bitsize);
  uint64_t high = bitpos <= 64 ? ~(uint64_t) 0 : ~(uint64_t) 0 << (bitpos - 64);
  if (bitpos + bitsize > 64)
    high &= ~(uint64_t) 0 >> (128 - bitpos - bitsize);
  else
    high = 0;
  if (complement) {
    low = ~low;
    high = ~high;
  }
  return immed_double_const((int64_t) low, (int64_t) high, mode);
}

// The constant is cut to bitsize bits before it is shifted, so a negative value cannot spill ones
// above the field. Bits pushed past bit 63 move to the high half: value 5 in 3 bits at position 62
// gives low 1 << 62 and high 1.
rtx shifted_field_constant(machine_mode mode, rtx value, unsigned bitpos, unsigned bitsize)
{
  uint64_t v = (uint64_t) const_int_value(value);
  if (bitsize < 64)
    v &= low_bits_mask(bitsize);
  uint64_t low, high;
  if (bitpos < 64) {
    low = v << bitpos;
    // Position 0 needs its own case because the general formula would shift by 64, which is
    // undefined.
    high = bitpos == 0 ? 0 : v >> (64 - bitpos);
  } else {
    low = 0;
    high = v << (bitpos - 64);
  }
  return immed_double_const((int64_t) low, (int64_t) high, mode);
}

static bool register_object_p(rtx x)
{
  return x->code == REG || x->code == SUBREG;
}

/* The field's unit offset and bit position in *OBJECT, its SUBREGs
   stripped: bytes of a MEM, 64-bit words of anything else. */
static void locate_field(rtx *object, unsigned bitnum, unsigned *offset, unsigned *bitpos)
{
  // The unit is chosen from the object as passed in, before SUBREGs are stripped. Bit 70 of a
  // register is word 1, bit 6; bit 70 of a MEM is byte 8, bit 6.
  unsigned unit = (*object)->code == MEM ? 8 : 64;
  *offset = bitnum / unit;
  *bitpos = bitnum % unit;
  // Nested SUBREGs add up: each one's byte offset is turned into words and added, so the result
  // counts from the start of the innermost object.
  while ((*object)->code == SUBREG) {
    *offset += (unsigned) subreg_byte(*object) / 8;
    *object = subreg_inner(*object);
  }
}

/* OBJECT in the integer mode of its size; a MEM as a shallow copy in
   alias set 0 without an expression, since neighbouring data may be
   touched. */
static rtx integer_view(rtx object)
{
  machine_mode mode = rtx_mode_of(object);
  machine_mode imode = int_mode_for_mode(mode);
  // An object without an integer mode of its size is tolerated only in memory, where a narrower
  // access can still be chosen later.
  if (imode == VOIDmode || imode == BLKmode) {
    if (object->code != MEM)
      abort_here("expmed");
  } else if (imode != mode) {
    object = object->code == MEM ? change_address_1(object, imode, mem_address(object), 1)
                                 : gen_lowpart(imode, object);
  }
  if (object->code == MEM) {
    // The copy comes before the two assignments so that the caller's MEM keeps its own alias set
    // and expression.
    object = copy_rtx_top_level(object);
    assign_mem_alias_set(object, 0);
    assign_mem_expr(object, nullptr);
  }
  return object;
}

/* The memory unit of MODE that holds the field: *OFFSET and *BITPOS
   are normalised so the field starts within it. */
static rtx memory_unit(rtx object, machine_mode mode, unsigned *offset, unsigned *bitpos)
{
  // Whole units in the bit position move into the offset first, then the part of the offset that
  // is not a multiple of the unit moves back into the bit position. With a 32-bit mode, byte 6 and
  // bit 3 become byte 4 and bit 19, both naming bit 51 of the object.
  unsigned total = mode_bits(mode), bytes = total / 8;
  if (*bitpos >= total) {
    *offset += (*bitpos / total) * bytes;
    *bitpos -= (*bitpos / total) * total;
  }
  *bitpos += (*offset % bytes) * 8;
  *offset -= *offset % bytes;
  return mem_at_offset(object, mode, *offset, 1, 1);
}

// Pieces of a MEM are no wider than its known alignment, so no piece straddles an aligned
// boundary.
static unsigned piece_unit(rtx object)
{
  if (register_object_p(object))
    return 64;
  unsigned align = mem_align(object);
  return align < 64 ? align : 64;
}

/* Word OFFSET of a register object (and *OFFSET 0), or the MEM itself. */
static rtx piece_word(rtx object, unsigned *offset)
{
  // The offset is folded into the selected word and reset to 0, because store_fixed_bit_field
  // aborts on a register with a nonzero offset. A MEM keeps its offset for the caller to turn into
  // bytes.
  if (object->code == SUBREG) {
    rtx inner = subreg_inner(object);
    rtx word = operand_subword_force(inner, (unsigned) subreg_byte(object) / 8 + *offset,
                                     rtx_mode_of(inner));
    *offset = 0;
    return word;
  }
  if (object->code == REG) {
    rtx word = operand_subword_force(object, *offset, rtx_mode_of(object));
    *offset = 0;
    return word;
  }
  return object;
}

static rtx and_op(machine_mode mode, rtx a, rtx b, rtx target)
{
  return expand_binop(mode, operation_tables[optab_and], a, b, target, 1, method_library_widen);
}

static rtx ior_op(machine_mode mode, rtx a, rtx b, rtx target)
{
  return expand_binop(mode, operation_tables[optab_ior], a, b, target, 1, method_library_widen);
}

static rtx shift_op(tree_code code, machine_mode mode, rtx x, unsigned count, rtx target,
                    int is_unsigned)
{
  // The target is only a suggestion, so one of another mode is dropped rather than converted.
  if (target && rtx_mode_of(target) != mode)
    target = nullptr;
  return expand_shift(code, mode, x, size_int(count), target, is_unsigned);
}

void store_bit_field_in_pieces(rtx object, unsigned bitsize, unsigned bitpos, rtx value)
{
  unsigned unit = piece_unit(object);
  // A symbolic or other non-integer constant has to become something bits can be extracted from.
  // If no distinct DImode low part exists, it is loaded into a register, in DImode when the
  // constant carries no mode.
  if (value->code != CONST_INT && constant_rtx_p(value)) {
    rtx word = gen_lowpart_common(DImode, value);
    if (!word || word == value) {
      machine_mode vmode = rtx_mode_of(value);
      word = force_into_reg(vmode == VOIDmode ? DImode : vmode, value);
    }
    value = word;
  }
  // Each round takes as much as fits before the next unit boundary. A 40-bit field at bit 20 of
  // memory aligned to 32 bits is stored as 12 bits at bit 20 of unit 0, then 28 bits at bit 0 of
  // unit 1.
  for (unsigned done = 0; done < bitsize;) {
    unsigned offset = (bitpos + done) / unit, pos = (bitpos + done) % unit;
    unsigned size = bitsize - done;
    if (size > 64)
      size = 64;
    if (size > unit - pos)
      size = unit - pos;
    rtx piece;
    // Constant pieces are computed here without emitting code. Pieces that start at bit 64 or
    // above are zero, since shifting a 64-bit value that far is undefined.
    if (value->code == CONST_INT)
      piece = make_shared_const_int(
          (int64_t) ((done >= 64 ? 0 : (uint64_t) const_int_value(value) >> done)
                     & low_bits_mask(size)));
    else
      piece = extract_bit_field_in_unit(DImode, value, 0, size, done, nullptr, 1);
    rtx word = piece_word(object, &offset);
    // The unit offset is converted to bytes for a MEM; for a register piece_word has already made
    // it 0. A register piece ends within its word, so this call does not come back here.
    store_fixed_bit_field(word, offset * unit / 8, size, pos, piece);
    done += size;
  }
}

/* A field value that is not a constant, in MODE, masked when needed, shifted to BITPOS. */
static rtx shifted_field_value(machine_mode mode, rtx value, unsigned bitsize, unsigned bitpos)
{
  machine_mode vmode = rtx_mode_of(value);
  // Masking is unnecessary when the value's mode is exactly as wide as the field, or when the
  // field ends at the top of the mode: for 5 bits at position 27 of a 32-bit mode the shift itself
  // drops the excess. This must be decided from the value's original mode, before the conversion
  // below.
  bool must_mask = mode_bits(vmode) != bitsize && bitpos + bitsize != mode_bits(mode);
  if (vmode != mode) {
    if (register_object_p(value) && mode_bytes(vmode) > mode_bytes(mode))
      value = gen_lowpart(mode, value);
    else
      value = convert_rtx_to_mode(mode, value, 1);
  }
  // Stray bits above the field have to go before the shift, as the later OR would write them over
  // the neighbouring data.
  if (must_mask)
    value = and_op(mode, value, bit_mask_constant(mode, 0, bitsize, 0), nullptr);
  if (bitpos > 0)
    value = shift_op(LSHIFT_EXPR, mode, value, bitpos, nullptr, 1);
  return value;
}

void store_fixed_bit_field(rtx object, unsigned offset, unsigned bitsize, unsigned bitpos,
                           rtx value)
{
  if (register_object_p(object)) {
    if (offset != 0)
      abort_here("expmed");
    // A register is handled one word at a time, so a field that crosses the word boundary is
    // split.
    if (bitsize + bitpos > 64) {
      store_bit_field_in_pieces(object, bitsize, bitpos, value);
      return;
    }
  } else {
    // The object's own mode caps the access width; a MEM without a usable width, or wider than 64
    // bits, is capped at a word instead.
    machine_mode m = rtx_mode_of(object);
    if (mode_bits(m) == 0 || mode_bits(m) > 64)
      m = word_machine_mode;
    m = best_mode_for_bitfield((int) bitsize, (int) (bitpos + offset * 8), mem_align(object), m);
    // No single access can hold the field, so it is split, with the byte offset folded back into
    // the bit position.
    if (m == VOIDmode) {
      store_bit_field_in_pieces(object, bitsize, bitpos + offset * 8, value);
      return;
    }
    object = memory_unit(object, m, &offset, &bitpos);
  }
  machine_mode mode = rtx_mode_of(object);
  bool all_zero = false, all_one = false;
  // A constant can save one of the two operations. For a 4-bit field at bit 8, value 0 needs only
  // the AND that clears 0xF00, value 15 or -1 needs only the OR with 0xF00, and value 10 needs
  // both, the OR using 0xA00.
  if (value->code == CONST_INT) {
    uint64_t v = (uint64_t) const_int_value(value);
    if (bitsize < 64)
      v &= low_bits_mask(bitsize);
    all_zero = v == 0;
    all_one = v == low_bits_mask(bitsize);
    value = shifted_field_constant(mode, make_shared_const_int((int64_t) v), bitpos, bitsize);
  } else {
    value = shifted_field_value(mode, value, bitsize, bitpos);
  }
  // With flag_force_mem set, an object other than a REG is not offered as the target, so the
  // result is computed elsewhere and stored by the final move.
  rtx scratch = (object->code == REG || !flag_force_mem) ? object : nullptr;
  rtx t = object;
  if (!all_one) {
    t = and_op(mode, object, bit_mask_constant(mode, bitpos, bitsize, 1), scratch);
    scratch = t;
  }
  if (!all_zero)
    t = ior_op(mode, t, value, scratch);
  // The move is skipped when the last operation already left its result in the object.
  if (t != object)
    emit_move_insn(object, t);
}

/* OBJECT (SUBREGs stripped) in FIELDMODE. */
static rtx field_in_mode(rtx object, machine_mode fieldmode, unsigned offset, int byte_offset)
{
  if (object->code == MEM)
    return offset != 0 || rtx_mode_of(object) != fieldmode
               ? mem_at_offset(object, fieldmode, offset, 1, 1) : object;
  if (rtx_mode_of(object) == fieldmode)
    return object;
  return gen_rtx_SUBREG(fieldmode, object, byte_offset);
}

/* A strict-low-part move of VALUE into the low FIELDMODE part. */
static bool store_strict_low_part(rtx object, machine_mode fieldmode, int byte_offset, rtx value)
{
  // The lookup comes before any code is emitted, so a false return leaves the insn chain untouched
  // and the caller can try another way.
  int icode = optab_insn_code(operation_tables[optab_movstrict], fieldmode);
  if (icode == NO_INSN_CODE)
    return false;
  if (value->code == CONST_INT || value->code == REG)
    value = gen_lowpart(fieldmode, value);
  else if (value->code != SYMBOL_REF && value->code != LABEL_REF && value->code != CONST)
    value = convert_rtx_to_mode(fieldmode, value, 0);
  if (!insn_operand_accepts(icode, 1, value, fieldmode))
    value = copy_to_mode_reg(fieldmode, value);
  emit_insn_at_end(generate_insn_2(icode, gen_rtx_SUBREG(fieldmode, object, byte_offset), value));
  return true;
}

/* VALUE as the insertion operand in MAXMODE. */
static rtx insertion_value(int icode, machine_mode maxmode, rtx value, unsigned bitsize)
{
  machine_mode vmode = rtx_mode_of(value);
  rtx v = value;
  if (vmode == maxmode) {
  } else if (mode_bits(vmode) >= bitsize) {
    // A narrower mode still covers the field here, so the bits above it do not matter and a SUBREG
    // can stand for the widening. If the value cannot be simplified that way, it is first put in a
    // register.
    if (mode_bytes(vmode) < mode_bytes(maxmode)) {
      v = simplify_subreg(maxmode, value, vmode, 0);
      if (!v)
        v = simplify_gen_subreg(maxmode, force_into_reg(vmode, value), vmode, 0);
    } else {
      /* A symbolic constant (a function's, a label's or an object's
         address) has no low part of its own: the part is taken of a
         register holding it, as when the value is narrower. */
      if (constant_rtx_p(value) && !gen_lowpart_common(maxmode, value))
        value = force_into_reg(vmode, value);
      v = gen_lowpart(maxmode, value);
    }
  } else if (value->code == CONST_INT) {
    // The constant is cut to maxmode and sign-extended, the form in which integer constants of a
    // mode are kept.
    v = make_shared_const_int(sign_extend_to_mode_width(const_int_value(value), maxmode));
  } else if (!constant_rtx_p(value)) {
    // Only a constant may have a mode narrower than the field; any other value would leave field
    // bits undefined.
    abort_here("expmed");
  }
  if (!insn_operand_accepts(icode, 3, v, maxmode))
    v = force_into_reg(maxmode, v);
  return v;
}

/* The insertion pattern; false when it does not apply or
   declines (nothing is left emitted then). */
static bool store_by_insv(rtx object, unsigned bitsize, unsigned bitnum, unsigned offset,
                          unsigned bitpos, machine_mode fieldmode, rtx value, int64_t total_size)
{
  int icode = bitfield_pattern_code(0);
  machine_mode maxmode = mode_for_extraction(0, 3);
  // Remembers the end of the chain, so that insns emitted while preparing the operands can be
  // dropped if the pattern declines.
  rtx last = current_last_insn();
  int saved_volatile_ok = volatile_mem_ok;
  // Lets the operand check accept a volatile MEM. The saved setting is put back on every way out,
  // since the flag is global.
  volatile_mem_ok = 1;
  if (object->code == MEM && !insn_operand_accepts(icode, 0, object, VOIDmode)) {
    machine_mode omode = rtx_mode_of(object);
    machine_mode best = (omode == BLKmode || mode_bits(omode) > mode_bits(maxmode))
                            ? best_mode_for_bitfield((int) bitsize, (int) bitnum,
                                                     mem_align(object), maxmode)
                            : omode;
    if (best == VOIDmode) {
      volatile_mem_ok = saved_volatile_ok;
      return false;
    }
    // The unit is loaded, changed in a register and written back. With a 32-bit unit, bit 45 lies
    // in the unit at byte 4, at bit 13. The nested call gets a register, so it cannot enter this
    // branch again.
    unsigned unit = mode_bits(best);
    rtx mem = mem_at_offset(object, best, (bitnum / unit) * mode_bytes(best), 1, 1);
    rtx reg = copy_to_new_reg(mem);
    store_bit_field(reg, bitsize, bitnum % unit, fieldmode, value, total_size);
    emit_move_insn(mem, reg);
    volatile_mem_ok = saved_volatile_ok;
    return true;
  }
  volatile_mem_ok = saved_volatile_ok;
  rtx op = object;
  if (object->code == MEM)
    op = mem_at_offset(object, QImode, offset, 1, 1);
  else if (object->code == SUBREG)
    op = gen_rtx_SUBREG(maxmode, subreg_inner(object), subreg_byte(object));
  else if (rtx_mode_of(object) != maxmode)
    op = gen_rtx_SUBREG(maxmode, object, 0);
  rtx v = insertion_value(icode, maxmode, value, bitsize);
  rtx pattern = generate_insn_4(icode, op, make_shared_const_int(bitsize),
                                make_shared_const_int(bitpos), v);
  if (pattern) {
    emit_insn_at_end(pattern);
    return true;
  }
  truncate_chain_after(last);
  return false;
}

/* A field wider than a word, word by word from the least
   significant. */
static void store_wide_field(rtx object, unsigned bitsize, unsigned bitnum, rtx value,
                             int64_t total_size)
{
  // The size is rounded up to whole words: a 100-bit field uses a 128-bit mode and is stored as 64
  // and then 36 bits. A constant without a mode is split as if it had this one.
  machine_mode fieldmode = smallest_mode_for_size((bitsize + 63) / 64 * 64, MODE_CLASS_INT);
  machine_mode vmode = rtx_mode_of(value) == VOIDmode ? fieldmode : rtx_mode_of(value);
  for (unsigned i = 0; i * 64 < bitsize; i++) {
    unsigned bits = bitsize - 64 * i < 64 ? bitsize - 64 * i : 64;
    store_bit_field(object, bits, bitnum + 64 * i, word_machine_mode,
                    operand_subword_force(value, (int) i, vmode), total_size);
  }
}

rtx store_bit_field(rtx object, unsigned bitsize, unsigned bitnum, machine_mode fieldmode,
                    rtx value, int64_t total_size)
{
  rtx original = object;
  unsigned offset, bitpos;
  locate_field(&object, bitnum, &offset, &bitpos);
  machine_mode op_mode = mode_for_extraction(0, 3);
  value = shield_from_increment_queue(value, 0);
  if (flag_force_mem)
    value = load_mem_into_reg(value);
  // Matters for registers only, where the offset counts words; field_in_mode ignores it for a MEM.
  int byte_offset = (int) ((bitnum % 64) / 8 + offset * 8);
  unsigned fbytes = mode_bytes(fieldmode);
  // A field that fills its mode can be a plain move. In a register it must also span whole words
  // or the entire object, because a move to a narrower part need not preserve the rest of the
  // word. The test of fbytes guards the modulo against zero.
  if (bitpos == 0 && bitsize == mode_bits(fieldmode)
      && (object->code == MEM
          || ((fbytes >= 8 || fbytes == mode_bytes(rtx_mode_of(object)))
              && fbytes && byte_offset % (int) fbytes == 0))) {
    emit_move_insn(field_in_mode(object, fieldmode, offset, byte_offset), value);
    return value;
  }
  object = integer_view(object);
  if (object->code != MEM && bitpos == 0 && bitsize == mode_bits(fieldmode)
      && store_strict_low_part(object, fieldmode, byte_offset, value))
    return value;
  if (bitsize > 64) {
    // The object goes in with its SUBREGs still on, because each nested call locates its word from
    // the start again.
    store_wide_field(original, bitsize, bitnum, value, total_size);
    return value;
  }
  if (object->code != MEM) {
    // A multiword register is narrowed to the word holding the field, after which the offset must
    // be 0.
    if (offset != 0 || mode_bytes(rtx_mode_of(object)) > 8) {
      if (object->code != REG)
        abort_here("expmed");
      object = gen_rtx_SUBREG(DImode, object, (int) offset * 8);
      offset = 0;
    }
  } else {
    object = shield_from_increment_queue(object, 1);
  }
  // Shifts and masks need an integer, so a value of another class, such as a float, is reread in
  // the word mode.
  if (value->code != CONST_INT && mode_class(rtx_mode_of(value)) != MODE_CLASS_INT
      && rtx_mode_of(value) != VOIDmode)
    value = gen_lowpart(word_machine_mode, value);
  // A one-bit constant skips the pattern, since store_fixed_bit_field does it with a single AND or
  // OR. The width tests also rule out a target without the pattern, and a register field that runs
  // past the pattern's mode.
  bool pattern_fits = rtx_mode_of(value) != BLKmode && !(bitsize == 1 && value->code == CONST_INT)
                      && mode_bits(op_mode) >= bitsize
                      && !(register_object_p(object) && bitsize + bitpos > mode_bits(op_mode));
  if (pattern_fits && store_by_insv(object, bitsize, bitnum, offset, bitpos, fieldmode, value,
                                    total_size))
    return value;
  store_fixed_bit_field(object, offset, bitsize, bitpos, value);
  return value;
}
