/* passes/global-alloc.cc: global allocation: hard registers for the
   pseudos local allocation left without one, by allocation units ordered
   by priority; then the insn chain and reload, with reload's retry of
   spilled pseudos, and the register dispositions of the dump. */
#include "passes/global-alloc-internal.h"
#include "expand/expand.h"
#include "base/base.h"

#include <cmath>
#include <climits>

// Gives the pseudos still without a hard register one each where possible, most profitable first,
// then hands the function to reload whatever the outcome. The register-indexed tables come first,
// because numbering the units needs them; the unit tables can be sized only once the units are
// counted. Attempts report no result of their own: success is read back from assigned_hard_reg.
// The tables stay alive during the reload call, since global_realloc_pseudo finds a pseudo's unit
// through them, and are released right after it.
allocation_unit *allocation_units;
int allocation_unit_count;
int32_t *unit_of_register;
int unit_register_limit;
int32_t *may_share_with;
int32_t *conflict_start;
int32_t *conflict_units;
hard_reg_set live_hard_regs;
int32_t *unit_order;
hard_reg_set unallocatable_hard_registers;
hard_reg_set hard_registers_used_so_far;
int32_t local_reg_ref_count[FIRST_PSEUDO_REGISTER];
int32_t local_reg_frequency[FIRST_PSEUDO_REGISTER];
int32_t local_reg_live_length[FIRST_PSEUDO_REGISTER];

// Falls back to DImode when no REG is recorded for the number, so callers still get a usable size.
machine_mode global_pseudo_mode(int regno)
{
  emission_state *e = current_emission_state;
  if (e && regno < e->regno_capacity && e->regno_reg[regno])
    return rtx_mode_of(e->regno_reg[regno]);
  return DImode;
}

// Builds the mask of the registers a value occupies, clipped at FIRST_PSEUDO_REGISTER. A value
// needing two registers from register 0 gives 0x3.
hard_reg_set hard_reg_span(int regno, machine_mode mode)
{
  hard_reg_set s = 0;
  int n = ix86_hard_regno_nregs(regno, mode);
  for (int k = 0; k < n && regno + k < FIRST_PSEUDO_REGISTER; k++)
    s |= (hard_reg_set) 1 << (regno + k);
  return s;
}

/* The pseudos of the function: 53 up to register_count, within the
   per-register information. */
static int pseudo_limit(void)
{
  int limit = register_count;
  if ((uint64_t) limit > register_info_count)
    limit = (int) register_info_count;
  return limit;
}

static bool function_needs_frame_pointer(void)
{
  return !flag_omit_frame_pointer
         || (current_function_record && current_function_record->alloca_called)
         || ix86_frame_pointer_needed_p();
}

/* The sources of the elimination pairs and bp: which are eliminable and
   which this function cannot give out. */
static void note_eliminable_registers(bool need_frame_pointer)
{
  static const int pairs[4][2] = {
    {ARG_POINTER_REGNUM, STACK_POINTER_REGNUM},
    {ARG_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM},
    {FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM},
    {FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM}};
  for (const auto &pair : pairs) {
    hard_reg_set bit = (hard_reg_set) 1 << pair[0];
    eliminable_hard_registers |= bit;
    // Each source has one pair ending at the stack pointer, so either condition withholds both the
    // argument and the frame pointer. The pairs ending at bp only mark their source eliminable.
    if (pair[1] == STACK_POINTER_REGNUM && (frame_pointer_required || need_frame_pointer))
      unallocatable_hard_registers |= bit;
  }
  hard_reg_set bp = (hard_reg_set) 1 << HARD_FRAME_POINTER_REGNUM;
  eliminable_hard_registers |= bp;
  if (need_frame_pointer)
    unallocatable_hard_registers |= bp;
}

static void note_registers_used_so_far(int limit)
{
  hard_registers_used_so_far = call_used_register_set;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (hard_reg_ever_live[r])
      hard_registers_used_so_far |= (hard_reg_set) 1 << r;
  for (int p = FIRST_PSEUDO_REGISTER; p < limit; p++)
    if (assigned_hard_reg[p] >= 0)
      hard_registers_used_so_far |= (hard_reg_set) 1 << assigned_hard_reg[p];
}

/* The loop optimiser's pairs: the higher register names the lower. */
static void note_sharing_pairs(int limit)
{
  // The list holds two nodes per pair, hence the double step; an odd last node ends the walk.
  for (rtx node = may_share_pairs; node; node = list_next(list_next(node))) {
    rtx second = list_next(node);
    if (!second)
      break;
    int a = reg_number(list_value(node)), b = reg_number(list_value(second));
    // Keeping the link on the higher number lets assign_units, which goes upwards, find the
    // partner already numbered. The pair 60 and 57 gives may_share_with[60] = 57, and an entry of
    // 0 means no partner.
    int high = a > b ? a : b, low = a > b ? b : a;
    if (high < limit)
      may_share_with[high] = low;
  }
}

/* Gives every pseudo worth allocating a unit, joining sharing pseudos. */
static void assign_units(int limit)
{
  bool nonlocal = current_function_record && current_function_record->nonlocal_label_present;
  for (int r = 0; r < unit_register_limit; r++)
    unit_of_register[r] = -1;
  for (int p = FIRST_PSEUDO_REGISTER; p < limit; p++) {
    reg_info_record *info = reg_info((uint64_t) p);
    // Skipped pseudos keep unit -1, so the later passes ignore them. With a nonlocal label
    // present, this includes any pseudo that lives across a call.
    if (info->ref_count == 0 || info->live_length == -1 || (nonlocal && info->calls_crossed))
      continue;
    int share = may_share_with[p];
    // Only a pseudo without a register joins its partner. If 57 has unit 3, 60 also takes 3 and
    // the count does not advance; otherwise 60 opens a new unit, even when local allocation has
    // already placed it.
    if (assigned_hard_reg[p] < 0 && share && unit_of(share) >= 0)
      unit_of_register[p] = unit_of_register[share];
    else
      unit_of_register[p] = allocation_unit_count++;
    if (info->live_length == 0)
      abort_with_location("global", 446, "global_alloc");
  }
}

static void fill_units(int limit)
{
  for (int p = FIRST_PSEUDO_REGISTER; p < limit; p++) {
    int u = unit_of(p);
    if (u < 0)
      continue;
    allocation_unit &a = allocation_units[u];
    reg_info_record *info = reg_info((uint64_t) p);
    // For a shared unit the last write wins, so the unit is represented by its highest-numbered
    // pseudo, and its size comes from that one too.
    a.pseudo = p;
    // Size in 8-byte words, rounded up: 4 bytes give 1, 16 bytes give 2.
    a.size = (int32_t) ((mode_bytes(global_pseudo_mode(p)) + 7) / 8);
    a.calls_crossed += info->calls_crossed;
    a.ref_count += info->ref_count;
    a.frequency += info->frequency;
    // Counts of joined pseudos add up, but the live length is the longest one, not the sum.
    if (info->live_length > a.live_length)
      a.live_length = info->live_length;
  }
}

/* The counters of the pseudos local allocation placed in each hard
   register; registers used outside local allocation cannot be taken. */
static void fill_local_tables(int limit)
{
  // These arrays are static storage shared by successive functions, so the previous function's
  // counts must be cleared first.
  memset(local_reg_ref_count, 0, sizeof local_reg_ref_count);
  memset(local_reg_frequency, 0, sizeof local_reg_frequency);
  memset(local_reg_live_length, 0, sizeof local_reg_live_length);
  for (int p = FIRST_PSEUDO_REGISTER; p < limit; p++) {
    int h = assigned_hard_reg[p];
    if (h < 0)
      continue;
    reg_info_record *info = reg_info((uint64_t) p);
    int n = ix86_hard_regno_nregs(h, global_pseudo_mode(p));
    // A pseudo spanning several registers is charged in full to each of them.
    for (int k = 0; k < n && h + k < FIRST_PSEUDO_REGISTER; k++) {
      local_reg_ref_count[h + k] += info->ref_count;
      local_reg_frequency[h + k] += info->frequency;
      local_reg_live_length[h + k] += info->live_length;
    }
  }
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (hard_reg_ever_live[r])
      local_reg_ref_count[r] = local_reg_frequency[r] = 0;
}

static int floor_log2_of(int32_t v)
{
  // Rounds down: 8 and 9 both give 3, and 1 gives 0. Zero or less gives -1.
  return v > 0 ? highest_set_bit((uint64_t) v) : -1;
}

/* The priority of unit U, kept within the range of an int. */
static int unit_priority(int u)
{
  const allocation_unit &a = allocation_units[u];
  // The product is formed in 64 bits so that a large frequency cannot overflow. With 8 references,
  // frequency 100, live length 20 and size 1, the result is 3 * 100 / 20 * 10 = 150; a single
  // reference gives 0 at any frequency.
  double top = (double) ((int64_t) floor_log2_of(a.ref_count) * a.frequency);
  double p = std::trunc(top / a.live_length * 10 * a.size);
  // The negated test also catches a NaN, which then becomes INT_MIN rather than reaching the cast.
  if (!(p < (double) INT_MAX))
    return p > 0 ? INT_MAX : INT_MIN;
  return p > (double) INT_MIN ? (int) p : INT_MIN;
}

/* Greater priority first; equal priorities in unit order. */
static int unit_priority_compare(const void *x, const void *y)
{
  int a = *(const int32_t *) x, b = *(const int32_t *) y;
  int pa = unit_priority(a), pb = unit_priority(b);
  // Compared rather than subtracted, because priorities can lie at both ends of the int range. The
  // tie-break on unit number is needed since qsort is not stable.
  if (pa != pb)
    return pb > pa ? 1 : -1;
  return a - b;
}

static void order_units(void)
{
  int n = allocation_unit_count;
  for (int i = 0; i < n; i++) {
    unit_order[i] = i;
    // These defaults must be in place before the sort, whose comparison divides by the live
    // length.
    if (allocation_units[i].size == 0)
      allocation_units[i].size = 1;
    if (allocation_units[i].live_length == 0)
      allocation_units[i].live_length = -1;
  }
  qsort(unit_order, (size_t) n, sizeof *unit_order, unit_priority_compare);
}

/* A unit's pseudo without a register: its preferred class, then its
   alternate class. */
static void allocate_unit(int u)
{
  int p = allocation_units[u].pseudo;
  choose_hard_register(u, 0, 0, 0, 0);
  // The first attempt shows its success only in assigned_hard_reg, so that is tested before the
  // alternate class is tried.
  if (assigned_hard_reg[p] < 0 && pseudo_fallback_class(p) != NO_REGS)
    choose_hard_register(u, 0, 1, 0, 0);
}

static void allocate_in_priority_order(FILE *dump)
{
  merge_copy_preferences(current_first_insn());
  order_units();
  prune_unit_preferences(eliminable_hard_registers);
  // Printed before this pass hands out any register, so the dump shows the state the choices start
  // from.
  if (dump)
    print_allocation_conflicts(dump);
  for (int i = 0; i < allocation_unit_count; i++) {
    int u = unit_order[i];
    int p = allocation_units[u].pseudo;
    // Units whose pseudo local allocation already placed are passed over here.
    if (assigned_hard_reg[p] < 0 && reg_info((uint64_t) p)->live_length >= 0)
      allocate_unit(u);
  }
}

static void release_tables(void)
{
  free(allocation_units);
  free(unit_of_register);
  free(may_share_with);
  free(unit_order);
  free_conflicts();
  // Clearing the pointers matters beyond tidiness: global_realloc_pseudo tests unit_of_register
  // and does nothing once it is null.
  allocation_units = nullptr;
  unit_of_register = may_share_with = unit_order = nullptr;
  allocation_unit_count = unit_register_limit = 0;
}

// Called through a pointer, so another reload step can be installed without touching global_alloc.
int (*global_alloc_reload)(rtx first, int global) = reload;

int global_alloc(FILE *dump)
{
  bool need_frame_pointer = function_needs_frame_pointer();
  allocation_unit_count = 0;
  unallocatable_hard_registers = 0;
  note_eliminable_registers(need_frame_pointer);
  int limit = assigned_hard_reg ? pseudo_limit() : 0;   /* no map: nothing to allocate */
  note_registers_used_so_far(limit);
  // Never smaller than the hard register range, so hard register numbers can index these tables as
  // well.
  unit_register_limit = limit > FIRST_PSEUDO_REGISTER ? limit : FIRST_PSEUDO_REGISTER;
  unit_of_register = (int32_t *) calloc_or_exit((size_t) unit_register_limit, sizeof(int32_t));
  may_share_with = (int32_t *) calloc_or_exit((size_t) unit_register_limit, sizeof(int32_t));
  note_sharing_pairs(limit);
  assign_units(limit);
  size_t n = (size_t) allocation_unit_count;
  // The extra element keeps the request nonzero when there are no units.
  allocation_units = (allocation_unit *) calloc_or_exit(n + 1, sizeof(allocation_unit));
  unit_order = (int32_t *) calloc_or_exit(n + 1, sizeof(int32_t));
  fill_units(limit);
  fill_local_tables(limit);
  if (allocation_unit_count > 0) {
    build_conflicts();
    allocate_in_priority_order(dump);
  }
  // Runs even when there was nothing to allocate, because reload needs the chain in either case.
  build_insn_chain(current_first_insn());
  int result = global_alloc_reload(current_first_insn(), 1);
  release_tables();
  return result;
}

// Tries again for one pseudo, keeping out of the forbidden registers; on failure the pseudo simply
// stays without a register.
void global_realloc_pseudo(int regno, hard_reg_set forbidden)
{
  int u = unit_of_register ? unit_of(regno) : -1;
  if (u < 0)
    return;
  choose_hard_register(u, forbidden, 0, 0, 1);
  if (assigned_hard_reg[regno] < 0 && pseudo_fallback_class(regno) != NO_REGS)
    choose_hard_register(u, forbidden, 1, 0, 1);
  if (assigned_hard_reg[regno] < 0)
    return;
  emission_state *e = current_emission_state;
  // The pseudo's REG is renumbered in place, so insns sharing that rtx name the hard register
  // without being rewritten.
  if (e && regno < e->regno_capacity && e->regno_reg[regno])
    reg_number(e->regno_reg[regno]) = assigned_hard_reg[regno];
  note_pseudo_hard_regs_ever_live(regno);
}

void print_register_dispositions(FILE *dump)
{
  fputs(";; Register dispositions:\n", dump);
  int limit = assigned_hard_reg ? pseudo_limit() : 0, printed = 0;
  for (int p = FIRST_PSEUDO_REGISTER; p < limit; p++) {
    if (assigned_hard_reg[p] < 0)
      continue;
    fprintf(dump, "%d in %d  ", p, assigned_hard_reg[p]);
    // Counts only the pseudos printed, so lines break after six entries however many are skipped.
    if (++printed % 6 == 0)
      fputs("\n", dump);
  }
  fputs("\n\n;; Hard regs used: ", dump);
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (hard_reg_ever_live[r])
      fprintf(dump, " %d", r);
  fputs("\n\n", dump);
}
