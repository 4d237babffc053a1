/* config/i386/i386-builtins-tables.cc: the description tables of the MMX,
   SSE and 3DNow! builtin functions and their declaration at start-up. */
#include "config/i386/i386.h"
#include "generated/insn-emit.h"
#include "rtl/rtl.h"
#include "base/base.h"
#include <iterator>

// Turns rows of data into declared builtin functions. ix86_declare_builtins tests the MMX flag and
// hands over to ix86_init_mmx_sse_builtins, which builds one type node per function type and then
// walks the two-operand table, the early manual rows, the comparison table and the late manual
// rows. A row is declared when its mask shares at least one bit with target_flag_word, so
// M_SSE_OR_3DNOW_A admits a row under either extension. Two-operand rows with a null name are
// passed over in that walk; codes among them such as PSADBW are declared by a manual row that
// spells out the type.
enum : int32_t {
  M_MMX = MASK_MMX, M_SSE = MASK_SSE, M_3DNOW = MASK_3DNOW, M_3DNOW_A = MASK_3DNOW_A,
  M_SSE_OR_3DNOW_A = MASK_SSE | MASK_3DNOW_A
};

// Adjacent string literals join, so B("addps") becomes "__builtin_ia32_addps". The argument must
// therefore be a literal, not a variable.
#define B(name) "__builtin_ia32_" name
#define CODE(x) IX86_BUILTIN_##x
// The two trailing zeros fill the comparison and swap places, which only CMP rows use. ROW(M_SSE,
// addv4sf3, "addps", ADDPS) pairs CODE_FOR_addv4sf3 with IX86_BUILTIN_ADDPS.
#define ROW(mask, icode, name, code) {mask, CODE_FOR_##icode, B(name), CODE(code), 0, 0}
// The mask is fixed to M_SSE. A swap of 1 means that the operands change places, which is how
// greater-than is expressed through LT: a > b is the same test as b < a.
#define CMP(icode, name, code, cmp, swap) \
  {M_SSE, CODE_FOR_##icode, B(name), CODE(code), cmp, swap}
// The null name keeps the row out of the declaration loop, while the row still ties an insn code
// to a builtin code. It suits builtins whose type does not follow from the mode of one operand,
// such as PMADDWD, which takes V4HI and returns V2SI.
#define HIDDEN(mask, icode, code) {mask, CODE_FOR_##icode, nullptr, CODE(code), 0, 0}

// The negated comparisons use the maskncmp patterns with the opposite test: cmpneqps is a negated
// EQ and cmpordps a negated UNORDERED. Negation is not the same as the reversed comparison when an
// operand is a NaN: cmpnltps is then true and cmpgeps false, so the two rows cannot be merged. A
// named row that is not a mask comparison needs an operand 1 mode that binary_row_type knows, or
// start-up aborts. Shift pairs such as PSLLW and PSLLWI share one insn code and differ only in the
// builtin code.
const builtin_description binary_builtin_table[BINARY_BUILTIN_ROWS] = {
  ROW(M_SSE, addv4sf3, "addps", ADDPS), ROW(M_SSE, subv4sf3, "subps", SUBPS),
  ROW(M_SSE, mulv4sf3, "mulps", MULPS), ROW(M_SSE, divv4sf3, "divps", DIVPS),
  ROW(M_SSE, vmaddv4sf3, "addss", ADDSS), ROW(M_SSE, vmsubv4sf3, "subss", SUBSS),
  ROW(M_SSE, vmmulv4sf3, "mulss", MULSS), ROW(M_SSE, vmdivv4sf3, "divss", DIVSS),
  CMP(maskcmpv4sf3, "cmpeqps", CMPEQPS, EQ, 0), CMP(maskcmpv4sf3, "cmpltps", CMPLTPS, LT, 0),
  CMP(maskcmpv4sf3, "cmpleps", CMPLEPS, LE, 0), CMP(maskcmpv4sf3, "cmpgtps", CMPGTPS, LT, 1),
  CMP(maskcmpv4sf3, "cmpgeps", CMPGEPS, LE, 1),
  CMP(maskcmpv4sf3, "cmpunordps", CMPUNORDPS, UNORDERED, 0),
  CMP(maskncmpv4sf3, "cmpneqps", CMPNEQPS, EQ, 0),
  CMP(maskncmpv4sf3, "cmpnltps", CMPNLTPS, LT, 0),
  CMP(maskncmpv4sf3, "cmpnleps", CMPNLEPS, LE, 0),
  CMP(maskncmpv4sf3, "cmpngtps", CMPNGTPS, LT, 1),
  CMP(maskncmpv4sf3, "cmpngeps", CMPNGEPS, LE, 1),
  CMP(maskncmpv4sf3, "cmpordps", CMPORDPS, UNORDERED, 0),
  CMP(vmmaskcmpv4sf3, "cmpeqss", CMPEQSS, EQ, 0),
  CMP(vmmaskcmpv4sf3, "cmpltss", CMPLTSS, LT, 0),
  CMP(vmmaskcmpv4sf3, "cmpless", CMPLESS, LE, 0),
  CMP(vmmaskcmpv4sf3, "cmpunordss", CMPUNORDSS, UNORDERED, 0),
  CMP(vmmaskncmpv4sf3, "cmpneqss", CMPNEQSS, EQ, 0),
  CMP(vmmaskncmpv4sf3, "cmpnltss", CMPNLTSS, LT, 0),
  CMP(vmmaskncmpv4sf3, "cmpnless", CMPNLESS, LE, 0),
  CMP(vmmaskncmpv4sf3, "cmpordss", CMPORDSS, UNORDERED, 0),
  ROW(M_SSE, sminv4sf3, "minps", MINPS), ROW(M_SSE, smaxv4sf3, "maxps", MAXPS),
  ROW(M_SSE, vmsminv4sf3, "minss", MINSS), ROW(M_SSE, vmsmaxv4sf3, "maxss", MAXSS),
  ROW(M_SSE, sse_movss, "movss", MOVSS), ROW(M_SSE, sse_movhlps, "movhlps", MOVHLPS),
  ROW(M_SSE, sse_movlhps, "movlhps", MOVLHPS),
  ROW(M_SSE, sse_unpckhps, "unpckhps", UNPCKHPS),
  ROW(M_SSE, sse_unpcklps, "unpcklps", UNPCKLPS),
  ROW(M_MMX, addv8qi3, "paddb", PADDB), ROW(M_MMX, addv4hi3, "paddw", PADDW),
  ROW(M_MMX, addv2si3, "paddd", PADDD), ROW(M_MMX, subv8qi3, "psubb", PSUBB),
  ROW(M_MMX, subv4hi3, "psubw", PSUBW), ROW(M_MMX, subv2si3, "psubd", PSUBD),
  ROW(M_MMX, ssaddv8qi3, "paddsb", PADDSB), ROW(M_MMX, ssaddv4hi3, "paddsw", PADDSW),
  ROW(M_MMX, sssubv8qi3, "psubsb", PSUBSB), ROW(M_MMX, sssubv4hi3, "psubsw", PSUBSW),
  ROW(M_MMX, usaddv8qi3, "paddusb", PADDUSB), ROW(M_MMX, usaddv4hi3, "paddusw", PADDUSW),
  ROW(M_MMX, ussubv8qi3, "psubusb", PSUBUSB), ROW(M_MMX, ussubv4hi3, "psubusw", PSUBUSW),
  ROW(M_MMX, mulv4hi3, "pmullw", PMULLW), ROW(M_MMX, smulv4hi3_highpart, "pmulhw", PMULHW),
  ROW(M_SSE_OR_3DNOW_A, umulv4hi3_highpart, "pmulhuw", PMULHUW),
  ROW(M_MMX, mmx_anddi3, "pand", PAND), ROW(M_MMX, mmx_nanddi3, "pandn", PANDN),
  ROW(M_MMX, mmx_iordi3, "por", POR), ROW(M_MMX, mmx_xordi3, "pxor", PXOR),
  ROW(M_SSE_OR_3DNOW_A, mmx_uavgv8qi3, "pavgb", PAVGB),
  ROW(M_SSE_OR_3DNOW_A, mmx_uavgv4hi3, "pavgw", PAVGW),
  ROW(M_MMX, eqv8qi3, "pcmpeqb", PCMPEQB), ROW(M_MMX, eqv4hi3, "pcmpeqw", PCMPEQW),
  ROW(M_MMX, eqv2si3, "pcmpeqd", PCMPEQD), ROW(M_MMX, gtv8qi3, "pcmpgtb", PCMPGTB),
  ROW(M_MMX, gtv4hi3, "pcmpgtw", PCMPGTW), ROW(M_MMX, gtv2si3, "pcmpgtd", PCMPGTD),
  ROW(M_SSE_OR_3DNOW_A, umaxv8qi3, "pmaxub", PMAXUB),
  ROW(M_SSE_OR_3DNOW_A, smaxv4hi3, "pmaxsw", PMAXSW),
  ROW(M_SSE_OR_3DNOW_A, uminv8qi3, "pminub", PMINUB),
  ROW(M_SSE_OR_3DNOW_A, sminv4hi3, "pminsw", PMINSW),
  ROW(M_MMX, mmx_punpckhbw, "punpckhbw", PUNPCKHBW),
  ROW(M_MMX, mmx_punpckhwd, "punpckhwd", PUNPCKHWD),
  ROW(M_MMX, mmx_punpckhdq, "punpckhdq", PUNPCKHDQ),
  ROW(M_MMX, mmx_punpcklbw, "punpcklbw", PUNPCKLBW),
  ROW(M_MMX, mmx_punpcklwd, "punpcklwd", PUNPCKLWD),
  ROW(M_MMX, mmx_punpckldq, "punpckldq", PUNPCKLDQ),
  HIDDEN(M_MMX, mmx_packsswb, PACKSSWB), HIDDEN(M_MMX, mmx_packssdw, PACKSSDW),
  HIDDEN(M_MMX, mmx_packuswb, PACKUSWB),
  HIDDEN(M_SSE, cvtpi2ps, CVTPI2PS), HIDDEN(M_SSE, cvtsi2ss, CVTSI2SS),
  HIDDEN(M_MMX, ashlv4hi3, PSLLW), HIDDEN(M_MMX, ashlv4hi3, PSLLWI),
  HIDDEN(M_MMX, ashlv2si3, PSLLD), HIDDEN(M_MMX, ashlv2si3, PSLLDI),
  HIDDEN(M_MMX, mmx_ashldi3, PSLLQ), HIDDEN(M_MMX, mmx_ashldi3, PSLLQI),
  HIDDEN(M_MMX, lshrv4hi3, PSRLW), HIDDEN(M_MMX, lshrv4hi3, PSRLWI),
  HIDDEN(M_MMX, lshrv2si3, PSRLD), HIDDEN(M_MMX, lshrv2si3, PSRLDI),
  HIDDEN(M_MMX, mmx_lshrdi3, PSRLQ), HIDDEN(M_MMX, mmx_lshrdi3, PSRLQI),
  HIDDEN(M_MMX, ashrv4hi3, PSRAW), HIDDEN(M_MMX, ashrv4hi3, PSRAWI),
  HIDDEN(M_MMX, ashrv2si3, PSRAD), HIDDEN(M_MMX, ashrv2si3, PSRADI),
  HIDDEN(M_SSE_OR_3DNOW_A, mmx_psadbw, PSADBW),
  HIDDEN(M_MMX, mmx_pmaddwd, PMADDWD),
};

// These rows need a name, because the loop that declares them tests only the mask. They share one
// type, an int result from two V4SF operands. Unlike the mask comparisons above, inequality is
// given directly as NE, not as a negated EQ; greater-than again is LT with the operands swapped,
// so comigt carries LT and 1.
const builtin_description comi_builtin_table[COMI_BUILTIN_ROWS] = {
  CMP(sse_comi, "comieq", COMIEQ, EQ, 0), CMP(sse_comi, "comilt", COMILT, LT, 0),
  CMP(sse_comi, "comile", COMILE, LE, 0), CMP(sse_comi, "comigt", COMIGT, LT, 1),
  CMP(sse_comi, "comige", COMIGE, LE, 1), CMP(sse_comi, "comineq", COMINEQ, NE, 0),
  CMP(sse_ucomi, "ucomieq", UCOMIEQ, EQ, 0), CMP(sse_ucomi, "ucomilt", UCOMILT, LT, 0),
  CMP(sse_ucomi, "ucomile", UCOMILE, LE, 0), CMP(sse_ucomi, "ucomigt", UCOMIGT, LT, 1),
  CMP(sse_ucomi, "ucomige", UCOMIGE, LE, 1), CMP(sse_ucomi, "ucomineq", UCOMINEQ, NE, 0),
};

// No row has a name, and the declaration code does not walk this table. The nine codes are
// declared from late_manual_builtins instead, where their differing types are written out:
// CVTPS2PI gives V2SI from V4SF, while MOVMSKPS gives an int. A new row here needs its own manual
// row to become callable by name.
const builtin_description unary_builtin_table[UNARY_BUILTIN_ROWS] = {
  HIDDEN(M_SSE_OR_3DNOW_A, mmx_pmovmskb, PMOVMSKB), HIDDEN(M_SSE, sse_movmskps, MOVMSKPS),
  HIDDEN(M_SSE, sqrtv4sf2, SQRTPS), HIDDEN(M_SSE, rsqrtv4sf2, RSQRTPS),
  HIDDEN(M_SSE, rcpv4sf2, RCPPS), HIDDEN(M_SSE, cvtps2pi, CVTPS2PI),
  HIDDEN(M_SSE, cvtss2si, CVTSS2SI), HIDDEN(M_SSE, cvttps2pi, CVTTPS2PI),
  HIDDEN(M_SSE, cvttss2si, CVTTSS2SI),
};

// Singles out the packed and scalar mask comparisons, plain and negated, whose builtins take V4SF
// operands but return V4SI. A further pattern of that kind must be added here, or binary_row_type
// would choose its type from the operand mode alone.
bool ix86_mask_compare_icode_p(int icode)
{
  return icode == CODE_FOR_maskcmpv4sf3 || icode == CODE_FOR_maskncmpv4sf3
         || icode == CODE_FOR_vmmaskcmpv4sf3 || icode == CODE_FOR_vmmaskncmpv4sf3;
}

/* The element types the builtin function types are made of. */
enum builtin_arg_type : uint8_t {
  // A_NONE must stay first, with the value zero: a shape that lists fewer than four entries has
  // the rest zero-filled, and those must read as no parameter. A_VOID is different, a real type
  // used for results.
  A_NONE, A_VOID, A_INT, A_UNSIGNED, A_LONG_LONG, A_ULL, A_V4SF, A_V4SI, A_V8QI, A_V4HI,
  A_V2SI, A_V2SF, A_PCHAR, A_PFLOAT, A_PV2SI, A_PULL, A_COUNT
};

/* The function types, each a result and up to three parameters. */
enum builtin_function_type : uint8_t {
  // The names give the result first and then the parameters. The values index function_type_shapes
  // and the array of built types, so a new one must go at the same position here and in the shape
  // table, before F_COUNT. A mismatch would still compile and give builtins the wrong signature.
  F_INT_V4SF_V4SF, F_V4SI_V4SF_V4SF, F_INT_V4SF, F_INT_V8QI, F_V4SF_V4SF_INT,
  F_V4SF_V4SF_V2SI, F_INT_V4HI_INT, F_V4HI_V4HI_INT_INT, F_V8QI_V4HI_V4HI,
  F_V4HI_V2SI_V2SI, F_V4SF_V4SF_V4SF_INT, F_V4HI_V8QI_V8QI, F_V2SI_V4HI_V4HI,
  F_V4HI_V4HI_INT, F_V4HI_V4HI_LL, F_V2SI_V2SI_LL, F_VOID_VOID, F_VOID_UNSIGNED,
  F_UNSIGNED_VOID, F_ULL_VOID, F_V4SF_VOID, F_V2SI_V4SF, F_VOID_V8QI_V8QI_PCHAR,
  F_V4SF_PFLOAT, F_V4SF_V4SF_PV2SI, F_VOID_PV2SI_V4SF, F_VOID_PFLOAT_V4SF,
  F_VOID_PULL_ULL, F_V4SF_V4SF, F_V4SF_V4SF_V4SF, F_V8QI_V8QI_V8QI, F_V4HI_V4HI_V4HI,
  F_V2SI_V2SI_V2SI, F_ULL_ULL_ULL, F_V2SI_V2SF, F_V2SF_V2SI, F_V2SI_V2SI, F_V2SF_V2SF,
  F_V2SF_V2SF_V2SF, F_V2SI_V2SF_V2SF, F_COUNT
};

// Entry 0 of a shape is the result and entries 1 to 3 are the parameters. {A_VOID, A_PULL, A_ULL}
// is a function that returns nothing and takes a pointer and a value; {A_VOID} alone takes no
// arguments.
static const builtin_arg_type function_type_shapes[F_COUNT][4] = {
  {A_INT, A_V4SF, A_V4SF}, {A_V4SI, A_V4SF, A_V4SF}, {A_INT, A_V4SF}, {A_INT, A_V8QI},
  {A_V4SF, A_V4SF, A_INT}, {A_V4SF, A_V4SF, A_V2SI}, {A_INT, A_V4HI, A_INT},
  {A_V4HI, A_V4HI, A_INT, A_INT}, {A_V8QI, A_V4HI, A_V4HI}, {A_V4HI, A_V2SI, A_V2SI},
  {A_V4SF, A_V4SF, A_V4SF, A_INT}, {A_V4HI, A_V8QI, A_V8QI}, {A_V2SI, A_V4HI, A_V4HI},
  {A_V4HI, A_V4HI, A_INT}, {A_V4HI, A_V4HI, A_LONG_LONG}, {A_V2SI, A_V2SI, A_LONG_LONG},
  {A_VOID}, {A_VOID, A_UNSIGNED}, {A_UNSIGNED}, {A_ULL}, {A_V4SF}, {A_V2SI, A_V4SF},
  {A_VOID, A_V8QI, A_V8QI, A_PCHAR}, {A_V4SF, A_PFLOAT}, {A_V4SF, A_V4SF, A_PV2SI},
  {A_VOID, A_PV2SI, A_V4SF}, {A_VOID, A_PFLOAT, A_V4SF}, {A_VOID, A_PULL, A_ULL},
  {A_V4SF, A_V4SF}, {A_V4SF, A_V4SF, A_V4SF}, {A_V8QI, A_V8QI, A_V8QI},
  {A_V4HI, A_V4HI, A_V4HI}, {A_V2SI, A_V2SI, A_V2SI}, {A_ULL, A_ULL, A_ULL},
  {A_V2SI, A_V2SF}, {A_V2SF, A_V2SI}, {A_V2SI, A_V2SI}, {A_V2SF, A_V2SF},
  {A_V2SF, A_V2SF, A_V2SF}, {A_V2SI, A_V2SF, A_V2SF},
};

/* A builtin declared by hand: mask, short name, code and function type. */
struct manual_builtin_row {
  // One shared bit is enough to admit the row; the bits are alternatives, not a list of
  // requirements.
  int32_t mask;
  const char *name;
  int32_t code;
  // Index into the types array that ix86_init_mmx_sse_builtins fills, not a type node itself.
  builtin_function_type type;
};

// MAN(M_MMX, "emms", EMMS, F_VOID_VOID) yields the mask, "__builtin_ia32_emms", IX86_BUILTIN_EMMS
// and the type index. The insn code is absent, since a manual row only declares.
#define MAN(mask, name, code, type) {mask, B(name), CODE(code), type}

/* Declared before the comparison table is walked. */
static const manual_builtin_row early_manual_builtins[] = {
  MAN(M_MMX, "mmx_zero", MMX_ZERO, F_ULL_VOID), MAN(M_MMX, "emms", EMMS, F_VOID_VOID),
  MAN(M_MMX, "ldmxcsr", LDMXCSR, F_VOID_UNSIGNED),
  MAN(M_MMX, "stmxcsr", STMXCSR, F_UNSIGNED_VOID),
  MAN(M_MMX, "psllw", PSLLW, F_V4HI_V4HI_LL), MAN(M_MMX, "pslld", PSLLD, F_V2SI_V2SI_LL),
  MAN(M_MMX, "psllq", PSLLQ, F_ULL_ULL_ULL), MAN(M_MMX, "psrlw", PSRLW, F_V4HI_V4HI_LL),
  MAN(M_MMX, "psrld", PSRLD, F_V2SI_V2SI_LL), MAN(M_MMX, "psrlq", PSRLQ, F_ULL_ULL_ULL),
  MAN(M_MMX, "psraw", PSRAW, F_V4HI_V4HI_LL), MAN(M_MMX, "psrad", PSRAD, F_V2SI_V2SI_LL),
  MAN(M_MMX, "pshufw", PSHUFW, F_V4HI_V4HI_INT),
  MAN(M_MMX, "pmaddwd", PMADDWD, F_V2SI_V4HI_V4HI),
};

/* Declared after the comparison table. */
static const manual_builtin_row late_manual_builtins[] = {
  MAN(M_MMX, "packsswb", PACKSSWB, F_V8QI_V4HI_V4HI),
  MAN(M_MMX, "packssdw", PACKSSDW, F_V4HI_V2SI_V2SI),
  MAN(M_MMX, "packuswb", PACKUSWB, F_V8QI_V4HI_V4HI),
  MAN(M_SSE, "cvtpi2ps", CVTPI2PS, F_V4SF_V4SF_V2SI), MAN(M_SSE, "cvtps2pi", CVTPS2PI, F_V2SI_V4SF),
  MAN(M_SSE, "cvtsi2ss", CVTSI2SS, F_V4SF_V4SF_INT), MAN(M_SSE, "cvtss2si", CVTSS2SI, F_INT_V4SF),
  MAN(M_SSE, "cvttps2pi", CVTTPS2PI, F_V2SI_V4SF),
  MAN(M_SSE, "cvttss2si", CVTTSS2SI, F_INT_V4SF),
  MAN(M_SSE, "andps", ANDPS, F_V4SF_V4SF_V4SF), MAN(M_SSE, "andnps", ANDNPS, F_V4SF_V4SF_V4SF),
  MAN(M_SSE, "orps", ORPS, F_V4SF_V4SF_V4SF), MAN(M_SSE, "xorps", XORPS, F_V4SF_V4SF_V4SF),
  MAN(M_SSE_OR_3DNOW_A, "pextrw", PEXTRW, F_INT_V4HI_INT),
  MAN(M_SSE_OR_3DNOW_A, "pinsrw", PINSRW, F_V4HI_V4HI_INT_INT),
  MAN(M_SSE_OR_3DNOW_A, "maskmovq", MASKMOVQ, F_VOID_V8QI_V8QI_PCHAR),
  MAN(M_SSE, "loadaps", LOADAPS, F_V4SF_PFLOAT), MAN(M_SSE, "loadups", LOADUPS, F_V4SF_PFLOAT),
  MAN(M_SSE, "loadss", LOADSS, F_V4SF_PFLOAT),
  MAN(M_SSE, "storeaps", STOREAPS, F_VOID_PFLOAT_V4SF),
  MAN(M_SSE, "storeups", STOREUPS, F_VOID_PFLOAT_V4SF),
  MAN(M_SSE, "storess", STORESS, F_VOID_PFLOAT_V4SF),
  MAN(M_SSE, "loadhps", LOADHPS, F_V4SF_V4SF_PV2SI),
  MAN(M_SSE, "loadlps", LOADLPS, F_V4SF_V4SF_PV2SI),
  MAN(M_SSE, "storehps", STOREHPS, F_VOID_PV2SI_V4SF),
  MAN(M_SSE, "storelps", STORELPS, F_VOID_PV2SI_V4SF),
  MAN(M_SSE, "movmskps", MOVMSKPS, F_INT_V4SF),
  MAN(M_SSE_OR_3DNOW_A, "pmovmskb", PMOVMSKB, F_INT_V8QI),
  MAN(M_SSE, "movntps", MOVNTPS, F_VOID_PFLOAT_V4SF),
  MAN(M_SSE_OR_3DNOW_A, "movntq", MOVNTQ, F_VOID_PULL_ULL),
  MAN(M_SSE_OR_3DNOW_A, "sfence", SFENCE, F_VOID_VOID),
  MAN(M_SSE_OR_3DNOW_A, "psadbw", PSADBW, F_V4HI_V8QI_V8QI),
  MAN(M_SSE, "rcpps", RCPPS, F_V4SF_V4SF), MAN(M_SSE, "rcpss", RCPSS, F_V4SF_V4SF),
  MAN(M_SSE, "rsqrtps", RSQRTPS, F_V4SF_V4SF), MAN(M_SSE, "rsqrtss", RSQRTSS, F_V4SF_V4SF),
  MAN(M_SSE, "sqrtps", SQRTPS, F_V4SF_V4SF), MAN(M_SSE, "sqrtss", SQRTSS, F_V4SF_V4SF),
  MAN(M_SSE, "shufps", SHUFPS, F_V4SF_V4SF_V4SF_INT),
  MAN(M_3DNOW, "femms", FEMMS, F_VOID_VOID), MAN(M_3DNOW, "pavgusb", PAVGUSB, F_V8QI_V8QI_V8QI),
  MAN(M_3DNOW, "pf2id", PF2ID, F_V2SI_V2SF), MAN(M_3DNOW, "pfacc", PFACC, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW, "pfadd", PFADD, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW, "pfcmpeq", PFCMPEQ, F_V2SI_V2SF_V2SF),
  MAN(M_3DNOW, "pfcmpge", PFCMPGE, F_V2SI_V2SF_V2SF),
  MAN(M_3DNOW, "pfcmpgt", PFCMPGT, F_V2SI_V2SF_V2SF),
  MAN(M_3DNOW, "pfmax", PFMAX, F_V2SF_V2SF_V2SF), MAN(M_3DNOW, "pfmin", PFMIN, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW, "pfmul", PFMUL, F_V2SF_V2SF_V2SF), MAN(M_3DNOW, "pfrcp", PFRCP, F_V2SF_V2SF),
  MAN(M_3DNOW, "pfrcpit1", PFRCPIT1, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW, "pfrcpit2", PFRCPIT2, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW, "pfrsqrt", PFRSQRT, F_V2SF_V2SF),
  MAN(M_3DNOW, "pfrsqit1", PFRSQIT1, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW, "pfsub", PFSUB, F_V2SF_V2SF_V2SF), MAN(M_3DNOW, "pfsubr", PFSUBR, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW, "pi2fd", PI2FD, F_V2SF_V2SI), MAN(M_3DNOW, "pmulhrw", PMULHRW, F_V4HI_V4HI_V4HI),
  MAN(M_3DNOW_A, "pf2iw", PF2IW, F_V2SI_V2SF), MAN(M_3DNOW_A, "pfnacc", PFNACC, F_V2SF_V2SF_V2SF),
  MAN(M_3DNOW_A, "pfpnacc", PFPNACC, F_V2SF_V2SF_V2SF), MAN(M_3DNOW_A, "pi2fw", PI2FW, F_V2SF_V2SI),
  MAN(M_3DNOW_A, "pswapdsf", PSWAPDSF, F_V2SF_V2SF),
  MAN(M_3DNOW_A, "pswapdsi", PSWAPDSI, F_V2SI_V2SI),
  MAN(M_SSE, "setzerops", SETZEROPS, F_V4SF_VOID),
};

// Reads the shared standard_integer_types and standard_nodes tables, so these must hold their
// nodes before the builtins are declared. Pointer types are obtained through pointer_type_to from
// the pointed-to node.
static tree element_type_node(builtin_arg_type a)
{
  tree *sit = standard_integer_types;
  switch (a) {
  case A_VOID: return void_type();
  case A_INT: return sit[SIT_INT];
  case A_UNSIGNED: return sit[SIT_UNSIGNED];
  case A_LONG_LONG: return sit[SIT_LONG_LONG];
  case A_ULL: return sit[SIT_UNSIGNED_LONG_LONG];
  case A_V4SF: return standard_nodes[SN_V4SF];
  case A_V4SI: return standard_nodes[SN_V4SI];
  case A_V8QI: return standard_nodes[SN_V8QI];
  case A_V4HI: return standard_nodes[SN_V4HI];
  case A_V2SI: return standard_nodes[SN_V2SI];
  case A_V2SF: return standard_nodes[SN_V2SF];
  case A_PCHAR: return pointer_type_to(sit[SIT_CHAR]);
  case A_PFLOAT: return pointer_type_to(standard_nodes[SN_FLOAT]);
  case A_PV2SI: return pointer_type_to(standard_nodes[SN_V2SI]);
  case A_PULL: return pointer_type_to(sit[SIT_UNSIGNED_LONG_LONG]);
  // Reached for A_NONE and A_COUNT, which stand for no type. The caller filters A_NONE out of the
  // parameters, so a shape with an empty result entry would end here.
  default: abort_here("config/i386/i386");
  }
}

/* The function type of SHAPE: its parameters, then the void terminator. */
static tree make_builtin_function_type(const builtin_arg_type shape[4])
{
  tree list = standard_nodes[SN_VOID_LIST];
  // Runs from the last parameter to the first because each new node goes in front of the list. For
  // {A_VOID, A_PULL, A_ULL} entry 3 is skipped, A_ULL is put before the terminator, and A_PULL
  // then before A_ULL, which leaves the parameters in source order.
  for (int i = 3; i >= 1; i--)
    if (shape[i] != A_NONE)
      list = cons_list_node(nullptr, element_type_node(shape[i]), list);
  // The result type is passed apart from the list. With no parameters the list is just the shared
  // terminator node.
  return function_type_of(element_type_node(shape[0]), list);
}

static void declare_one(const char *name, tree type, int code)
{
  // Goes through the language hooks, so the front end in use enters the name. BUILT_IN_MD
  // accompanies the code because it is an IX86_BUILTIN value, from the target's own numbering.
  language_hooks->declare_builtin_function(name, type, code, BUILT_IN_MD, nullptr);
}

// TYPES must hold all F_COUNT entries, as a row may name any of them. A row such as sfence passes
// with MASK_3DNOW_A set and MASK_SSE clear.
static void declare_manual_rows(const manual_builtin_row *rows, size_t n, const tree *types)
{
  for (size_t i = 0; i < n; i++)
    if (target_flag_word & rows[i].mask)
      declare_one(rows[i].name, types[rows[i].type], rows[i].code);
}

/* The type of a named two-operand row, from its pattern's operand 1. */
static tree binary_row_type(const builtin_description &row, const tree *types)
{
  // Must come before the mode switch: every type the switch can return has a result equal to its
  // operands, whereas these comparisons take V4SF and give V4SI.
  if (ix86_mask_compare_icode_p(row.icode))
    return types[F_V4SI_V4SF_V4SF];
  // Operand 0 is the result, so operand 1 is the first input. For paddb that is V8QImode, which
  // selects V8QI from two V8QI; the logical operations such as pand work in DImode and get
  // unsigned long long throughout.
  switch (insn_code_table[row.icode].operands[1].mode) {
  case DImode: return types[F_ULL_ULL_ULL];
  case V2SImode: return types[F_V2SI_V2SI_V2SI];
  case V4HImode: return types[F_V4HI_V4HI_V4HI];
  case V8QImode: return types[F_V8QI_V8QI_V8QI];
  case V4SFmode: return types[F_V4SF_V4SF_V4SF];
  // A named row with another operand mode stops the compiler during start-up rather than being
  // declared with a wrong type.
  default: abort_with_location("config/i386/i386", __LINE__, "ix86_init_mmx_sse_builtins");
  }
}

// The caller has already checked the MMX flag; the SSE and 3DNow! rows are still filtered one by
// one through their masks.
void ix86_init_mmx_sse_builtins(void)
{
  tree types[F_COUNT];
  // All the types are built first, whichever extensions are on, so that later rows can index them
  // freely and builtins of equal signature share one node.
  for (int i = 0; i < F_COUNT; i++)
    types[i] = make_builtin_function_type(function_type_shapes[i]);
  // The name is tested as well as the mask, because this table mixes declarable rows with hidden
  // ones; without that test a null name would reach the front end.
  for (const builtin_description &row : binary_builtin_table)
    if (row.name && (target_flag_word & row.mask))
      declare_one(row.name, binary_row_type(row, types), row.code);
  declare_manual_rows(early_manual_builtins, std::size(early_manual_builtins), types);
  // The mask alone decides here, and no type lookup is needed since the result is an int for the
  // whole table.
  for (const builtin_description &row : comi_builtin_table)
    if (target_flag_word & row.mask)
      declare_one(row.name, types[F_INT_V4SF_V4SF], row.code);
  declare_manual_rows(late_manual_builtins, std::size(late_manual_builtins), types);
}

void ix86_declare_builtins(void)
{
  // MASK_MMX gates everything: with only MASK_SSE or MASK_3DNOW set, none of these builtins is
  // declared, even though their own row masks would match.
  if (target_flag_word & MASK_MMX)
    ix86_init_mmx_sse_builtins();
}
