/* passes/passes.h: interface of the RTL passes: control flow and liveness,
   register allocation, reload and the optimisation passes.  Sections
   follow the source files. */
#ifndef ZORB_PASSES_H
#define ZORB_PASSES_H

#include "support/support.h"
#include "rtl/rtl.h"
#include "config/i386/i386.h"

/* passes/except-lower.cc: the exception-lowering pass */
/* Lowers the exception regions to their landing pads. */
void lower_exception_handling(void);
/* Turns the exception regions into ranges for the call-site table. */
void prepare_eh_ranges_for_output(void);

/* passes/flow-warnings.cc: warnings from the life analysis */
/* Warns about variables that may be used uninitialized or clobbered by
   longjmp, and about arguments longjmp may clobber. */
void warn_uninitialized_variables(void);
void warn_clobbered_arguments(void);

/* passes/cfg.cc: basic blocks and edges, their storage and recycling,
   aux areas and the edge summary of the dumps. */
struct edge_record;
struct basic_block_record;
typedef edge_record *edge;
typedef basic_block_record *basic_block;

struct basic_block_record {
  rtx first_insn;               /* its label, else its block note */
  rtx last_insn;
  edge predecessors;            /* chained through next_pred */
  edge successors;              /* chained through next_succ; recycle link */
  register_set locally_set_regs;
  register_set conditionally_set_regs;
  register_set live_at_start;   /* null until liveness has run */
  register_set live_at_end;
  void *aux;                    /* private to the running pass */
  int32_t index;                /* -1 entry, -2 exit, -3 recycled */
  int32_t loop_depth;
  int64_t count;
  int32_t frequency;
  uint32_t flags;               /* block_reachable */
};

enum { block_reachable = 1 };

struct edge_record {
  edge next_pred;               /* next edge into dest_block */
  edge next_succ;               /* next edge out of source_block; recycle link */
  basic_block source_block;
  basic_block dest_block;
  rtx pending_insns;            /* queued for insertion, not committed */
  void *aux;
  uint32_t flags;               /* the edge_* bits */
  int32_t branch_probability;   /* in 1/10000 */
  int64_t count;
};

enum edge_flag_bits {
  edge_fallthru = 1,
  edge_abnormal = 2,
  edge_abnormal_call = 4,
  edge_eh = 8,
  edge_fake = 16,
  edge_dfs_back = 32,
  edge_complex = edge_abnormal | edge_abnormal_call | edge_eh
};

/* The blocks by index: element i is the block whose index is i; its
   element count is n_basic_blocks. */
inline growable_array *basic_block_info;
inline int32_t n_basic_blocks;
inline int32_t cfg_edge_count;

/* The entry and exit blocks, outside basic_block_info; they live for the
   whole compilation. */
inline basic_block_record entry_block_record = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, -1, 0, 0, 0, 0};
inline basic_block_record exit_block_record = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, -2, 0, 0, 0, 0};
constexpr basic_block entry_block = &entry_block_record;
constexpr basic_block exit_block = &exit_block_record;

/* While a pass defers renumbering (defer_block_numbering), the slots
   [block_gap_start, block_gap_start + block_gap_size) of basic_block_info
   are those of unlisted blocks: basic_block_at skips them, and the blocks
   after them keep an index too large by block_gap_size (block_number is
   the true one) until settle_block_numbers closes the gap. */
inline int32_t block_gap_start, block_gap_size;

inline basic_block basic_block_at(int index)
{
  index += index >= block_gap_start ? block_gap_size : 0;
  return *(basic_block *) growable_array_at(basic_block_info, index);
}
inline void set_basic_block_at(int index, basic_block bb)
{
  index += index >= block_gap_start ? block_gap_size : 0;
  *(basic_block *) growable_array_at(basic_block_info, index) = bb;
}
inline int block_number(basic_block bb)
{
  return bb->index >= block_gap_start + block_gap_size ? bb->index - block_gap_size : bb->index;
}

void reset_cfg_storage(void);
basic_block new_block_record(void);
void recycle_block(basic_block bb);
void unlist_block(basic_block bb);
/* ON: unlisting a block only widens the gap of unlisted slots when the
   block follows the gap (a pass that merges blocks into the one before
   them); off: the gap is closed first.  number_blocks_through moves the
   gap past INDEX, block by block, so that blocks 0 .. INDEX keep exact
   indexes. */
void defer_block_numbering(bool on);
void settle_block_numbers(void);
void number_blocks_through(int index);
/* CACHE: null or an n_basic_blocks x n_basic_blocks bit matrix. */
edge add_edge_cached(bitvec **cache, basic_block src, basic_block dst, int flags);
edge add_cfg_edge(basic_block src, basic_block dst, int flags);
edge add_sole_successor_edge(basic_block src, basic_block dst, int flags);
void remove_edge(edge e);
void retarget_edge_destination(edge e, basic_block dst);
edge retarget_edge_destination_merging(edge e, basic_block dst);
void retarget_edge_source(edge e, basic_block src);
void clear_edges(void);
void alloc_aux_for_blocks(int size);
void alloc_aux_for_block(basic_block bb, int size);
void reset_block_aux_pointers(void);
void free_aux_for_blocks(void);
void alloc_aux_for_edges(int size);
void alloc_aux_for_edge(edge e, int size);
void reset_edge_aux_pointers(void);
void free_aux_for_edges(void);
/* SIDE 0: the edge seen from its destination (prints the source). */
void write_edge_summary(FILE *stream, edge e, int side);

/* passes/cfg-edit.cc: block edits on the insn chain and the insn-to-block
   map (null: absent). */
inline growable_array *basic_block_for_insn;
/* Labels named by REG_LABEL notes (possible computed-jump targets) and
   the tail-recursion labels, as the last build found them. */
inline rtx referenced_label_list;
inline rtx tail_call_label_list;

basic_block block_for_insn(rtx insn);
/* How many label uses delete_insn has dropped so far: a walk that reset
   the label use counts knows from it whether one went since. */
inline int64_t label_uses_dropped;
rtx delete_insn(rtx insn);
void delete_insn_range(rtx first, rtx last);
bool removable_note_p(rtx note);
bool removable_label_p(rtx label);
basic_block install_block(int index, rtx first, rtx last, rtx note);
basic_block insert_new_block(int index, rtx first, rtx last);
int empty_block_and_detach(basic_block bb);
int delete_block_and_insns(basic_block bb);
void map_insns_to_blocks(int limit);
/* map_insns_to_blocks from the uids of the blocks' insns as a walk of
   their ranges meets them, block after block (block I's end before
   ENDS[I]), instead of that walk. */
void map_listed_insns_to_blocks(int limit, const int32_t *uids, const int32_t *ends);
void map_block_insns(basic_block bb);
void record_insn_block(rtx insn, basic_block bb);
edge split_block_after(basic_block bb, rtx insn);
void join_adjacent_blocks_in_place(basic_block a, basic_block b);
rtx block_head_label(basic_block bb);

/* passes/cfg-verify.cc: verification, block dumps, dead-edge purging */
void verify_flow_info(void);
void write_register_set(register_set set, FILE *stream);
void print_register_set(register_set set);
void write_block_dump(basic_block bb, FILE *stream);
void write_block_dump_to_stderr(basic_block bb);
void write_numbered_block_dump_to_stderr(int index);
void write_insn_chain_with_blocks(FILE *stream, rtx first);
bool purge_dead_edges(basic_block bb);

/* passes/expand-services.cc: the record the expander reaches the passes
   through (expand_passes, installed by the toplevel). */
struct expand_pass_services;
extern const expand_pass_services expand_pass_services_record;

/* passes/cfg-summary.cc: the register and block summary of the dumps */
void write_register_and_block_summary(FILE *stream);
void write_register_and_block_summary_to_stderr(void);

/* passes/cfg-build.cc: building the graph from the insn chain */
bool inside_basic_block_p(rtx insn);
bool control_flow_insn_p(rtx insn);
void find_basic_blocks_1(rtx first);
void make_label_edge(bitvec **cache, basic_block bb, rtx label, int flags);
void add_handler_edges(bitvec **cache, basic_block bb, rtx insn);
rtx collect_label_notes(rtx sequence, rtx list);
void make_edges(rtx label_list, int min, int max, int update);
void build_basic_blocks(rtx first);
/* Set by the graph builder: some insn of the function is a computed jump. */
extern int function_has_computed_jump;
void split_block_at_boundaries(basic_block bb);
void set_outgoing_probabilities(basic_block bb);
void rescan_block(basic_block bb);
/* BLOCKS: at least one bit set. */
void rescan_marked_blocks(bitvec *blocks);
void tidy_one_fallthru(edge e, basic_block b, basic_block c);
void tidy_all_fallthrus(void);

/* passes/cfg-analysis.cc: graph questions, walks and edge lists */
struct edge_list {
  int32_t num_blocks;           /* n_basic_blocks + 2 */
  int32_t num_edges;
  edge *edges;                  /* entry's successors, then each block's */
};

/* A block's bit is its index + 2: exit 0, entry 1. */
struct reverse_search_state {
  basic_block *stack;
  uint32_t depth;
  bitvec *visited;
};

bool flow_significant_insn_p(rtx insn);
bool pass_through_block_p(basic_block bb);
bool falls_through_to_p(basic_block src, basic_block target);
bool find_and_flag_back_edges(void);
void mark_reachable_blocks(void);
void compute_completion_order(int *order);
int flow_depth_first_order_compute(int *dfs, int *rc);
void drop_fake_edges_of_block(basic_block bb);
void drop_all_fake_edges(void);
void link_sink_blocks_to_exit(void);
void link_endless_loops_to_exit(void);
void reverse_search_begin(reverse_search_state *state);
void reverse_search_push(reverse_search_state *state, basic_block bb);
basic_block reverse_search_next(reverse_search_state *state);
void reverse_search_end(reverse_search_state *state);
edge_list *build_edge_list(void);
void discard_edge_list(edge_list *list);
int edge_list_index_of(edge_list *list, basic_block src, basic_block dst);
void write_edge_list(FILE *stream, edge_list *list);
void write_block_set(const char *title, bitvec *bits, FILE *stream);
void write_edge_array(const char *title, edge *edges, int count, FILE *stream);

/* passes/cfg-fake.cc: fake edges to the exit block after insns that may
   not return (calls, volatile asms).  BLOCKS: null for all. */
bool needs_exit_fake_edge_p(rtx insn);
bool stays_with_call_p(rtx insn);
int add_call_fake_edges(bitvec *blocks);

/* passes/cfg-edge.cc: edge redirection with its jump, forced jumps, edge
   splitting and insns queued on edges */
bool try_redirect_by_replacing_jump(edge e, basic_block target);
bool redirect_edge_and_branch(edge e, basic_block target);
basic_block force_nonfallthru_and_redirect(edge e, basic_block target);
basic_block make_fallthru_explicit(edge e);
basic_block redirect_edge_forcing_jump(edge e, basic_block target);
basic_block split_edge(edge e);
void insert_insn_on_edge(rtx pattern, edge e);
void commit_one_edge_insertion(edge e);
void flush_pending_edge_insns(void);
rtx last_loop_begin_note(rtx insn);
bool crosses_loop_back_p(basic_block b1, basic_block b2);
void sync_branch_probability_note(basic_block bb);


/* passes/jump.cc: jump labels and jump utilities */
void recompute_jump_labels(rtx first);
/* The use count of LABEL before a recount: 1 for a preserved label. */
void reset_label_use(rtx label);
/* recompute_jump_labels on a chain whose label use counts were reset and
   have not changed since. */
void count_jump_labels_after_reset(rtx first);
/* scan_register_uses (its flag 0) and recompute_jump_labels: the
   recount passes over the insns in which the scan met no label. */
void scan_register_uses_and_jump_labels(rtx first, uint64_t count);
void mark_jump_label(rtx x, rtx insn, int in_mem);
rtx ensure_label_after(rtx insn);
rtx ensure_label_before(rtx insn);
int hoist_block_notes_out_of_range(rtx *start, rtx *end);
rtx delete_insn_and_dependents(rtx insn);
void warn_unreachable_code(rtx avoided, rtx finish);
int retarget_jump(rtx jump, rtx label, int delete_unused);
int queue_jump_redirection(rtx jump, rtx label);
int invert_jump(rtx jump, rtx label, int delete_unused);
void flip_branch_probabilities(rtx insn);
int queue_jump_inversion(rtx jump, rtx label);
int invert_exp_1(rtx jump);
int invert_jump_condition(rtx jump);
int reg_or_subregno(rtx x);
int rtx_renumbered_equal_p(rtx x, rtx y);
rtx skip_deleted_insns(rtx insn);
rtx follow_jump_chain(rtx label);
void delete_with_feeding_computations(rtx insn);
void delete_pc_setter(rtx insn);

/* passes/jump-tidy.cc: chain tidying by the jump pass */
void delete_barrier(rtx insn);

/* passes/loop-dup.cc: loop exit tests copied in front of their loops */
/* Every loop entered by a plain jump to its exit test gets a copy of the
   test in front of it. */
int duplicate_loop_headers(rtx first); /* the exit tests copied */
/* 1 when the test of the loop opened by LOOP_START was copied. */
int duplicate_loop_exit_test(rtx loop_start);
/* The first insn after LOOP_START that is not a note; null when the
   loop-end note comes first. */
rtx loop_entry_jump(rtx loop_start);

/* The mode word of tidy_control_flow_graph. */
enum cleanup_mode_bits {
  cleanup_thorough = 1,               /* merging that moves blocks; condjump inversion */
  cleanup_cross_jump = 2,
  cleanup_stack_deaths = 4,           /* cross-jumped insns agree on x87 deaths */
  cleanup_keep_tail_call_labels = 8,
  cleanup_keep_loop_headers = 16,     /* no edge forwarded past a loop header */
  cleanup_update_life = 32,
  cleanup_thread = 64                 /* jump threading */
};

/* passes/cfg-cleanup.cc: the CFG cleanup and its transformations
   (MODE: the cleanup_* bits) */
int remove_unreachable_blocks(void);
int try_optimize_cfg(int mode);
bool try_forward_edges(int mode, basic_block b);
bool invert_condjump_over_jump(basic_block b);
bool merge_with_successor(edge e, basic_block b, basic_block c, int mode);
edge find_threaded_edge(int mode, edge e, basic_block b);
/* 1 when the store effect of X cannot be tracked; else CHANGED gains the
   registers X changes and loses those it clobbers. */
int record_store_effect(rtx x, register_set changed);
int label_targeted_by_jump_p(rtx label, rtx jump);
int tail_call_label_p(rtx label);
void flag_new_block(basic_block bb);
void refresh_pass_through_mark(basic_block bb);

/* passes/cfg-crossjump.cc: merging identical tails of the predecessors of
   a block */
bool cross_jump_into_block(int mode, basic_block bb);
int cross_jump_edge_pair(int mode, edge e1, edge e2);
int successors_equivalent_p(int mode, basic_block bb1, basic_block bb2);
/* The number of matched insns; START1 and START2 get the first insns of
   the common tails when it is not 0. */
int find_common_tail(int mode, basic_block bb1, basic_block bb2, rtx *start1, rtx *start2);
int insn_pair_matches_p(int mode, rtx i1, rtx i2);

/* The propagation flags of analyse_register_liveness. */
enum life_flag_bits {
  life_death_notes = 1, /* REG_DEAD and REG_UNUSED notes */
  life_log_links = 2,
  life_register_statistics = 4,
  life_delete_dead_insns = 8,
  life_scan_dead_code = 16,
  life_allow_cfg_changes = 32,
  life_track_next_uses = 64,
  life_all_propagation = 127, /* every flag from 1 to 64 */
  life_note_equivalence_uses = 128
};

/* passes/regs-info.cc: per-register information: use counts and life
   data per register number, the pseudo-to-hard-register map and the
   class preference buffer. */
struct reg_info_record {
  int32_t first_uid;            /* first insn mentioning it; 0 not seen */
  int32_t last_uid;             /* last insn whose pattern mentions it */
  int32_t last_note_uid;        /* last insn whose pattern or notes do */
  int32_t set_count;
  int32_t ref_count;
  int32_t frequency;
  int32_t death_count;
  int32_t live_length;
  int32_t calls_crossed;
  int32_t block;                /* its only block; -1 unknown, -2 several */
};

/* Element n: the record of register n (records never move). */
extern growable_array *reg_n_info;
/* assigned_hard_reg and allocated_hard_reg: config/i386/i386.h. */
/* Two bytes per register: preferred and alternate class. */
extern unsigned char *preference_buffer;
extern unsigned char *class_preferences;   /* null before the first pass */
extern uint64_t register_info_capacity;
extern int widest_parallel;
/* One more than the highest register number, as liveness last set it. */
extern int register_count;

/* The record of REGNO, which must lie below register_info_count.  In
   line: life, local allocation and the alias set-up ask it millions of
   times a file. */
[[noreturn]] void reg_info_out_of_range(void);
inline reg_info_record *reg_info(uint64_t regno)
{
  if (regno >= register_info_count) [[unlikely]]
    reg_info_out_of_range();
  return *(reg_info_record **) growable_array_at(reg_n_info, regno);
}
void grow_register_info(uint64_t count, int fresh, int publish_renumber);
void release_register_info(void);
/* Rebuilds the use and set counts of registers 0 .. COUNT - 1. */
void scan_register_uses(rtx first, uint64_t count, int flag);
/* The next scan_register_uses is kept for scan_register_uses_again. */
void keep_next_scan(void);
/* scan_register_uses (FIRST, COUNT) after the kept scan, when only
   insns that name no register may have come, gone or changed since: the
   kept results, with the pointer marks and shared declarations a scan
   again adds (it reads those the last one made); else the scan. */
void scan_register_uses_again(rtx first, uint64_t count);
/* Scans FIRST up to END for registers from FIRST_NEW_REGNO on. */
void rescan_register_uses(rtx first, rtx end, int first_new_regno);
/* Frees the register sets the bitmap code keeps for reuse. */
void drop_register_set_cache(void);

/* passes/prologue-epilogue.cc: prologue and epilogue threading */
/* Places the target's prologue and epilogue on the edges of the graph
   (plain returns where the target allows them when optimising) and
   records the uids of the insns placed. */
void thread_prologue_and_epilogue_insns(rtx first_insn);
/* Appends the uids of INSNS (a SEQUENCE's elements, last first). */
void record_insn_uids(rtx insns, growable_array **array);
/* For a SEQUENCE insn the number of its elements recorded; else 0 or 1. */
int insn_uid_recorded_p(rtx insn, growable_array *array);
int insn_in_prologue_or_epilogue(rtx insn);
int insn_in_sibcall_epilogue(rtx insn);
/* After scheduling: the boundary notes follow the insns again. */
void reposition_prologue_epilogue_notes(rtx first_insn);
void emit_return_at_block_end(basic_block bb, rtx line_note);

/* passes/sibcall-pass.cc: the sibling-call pass */
/* Chooses the sibling and tail calls. */
void run_sibling_call_pass(void);

/* passes/dominance.cc: dominators and post-dominators */
enum dominance_direction { dominance_forward = 0, dominance_reverse = 1 };
/* IDOMS (or null): entry i gets the index of block i's immediate
   dominator, left as it was when that is the start block or there is
   none.  SETS (or null): n_basic_blocks vectors of n_basic_blocks bits,
   vector i the blocks dominating block i, itself included. */
void build_dominator_info(int32_t *idoms, bitvec **sets, int direction);

/* passes/loops.cc: natural loops */
struct loop {
  int32_t number;               /* index in the loop array */
  basic_block header;
  basic_block latch;            /* source of the back edge */
  basic_block pre_header;       /* or null */
  edge *pre_header_edges;       /* owned, or null */
  int32_t pre_header_edge_count;
  basic_block first;            /* lowest index */
  basic_block last;             /* highest index */
  bitvec *nodes;                /* owned */
  int32_t block_count;
  edge *entry_edges;            /* owned, or null */
  int32_t entry_edge_count;
  edge *exit_edges;             /* owned, or null */
  int32_t exit_edge_count;
  bitvec *exit_doms;            /* owned, or null */
  int32_t depth;                /* 1 outermost */
  int32_t level;                /* 1 innermost */
  loop *outer;
  loop *first_inner;
  loop *next_sibling;
  int32_t shared;               /* another loop has the same header */
  int32_t invalid;              /* set by the loop optimiser */
  void *aux;
};

struct loops {
  int32_t loop_count;
  int32_t level_count;
  loop *loop_array;             /* owned */
  loop *root_loop;
  bitvec **dominators;          /* owned; kept when loops were found */
  int32_t *dfs_order;           /* owned */
  int32_t *rc_order;            /* owned */
  bitvec *multi_loop_headers;   /* owned */
};

enum loop_scan_flag_bits {
  loop_scan_tree = 1,
  loop_scan_pre_header = 2,
  loop_scan_entry_edges = 4,
  loop_scan_exit_edges = 8,
  loop_scan_exit_doms = 16
};

typedef void (*loop_dump_callback)(const loop *l, FILE *stream, int verbose);

/* The loops the pass sequence finds before the first life analysis. */
extern loops function_loops;

int flow_loops_find(loops *record, int flags);
int flow_loop_scan(loops *record, loop *l, int flags);
void flow_loops_free(loops *record);
int refresh_loops(loops *record, int flags);
int flow_loop_outside_edge_p(const loop *l, edge e);
int flow_loop_entry_edges_find(basic_block header, const bitvec *nodes, edge **out);
int find_loop_exit_edges(const bitvec *nodes, edge **out);
int collect_loop_nodes(basic_block header, basic_block latch, bitvec *nodes);
basic_block find_loop_pre_header(basic_block header, bitvec **dominators);
void find_pre_header_trace(loop *l);
int loop_nested_in_p(const loop *outer, const loop *inner);
void write_loops_dump(const loops *record, FILE *stream, loop_dump_callback callback,
                      int verbose);
void write_loop_dump(const loop *l, FILE *stream, loop_dump_callback callback, int verbose);
void write_loop_cfg_dump(const loops *record, FILE *stream);

/* passes/flow.cc: the state of register life analysis */
/* The registers the target eliminates (the argument and frame pointers). */
extern hard_reg_set eliminable_register_set;
/* Every register live at some call carrying a REG_SETJMP note. */
extern register_set setjmp_live_registers;
extern int stack_pointer_untouched;
/* The register count at the last reset of the life statistics. */
extern int life_register_count;
/* 1 when the last update_life_info counted the statistics over the whole
   function and deleted no insn: while the insns stay as it left them, a
   recount gives the same counts and adds life_frequency_added (per
   register) to the frequencies again, which the reset does not clear. */
extern int life_counts_exact;
extern int32_t *life_frequency_added;

/* Adds REG and, for a hard register, every register of its span. */
void mark_reg(rtx reg, register_set set);
/* Clears the life statistics of every register of the function's current
   register count, growing the per-register information to it. */
void reset_register_life_statistics(void);
/* reset_register_life_statistics, which also returns (malloc'd) the
   frequency of each register it reset, for update_life_info_after_reset. */
int32_t *reset_register_life_statistics_taking_frequencies(void);
void allocate_block_live_sets(void);
/* Counts REG_DEAD registers of the blocks of BLOCKS (null: all); with
   REMOVE deletes every REG_DEAD and REG_UNUSED note. */
unsigned survey_death_notes(const bitvec *blocks, int remove);
void release_log_links(const bitvec *blocks);
/* The global backward iteration to a fixed point over the blocks of
   BLOCKS_IN (null: all); BLOCKS_OUT (or null) receives every block it
   processed.  The two may be the same vector. */
void propagate_liveness_globally(const bitvec *blocks_in, bitvec *blocks_out, int flags);
/* The extents of update_life_info. */
enum life_update_extent {
  life_update_local = 0,              /* live_at_end trusted; live_at_start checked */
  life_update_global = 1,
  life_update_global_drop_notes = 2
};
/* Brings the life information of the blocks of BLOCKS (null: all) up to
   date; with a global extent BLOCKS comes back holding every block the
   iteration processed. */
void update_life_info(bitvec *blocks, int extent, int flags);
/* update_life_info of every block after
   reset_register_life_statistics_taking_frequencies, with no frequency
   changed since; it takes FREQUENCIES over: a count over the whole
   function needs no second walk of the records for them.  LINKS_RELEASED:
   the caller released the log links of the whole chain. */
void update_life_info_after_reset(int extent, int flags, int32_t *frequencies, bool links_released);
void verify_local_live_at_start(register_set fresh, basic_block bb);
void verify_wide_reg(int regno, basic_block bb);
/* Turns every no-op move of the blocks into a deleted note in place. */
void erase_noop_moves(rtx first, int unused);
/* Turns INSN, a no-op move inside a block, into a deleted note in place. */
void erase_noop_move(rtx insn);
/* Deletes each jump table whose label nothing but its preserve mark
   keeps, with the label. */
void remove_dead_jump_tables(void);
/* Without KEEP_HEAD_END: drops every edge and the block table, and the
   entry and exit blocks' live sets. */
void release_block_arrays(int keep_head_end);

/* passes/flow-driver.cc: whole-function life analysis */
/* Adds the registers live at function exit to SET. */
void mark_registers_live_at_exit(register_set set);
/* Decides stack_pointer_untouched from the insns from FIRST. */
void scan_stack_pointer_changes(rtx first);
/* Register life of the whole function from FIRST to a fixed point, with
   what FLAGS (the life_* bits) ask; DUMP (or null) gets the register and
   block summary. */
void analyse_register_liveness(rtx first, FILE *dump, int flags);
/* Recounts the per-register statistics without changing a live set
   (neither argument is read). */
void recount_register_usage(rtx first, int flag);
/* recount_register_usage when the insns are as the last update_life_info
   left them: with life_counts_exact the counts stand and only the
   frequencies are added again, without a walk. */
void repeat_register_count(void);

/* passes/flow-insn.cc: backward life propagation through one block */
struct block_propagation_state {
  basic_block block;
  register_set live;            /* live after the insn; becomes live before it */
  register_set set_this_insn;   /* stored by the current insn; owned */
  rtx *next_use;                /* per register: next reading insn; flags 2, 64 */
  rtx pending_stores;           /* EXPR_LIST of MEMs stored later, not read */
  register_set locally_set_regs;        /* or null */
  register_set conditionally_set_regs;  /* or null */
  int32_t pending_store_count;
  uint32_t flags;               /* the life_* bits */
  int32_t lengths_by_entry;     /* 1: live lengths counted as registers enter and leave */
  int32_t counted;              /* insns counted for the live lengths so far */
  /* The first registers the current insn stores, while they fit; -1:
     they are all in set_this_insn instead. */
  int32_t set_count;
  int32_t set_regs[4];
  /* Set by mark_used_regs at a code that may name a label (a LABEL_REF,
     a pool SYMBOL_REF, a CONST, a jump table) or a part it passes over
     that might. */
  int32_t names_label;
  /* The weight of BLOCK's references in the register statistics. */
  int32_t weight;
  /* 1: the current insn had no REG_DEAD note when its walk began (a
     note the walk adds makes its registers live until the walk ends). */
  int32_t no_dead_notes;
};

block_propagation_state *start_block_propagation(basic_block bb, register_set live,
                                                 register_set local, register_set cond,
                                                 int flags);
void end_block_propagation(block_propagation_state *s);
/* Turns LIVE from the registers live at BB's end into those live at its
   start; 1 when an insn was deleted. */
int propagate_block_liveness(basic_block bb, register_set live, register_set local,
                             register_set cond, int flags);
rtx propagate_one_insn(block_propagation_state *s, rtx insn);
void mark_set_regs(block_propagation_state *s, rtx x, rtx insn);
void mark_one_set(block_propagation_state *s, rtx_code code, rtx reg, rtx cond, rtx insn,
                  int flags);
void mark_used_regs(block_propagation_state *s, rtx x, rtx cond, rtx insn);
void mark_register_use(block_propagation_state *s, rtx reg, rtx cond, rtx insn);
int insn_result_unused_p(block_propagation_state *s, rtx x, int call_ok);

/* passes/flow-queries.cc: questions over the life information */
int setjmp_endangers_reg_p(int regno);
/* The MEM whose whole address is REG (or REG plus OFFSET) when that is
   REG's only occurrence in X; null when REG does not occur; otherwise
   several_address_uses. */
extern rtx const several_address_uses;
rtx find_single_address_use(rtx x, rtx reg, int64_t offset);
rtx first_insn_after_basic_block_note(basic_block bb);
/* Whether REGNO is live on entry to the function's first block (0 for the
   global, fixed and argument hard registers). */
int register_live_at_entry_p(int regno);

/* passes/flow-warn.cc: entry and exit of the function after life
   analysis */
/* Null, or the front end's test that DECL may lack the noreturn
   attribute without a warning. */
extern int (*noreturn_exemption_hook)(tree decl);
/* Zeroes on the entry edges every pseudo live at entry whose first insn
   stores only part of it; 1 when it inserted anything. */
int clear_partially_set_pseudos_at_entry(void);
/* The noreturn-candidate, noreturn-returns and missing-return warnings of
   the current function, from the exit block's predecessors. */
void report_return_path_warnings(void);

/* passes/lcm.cc: the lazy code motion solver.  Every array holds one
   vector of n_exprs bits per block (by index), or per edge of the
   returned edge list; the caller owns INSERT, DELETE and the list.  The
   dump stream is not written to.  Block and edge aux pointers must be
   null on entry and are null again on return. */
edge_list *edge_lazy_code_motion(FILE *dump, int n_exprs, bitvec **transp, bitvec **avloc,
                                 bitvec **antloc, bitvec **kill, bitvec ***insert,
                                 bitvec ***del);
edge_list *edge_lazy_code_motion_reverse(FILE *dump, int n_exprs, bitvec **transp,
                                         bitvec **st_avloc, bitvec **st_antloc, bitvec **kill,
                                         bitvec ***insert, bitvec ***del);
/* AVOUT and AVIN: allocated by the caller. */
void solve_availability(bitvec **avloc, bitvec **kill, bitvec **avout, bitvec **avin);
void solve_anticipatability(bitvec **antloc, bitvec **transp, bitvec **antin,
                            bitvec **antout);
void find_earliest_edges(edge_list *list, int n_exprs, bitvec **antin, bitvec **antout,
                         bitvec **avout, bitvec **kill, bitvec **earliest);
/* LATERIN: one more vector than blocks, the last for the exit block. */
void solve_later_on_edges(edge_list *list, bitvec **antloc, bitvec **earliest,
                          bitvec **laterin, bitvec **later);
void derive_insert_and_delete(edge_list *list, bitvec **antloc, bitvec **later,
                              bitvec **laterin, bitvec **insert, bitvec **del);
void find_farthest_edges(edge_list *list, int n_exprs, bitvec **st_avout, bitvec **st_avin,
                         bitvec **st_antin, bitvec **kill, bitvec **farthest);
/* NEAREROUT: one more vector than blocks, the last for the entry block. */
void solve_nearer_on_edges(edge_list *list, bitvec **st_avloc, bitvec **farthest,
                           bitvec **nearerout, bitvec **nearer);
void derive_reverse_insert_and_delete(edge_list *list, bitvec **st_avloc, bitvec **nearer,
                                      bitvec **nearerout, bitvec **insert, bitvec **del);

/* passes/alias-base.cc: the per-function alias tables, alive between
   alias_tables_setup and alias_tables_release.  Known values and their
   REG_EQUIV flags are indexed by register number (pseudos from 53 on);
   base values cover twice the register count at setup. */
extern rtx *register_known_value;
extern int register_known_value_size;
extern unsigned char *register_known_equiv;
/* Entries: null, a SYMBOL_REF or LABEL_REF, or an ADDRESS special base. */
extern rtx *register_base_value;
extern int base_value_size;
/* Registers known to stay equal to a value (unrolling before reload). */
extern rtx *alias_invariant;
extern int copying_arguments;
extern hard_reg_set argument_registers;
/* At start-up: the argument registers and the alias sets' record map. */
void alias_analysis_init_once(void);
void alias_tables_setup(void);
void alias_tables_release(void);
void note_register_base_value(int regno, rtx value, int invariant);
rtx compute_base_value(rtx x);
/* for_each_store callback of the setup walk; STORE null: REG_NOALIAS. */
void record_set(rtx dest, rtx store, void *data);
rtx address_base_term(rtx x);
rtx normalize_for_alias(rtx x);
int rtx_equal_for_memref_p(rtx x, rtx y);
int mentions_nonlocal_p(rtx x);
void mark_local_only_function_const(void);

/* passes/alias-conflict.cc: memory conflict tests.  MEM is the earlier
   reference, X the later one; 0 only when they provably cannot overlap.
   VARIES (rtx, 1) answers whether an address may change. */
int read_after_write_conflict_p(rtx mem, machine_mode mode, rtx x, int (*varies)(rtx, int));
/* Its two halves: the tests by flags, alias sets and expressions, which
   read no alias table (-1 when they leave the question open), and the
   tests on the addresses, which do. */
int read_after_write_by_flags_p(rtx mem, rtx x);
int read_after_write_by_addresses_p(rtx mem, machine_mode mode, rtx x, int (*varies)(rtx, int));
int read_after_write_conflict_canon_p(rtx mem, machine_mode mode, rtx mem_addr, rtx x,
                                      int (*varies)(rtx, int));
int write_after_read_conflict_p(rtx mem, rtx x);
int write_after_write_conflict_p(rtx mem, rtx x);
int read_read_conflict_p(rtx mem, rtx x);
int write_conflict_p(rtx mem, rtx x, int writes);
/* XS bytes at X against YS bytes at Y plus C; a size <= 0 is open. */
int addresses_may_overlap_p(int xs, rtx x, int ys, rtx y, int64_t c);
int base_terms_may_alias_p(rtx x, rtx y, machine_mode x_mode, machine_mode y_mode);
int mem_exprs_disjoint_p(rtx x, rtx y);
rtx fixed_scalar_varying_aggregate(rtx m1, rtx m2, rtx a1, rtx a2, int (*varies)(rtx, int));
int mem_address_is_and_p(rtx mem);
rtx canonical_value_address(rtx x);
rtx apply_address_side_effect(rtx a, int size, int n);
int component_refs_disjoint_p(tree x, tree y);
tree decl_under_component_refs(tree x);
rtx component_ref_offset_adjust(tree x, rtx offset);

/* passes/reload.cc: reload records of one insn, recording a reload,
   replacements, overlap tests and the reload dump. */
enum reload_type {
  RELOAD_FOR_INPUT, RELOAD_FOR_OUTPUT, RELOAD_FOR_INSN,
  RELOAD_FOR_INPUT_ADDRESS, RELOAD_FOR_INPADDR_ADDRESS,
  RELOAD_FOR_OUTPUT_ADDRESS, RELOAD_FOR_OUTADDR_ADDRESS,
  RELOAD_FOR_OPERAND_ADDRESS, RELOAD_FOR_OPADDR_ADDR,
  RELOAD_OTHER, RELOAD_FOR_OTHER_ADDRESS
};
extern const char *const reload_type_names[11];

struct reload_record {
  rtx reload_in;
  rtx reload_out;
  int reload_class;
  int in_mode;
  int out_mode;
  int reload_mode;
  int reg_count;
  int increment;
  rtx reload_in_reg;
  rtx reload_out_reg;
  int spill_regno;
  rtx reload_reg_rtx;
  int opnum;
  int secondary_in_reload;
  int secondary_out_reload;
  int secondary_in_icode;
  int secondary_out_icode;
  int type;
  unsigned optional : 1;
  unsigned cant_combine : 1;
  unsigned secondary_reload_p : 1;
  unsigned nongroup : 1;
};

struct reload_replacement {
  rtx *replaced_loc;
  rtx *subreg_loc;
  int reload_index;
  int replacement_mode;
};

enum { MAX_RELOADS = 180, MAX_REPLACEMENTS = 150, MAX_EARLYCLOBBERS = 30 };
extern reload_record reload_records[MAX_RELOADS];
extern int reload_count;
extern reload_replacement replacement_table[MAX_REPLACEMENTS];
extern int replacement_count;
extern int reload_operand_count;
extern int make_replacements;
extern rtx earlyclobber_operands[MAX_EARLYCLOBBERS];
extern int earlyclobber_count;
extern rtx reload_insn;
extern int reload_insn_is_asm;
extern int live_registers_known;
extern int16_t *reload_reg_marks;
extern int last_output_reload;
extern rtx secondary_memory_slots[MAX_MACHINE_MODE];
extern rtx secondary_memory_for_operand[MAX_MACHINE_MODE][MAX_RECOG_OPERANDS];
/* Set when an entry of secondary_memory_for_operand is stored: the table
   is cleared for each insn only when something is in it. */
extern bool secondary_memory_for_operand_used;

int push_secondary_reload(int in_p, rtx x, int opnum, int optional, reg_class reload_class,
                          machine_mode reload_mode, reload_type type, int *icode_out);
rtx secondary_memory_location(rtx x, machine_mode mode, int opnum, reload_type type);
void forget_secondary_memory_slots(void);
reg_class find_valid_class(machine_mode mode, int offset, int regno);
int is_earlyclobber_operand(rtx x);
/* X (a SET, CLOBBER or PARALLEL) stores a hard register in [FIRST, END). */
int hard_regs_stored_by_pattern(int first, int end, rtx x);
void record_replacement(rtx *loc, int reload_index, machine_mode mode);
void move_replacements(int to, int from);
int cancel_address_reloads(rtx x);

int push_reload(rtx in, rtx out, rtx *in_loc, rtx *out_loc, reg_class cls,
                machine_mode in_mode, machine_mode out_mode, int strict_low,
                int optional, int opnum, reload_type type);
int find_mergeable_reload(rtx *in_ptr, rtx out, reg_class cls, reload_type type,
                          int opnum, int dont_share);
int subreg_inner_needs_reload(rtx x, machine_mode mode, int output);
/* FOR_REAL: a record index, or -1 for a trial that changes nothing. */
rtx pick_dummy_reload_register(rtx real_in, rtx real_out, rtx *in_loc, rtx *out_loc,
                               machine_mode in_mode, machine_mode out_mode,
                               reg_class cls, int for_real, int earlyclobber);

void subst_reloads(rtx insn);
void copy_replacements(rtx x, rtx y);
void retarget_replacements(rtx *from, rtx *to);
/* What the rtx slot LOCATION will hold once reload's replacements are
   made (its own rtx when none is recorded). */
rtx replacement_for_location(rtx *location);
int refers_to_regno_for_reload_p(int first, int end, rtx x, rtx *skip);
int reg_overlap_mentioned_for_reload_p(rtx x, rtx in);
int mentions_memory_for_reload_p(rtx x);
int regno_clobbered_in_insn_p(int regno, rtx insn, machine_mode mode, int sets);
int auto_increment_amount(rtx x, rtx reg);
/* MARKS: a table, null, or the special value 1. */
rtx find_register_holding_value(rtx goal, rtx insn, reg_class cls, int other,
                                int16_t *marks, int goal_regno, machine_mode mode);
void print_reloads(FILE *stream);
void print_reloads_to_stderr(void);

/* passes/reload-state.cc: reload's per-pseudo equivalences (indexed by
   register number, null entries: none) and its flags. */
extern rtx *pseudo_equiv_constant;
extern rtx *pseudo_equiv_memory;
extern rtx *pseudo_equiv_mem;
extern rtx *pseudo_equiv_address;
extern int first_reload_insn_uid;
extern int indirect_address_depth;
extern int symbol_address_indirect_ok;
extern int frame_plus_reg_address_ok;
/* Nonzero when some elimination pair is away from its entry offset. */
extern int pairs_off_entry_offset;
/* The reload obstack, freed back to its base at the end of every pass. */
extern obstack reload_obstack;
extern char *reload_obstack_base;
extern bitmap spilled_pseudo_set;
extern bitmap counted_pseudo_set;
/* The obstack's top at the start of the pass and after caller saves. */
extern char *reload_pass_mark;
/* assigned_hard_reg as the pass started, updated as pseudos move. */
extern int16_t *previous_assigned_hard_reg;
/* INSN_LISTs of the insns that set up each pseudo's equivalence. */
extern rtx *pseudo_equiv_init_insns;
/* Bytes of the widest paradoxical SUBREG of each register (0: none). */
extern unsigned *pseudo_widest_reference;
/* The number of registers the per-register arrays of the pass cover. */
extern int reload_register_count;
/* pseudo_equiv_memory: made zero-filled for COUNT registers by the pass
   sequence before local allocation, grown by reload when the function
   has more registers, freed (null) at the end of reload. */
extern int pseudo_equiv_memory_count;
void allocate_pseudo_equiv_memory(int count);
void grow_pseudo_equiv_memory(int count);
void free_pseudo_equiv_memory(void);
/* The current top of the reload obstack, as a mark. */
char *reload_obstack_top(void);
/* Frees everything allocated on the reload obstack after MARK. */
void release_reload_obstack_to(char *mark);
/* At start-up: the address facts above and the obstack. */
void reload_init_once(void);
void note_pseudo_hard_regs_ever_live(int regno);
/* Adds to *SET the hard registers of the allocated pseudos in REGS. */
void compute_use_by_pseudos(hard_reg_set *set, register_set regs);
/* INSN becomes a deleted note, after the insn before it when that only
   fed a register dying in INSN. */
void delete_insn_and_dead_feeder(rtx insn);
/* Register elimination of X (MODE: of the enclosing MEM or VOID). */
rtx eliminate_regs(rtx x, machine_mode mode, rtx insn);

/* passes/reload-elim.cc: register elimination: the pairs (argument or
   frame pointer into stack pointer or bp) with their offsets, the offsets
   at labels, the decisions which pairs stay possible.  The function keeps
   bp as frame pointer when frame_pointer_required is set (rtl/rtl.h). */
enum { ELIMINATION_PAIR_COUNT = 4 };
struct elimination_pair {
  int32_t source_regno;         /* 16 argument pointer, 20 frame pointer */
  int32_t target_regno;         /* 7 stack pointer, 6 bp */
  int32_t entry_offset;         /* target + offset = source at entry */
  int32_t enabled;
  int32_t enabled_before;       /* enabled as of the last update */
  int32_t current_offset;       /* after the insn being processed */
  int32_t offset_before_insn;   /* substituted into that insn */
  int32_t used_outside_mem;
  rtx source_reg;               /* the shared REG:DI rtxes */
  rtx target_reg;
};
extern elimination_pair elimination_table[ELIMINATION_PAIR_COUNT];
extern int eliminable_pair_count;
extern int eliminable_invariant_count;
/* Per label of the function, through the checked indexing of
   reload-elim.cc (allocate_label_offsets and free_label_offsets). */
extern uint8_t *label_offsets_known;
extern int32_t (*label_offsets)[ELIMINATION_PAIR_COUNT];
void allocate_label_offsets(void);
void free_label_offsets(void);
void init_elimination_table(void);
void reset_elimination_offsets(void);
void reset_label_offsets(void);
void load_label_offsets(rtx label);
void record_insn_elimination_offsets(void);
void record_label_offsets(rtx x, rtx insn, int initial);
/* Store callback: gives up pairs whose target is stored into. */
void disable_pairs_for_store(rtx dest, rtx store, void *data);
/* Whether disable_pairs_for_store can disable a pair: not while every
   enabled pair eliminates to bp, into which stores are passed over. */
bool stores_can_disable_pairs(void);
/* Adds to *SET the registers that must now be spilled. */
void update_elimination_pairs(hard_reg_set *set);
void verify_initial_elim_offsets(void);

/* passes/reload-elim-rtx.cc: elimination inside expressions */
void elimination_effects(rtx x, machine_mode mem_mode);
void mark_remaining_eliminable_uses(rtx x);

/* passes/reload-elim-insn.cc: elimination of whole insns */
/* 1 when the insn changed or an offset moved across it. */
int eliminate_regs_in_insn(rtx insn, int replace);

/* passes/reload-edge.cc: insns after a block's abnormal exit moved to its
   fallthrough edge; exception-region notes on reload insns. */
void fixup_abnormal_edges(void);
/* Each insn from FIRST whose pattern may trap gets INSN's REG_EH_REGION
   note, when INSN has one. */
void copy_eh_region_notes(rtx insn, rtx first);

/* passes/reload-find.cc: constraint matching for one insn and the reloads
   of the chosen alternative. */
struct operand_range {
  int is_register;
  int is_safe;
  rtx base;
  int64_t start;
  int64_t end;
};
int find_reloads(rtx insn, int replace, int ind_levels, int live_known,
                 int16_t *reload_reg_marks);
operand_range decompose(rtx x);
int immune_p(rtx x, rtx y, operand_range y_range);
/* Non-zero when X cannot be affected by an early store into CLOBBERED. */
int clear_of_earlyclobber_p(rtx x, rtx clobbered);
void combine_output_reload(void);
int alternative_accepts_memory(const char *constraint, int alternative);

/* passes/reload-address.cc: operand and address reloads. */
extern int equiv_substitution_made;
rtx find_reloads_toplev(rtx x, int opnum, reload_type kind, int ind_levels,
                        int is_set_dest, rtx insn, int *address_reloaded);
int reload_memory_address(machine_mode mode, rtx *memref_loc, rtx ad, rtx *loc,
                          int opnum, reload_type kind, int ind_levels, rtx insn);
int find_reloads_address_1(machine_mode mode, rtx x, int context, rtx *loc,
                           int opnum, reload_type kind, int ind_levels, rtx insn);
void reload_address_part(rtx x, rtx *loc, reg_class cls, machine_mode mode,
                         int opnum, reload_type kind, int ind_levels);
rtx reload_subreg_address(rtx x, int force_replace, int opnum, reload_type kind,
                          int ind_levels, rtx insn);
rtx memory_location_for_pseudo(rtx ad, int regno);
rtx substitute_register_equivalents(rtx ad, rtx insn);
rtx build_address_sum(rtx x, rtx y);
rtx substitute_indexed_equivalents(rtx addr);
int address_valid_with_register_part_p(machine_mode mode, rtx ad, rtx *part_loc);

/* passes/reload-spill.cc: choosing spill registers insn by insn and
   moving the pseudos of spilled registers to other homes. */
/* Registers that may not become spill registers in this function. */
extern hard_reg_set never_spill_regs;
/* Every register chosen as a spill register in this pass. */
extern hard_reg_set spill_regs_in_use;
extern int16_t spill_reg_list[FIRST_PSEUDO_REGISTER];
extern int spill_reg_count;
/* Per hard register: its position in spill_reg_list, -1 none. */
extern int16_t spill_reg_index[FIRST_PSEUDO_REGISTER];
/* Per register (allocated by the pass entry): the hard registers a pseudo
   was taken off, and the spill registers of the insns it lives across. */
extern hard_reg_set *pseudo_spilled_from_regs;
extern hard_reg_set *pseudo_excluded_regs;
/* The insn's reload numbers in the order registers are found for them. */
extern int16_t reload_sequence[MAX_RELOADS];
/* qsort comparator over int16_t reload numbers. */
int compare_reloads_for_spilling(const void *a, const void *b);
/* Every pseudo in hard register REGNO joins spilled_pseudo_set; NEVER:
   REGNO may never be a spill register. */
void spill_pseudos_of_hard_reg(int regno, int never);
/* The same for every register of REGS, in one walk of the pseudos. */
void spill_pseudos_of_hard_regs(hard_reg_set regs, int never);
void select_all_spill_regs(void);
struct insn_chain;
void find_insn_spill_regs(insn_chain *chain);
/* Carries out the spills; non-zero when another iteration is needed. */
int finish_spills(int global);
void merge_hard_reg_set(hard_reg_set *dest, hard_reg_set src);

/* passes/reload-spill-home.cc: stack slots for pseudos without a hard
   register; those spilled from one hard register share one slot. */
extern rtx spill_slot_of_reg[FIRST_PSEUDO_REGISTER];
extern unsigned spill_slot_width[FIRST_PSEUDO_REGISTER];
void clear_spill_slots(void);
/* Gives pseudo REGNO its home: its hard register, or a stack slot shared
   with the pseudos spilled from FROM_REG (-1: a slot of its own). */
void assign_pseudo_home(int regno, int from_reg);

/* passes/reload-life.cc: the hard registers the reloads of the insn being
   reloaded hold (by kind, per operand where the kind has one) and the
   lifetime tests on them.  TYPE is a reload_type. */
extern hard_reg_set busy_input[MAX_RECOG_OPERANDS];
extern hard_reg_set busy_output[MAX_RECOG_OPERANDS];
extern hard_reg_set busy_input_addr[MAX_RECOG_OPERANDS];
extern hard_reg_set busy_inpaddr_addr[MAX_RECOG_OPERANDS];
extern hard_reg_set busy_output_addr[MAX_RECOG_OPERANDS];
extern hard_reg_set busy_outaddr_addr[MAX_RECOG_OPERANDS];
extern hard_reg_set busy_insn;
extern hard_reg_set busy_operand_addr;
extern hard_reg_set busy_opaddr_addr;
extern hard_reg_set busy_other;
extern hard_reg_set busy_other_addr;
/* Every register marked for some reload of the insn; never cleared by
   releasing. */
extern hard_reg_set busy_any;
/* Registers that may not be reload registers of this insn. */
extern hard_reg_set barred_reload_regs;
void mark_reload_reg_busy(int regno, int opnum, int type, machine_mode mode);
void clear_reload_reg_in_use(int regno, int opnum, int type, machine_mode mode);
int reload_reg_free_p(int regno, int opnum, int type);
/* The value a reload of TYPE leaves in REGNO survives the insn. */
int reload_reg_reaches_end_p(int regno, int opnum, int type);
/* Reload R1 (placed) and R2 (being placed) may not share a register. */
int reloads_conflict(int r1, int r2);
/* REGNO (a register of the candidate starting at START_REGNO) may also
   carry VALUE for reload RELOAD_INDEX; OUT: its store, null, or
   const0_rtx() for a register only read as a copy source. */
int reg_free_to_share_value_p(int start_regno, int regno, int opnum, int type, rtx value,
                              rtx out, int reload_index, int ignore_address_reloads);
int regs_free_to_share_value_p(int regno, machine_mode mode, int opnum, int type, rtx value,
                               rtx out, int reload_index, int ignore_address_reloads);

/* passes/reload-choose.cc: a register for every reload of the insn being
   reloaded, and the merging of input reloads of one value. */
/* Per reload of the insn: the register already holds the value (no load
   needed); the insn after which an inherited register got the value; the
   register to load from instead of reload_in; the first hard register of
   a spill or inherited reload register (-1 otherwise). */
extern char inherit_flag[MAX_RELOADS];
extern rtx inherit_source_insn[MAX_RELOADS];
extern rtx override_input[MAX_RELOADS];
extern int reload_hard_regno[MAX_RELOADS];
/* Registers of inherited and equivalent-register reloads, and the hard
   registers live across, dying in or set by the insn. */
extern hard_reg_set inherited_reload_regs;
extern hard_reg_set insn_used_regs;
/* Position in spill_reg_list of the spill register last taken; the pass
   entry sets it to -1. */
extern int last_spill_reg_used;
void choose_reload_regs(insn_chain *chain);
void merge_same_value_reloads(rtx insn);
/* Gives back reload R's register (a cancelled reload). */
void release_reload_reg(int r);
/* PRESET: each record's reload_reg_rtx as find_reloads left it. */
void reset_reload_reg_choice(insn_chain *chain, rtx *preset);
/* 1 when reload R got a spill register; LAST_RELOAD: R comes last. */
int allocate_spill_reg_for_reload(insn_chain *chain, int r, int last_reload);
/* 1 when reload R took the spill register at position P. */
int take_spill_reg_for_reload(int p, int r);
void failed_reload(rtx insn, int r);

/* passes/reload-emit.cc: the load and store insns of the reloads of one
   insn, linked around it in a fixed order. */
void emit_insn_reloads(insn_chain *chain);
void handle_input_reload(insn_chain *chain, reload_record *rl, int j);
void do_output_reload(insn_chain *chain, reload_record *rl, int j);
/* OLD: the value to load. */
void emit_input_reload_insns(insn_chain *chain, reload_record *rl, rtx old, int j);
void emit_output_reload_insns(insn_chain *chain, reload_record *rl, int j);
/* X overlaps the override_input of some reload of the insn. */
int overlaps_override_input_p(rtx x);

/* passes/reload-emit-move.cc: the moves reload insns are made of. */
/* Emits OUT = IN into the open sequence (through a sum or a memory slot
   where needed); the first insn it emitted. */
rtx gen_reload_move(rtx out, rtx in, int opnum, int type);
/* REG gets the value VALUE (an auto-increment) yields, IN (VALUE or a
   place holding its register's value) is incremented by AMOUNT; the
   insn that stores the incremented value. */
rtx emit_increment_reload(rtx reg, rtx in, rtx value, int amount);

/* passes/reload-track.cc: what the reload registers hold across insns of
   the final walk, and the deletion of output stores made useless. */
/* Per hard register: the register whose value it holds (-1 none), the
   insn for which it got it, where reload_store_insn stored it, and the
   current insn's reload insn that stores it. */
extern int reload_reg_contents[FIRST_PSEUDO_REGISTER];
extern rtx reload_reg_load_insn[FIRST_PSEUDO_REGISTER];
extern rtx reload_store_target[FIRST_PSEUDO_REGISTER];
extern rtx new_reload_store_insn[FIRST_PSEUDO_REGISTER];
/* Registers holding values of registers that died; output reload
   registers of the current insn that die in it. */
extern hard_reg_set dead_reload_values;
extern hard_reg_set reload_regs_dying_here;
/* The last step of emit_insn_reloads: what the reload registers hold now. */
void record_reload_reg_contents(insn_chain *chain);
/* Reload J of INSN takes the value from R, whose last store may be
   useless: deletes it when nothing else needs it. */
void delete_dead_output_reload(rtx insn, int j, int r);
/* Deletes the reload insns that only fed DEAD (about to be deleted). */
void delete_feeding_reloads(rtx dead, rtx current);
void delete_feeding_reloads_in(rtx dead, rtx x, rtx current);

/* passes/reload-needs.cc: the needs pass (reloads of every insn found
   without changing it) and the final walk that emits them. */
/* Entries whose insns need reloads, linked by next_needing_reload. */
extern insn_chain *reload_needing_chain;
extern int elimination_needed;
extern int operand_change_needed;
/* The obstack's top just above the last saved reload array. */
extern char *reload_insn_mark;
/* The final walk's knowledge of reload-register contents: per register,
   the reload register holding a copy of it; per register, whether it is
   the output of a reload of the current insn; the hard registers that
   are output reload registers of the current insn; the reload registers
   whose remembered contents are valid; per spill-list position its REG;
   per hard register the insn that last stored it from a reload. */
extern rtx *remembered_reload_reg;
extern char *has_output_reload;
/* The lowest and highest entries of has_output_reload set since it was
   last cleared (low > high: none), so that clearing it for each insn does
   not cost the number of pseudos. */
extern int has_output_reload_low, has_output_reload_high;
extern hard_reg_set output_reload_regs;
extern hard_reg_set valid_reload_regs;
extern rtx spill_reg_value[FIRST_PSEUDO_REGISTER];
extern rtx reload_store_insn[FIRST_PSEUDO_REGISTER];
void find_all_reload_needs(int global);
void save_insn_reloads(insn_chain *chain);
/* The final walk; it reads an entry's sets only while at the entry, and
   empties them as it leaves it. */
void reload_insns_as_needed(int global);
/* for_each_store callback of the final walk. */
void forget_stored_reload_values(rtx dest, rtx store, void *data);

/* passes/reload-driver.cc: the reload pass entry */
/* Reloads the function from FIRST (its insn chain built); GLOBAL: called
   by global allocation.  Non-zero when spill registers were not found. */
int reload(rtx first, int global);
/* Replaces the pseudos of a call's usage list at LOCATION by their homes
   (MODE: of the enclosing MEM, VOID outside one). */
void replace_pseudos_in_call_usage(rtx *location, machine_mode mode, rtx usage);
/* The first insn from FIRST that is unrecognised, fails its strict
   constraints or mentions a pseudo, virtual or eliminable register (asm
   statements, USEs and CLOBBERs are checked for registers only); null when
   there is none.  The checking build runs it at the end of reload.  Insn
   codes stay as they were; the operand record holds the last insn
   checked. */
rtx first_unreloaded_insn(rtx first);

/* passes/flow.cc: liveness: the hard registers used somewhere in the
   current function (one byte each). */

/* passes/cfg-bitvec.cc: combinations of ARRAY[n] over the successor or
   predecessor blocks n of block BLOCK, leaving out the exit (entry) block. */
void bitvec_intersect_succs(bitvec *to, bitvec **array, int block);
void bitvec_intersect_preds(bitvec *to, bitvec **array, int block);
void bitvec_union_succs(bitvec *to, bitvec **array, int block);
void bitvec_union_preds(bitvec *to, bitvec **array, int block);

/* passes/flow.cc: liveness (pass-sequence operations) */
/* Resets the liveness state for a new function. */
void reset_flow_state(void);

/* passes/jump.cc: the jump utilities (pass-sequence operations) */
/* Deletes line notes that repeat the previous line. */
void remove_repeated_line_notes(rtx first);
/* Deletes barriers that follow no jump. */
void tidy_barriers(void);

/* passes/cfg.cc: the control-flow graph (pass-sequence operations) */
/* Cuts the insn chain into basic blocks with their edges. */
void build_basic_blocks(void);
/* Cleans up the control-flow graph by MODE (the cleanup_* bits); non-zero
   when it changed. */
int tidy_control_flow_graph(int mode);
/* Forgets which block each insn is in. */
void release_insn_block_map(void);
/* Deletes the edges no jump can take; non-zero when it deleted any. */
int purge_dead_edges_everywhere(int update_life);
/* The number of basic blocks. */
int64_t count_basic_blocks(void);
/* The number of edges. */
int64_t count_edges(void);
/* The insn chain with its basic blocks, for the dumps after the CFG
   exists. */
void write_insn_dump_with_blocks(FILE *stream, rtx first);

/* passes/predict.cc: branch prediction (the predictor table and the
   prediction notes: expand/expand.h).  Probabilities are in 1/10000: of
   taking a jump, or of following an edge. */
/* Nothing unless the source block of E ends in a conditional jump. */
void attach_edge_prediction(edge e, int predictor, int probability);
void attach_edge_prediction_by_predictor(edge e, int predictor, int taken);
/* Turns __builtin_expect notes into branch probabilities. */
void expected_value_to_br_prob(void);
/* Guesses branch probabilities by the static heuristics, then estimates
   the block frequencies. */
void apply_static_branch_heuristics(loops *record);
void merge_insn_predictions(rtx insn, basic_block bb);
void write_prediction_dump_line(int predictor, int probability, basic_block bb, int used);

/* passes/freq.cc: block frequencies from the branch probabilities (or
   from the profile counts) */
void estimate_block_frequencies(loops *record);
/* Whether the active insns weighted by block frequency exceed THRESHOLD
   (at most 10000) runs of the entry block; true when its frequency is 0. */
int expensive_function_p(int threshold);

/* passes/bb-reorder.cc: layout mode and block reordering */
/* The first insn after the last block's chunk when layout mode began. */
extern rtx layout_function_tail;
/* Per insn uid: the innermost lexical BLOCK in effect (a tree), while the
   scope notes are out of the chain. */
extern growable_array *insn_scope_table;
void enter_layout_mode(void);
void leave_layout_mode(void);
void build_reorder_chain(void);
/* Places BB after PREV (null: BB is block 0) and what is reached from
   it; the last block placed. */
basic_block make_reorder_chain_1(basic_block bb, basic_block prev);
void record_block_chunks(void);
rtx block_chunk_end(basic_block bb);
/* Also used around scheduling: scope notes out of the chain and back. */
void strip_scope_notes(void);
void restore_scope_notes(void);
void number_scope_depths(tree block, int depth);
/* Emits before INSN the scope notes leading from lexical block S1 to S2. */
void change_scope(rtx insn, tree s1, tree s2);
void move_exit_fallthru_block_last(void);
void fixup_reorder_chain(void);
rtx block_label_for_layout(basic_block bb);
/* Internal error on a broken link of the insn chain. */
void verify_insn_chain(void);

/* passes/jump-canon.cc: the canonical condition of a jump */
/* The comparison CONDITION as seen by INSN (REVERSE: its reverse), looked
   back through copies and compares up to STOP_REG (or null); EARLIEST
   (or null) gets the insn from which its operands hold.  Null when it
   cannot be found. */
rtx standardize_condition(rtx insn, rtx condition, int reverse, rtx *earliest, rtx stop_reg);
/* The canonical condition under which JUMP is taken, or null. */
rtx extract_jump_condition(rtx jump, rtx *earliest);

/* passes/regclass.cc: register-class preferences */
/* Per function, before liveness: forgets the previous preferences and
   closes the global register variables. */
void reset_class_costs(void);
/* Chooses each pseudo's preferred and alternate class from the costs of
   the constraint alternatives of the insns from FIRST (COUNT registers);
   DUMP, when not null, gets the costs and the choices. */
void compute_register_class_preferences(rtx first, uint64_t count, FILE *dump);
/* The preferred class of REGNO (GENERAL_REGS before the first pass). */
reg_class pseudo_first_choice_class(int regno);
/* The alternate class (ALL_REGS before the first pass); NO_REGS: memory is
   as good as any class outside the preferred one. */
reg_class pseudo_fallback_class(int regno);

/* passes/ssa.cc: the SSA passes (pass-sequence operations) */
/* Converts the function to SSA form. */
void convert_to_ssa(void);
/* Propagates constants in SSA form (passes/ssa-ccp.cc). */
void run_ssa_constant_propagation(void);
/* Removes dead code in SSA form (passes/ssa-dce.cc). */
void ssa_eliminate_dead_code(void);
/* Converts the function out of SSA form. */
void convert_from_ssa(void);

/* passes/ssa.cc: SSA form.  A phi node is an INSN whose pattern is
   (set (reg D) (phi [V1 B1 V2 B2 ...])): Vk the value reaching from the
   predecessor block numbered by the CONST_INT Bk.  Convertible registers
   are the pseudos (virtual ones included), the argument pointer and the
   flags register. */
extern int ssa_form_active;
/* The function's register limit when the renaming began. */
extern int ssa_register_limit;
/* rtx per register number: the insn defining that SSA name, or null. */
extern growable_array *ssa_definition;
inline rtx ssa_definition_of(uint64_t regno)
{
  return ssa_definition && regno < ssa_definition->allocated
             ? *(rtx *) growable_array_at(ssa_definition, regno)
             : nullptr;
}
bool ssa_convertible_regno_p(int regno);
bool phi_node_p(rtx insn);
/* The register an SSA name stands for, or null. */
rtx ssa_rename_from_find(int regno);
int base_register_number(int regno);
rtx *phi_alternative_slot(rtx phi_set, int block_index);
int drop_phi_alternative(rtx phi_set, basic_block bb);
/* Drops the alternatives E's source gives the phi nodes of E's
   destination, writing each to REPORT when it is not null. */
void drop_phi_alternatives_of_edge(edge e, FILE *report);
/* Calls FN (phi insn, target regno, argument regno, DATA) for every phi
   argument BB supplies to its successors; a nonzero result stops the walk
   and is returned. */
typedef int (*phi_arg_fn)(rtx phi, int target, int argument, void *data);
int visit_successor_phi_args(basic_block bb, phi_arg_fn fn, void *data);

/* passes/conflict.cc: the register conflict graph of SSA names */
struct conflict_graph;
conflict_graph *conflict_graph_create(int register_count);
void conflict_graph_destroy(conflict_graph *graph);
int conflict_graph_add(conflict_graph *graph, int r1, int r2);
int conflict_graph_has_arc_p(conflict_graph *graph, int r1, int r2);
/* TARGET gains an arc to every register SOURCE has one to. */
void conflict_graph_absorb(conflict_graph *graph, int target, int source);
/* Conflicts among the registers of SET, in the classes of PARTITION; needs
   the live-at-end sets and death notes. */
conflict_graph *conflict_graph_build(register_set set, union_find *partition);

/* passes/df.cc: the dataflow framework: register references, their lists
   and chains, reaching definitions, reaching uses and live registers. */
enum df_flag_bits {
  DF_REACHING_DEFS = 1,
  DF_REACHING_USES = 2,
  DF_LIVE_REGS = 4,
  DF_DEF_USE_CHAINS = 8,
  DF_USE_DEF_CHAINS = 16,
  DF_REG_STATS = 32,
  DF_REG_DEF_LISTS = 64,
  DF_REG_USE_LISTS = 128,
  DF_WITH_HARD_REGS = 1024,
  DF_NOTE_USES = 2048
};
enum df_ref_kind { df_ref_def = 0, df_ref_use = 1, df_ref_mem_read = 2, df_ref_mem_write = 3 };
enum { DF_REF_READ_WRITE = 1 };
struct df_ref;
struct df_chain_link {
  df_chain_link *next;
  df_ref *ref;
};
struct df_ref {
  rtx reg;                      /* a REG, or a SUBREG kept whole */
  rtx insn;
  rtx *loc;                     /* the slot holding reg */
  df_chain_link *chain;         /* use: its reaching defs; def: its uses */
  int32_t kind;                 /* df_ref_kind */
  uint32_t id;
  int32_t flags;                /* DF_REF_READ_WRITE */
};
struct df_block_info {
  bitmap *rd_kill, *rd_gen, *rd_in, *rd_out;   /* definition ids */
  bitmap *ru_kill, *ru_gen, *ru_in, *ru_out;   /* use ids */
  bitmap *lr_def, *lr_use, *lr_in, *lr_out;    /* register numbers */
  int32_t rd_valid, ru_valid, lr_valid;
};
struct df_reg_info {
  df_chain_link *defs, *uses;
  int32_t lifetime, def_count, use_count;
};
struct df_insn_info {
  df_chain_link *defs, *uses;   /* newest first */
  int32_t luid;
};
struct dataflow_record {
  uint32_t flags;               /* the caller's, less problems freed */
  df_block_info *blocks;
  df_ref **defs, **uses;
  df_ref **reg_def_last;
  df_reg_info *regs;
  uint32_t reg_size;
  df_insn_info *insns;
  uint32_t insn_size;
  uint32_t def_count, def_size, n_defs;
  uint32_t use_count, use_size, n_uses;
  uint32_t n_blocks, n_regs;
  uint32_t def_mark, use_mark;
  bitmap *modified_insns, *modified_blocks, *all_blocks;
};
dataflow_record *df_create(void);
/* 1 when it analysed the function, 0 when nothing was marked and FLAGS
   equal the last analysis's. */
int df_analyse(dataflow_record *df, int flags);
void df_mark_insn_modified(dataflow_record *df, basic_block bb, rtx insn);
/* Deletes INSN of BB; the insn that followed it. */
rtx df_insn_delete(dataflow_record *df, basic_block bb, rtx insn);
void df_destroy(dataflow_record *df);
int df_ref_regno(const df_ref *ref);
df_chain_link *df_new_link(df_ref *ref, df_chain_link *next);
rtx df_make_reg_use(int regno);
rtx df_make_reg_clobber(int regno);

/* passes/ifcvt.cc: if-conversion (pass-sequence operations) */
/* Removes short conditional branches; LIFE_VALID: the blocks' live sets
   are valid on entry and are brought up to date for every changed block. */
void run_if_conversion(int life_valid);

/* passes/gcse.cc, passes/gcse-null.cc: global CSE (pass-sequence
   operations) */
/* Deletes null-pointer checks that cannot fail (the CFG built). */
void remove_redundant_null_checks(void);
/* Global CSE over the function from FIRST (the CFG built), writing to
   DUMP when not null; non-zero when jump optimisation should run again. */
int run_global_cse(rtx first, FILE *dump);

/* passes/cse-pass.cc: CSE (pass-sequence operations; the rest of CSE is
   in passes/cse-*.cc behind passes/cse-internal.h) */
/* Common-subexpression elimination over the current chain along extended
   basic blocks; non-zero when jumps need cleaning (a jump changed, or an
   insn refers to a label without a REG_LABEL note). */
int run_cse_pass(int after_loop);
/* passes/dead-insns.cc: deletes the sets of pseudos nothing reads and
   self-copies, in one backward sweep. */
void sweep_dead_insns(void);

/* passes/loop.cc: the loop optimiser (pass-sequence operations) */
/* The loop optimiser over the chain from FIRST, writing its dump texts
   to STREAM (or null); FLAGS: unroll 1, predict iterations 2, prefetch
   4, first of two runs 8. */
void loop_optimize(rtx first, FILE *stream, int flags);
/* Pairs of registers that may share a hard register: EXPR_LIST nodes
   holding the first register and a node holding the second and the next
   pair. */
extern rtx may_share_pairs;

/* passes/profile.cc: arc profiling (pass-sequence operations) */
/* Arc profiling and branch probabilities from counts. */
void branch_prob(void);
/* Opens the arc-profiling files named after the dump base name. */
void profile_files_open(void);
/* Closes the arc-profiling files; writes the statistics to the open dump. */
void profile_files_close(void);
/* Closes them unchecked when the compilation stopped after parsing. */
void profile_files_abandon(void);

/* passes/profile-files.cc: the numbers and records of the profile data
   files (.bb, .bbg and .da) and the per-file profiling state.  A number
   is WIDTH (1..10) bytes of sign and magnitude, least significant byte
   first, the sign in bit 7 of the last byte.  Each returns nonzero when
   refused or short; a refused or short read leaves *VALUE unchanged. */
int store_profile_number(int64_t value, unsigned char *buffer, int width);
int fetch_profile_number(const unsigned char *buffer, int width, int64_t *value);
int write_profile_number(int64_t value, FILE *stream, int width);
int read_profile_number(int64_t *value, FILE *stream, int width);
/* MARKER, STRING with its NUL padded to a multiple of 4, MARKER. */
void write_profile_string_record(FILE *stream, const char *string, int64_t marker);
/* The ten "%d%% branches in range" lines of TOTAL branches. */
void write_branch_range_lines(FILE *stream, int64_t total, const int64_t *buckets);

struct profile_statistics {
  int64_t blocks, edges, ignored_edges;
  int64_t instrumented_arcs;            /* also the next counter's number */
  int64_t blocks_created, solution_passes, functions;
  int64_t branches, never_executed;
  int64_t buckets[20];                  /* branch probabilities by 5% */
};

struct profile_file_state {
  FILE *bb_stream, *bbg_stream, *da_stream;     /* null when not open */
  char *last_bb_file_name;              /* own copy; null: none written */
  int skip_next_line_note;
  rtx counter_label;                    /* SYMBOL_REF of the counters */
  int need_profiler_constructor;
  profile_statistics stats;
};
extern profile_file_state profile_state;

/* The edge aux area while branch_prob runs. */
struct arc_profile_info {
  uint8_t count_valid : 1;
  uint8_t on_tree : 1;
  uint8_t ignore : 1;
};
inline arc_profile_info *arc_info(edge e) { return (arc_profile_info *) e->aux; }

/* passes/profile.cc: the spanning tree of the counted arcs and the
   counters.  The blocks' aux pointers form the union-find forest. */
basic_block find_spanning_group(basic_block bb);
void union_groups(basic_block a, basic_block b);
void build_arc_spanning_tree(edge_list *list);
void instrument_edges(edge_list *list);
rtx make_counter_label(void);
rtx make_arc_counter_increment(int64_t number);

/* passes/profile-solve.cc: counts of every arc and block from the read
   ones, and branch probabilities from the counts. */
void compute_branch_probabilities(void);

/* passes/combine.cc: the combiner (pass-sequence operations) */
/* Instruction combination; non-zero when jumps need rebuilding. */
int run_combine_pass(void);
/* The death notes the combiner left against a fresh life analysis of
   the whole function: an internal error when they differ.  The notes and
   block sets the analysis rewrites are put back, so the check leaves no
   trace in the code. */
void verify_combine_death_notes(void);
/* Writes the combiner's totals over the compilation into STREAM. */
void write_combine_totals(FILE *stream);
/* The undo buffer of a combination attempt: every change to existing
   RTL goes through do_SUBST or do_SUBST_integer; undo_all_substitutions
   restores each changed slot, commit_substitutions keeps the changes. */
void do_SUBST(rtx *location, rtx new_rtx);
void do_SUBST_integer(int32_t *location, int32_t value);
void undo_all_substitutions(void);
void commit_substitutions(void);
void release_undo_records(void);
/* PATTERN with each read of REG replaced by a copy of VALUE and the
   changed expressions resimplified; null when that is impossible. */
rtx combine_substitute(rtx pattern, rtx reg, rtx value);
/* passes/combine-simplify.cc: a simplified equivalent of X, built anew
   (X itself is not changed); OP0_MODE is operand 0's mode before
   substitution, or VOID.  combine_resimplify applies it until the code
   stays, at most four times. */
rtx combine_simplify_rtx(rtx x, machine_mode op0_mode, int final_pass, int inside_destination);
rtx combine_resimplify(rtx x, machine_mode op0_mode, int inside_destination);
bool hard_register_copy_insn_p(rtx insn);
int insn_cuid(rtx insn);

/* passes/regmove.cc: the register-move pass (pass-sequence operations) */
/* The register-move pass over the insns from FIRST; REGISTER_COUNT is one
   more than the highest register number; DUMP may be null. */
void run_regmove_pass(rtx first, int register_count, FILE *dump);
/* INSN may end a basic block: scans of the pass stop there. */
bool may_end_basic_block_p(rtx insn); /* declared by R2 */

/* passes/stack-adjust.cc: stack-adjustment merging */
/* A memory reference through the stack pointer between two adjustments. */
struct stack_memref {
  int64_t offset;               /* from the stack pointer */
  rtx insn;
  rtx *location;                /* where the MEM stands in the pattern */
  stack_memref *next;           /* the earlier references */
};
/* Merges adjacent stack-pointer adjustments in every block. */
void merge_stack_adjustments(void);
void merge_stack_adjustments_in_block(basic_block bb);
rtx single_set_for_stack_merge(rtx insn);
bool simple_stack_memref_p(rtx x);
stack_memref *push_stack_memref(rtx insn, rtx *location, stack_memref *list);
void free_stack_memrefs(stack_memref *list);
/* walk_rtx_tree callback; DATA is {insn, list}. */
int collect_stack_memrefs(rtx *location, void *data);
/* Sets the adjustment's constant and moves every reference by -DELTA,
   all or nothing. */
bool try_rebase_stack_adjustment(rtx insn, stack_memref *list, int64_t new_constant,
                                 int64_t delta);

/* passes/mode-switch.cc: mode switching */
/* Places and emits the x87 control-word sets the truncating conversions
   need; 1 when it changed the function (liveness is then up to date).
   The dump stream is not written to. */
int optimize_mode_switching(FILE *dump);

/* passes/sched-rgn.cc: the instruction scheduler (sched*.cc) */
/* Reorders the insns of the current function's blocks; DUMP is the pass's
   dump stream or null. */
void schedule_insns(FILE *dump);
/* The value of -fsched-verbose=, for the whole compilation. */
extern int sched_verbose_setting;

/* passes/local-alloc.cc: local allocation */
/* call_saves_required: expand/expand.h. */
/* Block-local allocation; non-zero (recorded_label_ref) when the jump
   labels must be rebuilt. */
int run_local_allocation(void);
/* ";; Register %d in %d." for every pseudo given a hard register. */
void print_local_allocation(FILE *dump);

/* passes/caller-save.cc: saving call-clobbered registers around calls */
void clear_save_slots(void);   /* declared by R1 */
void allocate_save_slots(void);   /* declared by R1 */
void save_call_clobbered_regs(void);   /* declared by R1 */

/* passes/local-alloc-equiv.cc: register equivalences */
/* Set when a recorded equivalence is a label address. */
extern int recorded_label_ref;
/* REG_EQUIV notes for pseudos equal to a constant or unchanging memory all
   their life; substitutes or moves single-use settings when optimising. */
void update_equiv_regs(void);
/* update_equiv_regs in its three steps: the tables made ready, the walk
   of the settings in each block in turn (0 up), and the substitutions
   and moves with the tables released.  ALLOCATED: local allocation has
   run on the blocks since their walks, which must then have found
   nothing to substitute or move (it finds nothing without
   optimisation). */
void begin_equiv_regs(void);
void scan_equiv_block(int b);
void finish_equiv_regs(bool allocated);
/* X is a constant, the frame or argument pointer, or one of them plus a
   constant: its value is the same everywhere in the function. */
bool invariant_in_function_p(rtx x);

/* passes/global-alloc.cc: global allocation.  Its results go into
   assigned_hard_reg (and call_saves_required). */
/* Allocates the pseudos local allocation left, across blocks, builds the
   insn chain and runs reload (DUMP: the greg dump or null); non-zero when
   reload failed. */
int global_alloc(FILE *dump);
/* The reload global_alloc ends with (reload itself; replaceable so the
   allocation can be looked at on its own). */
extern int (*global_alloc_reload)(rtx first, int global);
/* Reload's retry for pseudo REGNO, which lost its hard register, outside
   FORBIDDEN; only during the reload call of global_alloc. */
void global_realloc_pseudo(int regno, hard_reg_set forbidden);
/* ";; Register dispositions:" with every allocated pseudo, then the hard
   registers used. */
void print_register_dispositions(FILE *dump);

/* passes/caller-save.cc: saving call-clobbered registers around calls.
   Each save or restore moves one hard register. */
struct insn_chain;
/* Per hard register: its save mode (VOID: never saved), its stack slot in
   the current function (or null), and per mode the insn codes of its
   store to and load from memory (-1 none). */
extern machine_mode register_save_modes[FIRST_PSEUDO_REGISTER];
extern rtx register_save_slots[FIRST_PSEUDO_REGISTER];
extern int register_save_codes[FIRST_PSEUDO_REGISTER][MAX_MACHINE_MODE];
extern int register_restore_codes[FIRST_PSEUDO_REGISTER][MAX_MACHINE_MODE];
/* The mode to save COUNT registers from REGNO holding MODE in (VOID:
   one register's widest). */
machine_mode caller_save_mode(int regno, int count, machine_mode mode);
/* At start-up under -fcaller-saves: the save modes and move codes; the
   registers that cannot be saved become call-fixed. */
void init_caller_save(void);
/* At the start of a function's reload: no register has a slot. */
void clear_save_slots(void);
/* Slots for the registers that hold pseudos living across calls. */
void allocate_save_slots(void);
/* Inserts the saves before calls and the restores before the next use or
   at the block's end into the insn chain. */
void save_call_clobbered_regs(void);
/* One save or restore of REGNO before (BEFORE) or after ENTRY's insn;
   MODES: the save mode of each register at the last call. */
void insert_save(insn_chain *entry, int before, int regno, const machine_mode *modes);
void insert_restore(insn_chain *entry, int before, int regno, const machine_mode *modes);
/* Emits PATTERN (insn code CODE) before or after ENTRY's insn and links
   its new chain entry, flagged as a caller-save insn. */
insn_chain *insert_one_insn(insn_chain *entry, int before, int code, rtx pattern);

/* passes/insn-chain.cc: the insn chain reload walks */
/* The fields every walk of the chain reads come first, packed into 24
   bytes: the needs pass reads no others for an insn without reloads, and
   a long function's chain does not stay in the cache between walks. */
struct insn_chain {
  insn_chain *next;             /* null at the end */
  rtx insn;                     /* an insn or a label */
  int32_t block;                /* its block; between blocks: the next one */
  int16_t saved_reload_count;   /* at most MAX_RELOADS */
  uint8_t flags;                /* the insn_chain_* bits */
  register_set live_across;     /* live before the insn, not dying in it */
  register_set died_or_set;     /* dying in, stored by or unused after it */
  insn_chain *prev;             /* null for the first entry */
  insn_chain *next_needing_reload;
  void *saved_reloads; /* reload's copy of the insn's records */
  hard_reg_set spill_regs_used;
};
static_assert(MAX_RELOADS <= INT16_MAX, "saved_reload_count holds a reload count");

enum insn_chain_flag_bits {
  insn_chain_needs_reload = 1,
  insn_chain_needs_operand_change = 2,
  insn_chain_needs_elimination = 4,
  insn_chain_caller_save_insn = 8,
  insn_chain_label_notes = 16, /* the insn had a REG_LABEL note when built */
  /* live_across is a set that build_insn_chain found equal for a run of
     entries one after the other and gave them all.  Nothing writes it
     for one entry alone: a writer first takes its own copy
     (unshare_live_across); the removal of spilled pseudos writes it in
     place because it removes the same bits from every entry.  The final
     walk leaves it (release_entry_live_across), and the end of reload
     gives its blocks back (release_shared_live_sets). */
  insn_chain_shared_live = 32
};

extern insn_chain *insn_chain_head;
/* The chain build_insn_chain built when none of its insns is an asm
   PARALLEL, else null; null again once reload releases the chain. */
extern insn_chain *asm_free_insn_chain;
/* Entries reload deleted, linked through next; emptied at the end of
   every reload pass. */
extern insn_chain *free_insn_chain_entries;
/* The registers global allocation eliminates; empty at -O0. */
extern hard_reg_set eliminable_hard_registers;

/* A recycled entry (its sets as they were) or a fresh one from the reload
   obstack with empty sets; its flags are clear. */
insn_chain *allocate_insn_chain_entry(void);
/* Builds the chain from FIRST over the blocks and their live-at-start
   sets; a pseudo counts only when it has a hard register. */
void build_insn_chain(rtx first);
/* In every block's live-at-start set, replaces FROM by TO. */
void substitute_reg_in_live_sets(int from, int to);
/* C's live_across becomes a set of its own, equal to the shared one. */
void unshare_live_across(insn_chain *c);
/* Empties C's live_across unless it is shared; the checking build first
   compares a shared one with the copy C would have had alone. */
void release_entry_live_across(insn_chain *c);
/* Gives back the blocks of every shared live_across set. */
void release_shared_live_sets(void);
#if ZORB_CHECKING
/* While the live_across of C (an entry of build_insn_chain) is shared:
   the set C would have had alone. */
register_set checked_live_copy(insn_chain *c);
#endif

/* passes/cselib.cc, passes/cselib-scan.cc: value numbering over a
   straight run of insns.  A user calls cselib_setup, then for each insn in
   order any lookups followed by cselib_scan_insn, then cselib_teardown.
   Code labels forget everything.  A value's memory locations are on a list
   of their own, so that the walks that look only at its registers and
   expressions do not pass the many stack slots it may be stored in. */
struct cselib_location {
  cselib_location *next;
  rtx loc;                      /* REG, (mem (value)) or an expression of VALUEs */
  rtx setting_insn;             /* the insn being scanned when added, or null */
};
struct cselib_value_list {
  cselib_value_list *next;
  struct cselib_val *value;
};
struct cselib_val {
  uint32_t number;              /* expression hash or sequence number; never 0 */
  int32_t unusual_index;        /* place on the shape index's unusual list, or -1 */
  union {
    rtx value_rtx;              /* (value:M) standing for this record */
    cselib_val *next_free;      /* while on the free list */
  };
  cselib_location *locations;   /* registers and expressions, newest first */
  cselib_location *mem_locs;    /* (mem (value)) ones, newest first */
  cselib_value_list *addresses; /* values of memory at this address */
  bool in_table;                /* entered in the value table */
  bool had_mem_location;        /* a memory location was attached to it */
  machine_mode mode;            /* the mode of value_rtx */
  rtx_code expression_code;     /* code of the location it was made from,
                                   UNKNOWN for register and memory values */
  /* The shape index of the value table (passes/cselib.cc): */
  bool indexed;          /* on the chain of its shape */
  bool shadowed;         /* a memory location may stand for another value */
  uint64_t shape;
  cselib_val *next_same_shape;
};

/* The record a VALUE rtx stands for. */
inline cselib_val *cselib_val_of(rtx value) { return (cselib_val *) value->fld[0].p; }

/* (mem:BLK (const_int 0)): invalidating it drops every memory location. */
extern rtx all_memory_rtx;

void cselib_setup(void);
void cselib_teardown(void);
void cselib_scan_insn(rtx insn);
/* The value of X now (MODE only for mode-less rtxes); made when CREATE. */
cselib_val *cselib_find_value(rtx x, machine_mode mode, int create);
/* X with every REG and MEM replaced by its VALUE rtx. */
rtx cselib_subst_to_values(rtx x);
int rtx_equal_for_cselib_p(rtx x, rtx y);
/* X contains a VALUE rtx (with ONLY_DEAD: of a value without locations). */
int mentions_value_p(rtx x, int only_dead);
int mentions_cselib_value_p(rtx x);
void cselib_invalidate_regno(int regno, machine_mode mode);
/* Values in the table without a location (for tests). */
int cselib_dead_value_count(void);

/* passes/reload.cc: reload (pass-sequence operations) */
/* Post-reload CSE and its cleanups. */
void post_reload_cleanup(void);

/* passes/postreload.cc, passes/postreload-combine.cc,
   passes/postreload-adds.cc: the cleanups after reload over hard
   registers; post_reload_cleanup (passes/postreload.cc) runs them. */
void reload_cse_scan(rtx first);
void reload_cse_simplify_insn(rtx insn);
int reload_cse_simplify_set_source(rtx set, rtx insn);
int reload_cse_simplify_operands(rtx insn);
int set_is_cselib_no_op_p(rtx set);
void replace_no_op_set(rtx insn, rtx value);
/* Folds constant-plus-register additions into the addresses that use
   them. */
void combine_register_offset_adds(void);
/* A store destination without its SUBREG; *OFFSET gets the hard-register
   offset the SUBREG selects (0 otherwise). */
rtx strip_stored_subreg(rtx dest, int *offset);
/* STORE is a SET of a whole register, not of a field or the low part. */
bool whole_register_set_p(rtx store);
/* Rewrites constant loads as additions to registers of known contents. */
void rewrite_constant_loads_as_adds(rtx first);

/* passes/regrename.cc: register renaming after reload.  Each block's
   hard-register references are split into def-use chains, and every
   chain that ends inside the block may move to another free register. */
/* One reference of a register inside a chain (on the pass's obstack). */
struct chain_reference {
  chain_reference *chain_link;  /* first reference: next chain of its list */
  chain_reference *use_link;    /* next reference of the chain, insn order */
  rtx insn;
  rtx *location;                /* where the REG stands, pattern or note */
  int32_t ref_class;            /* a replacement must be in this class */
  unsigned crosses_call : 1;    /* first reference: a call met while open */
};
enum chain_action {
  terminate_all_read, terminate_overlapping_read, terminate_write,
  terminate_dead, mark_read, mark_write
};
void run_register_renaming(void);
/* The block's closed chains, most recently closed first. */
chain_reference *collect_rename_chains(basic_block bb);
void scan_rtx(rtx insn, rtx *location, int cl, chain_action action, int direction);
void scan_address_operand(rtx insn, rtx *location, int cl, chain_action action,
                          machine_mode mode);
void scan_rtx_reg(rtx insn, rtx *location, int cl, chain_action action, int direction);
/* Adds to *SET every hard register live somewhere in CHAIN's range. */
void collect_conflicting_regs(basic_block bb, hard_reg_set *set, chain_reference *chain);
/* for_each_store callback: adds a stored REG's registers to the
   hard_reg_set DATA. */
void note_sets(rtx x, rtx store, void *data);
void clear_dead_regs(hard_reg_set *set, reg_note_kind kind, rtx notes);
void rewrite_chain_register(chain_reference *chain, int regno);
void dump_rename_chains(chain_reference *list);

/* passes/cprop-hard.cc: hard-register copy propagation after reload.
   Each block is walked forward keeping, for every hard register, the
   other registers that hold the same value; reads are rewritten to read
   the register that has held the value longest. */
struct value_chain_entry {
  int32_t mode;                 /* machine_mode of the value; VOID: none known */
  uint32_t oldest_regno;        /* head of the value's list */
  uint32_t next_regno;          /* next newer holder; -1 none */
};
struct block_value_table {
  value_chain_entry entries[FIRST_PSEUDO_REGISTER];
  uint32_t widest_value_count;  /* largest register count of a value recorded */
};
void propagate_hard_reg_copies(void);
/* True when it changed an insn. */
bool propagate_copies_in_block(basic_block bb, block_value_table *vd);
void reset_value_table(block_value_table *vd);
void forget_value_regno(unsigned regno, block_value_table *vd);
void forget_value(rtx x, block_value_table *vd);
void set_value_mode(unsigned regno, machine_mode mode, block_value_table *vd);
void record_register_copy(rtx dest, rtx src, block_value_table *vd);
/* A REG standing for REG's value in a register of class CL, or null. */
rtx oldest_equivalent_reg(int cl, rtx reg, block_value_table *vd);
bool substitute_oldest_reg(rtx *location, int cl, rtx insn, block_value_table *vd);
bool substitute_oldest_in_address(rtx *location, int cl, machine_mode mode, rtx insn,
                                  block_value_table *vd);
bool substitute_oldest_in_mem(rtx mem, rtx insn, block_value_table *vd);
bool mode_narrowing_ok_p(machine_mode old_mode, machine_mode new_mode);
/* A consistency dump of VD to the standard error stream. */
void print_value_chains(const block_value_table *vd);

/* passes/copy-shorten.cc: rewrites of register copies and extensions
   inside one block that shorten the life of one pseudo, called by the
   register-move pass; they keep the death notes and the per-register
   counters up to date by hand. */
/* For a copy DEST = SRC without a death note for SRC: makes SRC die at the
   copy by using DEST up to SRC's death; true when the death note moved. */
bool shorten_copy_source_life(rtx insn, rtx dest, rtx src);
/* For a copy DEST = SRC where SRC dies: when the block later copies DEST
   back into SRC as DEST dies, SRC takes DEST's place throughout. */
void fold_copy_back_pair(rtx insn, rtx dest, rtx src);
/* For DEST = EXTENSION (r), r set once by a load and dying here: the load
   produces the extended value and the extension becomes a copy. */
void widen_load_for_extension(rtx insn, rtx dest, rtx extension);

/* passes/reg-stack.cc: the model of the x87 register stack at one point
   of the insn stream and the edits on it.  Before the conversion a REG
   8-15 names a value (a virtual stack register); after it, REG 8 + d
   names st(d) at the moment the insn executes. */
enum { STACK_REG_COUNT = LAST_STACK_REG - FIRST_STACK_REG + 1 };

struct reg_stack_record {
  int32_t top;                  /* index of st(0) in order; -1 empty; -2 no layout yet */
  hard_reg_set live;            /* the stack registers live here */
  uint8_t order[STACK_REG_COUNT];   /* order[top] is st(0), order[0] the deepest */
};

/* The aux area of a block during the conversion. */
struct block_stack_info {
  reg_stack_record input_stack;
  reg_stack_record output_stack;
  hard_reg_set live_out;
  int32_t done;
  int32_t pending_predecessors; /* forward predecessors not yet converted */
};

enum stack_insert_place { PLACE_AFTER = 0, PLACE_BEFORE = 1 };

/* Per stack register (8 first) and mode: the shared REG every substituted
   operand is taken from (float and complex-float modes only). */
extern rtx stack_reg_rtx_cache[STACK_REG_COUNT][MAX_MACHINE_MODE];
extern rtx flags_reg_rtx;
/* Loaded into a stack register that is live but never set. */
extern rtx stack_fill_value;
/* The block being converted; null while edge code is built. */
extern basic_block current_stack_block;
/* By insn uid: 0 unknown, 1 mentions a stack register, 2 does not; null
   while absent. */
extern growable_array *stack_regs_mentioned_cache;

/* Makes stack_reg_rtx_cache, flags_reg_rtx and stack_fill_value. */
void make_reg_stack_globals(void);
int pattern_mentions_stack_reg(rtx x);
int stack_regs_mentioned(rtx insn);
rtx *strip_to_true_reg(rtx *location);
int get_hard_regnum(const reg_stack_record *regstack, rtx reg);
void replace_reg(rtx *location, int position);
void remove_regno_note(rtx insn, reg_note_kind kind, int regno);
void drop_reg_from_stack(reg_stack_record *regstack, int regno);
rtx emit_pop_insn(rtx insn, reg_stack_record *regstack, rtx reg, stack_insert_place place);
void emit_swap_insn(rtx insn, reg_stack_record *regstack, rtx reg);
void change_stack(rtx insn, reg_stack_record *old_stack, reg_stack_record *new_stack,
                  stack_insert_place place);
void straighten_stack_for_call(rtx insn, reg_stack_record *regstack);
void print_stack_record(FILE *stream, const reg_stack_record *regstack);

/* passes/reg-stack-subst.cc: one insn at a time into stack form; the
   record describes the stack before the insn and ends describing it after
   the insn and the pops emitted for it. */
void convert_insn_stack_regs(rtx insn, reg_stack_record *regstack);
void subst_stack_regs_pat(rtx insn, reg_stack_record *regstack, rtx pattern);
void move_for_stack_reg(rtx insn, reg_stack_record *regstack, rtx set);
void convert_stack_compare(rtx insn, reg_stack_record *regstack, rtx compare);
int swap_flags_user_conditions(rtx insn);
int swap_comparison_codes_in(rtx x);
rtx next_flags_user_in_block(rtx insn);

/* passes/reg-stack-asm.cc: asm statements with stack-register operands */
/* 1 when the asm can be converted; 0 after reporting its errors and
   turning it into (use (const_int 0)). */
int validate_asm_stack_operands(rtx insn);
int get_asm_operand_n_inputs(rtx pattern);
void subst_asm_stack_regs(rtx insn, reg_stack_record *regstack);

/* passes/reg-stack-pass.cc: the register-stack conversion pass */
/* Puts the function's x87 code into stack form (DUMP: the "stack" dump or
   null). */
void convert_register_stack(rtx insns, FILE *dump);
int convert_all_blocks(FILE *dump);
int set_up_entry_stacks(void);
void set_up_exit_stack(void);
rtx stack_return_value_reg(tree fndecl);
int convert_regs_from_block(FILE *dump, basic_block block);
int convert_regs_1(FILE *dump, basic_block block);
int compensate_edge(edge e, FILE *dump);
void record_label_references(rtx insn, rtx pattern);

/* passes/bb-reorder.cc: block reordering (pass-sequence operations) */
/* Reorders the basic blocks. */
void reorder_blocks_pass(void);

/* passes/graph.cc: graph dumps in the VCG language.  A graph file is
   BASE "." SUFFIX plus the format's extension; SUFFIX is the dump's
   "NN.name" (so a.c and "15.life" give a.c.15.life.vcg).  Under -dv. */
extern const char *const graph_extension_table[2];   /* by format: "", ".vcg" */
/* Creates the file with its header; "can't open %s" is fatal. */
void clean_graph_dump_file(const char *base, const char *suffix);
/* Appends the function whose insn chain starts at FIRST (nothing while
   no basic-block array exists). */
void write_graph_dump_of_function(const char *base, const char *suffix, rtx first);
/* Closes the file's outer graph. */
void finish_graph_dump_file(const char *base, const char *suffix);

/* passes/profile-files.cc: the number of instrumented arcs of the file */
int64_t instrumented_arc_count(void);

/* passes/verify-rtl.cc: the RTL verifier that the pass sequence runs after
   every pass in the checking build and under ZORB_VERIFY. */
/* The blocks (when there are any) against the chain from FIRST: null when
   they agree, else what is wrong. */
const char *cfg_chain_problem(rtx first);
/* The whole check after PASS: the chain, every insn recognised once the
   virtual registers are instantiated (after reload also within its strict
   constraints, with no pseudo left), the blocks against the chain.  A
   failure is an internal error naming PASS.  The check changes nothing:
   the code is the same with it or without it. */
void verify_function_rtl_after(const char *pass, rtx first, rtx last);

/* passes/split.cc: splitting, and the splitting pass */
/* Splits TRIAL (whose pattern is PATTERN) by the machine description's
   splitters; the first new insn, or with LAST the last one. */
rtx try_split(rtx pattern, rtx trial, int last);
/* Splits INSN (after reload a no-op move becomes a deleted note instead);
   the last new insn, or null when nothing changed. */
rtx split_one_insn(rtx insn);
/* Splits the insns of every basic block; with UPDATE_LIFE the life
   information of the changed blocks is brought up to date.  True when
   an insn was split. */
bool split_all_insns(int update_life);
/* Splits every insn of the current chain, with no block or life update. */
void split_insns_in_chain(void);

/* passes/peephole2.cc: the peephole2 pass */
/* Slides the window backwards through every basic block and puts the
   matcher's replacements in place; STREAM is not used. */
void peephole2_optimize(FILE *stream);
/* A replaced call's usage list and carried notes go to the replacement's
   call. */
void peep2_carry_call_info(rtx old_call, rtx replacement);

/* passes/target-pass-services.cc: the passes' services to the target
   below them, which the toplevel installs as target_passes. */
extern const target_pass_services target_pass_services_record;

#endif
