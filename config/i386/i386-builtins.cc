/* config/i386/i386-builtins.cc: expansion of calls of the MMX, SSE and
   3DNow! builtins into their patterns, through seven generic expanders. */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/base.h"

// Turns a builtin call into RTL insns. ix86_expand_target_builtin takes the function code from the
// call, route_of finds the table entry for that code, and expand_by_code hands the arguments to
// the expander that suits it. The expanders share one path: expand the arguments, fit them to the
// modes and predicates that insn_code_table gives for the pattern's operands, then call the
// pattern's generator and append the insn. Insns are appended as the code runs, so the order of
// the steps is the order of the instructions. A null result means there is no value, and the
// routing table is the one piece of state kept between calls.
static const operand_descriptor &operand_of(int icode, int n)
{
  return insn_code_table[icode].operands[n];
}

static machine_mode operand_mode(int icode, int n)
{
  return (machine_mode) operand_of(icode, n).mode;
}

// An operand with no predicate takes anything. Otherwise the predicate is given the operand's own
// mode along with X, so a wrong mode can fail the test just as a wrong kind of rtx can.
static bool operand_accepts(int icode, int n, rtx x)
{
  const operand_descriptor &d = operand_of(icode, n);
  return !d.predicate || d.predicate(x, (machine_mode) d.mode);
}

/* Argument N (from 0) of the call, expanded with no target or mode wish. */
static rtx expand_argument(tree arguments, int n)
{
  // The walk starts at the head of the list on each call, so N is an absolute position. A list
  // shorter than N + 1 ends in the abort below instead of an expansion of nothing.
  for (int i = 0; i < n && arguments; i++)
    arguments = arguments->chain;
  if (!arguments)
    abort_here("config/i386/i386");
  return target_expander->expand_expr(arguments->list.value, nullptr, VOIDmode, MODIFIER_NORMAL);
}

/* X in MODE: an integer argument of the wider C type is narrowed to the
   width the instruction reads (int is 64 bits here, the operands 32). */
static rtx in_operand_mode(rtx x, machine_mode mode)
{
  machine_mode have = rtx_mode_of(x);
  // Constants carry VOIDmode and pass unchanged, since they have no width to narrow. A mismatch
  // outside the integer classes also passes, which is why ix86_expand_binop_builtin tests the
  // modes again afterwards.
  if (have != VOIDmode && have != mode && mode_class(have) == MODE_CLASS_INT
      && mode_class(mode) == MODE_CLASS_INT)
    return target_expander->convert_rtx_to_mode(mode, x, 0);
  return x;
}

/* X, loaded into a register of operand N's mode unless operand N accepts it. */
static rtx fit_operand(int icode, int n, rtx x)
{
  machine_mode mode = operand_mode(icode, n);
  // Narrowing comes before the predicate test because the predicate looks at the mode: a 64-bit
  // register offered to a 32-bit operand would be refused, and copy_to_mode_reg would then get a
  // value of the wrong width.
  x = in_operand_mode(x, mode);
  return operand_accepts(icode, n, x) ? x : target_expander->copy_to_mode_reg(mode, x);
}

/* The suggested TARGET when it suits operand 0, else a new pseudo. */
static rtx choose_target(int icode, rtx target)
{
  machine_mode mode = operand_mode(icode, 0);
  // A suggested target of another mode, or one the predicate refuses, is dropped without notice.
  // Callers therefore have to return the rtx chosen here and not the one they were given.
  if (target && rtx_mode_of(target) == mode && operand_accepts(icode, 0, target))
    return target;
  return gen_reg_rtx(mode);
}

/* A MEM of MODE at the pointer X, loaded into a DI register. */
static rtx memory_at(machine_mode mode, rtx x)
{
  return make_mem_rtx(mode, target_expander->copy_to_mode_reg(DImode, x));
}

static bool vector_mode_p(machine_mode mode)
{
  mode_class_kind c = mode_class(mode);
  return c == MODE_CLASS_VECTOR_INT || c == MODE_CLASS_VECTOR_FLOAT;
}

// A literal zero argument arrives as the shared const0_rtx, which has no vector mode and cannot
// stand for a vector operand. Comparing the pointer finds it, and a newly cleared register takes
// its place. Scalar modes keep the constant.
rtx ix86_vector_operand_or_zero(rtx x, machine_mode mode)
{
  if (x != const0_rtx() || !vector_mode_p(mode))
    return x;
  rtx reg = gen_reg_rtx(mode);
  // The 8-byte vectors are cleared as one DImode value with the MMX clear, the others as V4SFmode
  // with the SSE clear. The SUBREG views the new register in the mode the clear pattern wants, so
  // the returned register keeps the mode asked for.
  if (mode == V2SImode || mode == V4HImode || mode == V8QImode || mode == V2SFmode)
    emit_insn_at_end(gen_mmx_clrdi(gen_rtx_SUBREG(DImode, reg, 0)));
  else if (mode == V4SFmode)
    emit_insn_at_end(gen_sse_clrv4sf(reg));
  else
    emit_insn_at_end(gen_sse_clrv4sf(gen_rtx_SUBREG(V4SFmode, reg, 0)));
  return reg;
}

/* Emits PATTERN when the generator made one; false when it refused. */
static bool emit_generated(rtx pattern)
{
  if (!pattern)
    return false;
  emit_insn_at_end(pattern);
  return true;
}

// The table holds generators under one generic pointer type, and the cast restores the real one.
// The overload picked by the number of arguments must match the pattern's operand count, since
// nothing checks it at run time.
static rtx generate(int icode, rtx a, rtx b)
{
  return ((rtx (*)(rtx, rtx)) insn_code_table[icode].generator)(a, b);
}

static rtx generate(int icode, rtx a, rtx b, rtx c)
{
  return ((rtx (*)(rtx, rtx, rtx)) insn_code_table[icode].generator)(a, b, c);
}

static rtx generate(int icode, rtx a, rtx b, rtx c, rtx d)
{
  return ((rtx (*)(rtx, rtx, rtx, rtx)) insn_code_table[icode].generator)(a, b, c, d);
}

static bool memory_p(rtx x)
{
  return rtx_code_of(x) == MEM;
}

// Operand 0 is the result, so the call's two arguments become operands 1 and 2. Returns null when
// the generator refuses the operands.
rtx ix86_expand_binop_builtin(int icode, tree arguments, rtx target)
{
  machine_mode m0 = operand_mode(icode, 1), m1 = operand_mode(icode, 2);
  rtx op0 = ix86_vector_operand_or_zero(expand_argument(arguments, 0), m0);
  rtx op1 = ix86_vector_operand_or_zero(expand_argument(arguments, 1), m1);
  target = choose_target(icode, target);
  op0 = in_operand_mode(op0, m0);
  op1 = in_operand_mode(op1, m1);
  // Integer arguments have been narrowed by now and constants have no mode, so a difference left
  // here means that the builtin's declared types and its pattern disagree. Copying such a value
  // into a register of the operand's mode would be wrong, hence the abort.
  if ((rtx_mode_of(op0) != m0 && rtx_mode_of(op0) != VOIDmode)
      || (rtx_mode_of(op1) != m1 && rtx_mode_of(op1) != VOIDmode))
    abort_with_location("config/i386/i386", __LINE__, "ix86_expand_binop_builtin");
  op0 = fit_operand(icode, 1, op0);
  op1 = fit_operand(icode, 2, op1);
  // Each operand passed its predicate alone, but an x86 instruction can address memory just once.
  // When both are MEMs the first is loaded into a register.
  if (memory_p(op0) && memory_p(op1))
    op0 = target_expander->copy_to_mode_reg(m0, op0);
  return emit_generated(generate(icode, target, op0, op1)) ? target : nullptr;
}

// The logic patterns work on TImode while the builtins deal in V4SFmode. gen_lowpart views the
// same 128 bits in the other mode on the way in and again on the way out, so no bits change. The
// result goes into a new TImode register, and the suggested target is not used.
rtx ix86_expand_ti_logic_builtin(int icode, tree arguments, rtx target)
{
  (void) target;
  rtx op0 = gen_lowpart(TImode, expand_argument(arguments, 0));
  rtx op1 = gen_lowpart(TImode, expand_argument(arguments, 1));
  if (!operand_accepts(icode, 1, op0))
    op0 = target_expander->copy_to_mode_reg(TImode, op0);
  if (!operand_accepts(icode, 2, op1))
    op1 = target_expander->copy_to_mode_reg(TImode, op1);
  if (memory_p(op0) && memory_p(op1))
    op0 = target_expander->copy_to_mode_reg(TImode, op0);
  rtx result = gen_reg_rtx(TImode);
  if (!emit_generated(generate(icode, result, op0, op1)))
    return nullptr;
  return gen_lowpart(V4SFmode, result);
}

// Here operand 0 is the memory written and operand 1 the value. A literal zero vector is first put
// into a cleared register, because the store needs a register or other operand of the vector's
// mode.
void ix86_expand_builtin_store(int icode, tree arguments)
{
  rtx op0 = expand_argument(arguments, 0);
  rtx op1 = ix86_vector_operand_or_zero(expand_argument(arguments, 1), operand_mode(icode, 1));
  // Both arguments are expanded before the pointer is loaded into its register, so code emitted
  // for the second argument cannot come between that load and the store.
  op0 = memory_at(operand_mode(icode, 0), op0);
  op1 = fit_operand(icode, 1, op1);
  emit_generated(generate(icode, op0, op1));
}

// With LOAD set, the argument is a pointer and operand 1 becomes the memory it points to.
// Otherwise the argument is the value itself and goes through the usual fitting.
rtx ix86_expand_builtin_unary(int icode, tree arguments, rtx target, int load)
{
  rtx op0 = expand_argument(arguments, 0);
  target = choose_target(icode, target);
  if (load)
    op0 = memory_at(operand_mode(icode, 1), op0);
  else
    op0 = fit_operand(icode, 1, ix86_vector_operand_or_zero(op0, operand_mode(icode, 1)));
  return emit_generated(generate(icode, target, op0)) ? target : nullptr;
}

rtx ix86_expand_builtin_scalar_unary(int icode, tree arguments, rtx target)
{
  rtx op0 = expand_argument(arguments, 0);
  target = choose_target(icode, target);
  op0 = fit_operand(icode, 1, ix86_vector_operand_or_zero(op0, operand_mode(icode, 1)));
  rtx op1 = op0;
  // One argument fills both source operands. Operand 2 may be stricter than operand 1, for example
  // refusing a MEM that operand 1 takes, and then the second use gets a register copy of its own.
  if (!operand_accepts(icode, 2, op1))
    op1 = target_expander->copy_to_mode_reg(operand_mode(icode, 1), op0);
  return emit_generated(generate(icode, target, op0, op1)) ? target : nullptr;
}

rtx ix86_expand_builtin_vector_compare(const builtin_description *row, tree arguments,
                                       rtx target)
{
  int icode = row->icode;
  machine_mode m0 = operand_mode(icode, 1), m1 = operand_mode(icode, 2);
  rtx op0 = ix86_vector_operand_or_zero(expand_argument(arguments, 0), m0);
  rtx op1 = ix86_vector_operand_or_zero(expand_argument(arguments, 1), m1);
  // A row with swap set exchanges the operands, so one whose comparison is LT tests b < a, which
  // answers a > b. The second value is moved to a new register before it becomes operand 1.
  if (row->swap) {
    rtx copy = gen_reg_rtx(m1);
    target_expander->emit_move_insn(copy, op1);
    op1 = op0;
    op0 = copy;
  }
  target = choose_target(icode, target);
  op0 = fit_operand(icode, 1, op0);
  op1 = fit_operand(icode, 2, op1);
  // The comparison rtx goes to the generator as an extra operand and contains both sources. It has
  // to be built after fit_operand, or it would name the values from before they were loaded into
  // registers.
  rtx comparison = make_rtx_ee((rtx_code) row->comparison, m0, op0, op1);
  return emit_generated(generate(icode, target, op0, op1, comparison)) ? target : nullptr;
}

/* The flags test after a comiss or ucomiss: these set the carry and zero
   flags as an unsigned compare does and clear sign and overflow, so less
   and less-or-equal are read as below and below-or-equal. */
static rtx_code comi_flags_code(rtx_code code)
{
  // Comparing 1 with 2 sets carry, which LTU reads as true. LT would compare the sign and overflow
  // flags, both cleared by the instruction, and answer false.
  if (code == LT)
    return LTU;
  if (code == LE)
    return LEU;
  return code;
}

rtx ix86_expand_builtin_comi(const builtin_description *row, tree arguments, rtx target)
{
  (void) target;
  int icode = row->icode;
  // The compare patterns set flags and have no result operand, so their sources are operands 0 and
  // 1, not 1 and 2 as in the other expanders.
  machine_mode m0 = operand_mode(icode, 0), m1 = operand_mode(icode, 1);
  rtx op0 = ix86_vector_operand_or_zero(expand_argument(arguments, 0), m0);
  rtx op1 = ix86_vector_operand_or_zero(expand_argument(arguments, 1), m1);
  if (row->swap) {
    rtx t = op0;
    op0 = op1;
    op1 = t;
  }
  rtx result = gen_reg_rtx(SImode);
  // The register is cleared before the compare for two reasons. The flag test writes just the low
  // byte, so the upper 24 bits must already be zero, and clearing a register can itself change the
  // flags, which would destroy the outcome if it came after the compare.
  target_expander->emit_move_insn(result, const0_rtx());
  rtx low = gen_rtx_SUBREG(QImode, result, 0);
  op0 = fit_operand(icode, 0, op0);
  op1 = fit_operand(icode, 1, op1);
  rtx comparison = make_rtx_ee((rtx_code) row->comparison, m0, op0, op1);
  if (!emit_generated(generate(icode, op0, op1, comparison)))
    return nullptr;
  rtx flags = reg_rtx_for_regno(CCmode, FLAGS_REG);
  rtx test = make_rtx_ee(comi_flags_code((rtx_code) row->comparison), QImode, flags,
                         const0_rtx());
  // STRICT_LOW_PART states that the bits outside the low byte keep their value. Without it the
  // earlier zero could be treated as dead, and the SImode result would not be a dependable 0 or 1.
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, make_rtx_e(STRICT_LOW_PART, VOIDmode, low), test));
  return result;
}

/* Half load: the pattern (target, x1, MEM at x2). */
static rtx expand_half_load(int icode, tree arguments)
{
  rtx op0 = fit_operand(icode, 1, expand_argument(arguments, 0));
  rtx op1 = memory_at(operand_mode(icode, 2), expand_argument(arguments, 1));
  // The predicate may accept other forms, such as a SUBREG. Reducing them to a plain register lets
  // the test after the insn recognise the register it has to keep in use.
  if (rtx_code_of(op0) != REG && rtx_code_of(op0) != MEM)
    op0 = target_expander->copy_to_mode_reg(operand_mode(icode, 1), op0);
  /* The pattern's other alternative is the half store (memory result,
     register source): a result in the place of x1 (a vector kept in a
     stack slot, or a result register tied to x1's and spilled with it)
     would select it and store the register's half into the vector.  The
     result is a new pseudo, and x1's register is used after the insn so
     that the two never share a place. */
  rtx target = gen_reg_rtx(operand_mode(icode, 0));
  if (!emit_generated(generate(icode, target, op0, op1)))
    return nullptr;
  if (rtx_code_of(op0) == REG)
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, op0));
  return target;
}

/* Half store: the pattern (MEM at x1, the same MEM, x2). */
static void expand_half_store(int icode, tree arguments)
{
  // The same MEM serves as destination and as first source. The pattern merges two vectors, so the
  // half that is not stored is described as keeping its old contents.
  rtx op0 = memory_at(operand_mode(icode, 1), expand_argument(arguments, 0));
  rtx op1 = fit_operand(icode, 2, expand_argument(arguments, 1));
  emit_generated(generate(icode, op0, op0, op1));
}

/* Masked store: operand 0 is the address x3, 1 the data x1, 2 the mask x2. */
static void expand_masked_store(int icode, tree arguments)
{
  // The pattern takes the address itself as an operand, not a MEM, so the pointer is fitted like
  // an ordinary value and memory_at is not used.
  rtx address = fit_operand(icode, 0, expand_argument(arguments, 2));
  rtx data = fit_operand(icode, 1, expand_argument(arguments, 0));
  rtx mask = fit_operand(icode, 2, expand_argument(arguments, 1));
  emit_generated(generate(icode, address, data, mask));
}

/* A pattern whose last operand (2, or 3 when THREE) must be an immediate
   argument; MESSAGE ends the compilation when it is not. */
static rtx expand_with_immediate(int icode, tree arguments, rtx target, bool three,
                                 const char *message)
{
  rtx op0 = fit_operand(icode, 1, expand_argument(arguments, 0));
  rtx op1 = expand_argument(arguments, 1);
  rtx op2 = nullptr;
  if (three) {
    op1 = fit_operand(icode, 2, op1);
    op2 = expand_argument(arguments, 2);
  }
  // The immediate is tested just as it was expanded. Passing it through fit_operand would copy an
  // unsuitable value into a register instead of reporting it.
  if (!operand_accepts(icode, three ? 3 : 2, three ? op2 : op1))
    report_error("%s", message);
  target = choose_target(icode, target);
  rtx pattern = three ? generate(icode, target, op0, op1, op2) : generate(icode, target, op0, op1);
  return emit_generated(pattern) ? target : nullptr;
}

static void expand_ldmxcsr(tree arguments)
{
  rtx slot = assign_386_stack_local(SImode, 0);
  // The argument is computed in full before the slot is written. It may contain a stmxcsr builtin,
  // which asks for the same slot number, so the order keeps the two uses apart.
  rtx value = expand_argument(arguments, 0);
  if (rtx_mode_of(value) != VOIDmode && rtx_mode_of(value) != SImode)
    value = target_expander->convert_rtx_to_mode(SImode, value, 1);
  target_expander->emit_move_insn(slot, value);
  emit_insn_at_end(gen_ldmxcsr(slot));
}

static rtx expand_stmxcsr(void)
{
  rtx slot = assign_386_stack_local(SImode, 0);
  emit_insn_at_end(gen_stmxcsr(slot));
  // The instruction can store to memory only, so the value is read back at once. After the copy, a
  // later use of the slot cannot change the result.
  return target_expander->copy_to_mode_reg(SImode, slot);
}

/* How a builtin with its own entry below is expanded. */
enum special_kind : uint8_t {
  S_UNARY_LOAD, S_STORE, S_HALF_LOAD, S_HALF_STORE, S_MASKED_STORE, S_IMMEDIATE,
  S_IMMEDIATE_3, S_SCALAR_UNARY, S_TI_LOGIC, S_BINOP, S_UNARY, S_NO_OPERANDS,
  S_LDMXCSR, S_STMXCSR, S_ZERO_V4SF, S_ZERO_DI
};

// One row ties a builtin code to the expander chosen by kind and to the pattern that expander
// fills. Kinds that pick their insns themselves carry NO_INSN_CODE, because they do not read
// icode.
struct special_builtin {
  int16_t code;
  special_kind kind;
  int16_t icode;
  const char *message;          /* S_IMMEDIATE, S_IMMEDIATE_3 */
};

// The macros paste the prefixes on: SP(LOADAPS, S_UNARY_LOAD, sse_movaps) yields
// IX86_BUILTIN_LOADAPS with CODE_FOR_sse_movaps and no message.
#define SP(code, kind, icode) {IX86_BUILTIN_##code, kind, CODE_FOR_##icode, nullptr}
#define SP_NONE(code, kind) {IX86_BUILTIN_##code, kind, NO_INSN_CODE, nullptr}
#define SP_IMM(code, kind, icode, message) {IX86_BUILTIN_##code, kind, CODE_FOR_##icode, message}

// Row order carries no meaning, since route_of files each row under its code. A pattern may appear
// twice: sse_movaps serves the load and the store, and the kind decides which operand is the
// memory.
static const special_builtin special_builtins[] = {
  SP(LOADAPS, S_UNARY_LOAD, sse_movaps), SP(LOADUPS, S_UNARY_LOAD, sse_movups),
  SP(STOREAPS, S_STORE, sse_movaps), SP(STOREUPS, S_STORE, sse_movups),
  SP(LOADSS, S_UNARY_LOAD, sse_loadss), SP(STORESS, S_STORE, sse_storess),
  SP(LOADHPS, S_HALF_LOAD, sse_movhps), SP(LOADLPS, S_HALF_LOAD, sse_movlps),
  SP(STOREHPS, S_HALF_STORE, sse_movhps), SP(STORELPS, S_HALF_STORE, sse_movlps),
  SP(MASKMOVQ, S_MASKED_STORE, mmx_maskmovq_rex),
  SP(MOVNTPS, S_STORE, sse_movntv4sf), SP(MOVNTQ, S_STORE, sse_movntdi),
  SP_IMM(PEXTRW, S_IMMEDIATE, mmx_pextrw, "selector must be an immediate"),
  SP_IMM(PINSRW, S_IMMEDIATE_3, mmx_pinsrw, "selector must be an immediate"),
  SP_IMM(PSHUFW, S_IMMEDIATE, mmx_pshufw, "mask must be an immediate"),
  SP_IMM(SHUFPS, S_IMMEDIATE_3, sse_shufps, "mask must be an immediate"),
  SP(RCPSS, S_SCALAR_UNARY, vmrcpv4sf2), SP(RSQRTSS, S_SCALAR_UNARY, vmrsqrtv4sf2),
  SP(SQRTSS, S_SCALAR_UNARY, vmsqrtv4sf2),
  SP(ANDPS, S_TI_LOGIC, sse_andti3), SP(ANDNPS, S_TI_LOGIC, sse_nandti3),
  SP(ORPS, S_TI_LOGIC, sse_iorti3), SP(XORPS, S_TI_LOGIC, sse_xorti3),
  SP(EMMS, S_NO_OPERANDS, emms), SP_NONE(LDMXCSR, S_LDMXCSR), SP_NONE(STMXCSR, S_STMXCSR),
  SP(SFENCE, S_NO_OPERANDS, sfence), SP(FEMMS, S_NO_OPERANDS, femms),
  SP(PAVGUSB, S_BINOP, pavgusb), SP(PFACC, S_BINOP, pfacc), SP(PFADD, S_BINOP, addv2sf3),
  SP(PFCMPEQ, S_BINOP, eqv2sf3), SP(PFCMPGE, S_BINOP, gev2sf3), SP(PFCMPGT, S_BINOP, gtv2sf3),
  SP(PFMAX, S_BINOP, pfmaxv2sf3), SP(PFMIN, S_BINOP, pfminv2sf3), SP(PFMUL, S_BINOP, mulv2sf3),
  SP(PFRCPIT1, S_BINOP, pfrcpit1v2sf3), SP(PFRCPIT2, S_BINOP, pfrcpit2v2sf3),
  SP(PFRSQIT1, S_BINOP, pfrsqit1v2sf3), SP(PFSUB, S_BINOP, subv2sf3),
  SP(PFSUBR, S_BINOP, subrv2sf3), SP(PMULHRW, S_BINOP, pmulhrwv4hi3),
  SP(PFNACC, S_BINOP, pfnacc), SP(PFPNACC, S_BINOP, pfpnacc),
  SP(PF2ID, S_UNARY, pf2id), SP(PFRCP, S_UNARY, pfrcpv2sf2), SP(PFRSQRT, S_UNARY, pfrsqrtv2sf2),
  SP(PI2FD, S_UNARY, floatv2si2), SP(PF2IW, S_UNARY, pf2iw), SP(PI2FW, S_UNARY, pi2fw),
  SP(PSWAPDSI, S_UNARY, pswapdv2si2), SP(PSWAPDSF, S_UNARY, pswapdv2sf2),
  SP_NONE(SETZEROPS, S_ZERO_V4SF), SP_NONE(MMX_ZERO, S_ZERO_DI),
};

/* Where each builtin code is expanded from: its special entry, else the
   first row of the two-operand, one-operand or comparison table. */
struct builtin_route {
  const special_builtin *special;
  const builtin_description *binary, *unary, *comi;
};

static const builtin_route &route_of(int code)
{
  // Static storage starts as zeros, so a code absent from a table keeps a null pointer there. The
  // index is not checked here and must already lie below IX86_BUILTIN_COUNT.
  static builtin_route routes[IX86_BUILTIN_COUNT];
  static bool filled;
  if (!filled) {
    filled = true;
    for (const special_builtin &s : special_builtins)
      routes[s.code].special = &s;
    // Walking backwards makes the first row win: if rows 3 and 7 shared a code, row 7 would be
    // filed first and then overwritten by row 3.
    for (int i = BINARY_BUILTIN_ROWS - 1; i >= 0; i--)
      routes[binary_builtin_table[i].code].binary = &binary_builtin_table[i];
    for (int i = UNARY_BUILTIN_ROWS - 1; i >= 0; i--)
      routes[unary_builtin_table[i].code].unary = &unary_builtin_table[i];
    for (int i = COMI_BUILTIN_ROWS - 1; i >= 0; i--)
      routes[comi_builtin_table[i].code].comi = &comi_builtin_table[i];
  }
  return routes[code];
}

// Meant for V4SFmode and DImode, as any mode other than V4SFmode is sent to the DImode clear.
static rtx cleared_register(machine_mode mode)
{
  rtx reg = gen_reg_rtx(mode);
  emit_insn_at_end(mode == V4SFmode ? gen_sse_clrv4sf(reg) : gen_mmx_clrdi(reg));
  return reg;
}

static rtx expand_special(const special_builtin &s, tree arguments, rtx target)
{
  int icode = s.icode;
  switch (s.kind) {
  case S_UNARY_LOAD: return ix86_expand_builtin_unary(icode, arguments, target, 1);
  case S_UNARY: return ix86_expand_builtin_unary(icode, arguments, target, 0);
  case S_STORE: ix86_expand_builtin_store(icode, arguments); return nullptr;
  case S_HALF_LOAD: return expand_half_load(icode, arguments);
  case S_HALF_STORE: expand_half_store(icode, arguments); return nullptr;
  case S_MASKED_STORE: expand_masked_store(icode, arguments); return nullptr;
  case S_IMMEDIATE: return expand_with_immediate(icode, arguments, target, false, s.message);
  case S_IMMEDIATE_3: return expand_with_immediate(icode, arguments, target, true, s.message);
  case S_SCALAR_UNARY: return ix86_expand_builtin_scalar_unary(icode, arguments, target);
  case S_TI_LOGIC: return ix86_expand_ti_logic_builtin(icode, arguments, target);
  case S_BINOP: return ix86_expand_binop_builtin(icode, arguments, target);
  case S_NO_OPERANDS:
    emit_generated(((rtx (*)(void)) insn_code_table[icode].generator)());
    return nullptr;
  case S_LDMXCSR: expand_ldmxcsr(arguments); return nullptr;
  case S_STMXCSR: return expand_stmxcsr();
  case S_ZERO_V4SF: return cleared_register(V4SFmode);
  case S_ZERO_DI: return cleared_register(DImode);
  }
  abort_here("config/i386/i386");
}

/* RESULT as a value of the call's type: the patterns give 32-bit integer
   results and some vectors in a sibling mode of the same size. */
static rtx in_call_mode(rtx result, tree call)
{
  machine_mode want = type_mode(call->type);
  machine_mode have = result ? rtx_mode_of(result) : VOIDmode;
  if (!result || have == want || have == VOIDmode || want == VOIDmode)
    return result;
  // The type's signedness picks the extension. A 32-bit result for a 64-bit int is sign-extended,
  // and one for an unsigned type is zero-extended.
  if (mode_class(have) == MODE_CLASS_INT && mode_class(want) == MODE_CLASS_INT)
    return target_expander->convert_rtx_to_mode(want, result, call->type->f.unsigned_flag);
  // Equal sizes need no conversion, just another view of the same bits, as when the DImode zero is
  // wanted as an 8-byte vector.
  if (mode_bytes(have) == mode_bytes(want))
    return gen_lowpart(want, result);
  return result;
}

static rtx expand_by_code(int code, tree arguments, rtx target)
{
  const builtin_route &r = route_of(code);
  if (r.special)
    return expand_special(*r.special, arguments, target);
  // Mask compares share the binary table with ordinary operations, but their patterns take the
  // comparison as an additional operand, so the insn code decides which expander builds the call.
  if (r.binary)
    return ix86_mask_compare_icode_p(r.binary->icode)
               ? ix86_expand_builtin_vector_compare(r.binary, arguments, target)
               : ix86_expand_binop_builtin(r.binary->icode, arguments, target);
  if (r.unary)
    return ix86_expand_builtin_unary(r.unary->icode, arguments, target, 0);
  if (r.comi)
    return ix86_expand_builtin_comi(r.comi, arguments, target);
  return nullptr;
}

rtx ix86_expand_target_builtin(tree call, rtx target, rtx subtarget, machine_mode mode,
                               int ignore)
{
  (void) subtarget;
  (void) mode;
  (void) ignore;
  // Operand 0 of the call is an address expression around the function's declaration, and operand
  // 1 is the argument list.
  tree fndecl = tree_operand(tree_operand(call, 0), 0);
  int code = fndecl->decl.a.function_code;
  // This check guards the array index in route_of.
  if (code < 0 || code >= IX86_BUILTIN_COUNT)
    abort_here("config/i386/i386");
  return in_call_mode(expand_by_code(code, tree_operand(call, 1), target), call);
}
