/* tests/c/test-decl-setup.h: the start-up the declaration tests share:
   the initializer tests' start-up (tree layer, C tree codes, a quiet
   diagnostic context at t.c line 1), then a fresh file scope with the
   basic type names bound, and builders of specifier lists and
   declarators as the parser makes them. */
#ifndef ZORB_TESTS_C_DECL_SETUP_H
#define ZORB_TESTS_C_DECL_SETUP_H

#include "c/c.h"
#include "tests/c/test-init-setup.h"

#include <functional>
#include <initializer_list>
#include <string>

/* The identifier of a reserved word, marked as the parser's set-up does. */
inline tree decl_test_keyword(const char *text, int rw)
{
  tree k = identifier_for_text(text);
  k->f.lang_flag_0 = 1;
  c_identifier(k)->reserved_word = (uint8_t) rw;
  return k;
}

/* A builtin type name bound at file scope (no source line). */
inline void decl_test_type_name(const char *text, tree type)
{
  tree d = make_decl_node(TYPE_DECL, identifier_for_text(text), type);
  d->decl.linenum = 0;
  bind_declaration(d);
}

/* Forgets every binding an earlier test made. */
inline int decl_test_clear_bindings(void *, identifier_entry *entry, void *)
{
  tree id = identifier_of_entry(entry);
  identifier_global_binding(id) = nullptr;
  identifier_local_binding(id) = nullptr;
  identifier_label_binding(id) = nullptr;
  identifier_implicit_decl(id) = nullptr;
  identifier_limbo_value(id) = nullptr;
  id->f.public_flag = id->f.volatile_flag = 0;
  return 1;
}

inline void decl_test_start(void)
{
  init_test_start();
  warn_shadow = 0;
  flag_short_enums = 0;
  /* Every test starts with its own file scope. */
  identifier_table_walk(identifier_pool, decl_test_clear_bindings, nullptr);
  while (current_scope) {         /* records go back to the free list */
    c_binding_scope *s = current_scope;
    current_scope = s->outer;
    if (s->tag_index)
      open_hash_destroy(s->tag_index);
    s->tag_index = nullptr;
    s->outer = free_scopes;
    free_scopes = s;
  }
  push_binding_scope(0);
  file_scope = current_scope;
  if (!c_bool_type) {
    c_bool_type = new_unsigned_int_type(8);
    c_bool_type->code = BOOLEAN_TYPE;
    c_bool_type->typ.precision = 1;
  }
  if (!standard_nodes[SN_SIZE_T])
    standard_nodes[SN_SIZE_T] = standard_integer_types[SIT_UNSIGNED];
  if (!standard_nodes[SN_PTRDIFF])
    standard_nodes[SN_PTRDIFF] = standard_integer_types[SIT_INT];
  decl_test_keyword("int", RW_INT);
  decl_test_keyword("char", RW_CHAR);
  decl_test_keyword("double", RW_DOUBLE);
  decl_test_keyword("float", RW_FLOAT);
  decl_test_keyword("void", RW_VOID);
  decl_test_type_name("int", int_type());
  decl_test_type_name("char", standard_integer_types[SIT_CHAR]);
  decl_test_type_name("double", standard_nodes[SN_DOUBLE]);
  decl_test_type_name("float", standard_nodes[SN_FLOAT]);
  decl_test_type_name("void", void_type());
}

/* A specifier list from words: keywords by their spelling ("int",
   "long", "unsigned", "static", ...), other identifiers as written. */
inline tree decl_test_specs(std::initializer_list<const char *> words)
{
  static const struct { const char *text; int rw; } keywords[] = {
      {"static", RW_STATIC}, {"unsigned", RW_UNSIGNED}, {"long", RW_LONG},
      {"const", RW_CONST}, {"extern", RW_EXTERN}, {"register", RW_REGISTER},
      {"typedef", RW_TYPEDEF}, {"short", RW_SHORT}, {"inline", RW_INLINE},
      {"volatile", RW_VOLATILE}, {"signed", RW_SIGNED}, {"auto", RW_AUTO},
      {"restrict", RW_RESTRICT}, {"_Complex", RW_COMPLEX}, {"int", RW_INT},
      {"char", RW_CHAR}, {"double", RW_DOUBLE}, {"float", RW_FLOAT},
      {"void", RW_VOID}};
  tree list = nullptr;
  tree *tail = &list;
  for (const char *w : words) {
    tree id = identifier_for_text(w);
    for (auto &k : keywords)
      if (!strcmp(k.text, w))
        id = decl_test_keyword(w, k.rw);
    *tail = cons_list_node(nullptr, id, nullptr);
    tail = &(*tail)->chain;
  }
  return list;
}

/* A specifier list holding one type node (a struct, say). */
inline tree decl_test_type_spec(tree type)
{
  return cons_list_node(nullptr, type, nullptr);
}

/* Declarator layers. */
inline tree decl_test_pointer(tree inner, tree quals = nullptr)
{
  tree d = build_without_type(INDIRECT_REF, inner);
  d->type = quals;
  return d;
}

inline tree decl_test_array(tree inner, tree size)
{
  return set_array_declarator_inner(build_array_declarator(size, nullptr, 0, 0), inner, 0);
}

/* A function declarator whose parameter list is the given information. */
inline tree decl_test_function(tree inner, tree parameter_info)
{
  return build_without_type(CALL_EXPR, inner, parameter_info);
}

/* The parameter information of `(void)' or of `()'. */
inline tree decl_test_void_parms(void)
{
  return cons_list_node(nullptr, nullptr, cons_list_node(nullptr, void_type(), nullptr));
}
inline tree decl_test_no_parms(void)
{
  return cons_list_node(nullptr, nullptr, nullptr);
}

/* A declaration as the grammar makes it: start and finish. */
inline tree decl_test_declare(tree specs, tree declarator, tree init = nullptr)
{
  tree d = start_declaration(declarator, specs, init != nullptr, nullptr);
  finish_declaration(d, init, nullptr);
  return d;
}

inline int64_t decl_test_int(tree c)
{
  return (int64_t) c->int_cst.low;
}

/* Runs CODE in a child (from the state the test has built) and answers
   its standard error. */
template <class F> std::string decl_test_errors(F code)
{
  return run_in_child(code).err;
}

struct DeclTest : testing::Test {
  void SetUp() override { decl_test_start(); }
};

#endif
