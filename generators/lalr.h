/* generators/lalr.h: the LALR(1) table generator's records and steps:
   reading a grammar file, building the automaton, checking it, writing it. */
#ifndef ZORB_GENERATORS_LALR_H
#define ZORB_GENERATORS_LALR_H

#include <cstdint>
#include <string>
#include <vector>

enum grammar_assoc { ASSOC_NONE, ASSOC_LEFT, ASSOC_RIGHT };

struct grammar_symbol {
  std::string name;
  int token_number;     /* terminals: what the lexer returns; -1 otherwise */
  int prec;             /* precedence level, 0 when none */
  grammar_assoc assoc;
  bool nullable;        /* nonterminals: derives the empty string */
};

struct grammar_rule {
  int lhs;
  std::vector<int> rhs;
  int prec;             /* level of the last terminal that has one, 0 none */
  int line;             /* line of the grammar file */
  int action;           /* index into grammar::actions, 0 none */
};

enum conflict_kind { CONFLICT_PRECEDENCE, CONFLICT_SHIFT };

/* One %conflict line: an allowed shift/reduce conflict and how it goes. */
struct allowed_conflict {
  conflict_kind kind;
  int lhs;                  /* CONFLICT_PRECEDENCE: rules of this symbol */
  std::vector<int> tokens;  /* CONFLICT_SHIFT: these terminals ... */
  std::vector<int> rules;   /* ... against the rules of these actions */
  int line;
  int uses;                 /* conflicts it resolved */
};

struct grammar {
  std::vector<grammar_symbol> symbols;  /* terminals first */
  int terminal_count = 0;
  std::vector<grammar_rule> rules;      /* rule 0 is the start rule */
  std::vector<allowed_conflict> conflicts;
  /* The action names in order of first use; [0] is "" (no action). */
  std::vector<std::string> actions{""};
  int expect_states = -1;
  int expect_rules = -1;
  int error_symbol = -1;                /* the terminal named "error" */
  int undefined_symbol = -1;            /* "$undefined" */
};

/* An automaton state. */
struct lr_state {
  int accessing_symbol;
  std::vector<int> kernel;                       /* item numbers, ascending */
  std::vector<std::pair<int, int>> transitions;  /* (symbol, state), by symbol */
  std::vector<int> reductions;                   /* rules, ascending */
};

/* The automaton with its resolved actions. Action codes per terminal:
   > 0 shift to that state, < 0 reduce by rule -code, 0 none; the final
   state is reached by shifting the end of input and accepts. */
struct automaton {
  std::vector<lr_state> states;
  /* [state][i]: the lookahead terminals of reduction i, a bitset */
  std::vector<std::vector<std::vector<uint64_t>>> lookaheads;
  std::vector<std::vector<int>> actions;          /* [state][terminal] */
  std::vector<int> default_rule;                  /* [state], -1 none */
  std::vector<int> default_goto;                  /* [nonterminal index], -1 none */
  int final_state = -1;
};

/* The packed form written into the generated file. */
struct packed_tables {
  std::vector<int> pact;    /* per state: base into table, or pact_none */
  std::vector<int> pgoto;   /* per nonterminal: base into table */
  std::vector<int> table;
  std::vector<int> check;
  int pact_none = -32768;
};

/* Diagnostics collected while reading and checking; empty means success. */
struct generator_messages {
  std::vector<std::string> errors;
  void add(const std::string &text) { errors.push_back(text); }
};

/* Reads grammar text (NAME names it in messages). */
bool read_grammar(const std::string &text, const std::string &name, grammar &g,
                  generator_messages &messages);
/* Builds the LR(0) states, the LALR(1) lookaheads and the resolved actions;
   conflicts that no %conflict line allows are reported. */
void build_automaton(grammar &g, automaton &a, generator_messages &messages);
/* The counts the grammar file expects, and %conflict lines never used. */
void check_automaton(const grammar &g, const automaton &a, generator_messages &messages);
void pack_tables(const grammar &g, const automaton &a, packed_tables &p);
/* The generated C++ text; SOURCE and GENERATOR name them in the banner. */
std::string write_tables(const grammar &g, const automaton &a, const packed_tables &p,
                         const std::string &source, const std::string &generator);
/* The header of the action names, `enum c_parse_action` (act_NAME). */
std::string write_action_names(const grammar &g, const std::string &source,
                               const std::string &generator);

/* Item helpers: an item is (rule, dot) numbered over all rules in order. */
int item_rule(const grammar &g, int item);

#endif
