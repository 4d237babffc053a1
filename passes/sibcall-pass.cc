/* passes/sibcall-pass.cc: the sibling-call pass: each call placeholder
   left by expand_call becomes its tail-recursion jump, its sibling call
   or its normal call, by what follows the call on the way to the exit. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "base/base.h"

#include <vector>

/* The facts of the whole function the decisions rest on. */
struct sibcall_pass_state {
  basic_block alternate_exit;   /* the block that only falls into the exit */
  rtx return_value_pseudo;      /* copied into the return register at the end */
  bool forbidden;               /* handlers, ADDRESSOF or the argument pointer */
};

/* ---- The function's exit ---- */

/* Whether X is a register with the number of the function's return
   register. */
static bool return_register_p(rtx x)
{
  rtx ret = current_function_record->return_value_rtx;
  return x && ret && x->code == REG && ret->code == REG && reg_number(x) == reg_number(ret);
}

/* Walks from the head of the last block to the end of the chain; true
   when only labels, notes, uses and one copy into the return register
   (whose source becomes the return-value pseudo) were met. */
static bool last_block_only_returns_p(sibcall_pass_state *s)
{
  if (n_basic_blocks == 0)
    return false;
  for (rtx insn = basic_block_at(n_basic_blocks - 1)->first_insn; insn; insn = insn_next(insn)) {
    if (insn->code == CODE_LABEL || insn->code == NOTE)
      continue;
    if (insn->code == INSN && insn_pattern(insn)->code == USE)
      continue;
    rtx set = insn->code == INSN ? single_set_of(insn) : nullptr;
    if (set && !s->return_value_pseudo && return_register_p(set_dest(set))
        && set_src(set)->code == REG) {
      s->return_value_pseudo = set_src(set);
      continue;
    }
    return false;
  }
  return true;
}

static void find_alternate_exit(sibcall_pass_state *s)
{
  s->alternate_exit = exit_block;
  s->return_value_pseudo = nullptr;
  for (edge e = exit_block->predecessors; e; e = e->next_pred) {
    if (e->dest_block != exit_block || e->next_succ)
      continue;
    if (last_block_only_returns_p(s)) {
      s->alternate_exit = e->source_block;
      return;
    }
    s->return_value_pseudo = nullptr;
  }
}

/* ---- ADDRESSOF and the argument pointer ---- */

static int rtx_mentions_addressof_p(rtx x, int inside_mem)
{
  if (!x)
    return 0;
  if (x->code == ADDRESSOF)
    return 1;
  if (!inside_mem && x == current_function_record->internal_argument_pointer)
    return 1;
  if (x->code == MEM)
    inside_mem = 1;
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      if (rtx_mentions_addressof_p(rtx_op(x, i), inside_mem))
        return 1;
    } else if (format[i] == 'E') {
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        if (rtx_mentions_addressof_p(rtx_vec_elt(x, i, j), inside_mem))
          return 1;
    }
  }
  return 0;
}

static int insns_mention_addressof_p(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    rtx pattern = insn_pattern(insn);
    if (insn->code == CALL_INSN && pattern->code == CALL_PLACEHOLDER) {
      for (int i = 0; i < 3; i++)
        if (insns_mention_addressof_p(rtx_op(pattern, i)))
          return 1;
      continue;
    }
    if (rtx_mentions_addressof_p(pattern, 0) || rtx_mentions_addressof_p(insn_reg_notes(insn), 0))
      return 1;
  }
  return 0;
}

/* ---- Does the call end its block? ---- */

/* The hard and soft values of the call in the placeholder's normal
   sequence; false when there are none to follow. */
static bool find_call_return_values(rtx placeholder, rtx *hard, rtx *soft)
{
  rtx last = rtx_op(insn_pattern(placeholder), 0);
  if (!last)
    return false;
  while (insn_next(last))
    last = insn_next(last);
  rtx call = last;
  while (call && call->code != CALL_INSN)
    call = insn_prev(call);
  if (!call)
    return false;
  rtx pattern = insn_pattern(call);
  if (pattern->code == PARALLEL)
    pattern = rtx_vec_elt(pattern, 0, 0);
  if (pattern->code != SET || set_src(pattern)->code != CALL || set_dest(pattern)->code != REG)
    return false;
  *hard = set_dest(pattern);
  rtx insn = insn_next(call);
  /* A stack-pointer adjustment and a PIC register restore may follow. */
  for (int k = 0; k < 2 && insn; k++) {
    rtx set = single_set_of(insn);
    bool skipped = set && (set_dest(set) == stack_pointer_rtx()
                           || (pic_register_rtx && set_dest(set) == pic_register_rtx));
    if (!skipped)
      break;
    insn = insn_next(insn);
  }
  rtx set = insn ? single_set_of(insn) : nullptr;
  if (!set || !rtx_equal_p(set_src(set), *hard))
    return false;
  *soft = set_dest(set);
  rtx after = insn_next(insn);
  if (after) {
    rtx set2 = single_set_of(after);
    if (set2 && rtx_equal_p(set_src(set2), *soft)) {
      *soft = set_dest(set2);
      insn = after;
    }
  }
  if ((*soft)->code != REG || reg_number(*soft) < FIRST_PSEUDO_REGISTER)
    return false;
  return !reg_set_in_range_p(*soft, insn, nullptr);
}

static rtx next_nonnote(rtx insn)
{
  return insn ? following_nonnote_insn(insn) : nullptr;
}

static rtx skip_stack_pointer_adjustment(rtx insn)
{
  rtx next = next_nonnote(insn);
  rtx set = next && next->code == INSN ? single_set_of(next) : nullptr;
  if (set && set_dest(set) == stack_pointer_rtx() && set_src(set)->code == PLUS
      && rtx_op(set_src(set), 0) == stack_pointer_rtx()
      && rtx_op(set_src(set), 1)->code == CONST_INT)
    return next;
  return insn;
}

/* The copy of the call's value into the return register (or into the
   return-value pseudo); INSN itself when nothing is skipped. */
static rtx skip_copy_of_call_value(rtx insn, rtx placeholder, sibcall_pass_state *s)
{
  rtx hard, soft;
  if (!find_call_return_values(placeholder, &hard, &soft))
    return insn;
  rtx next = next_nonnote(insn);
  rtx set = next && next->code == INSN ? single_set_of(next) : nullptr;
  if (!set || !rtx_equal_p(set_src(set), soft))
    return insn;
  rtx dest = set_dest(set);
  if (s->return_value_pseudo)
    return rtx_equal_p(dest, s->return_value_pseudo) ? next : insn;
  if (dest->code == REG && reg_number(dest) == reg_number(hard) && return_register_p(dest))
    return next;
  if (dest->code != REG)
    return insn;
  /* The pop of the normal call's pushed arguments may come between the
     two copies (a function with one return, whose blocks were merged);
     it does nothing once the call is a jump. */
  rtx next2 = next_nonnote(skip_stack_pointer_adjustment(next));
  rtx set2 = next2 && next2->code == INSN ? single_set_of(next2) : nullptr;
  if (set2 && rtx_equal_p(set_src(set2), dest) && set_dest(set2)->code == REG
      && reg_number(set_dest(set2)) == reg_number(hard) && return_register_p(set_dest(set2)))
    return next2;
  return insn;
}

/* A use or clobber (CODE) of the return register or of const0. */
static rtx skip_return_value_use(rtx insn, int code)
{
  rtx next = next_nonnote(insn);
  if (!next || next->code != INSN || insn_pattern(next)->code != code)
    return insn;
  rtx what = rtx_op(insn_pattern(next), 0);
  if (return_register_p(what) || what == const0_rtx())
    return next;
  return insn;
}

/* A clobber of a pseudo, with the copy of it into the return register
   when that follows. */
static rtx skip_unreturned_value(rtx insn)
{
  rtx next = next_nonnote(insn);
  if (!next || next->code != INSN || insn_pattern(next)->code != CLOBBER)
    return insn;
  rtx reg = rtx_op(insn_pattern(next), 0);
  if (reg->code != REG || reg_number(reg) < FIRST_PSEUDO_REGISTER)
    return insn;
  rtx next2 = next_nonnote(next);
  rtx set = next2 && next2->code == INSN ? single_set_of(next2) : nullptr;
  if (set && return_register_p(set_dest(set)) && rtx_equal_p(set_src(set), reg))
    return next2;
  return next;
}

static int call_ends_its_block_p(rtx insn, rtx end, sibcall_pass_state *s)
{
  if (end->code == NOTE)
    end = following_nonnote_insn(end);
  if (insn == end)
    return 1;
  rtx moved = skip_copy_of_call_value(insn, insn, s);
  if (s->return_value_pseudo && moved == insn)
    return 0;
  insn = moved;
  if (insn == end)
    return 1;
  insn = skip_stack_pointer_adjustment(insn);
  if (insn == end)
    return 1;
  insn = skip_return_value_use(insn, CLOBBER);
  if (insn == end)
    return 1;
  insn = skip_unreturned_value(insn);
  if (insn == end)
    return 1;
  insn = skip_return_value_use(insn, USE);
  if (insn == end)
    return 1;
  rtx next = next_nonnote(insn);
  return next && next->code == JUMP_INSN && unconditional_jump_p(next) && next == end;
}

/* ---- The pass ---- */

/* The alternative the placeholder INSN may take. */
static int choose_alternative(rtx insn, sibcall_pass_state *s)
{
  function_record *f = current_function_record;
  rtx pattern = insn_pattern(insn);
  bool sibling = rtx_op(pattern, 1) && !f->alloca_called && !f->uses_varargs && !f->uses_stdarg;
  bool tail = rtx_op(pattern, 2) != nullptr;
  if (!sibling && !tail)
    return SIBCALL_NORMAL;
  if (s->forbidden || f->frame_end_offset != 0 || f->setjmp_called)
    return SIBCALL_NORMAL;
  basic_block bb = block_for_insn(insn);
  if (!bb || !bb->successors || bb->successors->next_succ)
    return SIBCALL_NORMAL;
  basic_block dest = bb->successors->dest_block;
  if (dest != exit_block && dest != s->alternate_exit)
    return SIBCALL_NORMAL;
  if (!call_ends_its_block_p(insn, bb->last_insn, s))
    return SIBCALL_NORMAL;
  return tail ? SIBCALL_TAIL_RECURSION : SIBCALL_SIBLING;
}

/* Whether ADDR is the incoming-arguments pointer, or it plus a constant. */
static bool incoming_argument_address_p(rtx addr)
{
  rtx iap = current_function_record->internal_argument_pointer;
  if (!iap)
    return false;
  if (addr == iap)
    return true;
  return addr->code == PLUS && rtx_op(addr, 0) == iap && rtx_op(addr, 1)->code == CONST_INT;
}

static void clear_incoming_arg_mem_unchanging(rtx x)
{
  if (!x)
    return;
  if (x->code == MEM) {
    if (incoming_argument_address_p(mem_address(x)))
      x->unchanging = 0;
    return;
  }
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e')
      clear_incoming_arg_mem_unchanging(rtx_op(x, i));
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        clear_incoming_arg_mem_unchanging(rtx_vec_elt(x, i, j));
  }
}

static void remove_reg_equiv_notes(rtx first)
{
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!rtl_insn_code_p(insn))
      continue;
    for (rtx note = insn_reg_notes(insn), next; note; note = next) {
      next = list_next(note);
      if (note_kind_of_list(note) == REG_EQUIV)
        remove_note(insn, note);
    }
  }
}

/* What a sibling call or tail recursion invalidates: equivalences with
   incoming arguments, which the jump may overwrite. */
static void forget_incoming_argument_facts(void)
{
  rtx first = current_first_insn();
  remove_reg_equiv_notes(first);
  for (rtx insn = first; insn; insn = insn_next(insn))
    if (rtl_insn_code_p(insn))
      clear_incoming_arg_mem_unchanging(insn_pattern(insn));
  for (tree p = current_function_record->declaration->decl.arguments; p; p = p->chain)
    if (p->decl.rtl && p->decl.rtl->code == REG)
      p->decl.rtl->unchanging = 0;
}

void run_sibling_call_pass(void)
{
  rtx first = current_first_insn();
  collect_eh_handler_labels();
  recompute_jump_labels(first);
  build_basic_blocks();
  tidy_control_flow_graph(cleanup_keep_tail_call_labels | cleanup_keep_loop_headers);
  if (n_basic_blocks == 0) {
    release_insn_block_map();
    return;
  }
  sibcall_pass_state s = {};
  s.forbidden = function_has_eh_handlers() != 0;
  find_alternate_exit(&s);
  if (insns_mention_addressof_p(current_first_insn()))
    s.forbidden = true;
  std::vector<std::pair<rtx, int>> choices;
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == CALL_INSN && insn_pattern(insn)->code == CALL_PLACEHOLDER)
      choices.push_back({insn, choose_alternative(insn, &s)});
  release_insn_block_map();
  bool other_than_normal = false;
  for (auto &c : choices) {
    replace_call_placeholder(c.first, c.second);
    other_than_normal |= c.second != SIBCALL_NORMAL;
  }
  if (other_than_normal)
    forget_incoming_argument_facts();
  if (!choices.empty())
    rebuild_block_tree();
  release_block_arrays(0);
}
