/* passes/reload.cc: the reload records of one insn, their replacements,
   the intermediate memory slots and push_reload, which makes every record. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// Keeps the tables that describe the reloads of one insn. reload_records and replacement_table are
// tied by index: a replacement names a place in the insn and the number of the reload that serves
// it, so that number must stay valid while replacements exist. Other functions find hard registers
// behind pseudos and subregs, choose register classes, test for stored registers, and hand out
// stack slots for copies that go through memory, caching them by mode and by operand.
const char *const reload_type_names[11] = {
    "RELOAD_FOR_INPUT", "RELOAD_FOR_OUTPUT", "RELOAD_FOR_INSN",
    "RELOAD_FOR_INPUT_ADDRESS", "RELOAD_FOR_INPADDR_ADDRESS",
    "RELOAD_FOR_OUTPUT_ADDRESS", "RELOAD_FOR_OUTADDR_ADDRESS",
    "RELOAD_FOR_OPERAND_ADDRESS", "RELOAD_FOR_OPADDR_ADDR", "RELOAD_OTHER",
    "RELOAD_FOR_OTHER_ADDRESS"};

reload_record reload_records[MAX_RELOADS];
int reload_count;
reload_replacement replacement_table[MAX_REPLACEMENTS];
int replacement_count;
int reload_operand_count;
int make_replacements;
rtx earlyclobber_operands[MAX_EARLYCLOBBERS];
int earlyclobber_count;
rtx reload_insn;
int reload_insn_is_asm;
int live_registers_known;
int16_t *reload_reg_marks;
int last_output_reload;
rtx secondary_memory_slots[MAX_MACHINE_MODE];
rtx secondary_memory_for_operand[MAX_MACHINE_MODE][MAX_RECOG_OPERANDS];
bool secondary_memory_for_operand_used;

/* The tables are sized for 30 operands; running past one is a fault in
   the caller, never a write past its end. */
void reload_abort_full_table(const char *table)
{
  abort_with_location("reload", __LINE__, table);
}

void append_replacement(rtx *loc, rtx *subreg_loc, int index, machine_mode mode)
{
  // Checked before the write, so a full table aborts instead of overrunning.
  if (replacement_count >= MAX_REPLACEMENTS)
    reload_abort_full_table("replacement_table");
  replacement_table[replacement_count++] = {loc, subreg_loc, index, (int) mode};
}

int reload_constant_p(rtx x)
{
  return constant_rtx_p(x);
}

int reload_nregs(int r, machine_mode mode)
{
  return ix86_hard_regno_nregs(r, mode);
}

int reload_pseudo_hard_reg(int regno)
{
  return regno < FIRST_PSEUDO_REGISTER ? -1 : allocated_hard_reg(regno);
}

int reload_true_regno(rtx x)
{
  if (x->code == REG) {
    int r = reg_number(x);
    return r < FIRST_PSEUDO_REGISTER ? r : reload_pseudo_hard_reg(r);
  }
  if (x->code == SUBREG && subreg_inner(x)->code == REG) {
    // The offset depends on which hard register the inner value starts in, so the base is resolved
    // first; a pseudo without one gives -1.
    int base = reload_true_regno(subreg_inner(x));
    if (base < 0)
      return -1;
    return base + subreg_regno_offset(base, rtx_mode_of(subreg_inner(x)),
                                      subreg_byte(x), rtx_mode_of(x));
  }
  return -1;
}

int reload_same_value_p(rtx x, rtx y)
{
  // Null matches only null. Registers are compared by number and not by mode. Two separate but
  // equal expressions with side effects do not match, while the same rtx matches itself.
  if (!x || !y)
    return x == y;
  if (x == y)
    return 1;
  if (x->code == REG)
    return y->code == REG && reg_number(x) == reg_number(y);
  return rtx_equal_p(x, y) && !has_side_effects_p(x);
}

int push_secondary_reload(int in_p, rtx, int, int, reg_class, machine_mode,
                          reload_type, int *icode_out)
{
  /* The target needs no intermediate register for any class and mode. */
  (void) in_p;
  *icode_out = NO_INSN_CODE;
  return -1;
}

rtx secondary_memory_location(rtx x, machine_mode mode, int opnum, reload_type type)
{
  (void) x;
  mode_class_kind mc = mode_class(mode);
  // Narrow integer modes are widened to 64 bits, so a 16-bit and a 32-bit copy share one slot.
  if (mode_bits(mode) < 64
      && (mc == MODE_CLASS_INT || mc == MODE_CLASS_PARTIAL_INT
          || mc == MODE_CLASS_COMPLEX_INT || mc == MODE_CLASS_VECTOR_INT))
    mode = mode_of_exact_size(64, mc, 0);
  if (secondary_memory_for_operand[mode][opnum])
    return secondary_memory_for_operand[mode][opnum];
  if (!secondary_memory_slots[mode])
    secondary_memory_slots[mode]
        = allocate_stack_slot(mode, mode_bytes(mode), mode_natural_alignment(mode));
  rtx slot = secondary_memory_slots[mode];
  rtx loc = eliminate_regs(slot, VOIDmode, nullptr);
  int valid = strict_address_valid_p(mode, mem_address(loc));
  // When elimination returned the slot itself, it is copied before its address is reloaded;
  // otherwise the change would reach the cached slot that other operands use.
  if (!valid && loc == slot)
    loc = copy_rtx(loc);
  if (!valid) {
    reload_type kind = type == RELOAD_FOR_INPUT    ? RELOAD_FOR_INPUT_ADDRESS
                       : type == RELOAD_FOR_OUTPUT ? RELOAD_FOR_OUTPUT_ADDRESS
                                                   : RELOAD_OTHER;
    reload_memory_address(mode, nullptr, mem_address(loc), &mem_address(loc), opnum,
                          kind, 0, nullptr);
  }
  secondary_memory_for_operand[mode][opnum] = loc;
  secondary_memory_for_operand_used = true;
  return loc;
}

void forget_secondary_memory_slots(void)
{
  for (int m = 0; m < MAX_MACHINE_MODE; m++)
    secondary_memory_slots[m] = nullptr;
}

static bool class_has(int cls, int r)
{
  return (class_contents[cls] >> r) & 1;
}

static bool class_rejects_mode_at_offset(int cls, machine_mode mode, int offset)
{
  // The class is refused if it holds both R and R + OFFSET and the latter cannot hold MODE. Pairs
  // that leave the class are ignored.
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (class_has(cls, r) && r + offset < FIRST_PSEUDO_REGISTER && class_has(cls, r + offset)
        && !ix86_hard_reg_mode_ok_p(r + offset, mode))
      return true;
  return false;
}

reg_class find_valid_class(machine_mode mode, int offset, int regno)
{
  int best_cost = -1;
  unsigned best_size = 0;
  int best_class = NO_REGS;
  for (int c = 1; c < LIM_REG_CLASSES; c++) {
    if (class_rejects_mode_at_offset(c, mode, offset))
      continue;
    int cost = ix86_reg_copy_cost(mode, (reg_class) c, regno_class_map[regno]);
    // A larger class wins if it costs no more than the best so far, and a cheaper one wins at any
    // size. From size 8 at cost 4, size 16 at cost 4 is taken, and then size 4 at cost 2 replaces
    // it.
    if ((class_size[c] > best_size && (best_cost < 0 || best_cost >= cost))
        || best_cost > cost) {
      best_size = class_size[c];
      best_cost = cost;
      best_class = c;
    }
  }
  if (best_size == 0)
    abort_with_location("reload", __LINE__, "find_valid_class");
  return (reg_class) best_class;
}

int is_earlyclobber_operand(rtx x)
{
  // Compared by address, so an equal but separate rtx is not an earlyclobber operand.
  for (int i = 0; i < earlyclobber_count; i++)
    if (earlyclobber_operands[i] == x)
      return 1;
  return 0;
}

static int stores_hard_regs(int first, int end, rtx x)
{
  if (x->code != SET && x->code != CLOBBER)
    return 0;
  rtx dest = rtx_op(x, 0);
  while (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code != REG)
    return 0;
  int r = reg_number(dest);
  int n = r < FIRST_PSEUDO_REGISTER ? reload_nregs(r, rtx_mode_of(dest)) : 1;
  // END is exclusive. A value in registers 3 and 4 overlaps the range from 4 to 5, since 3 < 5 and
  // 3 + 2 > 4.
  return r < end && r + n > first;
}

int hard_regs_stored_by_pattern(int first, int end, rtx x)
{
  if (x->code == PARALLEL) {
    for (int i = rtx_vec_length(x, 0) - 1; i >= 0; i--)
      if (stores_hard_regs(first, end, rtx_vec_elt(x, 0, i)))
        return 1;
    return 0;
  }
  return stores_hard_regs(first, end, x);
}

void record_replacement(rtx *loc, int reload_index, machine_mode mode)
{
  if (make_replacements)
    append_replacement(loc, nullptr, reload_index, mode);
}

void move_replacements(int to, int from)
{
  for (int i = 0; i < replacement_count; i++)
    if (replacement_table[i].reload_index == from)
      replacement_table[i].reload_index = to;
}

int cancel_address_reloads(rtx x)
{
  unsigned char marks[MAX_RELOADS] = {};
  int kept = 0;
  // Bit 1 marks a reload with a replacement inside X, bit 2 one with a replacement elsewhere.
  // Replacements outside X are moved down to close the gaps. A reload used in both places ends
  // with 3 and is kept; only a mark of exactly 1 cancels it.
  for (int i = 0; i < replacement_count; i++) {
    reload_replacement r = replacement_table[i];
    if (location_inside_rtx_p(r.replaced_loc, x))
      marks[r.reload_index] |= 1;
    else {
      marks[r.reload_index] |= 2;
      replacement_table[kept++] = r;
    }
  }
  replacement_count = kept;
  int cancelled = 0;
  for (int i = reload_count - 1; i >= 0; i--)
    if (marks[i] == 1) {
      release_reload_reg(i);
      // The cancelled input may contain places served by further reloads, so it is searched before
      // it is cleared. The record itself keeps its index, which leaves the other replacements
      // correct.
      if (reload_records[i].reload_in)
        cancel_address_reloads(reload_records[i].reload_in);
      reload_records[i].reload_in = nullptr;
      cancelled = 1;
    }
  return cancelled;
}
