/* passes/reload-spill-home.cc: homes of pseudos during reload: a hard
   register, or a stack slot; the pseudos spilled from one hard register
   share one slot, widened as wider pseudos arrive. */
#include "passes/reload-internal.h"
#include "expand/expand.h"

#include <cstring>

rtx spill_slot_of_reg[FIRST_PSEUDO_REGISTER];
unsigned spill_slot_width[FIRST_PSEUDO_REGISTER];

void clear_spill_slots(void)
{
  memset(spill_slot_of_reg, 0, sizeof spill_slot_of_reg);
  memset(spill_slot_width, 0, sizeof spill_slot_width);
}

/* Pseudo I needs a stack slot: it has no hard register, is referenced and
   equals neither a constant nor a memory location. */
static bool needs_stack_slot(int i)
{
  if (reload_pseudo_hard_reg(i) >= 0)
    return false;
  if (i >= (int) register_info_count || reg_info((uint64_t) i)->ref_count <= 0)
    return false;
  if (pseudo_equiv_constant && pseudo_equiv_constant[i])
    return false;
  return !(pseudo_equiv_memory && pseudo_equiv_memory[i]);
}

/* The slot shared by the pseudos spilled from FROM, made anew when the
   old one is too small for TOTAL bytes of a value of INHERENT bytes. */
static rtx shared_spill_slot(int from, machine_mode mode, unsigned inherent, unsigned total)
{
  rtx old = spill_slot_of_reg[from];
  if (old && spill_slot_width[from] >= total && mode_bytes(rtx_mode_of(old)) >= inherent)
    return old;
  if (old) {
    if (mode_bytes(rtx_mode_of(old)) > inherent)
      mode = rtx_mode_of(old);
    if (spill_slot_width[from] > total)
      total = spill_slot_width[from];
  }
  rtx slot = allocate_stack_slot(mode, total, inherent == total ? 0 : -1);
  /* Every pseudo ever mapped to this slot may alias the others. */
  assign_mem_alias_set(slot, old ? mem_alias_set(old) : allocate_alias_set());
  spill_slot_of_reg[from] = slot;
  spill_slot_width[from] = total;
  return slot;
}

/* A declaration whose RTL is pseudo I's REG gives the slot its memory
   expression; a shared slot object is copied first so that the other
   pseudos in it do not take the expression on. */
static rtx attach_declaration(int i, rtx x, int from)
{
  emission_state *e = current_emission_state;
  tree decl = e->regno_decl ? e->regno_decl[i] : nullptr;
  if (!decl)
    return x;
  rtx home = decl->decl.rtl;
  if (!home || home->code != REG || reg_number(home) != i)
    return x;
  if (from >= 0 && spill_slot_of_reg[from] == x)
    x = copy_rtx(x);
  assign_mem_expr(x, decl);
  return x;
}

void assign_pseudo_home(int i, int from_reg)
{
  emission_state *e = current_emission_state;
  if (!e || i < 0 || i >= e->regno_capacity || !e->regno_reg[i] || e->regno_reg[i]->code != REG)
    return;
  rtx reg = e->regno_reg[i];
  int hard = reload_pseudo_hard_reg(i);
  reg_number(reg) = hard >= 0 ? hard : i;
  if (!needs_stack_slot(i))
    return;
  machine_mode mode = rtx_mode_of(reg);
  unsigned inherent = mode_bytes(mode);
  unsigned total = inherent;
  if (pseudo_widest_reference && pseudo_widest_reference[i] > total)
    total = pseudo_widest_reference[i];
  rtx slot;
  if (from_reg < 0) {
    slot = allocate_stack_slot(mode, total, inherent == total ? 0 : -1);
    slot->unchanging = reg->unchanging;
    /* Nothing but this pseudo lives in the slot. */
    assign_mem_alias_set(slot, allocate_alias_set());
  } else {
    slot = shared_spill_slot(from_reg, mode, inherent, total);
  }
  rtx x = mem_at_offset(slot, mode, 0, 0, 1);
  pseudo_equiv_memory[i] = attach_declaration(i, x, from_reg);
}
