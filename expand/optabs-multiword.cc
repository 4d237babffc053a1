/* expand/optabs-multiword.cc: integer operations wider than a word built
   from word operations: logic word by word, double-word shifts and
   rotates by a constant, sums and differences with carries, and the
   double-word product from word multiplies. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/base.h"

namespace {

constexpr int WORD_BITS = 64;

/* What every strategy works on: the operation after expand_binop's
   preparation, and the method of its word operations. */
struct multiword_op {
  machine_mode mode;
  optab_record *table;
  rtx op0, op1, target;
  int is_unsigned;
  expansion_method next;
};

/* The words of a double-word shift or rotate: OUTOF is the word the
   bits leave, INTO the other one. */
struct shift_words {
  rtx outof_target, into_target, outof_input, into_input;
};

}  // namespace

static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

static bool word_pattern_p(operation_table_id id)
{
  return optab_insn_code(table_of(id), word_machine_mode) != NO_INSN_CODE;
}

static int word_count(machine_mode mode)
{
  return (int) mode_bits(mode) / WORD_BITS;
}

static rtx word_binop(optab_record *table, rtx a, rtx b, rtx target, int is_unsigned,
                      expansion_method method)
{
  return expand_binop(word_machine_mode, table, a, b, target, is_unsigned, method);
}

static rtx word_binop_id(operation_table_id id, rtx a, rtx b, rtx target, int is_unsigned,
                         expansion_method method)
{
  return word_binop(table_of(id), a, b, target, is_unsigned, method);
}

/* X moved into PLACE unless it is PLACE already. */
static void move_into(rtx place, rtx x)
{
  if (x != place)
    emit_move_insn(place, x);
}

/* The closed sequence INSNS as a no-conflict block computing TARGET. */
static rtx finish_block(multiword_op *o, rtx insns, rtx equiv)
{
  emit_no_conflict_block(insns, o->target, o->op0, o->op1, equiv);
  return o->target;
}

static rtx operation_equiv(multiword_op *o, bool copies)
{
  rtx_code code = (rtx_code) o->table->code;
  if (code == UNKNOWN)
    return nullptr;
  return copies ? make_rtx_ee(code, o->mode, copy_rtx(o->op0), copy_rtx(o->op1))
                : make_rtx_ee(code, o->mode, o->op0, o->op1);
}

/* A target that is one of the operands is replaced by a fresh pseudo, so
   that writing a word cannot clobber an input word still to be read. */
static void fresh_target_unless_distinct(multiword_op *o, bool require_reg)
{
  rtx t = o->target;
  if (!t || t == o->op0 || t == o->op1
      || (require_reg && (t->code != REG || reg_overlap_mentioned_p(t, o->op0))))
    o->target = gen_reg_rtx(o->mode);
}

/* Double-word and, ior, xor word by word. */
static rtx logic_by_words(multiword_op *o)
{
  fresh_target_unless_distinct(o, false);
  begin_sequence();
  int n = word_count(o->mode), i;
  for (i = 0; i < n; i++) {
    rtx piece = operand_subword(o->target, i, 1, o->mode);
    rtx x = word_binop(o->table, operand_subword_force(o->op0, i, o->mode),
                       operand_subword_force(o->op1, i, o->mode), piece, o->is_unsigned,
                       o->next);
    if (!x)
      break;
    move_into(piece, x);
  }
  rtx insns = current_first_insn();
  finish_sequence();
  if (i < n)
    return nullptr;
  return finish_block(o, insns, operation_equiv(o, true));
}

static void take_shift_words(multiword_op *o, bool left, shift_words *w)
{
  int outof = left ? 0 : 1, into = 1 - outof;
  w->outof_target = operand_subword(o->target, outof, 1, o->mode);
  w->into_target = operand_subword(o->target, into, 1, o->mode);
  w->outof_input = operand_subword_force(o->op0, outof, o->mode);
  w->into_input = operand_subword_force(o->op0, into, o->mode);
}

/* The shift by COUNT >= 64: only the outof word's bits survive. */
static rtx shift_by_word_or_more(multiword_op *o, shift_words *w, int64_t count)
{
  rtx inter = word_binop(o->table, w->outof_input, make_shared_const_int(count - WORD_BITS),
                         w->into_target, o->is_unsigned, o->next);
  if (!inter)
    return nullptr;
  move_into(w->into_target, inter);
  if (o->table == table_of(optab_ashr))
    return word_binop_id(optab_ashr, w->outof_input, make_shared_const_int(WORD_BITS - 1),
                         w->outof_target, o->is_unsigned, o->next);
  return mode_constants[0][word_machine_mode];
}

/* The shift by 0 < COUNT < 64: the into word takes the bits carried
   out of the outof word. */
static rtx shift_within_word(multiword_op *o, shift_words *w, bool left, int64_t count)
{
  rtx carries = word_binop_id(left ? optab_lshr : optab_ashl, w->outof_input,
                              make_shared_const_int(WORD_BITS - count), nullptr,
                              o->is_unsigned, o->next);
  if (!carries)
    return nullptr;
  rtx inter = word_binop_id(left ? optab_ashl : optab_lshr, w->into_input, o->op1, nullptr,
                            o->is_unsigned, o->next);
  if (!inter)
    return nullptr;
  inter = word_binop_id(optab_ior, carries, inter, w->into_target, o->is_unsigned, o->next);
  if (!inter)
    return nullptr;
  move_into(w->into_target, inter);
  return word_binop(o->table, w->outof_input, o->op1, w->outof_target, o->is_unsigned,
                    o->next);
}

/* A double-word shift by a constant.  Counts outside 1..127
   are left to the later strategies: the word shifts by 64 - count they
   would need are not defined. */
static rtx shift_double_word(multiword_op *o)
{
  int64_t count = const_int_value(o->op1);
  if (count <= 0 || count >= 2 * WORD_BITS)
    return nullptr;
  fresh_target_unless_distinct(o, false);
  bool left = o->table == table_of(optab_ashl);
  begin_sequence();
  shift_words w;
  take_shift_words(o, left, &w);
  rtx inter = count >= WORD_BITS ? shift_by_word_or_more(o, &w, count)
                                 : shift_within_word(o, &w, left, count);
  if (inter)
    move_into(w.outof_target, inter);
  rtx insns = current_first_insn();
  finish_sequence();
  if (!inter)
    return nullptr;
  return finish_block(o, insns, operation_equiv(o, false));
}

/* One word of a rotate: FORWARD_SHIFT of A by FIRST ior REVERSE_SHIFT of
   B by SECOND, into PLACE. */
static rtx rotate_word(multiword_op *o, optab_record *forward, optab_record *reverse, rtx a,
                       rtx b, int64_t first, int64_t second, rtx place)
{
  rtx x1 = word_binop(forward, a, make_shared_const_int(first), nullptr, o->is_unsigned,
                      o->next);
  rtx x2 = word_binop(reverse, b, make_shared_const_int(second), place, o->is_unsigned,
                      o->next);
  if (!x1 || !x2)
    return nullptr;
  rtx inter = word_binop_id(optab_ior, x1, x2, place, o->is_unsigned, o->next);
  if (inter)
    move_into(place, inter);
  return inter;
}

/* A double-word rotate by a constant; by 64 it is a swap of
   the words.  The target must not share a register with the value:
   the into word is written before the outof word's inputs are read. */
static rtx rotate_double_word(multiword_op *o)
{
  int64_t count = const_int_value(o->op1);
  if (count <= 0 || count >= 2 * WORD_BITS)
    return nullptr;
  fresh_target_unless_distinct(o, true);
  bool left = o->table == table_of(optab_rotl);
  begin_sequence();
  shift_words w;
  take_shift_words(o, left, &w);
  if (count == WORD_BITS) {
    emit_move_insn(w.outof_target, w.into_input);
    emit_move_insn(w.into_target, w.outof_input);
    rtx insns = current_first_insn();
    finish_sequence();
    emit_insn_chain_at_end(insns);
    return o->target;
  }
  bool flip = left != (count < WORD_BITS);
  optab_record *reverse = table_of(flip ? optab_lshr : optab_ashl);
  optab_record *forward = table_of(flip ? optab_ashl : optab_lshr);
  int64_t first = count > WORD_BITS ? count - WORD_BITS : WORD_BITS - count;
  int64_t second = count > WORD_BITS ? 2 * WORD_BITS - count : count;
  rtx inter = rotate_word(o, forward, reverse, w.outof_input, w.into_input, first, second,
                          w.into_target);
  if (inter)
    inter = rotate_word(o, forward, reverse, w.into_input, w.outof_input, first, second,
                        w.outof_target);
  rtx insns = current_first_insn();
  finish_sequence();
  if (!inter)
    return nullptr;
  return finish_block(o, insns, operation_equiv(o, false));
}

/* The carry (borrow) of X = A op B as 0 or 1: unsigned X < A for a sum,
   X > A for a difference. */
static rtx carry_flag(bool add, rtx x, rtx a)
{
  return emit_flag_from_comparison_forced(gen_reg_rtx(word_machine_mode), add ? LTU : GTU, x,
                                          a, word_machine_mode, 1, 1);
}

/* Word I of the sum or difference into PIECE, the carry in added;
   sets *CARRY to the carry out.  False when a word operation fails. */
static bool add_word_with_carry(multiword_op *o, rtx xop0, rtx xop1, rtx piece, int i,
                                int n, rtx *carry)
{
  bool add = o->table == table_of(optab_add);
  rtx a = operand_subword_force(xop0, i, o->mode);
  rtx b = operand_subword_force(xop1, i, o->mode);
  rtx x = word_binop(o->table, a, b, piece, o->is_unsigned, o->next);
  if (!x)
    return false;
  rtx carry_out = i + 1 < n ? carry_flag(add, x, a) : nullptr;
  if (i == 0) {
    move_into(piece, x);
    *carry = carry_out;
    return true;
  }
  rtx newx = word_binop(o->table, x, *carry, nullptr, 1, o->next);
  if (!newx)
    return false;
  if (i + 1 < n) {
    rtx carry_tmp = carry_flag(add, newx, x);
    carry_out = word_binop_id(optab_ior, carry_out, carry_tmp, carry_out, 0, o->next);
    if (!carry_out)
      return false;
  }
  emit_move_insn(piece, newx);
  *carry = carry_out;
  return true;
}

/* A double-word sum or difference word by word with carries, straight
   into the chain. */
static rtx add_with_carries(multiword_op *o, rtx last)
{
  rtx xop0 = force_into_reg(o->mode, o->op0);
  rtx xop1 = force_into_reg(o->mode, o->op1);
  rtx xtarget = gen_reg_rtx(o->mode);
  rtx target = o->target && o->target->code == REG ? o->target : xtarget;
  emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, xtarget));
  int n = word_count(o->mode);
  rtx carry = nullptr;
  for (int i = 0; i < n; i++)
    if (!add_word_with_carry(o, xop0, xop1, operand_subword(xtarget, i, 1, o->mode), i, n,
                             &carry)) {
      truncate_chain_after(last);
      return nullptr;
    }
  if (optab_insn_code(table_of(optab_mov), o->mode) == NO_INSN_CODE)
    return xtarget;
  rtx insn = emit_move_insn(target, xtarget);
  set_unique_reg_note(insn, REG_EQUAL,
                      make_rtx_ee((rtx_code) o->table->code, o->mode, copy_rtx(xop0),
                                  copy_rtx(xop1)));
  return target;
}

/* HIGH corrected for a signed widening multiply of the low words: plus
   the sign bit of LOW (or minus LOW's sign mask); null on failure. */
static rtx adjusted_high(multiword_op *o, rtx low, rtx high)
{
  rtx sixty_three = make_shared_const_int(WORD_BITS - 1);
  if (rtx t = word_binop_id(optab_lshr, low, sixty_three, nullptr, 1, o->next))
    return word_binop_id(optab_add, high, t, t, 0, o->next);
  if (rtx t = word_binop_id(optab_ashr, low, sixty_three, nullptr, 0, o->next))
    return word_binop_id(optab_sub, high, t, t, 0, o->next);
  return nullptr;
}

/* PH += LOW * HIGH in words; null on failure. */
static rtx add_cross_product(multiword_op *o, rtx ph, rtx low, rtx high)
{
  rtx t = word_binop_id(optab_mul, low, high, nullptr, 0, method_direct);
  if (!t)
    return nullptr;
  t = word_binop_id(optab_add, t, ph, ph, 0, o->next);
  if (t)
    move_into(ph, t);
  return t;
}

/* The widening product of the low words; *XHIGH0 and *XHIGH1 get the
   highs adjusted for its signedness (null when that failed). */
static rtx low_words_product(multiword_op *o, rtx target, rtx low0, rtx high0, rtx low1,
                             rtx high1, rtx *xhigh0, rtx *xhigh1)
{
  rtx mark = current_last_insn();
  if (optab_insn_code(table_of(optab_umul_widen), o->mode) != NO_INSN_CODE) {
    rtx product = expand_binop(o->mode, table_of(optab_umul_widen), low0, low1, target, 1,
                               method_direct);
    if (product) {
      *xhigh0 = high0;
      *xhigh1 = high1;
      return product;
    }
    truncate_chain_after(mark);
  }
  if (optab_insn_code(table_of(optab_smul_widen), o->mode) == NO_INSN_CODE)
    return nullptr;
  rtx product = expand_binop(o->mode, table_of(optab_smul_widen), low0, low1, target, 1,
                             method_direct);
  if (!product)
    return nullptr;
  *xhigh0 = adjusted_high(o, low0, high0);
  *xhigh1 = adjusted_high(o, low1, high1);
  return product;
}

/* Open-coded multiplication: the double-word product of the low words, the two cross
   products added into its high word. */
static rtx multiply_double_word(multiword_op *o, rtx last)
{
  rtx high0 = operand_subword_force(o->op0, 1, o->mode);
  rtx low0 = operand_subword_force(o->op0, 0, o->mode);
  rtx high1 = operand_subword_force(o->op1, 1, o->mode);
  rtx low1 = operand_subword_force(o->op1, 0, o->mode);
  rtx target = o->target;
  if (target == o->op0 || target == o->op1 || (target && target->code != REG))
    target = nullptr;
  rtx xhigh0 = nullptr, xhigh1 = nullptr;
  rtx product = low_words_product(o, target, low0, high0, low1, high1, &xhigh0, &xhigh1);
  if (product && xhigh0 && xhigh1) {
    rtx ph = operand_subword(product, 1, 1, o->mode);
    if (ph->code != REG)
      ph = force_into_reg(word_machine_mode, ph);
    rtx t = add_cross_product(o, ph, low0, xhigh1);
    if (t)
      t = add_cross_product(o, ph, low1, xhigh0);
    emit_move_insn(operand_subword(product, 1, 1, o->mode), ph);
    if (t) {
      if (optab_insn_code(table_of(optab_mov), o->mode) != NO_INSN_CODE) {
        rtx insn = emit_move_insn(product, product);
        set_unique_reg_note(insn, REG_EQUAL,
                            make_rtx_ee(MULT, o->mode, copy_rtx(o->op0), copy_rtx(o->op1)));
      }
      return product;
    }
  }
  truncate_chain_after(last);
  return nullptr;
}

rtx expand_multiword_binop(machine_mode mode, optab_record *table, rtx op0, rtx op1,
                           rtx target, int is_unsigned, expansion_method next_method,
                           rtx last)
{
  if (mode_class(mode) != MODE_CLASS_INT || mode_bits(mode) <= WORD_BITS)
    return nullptr;
  multiword_op o = {mode, table, op0, op1, target, is_unsigned, next_method};
  bool two_words = mode_bits(mode) == 2 * WORD_BITS;
  bool constant_count = op1->code == CONST_INT;
  if ((table == table_of(optab_and) || table == table_of(optab_ior)
       || table == table_of(optab_xor))
      && optab_insn_code(table, word_machine_mode) != NO_INSN_CODE)
    if (rtx x = logic_by_words(&o))
      return x;
  o.target = target;
  if ((table == table_of(optab_lshr) || table == table_of(optab_ashl)
       || table == table_of(optab_ashr))
      && constant_count && two_words && optab_insn_code(table, word_machine_mode) != NO_INSN_CODE
      && word_pattern_p(optab_ashl) && word_pattern_p(optab_lshr))
    if (rtx x = shift_double_word(&o))
      return x;
  o.target = target;
  if ((table == table_of(optab_rotl) || table == table_of(optab_rotr)) && constant_count
      && two_words && word_pattern_p(optab_ashl) && word_pattern_p(optab_lshr))
    if (rtx x = rotate_double_word(&o))
      return x;
  o.target = target;
  if ((table == table_of(optab_add) || table == table_of(optab_sub))
      && optab_insn_code(table, word_machine_mode) != NO_INSN_CODE)
    if (rtx x = add_with_carries(&o, last))
      return x;
  if (table == table_of(optab_mul) && two_words && word_pattern_p(optab_mul)
      && word_pattern_p(optab_add)
      && (optab_insn_code(table_of(optab_umul_widen), mode) != NO_INSN_CODE
          || optab_insn_code(table_of(optab_smul_widen), mode) != NO_INSN_CODE))
    if (rtx x = multiply_double_word(&o, last))
      return x;
  return nullptr;
}
