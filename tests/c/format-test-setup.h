/* tests/c/format-test-setup.h: the tree layer's start-up with the C type
   names the format checker and the prototype listing print, and builders
   for declarations, strings and calls. */
#ifndef ZORB_TESTS_C_FORMAT_SETUP_H
#define ZORB_TESTS_C_FORMAT_SETUP_H

#include "c/c.h"
#include "tests/tree/tree-test-setup.h"

#include <string>

/* Names the standard types as the front end's start-up does (only those
   still unnamed). */
inline void name_standard_types(void)
{
  static const struct {
    tree *slot;
    const char *name;
  } names[] = {
    {&standard_integer_types[SIT_CHAR], "char"},
    {&standard_integer_types[SIT_SIGNED_CHAR], "signed char"},
    {&standard_integer_types[SIT_UNSIGNED_CHAR], "unsigned char"},
    {&standard_integer_types[SIT_SHORT], "short int"},
    {&standard_integer_types[SIT_UNSIGNED_SHORT], "short unsigned int"},
    {&standard_integer_types[SIT_INT], "int"},
    {&standard_integer_types[SIT_UNSIGNED], "unsigned int"},
    {&standard_integer_types[SIT_LONG], "long int"},
    {&standard_integer_types[SIT_UNSIGNED_LONG], "long unsigned int"},
    {&standard_integer_types[SIT_LONG_LONG], "long long int"},
    {&standard_integer_types[SIT_UNSIGNED_LONG_LONG], "long long unsigned int"},
    {&standard_nodes[SN_FLOAT], "float"},
    {&standard_nodes[SN_DOUBLE], "double"},
    {&standard_nodes[SN_LONG_DOUBLE], "long double"},
    {&standard_nodes[SN_VOID_TYPE], "void"},
  };
  for (const auto &n : names) {
    tree type = *n.slot;
    if (!type->typ.name)
      type->typ.name = make_decl_node(TYPE_DECL, identifier_for_text(n.name), type);
  }
}

/* The nodes of the C library's type names, as the front end's start-up
   makes them (only those not made yet). */
inline void make_library_type_nodes(void)
{
  tree i = standard_integer_types[SIT_INT], u = standard_integer_types[SIT_UNSIGNED];
  tree *signed_slots[] = {&standard_nodes[SN_PTRDIFF], &c_signed_size_type, &c_intmax_type};
  tree *unsigned_slots[] = {&standard_nodes[SN_SIZE_T], &c_unsigned_ptrdiff_type,
                            &c_uintmax_type, &c_wint_type};
  for (tree *slot : signed_slots)
    if (!*slot)
      *slot = i;
  for (tree *slot : unsigned_slots)
    if (!*slot)
      *slot = u;
  if (!c_wchar_type)
    c_wchar_type = standard_integer_types[SIT_CHAR];
}

struct FormatTest : testing::Test {
  void SetUp() override
  {
    tree_test_start();
    name_standard_types();
    make_library_type_nodes();
  }
};

inline tree char_type(void) { return standard_integer_types[SIT_CHAR]; }
inline tree ptr(tree type) { return pointer_type_to(type); }
inline tree qualified(tree type, int quals) { return type_variant_with_quals(type, quals); }

inline tree var(const char *name, tree type)
{
  return make_decl_node(VAR_DECL, identifier_for_text(name), type);
}

/* A string literal of LENGTH bytes (the final null counted) and its
   address, as the front end builds them. */
inline tree string_literal(const char *text, int length = -1, tree element = nullptr)
{
  if (length < 0)
    length = (int) strlen(text) + 1;
  if (!element)
    element = char_type();
  tree s = make_string_constant(length, text);
  s->type = array_of(element, length > 0 ? length : 1);
  return s;
}

inline tree address_of(tree object, tree type)
{
  return build_unary_node(ADDR_EXPR, type, object);
}

inline tree string_address(const char *text, int length = -1)
{
  return address_of(string_literal(text, length), ptr(char_type()));
}

/* A tree_list of the values, in order. */
inline tree list_of(std::initializer_list<tree> values)
{
  tree list = nullptr;
  for (tree v : values)
    list = append_chain(list, cons_list_node(nullptr, v, nullptr));
  return list;
}

/* Captured standard error with the "t.c:1: warning: " prefixes removed,
   one message per line. */
inline std::string strip_warning_prefixes(const std::string &text)
{
  std::string out;
  const std::string prefix = "t.c:1: warning: ";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.compare(0, prefix.size(), prefix) == 0)
      line = line.substr(prefix.size());
    if (!out.empty())
      out += "\n";
    out += line;
    start = end + 1;
  }
  return out;
}

#endif
