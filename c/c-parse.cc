/* c/c-parse.cc: the C parser: reserved words, the mapping of lexer tokens
   to grammar tokens, the table-driven LALR(1) parse loop and its -dy trace.
   The tables are generated from c/c-grammar.txt at build time. */
#include "c/c.h"

#include "c/c-parse-internal.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "generated/c-parse-tables.inc"

/* The reserved words, sorted by spelling in byte order: spelling, id, and
   the dialect bits that exclude the row (1 traditional, 2 not C99, 4
   -fno-asm, 8 -fno-asm outside C99, 16 not the language of code 2). */
const reserved_word_entry c_reserved_words[RESERVED_WORD_ROWS] = {
    {"_Bool", 65, 0},
    {"_Complex", 15, 0},
    {"__FUNCTION__", 62, 0},
    {"__PRETTY_FUNCTION__", 63, 0},
    {"__alignof", 50, 0},
    {"__alignof__", 50, 0},
    {"__asm", 48, 0},
    {"__asm__", 48, 0},
    {"__attribute", 51, 0},
    {"__attribute__", 51, 0},
    {"__bounded", 13, 0},
    {"__bounded__", 13, 0},
    {"__builtin_choose_expr", 60, 0},
    {"__builtin_types_compatible_p", 61, 0},
    {"__builtin_va_arg", 52, 0},
    {"__complex", 15, 0},
    {"__complex__", 15, 0},
    {"__const", 3, 0},
    {"__const__", 3, 0},
    {"__extension__", 53, 0},
    {"__func__", 64, 0},
    {"__imag", 54, 0},
    {"__imag__", 54, 0},
    {"__inline", 8, 0},
    {"__inline__", 8, 0},
    {"__label__", 56, 0},
    {"__ptrbase", 57, 0},
    {"__ptrbase__", 57, 0},
    {"__ptrextent", 58, 0},
    {"__ptrextent__", 58, 0},
    {"__ptrvalue", 59, 0},
    {"__ptrvalue__", 59, 0},
    {"__real", 55, 0},
    {"__real__", 55, 0},
    {"__restrict", 12, 0},
    {"__restrict__", 12, 0},
    {"__signed", 10, 0},
    {"__signed__", 10, 0},
    {"__typeof", 49, 0},
    {"__typeof__", 49, 0},
    {"__unbounded", 14, 0},
    {"__unbounded__", 14, 0},
    {"__volatile", 9, 0},
    {"__volatile__", 9, 0},
    {"asm", 48, 4},
    {"auto", 11, 0},
    {"break", 43, 0},
    {"case", 41, 0},
    {"char", 28, 0},
    {"const", 3, 1},
    {"continue", 44, 0},
    {"default", 42, 0},
    {"do", 38, 0},
    {"double", 30, 0},
    {"else", 36, 0},
    {"enum", 32, 0},
    {"extern", 4, 0},
    {"float", 29, 0},
    {"for", 39, 0},
    {"goto", 46, 0},
    {"if", 35, 0},
    {"inline", 8, 9},
    {"int", 27, 0},
    {"long", 2, 0},
    {"register", 5, 0},
    {"restrict", 12, 3},
    {"return", 45, 0},
    {"short", 7, 0},
    {"signed", 10, 1},
    {"sizeof", 47, 0},
    {"static", 0, 0},
    {"struct", 33, 0},
    {"switch", 40, 0},
    {"typedef", 6, 0},
    {"typeof", 49, 5},
    {"union", 34, 0},
    {"unsigned", 1, 0},
    {"void", 31, 0},
    {"volatile", 9, 1},
    {"while", 37, 0},
};

/* The grammar token of each reserved-word id (0: no spelling). */
static const uint16_t reserved_word_token_table[RW_COUNT] = {
    TOK_SCSPEC, TOK_TYPESPEC, TOK_TYPESPEC, TOK_TYPE_QUAL, TOK_SCSPEC, TOK_SCSPEC,
    TOK_SCSPEC, TOK_TYPESPEC, TOK_SCSPEC, TOK_TYPE_QUAL, TOK_TYPESPEC, TOK_SCSPEC,
    TOK_TYPE_QUAL, TOK_TYPE_QUAL, TOK_TYPE_QUAL, TOK_TYPESPEC,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                           /* 16-26 */
    TOK_TYPESPEC, TOK_TYPESPEC, TOK_TYPESPEC, TOK_TYPESPEC, TOK_TYPESPEC, TOK_ENUM,
    TOK_STRUCT, TOK_UNION, TOK_IF, TOK_ELSE, TOK_WHILE, TOK_DO, TOK_FOR, TOK_SWITCH,
    TOK_CASE, TOK_DEFAULT, TOK_BREAK, TOK_CONTINUE, TOK_RETURN, TOK_GOTO, TOK_SIZEOF,
    TOK_ASM_KEYWORD, TOK_TYPEOF, TOK_ALIGNOF, TOK_ATTRIBUTE, TOK_VA_ARG,
    TOK_EXTENSION, TOK_IMAGPART, TOK_REALPART, TOK_LABEL, TOK_PTR_BASE,
    TOK_PTR_EXTENT, TOK_PTR_VALUE, TOK_CHOOSE_EXPR, TOK_TYPES_COMPATIBLE_P,
    TOK_STRING_FUNC_NAME, TOK_STRING_FUNC_NAME, TOK_VAR_FUNC_NAME, TOK_TYPESPEC,
    /* 66-113 have no spelling */
};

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
  int token = reserved_word_token_table[rw];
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

/* An operator token and the tree code it carries. */
static int operator_token(int token, tree_code code)
{
  parser_value.code = code;
  return token;
}

static int map_operator_kind(int kind)
{
  switch (kind) {
  case CPP_GREATER: return operator_token(TOK_ARITHCOMPARE, GT_EXPR);
  case CPP_LESS: return operator_token(TOK_ARITHCOMPARE, LT_EXPR);
  case CPP_GREATER_EQ: return operator_token(TOK_ARITHCOMPARE, GE_EXPR);
  case CPP_LESS_EQ: return operator_token(TOK_ARITHCOMPARE, LE_EXPR);
  case CPP_EQ_EQ: return operator_token(TOK_EQCOMPARE, EQ_EXPR);
  case CPP_NOT_EQ: return operator_token(TOK_EQCOMPARE, NE_EXPR);
  case CPP_PLUS: return operator_token('+', PLUS_EXPR);
  case CPP_MINUS: return operator_token('-', MINUS_EXPR);
  case CPP_MULT: return operator_token('*', MULT_EXPR);
  case CPP_DIV: return operator_token('/', TRUNC_DIV_EXPR);
  case CPP_MOD: return operator_token('%', TRUNC_MOD_EXPR);
  case CPP_AND: return operator_token('&', BIT_AND_EXPR);
  case CPP_OR: return operator_token('|', BIT_IOR_EXPR);
  case CPP_XOR: return operator_token('^', BIT_XOR_EXPR);
  case CPP_RSHIFT: return operator_token(TOK_RSHIFT, RSHIFT_EXPR);
  case CPP_LSHIFT: return operator_token(TOK_LSHIFT, LSHIFT_EXPR);
  case CPP_PLUS_EQ: return operator_token(TOK_ASSIGN, PLUS_EXPR);
  case CPP_MINUS_EQ: return operator_token(TOK_ASSIGN, MINUS_EXPR);
  case CPP_MULT_EQ: return operator_token(TOK_ASSIGN, MULT_EXPR);
  case CPP_DIV_EQ: return operator_token(TOK_ASSIGN, TRUNC_DIV_EXPR);
  case CPP_MOD_EQ: return operator_token(TOK_ASSIGN, TRUNC_MOD_EXPR);
  case CPP_AND_EQ: return operator_token(TOK_ASSIGN, BIT_AND_EXPR);
  case CPP_OR_EQ: return operator_token(TOK_ASSIGN, BIT_IOR_EXPR);
  case CPP_XOR_EQ: return operator_token(TOK_ASSIGN, BIT_XOR_EXPR);
  case CPP_RSHIFT_EQ: return operator_token(TOK_ASSIGN, RSHIFT_EXPR);
  case CPP_LSHIFT_EQ: return operator_token(TOK_ASSIGN, LSHIFT_EXPR);
  default: return -1;
  }
}

static int map_plain_kind(int kind)
{
  switch (kind) {
  case CPP_EQ: return '=';
  case CPP_NOT: return '!';
  case CPP_COMPL: return '~';
  case CPP_QUERY: return '?';
  case CPP_COLON: return ':';
  case CPP_COMMA: return ',';
  case CPP_OPEN_PAREN: return '(';
  case CPP_CLOSE_PAREN: return ')';
  case CPP_OPEN_SQUARE: return '[';
  case CPP_CLOSE_SQUARE: return ']';
  case CPP_OPEN_BRACE: return '{';
  case CPP_CLOSE_BRACE: return '}';
  case CPP_SEMICOLON: return ';';
  case CPP_DOT: return '.';
  case CPP_AND_AND: return TOK_ANDAND;
  case CPP_OR_OR: return TOK_OROR;
  case CPP_ELLIPSIS: return TOK_ELLIPSIS;
  case CPP_PLUS_PLUS: return TOK_PLUSPLUS;
  case CPP_MINUS_MINUS: return TOK_MINUSMINUS;
  case CPP_DEREF: return TOK_POINTSAT;
  case CPP_NUMBER: case CPP_CHAR: case CPP_WCHAR: return TOK_CONSTANT;
  case CPP_STRING: case CPP_WSTRING: return TOK_STRING;
  case CPP_EOF: return 0;
  default: return -1;
  }
}

int _yylex(void)
{
  int kind = c_lex(&parser_value.ttype);
  last_token_kind = kind;
  if (kind == CPP_NAME)
    return classify_identifier_token();
  int token = map_plain_kind(kind);
  if (token < 0)
    token = map_operator_kind(kind);
  if (token >= 0)
    return token;
  switch (kind) {
  case CPP_MIN: case CPP_MAX: case CPP_MIN_EQ: case CPP_MAX_EQ: case CPP_HASH:
  case CPP_PASTE: case CPP_SCOPE: case CPP_DEREF_STAR: case CPP_DOT_STAR: case CPP_ATSIGN:
    report_error("syntax error at '%s' token", cpp_token_kind_name(kind));
  default:
    report_internal_error("_yylex: token kind %s", cpp_token_kind_name(kind));
  }
}

int parser_next_token(void)
{
  timevar_push(phase_lexical_analysis);
  int token = _yylex();
  timevar_pop(phase_lexical_analysis);
  return token;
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

/* After a state is stored at the top: grow a full stack, or end the
   compilation when it may not grow any more. */
static void check_stack_room(parser_stack &st, int state)
{
  if (st.top + 1 >= st.capacity) {
    if (st.capacity >= parser_max_stack)
      report_syntax_error("parser stack overflow");
    size_parser_stack(st, std::min(st.capacity * 2, parser_max_stack));
    if (parser_trace)
      fprintf(stderr, "Stack size increased to %lu\n", (unsigned long) st.capacity);
  }
  if (parser_trace)
    fprintf(stderr, "Entering state %d\n", state);
}

/* The symbol of the lookahead, reading it first when none is held. */
static int lookahead_symbol(void)
{
  if (parser_lookahead == parser_no_token) {
    if (parser_trace)
      fprintf(stderr, "Reading a token: ");
    parser_lookahead = parser_next_token();
  }
  if (parser_lookahead <= 0) {
    parser_lookahead = 0;
    if (parser_trace)
      fprintf(stderr, "Now at end of input.\n");
    return 0;
  }
  int symbol = parser_lookahead <= c_parse_max_token ? c_parse_translate[parser_lookahead]
                                                     : c_parse_undefined_symbol;
  if (parser_trace) {
    fprintf(stderr, "Next token is ");
    trace_symbol(symbol, parser_lookahead);
    fprintf(stderr, "\n");
  }
  return symbol;
}

/* The table entry for STATE and SYMBOL: > 0 shift, < 0 reduce, 0 default. */
static int lookup_action(int state, int symbol)
{
  int i = c_parse_pact[state] + symbol;
  if (i < 0 || i > c_parse_last || c_parse_check[i] != symbol)
    return 0;
  return c_parse_table[i];
}

static int goto_state(int lhs, int from)
{
  int nonterminal = lhs - c_parse_terminal_count;
  int i = c_parse_pgoto[nonterminal] + from;
  if (c_parse_pgoto[nonterminal] != c_parse_pact_none && i >= 0 && i <= c_parse_last
      && c_parse_check[i] == from)
    return c_parse_table[i];
  return c_parse_defgoto[nonterminal];
}

static void reduce(parser_stack &st, int rule)
{
  int length = c_parse_r2[rule];
  c_parser_value result{};
  if (length)
    result = st.values[st.top + 1 - length];
  if (parser_trace)
    trace_reduction(rule);
  c_parser_value *first = &st.values[st.top + 1 - c_parse_action_depth[rule]];
  if (!c_declaration_action(rule, first, &result))
    c_expression_action(rule, first, &result);
  st.top -= length;
  if (parser_trace)
    trace_stack(st.states, st.top);
  int state = goto_state(c_parse_r1[rule], st.states[st.top]);
  st.top++;
  st.states[st.top] = (int16_t) state;
  st.values[st.top] = result;
  check_stack_room(st, state);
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
  check_stack_room(st, 0);
  for (;;) {
    int state = st.states[st.top];
    int action = 0, symbol = 0;
    if (c_parse_pact[state] != c_parse_pact_none) {
      symbol = lookahead_symbol();
      action = lookup_action(state, symbol);
    }
    if (action == 0) {
      int rule = c_parse_defact[state] - 1;
      if (rule < 0) {
        parser_error_count++;
        report_syntax_error("syntax error");
      }
      reduce(st, rule);
      continue;
    }
    if (action < 0) {
      reduce(st, -action);
      continue;
    }
    if (action == c_parse_final_state)
      return 0;
    if (parser_trace)
      fprintf(stderr, "Shifting token %s, ", c_parse_tname[symbol]);
    if (parser_lookahead != 0)
      parser_lookahead = parser_no_token;
    st.top++;
    st.states[st.top] = (int16_t) action;
    st.values[st.top] = parser_value;
    check_stack_room(st, action);
  }
}
