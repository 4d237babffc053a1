/* passes/sched-units.cc: the function-unit hazard model of the scheduler:
   the unit and latency of an insn, the busy state of every unit instance
   in the current block, and the cycles a ready insn must wait. */
#include "passes/sched-internal.h"

namespace {

// Instance k of unit u has slot u + k * sched_unit_count in both arrays, so a unit may have at
// most three instances. The arrays hold the last insn given to an instance and the cycle until
// which it may stay busy.
constexpr int instance_slots = 3 * sched_unit_count;

rtx unit_instance_last[instance_slots];
int unit_instance_busy_until[instance_slots];

bool recognised(rtx insn)
{
  return insn_icode(insn) >= 0 || cached_insn_code(insn) >= 0;
}

} // namespace

// A result of 0 or more is a single unit, -1 is none, and any other negative value is the
// complement of a unit mask: units 0 and 2 give mask 5 and result -6. Only single units are
// cached, as unit + 1, so 0 means not cached.
int insn_function_unit(rtx insn)
{
  sched_insn_record &r = sched_info(insn);
  if (r.unit)
    return r.unit - 1;
  if (!recognised(insn))
    return -1;
  int unit = insn_units_used(insn);
  if (unit >= 0)
    r.unit = (uint16_t) (unit + 1);
  return unit;
}

// Returns the minimum in the high half and the maximum in the low half. The cache keeps one unit's
// bounds, a byte each: unit 2 with bounds 1 and 9 is stored as 0x30109.
int unit_blockage_bounds(int unit, rtx insn)
{
  sched_insn_record &r = sched_info(insn);
  if ((r.blockage >> 16) == (uint32_t) (unit + 1))
    return (int) (((r.blockage >> 8) & 0xff) << 16 | (r.blockage & 0xff));
  int range = function_unit_table[unit].blockage_range_op(insn);
  r.blockage = (uint32_t) (unit + 1) << 16 | (uint32_t) ((range >> 16) & 0xff) << 8
               | (uint32_t) (range & 0xff);
  return range;
}

void reset_unit_state(void)
{
  for (int i = 0; i < instance_slots; i++) {
    unit_instance_last[i] = nullptr;
    unit_instance_busy_until[i] = 0;
  }
}

int instance_hazard_delay(int unit, int instance, rtx insn, int cycle, int cost)
{
  const function_unit_entry &u = function_unit_table[unit];
  int t = unit_instance_busy_until[instance];
  // The busy time assumes the worst blockage, so it is corrected when it would delay the insn.
  // Issued at 4 with a maximum of 10, the instance is busy until 14; a real blockage of 3 makes
  // that 7, and at cycle 6 the delay is 1.
  if (cost < t - cycle && u.blockage_range_op) {
    if (u.blockage_op)
      t += u.blockage_op(unit_instance_last[instance], insn) - u.blockage_max;
    else
      t += (unit_blockage_bounds(unit, insn) & 0xffff) - u.blockage_max;
  }
  return cost > t - cycle ? cost : t - cycle;
}

int unit_hazard_delay(int unit, rtx insn, int cycle, int cost)
{
  if (unit < 0) {
    // The running cost is passed along, so the result is the longest delay over all units in the
    // mask.
    unsigned mask = ~(unsigned) unit;
    for (int bit = 0; mask; bit++, mask >>= 1)
      if (mask & 1)
        cost = unit_hazard_delay(bit, insn, cycle, cost);
    return cost;
  }
  int best = instance_hazard_delay(unit, unit, insn, cycle, cost);
  if (best > cost) {
    for (int k = 1; k < function_unit_table[unit].instance_count; k++) {
      int d = instance_hazard_delay(unit, unit + k * sched_unit_count, insn, cycle, cost);
      if (d < best)
        best = d;
      if (d <= cost)
        break;
    }
  }
  return cost > best ? cost : best;
}

void reserve_unit_instances(int unit, rtx insn, int cycle)
{
  if (unit < 0) {
    unsigned mask = ~(unsigned) unit;
    for (int bit = 0; mask; bit++, mask >>= 1)
      if (mask & 1)
        reserve_unit_instances(bit, insn, cycle);
    return;
  }
  const function_unit_entry &u = function_unit_table[unit];
  int instance = unit;
  // The last instance is taken untested when no earlier one is free.
  for (int k = 0; k < u.instance_count - 1; k++) {
    if (instance_hazard_delay(unit, instance, insn, cycle, 0) == 0)
      break;
    instance += sched_unit_count;
  }
  unit_instance_last[instance] = insn;
  unit_instance_busy_until[instance] = cycle + u.blockage_max;
}

int insn_self_blockage(rtx insn)
{
  int unit = insn_function_unit(insn);
  if (unit == -1)
    return 0;
  unsigned mask = unit >= 0 ? 1u << unit : ~(unsigned) unit;
  int worst = 0;
  for (int bit = 0; mask; bit++, mask >>= 1) {
    if (!(mask & 1))
      continue;
    const function_unit_entry &u = function_unit_table[bit];
    if (u.blockage_range_op && u.blockage_op) {
      int b = u.blockage_op(insn, insn);
      if (b > worst)
        worst = b;
    }
  }
  return worst;
}

rtx unit_instance_last_insn(int instance)
{
  return unit_instance_last[instance];
}

int insn_latency(rtx insn, rtx link, rtx consumer)
{
  sched_insn_record &r = sched_info(insn);
  // A cost of 0 means not yet computed, which is why stored latencies are at least 1.
  if (r.cost == 0) {
    if (!recognised(insn)) {
      r.cost = 1;
      return 1;
    }
    int c = result_ready_cost(insn);
    r.cost = (int16_t) (c < 1 ? 1 : c);
  }
  int cost = r.cost;
  if (!link || !consumer)
    return cost;
  if (!recognised(consumer))
    link->call_flag = 1;
  if (link_cost_free(link))
    return 0;
  if (link_cost_unchanged(link) || !i386_target_hooks.sched_dependence_cost)
    return cost;
  int n = i386_target_hooks.sched_dependence_cost(consumer, link, insn, cost);
  if (n < 1) {
    link->call_flag = 1;
    n = 0;
  }
  if (n == cost)
    link->jump_flag = 1;
  return n;
}
