/* Tests of the whole-file compile step: the source-location stack, the
   rounds of pending globals, the unused-declaration warnings and the
   checks of declarations handed to output. */
#include "toplevel/toplevel.h"
#include "rtl/rtl.h"
#include "expand/expand.h"
#include "output/output.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds declarations by hand and gives them to emit_pending_globals, check_unused_globals and
// finish_decl_for_output, then looks at flags, return values and captured warnings. The fixture
// points compile_deferred_function at follow_output, so compiling a function means logging its
// name here and setting asm_written_flag. Two uses of static_flag must be kept apart: on a
// declaration it means static storage, on its identifier it means that the name has been
// referenced. Tests set or clear the identifier's flag to decide whether a declaration is needed.
std::vector<std::string> written;
bool output_missing;            /* the variable writer leaves nothing written */

// Only follow_output calls this, so the log holds functions in the order they were compiled.
// Variables show up only through their asm_written_flag, which written_names reads.
void mark_written(tree decl)
{
  written.push_back(identifier_string(decl->decl.name));
  decl->f.asm_written_flag = 1;
}

/* The function compiler the step calls, in place of the real one:
   compiling marks the function written; compiling "a" references "b",
   as a call inside a would.  Variables go through the real writer
   (under -fsyntax-only it only marks them written). */
void follow_output(tree decl)
{
  if (output_missing)
    return;
  // The reference appears only while "a" is being compiled, so a round that looked at "b" earlier
  // has passed it by and another round is needed.
  if (strcmp(identifier_string(decl->decl.name), "a") == 0)
    id("b")->f.static_flag = 1;
  mark_written(decl);
}

/* The names of the declarations marked written, in order. */
std::vector<std::string> written_names(tree *decls, int count)
{
  std::vector<std::string> names;
  for (int i = 0; i < count; i++)
    if (decls[i]->f.asm_written_flag)
      names.push_back(identifier_string(decls[i]->decl.name));
  return names;
}

// Hands out declarations that are complete and ready for output, and sets the globals the compile
// step reads to known values. The stream and the syntax-only flag are saved first, since they are
// replaced here and TearDown puts them back.
struct CompileStep : TreeTest {
  void SetUp() override
  {
    TreeTest::SetUp();
    // The shared constants are built once per process; a later test finds the table already there.
    if (!mem_attributes_table)
      init_shared_rtl_constants(0);
    written.clear();
    output_missing = false;
    compile_deferred_function = follow_output;
    optimization_level = 0;
    flag_keep_static_consts = 0;
    flag_keep_inline_functions = 0;
    warn_unused_function = warn_unused_variable = 0;
    saved_stream = assembler_stream;
    saved_syntax_only = flag_syntax_only;
    // The variable writer is the real one, so it gets a temporary file as its stream, which
    // TearDown closes.
    assembler_stream = tmpfile();
    flag_syntax_only = 1;
  }
  void TearDown() override
  {
    // The hook gets the real function compiler back, so that later tests do not run into
    // follow_output.
    compile_deferred_function = compile_saved_inline_function;
    fclose(assembler_stream);
    assembler_stream = saved_stream;
    flag_syntax_only = saved_syntax_only;
  }
  FILE *saved_stream;
  int saved_syntax_only;
  static tree variable(const char *name, bool is_static = true)
  {
    tree d = make_decl_node(VAR_DECL, id(name), int_type());
    d->f.static_flag = is_static;
    // A size makes the variable complete. The test of incomplete variables sets it back to null.
    d->decl.size = bitsize_int(64);
    d->decl.assembler_name = id(name);
    d->decl.filename = "t.c";
    // File and line show up in the warnings: variables are reported at t.c:3 and functions at
    // t.c:5.
    d->decl.linenum = 3;
    return d;
  }
  static tree function(const char *name)
  {
    tree d = make_decl_node(FUNCTION_DECL, id(name), function_type_of(int_type(), nullptr));
    d->decl.assembler_name = id(name);
    d->decl.filename = "t.c";
    d->decl.linenum = 5;
    return d;
  }
};

TEST_F(CompileStep, SourceLocationsNestAndRestore)
{
  // Starting from an empty stack, two pushes and one pop leave a single entry, and the pop at the
  // end of the test must refuse to remove it.
  source_location_top = nullptr;
  int tick = source_location_tick;
  push_source_location("main.c", 0);
  current_input_line = 7;
  push_source_location("inc.h", 1);
  EXPECT_STREQ(current_input_file, "inc.h");
  EXPECT_EQ(current_input_line, 1);
  EXPECT_EQ(source_location_top->next->line, 7);   /* where inc.h was entered */
  current_input_line = 20;
  pop_srcloc();
  EXPECT_STREQ(current_input_file, "main.c");
  EXPECT_EQ(current_input_line, 7);
  // Each push and each pop advances the tick: two pushes and one pop make three.
  EXPECT_EQ(source_location_tick, tick + 3);
  // The failing pop ends the process, so it runs in a child and this process keeps its stack.
  EXPECT_EXIT(pop_srcloc(), testing::ExitedWithCode(1),
              "Internal compiler error in pop_srcloc, at toplev:2121");
}

/* (level, readonly, public, keep-static-consts, referenced-only, written) */
struct static_case { int level; bool readonly, is_public, keep, referenced_only, written; };

TEST_F(CompileStep, WhichStaticVariablesAreWritten)
{
  // The fourth and fifth rows differ only in the level: -fkeep-static-consts keeps an unused
  // constant at level 0 but not at 2. In the sixth row being public is enough to write the
  // constant at level 2.
  const static_case cases[] = {
    {0, false, false, false, false, true},   /* unused: still written */
    {2, false, false, false, false, true},
    {2, true, false, false, false, false},   /* unused constant at -O2 */
    {0, true, false, true, false, true},     /* -fkeep-static-consts at -O0 */
    {2, true, false, true, false, false},
    {2, true, true, false, false, true},     /* public */
    {0, false, false, false, true, false},   /* compound literal never referenced */
  };
  for (const static_case &c : cases) {
    written.clear();
    optimization_level = c.level;
    flag_keep_static_consts = c.keep;
    tree v = variable("v");
    // The identifier is shared by name, so its flag is cleared to make "v" count as unreferenced
    // in every row.
    id("v")->f.static_flag = 0;
    v->f.readonly_flag = c.readonly;
    v->f.public_flag = c.is_public;
    v->decl.referenced_only_flag = c.referenced_only;
    tree decls[] = {v};
    // The result tells whether anything was written, so with a single declaration it equals the
    // expected flag.
    EXPECT_EQ(emit_pending_globals(decls, 1), c.written) << c.level << c.readonly;
    EXPECT_EQ(written_names(decls, 1).size(), c.written ? 1u : 0u);
  }
}

TEST_F(CompileStep, ReferencedStaticIsWrittenAndExternalsSkipped)
{
  tree v = variable("used_only_via_name");
  v->f.readonly_flag = 1;
  v->decl.referenced_only_flag = 1;
  // A referenced name outweighs both reasons to skip the variable: a constant at -O2 and
  // referenced_only_flag.
  id("used_only_via_name")->f.static_flag = 1;
  tree e = variable("e");
  e->decl.external_flag = 1;
  tree decls[] = {e, v};
  optimization_level = 2;
  EXPECT_TRUE(emit_pending_globals(decls, 2));
  EXPECT_EQ(written_names(decls, 2), std::vector<std::string>{"used_only_via_name"});
}

TEST_F(CompileStep, DeferredFunctionReferencedLaterIsWrittenInALaterRound)
{
  // Only the address matters: a non-null saved_insns says that the function's body has been kept
  // for later.
  static int saved;
  tree b = function("b"), a = function("a"), c = function("c");
  for (tree f : {a, b, c}) {
    // Any non-null initial value marks the function as defined here, and the error mark serves for
    // that.
    f->decl.initial = error_mark_node();
    f->decl.u2.saved_insns = &saved;
    f->decl.defer_output_flag = 1;
    id(identifier_string(f->decl.name))->f.static_flag = 0;
  }
  a->f.public_flag = 1;
  // "b" stands before "a" on purpose. In the first round nothing refers to "b" yet; "a" is public,
  // gets compiled and references it, and the next round writes "b".
  tree decls[] = {b, a, c};
  EXPECT_TRUE(emit_pending_globals(decls, 3));
  EXPECT_EQ(written, (std::vector<std::string>{"a", "b"}));
  // Nothing refers to "c", so it is never compiled, but its deferral is cleared all the same.
  EXPECT_FALSE(c->decl.defer_output_flag);
  EXPECT_FALSE(c->f.asm_written_flag);
}

TEST_F(CompileStep, IncompleteVariableGoesToTheHookAndDeferralIsCleared)
{
  // The hook is a plain function pointer, so the lambda cannot capture; a static list is reachable
  // without capturing.
  static std::vector<std::string> told;
  told.clear();
  incomplete_decl_hook = [](tree d) { told.push_back(identifier_string(d->decl.name)); };
  tree incomplete = variable("arr");
  incomplete->decl.size = nullptr;
  incomplete->decl.defer_output_flag = 1;
  tree complete = variable("ok");
  tree decls[] = {incomplete, complete};
  emit_pending_globals(decls, 2);
  // The hook is global and SetUp does not touch it, so it is taken out again here.
  incomplete_decl_hook = nullptr;
  EXPECT_EQ(told, std::vector<std::string>{"arr"});
  EXPECT_FALSE(incomplete->decl.defer_output_flag);
}

TEST_F(CompileStep, RoundsEndWhileOutputIsMissing)
{
  static int saved;
  output_missing = true;
  tree f = function("x");
  f->f.public_flag = 1;
  f->decl.initial = error_mark_node();
  f->decl.u2.saved_insns = &saved;
  tree decls[] = {f};
  // "x" is public and stays unwritten, so it is wanted in every round. The rounds must stop when
  // nothing gets written, or this call would never return.
  EXPECT_FALSE(emit_pending_globals(decls, 1));
}

TEST_F(CompileStep, UnusedAndUndefinedWarnings)
{
  warn_unused_function = warn_unused_variable = 1;
  tree used_undefined = function("f");
  // An external flag on a function that is not public means that it was declared static and no
  // body followed.
  used_undefined->decl.external_flag = 1;
  // The identifier's flag selects the wording: "f" was referenced and is reported as used, "g" was
  // not and is reported as declared only.
  id("f")->f.static_flag = 1;
  tree unused_undefined = function("g");
  unused_undefined->decl.external_flag = 1;
  id("g")->f.static_flag = 0;
  tree unused_var = variable("v");
  unused_var->f.asm_written_flag = 1;
  tree register_var = variable("r");
  // Register variables are exempt from the warning: "r" is set up like "v" apart from this flag
  // and must not appear.
  register_var->decl.regdecl_flag = 1;
  register_var->f.asm_written_flag = 1;
  tree decls[] = {used_undefined, unused_undefined, unused_var, register_var};
  testing::internal::CaptureStderr();
  check_unused_globals(decls, 4);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("t.c:5: warning: `f' used but never defined\n"), std::string::npos) << err;
  EXPECT_NE(err.find("t.c:5: warning: `g' declared `static' but never defined\n"),
            std::string::npos) << err;
  EXPECT_NE(err.find("t.c:3: warning: `v' defined but not used\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("`r'"), std::string::npos) << err;
  // The missing definition may be in another file, so the reported function is made public.
  EXPECT_TRUE(used_undefined->f.public_flag);
}

TEST_F(CompileStep, NeverWrittenStaticLosesItsRtl)
{
  tree v = variable("lost");
  v->decl.rtl = (rtx) v;   /* any non-null value */
  tree decls[] = {v};
  check_unused_globals(decls, 1);
  // No code was written for the variable, so its RTL is dropped and nothing can refer to it
  // through that.
  EXPECT_EQ(v->decl.rtl, nullptr);
}

TEST_F(CompileStep, InvalidRegisterNameForRegisterVariable)
{
  tree r = variable("r", false);
  r->decl.regdecl_flag = 1;
  // "ax" is a register of the target, so this call returns. Only "foo" in the next one ends the
  // process.
  finish_decl_for_output(r, "ax", 0, 0);
  EXPECT_EXIT(finish_decl_for_output(r, "foo", 0, 0), testing::ExitedWithCode(1),
              "invalid register name `foo' for register variable");
}

}  // namespace
