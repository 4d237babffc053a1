/* Tests of the per-function pass sequence: the passes that run and the
   order of the operations their stand-ins report, the order rules of the
   table, the branches that stop it, the passes not built yet, the
   numbered dump files and their "w" then "a" rule. */
#include "toplevel/toplevel.h"
#include "rtl/rtl.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

/* The stand-ins of the pass sequence report each call here: recorded as
   "name(argument)", answered from ANSWERS (0 for the others). */
std::vector<std::string> calls;
std::map<std::string, int64_t> answers;

int64_t record_operation(const char *name, tree, int64_t argument)
{
  calls.push_back(std::string(name) + "(" + std::to_string(argument) + ")");
  auto it = answers.find(name);
  return it == answers.end() ? 0 : it->second;
}

/* Each pass that runs is recorded as "pass NAME". */
void record_pass(const char *name)
{
  calls.push_back(std::string("pass ") + name);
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

/* The function record the sequence releases: its return label is
   cleared when the compile data are freed. */
function_record *fresh_record(void)
{
  function_record *record = (function_record *) kol_alloc_zeroed(sizeof(function_record));
  record->return_point_label = alloc_rtx_node(CODE_LABEL);
  current_function_record = record;
  return record;
}

tree function_decl(const char *name)
{
  tree type = function_type_of(int_type(), nullptr);
  tree decl = make_decl_node(FUNCTION_DECL, id(name), type);
  decl->decl.rtl = function_rtl(name);
  return decl;
}

/* A dump goes into place when the compilation's outputs are committed. */
void commit_dumps(void)
{
  int refused;
  EXPECT_EQ(commit_output_files(&refused), nullptr);
}

std::string read_file(const std::string &name)
{
  commit_dumps();
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool file_exists(const std::string &name)
{
  commit_dumps();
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

static tree finished_function;
static void record_function_finished(tree decl)
{
  calls.push_back("function_finished");
  finished_function = decl;
}

/* Every test sees the function-end hook as a "function_finished" call:
   the sign that the function went through the whole sequence. */
struct PassSequence : TreeTest {
  char directory[64];
  debug_output_hooks recording_hooks;
  const debug_output_hooks *saved_hooks;
  void SetUp() override
  {
    TreeTest::SetUp();
    calls.clear();
    answers.clear();
    stand_in_operation_hook = record_operation;
    recording_hooks = no_debug_hooks;
    recording_hooks.function_finished = record_function_finished;
    saved_hooks = active_debug_hooks;
    active_debug_hooks = &recording_hooks;
    finished_function = nullptr;
    pass_ran_hook = record_pass;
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
    stand_in_operation_hook = nullptr;
    active_debug_hooks = saved_hooks;
    pass_ran_hook = nullptr;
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

/* The whole order of one function's operations at -O0 and -O2, written to
   the file $ZORB_PASS_TRACE when it is set: the end-to-end case
   tests/toplevel/cases/pass-order.txt keeps the expected traces. */
TEST_F(PassSequence, TraceOfTheOrder)
{
  const char *trace_name = getenv("ZORB_PASS_TRACE");
  FILE *trace = trace_name ? fopen(trace_name, "w") : nullptr;
  for (int level : {0, 2}) {
    calls.clear();
    set_level(level);
    function_record *record = fresh_record();
    rest_of_compilation(function_decl("f"));
    EXPECT_EQ(record->return_point_label, nullptr);
    EXPECT_EQ(current_function_record, nullptr);
    if (trace) {
      fprintf(trace, "-O%d\n", level);
      for (const std::string &call : calls)
        fprintf(trace, "  %s\n", call.c_str());
    }
  }
  if (trace)
    fclose(trace);
  EXPECT_EQ(no_new_pseudos, 0);
  EXPECT_EQ(after_second_flow, 0);
}

/* The end of a function reaches the debug format in force: its
   function_finished operation runs once, after the exception table. */

TEST_F(PassSequence, FunctionEndCallsTheHooksInForce)
{
  tree decl = function_decl("f");
  fresh_record();
  rest_of_compilation(decl);
  long finished = find_call("function_finished");
  EXPECT_GE(finished, 0);
  EXPECT_EQ(find_call("function_finished", finished + 1), -1);
  EXPECT_EQ(finished_function, decl);
}

TEST_F(PassSequence, OptimizedFunctionRunsThePassesInOrder)
{
  set_level(2);
  tree decl = function_decl("f");
  rest_of_compilation(decl);
  const char *order[] = {
    "pass inlining", "pass sibling", "pass jump",
    "pass cse", "pass addressof", "pass gcse", "pass loop", "pass cse2",
    "pass life", "detect_constant_function(0)", "pass combine", "pass ce", "pass regmove",
    "pass allocation", "pass postreload", "pass flow2", "pass peephole2", "pass rnreg",
    "pass ce2",
    "pass stack", "pass bbro", "pass final", "function_finished",
  };
  long at = 0;
  for (const char *call : order) {
    long found = find_call(call, at);
    EXPECT_GE(found, 0) << call << " after position " << at;
    if (found >= 0)
      at = found + 1;
  }
  EXPECT_TRUE(decl->f.asm_written_flag);
}

TEST_F(PassSequence, CountedErrorSkipsThePassesButReleasesTheFunction)
{
  global_diagnostic_record.buffer.state.sorry_count = 1;
  tree decl = function_decl("f");
  function_record *record = fresh_record();
  rest_of_compilation(decl);
  global_diagnostic_record.buffer.state.sorry_count = 0;
  EXPECT_EQ(find_call("detect_constant_function(0)"), -1);
  EXPECT_EQ(find_call("function_finished"), -1);
  EXPECT_EQ(record->return_point_label, nullptr);
  EXPECT_TRUE(decl->f.asm_written_flag);
}

/* Under -fno-inline no function is inlined; an unreferenced static
   inline one is still held back for the end of the file. */
TEST_F(PassSequence, UnreferencedStaticInlineFunctionIsDeferred)
{
  set_level(2);
  no_inline_flag = 1;
  tree decl = function_decl("g");
  decl->decl.inline_flag = 1;
  decl->decl.assembler_name = id("g");
  function_record *record = fresh_record();
  rest_of_compilation(decl);
  EXPECT_TRUE(decl->decl.defer_output_flag);
  EXPECT_EQ(find_call("detect_constant_function(0)"), -1);
  EXPECT_NE(record->return_point_label, nullptr);
  EXPECT_FALSE(decl->f.asm_written_flag);
}

/* A public inline function with no refusal reason is held back as
   inlinable (a public inline function is otherwise compiled at once). */
TEST_F(PassSequence, InlinableFunctionIsDeferred)
{
  set_level(2);
  tree decl = function_decl("h");
  decl->decl.inline_flag = 1;
  decl->f.public_flag = 1;
  rest_of_compilation(decl);
  EXPECT_TRUE(decl->decl.defer_output_flag);
  EXPECT_EQ(find_call("function_finished"), -1);
}

TEST_F(PassSequence, RefusedInlineGivesTheReasonUnderWinline)
{
  set_level(2);
  warn_inline = 1;
  tree decl = function_decl("k");
  decl->decl.inline_flag = 1;
  decl->f.public_flag = 1;
  fresh_record()->alloca_called = 1;
  testing::internal::CaptureStderr();
  rest_of_compilation(decl);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("warning: function using alloca cannot be inline"), std::string::npos) << err;
  EXPECT_FALSE(decl->decl.defer_output_flag);
  EXPECT_GE(find_call("function_finished"), 0);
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
  EXPECT_EQ(find_call("reset_function_compile_state(0)"), -1);
  EXPECT_EQ(current_function_record, nullptr);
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
  EXPECT_EQ(find_call("renumber_insn_uids(0)"), -1);
  EXPECT_EQ(find_call("function_finished"), -1);
}

TEST_F(PassSequence, CseDumpNeedsOptimization)
{
  pass_dump_table[8].enabled = pass_dump_table[3].enabled = 1;
  rest_of_compilation(function_decl("f"));
  EXPECT_TRUE(file_exists(dump_name(3)));
  EXPECT_FALSE(file_exists(dump_name(8)));
}

/* A pass not built has no body: it never runs and its dump is never
   written, whatever -d asks. */
TEST_F(PassSequence, PassesWithoutBodyWriteNoDump)
{
  set_level(2);
  pass_dump_table[DUMP_RTL].enabled = pass_dump_table[DUMP_JUMP].enabled = 1;
  for (const pass_entry &p : pass_table)
    if (!p.body)
      pass_dump_table[p.dump].enabled = 1;
  tree decl = function_decl("f");
  rest_of_compilation(decl);
  EXPECT_TRUE(file_exists(dump_name(DUMP_RTL)));
  EXPECT_TRUE(file_exists(dump_name(DUMP_JUMP)));
  for (const pass_entry &p : pass_table)
    if (!p.body) {
      EXPECT_FALSE(file_exists(dump_name(p.dump))) << dump_name(p.dump);
      EXPECT_EQ(find_call(std::string("pass ") + p.name), -1) << p.name;
    }
  EXPECT_TRUE(decl->f.asm_written_flag);
}

/* The table keeps the order its rules ask; a table with two passes
   swapped, or a rule naming no pass, is refused with the rule broken. */
TEST_F(PassSequence, OrderRulesHoldAndCatchASwap)
{
  EXPECT_EQ(pass_order_problem(pass_table, PASS_COUNT, pass_order_rules, PASS_ORDER_RULE_COUNT),
            nullptr);
  pass_entry swapped[PASS_COUNT];
  std::copy(pass_table, pass_table + PASS_COUNT, swapped);
  std::swap(swapped[PASS_ALLOCATION], swapped[PASS_POSTRELOAD]);
  EXPECT_STREQ(pass_order_problem(swapped, PASS_COUNT, pass_order_rules, PASS_ORDER_RULE_COUNT),
               "pass allocation must run before pass postreload");
  const pass_order_rule unknown[] = {{"jump", "cse"}, {"jump", "nosuch"}};
  EXPECT_STREQ(pass_order_problem(pass_table, PASS_COUNT, unknown, 2), "no pass nosuch");
  EXPECT_EXIT({
    std::copy(swapped, swapped + PASS_COUNT, pass_table);
    start_pass_sequence();
  }, testing::ExitedWithCode(1),
              "pass table out of order: pass allocation must run before pass postreload");
}

/* (blocks, edges, warned) */
struct crossjump_case { int64_t blocks, edges; bool warned; };

TEST_F(PassSequence, CrossjumpLimit)
{
  const crossjump_case cases[] = {
    {1001, 1001 * 20, true},
    {1001, 1001 * 20 - 1, false},
    {1000, 1000 * 40, false},
  };
  for (const crossjump_case &c : cases) {
    set_level(2);
    warn_disabled_optimization = 1;
    testing::internal::CaptureStderr();
    int mode = second_flow_crossjump_mode(c.blocks, c.edges);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mode, c.warned ? 0 : (int) cleanup_cross_jump) << c.blocks << " " << c.edges;
    bool warned = err.find("warning: crossjump disabled: 1001 > 1000 basic blocks and "
                           "20 >= 20 edges/basic block\n") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << err;
  }
  /* Without -Wdisabled-optimization the bit goes silently. */
  warn_disabled_optimization = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(second_flow_crossjump_mode(1001, 1001 * 20), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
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
