/* preprocessor/if-expr.cc: the #if expression evaluator: operands, 64-bit
   arithmetic with the unsigned rules, and an operator-precedence parser
   over an explicit stack. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cctype>

// Evaluates an #if expression to 0 or 1 by operator precedence. The main loop asks
// eval_next_operand for a token: a value is stored in the top stack entry, while an operator goes
// to process_operator, which lets reduce_one apply stacked operators that bind at least as tightly
// and then pushes the new one. Each stack entry pairs an operator with the value on its right, so
// a binary operator finds its left operand one entry down. The depth counter is raised inside
// operands that short-circuiting skips, which silences evaluation diagnostics and division there.
// On the side, r->if_candidate keeps the name tested when the whole expression is a negated
// "defined".
enum { OPERAND_VALUE = CPP_NUMBER, OPERAND_ERROR = CPP_COMMENT };
enum { HAS_VALUE = 1, NO_LEFT = 2, NO_RIGHT = 4, SHORT_CIRCUIT = 8 };

// What eval_next_operand returns: kind is OPERAND_VALUE, OPERAND_ERROR (already reported) or the
// token kind of an operator. The value holds 64 raw bits, to be read as unsigned when is_unsigned
// is set.
struct if_operand {
  uint32_t kind;
  uint8_t is_unsigned;
  int64_t value;
};

// An operator and the operand to its right. The value means something only once HAS_VALUE is set
// in flags; until then it is zero.
struct if_stack_entry {
  uint32_t kind;
  uint8_t priority;
  uint8_t flags;
  uint8_t is_unsigned;
  int64_t value;
};

#define OP(prio, flags) ((uint16_t) (((prio) << 8) | (flags)))
/* Priority (high byte; odd is right-associative) and flags by token kind. */
static const uint16_t if_operator_table[28] = {
  OP(0, 0),               /* = */
  OP(35, NO_LEFT),        /* ! */
  OP(26, 0), OP(26, 0),   /* > < */
  OP(35, NO_LEFT),        /* + (unary) */
  OP(35, NO_LEFT),        /* - (unary) */
  OP(32, 0), OP(32, 0), OP(32, 0),  /* * / % */
  OP(20, 0),              /* & */
  OP(16, 0),              /* | */
  OP(18, 0),              /* ^ */
  OP(28, 0), OP(28, 0),   /* >> << */
  OP(22, 0), OP(22, 0),   /* <? >? */
  OP(35, NO_LEFT),        /* ~ */
  OP(14, SHORT_CIRCUIT),  /* && */
  OP(12, SHORT_CIRCUIT),  /* || */
  OP(9, SHORT_CIRCUIT),   /* ? */
  OP(10, SHORT_CIRCUIT),  /* : */
  OP(6, 0),               /* , */
  OP(4, NO_LEFT),         /* ( */
  OP(2, 0),               /* ) */
  OP(24, 0), OP(24, 0),   /* == != */
  OP(26, 0), OP(26, 0),   /* >= <= */
};
static_assert(CPP_LESS_EQ == 27, "the operator table covers kinds 0 to 27");

static void report_integer_overflow(preprocessor_reader *r)
{
  if (r->opts.pedantic_mode)
    cpp_report_pedwarn(r, "integer overflow in preprocessor expression");
}

static const char *operator_spelling(preprocessor_reader *r, int kind)
{
  // Only the kind is set, so this suits operators, whose spelling does not depend on a token
  // value.
  preprocessor_token t;
  memset(&t, 0, sizeof t);
  t.kind = (uint8_t) kind;
  return (const char *) cpp_token_to_string(r, &t);
}

static if_operand value_operand(int64_t value, bool is_unsigned)
{
  return {OPERAND_VALUE, (uint8_t) is_unsigned, value};
}

static const if_operand error_operand = {OPERAND_ERROR, 0, 0};

/* The integer suffixes #if accepts. */
static const char *const integer_suffixes[] = {
  "u", "U", "l", "L",
  "ul", "UL", "uL", "Ul", "lu", "LU", "Lu", "lU", "ll", "LL",
  "ull", "ULL", "uLL", "Ull", "llu", "LLU", "LLu", "llU",
};

// Matches the whole suffix against the list, so mixed-case "lL" is refused. The outputs are
// written only on success: "ull" has n = 3, less one for the u leaves 2, so longs is 2; "u" leaves
// 0.
static bool valid_suffix(const unsigned char *s, size_t n, bool *is_unsigned, int *longs)
{
  for (const char *suffix : integer_suffixes)
    if (strlen(suffix) == n && !memcmp(suffix, s, n)) {
      *is_unsigned = memchr(s, 'u', n) || memchr(s, 'U', n);
      *longs = n - (*is_unsigned ? 1 : 0) == 2 ? 2 : 1;
      if (n - (*is_unsigned ? 1 : 0) == 0)
        *longs = 0;
      return true;
    }
  return false;
}

static if_operand eval_number(preprocessor_reader *r, const preprocessor_token *t)
{
  const unsigned char *p = t->val.str.text, *end = p + t->val.str.length;
  unsigned base = 10;
  if (p[0] == '0') {
    // The length test demands a digit position after the prefix. A bare "0x" is taken as octal 0
    // followed by the invalid suffix "x".
    if (t->val.str.length > 2 && (p[1] == 'x' || p[1] == 'X')) {
      base = 16;
      p += 2;
    } else {
      base = 8;
      p++;
    }
  }
  // The largest value that can be multiplied by base without wrapping. A wrap caused by adding the
  // digit shows up as n < value instead.
  uint64_t value = 0, max = ~(uint64_t) 0 / base;
  unsigned largest = 0;
  bool overflow = false;
  // Digits 8 and 9 are accepted even in octal and checked after the loop through largest: 08 draws
  // a pedwarn but still evaluates to 8.
  for (; p < end && (isdigit(*p) || (base == 16 && isxdigit(*p))); p++) {
    unsigned d = (unsigned) hex_value_of(*p);
    if (d > largest)
      largest = d;
    uint64_t n = value * base + d;
    overflow |= value > max || n < value;
    value = n;
  }
  bool is_unsigned = false;
  if (p < end) {
    if (*p == '.' || *p == 'F' || *p == 'f'
        || (base == 10 && (*p == 'e' || *p == 'E') && p + 1 < end && (p[1] == '+' || p[1] == '-'))
        || (base == 16 && (*p == 'p' || *p == 'P') && p + 1 < end
            && (p[1] == '+' || p[1] == '-'))) {
      cpp_report_error(r, "floating point numbers are not valid in #if");
      return error_operand;
    }
    int ls;
    if (!valid_suffix(p, (size_t) (end - p), &is_unsigned, &ls)) {
      cpp_report_error(r, "invalid suffix '%.*s' on integer constant", (int) (end - p), p);
      return error_operand;
    }
    if (is_unsigned && r->opts.warn_traditional_use && !cpp_in_system_macro_p(r))
      cpp_report_warning(r, "traditional C rejects the `U' suffix");
    if (ls == 2 && r->opts.pedantic_mode && !r->opts.c99_mode)
      cpp_report_pedwarn(r, "too many 'l' suffixes in integer constant");
  }
  if (largest >= base)
    cpp_report_pedwarn(r, "integer constant contains digits beyond the radix");
  // An overflowing constant keeps its wrapped low 64 bits. One that fits but has the top bit set
  // becomes unsigned, silently in hex or octal and with a warning in decimal, as for
  // 9223372036854775808.
  if (overflow)
    cpp_report_pedwarn(r, "integer constant out of range");
  else if ((value >> 63) && !is_unsigned) {
    is_unsigned = true;
    if (base == 10)
      cpp_report_warning(r, "integer constant is so large that it is unsigned");
  }
  return value_operand((int64_t) value, is_unsigned);
}

static if_operand eval_defined(preprocessor_reader *r)
{
  // Expansion is off so that the operand is read as a name and not replaced by its macro's body.
  // The count must be restored on every path, hence the single exit below.
  r->expansion_off++;
  expansion_context *context = r->context;
  const preprocessor_token *t = cpp_next_token(r);
  bool paren = t->kind == CPP_OPEN_PAREN;
  if (paren)
    t = cpp_next_token(r);
  preprocessor_identifier *node = nullptr;
  if (t->kind == CPP_NAME) {
    node = t->val.node;
    if (paren && cpp_next_token(r)->kind != CPP_CLOSE_PAREN) {
      cpp_report_error(r, "missing ')' after \"defined\"");
      node = nullptr;
    }
  } else {
    cpp_report_error(r, "operator \"defined\" requires an identifier");
    if (t->flags & TF_OPERATOR_NAME)
      cpp_report_error(r, "(\"%s\" is an alternative token for \"%s\" in C++)",
                       cpp_token_to_string(r, t), operator_spelling(r, t->kind));
  }
  if_operand result = error_operand;
  if (node) {
    // The context was saved before the operand was read; a different one now means that reading it
    // crossed the edge of a macro expansion.
    if (r->context != context)
      cpp_report_warning(r, "this use of \"defined\" may not be portable");
    result = value_operand(node->kind == NODE_MACRO, false);
    // Provisional: process_operator clears this at the end unless the expression was exactly a
    // negated "defined".
    r->if_candidate = node;
  }
  r->expansion_off--;
  return result;
}

static if_operand eval_next_operand(preprocessor_reader *r, int depth)
{
  const preprocessor_token *t = cpp_next_token(r);
  switch (t->kind) {
  case CPP_HASH: {
    int value;
    if (test_assertion(r, &value))
      return error_operand;
    return value_operand(value, false);
  }
  case CPP_NAME: {
    preprocessor_identifier *node = t->val.node;
    if (node == r->n_defined)
      return eval_defined(r);
    if (r->opts.cxx_mode && (node == r->n_true || node == r->n_false)) {
      if (r->opts.pedantic_mode
          && !cpp_macro_defined_p(r, "__bool_true_false_are_defined", 29))
        cpp_report_pedwarn(r, "ISO C++ does not permit \"%s\" in #if", node->entry.text);
      return value_operand(node == r->n_true, false);
    }
    // Names that reach this point evaluate to 0. The warning is held back in skipped operands,
    // such as X in "0 && X".
    if (r->opts.warn_undefined_in_if && depth == 0)
      cpp_report_warning(r, "\"%s\" is not defined", node->entry.text);
    return value_operand(0, false);
  }
  case CPP_NUMBER:
    return eval_number(r, t);
  case CPP_CHAR:
  case CPP_WCHAR: {
    uint32_t seen;
    int64_t v = cpp_char_constant_value(r, t, 1, 0, &seen);
    return value_operand(v, t->kind == CPP_WCHAR);
  }
  case CPP_OTHER:
    if (isgraph(t->val.c))
      cpp_report_error(r, "invalid character '%c' in #if", t->val.c);
    else
      cpp_report_error(r, "invalid character '\\%03o' in #if", t->val.c);
    return error_operand;
  case CPP_STRING:
  case CPP_WSTRING:
    cpp_report_error(r, "string constants are not valid in #if");
    return error_operand;
  default:
    // The operator table is indexed by these kinds. "=" has kind 0, below CPP_NOT, so it falls
    // through to the error.
    if ((t->kind >= CPP_NOT && t->kind <= CPP_LESS_EQ) || t->kind == CPP_EOF)
      return {t->kind, 0, 0};
    cpp_report_error(r, "\"%s\" is not valid in #if expressions", cpp_token_to_string(r, t));
    return error_operand;
  }
}

static uint64_t shift_right(uint64_t value, bool is_unsigned, uint64_t count)
{
  // C++ leaves shifts of 64 or more undefined, so they are spelled out: a negative signed value
  // fills with ones, making -5 >> 64 equal -1.
  if (count > 63)
    return is_unsigned ? 0 : ((int64_t) value < 0 ? ~(uint64_t) 0 : 0);
  if (is_unsigned)
    return value >> count;
  return (uint64_t) ((int64_t) value >> count);
}

static uint64_t shift_left_checked(preprocessor_reader *r, uint64_t value, bool is_unsigned,
                                   uint64_t count, int depth)
{
  if (count > 63) {
    if (!is_unsigned && value && depth == 0)
      report_integer_overflow(r);
    return 0;
  }
  uint64_t result = value << count;
  // Shifting back must restore the original. 1 << 63 gives the most negative value, which shifts
  // back to -1 and not 1, so it is reported.
  if (!is_unsigned && depth == 0 && (int64_t) result >> count != (int64_t) value)
    report_integer_overflow(r);
  return result;
}

/* The state of one evaluation. */
struct if_parser {
  preprocessor_reader *r;
  // stack may point at local in this same struct, so an if_parser must not be copied. Slot 0 is
  // never pushed to; the bottom entry is stack + 1, and limit is one past the last slot.
  if_stack_entry *stack, *top, *limit;
  if_stack_entry local[20];
  int depth;            /* unevaluated nesting: diagnostics and traps off */
};

static uint64_t do_shift(if_parser *p, int kind, uint64_t l, bool lu, int64_t rv, bool ru)
{
  bool left = kind == CPP_LSHIFT;
  uint64_t count = (uint64_t) rv;
  // A negative signed count reverses the direction: 8 << -1 becomes 8 >> 1, which is 4. Negating
  // in unsigned arithmetic keeps the most negative count defined.
  if (!ru && rv < 0) {
    left = !left;
    count = (uint64_t) -(uint64_t) rv;
  }
  return left ? shift_left_checked(p->r, l, lu, count, p->depth) : shift_right(l, lu, count);
}

static int64_t unary_sign(if_parser *p, uint32_t kind, int64_t rv, bool ru)
{
  if (kind == CPP_PLUS) {
    if (p->r->opts.warn_traditional_use)
      cpp_report_warning(p->r, "traditional C rejects the unary plus operator");
    return rv;
  }
  if (!ru && p->depth == 0 && rv == INT64_MIN)
    report_integer_overflow(p->r);
  return (int64_t) -(uint64_t) rv;
}

static int64_t add_or_subtract(if_parser *p, uint32_t kind, int64_t lv, int64_t rv, bool u)
{
  bool add = kind == CPP_PLUS;
  int64_t result = (int64_t) (add ? (uint64_t) lv + (uint64_t) rv : (uint64_t) lv - (uint64_t) rv);
  bool same_signs = (lv < 0) == (rv < 0);
  // A sum can overflow only when the signs agree, a difference only when they differ; it did if
  // the result's sign then departs from the left operand's. INT64_MAX - (-1) wraps to a negative
  // result and is reported.
  if (!u && p->depth == 0 && same_signs == add && (result < 0) != (lv < 0))
    report_integer_overflow(p->r);
  return result;
}

/* Signed products are computed only where they are evaluated. */
static int64_t multiply(if_parser *p, int64_t lv, int64_t rv, bool u)
{
  // The unsigned product wraps without undefined behaviour and is what gets returned; the builtin
  // below serves only to detect overflow.
  int64_t result = (int64_t) ((uint64_t) lv * (uint64_t) rv);
  if (u)
    return result;
  if (p->depth > 0)
    return 0;
  int64_t product;
  bool overflow = __builtin_mul_overflow(lv, rv, &product);
  if (lv != 0 && (overflow || (result < 0 && lv < 0 && rv < 0)))
    report_integer_overflow(p->r);
  return result;
}

/* Neither traps: the most negative value divided by -1 wraps. */
static int64_t divide(if_parser *p, uint32_t kind, int64_t lv, int64_t rv, bool u)
{
  bool quotient = kind == CPP_DIV;
  if (u)
    return (int64_t) (quotient ? (uint64_t) lv / (uint64_t) rv : (uint64_t) lv % (uint64_t) rv);
  // INT64_MIN / -1 does not fit in 64 bits and can trap in hardware, so -1 never reaches the
  // division below. The caller has already ruled out a zero divisor.
  if (rv == -1) {
    if (!quotient)
      return 0;
    if (lv == INT64_MIN)
      report_integer_overflow(p->r);
    return (int64_t) -(uint64_t) lv;
  }
  return quotient ? lv / rv : lv % rv;
}

/* Applies binary or unary operator TOP to its operand(s); false on a
   syntax error (reported). */
static bool reduce_one(if_parser *p, int incoming)
{
  preprocessor_reader *r = p->r;
  if_stack_entry *op = p->top;
  if (!(op->flags & HAS_VALUE) && op != p->stack + 1) {
    if (op->kind == CPP_OPEN_PAREN)
      cpp_report_error(r, "void expression between '(' and ')'");
    else
      cpp_report_error(r, "operator '%s' has no right operand", operator_spelling(r, op->kind));
    return false;
  }
  int64_t rv = op->value;
  bool ru = op->is_unsigned;
  // Popping exposes the entry that holds the left operand. For a unary operator that entry has no
  // value yet, so lv and lu are the zeros set by push_entry, and unary cases take their signedness
  // from ru.
  if_stack_entry *below = --p->top;
  int64_t lv = below->value;
  bool lu = below->is_unsigned, u = lu || ru;
  uint64_t l = (uint64_t) lv, rr = (uint64_t) rv;
  int64_t result = 0;
  bool result_unsigned = u;
  switch (op->kind) {
  case CPP_NOT: result = rv == 0; result_unsigned = ru; break;
  case CPP_COMPL: result = (int64_t) ~rr; result_unsigned = ru; break;
  case CPP_PLUS:
  case CPP_MINUS:
    // No value below means the sign was unary. In "1 + -2" the "-" sits on a "+" still waiting for
    // its right operand, and the -2 is stored there.
    if (!(below->flags & HAS_VALUE)) {
      result = unary_sign(p, op->kind, rv, ru);
      result_unsigned = ru;
    } else
      result = add_or_subtract(p, op->kind, lv, rv, u);
    break;
  case CPP_MULT:
    result = multiply(p, lv, rv, u);
    break;
  case CPP_DIV:
  case CPP_MOD:
    // A skipped division yields 0 without looking at the divisor, so "0 && 1 / 0" is accepted.
    if (p->depth > 0)
      break;
    if (rv == 0) {
      cpp_report_error(r, "division by zero in #if");
      return false;
    }
    result = divide(p, op->kind, lv, rv, u);
    break;
  case CPP_AND: result = (int64_t) (l & rr); break;
  case CPP_OR: result = (int64_t) (l | rr); break;
  case CPP_XOR: result = (int64_t) (l ^ rr); break;
  case CPP_LSHIFT:
  case CPP_RSHIFT:
    // A shift takes its type from the left operand alone, unlike the other arithmetic operators,
    // where one unsigned side makes the result unsigned.
    result_unsigned = lu;
    if (p->depth == 0)
      result = (int64_t) do_shift(p, op->kind, l, lu, rv, ru);
    break;
  case CPP_MIN: result = lv < rv ? lv : rv; break;
  case CPP_MAX: result = lv > rv ? lv : rv; break;
  case CPP_LESS: case CPP_GREATER: case CPP_LESS_EQ: case CPP_GREATER_EQ: {
    // One unsigned side makes the comparison unsigned, so -1 > 0u is true. The result itself is a
    // signed 0 or 1.
    int cmp = u ? (l < rr ? -1 : l > rr) : (lv < rv ? -1 : lv > rv);
    result = op->kind == CPP_LESS ? cmp < 0 : op->kind == CPP_GREATER ? cmp > 0
             : op->kind == CPP_LESS_EQ ? cmp <= 0 : cmp >= 0;
    result_unsigned = false;
    break;
  }
  case CPP_EQ_EQ: result = l == rr; result_unsigned = false; break;
  case CPP_NOT_EQ: result = l != rr; result_unsigned = false; break;
  case CPP_AND_AND:
    result = lv != 0 && rv != 0;
    result_unsigned = false;
    // Undoes the increment process_operator made when it pushed this operator; both test the same
    // left value, so the depth stays balanced. CPP_OR_OR mirrors this with a nonzero left value.
    if (lv == 0)
      p->depth--;
    break;
  case CPP_OR_OR:
    result = lv != 0 || rv != 0;
    result_unsigned = false;
    if (lv != 0)
      p->depth--;
    break;
  case CPP_COMMA:
    if (r->opts.pedantic_mode)
      cpp_report_pedwarn(r, "comma operator in operand of #if");
    result = rv;
    result_unsigned = ru;
    break;
  case CPP_QUERY:
    cpp_report_error(r, "syntax error '?' without following ':'");
    return false;
  case CPP_COLON: {
    if (below->kind != CPP_QUERY) {
      cpp_report_error(r, "syntax error ':' without preceding '?'");
      return false;
    }
    // A conditional spans three entries: the condition, "?" with the middle operand, and ":" with
    // the last. The second pop reaches the condition's entry, which receives the result. Depth is
    // still raised here only if the condition was true, since ":" raised it to skip the last
    // operand.
    if_stack_entry *cond = --p->top;
    if (cond->value != 0)
      p->depth--;
    result = cond->value != 0 ? lv : rv;
    // Both branches decide the type, whichever is chosen: 1 ? -1 : 0u is unsigned and therefore
    // greater than 0.
    result_unsigned = u;
    below = cond;
    break;
  }
  default:
    cpp_report_internal(r, "impossible operator '%s'", operator_spelling(r, op->kind));
    return false;
  }
  (void) incoming;
  // The result becomes the right operand of the operator stored in the entry below, ready for the
  // next reduction.
  below->value = result;
  below->is_unsigned = result_unsigned;
  below->flags |= HAS_VALUE;
  return true;
}

static void push_entry(if_parser *p, uint32_t kind, uint8_t priority, uint8_t flags)
{
  // Doubles the stack when it is full, 20 slots to 40 the first time. The local array cannot be
  // reallocated, so it is copied to the heap. Entry pointers taken before a push may dangle after
  // it, which is why top is rebuilt from its index.
  if (p->top + 1 == p->limit) {
    size_t n = (size_t) (p->limit - p->stack), at = (size_t) (p->top - p->stack);
    if_stack_entry *grown;
    if (p->stack == p->local) {
      grown = (if_stack_entry *) malloc_or_exit(2 * n * sizeof(if_stack_entry));
      memcpy(grown, p->stack, n * sizeof(if_stack_entry));
    } else
      grown = (if_stack_entry *) realloc_or_exit(p->stack, 2 * n * sizeof(if_stack_entry));
    p->stack = grown;
    p->top = grown + at;
    p->limit = grown + 2 * n;
  }
  if_stack_entry *e = ++p->top;
  e->kind = kind;
  // Clearing the low bit makes odd priorities right-associative: a stacked "!" has 34, an incoming
  // one 35, so in "!!x" the second is pushed and not reduced against the first.
  e->priority = priority & ~1;
  e->flags = flags;
  e->is_unsigned = 0;
  e->value = 0;
}

/* 1 result ready in *value, 0 go on, -1 syntax error. */
static int process_operator(if_parser *p, int kind, int priority, int flags, bool leading_not,
                            uint32_t lex_count, int *value)
{
  preprocessor_reader *r = p->r;
  // "(" must not trigger reductions: its low priority would apply the "*" in "2 * (3)" before its
  // right operand is known.
  if (kind != CPP_OPEN_PAREN) {
    // In "1 + 2 * 3" the "*" (32) is pushed over "+" (30). The end, at priority 0, then reduces
    // "*" to 6 and "+" to 7.
    while (p->top->priority >= priority) {
      if_stack_entry *op = p->top;
      /* a ? b : c ? d : e groups as a ? b : (c ? d : e) (C90 6.3.15). */
      if (kind == CPP_QUERY && op->kind == CPP_COLON)
        break;
      // Only the end of input or a stray ")" has a priority low enough to reach the bottom entry,
      // which by then holds the final value.
      if (op == p->stack + 1) {
        if (kind == CPP_CLOSE_PAREN) {
          cpp_report_error(r, "missing '(' in expression");
          return -1;
        }
        // Three tokens with a leading "!" are "!", the operand and the end; eval_defined reads its
        // parentheses itself, so "!defined(X)" counts as three too.
        if (!(leading_not && lex_count == 3))
          r->if_candidate = nullptr;
        if (p->top != p->stack + 1) {
          cpp_report_internal(r, "unbalanced stack in #if");
          *value = 0;
        } else if (!(op->flags & HAS_VALUE)) {
          cpp_report_error(r, "#if with no expression");
          *value = 0;
        } else
          *value = op->value != 0;
        return 1;
      }
      if (op->kind == CPP_OPEN_PAREN) {
        if (kind != CPP_CLOSE_PAREN) {
          cpp_report_error(r, "missing ')' in expression");
          return -1;
        }
        if (!(op->flags & HAS_VALUE)) {
          cpp_report_error(r, "void expression between '(' and ')'");
          return -1;
        }
        // Hands the parenthesized value to the operator beneath "(" and drops the entry. The ")"
        // itself is never pushed.
        int64_t v = op->value;
        uint8_t u = op->is_unsigned;
        p->top--;
        if (p->top->flags & HAS_VALUE) {
          cpp_report_error(r, "missing binary operator");
          return -1;
        }
        p->top->value = v;
        p->top->is_unsigned = u;
        p->top->flags |= HAS_VALUE;
        return 0;
      }
      if (!reduce_one(p, kind))
        return -1;
    }
  }
  // Runs after the reductions, so the top value is the complete left operand, and before the next
  // operand is read, so its diagnostics are already muted. For "0 ? a : b" the "?" raises depth
  // and ":" lowers it again; for "1 ? a : b" the ":" raises it and the reduction lowers it.
  if (flags & SHORT_CIRCUIT) {
    if_stack_entry *t = p->top;
    if ((kind == CPP_AND_AND || kind == CPP_QUERY) && t->value == 0)
      p->depth++;
    else if (kind == CPP_OR_OR && t->value != 0)
      p->depth++;
    else if (kind == CPP_COLON) {
      if (t[-1].value != 0)
        p->depth++;
      else
        p->depth--;
    }
  }
  // A value on top means a left operand has been seen: "1 !2" fails the first test, "* 2" the
  // second.
  bool has_value = p->top->flags & HAS_VALUE;
  if ((flags & NO_LEFT) && has_value) {
    cpp_report_error(r, "missing binary operator before '%s'", operator_spelling(r, kind));
    return -1;
  }
  if (!(flags & NO_LEFT) && !has_value) {
    cpp_report_error(r, "operator '%s' has no left operand", operator_spelling(r, kind));
    return -1;
  }
  push_entry(p, (uint32_t) kind, (uint8_t) priority, (uint8_t) (flags & ~HAS_VALUE));
  return 0;
}

int cpp_evaluate_if_expression(preprocessor_reader *r)
{
  if_parser p;
  p.r = r;
  p.stack = p.local;
  p.limit = p.local + 20;
  p.top = p.stack;
  p.depth = 0;
  r->if_candidate = nullptr;
  // The bottom entry stands for the start of the expression. Its priority 2 lies below that of the
  // operators pushed later, so it stays put while they reduce.
  push_entry(&p, CPP_EOF, 2, NO_RIGHT);
  bool leading_not = false;
  uint32_t lex_count = 0;
  int value = 0;
  for (;;) {
    if_operand op = eval_next_operand(r, p.depth);
    lex_count++;
    if (op.kind == OPERAND_VALUE) {
      // Two values in a row, as in "1 2", have no operator between them.
      if (p.top->flags & HAS_VALUE) {
        cpp_report_error(r, "missing binary operator");
        break;
      }
      p.top->value = op.value;
      p.top->is_unsigned = op.is_unsigned;
      p.top->flags |= HAS_VALUE;
      continue;
    }
    if (op.kind == OPERAND_ERROR)
      break;
    int priority, flags;
    if (op.kind == CPP_EOF) {
      priority = 0;
      flags = 0;
    } else if ((op.kind == CPP_PLUS || op.kind == CPP_MINUS) && (p.top->flags & HAS_VALUE)) {
      // With a left value present the sign is binary; the table's entry for "+" and "-" describes
      // only the unary form.
      priority = 30;
      flags = 0;
    } else {
      if (op.kind == CPP_NOT && lex_count == 1)
        leading_not = true;
      priority = if_operator_table[op.kind] >> 8;
      flags = if_operator_table[op.kind] & 0xff;
    }
    int done = process_operator(&p, (int) op.kind, priority, flags, leading_not, lex_count,
                                &value);
    if (done == 1)
      goto finish;
    if (done < 0)
      break;
  }
  // Errors arrive here, already reported, and make the condition false.
  value = 0;
finish:
  if (p.stack != p.local)
    free(p.stack);
  return value;
}
