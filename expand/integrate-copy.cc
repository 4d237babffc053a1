/* Copying for inlined bodies: insns and rtxes of a saved function copied
   through a remap record, and its declarations and blocks cloned for the
   function they are inlined into. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "generated/insn-emit.h"
#include "rtl/rtl-internal.h"

// Parameters and the result turn into plain VAR_DECLs, since in the function they are inlined into
// they are ordinary variables; any other declaration is duplicated whole. The clone starts without
// RTL, and the code that asked for it gives it a location of its own.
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
    /* The copy must not share the front end's data with the original. */
    language_hooks->copy_decl_extra(copy);
    if (copy->code == LABEL_DECL)
      copy->f.addressable_flag = 0;
  }
  copy->decl.rtl = nullptr;
  // The origin is followed one step so that it names the first declaration and not an intermediate
  // copy: if B was cloned from A, a clone of B records A.
  copy->decl.abstract_origin = decl->decl.abstract_origin ? decl->decl.abstract_origin : decl;
  copy->f.used_flag = 1;
  // Only a non-static declaration that belongs to FROM moves to TO. A static one is still a single
  // object shared by all copies, so its context is left alone.
  if (decl->decl.context == from && !decl->f.static_flag)
    copy->decl.context = to;
  return copy;
}

/* ---- Labels and registers of the copy ---- */

rtx remapped_label(inline_remap_record *map, int number)
{
  if (number < 0 || number >= map->label_map_size)
    abort_with_location("integrate", __LINE__, "remapped_label");
  // Labels are made on demand, so a jump copied before its label and the label copied later both
  // end up with the same new label, whichever is met first.
  if (!map->label_map[number])
    map->label_map[number] = new_code_label();
  return map->label_map[number];
}

/* The number of a code label or of the note a deleted label became. */
static int label_number_of(rtx label)
{
  if (label->code == CODE_LABEL)
    return label_number(label);
  return note_extra(label);
}

/* A new pseudo standing for the callee's pseudo ORIG. */
static rtx new_pseudo_like(rtx orig, inline_remap_record *map)
{
  rtx reg = gen_reg_rtx(rtx_mode_of(orig));
  reg->volatil = orig->volatil;
  reg->in_struct = orig->in_struct;
  reg->unchanging = orig->unchanging;
  // A register known to hold a pointer stays so marked, with the alignment recorded under the
  // callee's register number; the new number has no entry in that table.
  if (orig->frame_related)
    mark_pointer_register(reg, map->pointer_alignments[reg_number(orig)]);
  return reg;
}

/* A stack area of SIZE bytes in the caller standing for one of the
   callee's frame areas; the pseudo holding its address (plus SIZE when
   HIGH_END) has that address as its equivalence everywhere. */
static rtx frame_area_register(inline_remap_record *map, int64_t size, bool high_end)
{
  // The address is computed in a sequence of its own and placed after the insertion point, not
  // where the copying happens to be. The first copied insn that needs the area may sit on a
  // branch, while later users on other paths rely on the same register.
  begin_sequence();
  rtx area = allocate_stack_temp(BLKmode, size, 1);
  rtx address = mem_address(area);
  // With a size of 48 and an area at A the register holds A + 48, so a callee reference to the
  // register minus 8 lands at A + 40, inside the area.
  if (high_end)
    address = add_constant_to_rtx(address, size);
  rtx reg = force_into_reg(machine_pointer_mode, force_rtx_to_operand(address, nullptr));
  mark_pointer_register(reg, 64);
  set_equivalence(map, reg, address, ~0u);
  // The insns must be picked up before finish_sequence returns to the outer chain. A null result
  // means that no insn was needed to form the address.
  rtx seq = current_first_insn();
  finish_sequence();
  if (seq)
    emit_insns_after(seq, map->insertion_point);
  return reg;
}

// The alignment is kept in bits and the size in bytes. A frame of 20 bytes with an alignment of 64
// bits gives align 8 and (20 + 7) / 8 * 8 = 24. An alignment below 8 bits becomes 0 and leaves the
// size as it is, which also avoids dividing by zero.
static int64_t rounded_frame_size(function_record *f)
{
  int64_t size = function_frame_size(f);
  int64_t align = f->needed_stack_alignment / 8;
  if (align > 0)
    size = (size + align - 1) / align * align;
  return size;
}

// Without an inline target the register keeps its own number. With one, the target takes its
// place, narrowed to its low part when the modes differ; a BLKmode target has no such low part and
// is returned unchanged.
static rtx copy_function_value_register(rtx orig, inline_remap_record *map)
{
  rtx target = map->inline_target;
  if (!target)
    return function_value_flag_matters ? fresh_reg_rtx(rtx_mode_of(orig), reg_number(orig)) : orig;
  if (rtx_mode_of(target) != BLKmode && rtx_mode_of(orig) != rtx_mode_of(target))
    return gen_lowpart(rtx_mode_of(orig), target);
  return target;
}

// Pseudos are replaced through reg_map, filled at first use so that each callee pseudo has one
// counterpart per map. The two frame registers get a stack area instead, the function-value
// register its target, and other registers are shared with the original.
static rtx copy_register(rtx orig, inline_remap_record *map)
{
  function_record *f = inlining_source_record;
  int regno = reg_number(orig);
  // While integrating, the callee's internal argument pointer must stand for the copied argument
  // block, so it is kept away from the ordinary pseudo path, which would give it an unrelated new
  // register.
  bool arg_pointer = map->integrating && f && orig == f->internal_argument_pointer;
  if (regno > LAST_VIRTUAL_REGNO && !arg_pointer) {
    if (regno >= map->reg_map_size)
      abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
    if (!map->reg_map[regno])
      map->reg_map[regno] = new_pseudo_like(orig, map);
    return map->reg_map[regno];
  }
  // This test comes before the frame cases so that an area is allocated just once; later
  // references find the register stored by the first.
  if (regno < map->reg_map_size && map->reg_map[regno])
    return map->reg_map[regno];
  if (regno == VIRTUAL_STACK_VARS_REGNUM && f)
    return map->reg_map[regno] = frame_area_register(map, rounded_frame_size(f), true);
  if ((regno == VIRTUAL_INCOMING_ARGS_REGNUM || arg_pointer) && f)
    return map->reg_map[regno] = frame_area_register(map, f->argument_block_bytes, false);
  if (orig->integrated)
    return copy_function_value_register(orig, map);
  return orig;
}

/* ---- Copying an rtx ---- */

static rtx copy_addressof(rtx orig, inline_remap_record *map)
{
  // The operand is copied first because that may itself fill the reg_map entry of the register
  // whose number is looked up below.
  rtx operand = copy_rtx_and_substitute(rtx_op(orig, 0), map, 0);
  int regno = rtx_int_op(orig, 1);
  int new_regno = regno;
  // Operand 1 of an ADDRESSOF is a bare register number that the substitution of operands does not
  // reach, so it is translated by hand. The entry is used only if it is a REG, as anything else
  // has no number to give.
  if (regno < map->reg_map_size && map->reg_map[regno] && map->reg_map[regno]->code == REG) {
    new_regno = reg_number(map->reg_map[regno]);
  } else if (regno > LAST_VIRTUAL_REGNO) {
    if (regno >= map->reg_map_size)
      abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
    /* The callee's register for the number; its table entry may since
       have become the stack slot the variable moved to. */
    rtx model = map->callee_reg_rtxes[regno];
    if (!model || model->code != REG)
      model = rtx_op(orig, 0)->code == REG ? rtx_op(orig, 0) : nullptr;
    rtx reg = model ? new_pseudo_like(model, map) : gen_reg_rtx(rtx_mode_of(rtx_op(orig, 0)));
    // Recording the register makes later references to the same callee number agree with the
    // number stored in this ADDRESSOF.
    map->reg_map[regno] = reg;
    new_regno = reg_number(reg);
  }
  rtx copy = make_rtx_eit(ADDRESSOF, rtx_mode_of(orig), operand, new_regno, rtx_tree_op(orig, 2));
  return copy;
}

// The volatil flag marks a reference to a label of a containing function. Such a label is not part
// of the copied body and is kept, while a local one is mapped to its new label.
static rtx copy_label_ref(rtx orig, inline_remap_record *map)
{
  rtx label = label_ref_label(orig);
  bool nonlocal = orig->volatil;
  rtx target = nonlocal ? label : remapped_label(map, label_number_of(label));
  rtx copy = make_rtx_u00(LABEL_REF, rtx_mode_of(orig), target);
  copy->in_struct = orig->in_struct;
  int number = label_number_of(label);
  // After inlining, a nonlocal label may belong to the very function now being compiled. With
  // labels 20 up to but not including 50 in that function, a reference to 30 loses the flag and
  // one to 12 keeps it.
  bool outside = number < function_first_label_number() || number >= label_number_limit();
  copy->volatil = nonlocal && outside;
  // A nonlocal reference that has become local is counted as a call, even though no call insn is
  // emitted for it here.
  if (nonlocal && !copy->volatil)
    current_function_record->call_count++;
  return copy;
}

/* A constant of the callee's pool placed in the caller's pool: its
   address, or the constant itself when the copy is no longer constant
   (WANT_MEM: the pool MEM rather than the address). */
static rtx copy_pool_constant(rtx symbol, inline_remap_record *map, bool want_mem)
{
  // The symbol means something only in the pool it came from: the callee's when integrating,
  // otherwise that of the current function.
  function_record *pool_owner = map->integrating ? inlining_source_record : current_function_record;
  rtx constant = pool_constant_value_in(pool_owner, symbol);
  machine_mode mode = pool_constant_mode_in(pool_owner, symbol);
  // The pool value can itself mention labels or other pool symbols, so it has to go through the
  // substitution before it is entered again.
  constant = copy_rtx_and_substitute(constant, map, 0);
  if (want_mem && !constant_rtx_p(constant))
    return constant;
  rtx mem = place_in_constant_pool(mode, constant);
  return want_mem ? ensure_valid_mem(mem) : mem_address(mem);
}

// The unchanging flag marks a symbol as a constant-pool address; other symbols are shared. Within
// one function the pool entry can be reused as well, unless it holds a LABEL_REF, whose label is
// replaced in the copy and so needs a new entry.
static rtx copy_symbol_ref(rtx orig, inline_remap_record *map)
{
  if (!orig->unchanging)
    return orig;
  if (map->integrating)
    return copy_pool_constant(orig, map, false);
  rtx constant = pool_constant_value_in(current_function_record, orig);
  if (constant->code == LABEL_REF)
    return copy_pool_constant(orig, map, false);
  return orig;
}

// An asm with several outputs holds several ASM_OPERANDS that share one operand vector, and their
// copies must share one too. A null result means that this vector has not been recorded for the
// current insn, and copy_asm_or_fields then makes the copy.
static rtx copy_asm_operands(rtx orig, inline_remap_record *map)
{
  if (map->orig_asm_operands_vector && rtx_vec_op(orig, 3) == map->orig_asm_operands_vector) {
    rtx copy = make_rtx_ssiEEsi(ASM_OPERANDS, rtx_mode_of(orig), rtx_str_op(orig, 0),
                                rtx_str_op(orig, 1), rtx_int_op(orig, 2),
                                map->copy_asm_operands_vector,
                                map->copy_asm_constraints_vector, rtx_str_op(orig, 5),
                                rtx_int_op(orig, 6));
    copy->volatil = orig->volatil;
    return copy;
  }
  return nullptr;
}

// The MEM around the called address is rebuilt here instead of going through copy_mem, which would
// clear its unchanging flag during inlining and could replace a pool reference by the constant
// itself.
static rtx copy_call(rtx orig, inline_remap_record *map)
{
  rtx mem = rtx_op(orig, 0);
  rtx address = copy_rtx_and_substitute(mem_address(mem), map, 0);
  rtx new_mem = make_mem_rtx(rtx_mode_of(mem), address);
  mem_attrs(new_mem) = mem_attrs(mem);
  new_mem->volatil = mem->volatil;
  new_mem->in_struct = mem->in_struct;
  new_mem->unchanging = mem->unchanging;
  return make_rtx_ee(CALL, rtx_mode_of(orig), new_mem,
                     copy_rtx_and_substitute(rtx_op(orig, 1), map, 0));
}

/* The offset of the frame register's area: its equivalence is the
   register itself or the register plus a CONST_INT. */
static int64_t frame_register_offset(inline_remap_record *map, rtx reg)
{
  rtx equiv = reg_number(reg) < map->equiv_size ? map->equivs[reg_number(reg)].value : nullptr;
  if (equiv && equiv->code == REG)
    return 0;
  // The constant is signed: an equivalence of a register plus -16 gives -16, and copy_set then
  // stores its source plus 16. A register with no recorded equivalence ends in the abort below.
  if (equiv && equiv->code == PLUS && rtx_op(equiv, 1)->code == CONST_INT)
    return const_int_value(rtx_op(equiv, 1));
  abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
}

static rtx copy_set(rtx orig, inline_remap_record *map)
{
  rtx dest = set_dest(orig);
  // The destination stays the frame register itself and the correction goes into the source.
  // Mapping the destination would set the pseudo that stands for the callee's area and leave the
  // real register untouched.
  if (dest->code == REG && (reg_number(dest) == VIRTUAL_STACK_VARS_REGNUM
                            || reg_number(dest) == VIRTUAL_INCOMING_ARGS_REGNUM)) {
    rtx mapped = copy_rtx_and_substitute(dest, map, 0);
    if (mapped->code != REG)
      abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
    int64_t offset = frame_register_offset(map, mapped);
    rtx src = copy_rtx_and_substitute(set_src(orig), map, 0);
    return make_rtx_ee(SET, VOIDmode, dest,
                       force_rtx_to_operand(add_constant_to_rtx(src, -offset), nullptr));
  }
  // The destination is copied as a written operand, which lets a MEM there keep its unchanging
  // flag; the source is copied as a read.
  return make_rtx_ee(SET, rtx_mode_of(orig), copy_rtx_and_substitute(dest, map, 1),
                     copy_rtx_and_substitute(set_src(orig), map, 0));
}

static rtx copy_mem(rtx orig, inline_remap_record *map, int for_lhs)
{
  rtx address = mem_address(orig);
  // A load from the callee's pool cannot keep its address, so it becomes a load from the current
  // function's pool, or the bare value if that is no longer constant.
  if (map->integrating && address->code == SYMBOL_REF && address->unchanging)
    return copy_pool_constant(address, map, true);
  rtx copy = make_mem_rtx(rtx_mode_of(orig), copy_rtx_and_substitute(address, map, 0));
  mem_attrs(copy) = mem_attrs(orig);
  copy->volatil = orig->volatil;
  copy->in_struct = orig->in_struct;
  copy->unchanging = orig->unchanging;
  copy->frame_related = orig->frame_related;
  // Memory the callee only reads may well be written by the function around the inlined body, for
  // example to set up an argument. A read must therefore not claim that it never changes.
  if (inlining_source_record && !for_lhs)
    copy->unchanging = 0;
  tree expr = mem_expr(copy);
  // An expression that dereferences a callee parameter would describe this memory in terms of a
  // declaration that does not exist in the caller, so it is dropped.
  if (inlining_source_record && expr && expr->code == INDIRECT_REF
      && tree_operand(expr, 0)->code == PARM_DECL)
    assign_mem_expr(copy, nullptr);
  return copy;
}

/* Field by field: same code, mode and flags, operands copied. */
static rtx copy_fields(rtx orig, inline_remap_record *map, int for_lhs)
{
  rtx copy = alloc_rtx_node((rtx_code) orig->code);
  copy->mode = orig->mode;
  copy->in_struct = orig->in_struct;
  copy->volatil = orig->volatil;
  copy->unchanging = orig->unchanging;
  // The format string gives one letter per operand and decides whether it is copied recursively,
  // translated as an insn reference, or taken over as plain data.
  const char *format = rtx_format(orig->code);
  for (int i = 0; format[i]; i++)
    switch (format[i]) {
    case '0':
      copy->fld[i] = orig->fld[i];
      break;
    case 'e':
      rtx_op(copy, i) = copy_rtx_and_substitute(rtx_op(orig, i), map, for_lhs);
      break;
    // A reference to an insn resolves through insn_map and is null if that insn lies outside the
    // mapped range, was dropped, or has not been copied yet. This is why register notes wait until
    // the whole chain is copied.
    case 'u': {
      rtx old = rtx_op(orig, i);
      rtx mapped = nullptr;
      if (old && insn_uid(old) >= map->min_insnno && insn_uid(old) <= map->max_insnno)
        mapped = map->insn_map[insn_uid(old)];
      rtx_op(copy, i) = mapped;
      break;
    }
    case 'E': {
      rtx_vector *v = rtx_vec_op(orig, i);
      // An empty or missing vector has no elements to translate and is shared with the original.
      if (v && v->count) {
        rtx_vector *w = alloc_rtx_vector(v->count);
        for (int j = 0; j < v->count; j++)
          w->elem[j] = copy_rtx_and_substitute(v->elem[j], map, for_lhs);
        v = w;
      }
      rtx_vec_op(copy, i) = v;
      break;
    }
    case 'i': case 's': case 'S': case 't': case 'w':
      copy->fld[i] = orig->fld[i];
      break;
    default:
      abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
    }
  return copy;
}

static rtx copy_use_or_clobber(rtx orig, inline_remap_record *map)
{
  rtx operand = rtx_op(orig, 0);
  // A clobbered operand counts as written, a used one as read.
  rtx copy = copy_rtx_and_substitute(operand, map, orig->code == CLOBBER);
  // The function-value register may be replaced by a low part of the inline target. The USE or
  // CLOBBER then names the whole inner register instead of a piece of it.
  if (copy->code == SUBREG && operand->code != SUBREG)
    copy = subreg_inner(copy);
  return make_rtx_e((rtx_code) orig->code, VOIDmode, copy);
}

static rtx copy_subreg(rtx orig, inline_remap_record *map, int for_lhs)
{
  rtx inner = copy_rtx_and_substitute(subreg_inner(orig), map, for_lhs);
  // The mode is taken from the original operand because the copy may have become an integer
  // constant, which carries no mode of its own.
  machine_mode inner_mode = rtx_mode_of(subreg_inner(orig));
  // Simplification comes first since a SUBREG may only wrap a register or memory here. If the
  // operand turned into something else and cannot be folded, the copy is given up with an abort.
  if (rtx simpler = simplify_gen_subreg(rtx_mode_of(orig), inner, inner_mode, subreg_byte(orig)))
    return simpler;
  if (inner->code == REG || inner->code == MEM)
    return gen_rtx_SUBREG(rtx_mode_of(orig), inner, subreg_byte(orig));
  abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
}

static rtx copy_asm_or_fields(rtx orig, inline_remap_record *map, int for_lhs)
{
  if (rtx shared = copy_asm_operands(orig, map))
    return shared;
  rtx copy = copy_fields(orig, map, for_lhs);
  // Only the first ASM_OPERANDS of an insn is recorded, for copy_asm_operands to match the rest
  // against. copy_insn_list clears the record before each insn, so vectors are not shared between
  // insns.
  if (!map->orig_asm_operands_vector) {
    map->orig_asm_operands_vector = rtx_vec_op(orig, 3);
    map->copy_asm_operands_vector = rtx_vec_op(copy, 3);
    map->copy_asm_constraints_vector = rtx_vec_op(copy, 4);
  }
  return copy;
}

// Central dispatcher, re-entered by the helpers for each nested operand. A null rtx gives null.
// FOR_LHS is nonzero when the expression is being written, which matters for the flags of a MEM.
// The result may share structure with the original, so it must not be edited in place without
// knowing which case made it.
rtx copy_rtx_and_substitute(rtx orig, inline_remap_record *map, int for_lhs)
{
  if (!orig)
    return nullptr;
  switch (orig->code) {
  case REG:
    return copy_register(orig, map);
  case SUBREG:
    return copy_subreg(orig, map, for_lhs);
  case ADDRESSOF:
    return copy_addressof(orig, map);
  case USE: case CLOBBER:
    return copy_use_or_clobber(orig, map);
  case CODE_LABEL: {
    rtx label = remapped_label(map, label_number(orig));
    label->in_struct = orig->in_struct;
    return label;
  }
  case NOTE:
    if (note_kind(orig) != NOTE_INSN_DELETED_LABEL)
      abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
    return remapped_label(map, note_extra(orig));
  case LABEL_REF:
    return copy_label_ref(orig, map);
  // These hold nothing that belongs to one function, so the original object serves both.
  case PC: case CC0: case CONST_INT: case CONST_VECTOR: case CONST_DOUBLE:
    return orig;
  case SYMBOL_REF:
    return copy_symbol_ref(orig, map);
  case CONST:
    if (orig->integrated)
      abort_with_location("integrate", __LINE__, "copy_rtx_and_substitute");
    return copy_fields(orig, map, for_lhs);
  case ASM_OPERANDS:
    return copy_asm_or_fields(orig, map, for_lhs);
  case CALL:
    return copy_call(orig, map);
  case SET:
    return copy_set(orig, map);
  case MEM:
    return copy_mem(orig, map, for_lhs);
  default:
    return copy_fields(orig, map, for_lhs);
  }
}

/* ---- Copying the insn chain ---- */

static bool function_value_reg_p(rtx x)
{
  // On a REG the integrated flag marks the register that carries the function's return value.
  return x->code == REG && x->integrated;
}

static rtx emit_copied_pattern(rtx pattern, inline_remap_record *map)
{
  return emit_insn_at_end(copy_rtx_and_substitute(pattern, map, 0));
}

/* A set of the function-value register while the value is not wanted:
   kept only for its volatile references (into a new pseudo). */
static rtx copy_unwanted_value_set(rtx insn, rtx pattern, inline_remap_record *map)
{
  if (mentions_volatile_p(set_src(pattern))) {
    rtx copy = emit_copied_pattern(pattern, map);
    rtx set = single_set_of(copy);
    if (!set)
      abort_with_location("integrate", __LINE__, "copy_insn_list");
    // The pattern was copied with the value register as its destination. Redirecting it to a new
    // pseudo keeps the volatile access and leaves the register alone.
    set_dest(set) = gen_reg_rtx(rtx_mode_of(set_dest(set)));
    return copy;
  }
  // A move of the register to itself does no work but may carry notes, such as the end mark of a
  // library-call block, and these need an insn to hang on.
  if (rtx_equal_p(set_dest(pattern), set_src(pattern)) && insn_reg_notes(insn))
    return emit_copied_pattern(pattern, map);
  return nullptr;
}

/* The receiver of a builtin longjmp sets the frame register: the copy
   sets it to the source less the offset of the callee's frame area. */
static rtx copy_frame_register_set(rtx pattern, inline_remap_record *map)
{
  rtx mapped = copy_rtx_and_substitute(set_dest(pattern), map, 0);
  rtx equiv = mapped->code == REG && reg_number(mapped) < map->equiv_size
                  ? map->equivs[reg_number(mapped)].value
                  : nullptr;
  int64_t offset;
  // Only an address based on the caller's own frame register is accepted, because the offset is
  // taken back out to recover that register's value.
  if (equiv && equiv->code == REG && reg_number(equiv) == VIRTUAL_STACK_VARS_REGNUM)
    offset = 0;
  else if (equiv && equiv->code == PLUS && rtx_op(equiv, 0)->code == REG
           && reg_number(rtx_op(equiv, 0)) == VIRTUAL_STACK_VARS_REGNUM
           && rtx_op(equiv, 1)->code == CONST_INT)
    offset = const_int_value(rtx_op(equiv, 1));
  else
    abort_with_location("integrate", __LINE__, "copy_insn_list");
  rtx src = set_src(pattern);
  rtx value = src == stack_pointer_rtx()
                  ? src
                  : force_rtx_to_operand(
                        add_constant_to_rtx(copy_rtx_and_substitute(src, map, 0), -offset),
                        nullptr);
  return emit_move_insn(shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS], value);
}

static rtx copy_plain_insn(rtx insn, inline_remap_record *map, rtx *static_chain_value)
{
  rtx pattern = insn_pattern(insn);
  // This USE only kept the return value alive up to the callee's exit, and the inlined body has no
  // such exit.
  if (pattern->code == USE && function_value_reg_p(rtx_op(pattern, 0)))
    return nullptr;
  if (!map->inline_target && pattern->code == SET && function_value_reg_p(set_dest(pattern)))
    return copy_unwanted_value_set(insn, pattern, map);
  if (!map->inline_target && pattern->code == CLOBBER && function_value_reg_p(rtx_op(pattern, 0)))
    return nullptr;
  rtx incoming_chain = static_chain_rtxes[1];
  // When a static chain value is supplied, the incoming chain register is not loaded in the
  // caller. Sets of it are dropped, and the first set that reads it takes the supplied value
  // directly.
  if (*static_chain_value && pattern->code == SET) {
    if (rtx_equal_p(set_dest(pattern), incoming_chain))
      return nullptr;
    // The value is cleared once used, and through the pointer copy_insn_list sees that too, so
    // later insns of this chain are copied normally.
    if (rtx_equal_p(set_src(pattern), incoming_chain)) {
      rtx copy = emit_move_insn(copy_rtx_and_substitute(set_dest(pattern), map, 1),
                                *static_chain_value);
      *static_chain_value = nullptr;
      return copy;
    }
  }
  // This case must come before the general copy, which would handle the same destination through
  // copy_set and not emit a move.
  if (pattern->code == SET && set_dest(pattern)->code == REG
      && reg_number(set_dest(pattern)) == VIRTUAL_STACK_VARS_REGNUM)
    return copy_frame_register_set(pattern, map);
  return emit_copied_pattern(pattern, map);
}

static rtx copy_jump_insn(rtx insn, inline_remap_record *map)
{
  rtx pattern = insn_pattern(insn);
  rtx copy;
  // A RETURN would leave the caller as well. All returns of the body jump to one label instead,
  // made when the first of them is met.
  if (map->integrating && pattern->code == RETURN) {
    if (!map->local_return_label)
      map->local_return_label = new_code_label();
    copy = emit_jump_insn_at_end(gen_jump(map->local_return_label));
  } else {
    copy = emit_jump_insn_at_end(copy_rtx_and_substitute(pattern, map, 0));
  }
  copy->integrated = 1;
  // Known constants go in right after the jump is emitted, because this can settle its condition;
  // the tests below depend on the outcome left in last_pc_value.
  substitute_constants_in_insn(copy, map);
  if (!map->last_pc_value || !bare_jump_p(insn) || !conditional_jump_p(insn))
    return copy;
  // A new pc value of PC means that the branch is never taken, so the jump is deleted and null
  // goes into insn_map as its copy.
  if (map->last_pc_value == pc_rtx() || map->last_pc_value->code == PC) {
    remove_insn(copy);
    return nullptr;
  }
  /* Made unconditional: only a folded pattern may be followed by a
     barrier (a substitution the insn did not take leaves it as it was). */
  rtx set = jump_pc_set(copy);
  if (set && set_src(set)->code != IF_THEN_ELSE)
    emit_barrier_at_end();
  return copy;
}

/* The sequences of a call placeholder.  Only the normal call is kept:
   the sibling-call and tail-recursion alternatives were made for the
   callee's own frame and re-entry point. */
static rtx copy_call_placeholder(rtx pattern, inline_remap_record *map, rtx static_chain_value)
{
  rtx normal = nullptr;
  if (rtx_op(pattern, 0)) {
    begin_sequence();
    // The inner insns use the same map, so references between them and the outer chain still
    // resolve. The chain value is passed by value, so using it up inside the sequence does not
    // clear it for the outer insns.
    copy_insn_list(rtx_op(pattern, 0), map, static_chain_value);
    normal = current_first_insn();
    finish_sequence();
  }
  return emit_call_insn_at_end(
      make_rtx_uuuu(CALL_PLACEHOLDER, VOIDmode, normal, nullptr, nullptr, nullptr));
}

static rtx copy_call_insn(rtx insn, inline_remap_record *map, rtx static_chain_value)
{
  rtx pattern = insn_pattern(insn);
  if (pattern->code == CALL_PLACEHOLDER)
    return copy_call_placeholder(pattern, map, static_chain_value);
  rtx copy = emit_call_insn_at_end(copy_rtx_and_substitute(pattern, map, 0));
  copy->jump_flag = insn->jump_flag;
  copy->unchanging = insn->unchanging;
  // The registers used and clobbered by the call hang on the insn outside its pattern, so copying
  // the pattern does not bring them along.
  call_usage(copy) = copy_rtx_and_substitute(call_usage(insn), map, 0);
  copy->integrated = 1;
  substitute_constants_in_insn(copy, map);
  // The call may change hard registers, so what was known about them ends here. It must follow the
  // substitution, since the call's own operands are still read with the old values.
  forget_hard_register_constants(map);
  return copy;
}

static rtx copy_label(int number, const char *name, inline_remap_record *map)
{
  rtx copy = emit_label_at_end(remapped_label(map, number));
  label_name(copy) = name;
  // Control can arrive at a label from elsewhere, so equivalences learned on the path above it may
  // not hold below. Raising the age retires them without walking the table.
  map->const_age++;
  return copy;
}

static tree find_block_copy(inline_remap_record *map, tree block);

static rtx copy_note(rtx insn, inline_remap_record *map)
{
  int kind = note_kind(insn);
  // A deleted label leaves a note because its address may still be in use, so the copy has to be a
  // real label for references to reach.
  if (kind == NOTE_INSN_DELETED_LABEL)
    return copy_label(note_extra(insn), note_source_file(insn), map);
  if (kind == NOTE_INSN_FUNCTION_END || kind == NOTE_INSN_FUNCTION_BEG
      || kind == NOTE_INSN_DELETED)
    return nullptr;
  // A positive kind is a line number and comes with a source file; the other kinds are special
  // markers without one.
  rtx copy = emit_note_at_end(kind > 0 ? note_source_file(insn) : nullptr, kind);
  if (!copy)
    return nullptr;
  copy->fld[3] = insn->fld[3];
  copy->fld[5] = insn->fld[5];
  if ((kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END) && note_block(insn)) {
    // The lookup is a binary search, so sort_block_map must have run before any insns with block
    // notes are copied.
    tree block = find_block_copy(map, note_block(insn));
    if (!block) {
      /* A block outside the saved block tree: both of its notes go. */
      remove_insn(copy);
      return nullptr;
    }
    note_block(copy) = block;
  }
  else if (kind == NOTE_INSN_EXPECTED_VALUE)
    note_rtx_datum(copy) = copy_rtx_and_substitute(note_rtx_datum(insn), map, 0);
  return copy;
}

static rtx copy_one_insn(rtx insn, inline_remap_record *map, rtx *static_chain_value)
{
  switch (insn->code) {
  case INSN: {
    rtx copy = copy_plain_insn(insn, map, static_chain_value);
    // Jumps and calls do their own constant substitution because they have work to do around it;
    // for plain insns it happens here.
    if (copy) {
      copy->integrated = 1;
      substitute_constants_in_insn(copy, map);
    }
    return copy;
  }
  case JUMP_INSN:
    return copy_jump_insn(insn, map);
  case CALL_INSN: {
    rtx copy = copy_call_insn(insn, map, *static_chain_value);
    copy->integrated = 1;
    return copy;
  }
  case CODE_LABEL:
    return copy_label(label_number(insn), label_name(insn), map);
  case BARRIER:
    return emit_barrier_at_end();
  case NOTE:
    return copy_note(insn, map);
  default:
    abort_with_location("integrate", __LINE__, "copy_insn_list");
  }
}

// Emits a copy of each insn in order and records it in insn_map. Register notes are left out,
// because they may name insns further down the chain; copy_inlined_insn_notes adds them
// afterwards.
void copy_insn_list(rtx insns, inline_remap_record *map, rtx static_chain_value)
{
  map->orig_asm_operands_vector = nullptr;
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    map->orig_asm_operands_vector = nullptr;
    rtx copy = copy_one_insn(insn, map, &static_chain_value);
    if (copy && copy->code != CODE_LABEL && copy->code != BARRIER)
      copy->integrated = 1;
    // Null is stored as well, so that references to a dropped insn resolve to nothing instead of
    // to a stale entry. Insns numbered outside the range have no slot.
    if (insn_uid(insn) >= map->min_insnno && insn_uid(insn) <= map->max_insnno)
      map->insn_map[insn_uid(insn)] = copy;
  }
}

/* ---- Register notes of the copies ---- */

static void adjust_copied_notes(rtx copy, int eh_region_offset)
{
  for (rtx note = insn_reg_notes(copy), next; note; note = next) {
    // The successor is read first because removing the note unlinks it from the list.
    next = list_next(note);
    reg_note_kind kind = note_kind_of_list(note);
    // Exception regions of the callee are renumbered in the caller: with an offset of 10, region 3
    // becomes 13. Zero and negative values name no region and stay. Integer constants are shared
    // objects, so a new one is put in the note instead of changing the old one.
    if (kind == REG_LABEL)
      remove_note(copy, note);
    else if (kind == REG_EH_REGION && list_value(note)->code == CONST_INT
             && const_int_value(list_value(note)) > 0)
      list_value(note) = make_shared_const_int(const_int_value(list_value(note))
                                               + eh_region_offset);
  }
}

/* A library-call block whose other end was not copied loses its marks
   at both ends, as does a note naming an insn that was not copied. */
static void drop_broken_insn_links(rtx copy)
{
  static const reg_note_kind pairs[][2] = {{REG_LIBCALL, REG_RETVAL}, {REG_RETVAL, REG_LIBCALL}};
  for (auto &pair : pairs) {
    rtx note = lookup_insn_note(copy, pair[0], nullptr);
    if (!note)
      continue;
    rtx other = list_value(note);
    rtx back = other ? lookup_insn_note(other, pair[1], nullptr) : nullptr;
    // The pair is intact only if the other insn has the matching note and that note points back at
    // this copy. If either fails, no half-open block may remain.
    if (!back || list_value(back) != copy) {
      remove_note(copy, note);
      if (back)
        remove_note(other, back);
    }
  }
  for (rtx note = insn_reg_notes(copy), next; note; note = next) {
    next = list_next(note);
    // The value is null where copy_fields found no copy for the insn the note referred to.
    if (note->code == INSN_LIST && !list_value(note))
      remove_note(copy, note);
  }
}

static rtx copy_of(rtx insn, inline_remap_record *map)
{
  int uid = insn_uid(insn);
  return uid >= map->min_insnno && uid <= map->max_insnno ? map->insn_map[uid] : nullptr;
}

static void copy_notes_of_chain(rtx insns, inline_remap_record *map, int eh_region_offset)
{
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    rtx copy = copy_of(insn, map);
    if (!copy)
      continue;
    if (insn_reg_notes(insn)) {
      // Copying the first note copies the list behind it too, since the link to the next note is
      // an operand like any other.
      rtx notes = copy_rtx_and_substitute(insn_reg_notes(insn), map, 0);
      subst_constants(&notes, nullptr, map, 0);
      // The queued replacements must take effect before the list is stored and adjusted, as one of
      // them may refer to the local variable itself.
      apply_pending_changes();
      insn_reg_notes(copy) = notes;
      adjust_copied_notes(copy, eh_region_offset);
    }
    rtx pattern = insn_pattern(insn);
    // The insns inside a placeholder are not on the outer chain, so their notes are reached by
    // recursion. Insns without a copy are skipped inside.
    if (insn->code == CALL_INSN && pattern->code == CALL_PLACEHOLDER)
      for (int i = 0; i < 3; i++)
        if (rtx_op(pattern, i))
          copy_notes_of_chain(rtx_op(pattern, i), map, eh_region_offset);
    // The region number sits in the pattern here and not in a note, so it needs the same shift.
    // The copied pattern is a new object, so changing it in place leaves the callee's insn alone.
    if (insn->code == JUMP_INSN && pattern->code == RESX)
      rtx_int_op(insn_pattern(copy), 0) += eh_region_offset;
  }
}

// This is a separate pass because checking a pair reads the notes of the other insn, which may
// come later in the chain and must already have its notes.
static void check_links_of_chain(rtx insns, inline_remap_record *map)
{
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (!insn_class_p(insn))
      continue;
    if (rtx copy = copy_of(insn, map))
      drop_broken_insn_links(copy);
    rtx pattern = insn_pattern(insn);
    if (insn->code == CALL_INSN && pattern->code == CALL_PLACEHOLDER)
      for (int i = 0; i < 3; i++)
        if (rtx_op(pattern, i))
          check_links_of_chain(rtx_op(pattern, i), map);
  }
}

void copy_inlined_insn_notes(rtx insns, inline_remap_record *map, int eh_region_offset)
{
  // Notes are handled after the whole body, when equivalences tied to one spot in the code no
  // longer apply. Raising the age leaves only those that hold throughout.
  map->const_age++;
  copy_notes_of_chain(insns, map, eh_region_offset);
  check_links_of_chain(insns, map);
}

/* ---- Declarations and blocks ---- */

static void note_register_decl(rtx rtl, tree decl)
{
  emission_state *e = current_emission_state;
  // A value split over two registers is a CONCAT, and both halves are recorded for the same
  // declaration. Registers beyond the table's capacity are passed over.
  if (rtl->code == REG && reg_number(rtl) < e->regno_capacity)
    e->regno_decl[reg_number(rtl)] = decl;
  else if (rtl->code == CONCAT && rtx_op(rtl, 0)->code == REG && rtx_op(rtl, 1)->code == REG) {
    note_register_decl(rtx_op(rtl, 0), decl);
    note_register_decl(rtx_op(rtl, 1), decl);
  }
}

/* The copy of a declaration's RTL, its addresses made concrete. */
static rtx copied_decl_rtl(rtx rtl, inline_remap_record *map)
{
  rtx copy = copy_rtx_and_substitute(rtl, map, 1);
  subst_constants(&copy, nullptr, map, 1);
  // The substitution may have queued a change to the local variable itself, so it has to be
  // applied before the function returns it.
  apply_pending_changes();
  return copy;
}

void copy_parameter_decls(tree first_parm, inline_remap_record *map, rtx_vector *arg_vector)
{
  int i = 0;
  for (tree p = first_parm; p; p = p->chain, i++) {
    tree clone = clone_decl_into_caller(p, map->fndecl, function_being_compiled);
    rtx loc = arg_vector && i < arg_vector->count ? arg_vector->elem[i] : nullptr;
    if (loc)
      clone->decl.rtl = copied_decl_rtl(loc, map);
  }
}

static tree block_copy_at(inline_remap_record *map, uint64_t i)
{
  return *(tree *) growable_array_at(map->block_map, i);
}

// Clones a block with its variables and, recursively, its subblocks, keeping their order. Each
// copy also goes into block_map, parents before children, and the map is unsorted until
// sort_block_map runs.
tree copy_block_tree(tree block, inline_remap_record *map)
{
  tree copy = make_block_node(nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!map->block_map)
    map->block_map = growable_array_create(10, sizeof(tree), "block_map");
  growable_array_push(&map->block_map, &copy);
  tree *vars_tail = &copy->block.vars;
  for (tree v = block->block.vars; v; v = v->chain) {
    tree clone = clone_decl_into_caller(v, map->fndecl, function_being_compiled);
    // The clone may have been duplicated with its link to the callee's next variable; left in
    // place, it would tie the new list to the old one.
    clone->chain = nullptr;
    if (v->decl.rtl) {
      clone->decl.rtl = copied_decl_rtl(v->decl.rtl, map);
      note_register_decl(clone->decl.rtl, clone);
    }
    *vars_tail = clone;
    vars_tail = &clone->chain;
  }
  tree *sub_tail = &copy->block.subblocks;
  for (tree b = block->block.subblocks; b; b = b->chain) {
    tree sub = copy_block_tree(b, map);
    // Only subblocks get a parent here. The outermost copy stays without one, and find_block_copy
    // recognizes it by that.
    sub->block.supercontext = copy;
    *sub_tail = sub;
    sub_tail = &sub->chain;
  }
  copy->f.used_flag = block->f.used_flag;
  // Beyond recording the source, this is the key by which the map is sorted and searched.
  copy->block.abstract_origin = block;
  return copy;
}

// Addresses are compared as integers, in the same order that find_block_copy uses. Returning their
// difference would not work, as it may not fit in an int.
static int compare_origins(const void *a, const void *b)
{
  uintptr_t x = (uintptr_t) (*(const tree *) a)->block.abstract_origin;
  uintptr_t y = (uintptr_t) (*(const tree *) b)->block.abstract_origin;
  return x == y ? 0 : x < y ? -1 : 1;
}

// Has to run after copy_block_tree has added its last block and before the first lookup. A missing
// map or a single entry needs no sorting.
void sort_block_map(inline_remap_record *map)
{
  if (map->block_map && map->block_map->in_use > 1)
    qsort(growable_array_at(map->block_map, 0), map->block_map->in_use, sizeof(tree),
          compare_origins);
}

/* The copy of BLOCK, by binary search on the abstract origins (the
   callee's outermost block stands for the outermost copy), or null. */
static tree find_block_copy(inline_remap_record *map, tree block)
{
  int64_t count = map->block_map ? (int64_t) map->block_map->in_use : 0;
  // Signed bounds matter: with an empty map high is -1 and the loop is skipped. With five entries
  // the search starts at index 2, and if that origin lies below the block it goes on with 3 to 4,
  // trying 3 next.
  int64_t low = 0, high = count - 1;
  while (low <= high) {
    int64_t mid = (low + high) / 2;
    tree origin = block_copy_at(map, mid)->block.abstract_origin;
    if (origin == block)
      return block_copy_at(map, mid);
    if ((uintptr_t) origin < (uintptr_t) block)
      low = mid + 1;
    else
      high = mid - 1;
  }
  /* The outermost copy has taken the declaration's origin and is not yet
     hooked into the caller's block tree. */
  if (inlining_source_record && block == inlining_source_record->saved_initial_block)
    for (int64_t i = 0; i < count; i++)
      if (!block_copy_at(map, i)->block.supercontext)
        return block_copy_at(map, i);
  return nullptr;
}
