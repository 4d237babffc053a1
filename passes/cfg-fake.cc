/* passes/cfg-fake.cc: fake edges to the exit block after calls and
   volatile asms that may not return, splitting blocks where needed. */
#include "passes/passes-internal.h"
#include "base/base.h"

#include <vector>

bool needs_exit_fake_edge_p(rtx insn)
{
  if (!rtl_insn_code_p(insn))
    return false;
  if (insn->code == CALL_INSN && !insn->jump_flag
      && !lookup_insn_note(insn, REG_NORETURN, nullptr)
      && !lookup_insn_note(insn, REG_ALWAYS_RETURN, nullptr) && !insn->unchanging)
    return true;
  rtx pattern = insn_pattern(insn);
  if (pattern->code == ASM_OPERANDS)
    return pattern->volatil;
  if (pattern->code == PARALLEL && asm_operand_count(pattern) != -1)
    return rtx_vec_elt(pattern, 0, 0)->volatil;
  return pattern->code == ASM_INPUT;
}

bool stays_with_call_p(rtx insn)
{
  if (!rtl_insn_code_p(insn))
    return false;
  rtx set = single_set_of(insn);
  if (!set)
    return false;
  rtx dest = set_dest(set), src = set_src(set);
  if (dest->code == REG && reg_number(dest) < FIRST_PSEUDO_REGISTER
      && fixed_register_flags[reg_number(dest)] && operand_is_general(src, VOIDmode))
    return true;
  return src->code == REG && ix86_value_register_p(reg_number(src)) && dest->code == REG
         && reg_number(dest) >= FIRST_PSEUDO_REGISTER;
}

/* The last block falls through to the exit block right after a call:
   a USE queued on that edge gives the fall-through its own block, so the
   fake edge added after the call stays a separate edge. */
static void separate_exit_fallthru(basic_block bb)
{
  rtx insn = bb->last_insn;
  while (insn != bb->first_insn && stays_with_call_p(insn))
    insn = insn_prev(insn);
  if (!needs_exit_fake_edge_p(insn))
    return;
  for (edge e = bb->successors; e; e = e->next_succ)
    if (e->dest_block == exit_block) {
      insert_insn_on_edge(make_rtx_e(USE, VOIDmode, const0_rtx()), e);
      flush_pending_edge_insns();
      return;
    }
}

/* Splits BB after each insn that may not return and links the part that
   ends there to the exit block; the number of splits. */
static int add_fake_edges_in_block(basic_block bb)
{
  int splits = 0;
  rtx insn = bb->last_insn;
  for (;;) {
    rtx prev = insn == bb->first_insn ? nullptr : insn_prev(insn);
    if (needs_exit_fake_edge_p(insn)) {
      rtx split_at = insn;
      if (insn->code == CALL_INSN)
        while (split_at != bb->last_insn && stays_with_call_p(insn_next(split_at)))
          split_at = insn_next(split_at);
      if (split_block_after(bb, split_at))
        splits++;
      add_cfg_edge(bb, exit_block, edge_fake);
    }
    if (!prev)
      break;
    insn = prev;
  }
  return splits;
}

int add_call_fake_edges(bitvec *blocks)
{
  std::vector<basic_block> listed;
  for (int i = 0; i < n_basic_blocks; i++)
    if (!blocks || bitvec_bit_p(blocks, i))
      listed.push_back(basic_block_at(i));
  if (listed.empty())
    return 0;
  if (listed.back()->index == n_basic_blocks - 1)
    separate_exit_fallthru(listed.back());
  int splits = 0;
  for (basic_block bb : listed)
    splits += add_fake_edges_in_block(bb);
  if (splits)
    verify_flow_info();
  return splits;
}
