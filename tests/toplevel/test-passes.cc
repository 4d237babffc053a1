/* Tests of the per-function pass sequence: the passes that run and the
   order of the operations their stand-ins report, the order rules of the
   table, the branches that stop it, the passes not built yet, the
   numbered dump files and their "w" then "a" rule.  The sequence runs on
   small functions compiled from C by the whole compiler, in a child
   process. */
#include "toplevel/toplevel.h"
#include "driver/driver.h"
#include "rtl/rtl.h"
#include "expand/expand.h"
#include "passes/passes.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string read_whole(const std::string &name)
{
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool exists(const std::string &name)
{
  return std::ifstream(name).good();
}

/* What a compilation left, as the child process reports it. */
struct function_facts {
  bool deferred = false;        /* defer_output_flag */
  bool written = false;         /* asm_written_flag */
  bool body_dropped = false;    /* DECL_INITIAL cleared */
  bool released = false;        /* its compile data freed (no return label) */
};

struct compile_outcome {
  int status = -1;
  std::string err;
  /* Each call in order: "pass NAME" for a pass that runs, "NAME(ARG)" for
     an operation's stand-in, "function_finished" for the function-end
     hook; OWNERS holds the function each was made in. */
  std::vector<std::string> calls, owners;
  std::map<std::string, function_facts> functions;
  bool record_left = true;      /* current_function_record at the end */
  int no_new_pseudos = -1, after_second_flow = -1;

  /* Position of the first call TEXT of function FN (any function when
     empty) at or after FROM; -1 when there is none. */
  long find(const std::string &text, const std::string &fn = "", long from = 0) const
  {
    for (size_t i = (size_t) from; i < calls.size(); i++)
      if (calls[i] == text && (fn.empty() || owners[i] == fn))
        return (long) i;
    return -1;
  }
  /* The calls made in function FN. */
  std::vector<std::string> calls_of(const std::string &fn) const
  {
    std::vector<std::string> out;
    for (size_t i = 0; i < calls.size(); i++)
      if (owners[i] == fn)
        out.push_back(calls[i]);
    return out;
  }
};

/* ---- The child's side: hooks that record, facts kept alive ---- */

/* ---- The child: the test program run again, compiling before any test ---- */

/* What the child does before each pass besides recording it, by name. */
void scenario_pass(const char *scenario, const char *pass, tree fn)
{
  if (strcmp(scenario, "error-before-the-passes") == 0 && strcmp(pass, "inlining") == 0)
    global_diagnostic_record.buffer.state.sorry_count = 1;
  if (strcmp(scenario, "symbol-without-mem") == 0 && strcmp(pass, "final") == 0)
    fn->decl.rtl = mem_address(fn->decl.rtl);
}

const char *child_scenario;
std::vector<std::string> child_calls, child_owners;
const int held_count = 16;
tree held_decls[held_count];
function_record *held_records[held_count];
debug_output_hooks recording_hooks;
const debug_output_hooks *hooks_in_force;

const char *current_function_name(void)
{
  tree fn = function_being_compiled;
  return fn && fn->decl.name ? identifier_string(fn->decl.name) : "";
}

void child_record(const std::string &call)
{
  child_calls.push_back(call);
  child_owners.push_back(current_function_name());
}

/* A function held back for the end of the file reaches the debug format
   when it is marked deferred. */
void record_inline_deferred(tree decl)
{
  child_record(decl->decl.defer_output_flag ? "inline_deferred" : "inline_deferred(not marked)");
  hooks_in_force->inline_deferred(decl);
}

void record_function_finished(tree decl)
{
  child_calls.push_back("function_finished");
  child_owners.push_back(decl && decl->decl.name ? identifier_string(decl->decl.name) : "");
  hooks_in_force->function_finished(decl);
}

void mark_held_record(void *element)
{
  if (void *record = *(void **) element)
    kol_mark_once(record);
}

/* The function and its record, kept alive to be read at the end. */
void hold_function(tree fn)
{
  for (int i = 0; i < held_count; i++) {
    if (held_decls[i] == fn)
      return;
    if (!held_decls[i]) {
      held_decls[i] = fn;
      held_records[i] = current_function_record;
      return;
    }
  }
}

void record_pass(const char *name)
{
  if (!hooks_in_force) {
    /* The debug format is chosen by then: its function end is seen. */
    hooks_in_force = active_debug_hooks;
    recording_hooks = *active_debug_hooks;
    recording_hooks.function_finished = record_function_finished;
    recording_hooks.inline_deferred = record_inline_deferred;
    active_debug_hooks = &recording_hooks;
  }
  if (function_being_compiled)
    hold_function(function_being_compiled);
  child_record(std::string("pass ") + name);
  scenario_pass(child_scenario, name, function_being_compiled);
}

/* Compiles with the words of $ZORB_PASS_CHILD (one a line) and writes the
   report $ZORB_PASS_CHILD_REPORT, then ends the process with the
   compiler's status. */
void run_child_compilation(const char *words_text)
{
  child_scenario = getenv("ZORB_PASS_CHILD_SCENARIO");
  if (!child_scenario)
    child_scenario = "";
  pass_ran_hook = record_pass;
  kol_register_tree_root(held_decls, held_count);
  kol_register_root(held_records, held_count, sizeof(function_record *), mark_held_record);
  std::vector<std::string> words;
  std::stringstream lines(words_text);
  for (std::string line; std::getline(lines, line);)
    words.push_back(line);
  std::vector<char *> argv;
  for (std::string &w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  int status = driver_main((int) argv.size() - 1, argv.data());
  FILE *f = fopen(getenv("ZORB_PASS_CHILD_REPORT"), "w");
  for (size_t i = 0; i < child_calls.size(); i++)
    fprintf(f, "call %s %s\n", child_owners[i].empty() ? "-" : child_owners[i].c_str(),
            child_calls[i].c_str());
  for (int i = 0; i < held_count && held_decls[i]; i++) {
    tree d = held_decls[i];
    fprintf(f, "function %s %d %d %d %d\n", identifier_string(d->decl.name),
            (int) d->decl.defer_output_flag, (int) d->f.asm_written_flag,
            d->decl.initial == nullptr, held_records[i]->return_point_label == nullptr);
  }
  fprintf(f, "end %d %d %d\n", current_function_record != nullptr, no_new_pseudos,
          after_second_flow);
  fclose(f);
  fflush(stderr);
  _exit(status);
}

/* The child compiles before the first test sets anything up. */
struct ChildCompilation : testing::Environment {
  void SetUp() override
  {
    if (const char *words = getenv("ZORB_PASS_CHILD"))
      run_child_compilation(words);
  }
};
testing::Environment *const child_environment =
    testing::AddGlobalTestEnvironment(new ChildCompilation);

/* Compiles SOURCE as DIR/foo.c with `zorb -S` and OPTIONS in a child
   process (this program run again in DIR, where the dumps go), SCENARIO naming what it does besides
   recording (scenario_pass). */
compile_outcome compile_in_child(const std::string &dir, const std::string &source,
                                 const std::vector<std::string> &options,
                                 const char *scenario)
{
  std::string file = dir + "/foo.c", report = dir + "/report.txt";
  {
    std::ofstream out(file);
    out << source;
  }
  std::string words = "zorb\n-S\n" + file + "\n-o\n" + dir + "/foo.s\n";
  for (const std::string &o : options)
    words += o + "\n";
  unlink(report.c_str());
  child_result r = run_in_child([&] {
    setenv("ZORB_PASS_CHILD", words.c_str(), 1);
    setenv("ZORB_PASS_CHILD_REPORT", report.c_str(), 1);
    setenv("ZORB_PASS_CHILD_SCENARIO", scenario, 1);
    if (chdir(dir.c_str()) != 0)
      _exit(126);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    char *argv[] = {(char *) "test_toplevel", nullptr};
    execv("/proc/self/exe", argv);
    _exit(127);
  });
  compile_outcome o;
  o.status = r.status;
  o.err = r.err;
  std::ifstream in(report);
  std::string word;
  while (in >> word) {
    if (word == "call") {
      std::string owner, call;
      in >> owner;
      in.get();
      std::getline(in, call);
      o.owners.push_back(owner == "-" ? "" : owner);
      o.calls.push_back(call);
    } else if (word == "function") {
      std::string name;
      int deferred, written, dropped, released;
      in >> name >> deferred >> written >> dropped >> released;
      o.functions[name] = {deferred != 0, written != 0, dropped != 0, released != 0};
    } else if (word == "end") {
      int left;
      in >> left >> o.no_new_pseudos >> o.after_second_flow;
      o.record_left = left != 0;
    }
  }
  return o;
}

const char *const small_function = "int f(void) { return 0; }\n";

/* The options that give the passes of the level as the sequence knows
   them (this target leaves the first scheduling off at -O2). */
std::vector<std::string> level_options(int level)
{
  if (level == 0)
    return {"-O0"};
  return {"-O" + std::to_string(level), "-fschedule-insns"};
}

struct PassSequence : TreeTest {
  char directory[64];
  void SetUp() override
  {
    TreeTest::SetUp();
    for (pass_dump_entry &d : pass_dump_table)
      d.enabled = d.opened = 0;
    strcpy(directory, "/tmp/zorb-passes-XXXXXX");
    ASSERT_TRUE(mkdtemp(directory));
    static std::string base;
    base = std::string(directory) + "/foo.c";
    dump_name_base = base.c_str();
  }
  void TearDown() override
  {
    for (pass_dump_entry &d : pass_dump_table)
      d.enabled = d.opened = 0;
    std::string command = std::string("rm -rf ") + directory;
    (void) !system(command.c_str());
  }
  compile_outcome compile(const std::string &source, const std::vector<std::string> &options,
                          const char *scenario = "")
  {
    return compile_in_child(directory, source, options, scenario);
  }
  std::string dump_name(int n)
  {
    char buffer[32];
    snprintf(buffer, sizeof buffer, ".%02d.%s", n, pass_dump_table[n].suffix);
    return std::string(dump_name_base) + buffer;
  }
  /* The -d option that turns on dump N. */
  static std::string dump_option(int n)
  {
    return std::string("-d") + pass_dump_table[n].letter;
  }
};

/* A function declaration for the dump-file tests, which need only its
   name. */
tree function_decl(const char *name)
{
  tree type = function_type_of(int_type(), nullptr);
  return make_decl_node(FUNCTION_DECL, id(name), type);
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
  return read_whole(name);
}

bool file_exists(const std::string &name)
{
  commit_dumps();
  return exists(name);
}

/* The whole order of one function's operations at -O0 and -O2, written to
   the file $ZORB_PASS_TRACE when it is set: the end-to-end case
   tests/toplevel/cases/pass-order.txt keeps the expected traces. */
TEST_F(PassSequence, TraceOfTheOrder)
{
  const char *trace_name = getenv("ZORB_PASS_TRACE");
  FILE *trace = trace_name ? fopen(trace_name, "w") : nullptr;
  for (int level : {0, 2}) {
    compile_outcome o = compile(small_function, level_options(level));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.functions["f"].released);
    EXPECT_FALSE(o.record_left);
    EXPECT_EQ(o.no_new_pseudos, 0);
    EXPECT_EQ(o.after_second_flow, 0);
    if (trace) {
      fprintf(trace, "-O%d\n", level);
      for (const std::string &call : o.calls_of("f"))
        fprintf(trace, "  %s\n", call.c_str());
    }
  }
  if (trace)
    fclose(trace);
}

/* The end of a function reaches the debug format in force: its
   function_finished operation runs once, after the exception table. */
TEST_F(PassSequence, FunctionEndCallsTheHooksInForce)
{
  for (const char *debug : {"-g0", "-g"}) {
    compile_outcome o = compile(small_function, {"-O0", debug});
    EXPECT_EQ(o.status, 0) << o.err;
    long finished = o.find("function_finished", "f");
    EXPECT_GE(finished, 0) << debug;
    EXPECT_EQ(o.find("function_finished", "", finished + 1), -1) << debug;
    EXPECT_EQ(o.find("function_finished"), finished) << debug;
  }
}

TEST_F(PassSequence, OptimizedFunctionRunsThePassesInOrder)
{
  compile_outcome o = compile(small_function, level_options(2));
  EXPECT_EQ(o.status, 0) << o.err;
  const char *order[] = {
      "pass inlining",  "pass sibling",      "pass jump",       "pass cse",        "pass addressof",
      "pass gcse",      "pass loop",         "pass cse2",       "pass life",       "pass combine",
      "pass ce",        "pass regmove",      "pass allocation", "pass postreload", "pass flow2",
      "pass peephole2", "pass rnreg",        "pass ce2",        "pass stack",      "pass bbro",
      "pass final",     "function_finished",
  };
  long at = 0;
  for (const char *call : order) {
    long found = o.find(call, "f", at);
    EXPECT_GE(found, 0) << call << " after position " << at;
    if (found >= 0)
      at = found + 1;
  }
  EXPECT_TRUE(o.functions["f"].written);
  EXPECT_NE(read_whole(std::string(directory) + "/foo.s").find("f:"), std::string::npos);
}

/* An error counted before the sequence starts (set here as the first pass
   begins) stops it before any pass, but the function is still released. */
TEST_F(PassSequence, CountedErrorSkipsThePassesButReleasesTheFunction)
{
  compile_outcome o = compile(small_function, {"-O0"}, "error-before-the-passes");
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(o.find("pass jump"), -1);
  EXPECT_EQ(o.find("function_finished"), -1);
  EXPECT_TRUE(o.functions["f"].released);
  EXPECT_TRUE(o.functions["f"].written);
  EXPECT_FALSE(o.record_left);
}

/* Under -fno-inline no function is inlined; an unreferenced static
   inline one is still held back for the end of the file. */
TEST_F(PassSequence, UnreferencedStaticInlineFunctionIsDeferred)
{
  compile_outcome o = compile("static inline int g(void) { return 0; }\n",
                              {"-O2", "-fno-inline"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.calls_of("g"), std::vector<std::string>({"pass inlining", "inline_deferred"}));
  EXPECT_FALSE(o.functions["g"].released);
  EXPECT_FALSE(o.functions["g"].written);
}

/* A public inline function with no refusal reason is held back as
   inlinable by its first run of the sequence (at -O0, where nothing is
   inlined, it is compiled at once).  The C front end leaves inlining to
   the RTL only for instrumented functions. */
TEST_F(PassSequence, InlinableFunctionIsDeferred)
{
  const char *source = "inline int h(void) { return 0; }\n";
  for (int level : {0, 2}) {
    compile_outcome o = compile(source, {"-O" + std::to_string(level), "-finstrument-functions"});
    EXPECT_EQ(o.status, 0) << o.err;
    std::vector<std::string> calls = o.calls_of("h");
    ASSERT_GE(calls.size(), 3u) << level;
    EXPECT_EQ(calls[0], "pass inlining");
    EXPECT_EQ(calls[1], level ? "inline_deferred" : "inline_deferred(not marked)");
    if (level) {
      /* The first run ends there; the function is compiled at the end of
         the file from its saved insns, without the inlining pass. */
      EXPECT_EQ(calls[2], "pass sibling");
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "pass inlining"), 1);
    } else {
      EXPECT_EQ(calls[2], "pass jump");
      EXPECT_GE(o.find("function_finished", "h"), 0);
    }
    EXPECT_GE(o.find("pass final", "h"), 0) << level;
  }
}

TEST_F(PassSequence, RefusedInlineGivesTheReasonUnderWinline)
{
  compile_outcome o = compile("inline int k(int n) { char *p = __builtin_alloca(n); p[0] = 1;"
                              " return p[0]; }\n",
                              {"-O2", "-Winline", "-finstrument-functions"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("warning: function using alloca cannot be inline"), std::string::npos)
      << o.err;
  std::vector<std::string> calls = o.calls_of("k");
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1], "inline_deferred(not marked)");
  EXPECT_GE(o.find("function_finished", "k"), 0);
}

TEST_F(PassSequence, NestedInExternalInlineFunctionDropsTheBody)
{
  compile_outcome o = compile("extern inline int outer(void)\n"
                              "{\n"
                              "  int inner(void) { return 1; }\n"
                              "  return inner();\n"
                              "}\n",
                              {"-O0"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.calls_of("inner"), std::vector<std::string>({"pass inlining"}));
  EXPECT_TRUE(o.functions["inner"].body_dropped);
  EXPECT_FALSE(o.record_left);
}

TEST_F(PassSequence, DumpAndExitStopsAfterTheRtlDump)
{
  compile_outcome o = compile(small_function, {"-O0", "-dx", dump_option(DUMP_RTL),
                                               dump_option(DUMP_JUMP)});
  std::string rtl = read_whole(dump_name(DUMP_RTL));
  EXPECT_EQ(rtl.rfind("\n;; Function f\n\n", 0), 0u) << rtl;
  EXPECT_NE(rtl.find("(note "), std::string::npos) << rtl;
  EXPECT_FALSE(exists(dump_name(DUMP_JUMP)));
  EXPECT_EQ(o.find("pass jump"), -1);
}

TEST_F(PassSequence, DumpAndExitWithReturnTypeWarningsRunsUpToJump)
{
  compile_outcome o = compile(small_function, {"-O0", "-dx", "-Wreturn-type",
                                               dump_option(DUMP_JUMP)});
  std::string jump = read_whole(dump_name(DUMP_JUMP));
  EXPECT_EQ(jump.rfind("\n;; Function f\n\n", 0), 0u) << jump;
  EXPECT_NE(jump.find("(insn "), std::string::npos) << jump;
  EXPECT_GE(o.find("pass jump"), 0);
  EXPECT_EQ(o.find("pass cse"), -1);
  EXPECT_EQ(o.find("pass life"), -1);
  EXPECT_EQ(o.find("function_finished"), -1);
}

TEST_F(PassSequence, CseDumpNeedsOptimization)
{
  compile(small_function, {"-O0", dump_option(DUMP_CSE), dump_option(DUMP_JUMP)});
  EXPECT_TRUE(exists(dump_name(DUMP_JUMP)));
  EXPECT_FALSE(exists(dump_name(DUMP_CSE)));
  compile(small_function, {"-O1", dump_option(DUMP_CSE)});
  EXPECT_TRUE(exists(dump_name(DUMP_CSE)));
}

/* A pass not built has no body: it never runs and its dump is never
   written, whatever -d asks. */
TEST_F(PassSequence, PassesWithoutBodyWriteNoDump)
{
  std::vector<std::string> options = level_options(2);
  options.push_back(dump_option(DUMP_RTL));
  options.push_back(dump_option(DUMP_JUMP));
  for (const pass_entry &p : pass_table)
    if (!p.body)
      options.push_back(dump_option(p.dump));
  compile_outcome o = compile(small_function, options);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(exists(dump_name(DUMP_RTL)));
  EXPECT_TRUE(exists(dump_name(DUMP_JUMP)));
  for (const pass_entry &p : pass_table)
    if (!p.body) {
      EXPECT_FALSE(exists(dump_name(p.dump))) << dump_name(p.dump);
      EXPECT_EQ(o.find(std::string("pass ") + p.name), -1) << p.name;
    }
  EXPECT_TRUE(o.functions["f"].written);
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
    optimization_level = 2;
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

/* The final pass names the function by the symbol of its RTL, which
   must be a MEM of a SYMBOL_REF (made the SYMBOL_REF alone here). */
TEST_F(PassSequence, FunctionRtlMustBeAMemOfASymbol)
{
  compile_outcome o = compile(small_function, {"-O0"}, "symbol-without-mem");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Internal compiler error in rest_of_compilation, at toplev:3514"),
            std::string::npos) << o.err;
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
