/* generators/md-attr-write.cc: compiling the attribute rules to C++ and
   writing generated/insn-attrtab.cc (one getter per attribute, a switch
   over the insn codes) and generated/insn-attr.h (value numbers).  Each
   getter frames the insn once (its code, or the asm rule) and hands an
   `attr_query` to the attribute's rules; a rule that refers to another
   attribute calls that attribute's rules on the same query, so the insn's
   code and its class (`type`, computed at most once a query) are not
   looked up again for every attribute a sum such as the length adds. */
#include "generators/md-attr.h"

#include <cctype>
#include <cstring>
#include <sstream>

namespace md_attr {

namespace {

const char *const processor_words[] = {"i386", "i486", "pentium", "pentiumpro",
                                       "k6", "athlon", "pentium4"};

/* Predicates a condition may call: (operand, mode) -> nonzero. */
const char *const predicate_names[] = {
  "operand_is_memory", "operand_is_register", "operand_is_immediate", "operand_is_const_int",
  "symbolic_address_operand", "direct_call_symbol_operand", "got_reference_operand",
  "one_rtx_operand", "inc_dec_constant_operand", "zero_constant_operand",
  "byte_register_operand", "aligned_operand", "memory_displacement_operand",
  "multiply_operator", "divide_operator", "operand_is_general",
};

const char *const mode_words[] = {"VOID", "QI", "HI", "SI", "DI", "TI", "SF", "DF",
                                  "XF", "TF"};

/* A rule being compiled: its tokens and what it needs extracted. */
struct compiler {
  const description &d;
  const attribute &a;
  int code;                             /* the pattern, -1 for class and asm rules */
  std::string where;
  std::vector<std::string> tokens;
  size_t pos = 0;
  bool needs_alternative = false, needs_operands = false;
  bool failed = false;
  std::vector<std::string> *errors;
  bool query = false; /* in the rules of a query: `q` is at hand */

  void error(const std::string &m)
  {
    if (!failed)
      errors->push_back(where + ": " + m);
    failed = true;
  }
  const std::string &peek() const
  {
    static const std::string end;
    return pos < tokens.size() ? tokens[pos] : end;
  }
  std::string next() { return pos < tokens.size() ? tokens[pos++] : std::string(); }
  bool accept(const char *t)
  {
    if (peek() != t)
      return false;
    pos++;
    return true;
  }
  void expect(const char *t)
  {
    if (!accept(t))
      error(std::string("expected ") + t + " before '" + peek() + "'");
  }
};

void tokenize(const std::string &s, std::vector<std::string> &out)
{
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (isspace((unsigned char) c)) {
      i++;
    } else if (isalnum((unsigned char) c) || c == '_' || c == '*') {
      size_t j = i;
      while (j < s.size() && (isalnum((unsigned char) s[j]) || s[j] == '_' || s[j] == '*'))
        j++;
      out.push_back(s.substr(i, j - i));
      i = j;
    } else if ((c == '=' || c == '!') && i + 1 < s.size() && s[i + 1] == '=') {
      out.push_back(s.substr(i, 2));
      i += 2;
    } else {
      out.push_back(std::string(1, c));
      i++;
    }
  }
}

/* Tokens with macros replaced by their bodies (one level). */
std::vector<std::string> expand(const description &d, const std::string &text)
{
  std::vector<std::string> raw, out;
  tokenize(text, raw);
  for (const std::string &t : raw) {
    auto it = d.macros.find(t);
    if (it == d.macros.end())
      out.push_back(t);
    else
      tokenize(it->second.text, out);
  }
  return out;
}

const attribute *attribute_named(const description &d, const std::string &name)
{
  for (const attribute &a : d.attributes)
    if (a.name == name)
      return &a;
  return nullptr;
}

int value_number(const attribute &a, const std::string &name)
{
  for (size_t i = 0; i < a.values.size(); i++)
    if (a.values[i] == name)
      return (int) i;
  return -1;
}

bool is_number(const std::string &t)
{
  return !t.empty() && isdigit((unsigned char) t[0]);
}

/* "{a, b-c, ...}" as a bit mask; NAME_OF maps a word to its bit, -1 unknown. */
template <typename F>
unsigned long long read_set(compiler &c, F name_of)
{
  unsigned long long mask = 0;
  c.expect("{");
  do {
    std::string t = c.next();
    int lo = is_number(t) ? atoi(t.c_str()) : name_of(t), hi = lo;
    if (is_number(t) && c.accept("-"))
      hi = atoi(c.next().c_str());
    if (lo < 0 || hi < lo || hi > 63) {
      c.error("bad set member " + t);
      return 0;
    }
    for (int k = lo; k <= hi; k++)
      mask |= 1ull << k;
  } while (c.accept(","));
  c.expect("}");
  return mask;
}

int processor_number(const std::string &t)
{
  for (int i = 0; i < 7; i++)
    if (t == processor_words[i])
      return i;
  return -1;
}

std::string operand_argument(compiler &c)
{
  std::string t = c.next();
  if (t.size() < 3 || t.compare(0, 2, "op") || !isdigit((unsigned char) t[2])) {
    c.error("expected opN, not " + t);
    return "0";
  }
  c.needs_operands = true;
  return "attr_operand(" + t.substr(2) + ")";
}

std::string condition(compiler &c);

std::string predicate_call(compiler &c, const std::string &name)
{
  c.expect("(");
  std::string op = operand_argument(c);
  std::string mode = "VOID";
  if (c.accept(",")) {
    mode = c.next();
    bool known = false;
    for (const char *m : mode_words)
      known |= mode == m;
    if (!known)
      c.error("unknown mode " + mode);
  }
  c.expect(")");
  return name + "(" + op + ", " + mode + "mode)";
}

/* The value of attribute OTHER for the insn of the rule. */
std::string attribute_value(const compiler &c, const attribute &other)
{
  if (!c.query)
    return other.function + "(insn)";
  return other.name == "type" ? "attr_query_type(q)" : other.name + "_of_query(q)";
}

std::string attribute_test(compiler &c, const attribute &other)
{
  std::string get = attribute_value(c, other);
  auto number = [&](const std::string &t) {
    int k = is_number(t) ? atoi(t.c_str()) : value_number(other, t);
    if (k < 0)
      c.error("attribute " + other.name + " has no value " + t);
    return k;
  };
  if (c.accept("in"))
    return "attr_in_set(" + get + ", " + std::to_string(read_set(c, number)) + "ull)";
  std::string op = c.next();
  if (op != "==" && op != "!=")
    c.error("expected ==, != or in after " + other.name);
  return "(" + get + " " + op + " " + std::to_string(number(c.next())) + ")";
}

std::string primary(compiler &c)
{
  std::string t = c.next();
  if (t == "(") {
    std::string inner = condition(c);
    c.expect(")");
    return "(" + inner + ")";
  }
  if (t == "not")
    return "!" + primary(c);
  if (t == "alt") {
    c.needs_alternative = true;
    c.expect("in");
    return "attr_alternative_in(" + std::to_string(read_set(c, [](const std::string &) {
             return -1;
           })) + "ull)";
  }
  if (t == "tune") {
    if (c.accept("==")) {
      std::string name = c.next();
      int k = processor_number(name);
      if (k < 0)
        c.error("unknown processor " + name);
      return "attr_tune_in(" + std::to_string(k < 0 ? 0u : 1u << k) + "u)";
    }
    c.expect("in");
    return "attr_tune_in(" + std::to_string(read_set(c, processor_number)) + "u)";
  }
  if (t == "pic")
    return "attr_pic()";
  if (t == "always")
    return "true";
  if (t == "branch_in_window") {
    c.needs_operands = true;
    return "attr_branch_in_window(insn)";
  }
  for (const char *p : predicate_names)
    if (t == p)
      return predicate_call(c, t);
  if (const attribute *other = attribute_named(c.d, t)) {
    if (other == &c.a)
      c.error("attribute " + t + " tests itself");
    return attribute_test(c, *other);
  }
  c.error("unknown condition word '" + t + "'");
  return "0";
}

std::string condition(compiler &c)
{
  std::string out = primary(c);
  for (;;) {
    if (c.accept("and"))
      out += " && " + primary(c);
    else if (c.accept("or"))
      out += " || " + primary(c);
    else
      return out;
  }
}

/* The mode word that ends last in NAME, or "" (`*truncdfsf2_1` gives SF). */
std::string mode_of_name(const std::string &name)
{
  static const char *const words[] = {"qi", "hi", "si", "di", "sf", "df", "xf", "tf", "ti"};
  size_t best = std::string::npos;
  std::string found;
  for (const char *w : words) {
    size_t at = name.rfind(w);
    if (at != std::string::npos && (best == std::string::npos || at > best)) {
      best = at;
      found = w;
    }
  }
  if (found == "tf")
    found = "xf";
  for (char &ch : found)
    ch = (char) toupper((unsigned char) ch);
  return found;
}

std::string term(compiler &c)
{
  std::string t = c.next();
  if (t == "(") {
    std::string inner = term(c);
    while (c.accept("+"))
      inner += " + " + term(c);
    c.expect(")");
    return "(" + inner + ")";
  }
  if (is_number(t))
    return t;
  int k = value_number(c.a, t);
  if (k >= 0)
    return std::to_string(k);
  if (t == "class") {
    if (!c.a.has_classes)
      c.error("attribute " + c.a.name + " has no class rules");
    return c.a.name + "_by_class(q)";
  }
  if (t == "name") {
    std::string m = c.code >= 0 ? mode_of_name(c.d.code_names[(size_t) c.code]) : "";
    int v = value_number(c.a, m.empty() ? "unspecified" : m);
    if (v < 0)
      c.error("no value for the name rule");
    return std::to_string(v);
  }
  if (t == "immediate_default") {
    c.expect("(");
    std::string form = c.next();
    c.expect(")");
    if (form != "short" && form != "long")
      c.error("immediate_default takes short or long");
    return std::string("ix86_attr_length_immediate_default(insn, ") +
           (form == "short" ? "1" : "0") + ")";
  }
  if (t == "address_length")
    return "ix86_address_length_attr(insn)";
  if (t == "error")
    return "attr_rule_error(" + std::to_string(c.code) + ", \"" + c.a.function + "\")";
  if (const attribute *other = attribute_named(c.d, t)) {
    if (other == &c.a)
      c.error("attribute " + t + " refers to itself");
    return attribute_value(c, *other);
  }
  c.error("unknown value '" + t + "'");
  return "0";
}

std::string value(compiler &c)
{
  std::string out = term(c);
  while (c.accept("+"))
    out += " + " + term(c);
  return out;
}

/* Whether a ':' follows at the top level before the next ';'. */
bool conditional_term(const compiler &c)
{
  for (size_t i = c.pos; i < c.tokens.size() && c.tokens[i] != ";"; i++)
    if (c.tokens[i] == ":")
      return true;
  return false;
}

/* The C++ statements of one rule; QUERY: written where `q` is at hand. */
std::string compile(const description &d, const attribute &a, int code, const rule_text &r,
                    std::vector<std::string> *errors, bool query)
{
  compiler c{d, a, code, r.where, expand(d, r.text), 0, false, false, false, errors, query};
  std::string body;
  bool last = false;
  while (!last && !c.failed) {
    if (conditional_term(c)) {
      std::string cond = condition(c);
      c.expect(":");
      std::string v = value(c);
      body += "    if (" + cond + ")\n      return " + v + ";\n";
      c.expect(";");
    } else {
      body += "    return " + value(c) + ";\n";
      last = true;
    }
  }
  if (c.pos != c.tokens.size())
    c.error("text after the final value: '" + c.peek() + "'");
  std::string prefix;
  if (c.needs_alternative)
    prefix = "    extract_constrain_insn_cached(insn);\n";
  else if (c.needs_operands)
    prefix = "    extract_insn_once(insn);\n";
  return prefix + body;
}

std::string c_string(const std::string &s)
{
  std::string out;
  for (char ch : s)
    out += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
  return out;
}

}  // namespace

std::string compile_condition(const description &d, const std::string &text,
                              const std::string &where, std::vector<std::string> *errors)
{
  static const attribute none;          /* a condition belongs to no attribute */
  compiler c{d, none, -1, where, expand(d, text), 0, false, false, false, errors, false};
  std::string cond = condition(c);
  if (c.pos != c.tokens.size())
    c.error("text after the condition: '" + c.peek() + "'");
  if (c.needs_alternative)
    return "(extract_constrain_insn_cached(insn), " + cond + ")";
  if (c.needs_operands)
    return "(extract_insn_once(insn), " + cond + ")";
  return "(" + cond + ")";
}

namespace {

void write_class_function(description &d, const attribute &a, std::ostringstream &o)
{
  o << "/* " << a.name << " by instruction class */\n";
  o << "static int " << a.name << "_by_class(attr_query &q)\n{\n"
    << "  [[maybe_unused]] rtx insn = q.insn;\n  switch (attr_query_type(q)) {\n";
  for (auto &row : a.by_class) {
    for (int k : row.first)
      o << "  case " << k << ":\n";
    o << "  {\n" << compile(d, a, -1, row.second, &d.errors, true) << "  }\n";
  }
  rule_text def = a.class_default;
  if (def.text.empty())
    def = {"error", a.where};
  o << "  default: {\n" << compile(d, a, -1, def, &d.errors, true) << "  }\n  }\n}\n\n";
}

void write_getter(description &d, const attribute &a, std::ostringstream &o)
{
  if (a.has_classes)
    write_class_function(d, a, o);
  o << "static int " << a.name << "_of_query(attr_query &q)\n{\n"
    << "  [[maybe_unused]] rtx insn = q.insn;\n  switch (q.code) {\n";
  /* Codes with the same compiled rule share one case body. */
  std::vector<std::pair<std::string, std::vector<int>>> bodies;
  std::map<std::string, size_t> index;
  for (int code = 0; code < recog_codes; code++) {
    const rule_text &r = a.by_code[(size_t) code];
    bool by_name = r.text.empty() && a.fallback.text == "name";
    if (r.text.empty() && !by_name)
      continue;
    std::string body = compile(d, a, code, by_name ? a.fallback : r, &d.errors, true);
    auto it = index.find(body);
    if (it == index.end()) {
      index[body] = bodies.size();
      bodies.push_back({body, {code}});
    } else {
      bodies[it->second].second.push_back(code);
    }
  }
  for (auto &b : bodies) {
    for (int code : b.second)
      o << "  case " << code << ": /* " << c_string(d.code_names[(size_t) code]) << " */\n";
    o << "  {\n" << b.first << "  }\n";
  }
  rule_text fallback = a.fallback;
  if (fallback.text == "name")
    fallback.text = "unspecified";
  o << "  default: {\n" << compile(d, a, -1, fallback, &d.errors, true) << "  }\n  }\n}\n\n";
  /* The getter: the frame, then the rules on a query. */
  o << "int " << a.function << "(rtx insn)\n{\n";
  o << "  if (!rtl_insn_code_p(insn))\n    return 0;\n";
  o << "  int code = attr_insn_code(insn);\n  if (code < 0) {\n";
  o << "    if (!attr_asm_insn_p(insn))\n      abort_insn_unmatched(insn, \"insn-attrtab\", "
       "__LINE__, \""
    << a.function << "\");\n";
  o << compile(d, a, -1, a.asm_value, &d.errors, false) << "  }\n";
  o << "  attr_query q = {insn, code, -1};\n  return " << a.name << "_of_query(q);\n}\n\n";
}

}  // namespace

std::string write_attrtab(description &d)
{
  std::ostringstream o;
  o << "/* generated/insn-attrtab.cc: the insn attribute getters.  Generated by\n"
       "   generators/md-attr from config/i386/md/attributes-*.md; do not edit. */\n"
       "#include \"config/i386/i386.h\"\n#include \"config/i386/i386-attr-internal.h\"\n"
       "#include \"generated/insn-attr.h\"\n\n";
  for (const attribute &a : d.attributes)
    o << "int " << a.function << "(rtx insn);\n";
  o << "\n/* One attribute query: the insn, its code and its class (-1 until\n"
       "   asked). */\nstruct attr_query {\n  rtx insn;\n  int code;\n  int type;\n};\n\n";
  for (const attribute &a : d.attributes)
    o << "static int " << a.name << "_of_query(attr_query &q);\n";
  if (attribute_named(d, "type"))
    o << "\nstatic inline int attr_query_type(attr_query &q)\n{\n  if (q.type < 0)\n"
         "    q.type = type_of_query(q);\n  return q.type;\n}\n";
  o << "\n";
  for (const attribute &a : d.attributes)
    write_getter(d, a, o);
  if (!d.units.empty())
    o << write_function_units(d);
  /* The variable-length insns are those with a current-length rule. */
  if (const attribute *cur = attribute_named(d, "current_length")) {
    o << "int insn_variable_length_p(rtx insn)\n{\n  if (!rtl_insn_code_p(insn))\n"
         "    return 0;\n  int code = attr_insn_code(insn);\n  if (code < 0) {\n"
         "    if (!attr_asm_insn_p(insn))\n      abort_insn_unmatched(insn, \"insn-attrtab\", "
         "__LINE__, \"insn_variable_length_p\");\n    return 0;\n  }\n  switch (code) {\n";
    for (int code = 0; code < recog_codes; code++)
      if (!cur->by_code[(size_t) code].text.empty())
        o << "  case " << code << ": /* " << c_string(d.code_names[(size_t) code]) << " */\n";
    o << "    return 1;\n  default:\n    return 0;\n  }\n}\n";
  }
  return o.str();
}

std::string write_attr_header(const description &d)
{
  std::ostringstream o;
  o << "/* generated/insn-attr.h: the value numbers of the insn attributes.\n"
       "   Generated by generators/md-attr from config/i386/md/attributes-*.md. */\n"
       "#ifndef ZORB_GENERATED_INSN_ATTR_H\n#define ZORB_GENERATED_INSN_ATTR_H\n\n";
  for (const attribute &a : d.attributes) {
    if (a.values.empty())
      continue;
    o << "enum attr_" << a.name << "_value {\n";
    for (size_t i = 0; i < a.values.size(); i++) {
      std::string upper = a.name + "_" + a.values[i];
      for (char &ch : upper)
        ch = (char) toupper((unsigned char) ch);
      o << "  ATTR_" << upper << " = " << i << ",\n";
    }
    o << "};\n";
  }
  if (!d.units.empty())
    o << "\n/* Function units of the scheduler's processor models. */\n"
         "constexpr int function_unit_count = " << d.units.size() << ";\n"
      << write_unit_declarations(d);
  o << "\n#endif\n";
  return o.str();
}

}  // namespace md_attr
