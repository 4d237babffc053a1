/* tests/c/test-core-end.cc: the inlining hooks, the deferred functions,
   the %D/%F/%T decoder, the noreturn exemption of main and the C99
   pedantic warning. */
#include "tests/c/test-core-setup.h"

#include <unistd.h>

namespace {

const char *const no_options[] = {nullptr};

tree function_named(const char *name)
{
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text(name),
                           function_type_of(int_type(), standard_nodes[SN_VOID_LIST]));
  fn->f.public_flag = 1;
  fn->decl.lang_specific = kol_alloc_zeroed(sizeof(c_function_data));
  return fn;
}

tree statement(tree_code code, tree operand) { return build_without_type(code, operand); }

tree call_of(tree callee)
{
  tree address = build_unary_node(ADDR_EXPR, pointer_type_to(callee->type), callee);
  return build(CALL_EXPR, int_type(), address, nullptr);
}

/* F's body is BODY; F is the function being compiled. */
tree with_body(tree fn, tree body)
{
  fn->decl.saved_tree = body;
  function_being_compiled = fn;
  return fn;
}

int cannot_inline(tree fn) { return c_cannot_inline_function(&fn); }

TEST(CoreInlining, ObstaclesInTheBody)
{
  core_child(no_options, [&] {
    really_no_inline_flag = 0;
    tree plain = with_body(function_named("f"), statement(EXPR_STMT, int_cst(1)));
    core_check(cannot_inline(plain) == 0 && !plain->decl.uninlinable_flag, "plain body");
    tree setjmp_fn = function_named("_setjmp");
    tree f = with_body(function_named("f"), statement(EXPR_STMT, call_of(setjmp_fn)));
    core_check(cannot_inline(f) == 1 && f->decl.uninlinable_flag, "calls setjmp: marked");
    tree computed = with_body(function_named("f"), statement(GOTO_STMT, int_cst(0)));
    core_check(cannot_inline(computed) == 1, "computed goto");
    tree g = function_named("g");
    tree label = make_decl_node(LABEL_DECL, identifier_for_text("l"), void_type());
    label->decl.context = g;
    core_check(cannot_inline(with_body(function_named("f"), statement(GOTO_STMT, label))) == 1,
               "goto out of a nested function");
    tree h = function_named("h");
    label->decl.context = h;
    core_check(cannot_inline(with_body(h, statement(GOTO_STMT, label))) == 0, "own label");
    tree nested = function_named("n");
    nested->decl.saved_tree = statement(EXPR_STMT, int_cst(1));
    core_check(cannot_inline(with_body(function_named("f"), statement(DECL_STMT, nested))) == 1,
               "nested function definition");
    tree va = builtin_declaration_table[BUILT_IN_STDARG_START];
    core_check(cannot_inline(with_body(function_named("f"), statement(EXPR_STMT, call_of(va))))
                   == 1, "stdarg start");
  });
}

TEST(CoreInlining, OptionsAndAttributes)
{
  core_child(no_options, [&] {
    tree body = statement(EXPR_STMT, int_cst(1));
    really_no_inline_flag = 1;
    tree f = with_body(function_named("f"), body);
    core_check(cannot_inline(f) == 1 && !f->decl.uninlinable_flag, "-O0: refused, not marked");
    tree always = with_body(function_named("a"), body);
    always->decl.attributes = make_list_node(identifier_for_text("always_inline"), nullptr);
    core_check(cannot_inline(always) == 0, "always_inline is considered at -O0");
    core_check(c_ignore_inline_limits(always) == 1, "always_inline ignores the limits");
    really_no_inline_flag = 0;
    flag_pic = 1;
    tree pub = with_body(function_named("p"), body);
    core_check(cannot_inline(pub) == 1 && pub->decl.uninlinable_flag, "-fpic public");
    tree local = with_body(function_named("s"), body);
    local->f.public_flag = 0;
    core_check(cannot_inline(local) == 0, "-fpic static");
    flag_pic = 0;
    tree ext = function_named("e");
    c_function_data_of(ext)->declared_inline = 1;
    ext->decl.external_flag = 1;
    core_check(c_ignore_inline_limits(ext) == 1, "extern inline ignores the limits");
    core_check(c_ignore_inline_limits(function_named("o")) == 0, "ordinary function");
    function_being_compiled = nullptr;
    core_check(cannot_inline(function_named("x")) == 0, "examined when it was compiled");
  });
}

TEST(CoreEnd, DeferredFunctions)
{
  core_child(no_options, [&] {
    deferred_functions = growable_array_create(1, sizeof(tree), "deferred_fns");
    tree written = function_named("w"), local = function_named("l"), pub = function_named("p");
    written->f.asm_written_flag = 1;
    written->f.public_flag = 0;
    local->f.public_flag = 0;
    for (tree f : {written, local, pub})
      core_check(defer_function(f) == 1, "deferred");
    core_check(deferred_functions->in_use == 3, "the array grows");
    expand_all_deferred_functions();
    core_check(!written->decl.defer_output_flag, "written: skipped");
    core_check(local->decl.defer_output_flag, "not public: output deferred");
    core_check(!pub->decl.defer_output_flag, "public: not deferred");
    core_check(deferred_functions == nullptr, "freed at the end");
  });
}

TEST(CoreEnd, MainIsExemptWhenHosted)
{
  core_child(no_options, [&] {
    core_check(main_is_noreturn_exempt(function_named("main")) == 1, "main");
    core_check(main_is_noreturn_exempt(function_named("mein")) == 0, "not main");
  });
  const char *const freestanding[] = {"-ffreestanding", nullptr};
  core_child(freestanding, [&] {
    core_check(main_is_noreturn_exempt(function_named("main")) == 0, "freestanding");
  });
}

TEST(CoreEnd, TreeDirectives)
{
  core_child(no_options, [&] {
    global_diagnostic_record.buffer.format_decoder = c_format_tree_argument;
    report_warning("%D and %F", function_named("f"), function_named("g"));
    tree anonymous = make_decl_node(VAR_DECL, nullptr, int_type());
    report_warning("%D", anonymous);
    tree record = make_node(RECORD_TYPE);
    record->typ.name = identifier_for_text("s");
    report_warning("%T", record);
    std::string m = core_messages();
    core_check(m == "t.c:1: warning: f and g\nt.c:1: warning: ({anonymous})\nt.c:1: warning: s\n",
               "[" + m + "]");
  });
}

TEST(CoreEnd, C99PedanticWarning)
{
  const char *const c99[] = {"-std=c99", nullptr};
  core_child(c99, [&] {
    c99_pedantic_warning("return type defaults to `int'");
    std::string m = core_messages();
    core_check(m == "t.c:1: warning: return type defaults to `int'\n", "warning [" + m + "]");
    pedantic_errors_flag = 1;
    c99_pedantic_warning("return type defaults to `int'");
    m = core_messages();
    core_check(m == "t.c:1: return type defaults to `int'\n", "error [" + m + "]");
    core_check(global_diagnostic_record.buffer.state.error_count == 1, "counted, goes on");
  });
  core_child(no_options, [&] {
    pedantic_errors_flag = 1;
    c99_pedantic_warning("x");
    std::string m = core_messages();
    core_check(m == "t.c:1: warning: x\n", "a warning outside C99 mode [" + m + "]");
  });
}

} // namespace

namespace {

TEST(CoreStart, AfterOptionsInliningAndBoundsChecks)
{
  core_child(no_options, [&] {
    no_inline_flag = 0;
    flag_inline_functions = 1;
    flag_instrument_function_entry_exit = 0;
    flag_bounds_check = -1;
    flag_bounded_pointers = 1;
    c_common_after_options();
    core_check(tree_inlining_enabled == 2, "-finline-functions: inlining on trees");
    core_check(no_inline_flag == 1 && flag_inline_functions == 0, "RTL-level inlining off");
    core_check(flag_bounds_check == 1, "-fbounded-pointers turns bounds checks on");
    no_inline_flag = 0;
    flag_inline_functions = 1;
    flag_instrument_function_entry_exit = 1;
    flag_bounds_check = 0;
    c_common_after_options();
    core_check(tree_inlining_enabled == 1, "instrumented: mode 1");
    core_check(no_inline_flag == 0 && flag_inline_functions == 1, "flags as the options set them");
    core_check(flag_bounds_check == 0, "an explicit -fno-bounds-check stays");
    core_check(core_messages().empty(), "no messages");
  });
}

} // namespace

namespace {

/* The whole front end over SOURCE under -fsyntax-only, in this child. */
void parse_source(const char *source)
{
  char path[] = "/tmp/core-parse-XXXXXX.c";
  int fd = mkstemps(path, 2);
  ssize_t n = write(fd, source, strlen(source));
  close(fd);
  if (n != (ssize_t) strlen(source))
    core_check(false, "temporary source written");
  flag_syntax_only = 1;
  sizetype_is_set = 0;
  types_laid_out_early = nullptr;
  const char *name = c_front_end_start(path);
  core_check(name != nullptr, "main file opened");
  c_parse_translation_unit();
  c_front_end_hooks.unwind_scopes();
  unlink(path);
}

TEST(CoreStart, DefinitionsGetTheirRtlUnderSyntaxOnly)
{
  EXPECT_EXIT(
      {
        tree_test_start();
        if (!mem_attributes_table)
          init_shared_rtl_constants(0);
        init_global_diagnostic_record();
        compiler_program_name = "yul1";
        c_prepare_options();
        parse_source("int x = 1;\nstatic int y = 2;\nint z;\nint f(void) { return 0; }\n");
        core_check(core_global("x")->decl.rtl != nullptr, "x defined: has RTL");
        core_check(core_global("y")->decl.rtl != nullptr, "static y: has RTL");
        core_check(core_global("z")->decl.rtl == nullptr, "tentative z: waits for the end");
        core_check(core_global("f")->decl.rtl != nullptr, "function f: has RTL");
        core_check(core_global("memcpy")->decl.rtl != nullptr, "builtins: have RTL");
        core_finish();
      },
      testing::ExitedWithCode(0), "");
}

} // namespace
