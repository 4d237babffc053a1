/* expand/calls-groups.cc: register groups: values passed or returned in
   several registers loaded from and stored into memory, runs of hard
   registers stored into a block, BLK values copied out of registers. */
#include "expand/expand-internal.h"
#include "base/base.h"
#include "tree/tree.h"

/* The first element that names a register (a null first register means
   the value also travels on the stack). */
static int group_start(rtx group)
{
  // A null first element carries no register, so loops over the group begin at 1 and slot 0 of the
  // callers' working arrays stays unset and must not be read. An empty vector gives 0, which makes
  // those loops run no times.
  rtx_vector *v = rtx_vec_op(group, 0);
  return v->count > 0 && !rtx_op(v->elem[0], 0) ? 1 : 0;
}

/* SRC can be read in MODE at byte POS directly (aligned, whole mode). */
static bool aligned_mem_part_p(rtx src, machine_mode mode, int64_t pos, int64_t bytes)
{
  // Alignment is compared in bits while POS and BYTES are in bytes. With a 64-bit alignment, an
  // 8-byte register at byte 8 passes (64 % 64 == 0), but a tail trimmed to 4 bytes fails the last
  // test, since a whole-mode access would touch bytes beyond the value.
  unsigned align = mode_natural_alignment(mode);
  return src->code == MEM && mem_align(src) >= align && (pos * 8) % align == 0
         && bytes == (int64_t) mode_bytes(mode);
}

/* The part of SRC for a register of MODE at byte POS, BYTES long. */
static rtx group_part(rtx src, machine_mode mode, int64_t pos, int64_t bytes, int64_t ssize)
{
  // The part goes into a pseudo, not the final hard register; emit_group_load fills the hard
  // registers once every part is ready.
  if (aligned_mem_part_p(src, mode, pos, bytes)) {
    rtx part = gen_reg_rtx(mode);
    emit_move_insn(part, mem_at_offset(src, mode, pos, 1, 1));
    return part;
  }
  // A CONCAT has no byte addresses, so a part is taken from it only when it covers exactly one
  // half.
  if (src->code == CONCAT) {
    rtx lo = rtx_op(src, 0), hi = rtx_op(src, 1);
    int64_t lo_bytes = mode_bytes(rtx_mode_of(lo));
    rtx half = nullptr;
    if (pos == 0 && bytes == lo_bytes)
      half = lo;
    else if (pos == lo_bytes && bytes == (int64_t) mode_bytes(rtx_mode_of(hi)))
      half = hi;
    if (half)
      return constant_rtx_p(half) || (half->code == REG && rtx_mode_of(half) == mode)
                 ? half
                 : extract_bit_field(half, (unsigned) bytes * 8, 0, 1, nullptr, mode, mode, ssize);
    if (pos != 0)
      abort_with_location("expr", __LINE__, "emit_group_load");
    // A part at byte 0 that matches neither half goes through memory. For two 4-byte halves and
    // one 8-byte register, BYTES is 8 and LO_BYTES is 4, so the whole value is spilled and read
    // back in the register's mode.
    rtx mem = allocate_stack_temp(rtx_mode_of(src), mode_bytes(rtx_mode_of(src)), 0);
    emit_move_insn(mem, src);
    return mem_at_offset(mem, mode, 0, 1, 1);
  }
  if (constant_rtx_p(src) || (src->code == REG && rtx_mode_of(src) == mode))
    return src;
  // The extraction counts in bits: 4 bytes at byte 8 become a 32-bit field at bit 64, widened as
  // unsigned.
  return extract_bit_field(src, (unsigned) bytes * 8, (unsigned) pos * 8, 1, nullptr, mode, mode,
                           ssize);
}

// Loading takes two passes: the first computes each part into a pseudo or constant, the second
// moves them to hard registers. Extracting a part may emit arbitrary insns, which could clobber a
// hard register that was already loaded.
void emit_group_load(rtx group, rtx source, int64_t size)
{
  if (group->code != PARALLEL)
    abort_with_location("expr", __LINE__, "emit_group_load");
  rtx_vector *v = rtx_vec_op(group, 0);
  int start = group_start(group);
  rtx *parts = (rtx *) alloca(sizeof(rtx) * (v->count ? v->count : 1));
  for (int i = start; i < v->count; i++) {
    rtx reg = rtx_op(v->elem[i], 0);
    machine_mode mode = rtx_mode_of(reg);
    int64_t pos = const_int_value(rtx_op(v->elem[i], 1));
    int64_t bytes = mode_bytes(mode);
    // The last register may reach past the value. With SIZE 12 and an 8-byte register at byte 8, 8
    // + 8 > 12 trims BYTES to 4. A negative SIZE turns trimming off; a register that starts at or
    // after the end aborts.
    if (size >= 0 && pos + bytes > size) {
      bytes = size - pos;
      if (bytes <= 0)
        abort_with_location("expr", __LINE__, "emit_group_load");
    }
    rtx src = source;
    // Memory and constants that fit the register's mode (or have none) are used as they stand;
    // other sources are first copied to a pseudo of their own mode.
    if (src->code != MEM
        && (!constant_rtx_p(src) || (rtx_mode_of(src) != mode && rtx_mode_of(src) != VOIDmode))) {
      src = gen_reg_rtx(rtx_mode_of(source) != VOIDmode ? rtx_mode_of(source) : mode);
      emit_move_insn(src, source);
    }
    parts[i] = group_part(src, mode, pos, bytes, size);
  }
  // Pending increments go out here so that none of them lands between the hard register loads and
  // the code that uses them.
  flush_increment_queue();
  for (int i = start; i < v->count; i++)
    emit_move_insn(rtx_op(v->elem[i], 0), parts[i]);
}

/* One register's value into its place. */
static void store_group_part(rtx dst, rtx value, int64_t pos, int64_t size)
{
  machine_mode mode = rtx_mode_of(value);
  int64_t bytes = mode_bytes(mode);
  // Same trimming as in emit_group_load, so that the store leaves bytes past SIZE alone.
  if (size >= 0 && pos + bytes > size)
    bytes = size - pos;
  if (dst->code == CONCAT) {
    // The part goes into the half that holds it, with POS made relative to that half: with 8-byte
    // halves, byte 8 becomes byte 0 of the second. A part across the boundary aborts, which is why
    // emit_group_store diverts such groups through memory beforehand.
    int64_t lo_bytes = mode_bytes(rtx_mode_of(rtx_op(dst, 0)));
    if (pos + bytes <= lo_bytes) {
      dst = rtx_op(dst, 0);
    } else if (pos >= lo_bytes) {
      dst = rtx_op(dst, 1);
      pos -= lo_bytes;
    } else {
      abort_with_location("expr", __LINE__, "emit_group_store");
    }
  }
  if (aligned_mem_part_p(dst, mode, pos, bytes))
    emit_move_insn(mem_at_offset(dst, mode, pos, 1, 1), value);
  else
    store_bit_field(dst, (unsigned) bytes * 8, (unsigned) pos * 8, mode, value, size);
}

/* Whether a register of GROUP holds bytes of both halves of the CONCAT
   DST (a complex float returned in one integer register). */
static bool group_straddles_concat_p(rtx dst, rtx group)
{
  rtx_vector *v = rtx_vec_op(group, 0);
  int64_t lo_bytes = mode_bytes(rtx_mode_of(rtx_op(dst, 0)));
  for (int i = group_start(group); i < v->count; i++) {
    int64_t pos = const_int_value(rtx_op(v->elem[i], 1));
    int64_t bytes = mode_bytes(rtx_mode_of(rtx_op(v->elem[i], 0)));
    // With 4-byte halves, an 8-byte register at byte 0 straddles (0 < 4 and 8 > 4), while 4-byte
    // registers at bytes 0 and 4 do not.
    if (pos < lo_bytes && pos + bytes > lo_bytes)
      return true;
  }
  return false;
}

void emit_group_store(rtx destination, rtx group, int64_t size)
{
  if (group->code != PARALLEL)
    abort_with_location("expr", __LINE__, "emit_group_store");
  rtx_vector *v = rtx_vec_op(group, 0);
  int start = group_start(group);
  rtx *values = (rtx *) alloca(sizeof(rtx) * (v->count ? v->count : 1));
  // The hard registers are copied to pseudos before anything else is emitted, because the stack
  // temporaries and bit-field stores below may need those registers.
  for (int i = start; i < v->count; i++) {
    rtx reg = rtx_op(v->elem[i], 0);
    values[i] = gen_reg_rtx(rtx_mode_of(reg));
    emit_move_insn(values[i], reg);
  }
  flush_increment_queue();
  if (destination->code == PARALLEL) {
    if (rtx_equal_p(destination, group))
      return;
    // Two different groups may split the value at different bytes, so it passes through memory.
    // The recursive call has the temporary as its destination and does not come back to this
    // branch.
    rtx temp = allocate_stack_temp(rtx_mode_of(destination), size, 0);
    emit_group_store(temp, group, size);
    emit_group_load(destination, temp, size);
    return;
  }
  if (destination->code == CONCAT && group_straddles_concat_p(destination, group)) {
    rtx temp = allocate_stack_temp(rtx_mode_of(destination), size, 0);
    emit_group_store(temp, group, size);
    emit_move_insn(destination, temp);
    return;
  }
  rtx dst = destination;
  // A destination that is neither memory nor CONCAT is assembled in a fresh pseudo. Clearing it
  // first gives the bit-field stores a defined value to merge into and leaves zero in bytes that
  // no register covers.
  if (dst->code != MEM && dst->code != CONCAT) {
    dst = gen_reg_rtx(rtx_mode_of(destination));
    emit_move_insn(dst, const0_rtx());
  }
  for (int i = start; i < v->count; i++)
    store_group_part(dst, values[i], const_int_value(rtx_op(v->elem[i], 1)), size);
  flush_increment_queue();
  if (dst->code == REG && dst != destination)
    emit_move_insn(destination, dst);
}

void move_block_from_reg(int first_regno, rtx x, int count, int64_t size)
{
  if (count == 0)
    return;
  // A small block is stored at once when an integer mode has exactly its size, so 4 bytes take one
  // 4-byte store. Other sizes go to the word loop.
  if (size <= 8) {
    machine_mode mode = mode_of_exact_size((unsigned) size * 8, MODE_CLASS_INT, 0);
    if (mode != BLKmode) {
      emit_move_insn(mem_at_offset(x, mode, 0, 1, 1), reg_rtx_for_regno(mode, first_regno));
      return;
    }
  }
  for (int i = 0; i < count; i++) {
    rtx word = operand_subword(x, i, 1, BLKmode);
    if (!word)
      abort_with_location("expr", __LINE__, "move_block_from_reg");
    emit_move_insn(word, reg_rtx_for_regno(DImode, first_regno + i));
  }
}

rtx copy_block_from_reg(rtx target, rtx source, tree type)
{
  int64_t bytes = type_size_bytes_int(type);
  // The copy moves in pieces of the type's alignment, at most a word and at least 8 bits. As
  // alignments are powers of two, a piece never crosses a word boundary.
  unsigned width = type->typ.align < 64 ? type->typ.align : 64;
  if (width == 0)
    width = 8;
  if (!target) {
    tree constant = type_variant_with_quals(type, type_qualifiers(type) | TYPE_QUAL_CONST);
    target = allocate_temp_for_type(constant, 0, 1, 1);
    // The caller gets this temporary back, so it must outlive the current temporary level.
    retain_temp_slots(target);
  }
  machine_mode mode = rtx_mode_of(source);
  // The loop reads whole words, so a narrower source is widened first, by the signedness of the
  // type.
  if (mode != BLKmode && mode_bytes(mode) < 8) {
    source = convert_rtx_to_mode(DImode, source, type->f.unsigned_flag);
    mode = DImode;
  }
  rtx src_word = nullptr, dst_word = nullptr;
  // Both words change only at multiples of 64 bits, the first time at 0. For 12 bytes aligned to
  // 32 bits, B runs 0, 32, 64: two pieces from word 0, then one from word 1.
  for (int64_t b = 0; b < bytes * 8; b += width) {
    if (b % 64 == 0) {
      src_word = operand_subword_force(source, (int) (b / 64), mode);
      dst_word = operand_subword(target, (int) (b / 64), 1, BLKmode);
    }
    rtx piece = extract_bit_field(src_word, width, (unsigned) (b % 64), 1, nullptr, DImode, DImode,
                                  64);
    store_bit_field(dst_word, width, (unsigned) (b % 64), DImode, piece, 64);
  }
  return target;
}
