/* Tests of tree nodes: the code tables, node sizes, the class defaults
   of make_node, copying, and the identifier and string pools. */
#include "tests/tree/tree-test-setup.h"

namespace {

// The fixture adds nothing of its own: TreeTest runs the start-up once per process and resets only
// the file name and line before each test. Heap, identifier pool and standard nodes are therefore
// shared by the tests, so checks compare nodes with each other and not with absolute uids or
// addresses.
struct TreeNodes : TreeTest {};

TEST_F(TreeNodes, CodeTables)
{
  // Each row names a code and the entry expected for it in three parallel tables. The rows span
  // different classes, and include codes whose operand count is 0.
  static const struct {
    tree_code code;
    const char *name;
    char cls;
    int ops;
  } cases[] = {
      {ERROR_MARK, "error_mark", 'x', 0},
      {TREE_VEC, "tree_vec", 'x', 2},
      {BLOCK, "block", 'b', 0},
      {LANG_TYPE, "lang_type", 't', 0},
      {STRING_CST, "string_cst", 'c', 3},
      {NAMESPACE_DECL, "namespace_decl", 'd', 0},
      {VTABLE_REF, "vtable_ref", 'r', 3},
      {PLACEHOLDER_EXPR, "placeholder_expr", 'x', 0},
      {WITH_RECORD_EXPR, "with_record_expr", 'e', 2},
      {PLUS_EXPR, "plus_expr", '2', 2},
      {BIT_NOT_EXPR, "bit_not_expr", '1', 1},
      {TRUTH_NOT_EXPR, "truth_not_expr", 'e', 1},
      {SET_LE_EXPR, "set_le_expr", '<', 2},
      {SAVE_EXPR, "save_expr", 'e', 3},
      {LOOP_EXPR, "loop_expr", 's', 1},
      {EXC_PTR_EXPR, "exc_ptr_expr", 'e', 0},
  };
  for (const auto &c : cases) {
    EXPECT_STREQ(node_code_names[c.code], c.name);
    EXPECT_EQ(node_class_table[c.code], c.cls) << c.name;
    EXPECT_EQ(node_operand_counts[c.code], c.ops) << c.name;
  }
  // These fixed numbers pin positions in the enumeration: a code inserted or removed before one of
  // them shifts it and fails here, even if the tables still agree with each other.
  EXPECT_EQ(PLACEHOLDER_EXPR, 57);
  EXPECT_EQ(PLUS_EXPR, 59);
  EXPECT_EQ(SAVE_EXPR, 118);
  EXPECT_EQ(EXC_PTR_EXPR, 146);
  EXPECT_EQ(node_operand_counts[IDENTIFIER_NODE], 10);
}

TEST_F(TreeNodes, SizesByClass)
{
  // Sizes in 8-byte words. Expressions take 4 words plus one per operand, so PLUS_EXPR is 4 + 2 =
  // 6 and EXC_PTR_EXPR is 4 + 0. Constants and identifiers take 3 words plus their table count, so
  // IDENTIFIER_NODE is 3 + 10 = 13.
  static const struct {
    tree_code code;
    size_t words;
  } cases[] = {
      {PLUS_EXPR, 6},     {BIT_NOT_EXPR, 5},  {TARGET_EXPR, 8},  {LABEL_EXPR, 5},
      {EXC_PTR_EXPR, 4},  {BLOCK, 10},        {VAR_DECL, 26},    {RECORD_TYPE, 21},
      {INTEGER_CST, 6},   {REAL_CST, 7},      {COMPLEX_CST, 6},  {STRING_CST, 6},
      {TREE_LIST, 5},     {ERROR_MARK, 3},    {IDENTIFIER_NODE, 13},
  };
  for (const auto &c : cases)
    EXPECT_EQ(tree_size(make_node(c.code)), c.words * 8) << node_code_names[c.code];
  // Vectors carry their length in the node, so the size is 4 words plus one per element: 9 words
  // for 5 elements. They need make_tree_vector, because make_node rejects TREE_VEC.
  EXPECT_EQ(tree_size(make_tree_vector(0)), 4 * 8u);
  EXPECT_EQ(tree_size(make_tree_vector(5)), 9 * 8u);
  // 104 is 13 words of 8 bytes, the bare identifier node; the characters of the name are not
  // counted.
  EXPECT_EQ(tree_size(id("abc")), 104u);
}

TEST_F(TreeNodes, ClassDefaults)
{
  tree s = make_node(RETURN_EXPR);
  EXPECT_TRUE(s->f.side_effects_flag);
  EXPECT_EQ(s->type, void_type());
  EXPECT_TRUE(make_node(INTEGER_CST)->f.constant_flag);
  // These codes get the side-effects flag from make_node itself, before any operand is set.
  // CALL_EXPR does not, as the check after the loop shows.
  for (tree_code c : {MODIFY_EXPR, INIT_EXPR, RTL_EXPR, PREDECREMENT_EXPR, PREINCREMENT_EXPR,
                      POSTDECREMENT_EXPR, POSTINCREMENT_EXPR, VA_ARG_EXPR})
    EXPECT_TRUE(make_node(c)->f.side_effects_flag) << node_code_names[c];
  EXPECT_FALSE(make_node(CALL_EXPR)->f.side_effects_flag);
  EXPECT_FALSE(make_node(PLUS_EXPR)->f.side_effects_flag);

  // A new declaration takes its position from the current input file and line, which the fixture
  // has set to "t.c" and 1. Alignment starts at 1 for a variable but at 0 for a function.
  tree d = make_node(VAR_DECL);
  EXPECT_EQ(d->decl.a.align, 1u);
  EXPECT_EQ(d->decl.pointer_alias_set, -1);
  EXPECT_STREQ(d->decl.filename, "t.c");
  EXPECT_EQ(d->decl.linenum, 1);
  EXPECT_EQ(make_node(FUNCTION_DECL)->decl.a.align, 0u);

  tree t = make_node(RECORD_TYPE);
  EXPECT_EQ(t->typ.main_variant, t);
  EXPECT_EQ(t->typ.align, 8u); /* char's */
  EXPECT_EQ(t->typ.alias_set, -1);
}

TEST_F(TreeNodes, BuiltinDeclarationsBeforeAnyFile)
{
  // The position is saved and put back before the checks, so only make_node runs without a file.
  // With a null file name the declaration gets "<built-in>" instead of a null pointer.
  const char *file = current_input_file;
  int line = current_input_line;
  current_input_file = nullptr;
  current_input_line = 0;
  tree d = make_node(PARM_DECL);
  current_input_file = file;
  current_input_line = line;
  EXPECT_STREQ(d->decl.filename, "<built-in>");
  EXPECT_EQ(d->decl.linenum, 0);
}

TEST_F(TreeNodes, UidsGrow)
{
  // The declarators are evaluated from left to right, so a is made first. The exact step of 1
  // holds only while no other declaration is made between the two.
  tree a = make_node(VAR_DECL), b = make_node(VAR_DECL);
  EXPECT_EQ(b->decl.uid, a->decl.uid + 1);
  tree s = make_node(INTEGER_TYPE), t = make_node(INTEGER_TYPE);
  EXPECT_EQ(t->typ.uid, s->typ.uid + 1);
}

TEST_F(TreeNodes, DuplicateDeclarationKeepsAllButUidAndChain)
{
  tree d = make_decl_node(VAR_DECL, id("x"), sit(SIT_INT));
  // Chain, rtl and the written flag get recognizable values, so the copy shows which of them are
  // carried over. The rtl cast is only a marker: it is compared, not followed.
  d->chain = d;
  d->decl.rtl = (rtx) d;
  d->f.asm_written_flag = 1;
  tree c = duplicate_node(d);
  // The copy is a new declaration: fresh uid, no chain, and the asm-written flag cleared as well.
  // Name, type, rtl and size are the same pointers as in the original, so the copy is shallow.
  EXPECT_NE(c->decl.uid, d->decl.uid);
  EXPECT_EQ(c->chain, nullptr);
  EXPECT_FALSE(c->f.asm_written_flag);
  EXPECT_EQ(c->decl.name, d->decl.name);
  EXPECT_EQ(c->type, d->type);
  EXPECT_EQ(c->decl.rtl, d->decl.rtl);
  EXPECT_EQ(c->decl.size, d->decl.size);
}

TEST_F(TreeNodes, DuplicateTypeKeepsVariantLinksAndCaches)
{
  tree t = make_node(RECORD_TYPE);
  // The pointer type is made before the copy so that the cache is filled. The copy then holds p
  // too, although p still points to t and not to the copy.
  tree p = pointer_type_to(t);
  t->typ.symtab.number = 7;
  tree c = duplicate_node(t);
  EXPECT_NE(c->typ.uid, t->typ.uid);
  // The copy stays a variant of t; a caller that wants an independent type must set main_variant
  // itself.
  EXPECT_EQ(c->typ.main_variant, t);
  EXPECT_EQ(c->typ.pointer_to, p);
  EXPECT_EQ(c->typ.symtab.pointer, nullptr);
}

TEST_F(TreeNodes, DuplicateChain)
{
  tree a = make_list_node(nullptr, int_cst(1));
  a->chain = make_list_node(nullptr, int_cst(2));
  tree c = duplicate_chain(a);
  // The list nodes are new but their values are shared. These two checks are assertions because
  // the lines below follow both chains.
  ASSERT_NE(c, a);
  ASSERT_NE(c->chain, a->chain);
  EXPECT_EQ(c->chain->list.value, a->chain->list.value);
  EXPECT_EQ(c->chain->chain, nullptr);
  EXPECT_EQ(duplicate_chain(nullptr), nullptr);
}

/* The whole first line of the report: the function, the module name (never
   a path) and a line number, then the request to report the problem. */
TEST_F(TreeNodes, TreeVecAndBadCodesAreInternalErrors)
{
  // The statement runs in a child process, which must exit with status 1 and match the pattern on
  // stderr, so the failure leaves this process running. The line number is matched as any digits,
  // so edits to the source don't break the test.
  EXPECT_EXIT(make_node(TREE_VEC), testing::ExitedWithCode(1),
              "Internal compiler error in make_node, at tree:[0-9]+\n"
              "Please submit a full bug report");
  EXPECT_EXIT(set_decl_assembler_name(make_node(PARM_DECL)), testing::ExitedWithCode(1),
              "Internal compiler error in set_decl_assembler_name, at tree:[0-9]+\n");
}

TEST_F(TreeNodes, AssemblerNames)
{
  tree f = make_decl_node(FUNCTION_DECL, id("f"), function_type_of(sit(SIT_INT), nullptr));
  // One name is set through the hook and the other by a direct call, the second on a public
  // variable. Both give the identifier itself, with no prefix or suffix.
  assembler_name_setter_hook(f);
  EXPECT_EQ(f->decl.assembler_name, id("f"));
  tree v = make_decl_node(VAR_DECL, id("v"), sit(SIT_INT));
  v->f.public_flag = 1;
  set_decl_assembler_name(v);
  EXPECT_EQ(v->decl.assembler_name, id("v"));
  // A function declaration has QImode, whereas the function type itself is laid out in TImode.
  EXPECT_EQ(f->decl.mode, QImode);
}

TEST_F(TreeNodes, PermanentAllocation)
{
  char *p = (char *) permanent_alloc_zeroed(3, 5);
  // 3 items of 5 bytes make 15 bytes, and each of them must be zero.
  for (int i = 0; i < 15; i++)
    EXPECT_EQ(p[i], 0);
  EXPECT_NE(permanent_alloc(10), nullptr);
}

TEST_F(TreeNodes, Statistics)
{
  testing::internal::CaptureStderr();
  tree_statistics();
  std::string out = testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // figures that follow vary from run to run and are left unchecked.
  EXPECT_EQ(out.rfind("\n??? tree nodes created\n\n(No per-node statistics)\nobstack "
                      "permanent_obstack: ",
                      0),
            0u)
      << out;
  EXPECT_NE(out.find(" chunks\nType hash: size "), std::string::npos) << out;
}

TEST_F(TreeNodes, IdentifiersAreUnique)
{
  tree a = identifier_for_text("alpha");
  EXPECT_EQ(identifier_for_text("alpha"), a);
  EXPECT_EQ(a->code, IDENTIFIER_NODE);
  EXPECT_STREQ(identifier_string(a), "alpha");
  EXPECT_EQ(identifier_length(a), 5u);
  // Only the first character of "xy" is counted, so the lookup finds the identifier of "x".
  EXPECT_EQ(identifier_for_counted_text("xy", 1), identifier_for_text("x"));
  // Asked twice on purpose: if the first lookup entered the text, the second would find it.
  EXPECT_EQ(identifier_if_present("never-entered-text"), nullptr);
  EXPECT_EQ(identifier_if_present("never-entered-text"), nullptr);
  EXPECT_EQ(identifier_if_present("alpha"), a);
}

TEST_F(TreeNodes, IdentifiersSurviveCollection)
{
  tree a = identifier_for_text("kept-through-collection");
  // A threshold of 0 makes the next call collect. The identifier is registered as a root nowhere
  // in this test, yet it must be found again at the same address.
  kol_collection_threshold = 0;
  kol_collect_if_due();
  EXPECT_EQ(identifier_for_text("kept-through-collection"), a);
  EXPECT_STREQ(identifier_string(a), "kept-through-collection");
  EXPECT_EQ(sit(SIT_INT)->typ.precision, 64u); /* the rooted types too */
  EXPECT_EQ(bytes_of(sit(SIT_INT)), 8);
}

/* A record reached only through a root keeps its fields, their types,
   sizes and positions through a collection, while fresh allocations
   reuse what nothing reaches. */
TEST_F(TreeNodes, CollectionKeepsWhatRootsReach)
{
  // The variable is static because the collector holds its address until kol_del_root at the end
  // of the test.
  static tree kept;
  kol_register_tree_root(&kept, 1);
  tree inner = make_record(RECORD_TYPE, {make_field("c", sit(SIT_CHAR)),
                                         make_field("b", sit(SIT_INT), 3)});
  // Everything checked later hangs from this one expression: operand 0 leads through a variable
  // and its pointer type to the record, operand 1 through a list node and a vector to a string.
  kept = build(PLUS_EXPR, sit(SIT_INT),
               make_decl_node(VAR_DECL, id("v"), pointer_type_to(inner)),
               cons_list_node(nullptr, make_tree_vector(2), nullptr));
  tree_operand(kept, 1)->list.value->vec.elements[1] = make_string_constant(3, "abc");
  for (int i = 0; i < 1000; i++)
    make_list_node(nullptr, make_int_constant(i, 0));
  kol_collection_threshold = 0;
  kol_collect_if_due();
  // A node freed by mistake would probably be reused here and overwritten with the 0x5a pattern,
  // so the checks below would fail instead of reading stale but intact memory.
  for (int i = 0; i < 20000; i++)
    make_int_constant(0x5a5a5a5a, 0x5a5a5a5a);
  tree v = tree_operand(kept, 0);
  EXPECT_STREQ(identifier_string(v->decl.name), "v");
  tree rec = v->type->type;
  ASSERT_EQ(rec->code, RECORD_TYPE);
  tree b = rec->typ.values->chain;
  EXPECT_STREQ(identifier_string(b->decl.name), "b");
  // The char field fills bits 0 to 7, so the 3-bit field starts at bit 8. The record still takes 8
  // bytes.
  EXPECT_EQ(field_bit_offset_int(b), 8);
  EXPECT_EQ(cst_value(b->decl.size), 3);
  EXPECT_EQ(bytes_of(rec), 8);
  tree vec = tree_operand(kept, 1)->list.value;
  EXPECT_EQ(vec->vec.length, 2);
  EXPECT_STREQ(vec->vec.elements[1]->str.pointer, "abc");
  kol_del_root(&kept);
}

TEST_F(TreeNodes, StringPool)
{
  // A text of one digit is shared, and only the counted part matters: "7x" with length 1 is "7". A
  // single letter, tested next, gets a new copy on each call.
  EXPECT_EQ(pool_string_copy("7", 1), pool_string_copy("7x", 1));
  EXPECT_STREQ(pool_string_copy("7", 1), "7");
  const char *x1 = pool_string_copy("x", 1), *x2 = pool_string_copy("x", 1);
  EXPECT_NE(x1, x2);
  EXPECT_STREQ(x1, "x");
  EXPECT_EQ(pool_string_copy("", -1), pool_string_copy("abc", 0));
  // Length -1 takes the whole text up to its end; a length of 3 takes "hel" and adds the
  // terminator.
  EXPECT_STREQ(pool_string_copy("hello", -1), "hello");
  EXPECT_STREQ(pool_string_copy("hello", 3), "hel");
}

} // namespace
