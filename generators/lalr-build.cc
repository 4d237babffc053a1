/* generators/lalr-build.cc: the LR(0) states, the LALR(1) lookaheads
   (by the relations reads, includes and lookback), conflict resolution and
   default reductions. */
#include "generators/lalr.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

// Bit T of the set stands for terminal T, 64 to a word; all sets of one run have builder::words
// words, which set_union relies on.
typedef std::vector<uint64_t> terminal_set;

// Working state of one run. An item is a single number: each rule takes one for every dot
// position, so advancing the dot is item + 1.
struct builder {
  grammar &g;
  automaton &a;
  generator_messages &messages;
  std::vector<int> item_symbol;   /* symbol after the dot, or -1 at the end */
  std::vector<int> item_of_rule;  /* rule of each item */
  std::vector<int> rule_item;     /* first item of each rule */
  std::vector<std::vector<char>> fderives;  /* [nonterminal index][rule] */
  std::map<std::vector<int>, int> state_of_kernel;
  int words;                      /* 64-bit words of a terminal set */
};

bool set_has(const terminal_set &s, int t)
{
  // Terminal 70 is in word 70 / 64 = 1 at bit 70 % 64 = 6.
  return (s[t / 64] >> (t % 64)) & 1;
}

void set_add(terminal_set &s, int t)
{
  s[t / 64] |= uint64_t(1) << (t % 64);
}

void set_union(terminal_set &to, const terminal_set &from)
{
  for (size_t i = 0; i < to.size(); i++)
    to[i] |= from[i];
}

// A rule with N symbols takes N + 1 items. If rule 0 has two symbols it owns items 0 to 2, and an
// empty rule 1 owns only item 3. item_rule counts the same way and must change together with this.
void number_items(builder &b)
{
  for (size_t r = 0; r < b.g.rules.size(); r++) {
    b.rule_item.push_back((int)b.item_symbol.size());
    for (int s : b.g.rules[r].rhs) {
      b.item_symbol.push_back(s);
      b.item_of_rule.push_back((int)r);
    }
    b.item_symbol.push_back(-1);
    b.item_of_rule.push_back((int)r);
  }
}

/* fderives[A]: the rules whose items the closure adds for a dot before A:
   those of every B with A =>* B... by leftmost symbols. */
void compute_fderives(builder &b)
{
  int nt = b.g.terminal_count, count = (int)b.g.symbols.size() - nt;
  // left[i][j] says that nonterminal i can begin with nonterminal j, both counted from the first
  // nonterminal. The diagonal is set because a dot before A adds A's own rules too.
  std::vector<std::vector<char>> left(count, std::vector<char>(count, 0));
  for (int i = 0; i < count; i++)
    left[i][i] = 1;
  for (const grammar_rule &r : b.g.rules)
    if (!r.rhs.empty() && r.rhs[0] >= nt)
      left[r.lhs - nt][r.rhs[0] - nt] = 1;
  // K must be the outermost loop: after each round, the paths whose inner steps are among the
  // first k + 1 nonterminals are known.
  for (int k = 0; k < count; k++)        /* transitive closure */
    for (int i = 0; i < count; i++)
      if (left[i][k])
        for (int j = 0; j < count; j++)
          left[i][j] |= left[k][j];
  b.fderives.assign(count, std::vector<char>(b.g.rules.size(), 0));
  for (int i = 0; i < count; i++)
    for (size_t r = 0; r < b.g.rules.size(); r++)
      if (left[i][b.g.rules[r].lhs - nt])
        b.fderives[i][r] = 1;
}

// Adds the first item of every rule reachable from a symbol after a dot. The result is sorted and
// free of duplicates; build_lr0 needs the order for its kernels and resolve_state for the order of
// the reductions.
std::vector<int> closure(const builder &b, const std::vector<int> &kernel)
{
  int nt = b.g.terminal_count;
  std::vector<char> rules(b.g.rules.size(), 0);
  for (int item : kernel) {
    int s = b.item_symbol[item];
    if (s >= nt)
      for (size_t r = 0; r < rules.size(); r++)
        rules[r] |= b.fderives[s - nt][r];
  }
  std::vector<int> items(kernel);
  for (size_t r = 0; r < rules.size(); r++)
    if (rules[r])
      items.push_back(b.rule_item[r]);
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

// The kernel alone identifies a state, so it must arrive sorted, or equal sets would give two
// states. A new state reached over symbol 0, the end of input, becomes the final state; n > 0
// keeps out the start state, which is also created with symbol 0.
int find_or_add_state(builder &b, int symbol, const std::vector<int> &kernel)
{
  auto it = b.state_of_kernel.find(kernel);
  if (it != b.state_of_kernel.end())
    return it->second;
  int n = (int)b.a.states.size();
  b.a.states.push_back({symbol, kernel, {}, {}});
  b.state_of_kernel[kernel] = n;
  if (symbol == 0 && n > 0)
    b.a.final_state = n;
  return n;
}

/* States are numbered in the order they are found: each state's successors
   in the order of their accessing symbols. */
void build_lr0(builder &b)
{
  // State 0 holds the very first item. Every other kernel has its dots advanced by at least one,
  // so no transition leads back to state 0, and 0 is free to mean "no shift" in the action rows.
  find_or_add_state(b, 0, {b.rule_item[0]});
  // The list grows while it is walked; the loop ends when no state adds a new one.
  for (size_t n = 0; n < b.a.states.size(); n++) {
    std::vector<int> items = closure(b, b.a.states[n].kernel);
    std::map<int, std::vector<int>> kernels;
    std::vector<int> reductions;
    for (int item : items) {
      int s = b.item_symbol[item];
      if (s < 0)
        reductions.push_back(b.item_of_rule[item]);
      else
        kernels[s].push_back(item + 1);
    }
    // Collected locally because find_or_add_state can reallocate the state vector; the state is
    // indexed afresh once all successors exist.
    std::vector<std::pair<int, int>> transitions;
    for (auto &k : kernels)
      transitions.push_back({k.first, find_or_add_state(b, k.first, k.second)});
    b.a.states[n].transitions = transitions;
    b.a.states[n].reductions = reductions;
  }
}

// Returns -1 when the state has no such transition.
int transition(const automaton &a, int state, int symbol)
{
  for (auto &t : a.states[state].transitions)
    if (t.first == symbol)
      return t.second;
  return -1;
}

/* DeRemer and Pennello's digraph: F[x] = F'[x] joined with F[y] over x R y. */
struct digraph {
  const std::vector<std::vector<int>> &relation;
  std::vector<terminal_set> &f;
  // 0 means not visited, a positive value is the position on the stack, and INT_MAX marks a
  // finished node, which can no longer lower the depth of others.
  std::vector<int> depth;
  std::vector<int> stack;

  void traverse(int x)
  {
    stack.push_back(x);
    int d = (int)stack.size();
    depth[x] = d;
    for (int y : relation[x]) {
      if (depth[y] == 0)
        traverse(y);
      // A smaller depth from Y means that X reaches a node still open below it on the stack, so
      // both lie on one cycle.
      depth[x] = std::min(depth[x], depth[y]);
      set_union(f[x], f[y]);
    }
    // X is the root of its cycle. All members pop together and get the set of X, since nodes that
    // reach each other have equal sets. With 1 -> 2 -> 1, node 2 ends at depth 1, stays on the
    // stack, and is given the set of node 1 when that one finishes.
    if (depth[x] == d) {
      for (;;) {
        int top = stack.back();
        stack.pop_back();
        depth[top] = INT_MAX;
        if (top == x)
          break;
        f[top] = f[x];
      }
    }
  }
};

// Extends F in place: on entry it holds the initial sets, on return the joined ones.
void run_digraph(const std::vector<std::vector<int>> &relation, std::vector<terminal_set> &f)
{
  digraph d{relation, f, std::vector<int>(f.size(), 0), {}};
  for (size_t x = 0; x < f.size(); x++)
    if (d.depth[x] == 0)
      d.traverse((int)x);
}

// A transition on a nonterminal; its place in gotos is the number the relations use.
struct goto_edge {
  int from, symbol, to;
};

/* The relations over nonterminal transitions (gotos) from which the
   lookaheads follow. */
struct lookahead_relations {
  std::vector<goto_edge> gotos;
  std::map<std::pair<int, int>, int> goto_index;   /* (state, symbol) -> goto */
  std::vector<terminal_set> follow;                /* Read, then Follow */
  std::vector<std::vector<int>> reads, includes;
  std::vector<std::vector<std::vector<int>>> lookback;  /* [state][reduction] */
};

void collect_gotos(const builder &b, lookahead_relations &rel)
{
  int nt = b.g.terminal_count;
  for (size_t s = 0; s < b.a.states.size(); s++)
    for (auto &t : b.a.states[s].transitions)
      if (t.first >= nt) {
        // The index is taken before the push, so it equals the position of the new entry.
        rel.goto_index[{(int)s, t.first}] = (int)rel.gotos.size();
        rel.gotos.push_back({(int)s, t.first, t.second});
      }
  // Sized only after all gotos are known; direct_reads and includes_and_lookback write to these
  // slots by index.
  rel.follow.assign(rel.gotos.size(), terminal_set(b.words, 0));
  rel.reads.resize(rel.gotos.size());
  rel.includes.resize(rel.gotos.size());
  rel.lookback.resize(b.a.states.size());
  for (size_t s = 0; s < b.a.states.size(); s++)
    rel.lookback[s].resize(b.a.states[s].reductions.size());
}

/* DR (the terminals shifted after the goto) and reads (nullable gotos). */
void direct_reads(const builder &b, lookahead_relations &rel)
{
  for (size_t i = 0; i < rel.gotos.size(); i++)
    for (auto &t : b.a.states[rel.gotos[i].to].transitions) {
      if (t.first < b.g.terminal_count)
        set_add(rel.follow[i], t.first);
      else if (b.g.symbols[t.first].nullable)
        rel.reads[i].push_back(rel.goto_index[{rel.gotos[i].to, t.first}]);
    }
}

/* Walks each rule of the goto's nonterminal from the goto's state:
   includes for a nonterminal followed by a nullable rest, lookback for
   the state where the rule is reduced. */
void includes_and_lookback(const builder &b, lookahead_relations &rel)
{
  const grammar &g = b.g;
  int nt = g.terminal_count;
  for (size_t i = 0; i < rel.gotos.size(); i++)
    for (size_t r = 0; r < g.rules.size(); r++) {
      const grammar_rule &rule = g.rules[r];
      if (rule.lhs != rel.gotos[i].symbol)
        continue;
      int state = rel.gotos[i].from;
      for (size_t k = 0; k < rule.rhs.size(); k++) {
        int sym = rule.rhs[k];
        bool rest_nullable = true;
        // For a rule A: b C D with D nullable, the gotos on C and on D both include the goto on A,
        // because what follows A can follow either of them. If D is not nullable, only the one on
        // D does.
        for (size_t j = k + 1; j < rule.rhs.size(); j++)
          rest_nullable &= rule.rhs[j] >= nt && g.symbols[rule.rhs[j]].nullable;
        if (sym >= nt && rest_nullable)
          rel.includes[rel.goto_index[{state, sym}]].push_back((int)i);
        // Cannot fail: the goto on the left-hand side exists in this state, so its closure holds
        // the rule's first item and the whole right-hand side can be walked.
        state = transition(b.a, state, sym);
      }
      // An empty rule skips the walk and is reduced in the goto's own state.
      const std::vector<int> &reds = b.a.states[state].reductions;
      size_t idx = std::find(reds.begin(), reds.end(), (int)r) - reds.begin();
      rel.lookback[state][idx].push_back((int)i);
    }
}

// The order matters: the first digraph run turns direct reads into Read sets, and the second one,
// starting from those same sets, turns them into Follow sets. A lookahead set is then the union of
// Follow over the lookback gotos.
void compute_lookaheads(builder &b)
{
  lookahead_relations rel;
  collect_gotos(b, rel);
  direct_reads(b, rel);
  run_digraph(rel.reads, rel.follow);
  includes_and_lookback(b, rel);
  run_digraph(rel.includes, rel.follow);
  automaton &a = b.a;
  a.lookaheads.resize(a.states.size());
  for (size_t s = 0; s < a.states.size(); s++)
    for (size_t k = 0; k < a.states[s].reductions.size(); k++) {
      terminal_set la(b.words, 0);
      for (int i : rel.lookback[s][k])
        set_union(la, rel.follow[i]);
      a.lookaheads[s].push_back(la);
    }
}

// Used in conflict messages, for example "3 list: list item".
std::string rule_text(const grammar &g, int r)
{
  std::string text = std::to_string(r) + " " + g.symbols[g.rules[r].lhs].name + ":";
  for (int s : g.rules[r].rhs)
    text += " " + g.symbols[s].name;
  if (g.rules[r].rhs.empty())
    text += " (empty)";
  return text;
}

bool contains(const std::vector<int> &v, int x)
{
  return std::find(v.begin(), v.end(), x) != v.end();
}

/* Decides a shift/reduce conflict on T against rule R: 1 shift, -1 reduce,
   0 error (non-associative); an allowed conflict must cover it. */
int resolve_shift_reduce(builder &b, int state, int t, int r)
{
  grammar &g = b.g;
  const grammar_rule &rule = g.rules[r];
  const grammar_symbol &token = g.symbols[t];
  // The first entry that fits decides, and its use is counted for check_automaton. A precedence
  // entry fits only if both the rule and the token have a level.
  for (allowed_conflict &c : g.conflicts) {
    if (c.kind == CONFLICT_PRECEDENCE && c.lhs == rule.lhs && rule.prec && token.prec) {
      c.uses++;
      // The higher level wins: a token of level 3 against a rule of level 2 is shifted. At equal
      // levels, left associativity reduces and right associativity shifts.
      if (token.prec != rule.prec)
        return token.prec > rule.prec ? 1 : -1;
      return token.assoc == ASSOC_RIGHT ? 1 : token.assoc == ASSOC_LEFT ? -1 : 0;
    }
    if (c.kind == CONFLICT_SHIFT && contains(c.tokens, t) && contains(c.rules, r)) {
      c.uses++;
      return 1;
    }
  }
  // An uncovered conflict is reported and then settled as a shift, so that the remaining states
  // are still checked.
  b.messages.add("state " + std::to_string(state) + ": conflict between shifting "
                 + token.name + " and reducing by rule " + rule_text(g, r));
  return 1;
}

// Fills one row of actions: a positive entry shifts to that state, a negative one reduces by the
// rule of that number, and 0 is neither. Reductions go in first, then shifts contest them.
void resolve_state(builder &b, int s)
{
  const grammar &g = b.g;
  const lr_state &st = b.a.states[s];
  std::vector<int> &row = b.a.actions[s];
  row.assign(g.terminal_count, 0);
  // Runs backwards over ascending rules, so the last write to an entry comes from the lowest rule.
  for (size_t k = st.reductions.size(); k-- > 0;)   /* lower rules win */
    for (int t = 0; t < g.terminal_count; t++)
      if (set_has(b.a.lookaheads[s][k], t)) {
        if (row[t])
          b.messages.add("state " + std::to_string(s) + ": conflict on " + g.symbols[t].name
                         + " between reducing by rule " + rule_text(g, st.reductions[k])
                         + " and by rule " + rule_text(g, -row[t]));
        row[t] = -st.reductions[k];
      }
  for (auto &tr : st.transitions) {
    int t = tr.first;
    if (t >= g.terminal_count)
      continue;
    if (row[t] < 0) {
      int decision = resolve_shift_reduce(b, s, t, -row[t]);
      if (decision <= 0) {
        if (decision == 0)
          row[t] = 0;
        // The reduction won, or the entry was cleared, so the shift must not be stored.
        continue;
      }
    }
    row[t] = tr.second;
  }
}

/* The default reduction: the one with the most lookaheads, ties to the
   lower rule; none when the state can shift the error token. A state with
   one reduction and no shifts always reduces. */
void choose_default(builder &b, int s)
{
  // Needs the row as resolve_state left it, since lookaheads lost to a shift or a lower rule do
  // not count.
  const lr_state &st = b.a.states[s];
  std::vector<int> &row = b.a.actions[s];
  bool shifts = false, shifts_error = false;
  for (auto &tr : st.transitions)
    if (tr.first < b.g.terminal_count) {
      shifts = true;
      shifts_error |= tr.first == b.g.error_symbol;
    }
  int best = -1, most = 0;
  if (st.reductions.size() == 1 && !shifts) {
    best = st.reductions[0];
  } else if (!shifts_error) {
    for (int r : st.reductions) {
      int count = (int)std::count(row.begin(), row.end(), -r);
      // Strictly greater, so the first rule to reach a count keeps it. If every reduction lost all
      // its entries, best stays -1.
      if (count > most) {
        most = count;
        best = r;
      }
    }
  }
  b.a.default_rule[s] = best;
  // Entries equal to the default become 0, which leaves them to default_rule.
  if (best >= 0)
    std::replace(row.begin(), row.end(), -best, 0);
}

// Picks for each nonterminal the state most of its gotos lead to. With targets 5, 9, 9 the default
// is 9; on a tie the lower state stays, and a nonterminal without gotos keeps -1.
void choose_default_gotos(builder &b)
{
  int nt = b.g.terminal_count, count = (int)b.g.symbols.size() - nt;
  std::vector<std::vector<int>> tally(count, std::vector<int>(b.a.states.size(), 0));
  for (const lr_state &st : b.a.states)
    for (auto &t : st.transitions)
      if (t.first >= nt)
        tally[t.first - nt][t.second]++;
  b.a.default_goto.assign(count, -1);
  for (int i = 0; i < count; i++) {
    int most = 0;
    for (size_t s = 0; s < b.a.states.size(); s++)
      if (tally[i][s] > most) {
        most = tally[i][s];
        b.a.default_goto[i] = (int)s;
      }
  }
}

} // namespace

// The inverse of number_items, worked out from the grammar alone; -1 for an item past the last
// rule.
int item_rule(const grammar &g, int item)
{
  for (size_t r = 0; r < g.rules.size(); r++) {
    int len = (int)g.rules[r].rhs.size() + 1;
    if (item < len)
      return (int)r;
    item -= len;
  }
  return -1;
}

void build_automaton(grammar &g, automaton &a, generator_messages &messages)
{
  // The initializers follow the field order of builder. The word count is rounded up: 64 terminals
  // need one word, 65 need two.
  builder b{g, a, messages, {}, {}, {}, {}, {}, (g.terminal_count + 63) / 64};
  number_items(b);
  compute_fderives(b);
  build_lr0(b);
  compute_lookaheads(b);
  a.actions.resize(a.states.size());
  a.default_rule.assign(a.states.size(), -1);
  for (size_t s = 0; s < a.states.size(); s++) {
    resolve_state(b, (int)s);
    choose_default(b, (int)s);
  }
  choose_default_gotos(b);
}

// Must run after build_automaton, which counts the uses of each allowed conflict. A negative
// expectation switches its check off.
void check_automaton(const grammar &g, const automaton &a, generator_messages &messages)
{
  if (g.expect_rules >= 0 && (int)g.rules.size() != g.expect_rules)
    messages.add(std::to_string(g.rules.size()) + " rules, expected "
                 + std::to_string(g.expect_rules));
  if (g.expect_states >= 0 && (int)a.states.size() != g.expect_states)
    messages.add(std::to_string(a.states.size()) + " states, expected "
                 + std::to_string(g.expect_states));
  if (a.final_state < 0)
    messages.add("no state shifts the end of input");
  for (const allowed_conflict &c : g.conflicts)
    if (c.uses == 0)
      messages.add("the allowed conflict of line " + std::to_string(c.line) + " never arises");
}
