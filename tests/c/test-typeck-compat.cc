/* tests/c/test-typeck-compat.cc: type compatibility, composite types and
   the usual arithmetic conversions in this data model, sizeof, and the
   default promotions, on hand-built types. */
#include "tests/c/typeck-test-setup.h"

namespace {

struct TypeckCompat : TypeckTest {};

// These helpers are plain functions so that the tables below can hold their addresses. A row then
// names a type without building it, and the tree is fetched when the loop calls the function.
tree t_ulong() { return sit(SIT_UNSIGNED_LONG); }
tree t_llong() { return sit(SIT_LONG_LONG); }
tree t_short() { return sit(SIT_SHORT); }
tree t_ushort() { return sit(SIT_UNSIGNED_SHORT); }
tree t_float() { return sn(SN_FLOAT); }
tree t_double() { return sn(SN_DOUBLE); }
tree t_ldouble() { return sn(SN_LONG_DOUBLE); }

/* An array of int without a size, and one whose bound is a variable. */
tree open_array(tree element) { return array_type_of(element, nullptr); }
// The domain is put together by hand because its upper bound is a VAR_DECL and not an INTEGER_CST.
// A comparison of array sizes therefore has no number to work with, which is what the int[n] row
// of the compatibility table relies on.
tree variable_array(tree element)
{
  tree domain = make_node(INTEGER_TYPE);
  domain->typ.minval = sn(SN_SIZE_ZERO);
  domain->typ.maxval = make_decl_node(VAR_DECL, id("n"), sit(SIT_INT));
  tree array = make_node(ARRAY_TYPE);
  array->type = element;
  array->typ.values = domain;
  // The array is its own main variant, as an unqualified type must be for comparisons that go
  // through main_variant.
  array->typ.main_variant = array;
  return array;
}

// Builds the parameter list from the back, since cons_list_node puts its node in front. For {int,
// char} it starts from the void list, adds char, then int, and so ends in source order. The
// closing void list marks a fixed number of parameters; an empty params gives a function that
// takes none.
tree prototype(tree ret, std::initializer_list<tree> params)
{
  tree list = sn(SN_VOID_LIST);
  for (auto it = std::rbegin(params); it != std::rend(params); ++it)
    list = cons_list_node(nullptr, *it, list);
  return function_type_of(ret, list);
}
// A null parameter list means that nothing is known about the parameters, unlike the void list
// that prototype leaves for an empty one.
tree old_style(tree ret) { return function_type_of(ret, nullptr); }

// Each call makes a new node, so two results are distinct types although their single field has
// the same name and type.
tree tagged_record(const char *tag)
{
  tree r = make_record(RECORD_TYPE, {make_field("x", sit(SIT_INT))});
  r->typ.name = id(tag);
  return r;
}

/* An enumeration of 64-bit precision with the given signedness. */
tree enum_type(bool is_unsigned)
{
  tree e = make_node(ENUMERAL_TYPE);
  // The bounds are constants of the enumeration itself, so the node has to exist before them, and
  // both must be set before layout_type is called.
  e->typ.minval = int_cst(0, e);
  e->typ.maxval = int_cst(3, e);
  layout_type(e);
  // Precision and signedness are written after layout_type so that they replace whatever the
  // layout chose for the small range 0 to 3.
  e->typ.precision = 64;
  e->f.unsigned_flag = is_unsigned;
  return e;
}

}

// Equal width is not enough for compatibility: int and long are both 64 bits here and still
// differ. An array without a size, or with a variable one, agrees with int[10], but 5 against 10
// does not. An old-style function agrees with a prototype when the parameter types survive the
// default promotions: double does, while float would become double and char would become int. A
// 64-bit enumeration goes with the int type of its own signedness.
TEST_F(TypeckCompat, CompatibilityTable)
{
  static const struct {
    const char *what;
    tree (*a)();
    tree (*b)();
    int expected;
  } cases[] = {
      {"int and int", t_int, t_int, 1},
      {"int and long, both 64 bits", t_int, t_long, 0},
      {"int and const int", t_int, [] { return cq(t_int()); }, 0},
      {"int and unsigned int", t_int, t_uint, 0},
      {"pointers to int", [] { return ptr(t_int()); }, [] { return ptr(t_int()); }, 1},
      {"pointer to int and to long", [] { return ptr(t_int()); },
       [] { return ptr(t_long()); }, 0},
      {"int[] and int[10]", [] { return open_array(t_int()); },
       [] { return array_of(t_int(), 10); }, 1},
      {"int[5] and int[10]", [] { return array_of(t_int(), 5); },
       [] { return array_of(t_int(), 10); }, 0},
      {"int[n] and int[10]", [] { return variable_array(t_int()); },
       [] { return array_of(t_int(), 10); }, 1},
      {"int[10] and long[10]", [] { return array_of(t_int(), 10); },
       [] { return array_of(t_long(), 10); }, 0},
      {"two tagged structures", [] { return tagged_record("a"); },
       [] { return tagged_record("b"); }, 0},
      {"int () and int (float)", [] { return old_style(t_int()); },
       [] { return prototype(t_int(), {t_float()}); }, 0},
      {"int () and int (double)", [] { return old_style(t_int()); },
       [] { return prototype(t_int(), {t_double()}); }, 1},
      {"int (char) and int ()", [] { return prototype(t_int(), {t_char()}); },
       [] { return old_style(t_int()); }, 0},
      {"int (int) and int (long)", [] { return prototype(t_int(), {t_int()}); },
       [] { return prototype(t_int(), {t_long()}); }, 0},
      {"int (int) and int (int)", [] { return prototype(t_int(), {t_int()}); },
       [] { return prototype(t_int(), {t_int()}); }, 1},
      {"int (int) and long (int)", [] { return prototype(t_int(), {t_int()}); },
       [] { return prototype(t_long(), {t_int()}); }, 0},
      {"signed 64-bit enum and int", [] { return enum_type(false); }, t_int, 1},
      {"unsigned 64-bit enum and unsigned int", [] { return enum_type(true); }, t_uint, 1},
      {"unsigned 64-bit enum and int", [] { return enum_type(true); }, t_int, 0},
      {"error node and anything", error_mark_node, t_int, 1},
  };
  // The types are built afresh for each row, and the label in c.what tells which row failed, since
  // the loop has one shared check.
  for (const auto &c : cases)
    EXPECT_EQ(c_types_compatible(c.a(), c.b()), c.expected) << c.what;
}

// With char 8 bits wide and the other integer types all 64, precision decides just the char row;
// the remaining integer rows turn on signedness and on which types are named. Unsigned int with
// long gives unsigned long in either order. Long long has no such preference: against int the
// second operand's type is the result, so swapping the operands changes the answer. Short with
// unsigned short stays unsigned short, because this function does not promote to int first.
TEST_F(TypeckCompat, UsualArithmeticConversions)
{
  static const struct {
    tree (*a)();
    tree (*b)();
    // The expected type is compared as a node, so a different type of the same width and
    // signedness would fail.
    tree (*expected)();
    const char *what;
  } cases[] = {
      {t_int, t_long, t_long, "int with long"},
      {t_uint, t_long, t_ulong, "unsigned int with long"},
      {t_long, t_uint, t_ulong, "long with unsigned int"},
      {t_llong, t_uint, t_uint, "long long with unsigned int"},
      {t_llong, t_int, t_int, "long long with int: the second"},
      {t_int, t_llong, t_llong, "int with long long: the second"},
      {t_uint, t_llong, t_uint, "unsigned int first wins"},
      {t_ulong, t_llong, t_ulong, "unsigned long wins"},
      {t_char, t_int, t_int, "wider precision wins"},
      {t_short, t_ushort, t_ushort, "short with unsigned short"},
      {t_int, t_float, t_float, "real against integer"},
      {t_double, t_float, t_double, "double with float"},
      {t_ldouble, t_double, t_ldouble, "long double wins"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(composite_type_of(c.a(), c.b()), c.expected()) << c.what;
}

TEST_F(TypeckCompat, CompositeOfArraysAndPointers)
{
  // The operand with the known size has to win in both orders, and as the same node, not a copy.
  tree sized = array_of(t_int(), 10);
  EXPECT_EQ(composite_type_of(open_array(t_int()), sized), sized);
  EXPECT_EQ(composite_type_of(sized, open_array(t_int())), sized);
  // The pointed-to types differ in const, and the composite keeps the qualifier. The target is a
  // qualified variant and not the plain int node, so the test compares its main variant and then
  // looks at the readonly flag separately.
  tree p = composite_type_of(ptr(t_int()), ptr(cq(t_int())));
  ASSERT_EQ(p->code, POINTER_TYPE);
  EXPECT_EQ(p->type->typ.main_variant, t_int());
  EXPECT_TRUE(p->type->f.readonly_flag);
}

// The three-element array takes 3 * 8 = 24 bytes, as int has 8. Void and function types count as
// 1, the GNU extension that lets pointers to them step by single bytes.
TEST_F(TypeckCompat, SizeofInThisDataModel)
{
  static const struct {
    tree (*type)();
    int64_t bytes;
  } cases[] = {
      {t_char, 1}, {t_short, 8}, {t_int, 8}, {t_long, 8}, {t_llong, 8},
      {t_float, 4}, {t_double, 8}, {[] { return ptr(t_char()); }, 8},
      {[] { return array_of(t_int(), 3); }, 24}, {void_type, 1},
      {[] { return old_style(t_int()); }, 1},
  };
  for (const auto &c : cases) {
    tree size = c_sizeof_type(c.type());
    ASSERT_EQ(size->code, INTEGER_CST);
    EXPECT_EQ(cst_value(size), c.bytes);
    // The type is checked besides the value, because the result of sizeof takes part in later
    // conversions as a size_t.
    EXPECT_EQ(size->type, sn(SN_SIZE_T));
  }
  // This record was never laid out, so it has no size. The quiet form answers 0, while the
  // ordinary form reports an error and exits; EXPECT_EXIT runs that call in a child process, so
  // the test itself goes on.
  tree incomplete = make_node(RECORD_TYPE);
  EXPECT_EQ(cst_value(c_sizeof_type_quietly(incomplete)), 0);
  EXPECT_EXIT(c_sizeof_type(incomplete), testing::ExitedWithCode(1),
              "sizeof applied to an incomplete type");
}

// Unsigned short is as wide as int here, so int could not hold its upper half and it becomes
// unsigned int; unsigned char has 8 bits and fits in int. Float stays float: the widening to
// double belongs to passing arguments without a prototype, not to this conversion.
TEST_F(TypeckCompat, DefaultPromotions)
{
  static const struct {
    tree (*type)();
    tree (*promoted)();
  } cases[] = {
      {t_ushort, t_uint}, {[] { return sit(SIT_UNSIGNED_CHAR); }, t_int},
      {t_char, t_int}, {t_short, t_int}, {t_long, t_long}, {t_float, t_float},
  };
  for (const auto &c : cases) {
    tree v = make_decl_node(VAR_DECL, id("v"), c.type());
    EXPECT_EQ(perform_default_conversion(v)->type, c.promoted())
        << identifier_string(id("v"));
  }
  /* A 3-bit unsigned bit-field promotes to int. */
  tree field = make_field("b", sit(SIT_UNSIGNED), 3);
  // The flag makes the conversion go by the field's width and not by its declared type. Three bits
  // hold 0 to 7, all of which int can represent, so unsigned is not kept.
  C_DECL_BIT_FIELD(field) = 1;
  tree rec = make_record(RECORD_TYPE, {field});
  tree object = make_decl_node(VAR_DECL, id("s"), rec);
  tree ref = build(COMPONENT_REF, field->type, object, field);
  EXPECT_EQ(perform_default_conversion(ref)->type, t_int());
}

// The first three calls pass no value, so the message has to be worded from the kind of type: a
// tagged union, void, or an array without bounds. With a declaration at hand the message names the
// variable instead.
TEST_F(TypeckCompat, IncompleteTypeMessages)
{
  tree tagged = make_node(UNION_TYPE);
  tagged->typ.name = id("u");
  EXPECT_EXIT(incomplete_type_error(nullptr, tagged), testing::ExitedWithCode(1),
              "invalid use of undefined type `union u'");
  EXPECT_EXIT(incomplete_type_error(nullptr, void_type()), testing::ExitedWithCode(1),
              "invalid use of void expression");
  EXPECT_EXIT(incomplete_type_error(nullptr, open_array(t_int())),
              testing::ExitedWithCode(1), "invalid use of array with unspecified bounds");
  tree v = make_decl_node(VAR_DECL, id("x"), tagged);
  EXPECT_EXIT(require_complete_value(v), testing::ExitedWithCode(1),
              "`x' has an incomplete type");
  // An error node comes back unchanged and without a message, so one mistake does not set off a
  // chain of others.
  EXPECT_EQ(require_complete_value(error_mark_node()), error_mark_node());
}
