/* passes/reg-stack-pass.cc: the register-stack conversion pass: input
   layouts of the blocks, the walk that converts a block after its forward
   predecessors, and the compensation code at block boundaries. */
#include "passes/reg-stack-internal.h"
#include "expand/expand.h"

static block_stack_info *stack_info(basic_block bb)
{
  return (block_stack_info *) bb->aux;
}

static rtx fill_value_load(int regno)
{
  return make_rtx_ee(SET, VOIDmode, stack_reg_rtx_cache[regno - FIRST_STACK_REG][SFmode],
                     stack_fill_value);
}

/* Block layouts at the function's entry and exit. */

int set_up_entry_stacks(void)
{
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    basic_block bb = basic_block_at(i);
    block_stack_info *info = stack_info(bb);
    info->input_stack.top = -2;
    for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++) {
      if (bb->live_at_end && bitmap_member_p(bb->live_at_end, (uint32_t) r))
        info->live_out |= reg_bit(r);
      if (bb->live_at_start && bitmap_member_p(bb->live_at_start, (uint32_t) r))
        info->input_stack.live |= reg_bit(r);
    }
  }
  int inserted = 0;
  for (edge e = entry_block->successors; e; e = e->next_succ) {
    reg_stack_record *input = &stack_info(e->dest_block)->input_stack;
    input->top = -1;
    for (int r = LAST_STACK_REG; r >= FIRST_STACK_REG; r--)
      if (input->live & reg_bit(r)) {
        push_stack_reg(input, r);
        insert_insn_on_edge(fill_value_load(FIRST_STACK_REG), e);
        inserted = 1;
      }
  }
  return inserted;
}

rtx stack_return_value_reg(tree fndecl)
{
  tree result = fndecl ? fndecl->decl.result : nullptr;
  if (!result || returns_in_memory_p(result) || !result->decl.rtl)
    return nullptr;
  rtx value = ix86_return_value_rtx(result->type);
  if (value && value->code == REG && stack_regno_p(reg_number(value)))
    return value;
  return nullptr;
}

void set_up_exit_stack(void)
{
  reg_stack_record *output = &stack_info(exit_block)->input_stack;
  output->top = -1;
  output->live = 0;
  rtx value = stack_return_value_reg(function_being_compiled);
  if (!value)
    return;
  int low = reg_number(value);
  int high = low + ix86_hard_regno_nregs(low, rtx_mode_of(value)) - 1;
  output->top = high - low;
  for (int r = low; r <= high; r++) {
    output->order[high - r] = (uint8_t) r;
    output->live |= reg_bit(r);
  }
}

/* Edges. */

static bool critical_edge_p(edge e)
{
  return e->source_block->successors && e->source_block->successors->next_succ
         && e->dest_block->predecessors && e->dest_block->predecessors->next_pred;
}

static int single_successor_p(basic_block bb)
{
  return bb->successors && !bb->successors->next_succ;
}

static bool same_layout_p(const reg_stack_record *a, const reg_stack_record *b)
{
  if (a->top != b->top)
    return false;
  for (int i = a->top; i >= 0; i--)
    if (a->order[i] != b->order[i])
      return false;
  return true;
}

/* Queues on E the code that turns LAYOUT into TARGET. */
static void queue_compensation_on_edge(edge e, reg_stack_record *layout,
                                       reg_stack_record *target)
{
  current_stack_block = nullptr;
  begin_sequence();
  rtx reference = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  change_stack(reference, layout, target, PLACE_BEFORE);
  rtx sequence = collect_sequence();
  finish_sequence();
  insert_insn_on_edge(sequence, e);
}

static int emit_compensation(edge e, reg_stack_record *layout, reg_stack_record *target)
{
  basic_block source = e->source_block;
  if ((e->flags & edge_eh) && !(e->flags & edge_abnormal_call)) {
    target->top = -1;
    return 0;
  }
  if (e->flags & edge_abnormal_call) {
    if (target->live != 0)
      stack_abort(2559, "compensate_edge");
    if (layout->live != reg_bit(FIRST_STACK_REG))
      stack_abort(2564, "compensate_edge");
    target->top = -1;
    return 0;
  }
  if (single_successor_p(source) && !(e->flags & edge_abnormal)) {
    rtx last = source->last_insn;
    change_stack(last, layout, target, last->code == JUMP_INSN ? PLACE_BEFORE : PLACE_AFTER);
    return 0;
  }
  if (e->flags & edge_abnormal)
    stack_abort(2591, "compensate_edge");
  queue_compensation_on_edge(e, layout, target);
  return 1;
}

int compensate_edge(edge e, FILE *dump)
{
  basic_block source = e->source_block;
  current_stack_block = source;
  reg_stack_record layout = stack_info(source)->output_stack;
  reg_stack_record *target = &stack_info(e->dest_block)->input_stack;
  if (dump)
    fprintf(dump, "Edge %d->%d: ", source->index, e->dest_block->index);
  if (target->top == -2) {
    bool fits = true;
    for (int i = layout.top; i >= 0; i--)
      if (!(target->live & reg_bit(layout.order[i])))
        fits = false;
    if (fits) {
      if (dump)
        fputs("new block; copying stack position\n", dump);
      change_stack(source->last_insn, &layout, target, PLACE_AFTER);
      return 0;
    }
    if (dump)
      fputs("new block; pops needed\n", dump);
  } else {
    if (same_layout_p(target, &layout)) {
      if (dump)
        fputs("no changes needed\n", dump);
      return 0;
    }
    if (dump) {
      fputs("correcting stack to ", dump);
      print_stack_record(dump, target);
    }
  }
  return emit_compensation(e, &layout, target);
}

/* Blocks. */

static int edge_frequency(edge e)
{
  return (e->source_block->frequency * e->branch_probability + 5000) / 10000;
}

/* Whether E is a better edge than CHOICE to take the block's layout from. */
static bool better_edge_p(edge e, edge choice)
{
  int fe = edge_frequency(e), fc = edge_frequency(choice);
  if (fe != fc)
    return fe > fc;
  if (e->count != choice->count)
    return e->count > choice->count;
  bool ce = critical_edge_p(e), cc = critical_edge_p(choice);
  if (ce != cc)
    return ce;
  return e->source_block->index < choice->source_block->index;
}

static edge choose_layout_edge(basic_block block)
{
  edge choice = nullptr;
  for (edge e = block->predecessors; e; e = e->next_pred)
    if (!(e->flags & edge_dfs_back) && (!choice || better_edge_p(e, choice)))
      choice = e;
  return choice;
}

/* Converts the insns from BLOCK's first to its last. */
static void convert_block_insns(FILE *dump, basic_block block, reg_stack_record *regstack)
{
  rtx insn = block->first_insn;
  for (;;) {
    if (!insn)
      stack_abort(2683, "convert_regs_1");
    rtx next = insn_next(insn);
    bool last = insn == block->last_insn;
    if (stack_regs_mentioned(insn) || insn->code == CALL_INSN) {
      if (dump) {
        fprintf(dump, "  insn %d input stack: ", insn_uid(insn));
        print_stack_record(dump, regstack);
      }
      convert_insn_stack_regs(insn, regstack);
    }
    if (last)
      return;
    insn = next;
  }
}

/* Loads the fill value into the registers live at BLOCK's end that the
   record lacks. */
static void load_missing_live_out(FILE *dump, basic_block block, reg_stack_record *regstack)
{
  hard_reg_set live_out = stack_info(block)->live_out;
  rtx point = block->last_insn;
  if (point->code == JUMP_INSN)
    point = insn_prev(point);
  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++) {
    if (!(live_out & reg_bit(r)) || (regstack->live & reg_bit(r)))
      continue;
    if (dump)
      fprintf(dump, "Emitting insn initializing reg %d\n", r);
    point = emit_insn_following(fill_value_load(r), point);
    convert_insn_stack_regs(point, regstack);
  }
}

int convert_regs_1(FILE *dump, basic_block block)
{
  block_stack_info *info = stack_info(block);
  int inserted = 0;
  /* A layout set before (an entry successor, an unreached block) is kept;
     then every forward predecessor edge is compensated below. */
  edge choice = info->input_stack.top == -2 ? choose_layout_edge(block) : nullptr;
  if (choice)
    inserted |= compensate_edge(choice, dump);
  current_stack_block = block;
  if (dump) {
    fprintf(dump, "\nBasic block %d\nInput stack: ", block->index);
    print_stack_record(dump, &info->input_stack);
  }
  reg_stack_record regstack = info->input_stack;
  convert_block_insns(dump, block, &regstack);
  if (dump) {
    fputs("Expected live registers [", dump);
    for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++)
      if (info->live_out & reg_bit(r))
        fprintf(dump, " %d", r);
    fputs(" ]\nOutput stack: ", dump);
    print_stack_record(dump, &regstack);
  }
  load_missing_live_out(dump, block, &regstack);
  if (regstack.live != info->live_out)
    stack_abort(2743, "convert_regs_1");
  info->output_stack = regstack;
  for (edge e = block->successors; e; e = e->next_succ)
    if ((e->flags & edge_dfs_back) || e->dest_block == exit_block) {
      if (!stack_info(e->dest_block)->done && e->dest_block != block)
        stack_abort(2755, "convert_regs_1");
      inserted |= compensate_edge(e, dump);
    }
  for (edge e = block->predecessors; e; e = e->next_pred)
    if (e != choice && !(e->flags & edge_dfs_back) && e->source_block != entry_block) {
      if (!stack_info(e->source_block)->done)
        stack_abort(2765, "convert_regs_1");
      inserted |= compensate_edge(e, dump);
    }
  return inserted;
}

int convert_regs_from_block(FILE *dump, basic_block block)
{
  basic_block *work = (basic_block *) malloc_or_exit(sizeof(basic_block)
                                                     * ((size_t) n_basic_blocks + 1));
  int depth = 0, inserted = 0;
  work[depth++] = block;
  while (depth > 0) {
    basic_block bb = work[--depth];
    inserted |= convert_regs_1(dump, bb);
    stack_info(bb)->done = 1;
    for (edge e = bb->successors; e; e = e->next_succ)
      if (!(e->flags & edge_dfs_back) && --stack_info(e->dest_block)->pending_predecessors == 0)
        work[depth++] = e->dest_block;
  }
  free(work);
  return inserted;
}

int convert_all_blocks(FILE *dump)
{
  int inserted = set_up_entry_stacks();
  set_up_exit_stack();
  stack_info(exit_block)->done = 1;
  for (edge e = entry_block->successors; e; e = e->next_succ)
    inserted |= convert_regs_from_block(dump, e->dest_block);
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    block_stack_info *info = stack_info(bb);
    if (info->done)
      continue;
    info->input_stack.top = -1;
    hard_reg_set live = info->input_stack.live;
    info->input_stack.live = 0;
    for (int r = LAST_STACK_REG; r >= FIRST_STACK_REG; r--)
      if (live & reg_bit(r))
        push_stack_reg(&info->input_stack, r);
    inserted |= convert_regs_from_block(dump, bb);
  }
  fixup_abnormal_edges();
  if (inserted)
    flush_pending_edge_insns();
  if (dump)
    fputc('\n', dump);
  return inserted;
}

/* The pass. */

static bool stack_regs_ever_live_p(void)
{
  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++)
    if (hard_reg_ever_live[r])
      return true;
  return false;
}

static void count_pending_predecessors(void)
{
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    basic_block bb = basic_block_at(i);
    int count = 0;
    for (edge e = bb->predecessors; e; e = e->next_pred)
      if (!(e->flags & edge_dfs_back) && e->source_block != entry_block)
        count++;
    stack_info(bb)->pending_predecessors = count;
  }
}

void convert_register_stack(rtx insns, FILE *dump)
{
  free(stack_regs_mentioned_cache);
  stack_regs_mentioned_cache = nullptr;
  if (optimization_level == 0)
    split_all_insns(0);
  if (!stack_regs_ever_live_p())
    return;
  if (optimization_level == 0) {
    build_basic_blocks(insns);
    survey_death_notes(nullptr, 1);
    analyse_register_liveness(insns, dump, life_death_notes);
  }
  find_and_flag_back_edges();
  /* Building the graph leaves each block's aux pointing at the block. */
  reset_block_aux_pointers();
  alloc_aux_for_blocks((int) sizeof(block_stack_info));
  count_pending_predecessors();
  make_reg_stack_globals();
  stack_regs_mentioned_cache = growable_array_create((uint64_t) insn_uid_limit() + 1, 1,
                                                     "stack_regs_mentioned cache");
  convert_all_blocks(dump);
  free_aux_for_blocks();
  current_stack_block = nullptr;
}

/* Label references: a CODE_LABEL's slot 4 heads the chain of its
   LABEL_REFs, each of which holds the next in slot 1 and its insn in
   slot 2. */

static rtx &label_use_chain(rtx label) { return label->fld[4].x; }
static rtx &label_ref_next(rtx ref) { return ref->fld[1].x; }
static rtx &label_ref_insn(rtx ref) { return ref->fld[2].x; }

static bool label_referenced_by_p(rtx label, rtx insn)
{
  for (rtx ref = label_use_chain(label); ref && ref != label; ref = label_ref_next(ref))
    if (label_ref_insn(ref) == insn)
      return true;
  return false;
}

void record_label_references(rtx insn, rtx pattern)
{
  if (pattern->code == LABEL_REF) {
    rtx label = label_ref_label(pattern);
    if (label->code != CODE_LABEL)
      stack_abort(523, "record_label_references");
    if (insn_uid(label) && !label_referenced_by_p(label, insn)) {
      label_ref_insn(pattern) = insn;
      label_ref_next(pattern) = label_use_chain(label);
      label_use_chain(label) = pattern;
    }
    return;
  }
  const char *format = rtx_format(pattern->code);
  for (int i = rtx_length(pattern->code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(pattern, i))
      record_label_references(insn, rtx_op(pattern, i));
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(pattern, i); j++)
        record_label_references(insn, rtx_vec_elt(pattern, i, j));
  }
}
