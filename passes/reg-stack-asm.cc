/* passes/reg-stack-asm.cc: asm statements whose operands are x87 stack
   registers: the checks of their constraints, the arrangement of the
   stack before them and the record's update for what they pop and push. */
#include "passes/reg-stack-internal.h"

/* The stack-register operands and notes of one asm. */
struct asm_stack_view {
  rtx operands[MAX_RECOG_OPERANDS];
  rtx *locations[MAX_RECOG_OPERANDS];
  int n_outputs;
  int n_inputs;
  int alternative;
  int n_clobbers;
  rtx clobber_regs[MAX_RECOG_OPERANDS];
  rtx *clobber_locations[MAX_RECOG_OPERANDS];
  int n_notes;
  rtx note_regs[MAX_RECOG_OPERANDS];
  rtx *note_locations[MAX_RECOG_OPERANDS];
  reg_note_kind note_kinds[MAX_RECOG_OPERANDS];
};

int get_asm_operand_n_inputs(rtx pattern)
{
  rtx body = pattern;
  if (body->code == PARALLEL && rtx_vec_length(body, 0) > 0)
    body = rtx_vec_elt(body, 0, 0);
  if (body->code == SET)
    body = set_src(body);
  if (body->code != ASM_OPERANDS)
    stack_abort(804, "get_asm_operand_n_inputs");
  return rtx_vec_length(body, 3);
}

/* The location of the REG at LOCATION, inside a SUBREG of a REG. */
static rtx *through_subreg(rtx *location)
{
  if ((*location)->code == SUBREG && subreg_inner(*location)->code == REG)
    return &subreg_inner(*location);
  return location;
}

/* Extracts and checks the insn strictly; false when no alternative
   matches (the operands, clobbers and notes are filled in all the same). */
static bool load_asm_view(rtx insn, asm_stack_view *view)
{
  extract_insn(insn);
  view->n_inputs = get_asm_operand_n_inputs(insn_pattern(insn));
  view->n_outputs = insn_operand_record.operand_count - view->n_inputs;
  for (int i = 0; i < insn_operand_record.operand_count; i++) {
    view->locations[i] = through_subreg(insn_operand_record.operand_locations[i]);
    view->operands[i] = *view->locations[i];
  }
  view->n_clobbers = view->n_notes = 0;
  rtx pattern = insn_pattern(insn);
  if (pattern->code == PARALLEL)
    for (int i = 0; i < rtx_vec_length(pattern, 0); i++) {
      rtx element = rtx_vec_elt(pattern, 0, i);
      if (element->code != CLOBBER)
        continue;
      rtx *location = through_subreg(&rtx_op(element, 0));
      if (stack_reg_p(*location) && view->n_clobbers < MAX_RECOG_OPERANDS) {
        view->clobber_regs[view->n_clobbers] = *location;
        view->clobber_locations[view->n_clobbers++] = location;
      }
    }
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note)) {
    reg_note_kind kind = note_kind_of_list(note);
    if (kind != REG_DEAD && kind != REG_UNUSED)
      continue;
    rtx *location = through_subreg(&list_value(note));
    if (stack_reg_p(*location) && view->n_notes < MAX_RECOG_OPERANDS) {
      view->note_regs[view->n_notes] = *location;
      view->note_locations[view->n_notes] = location;
      view->note_kinds[view->n_notes++] = kind;
    }
  }
  if (!check_operand_constraints(1))
    return false;
  view->alternative = chosen_alternative;
  build_operand_alternatives();
  return true;
}

static const constraint_alternative_entry &alternative_of(const asm_stack_view *view, int i)
{
  return constraint_alternative_table[i][view->alternative];
}

/* Whether input I is popped by the asm itself. */
static bool implicitly_popped_p(const asm_stack_view *view, int i)
{
  for (int j = 0; j < view->n_clobbers; j++)
    if (operands_match_p(view->clobber_regs[j], view->operands[i]))
      return true;
  return alternative_of(view, i).matches >= 0;
}

/* Whether the marked registers form a run from st(0) down. */
static bool grouped_at_top_p(const bool marked[FIRST_PSEUDO_REGISTER])
{
  int r = FIRST_STACK_REG;
  while (r <= LAST_STACK_REG && marked[r])
    r++;
  while (r <= LAST_STACK_REG && !marked[r])
    r++;
  return r > LAST_STACK_REG;
}

/* Rules 1 and 2: single-register outputs that are not clobbered. */
static bool check_asm_outputs(rtx insn, const asm_stack_view *view, bool used[])
{
  bool ok = true;
  for (int i = 0; i < view->n_outputs; i++) {
    rtx op = view->operands[i];
    if (!stack_reg_p(op))
      continue;
    if (class_size[alternative_of(view, i).reg_class] != 1) {
      report_asm_error(insn, "output constraint %d must specify a single register", i);
      ok = false;
      continue;
    }
    int j = 0;
    while (j < view->n_clobbers && reg_number(view->clobber_regs[j]) != reg_number(op))
      j++;
    if (j < view->n_clobbers) {
      report_asm_error(insn, "output constraint %d cannot be specified together with \"%s\" clobber",
                       i, hard_register_names[reg_number(view->clobber_regs[j])]);
      ok = false;
    } else {
      used[reg_number(op)] = true;
    }
  }
  return ok;
}

int validate_asm_stack_operands(rtx insn)
{
  asm_stack_view view;
  if (!load_asm_view(insn, &view)) {
    insn_pattern(insn) = make_rtx_e(USE, VOIDmode, const0_rtx());
    return 0;
  }
  bool ok = true;
  bool used[FIRST_PSEUDO_REGISTER] = {};
  ok &= check_asm_outputs(insn, &view, used);
  if (!grouped_at_top_p(used)) {
    report_asm_error(insn, "output regs must be grouped at top of stack");
    ok = false;
  }
  bool popped[FIRST_PSEUDO_REGISTER] = {};
  int end = view.n_outputs + view.n_inputs;
  for (int i = view.n_outputs; i < end; i++)
    if (stack_reg_p(view.operands[i]) && implicitly_popped_p(&view, i))
      popped[reg_number(view.operands[i])] = true;
  if (!grouped_at_top_p(popped)) {
    report_asm_error(insn, "implicitly popped regs must be grouped at top of stack");
    ok = false;
  }
  for (int i = view.n_outputs; i < end; i++) {
    if (alternative_of(&view, i).matches != -1)
      continue;
    for (int j = 0; j < view.n_outputs; j++)
      if (operands_match_p(view.operands[j], view.operands[i])) {
        report_asm_error(insn, "output operand %d must use `&' constraint", j);
        ok = false;
      }
  }
  if (!ok) {
    insn_pattern(insn) = make_rtx_e(USE, VOIDmode, const0_rtx());
    return 0;
  }
  return 1;
}

/* The layout the inputs need: each input restricted to st(0) or st(1)
   sits at its own register's position.  An input whose position lies
   deeper than the stack reaches (st(1) with nothing in st(0)) cannot be
   placed: like inputs the asm pops, the inputs must then fill the stack
   from its top, and the asm is reported and dropped; false then. */
static bool arrange_asm_inputs(rtx insn, reg_stack_record *regstack, const asm_stack_view *view)
{
  reg_stack_record temp = *regstack;
  for (int i = view->n_outputs; i < view->n_outputs + view->n_inputs; i++) {
    rtx op = view->operands[i];
    reg_class cls = (reg_class) alternative_of(view, i).reg_class;
    if (!stack_reg_p(op) || cls == FLOAT_REGS || !reg_class_contained_p(cls, FLOAT_REGS))
      continue;
    int p = get_hard_regnum(&temp, op);
    if (p < 0)
      stack_abort(1998, "subst_asm_stack_regs");
    int r = reg_number(op);
    if (p == r)
      continue;
    if (r - FIRST_STACK_REG > temp.top) {
      report_asm_error(insn, "implicitly popped regs must be grouped at top of stack");
      insn_pattern(insn) = make_rtx_e(USE, VOIDmode, const0_rtx());
      return false;
    }
    int a = temp.top - (p - FIRST_STACK_REG), b = temp.top - (r - FIRST_STACK_REG);
    uint8_t held = temp.order[a];
    temp.order[a] = temp.order[b];
    temp.order[b] = held;
  }
  change_stack(insn, regstack, &temp, PLACE_BEFORE);
  return true;
}

/* Operands, death notes and clobbers name positions. */
static void substitute_asm_positions(reg_stack_record *regstack, const asm_stack_view *view)
{
  for (int i = view->n_outputs; i < view->n_outputs + view->n_inputs; i++) {
    if (!stack_reg_p(view->operands[i]))
      continue;
    int p = get_hard_regnum(regstack, view->operands[i]);
    if (p < 0)
      stack_abort(2032, "subst_asm_stack_regs");
    replace_reg(view->locations[i], p);
  }
  for (int j = 0; j < view->n_notes; j++) {
    if (view->note_kinds[j] != REG_DEAD)
      continue;
    int p = get_hard_regnum(regstack, view->note_regs[j]);
    if (p < 0)
      stack_abort(2043, "subst_asm_stack_regs");
    replace_reg(view->note_locations[j], p);
  }
  for (int j = 0; j < view->n_clobbers; j++) {
    int p = get_hard_regnum(regstack, view->clobber_regs[j]);
    if (p >= FIRST_STACK_REG)
      *view->clobber_locations[j] = stack_reg_rtx_cache[p - FIRST_STACK_REG][DFmode];
  }
}

/* The inputs the asm pops leave the record; its outputs join it. */
static void update_record_for_asm(reg_stack_record *regstack, const asm_stack_view *view)
{
  for (int i = view->n_outputs; i < view->n_outputs + view->n_inputs; i++)
    if (stack_reg_p(view->operands[i]) && implicitly_popped_p(view, i) && regstack->top >= 0) {
      regstack->live &= ~reg_bit(regstack->order[regstack->top]);
      regstack->top--;
    }
  for (int r = LAST_STACK_REG; r >= FIRST_STACK_REG; r--)
    for (int i = 0; i < view->n_outputs; i++) {
      rtx op = view->operands[i];
      if (!stack_reg_p(op) || reg_number(op) != r)
        continue;
      push_stack_reg(regstack, r);
      break;
    }
}

static bool has_note_for(const asm_stack_view *view, reg_note_kind kind, int regno)
{
  for (int j = 0; j < view->n_notes; j++)
    if (view->note_kinds[j] == kind && reg_number(view->note_regs[j]) == regno)
      return true;
  return false;
}

/* Unused outputs (when POP_UNUSED_OUTPUTS), then dying inputs the asm
   left on the stack, are popped after it. */
static void pop_after_asm(rtx insn, reg_stack_record *regstack, const asm_stack_view *view,
                          bool pop_unused_outputs)
{
  rtx last = insn;
  for (int i = 0; i < view->n_outputs && pop_unused_outputs; i++) {
    rtx op = view->operands[i];
    if (stack_reg_p(op) && has_note_for(view, REG_UNUSED, reg_number(op)))
      last = emit_pop_insn(last, regstack, op, PLACE_AFTER);
  }
  for (int i = view->n_outputs; i < view->n_outputs + view->n_inputs; i++) {
    rtx op = view->operands[i];
    if (stack_reg_p(op) && has_note_for(view, REG_DEAD, reg_number(op))
        && (regstack->live & reg_bit(reg_number(op))))
      last = emit_pop_insn(last, regstack, op, PLACE_AFTER);
  }
}

/* An asm dropped after its errors leaves the record as if it had pushed
   its outputs and popped nothing itself, and its dying inputs are popped
   after it.  Its outputs stay: the notes of an asm that breaks the rules
   (an output also clobbered) need not say which of them is read.  The
   insns after it then find the registers they name, and the conversion
   goes on: the compilation fails with the errors already given, not with
   an internal error about those insns. */
static void step_over_dropped_asm(rtx insn, reg_stack_record *regstack, const asm_stack_view *view)
{
  for (int i = 0; i < view->n_outputs; i++) {
    rtx op = view->operands[i];
    if (stack_reg_p(op) && !(regstack->live & reg_bit(reg_number(op)))
        && regstack->top < STACK_REG_COUNT - 1)
      push_stack_reg(regstack, reg_number(op));
  }
  pop_after_asm(insn, regstack, view, false);
}

void subst_asm_stack_regs(rtx insn, reg_stack_record *regstack)
{
  /* An asm no alternative matches was reported by reload, which drops
     such an asm itself; it leaves the record alone. */
  asm_stack_view dropped;
  bool matched = load_asm_view(insn, &dropped);
  if (!validate_asm_stack_operands(insn)) {
    if (matched)
      step_over_dropped_asm(insn, regstack, &dropped);
    return;
  }
  asm_stack_view view;
  if (!load_asm_view(insn, &view))
    stack_abort(1904, "subst_asm_stack_regs");
  if (!arrange_asm_inputs(insn, regstack, &view)) {
    step_over_dropped_asm(insn, regstack, &view);
    return;
  }
  substitute_asm_positions(regstack, &view);
  update_record_for_asm(regstack, &view);
  pop_after_asm(insn, regstack, &view, true);
}
