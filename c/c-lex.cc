/* c/c-lex.cc: the lexer glue: preprocessor tokens become C tokens with
   tree values (identifiers, numbers, characters, strings), and the
   preprocessor's callbacks keep the current line and file in step. */
#include "c/c.h"
#include "c/c-parse-internal.h"

#include <cctype>

#include "output/output.h"
#include "preprocessor/preprocessor.h"

int c_lexer_line;

/* The map last announced by the file-change callback, by index (adding
   a map may move the array); -1 before the main file. */
static int32_t current_map_index = -1;

static const source_line_map *current_map(preprocessor_reader *r)
{
  if (current_map_index < 0)
    return nullptr;
  return &cpp_line_maps_of(r)->maps[current_map_index];
}

static int source_line_of(const source_line_map *map, uint32_t line)
{
  if (!map)
    return (int) line;
  return (int) (line + map->first_source_line - map->first_logical_line);
}

static void on_line_start(preprocessor_reader *r, const preprocessor_token *token, int)
{
  c_lexer_line = source_line_of(current_map(r), token->line);
}

static void on_file_change(preprocessor_reader *r, const source_line_map *map)
{
  source_line_maps *maps = cpp_line_maps_of(r);
  if (map->reason == map_enter) {
    if (current_map_index < 0)
      main_source_name = map->file_name;
    else {
      /* An #include: the including file's position is the directive's
         line, under the map before the new one. */
      const source_line_map *previous = maps->used >= 2 ? &maps->maps[maps->used - 2] : map;
      current_input_line = source_line_of(previous, map->first_logical_line - 1);
      push_source_location(map->file_name, 1);
      active_debug_hooks->enter_source_file(current_input_line, map->file_name);
    }
  } else if (map->reason == map_leave) {
    pop_srcloc();
    active_debug_hooks->leave_source_file(current_input_line);
  }
  in_system_header_flag = map->system_header_kind != 0;
  current_input_file = map->file_name;
  current_input_line = (int) map->first_source_line;
  current_map_index = (int32_t) (map - maps->maps);
  c_note_file_change();
}

/* #ident text goes to the assembler file as a quoted directive; the text
   is escaped (quotes, backslashes, non-printing bytes), and nothing is
   written when no assembler output is made. */
static void on_ident(preprocessor_reader *, uint32_t, const cpp_string *text)
{
  if (flag_no_ident || flag_syntax_only || !assembler_stream)
    return;
  tree s = c_lex_string((const char *) text->text, (int) text->length, 0);
  fputs("\t.ident ", assembler_stream);
  write_quoted_asm_string(assembler_stream, s->str.pointer);
  fputc('\n', assembler_stream);
}

static void on_unknown_pragma(preprocessor_reader *r, uint32_t line)
{
  if (in_system_header_flag >= warn_unknown_pragmas)
    return;
  const char *first = "", *second = "";
  const preprocessor_token *t = cpp_next_token(r);
  if (t->kind != CPP_EOF) {
    first = (const char *) cpp_token_to_string(r, t);
    t = cpp_next_token(r);
    if (t->kind == CPP_NAME)
      second = (const char *) cpp_token_to_string(r, t);
  }
  current_input_line = source_line_of(current_map(r), line);
  report_warning("ignoring #pragma %s %s", first, second);
}

const char *c_lexer_init(const char *input_name)
{
  preprocessor_callbacks *cb = cpp_callbacks_of(c_preprocessor_reader);
  cb->on_line_start = on_line_start;
  cb->on_file_change = on_file_change;
  cb->on_ident = on_ident;
  cb->on_unknown_pragma = on_unknown_pragma;
  current_input_line = 0;
  current_map_index = -1;
  if (!input_name || strcmp(input_name, "-") == 0)
    input_name = "";
  return cpp_open_main_file(c_preprocessor_reader, input_name, identifier_pool);
}

void c_parse_translation_unit(void)
{
  cpp_apply_command_line_macros(c_preprocessor_reader);
  run_c_parser();
}

[[noreturn]] static void report_stray_character(unsigned char c)
{
  if (c != ' ' && isprint(c))
    report_error("stray '%c' in program", c);
  report_error("stray '\\%o' in program", (unsigned) c);
}

tree c_token_value(const preprocessor_token *t)
{
  switch (t->kind) {
  case CPP_NUMBER: return c_lex_number((const char *) t->val.str.text, (int) t->val.str.length);
  case CPP_CHAR:
  case CPP_WCHAR: return c_lex_char_constant(t);
  case CPP_STRING:
  case CPP_WSTRING:
    return c_lex_string((const char *) t->val.str.text, (int) t->val.str.length,
                        t->kind == CPP_WSTRING);
  case CPP_OTHER: report_stray_character(t->val.c);
  default: report_internal_error("c_lex: token kind %s", cpp_token_kind_name(t->kind));
  }
}

int c_lex(tree *value)
{
  return read_c_token(value, true);
}

/* ------------------------------------------------------------- numbers */

/* -Wtraditional warnings are not given inside system headers or for
   tokens from macros defined in them. */
static bool traditional_warning_wanted(void)
{
  return warn_traditional && !in_system_header_flag
         && !cpp_in_system_macro_p(c_preprocessor_reader);
}

static int digit_value(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

enum float_state { NOT_FLOAT, AFTER_POINT, IN_EXPONENT };

/* The scan of a number's digits. */
struct number_scan {
  const char *p, *end;
  int radix;
  int largest_digit;
  int digits;
  float_state state;
  bool overflow;                /* beyond 128 bits */
  unsigned __int128 value;
};

static void accumulate_digit(number_scan *s, int d)
{
  unsigned __int128 v;
  if (__builtin_mul_overflow(s->value, (unsigned __int128) s->radix, &v))
    s->overflow = true;
  if (__builtin_add_overflow(v, (unsigned __int128) d, &v))
    s->overflow = true;
  s->value = v;
  if (d > s->largest_digit)
    s->largest_digit = d;
  s->digits++;
}

static void scan_digits(number_scan *s)
{
  for (; s->p < s->end; s->p++) {
    char c = *s->p;
    if (c == '.') {
      if (s->state != NOT_FLOAT)
        report_error("too many decimal points in floating constant");
      s->state = AFTER_POINT;
      if (s->radix == 8)
        s->radix = 10;
    } else if (c == '_')
      report_error("underscore in number");
    else if ((c >= '0' && c <= '9') || (s->radix == 16 && isxdigit((unsigned char) c)))
      accumulate_digit(s, digit_value(c));
    else if ((c == 'e' || c == 'E') && (s->radix == 8 || s->radix == 10)) {
      s->radix = 10;
      s->state = IN_EXPONENT;
      return;
    } else if ((c == 'p' || c == 'P') && s->radix == 16) {
      s->state = IN_EXPONENT;
      return;
    } else
      return;
  }
}

struct float_parse {
  const char *text;
  machine_mode mode;
  ereal_value value;
};

static void parse_float_text(void *data)
{
  float_parse *f = (float_parse *) data;
  f->value = real_parse_for_mode(f->text, f->mode);
}

/* Reads the floating suffix; returns the type of the constant and sets
   *IMAGINARY. */
static tree floating_suffix_type(const char *p, const char *end, bool *imaginary)
{
  int f = 0, l = 0, i = 0;
  for (; p < end; p++) {
    switch (*p) {
    case 'f': case 'F':
      if (f++)
        report_error("more than one 'f' suffix on floating constant");
      if (traditional_warning_wanted())
        report_warning("traditional C rejects the 'f' suffix");
      break;
    case 'l': case 'L':
      if (l++)
        report_error("more than one 'l' suffix on floating constant");
      if (traditional_warning_wanted())
        report_warning("traditional C rejects the 'l' suffix");
      break;
    case 'i': case 'j': case 'I': case 'J':
      if (i++)
        report_error("more than one 'i' or 'j' suffix on floating constant");
      if (pedantic_flag)
        pedantic_warning("ISO C forbids imaginary numeric constants");
      break;
    default:
      report_error("invalid suffix on floating constant");
    }
  }
  *imaginary = i != 0;
  if (f && l)
    report_error("both 'f' and 'l' suffixes on floating constant");
  if (f)
    return standard_nodes[SN_FLOAT];
  if (l)
    return standard_nodes[SN_LONG_DOUBLE];
  return standard_nodes[flag_single_precision_constant ? SN_FLOAT : SN_DOUBLE];
}

static tree lex_floating(number_scan *s, const char *start)
{
  if (s->radix == 16) {
    if (pedantic_flag && !c_iso99)
      pedantic_warning("floating constant may not be in radix 16");
    if (s->state != IN_EXPONENT)
      report_error("hexadecimal floating constant has no exponent");
  }
  if (s->state == IN_EXPONENT) {
    s->p++;
    if (s->p < s->end && (*s->p == '+' || *s->p == '-'))
      s->p++;
    if (s->p >= s->end || !isdigit((unsigned char) *s->p))
      report_error("floating constant exponent has no digits");
    while (s->p < s->end && isdigit((unsigned char) *s->p))
      s->p++;
  }
  size_t n = (size_t) (s->p - start);
  char *text = (char *) alloca(n + 1);
  memcpy(text, start, n);
  text[n] = 0;
  bool imaginary;
  tree type = floating_suffix_type(s->p, s->end, &imaginary);
  float_parse f = {text, type_mode(type), {}};
  if (!run_with_float_trap_handler(parse_float_text, &f))
    report_error("floating constant out of range");
  if (real_infinite_p(f.value) && pedantic_flag)
    pedantic_warning("floating point number exceeds range of '%s'",
                     type == standard_nodes[SN_FLOAT]    ? "float"
                     : type == standard_nodes[SN_DOUBLE] ? "double"
                                                         : "long double");
  tree value = make_real_constant(type, f.value);
  if (!imaginary)
    return value;
  return make_complex_constant(nullptr, convert_to_type(type, standard_nodes[SN_INTEGER_ZERO]),
                               value);
}

/* The integer suffix letters. */
struct integer_suffix {
  bool u, imaginary;
  int l;                        /* 0, 1 or 2 */
};

static integer_suffix read_integer_suffix(const char *p, const char *end)
{
  integer_suffix x = {false, false, 0};
  char first_l = 0;
  bool u_after_l = false;
  for (; p < end; p++) {
    char c = *p;
    if (c == 'u' || c == 'U') {
      if (x.u)
        report_error("two 'u' suffixes on integer constant");
      if (traditional_warning_wanted())
        report_warning("traditional C rejects the 'u' suffix");
      x.u = true;
      if (x.l)
        u_after_l = true;
    } else if (c == 'l' || c == 'L') {
      if (!x.l) {
        first_l = c;
        x.l = 1;
        continue;
      }
      if (x.l == 2)
        report_error("three 'l' suffixes on integer constant");
      if (u_after_l)
        report_error("'lul' is not a valid integer suffix");
      if (c != first_l)
        report_error("'Ll' and 'lL' are not valid integer suffixes");
      if (pedantic_flag && !c_iso99 && !in_system_header_flag && warn_long_long)
        pedantic_warning("ISO C90 forbids long long integer constants");
      x.l = 2;
    } else if (c == 'i' || c == 'j' || c == 'I' || c == 'J') {
      if (x.imaginary)
        report_error("more than one 'i' or 'j' suffix on integer constant");
      if (pedantic_flag)
        pedantic_warning("ISO C forbids imaginary numeric constants");
      x.imaginary = true;
    } else
      report_error("invalid suffix on integer constant");
  }
  return x;
}

static tree std_int(standard_integer_index i) { return standard_integer_types[i]; }

/* The type of an integer constant by the ISO rules: the first row of the
   table that applies. */
static tree iso_integer_type(tree c, const integer_suffix &x, bool decimal)
{
  if (!x.l && !x.u && int_cst_fits_type_p(c, std_int(SIT_INT)))
    return std_int(SIT_INT);
  if (!x.l && (!decimal || x.u) && int_cst_fits_type_p(c, std_int(SIT_UNSIGNED)))
    return std_int(SIT_UNSIGNED);
  if (!x.u && x.l < 2 && int_cst_fits_type_p(c, std_int(SIT_LONG)))
    return std_int(SIT_LONG);
  if (x.l < 2 && int_cst_fits_type_p(c, std_int(SIT_UNSIGNED_LONG)))
    return std_int(SIT_UNSIGNED_LONG);
  if (!x.u && int_cst_fits_type_p(c, std_int(SIT_LONG_LONG)))
    return std_int(SIT_LONG_LONG);
  if (int_cst_fits_type_p(c, std_int(SIT_UNSIGNED_LONG_LONG)))
    return std_int(SIT_UNSIGNED_LONG_LONG);
  if (!x.u && int_cst_fits_type_p(c, c_widest_integer_literal_type))
    return c_widest_integer_literal_type;
  return c_widest_unsigned_literal_type;
}

/* The type by the traditional rules. */
static tree traditional_integer_type(tree c, const integer_suffix &x, bool decimal)
{
  tree wanted = std_int(x.u ? SIT_UNSIGNED : SIT_INT);
  if (!x.l && !decimal && int_cst_fits_type_p(c, std_int(SIT_UNSIGNED)))
    return wanted;
  if (!x.l && decimal && int_cst_fits_type_p(c, std_int(SIT_INT)))
    return wanted;
  if (x.l < 2)
    return std_int(x.u ? SIT_UNSIGNED_LONG : SIT_LONG);
  tree ll = std_int(x.u ? SIT_UNSIGNED_LONG_LONG : SIT_LONG_LONG);
  if (int_cst_fits_type_p(c, ll))
    return ll;
  return x.u ? c_widest_unsigned_literal_type : c_widest_integer_literal_type;
}

static void warn_traditional_width(tree iso, tree traditional)
{
  if (iso->typ.precision != traditional->typ.precision)
    report_warning("width of integer constant changes with -traditional");
  else if (iso->f.unsigned_flag != traditional->f.unsigned_flag)
    report_warning("integer constant is unsigned in ISO C, signed with -traditional");
  else
    report_warning("width of integer constant may change on other systems with -traditional");
}

/* The pedantic range warning for a type wider than the widest standard
   type of the dialect; true when given. */
static bool warn_beyond_standard_types(tree type, const integer_suffix &x)
{
  if (!pedantic_flag || c_traditional || !(c_iso99 || x.l < 2))
    return false;
  tree limit = std_int(c_iso99 ? SIT_LONG_LONG : SIT_LONG);
  if (type->typ.precision <= limit->typ.precision)
    return false;
  const char *what = !c_iso99 ? "an unsigned long int"
                     : type->f.unsigned_flag ? "an unsigned long long int"
                                             : "a long long int";
  pedantic_warning("integer constant larger than the maximum value of %s", what);
  return true;
}

static tree lex_integer(number_scan *s)
{
  integer_suffix x = read_integer_suffix(s->p, s->end);
  bool range_warned = false;
  if (s->overflow) {
    pedantic_warning("integer constant is too large for this configuration of the "
                     "compiler - truncated to %d bits", 128);
    range_warned = true;
  }
  tree c = make_int_constant((uint64_t) s->value, (int64_t) (uint64_t) (s->value >> 64));
  c->type = std_int(SIT_UNSIGNED_LONG_LONG);
  bool decimal = s->radix == 10;
  tree iso = nullptr, traditional = nullptr;
  if (!c_traditional || warn_traditional)
    iso = iso_integer_type(c, x, decimal);
  if (c_traditional || warn_traditional)
    traditional = traditional_integer_type(c, x, decimal);
  tree type = c_traditional ? traditional : iso;
  if (warn_traditional && !in_system_header_flag && decimal && iso != traditional)
    warn_traditional_width(iso, traditional);
  if (!range_warned)
    range_warned = warn_beyond_standard_types(type, x);
  if (decimal && !x.u && type->f.unsigned_flag)
    report_warning("decimal constant is so large that it is unsigned");
  if (x.imaginary) {
    if (type->typ.precision > std_int(SIT_INT)->typ.precision)
      report_error("complex integer constant is too wide for 'complex int'");
    c->type = type;
    return make_complex_constant(nullptr, standard_nodes[SN_INTEGER_ZERO],
                                 convert_to_type(std_int(SIT_INT), c));
  }
  if (c_traditional && !int_cst_fits_type_p(c, type)) {
    c->type = c_unsigned_variant(type);
    c = convert_to_type(type, c);
    set_tree_overflow(c, 0);
    set_tree_constant_overflow(c, 0);
  } else
    c->type = type;
  if (!range_warned && c->type->code == INTEGER_TYPE && !int_cst_fits_type_p(c, c->type))
    pedantic_warning("integer constant is larger than the maximum value for its type");
  return c;
}

/* A decimal constant of at most nine digits without a suffix, not
   starting with 0, outside -traditional and -Wtraditional: an int, with
   no warning from any rule of lex_integer (it fits an int of 31 value
   bits or more); null for any other spelling. */
static tree plain_decimal_int_constant(const char *spelling, int length)
{
  tree int_type = std_int(SIT_INT);
  if (length > 9 || spelling[0] == '0' || c_traditional || warn_traditional
      || int_type->typ.precision < 32)
    return nullptr;
  uint64_t v = 0;
  for (int i = 0; i < length; i++) {
    unsigned d = (unsigned char) spelling[i] - '0';
    if (d > 9)
      return nullptr;
    v = v * 10 + d;
  }
  tree c = make_int_constant(v, 0);
  c->type = int_type;
  return c;
}

tree c_lex_number(const char *spelling, int length)
{
  if (length == 1 && isdigit((unsigned char) spelling[0])) {
    int d = spelling[0] - '0';
    if (d <= 1)
      return standard_nodes[d ? SN_INTEGER_ONE : SN_INTEGER_ZERO];
    return make_int_constant((uint64_t) d, 0);
  }
  if (tree c = plain_decimal_int_constant(spelling, length))
    return c;
  number_scan s = {spelling, spelling + length, 10, 0, 0, NOT_FLOAT, false, 0};
  if (length > 2 && spelling[0] == '0' && (spelling[1] == 'x' || spelling[1] == 'X')) {
    s.radix = 16;
    s.p += 2;
  } else if (length > 1 && spelling[0] == '0' && isdigit((unsigned char) spelling[1])) {
    s.radix = 8;
    s.p += 1;
  }
  scan_digits(&s);
  if (!s.digits)
    report_error("numeric constant with no digits");
  if (s.largest_digit >= s.radix)
    report_error("numeric constant contains digits beyond the radix");
  if (s.state != NOT_FLOAT)
    return lex_floating(&s, spelling);
  return lex_integer(&s);
}

/* ----------------------------------------------------- characters, strings */

tree c_lex_char_constant(const preprocessor_token *token)
{
  uint32_t chars_seen;
  int64_t v = cpp_char_constant_value(c_preprocessor_reader, token, warn_multichar,
                                      c_traditional, &chars_seen);
  bool wide = token->kind == CPP_WCHAR;
  tree c = wide ? make_int_constant((uint64_t) v, 0)
                : make_int_constant((uint64_t) v, v < 0 ? -1 : 0);
  c->type = c_widest_integer_literal_type;
  tree type = wide ? c_wchar_type : std_int(SIT_INT);
  if (!wide && c_language_code != 0 && chars_seen <= 1)
    type = std_int(SIT_CHAR);
  c = convert_to_type(type, c);
  set_tree_constant_overflow(c, 0);
  return c;
}

tree c_lex_string(const char *bytes, int length, int wide)
{
  tree element = wide ? c_wchar_type : std_int(SIT_CHAR);
  unsigned width = element->typ.precision;
  unsigned char_bytes = wide ? width / 8 : 1;
  uint32_t mask = width >= 32 ? ~0u : (1u << width) - 1;
  /* At most one character per source byte, plus the terminator. */
  size_t capacity = ((size_t) length + 1) * char_bytes;
  char *buffer = (char *) malloc_or_exit(capacity);
  char *q = buffer;
  const unsigned char *p = (const unsigned char *) bytes, *end = p + length;
  while (p < end) {
    uint32_t c = *p++;
    if (c == '\\')
      c = cpp_decode_escape(c_preprocessor_reader, &p, end, mask, c_traditional);
    if (!wide)
      *q++ = (char) c;
    else
      for (unsigned i = 0; i < char_bytes; i++)
        *q++ = (char) (i < 4 ? (c >> (i * 8)) & 0xff : 0);
  }
  for (unsigned i = 0; i < char_bytes; i++)
    *q++ = 0;
  tree s = make_string_constant((int32_t) (q - buffer), buffer);
  free(buffer);
  s->type = wide ? wchar_array_type : char_array_type;
  return s;
}
