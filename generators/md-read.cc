/* generators/md-read.cc: the reader of the description files: lines and
   blocks, table rows, insn-code entries with their operand records, the
   RTL notation of templates and generators, and conditions. */
#include "generators/md.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

/* The rtx codes and machine modes, without rtl/rtl.h: that includes a
   header this generator writes. */
#include "rtl/rtl-codes.h"
#include "tree/tree.h"

namespace {

struct code_info {
  const char *enum_name, *name, *format;
  char cls;
};
// Built from the RTX_CODES list, one row per entry in list order. The position in this table is
// the code number that md_code_by_name returns and the accessors below take; they do not check its
// range.
const code_info code_table[] = {
#define X(code, name, format, cls) {#code, name, format, cls},
  RTX_CODES(X)
#undef X
};
constexpr int n_codes = sizeof code_table / sizeof code_table[0];

}  // namespace

int md_code_count(void) { return n_codes; }
const char *md_code_name(int code) { return code_table[code].name; }
const char *md_code_enum(int code) { return code_table[code].enum_name; }
const char *md_code_format(int code) { return code_table[code].format; }
char md_code_class(int code) { return code_table[code].cls; }

int md_code_by_name(const std::string &name)
{
  for (int i = 0; i < n_codes; i++)
    if (name == code_table[i].name)
      return i;
  return -1;
}

// Returns the mode's index in mode_table, or -1 for an unknown name. Mode 0 is a valid answer, so
// callers must test for a negative result and not for zero.
int md_mode_by_name(const std::string &name)
{
  for (int i = 0; i < MAX_MACHINE_MODE; i++)
    if (name == mode_table[i].name)
      return i;
  return -1;
}

const char *md_mode_name(int mode) { return mode_table[mode].name; }
int md_mode_class(int mode) { return mode_table[mode].mclass; }
int md_mode_count(void)
{
  return MAX_MACHINE_MODE;
}

/* The mode classes by the names conditions give them, with their
   enumerators in the generated code. */
static const struct {
  const char *name;
  int value;
  const char *enumerator;
} mode_class_names[] = {
    {"integer", MODE_CLASS_INT, "MODE_CLASS_INT"},
    {"float", MODE_CLASS_FLOAT, "MODE_CLASS_FLOAT"},
    {"complex float", MODE_CLASS_COMPLEX_FLOAT, "MODE_CLASS_COMPLEX_FLOAT"},
    {"vector float", MODE_CLASS_VECTOR_FLOAT, "MODE_CLASS_VECTOR_FLOAT"},
    {"complex integer", MODE_CLASS_COMPLEX_INT, "MODE_CLASS_COMPLEX_INT"},
    {"vector integer", MODE_CLASS_VECTOR_INT, "MODE_CLASS_VECTOR_INT"},
    {"cc", MODE_CLASS_CC, "MODE_CLASS_CC"},
};

int md_mode_class_by_name(const std::string &name)
{
  for (auto &x : mode_class_names)
    if (name == x.name)
      return x.value;
  return -1;
}

// The way back from a class value to the text put into generated code. Null means the class has no
// row in mode_class_names, so the caller must test for it.
const char *md_mode_class_enumerator(int mode_class)
{
  for (auto &x : mode_class_names)
    if (mode_class == x.value)
      return x.enumerator;
  return nullptr;
}

/* ---- nodes: held for the whole run (the description is read once) ---- */

namespace {

// The pool owns the nodes and the trees hold plain pointers, which nobody deletes. Each node is
// allocated on its own, so its address stays valid when the vector grows. Nodes from a parse that
// failed stay in the pool as well. A fresh node stands for "_", which matches anything.
md_expr *new_expr()
{
  static std::vector<std::unique_ptr<md_expr>> pool;
  pool.push_back(std::make_unique<md_expr>());
  return pool.back().get();
}

md_cond *new_cond()
{
  static std::vector<std::unique_ptr<md_cond>> pool;
  pool.push_back(std::make_unique<md_cond>());
  return pool.back().get();
}

}  // namespace

/* ---- tokens of the RTL notation ---- */

namespace {

// A recursive descent parser over one text, with p as the next unread position. s is a reference,
// so the text must outlive the reader. d may be null; then predicate names are kept as written and
// unspecs must be numbers.
struct rtl_reader {
  const std::string &s;
  size_t p = 0;
  const md_description *d;
  std::string error;
  explicit rtl_reader(const std::string &text, const md_description *desc) : s(text), d(desc) {}

  void skip_space()
  {
    while (p < s.size() && isspace((unsigned char) s[p]))
      p++;
  }
  // Keeps the first message only, since that is the one nearest the cause; callers further up may
  // fail again while unwinding. Columns count from 1. The false result lets bool methods return it
  // directly, while node methods follow it with nullptr.
  bool fail(const std::string &message)
  {
    if (error.empty())
      error = message + " at column " + std::to_string(p + 1);
    return false;
  }
  static bool word_char(char c)
  {
    return isalnum((unsigned char) c) || c == '_' || c == '*' || c == '%' || c == '<'
           || c == '>' || c == '.' || c == '-' || c == '+';
  }
  /* A word: identifiers, numbers, %n, <%n>; "st(1)" counts as one word. */
  std::string word()
  {
    skip_space();
    size_t start = p;
    while (p < s.size() && word_char(s[p]))
      p++;
    std::string w = s.substr(start, p - start);
    // An opening bracket is not a word character, so without this step "st(1)" would end at "st"
    // and name register 8 in place of 9. Just one digit between the brackets is accepted.
    if (w == "st" && p + 2 < s.size() && s[p] == '(' && isdigit((unsigned char) s[p + 1])
        && s[p + 2] == ')') {
      w += s.substr(p, 3);
      p += 3;
    }
    return w;
  }
  bool peek(char c)
  {
    skip_space();
    return p < s.size() && s[p] == c;
  }
  bool take(char c)
  {
    if (!peek(c))
      return false;
    p++;
    return true;
  }
  /* ":MODE" after a code or operand, when present. */
  bool mode_suffix(int *mode, int *mode_of_slot = nullptr)
  {
    *mode = MD_NO_MODE;
    // The colon must touch the word before it, as no space is skipped here. With mode_of_slot
    // given, ":mode(op2)" stores 2 there and leaves *mode as MD_NO_MODE; the 7 is the length of
    // "mode(op". Without a suffix the call succeeds and *mode is MD_NO_MODE.
    if (p < s.size() && s[p] == ':') {
      p++;
      if (mode_of_slot && s.compare(p, 7, "mode(op") == 0) {
        size_t close = s.find(')', p);
        if (close == std::string::npos)
          return fail("bad mode(opN)");
        *mode_of_slot = atoi(s.c_str() + p + 7);
        p = close + 1;
        return true;
      }
      std::string m;
      while (p < s.size() && isalnum((unsigned char) s[p]))
        m += s[p++];
      *mode = md_mode_by_name(m);
      if (*mode < 0)
        return fail("unknown mode '" + m + "'");
    }
    return true;
  }
  std::string full_predicate(const std::string &w)
  {
    if (d) {
      auto it = d->short_predicates.find(w);
      if (it != d->short_predicates.end())
        return it->second;
    }
    return w;
  }

  // "op12" gives 12. A bare "op", or a word such as "op1x", is not an operand and is left for the
  // caller to judge.
  static bool operand_word(const std::string &w, int *n)
  {
    if (w.size() < 3 || w.compare(0, 2, "op") != 0)
      return false;
    for (size_t i = 2; i < w.size(); i++)
      if (!isdigit((unsigned char) w[i]))
        return false;
    *n = atoi(w.c_str() + 2);
    return true;
  }

  md_expr *expr();
  md_expr *parenthesised();
  bool kids_by_format(md_expr *e, const char *format);
  md_expr *field(char letter);
  md_expr *unspec_number(bool is_volatile);
};

// Takes an optional sign and then digits only, so a lone "-" or "12a" is refused. *v is written
// only on success.
bool parse_int(const std::string &w, int64_t *v)
{
  if (w.empty())
    return false;
  size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  if (i == w.size())
    return false;
  for (size_t j = i; j < w.size(); j++)
    if (!isdigit((unsigned char) w[j]))
      return false;
  *v = strtoll(w.c_str(), nullptr, 10);
  return true;
}

/* Hard register names of the generator tables. */
int register_by_name(const std::string &w)
{
  // The position in this list is the register number, so the order is fixed: "bx" gives 3. The
  // stack registers continue it, with "st" as 8 and "st(3)" as 11, and "mm2" gives 31.
  static const char *const names[] = {"ax", "dx", "cx", "bx", "si", "di", "bp", "sp"};
  for (int i = 0; i < 8; i++)
    if (w == names[i])
      return i;
  if (w == "st")
    return 8;
  if (w.size() == 5 && w.compare(0, 3, "st(") == 0 && w[3] >= '1' && w[3] <= '7')
    return 8 + (w[3] - '0');
  if (w == "flags")
    return 17;
  if (w == "fpsr")
    return 18;
  if (w == "dirflag")
    return 19;
  if (w.size() == 3 && w.compare(0, 2, "mm") == 0 && w[2] >= '0' && w[2] <= '7')
    return 29 + (w[2] - '0');
  return -1;
}

// Reads one field according to its format letter: a vector, an integer, a string, or for other
// letters an expression. "_" gives a node that matches anything in each case. Null means failure,
// with error set.
md_expr *rtl_reader::field(char letter)
{
  skip_space();
  if (p >= s.size())
    return fail("unexpected end"), nullptr;
  if (letter == 'E' || letter == 'V') {
    if (peek('_')) {
      p++;
      return new_expr();
    }
    if (!take('['))
      return fail("expected '['"), nullptr;
    md_expr *v = new_expr();
    v->kind = MDX_VECTOR;
    // take skips blanks before it looks, so reaching the end of the text here means the bracket
    // was never closed. The test also keeps the loop from asking for elements past the end.
    while (!take(']')) {
      if (p >= s.size())
        return fail("unterminated vector"), nullptr;
      md_expr *k = expr();
      if (!k)
        return nullptr;
      v->kids.push_back(k);
    }
    return v;
  }
  if (letter == 'i' || letter == 'n' || letter == 'w') {
    std::string w = word();
    md_expr *e = new_expr();
    if (w == "_")
      return e;
    if (!parse_int(w, &e->value))
      return fail("expected an integer, found '" + w + "'"), nullptr;
    e->kind = MDX_INT;
    return e;
  }
  if (letter == 's' || letter == 'S' || letter == 'T') {
    if (take('"')) {
      md_expr *e = new_expr();
      e->kind = MDX_STRING;
      while (p < s.size() && s[p] != '"')
        e->text += s[p++];
      if (p >= s.size())
        return fail("unterminated string"), nullptr;
      p++;
      return e;
    }
    std::string w = word();
    if (w != "_")
      return fail("expected a string"), nullptr;
    return new_expr();
  }
  return expr();
}

/* An unspec's selector: a name of the description's @unspecs table; a
   number only where no table was read (the parser alone). */
md_expr *rtl_reader::unspec_number(bool is_volatile)
{
  std::string w = word();
  md_expr *e = new_expr();
  if (w == "_")
    return e;
  bool have_table = d && !d->unspecs.empty();
  // Once a table has been read, only its names are accepted and a number is refused, so @unspecs
  // must come before the templates that use it. The same name may stand for one number as an
  // unspec and another as an unspec_volatile, hence the test of both.
  if (have_table) {
    for (const md_unspec &u : d->unspecs)
      if (u.is_volatile == is_volatile && u.name == w) {
        e->kind = MDX_INT;
        e->value = u.number;
        return e;
      }
    return fail(std::string("'") + w + "' is not an " + (is_volatile ? "unspec_volatile" : "unspec")
                + " name of @unspecs"),
           nullptr;
  }
  if (!parse_int(w, &e->value))
    return fail("expected an unspec number, found '" + w + "' (no @unspecs table read before)"),
           nullptr;
  e->kind = MDX_INT;
  return e;
}

bool rtl_reader::kids_by_format(md_expr *e, const char *format)
{
  // Kid i must always belong to format letter i, because the matching code pairs kids with fields
  // by index. A '0' field therefore gets a placeholder node without reading any text. An early ')'
  // ends the loop, and the fill below decides whether the rest could be left out.
  for (const char *f = format; *f; f++) {
    skip_space();
    if (peek(')'))
      break;
    if (*f == '0') {
      e->kids.push_back(new_expr());
      continue;
    }
    std::string code = md_code_name(e->code);
    // The second field of an unspec or unspec_volatile is its selector, which is looked up by
    // name; all other integer fields go through field.
    md_expr *k = f - format == 1 && *f == 'i' && (code == "unspec" || code == "unspec_volatile")
                     ? unspec_number(code == "unspec_volatile")
                     : field(*f);
    if (!k)
      return false;
    e->kids.push_back(k);
  }
  if (!take(')'))
    return fail(std::string("too many operands for ") + md_code_name(e->code));
  /* Only fields that hold nothing ('0') may be left unwritten. */
  while (e->kids.size() < strlen(format)) {
    if (format[e->kids.size()] != '0')
      return fail(std::string("too few operands for ") + md_code_name(e->code));
    e->kids.push_back(new_expr());
  }
  return true;
}

// Called after '(' has been taken, and takes the matching ')'. The head word picks the form:
// "dup", then opN for an operator, then <%N>, and last an rtx code name. The names must be tried
// in this order, as an unknown code is an error.
md_expr *rtl_reader::parenthesised()
{
  std::string head = word();
  md_expr *e = new_expr();
  int n;
  if (head == "dup") {
    int64_t v;
    if (!parse_int(word(), &v) || !take(')'))
      return fail("bad (dup N)"), nullptr;
    e->kind = MDX_DUP;
    e->slot = (int) v;
    return e;
  }
  if (operand_word(head, &n)) {
    e->kind = MDX_OPERATOR;
    e->slot = n;
    if (!mode_suffix(&e->mode, &e->mode_of_slot))
      return nullptr;
    std::string pred = word();
    if (pred.empty())
      return fail("operator without predicate"), nullptr;
    // "any" is stored as an empty predicate, which the generated matcher takes to mean that no
    // predicate is called. Other names go through the short-name table first.
    e->predicate = pred == "any" ? "" : full_predicate(pred);
    while (!take(')')) {
      if (p >= s.size())
        return fail("unterminated operator"), nullptr;
      md_expr *k = expr();
      if (!k)
        return nullptr;
      e->kids.push_back(k);
    }
    return e;
  }
  // "<%1>" is four characters, the shortest form allowed. atoi starts after "<%" and stops at ">",
  // giving slot 1.
  if (head.size() > 3 && head[0] == '<' && head[1] == '%' && head.back() == '>') {
    e->kind = MDX_ARG_CODE;
    e->slot = atoi(head.c_str() + 2);
    if (!mode_suffix(&e->mode))
      return nullptr;
    while (!take(')')) {
      if (p >= s.size())
        return fail("unterminated expression"), nullptr;
      md_expr *k = expr();
      if (!k)
        return nullptr;
      e->kids.push_back(k);
    }
    return e;
  }
  int code = md_code_by_name(head);
  if (code < 0)
    return fail("unknown rtx code '" + head + "'"), nullptr;
  e->kind = MDX_RTX;
  e->code = code;
  if (!mode_suffix(&e->mode))
    return nullptr;
  // A register is written by name or by number, so its first field cannot go through field, which
  // knows only numbers. Both become the same integer node: (reg cx) and (reg 2) give equal kids.
  // The added placeholder stands for a second field that is not written.
  if (code == md_code_by_name("reg")) {
    std::string w = word();
    md_expr *k = new_expr();
    k->kind = MDX_INT;
    int r = register_by_name(w);
    if (r >= 0)
      k->value = r;
    else if (!parse_int(w, &k->value))
      return fail("bad register '" + w + "'"), nullptr;
    e->kids.push_back(k);
    e->kids.push_back(new_expr());
    if (!take(')'))
      return fail("bad (reg ...)"), nullptr;
    return e;
  }
  if (!kids_by_format(e, md_code_format(code)))
    return nullptr;
  return e;
}

// Reads one expression: a bracketed form, "_", an argument such as %1, or an operand with its
// predicate. The predicate is required, so "op0:SI" alone fails and "op0:SI any" is the way to
// accept any rtx of that mode field.
md_expr *rtl_reader::expr()
{
  skip_space();
  if (take('('))
    return parenthesised();
  if (peek('['))
    return fail("a vector where an expression belongs"), nullptr;
  std::string w = word();
  md_expr *e = new_expr();
  int n;
  if (w == "_")
    return e;
  if (w.size() >= 2 && w[0] == '%') {
    e->kind = MDX_ARG;
    e->slot = atoi(w.c_str() + 1);
    return e;
  }
  if (operand_word(w, &n)) {
    e->kind = MDX_OPERAND;
    e->slot = n;
    if (!mode_suffix(&e->mode, &e->mode_of_slot))
      return nullptr;
    std::string pred = word();
    if (pred.empty())
      return fail("operand without predicate"), nullptr;
    e->predicate = pred == "any" ? "" : full_predicate(pred);
    return e;
  }
  return fail(w.empty() ? "expected an expression" : "unexpected '" + w + "'"), nullptr;
}

}  // namespace

md_expr *md_parse_rtl(const std::string &text, const md_description *d, std::string *error)
{
  rtl_reader r(text, d);
  md_expr *e = r.expr();
  if (e) {
    r.skip_space();
    // Text left over after a whole expression is an error, so "(dup 1) x" is refused and not cut
    // short. The tree is dropped only as a result; its nodes stay in the pool.
    if (r.p != text.size()) {
      r.fail("text after the expression");
      e = nullptr;
    }
  }
  if (!e && error)
    *error = r.error;
  return e;
}

std::string md_expr_text(const md_expr *e)
{
  std::string out;
  auto mode = [&](int m) {
    if (m != MD_NO_MODE)
      out += std::string(":") + md_mode_name(m);
  };
  switch (e->kind) {
  case MDX_SKIP: return "_";
  case MDX_INT: return std::to_string(e->value);
  case MDX_STRING: return "\"" + e->text + "\"";
  case MDX_DUP: return "(dup " + std::to_string(e->slot) + ")";
  case MDX_ARG: return "%" + std::to_string(e->slot);
  case MDX_OPERAND:
    out = "op" + std::to_string(e->slot);
    mode(e->mode);
    if (e->mode_of_slot >= 0)
      out += ":mode(op" + std::to_string(e->mode_of_slot) + ")";
    return out + " " + (e->predicate.empty() ? "any" : e->predicate);
  case MDX_VECTOR:
    out = "[";
    for (size_t i = 0; i < e->kids.size(); i++)
      out += (i ? " " : "") + md_expr_text(e->kids[i]);
    return out + "]";
  case MDX_OPERATOR:
    out = "(op" + std::to_string(e->slot);
    mode(e->mode);
    out += " " + (e->predicate.empty() ? std::string("any") : e->predicate);
    break;
  case MDX_ARG_CODE:
    out = "(<%" + std::to_string(e->slot) + ">";
    mode(e->mode);
    break;
  case MDX_RTX:
    out = std::string("(") + md_code_name(e->code);
    mode(e->mode);
    break;
  }
  size_t n = e->kids.size();
  // Trailing placeholders are left out only where the format has '0', since those are the fields
  // kids_by_format fills in when they are unwritten. A trailing "_" in another field must be
  // printed, or the text would have too few operands.
  while (n > 0 && e->kind == MDX_RTX && e->kids[n - 1]->kind == MDX_SKIP
         && md_code_format(e->code)[n - 1] == '0')
    n--;
  for (size_t i = 0; i < n; i++)
    out += " " + md_expr_text(e->kids[i]);
  return out + ")";
}

/* ---- conditions ---- */

namespace {

// Conditions are first split into tokens and then parsed by one method per level, loosest first:
// or, and, not, comparison, sum, primary. Thus "a or b and not c == 1" becomes a or (b and (not (c
// == 1))).
struct cond_reader {
  std::vector<std::string> toks;
  size_t p = 0;
  std::string error;

  bool tokenize(const std::string &s)
  {
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      if (isspace((unsigned char) c)) {
        i++;
      } else if (isalnum((unsigned char) c) || c == '_') {
        size_t j = i;
        // Signs are not part of a word here, unlike in rtl_reader, so "x-1" gives three tokens and
        // a negative number is put together later, in primary.
        while (j < s.size() && (isalnum((unsigned char) s[j]) || s[j] == '_'))
          j++;
        toks.push_back(s.substr(i, j - i));
        i = j;
      } else if ((c == '=' || c == '!' || c == '<' || c == '>') && i + 1 < s.size()
                 && s[i + 1] == '=') {
        toks.push_back(s.substr(i, 2));
        i += 2;
      } else if (strchr("(){},<>+-*", c)) {
        toks.push_back(std::string(1, c));
        i++;
      } else {
        error = std::string("unexpected character '") + c + "'";
        return false;
      }
    }
    return true;
  }
  // Past the last token this gives an empty string, which equals no token, so take can be called
  // at the end without a separate test.
  const std::string &peek() const
  {
    static const std::string end;
    return p < toks.size() ? toks[p] : end;
  }
  bool take(const char *t)
  {
    if (peek() == t) {
      p++;
      return true;
    }
    return false;
  }
  md_cond *fail(const std::string &m)
  {
    if (error.empty())
      error = m + (p < toks.size() ? " at '" + toks[p] + "'" : " at the end");
    return nullptr;
  }
  md_cond *node(md_cond_kind k, md_cond *a = nullptr, md_cond *b = nullptr)
  {
    md_cond *c = new_cond();
    c->kind = k;
    if (a)
      c->kids.push_back(a);
    if (b)
      c->kids.push_back(b);
    return c;
  }

  md_cond *disjunction()
  {
    md_cond *a = conjunction();
    while (a && take("or")) {
      md_cond *b = conjunction();
      if (!b)
        return nullptr;
      // The tree built so far becomes the left kid, so "a or b or c" is (a or b) or c, two nodes
      // of two kids each.
      a = node(MDC_OR, a, b);
    }
    return a;
  }
  md_cond *conjunction()
  {
    md_cond *a = negation();
    while (a && take("and")) {
      md_cond *b = negation();
      if (!b)
        return nullptr;
      a = node(MDC_AND, a, b);
    }
    return a;
  }
  md_cond *negation()
  {
    /* "not" directly before ',' or ')' is the rtx code, a call's argument. */
    bool code_word = p + 1 < toks.size() && (toks[p + 1] == "," || toks[p + 1] == ")");
    // In "f(x, not)" the last word is followed by ')', so it stays a plain word for primary to
    // read. Elsewhere "not" negates all of the comparison after it, and "not not a" nests.
    if (!code_word && take("not")) {
      md_cond *a = negation();
      return a ? node(MDC_NOT, a) : nullptr;
    }
    return comparison();
  }
  md_cond *comparison()
  {
    md_cond *a = sum();
    if (!a)
      return nullptr;
    if (take("in")) {
      if (!take("{"))
        return fail("expected '{'");
      md_cond *c = node(MDC_IN, a);
      std::string item;
      while (!take("}")) {
        if (p >= toks.size())
          return fail("unterminated set");
        if (take(",")) {
          c->set.push_back(item);
          item.clear();
          continue;
        }
        // Words between commas are joined by one blank, so {integer, complex float} gives the two
        // items "integer" and "complex float". This lets a set hold names of several words, such
        // as the mode classes.
        item += (item.empty() ? "" : " ") + toks[p++];
      }
      if (!item.empty())
        c->set.push_back(item);
      return c;
    }
    static const char *const ops[] = {"==", "!=", "<=", ">=", "<", ">"};
    // Tokens are compared whole, so "<" cannot take half of "<=". One comparison is read at most:
    // in "a < b < c" the second "<" stays unread, and md_parse_condition reports it as leftover
    // text.
    for (const char *op : ops)
      if (take(op)) {
        md_cond *b = sum();
        if (!b)
          return nullptr;
        md_cond *c = node(MDC_COMPARE, a, b);
        c->name = op;
        return c;
      }
    return a;
  }
  md_cond *sum()
  {
    md_cond *a = primary();
    while (a && (peek() == "+" || peek() == "-" || peek() == "*")) {
      std::string op = toks[p++];
      md_cond *b = primary();
      if (!b)
        return nullptr;
      // The three operators share one level and group from the left, so 8 - 2 - 1 is (8 - 2) - 1.
      a = node(MDC_ARITH, a, b);
      a->name = op;
    }
    return a;
  }
  md_cond *primary()
  {
    if (take("(")) {
      md_cond *a = disjunction();
      if (a && !take(")"))
        return fail("expected ')'");
      return a;
    }
    if (take("-")) {
      // A minus sign at the start of an operand is allowed only before a number, which is negated
      // in place; "-x" is an error.
      md_cond *c = primary();
      if (!c || c->kind != MDC_NUMBER)
        return fail("expected a number after '-'");
      c->number = -c->number;
      return c;
    }
    if (p >= toks.size())
      return fail("expected an operand");
    std::string w = toks[p];
    if (!isalnum((unsigned char) w[0]) && w[0] != '_')
      return fail("unexpected");
    p++;
    int64_t v;
    if (parse_int(w, &v)) {
      md_cond *c = node(MDC_NUMBER);
      c->number = v;
      return c;
    }
    // A word directly followed by '(' is a call. Each argument is a full condition read by
    // disjunction, so arguments may contain comparisons and further calls.
    if (take("(")) {
      md_cond *c = node(MDC_CALL);
      c->name = w;
      if (take(")"))
        return c;
      do {
        md_cond *a = disjunction();
        if (!a)
          return nullptr;
        c->kids.push_back(a);
      } while (take(","));
      if (!take(")"))
        return fail("expected ')'");
      return c;
    }
    md_cond *c = node(MDC_WORD);
    c->name = w;
    return c;
  }
};

}  // namespace

md_cond *md_parse_condition(const std::string &text, std::string *error)
{
  cond_reader r;
  std::string t = text;
  while (!t.empty() && isspace((unsigned char) t.back()))
    t.pop_back();
  // These spellings are recognised only as the whole text. Inside a longer condition "none" and
  // "false" are ordinary words, and "-" is an operator. The result is a node in each case, so null
  // always means an error.
  if (t.empty() || t == "none" || t == "-")
    return r.node(MDC_TRUE);
  if (t == "false")
    return r.node(MDC_FALSE);
  if (!r.tokenize(t)) {
    if (error)
      *error = r.error;
    return nullptr;
  }
  md_cond *c = r.disjunction();
  if (c && r.p != r.toks.size()) {
    r.fail("text after the condition");
    c = nullptr;
  }
  if (!c && error)
    *error = r.error;
  return c;
}
