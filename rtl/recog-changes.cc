/* rtl/recog-changes.cc: the change group through which passes rewrite
   insns in place and keep or undo all changes together, the insn-code
   cache and the validity test of one insn, replacement of an rtx inside
   an insn, and the sole later use of a register. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

// Edits are written straight into the rtl and logged in one static group, so an edit is visible at
// once and can still be taken back. validate_change appends to the group, and the replacement
// functions walk an rtx and queue through it. apply_pending_changes then tests the touched insns
// and MEMs, and either empties the group or restores the old values. Because the group is shared,
// a caller that queues changes must apply or undo them before it asks for an ungrouped change. The
// register search at the end is separate and changes no rtl.
struct pending_change {
  rtx object;                   /* insn or MEM to revalidate; null: none */
  int32_t old_insn_code;        /* when OBJECT is an insn */
  rtx *location;
  rtx old_value;
};

static void narrow_extraction(rtx x, rtx insn);

static struct {
  pending_change *changes;
  int32_t capacity;
  int32_t count;
} change_group;

// A negative code means not yet recognised. A failed match stores a negative code again, so the
// next call repeats the attempt instead of remembering the failure.
int cached_insn_code(rtx insn)
{
  if (insn_icode(insn) < 0)
    insn_icode(insn) = rtl_upper_services->recognize_pattern(insn_pattern(insn), insn, nullptr);
  return insn_icode(insn);
}

int pending_change_count(void)
{
  return change_group.count;
}

// With IN_GROUP set, the result 1 means only that the change is queued; its validity is settled
// later by apply_pending_changes. Without it, the change forms a group of its own and the result
// is the final answer.
int validate_change(rtx object, rtx *location, rtx new_rtx, int in_group)
{
  rtx old = *location;
  // An equal but distinct NEW_RTX is not stored: the location keeps the old rtx and the count does
  // not grow. queue_replacements_in relies on that count to tell whether anything changed.
  if (old == new_rtx || rtx_equal_p(old, new_rtx))
    return 1;
  if (!in_group && change_group.count)
    abort_with_location("recog", 216, "validate_change");
  *location = new_rtx;
  // The array grows from 150 entries to 300, 600 and so on. Growing may move it, so a reference to
  // an entry must not be held across a call that can queue another change.
  if (change_group.count == change_group.capacity) {
    change_group.capacity = change_group.capacity ? 2 * change_group.capacity
                                                  : 150;
    change_group.changes = (pending_change *) realloc_or_exit(
        change_group.changes, change_group.capacity * sizeof(pending_change));
  }
  pending_change &change = change_group.changes[change_group.count++];
  change = {object, 0, location, old};
  if (object && object->code != MEM) {
    // A second change to the same insn saves -1 here, since the first has already cleared the
    // code. With code 42 the entries hold 42 and then -1, and undoing from the last to the first
    // ends at 42.
    change.old_insn_code = insn_icode(object);
    insn_icode(object) = -1;
  }
  return in_group ? 1 : apply_pending_changes();
}

// N is an earlier result of pending_change_count and must not exceed the present count. Changes
// queued before that mark stay pending.
void undo_changes_back_to(int n)
{
  // Newest first matters when one location was changed twice: for A to B to C the entries hold A
  // and B, and only the reverse order ends at A.
  for (int i = change_group.count - 1; i >= n; i--) {
    pending_change &change = change_group.changes[i];
    *change.location = change.old_value;
    if (change.object && change.object->code != MEM)
      insn_icode(change.object) = change.old_insn_code;
  }
  change_group.count = n;
}

/* Queues INSN's pattern without its trailing CLOBBER; false when the
   pattern has none to drop. */
static bool queue_without_trailing_clobber(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  // The clobbers of an asm statement are part of what it says, so they are not dropped.
  if (pattern->code != PARALLEL || asm_operand_count(pattern) >= 0)
    return false;
  int n = rtx_vec_length(pattern, 0);
  if (n == 0 || rtx_vec_elt(pattern, 0, n - 1)->code != CLOBBER)
    return false;
  rtx shorter;
  // A set with one clobber becomes the bare set, while three elements become a PARALLEL of the
  // first two. The old vector is left intact because undoing needs it.
  if (n == 2)
    shorter = rtx_vec_elt(pattern, 0, 0);
  else
    shorter = make_rtx_E(PARALLEL, VOIDmode,
                         rtx_vector_from_array(n - 1, rtx_vec_op(pattern, 0)->elem));
  validate_change(insn, &insn_pattern(insn), shorter, 1);
  return true;
}

// Returns 1 and keeps all the changes, or returns 0 with all of them undone. An empty group
// succeeds.
int apply_pending_changes(void)
{
  rtx last_validated = nullptr;
  int i;
  // The count is read afresh on each round because dropping a clobber appends a change for the
  // same insn. That new entry gets the shorter pattern tested later in this same loop, so a
  // failure there still undoes the whole group.
  for (i = 0; i < change_group.count; i++) {
    rtx object = change_group.changes[i].object;
    // This skips only repeats that follow directly; an insn that returns after another object is
    // tested again.
    if (!object || object == last_validated)
      continue;
    if (object->code == MEM) {
      if (!address_ok_for_mode_p(rtx_mode_of(object), mem_address(object)))
        break;
      last_validated = object;
    } else if (!insn_not_valid_p(object)) {
      last_validated = object;
    } else if (!queue_without_trailing_clobber(object)) {
      // A bare USE or CLOBBER needs no insn code, so failing recognition does not reject it.
      int code = insn_pattern(object)->code;
      if (code != USE && code != CLOBBER)
        break;
    }
  }
  if (i == change_group.count) {
    change_group.count = 0;
    return 1;
  }
  undo_changes_back_to(0);
  return 0;
}

// Returns 0 when the insn is valid. Success can also change the insn: its code is stored, and
// clobbers the matched template needs may be added to its pattern.
int insn_not_valid_p(rtx insn)
{
  rtx pattern = insn_pattern(insn);
  // Clobbers may be added only to a lone SET and only before reload starts.
  bool want_clobbers = pattern->code == SET && !reload_finished && !reload_running;
  int clobbers = 0;
  int code =
      rtl_upper_services->recognize_pattern(pattern, insn, want_clobbers ? &clobbers : nullptr);
  bool is_asm = code < 0 && asm_operand_count(pattern) >= 0;
  if (is_asm ? !asm_operands_acceptable_p(pattern) : code < 0)
    return 1;
  if (clobbers > 0) {
    // Nothing here checks whether a hard register is live at this insn, so a template that would
    // clobber one is refused.
    if (rtl_upper_services->added_clobbers_hard_reg_p(code))
      return 1;
    // For two clobbers the vector has three slots: the original SET in slot 0 and the rest for
    // add_clobbers to fill.
    rtx_vector *v = alloc_rtx_vector(clobbers + 1);
    v->elem[0] = pattern;
    rtx parallel = make_rtx_E(PARALLEL, VOIDmode, v);
    rtl_upper_services->add_clobbers(parallel, code);
    insn_pattern(insn) = parallel;
  }
  if (reload_finished) {
    // This overwrites the shared operand record and the chosen alternative, so a caller must not
    // count on an earlier extraction surviving.
    extract_insn(insn);
    if (!check_operand_constraints(1))
      return 1;
  }
  insn_icode(insn) = code;
  return 0;
}

/* Replacement. */

static rtx impossible_clobber(machine_mode mode)
{
  return make_rtx_e(CLOBBER, mode, const0_rtx());
}

/* For queue_replacements_in, once X's operands changed: queue the
   canonical or simplified form of X at LOCATION. */
static void recanonicalise(rtx *location, machine_mode op_mode, rtx new_rtx,
                           rtx insn)
{
  rtx x = *location;
  // A constant put in as operand 0 has VOIDmode, so the mode seen before the replacement, passed
  // in as OP_MODE, is kept in that case.
  if (rtx_format_table[x->code][0] == 'e' && rtx_op(x, 0)
      && rtx_op(x, 0)->mode != VOIDmode)
    op_mode = rtx_mode_of(rtx_op(x, 0));
  char cls = rtx_class(x->code);
  machine_mode mode = rtx_mode_of(x);
  // Swapping a comparison must also turn its code: (lt a b) becomes (gt b a).
  if ((cls == 'c' || cls == '<') && operands_want_swap_p(rtx_op(x, 0), rtx_op(x, 1))) {
    rtx_code code = cls == '<' ? swap_condition((rtx_code) x->code)
                               : (rtx_code) x->code;
    validate_change(insn, location,
                    make_rtx_ee(code, mode, rtx_op(x, 1), rtx_op(x, 0)), 1);
    x = *location;
  }
  switch (x->code) {
  case PLUS:
    // Folding can merge constants: if 4 replaces the register in (plus (plus r 8) q), the sum can
    // become (plus r 12).
    if (rtx_op(x, 1)->code == CONST_INT && rtx_op(x, 1) == new_rtx)
      validate_change(insn, location,
                      build_simplified_binary(PLUS, mode, rtx_op(x, 0),
                                              rtx_op(x, 1)), 1);
    break;
  case MINUS:
    // Subtracting a constant is rewritten as adding its negation, so (minus r 5) becomes (plus r
    // -5).
    if (rtx_op(x, 1)->code == CONST_INT || rtx_op(x, 1)->code == CONST_DOUBLE)
      validate_change(insn, location,
                      build_simplified_binary(
                          PLUS, mode, rtx_op(x, 0),
                          build_simplified_unary(NEG, mode, rtx_op(x, 1), mode)),
                      1);
    break;
  case SUBREG: {
    rtx simplified = simplify_subreg(mode, subreg_inner(x), op_mode,
                                     subreg_byte(x));
    // A SUBREG that does not simplify may stay while its inner rtx has a mode. Around a modeless
    // constant it has no meaning, so a clobber that is meant to match no insn takes its place and
    // makes the group fail.
    if (simplified)
      validate_change(insn, location, simplified, 1);
    else if (subreg_inner(x)->mode == VOIDmode)
      validate_change(insn, location, impossible_clobber(mode), 1);
    break;
  }
  case ZERO_EXTEND: case SIGN_EXTEND:
    // For (zero_extend:DI (reg:SI)) with the register replaced by a constant, the constant no
    // longer tells that 32 bits are extended; OP_MODE supplies that.
    if (rtx_op(x, 0)->mode == VOIDmode) {
      rtx simplified = build_simplified_unary((rtx_code) x->code, mode,
                                              rtx_op(x, 0), op_mode);
      validate_change(insn, location,
                      simplified ? simplified : impossible_clobber(mode), 1);
    }
    break;
  case SIGN_EXTRACT: case ZERO_EXTRACT:
    narrow_extraction(x, insn);
    break;
  default:
    break;
  }
}

void queue_replacements_in(rtx *location, rtx old, rtx new_rtx, rtx insn)
{
  rtx x = *location;
  if (!x)
    return;
  machine_mode op_mode = VOIDmode;
  if (rtx_format_table[x->code][0] == 'e' && rtx_op(x, 0))
    op_mode = rtx_mode_of(rtx_op(x, 0));
  if (x == old
      || (x->code == REG && old->code == REG && x->mode == old->mode
          && reg_number(x) == reg_number(old))
      || (x->code == old->code && x->mode == old->mode && rtx_equal_p(x, old))) {
    // The walk does not enter the replacement, so replacing r by (plus r 4) ends even though the
    // new rtx contains r.
    validate_change(insn, location, new_rtx, 1);
    return;
  }
  int before = pending_change_count();
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e')
      queue_replacements_in(&rtx_op(x, i), old, new_rtx, insn);
    else if (format[i] == 'E')
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        queue_replacements_in(&rtx_vec_elt(x, i, j), old, new_rtx, insn);
  // Operands are handled before the rtx that holds them, so simplification works from the inside
  // out and sees operands already rewritten.
  if (pending_change_count() != before)
    recanonicalise(location, op_mode, new_rtx, insn);
}

/* An extraction from a MEM wider than the extraction pattern's mode
   reads the narrower MEM at the byte holding the field instead. */
static void narrow_extraction(rtx x, rtx insn)
{
  rtx mem = rtx_op(x, 0);
  // A volatile access must keep its width, and an address whose meaning depends on the mode cannot
  // be reused for a narrower one.
  if (mem->code != MEM || mem->volatil
      || address_depends_on_mode_p(mem_address(mem))
      || rtx_op(x, 1)->code != CONST_INT || rtx_op(x, 2)->code != CONST_INT)
    return;
  machine_mode wanted = rtl_upper_services->mode_for_extraction(x->code == SIGN_EXTRACT ? 1 : 2, 1);
  if (mode_bytes(wanted) >= mode_bytes(rtx_mode_of(mem)))
    return;
  int64_t position = const_int_value(rtx_op(x, 2));
  validate_change(insn, &rtx_op(x, 2),
                  make_shared_const_int(position % mode_bits(wanted)), 1);
  validate_change(insn, &rtx_op(x, 0),
                  mem_at_offset(mem, wanted, position / 8, 0, 1), 1);
}

int replace_in_location_validated(rtx old, rtx new_rtx, rtx insn, rtx *location)
{
  queue_replacements_in(location, old, new_rtx, insn);
  return apply_pending_changes();
}

// Changes already pending are judged together with these, so one failure undoes them too. If OLD
// does not occur and nothing is pending, the result is 1.
int replace_in_insn_validated(rtx old, rtx new_rtx, rtx insn)
{
  queue_replacements_in(&insn_pattern(insn), old, new_rtx, insn);
  return apply_pending_changes();
}

void queue_replace_in_insn(rtx old, rtx new_rtx, rtx insn)
{
  queue_replacements_in(&insn_pattern(insn), old, new_rtx, insn);
}

void queue_replacement_at(rtx *location, void *data)
{
  replacement_record *record = (replacement_record *) data;
  queue_replacements_in(location, record->old, record->new_rtx, record->insn);
}

int replace_in_insn_sources_validated(rtx old, rtx new_rtx, rtx insn)
{
  replacement_record record = {old, new_rtx, insn};
  // Only the locations that for_each_use_loc visits are searched, and their changes are queued
  // first and judged together.
  for_each_use_loc(&insn_pattern(insn), queue_replacement_at, &record);
  return apply_pending_changes();
}

/* The sole use of a register. */

static bool same_register_p(rtx x, rtx reg)
{
  return x == reg || (x->code == REG && reg->code == REG
                      && reg_number(x) == reg_number(reg));
}

/* Searches *LOCATION; *FOUND receives the use's location, and the answer
   is false once a second use is seen. */
static bool search_sole_use(rtx reg, rtx *location, rtx **found)
{
  rtx x = *location;
  switch (x->code) {
  case SET: {
    rtx dest = set_dest(x);
    // Setting a whole register does not use its old value, so only the source is searched. A
    // SUBREG destination counts as whole when both modes fill the same number of eight-byte units:
    // 4 of 8 bytes gives 1 and 1, but 4 of 16 gives 1 and 2, and the destination is then searched
    // as well.
    if (dest->code == CC0 || dest->code == PC || dest->code == REG
        || (dest->code == SUBREG && subreg_inner(dest)->code == REG
            && (mode_bytes(rtx_mode_of(dest)) + 7) / 8
                   == (mode_bytes(rtx_mode_of(subreg_inner(dest))) + 7) / 8))
      return search_sole_use(reg, &set_src(x), found);
    break;
  }
  case CLOBBER: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case CONST: case LABEL_REF: case SYMBOL_REF:
    return true;
  case SUBREG: case MEM:
    return search_sole_use(reg, &rtx_op(x, 0), found);
  default:
    break;
  }
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--) {
    int n = format[i] == 'e' ? 1 : format[i] == 'E' ? rtx_vec_length(x, i) : 0;
    for (int j = n - 1; j >= 0; j--) {
      rtx *slot = format[i] == 'e' ? &rtx_op(x, i) : &rtx_vec_elt(x, i, j);
      if (!*slot)
        continue;
      // What is recorded is the location of the rtx that holds the register, not the register's
      // own slot. For (plus r 4) it points to the PLUS, and (plus r r) fails at the second
      // operand.
      if (same_register_p(*slot, reg)) {
        if (*found)
          return false;
        *found = location;
      } else if (!search_sole_use(reg, slot, found)) {
        return false;
      }
    }
  }
  return true;
}

// Null covers both no recorded use and more than one.
rtx *find_sole_use_in(rtx reg, rtx *location)
{
  rtx *found = nullptr;
  return search_sole_use(reg, location, &found) ? found : nullptr;
}

rtx *find_sole_use_after(rtx reg, rtx insn, rtx *out)
{
  if (reload_finished || reload_running || reg->code != REG)
    return nullptr;
  // A label ends the search because control may arrive there from elsewhere.
  for (rtx p = following_nonnote_insn(insn); p && p->code != CODE_LABEL;
       p = following_nonnote_insn(p)) {
    if (!insn_class_p(p) || !dead_or_set_p(p, reg))
      continue;
    // The log links must lead back to INSN, which ties the value used in P to the one INSN set;
    // otherwise the scan goes on.
    for (rtx link = insn_log_links(p); link; link = list_next(link))
      if (list_value(link) == insn) {
        // OUT is set even when the search of P's pattern then yields null, so the caller must test
        // the returned location.
        if (out)
          *out = p;
        return find_sole_use_in(reg, &insn_pattern(p));
      }
  }
  return nullptr;
}
