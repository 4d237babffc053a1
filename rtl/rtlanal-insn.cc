/* rtl/rtlanal-insn.cc: questions asked about insns: uses, reads, sets and
   modifications over ranges of the chain, the stores of a pattern, single
   sets and no-op moves, last values, deaths, register notes, call usage
   lists, computed jumps and movable ranges. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

/* Range scans: the insns proper strictly between A and B. */

int no_label_in_range_p(rtx a, rtx b)
{
  // Equal ends answer 0, the same as a label found. Without this test the walk would begin past b
  // and run on to the end of the chain.
  if (a == b)
    return 0;
  for (rtx p = insn_next(a); p && p != b; p = insn_next(p))
    if (p->code == CODE_LABEL)
      return 0;
  return 1;
}

int no_jump_in_range_p(rtx a, rtx b)
{
  for (rtx p = insn_next(a); p && p != b; p = insn_next(p))
    if (p->code == JUMP_INSN)
      return 0;
  return 1;
}

// Shared walk over the insns strictly between the two ends, stopping at the first hit. FN may take
// the pattern of whatever it is handed, because the class test has already filtered out everything
// else. Equal ends form an empty range and answer 0.
template <class F> static int any_insn_between(rtx a, rtx b, F fn)
{
  if (a == b)
    return 0;
  for (rtx p = insn_next(a); p && p != b; p = insn_next(p))
    if (insn_class_p(p) && fn(p))
      return 1;
  return 0;
}

// Counts every mention, so a register that is only a SET destination is used here but not read in
// the scan below. A call can also use or clobber a register through its usage list, which the
// pattern does not show.
int reg_used_in_range_p(rtx reg, rtx a, rtx b)
{
  return any_insn_between(a, b, [&](rtx p) {
    return reg_overlap_mentioned_p(reg, insn_pattern(p))
           || (p->code == CALL_INSN
               && (find_reg_fusage(p, USE, reg) || find_reg_fusage(p, CLOBBER, reg)));
  });
}

int reg_read_in_range_p(rtx reg, rtx a, rtx b)
{
  return any_insn_between(a, b, [&](rtx p) {
    return reg_read_in_pattern_p(reg, insn_pattern(p))
           || (p->code == CALL_INSN && find_reg_fusage(p, USE, reg));
  });
}

int reg_set_in_range_p(rtx reg, rtx a, rtx b)
{
  return any_insn_between(a, b, [&](rtx p) { return reg_set_by_insn_p(reg, p); });
}

static bool plain_constant_p(rtx x)
{
  switch (x->code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST:
  case LABEL_REF: case SYMBOL_REF:
    return true;
  default:
    return false;
  }
}

/* True when FN holds for an 'e' operand or vector element of X. */
template <class F> static bool any_sub_rtx(rtx x, F fn)
{
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e') {
      // An optional 'e' operand may be null and is skipped here, so FN can dereference its
      // argument.
      if (rtx_op(x, i) && fn(rtx_op(x, i)))
        return true;
    } else if (format[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (fn(rtx_vec_elt(x, i, j)))
          return true;
    }
  return false;
}

// A MEM gets no case of its own, so for memory this asks only whether registers in its address are
// set. Whether the memory itself changes is left to the modification tests.
int regs_set_in_range_p(rtx x, rtx a, rtx b)
{
  if (plain_constant_p(x) || x->code == PC || x->code == CC0)
    return 0;
  if (x->code == REG)
    return reg_set_in_range_p(x, a, b);
  return any_sub_rtx(x, [&](rtx op) { return regs_set_in_range_p(op, a, b) != 0; });
}

/* The walk shared by the two modification tests; SET_BY answers for a
   register. */
template <class F> static int modified_p(rtx x, F set_by)
{
  if (plain_constant_p(x))
    return 0;
  switch (x->code) {
  case REG:
    return set_by(x);
  // Memory not marked unchanging counts as modified without a look at any insn, even over an empty
  // range. Unchanging memory can differ only through its address, so the walk goes on there.
  case MEM:
    return x->unchanging ? modified_p(mem_address(x), set_by) : 1;
  case PC: case CC0:
    return 1;
  default:
    return any_sub_rtx(x, [&](rtx op) { return modified_p(op, set_by) != 0; });
  }
}

int rtx_modified_in_range_p(rtx x, rtx a, rtx b)
{
  return modified_p(x, [&](rtx reg) { return reg_set_in_range_p(reg, a, b); });
}

int rtx_modified_by_insn_p(rtx x, rtx insn)
{
  return modified_p(x, [&](rtx reg) { return reg_set_by_insn_p(reg, insn); });
}

/* Reads and sets. */

static unsigned words_of(rtx x)
{
  // Rounds up to 8-byte words: 4 bytes give (4 + 7) / 8 = 1 word, 12 bytes give 2.
  return (mode_bytes(rtx_mode_of(x)) + 7) / 8;
}

static int vector_overlaps(rtx reg, rtx x, int n)
{
  for (int i = rtx_vec_length(x, n) - 1; i >= 0; i--)
    if (reg_overlap_mentioned_p(reg, rtx_vec_elt(x, n, i)))
      return 1;
  return 0;
}

int reg_read_in_pattern_p(rtx reg, rtx pattern)
{
  switch (pattern->code) {
  case COND_EXEC:
    return reg_overlap_mentioned_p(reg, rtx_op(pattern, 0))
           || reg_read_in_pattern_p(reg, rtx_op(pattern, 1));
  case PARALLEL:
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
      if (reg_read_in_pattern_p(reg, rtx_vec_elt(pattern, 0, i)))
        return 1;
    return 0;
  case ASM_OPERANDS:
    return vector_overlaps(reg, pattern, 3);
  case UNSPEC: case UNSPEC_VOLATILE:
    return vector_overlaps(reg, pattern, 0);
  case PREFETCH: case TRAP_IF:
    return reg_overlap_mentioned_p(reg, rtx_op(pattern, 0));
  case USE: case CALL: case IF_THEN_ELSE:
    return reg_overlap_mentioned_p(reg, pattern);
  // A clobber reads nothing from its operand, but a clobbered MEM still needs the registers of its
  // address.
  case CLOBBER:
    return rtx_op(pattern, 0)->code == MEM
           && reg_overlap_mentioned_p(reg, mem_address(rtx_op(pattern, 0)));
  case SET: {
    if (reg_overlap_mentioned_p(reg, set_src(pattern)))
      return 1;
    rtx dest = set_dest(pattern);
    if (dest->code == REG || dest->code == PC || dest->code == CC0)
      return 0;
    // A SUBREG as many words wide as its register replaces it, so it is no read. With 4 bytes of
    // an 8-byte register both are 1 word and the answer is 0. With 8 bytes of a 16-byte one it is
    // 1 word against 2: part of the old value survives, and the test below counts a read.
    if (dest->code == SUBREG && subreg_inner(dest)->code == REG
        && words_of(dest) == words_of(subreg_inner(dest)))
      return 0;
    // What is left includes MEM, whose address registers are read, and partial destinations, which
    // keep some of the old bits.
    return reg_overlap_mentioned_p(reg, dest);
  }
  default:
    return 0;
  }
}

struct store_search {
  rtx x;
  rtx found;
};

static void record_matching_store(rtx dest, rtx store, void *data)
{
  store_search *search = (store_search *) data;
  // A MEM destination matches only as a whole: storing to memory addressed by a register mentions
  // that register but does not set it. A later match overwrites an earlier one, so the last store
  // reported is the one kept.
  if (rtx_equal_p(search->x, dest)
      || (dest->code != MEM && reg_overlap_mentioned_p(search->x, dest)))
    search->found = store;
}

rtx find_store_to(rtx x, rtx insn_or_pattern)
{
  rtx pattern = insn_class_p(insn_or_pattern) ? insn_pattern(insn_or_pattern)
                                              : insn_or_pattern;
  store_search search = {x, nullptr};
  for_each_store(pattern, record_matching_store, &search);
  return search.found;
}

// Any call is taken to set every hard register and all memory, whatever its usage list says. Other
// registers count only through a CLOBBER in that list or a store in the pattern.
int reg_set_by_insn_p(rtx reg, rtx insn)
{
  if (insn->code == CALL_INSN
      && ((reg->code == REG && reg_number(reg) < FIRST_VIRTUAL_REGNO)
          || reg->code == MEM || find_reg_fusage(insn, CLOBBER, reg)))
    return 1;
  return find_store_to(reg, insn) != nullptr;
}

static void clear_if_store_mentioned(rtx dest, rtx, void *data)
{
  rtx *other = (rtx *) data;
  // Null in *other is the signal for a dependence found, so later stores must test it before
  // searching.
  if (*other && rtx_mentioned_in_p(dest, *other))
    *other = nullptr;
}

int insn_dependent_p(rtx insn1, rtx insn2)
{
  if (!insn_class_p(insn1) || !insn_class_p(insn2))
    abort_with_location("rtlanal", 988, "insn_dependent_p");
  rtx other = insn_pattern(insn2);
  for_each_store(insn_pattern(insn1), clear_if_store_mentioned, &other);
  if (!other)
    return 1;
  // The second pass swaps the roles, which makes the answer the same for either order of the two
  // insns. OTHER has to be loaded afresh because it doubles as the result.
  other = insn_pattern(insn1);
  for_each_store(insn_pattern(insn2), clear_if_store_mentioned, &other);
  return other == nullptr;
}

/* Sets and moves. */

static bool unused_destination_p(rtx insn, rtx set)
{
  return lookup_insn_note(insn, REG_UNUSED, set_dest(set)) != nullptr;
}

rtx parallel_single_set(rtx insn, rtx pattern)
{
  if (pattern->code != PARALLEL)
    return nullptr;
  rtx candidate = nullptr;
  bool confirmed = false;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    if (element->code == USE || element->code == CLOBBER)
      continue;
    if (element->code != SET)
      return nullptr;
    // The first SET is held unchecked, so a lone SET is returned even if its destination is
    // unused. Its note is looked up only once a second SET turns up.
    if (!candidate) {
      candidate = element;
      confirmed = false;
      continue;
    }
    if (!confirmed) {
      confirmed = true;
      // A dead candidate without side effects gives way to the current element. With sets A and B
      // where A is unused, A is dropped and B becomes the new unconfirmed candidate, to be checked
      // in turn if a third SET follows.
      if (unused_destination_p(insn, candidate) && !has_side_effects_p(candidate))
        candidate = nullptr;
    }
    if (!candidate) {
      candidate = element;
      // Beside a live candidate, a further SET is tolerated only if it is both unused and free of
      // side effects.
      confirmed = false;
    } else if (!unused_destination_p(insn, element)
               || has_side_effects_p(element)) {
      return nullptr;
    }
  }
  return candidate;
}

int insn_has_several_sets_p(rtx insn)
{
  if (!insn_class_p(insn) || insn_pattern(insn)->code != PARALLEL)
    return 0;
  rtx pattern = insn_pattern(insn);
  int sets = 0;
  // Counts SETs as written, unused ones included, so an insn can have several sets here and still
  // yield a single set from parallel_single_set.
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++)
    if (rtx_vec_elt(pattern, 0, i)->code == SET && ++sets > 1)
      return 1;
  return 0;
}

rtx single_set_of(rtx insn)
{
  if (!insn_class_p(insn))
    return nullptr;
  rtx pattern = insn_pattern(insn);
  return pattern->code == SET ? pattern : parallel_single_set(insn, pattern);
}

/* Whether SET stores into its destination what is there already, side
   effects aside. */
static int set_keeps_destination_p(rtx s, rtx d)
{
  if (s->code == MEM && d->code == MEM)
    return rtx_equal_p(s, d);
  if (s == pc_rtx() && d == pc_rtx())
    return 1;
  // Only an extraction at position 0 of the source itself qualifies. The position is compared by
  // pointer, which relies on zero being one shared constant.
  if (d->code == ZERO_EXTRACT || d->code == SIGN_EXTRACT)
    return rtx_equal_p(rtx_op(d, 0), s) && rtx_op(d, 2) == const0_rtx();
  if (d->code == STRICT_LOW_PART)
    d = rtx_op(d, 0);
  if (s->code == SUBREG && d->code == SUBREG) {
    // Different offsets in the same register, say bytes 0 and 4, copy one part over another. This
    // must be settled before the SUBREGs are stripped, since the offsets are lost then.
    if (subreg_byte(s) != subreg_byte(d))
      return 0;
    s = subreg_inner(s);
    d = subreg_inner(d);
  }
  return s->code == REG && d->code == REG && reg_number(s) == reg_number(d);
}

/* The walks for side effects are left for the few sets that keep their
   destination. */
int set_is_no_op_p(rtx set)
{
  rtx s = set_src(set), d = set_dest(set);
  if (!set_keeps_destination_p(s, d))
    return 0;
  return !has_side_effects_p(s) && !has_side_effects_p(d);
}

int insn_is_no_op_move_p(rtx insn)
{
  if (insn_icode(insn) == INT32_MAX)
    return 1;
  // These notes carry information that would vanish with the insn, so an insn holding one is not
  // reported as a no-op even if its move is.
  if (lookup_insn_note(insn, REG_EQUAL, nullptr)
      || lookup_insn_note(insn, REG_RETVAL, nullptr))
    return 0;
  rtx pattern = insn_pattern(insn);
  if (pattern->code == SET)
    return set_is_no_op_p(pattern);
  if (pattern->code != PARALLEL)
    return 0;
  // Every SET must be a no-op; USE and CLOBBER elements do not count against the insn, so a
  // PARALLEL made only of those answers 1.
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    if (element->code == USE || element->code == CLOBBER)
      continue;
    if (element->code != SET || !set_is_no_op_p(element))
      return 0;
  }
  return 1;
}

/* Values. */

rtx last_value_before(rtx x, rtx *insn_in_out, rtx valid_to, int allow_hard_reg)
{
  // The walk ends at a label, where control may arrive from elsewhere with another value. On
  // success *insn_in_out moves to the setting insn; on failure x comes back and *insn_in_out is
  // untouched.
  for (rtx p = insn_prev(*insn_in_out); p && p->code != CODE_LABEL;
       p = insn_prev(p)) {
    if (!insn_class_p(p))
      continue;
    rtx set = single_set_of(p);
    if (set && rtx_equal_p(set_dest(set), x)) {
      rtx value = set_src(set);
      // A REG_EQUAL value is preferred to the source, unless the note holds an EXPR_LIST, which is
      // not a plain value.
      rtx note = lookup_insn_note(p, REG_EQUAL, nullptr);
      if (note && list_value(note)->code != EXPR_LIST)
        value = list_value(note);
      // Range ends are exclusive, so starting at insn_prev(p) puts p itself under test. For x = x
      // + 1 the value mentions x, which p changes, and it is rejected. A null valid_to skips this
      // check.
      if ((!valid_to || !rtx_modified_in_range_p(value, insn_prev(p), valid_to))
          && (allow_hard_reg || value->code != REG
              || reg_number(value) >= FIRST_VIRTUAL_REGNO)) {
        *insn_in_out = p;
        return value;
      }
    }
    // Anything older has been overwritten, in whole or in part, by this insn, so searching further
    // back would give a stale value.
    if (reg_set_by_insn_p(x, p))
      break;
  }
  return x;
}

/* Deaths and sets. */

int dead_or_set_p(rtx insn, rtx x)
{
  if (x->code == CC0)
    return 1;
  if (x->code != REG)
    abort_with_location("rtlanal", 1678, "dead_or_set_p");
  // Every hard register of x must die or be set, though not by the same note or store. If x starts
  // at 3 and spans two registers, both 3 and 4 are tested, and one survivor makes the answer 0.
  int first = reg_number(x);
  int end = first + register_extent(first, rtx_mode_of(x));
  for (int r = first; r < end; r++)
    if (!regno_dies_or_set_p(insn, r))
      return 0;
  return 1;
}

static bool covers_regno_p(rtx dest, int regno)
{
  // Only a SUBREG covering all words of its register is looked through. A narrower one, or a
  // STRICT_LOW_PART, leaves old contents alive and so covers nothing.
  if (dest->code == SUBREG && subreg_inner(dest)->code == REG
      && words_of(dest) == words_of(subreg_inner(dest)))
    dest = subreg_inner(dest);
  if (dest->code != REG)
    return false;
  int first = reg_number(dest);
  return regno >= first && regno < first + register_extent(first, rtx_mode_of(dest));
}

int regno_dies_or_set_p(rtx insn, int regno)
{
  if (lookup_regno_note(insn, REG_DEAD, regno))
    return 1;
  if (insn->code == CALL_INSN && call_usage_mentions_regno_p(insn, CLOBBER, regno))
    return 1;
  // The condition is dropped, so a conditional set counts as a set here.
  rtx pattern = insn_pattern(insn);
  if (pattern->code == COND_EXEC)
    pattern = rtx_op(pattern, 1);
  if (pattern->code == SET)
    return covers_regno_p(set_dest(pattern), regno);
  if (pattern->code != PARALLEL)
    return 0;
  for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    if (element->code == COND_EXEC)
      element = rtx_op(element, 1);
    if ((element->code == SET || element->code == CLOBBER)
        && covers_regno_p(rtx_op(element, 0), regno))
      return 1;
  }
  return 0;
}

/* Notes and lists. */

rtx lookup_insn_note(rtx insn, reg_note_kind kind, rtx datum)
{
  if (!insn_class_p(insn))
    return nullptr;
  // The note's kind is kept in its mode field. A datum is matched by pointer, not by structure, so
  // callers must pass the very rtx the note holds; a null datum accepts the first note of that
  // kind.
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note->mode == kind && (!datum || list_value(note) == datum))
      return note;
  return nullptr;
}

rtx lookup_regno_note(rtx insn, reg_note_kind kind, int regno)
{
  if (!insn_class_p(insn))
    return nullptr;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    rtx datum = list_value(note);
    // A note covers every register its datum spans: one for register 4 with an extent of 2 answers
    // for 4 and 5.
    if (note->mode == kind && datum && datum->code == REG
        && regno >= reg_number(datum)
        && regno < reg_number(datum)
                       + register_extent(reg_number(datum), rtx_mode_of(datum)))
      return note;
  }
  return nullptr;
}

rtx lookup_equiv_or_equal_note(rtx insn)
{
  // The note describes the value of one destination, so it means something only for an insn with a
  // single set.
  if (!single_set_of(insn))
    return nullptr;
  if (rtx note = lookup_insn_note(insn, REG_EQUIV, nullptr))
    return note;
  return lookup_insn_note(insn, REG_EQUAL, nullptr);
}

void remove_note(rtx insn, rtx note)
{
  if (!note)
    return;
  // Walking the links rather than the notes lets the head be removed like any other entry. The
  // note must be on this insn's list, or the function aborts; a null note is ignored.
  for (rtx *link = &insn_reg_notes(insn); *link; link = &list_next(*link))
    if (*link == note) {
      *link = list_next(note);
      return;
    }
  abort_with_location("rtlanal", 1980, "remove_note");
}

int expr_list_contains_p(rtx list, rtx node)
{
  for (; list; list = list_next(list))
    if (list_value(list) == node)
      return 1;
  return 0;
}

// Removes only the first entry for NODE, and a missing one is no error, unlike in remove_note. The
// caller passes the address of its list head because the head itself may be replaced.
void unlink_from_expr_list(rtx node, rtx *list_location)
{
  for (rtx *link = list_location; *link; link = &list_next(*link))
    if (list_value(*link) == node) {
      *link = list_next(*link);
      return;
    }
}

/* Calls and jumps. */

int call_usage_mentions_regno_p(rtx insn, rtx_code code, int regno)
{
  // Only hard registers are looked for in the usage list, so higher numbers answer 0 without a
  // walk.
  if (regno >= FIRST_VIRTUAL_REGNO || insn->code != CALL_INSN)
    return 0;
  for (rtx link = call_usage(insn); link; link = list_next(link)) {
    rtx use = list_value(link);
    if (use->code != code || rtx_op(use, 0)->code != REG)
      continue;
    rtx reg = rtx_op(use, 0);
    int first = reg_number(reg);
    if (regno >= first && regno < first + register_extent(first, rtx_mode_of(reg)))
      return 1;
  }
  return 0;
}

int find_reg_fusage(rtx insn, rtx_code code, rtx x)
{
  if (insn->code != CALL_INSN)
    return 0;
  if (!x)
    abort_with_location("rtlanal", 1862, "find_reg_fusage");
  // Anything but a register must equal the listed operand as a whole. For a register, a single
  // overlapping hard register is enough.
  if (x->code != REG) {
    for (rtx link = call_usage(insn); link; link = list_next(link))
      if (list_value(link)->code == code
          && rtx_equal_p(rtx_op(list_value(link), 0), x))
        return 1;
    return 0;
  }
  int first = reg_number(x);
  if (first >= FIRST_VIRTUAL_REGNO)
    return 0;
  int end = first + register_extent(first, rtx_mode_of(x));
  for (int r = first; r < end; r++)
    if (call_usage_mentions_regno_p(insn, code, r))
      return 1;
  return 0;
}

int call_reads_memory_only_p(rtx insn)
{
  if (insn->code != CALL_INSN || !insn->unchanging)
    return 0;
  // The flag alone is not sufficient: the usage list must also hold a USE of a BLKmode MEM whose
  // address is a SCRATCH.
  for (rtx link = call_usage(insn); link; link = list_next(link)) {
    rtx use = list_value(link);
    if (use->code == USE && rtx_op(use, 0)->code == MEM
        && rtx_op(use, 0)->mode == BLKmode
        && mem_address(rtx_op(use, 0))->code == SCRATCH)
      return 1;
  }
  return 0;
}

int computed_jump_target_p(rtx x)
{
  switch (x->code) {
  case MEM:
    // A target loaded from memory is computed, except when the address is a symbol marked
    // unchanging.
    return !(mem_address(x)->code == SYMBOL_REF && mem_address(x)->unchanging);
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case REG:
  case SYMBOL_REF:
    return 1;
  case IF_THEN_ELSE:
    // Only the two arms are targets. Walking the condition too would let a register compared there
    // turn an ordinary branch to a label into a computed jump.
    return computed_jump_target_p(rtx_op(x, 1)) || computed_jump_target_p(rtx_op(x, 2));
  case PC: case LABEL_REF:
    return 0;
  default:
    return any_sub_rtx(x, [](rtx op) { return computed_jump_target_p(op) != 0; });
  }
}

int jump_is_computed_p(rtx insn)
{
  if (insn->code != JUMP_INSN || lookup_insn_note(insn, REG_LABEL, nullptr))
    return 0;
  rtx pattern = insn_pattern(insn);
  if (pattern->code == PARALLEL) {
    int n = rtx_vec_length(pattern, 0);
    // This pass has to finish before the SETs are looked at: a USE of a label anywhere in the
    // PARALLEL rules out a computed jump, wherever it stands among the elements.
    for (int i = 0; i < n; i++) {
      rtx element = rtx_vec_elt(pattern, 0, i);
      if (element->code == USE && rtx_op(element, 0)->code == LABEL_REF)
        return 0;
    }
    for (int i = n - 1; i >= 0; i--) {
      rtx element = rtx_vec_elt(pattern, 0, i);
      if (element->code == SET && set_dest(element) == pc_rtx()
          && computed_jump_target_p(set_src(element)))
        return 1;
    }
    return 0;
  }
  return pattern->code == SET && set_dest(pattern) == pc_rtx()
         && computed_jump_target_p(set_src(pattern));
}

// A range can move only if its exception region notes balance. When new_end_out is given, the end
// may be pushed over following notes to close regions still open; it holds the original end
// whenever the answer is 0.
int insn_range_movable_p(rtx start, rtx end, rtx *new_end_out)
{
  if (new_end_out)
    *new_end_out = end;
  int depth = 0;
  bool past_end = false;
  for (rtx p = start; p; p = insn_next(p)) {
    // Only notes may be taken in beyond the end; a real insn or a label there means the open
    // regions cannot be closed.
    if (past_end && p->code != NOTE)
      return 0;
    // The decrement inside the test also does the normal bookkeeping. At depth 1 an end note
    // lowers it to 0 and the walk goes on; at depth 0 the note closes a region begun before START,
    // and the range is refused.
    if (p->code == NOTE && note_kind(p) == NOTE_INSN_EH_REGION_BEG)
      depth++;
    else if (p->code == NOTE && note_kind(p) == NOTE_INSN_EH_REGION_END
             && depth-- == 0)
      return 0;
    if (p == end) {
      if (!new_end_out)
        return depth == 0;
      past_end = true;
    }
    // For a range that opens one region and leaves it open, depth is 1 at END, and an end note
    // right after it brings 0 and becomes the new end. A range already balanced stops at END
    // itself.
    if (past_end && depth == 0) {
      *new_end_out = p;
      return 1;
    }
  }
  // Reached when END does not follow START in the chain, or when the chain runs out with a region
  // still open.
  return 0;
}
