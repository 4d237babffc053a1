/* config/i386/i386-optabs.cc: the target's entries of the operation,
   conversion, per-mode and per-comparison tables, each under the condition
   that enables its pattern, and for_each_target_optab_entry, which hands
   the enabled ones to the expander; the storage of the operation tables
   by id.  A pattern whose generator is not written yet gets no entry. */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "base/base.h"

// Without an initializer these namespace-scope pointers start out null, so a slot reads as null
// until a record is stored there. Nothing in this file fills the array:
// for_each_target_optab_entry only hands rows to its callback. It stands outside the unnamed
// namespace and so has external linkage.
optab_record *operation_tables[OPERATION_TABLE_COUNT];

namespace {

// Each value names a boolean formula over the fields of optab_flags, and condition_holds is where
// it is evaluated. A table row carries the name rather than an answer, because the table is
// constant while the answer depends on the options of the run. A new condition needs an enumerator
// before OPTAB_CONDITION_COUNT, a case in condition_holds and, if it reads new state, a field
// filled in current_optab_flags; without the case, a row that uses it ends in abort_here.
enum optab_condition : uint8_t {
  IF_ALWAYS, /* always */
  // Guards 16-bit arithmetic, shifts, rotates and logic. The HImode moves and compares, movhi and
  // cmphi, are IF_ALWAYS instead, so a tuning that turns word arithmetic off still has rows for
  // copying and comparing such values.
  IF_WORD, /* W */
  // The QImode counterpart of IF_WORD, with a wider reach: cmpqi falls under it although cmphi is
  // unconditional, and so do mulqihi3 and umulqihi3, whose table mode is HImode but whose operands
  // are bytes.
  IF_BYTE, /* B */
  IF_X87, /* x87 */
  // The DFmode form of the arithmetic test. SSE alone has only single-precision arithmetic and
  // double precision came with SSE2, so the SSE route needs both the instruction set and the
  // choice of SSE as a math unit.
  IF_X87_OR_SSE2_FPSSE, /* x87 or (SSE2 and fpsse) */
  // The SFmode form. It asks only for the math unit, since process_fpmath accepts an explicit SSE
  // unit only when target_sse_p holds, and ix86_process_target_options turns MASK_SSE on before
  // calling it.
  IF_X87_OR_FPSSE, /* x87 or fpsse */
  IF_SSE, /* SSE */
  IF_MMX, /* MMX */
  IF_THREEDNOW, /* 3DNow */
  // The rows under it are the unsigned high-part multiply of 16-bit elements, the signed 16-bit
  // minimum and maximum and the unsigned byte minimum and maximum, all on 64-bit vectors. Plain
  // MMX lacks these instructions; they came with SSE and also with the extended 3DNow set, so
  // either is enough.
  IF_SSE_OR_THREEDNOW_A, /* SSE or 3DNow-A */
  IF_SSE2_FPSSE, /* SSE2 and fpsse */
  // Used for the two movstrict rows, which write the low part of a register and leave the rest as
  // it was. On processors with partial-register stalls a later read of the full register has to
  // wait, so the rows are offered there only when size matters more.
  IF_SIZE_OR_NO_STALL, /* Os or not stall */
  IF_SQRT_SF, /* (x87 and not nofancy) or fpsse */
  IF_SQRT_DF, /* (x87 and not nofancy) or (SSE2 and fpsse) */
  IF_SQRT_TF, /* x87 and not nofancy and (ieee or unsafe) */
  IF_X87_TRANSCENDENTAL, /* x87 and not nofancy and unsafe */
  // Unlike IF_X87_OR_SSE2_FPSSE this does not ask which math unit was chosen: the DFmode compare,
  // the extension from SFmode and the conversions between DFmode and 32-bit or 64-bit integers are
  // offered as soon as either instruction set is on.
  IF_X87_OR_SSE2, /* x87 or SSE2 */
  IF_X87_OR_SSE, /* x87 or SSE */
  // Covers conversions between HImode and SFmode. The x87 loads and stores 16-bit integers
  // directly, while the scalar SSE conversions take 32-bit or 64-bit integers, so the HImode rows
  // disappear once SSE is on and the SImode rows under IF_X87_OR_SSE remain. The TFmode rows stay
  // under plain IF_X87, as extended precision has no SSE form.
  IF_X87_NOT_SSE, /* x87 and not SSE */
  IF_X87_NOT_SSE2, /* x87 and not SSE2 */
  IF_WORD_CMOVE, /* W and (SSE or cmov) */
  IF_CMOVE, /* SSE or cmov */
  OPTAB_CONDITION_COUNT
};

// A row holds the table kind, the operation or comparison code, one or two modes, the unsigned
// flag, the insn code and the condition. For OPTAB_EXTEND the wider result mode comes first:
// SImode, QImode, 1 is zero_extendqisi2. OPTAB_FLOAT and OPTAB_FIX both put the floating mode
// first, so SFmode, HImode is result and source in floathisf2 but source and result in
// fix_truncsfhi2. Swapping the modes of a fix row by analogy with the others would file the
// pattern under the wrong conversion.
const target_optab_entry optab_entries[] = {
  {OPTAB_OPERATION, optab_add, DImode, VOIDmode, 0, CODE_FOR_adddi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_add, SImode, VOIDmode, 0, CODE_FOR_addsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_add, HImode, VOIDmode, 0, CODE_FOR_addhi3, IF_WORD},
  {OPTAB_OPERATION, optab_add, QImode, VOIDmode, 0, CODE_FOR_addqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_add, TFmode, VOIDmode, 0, CODE_FOR_addtf3, IF_X87},
  {OPTAB_OPERATION, optab_add, DFmode, VOIDmode, 0, CODE_FOR_adddf3, IF_X87_OR_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_add, SFmode, VOIDmode, 0, CODE_FOR_addsf3, IF_X87_OR_FPSSE},
  {OPTAB_OPERATION, optab_add, V4SFmode, VOIDmode, 0, CODE_FOR_addv4sf3, IF_SSE},
  {OPTAB_OPERATION, optab_add, V8QImode, VOIDmode, 0, CODE_FOR_addv8qi3, IF_MMX},
  {OPTAB_OPERATION, optab_add, V4HImode, VOIDmode, 0, CODE_FOR_addv4hi3, IF_MMX},
  {OPTAB_OPERATION, optab_add, V2SImode, VOIDmode, 0, CODE_FOR_addv2si3, IF_MMX},
  {OPTAB_OPERATION, optab_add, V2SFmode, VOIDmode, 0, CODE_FOR_addv2sf3, IF_THREEDNOW},
  {OPTAB_OPERATION, optab_addv, TFmode, VOIDmode, 0, CODE_FOR_addtf3, IF_X87},
  {OPTAB_OPERATION, optab_addv, DFmode, VOIDmode, 0, CODE_FOR_adddf3, IF_X87_OR_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_addv, SFmode, VOIDmode, 0, CODE_FOR_addsf3, IF_X87_OR_FPSSE},
  {OPTAB_OPERATION, optab_addv, V4SFmode, VOIDmode, 0, CODE_FOR_addv4sf3, IF_SSE},
  {OPTAB_OPERATION, optab_addv, V2SFmode, VOIDmode, 0, CODE_FOR_addv2sf3, IF_THREEDNOW},
  {OPTAB_OPERATION, optab_sub, DImode, VOIDmode, 0, CODE_FOR_subdi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_sub, SImode, VOIDmode, 0, CODE_FOR_subsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_sub, HImode, VOIDmode, 0, CODE_FOR_subhi3, IF_WORD},
  {OPTAB_OPERATION, optab_sub, QImode, VOIDmode, 0, CODE_FOR_subqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_sub, TFmode, VOIDmode, 0, CODE_FOR_subtf3, IF_X87},
  {OPTAB_OPERATION, optab_sub, DFmode, VOIDmode, 0, CODE_FOR_subdf3, IF_X87_OR_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_sub, SFmode, VOIDmode, 0, CODE_FOR_subsf3, IF_X87_OR_FPSSE},
  {OPTAB_OPERATION, optab_sub, V4SFmode, VOIDmode, 0, CODE_FOR_subv4sf3, IF_SSE},
  {OPTAB_OPERATION, optab_sub, V8QImode, VOIDmode, 0, CODE_FOR_subv8qi3, IF_MMX},
  {OPTAB_OPERATION, optab_sub, V4HImode, VOIDmode, 0, CODE_FOR_subv4hi3, IF_MMX},
  {OPTAB_OPERATION, optab_sub, V2SImode, VOIDmode, 0, CODE_FOR_subv2si3, IF_MMX},
  {OPTAB_OPERATION, optab_sub, V2SFmode, VOIDmode, 0, CODE_FOR_subv2sf3, IF_THREEDNOW},
  {OPTAB_OPERATION, optab_subv, TFmode, VOIDmode, 0, CODE_FOR_subtf3, IF_X87},
  {OPTAB_OPERATION, optab_subv, DFmode, VOIDmode, 0, CODE_FOR_subdf3, IF_X87_OR_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_subv, SFmode, VOIDmode, 0, CODE_FOR_subsf3, IF_X87_OR_FPSSE},
  {OPTAB_OPERATION, optab_subv, V4SFmode, VOIDmode, 0, CODE_FOR_subv4sf3, IF_SSE},
  {OPTAB_OPERATION, optab_subv, V2SFmode, VOIDmode, 0, CODE_FOR_subv2sf3, IF_THREEDNOW},
  {OPTAB_OPERATION, optab_mul, DImode, VOIDmode, 0, CODE_FOR_muldi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mul, SImode, VOIDmode, 0, CODE_FOR_mulsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mul, HImode, VOIDmode, 0, CODE_FOR_mulhi3, IF_WORD},
  {OPTAB_OPERATION, optab_mul, QImode, VOIDmode, 0, CODE_FOR_mulqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_mul, TFmode, VOIDmode, 0, CODE_FOR_multf3, IF_X87},
  {OPTAB_OPERATION, optab_mul, DFmode, VOIDmode, 0, CODE_FOR_muldf3, IF_X87_OR_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_mul, SFmode, VOIDmode, 0, CODE_FOR_mulsf3, IF_X87_OR_FPSSE},
  {OPTAB_OPERATION, optab_mul, V4SFmode, VOIDmode, 0, CODE_FOR_mulv4sf3, IF_SSE},
  {OPTAB_OPERATION, optab_mul, V4HImode, VOIDmode, 0, CODE_FOR_mulv4hi3, IF_MMX},
  {OPTAB_OPERATION, optab_mul, V2SFmode, VOIDmode, 0, CODE_FOR_mulv2sf3, IF_THREEDNOW},
  {OPTAB_OPERATION, optab_mulv, TFmode, VOIDmode, 0, CODE_FOR_multf3, IF_X87},
  {OPTAB_OPERATION, optab_mulv, DFmode, VOIDmode, 0, CODE_FOR_muldf3, IF_X87_OR_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_mulv, SFmode, VOIDmode, 0, CODE_FOR_mulsf3, IF_X87_OR_FPSSE},
  {OPTAB_OPERATION, optab_mulv, V4SFmode, VOIDmode, 0, CODE_FOR_mulv4sf3, IF_SSE},
  {OPTAB_OPERATION, optab_mulv, V2SFmode, VOIDmode, 0, CODE_FOR_mulv2sf3, IF_THREEDNOW},
  {OPTAB_OPERATION, optab_smul_highpart, DImode, VOIDmode, 0, CODE_FOR_smuldi3_highpart, IF_ALWAYS},
  {OPTAB_OPERATION, optab_smul_highpart, SImode, VOIDmode, 0, CODE_FOR_smulsi3_highpart, IF_ALWAYS},
  {OPTAB_OPERATION, optab_smul_highpart, V4HImode, VOIDmode, 0, CODE_FOR_smulv4hi3_highpart, IF_MMX},
  {OPTAB_OPERATION, optab_umul_highpart, DImode, VOIDmode, 0, CODE_FOR_umuldi3_highpart, IF_ALWAYS},
  {OPTAB_OPERATION, optab_umul_highpart, SImode, VOIDmode, 0, CODE_FOR_umulsi3_highpart, IF_ALWAYS},
  {OPTAB_OPERATION, optab_umul_highpart, V4HImode, VOIDmode, 0, CODE_FOR_umulv4hi3_highpart, IF_SSE_OR_THREEDNOW_A},
  {OPTAB_OPERATION, optab_smul_widen, TImode, VOIDmode, 0, CODE_FOR_mulditi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_smul_widen, HImode, VOIDmode, 0, CODE_FOR_mulqihi3, IF_BYTE},
  {OPTAB_OPERATION, optab_umul_widen, TImode, VOIDmode, 0, CODE_FOR_umulditi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_umul_widen, HImode, VOIDmode, 0, CODE_FOR_umulqihi3, IF_BYTE},
  {OPTAB_OPERATION, optab_div, QImode, VOIDmode, 0, CODE_FOR_divqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_div, TFmode, VOIDmode, 0, CODE_FOR_divtf3, IF_X87},
  {OPTAB_OPERATION, optab_div, DFmode, VOIDmode, 0, CODE_FOR_divdf3, IF_X87_OR_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_div, SFmode, VOIDmode, 0, CODE_FOR_divsf3, IF_X87_OR_FPSSE},
  {OPTAB_OPERATION, optab_div, V4SFmode, VOIDmode, 0, CODE_FOR_divv4sf3, IF_SSE},
  {OPTAB_OPERATION, optab_udiv, QImode, VOIDmode, 0, CODE_FOR_udivqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_divmod, DImode, VOIDmode, 0, CODE_FOR_divmoddi4, IF_ALWAYS},
  {OPTAB_OPERATION, optab_divmod, SImode, VOIDmode, 0, CODE_FOR_divmodsi4, IF_ALWAYS},
  {OPTAB_OPERATION, optab_divmod, HImode, VOIDmode, 0, CODE_FOR_divmodhi4, IF_WORD},
  {OPTAB_OPERATION, optab_udivmod, DImode, VOIDmode, 0, CODE_FOR_udivmoddi4, IF_ALWAYS},
  {OPTAB_OPERATION, optab_udivmod, SImode, VOIDmode, 0, CODE_FOR_udivmodsi4, IF_ALWAYS},
  {OPTAB_OPERATION, optab_udivmod, HImode, VOIDmode, 0, CODE_FOR_udivmodhi4, IF_WORD},
  {OPTAB_OPERATION, optab_and, DImode, VOIDmode, 0, CODE_FOR_anddi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_and, SImode, VOIDmode, 0, CODE_FOR_andsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_and, HImode, VOIDmode, 0, CODE_FOR_andhi3, IF_WORD},
  {OPTAB_OPERATION, optab_and, QImode, VOIDmode, 0, CODE_FOR_andqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_ior, DImode, VOIDmode, 0, CODE_FOR_iordi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_ior, SImode, VOIDmode, 0, CODE_FOR_iorsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_ior, HImode, VOIDmode, 0, CODE_FOR_iorhi3, IF_WORD},
  {OPTAB_OPERATION, optab_ior, QImode, VOIDmode, 0, CODE_FOR_iorqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_xor, DImode, VOIDmode, 0, CODE_FOR_xordi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_xor, SImode, VOIDmode, 0, CODE_FOR_xorsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_xor, HImode, VOIDmode, 0, CODE_FOR_xorhi3, IF_WORD},
  {OPTAB_OPERATION, optab_xor, QImode, VOIDmode, 0, CODE_FOR_xorqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_ashl, DImode, VOIDmode, 0, CODE_FOR_ashldi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_ashl, SImode, VOIDmode, 0, CODE_FOR_ashlsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_ashl, HImode, VOIDmode, 0, CODE_FOR_ashlhi3, IF_WORD},
  {OPTAB_OPERATION, optab_ashl, QImode, VOIDmode, 0, CODE_FOR_ashlqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_ashl, V4HImode, VOIDmode, 0, CODE_FOR_ashlv4hi3, IF_MMX},
  {OPTAB_OPERATION, optab_ashl, V2SImode, VOIDmode, 0, CODE_FOR_ashlv2si3, IF_MMX},
  {OPTAB_OPERATION, optab_lshr, DImode, VOIDmode, 0, CODE_FOR_lshrdi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_lshr, SImode, VOIDmode, 0, CODE_FOR_lshrsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_lshr, HImode, VOIDmode, 0, CODE_FOR_lshrhi3, IF_WORD},
  {OPTAB_OPERATION, optab_lshr, QImode, VOIDmode, 0, CODE_FOR_lshrqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_lshr, V4HImode, VOIDmode, 0, CODE_FOR_lshrv4hi3, IF_MMX},
  {OPTAB_OPERATION, optab_lshr, V2SImode, VOIDmode, 0, CODE_FOR_lshrv2si3, IF_MMX},
  {OPTAB_OPERATION, optab_ashr, DImode, VOIDmode, 0, CODE_FOR_ashrdi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_ashr, SImode, VOIDmode, 0, CODE_FOR_ashrsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_ashr, HImode, VOIDmode, 0, CODE_FOR_ashrhi3, IF_WORD},
  {OPTAB_OPERATION, optab_ashr, QImode, VOIDmode, 0, CODE_FOR_ashrqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_ashr, V4HImode, VOIDmode, 0, CODE_FOR_ashrv4hi3, IF_MMX},
  {OPTAB_OPERATION, optab_ashr, V2SImode, VOIDmode, 0, CODE_FOR_ashrv2si3, IF_MMX},
  {OPTAB_OPERATION, optab_rotl, DImode, VOIDmode, 0, CODE_FOR_rotldi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_rotl, SImode, VOIDmode, 0, CODE_FOR_rotlsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_rotl, HImode, VOIDmode, 0, CODE_FOR_rotlhi3, IF_WORD},
  {OPTAB_OPERATION, optab_rotl, QImode, VOIDmode, 0, CODE_FOR_rotlqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_rotr, DImode, VOIDmode, 0, CODE_FOR_rotrdi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_rotr, SImode, VOIDmode, 0, CODE_FOR_rotrsi3, IF_ALWAYS},
  {OPTAB_OPERATION, optab_rotr, HImode, VOIDmode, 0, CODE_FOR_rotrhi3, IF_WORD},
  {OPTAB_OPERATION, optab_rotr, QImode, VOIDmode, 0, CODE_FOR_rotrqi3, IF_BYTE},
  {OPTAB_OPERATION, optab_smin, SFmode, VOIDmode, 0, CODE_FOR_minsf3, IF_SSE},
  {OPTAB_OPERATION, optab_smin, DFmode, VOIDmode, 0, CODE_FOR_mindf3, IF_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_smin, V4HImode, VOIDmode, 0, CODE_FOR_sminv4hi3, IF_SSE_OR_THREEDNOW_A},
  {OPTAB_OPERATION, optab_smax, SFmode, VOIDmode, 0, CODE_FOR_maxsf3, IF_SSE},
  {OPTAB_OPERATION, optab_smax, DFmode, VOIDmode, 0, CODE_FOR_maxdf3, IF_SSE2_FPSSE},
  {OPTAB_OPERATION, optab_smax, V4HImode, VOIDmode, 0, CODE_FOR_smaxv4hi3, IF_SSE_OR_THREEDNOW_A},
  {OPTAB_OPERATION, optab_umin, V8QImode, VOIDmode, 0, CODE_FOR_uminv8qi3, IF_SSE_OR_THREEDNOW_A},
  {OPTAB_OPERATION, optab_umax, V8QImode, VOIDmode, 0, CODE_FOR_umaxv8qi3, IF_SSE_OR_THREEDNOW_A},
  {OPTAB_OPERATION, optab_mov, DImode, VOIDmode, 0, CODE_FOR_movdi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, SImode, VOIDmode, 0, CODE_FOR_movsi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, HImode, VOIDmode, 0, CODE_FOR_movhi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, QImode, VOIDmode, 0, CODE_FOR_movqi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, SFmode, VOIDmode, 0, CODE_FOR_movsf, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, DFmode, VOIDmode, 0, CODE_FOR_movdf, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, TFmode, VOIDmode, 0, CODE_FOR_movtf, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, TImode, VOIDmode, 0, CODE_FOR_movti, IF_ALWAYS},
  {OPTAB_OPERATION, optab_mov, V4SFmode, VOIDmode, 0, CODE_FOR_movv4sf, IF_SSE},
  {OPTAB_OPERATION, optab_mov, V4SImode, VOIDmode, 0, CODE_FOR_movv4si, IF_MMX},
  {OPTAB_OPERATION, optab_mov, V2SImode, VOIDmode, 0, CODE_FOR_movv2si, IF_MMX},
  {OPTAB_OPERATION, optab_mov, V4HImode, VOIDmode, 0, CODE_FOR_movv4hi, IF_MMX},
  {OPTAB_OPERATION, optab_mov, V8QImode, VOIDmode, 0, CODE_FOR_movv8qi, IF_MMX},
  {OPTAB_OPERATION, optab_mov, V2SFmode, VOIDmode, 0, CODE_FOR_movv2sf, IF_THREEDNOW},
  {OPTAB_OPERATION, optab_movstrict, HImode, VOIDmode, 0, CODE_FOR_movstricthi, IF_SIZE_OR_NO_STALL},
  {OPTAB_OPERATION, optab_movstrict, QImode, VOIDmode, 0, CODE_FOR_movstrictqi, IF_SIZE_OR_NO_STALL},
  {OPTAB_OPERATION, optab_neg, DImode, VOIDmode, 0, CODE_FOR_negdi2, IF_ALWAYS},
  {OPTAB_OPERATION, optab_neg, SImode, VOIDmode, 0, CODE_FOR_negsi2, IF_ALWAYS},
  {OPTAB_OPERATION, optab_neg, HImode, VOIDmode, 0, CODE_FOR_neghi2, IF_WORD},
  {OPTAB_OPERATION, optab_neg, QImode, VOIDmode, 0, CODE_FOR_negqi2, IF_BYTE},
  {OPTAB_OPERATION, optab_neg, SFmode, VOIDmode, 0, CODE_FOR_negsf2, IF_X87},
  {OPTAB_OPERATION, optab_neg, DFmode, VOIDmode, 0, CODE_FOR_negdf2, IF_X87},
  {OPTAB_OPERATION, optab_neg, TFmode, VOIDmode, 0, CODE_FOR_negtf2, IF_X87},
  {OPTAB_OPERATION, optab_negv, SFmode, VOIDmode, 0, CODE_FOR_negsf2, IF_X87},
  {OPTAB_OPERATION, optab_negv, DFmode, VOIDmode, 0, CODE_FOR_negdf2, IF_X87},
  {OPTAB_OPERATION, optab_negv, TFmode, VOIDmode, 0, CODE_FOR_negtf2, IF_X87},
  {OPTAB_OPERATION, optab_abs, SFmode, VOIDmode, 0, CODE_FOR_abssf2, IF_X87},
  {OPTAB_OPERATION, optab_abs, DFmode, VOIDmode, 0, CODE_FOR_absdf2, IF_X87},
  {OPTAB_OPERATION, optab_abs, TFmode, VOIDmode, 0, CODE_FOR_abstf2, IF_X87},
  {OPTAB_OPERATION, optab_absv, SFmode, VOIDmode, 0, CODE_FOR_abssf2, IF_X87},
  {OPTAB_OPERATION, optab_absv, DFmode, VOIDmode, 0, CODE_FOR_absdf2, IF_X87},
  {OPTAB_OPERATION, optab_absv, TFmode, VOIDmode, 0, CODE_FOR_abstf2, IF_X87},
  {OPTAB_OPERATION, optab_one_cmpl, DImode, VOIDmode, 0, CODE_FOR_one_cmpldi2, IF_ALWAYS},
  {OPTAB_OPERATION, optab_one_cmpl, SImode, VOIDmode, 0, CODE_FOR_one_cmplsi2, IF_ALWAYS},
  {OPTAB_OPERATION, optab_one_cmpl, HImode, VOIDmode, 0, CODE_FOR_one_cmplhi2, IF_WORD},
  {OPTAB_OPERATION, optab_one_cmpl, QImode, VOIDmode, 0, CODE_FOR_one_cmplqi2, IF_BYTE},
  {OPTAB_OPERATION, optab_ffs, SImode, VOIDmode, 0, CODE_FOR_ffssi2, IF_ALWAYS},
  {OPTAB_OPERATION, optab_sqrt, SFmode, VOIDmode, 0, CODE_FOR_sqrtsf2, IF_SQRT_SF},
  {OPTAB_OPERATION, optab_sqrt, DFmode, VOIDmode, 0, CODE_FOR_sqrtdf2, IF_SQRT_DF},
  {OPTAB_OPERATION, optab_sqrt, TFmode, VOIDmode, 0, CODE_FOR_sqrttf2, IF_SQRT_TF},
  {OPTAB_OPERATION, optab_sqrt, V4SFmode, VOIDmode, 0, CODE_FOR_sqrtv4sf2, IF_SSE},
  {OPTAB_OPERATION, optab_sin, SFmode, VOIDmode, 0, CODE_FOR_sinsf2, IF_X87_TRANSCENDENTAL},
  {OPTAB_OPERATION, optab_sin, DFmode, VOIDmode, 0, CODE_FOR_sindf2, IF_X87_TRANSCENDENTAL},
  {OPTAB_OPERATION, optab_sin, TFmode, VOIDmode, 0, CODE_FOR_sintf2, IF_X87_TRANSCENDENTAL},
  {OPTAB_OPERATION, optab_cos, SFmode, VOIDmode, 0, CODE_FOR_cossf2, IF_X87_TRANSCENDENTAL},
  {OPTAB_OPERATION, optab_cos, DFmode, VOIDmode, 0, CODE_FOR_cosdf2, IF_X87_TRANSCENDENTAL},
  {OPTAB_OPERATION, optab_cos, XFmode, VOIDmode, 0, CODE_FOR_cosxf2, IF_X87_TRANSCENDENTAL},
  {OPTAB_OPERATION, optab_cos, TFmode, VOIDmode, 0, CODE_FOR_costf2, IF_X87_TRANSCENDENTAL},
  {OPTAB_OPERATION, optab_cmp, DImode, VOIDmode, 0, CODE_FOR_cmpdi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_cmp, SImode, VOIDmode, 0, CODE_FOR_cmpsi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_cmp, HImode, VOIDmode, 0, CODE_FOR_cmphi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_cmp, QImode, VOIDmode, 0, CODE_FOR_cmpqi, IF_BYTE},
  {OPTAB_OPERATION, optab_cmp, TFmode, VOIDmode, 0, CODE_FOR_cmptf, IF_X87},
  {OPTAB_OPERATION, optab_cmp, DFmode, VOIDmode, 0, CODE_FOR_cmpdf, IF_X87_OR_SSE2},
  {OPTAB_OPERATION, optab_cmp, SFmode, VOIDmode, 0, CODE_FOR_cmpsf, IF_X87_OR_SSE},
  {OPTAB_OPERATION, optab_strlen, SImode, VOIDmode, 0, CODE_FOR_strlensi, IF_ALWAYS},
  {OPTAB_OPERATION, optab_strlen, DImode, VOIDmode, 0, CODE_FOR_strlendi, IF_ALWAYS},
  {OPTAB_EXTEND, 0, HImode, QImode, 0, CODE_FOR_extendqihi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, SImode, QImode, 0, CODE_FOR_extendqisi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, SImode, HImode, 0, CODE_FOR_extendhisi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, DImode, QImode, 0, CODE_FOR_extendqidi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, DImode, HImode, 0, CODE_FOR_extendhidi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, DImode, SImode, 0, CODE_FOR_extendsidi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, DFmode, SFmode, 0, CODE_FOR_extendsfdf2, IF_X87_OR_SSE2},
  {OPTAB_EXTEND, 0, TFmode, SFmode, 0, CODE_FOR_extendsftf2, IF_X87},
  {OPTAB_EXTEND, 0, TFmode, DFmode, 0, CODE_FOR_extenddftf2, IF_X87},
  {OPTAB_EXTEND, 0, HImode, QImode, 1, CODE_FOR_zero_extendqihi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, SImode, QImode, 1, CODE_FOR_zero_extendqisi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, SImode, HImode, 1, CODE_FOR_zero_extendhisi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, DImode, QImode, 1, CODE_FOR_zero_extendqidi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, DImode, HImode, 1, CODE_FOR_zero_extendhidi2, IF_ALWAYS},
  {OPTAB_EXTEND, 0, DImode, SImode, 1, CODE_FOR_zero_extendsidi2, IF_ALWAYS},
  {OPTAB_FLOAT, 0, SFmode, HImode, 0, CODE_FOR_floathisf2, IF_X87_NOT_SSE},
  {OPTAB_FLOAT, 0, SFmode, SImode, 0, CODE_FOR_floatsisf2, IF_X87_OR_SSE},
  {OPTAB_FLOAT, 0, SFmode, DImode, 0, CODE_FOR_floatdisf2, IF_X87_OR_SSE},
  {OPTAB_FLOAT, 0, DFmode, HImode, 0, CODE_FOR_floathidf2, IF_X87_NOT_SSE2},
  {OPTAB_FLOAT, 0, DFmode, SImode, 0, CODE_FOR_floatsidf2, IF_X87_OR_SSE2},
  {OPTAB_FLOAT, 0, DFmode, DImode, 0, CODE_FOR_floatdidf2, IF_X87_OR_SSE2},
  {OPTAB_FLOAT, 0, TFmode, HImode, 0, CODE_FOR_floathitf2, IF_X87},
  {OPTAB_FLOAT, 0, TFmode, SImode, 0, CODE_FOR_floatsitf2, IF_X87},
  {OPTAB_FLOAT, 0, TFmode, DImode, 0, CODE_FOR_floatditf2, IF_X87},
  {OPTAB_FIX, 0, SFmode, HImode, 0, CODE_FOR_fix_truncsfhi2, IF_X87_NOT_SSE},
  {OPTAB_FIX, 0, DFmode, HImode, 0, CODE_FOR_fix_truncdfhi2, IF_X87_NOT_SSE2},
  {OPTAB_FIX, 0, TFmode, HImode, 0, CODE_FOR_fix_trunctfhi2, IF_X87},
  {OPTAB_FIX, 0, SFmode, SImode, 0, CODE_FOR_fix_truncsfsi2, IF_X87_OR_SSE},
  {OPTAB_FIX, 0, DFmode, SImode, 0, CODE_FOR_fix_truncdfsi2, IF_X87_OR_SSE2},
  {OPTAB_FIX, 0, TFmode, SImode, 0, CODE_FOR_fix_trunctfsi2, IF_X87},
  {OPTAB_FIX, 0, SFmode, DImode, 0, CODE_FOR_fix_truncsfdi2, IF_X87_OR_SSE},
  {OPTAB_FIX, 0, DFmode, DImode, 0, CODE_FOR_fix_truncdfdi2, IF_X87_OR_SSE2},
  {OPTAB_FIX, 0, TFmode, DImode, 0, CODE_FOR_fix_trunctfdi2, IF_X87},
  {OPTAB_BLOCK_MOVE, 0, SImode, VOIDmode, 0, CODE_FOR_movstrsi, IF_ALWAYS},
  {OPTAB_BLOCK_MOVE, 0, DImode, VOIDmode, 0, CODE_FOR_movstrdi, IF_ALWAYS},
  {OPTAB_BLOCK_CLEAR, 0, SImode, VOIDmode, 0, CODE_FOR_clrstrsi, IF_ALWAYS},
  {OPTAB_BLOCK_CLEAR, 0, DImode, VOIDmode, 0, CODE_FOR_clrstrdi, IF_ALWAYS},
  {OPTAB_CMOVE, 0, DImode, VOIDmode, 0, CODE_FOR_movdicc, IF_ALWAYS},
  {OPTAB_CMOVE, 0, SImode, VOIDmode, 0, CODE_FOR_movsicc, IF_ALWAYS},
  {OPTAB_CMOVE, 0, HImode, VOIDmode, 0, CODE_FOR_movhicc, IF_WORD_CMOVE},
  {OPTAB_CMOVE, 0, SFmode, VOIDmode, 0, CODE_FOR_movsfcc, IF_CMOVE},
  {OPTAB_CMOVE, 0, DFmode, VOIDmode, 0, CODE_FOR_movdfcc, IF_CMOVE},
  {OPTAB_CMOVE, 0, TFmode, VOIDmode, 0, CODE_FOR_movtfcc, IF_CMOVE},
  {OPTAB_RELOAD_OUT, 0, QImode, VOIDmode, 0, CODE_FOR_reload_outqi, IF_ALWAYS},
  {OPTAB_STORE_FLAG, EQ, VOIDmode, VOIDmode, 0, CODE_FOR_seq, IF_ALWAYS},
  {OPTAB_STORE_FLAG, NE, VOIDmode, VOIDmode, 0, CODE_FOR_sne, IF_ALWAYS},
  {OPTAB_STORE_FLAG, GT, VOIDmode, VOIDmode, 0, CODE_FOR_sgt, IF_ALWAYS},
  {OPTAB_STORE_FLAG, GTU, VOIDmode, VOIDmode, 0, CODE_FOR_sgtu, IF_ALWAYS},
  {OPTAB_STORE_FLAG, LT, VOIDmode, VOIDmode, 0, CODE_FOR_slt, IF_ALWAYS},
  {OPTAB_STORE_FLAG, LTU, VOIDmode, VOIDmode, 0, CODE_FOR_sltu, IF_ALWAYS},
  {OPTAB_STORE_FLAG, GE, VOIDmode, VOIDmode, 0, CODE_FOR_sge, IF_ALWAYS},
  {OPTAB_STORE_FLAG, GEU, VOIDmode, VOIDmode, 0, CODE_FOR_sgeu, IF_ALWAYS},
  {OPTAB_STORE_FLAG, LE, VOIDmode, VOIDmode, 0, CODE_FOR_sle, IF_ALWAYS},
  {OPTAB_STORE_FLAG, LEU, VOIDmode, VOIDmode, 0, CODE_FOR_sleu, IF_ALWAYS},
  {OPTAB_STORE_FLAG, ORDERED, VOIDmode, VOIDmode, 0, CODE_FOR_sordered, IF_X87},
  {OPTAB_STORE_FLAG, UNORDERED, VOIDmode, VOIDmode, 0, CODE_FOR_sunordered, IF_X87_OR_SSE},
  {OPTAB_STORE_FLAG, UNEQ, VOIDmode, VOIDmode, 0, CODE_FOR_suneq, IF_X87_OR_SSE},
  {OPTAB_STORE_FLAG, UNGE, VOIDmode, VOIDmode, 0, CODE_FOR_sunge, IF_X87_OR_SSE},
  {OPTAB_STORE_FLAG, UNGT, VOIDmode, VOIDmode, 0, CODE_FOR_sungt, IF_X87_OR_SSE},
  {OPTAB_STORE_FLAG, UNLE, VOIDmode, VOIDmode, 0, CODE_FOR_sunle, IF_X87_OR_SSE},
  {OPTAB_STORE_FLAG, UNLT, VOIDmode, VOIDmode, 0, CODE_FOR_sunlt, IF_X87_OR_SSE},
  {OPTAB_STORE_FLAG, LTGT, VOIDmode, VOIDmode, 0, CODE_FOR_sltgt, IF_X87_OR_SSE},
  {OPTAB_BRANCH, EQ, VOIDmode, VOIDmode, 0, CODE_FOR_beq, IF_ALWAYS},
  {OPTAB_BRANCH, NE, VOIDmode, VOIDmode, 0, CODE_FOR_bne, IF_ALWAYS},
  {OPTAB_BRANCH, GT, VOIDmode, VOIDmode, 0, CODE_FOR_bgt, IF_ALWAYS},
  {OPTAB_BRANCH, GTU, VOIDmode, VOIDmode, 0, CODE_FOR_bgtu, IF_ALWAYS},
  {OPTAB_BRANCH, LT, VOIDmode, VOIDmode, 0, CODE_FOR_blt, IF_ALWAYS},
  {OPTAB_BRANCH, LTU, VOIDmode, VOIDmode, 0, CODE_FOR_bltu, IF_ALWAYS},
  {OPTAB_BRANCH, GE, VOIDmode, VOIDmode, 0, CODE_FOR_bge, IF_ALWAYS},
  {OPTAB_BRANCH, GEU, VOIDmode, VOIDmode, 0, CODE_FOR_bgeu, IF_ALWAYS},
  {OPTAB_BRANCH, LE, VOIDmode, VOIDmode, 0, CODE_FOR_ble, IF_ALWAYS},
  {OPTAB_BRANCH, LEU, VOIDmode, VOIDmode, 0, CODE_FOR_bleu, IF_ALWAYS},
  {OPTAB_BRANCH, ORDERED, VOIDmode, VOIDmode, 0, CODE_FOR_bordered, IF_X87_OR_SSE},
  {OPTAB_BRANCH, UNORDERED, VOIDmode, VOIDmode, 0, CODE_FOR_bunordered, IF_X87_OR_SSE},
  {OPTAB_BRANCH, UNEQ, VOIDmode, VOIDmode, 0, CODE_FOR_buneq, IF_X87_OR_SSE},
  {OPTAB_BRANCH, UNGE, VOIDmode, VOIDmode, 0, CODE_FOR_bunge, IF_X87_OR_SSE},
  {OPTAB_BRANCH, UNGT, VOIDmode, VOIDmode, 0, CODE_FOR_bungt, IF_X87_OR_SSE},
  {OPTAB_BRANCH, UNLE, VOIDmode, VOIDmode, 0, CODE_FOR_bunle, IF_X87_OR_SSE},
  {OPTAB_BRANCH, UNLT, VOIDmode, VOIDmode, 0, CODE_FOR_bunlt, IF_X87_OR_SSE},
  {OPTAB_BRANCH, LTGT, VOIDmode, VOIDmode, 0, CODE_FOR_bltgt, IF_X87_OR_SSE},
};

/* The target state the conditions read, taken once. */
struct optab_flags {
  bool x87, sse, sse2, mmx, threednow, threednow_a, ieee, nofancy, fpsse, unsafe, os;
  // These four come from the processor queries, tune_holds for the first three and arch_holds for
  // cmov, and not from bits of target_flag_word.
  bool byte_ops, word_ops, stall, cmov;
};

// Copies the option state into one record so that all rows of a pass are judged against the same
// values. It should run after ix86_process_target_options, which still changes what is read here:
// it ORs in MASK_SSE and MASK_SSE2, may clear MASK_IEEE_FP and MASK_NO_FANCY_MATH_387, and sets
// fp_math_unit. Taken earlier, the record could offer patterns the finished options rule out, or
// withhold ones they allow.
optab_flags current_optab_flags()
{
  // Not initialized at this point: a field added to optab_flags is indeterminate unless it also
  // gets an assignment below.
  optab_flags f;
  // The masked value is converted to bool, so a bit high in the word still becomes true; a narrow
  // integer field would drop it.
  f.x87 = target_flag_word & MASK_80387;
  f.sse = target_sse_p();
  f.sse2 = target_flag_word & MASK_SSE2;
  f.mmx = target_flag_word & MASK_MMX;
  f.threednow = target_flag_word & MASK_3DNOW;
  f.threednow_a = target_flag_word & MASK_3DNOW_A;
  // IEEE comparisons and unsafe math do not stay on together: ix86_process_target_options clears
  // MASK_IEEE_FP when flag_unsafe_math_optimizations is set.
  f.ieee = target_flag_word & MASK_IEEE_FP;
  // Can read false even after -mno-fancy-math-387, because option processing clears the mask when
  // arch_holds(arch_x87_transcendentals) is true.
  f.nofancy = target_flag_word & MASK_NO_FANCY_MATH_387;
  // A bit test and not a comparison, so any unit value that includes the SSE bit counts, not just
  // FPMATH_SSE itself. There is no matching field for the 387 unit: the conditions accept x87
  // without asking whether 387 arithmetic was selected.
  f.fpsse = fp_math_unit & FPMATH_SSE;
  f.unsafe = flag_unsafe_math_optimizations;
  f.os = optimizing_for_size;
  // Tuning answers describe what is worth using on the processor being scheduled for, not what it
  // can execute. process_processors takes that processor from -mcpu=, or from -march= when -mcpu=
  // is absent.
  f.byte_ops = tune_holds(tune_byte_arithmetic);
  f.word_ops = tune_holds(tune_word_arithmetic);
  f.stall = tune_holds(tune_partial_register_stall);
  // Asked of the architecture and not of the tuning: a conditional move is an instruction the
  // target must have, so -mcpu= alone must not enable it.
  f.cmov = arch_holds(tune_has_cmov);
  return f;
}

// Evaluates one condition against a record from current_optab_flags. It reads no global state
// itself, so the result depends only on the two arguments. The cases mirror the formulas noted
// beside the enumerators and must change together with them.
bool condition_holds(optab_condition c, const optab_flags &f)
{
  switch (c) {
    case IF_ALWAYS: return true;
    case IF_WORD: return f.word_ops;
    case IF_BYTE: return f.byte_ops;
    case IF_X87: return f.x87;
    // With the x87 off, SSE2 on and FPMATH_387 chosen this is false, so adddf3 is not offered,
    // while IF_X87_OR_SSE2 is true for the same flags and cmpdf is offered. Selecting an SSE unit
    // makes both true.
    case IF_X87_OR_SSE2_FPSSE: return f.x87 || (f.sse2 && f.fpsse);
    case IF_X87_OR_FPSSE: return f.x87 || f.fpsse;
    case IF_SSE: return f.sse;
    case IF_MMX: return f.mmx;
    case IF_THREEDNOW: return f.threednow;
    case IF_SSE_OR_THREEDNOW_A: return f.sse || f.threednow_a;
    case IF_SSE2_FPSSE: return f.sse2 && f.fpsse;
    case IF_SIZE_OR_NO_STALL: return f.os || !f.stall;
    case IF_SQRT_SF: return (f.x87 && !f.nofancy) || f.fpsse;
    case IF_SQRT_DF: return (f.x87 && !f.nofancy) || (f.sse2 && f.fpsse);
    // The last test lets the extended square root through in two opposite settings: IEEE
    // comparisons, or unsafe math. Since unsafe math clears the IEEE mask, one of the two at most
    // is set after option processing, and the row drops out when -mno-ieee-fp is given without
    // unsafe math.
    case IF_SQRT_TF: return f.x87 && !f.nofancy && (f.ieee || f.unsafe);
    // Stricter than the square root: IEEE mode alone does not enable it. With x87 = 1, nofancy =
    // 0, ieee = 1 and unsafe = 0, sqrttf2 is offered and sintf2 is not. The x87 sine and cosine
    // instructions accept only a limited argument range and lose accuracy for large arguments, so
    // they need the unsafe flag.
    case IF_X87_TRANSCENDENTAL: return f.x87 && !f.nofancy && f.unsafe;
    case IF_X87_OR_SSE2: return f.x87 || f.sse2;
    case IF_X87_OR_SSE: return f.x87 || f.sse;
    case IF_X87_NOT_SSE: return f.x87 && !f.sse;
    // After ix86_process_target_options MASK_SSE2 is set, so floathidf2 and fix_truncdfhi2 are
    // withheld while floatsidf2 and fix_truncdfsi2 are offered.
    case IF_X87_NOT_SSE2: return f.x87 && !f.sse2;
    // word_ops is required in either case; cmov matters only when SSE is off, as a processor with
    // SSE has the conditional move as well.
    case IF_WORD_CMOVE: return f.word_ops && (f.sse || f.cmov);
    case IF_CMOVE: return f.sse || f.cmov;
  // Reached by OPTAB_CONDITION_COUNT, by an enumerator that got no case, or by a row whose stored
  // condition is out of range. No return follows the switch, so abort_here must not come back.
  default: abort_here("config/i386/i386");
  }
}

}  // namespace

// Walks the rows in table order and calls store for each one that has a generator and whose
// condition holds; the others are passed over silently. The reference handed out points into the
// constant table, so it stays valid after the call. An insn code is not a unique key: addsf3 is
// passed once for optab_add and once for optab_addv, which share the floating pattern, so the
// callback has to tell entries apart by kind, operation and modes.
void for_each_target_optab_entry(void (*store)(const target_optab_entry &entry))
{
  // Taken once before the loop, so every row in this call sees the same state. Options changed
  // afterwards do not affect rows already handed out; the walk must be run again after such a
  // change.
  optab_flags f = current_optab_flags();
  // The generator test comes first, so a row whose pattern has no generator is skipped without its
  // condition being evaluated. The condition is cast back because the entry type is declared
  // outside this unnamed namespace and does not use the enum. Each code must be a valid index of
  // insn_code_table, since no range check is made.
  for (const target_optab_entry &e : optab_entries)
    if (insn_code_table[e.code].generator && condition_holds((optab_condition) e.condition, f))
      store(e);
}
