/* passes/cfg-summary.cc: the register and block summary of the life dump
   (per-pseudo usage statistics, then every block with its edges and live
   sets) and the purge of dead edges over every block. */
#include "passes/passes.h"
#include "base/base.h"

/* The register-class clause of a pseudo's summary line. */
static void write_class_preferences(FILE *stream, int regno)
{
  reg_class p = pseudo_first_choice_class(regno), a = pseudo_fallback_class(regno);
  // A preference for GENERAL_REGS with ALL_REGS as fallback prints nothing, so a summary line
  // without this clause means exactly that pair.
  if (p == GENERAL_REGS && a == ALL_REGS)
    return;
  // This test has to come before the NO_REGS one: a pseudo whose first choice is ALL_REGS and
  // whose fallback is NO_REGS prints "; pref" and not "or none".
  if (a == ALL_REGS || p == ALL_REGS)
    fprintf(stream, "; pref %s", reg_class_names[p]);
  else if (a == NO_REGS)
    fprintf(stream, "; %s or none", reg_class_names[p]);
  else
    fprintf(stream, "; pref %s, else %s", reg_class_names[p], reg_class_names[a]);
}

static void write_pseudo_summary(FILE *stream, int regno)
{
  const reg_info_record *info = reg_info((uint64_t) regno);
  // With no emission state, or a register number beyond its table, reg stays null: the "user var",
  // size and "pointer" clauses drop out, while the counts taken from info still print.
  rtx reg = current_emission_state && regno < current_emission_state->regno_capacity
                ? current_emission_state->regno_reg[regno]
                : nullptr;
  fprintf(stream, "\nRegister %d used %d times across %d insns", regno, info->ref_count,
          info->live_length);
  // A negative block number drops the block clause.
  if (info->block >= 0)
    fprintf(stream, " in block %d", info->block);
  if (info->set_count)
    fprintf(stream, "; set %d time%s", info->set_count, info->set_count == 1 ? "" : "s");
  if (reg && reg->volatil)
    fputs("; user var", stream);
  // A single death goes unmentioned, but a count of zero is printed, as "dies in 0 places".
  if (info->death_count != 1)
    fprintf(stream, "; dies in %d places", info->death_count);
  if (info->calls_crossed == 1)
    fputs("; crosses 1 call", stream);
  else if (info->calls_crossed > 1)
    fprintf(stream, "; crosses %d calls", info->calls_crossed);
  // Only a size other than 8 bytes is worth a clause, so a pseudo without one is either 8 bytes
  // wide or has no register rtx here.
  if (reg && mode_bytes(rtx_mode_of(reg)) != 8)
    fprintf(stream, "; %d bytes", (int) mode_bytes(rtx_mode_of(reg)));
  write_class_preferences(stream, regno);
  if (reg && reg->frame_related)
    fputs("; pointer", stream);
  fputs(".\n", stream);
}

// Both edge lists go through write_edge_summary; side 0 names the source block of an edge and side
// 1 its destination.
static void write_block_summary(FILE *stream, basic_block bb)
{
  fprintf(stream, "\nBasic block %d: first insn %d, last %d, ", bb->index,
          insn_uid(bb->first_insn), insn_uid(bb->last_insn));
  fprintf(stream, "loop_depth %d, count ", bb->loop_depth);
  fprintf(stream, "%ld", (long) bb->count);
  fprintf(stream, ", freq %i.\n", bb->frequency);
  fputs("Predecessors: ", stream);
  for (edge e = bb->predecessors; e; e = e->next_pred)
    write_edge_summary(stream, e, 0);
  fputs("\nSuccessors: ", stream);
  for (edge e = bb->successors; e; e = e->next_succ)
    write_edge_summary(stream, e, 1);
  fputs("\nRegisters live at start:", stream);
  write_register_set(bb->live_at_start, stream);
  fputs("\nRegisters live at end:", stream);
  write_register_set(bb->live_at_end, stream);
  fputc('\n', stream);
}

void write_register_and_block_summary(FILE *stream)
{
  fprintf(stream, "%d registers.\n", life_register_count);
  // The two counts can differ, and reg_info must not be asked beyond its own. With 120 registers
  // and 100 records the heading says 120, but the walk stops after register 99.
  int limit = life_register_count < (int) register_info_count ? life_register_count
                                                              : (int) register_info_count;
  // Hard registers are skipped, and so is a pseudo with a zero ref_count.
  for (int r = FIRST_PSEUDO_REGISTER; r < limit; r++)
    if (reg_info((uint64_t) r)->ref_count)
      write_pseudo_summary(stream, r);
  fprintf(stream, "\n%d basic blocks, %d edges.\n", n_basic_blocks, cfg_edge_count);
  for (int i = 0; i < n_basic_blocks; i++)
    write_block_summary(stream, basic_block_at(i));
  fputc('\n', stream);
}

void write_register_and_block_summary_to_stderr(void)
{
  write_register_and_block_summary(stderr);
}

// Returns whether purge_dead_edges reported a change in some block. With update_life nonzero, the
// blocks it reported also have their life information brought up to date.
int purge_dead_edges_everywhere(int update_life)
{
  bitvec *blocks = nullptr;
  // A null blocks pointer stands for "no update wanted" in the rest of the function.
  if (update_life) {
    blocks = bitvec_create((uint32_t) n_basic_blocks);
    bitvec_fill_zero(blocks);
  }
  bool purged = false;
  for (int i = 0; i < n_basic_blocks; i++)
    if (purge_dead_edges(basic_block_at(i))) {
      purged = true;
      if (blocks)
        bitvec_set_bit(blocks, (uint32_t) i);
    }
  // The update waits until the walk has ended, so it sees the final graph and runs once for the
  // whole set of changed blocks. It is skipped when nothing was purged.
  if (blocks && purged)
    update_life_info(blocks, life_update_global,
                     life_death_notes | life_delete_dead_insns | life_scan_dead_code);
  // Freeing a null pointer does nothing, so the path without an update needs no test.
  free(blocks);
  return purged;
}

int64_t count_basic_blocks(void)
{
  return n_basic_blocks;
}

int64_t count_edges(void)
{
  return cfg_edge_count;
}

/* With blocks but no insn-to-block map the block bounds may be stale:
   the plain chain is written then. */
void write_insn_dump_with_blocks(FILE *stream, rtx first)
{
  // Both the block table and the map must exist for the annotated form.
  if (basic_block_info && basic_block_for_insn)
    write_insn_chain_with_blocks(stream, first);
  else
    write_insn_chain_dump(stream, first);
}
