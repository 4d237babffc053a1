/* Tests of the target's operand predicates: one table of operands each
   predicate accepts or refuses, under the target state the case names. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/rtl/rtl-test-env.h"

namespace {

// Shape shared by the predicates under test: operand first, then the mode asked for. The int
// result is compared for equality with the expected column, so a predicate must return exactly 1
// to accept; another nonzero value fails its case.
typedef int (*predicate_fn)(rtx, machine_mode);

/* Target state a case runs under. */
enum predicate_state { DEFAULT_STATE, NO_IEEE, PENTIUM4, PENTIUM4_OS, TUNE_I386 };

// One row of the table. The members are filled by position in the aggregate initializers below, so
// reordering them or inserting one in the middle means editing the rows as well.
struct predicate_case {
  // Label for a failing case, used both in the assertion message and by PrintTo. It plays no part
  // in the check itself.
  const char *what;
  predicate_fn predicate;
  // Mode handed to the predicate, which need not be the mode of the operand. "flags test of the
  // wrong mode" asks for SImode on a VOIDmode comparison and expects 0, while "call register DI"
  // also asks for SImode, gets a DImode register and expects 1.
  machine_mode mode;
  // A builder and not a finished rtx, because the table is initialized before a fixture has run
  // SetUp, while operands such as new pseudos need the RTL environment. The lambdas in the rows
  // capture nothing, which is what lets them convert to this plain function pointer.
  rtx (*operand)();
  // 1 where the predicate must accept the operand and 0 where it must refuse it.
  int expected;
  // Selects the one change made to the baseline that SetUp establishes; DEFAULT_STATE leaves that
  // baseline as it is.
  predicate_state state;
};

// Builds a register rtx of its own instead of handing out a shared one, and some rows depend on
// that. For the number VIRTUAL_STACK_VARS_REGNUM, nonmemory_non_eliminable_operand accepts this
// unshared register but refuses the entry from shared_register_rtxes. The default DImode suits use
// as an address; rows about narrower registers pass their mode explicitly.
rtx hard(int regno, machine_mode mode = DImode) { return fresh_reg_rtx(mode, regno); }
// Takes no arguments, so rows can name it directly as their operand builder as well as call it
// inside larger expressions.
rtx sym() { return make_rtx_s(SYMBOL_REF, DImode, "f"); }
rtx flags(machine_mode mode) { return fresh_reg_rtx(mode, FLAGS_REG); }
// Comparison of the flags register with zero, in the given condition-code mode. The pair of code
// and mode decides the verdict: GE on CCGOCmode is accepted by int_flags_comparison_operator, GT
// on the same mode is refused. The comparison itself has VOIDmode, so a row asking for another
// mode tests the mode check.
rtx test(rtx_code code, machine_mode flags_mode)
{
  return make_rtx_ee(code, VOIDmode, flags(flags_mode), const0_rtx());
}
// The mode is that of the value in memory, not of the address. It defaults to SImode, so a row
// that asks for another mode has to pass it here too, as "fp compare memory" does with DFmode.
rtx mem(rtx address, machine_mode mode = SImode) { return make_mem_rtx(mode, address); }
// DImode sum used for addresses and symbol offsets. Callers put the base or symbol first and the
// constant second.
rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
// Puts the CONST wrapper around a symbolic expression, so that symbol plus offset reaches the
// predicate as one constant and not as a bare PLUS.
rtx wrap(rtx x) { return make_rtx_e(CONST, DImode, x); }
// UNSPEC around a single operand. The selector alone changes the verdict: with an offset added,
// symbolic_address_operand accepts selector 7 and refuses 6, while got_reference_operand accepts
// the form with 6.
rtx unspec(rtx x, int selector)
{
  // The operand goes into a vector of length one, since an UNSPEC holds its operands as a vector
  // followed by the integer selector.
  return make_rtx_Ei(UNSPEC, DImode, rtx_vector_from_args(1, x), selector);
}
/* A pseudo known to point at 64-bit aligned memory. */
rtx aligned_pseudo()
{
  // Needs the state that the fixture's SetUp prepares, so this may run only from within a case,
  // through the row's builder.
  rtx r = gen_reg_rtx(DImode);
  // The alignment is given in bits, so 64 means 8 bytes. An SImode access needs 4 bytes:
  // displacement 4 keeps that and is accepted, displacement 2 breaks it and is refused. Without
  // this call the pseudo would be like the one in "base of unknown alignment", which is refused.
  set_reg_pointer_align(r, 64);
  return r;
}
// Builds the AND of an extracted byte with a constant, the form cmpsi_source_operand looks at.
// Only the bit position varies: 8 selects bits 8 to 15 and is accepted, 0 selects bits 0 to 7 and
// is refused.
rtx field_and(int position)
{
  // The operands after the register are the width and then the starting bit; swapping them would
  // change which field is extracted.
  rtx field = make_rtx_eee(ZERO_EXTRACT, SImode, gen_reg_rtx(SImode), cint(8), cint(position));
  return make_rtx_ee(AND, SImode, field, cint(5));
}

// Rows mostly come in pairs that differ in one property, so each side of a limit is pinned. For
// example, 0x80000000 is 2^31: too large for a signed 32-bit immediate, so simm32 expects 0, but
// it fits zero-extended, so zimm32 expects 1; for -1 the two results swap. Other pairs separate
// value from identity: a CONST_INT 1 made by hand satisfies int_one_operand but not
// one_rtx_operand, which wants the shared node. Keep both halves of a pair when changing a row.
const predicate_case predicate_cases[] = {
  {"scale 1", index_scale_operand, VOIDmode, [] { return cint(1); }, 0, DEFAULT_STATE},
  {"scale 2", index_scale_operand, VOIDmode, [] { return cint(2); }, 1, DEFAULT_STATE},
  {"scale 8", index_scale_operand, VOIDmode, [] { return cint(8); }, 1, DEFAULT_STATE},
  {"scale 3", index_scale_operand, VOIDmode, [] { return cint(3); }, 0, DEFAULT_STATE},
  {"unshared 1 is one", int_one_operand, VOIDmode,
   [] { return make_rtx_w(CONST_INT, VOIDmode, 1); }, 1, DEFAULT_STATE},
  {"unshared 1 is not the 1", one_rtx_operand, VOIDmode,
   [] { return make_rtx_w(CONST_INT, VOIDmode, 1); }, 0, DEFAULT_STATE},
  {"shared 1", one_rtx_operand, SImode, [] { return const1_rtx(); }, 1, DEFAULT_STATE},
  {"2 is not one", int_one_operand, VOIDmode, [] { return cint(2); }, 0, DEFAULT_STATE},
  {"inc 1", inc_dec_constant_operand, VOIDmode, [] { return const1_rtx(); }, 1, DEFAULT_STATE},
  {"dec -1", inc_dec_constant_operand, VOIDmode, [] { return constm1_rtx(); }, 1, DEFAULT_STATE},
  {"inc 2", inc_dec_constant_operand, VOIDmode, [] { return cint(2); }, 0, DEFAULT_STATE},
  {"inc on pentium4", inc_dec_constant_operand, VOIDmode, [] { return const1_rtx(); }, 0,
   PENTIUM4},
  {"dec on pentium4 -Os", inc_dec_constant_operand, VOIDmode, [] { return constm1_rtx(); }, 1,
   PENTIUM4_OS},
  {"shift 0", shift_count_1_31_operand, VOIDmode, [] { return cint(0); }, 0, DEFAULT_STATE},
  {"shift 1", shift_count_1_31_operand, QImode, [] { return cint(1); }, 1, DEFAULT_STATE},
  {"shift 31", shift_count_1_31_operand, VOIDmode, [] { return cint(31); }, 1, DEFAULT_STATE},
  {"shift 32", shift_count_1_31_operand, VOIDmode, [] { return cint(32); }, 0, DEFAULT_STATE},

  {"simm32 -1", simm32_operand, DImode, [] { return cint(-1); }, 1, DEFAULT_STATE},
  {"simm32 2^31", simm32_operand, DImode, [] { return cint(0x80000000LL); }, 0, DEFAULT_STATE},
  {"zimm32 2^31", zimm32_operand, DImode, [] { return cint(0x80000000LL); }, 1, DEFAULT_STATE},
  {"zimm32 -1", zimm32_operand, DImode, [] { return cint(-1); }, 0, DEFAULT_STATE},
  {"nimms32 memory", nonimm_or_simm32_operand, SImode, [] { return mem(hard(AX_REG)); }, 1,
   DEFAULT_STATE},
  {"nimms32 2^31", nonimm_or_simm32_operand, DImode, [] { return cint(0x80000000LL); }, 0,
   DEFAULT_STATE},
  {"nimmi32 2^31", nonimm_or_imm32_operand, DImode, [] { return cint(0x80000000LL); }, 1,
   DEFAULT_STATE},
  {"regs32 register", register_or_simm32_operand, DImode, [] { return hard(BX_REG); }, 1,
   DEFAULT_STATE},
  {"regs32 2^31", register_or_simm32_operand, DImode, [] { return cint(0x80000000LL); }, 0,
   DEFAULT_STATE},
  {"regi32 2^31", register_or_imm32_operand, DImode, [] { return cint(0x80000000LL); }, 1,
   DEFAULT_STATE},
  {"regi32 memory", register_or_imm32_operand, SImode, [] { return mem(hard(AX_REG)); }, 0,
   DEFAULT_STATE},
  {"movabs constant", movabs_source_operand, DImode, [] { return cint(1LL << 40); }, 1,
   DEFAULT_STATE},
  {"movabs memory", movabs_source_operand, SImode, [] { return mem(hard(AX_REG)); }, 0,
   DEFAULT_STATE},
  {"shift source memory", nonimmediate_shift_operand, SImode, [] { return mem(hard(AX_REG)); },
   1, DEFAULT_STATE},
  {"shift source constant", nonimmediate_shift_operand, SImode, [] { return cint(4); }, 0,
   DEFAULT_STATE},

  {"symbol", symbolic_address_operand, VOIDmode, sym, 1, DEFAULT_STATE},
  {"symbol plus offset", symbolic_address_operand, VOIDmode,
   [] { return wrap(plus(sym(), cint(4))); }, 1, DEFAULT_STATE},
  {"gotoff unspec", symbolic_address_operand, VOIDmode, [] { return wrap(unspec(sym(), 7)); },
   1, DEFAULT_STATE},
  {"gotoff plus offset", symbolic_address_operand, VOIDmode,
   [] { return wrap(plus(unspec(sym(), 7), cint(4))); }, 1, DEFAULT_STATE},
  {"got plus offset", symbolic_address_operand, VOIDmode,
   [] { return wrap(plus(unspec(sym(), 6), cint(4))); }, 0, DEFAULT_STATE},
  {"other unspec", symbolic_address_operand, VOIDmode, [] { return wrap(unspec(sym(), 5)); },
   0, DEFAULT_STATE},
  {"register is not symbolic", symbolic_address_operand, VOIDmode, [] { return hard(AX_REG); },
   0, DEFAULT_STATE},
  {"got reference", got_reference_operand, VOIDmode,
   [] { return wrap(plus(unspec(sym(), 6), cint(4))); }, 1, DEFAULT_STATE},
  {"const of a symbol", got_reference_operand, VOIDmode, [] { return wrap(sym()); }, 0,
   DEFAULT_STATE},

  {"call constant", call_target_operand, VOIDmode, [] { return cint(0x1000); }, 0, DEFAULT_STATE},
  {"call via argument pointer", call_target_operand, VOIDmode,
   [] { return hard(ARG_POINTER_REGNUM); }, 0, DEFAULT_STATE},
  {"call via virtual register", call_target_operand, VOIDmode,
   [] { return hard(VIRTUAL_CFA_REGNUM); }, 0, DEFAULT_STATE},
  {"call symbol", call_target_operand, SImode, sym, 1, DEFAULT_STATE},
  {"call register DI", call_target_operand, SImode, [] { return hard(AX_REG); }, 1,
   DEFAULT_STATE},
  {"call register SI", call_target_operand, SImode, [] { return hard(AX_REG, SImode); }, 0,
   DEFAULT_STATE},
  {"direct symbol", direct_call_symbol_operand, VOIDmode, sym, 1, DEFAULT_STATE},
  {"direct symbol plus offset", direct_call_symbol_operand, VOIDmode,
   [] { return wrap(plus(sym(), cint(8))); }, 1, DEFAULT_STATE},
  {"direct label plus offset", direct_call_symbol_operand, VOIDmode,
   [] { return wrap(plus(make_rtx_u00(LABEL_REF, DImode, nullptr), cint(8))); }, 0,
   DEFAULT_STATE},
  {"direct register", direct_call_symbol_operand, VOIDmode, [] { return hard(AX_REG); }, 0,
   DEFAULT_STATE},

  {"zero VOID", zero_constant_operand, VOIDmode, [] { return const0_rtx(); }, 1, DEFAULT_STATE},
  {"zero SI", zero_constant_operand, SImode, [] { return const0_rtx(); }, 1, DEFAULT_STATE},
  {"shared 0.0", zero_constant_operand, SFmode, [] { return mode_constants[0][SFmode]; }, 1,
   DEFAULT_STATE},
  {"integer zero as SF", zero_constant_operand, SFmode, [] { return const0_rtx(); }, 0,
   DEFAULT_STATE},
  {"unshared 0.0", zero_constant_operand, DFmode, [] { return new_const_double(DFmode, 0, 0); },
   0, DEFAULT_STATE},

  {"frame pointer", general_non_eliminable_operand, DImode, [] { return frame_pointer_rtx(); },
   0, DEFAULT_STATE},
  {"subreg of argument pointer", general_non_eliminable_operand, SImode,
   [] { return gen_rtx_SUBREG(SImode, arg_pointer_rtx(), 0); }, 0, DEFAULT_STATE},
  {"unshared virtual register", general_non_eliminable_operand, DImode,
   [] { return hard(VIRTUAL_STACK_VARS_REGNUM); }, 0, DEFAULT_STATE},
  {"general register", general_non_eliminable_operand, DImode, [] { return hard(AX_REG); }, 1,
   DEFAULT_STATE},
  {"general memory", general_non_eliminable_operand, SImode, [] { return mem(hard(AX_REG)); },
   1, DEFAULT_STATE},
  {"nonmemory constant", nonmemory_non_eliminable_operand, DImode, [] { return cint(7); }, 1,
   DEFAULT_STATE},
  {"nonmemory stack variables", nonmemory_non_eliminable_operand, DImode,
   [] { return shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]; }, 0, DEFAULT_STATE},
  {"nonmemory unshared virtual register", nonmemory_non_eliminable_operand, DImode,
   [] { return hard(VIRTUAL_STACK_VARS_REGNUM); }, 1, DEFAULT_STATE},
  {"nonmemory memory", nonmemory_non_eliminable_operand, SImode,
   [] { return mem(hard(AX_REG)); }, 0, DEFAULT_STATE},

  {"byte ax", byte_register_operand, QImode, [] { return hard(AX_REG, QImode); }, 1,
   DEFAULT_STATE},
  {"byte r8", byte_register_operand, QImode, [] { return hard(FIRST_REX_INT_REG, QImode); }, 1,
   DEFAULT_STATE},
  {"byte subreg of di", byte_register_operand, QImode,
   [] { return gen_rtx_SUBREG(QImode, hard(DI_REG, SImode), 0); }, 1, DEFAULT_STATE},
  {"byte pseudo", byte_register_operand, QImode, [] { return gen_reg_rtx(QImode); }, 0,
   DEFAULT_STATE},
  {"byte wrong mode", byte_register_operand, QImode, [] { return hard(AX_REG, HImode); }, 0,
   DEFAULT_STATE},
  {"byte xmm0", byte_register_operand, VOIDmode, [] { return hard(FIRST_SSE_REG, QImode); }, 0,
   DEFAULT_STATE},
  {"high byte bx", high_byte_register_operand, VOIDmode, [] { return hard(BX_REG, SImode); }, 1,
   DEFAULT_STATE},
  {"high byte pseudo", high_byte_register_operand, VOIDmode, [] { return gen_reg_rtx(HImode); },
   1, DEFAULT_STATE},
  {"high byte si", high_byte_register_operand, VOIDmode, [] { return hard(SI_REG, SImode); },
   0, DEFAULT_STATE},
  {"high byte di", high_byte_register_operand, VOIDmode, [] { return hard(DI_REG); }, 0,
   DEFAULT_STATE},
  {"high byte r8", high_byte_register_operand, VOIDmode,
   [] { return hard(FIRST_REX_INT_REG); }, 0, DEFAULT_STATE},
  {"high byte QI", high_byte_register_operand, VOIDmode, [] { return hard(AX_REG, QImode); }, 0,
   DEFAULT_STATE},
  {"high byte subreg of a pseudo", high_byte_register_operand, VOIDmode,
   [] { return gen_rtx_SUBREG(SImode, gen_reg_rtx(DImode), 0); }, 1, DEFAULT_STATE},

  {"gtu on CC", int_flags_comparison_operator, VOIDmode, [] { return test(GTU, CCmode); }, 1,
   DEFAULT_STATE},
  {"gtu on CCNO", int_flags_comparison_operator, VOIDmode, [] { return test(GTU, CCNOmode); }, 0,
   DEFAULT_STATE},
  {"ge on CCGOC", int_flags_comparison_operator, VOIDmode, [] { return test(GE, CCGOCmode); }, 1,
   DEFAULT_STATE},
  {"gt on CCGOC", int_flags_comparison_operator, VOIDmode, [] { return test(GT, CCGOCmode); }, 0,
   DEFAULT_STATE},
  {"eq on CCZ", int_flags_comparison_operator, VOIDmode, [] { return test(EQ, CCZmode); }, 1,
   DEFAULT_STATE},
  {"lt on CCZ", int_flags_comparison_operator, VOIDmode, [] { return test(LT, CCZmode); }, 0,
   DEFAULT_STATE},
  {"gt on CCFP", int_flags_comparison_operator, VOIDmode, [] { return test(GT, CCFPmode); }, 1,
   DEFAULT_STATE},
  {"eq on CCFPU needs a bypass", int_flags_comparison_operator, VOIDmode,
   [] { return test(EQ, CCFPUmode); }, 0, DEFAULT_STATE},
  {"eq on CCFP without IEEE", int_flags_comparison_operator, VOIDmode,
   [] { return test(EQ, CCFPmode); }, 1, NO_IEEE},
  {"flags test of the wrong mode", int_flags_comparison_operator, SImode,
   [] { return test(EQ, CCmode); }, 0, DEFAULT_STATE},
  {"not a comparison", int_flags_comparison_operator, VOIDmode,
   [] { return make_rtx_ee(PLUS, VOIDmode, flags(CCmode), const0_rtx()); }, 0, DEFAULT_STATE},

  {"fcmov ltu on CC", fcmov_condition_operator, VOIDmode, [] { return test(LTU, CCmode); }, 1,
   DEFAULT_STATE},
  {"fcmov ltu on CCNO", fcmov_condition_operator, VOIDmode, [] { return test(LTU, CCNOmode); }, 0,
   DEFAULT_STATE},
  {"fcmov gt on CC", fcmov_condition_operator, VOIDmode, [] { return test(GT, CCmode); }, 0,
   DEFAULT_STATE},
  {"fcmov ordered", fcmov_condition_operator, VOIDmode, [] { return test(ORDERED, CCNOmode); }, 1,
   DEFAULT_STATE},
  {"fcmov unlt on CCFP", fcmov_condition_operator, VOIDmode, [] { return test(UNLT, CCFPmode); },
   1, DEFAULT_STATE},
  {"fcmov ltgt on CCFP", fcmov_condition_operator, VOIDmode, [] { return test(LTGT, CCFPmode); },
   1, DEFAULT_STATE},
  {"fcmov lt on CCFP needs a bypass", fcmov_condition_operator, VOIDmode,
   [] { return test(LT, CCFPmode); }, 0, DEFAULT_STATE},
  {"fcmov lt on CCFP without IEEE", fcmov_condition_operator, VOIDmode,
   [] { return test(LT, CCFPmode); }, 1, NO_IEEE},

  {"cmpss gt with IEEE", cmpss_condition_operator, VOIDmode, [] { return test(GT, CCmode); }, 0,
   DEFAULT_STATE},
  {"cmpss gt without IEEE", cmpss_condition_operator, VOIDmode, [] { return test(GT, CCmode); }, 1,
   NO_IEEE},
  {"cmpss unge", cmpss_condition_operator, V4SFmode, [] { return test(UNGE, CCmode); }, 1,
   DEFAULT_STATE},
  {"cmpss geu", cmpss_condition_operator, VOIDmode, [] { return test(GEU, CCmode); }, 0,
   NO_IEEE},
  {"cmpss not a comparison", cmpss_condition_operator, VOIDmode,
   [] { return make_rtx_ee(PLUS, VOIDmode, cint(1), cint(2)); }, 0, DEFAULT_STATE},

  {"widen plus", widenable_binary_operator, VOIDmode,
   [] { return make_rtx_ee(PLUS, HImode, hard(AX_REG, HImode), cint(1)); }, 1, DEFAULT_STATE},
  {"widen minus", widenable_binary_operator, VOIDmode,
   [] { return make_rtx_ee(MINUS, HImode, hard(AX_REG, HImode), cint(1)); }, 0, DEFAULT_STATE},
  {"widen mult", widenable_binary_operator, VOIDmode,
   [] { return make_rtx_ee(MULT, HImode, hard(AX_REG, HImode), cint(3)); }, 1, DEFAULT_STATE},
  {"widen mult on i386", widenable_binary_operator, VOIDmode,
   [] { return make_rtx_ee(MULT, HImode, hard(AX_REG, HImode), cint(3)); }, 0, TUNE_I386},

  {"fp compare constant", fp_compare_operand, DFmode,
   [] { return new_const_double(DFmode, 0, 0x3ff00000LL << 32); }, 1, DEFAULT_STATE},
  {"fp compare constant of the wrong mode", fp_compare_operand, SFmode,
   [] { return new_const_double(DFmode, 0, 0); }, 0, DEFAULT_STATE},
  {"fp compare memory", fp_compare_operand, DFmode, [] { return mem(hard(AX_REG), DFmode); }, 1,
   DEFAULT_STATE},
  {"float plus", float_arith_operator, VOIDmode,
   [] { return make_rtx_ee(PLUS, DFmode, hard(8, DFmode), hard(9, DFmode)); }, 1, DEFAULT_STATE},
  {"float plus of the wrong mode", float_arith_operator, SFmode,
   [] { return make_rtx_ee(PLUS, DFmode, hard(8, DFmode), hard(9, DFmode)); }, 0, DEFAULT_STATE},
  {"integer plus", float_arith_operator, VOIDmode,
   [] { return make_rtx_ee(PLUS, SImode, hard(AX_REG, SImode), cint(1)); }, 0, DEFAULT_STATE},
  {"float neg", float_arith_operator, VOIDmode,
   [] { return make_rtx_e(NEG, DFmode, hard(8, DFmode)); }, 0, DEFAULT_STATE},
  {"multiply", multiply_operator, VOIDmode,
   [] { return make_rtx_ee(MULT, SImode, hard(AX_REG, SImode), cint(3)); }, 1, DEFAULT_STATE},
  {"divide", divide_operator, VOIDmode,
   [] { return make_rtx_ee(DIV, SImode, hard(AX_REG, SImode), cint(3)); }, 1, DEFAULT_STATE},
  {"unsigned divide", divide_operator, VOIDmode,
   [] { return make_rtx_ee(UDIV, SImode, hard(AX_REG, SImode), cint(3)); }, 0, DEFAULT_STATE},
  {"binary minus", binary_arith_operator, SImode,
   [] { return make_rtx_ee(MINUS, SImode, hard(AX_REG, SImode), cint(3)); }, 1, DEFAULT_STATE},
  {"commutative and", binary_arith_operator, VOIDmode,
   [] { return make_rtx_ee(AND, SImode, hard(AX_REG, SImode), cint(3)); }, 1, DEFAULT_STATE},
  {"binary of the wrong mode", binary_arith_operator, DImode,
   [] { return make_rtx_ee(MINUS, SImode, hard(AX_REG, SImode), cint(3)); }, 0, DEFAULT_STATE},
  {"unary neg", binary_arith_operator, VOIDmode,
   [] { return make_rtx_e(NEG, SImode, hard(AX_REG, SImode)); }, 0, DEFAULT_STATE},
  {"comparison", binary_arith_operator, VOIDmode, [] { return test(EQ, CCmode); }, 0,
   DEFAULT_STATE},

  {"displacement", memory_displacement_operand, SImode,
   [] { return mem(plus(hard(AX_REG), cint(4))); }, 1, DEFAULT_STATE},
  {"no displacement", memory_displacement_operand, SImode, [] { return mem(hard(AX_REG)); }, 0,
   DEFAULT_STATE},
  {"displacement of a register", memory_displacement_operand, SImode,
   [] { return hard(AX_REG, SImode); }, 0, DEFAULT_STATE},
  {"long address", long_address_memory_operand, SImode,
   [] { return mem(plus(hard(AX_REG), cint(100))); }, 1, DEFAULT_STATE},
  {"short address", long_address_memory_operand, SImode, [] { return mem(hard(AX_REG)); }, 0,
   DEFAULT_STATE},
  {"cmpsi register", cmpsi_source_operand, SImode, [] { return hard(AX_REG, SImode); }, 1,
   DEFAULT_STATE},
  {"cmpsi high byte and", cmpsi_source_operand, SImode, [] { return field_and(8); }, 1,
   DEFAULT_STATE},
  {"cmpsi low byte and", cmpsi_source_operand, SImode, [] { return field_and(0); }, 0,
   DEFAULT_STATE},
  {"cmpsi constant", cmpsi_source_operand, SImode, [] { return cint(4); }, 0, DEFAULT_STATE},

  {"aligned register", aligned_operand, SImode, [] { return gen_reg_rtx(SImode); }, 1,
   DEFAULT_STATE},
  /* A push or pop address is no legitimate address, so the general test,
     which comes first, refuses it. */
  {"push is not general", aligned_operand, SImode,
   [] { return mem(make_rtx_e(PRE_DEC, DImode, stack_pointer_rtx())); }, 0, DEFAULT_STATE},
  {"pop is not general", aligned_operand, SImode,
   [] { return mem(make_rtx_e(POST_INC, DImode, stack_pointer_rtx())); }, 0, DEFAULT_STATE},
  {"aligned base plus 4", aligned_operand, SImode,
   [] { return mem(plus(aligned_pseudo(), cint(4))); }, 1, DEFAULT_STATE},
  {"aligned base plus 2", aligned_operand, SImode,
   [] { return mem(plus(aligned_pseudo(), cint(2))); }, 0, DEFAULT_STATE},
  {"base of unknown alignment", aligned_operand, SImode, [] { return mem(gen_reg_rtx(DImode)); },
   0, DEFAULT_STATE},
  {"aligned base, symbolic displacement", aligned_operand, SImode,
   [] { return mem(plus(aligned_pseudo(), sym())); }, 0, DEFAULT_STATE},
  {"volatile memory", aligned_operand, SImode,
   [] {
     // The same address as in "aligned base plus 4", which is accepted, so the volatile flag is
     // the only difference behind the refusal.
     rtx m = mem(plus(aligned_pseudo(), cint(4)));
     // The flag is set on the memory node after it is built, which is why this builder needs a
     // full body. The node belongs to this call alone, so no other row sees the flag.
     m->volatil = 1;
     return m;
   },
   0, DEFAULT_STATE},
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as predicate_case. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const predicate_case &c, std::ostream *os)
{
  *os << c.what;
}

// The environment comes from RtlTest and the parameter from WithParamInterface, the mixin meant
// for fixtures that already have a test base class; TestWithParam would bring in a second one.
class I386Predicates : public RtlTest, public ::testing::WithParamInterface<predicate_case> {
protected:
  // Runs before each row and puts the target globals at a known baseline. The test body changes
  // some of them, so a global that a new state touches must also be set here, or one row could
  // influence the next.
  void SetUp() override
  {
    // The base environment is set up first, so that the assignments below have the last word on
    // the target state.
    RtlTest::SetUp();
    // Whole word assigned, not single bits, so the flags do not depend on what ran earlier.
    target_flag_word = 0x3554031;     /* the defaults: IEEE comparisons on */
    // No predicate_state changes the code model, so the symbol and call rows are all judged under
    // the small model.
    active_code_model = CM_SMALL;
    // Baseline tuning under which inc and dec by one and the widening HImode multiply are
    // accepted. The rows for PENTIUM4 and TUNE_I386 show the refusals that other tunings give.
    tune_processor = PROCESSOR_PENTIUMPRO;
    optimizing_for_size = 0;
    // Volatile memory is permitted for the whole suite, so the refusal expected by "volatile
    // memory" cannot be put down to this switch being off.
    volatile_mem_ok = 1;
  }
  // Undoes in the reverse order of SetUp: the globals go back to 0 while the RTL environment still
  // exists, and the base class is torn down last.
  void TearDown() override
  {
    volatile_mem_ok = 0;
    // Needed after a PENTIUM4_OS row, which leaves this at 1.
    optimizing_for_size = 0;
    RtlTest::TearDown();
  }
};

// One body serves the whole table: adjust the target state, build the operand, ask the predicate,
// compare.
TEST_P(I386Predicates, AcceptsOrRefuses)
{
  const predicate_case &c = GetParam();
  // Must come before the predicate call, since the predicates' answers depend on these globals.
  // There is no default label, so compilers that warn about unhandled enumerators can point out a
  // newly added state.
  switch (c.state) {
  case DEFAULT_STATE: break;
  // Clears just the IEEE bit and keeps the other defaults. This turns "fcmov lt on CCFP" from 0 to
  // 1 and likewise GT for cmpss, whereas GEU for cmpss is expected to stay refused even here.
  case NO_IEEE: target_flag_word &= ~MASK_IEEE_FP; break;
  // With optimizing_for_size still 0 from SetUp, inc by one is refused under this tuning.
  case PENTIUM4: tune_processor = PROCESSOR_PENTIUM4; break;
  // Same tuning, but optimizing for size brings the inc and dec forms back: dec by -1 expects 1
  // here.
  case PENTIUM4_OS: tune_processor = PROCESSOR_PENTIUM4; optimizing_for_size = 1; break;
  // Affects the widening multiply: the same HImode MULT by 3 expects 1 under the baseline tuning
  // and 0 under this one.
  case TUNE_I386: tune_processor = PROCESSOR_I386; break;
  }
  // The operand is built only now, after SetUp and the state change, and is used for this one
  // call. c.what is added to the message because the compared values are only 0 and 1 and would
  // not identify the row.
  EXPECT_EQ(c.predicate(c.operand(), c.mode), c.expected) << c.what;
}

// No name generator is given, so the test names end in the row's index, counted from 0. Inserting
// a row in the middle of the table renumbers those after it, which matters for filters that select
// a case by number; a row added to the array is otherwise picked up without further registration.
INSTANTIATE_TEST_SUITE_P(Table, I386Predicates, ::testing::ValuesIn(predicate_cases));

}  // namespace
