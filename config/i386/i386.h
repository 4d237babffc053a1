/* config/i386/i386.h: interface of the i386 target description: options
   and processor tuning, registers, costs, addresses, calling convention,
   expanders, output, PE attributes and sections, the target hook record.
   Sections follow the source files. */
#ifndef ZORB_CONFIG_I386_H
#define ZORB_CONFIG_I386_H

#include "support/support.h"
#include "tree/tree.h"
#include "rtl/rtl.h"
#include "generated/insn-count.h"

/* config/i386/i386-options.cc: target options and processor tuning.  The
   flag word `target_flag_word` and its bits are in rtl/rtl.h. */

/* One -m switch: a positive mask is ORed into the flag word, a negative
   one clears the bits of its magnitude.  A null help text marks an
   undocumented switch, an empty one a switch the help does not list. */
struct target_switch_entry {
  const char *name;
  int32_t mask;
  const char *help;
};
constexpr int TARGET_SWITCH_COUNT = 66;
extern const target_switch_entry target_switch_table[TARGET_SWITCH_COUNT];

/* One -m option that takes text: the rest after the prefix goes into the
   variable; a non-null variable means the option was given. */
struct target_option_entry {
  const char *prefix;
  const char **variable;
  const char *help;
};
constexpr int TARGET_OPTION_COUNT = 13;
extern const target_option_entry target_option_table[TARGET_OPTION_COUNT];

extern const char *cpu_option_string, *fpmath_option_string, *arch_option_string;
extern const char *regparm_option_string, *align_loops_option_string;
extern const char *align_jumps_option_string, *align_functions_option_string;
extern const char *stack_boundary_option_string, *branch_cost_option_string;
extern const char *cmodel_option_string, *debug_arg_option, *debug_addr_option;
extern const char *asm_option_string;

enum processor_kind {
  PROCESSOR_I386, PROCESSOR_I486, PROCESSOR_PENTIUM, PROCESSOR_PENTIUMPRO,
  PROCESSOR_K6, PROCESSOR_ATHLON, PROCESSOR_PENTIUM4, PROCESSOR_COUNT
};

/* Feature bits of the processor alias table. */
enum processor_feature : uint32_t {
  PTA_SSE = 1, PTA_SSE2 = 2, PTA_MMX = 4, PTA_PREFETCH_SSE = 8,
  PTA_3DNOW = 0x10, PTA_3DNOW_A = 0x40
};

struct processor_alias_entry {
  const char *name;
  processor_kind processor;
  uint32_t features;
};
constexpr int PROCESSOR_ALIAS_COUNT = 18;
extern const processor_alias_entry processor_alias_table[PROCESSOR_ALIAS_COUNT];
extern const char *const processor_names[PROCESSOR_COUNT];

/* Relative costs of the tuned processor; a register move of the integer
   unit counts 2.  Loads and stores come per mode (QI, HI, SI / SF, DF, XF
   / SI, DI, TI as the field says). */
struct processor_costs {
  int add, lea, shift_var, shift_const, mult_init, mult_bit, divide;
  int movsx, movzx, large_insn, move_ratio, movzbl_load;
  int int_load[3], int_store[3];
  int fp_move, fp_load[3], fp_store[3];
  int mmx_move, mmx_load[2], mmx_store[2];
  int sse_move, sse_load[3], sse_store[3];
  int mmxsse_to_integer;
  int prefetch_block;           /* bytes */
  int simultaneous_prefetches;
};
static_assert(sizeof(processor_costs) == 40 * sizeof(int), "40 cost fields");

/* The -Os record, then one record per processor kind. */
extern const processor_costs size_costs;
extern const processor_costs processor_cost_table[PROCESSOR_COUNT];
extern const processor_costs *active_costs;

struct processor_tuning_entry {
  const processor_costs *cost;
  uint32_t flags_on, flags_off;
  int align_loop, align_loop_max_skip;      /* bytes */
  int align_jump, align_jump_max_skip;
  int align_func;
  int branch_cost;
};
extern const processor_tuning_entry processor_tuning_table[PROCESSOR_COUNT];

/* Processor sets: bit n for processor kind n. */
constexpr unsigned m_386 = 1 << PROCESSOR_I386, m_486 = 1 << PROCESSOR_I486;
constexpr unsigned m_pent = 1 << PROCESSOR_PENTIUM, m_ppro = 1 << PROCESSOR_PENTIUMPRO;
constexpr unsigned m_k6 = 1 << PROCESSOR_K6, m_athlon = 1 << PROCESSOR_ATHLON;
constexpr unsigned m_pent4 = 1 << PROCESSOR_PENTIUM4;
constexpr unsigned m_all = (1 << PROCESSOR_COUNT) - 1;

/* The tuning decisions; each holds for the processors in its set. */
constexpr unsigned tune_epilogue_leave = m_386 | m_k6 | m_athlon;
constexpr unsigned tune_push_memory_operands = m_386 | m_k6 | m_athlon | m_pent4;
constexpr unsigned tune_zero_extend_by_and = m_486 | m_pent;
constexpr unsigned tune_zero_extending_loads = m_ppro | m_athlon | m_pent4;
constexpr unsigned tune_shift_one_as_add = m_all & ~m_386;
constexpr unsigned tune_unrolled_strlen = m_486 | m_pent | m_ppro | m_k6 | m_athlon;
constexpr unsigned tune_has_cmov = m_ppro | m_athlon | m_pent4;       /* arch */
constexpr unsigned arch_athlon_extensions = m_athlon;                 /* arch */
constexpr unsigned tune_pic_thunk_call = m_ppro | m_k6 | m_athlon | m_pent4;
constexpr unsigned tune_partial_register_stall = m_ppro;
constexpr unsigned tune_x87_integer_operands = m_386 | m_486 | m_k6 | m_pent4;
constexpr unsigned tune_clear_by_move = m_k6;
constexpr unsigned tune_one_byte_sign_extend = m_386 | m_486 | m_ppro | m_athlon | m_pent4;
constexpr unsigned tune_memory_destination_ops = m_all & ~m_pent;
constexpr unsigned tune_memory_source_ops = m_all & ~(m_pent | m_ppro);
constexpr unsigned tune_long_move_split = m_ppro;
constexpr unsigned tune_widen_byte_ops = m_386 | m_486 | m_pent | m_k6;
constexpr unsigned tune_single_string_insns = m_386 | m_pent4;
constexpr unsigned tune_byte_arithmetic = m_all;
constexpr unsigned tune_widen_byte_registers = 0;
constexpr unsigned tune_word_arithmetic = m_all & ~m_ppro;
constexpr unsigned tune_widen_word_registers = m_ppro;
constexpr unsigned tune_stack_sub_4 = m_ppro | m_athlon | m_pent4;
constexpr unsigned tune_stack_sub_8 = m_386 | m_486 | m_ppro | m_athlon | m_pent4;
constexpr unsigned tune_stack_add_4 = m_k6 | m_athlon | m_pent4;
constexpr unsigned tune_stack_add_8 = m_386 | m_486 | m_ppro | m_k6 | m_athlon | m_pent4;
constexpr unsigned tune_df_moves_in_integer_regs = m_all & ~(m_athlon | m_pent4);
constexpr unsigned tune_full_register_sse_moves = m_athlon | m_pent4;
constexpr unsigned tune_reserve_outgoing_args = m_ppro | m_athlon | m_pent4;
constexpr unsigned tune_prologue_stores = m_ppro | m_athlon | m_pent4;
constexpr unsigned tune_epilogue_loads = m_ppro | m_athlon | m_pent4;
constexpr unsigned tune_lea_as_parts = m_pent4;
constexpr unsigned arch_x87_transcendentals = m_pent | m_ppro | m_athlon | m_pent4; /* arch */

enum code_model { CM_32, CM_SMALL, CM_KERNEL, CM_MEDIUM, CM_LARGE };
enum fp_math_kind { FPMATH_387 = 1, FPMATH_SSE = 2, FPMATH_BOTH = 3 };

extern processor_kind tune_processor, arch_processor;
extern code_model active_code_model;
extern int assembler_syntax;            /* 0 AT&T, 1 Intel */
extern fp_math_kind fp_math_unit;
extern int regparm_count;
extern int prefetch_sse_enabled;
extern int stack_boundary_bits;
extern int branch_cost_units;
extern char internal_label_stem[16];
extern int internal_label_stem_length;

/* Does a tuning set hold for the tuned (or the architecture's) processor? */
inline bool tune_holds(unsigned set) { return (set >> tune_processor) & 1; }
inline bool arch_holds(unsigned set) { return (set >> arch_processor) & 1; }

void ix86_level_defaults(int level, int size);
void ix86_process_target_options(void);
/* Puts the derived target state back to its start-up values (the driver
   runs the compiler proper once per input file). */
void ix86_reset_target_state(void);

/* config/i386/i386-regs.cc: hard registers, register classes, the modes
   each register holds, allocation order, move costs.  The register and
   class numbers and the tables the RTL layer reads are in rtl/rtl.h. */

extern const char *const reg_class_names[LIM_REG_CLASSES];
/* Class contents: bit n for hard register n. */
extern const uint64_t reg_class_contents_table[LIM_REG_CLASSES];
extern const reg_class regno_class_map[FIRST_PSEUDO_REGISTER];
extern const char *const hard_register_names[FIRST_PSEUDO_REGISTER];
extern const char *const qi_register_names[8];      /* al ... spl */
extern const char *const qi_high_register_names[4]; /* ah ... bh */
extern const int debugger_register_map[FIRST_PSEUDO_REGISTER];
/* The DWARF column of the return address. */
constexpr uint64_t DWARF_RETURN_ADDRESS_COLUMN = 16;
/* Initial fixed and call-clobbered values: 1 marks the 32-bit, 2 the
   64-bit configuration, 3 both. */
extern const unsigned char initial_fixed_registers[FIRST_PSEUDO_REGISTER];
extern const unsigned char initial_call_used_registers[FIRST_PSEUDO_REGISTER];

constexpr bool stack_regno_p(int r)
{
  return r >= FIRST_STACK_REG && r <= LAST_STACK_REG;
}
constexpr bool sse_regno_p(int r)
{
  return (r >= FIRST_SSE_REG && r <= LAST_SSE_REG)
         || (r >= FIRST_REX_SSE_REG && r <= LAST_REX_SSE_REG);
}
constexpr bool mmx_regno_p(int r)
{
  return r >= FIRST_MMX_REG && r <= LAST_MMX_REG;
}
inline bool general_regno_p(int r)
{
  return r <= SP_REG || (r >= FIRST_REX_INT_REG && r <= LAST_REX_INT_REG);
}

/* The tables of fixed and call-used registers belong to register
   allocation (passes/passes.h); ix86_conditional_register_usage applies
   the target's rules for disabled register files to them. */
void ix86_conditional_register_usage(void);
/* An asm register name or number: the hard register, -1 for an empty
   name, -2 unknown, -3 "cc", -4 "memory". */
int register_number_for_name(const char *name);
int ix86_hard_reg_mode_ok_p(int regno, machine_mode mode);
/* The hard registers a value of MODE occupies from REGNO; a table for the
   hard registers, the rule itself for any other number. */
struct hard_regno_nregs_table_type {
  unsigned char count[FIRST_PSEUDO_REGISTER][MAX_MACHINE_MODE];
};
extern const hard_regno_nregs_table_type hard_regno_nregs_table;
int ix86_hard_regno_nregs_other(int regno, machine_mode mode);
inline int ix86_hard_regno_nregs(int regno, machine_mode mode)
{
  if ((unsigned) regno < FIRST_PSEUDO_REGISTER)
    return hard_regno_nregs_table.count[regno][mode];
  return ix86_hard_regno_nregs_other(regno, mode);
}
void ix86_fill_reg_alloc_order(void);

bool ix86_class_subset_p(reg_class a, reg_class b);
bool ix86_classes_overlap_p(reg_class a, reg_class b);
int ix86_class_max_nregs(reg_class c, machine_mode mode);
int ix86_secondary_memory_needed(reg_class c1, reg_class c2, machine_mode mode,
                                 int strict);
int ix86_reg_copy_cost(machine_mode mode, reg_class from, reg_class to);
int ix86_reg_memory_move_cost(machine_mode mode, reg_class c, int load);
struct rtx_def;
reg_class ix86_reload_class_preference(rtx_def *x, reg_class c);

/* config/i386/i386-reg-tables.cc: the hard registers as allocation sees
   them: fixed, call-used and global registers, the register classes and
   the tables derived from them at start-up, move costs. */
constexpr int32_t impossible_move_cost = 65536;

extern unsigned char call_used_register_flags[FIRST_PSEUDO_REGISTER];
extern unsigned char call_fixed_register_flags[FIRST_PSEUDO_REGISTER];
extern unsigned char global_register_flags[FIRST_PSEUDO_REGISTER];
extern hard_reg_set call_used_register_set;
extern hard_reg_set call_fixed_register_set;
extern hard_reg_set likely_spilled_set;
extern int non_fixed_register_count;
extern int inverse_alloc_order[FIRST_PSEUDO_REGISTER];

extern unsigned class_size[LIM_REG_CLASSES];
/* Row j: the classes inside class j, in increasing order, ended by
   LIM_REG_CLASSES. */
extern int subclass_lists[LIM_REG_CLASSES][LIM_REG_CLASSES];
extern reg_class class_superunion[LIM_REG_CLASSES][LIM_REG_CLASSES];
extern unsigned char class_fits_mode[LIM_REG_CLASSES][MAX_MACHINE_MODE];
/* How many times the tables above were derived: a cache of what they
   give keeps the count it was made under. */
extern uint32_t register_tables_generation;
/* Indexed [mode][source class][destination class]. */
extern int32_t move_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
extern int32_t move_in_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
extern int32_t move_out_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
extern machine_mode register_raw_mode[FIRST_PSEUDO_REGISTER];
extern int global_register_vars_closed;

/* Before the options: the target's start-up values. */
void load_target_register_tables(void);
/* -ffixed-NAME (1, 1), -fcall-used-NAME (0, 1), -fcall-saved-NAME (0, 0). */
void set_register_usage_by_name(const char *name, int fixed, int call_used);
/* After the options: every derived table and the raw modes. */
void register_info_init(void);
void derive_register_tables(void);
void reserve_global_register(int regno);
int reg_class_contained_p(reg_class c1, reg_class c2);
int reg_classes_overlap_p(reg_class c1, reg_class c2);
int class_max_registers(reg_class c, machine_mode mode);
machine_mode widest_mode_for_hard_reg(int regno, int count);

/* config/i386/i386-costs.cc: costs in quarter-insn units (4: one
   ordinary insn) by the tuned processor's cost record.  The probe
   register of the expansion costs (number 10000) indexes no
   per-register table here. */
enum rtx_code : uint16_t;
int expression_cost_estimate(rtx x, rtx_code outer);
/* -1 for an ADDRESSOF of a REG, 1000 for an address MODE does not allow. */
int address_cost_estimate(rtx x, machine_mode mode);
/* A CSE table element: twice the estimate; a low-part SUBREG of a REG 0. */
int element_cost(rtx x, rtx_code outer);
/* INT_MAX when a non-fixed hard register is kept alive. */
int register_pressure_cost(rtx x);
/* Negative when (CA, RA) is preferred, positive when (CB, RB) is. */
int compare_cost_pairs(int ca, int ra, int cb, int rb);
/* walk_rtx_tree callback: adds each REG's number to the bitmap DATA. */
int add_register_to_set(rtx *location, void *data);

/* config/i386/i386-constants.cc: constant tests */
struct rtx_def;
typedef rtx_def *rtx;
int fits_simm32_p(rtx x);       /* a sign-extended 32-bit immediate */
int fits_zimm32_p(rtx x);       /* a zero-extended 32-bit immediate */
/* -1 not a floating CONST_DOUBLE; 1 the shared 0.0, 2 the shared 1.0, else 0. */
int x87_constant_kind(rtx x);
/* -1 not a CONST_DOUBLE; 1 the mode's shared zero, else 0. */
int sse_zero_constant_p(rtx x);
int mentions_symbol_or_label_p(rtx x);
/* X may be a displacement under -fpic: a local symbol or a label, plus a
   constant, or a GOT-relative reference. */
int pic_displacement_ok_p(rtx x);

/* config/i386/i386-predicates.cc: the target's operand predicates (the
   description's operand records and conditions name them) */
int nonimm_or_simm32_operand(rtx op, machine_mode mode);
int nonimm_or_imm32_operand(rtx op, machine_mode mode);
int register_or_simm32_operand(rtx op, machine_mode mode);
int movabs_source_operand(rtx op, machine_mode mode);
int register_or_imm32_operand(rtx op, machine_mode mode);
int simm32_operand(rtx op, machine_mode mode);
int zimm32_operand(rtx op, machine_mode mode);
int int_one_operand(rtx op, machine_mode mode);
int shift_count_1_31_operand(rtx op, machine_mode mode);
int symbolic_address_operand(rtx op, machine_mode mode);
int got_reference_operand(rtx op, machine_mode mode);
int call_target_operand(rtx op, machine_mode mode);
int direct_call_symbol_operand(rtx op, machine_mode mode);
int zero_constant_operand(rtx op, machine_mode mode);
int one_rtx_operand(rtx op, machine_mode mode);
int index_scale_operand(rtx op, machine_mode mode);
int inc_dec_constant_operand(rtx op, machine_mode mode);
int nonimmediate_shift_operand(rtx op, machine_mode mode);
int general_non_eliminable_operand(rtx op, machine_mode mode);
int nonmemory_non_eliminable_operand(rtx op, machine_mode mode);
int byte_register_operand(rtx op, machine_mode mode);
int cmpss_condition_operator(rtx op, machine_mode mode);
int int_flags_comparison_operator(rtx op, machine_mode mode);
int fcmov_condition_operator(rtx op, machine_mode mode);
int widenable_binary_operator(rtx op, machine_mode mode);
int fp_compare_operand(rtx op, machine_mode mode);
int high_byte_register_operand(rtx op, machine_mode mode);
int float_arith_operator(rtx op, machine_mode mode);
int multiply_operator(rtx op, machine_mode mode);
int divide_operator(rtx op, machine_mode mode);
int binary_arith_operator(rtx op, machine_mode mode);
int memory_displacement_operand(rtx op, machine_mode mode);
int cmpsi_source_operand(rtx op, machine_mode mode);
int long_address_memory_operand(rtx op, machine_mode mode);
int aligned_operand(rtx op, machine_mode mode);

/* config/i386/i386-flags.cc: flags modes and floating comparison codes */
enum rtx_code : uint16_t;
machine_mode ix86_fp_flags_mode(rtx_code code);
void ix86_fp_comparison_codes(rtx_code code, rtx_code *bypass, rtx_code *first,
                              rtx_code *second);
rtx_code ix86_fp_code_to_integer_code(rtx_code code);   /* 0: none */
int ix86_cmov_usable_p(void);

/* config/i386/i386-conditions.cc: helpers of the insn conditions */
/* Can an instruction whose flags are those of mode PROVIDED stand for the
   flags SET of INSN (its pattern, or the first element of a PARALLEL)? */
int ix86_match_ccmode(rtx insn, machine_mode provided);
/* The flags mode a comparison of OP0 with OP1 by CODE records. */
machine_mode ix86_cc_mode(rtx_code code, rtx op0, rtx op1);
/* The floating compare strategies' costs (smaller is better) and the
   least of them. */
int ix86_fcomi_cost(rtx_code code);
int ix86_sahf_cost(rtx_code code);
int ix86_fp_comparison_arithmetics_cost(rtx_code code);
int ix86_fp_compare_cost(rtx_code code);
/* Is fcomi a cheapest strategy for CODE or for its swapped form? */
int ix86_prefer_fcomi_p(rtx_code code);
/* Does a floating jump on CODE need more than one jump insn? */
int ix86_fp_jump_compound_p(rtx_code code);
/* OPERANDS: destination, sources; can one two-address insn do it? */
int ix86_binary_operands_ok_p(rtx_code code, machine_mode mode, rtx *operands);
int ix86_unary_operands_ok_p(rtx_code code, machine_mode mode, rtx *operands);
/* OPERANDS of an SSE half move: a half load or a half store, never a mix. */
int ix86_sse_half_move_operands_ok_p(rtx *operands);

/* config/i386/i386-calls.cc: the calling convention.  Integer-class
   arguments travel in ax, dx, cx, bx, si, di (regparm_count of them),
   everything else and every argument of a variadic callee on the stack;
   return values follow the eightbyte classification (ax, dx, di, si;
   xmm0, xmm1; st(0)); the caller removes the arguments. */
struct arg_passing_state {
  int32_t stack_words;          /* 8-byte stack words used so far */
  int32_t int_regs_left;
  int32_t next_int_reg;         /* 0 ax, 1 dx, 2 cx, 3 bx, 4 si, 5 di */
  int32_t sse_regs_left;
  int32_t next_sse_reg;
  int32_t maybe_variadic;       /* unprototyped callee */
};
/* The class of one eightbyte of a value. */
enum x86_64_arg_class {
  X86_64_NO_CLASS, X86_64_INTEGER_CLASS, X86_64_INTEGERSI_CLASS, X86_64_SSE_CLASS,
  X86_64_SSESF_CLASS, X86_64_SSEDF_CLASS, X86_64_SSEUP_CLASS, X86_64_X87_CLASS,
  X86_64_X87UP_CLASS, X86_64_MEMORY_CLASS, X86_64_ARG_CLASS_COUNT
};
void init_cumulative_args(arg_passing_state *cum, tree fntype, rtx libname);
/* The REG carrying the argument, null for the stack, the CONST_INT -1 for
   the end-of-arguments query (VOIDmode).  An aggregate of known size and
   a TI value take consecutive integer registers from next_int_reg when
   enough are free; function_adv then advances by exactly those. */
rtx function_arg(arg_passing_state *cum, machine_mode mode, tree type, int named);
void function_adv(arg_passing_state *cum, machine_mode mode, tree type, int named);
unsigned ix86_arg_alignment(machine_mode mode, tree type);   /* bits */
int ix86_callee_pop_bytes(tree fndecl, tree fntype, int arg_bytes);
rtx ix86_return_value_rtx(tree type);
rtx ix86_libcall_value_rtx(machine_mode mode);
int ix86_returns_in_memory_p(tree type);
/* Registers that may carry arguments: ax, dx, cx, bx, si, di, r8, r9 and,
   with SSE, the SSE registers.  The argument block of
   __builtin_apply_args stores them after the incoming-argument pointer:
   ax at 8, dx at 16, cx at 24, bx at 32, si at 40, di at 48, then r8,
   r9 and the SSE registers in register-number order. */
int ix86_arg_register_p(int regno);
int ix86_value_register_p(int regno);
/* The incoming-varargs hook: does nothing. */
void ix86_prepare_varargs_entry(arg_passing_state *cum, machine_mode mode, tree type,
                                int *pretend_size, int no_rtl);
/* Eightbyte classification: the number of eightbytes (0: memory). */
int classify_argument(machine_mode mode, tree type, x86_64_arg_class classes[4],
                      int bit_offset);
x86_64_arg_class merge_arg_classes(x86_64_arg_class a, x86_64_arg_class b);
int examine_argument(machine_mode mode, tree type, int in_return, int *int_count,
                     int *sse_count);
/* The registers holding a classified value (REG or PARALLEL), or null. */
rtx construct_container(machine_mode mode, tree type, int in_return, int int_free,
                        int sse_free, const int *int_regs, int sse_first);

/* config/i386/i386-frame.cc: frame layout, elimination offsets, prologue
   and epilogues.  Offsets count downwards from the argument pointer, which
   points just above the return address. */
struct frame_layout {
  int64_t saved_register_count;
  int64_t locals_gap;           /* aligns the locals */
  int64_t sp_gap;               /* aligns the stack pointer */
  int64_t outgoing_args_bytes;
  int64_t red_zone_bytes;       /* left below sp, not allocated (0 to 120) */
  int64_t bytes_to_allocate;    /* the prologue's sp adjustment */
  int64_t locals_offset;        /* of the soft frame pointer */
  int64_t bp_offset;            /* 16 with a frame pointer, else 8 */
  int64_t sp_offset;            /* after the prologue */
};
/* The target's per-function record: stack slots cached per mode (0 a
   temporary, 1 the saved x87 control word, 2 the truncating one). */
struct machine_function_record {
  rtx stack_slots[MAX_MACHINE_MODE][3];
  int outer_frame_address_taken;
};
struct function_record;
void ix86_init_machine_record(function_record *f);
void ix86_free_machine_record(function_record *f);
void ix86_mark_machine_record(function_record *f);
/* The operations on the machine record (create, free, mark) the expander
   runs with each function record; the option processing installs the
   three above, and null hooks are skipped. */
typedef void (*function_record_hook)(function_record *record);
extern function_record_hook machine_record_hooks[3];
/* Set by each prologue (the function is cheap), read by its epilogues. */
extern int ix86_fast_prologue_epilogue;
void ix86_compute_frame_layout(frame_layout *frame);
int64_t ix86_initial_elimination_offset(int from, int to);
int ix86_frame_pointer_needed_p(void);
void ix86_note_frame_address_use(void);
int ix86_plain_return_ok_p(void);
int ix86_register_saved_p(int regno, int maybe_eh_return);
int ix86_count_saved_registers(void);
void ix86_expand_prologue(void);
/* STYLE: 1 normal, 0 sibling call (no return insn), 2 exception return. */
void ix86_expand_epilogue(int style);
rtx assign_386_stack_local(machine_mode mode, int n);
void ix86_write_pic_thunk(FILE *stream);

enum rtx_code : uint16_t;
/* config/i386/i386-expand.cc: the move and arithmetic expanders.  Each
   emits its insn at the end of the chain; arithmetic gets the flags
   clobber except for NOT and while reload runs (PLUS only then). */
void ix86_expand_clear(rtx destination);               /* after reload */
/* The SET of a scalar move, its operands made valid (which may emit
   insns first); ix86_expand_scalar_move emits it. */
rtx ix86_scalar_move_set(machine_mode mode, rtx *operands);
void ix86_expand_scalar_move(machine_mode mode, rtx *operands);
void ix86_expand_simd_move(machine_mode mode, rtx *operands);
void ix86_expand_binary_operator(rtx_code code, machine_mode mode, rtx *operands);
void ix86_expand_unary_operator(rtx_code code, machine_mode mode, rtx *operands);

/* config/i386/i386-expand-moves.cc: wide moves for the splitters.  The
   parts of a TI, XF or TF operand: the DI low word, then the high word
   (DI for TI, SI for XF and TF). */
int ix86_split_to_parts(rtx op, rtx *parts, machine_mode mode);
/* OPERANDS has room for 8: the chosen destination parts go to [2] and
   [3], the source parts to [5] and [6]. */
void ix86_split_long_move(rtx *operands);

/* config/i386/i386-expand-cmove.cc: comparisons and conditional moves.
   The compare expanders leave their operands in pending_compare_operands;
   the consumers build the compare from there. */
extern rtx pending_compare_operands[2];
/* Emits the compare; returns the flags test (CODE flags 0). */
rtx ix86_emit_integer_compare(rtx_code code, rtx op0, rtx op1);
rtx ix86_build_pending_compare(rtx_code code, rtx *second, rtx *bypass);
/* The compare and a jump to LABEL when CODE holds (integer operands). */
void ix86_expand_branch(rtx_code code, rtx label);
/* DESTINATION (QI) := 1 when CODE holds, else 0; returns 1. */
int ix86_expand_setcc(rtx_code code, rtx destination);
/* OPERANDS: destination, comparison, value when true, value when false.
   1 when emitted, 0 when the expander must fail. */
int ix86_expand_integer_cmove(rtx *operands);

/* config/i386/i386-expand-shift.cc: double-word shifts (OPERANDS: the DI
   destination, source and count, a CONST_INT or an SI register; SCRATCH
   an SI register for the fix-up after reload, or null), and the helpers
   of the block expanders. */
void ix86_split_dword_shift_left(rtx *operands, rtx scratch);
void ix86_split_dword_shift_right_arith(rtx *operands, rtx scratch);
void ix86_split_dword_shift_right_logical(rtx *operands, rtx scratch);
/* tmp := REG & MASK and a jump to the label returned when tmp is 0. */
rtx ix86_emit_align_test(rtx reg, int mask);
void ix86_emit_counter_decrement(rtx counter, int64_t n);
/* A count as a DI register: constants forced, DI copied, SI zero-extended. */
rtx ix86_widen_to_pointer_mode(rtx value);

/* config/i386/i386-varargs.cc: the variable-argument built-ins.  STDARG 0
   is the old-style va_alist convention; NEXT_ARGUMENT the address past
   the named arguments.  va_arg returns the argument's address (a DI
   register) and advances AP by its size rounded up to 8 bytes. */
void ix86_expand_va_start(int stdarg, tree ap, rtx next_argument);
rtx ix86_expand_va_arg(tree ap, tree type);

/* config/i386/i386-string.cc: block copies, clears and string lengths;
   1 when expanded inline, 0 for a library call. */
int ix86_expand_movstr(rtx dest, rtx src, rtx count, rtx align);
int ix86_expand_block_clear(rtx dest, rtx count, rtx align);
int ix86_expand_string_length(rtx result, rtx string, rtx terminator, rtx align);
/* The four-bytes-at-a-time scan: P ends at the terminating zero. */
void ix86_expand_strlen_word_scan(rtx p, rtx align);
void ix86_copy_string_mem_attrs(rtx insns, rtx dest, rtx src, rtx dest_reg, rtx src_reg);

/* config/i386/i386-expand-fp.cc: floating comparisons.  The operands are
   made fit for the cheapest strategy; the code returned may be swapped. */
rtx_code ix86_prepare_fp_operands(rtx_code code, rtx *op0, rtx *op1);
/* Emits the compare (SCRATCH: the HI status-word register, or null for a
   new pseudo); the extra tests go to SECOND and BYPASS when given, and
   the strategy needs them only when the slots are given. */
rtx ix86_expand_fp_compare(rtx_code code, rtx op0, rtx op1, rtx scratch, rtx *second,
                           rtx *bypass);
/* The floating branch on the pending comparison: at once, or as one
   compound jump to be split after reload. */
void ix86_expand_fp_branch(rtx_code code, rtx label);
/* The compare and the jumps to TARGET1 when CODE holds, else TARGET2 (one
   of them pc). */
void ix86_split_fp_cond_jump(rtx_code code, rtx op0, rtx op1, rtx target1, rtx target2,
                             rtx scratch);
/* OPERANDS as for ix86_expand_integer_cmove; returns 1. */
int ix86_expand_fp_movcc(rtx *operands);

/* config/i386/i386-attribs.cc: attributes, va_list, data alignment */
tree ix86_handle_callconv_attribute(tree *node, tree name, tree args, int flags,
                                    bool *no_add);
tree ix86_handle_regparm_attribute(tree *node, tree name, tree args, int flags,
                                   bool *no_add);
int ix86_callconv_types_compatible_p(tree type1, tree type2);
tree i386_pe_handle_dll_attribute(tree *node, tree name, tree args, int flags,
                                  bool *no_add);
tree i386_pe_handle_shared_attribute(tree *node, tree name, tree args, int flags,
                                     bool *no_add);
extern const attribute_entry target_attribute_table[];
tree ix86_build_va_list_type(void);
/* Alignments in bits. */
unsigned ix86_field_alignment(tree field, unsigned computed);
unsigned ix86_constant_data_alignment(tree constant, unsigned align);
unsigned ix86_static_data_alignment(tree type, unsigned align);
unsigned ix86_stack_variable_alignment(tree type, unsigned align);

/* config/i386/i386-hooks.cc: the target hook record */
struct target_hooks {
  const char *expr_group_open;                                    /* 1 */
  const char *expr_group_close;                                   /* 2 */
  const char *byte_directive;                                     /* 3 */
  const char *aligned_int16_directive;                            /* 4 */
  const char *aligned_int32_directive;                            /* 5 */
  const char *aligned_int64_directive;                            /* 6 */
  const char *aligned_int128_directive;                           /* 7 */
  const char *unaligned_int16_directive;                          /* 8 */
  const char *unaligned_int32_directive;                          /* 9 */
  const char *unaligned_int64_directive;                          /* 10 */
  const char *unaligned_int128_directive;                         /* 11 */
  bool (*write_integer)(rtx value, unsigned size, int aligned);   /* 12 */
  void (*write_prologue)(FILE *stream, int64_t frame_size);       /* 13 */
  void (*after_prologue)(FILE *stream);                           /* 14 */
  void (*before_epilogue)(FILE *stream);                          /* 15 */
  void (*write_epilogue)(FILE *stream, int64_t frame_size);       /* 16 */
  void (*write_section_directive)(const char *name, unsigned flags); /* 17 */
  void (*select_exception_section)(void);                         /* 18 */
  void (*select_eh_frame_section)(void);                          /* 19 */
  void (*record_constructor)(rtx symbol, int priority);           /* 20 */
  void (*record_destructor)(rtx symbol, int priority);            /* 21 */
  int (*sched_dependence_cost)(rtx insn, rtx link, rtx dep_insn, int cost); /* 22 */
  int (*sched_priority_tweak)(rtx insn, int priority);            /* 23 */
  int (*sched_insns_per_cycle)(void);                             /* 24 */
  int (*sched_after_issue)(FILE *dump, int verbose, rtx insn, int slots); /* 25 */
  void (*sched_block_start)(FILE *dump, int verbose, int ready_capacity); /* 26 */
  void (*sched_block_end)(FILE *dump, int verbose);               /* 27 */
  int (*sched_ready_reorder)(FILE *dump, int verbose, rtx *ready, int *n_ready,
                             int clock);                          /* 28 */
  int (*sched_ready_reorder_late)(FILE *dump, int verbose, rtx *ready,
                                  int *n_ready, int clock);       /* 29 */
  rtx (*sched_cycle_note)(int clock, rtx last);                   /* 30 */
  tree (*combine_decl_attribute_lists)(tree old_decl, tree new_decl); /* 31 */
  tree (*combine_type_attribute_lists)(tree t1, tree t2);         /* 32 */
  const attribute_entry *attribute_specs;                         /* 33 */
  int (*type_attributes_compatible)(tree t1, tree t2);            /* 34 */
  void (*initial_type_attributes)(tree type);                     /* 35 */
  void (*add_decl_attributes)(tree node, tree *attributes);       /* 36 */
  int (*attributes_allow_inline)(tree fndecl);                    /* 37 */
  int (*msvc_bitfield_rules_p)(tree record);                      /* 38 */
  void (*declare_builtins)(void);                                 /* 39 */
  rtx (*expand_target_builtin_call)(tree call, rtx target, rtx subtarget,
                                    machine_mode mode, int ignore); /* 40 */
  unsigned (*section_flags)(tree decl, const char *name, int reloc); /* 41 */
  unsigned char named_sections_supported;                         /* 42 */
  unsigned char ctor_dtor_sections_supported;                     /* 43 */
  bool (*jumps_frozen_p)(void);                                   /* 44 */
};
/* Slots 12 and 18 to 21 point at the assembler output's own operations;
   the output fills them at start-up (install_output_services). */
extern target_hooks i386_target_hooks;

/* config/i386/i386-hooks.cc: what the target's output code asks of the
   assembler output above it: formatted lines, templates and operands and
   their errors, the insn lengths and addresses of branch shortening, the
   leaf test and the PE directive section.  The output installs its
   record (install_output_services) at start-up. */
struct target_output_services {
  void (*asm_fprintf)(FILE *stream, const char *format, ...);
  void (*write_insn_template)(const char *templ, rtx *operands);
  void (*write_address_operand)(rtx x);
  void (*write_label_operand)(rtx x);
  void (*write_constant_expression)(FILE *stream, rtx x);
  void (*report_operand_output_error)(const char *format, ...)
      __attribute__((format(printf, 1, 2)));
  int (*insn_length_of)(rtx insn);
  int (*insn_address_of)(rtx insn);
  int (*branch_reference_address)(rtx branch);
  int (*final_forward_branch_p)(rtx jump);
  int (*is_leaf_function)(void);
  void (*enter_drectve_section)(void);
};
extern const target_output_services *target_output;

/* config/i386/i386-builtins-tables.cc: the MMX, SSE and 3DNow! builtin
   functions: their codes, description tables and declarations */
enum ix86_builtin_code {
  IX86_BUILTIN_ADDPS = 0, IX86_BUILTIN_ADDSS = 1, IX86_BUILTIN_DIVPS = 2,
  IX86_BUILTIN_DIVSS = 3, IX86_BUILTIN_MULPS = 4, IX86_BUILTIN_MULSS = 5,
  IX86_BUILTIN_SUBPS = 6, IX86_BUILTIN_SUBSS = 7, IX86_BUILTIN_CMPEQPS = 8,
  IX86_BUILTIN_CMPLTPS = 9, IX86_BUILTIN_CMPLEPS = 10, IX86_BUILTIN_CMPGTPS = 11,
  IX86_BUILTIN_CMPGEPS = 12, IX86_BUILTIN_CMPNEQPS = 13, IX86_BUILTIN_CMPNLTPS = 14,
  IX86_BUILTIN_CMPNLEPS = 15, IX86_BUILTIN_CMPNGTPS = 16, IX86_BUILTIN_CMPNGEPS = 17,
  IX86_BUILTIN_CMPORDPS = 18, IX86_BUILTIN_CMPUNORDPS = 19, IX86_BUILTIN_UNUSED_20 = 20,
  IX86_BUILTIN_CMPEQSS = 21, IX86_BUILTIN_CMPLTSS = 22, IX86_BUILTIN_CMPLESS = 23,
  IX86_BUILTIN_CMPNEQSS = 24, IX86_BUILTIN_CMPNLTSS = 25, IX86_BUILTIN_CMPNLESS = 26,
  IX86_BUILTIN_CMPORDSS = 27, IX86_BUILTIN_CMPUNORDSS = 28, IX86_BUILTIN_UNUSED_29 = 29,
  IX86_BUILTIN_COMIEQ = 30, IX86_BUILTIN_COMILT = 31, IX86_BUILTIN_COMILE = 32,
  IX86_BUILTIN_COMIGT = 33, IX86_BUILTIN_COMIGE = 34, IX86_BUILTIN_COMINEQ = 35,
  IX86_BUILTIN_UCOMIEQ = 36, IX86_BUILTIN_UCOMILT = 37, IX86_BUILTIN_UCOMILE = 38,
  IX86_BUILTIN_UCOMIGT = 39, IX86_BUILTIN_UCOMIGE = 40, IX86_BUILTIN_UCOMINEQ = 41,
  IX86_BUILTIN_CVTPI2PS = 42, IX86_BUILTIN_CVTPS2PI = 43, IX86_BUILTIN_CVTSI2SS = 44,
  IX86_BUILTIN_CVTSS2SI = 45, IX86_BUILTIN_CVTTPS2PI = 46, IX86_BUILTIN_CVTTSS2SI = 47,
  IX86_BUILTIN_MAXPS = 48, IX86_BUILTIN_MAXSS = 49, IX86_BUILTIN_MINPS = 50,
  IX86_BUILTIN_MINSS = 51, IX86_BUILTIN_LOADAPS = 52, IX86_BUILTIN_LOADUPS = 53,
  IX86_BUILTIN_STOREAPS = 54, IX86_BUILTIN_STOREUPS = 55, IX86_BUILTIN_LOADSS = 56,
  IX86_BUILTIN_STORESS = 57, IX86_BUILTIN_MOVSS = 58, IX86_BUILTIN_MOVHLPS = 59,
  IX86_BUILTIN_MOVLHPS = 60, IX86_BUILTIN_LOADHPS = 61, IX86_BUILTIN_LOADLPS = 62,
  IX86_BUILTIN_STOREHPS = 63, IX86_BUILTIN_STORELPS = 64, IX86_BUILTIN_MASKMOVQ = 65,
  IX86_BUILTIN_MOVMSKPS = 66, IX86_BUILTIN_PMOVMSKB = 67, IX86_BUILTIN_MOVNTPS = 68,
  IX86_BUILTIN_MOVNTQ = 69, IX86_BUILTIN_PACKSSWB = 70, IX86_BUILTIN_PACKSSDW = 71,
  IX86_BUILTIN_PACKUSWB = 72, IX86_BUILTIN_PADDB = 73, IX86_BUILTIN_PADDW = 74,
  IX86_BUILTIN_PADDD = 75, IX86_BUILTIN_PADDSB = 76, IX86_BUILTIN_PADDSW = 77,
  IX86_BUILTIN_PADDUSB = 78, IX86_BUILTIN_PADDUSW = 79, IX86_BUILTIN_PSUBB = 80,
  IX86_BUILTIN_PSUBW = 81, IX86_BUILTIN_PSUBD = 82, IX86_BUILTIN_PSUBSB = 83,
  IX86_BUILTIN_PSUBSW = 84, IX86_BUILTIN_PSUBUSB = 85, IX86_BUILTIN_PSUBUSW = 86,
  IX86_BUILTIN_PAND = 87, IX86_BUILTIN_PANDN = 88, IX86_BUILTIN_POR = 89,
  IX86_BUILTIN_PXOR = 90, IX86_BUILTIN_PAVGB = 91, IX86_BUILTIN_PAVGW = 92,
  IX86_BUILTIN_PCMPEQB = 93, IX86_BUILTIN_PCMPEQW = 94, IX86_BUILTIN_PCMPEQD = 95,
  IX86_BUILTIN_PCMPGTB = 96, IX86_BUILTIN_PCMPGTW = 97, IX86_BUILTIN_PCMPGTD = 98,
  IX86_BUILTIN_PEXTRW = 99, IX86_BUILTIN_PINSRW = 100, IX86_BUILTIN_PMADDWD = 101,
  IX86_BUILTIN_PMAXSW = 102, IX86_BUILTIN_PMAXUB = 103, IX86_BUILTIN_PMINSW = 104,
  IX86_BUILTIN_PMINUB = 105, IX86_BUILTIN_PMULHUW = 106, IX86_BUILTIN_PMULHW = 107,
  IX86_BUILTIN_PMULLW = 108, IX86_BUILTIN_PSADBW = 109, IX86_BUILTIN_PSHUFW = 110,
  IX86_BUILTIN_PSLLW = 111, IX86_BUILTIN_PSLLD = 112, IX86_BUILTIN_PSLLQ = 113,
  IX86_BUILTIN_PSRAW = 114, IX86_BUILTIN_PSRAD = 115, IX86_BUILTIN_PSRLW = 116,
  IX86_BUILTIN_PSRLD = 117, IX86_BUILTIN_PSRLQ = 118, IX86_BUILTIN_PSLLWI = 119,
  IX86_BUILTIN_PSLLDI = 120, IX86_BUILTIN_PSLLQI = 121, IX86_BUILTIN_PSRAWI = 122,
  IX86_BUILTIN_PSRADI = 123, IX86_BUILTIN_PSRLWI = 124, IX86_BUILTIN_PSRLDI = 125,
  IX86_BUILTIN_PSRLQI = 126, IX86_BUILTIN_PUNPCKHBW = 127, IX86_BUILTIN_PUNPCKHWD = 128,
  IX86_BUILTIN_PUNPCKHDQ = 129, IX86_BUILTIN_PUNPCKLBW = 130, IX86_BUILTIN_PUNPCKLWD = 131,
  IX86_BUILTIN_PUNPCKLDQ = 132, IX86_BUILTIN_SHUFPS = 133, IX86_BUILTIN_RCPPS = 134,
  IX86_BUILTIN_RCPSS = 135, IX86_BUILTIN_RSQRTPS = 136, IX86_BUILTIN_RSQRTSS = 137,
  IX86_BUILTIN_SQRTPS = 138, IX86_BUILTIN_SQRTSS = 139, IX86_BUILTIN_UNPCKHPS = 140,
  IX86_BUILTIN_UNPCKLPS = 141, IX86_BUILTIN_ANDPS = 142, IX86_BUILTIN_ANDNPS = 143,
  IX86_BUILTIN_ORPS = 144, IX86_BUILTIN_XORPS = 145, IX86_BUILTIN_EMMS = 146,
  IX86_BUILTIN_LDMXCSR = 147, IX86_BUILTIN_STMXCSR = 148, IX86_BUILTIN_SFENCE = 149,
  IX86_BUILTIN_FEMMS = 150, IX86_BUILTIN_PAVGUSB = 151, IX86_BUILTIN_PF2ID = 152,
  IX86_BUILTIN_PFACC = 153, IX86_BUILTIN_PFADD = 154, IX86_BUILTIN_PFCMPEQ = 155,
  IX86_BUILTIN_PFCMPGE = 156, IX86_BUILTIN_PFCMPGT = 157, IX86_BUILTIN_PFMAX = 158,
  IX86_BUILTIN_PFMIN = 159, IX86_BUILTIN_PFMUL = 160, IX86_BUILTIN_PFRCP = 161,
  IX86_BUILTIN_PFRCPIT1 = 162, IX86_BUILTIN_PFRCPIT2 = 163, IX86_BUILTIN_PFRSQIT1 = 164,
  IX86_BUILTIN_PFRSQRT = 165, IX86_BUILTIN_PFSUB = 166, IX86_BUILTIN_PFSUBR = 167,
  IX86_BUILTIN_PI2FD = 168, IX86_BUILTIN_PMULHRW = 169, IX86_BUILTIN_PF2IW = 170,
  IX86_BUILTIN_PFNACC = 171, IX86_BUILTIN_PFPNACC = 172, IX86_BUILTIN_PI2FW = 173,
  IX86_BUILTIN_PSWAPDSI = 174, IX86_BUILTIN_PSWAPDSF = 175, IX86_BUILTIN_SETZEROPS = 176,
  IX86_BUILTIN_MMX_ZERO = 177,
  IX86_BUILTIN_COUNT
};
/* One row of a builtin table.  NAME is null for rows that only serve the
   expansion (their builtins are declared by hand with their own types). */
struct builtin_description {
  int32_t mask;                 /* target_flag_word bits; any one declares it */
  int32_t icode;                /* the implementing pattern */
  const char *name;
  int32_t code;                 /* ix86_builtin_code */
  int32_t comparison;           /* rtx_code of the compare rows, else 0 */
  int32_t swap;                 /* 1: operands exchanged before comparing */
};
enum { BINARY_BUILTIN_ROWS = 99, COMI_BUILTIN_ROWS = 12, UNARY_BUILTIN_ROWS = 9 };
extern const builtin_description binary_builtin_table[BINARY_BUILTIN_ROWS];
extern const builtin_description comi_builtin_table[COMI_BUILTIN_ROWS];
extern const builtin_description unary_builtin_table[UNARY_BUILTIN_ROWS];
/* Whether ICODE is one of the four V4SF mask-compare patterns. */
bool ix86_mask_compare_icode_p(int icode);
void ix86_declare_builtins(void);
void ix86_init_mmx_sse_builtins(void);

/* config/i386/i386-builtins.cc: expansion of calls of the target builtins */
rtx ix86_expand_target_builtin(tree call, rtx target, rtx subtarget, machine_mode mode,
                               int ignore);
rtx ix86_vector_operand_or_zero(rtx x, machine_mode mode);
rtx ix86_expand_binop_builtin(int icode, tree arguments, rtx target);
rtx ix86_expand_ti_logic_builtin(int icode, tree arguments, rtx target);
void ix86_expand_builtin_store(int icode, tree arguments);
rtx ix86_expand_builtin_unary(int icode, tree arguments, rtx target, int load);
rtx ix86_expand_builtin_scalar_unary(int icode, tree arguments, rtx target);
rtx ix86_expand_builtin_vector_compare(const builtin_description *row, tree arguments,
                                       rtx target);
rtx ix86_expand_builtin_comi(const builtin_description *row, tree arguments, rtx target);

/* config/i386/winnt.cc: PE attributes, symbol encoding, sections, exports */
/* Section flags of a named section. */
enum section_flag_bits : unsigned {
  section_entry_size_mask = 0xff,    /* entity size of a mergeable section */
  section_code = 0x100,
  section_write = 0x200,
  section_debug = 0x400,
  section_linkonce = 0x800,          /* the linker keeps one copy */
  section_small = 0x1000,
  section_bss = 0x2000,              /* only zero-filled data */
  section_forget = 0x4000,           /* not remembered as the current section */
  section_merge = 0x8000,
  section_strings = 0x10000,
  section_override = 0x20000,        /* recorded flags may be met by others */
  section_shared = 0x40000,          /* PE: a shared data section */
};
/* Writes a symbol: a leading "*" means verbatim, any other name gets the
   user-label prefix; the PE "@e."/"@i." markings are stripped, a stdcall
   suffix kept.  Flags the identifier of the plain name referenced. */
void write_assembler_name(FILE *stream, const char *name);
/* write_assembler_name of a SYMBOL_REF's name, which looks the name up
   once per SYMBOL_REF. */
void write_symbol_ref_name(FILE *stream, rtx symbol);
/* "*L<NUMBER>", an internal label's name, through write_assembler_name;
   its mark of an identifier of that name is made only when the identifier
   pool holds a name that is 'L' and a digit first. */
void write_internal_label_name(FILE *stream, long number);
/* The plain name of a symbol: without "*" or the PE marking (and a "*"
   after it); with CUT_STDCALL also ending before its first "@".  Returns
   a pointer into NAME, or a new allocation when the stdcall suffix is
   cut (*ALLOCATED is then set). */
const char *strip_symbol_name(const char *name, bool cut_stdcall, char **allocated);
unsigned i386_pe_section_flags(tree decl, const char *name, int reloc);
void i386_pe_write_section_directive(const char *name, unsigned flags);
void i386_pe_write_function_def(FILE *stream, const char *name, int public_flag);
void i386_pe_add_external_function(const char *name);
void i386_pe_add_export_record(const char *name, int is_data);
void i386_pe_write_file_end(FILE *stream);
tree i386_pe_decl_owner_type(tree decl);
bool i386_pe_wants_dllexport(tree decl);
bool i386_pe_wants_dllimport(tree decl);
bool i386_pe_export_prefix_p(const char *name);
bool i386_pe_import_prefix_p(const char *name);
void i386_pe_mark_dllexport(tree decl);
void i386_pe_mark_dllimport(tree decl);
const char *i386_pe_stdcall_symbol_name(tree fndecl);
void i386_pe_encode_decl_rtl(tree node);
void i386_pe_make_unique_section(tree decl, int reloc);
/* The export list and section flags belong to one compilation; the next
   input file starts without them. */
void i386_pe_reset_file_state(void);

/* config/i386/i386-address.cc: addresses */
/* base + index * scale + displacement. */
struct address_parts {
  rtx base, index, disp;
  int scale;
};
/* 1 the x86 form, -1 a shift form only lea computes, 0 no form. */
int ix86_split_address(rtx addr, address_parts *out);
int ix86_address_is_legitimate(machine_mode mode, rtx addr, int strict);
int ix86_address_cost(rtx addr);
int memory_address_length(rtx addr);   /* bytes beyond the modrm byte */
rtx ix86_address_base_term(rtx x);
/* Rewrites X into an acceptable address for MODE, emitting what it
   computes before the current point; X itself when nothing applies. */
rtx ix86_legitimize_any_address(rtx x, rtx old_address, machine_mode mode);

/* config/i386/i386-memory.cc: values forced to memory, trampolines */
rtx ix86_force_to_memory(machine_mode mode, rtx operand);
void ix86_release_forced_memory(machine_mode mode);
void x86_initialize_trampoline(rtx tramp, rtx fnaddr, rtx chain);

/* config/i386/i386-recog.cc: the recogniser over the generated templates:
   the insn code of the lowest pattern whose template and condition hold,
   or -1; with CLOBBERS_TO_ADD, patterns may match without their trailing
   clobbers and the number left out is written there. */
int recognize_pattern(rtx pattern, rtx insn, int *clobbers_to_add);

/* generated/insn-emit.cc: the clobbers that complete a pattern matched
   without them (the generators gen_* are in generated/insn-emit.h) */
int added_clobbers_hard_reg_p(int code);
void add_clobbers(rtx parallel, int code);

/* config/i386/i386-recog.cc: the splitter over the generated split
   entries: null, a pattern, or a SEQUENCE of insns not yet linked. */
rtx split_insn_pattern(rtx pattern, rtx insn);
/* False when no split entry can match a pattern recognised as CODE, so
   that an insn with that code need not be tried. */
bool insn_code_may_split(int code);
/* False when split_insn_pattern would find no split entry to try on
   PATTERN (its shape has none, or only entries for after reload while
   reload has not finished), so that it would return null. */
bool split_pattern_may_match(rtx pattern);
/* Both tests on INSN (its code and pattern) in one call. */
bool split_insn_may_match(rtx insn);
/* The peephole2 matcher over the generated entries: the replacement of
   the window's insns from position 0 (null: none) and, with one, the
   window position of the last insn it replaces in *MATCH_LENGTH. */
rtx peephole2_match(rtx pattern, rtx insn, int *match_length);

/* config/i386/i386-print.cc: operands and addresses as assembler text in
   the dialect of assembler_syntax; CODE is the template's letter (0 none) */
void print_operand(FILE *stream, rtx x, int code);
void print_reg(rtx x, int code, FILE *stream);
void put_condition_code(rtx_code code, machine_mode mode, int reverse, int fcmov,
                        FILE *stream);
void print_memory_address(FILE *stream, rtx addr);
void output_pic_addr_const(FILE *stream, rtx x, int code);
void write_jump_table_entry(FILE *stream, int label_number);
void write_jump_table_offset(FILE *stream, int label_number, int base_label_number);
/* The halves of N operands: SI words of DI values, DI words of TI ones. */
void split_double_word(rtx *operands, int n, rtx *low, rtx *high);
void split_quad_word(rtx *operands, int n, rtx *low, rtx *high);
/* LABEL_REF, SYMBOL_REF, CONST_INT, CONST or CONST_DOUBLE: the operands
   "%c" writes as constant expressions. */
bool constant_operand_code_p(rtx x);
/* The insn final is writing (null between insns); final sets it. */
extern rtx insn_being_output;

/* config/i386/i386-output-fp.cc: x87 and SSE arithmetic and compare
   templates.  output_387_binary_op's result lives in
   output_387_binary_text until the next call: the one output routine
   whose result is not a string literal (final compares only that text
   with the plan it keeps). */
extern char output_387_binary_text[32];
const char *output_387_binary_op(rtx insn, rtx *operands);
void ix86_emit_x87_control_words(rtx normal, rtx rounddown);
/* Writes the truncating store itself; returns "". */
const char *output_fix_trunc(rtx insn, rtx *operands);
/* EFLAGS: 0 into the status word, 1 into the flags, 2 with fnstsw. */
const char *output_fp_compare(rtx insn, rtx *operands, int eflags, int unordered);

/* config/i386/i386-output.cc: the output routines (generated/insn-output.h
   declares them) and the this-adjusting thunk */
void ix86_write_this_adjust_thunk(FILE *stream, int64_t delta, tree function);

/* generated/insn-attrtab.cc: insn attributes, generated from
   config/i386/md/attributes-*.md (value numbers in generated/insn-attr.h).
   A getter may recognise the insn and extract its operands into
   insn_operand_record. */
/* The lengths branch shortening asks for. */
int insn_default_length(rtx insn);
int insn_variable_length_p(rtx insn);
int insn_current_length(rtx insn);
/* The instruction class of a recognised insn (35: fp_to_int). */
int get_attr_type(rtx insn);
int get_attr_mode(rtx insn);
int get_attr_memory(rtx insn);
int get_attr_length_immediate(rtx insn);
int get_attr_length_address(rtx insn);
int get_attr_modrm(rtx insn);
int get_attr_prefix_0f(rtx insn);
int get_attr_prefix_rep(rtx insn);
int get_attr_prefix_data16(rtx insn);
int get_attr_imm_disp(rtx insn);
int get_attr_i387(rtx insn);
int get_attr_fp_int_src(rtx insn);
int get_attr_athlon_decode(rtx insn);
int get_attr_athlon_fpunits(rtx insn);
int get_attr_ppro_uops(rtx insn);
int get_attr_pent_pair(rtx insn);
int get_attr_pent_prefix(rtx insn);

/* The scheduler's function units (generated/insn-attrtab.cc, from
   config/i386/md/attributes-units.md).  Blockage ranges are
   (minimum << 16) | maximum. */
struct function_unit_entry {
  const char *name;
  int unit_mask;                        /* 1 << index */
  int instance_count;                   /* 1 to 3 */
  int concurrency_limit;                /* nothing reads it */
  int fallback_issue_cost;              /* 1 without a conflict-cost operation; unread */
  int issue_delay_max;                  /* equals blockage_max; unread */
  int (*ready_cost_op)(rtx insn);
  int (*conflict_cost_op)(rtx executing, rtx candidate);   /* or null */
  int blockage_max;                     /* the largest blockage, cycles */
  int (*blockage_range_op)(rtx insn);                      /* or null */
  int (*blockage_op)(rtx executing, rtx candidate);        /* or null */
};
extern const function_unit_entry function_unit_table[];
/* The unit index when a recognised INSN uses exactly one unit, else the
   complement of the mask of its units (-1: none). */
int insn_units_used(rtx insn);
/* Cycles after INSN's issue until its result is available, at least 1. */
int result_ready_cost(rtx insn);

/* config/i386/i386-sched.cc: the scheduling hooks.  The ready list is in
   ascending priority, its last element issuing next. */
/* The PentiumPro's decoder packet being filled: decoder 0 takes any insn,
   decoders 1 and 2 one-micro-op insns; null slots are free. */
struct ppro_decoder_record {
  rtx decoder[3];
  int issued_this_cycle;                /* planned by the reorder, counted down */
};
extern ppro_decoder_record ppro_decoder_state;
int ix86_insns_per_cycle(void);
int ix86_sched_dependence_cost(rtx insn, rtx link, rtx dep_insn, int cost);
void ix86_sched_reset_decoder_state(FILE *dump, int verbose, int ready_capacity);
int ix86_sched_reorder_ready(FILE *dump, int verbose, rtx *ready, int *n_ready, int clock);
int ix86_variable_issue(FILE *dump, int verbose, rtx insn, int slots_left);
bool ix86_agi_dependant(rtx insn, rtx dep_insn, int insn_type);
bool ix86_flags_consumer_p(rtx insn, rtx dep_insn, int insn_type);
rtx *ix86_pentium_find_partner(rtx *highest, rtx *lowest, int wanted, rtx first);
void ix86_reorder_for_pentium(rtx *ready, rtx *head);
void ix86_reorder_for_ppro_decoders(rtx *ready, rtx *head);
void ix86_move_ready_insn(rtx *from, rtx *to);
void ix86_write_ppro_packet_dump(FILE *stream);

/* config/i386/i386-attr.cc: the immediate and address bytes of an insn's
   encoding (SHORTFORM: a CONST_INT in -128..127 takes one byte) */
int ix86_attr_length_immediate_default(rtx insn, int shortform);
int ix86_address_length_attr(rtx insn);

/* config/i386/i386-optabs.cc: the target's entries of the expander's
   operation, conversion, per-mode and per-comparison tables.  The ids of
   the operation tables, which the entries name, are here; the tables
   themselves are the expander's (init_optab_insn_codes stores the
   entries). */
#define OPERATION_TABLES(X)                          \
  X(optab_add,             PLUS,             1)      \
  X(optab_addv,            PLUS,             0)      \
  X(optab_sub,             MINUS,            1)      \
  X(optab_subv,            MINUS,            0)      \
  X(optab_mul,             MULT,             1)      \
  X(optab_mulv,            MULT,             0)      \
  X(optab_smul_highpart,   UNKNOWN,          1)      \
  X(optab_umul_highpart,   UNKNOWN,          1)      \
  X(optab_smul_widen,      UNKNOWN,          1)      \
  X(optab_umul_widen,      UNKNOWN,          1)      \
  X(optab_div,             DIV,              1)      \
  X(optab_divv,            DIV,              0)      \
  X(optab_divmod,          UNKNOWN,          1)      \
  X(optab_udiv,            UDIV,             1)      \
  X(optab_udivmod,         UNKNOWN,          1)      \
  X(optab_mod,             MOD,              1)      \
  X(optab_umod,            UMOD,             1)      \
  X(optab_ftrunc,          UNKNOWN,          1)      \
  X(optab_and,             AND,              1)      \
  X(optab_ior,             IOR,              1)      \
  X(optab_xor,             XOR,              1)      \
  X(optab_ashl,            ASHIFT,           1)      \
  X(optab_lshr,            LSHIFTRT,         1)      \
  X(optab_ashr,            ASHIFTRT,         1)      \
  X(optab_rotl,            ROTATE,           1)      \
  X(optab_rotr,            ROTATERT,         1)      \
  X(optab_smin,            SMIN,             1)      \
  X(optab_smax,            SMAX,             1)      \
  X(optab_umin,            UMIN,             1)      \
  X(optab_umax,            UMAX,             1)      \
  X(optab_mov,             SET,              1)      \
  X(optab_movstrict,       STRICT_LOW_PART,  1)      \
  X(optab_neg,             NEG,              1)      \
  X(optab_negv,            NEG,              0)      \
  X(optab_abs,             ABS,              1)      \
  X(optab_absv,            ABS,              0)      \
  X(optab_one_cmpl,        NOT,              1)      \
  X(optab_ffs,             FFS,              1)      \
  X(optab_sqrt,            SQRT,             1)      \
  X(optab_sin,             UNKNOWN,          1)      \
  X(optab_cos,             UNKNOWN,          1)      \
  X(optab_cmp,             COMPARE,          1)      \
  X(optab_ucmp,            UNKNOWN,          1)      \
  X(optab_tst,             UNKNOWN,          1)      \
  X(optab_strlen,          UNKNOWN,          1)      \
  X(optab_cbranch,         UNKNOWN,          1)      \
  X(optab_cmov,            UNKNOWN,          1)      \
  X(optab_cstore,          UNKNOWN,          1)      \
  X(optab_push,            UNKNOWN,          1)
enum operation_table_id {
#define X(id, code, indexed) id,
  OPERATION_TABLES(X)
#undef X
  OPERATION_TABLE_COUNT
};
static_assert(OPERATION_TABLE_COUNT == 49, "49 operation tables");
enum optab_destination : uint8_t {
  OPTAB_OPERATION,              /* TABLE: an operation_table_id; MODE */
  OPTAB_EXTEND,                 /* [MODE][FROM][UNSIGNED] */
  OPTAB_FLOAT,                  /* [MODE (floating)][FROM (integer)] */
  OPTAB_FIX,                    /* truncating: [MODE (floating)][FROM (integer)] */
  OPTAB_BLOCK_MOVE, OPTAB_BLOCK_CLEAR, OPTAB_CMOVE, OPTAB_RELOAD_OUT,   /* [MODE] */
  OPTAB_STORE_FLAG,             /* TABLE: the rtx code */
  OPTAB_BRANCH,                 /* TABLE: the rtx code; the generator is stored */
};
/* The operation tables by id: the storage is here, for the target's
   expanders to name a table; the expander makes and fills the tables. */
struct optab_record;
extern optab_record *operation_tables[OPERATION_TABLE_COUNT];
struct target_optab_entry {
  optab_destination destination;
  uint16_t table;
  machine_mode mode, from;
  uint8_t is_unsigned;
  int16_t code;
  uint8_t condition;            /* the pattern's enabling condition */
};
/* Calls STORE with every entry whose pattern has a generator and whose
   condition holds under the current target flags, in table order. */
void for_each_target_optab_entry(void (*store)(const target_optab_entry &entry));

/* config/i386/i386-allocated-regs.cc: the allocation's results by
   register number */
/* Hard register of each pseudo, -1 none; null until allocation publishes
   it (passes/regs-info.cc grows it with the register records). */
extern int16_t *assigned_hard_reg;
/* The number of registers the per-register records cover. */
extern uint64_t register_info_count;
/* The hard register of REGNO after allocation (REGNO itself for a hard
   register); -1 for a pseudo without one or before allocation. */
int allocated_hard_reg(int regno);
/* The hard register X (a REG or a SUBREG of one) stands for after
   allocation: a pseudo REG without one gives its own number, a SUBREG of
   it and anything else -1. */
int effective_regno(rtx x);

/* config/i386/i386-expand.cc: what the target's expanders, splitters,
   built-ins and va_start ask of the expander above them: moves, operands
   in registers, added constants and valid memory, mode conversions,
   operations, comparisons and jumps, constants in the pool, stack slots,
   the frame, the expansion of trees and the rtl of declarations.  The
   toplevel installs the expander's record (target_expander_record) at
   start-up. */
/* How far an expansion may go. */
enum expansion_method {
  method_direct,                /* only a pattern in this mode */
  method_library,               /* a pattern or a library call in this mode */
  method_widen,                 /* a pattern in this or a wider mode */
  method_library_widen,         /* patterns, wider patterns, library calls */
  method_must_widen             /* only a wider mode */
};
/* What the caller of expand_expr wants of the value. */
enum expansion_modifier {
  MODIFIER_NORMAL,              /* a register, valid memory or a constant */
  MODIFIER_SUM,                 /* an unforced sum for address arithmetic */
  MODIFIER_CONST_ADDRESS,       /* the object itself, to take its address */
  MODIFIER_INITIALIZER,         /* a static initializer: symbolic values */
  MODIFIER_WRITE                /* the expression will be stored into */
};
/* The facts of the current function the frame code reads. */
struct target_function_facts {
  int32_t needed_stack_alignment;    /* bits */
  int32_t preferred_stack_alignment; /* bits */
  int32_t outgoing_argument_bytes;   /* largest outgoing argument block */
  bool alloca_called, eh_return_called, profiled;
  bool sp_is_unchanging; /* current_function_sp_is_unchanging */
};
struct target_expander_services {
  rtx (*emit_move_insn)(rtx destination, rtx source);
  rtx (*force_into_reg)(machine_mode mode, rtx x);
  rtx (*copy_to_mode_reg)(machine_mode mode, rtx x);
  rtx (*add_constant_to_rtx)(rtx x, int64_t c);
  rtx (*ensure_valid_mem)(rtx x);
  rtx (*convert_rtx_to_mode)(machine_mode mode, rtx x, int is_unsigned);
  rtx (*expand_binop)(machine_mode mode, optab_record *table, rtx op0, rtx op1, rtx target,
                      int is_unsigned, expansion_method method);
  rtx (*expand_simple_binop)(machine_mode mode, rtx_code code, rtx op0, rtx op1, rtx target,
                             int is_unsigned, expansion_method method);
  rtx (*expand_simple_unop)(machine_mode mode, rtx_code code, rtx op0, rtx target, int unsignedp);
  void (*emit_cmp_and_jump_insns)(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode,
                                  int is_unsigned, rtx label);
  rtx (*emit_flag_from_comparison)(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode,
                                   int unsignedp, int normalize);
  rtx (*place_in_constant_pool)(machine_mode mode, rtx x);
  rtx (*pool_constant_value)(rtx symbol);
  rtx (*expand_expr)(tree exp, rtx target, machine_mode mode, expansion_modifier modifier);
  tree (*build_tree_from_rtx)(tree type, rtx x);
  void (*make_decl_rtl)(tree decl, const char *asmspec);
  rtx (*allocate_stack_slot)(machine_mode mode, int64_t size, int align);
  int64_t (*current_frame_size)(void);
  /* The bytes of arguments the current function pops on return. */
  int32_t (*popped_argument_bytes)(void);
  /* What the frame code reads of the current function record. */
  target_function_facts (*current_function_facts)(void);
  /* The address of F's machine record pointer (F null: the current
     function's). */
  void **(*machine_record_of)(function_record *f);
};
extern const target_expander_services *target_expander;

/* config/i386/i386-frame.cc: what the frame code asks of the passes above
   it (the estimate of the function's cost); the toplevel installs the
   passes' record (target_pass_services_record) at start-up. */
struct target_pass_services {
  /* Whether the active insns weighted by block frequency exceed
     THRESHOLD (at most 10000) runs of the entry block. */
  int (*expensive_function_p)(int threshold);
};
extern const target_pass_services *target_passes;

#endif
