/* tests/generators/test-lalr.cc: the LALR(1) table generator's reading,
   action names, conflict checks, default reductions and packing, on small grammars and
   on the C grammar. */
#include "generators/lalr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const char *const expr_tokens =
    "%token $end 0\n%token error 256\n%token $undefined 257\n%token NUM 258\n"
    "%token '+' 43\n%token '*' 42\n%token '=' 61\n";

// The automaton is filled in only when read_ok is true; messages gathers the errors of reading,
// building and checking alike.
struct built {
  grammar g;
  automaton a;
  generator_messages messages;
  bool read_ok;
};

built build(const std::string &text)
{
  built b;
  b.read_ok = read_grammar(text, "t.txt", b.g, b.messages);
  if (b.read_ok) {
    build_automaton(b.g, b.a, b.messages);
    check_automaton(b.g, b.a, b.messages);
  }
  return b;
}

// Gives an empty string when there are no errors, so comparing with "" both tests for success and
// prints the messages on failure.
std::string joined(const generator_messages &m)
{
  std::string s;
  for (const std::string &e : m.errors)
    s += e + "\n";
  return s;
}

// The index found here is also the column in the action table; -1 means that no symbol has the
// name.
int symbol(const grammar &g, const std::string &name)
{
  for (size_t i = 0; i < g.symbols.size(); i++)
    if (g.symbols[i].name == name)
      return (int)i;
  return -1;
}

/* Runs the tables on a token string (symbols by name) and returns the rules
   reduced, or "error". */
std::string parse(const built &b, const std::vector<std::string> &input)
{
  const automaton &a = b.a;
  std::vector<int> stack{0};
  std::string trace;
  size_t pos = 0;
  for (int steps = 0; steps < 1000; steps++) {
    int s = stack.back();
    // Past the end of the input the lookahead is symbol 0, the $end declared first. Input names
    // must be terminals of the grammar, as the index goes straight into the action row.
    int t = pos < input.size() ? symbol(b.g, input[pos]) : 0;
    int act = a.actions[s][t];
    // An action of 0 means no entry, a positive one shifts to that state and a negative one
    // reduces by the rule of that number. The default rule is tried only when the entry is 0, and
    // a negative default_rule means there is none.
    if (act == 0 && a.default_rule[s] >= 0)
      act = -a.default_rule[s];
    if (act == 0)
      return trace + "error";
    if (act > 0) {
      // Shifting $end leads to the final state, so acceptance is seen here and rule 0 never
      // appears in the trace.
      if (act == a.final_state)
        return trace + "accept";
      stack.push_back(act);
      pos++;
      continue;
    }
    const grammar_rule &r = b.g.rules[-act];
    trace += std::to_string(-act) + " ";
    // One state goes for each symbol on the right-hand side; an empty rule removes none. The goto
    // is then taken from the state uncovered, and the lookahead stays unread.
    stack.resize(stack.size() - r.rhs.size());
    int to = -1;
    for (auto &tr : a.states[stack.back()].transitions)
      if (tr.first == r.lhs)
        to = tr.second;
    stack.push_back(to);
  }
  // The step limit ends a run whose tables would go on reducing without reading input.
  return trace + "loop";
}

/* Rules are numbered in order; {name} names an alternative's action
   (shared names give one action), a marker's action is its own name unless
   {name} follows, and markers are shown as @N in line order. */
TEST(LalrRead, ActionNamesAndMarkers)
{
  built b = build(std::string(expr_tokens) + "$accept: s $end\n"
                  "@second: (empty)\n@first: (empty) {shared}\n"
                  "s: NUM @second @first e {shared} | e\ne: NUM {leaf}\n");
  ASSERT_EQ(joined(b.messages), "");
  ASSERT_EQ(b.g.rules.size(), 6u);
  // Rule 0 is $accept, so the markers are rules 1 and 2, the alternatives of s are 3 and 4, and e
  // is 5.
  auto action = [&](int rule) { return b.g.actions[b.g.rules[rule].action]; };
  EXPECT_EQ(action(0), "");
  EXPECT_EQ(action(1), "second");
  EXPECT_EQ(action(2), "shared");
  EXPECT_EQ(action(3), "shared");
  EXPECT_EQ(action(4), "");
  EXPECT_EQ(action(5), "leaf");
  EXPECT_EQ(b.g.symbols[b.g.rules[1].lhs].name, "@1");
  EXPECT_EQ(b.g.symbols[b.g.rules[2].lhs].name, "@2");
  EXPECT_EQ(b.g.rules[2].line, 10);
  std::string names = write_action_names(b.g, "t.txt", "test");
  // Rules 2 and 3 share a name, yet it is listed once, at its first use.
  EXPECT_NE(names.find("  act_none,\n  act_second,\n  act_shared,\n  act_leaf,\n"),
            std::string::npos)
      << names;
  b = build(std::string(expr_tokens) + "%conflict shift '+' : nothing\n$accept: e $end\n"
            "e: NUM {leaf}\n");
  EXPECT_NE(joined(b.messages).find("t.txt:8: `nothing' is the action of no rule"),
            std::string::npos)
      << joined(b.messages);
  b = build(std::string(expr_tokens) + "$accept: e $end\n@m: (empty) | NUM\ne: @m NUM\n");
  EXPECT_NE(joined(b.messages).find("t.txt:9: marker @m must be empty"), std::string::npos)
      << joined(b.messages);
  b = build(std::string(expr_tokens) + "$accept: e $end\n7 e: NUM\n");
  EXPECT_NE(joined(b.messages).find("t.txt:9: expected `lhs:' at the start of a rule line"),
            std::string::npos)
      << joined(b.messages);
}

TEST(LalrRead, UnknownSymbolsAndMarkers)
{
  built b = build(std::string(expr_tokens) + "$accept: e $end\ne: NUM x\n");
  EXPECT_NE(joined(b.messages).find("`x' is neither a terminal nor a left-hand side"),
            std::string::npos);
  // The marker's next rule is e, but f uses it, which breaks the rule on placement.
  b = build(std::string(expr_tokens) + "$accept: e $end\n@m: (empty)\ne: NUM\n"
            "f: @m NUM\n");
  EXPECT_NE(joined(b.messages).find("marker @m must be used once, by the rule after it"),
            std::string::npos);
}

TEST(LalrBuild, UnlistedConflictsFail)
{
  /* e + e + e is ambiguous; without precedence the conflict is reported */
  built b = build(std::string(expr_tokens) + "$accept: e $end\ne: NUM | e '+' e\n");
  // Reading must succeed, since the conflict shows up only once the automaton is built and
  // checked.
  ASSERT_TRUE(b.read_ok);
  EXPECT_NE(joined(b.messages).find("conflict between shifting '+' and reducing by rule 2 e: e '+' e"),
            std::string::npos)
      << joined(b.messages);
  b = build(std::string(expr_tokens) + "$accept: s $end\ns: a | b\na: NUM\nb: NUM\n");
  EXPECT_NE(joined(b.messages).find("conflict on $end between reducing by rule 3 a: NUM and by rule 4 b: NUM"),
            std::string::npos)
      << joined(b.messages);
}

TEST(LalrBuild, PrecedenceDecidesListedConflicts)
{
  built b = build(std::string(expr_tokens)
                  + "%right '='\n%left '+'\n%left '*'\n%conflict precedence e\n"
                    "$accept: e $end\ne: NUM | e '+' e | e '*' e | e '=' e\n");
  ASSERT_EQ(joined(b.messages), "");
  /* NUM + NUM * NUM: the product first; NUM + NUM + NUM: to the left */
  EXPECT_EQ(parse(b, {"NUM", "'+'", "NUM", "'*'", "NUM"}), "1 1 1 3 2 accept");
  EXPECT_EQ(parse(b, {"NUM", "'+'", "NUM", "'+'", "NUM"}), "1 1 2 1 2 accept");
  /* NUM = NUM = NUM: to the right */
  EXPECT_EQ(parse(b, {"NUM", "'='", "NUM", "'='", "NUM"}), "1 1 1 4 4 accept");
  EXPECT_EQ(parse(b, {"NUM", "'+'"}), "1 error");
}

TEST(LalrBuild, ListedShiftConflictAndUnusedLines)
{
  const std::string base = std::string(expr_tokens) + "%token IF 259\n%token ELSE 260\n";
  const std::string rules = "$accept: s $end\ns: IF s {if_then} | IF s ELSE s | NUM {leaf}\n";
  built b = build(base + "%conflict shift ELSE : if_then\n" + rules);
  ASSERT_EQ(joined(b.messages), "");
  // ELSE goes with the inner IF: both NUMs reduce by rule 3, then rule 2 takes the inner statement
  // and rule 1 the outer one. Reducing early would give 3 1 3 2.
  EXPECT_EQ(parse(b, {"IF", "IF", "NUM", "ELSE", "NUM"}), "3 3 2 1 accept");
  b = build(base + "%conflict shift ELSE : if_then\n%conflict shift '+' : leaf\n" + rules);
  EXPECT_NE(joined(b.messages).find("the allowed conflict of line 11 never arises"),
            std::string::npos)
      << joined(b.messages);
}

TEST(LalrBuild, CountsAreChecked)
{
  built b = build(std::string(expr_tokens) + "%expect-states 9\n%expect-rules 3\n"
                  "$accept: e $end\ne: NUM\n");
  EXPECT_NE(joined(b.messages).find("2 rules, expected 3"), std::string::npos);
  // The four states are the start and those after NUM, after e and after $end.
  EXPECT_NE(joined(b.messages).find("4 states, expected 9"), std::string::npos);
}

/* The state after "x" reduces by rule 2 on three tokens and by rule 3 on
   one: rule 2 is the default, rule 3 stays in the table. */
TEST(LalrBuild, DefaultReductionHasMostLookaheads)
{
  built b = build(std::string(expr_tokens) + "%token X 259\n"
                  "$accept: s $end\ns: a NUM | a '+' | a '*' | b '='\na: X\nb: X\n");
  ASSERT_EQ(joined(b.messages), "");
  // The state is found by its reductions, a: X (rule 5) and b: X (rule 6), so the test does not
  // depend on how states are numbered.
  for (size_t s = 0; s < b.a.states.size(); s++)
    if (b.a.states[s].reductions == std::vector<int>{5, 6}) {
      EXPECT_EQ(b.a.default_rule[s], 5);
      EXPECT_EQ(b.a.actions[s][symbol(b.g, "'='")], -6);
      // NUM has no entry of its own: the 0 sends the parser to default rule 5, while '=' keeps an
      // explicit -6.
      EXPECT_EQ(b.a.actions[s][symbol(b.g, "NUM")], 0);
      return;
    }
  ADD_FAILURE() << "no state reduces by rules 5 and 6";
}

/* A state that can shift the error token gets no default reduction. */
TEST(LalrBuild, ErrorShiftMeansNoDefault)
{
  built b = build(std::string(expr_tokens)
                  + "$accept: s $end\ns: (empty) | error | s NUM\n");
  ASSERT_EQ(joined(b.messages), "");
  // The two values of -1 differ in meaning: here there is no default rule, while in the action
  // table below it is a reduction by rule 1, the empty s.
  EXPECT_EQ(b.a.default_rule[0], -1);
  EXPECT_EQ(b.a.actions[0][symbol(b.g, "NUM")], -1);
  EXPECT_EQ(parse(b, {"'+'"}), "error");
}

std::string read_file(const std::string &path)
{
  // A file that cannot be opened gives an empty string, which callers must check for.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/* Every action and goto looked up through the packed tables equals the
   unpacked one. */
void expect_packing_exact(const built &b)
{
  packed_tables p;
  pack_tables(b.g, b.a, p);
  int last = (int)p.table.size() - 1, nt = b.g.terminal_count;
  for (size_t s = 0; s < b.a.states.size(); s++)
    for (int t = 0; t < nt; t++) {
      // A row is a state's, shifted by pact, and check names the token owning the slot. With pact
      // 5 and token 3, slot 8 counts only if check[8] is 3; otherwise the answer is 0, as in the
      // unpacked table.
      int i = p.pact[s] + t, got = 0;
      if (p.pact[s] != p.pact_none && i >= 0 && i <= last && p.check[i] == t)
        got = p.table[i];
      ASSERT_EQ(got, b.a.actions[s][t]) << "state " << s << " symbol " << t;
    }
  for (size_t s = 0; s < b.a.states.size(); s++)
    for (auto &tr : b.a.states[s].transitions) {
      if (tr.first < nt)
        continue;
      // Gotos swap the roles: the row belongs to the nonterminal, the offset is the state, and
      // check holds the state. A slot that does not match means the default goto. Only transitions
      // that exist are compared, as other states may give the default too.
      int base = p.pgoto[tr.first - nt], i = base + (int)s;
      int got = b.a.default_goto[tr.first - nt];
      if (base != p.pact_none && i >= 0 && i <= last && p.check[i] == (int)s)
        got = p.table[i];
      ASSERT_EQ(got, tr.second) << "state " << s << " symbol " << tr.first;
    }
}

TEST(LalrCGrammar, BuildsWithItsChecks)
{
  const char *srcdir = std::getenv("ZORB_TEST_SRCDIR");
  ASSERT_NE(srcdir, nullptr);
  std::string text = read_file(std::string(srcdir) + "/../c/c-grammar.txt");
  ASSERT_FALSE(text.empty());
  built b = build(text);
  ASSERT_TRUE(b.read_ok) << joined(b.messages);
  EXPECT_EQ(joined(b.messages), "");
  // These counts are pinned to the grammar file, so a change to its rules or symbols must be
  // matched here.
  EXPECT_EQ(b.g.rules.size(), 561u);
  EXPECT_EQ(b.a.states.size(), 901u);
  EXPECT_EQ(b.g.terminal_count, 91);
  EXPECT_EQ(b.g.symbols.size(), 291u);
  // Terminals take indices 0 to 90, so nonterminals start at 91 with $accept; the packed goto
  // lookup subtracts the same count.
  EXPECT_EQ(b.g.symbols[91].name, "$accept");
  for (const allowed_conflict &c : b.g.conflicts)
    EXPECT_GT(c.uses, 0) << "line " << c.line;
  expect_packing_exact(b);
}

TEST(LalrCGrammar, RemovedLinesFailTheChecks)
{
  const char *srcdir = std::getenv("ZORB_TEST_SRCDIR");
  ASSERT_NE(srcdir, nullptr);
  std::string text = read_file(std::string(srcdir) + "/../c/c-grammar.txt");
  /* without precedence levels the operator conflicts are unlisted */
  std::string no_prec = text;
  size_t at = no_prec.find("%left '*' '/' '%'\n");
  // The line must be found first, as erase throws when given npos. This also catches a grammar
  // file that could not be read.
  ASSERT_NE(at, std::string::npos);
  no_prec.erase(at, std::string("%left '*' '/' '%'\n").size());
  built b = build(no_prec);
  // Rule numbers follow the grammar's order, so a rule added above this one changes the number
  // expected. Dropping a precedence line does not.
  EXPECT_NE(joined(b.messages).find("conflict between shifting '*' and reducing by rule 61"),
            std::string::npos)
      << joined(b.messages).substr(0, 400);
  /* without its %conflict line the dangling else is unlisted */
  std::string no_else = text;
  at = no_else.find("%conflict shift ELSE : if_end\n");
  ASSERT_NE(at, std::string::npos);
  no_else.erase(at, std::string("%conflict shift ELSE : if_end\n").size());
  b = build(no_else);
  EXPECT_NE(joined(b.messages).find("conflict between shifting ELSE and reducing by rule 482"),
            std::string::npos);
}

} // namespace
