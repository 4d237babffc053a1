/* expand/expr-complex.cc: complex arithmetic open-coded on the real and
   imaginary parts: sums, differences, products, quotients, negation and
   the modulus. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "base/flag-options.h"
#include "base/base.h"

namespace {

/* One complex two-operand operation on its parts. */
struct complex_op {
  // Both the table's code and its identity matter: complex_by_code switches on the code, while
  // partner compares the pointer with a trapping table.
  optab_record *table;
  machine_mode submode;
  // The class of the whole complex mode, not of submode; divide_part reads it to choose between
  // the two kinds of division.
  mode_class_kind cls;
  int is_unsigned;
  expansion_method method;
  rtx real0, imag0, real1, imag1;  /* an absent imaginary part is null */
  // Where the two parts of the result must end up. The expanders take them only as suggestions, so
  // results pass through deliver.
  rtx realr, imagr;
};

}  // namespace

static optab_record *table_of(operation_table_id id)
{
  return operation_tables[id];
}

/* The mode of one part of the complex MODE, BLK when there is none. */
static machine_mode complex_part_mode(machine_mode mode)
{
  // Any class other than complex integer is taken as float, so callers pass complex modes only or
  // check the class first.
  mode_class_kind part_class =
      mode_class(mode) == MODE_CLASS_COMPLEX_INT ? MODE_CLASS_INT : MODE_CLASS_FLOAT;
  // The search is by exact width in bits: a part of 4 bytes asks for a 32-bit mode of the part's
  // class.
  return mode_of_exact_size(mode_unit_bytes(mode) * 8, part_class, 0);
}

/* X, when it is not PLACE, moved into PLACE; false for a null X. */
static bool deliver(rtx place, rtx x)
{
  // Accepting null here lets callers pass an expander's result straight in and chain the failure
  // with a plain boolean.
  if (!x)
    return false;
  if (x != place)
    emit_move_insn(place, x);
  return true;
}

// The target is only a hint and may be null. The result can come back in another place, or as null
// on failure, so callers test it or hand it to deliver.
static rtx part_binop(complex_op *c, optab_record *table, rtx a, rtx b, rtx target)
{
  return expand_binop(c->submode, table, a, b, target, c->is_unsigned, c->method);
}

/* The partner tables of the trapping or the plain variant. */
static optab_record *partner(optab_record *trapping_variant, operation_table_id trapping,
                             operation_table_id plain, optab_record *table)
{
  // The choice rests on pointer identity. In a subtraction, the optab_subv table yields
  // optab_negv, and any other table yields optab_neg.
  return table_of(table == trapping_variant ? trapping : plain);
}

/* A / B into PLACE: the table's division for complex float, the
   truncating quotient for complex integer. */
static bool divide_part(complex_op *c, optab_record *table, rtx a, rtx b, rtx place)
{
  // The integer branch uses neither the table nor the method; only the submode, the operands and
  // the signedness reach expand_divmod.
  rtx x = c->cls == MODE_CLASS_COMPLEX_FLOAT
              ? expand_binop(c->submode, table, a, b, place, c->is_unsigned, c->method)
              : expand_divmod(0, TRUNC_DIV_EXPR, c->submode, a, b, place, c->is_unsigned);
  return deliver(place, x);
}

// Handles each part on its own. The real parts are always both present; the imaginary result
// depends on which operands have an imaginary part, and at least one does.
static bool complex_plus_minus(complex_op *c)
{
  if (!deliver(c->realr, part_binop(c, c->table, c->real0, c->real1, c->realr)))
    return false;
  if (c->imag0 && c->imag1)
    return deliver(c->imagr, part_binop(c, c->table, c->imag0, c->imag1, c->imagr));
  // A real second operand leaves the imaginary part unchanged for both operations: (a + ib) - c is
  // (a - c) + ib.
  if (c->imag0)
    return deliver(c->imagr, c->imag0);
  if (c->table->code == PLUS)
    return deliver(c->imagr, c->imag1);
  // Only real minus complex gets here, and its imaginary part changes sign: 5 - (2 + 3i) is 3 -
  // 3i.
  optab_record *neg = partner(table_of(optab_subv), optab_negv, optab_neg, c->table);
  return deliver(c->imagr, expand_unop(c->submode, neg, c->imag1, c->imagr, c->is_unsigned));
}

// Used for parts that enter more than one product or quotient, so that a part in memory is loaded
// once and then reused from the register.
static rtx force_part(complex_op *c, rtx x)
{
  return force_into_reg(c->submode, x);
}

/* (a + ib)(c + id) = (ac - bd) + i(ad + bc); with one imaginary part
   only the products by it. */
static bool complex_multiply(complex_op *c)
{
  // The full case takes four products, and each of the four parts is read twice. For (1 + 2i)(3 +
  // 4i) the real part is 3 - 8 = -5 and the imaginary part is 4 + 6 = 10.
  if (c->imag0 && c->imag1) {
    rtx a = force_part(c, c->real0), b = force_part(c, c->imag0);
    rtx r = force_part(c, c->real1), i = force_part(c, c->imag1);
    optab_record *mulv = table_of(optab_mulv);
    // The sum and difference must trap whenever the products do, so both partners are derived from
    // the multiplication table.
    optab_record *sub = partner(mulv, optab_subv, optab_sub, c->table);
    optab_record *add = partner(mulv, optab_addv, optab_add, c->table);
    // The products get no target, so realr is not offered as scratch space while the operands are
    // still being read. Each later step runs only if the one before gave a value.
    rtx t1 = part_binop(c, c->table, a, r, nullptr);
    rtx t2 = t1 ? part_binop(c, c->table, b, i, nullptr) : nullptr;
    if (!t2 || !deliver(c->realr, part_binop(c, sub, t1, t2, c->realr)))
      return false;
    t1 = part_binop(c, c->table, a, i, nullptr);
    t2 = t1 ? part_binop(c, c->table, r, b, nullptr) : nullptr;
    return t2 && deliver(c->imagr, part_binop(c, add, t1, t2, c->imagr));
  }
  // The real parts go into registers because each may be used twice; the single imaginary part is
  // read once and is passed as it stands.
  rtx real0 = force_part(c, c->real0), real1 = force_part(c, c->real1);
  if (!deliver(c->realr, part_binop(c, c->table, real0, real1, c->realr)))
    return false;
  // The imaginary part is multiplied by the real part of the other operand: (2 + 3i) * 4 gives 4 *
  // 3 = 12, and 2 * (3 + 4i) gives 2 * 4 = 8.
  rtx x = c->imag0 ? part_binop(c, c->table, real1, c->imag0, c->imagr)
                   : part_binop(c, c->table, real0, c->imag1, c->imagr);
  return deliver(c->imagr, x);
}

static bool complex_divide(complex_op *c)
{
  // A divisor with an imaginary part needs the general formula. The dividend may still be real
  // here, in which case imag0 is passed as null.
  if (c->imag1)
    return expand_complex_divide_direct(c->real0, c->real1, c->imag0, c->imag1, c->realr,
                                        c->imagr, c->submode, c->is_unsigned, c->method,
                                        c->cls, c->table);
  // Dividing by a real value divides each part by it, so the divisor is used twice. imag0 cannot
  // be null here, because expand_complex_binop rejects two real operands.
  rtx real1 = force_part(c, c->real1);
  return divide_part(c, c->table, c->real0, real1, c->realr)
         && divide_part(c, c->table, c->imag0, real1, c->imagr);
}

/* OP split into *REAL and *IMAG (null for a value of another mode). */
static void split_operand(machine_mode mode, machine_mode submode, rtx op, rtx *real,
                          rtx *imag)
{
  // An operand whose mode differs from the complex mode counts as purely real; the null imaginary
  // part is what the later cases test.
  if (rtx_mode_of(op) == mode) {
    *real = real_part_rtx(submode, op);
    *imag = imag_part_rtx(submode, op);
  } else {
    *real = op;
    *imag = nullptr;
  }
}

// The result tells whether every step could be expanded. An operation outside these four is a
// caller's error and aborts rather than returning false.
static bool complex_by_code(complex_op *c)
{
  switch (c->table->code) {
  case PLUS: case MINUS: return complex_plus_minus(c);
  case MULT: return complex_multiply(c);
  case DIV: return complex_divide(c);
  default: abort_with_location("optabs", __LINE__, "expand_binop");
  }
}

// Returns the target, or null when some step could not be expanded. The instructions are collected
// in a sequence of their own, so a failure adds none of them to the caller's stream. At least one
// operand must have the complex mode.
rtx expand_complex_binop(machine_mode mode, optab_record *table, rtx op0, rtx op1,
                         rtx target, int is_unsigned, expansion_method method)
{
  complex_op c = {};
  c.table = table;
  c.cls = mode_class(mode);
  c.is_unsigned = is_unsigned;
  c.method = method;
  c.submode = complex_part_mode(mode);
  if (c.submode == BLKmode)
    abort_with_location("optabs", __LINE__, "expand_binop");
  if (!target)
    target = gen_reg_rtx(mode);
  // The sequence opens before the operands are split, so that anything emitted while taking the
  // parts belongs to the block as well.
  begin_sequence();
  c.realr = real_part_rtx(c.submode, target);
  c.imagr = imag_part_rtx(c.submode, target);
  split_operand(mode, c.submode, op0, &c.real0, &c.imag0);
  split_operand(mode, c.submode, op1, &c.real1, &c.imag1);
  if (!c.real0 || !c.real1 || (!c.imag0 && !c.imag1))
    abort_with_location("optabs", __LINE__, "expand_binop");
  bool ok = complex_by_code(&c);
  // The first instruction must be fetched while the sequence is still current; finish_sequence
  // returns to the outer one.
  rtx insns = current_first_insn();
  finish_sequence();
  if (!ok)
    return nullptr;
  // Describes the whole block as one operation in the complex mode. The operands are copied so
  // that this expression does not share structure with the instructions, and a table without a
  // code gets no description.
  rtx equiv = table->code != UNKNOWN
                  ? make_rtx_ee((rtx_code) table->code, mode, copy_rtx(op0), copy_rtx(op1))
                  : nullptr;
  emit_no_conflict_block(insns, target, op0, op1, equiv);
  return target;
}

/* The real and imaginary numerators of a quotient by a complex value. */
static bool complex_numerators(complex_op *c, optab_record *add, optab_record *sub,
                               optab_record *neg, optab_record *mul, rtx *real_t,
                               rtx *imag_t)
{
  // For a real dividend, a / (c + id) has the numerators ac and -ad. With 5 / (1 + 2i) they are 5
  // and -10, and over the divisor 5 this gives 1 - 2i.
  if (!c->imag0) {
    *real_t = part_binop(c, mul, c->real0, c->real1, nullptr);
    rtx t = *real_t ? part_binop(c, mul, c->real0, c->imag1, nullptr) : nullptr;
    *imag_t = t ? expand_unop(c->submode, neg, t, nullptr, c->is_unsigned) : nullptr;
    return *imag_t != nullptr;
  }
  // The real numerator is ac + bd: for (1 + 2i) / (3 + 4i) it is 3 + 8 = 11.
  rtx t1 = part_binop(c, mul, c->real0, c->real1, nullptr);
  rtx t2 = t1 ? part_binop(c, mul, c->imag0, c->imag1, nullptr) : nullptr;
  *real_t = t2 ? part_binop(c, add, t1, t2, nullptr) : nullptr;
  if (!*real_t)
    return false;
  // The imaginary numerator is bc - ad, and the order of the subtraction matters: the same example
  // gives 6 - 4 = 2.
  t1 = part_binop(c, mul, c->imag0, c->real1, nullptr);
  t2 = t1 ? part_binop(c, mul, c->real0, c->imag1, nullptr) : nullptr;
  *imag_t = t2 ? part_binop(c, sub, t1, t2, nullptr) : nullptr;
  return *imag_t != nullptr;
}

// Multiplies both sides by the conjugate of the divisor, then divides each numerator by the sum of
// squares. Returns nonzero on success. imag1 must be present, while imag0 may be null. It opens no
// sequence, so after a failure the caller must discard what was emitted.
int expand_complex_divide_direct(rtx real0, rtx real1, rtx imag0, rtx imag1, rtx realr,
                                 rtx imagr, machine_mode submode, int is_unsigned,
                                 expansion_method method, mode_class_kind mode_class,
                                 optab_record *table)
{
  optab_record *divv = table_of(optab_divv);
  optab_record *add = partner(divv, optab_addv, optab_add, table);
  optab_record *sub = partner(divv, optab_subv, optab_sub, table);
  optab_record *neg = partner(divv, optab_negv, optab_neg, table);
  optab_record *mul = partner(divv, optab_mulv, optab_mul, table);
  // The initializer is positional and must follow the field order of complex_op. The operand parts
  // start as null because force_part needs the submode from this very record.
  complex_op c = {table, submode, mode_class, is_unsigned, method, nullptr, nullptr,
                  nullptr, nullptr, realr, imagr};
  c.real0 = force_part(&c, real0);
  c.real1 = force_part(&c, real1);
  c.imag1 = force_part(&c, imag1);
  c.imag0 = imag0 ? force_part(&c, imag0) : nullptr;
  // The common divisor cc + dd is computed once for both parts: 3 + 4i gives 9 + 16 = 25.
  rtx t1 = part_binop(&c, mul, c.real1, c.real1, nullptr);
  rtx t2 = t1 ? part_binop(&c, mul, c.imag1, c.imag1, nullptr) : nullptr;
  rtx divisor = t2 ? part_binop(&c, add, t1, t2, nullptr) : nullptr;
  rtx real_t, imag_t;
  // Both numerators are complete before the first division writes to realr, so writing the real
  // result cannot disturb a part still needed for the imaginary one.
  if (!divisor || !complex_numerators(&c, add, sub, neg, mul, &real_t, &imag_t))
    return 0;
  return divide_part(&c, table, real_t, divisor, realr)
         && divide_part(&c, table, imag_t, divisor, imagr);
}

// Returns null, with nothing emitted, for a table that is not a negation or a mode that is not
// complex, and also when a part cannot be negated.
rtx expand_complex_negate(machine_mode mode, optab_record *table, rtx op0, rtx target,
                          int is_unsigned)
{
  mode_class_kind cls = mode_class(mode);
  if (table->code != NEG || (cls != MODE_CLASS_COMPLEX_FLOAT && cls != MODE_CLASS_COMPLEX_INT))
    return nullptr;
  machine_mode submode = complex_part_mode(mode);
  if (submode == BLKmode)
    abort_with_location("optabs", __LINE__, "expand_unop");
  if (!target)
    target = gen_reg_rtx(mode);
  begin_sequence();
  rtx imag_place = imag_part_rtx(submode, target);
  // Each result part depends only on the same part of the operand, so neither write spoils the
  // input of the other half when the target is the operand itself.
  bool ok = deliver(imag_place, expand_unop(submode, table, imag_part_rtx(submode, op0),
                                            imag_place, is_unsigned));
  rtx real_place = real_part_rtx(submode, target);
  ok = ok && deliver(real_place, expand_unop(submode, table, real_part_rtx(submode, op0),
                                             real_place, is_unsigned));
  rtx insns = current_first_insn();
  finish_sequence();
  if (!ok)
    return nullptr;
  emit_no_conflict_block(insns, target, op0, nullptr, make_rtx_e(NEG, mode, copy_rtx(op0)));
  return target;
}

/* The modulus by the table's own pattern for MODE, a result of SUBMODE;
   null when the pattern gives nothing. */
static rtx complex_abs_by_pattern(machine_mode mode, machine_mode submode,
                                  optab_record *table, int icode, rtx op0, rtx target,
                                  int is_unsigned, rtx last)
{
  // This is a first choice only. The pattern may refuse it below, so callers must use the returned
  // rtx and not assume the value is in their target.
  rtx temp = target ? target : gen_reg_rtx(submode);
  machine_mode mode0 = insn_operand_mode(icode, 1);
  rtx xop0 = op0;
  // Operands without a mode, such as integer constants, are left alone; a conversion needs a known
  // mode on both sides.
  if (mode0 != VOIDmode && rtx_mode_of(xop0) != VOIDmode && rtx_mode_of(xop0) != mode0)
    xop0 = convert_rtx_to_mode(mode0, xop0, is_unsigned);
  if (mode0 != VOIDmode && !insn_operand_accepts(icode, 1, xop0, mode0))
    xop0 = copy_to_mode_reg(mode0, xop0);
  if (!insn_operand_accepts(icode, 0, temp, submode))
    temp = gen_reg_rtx(submode);
  rtx pattern = generate_insn_2(icode, temp, xop0);
  if (!pattern) {
    truncate_chain_after(last);
    return nullptr;
  }
  // A result of several instructions needs a note that ties it to the operation. If that cannot be
  // attached, the attempt is dropped and repeated without a target. The retry takes op0, since the
  // code that produced xop0 may just have been removed.
  if (pattern->code == SEQUENCE
      && !note_operation_equivalence(pattern, temp, (rtx_code) table->code, xop0, nullptr)) {
    truncate_chain_after(last);
    return expand_unop(mode, table, op0, nullptr, is_unsigned);
  }
  emit(pattern);
  return temp;
}

/* The complex X of MODE in the wider complex mode WIDE, part by part:
   the conversions of whole values know only scalar modes. */
static rtx widen_complex_value(machine_mode wide, machine_mode mode, rtx x, int is_unsigned)
{
  machine_mode part = complex_part_mode(mode), wide_part = complex_part_mode(wide);
  rtx result = gen_reg_rtx(wide);
  convert_move(real_part_rtx(wide_part, result), real_part_rtx(part, x), is_unsigned);
  convert_move(imag_part_rtx(wide_part, result), imag_part_rtx(part, x), is_unsigned);
  return result;
}

/* The modulus in each wider complex mode with a pattern (or, with
   FOR_LIBRARY, a routine), brought back to SUBMODE. */
static rtx complex_abs_in_wider_modes(machine_mode mode, machine_mode submode,
                                      optab_record *table, rtx op0, rtx target,
                                      int is_unsigned, bool for_library, rtx last)
{
  // Starts at the next wider mode, since the caller has already tried the mode itself, and ends at
  // VOIDmode, which marks the end of the chain.
  for (machine_mode w = mode_wider(mode); w != VOIDmode; w = mode_wider(w)) {
    if (optab_insn_code(table, w) == NO_INSN_CODE
        && !(for_library && optab_library_symbol(table, w)))
      continue;
    rtx xop0 = widen_complex_value(w, mode, op0, is_unsigned);
    // Recurses with the widened operand, so the wider mode goes through the same series of
    // attempts. A null result sends the loop on to the next mode.
    rtx temp = expand_complex_abs(w, xop0, nullptr, is_unsigned);
    if (temp) {
      // Narrowing an integer just takes its low part, while a float value needs a real conversion.
      if (mode_class(mode) == MODE_CLASS_COMPLEX_INT)
        return gen_lowpart(submode, temp);
      if (!target)
        target = gen_reg_rtx(submode);
      convert_move(target, temp, 0);
      return target;
    }
    // Removes the widening code of the failed attempt before the next mode is tried.
    truncate_chain_after(last);
  }
  return nullptr;
}

/* sqrt (re * re + im * im) in SUBMODE; null when a step fails. */
static rtx complex_abs_open_coded(machine_mode submode, rtx op0, rtx target)
{
  // For 3 + 4i this computes 9 + 16 = 25 and then the root, 5. Only the last step is offered the
  // target, so the operand is fully read by then.
  rtx re = real_part_rtx(submode, op0), im = imag_part_rtx(submode, op0);
  rtx re2 = expand_mult(submode, re, re, nullptr, 0);
  rtx im2 = re2 ? expand_mult(submode, im, im, nullptr, 0) : nullptr;
  rtx total = im2 ? expand_binop(submode, table_of(optab_add), re2, im2, nullptr, 0,
                                 method_library_widen)
                  : nullptr;
  return total ? expand_unop(submode, table_of(optab_sqrt), total, target, 0) : nullptr;
}

/* The routine of the absolute-value table for MODE as a library block. */
static rtx complex_abs_by_library(machine_mode mode, machine_mode submode,
                                  optab_record *table, rtx op0)
{
  begin_sequence();
  rtx value = emit_library_call_with_value(optab_library_symbol(table_of(optab_abs), mode),
                                           nullptr, LIBCALL_CONST, submode, 1, op0,
                                           (int) mode);
  rtx insns = current_first_insn();
  finish_sequence();
  // The value goes into a new register, so the caller's target is not used on this path.
  rtx target = gen_reg_rtx(submode);
  emit_library_call_block(insns, target, value,
                          make_rtx_e((rtx_code) table->code, mode, op0));
  return target;
}

// Tries the cheaper forms first: a pattern for the mode, a pattern in a wider mode, the open-coded
// root, the library routine, and last a wider mode with a routine. The value may be returned
// outside the target.
rtx expand_complex_abs(machine_mode mode, rtx op0, rtx target, int is_unsigned)
{
  mode_class_kind cls = mode_class(mode);
  // Two marks are kept. This one precedes the preparation of op0 and serves total failure; the
  // later one keeps a loaded operand available between attempts.
  rtx entry_last = current_last_insn();
  machine_mode submode = complex_part_mode(mode);
  if (submode == BLKmode)
    abort_with_location("optabs", __LINE__, "expand_complex_abs");
  op0 = shield_from_increment_queue(op0, 0);
  if (flag_force_mem)
    op0 = load_mem_into_reg(op0);
  rtx last = current_last_insn();
  if (target)
    target = shield_from_increment_queue(target, 1);
  /* The trapping table serves integer modes only, which a complex mode
     never is. */
  optab_record *table = !is_unsigned && flag_trapv && cls == MODE_CLASS_INT
                            ? table_of(optab_absv)
                            : table_of(optab_abs);
  int icode = optab_insn_code(table, mode);
  if (icode != NO_INSN_CODE)
    if (rtx temp = complex_abs_by_pattern(mode, submode, table, icode, op0, target,
                                          is_unsigned, last))
      return temp;
  if (rtx temp = complex_abs_in_wider_modes(mode, submode, table, op0, target, is_unsigned,
                                            false, last))
    return temp;
  // The open-coded form adds through the plain table, so it is left out when overflow must trap.
  if (optab_insn_code(table_of(optab_sqrt), submode) != NO_INSN_CODE && !flag_trapv) {
    if (rtx temp = complex_abs_open_coded(submode, op0, target))
      return temp;
    truncate_chain_after(last);
  }
  if (optab_library_symbol(table, mode))
    return complex_abs_by_library(mode, submode, table, op0);
  if (rtx temp = complex_abs_in_wider_modes(mode, submode, table, op0, target, is_unsigned,
                                            true, last))
    return temp;
  // Returning null leaves the stream as it was on entry, including the preparation of the
  // operands.
  truncate_chain_after(entry_last);
  return nullptr;
}
