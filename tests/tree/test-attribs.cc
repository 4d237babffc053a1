/* Tests of attributes: name matching, the tables and the checks made
   before a handler runs, each general attribute's effect and messages,
   list equality and merging, and specifier/attribute separation. */
#include "tests/tree/tree-test-setup.h"
#include "config/i386/i386.h"

namespace {

// Most tests here build a fresh declaration or type node, send one attribute through
// apply_attribute_list and then look at flags, types and the text on stderr. Warnings come back as
// strings from apply_capturing, while errors that end the program are checked with EXPECT_EXIT,
// which runs its statement in a child process and leaves the parent's nodes as they were. The node
// is passed by address because an attribute on a type may swap in a variant. Tests that change
// target_flag_word or function_being_compiled put them back at the end, since these globals
// outlive a test.
struct Attributes : TreeTest {};

// Without a TYPE the variable is a plain int, which in this setup is 8 bytes wide and aligned to
// 64 bits; the numbers expected below rest on that.
tree var(const char *name, tree type = nullptr)
{
  return make_decl_node(VAR_DECL, id(name), type ? type : sit(SIT_INT));
}

tree function(const char *name)
{
  return make_decl_node(FUNCTION_DECL, id(name), function_type_of(sit(SIT_INT), nullptr));
}

/* One attribute NAME with the given arguments. */
tree attr(const char *name, std::initializer_list<tree> args = {})
{
  // Each argument becomes the value of its own list node with a null purpose, in the order given;
  // the whole list is then the value of a node whose purpose is the attribute name. No arguments
  // leave that value null.
  tree list = nullptr;
  for (tree a : args)
    list = append_chain(list, cons_list_node(nullptr, a, nullptr));
  return cons_list_node(id(name), list, nullptr);
}

// Returns what was written to stderr and, if RETURNED is given, stores the list of attributes
// handed back unapplied. Use it only where the call comes back: an error that exits would end the
// whole test program here, so those cases use EXPECT_EXIT.
std::string apply_capturing(tree *node, tree attrs, int flags = 0, tree *returned = nullptr)
{
  testing::internal::CaptureStderr();
  tree r = apply_attribute_list(node, attrs, flags);
  if (returned)
    *returned = r;
  return testing::internal::GetCapturedStderr();
}

TEST_F(Attributes, NameMatching)
{
  EXPECT_TRUE(is_attribute_p("packed", id("packed")));
  EXPECT_TRUE(is_attribute_p("packed", id("__packed__")));
  // Underscores are dropped only as a pair on both ends, so a name with just the leading ones is a
  // different attribute.
  EXPECT_FALSE(is_attribute_p("packed", id("__packed")));
  EXPECT_TRUE(is_attribute_p("__packed__", id("packed")));
  EXPECT_FALSE(is_attribute_p("packed", int_cst(1)));
  // The first argument is the name the caller knows; one with a single leading underscore and no
  // closing pair is a mistake in the caller and stops the compiler instead of giving false.
  EXPECT_EXIT(is_attribute_p("_packed", id("x")), testing::ExitedWithCode(1),
              "Internal compiler error in is_attribute_p");
  tree list = append_chain(attr("a"), attr("__b__"));
  // The result is the list node itself, here the second one, and not its argument list, so a
  // caller can go on along the chain from it.
  EXPECT_EQ(lookup_attribute("b", list), list->chain);
  EXPECT_EQ(lookup_attribute("c", list), nullptr);
  EXPECT_EXIT(lookup_attribute("a", cons_list_node(int_cst(1), nullptr, nullptr)),
              testing::ExitedWithCode(1), "Internal compiler error in lookup_attribute");
}

TEST_F(Attributes, UnderscoredNamesSelectTheSameEntry)
{
  tree r = make_node(RECORD_TYPE);
  std::string out = apply_capturing(&r, attr("__packed__"), ATTR_FLAG_TYPE_IN_PLACE);
  EXPECT_EQ(out, "");
  EXPECT_TRUE(r->typ.packed_flag);
  // The warning quotes the name as written, underscores included, and the node stays unchanged.
  tree s = make_node(RECORD_TYPE);
  out = apply_capturing(&s, attr("__packed"));
  EXPECT_EQ(out, "t.c:1: warning: `__packed' attribute directive ignored\n");
  EXPECT_FALSE(s->typ.packed_flag);
}

TEST_F(Attributes, Aligned)
{
  tree v = var("v");
  // With no argument the alignment is 128 bits. With one, the argument counts bytes and the field
  // holds bits, so 1 gives 8 and 32 gives 256.
  EXPECT_EQ(apply_capturing(&v, attr("aligned")), "");
  EXPECT_EQ(v->decl.a.align, 128u);
  EXPECT_TRUE(v->decl.user_align_flag);
  tree w = var("w");
  apply_capturing(&w, attr("aligned", {int_cst(1)}));
  EXPECT_EQ(w->decl.a.align, 8u);
  // t starts as the shared int type. Without the in-place flag the attribute must go to a new type
  // stored through the pointer, or every int in the program would become aligned to 256 bits; the
  // check for 64 below guards this.
  tree t = sit(SIT_INT);
  apply_capturing(&t, attr("aligned", {int_cst(32)}));
  EXPECT_NE(t, sit(SIT_INT));
  EXPECT_EQ(t->typ.align, 256u);
  EXPECT_TRUE(t->typ.user_align_flag);
  EXPECT_EQ(sit(SIT_INT)->typ.align, 64u);
  // The attribute list is reached through the main variant, not read from t itself.
  EXPECT_EQ(t->typ.main_variant->typ.attributes->list.purpose, id("aligned"));
}

TEST_F(Attributes, AlignedOnTypeDeclarationKeepsThePriorType)
{
  // On a type declaration the aligned type is a new one whose name points back to d, and the type
  // it was made from stays reachable through decl_original_type. 16 bytes give 128 bits.
  tree d = make_decl_node(TYPE_DECL, id("T"), sit(SIT_LONG));
  apply_capturing(&d, attr("aligned", {int_cst(16)}));
  EXPECT_EQ(decl_original_type(d), sit(SIT_LONG));
  EXPECT_NE(d->type, sit(SIT_LONG));
  EXPECT_EQ(d->type->typ.name, d);
  EXPECT_EQ(d->type->typ.align, 128u);
}

TEST_F(Attributes, AlignedErrors)
{
  static const struct {
    const char *what;
    // A function instead of a node, so that the argument is built only when its case runs, inside
    // the child process that EXPECT_EXIT starts.
    tree (*arg)();
    // Chooses a record type instead of a variable as the target, because the two hold alignments
    // of different widths: 2^21 bytes are 2^24 bits, one more than 24 bits can hold, and 2^29
    // bytes are 2^32 bits, one more than 32 can hold.
    bool on_type;
    const char *message;
  } cases[] = {
      {"3", [] { return int_cst(3); }, false, "t.c:1: requested alignment is not a power of 2\n"},
      {"x", [] { return var("x"); }, false, "t.c:1: requested alignment is not a constant\n"},
      {"2^31", [] { return int_cst(1ll << 31); }, false,
       "t.c:1: requested alignment is too large\n"},
      /* Fits the log limit but not the 24-bit alignment of a declaration. */
      {"2^21 on a variable", [] { return int_cst(1ll << 21); }, false,
       "t.c:1: requested alignment is too large\n"},
      /* Fits the log limit but not the 32-bit alignment of a type. */
      {"2^29 on a type", [] { return int_cst(1ll << 29); }, true,
       "t.c:1: requested alignment is too large\n"},
  };
  for (const auto &c : cases) {
    tree node = c.on_type ? make_node(RECORD_TYPE) : var("v");
    // The expected text is a regular expression searched for in the child's stderr, and the exit
    // code must be 1 as well.
    EXPECT_EXIT(apply_attribute_list(&node, attr("aligned", {c.arg()}), 0),
                testing::ExitedWithCode(1),
                std::string(c.message) + "compilation terminated.\n")
        << c.what;
  }
  // The largest power of two that a declaration can hold: 2^20 bytes are 2^23 bits, which still
  // fits in 24.
  tree big = var("big");
  apply_capturing(&big, attr("aligned", {int_cst(1ll << 20)}));
  EXPECT_EQ(big->decl.a.align, 1u << 23);
  tree f = function("f");
  EXPECT_EXIT(apply_attribute_list(&f, attr("aligned", {int_cst(8)}), 0),
              testing::ExitedWithCode(1), "t.c:1: alignment may not be specified for `f'");
}

TEST_F(Attributes, ArgumentCounts)
{
  // Counts are checked at both ends: two arguments are too many for aligned, and none is too few
  // for section. Both are errors, not warnings.
  tree v = var("v");
  EXPECT_EXIT(apply_attribute_list(&v, attr("aligned", {int_cst(8), int_cst(8)}), 0),
              testing::ExitedWithCode(1),
              "t.c:1: wrong number of arguments specified for `aligned' attribute");
  EXPECT_EXIT(apply_attribute_list(&v, attr("section"), 0), testing::ExitedWithCode(1),
              "wrong number of arguments specified for `section' attribute");
}

TEST_F(Attributes, Mode)
{
  tree v = var("v");
  // The mode replaces the declared type and the declaration is laid out again, so an int becomes a
  // signed char with a size of 8 bits and QImode.
  EXPECT_EQ(apply_capturing(&v, attr("mode", {id("__QI__")})), "");
  EXPECT_EQ(v->type, sit(SIT_SIGNED_CHAR));
  EXPECT_EQ(cst_value(v->decl.size), 8);
  EXPECT_EQ(decl_mode(v), QImode);
  EXPECT_EQ(v->decl.attributes, nullptr); /* never recorded */
  // Signedness comes from the declared type, so HI on an unsigned variable gives the unsigned
  // 16-bit type.
  tree u = var("u", sit(SIT_UNSIGNED));
  apply_capturing(&u, attr("mode", {id("HI")}));
  EXPECT_EQ(u->type, sn(SN_UINTHI));
  tree p = var("p");
  apply_capturing(&p, attr("mode", {id("pointer")}));
  EXPECT_EQ(type_mode(p->type), DImode);
  // The message shows the name without its underscores. CC below is a known mode, yet no C type
  // has it, hence the different error.
  EXPECT_EXIT(apply_attribute_list(&v, attr("mode", {id("__XY__")}), 0),
              testing::ExitedWithCode(1), "t.c:1: unknown machine mode `XY'");
  EXPECT_EXIT(apply_attribute_list(&v, attr("mode", {id("CC")}), 0),
              testing::ExitedWithCode(1), "t.c:1: no data type for mode `CC'");
  // An argument that is not an identifier is only warned about, unlike an unknown mode name.
  tree w = var("w");
  EXPECT_EQ(apply_capturing(&w, attr("mode", {int_cst(1)})),
            "t.c:1: warning: `mode' attribute ignored\n");
}

TEST_F(Attributes, DeclarationAttributesOnTypes)
{
  // With ATTR_FLAG_DECL_NEXT the caller says that a declaration follows, so an attribute that
  // needs a declaration is handed back silently for the caller to apply later. Without the flag
  // there is nowhere to pass it on, and it is dropped with a warning.
  tree t = sit(SIT_INT), returned = nullptr;
  std::string out = apply_capturing(&t, attr("section", {make_string_constant(4, ".foo")}),
                                    ATTR_FLAG_DECL_NEXT, &returned);
  EXPECT_EQ(out, "");
  ASSERT_NE(returned, nullptr);
  EXPECT_EQ(returned->list.purpose, id("section"));
  out = apply_capturing(&t, attr("section", {make_string_constant(4, ".foo")}));
  EXPECT_EQ(out, "t.c:1: warning: `section' attribute does not apply to types\n");
}

TEST_F(Attributes, FunctionTypeAttributes)
{
  tree v = var("v");
  std::string out = apply_capturing(&v, attr("stdcall"));
  EXPECT_EQ(out, "t.c:1: warning: `stdcall' attribute only applies to function types\n");
  /* On a function the attribute goes to its type (a variant that carries
     it); through a pointer to a function, to the pointed-to type. */
  tree fn_type = function_type_of(sit(SIT_INT), nullptr);
  tree f = function("f");
  EXPECT_EQ(apply_capturing(&f, attr("regparm", {int_cst(2)})), "");
  EXPECT_NE(f->type, fn_type);
  EXPECT_NE(lookup_attribute("regparm", f->type->typ.attributes), nullptr);
  // The attribute is held by the function's type and must not be recorded on the declaration too.
  EXPECT_EQ(f->decl.attributes, nullptr);
  tree fp = var("fp", pointer_type_to(fn_type));
  EXPECT_EQ(apply_capturing(&fp, attr("regparm", {int_cst(2)})), "");
  // Both the pointed-to function type and the pointer to it are new, since changing either shared
  // node would alter other declarations; fn_type is checked below to have no attributes.
  EXPECT_NE(fp->type, pointer_type_to(fn_type));
  EXPECT_NE(lookup_attribute("regparm", fp->type->type->typ.attributes), nullptr);
  EXPECT_EQ(fn_type->typ.attributes, nullptr);
  tree t = sit(SIT_INT), returned = nullptr;
  // Same relay as for declarations: ATTR_FLAG_FUNCTION_NEXT announces a function type to come, so
  // stdcall on int is returned instead of warned about.
  apply_capturing(&t, attr("stdcall"), ATTR_FLAG_FUNCTION_NEXT, &returned);
  ASSERT_NE(returned, nullptr);
  EXPECT_EQ(returned->list.purpose, id("stdcall"));
}

TEST_F(Attributes, AppliedOnce)
{
  // Repeating an attribute must not make the list grow; a second identical entry is left out while
  // the flag stays set.
  tree f = function("f");
  apply_capturing(&f, attr("noinline"));
  apply_capturing(&f, attr("noinline"));
  EXPECT_EQ(chain_length(f->decl.attributes), 1);
  EXPECT_TRUE(f->decl.uninlinable_flag);
}

TEST_F(Attributes, FunctionFlags)
{
  static const struct {
    const char *name;
    // The lambdas spell out bool as their result because conversion to this pointer type needs an
    // exact match, whatever type the flag field has.
    bool (*flag)(tree);
  } cases[] = {
      {"noreturn", [](tree f) -> bool { return f->f.volatile_flag; }},
      {"volatile", [](tree f) -> bool { return f->f.volatile_flag; }},
      {"const", [](tree f) -> bool { return f->f.readonly_flag; }},
      {"malloc", [](tree f) -> bool { return f->decl.malloc_flag; }},
      {"pure", [](tree f) -> bool { return f->decl.pure_flag; }},
      {"no_instrument_function", [](tree f) -> bool { return f->decl.no_instrument_flag; }},
      {"no_stack_limit", [](tree f) -> bool { return f->decl.no_stack_limit_flag; }},
      {"constructor",
       [](tree f) -> bool { return f->decl.static_ctor_flag && f->f.used_flag; }},
      {"destructor", [](tree f) -> bool { return f->decl.static_dtor_flag && f->f.used_flag; }},
      {"deprecated", [](tree f) -> bool { return f->f.deprecated_flag; }},
      {"unused", [](tree f) -> bool { return f->f.used_flag; }},
  };
  // noreturn and volatile set the same bit, and const uses the readonly bit. constructor and
  // destructor must also mark the function as used, for nothing in the source need call it.
  for (const auto &c : cases) {
    tree f = function(c.name);
    EXPECT_EQ(apply_capturing(&f, attr(c.name)), "") << c.name;
    EXPECT_TRUE(c.flag(f)) << c.name;
    EXPECT_EQ(lookup_attribute(c.name, f->decl.attributes), f->decl.attributes) << c.name;
  }
}

TEST_F(Attributes, FunctionOnlyAttributesIgnoredElsewhere)
{
  for (const char *name : {"noreturn", "const", "noinline", "always_inline", "used",
                           "malloc", "pure", "constructor", "nocommon"}) {
    // A label is neither function, variable nor type, so each name in the list must be refused
    // with exactly one warning and leave no entry in the attribute list.
    tree p = make_decl_node(LABEL_DECL, id("l"), void_type());
    std::string out = apply_capturing(&p, attr(name));
    EXPECT_EQ(out, "t.c:1: warning: `" + std::string(name) + "' attribute ignored\n") << name;
    EXPECT_EQ(p->decl.attributes, nullptr) << name;
  }
}

TEST_F(Attributes, UsedMarksTheAssemblerName)
{
  tree f = function("uf");
  apply_capturing(&f, attr("used"));
  EXPECT_TRUE(f->f.used_flag);
  // id gives one node per spelling, so the flag read on the next line is on the very identifier
  // that serves as the assembler name. used has to mark both the declaration and that identifier.
  ASSERT_EQ(f->decl.assembler_name, id("uf"));
  EXPECT_TRUE(id("uf")->f.static_flag);
}

TEST_F(Attributes, NoreturnAndConstOnFunctionPointers)
{
  tree fn = function_type_of(sit(SIT_INT), nullptr);
  tree fp = var("fp", pointer_type_to(fn));
  apply_capturing(&fp, attr("noreturn"));
  // The pointer variable itself must not become volatile; the property belongs to the function
  // type it points to, through a variant whose main variant is still fn.
  EXPECT_FALSE(fp->f.volatile_flag);
  EXPECT_TRUE(fp->type->type->f.volatile_flag);
  EXPECT_EQ(fp->type->type->typ.main_variant, fn);
  apply_capturing(&fp, attr("const"));
  // The second attribute builds on the variant made by the first, so both qualities must hold
  // together.
  EXPECT_TRUE(fp->type->type->f.volatile_flag);
  EXPECT_TRUE(fp->type->type->f.readonly_flag);
}

TEST_F(Attributes, CommonAndPacked)
{
  tree v = var("v");
  apply_capturing(&v, attr("common"));
  EXPECT_TRUE(v->decl.common_flag);
  // common and nocommon set and clear one flag, so the later of the two wins.
  apply_capturing(&v, attr("nocommon"));
  EXPECT_FALSE(v->decl.common_flag);
  tree f = make_field("f", sit(SIT_INT));
  apply_capturing(&f, attr("packed"));
  EXPECT_TRUE(decl_packed(f));
  // packed is accepted on a field and on a record, but on a plain variable it is ignored with a
  // warning.
  std::string out = apply_capturing(&v, attr("packed"));
  EXPECT_EQ(out, "t.c:1: warning: `packed' attribute ignored\n");
  // orig keeps the pointer to the first node. Without ATTR_FLAG_TYPE_IN_PLACE the flag goes to a
  // variant and t is redirected to it, while the first node stays unpacked.
  tree t = make_node(RECORD_TYPE), orig = t;
  apply_capturing(&t, attr("packed"));
  EXPECT_NE(t, orig);
  EXPECT_TRUE(t->typ.packed_flag);
  EXPECT_FALSE(orig->typ.packed_flag);
}

TEST_F(Attributes, TransparentUnion)
{
  tree u = make_record(UNION_TYPE, {make_field("i", sit(SIT_INT)), make_field("p", sn(SN_PTR_TYPE))});
  tree t = u;
  apply_capturing(&t, attr("transparent_union"));
  EXPECT_TRUE(t->typ.transparent_union_flag);
  // The parameter has the unmarked union u as its type, and the flag lands on the parameter's
  // declaration, so a single parameter can be transparent without marking the type.
  tree p = make_decl_node(PARM_DECL, id("a"), u);
  apply_capturing(&p, attr("transparent_union"));
  EXPECT_TRUE(p->decl.transparent_union_flag);
  // A union with no members cannot be transparent, and a record never can; both are refused with a
  // warning.
  tree empty = make_record(UNION_TYPE, {});
  tree q = make_decl_node(PARM_DECL, id("b"), empty);
  EXPECT_EQ(apply_capturing(&q, attr("transparent_union")),
            "t.c:1: warning: `transparent_union' attribute ignored\n");
  tree r = make_node(RECORD_TYPE);
  EXPECT_EQ(apply_capturing(&r, attr("transparent_union")),
            "t.c:1: warning: `transparent_union' attribute ignored\n");
}

TEST_F(Attributes, Section)
{
  tree v = var("sv");
  v->f.static_flag = 1;
  apply_capturing(&v, attr("section", {make_string_constant(5, ".data")}));
  EXPECT_STREQ(v->decl.section_name->str.pointer, ".data");
  // Naming the same section again is accepted, and only a different name conflicts. The conflict
  // check depends on the section stored by the earlier calls.
  apply_capturing(&v, attr("section", {make_string_constant(5, ".data")}));
  EXPECT_EXIT(apply_attribute_list(&v, attr("section", {make_string_constant(4, ".bss")}), 0),
              testing::ExitedWithCode(1),
              "t.c:1: section of `sv' conflicts with previous declaration");
  tree w = var("w");
  EXPECT_EXIT(apply_attribute_list(&w, attr("section", {int_cst(1)}), 0),
              testing::ExitedWithCode(1), "t.c:1: section attribute not allowed for `w'");
  // A non-null function_being_compiled makes the next variable a local one, and as it is not
  // static it has no place in a section. The pointer must go back to null, or later tests would
  // seem to run inside a function.
  function_being_compiled = function("inside");
  tree local = var("local");
  EXPECT_EXIT(apply_attribute_list(&local, attr("section", {make_string_constant(2, ".x")}), 0),
              testing::ExitedWithCode(1),
              "t.c:1: section attribute cannot be specified for local variables");
  function_being_compiled = nullptr;
}

TEST_F(Attributes, AliasAndFunctionOnlyErrors)
{
  tree f = function("af");
  apply_capturing(&f, attr("alias", {make_string_constant(6, "target")}));
  // The error mark as initial value makes the function count as defined. The identifier of the
  // target is marked used, so that the target is not dropped as unreferenced.
  EXPECT_EQ(f->decl.initial, error_mark_node());
  EXPECT_TRUE(id("target")->f.used_flag);
  // An alias defines the symbol in this unit, so the external flag must be cleared. The variable
  // dv below was never external, so it already counts as defined and an alias is an error.
  tree e = var("ev");
  e->decl.external_flag = 1;
  apply_capturing(&e, attr("alias", {make_string_constant(6, "target")}));
  EXPECT_FALSE(e->decl.external_flag);
  tree defined = var("dv");
  EXPECT_EXIT(apply_attribute_list(&defined, attr("alias", {make_string_constant(1, "t")}), 0),
              testing::ExitedWithCode(1), "t.c:1: `dv' defined both normally and as an alias");
  tree g = function("g");
  EXPECT_EXIT(apply_attribute_list(&g, attr("alias", {int_cst(1)}), 0),
              testing::ExitedWithCode(1), "t.c:1: alias arg not a string");
  tree v = var("nv");
  EXPECT_EXIT(apply_attribute_list(&v, attr("no_instrument_function"), 0),
              testing::ExitedWithCode(1), "t.c:1: `nv' attribute applies only to functions");
  // A non-null initial value stands for a body already seen, after which the stack limit setting
  // can no longer be changed.
  tree body = function("body");
  body->decl.initial = make_block_node(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EXIT(apply_attribute_list(&body, attr("no_stack_limit"), 0),
              testing::ExitedWithCode(1), "t.c:1: can't set `body' attribute after definition");
}

TEST_F(Attributes, Deprecated)
{
  // As with packed, the flag goes to a variant and the first node stays clean of it.
  tree t = make_node(RECORD_TYPE), orig = t;
  apply_capturing(&t, attr("deprecated"));
  EXPECT_TRUE(t->f.deprecated_flag);
  EXPECT_FALSE(orig->f.deprecated_flag);
  // When the attribute cannot apply, the warning names the type of the declaration if it has a
  // name to show, here S; the void label below gets the shorter message.
  tree named = make_node(RECORD_TYPE);
  named->typ.name = id("S");
  tree label = make_decl_node(LABEL_DECL, id("l"), named);
  EXPECT_EQ(apply_capturing(&label, attr("deprecated")),
            "t.c:1: warning: `deprecated' attribute ignored for `S'\n");
  tree plain = make_decl_node(LABEL_DECL, id("m"), void_type());
  EXPECT_EQ(apply_capturing(&plain, attr("deprecated")),
            "t.c:1: warning: `deprecated' attribute ignored\n");
}

TEST_F(Attributes, VectorSize)
{
  /* The vector types exist for the modes the target's switches enable. */
  uint32_t saved_flags = target_flag_word;
  target_flag_word |= MASK_SSE | MASK_MMX;
  // 16 bytes hold four 4-byte floats, hence V4SF, and the size of the variable must follow the new
  // type.
  tree v = var("v", sn(SN_FLOAT));
  EXPECT_EQ(apply_capturing(&v, attr("vector_size", {int_cst(16)})), "");
  EXPECT_EQ(v->type, sn(SN_V4SF));
  EXPECT_EQ(cst_value(v->decl.size_unit), 16);
  // Through a pointer the vector replaces the pointed-to type, and the pointer is rebuilt with its
  // own const. The main variant is compared because p's type is the const variant.
  tree cp = type_variant_with_quals(pointer_type_to(sn(SN_FLOAT)), TYPE_QUAL_CONST);
  tree p = var("p", cp);
  apply_capturing(&p, attr("vector_size", {int_cst(16)}));
  EXPECT_EQ(p->type->typ.main_variant, pointer_type_to(sn(SN_V4SF)));
  EXPECT_TRUE(p->type->f.readonly_flag);
  /* The shared pointer type itself does not take the qualifier. */
  EXPECT_FALSE(pointer_type_to(sn(SN_V4SF))->f.readonly_flag);
  tree i = var("i", sn(SN_INTSI));
  apply_capturing(&i, attr("vector_size", {int_cst(8)}));
  EXPECT_EQ(i->type, sn(SN_V2SI));
  // 12 bytes would be three floats, for which there is no vector mode.
  tree bad = var("b", sn(SN_FLOAT));
  EXPECT_EXIT(apply_attribute_list(&bad, attr("vector_size", {int_cst(12)}), 0),
              testing::ExitedWithCode(1),
              "t.c:1: no vector mode with the size and type specified could be found");
  tree rec = var("r", make_record(RECORD_TYPE, {make_field("a", sit(SIT_INT))}));
  EXPECT_EXIT(apply_attribute_list(&rec, attr("vector_size", {int_cst(16)}), 0),
              testing::ExitedWithCode(1), "t.c:1: invalid vector type for attribute `vector_size'");
  /* 64-bit ints have no vector type in C here: V2DI exists, its type does not. */
  tree l = var("l");
  EXPECT_EXIT(apply_attribute_list(&l, attr("vector_size", {int_cst(16)}), 0),
              testing::ExitedWithCode(1), "no vector mode with the size and type specified");
  // A size that is not a constant gives only a warning, unlike a constant size without a mode.
  tree n = var("n", sn(SN_FLOAT));
  EXPECT_EQ(apply_capturing(&n, attr("vector_size", {var("x")})),
            "t.c:1: warning: `vector_size' attribute ignored\n");
  // The switches are global and would otherwise change which vector types later tests see.
  target_flag_word = saved_flags;
}

TEST_F(Attributes, Weak)
{
  tree v = var("wv");
  v->f.public_flag = 1;
  EXPECT_EQ(apply_capturing(&v, attr("weak")), "t.c:1: warning: weak declaration of `wv' not supported\n");
}

TEST_F(Attributes, ListEqualityAndMerging)
{
  tree a = append_chain(attr("x"), attr("y"));
  tree b = append_chain(attr("y"), attr("x"));
  // Order does not matter for equality, so the hash must not depend on it either: equal lists with
  // different hashes would miss each other in a hash table.
  EXPECT_TRUE(attribute_lists_equal_p(a, b));
  // Containment runs one way: x is in the list of x and y, but not the reverse.
  EXPECT_TRUE(attribute_list_contained_p(a, attr("x")));
  EXPECT_FALSE(attribute_list_contained_p(attr("x"), a));
  EXPECT_EQ(attribute_list_hash(a), attribute_list_hash(b));
  // If one list is empty or already covered by the other, the other is returned as it stands with
  // no copying.
  EXPECT_EQ(merge_attribute_lists(nullptr, b), b);
  EXPECT_EQ(merge_attribute_lists(a, nullptr), a);
  EXPECT_EQ(merge_attribute_lists(a, attr("x")), a);
  tree z = attr("z");
  tree za = merge_attribute_lists(z, a); /* the longer list takes a copy of z in front */
  EXPECT_EQ(za->chain, a);
  EXPECT_NE(za, z);
  EXPECT_EQ(za->list.purpose, id("z"));
  // One and two distinct names give three nodes, none lost.
  tree m = merge_attribute_lists(attr("p"), append_chain(attr("q"), attr("r")));
  EXPECT_EQ(chain_length(m), 3);
  EXPECT_TRUE(lookup_attribute("p", m));
  EXPECT_TRUE(lookup_attribute("q", m));
}

TEST_F(Attributes, DllimportMerge)
{
  tree old_decl = var("o"), new_decl = var("n");
  old_decl->decl.attributes = attr("dllimport");
  new_decl->decl.attributes = attr("used");
  tree m = merge_dll_decl_attribute_lists(old_decl, new_decl);
  // The old declaration has dllimport and the new one lacks it, so the merge drops it and keeps
  // the rest. Only when both carry it, as below, does it survive.
  EXPECT_EQ(lookup_attribute("dllimport", m), nullptr);
  EXPECT_NE(lookup_attribute("used", m), nullptr);
  tree both = var("b");
  both->decl.attributes = attr("dllimport");
  tree m2 = merge_dll_decl_attribute_lists(old_decl, both);
  EXPECT_NE(lookup_attribute("dllimport", m2), nullptr);
}

TEST_F(Attributes, SeparatingSpecifiersAndAttributes)
{
  // In such a mixed list a specifier is the value of its node and attributes are the purpose,
  // which may itself be a list. A node with both null belongs to neither side.
  tree s1 = cons_list_node(nullptr, sit(SIT_INT), nullptr);
  tree a1 = cons_list_node(attr("packed"), nullptr, nullptr);
  tree s2 = cons_list_node(nullptr, id("const"), nullptr);
  tree a2 = cons_list_node(append_chain(attr("used"), attr("unused")), nullptr, nullptr);
  tree empty = cons_list_node(nullptr, nullptr, nullptr);
  tree mixed = append_chain(s1, append_chain(a1, append_chain(empty, append_chain(s2, a2))));
  tree specs, attrs;
  separate_specifiers_and_attributes(mixed, &specs, &attrs);
  EXPECT_EQ(chain_length(specs), 2);
  // The specifier nodes are reused and linked to each other, not copied, so the mixed list is used
  // up by the call. The attributes come out as one flat list: packed, used, unused.
  EXPECT_EQ(specs, s1);
  EXPECT_EQ(specs->chain, s2);
  EXPECT_EQ(chain_length(attrs), 3);
  EXPECT_EQ(attrs->list.purpose, id("packed"));
  EXPECT_EQ(last_in_chain(attrs)->list.purpose, id("unused"));
  // A node that is neither a list nor a type gives nothing on either side, while a bare type is
  // its own specifier.
  separate_specifiers_and_attributes(int_cst(1), &specs, &attrs);
  EXPECT_EQ(specs, nullptr);
  EXPECT_EQ(attrs, nullptr);
  separate_specifiers_and_attributes(sit(SIT_INT), &specs, &attrs);
  EXPECT_EQ(specs, sit(SIT_INT));
  EXPECT_EQ(attrs, nullptr);
  // A new list is needed because the split above relinked the old one. Here the attributes are
  // dropped, each with a warning, and only the specifier is left.
  tree again = append_chain(cons_list_node(nullptr, sit(SIT_INT), nullptr),
                            cons_list_node(attr("packed"), nullptr, nullptr));
  testing::internal::CaptureStderr();
  tree only = strip_attributes_from_specifiers(again);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "t.c:1: warning: `packed' attribute ignored\n");
  EXPECT_EQ(chain_length(only), 1);
}

TEST_F(Attributes, TypeRequiredAttributesRelayTheDeclaration)
{
  uint32_t saved_flags = target_flag_word;
  target_flag_word |= MASK_3DNOW;         /* V2SF is 3DNow's */
  tree v = var("v", sn(SN_FLOAT));
  v->decl.a.align = 8;
  apply_capturing(&v, attr("vector_size", {int_cst(8)}));
  // Two 4-byte floats fill the 8 bytes, so besides the type, the mode and the size of 64 bits
  // stored in the declaration must be computed anew; stale values would still describe a single
  // float.
  EXPECT_EQ(v->type, sn(SN_V2SF));
  EXPECT_EQ(decl_mode(v), V2SFmode);
  EXPECT_EQ(cst_value(v->decl.size), 64);
  target_flag_word = saved_flags;
}

} // namespace
