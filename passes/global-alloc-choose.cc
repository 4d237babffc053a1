/* passes/global-alloc-choose.cc: the hard-register search for one
   allocation unit: the allocation order in two passes, preferred
   registers of a compatible class, caller saves, and taking a register
   from local allocation. */
#include "passes/global-alloc-internal.h"
#include "expand/expand.h"
#include "base/base.h"

static bool member_p(hard_reg_set set, int regno)
{
  return (set >> regno) & 1;
}

/* The first register of the allocation order that is outside USED and
   holds MODE with all its registers outside USED; -1 none. */
static int first_free_in_order(hard_reg_set used, machine_mode mode)
{
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    int r = register_allocation_order[i];
    if (member_p(used, r) || !ix86_hard_reg_mode_ok_p(r, mode))
      continue;
    int n = ix86_hard_regno_nregs(r, mode);
    bool free = r + n <= FIRST_PSEUDO_REGISTER;
    for (int k = 1; free && k < n; k++)
      free = !member_p(used, r + k);
    if (free)
      return r;
  }
  return -1;
}

static bool classes_compatible_p(int a, int b)
{
  reg_class ca = regno_class_map[a], cb = regno_class_map[b];
  return ca == cb || reg_class_contained_p(ca, cb) || reg_class_contained_p(cb, ca);
}

/* The lowest register of PREFERRED that can replace FOUND: it holds
   MODE, and each of its registers is of a class compatible with the
   corresponding register from FOUND and, beyond the first, outside USED;
   -1 none. */
static int compatible_preference(hard_reg_set preferred, int found, machine_mode mode,
                                 hard_reg_set used)
{
  for (int p = 0; p < FIRST_PSEUDO_REGISTER; p++) {
    if (!member_p(preferred, p) || !ix86_hard_reg_mode_ok_p(p, mode)
        || !classes_compatible_p(p, found))
      continue;
    int n = ix86_hard_regno_nregs(p, mode);
    bool fits = p + n <= FIRST_PSEUDO_REGISTER && found + n <= FIRST_PSEUDO_REGISTER;
    for (int k = 1; fits && k < n; k++)
      fits = !member_p(used, p + k) && classes_compatible_p(p + k, found + k);
    if (fits)
      return p;
  }
  return -1;
}

/* A single-register unit may take a register from local allocation when
   it is used more densely there; the pseudos in that register lose it. */
static int take_from_local_allocation(const allocation_unit &a, hard_reg_set unfit,
                                      machine_mode mode)
{
  for (int i = FIRST_PSEUDO_REGISTER - 1; i >= 0; i--) {
    int r = register_allocation_order[i];
    if (local_reg_ref_count[r] == 0 || member_p(unfit, r) || !ix86_hard_reg_mode_ok_p(r, mode)
        || ix86_hard_regno_nregs(r, mode) != 1 || (a.no_x87_register && stack_regno_p(r))
        || a.live_length == 0 || local_reg_live_length[r] == 0)
      continue;
    if ((double) a.frequency / a.live_length
        <= (double) local_reg_frequency[r] / local_reg_live_length[r])
      continue;
    int limit = register_count < (int) register_info_count ? register_count
                                                           : (int) register_info_count;
    for (int p = FIRST_PSEUDO_REGISTER; p < limit; p++) {
      int h = assigned_hard_reg[p];
      if (h >= 0 && r >= h && r < h + ix86_hard_regno_nregs(h, global_pseudo_mode(p)))
        assigned_hard_reg[p] = -1;
    }
    return r;
  }
  return -1;
}

struct taken_data {
  hard_reg_set regs;
};

static void add_taken_conflict(int v, void *data)
{
  allocation_units[v].conflicting_hard_regs |= ((taken_data *) data)->regs;
}

/* Unit U gets hard register R. */
static void record_choice(int u, int r, machine_mode mode)
{
  allocation_unit &a = allocation_units[u];
  assigned_hard_reg[a.pseudo] = (int16_t) r;
  if (a.pseudo < unit_register_limit && may_share_with[a.pseudo])
    for (int p = FIRST_PSEUDO_REGISTER; p < unit_register_limit; p++)
      if (unit_of_register[p] == u)
        assigned_hard_reg[p] = (int16_t) r;
  hard_reg_set regs = hard_reg_span(r, mode);
  hard_registers_used_so_far |= regs;
  for (int k = 0; k < FIRST_PSEUDO_REGISTER; k++)
    if (member_p(regs, k))
      local_reg_ref_count[k] = local_reg_frequency[k] = 0;
  taken_data d = {regs};
  for_each_conflict(u, add_taken_conflict, &d);
}

void choose_hard_register(int u, hard_reg_set losers, int alternate, int accept_clobbered,
                          int retrying)
{
  allocation_unit &a = allocation_units[u];
  reg_class cls = alternate ? pseudo_fallback_class(a.pseudo) : pseudo_first_choice_class(a.pseudo);
  machine_mode mode = global_pseudo_mode(a.pseudo);
  hard_reg_set unfit = accept_clobbered ? call_fixed_register_set
                       : a.calls_crossed == 0 ? fixed_register_set
                                              : call_used_register_set;
  unfit |= unallocatable_hard_registers | losers | ~class_contents[cls];
  hard_reg_set used1 = unfit | a.conflicting_hard_regs;
  hard_reg_set used = used1 | ~hard_registers_used_so_far | a.regs_others_prefer;
  int best = first_free_in_order(used, mode);
  if (best < 0) {
    used = used1;
    best = first_free_in_order(used, mode);
  }
  a.copy_preferred_hard_regs &= ~used;
  int preferred = best >= 0 && a.copy_preferred_hard_regs
                      ? compatible_preference(a.copy_preferred_hard_regs, best, mode, used)
                      : -1;
  if (preferred < 0) {
    a.preferred_hard_regs &= ~used;
    if (best >= 0 && a.preferred_hard_regs)
      preferred = compatible_preference(a.preferred_hard_regs, best, mode, used);
  }
  if (preferred >= 0)
    best = preferred;
  if (best < 0 && flag_caller_saves && !accept_clobbered && a.calls_crossed != 0
      && 4 * (int64_t) a.calls_crossed < a.ref_count) {
    choose_hard_register(u, losers | likely_spilled_set, alternate, 1, retrying);
    if (assigned_hard_reg[a.pseudo] >= 0) {
      call_saves_required = 1;
      return;
    }
  }
  if (best < 0 && !retrying && a.size == 1)
    best = take_from_local_allocation(a, unfit, mode);
  if (best >= 0)
    record_choice(u, best, mode);
}
