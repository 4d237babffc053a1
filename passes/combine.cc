/* passes/combine.cc: the instruction combiner.  An insn that uses a
   pseudo register and the earlier insn of its block that set it (found
   through the later insn's log links), or three such insns, are merged
   into the later one when the machine recognises the result.  Holds the
   pass driver, the undo buffer, the merge tests, substitution with
   resimplification and the combination attempt.

   The merge is made only where it is plainly sound: the earlier insns
   set a pseudo register that dies in (or is set by) the later insn and
   is used nowhere between, and nothing between changes what their
   sources read.  A value still needed after the later insn is set there
   too, by a SET kept in the merged pattern.  The notes and log links of
   the merged insns are moved to where they now hold (combine-notes.cc);
   only the blocks where a death found no place have their life
   recomputed at the end of the pass. */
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

undo_buffer combine_undo_buffer;
rtx substitution_insn;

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

/* X is a register the pass's tables cover: a hard register, or a
   pseudo register that was there when the pass began. */
static bool table_reg_p(rtx x)
{
  return x->code == REG && reg_number(x) < combine_register_limit;
}

static int foreign_register_at(rtx *location, void *)
{
  rtx x = *location;
  return x && x->code == REG && !table_reg_p(x);
}

/* X names a register outside the pass's tables. */
static bool foreign_register_p(rtx x)
{
  return walk_rtx_tree(&x, foreign_register_at, nullptr) != 0;
}

/* Notes that tie an insn to others in ways the combiner does not follow:
   autoincrements, and an exception region of anything but a call (which
   keeps its own).  The ends of a libcall block are followed: see
   libcall_block_start. */
static bool binding_notes_p(rtx insn)
{
  for (rtx n = insn_reg_notes(insn); n; n = list_next(n))
    switch (note_kind_of_list(n)) {
    case REG_INC:
    case REG_CC_SETTER:
    case REG_CC_USER: return true;
    case REG_EH_REGION:
      if (insn->code != CALL_INSN)
        return true;
      break;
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
  bool reads_memory = rtx_code_mentioned_p(src, MEM);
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
    if (combine_volatile_asm_p(pat) || combine_asm_operands_p(pat))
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

/* ---- Libcall blocks ---- */

/* How far the search for the ends of a libcall block goes. */
constexpr int libcall_search_limit = 200;

/* The first insn of the libcall block INSN lies in (INSN itself when it
   starts one), null when it lies in none, or the chain's first insn when
   INSN may lie in one whose start is not found (in an earlier basic
   block, or further back than the search goes).  A later pass may
   delete a dead libcall block as a whole: whatever a merge puts into one
   must die with it. */
static rtx libcall_block_start(rtx insn)
{
  rtx head = current_block ? current_block->first_insn : nullptr;
  int count = 0;
  for (rtx p = insn; p; p = insn_prev(p)) {
    if (++count > libcall_search_limit)
      return current_first_insn();
    if (p != insn && lookup_insn_note(p, REG_RETVAL, nullptr))
      return nullptr;
    if (rtx note = lookup_insn_note(p, REG_LIBCALL, nullptr)) {
      rtx last = list_value(note);
      for (rtx q = p; q && count++ <= libcall_search_limit; q = insn_next(q)) {
        if (q == insn)
          return p;
        if (q == last)
          return nullptr;
      }
      return current_first_insn();
    }
    if (p == head)
      break;
  }
  /* A block begun in an earlier basic block ends after INSN. */
  rtx end = current_block ? current_block->last_insn : nullptr;
  count = 0;
  for (rtx p = insn; p; p = insn_next(p)) {
    if (++count > libcall_search_limit || lookup_insn_note(p, REG_RETVAL, nullptr))
      return current_first_insn();
    if (p != insn && lookup_insn_note(p, REG_LIBCALL, nullptr))
      return nullptr;
    if (p == end)
      break;
  }
  return nullptr;
}

/* EARLIER, an insn before I3 in its basic block, lies outside the
   libcall block that starts at START. */
static bool outside_libcall_block_p(rtx earlier, rtx start)
{
  return start == current_first_insn() || insn_cuid(earlier) < insn_cuid(start);
}

/* A merge of I2 (and I1) into I3 that leaves a SET of a value the
   earlier insns computed in I3 (RETAINED2, RETAINED1), or that puts
   I2's whole pattern there (WHOLE2), may not take a value from outside
   a libcall block into it: deleting the dead block would lose it. */
static bool libcall_block_keeps_values_p(rtx i3, rtx i2, rtx i1, bool retained2, bool retained1,
                                         bool whole2)
{
  if (!retained2 && !retained1 && !whole2)
    return true;
  rtx start = libcall_block_start(i3);
  if (!start)
    return true;
  return !((retained2 || whole2) && outside_libcall_block_p(i2, start))
         && !(retained1 && i1 && outside_libcall_block_p(i1, start));
}

/* ---- Label use counts ---- */

/* A label's use count is the number of references to it: a merge may
   copy a reference (a value still needed after I3 is computed twice) or
   drop one (the simplifier folds it away), so the references of the old
   patterns are counted before the attempt changes anything and those of
   the new ones once it is certain.  A label whose count reached zero
   would be deleted while a merged insn still names it. */
constexpr int label_tally_limit = 8;
static struct {
  bool active;
  bool overflow; /* more labels than the tally holds: only increments */
  int count;
  rtx labels[label_tally_limit];
  int delta[label_tally_limit];
} label_tally;

struct label_tally_walk {
  int step;
};

static int tally_label_at(rtx *location, void *data)
{
  rtx x = *location;
  if (!x || x->code != LABEL_REF || x->volatil || label_ref_label(x)->code != CODE_LABEL)
    return 0;
  rtx label = label_ref_label(x);
  int step = ((label_tally_walk *) data)->step;
  if (step > 0 && label_tally.overflow) {
    label_use_count(label)++;
    return 0;
  }
  for (int i = 0; i < label_tally.count; i++)
    if (label_tally.labels[i] == label) {
      label_tally.delta[i] += step;
      return 0;
    }
  if (label_tally.count == label_tally_limit) {
    label_tally.overflow = true;
    if (step > 0)
      label_use_count(label)++;
    return 0;
  }
  label_tally.labels[label_tally.count] = label;
  label_tally.delta[label_tally.count++] = step;
  return 0;
}

static void tally_labels(rtx x, int step)
{
  label_tally_walk w = {step};
  if (x)
    walk_rtx_tree(&x, tally_label_at, &w);
}

/* Before an attempt on I3, I2 and I1: when the earlier insns name a
   label, the references of all three patterns are taken off. */
static void start_label_tally(rtx i3, rtx i2, rtx i1)
{
  label_tally.active = rtx_code_mentioned_p(insn_pattern(i2), LABEL_REF)
                       || (i1 && rtx_code_mentioned_p(insn_pattern(i1), LABEL_REF));
  label_tally.overflow = false;
  label_tally.count = 0;
  if (!label_tally.active)
    return;
  tally_labels(insn_pattern(i3), -1);
  tally_labels(insn_pattern(i2), -1);
  if (i1)
    tally_labels(insn_pattern(i1), -1);
}

/* The merge is certain and its new patterns are P3 and P2 (or null):
   each label's count changes by the references gained or lost.  After
   an overflow only gains count, which leaves a label over-counted
   rather than deleted while used. */
static void finish_label_tally(rtx p3, rtx p2)
{
  if (!label_tally.active)
    return;
  tally_labels(p3, 1);
  tally_labels(p2, 1);
  if (!label_tally.overflow)
    for (int i = 0; i < label_tally.count; i++)
      label_use_count(label_tally.labels[i]) += label_tally.delta[i];
  else
    for (int i = 0; i < label_tally.count; i++)
      if (label_tally.delta[i] > 0)
        label_use_count(label_tally.labels[i]) += label_tally.delta[i];
  label_tally.active = false;
}

/* ---- Substitution ---- */

struct subst_state {
  int regno;
  machine_mode mode;
  rtx replacement;
  bool failed;
  int count;
  bool tied_subreg; /* the REG met next is the register of a SUBREG whose
                       mode ties with the replacement's inner register */
};

static rtx subst_expr(rtx x, subst_state *st, int depth);

/* The machine keeps a value of mode A and one of mode B in the same
   registers alike: the integer modes up to a word. */
static bool tied_integer_mode_p(machine_mode m)
{
  return m == QImode || m == HImode || m == SImode || m == DImode;
}

static bool modes_tie_p(machine_mode a, machine_mode b)
{
  return a == b || (tied_integer_mode_p(a) && tied_integer_mode_p(b));
}

/* REPLACEMENT is a SUBREG whose mode does not tie with its register's:
   it may stand only as the register of such a SUBREG as TIED allows. */
static bool untied_subreg_p(rtx replacement)
{
  return replacement->code == SUBREG
         && !modes_tie_p(rtx_mode_of(replacement), rtx_mode_of(subreg_inner(replacement)));
}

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
    if (mode != st->mode || (untied_subreg_p(st->replacement) && !st->tied_subreg)) {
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
    st->tied_subreg = inner->code == REG && reg_number(inner) == st->regno
                      && untied_subreg_p(st->replacement)
                      && modes_tie_p(mode, rtx_mode_of(subreg_inner(st->replacement)));
    rtx ni = subst_expr(inner, st, depth + 1);
    st->tied_subreg = false;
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
    if (na->code == COMPARE && nb == const0_rtx()) {
      /* A flags register replaced by the compare that set it: the
         comparison is of the compare's own operands. */
      nb = rtx_op(na, 1);
      na = rtx_op(na, 0);
      op_mode = VOIDmode;
    }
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
  subst_state st = {reg_number(reg), rtx_mode_of(reg), value, false, 0, false};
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

/* Every read of REG in PATTERN is one that substitution replaces: what
   is left of REG after a merge of a source reading REG itself is then
   only that source's read of the old value. */
static bool every_read_substituted_p(rtx pattern, rtx reg)
{
  /* The probe puts an integer zero where REG was: that is a value of
     REG's mode only for an integer register (a float operation folded
     with an integer constant has no meaning). */
  if (mode_class(rtx_mode_of(reg)) != MODE_CLASS_INT)
    return false;
  rtx probe = combine_substitute(pattern, reg, const0_rtx());
  return probe && probe->code != CLOBBER && !reg_still_read_p(reg, probe);
}

static int register_not_in_at(rtx *location, void *data)
{
  rtx x = *location;
  if (!x)
    return 0;
  rtx old = (rtx) data;
  if (x->code == REG)
    return !reg_overlap_mentioned_p(x, old);
  return x->code == MEM && !rtx_code_mentioned_p(old, MEM);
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

int recognize_combined_pattern(rtx *pattern, rtx insn, rtx *unused_notes)
{
  if (unused_notes)
    *unused_notes = nullptr;
  int clobbers = 0;
  rtx pat = *pattern;
  /* A builder's failure marker anywhere in a PARALLEL: not a pattern. */
  if (pat->code == PARALLEL)
    for (int i = 0; i < rtx_vec_length(pat, 0); i++)
      if (rtx_vec_elt(pat, 0, i)->code == CLOBBER && rtx_op(rtx_vec_elt(pat, 0, i), 0) == const0_rtx())
        return -1;
  int code = recognize_as_pattern_of(pat, insn, &clobbers);
  if (code < 0 && pat->code == PARALLEL && !asm_operands_acceptable_p(pat)) {
    /* Clobbers the original patterns carried may not be needed now:
       the rest alone, which asks for the clobbers it needs. */
    int n = rtx_vec_length(pat, 0), kept = 0;
    for (int i = 0; i < n; i++)
      kept += rtx_vec_elt(pat, 0, i)->code != CLOBBER;
    if (kept == 0 || kept == n)
      return -1;
    rtx_vector *v = alloc_rtx_vector(kept);
    for (int i = 0, k = 0; i < n; i++)
      if (rtx_vec_elt(pat, 0, i)->code != CLOBBER)
        v->elem[k++] = rtx_vec_elt(pat, 0, i);
    pat = kept == 1 ? v->elem[0] : make_rtx_E(PARALLEL, VOIDmode, v);
    clobbers = 0;
    code = recognize_as_pattern_of(pat, insn, &clobbers);
  }
  code = no_op_move_code(pat, code, &clobbers);
  if (code < 0)
    return -1;
  if (clobbers > 0) {
    /* The pattern's elements, then the slots the clobbers fill. */
    int base = pat->code == PARALLEL ? rtx_vec_length(pat, 0) : 1;
    rtx_vector *v = alloc_rtx_vector(base + clobbers);
    for (int i = 0; i < base; i++)
      v->elem[i] = pat->code == PARALLEL ? rtx_vec_elt(pat, 0, i) : pat;
    rtx parallel = make_rtx_E(PARALLEL, VOIDmode, v);
    add_clobbers(parallel, code);
    for (int i = base; i < base + clobbers; i++) {
      rtx c = rtx_op(v->elem[i], 0);
      if (c->code == REG && !reg_dead_after_p(c, insn)) {
        /* The clobber may already have been in the original pattern. */
        if (!reg_set_by_insn_p(c, insn))
          return -1;
      }
    }
    pat = parallel;
    /* What the added clobbers store is not used. */
    if (unused_notes)
      for (int i = base; i < base + clobbers; i++)
        if (rtx_op(v->elem[i], 0)->code == REG)
          *unused_notes = new_expr_list_node(REG_UNUSED, rtx_op(v->elem[i], 0), *unused_notes);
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

static void note_store_known_bits(rtx x, rtx setter, void *);

/* What a certain merge leaves for its notes, links and history to be
   brought up to date: I3 holds P3, and I2 holds P2 when the merge
   became two insns (P2 null otherwise); N3 and N2 are the REG_UNUSED
   notes of the clobbers recognition added; KILLED is a register I3
   stores whose old value the merged sources read; R2 and R1 are I2's
   and I1's sources before their simplification, which read the old
   values the death notes follow. */
struct merge_result {
  rtx i3, i2, i1;
  rtx d2, s2, d1, s1;
  rtx r2, r1;
  rtx p3, p2, n3, n2;
  rtx killed;
  bool i2_retained, i1_retained;
  bool multi_output; /* special case (a): I3 holds I2's PARALLEL */
  rtx other_notes;   /* REG_UNUSED notes of other_insn's added clobbers */
};

static void raise_death_counts(rtx notes)
{
  for (rtx n = notes; n; n = list_next(n))
    if (list_value(n)->code == REG && (uint64_t) reg_number(list_value(n)) < register_info_count)
      reg_info((uint64_t) reg_number(list_value(n)))->death_count++;
}

static void lower_set_count(rtx reg)
{
  if ((uint64_t) reg_number(reg) < register_info_count)
    reg_info((uint64_t) reg_number(reg))->set_count--;
}

/* The last of INSN's log links to an insn whose single SET stores REG,
   as that insn and its source in *VALUE; null when there is none. */
static rtx linked_setter_of(rtx insn, rtx reg, rtx *value)
{
  rtx found = nullptr;
  *value = nullptr;
  for (rtx l = insn_log_links(insn); l; l = list_next(l)) {
    rtx set = list_value(l)->code == NOTE ? nullptr : single_set_of(list_value(l));
    if (set && rtx_equal_p(set_dest(set), reg)) {
      found = list_value(l);
      *value = set_src(set);
    }
  }
  return found;
}

/* A REG_DEAD note of REG, whose old value the merge M reads, goes to
   I2 when its new pattern sets REG, else to I3 (and I2's new pattern). */
static void note_old_value_death(const merge_result *m, rtx reg, rtx e2, rtx e1)
{
  rtx note = new_expr_list_node(REG_DEAD, reg, nullptr);
  raise_death_counts(note);
  if (m->p2 && reg_set_by_insn_p(reg, m->p2))
    distribute_notes(note, nullptr, m->i2, nullptr, e2, e1);
  else
    distribute_notes(note, nullptr, m->i3, m->p2 ? m->i2 : nullptr, e2, e1);
}

/* The notes, log links and register history after the merge M: the old
   insns' notes go where they now hold, the deaths the new patterns
   read move to them, and the links follow the registers they name. */
static void finish_merge(const merge_result *m)
{
  rtx i3 = m->i3, i2 = m->i2, i1 = m->i1, p2 = m->p2;
  finish_label_tally(m->p3, p2);
  rtx e2 = m->d2;
  bool d2_self = m->r2 && reg_overlap_mentioned_p(m->d2, m->r2);
  if ((p2 && reg_set_by_insn_p(m->d2, p2)) || (m->r1 && reg_overlap_mentioned_p(m->d2, m->r1))
      || d2_self)
    e2 = nullptr;
  rtx e1 = m->d1;
  if (!i1 || reg_overlap_mentioned_p(m->d1, m->r1) || (p2 && reg_set_by_insn_p(m->d1, p2)))
    e1 = nullptr;
  rtx notes3 = insn_reg_notes(i3), notes2 = insn_reg_notes(i2);
  rtx notes1 = i1 ? insn_reg_notes(i1) : nullptr;
  if (m->multi_output) {
    /* I2's notes describe I3's pattern now. */
    rtx *tail = &notes3;
    while (*tail)
      tail = &list_next(*tail);
    *tail = notes2;
    notes2 = nullptr;
  }
  if (rtx other = combine_undo_buffer.other_insn) {
    /* Its pattern changed: it keeps the REG_UNUSED notes of what it
       still sets, and gets those of its added clobbers. */
    for (rtx n = insn_reg_notes(other), next; n; n = next) {
      next = list_next(n);
      if (note_kind_of_list(n) == REG_UNUSED
          && !reg_set_by_insn_p(list_value(n), insn_pattern(other))) {
        if (list_value(n)->code == REG
            && (uint64_t) reg_number(list_value(n)) < register_info_count)
          reg_info((uint64_t) reg_number(list_value(n)))->death_count--;
        remove_note(other, n);
      }
    }
    raise_death_counts(m->other_notes);
    distribute_notes(m->other_notes, other, other, nullptr, nullptr, nullptr);
  }
  rtx links3 = insn_log_links(i3), links2 = insn_log_links(i2);
  rtx links1 = i1 ? insn_log_links(i1) : nullptr;
  insn_reg_notes(i3) = insn_log_links(i3) = nullptr;
  insn_reg_notes(i2) = insn_log_links(i2) = nullptr;
  if (!p2)
    turn_into_deleted_note(i2);
  if (i1)
    turn_into_deleted_note(i1);
  rtx moved = nullptr;
  if (p2) {
    gather_moved_deaths(p2, nullptr, insn_cuid(i1), i2, &moved);
    gather_moved_deaths(m->p3, p2, insn_cuid(i1), i3, &moved);
  } else {
    gather_moved_deaths(m->p3, nullptr, insn_cuid(i1 ? i1 : i2), i3, &moved);
  }
  rtx second = p2 ? i2 : nullptr;
  distribute_notes(notes3, i3, i3, second, e2, e1);
  distribute_notes(notes2, i2, i3, second, e2, e1);
  distribute_notes(notes1, i1, i3, second, e2, e1);
  distribute_notes(moved, nullptr, i3, second, e2, e1);
  if (p2 && m->n2) {
    raise_death_counts(m->n2);
    distribute_notes(m->n2, i2, i2, nullptr, nullptr, nullptr);
  }
  if (m->n3) {
    raise_death_counts(m->n3);
    distribute_notes(m->n3, i3, i3, nullptr, nullptr, nullptr);
  }
  /* The killed register's old value was read where it is now set; a
     register stepped from its own value has its old value read where
     the merged pattern stands. */
  if (m->killed)
    note_old_value_death(m, m->killed, e2, e1);
  if (d2_self)
    note_old_value_death(m, m->d2, nullptr, nullptr);
  redistribute_log_links(links3);
  redistribute_log_links(links2);
  redistribute_log_links(links1);
  rtx value;
  rtx setter = linked_setter_of(i3, m->d2, &value);
  remember_register_value(m->d2, setter, value);
  if (!m->i2_retained && !(p2 && reg_overlap_mentioned_p(m->d2, p2)) && !d2_self)
    lower_set_count(m->d2);
  if (i1) {
    setter = linked_setter_of(i3, m->d1, &value);
    remember_register_value(m->d1, setter, value);
    if (!m->i1_retained)
      lower_set_count(m->d1);
  }
  /* What the new stores may leave in their registers (I2's register may
     now receive another part of the value). */
  if (p2)
    for_each_store(p2, note_store_known_bits, nullptr);
  for_each_store(m->p3, note_store_known_bits, nullptr);
}

/* Where the main scan goes on after the merge M: the earliest insn of
   the block that received a log link, when it lies before the merged
   insns; else I2 when it holds a pattern, else I3. */
static rtx resume_point(const merge_result *m)
{
  rtx e = earliest_relinked_insn;
  rtx head = current_block ? current_block->first_insn : nullptr;
  if (e && head && insn_uid(head) <= max_cuid_uid && insn_cuid(e) >= insn_cuid(head)
      && insn_cuid(e) < insn_cuid(m->i3) && (!m->p2 || insn_cuid(e) < insn_cuid(m->i2)))
    return e;
  return m->p2 ? m->i2 : m->i3;
}

/* The merge M became two insns: I2 takes P2 (of code CODE2, with the
   REG_UNUSED notes N2 of its added clobbers) and I3 P3 (CODE3, N3);
   SPLIT_DEST, when not null, is the register the split gave a new value
   (its table entry and known bits are brought up to date).  The insn at
   which the scan resumes, or null when the undo buffer ran out. */
static rtx finish_split(merge_result *m, rtx p2, int code2, rtx n2, rtx p3, int code3, rtx n3,
                        rtx split_dest)
{
  install_pattern(m->i2, p2, code2);
  install_pattern(m->i3, p3, code3);
  if (!commit_unless_overflowed())
    return nullptr;
  note_split_destination(split_dest);
  m->p3 = p3;
  m->p2 = p2;
  m->n3 = n3;
  m->n2 = n2;
  finish_merge(m);
  combine_stats[stat_successes]++;
  note_combined_insn(m->i2);
  note_combined_insn(m->i3);
  return resume_point(m);
}

/* The two patterns P2 (for I2, setting D2) and P3 (for I3) of a split
   merge, each recognised; false when they are not usable.  P2's value
   is computed at I2, so it must read nothing stored between I2 and I3,
   and what it clobbers must not be read by P3. */
static bool usable_split_p(rtx i3, rtx i2, rtx d2, rtx d1, rtx *p2, int *code2, rtx *p3, int *code3,
                           rtx *n2, rtx *n3)
{
  if ((*p2)->code != SET || set_dest(*p2) != d2 || (*p3)->code != SET)
    return false;
  rtx value = set_src(*p2);
  if (reg_overlap_mentioned_p(d2, value) || (d1 && reg_overlap_mentioned_p(d1, value))
      || (d1 && reg_still_read_p(d1, *p3)) || !reg_read_in_pattern_p(d2, *p3)
      || has_side_effects_p(value) || used_register_set_since_p(value, insn_cuid(i2)))
    return false;
  *code2 = recognize_combined_pattern(p2, i2, n2);
  if (*code2 < 0 || !clobbers_unread_p(*p2, *p3))
    return false;
  *code3 = recognize_combined_pattern(p3, i3, n3);
  return *code3 >= 0;
}

/* The merged pattern P3 of I1, I2 and I3 is not an insn: tried as two,
   a new I2 computing part of it into D2 and a new I3, through the
   machine's splits or at the split point the combiner chooses.  The
   insn at which the scan resumes, or null. */
static rtx split_merged_pattern(merge_result *m, bool had_mult, int reg_limit)
{
  rtx i3 = m->i3, i2 = m->i2, d2 = m->d2, d1 = m->d1, p3 = m->p3;
  if (p3->code != SET || rtx_mode_of(d2) == VOIDmode)
    return nullptr;
  rtx p2 = nullptr, new3 = nullptr, n2 = nullptr, n3 = nullptr;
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
    if (!usable_split_p(i3, i2, d2, d1, &p2, &code2, &new3, &code3, &n2, &n3))
      p2 = nullptr;
  }
  rtx split_dest = d2;
  if (!p2) {
    /* The pattern is rewritten in a copy of its own: P3 shares parts
       with I3's pattern. */
    new3 = copy_rtx(p3);
    rtx *split = choose_split_point(&new3, i3);
    if (split)
      *split = split_point_value(*split);
    split_dest = split && split != &new3 ? split_destination(d2, *split) : nullptr;
    if (!split_dest || (!had_mult && (*split)->code == MULT))
      return nullptr;
    p2 = gen_rtx(SET, VOIDmode, split_dest, *split);
    *split = split_dest;
    if (!usable_split_p(i3, i2, split_dest, d1, &p2, &code2, &new3, &code3, &n2, &n3))
      return nullptr;
  }
  return finish_split(m, p2, code2, n2, new3, code3, n3, split_dest);
}

static bool field_destination_p(rtx dest)
{
  return dest->code == ZERO_EXTRACT || dest->code == STRICT_LOW_PART;
}

/* The merge M as the two insns P2 (for I2) and P3 (for I3) when both
   are recognised (and P2's added clobbers are not read by P3): the insn
   at which the scan resumes, or null. */
static rtx finish_recognized_split(merge_result *m, rtx p2, rtx p3)
{
  rtx n2 = nullptr, n3 = nullptr;
  int code2 = recognize_combined_pattern(&p2, m->i2, &n2);
  if (code2 < 0 || !clobbers_unread_p(p2, p3))
    return nullptr;
  int code3 = recognize_combined_pattern(&p3, m->i3, &n3);
  if (code3 < 0)
    return nullptr;
  return finish_split(m, p2, code2, n2, p3, code3, n3, nullptr);
}

/* INSN has a REG_UNUSED note of the register DEST stores. */
static bool unused_in_p(rtx insn, rtx dest)
{
  while (dest->code == SUBREG)
    dest = subreg_inner(dest);
  return dest->code == REG && lookup_regno_note(insn, REG_UNUSED, reg_number(dest));
}

/* The merge M of three insns gave a PARALLEL whose first SET stores a
   sign extension of the value the second SET stores (the value is used
   both narrow and extended): I2 computes the extended value and I3 takes
   the narrow register from its low part.  *TRIED is set when the
   PARALLEL has that form, whether or not the split is made.  The insn at
   which the scan resumes, or null. */
static rtx split_extended_pair(merge_result *m, bool *tried)
{
  rtx i3 = m->i3, i2 = m->i2, p3 = m->p3;
  *tried = false;
  if (p3->code != PARALLEL || rtx_vec_length(p3, 0) != 2 || combine_asm_operands_p(p3))
    return nullptr;
  rtx first = rtx_vec_elt(p3, 0, 0), second = rtx_vec_elt(p3, 0, 1);
  if (first->code != SET || second->code != SET || set_src(first)->code != SIGN_EXTEND
      || !rtx_equal_p(rtx_op(set_src(first), 0), set_src(second)))
    return nullptr;
  rtx wide = set_dest(first), narrow = set_dest(second), value = set_src(second);
  if (used_register_set_since_p(value, insn_cuid(i2)) || field_destination_p(narrow))
    return nullptr;
  /* A narrow register whose other bits the pass knows something of
     would receive them from the extension. */
  for (rtx r = narrow;; r = subreg_inner(r)) {
    combine_register_facts *f = r->code == REG ? facts_at(reg_number(r)) : nullptr;
    if (f && mode_bits(rtx_mode_of(r)) < 32 && f->known_nonzero_bits != 0
        && f->known_nonzero_bits != ~(uint64_t) 0)
      return nullptr;
    if (r->code != SUBREG)
      break;
  }
  if (reg_overlap_mentioned_p(narrow, value) || unused_in_p(i3, wide))
    return nullptr;
  *tried = true;
  /* The extended register is now stored at I2 and the narrow one at I3:
     neither may be read or stored in between. */
  if (reg_used_in_range_p(wide, i2, i3) || reg_set_in_range_p(wide, i2, i3)
      || reg_used_in_range_p(narrow, i2, i3) || reg_set_in_range_p(narrow, i2, i3))
    return nullptr;
  rtx low = combine_lowpart(rtx_mode_of(value), wide);
  if (low->code == CLOBBER)
    return nullptr;
  rtx resume = finish_recognized_split(m, first, gen_rtx(SET, VOIDmode, narrow, low));
  if (!resume)
    return nullptr;
  /* The next reader of the narrow register now takes it from I3, and
     the first reader of the extended one from I2. */
  redistribute_log_links(new_insn_list_node(i3, nullptr));
  rtx stop = current_block ? current_block->last_insn : nullptr;
  for (rtx p = insn_next(i3); p; p = insn_next(p)) {
    if ((p->code == INSN || p->code == JUMP_INSN || p->code == CALL_INSN)
        && reg_read_in_pattern_p(wide, insn_pattern(p))) {
      for (rtx l = insn_log_links(p); l; l = list_next(l))
        if (list_value(l) == i3)
          list_value(l) = i2;
      break;
    }
    if (p == stop)
      break;
  }
  return resume;
}

/* The merge M of three insns gave a PARALLEL of two independent SETs
   that is no insn (typically the merged value and a value still needed
   later): the second SET goes in I2's place and the first in I3's.  The
   insn at which the scan resumes, or null. */
static rtx split_two_sets(merge_result *m)
{
  rtx i3 = m->i3, i2 = m->i2, p3 = m->p3;
  if (p3->code != PARALLEL || rtx_vec_length(p3, 0) != 2 || combine_asm_operands_p(p3))
    return nullptr;
  rtx first = rtx_vec_elt(p3, 0, 0), second = rtx_vec_elt(p3, 0, 1);
  if (first->code != SET || second->code != SET || field_destination_p(set_dest(first))
      || field_destination_p(set_dest(second)))
    return nullptr;
  /* The second SET is computed at I2: what it reads holds there, and
     nothing between I2 and I3 sees its register early. */
  rtx dest2 = set_dest(second);
  if (dest2->code == SUBREG)
    dest2 = subreg_inner(dest2);
  if (dest2->code != REG || used_register_set_since_p(set_src(second), insn_cuid(i2))
      || reg_used_in_range_p(dest2, i2, i3) || reg_set_in_range_p(dest2, i2, i3))
    return nullptr;
  if (reg_read_in_pattern_p(set_dest(second), first)
      || reg_read_in_pattern_p(set_dest(first), second)
      || (has_multiply_or_divide_p(set_src(first)) && has_multiply_or_divide_p(set_src(second))))
    return nullptr;
  return finish_recognized_split(m, second, first);
}

/* ---- Special cases of the attempt ---- */

/* The insn that special case (c) makes out of a compare-and-compute
   PARALLEL's computation: outside the chain, it never outlives the
   attempt that made it. */
static rtx fake_earlier_insn;

/* The later insns of the current block that have a log link to FROM,
   EXCEPT excepted, link to TO instead. */
static void redirect_links_after(rtx from, rtx to, rtx except)
{
  if (!current_block)
    return;
  for (rtx p = insn_next(from); p; p = insn_next(p)) {
    if (p != except && (p->code == INSN || p->code == JUMP_INSN || p->code == CALL_INSN))
      for (rtx l = insn_log_links(p); l; l = list_next(l))
        if (list_value(l) == from)
          list_value(l) = to;
    if (p == current_block->last_insn)
      break;
  }
}

/* Special case (a): I3 copies into its destination a register that one
   SET of I2's PARALLEL computes and that dies in I3; I2's PARALLEL,
   writing that SET's result straight into I3's destination, replaces
   I3.  *D2 and *P3 receive the copied register and the new pattern. */
static bool redirect_multi_output(rtx i3, rtx i2, rtx *d2, rtx *p3)
{
  rtx pat3 = insn_pattern(i3), pat2 = insn_pattern(i2);
  if (i3->code != INSN || i2->code != INSN || pat3->code != SET || pat2->code != PARALLEL)
    return false;
  rtx src = set_src(pat3), dest = set_dest(pat3);
  if (src->code != REG || reg_number(src) < FIRST_PSEUDO_REGISTER
      || !lookup_regno_note(i3, REG_DEAD, reg_number(src)))
    return false;
  if (has_side_effects_p(dest) || dest->code == ZERO_EXTRACT || dest->code == STRICT_LOW_PART
      || reg_overlap_mentioned_p(dest, src) || following_active_insn(i2) != i3)
    return false;
  /* The combiner moves only what it can follow: a pseudo register
     destination, no hard registers but the fixed ones and the flags. */
  if (!table_reg_p(dest) || binding_notes_p(i2) || binding_notes_p(i3) || foreign_register_p(pat2)
      || combine_asm_operands_p(pat2) || combine_volatile_asm_p(pat2))
    return false;
  int n = rtx_vec_length(pat2, 0);
  for (int i = 0; i < n; i++) {
    rtx e = rtx_vec_elt(pat2, 0, i);
    if ((e->code == SET || e->code == CLOBBER) && reg_overlap_mentioned_p(dest, rtx_op(e, 0)))
      return false;
  }
  /* Only a SET is taken: a clobbered register holds no value to copy. */
  for (int i = 0; i < n; i++) {
    rtx e = rtx_vec_elt(pat2, 0, i);
    if (e->code == SET && rtx_equal_p(set_dest(e), src)) {
      do_SUBST(&set_dest(e), dest);
      *d2 = src;
      *p3 = pat2;
      return true;
    }
  }
  return false;
}

/* Special case (b): I2 loads a double-word constant into a register and
   I3 stores a constant into one of its words; I2's SET, loading the
   constant with that word, replaces I3.  *D2 and *P3 as above. */
static bool fold_double_word_constant(rtx i3, rtx i2, rtx *d2, rtx *p3)
{
  rtx pat3 = insn_pattern(i3);
  rtx set2 = single_set_of(i2);
  if (i3->code != INSN || i2->code != INSN || !set2 || pat3->code != SET)
    return false;
  rtx k = set_src(set2), reg = set_dest(set2);
  if ((k->code != CONST_INT && k->code != CONST_DOUBLE) || reg->code != REG
      || mode_class(rtx_mode_of(reg)) != MODE_CLASS_INT || mode_bytes(rtx_mode_of(reg)) != 16)
    return false;
  rtx dest = set_dest(pat3), value = set_src(pat3);
  if (dest->code != SUBREG || !rtx_equal_p(subreg_inner(dest), reg)
      || mode_class(rtx_mode_of(dest)) != MODE_CLASS_INT || mode_bytes(rtx_mode_of(dest)) != 8
      || value->code != CONST_INT)
    return false;
  if (!table_reg_p(reg) || binding_notes_p(i2) || binding_notes_p(i3)
      || !value_survives_p(i2, i3, reg, k, nullptr))
    return false;
  int64_t low, high;
  if (k->code == CONST_INT) {
    low = const_int_value(k);
    high = low < 0 ? -1 : 0;
  } else {
    low = const_double_word(k, 0);
    high = const_double_word(k, 1);
  }
  if (subreg_is_lowpart(dest))
    low = const_int_value(value);
  else
    high = const_int_value(value);
  do_SUBST(&set_src(set2), immed_double_const(low, high, rtx_mode_of(reg)));
  *d2 = reg;
  *p3 = insn_pattern(i2);
  return true;
}

/* Special case (c): I2 is a PARALLEL that compares a value with zero and
   also stores it, the result of an earlier merge.  I2 keeps the compare,
   now of the stored register, and an insn outside the chain standing
   just before I2 stores the value, so that the attempt can go on with
   three insns; that insn is returned (null when I2 has no such form). */
static rtx split_compare_and_compute(rtx i2)
{
  rtx pat2 = insn_pattern(i2);
  if (i2->code != INSN || pat2->code != PARALLEL || rtx_vec_length(pat2, 0) < 2)
    return nullptr;
  rtx cmp = rtx_vec_elt(pat2, 0, 0), store = rtx_vec_elt(pat2, 0, 1);
  if (cmp->code != SET || mode_class(rtx_mode_of(set_dest(cmp))) != MODE_CLASS_CC
      || set_src(cmp)->code != COMPARE || rtx_op(set_src(cmp), 1) != const0_rtx())
    return nullptr;
  if (store->code != SET || set_dest(store)->code != REG
      || !rtx_equal_p(set_src(store), rtx_op(set_src(cmp), 0)))
    return nullptr;
  for (int i = 2; i < rtx_vec_length(pat2, 0); i++)
    if (rtx_vec_elt(pat2, 0, i)->code != CLOBBER)
      return nullptr;
  rtx i1 = make_rtx_iuueiee(INSN, VOIDmode, insn_uid(i2), nullptr, i2, store, -1, nullptr, nullptr);
  fake_earlier_insn = i1;
  do_SUBST(&insn_pattern(i2), cmp);
  do_SUBST(&rtx_op(set_src(cmp), 0), set_dest(store));
  return i1;
}

/* ---- The compare case ---- */

/* PAT3, a SET of the flags from a compare with zero whose first operand
   is now SRC, feeds one later comparison: when the machine wants
   another flags mode for that comparison of SRC, the flags register
   takes it in PAT3's destination and in the user, which becomes
   other_insn.  PAT3's compare (at *COMPARE) takes the mode too. */
static void select_flags_mode_for_user(rtx i3, rtx *dest, rtx *compare, rtx src)
{
  if (combine_undo_buffer.other_insn || (*dest)->code != REG)
    return;
  rtx user = nullptr;
  rtx *use = find_sole_use_after(*dest, i3, &user);
  if (!use || !user || rtx_class((*use)->code) != '<' || rtx_op(*use, 0)->code != REG
      || reg_number(rtx_op(*use, 0)) != reg_number(*dest) || rtx_op(*use, 1) != const0_rtx())
    return;
  machine_mode mode = ix86_cc_mode(rtx_code_of(*use), src, const0_rtx());
  if (mode == rtx_mode_of(*dest))
    return;
  /* The flags register is a hard register: its mode is free. */
  rtx reg = reg_rtx_for_regno(mode, reg_number(*dest));
  do_SUBST(dest, reg);
  do_SUBST(&rtx_op(*use, 0), reg);
  do_SUBST(compare, gen_rtx(COMPARE, mode, src, const0_rtx()));
  combine_undo_buffer.other_insn = user;
}

/* Recognises other_insn's changed pattern for it; false when the
   machine has no such insn. */
static bool recognize_other_insn(rtx *notes)
{
  rtx other = combine_undo_buffer.other_insn;
  *notes = nullptr;
  if (!other)
    return true;
  new_pattern_hard_registers = 0;
  rtx pat = insn_pattern(other);
  int code = recognize_combined_pattern(&pat, other, notes);
  if (code < 0)
    return false;
  install_pattern(other, pat, code);
  return true;
}

/* ---- The combination attempt ---- */

/* Merges I2 (and I1) into I3 as try_combination says; any change of a
   failed attempt is undone. */
static rtx try_combination(rtx i3, rtx i2, rtx i1, int *new_direct_jump);

static rtx attempt_combination(rtx i3, rtx i2, rtx i1, int *new_direct_jump)
{
  if (hard_register_copy_insn_p(i3) || hard_register_copy_insn_p(i2)
      || (i1 && hard_register_copy_insn_p(i1)))
    return nullptr;
  combine_stats[stat_attempts]++;
  combine_undo_buffer.other_insn = nullptr;
  new_pattern_hard_registers = 0;
  if (i1 && insn_cuid(i1) > insn_cuid(i2)) {
    rtx t = i1;
    i1 = i2;
    i2 = t;
  }
  earliest_relinked_insn = nullptr;
  rtx resume = nullptr;
  if (i2 != i3 && i1 != i3)
    resume = try_combination(i3, i2, i1, new_direct_jump);
  if (!resume)
    undo_all_substitutions();
  fake_earlier_insn = nullptr;
  substitution_insn = nullptr;
  return resume;
}

/* I3 is now a return, a jump that is not conditional, or a jump to
   itself: the pass's caller must tidy the jumps and the flow graph. */
static void note_new_direct_jump(rtx i3, rtx p3, int *new_direct_jump)
{
  if (i3->code != JUMP_INSN)
    return;
  if (p3->code == RETURN || unconditional_jump_p(i3)) {
    *new_direct_jump = 1;
    rtx next = following_nonnote_insn(i3);
    if (!next || next->code != BARRIER)
      emit_barrier_following(i3);
  }
  if (p3->code == SET && set_dest(p3)->code == PC && set_src(p3)->code == PC)
    *new_direct_jump = 1;
}

/* The SET of an earlier insn that the merge tests accepted may move:
   the combiner's own limits beyond them (its notes and links are kept
   simply, its registers are pseudos but for the flags).  Its source may
   read DEST only when READS_OWN_DEST. */
static bool combiner_can_move_p(rtx insn, rtx dest, rtx src, bool reads_own_dest)
{
  if (insn->code != INSN || insn_deleted_p(insn) || binding_notes_p(insn))
    return false;
  if (!table_reg_p(dest))
    return false;
  if (src->code == UNSPEC_VOLATILE || has_side_effects_p(src) || mentions_volatile_p(src)
      || combine_volatile_asm_p(src) || foreign_register_p(src)
      || (!reads_own_dest && reg_overlap_mentioned_p(dest, src)) || combine_asm_operands_p(src))
    return false;
  return true;
}

/* INSN is an asm with at most one output (its operands then stand in
   one ASM_OPERANDS; with more, each output's copy would have to share
   the substituted inputs). */
static bool single_output_asm_p(rtx insn)
{
  if (insn->code != INSN)
    return false;
  rtx pat = insn_pattern(insn);
  if (asm_operand_count(pat) < 0)
    return false;
  if (pat->code != PARALLEL)
    return true;
  for (int i = 1; i < rtx_vec_length(pat, 0); i++)
    if (rtx_vec_elt(pat, 0, i)->code != CLOBBER)
      return false;
  return true;
}

/* Some operand of the asm PATTERN has side effects of its own (the asm
   being volatile is not one: a value computed for its operand is not
   changed by it). */
static bool asm_operands_have_side_effects_p(rtx pattern)
{
  rtx operands[MAX_RECOG_OPERANDS];
  int n = asm_operand_count(pattern);
  if (n < 0 || n > MAX_RECOG_OPERANDS)
    return true;
  unpack_asm_operands(pattern, operands, nullptr, nullptr, nullptr);
  for (int i = 0; i < n; i++)
    if (has_side_effects_p(operands[i]))
      return true;
  return false;
}

static void drop_equality_notes(rtx insn)
{
  rtx *link = &insn_reg_notes(insn);
  while (*link)
    if (note_kind_of_list(*link) == REG_EQUAL || note_kind_of_list(*link) == REG_EQUIV)
      *link = list_next(*link);
    else
      link = &list_next(*link);
}

/* The address a call pattern X jumps to (the operand of its CALL's
   MEM), or X itself when it holds no CALL of a MEM. */
static rtx call_address_of(rtx x)
{
  if (x->code == PARALLEL)
    x = rtx_vec_elt(x, 0, 0);
  if (x->code == SET)
    x = set_src(x);
  if (x->code == CALL && rtx_op(x, 0)->code == MEM)
    return mem_address(rtx_op(x, 0));
  return x;
}

static bool usage_mentions_p(rtx usage, rtx reg)
{
  for (rtx n = usage; n; n = list_next(n))
    if (reg_overlap_mentioned_p(reg, list_value(n)))
      return true;
  return false;
}

/* A call that M merged into keeps in its usage list what the merged
   registers held: their SETs are gone. */
static void substitute_call_usage(const merge_result *m)
{
  rtx i3 = m->i3;
  if (i3->code != CALL_INSN || !call_usage(i3))
    return;
  bool in2 = m->s2 && usage_mentions_p(call_usage(i3), m->d2);
  bool in1 = m->s1 && usage_mentions_p(call_usage(i3), m->d1);
  if (!in2 && !in1)
    return;
  rtx usage = copy_rtx(call_usage(i3));
  if (in2)
    usage = replace_rtx(usage, m->d2, copy_rtx(m->s2));
  if (in1)
    usage = replace_rtx(usage, m->d1, copy_rtx(m->s1));
  do_SUBST(&call_usage(i3), usage);
}

/* The merge M is certain: I3 takes P3 (of insn code CODE), I2 and I1
   become deleted notes, and their notes and links go where they now
   hold.  The insn at which the scan resumes, or null when the undo
   buffer ran out. */
static rtx finish_combination(merge_result *m, int code, int *new_direct_jump)
{
  install_pattern(m->i3, m->p3, code);
  substitute_call_usage(m);
  if (!commit_unless_overflowed())
    return nullptr;
  if (m->multi_output)
    redirect_links_after(m->i2, m->i3, m->i3);
  finish_merge(m);
  combine_stats[stat_successes]++;
  note_combined_insn(m->i3);
  if (combine_undo_buffer.other_insn)
    note_combined_insn(combine_undo_buffer.other_insn);
  note_new_direct_jump(m->i3, m->p3, new_direct_jump);
  return resume_point(m);
}

static rtx try_combination(rtx i3, rtx i2, rtx i1, int *new_direct_jump)
{
  if ((i3->code != INSN && i3->code != JUMP_INSN && i3->code != CALL_INSN) || binding_notes_p(i3))
    return nullptr;
  start_label_tally(i3, i2, i1);
  rtx d2 = nullptr, s2 = nullptr, d1 = nullptr, s1 = nullptr, p3 = nullptr;
  substitution_insn = i3;
  /* The end of a libcall block stays where the block's value is set. */
  if (lookup_insn_note(i2, REG_RETVAL, nullptr)
      || (i1 && lookup_insn_note(i1, REG_RETVAL, nullptr)))
    return nullptr;
  if (!i1
      && (redirect_multi_output(i3, i2, &d2, &p3) || fold_double_word_constant(i3, i2, &d2, &p3))) {
    if (!libcall_block_keeps_values_p(i3, i2, nullptr, false, false, true))
      return nullptr;
    combine_stats[stat_substitutions]++;
    substitution_low_cuid = insn_cuid(i2);
    merge_result m = {};
    m.i3 = i3, m.i2 = i2, m.d2 = d2;
    m.multi_output = insn_pattern(i2) == p3 && p3->code == PARALLEL;
    int code = recognize_combined_pattern(&p3, i3, &m.n3);
    if (code < 0)
      return nullptr;
    m.p3 = p3;
    rtx resume = finish_combination(&m, code, new_direct_jump);
    /* I3's equalities described a part of the register it now sets
       whole. */
    if (resume && !m.multi_output)
      drop_equality_notes(i3);
    return resume;
  }
  if (!i1)
    i1 = split_compare_and_compute(i2);
  if (!insn_can_merge_p(i2, i3, nullptr, &d2, &s2)
      || (i1 && !insn_can_merge_p(i1, i3, i2, &d1, &s1)))
    return nullptr;
  /* A register stepped from its own value (i = i - 1) merges into a
     single later insn: every read of it left in the merged pattern is of
     the value before the step, which nothing between changes (the
     history gives I3 no value of it set at I2 or later). */
  bool self_step = !i1 && reg_overlap_mentioned_p(d2, s2);
  if (!combiner_can_move_p(i2, d2, s2, self_step)
      || (i1 && !combiner_can_move_p(i1, d1, s1, false)))
    return nullptr;
  if (i1 && (reg_overlap_mentioned_p(d1, d2) || reg_overlap_mentioned_p(d2, s1)))
    return nullptr;
  bool i1_feeds_i3 = i1 && !reg_overlap_mentioned_p(d1, s2);
  rtx killed = nullptr;
  if (!merge_target_pattern_ok_p(i3, &insn_pattern(i3), d2, d1,
                                 i1 && i1_feeds_i3 && reg_overlap_mentioned_p(d2, s1), &killed))
    return nullptr;
  rtx pat3 = insn_pattern(i3);
  bool call = i3->code == CALL_INSN;
  bool asm3 = single_output_asm_p(i3);
  if (pat3->code != SET && pat3->code != PARALLEL && !(call && pat3->code == CALL) && !asm3)
    return nullptr;
  /* Of a call, only the address it calls receives a value. */
  rtx target3 = call ? call_address_of(pat3) : pat3;
  if ((call && target3 == pat3) || foreign_register_p(pat3)
      || (asm3 ? asm_operands_have_side_effects_p(pat3)
               : combine_asm_operands_p(pat3) || combine_volatile_asm_p(pat3)
                     || has_side_effects_p(target3)))
    return nullptr;
  /* The values stay what they were until I3 and are needed nowhere else
     (links still to be moved along may hide a use in between). */
  if (!value_survives_p(i2, i3, d2, s2, nullptr))
    return nullptr;
  /* A value still needed after I3 is set there too, by a SET kept in
     the merged pattern. */
  bool i2_retained = !dead_or_set_p(i3, d2);
  bool i1_retained = false;
  if (i1) {
    if (!value_survives_p(i1, i3, d1, s1, i2))
      return nullptr;
    bool in_i3 = reg_overlap_mentioned_p(d1, pat3);
    bool in_i2 = reg_overlap_mentioned_p(d1, s2);
    if (!in_i3 && !in_i2)
      return nullptr;
    i1_retained = !dead_or_set_p(i3, d1) && (i1_feeds_i3 || !dead_or_set_p(i2, d1));
  }
  if (!libcall_block_keeps_values_p(i3, i2, i1, i2_retained, i1_retained, false))
    return nullptr;
  /* An asm takes the values as its operands, with nothing beside it. */
  if (asm3 && (i2_retained || i1_retained))
    return nullptr;
  bool had_mult = has_multiply_or_divide_p(s2) || (i1 && has_multiply_or_divide_p(s1))
                  || (pat3->code == SET && has_multiply_or_divide_p(set_src(pat3)));
  combine_stats[stat_substitutions]++;
  int reg_limit = reg_number_limit();
  rtx r2 = s2, r1 = s1;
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
  bool compare_case = i2_retained && !i1 && flags_compare_with_zero_p(pat3, d2);
  if (compare_case) {
    /* The compare reads the computation itself, which then also sets
       the flags. */
    rtx flags = set_dest(pat3);
    rtx compare = gen_rtx(COMPARE, rtx_mode_of(set_src(pat3)), copy_rtx(s2), const0_rtx());
    select_flags_mode_for_user(i3, &flags, &compare, copy_rtx(s2));
    rtx_vector *v = alloc_rtx_vector(2);
    v->elem[0] = gen_rtx(SET, VOIDmode, flags, compare);
    v->elem[1] = gen_rtx(SET, VOIDmode, d2, copy_rtx(s2));
    p3 = make_rtx_E(PARALLEL, VOIDmode, v);
    combine_stats[stat_new_space]++;
  } else {
    p3 = combine_substitute(pat3, d2, s2);
  }
  if (p3 && i1 && p3->code != CLOBBER) {
    if (!merge_target_pattern_ok_p(nullptr, &p3, d1, nullptr, false, nullptr))
      return nullptr;
    substitution_low_cuid = insn_cuid(i1);
    p3 = combine_substitute(p3, d1, s1);
  }
  if (!p3 || p3 == pat3 || p3->code == CLOBBER || reg_number_limit() != reg_limit)
    return nullptr;
  if (p3->code == SET && set_src(p3)->code == MULT && !had_mult)
    return nullptr;
  if ((!i2_retained && !self_step && reg_still_read_p(d2, p3)) || (d1 && reg_still_read_p(d1, p3)))
    return nullptr;
  if (self_step && !compare_case && !every_read_substituted_p(pat3, d2))
    return nullptr;
  if (!compare_case && (i2_retained || i1_retained)) {
    /* The merged pattern, then I2's SET (with I1's value in it) and
       I1's SET for the values still needed. */
    int base = p3->code == PARALLEL ? rtx_vec_length(p3, 0) : 1;
    int extra = (i2_retained ? 1 : 0) + (i1_retained ? 1 : 0);
    rtx_vector *v = alloc_rtx_vector(base + extra);
    for (int i = 0; i < base; i++)
      v->elem[i] = p3->code == PARALLEL ? rtx_vec_elt(p3, 0, i) : p3;
    int at = base + extra;
    if (i1_retained)
      v->elem[--at] = gen_rtx(SET, VOIDmode, d1, copy_rtx(s1));
    if (i2_retained) {
      rtx copy = gen_rtx(SET, VOIDmode, d2, copy_rtx(s2));
      if (i1) {
        substitution_low_cuid = insn_cuid(i1);
        copy = combine_substitute(copy, d1, s1);
        if (!copy || copy->code != SET || reg_still_read_p(d1, copy)
            || reg_number_limit() != reg_limit)
          return nullptr;
      }
      v->elem[--at] = copy;
    }
    p3 = make_rtx_E(PARALLEL, VOIDmode, v);
    combine_stats[stat_new_space]++;
  }
  merge_result m = {};
  m.i3 = i3, m.i2 = i2, m.i1 = i1;
  m.d2 = d2, m.s2 = s2, m.d1 = d1, m.s1 = s1;
  m.r2 = r2, m.r1 = r1;
  m.killed = killed;
  m.i2_retained = i2_retained, m.i1_retained = i1_retained;
  if (asm3) {
    /* The asm stands when each operand still meets its constraint. */
    if (asm_operand_count(p3) < 0 || !asm_operands_acceptable_p(p3))
      return nullptr;
    m.p3 = p3;
    return finish_combination(&m, -1, new_direct_jump);
  }
  int code = recognize_combined_pattern(&p3, i3, &m.n3);
  if (code < 0) {
    /* The machine description writes fields as extensions and
       extractions, and stores into a part of a register as such. */
    rtx p = rebuild_compound_pattern(p3);
    if (p != p3 && (code = recognize_combined_pattern(&p, i3, &m.n3)) >= 0)
      p3 = p;
  }
  m.p3 = p3;
  if (code < 0 && i1 && i3->code == INSN && !combine_undo_buffer.other_insn) {
    if (p3->code == SET)
      return split_merged_pattern(&m, had_mult, reg_limit);
    bool tried = false;
    rtx resume = split_extended_pair(&m, &tried);
    return tried ? resume : split_two_sets(&m);
  }
  if (code < 0 || !recognize_other_insn(&m.other_notes))
    return nullptr;
  return finish_combination(&m, code, new_direct_jump);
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
    if (insn_icode(insn) < 0 && asm_operand_count(insn_pattern(insn)) >= 0) {
      if (!asm_operands_acceptable_p(insn_pattern(insn)))
        abort_with_location("combine", __LINE__, "run_combine_pass");
      continue;
    }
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
  if (setter && setter->code == SET)
    setter = widen_field_assignment(setter);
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
  blocks_to_refresh = bitvec_create((uint32_t) (n_basic_blocks > 0 ? n_basic_blocks : 1));
  bitvec_fill_zero(blocks_to_refresh);
  refresh_needed = false;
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
  int new_direct_jump = 0;
  int block_index = -1;
  current_block = nullptr;
  rtx insn = first;
  while (insn) {
    while (block_index + 1 < n_basic_blocks && basic_block_at(block_index + 1)->first_insn == insn)
      current_block = basic_block_at(++block_index);
    current_block_index = block_index;
    rtx resume = nullptr;
    if (insn->code == CODE_LABEL)
      current_label_tick++;
    bool real = insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN;
    if (real)
      scan_promoted_subregs(insn, insn_pattern(insn));
    if (real && current_block) {
      for (rtx l = insn_log_links(insn); l && !resume; l = list_next(l))
        resume = attempt_combination(insn, list_value(l), nullptr, &new_direct_jump);
      for (rtx l = insn_log_links(insn); l && !resume; l = list_next(l)) {
        rtx li = list_value(l);
        if (li->code != INSN)
          continue;
        for (rtx m = insn_log_links(li); m && !resume; m = list_next(m))
          resume = attempt_combination(insn, li, list_value(m), &new_direct_jump);
      }
      for (rtx l = insn_log_links(insn); l && !resume; l = list_next(l))
        for (rtx m = list_next(l); m && !resume; m = list_next(m))
          resume = attempt_combination(insn, list_value(l), list_value(m), &new_direct_jump);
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
    /* The notes were moved along with the merges; only the blocks where
       a death could not be placed have their life recomputed. */
    if (refresh_needed)
      update_life_info(blocks_to_refresh, life_update_global_drop_notes, life_death_notes);
    recount_register_usage(first, 0);
  }
  free(blocks_to_refresh);
  blocks_to_refresh = nullptr;
  refresh_needed = false;
  current_block_index = -1;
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
  substitution_insn = nullptr;
  allow_volatile_mem_operands();
  return new_direct_jump;
}
