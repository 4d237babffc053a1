/* passes/combine.cc: the instruction combiner.  An insn that uses a
   pseudo register and the earlier insn of its block that set it (found
   through the later insn's log links), or three such insns, are merged
   into the later one when the machine recognises the result.  Holds the
   pass driver, the undo buffer, the merge tests, substitution with
   resimplification and the combination attempt.

   The merge is made only where it is plainly sound: the earlier insns
   set a pseudo register that dies in (or is set by) the later insn and
   is used nowhere between, and nothing between changes what their
   sources read.  Death notes are moved along during the pass and life
   is recomputed afresh at its end. */
#include "passes/passes.h"
#include "passes/combine-internal.h"
#include "rtl/rtl-internal.h"
#include "config/i386/i386.h"

#include <stdlib.h>
#include <string.h>

/* ---- Undo buffer ---- */

struct undo_record {
  undo_record *next;
  int kind;                     /* 0: an rtx slot, 1: a 32-bit integer */
  rtx old_rtx;
  int32_t old_int;
  void *location;
};

struct undo_buffer {
  undo_record *undos;           /* most recent first */
  undo_record *frees;
  int count;                    /* records on UNDOS */
  rtx other_insn;
};

static undo_buffer combine_undo_buffer;

/* An attempt that needs more changes than this gives up. */
constexpr int undo_record_limit = 4096;
/* How deep substitution recurses into an expression. */
constexpr int substitution_depth_limit = 256;
/* How many insns the merge tests scan between two insns or after one. */
constexpr int scan_distance_limit = 64;

static bool undo_overflow;

/* A new record of KIND for LOCATION at the head of the list (the free
   list first), or null when the attempt has made too many changes. */
static undo_record *push_undo_record(int kind, void *location)
{
  if (combine_undo_buffer.count >= undo_record_limit) {
    undo_overflow = true;
    return nullptr;
  }
  undo_record *r = combine_undo_buffer.frees;
  if (r)
    combine_undo_buffer.frees = r->next;
  else
    r = (undo_record *) malloc_or_exit(sizeof *r);
  r->kind = kind;
  r->location = location;
  r->next = combine_undo_buffer.undos;
  combine_undo_buffer.undos = r;
  combine_undo_buffer.count++;
  return r;
}

void do_SUBST(rtx *location, rtx new_rtx)
{
  rtx old = *location;
  if (old == new_rtx)
    return;
  if (old && new_rtx && new_rtx->code == CONST_INT
      && mode_class(rtx_mode_of(old)) == MODE_CLASS_INT
      && mode_bits(rtx_mode_of(old)) < 64) {
    unsigned bits = mode_bits(rtx_mode_of(old));
    int64_t v = const_int_value(new_rtx);
    int64_t ext = (int64_t) ((uint64_t) v << (64 - bits)) >> (64 - bits);
    if (ext != v)
      abort_with_location("combine", __LINE__, "do_SUBST");
  }
  if (old && (old->code == SUBREG || old->code == ZERO_EXTEND)
      && rtx_op(old, 0)->code == CONST_INT)
    abort_with_location("combine", __LINE__, "do_SUBST");
  undo_record *r = push_undo_record(0, location);
  if (!r)
    return;
  r->old_rtx = old;
  *location = new_rtx;
}

void do_SUBST_integer(int32_t *location, int32_t value)
{
  if (*location == value)
    return;
  undo_record *r = push_undo_record(1, location);
  if (!r)
    return;
  r->old_int = *location;
  *location = value;
}

void commit_substitutions(void)
{
  undo_record *r = combine_undo_buffer.undos;
  while (r) {
    undo_record *next = r->next;
    r->next = combine_undo_buffer.frees;
    combine_undo_buffer.frees = r;
    r = next;
  }
  combine_undo_buffer.undos = nullptr;
  combine_undo_buffer.count = 0;
  undo_overflow = false;
}

void undo_all_substitutions(void)
{
  for (undo_record *r = combine_undo_buffer.undos; r; r = r->next)
    if (r->kind == 0)
      *(rtx *) r->location = r->old_rtx;
    else
      *(int32_t *) r->location = r->old_int;
  commit_substitutions();
}

void release_undo_records(void)
{
  undo_all_substitutions();
  undo_record *r = combine_undo_buffer.frees;
  while (r) {
    undo_record *next = r->next;
    free(r);
    r = next;
  }
  combine_undo_buffer.frees = nullptr;
}

/* ---- Statistics ---- */

enum { stat_attempts, stat_substitutions, stat_new_space, stat_successes };
static int combine_stats[4];
static int combine_totals[4];

void write_combine_totals(FILE *stream)
{
  print_notice(stream,
               "\n;; Combiner totals: %d attempts, %d substitutions (%d requiring new space),\n;; %d successes.\n",
               combine_totals[stat_attempts], combine_totals[stat_substitutions],
               combine_totals[stat_new_space], combine_totals[stat_successes]);
}

/* ---- Pass state ---- */

static int combine_register_limit;
static int max_cuid_uid;
static int32_t *insn_cuid_table;
static basic_block current_block;

int insn_cuid(rtx insn)
{
  while (insn && insn_uid(insn) > max_cuid_uid && insn->code == INSN
         && insn_pattern(insn)->code == USE)
    insn = insn_next(insn);
  if (!insn || insn_uid(insn) > max_cuid_uid)
    abort_with_location("combine", __LINE__, "insn_cuid");
  return insn_cuid_table[insn_uid(insn)];
}

void number_insns_for_combine(rtx first)
{
  max_cuid_uid = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (insn_uid(insn) > max_cuid_uid)
      max_cuid_uid = insn_uid(insn);
  insn_cuid_table = (int32_t *) calloc_or_exit((size_t) max_cuid_uid + 1, sizeof(int32_t));
  int cuid = 0;
  for (rtx insn = first; insn; insn = insn_next(insn))
    insn_cuid_table[insn_uid(insn)] = ++cuid;
}

void release_combine_cuids(void)
{
  free(insn_cuid_table);
  insn_cuid_table = nullptr;
  max_cuid_uid = 0;
}

/* ---- Merge tests ---- */

static bool pseudo_reg_p(rtx x)
{
  return x->code == REG && reg_number(x) >= FIRST_PSEUDO_REGISTER
         && reg_number(x) < combine_register_limit;
}

/* The hard registers a merged pattern may name: the fixed ones (stack,
   frame and argument pointers) and the flags. */
static bool hard_reg_allowed_p(int regno)
{
  return fixed_register_flags[regno] || regno == FLAGS_REG;
}

/* X names a hard register other than the allowed ones, or a register
   outside the pass's tables. */
static int foreign_register_at(rtx *location, void *)
{
  rtx x = *location;
  if (!x || x->code != REG)
    return 0;
  return reg_number(x) < FIRST_PSEUDO_REGISTER ? !hard_reg_allowed_p(reg_number(x))
                                               : reg_number(x) >= combine_register_limit;
}

static bool foreign_register_p(rtx x)
{
  return walk_rtx_tree(&x, foreign_register_at, nullptr) != 0;
}

static int code_at(rtx *location, void *data)
{
  return *location && (*location)->code == *(rtx_code *) data;
}

static bool mentions_code_p(rtx x, rtx_code code)
{
  return walk_rtx_tree(&x, code_at, &code) != 0;
}

/* Notes that tie an insn to others in ways the combiner does not follow. */
static bool binding_notes_p(rtx insn)
{
  for (rtx n = insn_reg_notes(insn); n; n = list_next(n))
    switch (note_kind_of_list(n)) {
    case REG_LIBCALL: case REG_RETVAL: case REG_NO_CONFLICT: case REG_LABEL:
    case REG_INC: case REG_EH_REGION: case REG_CC_SETTER: case REG_CC_USER:
      return true;
    default:
      break;
    }
  return false;
}

bool hard_register_copy_insn_p(rtx insn)
{
  if (insn->code != INSN && insn->code != JUMP_INSN && insn->code != CALL_INSN)
    return true;
  rtx set = single_set_of(insn);
  if (!set)
    return false;
  rtx d = set_dest(set), s = set_src(set);
  if (d->code == SUBREG)
    d = subreg_inner(d);
  if (s->code == SUBREG)
    s = subreg_inner(s);
  return d->code == REG && s->code == REG
         && ((reg_number(d) < FIRST_PSEUDO_REGISTER && !fixed_register_flags[reg_number(d)])
             || (reg_number(s) < FIRST_PSEUDO_REGISTER && !fixed_register_flags[reg_number(s)]));
}

/* The SET of an earlier insn whose value may move into a later one, or
   null.  Its pattern is a SET of a pseudo register, possibly with
   clobbers of hard registers or scratches; its source may read the
   register it sets only when READS_OWN_DEST. */
static rtx mergeable_set(rtx insn, bool reads_own_dest)
{
  if (insn->code != INSN || insn_deleted_p(insn) || binding_notes_p(insn))
    return nullptr;
  rtx pat = insn_pattern(insn), set = nullptr;
  if (pat->code == SET)
    set = pat;
  else if (pat->code == PARALLEL) {
    for (int i = 0; i < rtx_vec_length(pat, 0); i++) {
      rtx e = rtx_vec_elt(pat, 0, i);
      if (e->code == SET && !set)
        set = e;
      else if (e->code == CLOBBER
               && (rtx_op(e, 0)->code == SCRATCH
                   || (rtx_op(e, 0)->code == REG && reg_number(rtx_op(e, 0)) < FIRST_PSEUDO_REGISTER)))
        continue;
      else
        return nullptr;
    }
  }
  if (!set)
    return nullptr;
  rtx d = set_dest(set), s = set_src(set);
  if (!pseudo_reg_p(d))
    return nullptr;
  switch (s->code) {
  case ASM_OPERANDS: case CALL: case UNSPEC_VOLATILE:
    return nullptr;
  default:
    break;
  }
  if (has_side_effects_p(s) || mentions_volatile_p(s) || has_volatile_asm_or_unspec_p(s)
      || foreign_register_p(s) || (!reads_own_dest && reg_overlap_mentioned_p(d, s))
      || mentions_code_p(s, ASM_OPERANDS) || mentions_code_p(s, LABEL_REF))
    return nullptr;
  return set;
}

static bool stores_memory_p(rtx insn)
{
  bool found = false;
  for_each_store(insn_pattern(insn), [](rtx dest, rtx, void *data) {
    while (dest->code == SUBREG || dest->code == STRICT_LOW_PART || dest->code == ZERO_EXTRACT)
      dest = rtx_op(dest, 0);
    if (dest->code == MEM)
      *(bool *) data = true;
  }, &found);
  return found;
}

static int reg_set_by_at(rtx *location, void *data)
{
  return *location && (*location)->code == REG && reg_set_by_insn_p(*location, (rtx) data);
}

/* Some register that X reads is set by INSN. */
static bool regs_set_by_p(rtx x, rtx insn)
{
  return walk_rtx_tree(&x, reg_set_by_at, insn) != 0;
}

/* The source SRC of an insn at FROM that sets DEST may be computed at TO
   instead: checked over the insns strictly between FROM and TO, where
   DEST is neither used nor set (SKIP, the middle insn of three, may use
   it) and nothing changes what SRC reads. */
static bool value_survives_p(rtx from, rtx to, rtx dest, rtx src, rtx skip)
{
  bool reads_memory = mentions_code_p(src, MEM);
  bool reads_sp = reg_overlap_mentioned_p(stack_pointer_rtx(), src);
  bool constant = constant_rtx_p(src);
  int count = 0;
  for (rtx p = insn_next(from); p != to; p = insn_next(p)) {
    if (!p || p->code == CODE_LABEL || p->code == BARRIER)
      return false;
    if (p->code == NOTE)
      continue;
    if (++count > scan_distance_limit || p->code == JUMP_INSN || reads_sp)
      return false;
    if (p->code == CALL_INSN && !constant)
      return false;
    rtx pat = insn_pattern(p);
    if (has_volatile_asm_or_unspec_p(pat) || mentions_code_p(pat, ASM_OPERANDS))
      return false;
    if (p != skip && (reg_overlap_mentioned_p(dest, pat)
                      || (p->code == CALL_INSN && reg_used_in_range_p(dest, from, to))))
      return false;
    if (reg_set_by_insn_p(dest, p))
      return false;
    if (reads_memory && (stores_memory_p(p) || p->code == CALL_INSN))
      return false;
    if (regs_set_by_p(src, p))
      return false;
  }
  return true;
}

/* REG (a hard register) holds no value needed after INSN, the last insn
   looked at being the end of the current block. */
static bool reg_dead_after_p(rtx reg, rtx insn)
{
  if (!current_block || !current_block->live_at_end)
    return false;
  rtx end = current_block->last_insn;
  int count = 0;
  for (rtx p = insn; p != end;) {
    p = insn_next(p);
    if (!p || p->code == CODE_LABEL || p->code == BARRIER)
      return false;
    if (p->code == NOTE)
      continue;
    if (++count > scan_distance_limit)
      return false;
    if (reg_read_in_pattern_p(reg, insn_pattern(p))
        || (p->code == CALL_INSN && find_reg_fusage(p, USE, reg)))
      return false;
    rtx set = single_set_of(p);
    if (set && set_dest(set)->code == REG && reg_number(set_dest(set)) == reg_number(reg)
        && !reg_overlap_mentioned_p(reg, set_src(set)))
      return true;
    if (reg_set_by_insn_p(reg, p)) {
      /* Dead only behind a store of the whole register. */
      if (p->code == CALL_INSN)
        return false;
      rtx probe = reg;
      for_each_store(insn_pattern(p), [](rtx dest, rtx, void *data) {
        rtx r = *(rtx *) data;
        if (r && dest->code == REG && reg_number(dest) == reg_number(r)
            && mode_bytes(rtx_mode_of(dest)) >= mode_bytes(rtx_mode_of(r)))
          *(rtx *) data = nullptr;
      }, &probe);
      return probe == nullptr;
    }
  }
  int n = register_extent(reg_number(reg), rtx_mode_of(reg));
  for (int r = 0; r < n; r++)
    if (bitmap_member_p(current_block->live_at_end, (uint32_t) (reg_number(reg) + r)))
      return false;
  return true;
}

/* ---- Substitution ---- */

struct subst_state {
  int regno;
  machine_mode mode;
  rtx replacement;
  bool failed;
  int count;
};

static rtx subst_expr(rtx x, subst_state *st, int depth);

static rtx subst_operands(rtx x, subst_state *st, int depth, bool skip_dest)
{
  const char *fmt = rtx_format(x->code);
  int n = rtx_length(x->code);
  rtx copy = nullptr;
  for (int i = 0; i < n; i++) {
    if (skip_dest && i == 0)
      continue;
    if (fmt[i] == 'e' && rtx_op(x, i)) {
      rtx op = subst_expr(rtx_op(x, i), st, depth + 1);
      if (st->failed)
        return x;
      if (op != rtx_op(x, i)) {
        if (!copy)
          copy = copy_rtx_top_level(x);
        rtx_op(copy, i) = op;
      }
    } else if (fmt[i] == 'E') {
      int len = rtx_vec_length(x, i);
      rtx_vector *v = nullptr;
      for (int j = 0; j < len; j++) {
        rtx e = rtx_vec_elt(x, i, j);
        rtx ne = subst_expr(e, st, depth + 1);
        if (st->failed)
          return x;
        if (ne != e && !v) {
          v = alloc_rtx_vector(len);
          for (int k = 0; k < len; k++)
            v->elem[k] = rtx_vec_elt(x, i, k);
        }
        if (v)
          v->elem[j] = ne;
      }
      if (v) {
        if (!copy)
          copy = copy_rtx_top_level(x);
        RTL_SLOT(copy, i, "E").v = v;
      }
    }
  }
  return copy ? copy : x;
}

/* The destination of a SET or CLOBBER: a REG stays as it is (it is set,
   not read); the address of a MEM is substituted. */
static rtx subst_destination(rtx dest, subst_state *st, int depth)
{
  if (dest->code == REG || dest->code == PC || dest->code == CC0 || dest->code == SCRATCH)
    return dest;
  if (dest->code == MEM) {
    rtx a = subst_expr(mem_address(dest), st, depth + 1);
    if (st->failed || a == mem_address(dest))
      return dest;
    return mem_with_equiv_address_unchecked(dest, a);
  }
  /* Partial stores read the register they change: the merge tests keep
     the substituted register out of them. */
  if (reg_overlap_mentioned_p(gen_rtx(REG, st->mode, st->regno), dest))
    st->failed = true;
  return dest;
}

static rtx subst_expr(rtx x, subst_state *st, int depth)
{
  if (depth > substitution_depth_limit) {
    st->failed = true;
    return x;
  }
  rtx_code code = rtx_code_of(x);
  machine_mode mode = rtx_mode_of(x);
  if (code == REG) {
    if (reg_number(x) != st->regno)
      return x;
    if (mode != st->mode) {
      st->failed = true;
      return x;
    }
    st->count++;
    return copy_rtx(st->replacement);
  }
  switch (code) {
  case CONST_INT: case CONST_DOUBLE: case CONST_VECTOR: case CONST: case SYMBOL_REF:
  case LABEL_REF: case PC: case CC0: case SCRATCH: case CODE_LABEL:
    return x;
  case SET: {
    rtx d = subst_destination(set_dest(x), st, depth);
    if (st->failed)
      return x;
    rtx s = subst_expr(set_src(x), st, depth + 1);
    if (st->failed)
      return x;
    if (d == set_dest(x) && s == set_src(x))
      return x;
    return combine_resimplify(gen_rtx(SET, VOIDmode, d, s), VOIDmode, 0);
  }
  case CLOBBER: {
    rtx d = subst_destination(rtx_op(x, 0), st, depth);
    if (st->failed || d == rtx_op(x, 0))
      return x;
    return gen_rtx(CLOBBER, VOIDmode, d);
  }
  case MEM: {
    rtx a = subst_expr(mem_address(x), st, depth + 1);
    if (st->failed || a == mem_address(x))
      return x;
    return combine_simplify_rtx(mem_with_equiv_address_unchecked(x, a), VOIDmode, 0, 0);
  }
  case SUBREG: {
    rtx inner = subreg_inner(x);
    rtx ni = subst_expr(inner, st, depth + 1);
    if (st->failed || ni == inner)
      return x;
    rtx r = simplify_gen_subreg(mode, ni, rtx_mode_of(inner), subreg_byte(x));
    if (!r)
      st->failed = true;
    return r ? r : x;
  }
  default:
    break;
  }
  char cls = rtx_class(code);
  switch (cls) {
  case '1': {
    rtx op = rtx_op(x, 0);
    rtx n = subst_expr(op, st, depth + 1);
    if (st->failed || n == op)
      return x;
    return combine_resimplify(build_simplified_unary(code, mode, n, rtx_mode_of(op)),
                              rtx_mode_of(op), 0);
  }
  case '2': case 'c': {
    rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
    rtx na = subst_expr(a, st, depth + 1);
    if (st->failed)
      return x;
    rtx nb = subst_expr(b, st, depth + 1);
    if (st->failed || (na == a && nb == b))
      return x;
    if (code == COMPARE) {
      /* Flags read only for equality: the simplest equal comparison. */
      if (mode == CCZmode && mode_class(rtx_mode_of(na)) == MODE_CLASS_INT) {
        rtx p = na, q = nb;
        if (simplify_compare_operands(EQ, &p, &q) == EQ)
          na = p, nb = q;
      }
      return gen_rtx(COMPARE, mode, na, nb);
    }
    /* A count outside the mode's width has no meaning C defines: such a
       shift is neither folded nor made. */
    if (shift_code_p(code) && nb->code == CONST_INT
        && (const_int_value(nb) < 0 || (uint64_t) const_int_value(nb) >= mode_bits(mode))) {
      st->failed = true;
      return x;
    }
    /* Shifts by a constant go through the combiner's shift simplifier. */
    if (shift_code_p(code) && nb->code == CONST_INT && mode_class(mode) == MODE_CLASS_INT) {
      rtx r = simplify_constant_shift(nullptr, code, mode, na, (int) const_int_value(nb));
      st->failed = r->code == CLOBBER;
      return st->failed ? x : r;
    }
    return combine_resimplify(build_simplified_binary(code, mode, na, nb), rtx_mode_of(a), 0);
  }
  case '<': {
    rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
    rtx na = subst_expr(a, st, depth + 1);
    if (st->failed)
      return x;
    rtx nb = subst_expr(b, st, depth + 1);
    if (st->failed || (na == a && nb == b))
      return x;
    machine_mode op_mode = rtx_mode_of(a) != VOIDmode ? rtx_mode_of(a) : rtx_mode_of(b);
    if (op_mode == VOIDmode)
      op_mode = rtx_mode_of(na) != VOIDmode ? rtx_mode_of(na) : rtx_mode_of(nb);
    if (mode_class(op_mode) == MODE_CLASS_INT) {
      code = simplify_compare_operands(code, &na, &nb);
      if (rtx_mode_of(na) != VOIDmode || rtx_mode_of(nb) != VOIDmode)
        op_mode = rtx_mode_of(na) != VOIDmode ? rtx_mode_of(na) : rtx_mode_of(nb);
    }
    if (op_mode == VOIDmode || mode_class(op_mode) == MODE_CLASS_CC) {
      rtx y = copy_rtx_top_level(x);
      rtx_op(y, 0) = na;
      rtx_op(y, 1) = nb;
      return y;
    }
    return combine_resimplify(build_simplified_relational(code, mode, op_mode, na, nb), op_mode,
                              0);
  }
  case '3': case 'b': {
    rtx a = rtx_op(x, 0), b = rtx_op(x, 1), c = rtx_op(x, 2);
    rtx na = subst_expr(a, st, depth + 1);
    if (st->failed)
      return x;
    rtx nb = subst_expr(b, st, depth + 1);
    if (st->failed)
      return x;
    rtx nc = subst_expr(c, st, depth + 1);
    if (st->failed || (na == a && nb == b && nc == c))
      return x;
    machine_mode m0 = rtx_mode_of(a) != VOIDmode ? rtx_mode_of(a) : rtx_mode_of(na);
    return combine_resimplify(build_simplified_ternary(code, mode, m0, na, nb, nc), m0, 0);
  }
  default:
    return subst_operands(x, st, depth, false);
  }
}

/* PATTERN with every read of REG replaced by a fresh copy of VALUE and
   each changed expression resimplified; null when the replacement is
   not possible (a use of REG in another mode, a partial store, too
   deep an expression).  PATTERN itself is not changed. */
rtx combine_substitute(rtx pattern, rtx reg, rtx value)
{
  subst_state st = {reg_number(reg), rtx_mode_of(reg), value, false, 0};
  rtx r = subst_expr(pattern, &st, 0);
  return st.failed ? nullptr : r;
}

/* REG is read somewhere in PATTERN (anything but the whole destination
   of a SET or CLOBBER). */
static bool reg_still_read_p(rtx reg, rtx pattern)
{
  switch (pattern->code) {
  case PARALLEL:
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
      if (reg_still_read_p(reg, rtx_vec_elt(pattern, 0, i)))
        return true;
    return false;
  case SET:
    if (reg_overlap_mentioned_p(reg, set_src(pattern)))
      return true;
    return set_dest(pattern)->code != REG && reg_overlap_mentioned_p(reg, set_dest(pattern));
  case CLOBBER:
    return rtx_op(pattern, 0)->code != REG && reg_overlap_mentioned_p(reg, rtx_op(pattern, 0));
  default:
    return reg_overlap_mentioned_p(reg, pattern);
  }
}

/* ---- The combination attempt ---- */

static int register_not_in_at(rtx *location, void *data)
{
  rtx x = *location;
  if (!x)
    return 0;
  rtx old = (rtx) data;
  if (x->code == REG)
    return !reg_overlap_mentioned_p(x, old);
  return x->code == MEM && !mentions_code_p(old, MEM);
}

/* SRC simplified by itself, or null when nothing simpler was found.
   The result reads no register or memory that SRC does not. */
static rtx simplify_source_alone(rtx src)
{
  char cls = rtx_class(src->code);
  if (cls != '1' && cls != '2' && cls != 'c' && cls != '<' && cls != '3' && cls != 'b')
    return nullptr;
  machine_mode op0_mode = rtx_mode_of(rtx_op(src, 0));
  rtx r = combine_resimplify(src, op0_mode, 0);
  if (r == src || r->code == CLOBBER || rtx_equal_p(r, src)
      || (rtx_mode_of(r) != rtx_mode_of(src) && rtx_mode_of(r) != VOIDmode))
    return nullptr;
  if (walk_rtx_tree(&r, register_not_in_at, src))
    return nullptr;
  return r;
}

static void note_combined_insn(rtx insn);

/* The code of PATTERN for INSN, or -1; *PATTERN may gain the clobbers
   of hard registers and scratches its machine pattern needs, each hard
   register dead after INSN. */
/* The code of PATTERN as INSN's pattern: the machine's conditions read
   the insn's own pattern, so it stands there while it is matched. */
static int recognize_as_pattern_of(rtx pattern, rtx insn, int *clobbers)
{
  rtx old = insn_pattern(insn);
  insn_pattern(insn) = pattern;
  int code = recognize_pattern(pattern, insn, clobbers);
  insn_pattern(insn) = old;
  return code;
}

static int recognize_combined_pattern(rtx *pattern, rtx insn)
{
  int clobbers = 0;
  rtx pat = *pattern;
  /* A builder's failure marker anywhere in a PARALLEL: not a pattern. */
  if (pat->code == PARALLEL)
    for (int i = 0; i < rtx_vec_length(pat, 0); i++)
      if (rtx_vec_elt(pat, 0, i)->code == CLOBBER && rtx_op(rtx_vec_elt(pat, 0, i), 0) == const0_rtx())
        return -1;
  int code = recognize_as_pattern_of(pat, insn, &clobbers);
  if (code < 0 && pat->code == PARALLEL) {
    /* Clobbers the original pattern carried may not be needed now. */
    rtx first = rtx_vec_elt(pat, 0, 0);
    for (int i = 1; i < rtx_vec_length(pat, 0); i++)
      if (rtx_vec_elt(pat, 0, i)->code != CLOBBER)
        return -1;
    if (first->code != SET)
      return -1;
    pat = first;
    clobbers = 0;
    code = recognize_as_pattern_of(pat, insn, &clobbers);
  }
  if (code < 0)
    return -1;
  if (clobbers > 0) {
    rtx_vector *v = alloc_rtx_vector(clobbers + 1);
    v->elem[0] = pat;
    rtx parallel = make_rtx_E(PARALLEL, VOIDmode, v);
    add_clobbers(parallel, code);
    for (int i = 1; i <= clobbers; i++) {
      rtx c = rtx_op(v->elem[i], 0);
      if (c->code == REG && !reg_dead_after_p(c, insn)) {
        /* The clobber may already have been in the original pattern. */
        if (!reg_set_by_insn_p(c, insn))
          return -1;
      }
    }
    pat = parallel;
  }
  *pattern = pat;
  return code;
}

static void turn_into_deleted_note(rtx insn)
{
  insn_log_links(insn) = nullptr;
  insn_reg_notes(insn) = nullptr;
  insn->code = NOTE;
  note_source_file(insn) = nullptr;
  note_kind(insn) = NOTE_INSN_DELETED;
}

static bool in_list_p(rtx list, rtx insn)
{
  for (; list; list = list_next(list))
    if (list_value(list) == insn)
      return true;
  return false;
}

/* The notes of the merged insn: I3's own, less the deaths of the
   eliminated registers and the equalities that name them, and the
   deaths of I2 and I1 of registers the new pattern still reads. */
static rtx merged_notes(rtx i3, rtx i2, rtx i1, rtx d2, rtx d1, rtx pattern)
{
  rtx result = nullptr;
  rtx sources[3] = {i3, i2, i1};
  for (rtx from : sources) {
    if (!from)
      continue;
    for (rtx n = insn_reg_notes(from); n; n = list_next(n)) {
      reg_note_kind k = note_kind_of_list(n);
      rtx v = list_value(n);
      if (k == REG_DEAD) {
        if (v->code != REG || reg_overlap_mentioned_p(v, d2) || (d1 && reg_overlap_mentioned_p(v, d1))
            || !reg_still_read_p(v, pattern))
          continue;
        bool dup = false;
        for (rtx m = result; m; m = list_next(m))
          if (note_kind_of_list(m) == REG_DEAD && reg_overlap_mentioned_p(list_value(m), v))
            dup = true;
        if (dup)
          continue;
      } else if (from != i3)
        continue;
      else if (k == REG_UNUSED) {
        if (!find_store_to(v, pattern))
          continue;
      } else if (k == REG_EQUAL || k == REG_EQUIV) {
        if (reg_overlap_mentioned_p(d2, v) || (d1 && reg_overlap_mentioned_p(d1, v)))
          continue;
      }
      if (n->code == INSN_LIST) {
        result = new_insn_list_node(v, result);
        set_rtx_mode(result, (machine_mode) k);
      } else {
        result = new_expr_list_node(k, v, result);
      }
    }
  }
  return result;
}

/* The links of the merged insn: I3's, I2's and I1's, less the merged
   insns themselves. */
static rtx merged_links(rtx i3, rtx i2, rtx i1)
{
  rtx result = nullptr;
  rtx sources[3] = {i3, i2, i1};
  for (rtx from : sources) {
    if (!from)
      continue;
    for (rtx l = insn_log_links(from); l; l = list_next(l)) {
      rtx target = list_value(l);
      if (target == i2 || target == i1 || in_list_p(result, target))
        continue;
      result = new_insn_list_node(target, result);
    }
  }
  return result;
}

/* INSN's pattern and code become PATTERN and CODE, undoably. */
static void install_pattern(rtx insn, rtx pattern, int code)
{
  do_SUBST(&insn_pattern(insn), pattern);
  do_SUBST_integer(&insn_icode(insn), code);
}

/* Keeps the attempt's changes, or undoes them all when the undo buffer
   ran out and some were not made. */
static bool commit_unless_overflowed(void)
{
  if (undo_overflow) {
    undo_all_substitutions();
    return false;
  }
  commit_substitutions();
  return true;
}

/* PATTERN sets the flags from a compare of REG with zero. */
static bool flags_compare_with_zero_p(rtx pattern, rtx reg)
{
  if (pattern->code != SET || set_dest(pattern)->code != REG
      || reg_number(set_dest(pattern)) != FLAGS_REG)
    return false;
  rtx compare = set_src(pattern);
  return compare->code == COMPARE && rtx_equal_p(rtx_op(compare, 0), reg)
         && rtx_op(compare, 1) == const0_rtx() && mode_class(rtx_mode_of(reg)) == MODE_CLASS_INT;
}

/* ---- Splitting a merge into two insns ---- */

static bool binary_class_p(rtx_code code)
{
  char c = rtx_class(code);
  return c == '2' || c == 'c' || c == '<';
}

static bool object_or_subreg_of_object_p(rtx x)
{
  if (x->code == SUBREG)
    x = subreg_inner(x);
  return rtx_class(x->code) == 'o';
}

rtx *choose_split_point(rtx *location, rtx insn)
{
  rtx x = *location;
  rtx_code code = rtx_code_of(x);
  switch (code) {
  case SUBREG:
    if (subreg_inner(x)->code == MEM)
      return location;
    return choose_split_point(&rtx_op(x, 0), insn);
  case MEM: return nullptr;
  case SET: {
    rtx *split = choose_split_point(&set_src(x), insn);
    if (split && split != &set_src(x))
      return split;
    split = choose_split_point(&set_dest(x), insn);
    if (split && split != &set_dest(x))
      return split;
    rtx src = set_src(x);
    if (binary_class_p(rtx_code_of(src)) && constant_rtx_p(rtx_op(src, 1))
        && object_or_subreg_of_object_p(rtx_op(src, 0)))
      return &rtx_op(src, 1);
    if ((binary_class_p(rtx_code_of(src)) || rtx_class(src->code) == '1')
        && !operand_is_register(rtx_op(src, 0), VOIDmode))
      return &rtx_op(src, 0);
    return nullptr;
  }
  default: break;
  }
  char cls = rtx_class(code);
  if (cls == 'b' || cls == '3')
    if (rtx *split = choose_split_point(&rtx_op(x, 2), insn))
      return split;
  if (cls == 'b' || cls == '3' || binary_class_p(code))
    if (rtx *split = choose_split_point(&rtx_op(x, 1), insn))
      return split;
  if (cls == 'b' || cls == '3' || binary_class_p(code) || cls == '1') {
    if (code != AND && rtx_op(x, 0)->code == AND)
      return &rtx_op(x, 0);
    if (rtx *split = choose_split_point(&rtx_op(x, 0), insn))
      return split;
    return location;
  }
  return nullptr;
}

/* No hard register that PATTERN (recognised with clobbers) clobbers is
   read by LATER. */
static bool clobbers_unread_p(rtx pattern, rtx later)
{
  if (pattern->code != PARALLEL)
    return true;
  for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
    rtx e = rtx_vec_elt(pattern, 0, i);
    if (e->code == CLOBBER && reg_overlap_mentioned_p(rtx_op(e, 0), later))
      return false;
  }
  return true;
}

/* The two patterns P2 (for I2, setting D2) and P3 (for I3) of a split
   merge, each recognised; false when they are not usable.  P2's value
   is computed at I2, so it must read nothing stored between I2 and I3,
   and what it clobbers must not be read by P3. */
static bool usable_split_p(rtx i3, rtx i2, rtx d2, rtx d1, rtx *p2, int *code2, rtx *p3, int *code3)
{
  if ((*p2)->code != SET || set_dest(*p2) != d2 || (*p3)->code != SET)
    return false;
  rtx value = set_src(*p2);
  if (reg_overlap_mentioned_p(d2, value) || (d1 && reg_overlap_mentioned_p(d1, value))
      || (d1 && reg_still_read_p(d1, *p3)) || !reg_read_in_pattern_p(d2, *p3)
      || has_side_effects_p(value) || used_register_set_since_p(value, insn_cuid(i2)))
    return false;
  *code2 = recognize_combined_pattern(p2, i2);
  if (*code2 < 0 || !clobbers_unread_p(*p2, *p3))
    return false;
  *code3 = recognize_combined_pattern(p3, i3);
  return *code3 >= 0;
}

/* The merged pattern P3 of I1, I2 and I3 is not an insn: tried as two,
   a new I2 computing part of it into D2 and a new I3, through the
   machine's splits or at the split point the combiner chooses.  The
   insn at which the scan resumes, or null. */
static rtx split_merged_pattern(rtx i3, rtx i2, rtx i1, rtx d2, rtx d1, rtx p3, bool had_mult,
                                int reg_limit)
{
  if (p3->code != SET || rtx_mode_of(d2) == VOIDmode)
    return nullptr;
  rtx p2 = nullptr, new3 = nullptr;
  int code2 = -1, code3 = -1;
  rtx seq = split_insn_pattern(p3, i3);
  if (!seq) {
    rtx_vector *v = alloc_rtx_vector(2);
    v->elem[0] = p3;
    v->elem[1] = gen_rtx(CLOBBER, VOIDmode, d2);
    seq = split_insn_pattern(make_rtx_E(PARALLEL, VOIDmode, v), i3);
  }
  if (reg_number_limit() != reg_limit)
    return nullptr;
  if (seq && seq->code == SEQUENCE && rtx_vec_length(seq, 0) == 2) {
    p2 = insn_pattern(rtx_vec_elt(seq, 0, 0));
    new3 = insn_pattern(rtx_vec_elt(seq, 0, 1));
    if (!usable_split_p(i3, i2, d2, d1, &p2, &code2, &new3, &code3))
      p2 = nullptr;
  }
  if (!p2) {
    /* The pattern is rewritten in a copy of its own: P3 shares parts
       with I3's pattern. */
    new3 = copy_rtx(p3);
    rtx *split = choose_split_point(&new3, i3);
    if (!split || split == &new3 || rtx_mode_of(*split) != rtx_mode_of(d2)
        || (!had_mult && (*split)->code == MULT))
      return nullptr;
    p2 = gen_rtx(SET, VOIDmode, d2, *split);
    *split = d2;
    if (!usable_split_p(i3, i2, d2, d1, &p2, &code2, &new3, &code3))
      return nullptr;
  }
  install_pattern(i2, p2, code2);
  install_pattern(i3, new3, code3);
  if (!commit_unless_overflowed())
    return nullptr;
  /* I3 keeps the deaths of what it still reads; I2's notes described
     its old value and go (a missing death only forgoes merges). */
  rtx notes = merged_notes(i3, i2, i1, d2, d1, new3);
  rtx links = merged_links(i3, i2, i1);
  insn_reg_notes(i3) = notes;
  insn_log_links(i3) = new_insn_list_node(i2, links);
  rtx links2 = nullptr;
  for (rtx l = links; l; l = list_next(l))
    if (insn_cuid(list_value(l)) < insn_cuid(i2))
      links2 = new_insn_list_node(list_value(l), links2);
  insn_reg_notes(i2) = nullptr;
  insn_log_links(i2) = links2;
  turn_into_deleted_note(i1);
  combine_stats[stat_successes]++;
  note_combined_insn(i2);
  note_combined_insn(i3);
  return i2;
}

/* Merges I2 (and I1) into I3; the insn at which the scan resumes, or
   null when nothing changed. */
static rtx attempt_combination(rtx i3, rtx i2, rtx i1)
{
  if (i2->code != INSN || (i1 && i1->code != INSN))
    return nullptr;
  if (hard_register_copy_insn_p(i3) || hard_register_copy_insn_p(i2)
      || (i1 && hard_register_copy_insn_p(i1)))
    return nullptr;
  combine_stats[stat_attempts]++;
  if (i1 && insn_cuid(i1) > insn_cuid(i2)) {
    rtx t = i1;
    i1 = i2;
    i2 = t;
  }
  if (i3->code != INSN || binding_notes_p(i3) || i2 == i3 || i1 == i3)
    return nullptr;
  rtx pat3 = insn_pattern(i3);
  if (pat3->code != SET && pat3->code != PARALLEL)
    return nullptr;
  if (foreign_register_p(pat3) || mentions_code_p(pat3, ASM_OPERANDS)
      || has_volatile_asm_or_unspec_p(pat3) || has_side_effects_p(pat3))
    return nullptr;
  rtx set2 = mergeable_set(i2, false);
  /* A register stepped from its own value (i = i - 1) merges only into a
     compare of it with zero that it outlives: both SETs of the merged
     insn read the old value. */
  if (!set2 && !i1) {
    set2 = mergeable_set(i2, true);
    if (set2
        && (dead_or_set_p(i3, set_dest(set2)) || !flags_compare_with_zero_p(pat3, set_dest(set2))))
      set2 = nullptr;
  }
  rtx set1 = i1 ? mergeable_set(i1, false) : nullptr;
  if (!set2 || (i1 && !set1))
    return nullptr;
  rtx d2 = set_dest(set2), s2 = set_src(set2);
  rtx d1 = set1 ? set_dest(set1) : nullptr, s1 = set1 ? set_src(set1) : nullptr;
  if (i1 && (reg_overlap_mentioned_p(d1, d2) || reg_overlap_mentioned_p(d2, s1)))
    return nullptr;
  /* The values stay what they were until I3 and are needed nowhere else. */
  if (!value_survives_p(i2, i3, d2, s2, nullptr))
    return nullptr;
  /* D2 still needed after I3: only a compare of it with zero takes its
     computation, which then also sets the flags. */
  bool i2_retained = !dead_or_set_p(i3, d2);
  if (i2_retained && (i1 || !flags_compare_with_zero_p(pat3, d2)))
    return nullptr;
  if (i1) {
    if (!value_survives_p(i1, i3, d1, s1, i2))
      return nullptr;
    bool in_i3 = reg_overlap_mentioned_p(d1, pat3);
    bool in_i2 = reg_overlap_mentioned_p(d1, s2);
    if (!in_i3 && !in_i2)
      return nullptr;
    if (in_i3 ? !dead_or_set_p(i3, d1) : !dead_or_set_p(i2, d1))
      return nullptr;
  }
  combine_stats[stat_substitutions]++;
  int reg_limit = reg_number_limit();
  if (flag_expensive_optimizations) {
    /* The earliest source alone first, with what is known of the
       registers it reads there. */
    rtx *earliest = i1 ? &s1 : &s2;
    substitution_low_cuid = insn_cuid(i1 ? i1 : i2);
    rtx simpler = simplify_source_alone(*earliest);
    if (simpler)
      *earliest = simpler;
  }
  /* The simplifiers read only what the history knew before the value
     was computed. */
  substitution_low_cuid = insn_cuid(i2);
  rtx p3;
  if (i2_retained) {
    rtx compare = set_src(pat3);
    rtx flags = gen_rtx(SET, VOIDmode, set_dest(pat3),
                        gen_rtx(COMPARE, rtx_mode_of(compare), copy_rtx(s2), rtx_op(compare, 1)));
    rtx_vector *v = alloc_rtx_vector(2);
    v->elem[0] = flags;
    v->elem[1] = gen_rtx(SET, VOIDmode, d2, copy_rtx(s2));
    p3 = make_rtx_E(PARALLEL, VOIDmode, v);
    combine_stats[stat_new_space]++;
  } else {
    p3 = combine_substitute(pat3, d2, s2);
  }
  if (p3 && i1) {
    substitution_low_cuid = insn_cuid(i1);
    p3 = combine_substitute(p3, d1, s1);
  }
  if (!p3 || p3 == pat3 || p3->code == CLOBBER || reg_number_limit() != reg_limit)
    return nullptr;
  if ((!i2_retained && reg_still_read_p(d2, p3)) || (d1 && reg_still_read_p(d1, p3)))
    return nullptr;
  int code = recognize_combined_pattern(&p3, i3);
  if (code < 0) {
    /* The machine description writes fields as extensions and
       extractions, and stores into a part of a register as such. */
    rtx p = rebuild_compound_pattern(p3);
    if (p != p3 && (code = recognize_combined_pattern(&p, i3)) >= 0)
      p3 = p;
  }
  if (code < 0 && i1) {
    bool had_mult =
        s1->code == MULT || s2->code == MULT || (pat3->code == SET && set_src(pat3)->code == MULT);
    return split_merged_pattern(i3, i2, i1, d2, d1, p3, had_mult, reg_limit);
  }
  if (code < 0)
    return nullptr;
  install_pattern(i3, p3, code);
  if (!commit_unless_overflowed())
    return nullptr;
  rtx notes = merged_notes(i3, i2, i1, d2, d1, p3);
  rtx links = merged_links(i3, i2, i1);
  insn_reg_notes(i3) = notes;
  insn_log_links(i3) = links;
  turn_into_deleted_note(i2);
  if (i1)
    turn_into_deleted_note(i1);
  combine_stats[stat_successes]++;
  note_combined_insn(i3);
  return i3;
}

/* ---- The pass ---- */

/* The insns that received a merged pattern, which the checking build
   recognises again at the end of the pass. */
static rtx *combined_insns;
static int combined_count, combined_capacity;

static void note_combined_insn(rtx insn)
{
#if ZORB_CHECKING
  if (combined_count == combined_capacity) {
    combined_capacity = combined_capacity ? 2 * combined_capacity : 64;
    combined_insns = (rtx *) realloc_or_exit(combined_insns, (size_t) combined_capacity * sizeof(rtx));
  }
  combined_insns[combined_count++] = insn;
#else
  (void) insn;
#endif
}

#if ZORB_CHECKING
static void verify_combined_insns(void)
{
  for (int i = 0; i < combined_count; i++) {
    rtx insn = combined_insns[i];
    if (insn->code != INSN)
      continue;
    int clobbers = 0;
    if (insn_icode(insn) < 0
        || recognize_pattern(insn_pattern(insn), insn, &clobbers) != insn_icode(insn)
        || clobbers != 0)
      abort_with_location("combine", __LINE__, "run_combine_pass");
  }
}
#endif

/* ---- Known bits from stores ---- */

/* What every store into a pseudo register not live on entry may leave
   in it, summed over the function by the first scan. */
static void note_store_known_bits(rtx x, rtx setter, void *)
{
  if (x->code != REG || reg_number(x) < FIRST_PSEUDO_REGISTER
      || reg_number(x) >= combine_facts_count || mode_bits(rtx_mode_of(x)) > 64)
    return;
  if (n_basic_blocks <= 0 || !basic_block_at(0)->live_at_start
      || bitmap_member_p(basic_block_at(0)->live_at_start, (uint32_t) reg_number(x)))
    return;
  combine_register_facts *f = &combine_facts[reg_number(x)];
  machine_mode mode = rtx_mode_of(x);
  rtx dest = setter && setter->code == SET ? set_dest(setter) : nullptr;
  bool whole = dest
               && (dest == x
                   || (dest->code == SUBREG && subreg_inner(dest) == x
                       && mode_bits(rtx_mode_of(dest)) > mode_bits(mode)
                       && mode_bits(rtx_mode_of(dest)) <= 64));
  if (!whole) {
    f->known_nonzero_bits = mode_mask(mode);
    f->known_sign_copies = 1;
    return;
  }
  rtx src = set_src(setter);
  if (f->known_nonzero_bits != ~(uint64_t) 0)
    f->known_nonzero_bits |= nonzero_bits(src, DImode);
  unsigned copies = count_sign_bit_copies(src, mode);
  if (f->known_sign_copies == 0 || f->known_sign_copies > copies)
    f->known_sign_copies = (uint8_t) copies;
}

int run_combine_pass(void)
{
  memset(combine_stats, 0, sizeof combine_stats);
  rtx first = current_first_insn();
  if (!first)
    return 0;
  combine_register_limit = reg_number_limit();
  combine_facts_count = combine_register_limit;
  combine_facts = (combine_register_facts *) calloc_or_exit((size_t) combine_facts_count + 1,
                                                            sizeof(combine_register_facts));
  forbid_volatile_mem_operands();
  number_insns_for_combine(first);
  known_bits_valid = false;
  current_label_tick = 1;
  /* The first scan: the bits every store may leave. */
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    substitution_low_cuid = insn_cuid(insn);
    if (insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN) {
      for_each_store(insn_pattern(insn), note_store_known_bits, nullptr);
      for (rtx n = insn_reg_notes(insn); n; n = list_next(n))
        if (note_kind_of_list(n) == REG_INC && list_value(n)->code == REG)
          note_store_known_bits(list_value(n), nullptr, nullptr);
      update_register_history(insn);
    } else if (insn->code == CODE_LABEL) {
      current_label_tick++;
    }
  }
  known_bits_valid = true;
  current_label_tick = 1;
  latest_call_cuid = memory_last_set_cuid = 0;
  clear_register_history();
  undo_overflow = false;
  bool changed = false;
  int block_index = -1;
  current_block = nullptr;
  rtx insn = first;
  while (insn) {
    while (block_index + 1 < n_basic_blocks && basic_block_at(block_index + 1)->first_insn == insn)
      current_block = basic_block_at(++block_index);
    rtx resume = nullptr;
    if (insn->code == CODE_LABEL)
      current_label_tick++;
    bool real = insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN;
    if (real)
      scan_promoted_subregs(insn, insn_pattern(insn));
    if (insn->code == INSN && current_block) {
      for (rtx l = insn_log_links(insn); l && !resume; l = list_next(l))
        resume = attempt_combination(insn, list_value(l), nullptr);
      for (rtx l = insn_log_links(insn); l && !resume; l = list_next(l)) {
        rtx li = list_value(l);
        if (li->code != INSN)
          continue;
        for (rtx m = insn_log_links(li); m && !resume; m = list_next(m))
          resume = attempt_combination(insn, li, list_value(m));
      }
      for (rtx l = insn_log_links(insn); l && !resume; l = list_next(l))
        for (rtx m = list_next(l); m && !resume; m = list_next(m))
          resume = attempt_combination(insn, list_value(l), list_value(m));
    }
    if (resume) {
      changed = true;
      insn = resume;
      continue;
    }
    if (real)
      update_register_history(insn);
    insn = insn_next(insn);
  }
  if (changed) {
    erase_noop_moves(first, 0);
    reset_register_life_statistics();
    update_life_info(nullptr, life_update_global_drop_notes,
                     life_death_notes | life_register_statistics);
  }
#if ZORB_CHECKING
  verify_combined_insns();
#endif
  free(combined_insns);
  combined_insns = nullptr;
  combined_count = combined_capacity = 0;
  release_combine_cuids();
  free(combine_facts);
  combine_facts = nullptr;
  combine_facts_count = 0;
  known_bits_valid = false;
  release_undo_records();
  for (int i = 0; i < 4; i++)
    combine_totals[i] += combine_stats[i];
  current_block = nullptr;
  allow_volatile_mem_operands();
  return 0;
}
