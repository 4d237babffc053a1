/* config/i386/i386-output-moves.cc: the output routines of the floating
   moves, pushes, exchanges, widenings and narrowings, the high-byte
   extractions and the SSE register save run. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "generated/insn-attr.h"
#include "generated/insn-output.h"
#include "base/base.h"

static bool reg_p(rtx x) { return rtx_code_of(x) == REG; }
static bool stack_top_p(rtx x) { return reg_p(x) && reg_number(x) == FIRST_STACK_REG; }

static bool dies_in_p(rtx insn, rtx x)
{
  return reg_p(x) && lookup_regno_note(insn, REG_DEAD, reg_number(x)) != nullptr;
}

/* ---- the shared x87 choices ---- */

static const char *x87_register_move(rtx insn, rtx *operands)
{
  if (dies_in_p(insn, operands[1]))
    return "fstp\t%y0";
  if (stack_top_p(operands[0]))
    return "fld%z1\t%y1";
  return "fst\t%y0";
}

static const char *x87_store(rtx insn, rtx *operands)
{
  return dies_in_p(insn, operands[1]) ? "fstp%z0\t%y0" : "fst%z0\t%y0";
}

static const char *x87_extended_store(rtx insn, rtx *operands)
{
  return dies_in_p(insn, operands[1]) ? "fstp%z0\t%y0" : "fstp%z0\t%y0\n\tfld%z0\t%y0";
}

static const char *x87_constant_load(rtx *operands)
{
  switch (x87_constant_kind(operands[1])) {
  case 1: return "fldz";
  case 2: return "fld1";
  default: abort_here("insn-output");
  }
}

/* ---- high-byte extractions ---- */

/* A high byte into a register is widened where the type attribute says
   (a register without a byte form, or a tuning that prefers it). */
static bool extend_move_p(rtx insn) { return get_attr_type(insn) == ATTR_TYPE_EXTEND_MOVE; }

const char *output_movqi_extv_1(rtx *, rtx insn)
{
  return extend_move_p(insn) ? "movs{bl|x}\t{%h1, %k0|%k0, %h1}" : "mov{b}\t{%h1, %0|%0, %h1}";
}

const char *output_movqi_extv_1_rex64(rtx *, rtx insn)
{
  return extend_move_p(insn) ? "movs{bl|x}\t{%h1, %k0|%k0, %h1}" : "mov{b}\t{%h1, %0|%0, %h1}";
}

const char *output_movqi_extzv_2(rtx *, rtx insn)
{
  return extend_move_p(insn) ? "movz{bl|x}\t{%h1, %k0|%k0, %h1}" : "mov{b}\t{%h1, %0|%0, %h1}";
}

const char *output_movqi_extzv_2_rex64(rtx *, rtx insn)
{
  return extend_move_p(insn) ? "movz{bl|x}\t{%h1, %k0|%k0, %h1}" : "mov{b}\t{%h1, %0|%0, %h1}";
}

/* ---- pushes of floating values ---- */

struct fp_push_form {
  machine_mode store_mode;
  int slot_bytes;
  bool wide_decrement;          /* sub{q} */
  const char *alternative_1;
  int last_alternative;
};

static const char *fp_push(rtx insn, rtx *operands, const fp_push_form &f)
{
  int a = chosen_alternative;
  if (a == 0) {
    bool dies = dies_in_p(insn, operands[1]);
    operands[0] = make_mem_rtx(f.store_mode, stack_pointer_rtx());
    operands[2] = stack_pointer_rtx();
    operands[3] = make_shared_const_int(f.slot_bytes);
    if (f.wide_decrement)
      return dies ? "sub{q}\t{%3, %2|%2, %3}\n\tfstp%z0\t%y0" : "sub{q}\t{%3, %2|%2, %3}\n\tfst%z0\t%y0";
    return dies ? "sub{l}\t{%3, %2|%2, %3}\n\tfstp%z0\t%y0" : "sub{l}\t{%3, %2|%2, %3}\n\tfst%z0\t%y0";
  }
  if (a == 1)
    return f.alternative_1;
  if (a <= f.last_alternative)
    return "#";
  abort_here("insn-output");
}

const char *output_pushsf(rtx *o, rtx insn)
{
  return fp_push(insn, o, {SFmode, 4, false, "push{l}\t%1", 2});
}
const char *output_pushsf_rex64(rtx *o, rtx insn)
{
  return fp_push(insn, o, {SFmode, 8, true, "push{q}\t%q1", 2});
}
const char *output_pushdf_nointeger(rtx *o, rtx insn)
{
  return fp_push(insn, o, {DFmode, 8, false, "#", 3});
}
const char *output_pushdf_integer(rtx *o, rtx insn)
{
  return fp_push(insn, o, {DFmode, 8, true, "#", 2});
}
const char *output_pushxf_nointeger(rtx *o, rtx insn)
{
  return fp_push(insn, o, {XFmode, 12, false, "#", 2});
}
const char *output_pushtf_nointeger(rtx *o, rtx insn)
{
  return fp_push(insn, o, {XFmode, 16, true, "#", 2});
}
const char *output_pushxf_integer(rtx *o, rtx insn)
{
  return fp_push(insn, o, {XFmode, 12, false, "#", 1});
}
const char *output_pushtf_integer(rtx *o, rtx insn)
{
  return fp_push(insn, o, {XFmode, 16, true, "#", 1});
}

/* ---- moves and exchanges ---- */

const char *output_movsf_1(rtx *operands, rtx insn)
{
  switch (chosen_alternative) {
  case 0: return x87_register_move(insn, operands);
  case 1: return x87_store(insn, operands);
  case 2: return x87_constant_load(operands);
  case 3: case 4: return "mov{l}\t{%1, %0|%0, %1}";
  case 5: return (target_flag_word & MASK_SSE2) ? "pxor\t%0, %0" : "xorps\t%0, %0";
  case 6:
    if (tune_holds(tune_full_register_sse_moves))
      return "movaps\t{%1, %0|%0, %1}";
    return "movss\t{%1, %0|%0, %1}";
  case 7: case 8: return "movss\t{%1, %0|%0, %1}";
  case 9: case 10: return "movd\t{%1, %0|%0, %1}";
  case 11: return "movq\t{%1, %0|%0, %1}";
  default: abort_here("insn-output");
  }
}

static const char *df_move(rtx insn, rtx *operands)
{
  switch (chosen_alternative) {
  case 0: return x87_register_move(insn, operands);
  case 1: return x87_store(insn, operands);
  case 2: return x87_constant_load(operands);
  case 3: case 4: return "#";
  case 5: return "pxor\t%0, %0";
  case 6:
    if (tune_holds(tune_full_register_sse_moves))
      return "movapd\t{%1, %0|%0, %1}";
    return "movsd\t{%1, %0|%0, %1}";
  case 7: case 8: return "movsd\t{%1, %0|%0, %1}";
  default: abort_here("insn-output");
  }
}

const char *output_movdf_nointeger(rtx *o, rtx insn) { return df_move(insn, o); }
const char *output_movdf_integer(rtx *o, rtx insn) { return df_move(insn, o); }

static const char *xf_move(rtx insn, rtx *operands)
{
  switch (chosen_alternative) {
  case 0: return x87_register_move(insn, operands);
  case 1: return x87_extended_store(insn, operands);
  case 2: return x87_constant_load(operands);
  case 3: case 4: return "#";
  default: abort_here("insn-output");
  }
}

const char *output_movxf_nointeger(rtx *o, rtx insn) { return xf_move(insn, o); }
const char *output_movtf_nointeger(rtx *o, rtx insn) { return xf_move(insn, o); }
const char *output_movxf_integer(rtx *o, rtx insn) { return xf_move(insn, o); }
const char *output_movtf_integer(rtx *o, rtx insn) { return xf_move(insn, o); }

static const char *exchange(rtx *operands)
{
  return stack_top_p(operands[0]) ? "fxch\t%1" : "fxch\t%0";
}

const char *output_swapsf(rtx *o, rtx) { return exchange(o); }
const char *output_swapdf(rtx *o, rtx) { return exchange(o); }
const char *output_swapxf(rtx *o, rtx) { return exchange(o); }
const char *output_swaptf(rtx *o, rtx) { return exchange(o); }

/* ---- widening and narrowing ---- */

const char *output_extendsfdf2_1(rtx *operands, rtx insn)
{
  switch (chosen_alternative) {
  case 0: return x87_register_move(insn, operands);
  case 1: return x87_store(insn, operands);
  case 2: return "cvtss2sd\t{%1, %0|%0, %1}";
  default: abort_here("insn-output");
  }
}

static const char *widening_to_extended(rtx insn, rtx *operands)
{
  switch (chosen_alternative) {
  case 0: return x87_register_move(insn, operands);
  case 1: return x87_extended_store(insn, operands);
  default: abort_here("insn-output");
  }
}

const char *output_extendsfxf2_1(rtx *o, rtx insn) { return widening_to_extended(insn, o); }
const char *output_extendsftf2_1(rtx *o, rtx insn) { return widening_to_extended(insn, o); }
const char *output_extenddfxf2_1(rtx *o, rtx insn) { return widening_to_extended(insn, o); }
const char *output_extenddftf2_1(rtx *o, rtx insn) { return widening_to_extended(insn, o); }

/* The narrowings whose alternative 0 stores to memory; the others are
   split before final. */
static const char *narrowing_store(rtx insn, rtx *operands)
{
  if (chosen_alternative != 0)
    abort_here("insn-output");
  return x87_store(insn, operands);
}

const char *output_truncdfsf2_1(rtx *o, rtx insn) { return narrowing_store(insn, o); }
const char *output_truncxfsf2_1(rtx *o, rtx insn) { return narrowing_store(insn, o); }
const char *output_trunctfsf2_1(rtx *o, rtx insn) { return narrowing_store(insn, o); }
const char *output_truncxfdf2_1(rtx *o, rtx insn) { return narrowing_store(insn, o); }
const char *output_trunctfdf2_1(rtx *o, rtx insn) { return narrowing_store(insn, o); }

const char *output_truncdfsf2_1_sse(rtx *operands, rtx insn)
{
  switch (chosen_alternative) {
  case 0: return x87_store(insn, operands);
  case 4: return "cvtsd2ss\t{%1, %0|%0, %1}";
  default: abort_here("insn-output");
  }
}

const char *output_truncdfsf2_2(rtx *operands, rtx insn)
{
  switch (chosen_alternative) {
  case 0: return "cvtsd2ss\t{%1, %0|%0, %1}";
  case 1: return x87_store(insn, operands);
  default: abort_here("insn-output");
  }
}

const char *output_truncdfsf2_3(rtx *o, rtx insn) { return x87_store(insn, o); }
const char *output_truncxfsf2_2(rtx *o, rtx insn) { return x87_store(insn, o); }
const char *output_trunctfsf2_2(rtx *o, rtx insn) { return x87_store(insn, o); }
const char *output_truncxfdf2_2(rtx *o, rtx insn) { return x87_store(insn, o); }
const char *output_trunctfdf2_2(rtx *o, rtx insn) { return x87_store(insn, o); }

/* ---- the SSE register save run ---- */

static rtx unwrap_code_label(rtx x)
{
  return rtx_code_of(x) == LABEL_REF ? label_ref_label(x) : x;
}

const char *output_sse_prologue_save_insn(rtx *operands, rtx)
{
  operands[0] = make_mem_rtx(DImode, make_rtx_ee(PLUS, DImode, operands[0], operands[4]));
  target_output->write_insn_template("jmp\t%A1", operands);
  for (int64_t i = 7; i >= const_int_value(operands[2]); i--) {
    operands[4] = mem_at_offset(operands[0], DImode, 16 * i, 1, 1);
    set_rtx_mode(operands[4], TImode);
    operands[5] = reg_rtx_for_regno(TImode, FIRST_SSE_REG + (int) i);
    target_output->write_insn_template("movaps\t{%5, %4|%4, %5}", operands);
  }
  fprintf(assembler_stream, "%s%d:\n", "L", label_number(unwrap_code_label(operands[3])));
  return "";
}
