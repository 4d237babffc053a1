/* tests/tree/test-fold-helpers.h: small tree builders and a compact
   printed form for the folding and conversion tests, so that a case is
   one line: the expression built and the form fold must give. */
#ifndef ZORB_TESTS_TREE_FOLD_HELPERS_H
#define ZORB_TESTS_TREE_FOLD_HELPERS_H

#include "tests/tree/tree-test-setup.h"
#include "tree/fold-internal.h"

#include <string>

namespace fold_test {

inline tree t_int() { return sit(SIT_INT); }
inline tree t_uint() { return sit(SIT_UNSIGNED); }
inline tree t_long() { return sit(SIT_LONG); }
inline tree t_char() { return sit(SIT_CHAR); }
inline tree t_schar() { return sit(SIT_SIGNED_CHAR); }
inline tree t_uchar() { return sit(SIT_UNSIGNED_CHAR); }
inline tree t_double() { return sn(SN_DOUBLE); }
inline tree t_float() { return sn(SN_FLOAT); }

/* A local automatic variable (cheap, not public). */
inline tree var(const char *name, tree type = nullptr)
{
  tree v = make_decl_node(VAR_DECL, id(name), type ? type : t_int());
  v->decl.context = sn(SN_VOID_TYPE);   /* any non-null context: not file scope */
  return v;
}

/* Shared variables, one node each for the whole test program. */
inline tree vx() { static tree v = var("x"); return v; }
inline tree vy() { static tree v = var("y"); return v; }
inline tree vz() { static tree v = var("z"); return v; }
inline tree vu() { static tree v = var("u", t_uint()); return v; }
inline tree vw() { static tree v = var("w", t_uint()); return v; }
inline tree vd() { static tree v = var("d", t_double()); return v; }
inline tree ve() { static tree v = var("e", t_double()); return v; }
inline tree vc() { static tree v = var("c", t_schar()); return v; }
inline tree vuc() { static tree v = var("uc", t_uchar()); return v; }

inline tree I(int64_t v, tree type = nullptr) { return int_cst(v, type ? type : t_int()); }
inline tree U(uint64_t low, int64_t high, tree type)
{
  tree c = make_int_constant(low, high);
  c->type = type;
  return c;
}
inline tree R(const char *text, tree type = nullptr)
{
  tree t = type ? type : t_double();
  return make_real_constant(t, real_parse_for_mode(text, type_mode(t)));
}

inline tree B(tree_code code, tree a, tree b, tree type = nullptr)
{
  return build(code, type ? type : a->type, a, b);
}
/* A comparison, of type int. */
inline tree C(tree_code code, tree a, tree b) { return build(code, t_int(), a, b); }
inline tree N(tree_code code, tree a, tree type = nullptr)
{
  return build_unary_node(code, type ? type : a->type, a);
}
inline tree Q(tree c, tree a, tree b) { return build(COND_EXPR, a->type, c, a, b); }

/* A call of a function f with side effects. */
inline tree call(const char *name, tree type = nullptr)
{
  tree fn = make_decl_node(FUNCTION_DECL, id(name), function_type_of(type ? type : t_int(), nullptr));
  tree addr = build_unary_node(ADDR_EXPR, pointer_type_to(fn->type), fn);
  addr->f.constant_flag = 1;
  tree c = build(CALL_EXPR, type ? type : t_int(), addr, nullptr);
  c->f.side_effects_flag = 1;
  return c;
}

/* The printed form: constants by value ("5", "-1", "u:7" for unsigned,
   "r:2.5", "r:2.5e-1" for reals, a "!" after an overflowed constant), declarations
   by name, expressions as "(code op ...)" with the "_expr" dropped. */
inline std::string code_name(int code)
{
  std::string n = node_code_names[code];
  size_t k = n.find("_expr");
  if (k != std::string::npos && k + 5 == n.size())
    n.erase(k);
  return n;
}

inline std::string show(tree t)
{
  if (!t)
    return "null";
  switch (t->code) {
  case INTEGER_CST: {
    std::string s;
    if (t->type && t->type->f.unsigned_flag && !pointer_type_p(t->type))
      s = "u:" + std::to_string(int_cst_low(t));
    else if (int_cst_high(t) == 0 || int_cst_high(t) == -1)
      s = std::to_string((int64_t) int_cst_low(t));
    else
      s = std::to_string(int_cst_high(t)) + ":" + std::to_string(int_cst_low(t));
    return tree_overflow(t) ? s + "!" : s;
  }
  case REAL_CST: {
    char buf[real_decimal_text_size];
    real_decimal_text(buf, t->real_cst.value);
    std::string text = buf, exponent;
    size_t e = text.find('e');
    if (e != std::string::npos) {
      exponent = text.substr(e);
      text.erase(e);
    }
    while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.')
      text.pop_back();
    if (exponent != "e0")
      text += exponent;
    return "r:" + text + (tree_overflow(t) ? "!" : "");
  }
  case VAR_DECL: case PARM_DECL: case FUNCTION_DECL: case FIELD_DECL:
    return t->decl.name ? identifier_string(t->decl.name) : "decl";
  case CALL_EXPR: {
    tree fn = tree_operand(t, 0);
    if (fn->code == ADDR_EXPR && tree_operand(fn, 0)->decl.name)
      return std::string(identifier_string(tree_operand(fn, 0)->decl.name)) + "()";
    return "call";
  }
  case SAVE_EXPR:
    return "(save " + show(tree_operand(t, 0)) + ")";
  default:
    break;
  }
  if (!expression_class_p(node_class_table[t->code]))
    return code_name(t->code);
  std::string s = "(" + code_name(t->code);
  int n = non_rtl_operand_count(t->code);
  for (int i = 0; i < n; i++)
    s += " " + show(tree_operand(t, i));
  return s + ")";
}

inline std::string F(tree t) { return show(fold(t)); }

/* Resets the settings folding reads, around each test. */
struct FoldTest : TreeTest {
  void SetUp() override
  {
    TreeTest::SetUp();
    flag_unsafe_math_optimizations = 0;
    optimization_level = 0;
    pedantic_flag = 0;
    strict_lvalue_rules = 0;
    /* Inside a function: any scope other than the file's. */
    static c_binding_scope function_scope;
    current_scope = &function_scope;
    inhibit_warnings_flag = 1;
  }
  void TearDown() override
  {
    flag_unsafe_math_optimizations = 0;
    optimization_level = 0;
    pedantic_flag = 0;
    strict_lvalue_rules = 0;
    current_scope = file_scope;
    inhibit_warnings_flag = 0;
  }
};

struct fold_case {
  const char *what;
  tree (*make)();
  const char *expected;
};

inline void run_cases(const fold_case *cases, size_t n)
{
  for (size_t i = 0; i < n; i++)
    EXPECT_EQ(F(cases[i].make()), cases[i].expected) << cases[i].what;
}

#define RUN_CASES(cases) run_cases(cases, sizeof(cases) / sizeof(cases[0]))

}  // namespace fold_test

#endif
