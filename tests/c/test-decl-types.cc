/* tests/c/test-decl-types.cc: declaration specifiers and declarators
   turned into types, parameter lists, and the layout of structs, unions,
   bit-fields and enums in this data model (char 8 bits, every other
   integer type 64). */
#include "tests/c/test-decl-setup.h"

namespace {

using DeclTypes = DeclTest;

// Reads the words as a type name, so the answer is a type and not a declaration. With no
// identifier in the declarator, error messages say `type name` where the name would stand.
tree type_of(std::initializer_list<const char *> words, tree declarator = nullptr)
{
  return grokdeclarator(declarator, decl_test_specs(words), DECL_CONTEXT_TYPE_NAME, 0);
}

TEST_F(DeclTypes, SpecifierCombinations)
{
  // The expected values are the shared standard nodes, so equality of pointers shows that no new
  // type was built for a mere spelling.
  tree *sit = standard_integer_types;
  struct {
    std::initializer_list<const char *> words;
    tree expected;
  } cases[] = {
      {{"long", "long", "int"}, sit[SIT_LONG_LONG]},
      {{"long", "long"}, sit[SIT_LONG_LONG]},
      {{"unsigned"}, sit[SIT_UNSIGNED]},
      {{"unsigned", "long", "long"}, sit[SIT_UNSIGNED_LONG_LONG]},
      {{"short", "unsigned"}, sit[SIT_UNSIGNED_SHORT]},
      {{"signed", "char"}, sit[SIT_SIGNED_CHAR]},
      {{"unsigned", "char"}, sit[SIT_UNSIGNED_CHAR]},
      {{"long", "double"}, standard_nodes[SN_LONG_DOUBLE]},
      {{"_Complex"}, standard_nodes[SN_COMPLEX_DOUBLE]},
      {{"_Complex", "float"}, standard_nodes[SN_COMPLEX_FLOAT]},
      {{"_Complex", "int"}, standard_nodes[SN_COMPLEX_INT]},
  };
  // The cases also show the defaults: a lone `unsigned` means unsigned int, a lone `_Complex`
  // means complex double, and the order of the words does not matter.
  for (auto &c : cases)
    EXPECT_EQ(type_of(c.words), c.expected) << *c.words.begin();
  tree ci = type_of({"const", "int"});
  // A qualified type is a separate variant that carries the flag; the shared int node must not be
  // marked read-only itself.
  EXPECT_EQ(ci->typ.main_variant, int_type());
  EXPECT_TRUE(ci->f.readonly_flag);
}

TEST_F(DeclTypes, SpecifierErrors)
{
  // Each entry breaks one rule of combination. The last uses an identifier that is neither a
  // keyword nor bound to a typedef.
  struct {
    std::initializer_list<const char *> words;
    const char *message;
  } cases[] = {
      {{"long", "long", "long"}, "`long long long' is too long for ZORB"},
      {{"long", "float"}, "long or short specified with floating type for `type name'"},
      {{"long", "short"}, "both long and short specified for `type name'"},
      {{"short", "char"}, "long or short specified with char for `type name'"},
      {{"signed", "unsigned"}, "both signed and unsigned specified for `type name'"},
      {{"int", "char"}, "two or more data types in declaration of `type name'"},
      {{"unsigned", "void"}, "long, short, signed or unsigned invalid for `type name'"},
      {{"_Complex", "void"}, "complex invalid for `type name'"},
      {{"static", "int"}, "storage class specified for typename"},
      {{"nosuch"}, "`nosuch' fails to be a typedef or built in type"},
  };
  for (auto &c : cases) {
    // Each case runs in its own child, so the errors of one do not affect the state in which the
    // next begins.
    std::string err = decl_test_errors([&] { type_of(c.words); });
    EXPECT_NE(err.find(c.message), std::string::npos) << c.message << "\n" << err;
  }
}

TEST_F(DeclTypes, DuplicateQualifierIsPedantic)
{
  std::string err = decl_test_errors([&] { type_of({"const", "const", "int"}); });
  EXPECT_NE(err.find("warning: duplicate `const'"), std::string::npos) << err;
}

/* Declarators build outward from the base type. */
TEST_F(DeclTypes, DeclaratorShapes)
{
  tree p = identifier_for_text("p");
  /* int *[3]: the pointer layer is outermost, so the array holds
     pointers; int (*)[3] is a pointer to an array. */
  tree a = type_of({"int"}, decl_test_pointer(decl_test_array(nullptr, make_int_constant(3, 0))));
  // Three pointers of 8 bytes make the 24 bytes checked below. A pointer to an array, the other
  // reading, would measure 8.
  ASSERT_EQ(a->code, ARRAY_TYPE);
  EXPECT_EQ(a->type->code, POINTER_TYPE);
  EXPECT_EQ(bytes_of(a), 24);
  tree b = type_of({"int"}, decl_test_array(decl_test_pointer(nullptr), make_int_constant(3, 0)));
  ASSERT_EQ(b->code, POINTER_TYPE);
  EXPECT_EQ(b->type->code, ARRAY_TYPE);
  /* char (*f)(void) as a declaration. */
  tree decl = grokdeclarator(
      decl_test_function(decl_test_pointer(p), decl_test_void_parms()),
      decl_test_specs({"char"}), DECL_CONTEXT_NORMAL, 0);
  // The layer next to the name decides the kind of declaration. Here it is the pointer, so `f` is
  // a variable, and the function type lies one step further in.
  ASSERT_EQ(decl->code, VAR_DECL);
  EXPECT_EQ(decl->type->code, POINTER_TYPE);
  EXPECT_EQ(decl->type->type->code, FUNCTION_TYPE);
  EXPECT_EQ(decl->type->type->type, standard_integer_types[SIT_CHAR]);
}

TEST_F(DeclTypes, ParameterArrayBecomesPointer)
{
  tree d = grokdeclarator(decl_test_array(identifier_for_text("a"), make_int_constant(4, 0)),
                          decl_test_specs({"int"}), DECL_CONTEXT_PARAMETER, 0);
  ASSERT_EQ(d->code, PARM_DECL);
  // The size 4 leaves no trace in the type: `int a[4]` as a parameter is exactly `int *`.
  EXPECT_EQ(d->type, pointer_type_to(int_type()));
  tree f = grokdeclarator(decl_test_function(identifier_for_text("g"), decl_test_void_parms()),
                          decl_test_specs({"int"}), DECL_CONTEXT_PARAMETER, 0);
  // A function parameter is adjusted in the same way, to a pointer to the function.
  EXPECT_EQ(f->type->code, POINTER_TYPE);
}

TEST_F(DeclTypes, ArraySizes)
{
  // A size of zero is accepted and gives a complete type of 0 bytes, unlike an array without any
  // size.
  tree zero = type_of({"int"}, decl_test_array(nullptr, make_int_constant(0, 0)));
  EXPECT_EQ(bytes_of(zero), 0);
  std::string err = decl_test_errors([&] {
    // Constants have a low and a high word, so -2 is written as low word (uint64_t) -2 with a high
    // word of -1. With a high word of 0 it would be a huge positive number.
    type_of({"int"}, decl_test_array(nullptr, make_int_constant((uint64_t) -2, -1)));
  });
  EXPECT_NE(err.find("size of array `type name' is negative"), std::string::npos) << err;
  err = decl_test_errors([&] {
    // This one has a name, so the message says `v` and not `type name`. The null size stands for
    // `[]`, and the element type alone is at fault.
    grokdeclarator(decl_test_array(identifier_for_text("v"), nullptr),
                   decl_test_specs({"void"}), DECL_CONTEXT_NORMAL, 0);
  });
  EXPECT_NE(err.find("declaration of `v' as array of voids"), std::string::npos) << err;
}

TEST_F(DeclTypes, StaticInNonParameterArray)
{
  std::string err = decl_test_errors([&] {
    // The third argument is 1 for `static`, as in `int a[static 3]`; decl_test_array passes 0
    // there, so the layer is built by hand. In a normal context that form is not allowed.
    tree d = build_array_declarator(make_int_constant(3, 0), nullptr, 1, 0);
    set_array_declarator_inner(d, identifier_for_text("a"), 0);
    grokdeclarator(d, decl_test_specs({"int"}), DECL_CONTEXT_NORMAL, 0);
  });
  EXPECT_NE(err.find("static or type qualifiers in non-parameter array declarator"),
            std::string::npos) << err;
}

TEST_F(DeclTypes, LinkageOfVariablesAndFunctions)
{
  tree v = grokdeclarator(identifier_for_text("v"), decl_test_specs({"static", "int"}),
                          DECL_CONTEXT_NORMAL, 0);
  // `static` removes public linkage and keeps static storage; the extern below is the reverse
  // case, public but defined elsewhere.
  EXPECT_FALSE(v->f.public_flag);
  EXPECT_TRUE(v->f.static_flag);
  tree e = grokdeclarator(identifier_for_text("e"), decl_test_specs({"extern", "int"}),
                          DECL_CONTEXT_NORMAL, 0);
  EXPECT_TRUE(e->decl.external_flag);
  EXPECT_TRUE(e->f.public_flag);
  tree f = grokdeclarator(decl_test_function(identifier_for_text("f"), decl_test_no_parms()),
                          decl_test_specs({"inline", "int"}), DECL_CONTEXT_NORMAL, 0);
  ASSERT_EQ(f->code, FUNCTION_DECL);
  // No body is being defined here, so the inline function is still an external declaration.
  EXPECT_TRUE(f->decl.external_flag);
  EXPECT_TRUE(c_decl_declared_inline(f));
}

/* Bit-field signedness: plain int is signed, unsigned under
   -funsigned-bitfields, but a typedef written with `signed' stays
   signed. */
TEST_F(DeclTypes, BitFieldSignedness)
{
  // Answers the type chosen for a bit-field declared with these words. The width plays no part
  // yet, since it is not passed here.
  auto field_type = [](std::initializer_list<const char *> words) {
    return grokdeclarator(identifier_for_text("b"), decl_test_specs(words),
                          DECL_CONTEXT_BIT_FIELD, 0)->type;
  };
  EXPECT_EQ(field_type({"int"}), int_type());
  tree plain = grokdeclarator(identifier_for_text("P"), decl_test_specs({"typedef", "int"}),
                              DECL_CONTEXT_NORMAL, 0);
  // The typedefs have to be bound, because the specifier lists below refer to them by name.
  bind_declaration(plain);
  tree sgn = grokdeclarator(identifier_for_text("S"),
                            decl_test_specs({"typedef", "signed", "int"}),
                            DECL_CONTEXT_NORMAL, 0);
  bind_declaration(sgn);
  EXPECT_TRUE(C_TYPEDEF_EXPLICITLY_SIGNED(sgn));
  // Switched after both typedefs were made, so their own types are those of plain int. What
  // changes is how a bit-field reads them.
  c_signed_bitfields = 0;
  EXPECT_EQ(field_type({"int"}), standard_integer_types[SIT_UNSIGNED]);
  // `P` was written without `signed`, so it follows the option as plain int does, while the mark
  // on `S` keeps that one signed.
  EXPECT_TRUE(field_type({"P"})->f.unsigned_flag);
  EXPECT_FALSE(field_type({"S"})->f.unsigned_flag);
  EXPECT_EQ(field_type({"signed", "int"}), int_type());
  // The option is global to the process. No check above ends the test early, so this reset is
  // reached.
  c_signed_bitfields = 1;
}

/* A typedef of an array without size gives each variable an array type
   of its own, so completing one leaves the typedef without size. */
TEST_F(DeclTypes, TypedefOfOpenArray)
{
  tree td = grokdeclarator(decl_test_array(identifier_for_text("A"), nullptr),
                           decl_test_specs({"typedef", "int"}), DECL_CONTEXT_NORMAL, 0);
  td = bind_declaration(td);
  // The last argument of 1 says that the variable has an initializer, from which the open array is
  // to get its size.
  tree a = grokdeclarator(identifier_for_text("a"), decl_test_specs({"A"}),
                          DECL_CONTEXT_NORMAL, 1);
  tree b = grokdeclarator(identifier_for_text("b"), decl_test_specs({"A"}),
                          DECL_CONTEXT_NORMAL, 1);
  EXPECT_NE(a->type, b->type);
  EXPECT_NE(a->type, td->type);
  // Completing an array changes its type node in place. Were the node shared with the typedef, the
  // last check would find a size there, and every later use of `A` would inherit it.
  complete_array_size(a->type, nullptr, 1);
  EXPECT_NE(a->type->typ.size, nullptr);
  EXPECT_EQ(td->type->typ.size, nullptr);
}

/* Parameter lists. */

TEST_F(DeclTypes, ParameterLists)
{
  // The order matters: the scope is opened, marked as a parameter scope and its order list cleared
  // before the first bind_parameter. collect_parameter_info has to run before the pop, while the
  // parameters are still bound.
  push_binding_scope(0);
  mark_parameter_scope();
  clear_parameter_order();
  // A parameter comes as nested pairs: the inner one holds specifiers and declarator, the outer
  // one holds that pair and a null. Here the declarator is null too, so this is an unnamed `void`.
  tree unnamed_void = make_list_node(make_list_node(decl_test_specs({"void"}), nullptr), nullptr);
  bind_parameter(unnamed_void);
  tree info = collect_parameter_info(1);
  // The purpose holds the chain of parameter declarations and the rest of the list their types.
  // `(void)` declares nothing, so just the closing void is left.
  EXPECT_EQ(info->list.purpose, nullptr);
  ASSERT_NE(info->chain, nullptr);
  EXPECT_EQ(info->chain->list.value, void_type());
  EXPECT_EQ(info->chain->chain, nullptr);
  pop_binding_scope(0, 0, 0);

  push_binding_scope(0);
  mark_parameter_scope();
  clear_parameter_order();
  const char *names[] = {"a", "b"};
  for (const char *n : names)
    bind_parameter(make_list_node(
        make_list_node(decl_test_specs({"int"}), identifier_for_text(n)), nullptr));
  // With 0 the types are not closed by a void, so the chain has two entries for `a` and `b`
  // instead of ending as a fixed list does.
  info = collect_parameter_info(0);
  ASSERT_NE(info->list.purpose, nullptr);
  // The declarations keep the order of the source, `a` before `b`, on which the matching of
  // arguments depends.
  EXPECT_EQ(info->list.purpose->decl.name, identifier_for_text("a"));
  EXPECT_EQ(info->list.purpose->chain->decl.name, identifier_for_text("b"));
  EXPECT_EQ(chain_length(info->chain), 2);
  pop_binding_scope(0, 0, 0);

  std::string err = decl_test_errors([&] {
    push_binding_scope(0);
    mark_parameter_scope();
    clear_parameter_order();
    bind_parameter(make_list_node(
        make_list_node(decl_test_specs({"int"}), identifier_for_text("a")), nullptr));
    // The unnamed `void` would be fine alone; following `a` it is an error, found when the list is
    // collected.
    bind_parameter(make_list_node(make_list_node(decl_test_specs({"void"}), nullptr), nullptr));
    collect_parameter_info(1);
  });
  EXPECT_NE(err.find("`void' in parameter list must be the entire list"), std::string::npos)
      << err;
}

TEST_F(DeclTypes, TagInParameterListWarnsOnceWithHint)
{
  std::string err = decl_test_errors([&] {
    push_binding_scope(0);
    mark_parameter_scope();
    reference_tag(RECORD_TYPE, identifier_for_text("s"));
    // Called twice on purpose: the warning about the tag may be repeated, but the explanation of
    // its scope must not be.
    warn_tags_in_parameters();
    warn_tags_in_parameters();
  });
  EXPECT_NE(err.find("warning: `struct s' declared inside parameter list"), std::string::npos)
      << err;
  size_t hint = err.find("its scope is only this definition or declaration");
  EXPECT_NE(hint, std::string::npos) << err;
  // The search resumes one character after the first hit, so a second copy of the hint would be
  // found. Were the first missing, npos + 1 wraps to 0 and the whole text is searched.
  EXPECT_EQ(err.find("its scope is only", hint + 1), std::string::npos) << err;
}

/* Struct and union layout. */

tree member(tree type, const char *name, tree width = nullptr)
{
  // A null name gives an unnamed member and a null width an ordinary one. Just a bare name fits
  // here, so tests that need an array member call declare_field themselves.
  return declare_field("t.c", 1, name ? identifier_for_text(name) : nullptr,
                       decl_test_type_spec(type), width);
}

tree build_record(tree_code code, std::initializer_list<tree> fields)
{
  // The fields are arguments of the caller, so they have all been declared, from left to right,
  // before the struct is started here.
  tree t = start_struct_definition(code, nullptr);
  tree chain = nullptr;
  // Walking from the last field to the first lets each be put in front of those already linked,
  // which leaves the chain in source order. It overwrites the chain of each field, so a field node
  // can serve in one record only.
  for (auto it = fields.end(); it != fields.begin();) {
    --it;
    (*it)->chain = chain;
    chain = *it;
  }
  return finish_struct_definition(t, chain, nullptr);
}

TEST_F(DeclTypes, StructAndUnionLayout)
{
  tree ch = standard_integer_types[SIT_CHAR];
  tree s = build_record(RECORD_TYPE, {member(ch, "c"), member(int_type(), "i"), member(ch, "d")});
  // `c` is at byte 0, `i` is aligned to 8 and `d` follows at 16. That makes 17 bytes, rounded up
  // to the alignment of 8, so 24.
  EXPECT_EQ(bytes_of(s), 24);
  EXPECT_EQ(s->typ.align, 64u);
  EXPECT_EQ(field_byte_offset_int(s->typ.values->chain), 8);
  tree u = build_record(UNION_TYPE, {member(ch, "c"), member(standard_nodes[SN_DOUBLE], "d")});
  // All members of a union start at 0, so the size is that of the double and not the sum of 9.
  EXPECT_EQ(bytes_of(u), 8);
  tree chars = build_record(RECORD_TYPE, {member(ch, "a"), member(ch, "b"), member(ch, "c")});
  // Chars need no padding, and the struct is not rounded up beyond their alignment of one byte.
  EXPECT_EQ(bytes_of(chars), 3);
}

TEST_F(DeclTypes, BitFieldLayout)
{
  tree bits = build_record(RECORD_TYPE, {member(int_type(), "a", make_int_constant(3, 0)),
                                         member(int_type(), "b", make_int_constant(5, 0))});
  // The fields take 3 + 5 = 8 bits, which would fit in one byte, but their type int brings its
  // 64-bit alignment to the struct.
  EXPECT_EQ(bytes_of(bits), 8);
  tree a = bits->typ.values;
  EXPECT_TRUE(a->decl.bit_field_flag);
  EXPECT_TRUE(C_DECL_BIT_FIELD(a));
  // `b` is packed directly behind the 3 bits of `a`.
  EXPECT_EQ(field_bit_offset_int(a->chain), 3);
  /* An unnamed zero-width bit-field aligns the next member to 64 bits. */
  tree ch = standard_integer_types[SIT_CHAR];
  // The unnamed field stays in the member chain, so `d` is two steps after `c`. It would be at
  // byte 1 without the zero width, which moves it to bit 64, byte 8.
  tree z = build_record(RECORD_TYPE, {member(ch, "c"), member(int_type(), nullptr, make_int_constant(0, 0)),
                                      member(ch, "d")});
  EXPECT_EQ(field_byte_offset_int(z->typ.values->chain->chain), 8);
  /* A width above the type's precision is not applied: an ordinary member. */
  std::string err = decl_test_errors([&] {
    tree w = build_record(RECORD_TYPE, {member(int_type(), "w", make_int_constant(65, 0))});
    // The struct exists in the child alone, so its layout is sent back as text on standard error,
    // next to the warning.
    fprintf(stderr, "size %d bitfield %d\n", (int) bytes_of(w), (int) w->typ.values->decl.bit_field_flag);
  });
  EXPECT_NE(err.find("warning: width of `w' exceeds its type"), std::string::npos) << err;
  EXPECT_NE(err.find("size 8 bitfield 0"), std::string::npos) << err;
}

TEST_F(DeclTypes, MemberErrors)
{
  tree ch = standard_integer_types[SIT_CHAR];
  // The lambdas have different types, so std::function holds them. They capture `ch` by reference
  // and run within this test. The last case already fails in declare_field and needs no record.
  struct {
    std::function<void()> code;
    const char *message;
  } cases[] = {
      {[&] { build_record(RECORD_TYPE, {member(int_type(), "a"), member(int_type(), "a")}); },
       "duplicate member `a'"},
      {[&] { build_record(RECORD_TYPE, {member(int_type(), "z", make_int_constant(0, 0))}); },
       "zero width for bit-field `z'"},
      {[&] { build_record(RECORD_TYPE, {member(standard_nodes[SN_DOUBLE], "d", make_int_constant(3, 0))}); },
       "bit-field `d' has invalid type"},
      {[&] {
         tree flex = declare_field("t.c", 1, decl_test_array(identifier_for_text("f"), nullptr),
                                   decl_test_type_spec(ch), nullptr);
         build_record(UNION_TYPE, {member(int_type(), "n"), flex});
       },
       "flexible array member in union"},
      {[&] {
         // The same `char f[]` as in the union case, here placed first: a member after it would
         // have no fixed offset.
         tree flex = declare_field("t.c", 1, decl_test_array(identifier_for_text("f"), nullptr),
                                   decl_test_type_spec(ch), nullptr);
         build_record(RECORD_TYPE, {flex, member(int_type(), "n")});
       },
       "flexible array member not at end of struct"},
      {[&] { member(int_type(), nullptr); },
       "unnamed fields of type other than struct or union are not allowed"},
  };
  for (auto &c : cases) {
    std::string err = decl_test_errors(c.code);
    EXPECT_NE(err.find(c.message), std::string::npos) << c.message << "\n" << err;
  }
}

TEST_F(DeclTypes, FlexibleArrayMemberAtEnd)
{
  tree flex = declare_field("t.c", 1, decl_test_array(identifier_for_text("f"), nullptr),
                            decl_test_type_spec(standard_integer_types[SIT_CHAR]), nullptr);
  tree s = build_record(RECORD_TYPE, {member(int_type(), "n"), flex});
  // The open array adds nothing to the size: `n` takes 8 bytes, and `f` begins where the struct
  // ends.
  EXPECT_EQ(bytes_of(s), 8);
}

TEST_F(DeclTypes, StructRedefinition)
{
  tree name = identifier_for_text("r");
  tree t = start_struct_definition(RECORD_TYPE, name);
  // The first definition is finished before the child starts, so the child meets a complete type.
  // The error is due at the start of the second, before any member is given.
  finish_struct_definition(t, member(int_type(), "a"), nullptr);
  std::string err = decl_test_errors([&] { start_struct_definition(RECORD_TYPE, name); });
  EXPECT_NE(err.find("redefinition of `struct r'"), std::string::npos) << err;
}

/* A file-scope variable of a struct declared before the struct is
   defined is laid out when the definition is finished. */
TEST_F(DeclTypes, IncompleteVariableCompletedByDefinition)
{
  tree name = identifier_for_text("later");
  tree t = reference_tag(RECORD_TYPE, name);
  tree v = decl_test_declare(decl_test_type_spec(t), identifier_for_text("v"));
  // The struct has no members yet, so the variable cannot be laid out and is counted as waiting in
  // the file scope. The count starts from 0 because each test has a new file scope.
  EXPECT_EQ(v->decl.size, nullptr);
  EXPECT_EQ(file_scope->incomplete_count, 1);
  tree def = start_struct_definition(RECORD_TYPE, name);
  // The definition has to fill in the node made by the first reference; a new node would leave `v`
  // pointing at a type that never becomes complete.
  EXPECT_EQ(def, t);
  finish_struct_definition(def, member(int_type(), "a"), nullptr);
  ASSERT_NE(v->decl.size, nullptr);
  // Sizes of declarations are held in bits: one int member gives 64.
  EXPECT_EQ(decl_test_int(v->decl.size), 64);
  EXPECT_EQ(file_scope->incomplete_count, 0);
}

/* Enumerations. */

tree build_enum(std::initializer_list<int64_t> values, tree name = nullptr)
{
  tree t = start_enum_definition(name);
  tree list = nullptr;
  tree *tail = &list;
  int i = 0;
  // Enumerators are appended through the tail pointer and so keep their order. A negative value
  // gets a high word of -1: for -1 both words have all bits set.
  for (int64_t v : values) {
    char n[16];
    snprintf(n, sizeof n, "e%d_%p", i++, (void *) t);
    *tail = build_enumerator(identifier_for_text(n),
                             make_int_constant((uint64_t) v, v < 0 ? -1 : 0));
    tail = &(*tail)->chain;
  }
  return finish_enum_definition(t, list, nullptr);
}

TEST_F(DeclTypes, EnumPrecisionAndSignedness)
{
  tree e = build_enum({0, -1, 0});
  // One negative value is enough to make the whole enum signed. The repeated 0 is no error, since
  // values need not be distinct.
  EXPECT_FALSE(e->f.unsigned_flag);
  EXPECT_EQ(e->typ.precision, 64u);
  EXPECT_EQ(bytes_of(e), 8);
  tree u = build_enum({0, 1, 2});
  EXPECT_TRUE(u->f.unsigned_flag);
  // 0 to 2 would fit in far fewer bits, but without flag_short_enums the enum has the full width
  // of int.
  EXPECT_EQ(u->typ.precision, 64u);
  EXPECT_EQ(u->typ.values->list.value->type, int_type());

  // Set around this one enum and cleared before the checks, so a failure cannot leave it on.
  flag_short_enums = 1;
  tree s = build_enum({0, 1});
  flag_short_enums = 0;
  EXPECT_EQ(s->typ.precision, 8u);
  EXPECT_EQ(bytes_of(s), 1);
  // In the short enum the constants have the enum type itself, whereas in the wide one above they
  // are plain ints.
  EXPECT_EQ(s->typ.values->list.value->type, s);
}

TEST_F(DeclTypes, EnumeratorsCountOnAndOverflow)
{
  tree t = start_enum_definition(nullptr);
  build_enumerator(identifier_for_text("ea"), make_int_constant(5, 0));
  // A null value means one more than the previous enumerator, so `eb` is 5 + 1 = 6.
  tree b = build_enumerator(identifier_for_text("eb"), nullptr);
  EXPECT_EQ(decl_test_int(b->list.value), 6);
  // The list entry pairs the declaration, its purpose, with the value. That same declaration is
  // what the name is bound to.
  EXPECT_EQ(find_binding(identifier_for_text("eb")), b->list.purpose);
  (void) t;
  std::string err = decl_test_errors([&] {
    start_enum_definition(nullptr);
    build_enumerator(identifier_for_text("big"),
                     make_int_constant((uint64_t) INT64_MAX, 0));
    // `big` is the largest signed 64-bit value, so counting on by one leaves the range, and the
    // overflow is reported for `next`.
    build_enumerator(identifier_for_text("next"), nullptr);
  });
  EXPECT_NE(err.find("overflow in enumeration values"), std::string::npos) << err;
}

TEST_F(DeclTypes, EnumBeyondLargestInteger)
{
  std::string err = decl_test_errors([&] {
    tree t = start_enum_definition(nullptr);
    // This is 2 to the power 63, which a signed 64-bit type cannot hold, hence the unsigned type
    // set below.
    tree big = make_int_constant((uint64_t) INT64_MAX + 1, 0);
    big->type = standard_integer_types[SIT_UNSIGNED_LONG_LONG];
    tree l = build_enumerator(identifier_for_text("neg"), make_int_constant((uint64_t) -1, -1));
    // With -1 in the same enum the range runs from -1 to 2 to the power 63. That needs 65 bits as
    // a signed type, so no integer type covers it; the enum is given 64 bits and a warning.
    l->chain = build_enumerator(identifier_for_text("huge"), big);
    tree e = finish_enum_definition(t, l, nullptr);
    fprintf(stderr, "precision %d\n", (int) e->typ.precision);
  });
  EXPECT_NE(err.find("warning: enumeration values exceed range of largest integer"),
            std::string::npos) << err;
  EXPECT_NE(err.find("precision 64"), std::string::npos) << err;
}

TEST_F(DeclTypes, EmptyDeclarations)
{
  // `int;` declares neither a name nor a tag, so the keyword serves no purpose.
  std::string err = decl_test_errors([&] { declare_tags_only(decl_test_specs({"int"})); });
  EXPECT_NE(err.find("warning: useless keyword or type name in empty declaration"),
            std::string::npos) << err;
  /* `struct s;' in a block declares a new struct hiding the outer one. */
  tree name = identifier_for_text("outer_s");
  tree outer = reference_tag(RECORD_TYPE, name);
  push_binding_scope(0);
  declare_tags_only(decl_test_type_spec(outer));
  // The last argument of 1 keeps the search to the block's own tags; a wider one would find the
  // outer struct and prove nothing.
  tree inner = find_tag(RECORD_TYPE, name, current_scope, 1);
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner, outer);
  pop_binding_scope(0, 0, 0);
}

/* Declarations start and finish. */

TEST_F(DeclTypes, ArraySizeFromInitializerAndDefaults)
{
  // The length 4 counts the closing null character, and so does the array size taken from it.
  tree s = make_string_constant(4, "abc");
  s->type = array_type_of(standard_integer_types[SIT_CHAR], nullptr);
  tree t = array_type_of(standard_integer_types[SIT_CHAR], nullptr);
  EXPECT_EQ(complete_array_size(t, s, 0), 0);
  EXPECT_EQ(bytes_of(t), 4);
  tree u = array_type_of(int_type(), nullptr);
  // Without an initializer and without the default the answer is 2 and the type stays open.
  EXPECT_EQ(complete_array_size(u, nullptr, 0), 2);
  EXPECT_EQ(u->typ.size, nullptr);
  // Asking for the default still answers 2, but now the array gets one element of 8 bytes. The
  // result alone therefore does not tell whether a size was set.
  EXPECT_EQ(complete_array_size(u, nullptr, 1), 2);
  EXPECT_EQ(bytes_of(u), 8);
  std::string err = decl_test_errors([&] {
    // This is `int arr[];` at file scope, which is allowed to stay without a size until
    // warn_incomplete_array_decl is called for it.
    tree a = decl_test_declare(decl_test_specs({"int"}),
                               decl_test_array(identifier_for_text("arr"), nullptr));
    warn_incomplete_array_decl(a);
    fprintf(stderr, "size %d\n", (int) bytes_of(a->type));
  });
  EXPECT_NE(err.find("warning: array `arr' assumed to have one element"), std::string::npos)
      << err;
  EXPECT_NE(err.find("size 8"), std::string::npos) << err;
}

TEST_F(DeclTypes, InitializedTypedefAndLocalIncomplete)
{
  std::string err = decl_test_errors([&] {
    // The 1 announces an initializer. The error comes from the start of the declaration, so no
    // value and no finish are needed.
    start_declaration(identifier_for_text("T"), decl_test_specs({"typedef", "int"}), 1, nullptr);
  });
  EXPECT_NE(err.find("typedef `T' is initialized (use __typeof__ instead)"), std::string::npos)
      << err;
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text("f"),
                           function_type_of(int_type(), nullptr));
  // Referenced but never defined, so the struct stays incomplete in the child too.
  tree st = reference_tag(RECORD_TYPE, identifier_for_text("undefined_s"));
  err = decl_test_errors([&] {
    function_being_compiled = fn;
    push_binding_scope(0);
    // Inside a function the storage size is needed at once, so this is an error, whereas the
    // file-scope variable in IncompleteVariableCompletedByDefinition may wait for the definition.
    decl_test_declare(decl_test_type_spec(st), identifier_for_text("local"));
  });
  EXPECT_NE(err.find("storage size of `local' isn't known"), std::string::npos) << err;
}

} // namespace
