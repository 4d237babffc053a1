/* Tests of types: qualified and attributed variants, sharing of derived
   types through the canonical table and the pointer caches, the type
   constructors and queries, integer bounds and the size types. */
#include "tests/tree/tree-test-setup.h"

namespace {

// Sharing is tested by comparing pointers: two requests for an equal type must return the same
// node. The standard types and the canonical table outlive each test, so variants and cached
// pointers pile up on types such as SIT_INT. Tests that need an empty cache start from a new
// record, and the test that counts table entries measures against its own starting count.
struct Types : TreeTest {};

TEST_F(Types, QualifiedVariantsAreShared)
{
  tree t = sit(SIT_LONG);
  tree c1 = type_variant_with_quals(t, TYPE_QUAL_CONST);
  tree c2 = type_variant_with_quals(t, TYPE_QUAL_CONST);
  EXPECT_EQ(c1, c2);
  EXPECT_NE(c1, t);
  EXPECT_EQ(c1->typ.main_variant, t);
  EXPECT_EQ(type_qualifiers(c1), TYPE_QUAL_CONST);
  EXPECT_EQ(type_variant_with_quals(t, 0), t);
  // The qualifiers given are the complete set wanted, not an addition: asking for 0 on the const
  // variant leads back to the plain type.
  EXPECT_EQ(type_variant_with_quals(c1, 0), t);
  tree cv = type_variant_with_quals(c1, TYPE_QUAL_CONST | TYPE_QUAL_VOLATILE);
  EXPECT_TRUE(cv->f.readonly_flag);
  EXPECT_TRUE(cv->f.volatile_flag);
  EXPECT_EQ(type_without_qualifiers(cv), t);
  // A new variant starts without a cached pointer type, unlike a copy from duplicate_node, which
  // keeps the cached link. A pointer to the qualified type must not be the pointer to the plain
  // one.
  EXPECT_EQ(cv->typ.pointer_to, nullptr);
  tree r = type_variant_with_quals(t, TYPE_QUAL_RESTRICT);
  EXPECT_TRUE(r->typ.restrict_flag);
  EXPECT_EQ(bytes_of(cv), 8);
}

TEST_F(Types, UnqualifiedPointerTypes)
{
  tree cc = type_variant_with_quals(sit(SIT_CHAR), TYPE_QUAL_CONST);
  // The pointer itself is volatile and the char it points to is const. Removing the qualifiers
  // strips both levels and ends at the cached plain pointer to char.
  tree p = type_variant_with_quals(pointer_type_to(cc), TYPE_QUAL_VOLATILE);
  EXPECT_EQ(type_without_qualifiers(p), pointer_type_to(sit(SIT_CHAR)));
}

TEST_F(Types, PointersComeFromTheCache)
{
  // The record is new, so its caches are empty and the first request must fill them. It is not
  // laid out either: a pointer needs no size of its target.
  tree t = make_node(RECORD_TYPE);
  tree p = pointer_type_to(t);
  EXPECT_EQ(pointer_type_to(t), p);
  EXPECT_EQ(t->typ.pointer_to, p);
  EXPECT_EQ(p->type, t);
  tree r = reference_type_to(t);
  EXPECT_EQ(reference_type_to(t), r);
  EXPECT_EQ(r->code, REFERENCE_TYPE);
  EXPECT_EQ(bytes_of(r), 8);
}

TEST_F(Types, ArraysAreShared)
{
  // An upper bound of 9 means indexes 0 to 9, ten elements. array_of takes the count and subtracts
  // 1, so array_of with 10 reaches the same type.
  tree index = index_type_upto(int_cst(9));
  EXPECT_EQ(array_type_of(sit(SIT_INT), index), array_type_of(sit(SIT_INT), index));
  /* Distinct constant nodes of one value give one index type. */
  EXPECT_EQ(index_type_upto(int_cst(9)), index);
  EXPECT_EQ(array_of(sit(SIT_INT), 10), array_type_of(sit(SIT_INT), index));
  EXPECT_NE(array_of(sit(SIT_INT), 10), array_of(sit(SIT_LONG), 10));
  EXPECT_NE(array_of(sit(SIT_INT), 10), array_of(sit(SIT_INT), 11));
  EXPECT_EQ(bytes_of(array_of(sit(SIT_INT), 10)), 80);
  // The test never asks for a pointer to the element type, yet one exists once array types have
  // been built.
  EXPECT_NE(sit(SIT_INT)->typ.pointer_to, nullptr);
}

TEST_F(Types, ArraysWithoutDomainAreFresh)
{
  // Without a domain there is nothing to share by, so each call returns a new type, and its size
  // stays null.
  tree a = array_type_of(sit(SIT_INT), nullptr), b = array_type_of(sit(SIT_INT), nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->typ.size, nullptr);
}

TEST_F(Types, FunctionTypesAreShared)
{
  // The two lists are different nodes with equal contents, so finding one function type for both
  // shows that arguments are compared by type and not by list address.
  tree args1 = cons_list_node(nullptr, pointer_type_to(sit(SIT_CHAR)), sn(SN_VOID_LIST));
  tree args2 = cons_list_node(nullptr, pointer_type_to(sit(SIT_CHAR)), sn(SN_VOID_LIST));
  tree f1 = function_type_of(sit(SIT_INT), args1);
  EXPECT_EQ(function_type_of(sit(SIT_INT), args2), f1);
  EXPECT_NE(function_type_of(sit(SIT_LONG), args2), f1);
  EXPECT_EQ(bytes_of(f1), 16);
  EXPECT_EQ(type_mode(f1), TImode);
  // The void entry that ends the list is not counted as an argument. A type without any argument
  // list also gives 0.
  EXPECT_EQ(function_type_argument_count(f1), 1);
  EXPECT_EQ(function_type_argument_count(function_type_of(sit(SIT_INT), nullptr)), 0);
}

TEST_F(Types, ArraysOfFunctionsAreErrors)
{
  tree f = function_type_of(sit(SIT_INT), nullptr);
  // The errors are fatal, so each runs in a child process that must exit with status 1. The
  // "t.c:1" in the messages relies on the position set by the fixture.
  EXPECT_EXIT(array_type_of(f, index_type_upto(int_cst(1))), testing::ExitedWithCode(1),
              "t.c:1: arrays of functions are not meaningful\ncompilation terminated.");
  EXPECT_EXIT(function_type_of(f, nullptr), testing::ExitedWithCode(1),
              "t.c:1: function return type cannot be function");
}

TEST_F(Types, MethodOffsetAndComplexTypes)
{
  tree base = make_node(RECORD_TYPE);
  tree f = function_type_of(sit(SIT_INT), sn(SN_VOID_LIST));
  tree m = build_method_type(base, f);
  EXPECT_EQ(m->code, METHOD_TYPE);
  // A method type keeps its class in maxval. Its argument list is the function's own list with a
  // pointer to the class put in front, and the old list is reused as the tail.
  EXPECT_EQ(m->typ.maxval, base);
  EXPECT_EQ(m->typ.values->list.value, pointer_type_to(base));
  EXPECT_EQ(m->typ.values->chain, sn(SN_VOID_LIST));
  EXPECT_EQ(build_method_type(base, f), m);
  // Passing a type that is not a function is an internal error, not a message about the user's
  // source.
  EXPECT_EXIT(build_method_type(base, sit(SIT_INT)), testing::ExitedWithCode(1),
              "Internal compiler error in build_method_type");
  tree o = offset_type_of(base, sit(SIT_INT));
  EXPECT_EQ(offset_type_of(base, sit(SIT_INT)), o);
  EXPECT_EQ(bytes_of(o), 8);
  EXPECT_EQ(type_mode(o), DImode);
  tree c = complex_type_of(sit(SIT_SHORT));
  EXPECT_EQ(complex_type_of(sit(SIT_SHORT)), c);
  EXPECT_EQ(type_mode(c), CDImode);
  EXPECT_EQ(c->typ.name, nullptr);
}

TEST_F(Types, ComplexNamesForTheDebugFormat)
{
  // The name is added only under this debug format, so the setting covers just the one call. It is
  // reset before the assertion, which could leave the test early and let the value reach later
  // tests.
  debug_format_kind = 4;
  tree c = complex_type_of(sit(SIT_UNSIGNED_LONG));
  debug_format_kind = 0;
  ASSERT_NE(c->typ.name, nullptr);
  EXPECT_STREQ(identifier_string(c->typ.name), "complex long unsigned int");
}

TEST_F(Types, AttributedVariants)
{
  tree t = sit(SIT_INT);
  // Asking for the attributes a type already has returns the type itself, with no new variant.
  EXPECT_EQ(type_variant_with_attributes(t, t->typ.attributes), t);
  tree attrs = cons_list_node(id("unused"), nullptr, nullptr);
  tree a = type_variant_with_attributes(t, attrs);
  EXPECT_NE(a, t);
  // An attributed type is its own main variant, whereas a qualified one points back to the type it
  // came from.
  EXPECT_EQ(a->typ.main_variant, a);
  EXPECT_EQ(a->typ.attributes, attrs);
  // An equal list made of other nodes must find the same variant, so attributes are compared by
  // content.
  tree same = cons_list_node(id("unused"), nullptr, nullptr);
  EXPECT_EQ(type_variant_with_attributes(t, same), a);
  tree ct = type_variant_with_quals(t, TYPE_QUAL_CONST);
  // With a const type as the start, the attributed plain type becomes the main variant and const
  // is put back on top: the result is the const variant of a, not of t.
  tree ca = type_variant_with_attributes(ct, attrs);
  EXPECT_EQ(ca->typ.main_variant, a);
  EXPECT_EQ(type_qualifiers(ca), TYPE_QUAL_CONST);
}

TEST_F(Types, IntegerBounds)
{
  // The bounds span two 64-bit words. For 128 bits the minimum has only the top bit of the high
  // word set, and the maximum has every other bit set.
  tree s128 = new_signed_int_type(128);
  EXPECT_EQ(s128->typ.minval->int_cst.low, 0u);
  EXPECT_EQ(s128->typ.minval->int_cst.high, INT64_MIN);
  EXPECT_EQ(s128->typ.maxval->int_cst.low, ~(uint64_t) 0);
  EXPECT_EQ(s128->typ.maxval->int_cst.high, INT64_MAX);
  tree u8 = new_unsigned_int_type(8);
  EXPECT_EQ(cst_value(u8->typ.maxval), 255);
  EXPECT_TRUE(u8->f.unsigned_flag);
  // The bound has the type it limits, so the type and its maximum refer to each other.
  EXPECT_EQ(u8->typ.maxval->type, u8);
  tree s8 = new_signed_int_type(8);
  EXPECT_EQ(cst_value(s8->typ.minval), -128);
  // A negative bound is sign-extended into the high word, even for a type of 8 bits.
  EXPECT_EQ(s8->typ.minval->int_cst.high, -1);
  EXPECT_EQ(cst_value(s8->typ.maxval), 127);
  // 65 bits is the first width that needs the high word. The minimum is -2^64, high -1 and low 0;
  // the maximum is 2^64 - 1, which fits in the low word and leaves high 0.
  tree s65 = new_signed_int_type(65);
  EXPECT_EQ(s65->typ.minval->int_cst.high, -1);
  EXPECT_EQ(s65->typ.minval->int_cst.low, 0u);
  EXPECT_EQ(s65->typ.maxval->int_cst.high, 0);
  tree u100 = new_unsigned_int_type(100);
  // Of the 100 bits, 64 fill the low word and 36 remain, so the high word is 2^36 - 1. The mode is
  // the next one that is wide enough, TImode.
  EXPECT_EQ(u100->typ.maxval->int_cst.high, (int64_t) ((1ull << 36) - 1));
  EXPECT_EQ(type_mode(u100), TImode);
  EXPECT_EQ(sit(SIT_INT)->typ.minval->int_cst.low, 1ull << 63);
  EXPECT_FALSE(sit(SIT_CHAR)->f.unsigned_flag); /* plain char signed here */
}

TEST_F(Types, SizeTypes)
{
  // The signed and unsigned names are not pairs throughout: SIZETYPE and USIZETYPE are one node,
  // and SSIZETYPE is the separate signed one.
  EXPECT_EQ(size_type_table[SIZETYPE], size_type_table[USIZETYPE]);
  EXPECT_EQ(size_type_table[BITSIZETYPE], size_type_table[UBITSIZETYPE]);
  EXPECT_EQ(size_type_table[SSIZETYPE]->typ.precision, 64u);
  // A 64-bit byte count times 8 needs 3 more bits, 67 in all, so 68 bits can hold it in bits.
  EXPECT_EQ(size_type_table[SBITSIZETYPE]->typ.precision, 68u);
  EXPECT_FALSE(size_type_table[SSIZETYPE]->f.unsigned_flag);
  for (tree t : size_type_table) {
    EXPECT_TRUE(type_is_sizetype(t));
    EXPECT_EQ(t->typ.main_variant, t);
  }
  // The size type is a separate type made from unsigned long, and values links it to the original.
  EXPECT_EQ(size_type_table[SIZETYPE]->typ.values, sit(SIT_UNSIGNED_LONG));
  EXPECT_STREQ(identifier_string(size_type_table[BITSIZETYPE]->typ.name), "bit_size_type");
  EXPECT_EQ(types_laid_out_early, nullptr);
  EXPECT_TRUE(sizetype_is_set);
  // Start-up has already set the size type, and it may be set only once: a second call is an
  // internal error.
  EXPECT_EXIT(set_sizetype(sit(SIT_UNSIGNED_LONG)), testing::ExitedWithCode(1),
              "Internal compiler error in set_sizetype");
}

TEST_F(Types, StandardNodes)
{
  // The error mark is its own type, so code that reads the type of a bad node gets the error mark
  // again and not null.
  EXPECT_EQ(sn(SN_ERROR_MARK)->type, sn(SN_ERROR_MARK));
  EXPECT_EQ(cst_value(sn(SN_INTEGER_MINUS_ONE)), -1);
  EXPECT_EQ(sn(SN_NULL_POINTER)->type, sn(SN_PTR_TYPE));
  EXPECT_EQ(sn(SN_PTR_TYPE), pointer_type_to(void_type()));
  EXPECT_TRUE(sn(SN_CONST_PTR_TYPE)->type->f.readonly_flag);
  // Small size constants are shared nodes, so they can be compared by pointer.
  EXPECT_EQ(sn(SN_SIZE_ONE), size_int(1));
  EXPECT_EQ(sn(SN_BITSIZE_UNIT), bitsize_int(8));
  // The va_list type differs from the plain char pointer but is a variant of it, which lets the
  // two be told apart while they stay compatible.
  EXPECT_NE(sn(SN_VA_LIST), pointer_type_to(sit(SIT_CHAR)));
  EXPECT_EQ(sn(SN_VA_LIST)->typ.main_variant, pointer_type_to(sit(SIT_CHAR)));
  EXPECT_EQ(sn(SN_V4SI_UNSIGNED)->type, sn(SN_UINTSI));
  EXPECT_EQ(type_mode(sn(SN_V16SF)), V16SFmode);
  // A vector type keeps in values a record that describes its contents: one field "f" with an
  // array of four floats, 4 * 4 = 16 bytes. The record has the uid of the vector type itself.
  tree rep = sn(SN_V4SF)->typ.values;
  ASSERT_EQ(rep->code, RECORD_TYPE);
  EXPECT_EQ(rep->typ.uid, sn(SN_V4SF)->typ.uid);
  EXPECT_STREQ(identifier_string(rep->typ.values->decl.name), "f");
  EXPECT_EQ(bytes_of(rep), 16);
  // The path goes from the record to its field, the field's array type, that array's index type
  // and its upper bound: 3, for four elements.
  EXPECT_EQ(cst_value(rep->typ.values->type->typ.values->typ.maxval), 3);
}

TEST_F(Types, SubrangesAndIndexTypes)
{
  tree r = subrange_type_of(sit(SIT_INT), int_cst(2), int_cst(5));
  EXPECT_EQ(r->type, sit(SIT_INT));
  EXPECT_EQ(cst_value(r->typ.minval), 2);
  // The bounds 2 to 5 narrow the values, not the storage: the subrange keeps the 64-bit precision
  // of its base type.
  EXPECT_EQ(r->typ.precision, 64u);
  EXPECT_EQ(subrange_type_of(sit(SIT_INT), int_cst(2), int_cst(5)), r);
  tree i = index_type_between(int_cst(1), int_cst(4));
  // Bounds given as plain integer constants are converted to the size type.
  EXPECT_EQ(i->typ.minval->type, size_type_table[SIZETYPE]);
  EXPECT_TRUE(index_types_equal_p(index_type_upto(int_cst(4)), index_type_upto(int_cst(4))));
  EXPECT_FALSE(index_types_equal_p(index_type_upto(int_cst(4)), index_type_upto(int_cst(5))));
  EXPECT_EQ(innermost_array_element_type(array_of(array_of(sit(SIT_CHAR), 2), 3)),
            sit(SIT_CHAR));
}

TEST_F(Types, VariablySizedTypes)
{
  EXPECT_FALSE(type_depends_on_variable_p(array_of(sit(SIT_INT), 3)));
  tree n = make_decl_node(VAR_DECL, id("n"), size_type_table[BITSIZETYPE]);
  // The array is put together by hand so that its size can be a variable, a declaration instead of
  // a constant.
  tree v = make_node(ARRAY_TYPE);
  v->type = sit(SIT_INT);
  v->typ.size = n;
  EXPECT_TRUE(type_depends_on_variable_p(v));
  tree p = make_node(POINTER_TYPE);
  // The pointer itself has a fixed size; it counts as variable because of the type it points to.
  p->type = v;
  EXPECT_TRUE(type_depends_on_variable_p(p));
  tree f = make_node(FUNCTION_TYPE);
  f->type = sit(SIT_INT);
  // The return type is fixed, so the answer must come from the argument list, through the pointer
  // to the variable array.
  f->typ.values = cons_list_node(nullptr, p, sn(SN_VOID_LIST));
  EXPECT_TRUE(type_depends_on_variable_p(f));
  EXPECT_FALSE(type_depends_on_variable_p(function_type_of(sit(SIT_INT), sn(SN_VOID_LIST))));
}

TEST_F(Types, CanonicalTableDropsDeadTypes)
{
  // Earlier tests leave entries in the table, so only the change from this count means anything.
  uint64_t before = open_hash_count(canonical_type_table);
  // Each array has a new record as its element type, so no two can be shared and at least 50
  // entries are added. Nothing keeps a reference to them.
  for (int i = 0; i < 50; i++)
    array_type_of(make_node(RECORD_TYPE), index_type_upto(int_cst(3)));
  EXPECT_GE(open_hash_count(canonical_type_table), before + 50);
  kol_collection_threshold = 0;
  kol_collect_if_due();
  // The count falls because being in the table does not keep a type alive. The check is only an
  // upper limit, as entries left by earlier tests may go as well.
  EXPECT_LT(open_hash_count(canonical_type_table), before + 50);
  /* The rooted standard types and what hangs from them are still whole. */
  EXPECT_EQ(bytes_of(array_of(sit(SIT_LONG), 77)), 77 * 8);
  EXPECT_EQ(bytes_of(sn(SN_V4SF)->typ.values), 16);
}

} // namespace
