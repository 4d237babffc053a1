/* passes/reload-driver.cc: the reload pass entry: equivalences of the
   pseudos without hard registers, their stack homes, and the loop of
   needs and spills that runs until an iteration changes nothing. */
#include "passes/reload-internal.h"
#include "expand/expand.h"
#include "config/i386/i386.h"
#include "base/base.h"

int reload_iteration_limit = 200;
bool reload_calls_seen;

static hard_reg_set hard_reg_bit(int r)
{
  return (hard_reg_set) 1 << r;
}

/* Every hard register outside EXCEPT becomes ever-live. */
static void mark_ever_live_except(hard_reg_set except)
{
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (!(except & hard_reg_bit(r)))
      hard_reg_ever_live[r] = 1;
}

/* The per-register arrays of the pass, zero-filled. */
static void allocate_pass_arrays(void)
{
  size_t n = (size_t) reload_register_count;
  grow_pseudo_equiv_memory(reload_register_count);
  pseudo_equiv_constant = (rtx *) calloc_or_exit(n, sizeof(rtx));
  pseudo_equiv_mem = (rtx *) calloc_or_exit(n, sizeof(rtx));
  pseudo_equiv_address = (rtx *) calloc_or_exit(n, sizeof(rtx));
  pseudo_equiv_init_insns = (rtx *) calloc_or_exit(n, sizeof(rtx));
  pseudo_widest_reference = (unsigned *) calloc_or_exit(n, sizeof(unsigned));
  previous_assigned_hard_reg = (int16_t *) malloc_or_exit(n * sizeof(int16_t));
  for (size_t i = 0; i < n; i++)
    previous_assigned_hard_reg[i] = (int16_t) reload_pseudo_hard_reg((int) i);
  pseudo_spilled_from_regs = (hard_reg_set *) calloc_or_exit(n, sizeof(hard_reg_set));
  pseudo_excluded_regs = (hard_reg_set *) malloc_or_exit(n * sizeof(hard_reg_set));
}

static void start_pass(void)
{
  allow_volatile_mem_operands();
  reload_failed = 0;
  reload_pass_mark = reload_obstack_top();
  emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  first_reload_insn_uid = insn_uid_limit();
  forget_secondary_memory_slots();
  clear_spill_slots();
  clear_save_slots();
  for (int r = FIRST_PSEUDO_REGISTER; r < reload_register_count; r++)
    note_pseudo_hard_regs_ever_live(r);
  if (current_function_record && current_function_record->nonlocal_label_present)
    mark_ever_live_except(call_used_register_set | fixed_register_set);
  allocate_pass_arrays();
  never_spill_regs = 0;
  eliminable_invariant_count = 0;
}

/* ---- The equivalence scan ---- */

static void push_init_insn(int regno, rtx insn)
{
  pseudo_equiv_init_insns[regno] =
      make_rtx_ue(INSN_LIST, VOIDmode, insn, pseudo_equiv_init_insns[regno]);
}

static bool symbolic_constant_p(rtx x)
{
  if (x->code == SYMBOL_REF || x->code == LABEL_REF)
    return true;
  return x->code == CONST && mentions_symbol_or_label_p(x);
}

/* Under -fpic an invariant that is no constant, or a symbolic constant
   that is no valid PIC displacement, cannot stand for the register. */
static bool pic_unusable_p(rtx x)
{
  if (!flag_pic || !invariant_in_function_p(x))
    return false;
  return !constant_rtx_p(x) || (symbolic_constant_p(x) && !pic_displacement_ok_p(x));
}

/* Records X, the REG_EQUIV value of SET's destination; false when the
   insn is finished (X is no memory and no invariant). */
static bool record_equivalence(rtx insn, rtx set, rtx x)
{
  int regno = reg_number(set_dest(set));
  if (pic_unusable_p(x) || regno <= LAST_VIRTUAL_REGNO || regno >= reload_register_count)
    return true;
  if (operand_is_memory(x, VOIDmode)) {
    pseudo_equiv_memory[regno] = copy_rtx(x);
  } else if (invariant_in_function_p(x)) {
    if (x->code == PLUS) {
      pseudo_equiv_constant[regno] = copy_rtx(x);
      eliminable_invariant_count++;
    } else if (x == frame_pointer_rtx() || x == arg_pointer_rtx()) {
      pseudo_equiv_constant[regno] = x;
      eliminable_invariant_count++;
    } else {
      pseudo_equiv_constant[regno] = x;
    }
  } else {
    return false;
  }
  /* For a MEM other than the source the equivalencing insn is a later
     store into that MEM. */
  if (x->code != MEM || rtx_equal_p(x, set_src(set)))
    push_init_insn(regno, insn);
  return true;
}

/* A store of a pseudo into its own equivalent memory also sets up the
   equivalence. */
static void note_store_into_equivalent(rtx insn, rtx set)
{
  rtx src = set_src(set);
  if (set_dest(set)->code != MEM || src->code != REG)
    return;
  int regno = reg_number(src);
  if (regno < reload_register_count && pseudo_equiv_memory[regno]
      && rtx_equal_p(pseudo_equiv_memory[regno], set_dest(set)))
    push_init_insn(regno, insn);
}

/* The codes whose operands note_paradoxical_subreg_widths passes over:
   no SUBREG it counts is below them. */
static constexpr auto subreg_width_walk_stops =
    rtx_code_set({REG, USE, CLOBBER, CONST_INT, CONST_DOUBLE, CONST_VECTOR, CONST, PC, LABEL_REF,
                  SYMBOL_REF, CC0});

static void note_subreg_width(rtx x)
{
  rtx inner = subreg_inner(x);
  if (inner->code != REG || reg_number(inner) >= reload_register_count)
    return;
  unsigned size = (unsigned) mode_bytes(rtx_mode_of(x));
  unsigned *widest = &pseudo_widest_reference[reg_number(inner)];
  if (size > (unsigned) mode_bytes(rtx_mode_of(inner)) && size > *widest)
    *widest = size;
}

/* Whether the function's insns may hold a SUBREG
   (reload_subregs_possible_p): without, the widths walk finds nothing
   and is skipped; the checking build walks anyway and aborts on one. */
static bool subreg_widths_possible;

/* X is no code of subreg_width_walk_stops; its operands are gone over by
   their slot masks, what the walk passes over without a call. */
static void note_paradoxical_subreg_widths(rtx x)
{
  if (x->code == SUBREG) {
#if ZORB_CHECKING
    if (!subreg_widths_possible)
      abort_with_location("reload1", __LINE__, "reload");
#endif
    note_subreg_width(x);
    return;
  }
  const rtx_slot_masks slots = rtx_slot_mask_table[x->code];
  for (unsigned m = slots.operands; m; m &= m - 1) {
    int i = __builtin_ctz(m);
    if (!(slots.vectors >> i & 1)) {
      if (rtx op = rtx_op(x, i); op && !subreg_width_walk_stops[op->code])
        note_paradoxical_subreg_widths(op);
    } else if (rtx_vector *v = rtx_vec_op(x, i)) {
      for (int j = 0; j < v->count; j++)
        if (!subreg_width_walk_stops[v->elem[j]->code])
          note_paradoxical_subreg_widths(v->elem[j]);
    }
  }
}

static void scan_insn_equivalences(rtx insn)
{
  rtx set = single_set_of(insn);
  if (insn_pattern(insn)->code == USE && rtx_mode_of(insn) != VOIDmode)
    set_rtx_mode(insn, VOIDmode);
  if (insn->code == CALL_INSN) {
    reload_calls_seen = true;
    if (lookup_insn_note(insn, REG_SETJMP, nullptr))
      mark_ever_live_except(call_used_register_set);
  }
  rtx note = set && set_dest(set)->code == REG ? lookup_insn_note(insn, REG_EQUIV, nullptr)
                                                : nullptr;
  if (note) {
    if (!record_equivalence(insn, set, list_value(note)))
      return;
  } else if (set) {
    note_store_into_equivalent(insn, set);
  }
#if ZORB_CHECKING
  bool walk = true;
#else
  bool walk = subreg_widths_possible;
#endif
  if (walk && !subreg_width_walk_stops[insn_pattern(insn)->code])
    note_paradoxical_subreg_widths(insn_pattern(insn));
}

/* ---- Set-up before the loop ---- */

static void disable_pairs_for_stores(rtx first)
{
  /* disable_pairs_for_store passes over stores into bp: while every
     enabled pair eliminates to bp (a frame pointer is needed), no store
     disables one (the checking build walks anyway and compares). */
  bool idle = !stores_can_disable_pairs();
#if ZORB_CHECKING
  elimination_pair before[ELIMINATION_PAIR_COUNT];
  memcpy(before, elimination_table, sizeof before);
  int count_before = eliminable_pair_count;
#else
  if (idle)
    return;
#endif
  for (rtx insn = first; insn && eliminable_pair_count; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      for_each_store(insn_pattern(insn), disable_pairs_for_store, nullptr);
#if ZORB_CHECKING
  if (idle
      && (memcmp(before, elimination_table, sizeof before) != 0
          || count_before != eliminable_pair_count))
    abort_with_location("reload1", __LINE__, "reload");
#endif
}

static void spill_disabled_elimination_sources(void)
{
  hard_reg_set regs = 0;
  for (int i = 0; i < ELIMINATION_PAIR_COUNT; i++)
    if (!elimination_table[i].enabled)
      regs |= hard_reg_bit(elimination_table[i].source_regno);
  if (frame_pointer_required)
    regs |= hard_reg_bit(HARD_FRAME_POINTER_REGNUM);
  spill_pseudos_of_hard_regs(regs, 1);
}

static void set_up_loop(rtx first, int global)
{
  init_elimination_table();
  allocate_label_offsets();
  for (int r = LAST_VIRTUAL_REGNO + 1; r < reload_register_count; r++)
    assign_pseudo_home(r, -1);
  disable_pairs_for_stores(first);
  fix_stack_asm_clobbers();
  reload_needing_chain = nullptr;
  elimination_needed = 0;
  last_spill_reg_used = -1;
  spill_regs_in_use = 0;
  spill_disabled_elimination_sources();
  finish_spills(global);
  reload_running = 1;
}

/* ---- The main loop ---- */

/* The eliminated form of pseudo R's equivalent memory: usable as it is,
   as an address to compute, or dropped for a stack slot of its own. */
static void settle_memory_equivalence(int r)
{
  rtx x = eliminate_regs(pseudo_equiv_memory[r], VOIDmode, nullptr);
  rtx address = mem_address(x);
  machine_mode mode = rtx_mode_of(current_emission_state->regno_reg[r]);
  if (strict_address_valid_p(mode, address)) {
    pseudo_equiv_mem[r] = x;
    pseudo_equiv_address[r] = nullptr;
    return;
  }
  bool hard_reg = address->code == REG && reg_number(address) < FIRST_PSEUDO_REGISTER;
  bool hard_plus = address->code == PLUS && rtx_op(address, 0)->code == REG
                   && reg_number(rtx_op(address, 0)) < FIRST_PSEUDO_REGISTER
                   && constant_rtx_p(rtx_op(address, 1));
  if (constant_rtx_p(address) || hard_reg || hard_plus) {
    pseudo_equiv_address[r] = address;
    pseudo_equiv_mem[r] = nullptr;
    return;
  }
  pseudo_equiv_memory[r] = nullptr;
  pseudo_equiv_init_insns[r] = nullptr;
  assign_pseudo_home(r, -1);
}

static void settle_memory_equivalences(void)
{
  emission_state *e = current_emission_state;
  for (int r = FIRST_PSEUDO_REGISTER; r < reload_register_count; r++)
    if (reload_pseudo_hard_reg(r) < 0 && pseudo_equiv_memory[r] && r < e->regno_capacity
        && e->regno_reg[r])
      settle_memory_equivalence(r);
}

/* Steps of one iteration up to the needs pass; false when the frame grew
   and the iteration must start again. */
static bool prepare_iteration(int64_t *start_size)
{
  if (current_function_record && current_function_record->needed_stack_alignment)
    allocate_stack_slot(BLKmode, 0, current_function_record->needed_stack_alignment);
  *start_size = current_frame_size();
  reset_elimination_offsets();
  reset_label_offsets();
  settle_memory_equivalences();
  if (call_saves_required)
    allocate_save_slots();
  if (current_frame_size() != *start_size)
    return false;
  if (call_saves_required) {
    save_call_clobbered_regs();
    reload_pass_mark = reload_obstack_top();
  }
  return true;
}

/* The spills an iteration decided; whether anything changed. */
static int spill_after_needs(int global, int64_t start_size)
{
  bitmap_make_empty(&spilled_pseudo_set);
  int changed = current_frame_size() != start_size;
  int spilled = 0;
  hard_reg_set to_spill = 0;
  update_elimination_pairs(&to_spill);
  if (to_spill) {
    spill_pseudos_of_hard_regs(to_spill, 1);
    spilled = changed = 1;
  }
  select_all_spill_regs();
  if (reload_failed)
    return 0;
  if (reload_needing_chain || spilled)
    changed |= finish_spills(global);
  return changed;
}

/* Runs the loop until an iteration changes nothing; false when spill
   registers could not be found. */
static bool run_main_loop(int global)
{
  for (int round = 0;; round++) {
    if (round >= reload_iteration_limit)
      abort_with_location("reload1", __LINE__, "reload");
    int64_t start_size;
    if (!prepare_iteration(&start_size))
      continue;
    find_all_reload_needs(global);
    int changed = spill_after_needs(global, start_size);
    if (reload_failed)
      return false;
    if (!changed)
      return true;
    if (call_saves_required)
      delete_caller_save_chain_entries();
    release_reload_obstack_to(reload_pass_mark);
  }
}

int reload(rtx first, int global)
{
  /* Every per-register table of the pass covers the same count. */
  reload_register_count = reg_number_limit();
  if ((int) register_info_count > reload_register_count)
    reload_register_count = (int) register_info_count;
  else if ((int) register_info_count < reload_register_count)
    grow_register_info((uint64_t) reload_register_count, 0, assigned_hard_reg != nullptr);
  register_count = reload_register_count;
  start_pass();
  subreg_widths_possible = reload_subregs_possible_p();
  reload_calls_seen = false;
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      scan_insn_equivalences(insn);
  set_up_loop(first, global);
  if (run_main_loop(global))
    finish_successful_pass(first, global);
  return finish_pass(first);
}
