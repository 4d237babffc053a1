/* passes/reload-state.cc: reload's per-pseudo equivalence arrays, its
   address facts and flags, and the least of register elimination. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "base/base.h"

// Keeps the arrays and target facts that the reload pass shares, many of them indexed by register
// number. reload_init_once probes which address shapes the target accepts and sets up
// reload_obstack, so it has to run before a mark is taken from that obstack or released to it. The
// rest marks the hard registers that pseudos occupy, deletes insns by turning them into notes, and
// keeps pseudo_equiv_memory in step with its entry count.
rtx *pseudo_equiv_constant;
rtx *pseudo_equiv_memory;
rtx *pseudo_equiv_mem;
rtx *pseudo_equiv_address;
int first_reload_insn_uid;
int indirect_address_depth;
int symbol_address_indirect_ok;
int frame_plus_reg_address_ok;
int pairs_off_entry_offset;
char *reload_pass_mark;
int16_t *previous_assigned_hard_reg;
rtx *pseudo_equiv_init_insns;
unsigned *pseudo_widest_reference;
int reload_register_count;

obstack reload_obstack;
char *reload_obstack_base;
bitmap spilled_pseudo_set;
bitmap counted_pseudo_set;

void reload_init_once(void)
{
  // Each round asks whether a memory reference may itself serve as an address, then wraps it in
  // one more MEM. Refused at once gives depth 0; accepted once and then refused gives 1.
  rtx tem = make_mem_rtx(DImode, add_constant_to_rtx(fresh_reg_rtx(DImode, FIRST_PSEUDO_REGNO), 4));
  indirect_address_depth = 0;
  while (address_ok_for_mode_p(QImode, tem)) {
    indirect_address_depth++;
    tem = make_mem_rtx(DImode, tem);
  }
  rtx symbol = make_mem_rtx(DImode, make_rtx_s(SYMBOL_REF, DImode, "foo"));
  symbol_address_indirect_ok = address_ok_for_mode_p(QImode, symbol) ? 1 : 0;
  frame_plus_reg_address_ok = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    rtx sum = make_rtx_ee(PLUS, DImode, fresh_reg_rtx(DImode, HARD_FRAME_POINTER_REGNUM),
                          fresh_reg_rtx(DImode, r));
    if (address_ok_for_mode_p(QImode, add_constant_to_rtx(sum, 4))) {
      frame_plus_reg_address_ok = 1;
      break;
    }
  }
  obstack_init_default(&reload_obstack);
  reload_obstack_base = obstack_next_free(&reload_obstack);
  bitmap_init_head(&spilled_pseudo_set);
  bitmap_init_head(&counted_pseudo_set);
}

char *reload_obstack_top(void)
{
  // A zero-length allocation yields the current top without using room, which serves as a mark for
  // release_reload_obstack_to.
  return (char *) obstack_alloc(&reload_obstack, 0);
}

void release_reload_obstack_to(char *mark)
{
  obstack_free(&reload_obstack, mark);
}

/* The mode of pseudo REGNO's REG (word mode when the table has none). */
static machine_mode pseudo_mode(int regno)
{
  emission_state *e = current_emission_state;
  if (e && regno < e->regno_capacity && e->regno_reg[regno])
    return rtx_mode_of(e->regno_reg[regno]);
  return DImode;
}

void note_pseudo_hard_regs_ever_live(int regno)
{
  int r = reload_pseudo_hard_reg(regno);
  if (r < 0)
    return;
  machine_mode mode = pseudo_mode(regno);
  int n = ix86_hard_regno_nregs(r, mode);
  for (int k = 0; k < n && r + k < FIRST_PSEUDO_REGISTER; k++)
    hard_reg_ever_live[r + k] = 1;
}

// Adds to SET without clearing it, so one set can collect several calls. A pseudo with no hard
// register aborts until reload has finished, and is skipped afterwards.
void compute_use_by_pseudos(hard_reg_set *set, register_set regs)
{
  /* Only the set bits: walking every number up to the highest made reload
     quadratic in the size of one function. */
  bitmap_iterator it;
  uint32_t p;
  for (bitmap_iter_init(&it, regs, FIRST_PSEUDO_REGISTER);
       bitmap_iter_next(&it, &p);) {
    int r = reload_pseudo_hard_reg((int) p);
    if (r < 0) {
      if (!reload_finished)
        abort_with_location("reload1", 572, "compute_use_by_pseudos");
      continue;
    }
    machine_mode mode = pseudo_mode((int) p);
    int n = ix86_hard_regno_nregs(r, mode);
    for (int k = 0; k < n; k++)
      *set |= (hard_reg_set) 1 << (r + k);
  }
}

static bool dies_in(rtx insn, int regno)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_DEAD && list_value(note)->code == REG
        && reg_number(list_value(note)) == regno)
      return true;
  return false;
}

// Works backwards along a chain: when the preceding insn sets a register that INSN mentions and
// that dies in INSN, that insn goes first, together with its own feeder. A source with side
// effects stops the chain.
void delete_insn_and_dead_feeder(rtx insn)
{
  rtx p = preceding_real_insn(insn);
  if (p) {
    rtx ps = insn_pattern(p);
    if (ps->code == SET && set_dest(ps)->code == REG
        && rtx_mentioned_in_p(set_dest(ps), insn_pattern(insn))
        && dies_in(insn, reg_number(set_dest(ps))) && !has_side_effects_p(set_src(ps)))
      delete_insn_and_dead_feeder(p);
  }
  make_deleted_note(insn);
}

void make_deleted_note(rtx insn)
{
  // The insn is changed in place, so its neighbours stay linked through it.
  insn->code = NOTE;
  note_source_file(insn) = nullptr;
  note_kind(insn) = NOTE_INSN_DELETED;
}

int pseudo_equiv_memory_count;

void allocate_pseudo_equiv_memory(int count)
{
  free(pseudo_equiv_memory);
  pseudo_equiv_memory = (rtx *) calloc_or_exit((size_t) (count > 0 ? count : 1), sizeof(rtx));
  pseudo_equiv_memory_count = count;
}

void grow_pseudo_equiv_memory(int count)
{
  // The array does not shrink here. Going from 10 entries to 14 clears entries 10 to 13, which
  // realloc leaves undefined; with no array yet, OLD is 0 and the clearing starts at the first
  // entry.
  if (pseudo_equiv_memory && count <= pseudo_equiv_memory_count)
    return;
  int old = pseudo_equiv_memory ? pseudo_equiv_memory_count : 0;
  pseudo_equiv_memory = (rtx *) realloc_or_exit(pseudo_equiv_memory,
                                                (size_t) (count > 0 ? count : 1) * sizeof(rtx));
  for (int i = old; i < count; i++)
    pseudo_equiv_memory[i] = nullptr;
  pseudo_equiv_memory_count = count;
}

void free_pseudo_equiv_memory(void)
{
  free(pseudo_equiv_memory);
  pseudo_equiv_memory = nullptr;
  pseudo_equiv_memory_count = 0;
}
