/* tests/c/test-decl-scope.cc: binding scopes, shadowing, BLOCKs, labels
   and tags, and the merging of redeclarations. */
#include "tests/c/test-decl-setup.h"

#include <vector>

namespace {

// Builds the node without binding it, so a test can still set linkage flags or an initializer
// before bind_declaration merges it with an earlier declaration. Without a type the variable is an
// int.
tree var(const char *name, tree type = nullptr)
{
  tree v = make_decl_node(VAR_DECL, identifier_for_text(name), type ? type : int_type());
  return v;
}

using DeclScope = DeclTest;

TEST_F(DeclScope, InnerBindingHidesOuterAndComesBack)
{
  // All three variables share this one identifier node, so the lookups below differ by scope and
  // not by name.
  tree x = identifier_for_text("x");
  tree global = bind_declaration(var("x"));
  push_binding_scope(0);
  tree outer = bind_declaration(var("x"));
  push_binding_scope(0);
  tree inner = bind_declaration(var("x"));
  EXPECT_EQ(find_binding(x), inner);
  // Both lookups agree here because the innermost scope has an `x` of its own; the next test
  // covers the case where they differ.
  EXPECT_EQ(find_binding_in_current_scope(x), inner);
  pop_binding_scope(0, 0, 0);
  EXPECT_EQ(find_binding(x), outer);
  pop_binding_scope(0, 0, 0);
  EXPECT_EQ(find_binding(x), global);
  // With both blocks gone the identifier's local slot must be empty again. The global found above
  // therefore comes from the separate file-scope slot, not from a leftover local one.
  EXPECT_EQ(identifier_local_binding(x), nullptr);
}

TEST_F(DeclScope, OuterBlockBindingIsNotInCurrentScope)
{
  push_binding_scope(0);
  bind_declaration(var("y"));
  push_binding_scope(0);
  // The general lookup goes outward through enclosing scopes, while the current-scope lookup stops
  // at the innermost one, which is empty here.
  EXPECT_NE(find_binding(identifier_for_text("y")), nullptr);
  EXPECT_EQ(find_binding_in_current_scope(identifier_for_text("y")), nullptr);
  pop_binding_scope(0, 0, 0);
  pop_binding_scope(0, 0, 0);
}

/* A scope without declarations leaves no BLOCK; the BLOCKs of its inner
   scopes move to the enclosing scope. */
TEST_F(DeclScope, EmptyScopePassesNestedBlocksOutward)
{
  push_binding_scope(0);           /* a kept outer block */
  push_binding_scope(0);           /* empty, not kept */
  push_binding_scope(0);
  bind_declaration(var("z"));
  // Whether a scope is kept is decided at its pop, by the first argument, and pops run in the
  // reverse order of the pushes. This one closes the scope that holds `z`.
  tree innermost = pop_binding_scope(1, 0, 0);
  ASSERT_NE(innermost, nullptr);
  EXPECT_EQ(pop_binding_scope(0, 0, 0), nullptr);
  tree outer = pop_binding_scope(1, 0, 0);
  ASSERT_NE(outer, nullptr);
  // The middle scope made no BLOCK, so the two that remain must be linked directly in both
  // directions: the outer lists the innermost as its subblock, and the innermost names the outer
  // as its context.
  EXPECT_EQ(outer->block.subblocks, innermost);
  EXPECT_EQ(innermost->block.supercontext, outer);
}

TEST_F(DeclScope, LabelUsedButNotDefined)
{
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text("f"),
                           function_type_of(int_type(), nullptr));
  // The state set in here lives in the child process, so function_being_compiled needs no reset
  // afterwards.
  std::string err = decl_test_errors([&] {
    function_being_compiled = fn;
    push_binding_scope(0);
    // A use alone creates the label without defining it. The complaint is due once the scope is
    // popped with 1 as the third argument, which the label tests pass when they close the
    // function's outermost scope.
    find_or_make_label(identifier_for_text("out"));
    pop_binding_scope(1, 0, 1);
  });
  EXPECT_NE(err.find("t.c:1: label `out' used but not defined"), std::string::npos) << err;
}

TEST_F(DeclScope, DuplicateLabelAndLocalLabels)
{
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text("f"),
                           function_type_of(int_type(), nullptr));
  function_being_compiled = fn;
  push_binding_scope(0);
  tree l = identifier_for_text("l");
  tree outer = define_label_at("t.c", 2, l);
  ASSERT_NE(outer, nullptr);
  push_label_scope();
  tree local = declare_local_label(l);
  // The flag is set here by the test, after declare_local_label has made the label and before the
  // label is defined.
  C_LABEL_DECLARED_LOCALLY(local) = 1;
  EXPECT_NE(local, outer);
  // `l` already has a definition outside, yet this one is no duplicate: the name now stands for
  // the local label, and the same node comes back.
  EXPECT_EQ(define_label_at("t.c", 3, l), local);
  pop_label_scope();
  // Leaving the label scope must put the outer label back. Were the local one still bound, the
  // next check would not be testing a second definition of `outer`.
  EXPECT_EQ(identifier_label_binding(l), outer);
  std::string err = decl_test_errors([&] { define_label_at("t.c", 4, l); });
  EXPECT_NE(err.find("t.c:4: duplicate label `l'"), std::string::npos) << err;
  pop_binding_scope(1, 0, 1);
  // This was set in the test process itself and not in a child, so it is cleared by hand before
  // the next test.
  function_being_compiled = nullptr;
}

TEST_F(DeclScope, WrongKindOfTag)
{
  tree s = identifier_for_text("s");
  // The first reference makes the tag and the second must find the same node, so an incomplete
  // type keeps one identity until it is defined.
  tree u = reference_tag(UNION_TYPE, s);
  EXPECT_EQ(reference_tag(UNION_TYPE, s), u);
  EXPECT_EQ(find_tag_name_of_type(u), s);
  // The tag is a union in this very scope, so asking for a struct of that name is an error at
  // once.
  std::string err = decl_test_errors([&] { reference_tag(RECORD_TYPE, s); });
  EXPECT_NE(err.find("t.c:1: `s' defined as wrong kind of tag"), std::string::npos) << err;
  /* In an inner scope the outer union is only a pending report; a new
     struct is made. */
  push_binding_scope(0);
  tree st = reference_tag(RECORD_TYPE, s);
  EXPECT_EQ(st->code, RECORD_TYPE);
  // Drops the report about the outer union, so that it cannot come out later in a place unrelated
  // to this test.
  clear_pending_wrong_tag();
  pop_binding_scope(0, 0, 0);
}

/* Redeclarations. */

TEST_F(DeclScope, PrototypeCompletesOldStyleDeclaration)
{
  tree f = identifier_for_text("f");
  // A null argument list is the old-style `int f()`, which says nothing about the parameters.
  tree d1 = make_decl_node(FUNCTION_DECL, f, function_type_of(int_type(), nullptr));
  d1->decl.external_flag = d1->f.public_flag = 1;
  d1 = bind_declaration(d1);
  // The closing void marks a fixed argument list, so this is `int f(int)`. Without it the list
  // would describe a function that takes further arguments.
  tree args = cons_list_node(nullptr, int_type(), cons_list_node(nullptr, void_type(), nullptr));
  tree d2 = make_decl_node(FUNCTION_DECL, f, function_type_of(int_type(), args));
  d2->decl.external_flag = d2->f.public_flag = 1;
  // The older node survives a merge and takes over what the newer one adds, so pointers to d1 made
  // earlier stay valid and now see the argument types.
  EXPECT_EQ(bind_declaration(d2), d1);
  EXPECT_NE(d1->type->typ.values, nullptr);
  EXPECT_EQ(identifier_global_binding(f), d1);
}

TEST_F(DeclScope, ConflictingTypes)
{
  tree f = identifier_for_text("f");
  // Makes `int f(arg)` with the closing void that a fixed argument list needs, so that two results
  // differ in the parameter type and in nothing else.
  auto proto = [&](tree arg) {
    tree d = make_decl_node(FUNCTION_DECL, f,
                            function_type_of(int_type(),
                                             cons_list_node(nullptr, arg,
                                                            cons_list_node(nullptr, void_type(),
                                                                           nullptr))));
    d->decl.external_flag = d->f.public_flag = 1;
    return d;
  };
  // Bound before the child starts, so the child inherits this declaration and the second one meets
  // it there.
  bind_declaration(proto(int_type()));
  std::string err = decl_test_errors([&] {
    current_input_line = 2;
    bind_declaration(proto(standard_nodes[SN_DOUBLE]));
  });
  EXPECT_NE(err.find("t.c:2: conflicting types for `f'"), std::string::npos) << err;
}

/* File-scope variables: tentative definitions merge; two initialized
   ones are a redefinition; static then non-static conflicts. */
TEST_F(DeclScope, FileScopeVariableRedeclarations)
{
  // A null message means that the pair must merge into the first node; otherwise the second
  // declaration must draw the given text.
  struct {
    bool init1, static1, init2, static2;
    const char *message;
  } cases[] = {
      {false, false, false, false, nullptr},
      {true, false, true, false, "redefinition of `v'"},
      {false, true, false, false, "conflicting declarations of `v'"},
  };
  for (auto &c : cases) {
    // Each case needs a fresh file scope, or its first `v` would meet the `v` of the case before.
    decl_test_start();
    auto make = [&](bool init, bool is_static) {
      tree d = var("v");
      d->f.static_flag = 1;
      // Storage is static for every file-scope variable, so `static` in the source shows up here
      // as the absence of public linkage.
      d->f.public_flag = !is_static;
      // A non-null initial value turns the tentative definition into a real one; two of those
      // cannot merge.
      d->decl.initial = init ? make_int_constant(1, 0) : nullptr;
      return d;
    };
    tree first = bind_declaration(make(c.init1, c.static1));
    if (!c.message) {
      EXPECT_EQ(bind_declaration(make(c.init2, c.static2)), first);
      continue;
    }
    std::string err = decl_test_errors([&] { bind_declaration(make(c.init2, c.static2)); });
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST_F(DeclScope, TypedefThenVariableOfIt)
{
  tree t = identifier_for_text("T");
  tree td = make_decl_node(TYPE_DECL, t, int_type());
  td = bind_declaration(td);
  // Binding gives the typedef a type node of its own, named after it. That node stays a variant of
  // int, which is what keeps T and int compatible.
  EXPECT_NE(td->type, int_type());
  EXPECT_EQ(td->type->typ.main_variant, int_type());
  EXPECT_EQ(td->type->typ.name, td);
  tree x = make_decl_node(VAR_DECL, identifier_for_text("x"), td->type);
  x->f.static_flag = x->f.public_flag = 1;
  tree x2 = make_decl_node(VAR_DECL, identifier_for_text("x"), int_type());
  x2->f.static_flag = x2->f.public_flag = 1;
  // The plain int version is bound first, so the merge with the version of type T must answer x2.
  // It would fail if types were compared by node and not by main variant.
  EXPECT_EQ(bind_declaration(x2), x2);
  EXPECT_EQ(bind_declaration(x), x2);
}

TEST_F(DeclScope, BuiltinDeclaredAsNonFunction)
{
  tree type = function_type_of(void_type(), nullptr);
  tree builtin = make_decl_node(FUNCTION_DECL, identifier_for_text("memcpy"), type);
  builtin->decl.external_flag = builtin->f.public_flag = 1;
  // A zero line number marks a declaration without a place in the source, as for the built-in type
  // names of the set-up.
  builtin->decl.linenum = 0;
  bind_declaration(builtin);
  // The class is what makes this an ordinary function's opposite number: a built-in, whose clash
  // with a variable draws a warning.
  builtin->decl.built_in_class = BUILT_IN_NORMAL;
  std::string err = decl_test_errors([&] {
    tree v = var("memcpy");
    v->f.public_flag = v->f.static_flag = 1;
    bind_declaration(v);
  });
  EXPECT_NE(err.find("t.c:1: warning: built-in function `memcpy' declared as non-function"),
            std::string::npos) << err;
}

TEST_F(DeclScope, ParameterShadowedInBody)
{
  push_binding_scope(0);
  // The mark is what tells a parameter scope from a plain block, and the body scope pushed below
  // is nested directly in it.
  mark_parameter_scope();
  bind_declaration(make_decl_node(PARM_DECL, identifier_for_text("p"), int_type()));
  push_binding_scope(0);
  // decl_test_start leaves warn_shadow at 0, so this warning does not depend on that option.
  std::string err = decl_test_errors([&] { bind_declaration(var("p")); });
  EXPECT_NE(err.find("warning: declaration of `p' shadows a parameter"), std::string::npos)
      << err;
  pop_binding_scope(0, 0, 0);
  pop_binding_scope(0, 0, 0);
}

/* The identifier print hook: the bindings by label, then for a reserved
   word its canonical identifier. */
TEST_F(DeclScope, IdentifierExtras)
{
  tree v = identifier_for_text("shown");
  bind_declaration(var("shown"));
  std::string text = stream_text([&](FILE *f) { c_print_identifier_extras(f, v, 0); });
  EXPECT_NE(text.find("global"), std::string::npos) << text;
  EXPECT_EQ(text.find("rid "), std::string::npos) << text;
  // A table of the test's own replaces the real one, so the canonical identifier to be printed is
  // known. Its other entries stay null.
  static tree table[RW_COUNT];
  tree *saved = reserved_word_identifiers;
  reserved_word_identifiers = table;
  tree k = decl_test_keyword("int", RW_INT);
  table[RW_INT] = k;
  text = stream_text([&](FILE *f) { c_print_identifier_extras(f, k, 0); });
  // Restored before the check, so a failing comparison leaves no pointer to the test's table
  // behind.
  reserved_word_identifiers = saved;
  char expected[64];
  snprintf(expected, sizeof expected, "rid %p \"int\"", (void *) k);
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

/* -traditional: a block-scope extern binds at file scope unless its type
   is local to the function; a typedef may be repeated. */
TEST_F(DeclScope, TraditionalExternsAndTypedefs)
{
  c_traditional = 1;
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text("f"),
                           function_type_of(int_type(), nullptr));
  // A current function together with an inner scope makes the declarations below block-scope ones.
  function_being_compiled = fn;
  push_binding_scope(0);
  tree e = var("ext");
  e->decl.external_flag = e->f.public_flag = 1;
  bind_declaration(e);
  // The extern goes to the identifier's global slot and leaves the local one empty, although a
  // block is open.
  EXPECT_EQ(identifier_global_binding(identifier_for_text("ext")), e);
  EXPECT_EQ(identifier_local_binding(identifier_for_text("ext")), nullptr);
  // The struct is started inside the block, so it is local to the function, and so is the pointer
  // to it that `lext` uses below.
  tree local_struct = start_struct_definition(RECORD_TYPE, identifier_for_text("ls"));
  finish_struct_definition(local_struct, nullptr, nullptr);
  std::string err = decl_test_errors([&] {
    tree l = var("lext", pointer_type_to(local_struct));
    l->decl.external_flag = l->f.public_flag = 1;
    bind_declaration(l);
  });
  EXPECT_NE(err.find("warning: type of external `lext' is not global"), std::string::npos)
      << err;
  pop_binding_scope(0, 0, 0);
  function_being_compiled = nullptr;
  tree t1 = make_decl_node(TYPE_DECL, identifier_for_text("TT"), int_type());
  tree t2 = make_decl_node(TYPE_DECL, identifier_for_text("TT"), int_type());
  bind_declaration(t1);
  EXPECT_EQ(bind_declaration(t2), t1);
  // No check in this test ends it early, so the option is reset on every path.
  c_traditional = 0;
}

/* Tag lookup in a scope with many tags (indexed) finds each tag, tags
   added later, the wrong kind, and stays right after the list is
   replaced. */
TEST_F(DeclScope, ManyTagsInOneScope)
{
  // Even numbers are structs and odd ones unions, so a lookup has to match the kind as well as the
  // name.
  std::vector<tree> types;
  for (int i = 0; i < 40; i++) {
    char name[16];
    snprintf(name, sizeof name, "tag%d", i);
    types.push_back(reference_tag(i % 2 ? UNION_TYPE : RECORD_TYPE, identifier_for_text(name)));
  }
  for (int i = 0; i < 40; i++) {
    char name[16];
    snprintf(name, sizeof name, "tag%d", i);
    EXPECT_EQ(find_tag(i % 2 ? UNION_TYPE : RECORD_TYPE, identifier_for_text(name),
                       current_scope, 1), types[i]);
  }
  // This tag arrives after the forty lookups above, so an index built for them must take in later
  // additions too.
  tree late = reference_tag(ENUMERAL_TYPE, identifier_for_text("late_tag"));
  EXPECT_EQ(find_tag(ENUMERAL_TYPE, identifier_for_text("late_tag"), current_scope, 1), late);
  EXPECT_EQ(find_tag_name_of_type(types[7]), identifier_for_text("tag7"));
  // 3 is odd, so `tag3` is a union and a request for a struct must fail.
  std::string err = decl_test_errors([&] { reference_tag(RECORD_TYPE, identifier_for_text("tag3")); });
  EXPECT_NE(err.find("`tag3' defined as wrong kind of tag"), std::string::npos) << err;
  // The index has to go with the old list; a stale one would still find `tag0` below.
  set_current_scope_tags(nullptr);
  EXPECT_EQ(find_tag(RECORD_TYPE, identifier_for_text("tag0"), current_scope, 1), nullptr);
}

} // namespace
