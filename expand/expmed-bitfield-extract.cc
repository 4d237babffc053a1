/* expand/expmed-bitfield-extract.cc: bit-field extraction: whole modes,
   the extv/extzv patterns, shifts and masks within a unit or by pieces. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

// Emits the insns that read a bit field from a register or memory and zero- or sign-extend it.
// extract_bit_field is the entry and tries its routes in order: a whole-mode access, word-by-word
// extraction for fields over 64 bits, the extv or extzv pattern, and finally shifts and masks. The
// last route, extract_bit_field_in_unit, hands a field that no single unit covers to
// extract_bit_field_in_pieces, which calls it back for each part. Bit positions count from the
// least significant end, and results may come back in a mode that extract_bit_field still has to
// convert.
static bool register_object_p(rtx x)
{
  return x->code == REG || x->code == SUBREG;
}

static int extraction_pattern_code(int kind)
{
  // KIND indexes both arrays: 0 for insv, 1 for extv, 2 for extzv. The static cache keeps a
  // separate slot for each between calls.
  static int cache[3] = {-1, -1, -1};
  static const char *const names[3] = {"insv", "extv", "extzv"};
  return insn_code_by_name(names[kind], &cache[kind]);
}

static rtx shift_op(tree_code code, machine_mode mode, rtx x, unsigned count, rtx target,
                    int is_unsigned)
{
  // A target of another mode cannot take the result directly, so it is dropped and expand_shift
  // chooses a register.
  if (target && rtx_mode_of(target) != mode)
    target = nullptr;
  return expand_shift(code, mode, x, size_int(count), target, is_unsigned);
}

/* TARGET when it is a REG that does not hold the function's value. */
static rtx scratch_register(rtx target)
{
  return target && target->code == REG && !target->integrated ? target : nullptr;
}

/* Sign-extends the low BITSIZE bits of X in MODE by two shifts. */
static rtx sign_extend_field(machine_mode mode, rtx x, unsigned bitsize)
{
  // For a 5-bit field in DImode both shifts are by 59: the left one puts the field's sign bit on
  // top, the arithmetic right one copies it down.
  unsigned count = mode_bits(mode) - bitsize;
  x = shift_op(LSHIFT_EXPR, mode, x, count, nullptr, 0);
  return shift_op(RSHIFT_EXPR, mode, x, count, nullptr, 0);
}

rtx extract_bit_field_in_pieces(rtx object, unsigned bitsize, unsigned bitpos, int is_unsigned)
{
  // Memory is read in units no wider than its alignment, up to 64 bits. With 32-bit alignment, 30
  // bits at position 20 split into 12 bits from unit 0 and 18 from unit 1, the latter shifted left
  // by 12.
  unsigned unit = register_object_p(object) ? 64 : (mem_align(object) < 64 ? mem_align(object)
                                                                            : 64);
  rtx result = nullptr;
  for (unsigned done = 0; done < bitsize;) {
    unsigned offset = (bitpos + done) / unit, pos = (bitpos + done) % unit;
    unsigned size = bitsize - done;
    if (size > 64)
      size = 64;
    if (size > unit - pos)
      size = unit - pos;
    rtx word = object;
    if (object->code == SUBREG) {
      rtx inner = subreg_inner(object);
      // The subword call already selects the word, so the offset is cleared to keep it from being
      // applied twice.
      word = operand_subword_force(inner, (unsigned) subreg_byte(object) / 8 + offset,
                                   rtx_mode_of(inner));
      offset = 0;
    } else if (object->code == REG) {
      word = operand_subword_force(object, offset, rtx_mode_of(object));
      offset = 0;
    }
    // Pieces are extracted unsigned even for a signed field; stray sign bits would spoil the IOR
    // below.
    rtx piece = extract_bit_field_in_unit(DImode, word, offset * unit / 8, size, pos, nullptr, 1);
    done += size;
    if (!result) {
      result = piece;
      continue;
    }
    piece = shift_op(LSHIFT_EXPR, DImode, piece, done - size, nullptr, 1);
    result = expand_binop(DImode, operation_tables[optab_ior], piece, result, nullptr, 1,
                          method_library_widen);
  }
  if (is_unsigned)
    return result;
  // The sign bit lies in the last piece, so extension has to wait until the field is complete.
  return sign_extend_field(DImode, result, bitsize);
}

rtx extract_bit_field_in_unit(machine_mode tmode, rtx object, unsigned offset, unsigned bitsize,
                              unsigned bitpos, rtx target, int is_unsigned)
{
  if (register_object_p(object)) {
    if (bitsize + bitpos > 64)
      return extract_bit_field_in_pieces(object, bitsize, bitpos, is_unsigned);
  } else {
    machine_mode m = best_mode_for_bitfield((int) bitsize, (int) (bitpos + offset * 8),
                                            mem_align(object), word_machine_mode);
    // VOIDmode means that no single access of allowed size and alignment covers the field.
    if (m == VOIDmode)
      return extract_bit_field_in_pieces(object, bitsize, bitpos + offset * 8, is_unsigned);
    unsigned total = mode_bits(m), bytes = total / 8;
    // Whole units contained in BITPOS are moved into the byte offset, leaving BITPOS below the
    // unit size.
    if (bitpos >= total) {
      offset += (bitpos / total) * bytes;
      bitpos -= (bitpos / total) * total;
    }
    // The access is moved down to a unit boundary and the bits skipped are added to BITPOS. In
    // SImode, offset 6 with position 3 becomes offset 4 with position 19.
    bitpos += (offset % bytes) * 8;
    offset -= offset % bytes;
    object = mem_at_offset(object, m, offset, 1, 1);
  }
  machine_mode mode = rtx_mode_of(object);
  if (is_unsigned) {
    rtx value = object;
    if (bitpos != 0)
      value = shift_op(RSHIFT_EXPR, mode, object, bitpos,
                       tmode == mode ? scratch_register(target) : nullptr, 1);
    if (mode != tmode)
      value = convert_rtx_to_mode(tmode, value, 1);
    // A field that reaches the top of the unit needs no mask, because the logical shift already
    // filled with zeros: 5 bits at position 27 of SImode need just the shift by 27.
    if (mode_bits(mode) == bitpos + bitsize)
      return value;
    machine_mode vmode = rtx_mode_of(value);
    rtx into = target && rtx_mode_of(target) == vmode ? target : nullptr;
    return expand_binop(vmode, operation_tables[optab_and], value,
                        bit_mask_constant(vmode, 0, bitsize, 0), into, 1, method_library_widen);
  }
  rtx x = force_into_reg(mode, object);
  // TARGET was meant for a value in TMODE, so it is not offered when the unit has another mode.
  if (mode != tmode)
    target = nullptr;
  machine_mode wide = QImode;
  // The narrowest mode holding the field is enough. Seven bits at position 3 end at bit 10, so
  // HImode serves, with a left shift of 6 and an arithmetic right shift of 9.
  while (mode_bits(wide) < bitpos + bitsize && mode_wider(wide) != VOIDmode)
    wide = mode_wider(wide);
  x = convert_rtx_to_mode(wide, x, 0);
  if (mode_bits(wide) > bitpos + bitsize)
    x = shift_op(LSHIFT_EXPR, wide, x, mode_bits(wide) - bitpos - bitsize,
                 scratch_register(target), 0);
  return shift_op(RSHIFT_EXPR, wide, x, mode_bits(wide) - bitsize, target, 0);
}

/* A field wider than a word, word by word into the target. */
static rtx extract_wide_field(rtx object, unsigned bitsize, unsigned bitnum, int is_unsigned,
                              rtx target, machine_mode mode, int64_t total_size)
{
  rtx result = target && target->code == REG ? target : gen_reg_rtx(mode);
  // The words are stored one at a time; the clobber tells data flow that the old contents do not
  // matter, so the register is not considered live before this point.
  emit_insn_at_end(gen_rtx(CLOBBER, VOIDmode, result));
  unsigned words = (bitsize + 63) / 64, i = 0;
  for (; i < words; i++) {
    rtx part = operand_subword(result, (int) i, 1, mode);
    if (!part)
      abort_here("expmed");
    // A 100-bit field is split into parts of 64 and 36 bits.
    unsigned bits = bitsize - 64 * i < 64 ? bitsize - 64 * i : 64;
    // Each word is fetched unsigned, and a signed field is extended once over the full mode below.
    rtx got = extract_bit_field(object, bits, bitnum + 64 * i, 1, part, mode,
                                word_machine_mode, total_size);
    if (got != part)
      emit_move_insn(part, got);
  }
  if (!is_unsigned)
    return sign_extend_field(mode, result, bitsize);
  for (; i < mode_bytes(mode) / 8; i++)
    emit_move_insn(operand_subword(result, (int) i, 1, mode), const0_rtx());
  return result;
}

/* The memory operand of an extraction pattern at OBJECT (a MEM); null
   abandons the pattern. */
static rtx extraction_memory(int icode, rtx object, unsigned bitsize, unsigned bitnum,
                             unsigned offset, machine_mode maxmode, unsigned *pos)
{
  // If the pattern takes memory directly, it gets a byte reference and POS keeps the caller's
  // position within that byte.
  if (insn_operand_accepts(icode, 1, object, rtx_mode_of(object)))
    return mem_at_offset(object, QImode, offset, 1, 1);
  machine_mode omode = rtx_mode_of(object);
  machine_mode best = (omode == BLKmode || mode_bits(omode) > mode_bits(maxmode))
                          ? best_mode_for_bitfield((int) bitsize, (int) bitnum,
                                                   mem_align(object), maxmode)
                          : omode;
  if (best == VOIDmode)
    return nullptr;
  // The position is recomputed for the loaded unit: bit 37 in SImode units is bit 5 of the unit at
  // byte 4.
  unsigned unit = mode_bits(best);
  *pos = bitnum % unit;
  rtx mem = mem_at_offset(object, best, (bitnum / unit) * mode_bytes(best), 1, 1);
  return force_into_reg(best, mem);
}

/* Extraction through "extv" or "extzv"; null when the pattern
   does not apply or declines (nothing is left emitted then).  *VISIBLE
   is the caller-visible result, *WIDENED its widened form. */
static rtx extract_by_pattern(int kind, rtx object, unsigned bitsize, unsigned bitnum,
                              unsigned offset, unsigned bitpos, rtx target, machine_mode tmode,
                              rtx *visible, rtx *widened)
{
  int icode = extraction_pattern_code(kind);
  // Remembered so that an operand load emitted for a pattern that then declines can be removed
  // again.
  rtx last = current_last_insn();
  machine_mode maxmode = insn_operand_mode(icode, 0);
  rtx op = object;
  unsigned pos = bitpos;
  if (op->code == MEM) {
    int saved_volatile_ok = volatile_mem_ok;
    // The flag is raised for extzv just while the operand is tested and built, and it is restored
    // before the null check so that an early return cannot leave it set.
    if (kind == 2)
      volatile_mem_ok = 1;
    op = extraction_memory(icode, object, bitsize, bitnum, offset, maxmode, &pos);
    volatile_mem_ok = saved_volatile_ok;
    if (!op)
      return nullptr;
  }
  if (op->code == SUBREG && rtx_mode_of(op) != maxmode)
    return nullptr;
  if (op->code == REG && rtx_mode_of(op) != maxmode)
    op = gen_rtx_SUBREG(maxmode, op, 0);
  rtx x = target && !(target->code == MEM && flag_force_mem) ? target : gen_reg_rtx(tmode);
  *visible = x;
  if (rtx_mode_of(x) != maxmode) {
    if (x->code == REG) {
      rtx low = gen_lowpart(maxmode, x);
      // When the pattern's mode is wider than X, this low part is recorded so that
      // extract_bit_field can recognize it and return X itself.
      if (mode_bits(maxmode) > mode_bits(rtx_mode_of(x)))
        *widened = low;
      x = low;
    } else {
      x = gen_reg_rtx(maxmode);
    }
  }
  // A replacement register matches neither *VISIBLE nor *WIDENED, so extract_bit_field converts it
  // like any other result.
  if (!insn_operand_accepts(icode, 0, x, maxmode))
    x = gen_reg_rtx(maxmode);
  rtx pattern = generate_insn_4(icode, shield_from_increment_queue(x, 1), op,
                                make_shared_const_int(bitsize), make_shared_const_int(pos));
  if (pattern) {
    emit_insn_at_end(pattern);
    return x;
  }
  truncate_chain_after(last);
  return nullptr;
}

/* The field as a whole mode; null when it is none. */
static rtx extract_whole_mode(rtx object, unsigned bitsize, unsigned offset, unsigned bitpos,
                              int byte_offset, int is_unsigned, machine_mode mode,
                              machine_mode tmode)
{
  mode_class_kind tclass = mode_class(tmode);
  // Vector results use TMODE itself; otherwise a mode of exactly BITSIZE bits is sought, and a
  // 5-bit field, for instance, has none.
  machine_mode mode1 = (tclass == MODE_CLASS_VECTOR_INT || tclass == MODE_CLASS_VECTOR_FLOAT)
                           ? tmode : mode_of_exact_size(bitsize, tclass, 0);
  unsigned bytes1 = mode1 == BLKmode ? 0 : mode_bytes(mode1);
  // Within a register the field must start at a multiple of its own size: 16 bits may start at
  // byte 2 but not at byte 3.
  if (!(object->code == MEM || (bytes1 != 0 && byte_offset % (int) bytes1 == 0)))
    return nullptr;
  if (!((bitsize >= 64 && bitsize == mode_bits(mode) && bitpos % 64 == 0)
        || (mode1 != BLKmode && bitpos == 0)))
    return nullptr;
  rtx op = object;
  if (object->code == MEM) {
    if (offset != 0 || rtx_mode_of(object) != mode1)
      op = mem_at_offset(object, mode1, offset, 1, 1);
  } else if (rtx_mode_of(object) != mode1) {
    op = gen_rtx_SUBREG(mode1, object, byte_offset);
  }
  return mode1 == mode ? op : convert_rtx_to_mode(tmode, op, is_unsigned);
}

rtx extract_bit_field(rtx object, unsigned bitsize, unsigned bitnum, int is_unsigned, rtx target,
                      machine_mode mode, machine_mode tmode, int64_t total_size)
{
  if (tmode == VOIDmode)
    tmode = mode;
  // A field that is the whole register is returned as the register itself, not as a copy.
  if (object->code == REG && rtx_mode_of(object) == mode && bitnum == 0
      && bitsize == mode_bits(mode))
    return object;
  rtx original = object;
  unsigned offset, bitpos;
  // OFFSET counts bytes for memory but 64-bit words for registers: bit 70 is byte 8, bit 6 in
  // memory and word 1, bit 6 in a register.
  unsigned unit = object->code == MEM ? 8 : 64;
  offset = bitnum / unit;
  bitpos = bitnum % unit;
  while (object->code == SUBREG) {
    offset += (unsigned) subreg_byte(object) / 8;
    object = subreg_inner(object);
  }
  machine_mode omode = rtx_mode_of(object), imode = int_mode_for_mode(omode);
  // Objects of other classes, such as floating point, are accessed through the integer mode of the
  // same size. A BLKmode object has no such mode and must be in memory.
  if (imode == VOIDmode || imode == BLKmode) {
    if (object->code != MEM)
      abort_here("expmed");
  } else if (imode != omode) {
    object = object->code == MEM ? change_address_1(object, imode, mem_address(object), 1)
                                 : gen_lowpart(imode, object);
  }
  if (object->code == MEM) {
    // The alias set and expression are cleared on a copy, so the caller's MEM keeps its own.
    object = copy_rtx_top_level(object);
    assign_mem_alias_set(object, 0);
    assign_mem_expr(object, nullptr);
  }
  int byte_offset = (int) ((bitnum % 64) / 8 + offset * 8);
  if (rtx whole = extract_whole_mode(object, bitsize, offset, bitpos, byte_offset, is_unsigned,
                                     mode, tmode))
    return whole;
  // BITNUM is relative to the object as passed in, so the original goes along; OBJECT may have
  // lost SUBREGs whose offsets were added to OFFSET.
  if (bitsize > 64)
    return extract_wide_field(original, bitsize, bitnum, is_unsigned, target, mode, total_size);
  machine_mode int_mode = int_mode_for_mode(tmode);
  if (int_mode == VOIDmode || int_mode == BLKmode)
    int_mode = int_mode_for_mode(mode);
  if (int_mode == VOIDmode || int_mode == BLKmode)
    abort_here("expmed");
  if (object->code != MEM) {
    // A register wider than a word is narrowed to the DImode word containing the field, after
    // which the word offset is used up.
    if (offset != 0 || mode_bytes(rtx_mode_of(object)) > 8) {
      if (object->code != REG)
        object = force_into_reg(rtx_mode_of(object), object);
      object = gen_rtx_SUBREG(DImode, object, (int) offset * 8);
    }
    offset = 0;
  } else {
    object = shield_from_increment_queue(object, 1);
  }
  int kind = is_unsigned ? 2 : 1;
  machine_mode pmode = mode_for_extraction(kind, 0);
  rtx visible = nullptr, widened = nullptr, result = nullptr;
  // The pattern is tried when its mode can hold the field and, for a register, when the field does
  // not run past that mode's top bit.
  if (pmode != VOIDmode && mode_bits(pmode) >= bitsize
      && !(register_object_p(object) && bitsize + bitpos > mode_bits(pmode)))
    result = extract_by_pattern(kind, object, bitsize, bitnum, offset, bitpos, target, tmode,
                                &visible, &widened);
  if (!result)
    result = extract_bit_field_in_unit(int_mode, object, offset, bitsize, bitpos, target,
                                       is_unsigned);
  if (result == visible || (widened && result == widened))
    return visible;
  machine_mode rmode = rtx_mode_of(result);
  // The result may be in either TMODE or MODE, so callers must be ready for both.
  if (rmode == tmode || rmode == mode)
    return result;
  mode_class_kind tclass = mode_class(tmode);
  if (tclass == MODE_CLASS_INT || tclass == MODE_CLASS_PARTIAL_INT)
    return convert_rtx_to_mode(tmode, result, is_unsigned);
  // For a class such as floating point the bits are reinterpreted, not converted: an SFmode result
  // is brought to SImode and then viewed as SFmode.
  machine_mode same_size = mode_of_size_in_class(mode_bits(tmode), MODE_CLASS_INT);
  return gen_lowpart(tmode, convert_rtx_to_mode(same_size, result, is_unsigned));
}
