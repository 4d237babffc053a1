/* passes/combine-history.cc: the combiner's register history.  While
   the combiner's scans walk the insn chain it remembers, for every
   register, the insn that set it last, the value stored and where the
   register last died, so that the simplifiers can read a register's
   known value and the merge tests can tell whether a value is used
   across a later store.  Also: whether a register is dead at an insn,
   the hard registers a new pattern reads, and the death-note and
   field-store queries of a merge.

   A recorded value is trusted only within the stretch of straight-line
   code (label tick) it was recorded in, unless its register is a pseudo
   set once and not live on entry; parts of it that changed since are
   replaced by CLOBBERs of zero before it is handed out. */
#include "passes/combine-internal.h"
#include "config/i386/i386.h"

int latest_call_cuid;
int memory_last_set_cuid;
hard_reg_set new_pattern_hard_registers;

combine_register_facts *facts_at(int regno)
{
  if (!combine_facts || regno < 0 || regno >= combine_facts_count)
    return nullptr;
  return &combine_facts[regno];
}

/* The register numbers X (a REG) covers, cut to the history's tables. */
static int covered_end(rtx x)
{
  int first = reg_number(x);
  int end = first + register_extent(first, rtx_mode_of(x));
  return end < combine_facts_count ? end : combine_facts_count;
}

bool pseudo_set_once_not_live_on_entry_p(int regno)
{
  if (regno < FIRST_PSEUDO_REGISTER || (uint64_t) regno >= register_info_count
      || reg_info((uint64_t) regno)->set_count != 1)
    return false;
  if (n_basic_blocks <= 0 || !basic_block_at(0)->live_at_start)
    return false;
  return !bitmap_member_p(basic_block_at(0)->live_at_start, (uint32_t) regno);
}

void clear_register_history(void)
{
  for (int r = 0; r < combine_facts_count; r++) {
    combine_register_facts *f = &combine_facts[r];
    f->last_set_value = nullptr;
    f->last_set_insn = nullptr;
    f->last_death_insn = nullptr;
    f->last_set_nonzero_bits = 0;
    f->last_set_label_tick = 0;
    f->value_use_tick = 0;
    f->last_set_mode = 0;
    f->last_set_sign_copies = 0;
    f->last_set_invalid = 0;
  }
}

void mark_value_registers(rtx x)
{
  if (x->code == REG) {
    for (int r = reg_number(x), end = covered_end(x); r < end; r++)
      combine_facts[r].value_use_tick = current_label_tick;
    return;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--)
    if (fmt[i] == 'e' && rtx_op(x, i))
      mark_value_registers(rtx_op(x, i));
}

/* X, a part of a value recorded for INSN in label tick TICK, may no
   longer hold: a register set again since (or outside the tables), or
   memory stored to since.  Inline: the walks below call it on every
   node. */
__attribute__((always_inline)) static inline bool last_value_part_stale_p(rtx x, rtx insn, int tick)
{
  bool invalid = false;
  if (x->code == REG) {
    int first = reg_number(x);
    int end = first + register_extent(first, rtx_mode_of(x));
    if (!pseudo_set_once_not_live_on_entry_p(first))
      for (int j = first; j < end && !invalid; j++) {
        combine_register_facts *f = facts_at(j);
        /* A register outside the tables was made during the pass: nothing
           is known of its stores. */
        invalid = !f || f->last_set_invalid || f->last_set_label_tick > tick;
      }
  } else if (x->code == MEM && !x->unchanging) {
    invalid = insn_cuid(insn) <= memory_last_set_cuid;
  }
  return invalid;
}

bool last_value_valid_p(rtx *location, rtx insn, int tick, bool replace)
{
  rtx x = *location;
  if (last_value_part_stale_p(x, insn, tick)) {
    if (!replace)
      return false;
    *location = gen_rtx(CLOBBER, rtx_mode_of(x), const0_rtx());
    return true;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = 0; i < rtx_length(x->code); i++)
    if (fmt[i] == 'e') {
      if (rtx_op(x, i) && !last_value_valid_p(&rtx_op(x, i), insn, tick, replace))
        return false;
    } else if (fmt[i] == 'E') {
      return false;
    }
  return true;
}

/* A new node as copy_rtx makes it of X (not an insn), its operands
   still X's. */
static rtx copy_value_node(rtx x)
{
  rtx copy = copy_rtx_top_level(x);
  memcpy(copy, x, sizeof(rtx_def));
  copy->used = 0;
  return copy;
}

/* What last_value_valid_p's replacing walk leaves of a copy_rtx copy of
   X: the parts that no longer hold replaced by CLOBBERs of zero, and
   null where that walk gives up (a vector).  Only the nodes above a
   replaced part are copied; the rest is shared with X, as a value found
   valid is shared whole: the combiner builds new patterns and changes
   none in place, so a shared part keeps its meaning, and a recorded
   value is only read (no pattern is built of it). */
static rtx replace_stale_value_parts(rtx x, rtx insn, int tick)
{
  if (last_value_part_stale_p(x, insn, tick))
    return gen_rtx(CLOBBER, rtx_mode_of(x), const0_rtx());
  const char *fmt = rtx_format(x->code);
  rtx copy = nullptr;
  for (int i = 0; i < rtx_length(x->code); i++)
    if (fmt[i] == 'e') {
      rtx op = rtx_op(x, i);
      if (!op)
        continue;
      rtx n = replace_stale_value_parts(op, insn, tick);
      if (!n)
        return nullptr;
      if (n != op) {
        if (!copy)
          copy = copy_value_node(x);
        rtx_op(copy, i) = n;
      }
    } else if (fmt[i] == 'E') {
      return nullptr;
    }
  return copy ? copy : x;
}

/* VALUE, recorded (or to be recorded) for INSN in label tick TICK, as
   last_value_valid_p's replacing walk leaves a full copy of it; the
   checking build makes that copy and compares. */
static rtx value_with_stale_parts_replaced(rtx value, rtx insn, int tick)
{
  rtx r = replace_stale_value_parts(value, insn, tick);
#if ZORB_CHECKING
  rtx full = copy_rtx(value);
  if (!last_value_valid_p(&full, insn, tick, true))
    full = nullptr;
  if (!r != !full || (r && !rtx_equal_p(r, full)))
    support_internal_error("combine-history", __LINE__, "value_with_stale_parts_replaced");
#endif
  return r;
}

/* The most rtx nodes a recorded value built from a register's earlier
   value may have. */
static const int recorded_value_node_limit = 64;

/* Whether X has more than LIMIT rtx nodes; stops counting there. */
static bool rtx_nodes_beyond_p(rtx x, int limit)
{
  int budget = limit;
  rtx stack[128];
  int depth = 0;
  stack[depth++] = x;
  while (depth > 0) {
    rtx y = stack[--depth];
    if (--budget < 0)
      return true;
    const char *fmt = rtx_format(y->code);
    for (int i = 0; i < rtx_length(y->code); i++)
      if (fmt[i] == 'e' && rtx_op(y, i)) {
        if (depth == (int) (sizeof stack / sizeof stack[0]))
          return true;
        stack[depth++] = rtx_op(y, i);
      } else if (fmt[i] == 'E') {
        return true;
      }
  }
  return false;
}

/* A copy of VALUE with every REG of X's number and mode replaced by T;
   VALUE itself is not changed. */
static rtx replace_register_occurrences(rtx value, rtx x, rtx t)
{
  if (value->code == REG)
    return reg_number(value) == reg_number(x) && rtx_mode_of(value) == rtx_mode_of(x) ? t : value;
  const char *fmt = rtx_format(value->code);
  rtx copy = nullptr;
  for (int i = 0; i < rtx_length(value->code); i++)
    if (fmt[i] == 'e' && rtx_op(value, i)) {
      rtx n = replace_register_occurrences(rtx_op(value, i), x, t);
      if (n != rtx_op(value, i)) {
        if (!copy)
          copy = copy_rtx_top_level(value);
        rtx_op(copy, i) = n;
      }
    }
  return copy ? copy : value;
}

void remember_register_value(rtx x, rtx insn, rtx value)
{
  int first = reg_number(x), end = covered_end(x);
  if (first >= end)
    return;
  if (!insn)
    value = nullptr;
  if (value && reg_overlap_mentioned_p(x, value)) {
    /* In terms of the register's previous value, when that is known. */
    substitution_low_cuid = insn_cuid(insn);
    rtx t = known_register_value(x);
    if (t && (rtx_class(t->code) == '2' || rtx_class(t->code) == 'c')
        && rtx_op(t, 0)->code == CLOBBER && rtx_op(t, 1)->code == CLOBBER)
      t = rtx_op(t, 0);
    /* A register stepped from its own value again and again (s ^= v in
       a long straight line) would record ever longer values, each walked
       again by every later query: past a bound its value is not kept. */
    if (t && rtx_nodes_beyond_p(t, recorded_value_node_limit))
      t = nullptr;
    if (t)
      value = replace_register_occurrences(value, x, t);
  }
  for (int r = first; r < end; r++) {
    combine_register_facts *f = &combine_facts[r];
    if (insn)
      f->last_set_insn = insn;
    f->last_set_value = nullptr;
    f->last_set_mode = 0;
    f->last_set_nonzero_bits = 0;
    f->last_set_sign_copies = 0;
    f->last_death_insn = nullptr;
  }
  if (value)
    mark_value_registers(value);
  for (int r = first; r < end; r++) {
    combine_register_facts *f = &combine_facts[r];
    f->last_set_label_tick = current_label_tick;
    f->last_set_invalid = value && f->value_use_tick == current_label_tick;
  }
  if (value && !last_value_valid_p(&value, insn, combine_facts[first].last_set_label_tick, false))
    value = value_with_stale_parts_replaced(value, insn, combine_facts[first].last_set_label_tick);
  combine_register_facts *f = &combine_facts[first];
  f->last_set_value = value;
  if (value) {
    machine_mode mode = rtx_mode_of(x);
    substitution_low_cuid = insn_cuid(insn);
    f->last_set_mode = (uint8_t) mode;
    bool narrow_int = mode_class(mode) == MODE_CLASS_INT && mode_bits(mode) <= 64;
    f->last_set_nonzero_bits = nonzero_bits(value, narrow_int ? DImode : mode);
    f->last_set_sign_copies = (int8_t) count_sign_bit_copies(value, mode);
  }
}

struct history_store {
  rtx insn;
};

static void note_store_for_history(rtx dest, rtx setter, void *data)
{
  rtx insn = ((history_store *) data)->insn;
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code == REG) {
    rtx value = nullptr;
    if (setter->code == SET && set_dest(setter) == dest) {
      value = set_src(setter);
    } else if (setter->code == SET && set_dest(setter)->code == SUBREG
               && subreg_inner(set_dest(setter)) == dest && mode_bits(rtx_mode_of(dest)) <= 64
               && subreg_is_lowpart(set_dest(setter))) {
      value = combine_lowpart(rtx_mode_of(dest), set_src(setter));
      if (value->code == CLOBBER)
        value = nullptr;
    }
    remember_register_value(dest, insn, value);
  } else if (dest->code == MEM && !operand_is_push(dest, rtx_mode_of(dest))) {
    memory_last_set_cuid = insn_cuid(insn);
  }
}

void update_register_history(rtx insn)
{
  for (rtx n = insn_reg_notes(insn); n; n = list_next(n)) {
    rtx datum = list_value(n);
    if (!datum || datum->code != REG)
      continue;
    if (note_kind_of_list(n) == REG_DEAD) {
      for (int r = reg_number(datum), end = covered_end(datum); r < end; r++)
        combine_facts[r].last_death_insn = insn;
    } else if (note_kind_of_list(n) == REG_INC) {
      remember_register_value(datum, insn, nullptr);
    }
  }
  history_store data = {insn};
  if (insn->code == CALL_INSN) {
    for (int r = 0; r < FIRST_PSEUDO_REGISTER && r < combine_facts_count; r++)
      if (call_clobbered_set & ((hard_reg_set) 1 << r)) {
        combine_register_facts *f = &combine_facts[r];
        f->last_set_value = nullptr;
        f->last_set_mode = 0;
        f->last_set_nonzero_bits = 0;
        f->last_set_sign_copies = 0;
        f->last_death_insn = nullptr;
        /* The call counts as their setter, so that no value is moved
           across it in them. */
        f->last_set_insn = insn;
      }
    latest_call_cuid = memory_last_set_cuid = insn_cuid(insn);
    /* What the call's own pattern stores is not known as a value. */
    for_each_store(
        insn_pattern(insn),
        [](rtx dest, rtx, void *d) {
          if (dest->code == SUBREG)
            dest = subreg_inner(dest);
          if (dest->code == REG)
            remember_register_value(dest, ((history_store *) d)->insn, nullptr);
        },
        &data);
    return;
  }
  for_each_store(insn_pattern(insn), note_store_for_history, &data);
}

void note_promoted_subreg_value(rtx insn, rtx s)
{
  if (mode_bits(rtx_mode_of(s)) > 64)
    return;
  rtx inner = subreg_inner(s);
  int r = reg_number(inner);
  machine_mode inner_mode = rtx_mode_of(inner);
  rtx links = insn_log_links(insn);
  /* Each link followed leads to an earlier insn, so the walk ends. */
  for (rtx l = links; l;) {
    rtx li = list_value(l);
    rtx set = li->code == INSN ? single_set_of(li) : nullptr;
    if (!set || set_dest(set)->code != REG || reg_number(set_dest(set)) != r
        || rtx_mode_of(set_dest(set)) != inner_mode) {
      l = list_next(l);
      continue;
    }
    combine_register_facts *f = facts_at(r);
    if (f && f->last_set_insn == li && s->unchanging)
      f->last_set_nonzero_bits &= mode_mask(rtx_mode_of(s));
    if (set_src(set)->code != REG)
      return;
    r = reg_number(set_src(set));
    l = insn_log_links(li);
  }
}

void scan_promoted_subregs(rtx insn, rtx x)
{
  if (x->code == SUBREG && subreg_inner(x)->code == REG && x->in_struct) {
    note_promoted_subreg_value(insn, x);
    return;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = 0; i < rtx_length(x->code); i++)
    if (fmt[i] == 'e' && rtx_op(x, i))
      scan_promoted_subregs(insn, rtx_op(x, i));
    else if (fmt[i] == 'E' || fmt[i] == 'V')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        scan_promoted_subregs(insn, rtx_vec_elt(x, i, j));
}

rtx known_register_value(rtx x)
{
  if (!combine_facts)
    return nullptr;
  if (x->code == SUBREG && subreg_is_lowpart(x)
      && mode_bytes(rtx_mode_of(x)) <= mode_bytes(rtx_mode_of(subreg_inner(x)))) {
    rtx v = known_register_value(subreg_inner(x));
    if (!v)
      return nullptr;
    v = combine_lowpart(rtx_mode_of(x), v);
    return v->code == CLOBBER ? nullptr : v;
  }
  if (x->code != REG)
    return nullptr;
  int r = reg_number(x);
  combine_register_facts *f = facts_at(r);
  if (!f || !f->last_set_value || !f->last_set_insn)
    return nullptr;
  /* A hard register read in another mode than it was set in holds
     other bits than the value says. */
  if ((machine_mode) f->last_set_mode != rtx_mode_of(x))
    return nullptr;
  if (f->last_set_label_tick != current_label_tick && !pseudo_set_once_not_live_on_entry_p(r))
    return nullptr;
  if (insn_cuid(f->last_set_insn) >= substitution_low_cuid)
    return nullptr;
  rtx value = f->last_set_value;
  if (last_value_valid_p(&value, f->last_set_insn, f->last_set_label_tick, false))
    return f->last_set_value;
  value = value_with_stale_parts_replaced(value, f->last_set_insn, f->last_set_label_tick);
  return value && value->code != CLOBBER ? value : nullptr;
}

bool used_register_set_since_p(rtx x, int cuid)
{
  if (x->code == REG) {
    int first = reg_number(x);
    if (first == STACK_POINTER_REG
        && !(target_flag_word & (MASK_NO_PUSH_ARGS | MASK_ACCUMULATE_OUTGOING_ARGS)))
      return true;
    int end = first + register_extent(first, rtx_mode_of(x));
    for (int r = first; r < end; r++) {
      combine_register_facts *f = facts_at(r);
      if (!f || (f->last_set_insn && insn_cuid(f->last_set_insn) > cuid))
        return true;
    }
  } else if (x->code == MEM && memory_last_set_cuid > cuid) {
    return true;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--)
    if (fmt[i] == 'e') {
      if (rtx_op(x, i) && used_register_set_since_p(rtx_op(x, i), cuid))
        return true;
    } else if (fmt[i] == 'E') {
      for (int j = rtx_vec_length(x, i) - 1; j >= 0; j--)
        if (used_register_set_since_p(rtx_vec_elt(x, i, j), cuid))
          return true;
    }
  return false;
}

/* ---- Deaths ---- */

struct death_query {
  int first, end;
  int verdict; /* 0 undecided, 1 dead, -1 live */
};

static void note_store_for_death_query(rtx dest, rtx setter, void *data)
{
  death_query *q = (death_query *) data;
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code != REG)
    return;
  int first = reg_number(dest);
  int end = first + register_extent(first, rtx_mode_of(dest));
  if (first < q->end && end > q->first)
    q->verdict = setter->code == CLOBBER ? 1 : -1;
}

bool register_dead_at_p(rtx reg, rtx insn)
{
  death_query q;
  q.first = reg_number(reg);
  q.end = q.first + register_extent(q.first, rtx_mode_of(reg));
  q.verdict = 0;
  if (q.first < FIRST_PSEUDO_REGISTER)
    for (int r = q.first; r < q.end; r++)
      if (r < 64 && (new_pattern_hard_registers & ((hard_reg_set) 1 << r)))
        return false;
  rtx p = insn;
  for (; p && p->code != CODE_LABEL && p->code != BARRIER; p = insn_prev(p)) {
    if (p->code == NOTE)
      continue;
    for_each_store(insn_pattern(p), note_store_for_death_query, &q);
    if (q.verdict)
      return q.verdict == 1;
    if (lookup_regno_note(p, REG_DEAD, q.first))
      return true;
  }
  basic_block bb = nullptr;
  if (!p) {
    bb = n_basic_blocks > 0 ? basic_block_at(0) : nullptr;
  } else {
    for (int i = 0; i < n_basic_blocks && !bb; i++)
      if (basic_block_at(i)->first_insn == p)
        bb = basic_block_at(i);
  }
  if (!bb || !bb->live_at_start)
    return false;
  for (int r = q.first; r < q.end; r++)
    if (bitmap_member_p(bb->live_at_start, (uint32_t) r))
      return false;
  return true;
}

void collect_pattern_hard_registers(rtx x)
{
  switch (x->code) {
  case LABEL_REF:
  case SYMBOL_REF:
  case CONST_INT:
  case CONST:
  case CONST_DOUBLE:
  case CONST_VECTOR:
  case PC:
  case ADDR_VEC:
  case ADDR_DIFF_VEC:
  case ASM_INPUT: return;
  case CLOBBER:
    if (rtx_op(x, 0)->code == MEM)
      collect_pattern_hard_registers(mem_address(rtx_op(x, 0)));
    return;
  case REG: {
    int first = reg_number(x);
    if (first >= FIRST_PSEUDO_REGISTER || first == STACK_POINTER_REG
        || first == HARD_FRAME_POINTER_REG || first == FRAME_POINTER_REG
        || (first == ARG_POINTER_REG && fixed_register_flags[first]))
      return;
    int end = first + register_extent(first, rtx_mode_of(x));
    for (int r = first; r < end && r < 64; r++)
      new_pattern_hard_registers |= (hard_reg_set) 1 << r;
    return;
  }
  case SET: {
    rtx dest = set_dest(x);
    while (dest->code == SUBREG || dest->code == ZERO_EXTRACT || dest->code == SIGN_EXTRACT
           || dest->code == STRICT_LOW_PART)
      dest = rtx_op(dest, 0);
    if (dest->code == MEM)
      collect_pattern_hard_registers(mem_address(dest));
    collect_pattern_hard_registers(set_src(x));
    return;
  }
  default: break;
  }
  const char *fmt = rtx_format(x->code);
  for (int i = rtx_length(x->code) - 1; i >= 0; i--)
    if (fmt[i] == 'e' && rtx_op(x, i))
      collect_pattern_hard_registers(rtx_op(x, i));
    else if (fmt[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        collect_pattern_hard_registers(rtx_vec_elt(x, i, j));
}

rtx drop_death_note_for_reg(int regno, rtx insn)
{
  rtx note = lookup_regno_note(insn, REG_DEAD, regno);
  if (!note)
    return nullptr;
  int r = reg_number(list_value(note));
  if ((uint64_t) r < register_info_count)
    reg_info((uint64_t) r)->death_count--;
  remove_note(insn, note);
  return note;
}

bool register_is_field_target_p(rtx x, rtx pattern)
{
  if (pattern->code == PARALLEL) {
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0; i--)
      if (register_is_field_target_p(x, rtx_vec_elt(pattern, 0, i)))
        return true;
    return false;
  }
  if (pattern->code != SET)
    return false;
  rtx dest = set_dest(pattern), target;
  if (dest->code == ZERO_EXTRACT)
    target = rtx_op(dest, 0);
  else if (dest->code == STRICT_LOW_PART)
    target = rtx_op(dest, 0);
  else
    return false;
  if (target->code == SUBREG)
    target = subreg_inner(target);
  if (target->code != REG)
    return false;
  int a = reg_number(target), b = reg_number(x);
  if (a >= FIRST_PSEUDO_REGISTER || b >= FIRST_PSEUDO_REGISTER)
    return a == b;
  int a_end = a + register_extent(a, rtx_mode_of(target));
  int b_end = b + register_extent(b, rtx_mode_of(x));
  return a < b_end && b < a_end;
}
