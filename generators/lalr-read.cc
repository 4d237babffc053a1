/* generators/lalr-read.cc: reading a grammar file into symbols, rules
   (numbered in order), their action names, precedence levels and the
   allowed conflicts. */
#include "generators/lalr.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

/* A rule as written, before its symbols are numbered. */
struct written_rule {
  // Names stay text here because a right-hand side may mention a nonterminal whose rule comes
  // further down.
  std::string lhs;
  std::vector<std::string> rhs;
  std::string action;   /* empty: none */
  int line;
};

// State of one reading. The name, grammar and messages are references and must outlive it.
struct reader {
  const std::string &name;
  grammar &g;
  generator_messages &messages;
  std::map<std::string, int> symbol_numbers;
  std::vector<written_rule> written;
  // Conflict lines are kept with their line number until the rules they refer to have numbers.
  std::vector<std::pair<int, std::vector<std::string>>> conflict_lines;
  // The line that error() reports; the later passes set it back to the line of the rule or
  // conflict they are working on.
  int line = 0;

  void error(const std::string &text) const
  {
    messages.add(name + ":" + std::to_string(line) + ": " + text);
  }
};

std::vector<std::string> split_words(const std::string &text)
{
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w)
    words.push_back(w);
  return words;
}

bool parse_number(const std::string &text, int &value)
{
  // At most nine digits, so the largest value, 999999999, fits an int and atoi cannot overflow.
  // Signs are refused.
  if (text.empty() || text.size() > 9)
    return false;
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  value = std::atoi(text.c_str());
  return true;
}

// Returns -1 for an unknown name. Callers use that with terminal_count: a result below it, once -1
// is excluded, is a terminal.
int find_symbol(const reader &r, const std::string &name)
{
  auto it = r.symbol_numbers.find(name);
  return it == r.symbol_numbers.end() ? -1 : it->second;
}

/* NAME is the symbol as the file writes it; SHOWN, when given, is the
   name the generated tables hold (a marker's "@N"). */
int add_symbol(reader &r, const std::string &name, int token_number,
               const std::string &shown = "")
{
  // A symbol's number is its index in g.symbols.
  int n = (int)r.g.symbols.size();
  r.g.symbols.push_back({shown.empty() ? name : shown, token_number, 0, ASSOC_NONE, false});
  r.symbol_numbers[name] = n;
  return n;
}

void read_token(reader &r, const std::vector<std::string> &w)
{
  int number;
  if (w.size() != 3 || !parse_number(w[2], number))
    return r.error("expected %token NAME NUMBER");
  // Nonterminals get their numbers only after the whole file is read, so terminals fill 0 to
  // terminal_count - 1 without gaps, and n < terminal_count is the test for a terminal everywhere.
  if (!r.written.empty() || !r.conflict_lines.empty())
    return r.error("%token after the rules or conflicts");
  if (find_symbol(r, w[1]) >= 0)
    return r.error("terminal `" + w[1] + "' declared twice");
  for (const grammar_symbol &s : r.g.symbols)
    if (s.token_number == number)
      return r.error("token number " + w[2] + " used twice");
  add_symbol(r, w[1], number);
  r.g.terminal_count++;
}

// Each line opens a new level, higher than those before it. The first is 1, so 0 can stand for "no
// precedence". The terminals named must have been declared already.
void read_precedence(reader &r, const std::vector<std::string> &w, grammar_assoc assoc,
                     int &level)
{
  level++;
  for (size_t i = 1; i < w.size(); i++) {
    int s = find_symbol(r, w[i]);
    if (s < 0)
      return r.error("precedence of undeclared terminal `" + w[i] + "'");
    if (r.g.symbols[s].prec)
      return r.error("precedence of `" + w[i] + "' given twice");
    r.g.symbols[s].prec = level;
    r.g.symbols[s].assoc = assoc;
  }
}

// A lone "@" is no marker.
bool is_marker(const std::string &name)
{
  return name.size() > 1 && name[0] == '@';
}

/* An action name as written after an alternative: {name}. */
bool is_action_word(const std::string &w)
{
  // Three characters are the least, so "{}" is not an action.
  if (w.size() < 3 || w.front() != '{' || w.back() != '}')
    return false;
  for (size_t i = 1; i + 1 < w.size(); i++)
    if (!(std::islower((unsigned char)w[i]) || std::isdigit((unsigned char)w[i]) || w[i] == '_'))
      return false;
  return true;
}

/* "lhs: a b {action} | c | (empty) {action}"; a marker's line is
   "@name: (empty)", its action `name' unless {action} follows. */
void read_rules(reader &r, const std::vector<std::string> &w)
{
  // The colon must be attached to the name, and the name may not be empty.
  if (w[0].size() < 2 || w[0].back() != ':')
    return r.error("expected `lhs:' at the start of a rule line");
  std::string lhs = w[0].substr(0, w[0].size() - 1);
  // Starts with one open alternative; each "|" opens the next. "x: a b {add} | (empty)" gives two
  // rules: a b with action add, and an empty one without an action.
  std::vector<std::vector<std::string>> alternatives(1);
  for (size_t i = 1; i < w.size(); i++) {
    if (w[i] == "|")
      alternatives.emplace_back();
    else
      alternatives.back().push_back(w[i]);
  }
  if (is_marker(lhs) && alternatives.size() != 1)
    return r.error("marker " + lhs + " must be empty");
  for (auto &alt : alternatives) {
    std::string action;
    // Only the last word can be the action. It is taken off first, so that "(empty) {name}" is
    // left with one word and is recognized below.
    if (!alt.empty() && is_action_word(alt.back())) {
      action = alt.back().substr(1, alt.back().size() - 2);
      alt.pop_back();
    }
    if (action.empty() && is_marker(lhs))
      action = lhs.substr(1);
    if (alt.size() == 1 && alt[0] == "(empty)")
      alt.clear();
    else if (alt.empty())
      return r.error("an empty alternative is written (empty)");
    r.written.push_back({lhs, alt, action, r.line});
  }
}

/* Nonterminals are numbered as they appear as a left-hand side, a
   mid-rule marker when the rule holding it is read. */
void number_nonterminals(reader &r)
{
  if (r.written.empty()) {
    r.error("no rules");
    return;
  }
  /* markers are shown as "@N", N counting their rules from 1 */
  std::map<std::string, std::string> shown;
  for (const written_rule &w : r.written)
    if (is_marker(w.lhs) && !shown.count(w.lhs))
      shown[w.lhs] = "@" + std::to_string(shown.size() + 1);
  add_symbol(r, r.written[0].lhs, -1);
  for (size_t i = 0; i < r.written.size(); i++) {
    const written_rule &w = r.written[i];
    // A marker's own line gives it no number; it gets one from the rule that uses it, just after
    // that rule's left-hand side.
    if (is_marker(w.lhs))
      continue;
    if (find_symbol(r, w.lhs) < 0)
      add_symbol(r, w.lhs, -1);
    for (const std::string &s : w.rhs)
      if (is_marker(s) && find_symbol(r, s) < 0)
        add_symbol(r, s, -1, shown.count(s) ? shown[s] : "");
  }
}

/* A marker's rule is empty and comes right before the rule that uses it
   (after other markers of that rule); it is used exactly once. */
void check_markers(reader &r)
{
  // Uses are counted over all rules first, because a second use may come anywhere in the file.
  std::map<std::string, int> uses;
  for (const written_rule &w : r.written)
    for (const std::string &s : w.rhs)
      if (is_marker(s))
        uses[s]++;
  for (size_t i = 0; i < r.written.size(); i++) {
    const written_rule &w = r.written[i];
    if (!is_marker(w.lhs))
      continue;
    r.line = w.line;
    // Skips the markers in between: with @a, @b and then a rule x, both markers must be found in
    // x.
    size_t user = i + 1;
    while (user < r.written.size() && is_marker(r.written[user].lhs))
      user++;
    bool found = false;
    if (user < r.written.size())
      for (const std::string &s : r.written[user].rhs)
        found |= s == w.lhs;
    if (!w.rhs.empty())
      r.error("marker " + w.lhs + " must be empty");
    else if (uses[w.lhs] != 1 || !found)
      r.error("marker " + w.lhs + " must be used once, by the rule after it");
  }
}

/* The index of action NAME in g.actions, added on first use. */
int action_index(reader &r, const std::string &name, std::map<std::string, int> &indices)
{
  // No action is index 0, and the empty name is not added to the list.
  if (name.empty())
    return 0;
  auto it = indices.find(name);
  if (it != indices.end())
    return it->second;
  int n = (int)r.g.actions.size();
  r.g.actions.push_back(name);
  indices[name] = n;
  return n;
}

// Replaces names by numbers. It needs number_nonterminals to have run, since a name without a
// number is reported here as unknown.
void convert_rules(reader &r)
{
  std::map<std::string, int> indices;
  for (const written_rule &w : r.written) {
    r.line = w.line;
    grammar_rule rule{find_symbol(r, w.lhs), {}, 0, w.line,
                      action_index(r, w.action, indices)};
    if (rule.lhs < r.g.terminal_count) {
      r.error("terminal `" + w.lhs + "' as a left-hand side");
      continue;
    }
    for (const std::string &s : w.rhs) {
      int n = find_symbol(r, s);
      if (n < 0) {
        r.error("`" + s + "' is neither a terminal nor a left-hand side");
        // Goes on with the next symbol so that one pass reports every unknown name of the rule.
        continue;
      }
      rule.rhs.push_back(n);
      // Each terminal with a level overwrites the one before, so the rule takes the level of its
      // last such terminal; those without a level are passed over.
      if (n < r.g.terminal_count && r.g.symbols[n].prec)
        rule.prec = r.g.symbols[n].prec;
    }
    r.g.rules.push_back(rule);
  }
  const grammar_rule &start = r.g.rules[0];
  if (start.rhs.size() != 2 || start.rhs[0] < r.g.terminal_count || start.rhs[1] != 0)
    r.error("rule 0 must be `start: NONTERMINAL END' with the terminal of symbol 0");
}

// Runs after convert_rules, because it looks up nonterminals and finds rules by their action
// names.
void read_conflict(reader &r, const std::vector<std::string> &w)
{
  allowed_conflict c{CONFLICT_SHIFT, -1, {}, {}, r.line, 0};
  if (w.size() == 3 && w[1] == "precedence") {
    c.kind = CONFLICT_PRECEDENCE;
    c.lhs = find_symbol(r, w[2]);
    // Catches unknown names as well, since -1 is below terminal_count.
    if (c.lhs < r.g.terminal_count)
      return r.error("`" + w[2] + "' is not a nonterminal");
    r.g.conflicts.push_back(c);
    return;
  }
  size_t i = 2;
  // The shortest form has five words: %conflict shift TOKEN : ACTION.
  if (w.size() < 5 || w[1] != "shift")
    return r.error("expected %conflict precedence LHS or %conflict shift TOKENS : ACTIONS");
  for (; i < w.size() && w[i] != ":"; i++) {
    int t = find_symbol(r, w[i]);
    if (t < 0 || t >= r.g.terminal_count)
      return r.error("`" + w[i] + "' is not a terminal");
    c.tokens.push_back(t);
  }
  // Steps over the ":". If there was none, the index is already past the end, no rule is
  // collected, and the check at the bottom reports it.
  for (i++; i < w.size(); i++) {
    size_t before = c.rules.size();
    // One action name can select several rules; all of them are covered.
    for (size_t n = 0; n < r.g.rules.size(); n++)
      if (r.g.actions[r.g.rules[n].action] == w[i] && !w[i].empty())
        c.rules.push_back((int)n);
    if (c.rules.size() == before)
      return r.error("`" + w[i] + "' is the action of no rule");
  }
  if (c.tokens.empty() || c.rules.empty())
    return r.error("a shift conflict names tokens and actions");
  r.g.conflicts.push_back(c);
}

// Repeats until a whole pass changes nothing. An empty right-hand side is nullable at once, a
// terminal rules its rule out, and the flags only ever go from false to true, so the loop ends.
void compute_nullable(grammar &g)
{
  bool changed = true;
  while (changed) {
    changed = false;
    for (const grammar_rule &rule : g.rules) {
      if (g.symbols[rule.lhs].nullable)
        continue;
      bool all = true;
      for (int s : rule.rhs)
        all &= s >= g.terminal_count && g.symbols[s].nullable;
      if (all)
        g.symbols[rule.lhs].nullable = changed = true;
    }
  }
}

// False means the directive is unknown or has the wrong form. Errors inside a directive are
// reported by its own function and still return true, so they are not reported twice.
bool read_directive(reader &r, const std::vector<std::string> &w, int &level)
{
  int n;
  if (w[0] == "%token")
    read_token(r, w);
  else if (w[0] == "%left")
    read_precedence(r, w, ASSOC_LEFT, level);
  else if (w[0] == "%right")
    read_precedence(r, w, ASSOC_RIGHT, level);
  else if (w[0] == "%conflict")
    r.conflict_lines.push_back({r.line, w});
  else if (w[0] == "%expect-states" && w.size() == 2 && parse_number(w[1], n))
    r.g.expect_states = n;
  else if (w[0] == "%expect-rules" && w.size() == 2 && parse_number(w[1], n))
    r.g.expect_rules = n;
  else
    return false;
  return true;
}

} // namespace

bool read_grammar(const std::string &text, const std::string &name, grammar &g,
                  generator_messages &messages)
{
  reader r{name, g, messages, {}, {}, {}};
  std::istringstream in(text);
  std::string line_text;
  int level = 0;
  // The caller's messages may already hold errors, so success is judged by whether the count grew.
  size_t errors_before = messages.errors.size();
  while (std::getline(in, line_text)) {
    // Counts blank and comment lines too, to match the file.
    r.line++;
    std::vector<std::string> w = split_words(line_text);
    if (w.empty() || w[0][0] == '#')
      continue;
    if (w[0][0] == '%') {
      if (!read_directive(r, w, level))
        r.error("unknown or malformed directive `" + w[0] + "'");
    } else {
      read_rules(r, w);
    }
  }
  // Only terminals exist at this point, so both must come from %token lines; otherwise the result
  // is -1.
  g.error_symbol = find_symbol(r, "error");
  g.undefined_symbol = find_symbol(r, "$undefined");
  if (g.terminal_count == 0 || g.symbols[0].token_number != 0)
    r.error("symbol 0 must be the end of input, token number 0");
  // The passes below build on sound declarations, so any error up to here ends the reading.
  if (messages.errors.size() != errors_before)
    return false;
  number_nonterminals(r);
  check_markers(r);
  convert_rules(r);
  for (auto &c : r.conflict_lines) {
    // Restores the line where the conflict was written, for its messages and for the line stored
    // with it.
    r.line = c.first;
    read_conflict(r, c.second);
  }
  compute_nullable(g);
  return messages.errors.size() == errors_before;
}
