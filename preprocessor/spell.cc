/* preprocessor/spell.cc: token spellings, token comparison, the blank
   needed between printed tokens, escapes and character constants. */
#include "preprocessor/preprocessor.h"
#include "preprocessor/internal.h"

#include <cctype>

// Built from the same list as the token kinds, so a kind is its own index. The category tells the
// functions below which member of val holds the spelling.
const token_kind_entry token_kind_table[CPP_TOKEN_KIND_COUNT] = {
#define X(kind, category, spelling) {category, spelling},
  CPP_TOKEN_KINDS(X)
#undef X
};

/* Digraph spellings of the kinds from CPP_HASH to CPP_CLOSE_BRACE. */
static const char *const digraph_spellings[] = {"%:", "%:%:", "<:", ":>", "<%", "%>"};

// The digraph table starts at CPP_HASH, so TF_DIGRAPH may be set only on the six kinds it covers.
// Callers read up to a null byte, so an operator name's identifier text must end in one.
static const char *operator_spelling_of(const preprocessor_token *t)
{
  if (t->flags & TF_DIGRAPH)
    return digraph_spellings[t->kind - CPP_HASH];
  if (t->flags & TF_OPERATOR_NAME)
    return (const char *) t->val.node->entry.text;
  return token_kind_table[t->kind].spelling;
}

/* Tokens spelled by an identifier (names and C++ operator names) are as
   long as the identifier, not as their kind's text. */
size_t token_spelling_bound(const preprocessor_token *t)
{
  // The 5 spare bytes cover an L, two quotes and the null byte: L"ab" needs 6 and gets 7. They
  // also just hold the digraph %:%: with its null byte.
  if (t->kind == CPP_NAME || (t->flags & TF_OPERATOR_NAME))
    return t->val.node->entry.length + 5;
  switch (token_kind_table[t->kind].category) {
  case SPELL_TEXT:
  case SPELL_QUOTED:
    return t->val.str.length + 5;
  default:
    return 5;
  }
}

const char *cpp_token_kind_name(int kind)
{
  return token_kind_table[kind].spelling;
}

static unsigned char *copy_out(unsigned char *p, const void *s, size_t n)
{
  memcpy(p, s, n);
  return p + n;
}

// An open character of 0 tells the caller that the kind is not a quoted one.
static void quote_chars(int kind, char *open, char *close, bool *wide)
{
  *wide = kind == CPP_WCHAR || kind == CPP_WSTRING;
  switch (kind) {
  case CPP_CHAR: case CPP_WCHAR: *open = *close = '\''; break;
  case CPP_STRING: case CPP_WSTRING: *open = *close = '"'; break;
  case CPP_HEADER_NAME: *open = '<'; *close = '>'; break;
  default: *open = *close = 0; break;
  }
}

// Writes no null byte and checks no size, so the caller must provide token_spelling_bound bytes.
// The result points just past the last byte written, or is p itself if the token cannot be
// spelled.
unsigned char *spell_token_into(preprocessor_reader *r, const preprocessor_token *t,
                                unsigned char *p)
{
  switch (token_kind_table[t->kind].category) {
  case SPELL_OPERATOR:
    /* A few bytes: a byte loop beats measuring and copying them. */
    for (const char *s = operator_spelling_of(t); *s; s++)
      *p++ = (unsigned char) *s;
    return p;
  case SPELL_CHAR:
    *p++ = t->val.c;
    return p;
  case SPELL_IDENT:
    return copy_out(p, t->val.node->entry.text, t->val.node->entry.length);
  case SPELL_TEXT:
    return copy_out(p, t->val.str.text, t->val.str.length);
  case SPELL_QUOTED: {
    char open, close;
    bool wide;
    quote_chars(t->kind, &open, &close, &wide);
    if (!open) {
      cpp_report_internal(r, "unknown string token %s\n", token_kind_table[t->kind].spelling);
      return p;
    }
    if (wide)
      *p++ = 'L';
    *p++ = (unsigned char) open;
    p = copy_out(p, t->val.str.text, t->val.str.length);
    // An unterminated literal had no closing quote in the source, so none is made up.
    if (!(t->flags & TF_UNTERMINATED))
      *p++ = (unsigned char) close;
    return p;
  }
  default:
    cpp_report_internal(r, "unspellable token %s", token_kind_table[t->kind].spelling);
    return p;
  }
}

unsigned char *cpp_token_to_string(preprocessor_reader *r, const preprocessor_token *t)
{
  unsigned char *start = text_pool_alloc(r, token_spelling_bound(t));
  unsigned char *end = spell_token_into(r, t, start);
  *end = 0;
  return start;
}

// Must stay in step with spell_token_into, which has the same cases. There is no reader to report
// through here, so a bad quoted kind goes to stderr and other unspellable tokens print nothing.
void write_token(const preprocessor_token *t, FILE *stream)
{
  switch (token_kind_table[t->kind].category) {
  case SPELL_OPERATOR:
    fputs(operator_spelling_of(t), stream);
    break;
  case SPELL_CHAR:
    putc(t->val.c, stream);
    break;
  case SPELL_IDENT:
    fwrite(t->val.node->entry.text, 1, t->val.node->entry.length, stream);
    break;
  case SPELL_TEXT:
    fwrite(t->val.str.text, 1, t->val.str.length, stream);
    break;
  case SPELL_QUOTED: {
    char open, close;
    bool wide;
    quote_chars(t->kind, &open, &close, &wide);
    if (!open) {
      fprintf(stderr, "impossible STRING token %s\n", token_kind_table[t->kind].spelling);
      break;
    }
    if (wide)
      putc('L', stream);
    putc(open, stream);
    fwrite(t->val.str.text, 1, t->val.str.length, stream);
    if (!(t->flags & TF_UNTERMINATED))
      putc(close, stream);
    break;
  }
  default:
    break;
  }
}

bool tokens_equal_p(const preprocessor_token *a, const preprocessor_token *b)
{
  // Flags are compared whole, so spacing and spelling count: a + with TF_SPACE_BEFORE differs from
  // one without, and <: differs from [.
  if (a->kind != b->kind || a->flags != b->flags)
    return false;
  switch (token_kind_table[a->kind].category) {
  case SPELL_CHAR:
    return a->val.c == b->val.c;
  case SPELL_IDENT:
    // Comparing pointers is enough because a name has one node in the identifier table.
    return a->val.node == b->val.node;
  case SPELL_TEXT:
  case SPELL_QUOTED:
    return a->val.str.length == b->val.str.length
           && !memcmp(a->val.str.text, b->val.str.text, a->val.str.length);
  default:
    // Macro arguments have no spelling to compare, so their position decides.
    if (a->kind == CPP_MACRO_ARG)
      return a->val.arg_index == b->val.arg_index;
    if (a->flags & TF_OPERATOR_NAME)
      return a->val.node == b->val.node;
    return true;
  }
}

// Tells whether a and b, printed side by side, could be read back as something else. The first
// character of b usually settles it.
bool tokens_need_space_p(preprocessor_reader *r, const preprocessor_token *a,
                         const preprocessor_token *b)
{
  // An operator name such as "and" is made of letters, so it runs into its neighbours the way a
  // name does.
  int ak = a->flags & TF_OPERATOR_NAME ? CPP_NAME : a->kind;
  int bk = b->flags & TF_OPERATOR_NAME ? CPP_NAME : b->kind;
  // Stays 0 when b is not spelled as an operator, so the character tests below fail for it.
  int c = 0;
  if (token_kind_table[bk].category == SPELL_OPERATOR)
    c = operator_spelling_of(b)[0];
  // This relies on the order of the kinds: those up to CPP_MAX are taken to merge with a following
  // =, as > and = would become >=.
  if (ak <= CPP_MAX && c == '=')
    return true;
  switch (ak) {
  case CPP_GREATER: return c == '>' || c == '?';
  // The % and : cases avoid digraphs: < directly before :: would begin with <:, which reads as [.
  case CPP_LESS: return c == '<' || c == '?' || c == '%' || c == ':';
  case CPP_PLUS: return c == '+';
  case CPP_MINUS: return c == '-' || c == '>';
  // Either pair would open a comment.
  case CPP_DIV: return c == '/' || c == '*';
  case CPP_MOD: return c == ':' || c == '>';
  case CPP_COLON: return c == ':' || c == '>';
  case CPP_AND: return c == '&';
  case CPP_OR: return c == '|';
  case CPP_DEREF: return c == '*';
  case CPP_DOT: return c == '.' || c == '%' || bk == CPP_NUMBER;
  case CPP_HASH: return c == '#' || c == '%';
  case CPP_NAME:
    // A name before a quote needs the blank because L followed by 'a' would turn into a wide
    // constant.
    return bk == CPP_NAME || bk == CPP_CHAR || bk == CPP_STRING
           || (bk == CPP_NUMBER
               && identifier_chars_p(r, b->val.str.text, b->val.str.length));
  case CPP_NUMBER:
    // Preprocessing numbers take in letters, dots and signs after an exponent, so 1e followed by +
    // would become the single number 1e+.
    return bk == CPP_NUMBER || bk == CPP_NAME || c == '.' || c == '+' || c == '-';
  case CPP_OTHER:
    return r->opts.objc_mode && a->val.c == '@' && (bk == CPP_NAME || bk == CPP_STRING);
  default:
    return false;
  }
}

// Prints up to the end-of-input token, with a blank wherever the source had white space. A blank
// before the first token is dropped, because the flag is looked at only for the tokens fetched
// after it.
void write_line_tokens(preprocessor_reader *r, FILE *stream)
{
  const preprocessor_token *t = cpp_next_token(r);
  while (t->kind != CPP_EOF) {
    write_token(t, stream);
    t = cpp_next_token(r);
    if (t->flags & TF_SPACE_BEFORE)
      putc(' ', stream);
  }
  putc('\n', stream);
}

// The caller must have checked for a hex digit, as the decoders here do with isxdigit; anything
// else ends in support_check_failed.
int hex_value_of(int c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  support_check_failed("spell");
}

static void unknown_escape(preprocessor_reader *r, int c)
{
  // A character that cannot be shown is given in octal, so a tab appears as \011.
  if (isgraph(c))
    cpp_report_pedwarn(r, "unknown escape sequence '\\%c'", c);
  else
    cpp_report_pedwarn(r, "unknown escape sequence: '\\%03o'", c);
}

static uint32_t decode_ucn(preprocessor_reader *r, const unsigned char **pp,
                           const unsigned char *limit, int c)
{
  const unsigned char *p = *pp;
  int length = c == 'u' ? 4 : 8;
  uint32_t value = 0;
  // With too few characters left, the rest of the literal is skipped and the value is 0.
  if (limit - p < length) {
    cpp_report_error(r, "incomplete universal-character-name");
    *pp = limit;
    return 0;
  }
  int i;
  for (i = 0; i < length; i++, p++) {
    if (!isxdigit(*p)) {
      cpp_report_error(r, "non-hex digit '%c' in universal-character-name", *p);
      // The pointer stays on the bad character, which is then read as an ordinary one, and the
      // digits so far form the value.
      break;
    }
    value = (value << 4) + hex_value_of(*p);
  }
  // Skipped after a bad digit, so one mistake gives one error. Below 0xa0 only $, @ and ` pass;
  // surrogates and values with the top bit set are refused. The value is returned even then.
  if (i == length
      && ((value < 0xa0 && value != 0x24 && value != 0x40 && value != 0x60)
          || (value & 0x80000000u) || (value >= 0xd800 && value <= 0xdfff)))
    cpp_report_error(r, "universal-character-name out of range");
  *pp = p;
  return value;
}

// On entry *pp points after the backslash, and on return past the whole escape. The mask holds the
// bits of the target character: with 0xff, values above 255 are reported.
uint32_t cpp_decode_escape(preprocessor_reader *r, const unsigned char **pp,
                           const unsigned char *limit, uint32_t mask, int traditional)
{
  const unsigned char *p = *pp;
  int c = *p++;
  uint32_t value = (uint32_t) c;
  switch (c) {
  case '"': case '\'': case '?': case '\\':
    break;
  case '%': case '(': case '[': case '{':
    if (r->opts.pedantic_mode)
      unknown_escape(r, c);
    break;
  case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
    value = (uint32_t) (c - '0');
    // Takes at most three digits: \101 gives 65, and \1234 leaves the 4 for the next character.
    // \400 is 256, which a mask of 0xff reports and cuts to 0.
    for (int n = 1; n < 3 && p < limit && *p >= '0' && *p <= '7'; n++)
      value = value * 8 + (uint32_t) (*p++ - '0');
    if (value & ~mask) {
      cpp_report_pedwarn(r, "octal escape sequence out of range");
      value &= mask;
    }
    break;
  }
  case 'E': case 'e':
    value = 27;
    if (r->opts.pedantic_mode)
      cpp_report_pedwarn(r, "non-ISO-standard escape sequence, '\\%c'", c);
    break;
  case 'u': case 'U':
    // In other languages the letter is reported as unknown and stands for itself.
    if (r->opts.cxx_mode || r->opts.c99_mode) {
      if (r->opts.warn_traditional_use)
        cpp_report_warning(r, "the meaning of '\\%c' varies with -traditional", c);
      value = decode_ucn(r, &p, limit, c);
    } else
      unknown_escape(r, c);
    break;
  case 'a':
    if (r->opts.warn_traditional_use)
      cpp_report_warning(r, "the meaning of '\\a' varies with -traditional");
    value = traditional ? 'a' : 7;
    break;
  case 'b': value = 8; break;
  case 'f': value = 12; break;
  case 'n': value = 10; break;
  case 'r': value = 13; break;
  case 't': value = 9; break;
  case 'v': value = 11; break;
  case 'x': {
    if (r->opts.warn_traditional_use)
      cpp_report_warning(r, "the meaning of '\\x' varies with -traditional");
    // Here the value stays the letter x, and the digits are left to be read as ordinary
    // characters.
    if (traditional)
      break;
    bool digits = false, overflow = false;
    value = 0;
    for (; p < limit && isxdigit(*p); p++) {
      // Checked before the shift, which would push the top four bits out. In \x123456789 the ninth
      // digit finds 0x12345678 and sets the flag.
      overflow |= (value & 0xf0000000u) != 0;
      value = (value << 4) + (uint32_t) hex_value_of(*p);
      digits = true;
    }
    if (!digits)
      cpp_report_error(r, "\\x used with no following hex digits");
    if (overflow || (value & ~mask)) {
      cpp_report_pedwarn(r, "hex escape sequence out of range");
      value &= mask;
    }
    break;
  }
  default:
    unknown_escape(r, c);
    break;
  }
  // Octal and hex values are already masked, so this catches the others, such as a large universal
  // character name. The value is not cut here; cpp_char_constant_value masks it for narrow
  // constants.
  if (value > mask)
    cpp_report_pedwarn(r, "escape sequence out of range for character");
  *pp = p;
  return value;
}

// Packs the characters into one number, first character highest: 'ab' is 0x61 * 256 + 0x62, or
// 24930. A narrow constant holds up to 8 characters and a wide one holds 1.
int64_t cpp_char_constant_value(preprocessor_reader *r, const preprocessor_token *t,
                                int warn_multi, int traditional, uint32_t *chars_seen)
{
  bool wide = t->kind == CPP_WCHAR;
  unsigned width = wide ? 64 : 8;
  bool is_unsigned = wide || !r->opts.char_signed;
  uint64_t mask = width == 64 ? ~(uint64_t) 0 : ((uint64_t) 1 << width) - 1;
  uint32_t max_chars = 64 / width;
  const unsigned char *p = t->val.str.text, *limit = p + t->val.str.length;
  uint64_t result = 0;
  uint32_t count = 0;
  while (p < limit) {
    uint64_t c;
    if (*p == '\\') {
      p++;
      c = cpp_decode_escape(r, &p, limit, (uint32_t) (mask & 0xffffffffu), traditional);
    } else
      c = *p++;
    // Extra characters are still decoded and counted, so that their escapes are checked and the
    // warning below is given, but they do not change the result. The 64-bit case is separate
    // because shifting by the full width is undefined.
    if (++count <= max_chars)
      result = width == 64 ? c : (result << width) | (c & mask);
  }
  if (count == 0)
    cpp_report_error(r, "empty character constant");
  else if (count > max_chars) {
    cpp_report_warning(r, "character constant too long");
    count = max_chars;
  } else if (count > 1 && !traditional && warn_multi)
    cpp_report_warning(r, "multi-character character constant");
  // Extends the sign from the top bit of the packed value: with signed char, '\377' is 0xff and
  // becomes -1, and with unsigned char it stays 255. Full 64-bit results are left out, since they
  // need no extension and the shift would be undefined.
  if (count > 0 && count * width < 64) {
    unsigned bits = count * width;
    uint64_t m = ((uint64_t) 1 << bits) - 1;
    result &= m;
    if (!is_unsigned && (result >> (bits - 1)) & 1)
      result |= ~m;
  }
  *chars_seen = count;
  return (int64_t) result;
}
