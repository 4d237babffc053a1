/* expand/function-instantiate.cc: the replacement of the five virtual
   registers by hard registers plus offsets in every insn, note, call
   usage list, parameter arrival slot and declaration. */
#include "expand/expand.h"

#include "config/i386/i386.h"
#include "base/base.h"

/* Offsets of the virtual registers 53 .. 57 for the current function. */
static int64_t virtual_register_offsets[5];

static const shared_register_slot virtual_register_bases[5] = {
  SHARED_ARG_POINTER, SHARED_FRAME_POINTER, SHARED_STACK_POINTER, SHARED_STACK_POINTER,
  SHARED_ARG_POINTER,
};

rtx virtual_register_replacement(rtx x, int64_t *offset)
{
  for (int i = 0; i < 5; i++)
    if (x == shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS + i]) {
      *offset = virtual_register_offsets[i];
      return shared_register_rtxes[virtual_register_bases[i]];
    }
  return nullptr;
}

static bool virtual_p(rtx x)
{
  int64_t offset;
  return x && x->code == REG && virtual_register_replacement(x, &offset);
}

/* VALUE computed into an operand by insns placed before OBJECT. */
static rtx operand_before(rtx value, rtx object)
{
  begin_sequence();
  rtx temp = force_rtx_to_operand(value, nullptr);
  rtx insns = current_first_insn();
  finish_sequence();
  if (insns)
    emit_insn_chain_preceding(insns, object);
  return temp;
}

static int addressof_found(rtx *location, void *)
{
  return *location && (*location)->code == ADDRESSOF;
}

/* OBJECT is an insn that no pattern matches while it holds an ADDRESSOF
   (a compare of a register's address with memory, say): the machine
   takes it only once the ADDRESSOF is resolved, and the resolution makes
   the insn valid again, so a change here need not be validated now. */
static bool awaiting_addressof_p(rtx object)
{
  if (!object || (object->code != INSN && object->code != JUMP_INSN && object->code != CALL_INSN))
    return false;
  if (!walk_rtx_tree(&insn_pattern(object), addressof_found, nullptr))
    return false;
  insn_icode(object) = -1;
  return insn_not_valid_p(object);
}

/* Replaces *LOCATION by NEW_RTX in OBJECT, directly or throughout the
   insn; neither accepted is an internal error, unless the insn is not
   valid anyway until its ADDRESSOF goes. */
static void replace_or_abort(rtx *location, rtx new_rtx, rtx object)
{
  rtx old = *location;
  if (validate_change(object, location, new_rtx, 0))
    return;
  if (object && replace_in_insn_validated(old, new_rtx, object))
    return;
  if (awaiting_addressof_p(object)) {
    *location = new_rtx;
    insn_icode(object) = -1;
    return;
  }
  abort_with_location("function", __LINE__, "instantiate_virtual_regs_1");
}

/* A SET of a virtual register (a nonlocal goto restoring the frame). */
static bool instantiate_virtual_set(rtx x, rtx object, int extra)
{
  int64_t offset;
  rtx base = virtual_register_replacement(set_dest(x), &offset);
  offset = -offset;
  rtx src = copy_rtx(set_src(x));
  instantiate_virtual_regs_1(&src, nullptr, 0);
  if (src->code != REG && src->code != PLUS)
    abort_with_location("function", __LINE__, "instantiate_virtual_regs_1");
  begin_sequence();
  if (src->code == PLUS)
    src = force_rtx_to_operand(src, nullptr);
  rtx value = force_rtx_to_operand(add_constant_to_rtx(src, offset), nullptr);
  rtx insns = current_first_insn();
  finish_sequence();
  if (insns)
    emit_insn_chain_preceding(insns, object);
  set_dest(x) = base;
  if (!validate_change(object, &set_src(x), value, 0) || !extra)
    abort_with_location("function", __LINE__, "instantiate_virtual_regs_1");
  return true;
}

/* A PLUS with a constant second operand over a virtual register. */
static bool instantiate_virtual_plus(rtx *location, rtx object, int extra, rtx **restart)
{
  rtx x = *location;
  rtx first = rtx_op(x, 0);
  rtx new_base = nullptr;
  int64_t offset = 0;
  if (first->code == PLUS) {
    if (!virtual_p(rtx_op(first, 0))) {
      *restart = &rtx_op(x, 0);
      return true;
    }
    instantiate_virtual_regs_1(&rtx_op(first, 1), object, extra);
    rtx hard = virtual_register_replacement(rtx_op(first, 0), &offset);
    new_base = make_rtx_ee(PLUS, DImode, hard, rtx_op(first, 1));
  } else if (virtual_p(first)) {
    new_base = virtual_register_replacement(first, &offset);
  } else {
    if (first->code != REG)
      *restart = &rtx_op(x, 0);
    return true;
  }
  rtx old_first = first;
  int64_t new_offset = const_int_value(rtx_op(x, 1)) + offset;
  if (new_offset == 0 && validate_change(object, location, new_base, 0))
    return true;
  bool ok;
  if (new_offset == 0) {
    ok = validate_change(object, &rtx_op(x, 0), new_base, 0);
  } else {
    rtx_op(x, 0) = new_base;
    ok = validate_change(object, &rtx_op(x, 1), make_shared_const_int(new_offset), 0);
  }
  if (ok)
    return true;
  if (!extra) {
    rtx_op(x, 0) = old_first;
    return false;
  }
  rtx_op(x, 0) = new_base;
  rtx temp = gen_reg_rtx(DImode);
  if (validate_change(object, &rtx_op(x, 1), temp, 0)) {
    emit_insn_preceding(make_rtx_ee(SET, VOIDmode, temp, make_shared_const_int(new_offset)),
                        object);
    return true;
  }
  rtx_op(x, 0) = old_first;
  rtx sum = operand_before(add_constant_to_rtx(new_base, new_offset), object);
  replace_or_abort(location, sum, object);
  return true;
}

/* A virtual REG on its own. */
static bool instantiate_virtual_reg(rtx *location, rtx object, int extra)
{
  int64_t offset;
  rtx hard = virtual_register_replacement(*location, &offset);
  if (!hard)
    return true;
  rtx replacement = add_constant_to_rtx(hard, offset);
  if (validate_change(object, location, replacement, 0))
    return true;
  if (!extra)
    return false;
  replace_or_abort(location, operand_before(replacement, object), object);
  return true;
}

/* The frame, argument and hard frame pointers, alone or plus a
   constant: an address already in its final form. */
static bool fixed_base_address_p(rtx a)
{
  auto fixed = [](rtx r) {
    return r == arg_pointer_rtx() || r == hard_frame_pointer_rtx() || r == frame_pointer_rtx();
  };
  if (constant_rtx_p(a) || fixed(a))
    return true;
  return a->code == PLUS && fixed(rtx_op(a, 0)) && constant_rtx_p(rtx_op(a, 1));
}

static bool shareable_virtual_address_p(rtx a)
{
  rtx vars = shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  rtx incoming = shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS];
  auto base = [&](rtx r) { return r == vars || r == incoming; };
  return base(a) || (a->code == PLUS && base(rtx_op(a, 0)) && constant_rtx_p(rtx_op(a, 1)));
}

/* A MEM: true when done; otherwise *RESTART is its address. */
static bool instantiate_virtual_mem(rtx *location, rtx object, rtx **restart)
{
  rtx x = *location;
  rtx a = mem_address(x);
  if (fixed_base_address_p(a))
    return true;
  if (shareable_virtual_address_p(a)) {
    if (instantiate_virtual_regs_1(&mem_address(x), object ? object : x, 0))
      return true;
    x = copy_rtx_top_level(x);
    *location = x;
  }
  *restart = &mem_address(x);
  return true;
}

static bool instantiate_use_or_clobber(rtx x, rtx object, rtx **restart)
{
  rtx *op = &rtx_op(x, 0);
  if ((*op)->code == MEM && instantiate_virtual_regs_1(&mem_address(*op), *op, 0))
    return true;
  if ((*op)->code == REG && instantiate_virtual_regs_1(op, object, 0))
    return true;
  *op = copy_rtx_top_level(*op);
  *restart = op;
  return true;
}

/* Codes whose walk instantiates operand 1 (unless null or constant) and
   restarts on operand 0. */
static bool binary_walk_code_p(rtx_code code)
{
  switch (code) {
  case EXPR_LIST: case CALL: case COMPARE: case MINUS: case MULT: case DIV: case MOD:
  case UDIV: case UMOD: case AND: case IOR: case XOR: case ASHIFT: case ROTATE:
  case ASHIFTRT: case LSHIFTRT: case ROTATERT: case NE: case EQ: case GE: case GT:
  case LE: case LT: case GEU: case GTU: case LEU: case LTU: case PLUS:
    return true;
  default:
    return false;
  }
}

static bool unary_walk_code_p(rtx_code code)
{
  switch (code) {
  case PREFETCH: case SUBREG: case STRICT_LOW_PART: case NEG: case NOT: case PRE_DEC:
  case PRE_INC: case POST_DEC: case POST_INC: case SIGN_EXTEND: case ZERO_EXTEND:
  case TRUNCATE: case FLOAT_EXTEND: case FLOAT_TRUNCATE: case FLOAT: case FIX:
  case UNSIGNED_FLOAT: case UNSIGNED_FIX: case ABS: case SQRT: case FFS:
    return true;
  default:
    return false;
  }
}

static bool instantiate_operands(rtx x, rtx object, int extra)
{
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      if (!instantiate_virtual_regs_1(&rtx_op(x, i), object, extra))
        return false;
    } else if (format[i] == 'E' && rtx_vec_op(x, i)) {
      rtx_vector *v = rtx_vec_op(x, i);
      for (int j = 0; j < v->count; j++)
        if (!instantiate_virtual_regs_1(&v->elem[j], object, extra))
          return false;
    }
  }
  return true;
}

/* One step of the walk; true or false ends it, a set *RESTART goes on
   with that location. */
static bool instantiate_step(rtx *location, rtx object, int extra, rtx **restart)
{
  rtx x = *location;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case CODE_LABEL: case ASM_INPUT: case ADDR_VEC: case ADDR_DIFF_VEC: case RETURN:
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case PC:
  case SYMBOL_REF: case CC0:
    return true;
  case SET:
    if (virtual_p(set_dest(x)))
      return instantiate_virtual_set(x, object, extra);
    if (!instantiate_virtual_regs_1(&set_dest(x), object, extra))
      return false;
    *restart = &set_src(x);
    return true;
  case MEM:
    return instantiate_virtual_mem(location, object, restart);
  case USE: case CLOBBER:
    return instantiate_use_or_clobber(x, object, restart);
  case REG:
    return instantiate_virtual_reg(location, object, extra);
  case ADDRESSOF:
    if (rtx_op(x, 0)->code == REG)
      return true;
    if (rtx_op(x, 0)->code == MEM) {
      instantiate_virtual_regs_1(&mem_address(rtx_op(x, 0)), nullptr, 0);
      return true;
    }
    return instantiate_operands(x, object, extra);
  default:
    break;
  }
  if (code == PLUS && rtx_op(x, 1)->code == CONST_INT)
    return instantiate_virtual_plus(location, object, extra, restart);
  if (binary_walk_code_p(code)) {
    rtx *second = &rtx_op(x, 1);
    if (*second && !constant_rtx_p(*second)
        && !instantiate_virtual_regs_1(second, object, extra))
      return false;
    *restart = &rtx_op(x, 0);
    return true;
  }
  if (unary_walk_code_p(code)) {
    *restart = &rtx_op(x, 0);
    return true;
  }
  return instantiate_operands(x, object, extra);
}

bool instantiate_virtual_regs_1(rtx *location, rtx object, int extra_insns_allowed)
{
  for (;;) {
    if (!*location)
      return true;
    rtx *restart = nullptr;
    bool result = instantiate_step(location, object, extra_insns_allowed, &restart);
    if (!restart)
      return result;
    location = restart;
  }
}

/* ---- Declarations ---- */

/* Whether ADDRESS is valid for every integer and float mode up to SIZE
   bytes.  ONCE: the answer is the same for every mode, so the first mode
   asked answers for all. */
static bool address_valid_up_to_modes(rtx address, int64_t size, bool once)
{
  const machine_mode starts[2] = {QImode, QFmode};
  for (machine_mode start : starts)
    for (machine_mode m = start; m != VOIDmode && (int64_t) mode_bytes(m) <= size;
         m = mode_wider(m)) {
      if (!address_ok_for_mode_p(m, address))
        return false;
      if (once)
        return true;
    }
  return true;
}

/* The machine's legitimacy test reads the mode only for its trace, and
   an ADDRESSOF is valid in any mode: without the trace, one mode asked
   answers for all (a declaration's address is asked for up to nine).
   The checking build asks every mode as well and compares. */
static bool address_valid_up_to(rtx address, int64_t size)
{
  bool once =
      rtl_upper_services->address_is_legitimate == ix86_address_is_legitimate && !debug_addr_option;
  bool valid = address_valid_up_to_modes(address, size, once);
#if ZORB_CHECKING
  if (once && valid != address_valid_up_to_modes(address, size, false))
    abort_with_location("function", __LINE__, "instantiate_one_declaration");
#endif
  return valid;
}

void instantiate_one_declaration(rtx x, int64_t size, int valid_only)
{
  if (!x || x->code != MEM)
    return;
  rtx a = mem_address(x);
  if (constant_rtx_p(a) || (a->code == ADDRESSOF && rtx_op(a, 0)->code == REG))
    return;
  if (a->code == REG && !virtual_p(a))
    return;
  if (valid_only)
    a = copy_rtx(a);
  instantiate_virtual_regs_1(&a, nullptr, 0);
  if (valid_only && size >= 0 && !address_valid_up_to(a, size))
    return;
  mem_address(x) = a;
}

static int64_t decl_size_bytes(tree decl)
{
  return type_size_bytes_int(decl->type);
}

void instantiate_block_declaration_rtl(tree block, int valid_only)
{
  for (; block; block = block->chain) {
    for (tree v = block->block.vars; v; v = v->chain)
      if (v->decl.rtl)
        instantiate_one_declaration(v->decl.rtl, decl_size_bytes(v), valid_only);
    instantiate_block_declaration_rtl(block->block.subblocks, valid_only);
  }
}

void instantiate_declaration_rtl(tree function, int valid_only)
{
  for (tree p = function->decl.arguments; p; p = p->chain) {
    int64_t size = decl_size_bytes(p);
    instantiate_one_declaration(p->decl.rtl, size, valid_only);
    rtx incoming = p->decl.u2.incoming_rtl;
    if (incoming) {
      int64_t mode_size = (int64_t) mode_bytes(rtx_mode_of(incoming));
      instantiate_one_declaration(incoming, size > mode_size ? size : mode_size, valid_only);
    }
  }
  tree block = function->decl.initial;
  if (block && block->code == BLOCK) {
    for (tree v = block->block.vars; v; v = v->chain)
      if (v->decl.rtl)
        instantiate_one_declaration(v->decl.rtl, decl_size_bytes(v), valid_only);
    instantiate_block_declaration_rtl(block->block.subblocks, valid_only);
  }
}

/* ---- The pass ---- */

static void compute_virtual_register_offsets(void)
{
  int64_t dynamic = 0;
  if (target_flag_word & MASK_ACCUMULATE_OUTGOING_ARGS)
    dynamic = current_function_record->outgoing_argument_bytes;
  int64_t offsets[5] = {0, 0, dynamic, 0, 0};
  for (int i = 0; i < 5; i++)
    virtual_register_offsets[i] = offsets[i];
}

#if ZORB_CHECKING
static int virtual_or_mark_found(rtx *location, void *)
{
  rtx x = *location;
  return x && (x->code == USE || x->code == CLOBBER || virtual_p(x));
}
#endif

/* Whether the unsharing just before noted INSN as reaching no virtual
   register and no USE or CLOBBER: its walk would change nothing (a CALL
   is walked anyway, for its usage list, which unsharing does not visit).
   The checking build looks for them itself.  The mark is cleared. */
static bool passed_over_p(rtx insn)
{
  bool noted = insn_noted_for_instantiation_p(insn);
  insn->used = 0;
  if (noted || insn->code == CALL_INSN)
    return false;
#if ZORB_CHECKING
  if (walk_rtx_tree(&insn_pattern(insn), virtual_or_mark_found, nullptr)
      || walk_rtx_tree(&insn_reg_notes(insn), virtual_or_mark_found, nullptr))
    abort_with_location("function", __LINE__, "instantiate_virtual_registers");
#endif
  return true;
}

/* NOTED: the unsharing just before left its note in every insn. */
static void instantiate_function(tree function, rtx first, bool noted)
{
  function_record *f = current_function_record;
  if (!f)
    return;
  compute_virtual_register_offsets();
  instantiate_declaration_rtl(function, 1);
  allow_volatile_mem_operands();
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    rtx_code code = rtx_code_of(insn);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN)
      continue;
    if (noted && passed_over_p(insn))
      continue;
    instantiate_virtual_regs_1(&insn_pattern(insn), insn, 1);
    if (insn_reg_notes(insn)) /* the walk returns at once from a null root */
      instantiate_virtual_regs_1(&insn_reg_notes(insn), nullptr, 0);
    if (code == CALL_INSN)
      instantiate_virtual_regs_1(&call_usage(insn), nullptr, 0);
  }
  if (f->parameter_stack_slots)
    for (uint32_t i = 0; i < f->parameter_register_limit; i++)
      if (f->parameter_stack_slots[i])
        instantiate_virtual_regs_1(&f->parameter_stack_slots[i], nullptr, 0);
  instantiate_declaration_rtl(function, 0);
  variables_instantiated = 1;
}

void instantiate_virtual_registers(tree function, rtx first)
{
  instantiate_function(function, first, false);
}

void unshare_and_instantiate(tree function, rtx first)
{
  unshare_function_rtl(function, first);
  instantiate_function(function, first, true);
}
