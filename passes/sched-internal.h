/* passes/sched-internal.h: what the files of the instruction scheduler
   share: the per-insn records, the pass hooks, dependence contexts, the
   unit model and the dump entry points. */
#ifndef ZORB_SCHED_INTERNAL_H
#define ZORB_SCHED_INTERNAL_H

#include "passes/passes.h"
#include "base/base.h"

/* Kinds of a dependence link (its mode byte); a smaller kind is stronger. */
constexpr int dep_true = 0, dep_anti = REG_DEP_ANTI, dep_output = REG_DEP_OUTPUT;

/* The cost flags of a dependence link (header bits of its INSN_LIST). */
inline bool link_cost_unchanged(rtx link)
{
  return link->jump_flag;
}
inline bool link_cost_free(rtx link)
{
  return link->call_flag;
}

/* The scheduling-group flag: the insn stays glued to the one before it. */
inline bool sched_group_p(rtx insn)
{
  return insn->in_struct;
}
inline void set_sched_group(rtx insn, bool on)
{
  insn->in_struct = on;
}

enum sched_insn_flags {
  sched_cannot_move = 1,
  sched_fed_by_spec_load = 2,
  sched_spec_load_examined = 4,
  sched_priority_known = 8,
  /* Set by the walk that builds the forward lists on each insn of its
     block it passes, with sched_group_follows when the next insn other
     than a note is a member of the insn's scheduling group. */
  sched_group_end_known = 16,
  sched_group_follows = 32
};

/* passes/sched-list.cc: one record per insn uid below scheduled_uid_limit. */
struct sched_insn_record {
  rtx forward_deps;    /* INSN_LIST of the insns depending on this one */
  int32_t logical_uid; /* position in the insn order; notes share the next insn's */
  int32_t priority;    /* valid with sched_priority_known */
  int32_t dep_count;   /* backward dependences not yet resolved */
  uint32_t blockage;   /* ((unit + 1) << 16) | (min << 8) | max */
  int32_t ref_count;   /* block-end pinning */
  int32_t ready_cycle; /* earliest cycle its inputs are available */
  int16_t cost;        /* own latency; 0 unknown */
  uint16_t unit;       /* unit + 1; 0 unknown */
  int16_t reg_weight;  /* registers made live minus registers ended; 0 after reload */
  uint8_t flags;       /* sched_insn_flags */
};

extern sched_insn_record *sched_insn_info;
extern int scheduled_uid_limit;
extern int sched_dump_level;
extern FILE *sched_dump_stream;
extern int issue_width;

inline sched_insn_record &sched_info(rtx insn)
{
  return sched_insn_info[insn_uid(insn)];
}

/* By insn uid below scheduled_uid_limit: the line-number note in force
   before the insn.  Only with debugging output (null otherwise), so that
   the records above stay small. */
extern rtx *sched_line_notes;
inline rtx &sched_line_note(rtx insn)
{
  return sched_line_notes[insn_uid(insn)];
}

struct ready_list {
  rtx *vec;
  int length; /* slots */
  int first;  /* the slot issued next */
  int count;  /* ready insns: slots first - count + 1 .. first */
};

/* The callbacks of a scheduling pass and its block bounds. */
struct sched_pass_hooks {
  void (*fill_ready_list)(ready_list *ready);
  int (*may_issue_ready_p)(rtx insn);
  int (*budget_left_p)(void);
  int (*accept_newly_ready)(rtx insn);
  int (*compare_rank)(rtx a, rtx b);
  const char *(*describe_insn)(rtx insn, int aligned);
  int (*adds_to_priority_p)(rtx consumer, rtx producer);
  void (*note_jump_register_uses)(rtx jump, bitvec *registers);
  rtx prev_head;  /* the insn before the block's first insn */
  rtx next_tail;  /* the insn after its last insn */
  rtx head, tail; /* the block's first and last insn after scheduling */
  unsigned flags; /* bit 0: the stall queue must end empty */
};
extern sched_pass_hooks *current_sched_hooks;

void scheduler_init(FILE *dump);
void scheduler_finish(void);
void schedule_block(int block, int region_insn_count);
int compute_block_priorities(rtx head, rtx tail);
int insn_priority(rtx insn);
void block_head_tail(basic_block bb, rtx *head, rtx *tail);
int block_has_no_real_insns(rtx head, rtx tail);
void ready_insert(ready_list *ready, rtx insn);
rtx ready_remove_first(ready_list *ready);
rtx *ready_lastpos(ready_list *ready);
void ready_order(ready_list *ready);
void dump_ready_list(ready_list *ready);
int compare_ready_insns(const void *a, const void *b);
extern rtx last_issued_insn;

/* passes/sched-units.cc: the function-unit hazard model. */
constexpr int sched_unit_count = 26;
int insn_function_unit(rtx insn);
int unit_blockage_bounds(int unit, rtx insn);
void reset_unit_state(void);
int instance_hazard_delay(int unit, int instance, rtx insn, int cycle, int cost);
int unit_hazard_delay(int unit, rtx insn, int cycle, int cost);
void reserve_unit_instances(int unit, rtx insn, int cycle);
int insn_self_blockage(rtx insn);
rtx unit_instance_last_insn(int instance);
int insn_latency(rtx insn, rtx link, rtx consumer);

/* A hard register whose smallest class is likely spilled (ax, dx, cx,
   bx, si, di). */
inline bool likely_spilled_hard_reg_p(int r)
{
  return r < FIRST_PSEUDO_REGISTER && ((likely_spilled_set >> r) & 1);
}

/* passes/sched-deps.cc: dependence analysis. */
struct register_last_refs {
  rtx uses, sets, clobbers; /* INSN_LISTs */
  int32_t uses_length, clobbers_length;
};

struct deps_context {
  rtx pending_read_insns, pending_read_mems;
  rtx pending_write_insns, pending_write_mems;
  int32_t pending_lists_length;
  int32_t pending_flush_length;
  rtx last_pending_memory_flush;
  rtx last_function_call;
  rtx sched_before_next_call;
  uint8_t in_post_call_group;
  rtx libcall_block_tail;
  int32_t register_count;
  register_last_refs *reg_last;
  bitvec *regs_in_use;  /* over register_count */
  int32_t *in_use_list; /* the members of regs_in_use, unordered */
  int32_t in_use_count;
  /* Before reload: the last insn naming a likely-spilled hard register
     and the insns analysed since; no insn crosses such an insn. */
  rtx last_hard_reg_pin;
  rtx since_hard_reg_pin; /* INSN_LIST */
};

void dependence_caches_create(int luid_count);
void dependence_caches_free(void);
void pending_reg_sets_create(void);
void pending_reg_sets_free(void);
void deps_context_init(deps_context *deps);
void deps_context_free(deps_context *deps);
void analyze_block_dependences(deps_context *deps, rtx head, rtx tail);
void build_forward_dependences(rtx head, rtx tail);
void add_dependence(rtx consumer, rtx producer, int kind);
void remove_dependence(rtx consumer, rtx producer);
rtx insn_list_find(rtx insn, rtx list);
bool mentions_likely_spilled_reg(rtx x);

/* passes/sched-rgn.cc: regions and the per-region driver. */
extern int sched_verbose_setting;
extern int interblock_motions, speculative_motions;

struct region_record {
  int block_count;
  int first_entry; /* in region_block_list */
};
extern region_record *region_table;
extern int *region_block_list; /* each region's blocks in scheduling order */
extern int *block_region;      /* by block */
extern int *block_position;    /* by block: its place in its region */
extern int region_count;

/* The edge graph of loop-region formation: edges numbered from 1 (0 is
   none), each block's outgoing and incoming edges in circular lists. */
struct region_edge_record {
  int from, to;
  int next_in, next_out;
};
extern region_edge_record *region_edges;
extern int region_edge_count; /* one more than the highest number */
extern int *block_first_out, *block_first_in;

/* The region being scheduled and its target position. */
extern int current_region_blocks, current_region_first;
extern int target_position;
inline int position_block(int position)
{
  return region_block_list[current_region_first + position];
}

void form_regions(void);
void free_regions(void);
void debug_regions(void);
void schedule_region(int region);
/* The dependences of a region's insns, backward and forward, and their
   release. */
void region_dependences_begin(int region);
void region_dependences_end(void);
void pin_block_end_insns(rtx head, rtx tail);
void block_backward_dependences(int position);
void propagate_deps_to_successors(int position, deps_context *pred);
void release_region_pending_lists(void);

/* passes/sched-interblock.cc: interblock and speculative motion, and the
   region scheduler's callbacks. */
extern sched_pass_hooks interblock_sched_hooks;
extern int block_insns_issued; /* insns the callbacks issued in the block */
enum trap_class { trap_free, safe_load, base_register_load, other_load, volatile_load, may_trap };
int classify_trap_expression(rtx x, int is_store);
int classify_insn_trap(rtx insn);
void interblock_region_data_create(void);
void interblock_region_data_free(void);
void compute_block_probability(int position);
void candidate_table_free(void);

/* passes/sched-notes.cc: notes across scheduling. */
extern rtx *block_first_line_note;
extern rtx pending_note_list;
void fill_first_line_notes(void);
void free_first_line_notes(void);
void record_line_notes(int block, rtx head, rtx tail);
void rm_line_notes(rtx head, rtx tail);
void reinsert_line_notes(rtx head, rtx tail);
void rm_other_notes(rtx head, rtx tail);
rtx reemit_saved_notes(rtx insn, rtx before);
void drop_redundant_line_notes(void);

/* passes/sched-vis.cc: schedule dumps and the visualisation table. */
void collect_used_units(void);
void visualization_buffer_create(void);
void visualization_buffer_free(void);
void reset_visualization_table(void);
void record_unitless_insn(rtx insn);
void record_cycle_row(int cycle);
void record_stall_row(int stalls);
void flush_visualization_table(const char *title);
void dump_insn_unit_names(rtx insn);
void format_insn(char *buffer, rtx insn);
void format_rtx_pattern(char *buffer, rtx x);
void format_rtx_value(char *buffer, rtx x);
void format_rtx_expression(char *buffer, rtx x);
void dump_region_dependences(void);

/* Unlinks INSN and links it directly after PLACE (blocks untouched). */
void relink_insn_after(rtx insn, rtx place);

#endif
