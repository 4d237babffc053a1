/* passes/passes.h: interface of the RTL passes: control flow and liveness,
   register allocation, reload and the optimisation passes.  Sections
   follow the source files. */
#ifndef ZORB_PASSES_H
#define ZORB_PASSES_H

#include "support/support.h"
#include "rtl/rtl.h"
#include "config/i386/i386.h"

/* passes/cfg.cc: basic blocks and edges, their storage and recycling,
   aux areas and the edge summary of the dumps. */
struct edge_record;
struct basic_block_record;
typedef edge_record *edge;
typedef basic_block_record *basic_block;
typedef bitmap *register_set;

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

inline basic_block basic_block_at(int index)
{
  return *(basic_block *) growable_array_at(basic_block_info, index);
}
inline void set_basic_block_at(int index, basic_block bb)
{
  *(basic_block *) growable_array_at(basic_block_info, index) = bb;
}

void reset_cfg_storage(void);
basic_block new_block_record(void);
void recycle_block(basic_block bb);
void unlist_block(basic_block bb);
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
rtx delete_insn(rtx insn);
void delete_insn_range(rtx first, rtx last);
bool removable_note_p(rtx note);
bool removable_label_p(rtx label);
basic_block install_block(int index, rtx first, rtx last, rtx note);
basic_block insert_new_block(int index, rtx first, rtx last);
int empty_block_and_detach(basic_block bb);
int delete_block_and_insns(basic_block bb);
void map_insns_to_blocks(int limit);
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

/* passes/cfg-build.cc: building the graph from the insn chain */
bool inside_basic_block_p(rtx insn);
bool control_flow_insn_p(rtx insn);
int count_blocks_in_chain(rtx first);
void find_basic_blocks_1(rtx first);
void make_label_edge(bitvec **cache, basic_block bb, rtx label, int flags);
void add_handler_edges(bitvec **cache, basic_block bb, rtx insn);
rtx collect_label_notes(rtx sequence, rtx list);
void make_edges(rtx label_list, int min, int max, int update);
void build_basic_blocks(rtx first);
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

/* passes/jump-predicates.cc: jumps classified by the shape of their
   pattern. */
int unconditional_label_jump_p(rtx insn);
int jump_through_table_p(rtx insn);
int bare_jump_p(rtx insn);
int jump_inside_parallel_p(rtx insn);
rtx jump_pc_set(rtx insn);
int unconditional_jump_p(rtx insn);
int conditional_jump_p(rtx insn);
rtx jump_target_label_ref(rtx insn);
int jump_returns_p(rtx insn);
int pure_jump_p(rtx insn);
/* The jump table after LABEL (notes skipped), or null. */
rtx jump_table_after_label(rtx label);

/* passes/compare-codes.cc: the algebra of comparison codes */
rtx_code reverse_condition(rtx_code code);
rtx_code reverse_condition_maybe_unordered(rtx_code code);
/* The comparison true exactly when CODE is false, for the integer codes
   and ORDERED/UNORDERED; UNKNOWN for the others (no internal error). */
rtx_code reverse_integer_condition(rtx_code code);
rtx_code swap_condition(rtx_code code);
rtx_code unsigned_condition(rtx_code code);
rtx_code signed_condition(rtx_code code);
int comparison_implies_p(rtx_code code1, rtx_code code2);
rtx_code opposite_comparison_code_for_operands(rtx_code code, rtx op0, rtx op1,
                                               rtx insn);
rtx_code opposite_comparison_code(rtx comparison, rtx insn);

/* passes/jump.cc: jump labels and jump utilities */
void recompute_jump_labels(rtx first);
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
int effective_regno(rtx x);
int reg_or_subregno(rtx x);
int rtx_renumbered_equal_p(rtx x, rtx y);
rtx skip_deleted_insns(rtx insn);
rtx follow_jump_chain(rtx label);
void delete_with_feeding_computations(rtx insn);
void delete_pc_setter(rtx insn);

/* passes/jump-tidy.cc: chain tidying by the jump pass */
void delete_barrier(rtx insn);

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

/* The propagation flags of analyse_register_liveness. */
enum life_flag_bits {
  life_death_notes = 1,               /* REG_DEAD and REG_UNUSED notes */
  life_log_links = 2,
  life_register_statistics = 4,
  life_delete_dead_insns = 8,
  life_scan_dead_code = 16,
  life_allow_cfg_changes = 32,
  life_track_next_uses = 64,
  life_all_propagation = 127,         /* every flag from 1 to 64 */
  life_note_equivalence_uses = 128
};

/* passes/regs.cc: the hard registers as allocation sees them: fixed,
   call-used and global registers, the register classes and the tables
   derived from them at start-up, move costs. */
typedef uint64_t hard_reg_set;        /* bit n: hard register n */
constexpr int32_t impossible_move_cost = 65536;

extern unsigned char fixed_register_flags[FIRST_PSEUDO_REGISTER];
extern unsigned char call_used_register_flags[FIRST_PSEUDO_REGISTER];
extern unsigned char call_fixed_register_flags[FIRST_PSEUDO_REGISTER];
extern unsigned char global_register_flags[FIRST_PSEUDO_REGISTER];
extern hard_reg_set fixed_register_set;
extern hard_reg_set call_used_register_set;
extern hard_reg_set call_fixed_register_set;
extern hard_reg_set call_clobbered_set;
extern hard_reg_set likely_spilled_set;
extern int non_fixed_register_count;
extern int inverse_alloc_order[FIRST_PSEUDO_REGISTER];

extern hard_reg_set class_contents[LIM_REG_CLASSES];
extern unsigned class_size[LIM_REG_CLASSES];
/* Row j: the classes inside class j, in increasing order, ended by
   LIM_REG_CLASSES. */
extern int subclass_lists[LIM_REG_CLASSES][LIM_REG_CLASSES];
extern reg_class class_subunion[LIM_REG_CLASSES][LIM_REG_CLASSES];
extern reg_class class_superunion[LIM_REG_CLASSES][LIM_REG_CLASSES];
extern unsigned char class_fits_mode[LIM_REG_CLASSES][MAX_MACHINE_MODE];
/* Indexed [mode][source class][destination class]. */
extern int32_t move_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
extern int32_t move_in_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
extern int32_t move_out_cost_table[MAX_MACHINE_MODE][LIM_REG_CLASSES][LIM_REG_CLASSES];
extern machine_mode register_raw_mode[FIRST_PSEUDO_REGISTER];
extern int global_register_vars_closed;

/* Before the options: the target's start-up values. */
void load_target_register_tables(void);
/* -ffixed-NAME (1, 1), -fcall-used-NAME (0, 1), -fcall-saved-NAME (0, 0). */
void set_register_usage_by_name(const char *name, int fixed, int call_used);
/* After the options: every derived table and the raw modes. */
void register_info_init(void);
void derive_register_tables(void);
void reserve_global_register(int regno);
int reg_class_contained_p(reg_class c1, reg_class c2);
int reg_classes_overlap_p(reg_class c1, reg_class c2);
int class_max_registers(reg_class c, machine_mode mode);
machine_mode widest_mode_for_hard_reg(int regno, int count);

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
/* Hard register of each pseudo, -1 none; null until allocation publishes
   it. */
extern int16_t *assigned_hard_reg;
/* Two bytes per register: preferred and alternate class. */
extern unsigned char *preference_buffer;
extern unsigned char *class_preferences;   /* null before the first pass */
extern uint64_t register_info_capacity;
extern uint64_t register_info_count;
extern int widest_parallel;
/* One more than the highest register number, as liveness last set it. */
extern int register_count;

/* The record of REGNO, which must lie below register_info_count. */
reg_info_record *reg_info(uint64_t regno);
void grow_register_info(uint64_t count, int fresh, int publish_renumber);
void release_register_info(void);
/* Rebuilds the use and set counts of registers 0 .. COUNT - 1. */
void scan_register_uses(rtx first, uint64_t count, int flag);
/* Scans FIRST up to END for registers from FIRST_NEW_REGNO on. */
void rescan_register_uses(rtx first, rtx end, int first_new_regno);
/* Frees the register sets the bitmap code keeps for reuse. */
void drop_register_set_cache(void);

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

/* ORs into TO the members of SET below the first pseudo. */
void hard_regs_from_regset(hard_reg_set *to, register_set set);
/* Adds REG and, for a hard register, every register of its span. */
void mark_reg(rtx reg, register_set set);
/* Clears the life statistics of every register of the function's current
   register count, growing the per-register information to it. */
void reset_register_life_statistics(void);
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
void verify_local_live_at_start(register_set fresh, basic_block bb);
void verify_wide_reg(int regno, basic_block bb);
/* Turns every no-op move of the blocks into a deleted note in place. */
void erase_noop_moves(rtx first, int unused);
/* Deletes each jump table whose label nothing but its preserve mark
   keeps, with the label. */
void remove_dead_jump_tables(void);
/* Without KEEP_HEAD_END: drops every edge and the block table, and the
   entry and exit blocks' live sets. */
void release_block_arrays(int keep_head_end);

/* passes/flow-insn.cc: backward life propagation through one block */
/* Whether each hard register is used somewhere in the function. */
extern unsigned char hard_reg_ever_live[FIRST_PSEUDO_REGISTER];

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

/* passes/alias.cc: alias sets.  A set is a positive number from
   allocate_alias_set; 0 conflicts with every set; without
   -fstrict-aliasing every set is 0. */
struct alias_set_record {
  int64_t set;
  splay_map *subsets;           /* keys: the subset numbers; no values */
  int has_zero_subset;          /* set 0 (or a set holding it) is a subset */
};
/* Every record by set number; made by alias_analysis_init_once. */
extern splay_map *alias_set_records;
extern int64_t varargs_alias_set, frame_alias_set;   /* -1 until first use */
int64_t allocate_alias_set(void);
int64_t alias_set_for_varargs(void);
int64_t alias_set_for_frame(void);
/* The set of a type, or of the memory an expression refers to. */
int64_t alias_set_of_tree(tree t);
void record_alias_subset(int64_t superset, int64_t subset);
void record_component_alias_subsets(tree type);
int alias_sets_may_conflict_p(int64_t a, int64_t b);
int mem_alias_sets_disjoint_p(rtx mem1, rtx mem2);
/* Whether objects of the two types (either may be null) given the same
   memory must be taken to conflict. */
int types_must_conflict_p(tree t1, tree t2);
int type_has_readonly_fields_p(tree type);
int component_ref_addressable_p(tree t);
/* The one declaration a pointer-valued expression is based on, or null. */
tree find_pointer_base_decl(tree t);
alias_set_record *lookup_alias_set_record(int64_t set);
/* At start-up: the argument registers and the record map. */
void alias_analysis_init_once(void);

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

/* passes/costs.cc: costs in quarter-insn units (4: one ordinary insn) by
   the tuned processor's cost record.  The probe register of the
   expansion costs (number 10000) indexes no per-register table here. */
int expression_cost_estimate(rtx x, rtx_code outer);
/* -1 for an ADDRESSOF of a REG, 1000 for an address MODE does not allow. */
int address_cost_estimate(rtx x, machine_mode mode);
/* A CSE table element: twice the estimate; a low-part SUBREG of a REG 0. */
int element_cost(rtx x, rtx_code outer);
/* INT_MAX when a non-fixed hard register is kept alive. */
int register_pressure_cost(rtx x);
/* Negative when (CA, RA) is preferred, positive when (CB, RB) is. */
int compare_cost_pairs(int ca, int ra, int cb, int rb);
/* walk_rtx_tree callback: adds each REG's number to the bitmap DATA. */
int add_register_to_set(rtx *location, void *data);

/* passes/regalloc.cc: register allocation's map from pseudo to hard
   register (-1: none); null until allocation has run. */
extern int *reg_renumber;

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

int strict_address_valid_p(machine_mode mode, rtx address);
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
/* 0 the operands differ, 1 they match, 2 they match with Y a pre-increment,
   pre-decrement or pre-modify of what X holds. */
int operands_match_p(rtx x, rtx y);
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
extern int frame_pointer_required;

/* passes/flow.cc: liveness: the hard registers used somewhere in the
   current function (one byte each). */
/* Is the function costlier than LIMIT insns per basic block? */
int expensive_function_p(int limit);

/* passes/combine.cc: the low part of a constant or a MEM, emitting nothing */
rtx lowpart_if_representable(machine_mode mode, rtx x);

/* passes/cfg-bitvec.cc: combinations of ARRAY[n] over the successor or
   predecessor blocks n of block BLOCK, leaving out the exit (entry) block. */
void bitvec_intersect_succs(bitvec *to, bitvec **array, int block);
void bitvec_intersect_preds(bitvec *to, bitvec **array, int block);
void bitvec_union_succs(bitvec *to, bitvec **array, int block);
void bitvec_union_preds(bitvec *to, bitvec **array, int block);

/* passes/flow.cc: liveness (pass-sequence operations) */
/* Resets the liveness state for a new function. */
void reset_flow_state(void);
/* The return-type and noreturn warnings. */
void warn_about_function_return(void);
/* Marks a function const or pure when its body shows it. */
void detect_constant_function(void);
/* Register liveness to a fixed point with its notes (FLAGS: the life_*
   bits). */
void analyse_register_liveness(int flags);
/* Initialises partly set registers; non-zero when it emitted insns. */
int fix_uninitialised_subregs(void);
/* Recounts register uses, weighted for size or speed. */
void recompute_register_usage(int for_size);
/* Writes the register and block summary into the open dump. */
void write_register_and_block_summary(void);

/* passes/jump.cc: the jump utilities (pass-sequence operations) */
/* Copies loop exit tests to the loops' ends. */
void duplicate_loop_headers(void);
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

/* passes/predict.cc: branch prediction (pass-sequence operations) */
/* Turns __builtin_expect notes into branch probabilities. */
void expected_value_to_br_prob(void);
/* Guesses branch probabilities by the static heuristics. */
void apply_static_branch_heuristics(void);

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
/* Propagates constants in SSA form. */
void run_ssa_constant_propagation(void);
/* Removes dead code in SSA form. */
void ssa_eliminate_dead_code(void);
/* Converts the function out of SSA form. */
void convert_from_ssa(void);

/* passes/ifcvt.cc: if-conversion (pass-sequence operations) */
/* Converts branches into conditional code. */
void run_if_conversion(int after_combine);

/* passes/gcse.cc: global CSE (pass-sequence operations) */
/* Deletes null-pointer checks that cannot fail. */
void remove_redundant_null_checks(void);
/* Global CSE; non-zero when it changed something. */
int run_global_cse(void);

/* passes/cse.cc: CSE (pass-sequence operations) */
/* Common-subexpression elimination; non-zero when jumps need cleaning. */
int run_cse_pass(int after_loop);
/* Deletes insns whose results are never used. */
void sweep_dead_insns(void);

/* passes/loop.cc: the loop optimiser (pass-sequence operations) */
/* The loop optimiser (FLAGS: unroll 1, prefetch 4, rerun 8, after 2). */
void loop_optimize(int flags);

/* passes/profile.cc: arc profiling (pass-sequence operations) */
/* Arc profiling and branch probabilities from counts. */
void branch_prob(void);
/* Opens the arc-profiling files. */
void profile_files_open(void);
/* Closes the arc-profiling files. */
void profile_files_close(void);
/* Writes the profiler's constructor. */
void emit_profiler_constructor(void);

/* passes/combine.cc: the combiner (pass-sequence operations) */
/* Instruction combination; non-zero when jumps need rebuilding. */
int run_combine_pass(void);
/* Writes the combiner's statistics into the open dump. */
void write_combine_statistics(void);

/* passes/regmove.cc: the register-move pass (pass-sequence operations) */
/* The register-move pass. */
void run_regmove_pass(void);
/* Merges adjacent stack-pointer adjustments. */
void merge_stack_adjustments(void);

/* passes/mode-switching.cc: mode switching (pass-sequence operations) */
/* Mode switching; non-zero when liveness is left up to date. */
int optimize_mode_switching(void);

/* passes/sched.cc: the scheduler (pass-sequence operations) */
/* Instruction scheduling. */
void schedule_insns(void);

/* passes/local-alloc.cc: local allocation */
/* A pseudo living across calls got a call-clobbered register (caller
   saves); cleared per function. */
extern int call_saves_required;
/* Block-local allocation; non-zero (recorded_label_ref) when the jump
   labels must be rebuilt. */
int run_local_allocation(void);
/* ";; Register %d in %d." for every pseudo given a hard register. */
void print_local_allocation(FILE *dump);

/* passes/local-alloc-equiv.cc: register equivalences */
/* Set when a recorded equivalence is a label address. */
extern int recorded_label_ref;
/* REG_EQUIV notes for pseudos equal to a constant or unchanging memory all
   their life; substitutes or moves single-use settings when optimising. */
void update_equiv_regs(void);
/* X is a constant, the frame or argument pointer, or one of them plus a
   constant: its value is the same everywhere in the function. */
bool invariant_in_function_p(rtx x);

/* passes/global.cc: global allocation (pass-sequence operations) */
/* Global allocation and reload; non-zero when reload failed. */
int global_alloc(void);
/* Writes the register dispositions into the open dump. */
void print_register_dispositions(void);

/* passes/insn-chain.cc: the insn chain reload walks */
struct insn_chain {
  insn_chain *next;             /* null at the end */
  insn_chain *prev;             /* null for the first entry */
  insn_chain *next_needing_reload;
  int32_t block;                /* its block; between blocks: the next one */
  rtx insn;                     /* an insn or a label */
  register_set live_across;     /* live before the insn, not dying in it */
  register_set died_or_set;     /* dying in, stored by or unused after it */
  void *saved_reloads;          /* reload's copy of the insn's records */
  int32_t saved_reload_count;
  hard_reg_set spill_regs_used;
  uint8_t flags;                /* the insn_chain_* bits */
};

enum insn_chain_flag_bits {
  insn_chain_needs_reload = 1,
  insn_chain_needs_operand_change = 2,
  insn_chain_needs_elimination = 4,
  insn_chain_caller_save_insn = 8
};

extern insn_chain *insn_chain_head;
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

/* passes/cselib.cc, passes/cselib-scan.cc: value numbering over a
   straight run of insns.  A user calls cselib_setup, then for each insn in
   order any lookups followed by cselib_scan_insn, then cselib_teardown.
   Code labels forget everything. */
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
  union {
    rtx value_rtx;              /* (value:M) standing for this record */
    cselib_val *next_free;      /* while on the free list */
  };
  cselib_location *locations;   /* newest first */
  cselib_value_list *addresses; /* values of memory at this address */
  bool in_table;                /* entered in the value table */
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
/* Reload; non-zero when it failed. */
int reload(int global);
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

/* passes/regrename.cc: register renaming (pass-sequence operations) */
/* Register renaming. */
void run_register_renaming(void);
/* Hard-register copy propagation. */
void propagate_hard_reg_copies(void);

/* passes/reg-stack.cc: the x87 stack conversion (pass-sequence operations) */
/* Converts x87 register references into stack form. */
void convert_register_stack(void);

/* passes/bb-reorder.cc: block reordering (pass-sequence operations) */
/* Reorders the basic blocks. */
void reorder_blocks_pass(void);

/* passes/graph.cc: graph dumps (pass-sequence operations) */
/* Starts the graph file of dump DUMP. */
void clear_graph_file(int dump);
/* Writes the current function into the graph file of dump DUMP. */
void write_graph_function(int dump);
/* Ends the graph file of dump DUMP. */
void finish_graph_file(int dump);

/* passes/profile.cc: the number of instrumented arcs of the file
   (declared by E8; passes/stand-ins.cc until arc profiling exists) */
int64_t instrumented_arc_count(void);

#endif
