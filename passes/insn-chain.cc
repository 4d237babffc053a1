/* passes/insn-chain.cc: the insn chain that reload walks, one entry per
   insn and label with the registers live across it and those it kills or
   sets, and the renaming of eliminated registers in the block live sets. */
#include "passes/passes.h"
#include "base/base.h"

insn_chain *insn_chain_head;
insn_chain *free_insn_chain_entries;
insn_chain *asm_free_insn_chain;
hard_reg_set eliminable_hard_registers;

/* The running live set of the walk; exists only during build_insn_chain. */
static bitmap tracked_live_head;
static register_set tracked_live_registers;

/* An entry and the heads of its two sets, made in one piece. */
struct insn_chain_block {
  insn_chain entry;
  bitmap sets[2];
};

/* A live_across head made apart from its entry: build_insn_chain gives
   one only to an entry whose set differs from the one before; a run of
   entries whose sets came out equal shares the head of the first.  A
   shared head is listed, so that its blocks can be given back without a
   walk over the chain. */
struct live_set_head {
  bitmap head;
  live_set_head *next;
};
static live_set_head *shared_live_sets;

/* An entry of build_insn_chain and its died_or_set head.  The checking
   build keeps in COPY, while the entry's live_across is shared, the set
   the entry would have had alone. */
struct built_chain_block {
  insn_chain entry;
  bitmap died;
#if ZORB_CHECKING
  bitmap copy;
#endif
};

/* The heads given to entries after build_insn_chain, when one that
   shared needs a set of its own again.  They come from malloc: the
   reload obstack is cut back to a mark after every iteration of reload,
   and such a head can be made above it. */
static live_set_head *late_live_sets;

/* An empty head of a set of its own for C's live_across; LATE: after
   build_insn_chain. */
static void give_own_live_set(insn_chain *c, bool late)
{
  live_set_head *h;
  if (late) {
    h = (live_set_head *) malloc_or_exit(sizeof(live_set_head));
    h->next = late_live_sets;
    late_live_sets = h;
  } else {
    h = (live_set_head *) obstack_alloc(&reload_obstack, sizeof(live_set_head));
  }
  c->live_across = bitmap_init_head(&h->head);
}

insn_chain *allocate_insn_chain_entry(void)
{
  insn_chain *c = free_insn_chain_entries;
  if (c) {
    free_insn_chain_entries = c->next;
    if (c->flags & insn_chain_shared_live)
      give_own_live_set(c, true);
  } else {
    insn_chain_block *block =
        (insn_chain_block *) obstack_alloc(&reload_obstack, sizeof(insn_chain_block));
    c = &block->entry;
    c->live_across = bitmap_init_head(&block->sets[0]);
    c->died_or_set = bitmap_init_head(&block->sets[1]);
  }
  c->flags = 0;
  return c;
}

/* A new entry of build_insn_chain, without a live_across head yet. */
static insn_chain *allocate_built_entry(void)
{
  built_chain_block *block =
      (built_chain_block *) obstack_alloc(&reload_obstack, sizeof(built_chain_block));
  insn_chain *c = &block->entry;
  c->live_across = nullptr;
  c->died_or_set = bitmap_init_head(&block->died);
#if ZORB_CHECKING
  bitmap_init_head(&block->copy);
#endif
  c->flags = 0;
  return c;
}

/* A pseudo that allocation gave a hard register. */
static bool pseudo_allocated_p(int regno)
{
  return assigned_hard_reg && (uint64_t) regno < register_info_count
         && assigned_hard_reg[regno] >= 0;
}

static bool hard_reg_in_set_p(hard_reg_set set, int regno)
{
  return (set >> regno) & 1;
}

/* Restarts the tracked set from the live-at-start set of BB. */
static void start_block_live_set(basic_block bb)
{
  if (!bb->live_at_start)
    abort_here("global");
  bitmap_make_empty(tracked_live_registers);
  bitmap_iterator it;
  uint32_t regno;
  for (bitmap_iter_init(&it, bb->live_at_start, 0); bitmap_iter_next(&it, &regno);) {
    bool keep = regno < (uint32_t) FIRST_PSEUDO_REGISTER
                    ? !hard_reg_in_set_p(eliminable_hard_registers, (int) regno)
                    : pseudo_allocated_p((int) regno);
    if (keep)
      bitmap_add_bit(tracked_live_registers, regno);
  }
}

/* Every hard register that REG spans enters (LIVE) or leaves the tracked
   set; those not fixed enter DIED_OR_SET. */
static void mark_hard_reg_span(rtx reg, register_set died_or_set, bool live)
{
  int regno = reg_number(reg);
  int end = regno + ix86_hard_regno_nregs(regno, rtx_mode_of(reg));
  for (int r = regno; r < end; r++) {
    if (live)
      bitmap_add_bit(tracked_live_registers, (uint32_t) r);
    else
      bitmap_remove_bit(tracked_live_registers, (uint32_t) r);
    if (!fixed_register_flags[r])
      bitmap_add_bit(died_or_set, (uint32_t) r);
  }
}

/* REG dies (a REG_DEAD or REG_UNUSED note) in the insn of DIED_OR_SET. */
static void mark_reg_dying(rtx reg, register_set died_or_set)
{
  int regno = reg_number(reg);
  if (regno >= FIRST_PSEUDO_REGISTER) {
    bitmap_remove_bit(tracked_live_registers, (uint32_t) regno);
    if (pseudo_allocated_p(regno))
      bitmap_add_bit(died_or_set, (uint32_t) regno);
    return;
  }
  mark_hard_reg_span(reg, died_or_set, false);
}

/* Store callback: the destination DEST becomes live; DATA is the entry's
   died_or_set. */
static void mark_reg_born(rtx dest, rtx, void *data)
{
  register_set died_or_set = (register_set) data;
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code != REG)
    return;
  int regno = reg_number(dest);
  if (regno >= FIRST_PSEUDO_REGISTER) {
    if (pseudo_allocated_p(regno)) {
      bitmap_add_bit(tracked_live_registers, (uint32_t) regno);
      bitmap_add_bit(died_or_set, (uint32_t) regno);
    }
    return;
  }
  mark_hard_reg_span(dest, died_or_set, true);
}

/* Marks dying the register of every KIND note of INSN whose datum is a
   REG; whether a note of kind OTHER has a REG datum.  *LABEL_SEEN, when
   asked for, tells whether INSN has a REG_LABEL note. */
static bool mark_note_deaths(rtx insn, reg_note_kind kind, register_set died_or_set,
                             reg_note_kind other, bool *label_seen = nullptr)
{
  bool other_seen = false;
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    reg_note_kind k = note_kind_of_list(note);
    if (k != kind && k != other) {
      if (k == REG_LABEL && label_seen)
        *label_seen = true;
      continue;
    }
    if (list_value(note)->code != REG)
      continue;
    if (k == kind)
      mark_reg_dying(list_value(note), died_or_set);
    else
      other_seen = true;
  }
  return other_seen;
}

/* C's live_across becomes the tracked set.  When that equals the set of
   the entry before, C shares it (see insn_chain_shared_live); the checking
   build still keeps the copy C would have had, which the final walk
   compares with the shared set. */
static void record_live_across(insn_chain *c)
{
  insn_chain *prev = c->prev;
  if (!prev || !bitmap_same_p(prev->live_across, tracked_live_registers)) {
    give_own_live_set(c, false);
    bitmap_assign(c->live_across, tracked_live_registers);
    return;
  }
  if (!(prev->flags & insn_chain_shared_live)) {
    /* The head of PREV, made by give_own_live_set, becomes the shared one. */
    live_set_head *h = (live_set_head *) prev->live_across;
    h->next = shared_live_sets;
    shared_live_sets = h;
    prev->flags |= insn_chain_shared_live;
#if ZORB_CHECKING
    bitmap_assign(checked_live_copy(prev), prev->live_across);
#endif
  }
#if ZORB_CHECKING
  bitmap_assign(checked_live_copy(c), tracked_live_registers);
#endif
  c->live_across = prev->live_across;
  c->flags |= insn_chain_shared_live;
}

void unshare_live_across(insn_chain *c)
{
  if (!(c->flags & insn_chain_shared_live))
    return;
  register_set shared = c->live_across;
  give_own_live_set(c, true);
  bitmap_assign(c->live_across, shared);
  c->flags &= (uint8_t) ~insn_chain_shared_live;
#if ZORB_CHECKING
  bitmap_make_empty(checked_live_copy(c));
#endif
}

void release_entry_live_across(insn_chain *c)
{
  if (!(c->flags & insn_chain_shared_live)) {
    bitmap_make_empty(c->live_across);
    return;
  }
#if ZORB_CHECKING
  if (!bitmap_same_p(checked_live_copy(c), c->live_across))
    abort_with_location("global", __LINE__, "build_insn_chain");
  bitmap_make_empty(checked_live_copy(c));
#endif
}

/* Frees the heads made after build_insn_chain, giving back their sets'
   blocks first when EMPTY_SETS. */
static void free_late_live_sets(bool empty_sets)
{
  while (live_set_head *h = late_live_sets) {
    late_live_sets = h->next;
    if (empty_sets)
      bitmap_make_empty(&h->head);
    free(h);
  }
}

void release_shared_live_sets(void)
{
  for (live_set_head *h = shared_live_sets; h; h = h->next)
    bitmap_make_empty(&h->head);
  shared_live_sets = nullptr;
  free_late_live_sets(true);
}

#if ZORB_CHECKING
register_set checked_live_copy(insn_chain *c)
{
  return &((built_chain_block *) c)->copy;
}
#endif

/* Fills the live sets of the entry C of a real insn or a label.  The
   notes are walked for the REG_UNUSED ones again only when the first
   walk saw one; it flags the entry of an insn with a REG_LABEL note. */
static void record_insn_life(insn_chain *c)
{
  rtx insn = c->insn;
  if (!rtl_insn_code_p(insn)) {
    record_live_across(c);
    return;
  }
  bool labels = false;
  bool unused = mark_note_deaths(insn, REG_DEAD, c->died_or_set, REG_UNUSED, &labels);
  if (labels)
    c->flags |= insn_chain_label_notes;
  record_live_across(c);
  for_each_store(insn_pattern(insn), mark_reg_born, c->died_or_set);
  if (unused)
    mark_note_deaths(insn, REG_UNUSED, c->died_or_set, REG_UNUSED);
}

/* After the last block only USEs and jump tables directly after their
   jump may follow. */
static void check_insns_after_last_block(rtx insn, rtx last_real)
{
  for (; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    rtx_code code = (rtx_code) insn_pattern(insn)->code;
    bool table = (code == ADDR_VEC || code == ADDR_DIFF_VEC) && last_real
                 && last_real->code == JUMP_INSN;
    if (code != USE && !table)
      abort_with_location("global", 1901, "build_insn_chain");
    last_real = insn;
  }
}

void build_insn_chain(rtx first)
{
  insn_chain **tail = &insn_chain_head;
  insn_chain *prev = nullptr;
  int b = 0;
  rtx last_real = nullptr;
  bool asm_seen = false;
  /* The lists of a chain never released (a unit test's) are forgotten;
     the blocks of its sets may be gone already. */
  shared_live_sets = nullptr;
  free_late_live_sets(false);
  tracked_live_registers = bitmap_init_head(&tracked_live_head);
  rtx insn = n_basic_blocks > 0 ? first : nullptr;
  for (; insn; insn = insn_next(insn)) {
    /* The insns of a long function lie apart in memory: the next is
       fetched while this one is recorded. */
    if (rtx next = insn_next(insn))
      __builtin_prefetch(next);
    basic_block bb = basic_block_at(b);
    if (insn == bb->first_insn)
      start_block_live_set(bb);
    if (insn->code != NOTE && insn->code != BARRIER) {
      insn_chain *c = allocate_built_entry();
      c->prev = prev;
      *tail = c;
      tail = &c->next;
      c->insn = insn;
      c->block = b;
      record_insn_life(c);
      prev = c;
    }
    if (rtl_insn_code_p(insn)) {
      last_real = insn;
      rtx pattern = insn_pattern(insn); /* read by record_insn_life */
      asm_seen |= pattern->code == PARALLEL && asm_operand_count(pattern) >= 0;
    }
    if (insn == bb->last_insn && ++b == n_basic_blocks)
      break;
  }
  /* Without blocks the whole list lies after the last one. */
  rtx rest = insn ? insn_next(insn) : n_basic_blocks > 0 ? nullptr : first;
  check_insns_after_last_block(rest, last_real);
  bitmap_make_empty(tracked_live_registers);
  tracked_live_registers = nullptr;
  *tail = nullptr;
  asm_free_insn_chain = asm_seen ? nullptr : insn_chain_head;
}

void substitute_reg_in_live_sets(int from, int to)
{
  for (int b = 0; b < n_basic_blocks; b++) {
    register_set live = basic_block_at(b)->live_at_start;
    if (live && bitmap_member_p(live, (uint32_t) from)) {
      bitmap_remove_bit(live, (uint32_t) from);
      bitmap_add_bit(live, (uint32_t) to);
    }
  }
}
