/* rtl/rtl-internal.h: helpers shared by the files of the RTL layer and
   by nobody else. */
#ifndef ZORB_RTL_INTERNAL_H
#define ZORB_RTL_INTERNAL_H

#include "rtl/rtl.h"
#include "toplevel/toplevel.h"

#include <utility>

/* Internal error naming the module, this line and the enclosing function. */
#define rtl_abort(module) abort_with_location(module, __LINE__, __func__)

/* A node of CODE with SLOTS operand slots and a cleared header. */
inline rtx rtx_node_sized(rtx_code code, machine_mode mode, int slots)
{
  rtx x = (rtx) rtl_heap_alloc(sizeof(rtx_def) + slots * sizeof(rtx_slot));
  memset(x, 0, sizeof(rtx_def));
  x->code = code;
  x->mode = mode;
  return x;
}

inline bool sequence_insn_p(rtx insn)
{
  return insn && insn->code == INSN && insn_pattern(insn)
         && insn_pattern(insn)->code == SEQUENCE;
}

/* Services of other subsystems that the RTL layer calls.  Until their
   owners exist, rtl/stand-ins.cc holds weak minimal definitions that the
   owners' definitions replace. */
#include "expand/expand.h"
int unconditional_jump_p(rtx insn);
int conditional_jump_p(rtx insn);
void mark_jump_label(rtx pattern, rtx insn, int cross_jump);
void delete_insn_and_dependents(rtx insn);
/* The machine description's splitter: null, a pattern, or a SEQUENCE of
   insns not yet linked. */
rtx split_insn_pattern(rtx pattern, rtx insn);
int is_function_body_block(tree block);
int debug_block_ignorable_p(tree block);
void set_statement_location(const char *file, int line);
int pic_displacement_ok_p(rtx x);
/* The recogniser and the insn-code tables (generated code), operand
   extraction and constraints, control flow. */
int recognize_pattern(rtx pattern, rtx insn, int *clobbers_to_add);
int added_clobbers_hard_reg_p(int code);
void add_clobbers(rtx parallel, int code);
void extract_insn(rtx insn);
int check_operand_constraints(int strictness);
rtx_code swap_condition(rtx_code code);
rtx_code signed_condition(rtx_code code);
machine_mode mode_for_extraction(int kind, int operand);
rtx lowpart_if_representable(machine_mode mode, rtx x);
int insn_exists_for_rtx_code(rtx_code code, machine_mode mode);
rtx pool_constant_value(rtx symbol);
machine_mode pool_constant_mode(rtx symbol);
rtx_code opposite_comparison_code(rtx_code code);
int tree_code_for_rtx_code(rtx_code code);
extern int frame_pointer_required;
void note_temp_slot_address_change(rtx old_address, rtx new_address);
int strict_address_valid_p(machine_mode mode, rtx address);
rtx make_real_constant_rtx(machine_mode mode, ereal_value value);
rtx immed_double_const(int64_t low, int64_t high, machine_mode mode);
/* Assembly output's (output/varasm.cc). */
void make_decl_rtl(tree decl, const char *assembler_name);
/* The current function's stack-slot list (an EXPR_LIST of MEMs). */
rtx *function_stack_slot_list(void);
int64_t alias_set_of_tree(tree t);
int component_ref_addressable_p(tree t);
void mark_mem_readonly_from_tree(rtx mem, tree t);
unsigned ix86_constant_data_alignment(tree t, unsigned align);
tree find_placeholder_object(tree placeholder, tree *cursor);

/* The collector's view of the RTL layer (rtl/rtl-gc.cc). */
void register_rtl_roots(void);

/* The memory-attributes table's hash and equality (rtl/emit-rtl-mem.cc). */
uint32_t mem_attributes_hash(const void *entry);
int mem_attributes_equal(const void *stored, const void *element);

#endif
