/* passes/cse-fold.cc: what CSE computes from the table: folding of
   expressions under the known equivalences (constant-pool and jump-table
   loads, decided comparisons, re-association), the constant an expression
   is known to equal, the low part of a value, tracing a comparison back to
   the operands actually compared, canonical registers, cheaper addresses,
   and the facts a conditional branch implies on each of its sides. */
#include "passes/cse-internal.h"
#include "expand/expand.h"
#include "config/i386/i386.h"
#include <utility>

// Set by fold_mem to the SET cost of a pool constant other than a CONST_INT, even when the load
// itself then stays unfolded. Nothing here clears it, so it keeps the value from the latest such
// load.
int pool_constant_cost;
// The class that results when an EQ condition merges two classes. The other ways out of
// record_condition_equivalence leave the earlier value in place.
table_element *last_branch_class;

/* Folding deeper than this returns the rtx as it is. */
enum { FOLD_DEPTH_LIMIT = 200 };
// Counts nested fold_expression calls. Operands, addresses and traced comparisons all fold through
// that entry, so this one counter bounds the mutual recursion as well as the direct one.
static int fold_depth;

static unsigned bucket_preserving(rtx x, machine_mode m)
{
  if (rtx_code_of(x) == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER)
    return table_bucket(x, m);
  // The mask acts as a modulus, which needs CSE_TABLE_BUCKETS to be a power of two: with 32
  // buckets a hash of 37 would land in bucket 5.
  return hash_preserving_flags(x, m) & (CSE_TABLE_BUCKETS - 1);
}

static table_element *lookup_preserving(rtx x, machine_mode m)
{
  return find_element(x, bucket_preserving(x, m), m);
}

// Separates the modes where a NaN can occur, and so where x == x may be false and reversing a
// comparison does not negate it. Complex and vector floats count too.
static bool floating_mode_p(machine_mode m)
{
  mode_class_kind c = mode_class(m);
  return c == MODE_CLASS_FLOAT || c == MODE_CLASS_COMPLEX_FLOAT || c == MODE_CLASS_VECTOR_FLOAT;
}

/* The constant a valid quantity of X's own mode holds, or null. */
static rtx reg_constant(rtx x)
{
  if (rtx_code_of(x) != REG)
    return nullptr;
  unsigned r = (unsigned) reg_number(x);
  if (!reg_quantity_valid(r))
    return nullptr;
  cse_quantity &q = quantity_of(reg_quantity(r));
  // The register may be named here in another mode than the one the quantity was recorded in. The
  // constant would then have the wrong width, so it is withheld.
  return q.mode == rtx_mode_of(x) ? q.constant : nullptr;
}

// Returns X itself if it is a constant, else a constant found through the quantity of a register,
// or for a MEM through folding and then through its class. Null means that no constant is known,
// and a null X gives null as well.
rtx constant_equivalent(rtx x)
{
  if (x && rtx_code_of(x) == REG) {
    if (rtx c = reg_constant(x))
      if (rtx l = lowpart_if_representable(rtx_mode_of(x), c))
        x = l;
  }
  // A quantity's constant is not taken on faith: one whose code is not a constant code, such as a
  // PLUS, passes this test by and ends as null.
  if (!x || constant_code_p(x))
    return x;
  if (rtx_code_of(x) == MEM) {
    // The null insn keeps this a pure query: the load is folded without editing any insn.
    rtx f = fold_expression(x, nullptr);
    if (constant_code_p(f))
      return f;
    table_element *e = lookup_preserving(x, rtx_mode_of(x));
    if (e)
      for (table_element *p = e->class_head; p; p = p->next_in_class)
        if (p->is_constant && constant_code_p(p->expression))
          return p->expression;
  }
  return nullptr;
}

// Compares pointers, so it relies on these registers having one shared rtx each. A separate REG
// rtx with the same number is not recognised.
static bool nonzero_base_register_p(rtx b)
{
  return b == frame_pointer_rtx() || b == hard_frame_pointer_rtx()
         || b == shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS]
         || b == shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS]
         || b == stack_pointer_rtx()
         || b == shared_register_rtxes[SHARED_VIRTUAL_STACK_DYNAMIC]
         || b == shared_register_rtxes[SHARED_VIRTUAL_OUTGOING_ARGS];
}

// True for addresses taken to be nonzero, which lets fold_comparison decide a test against zero.
// The argument pointer counts only with a constant added and only while it is a fixed register.
// False means no more than "not known".
static bool nonzero_base_address_p(rtx x)
{
  if (nonzero_base_register_p(x))
    return true;
  if (rtx_code_of(x) == PLUS && rtx_code_of(rtx_op(x, 1)) == CONST_INT) {
    rtx b = rtx_op(x, 0);
    if (nonzero_base_register_p(b)
        || (b == arg_pointer_rtx() && fixed_register_flags[ARG_POINTER_REGNUM]))
      return true;
  }
  return rtx_code_of(x) == ADDRESSOF;
}

// While the second operand is zero, looks for the comparison that produced the first one and moves
// to its operands. (ne (lt a b) 0) becomes LT on a and b, (eq (lt a b) 0) becomes the opposite
// code, and (lt (compare a b) 0) keeps LT. The new code is returned and the operands are replaced
// in place. M1 and M2 are outputs, read before the final folding because a folded constant may
// have no mode.
rtx_code trace_comparison_operands(rtx_code code, rtx *a1, rtx *a2, machine_mode *m1,
                                   machine_mode *m2)
{
  int guard = 0;
  // The guard ends the walk after 100 steps, should equivalences lead back to one another.
  while (*a2 == mode_constants[0][rtx_mode_of(*a1)] && guard++ < 100) {
    rtx x = nullptr;
    bool reverse = false;
    rtx arg1 = *a1;
    if (rtx_code_of(arg1) == COMPARE && *a2 == const0_rtx())
      x = arg1;
    else if (rtx_class(rtx_code_of(arg1)) == '<') {
      if (code == NE)
        x = arg1;
      else if (code == EQ) {
        x = arg1;
        reverse = true;
      }
    }
    if (!x) {
      table_element *e = lookup_preserving(arg1, rtx_mode_of(arg1));
      // The class is already known to equal a constant, which says more than the comparison behind
      // it, so tracing stops here.
      if (e && e->class_head->is_constant)
        break;
      if (e)
        for (table_element *p = e->class_head; p; p = p->next_in_class) {
          if (!element_valid_p(p))
            continue;
          rtx pe = p->expression;
          rtx_code pc = rtx_code_of(pe);
          // A signed one-bit integer holds 0 or -1. For it LT 0 asks the same as NE 0, and GE 0
          // the same as EQ 0.
          bool one_bit_int = mode_class(rtx_mode_of(pe)) == MODE_CLASS_INT && mode_bits(rtx_mode_of(pe)) == 1;
          if (pc == COMPARE
              || (rtx_class(pc) == '<' && (code == NE || (code == LT && one_bit_int)))) {
            x = pe;
            break;
          }
          if (rtx_class(pc) == '<' && (code == EQ || (code == GE && one_bit_int))) {
            x = pe;
            reverse = true;
            break;
          }
          // The scan goes on after this substitution. If no comparison turns up, the caller still
          // receives an address it can recognise as nonzero.
          if (nonzero_base_address_p(pe))
            *a1 = pe;
        }
    }
    if (!x)
      break;
    if (reverse) {
      // The operands are replaced only after this test, so an irreversible comparison, such as an
      // ordered one on floats, leaves code and operands consistent with each other.
      rtx_code r = opposite_comparison_code(x, nullptr);
      if (r == UNKNOWN)
        break;
      code = r;
    } else if (rtx_class(rtx_code_of(x)) == '<')
      code = rtx_code_of(x);
    *a1 = rtx_op(x, 0);
    *a2 = rtx_op(x, 1);
  }
  *m1 = rtx_mode_of(*a1);
  *m2 = rtx_mode_of(*a2);
  *a1 = fold_expression(*a1, nullptr);
  *a2 = fold_expression(*a2, nullptr);
  return code;
}

/* ---- fold_expression ---- */

static rtx fold_subreg(rtx x, rtx insn)
{
  if (rtx v = find_equivalent_of_code(x, CONST_INT))
    return v;
  if (rtx v = find_equivalent_of_code(x, CONST_DOUBLE))
    return v;
  machine_mode outer = rtx_mode_of(x);
  rtx inner = subreg_inner(x);
  machine_mode inner_mode = rtx_mode_of(inner);
  // The SUBREG is wider than its operand and its upper bits are undefined, so any value with the
  // right low part will do. If the class of an SImode register holds (subreg:SI (reg:DI r) 0), the
  // DImode SUBREG of that register can be r itself.
  if (mode_bytes(outer) > mode_bytes(inner_mode)) {
    if (mode_bytes(outer) <= 8 && mode_bytes(inner_mode) <= 8) {
      table_element *e = lookup_preserving(inner, inner_mode);
      if (e)
        for (table_element *p = e->class_head; p; p = p->next_in_class) {
          rtx pe = p->expression;
          if (constant_code_p(pe) && rtx_mode_of(pe) == VOIDmode)
            return pe;
          if (rtx_code_of(pe) == SUBREG && rtx_mode_of(subreg_inner(pe)) == outer
              && element_valid_p(p))
            return copy_rtx(subreg_inner(pe));
        }
    }
    return x;
  }
  rtx folded = fold_expression(inner, insn);
  if (rtx c = constant_equivalent(folded))
    folded = c;
  if (folded != inner)
    if (rtx s = simplify_subreg(outer, folded, inner_mode, subreg_byte(x)))
      return s;
  // Narrowing a wide register: searches its class for an operation whose low part can be computed
  // in OUTER. Say a QImode part is wanted, the class holds a PLUS of a widened QImode a and 300,
  // and a is known to be 10. The low part of 300 is 44, so the answer is 54, which equals 310
  // modulo 256.
  if (rtx_code_of(folded) == REG && mode_bytes(rtx_mode_of(folded)) > mode_bytes(outer)
      && subreg_is_lowpart(x)) {
    table_element *e = lookup_preserving(folded, rtx_mode_of(folded));
    if (!e)
      return x;
    for (table_element *p = e->class_head; p; p = p->next_in_class) {
      rtx pe = p->expression;
      rtx_code pc = rtx_code_of(pe);
      rtx answer = nullptr;
      if (rtx_class(pc) == '1' && pc != SIGN_EXTEND && pc != ZERO_EXTEND
          && (pc == NEG || pc == NOT)) {
        rtx op = rtx_op(pe, 0);
        if (rtx_code_of(op) == SUBREG && rtx_mode_of(subreg_inner(op)) == outer
            && mode_class(rtx_mode_of(op)) == mode_class(outer)) {
          rtx in = subreg_inner(op);
          if (rtx_code_of(in) != REG && !constant_code_p(in))
            in = fold_expression(in, nullptr);
          if (rtx c = constant_equivalent(in))
            answer = simplify_unary_operation(pc, outer, c, outer);
        }
      } else if (pc == PLUS || pc == MINUS || pc == MULT || pc == AND || pc == IOR
                 || pc == XOR || pc == ASHIFT) {
        /* Operations whose low part depends on the low parts alone. */
        rtx o0 = rtx_op(pe, 0), o1 = rtx_op(pe, 1);
        // Accepts a constant, or a SUBREG around a value that already has mode OUTER. For both,
        // the low part can be had without new insns.
        auto usable = [&](rtx o) {
          return constant_code_p(o)
                 || (rtx_code_of(o) == SUBREG && rtx_mode_of(subreg_inner(o)) == outer);
        };
        if (!usable(o0) || !usable(o1))
          continue;
        rtx l0 = gen_lowpart_common(outer, o0), l1 = gen_lowpart_common(outer, o1);
        if (!l0 || !l1)
          continue;
        if (rtx_code_of(l0) != REG && !constant_code_p(l0))
          l0 = fold_expression(l0, nullptr);
        if (rtx_code_of(l1) != REG && !constant_code_p(l1))
          l1 = fold_expression(l1, nullptr);
        rtx c0 = constant_equivalent(l0), c1 = constant_equivalent(l1);
        // The count reaches past the narrow mode but not past the wide one, so just zeros are left
        // in the low part: an SImode shift by 8 has a zero low byte. A count beyond the wide mode
        // gives no answer.
        if (pc == ASHIFT && c1 && rtx_code_of(c1) == CONST_INT
            && const_int_value(c1) >= (int64_t) mode_bits(outer)) {
          if (const_int_value(c1) < (int64_t) mode_bits(rtx_mode_of(pe)))
            answer = const0_rtx();
        } else if (c0 && c1 && rtx_code_of(c0) == CONST_INT && rtx_code_of(c1) == CONST_INT) {
          if (pc == ASHIFT && const_int_value(c1) < 0)
            continue;
          answer = simplify_binary_operation(pc, outer, c0, c1);
        }
      } else if (pc == SUBREG && rtx_mode_of(subreg_inner(pe)) == outer && element_valid_p(p)
                 && mode_bytes(rtx_mode_of(folded)) <= 8) {
        // The wide value is a SUBREG around an OUTER value, so its low part is that value. It is
        // copied so that the result shares no structure with the table.
        answer = copy_rtx(subreg_inner(pe));
      }
      if (answer)
        return answer;
    }
  }
  return x;
}

static rtx fold_mem(rtx x, rtx insn)
{
  // With an insn the address inside it may be rewritten in place. The folded address computed next
  // serves to recognise what is loaded and, except for ADDRESSOF, is not put into X.
  if (insn)
    improve_address(insn, &mem_address(x), rtx_mode_of(x));
  rtx addr = fold_expression(mem_address(x), nullptr);
  // An address held in a register can still name a pool entry or a jump table if the register is
  // known to equal that symbol or label.
  if (rtx c = reg_constant(addr))
    addr = c;
  rtx base = nullptr;
  int64_t offset = 0;
  rtx_code ac = rtx_code_of(addr);
  if (ac == SYMBOL_REF || ac == LABEL_REF)
    base = addr;
  else if (ac == CONST && rtx_code_of(rtx_op(addr, 0)) == PLUS
           && rtx_code_of(rtx_op(rtx_op(addr, 0), 1)) == CONST_INT) {
    base = rtx_op(rtx_op(addr, 0), 0);
    offset = const_int_value(rtx_op(rtx_op(addr, 0), 1));
  } else if (ac == LO_SUM && rtx_code_of(rtx_op(addr, 1)) == SYMBOL_REF)
    base = rtx_op(addr, 1);
  else if (ac == ADDRESSOF)
    return mem_with_new_address(x, rtx_mode_of(x), addr);
  if (!base)
    return x;
  machine_mode mm = rtx_mode_of(x);
  // BASE plus OFFSET now names a constant pool entry. The load folds to the whole constant, one of
  // its words or its low part; any other access returns X.
  if (rtx_code_of(base) == SYMBOL_REF && base->unchanging) {
    rtx c = pool_constant_value(base);
    machine_mode cm = pool_constant_mode(base);
    if (!c)
      return x;
    if (constant_code_p(c) && rtx_code_of(c) != CONST_INT)
      pool_constant_cost = element_cost(c, SET);
    if (offset == 0 && mm == cm)
      return c;
    if (!constant_code_p(c))
      return x;
    // An aligned word of a larger constant: offset 8 into a 16-byte entry asks operand_subword for
    // word 1.
    if (mode_class(mm) == MODE_CLASS_INT && mode_bytes(mm) == 8 && offset % 8 == 0 && offset >= 0)
      if (rtx w = operand_subword(c, (int) (offset / 8), 0, cm))
        return w;
    // x86 is little-endian, so a narrower load at offset 0 reads the low-order part of the
    // constant.
    if (offset == 0)
      if (rtx l = lowpart_if_representable(mm, c))
        return l;
    return x;
  }
  if (rtx_code_of(base) == LABEL_REF) {
    rtx label = label_ref_label(base);
    rtx table = label ? insn_next(label) : nullptr;
    if (table && rtx_code_of(table) == JUMP_INSN) {
      rtx pat = insn_pattern(table);
      unsigned esize = mode_bytes(rtx_mode_of(pat));
      // Table entries are found by dividing by ESIZE, so a zero size must leave first. A negative
      // offset would lie before the table.
      if (esize == 0 || offset < 0)
        return x;
      if (rtx_code_of(pat) == ADDR_VEC) {
        // With 8-byte entries an offset of 24 selects element 3. An index past the end of the
        // table leaves the load alone.
        if ((uint64_t) offset / esize < (uint64_t) rtx_vec_length(pat, 0))
          return rtx_vec_elt(pat, 0, (int) (offset / esize));
      } else if (rtx_code_of(pat) == ADDR_DIFF_VEC) {
        if ((uint64_t) offset / esize < (uint64_t) rtx_vec_length(pat, 1)) {
          rtx elt = rtx_vec_elt(pat, 1, (int) (offset / esize));
          // An ADDR_DIFF_VEC entry is the distance of its label from the base label. It is formed
          // in DImode, truncated to the entry mode if that differs, and wrapped in CONST so that
          // it counts as a constant.
          rtx diff = make_rtx_ee(MINUS, DImode, elt, rtx_op(pat, 0));
          if (rtx_mode_of(pat) != DImode)
            diff = make_rtx_e(TRUNCATE, rtx_mode_of(pat), diff);
          return make_rtx_e(CONST, rtx_mode_of(pat), diff);
        }
      }
    }
  }
  return x;
}

// Codes whose operands can trade places while the code stays the same. LT is not among them, since
// swapping its operands would call for GT.
static bool swap_codes_p(rtx_code code)
{
  return code == EQ || code == NE || code == LTGT || code == UNEQ || code == ORDERED
         || code == UNORDERED || rtx_class(code) == 'c';
}

// A register is rated 0, so a constant is preferred to it just when element_cost rates that
// constant no higher than 0 under OUTER.
static int candidate_cost(rtx v, rtx_code outer)
{
  return rtx_code_of(v) == REG ? 0 : element_cost(v, outer);
}

static rtx fold_comparison(rtx x, rtx_code code, rtx f0, rtx f1, rtx k0, rtx k1, machine_mode m0,
                           machine_mode m1)
{
  if (!k0 || !k1) {
    code = trace_comparison_operands(code, &f0, &f1, &m0, &m1);
    k0 = constant_equivalent(f0);
    k1 = constant_equivalent(f1);
    // Tracing ended at a condition-code value or at an operand with no mode. The values really
    // compared are unknown, so X is returned, which the caller reads as "undecided".
    if (m0 == VOIDmode || mode_class(m0) == MODE_CLASS_CC)
      return x;
  }
  rtx true_rtx = true_value_rtx, false_rtx = const0_rtx();
  if (!k0 || !k1) {
    if (k1 == const0_rtx()
        && (nonzero_base_address_p(f0) || rtx_code_of(f0) == LABEL_REF || rtx_code_of(f0) == CONST)) {
      if (code == EQ)
        return false_rtx;
      if (code == NE)
        return true_rtx;
    }
    // The operands hold the same value if they are one rtx, registers sharing a valid quantity, or
    // members of one class. The cheaper tests come first.
    bool same = f0 == f1;
    if (!same && rtx_code_of(f0) == REG && rtx_code_of(f1) == REG
        && reg_quantity((unsigned) reg_number(f0)) == reg_quantity((unsigned) reg_number(f1))
        && reg_quantity_valid((unsigned) reg_number(f0)))
      same = true;
    if (!same) {
      table_element *e0 = lookup_preserving(f0, m0);
      table_element *e1 = e0 ? lookup_preserving(f1, m0) : nullptr;
      same = e0 && e1 && e0->class_head == e1->class_head;
    }
    if (same) {
      // Without NaNs, equal operands decide each code: those that include equality or ORDERED are
      // true and the others false. With floats only codes with the same answer for a NaN are
      // decided below, so x == x stays open.
      if (!floating_mode_p(m0) || flag_unsafe_math_optimizations) {
        switch (code) {
        case EQ: case LE: case GE: case LEU: case GEU: case UNEQ: case UNLE: case UNGE:
        case ORDERED:
          return true_rtx;
        default:
          return false_rtx;
        }
      }
      if (code == UNEQ || code == UNLE || code == UNGE)
        return true_rtx;
      if (code == LTGT || code == LT || code == GT)
        return false_rtx;
    } else if (rtx_code_of(f0) == REG && reg_quantity_valid((unsigned) reg_number(f0))) {
      cse_quantity &q = quantity_of(reg_quantity((unsigned) reg_number(f0)));
      // Uses the fact that record_condition_equivalence stored for this register. After x < 5 was
      // recorded, x <= 5 is implied and folds to true, while for x >= 5 the reverse is implied and
      // it folds to false. Reversal is not tried on floats, where a NaN makes both directions
      // false.
      if (q.comparison_code != UNKNOWN && q.mode == rtx_mode_of(f0)) {
        bool implies = comparison_implies_p(q.comparison_code, code);
        bool implies_reverse = false;
        if (!implies && !floating_mode_p(m0)) {
          rtx_code rc = reverse_condition(code);
          implies_reverse = rc != UNKNOWN && comparison_implies_p(q.comparison_code, rc);
        }
        if (implies || implies_reverse) {
          // The stored fact speaks of one particular operand, so F1 must be the same constant or
          // belong to the same quantity.
          bool match = (q.compared_constant
                        && (rtx_equal_p(q.compared_constant, f1)
                            || (k1 && rtx_equal_p(q.compared_constant, k1))))
                       || (rtx_code_of(f1) == REG && q.compared_quantity >= 0
                           && reg_quantity_valid((unsigned) reg_number(f1))
                           && reg_quantity((unsigned) reg_number(f1)) == q.compared_quantity);
          if (match)
            return implies ? true_rtx : false_rtx;
        }
      }
    }
  }
  if (k1 == const0_rtx()) {
    if (rtx y = find_equivalent_of_code(f0, IOR)) {
      rtx c = constant_equivalent(rtx_op(y, 1));
      // An IOR with a nonzero constant has at least one bit set, so it cannot be zero. If the
      // constant also sets the top bit, as 128 does in QImode, the value is negative and the
      // signed tests against zero are decided too.
      if (c && rtx_code_of(c) == CONST_INT && const_int_value(c) != 0) {
        if (code == EQ)
          return false_rtx;
        if (code == NE)
          return true_rtx;
        unsigned bits = mode_bits(m0);
        if (bits > 0 && bits <= 64 && ((uint64_t) const_int_value(c) >> (bits - 1)) & 1) {
          if (code == LT || code == LE)
            return true_rtx;
          if (code == GT || code == GE)
            return false_rtx;
        }
      }
    }
  }
  rtx a = k0 ? k0 : f0, b = k1 ? k1 : f1;
  // M0 was taken before constants replaced the operands. It is preferred because a CONST_INT
  // carries no mode, and signed or unsigned order depends on the width.
  machine_mode mode = m0;
  if (mode == VOIDmode)
    mode = rtx_mode_of(a);
  if (mode == VOIDmode)
    mode = rtx_mode_of(b);
  if (mode == VOIDmode && (rtx_mode_of(a) != VOIDmode || rtx_mode_of(b) != VOIDmode))
    return x;
  if (rtx r = simplify_relational_operation(code, mode, a, b))
    return r;
  return x;
}

/* Whether C1 combined with C2 by CODE (a DIV or UDIV chain multiplies the
   divisors) stays exact in MODE. */
static bool divisor_product_fits(rtx_code code, machine_mode mode, int64_t a, int64_t b)
{
  unsigned bits = mode_bits(mode);
  if (bits == 0 || bits > 64)
    return false;
  // Signed divisors must both be positive and their product must stay below the sign bit: in
  // QImode 10 * 12 = 120 fits and 16 * 8 = 128 does not.
  if (code == DIV) {
    if (a <= 0 || b <= 0)
      return false;
    int64_t p;
    if (__builtin_mul_overflow(a, b, &p))
      return false;
    // For 64 bits the overflow check above already settles it, and the shift by 63 that would
    // otherwise be needed does not fit a signed 64-bit value.
    return bits == 64 || p < ((int64_t) 1 << (bits - 1));
  }
  uint64_t mask = mode_mask(mode);
  // Unsigned constants may be stored sign-extended, so both are masked to the mode first. In
  // QImode -1 then counts as 255.
  uint64_t ua = (uint64_t) a & mask, ub = (uint64_t) b & mask, p;
  if (ua == 0 || ub == 0 || __builtin_mul_overflow(ua, ub, &p))
    return false;
  return p <= mask;
}

static rtx fold_binary_special(rtx x, rtx_code code, machine_mode mode, rtx insn, rtx f0, rtx f1,
                               rtx k0, rtx k1)
{
  (void) k0;
  // Turns x + -4 into x - r when some register r is known to hold 4 and the -4 itself sits in a
  // register. INT64_MIN is excluded because its negation overflows.
  if (code == PLUS && k1 && rtx_code_of(k1) == CONST_INT && const_int_value(k1) < 0
      && const_int_value(k1) != INT64_MIN && rtx_code_of(f1) == REG) {
    rtx pos = make_const_int_in_mode(-const_int_value(k1), mode);
    table_element *e = lookup_preserving(pos, mode);
    if (e)
      for (table_element *p = e->class_head; p; p = p->next_in_class)
        if (rtx_code_of(p->expression) == REG) {
          rtx r = canonicalize_registers(p->expression, nullptr);
          return build_simplified_binary(MINUS, mode, f0, r);
        }
  }
  // If the first operand is known to equal b + 10, subtracting 3 becomes b + 7. The table's PLUS
  // is copied before the constant is changed.
  if (code == MINUS && k1 && rtx_code_of(k1) == CONST_INT && const_int_value(k1) != INT64_MIN) {
    if (rtx y = find_equivalent_of_code(rtx_op(x, 0), PLUS))
      if (rtx_code_of(rtx_op(y, 1)) == CONST_INT)
        return fold_expression(add_constant_to_rtx(copy_rtx(y), -const_int_value(k1)), nullptr);
  }
  switch (code) {
  case PLUS: case MINUS: case MULT: case DIV: case UDIV: case AND: case IOR: case XOR:
  case ASHIFT: case ASHIFTRT: case LSHIFTRT: case SMIN: case SMAX: case UMIN: case UMAX:
    break;
  default:
    return nullptr;
  }
  // From here on, two steps of the same operation are joined. If F0 is known to equal b + 3, then
  // F0 + 5 becomes b + 8.
  if (rtx_code_of(f0) != REG || !k1 || rtx_code_of(k1) != CONST_INT)
    return nullptr;
  rtx y = find_equivalent_of_code(f0, code);
  // An expression built from F0 itself would lead straight back to F0, so it is not used.
  if (!y || rtx_op(y, 0) == f0)
    return nullptr;
  rtx c = fold_expression(rtx_op(y, 1), nullptr);
  if (rtx_code_of(c) != CONST_INT)
    return nullptr;
  bool shift = code == ASHIFT || code == ASHIFTRT || code == LSHIFTRT;
  // COMBINE joins the two constants, not the operands. Successive subtractions and shifts add
  // theirs, (b - 3) - 5 being b - 8, and successive divisions multiply, (b / 3) / 4 being b / 12.
  // The others use their own code: (b & 12) & 10 is b & 8.
  rtx_code combine = code;
  if (code == MULT || code == DIV || code == UDIV)
    combine = MULT;
  else if (shift || code == PLUS || code == MINUS)
    combine = PLUS;
  // A product that wraps in MODE would give a different divisor, so such a chain is left as two
  // divisions.
  if ((code == DIV || code == UDIV)
      && !divisor_product_fits(code, mode, const_int_value(k1), const_int_value(c)))
    return nullptr;
  if (shift && (const_int_value(k1) < 0 || const_int_value(c) < 0))
    return nullptr;
  rtx combined = simplify_binary_operation(combine, mode, k1, c);
  if (!combined || rtx_code_of(combined) != CONST_INT)
    return nullptr;
  if (shift) {
    int64_t bits = mode_bits(mode);
    // In SImode, shifts by 20 and 15 add up to 35, which is not a valid count. For ASHIFTRT the
    // result is all sign bits, the same as a shift by 31; the other shifts are left alone.
    if (const_int_value(k1) + const_int_value(c) >= bits) {
      if (code != ASHIFTRT)
        return nullptr;
      combined = make_shared_const_int(bits - 1);
    }
  }
  rtx first = copy_rtx(rtx_op(y, 0));
  // Folding FIRST while it still mentions F0 could bring the same rewrite round again.
  if (!rtx_mentioned_in_p(f0, first))
    first = fold_expression(first, insn);
  return build_simplified_binary(code, mode, first, combined);
}

// Folds the operands from last to first, puts the cheapest acceptable form of each into X, then
// simplifies the whole. F holds the folded operands and K the constants they equal, or null. The
// final simplification uses K where there is one, even if the insn refused that constant as an
// operand.
static rtx fold_general(rtx x, rtx insn)
{
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  const char *fmt = rtx_format(code);
  int len = rtx_length(code);
  rtx f[3] = {nullptr, nullptr, nullptr}, k[3] = {nullptr, nullptr, nullptr};
  machine_mode m0 = VOIDmode, m1 = VOIDmode;
  bool copied = false;
  bool swapped = false;
  for (int i = len - 1; i >= 0; i--) {
    if (fmt[i] != 'e')
      continue;
    rtx op = rtx_op(x, i);
    if (!op)
      continue;
    // Operand modes are noted before folding, since a constant that replaces an operand may have
    // none.
    if (i == 0)
      m0 = rtx_mode_of(op);
    if (i == 1)
      m1 = rtx_mode_of(op);
    rtx fv, kv = nullptr;
    rtx_code oc = rtx_code_of(op);
    if (oc == CONST_INT || oc == CONST_DOUBLE || oc == CONST_VECTOR || oc == CONST
        || oc == LABEL_REF || oc == SYMBOL_REF) {
      fv = kv = op;
    } else if (oc == REG) {
      fv = op;
      rtx c = reg_constant(op);
      if (c && rtx_code_of(c) != REG && rtx_code_of(c) != PLUS)
        kv = lowpart_if_representable(rtx_mode_of(op), c);
    } else {
      fv = fold_expression(op, insn);
      kv = constant_equivalent(fv);
    }
    if (i < 3) {
      f[i] = fv;
      k[i] = kv;
    }
    rtx cand[2];
    int ncand = 0;
    // The cheaper form is tried first, with ties going to the constant. The other one stays as a
    // second choice in case the insn refuses the first.
    if (!kv || kv == fv || candidate_cost(kv, code) > candidate_cost(fv, code)) {
      cand[ncand++] = fv;
      if (kv && kv != fv)
        cand[ncand++] = kv;
    } else {
      cand[ncand++] = kv;
      cand[ncand++] = fv;
    }
    if (cand[0] == op)
      continue;
    // Without an insn the caller's rtx, which may belong to the table, must keep its operands. A
    // copy of the top level is enough because just the slots of X are replaced.
    if (!insn && !copied) {
      x = copy_rtx_top_level(x);
      copied = true;
    }
    for (int c = 0; c < ncand; c++) {
      rtx cur = rtx_op(x, i);
      rtx cv = cand[c];
      if (cv == cur)
        break;
      int cc = candidate_cost(cv, code), curc = candidate_cost(cur, code);
      // At equal cost a constant already in place stays, so that it is not traded for a register
      // of no advantage.
      if (cc > curc || (cc == curc && constant_code_p(cur)))
        continue;
      if (validate_change(insn, &rtx_op(x, i), cv, 0))
        break;
      // The insn refused the candidate in this slot but may accept it in the other. Both halves of
      // the exchange are queued and applied together, because one alone would duplicate an
      // operand. SWAPPED allows one exchange per call; since an exchange can send the loop back to
      // slot 1, it also keeps the loop finite.
      if (swap_codes_p(code) && len >= 2 && i <= 1 && !swapped && insn) {
        int other = 1 - i;
        rtx oth = rtx_op(x, other);
        validate_change(insn, &rtx_op(x, i), oth, 1);
        validate_change(insn, &rtx_op(x, other), cv, 1);
        if (apply_pending_changes()) {
          swapped = true;
          if (i == 1) {
            /* Slot 1 now holds the old first operand: fold it there. */
            i = 2;
          } else {
            // The old second operand was folded earlier and now sits in slot 0, so its results
            // move along with it.
            f[0] = f[1];
            k[0] = k[1];
            f[1] = cv;
            k[1] = kv;
          }
          break;
        }
      }
    }
  }
  rtx f0 = f[0], f1 = f[1], k0 = k[0], k1 = k[1];
  // Moves a lone constant into second place, where the rewrites in fold_binary_special and the
  // tests in fold_comparison look for it. F and K are exchanged only if the insn accepts the
  // change, so that they keep matching the slots of X.
  if (swap_codes_p(code) && len >= 2 && fmt[0] == 'e' && fmt[1] == 'e' && f0 && f1 && k0
      && (!k1 || (rtx_code_of(k0) == CONST_INT && rtx_code_of(k1) != CONST_INT))) {
    if (!insn && !copied) {
      x = copy_rtx_top_level(x);
      copied = true;
    }
    rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
    rtx_code newcode = rtx_class(code) == '<' ? swap_condition(code) : code;
    if (newcode == code) {
      validate_change(insn, &rtx_op(x, 0), b, 1);
      validate_change(insn, &rtx_op(x, 1), a, 1);
      if (apply_pending_changes()) {
        std::swap(k0, k1);
        std::swap(f0, f1);
      }
    }
  }
  rtx result = nullptr;
  char cls = rtx_class(code);
  /* The simplifiers fold scalars: a vector operation keeps its operands. */
  auto vector_mode_p = [](machine_mode m) {
    return mode_class(m) == MODE_CLASS_VECTOR_INT || mode_class(m) == MODE_CLASS_VECTOR_FLOAT;
  };
  if (vector_mode_p(mode) || vector_mode_p(m0) || vector_mode_p(m1))
    return x;
  switch (cls) {
  case '1':
    if (!f0)
      break;
    // Extension depends on the source width, which a constant without a mode does not tell:
    // zero-extending -1 gives 255 from QImode but 65535 from HImode.
    if ((code == ZERO_EXTEND || code == SIGN_EXTEND) && m0 == VOIDmode)
      break;
    if (k0 && rtx_code_of(k0) == CONST)
      result = simplify_unary_operation(code, mode, f0, m0);
    else
      result = simplify_unary_operation(code, mode, k0 ? k0 : f0, m0);
    break;
  case '<':
    if (!f0 || !f1)
      break;
    {
      rtx r = fold_comparison(x, code, f0, f1, k0, k1, m0, m1);
      if (r != x)
        result = r;
    }
    break;
  case '2': case 'c':
    if (!f0 || !f1)
      break;
    result = fold_binary_special(x, code, mode, insn, f0, f1, k0, k1);
    if (!result)
      result = simplify_binary_operation(code, mode, k0 ? k0 : f0, k1 ? k1 : f1);
    break;
  case '3': case 'b':
    if (!f0 || !f1 || len < 3)
      break;
    result = simplify_ternary_operation(code, mode, m0, k0 ? k0 : f0, k1 ? k1 : f1,
                                        k[2] ? k[2] : rtx_op(x, 2));
    break;
  default:
    if (code == LO_SUM && k0 && k1 && rtx_code_of(k0) == HIGH && rtx_equal_p(rtx_op(k0, 0), k1))
      result = k1;
    else if (code == CONSTANT_P_RTX)
      result = k0 ? const1_rtx() : const0_rtx();
    break;
  }
  return result ? result : x;
}

static rtx fold_expression_1(rtx x, rtx insn)
{
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case REG: case LABEL_REF:
  case SYMBOL_REF: case ADDRESSOF: case EXPR_LIST:
    return x;
  case PC:
    // In a jump directly followed by its label and jump table, PC stands for the address of that
    // label, which lets fold_mem find the table.
    if (insn && rtx_code_of(insn) == JUMP_INSN) {
      rtx next = following_nonnote_insn(insn);
      if (next && rtx_code_of(next) == CODE_LABEL) {
        rtx t = insn_next(next);
        if (t && rtx_code_of(t) == JUMP_INSN
            && (rtx_code_of(insn_pattern(t)) == ADDR_VEC
                || rtx_code_of(insn_pattern(t)) == ADDR_DIFF_VEC))
          return make_rtx_u00(LABEL_REF, DImode, next);
      }
    }
    break;
  case SUBREG:
    return fold_subreg(x, insn);
  case NEG: case NOT:
    // If the operand is itself known to be a negation or complement of y, the two cancel and y is
    // the result.
    if (rtx y = find_equivalent_of_code(rtx_op(x, 0), code))
      return fold_expression(copy_rtx(rtx_op(y, 0)), insn);
    break;
  case MEM:
    return fold_mem(x, insn);
  case CALL:
    if (rtx_code_of(rtx_op(x, 0)) == MEM && constant_code_p(mem_address(rtx_op(x, 0))))
      return x;
    break;
  case ASM_OPERANDS:
    // Each asm input is offered to the insn separately, so one refusal does not undo the others.
    // Without an insn the inputs stay as they are.
    if (insn)
      for (int i = rtx_vec_length(x, 3) - 1; i >= 0; i--)
        validate_change(insn, &rtx_vec_elt(x, 3, i), fold_expression(rtx_vec_elt(x, 3, i), insn),
                        0);
    break;
  default:
    break;
  }
  return fold_general(x, insn);
}

// Entry point for every fold, recursive ones included. With INSN, better operands are written into
// that insn through validate_change; with null, X is treated as a value and the result may be a
// new rtx. Returning X itself means that nothing better was found.
rtx fold_expression(rtx x, rtx insn)
{
  if (!x || fold_depth > FOLD_DEPTH_LIMIT)
    return x;
  fold_depth++;
  rtx r = fold_expression_1(x, insn);
  fold_depth--;
  return r;
}

/* ---- Canonical registers and addresses ---- */

static int canon_depth;

// Replaces pseudo registers by the first register of their quantity, so that equal values are
// spelled alike. Apart from a REG at the top, which is returned and not altered, X is edited in
// place, so pass a copy if the original must survive.
rtx canonicalize_registers(rtx x, rtx insn)
{
  if (!x)
    return x;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case ADDR_VEC: case ADDR_DIFF_VEC: case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR:
  case CONST: case PC: case LABEL_REF: case SYMBOL_REF: case CC0:
    return x;
  case REG: {
    unsigned r = (unsigned) reg_number(x);
    if (r < FIRST_PSEUDO_REGISTER || !reg_quantity_valid(r))
      return x;
    cse_quantity &q = quantity_of(reg_quantity(r));
    unsigned head = q.first_register;
    if (head >= FIRST_PSEUDO_REGISTER) {
      rtx hr = current_emission_state && (int) head < current_emission_state->regno_capacity
                   ? current_emission_state->regno_reg[head] : nullptr;
      // Another mode would make this a different value, so the replacement is used only when the
      // modes agree.
      return hr && rtx_mode_of(hr) == rtx_mode_of(x) ? hr : x;
    }
    if (regno_class_map[head] == NO_REGS || q.mode != rtx_mode_of(x))
      return x;
    return reg_rtx_for_regno(q.mode, (int) head);
  }
  default:
    break;
  }
  if (canon_depth > FOLD_DEPTH_LIMIT)
    return x;
  canon_depth++;
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      rtx op = rtx_op(x, i);
      rtx n = canonicalize_registers(op, insn);
      if (n == op)
        continue;
      // A pseudo replacing a pseudo in a recognised insn without duplicated operands is stored
      // directly. A switch between hard and pseudo registers, an unrecognised insn or one with
      // duplicates may no longer match its pattern, so there the change is queued, and the caller
      // has to apply the pending group.
      if (insn && n && op && rtx_code_of(n) == REG && rtx_code_of(op) == REG
          && ((reg_number(n) < FIRST_PSEUDO_REGISTER) != (reg_number(op) < FIRST_PSEUDO_REGISTER)
              || cached_insn_code(insn) < 0 || insn_code_table[cached_insn_code(insn)].n_dups > 0))
        validate_change(insn, &rtx_op(x, i), n, 1);
      else
        rtx_op(x, i) = n;
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        rtx_vec_elt(x, i, j) = canonicalize_registers(rtx_vec_elt(x, i, j), insn);
    }
  }
  canon_depth--;
  return x;
}

static bool address_unimprovable_p(rtx a)
{
  auto base_reg = [](rtx r) {
    return r == frame_pointer_rtx() || r == hard_frame_pointer_rtx() || r == arg_pointer_rtx();
  };
  if (base_reg(a))
    return true;
  if (rtx_code_of(a) == PLUS && base_reg(rtx_op(a, 0)) && rtx_code_of(rtx_op(a, 1)) == CONST_INT)
    return true;
  switch (rtx_code_of(a)) {
  case ADDRESSOF: case LABEL_REF: case SYMBOL_REF: case CONST_INT: case CONST: case CONST_DOUBLE:
    return true;
  default:
    return false;
  }
}

// Tries three sources of a cheaper address: the folded form, the class of the whole address, and,
// if that address is not in the table, the equivalents of the register in a register-plus-constant
// form. Each replacement must be accepted by validate_change, so a refusal leaves *LOC usable.
void improve_address(rtx insn, rtx *loc, machine_mode mode)
{
  rtx a = *loc;
  if (address_unimprovable_p(a))
    return;
  if (rtx_code_of(a) != REG) {
    rtx f = fold_expression(copy_rtx(a), nullptr);
    int fc = address_cost_estimate(f, mode), ac = address_cost_estimate(a, mode);
    // On equal address cost the dearer expression wins, because the addressing mode then absorbs
    // more of the computation. Lower register pressure can also break the tie.
    if (f != a
        && (fc < ac
            || (fc == ac
                && (expression_cost_estimate(f, MEM) > expression_cost_estimate(a, MEM)
                    || register_pressure_cost(f) < register_pressure_cost(a))))
        && validate_change(insn, loc, f, 0))
      a = f;
  }
  bool refused;
  unsigned bucket = bucket_keeping_flags(a, DImode, &refused);
  if (refused)
    return;
  table_element *e = find_element(a, bucket, DImode);
  if (e) {
    // The marks may be left from an earlier search of this class. They record refusals for the
    // present address alone.
    for (table_element *p = e->class_head; p; p = p->next_in_class)
      p->tried = 0;
    for (;;) {
      int best_addr = address_cost_estimate(*loc, mode);
      // Halving with rounding up ignores small differences: costs 3 and 4 both count as 2.
      int best_expr = (e->cost + 1) / 2;
      table_element *best = nullptr;
      for (table_element *p = e->class_head; p; p = p->next_in_class) {
        if (p->tried || !element_valid_p(p))
          continue;
        int ac = address_cost_estimate(p->expression, mode);
        if (ac < best_addr || (ac == best_addr && (p->cost + 1) / 2 > best_expr)) {
          best_addr = ac;
          best_expr = (p->cost + 1) / 2;
          best = p;
        }
      }
      if (!best)
        return;
      if (validate_change(insn, loc, canonicalize_registers(copy_rtx(best->expression), nullptr), 0))
        return;
      // The next round skips this element and takes the next best. Each round marks one more
      // element or returns, so the loop ends.
      best->tried = 1;
    }
  }
  if (!flag_expensive_optimizations)
    return;
  rtx l = *loc;
  char cls = rtx_class(rtx_code_of(l));
  if ((cls != '2' && cls != 'c') || rtx_code_of(rtx_op(l, 0)) != REG
      || rtx_code_of(rtx_op(l, 1)) != CONST_INT)
    return;
  rtx r = rtx_op(l, 0), c = rtx_op(l, 1);
  rtx_code lc = rtx_code_of(l);
  unsigned rb = bucket_keeping_flags(r, DImode, nullptr);
  table_element *re = find_element(r, rb, DImode);
  if (!re)
    return;
  for (table_element *p = re->class_head; p; p = p->next_in_class)
    p->tried = 0;
  for (;;) {
    int best_addr = address_cost_estimate(*loc, mode);
    int best_expr = ((rtx_code_of(*loc) == REG ? 0 : element_cost(*loc, SET)) + 1) / 2;
    table_element *best = nullptr;
    rtx best_rtx = nullptr;
    int visited = 0;
    // At most 32 members are looked at per round, since an expression is built and costed for each
    // of them.
    for (table_element *p = re->class_head; p && visited < 32; p = p->next_in_class, visited++) {
      if (p->tried || !element_valid_p(p))
        continue;
      // For r + 8, where r is known to equal s + 16, the candidate simplifies to s + 24.
      rtx n = build_simplified_binary(lc, DImode, p->expression, c);
      int ac = address_cost_estimate(n, mode);
      int ec = ((rtx_code_of(n) == REG ? 0 : element_cost(n, SET)) + 1) / 2;
      if (ac < best_addr || (ac == best_addr && ec > best_expr)) {
        best_addr = ac;
        best_expr = ec;
        best = p;
        best_rtx = n;
      }
    }
    if (!best)
      return;
    if (validate_change(insn, loc, canonicalize_registers(copy_rtx(best_rtx), nullptr), 0))
      return;
    best->tried = 1;
  }
}

/* ---- Branch conditions ---- */

void record_branch_equivalences(rtx insn, int taken)
{
  if (!conditional_jump_p(insn))
    return;
  rtx set = jump_pc_set(insn);
  if (!set)
    return;
  rtx ite = set_src(set);
  if (rtx_code_of(ite) != IF_THEN_ELSE)
    return;
  rtx cond = rtx_op(ite, 0);
  if (rtx_class(rtx_code_of(cond)) != '<')
    return;
  // A PC arm means falling through. With PC as the last arm the condition holds when the jump is
  // taken, and with PC as the first arm it holds on the fall-through path.
  bool holds_when_taken = rtx_op(ite, 2) == pc_rtx();
  bool holds_on_fallthrough = rtx_op(ite, 1) == pc_rtx();
  if (!holds_when_taken && !holds_on_fallthrough)
    return;
  bool holds = taken ? holds_when_taken : holds_on_fallthrough;
  rtx op0 = fold_expression(rtx_op(cond, 0), insn);
  rtx op1 = fold_expression(rtx_op(cond, 1), insn);
  machine_mode m0, m1;
  rtx_code code = trace_comparison_operands(rtx_code_of(cond), &op0, &op1, &m0, &m1);
  if (!holds) {
    // On this side the condition is false, so its opposite is recorded. Where no exact opposite
    // exists, as with some float comparisons, nothing can be learned.
    code = opposite_comparison_code_for_operands(code, op0, op1, insn);
    if (code == UNKNOWN)
      return;
  }
  // A constant second operand has no mode, so a register compared with 5 is recorded in the
  // register's mode.
  record_condition_equivalence(code, m1 != VOIDmode ? m1 : m0, op0, op1);
}

static bool paradoxical_subreg_p(rtx x)
{
  return rtx_code_of(x) == SUBREG
         && mode_bytes(rtx_mode_of(x)) > mode_bytes(rtx_mode_of(subreg_inner(x)));
}

// Giving OP a quantity can change its hash, so expressions that use it are rehashed and its bucket
// recomputed before the insertion. IN_MEMORY is what the caller noted when it hashed OP.
static table_element *enter_operand(rtx op, unsigned *bucket, machine_mode mode, int in_memory)
{
  if (assign_register_quantity(op, nullptr, 0)) {
    rehash_expressions_with(op);
    *bucket = table_bucket(op, mode);
  }
  table_element *e = insert(op, nullptr, *bucket, mode);
  set_element_in_memory(e, in_memory);
  return e;
}

static int condition_depth;

void record_condition_equivalence(rtx_code code, machine_mode mode, rtx op0, rtx op1)
{
  if (condition_depth > 8)
    return;
  condition_depth++;
  if (code == EQ) {
    // If a widened value equals the other operand, the narrow value inside equals that operand's
    // low part, so this weaker fact is recorded as well.
    if (paradoxical_subreg_p(op0)) {
      machine_mode im = rtx_mode_of(subreg_inner(op0));
      rtx l = lowpart_if_representable(im, op1);
      if (!l)
        l = gen_rtx_SUBREG(im, op1, 0);
      record_condition_equivalence(code, im, subreg_inner(op0), l);
    }
    if (paradoxical_subreg_p(op1)) {
      machine_mode im = rtx_mode_of(subreg_inner(op1));
      rtx l = lowpart_if_representable(im, op0);
      if (!l)
        l = gen_rtx_SUBREG(im, op0, 0);
      record_condition_equivalence(code, im, subreg_inner(op1), l);
    }
  }
  if (code == NE) {
    // If just the low parts differ, the whole values differ too: a register whose low byte is not
    // 5 is not 5. The same step would be wrong for EQ, as the upper bits may differ.
    if (rtx_code_of(op0) == SUBREG && subreg_is_lowpart(op0)
        && mode_bytes(rtx_mode_of(op0)) < mode_bytes(rtx_mode_of(subreg_inner(op0)))) {
      machine_mode im = rtx_mode_of(subreg_inner(op0));
      rtx l = lowpart_if_representable(im, op1);
      if (!l)
        l = gen_rtx_SUBREG(im, op1, 0);
      record_condition_equivalence(code, im, subreg_inner(op0), l);
    }
    if (rtx_code_of(op1) == SUBREG && subreg_is_lowpart(op1)
        && mode_bytes(rtx_mode_of(op1)) < mode_bytes(rtx_mode_of(subreg_inner(op1)))) {
      machine_mode im = rtx_mode_of(subreg_inner(op1));
      rtx l = lowpart_if_representable(im, op0);
      if (!l)
        l = gen_rtx_SUBREG(im, op0, 0);
      record_condition_equivalence(code, im, subreg_inner(op1), l);
    }
  }
  // Lowered before the returns below, so that none of them leaves the count raised.
  condition_depth--;

  // table_bucket reports through these two globals. They are cleared before each hash and the
  // memory flag is saved at once, because hashing the second operand would overwrite it.
  hash_refused = hash_saw_memory = 0;
  unsigned b0 = table_bucket(op0, mode);
  int mem0 = hash_saw_memory;
  if (hash_refused)
    return;
  hash_refused = hash_saw_memory = 0;
  unsigned b1 = table_bucket(op1, mode);
  int mem1 = hash_saw_memory;
  if (hash_refused)
    return;
  table_element *e0 = find_element(op0, b0, mode);
  table_element *e1 = find_element(op1, b1, mode);
  if ((e0 && e1 && e0->class_head == e1->class_head) || op0 == op1 || rtx_equal_p(op0, op1))
    return;

  // Float equality does not make values interchangeable, since 0.0 == -0.0. Such an EQ is stored
  // as a fact about the register, like the inequalities, and the classes stay apart.
  if (code != EQ || floating_mode_p(rtx_mode_of(op0))) {
    // The fact is stored in the quantity of OP0, which must therefore be a register, and OP1 must
    // be a register or a known constant. The comparison is not turned round to meet this.
    if (rtx_code_of(op1) != REG)
      op1 = constant_equivalent(op1);
    if (rtx_code_of(op0) != REG || !op1)
      return;
    if (!e0) {
      if (assign_register_quantity(op0, nullptr, 0)) {
        rehash_expressions_with(op0);
        b0 = table_bucket(op0, mode);
        if (!constant_code_p(op1))
          b1 = table_bucket(op1, mode);
      }
      e0 = insert(op0, nullptr, b0, mode);
      set_element_in_memory(e0, mem0);
    }
    if (!reg_quantity_valid((unsigned) reg_number(op0)))
      return;
    cse_quantity &q = quantity_of(reg_quantity((unsigned) reg_number(op0)));
    // A quantity holds one fact at a time, so this replaces any earlier one.
    q.comparison_code = code;
    if (rtx_code_of(op1) == REG) {
      e1 = find_element(op1, b1, mode);
      if (!e1)
        e1 = enter_operand(op1, &b1, mode, mem1);
      // Looked up again because entering OP1 may have assigned new quantities since the first
      // lookup.
      cse_quantity &q0 = quantity_of(reg_quantity((unsigned) reg_number(op0)));
      q0.compared_constant = nullptr;
      // A quantity of -1 together with a null constant matches nothing in fold_comparison, so an
      // OP1 without a valid quantity leaves the fact without effect.
      q0.compared_quantity = reg_quantity_valid((unsigned) reg_number(op1))
                                 ? reg_quantity((unsigned) reg_number(op1)) : -1;
    } else {
      q.compared_constant = op1;
      q.compared_quantity = -1;
    }
    return;
  }
  if (!e0)
    e0 = enter_operand(op0, &b0, mode, mem0);
  // Entering OP0 may have rehashed the table, so the earlier bucket and element of OP1 cannot be
  // relied on. Both are found afresh before OP1 is entered.
  if (!e1 || !e1->class_head) {
    hash_refused = hash_saw_memory = 0;
    b1 = table_bucket(op1, mode);
    e1 = find_element(op1, b1, mode);
    if (!e1)
      e1 = enter_operand(op1, &b1, mode, mem1);
  }
  merge_classes(e0, e1);
  // After the merge one of the two elements may no longer belong to a class, so the one that still
  // has a class head is kept.
  last_branch_class = e0->class_head ? e0 : e1;
}
