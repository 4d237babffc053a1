/* expand/function-stack-fixup.cc: fixing the insns that refer to a
   variable whose REG became a MEM, so that each one is valid again. */
#include "expand/expand.h"
#include "expand/expand-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

/* One replacement of an insn: every reference equal to OLD gets the same
   REPLACEMENT, so that duplicated operands stay identical. */
struct fixup_pair {
  // Kept as the unmodified expression, since it is both the key for lookups and the place the
  // value is read from when the replacement turns out to be a pseudo.
  rtx old;
  rtx replacement;
  fixup_pair *next;
};

// State for fixing a single insn. fix_one_insn builds it on the stack with an empty pair list, the
// walk below fills that list, and the list is freed once the loads have been emitted.
struct fixup_context {
  rtx variable;
  // Mode given to pseudos that stand for the whole variable. It can differ from the variable's own
  // mode, in which case loading such a pseudo needs a conversion and not a plain move.
  machine_mode promoted;
  rtx insn;
  rtx may_share;
  fixup_pair *pairs;
};

// Finds the pair for X, or puts a new one at the head of the list. A new pair is zeroed, so a null
// replacement tells the caller that this is the first occurrence in the insn and that it must
// choose the replacement. Later equal occurrences find that choice already made.
static fixup_pair *pair_for(fixup_context *c, rtx x)
{
  for (fixup_pair *p = c->pairs; p; p = p->next)
    if (p->old == x || rtx_equal_p(p->old, x))
      return p;
  fixup_pair *p = (fixup_pair *) calloc_or_exit(1, sizeof *p);
  p->old = x;
  p->next = c->pairs;
  c->pairs = p;
  return p;
}

static void free_pairs(fixup_pair *p)
{
  while (p) {
    fixup_pair *next = p->next;
    free(p);
    p = next;
  }
}

// Recognizes the insn again after its operands were edited in place. A negative result means the
// pattern matches no insn, so callers test for >= 0 before keeping the cheaper form.
static int reinstate_code(rtx insn)
{
  // Without this reset a code cached for the old operands could be returned for the new ones.
  insn_icode(insn) = -1;
  return cached_insn_code(insn);
}

static bool is_var_subreg(rtx x, rtx var)
{
  return x->code == SUBREG && subreg_inner(x) == var;
}

// True when X is wider than the variable, as with an 8-byte SUBREG of a 4-byte variable. Turning
// that into a memory reference would touch bytes beyond the variable, so callers put a pseudo
// inside the SUBREG instead.
static bool paradoxical_of(rtx x, rtx var)
{
  return mode_bytes(rtx_mode_of(x)) > mode_bytes(rtx_mode_of(var));
}

/* The pseudo of MODE standing for the variable itself in this insn. */
static rtx variable_pseudo(fixup_context *c, machine_mode mode)
{
  // MODE counts only for the first request in an insn. Once the variable has a replacement, later
  // calls get that same one whatever mode they ask for.
  fixup_pair *p = pair_for(c, c->variable);
  if (!p->replacement)
    p->replacement = gen_reg_rtx(mode);
  return p->replacement;
}

/* Emits PATTERN (a pattern or SEQUENCE) after the insn being fixed. */
static void emit_after_insn(rtx pattern, rtx insn)
{
  emit_insn_following(pattern, insn);
}

static void fix_expr(fixup_context *c, rtx *location);

// Passes the address of each operand slot, not its value, so that fix_expr can replace the whole
// operand in place. Both single expressions ('e') and vectors ('E') are searched.
static void fix_operands(fixup_context *c, rtx x)
{
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e')
      fix_expr(c, &rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        fix_expr(c, &rtx_vec_elt(x, i, j));
  }
}

// Searches the whole expression for an ADDRESSOF of any variable. fix_addressof uses it to tell an
// insn that is only temporarily invalid from one that can never match.
static bool contains_addressof_p(rtx x)
{
  if (!x)
    return false;
  if (x->code == ADDRESSOF)
    return true;
  const char *format = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && contains_addressof_p(rtx_op(x, i)))
      return true;
    if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (contains_addressof_p(rtx_vec_elt(x, i, j)))
          return true;
  }
  return false;
}

/* ADDRESSOF of the variable: its address, or a pseudo holding it. */
static void fix_addressof(fixup_context *c, rtx *location)
{
  rtx address = copy_rtx(mem_address(c->variable));
  // The cheapest outcome comes first: the address goes straight into the operand, and no further
  // insn is needed if the target accepts it there.
  if (validate_change(c->insn, location, address, 0))
    return;
  rtx sub = gen_reg_rtx(pointer_machine_mode);
  /* The insn may hold the same ADDRESSOF more than once (&x == &x): every
     copy takes the pseudo at once, as no insn accepts only some of them.
     While it also holds the ADDRESSOF of another variable (&x == &y) it
     cannot be valid before address-of purging resolves that one, so the
     pseudo goes in unchecked. */
  if (!validate_change(c->insn, location, sub, 0)
      && !replace_in_insn_validated(*location, sub, c->insn)) {
    // The old operand is saved so that it can be put back before aborting, which leaves the insn
    // in its original form for the failure report.
    rtx old = *location;
    *location = sub;
    if (!contains_addressof_p(insn_pattern(c->insn))) {
      *location = old;
      abort_with_location("function", __LINE__, "fixup_var_refs_1");
    }
    insn_icode(c->insn) = -1;
  }
  // The pseudo must be set before the insn that uses it. A single SET is enough when the target
  // recognizes it as an insn.
  rtx set = emit_insn_preceding(make_rtx_ee(SET, VOIDmode, sub, address), c->insn);
  if (cached_insn_code(set) >= 0)
    return;
  remove_insn(set);
  begin_sequence();
  // The address can be too complex for one insn, so it is computed in steps. The result may end up
  // somewhere other than SUB, and then the extra move below is what gives SUB its value.
  rtx value = force_rtx_to_operand(address, sub);
  if (value != sub)
    emit_move_insn(sub, value);
  rtx seq = collect_sequence();
  finish_sequence();
  emit_insn_preceding(seq, c->insn);
}

// Handles two different cases: the MEM is the variable itself, compared by pointer, or it is
// another MEM whose address mentions the variable.
static void fix_mem(fixup_context *c, rtx *location)
{
  rtx x = *location;
  if (x == c->variable) {
    fixup_pair *p = pair_for(c, x);
    // A second occurrence in the same insn must become the very same operand, or operands required
    // to match would differ.
    if (p->replacement) {
      *location = p->replacement;
      return;
    }
    *location = p->replacement = legitimize_frame_addresses_in(x, c->insn);
    // The memory operand stays only if forcing into registers is off, no mode change is needed and
    // the insn is recognized with it. Otherwise a pseudo of the promoted mode takes over, and
    // load_replacements_before fills it.
    if (!flag_force_mem && rtx_mode_of(x) == c->promoted && reinstate_code(c->insn) >= 0)
      return;
    *location = p->replacement = gen_reg_rtx(c->promoted);
    return;
  }
  // The MEM is copied before its address is edited, because the same rtx may be used by other
  // insns that must not change here. The copy is a MEM, not a REG, so no load is made for it.
  if (rtx_mentioned_in_p(c->variable, x)) {
    fixup_pair *p = pair_for(c, x);
    if (!p->replacement)
      p->replacement = copy_most_rtx(x, c->may_share);
    *location = p->replacement;
  }
  fix_operands(c, *location);
}

/* Narrows the MEM operand of EXTRACT to WANTED at the byte holding the
   field when the position and length allow; false when not done. */
static bool narrow_extraction(fixup_context *c, rtx extract, machine_mode wanted)
{
  rtx mem = rtx_op(extract, 0), len = rtx_op(extract, 1), pos = rtx_op(extract, 2);
  // A new width would change the meaning of a mode-dependent address, and a volatile access must
  // keep its width, so both are refused. The wanted mode must also be strictly narrower than the
  // present one.
  if (flag_force_mem || len->code != CONST_INT || pos->code != CONST_INT || mem->code != MEM
      || address_depends_on_mode_p(mem_address(mem)) || mem->volatil || wanted == VOIDmode
      || mode_bits(wanted) >= mode_bits(rtx_mode_of(mem)))
    return false;
  int64_t position = const_int_value(pos);
  int64_t bits = mode_bits(wanted);
  // With an 8-bit mode and position 19, the offset is 19 / 8 * 1 = 2 bytes, and the position left
  // within that byte is 19 % 8 = 3.
  int64_t offset = position / bits * (bits / 8);
  rtx old_mem = mem, old_pos = pos;
  rtx_op(extract, 0) = mem_at_offset(mem, wanted, offset, 1, 1);
  rtx_op(extract, 2) = make_shared_const_int(position % bits);
  if (reinstate_code(c->insn) >= 0)
    return true;
  // The narrower form was not recognized, so both operands return to their former values and the
  // caller can try another way.
  rtx_op(extract, 0) = old_mem;
  rtx_op(extract, 2) = old_pos;
  return false;
}

/* Operand 0 of an extraction made valid: a MEM, or a pseudo. */
static void fix_extraction(fixup_context *c, rtx *location, int kind)
{
  rtx x = *location;
  rtx *inner = &rtx_op(x, 0);
  // Only the register inside the SUBREG is swapped. The pair made by variable_pseudo causes it to
  // be loaded before the insn.
  if ((*inner)->code == SUBREG && paradoxical_of(*inner, c->variable)) {
    subreg_inner(*inner) = variable_pseudo(c, rtx_mode_of(c->variable));
    return;
  }
  *inner = (*inner)->code == SUBREG ? fixup_memory_subreg(*inner, c->insn, c->promoted, 0)
                                    : legitimize_frame_addresses_in(*inner, c->insn);
  // The forms are tried from cheapest to dearest: a narrowed MEM, then the full MEM, and last a
  // pseudo loaded beforehand.
  if (narrow_extraction(c, x, mode_for_extraction(kind, 1)))
    return;
  if (reinstate_code(c->insn) >= 0 && !flag_force_mem)
    return;
  // The key is the operand as already rewritten to a valid memory reference, so the later load
  // reads from that reference.
  fixup_pair *p = pair_for(c, *inner);
  if (!p->replacement)
    p->replacement = gen_reg_rtx(rtx_mode_of(*inner));
  *inner = p->replacement;
}

static void fix_subreg(fixup_context *c, rtx *location)
{
  rtx x = *location;
  // A SUBREG wider than the variable keeps its shape around a pseudo of the promoted mode, since
  // the extra bytes do not exist in memory.
  if (paradoxical_of(x, c->variable)) {
    subreg_inner(x) = variable_pseudo(c, c->promoted);
    return;
  }
  // The pair is keyed by the SUBREG and not by the variable, so two different parts of the
  // variable in one insn get separate replacements.
  fixup_pair *p = pair_for(c, x);
  if (p->replacement) {
    *location = p->replacement;
    return;
  }
  *location = p->replacement = fixup_memory_subreg(x, c->insn, c->promoted, 0);
  // If the insn rejects the memory form, the replacement becomes a pseudo in the SUBREG's own
  // mode. The pair still holds the SUBREG, from which the load works out the memory reference
  // again.
  if (!flag_force_mem && reinstate_code(c->insn) >= 0)
    return;
  *location = p->replacement = gen_reg_rtx(rtx_mode_of(x));
}

static void fix_expr_1(fixup_context *c, rtx *location);

// Optional operands can be null, and the test here spares every caller from checking.
static void fix_expr(fixup_context *c, rtx *location)
{
  if (*location)
    fix_expr_1(c, location);
}

static void fixup_set_of_variable(fixup_context *c, rtx x);

static void fix_expr_1(fixup_context *c, rtx *location)
{
  rtx x = *location;
  switch (x->code) {
  case ADDRESSOF:
    // An ADDRESSOF of another variable is left as it is and not searched, because that variable is
    // not the one being moved.
    if (rtx_op(x, 0) == c->variable)
      fix_addressof(c, location);
    return;
  case MEM:
    fix_mem(c, location);
    return;
  // These codes are not searched: the variable is a MEM by now, so it is not one of them.
  case REG: case CC0: case PC: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case CONST: case SYMBOL_REF: case LABEL_REF:
    return;
  case SIGN_EXTRACT:
  case ZERO_EXTRACT: {
    rtx inner = rtx_op(x, 0);
    // Only an extraction directly from the variable, or from a SUBREG of it, needs the special
    // treatment. Others fall through to the general walk over operands.
    if (inner == c->variable || is_var_subreg(inner, c->variable)) {
      // The kind selects the mode asked of mode_for_extraction: 2 for zero extension and 1 for
      // sign extension. Stores use 0 in fix_extract_store.
      fix_extraction(c, location, x->code == ZERO_EXTRACT ? 2 : 1);
      return;
    }
    break;
  }
  case SUBREG:
    if (subreg_inner(x) == c->variable) {
      fix_subreg(c, location);
      return;
    }
    break;
  // A SET cannot go through the plain operand walk, because a variable in the destination must be
  // stored after the insn, while the walk only arranges loads before it.
  case SET:
    fixup_set_of_variable(c, x);
    return;
  default:
    break;
  }
  fix_operands(c, x);
}

/* Replaces the insn's pattern by the move from SRC to DEST the target
   generates (the insn had no other function). */
static void replace_by_move(rtx insn, rtx dest, rtx src)
{
  // The generated move can be one pattern or a whole SEQUENCE. For a SEQUENCE, everything goes
  // before the insn and the last pattern is then moved into the insn, so that the original insn
  // object stays in the chain and performs the final step.
  rtx pattern = gen_move_insn(dest, src);
  if (pattern->code != SEQUENCE) {
    insn_pattern(insn) = pattern;
    insn_icode(insn) = -1;
    return;
  }
  rtx last = emit_insn_preceding(pattern, insn);
  // The insn can carry only one of the two note lists, so finding notes on both stops compilation
  // rather than dropping one silently.
  if (insn_reg_notes(last) && insn_reg_notes(insn))
    abort_with_location("function", __LINE__, "fixup_var_refs_1");
  if (insn_reg_notes(last))
    insn_reg_notes(insn) = insn_reg_notes(last);
  insn_pattern(insn) = insn_pattern(last);
  insn_icode(insn) = -1;
  // Its pattern now lives in the original insn, so leaving it in the chain would perform the last
  // step twice.
  remove_insn(last);
}

/* A ZERO_EXTRACT store into the variable: narrowed to the insert mode,
   or done in a pseudo loaded before and stored after the insn. */
static void fix_extract_store(fixup_context *c, rtx x)
{
  rtx outer = set_dest(x);
  // Position, length and source may refer to the variable as well. They are only read, so the
  // ordinary walk suits them.
  fix_expr(c, &rtx_op(outer, 1));
  fix_expr(c, &rtx_op(outer, 2));
  fix_expr(c, &set_src(x));
  rtx *inner = &rtx_op(outer, 0);
  if ((*inner)->code == SUBREG)
    *inner = fixup_memory_subreg(*inner, c->insn, c->promoted, 0);
  else
    *inner = legitimize_frame_addresses_in(*inner, c->insn);
  if (outer->code == ZERO_EXTRACT && narrow_extraction(c, outer, mode_for_extraction(0, 0)))
    return;
  if (!flag_force_mem && reinstate_code(c->insn) >= 0)
    return;
  // Inserting a field changes only some bits. The pseudo therefore has to hold the old contents
  // first, so that storing it back afterwards leaves the surrounding bits unchanged.
  rtx mem = *inner;
  rtx reg = gen_reg_rtx(rtx_mode_of(mem));
  emit_insn_preceding(gen_move_insn(reg, mem), c->insn);
  emit_after_insn(gen_move_insn(mem, reg), c->insn);
  *inner = reg;
}

/* The source made valid for a plain copy out of the variable. */
static void fix_copy_source(fixup_context *c, rtx x)
{
  rtx src = set_src(x);
  if (src->code == SUBREG && paradoxical_of(src, c->variable)) {
    subreg_inner(src) = variable_pseudo(c, rtx_mode_of(c->variable));
    return;
  }
  // Going through the pair list makes this reference share its replacement with any equal one. The
  // caller then checks whether the insn is valid and, if not, replaces it by a generated move.
  fixup_pair *p = pair_for(c, src);
  if (!p->replacement)
    p->replacement = src->code == SUBREG ? fixup_memory_subreg(src, c->insn, c->promoted, 0)
                                         : legitimize_frame_addresses_in(src, c->insn);
  set_src(x) = p->replacement;
}

// The variable itself is a MEM at this stage, so a copy from the variable to itself does not pass
// this test.
static bool reg_or_reg_subreg_p(rtx x)
{
  return x->code == REG || (x->code == SUBREG && subreg_inner(x)->code == REG);
}

/* The destination stripped of SUBREGs, STRICT_LOW_PARTs and extractions. */
static rtx innermost_destination(rtx dest)
{
  while (dest->code == SUBREG || dest->code == STRICT_LOW_PART || dest->code == SIGN_EXTRACT
         || dest->code == ZERO_EXTRACT)
    dest = rtx_op(dest, 0);
  return dest;
}

/* Any other store into the variable: into a pseudo, moved after. */
static void fix_other_store(fixup_context *c, rtx x)
{
  rtx fixed = set_dest(x);
  if (fixed->code == STRICT_LOW_PART)
    fixed = rtx_op(fixed, 0);
  // A store to the whole variable is computed in the promoted mode, and a store to a part of it in
  // the mode of that part.
  machine_mode temp_mode = c->promoted;
  if (fixed->code == SUBREG) {
    fixed = fixup_memory_subreg(fixed, c->insn, c->promoted, 0);
    temp_mode = rtx_mode_of(fixed);
  } else {
    fixed = legitimize_frame_addresses_in(fixed, c->insn);
  }
  rtx temp = gen_reg_rtx(temp_mode);
  // Only the low part is written when the modes differ: a 4-byte pseudo for a 2-byte variable
  // stores its low 2 bytes. The move goes after the insn, which by then has set the pseudo.
  emit_after_insn(gen_move_insn(fixed, gen_lowpart(rtx_mode_of(fixed), temp)), c->insn);
  set_dest(x) = temp;
}

/* Paradoxical SUBREGs of the variable as destination go through pseudos
   stored back after the insn; true when the destination was one. */
static bool fix_paradoxical_destination(fixup_context *c, rtx x)
{
  rtx var = c->variable;
  rtx d = set_dest(x);
  // Here the pseudo comes from the pair list, so it is also loaded before the insn, which the bits
  // outside the field need. The destination is still an extraction, so the function goes on to
  // return false and the caller continues with it.
  if (d->code == ZERO_EXTRACT && is_var_subreg(rtx_op(d, 0), var)
      && paradoxical_of(rtx_op(d, 0), var)) {
    rtx reg = variable_pseudo(c, rtx_mode_of(var));
    subreg_inner(rtx_op(d, 0)) = reg;
    emit_after_insn(gen_move_insn(var, reg), c->insn);
  }
  if (!is_var_subreg(set_dest(x), var) || !paradoxical_of(set_dest(x), var))
    return false;
  // This pseudo is deliberately not in the pair list: the insn sets it as a whole, so no load is
  // needed first.
  rtx temp = gen_reg_rtx(rtx_mode_of(set_dest(x)));
  set_dest(x) = temp;
  emit_after_insn(gen_move_insn(var, gen_lowpart(rtx_mode_of(var), temp)), c->insn);
  return true;
}

// Sorts a SET by where the variable stands in it. Special forms are tried first, then plain copies
// between the variable and a register, and last the general route of a pseudo stored afterwards.
// Each branch leaves the remaining operands to fix_operands or has dealt with them itself.
static void fixup_set_of_variable(fixup_context *c, rtx x)
{
  rtx var = c->variable;
  rtx_code dcode = rtx_code_of(set_dest(x)), scode = rtx_code_of(set_src(x));
  // A field that fills a whole integer mode can become an ordinary load or store. This may rewrite
  // both sides of the SET, which is why they are read again below.
  if (dcode == SIGN_EXTRACT || dcode == ZERO_EXTRACT || scode == SIGN_EXTRACT
      || scode == ZERO_EXTRACT)
    optimize_bit_field(x, c->insn, nullptr);
  if (fix_paradoxical_destination(c, x)) {
    fix_operands(c, x);
    return;
  }
  rtx outer = set_dest(x);
  rtx dest = innermost_destination(outer);
  rtx src = set_src(x)->code == SUBREG ? subreg_inner(set_src(x)) : set_src(x);
  // The variable may still occur deeper down, for example inside a sum or an address, and the
  // general walk finds it there.
  if (src != var && dest != var) {
    fix_operands(c, x);
    return;
  }
  insn_icode(c->insn) = -1;
  if ((outer->code == ZERO_EXTRACT || outer->code == SIGN_EXTRACT) && dest == var) {
    fix_extract_store(c, x);
    return;
  }
  if (set_dest(x)->code == STRICT_LOW_PART)
    set_dest(x) = rtx_op(set_dest(x), 0);
  // A generated move may replace the entire pattern only if this SET is all the insn does and no
  // promotion is involved. In a PARALLEL the other effects would be lost.
  bool single = single_set_of(c->insn) == x && rtx_mode_of(var) == c->promoted;
  if (single && src == var && reg_or_reg_subreg_p(set_dest(x))) {
    fix_copy_source(c, x);
    if (cached_insn_code(c->insn) < 0)
      replace_by_move(c->insn, set_dest(x), set_src(x));
    return;
  }
  if (single && (set_dest(x) == var || is_var_subreg(set_dest(x), var))
      && reg_or_reg_subreg_p(set_src(x))) {
    set_dest(x) = set_dest(x)->code == SUBREG
                      ? fixup_memory_subreg(set_dest(x), c->insn, c->promoted, 0)
                      : legitimize_frame_addresses_in(set_dest(x), c->insn);
    if (cached_insn_code(c->insn) < 0)
      replace_by_move(c->insn, set_dest(x), set_src(x));
    return;
  }
  // The store is redirected first, so the walk below meets only uses. For var = var + 1 the
  // destination becomes a pseudo stored after the insn, and the var in the sum becomes a MEM or a
  // loaded pseudo.
  if (dest == var)
    fix_other_store(c, x);
  fix_operands(c, x);
}

/* ---- Insns and chains ---- */

static void make_insn_deleted(rtx insn)
{
  // The insn is turned into a note in place and stays linked, so pointers to it and a walk over
  // the chain remain valid.
  insn->code = NOTE;
  note_source_file(insn) = nullptr;
  note_kind(insn) = NOTE_INSN_DELETED;
}

static bool clobber_of_variable_p(rtx pattern, rtx var)
{
  if (pattern->code != CLOBBER)
    return false;
  // A complex value is clobbered as a CONCAT of its two halves, and either half being the variable
  // is enough.
  rtx x = rtx_op(pattern, 0);
  return x == var
         || (x->code == CONCAT && (rtx_op(x, 0) == var || rtx_op(x, 1) == var));
}

/* A copy of the variable to itself, directly or through the register the
   preceding insn loaded from it. */
static bool self_copy_p(rtx insn, rtx var)
{
  rtx set = single_set_of(insn);
  // An insn with a REG_RETVAL note marks the end of a library call, and deleting it would leave
  // that call without its end.
  if (!set || set_dest(set) != var || lookup_insn_note(insn, REG_RETVAL, nullptr))
    return false;
  rtx src = set_src(set);
  if (src == var)
    return true;
  if (src->code != REG)
    return false;
  // If the insn before loaded the register from the variable, storing it back changes nothing.
  rtx prev = preceding_nonnote_insn(insn);
  rtx pset = prev ? single_set_of(prev) : nullptr;
  return pset && set_dest(pset) == src && set_src(pset) == var;
}

static void load_replacements_before(fixup_context *c, int unsigned_p)
{
  // Replacements that are memory already stand in the insn. Only pseudos need a value, and each
  // gets it just before the insn.
  for (fixup_pair *p = c->pairs; p; p = p->next) {
    if (!p->replacement || p->replacement->code != REG)
      continue;
    rtx old = p->old->code == SUBREG ? fixup_memory_subreg(p->old, c->insn, c->promoted, 0)
                                     : legitimize_frame_addresses_in(p->old, c->insn);
    begin_sequence();
    // For a 2-byte variable promoted to a 4-byte pseudo the modes differ, and the unsigned flag
    // then decides between zero and sign extension.
    if (rtx_mode_of(old) == rtx_mode_of(p->replacement))
      emit_move_insn(p->replacement, old);
    else
      convert_move(p->replacement, old, unsigned_p);
    rtx seq = collect_sequence();
    finish_sequence();
    emit_insn_preceding(seq, c->insn);
  }
}

static void fix_notes(rtx notes, rtx insn, machine_mode promoted)
{
  // An INSN_LIST entry points to an insn and not to an expression, so it must not be walked. The
  // last argument permits SUBREGs wider than their memory, which would abort in a pattern.
  for (rtx n = notes; n; n = list_next(n))
    if (n->code != INSN_LIST)
      list_value(n) = fixup_memory_subregs_in(list_value(n), insn, promoted, 1);
}

static void fix_one_insn(rtx insn, rtx var, machine_mode promoted, int unsigned_p, int toplevel,
                         rtx may_share)
{
  rtx notes = insn_reg_notes(insn);
  rtx pattern = insn_pattern(insn);
  if (clobber_of_variable_p(pattern, var)) {
    // The clobber opens a library call whose last insn carries the matching REG_RETVAL. That note
    // goes too, or it would refer to a start that no longer exists.
    if (rtx note = lookup_insn_note(insn, REG_LIBCALL, nullptr))
      if (rtx retval = lookup_insn_note(list_value(note), REG_RETVAL, nullptr))
        remove_note(list_value(note), retval);
    make_insn_deleted(insn);
    return;
  }
  if (toplevel && self_copy_p(insn, var)) {
    make_insn_deleted(insn);
    return;
  }
  // Read before any fixing, because stores may be emitted right after the insn and the old
  // neighbour is needed to find the last of them.
  rtx next = insn_next(insn);
  fixup_context c = {var, promoted, insn, may_share, nullptr};
  fix_expr(&c, &insn_pattern(insn));
  function_record *f = current_function_record;
  // Stores added after the final parameter insn belong to parameter setup too, so the mark moves
  // to the last insn before the old neighbour, or to the end of the chain.
  if (f && f->last_parameter_insn == insn)
    f->last_parameter_insn = next ? insn_prev(next) : current_last_insn();
  // The loads have to wait until the walk is over, since only then are all pairs and their
  // replacements settled.
  load_replacements_before(&c, unsigned_p);
  free_pairs(c.pairs);
  fix_notes(notes, insn, promoted);
}

static void fix_chain(rtx first, rtx var, machine_mode promoted, int unsigned_p, int toplevel,
                      rtx may_share);

static void fix_placeholder(rtx insn, rtx var, machine_mode promoted, int unsigned_p,
                            rtx may_share)
{
  rtx pattern = insn_pattern(insn);
  // Each of the three operands may hold its own insn chain. A chain is made the current one while
  // it is fixed, so that insns added at its ends are linked into it and not into the surrounding
  // code.
  for (int i = 0; i < 3; i++) {
    rtx seq = rtx_op(pattern, i);
    if (!seq || !rtl_chain_code_p(seq))
      continue;
    push_to_full_sequence(seq, nullptr);
    rtx last = seq;
    // The sequence was pushed without a known end, so the end is found by walking and then
    // recorded, or insns could not be appended properly.
    while (insn_next(last))
      last = insn_next(last);
    current_emission_state->last_insn = last;
    fix_chain(seq, var, promoted, unsigned_p, 0, may_share);
    // Read back from the emission state because an insn may have been placed before the old first
    // one.
    rtx_op(pattern, i) = current_first_insn();
    finish_sequence();
  }
}

static void fix_chain(rtx first, rtx var, machine_mode promoted, int unsigned_p, int toplevel,
                      rtx may_share)
{
  for (rtx insn = first, next; insn; insn = next) {
    // The successor is taken before fixing, so insns emitted after the current one are not visited
    // themselves.
    next = insn_next(insn);
    if (insn->code == CALL_INSN && insn_pattern(insn)->code == CALL_PLACEHOLDER)
      fix_placeholder(insn, var, promoted, unsigned_p, may_share);
    else if (rtl_insn_code_p(insn))
      fix_one_insn(insn, var, promoted, unsigned_p, toplevel, may_share);
  }
}

void fixup_var_refs(rtx var, machine_mode promoted, int unsigned_p, rtx may_share,
                    register_insns_table *table)
{
  emission_state *e = current_emission_state;
  if (table) {
    // The table path works on the current chain alone and would miss insns in sequences still
    // being built, so it is allowed only when none are pending.
    if (e->sequence_stack)
      abort_with_location("function", __LINE__, "fixup_var_refs");
    for (rtx l = register_insns_of(table, var); l; l = list_next(l))
      if (rtl_insn_code_p(list_value(l)))
        fix_one_insn(list_value(l), var, promoted, unsigned_p, 1, may_share);
    return;
  }
  fix_chain(e->first_insn, var, promoted, unsigned_p, e->sequence_stack == nullptr, may_share);
  // Outer sequences that are still open can mention the variable too. Each is made current in
  // turn, and its end is saved again because fixing may have appended insns.
  for (sequence_stack_entry *s = e->sequence_stack; s; s = s->next) {
    push_to_full_sequence(s->first, s->last);
    fix_chain(s->first, var, promoted, unsigned_p, s->next != nullptr, may_share);
    s->last = current_last_insn();
    finish_sequence();
  }
  if (!current_function_record)
    return;
  for (tree l = current_function_record->rtl_expression_chain; l; l = l->chain) {
    tree rtl_expr = l->list.value;
    rtx seq = tree_rtx_operand(rtl_expr, 0);
    // Expressions with no insns, given as null or the constant zero, have no chain to walk.
    if (seq && seq != const0_rtx())
      fix_chain(seq, var, promoted, unsigned_p, 0, may_share);
  }
}
