/* passes/flow-insn.cc: backward propagation of register life through one
   basic block, insn by insn: the registers set and used, REG_DEAD and
   REG_UNUSED notes, log links, per-register statistics and the deletion
   of insns whose results are dead. */
#include "passes/passes-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <algorithm>

namespace {

int weight_of_block(basic_block bb)
{
  if (optimizing_for_size || (flag_branch_probabilities && entry_block->count == 0))
    return 1000;
  int w = bb->frequency / 10;
  return w ? w : 1;
}

/* The weight taken when the propagation started: nothing it calls
   changes a block's frequency or the flags it depends on. */
int block_weight(const block_propagation_state *s)
{
#if ZORB_CHECKING
  if (s->weight != weight_of_block(s->block))
    abort_with_insn("block weight changed during propagation:", s->block->first_insn, "flow",
                    __LINE__, "block_weight");
#endif
  return s->weight;
}

bool frame_exempt_p(int regno)
{
  if ((regno == FRAME_POINTER_REG || regno == HARD_FRAME_POINTER_REG)
      && (!reload_finished || frame_pointer_required))
    return true;
  return regno == ARG_POINTER_REG && fixed_register_flags[ARG_POINTER_REG];
}

int span_of(int regno, machine_mode mode)
{
  return regno < FIRST_PSEUDO_REGISTER ? ix86_hard_regno_nregs(regno, mode) : 1;
}

/* The word of the live set that holds REGNO's bit when the set's search
   hint is at REGNO's block, else null: the registers of one insn mostly
   share a block, so most look-ups need no call. */
uint64_t *live_word_at_hint(const block_propagation_state *s, int regno)
{
  bitmap *live = s->live;
  if (live->current && live->current_index == (uint32_t) regno >> 7)
    return &live->current->bits[regno >> 6 & 1];
  return nullptr;
}

bool live_p(const block_propagation_state *s, int regno)
{
  if (const uint64_t *word = live_word_at_hint(s, regno))
    return *word >> (regno & 63) & 1;
  return bitmap_member_p(s->live, (uint32_t) regno);
}

/* The registers the current insn stores: a few in place, the rest in
   the set. */
void note_set_this_insn(block_propagation_state *s, int regno)
{
  if (s->set_count >= 0) {
    for (int k = 0; k < s->set_count; k++)
      if (s->set_regs[k] == regno)
        return;
    if (s->set_count < (int) (sizeof s->set_regs / sizeof s->set_regs[0])) {
      s->set_regs[s->set_count++] = regno;
      return;
    }
    for (int k = 0; k < s->set_count; k++)
      bitmap_add_bit(s->set_this_insn, (uint32_t) s->set_regs[k]);
    s->set_count = -1;
  }
  bitmap_add_bit(s->set_this_insn, (uint32_t) regno);
}

bool set_this_insn_p(const block_propagation_state *s, int regno)
{
  if (s->set_count < 0)
    return bitmap_member_p(s->set_this_insn, (uint32_t) regno);
  for (int k = 0; k < s->set_count; k++)
    if (s->set_regs[k] == regno)
      return true;
  return false;
}

void forget_sets_this_insn(block_propagation_state *s)
{
  if (s->set_count < 0)
    bitmap_make_empty(s->set_this_insn);
  s->set_count = 0;
}

/* The live set's changes.  When a block walk counts the live lengths by
   entry and exit, a register's live length loses the count of insns
   walked when it becomes live and gains it when it leaves the set or
   the walk ends: it grows by the insns counted while it was live, as if
   each insn added one to every live register.  Both are in line: the
   call for each register stored or read would cost more than the bit
   test. */
__attribute__((always_inline)) inline void make_live(block_propagation_state *s, int regno)
{
  if (uint64_t *word = live_word_at_hint(s, regno)) {
    uint64_t bit = (uint64_t) 1 << (regno & 63);
    if (s->lengths_by_entry && !(*word & bit))
      reg_info((uint64_t) regno)->live_length -= s->counted;
    *word |= bit;
    return;
  }
  if (!s->lengths_by_entry) {
    bitmap_add_bit(s->live, (uint32_t) regno);
  } else if (!live_p(s, regno)) {
    bitmap_add_bit(s->live, (uint32_t) regno);
    reg_info((uint64_t) regno)->live_length -= s->counted;
  }
}

__attribute__((always_inline)) inline void make_dead(block_propagation_state *s, int regno)
{
  /* A block left without bits goes through bitmap_remove_bit, which
     releases it. */
  if (uint64_t *word = live_word_at_hint(s, regno)) {
    uint64_t bit = (uint64_t) 1 << (regno & 63);
    if (!(*word & bit))
      return;
    if ((*word & ~bit) || s->live->current->bits[(regno >> 6 & 1) ^ 1]) {
      if (s->lengths_by_entry)
        reg_info((uint64_t) regno)->live_length += s->counted;
      *word &= ~bit;
      return;
    }
  }
  if (!s->lengths_by_entry) {
    bitmap_remove_bit(s->live, (uint32_t) regno);
  } else if (live_p(s, regno)) {
    bitmap_remove_bit(s->live, (uint32_t) regno);
    reg_info((uint64_t) regno)->live_length += s->counted;
  }
}

void record_home_block(reg_info_record *r, basic_block bb)
{
  if (r->block == -1)
    r->block = bb->index;
  else if (r->block != bb->index)
    r->block = -2;
}

rtx hard_reg_in_natural_mode(int regno)
{
  return reg_rtx_for_regno(register_raw_mode[regno], regno);
}

void add_note(rtx insn, reg_note_kind kind, rtx datum)
{
  insn_reg_notes(insn) = new_expr_list_node(kind, datum, insn_reg_notes(insn));
}

bool tracking_stores_p(const block_propagation_state *s)
{
  return optimization_level && (s->flags & life_scan_dead_code);
}

void forget_all_stores(block_propagation_state *s)
{
  release_expr_list(&s->pending_stores);
  s->pending_store_count = 0;
}

/* Removes the pending stores for which DOOMED (m, x) holds. */
void forget_stores_if(block_propagation_state *s, rtx x, int (*doomed)(rtx, rtx))
{
  for (rtx *link = &s->pending_stores; *link;) {
    rtx node = *link;
    if (doomed(list_value(node), x)) {
      *link = list_next(node);
      release_expr_list_node(node);
      s->pending_store_count--;
    } else {
      link = &list_next(node);
    }
  }
}

int overlapping_store_p(rtx m, rtx x)
{
  return reg_overlap_mentioned_p(x, m);
}

/* Whether the read X may see the pending store M.  Only the base terms
   and the address arithmetic decide: no alias sets, read-only or
   scalar/aggregate flags, so a read through a pointer of another type
   still keeps the store. */
int read_sees_store_p(rtx m, rtx x)
{
  rtx m_addr = canonical_value_address(mem_address(m));
  rtx x_addr = canonical_value_address(mem_address(x));
  if (!base_terms_may_alias_p(x_addr, m_addr, rtx_mode_of(x), rtx_mode_of(m)))
    return 0;
  return addresses_may_overlap_p((int) mode_bytes(rtx_mode_of(m)), normalize_for_alias(m_addr),
                                 (int) mode_bytes(rtx_mode_of(x)), normalize_for_alias(x_addr), 0);
}

/* MEM (canonical) is stored below and not read since.  A BLK or
   volatile store is not tracked, nor any beyond 100. */
void record_pending_store(block_propagation_state *s, rtx mem)
{
  if (rtx_mode_of(mem) == BLKmode || mem->volatil)
    return;
  for (rtx node = s->pending_stores; node; node = list_next(node))
    if (rtx_equal_p(mem_address(list_value(node)), mem_address(mem))) {
      if (mode_bytes(rtx_mode_of(mem)) > mode_bytes(rtx_mode_of(list_value(node))))
        list_value(node) = mem;
      return;
    }
  if (s->pending_store_count >= 100)
    return;
  s->pending_stores = new_expr_list_node(REG_NOTE_NONE, mem, s->pending_stores);
  s->pending_store_count++;
}

void forget_stores_using(block_propagation_state *s, rtx x)
{
  forget_stores_if(s, x, overlapping_store_p);
}

void forget_stores_from_increments(block_propagation_state *s, rtx insn)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_INC)
      forget_stores_using(s, list_value(note));
}

/* bitmap_add_bit of REGNO, in place when SET's search hint is at
   REGNO's block. */
void add_bit_at_hint(register_set set, int regno)
{
  if (set->current && set->current_index == (uint32_t) regno >> 7)
    set->current->bits[regno >> 6 & 1] |= (uint64_t) 1 << (regno & 63);
  else
    bitmap_add_bit(set, (uint32_t) regno);
}

/* Records the register REGNO stored by the current insn in the local
   sets.  The conditional set is mostly empty: there is nothing to take
   out of it then. */
void record_local_sets(block_propagation_state *s, int regno, rtx cond)
{
  if (!s->locally_set_regs)
    return;
  if (s->conditionally_set_regs->first)
    bitmap_remove_bit(s->conditionally_set_regs, (uint32_t) regno);
  if (cond && !bitmap_member_p(s->locally_set_regs, (uint32_t) regno))
    bitmap_add_bit(s->conditionally_set_regs, (uint32_t) regno);
  else
    add_bit_at_hint(s->locally_set_regs, regno);
}

/* record_local_sets of each hard register in MASK, unconditionally set. */
void record_local_hard_sets(block_propagation_state *s, hard_reg_set mask)
{
  if (!mask)
    return;
  if (s->conditionally_set_regs->first)
    for (hard_reg_set m = mask; m; m &= m - 1)
      bitmap_remove_bit(s->conditionally_set_regs, (uint32_t) __builtin_ctzll(m));
  register_set local = s->locally_set_regs;
  /* Once a hard register is in, the first block holds them all. */
  if (!local->first || local->first->index != 0)
    bitmap_add_bit(local, (uint32_t) __builtin_ctzll(mask));
  local->first->bits[0] |= mask;
}

/* The hard registers FIRST .. LAST, mostly one, are used: the first is
   stored by itself, without the library call a plain loop becomes. */
void note_hard_regs_used(int first, int last)
{
  /* A register of a mode with no registers (an empty range) marks
     nothing. */
  if (last < first)
    return;
  hard_reg_ever_live[first] = 1;
  for (int i = first + 1; i <= last; i++)
    hard_reg_ever_live[i] = 1;
}

void count_set_statistics(block_propagation_state *s, int first, int last)
{
  reg_info_record *r = nullptr;
  for (int i = last; i >= first; i--) {
    r = reg_info((uint64_t) i);
    r->set_count++;
    r->ref_count++;
    r->frequency += block_weight(s);
    r->live_length++;
  }
  if (first < FIRST_PSEUDO_REGISTER)
    note_hard_regs_used(first, last);
  else
    record_home_block(r, s->block);
}

void link_to_next_use(block_propagation_state *s, rtx y, int first, rtx insn)
{
  if (!y || !basic_block_for_insn || block_for_insn(y) != s->block)
    return;
  if (first < FIRST_PSEUDO_REGISTER && asm_operand_count(insn_pattern(y)) >= 0)
    return;
  insn_log_links(y) = new_insn_list_node(insn, insn_log_links(y));
}

/* Notes, links and statistics of a register store (the range FIRST ..
   LAST of DEST).  In line: it runs at most register stores, and its
   callers have just tested most of what it tests. */
__attribute__((always_inline)) inline void note_register_store(block_propagation_state *s, rtx dest,
                                                               int first, int last, int keep_mask,
                                                               bool some_live, bool some_dead,
                                                               rtx insn, int flags)
{
  rtx y = nullptr;
  if (flags & (life_log_links | life_track_next_uses)) {
    y = s->next_use[first];
    for (int i = first; i <= last; i++)
      s->next_use[i] = nullptr;
  }
  if (flags & life_register_statistics)
    count_set_statistics(s, first, last);
  if (!some_dead) {
    if (flags & life_log_links)
      link_to_next_use(s, y, first, insn);
  } else if (keep_mask) {
  } else if (!some_live) {
    if (flags & life_register_statistics)
      reg_info((uint64_t) first)->death_count++;
    if (flags & life_death_notes)
      add_note(insn, REG_UNUSED, dest);
  } else if (flags & life_death_notes) {
    for (int i = first; i <= last; i++)
      if (!live_p(s, i))
        add_note(insn, REG_UNUSED, hard_reg_in_natural_mode(i));
  }
}

}  // namespace

void mark_one_set(block_propagation_state *s, rtx_code code, rtx reg, rtx cond, rtx insn,
                  int flags)
{
  int first = -1, last = -1, keep_mask = 0;
  /* A MEM reached through an extraction or a SUBREG is stored only in
     part: it ends no earlier store. */
  bool whole_mem = reg->code == MEM;
  switch (rtx_code_of(reg)) {
  case PARALLEL:
    for (int i = rtx_vec_length(reg, 0) - 1; i >= 0; i--)
      if (rtx member = rtx_op(rtx_vec_elt(reg, 0, i), 0))
        mark_one_set(s, code, member, cond, insn, flags);
    return;
  case ZERO_EXTRACT:
  case SIGN_EXTRACT:
  case STRICT_LOW_PART:
    while (reg->code == SUBREG || reg->code == ZERO_EXTRACT || reg->code == SIGN_EXTRACT
           || reg->code == STRICT_LOW_PART)
      reg = rtx_op(reg, 0);
    if (reg->code == REG) {
      keep_mask = live_p(s, reg_number(reg));
      first = reg_number(reg);
      last = first + span_of(first, rtx_mode_of(reg)) - 1;
    }
    break;
  case REG:
    first = reg_number(reg);
    last = first + span_of(first, rtx_mode_of(reg)) - 1;
    break;
  case SUBREG: {
    rtx inner = subreg_inner(reg);
    if (inner->code != REG) {
      reg = inner;
      break;
    }
    int n = reg_number(inner);
    if (n < FIRST_PSEUDO_REGISTER) {
      first = n + subreg_regno_offset(n, rtx_mode_of(inner), subreg_byte(reg), rtx_mode_of(reg));
      last = first + span_of(first, rtx_mode_of(reg)) - 1;
      reg = reg_rtx_for_regno(rtx_mode_of(reg), first);
    } else {
      first = last = n;
      if ((mode_bytes(rtx_mode_of(reg)) + 7) / 8 < (mode_bytes(rtx_mode_of(inner)) + 7) / 8)
        keep_mask = live_p(s, n);
      reg = inner;
    }
    break;
  }
  default: break;
  }
  if (tracking_stores_p(s)) {
    if (reg->code == REG) {
      forget_stores_using(s, reg);
    } else if (reg->code == MEM) {
      if (insn)
        forget_stores_from_increments(s, insn);
      if (whole_mem && code != CLOBBER && !cond && !has_side_effects_p(reg)
          && !rtx_mentioned_in_p(stack_pointer_rtx(), reg))
        record_pending_store(s, normalize_for_alias(reg));
    }
  }
  if (reg->code == REG && !frame_exempt_p(first)) {
    bool some_live = false, some_dead = false;
    for (int i = first; i <= last; i++) {
      bool needed = live_p(s, i);
      if (s->locally_set_regs)
        record_local_sets(s, i, cond);
      if (code != CLOBBER)
        note_set_this_insn(s, i);
      some_live |= needed;
      some_dead |= !needed;
    }
    if (flags & (life_death_notes | life_log_links | life_register_statistics
                 | life_track_next_uses))
      note_register_store(s, reg, first, last, keep_mask, some_live, some_dead, insn, flags);
    if (some_live && first != STACK_POINTER_REG)
      for (int i = first; i <= last; i++)
        if (!(keep_mask >> (i - first) & 1))
          make_dead(s, i);
  } else if (reg->code == REG) {
    if (flags & (life_log_links | life_track_next_uses))
      s->next_use[first] = nullptr;
  } else if (reg->code == SCRATCH && (flags & life_death_notes)) {
    add_note(insn, REG_UNUSED, reg);
  }
}

void mark_set_regs(block_propagation_state *s, rtx x, rtx insn)
{
  rtx cond = nullptr;
  if (insn)
    for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
      if (note_kind_of_list(note) == REG_INC)
        mark_one_set(s, SET, list_value(note), x->code == COND_EXEC ? rtx_op(x, 0) : nullptr,
                     insn, s->flags);
  for (;;)
    switch (rtx_code_of(x)) {
    case SET: case CLOBBER:
      /* Untracked, a store to memory changes nothing: the commonest
         case is settled here, before mark_one_set's dispatch, whose
         indirect jump mispredicts more on a mix of REGs and MEMs. */
      if (set_dest(x)->code != MEM || tracking_stores_p(s))
        mark_one_set(s, rtx_code_of(x), set_dest(x), cond, insn, s->flags);
      return;
    case COND_EXEC:
      cond = rtx_op(x, 0);
      x = rtx_op(x, 1);
      continue;
    case PARALLEL:
      for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--) {
        rtx m = rtx_vec_elt(x, 0, i);
        if (m->code == COND_EXEC) {
          if (cond)
            abort_with_location("flow", __LINE__, "mark_set_regs");
          cond = rtx_op(m, 0);
          rtx body = rtx_op(m, 1);
          if (body->code == SET || body->code == CLOBBER)
            mark_one_set(s, COND_EXEC, set_dest(body), cond, insn, s->flags);
        } else if (m->code == SET || m->code == CLOBBER) {
          mark_one_set(s, rtx_code_of(m), set_dest(m), cond, insn, s->flags);
        }
      }
      return;
    default:
      return;
    }
}

/* Whether the current insn stores each of FIRST .. LAST. */
static bool all_set_this_insn(const block_propagation_state *s, int first, int last)
{
  for (int i = first; i <= last; i++)
    if (!set_this_insn_p(s, i))
      return false;
  return true;
}

/* INSN has a REG_DEAD note for REGNO, which is not live: no such note
   when the insn had none at the start of its walk, since any the walk
   adds are of registers it made live. */
static bool dead_note_p(const block_propagation_state *s, rtx insn, int regno)
{
#if ZORB_CHECKING
  if (s->no_dead_notes && lookup_regno_note(insn, REG_DEAD, regno))
    abort_with_insn("death note of a dead register:", insn, "flow", __LINE__, "dead_note_p");
#endif
  return !s->no_dead_notes && lookup_regno_note(insn, REG_DEAD, regno);
}

void mark_register_use(block_propagation_state *s, rtx reg, rtx, rtx insn)
{
  int first = reg_number(reg);
  int flags = s->flags;
  if (first >= FIRST_PSEUDO_REGISTER) {
    /* A pseudo, the commonest use, is one register: the walk below
       with some_live and some_dead each other's negation. */
    bool dead = !live_p(s, first);
    if (flags & (life_log_links | life_track_next_uses))
      s->next_use[first] = insn;
    reg_info_record *r = nullptr;
    if (flags & life_register_statistics) {
      r = reg_info((uint64_t) first);
      record_home_block(r, s->block);
      r->frequency += block_weight(s);
      r->ref_count++;
    }
    if (!dead)
      return;
    if ((flags & (life_death_notes | life_register_statistics)) && !set_this_insn_p(s, first)) {
      if ((flags & life_death_notes) && !dead_note_p(s, insn, first))
        add_note(insn, REG_DEAD, reg);
      if (r)
        r->death_count++;
    }
    make_live(s, first);
    return;
  }
  int last = first + span_of(first, rtx_mode_of(reg)) - 1;
  bool some_live = false, some_dead = false;
  for (int i = first; i <= last; i++) {
    bool needed = live_p(s, i);
    some_live |= needed;
    some_dead |= !needed;
  }
  if (flags & (life_log_links | life_track_next_uses))
    s->next_use[first] = insn;
  if (flags & life_register_statistics) {
    if (first >= FIRST_PSEUDO_REGISTER) {
      reg_info_record *r = reg_info((uint64_t) first);
      record_home_block(r, s->block);
      r->frequency += block_weight(s);
      r->ref_count++;
    } else if (!((eliminable_register_set >> first & 1)
                 && (first == FRAME_POINTER_REG || first == ARG_POINTER_REG))) {
      note_hard_regs_used(first, last);
    }
  }
  if ((flags & (life_death_notes | life_register_statistics)) && some_dead
      && !all_set_this_insn(s, first, last)) {
    if (last > first)
      for (int i = first; i <= last; i++)
        some_live |= set_this_insn_p(s, i);
    if (!some_live) {
      if ((flags & life_death_notes) && !dead_note_p(s, insn, first))
        add_note(insn, REG_DEAD, reg);
      if (flags & life_register_statistics)
        reg_info((uint64_t) first)->death_count++;
    } else {
      for (int i = first; i <= last; i++)
        if (!live_p(s, i) && !regno_dies_or_set_p(insn, i))
          add_note(insn, REG_DEAD, hard_reg_in_natural_mode(i));
    }
  }
  if (some_dead)
    for (int i = first; i <= last; i++)
      make_live(s, i);
}

/* The codes mark_used_regs returns at without looking further. */
static constexpr auto use_walk_stops =
    rtx_code_set({LABEL_REF, SYMBOL_REF, CONST_INT, CONST_DOUBLE, CONST_VECTOR, CONST, PC, ADDR_VEC,
                  ADDR_DIFF_VEC, PHI});

static inline void note_label_stop(block_propagation_state *s, rtx x)
{
  if (may_hold_label_p(x))
    s->names_label = 1;
}

/* mark_used_regs of a MEM. */
static void mark_used_mem(block_propagation_state *s, rtx x, rtx cond, rtx insn);

/* mark_used_regs of an operand, without a call for one it passes over
   and without its dispatch for a REG or a MEM, the commonest operands:
   the dispatch's one indirect jump mispredicts on a mix of codes. */
static inline void mark_used_operand(block_propagation_state *s, rtx x, rtx cond, rtx insn)
{
  if (!x)
    return;
  if (x->code == REG)
    mark_register_use(s, x, cond, insn);
  else if (x->code == MEM)
    mark_used_mem(s, x, cond, insn);
  else if (!use_walk_stops[x->code])
    mark_used_regs(s, x, cond, insn);
  else
    note_label_stop(s, x);
}

/* mark_used_operand of a MEM's address.  Of (plus X (const_int)) the
   walk would pass over the constant, which names no label, and take X. */
static inline void mark_used_address(block_propagation_state *s, rtx mem, rtx cond, rtx insn)
{
  rtx address = mem_address(mem);
  if (address->code == PLUS && rtx_op(address, 1)->code == CONST_INT)
    address = rtx_op(address, 0);
  mark_used_operand(s, address, cond, insn);
}

static void walk_used_operands(block_propagation_state *s, rtx x, rtx cond, rtx insn)
{
  const char *format = rtx_format_table[x->code];
  for (int i = rtx_length_table[x->code] - 1; i >= 0; i--)
    if (format[i] == 'e') {
      mark_used_operand(s, rtx_op(x, i), cond, insn);
    } else if (format[i] == 'E' && rtx_vec_op(x, i)) {
      rtx_vector *v = rtx_vec_op(x, i);
      for (int j = 0; j < v->count; j++)
        mark_used_operand(s, v->elem[j], cond, insn);
    }
}

/* A SET's destination and source as uses; false when the generic walk
   must take the whole SET. */
static bool mark_used_in_set(block_propagation_state *s, rtx x, rtx cond, rtx insn)
{
  rtx dest = set_dest(x);
  if (dest->code == MEM) {
    mark_used_address(s, dest, cond, insn);
    mark_used_operand(s, set_src(x), cond, insn);
    return true;
  }
  bool mark_dest = false;
  rtx inner = dest;
  while (inner->code == STRICT_LOW_PART || inner->code == ZERO_EXTRACT
         || inner->code == SIGN_EXTRACT || inner->code == SUBREG) {
    if (inner->code != SUBREG
        || (mode_bytes(rtx_mode_of(subreg_inner(inner))) + 7) / 8
               > (mode_bytes(rtx_mode_of(inner)) + 7) / 8)
      mark_dest = true;
    inner = rtx_op(inner, 0);
  }
  if ((inner->code == PARALLEL && rtx_mode_of(inner) == BLKmode)
      || (inner->code == REG && !frame_exempt_p(reg_number(inner)))) {
    /* A destination not walked is a REG, a SUBREG of one, or a
       PARALLEL, which is taken to name a label. */
    if (inner->code == PARALLEL && !mark_dest)
      s->names_label = 1;
    if (mark_dest)
      mark_used_regs(s, dest, cond, insn);
    mark_used_operand(s, set_src(x), cond, insn);
    return true;
  }
  return false;
}

static void mark_used_mem(block_propagation_state *s, rtx x, rtx cond, rtx insn)
{
  if (tracking_stores_p(s)) {
    rtx address = mem_address(x);
    if (!(address->code == SYMBOL_REF && address->unchanging))
      forget_stores_if(s, x, read_sees_store_p);
    if (insn)
      forget_stores_from_increments(s, insn);
  }
  mark_used_address(s, x, cond, insn);
}

void mark_used_regs(block_propagation_state *s, rtx x, rtx cond, rtx insn)
{
  if (!x)
    return;
  switch (rtx_code_of(x)) {
  case LABEL_REF:
  case SYMBOL_REF:
  case CONST_INT:
  case CONST_DOUBLE:
  case CONST_VECTOR:
  case CONST:
  case PC:
  case ADDR_VEC:
  case ADDR_DIFF_VEC:
  case PHI: return note_label_stop(s, x);
  case REG:
    mark_register_use(s, x, cond, insn);
    return;
  case SUBREG:
    if (subreg_inner(x)->code == REG)
      mark_register_use(s, subreg_inner(x), cond, insn);
    else
      mark_used_operand(s, subreg_inner(x), cond, insn);
    return;
  case CLOBBER:
    if (rtx_op(x, 0)->code == MEM) {
      /* A clobber of all memory (an asm's) may read any of it. */
      if (rtx_mode_of(rtx_op(x, 0)) == BLKmode && tracking_stores_p(s))
        forget_all_stores(s);
      mark_used_address(s, rtx_op(x, 0), cond, insn);
    }
    return;
  case MEM: mark_used_mem(s, x, cond, insn); return;
  case ASM_OPERANDS:
    /* Any asm, volatile or not, may read memory its operands do not
       show. */
    forget_all_stores(s);
    break;
  case ASM_INPUT:
  case UNSPEC_VOLATILE:
  case TRAP_IF: forget_all_stores(s); break;
  case SET:
    if (mark_used_in_set(s, x, cond, insn))
      return;
    break;
  case COND_EXEC:
    if (cond)
      abort_with_location("flow", __LINE__, "mark_used_regs");
    mark_used_regs(s, rtx_op(x, 0), nullptr, insn);
    mark_used_regs(s, rtx_op(x, 1), rtx_op(x, 0), insn);
    return;
  default:
    break;
  }
  walk_used_operands(s, x, cond, insn);
}

/* The register stored to DEST is dead after the store. */
static bool register_result_unused_p(block_propagation_state *s, rtx dest)
{
  while (dest->code == SUBREG || dest->code == STRICT_LOW_PART || dest->code == ZERO_EXTRACT)
    dest = rtx_op(dest, 0);
  if (dest->code != REG)
    return false;
  int r = reg_number(dest);
  for (int i = r; i < r + span_of(r, rtx_mode_of(dest)); i++)
    if (live_p(s, i))
      return false;
  if (r < FIRST_PSEUDO_REGISTER && global_register_flags[r])
    return false;
  return r != STACK_POINTER_REG && !frame_exempt_p(r);
}

/* A store to a register is looked at first: most are live, and then the
   source's volatility does not matter. */
int insn_result_unused_p(block_propagation_state *s, rtx x, int call_ok)
{
  switch (rtx_code_of(x)) {
  case SET: {
    rtx src = set_src(x);
    rtx dest = set_dest(x);
    if (dest->code != MEM)
      return register_result_unused_p(s, dest)
             && (src->code == CALL ? call_ok : !mentions_volatile_p(src));
    /* Untracked, a store is never dead: the source need not be walked. */
    if (!tracking_stores_p(s))
      return 0;
    if (src->code == CALL ? !call_ok : mentions_volatile_p(src) != 0)
      return 0;
    /* Dead when a later store in the block covers the same bytes with
       nothing reading them between. */
    if (dest->volatil || rtx_mode_of(dest) == BLKmode || has_side_effects_p(x))
      return 0;
    rtx canonical = normalize_for_alias(dest);
    for (rtx node = s->pending_stores; node; node = list_next(node)) {
      rtx m = list_value(node);
      if (write_after_read_conflict_p(dest, m)
          && rtx_equal_p(mem_address(m), mem_address(canonical))
          && mode_bytes(rtx_mode_of(m)) >= mode_bytes(rtx_mode_of(dest)))
        return 1;
    }
    return 0;
  }
  case PARALLEL:
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--) {
      rtx m = rtx_vec_elt(x, 0, i);
      if (m->code != CLOBBER && m->code != USE && !insn_result_unused_p(s, m, call_ok))
        return 0;
    }
    return 1;
  case CLOBBER: {
    rtx r = rtx_op(x, 0);
    return r->code == REG && reg_number(r) >= FIRST_PSEUDO_REGISTER
           && !live_p(s, reg_number(r));
  }
  default:
    return 0;
  }
}

static bool stack_depressed_return_p(void)
{
  function_record *f = current_function_record;
  tree type = f && f->declaration ? f->declaration->type : nullptr;
  return type && type->code == FUNCTION_TYPE && type->typ.no_force_blk_flag;
}

/* BB returns from the function: no successor, or only the exit without
   an exception return. */
static bool leaves_function_p(basic_block bb)
{
  edge e = bb->successors;
  if (!e)
    return true;
  return !e->next_succ && e->dest_block == exit_block
         && !(current_function_record && current_function_record->eh_return_called);
}

/* The frame dies with the return: every store of BB to a frame slot is
   dead unless something in BB reads it after. */
static void seed_frame_stores(block_propagation_state *s)
{
  for (rtx insn = s->block->last_insn; insn && insn != s->block->first_insn;
       insn = insn_prev(insn)) {
    if (insn->code != INSN)
      continue;
    rtx set = single_set_of(insn);
    if (!set || set_dest(set)->code != MEM)
      continue;
    rtx mem = normalize_for_alias(set_dest(set));
    if (mem->unchanging)
      continue;
    rtx address = mem_address(mem);
    if (address->code == PLUS && rtx_op(address, 1)->code == CONST_INT)
      address = rtx_op(address, 0);
    if (address->code == REG && reg_number(address) == FRAME_POINTER_REG)
      record_pending_store(s, mem);
  }
}

/* Whether a store to a frame slot may exist.  Such a store needs a
   slot: none before the function's first slot (its frame only grows),
   and none after reload, which eliminates the frame pointer into the
   hard frame pointer or the stack pointer.  Without a function record
   (a hand-built chain) the frame is unknown. */
static bool frame_slots_possible_p(void)
{
  return !reload_finished && (!current_function_record || current_frame_size() != 0);
}

/* seed_frame_stores where a frame store may exist.  Where none may, the
   checking build walks the block all the same and checks that the walk
   finds none. */
static void seed_frame_stores_if_any(block_propagation_state *s)
{
  if (frame_slots_possible_p()) {
    seed_frame_stores(s);
    return;
  }
#if ZORB_CHECKING
  seed_frame_stores(s);
  if (s->pending_stores)
    abort_with_insn("frame store without a frame slot:", s->block->first_insn, "flow", __LINE__,
                    "seed_frame_stores_if_any");
#endif
}

/* S, zeroed, set up for BB with SET_THIS_INSN as its per-insn set. */
static void init_block_propagation(block_propagation_state *s, bitmap *set_this_insn,
                                   basic_block bb, register_set live, register_set local,
                                   register_set cond, int flags)
{
  s->block = bb;
  s->live = live;
  s->set_this_insn = bitmap_init_head(set_this_insn);
  s->set_count = 0;
  s->locally_set_regs = local;
  s->conditionally_set_regs = cond;
  s->flags = flags;
  s->weight = weight_of_block(bb);
  if (flags & (life_log_links | life_track_next_uses))
    s->next_use = (rtx *) calloc_or_exit((size_t) reg_number_limit(), sizeof(rtx));
  if (leaves_function_p(bb) && tracking_stores_p(s) && !stack_depressed_return_p())
    seed_frame_stores_if_any(s);
}

/* What init_block_propagation took, given back; S itself stays. */
static void finish_block_propagation(block_propagation_state *s)
{
  release_expr_list(&s->pending_stores);
  bitmap_make_empty(s->set_this_insn);
  free(s->next_use);
}

block_propagation_state *start_block_propagation(basic_block bb, register_set live,
                                                 register_set local, register_set cond, int flags)
{
  auto *s = (block_propagation_state *) calloc_or_exit(1, sizeof(block_propagation_state));
  init_block_propagation(s, (bitmap *) malloc_or_exit(sizeof(bitmap)), bb, live, local, cond,
                         flags);
  return s;
}

void end_block_propagation(block_propagation_state *s)
{
  finish_block_propagation(s);
  free(s->set_this_insn);
  free(s);
}

static void delete_dead_insn_in_block(basic_block bb, rtx insn)
{
  bool was_last = insn == bb->last_insn;
  delete_insn(insn);
  if (was_last)
    purge_dead_edges(bb);
}

/* mark_one_set of a CLOBBER of hard register R in its natural mode,
   without making the REG: with no pending store, no death notes and no
   statistics, the REG itself is never looked at or kept. */
static void clobber_hard_reg_at_call(block_propagation_state *s, int r, rtx cond, rtx insn,
                                     int flags)
{
  int last = r + span_of(r, register_raw_mode[r]) - 1;
  if (frame_exempt_p(r)) {
    if (flags & (life_log_links | life_track_next_uses))
      s->next_use[r] = nullptr;
    return;
  }
  bool some_live = false, some_dead = false;
  for (int i = r; i <= last; i++) {
    bool needed = live_p(s, i);
    record_local_sets(s, i, cond);
    some_live |= needed;
    some_dead |= !needed;
  }
  if (flags & (life_log_links | life_track_next_uses))
    note_register_store(s, nullptr, r, last, 0, some_live, some_dead, insn, flags);
  if (some_live && r != STACK_POINTER_REG)
    for (int i = r; i <= last; i++)
      make_dead(s, i);
}

static void mark_call_effects(block_propagation_state *s, rtx insn, rtx pattern)
{
  rtx cond = pattern->code == COND_EXEC ? rtx_op(pattern, 0) : nullptr;
  /* Every call ends the pending stores, a const or pure one too: a pure
     callee reads memory, and any callee reads its stack arguments. */
  forget_all_stores(s);
  for (rtx u = call_usage(insn); u; u = list_next(u))
    if (list_value(u)->code == CLOBBER)
      mark_one_set(s, CLOBBER, rtx_op(list_value(u), 0), cond, insn, s->flags);
  int flags = s->flags & ~(life_death_notes | life_register_statistics);
  /* Without local sets or next uses to record, the clobber of a register
     none of whose words is live now changes nothing: such a register is
     passed over by the live set's first word (the clobbers only remove
     registers from it). */
  static_assert(FIRST_PSEUDO_REGISTER <= 64, "the hard registers fit the first word");
  if (s->locally_set_regs && !s->pending_stores && !cond
      && !(flags & (life_log_links | life_track_next_uses))) {
    /* What the walk below does then, a word at a time: every clobbered
       register not exempt goes into the local sets, and the live ones
       but the stack pointer die (the order does not matter). */
    hard_reg_set recorded = 0, killed = 0;
    for (hard_reg_set todo = call_clobbered_set; todo; todo &= todo - 1) {
      int r = __builtin_ctzll(todo);
      if (frame_exempt_p(r))
        continue;
      hard_reg_set words = (((hard_reg_set) 1 << span_of(r, register_raw_mode[r])) - 1) << r;
      recorded |= words;
      if (r != STACK_POINTER_REG)
        killed |= words;
    }
    record_local_hard_sets(s, recorded);
    bitmap_block *first = s->live->first;
    for (hard_reg_set k = first && first->index == 0 ? killed & first->bits[0] : 0; k; k &= k - 1)
      make_dead(s, __builtin_ctzll(k));
    return;
  }
  uint64_t live = ~(uint64_t) 0;
  if (!s->locally_set_regs && !(flags & (life_log_links | life_track_next_uses)))
    live = s->live->first && s->live->first->index == 0 ? s->live->first->bits[0] : 0;
  /* The clobbered registers in ascending order, as a walk of all of
     them would take them.  With no store pending at R and no register
     from R up live, every later step would find the same and do
     nothing. */
  for (hard_reg_set todo = call_clobbered_set; todo; todo &= todo - 1) {
    int r = __builtin_ctzll(todo);
    if (s->pending_stores) {
      mark_one_set(s, CLOBBER, hard_reg_in_natural_mode(r), cond, insn, flags);
      continue;
    }
    if (!(live >> r))
      break; /* nothing from R up is live: the rest are no-ops */
    uint64_t words = (((uint64_t) 1 << span_of(r, register_raw_mode[r])) - 1) << r;
    if (live & words)
      clobber_hard_reg_at_call(s, r, cond, insn, flags);
  }
}

static void mark_call_uses(block_propagation_state *s, rtx insn, rtx pattern)
{
  rtx cond = pattern->code == COND_EXEC ? rtx_op(pattern, 0) : nullptr;
  for (rtx u = call_usage(insn); u; u = list_next(u))
    if (list_value(u)->code == USE)
      mark_used_regs(s, rtx_op(list_value(u), 0), cond, insn);
  make_live(s, STACK_POINTER_REG);
  /* The flags eight at a time: there is rarely a global register. */
  for (int base = 0; base < FIRST_PSEUDO_REGISTER; base += 8) {
    int n = std::min(8, FIRST_PSEUDO_REGISTER - base);
    uint64_t any = 0;
    memcpy(&any, &global_register_flags[base], (size_t) n);
    if (any)
      for (int r = base; r < base + n; r++)
        if (global_register_flags[r])
          mark_register_use(s, hard_reg_in_natural_mode(r), cond, insn);
  }
}

static void add_to_each_live(register_set live, int reg_info_record::*field)
{
  bitmap_iterator it;
  uint32_t r;
  for (bitmap_iter_init(&it, live, 0); bitmap_iter_next(&it, &r);)
    reg_info(r)->*field += 1;
}

label_free_insn_marks life_label_free_marks;

static size_t label_free_mark_bytes(int32_t limit)
{
  return (size_t) (limit + 63) / 64 * sizeof(uint64_t);
}

void start_label_free_marks(void)
{
  label_free_insn_marks *m = &life_label_free_marks;
  int32_t limit = insn_uid_limit();
  int32_t words = (limit + 63) / 64;
  if (words > m->capacity) {
    free(m->words);
    m->capacity = std::max(words, 2 * m->capacity);
    m->words = (uint64_t *) malloc_or_exit((size_t) m->capacity * sizeof(uint64_t));
  }
  m->limit = limit;
  memset(m->words, 0, label_free_mark_bytes(limit));
}

void clear_label_free_marks(void)
{
  if (life_label_free_marks.limit)
    memset(life_label_free_marks.words, 0, label_free_mark_bytes(life_label_free_marks.limit));
}

void stop_label_free_marks(void)
{
  life_label_free_marks.limit = 0;
}

/* INSN copies the value of a library-call block whose first insn is
   RETVAL's; the call is dead too when the register it sets is. */
static int libcall_result_unused_p(block_propagation_state *s, rtx retval, rtx insn)
{
  rtx set = single_set_of(insn);
  if (!set || set_src(set)->code != REG)
    return 1;
  rtx call = list_value(retval);
  while (call != insn && call->code != CALL_INSN)
    call = insn_next(call);
  if (call == insn)
    return 0;
  rtx pattern = insn_pattern(call);
  if (pattern->code == PARALLEL) {
    rtx found = nullptr;
    for (int i = rtx_vec_length(pattern, 0) - 1; i >= 0 && !found; i--) {
      rtx m = rtx_vec_elt(pattern, 0, i);
      if (m->code == SET && set_src(m)->code == CALL)
        found = m;
    }
    if (!found)
      return 0;
    pattern = found;
  }
  return insn_result_unused_p(s, pattern, 1);
}

/* Deletes the whole library-call block ending at INSN; returns the insn
   before it. */
static rtx delete_dead_libcall_block(rtx insn, rtx retval)
{
  rtx first = list_value(retval);
  rtx before = insn_prev(first);
  delete_insn_range(first, insn);
  return before;
}

/* insn_result_unused_p (S, PATTERN, 0), without the call for the
   commonest stores: one to a live pseudo, whose source does not matter
   then, and one to memory while no store is tracked. */
static inline bool insn_dead_p(block_propagation_state *s, rtx pattern)
{
  if (pattern->code == SET) {
    rtx dest = set_dest(pattern);
    if (dest->code == MEM && !tracking_stores_p(s))
      return false;
    if (dest->code == REG && reg_number(dest) >= FIRST_PSEUDO_REGISTER
        && live_p(s, reg_number(dest)))
      return false;
  }
  return insn_result_unused_p(s, pattern, 0);
}

/* propagate_one_insn of INSN, whose REG_RETVAL note is RETVAL (or null). */
static rtx propagate_insn_with_retval(block_propagation_state *s, rtx insn, rtx retval)
{
  rtx prev = insn_prev(insn);
  if (!rtl_insn_code_p(insn))
    return prev;
  rtx pattern = insn_pattern(insn);
  int flags = s->flags;
  bool dead = (flags & life_scan_dead_code) && insn_dead_p(s, pattern);
  bool libcall_dead = dead && retval && libcall_result_unused_p(s, retval, insn);
  if ((flags & life_delete_dead_insns) && dead) {
    if (reload_finished && !stack_depressed_return_p()
        && (insn_in_prologue_or_epilogue(insn) || insn_in_sibcall_epilogue(insn))
        && !lookup_insn_note(insn, REG_MAYBE_DEAD, nullptr))
      abort_with_insn("Attempt to delete prologue/epilogue insn:", insn, "flow", __LINE__,
                      "propagate_one_insn");
    mark_set_regs(s, pattern, insn);
    if (libcall_dead)
      return delete_dead_libcall_block(insn, retval);
    if (retval)
      if (rtx n = lookup_insn_note(list_value(retval), REG_LIBCALL, nullptr))
        remove_note(list_value(retval), n);
    if (rtx libcall = lookup_insn_note(insn, REG_LIBCALL, nullptr))
      if (rtx n = lookup_insn_note(list_value(libcall), REG_RETVAL, nullptr))
        remove_note(list_value(libcall), n);
    delete_dead_insn_in_block(s->block, insn);
    return prev;
  }
  forget_sets_this_insn(s);
  if (libcall_dead) {
    /* The block's insns are skipped: its arguments do not become live. */
    mark_set_regs(s, pattern, insn);
    note_label_free_insn(insn, false);
    return insn_prev(list_value(retval));
  }
  /* The stack pointer's REG is looked up only for a store to it. */
  rtx dest = pattern->code == SET ? set_dest(pattern) : nullptr;
  rtx sp = dest && dest->code == REG && reg_number(dest) == STACK_POINTER_REG
               ? reg_rtx_for_regno(DImode, STACK_POINTER_REG)
               : nullptr;
  bool sp_adjust = sp && dest == sp && set_src(pattern)->code == PLUS
                   && rtx_op(set_src(pattern), 0) == sp
                   && rtx_op(set_src(pattern), 1)->code == CONST_INT;
  /* A stack adjustment, (set sp (plus sp const_int)), names no label. */
  bool label_free = sp_adjust;
  if (!sp_adjust) {
    if (insn->code == CALL_INSN && (flags & life_register_statistics))
      add_to_each_live(s->live, &reg_info_record::calls_crossed);
    mark_set_regs(s, pattern, insn);
    if (insn->code == CALL_INSN)
      mark_call_effects(s, insn, pattern);
    if (!dead) {
      s->names_label = 0;
      /* A SET, the commonest pattern, as mark_used_regs takes it. */
      if (pattern->code != SET)
        mark_used_regs(s, pattern, nullptr, insn);
      else if (!mark_used_in_set(s, pattern, nullptr, insn))
        walk_used_operands(s, pattern, nullptr, insn);
      label_free = !s->names_label;
    }
    if (flags & life_note_equivalence_uses) {
      rtx note = lookup_insn_note(insn, REG_EQUAL, nullptr);
      if (!note)
        note = lookup_insn_note(insn, REG_EQUIV, nullptr);
      if (note)
        mark_used_regs(s, list_value(note), nullptr, insn);
    }
    if (!dead && insn->code == CALL_INSN)
      mark_call_uses(s, insn, pattern);
  }
  note_label_free_insn(insn, label_free);
  if (s->lengths_by_entry)
    s->counted++;
  else if (flags & life_register_statistics)
    add_to_each_live(s->live, &reg_info_record::live_length);
  return prev;
}

rtx propagate_one_insn(block_propagation_state *s, rtx insn)
{
  s->no_dead_notes = 0;
  return propagate_insn_with_retval(s, insn, lookup_insn_note(insn, REG_RETVAL, nullptr));
}

/* FIRST, FIRST's successors up to LAST, or LAST include INSN. */
static bool insn_range_contains(rtx first, rtx last, rtx insn)
{
  for (rtx i = first; i; i = insn_next(i)) {
    if (i == insn)
      return true;
    if (i == last)
      break;
  }
  return false;
}

int propagate_block_liveness(basic_block bb, register_set live, register_set local,
                             register_set cond, int flags)
{
  /* A local state: no allocation for each block walked. */
  block_propagation_state state = {};
  bitmap set_this_insn;
  block_propagation_state *s = &state;
  init_block_propagation(s, &set_this_insn, bb, live, local, cond, flags);
  bitmap_iterator it;
  uint32_t r;
  if (flags & life_register_statistics) {
    s->lengths_by_entry = 1;
    for (bitmap_iter_init(&it, live, 0); bitmap_iter_next(&it, &r);)
      reg_info(r)->block = -2;
  }
  int deleted = 0;
  rtx first = bb->first_insn;
  for (rtx insn = bb->last_insn; insn;) {
    /* One walk of the notes finds the first REG_RETVAL and whether
       there is a REG_SETJMP or a REG_DEAD. */
    rtx retval = nullptr;
    bool setjmp = false, dead_notes = !insn_class_p(insn);
    if (!dead_notes)
      for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
        if (note->mode == REG_RETVAL && !retval)
          retval = note;
        else if (note->mode == REG_SETJMP)
          setjmp = true;
        else if (note->mode == REG_DEAD)
          dead_notes = true;
      }
    s->no_dead_notes = !dead_notes;
    if ((flags & life_register_statistics) && insn->code == CALL_INSN && setjmp)
      bitmap_operation(setjmp_live_registers, setjmp_live_registers, live, BITMAP_OR);
    rtx before = insn_prev(insn);
    bool first_in_libcall = retval && insn_range_contains(list_value(retval), insn, first);
    rtx prev = propagate_insn_with_retval(s, insn, retval);
    if (prev ? insn_next(prev) != insn : current_first_insn() != insn)
      deleted = 1;
    if (insn == first || (first_in_libcall && prev != before))
      break;
    insn = prev;
  }
  if (s->lengths_by_entry)
    for (bitmap_iter_init(&it, live, 0); bitmap_iter_next(&it, &r);)
      reg_info(r)->live_length += s->counted;
  finish_block_propagation(s);
  return deleted;
}
