/* rtl/peephole2.cc: the peephole2 window: up to four insns, with the hard
   registers live before each, that the pass (passes/peephole2.cc) slides
   backwards through every basic block; the machine description's matcher
   asks it for later insns, deaths and free registers. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"
#include "base/flag-options.h"
#include "base/base.h"

rtx peep2_insns[PEEP2_SLOTS];
bitmap peep2_live_heads[PEEP2_SLOTS];
int peep2_current;
/* Where the next free-register search starts in the allocation order;
   kept across calls so that successive scratches differ. */
static int peep2_free_search_start;

int peep2_slot_of_position(int n)
{
  int slot = peep2_current + n;
  return slot >= PEEP2_SLOTS ? slot - PEEP2_SLOTS : slot;
}

rtx peep2_next_insn(int n)
{
  if (n >= PEEP2_SLOTS)
    abort_with_location("recog", 2858, "peep2_next_insn");
  rtx insn = peep2_insns[peep2_slot_of_position(n)];
  return insn == pc_rtx() ? nullptr : insn;
}

int peep2_regno_dead_p(int n, int regno)
{
  if (n >= PEEP2_SLOTS)
    abort_with_location("recog", 2878, "peep2_regno_dead_p");
  int slot = peep2_slot_of_position(n);
  if (!peep2_insns[slot])
    abort_with_location("recog", 2885, "peep2_regno_dead_p");
  return !bitmap_member_p(&peep2_live_heads[slot], (uint32_t) regno);
}

int peep2_reg_dead_p(int n, rtx reg)
{
  if (n >= PEEP2_SLOTS)
    abort_with_location("recog", 2900, "peep2_reg_dead_p");
  int slot = peep2_slot_of_position(n);
  if (!peep2_insns[slot])
    abort_with_location("recog", 2907, "peep2_reg_dead_p");
  int regno = reg_number(reg);
  int count = rtl_upper_services->hard_regno_nregs(regno, rtx_mode_of(reg));
  for (int i = 0; i < count; i++)
    if (bitmap_member_p(&peep2_live_heads[slot], (uint32_t) (regno + i)))
      return 0;
  return 1;
}

/* The hard registers live at any window position from FIRST to LAST. */
static hard_reg_set live_over_positions(int first, int last)
{
  if (first >= PEEP2_SLOTS || last >= PEEP2_SLOTS)
    abort_with_location("recog", 2941, "peep2_find_free_register");
  int from = peep2_slot_of_position(first), to = peep2_slot_of_position(last);
  if (!peep2_insns[from])
    abort_with_location("recog", 2951, "peep2_find_free_register");
  hard_reg_set live = 0;
  hard_regs_from_regset(&live, &peep2_live_heads[from]);
  while (from != to) {
    from = from + 1 == PEEP2_SLOTS ? 0 : from + 1;
    if (!peep2_insns[from])
      abort_with_location("recog", 2961, "peep2_find_free_register");
    hard_regs_from_regset(&live, &peep2_live_heads[from]);
  }
  return live;
}

static hard_reg_set span_of(int regno, machine_mode mode)
{
  hard_reg_set span = 0;
  int count = rtl_upper_services->hard_regno_nregs(regno, mode);
  for (int i = 0; i < count && regno + i < 64; i++)
    span |= (hard_reg_set) 1 << (regno + i);
  return span;
}

/* Register R may serve as a scratch of CLASS in MODE. */
static bool scratch_candidate_p(int r, int reg_class_index, machine_mode mode,
                                hard_reg_set taken)
{
  hard_reg_set bit = (hard_reg_set) 1 << r;
  if ((fixed_register_set & bit) || !(class_contents[reg_class_index] & bit)
      || !rtl_upper_services->hard_reg_mode_ok_p(r, mode))
    return false;
  /* A call-saved register the function never uses would need saving. */
  if (!(call_clobbered_set & bit) && !hard_reg_ever_live[r])
    return false;
  if ((r == FRAME_POINTER_REGNUM || r == HARD_FRAME_POINTER_REGNUM)
      && (!reload_finished || frame_pointer_required))
    return false;
  return !(span_of(r, mode) & taken);
}

rtx peep2_find_free_register(int first, int last, const char *letters, machine_mode mode,
                             uint64_t *used)
{
  hard_reg_set live = live_over_positions(first, last);
  int reg_class_index = constraint_letter_class(letters[0]);
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    int position = (peep2_free_search_start + i) % FIRST_PSEUDO_REGISTER;
    int r = register_allocation_order[position];
    if (!scratch_candidate_p(r, reg_class_index, mode, live | *used))
      continue;
    *used |= span_of(r, mode);
    peep2_free_search_start = position + 1 == FIRST_PSEUDO_REGISTER ? 0 : position + 1;
    return reg_rtx_for_regno(mode, r);
  }
  peep2_free_search_start = 0;
  return nullptr;
}

void peep2_load_window_position(int n, rtx insn, register_set live)
{
  peep2_current = 0;
  peep2_insns[n] = insn;
  bitmap_make_empty(&peep2_live_heads[n]);
  if (live)
    bitmap_assign(&peep2_live_heads[n], live);
}
