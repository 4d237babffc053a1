/* passes/mode-switch.cc: mode switching: the stretches of each block that
   need one mode of a processor entity, the placement of the mode sets by
   lazy code motion, and their emission.  On this target the one entity
   is the x87 control word that the truncating conversions need. */
#include "passes/passes.h"
#include "base/base.h"
#include "expand/expand.h"

namespace {

/* The target's entities: one (the x87 control word) with two modes;
   mode 0 truncates, mode 1 is the normal rounding. */
constexpr int entity_count = 1;
constexpr int x87_entity_modes = 2;
constexpr int fp_to_int_type = 35;

struct mode_segment {
  int mode;
  rtx insn;                     /* the set goes before it (after a block note) */
  int block;
  mode_segment *next;           /* of the same block, in insn order */
  hard_reg_set live;
};

struct entity_block_info {
  mode_segment *segments;
  int computing_mode;           /* the last mode the block needs, or none */
};

struct entity_state {
  int entity;
  int modes;                    /* also the "no mode" value */
  int current_mode;
  entity_block_info *blocks;
};

int x87_mode_needed(rtx insn)
{
  if (insn->code == CALL_INSN)
    return 1;
  rtx pattern = insn_pattern(insn);
  if (insn->code == INSN && (asm_operand_count(pattern) >= 0 || pattern->code == ASM_INPUT))
    return 1;
  if (cached_insn_code(insn) < 0)
    return x87_entity_modes;
  return get_attr_type(insn) == fp_to_int_type ? 0 : x87_entity_modes;
}

/* The insns that put ENTITY in MODE, as one pattern; null when none. */
rtx mode_set_sequence(int, int mode, hard_reg_set)
{
  if (mode != 0)
    return nullptr;
  begin_sequence();
  ix86_emit_x87_control_words(assign_386_stack_local(HImode, 1),
                              assign_386_stack_local(HImode, 2));
  rtx seq = current_first_insn() ? collect_sequence() : nullptr;
  finish_sequence();
  return seq;
}

void drop_dead_hard_regs(rtx reg, hard_reg_set *live)
{
  int r = reg_number(reg);
  if (r >= FIRST_PSEUDO_REGISTER)
    return;
  for (int i = r; i < r + ix86_hard_regno_nregs(r, rtx_mode_of(reg)); i++)
    *live &= ~((hard_reg_set) 1 << i);
}

/* for_each_store callback: a stored hard register becomes live. */
void mark_hard_regs_live(rtx dest, rtx, void *data)
{
  if (dest->code == SUBREG)
    dest = subreg_inner(dest);
  if (dest->code != REG || reg_number(dest) >= FIRST_PSEUDO_REGISTER)
    return;
  int r = reg_number(dest);
  for (int i = r; i < r + ix86_hard_regno_nregs(r, rtx_mode_of(dest)); i++)
    *(hard_reg_set *) data |= (hard_reg_set) 1 << i;
}

void update_live_hard_regs(rtx insn, hard_reg_set *live)
{
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_DEAD && list_value(note)->code == REG)
      drop_dead_hard_regs(list_value(note), live);
  for_each_store(insn_pattern(insn), mark_hard_regs_live, live);
  for (rtx note = insn_reg_notes(insn); note; note = list_next(note))
    if (note_kind_of_list(note) == REG_UNUSED && list_value(note)->code == REG)
      drop_dead_hard_regs(list_value(note), live);
}

mode_segment *new_mode_segment(int mode, rtx insn, int block, hard_reg_set live)
{
  auto *s = (mode_segment *) calloc_or_exit(1, sizeof(mode_segment));
  *s = {mode, insn, block, nullptr, live};
  return s;
}

void append_mode_segment(entity_block_info *info, mode_segment *segment)
{
  mode_segment **tail = &info->segments;
  while (*tail)
    tail = &(*tail)->next;
  *tail = segment;
}

/* The segments of ENTITY in block BB; clears its TRANSP bit J when it
   needs a mode. */
void find_block_segments(entity_state *e, int j, basic_block bb, bitvec *transp)
{
  entity_block_info *info = &e->blocks[bb->index];
  int no_mode = e->modes, last = no_mode;
  hard_reg_set live = 0;
  hard_regs_from_regset(&live, bb->live_at_start);
  for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
    if (rtl_insn_code_p(insn)) {
      int mode = x87_mode_needed(insn);
      if (mode != no_mode && mode != last) {
        last = mode;
        append_mode_segment(info, new_mode_segment(mode, insn, bb->index, live));
        bitvec_clear_bit(transp, (uint32_t) j);
      }
      update_live_hard_regs(insn, &live);
    }
    if (insn == bb->last_insn)
      break;
  }
  info->computing_mode = last;
  if (last == no_mode)
    append_mode_segment(info, new_mode_segment(no_mode, insn_next(bb->last_insn), bb->index,
                                               live));
}

/* From B upwards, every block reached without crossing an edge that got
   a mode set this stage stops being transparent for bit J. */
void clear_transparency_upwards(basic_block b, int j, bitvec **transp)
{
  basic_block *stack = (basic_block *) malloc_or_exit(((size_t) n_basic_blocks + 1)
                                                      * sizeof(basic_block));
  int depth = 0;
  stack[depth++] = b;
  while (depth) {
    basic_block bb = stack[--depth];
    for (edge e = bb->predecessors; e; e = e->next_pred) {
      basic_block src = e->source_block;
      if (e->aux || src == entry_block || !bitvec_bit_p(transp[src->index], (uint32_t) j))
        continue;
      bitvec_clear_bit(transp[src->index], (uint32_t) j);
      stack[depth++] = src;
    }
  }
  free(stack);
}

struct mode_pass {
  entity_state entities[entity_count];
  int n_entities;
  bitvec **antic, **transp, **comp, **kill;
  bool emitted, queued;
};

/* A mode set on an abnormal edge goes into its source block. */
void insert_in_source_block(mode_pass *p, entity_state *e, int j, edge ed, rtx seq)
{
  basic_block src = ed->source_block;
  rtx last = src->last_insn;
  if (last->code == JUMP_INSN)
    emit_insn_preceding(seq, last);
  else if (last->code == INSN)
    emit_insn_following(seq, last);
  else
    abort_with_location("lcm", __LINE__, "optimize_mode_switching");
  e->blocks[src->index].computing_mode = e->current_mode;
  bitvec_clear_bit(p->transp[src->index], (uint32_t) j);
  p->emitted = true;
}

void place_stage_sets(mode_pass *p, edge_list *list, bitvec **insert, bitvec **del)
{
  for (int j = p->n_entities - 1; j >= 0; j--) {
    entity_state *e = &p->entities[j];
    for (int x = list->num_edges - 1; x >= 0; x--) {
      edge ed = list->edges[x];
      ed->aux = nullptr;
      if (!bitvec_bit_p(insert[x], (uint32_t) j))
        continue;
      ed->aux = ed;
      hard_reg_set live = 0;
      hard_regs_from_regset(&live, ed->source_block->live_at_end);
      rtx seq = mode_set_sequence(e->entity, e->current_mode, live);
      if (!seq)
        continue;
      if (ed->flags & edge_abnormal) {
        insert_in_source_block(p, e, j, ed, seq);
      } else {
        insert_insn_on_edge(seq, ed);
        p->queued = true;
      }
    }
    for (int i = n_basic_blocks - 1; i >= 0; i--)
      if (bitvec_bit_p(del[i], (uint32_t) j)) {
        clear_transparency_upwards(basic_block_at(i), j, p->transp);
        e->blocks[i].segments->mode = e->modes;
      }
  }
}

void run_stage(mode_pass *p, int stage)
{
  uint32_t n = (uint32_t) n_basic_blocks;
  bitvec_vector_fill_zero(p->antic, n);
  bitvec_vector_fill_zero(p->comp, n);
  for (int j = p->n_entities - 1; j >= 0; j--) {
    entity_state *e = &p->entities[j];
    e->current_mode = stage;
    for (uint32_t i = 0; i < n; i++) {
      if (e->blocks[i].segments->mode == stage)
        bitvec_set_bit(p->antic[i], (uint32_t) j);
      if (e->blocks[i].computing_mode == stage)
        bitvec_set_bit(p->comp[i], (uint32_t) j);
    }
  }
  for (uint32_t i = 0; i < n; i++)
    bitvec_complement(p->kill[i], p->transp[i]);
  bitvec **insert = nullptr, **del = nullptr;
  edge_list *list = edge_lazy_code_motion(nullptr, p->n_entities, p->transp, p->comp,
                                          p->antic, p->kill, &insert, &del);
  place_stage_sets(p, list, insert, del);
  for (int x = 0; x < list->num_edges; x++)
    list->edges[x]->aux = nullptr;
  free(insert);
  free(del);
  discard_edge_list(list);
}

void emit_segments(mode_pass *p, entity_state *e)
{
  for (int i = n_basic_blocks - 1; i >= 0; i--)
    for (mode_segment *s = e->blocks[i].segments, *next; s; s = next) {
      next = s->next;
      if (s->mode != e->modes)
        if (rtx seq = mode_set_sequence(e->entity, s->mode, s->live)) {
          if (s->insn->code == NOTE && note_kind(s->insn) == NOTE_INSN_BASIC_BLOCK)
            emit_insn_following(seq, s->insn);
          else
            emit_insn_preceding(seq, s->insn);
          p->emitted = true;
        }
      free(s);
    }
  free(e->blocks);
  e->blocks = nullptr;
}

/* Whether the insns may hold a FIX at all: not while no FIX node was made
   since the function's record was.  Every FIX they hold was made for the
   function by the RTL allocator (copies through it count), or copied by
   the unsharing from one they held already; the older RTL they share
   (registers, constants, the MEMs of static storage) holds none.  The
   checking build looks at the insns anyway. */
bool fix_possible_p(void)
{
  function_record *f = current_function_record;
  return !f || fix_nodes_made != f->fix_nodes_at_start;
}

/* True when an insn of some block needs the truncating mode.  Only that
   mode has a set to emit: without such an insn the placement emits
   nothing, and all it leaves behind are cleared aux fields.  The insns
   of the truncating type are conversions whose patterns hold a FIX, so
   an insn without one is passed over unrecognised. */
bool truncating_mode_needed(void)
{
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    for (rtx insn = bb->first_insn; insn; insn = insn_next(insn)) {
      if (rtl_insn_code_p(insn) && insn_pattern(insn)
          && rtx_code_in_operands_p(insn_pattern(insn), FIX) && x87_mode_needed(insn) == 0)
        return true;
      if (insn == bb->last_insn)
        break;
    }
  }
  return false;
}

void clear_block_and_edge_aux(void)
{
  for (edge e = entry_block->successors; e; e = e->next_succ)
    e->aux = nullptr;
  for (int i = 0; i < n_basic_blocks; i++) {
    basic_block bb = basic_block_at(i);
    bb->aux = nullptr;
    for (edge e = bb->successors; e; e = e->next_succ)
      e->aux = nullptr;
  }
}

}  // namespace

int optimize_mode_switching(FILE *)
{
  uint32_t n = (uint32_t) n_basic_blocks;
  if (!n)
    return 0;
#if ZORB_CHECKING
  if (!fix_possible_p() && truncating_mode_needed())
    abort_with_location("lcm", __LINE__, "optimize_mode_switching");
#endif
  if (!fix_possible_p() || !truncating_mode_needed()) {
    clear_block_and_edge_aux();
    return 0;
  }
  mode_pass p = {};
  int max_modes = 0;
  for (int entity = entity_count - 1; entity >= 0; entity--) {
    entity_state *e = &p.entities[p.n_entities++];
    e->entity = entity;
    e->modes = x87_entity_modes;
    e->blocks = (entity_block_info *) calloc_or_exit(n, sizeof(entity_block_info));
    max_modes = e->modes > max_modes ? e->modes : max_modes;
  }
  uint32_t bits = (uint32_t) p.n_entities;
  p.antic = bitvec_create_vector(n, bits);
  p.transp = bitvec_create_vector(n, bits);
  p.comp = bitvec_create_vector(n, bits);
  p.kill = bitvec_create_vector(n, bits);
  bitvec_vector_fill_ones(p.transp, n);
  for (int j = p.n_entities - 1; j >= 0; j--)
    for (uint32_t i = 0; i < n; i++)
      find_block_segments(&p.entities[j], j, basic_block_at((int) i), p.transp[i]);
  for (int stage = 0; stage < max_modes; stage++)
    run_stage(&p, stage);
  for (int j = p.n_entities - 1; j >= 0; j--)
    emit_segments(&p, &p.entities[j]);
  free(p.antic);
  free(p.transp);
  free(p.comp);
  free(p.kill);
  if (p.queued)
    flush_pending_edge_insns();
  if (!p.emitted && !p.queued)
    return 0;
  reset_register_life_statistics();
  update_life_info(nullptr, life_update_global_drop_notes,
                   life_death_notes | life_register_statistics | life_delete_dead_insns
                       | life_scan_dead_code);
  return 1;
}
