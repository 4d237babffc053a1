/* Constant substitution in copied insns: the known values of registers in
   the copy, replaced into later insns and simplified, and forgotten at
   stores, labels and calls. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "rtl/rtl-internal.h"

// Tracks which registers hold known values in a table indexed by register number, and rewrites
// insns with them. For each insn subst_constants walks the pattern and queues changes, the
// registers the insn stores are then forgotten, and the values of its recognisable SETs are
// entered for the insns that follow. An entry counts only while its age is not below the table's
// const_age, so raising that number drops many entries at once. Inline expansion and the
// copy-constant functions at the end share this machinery, and insns must be fed to it in order.
const_equivalence *current_const_equivalences;

/* ---- The equivalence array ---- */

const_equivalence *equivalence_slot(inline_remap_record *map, int regno)
{
  // Growing moves the array, so a slot pointer is good only until the next call. The new slots are
  // zero, meaning no known value, and a global that pointed at the old array follows it to the new
  // one.
  if (regno >= map->equiv_size) {
    int size = regno + 1;
    const_equivalence *grown =
        (const_equivalence *) calloc_or_exit((size_t) size, sizeof *grown);
    if (map->equiv_size)
      memcpy(grown, map->equivs, (size_t) map->equiv_size * sizeof *grown);
    if (current_const_equivalences == map->equivs)
      current_const_equivalences = grown;
    free(map->equivs);
    map->equivs = grown;
    map->equiv_size = size;
  }
  return &map->equivs[regno];
}

// Replaces whatever the slot held. Pass map->const_age for a value that ends with the next ageing,
// or ~0u for one that outlasts them.
void set_equivalence(inline_remap_record *map, rtx reg, rtx value, unsigned age)
{
  const_equivalence *slot = equivalence_slot(map, reg_number(reg));
  slot->value = value;
  slot->age = age;
}

/* The valid equivalence of the register X, or null. */
static rtx register_equivalence(inline_remap_record *map, rtx x)
{
  int regno = reg_number(x);
  // A hard register flagged volatil is never replaced by its value.
  if (regno < FIRST_PSEUDO_REGNO && x->volatil)
    return nullptr;
  if (regno >= map->equiv_size)
    return nullptr;
  const_equivalence *p = &map->equivs[regno];
  // A value recorded at age 3 is ignored as soon as const_age reaches 4.
  if (!p->value || p->age < map->const_age)
    return nullptr;
  return p->value;
}

/* ---- Forgetting stores ---- */

void forget_stored_equivalences(rtx dest, rtx, void *data)
{
  inline_remap_record *map = (inline_remap_record *) data;
  // A SUBREG of something other than a register changes no entry of this table.
  if (dest->code == SUBREG && subreg_inner(dest)->code != REG)
    return;
  if (dest->code != REG && dest->code != SUBREG)
    return;
  rtx reg = dest->code == SUBREG ? subreg_inner(dest) : dest;
  int regno = reg_number(reg);
  if (dest->code == SUBREG && regno < FIRST_PSEUDO_REGNO)
    regno += subreg_regno_offset(regno, rtx_mode_of(reg), subreg_byte(dest),
                                 rtx_mode_of(dest));
  // A store to a hard register can span several: a 64-bit value on 32-bit registers starting at 4
  // clears entries 4 and 5. A pseudo takes one slot whatever its mode.
  int count = regno < FIRST_PSEUDO_REGNO ? register_extent(regno, rtx_mode_of(dest)) : 1;
  for (int i = regno; i < regno + count && i < map->equiv_size; i++)
    if (i != VIRTUAL_INCOMING_ARGS_REGNUM && i != VIRTUAL_STACK_VARS_REGNUM)
      map->equivs[i].value = nullptr;
}

/* ---- Substitution ---- */

/* Whether X is one of the two frame registers, or one plus a constant. */
static bool frame_address_p(rtx x)
{
  if (x->code == PLUS && rtx_op(x, 0)->code == REG && constant_rtx_p(rtx_op(x, 1)))
    x = rtx_op(x, 0);
  return x->code == REG && (reg_number(x) == VIRTUAL_INCOMING_ARGS_REGNUM
                            || reg_number(x) == VIRTUAL_STACK_VARS_REGNUM);
}

// Only values that stay valid away from their insn are kept: constants, frame addresses and
// comparisons. For the program counter, a label, a return or the pc itself also counts, which is
// how a decided jump is noticed.
static bool recognisable_value_p(rtx dest, rtx src)
{
  if (constant_rtx_p(src) || frame_address_p(src) || src->code == COMPARE)
    return true;
  return dest == pc_rtx()
         && (src == pc_rtx() || src->code == RETURN || src->code == LABEL_REF);
}

static void substitute_in_register(rtx *loc, rtx insn, inline_remap_record *map)
{
  rtx value = register_equivalence(map, *loc);
  if (!value)
    return;
  /* A recorded comparison stays shared: the conditional it feeds is
     recognised by identity with the record's compare source. */
  validate_change(insn, loc, value->code == COMPARE ? value : copy_rtx(value), 1);
}

/* The inner register of a SUBREG is looked up apart: a constant is not
   valid inside the SUBREG, only the simplified subreg of it. */
static void substitute_in_subreg(rtx *loc, rtx insn, inline_remap_record *map)
{
  rtx x = *loc;
  rtx value = register_equivalence(map, subreg_inner(x));
  if (!value)
    return;
  rtx inner = value->code == COMPARE ? value : copy_rtx(value);
  // The simplifier is given the register's mode because a constant carries none. If it finds no
  // simpler form, the SUBREG stays as it was.
  rtx simpler = simplify_gen_subreg(rtx_mode_of(x), inner, rtx_mode_of(subreg_inner(x)),
                                    subreg_byte(x));
  if (simpler)
    validate_change(insn, loc, simpler, 1);
}

static void substitute_in_set(rtx x, rtx insn, inline_remap_record *map, int memonly)
{
  machine_mode compare_mode = VOIDmode;
  rtx src = set_src(x);
  // The comparison's mode is read before substitution: once both operands are constants they have
  // VOIDmode and the mode could not be recovered.
  if (src->code == COMPARE && mode_class(rtx_mode_of(src)) == MODE_CLASS_CC) {
    compare_mode = rtx_mode_of(rtx_op(src, 0));
    if (compare_mode == VOIDmode)
      compare_mode = rtx_mode_of(rtx_op(src, 1));
  }
  subst_constants(&set_src(x), insn, map, memonly);
  src = set_src(x);
  rtx *dest_loc = &set_dest(x);
  // A destination register is written, not read, so it must not be replaced. The position and size
  // of a ZERO_EXTRACT and the address of a MEM are inputs, and those are substituted.
  while ((*dest_loc)->code == ZERO_EXTRACT || (*dest_loc)->code == SUBREG
         || (*dest_loc)->code == STRICT_LOW_PART) {
    if ((*dest_loc)->code == ZERO_EXTRACT) {
      subst_constants(&rtx_op(*dest_loc, 1), insn, map, memonly);
      subst_constants(&rtx_op(*dest_loc, 2), insn, map, memonly);
    }
    dest_loc = &rtx_op(*dest_loc, 0);
  }
  if ((*dest_loc)->code == MEM)
    subst_constants(&mem_address(*dest_loc), insn, map, 0);
  rtx dest = set_dest(x);
  // A SUBREG at least as wide as its register sets the whole register, so the register's own value
  // can be recorded. Storing 7 through an 8-byte SUBREG of a 4-byte register records 7 for that
  // register.
  if (dest->code == SUBREG && mode_bytes(rtx_mode_of(dest)) <= 8
      && mode_bytes(rtx_mode_of(subreg_inner(dest))) <= 8
      && mode_bytes(rtx_mode_of(subreg_inner(dest))) <= mode_bytes(rtx_mode_of(dest)))
    if (rtx low = lowpart_if_representable(rtx_mode_of(subreg_inner(dest)), src)) {
      src = low;
      dest = subreg_inner(dest);
    }
  // Sets beyond the limit are not recorded, which only loses a chance to substitute, since their
  // old values are forgotten anyway.
  if (map->recorded_set_count >= INLINE_RECORDED_SET_MAX || !recognisable_value_p(dest, src))
    return;
  rtx copy = copy_rtx(src);
  map->recorded_sets[map->recorded_set_count].dest = dest;
  map->recorded_sets[map->recorded_set_count++].value = copy;
  if (compare_mode != VOIDmode && src->code == COMPARE
      && mode_class(rtx_mode_of(src)) == MODE_CLASS_CC
      && rtx_mode_of(rtx_op(src, 0)) == VOIDmode && rtx_mode_of(rtx_op(src, 1)) == VOIDmode) {
    // The very same copy goes into the recorded set and compare_src, because decided_conditional
    // compares the pointers.
    map->compare_src = copy;
    map->compare_mode = compare_mode;
  }
}

/* A conditional on the recorded comparison of two constants, decided in
   the comparison's own mode. */
static rtx decided_conditional(rtx x, inline_remap_record *map)
{
  rtx cond = rtx_op(x, 0);
  if (rtx_class(cond->code) != '<' || rtx_mode_of(cond) != VOIDmode || has_side_effects_p(cond)
      || !map->compare_src || rtx_op(cond, 0) != map->compare_src
      || rtx_mode_of(rtx_op(cond, 1)) != VOIDmode)
    return nullptr;
  rtx value = simplify_relational_operation((rtx_code) cond->code, map->compare_mode,
                                            rtx_op(cond, 0), rtx_op(cond, 1));
  if (!value || value->code != CONST_INT)
    return nullptr;
  // A result of zero means the condition is false and selects operand 2. For a recorded comparison
  // of 5 with 3, a signed less-than is false, so the else arm is taken.
  return const_int_value(value) == 0 ? rtx_op(x, 2) : rtx_op(x, 1);
}

static rtx simplified_operation(rtx x, inline_remap_record *map, bool op0_known,
                                machine_mode op0_mode)
{
  rtx_code code = (rtx_code) x->code;
  machine_mode mode = rtx_mode_of(x);
  switch (rtx_class(code)) {
  case '1':
    if (!op0_known)
      abort_with_location("integrate", __LINE__, "subst_constants");
    // The operand's mode from before substitution decides the result: zero-extending the constant
    // -1 gives 255 from 8 bits but 65535 from 16 bits.
    return simplify_unary_operation(code, mode, rtx_op(x, 0), op0_mode);
  case '<': {
    machine_mode op_mode = rtx_mode_of(rtx_op(x, 0));
    if (op_mode == VOIDmode)
      op_mode = rtx_mode_of(rtx_op(x, 1));
    return simplify_relational_operation(code, op_mode, rtx_op(x, 0), rtx_op(x, 1));
  }
  case '2': case 'c':
    return simplify_binary_operation(code, mode, rtx_op(x, 0), rtx_op(x, 1));
  case 'b': case '3': {
    if (!op0_known)
      abort_with_location("integrate", __LINE__, "subst_constants");
    rtx decided = code == IF_THEN_ELSE ? decided_conditional(x, map) : nullptr;
    if (decided)
      return decided;
    return simplify_ternary_operation(code, mode, op0_mode, rtx_op(x, 0), rtx_op(x, 1),
                                      rtx_op(x, 2));
  }
  default:
    return nullptr;
  }
}

static void substitute_in_operands(rtx *loc, rtx insn, inline_remap_record *map, int memonly)
{
  rtx x = *loc;
  const char *format = rtx_format(x->code);
  bool op0_known = false;
  machine_mode op0_mode = VOIDmode;
  for (int i = 0; format[i]; i++)
    switch (format[i]) {
    case 'e':
      /* The operand's mode before a constant may replace it. */
      if (i == 0 && rtx_op(x, 0)) {
        op0_known = true;
        op0_mode = rtx_mode_of(rtx_op(x, 0));
      }
      if (rtx_op(x, i))
        subst_constants(&rtx_op(x, i), insn, map, memonly);
      break;
    case 'E':
      if (rtx_vec_op(x, i))
        for (int j = 0; j < rtx_vec_length(x, i); j++)
          subst_constants(&rtx_vec_elt(x, i, j), insn, map, memonly);
      break;
    case '0': case 'u': case 'i': case 's': case 'S': case 'w': case 'n': case 't': case 'V':
      break;
    default:
      abort_with_location("integrate", __LINE__, "subst_constants");
    }
  // The address-only pass stops here and leaves the operation itself unfolded.
  if (memonly)
    return;
  rtx_code code = (rtx_code) x->code;
  // Puts a constant first operand second, so (plus 4 (reg 70)) becomes (plus (reg 70) 4). If both
  // are integer constants there is no swap, and folding handles them.
  if ((rtx_class(code) == 'c' || code == NE || code == EQ) && constant_rtx_p(rtx_op(x, 0))
      && rtx_op(x, 1)->code != CONST_INT) {
    rtx first = rtx_op(x, 0);
    validate_change(insn, &rtx_op(x, 0), rtx_op(x, 1), 1);
    validate_change(insn, &rtx_op(x, 1), first, 1);
  }
  if (rtx simpler = simplified_operation(x, map, op0_known, op0_mode))
    validate_change(insn, loc, simpler, 1);
}

// Replaces known registers below *LOC through validate_change and queues the changes; the caller
// applies them. With MEMONLY set, registers are replaced only inside memory addresses. INSN may be
// null when the expression belongs to no insn yet.
void subst_constants(rtx *loc, rtx insn, inline_remap_record *map, int memonly)
{
  rtx x = *loc;
  switch (x->code) {
  case PC: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case SYMBOL_REF:
  case CONST: case LABEL_REF: case ADDRESS:
    return;
  case USE: case CLOBBER:
    // The operand is named here, not read as a value, so just the address inside a MEM can be
    // substituted.
    if (rtx_op(x, 0)->code == MEM)
      subst_constants(&mem_address(rtx_op(x, 0)), insn, map, 0);
    return;
  case REG:
    if (!memonly)
      substitute_in_register(loc, insn, map);
    return;
  case SUBREG:
    if (!memonly && subreg_inner(x)->code == REG)
      substitute_in_subreg(loc, insn, map);
    return;
  case MEM: {
    // The count marks where this address's changes begin, so an address that becomes invalid is
    // undone alone and earlier changes in the insn remain queued.
    int before = pending_change_count();
    subst_constants(&mem_address(x), insn, map, 0);
    if (!memonly && insn && pending_change_count() != before
        && !address_ok_for_mode_p(rtx_mode_of(x), mem_address(x)))
      undo_changes_back_to(before);
    return;
  }
  case SET:
    substitute_in_set(x, insn, map, memonly);
    return;
  default:
    substitute_in_operands(loc, insn, map, memonly);
    return;
  }
}

/* ---- One copied insn ---- */

static void record_set(inline_remap_record *map, rtx dest, rtx value)
{
  if (dest->code == PC) {
    map->last_pc_value = value;
    return;
  }
  if (dest->code != REG)
    return;
  const_equivalence *slot = equivalence_slot(map, reg_number(dest));
  // The stores were forgotten beforehand, so an equal value still present belongs to a register
  // exempt from that. Keeping it also keeps its age, which may be the lasting ~0u.
  if (slot->value && rtx_equal_p(slot->value, value))
    return;
  slot->value = value;
  slot->age = map->const_age;
}

void substitute_constants_in_insn(rtx insn, inline_remap_record *map)
{
  map->recorded_set_count = 0;
  // Address substitutions go first as a group of their own, apart from the changes of the full
  // pass. Both passes may record the same SET; the later entry is entered last and so replaces a
  // differing earlier one.
  subst_constants(&insn_pattern(insn), insn, map, 1);
  apply_pending_changes();
  subst_constants(&insn_pattern(insn), insn, map, 0);
  apply_pending_changes();
  // Forgetting comes after substitution, since the insn reads the old values, and before
  // recording, or the new ones would be wiped. With register 70 known as 4, an insn adding 1 to it
  // becomes a set to 5; then 4 is dropped and 5 is recorded.
  for_each_store(insn_pattern(insn), forget_stored_equivalences, map);
  map->last_pc_value = nullptr;
  for (int i = 0; i < map->recorded_set_count; i++)
    record_set(map, map->recorded_sets[i].dest, map->recorded_sets[i].value);
}

/* ---- Copies outside inlining ---- */

inline_remap_record *new_copy_constant_table(int register_limit)
{
  // A zeroed record suffices because the copy-constant functions use just the equivalence array,
  // the age and the recorded comparison. The limit is a starting size, and a limit of zero or less
  // still gives one slot.
  inline_remap_record *table = (inline_remap_record *) calloc_or_exit(1, sizeof *table);
  equivalence_slot(table, register_limit > 0 ? register_limit - 1 : 0);
  return table;
}

void free_copy_constant_table(inline_remap_record *table)
{
  if (!table)
    return;
  free(table->equivs);
  free(table);
}

void clear_copy_constants(inline_remap_record *table)
{
  memset(table->equivs, 0, (size_t) table->equiv_size * sizeof *table->equivs);
  // With all slots empty no old age is left to compare against, so counting can restart at zero.
  table->const_age = 0;
  table->compare_src = nullptr;
}

void age_copy_constants(inline_remap_record *table)
{
  // Drops, without touching the array, the entries recorded at the current age or earlier.
  table->const_age++;
}

void forget_hard_register_constants(inline_remap_record *table)
{
  for (int i = 0; i < FIRST_VIRTUAL_REGNO && i < table->equiv_size; i++)
    table->equivs[i].value = nullptr;
}

void forget_register_constant(inline_remap_record *table, int regno)
{
  // An entry older than const_age is already ignored by register_equivalence, so just one of the
  // current age needs clearing.
  if (regno < table->equiv_size && table->equivs[regno].age == table->const_age)
    table->equivs[regno].value = nullptr;
}

rtx substitute_copy_constants(rtx insn, inline_remap_record *table)
{
  substitute_constants_in_insn(insn, table);
  // Null unless the insn sets the program counter to a recognised value. A conditional jump that
  // folds gives the label it always takes, or pc_rtx when it falls through.
  return table->last_pc_value;
}
