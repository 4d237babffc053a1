/* expand/stand-ins.cc: the least of expression and function expansion
   that the RTL layer and the target call before expansion is built.  Each
   definition is marked STAND-IN and goes when the real one lands. */
#include "expand/expand.h"
#include "rtl/rtl-internal.h"
#include "output/output.h"
#include "toplevel/toplevel.h"

/* STAND-IN: Expression expansion: reduce to the mode's width, sign-extended. */
int64_t sign_extend_to_mode_width(int64_t value,
                                  machine_mode mode)
{
  unsigned bits = mode_bits(mode);
  if (bits >= 64)
    return value;
  if (bits == 1)
    return value & 1;
  uint64_t mask = ((uint64_t) 1 << bits) - 1;
  uint64_t v = (uint64_t) value & mask;
  if (v >> (bits - 1))
    v |= ~mask;
  return (int64_t) v;
}

/* STAND-IN: Expression expansion: a plain SET insn at the end of the chain. */
rtx emit_move_insn(rtx destination, rtx source)
{
  return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, destination, source));
}

/* STAND-IN: Expression expansion: the address as it stands. */
rtx make_valid_memory_address(machine_mode, rtx address)
{
  return address;
}

/* STAND-IN: Expression expansion: X plus a constant, folded where X is a constant,
   a sum with a constant term or a symbolic constant. */
rtx add_constant_to_rtx(rtx x, int64_t c)
{
  if (c == 0)
    return x;
  switch (x->code) {
  case CONST_INT:
    return make_shared_const_int(const_int_value(x) + c);
  case SYMBOL_REF: case LABEL_REF:
    return make_rtx_e(CONST, DImode,
                      make_rtx_ee(PLUS, DImode, x, make_shared_const_int(c)));
  case CONST:
    if (rtx_op(x, 0)->code == PLUS && rtx_op(rtx_op(x, 0), 1)->code == CONST_INT)
      return make_rtx_e(CONST, DImode,
                        add_constant_to_rtx(rtx_op(x, 0), c));
    break;
  case PLUS:
    if (rtx_op(x, 1)->code == CONST_INT) {
      int64_t sum = const_int_value(rtx_op(x, 1)) + c;
      if (sum == 0)
        return rtx_op(x, 0);
      return make_rtx_ee(PLUS, (machine_mode) x->mode, rtx_op(x, 0),
                         make_shared_const_int(sum));
    }
    break;
  default:
    break;
  }
  return make_rtx_ee(PLUS, (machine_mode) x->mode, x, make_shared_const_int(c));
}

/* STAND-IN: Function expansion: nothing records temporary slots yet. */
void note_temp_slot_address_change(rtx, rtx)
{
}

/* STAND-IN: Statement expansion: no line notes are recorded yet. */
void set_statement_location(const char *, int)
{
}

/* STAND-IN: Function expansion: no block is the body block yet. */
int is_function_body_block(tree)
{
  return 0;
}

/* STAND-IN: Expression expansion: copies into new pseudos. */
rtx copy_to_new_reg(rtx x)
{
  rtx temp = gen_reg_rtx(rtx_mode_of(x));
  emit_move_insn(temp, x);
  return temp;
}

/* STAND-IN: Expression expansion: X in a register of MODE. */
rtx force_into_reg(machine_mode mode, rtx x)
{
  if (x->code == REG)
    return x;
  rtx temp = gen_reg_rtx(mode);
  emit_move_insn(temp, x);
  return temp;
}

/* STAND-IN: Expression expansion: the MEM as it stands. */
rtx ensure_valid_mem(rtx x)
{
  return x;
}

/* STAND-IN: Expression expansion: no MEM is marked read-only. */
void mark_mem_readonly_from_tree(rtx, tree)
{
}

/* STAND-IN: Expression expansion: no placeholder objects. */
tree find_placeholder_object(tree, tree *)
{
  return nullptr;
}

/* STAND-IN: Function expansion: the function record's stack-slot list. */
rtx *function_stack_slot_list(void)
{
  static rtx none;
  return &none;
}

/* STAND-IN: Expression expansion: the word mode for every extraction operand. */
machine_mode mode_for_extraction(int, int)
{
  return word_machine_mode;
}

/* STAND-IN: Expression expansion: every mode is taken to have a move insn. */
int insn_exists_for_rtx_code(rtx_code, machine_mode)
{
  return 1;
}

/* STAND-IN: Expression expansion: the tree code of the same real arithmetic. */
int tree_code_for_rtx_code(rtx_code code)
{
  switch (code) {
  case PLUS: return PLUS_EXPR;
  case MINUS: return MINUS_EXPR;
  case MULT: return MULT_EXPR;
  case DIV: return RDIV_EXPR;
  case SMIN: return MIN_EXPR;
  case SMAX: return MAX_EXPR;
  default: return LAST_TREE_CODE;
  }
}

/* The operations of the pass sequence and the whole-file step; each
   reports to the sequence's test hook. */

/* STAND-IN: answers 0 until built (function expansion). */
int blocks_attached_when_made(void)
{
  return (int) stand_in_operation("blocks_attached_when_made", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void attach_blocks_to_notes(void)
{
  stand_in_operation("attach_blocks_to_notes", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void rebuild_block_tree(void)
{
  stand_in_operation("rebuild_block_tree", nullptr, 0);
}

/* STAND-IN: does nothing until built (exception handling). */
void finish_eh_region_notes(void)
{
  stand_in_operation("finish_eh_region_notes", nullptr, 0);
}

/* STAND-IN: does nothing until built (exception handling). */
void collect_eh_handler_labels(void)
{
  stand_in_operation("collect_eh_handler_labels", nullptr, 0);
}

/* STAND-IN: answers 0 until built (exception handling). */
int function_never_throws(void)
{
  return (int) stand_in_operation("function_never_throws", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void save_for_inline(int inlinable)
{
  stand_in_operation("save_for_inline", nullptr, inlinable);
}

/* STAND-IN: does nothing until built (function expansion). */
void reset_function_compile_state(void)
{
  stand_in_operation("reset_function_compile_state", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void drop_hard_subreg_sets(void)
{
  stand_in_operation("drop_hard_subreg_sets", nullptr, 0);
}

/* STAND-IN: does nothing until built (the sibling-call pass). */
void run_sibling_call_pass(void)
{
  stand_in_operation("run_sibling_call_pass", nullptr, 0);
}

/* STAND-IN: answers 0 until built (exception handling). */
int exceptions_enabled(int for_cleanups)
{
  return (int) stand_in_operation("exceptions_enabled", nullptr, for_cleanups);
}

/* STAND-IN: does nothing until built (exception handling). */
void lower_exception_handling(void)
{
  stand_in_operation("lower_exception_handling", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void emit_entry_value_copies(void)
{
  stand_in_operation("emit_entry_value_copies", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void mark_pic_register_if_profiled(void)
{
  stand_in_operation("mark_pic_register_if_profiled", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void instantiate_virtual_registers(void)
{
  stand_in_operation("instantiate_virtual_registers", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void purge_addressof(void)
{
  stand_in_operation("purge_addressof", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void warn_uninitialized_variables(void)
{
  stand_in_operation("warn_uninitialized_variables", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void warn_clobbered_arguments(void)
{
  stand_in_operation("warn_clobbered_arguments", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void assign_entry_value_homes(void)
{
  stand_in_operation("assign_entry_value_homes", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void thread_prologue_and_epilogue_insns(void)
{
  stand_in_operation("thread_prologue_and_epilogue_insns", nullptr, 0);
}

/* STAND-IN: does nothing until built (exception handling). */
void prepare_eh_ranges_for_output(void)
{
  stand_in_operation("prepare_eh_ranges_for_output", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void reset_temp_slots(void)
{
  stand_in_operation("reset_temp_slots", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void free_function_parse_data(void)
{
  stand_in_operation("free_function_parse_data", nullptr, 0);
}

/* STAND-IN: does nothing until built (function expansion). */
void free_function_compile_data(void)
{
  stand_in_operation("free_function_compile_data", nullptr, 0);
}

/* STAND-IN: does nothing until built (RTL inlining). */
void compile_saved_inline_function(tree decl)
{
  stand_in_operation("compile_saved_inline_function", decl, 0);
}

/* STAND-IN: RTL inlining gives no reason (the function may be inlined)
   unless a test hook gives one; the sequence asks only once inlining is
   built. */
const char *inline_refusal_reason(tree decl)
{
  /* A test hook answers with the address of the reason text. */
  return (const char *) (intptr_t) stand_in_operation("inline_refusal_reason", decl, 0);
}

/* STAND-IN: no built-in call folds until the built-in functions are built. */
tree fold_builtin_call(tree)
{
  return nullptr;
}

static tree op(tree t, int i) { return tree_operand(t, i); }
static tree size(int64_t n) { return size_constant_of_kind(n, SIZETYPE); }
static bool unsigned_type_p(tree type) { return type && type->f.unsigned_flag; }
static bool integer_cst_p(tree t) { return t && t->code == INTEGER_CST; }

/* The size, mode and signedness of the access EXP itself. */
static void access_size(tree exp, int64_t *bitsize, machine_mode *mode, int *unsignedp)
{
  tree size_tree = nullptr;
  *mode = VOIDmode;
  *unsignedp = 0;
  if (exp->code == COMPONENT_REF) {
    tree field = op(exp, 1);
    size_tree = field->decl.size;
    if (!field->decl.bit_field_flag)
      *mode = decl_mode(field);
    *unsignedp = field->f.unsigned_flag;
  } else if (exp->code == BIT_FIELD_REF) {
    size_tree = op(exp, 1);
    *unsignedp = exp->f.unsigned_flag;
  } else {
    *mode = type_mode(exp->type);
    *unsignedp = unsigned_type_p(exp->type);
    if (*mode == BLKmode)
      size_tree = exp->type->typ.size;
    else
      *bitsize = mode_bits(*mode);
  }
  if (size_tree) {
    if (!int_cst_fits_host_p(size_tree, 1)) {
      *mode = BLKmode;
      *bitsize = -1;
    } else
      *bitsize = (int64_t) int_cst_low(size_tree);
  }
}

/* STAND-IN: until reference expansion is built, component_ref and
   bit_field_ref chains with constant positions, and value-preserving
   conversions around them. */
tree decompose_component_reference(tree exp, int64_t *bitsize, int64_t *bitpos,
                                   tree *offset, machine_mode *mode, int *unsignedp,
                                   int *volatilep)
{
  access_size(exp, bitsize, mode, unsignedp);
  int64_t bytes = 0, bits = 0;
  bool variable = false;
  for (;;) {
    if (exp->code == BIT_FIELD_REF && integer_cst_p(op(exp, 2)))
      bits += (int64_t) int_cst_low(op(exp, 2));
    else if (exp->code == COMPONENT_REF) {
      tree field = op(exp, 1);
      tree off = decl_field_offset(field), bit = decl_field_bit_offset(field);
      if (off && integer_cst_p(off) && bit && integer_cst_p(bit)) {
        bytes += (int64_t) int_cst_low(off);
        bits += (int64_t) int_cst_low(bit);
      } else
        variable = true;
    } else if (exp->code == ARRAY_REF || exp->code == ARRAY_RANGE_REF) {
      tree index = op(exp, 1), elt = exp->type->typ.size;
      if (integer_cst_p(index) && elt && integer_cst_p(elt))
        bits += (int64_t) int_cst_low(index) * (int64_t) int_cst_low(elt);
      else
        variable = true;
    } else if (!(exp->code == NON_LVALUE_EXPR
                 || ((exp->code == NOP_EXPR || exp->code == CONVERT_EXPR)
                     && exp->type && op(exp, 0)->type
                     && type_mode(exp->type) == type_mode(op(exp, 0)->type))))
      break;
    if (exp->f.volatile_flag)
      *volatilep = 1;
    exp = op(exp, 0);
  }
  *bitpos = bytes * 8 + bits;
  *offset = variable ? size(0) : nullptr;
  return exp;
}

/* STAND-IN: sizes are not expanded until expression expansion is built. */
void expand_size_expression(tree)
{
}

/* STAND-IN: the function record's flag until function expansion exists. */
int keep_pending_sizes = 1;

/* STAND-IN: until RTL inlining is built, a declaration of FROM copied
   for the function TO it is inlined into, as the tree inliner needs it. */
tree clone_decl_into_caller(tree decl, tree from, tree to)
{
  tree copy;
  if (decl->code == PARM_DECL || decl->code == RESULT_DECL) {
    copy = make_decl_node(VAR_DECL, decl->decl.name, decl->type);
    copy->f.addressable_flag = decl->f.addressable_flag;
    copy->f.readonly_flag = decl->f.readonly_flag;
    copy->f.volatile_flag = decl->f.volatile_flag;
  } else {
    copy = duplicate_node(decl);
    if (copy->code == LABEL_DECL)
      copy->f.addressable_flag = 0;
  }
  copy->decl.rtl = nullptr;
  copy->decl.abstract_origin = decl->decl.abstract_origin ? decl->decl.abstract_origin : decl;
  copy->f.used_flag = 1;
  if (decl->decl.context == from && !decl->f.static_flag)
    copy->decl.context = to;
  return copy;
}

/* STAND-IN: Expression expansion with the initializer modifier: integers,
   addresses of objects and constants with their offsets, and sums and
   differences of those; null for anything else.  The expression expander
   replaces this. */
rtx expand_initializer_constant(tree exp)
{
  switch (exp->code) {
  case INTEGER_CST:
    return immed_double_const((int64_t) int_cst_low(exp), int_cst_high(exp),
                              type_mode(exp->type));
  case ADDR_EXPR: case FDESC_EXPR: {
    rtx base;
    int64_t offset;
    decode_addr_const(exp, &base, &offset);
    /* An imported object's address is loaded at run time: no constant. */
    if (base->code != SYMBOL_REF && base->code != LABEL_REF)
      return nullptr;
    return add_constant_to_rtx(base, offset);
  }
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR: case VIEW_CONVERT_EXPR:
    return expand_initializer_constant(tree_operand(exp, 0));
  case PLUS_EXPR: case MINUS_EXPR: {
    rtx a = expand_initializer_constant(tree_operand(exp, 0));
    rtx b = expand_initializer_constant(tree_operand(exp, 1));
    if (!a || !b)
      return nullptr;
    if (b->code == CONST_INT)
      return add_constant_to_rtx(a, exp->code == PLUS_EXPR ? const_int_value(b)
                                                          : (int64_t) (0 - (uint64_t) const_int_value(b)));
    if (a->code == CONST_INT && exp->code == PLUS_EXPR)
      return add_constant_to_rtx(b, const_int_value(a));
    if (a->code == CONST)
      a = rtx_op(a, 0);
    if (b->code == CONST)
      b = rtx_op(b, 0);
    return make_rtx_e(CONST, DImode, make_rtx_ee(exp->code == PLUS_EXPR ? PLUS : MINUS,
                                                 DImode, a, b));
  }
  default:
    return nullptr;
  }
}

/* STAND-IN: Expression expansion's forced-label list (an EXPR_LIST of
   labels whose address escapes); empty until expansion records them. */
rtx forced_labels;

/* STAND-IN: The function record's nonlocal-goto handler labels (an
   EXPR_LIST); empty until nonlocal gotos are expanded. */
rtx nonlocal_goto_handler_labels;

/* STAND-IN: Exception lowering forgets the handler that starts at LABEL;
   no handlers exist until exception regions are lowered. */
void forget_handler_at_label(rtx)
{
}

/* STAND-IN: Exception lowering: whether INSN may throw to a handler of
   this function; no insn can until exception regions are lowered. */
int insn_can_throw_locally(rtx)
{
  return 0;
}

/* STAND-IN: Exception lowering: the handler labels INSN may reach (an
   EXPR_LIST the caller releases); none until regions are lowered. */
rtx reachable_handler_labels(rtx)
{
  return nullptr;
}

/* STAND-IN: The function record's bit: the function has a computed
   jump (set by the graph builder). */
int function_has_computed_jump;

/* STAND-IN: Function expansion: one zero-filled function record, until the
   real record with its allocation and release exists. */
static function_record stand_in_function_record;
function_record *current_function_record = &stand_in_function_record;

/* STAND-IN: Function expansion: the flag the stack-pointer analysis sets. */
int current_function_sp_is_unchanging;

/* STAND-IN: Function expansion: the record's frame offset. */
int64_t current_frame_size(void)
{
  return current_function_record->frame_offset;
}

/* STAND-IN: Function expansion: a slot below the frame pointer, at the
   frame's running size rounded to the slot's alignment; no slot list. */
rtx allocate_stack_slot(machine_mode mode, int64_t size, int align)
{
  int64_t bytes_align = align > 0 ? align / 8 : 8;
  int64_t &frame = current_function_record->frame_offset;
  frame = (frame + size + bytes_align - 1) / bytes_align * bytes_align;
  rtx address = make_rtx_ee(PLUS, DImode, frame_pointer_rtx(), make_shared_const_int(-frame));
  return make_mem_rtx(mode, address);
}

/* STAND-IN: Operation tables: a plain SET of the operation; the real one
   goes through the operation table's expander for CODE and MODE. */
rtx expand_simple_binop(machine_mode mode, rtx_code code, rtx op0, rtx op1, rtx target,
                        int, int)
{
  if (!target)
    target = gen_reg_rtx(mode);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, target, make_rtx_ee(code, mode, op0, op1)));
  return target;
}

/* STAND-IN: Operation tables: as expand_simple_binop, for one operand. */
rtx expand_simple_unop(machine_mode mode, rtx_code code, rtx op0, rtx target, int)
{
  if (!target)
    target = gen_reg_rtx(mode);
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, target, make_rtx_e(code, mode, op0)));
  return target;
}

/* STAND-IN: Expression expansion: a SET of the comparison itself into
   TARGET's mode; the real one emits the compare and the set-on-condition. */
rtx emit_flag_from_comparison(rtx target, rtx_code code, rtx op0, rtx op1,
                              machine_mode, int, int)
{
  machine_mode mode = (machine_mode) target->mode;
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, target, make_rtx_ee(code, mode, op0, op1)));
  return target;
}
