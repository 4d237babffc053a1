/* passes/cse-insn.cc: CSE of one insn: for each SET the expressions known
   to equal its source are gathered and the cheapest valid one put in;
   jumps whose target became known are made unconditional or deleted;
   then the insn's effects go into the table: sources and destinations
   join their classes, and what the insn stores, clobbers or calls is
   forgotten.  Also the rewriting of register notes. */
#include "passes/cse-internal.h"
#include "expand/expand.h"
#include "generated/insn-emit.h"
#include "config/i386/i386.h"
#include <vector>

// This code only sets these flags to 1 and never clears them, so they gather changes over many
// insns until a caller resets them.
int jumps_changed, sources_changed;

// The working record of one SET, kept from the choice of its source through to the entry of its
// destination. Records start zeroed, so an unset element pointer reads as "no table entry yet".
struct cse_set_info {
  // Set to null once the SET needs no further table work, such as a deleted or rewritten jump or a
  // destination that cannot be hashed. The later loops test this before they use the record.
  rtx set;
  // Follows the SET: when a cheaper source is put in, this and the hash and flags below are
  // computed again for the new expression.
  rtx source;
  // Starts as the element found for the source. After invalidation it may be replaced by the head
  // of what survives of its class, or by null if nothing survives.
  table_element *source_element;
  unsigned source_hash;
  unsigned destination_hash;
  // The destination with SUBREG, STRICT_LOW_PART and the bit-field wrappers taken off, so a store
  // through a wrapper is still seen as a store to memory.
  rtx inner_destination;
  uint8_t source_in_memory;
  // Nonzero keeps the source out of the table. It comes from hash_refused, but is also forced on
  // for some loads with a REG_EQUIV note and for bit-field stores whose value may be cut off.
  uint8_t source_volatile;
  // The mode of the source, or of the destination when the source has VOIDmode, as a CONST_INT
  // does. Lookups need it because the constant itself does not say how wide it is.
  machine_mode mode;
  rtx constant;
  // The source before its registers were made canonical. The notes of a libcall's insn may still
  // use this form, so it is what gets searched for when they are updated.
  rtx precanonical_source;
  // Filled in only when a constant is known but no element came with it, which is the one case in
  // which the hash is needed later to insert the constant.
  unsigned constant_hash;
  table_element *constant_element;
};

// True when the SUBREG is wider than what it wraps: (subreg:DI (reg:SI)) compares 8 bytes with 4.
// The upper bytes then have no defined value.
static bool paradoxical_subreg_p(rtx x)
{
  return rtx_code_of(x) == SUBREG
         && mode_bytes(rtx_mode_of(x)) > mode_bytes(rtx_mode_of(subreg_inner(x)));
}

static bool floating_mode_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

// The difference of two labels counts as a constant for choosing a source, even when it is not
// wrapped in CONST.
static bool label_difference_p(rtx x)
{
  return rtx_code_of(x) == MINUS && rtx_code_of(rtx_op(x, 0)) == LABEL_REF
         && rtx_code_of(rtx_op(x, 1)) == LABEL_REF;
}

static bool const_label_difference_p(rtx x)
{
  return rtx_code_of(x) == CONST && label_difference_p(rtx_op(x, 0));
}

/* A LABEL_REF whose label is still a CODE_LABEL, not a deleted label's
   note. */
static bool live_label_ref_p(rtx x)
{
  return rtx_code_of(x) == LABEL_REF && rtx_code_of(label_ref_label(x)) == CODE_LABEL;
}

// A jump that is already unconditional has nothing to improve and sets no value, so callers leave
// it out of the sets.
static bool plain_jump_set_p(rtx set)
{
  return set_dest(set) == pc_rtx() && rtx_code_of(set_src(set)) == LABEL_REF;
}

void invalidate_destination(rtx dest)
{
  switch (rtx_code_of(dest)) {
  case REG: case SUBREG: case MEM:
    invalidate(dest, VOIDmode);
    break;
  case STRICT_LOW_PART: case ZERO_EXTRACT: case SIGN_EXTRACT:
    // The wrapped location is what gets forgotten, but with the mode of the wrapper, since the
    // location may itself be a constant-mode-free operand of the partial store.
    invalidate(rtx_op(dest, 0), rtx_mode_of(dest));
    break;
  default:
    break;
  }
}

// Handles a lone CLOBBER or those inside a PARALLEL and ignores other patterns. It runs after the
// sources are entered, so that entries which mention a clobbered location are dropped too.
void forget_clobbered_locations(rtx pattern)
{
  if (rtx_code_of(pattern) == CLOBBER) {
    invalidate_destination(rtx_op(pattern, 0));
    return;
  }
  if (rtx_code_of(pattern) == PARALLEL)
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--) {
      rtx e = rtx_vec_elt(pattern, 0, i);
      if (rtx_code_of(e) == CLOBBER)
        invalidate_destination(rtx_op(e, 0));
    }
}

/* A copy of a REG_EQUAL value before it is rewritten: the note may share
   nodes with the pattern, which must change only through validation. */
rtx substitute_in_notes(rtx x, rtx object)
{
  // A null operand is handed back as it is, so the recursion needs no test before each call.
  if (!x)
    return x;
  switch (rtx_code_of(x)) {
  case CONST_INT: case CONST: case SYMBOL_REF: case LABEL_REF: case CONST_DOUBLE:
  case CONST_VECTOR: case PC: case CC0: case LO_SUM:
    return x;
  case MEM:
    // The MEM itself becomes the object of the change, both here and for everything below it, so
    // an altered address is checked against this MEM and not against the outer expression.
    validate_change(x, &mem_address(x), substitute_in_notes(mem_address(x), x), 0);
    return x;
  case EXPR_LIST: case INSN_LIST:
    // In a note list only the REG_EQUAL values are rewritten; other notes keep their contents. The
    // null object tells the nested calls that the copy belongs to no insn.
    for (rtx n = x; n; n = list_next(n)) {
      if (rtx_code_of(n) == EXPR_LIST && note_kind_of_list(n) == REG_EQUAL && list_value(n))
        list_value(n) = substitute_in_notes(copy_rtx(list_value(n)), nullptr);
    }
    return x;
  case SIGN_EXTEND: case ZERO_EXTEND: case SUBREG: {
    rtx n = substitute_in_notes(rtx_op(x, 0), object);
    // A result in VOIDmode is not put in, because the operand's width would be lost: if the
    // register in (zero_extend:DI (reg:SI)) became the constant -1, nothing would say that only 32
    // bits were to be extended.
    if (rtx_mode_of(n) != VOIDmode)
      validate_change(object, &rtx_op(x, 0), n, 0);
    return x;
  }
  case REG: {
    unsigned r = (unsigned) reg_number(x);
    if (reg_quantity_valid(r)) {
      cse_quantity &q = quantity_of(reg_quantity(r));
      // The known value is used only if it was recorded in the mode in which the register is read.
      // Otherwise the register falls through to its canonical equivalent.
      if (q.constant && q.mode == rtx_mode_of(x)
          && (constant_code_p(q.constant) || rtx_code_of(q.constant) == REG))
        if (rtx l = lowpart_if_representable(rtx_mode_of(x), q.constant))
          return l;
    }
    return canonicalize_registers(x, nullptr);
  }
  default: {
    // Only operands with format letter 'e' are visited, so vectors of expressions are left
    // untouched.
    const char *fmt = rtx_format(rtx_code_of(x));
    int len = rtx_length(rtx_code_of(x));
    for (int i = 0; i < len; i++)
      if (fmt[i] == 'e' && rtx_op(x, i))
        validate_change(object, &rtx_op(x, i), substitute_in_notes(rtx_op(x, i), object), 0);
    return x;
  }
  }
}

// Queued register replacements are applied before folding, so folding sees the final operands.
// Both return values are ignored: the node stays in place and only its insides may change.
static void canonicalize_call_part(rtx part, rtx insn)
{
  canonicalize_registers(part, insn);
  apply_pending_changes();
  fold_expression(part, insn);
}

/* A CLOBBER of memory, a USE of anything but a hard register, or a CALL,
   as a pattern or a PARALLEL's element. */
static void canonicalize_other_part(rtx x, rtx insn)
{
  switch (rtx_code_of(x)) {
  case CLOBBER:
    if (rtx_code_of(rtx_op(x, 0)) == MEM)
      canonicalize_registers(rtx_op(x, 0), nullptr);
    break;
  case USE:
    // A USE of a hard register names that very register, so putting an equal register in its place
    // would change what the insn keeps alive.
    if (!(rtx_code_of(rtx_op(x, 0)) == REG && reg_number(rtx_op(x, 0)) < FIRST_PSEUDO_REGISTER))
      rtx_op(x, 0) = canonicalize_registers(rtx_op(x, 0), nullptr);
    break;
  case CALL:
    canonicalize_call_part(x, insn);
    break;
  default:
    break;
  }
}

// A register costs 0, so it wins over any expression with a positive cost; the pressure cost then
// decides between registers.
static int cost_of(rtx x)
{
  return rtx_code_of(x) == REG ? 0 : element_cost(x, SET);
}

// Ties count as good enough. The order in which candidates are tested in cse_handle_insn therefore
// settles ties: folded source, source, note value, related value, then the table.
static bool at_least_as_good(int c, int r, int c2, int r2)
{
  return compare_cost_pairs(c, r, c2, r2) <= 0;
}

// A paradoxical member has undefined upper bits and so is no true equal of the source. The
// exception is a source that is a SUBREG of the same mode around something narrower: for
// (subreg:DI (reg:QI)), a member (subreg:DI (reg:SI)) defines 4 bytes instead of 1 and is allowed.
static bool paradoxical_member_skipped(rtx p, rtx src)
{
  if (!paradoxical_subreg_p(p))
    return false;
  return !(rtx_code_of(src) == SUBREG && rtx_mode_of(src) == rtx_mode_of(p)
           && mode_bytes(rtx_mode_of(subreg_inner(src)))
                  < mode_bytes(rtx_mode_of(subreg_inner(p))));
}

/* The low part in MODE of the first register of E's class, or null. */
static rtx register_lowpart_in_class(table_element *e, machine_mode mode)
{
  for (table_element *p = e->class_head; p; p = p->next_in_class)
    if (rtx_code_of(p->expression) == REG)
      return lowpart_if_representable(mode, p->expression);
  return nullptr;
}

// The order of the stages matters. Sources describe values before the insn and are looked up and
// entered first; then what the insn destroys is removed; destinations, which describe values after
// it, come last. For r1 = r1 + 1 the sum uses the old r1, so it must be gone before the new r1 is
// entered. A non-null libcall_insn means the insn belongs to a libcall, whose destinations are not
// entered.
void cse_handle_insn(rtx insn, rtx libcall_insn)
{
  insn_being_scanned = insn;
  rtx x = insn_pattern(insn);
  int set_count = 0;
  // A single SET uses this local record; only a PARALLEL allocates an array, and sets_allocated
  // remembers whether it must be freed.
  cse_set_info one_set[1];
  cse_set_info *sets = one_set;
  bool sets_allocated = false;

  if (rtx_code_of(insn) == CALL_INSN)
    for (rtx u = call_usage(insn); u; u = list_next(u)) {
      rtx el = list_value(u);
      if (!el)
        continue;
      // Locations the call clobbers are forgotten before the pattern is made canonical, so no
      // operand is replaced by a register that the call destroys.
      if (rtx_code_of(el) == CLOBBER)
        invalidate_destination(rtx_op(el, 0));
      list_value(u) = canonicalize_registers(el, insn);
    }

  switch (rtx_code_of(x)) {
  case SET:
    // Breaking out leaves set_count at 0, so the loops over the sets below do nothing.
    if (plain_jump_set_p(x))
      break;
    if (rtx_code_of(set_src(x)) == CALL) {
      // A call's result is never recorded as an equivalence. As this SET gets no record, its
      // destination has to be invalidated here; the later loop would not see it.
      canonicalize_call_part(set_src(x), insn);
      invalidate_destination(set_dest(x));
      break;
    }
    set_count = 1;
    memset(sets, 0, sizeof *sets);
    sets[0].set = x;
    break;
  case PARALLEL: {
    int n = rtx_vec_length(x, 0);
    // Clobbered registers are forgotten before any source is examined, so that no source is
    // rewritten to use a register which the same insn clobbers. Clobbered memory is left for
    // forget_clobbered_locations.
    for (int i = 0; i < n; i++) {
      rtx e = rtx_vec_elt(x, 0, i);
      if (rtx_code_of(e) != CLOBBER)
        continue;
      rtx c = rtx_op(e, 0);
      if (rtx_code_of(c) == REG || rtx_code_of(c) == SUBREG)
        invalidate(c, VOIDmode);
      else if (rtx_code_of(c) == STRICT_LOW_PART || rtx_code_of(c) == ZERO_EXTRACT)
        invalidate(rtx_op(c, 0), rtx_mode_of(c));
    }
    // There is room for one record per element, although only the ordinary SETs take one. An empty
    // PARALLEL still asks for one record, so the request is never for zero bytes.
    sets = (cse_set_info *) malloc_or_exit((n ? n : 1) * sizeof *sets);
    sets_allocated = true;
    for (int i = 0; i < n; i++) {
      rtx e = rtx_vec_elt(x, 0, i);
      switch (rtx_code_of(e)) {
      case SET:
        if (rtx_code_of(set_src(e)) == CALL) {
          canonicalize_call_part(set_src(e), insn);
          invalidate_destination(set_dest(e));
        } else if (!plain_jump_set_p(e)) {
          memset(&sets[set_count], 0, sizeof *sets);
          sets[set_count++].set = e;
        }
        break;
      default:
        canonicalize_other_part(e, insn);
        break;
      }
    }
    break;
  }
  default:
    canonicalize_other_part(x, insn);
    break;
  }
  if (pending_change_count())
    apply_pending_changes();

  /* The insn equivalent. */
  rtx equivalent = nullptr;
  unsigned equivalent_hash = 0;
  table_element *equivalent_element = nullptr;
  int equivalent_volatile = 0, equivalent_in_memory = 0;
  // A REG_EQUAL note speaks of the insn's one SET, so it is used only when there is exactly one.
  if (set_count == 1) {
    rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr);
    // A note that merely repeats the source teaches nothing. With STRICT_LOW_PART it is kept
    // anyway, because there the note is about the whole register and the source only about its low
    // part.
    if (note && list_value(note)
        && (!rtx_equal_p(list_value(note), set_src(sets[0].set))
            || rtx_code_of(set_dest(sets[0].set)) == STRICT_LOW_PART)) {
      // The value is copied before it is made canonical, since those changes are made in place and
      // the note may share nodes. The folded result is stored back in the note.
      equivalent = fold_expression(canonicalize_registers(copy_rtx(list_value(note)), nullptr), insn);
      list_value(note) = equivalent;
    }
  }

  /* Canonical registers in the sources and destination addresses. */
  int icode = cached_insn_code(insn);
  // When the insn is not recognized, or its pattern repeats an operand, replacements are queued
  // and applied as a group: changing one copy of a repeated operand alone would stop the insn from
  // matching.
  bool queue_all = icode < 0 || insn_code_table[icode].n_dups > 0;
  for (int i = 0; i < set_count; i++) {
    rtx set = sets[i].set;
    rtx src = set_src(set);
    rtx n = canonicalize_registers(src, insn);
    sets[i].precanonical_source = src;
    if (n != src) {
      // Swapping a pseudo for a hard register, or the reverse, also goes through validation, as
      // the insn may accept one and not the other.
      if ((rtx_code_of(n) == REG && rtx_code_of(src) == REG
           && ((reg_number(n) < FIRST_PSEUDO_REGISTER) != (reg_number(src) < FIRST_PSEUDO_REGISTER)))
          || queue_all)
        validate_change(insn, &set_src(set), n, 1);
      else
        set_src(set) = n;
    }
    rtx dest = set_dest(set);
    // The width and position of a bit-field are read, not written, so their registers may be
    // replaced like those of a source.
    if (rtx_code_of(dest) == ZERO_EXTRACT || rtx_code_of(dest) == SIGN_EXTRACT) {
      validate_change(insn, &rtx_op(dest, 1), canonicalize_registers(rtx_op(dest, 1), insn), 1);
      validate_change(insn, &rtx_op(dest, 2), canonicalize_registers(rtx_op(dest, 2), insn), 1);
    }
    // Only an address inside the destination is made canonical. A register being written must keep
    // its own number.
    while (rtx_code_of(dest) == SUBREG || rtx_code_of(dest) == STRICT_LOW_PART
           || rtx_code_of(dest) == ZERO_EXTRACT || rtx_code_of(dest) == SIGN_EXTRACT)
      dest = rtx_op(dest, 0);
    if (rtx_code_of(dest) == MEM)
      canonicalize_registers(dest, insn);
  }
  // The queue is emptied before any hashing, so that the hashes below belong to the final form of
  // the insn.
  apply_pending_changes();

  for (int i = 0; i < set_count; i++) {
    cse_set_info &s = sets[i];
    rtx set = s.set;
    rtx dest = set_dest(set);
    rtx src = set_src(set);
    machine_mode mode = rtx_mode_of(src) == VOIDmode ? rtx_mode_of(dest) : rtx_mode_of(src);
    s.mode = mode;
    // INT_MAX marks a candidate that does not exist or has already been tried.
    int src_cost = INT_MAX, src_regcost = INT_MAX;
    int eq_cost = INT_MAX, eq_regcost = INT_MAX;
    int folded_cost = INT_MAX, folded_regcost = INT_MAX;
    int related_cost = INT_MAX, related_regcost = INT_MAX;
    int elt_cost = INT_MAX, elt_regcost = INT_MAX;
    bool pool_flag = false;

    bool strict_low = rtx_code_of(dest) == STRICT_LOW_PART;
    // For a STRICT_LOW_PART the note's value has the width of the whole register: writing the
    // QImode part of an SImode register gives SImode here, while mode stays QImode.
    machine_mode eq_mode = strict_low ? rtx_mode_of(subreg_inner(rtx_op(dest, 0))) : mode;
    if (equivalent) {
      // table_bucket reports through these two globals, so they are cleared before a hash and read
      // straight after it; another hash in between would mix the answers.
      hash_refused = hash_saw_memory = 0;
      equivalent_hash = table_bucket(equivalent, eq_mode);
      if (!hash_refused)
        equivalent_element = find_element(equivalent, equivalent_hash, eq_mode);
      equivalent_volatile = hash_refused;
      equivalent_in_memory = hash_saw_memory;
    }
    // A value for the whole register cannot stand in for the narrow source, so it is no candidate
    // for a STRICT_LOW_PART.
    rtx eqc = strict_low ? nullptr : equivalent;

    // Folding comes before the flags are cleared, so nothing it leaves in them is taken for a
    // property of the source.
    rtx folded = fold_expression(src, insn);
    hash_refused = hash_saw_memory = 0;
    s.source = src;
    s.source_hash = table_bucket(src, mode);
    s.source_volatile = (uint8_t) hash_refused;
    s.source_in_memory = (uint8_t) hash_saw_memory;
    // A load into a pseudo with a REG_EQUIV note is treated as volatile, so the memory is neither
    // looked up nor entered as an equal of the register.
    if (rtx_code_of(src) == MEM && lookup_insn_note(insn, REG_EQUIV, nullptr)
        && rtx_code_of(dest) == REG && reg_number(dest) >= FIRST_PSEUDO_REGISTER)
      s.source_volatile = 1;
    table_element *element = s.source_volatile ? nullptr : find_element(src, s.source_hash, mode);
    s.source_element = element;

    if (element && eqc && equivalent_element) {
      // The note proves the two classes equal, so they are joined. The note value is then hashed
      // and looked up again, as merging can move elements.
      if (element->class_head != equivalent_element->class_head) {
        merge_classes(element, equivalent_element);
        equivalent_hash = table_bucket(equivalent, element->mode);
        equivalent_element = find_element(equivalent, equivalent_hash, element->mode);
      }
      // The note value is now in the source's class, so the walk over that class will offer it.
      eqc = nullptr;
    } else if (equivalent_element && eq_mode == mode)
      element = equivalent_element;

    rtx constant = nullptr;
    table_element *constant_element = nullptr;
    if (element)
      for (table_element *p = element->class_head; p; p = p->next_in_class)
        if (p->is_constant) {
          constant = p->expression;
          constant_element = element;
          break;
        }
    if (!constant) {
      if (constant_code_p(folded) || label_difference_p(folded)) {
        constant = folded;
        constant_element = element;
      } else if (eqc && constant_code_p(eqc)) {
        constant = eqc;
        constant_element = equivalent_element;
      }
    }
    // The constant did not come with an element, but the table may still hold it in a class of its
    // own. If it does, the two classes are joined below.
    if (constant && !constant_element) {
      s.constant_hash = table_bucket(constant, mode);
      constant_element = find_element(constant, s.constant_hash, mode);
    }
    s.constant = constant;
    s.constant_element = constant_element;
    if (constant_element && element && constant_element->class_head != element->class_head)
      merge_classes(element, constant_element);
    else if (constant_element && !element)
      element = constant_element;

    rtx related = nullptr;
    // The constant may be reachable from a related one already in the table. If the expression
    // found is in the table itself, its class is merged or adopted and the separate candidate is
    // dropped, since the class walk covers it.
    if (constant && (rtx_code_of(constant) == CONST || (constant_element && constant_element->next_related))) {
      related = related_value_equivalent(constant, constant_element);
      if (related) {
        table_element *found = find_element(related, hash_preserving_flags(related, mode)
                                                       & (CSE_TABLE_BUCKETS - 1), mode);
        if (found && element) {
          if (found->class_head != element->class_head)
            merge_classes(element, found);
          related = nullptr;
        } else if (found)
          element = found;
      }
    }

    // A register that holds the same constant in a wider mode also holds it in its low part. For
    // the source 5 in QImode, a register known to be 5 in SImode offers its QImode low part. The
    // search stops at 64 bits.
    if (constant && !related && rtx_code_of(constant) == CONST_INT
        && mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) < 64) {
      for (machine_mode w = mode_wider(mode); w != VOIDmode && mode_bits(w) <= 64 && !related;
           w = mode_wider(w)) {
        table_element *e = find_element(constant, hash_preserving_flags(constant, w)
                                                      & (CSE_TABLE_BUCKETS - 1), w);
        if (!e)
          continue;
        related = register_lowpart_in_class(e, mode);
      }
    }

    if (flag_expensive_optimizations && !related && rtx_code_of(src) == AND
        && rtx_code_of(rtx_op(src, 1)) == CONST_INT && mode_bytes(mode) < 8
        && mode_class(mode) == MODE_CLASS_INT) {
      // One scratch AND is altered for each wider mode and used only for lookup. If a wider AND
      // with the same mask is already in a register, the low part of that register is the value
      // wanted here.
      rtx scratch = make_rtx_ee(AND, VOIDmode, nullptr, rtx_op(src, 1));
      for (machine_mode t = mode_wider(mode); t != VOIDmode && mode_bytes(t) <= 8 && !related;
           t = mode_wider(t)) {
        rtx inner = lowpart_if_representable(t, rtx_op(src, 0));
        if (!inner)
          continue;
        set_rtx_mode(scratch, t);
        rtx_op(scratch, 0) = inner;
        table_element *e = find_element(scratch, hash_preserving_flags(scratch, t)
                                                     & (CSE_TABLE_BUCKETS - 1), t);
        if (!e)
          continue;
        related = register_lowpart_in_class(e, mode);
      }
    }

    // Folding gave back the same node, so trying it separately would only repeat the source.
    if (src == folded)
      folded = nullptr;
    if (element)
      element = element->class_head;
    for (table_element *p = element; p; p = p->next_in_class) {
      rtx pe = p->expression;
      // A member that mentions a register which has changed since it was entered is no longer
      // valid and is passed over.
      if (rtx_code_of(pe) != REG && !exp_equiv_p(pe, pe, 1, 0))
        continue;
      if (paradoxical_member_skipped(pe, s.source))
        continue;
      rtx_code pc = rtx_code_of(pe);
      // Candidates also found in the class are cleared, so the same expression is not offered
      // twice; the table's copy with its stored cost takes their place.
      if (src && rtx_code_of(src) == pc && rtx_equal_p(src, pe))
        src = nullptr;
      else if (folded && rtx_code_of(folded) == pc && rtx_equal_p(folded, pe))
        folded = nullptr;
      else if (eqc && rtx_code_of(eqc) == pc && rtx_equal_p(eqc, pe))
        eqc = nullptr;
      else if (related && rtx_code_of(related) == pc && rtx_equal_p(related, pe))
        related = nullptr;
      // The destination already holds the value. Making it the related candidate gives it the cost
      // -1 below, so the SET tends to become a copy of the register to itself.
      if (rtx_code_of(dest) == pc && rtx_equal_p(dest, pe))
        related = dest;
    }

    auto set_costs = [&](rtx v, int &c, int &r) {
      if (!v)
        return;
      // Using the destination itself as source is cheaper than anything else, hence -1, which is
      // below the 0 of a register.
      if (rtx_equal_p(v, dest)) {
        c = r = -1;
        return;
      }
      c = cost_of(v);
      r = register_pressure_cost(v);
    };
    set_costs(src, src_cost, src_regcost);
    set_costs(eqc, eq_cost, eq_regcost);
    set_costs(folded, folded_cost, folded_regcost);
    set_costs(related, related_cost, related_regcost);
    /* A jump goes only to a label still in the chain: a deleted label's
       note (its address kept by a store, say) starts no block. */
    if (dest == pc_rtx() && constant && live_label_ref_p(constant)) {
      // At cost -1 and tested first, the live label wins over the conditional source, even on a
      // tie.
      folded = constant;
      folded_cost = folded_regcost = -1;
    }

    // Each pass offers the cheapest remaining candidate. The one chosen is used up by setting its
    // cost to INT_MAX or by stepping to the next class member, so a rejected candidate leads on to
    // the next cheapest. The original source is among them.
    for (int guard = 0;; guard++) {
      while (element && rtx_code_of(element->expression) != REG
             && !exp_equiv_p(element->expression, element->expression, 1, 0))
        element = element->next_in_class;
      if (element && paradoxical_member_skipped(element->expression, s.source)) {
        element = element->next_in_class;
        continue;
      }
      if (element) {
        elt_cost = element->cost;
        elt_regcost = element->register_cost;
      } else
        elt_cost = elt_regcost = INT_MAX;
      bool have_folded = folded && folded_cost != INT_MAX;
      bool have_src = src && src_cost != INT_MAX;
      bool have_eq = eqc && eq_cost != INT_MAX;
      bool have_related = related && related_cost != INT_MAX;
      rtx trial;
      bool chose_folded = false;
      if (have_folded && at_least_as_good(folded_cost, folded_regcost, src_cost, src_regcost)
          && at_least_as_good(folded_cost, folded_regcost, eq_cost, eq_regcost)
          && at_least_as_good(folded_cost, folded_regcost, related_cost, related_regcost)
          && at_least_as_good(folded_cost, folded_regcost, elt_cost, elt_regcost)) {
        trial = folded;
        folded_cost = INT_MAX;
        chose_folded = true;
      } else if (have_src && at_least_as_good(src_cost, src_regcost, eq_cost, eq_regcost)
                 && at_least_as_good(src_cost, src_regcost, related_cost, related_regcost)
                 && at_least_as_good(src_cost, src_regcost, elt_cost, elt_regcost)) {
        trial = src;
        src_cost = INT_MAX;
      } else if (have_eq && at_least_as_good(eq_cost, eq_regcost, related_cost, related_regcost)
                 && at_least_as_good(eq_cost, eq_regcost, elt_cost, elt_regcost)) {
        // The note and the table keep their own nodes, so the insn gets a copy; sharing would let
        // a later change to the insn alter them as well.
        trial = copy_rtx(eqc);
        eq_cost = INT_MAX;
      } else if (have_related && at_least_as_good(related_cost, related_regcost, elt_cost, elt_regcost)) {
        trial = copy_rtx(related);
        related_cost = INT_MAX;
      } else if (element) {
        trial = copy_rtx(element->expression);
        element = element->next_in_class;
      } else
        break;
      // In a pass after the insn has refused the bare constant, the constant is offered again as a
      // reference to the constant pool.
      if (chose_folded && pool_flag)
        trial = place_in_constant_pool(mode, trial);
      /* A constant source stays a constant: a register that holds the same
         value only lengthens that register's life. */
      if (constant_code_p(s.source) && rtx_code_of(trial) == REG && !rtx_equal_p(trial, dest))
        continue;
      if (dest == pc_rtx() && rtx_code_of(trial) == LABEL_REF && !live_label_ref_p(trial))
        continue;

      if (set_count == 1 && dest == pc_rtx()
          && (trial == pc_rtx() || (rtx_code_of(trial) == LABEL_REF && !bare_jump_p(insn)))) {
        // Stored without validation, because a source of plain pc or a label does not match the
        // conditional jump's pattern. The code that handles the destination then deletes the insn
        // or builds a proper jump.
        set_src(set) = trial;
        jumps_changed = 1;
        break;
      }
      if (validate_change(insn, &set_src(set), trial, 0)) {
        rtx ps = s.precanonical_source;
        // Notes on the libcall's insn may quote the old source. They are rewritten to the new one
        // so that they still agree with the insns they describe.
        if (libcall_insn && ps
            && (rtx_code_of(ps) == REG || rtx_code_of(ps) == SUBREG || rtx_code_of(ps) == MEM)) {
          rtx canon = canonicalize_registers(copy_rtx(set_src(set)), nullptr);
          insn_reg_notes(libcall_insn) = replace_rtx(insn_reg_notes(libcall_insn), ps, canon);
        }
        // The expression put in may itself contain registers that have a better equivalent, so it
        // is made canonical once more.
        validate_change(insn, &set_src(set), canonicalize_registers(set_src(set), insn), 1);
        apply_pending_changes();
        break;
      }
      // The constant was refused as an immediate operand. It is given the cost of a pool load and
      // goes back into the contest once; pool_flag prevents a second round. Condition codes and
      // label differences are left out.
      if (pool_constant_cost != 0 && constant_code_p(trial)
          && !(rtx_code_of(trial) == CONST && rtx_code_of(rtx_op(trial, 0)) == TRUNCATE)
          && !const_label_difference_p(trial)
          && (!folded || (rtx_code_of(folded) != MEM && !pool_flag))
          && mode_class(mode) != MODE_CLASS_CC && mode != VOIDmode) {
        pool_flag = true;
        folded = trial;
        folded_cost = pool_constant_cost;
      }
      if (guard > 100000)
        break;
    }

    src = set_src(set);
    if (rtx_code_of(dest) == REG && reg_quantity_valid((unsigned) reg_number(dest))) {
      cse_quantity &dq = quantity_of(reg_quantity((unsigned) reg_number(dest)));
      // The source has become the destination itself, though an older register leads its quantity.
      // With 100 as first register and 101 as destination, r101 = r101 is turned into r101 = r100,
      // which keeps the link to the leading register.
      if (dq.mode == rtx_mode_of(dest) && dq.first_register != (unsigned) reg_number(dest)
          && rtx_code_of(src) == REG && reg_number(src) == reg_number(dest)
          && !(rtx_code_of(s.source) == REG && reg_number(s.source) < FIRST_PSEUDO_REGISTER)
          && reg_number(dest) >= FIRST_PSEUDO_REGISTER) {
        unsigned head = quantity_of(reg_quantity((unsigned) reg_number(src))).first_register;
        rtx n;
        if (head >= FIRST_PSEUDO_REGISTER)
          n = current_emission_state->regno_reg[head];
        else
          n = reg_rtx_for_regno(rtx_mode_of(src), (int) head);
        // The stored register node may have another mode than the source, in which case it is not
        // used.
        if (n && rtx_mode_of(n) == rtx_mode_of(src) && validate_change(insn, &set_src(set), n, 0)) {
          src = n;
          if (constant && cost_of(constant) < cost_of(src)
              && validate_change(insn, &set_src(set), constant, 0))
            src = constant;
        }
      }
    }

    // The source is now another expression, so the hash, flags and element saved for the old one
    // no longer apply.
    if (src != s.source) {
      sources_changed = 1;
      hash_refused = hash_saw_memory = 0;
      s.source = src;
      s.source_hash = table_bucket(src, mode);
      s.source_volatile = (uint8_t) hash_refused;
      s.source_in_memory = (uint8_t) hash_saw_memory;
      s.source_element = find_element(src, s.source_hash, mode);
    }

    if (set_count == 1 && constant && rtx_code_of(dest) == REG && rtx_code_of(constant) != REG
        && !const_label_difference_p(constant) && constant_code_p(constant)) {
      // The note keeps the known value with the insn even when the source chosen is not the
      // constant. It gets its own copy, as the constant may belong to the table.
      set_unique_reg_note(insn, REG_EQUAL, copy_rtx(constant));
    }
    if (set_count == 1 && rtx_code_of(dest) == REG && reg_quantity_valid((unsigned) reg_number(dest))) {
      cse_quantity &dq = quantity_of(reg_quantity((unsigned) reg_number(dest)));
      // This reads the quantity before the destination is invalidated, so it tells what the
      // register held before this insn. If that was 0, a note points at the insn that cleared it.
      if (dq.constant == const0_rtx() && dq.constant_insn) {
        rtx ci = dq.constant_insn;
        // The recorded insn is checked again: it must still be an insn and still set this very
        // register.
        rtx cs = rtl_insn_code_p(ci) ? single_set_of(ci) : nullptr;
        if (cs && rtx_equal_p(set_dest(cs), dest)) {
          rtx note = lookup_insn_note(insn, REG_WAS_0, nullptr);
          if (note)
            list_value(note) = ci;
          else
            insn_reg_notes(insn) = make_rtx_ue(INSN_LIST, (machine_mode) REG_WAS_0, ci,
                                               insn_reg_notes(insn));
        }
      }
    }

    hash_refused = 0;
    rtx d = set_dest(set);
    while (rtx_code_of(d) == SIGN_EXTRACT || rtx_code_of(d) == ZERO_EXTRACT
           || rtx_code_of(d) == SUBREG || rtx_code_of(d) == STRICT_LOW_PART)
      d = rtx_op(d, 0);
    s.inner_destination = d;
    if (rtx_code_of(d) == MEM) {
      rtx a = mem_address(d);
      rtx_code ac = rtx_code_of(a);
      // Such an address changes the stack pointer as a side effect, so entries that use the old
      // stack pointer are dropped before the address is folded.
      if ((ac == PRE_DEC || ac == PRE_INC || ac == POST_DEC || ac == POST_INC || ac == PRE_MODIFY
           || ac == POST_MODIFY)
          && rtx_op(a, 0) == stack_pointer_rtx())
        invalidate(stack_pointer_rtx(), DImode);
      rtx fd = fold_expression(d, insn);
      if (fd && rtx_code_of(fd) == MEM)
        d = fd;
    }
    s.destination_hash = table_bucket(d, mode);
    rtx full = set_dest(set);
    if (rtx_code_of(full) == ZERO_EXTRACT || rtx_code_of(full) == SIGN_EXTRACT) {
      rtx width = rtx_op(full, 1);
      // A bit-field holds the constant unchanged only if no bits are cut off. With width 3, the
      // constant 5 fits, as 5 >> 3 is 0, but 9 does not, as 9 >> 3 is 1.
      bool fits = rtx_code_of(full) == ZERO_EXTRACT && constant && rtx_code_of(constant) == CONST_INT
                  && rtx_code_of(width) == CONST_INT && const_int_value(width) < 64
                  && const_int_value(width) > 0
                  && ((uint64_t) const_int_value(constant) >> const_int_value(width)) == 0;
      if (!fits) {
        // What ends up in the field may differ from the source, so neither the source nor the note
        // value may be tied to this destination.
        s.source_element = nullptr;
        s.source_volatile = 1;
        equivalent = nullptr;
        equivalent_element = nullptr;
      }
    } else if (set_count == 1 && d == pc_rtx() && src == pc_rtx()) {
      // Setting pc to itself is a jump that is never taken, so the insn goes away and its SET is
      // closed.
      delete_insn(insn);
      jumps_changed = 1;
      s.set = nullptr;
    } else if (d == pc_rtx() && rtx_code_of(src) == LABEL_REF) {
      // Control no longer falls through an unconditional jump, and the chain has to show this with
      // a BARRIER.
      if (!insn_next(insn) || rtx_code_of(insn_next(insn)) != BARRIER)
        emit_barrier_following(insn);
      // The pattern has changed its kind, so the cached insn code is dropped.
      insn_icode(insn) = -1;
      if (set_count == 1) {
        rtx label = label_ref_label(src);
        // The new jump is a further use of the label and is counted as one. From here on insn
        // means the new jump, so the later steps and the notes they read belong to it.
        rtx jump = emit_jump_insn_preceding(gen_jump(label), insn);
        jump_label(jump) = label;
        if (rtx_code_of(label) == CODE_LABEL)
          label_use_count(label)++;
        insn = jump;
        if (!insn_next(insn) || rtx_code_of(insn_next(insn)) != BARRIER)
          emit_barrier_following(insn);
      }
      warn_unreachable_code(insn, nullptr);
      jumps_changed = 1;
      s.set = nullptr;
    } else if (hash_refused) {
      // The destination cannot be entered in the table, and clearing the SET hides it from the
      // invalidation loop below, so it must be forgotten right here. Inside a libcall, memory is
      // forgotten only at the libcall's own insn.
      if (rtx_code_of(d) == REG)
        invalidate(d, VOIDmode);
      else if (rtx_code_of(d) == MEM && (!libcall_insn || insn == libcall_insn))
        invalidate(d, VOIDmode);
      s.set = nullptr;
    }
    // The hash above was taken from the stripped or folded form. The element will be entered under
    // the destination as written, so that form is hashed.
    if (s.set && d != set_dest(s.set)) {
      hash_refused = hash_saw_memory = 0;
      s.destination_hash = table_bucket(set_dest(s.set), mode);
    }
  }

  /* Entering the sources. */
  if (equivalent && !equivalent_element && set_count > 0 && sets[0].set && !equivalent_volatile
      && !rtx_equal_p(equivalent, set_dest(sets[0].set))) {
    // The note value is entered ahead of the sources, so that they can join its class.
    rtx dest = set_dest(sets[0].set);
    table_element *klass = sets[0].source_element;
    machine_mode emode = rtx_mode_of(dest);
    if (rtx_code_of(dest) == STRICT_LOW_PART) {
      emode = rtx_mode_of(subreg_inner(rtx_op(dest, 0)));
      klass = nullptr;
    }
    // The hash of a register depends on its quantity. When a quantity has just been assigned,
    // expressions that use the register are rehashed and this hash is computed again; an element
    // filed under the old one would not be found. The same sequence is repeated for sources and
    // destinations below.
    if (assign_register_quantity(equivalent, klass, 0)) {
      rehash_expressions_with(equivalent);
      equivalent_hash = table_bucket(equivalent, emode);
    }
    equivalent_element = insert(equivalent, klass, equivalent_hash, emode);
    set_element_in_memory(equivalent_element, equivalent_in_memory);
    for (int i = 0; i < set_count; i++)
      if (sets[i].set && !sets[i].source_element && rtx_equal_p(sets[i].source, equivalent))
        sets[i].source_element = equivalent_element;
  }
  // On an insn with a REG_RETVAL note the source is not inserted by itself; it only takes over the
  // class of the note value, if there is one.
  bool retval = lookup_insn_note(insn, REG_RETVAL, nullptr) != nullptr;
  for (int i = 0; i < set_count; i++) {
    cse_set_info &s = sets[i];
    // Volatile sources, and copies of a register to itself, are not inserted; they can still take
    // the note's element.
    if (s.set && !s.source_volatile && !rtx_equal_p(s.source, set_dest(s.set))) {
      rtx dest = set_dest(s.set);
      if (rtx_code_of(dest) == STRICT_LOW_PART) {
        // The destination stands for the whole register, whose value only the note gives, so the
        // narrow source is not entered.
        s.source_element = equivalent_element;
        s.source_hash = equivalent_hash;
        continue;
      }
      table_element *klass = equivalent_element;
      machine_mode m = rtx_mode_of(s.source) == VOIDmode ? rtx_mode_of(dest) : rtx_mode_of(s.source);
      if (!s.source_element) {
        if (retval)
          s.source_element = klass;
        else {
          if (assign_register_quantity(s.source, klass, 0)) {
            rehash_expressions_with(s.source);
            hash_refused = hash_saw_memory = 0;
            s.source_hash = table_bucket(s.source, m);
          }
          s.source_element = klass = insert(s.source, klass, s.source_hash, m);
          set_element_in_memory(s.source_element, s.source_in_memory);
        }
      }
      // The constant is entered as well, so that later lookups through this class find it. Its
      // saved hash is valid here, because it was computed exactly when no element was known.
      if (s.constant && !s.constant_element && s.constant != s.source
          && !rtx_equal_p(s.constant, s.source))
        s.source_element = insert(s.constant, klass, s.constant_hash, m);
    } else if (!s.source_element)
      s.source_element = equivalent_element;
  }

  /* What the insn destroys. */
  forget_clobbered_locations(x);
  if (rtx_code_of(insn) == CALL_INSN) {
    // A call marked unchanging writes no memory, so memory entries survive it. Call-clobbered
    // registers are lost either way.
    if (!insn->unchanging)
      forget_memory_elements();
    invalidate_call_clobbered();
  }
  // All destinations are invalidated before any is entered. Were both done in one loop, the second
  // SET could wipe out what the first had just recorded.
  for (int i = 0; i < set_count; i++) {
    if (!sets[i].set)
      continue;
    rtx dest = set_dest(sets[i].set);
    if (rtx_code_of(dest) == MEM) {
      if (!libcall_insn || libcall_insn == insn)
        invalidate(dest, VOIDmode);
    } else
      invalidate_destination(dest);
  }
  // A volatile asm may have effects that its operands do not show, so nothing in the table is kept
  // across it.
  if (rtx_code_of(insn) == INSN && rtx_code_of(insn_pattern(insn)) == ASM_OPERANDS
      && insn_pattern(insn)->volatil)
    flush_table();
  for (int i = 0; i < set_count; i++) {
    if (!sets[i].set)
      continue;
    rtx dest = set_dest(sets[i].set);
    if (rtx_code_of(dest) != REG)
      refresh_registers_in(dest);
    else {
      unsigned r = (unsigned) reg_number(dest);
      unsigned end = r >= FIRST_PSEUDO_REGISTER ? r + 1
                                                : r + (unsigned) register_extent((int) r, rtx_mode_of(dest));
      // Entries that mention the old value of the register are removed. A pseudo is a single
      // number, but a hard register may cover several: starting at 0 with an extent of 2, both 0
      // and 1 are handled.
      for (unsigned k = r; k < end; k++) {
        cse_register_record *rec = cse_register_record_for(k);
        if (rec->tick_in_table >= 0) {
          remove_references_to_register(k);
          cse_register_record_for(k)->tick_in_table = -1;
        }
      }
    }
  }
  for (int i = 0; i < set_count; i++) {
    table_element *e = sets[i].source_element;
    // A null class_head means invalidation has removed the element. Its links are still followed,
    // first back and then forward, to a member that survived, whose class then stands for the
    // source.
    if (!sets[i].set || !e || e->class_head)
      continue;
    int guard = 0;
    while (e->previous_in_class && guard++ < 1000000)
      e = e->previous_in_class;
    while (e && !e->class_head && guard++ < 2000000)
      e = e->next_in_class;
    sets[i].source_element = e ? e->class_head : nullptr;
  }

  /* Entering the destinations. */
  for (int i = 0; i < set_count; i++) {
    cse_set_info &s = sets[i];
    if (!s.set)
      continue;
    rtx dest = set_dest(s.set);
    // Some destinations get no entry. Under flag_float_store, a floating value in memory may have
    // less precision than the one in the register. Blocks have no single value, a libcall's inner
    // results are not recorded, and without a class there is nothing to be equal to.
    if ((flag_float_store && rtx_code_of(dest) == MEM && floating_mode_p(rtx_mode_of(dest)))
        || rtx_mode_of(dest) == BLKmode || libcall_insn || !s.source_element
        || (paradoxical_subreg_p(dest)
            && (rtx_code_of(s.source) == SIGN_EXTEND || rtx_code_of(s.source) == ZERO_EXTEND)))
      continue;
    // From here the whole register is the destination, matching the note value's class chosen for
    // it earlier.
    if (rtx_code_of(dest) == STRICT_LOW_PART)
      dest = subreg_inner(rtx_op(dest, 0));
    // Only some bits of the location were written, so the location as a whole does not equal the
    // source.
    if (rtx_code_of(dest) == ZERO_EXTRACT || rtx_code_of(dest) == SIGN_EXTRACT)
      continue;
    if (rtx_code_of(dest) == REG || rtx_code_of(dest) == SUBREG) {
      // The destination takes on the source's quantity when that is a register, which is what
      // later makes the two interchangeable.
      if (assign_register_quantity(dest, s.source_element, 1)) {
        rehash_expressions_with(dest);
        hash_refused = hash_saw_memory = 0;
        s.destination_hash = table_bucket(dest, rtx_mode_of(dest));
      }
    }
    rtx inner = s.inner_destination;
    table_element *klass = s.source_element;
    // Memory addressed through ADDRESSOF is entered in a class of its own, not as an equal of the
    // source.
    if (rtx_code_of(inner) == MEM && rtx_code_of(mem_address(inner)) == ADDRESSOF)
      klass = nullptr;
    table_element *elt = insert(dest, klass, s.destination_hash, rtx_mode_of(dest));
    bool in_memory = rtx_code_of(inner) == MEM
                     && (!inner->unchanging || fixed_base_address_p(mem_address(inner)));
    set_element_in_memory(elt, in_memory);
    // A store through a SUBREG at least as wide as its register also sets that register, provided
    // both span the same number of 8-byte words. For (subreg:SI (reg:QI)), 3 / 8 and 0 / 8 are
    // both 0, so the register equals the low part of the source, and the low part of each class
    // member is entered in the narrow mode.
    if (rtx_code_of(dest) == SUBREG && s.source_element
        && mode_bytes(rtx_mode_of(dest)) >= mode_bytes(rtx_mode_of(subreg_inner(dest)))
        && (mode_bytes(rtx_mode_of(dest)) - 1) / 8
               == (mode_bytes(rtx_mode_of(subreg_inner(dest))) - 1) / 8) {
      machine_mode new_mode = rtx_mode_of(subreg_inner(dest));
      table_element *nk = nullptr;
      /* The members as they stand before any is entered. */
      std::vector<table_element *> members;
      for (table_element *p = s.source_element->class_head; p; p = p->next_in_class)
        if (element_valid_p(p))
          members.push_back(p);
      for (table_element *p : members) {
        // Inserting an earlier low part may have removed this member meanwhile.
        if (!p->class_head)
          continue;
        rtx pe = p->expression;
        rtx ns = lowpart_if_representable(new_mode, pe);
        if (!ns) {
          // A constant with no low part of its own is skipped, as it cannot be wrapped in a
          // SUBREG; other expressions can.
          if (constant_code_p(pe))
            continue;
          ns = gen_rtx_SUBREG(new_mode, pe, 0);
        }
        hash_refused = hash_saw_memory = 0;
        unsigned b = table_bucket(ns, new_mode);
        if (hash_refused)
          continue;
        table_element *found = find_element(ns, b, new_mode);
        if (!found) {
          if (assign_register_quantity(ns, nk, 0)) {
            rehash_expressions_with(ns);
            b = table_bucket(ns, new_mode);
          }
          found = insert(ns, nk, b, new_mode);
          set_element_in_memory(found, p->in_memory);
        } else if (nk && found->class_head != nk->class_head)
          merge_classes(found, nk);
        // The next low part joins the class through nk, so it is moved to a member that is still
        // valid. If there is none it becomes null, and the next insertion starts a new class.
        nk = found->class_head;
        while (nk && rtx_code_of(nk->expression) != REG && !exp_equiv_p(nk->expression, nk->expression, 1, 0))
          nk = nk->next_in_class;
      }
    }
  }

  /* Turning a copy around. */
  if (set_count == 1 && sets[0].set && rtx_code_of(set_dest(sets[0].set)) == REG && insn_prev(insn)
      && insn_next(insn_prev(insn)) == insn && rtx_code_of(insn) == INSN) {
    // If the insn before computes src and this one copies it to dest, and dest leads the quantity,
    // the roles are swapped: r101 = a + b; r100 = r101 becomes r100 = a + b; r101 = r100. Later
    // uses are rewritten to r100, so the copy may turn out to be unneeded.
    rtx set = sets[0].set;
    rtx src = set_src(set), dest = set_dest(set);
    if (rtx_code_of(src) == REG && reg_number(src) >= FIRST_PSEUDO_REGISTER
        && reg_quantity_valid((unsigned) reg_number(src))
        && quantity_of(reg_quantity((unsigned) reg_number(src))).first_register
               == (unsigned) reg_number(dest)
        && !lookup_insn_note(insn, REG_RETVAL, nullptr)) {
      rtx prev = preceding_nonnote_insn(insn);
      if (prev && rtx_code_of(prev) == INSN && rtx_code_of(insn_pattern(prev)) == SET
          && set_dest(insn_pattern(prev)) == src && !lookup_insn_note(prev, REG_EQUIV, nullptr)) {
        // The three changes are queued and applied together, since with only some of them made the
        // registers would hold wrong values.
        validate_change(prev, &set_dest(insn_pattern(prev)), dest, 1);
        validate_change(insn, &set_dest(set), src, 1);
        validate_change(insn, &set_src(set), dest, 1);
        apply_pending_changes();
        if (rtx n = lookup_insn_note(prev, REG_WAS_0, nullptr))
          remove_note(prev, n);
        // The note tells what dest held before it was set. As the earlier insn now sets dest, the
        // note moves there.
        if (rtx n = lookup_insn_note(insn, REG_WAS_0, nullptr)) {
          remove_note(insn, n);
          list_next(n) = insn_reg_notes(prev);
          insn_reg_notes(prev) = n;
        }
        // The insn now sets src from dest, so a value that mentions dest or is src itself no
        // longer fits this insn.
        if (rtx n = lookup_insn_note(insn, REG_EQUAL, nullptr))
          if (rtx_mentioned_in_p(dest, list_value(n)) || rtx_equal_p(list_value(n), src))
            remove_note(insn, n);
      }
    }
  }

  // Cleared for each insn, so a class remembered from an earlier branch is not carried on. A jump
  // made unconditional above no longer has an IF_THEN_ELSE source and records nothing.
  last_branch_class = nullptr;
  if (rtx_code_of(insn) == JUMP_INSN && set_count == 1 && rtx_code_of(x) == SET
      && rtx_code_of(set_src(x)) == IF_THEN_ELSE)
    record_branch_equivalences(insn, 0);

  if (sets_allocated)
    free(sets);
}
