/* config/i386/i386-string.cc: block copies, block clears and string
   lengths as inline string instructions, or refused for a library call,
   by the count, the alignment and the tuning. */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/base.h"

namespace {

// Emits RTL for block copies, block clears and string lengths as x86 string instructions, or
// returns 0 so that the caller falls back to a library call. A copy or clear first condenses its
// count and alignment into a plan, which picks a byte-wise repeat, a constant-count sequence or a
// general form with alignment prologue, main loop and tail. One set of step and repeat operations
// serves both copy and clear, told apart by a null source. String lengths use either a repeated
// byte scan or a word-at-a-time scan whose result is the end pointer minus the start.
rtx cint(int64_t v)
{
  return make_shared_const_int(v);
}

bool single_string_processor_p()
{
  return tune_holds(m_386 | m_pent4);
}

/* What a block operation knows of its count and alignment. */
struct block_plan {
  int64_t count;                /* 0: not constant */
  int64_t align;
  machine_mode counter_mode;
  // Tells a constant count of 0 from an unknown one, since count is 0 in both cases.
  bool constant;
};

block_plan plan_block(rtx count_rtx, rtx align_rtx, int64_t forced_align)
{
  block_plan p;
  p.constant = count_rtx->code == CONST_INT;
  p.count = p.constant ? const_int_value(count_rtx) : 0;
  // An alignment that is not constant becomes 0, which fails every minimum tested later and so
  // gets the full run-time alignment code.
  p.align = align_rtx->code == CONST_INT ? const_int_value(align_rtx) : 0;
  // Both callers pass a forced value above 8, so under this flag a constant count takes the cheap
  // form and an unknown one gets no alignment prologue.
  if (target_flag_word & MASK_NO_ALIGN_STRINGOPS)
    p.align = forced_align;
  // A constant that fits in 32 unsigned bits is counted in SImode whatever the mode of its rtx;
  // repeat widens the counter to DI later.
  p.counter_mode = count_rtx->mode == SImode || (p.constant && fits_zimm32_p(count_rtx))
                       ? SImode : DImode;
  return p;
}

bool byte_case_p(const block_plan &p)
{
  // A constant multiple of 4 is left to the cheap form, which can then use wider units with no
  // byte tail when optimizing for size.
  return (!optimization_level || optimizing_for_size) && (!p.constant || (p.count & 3));
}

bool cheap_case_p(const block_plan &p)
{
  // A constant count that fails this test is at least 64 with alignment below 8, which
  // general_block relies on when it omits its short-count check.
  return p.constant && (p.align >= 8 || optimizing_for_size || p.count < 64);
}

void place_label(rtx label)
{
  emit_label_at_end(label);
  // The count is set by hand to 1, so a label placed here must be the target of exactly one jump.
  label_use_count(label) = 1;
}

/* The steps of one element: a single move of the source or a store of
   the zero register's low part. */
struct block_ops {
  rtx dest, src, zero;          /* src null for a clear */
  // Moves SIZE bytes (4, 2 or 1). Successive steps rely on the address registers advancing past
  // what was just written, so a step never takes an offset.
  void step(int size) const
  {
    if (src) {
      emit(size == 4 ? gen_strmovsi(dest, src) : size == 2 ? gen_strmovhi(dest, src)
                                                           : gen_strmovqi(dest, src));
      return;
    }
    machine_mode m = size == 4 ? SImode : size == 2 ? HImode : QImode;
    // The zero register must be at least SIZE bytes wide; callers choose its mode to suit the
    // sizes they will ask for.
    rtx part = gen_rtx_SUBREG(m, zero, 0);
    emit(size == 4 ? gen_strsetsi(dest, part) : size == 2 ? gen_strsethi(dest, part)
                                                          : gen_strsetqi(dest, part));
  }
  // COUNT is in units of CHUNK bytes, not in bytes. The address registers are passed as both
  // outputs and inputs, so they end just past the block and a following step continues from there.
  void repeat(rtx count, int chunk) const
  {
    rtx count_di = ix86_widen_to_pointer_mode(count);
    if (src) {
      auto rep = chunk == 8 ? gen_rep_movdi_rex64 : chunk == 4 ? gen_rep_movsi_rex64
                                                              : gen_rep_movqi_rex64;
      emit(rep(dest, src, count_di, dest, src, count_di));
    } else {
      auto rep = chunk == 8 ? gen_rep_stosdi_rex64 : chunk == 4 ? gen_rep_stossi_rex64
                                                               : gen_rep_stosqi_rex64;
      emit(rep(dest, count_di, zero, dest, count_di));
    }
  }
};

// Splits a constant count into whole chunks and a tail of at most one step per size. With 8-byte
// chunks, 23 gives a repeat of 23 >> 3 = 2 (16 bytes), then steps of 4, 2 and 1.
void cheap_block(const block_plan &p, const block_ops &ops)
{
  int chunk = optimizing_for_size ? 4 : 8;
  int shift = chunk == 4 ? 2 : 3;
  // Below one chunk the repeat is left out altogether; a count of 0 emits nothing here.
  if (p.count & ~(int64_t) (chunk - 1))
    ops.repeat(target_expander->force_into_reg(p.counter_mode, cint(p.count >> shift)), chunk);
  // With 4-byte chunks the repeat has already covered this bit.
  if (chunk == 8 && (p.count & 4))
    ops.step(4);
  if (p.count & 2)
    ops.step(2);
  if (p.count & 1)
    ops.step(1);
}

/* The alignment prologue, the 8-byte main loop and the tail. */
void general_block(const block_plan &p, rtx count_rtx, const block_ops &ops)
{
  if (single_string_processor_p())
    emit(gen_cld());
  rtx counter = target_expander->copy_to_mode_reg(p.counter_mode, count_rtx);
  rtx skip = nullptr;
  // The prologue can consume up to 7 bytes, so an unknown count of 7 or less jumps straight to the
  // tail. Constant counts reaching this point are large enough without the check.
  if (!p.constant && p.align < 8) {
    skip = new_code_label();
    target_expander->emit_cmp_and_jump_insns(counter, cint(7), LEU, nullptr, p.counter_mode, 1,
                                             skip);
  }
  // Aligns the destination, not the source, to 8 by testing address bits 1, 2 and 4 in rising
  // order. A destination ending in 1 with 8 bytes to go takes steps of 1, 2 and 4, leaving a
  // counter of 1, a main loop of 0 repeats and a 1-byte tail.
  for (int bit = 1; bit <= 4; bit <<= 1)
    if (p.align <= bit) {
      rtx label = ix86_emit_align_test(ops.dest, bit);
      ops.step(bit);
      ix86_emit_counter_decrement(counter, bit);
      place_label(label);
    }
  if (!single_string_processor_p())
    emit(gen_cld());
  rtx loop_count = gen_reg_rtx(DImode);
  // The shifted value goes to a new register because the tail still tests the low three bits of
  // counter.
  emit(gen_lshrdi3(loop_count, ix86_widen_to_pointer_mode(counter), cint(3)));
  ops.repeat(loop_count, 8);
  if (skip)
    place_label(skip);
  for (int bit = 4; bit >= 1; bit >>= 1) {
    // A bit below the known alignment was never touched by the prologue, so the original constant
    // decides it now. With alignment 4 and count 70, the 2-byte step is certain, but bit 4 depends
    // on whether the prologue took 4 bytes and is tested at run time.
    if (p.align > bit && p.constant) {
      if (p.count & bit)
        ops.step(bit);
    } else {
      rtx label = ix86_emit_align_test(counter, bit);
      ops.step(bit);
      place_label(label);
    }
  }
}

/* Gives the MEMs at the two address registers the attributes of the
   MEMs they stand for. */
void copy_mem_attrs_in(rtx x, rtx dest, rtx src, rtx dest_reg, rtx src_reg)
{
  // Registers are matched by identity, so the caller must pass the very rtx objects used to build
  // the insns.
  if (x->code == MEM && (mem_address(x) == dest_reg || mem_address(x) == src_reg)) {
    rtx from = mem_address(x) == dest_reg ? dest : src;
    x->volatil = from->volatil;
    x->in_struct = from->in_struct;
    x->frame_related = from->frame_related;
    x->unchanging = from->unchanging;
    x->jump_flag = from->jump_flag;
    mem_attrs(x) = mem_attrs(from);
    return;
  }
  const char *format = rtx_format(rtx_code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && x->fld[i].x)
      copy_mem_attrs_in(x->fld[i].x, dest, src, dest_reg, src_reg);
    else if (format[i] == 'E' && x->fld[i].v)
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        copy_mem_attrs_in(rtx_vec_elt(x, i, j), dest, src, dest_reg, src_reg);
  }
}

}  // namespace

void ix86_copy_string_mem_attrs(rtx insns, rtx dest, rtx src, rtx dest_reg, rtx src_reg)
{
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      copy_mem_attrs_in(insn_pattern(insn), dest, src, dest_reg, src_reg);
}

int ix86_expand_movstr(rtx dest, rtx src, rtx count_rtx, rtx align_rtx)
{
  // Insns are collected in a sequence so that attributes can be copied onto this expansion alone,
  // and so that a refusal can drop what was already emitted.
  begin_sequence();
  block_plan p = plan_block(count_rtx, align_rtx, 64);
  block_ops ops{target_expander->copy_to_mode_reg(DImode, mem_address(dest)),
                target_expander->copy_to_mode_reg(DImode, mem_address(src)), nullptr};
  emit(gen_cld());
  if (byte_case_p(p)) {
    ops.repeat(count_rtx, 1);
  } else if (cheap_case_p(p)) {
    cheap_block(p, ops);
  } else if (!(target_flag_word & MASK_INLINE_ALL_STRINGOPS) && p.align < 8) {
    finish_sequence();
    return 0;
  } else {
    general_block(p, count_rtx, ops);
  }
  // The head of the chain has to be read before the sequence is closed.
  rtx insns = current_first_insn();
  finish_sequence();
  // The string patterns were given bare address registers, so their MEMs lack the volatility and
  // other attributes of the caller's operands until this copies them.
  ix86_copy_string_mem_attrs(insns, dest, src, ops.dest, ops.src);
  if (insns)
    emit_insn_chain_at_end(insns);
  return 1;
}

int ix86_expand_block_clear(rtx dest, rtx count_rtx, rtx align_rtx)
{
  block_plan p = plan_block(count_rtx, align_rtx, 32);
  block_ops ops{target_expander->copy_to_mode_reg(DImode, mem_address(dest)), nullptr, nullptr};
  emit(gen_cld());
  if (byte_case_p(p)) {
    ops.zero = target_expander->force_into_reg(QImode, const0_rtx());
    ops.repeat(count_rtx, 1);
    return 1;
  }
  if (cheap_case_p(p)) {
    // The width matches the chunk cheap_block will repeat: 4 bytes when optimizing for size,
    // otherwise 8.
    ops.zero = target_expander->force_into_reg(optimizing_for_size ? SImode : DImode, const0_rtx());
    cheap_block(p, ops);
    return 1;
  }
  if (!(target_flag_word & MASK_INLINE_ALL_STRINGOPS) && p.align < 8)
    return 0;
  ops.zero = target_expander->force_into_reg(DImode, const0_rtx());
  general_block(p, count_rtx, ops);
  return 1;
}

namespace {

bool unrolled_strlen_processor_p()
{
  return tune_holds(tune_unrolled_strlen);
}

/* The byte at P: to END when zero, else P += 1. */
void check_byte(rtx p, rtx end)
{
  // On the jump to END, P still addresses the zero byte, because the increment comes after the
  // test.
  target_expander->emit_cmp_and_jump_insns(make_mem_rtx(QImode, p), const0_rtx(), EQ, nullptr,
                                           QImode, 1, end);
  emit_insn_at_end(gen_adddi3(p, p, const1_rtx()));
}

/* Bytes before P's first 4-byte boundary, one by one. */
void scan_to_word_boundary(rtx p, int64_t align, rtx align_4, rtx end)
{
  rtx t = target_expander->copy_to_mode_reg(DImode, p);
  rtx align_2 = new_code_label(), align_3 = new_code_label();
  // Alignment 2 leaves two cases: already on a boundary, or two bytes short of one, which the
  // first and last checks below cover.
  if (align == 2) {
    rtx low = target_expander->expand_binop(DImode, operation_tables[optab_and], t, cint(2),
                                            nullptr, 1, method_widen);
    target_expander->emit_cmp_and_jump_insns(low, const0_rtx(), EQ, nullptr, DImode, 1, align_4);
  } else {
    // The low two address bits choose the entry point: 0 needs no check, 1 falls through to three
    // checks, 2 enters at the second and 3 at the last.
    rtx low = target_expander->expand_binop(DImode, operation_tables[optab_and], t, cint(3),
                                            nullptr, 1, method_widen);
    target_expander->emit_cmp_and_jump_insns(low, const0_rtx(), EQ, nullptr, DImode, 1, align_4);
    target_expander->emit_cmp_and_jump_insns(low, cint(2), EQ, nullptr, DImode, 1, align_2);
    target_expander->emit_cmp_and_jump_insns(low, cint(2), GTU, nullptr, DImode, 1, align_3);
  }
  check_byte(p, end);
  if (align != 2) {
    emit_label_at_end(align_2);
    check_byte(p, end);
    emit_label_at_end(align_3);
  }
  check_byte(p, end);
}

/* X (SI) marks the zero byte of the word at P - 4: move P to it. */
void locate_zero_byte(rtx p, rtx x)
{
  rtx ccno = reg_rtx_for_regno(CCNOmode, FLAGS_REG);
  if (ix86_cmov_usable_p()) {
    rtx y = gen_reg_rtx(SImode);
    // The shift alters the flags, so it has to precede the test that both conditional moves read.
    emit(gen_lshrsi3(y, x, cint(16)));
    emit_insn_at_end(gen_testsi_ccno_1(x, cint(0x8080)));
    rtx zero = make_rtx_ee(EQ, VOIDmode, ccno, const0_rtx());
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, x, make_rtx_eee(IF_THEN_ELSE, SImode, zero, y, x)));
    rtx z = gen_reg_rtx(DImode);
    // Emitted as a plain SET without a flags clobber, since the second conditional move still
    // needs the test result.
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, z, make_rtx_ee(PLUS, DImode, p, cint(2))));
    zero = make_rtx_ee(EQ, VOIDmode, ccno, const0_rtx());
    emit_insn_at_end(make_rtx_ee(SET, VOIDmode, p, make_rtx_eee(IF_THEN_ELSE, DImode, zero, z, p)));
  } else {
    rtx over = new_code_label();
    emit_insn_at_end(gen_testsi_ccno_1(x, cint(0x8080)));
    rtx test = make_rtx_ee(NE, VOIDmode, ccno, const0_rtx());
    rtx jump = emit_jump_insn_at_end(make_rtx_ee(
        SET, VOIDmode, pc_rtx(),
        make_rtx_eee(IF_THEN_ELSE, VOIDmode, test, make_rtx_u00(LABEL_REF, VOIDmode, over),
                     pc_rtx())));
    // This jump is built by hand, so its target and the label's use count are recorded by hand
    // too.
    jump_label(jump) = over;
    label_use_count(over) = 1;
    emit(gen_lshrsi3(x, x, cint(16)));
    emit_insn_at_end(gen_adddi3(p, p, cint(2)));
    emit_label_at_end(over);
  }
  rtx low = gen_lowpart(QImode, x);
  // Doubling the low byte moves its 0x80 mark into the carry, which the next insn subtracts;
  // nothing that changes the flags may come between them.
  emit_insn_at_end(gen_addqi3_cc(low, low, low));
  emit_insn_at_end(gen_subdi3_carry_rex64(p, p, cint(3)));
}

}  // namespace

void ix86_expand_strlen_word_scan(rtx p, rtx align_rtx)
{
  int64_t align = align_rtx->code == CONST_INT ? const_int_value(align_rtx) : 0;
  rtx align_4 = new_code_label(), end = new_code_label();
  // Reaching a 4-byte boundary first keeps each word load within one page, even when it reads
  // bytes past the terminator.
  if (align < 4)
    scan_to_word_boundary(p, align, align_4, end);
  emit_label_at_end(align_4);
  rtx w = gen_reg_rtx(SImode), x = gen_reg_rtx(SImode);
  target_expander->emit_move_insn(w, make_mem_rtx(SImode, p));
  emit_insn_at_end(gen_adddi3(p, p, cint(4)));
  // Computes (w - 0x01010101) & ~w & 0x80808080, nonzero exactly when w has a zero byte. For w =
  // 0x41004142 it gives 0x00800000. A borrow can set false marks only above the first zero byte,
  // so the lowest mark is right.
  emit(gen_addsi3(x, w, cint(-0x01010101)));
  emit(gen_one_cmplsi2(w, w));
  emit(gen_andsi3(x, x, w));
  // The mask has its top SImode bit set, so it must be sign-extended to be a valid SImode
  // constant.
  emit(gen_andsi3(x, x, cint(sign_extend_to_mode_width(0x80808080, SImode))));
  target_expander->emit_cmp_and_jump_insns(x, const0_rtx(), EQ, nullptr, SImode, 1, align_4);
  locate_zero_byte(p, x);
  emit_label_at_end(end);
}

namespace {

/* The length into RESULT, a DI register. */
void expand_length_di(rtx result, rtx address, bool unrolled, rtx terminator, rtx align_rtx)
{
  if (unrolled) {
    // RESULT serves as the moving scan pointer, while ADDRESS keeps the start for the final
    // subtraction.
    target_expander->emit_move_insn(result, address);
    ix86_expand_strlen_word_scan(result, align_rtx);
    emit(gen_subdi3(result, result, address));
    return;
  }
  // The counter starts at -1 and drops by one per byte scanned, terminator included. For length 3
  // it ends at -5; its complement is 4, and adding -1 gives 3.
  rtx count = target_expander->force_into_reg(DImode, constm1_rtx());
  rtx scan = target_expander->copy_to_mode_reg(DImode, address);
  rtx eos = target_expander->force_into_reg(QImode, terminator);
  rtx scanned = gen_reg_rtx(DImode);
  emit(gen_cld());
  emit(gen_strlenqi_rex_1(scanned, scan, eos, align_rtx, count, scan));
  emit(gen_one_cmpldi2(scanned, scanned));
  emit(gen_adddi3(result, scanned, constm1_rtx()));
}

}  // namespace

/* An SI result is computed in DI and its low part stored. */
int ix86_expand_string_length(rtx result, rtx string, rtx terminator, rtx align_rtx)
{
  bool inline_all = target_flag_word & MASK_INLINE_ALL_STRINGOPS;
  // The word scan can find only zero bytes, so any other terminator goes to the byte scan.
  bool zero_terminator = terminator == const0_rtx();
  bool unrolled = unrolled_strlen_processor_p() && zero_terminator && optimization_level >= 2
                  && !optimizing_for_size;
  bool small_align = align_rtx->code != CONST_INT || const_int_value(align_rtx) < 4;
  // Refusal is decided before anything is emitted. It applies just where the word scan would be
  // chosen but needs alignment code; the byte scan is never refused.
  if (unrolled && !inline_all && small_align)
    return 0;
  rtx address = target_expander->force_into_reg(DImode, mem_address(string));
  rtx wide = result->mode == DImode ? result : gen_reg_rtx(DImode);
  expand_length_di(wide, address, unrolled, terminator, align_rtx);
  if (wide != result)
    target_expander->emit_move_insn(result, gen_lowpart((machine_mode) result->mode, wide));
  return 1;
}
