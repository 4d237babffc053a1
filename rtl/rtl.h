/* rtl/rtl.h: interface of the RTL layer: rtx nodes and their tables,
   shared constants and registers, memory references, the insn chain,
   emission and sequences, parts of values, printing and analysis.
   Sections follow the source files; each section is owned by its file. */
#ifndef ZORB_RTL_H
#define ZORB_RTL_H

#include "support/support.h"
#include "tree/tree.h"

#include <array>
#include <initializer_list>

/* rtl/rtl.cc: the rtx data model: codes, formats, classes, NOTE and
   register-note kinds, node and vector allocation, the constructors,
   copying and structural equality. */

#include "rtl/rtl-codes.h"

enum rtx_code : uint16_t {
#define X(code, name, format, cls) code,
  RTX_CODES(X)
#undef X
  NUM_RTX_CODE
};
static_assert(NUM_RTX_CODE == 153, "153 rtx codes");

enum note_kind : int {
  NOTE_INSN_BIAS = -100,        /* entry 0 of the name table: no kind */
#define X(kind, number) kind = number,
  NOTE_KINDS(X)
#undef X
  NOTE_INSN_MAX
};
static_assert(NOTE_INSN_MAX == -78, "NOTE kinds -99 .. -79");

enum reg_note_kind : uint8_t {
  REG_NOTE_NONE,                /* entry 0 of the name table */
#define X(kind) kind,
  REG_NOTE_KINDS(X)
#undef X
  REG_NOTE_MAX
};
static_assert(REG_NOTE_MAX == 31, "register-note kinds 1 .. 30");

extern const char *const rtx_name_table[NUM_RTX_CODE];
extern const char *const rtx_format_table[NUM_RTX_CODE];
extern const uint8_t rtx_length_table[NUM_RTX_CODE];
extern const char rtx_class_table[NUM_RTX_CODE];

/* The operand slots of a code as bit masks, for walks that go over set
   bits instead of reading format letters: every 'e' and 'E' slot, and
   which of them hold vectors. */
struct rtx_slot_masks {
  uint16_t operands, vectors;
};
constexpr rtx_slot_masks rtx_slot_masks_of(const char *format)
{
  rtx_slot_masks m{0, 0};
  for (int i = 0; format[i]; i++)
    if (format[i] == 'e' || format[i] == 'E') {
      m.operands |= (uint16_t) (1u << i);
      if (format[i] == 'E')
        m.vectors |= (uint16_t) (1u << i);
    }
  return m;
}
inline constexpr rtx_slot_masks rtx_slot_mask_table[NUM_RTX_CODE] = {
#define X(code, name, format, cls) rtx_slot_masks_of(format),
    RTX_CODES(X)
#undef X
};
/* A table by code, true for the codes listed: walks test it to pass over
   the codes they stop at without a call. */
constexpr std::array<bool, NUM_RTX_CODE> rtx_code_set(std::initializer_list<rtx_code> codes)
{
  std::array<bool, NUM_RTX_CODE> t{};
  for (rtx_code c : codes)
    t[c] = true;
  return t;
}
extern const char *const note_kind_names[22];     /* index: kind + 100 */
extern const char *const reg_note_kind_names[REG_NOTE_MAX];

struct rtx_vector;
struct mem_attributes;

/* One operand slot: 'i' and 'n' use the low half, 'w' the whole word,
   every other letter a pointer. */
union rtx_slot {
  int32_t i;
  int64_t w;
  rtx x;
  rtx_vector *v;
  const char *s;
  tree t;
  mem_attributes *attrs;
  void *p;
};

/* An rtx node: an 8-byte header and as many slots as its code's length. */
struct rtx_def {
  uint16_t code;                /* rtx_code */
  uint8_t mode;                 /* machine_mode; reg_note_kind in note lists */
  uint8_t jump_flag : 1;        /* "/j" */
  uint8_t call_flag : 1;        /* "/c" */
  uint8_t unchanging : 1;       /* "/u" */
  uint8_t volatil : 1;          /* "/v"; on an insn: deleted */
  uint8_t in_struct : 1;        /* "/s" */
  uint8_t used : 1;             /* unsharing mark, never printed */
  uint8_t integrated : 1;       /* "/i" */
  uint8_t frame_related : 1;    /* "/f"; on a REG: holds a pointer */
  uint32_t unshare_walk;        /* the unsharing-again walk that last
                                   visited the node (0: none); never printed */
  rtx_slot fld[];
};
static_assert(sizeof(rtx_def) == 8, "8-byte rtx header");

/* A collected vector: a count and that many rtx slots. */
struct rtx_vector {
  int32_t count;
  rtx elem[];
};

inline rtx_code rtx_code_of(rtx x) { return (rtx_code) x->code; }
inline machine_mode rtx_mode_of(rtx x) { return (machine_mode) x->mode; }
inline void set_rtx_mode(rtx x, machine_mode m) { x->mode = m; }
inline const char *rtx_format(int code) { return rtx_format_table[code]; }
inline char rtx_class(int code) { return rtx_class_table[code]; }
inline int rtx_length(int code) { return rtx_length_table[code]; }
inline const char *rtx_name(int code) { return rtx_name_table[code]; }

/* Operand slots. */
/* The checking build (ZORB_CHECKING, on in the sanitizer build) tests
   every slot access against the code's format letter ('0' slots hold
   anything) and every code-specific field against the code. */
#if ZORB_CHECKING
[[noreturn]] void rtl_slot_check_failed(rtx x, int n, const char *letters,
                                        const char *accessor);
[[noreturn]] void rtl_code_check_failed(rtx x, const char *accessor);
inline rtx rtl_check_slot(rtx x, int n, const char *letters, const char *accessor)
{
  if (n < 0 || n >= rtx_length_table[x->code])
    rtl_slot_check_failed(x, n, letters, accessor);
  char f = rtx_format_table[x->code][n];
  if (f != '0')
    for (const char *l = letters;; l++) {
      if (!*l)
        rtl_slot_check_failed(x, n, letters, accessor);
      if (*l == f)
        break;
    }
  return x;
}
inline rtx rtl_check_code(rtx x, bool ok, const char *accessor)
{
  if (!ok)
    rtl_code_check_failed(x, accessor);
  return x;
}
#define RTL_SLOT(x, n, letters) (rtl_check_slot(x, n, letters, __func__)->fld[n])
#define RTL_FIELD(x, ok, n) (rtl_check_code(x, ok, __func__)->fld[n])
#else
#define RTL_SLOT(x, n, letters) ((x)->fld[n])
#define RTL_FIELD(x, ok, n) ((x)->fld[n])
#endif

inline rtx &rtx_op(rtx x, int n) { return RTL_SLOT(x, n, "eu").x; }
inline int32_t &rtx_int_op(rtx x, int n) { return RTL_SLOT(x, n, "in").i; }
inline int64_t &rtx_wide_op(rtx x, int n) { return RTL_SLOT(x, n, "w").w; }
inline rtx_vector *&rtx_vec_op(rtx x, int n) { return RTL_SLOT(x, n, "EV").v; }
inline const char *&rtx_str_op(rtx x, int n) { return RTL_SLOT(x, n, "sST").s; }
inline tree &rtx_tree_op(rtx x, int n) { return RTL_SLOT(x, n, "t").t; }
/* Element count of a vector slot; a null vector counts as empty. */
inline int rtx_vec_length(rtx x, int n)
{
  rtx_vector *v = RTL_SLOT(x, n, "EV").v;
  return v ? v->count : 0;
}
inline rtx &rtx_vec_elt(rtx x, int n, int i)
{
#if ZORB_CHECKING
  if (i < 0 || i >= rtx_vec_length(x, n))
    rtl_slot_check_failed(x, n, "EV", __func__);
#endif
  return x->fld[n].v->elem[i];
}

/* Code-specific fields. */
inline bool rtl_insn_code_p(rtx x)
{
  return x->code == INSN || x->code == JUMP_INSN || x->code == CALL_INSN;
}
inline bool rtl_chain_code_p(rtx x)
{
  return rtl_insn_code_p(x) || x->code == NOTE || x->code == CODE_LABEL
         || x->code == BARRIER;
}
inline int32_t &reg_number(rtx x) { return RTL_FIELD(x, x->code == REG, 0).i; }
inline int32_t &reg_original_number(rtx x) { return RTL_FIELD(x, x->code == REG, 1).i; }
inline int64_t &const_int_value(rtx x) { return RTL_FIELD(x, x->code == CONST_INT, 0).w; }
inline int64_t &const_double_word(rtx x, int k) { return x->fld[1 + k].w; }
inline rtx &subreg_inner(rtx x) { return RTL_FIELD(x, x->code == SUBREG, 0).x; }
inline int32_t &subreg_byte(rtx x) { return RTL_FIELD(x, x->code == SUBREG, 1).i; }
inline rtx &mem_address(rtx x) { return RTL_FIELD(x, x->code == MEM, 0).x; }
inline mem_attributes *&mem_attrs(rtx x) { return RTL_FIELD(x, x->code == MEM, 1).attrs; }
inline rtx &label_ref_label(rtx x) { return RTL_FIELD(x, x->code == LABEL_REF, 0).x; }
inline const char *&symbol_name(rtx x) { return RTL_FIELD(x, x->code == SYMBOL_REF, 0).s; }
inline rtx &set_dest(rtx x) { return x->fld[0].x; }
inline rtx &set_src(rtx x) { return x->fld[1].x; }
/* EXPR_LIST and INSN_LIST nodes: a value (or insn) and the next node. */
inline rtx &list_value(rtx x) { return x->fld[0].x; }
inline rtx &list_next(rtx x) { return x->fld[1].x; }
inline reg_note_kind note_kind_of_list(rtx x) { return (reg_note_kind) x->mode; }

/* Insn fields (the chain itself: see rtl/insn-chain.cc). */
inline int32_t &insn_uid(rtx x) { return RTL_FIELD(x, rtl_chain_code_p(x), 0).i; }
inline rtx &insn_prev(rtx x) { return RTL_FIELD(x, rtl_chain_code_p(x), 1).x; }
inline rtx &insn_next(rtx x) { return RTL_FIELD(x, rtl_chain_code_p(x), 2).x; }
inline rtx &insn_pattern(rtx x) { return RTL_FIELD(x, rtl_insn_code_p(x), 3).x; }
inline int32_t &insn_icode(rtx x) { return RTL_FIELD(x, rtl_insn_code_p(x), 4).i; }   /* -1: unrecognised */
inline rtx &insn_log_links(rtx x) { return RTL_FIELD(x, rtl_insn_code_p(x), 5).x; }
inline rtx &insn_reg_notes(rtx x) { return RTL_FIELD(x, rtl_insn_code_p(x), 6).x; }
inline rtx &jump_label(rtx x) { return RTL_FIELD(x, x->code == JUMP_INSN, 7).x; }
inline rtx &call_usage(rtx x) { return RTL_FIELD(x, x->code == CALL_INSN, 7).x; }
inline int32_t &label_use_count(rtx x) { return RTL_FIELD(x, x->code == CODE_LABEL, 3).i; }
inline int32_t &label_number(rtx x) { return RTL_FIELD(x, x->code == CODE_LABEL, 5).i; }
inline const char *&label_name(rtx x) { return RTL_FIELD(x, x->code == CODE_LABEL, 6).s; }
inline const char *&label_alt_name(rtx x) { return RTL_FIELD(x, x->code == CODE_LABEL, 7).s; }
/* NOTE: slot 3 the datum, slot 4 the line (>= 0) or the note kind. */
inline const char *&note_source_file(rtx x) { return RTL_FIELD(x, x->code == NOTE, 3).s; }
inline tree &note_block(rtx x) { return RTL_FIELD(x, x->code == NOTE, 3).t; }
inline int32_t &note_region(rtx x) { return RTL_FIELD(x, x->code == NOTE, 3).i; }
inline rtx &note_rtx_datum(rtx x) { return RTL_FIELD(x, x->code == NOTE, 3).x; }
inline int32_t &note_line(rtx x) { return RTL_FIELD(x, x->code == NOTE, 4).i; }
inline int32_t &note_kind(rtx x) { return x->fld[4].i; }
inline int32_t &note_extra(rtx x) { return x->fld[5].i; }

inline bool insn_class_p(rtx x) { return rtx_class_table[x->code] == 'i'; }
inline bool insn_deleted_p(rtx x) { return x->volatil; }
/* The kinds that live in an insn chain. */
inline bool chain_member_p(rtx x)
{
  return x->code >= INSN && x->code <= NOTE;
}
/* LABEL_REF, SYMBOL_REF, CONST_INT, CONST_DOUBLE, CONST, HIGH,
   CONST_VECTOR, CONSTANT_P_RTX. */
bool constant_rtx_p(rtx x);

/* Allocation: the slots of a node are not cleared, a vector's are. */
rtx alloc_rtx_node(rtx_code code);
rtx_vector *alloc_rtx_vector(int n);
/* Null for N == 0. */
rtx_vector *rtx_vector_from_args(int n, ...);
rtx_vector *rtx_vector_from_array(int n, const rtx *elements);
/* Operands in slot order by the code's format; '0' slots take none. */
rtx gen_rtx(rtx_code code, int mode, ...);   /* MODE: a machine_mode */

/* The per-format constructors (name: the format; "" is make_rtx_bare). */
rtx make_rtx_s(rtx_code code, machine_mode mode, const char *s0);
rtx make_rtx_ee(rtx_code code, machine_mode mode, rtx e0, rtx e1);
rtx make_rtx_ue(rtx_code code, machine_mode mode, rtx u0, rtx e1);
rtx make_rtx_i(rtx_code code, machine_mode mode, int i0);
rtx make_rtx_E(rtx_code code, machine_mode mode, rtx_vector *v0);
rtx make_rtx_e(rtx_code code, machine_mode mode, rtx e0);
rtx make_rtx_iuueiee(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2,
                     rtx e3, int i4, rtx e5, rtx e6);
rtx make_rtx_iuueiee0(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2,
                      rtx e3, int i4, rtx e5, rtx e6);
rtx make_rtx_iuueieee(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2,
                      rtx e3, int i4, rtx e5, rtx e6, rtx e7);
rtx make_rtx_iuu(rtx_code code, machine_mode mode, int i0, rtx u1, rtx u2);
rtx make_rtx_iuu00iss(rtx_code code, machine_mode mode, int i0, rtx u1,
                      rtx u2, int i5, const char *s6, const char *s7);
rtx make_rtx_ssiEEsi(rtx_code code, machine_mode mode, const char *s0,
                     const char *s1, int i2, rtx_vector *v3, rtx_vector *v4,
                     const char *s5, int i6);
rtx make_rtx_Ei(rtx_code code, machine_mode mode, rtx_vector *v0, int i1);
rtx make_rtx_eEee0(rtx_code code, machine_mode mode, rtx e0, rtx_vector *v1,
                   rtx e2, rtx e3);
rtx make_rtx_eee(rtx_code code, machine_mode mode, rtx e0, rtx e1, rtx e2);
rtx make_rtx_bare(rtx_code code, machine_mode mode);
rtx make_rtx_w(rtx_code code, machine_mode mode, int64_t w0);
rtx make_rtx_0www(rtx_code code, machine_mode mode, int64_t w1, int64_t w2,
                  int64_t w3);
rtx make_rtx_0(rtx_code code, machine_mode mode);
rtx make_rtx_i0(rtx_code code, machine_mode mode, int i0);
rtx make_rtx_ei(rtx_code code, machine_mode mode, rtx e0, int i1);
rtx make_rtx_e0(rtx_code code, machine_mode mode, rtx e0);
rtx make_rtx_u00(rtx_code code, machine_mode mode, rtx u0);
rtx make_rtx_eit(rtx_code code, machine_mode mode, rtx e0, int i1, tree t2);
rtx make_rtx_eeeee(rtx_code code, machine_mode mode, rtx e0, rtx e1, rtx e2,
                   rtx e3, rtx e4);
rtx make_rtx_Ee(rtx_code code, machine_mode mode, rtx_vector *v0, rtx e1);
rtx make_rtx_uuuu(rtx_code code, machine_mode mode, rtx u0, rtx u1, rtx u2,
                  rtx u3);

/* Deep copy that keeps shared nodes shared. */
rtx copy_rtx(rtx x);
/* The top node copied, operands shared; jump, call and used flags clear. */
rtx copy_rtx_top_level(rtx x);
int rtx_equal_p(rtx x, rtx y);

/* Mode tables beyond tree/tree.h's: the mask of a mode's value bits
   (all ones from 64 bits up) and its component mode (VOID if scalar). */
inline uint64_t mode_mask(machine_mode m)
{
  unsigned bits = mode_bits(m);
  return bits >= 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << bits) - 1;
}
inline machine_mode mode_component(machine_mode m)
{
  return mode_table[m].component;
}
/* The first mode of CLASS whose size is BITS, walking the wider chain;
   VOIDmode when none. */
machine_mode mode_of_size_in_class(unsigned bits, mode_class_kind mclass);

/* The collected-heap allocation every rtx, vector and attribute record
   goes through. */
void *rtl_heap_alloc(size_t bytes);
/* ADDRESSOF nodes made so far: while there are none, no insn holds one. */
extern uint64_t addressof_nodes_made;
/* FIX nodes the RTL allocator made so far, its copies included: a
   function's insns hold none while the count is what it was when its
   record was made (passes/mode-switch.cc says why). */
extern uint64_t fix_nodes_made;
/* SUBREG nodes the RTL allocator made so far, its copies included (see
   passes/reload-driver-final.cc). */
extern uint64_t subreg_nodes_made;
/* ASM_INPUT, ASM_OPERANDS and UNSPEC_VOLATILE nodes the RTL allocator
   made so far, its copies included: the only nodes for which
   has_volatile_asm_or_unspec_p answers yes (see passes/reload-replace.cc). */
extern uint64_t volatile_asm_nodes_made;

/* Set while a function's RTL is generated: a REG's integrated flag then
   takes part in rtx_equal_p.  The toplevel's function_value_regs_distinct. */
extern int &function_value_flag_matters;

/* rtl/hard-reg-tables.cc: the target's register file as the RTL layer
   sees it: the hard registers and classes, the target flag word, and the
   register tables the target fills at start-up (config/i386) and the
   passes per function.  The record of the services of the folders above
   (rtl_upper_services) is at the end of this header. */

/* clang-format off */
constexpr int FIRST_PSEUDO_REGISTER = 53;
enum hard_register_number {
  AX_REG = 0, DX_REG = 1, CX_REG = 2, BX_REG = 3, SI_REG = 4, DI_REG = 5,
  BP_REG = 6, SP_REG = 7, FIRST_STACK_REG = 8, LAST_STACK_REG = 15,
  ARG_POINTER_REG = 16, FLAGS_REG = 17, FPSR_REG = 18, DIRFLAG_REG = 19,
  FRAME_POINTER_REG = 20, FIRST_SSE_REG = 21, LAST_SSE_REG = 28,
  FIRST_MMX_REG = 29, LAST_MMX_REG = 36, FIRST_REX_INT_REG = 37,
  LAST_REX_INT_REG = 44, FIRST_REX_SSE_REG = 45, LAST_REX_SSE_REG = 52,
  HARD_FRAME_POINTER_REG = BP_REG, STACK_POINTER_REG = SP_REG,
};

/*        class                  */
#define REG_CLASSES(X)                                                    \
  X(NO_REGS) X(AREG) X(DREG) X(CREG) X(BREG) X(SIREG) X(DIREG)            \
  X(AD_REGS) X(Q_REGS) X(NON_Q_REGS) X(INDEX_REGS) X(LEGACY_REGS)         \
  X(GENERAL_REGS) X(FP_TOP_REG) X(FP_SECOND_REG) X(FLOAT_REGS)            \
  X(SSE_REGS) X(MMX_REGS) X(FP_TOP_SSE_REGS) X(FP_SECOND_SSE_REGS)        \
  X(FLOAT_SSE_REGS) X(FLOAT_INT_REGS) X(INT_SSE_REGS)                     \
  X(FLOAT_INT_SSE_REGS) X(ALL_REGS)

enum reg_class {
#define X(c) c,
  REG_CLASSES(X)
#undef X
  LIM_REG_CLASSES
};
/* clang-format on */
static_assert(LIM_REG_CLASSES == 25, "25 register classes");
typedef uint64_t hard_reg_set; /* bit n: hard register n */
/* X is a REG of a hard register. */
inline bool hard_register_rtx_p(rtx x)
{
  return x->code == REG && reg_number(x) < FIRST_PSEUDO_REGISTER;
}

/* Bits of `target_flag_word`, named after the switches that set them. */
enum target_flag_bit : uint32_t {
  MASK_80387 = 0x1,
  MASK_RTD = 0x2,
  MASK_ALIGN_DOUBLE = 0x4,
  MASK_SVR3_SHLIB = 0x8,
  MASK_IEEE_FP = 0x10,
  MASK_FP_RET_IN_387 = 0x20,
  MASK_NO_FANCY_MATH_387 = 0x40,
  MASK_OMIT_LEAF_FRAME_POINTER = 0x80,
  MASK_STACK_PROBE = 0x100,
  MASK_NO_ALIGN_STRINGOPS = 0x200,
  MASK_INLINE_ALL_STRINGOPS = 0x400,
  MASK_NO_PUSH_ARGS = 0x800,
  MASK_ACCUMULATE_OUTGOING_ARGS = 0x1000,
  MASK_ACCUMULATE_OUTGOING_ARGS_SET = 0x2000,
  MASK_MMX = 0x4000,
  MASK_MMX_SET = 0x8000,
  MASK_SSE = 0x10000,
  MASK_SSE_SET = 0x20000, /* also: ignore dllimport for functions */
  MASK_SSE2 = 0x40000,
  MASK_SSE2_SET = 0x80000,
  MASK_3DNOW = 0x100000,
  MASK_3DNOW_SET = 0x200000,
  MASK_3DNOW_A = 0x400000,
  MASK_3DNOW_A_SET = 0x800000,
  MASK_128BIT_LONG_DOUBLE = 0x1000000,
  MASK_64BIT = 0x2000000,
  MASK_NO_RED_ZONE = 0x4000000,
  MASK_DLL = 0x8000000,
  MASK_WINDOWS = 0x10000000,
  MASK_CYGWIN = 0x20000000,
  MASK_NO_CYGWIN = 0x40000000,
};
constexpr uint32_t MASK_NOP_FUN_DLLIMPORT = MASK_SSE_SET;

extern uint32_t target_flag_word;

/* SSE counts as on when either SSE or SSE2 is. */
inline bool target_sse_p()
{
  return (target_flag_word & (MASK_SSE | MASK_SSE2)) != 0;
}

/* The register tables of the target (config/i386): the allocation
   order (ix86_fill_reg_alloc_order), the fixed registers and the class
   contents (load_target_register_tables) and the classes' unions
   (register_info_init), filled at start-up. */
extern int register_allocation_order[FIRST_PSEUDO_REGISTER];
extern unsigned char fixed_register_flags[FIRST_PSEUDO_REGISTER];
extern hard_reg_set fixed_register_set;
extern hard_reg_set call_clobbered_set;
extern hard_reg_set class_contents[LIM_REG_CLASSES];
extern reg_class class_subunion[LIM_REG_CLASSES][LIM_REG_CLASSES];
/* Whether each hard register is used somewhere in the function (set by
   life analysis). */
extern unsigned char hard_reg_ever_live[FIRST_PSEUDO_REGISTER];
/* Whether the function keeps bp as its frame pointer (set by register
   elimination; the target's prologue and epilogue read it too). */
extern int frame_pointer_required;
/* ORs into TO the members of SET (a register_set) below the first
   pseudo. */
void hard_regs_from_regset(hard_reg_set *to, bitmap *set);

/* rtl/emit-rtl.cc: shared constants and registers, the insn chain, labels,
   insn emission and sequences, the set-up of the RTL layer. */

/* Register numbers with a fixed role. */
enum {
  HARD_FRAME_POINTER_REGNUM = 6,
  STACK_POINTER_REGNUM = 7,
  ARG_POINTER_REGNUM = 16,
  FRAME_POINTER_REGNUM = 20,
  STATIC_CHAIN_REGNUM = 39,
  FIRST_VIRTUAL_REGNO = 53,
  VIRTUAL_INCOMING_ARGS_REGNUM = 53,
  VIRTUAL_STACK_VARS_REGNUM = 54,
  VIRTUAL_STACK_DYNAMIC_REGNUM = 55,
  VIRTUAL_OUTGOING_ARGS_REGNUM = 56,
  VIRTUAL_CFA_REGNUM = 57,
  LAST_VIRTUAL_REGNO = 57,
  FIRST_PSEUDO_REGNO = 58,
};

/* Slots of shared_register_rtxes. */
enum shared_register_slot {
  SHARED_PC, SHARED_CC0, SHARED_STACK_POINTER, SHARED_FRAME_POINTER,
  SHARED_HARD_FRAME_POINTER, SHARED_ARG_POINTER,
  SHARED_VIRTUAL_INCOMING_ARGS, SHARED_VIRTUAL_STACK_VARS,
  SHARED_VIRTUAL_STACK_DYNAMIC, SHARED_VIRTUAL_OUTGOING_ARGS,
  SHARED_VIRTUAL_CFA, SHARED_REGISTER_COUNT
};
static_assert(SHARED_REGISTER_COUNT == 11, "11 shared register rtxes");

extern rtx shared_register_rtxes[SHARED_REGISTER_COUNT];
inline rtx pc_rtx() { return shared_register_rtxes[SHARED_PC]; }
inline rtx cc0_rtx() { return shared_register_rtxes[SHARED_CC0]; }
inline rtx stack_pointer_rtx() { return shared_register_rtxes[SHARED_STACK_POINTER]; }
inline rtx frame_pointer_rtx() { return shared_register_rtxes[SHARED_FRAME_POINTER]; }
inline rtx hard_frame_pointer_rtx() { return shared_register_rtxes[SHARED_HARD_FRAME_POINTER]; }
inline rtx arg_pointer_rtx() { return shared_register_rtxes[SHARED_ARG_POINTER]; }

extern rtx static_chain_rtxes[2];       /* outgoing, incoming: both REG:DI 39 */
extern rtx pic_register_rtx;            /* stays null in this configuration */
extern rtx structure_value_rtxes[2];    /* outgoing, incoming: stay null */

enum { SMALL_CONST_INT_MIN = -64, SMALL_CONST_INT_MAX = 64 };
extern rtx small_const_ints[SMALL_CONST_INT_MAX - SMALL_CONST_INT_MIN + 1];
inline rtx const0_rtx() { return small_const_ints[64]; }
inline rtx const1_rtx() { return small_const_ints[65]; }
inline rtx const2_rtx() { return small_const_ints[66]; }
inline rtx constm1_rtx() { return small_const_ints[63]; }
extern rtx true_value_rtx;
/* Rows: the values 0, 1 and 2; null where a mode has no such constant. */
extern rtx mode_constants[3][MAX_MACHINE_MODE];
extern ereal_value real_constants[4];    /* 0, 1, 2, -1 in DF */
extern machine_mode byte_machine_mode, word_machine_mode, pointer_machine_mode;
extern open_hash_table *const_int_table;

rtx make_shared_const_int(int64_t value);
/* VALUE reduced to MODE's width and sign-extended from its top bit. */
rtx make_const_int_in_mode(int64_t value, machine_mode mode);
rtx new_const_double(machine_mode mode, int64_t low, int64_t high);
rtx gen_const_vector_0(machine_mode mode);

/* rtl/const-double.cc: double-word and real constants, shared within the
   function being compiled */
rtx make_real_constant_rtx(machine_mode mode, ereal_value value);
rtx immed_double_const(int64_t low, int64_t high, machine_mode mode);
rtx real_constant_rtx_of_tree(tree real);
/* Forgets the function's real constants. */
void clear_real_constant_chain(void);

rtx reg_rtx_for_regno(machine_mode mode, int regno);
rtx fresh_reg_rtx(machine_mode mode, int regno);
rtx gen_reg_rtx(machine_mode mode);
void mark_user_reg(rtx x);
void set_reg_pointer_align(rtx reg, unsigned align);
int reg_number_limit(void);
/* Makes the register numbers below LIMIT known to the current function
   (the reader's pseudos). */
void reserve_register_numbers(int limit);
rtx shield_value_from_store(rtx x, rtx destination);

/* A saved chain of an open sequence (guarded allocation, freed on pop). */
struct sequence_stack_entry {
  rtx first;
  rtx last;
  tree sequence_tree;
  sequence_stack_entry *next;   /* outer entry */
};

/* The current function's emitter state (guarded allocation). */
struct emission_state {
  int32_t next_regno;           /* 58 at start */
  int32_t first_label_number;
  rtx first_insn;               /* of the innermost chain */
  rtx last_insn;
  tree sequence_tree;           /* the tree whose RTL the sequence builds */
  sequence_stack_entry *sequence_stack;   /* null at the function's level */
  int32_t next_uid;             /* 1 at start */
  int32_t last_line;            /* -1 forces the next line note */
  const char *last_file;
  int32_t regno_capacity;       /* entries of the three arrays (158 at start) */
  uint8_t *regno_pointer_align; /* bits; 0 unknown */
  tree *regno_decl;
  rtx *regno_reg;
};

/* Stand-in for the function record's emission field (function
   expansion does not exist yet): the state of the function compiled. */
extern emission_state *current_emission_state;

/* Flags of the pass sequence read here under the RTL layer's own names;
   the toplevel owns the variables (toplevel/toplevel.h):
   pseudo_creation_closed is no_new_pseudos, complex_pseudos_as_pairs is
   complex_pairs_allowed. */
extern int &pseudo_creation_closed;
extern int &complex_pseudos_as_pairs;
extern int reload_finished;

extern int line_notes_suppressed;
extern int pending_split_probability;   /* -1: none */
/* The name the machine description's splitters read it by. */
extern int &split_branch_probability;
extern int32_t next_label_number;
extern int32_t recorded_label_limit, recorded_label_base;

/* Upkeep of the basic-block map of the control-flow layer: null until
   that layer installs it; the chain operations then keep block heads,
   ends and membership right. */
struct insn_block_map_hooks {
  void *(*block_of)(rtx insn);                 /* null when none */
  void (*set_block)(rtx insn, void *block);
  rtx *(*head)(void *block);
  rtx *(*end)(void *block);
};
extern const insn_block_map_hooks *insn_block_map;

rtx current_first_insn(void);
rtx current_last_insn(void);
void set_last_insn(rtx insn);
rtx nearest_last_insn(void);
void install_insn_chain(rtx first, rtx last);
int insn_uid_limit(void);
void renumber_insn_uids(FILE *stream);

rtx new_code_label(void);
int label_number_limit(void);
int function_first_label_number(void);
void set_label_number_range(int first, int last);
void set_last_label_number(int last);
void reset_label_number_record(void);
void count_label_references(rtx pattern);

rtx following_nonnote_insn(rtx insn);
rtx preceding_nonnote_insn(rtx insn);
rtx following_real_insn(rtx insn);
rtx preceding_real_insn(rtx insn);
int insn_is_active(rtx insn);
rtx following_active_insn(rtx insn);
rtx preceding_active_insn(rtx insn);
rtx following_label(rtx insn);
rtx preceding_label(rtx insn);
rtx next_insn_into_sequence(rtx insn);
rtx previous_insn_into_sequence(rtx insn);

rtx new_insn_node(rtx pattern);
rtx new_jump_insn_node(rtx pattern);
rtx new_call_insn_node(rtx pattern);
void append_insn(rtx insn);
void add_insn_after(rtx insn, rtx after);
void add_insn_before(rtx insn, rtx before);
rtx emit_insns_after(rtx first, rtx after);
void remove_insn(rtx insn);
void truncate_chain_after(rtx insn);
void splice_insns_after(rtx from, rtx to, rtx after);
void move_insns_after(rtx from, rtx to, rtx after);
rtx preceding_line_note(rtx insn);
void move_insns_after_with_line_notes(rtx from, rtx to, rtx after);

rtx set_unique_reg_note(rtx insn, reg_note_kind kind, rtx value);
void reverse_cc_comparison(rtx insn);

rtx new_insn_list_node(rtx insn, rtx next);
rtx new_expr_list_node(reg_note_kind kind, rtx value, rtx next);
void release_insn_list(rtx *list);
void release_expr_list(rtx *list);
void release_insn_list_node(rtx node);
void release_expr_list_node(rtx node);
void register_list_caches(void);
/* What a collection does to the caches: drops every cached node. */
void empty_list_node_caches(void);

/* Emission (a SEQUENCE pattern links its element insns). */
rtx emit_insn_at_end(rtx pattern);
rtx emit_insn_preceding(rtx pattern, rtx before);
rtx emit_insn_following(rtx pattern, rtx after);
rtx emit_jump_insn_at_end(rtx pattern);
rtx emit_jump_insn_preceding(rtx pattern, rtx before);
rtx emit_jump_insn_following(rtx pattern, rtx after);
rtx emit_call_insn_at_end(rtx pattern);
rtx emit_call_insn_preceding(rtx pattern, rtx before);
rtx emit_label_at_end(rtx label);
rtx emit_label_preceding(rtx label, rtx before);
rtx emit_label_following(rtx label, rtx after);
rtx emit_barrier_at_end(void);
rtx emit_barrier_preceding(rtx before);
rtx emit_barrier_following(rtx after);
/* LINE > 0: a line-number note (skipped when it repeats the last one);
   otherwise LINE is a note kind. */
rtx emit_note_at_end(const char *file, int line);
rtx emit_note_preceding(int kind, rtx before);
rtx emit_note_following(int kind, rtx after);
rtx emit_line_note_following(const char *file, int line, rtx after);
void force_next_line_note(void);
int force_line_numbers(void);
void restore_line_numbers(int value);
rtx emit_insn_chain_at_end(rtx first);
rtx emit_insn_chain_preceding(rtx first, rtx before);
rtx emit_insn_following_with_line_notes(rtx pattern, rtx after, rtx from);
rtx emit(rtx x);

void begin_sequence(void);
void begin_sequence_for_tree(tree t);
void begin_sequence_from_insns(rtx first);
void push_to_full_sequence(rtx first, rtx last);
void enter_outermost_chain(void);
void leave_outermost_chain(void);
void finish_sequence(void);
void finish_full_sequence(rtx *first, rtx *last);
int inside_sequence(void);
rtx collect_sequence(void);
/* PATTERN, a plain insn pattern, as what emitting it into the open and
   still empty sequence and collecting that would give, without making the
   insn: the uid that insn would have had is taken all the same, so the
   numbering of the insns made later is unchanged. */
rtx collect_lone_pattern(rtx pattern);

void init_shared_rtl_constants(int line_numbers_wanted);
void init_function_emission_state(void);
void install_virtual_reg_rtxes(emission_state *state);
void free_emission_state(void);

/* rtl/rtl-gc.cc: the collector's marking of an emission state (the
   current one is a registered root) and of a sequence stack. */
void mark_emission_state(emission_state *state);
void mark_sequence_stack(sequence_stack_entry *entry);

/* rtl/unshare.cc: unsharing by the used mark, and controlled copies. */
rtx copy_rtx_if_used(rtx x);
void clear_rtx_used_marks(rtx x);
/* Outside a walk again, it leaves in each insn's used mark, which no
   unsharing reads on an insn, whether its pattern, notes or links reach
   the REG of a virtual register, or a USE or CLOBBER (whose operand the
   instantiation may copy): an insn that reaches neither is one the
   instantiation of virtual registers leaves as it is. */
void unshare_insn_chain(rtx first);
inline bool insn_noted_for_instantiation_p(rtx insn)
{
  return insn->used;
}
void unshare_block_decls(tree block);
void clear_block_decl_marks(tree block);
/* Between these two, copy_rtx_if_used unshares again as if every mark
   its walk can reach had been cleared first (clear_rtx_used_marks and
   clear_block_decl_marks over the same roots): a node counts as seen when
   this walk visited it, and the marks of the nodes below those it passes
   over are cleared as it meets them.  A LABEL_REF's mark, which clearing
   leaves, still decides its copy. */
void begin_unsharing_again(void);
void end_unsharing_again(void);
/* Within such a walk: unshares INSN's pattern, notes and links. */
void unshare_insn_again(rtx insn);
/* Within such a walk, in place of copy_rtx_if_used: whether no node
   below X that it would visit was reached before in it, so that it would
   copy none (a LABEL_REF reached once, which it copies by its mark, is
   unshared either way).  Each node is recorded by the walk's number, its
   mark left alone. */
bool unshared_in_walk_p(rtx x);
/* A deep copy keeping MAY_SHARE (or each node of an EXPR_LIST of them)
   shared. */
rtx copy_most_rtx(rtx x, rtx may_share);
rtx copy_insn_1(rtx x);
/* A copy for re-emission: SCRATCHes and asm vectors shared within the
   copy as in the original. */
rtx copy_insn_pattern(rtx x);

/* rtl/emit-rtl-mem.cc: memory attributes and memory references. */

/* Interned, never changed after it is made. */
struct mem_attributes {
  int64_t alias_set;
  tree expr;                    /* or null */
  rtx offset;                   /* CONST_INT bytes from EXPR's start; null unknown */
  rtx size;                     /* CONST_INT bytes; null unknown */
  uint32_t align;               /* bits */
};
extern open_hash_table *mem_attributes_table;

/* The attributes of MEM with the defaults filled in for a MEM without a
   record: alias set 0, no expression or offset, the mode's size (null for
   BLK), alignment 8. */
int64_t mem_alias_set(rtx mem);
tree mem_expr(rtx mem);
rtx mem_offset(rtx mem);
rtx mem_size(rtx mem);
unsigned mem_align(rtx mem);

rtx make_mem_rtx(machine_mode mode, rtx address);
mem_attributes *intern_mem_attributes(int64_t alias_set, tree expr, rtx offset,
                                      rtx size, unsigned align,
                                      machine_mode mode);
void assign_mem_alias_set(rtx mem, int64_t alias_set);
void assign_mem_align(rtx mem, unsigned align);
void assign_mem_expr(rtx mem, tree expr);
void assign_mem_offset(rtx mem, rtx offset);
void assign_mem_size(rtx mem, rtx size);
rtx change_address_1(rtx mem, machine_mode mode, rtx address, int validate);
/* A new MEM of MODE at ADDRESS with MEM's flags and attributes, made
   without looking whether ADDRESS equals MEM's. */
rtx mem_copy_at_address(rtx mem, machine_mode mode, rtx address);
rtx mem_with_new_address(rtx mem, machine_mode mode, rtx address);
rtx mem_at_offset(rtx mem, machine_mode mode, int64_t offset, int validate,
                  int adjust);
rtx mem_at_offset_with_address(rtx mem, machine_mode mode, rtx address,
                               int64_t offset, int validate);
rtx mem_with_equiv_address(rtx mem, rtx address);
rtx mem_with_equiv_address_unchecked(rtx mem, rtx address);
/* The lowest set bit of OFFSET in bits, when it lowers ALIGN. */
unsigned align_at_offset(unsigned align, int64_t offset);
/* SIZE (bytes, a tree) as a CONST_INT when it is a constant that fits
   an unsigned host integer; null otherwise. */
rtx constant_size_rtx(tree size);
/* The MEM at its address plus OFFSET, its alignment limited to POW2 bytes. */
rtx mem_plus_variable_offset(rtx mem, rtx offset, unsigned pow2);
rtx widen_mem_access(rtx mem, machine_mode mode, int64_t offset);

/* rtl/emit-rtl-parts.cc: SUBREGs, low and high parts, operand words. */
rtx gen_rtx_SUBREG(machine_mode mode, rtx inner, int byte);
rtx lowpart_subreg_rtx(machine_mode mode, rtx x);
int lowpart_byte_offset(machine_mode outer, machine_mode inner);
int subreg_highpart_offset(machine_mode outer, machine_mode inner);
int subreg_is_lowpart(rtx x);
int subreg_realpart_p(rtx x);
/* The hard register a SUBREG of a hard REG stands for; CHECK_MODE also
   requires the register to hold the inner mode. */
int subreg_hard_regno(rtx x, int check_mode);
/* The low part without emitting insns, or null. */
rtx gen_lowpart_common(machine_mode mode, rtx x);
/* The low part of a constant or a MEM, emitting nothing; null when there
   is none (or the MEM's address does not allow the mode). */
rtx lowpart_if_representable(machine_mode mode, rtx x);
/* SUBREGs resolved in place into hard registers or memory (after
   reload): of one location, inside an address, of an insn's operands. */
rtx alter_subreg(rtx *location);
rtx resolve_address_subregs(rtx *location);
void resolve_operand_subregs(rtx insn);
/* The same, unless INSN's pattern has no SUBREG, when resolving would
   change nothing in it (the operand record is then left as it was); true
   when it resolved. */
bool resolve_operand_subregs_if_any(rtx insn);
/* Never null: copies into a register when needed. */
rtx gen_lowpart(machine_mode mode, rtx x);
rtx gen_highpart(machine_mode mode, rtx x);
/* X may be a VOID-mode constant; INNER is then its mode. */
rtx gen_highpart_mode(machine_mode outer, machine_mode inner, rtx x);
rtx real_part_rtx(machine_mode mode, rtx x);
rtx imag_part_rtx(machine_mode mode, rtx x);
/* Word N of a constant as a CONST_INT, or null. */
rtx constant_subword(rtx op, int n, machine_mode mode);
/* Word N (8 bytes) of a multi-word operand, or null; MODE VOID means
   OP's mode. */
rtx operand_subword(rtx op, int n, int validate, machine_mode mode);
rtx operand_subword_force(rtx op, int n, machine_mode mode);

/* rtl/simplify-subreg.cc: the bytes [BYTE, BYTE + size of OUTER) of OP
   (of mode INNER) seen in OUTER: simplify_subreg gives null when nothing
   simpler than a SUBREG says it; simplify_gen_subreg then makes the
   SUBREG (null for a SUBREG or VOID-mode operand). */
rtx simplify_subreg(machine_mode outer, rtx op, machine_mode inner, int byte);
rtx simplify_gen_subreg(machine_mode outer, rtx op, machine_mode inner,
                        int byte);

/* rtl/simplify-unary.cc: unary simplification (a simpler rtx of equal
   value, or null; OP_MODE is OP's mode before folding, VOID unknown). */
rtx simplify_unary_operation(rtx_code code, machine_mode mode, rtx op,
                             machine_mode op_mode);
/* Never null: the simplified rtx or a new one. */
rtx build_simplified_unary(rtx_code code, machine_mode mode, rtx op,
                           machine_mode op_mode);
/* A constant-pool MEM stands for its constant. */
rtx resolve_pool_constant(rtx x);
rtx negate_const_int(machine_mode mode, rtx c);
/* The real folding step run under the float trap handler; DATA is its
   record. */
void simplify_unary_real(void *data);

/* rtl/simplify-binary.cc: binary simplification (comparisons excluded);
   the builder never returns null. */
rtx simplify_binary_operation(rtx_code code, machine_mode mode, rtx op0,
                              rtx op1);
rtx build_simplified_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1);
/* The real steps run under the float trap handler (DATA: their records). */
void fold_binary_reals(void *data);
void classify_real_multiplier(void *data);

/* rtl/simplify-compare.cc: comparisons (MODE is the operands' mode; the
   answer is true_value_rtx, CONST_INT 0 or null), ternary operations, the
   by-class dispatcher, substitution with resimplification. */
rtx simplify_relational_operation(rtx_code code, machine_mode mode, rtx op0,
                                  rtx op1);
rtx simplify_ternary_operation(rtx_code code, machine_mode mode,
                               machine_mode op0_mode, rtx op0, rtx op1, rtx op2);
rtx simplify_by_rtx_class(rtx x);
rtx replace_and_resimplify(rtx x, rtx old, rtx new_rtx);
rtx build_simplified_ternary(rtx_code code, machine_mode mode,
                             machine_mode op0_mode, rtx op0, rtx op1, rtx op2);
rtx build_simplified_relational(rtx_code code, machine_mode mode,
                                machine_mode op_mode, rtx op0, rtx op1);
/* The guarded real comparison (DATA: its record). */
void compare_reals_for_relational(void *data);

/* rtl/simplify-plus-minus.cc: the PLUS/MINUS combiner; unless FORCED,
   null when the canonical sum is not simpler. */
rtx combine_plus_minus_terms(rtx_code code, machine_mode mode, rtx op0, rtx op1,
                             int forced);
/* The term order: higher operand_precedence_rank first. */
int compare_term_precedence(const void *a, const void *b);

/* rtl/recog-predicates.cc: operand predicates (MODE VOID: any mode) and
   the address tests they share with constraint checking. */
extern int volatile_mem_ok;     /* volatile MEMs pass operand_is_general */
void allow_volatile_mem_operands(void);
void forbid_volatile_mem_operands(void);
int operand_is_general(rtx op, machine_mode mode);
int operand_is_address(rtx op, machine_mode mode);
int operand_is_register(rtx op, machine_mode mode);
int operand_is_pointer_mode_register(rtx op, machine_mode mode);
int operand_is_scratch(rtx op, machine_mode mode);
int operand_is_immediate(rtx op, machine_mode mode);
int operand_is_const_int(rtx op, machine_mode mode);
int operand_is_const_double(rtx op, machine_mode mode);
int operand_is_nonimmediate(rtx op, machine_mode mode);
int operand_is_nonmemory(rtx op, machine_mode mode);
int operand_is_push(rtx op, machine_mode mode);
int operand_is_pop(rtx op, machine_mode mode);
int operand_is_memory(rtx op, machine_mode mode);
int operand_is_indirect_memory(rtx op, machine_mode mode);
int operand_is_comparison(rtx op, machine_mode mode);
int operand_is_general_no_autoinc(rtx op, machine_mode mode);
/* Non-strict validity of ADDRESS for MODE. */
int address_ok_for_mode_p(machine_mode mode, rtx address);
/* Strict validity (after reload: hard registers only): 1 or 0. */
int strict_address_valid_p(machine_mode mode, rtx address);
int address_depends_on_mode_p(rtx address);
/* The location of the constant term of the address at LOCATION, or null. */
rtx *locate_constant_term(rtx *location);
/* Every byte of a MODE value at ADDRESS reachable by a constant offset. */
int address_allows_offset_p(int strict, machine_mode mode, rtx address);
int mem_offsettable_strict_p(rtx op);
int mem_offsettable_nonstrict_p(rtx op);

/* rtl/recog-changes.cc: the change group, insn validity, replacement
   inside insns, the sole later use of a register. */
/* The insn's code, recognising it first when it is negative. */
int cached_insn_code(rtx insn);
/* Makes the change; IN_GROUP 0 validates at once (1 kept, 0 undone),
   otherwise queues it for apply_pending_changes and answers 1. */
int validate_change(rtx object, rtx *location, rtx new_rtx, int in_group);
/* 1: every queued change kept; 0: all undone. */
int apply_pending_changes(void);
int pending_change_count(void);
void undo_changes_back_to(int n);
/* 1 when INSN matches no pattern; else 0 and its code is stored. */
int insn_not_valid_p(rtx insn);
void queue_replacements_in(rtx *location, rtx old, rtx new_rtx, rtx insn);
int replace_in_location_validated(rtx old, rtx new_rtx, rtx insn,
                                  rtx *location);
int replace_in_insn_validated(rtx old, rtx new_rtx, rtx insn);
void queue_replace_in_insn(rtx old, rtx new_rtx, rtx insn);
struct replacement_record {
  rtx old;
  rtx new_rtx;
  rtx insn;
};
/* for_each_use_loc callback; DATA is a replacement_record. */
void queue_replacement_at(rtx *location, void *data);
int replace_in_insn_sources_validated(rtx old, rtx new_rtx, rtx insn);
rtx *find_sole_use_in(rtx reg, rtx *location);
rtx *find_sole_use_after(rtx reg, rtx insn, rtx *out);

/* rtl/recog-asm.cc: asm operands and the constraint letters' classes. */
/* Outputs plus inputs, or -1 for a pattern that is no asm with operands. */
int asm_operand_count(rtx pattern);
/* Fills the arrays (each may be null) and returns the template, or null. */
const char *unpack_asm_operands(rtx pattern, rtx *operands, rtx **locations,
                                const char **constraints, machine_mode *modes);
/* 1 accepted, -1 undecided (a matching digit), 0 not; before reload only. */
int asm_operand_ok(rtx op, const char *constraint);
int asm_operands_acceptable_p(rtx pattern);
/* The reg_class of a register letter under the target flags (NO_REGS for
   any other letter). */
int constraint_letter_class(char letter);
/* The ranges of the letters I J K L M N. */
bool const_int_letter_ok(char letter, int64_t value);

/* rtl/insn-errors.cc: insn diagnostics.  The two aborts report only the
   message, as an error that ends the compilation. */
[[noreturn]] void abort_with_insn(const char *message, rtx insn,
                                  const char *file, int line,
                                  const char *function);
[[noreturn]] void abort_insn_unmatched(rtx insn, const char *file, int line,
                                       const char *function);
void asm_insn_source_location(rtx insn, const char **file, int *line);
void report_at_asm_insn(rtx insn, const char *format, va_list *args,
                        int is_warning);
/* Errors and warnings at an asm insn's own source line; they return. */
void report_asm_error(rtx insn, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
void report_asm_warning(rtx insn, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

/* rtl/print-rtl.cc: the RTL printer. */
extern FILE *rtl_print_stream;
extern int rtl_print_saw_close;
extern int rtl_print_indent;
extern int rtl_brief_mode;
extern int rtl_graph_mode;
extern const char *dump_line_prefix;
/* The toplevel's -fdump-unnumbered flag: numbers that differ between
   otherwise equal dumps are printed as "#". */
extern int &dump_unnumbered;


void print_rtx(rtx x);
void print_rtx_at_indent(FILE *stream, rtx x, int level);
void write_insn_chain_dump(FILE *stream, rtx x);
/* The operations the tree layer reaches through tree_rtl_services. */
extern const rtl_services rtl_layer_services;
/* rtl/rtlanal.cc: whether the constant X is known not negative. */
int rtx_value_nonnegative_p(rtx x);
int write_one_rtx_dump(FILE *stream, rtx x);
void write_insn_chain_brief(FILE *stream, rtx x);
void print_mem_tree_path(FILE *stream, tree t);
void dump_rtx_to_stderr(rtx x);
void dump_insns_around_to_stderr(rtx insn, int count);
void dump_insn_range_to_stderr(rtx first, rtx last);
rtx dump_insn_by_uid_to_stderr(rtx first, int uid);

/* rtl/read-rtl.cc: the reader of the printer's insn chains. */
struct rtl_read_function {
  const char *name;             /* of its ";; Function" header, or null */
  rtx first, last;              /* null when no insn is left */
};
/* Reads one function's insn chain from *TEXT (a dump file's text: the
   header and block lines between the forms are skipped) into the current
   emission state and installs it; *TEXT moves past it.  START is where
   the text begins, for the line numbers of messages.  Null on success,
   else a message naming the line. */
const char *read_insn_chain(const char **text, const char *start, rtl_read_function *out);

/* rtl/rtlanal.cc: predicates and walkers over expressions. */
/* VALUE reduced to MODE's width and sign-extended from its top bit. */
int64_t sign_extend_to_mode_width(int64_t value, machine_mode mode);
/* The tree code of the same real arithmetic (LAST_TREE_CODE for none). */
int tree_code_for_rtx_code(rtx_code code);
/* Hard registers a value of MODE occupies from REGNO; 1 for a pseudo. */
int register_extent(int regno, machine_mode mode);
int rtx_may_change_p(rtx x);
/* FOR_ALIAS judges a LO_SUM by its second operand alone. */
int rtx_not_invariant_p(rtx x, int for_alias);
int varying_mem_mentioned_p(rtx x, int for_alias);
int address_may_fault_p(rtx addr);
int64_t address_constant_offset(rtx x);
rtx const_base_term(rtx x);
int has_volatile_asm_or_unspec_p(rtx x);
int mentions_volatile_p(rtx x);
int has_side_effects_p(rtx x);
int may_fault_p(rtx x);
int contains_inequality_p(rtx x);
int count_rtx_occurrences(rtx x, rtx find, int count_destinations);
/* FIND occurs in X: the same node, a REG of the same number, a CONST_INT
   of the same value, the same label, or an equal subexpression. */
int rtx_mentioned_in_p(rtx find, rtx x);
int reg_overlap_mentioned_p(rtx x, rtx in);
/* [FIRST, END) referred to in X, ignoring the slot SKIP (or null). */
int regno_range_referenced_p(int first, int end, rtx x, rtx *skip);
rtx find_reg_with_regno(int regno, rtx x);
int location_inside_rtx_p(rtx *location, rtx x);
int auto_inc_not_sp_p(rtx x);

/* -1 skips the subtree, another non-zero value ends the walk. */
typedef int (*rtx_walk_fn)(rtx *location, void *data);
int walk_rtx_tree(rtx *location, rtx_walk_fn fn, void *data);
/* X or an rtx below it (the slots walk_rtx_tree visits) has code CODE;
   the walk without a callback per node. */
int rtx_code_mentioned_p(rtx x, int code);
/* The same answer for X (not null) by the operand slot masks, without a
   call for an operand that has no operands; it does not look into 'V'
   slots, which only description nodes have. */
bool rtx_code_in_operands_p(rtx x, int code);
/* STORE is the SET or CLOBBER whose destination is DEST. */
typedef void (*rtx_store_fn)(rtx dest, rtx store, void *data);
void for_each_store(rtx pattern, rtx_store_fn fn, void *data);
typedef void (*rtx_use_fn)(rtx *location, void *data);
void for_each_use_loc(rtx *location, rtx_use_fn fn, void *data);
rtx replace_rtx(rtx x, rtx from, rtx to);
rtx substitute_regs_by_map(rtx x, rtx *map, int map_size,
                           int replace_destinations);
int operand_precedence_rank(rtx op);
int operands_want_swap_p(rtx op0, rtx op1);
int subreg_low_bit_position(rtx subreg);
int subreg_regno_offset(int regno, machine_mode inner_mode, int offset,
                        machine_mode outer_mode);
int hard_regno_of_subreg(rtx subreg);

/* rtl/rtlanal-insn.cc: register, insn and note queries.  Ranges are the
   insns strictly between A and B. */
int no_label_in_range_p(rtx a, rtx b);
int no_jump_in_range_p(rtx a, rtx b);
int reg_used_in_range_p(rtx reg, rtx a, rtx b);
int reg_read_in_range_p(rtx reg, rtx a, rtx b);
int reg_set_in_range_p(rtx reg, rtx a, rtx b);
int regs_set_in_range_p(rtx x, rtx a, rtx b);
int rtx_modified_in_range_p(rtx x, rtx a, rtx b);
int rtx_modified_by_insn_p(rtx x, rtx insn);
int reg_read_in_pattern_p(rtx reg, rtx pattern);
int reg_set_by_insn_p(rtx reg, rtx insn);
rtx find_store_to(rtx x, rtx insn_or_pattern);
int insn_dependent_p(rtx insn1, rtx insn2);
rtx parallel_single_set(rtx insn, rtx pattern);
/* INSN's pattern is a PARALLEL with more than one SET. */
int insn_has_several_sets_p(rtx insn);
/* The pattern when it is a SET, else parallel_single_set; null for
   anything but an insn proper. */
rtx single_set_of(rtx insn);
int set_is_no_op_p(rtx set);
int insn_is_no_op_move_p(rtx insn);
rtx last_value_before(rtx x, rtx *insn_in_out, rtx valid_to,
                      int allow_hard_reg);
int dead_or_set_p(rtx insn, rtx x);
int regno_dies_or_set_p(rtx insn, int regno);
/* INSN's first register note of KIND (with DATUM as its value when
   DATUM is given), or null. */
rtx lookup_insn_note(rtx insn, reg_note_kind kind, rtx datum);
rtx lookup_regno_note(rtx insn, reg_note_kind kind, int regno);
rtx lookup_equiv_or_equal_note(rtx insn);
void remove_note(rtx insn, rtx note);
int expr_list_contains_p(rtx list, rtx node);
void unlink_from_expr_list(rtx node, rtx *list_location);
int call_usage_mentions_regno_p(rtx insn, rtx_code code, int regno);
int find_reg_fusage(rtx insn, rtx_code code, rtx x);
int call_reads_memory_only_p(rtx insn);
int computed_jump_target_p(rtx x);
int jump_is_computed_p(rtx insn);
int insn_range_movable_p(rtx start, rtx end, rtx *new_end_out);

/* The insn-code table and the shared operand table, generated from the
   machine description (generated/insn-codes.cc); the generator counts
   the codes (NUM_INSN_CODES, NO_INSN_CODE in generated/insn-count.h,
   which the target's header includes).  The RTL layer reaches them through
   rtl_upper_services. */
typedef int (*operand_predicate_fn)(rtx op, machine_mode mode);
/* Generators take as many rtx arguments as their pattern has; callers cast
   to that arity. */
typedef rtx (*insn_generator_fn)();
struct operand_descriptor {
  operand_predicate_fn predicate;       /* null: not tested */
  const char *constraint;               /* never null */
  uint16_t mode;                        /* VOIDmode: the operand's own */
  uint8_t strict_low;
  uint8_t eliminable;
  uint8_t direction; /* operand_direction: the constraint's first letter */
};
enum insn_output_kind : uint8_t {
  OUTPUT_NONE, OUTPUT_SINGLE_TEMPLATE, OUTPUT_TEMPLATE_PER_ALTERNATIVE, OUTPUT_FUNCTION
};
struct insn_code_entry {
  const char *name;
  const void *output;
  insn_generator_fn generator;
  const operand_descriptor *operands;
  int8_t n_operands;
  int8_t n_dups;
  int8_t n_alternatives;
  uint8_t output_kind;                  /* insn_output_kind */
};
extern const insn_code_entry insn_code_table[];
extern const operand_descriptor operand_descriptor_table[];
extern const int operand_descriptor_count;
/* The output field of each insn code: a template, a template array or an
   output routine by its output kind (generated/insn-output.cc). */
typedef const char *(*insn_output_routine)(rtx *operands, rtx insn);
struct insn_output_entry {
  const char *templ;            /* output kind 1 */
  const char *const *templates; /* kind 2: by alternative */
  insn_output_routine routine;  /* kind 3; null while not written */
};
extern const insn_output_entry insn_output_table[];
const char *insn_code_name(int code);
/* Fills the operand values and locations and the duplicate entries of
   insn_operand_record for a recognised insn (generated). */
void insn_extract(rtx insn);

/* rtl/jump-predicates.cc: jumps classified by the shape of their
   pattern. */
int unconditional_label_jump_p(rtx insn);
int jump_through_table_p(rtx insn);
int bare_jump_p(rtx insn);
int jump_inside_parallel_p(rtx insn);
rtx jump_pc_set(rtx insn);
int unconditional_jump_p(rtx insn);
int conditional_jump_p(rtx insn);
rtx jump_target_label_ref(rtx insn);
int jump_returns_p(rtx insn);
int pure_jump_p(rtx insn);
/* The jump table after LABEL (notes skipped), or null. */
rtx jump_table_after_label(rtx label);

/* rtl/compare-codes.cc: the algebra of comparison codes */
rtx_code reverse_condition(rtx_code code);
rtx_code reverse_condition_maybe_unordered(rtx_code code);
/* The comparison true exactly when CODE is false, for the integer codes
   and ORDERED/UNORDERED; UNKNOWN for the others (no internal error). */
rtx_code reverse_integer_condition(rtx_code code);
rtx_code swap_condition(rtx_code code);
rtx_code unsigned_condition(rtx_code code);
rtx_code signed_condition(rtx_code code);
int comparison_implies_p(rtx_code code1, rtx_code code2);
rtx_code opposite_comparison_code_for_operands(rtx_code code, rtx op0, rtx op1,
                                               rtx insn);
rtx_code opposite_comparison_code(rtx comparison, rtx insn);

/* rtl/recog-extract.cc: the insn operand record, operand extraction and
   constraint checking of the insn last extracted, the alternatives table */
enum { MAX_RECOG_OPERANDS = 30, MAX_DUP_OPERANDS = 4, MAX_RECOG_ALTERNATIVES = 30 };
enum operand_direction { OPERAND_INPUT, OPERAND_OUTPUT, OPERAND_INOUT };
struct insn_operand_record_type {
  rtx operands[MAX_RECOG_OPERANDS];
  rtx *operand_locations[MAX_RECOG_OPERANDS];
  const char *constraint_texts[MAX_RECOG_OPERANDS];
  int32_t operand_modes[MAX_RECOG_OPERANDS];
  int32_t operand_directions[MAX_RECOG_OPERANDS];
  rtx *dup_locations[MAX_DUP_OPERANDS];
  int8_t dup_operand_numbers[MAX_DUP_OPERANDS];
  int8_t operand_count;
  int8_t dup_count;
  int8_t alternative_count;
  rtx extracted_insn;                   /* for extract_insn_once; null after extract_insn */
};
extern insn_operand_record_type insn_operand_record;
/* The alternative the last successful check chose; -1 none. */
extern int chosen_alternative;
/* 0 the operands differ, 1 they match, 2 they match with Y a pre-increment,
   pre-decrement or pre-modify of what X holds. */
int operands_match_p(rtx x, rtx y);

enum constraint_alternative_flag : uint8_t {
  ALT_EARLY_CLOBBER = 1, ALT_ACCEPTS_MEMORY = 2, ALT_ACCEPTS_OFFSETTABLE = 4,
  ALT_ACCEPTS_NONOFFSETTABLE = 8, ALT_ACCEPTS_DECREMENT = 16, ALT_ACCEPTS_INCREMENT = 32,
  ALT_ADDRESS_CONSTRAINT = 64, ALT_ACCEPTS_ANYTHING = 128,
};
struct constraint_alternative_entry {
  const char *constraint_text;
  int32_t reg_class;
  int32_t reject;
  int32_t matches;
  int32_t matched_by;
  uint8_t flags;
};
extern constraint_alternative_entry
    constraint_alternative_table[MAX_RECOG_OPERANDS][MAX_RECOG_ALTERNATIVES];

void extract_insn(rtx insn);
void extract_insn_once(rtx insn);
void extract_constrain_insn_cached(rtx insn);
int check_constraints_once(int strictness);
/* Between these, the strict checks of extract_constrain_insn_cached are
   remembered per insn for check_constraints_once: for a window in which
   insns change only by resolve_operand_subregs (branch shortening and the
   output of the function's insns). */
void open_alternative_memo(void);
void close_alternative_memo(void);
/* STRICTNESS: 1 strict, 0 non-strict, -1 loose. */
int check_operand_constraints(int strictness);
void build_operand_alternatives(void);
int hard_regs_in_class_p(rtx reg, int reg_class, int offset, machine_mode mode);

/* rtl/rtl-check.cc: the insn chain's check.  insn_chain_problem: null when
   the chain from FIRST is sound (links agree, only insns, notes, labels
   and barriers, no uid twice, ending at LAST when LAST is given), else
   what is wrong.  The whole verifier is passes/verify-rtl.cc. */
const char *insn_chain_problem(rtx first, rtx last);
void verify_insn_chain_after(const char *pass, rtx first, rtx last);

/* rtl/peephole2.cc: the peephole2 window */
/* A set of registers (the life sets of the flow pass and the window). */
typedef bitmap *register_set;
constexpr int PEEP2_SLOTS = 5; /* 4 insns and the slot after them */
/* The window ring: each slot's insn (null: not filled; the PC rtx: the
   block's end) and the registers live just before it; window position 0
   is slot PEEP2_CURRENT. */
extern rtx peep2_insns[PEEP2_SLOTS];
extern bitmap peep2_live_heads[PEEP2_SLOTS];
extern int peep2_current;
/* The ring slot of window position N. */
int peep2_slot_of_position(int n);
/* The insn at window position N (0-4), or null past the block's end. */
rtx peep2_next_insn(int n);
/* 1 when REGNO is not live before the insn at window position N. */
int peep2_regno_dead_p(int n, int regno);
/* 1 when none of the hard registers of REG is live before position N. */
int peep2_reg_dead_p(int n, rtx reg);
/* A hard register of the class of LETTERS' first letter in MODE that is
   free at every window position from FIRST to LAST and not in *USED
   (bit n: hard register n), which receives its registers; null if none. */
rtx peep2_find_free_register(int first, int last, const char *letters, machine_mode mode,
                             uint64_t *used);

/* What the RTL layer asks of the folders above it: the recogniser and the
   insn-code table generated from the machine description, the target's
   register, address and constant tests, the expander's address, move,
   constant-pool and temporary-slot helpers, and reload's test of an
   early store's reach.  The toplevel installs its record
   (rtl_upper_services_record) at start-up, before any RTL is made. */
struct rtl_upper_layer_services {
  /* The recogniser (generated). */
  int (*recognize_pattern)(rtx pattern, rtx insn, int *clobbers_to_add);
  int (*added_clobbers_hard_reg_p)(int code);
  void (*add_clobbers)(rtx parallel, int code);
  void (*insn_extract)(rtx insn);
  const char *(*insn_code_name)(int code);
  const insn_code_entry *insn_code_table; /* insn_code_count entries */
  int insn_code_count;
  /* The target. */
  const uint64_t *reg_class_contents_table; /* by class */
  const reg_class *regno_class_map;         /* by hard register */
  int (*hard_regno_nregs)(int regno, machine_mode mode);
  int (*hard_reg_mode_ok_p)(int regno, machine_mode mode);
  int (*address_is_legitimate)(machine_mode mode, rtx address, int strict);
  int (*fits_simm32_p)(rtx x);
  int (*fits_zimm32_p)(rtx x);
  int (*x87_constant_kind)(rtx x);
  int (*sse_zero_constant_p)(rtx x);
  int (*pic_displacement_ok_p)(rtx x);
  int (*mentions_symbol_or_label_p)(rtx x);
  /* The expander. */
  rtx (*add_constant_to_rtx)(rtx x, int64_t c);
  rtx (*emit_move_insn)(rtx destination, rtx source);
  rtx (*copy_to_new_reg)(rtx x);
  rtx (*force_into_reg)(machine_mode mode, rtx x);
  rtx (*ensure_valid_mem)(rtx x);
  rtx (*make_valid_memory_address)(machine_mode mode, rtx address);
  bool (*insn_exists_for_rtx_code)(rtx_code code, machine_mode mode);
  machine_mode (*mode_for_extraction)(int kind, int operand);
  void (*note_temp_slot_address_change)(rtx old_address, rtx new_address);
  machine_mode (*pool_constant_mode)(rtx symbol);
  rtx (*pool_constant_value)(rtx symbol);
  /* Reload's test of an early store's reach. */
  int (*clear_of_earlyclobber_p)(rtx x, rtx clobbered);
};
extern const rtl_upper_layer_services *rtl_upper_services;

#endif
