/* generators/lalr-write.cc: packing the action and goto rows into one
   table with a check array, and writing the tables as C++. */
#include "generators/lalr.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

struct row_vector {
  int id;                                   /* state, or nonterminal index */
  bool is_goto;
  std::vector<std::pair<int, int>> entries; /* (index, value) */
};

/* The lowest base at which every entry of V lands on a free slot and that
   no other row uses: two rows with distinct bases never take one another's
   entries, since a slot's check value is its index within its own row
   (rows that share a base are equal). */
int fit_row(const row_vector &v, std::vector<int> &table, std::vector<int> &check,
            std::set<int> &bases)
{
  int lowest = v.entries.front().first;
  for (int base = -lowest;; base++) {
    if (bases.count(base))
      continue;
    bool ok = true;
    for (auto &e : v.entries) {
      size_t slot = base + e.first;
      if (slot < check.size() && check[slot] != -1) {
        ok = false;
        break;
      }
    }
    if (!ok)
      continue;
    for (auto &e : v.entries) {
      size_t slot = base + e.first;
      if (slot >= check.size()) {
        check.resize(slot + 1, -1);
        table.resize(slot + 1, 0);
      }
      check[slot] = e.first;
      table[slot] = e.second;
    }
    bases.insert(base);
    return base;
  }
}

void emit_array(std::ostringstream &out, const char *type, const char *name,
                const std::vector<int> &values)
{
  out << "static constexpr " << type << " " << name << "[" << values.size() << "] = {";
  for (size_t i = 0; i < values.size(); i++)
    out << (i % 12 ? " " : "\n  ") << values[i] << (i + 1 < values.size() ? "," : "");
  out << "\n};\n\n";
}

std::string c_string(const std::string &s)
{
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

/* The name of a named terminal, empty for quoted characters and the
   special symbols. */
std::string token_word(const grammar_symbol &s)
{
  for (char c : s.name)
    if (!((c >= 'A' && c <= 'Z') || c == '_'))
      return "";
  return s.name;
}

/* The parser names token numbers TOK_<terminal>; the checks keep its
   enumeration and the grammar in step. */
void emit_tokens(std::ostringstream &out, const grammar &g)
{
  out << "/* The token numbers of the grammar. */\n";
  for (int t = 0; t < g.terminal_count; t++) {
    std::string w = token_word(g.symbols[t]);
    if (!w.empty() && g.symbols[t].token_number >= 256)
      out << "static_assert(TOK_" << w << " == " << g.symbols[t].token_number
          << ", \"token " << w << "\");\n";
  }
  out << "\n";
}

/* For each rule, how many values of the stack its action sees as $1..:
   its length, or for a mid-rule marker the symbols before the marker in
   the rule that holds it. */
std::vector<int> action_depths(const grammar &g)
{
  std::vector<int> depth;
  for (size_t r = 0; r < g.rules.size(); r++) {
    const grammar_rule &rule = g.rules[r];
    int d = (int)rule.rhs.size();
    if (g.symbols[rule.lhs].name[0] == '@')
      for (size_t u = r + 1; u < g.rules.size() && d == 0; u++)
        for (size_t k = 0; k < g.rules[u].rhs.size(); k++)
          if (g.rules[u].rhs[k] == rule.lhs)
            d = (int)k;
    depth.push_back(d);
  }
  return depth;
}

void emit_rules(std::ostringstream &out, const grammar &g)
{
  std::vector<int> r1, r2, prhs, rhs, rline;
  for (const grammar_rule &r : g.rules) {
    r1.push_back(r.lhs);
    r2.push_back((int)r.rhs.size());
    prhs.push_back((int)rhs.size());
    rhs.insert(rhs.end(), r.rhs.begin(), r.rhs.end());
    rhs.push_back(-1);
    rline.push_back(r.line);
  }
  out << "/* Per rule: left-hand side, length, start of the right-hand side in\n"
         "   c_parse_rhs (-1 ends each), line in the grammar file. */\n";
  emit_array(out, "int16_t", "c_parse_r1", r1);
  emit_array(out, "uint8_t", "c_parse_r2", r2);
  emit_array(out, "int16_t", "c_parse_prhs", prhs);
  emit_array(out, "int16_t", "c_parse_rhs", rhs);
  emit_array(out, "uint16_t", "c_parse_rline", rline);
  out << "/* Per rule: the values its action reads ($1 is top - depth + 1). */\n";
  emit_array(out, "uint8_t", "c_parse_action_depth", action_depths(g));
  std::vector<int> action;
  for (const grammar_rule &r : g.rules)
    action.push_back(r.action);
  out << "/* Per rule: its action (enum c_parse_action), act_none for none. */\n";
  emit_array(out, "uint16_t", "c_parse_rule_action", action);
}

void emit_names(std::ostringstream &out, const grammar &g, const automaton &a)
{
  out << "/* Symbol names, for the trace. */\nstatic const char *const c_parse_tname["
      << g.symbols.size() << "] = {";
  for (size_t i = 0; i < g.symbols.size(); i++)
    out << (i % 6 ? " " : "\n  ") << c_string(g.symbols[i].name) << ",";
  out << "\n};\n\n";
  std::vector<int> stos;
  for (const lr_state &s : a.states)
    stos.push_back(s.accessing_symbol);
  out << "/* The accessing symbol of each state. */\n";
  emit_array(out, "int16_t", "c_parse_stos", stos);
}

void emit_translate(std::ostringstream &out, const grammar &g)
{
  int max_token = 0;
  for (int t = 0; t < g.terminal_count; t++)
    max_token = std::max(max_token, g.symbols[t].token_number);
  std::vector<int> translate(max_token + 1, g.undefined_symbol);
  for (int t = 0; t < g.terminal_count; t++)
    translate[g.symbols[t].token_number] = t;
  out << "static constexpr int c_parse_max_token = " << max_token << ";\n";
  out << "static constexpr int c_parse_undefined_symbol = " << g.undefined_symbol << ";\n";
  out << "/* Token number to symbol number. */\n";
  emit_array(out, "uint8_t", "c_parse_translate", translate);
}

} // namespace

void pack_tables(const grammar &g, const automaton &a, packed_tables &p)
{
  std::vector<row_vector> rows;
  for (size_t s = 0; s < a.states.size(); s++) {
    row_vector v{(int)s, false, {}};
    for (int t = 0; t < g.terminal_count; t++)
      if (a.actions[s][t])
        v.entries.push_back({t, a.actions[s][t]});
    rows.push_back(v);
  }
  int nt = g.terminal_count, count = (int)g.symbols.size() - nt;
  std::vector<row_vector> gotos(count);
  for (int i = 0; i < count; i++)
    gotos[i] = {i, true, {}};
  for (size_t s = 0; s < a.states.size(); s++)
    for (auto &t : a.states[s].transitions)
      if (t.first >= nt && t.second != a.default_goto[t.first - nt])
        gotos[t.first - nt].entries.push_back({(int)s, t.second});
  rows.insert(rows.end(), gotos.begin(), gotos.end());
  /* the fullest and widest rows first; states with equal action rows
     share one base */
  auto width = [](const row_vector &v) {
    return v.entries.empty() ? 0 : v.entries.back().first - v.entries.front().first;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const row_vector &x, const row_vector &y) {
    if (x.entries.size() != y.entries.size())
      return x.entries.size() > y.entries.size();
    return width(x) > width(y);
  });
  p.pact.assign(a.states.size(), p.pact_none);
  p.pgoto.assign(count, p.pact_none);
  std::set<int> bases;
  std::map<std::vector<std::pair<int, int>>, int> action_row_bases;
  for (const row_vector &v : rows) {
    if (v.entries.empty())
      continue;
    if (!v.is_goto) {
      auto same = action_row_bases.find(v.entries);
      if (same != action_row_bases.end()) {
        p.pact[v.id] = same->second;
        continue;
      }
    }
    int base = fit_row(v, p.table, p.check, bases);
    (v.is_goto ? p.pgoto : p.pact)[v.id] = base;
    if (!v.is_goto)
      action_row_bases[v.entries] = base;
  }
}

std::string write_tables(const grammar &g, const automaton &a, const packed_tables &p,
                         const std::string &source, const std::string &generator)
{
  std::ostringstream out;
  out << "/* Generated from " << source << " by " << generator << ".\n"
      << "   Do not edit: the build makes this file again. */\n\n";
  out << "static constexpr int c_parse_state_count = " << a.states.size() << ";\n"
      << "static constexpr int c_parse_rule_count = " << g.rules.size() << ";\n"
      << "static constexpr int c_parse_terminal_count = " << g.terminal_count << ";\n"
      << "static constexpr int c_parse_symbol_count = " << g.symbols.size() << ";\n"
      << "static constexpr int c_parse_final_state = " << a.final_state << ";\n"
      << "static constexpr int c_parse_error_symbol = " << g.error_symbol << ";\n"
      << "static constexpr int c_parse_last = " << (int)p.table.size() - 1 << ";\n"
      << "/* c_parse_pact value of a state that acts without a lookahead. */\n"
      << "static constexpr int c_parse_pact_none = " << p.pact_none << ";\n\n";
  emit_tokens(out, g);
  emit_translate(out, g);
  std::vector<int> defact;
  for (int r : a.default_rule)
    defact.push_back(r + 1);
  out << "/* Per state: base of its actions in c_parse_table, indexed by symbol\n"
         "   (entry > 0 shift to that state, < 0 reduce by that rule); the\n"
         "   default action: rule + 1, 0 a syntax error. */\n";
  emit_array(out, "int16_t", "c_parse_pact", p.pact);
  emit_array(out, "int16_t", "c_parse_defact", defact);
  out << "/* Per nonterminal (symbol - c_parse_terminal_count): base of its gotos\n"
         "   in c_parse_table, indexed by state, and the default goto. */\n";
  emit_array(out, "int16_t", "c_parse_pgoto", p.pgoto);
  emit_array(out, "int16_t", "c_parse_defgoto", a.default_goto);
  out << "/* The shared action and goto entries; an entry applies when its check\n"
         "   equals the index (symbol or state) it was looked up with. */\n";
  emit_array(out, "int16_t", "c_parse_table", p.table);
  emit_array(out, "int16_t", "c_parse_check", p.check);
  emit_rules(out, g);
  emit_names(out, g, a);
  return out.str();
}

std::string write_action_names(const grammar &g, const std::string &source,
                               const std::string &generator)
{
  std::ostringstream out;
  out << "/* Generated from " << source << " by " << generator << ".\n"
      << "   Do not edit: the build makes this file again. */\n"
      << "#ifndef ZORB_GENERATED_C_PARSE_ACTIONS_H\n#define ZORB_GENERATED_C_PARSE_ACTIONS_H\n\n"
      << "/* The grammar actions by the names the rules give them. */\n"
      << "enum c_parse_action {\n  act_none,\n";
  for (size_t i = 1; i < g.actions.size(); i++)
    out << "  act_" << g.actions[i] << ",\n";
  out << "  c_parse_action_count\n};\n\n#endif\n";
  return out.str();
}
