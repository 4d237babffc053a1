/* tests/c/test-aux-info.cc: declarations converted back into C text for
   the prototype listing, and the listing's lines. */
#include "tests/c/format-test-setup.h"

#include <stdio.h>

namespace {

using AuxInfo = FormatTest;

tree parameter(const char *name, tree type)
{
  return make_decl_node(PARM_DECL, id(name), type);
}

tree parameter_types(std::initializer_list<tree> types, bool variadic = false)
{
  tree list = nullptr;
  for (tree t : types)
    list = append_chain(list, cons_list_node(nullptr, t, nullptr));
  if (!variadic)
    list = append_chain(list, cons_list_node(nullptr, void_type(), nullptr));
  return list;
}

std::string declaration_text(tree decl) { return gen_decl(decl, 0, 0); }

TEST_F(AuxInfo, DeclaratorsAroundTheBaseType)
{
  tree i = sit(SIT_INT);
  tree c = char_type();
  tree fn = function_type_of(i, parameter_types({sn(SN_DOUBLE)}));
  EXPECT_EQ(declaration_text(var("p", ptr(fn))), "int (*p) (double)");
  EXPECT_EQ(declaration_text(var("s", qualified(ptr(c), TYPE_QUAL_CONST))), "char *const s");
  EXPECT_EQ(declaration_text(var("s", ptr(qualified(c, TYPE_QUAL_CONST)))), "const char *s");
  EXPECT_EQ(declaration_text(var("a", array_of(i, 10))), "int a[10]");
  EXPECT_EQ(declaration_text(var("a", array_type_of(i, nullptr))), "int a[]");
  EXPECT_EQ(declaration_text(var("m", ptr(array_of(c, 4)))), "char (*m)[4]");
  EXPECT_EQ(declaration_text(var("v", qualified(i, TYPE_QUAL_VOLATILE))), "volatile int v");
  EXPECT_EQ(declaration_text(var("u", qualified(sit(SIT_UNSIGNED), TYPE_QUAL_CONST))),
            "const unsigned int u");
  /* The declaration's own qualifiers, and those its type also carries
     (written once). */
  tree cv = var("cv", i);
  cv->f.volatile_flag = cv->f.readonly_flag = 1;
  EXPECT_EQ(declaration_text(cv), "const volatile int cv");
  tree cs = var("s", qualified(ptr(c), TYPE_QUAL_CONST));
  cs->f.readonly_flag = 1;
  EXPECT_EQ(declaration_text(cs), "char *const s");
  tree ci = var("ci", qualified(i, TYPE_QUAL_CONST));
  ci->f.readonly_flag = 1;
  EXPECT_EQ(declaration_text(ci), "const int ci");
}

TEST_F(AuxInfo, TaggedTypes)
{
  tree named = make_node(RECORD_TYPE);
  named->typ.name = id("point");
  EXPECT_EQ(declaration_text(var("pt", ptr(named))), "struct point *pt");
  tree anonymous = make_record(UNION_TYPE, {make_field("i", sit(SIT_INT)),
                                            make_field("d", sn(SN_DOUBLE))});
  EXPECT_EQ(declaration_text(var("u", anonymous)), "union { int i; double d; } u");
  tree colours = make_node(ENUMERAL_TYPE);
  colours->typ.values = list_of({int_cst(0), int_cst(1)});
  colours->typ.values->list.purpose = id("red");
  colours->typ.values->chain->list.purpose = id("green");
  EXPECT_EQ(declaration_text(var("e", colours)), "enum { red, green } e");
}

TEST_F(AuxInfo, FormalListsOfTypes)
{
  tree i = sit(SIT_INT);
  EXPECT_STREQ(gen_formal_list_for_type(function_type_of(i, nullptr), 0), " (/* ??? */)");
  EXPECT_STREQ(gen_formal_list_for_type(function_type_of(i, parameter_types({})), 0), " (void)");
  tree printf_type = function_type_of(i, parameter_types({ptr(char_type())}, true));
  EXPECT_STREQ(gen_formal_list_for_type(printf_type, 0), " (char *, ...)");
  EXPECT_STREQ(gen_formal_list_for_type(printf_type, 1), "()");
  EXPECT_EQ(function_takes_ellipsis(printf_type), 1);
  EXPECT_EQ(function_takes_ellipsis(function_type_of(i, nullptr)), 0);
  EXPECT_EQ(function_takes_ellipsis(function_type_of(i, parameter_types({i}))), 0);
}

TEST_F(AuxInfo, ListingLines)
{
  FILE *stream = tmpfile();
  ASSERT_NE(stream, nullptr);
  aux_info_flag = 1;
  aux_info_stream = stream;
  tree i = sit(SIT_INT);
  tree argv_type = ptr(ptr(char_type()));

  tree main_fn = make_decl_node(FUNCTION_DECL, id("main"),
                                function_type_of(i, parameter_types({i, argv_type})));
  main_fn->f.public_flag = 1;
  main_fn->decl.filename = "t.c";
  main_fn->decl.linenum = 3;
  main_fn->decl.arguments = append_chain(parameter("argc", i), parameter("argv", argv_type));
  write_aux_info_record(main_fn, 1, 0, 1);

  tree f = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(i, nullptr));
  f->f.public_flag = 1;
  f->decl.filename = "t.c";
  f->decl.linenum = 5;
  write_aux_info_record(f, 0, 1, 0);

  tree g = make_decl_node(FUNCTION_DECL, id("g"), function_type_of(i, nullptr));
  g->decl.filename = "t.c";
  g->decl.linenum = 7;
  tree n = parameter("n", sit(SIT_LONG));
  n->decl.regdecl_flag = 1;
  g->decl.arguments = n;
  write_aux_info_record(g, 1, 0, 0);

  tree h = make_decl_node(FUNCTION_DECL, id("h"),
                          function_type_of(void_type(), parameter_types({ptr(char_type())}, true)));
  h->f.public_flag = 1;
  h->decl.filename = "t.c";
  h->decl.linenum = 9;
  write_aux_info_record(h, 0, 0, 1);

  aux_info_stream = nullptr;
  aux_info_flag = 0;
  rewind(stream);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, stream))
    text += buffer;
  fclose(stream);
  EXPECT_EQ(text,
            "/* compiled from: . */\n"
            "/* t.c:3:NF */ extern int main (int argc, char **argv); /* (argc, argv) int argc; char **argv; */\n"
            "/* t.c:5:IC */ extern int f (/* ??? */);\n"
            "/* t.c:7:OF */ static int g (register long int n); /* (n) register long int n; */\n"
            "/* t.c:9:NC */ extern void h (char *, ...);\n");
}

}  // namespace
