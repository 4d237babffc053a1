/* passes/reload-combine.cc: combine_output_reload, which lets the one
   output reload of an insn share a register with an input reload or with
   a register that dies in the insn. */
#include "passes/reload-internal.h"

// Works on the insn in reload_insn and edits reload_records in place. When exactly one reload has
// an output, the first other reload that passes partner_p takes that output over and becomes
// RELOAD_OTHER, which leaves the old record with neither input nor output. Only when no partner is
// found are the insn's REG_DEAD notes searched for a hard register to preset.
static int sole_output_reload(void)
{
  int found = -1;
  for (int i = 0; i < reload_count; i++)
    if (reload_records[i].reload_out) {
      // A second output gives -1, the same answer as no output at all, so the caller gives up in
      // both cases.
      if (found >= 0)
        return -1;
      found = i;
    }
  return found;
}

static bool output_address_reload_of(int opnum)
{
  for (int i = 0; i < reload_count; i++) {
    int t = reload_records[i].type;
    if ((t == RELOAD_FOR_OUTPUT_ADDRESS || t == RELOAD_FOR_OUTADDR_ADDRESS)
        && reload_records[i].opnum == opnum)
      return true;
  }
  return false;
}

static bool partner_p(const reload_record &in, const reload_record &out)
{
  machine_mode om = (machine_mode) out.out_mode;
  if (!in.reload_in || in.optional || in.cant_combine
      || (in.type != RELOAD_FOR_INPUT && in.type != RELOAD_FOR_OUTPUT)
      || class_max_registers((reg_class) in.reload_class, (machine_mode) in.in_mode)
             != class_max_registers((reg_class) out.reload_class, om)
      || in.increment || in.reload_reg_rtx || in.reload_class != out.reload_class)
    return false;
  // Two different memory slots refuse the pair, since the merged reload keeps a single operand
  // number; one slot, or two equal ones, is fine.
  rtx a = secondary_memory_for_operand[om][in.opnum];
  rtx b = secondary_memory_for_operand[om][out.opnum];
  if (a && b && !rtx_equal_p(a, b))
    return false;
  // Unless both values are the same, neither may mention the other: an output of register 5 cannot
  // join an input of (plus (reg 5) (const 4)).
  if (!reload_same_value_p(in.reload_in, out.reload_out)
      && (reg_overlap_mentioned_for_reload_p(out.reload_out, in.reload_in)
          || (in.reload_in->code == REG
              && reg_overlap_mentioned_for_reload_p(in.reload_in, out.reload_out))))
    return false;
  return !subreg_inner_needs_reload(in.reload_in, (machine_mode) in.in_mode,
                                    in.type != RELOAD_FOR_INPUT);
}

static bool later_operand_is_output(void)
{
  const insn_code_entry &e = insn_code_table[insn_icode(reload_insn)];
  // Operand 0 is not looked at, so an insn whose only output is operand 0 still passes.
  for (int i = 1; i < e.n_operands; i++) {
    char c = e.operands[i].constraint[0];
    if (c == '=' || c == '+')
      return true;
  }
  return false;
}

static void use_dying_register(reload_record &out)
{
  machine_mode om = (machine_mode) out.out_mode;
  for (rtx note = insn_reg_notes(reload_insn); note; note = list_next(note)) {
    rtx reg = list_value(note);
    if (note_kind_of_list(note) != REG_DEAD || reg->code != REG)
      continue;
    int r = reg_number(reg);
    // A dying register that spans one hard register cannot take an output needing two, because the
    // note says nothing about the second.
    if (r >= FIRST_PSEUDO_REGISTER || reg_overlap_mentioned_for_reload_p(reg, out.reload_out)
        || !ix86_hard_reg_mode_ok_p(r, om) || !((class_contents[out.reload_class] >> r) & 1)
        || reload_nregs(r, om) > reload_nregs(r, rtx_mode_of(reg)) || fixed_register_flags[r])
      continue;
    out.reload_reg_rtx = reg_rtx_for_regno(om, r);
    return;
  }
}

void combine_output_reload(void)
{
  int o = sole_output_reload();
  if (o < 0)
    return;
  reload_record &out = reload_records[o];
  if (out.optional || out.reload_in || is_earlyclobber_operand(out.reload_out)
      || output_address_reload_of(out.opnum))
    return;
  for (int i = 0; i < reload_count; i++) {
    reload_record &in = reload_records[i];
    if (i == o || !partner_p(in, out))
      continue;
    // The output fields must be copied before out.reload_out is cleared, or the partner would
    // receive null.
    in.reload_out = out.reload_out;
    in.reload_out_reg = out.reload_out_reg;
    in.out_mode = out.out_mode;
    out.reload_out = nullptr;
    in.type = RELOAD_OTHER;
    machine_mode om = (machine_mode) in.out_mode;
    if (secondary_memory_for_operand[om][out.opnum]) {
      // The merged reload goes by the partner's operand number, so the slot must be found there
      // too.
      secondary_memory_for_operand[om][in.opnum] = secondary_memory_for_operand[om][out.opnum];
      secondary_memory_for_operand_used = true;
    }
    if (reg_class_contained_p((reg_class) out.reload_class, (reg_class) in.reload_class))
      in.reload_class = out.reload_class;
    move_replacements(i, o);
    return;
  }
  // A negative code must be caught first, as later_operand_is_output indexes insn_code_table with
  // it.
  if (insn_icode(reload_insn) < 0 || later_operand_is_output())
    return;
  use_dying_register(out);
}
