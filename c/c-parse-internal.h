/* c/c-parse-internal.h: what the parse loop and the grammar actions of
   c-parse.cc, c-parse-decl.cc and c-parse-expr.cc share. */
#ifndef ZORB_C_PARSE_INTERNAL_H
#define ZORB_C_PARSE_INTERNAL_H

#include "c/c.h"
#include "generated/c-parse-actions.h"

#include <utility>

/* The action of a rule, by the name c/c-grammar.txt gives it.  V[0] is $1
   of the rule (for a mid-rule marker: of the rule that holds it), so a
   marker's action may read and replace the values before it; *RESULT
   starts as the default value ($1, or zero for an empty rule).  A group
   of actions answers 0, doing nothing, for an action that is not its
   own; which group owns an action depends on the action alone, so the
   parse loop asks the lists of groups once and then calls the runner of
   the owner's list for the action (below). */
typedef int (*c_action_group)(c_parse_action action, c_parser_value *v, c_parser_value *result);
/* One action of the groups of a list, asked in order: 1 when one ran it.
   Made for each action when the compiler is built, the groups in line
   with the action known, so that only its owner's case is left and the
   parse loop reaches it through one indirect call instead of the call of
   a group and its switch. */
typedef int (*c_action_runner)(c_parser_value *v, c_parser_value *result);
struct c_action_runner_table {
  c_action_runner runner[c_parse_action_count];
};
template <c_action_group... groups>
struct c_action_group_list {
  template <int action>
  static int run(c_parser_value *v, c_parser_value *result)
  {
    return (groups((c_parse_action) action, v, result) || ...);
  }
  template <int... actions>
  static constexpr c_action_runner_table runners(std::integer_sequence<int, actions...>)
  {
    return {{&run<actions>...}};
  }
  static constexpr c_action_runner_table table(void)
  {
    return runners(std::make_integer_sequence<int, c_parse_action_count>());
  }
};
/* By action, the runners of the groups of c-parse-decl.cc and of those of
   c-parse-expr.cc, the lists asked in that order. */
extern const c_action_runner_table c_declaration_action_runners;
extern const c_action_runner_table c_expression_action_runners;

/* The tree of a token of a kind from CPP_NUMBER to CPP_MACRO_ARG (a
   constant or a string; the others are reported); out of line. */
tree c_token_value(const preprocessor_token *token);

/* c_lex, in line in the parser's read of a token: a name's identifier is
   taken here, the other values are made out of line.  TIMED is false
   where the caller found the phase timers off, which they stay for the
   whole compilation: the read then does not test them again. */
__attribute__((always_inline)) inline int read_c_token(tree *value, bool timed)
{
  static_assert(CPP_NUMBER + 1 == CPP_CHAR && CPP_CHAR + 1 == CPP_WCHAR
                    && CPP_WCHAR + 1 == CPP_OTHER && CPP_OTHER + 1 == CPP_STRING
                    && CPP_STRING + 1 == CPP_WSTRING && CPP_WSTRING + 1 == CPP_HEADER_NAME
                    && CPP_HEADER_NAME + 1 == CPP_COMMENT && CPP_COMMENT + 1 == CPP_MACRO_ARG,
                "the kinds c_token_value takes are one range");
  if (timed)
    timevar_push(phase_preprocessing);
  const preprocessor_token *t;
  do
    t = cpp_next_token(c_preprocessor_reader);
  while (t->kind == CPP_PADDING);
  if (timed)
    timevar_pop(phase_preprocessing);
#if ZORB_CHECKING
  else if (phase_timers_on)
    support_check_failed("c-parse");
#endif
  current_input_line = c_lexer_line;
  int kind = t->kind;
  if (kind == CPP_NAME)
    *value = identifier_of_cpp_record(t->val.node);
  else if (kind >= CPP_NUMBER && kind <= CPP_MACRO_ARG)
    *value = c_token_value(t);
  else
    *value = nullptr;
  return kind;
}

/* Reads the lookahead now when none is held (for actions whose result
   depends on the next token or its position). */
void parser_read_lookahead(void);

/* The three warning flags an __extension__ switches off, packed. */
tree save_extension_flags(void);
void restore_extension_flags(tree packed);

#endif
