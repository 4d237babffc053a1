/* passes/reload-choose.cc: choosing a register for every reload of an insn
   (inherited, equivalent or spill register) and merging equal input reloads. */
#include "passes/reload-internal.h"
#include "config/i386/i386.h"
#include "base/base.h"

#include <cstdlib>
#include <cstring>

char inherit_flag[MAX_RELOADS];
rtx inherit_source_insn[MAX_RELOADS];
rtx override_input[MAX_RELOADS];
int reload_hard_regno[MAX_RELOADS];
hard_reg_set inherited_reload_regs;
hard_reg_set insn_used_regs;
int last_spill_reg_used = -1;

/* The largest register group some reload of the insn needs, and the union
   of the classes of the reloads needing groups. */
static int max_group_size;
static int group_class;

static bool in_set(hard_reg_set set, int regno)
{
  return regno >= 0 && regno < FIRST_PSEUDO_REGISTER && ((set >> regno) & 1);
}

static hard_reg_set reg_bit(int regno)
{
  return (hard_reg_set) 1 << regno;
}

static bool class_has(int cls, int regno)
{
  return in_set(class_contents[cls], regno);
}

static bool mode_ok(int regno, machine_mode mode)
{
  return regno >= 0 && regno < FIRST_PSEUDO_REGISTER && ix86_hard_reg_mode_ok_p(regno, mode);
}

static bool cancelled_p(const reload_record *rl)
{
  return !rl->reload_in && !rl->reload_out && !rl->secondary_reload_p;
}

static machine_mode rl_mode(const reload_record *rl)
{
  return (machine_mode) rl->reload_mode;
}

/* The hard registers of a register set of the chain, with those of the
   allocated pseudos in it.  The hard registers are the low bits of the
   set's first word, when its first block is the one of bit 0 (the
   checking build asks for each register and compares). */
static hard_reg_set hard_regs_of_set(register_set regs)
{
  static_assert(FIRST_PSEUDO_REGISTER <= 64, "the hard registers fit the first word");
  const bitmap_block *first = regs->first;
  hard_reg_set set = first && first->index == 0
                         ? first->bits[0] & ((reg_bit(FIRST_PSEUDO_REGISTER - 1) << 1) - 1)
                         : 0;
#if ZORB_CHECKING
  hard_reg_set asked = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (bitmap_member_p(regs, (uint32_t) r))
      asked |= reg_bit(r);
  if (asked != set)
    abort_with_location("reload1", __LINE__, "choose_reload_regs");
#endif
  compute_use_by_pseudos(&set, regs);
  return set;
}

/* The entries of inherit_flag, inherit_source_insn and override_input
   below which one may be set: each is set for a reload of the insn whose
   choice was reset last, so those from here up are clear. */
static int choice_entries_set;

/* The three tables clear, by the entries that may be set (the checking
   build looks at the others). */
static void clear_choice_entries(void)
{
  int n = choice_entries_set;
#if ZORB_CHECKING
  for (int j = n; j < MAX_RELOADS; j++)
    if (inherit_flag[j] || inherit_source_insn[j] || override_input[j])
      abort_with_location("reload1", __LINE__, "choose_reload_regs");
#endif
  memset(inherit_flag, 0, sizeof *inherit_flag * (size_t) n);
  memset(inherit_source_insn, 0, sizeof *inherit_source_insn * (size_t) n);
  memset(override_input, 0, sizeof *override_input * (size_t) n);
  choice_entries_set = reload_count;
}

void reset_reload_reg_choice(insn_chain *chain, rtx *preset)
{
  for (int j = 0; j < reload_count; j++)
    reload_records[j].reload_reg_rtx = preset[j];
  clear_choice_entries();
  busy_other = busy_any = busy_operand_addr = busy_opaddr_addr = 0;
  busy_insn = busy_other_addr = 0;
  insn_used_regs = hard_regs_of_set(chain->live_across) | hard_regs_of_set(chain->died_or_set);
  for (int op = 0; op < reload_operand_count && op < MAX_RECOG_OPERANDS; op++) {
    busy_output[op] = busy_input[op] = busy_input_addr[op] = 0;
    busy_inpaddr_addr[op] = busy_output_addr[op] = busy_outaddr_addr[op] = 0;
  }
  barred_reload_regs = ~chain->spill_regs_used;
  inherited_reload_regs = 0;
  for (int j = 0; j < reload_count; j++) {
    reload_record *rl = &reload_records[j];
    int h = rl->reload_reg_rtx ? effective_regno(rl->reload_reg_rtx) : -1;
    if (h >= 0 && h < FIRST_PSEUDO_REGISTER)
      mark_reload_reg_busy(h, rl->opnum, rl->type, rl_mode(rl));
  }
}

void release_reload_reg(int r)
{
  reload_record *rl = &reload_records[r];
  if (!rl->reload_reg_rtx)
    return;
  int h = effective_regno(rl->reload_reg_rtx);
  rl->reload_reg_rtx = nullptr;
  if (h >= 0 && h < FIRST_PSEUDO_REGISTER && spill_reg_index[h] >= 0)
    clear_reload_reg_in_use(h, rl->opnum, rl->type, rl_mode(rl));
  reload_hard_regno[r] = -1;
}

int take_spill_reg_for_reload(int p, int r)
{
  reload_record *rl = &reload_records[r];
  machine_mode mode = rl_mode(rl);
  rtx reg = spill_reg_value[p];
  if (!reg || rtx_mode_of(reg) != mode) {
    reg = fresh_reg_rtx(mode, spill_reg_list[p]);
    spill_reg_value[p] = reg;
  }
  int h = effective_regno(reg);
  if (!mode_ok(h, mode))
    return 0;
  if (rl->reload_in && rtx_mode_of(rl->reload_in) != VOIDmode
      && !mode_ok(h, rtx_mode_of(rl->reload_in)))
    return 0;
  if (rl->reload_out && !mode_ok(h, rtx_mode_of(rl->reload_out)))
    return 0;
  last_spill_reg_used = p;
  mark_reload_reg_busy(spill_reg_list[p], rl->opnum, rl->type, mode);
  rl->reload_reg_rtx = reg;
  reload_hard_regno[r] = spill_reg_list[p];
  return 1;
}

/* Spill register C may serve reload R in pass PASS (pass 0 only reuses
   registers other reloads of the insn already hold). */
static bool spill_candidate_p(int r, int c, int pass)
{
  reload_record *rl = &reload_records[r];
  machine_mode mode = rl_mode(rl);
  if (!reload_reg_free_p(c, rl->opnum, rl->type)
      && !(rl->reload_in && !in_set(busy_other, c)
           && regs_free_to_share_value_p(c, mode, rl->opnum, rl->type, rl->reload_in,
                                         rl->reload_out, r, 1)))
    return false;
  if (!class_has(rl->reload_class, c) || !mode_ok(c, mode))
    return false;
  return pass == 1 || (in_set(busy_any, c) && !in_set(inherited_reload_regs, c));
}

/* The registers above C that a group of reload R starting at C needs are
   free spill registers of its class. */
static bool spill_group_ok_p(int r, int c, int force_group)
{
  reload_record *rl = &reload_records[r];
  int n = force_group ? rl->reg_count : reload_nregs(c, rl_mode(rl));
  for (int k = n - 1; k >= 1; k--) {
    int q = c + k;
    if (q >= FIRST_PSEUDO_REGISTER || !class_has(rl->reload_class, q) || spill_reg_index[q] < 0
        || !reload_reg_free_p(q, rl->opnum, rl->type))
      return false;
  }
  return true;
}

int allocate_spill_reg_for_reload(insn_chain *chain, int r, int last_reload)
{
  (void) chain;
  reload_record *rl = &reload_records[r];
  int force_group = rl->reg_count > 1 && !last_reload;
  for (int pass = 0; pass < 2; pass++) {
    int p = last_spill_reg_used;
    for (int count = 0; count < spill_reg_count; count++) {
      p++;
      if (p >= spill_reg_count || p < 0)
        p = 0;
      int c = spill_reg_list[p];
      if (spill_candidate_p(r, c, pass) && spill_group_ok_p(r, c, force_group))
        return take_spill_reg_for_reload(p, r);
    }
  }
  return 0;
}

void failed_reload(rtx insn, int r)
{
  if (asm_operand_count(insn_pattern(insn)) < 0)
    abort_with_insn("could not find a spill register", insn, "reload1", __LINE__,
                    "failed_reload");
  report_asm_error(insn, "`asm' operand constraint incompatible with operand size");
  reload_record *rl = &reload_records[r];
  rl->reload_in = rl->reload_out = rl->reload_reg_rtx = nullptr;
  rl->optional = 1;
  rl->secondary_reload_p = 1;
}

[[noreturn]] static void choose_abort(int line)
{
  abort_with_location("reload1", line, "choose_reload_regs");
}

/* The register whose value reload RL loads, as inheritance sees it:
   its number (-1 none), mode and byte offset. */
static int inherit_source_reg(const reload_record *rl, machine_mode *mode, int *byte)
{
  rtx in = rl->reload_in, in_reg = rl->reload_in_reg;
  *byte = 0;
  *mode = VOIDmode;
  rtx r = nullptr;
  if (!in)
    return -1;
  if (in->code == REG)
    r = in;
  else if (in_reg && in_reg->code == REG)
    r = in_reg;
  if (r) {
    *mode = rtx_mode_of(r);
    return reg_number(r);
  }
  if (!in_reg || in_reg->code != SUBREG || subreg_inner(in_reg)->code != REG)
    return -1;
  rtx inner = subreg_inner(in_reg);
  *byte = subreg_byte(in_reg);
  *mode = rtx_mode_of(in_reg);
  int n = reg_number(inner);
  return n < FIRST_PSEUDO_REGISTER ? hard_regno_of_subreg(in_reg) : n;
}

static bool overlaps_earlyclobber_p(rtx x)
{
  for (int k = 0; k < earlyclobber_count; k++)
    if (reg_overlap_mentioned_for_reload_p(x, earlyclobber_operands[k]))
      return true;
  return false;
}

/* The remembered register I (holding REGNO's value for mode MODE, needed
   as NEEDED) may feed reload R at all. */
static bool inheritable_p(int r, int i, int regno, machine_mode mode, rtx last,
                          machine_mode needed)
{
  reload_record *rl = &reload_records[r];
  machine_mode rmode = rl_mode(rl);
  if (i < 0 || i >= FIRST_PSEUDO_REGISTER)
    return false;
  if (mode_bytes(rtx_mode_of(last)) < mode_bytes(needed))
    return false;
  if (reload_reg_contents[i] != regno || !in_set(valid_reload_regs, i) || !mode_ok(i, rmode))
    return false;
  reg_class last_class = regno_class_map[i];
  reg_class cls = (reg_class) rl->reload_class;
  if (!class_has(cls, i)
      && !(ix86_reg_copy_cost(mode, last_class, cls) < ix86_reg_memory_move_cost(mode, cls, 1)
           && !ix86_secondary_memory_needed(last_class, cls, mode, 1)))
    return false;
  if (rl->reg_count != max_group_size && class_has(group_class, i))
    return false;
  if (!regs_free_to_share_value_p(i, rmode, rl->opnum, rl->type, rl->reload_in, const0_rtx(), r,
                                  1))
    return false;
  int nr = reload_nregs(i, rmode);
  for (int k = 1; k < nr; k++)
    if (i + k >= FIRST_PSEUDO_REGISTER || reload_reg_contents[i + k] != regno
        || !in_set(valid_reload_regs, i + k))
      return false;
  return true;
}

/* The inheritable register I can only be the source of a copy into
   reload R's own register. */
static bool only_override_p(int r, int i, rtx remembered, machine_mode mode, bool bad_for_class)
{
  reload_record *rl = &reload_records[r];
  machine_mode rmode = rl_mode(rl);
  return overlaps_earlyclobber_p(remembered)
         || !regs_free_to_share_value_p(i, rmode, rl->opnum, rl->type, rl->reload_in,
                                        rl->reload_out, r, 1)
         || (in_set(insn_used_regs, i) && rl->reload_out && !in_set(dead_reload_values, i))
         || (i == HARD_FRAME_POINTER_REGNUM && frame_pointer_required && rl->reload_out)
         || mode_bytes(rmode) > mode_bytes(mode) || bad_for_class
         || (rl->reload_out && rl->reload_reg_rtx
             && rtx_equal_p(rl->reload_out, rl->reload_reg_rtx));
}

/* Inheritance: reload R takes (or copies from) a reload register that
   still holds its value after an earlier insn. */
static void try_inheritance(int r)
{
  reload_record *rl = &reload_records[r];
  machine_mode mode;
  int byte;
  int regno = inherit_source_reg(rl, &mode, &byte);
  if (regno < 0 || regno >= register_count || !remembered_reload_reg[regno])
    return;
  rtx remembered = remembered_reload_reg[regno];
  rtx last = remembered;
  int i = reg_number(last)
          + subreg_regno_offset(reg_number(last), rtx_mode_of(last), byte, mode);
  machine_mode needed
      = byte == 0 ? mode : smallest_mode_for_size(mode_bytes(mode) + byte, mode_class(mode));
  if (!inheritable_p(r, i, regno, mode, last, needed))
    return;
  machine_mode rmode = rl_mode(rl);
  int nr = reload_nregs(i, rmode);
  if (rtx_mode_of(last) != mode)
    last = reg_rtx_for_regno(mode, i);
  bool bad_for_class = false;
  for (int k = 0; k < nr; k++)
    if (!class_has(rl->reload_class, i + k))
      bad_for_class = true;
  if (only_override_p(r, i, remembered, mode, bad_for_class)) {
    if (!rl->optional) {
      override_input[r] = last;
      inherit_source_insn[r] = reload_reg_load_insn[i];
    }
    return;
  }
  mark_reload_reg_busy(i, rl->opnum, rl->type, rmode);
  rl->reload_reg_rtx = last;
  inherit_flag[r] = 1;
  inherit_source_insn[r] = reload_reg_load_insn[i];
  reload_hard_regno[r] = i;
  for (int k = 0; k < nr; k++)
    inherited_reload_regs |= reg_bit(i + k);
}

/* The value whose register the equivalent-register search looks for. */
static rtx equivalent_search_value(rtx insn, int r)
{
  reload_record *rl = &reload_records[r];
  rtx in = rl->reload_in;
  if (in && !inherit_flag[r] && !rl->reload_out
      && (reload_constant_p(in) || in->code == PLUS || in->code == REG || in->code == MEM)
      && (rl->reg_count == max_group_size
          || !reg_classes_overlap_p((reg_class) rl->reload_class, (reg_class) group_class)))
    return in;
  if (!rl->reload_out || in || !rtl_insn_code_p(insn))
    return nullptr;
  rtx pattern = insn_pattern(insn);
  rtx set = pattern->code == SET ? pattern : parallel_single_set(insn, pattern);
  if (set && set->code == SET && rtx_equal_p(set_dest(set), rl->reload_out)
      && reload_constant_p(set_src(set)))
    return set_src(set);
  return nullptr;
}

/* Whether the insn's clobber or store of REGNO leaves EQUIV usable for a
   reload of TYPE: 1 keep, 0 drop, -1 drop but load from it. */
static int equiv_after_store(int type, rtx insn, int regno, machine_mode mode)
{
  bool address_kind = type == RELOAD_FOR_OTHER_ADDRESS || type == RELOAD_FOR_INPADDR_ADDRESS
                      || type == RELOAD_FOR_INPUT_ADDRESS || type == RELOAD_FOR_OPADDR_ADDR;
  if (regno_clobbered_in_insn_p(regno, insn, mode, 0)) {
    if (address_kind)
      return 1;
    if (type == RELOAD_OTHER || type == RELOAD_FOR_INPUT || type == RELOAD_FOR_OPERAND_ADDRESS)
      return -1;
    return 0;
  }
  if (regno_clobbered_in_insn_p(regno, insn, mode, 1)) {
    if (address_kind || type == RELOAD_FOR_OPERAND_ADDRESS || type == RELOAD_FOR_INPUT)
      return 1;
    return type == RELOAD_OTHER ? -1 : 0;
  }
  return 1;
}

/* Reload R takes EQUIV (hard register REGNO), which holds its value. */
static void take_equivalent_register(int r, rtx equiv, int regno)
{
  reload_record *rl = &reload_records[r];
  machine_mode rmode = rl_mode(rl);
  rl->reload_reg_rtx = equiv;
  inherit_flag[r] = 1;
  /* A store of an earlier value of the register must not be deleted. */
  if (!in_set(valid_reload_regs, regno))
    set_reload_store_insn(regno, nullptr);
  int n = reload_nregs(regno, rmode);
  for (int k = 0; k < n && regno + k < FIRST_PSEUDO_REGISTER; k++)
    if (spill_reg_index[regno + k] >= 0) {
      mark_reload_reg_busy(regno, rl->opnum, rl->type, rmode);
      inherited_reload_regs |= reg_bit(regno + k);
    }
}

/* Equivalent register: reload R takes a hard register of its class that
   is known to hold its value already. */
static void try_equivalent_register(rtx insn, int r)
{
  reload_record *rl = &reload_records[r];
  machine_mode rmode = rl_mode(rl);
  rtx value = equivalent_search_value(insn, r);
  if (!value)
    return;
  rtx equiv = find_register_holding_value(value, insn, (reg_class) rl->reload_class, -1, nullptr,
                                          0, rmode);
  if (!equiv)
    return;
  int regno;
  if (equiv->code == REG)
    regno = reg_number(equiv);
  else if (equiv->code == SUBREG) {
    regno = hard_regno_of_subreg(equiv);
    equiv = reg_rtx_for_regno(rmode, regno);
  } else
    choose_abort(__LINE__);
  if (regno < 0 || regno >= FIRST_PSEUDO_REGISTER)
    return;
  if ((in_set(busy_any, regno)
       && !regs_free_to_share_value_p(regno, rmode, rl->opnum, rl->type, rl->reload_in,
                                      rl->reload_out, r, 1))
      || !class_has(rl->reload_class, regno) || !mode_ok(regno, rmode))
    return;
  int verdict = overlaps_earlyclobber_p(equiv) ? -1 : equiv_after_store(rl->type, insn, regno, rmode);
  if (verdict < 0 && !rl->optional)
    override_input[r] = equiv;
  if (verdict <= 0)
    return;
  if (regno == HARD_FRAME_POINTER_REGNUM && frame_pointer_required)
    return;
  take_equivalent_register(r, equiv, regno);
}

/* The preset register of RL is the one the reload must use. */
static bool preset_final_p(const reload_record *rl)
{
  rtx in = rl->reload_in, reg = rl->reload_reg_rtx;
  if (!in || !reg)
    return false;
  if (rtx_equal_p(in, reg))
    return true;
  return rl->reload_out && rtx_equal_p(rl->reload_out, reg) && in->code != MEM
         && effective_regno(in) >= 0 && effective_regno(in) < FIRST_PSEUDO_REGISTER;
}

/* One attempt at giving every reload a register; true when it got through. */
static bool try_reload_choice(insn_chain *chain, rtx *preset, int inheritance)
{
  reset_reload_reg_choice(chain, preset);
  for (int s = 0; s < reload_count; s++) {
    int r = reload_sequence[s];
    reload_record *rl = &reload_records[r];
    if (cancelled_p(rl) || preset_final_p(rl))
      continue;
    if (inheritance) {
      try_inheritance(r);
      try_equivalent_register(chain->insn, r);
    }
  }
  for (int s = 0; s < reload_count; s++) {
    int r = reload_sequence[s];
    reload_record *rl = &reload_records[r];
    if (cancelled_p(rl) || rl->reload_reg_rtx || rl->optional)
      continue;
    if (!allocate_spill_reg_for_reload(chain, r, s == reload_count - 1))
      return false;
  }
  return true;
}

/* When no attempt got through: the spill registers the needs pass picked
   for the insn's reloads, taken as they are. */
static void take_saved_spill_regs(insn_chain *chain, rtx *preset)
{
  reset_reload_reg_choice(chain, preset);
  if (chain->saved_reload_count != reload_count)
    choose_abort(__LINE__);
  const reload_record *saved = (const reload_record *) chain->saved_reloads;
  for (int i = 0; i < reload_count; i++) {
    if (saved[i].spill_regno < 0 || reload_records[i].reload_reg_rtx)
      continue;
    if (saved[i].type != reload_records[i].type)
      choose_abort(__LINE__);
    int p = 0;
    while (p < spill_reg_count && spill_reg_list[p] != saved[i].spill_regno)
      p++;
    if (p == spill_reg_count || !take_spill_reg_for_reload(p, i))
      failed_reload(chain->insn, i);
  }
}

/* Inheritance decisions that the final assignment no longer allows are
   undone; address reloads of values now taken from a register go. */
static void check_inheritance_decisions(void)
{
  for (int pass = flag_expensive_optimizations ? 1 : 0; pass >= 0; pass--) {
    bool again = false;
    for (int s = 0; s < reload_count; s++) {
      int r = reload_sequence[s];
      reload_record *rl = &reload_records[r];
      rtx check = nullptr;
      if (inherit_flag[r] && rl->reload_reg_rtx)
        check = rl->reload_reg_rtx;
      else if (override_input[r]
               && (override_input[r]->code == REG || override_input[r]->code == SUBREG))
        check = override_input[r];
      int h = check ? effective_regno(check) : -1;
      if (h < 0 || h >= FIRST_PSEUDO_REGISTER)
        continue;
      rtx out = inherit_flag[r] ? rl->reload_out : const0_rtx();
      if (!regs_free_to_share_value_p(h, rl_mode(rl), rl->opnum, rl->type, rl->reload_in, out, r,
                                      1)) {
        if (pass == 0) {
          inherit_flag[r] = 0;
          override_input[r] = nullptr;
        }
      } else if (rl->reload_in && rl->reload_out != rl->reload_in
                 && cancel_address_reloads(rl->reload_in) && pass == 1)
        again = true;
    }
    if (again)
      pass++;
  }
}

/* Registers of optional reloads that inherited nothing, and of cancelled
   reloads, are given back. */
static void drop_unused_reload_regs(void)
{
  for (int j = 0; j < reload_count; j++) {
    reload_record *rl = &reload_records[j];
    if (!rl->reload_reg_rtx || !((rl->optional && !inherit_flag[j]) || cancelled_p(rl)))
      continue;
    int h = effective_regno(rl->reload_reg_rtx);
    if (h >= 0 && h < FIRST_PSEUDO_REGISTER && spill_reg_index[h] >= 0)
      clear_reload_reg_in_use(h, rl->opnum, rl->type, rl_mode(rl));
    rl->reload_reg_rtx = nullptr;
    reload_hard_regno[j] = -1;
  }
}

/* The registers the output reloads of the insn store into, for the
   tracking of reloaded values. */
static void record_output_reloads(void)
{
  for (int s = 0; s < reload_count; s++) {
    int r = reload_sequence[s];
    reload_record *rl = &reload_records[r];
    if (!rl->reload_out_reg || rl->reload_out_reg->code != REG || !rl->reload_reg_rtx)
      continue;
    int n = reg_number(rl->reload_out_reg);
    int count = n < FIRST_PSEUDO_REGISTER ? reload_nregs(n, rl_mode(rl)) : 1;
    for (int k = 0; k < count; k++)
      has_output_reload[n + k] = 1;
    if (count > 0) {
      if (n < has_output_reload_low)
        has_output_reload_low = n;
      if (n + count - 1 > has_output_reload_high)
        has_output_reload_high = n + count - 1;
    }
    int h = reload_hard_regno[r];
    if (h >= 0)
      for (int k = 0, nh = reload_nregs(h, rl_mode(rl)); k < nh; k++)
        output_reload_regs |= reg_bit(h + k);
    if (rl->type != RELOAD_OTHER && rl->type != RELOAD_FOR_OUTPUT && rl->type != RELOAD_FOR_INSN)
      choose_abort(__LINE__);
  }
}

/* The order of the reloads and the group facts of the insn. */
static void order_reloads(rtx *preset)
{
  max_group_size = 1;
  group_class = NO_REGS;
  for (int j = 0; j < reload_count; j++) {
    reload_record *rl = &reload_records[j];
    reload_sequence[j] = (int16_t) j;
    reload_hard_regno[j] = -1;
    preset[j] = rl->reload_reg_rtx;
    if (rl->reg_count > 1) {
      if (rl->reg_count > max_group_size)
        max_group_size = rl->reg_count;
      group_class = class_superunion[rl->reload_class][group_class];
    }
  }
  if (reload_count > 1)
    qsort(reload_sequence, reload_count, sizeof reload_sequence[0], compare_reloads_for_spilling);
}

void choose_reload_regs(insn_chain *chain)
{
  rtx preset[MAX_RELOADS];
  order_reloads(preset);
  bool done = false;
  for (int inheritance = optimization_level > 0 ? 1 : 0; inheritance >= 0 && !done; inheritance--)
    done = try_reload_choice(chain, preset, inheritance);
  if (!done)
    take_saved_spill_regs(chain, preset);
  check_inheritance_decisions();
  for (int j = 0; j < reload_count; j++)
    if (override_input[j])
      reload_records[j].reload_in = override_input[j];
  drop_unused_reload_regs();
  record_output_reloads();
}

/* Reload J, sharing a register with input reload I, allows I to become
   a RELOAD_OTHER load; sets *CONFLICTING and *MIN_CONFLICT for an input
   reload J that uses the register after I is done. */
static bool merge_partner_ok(int i, int j, int *conflicting, int *min_conflict)
{
  reload_record *ri = &reload_records[i], *rj = &reload_records[j];
  if (rtx_equal_p(ri->reload_reg_rtx, rj->reload_reg_rtx) && !rj->reload_out && rj->reload_in
      && rtx_equal_p(ri->reload_in, rj->reload_in))
    return true;
  if (rj->type == RELOAD_FOR_INPUT
      && ((ri->type == RELOAD_FOR_INPUT_ADDRESS && ri->opnum <= rj->opnum)
          || ri->type == RELOAD_FOR_OTHER_ADDRESS)) {
    *conflicting = 1;
    if (rj->opnum < *min_conflict)
      *min_conflict = rj->opnum;
    return true;
  }
  return false;
}

/* Input reloads of I's value in I's register are merged into I. */
static void merge_into(int i)
{
  reload_record *ri = &reload_records[i];
  int min_conflict = MAX_RECOG_OPERANDS, max_input_address = -1, conflicting = 0;
  for (int j = 0; j < reload_count; j++) {
    reload_record *rj = &reload_records[j];
    if (j == i || !rj->reload_reg_rtx || !reg_overlap_mentioned_p(rj->reload_reg_rtx,
                                                                 ri->reload_reg_rtx))
      continue;
    if (rj->type == RELOAD_FOR_INPUT_ADDRESS && rj->opnum > max_input_address)
      max_input_address = rj->opnum;
    if (!merge_partner_ok(i, j, &conflicting, &min_conflict))
      return;
  }
  if (max_input_address > min_conflict)
    return;
  for (int k = 0; k < reload_count; k++) {
    reload_record *rk = &reload_records[k];
    if (k == i || !rk->reload_reg_rtx || !rtx_equal_p(rk->reload_reg_rtx, ri->reload_reg_rtx))
      continue;
    if (conflicting && rk->type != RELOAD_FOR_INPUT_ADDRESS
        && rk->type != RELOAD_FOR_OTHER_ADDRESS)
      continue;
    ri->type = RELOAD_OTHER;
    rk->reload_in = nullptr;
    reload_hard_regno[k] = -1;
    move_replacements(i, k);
  }
}

void merge_same_value_reloads(rtx insn)
{
  for (int i = 0; i < reload_count; i++) {
    reload_record *ri = &reload_records[i];
    if (!ri->reload_in || ri->type == RELOAD_OTHER || ri->reload_out || !ri->reload_reg_rtx
        || reg_set_by_insn_p(ri->reload_reg_rtx, insn))
      continue;
    merge_into(i);
    if (ri->type != RELOAD_OTHER)
      continue;
    for (int k = 0; k < reload_count; k++) {
      reload_record *rk = &reload_records[k];
      if (!rk->reload_in || rk->type == RELOAD_OTHER
          || !reg_overlap_mentioned_for_reload_p(rk->reload_in, ri->reload_in))
        continue;
      rk->type = rk->type == RELOAD_FOR_INPUT_ADDRESS || rk->type == RELOAD_FOR_INPADDR_ADDRESS
                     ? RELOAD_FOR_OTHER_ADDRESS
                     : RELOAD_OTHER;
    }
  }
}
