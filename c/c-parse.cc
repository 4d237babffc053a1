/* c/c-parse.cc: the C parser: reserved words, the mapping of lexer tokens
   to grammar tokens, the table-driven LALR(1) parse loop and its -dy trace.
   The tables are generated from c/c-grammar.txt at build time. */
#include "c/c.h"

#include "c/c-parse-internal.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "generated/c-parse-tables.inc"

/* The reserved words, sorted by spelling in byte order: spelling, id, the
   grammar token, and the dialect bits that exclude the row (1 traditional,
   2 not C99, 4 -fno-asm, 8 -fno-asm outside C99, 16 not the language of
   code 2). */
constexpr reserved_word_entry c_reserved_words[RESERVED_WORD_ROWS] = {
    {"_Bool", RW_BOOL, TOK_TYPESPEC, 0},
    {"_Complex", RW_COMPLEX, TOK_TYPESPEC, 0},
    {"__FUNCTION__", RW_FUNCTION_NAME, TOK_STRING_FUNC_NAME, 0},
    {"__PRETTY_FUNCTION__", RW_PRETTY_FUNCTION_NAME, TOK_STRING_FUNC_NAME, 0},
    {"__alignof", RW_ALIGNOF, TOK_ALIGNOF, 0},
    {"__alignof__", RW_ALIGNOF, TOK_ALIGNOF, 0},
    {"__asm", RW_ASM, TOK_ASM_KEYWORD, 0},
    {"__asm__", RW_ASM, TOK_ASM_KEYWORD, 0},
    {"__attribute", RW_ATTRIBUTE, TOK_ATTRIBUTE, 0},
    {"__attribute__", RW_ATTRIBUTE, TOK_ATTRIBUTE, 0},
    {"__bounded", RW_BOUNDED, TOK_TYPE_QUAL, 0},
    {"__bounded__", RW_BOUNDED, TOK_TYPE_QUAL, 0},
    {"__builtin_choose_expr", RW_CHOOSE_EXPR, TOK_CHOOSE_EXPR, 0},
    {"__builtin_types_compatible_p", RW_TYPES_COMPATIBLE_P, TOK_TYPES_COMPATIBLE_P, 0},
    {"__builtin_va_arg", RW_VA_ARG, TOK_VA_ARG, 0},
    {"__complex", RW_COMPLEX, TOK_TYPESPEC, 0},
    {"__complex__", RW_COMPLEX, TOK_TYPESPEC, 0},
    {"__const", RW_CONST, TOK_TYPE_QUAL, 0},
    {"__const__", RW_CONST, TOK_TYPE_QUAL, 0},
    {"__extension__", RW_EXTENSION, TOK_EXTENSION, 0},
    {"__func__", RW_C99_FUNCTION_NAME, TOK_VAR_FUNC_NAME, 0},
    {"__imag", RW_IMAGPART, TOK_IMAGPART, 0},
    {"__imag__", RW_IMAGPART, TOK_IMAGPART, 0},
    {"__inline", RW_INLINE, TOK_SCSPEC, 0},
    {"__inline__", RW_INLINE, TOK_SCSPEC, 0},
    {"__label__", RW_LABEL, TOK_LABEL, 0},
    {"__ptrbase", RW_PTRBASE, TOK_PTR_BASE, 0},
    {"__ptrbase__", RW_PTRBASE, TOK_PTR_BASE, 0},
    {"__ptrextent", RW_PTREXTENT, TOK_PTR_EXTENT, 0},
    {"__ptrextent__", RW_PTREXTENT, TOK_PTR_EXTENT, 0},
    {"__ptrvalue", RW_PTRVALUE, TOK_PTR_VALUE, 0},
    {"__ptrvalue__", RW_PTRVALUE, TOK_PTR_VALUE, 0},
    {"__real", RW_REALPART, TOK_REALPART, 0},
    {"__real__", RW_REALPART, TOK_REALPART, 0},
    {"__restrict", RW_RESTRICT, TOK_TYPE_QUAL, 0},
    {"__restrict__", RW_RESTRICT, TOK_TYPE_QUAL, 0},
    {"__signed", RW_SIGNED, TOK_TYPESPEC, 0},
    {"__signed__", RW_SIGNED, TOK_TYPESPEC, 0},
    {"__typeof", RW_TYPEOF, TOK_TYPEOF, 0},
    {"__typeof__", RW_TYPEOF, TOK_TYPEOF, 0},
    {"__unbounded", RW_UNBOUNDED, TOK_TYPE_QUAL, 0},
    {"__unbounded__", RW_UNBOUNDED, TOK_TYPE_QUAL, 0},
    {"__volatile", RW_VOLATILE, TOK_TYPE_QUAL, 0},
    {"__volatile__", RW_VOLATILE, TOK_TYPE_QUAL, 0},
    {"asm", RW_ASM, TOK_ASM_KEYWORD, 4},
    {"auto", RW_AUTO, TOK_SCSPEC, 0},
    {"break", RW_BREAK, TOK_BREAK, 0},
    {"case", RW_CASE, TOK_CASE, 0},
    {"char", RW_CHAR, TOK_TYPESPEC, 0},
    {"const", RW_CONST, TOK_TYPE_QUAL, 1},
    {"continue", RW_CONTINUE, TOK_CONTINUE, 0},
    {"default", RW_DEFAULT, TOK_DEFAULT, 0},
    {"do", RW_DO, TOK_DO, 0},
    {"double", RW_DOUBLE, TOK_TYPESPEC, 0},
    {"else", RW_ELSE, TOK_ELSE, 0},
    {"enum", RW_ENUM, TOK_ENUM, 0},
    {"extern", RW_EXTERN, TOK_SCSPEC, 0},
    {"float", RW_FLOAT, TOK_TYPESPEC, 0},
    {"for", RW_FOR, TOK_FOR, 0},
    {"goto", RW_GOTO, TOK_GOTO, 0},
    {"if", RW_IF, TOK_IF, 0},
    {"inline", RW_INLINE, TOK_SCSPEC, 9},
    {"int", RW_INT, TOK_TYPESPEC, 0},
    {"long", RW_LONG, TOK_TYPESPEC, 0},
    {"register", RW_REGISTER, TOK_SCSPEC, 0},
    {"restrict", RW_RESTRICT, TOK_TYPE_QUAL, 3},
    {"return", RW_RETURN, TOK_RETURN, 0},
    {"short", RW_SHORT, TOK_TYPESPEC, 0},
    {"signed", RW_SIGNED, TOK_TYPESPEC, 1},
    {"sizeof", RW_SIZEOF, TOK_SIZEOF, 0},
    {"static", RW_STATIC, TOK_SCSPEC, 0},
    {"struct", RW_STRUCT, TOK_STRUCT, 0},
    {"switch", RW_SWITCH, TOK_SWITCH, 0},
    {"typedef", RW_TYPEDEF, TOK_SCSPEC, 0},
    {"typeof", RW_TYPEOF, TOK_TYPEOF, 5},
    {"union", RW_UNION, TOK_UNION, 0},
    {"unsigned", RW_UNSIGNED, TOK_TYPESPEC, 0},
    {"void", RW_VOID, TOK_TYPESPEC, 0},
    {"volatile", RW_VOLATILE, TOK_TYPE_QUAL, 1},
    {"while", RW_WHILE, TOK_WHILE, 0},
};

/* The grammar token of each reserved-word id, from c_reserved_words (0: an
   id without a spelling). */
struct reserved_word_tokens {
  uint16_t token[RW_COUNT];
};
static constexpr reserved_word_tokens make_reserved_word_token_table(void)
{
  reserved_word_tokens t{};
  for (const reserved_word_entry &row : c_reserved_words)
    t.token[row.id] = row.token;
  return t;
}
static constexpr reserved_word_tokens reserved_word_token_table = make_reserved_word_token_table();

tree *reserved_word_identifiers;
int parser_lookahead = -2;
c_parser_value parser_value;
int last_token_kind = CPP_EOF;
int parser_error_count;
int parser_trace;

constexpr int parser_no_token = -2;
constexpr size_t parser_initial_stack = 200;
constexpr size_t parser_max_stack = 10000;

void set_parser_trace(int flag)
{
  parser_trace = flag;
}

/* The dialect's exclusion bits, which a reserved-word row must not share. */
static int reserved_word_exclusions(void)
{
  int bits = 16;                        /* the language of code 2 is never compiled */
  if (c_traditional)
    bits |= 1;
  if (!c_iso99)
    bits |= 2;
  if (c_no_asm_keywords)
    bits |= c_iso99 ? 4 : 4 | 8;
  return bits;
}

void init_reserved_words(void)
{
  reserved_word_identifiers = (tree *) permanent_alloc_zeroed(RW_COUNT, sizeof(tree));
  int excluded = reserved_word_exclusions();
  for (const reserved_word_entry &row : c_reserved_words) {
    if (row.mask & excluded)
      continue;
    tree id = identifier_for_text(row.spelling);
    C_IDENTIFIER_RESERVED(id) = 1;
    c_identifier(id)->reserved_word = (uint8_t) row.id;
    reserved_word_identifiers[row.id] = id;
  }
}

void c_parser_init(void)
{
  init_reserved_words();
  kol_register_tree_root(reserved_word_identifiers, RW_COUNT);
  kol_register_tree_root(&current_declaration_specifiers, 1);
  kol_register_tree_root(&specifier_attributes, 1);
  kol_register_tree_root(&declarator_attributes, 1);
  kol_register_tree_root(&declaration_specifier_stack, 1);
}

/* Token mapping. */

int classify_identifier_token(void)
{
  tree id = parser_value.ttype;
  if (!identifier_reserved_word_p(id)) {
    tree decl = find_binding(id);
    return decl && decl->code == TYPE_DECL ? TOK_TYPENAME : TOK_IDENTIFIER;
  }
  int rw = identifier_reserved_word(id);
  int token = reserved_word_token_table.token[rw];
  if (token == TOK_STRING_FUNC_NAME) {
    const char *text = function_name_text_for_keyword(rw);
    tree s = make_string_constant((int32_t) strlen(text) + 1, text);
    C_STRING_FROM_FUNCTION_NAME(s) = 1;
    parser_value.ttype = s;
    last_token_kind = CPP_STRING;
    return TOK_STRING;
  }
  parser_value.ttype = reserved_word_identifiers[rw];
  return token;
}

/* The grammar token of each lexer token kind other than a name, and the
   tree code an operator token carries (ERROR_MARK for the others); token
   -1: a kind the grammar has no token for. */
struct grammar_token_row {
  int16_t token;
  tree_code code;
};

static constexpr grammar_token_row grammar_token_of_kind(int kind)
{
  switch (kind) {
  case CPP_GREATER: return {TOK_ARITHCOMPARE, GT_EXPR};
  case CPP_LESS: return {TOK_ARITHCOMPARE, LT_EXPR};
  case CPP_GREATER_EQ: return {TOK_ARITHCOMPARE, GE_EXPR};
  case CPP_LESS_EQ: return {TOK_ARITHCOMPARE, LE_EXPR};
  case CPP_EQ_EQ: return {TOK_EQCOMPARE, EQ_EXPR};
  case CPP_NOT_EQ: return {TOK_EQCOMPARE, NE_EXPR};
  case CPP_PLUS: return {'+', PLUS_EXPR};
  case CPP_MINUS: return {'-', MINUS_EXPR};
  case CPP_MULT: return {'*', MULT_EXPR};
  case CPP_DIV: return {'/', TRUNC_DIV_EXPR};
  case CPP_MOD: return {'%', TRUNC_MOD_EXPR};
  case CPP_AND: return {'&', BIT_AND_EXPR};
  case CPP_OR: return {'|', BIT_IOR_EXPR};
  case CPP_XOR: return {'^', BIT_XOR_EXPR};
  case CPP_RSHIFT: return {TOK_RSHIFT, RSHIFT_EXPR};
  case CPP_LSHIFT: return {TOK_LSHIFT, LSHIFT_EXPR};
  case CPP_PLUS_EQ: return {TOK_ASSIGN, PLUS_EXPR};
  case CPP_MINUS_EQ: return {TOK_ASSIGN, MINUS_EXPR};
  case CPP_MULT_EQ: return {TOK_ASSIGN, MULT_EXPR};
  case CPP_DIV_EQ: return {TOK_ASSIGN, TRUNC_DIV_EXPR};
  case CPP_MOD_EQ: return {TOK_ASSIGN, TRUNC_MOD_EXPR};
  case CPP_AND_EQ: return {TOK_ASSIGN, BIT_AND_EXPR};
  case CPP_OR_EQ: return {TOK_ASSIGN, BIT_IOR_EXPR};
  case CPP_XOR_EQ: return {TOK_ASSIGN, BIT_XOR_EXPR};
  case CPP_RSHIFT_EQ: return {TOK_ASSIGN, RSHIFT_EXPR};
  case CPP_LSHIFT_EQ: return {TOK_ASSIGN, LSHIFT_EXPR};
  case CPP_EQ: return {'=', ERROR_MARK};
  case CPP_NOT: return {'!', ERROR_MARK};
  case CPP_COMPL: return {'~', ERROR_MARK};
  case CPP_QUERY: return {'?', ERROR_MARK};
  case CPP_COLON: return {':', ERROR_MARK};
  case CPP_COMMA: return {',', ERROR_MARK};
  case CPP_OPEN_PAREN: return {'(', ERROR_MARK};
  case CPP_CLOSE_PAREN: return {')', ERROR_MARK};
  case CPP_OPEN_SQUARE: return {'[', ERROR_MARK};
  case CPP_CLOSE_SQUARE: return {']', ERROR_MARK};
  case CPP_OPEN_BRACE: return {'{', ERROR_MARK};
  case CPP_CLOSE_BRACE: return {'}', ERROR_MARK};
  case CPP_SEMICOLON: return {';', ERROR_MARK};
  case CPP_DOT: return {'.', ERROR_MARK};
  case CPP_AND_AND: return {TOK_ANDAND, ERROR_MARK};
  case CPP_OR_OR: return {TOK_OROR, ERROR_MARK};
  case CPP_ELLIPSIS: return {TOK_ELLIPSIS, ERROR_MARK};
  case CPP_PLUS_PLUS: return {TOK_PLUSPLUS, ERROR_MARK};
  case CPP_MINUS_MINUS: return {TOK_MINUSMINUS, ERROR_MARK};
  case CPP_DEREF: return {TOK_POINTSAT, ERROR_MARK};
  case CPP_NUMBER:
  case CPP_CHAR:
  case CPP_WCHAR: return {TOK_CONSTANT, ERROR_MARK};
  case CPP_STRING:
  case CPP_WSTRING: return {TOK_STRING, ERROR_MARK};
  case CPP_EOF: return {0, ERROR_MARK};
  default: return {-1, ERROR_MARK};
  }
}

struct grammar_token_table {
  grammar_token_row rows[CPP_TOKEN_KIND_COUNT];
};
static constexpr grammar_token_table make_grammar_token_table(void)
{
  grammar_token_table t{};
  for (int kind = 0; kind < CPP_TOKEN_KIND_COUNT; kind++)
    t.rows[kind] = grammar_token_of_kind(kind);
  return t;
}
/* Read by index, not by a switch, whose jump the kinds of a token stream
   would mispredict at most tokens. */
static constexpr grammar_token_table grammar_tokens = make_grammar_token_table();

static_assert(ERROR_MARK == 0, "a token without a tree code leaves its null value as it is");
static_assert(CPP_NAME + 1 == CPP_NUMBER,
              "the kinds below CPP_NAME are the operators, whose value is null");

[[noreturn]] static void report_unmapped_kind(int kind)
{
  switch (kind) {
  case CPP_MIN:
  case CPP_MAX:
  case CPP_MIN_EQ:
  case CPP_MAX_EQ:
  case CPP_HASH:
  case CPP_PASTE:
  case CPP_SCOPE:
  case CPP_DEREF_STAR:
  case CPP_DOT_STAR:
  case CPP_ATSIGN: report_error("syntax error at '%s' token", cpp_token_kind_name(kind));
  default: report_internal_error("_yylex: token kind %s", cpp_token_kind_name(kind));
  }
}

/* _yylex, in line in the parse loop's read of the lookahead, so that a
   token comes from the source through two calls (the preprocessor's
   reader and its raw lexer) instead of five. */
template <bool timed>
__attribute__((always_inline)) static inline int read_grammar_token(void)
{
  int kind = read_c_token(&parser_value.ttype, timed);
  last_token_kind = kind;
  if (kind == CPP_NAME)
    return classify_identifier_token();
  grammar_token_row row = (unsigned) kind < CPP_TOKEN_KIND_COUNT
                              ? grammar_tokens.rows[kind]
                              : grammar_token_row{-1, ERROR_MARK};
  if (row.token < 0) [[unlikely]]
    report_unmapped_kind(kind);
  /* An operator's value is null: its code goes in, and the value of one
     without a code stays all zero. */
  if (kind < CPP_NAME)
    parser_value.code = row.code;
  return row.token;
}

int _yylex(void)
{
  return read_grammar_token<true>();
}

/* The read with the phase timers on, out of line. */
__attribute__((noinline)) static int timed_grammar_token(void)
{
  timevar_push(phase_lexical_analysis);
  int token = read_grammar_token<true>();
  timevar_pop(phase_lexical_analysis);
  return token;
}

/* The timers are on or off for the whole compilation (init_phase_timers
   sets them before the parse), so they are tested once here, and the
   read without them tests them no more. */
__attribute__((always_inline)) static inline int next_grammar_token(void)
{
  if (phase_timers_on) [[unlikely]]
    return timed_grammar_token();
  return read_grammar_token<false>();
}

int parser_next_token(void)
{
  return next_grammar_token();
}

void parser_read_lookahead(void)
{
  if (parser_lookahead == parser_no_token)
    parser_lookahead = parser_next_token();
}

/* Syntax errors. */

[[noreturn]] void report_syntax_error(const char *message)
{
  switch (last_token_kind) {
  case CPP_EOF:
    report_error("%s at end of input", message);
  case CPP_CHAR:
  case CPP_WCHAR: {
    uint64_t c = int_cst_low(parser_value.ttype);
    const char *prefix = last_token_kind == CPP_WCHAR ? "L" : "";
    if (c <= 255 && isgraph((int) c))
      report_error("%s before %s'%c'", message, prefix, (int) c);
    report_error("%s before %s'\\x%x'", message, prefix, (unsigned) c);
  }
  case CPP_STRING:
  case CPP_WSTRING:
    report_error("%s before string constant", message);
  case CPP_NUMBER:
    report_error("%s before numeric constant", message);
  case CPP_NAME:
    report_error("%s before \"%s\"", message, identifier_string(parser_value.ttype));
  default:
    report_error("%s before '%s' token", message, cpp_token_kind_name(last_token_kind));
  }
}

/* The trace (-dy). */

static void trace_symbol(int symbol, int token)
{
  if (symbol >= c_parse_terminal_count) {
    fprintf(stderr, "nterm %s ()", c_parse_tname[symbol]);
    return;
  }
  fprintf(stderr, "token %s ( [%s]", c_parse_tname[symbol], cpp_token_kind_name(last_token_kind));
  tree t = parser_value.ttype;
  switch (token) {
  case TOK_IDENTIFIER: case TOK_TYPENAME: case TOK_SCSPEC: case TOK_TYPESPEC:
  case TOK_TYPE_QUAL: case TOK_OBJECTNAME:
    if (t && t->code == IDENTIFIER_NODE)
      fprintf(stderr, " `%s'", identifier_string(t));
    break;
  case TOK_CONSTANT:
    fprintf(stderr, " %s", mode_name(type_mode(t->type)));
    if (t->code == INTEGER_CST)
      fprintf(stderr, " 0x%lx%016lx", (unsigned long) int_cst_high(t),
              (unsigned long) int_cst_low(t));
    break;
  default:
    break;
  }
  fprintf(stderr, ")");
}

static void trace_reduction(int rule)
{
  fprintf(stderr, "Reducing stack by rule %d (line %u), ", rule, (unsigned) c_parse_rline[rule]);
  for (int i = c_parse_prhs[rule]; c_parse_rhs[i] >= 0; i++)
    fprintf(stderr, "%s ", c_parse_tname[c_parse_rhs[i]]);
  fprintf(stderr, "-> %s\n", c_parse_tname[c_parse_r1[rule]]);
}

static void trace_stack(const int16_t *states, size_t top)
{
  fprintf(stderr, "Stack now");
  for (size_t i = 0; i <= top; i++)
    fprintf(stderr, " %d", states[i]);
  fprintf(stderr, "\n");
}

/* The parse loop. */

/* The state and value stacks, in guarded allocations kept from one parse
   to the next (a fatal error may end the process in the middle of one). */
struct parser_stack {
  int16_t *states;
  c_parser_value *values;
  size_t top;                   /* index of the newest entry */
  size_t capacity;              /* entries allocated */
};
static parser_stack parser_stacks;

static void size_parser_stack(parser_stack &st, size_t capacity)
{
  st.states = (int16_t *) realloc_or_exit(st.states, capacity * sizeof(int16_t));
  st.values = (c_parser_value *) realloc_or_exit(st.values, capacity * sizeof(c_parser_value));
  if (capacity > st.capacity)
    memset((void *) (st.values + st.capacity), 0,
           (capacity - st.capacity) * sizeof(c_parser_value));
  st.capacity = capacity;
}

static void grow_parser_stack(parser_stack &st)
{
  if (st.capacity >= parser_max_stack)
    report_syntax_error("parser stack overflow");
  size_parser_stack(st, std::min(st.capacity * 2, parser_max_stack));
  if (parser_trace)
    fprintf(stderr, "Stack size increased to %lu\n", (unsigned long) st.capacity);
}

/* After STATE is stored at TOP: grow a full stack, or end the
   compilation when it may not grow any more; true when the arrays moved.
   Run at every shift and reduction, so the common case is two tests in
   line; CAPACITY is the stack's, which the parse loop keeps in a local
   (only the growth here changes it).  TRACE is parser_trace, which does
   not change while a parse runs. */
template <bool trace>
static inline bool check_stack_room(parser_stack &st, size_t top, int state, size_t capacity)
{
  bool grown = false;
  if (top + 1 >= capacity) [[unlikely]] {
    st.top = top;
    grow_parser_stack(st);
    grown = true;
  }
  if (trace)
    fprintf(stderr, "Entering state %d\n", state);
  return grown;
}

/* The symbol of the lookahead, reading it first when none is held. */
template <bool trace>
static int lookahead_symbol(void)
{
  if (parser_lookahead == parser_no_token) {
    if (trace)
      fprintf(stderr, "Reading a token: ");
    parser_lookahead = next_grammar_token();
  }
  if (parser_lookahead <= 0) {
    parser_lookahead = 0;
    if (trace)
      fprintf(stderr, "Now at end of input.\n");
    return 0;
  }
  int symbol = parser_lookahead <= c_parse_max_token ? c_parse_translate[parser_lookahead]
                                                     : c_parse_undefined_symbol;
  if (trace) {
    fprintf(stderr, "Next token is ");
    trace_symbol(symbol, parser_lookahead);
    fprintf(stderr, "\n");
  }
  return symbol;
}

/* The tables the parse loop reads at every token, packed so that one
   lookup touches one place: a state's action base and default rule side
   by side, each table slot's check symbol beside its value, and a rule's
   length, action and the goto base and default of its left-hand side in
   one record.  Made from the generated tables when the compiler is
   built. */
struct parse_state_entry {
  int16_t pact;   /* base in the padded slots, parse_no_base: no lookahead */
  int16_t defact; /* default rule + 1, 0: error */
  /* defact when the state reduces without a lookahead by a rule of one
     symbol and no action, else 0 */
  int16_t unit_rule;
};
struct parse_slot_entry {
  int16_t check; /* the symbol or state the slot is for */
  int16_t value; /* > 0 shift, < 0 reduce, 0 error; or the goto state */
};
struct parse_rule_entry {
  uint16_t action; /* c_parse_action */
  uint8_t length;  /* symbols on the right-hand side */
  uint8_t depth;   /* values the action sees; parse_unit_depth: none */
  int16_t pgoto;   /* the left-hand side's goto base in the padded slots */
  int16_t defgoto; /* and its default goto */
};

/* The slots are padded at both ends so that every index a lookup makes
   (an action base and a terminal symbol, a goto base and a state) is in
   the array and the lookups test no bounds; a padding slot's check is -1,
   which no symbol or state is.  The bases are moved by the low padding,
   and a base that is absent is parse_no_base. */
constexpr int16_t parse_no_base = -1;

/* The depth of a rule of one symbol without an action, which no action
   sees: the parse loop tells such a rule by one test instead of two. */
constexpr uint8_t parse_unit_depth = UINT8_MAX;

static constexpr bool no_action_has_unit_depth(void)
{
  for (uint8_t depth : c_parse_action_depth)
    if (depth == parse_unit_depth)
      return false;
  return true;
}
static_assert(no_action_has_unit_depth(), "the unit depth is no action's");

static constexpr int lowest_slot_index(void)
{
  int low = 0;
  for (int s = 0; s < c_parse_state_count; s++)
    if (c_parse_pact[s] != c_parse_pact_none)
      low = std::min(low, (int) c_parse_pact[s]);
  for (int16_t base : c_parse_pgoto)
    if (base != c_parse_pact_none)
      low = std::min(low, (int) base);
  return low;
}

static constexpr int highest_slot_index(void)
{
  int high = c_parse_last;
  for (int s = 0; s < c_parse_state_count; s++)
    if (c_parse_pact[s] != c_parse_pact_none)
      high = std::max(high, c_parse_pact[s] + c_parse_terminal_count - 1);
  for (int16_t base : c_parse_pgoto)
    if (base != c_parse_pact_none)
      high = std::max(high, base + c_parse_state_count - 1);
  return high;
}

static constexpr bool translated_symbols_are_terminals(void)
{
  for (uint8_t symbol : c_parse_translate)
    if (symbol >= c_parse_terminal_count)
      return false;
  return c_parse_undefined_symbol < c_parse_terminal_count;
}
static_assert(translated_symbols_are_terminals(), "a lookahead symbol is a terminal");

constexpr int slot_padding_low = -lowest_slot_index();
constexpr int padded_slot_count = highest_slot_index() + 1 + slot_padding_low;
static_assert(padded_slot_count <= INT16_MAX, "padded slot indexes fit a base");

static constexpr int16_t padded_base(int16_t base)
{
  return base == c_parse_pact_none ? parse_no_base : (int16_t) (base + slot_padding_low);
}

struct packed_parse_tables {
  parse_state_entry states[c_parse_state_count];
  parse_slot_entry slots[padded_slot_count];
  parse_rule_entry rules[c_parse_rule_count];
};

static constexpr packed_parse_tables make_packed_parse_tables(void)
{
  packed_parse_tables p{};
  for (int s = 0; s < c_parse_state_count; s++) {
    int rule = c_parse_defact[s] - 1;
    bool unit = c_parse_pact[s] == c_parse_pact_none && rule >= 0 && c_parse_r2[rule] == 1
                && c_parse_rule_action[rule] == act_none;
    p.states[s] = {padded_base(c_parse_pact[s]), c_parse_defact[s],
                   unit ? c_parse_defact[s] : (int16_t) 0};
  }
  for (int i = 0; i < padded_slot_count; i++)
    p.slots[i] = {-1, 0};
  for (int i = 0; i <= c_parse_last; i++)
    p.slots[i + slot_padding_low] = {c_parse_check[i], c_parse_table[i]};
  for (int r = 0; r < c_parse_rule_count; r++) {
    int nonterminal = c_parse_r1[r] - c_parse_terminal_count;
    bool has_lhs = nonterminal >= 0;
    bool unit = c_parse_r2[r] == 1 && c_parse_rule_action[r] == act_none;
    p.rules[r] = {c_parse_rule_action[r], c_parse_r2[r],
                  unit ? parse_unit_depth : c_parse_action_depth[r],
                  has_lhs ? padded_base(c_parse_pgoto[nonterminal]) : parse_no_base,
                  has_lhs ? c_parse_defgoto[nonterminal] : (int16_t) 0};
  }
  return p;
}
static constexpr packed_parse_tables packed_tables = make_packed_parse_tables();

/* The table entry for a state whose padded action base is PACT and
   SYMBOL, a terminal: > 0 shift, < 0 reduce, 0 default. */
static int lookup_action(int pact, int symbol)
{
  const parse_slot_entry &slot = packed_tables.slots[pact + symbol];
  return slot.check == symbol ? slot.value : 0;
}

static int goto_state(const parse_rule_entry &rule, int from)
{
  if (rule.pgoto != parse_no_base) {
    const parse_slot_entry &slot = packed_tables.slots[rule.pgoto + from];
    if (slot.check == from)
      return slot.value;
  }
  return rule.defgoto;
}

/* The runners of the lists of action groups, in the order the lists are
   asked, and the list that owns each action, found the first time the
   action runs: 1 + the list (0: not yet run, or owned by none).  A byte an
   action keeps the table to a few cache lines. */
static const c_action_runner_table *const action_runner_lists[2] = {&c_declaration_action_runners,
                                                                    &c_expression_action_runners};
static uint8_t action_owners[c_parse_action_count];

/* The first run of ACTION: the lists are asked in order (a list's runner
   asks its groups in order, and one that does not own the action does
   nothing), and the one that runs it is recorded as its owner. */
__attribute__((noinline)) static void
run_unowned_action(c_parse_action action, c_parser_value *first, c_parser_value *result)
{
  for (int list = 0; list < 2; list++)
    if (action_runner_lists[list]->runner[action](first, result)) {
      action_owners[action] = (uint8_t) (1 + list);
      return;
    }
}

static void run_action(c_parse_action action, c_parser_value *first, c_parser_value *result)
{
  if (int owner = action_owners[action]) [[likely]] {
#if ZORB_CHECKING
    /* The checking build asks the lists before the owner's again, as the
       parse loop once did: one that answers yes ran an action that was not
       its own. */
    for (int list = 0; list < owner - 1; list++)
      if (action_runner_lists[list]->runner[action](first, result))
        support_check_failed("c-parse");
#endif
    int ran = action_runner_lists[owner - 1]->runner[action](first, result);
#if ZORB_CHECKING
    /* And the owner's list runs the action again at every run. */
    if (!ran)
      support_check_failed("c-parse");
#else
    (void) ran;
#endif
    return;
  }
  run_unowned_action(action, first, result);
}

/* The parse loop keeps the stack's arrays, capacity and top in locals,
   which stay in registers across the actions' calls, and writes them back
   to the record only when the stack grows; nothing else reads the record
   while the loop runs.  TRACE is parser_trace, fixed for the parse, so
   the loop without the trace tests none. */
template <bool trace>
static int parse_loop(parser_stack &st)
{
  int16_t *states = st.states;
  c_parser_value *values = st.values;
  size_t capacity = st.capacity;
  size_t top = 0;
  for (;;) {
    const parse_state_entry &entry = packed_tables.states[states[top]];
    int action = 0, symbol = 0;
    if (entry.pact != parse_no_base) {
      symbol = lookahead_symbol<trace>();
      action = lookup_action(entry.pact, symbol);
    }
    int state;
    if (action > 0) {
      if (action == c_parse_final_state)
        return 0;
      if (trace)
        fprintf(stderr, "Shifting token %s, ", c_parse_tname[symbol]);
      if (parser_lookahead != 0)
        parser_lookahead = parser_no_token;
      top++;
      state = action;
      states[top] = (int16_t) state;
      values[top] = parser_value;
    } else {
      int rule = -action;
      if (action == 0) {
        rule = entry.defact - 1;
        if (rule < 0) {
          parser_error_count++;
          report_syntax_error("syntax error");
        }
      }
      const parse_rule_entry &r = packed_tables.rules[rule];
      int length = r.length;
      if (!trace && r.depth == parse_unit_depth) {
        /* A rule of one symbol without an action keeps the value and the
           height of the stack: only the top state changes.  So do the
           reductions by such rules that follow without a lookahead, all
           from the state below the top.  The trace takes the plain way,
           which shows each reduction. */
        int below = states[top - 1];
        state = goto_state(r, below);
        while (int unit = packed_tables.states[state].unit_rule)
          state = goto_state(packed_tables.rules[unit - 1], below);
        states[top] = (int16_t) state;
        continue;
      }
      c_parser_value result{};
      if (length)
        result = values[top + 1 - length];
      if (trace)
        trace_reduction(rule);
      if (r.action != act_none)
        run_action((c_parse_action) r.action, &values[top + 1 - r.depth], &result);
      top -= length;
      if (trace)
        trace_stack(states, top);
      state = goto_state(r, states[top]);
      top++;
      states[top] = (int16_t) state;
      values[top] = result;
      if (!trace && length) {
        /* A reduction by a rule of one or more symbols leaves the stack
           no higher than the last check left it, so it still has room. */
#if ZORB_CHECKING
        if (top + 1 >= capacity)
          support_check_failed("c-parse");
#endif
        continue;
      }
    }
    if (check_stack_room<trace>(st, top, state, capacity)) {
      states = st.states;
      values = st.values;
      capacity = st.capacity;
    }
  }
}

int run_c_parser(void)
{
  if (parser_trace)
    fprintf(stderr, "Starting parse\n");
  parser_error_count = 0;
  parser_lookahead = parser_no_token;
  parser_stack &st = parser_stacks;
  size_parser_stack(st, parser_initial_stack);
  st.top = 0;
  st.states[0] = 0;
  if (parser_trace) {
    check_stack_room<true>(st, 0, 0, st.capacity);
    return parse_loop<true>(st);
  }
  check_stack_room<false>(st, 0, 0, st.capacity);
  return parse_loop<false>(st);
}
