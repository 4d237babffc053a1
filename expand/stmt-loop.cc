/* expand/stmt-loop.cc: expression statements and statement expressions,
   if statements, and loops with their exits, continues and rotation. */
#include "expand/expand-internal.h"

#include "base/base.h"

#include "generated/insn-emit.h"

/* ---- Expression statements ---- */

void forget_last_expression(void)
{
  // The state may be null here, so a caller can forget the value even when no statement state
  // exists. Clearing the type alone is enough, because finish_statement_expression treats a null
  // type as no value.
  statement_state *s = current_statement_state();
  if (s)
    s->last_expression_type = nullptr;
}

// A statement without side effects gets one warning for the whole of it, unless it is a cast to
// void. One with side effects can still hold a useless part, as the left operand in `a, f();`, so
// warn_about_unused_value looks inside it.
static void warn_unused_expression_statement(statement_state *s, tree exp)
{
  if (!exp->f.side_effects_flag) {
    if ((extra_warnings_flag || warn_unused_value)
        && !(exp->code == CONVERT_EXPR && exp->type && exp->type->code == VOID_TYPE))
      warning_at_file_and_line(s->statement_file, s->statement_line,
                               "statement with no effect");
  } else if (warn_unused_value) {
    warn_about_unused_value(exp);
  }
}

/* A volatile memory value is read even though it is not used. */
static void read_volatile_value(tree exp, rtx value)
{
  tree type = exp->type;
  if (!value || value->code != MEM || !exp->f.volatile_flag || type_mode(type) == VOIDmode)
    return;
  // A block value does not fit a register, so the read is made by comparing the block with itself.
  // The jump goes to the label placed right behind it, so both outcomes continue at the same
  // point.
  if (type_mode(type) == BLKmode) {
    rtx label = new_code_label();
    rtx size = expand_expr(type->typ.size, nullptr, VOIDmode, MODIFIER_NORMAL);
    emit_cmp_and_jump_insns(value, value, EQ, size, BLKmode, 0, label);
    emit_label_at_end(label);
  } else {
    copy_to_new_reg(value);
  }
}

// WANT_VALUE of -1 means the value is wanted exactly when a statement expression is open, that is
// when value_statement_depth is not 0. MAYBE_LAST says that the statement may be the one giving
// that expression its value.
void expand_expression_statement(tree exp, int want_value, int maybe_last)
{
  statement_state *s = current_statement_state();
  if (want_value == -1)
    want_value = s->value_statement_depth != 0;
  // Inside a statement expression a possibly last statement is not warned about, since its value
  // may become the result.
  if (!want_value && exp != error_mark_node() && (s->value_statement_depth == 0 || !maybe_last))
    warn_unused_expression_statement(s, exp);
  // A function has no value that could be kept as a result, so its address stands for it.
  if (want_value && exp->type && exp->type->code == FUNCTION_TYPE)
    exp = build_unary_node(ADDR_EXPR, pointer_type_to(exp->type), exp);
  rtx value = expand_expr(exp, want_value ? nullptr : const0_rtx(), VOIDmode, MODIFIER_NORMAL);
  read_volatile_value(exp, value);
  // The value may live in a temporary slot, so it must be retained before this level's slots are
  // released; otherwise a later statement could reuse the slot and overwrite it.
  retain_temp_slots(value);
  release_level_temp_slots();
  if (want_value) {
    s->last_expression_value = value;
    s->last_expression_type = exp->type;
  }
  flush_increment_queue();
}

void expand_plain_expression_statement(tree exp)
{
  expand_expression_statement(exp, -1, 1);
}

/* Through the conversions that only change the type. */
static bool conversion_of_assignment_or_call(tree exp)
{
  // For `(int) (long) f()` both conversions are stripped and the call is found, so the cast draws
  // no warning.
  tree t = tree_operand(exp, 0);
  while (t->code == CONVERT_EXPR || t->code == NOP_EXPR)
    t = tree_operand(t, 0);
  return t->code == MODIFY_EXPR || t->code == INIT_EXPR || t->code == CALL_EXPR;
}

static int warn_value_not_used(tree exp)
{
  if (exp->f.side_effects_flag)
    return 0;
  statement_state *s = current_statement_state();
  warning_at_file_and_line(s->statement_file, s->statement_line, "value computed is not used");
  return 1;
}

// Returns 1 if a warning was given and 0 if not. The recursive calls pass that result on, which
// keeps one expression from being reported twice.
int warn_about_unused_value(tree exp)
{
  if (exp->f.used_flag || (exp->type && exp->type->code == VOID_TYPE))
    return 0;
  switch (exp->code) {
  case PREINCREMENT_EXPR: case PREDECREMENT_EXPR: case POSTINCREMENT_EXPR:
  case POSTDECREMENT_EXPR: case MODIFY_EXPR: case INIT_EXPR: case TARGET_EXPR:
  case CALL_EXPR: case METHOD_CALL_EXPR: case WITH_CLEANUP_EXPR: case RTL_EXPR:
  case TRY_CATCH_EXPR: case EXIT_EXPR:
    return 0;
  case BIND_EXPR: case SAVE_EXPR: case TRUTH_ANDIF_EXPR: case TRUTH_ORIF_EXPR:
    return warn_about_unused_value(tree_operand(exp, 1));
  case COMPOUND_EXPR:
    if (exp->f.static_flag)             /* no unused-value warning */
      return 0;
    // The left operand's value is dropped in any case, so it is checked first and a warning there
    // ends the search. A constant on the right, as in `(f(), 0)`, is accepted silently.
    if (warn_about_unused_value(tree_operand(exp, 0)))
      return 1;
    if (tree_operand(exp, 1)->f.constant_flag)
      return 0;
    return warn_about_unused_value(tree_operand(exp, 1));
  case NOP_EXPR: case CONVERT_EXPR: case NON_LVALUE_EXPR:
    if (exp->f.static_flag || conversion_of_assignment_or_call(exp))
      return 0;
    return warn_value_not_used(exp);
  case INDIRECT_REF:
    // A dereference of a reference is looked through, and the expression that yields the reference
    // is judged instead. Other dereferences go on to the default case.
    if (tree_operand(exp, 0)->type && tree_operand(exp, 0)->type->code == REFERENCE_TYPE)
      return warn_about_unused_value(tree_operand(exp, 0));
    [[fallthrough]];
  default: {
    char cls = tree_code_class(exp->code);
    // Reading a volatile declaration or reference counts as a use in itself.
    if ((cls == 'd' || cls == 'r') && exp->f.volatile_flag)
      return 0;
    if (cls == 'e' && node_operand_counts[exp->code] == 0)
      return 0;
    return warn_value_not_used(exp);
  }
  }
}

/* ---- Statement expressions ---- */

tree begin_statement_expression(int has_scope)
{
  // Each call must be paired with finish_statement_expression, which undoes the sequence, the
  // inhibition of deferred pops and the depth count begun here.
  tree t = make_node(RTL_EXPR);
  // Pops still pending belong to the code before the expression, so they are emitted before the
  // new sequence starts and would otherwise land inside it.
  flush_pending_stack_adjust();
  if (has_scope)
    begin_sequence_for_tree(t);
  else
    begin_sequence();
  current_expansion_state()->defer_pop_inhibit_depth++;
  statement_state *s = current_statement_state();
  s->value_statement_depth++;
  // With the value cleared, finish_statement_expression can tell a body that produced nothing and
  // give it type void.
  s->last_expression_value = nullptr;
  return t;
}

tree finish_statement_expression(tree t)
{
  statement_state *s = current_statement_state();
  current_expansion_state()->defer_pop_inhibit_depth--;
  if (!s->last_expression_value || !s->last_expression_type) {
    s->last_expression_value = const0_rtx();
    s->last_expression_type = void_type();
  } else if (s->last_expression_value->code != REG
             && !constant_rtx_p(s->last_expression_value)) {
    // A value that is neither a register nor a constant may refer to a queued increment, so it is
    // shielded before the flush below emits those increments.
    s->last_expression_value = shield_from_increment_queue(s->last_expression_value, 0);
  }
  flush_increment_queue();
  t->type = s->last_expression_type;
  tree_rtx_operand(t, 1) = s->last_expression_value;
  // The first insn is taken after the flush, so that the increments are part of the sequence, and
  // before finish_sequence makes the outer sequence current again.
  tree_rtx_operand(t, 0) = current_first_insn();
  function_record *f = current_function_record;
  f->rtl_expression_chain = cons_list_node(nullptr, t, f->rtl_expression_chain);
  finish_sequence();
  // The insns must be emitted even if the value is dropped, so the node always counts as having
  // side effects.
  t->f.side_effects_flag = 1;
  t->f.volatile_flag = mentions_volatile_p(s->last_expression_value) != 0;
  s->last_expression_type = nullptr;
  s->value_statement_depth--;
  return t;
}

/* ---- Conditionals ---- */

void begin_conditional(tree condition, int exit_allowed)
{
  statement_state *s = current_statement_state();
  nesting_record *c = push_nesting_record(&s->innermost_conditional);
  // A false condition goes to next_label. The end label is made now only if the conditional can be
  // exited; otherwise close_arm makes it when a second arm appears, so a plain `if` needs one
  // label.
  c->u.cond.next_label = new_code_label();
  c->u.cond.end_label = exit_allowed ? new_code_label() : nullptr;
  c->exit_label = c->u.cond.end_label;
  activate_nesting_record(&s->innermost_conditional, c);
  do_jump(condition, c->u.cond.next_label, nullptr);
}

/* Ends the arm before a new one: jump over what follows to the end. */
static nesting_record *close_arm(void)
{
  // For `if (a) X else if (b) Y`, X ends with a jump to the end label, and the label that a false
  // `a` jumps to is placed right behind that jump, just before the test of `b`.
  nesting_record *c = current_statement_state()->innermost_conditional;
  if (!c->u.cond.end_label)
    c->u.cond.end_label = new_code_label();
  emit_unconditional_jump(c->u.cond.end_label);
  emit_label_at_end(c->u.cond.next_label);
  return c;
}

void begin_elseif_branch(tree condition)
{
  nesting_record *c = close_arm();
  c->u.cond.next_label = new_code_label();
  do_jump(condition, c->u.cond.next_label, nullptr);
}

void begin_else_branch(void)
{
  nesting_record *c = close_arm();
  // The old label has just been placed by close_arm. Null keeps end_conditional from placing it a
  // second time.
  c->u.cond.next_label = nullptr;
}

void add_elseif_condition(tree condition)
{
  // Unlike begin_elseif_branch this does not close an arm. It overwrites next_label, so the
  // previous one must already have been placed, as begin_else_branch does; otherwise jumps to it
  // would have no target.
  nesting_record *c = current_statement_state()->innermost_conditional;
  c->u.cond.next_label = new_code_label();
  do_jump(condition, c->u.cond.next_label, nullptr);
}

void end_conditional(void)
{
  statement_state *s = current_statement_state();
  nesting_record *c = s->innermost_conditional;
  // Pops pending from the last arm must come before the labels, or paths that join there from
  // other arms would run them too.
  flush_pending_stack_adjust();
  if (c->u.cond.next_label)
    emit_label_at_end(c->u.cond.next_label);
  if (c->u.cond.end_label)
    emit_label_at_end(c->u.cond.end_label);
  pop_nesting_down_to(c);
  s->last_expression_type = nullptr;
}

/* ---- Loops ---- */

nesting_record *begin_loop(int exit_allowed)
{
  statement_state *s = current_statement_state();
  nesting_record *l = push_nesting_record(&s->innermost_loop);
  l->u.loop.start_label = new_code_label();
  l->u.loop.end_label = new_code_label();
  l->u.loop.alternate_end_label = nullptr;
  // Continuing goes back to the start unless begin_loop_with_continue_label replaces the label.
  // expand_end_loop compares the two to learn which case it has.
  l->u.loop.continue_label = l->u.loop.start_label;
  l->exit_label = exit_allowed ? l->u.loop.end_label : nullptr;
  activate_nesting_record(&s->innermost_loop, l);
  // Pending adjustments and increments belong before the loop; emitted behind the start label they
  // would be repeated in each iteration.
  flush_pending_stack_adjust();
  flush_increment_queue();
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_BEG);
  emit_label_at_end(l->u.loop.start_label);
  return l;
}

nesting_record *begin_loop_with_continue_label(int exit_allowed)
{
  nesting_record *l = begin_loop(exit_allowed);
  l->u.loop.continue_label = new_code_label();
  return l;
}

nesting_record *begin_null_loop(void)
{
  statement_state *s = current_statement_state();
  nesting_record *l = push_nesting_record(&s->innermost_loop);
  // Nothing jumps back in a null loop, so a deleted note serves as its start. It still has to be
  // an insn, because keep_subexpressions_p reads the uid of the innermost loop's start. Continue
  // and exit share the end label.
  l->u.loop.start_label = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  l->u.loop.end_label = new_code_label();
  l->u.loop.continue_label = l->u.loop.end_label;
  l->exit_label = l->u.loop.end_label;
  activate_nesting_record(&s->innermost_loop, l);
  return l;
}

void mark_loop_continue_point(void)
{
  // Needs a loop with a continue label of its own. After a plain begin_loop the continue label is
  // the start label, which is already placed.
  flush_pending_stack_adjust();
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_CONT);
  emit_label_at_end(current_statement_state()->innermost_loop->u.loop.continue_label);
}

void end_null_loop(void)
{
  statement_state *s = current_statement_state();
  nesting_record *l = s->innermost_loop;
  flush_pending_stack_adjust();
  emit_label_at_end(l->u.loop.end_label);
  pop_nesting_down_to(l);
  s->last_expression_type = nullptr;
}

/* The loop named, or the innermost one. */
static nesting_record *loop_or_innermost(nesting_record *loop)
{
  // The last expression is forgotten even when there is no loop at all; the result is then null
  // and the callers return 0.
  statement_state *s = current_statement_state();
  s->last_expression_type = nullptr;
  return loop ? loop : s->innermost_loop;
}

int jump_to_loop_continue(nesting_record *loop)
{
  loop = loop_or_innermost(loop);
  if (!loop)
    return 0;
  expand_goto_internal(nullptr, loop->u.loop.continue_label, nullptr);
  return 1;
}

int jump_to_loop_end(nesting_record *loop)
{
  loop = loop_or_innermost(loop);
  if (!loop)
    return 0;
  expand_goto_internal(nullptr, loop->u.loop.end_label, nullptr);
  return 1;
}

int exit_loop_unless_condition(nesting_record *loop, tree condition)
{
  rtx label = new_code_label();
  loop = loop_or_innermost(loop);
  if (!loop)
    return 0;
  // A true condition jumps over the exit, and a false one falls into it. The exit is a separate
  // goto so that whatever expand_goto_internal must emit for leaving inner contours runs only on
  // the way out.
  do_jump(condition, nullptr, label);
  // A short-circuit test such as `a && b` can end with a label where its false paths meet. That
  // label stands directly before the exit jump, so reaching it also leaves the loop.
  rtx last = current_last_insn();
  if (last && last->code == CODE_LABEL)
    loop->u.loop.alternate_end_label = last;
  expand_goto_internal(nullptr, loop->u.loop.end_label, nullptr);
  emit_label_at_end(label);
  return 1;
}

int exit_loop_at_top_test(nesting_record *loop, tree condition)
{
  if (!exit_loop_unless_condition(loop, condition))
    return 0;
  // The note marks the end of the top test. Without it find_top_condition_end finds nothing and
  // rotate_loop leaves the loop as it is.
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_END_TOP_COND);
  return 1;
}

int exit_innermost_exitable(void)
{
  statement_state *s = current_statement_state();
  s->last_expression_type = nullptr;
  // The walk goes outward over nesting of every kind and passes records without an exit label,
  // such as a conditional begun with EXIT_ALLOWED zero.
  for (nesting_record *n = s->all_nesting; n; n = n->enclosing)
    if (n->exit_label) {
      expand_goto_internal(nullptr, n->exit_label, nullptr);
      return 1;
    }
  return 0;
}

int outside_any_loop_p(void)
{
  statement_state *s = current_statement_state();
  return !s || !s->innermost_loop;
}

int keep_subexpressions_p(void)
{
  if (flag_expensive_optimizations)
    return 1;
  statement_state *s = current_statement_state();
  if (optimization_level == 0 || !s || !s->innermost_loop)
    return 0;
  // The uid difference approximates the loop's length so far. With 50 registers that are not
  // fixed, subexpressions are kept while it stays below 150.
  rtx insn = nearest_last_insn();
  return insn
         && insn_uid(insn) - insn_uid(s->innermost_loop->u.loop.start_label)
                < non_fixed_register_count * 3;
}

/* ---- The end of a loop, with rotation ---- */

/* The note that ends the top condition of the loop starting at START,
   or null; *BLOCKS receives the block-note balance before it. */
static rtx find_top_condition_end(rtx start, int *blocks)
{
  int regions = 0;
  *blocks = 0;
  // The loop's own LOOP_BEG note stands before START, so one met here opens a nested loop and ends
  // the search. A test that ends inside an exception region is refused too, since moving it would
  // split the region.
  for (rtx insn = start; insn; insn = insn_next(insn)) {
    if (insn->code != NOTE)
      continue;
    switch (note_kind(insn)) {
    case NOTE_INSN_LOOP_END_TOP_COND:
      return regions == 0 ? insn : nullptr;
    case NOTE_INSN_LOOP_BEG:
      return nullptr;
    case NOTE_INSN_EH_REGION_BEG:
      regions++;
      break;
    case NOTE_INSN_EH_REGION_END:
      if (--regions < 0)
        abort_with_location("stmt", __LINE__, "expand_end_loop");
      break;
    case NOTE_INSN_BLOCK_BEG:
      ++*blocks;
      break;
    case NOTE_INSN_BLOCK_END:
      --*blocks;
      break;
    default:
      break;
    }
  }
  return nullptr;
}

/* Moves the top test (START .. TEST_END) to the end of the loop; block
   notes stay where they are unless the block notes balance. */
static void move_top_test_to_bottom(rtx start, rtx test_end, int blocks)
{
  if (blocks == 0) {
    move_insns_after(start, test_end, current_last_insn());
    return;
  }
  rtx next;
  for (rtx insn = start; insn; insn = next) {
    // The successor is read before the move relinks the insn. Null after TEST_END stops the walk,
    // which would otherwise run on into the insns already moved.
    next = insn == test_end ? nullptr : insn_next(insn);
    if (insn->code == NOTE
        && (note_kind(insn) == NOTE_INSN_BLOCK_BEG || note_kind(insn) == NOTE_INSN_BLOCK_END))
      continue;
    move_insns_after(insn, insn, current_last_insn());
  }
}

/* Rotates the loop starting at START when its top test may move to the
   bottom; the label the back jump goes to. */
static rtx rotate_loop(rtx start)
{
  int blocks;
  rtx test_end = find_top_condition_end(start, &blocks);
  rtx last = current_last_insn();
  // The loop stays as it is if nothing follows the test or if it already ends in a conditional
  // jump. Unbalanced block notes are accepted only from optimization level 2 on.
  if (!test_end || optimization_level == 0 || (blocks != 0 && optimization_level < 2)
      || test_end == last || (last->code == JUMP_INSN && conditional_jump_p(last)))
    return start;
  rtx top = new_code_label();
  rtx move_start = start;
  // The continue note just before START moves with the test, so it stays next to the label it
  // describes.
  rtx before = insn_prev(start);
  if (before && before->code == NOTE && note_kind(before) == NOTE_INSN_LOOP_CONT)
    move_start = before;
  emit_label_preceding(top, move_start);
  move_top_test_to_bottom(move_start, test_end, blocks);
  // The result is: jump to START, TOP, the body, START, the test, and then the caller's jump to
  // TOP. The first entry thus still runs the test before the body.
  emit_jump_insn_preceding(gen_jump(start), top);
  emit_barrier_preceding(top);
  return top;
}

void expand_end_loop(void)
{
  statement_state *s = current_statement_state();
  nesting_record *l = s->innermost_loop;
  rtx start = l->u.loop.start_label;
  // This must precede rotate_loop, which looks for the note directly before the start label.
  if (l->u.loop.continue_label == start)
    emit_note_preceding(NOTE_INSN_LOOP_CONT, start);
  // The adjustment has to run before the jump back, and rotate_loop must see the true last insn
  // when it decides.
  flush_pending_stack_adjust();
  rtx back = rotate_loop(start);
  emit_unconditional_jump(back);
  emit_note_at_end(nullptr, NOTE_INSN_LOOP_END);
  emit_label_at_end(l->u.loop.end_label);
  pop_nesting_down_to(l);
  s->last_expression_type = nullptr;
}
