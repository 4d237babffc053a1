/* Tests of the per-function pass sequence: the order of its steps with
   every later subsystem stood in by a recorder, the branches that stop
   it, the numbered dump files and their "w" then "a" rule. */
#include "toplevel/toplevel.h"
#include "rtl/rtl.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> calls;
int64_t answers[compile_step_count];

template <int N> int64_t record_step(tree, int64_t argument)
{
  calls.push_back(std::string(compile_step_table[N].name) + "("
                  + std::to_string(argument) + ")");
  return answers[N];
}

template <size_t... N> void install_recorders(std::index_sequence<N...>)
{
  ((compile_step_table[N].run = record_step<(int) N>), ...);
}

void remove_all_steps()
{
  for (compile_step_entry &e : compile_step_table)
    e.run = nullptr;
}

/* The RTL a defined function has: a MEM of a SYMBOL_REF. */
rtx function_rtl(const char *name)
{
  rtx symbol = alloc_rtx_node(SYMBOL_REF);
  symbol->mode = DImode;
  symbol_name(symbol) = name;
  rtx mem = alloc_rtx_node(MEM);
  mem->mode = QImode;
  mem_address(mem) = symbol;
  mem_attrs(mem) = nullptr;
  return mem;
}

tree function_decl(const char *name)
{
  tree type = function_type_of(int_type(), nullptr);
  tree decl = make_decl_node(FUNCTION_DECL, id(name), type);
  decl->decl.rtl = function_rtl(name);
  return decl;
}

std::string read_file(const std::string &name)
{
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool file_exists(const std::string &name)
{
  return std::ifstream(name).good();
}

/* Position of the first call equal to TEXT at or after FROM; npos-like -1. */
long find_call(const std::string &text, long from = 0)
{
  for (size_t i = (size_t) from; i < calls.size(); i++)
    if (calls[i] == text)
      return (long) i;
  return -1;
}

struct PassSequence : TreeTest {
  char directory[64];
  void SetUp() override
  {
    TreeTest::SetUp();
    calls.clear();
    std::fill(std::begin(answers), std::end(answers), 0);
    install_recorders(std::make_index_sequence<compile_step_count>());
    inline_refusal_reason_hook = nullptr;
    for (pass_dump_entry &d : pass_dump_table)
      d.enabled = d.opened = 0;
    strcpy(directory, "/tmp/zorb-passes-XXXXXX");
    ASSERT_TRUE(mkdtemp(directory));
    static std::string base;
    base = std::string(directory) + "/foo.c";
    dump_name_base = base.c_str();
    set_level(0);
    global_diagnostic_record.buffer.state.error_count = 0;
    global_diagnostic_record.buffer.state.sorry_count = 0;
  }
  void TearDown() override
  {
    remove_all_steps();
    for (pass_dump_entry &d : pass_dump_table)
      d.enabled = d.opened = 0;
    std::string command = std::string("rm -rf ") + directory;
    (void) !system(command.c_str());
  }
  /* The level and the flags it implies, as far as the sequence reads them. */
  static void set_level(int level)
  {
    optimization_level = level;
    int on = level >= 2;
    flag_optimize_sibling_calls = flag_cse_follow_jumps = flag_cse_skip_blocks = on;
    flag_gcse = flag_expensive_optimizations = flag_rerun_cse_after_loop = on;
    flag_rerun_loop_opt = flag_delete_null_pointer_checks = flag_regmove = on;
    flag_schedule_insns = flag_schedule_insns_after_reload = flag_reorder_blocks = on;
    flag_peephole2 = flag_cprop_registers = on;
    flag_thread_jumps = flag_guess_branch_prob = level >= 1;
    flag_rename_registers = flag_ssa = flag_inline_functions = 0;
    flag_unroll_loops = flag_prefetch_loop_arrays = flag_pic = 0;
    flag_profile_arcs = flag_test_coverage = flag_branch_probabilities = 0;
    warn_return_type = warn_uninitialized = extra_warnings_flag = 0;
    warn_inline = warn_disabled_optimization = 0;
    dump_and_exit_flag = flag_syntax_only = 0;
    flag_keep_inline_functions = 0;
    no_inline_flag = 0;
    optimizing_for_size = 0;
    debug_format_kind = 0;
  }
  std::string dump_name(int n)
  {
    char buffer[32];
    snprintf(buffer, sizeof buffer, ".%02d.%s", n, pass_dump_table[n].suffix);
    return std::string(dump_name_base) + buffer;
  }
};

TEST_F(PassSequence, UnoptimizedFunctionRunsTheFixedOrder)
{
  answers[step_optimize_mode_switching] = 0;
  rest_of_compilation(function_decl("f"));
  const std::vector<std::string> expected = {
    "blocks_attached_when_made(0)", "attach_blocks_to_notes(0)", "reset_flow_state(0)",
    "finish_eh_region_notes(0)",
    "remove_unnecessary_notes(0)", "rebuild_block_tree(0)",
    "reset_function_compile_state(0)", "drop_hard_subreg_sets(0)",
    "collect_eh_handler_labels(0)", "exceptions_enabled(0)",
    "emit_entry_value_copies(0)", "unshare_function_rtl(0)",
    "instantiate_virtual_registers(0)",
    "expected_value_to_br_prob(0)", "scan_register_uses(0)", "recompute_jump_labels(0)",
    "build_basic_blocks(0)", "tidy_control_flow_graph(16)", "release_insn_block_map(0)",
    "duplicate_loop_headers(0)", "remove_repeated_line_notes(0)",
    "renumber_insn_uids(0)",
    "purge_addressof(0)", "scan_register_uses(1)",
    "reset_class_costs(0)",
    "build_basic_blocks(0)", "tidy_control_flow_graph(0)",
    "warn_about_function_return(0)", "detect_constant_function(0)",
    "analyse_register_liveness(127)",
    "split_all_insns(1)", "optimize_mode_switching(0)",
    "is_leaf_function(0)", "recompute_register_usage(1)", "grow_register_info(0)",
    "assign_entry_value_homes(0)", "compute_register_class_preferences(0)",
    "run_local_allocation(0)", "build_insn_chain(0)", "reload(0)",
    "tidy_control_flow_graph(0)", "thread_prologue_and_epilogue_insns(0)",
    "count_basic_blocks(0)",
    "convert_register_stack(0)",
    "compute_label_alignments(0)", "release_insn_block_map(0)",
    "remove_repeated_line_notes(0)", "tidy_barriers(0)",
    "prepare_eh_ranges_for_output(0)", "shorten_branches(0)", "function_never_throws(0)",
    "open_function_in_asm(0)", "write_function_prologue(0)", "write_function_insns(0)",
    "write_function_epilogue(0)", "close_function_in_asm(0)",
    "write_function_exception_table(0)", "release_block_arrays(0)",
    "drop_register_set_cache(0)", "debug_function_end(0)",
    "release_insn_lengths(0)", "clear_real_constant_chain(0)", "reset_temp_slots(0)",
    "release_block_arrays(0)", "release_insn_block_map(0)",
    "forbid_volatile_mem_operands(0)", "free_function_parse_data(0)",
    "free_function_compile_data(0)",
  };
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(no_new_pseudos, 0);
  EXPECT_EQ(after_second_flow, 0);
}

TEST_F(PassSequence, OptimizedFunctionRunsThePassesInOrder)
{
  set_level(2);
  tree decl = function_decl("f");
  rest_of_compilation(decl);
  const char *order[] = {
    "run_sibling_call_pass(0)", "tidy_control_flow_graph(17)", "run_if_conversion(0)",
    "remove_redundant_null_checks(0)", "run_cse_pass(0)", "purge_addressof(0)",
    "run_global_cse(0)", "loop_optimize(8)", "loop_optimize(2)", "run_cse_pass(1)",
    "reset_class_costs(0)", "tidy_control_flow_graph(65)", "flow_loops_find(1)",
    "apply_static_branch_heuristics(0)", "analyse_register_liveness(127)",
    "run_combine_pass(0)", "run_if_conversion(1)", "run_regmove_pass(0)",
    "split_all_insns(1)", "schedule_insns(0)", "is_leaf_function(0)",
    "run_local_allocation(0)", "global_alloc(0)", "post_reload_cleanup(0)",
    "split_all_insns(0)", "thread_prologue_and_epilogue_insns(0)",
    "tidy_control_flow_graph(3)", "merge_stack_adjustments(0)",
    "peephole2_optimize(0)", "propagate_hard_reg_copies(0)", "run_if_conversion(1)",
    "schedule_insns(0)", "convert_register_stack(0)", "tidy_control_flow_graph(5)",
    "reorder_blocks_pass(0)", "write_function_insns(2)", "free_function_compile_data(0)",
  };
  long at = 0;
  for (const char *call : order) {
    long found = find_call(call, at);
    EXPECT_GE(found, 0) << call << " after position " << at;
    if (found >= 0)
      at = found + 1;
  }
  EXPECT_EQ(find_call("reload(0)"), -1);
  EXPECT_EQ(find_call("build_insn_chain(0)"), -1);
  EXPECT_TRUE(decl->f.asm_written_flag);
}

TEST_F(PassSequence, CountedErrorSkipsThePassesButReleasesTheFunction)
{
  global_diagnostic_record.buffer.state.sorry_count = 1;
  tree decl = function_decl("f");
  rest_of_compilation(decl);
  global_diagnostic_record.buffer.state.sorry_count = 0;
  EXPECT_EQ(find_call("expected_value_to_br_prob(0)"), -1);
  EXPECT_EQ(find_call("write_function_insns(0)"), -1);
  EXPECT_GE(find_call("free_function_compile_data(0)"), 0);
  EXPECT_TRUE(decl->f.asm_written_flag);
}

TEST_F(PassSequence, FailedReloadSkipsFinal)
{
  answers[step_reload] = 1;
  rest_of_compilation(function_decl("f"));
  EXPECT_GE(find_call("reload(0)"), 0);
  EXPECT_EQ(find_call("thread_prologue_and_epilogue_insns(0)"), -1);
  EXPECT_EQ(find_call("write_function_insns(0)"), -1);
  EXPECT_GE(find_call("release_insn_lengths(0)"), 0);
}

TEST_F(PassSequence, UnreferencedStaticInlineFunctionIsDeferred)
{
  set_level(2);
  tree decl = function_decl("g");
  decl->decl.inline_flag = 1;
  decl->decl.assembler_name = id("g");
  rest_of_compilation(decl);
  EXPECT_TRUE(decl->decl.defer_output_flag);
  EXPECT_GE(find_call("save_for_inline(0)"), 0);
  EXPECT_EQ(find_call("expected_value_to_br_prob(0)"), -1);
  EXPECT_EQ(find_call("free_function_compile_data(0)"), -1);
  EXPECT_FALSE(decl->f.asm_written_flag);
}

TEST_F(PassSequence, InlinableFunctionIsSavedAsInlinable)
{
  set_level(2);
  inline_refusal_reason_hook = [](tree) -> const char * { return nullptr; };
  tree decl = function_decl("h");
  decl->decl.inline_flag = 1;
  decl->f.public_flag = 1;
  rest_of_compilation(decl);
  EXPECT_TRUE(decl->decl.defer_output_flag);
  EXPECT_GE(find_call("save_for_inline(1)"), 0);
}

TEST_F(PassSequence, RefusedInlineGivesTheReasonUnderWinline)
{
  set_level(2);
  warn_inline = 1;
  inline_refusal_reason_hook = [](tree) -> const char * { return "function `%s' cannot be inline"; };
  tree decl = function_decl("k");
  decl->decl.inline_flag = 1;
  decl->f.public_flag = 1;
  testing::internal::CaptureStderr();
  rest_of_compilation(decl);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("warning: function `k' cannot be inline"), std::string::npos) << err;
  EXPECT_GE(find_call("write_function_insns(2)"), 0);
}

TEST_F(PassSequence, NestedInExternalInlineFunctionDropsTheBody)
{
  tree outer = function_decl("outer");
  outer->decl.inline_flag = outer->decl.external_flag = 1;
  tree decl = function_decl("inner");
  decl->decl.context = outer;
  decl->decl.initial = error_mark_node();
  rest_of_compilation(decl);
  EXPECT_EQ(decl->decl.initial, nullptr);
  EXPECT_EQ(find_call("finish_eh_region_notes(0)"), -1);
  EXPECT_GE(find_call("free_function_parse_data(0)"), 0);
}

TEST_F(PassSequence, DumpAndExitStopsAfterTheRtlDump)
{
  dump_and_exit_flag = 1;
  pass_dump_table[0].enabled = pass_dump_table[3].enabled = 1;
  rest_of_compilation(function_decl("f"));
  EXPECT_EQ(read_file(dump_name(0)), "\n;; Function f\n\n");
  EXPECT_FALSE(file_exists(dump_name(3)));
  EXPECT_EQ(find_call("unshare_function_rtl(0)"), -1);
}

TEST_F(PassSequence, DumpAndExitWithReturnTypeWarningsRunsUpToJump)
{
  dump_and_exit_flag = 1;
  warn_return_type = 1;
  pass_dump_table[3].enabled = 1;
  rest_of_compilation(function_decl("f"));
  EXPECT_EQ(read_file(dump_name(3)), "\n;; Function f\n\n");
  EXPECT_GE(find_call("duplicate_loop_headers(0)"), 0);
  EXPECT_EQ(find_call("renumber_insn_uids(0)"), -1);
  EXPECT_EQ(find_call("write_function_insns(0)"), -1);
}

TEST_F(PassSequence, CseDumpNeedsOptimization)
{
  pass_dump_table[8].enabled = pass_dump_table[3].enabled = 1;
  rest_of_compilation(function_decl("f"));
  EXPECT_TRUE(file_exists(dump_name(3)));
  EXPECT_FALSE(file_exists(dump_name(8)));
}

TEST_F(PassSequence, MissingSubsystemsWriteNoDumpButTheRtlOne)
{
  remove_all_steps();
  set_level(2);
  for (pass_dump_entry &d : pass_dump_table)
    d.enabled = 1;
  tree decl = function_decl("f");
  rest_of_compilation(decl);
  EXPECT_TRUE(file_exists(dump_name(0)));
  for (int n = 1; n < PASS_DUMP_COUNT; n++)
    EXPECT_FALSE(file_exists(dump_name(n))) << dump_name(n);
  EXPECT_TRUE(decl->f.asm_written_flag);
}

/* (blocks, edges, tidy argument, warned) */
struct crossjump_case { int64_t blocks, edges; int tidy; bool warned; };

TEST_F(PassSequence, CrossjumpLimit)
{
  const crossjump_case cases[] = {
    {1001, 1001 * 20, 1, true},
    {1001, 1001 * 20 - 1, 3, false},
    {1000, 1000 * 40, 3, false},
  };
  for (const crossjump_case &c : cases) {
    calls.clear();
    set_level(2);
    warn_disabled_optimization = 1;
    answers[step_count_basic_blocks] = c.blocks;
    answers[step_count_edges] = c.edges;
    testing::internal::CaptureStderr();
    rest_of_compilation(function_decl("f"));
    std::string err = testing::internal::GetCapturedStderr();
    long at = find_call("count_edges(0)");
    if (c.blocks > 1000)
      ASSERT_GE(at, 0);
    long tidy = find_call("tidy_control_flow_graph(" + std::to_string(c.tidy) + ")",
                          find_call("count_basic_blocks(0)"));
    EXPECT_GE(tidy, 0) << c.blocks << " " << c.edges;
    bool warned = err.find("warning: crossjump disabled: 1001 > 1000 basic blocks and "
                           "20 >= 20 edges/basic block\n") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << err;
  }
}

TEST_F(PassSequence, FunctionRtlMustBeAMemOfASymbol)
{
  tree decl = function_decl("f");
  decl->decl.rtl = mem_address(decl->decl.rtl);   /* the SYMBOL_REF alone */
  EXPECT_EXIT(rest_of_compilation(decl), testing::ExitedWithCode(1),
              "Internal compiler error in rest_of_compilation, at toplev:3514");
}

TEST_F(PassSequence, DumpFileIsCreatedThenAppended)
{
  pass_dump_table[3].enabled = 1;
  tree f = function_decl("f"), g = function_decl("g");
  ASSERT_EQ(open_pass_dump(3, f), 1);
  fputs("first\n", dump_stream);
  close_pass_dump(3, nullptr, nullptr);
  EXPECT_EQ(dump_stream, nullptr);
  ASSERT_EQ(open_pass_dump(3, g), 1);
  close_pass_dump(3, nullptr, nullptr);
  EXPECT_EQ(read_file(std::string(directory) + "/foo.c.03.jump"),
            "\n;; Function f\n\nfirst\n\n;; Function g\n\n");
  /* A new compilation starts the file afresh; no function: no header. */
  pass_dump_table[3].opened = 0;
  ASSERT_EQ(open_pass_dump(3, nullptr), 1);
  close_pass_dump(3, nullptr, nullptr);
  EXPECT_EQ(read_file(dump_name(3)), "");
  EXPECT_EQ(open_pass_dump(4, f), 0);
  EXPECT_FALSE(file_exists(dump_name(4)));
}

TEST_F(PassSequence, OpeningADumpClosesTheOneStillOpen)
{
  pass_dump_table[3].enabled = pass_dump_table[4].enabled = 1;
  ASSERT_EQ(open_pass_dump(3, nullptr), 1);
  fputs("jump\n", dump_stream);
  ASSERT_EQ(open_pass_dump(4, nullptr), 1);
  fputs("ssa\n", dump_stream);
  close_pass_dump(3, nullptr, nullptr);
  close_pass_dump(4, nullptr, nullptr);   /* nothing open: nothing done */
  EXPECT_EQ(read_file(dump_name(3)), "jump\n");
  EXPECT_EQ(read_file(dump_name(4)), "ssa\n");
}

TEST_F(PassSequence, UnopenableDumpIsFatal)
{
  pass_dump_table[3].enabled = 1;
  dump_name_base = "/nonexistent-dir/foo.c";
  EXPECT_EXIT(open_pass_dump(3, nullptr), testing::ExitedWithCode(1),
              "can't open /nonexistent-dir/foo.c.03.jump");
}

}  // namespace
