/* passes/reload-life.cc: the hard registers the reloads of the insn being
   reloaded hold, by reload kind and operand, and the lifetime tests on them. */
#include "passes/reload-internal.h"
#include "base/base.h"

// Keeps a bit set of hard registers for the reload kinds of one insn, split by operand where the
// kind depends on one, and answers whether a register is free for a further reload and whether its
// value lasts to the end of the insn. Registers enter the sets through mark_reload_reg_busy and
// leave through clear_reload_reg_in_use, so those two answers depend on the marks being up to
// date. The value-sharing tests at the end work differently: apart from barred_reload_regs they
// read the reload records and compare moments on a time line of the insn. reloads_conflict needs
// neither sets nor registers, just the kinds and operands of two records.
hard_reg_set busy_input[MAX_RECOG_OPERANDS];
hard_reg_set busy_output[MAX_RECOG_OPERANDS];
hard_reg_set busy_input_addr[MAX_RECOG_OPERANDS];
hard_reg_set busy_inpaddr_addr[MAX_RECOG_OPERANDS];
hard_reg_set busy_output_addr[MAX_RECOG_OPERANDS];
hard_reg_set busy_outaddr_addr[MAX_RECOG_OPERANDS];
hard_reg_set busy_insn;
hard_reg_set busy_operand_addr;
hard_reg_set busy_opaddr_addr;
hard_reg_set busy_other;
hard_reg_set busy_other_addr;
// The union of what mark_reload_reg_busy has entered, whatever the kind; clear_reload_reg_in_use
// leaves it alone, so a released register stays in it.
hard_reg_set busy_any;
// Registers refused outright, for any kind of reload, by both reload_reg_free_p and the sharing
// test.
hard_reg_set barred_reload_regs;

static inline bool in_set(hard_reg_set set, int r)
{
  return (set >> r) & 1;
}

/* The registers [FIRST, END), END at most 64. */
static hard_reg_set reg_range(int first, int end)
{
  hard_reg_set set = 0;
  // The bound of 64 keeps the shift within the width of the set. FIRST 4 and END 6 give bits 4 and
  // 5; an END not above FIRST gives the empty set.
  for (int r = first; r < end && r < 64; r++)
    set |= (hard_reg_set) 1 << r;
  return set;
}

/* The busy set of reloads of TYPE for operand OPNUM; null for no kind. */
static hard_reg_set *busy_set_of(int type, int opnum)
{
  switch (type) {
  case RELOAD_FOR_INPUT: return &busy_input[opnum];
  case RELOAD_FOR_OUTPUT: return &busy_output[opnum];
  case RELOAD_FOR_INSN: return &busy_insn;
  case RELOAD_FOR_INPUT_ADDRESS: return &busy_input_addr[opnum];
  case RELOAD_FOR_INPADDR_ADDRESS: return &busy_inpaddr_addr[opnum];
  case RELOAD_FOR_OUTPUT_ADDRESS: return &busy_output_addr[opnum];
  case RELOAD_FOR_OUTADDR_ADDRESS: return &busy_outaddr_addr[opnum];
  case RELOAD_FOR_OPERAND_ADDRESS: return &busy_operand_addr;
  case RELOAD_FOR_OPADDR_ADDR: return &busy_opaddr_addr;
  case RELOAD_OTHER: return &busy_other;
  case RELOAD_FOR_OTHER_ADDRESS: return &busy_other_addr;
  // The two callers treat null differently: marking then enters the registers in busy_any alone,
  // clearing aborts.
  default: return nullptr;
  }
}

// MODE decides how many consecutive registers from REGNO are entered, so the release must be given
// the same mode to cover the same registers.
void mark_reload_reg_busy(int regno, int opnum, int type, machine_mode mode)
{
  hard_reg_set range = reg_range(regno, regno + reload_nregs(regno, mode));
  hard_reg_set *set = busy_set_of(type, opnum);
  if (set)
    *set |= range;
  busy_any |= range;
}

/* Narrows [*START, *END) to leave marked the registers that other reloads
   of TYPE (and OPNUM, unless ANY_OPERAND) still hold.  One interval only:
   more than necessary may stay marked. */
static void keep_shared_registers(int *start, int *end, int opnum, int type, bool any_operand)
{
  // A record counts as a holder as long as its reload_reg_rtx is set, the one being released
  // included; its register must be dropped from the record first, or nothing is cleared.
  for (int i = reload_count - 1; i >= 0; i--) {
    const reload_record &rr = reload_records[i];
    if (rr.type != type || (!any_operand && rr.opnum != opnum) || !rr.reload_reg_rtx)
      continue;
    int s = effective_regno(rr.reload_reg_rtx);
    int e = s + reload_nregs(s, (machine_mode) rr.reload_mode);
    // A holder over the start pushes the start past it, one further in cuts the end. Releasing [4,
    // 6) while another reload holds 5 gives [4, 5), so just 4 is cleared; if the other holds 4 and
    // 5, the start becomes 6 and the interval is empty.
    if (s <= *start && *start < e)
      *start = e;
    if (*start < s && s < *end)
      *end = s;
  }
}

void clear_reload_reg_in_use(int regno, int opnum, int type, machine_mode mode)
{
  hard_reg_set *set = busy_set_of(type, opnum);
  if (!set)
    abort_with_location("reload1", __LINE__, "clear_reload_reg_in_use");
  int start = regno, end = regno + reload_nregs(regno, mode);
  // Several reloads of these kinds may hold the same register in one set, and a bit cannot count
  // its holders, so the records are searched for others. The last two kinds have a single set for
  // the whole insn, hence the search over all operands.
  if (type == RELOAD_FOR_INPADDR_ADDRESS || type == RELOAD_FOR_OUTADDR_ADDRESS)
    keep_shared_registers(&start, &end, opnum, type, false);
  else if (type == RELOAD_FOR_OPADDR_ADDR || type == RELOAD_FOR_OTHER_ADDRESS)
    keep_shared_registers(&start, &end, opnum, type, true);
  if (start < end)
    *set &= ~reg_range(start, end);
}

/* R is in one of SETS[j] for J in [FIRST, END). */
static bool in_any(const hard_reg_set *sets, int first, int end, int r)
{
  for (int j = first; j < end; j++)
    if (in_set(sets[j], r))
      return true;
  return false;
}

static bool in_input_addr_sets(int first, int end, int r)
{
  return in_any(busy_input_addr, first, end, r) || in_any(busy_inpaddr_addr, first, end, r);
}

static bool in_output_sets(int first, int end, int r)
{
  return in_any(busy_output, first, end, r) || in_any(busy_output_addr, first, end, r)
         || in_any(busy_outaddr_addr, first, end, r);
}

// Answers for the single register R, for a reload of TYPE and operand K; a value spanning several
// registers needs the question asked for each. The cases follow the order of work in the insn:
// operand addresses and inputs from the lowest operand up, the insn, then outputs from the highest
// operand down. Kinds whose use of R is over before the new one starts are left out.
int reload_reg_free_p(int r, int k, int type)
{
  if (in_set(busy_other, r) || in_set(barred_reload_regs, r))
    return 0;
  int n = reload_operand_count;
  bool busy;
  switch (type) {
  case RELOAD_FOR_INPUT:
    // Address reloads of operands up to K have done their work when input K is loaded, so their
    // registers may be reused. With K 1 of 3 operands, just the address sets of operand 2 are
    // tested.
    busy = in_set(busy_insn, r) || in_set(busy_operand_addr, r) || in_set(busy_opaddr_addr, r)
           || in_any(busy_input, 0, n, r) || in_input_addr_sets(k + 1, n, r);
    break;
  case RELOAD_FOR_OUTPUT:
    // Output K sits in its register from the insn until it is stored, while the addresses for
    // operands K and above are computed; those below K come after the store.
    busy = in_set(busy_insn, r) || in_any(busy_output, 0, n, r)
           || in_any(busy_output_addr, k, n, r) || in_any(busy_outaddr_addr, k, n, r);
    break;
  case RELOAD_FOR_INSN:
    busy = in_any(busy_input, 0, n, r) || in_any(busy_output, 0, n, r) || in_set(busy_insn, r)
           || in_set(busy_operand_addr, r);
    break;
  case RELOAD_FOR_INPUT_ADDRESS:
    // Inputs below K are already loaded and must survive until the insn; input K itself may
    // overwrite its own address register.
    busy = in_set(busy_input_addr[k], r) || in_set(busy_inpaddr_addr[k], r)
           || in_any(busy_input, 0, k, r);
    break;
  case RELOAD_FOR_INPADDR_ADDRESS:
    busy = in_set(busy_inpaddr_addr[k], r) || in_any(busy_input, 0, k, r);
    break;
  case RELOAD_FOR_OUTPUT_ADDRESS:
    // Outputs 0 to K are still waiting in their registers when this address is computed; those
    // above K have been stored.
    busy = in_set(busy_output_addr[k], r) || in_any(busy_output, 0, k + 1, r);
    break;
  case RELOAD_FOR_OUTADDR_ADDRESS:
    busy = in_set(busy_outaddr_addr[k], r) || in_any(busy_output, 0, k + 1, r);
    break;
  case RELOAD_FOR_OPERAND_ADDRESS:
    busy = in_any(busy_input, 0, n, r) || in_set(busy_insn, r) || in_set(busy_operand_addr, r);
    break;
  case RELOAD_FOR_OPADDR_ADDR:
    busy = in_any(busy_input, 0, n, r) || in_set(busy_opaddr_addr, r);
    break;
  case RELOAD_OTHER:
    busy = in_set(busy_other_addr, r) || in_set(busy_operand_addr, r) || in_set(busy_insn, r)
           || in_input_addr_sets(0, n, r) || in_output_sets(0, n, r) || in_any(busy_input, 0, n, r);
    break;
  case RELOAD_FOR_OTHER_ADDRESS:
    busy = in_set(busy_other_addr, r);
    break;
  default:
    abort_with_location("reload1", __LINE__, "reload_reg_free_p");
  }
  return busy ? 0 : 1;
}

/* R is in busy_output_addr[j] or busy_outaddr_addr[j] for some J < END. */
static bool in_output_address_sets(int end, int r)
{
  return in_any(busy_output_addr, 0, end, r) || in_any(busy_outaddr_addr, 0, end, r);
}

// Tells whether a value that a reload of TYPE for operand K leaves in R is still there after the
// insn's reloads, which means looking for later users of R. Kinds that reload_reg_free_p would not
// let share R with TYPE need no test here.
int reload_reg_reaches_end_p(int r, int k, int type)
{
  int n = reload_operand_count;
  bool clobbered;
  switch (type) {
  case RELOAD_OTHER:
    // reload_reg_free_p refuses a register in busy_other to any other reload, so nothing can
    // overwrite it.
    return 1;
  case RELOAD_FOR_OTHER_ADDRESS:
    clobbered = in_output_sets(0, n, r) || in_input_addr_sets(0, n, r) || in_any(busy_input, 0, n, r)
                || in_set(busy_operand_addr, r) || in_set(busy_insn, r) || in_set(busy_other, r);
    break;
  case RELOAD_FOR_INPUT_ADDRESS:
  case RELOAD_FOR_INPADDR_ADDRESS:
    // Starts at K, not K + 1, because the operand's own input reload comes after its address and
    // may take the same register.
    clobbered = in_any(busy_input, k, n, r) || in_input_addr_sets(k + 1, n, r)
                || in_output_sets(0, n, r) || in_set(busy_opaddr_addr, r)
                || in_set(busy_operand_addr, r) || in_set(busy_insn, r) || in_set(busy_other, r);
    break;
  case RELOAD_FOR_INPUT:
    clobbered = in_input_addr_sets(k + 1, n, r) || in_any(busy_input, k + 1, n, r)
                || in_output_sets(0, n, r) || in_set(busy_other, r);
    break;
  case RELOAD_FOR_OPERAND_ADDRESS:
    clobbered = in_output_sets(0, n, r) || in_set(busy_other, r);
    break;
  case RELOAD_FOR_OPADDR_ADDR:
    clobbered = in_output_sets(0, n, r) || in_set(busy_operand_addr, r) || in_set(busy_insn, r)
                || in_set(busy_other, r);
    break;
  case RELOAD_FOR_INSN:
    clobbered = in_output_address_sets(n, r);
    break;
  case RELOAD_FOR_OUTPUT:
  case RELOAD_FOR_OUTPUT_ADDRESS:
  case RELOAD_FOR_OUTADDR_ADDRESS:
    // Outputs are stored from the highest operand down, so what follows operand K is the address
    // work of operands below K. For K 0 the range is empty and the value survives.
    clobbered = in_output_address_sets(k, r);
    break;
  default:
    abort_with_location("reload1", __LINE__, "reload_reg_reaches_end_p");
  }
  return clobbered ? 0 : 1;
}

// R1 and R2 index reload_records. Registers are not looked at, so the answer also holds for
// reloads that have none yet: nonzero means they may not have the same one.
int reloads_conflict(int r1, int r2)
{
  int t1 = reload_records[r1].type, t2 = reload_records[r2].type;
  int a = reload_records[r1].opnum, b = reload_records[r2].opnum;
  // Settles RELOAD_OTHER as the second kind, which is why the cases below do not list it.
  if (t2 == RELOAD_OTHER)
    return 1;
  switch (t1) {
  case RELOAD_FOR_INPUT:
    return t2 == RELOAD_FOR_INPUT || t2 == RELOAD_FOR_INSN || t2 == RELOAD_FOR_OPERAND_ADDRESS
           || t2 == RELOAD_FOR_OPADDR_ADDR
           || ((t2 == RELOAD_FOR_INPUT_ADDRESS || t2 == RELOAD_FOR_INPADDR_ADDRESS) && b > a);
  case RELOAD_FOR_OUTPUT:
    return t2 == RELOAD_FOR_OUTPUT || t2 == RELOAD_FOR_INSN
           || ((t2 == RELOAD_FOR_OUTPUT_ADDRESS || t2 == RELOAD_FOR_OUTADDR_ADDRESS) && b >= a);
  case RELOAD_FOR_INSN:
    return t2 == RELOAD_FOR_INPUT || t2 == RELOAD_FOR_OUTPUT || t2 == RELOAD_FOR_INSN
           || t2 == RELOAD_FOR_OPERAND_ADDRESS;
  case RELOAD_FOR_INPUT_ADDRESS:
  case RELOAD_FOR_INPADDR_ADDRESS:
    return (t2 == t1 && b == a) || (t2 == RELOAD_FOR_INPUT && b < a);
  case RELOAD_FOR_OUTPUT_ADDRESS:
  case RELOAD_FOR_OUTADDR_ADDRESS:
    return (t2 == t1 && b == a) || (t2 == RELOAD_FOR_OUTPUT && b <= a);
  case RELOAD_FOR_OPERAND_ADDRESS:
    return t2 == RELOAD_FOR_INPUT || t2 == RELOAD_FOR_INSN || t2 == RELOAD_FOR_OPERAND_ADDRESS;
  case RELOAD_FOR_OPADDR_ADDR:
    return t2 == RELOAD_FOR_INPUT || t2 == RELOAD_FOR_OPADDR_ADDR;
  case RELOAD_OTHER:
    return 1;
  case RELOAD_FOR_OTHER_ADDRESS:
    return t2 == RELOAD_FOR_OTHER_ADDRESS;
  default:
    abort_with_location("reload1", __LINE__, "reloads_conflict");
  }
}

/* ---- The time-slot rule ---- */

enum {
  // Moments in order of time, with N for operand_limit: 0 and 1 are the reloads for other
  // addresses and RELOAD_OTHER, operand K has 4K+2 to 4K+4, and the last of these, 4N for operand
  // N-1, stays below opaddr_addr_moment. The output addresses reach at most 5N+4, just below
  // end_moment.
  operand_limit = MAX_RECOG_OPERANDS,
  opaddr_addr_moment = 4 * operand_limit + 1,
  operand_addr_moment = 4 * operand_limit + 2,
  insn_moment = 4 * operand_limit + 3,
  output_moment = 4 * operand_limit + 4,
  end_moment = 5 * operand_limit + 5
};

/* The last moment a new reload of TYPE for operand K needs its register. */
static int last_moment_needed(int type, int k, bool copy)
{
  // With COPY the register is needed just until the reload's own load, otherwise until its value
  // has been used: input 1 gives 8 with COPY and insn_moment without.
  switch (type) {
  case RELOAD_FOR_OTHER_ADDRESS: return copy ? 0 : 1;
  case RELOAD_OTHER: return copy ? 1 : end_moment;
  case RELOAD_FOR_INPADDR_ADDRESS: return 4 * k + 2;
  case RELOAD_FOR_INPUT_ADDRESS: return 4 * k + 3;
  case RELOAD_FOR_INPUT: return copy ? 4 * k + 4 : insn_moment;
  case RELOAD_FOR_OPADDR_ADDR: return opaddr_addr_moment;
  case RELOAD_FOR_OPERAND_ADDRESS: return copy ? operand_addr_moment : insn_moment;
  case RELOAD_FOR_OUTADDR_ADDRESS: return output_moment + k;
  case RELOAD_FOR_OUTPUT_ADDRESS: return output_moment + 1 + k;
  default: return end_moment;
  }
}

/* What a new reload asks of another reload of the insn: its kind,
   operand, record and the values it loads and stores. */
struct share_request {
  // OUT is null both when there is no output and when the caller asked about a copy, so the output
  // tests are then skipped.
  int type;
  int opnum;
  int reload_index;
  rtx value;
  rtx out;
  int ignore_address_reloads;
};

/* The address reloads of the new reload's own operand may be ignored:
   they go away when the value is inherited. */
static bool address_reload_ignorable(const share_request &q)
{
  return q.ignore_address_reloads && !reload_records[q.reload_index].reload_out;
}

/* The first moment reload I needs its register; -1 when it is no
   obstacle; -2 when the answer is 0 at once. */
static int first_moment_needed(const share_request &q, int i, rtx other_input, bool *earlyclobber)
{
  const reload_record &ri = reload_records[i];
  int b = ri.opnum;
  bool next = q.reload_index == i + 1;
  switch (ri.type) {
  case RELOAD_FOR_OTHER_ADDRESS:
    return 0;
  case RELOAD_FOR_INPADDR_ADDRESS:
    if (address_reload_ignorable(q) && ((q.type == RELOAD_FOR_INPUT_ADDRESS && next)
                                        || (q.type == RELOAD_FOR_INPUT && q.opnum == b)))
      return -1;
    return 4 * b + 2;
  case RELOAD_FOR_INPUT_ADDRESS:
    if (address_reload_ignorable(q) && q.type == RELOAD_FOR_INPUT && q.opnum == b)
      return -1;
    return 4 * b + 3;
  case RELOAD_FOR_INPUT:
    *earlyclobber = true;
    return 4 * b + 4;
  case RELOAD_FOR_OPADDR_ADDR:
    if (address_reload_ignorable(q) && q.type == RELOAD_FOR_OPERAND_ADDRESS && next)
      return -1;
    return opaddr_addr_moment;
  case RELOAD_FOR_OPERAND_ADDRESS:
    *earlyclobber = true;
    return operand_addr_moment;
  case RELOAD_FOR_INSN:
    return insn_moment;
  case RELOAD_FOR_OUTPUT:
    return output_moment;
  case RELOAD_FOR_OUTADDR_ADDRESS:
    if (address_reload_ignorable(q) && q.type == RELOAD_FOR_OUTPUT_ADDRESS && next)
      return -1;
    return output_moment + b;
  case RELOAD_FOR_OUTPUT_ADDRESS:
    return output_moment + 1 + b;
  case RELOAD_OTHER:
    // With no input, or the same value as input, the register is disturbed just when the output is
    // written, which for an earlyclobber is already at the insn. A different input counts from
    // moment 1, and rules sharing out at once if the new reload has an output.
    if (!ri.reload_in || rtx_equal_p(other_input, q.value))
      return ri.reload_out && is_earlyclobber_operand(ri.reload_out) ? insn_moment : output_moment;
    return q.out ? -2 : 1;
  default:
    return -2;
  }
}

/* Reload I of the insn, whose register covers REGNO, stands in the way. */
static bool blocks_sharing(const share_request &q, int start_regno, int i, int time1,
                           bool *earlyclobber)
{
  const reload_record &ri = reload_records[i];
  // Values are comparable only when both start at the same register; an overlap at another offset
  // holds a different part, so it is left null.
  rtx other_input = effective_regno(ri.reload_reg_rtx) == start_regno ? ri.reload_in : nullptr;
  if (other_input && rtx_equal_p(other_input, q.value) && !ri.reload_out && !q.out)
    return false;
  int time2 = first_moment_needed(q, i, other_input, earlyclobber);
  if (time2 == -1)
    return false;
  if (time2 == -2)
    return true;
  if (time1 >= time2 && (!ri.reload_in || ri.reload_out || !rtx_equal_p(other_input, q.value)))
    return true;
  // A register that also carries the new reload's output must not be used by another reload from
  // the insn onwards, even if the input test passed.
  return q.out && reload_records[q.reload_index].reload_out_reg && time2 >= insn_moment;
}

int reg_free_to_share_value_p(int start_regno, int regno, int opnum, int type, rtx value,
                              rtx out, int reload_index, int ignore_address_reloads)
{
  if (in_set(barred_reload_regs, regno))
    return 0;
  // A constant zero as OUT is a marker, not an output: the value will just be copied out of the
  // register, which shortens the time it is needed.
  bool copy = out == const0_rtx();
  share_request q = {type, opnum, reload_index, value, copy ? nullptr : out,
                     ignore_address_reloads};
  int time1 = last_moment_needed(type, opnum, copy);
  bool earlyclobber = false;
  for (int i = 0; i < reload_count; i++) {
    rtx reg = reload_records[i].reload_reg_rtx;
    if (i == reload_index || !reg || reg->code != REG)
      continue;
    unsigned s = (unsigned) effective_regno(reg);
    unsigned span = (unsigned) reload_nregs(reg_number(reg), rtx_mode_of(reg));
    // One unsigned comparison tests both ends. With S 4 and SPAN 2, register 5 gives 1 and is
    // covered, while register 3 wraps to a huge number and is skipped.
    if ((unsigned) regno - s > span - 1)
      continue;
    if (blocks_sharing(q, start_regno, i, time1, &earlyclobber))
      return 0;
  }
  // An earlyclobber output may be written before the insn has finished with its inputs, so it
  // cannot share with a reload noted above as holding an input or operand address.
  if (earlyclobber && q.out && is_earlyclobber_operand(q.out))
    return 0;
  return 1;
}

int regs_free_to_share_value_p(int regno, machine_mode mode, int opnum, int type, rtx value,
                               rtx out, int reload_index, int ignore_address_reloads)
{
  // REGNO is passed as the start for each part, so that blocks_sharing can recognise a reload
  // holding the same value from the same first register. One refused part refuses the whole.
  for (int k = reload_nregs(regno, mode) - 1; k >= 0; k--)
    if (!reg_free_to_share_value_p(regno, regno + k, opnum, type, value, out, reload_index,
                                   ignore_address_reloads))
      return 0;
  return 1;
}
