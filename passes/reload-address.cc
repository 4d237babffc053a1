/* passes/reload-address.cc: reloads of operands and memory addresses that
   are not valid after allocation, and the substitution of the constants and
   memory homes of pseudos without hard registers. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// Walks an instruction's operands and memory addresses, replaces pseudos that got no hard register
// by their constant or memory home, and pushes reloads for parts that cannot stand as they are.
// find_reloads_toplev handles whole operands and hands each address to reload_memory_address,
// which tries the simple shapes first and leaves the rest to the recursive find_reloads_address_1.
// These two call each other, because a memory home or nested MEM has an address of its own.
// Expressions are edited through slot pointers, so a shared MEM is copied before its slot changes.
// The flag below is raised by substitute_register_equivalents but not cleared there, so its
// callers zero it first.
int equiv_substitution_made;
// Goes up when an address is rewritten directly; no code here resets it, so an edit shows as the
// difference between two readings.
int reload_address_rewrites;

// Gives null for an absent table and for a hard register, so callers can ask about any register
// number without testing it first.
static rtx equiv_at(rtx *table, int r)
{
  return table && r >= FIRST_PSEUDO_REGISTER ? table[r] : nullptr;
}

/* The hard register standing for register R: itself, its allocation, or -1. */
static int hard_reg_of(int r)
{
  return r < FIRST_PSEUDO_REGISTER ? r : reload_pseudo_hard_reg(r);
}

static bool base_capable(int r)
{
  return (r >= 0 && r <= 7) || r == 16 || r == 20 || (r >= 37 && r <= 44);
}

// Narrower than base_capable: 7, 16 and 20 can be a base but not an index. This gap is why
// address_of_sum has to try both pairings of two registers.
static bool index_capable(int r)
{
  return (r >= 0 && r <= 6) || (r >= 37 && r <= 44);
}

/* The role test of CONTEXT for register R (a pseudo by its allocation;
   a pseudo is never the argument or frame pointer). */
static bool role_ok(int r, int context)
{
  int h = hard_reg_of(r);
  if (h < 0)
    return false;
  // The allocation alone would pass base_capable here, so this case has to be refused before the
  // role test.
  if (r >= FIRST_PSEUDO_REGISTER && (h == 16 || h == 20))
    return false;
  return context ? index_capable(h) : base_capable(h);
}

// A nonzero context means the index role, zero the base role; the same convention holds wherever a
// context is passed on.
static reg_class role_class(int context)
{
  return context ? INDEX_REGS : GENERAL_REGS;
}

// A register used to load an address must be ready before the address reload that uses it, so such
// a reload gets the earlier kind. Kinds other than the two tested, including the two results, pass
// through unchanged, so deeper nesting stays at the same stage.
static reload_type address_of_address_kind(reload_type kind)
{
  if (kind == RELOAD_FOR_INPUT_ADDRESS)
    return RELOAD_FOR_INPADDR_ADDRESS;
  if (kind == RELOAD_FOR_OUTPUT_ADDRESS)
    return RELOAD_FOR_OUTADDR_ADDRESS;
  return kind;
}

// Pushes an input-only reload: there is no output value or output slot, hence the VOIDmode for the
// output side.
static int push_address(rtx in, rtx *loc, reg_class cls, machine_mode mode, int opnum,
                        reload_type kind)
{
  return push_reload(in, nullptr, loc, nullptr, cls, mode, VOIDmode, 0, 0, opnum, kind);
}

/* The removable USE of REG before INSN, marked with QI mode. */
static void emit_removable_use(rtx reg, rtx insn)
{
  // reload_address_part passes a null insn when it handles a constant pool address; no USE is
  // wanted then.
  if (!insn)
    return;
  rtx use = emit_insn_preceding(make_rtx_e(USE, VOIDmode, reg), insn);
  // The QI mode sets this USE apart from real ones, so that it can be deleted once reload is done.
  // Until then it records that the insn still depends on the pseudo whose mention was replaced.
  set_rtx_mode(use, QImode);
}

// Compares by pointer, so an equal but separate expression does not count. A negative opnum,
// meaning no particular operand, gives false.
static bool extracted_operand_p(rtx x, int opnum)
{
  return opnum >= 0 && opnum < insn_operand_record.operand_count
         && insn_operand_record.operands[opnum] == x;
}

/* Whether pseudo R's memory home must be computed afresh here. */
static bool home_needs_address_p(int r)
{
  return equiv_at(pseudo_equiv_memory, r)
         && (equiv_at(pseudo_equiv_address, r) || pairs_off_entry_offset);
}

// Builds the pseudo's home with the current elimination offsets applied, in the mode of AD. REGNO
// must be a pseudo with an entry in pseudo_equiv_memory, since the table is read without a check.
// The result may be edited freely by the caller.
rtx memory_location_for_pseudo(rtx ad, int regno)
{
  rtx home = pseudo_equiv_memory[regno];
  rtx a = mem_address(eliminate_regs(home, VOIDmode, nullptr));
  // Reloads are later pushed on parts of this address in place, so a varying address must not
  // share structure with the recorded one.
  if (rtx_not_invariant_p(a, 0))
    a = copy_rtx(a);
  rtx tem = mem_with_equiv_address_unchecked(home, a);
  tem = mem_at_offset(tem, rtx_mode_of(ad), 0, 0, 1);
  // If nothing changed, the recorded home itself would come back, and callers that alter the
  // address or mode, as reload_subreg_address does, would corrupt it for later insns.
  if (tem == home)
    tem = copy_rtx(tem);
  return tem;
}

// Returns X itself, the matching part of a constant, or a MEM. find_reloads_toplev tells the three
// apart by pointer and code, so X must come back as the same object when nothing is to be done.
static rtx toplev_subreg(rtx x, int opnum, reload_type kind, int ind_levels, rtx insn)
{
  rtx inner = subreg_inner(x);
  int r = reg_number(inner);
  if (r < FIRST_PSEUDO_REGISTER)
    return x;
  rtx c = equiv_at(pseudo_equiv_constant, r);
  // A constant stands in only while the register has no hard register; otherwise the allocated
  // register holds the value.
  if (c && reload_true_regno(inner) < 0) {
    // The low part is tried first; the general form, which takes the byte offset into account,
    // covers other positions and a failed low part. With neither there is no value to substitute,
    // so reload stops.
    rtx t = subreg_is_lowpart(x) ? gen_lowpart_common(rtx_mode_of(x), c) : nullptr;
    if (!t)
      t = simplify_gen_subreg(rtx_mode_of(x), c, rtx_mode_of(inner), subreg_byte(x));
    if (!t)
      abort_with_location("reload", __LINE__, "find_reloads_toplev");
    return t;
  }
  // The recorded MEM is tested in the outer mode, the mode in which it will be accessed. If that
  // address is invalid, cannot take an offset or may have stale elimination offsets, the subreg is
  // turned into a memory reference now.
  rtx mem = equiv_at(pseudo_equiv_mem, r);
  if (equiv_at(pseudo_equiv_address, r)
      || (mem && (!strict_address_valid_p(rtx_mode_of(x), mem_address(mem))
                  || !mem_offsettable_strict_p(mem) || pairs_off_entry_offset)))
    return reload_subreg_address(x, 1, opnum, kind, ind_levels, insn);
  return x;
}

// Returns the expression to use in place of X, which the caller must store back. ADDRESS_RELOADED,
// if given, receives the result of the last address processed and is left untouched when there was
// none, so it needs a preset value.
rtx find_reloads_toplev(rtx x, int opnum, reload_type kind, int ind_levels,
                        int is_set_dest, rtx insn, int *address_reloaded)
{
  if (x->code == REG) {
    int r = reg_number(x);
    rtx c = equiv_at(pseudo_equiv_constant, r);
    // A constant cannot be stored into, so a destination keeps its register and goes on to the
    // memory home test.
    if (c && !is_set_dest)
      return c;
    if (!home_needs_address_p(r))
      return x;
    rtx m = memory_location_for_pseudo(x, r);
    // When the fresh home matches the recorded MEM, the register is left in place and the recorded
    // equivalent still serves.
    if (!equiv_at(pseudo_equiv_address, r) && rtx_equal_p(m, pseudo_equiv_mem[r]))
      return x;
    // An operand that is X itself is still known through the operand record; a pseudo nested
    // deeper would vanish from the insn without this USE.
    if (make_replacements && !extracted_operand_p(x, opnum))
      emit_removable_use(x, insn);
    int v = reload_memory_address(rtx_mode_of(m), &m, mem_address(m), &mem_address(m), opnum,
                                  kind, ind_levels, insn);
    if (address_reloaded)
      *address_reloaded = v;
    return m;
  }
  if (x->code == MEM) {
    // A local slot takes the MEM, so if the address code unshares it, the copy is returned and the
    // caller's original stays as it was.
    rtx tem = x;
    int v = reload_memory_address(rtx_mode_of(x), &tem, mem_address(x), &mem_address(x), opnum,
                                  kind, ind_levels, insn);
    if (address_reloaded)
      *address_reloaded = v;
    return tem;
  }
  if (x->code == SUBREG && subreg_inner(x)->code == REG) {
    rtx t = toplev_subreg(x, opnum, kind, ind_levels, insn);
    if (t != x && t->code != MEM)
      return t;      /* the constant equivalent's part */
    x = t;
  }
  rtx orig = x;
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--) {
    if (fmt[k] != 'e' || !rtx_op(x, k))
      continue;
    rtx old = rtx_op(x, k);
    // Nested operands are walked as plain uses, so a constant may replace a pseudo inside a larger
    // expression even if the whole is a destination.
    rtx nw = find_reloads_toplev(old, opnum, kind, ind_levels, 0, insn, address_reloaded);
    // The node is copied once, before the first changed operand that is not a constant is stored;
    // after that X differs from ORIG and the copy is reused. Constants are written into the
    // existing node.
    if (nw != old && !reload_constant_p(nw) && x == orig)
      x = copy_rtx_top_level(x);
    rtx_op(x, k) = nw;
  }
  return x;
}

// Adds two address terms while moving a constant to the outside, where it can act as the
// displacement. For example (plus A 4) and B give (plus (plus A B) 4), and (plus A 4) with the
// constant 8 folds to (plus A 12).
rtx build_address_sum(rtx x, rtx y)
{
  if (x->code == CONST_INT && y->code == CONST_INT)
    return make_shared_const_int(const_int_value(x) + const_int_value(y));
  if (y->code == CONST_INT)
    return add_constant_to_rtx(x, const_int_value(y));
  if (x->code == CONST_INT)
    return add_constant_to_rtx(y, const_int_value(x));
  if (x->code == PLUS && rtx_op(x, 1)->code == CONST_INT)
    return add_constant_to_rtx(make_rtx_ee(PLUS, DImode, rtx_op(x, 0), y),
                               const_int_value(rtx_op(x, 1)));
  if (y->code == PLUS && rtx_op(y, 1)->code == CONST_INT)
    return add_constant_to_rtx(make_rtx_ee(PLUS, DImode, x, rtx_op(y, 0)),
                               const_int_value(rtx_op(y, 1)));
  return make_rtx_ee(PLUS, DImode, x, y);
}

// Returns ADDR itself when no pseudo was replaced, which callers test by pointer. One term is
// replaced at each level, the sum is split into up to three terms, and build_address_sum joins
// them again. With P equal to 100, (plus (plus A 8) P) splits into A, 8 and 100 and becomes (plus
// A 108).
rtx substitute_indexed_equivalents(rtx addr)
{
  if (addr->code != PLUS)
    return addr;
  rtx op0 = rtx_op(addr, 0), op1 = rtx_op(addr, 1), op2 = nullptr;
  auto constant_of = [](rtx x) -> rtx {
    if (x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER && reload_true_regno(x) < 0)
      return equiv_at(pseudo_equiv_constant, reg_number(x));
    return nullptr;
  };
  rtx t;
  if ((t = constant_of(op0)))
    op0 = t;
  else if ((t = constant_of(op1)))
    op1 = t;
  else if (op0->code == PLUS && (t = substitute_indexed_equivalents(op0)) != op0)
    op0 = t;
  else if (op1->code == PLUS && (t = substitute_indexed_equivalents(op1)) != op1)
    op1 = t;
  else
    return addr;
  // Splitting the nested sum brings its constant next to the outer term, so the two can merge
  // instead of staying at different depths.
  if (op1->code == PLUS) {
    op2 = rtx_op(op1, 1);
    op1 = rtx_op(op1, 0);
  } else if (op0->code == PLUS) {
    op2 = op1;
    op1 = rtx_op(op0, 1);
    op0 = rtx_op(op0, 0);
  }
  if (op2)
    op1 = build_address_sum(op1, op2);
  return build_address_sum(op0, op1);
}

// Edits AD in place and returns it, or returns the replacement when AD itself is a register. A
// caller must therefore store the result as well as expect changes inside the old expression.
rtx substitute_register_equivalents(rtx ad, rtx insn)
{
  switch (ad->code) {
  case HIGH: case CONST_INT: case CONST: case CONST_DOUBLE: case CONST_VECTOR:
  case SYMBOL_REF: case LABEL_REF: case PC: case CC0:
    return ad;
  case REG: {
    int r = reg_number(ad);
    if (rtx c = equiv_at(pseudo_equiv_constant, r)) {
      equiv_substitution_made = 1;
      return c;
    }
    if (equiv_at(pseudo_equiv_memory, r) && pairs_off_entry_offset) {
      rtx m = memory_location_for_pseudo(ad, r);
      // Only a home that differs from the recorded MEM is written into the address; an equal one
      // leaves the pseudo in place.
      if (!rtx_equal_p(m, equiv_at(pseudo_equiv_mem, r))) {
        equiv_substitution_made = 1;
        emit_removable_use(ad, insn);
        return m;
      }
    }
    return ad;
  }
  default:
    break;
  }
  // The frame pointer and a constant have no equivalents to substitute, so this common form skips
  // the walk.
  if (ad->code == PLUS && rtx_op(ad, 0) == frame_pointer_rtx()
      && rtx_op(ad, 1)->code == CONST_INT)
    return ad;
  const char *fmt = rtx_format(ad->code);
  for (int k = rtx_length(ad->code) - 1; k >= 0; k--)
    if (fmt[k] == 'e' && rtx_op(ad, k))
      if (rtx sub = substitute_register_equivalents(rtx_op(ad, k), insn); sub != rtx_op(ad, k)) {
        rtx_op(ad, k) = sub;
        reload_address_rewrites++;
      }
  return ad;
}

/* The non-strict test over a register number that no pseudo has yet; the
   target's non-strict register test reads no per-register table, so the
   number past the end indexes nothing. */
int address_valid_with_register_part_p(machine_mode mode, rtx ad, rtx *part_loc)
{
  // PART_LOC must point inside AD: the test sees AD with that part swapped for a register, and the
  // part must be put back before returning because AD belongs to the insn.
  rtx saved = *part_loc;
  *part_loc = fresh_reg_rtx(rtx_mode_of(saved), reg_number_limit());
  int ok = address_ok_for_mode_p(mode, ad);
  *part_loc = saved;
  return ok ? 1 : 0;
}

// Reloads X into a register of class CLS. A constant that the class cannot load directly goes to
// the constant pool first, and the pool entry's own address may need reloads before the value can
// be fetched.
void reload_address_part(rtx x, rtx *loc, reg_class cls, machine_mode mode, int opnum,
                         reload_type kind, int ind_levels)
{
  if (reload_constant_p(x) && ix86_reload_class_preference(x, cls) == NO_REGS) {
    rtx tem = place_in_constant_pool(mode, x);
    x = tem;
    reload_memory_address(mode, &tem, mem_address(tem), &mem_address(tem), opnum, kind,
                          ind_levels, nullptr);
  } else if (x->code == PLUS && reload_constant_p(rtx_op(x, 1))
             && ix86_reload_class_preference(rtx_op(x, 1), cls) == NO_REGS) {
    // Only the constant term moves to memory here; the sum is rebuilt around the pool reference
    // and then reloaded as a whole.
    rtx tem = place_in_constant_pool(rtx_mode_of(x), rtx_op(x, 1));
    x = make_rtx_ee(PLUS, rtx_mode_of(x), rtx_op(x, 0), tem);
    reload_memory_address(mode, &tem, mem_address(tem), &mem_address(tem), opnum, kind,
                          ind_levels, nullptr);
  }
  push_address(x, loc, cls, mode, opnum, kind);
}

// Turns a SUBREG of a pseudo into a MEM of the outer mode at the pseudo's home, or returns X if
// the recorded equivalent will do. FORCE_REPLACE skips that second way out; a pseudo without a
// memory home gives X in either case.
rtx reload_subreg_address(rtx x, int force_replace, int opnum, reload_type kind,
                          int ind_levels, rtx insn)
{
  rtx inner = subreg_inner(x);
  int r = reg_number(inner);
  if (!equiv_at(pseudo_equiv_memory, r))
    return x;
  rtx mem = equiv_at(pseudo_equiv_mem, r);
  if (!force_replace && (equiv_at(pseudo_equiv_address, r) || !mem
                         || !mem_offsettable_strict_p(mem)))
    force_replace = 1;
  if (!force_replace && !pairs_off_entry_offset)
    return x;
  rtx tem = memory_location_for_pseudo(inner, r);
  if (!force_replace && rtx_equal_p(tem, mem))
    return x;
  // The home is a private copy, so its address and mode can be changed here. With a home at B-16
  // and a subreg byte of 4, the new MEM refers to B-12.
  mem_address(tem) = add_constant_to_rtx(mem_address(tem), subreg_byte(x));
  set_rtx_mode(tem, rtx_mode_of(x));
  reload_memory_address(rtx_mode_of(tem), &tem, mem_address(tem), &mem_address(tem), opnum,
                        address_of_address_kind(kind), ind_levels, insn);
  if (make_replacements && !extracted_operand_p(x, opnum))
    emit_removable_use(inner, insn);
  return tem;
}

/* Unshares the MEM at MEMREF_LOC before its address changes; the new
   address slot (inside the AND when REMOVED_AND). */
static rtx *unshare_memref(rtx *memref_loc, rtx *loc, int removed_and)
{
  // With no enclosing MEM to copy, the caller's slot stays in use. Otherwise the old slot belongs
  // to the MEM left behind, so the caller must go on with the returned one.
  if (!memref_loc)
    return loc;
  *memref_loc = copy_rtx(*memref_loc);
  rtx *a = &mem_address(*memref_loc);
  return removed_and ? &rtx_op(*a, 0) : a;
}

static bool reg_plus_const_p(rtx a)
{
  return a->code == REG
         || (a->code == PLUS && rtx_op(a, 0)->code == REG && rtx_op(a, 1)->code == CONST_INT);
}

// Takes the register number as it stands: a pseudo does not qualify, even one allocated to a
// suitable hard register.
static bool hard_base_p(rtx x)
{
  return x->code == REG && reg_number(x) < FIRST_PSEUDO_REGISTER && base_capable(reg_number(x));
}

/* The address is a register. */
static int address_is_register(machine_mode mode, rtx ad, rtx *loc, int opnum,
                               reload_type kind, int ind_levels, rtx insn)
{
  int r = reg_number(ad);
  if (rtx c = equiv_at(pseudo_equiv_constant, r)) {
    // The constant goes straight into the address if it is valid there after elimination; if not,
    // control falls to the cases below, which can end in a reload.
    rtx t = eliminate_regs(c, mode, insn);
    if (t && strict_address_valid_p(mode, t)) {
      reload_address_rewrites++;
      *loc = t;
      return 0;
    }
  }
  if (equiv_at(pseudo_equiv_memory, r)) {
    if (home_needs_address_p(r)) {
      rtx tem = memory_location_for_pseudo(ad, r);
      // The home's own address must be usable before the home can be loaded, so its reloads get
      // the earlier kind.
      if (!strict_address_valid_p(rtx_mode_of(tem), mem_address(tem)))
        reload_memory_address(rtx_mode_of(tem), nullptr, mem_address(tem), &mem_address(tem),
                              opnum, address_of_address_kind(kind), ind_levels, insn);
      // With indirect levels left and a simple address inside, the memory home can itself serve as
      // the address and no register is needed. The pseudo is replaced here only if its home has
      // moved from the recorded one.
      if (ind_levels > 0 && strict_address_valid_p(mode, tem)
          && reg_plus_const_p(mem_address(tem))) {
        if (make_replacements && pairs_off_entry_offset
            && !rtx_equal_p(tem, pseudo_equiv_mem[r])) {
          reload_address_rewrites++;
          *loc = tem;
          emit_removable_use(ad, insn);
        }
        return 0;
      }
      ad = tem;
    }
  } else if (r < FIRST_PSEUDO_REGISTER ? base_capable(r) : role_ok(r, 0)) {
    // A base register that the insn clobbers may lose its value before the address is used, so
    // even a suitable register is copied to another one.
    if (!regno_clobbered_in_insn_p(r, reload_insn, mode, 0))
      return 0;
  }
  // Reached with either the register or, after the branch above, its memory home; in both cases
  // the value is loaded into a general register that replaces the slot.
  push_address(ad, loc, GENERAL_REGS, rtx_mode_of(ad), opnum, kind);
  return 1;
}

/* A MEM as an address. */
static int address_is_memory(rtx ad, rtx *memref_loc, rtx *loc, int removed_and, int opnum,
                             reload_type kind, int ind_levels, rtx insn)
{
  rtx tem = ad;
  // Each MEM passed through uses up one level of permitted indirection, and the count stops at
  // zero.
  reload_memory_address(rtx_mode_of(ad), &tem, mem_address(ad), &mem_address(ad), opnum,
                        address_of_address_kind(kind), ind_levels > 0 ? ind_levels - 1 : 0,
                        insn);
  // The inner MEM was copied, so the outer one must be copied too. The replacements recorded for
  // the inner copy are repeated for this new one, or the final substitution would miss it.
  if (tem != ad && memref_loc) {
    *memref_loc = copy_rtx(*memref_loc);
    copy_replacements(tem, mem_address(*memref_loc));
    loc = &mem_address(*memref_loc);
    if (removed_and)
      loc = &rtx_op(*loc, 0);
  }
  rtx ta = mem_address(tem);
  if (ind_levels == 0 || (ta->code == SYMBOL_REF && !symbol_address_indirect_ok)
      || ta->code == MEM || !reg_plus_const_p(ta)) {
    push_address(tem, loc, GENERAL_REGS, rtx_mode_of(tem), opnum, kind);
    // Inside an AND the reload replaces only the operand, so the full address is not a register
    // and the result is 0.
    return 1 - removed_and;
  }
  return 0;
}

/* (plus (plus B X) c) or (plus (plus X B) c). */
static bool split_base_sum(machine_mode mode, rtx ad, rtx *loc, int opnum, reload_type kind,
                           int ind_levels, rtx insn)
{
  if (ad->code != PLUS || rtx_op(ad, 0)->code != PLUS || rtx_op(ad, 1)->code != CONST_INT)
    return false;
  rtx inner = rtx_op(ad, 0);
  int64_t c = const_int_value(rtx_op(ad, 1));
  for (int b = 0; b < 2; b++) {
    // If the address would become valid with the other term in a register, reloading that term
    // alone is enough, so the sum is not regrouped for this base.
    if (!hard_base_p(rtx_op(inner, b)) || address_valid_with_register_part_p(mode, ad,
                                                                          &rtx_op(inner, 1 - b)))
      continue;
    // Moving the constant onto the base leaves a plain sum of two terms: (plus (plus B X) 64)
    // becomes (plus (plus B 64) X), and B+64 is then reloaded into one register.
    rtx base = add_constant_to_rtx(rtx_op(inner, b), c);
    rtx x = rtx_op(inner, 1 - b);
    reload_address_rewrites++;
    *loc = ad = b == 0 ? make_rtx_ee(PLUS, rtx_mode_of(ad), base, x)
                       : make_rtx_ee(PLUS, rtx_mode_of(ad), x, base);
    // The slots passed on must lie in the new sum, which is why it is stored before either part is
    // reloaded.
    reload_address_part(base, &rtx_op(ad, b), GENERAL_REGS, rtx_mode_of(ad), opnum, kind,
                        ind_levels);
    find_reloads_address_1(mode, x, 1, &rtx_op(ad, 1 - b), opnum, kind, 0, insn);
    return true;
  }
  return false;
}

// Makes AD, held in LOC, valid for an access in MODE. Returns nonzero when the whole address was
// replaced by a reload and zero otherwise, even if parts of it were reloaded. MEMREF_LOC, the slot
// of the enclosing MEM, may be null, in which case that MEM is not copied.
int reload_memory_address(machine_mode mode, rtx *memref_loc, rtx ad, rtx *loc, int opnum,
                          reload_type kind, int ind_levels, rtx insn)
{
  int removed_and = 0;
  if (ad->code == REG)
    return address_is_register(mode, ad, loc, opnum, kind, ind_levels, insn);
  if (strict_address_valid_p(mode, ad)) {
    // A register plus constant that is already valid needs no walk unless the register has a
    // constant equivalent to put in.
    if (ad->code == PLUS && rtx_op(ad, 0)->code == REG && rtx_op(ad, 1)->code == CONST_INT
        && !equiv_at(pseudo_equiv_constant, reg_number(rtx_op(ad, 0))))
      return 0;
    equiv_substitution_made = 0;
    rtx sub = substitute_register_equivalents(ad, insn);
    if (sub != *loc)
      reload_address_rewrites++;
    *loc = sub;
    // Substitution can break an address that was valid before, for instance by putting a constant
    // where a base stood. Only then does control go on to the reload cases below.
    if (!equiv_substitution_made || strict_address_valid_p(mode, ad))
      return 0;
  }
  // The AND stays in the insn, and the work moves to the address beneath it. The flag remembers
  // this for the slot computation and the return value.
  if (ad->code == AND) {
    removed_and = 1;
    loc = &rtx_op(ad, 0);
    ad = *loc;
  }
  if (ad->code == MEM)
    return address_is_memory(ad, memref_loc, loc, removed_and, opnum, kind, ind_levels, insn);
  // This form gets here because the address was not valid, typically over its displacement. Where
  // a frame register plus an index is accepted, the base stays and only the constant goes into an
  // index register; otherwise the full sum is reloaded.
  if (ad->code == PLUS && hard_base_p(rtx_op(ad, 0)) && rtx_op(ad, 1)->code == CONST_INT) {
    loc = unshare_memref(memref_loc, loc, removed_and);
    if (frame_plus_reg_address_ok) {
      reload_address_rewrites++;
      *loc = ad = copy_rtx(ad);
      reload_address_part(rtx_op(ad, 1), &rtx_op(ad, 1), INDEX_REGS, rtx_mode_of(ad), opnum,
                          kind, ind_levels);
      return 0;
    }
    reload_address_part(ad, loc, GENERAL_REGS, DImode, opnum, kind, ind_levels);
    return 1 - removed_and;
  }
  if (split_base_sum(mode, ad, loc, opnum, kind, ind_levels, insn))
    return 0;
  rtx tem = ad->code == PLUS ? substitute_indexed_equivalents(ad) : ad;
  // Merging constants can make the address valid without any reload, so this is tried before
  // registers are spent.
  if (tem != ad && strict_address_valid_p(mode, tem)) {
    equiv_substitution_made = 0;
    tem = substitute_register_equivalents(tem, insn);
    if (!equiv_substitution_made || strict_address_valid_p(mode, tem)) {
      reload_address_rewrites++;
      *loc = tem;
      return 0;
    }
  }
  if (reload_constant_p(ad) && !strict_address_valid_p(mode, ad)) {
    if (ad->code == SYMBOL_REF && ad->unchanging)
      loc = unshare_memref(memref_loc, loc, removed_and);
    reload_address_part(ad, loc, GENERAL_REGS, DImode, opnum, kind, ind_levels);
    return 1 - removed_and;
  }
  return find_reloads_address_1(mode, ad, 0, loc, opnum, kind, ind_levels, insn);
}

/* The code of X for the PLUS rules, looking through a SUBREG. */
static int looked_through_code(rtx x)
{
  return x->code == SUBREG ? subreg_inner(x)->code : x->code;
}

/* The register number of X (REG or SUBREG of a REG) for the role tests. */
static int role_regno(rtx x)
{
  if (x->code == SUBREG) {
    rtx inner = subreg_inner(x);
    if (reg_number(inner) < FIRST_PSEUDO_REGISTER)
      return hard_regno_of_subreg(x);
    return reg_number(inner);
  }
  return reg_number(x);
}

static bool wrapper_code_p(int c)
{
  return c == MULT || c == SIGN_EXTEND || c == TRUNCATE || c == ZERO_EXTEND;
}

static bool symbolic_code_p(int c)
{
  return c == CONST_INT || c == CONST || c == SYMBOL_REF || c == LABEL_REF;
}

// Decides which term is base and which is index, then reloads the terms that do not fit. The sum
// itself stays in the insn, so the result is 0 on each path.
static int address_of_sum(machine_mode mode, rtx x, int opnum, reload_type kind,
                          int ind_levels, rtx insn)
{
  rtx *l0 = &rtx_op(x, 0), *l1 = &rtx_op(x, 1);
  rtx op0 = *l0, op1 = *l1;
  int c0 = looked_through_code(op0), c1 = looked_through_code(op1);
  auto as = [&](rtx *l, int ctx) {
    find_reloads_address_1(mode, *l, ctx, l, opnum, kind, ind_levels, insn);
  };
  // A scaled or extended term can only be the index, so the other term becomes the base. A MEM has
  // to be loaded into a register anyway and takes the base role.
  if (wrapper_code_p(c0) || c1 == MEM) {
    as(l0, 1);
    as(l1, 0);
  } else if (wrapper_code_p(c1) || c0 == MEM) {
    as(l0, 0);
    as(l1, 1);
  } else if (symbolic_code_p(c0))
    as(l1, 0);
  else if (symbolic_code_p(c1))
    as(l0, 0);
  else if (c0 == REG && c1 == REG) {
    int r0 = role_regno(op0), r1 = role_regno(op1);
    bool i0 = role_ok(r0, 1), b0 = role_ok(r0, 0), i1 = role_ok(r1, 1), b1 = role_ok(r1, 0);
    // Either pairing is enough. If neither works, the register that already fits one role keeps it
    // and the other term is reloaded for the remaining role. With register 7 and an unallocated
    // pseudo, 7 stays as base and the pseudo is reloaded as index.
    if ((i0 && b1) || (i1 && b0))
      return 0;
    if (b1)
      as(l0, 1);
    else if (b0)
      as(l1, 1);
    else if (i1)
      as(l0, 0);
    else if (i0)
      as(l1, 0);
    else {
      as(l0, 1);
      as(l1, 0);
    }
  } else if (c0 == REG) {
    as(l0, 1);
    as(l1, 0);
  } else if (c1 == REG) {
    as(l1, 1);
    as(l0, 0);
  }
  return 0;
}

/* A pseudo's memory home in place of REG inside an address; null when
   the recorded MEM serves. */
static rtx fresh_home(rtx reg, int r)
{
  if (!home_needs_address_p(r))
    return nullptr;
  rtx tem = memory_location_for_pseudo(reg, r);
  if (!equiv_at(pseudo_equiv_address, r) && rtx_equal_p(tem, pseudo_equiv_mem[r]))
    return nullptr;
  return tem;
}

// Handles an address that also updates its base by a computed step. The expression survives with
// its register replaced, so the result is 0.
static int address_of_modify(rtx x, int opnum, int ind_levels, rtx insn)
{
  rtx s = rtx_op(x, 1);
  if (s->code != PLUS && s->code != MINUS)
    return 0;
  // The updated register and the first term of the sum must be the same object, since one reload
  // below has to stand for both.
  if (rtx_op(x, 0) != rtx_op(s, 0))
    abort_with_location("reload", __LINE__, "find_reloads_address_1");
  rtx step = rtx_op(s, 1);
  if (step->code == REG && !role_ok(reg_number(step), 1))
    find_reloads_address_1(rtx_mode_of(x), step, 1, &rtx_op(s, 1), opnum, RELOAD_OTHER,
                           ind_levels, insn);
  rtx reg = rtx_op(s, 0);
  if (reg->code != REG)
    abort_with_location("reload", __LINE__, "find_reloads_address_1");
  int r = reg_number(reg);
  if (equiv_at(pseudo_equiv_constant, r))
    abort_with_location("reload", __LINE__, "find_reloads_address_1");
  machine_mode m = rtx_mode_of(x);
  if (home_needs_address_p(r)) {
    if (rtx tem = fresh_home(reg, r)) {
      reload_memory_address(rtx_mode_of(tem), &tem, mem_address(tem), &mem_address(tem), opnum,
                            RELOAD_OTHER, ind_levels, insn);
      // The home is read and written back, and the reload register must appear in both places in
      // the expression. RELOAD_OTHER keeps it reserved across the insn, covering the load and the
      // store.
      push_reload(tem, tem, &rtx_op(x, 0), &rtx_op(s, 0), GENERAL_REGS, m, m, 0, 0, opnum,
                  RELOAD_OTHER);
      return 0;
    }
  }
  if (!role_ok(r, 0))
    push_reload(rtx_op(s, 0), rtx_op(x, 0), &rtx_op(s, 0), &rtx_op(x, 0), GENERAL_REGS, m, m, 0,
                0, opnum, RELOAD_OTHER);
  return 0;
}

/* An add pattern that takes EQUIV as its own destination and source. */
static bool add_accepts_memory_p(rtx equiv)
{
  int icode = optab_insn_code(operation_tables[optab_add], DImode);
  if (icode == NO_INSN_CODE)
    return false;
  const operand_descriptor *ops = insn_code_table[icode].operands;
  return ops[0].predicate && ops[1].predicate && ops[0].predicate(equiv, DImode)
         && ops[1].predicate(equiv, DImode);
}

static int address_of_increment(rtx x, int context, rtx *loc, int opnum, reload_type kind,
                                int ind_levels, rtx insn)
{
  // X may be rebuilt around a memory home below, while the slot and the increment amount must
  // still be looked up in the insn's own expression.
  rtx x_orig = x;
  rtx inner = rtx_op(x, 0);
  if (inner->code == MEM) {
    reload_memory_address(rtx_mode_of(x), &rtx_op(x, 0), mem_address(inner),
                          &mem_address(inner), opnum, kind, ind_levels, insn);
    // The whole increment is computed into a reload register, and the amount is recorded so that
    // the memory operand can be updated as well.
    int i = push_reload(x, nullptr, loc, nullptr, role_class(context), rtx_mode_of(x), VOIDmode,
                        0, 0, opnum, kind);
    reload_records[i].increment = auto_increment_amount(insn_pattern(reload_insn), rtx_op(x, 0));
    return 1;
  }
  if (inner->code != REG)
    return 0;
  int r = reg_number(inner);
  if (equiv_at(pseudo_equiv_constant, r))
    abort_with_location("reload", __LINE__, "find_reloads_address_1");
  if (rtx tem = fresh_home(inner, r)) {
    reload_memory_address(rtx_mode_of(tem), &tem, mem_address(tem), &mem_address(tem), opnum,
                          kind, ind_levels, insn);
    // A new node is made so that the insn's own increment keeps its register until a reload takes
    // its place.
    x = make_rtx_e((rtx_code) x->code, rtx_mode_of(x), tem);
  }
  if (role_ok(r, context))
    return 0;
  rtx equiv = rtx_op(x, 0)->code == MEM ? rtx_op(x, 0) : equiv_at(pseudo_equiv_mem, r);
  machine_mode m = rtx_mode_of(x);
  // If memory cannot be added to directly, only the register is reloaded, both in and out through
  // the same slot, and the increment stays in the address. Otherwise the full expression is
  // reloaded below with its amount.
  if (insn && insn->code == INSN && equiv && operand_is_memory(equiv, rtx_mode_of(equiv))
      && !add_accepts_memory_p(equiv)) {
    rtx *oloc = &rtx_op(x_orig, 0);
    push_reload(rtx_op(x, 0), rtx_op(x, 0), oloc, oloc, role_class(context), m, m, 0, 0, opnum,
                RELOAD_OTHER);
    return 0;
  }
  int i = push_reload(x, nullptr, loc, nullptr, role_class(context), m, m, 0, 0, opnum, kind);
  reload_records[i].increment = auto_increment_amount(insn_pattern(reload_insn), rtx_op(x_orig, 0));
  return 1;
}

static int address_of_register(rtx x, int context, rtx *loc, int opnum, reload_type kind,
                               int ind_levels, rtx insn)
{
  int r = reg_number(x);
  if (rtx c = equiv_at(pseudo_equiv_constant, r)) {
    reload_address_part(c, loc, role_class(context), rtx_mode_of(x), opnum, kind, ind_levels);
    return 1;
  }
  // The home's address gets the earlier kind, since it must be ready before the load from the home
  // pushed below.
  if (rtx tem = fresh_home(x, r)) {
    x = tem;
    reload_memory_address(rtx_mode_of(x), &x, mem_address(x), &mem_address(x), opnum,
                          address_of_address_kind(kind), ind_levels, insn);
  }
  int h = hard_reg_of(r);
  if (!role_ok(r, context)
      || regno_clobbered_in_insn_p(h >= 0 ? h : r, reload_insn, rtx_mode_of(x), 0)) {
    push_reload(x, nullptr, loc, nullptr, role_class(context), rtx_mode_of(x), VOIDmode, 0, 0,
                opnum, kind);
    return 1;
  }
  return 0;
}

// Reloads the parts of an address that do not fit their role; CONTEXT is 1 for an index and 0 for
// a base, and LOC must be the slot holding X. A nonzero result means X itself was replaced, while
// zero says nothing about its parts.
int find_reloads_address_1(machine_mode mode, rtx x, int context, rtx *loc, int opnum,
                           reload_type kind, int ind_levels, rtx insn)
{
  reg_class cls = role_class(context);
  switch (x->code) {
  case PLUS:
    return address_of_sum(mode, x, opnum, kind, ind_levels, insn);
  case PRE_MODIFY:
  case POST_MODIFY:
    return address_of_modify(x, opnum, ind_levels, insn);
  case PRE_DEC: case PRE_INC: case POST_DEC: case POST_INC:
    return address_of_increment(x, context, loc, opnum, kind, ind_levels, insn);
  case MEM:
    reload_memory_address(rtx_mode_of(x), loc, mem_address(x), &mem_address(x), opnum,
                          address_of_address_kind(kind), ind_levels, insn);
    // The slot is read again because the call above may have put a copy of the MEM there.
    push_reload(*loc, nullptr, loc, nullptr, cls, rtx_mode_of(x), VOIDmode, 0, 0, opnum, kind);
    return 1;
  case REG:
    return address_of_register(x, context, loc, opnum, kind, ind_levels, insn);
  case SUBREG:
    if (subreg_inner(x)->code == REG) {
      rtx inner = subreg_inner(x);
      if (reg_number(inner) < FIRST_PSEUDO_REGISTER) {
        if (!role_ok(hard_regno_of_subreg(x), context)) {
          push_reload(x, nullptr, loc, nullptr, cls, rtx_mode_of(x), VOIDmode, 0, 0, opnum, kind);
          return 1;
        }
      } else if ((unsigned) class_max_registers(cls, rtx_mode_of(inner)) > class_size[cls]) {
        // The class has too few registers for the inner mode, so the full pseudo cannot be loaded;
        // the SUBREG is reloaded instead, from memory where the home allows it.
        x = reload_subreg_address(x, 0, opnum, kind, ind_levels, insn);
        push_reload(x, nullptr, loc, nullptr, cls, rtx_mode_of(x), VOIDmode, 0, 0, opnum, kind);
        return 1;
      }
    }
    break;
  default:
    break;
  }
  // Other codes pass their own role down to their operands, so the register inside a scaled index
  // is also tested as an index.
  const char *fmt = rtx_format(x->code);
  for (int k = rtx_length(x->code) - 1; k >= 0; k--)
    if (fmt[k] == 'e' && rtx_op(x, k))
      find_reloads_address_1(mode, rtx_op(x, k), context, &rtx_op(x, k), opnum, kind,
                             ind_levels, insn);
  return 0;
}
