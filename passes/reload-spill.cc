/* passes/reload-spill.cc: spill registers chosen insn by insn, cheapest
   first by the frequency of the pseudos that must move, and the spills
   carried out at the end of each iteration of reload's main loop. */
#include "passes/reload-internal.h"
#include "base/base.h"

#include <climits>
#include <initializer_list>
#include <cstdlib>
#include <cstring>

hard_reg_set never_spill_regs;
hard_reg_set spill_regs_in_use;
int16_t spill_reg_list[FIRST_PSEUDO_REGISTER];
int spill_reg_count;
int16_t spill_reg_index[FIRST_PSEUDO_REGISTER];
hard_reg_set *pseudo_spilled_from_regs;
hard_reg_set *pseudo_excluded_regs;
int16_t reload_sequence[MAX_RELOADS];

/* Scratch of the insn being served. */
static hard_reg_set insn_unspillable_regs;
static int reg_spill_cost[FIRST_PSEUDO_REGISTER];
static int reg_spill_cost_extra[FIRST_PSEUDO_REGISTER];
static hard_reg_set insn_spill_regs;

static inline hard_reg_set reg_bit(int r)
{
  return (hard_reg_set) 1 << r;
}

/* The mode of pseudo REGNO's REG (word mode when the table has none). */
static machine_mode spill_pseudo_mode(int regno)
{
  emission_state *e = current_emission_state;
  if (e && regno < e->regno_capacity && e->regno_reg[regno])
    return rtx_mode_of(e->regno_reg[regno]);
  return DImode;
}

static int pseudo_frequency(int regno)
{
  return regno < (int) register_info_count ? reg_info((uint64_t) regno)->frequency : 0;
}

void merge_hard_reg_set(hard_reg_set *dest, hard_reg_set src)
{
  *dest |= src;
}

void spill_pseudos_of_hard_regs(hard_reg_set regs, int never)
{
  if (!regs)
    return;
  if (never) {
    never_spill_regs |= regs;
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (regs & reg_bit(r))
        hard_reg_ever_live[r] = 1;
  }
  int lowest = __builtin_ctzll(regs);
  for (int p = FIRST_PSEUDO_REGISTER; p < register_count; p++) {
    int h = reload_pseudo_hard_reg(p);
    if (h < 0 || h >= FIRST_PSEUDO_REGISTER)
      continue;
    int end = h + reload_nregs(h, spill_pseudo_mode(p));
    if (end <= lowest)
      continue;
    for (int r = h; r < end && r < FIRST_PSEUDO_REGISTER; r++)
      if (regs & reg_bit(r)) {
        bitmap_add_bit(&spilled_pseudo_set, (uint32_t) p);
        break;
      }
  }
}

void spill_pseudos_of_hard_reg(int regno, int never)
{
  spill_pseudos_of_hard_regs(reg_bit(regno), never);
}

int compare_reloads_for_spilling(const void *a, const void *b)
{
  int ia = *(const int16_t *) a, ib = *(const int16_t *) b;
  const reload_record &ra = reload_records[ia], &rb = reload_records[ib];
  if (ra.optional != rb.optional)
    return ra.optional ? 1 : -1;
  bool single_a = class_size[ra.reload_class] == 1, single_b = class_size[rb.reload_class] == 1;
  if (single_a != single_b)
    return single_a ? -1 : 1;
  if (ra.reg_count != rb.reg_count)
    return rb.reg_count - ra.reg_count;
  if (ra.reload_class != rb.reload_class)
    return ra.reload_class - rb.reload_class;
  return ia - ib;
}

/* Adds the frequency of pseudo P to the costs of its hard registers,
   once per insn. */
static void count_pseudo(int p)
{
  if (bitmap_member_p(&counted_pseudo_set, (uint32_t) p)
      || bitmap_member_p(&spilled_pseudo_set, (uint32_t) p))
    return;
  bitmap_add_bit(&counted_pseudo_set, (uint32_t) p);
  int h = reload_pseudo_hard_reg(p);
  if (h < 0)
    abort_with_location("reload1", 1598, "count_pseudo");
  int freq = pseudo_frequency(p);
  reg_spill_cost_extra[h] += freq;
  int n = reload_nregs(h, spill_pseudo_mode(p));
  for (int k = 0; k < n && h + k < FIRST_PSEUDO_REGISTER; k++)
    reg_spill_cost[h + k] += freq;
}

/* Calls VISIT for every pseudo of SET in increasing order. */
template <typename F> static void for_each_pseudo(register_set set, F visit)
{
  if (!set)
    return;
  bitmap_iterator it;
  uint32_t p;
  for (bitmap_iter_init(&it, set, FIRST_PSEUDO_REGISTER); bitmap_iter_next(&it, &p);)
    visit((int) p);
}

/* Adds to *TO the hard registers of the two live sets of CHAIN, and with
   PSEUDOS those the allocated pseudos in them occupy. */
static void add_live_hard_regs(hard_reg_set *to, insn_chain *chain, bool pseudos)
{
  for (register_set set : {chain->live_across, chain->died_or_set}) {
    if (!set)
      continue;
    hard_regs_from_regset(to, set);
    if (pseudos)
      compute_use_by_pseudos(to, set);
  }
}

static void order_spill_candidates(insn_chain *chain)
{
  insn_unspillable_regs = fixed_register_set;
  add_live_hard_regs(&insn_unspillable_regs, chain, false);
  memset(reg_spill_cost, 0, sizeof reg_spill_cost);
  memset(reg_spill_cost_extra, 0, sizeof reg_spill_cost_extra);
  bitmap_make_empty(&counted_pseudo_set);
  for_each_pseudo(chain->live_across, count_pseudo);
  for_each_pseudo(chain->died_or_set, count_pseudo);
  bitmap_make_empty(&counted_pseudo_set);
}

/* Pseudo P, when it occupies a register of [FIRST, FIRST + COUNT), is
   spilled: its registers cost nothing more for this insn. */
static void uncount_spilled_pseudo(int first, int count, int p)
{
  if (bitmap_member_p(&spilled_pseudo_set, (uint32_t) p))
    return;
  int h = reload_pseudo_hard_reg(p);
  if (h < 0)
    return;
  int m = reload_nregs(h, spill_pseudo_mode(p));
  if (h >= first + count || first >= h + m)
    return;
  bitmap_add_bit(&spilled_pseudo_set, (uint32_t) p);
  int freq = pseudo_frequency(p);
  reg_spill_cost_extra[h] -= freq;
  for (int k = 0; k < m && h + k < FIRST_PSEUDO_REGISTER; k++)
    reg_spill_cost[h + k] -= freq;
}

/* The cost of R as the first register of reload RL in MODE into *COST;
   false when one of its further registers cannot be had. */
static bool candidate_cost(int r, const reload_record &rl, machine_mode mode, hard_reg_set bad,
                           int *cost)
{
  int c = reg_spill_cost[r];
  int n = reload_nregs(r, mode);
  for (int j = 1; j < n; j++) {
    if (r + j >= FIRST_PSEUDO_REGISTER || (bad & reg_bit(r + j)))
      return false;
    c += reg_spill_cost_extra[r + j];
  }
  /* The value is there already. */
  if (rl.reload_in && rl.reload_in->code == REG && reg_number(rl.reload_in) == r)
    c--;
  if (rl.reload_out && rl.reload_out->code == REG && reg_number(rl.reload_out) == r)
    c--;
  *cost = c;
  return true;
}

/* The hard registers earlier reloads of the sequence took that conflict
   with the reload at position K. */
static hard_reg_set regs_used_by_others(int k)
{
  int r = reload_sequence[k];
  hard_reg_set used = 0;
  for (int j = 0; j < k; j++) {
    const reload_record &o = reload_records[reload_sequence[j]];
    if (o.spill_regno < 0 || !reloads_conflict(reload_sequence[j], r))
      continue;
    for (int q = 0; q < o.reg_count; q++)
      if (o.spill_regno + q < FIRST_PSEUDO_REGISTER)
        used |= reg_bit(o.spill_regno + q);
  }
  return used;
}

/* The cheapest register for the reload at position K; -1 none.  Equal
   costs go by the allocation order. */
static int best_spill_candidate(int k)
{
  const reload_record &rl = reload_records[reload_sequence[k]];
  machine_mode mode = (machine_mode) rl.reload_mode;
  hard_reg_set bad = insn_unspillable_regs | never_spill_regs | ~class_contents[rl.reload_class];
  bad |= regs_used_by_others(k);
  int best = -1, best_cost = INT_MAX;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    int cost;
    if ((bad & reg_bit(r)) || !ix86_hard_reg_mode_ok_p(r, mode)
        || !candidate_cost(r, rl, mode, bad, &cost))
      continue;
    if (cost < best_cost
        || (cost == best_cost && best >= 0 && inverse_alloc_order[r] < inverse_alloc_order[best])) {
      best = r;
      best_cost = cost;
    }
  }
  return best;
}

/* Finds a register for the reload at position K of the sequence and
   spills what lives in it; 0 when there is none. */
static int find_reg(insn_chain *chain, int k)
{
  int r = reload_sequence[k];
  reload_record &rl = reload_records[r];
  int best = best_spill_candidate(k);
  if (best < 0)
    return 0;
  if (dump_stream)
    fprintf(dump_stream, "Using reg %d for reload %d\n", best, r);
  rl.reg_count = reload_nregs(best, (machine_mode) rl.reload_mode);
  rl.spill_regno = best;
  int n = rl.reg_count;
  for_each_pseudo(chain->live_across, [&](int p) { uncount_spilled_pseudo(best, n, p); });
  for_each_pseudo(chain->died_or_set, [&](int p) { uncount_spilled_pseudo(best, n, p); });
  for (int q = best; q < best + n && q < FIRST_PSEUDO_REGISTER; q++) {
    if (reg_spill_cost[q] != 0 || reg_spill_cost_extra[q] != 0)
      abort_with_location("reload1", 1777, "find_reg");
    insn_spill_regs |= reg_bit(q);
  }
  return 1;
}

/* No register in class CLS for a reload of INSN.  An asm gets an error
   and reload goes on to fail; anything else ends the compilation. */
static void spill_failure(rtx insn, int cls)
{
  if (asm_operand_count(insn_pattern(insn)) >= 0)
    report_asm_error(insn, "can't find a register in class `%s' while reloading `asm'",
                     reg_class_names[cls]);
  else
    report_error("unable to find a register to spill in class `%s'", reg_class_names[cls]);
}

/* A reload that needs a register found in this phase. */
static bool reload_wants_spill_reg(const reload_record &rl)
{
  if (!rl.reload_in && !rl.reload_out && !rl.secondary_reload_p)
    return false;
  return !rl.optional && rl.spill_regno == -1;
}

/* The saved reloads of CHAIN with their preset registers noted. */
static void load_saved_reloads(insn_chain *chain)
{
  reload_record *saved = (reload_record *) chain->saved_reloads;
  int n = chain->saved_reload_count;
  for (int i = 0; i < n; i++) {
    rtx reg = saved[i].reload_reg_rtx;
    if (reg) {
      saved[i].spill_regno = reg_number(reg);
      saved[i].reg_count = reload_nregs(reg_number(reg), rtx_mode_of(reg));
    } else
      saved[i].spill_regno = -1;
    reload_sequence[i] = (int16_t) i;
  }
  if (n > 0)
    memcpy(reload_records, saved, (size_t) n * sizeof(reload_record));
  reload_count = n;
}

void find_insn_spill_regs(insn_chain *chain)
{
  load_saved_reloads(chain);
  insn_spill_regs = 0;
  if (dump_stream)
    fprintf(dump_stream, "Spilling for insn %d.\n", insn_uid(chain->insn));
  if (reload_count > 1)
    qsort(reload_sequence, (size_t) reload_count, sizeof reload_sequence[0],
          compare_reloads_for_spilling);
  order_spill_candidates(chain);
  for (int k = 0; k < reload_count; k++) {
    reload_record &rl = reload_records[reload_sequence[k]];
    if (!reload_wants_spill_reg(rl))
      continue;
    if (!find_reg(chain, k)) {
      spill_failure(chain->insn, rl.reload_class);
      reload_failed = 1;
      return;
    }
  }
  chain->spill_regs_used = insn_spill_regs;
  spill_regs_in_use |= insn_spill_regs;
  if (reload_count > 0)
    memcpy(chain->saved_reloads, reload_records, (size_t) reload_count * sizeof(reload_record));
}

void select_all_spill_regs(void)
{
  for (insn_chain *chain = reload_needing_chain; chain; chain = chain->next_needing_reload)
    find_insn_spill_regs(chain);
}

/* ---- Carrying out the spills ---- */

static void set_pseudo_hard_reg(int p, int hard)
{
  if (assigned_hard_reg && p < (int) register_info_count)
    assigned_hard_reg[p] = (int16_t) hard;
}

/* Builds spill_reg_list from spill_regs_in_use; non-zero when a call-saved
   register is used for the first time while eliminations remain (the
   prologue must save it). */
static int build_spill_reg_list(void)
{
  int changed = 0;
  spill_reg_count = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    if (!(spill_regs_in_use & reg_bit(r))) {
      spill_reg_index[r] = -1;
      continue;
    }
    spill_reg_index[r] = (int16_t) spill_reg_count;
    spill_reg_list[spill_reg_count++] = (int16_t) r;
    if (eliminable_pair_count != 0 && !hard_reg_ever_live[r])
      changed = 1;
    hard_reg_ever_live[r] = 1;
  }
  return changed;
}

/* Takes the pseudos of spilled_pseudo_set off their hard registers. */
static int take_spilled_pseudos_off(void)
{
  int changed = 0;
  for_each_pseudo(&spilled_pseudo_set, [&](int p) {
    int h = reload_pseudo_hard_reg(p);
    if (h < 0)
      abort_with_location("reload1", 3640, "finish_spills");
    pseudo_spilled_from_regs[p] |= reg_bit(h);
    set_pseudo_hard_reg(p, -1);
    changed = 1;
  });
  return changed;
}

/* Retries allocation for the pseudos that lost their register, keeping
   them off the registers they were spilled from and off the spill
   registers of the insns they live across. */
static void retry_spilled_pseudos(void)
{
  for (int p = 0; p < register_count; p++)
    pseudo_excluded_regs[p] = 0;
  for (insn_chain *chain = reload_needing_chain; chain; chain = chain->next_needing_reload) {
    hard_reg_set used = chain->spill_regs_used;
    auto exclude = [&](int p) { merge_hard_reg_set(&pseudo_excluded_regs[p], used); };
    for_each_pseudo(chain->live_across, exclude);
    for_each_pseudo(chain->died_or_set, exclude);
  }
  for (int p = FIRST_PSEUDO_REGISTER; p < register_count; p++) {
    if (reload_pseudo_hard_reg(p) == previous_assigned_hard_reg[p])
      continue;
    global_realloc_pseudo(p, never_spill_regs | pseudo_excluded_regs[p]
                                 | pseudo_spilled_from_regs[p]);
    if (reload_pseudo_hard_reg(p) >= 0)
      bitmap_remove_bit(&spilled_pseudo_set, (uint32_t) p);
  }
}

/* Clears in SET the bits of the dense SPILLED, block by block: the cost
   follows SET's size, not that of the spilled set (which in a long
   function grows with it, for every chain). */
static void remove_spilled_bits(bitmap *set, const bitvec *spilled)
{
  for (bitmap_block *block = set->first, *next; block; block = next) {
    next = block->next;
    uint32_t word = block->index * 2;
    if (word >= spilled->n_words)
      break;
    block->bits[0] &= ~spilled->words[word];
    if (word + 1 < spilled->n_words)
      block->bits[1] &= ~spilled->words[word + 1];
    if (bitmap_block_empty_p(block))
      bitmap_block_release(set, block);
  }
}

/* The spill registers the insn of CHAIN, which needs reloads, may use. */
static void recompute_chain_spill_regs(insn_chain *chain)
{
  hard_reg_set used = 0;
  add_live_hard_regs(&used, chain, true);
  hard_reg_set now = spill_regs_in_use & ~used;
  if (chain->spill_regs_used & ~now)
    abort_with_location("reload1", 3719, "finish_spills");
  chain->spill_regs_used = now;
}

#if ZORB_CHECKING
/* The entries flagged as needing reloads are those of the needing list,
   in the same order. */
static void check_needing_chain(void)
{
  insn_chain *needing = reload_needing_chain;
  for (insn_chain *chain = insn_chain_head; chain; chain = chain->next)
    if (chain->flags & insn_chain_needs_reload) {
      if (chain != needing)
        abort_with_location("reload1", __LINE__, "finish_spills");
      needing = needing->next_needing_reload;
    }
  if (needing)
    abort_with_location("reload1", __LINE__, "finish_spills");
}
#endif

/* Removes the spilled pseudos from the live sets of the whole chain and
   recomputes the spill registers each insn that needs reloads may use. */
static void prune_chain_live_sets(void)
{
  /* Usually nothing was spilled: the sets stay as they are, and only the
     entries that need reloads are visited.  Those are the entries of the
     needing list: the needs pass clears every entry's flag and sets it
     exactly where it puts the entry on the list, which it builds anew;
     an entry made since (a caller-save insn) starts without the flag, and
     before the first needs pass the list is empty (the checking build
     compares the two). */
#if ZORB_CHECKING
  check_needing_chain();
#endif
  if (!spilled_pseudo_set.first) {
    for (insn_chain *chain = reload_needing_chain; chain; chain = chain->next_needing_reload)
      recompute_chain_spill_regs(chain);
    return;
  }
  bitvec *spilled = bitvec_create(uint32_t(bitmap_highest_bit(&spilled_pseudo_set) + 1));
  bitvec_fill_zero(spilled);
  for_each_pseudo(&spilled_pseudo_set, [&](int p) { bitvec_set_bit(spilled, uint32_t(p)); });
  /* A shared live_across loses the same bits for every entry of its run:
     it is pruned in place, once (the entries of a run follow each other;
     a caller-save entry between them only makes it pruned again). */
  register_set pruned = nullptr;
  for (insn_chain *chain = insn_chain_head; chain; chain = chain->next) {
    if (chain->live_across && chain->live_across != pruned)
      remove_spilled_bits(chain->live_across, spilled);
    pruned = chain->live_across;
#if ZORB_CHECKING
    if (chain->flags & insn_chain_shared_live)
      remove_spilled_bits(checked_live_copy(chain), spilled);
#endif
    if (chain->died_or_set)
      remove_spilled_bits(chain->died_or_set, spilled);
    if (chain->flags & insn_chain_needs_reload)
      recompute_chain_spill_regs(chain);
  }
  free(spilled);
}

/* Gives every pseudo whose register changed its new home. */
static void rehome_changed_pseudos(void)
{
  for (int p = FIRST_PSEUDO_REGISTER; p < register_count; p++) {
    int now = reload_pseudo_hard_reg(p);
    if (now == previous_assigned_hard_reg[p])
      continue;
    assign_pseudo_home(p, previous_assigned_hard_reg[p]);
    previous_assigned_hard_reg[p] = (int16_t) now;
    if (!dump_stream)
      continue;
    if (now < 0)
      fprintf(dump_stream, " Register %d now on stack.\n\n", p);
    else
      fprintf(dump_stream, " Register %d now in %d.\n\n", p, now);
  }
}

int finish_spills(int global)
{
  int changed = build_spill_reg_list();
  changed |= take_spilled_pseudos_off();
  if (global)
    retry_spilled_pseudos();
  prune_chain_live_sets();
  rehome_changed_pseudos();
  return changed;
}
