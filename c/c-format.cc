/* c/c-format.cc: checking of calls of functions with "format" attributes:
   the format expression is followed to the literals it may be, and each
   literal is parsed conversion by conversion against the format tables,
   with $ operand numbers, and its arguments checked against the types the
   conversions expect. */
#include "c/c.h"
#include "c/c-format-internal.h"

#include <stdarg.h>

/* The front end's node for a table type; null for FT_NONE. */
tree format_wanted_type_node(format_type_ref ref)
{
  switch (ref) {
  // Null is how the tables mark a combination that is not allowed; wanted_type_of tests for it,
  // and width and precision types are compared with FT_NONE before they are converted.
  case FT_NONE: return nullptr;
  case FT_VOID: return void_type();
  case FT_CHAR: return standard_integer_types[SIT_CHAR];
  case FT_SIGNED_CHAR: return standard_integer_types[SIT_SIGNED_CHAR];
  case FT_UNSIGNED_CHAR: return standard_integer_types[SIT_UNSIGNED_CHAR];
  case FT_SHORT: return standard_integer_types[SIT_SHORT];
  case FT_USHORT: return standard_integer_types[SIT_UNSIGNED_SHORT];
  case FT_INT: return standard_integer_types[SIT_INT];
  case FT_UINT: return standard_integer_types[SIT_UNSIGNED];
  case FT_LONG: return standard_integer_types[SIT_LONG];
  case FT_ULONG: return standard_integer_types[SIT_UNSIGNED_LONG];
  case FT_LLONG: return standard_integer_types[SIT_LONG_LONG];
  case FT_ULLONG: return standard_integer_types[SIT_UNSIGNED_LONG_LONG];
  case FT_FLOAT: return standard_nodes[SN_FLOAT];
  case FT_DOUBLE: return standard_nodes[SN_DOUBLE];
  case FT_LONG_DOUBLE: return standard_nodes[SN_LONG_DOUBLE];
  case FT_SIZE: return standard_nodes[SN_SIZE_T];
  case FT_SSIZE: return c_signed_size_type;
  case FT_PTRDIFF: return standard_nodes[SN_PTRDIFF];
  case FT_UPTRDIFF: return c_unsigned_ptrdiff_type;
  case FT_INTMAX: return c_intmax_type;
  case FT_UINTMAX: return c_uintmax_type;
  case FT_WINT: return c_wint_type;
  case FT_WCHAR: return c_wchar_type;
  }
  return nullptr;
}

/* With STATUS, a problem only sets *STATUS to 1; else a warning at the
   current place. */
static void format_status_warning(int *status, const char *message, ...)
{
  // Leaving before va_start means that with STATUS set no message text is built, and repeated
  // problems just store the same 1 again.
  if (status) {
    *status = 1;
    return;
  }
  // The message is formatted in full first and then passed on as the operand of "%s", so a percent
  // sign in the finished text, as in "`%d'", is not read as a conversion a second time.
  char *text;
  va_list args;
  va_start(args, message);
  int length = vprint_to_new_string(&text, message, args);
  va_end(args);
  if (!text)
    report_alloc_failure((uint64_t) length + 1);
  report_warning("%s", text);
  free(text);
}

/* What the literals of one format expression gave. */
struct format_check_result {
  // Each counter counts literals or unfollowed expressions, not conversions. One call can raise
  // several of them, because a conditional or a format_arg call may lead to several formats.
  int32_t number_non_literal;
  int32_t number_extra_args;
  int32_t number_dollar_extra_args;
  int32_t number_wide;
  int32_t number_empty;
  int32_t number_unterminated;
  // Raised before a literal is parsed and lowered again when the parse ends with unused arguments,
  // so such a literal moves to one of the two extra counters instead of being counted twice.
  int32_t number_other;           /* checked normally */
};

/* One argument a conversion consumes. */
struct format_type_check {
  // Not null, and void only with pointer_count above 0; check_format_types aborts otherwise.
  tree wanted_type;
  const char *wanted_type_name;   /* from the table, or null */
  // The number of pointer levels to strip from the argument's type before it is compared with
  // wanted_type.
  int32_t pointer_count;
  // Lets the three plain character types stand for each other, and for void under pedantic rules,
  // within the limits in format_types_agree.
  int32_t char_lenient;
  int32_t writing;
  int32_t reading;
  const char *name;               /* "field width", "field precision" or null */
  // The argument expression. check_format_types replaces it by the expression with its
  // mode-preserving conversions stripped.
  tree param;
  int32_t arg_num;
  // Points to the next record in the same format_scan array, so nothing here is allocated or
  // freed.
  format_type_check *next;
};

/* ---- $ operand numbers ----

   The use marks (0 unused, 1 used, 2 used more than once and reported)
   and pointer marks of the arguments, indexed by number - 1, kept
   between format strings. */
static uint64_t dollar_first_arg_num;   /* 0: arguments not checked */
// Stays 0 when the arguments are not checked; otherwise it is the length of the list from the
// first checked argument on, and the upper limit for $ numbers.
static int dollar_arguments_count;
static int dollar_max_arg_used;
// Holds the pedantic message about $ numbers to one per format string.
static int dollar_format_warned;
static char *dollar_arguments_used;
// Filled in only when arguments are checked. finish_operand_number_tracking tests
// dollar_first_arg_num before reading it, so old marks from an earlier string do no harm.
static char *dollar_arguments_pointer_p;
static int dollar_arguments_alloc;

/* The highest $ number of a format whose arguments are not checked: the
   arrays are never sized by a larger number. */
static const int unchecked_operand_number_limit = 4096;

// Both arrays share one allocated size and must grow together. Sizes run 0, 16, 48, 112, so a need
// of 20 gives 48. The added tail is cleared because the closing pass reads the marks of numbers
// that were never mentioned.
static void grow_dollar_arrays(int needed)
{
  if (dollar_arguments_alloc >= needed)
    return;
  int n = dollar_arguments_alloc;
  while (n < needed)
    n = 2 * n + 16;
  dollar_arguments_used = (char *) realloc_or_exit(dollar_arguments_used, n);
  dollar_arguments_pointer_p = (char *) realloc_or_exit(dollar_arguments_pointer_p, n);
  memset(dollar_arguments_used + dollar_arguments_alloc, 0, n - dollar_arguments_alloc);
  memset(dollar_arguments_pointer_p + dollar_arguments_alloc, 0, n - dollar_arguments_alloc);
  dollar_arguments_alloc = n;
}

// Must run before any $ number of a string is read: it resets the highest number, the warning mark
// and the use marks left by the previous string. PARAMS has to be the list from the first checked
// argument, since number 1 stands for its head.
static void begin_operand_number_tracking(uint64_t first_arg_num, tree params)
{
  dollar_first_arg_num = first_arg_num;
  dollar_arguments_count = 0;
  dollar_max_arg_used = 0;
  dollar_format_warned = 0;
  if (first_arg_num > 0)
    dollar_arguments_count = chain_length(params);
  grow_dollar_arrays(dollar_arguments_count);
  // With no arrays allocated yet the pointer is still null, so memset is left out.
  if (dollar_arguments_alloc)
    memset(dollar_arguments_used, 0, dollar_arguments_alloc);
  if (first_arg_num > 0) {
    int i = 0;
    for (tree p = params; p; p = p->chain, i++) {
      tree type = p->list.value->type;
      dollar_arguments_pointer_p[i] = type && type->code == POINTER_TYPE;
    }
  }
}

/* Reads "N$" at *FORMAT.  The number, 0 when there is none (and none is
   required), -1 after a diagnostic.  With checked arguments *PARAM_PTR
   receives the list from the numbered argument on, else null. */
static int maybe_read_dollar_number(int *status, const char **format,
                                    int dollar_needed, tree params,
                                    tree *param_ptr, const format_kind_entry *kind)
{
  // Digits are read through a copy. Without a "$" after them *FORMAT is unchanged, so the 5 of
  // "%5d" can still be read as flags or width.
  const char *fcp = *format;
  int argnum = 0;
  bool overflow = false;
  while (*fcp >= '0' && *fcp <= '9') {
    // Tests before multiplying, so argnum cannot overflow. At 214748364 a further 7 gives
    // 2147483647 and passes, while an 8 sets overflow. The remaining digits are still consumed, so
    // the "$" after them is found.
    if (argnum > (INT32_MAX - (*fcp - '0')) / 10)
      overflow = true;
    else
      argnum = 10 * argnum + (*fcp - '0');
    fcp++;
  }
  // Digits must be present: a bare "$" is not taken as a number and is left for the caller.
  if (fcp == *format || *fcp != '$') {
    if (dollar_needed) {
      format_status_warning(status, "missing $ operand number in format");
      return -1;
    }
    return 0;
  }
  *format = fcp + 1;
  if (pedantic_flag && !dollar_format_warned) {
    format_status_warning(status, "%s does not support %%n$ operand number formats",
                          format_standard_name(FSTD_EXT));
    dollar_format_warned = 1;
  }
  // Checked arguments limit the number to the arguments the call has; unchecked ones have no list
  // to count, so the fixed limit bounds the arrays instead.
  int limit = dollar_first_arg_num ? dollar_arguments_count
                                   : unchecked_operand_number_limit;
  // Must come before the arrays are grown and indexed: afterwards argnum is between 1 and the
  // limit, and argnum - 1 is a valid index.
  if (overflow || argnum == 0 || argnum > limit) {
    format_status_warning(status, "operand number out of range in format");
    return -1;
  }
  if (argnum > dollar_max_arg_used)
    dollar_max_arg_used = argnum;
  grow_dollar_arrays(dollar_max_arg_used);
  // Kinds with FORMAT_DOLLAR_MULTIPLE may name one argument again without a message; for the
  // others the second use is reported here.
  if (!(kind->flags & FORMAT_DOLLAR_MULTIPLE) && dollar_arguments_used[argnum - 1] == 1) {
    dollar_arguments_used[argnum - 1] = 2;
    format_status_warning(status, "format argument %d used more than once in %s format",
                          argnum, kind->name);
  } else {
    dollar_arguments_used[argnum - 1] = 1;
  }
  if (!dollar_first_arg_num) {
    *param_ptr = nullptr;
    return argnum;
  }
  // Number 1 is the head of the list, so number 3 takes two steps.
  tree p = params;
  for (int i = 1; i < argnum && p; i++)
    p = p->chain;
  // The limit test above was made against the length of this same list, so running out here means
  // the tracking state and the list disagree.
  if (!p)
    abort_with_location("c-format.c", __LINE__, "maybe_read_dollar_number");
  *param_ptr = p;
  return argnum;
}

/* Arguments below the highest number that were never used.  With
   unchecked arguments a run of unused numbers is reported once, at its
   first number. */
static void finish_operand_number_tracking(int *status, format_check_result *res,
                                           bool pointer_gap_ok)
{
  // A gap that is accepted as a pointer is not reported by itself, but makes the string count as
  // one with unused $ arguments.
  bool found_pointer_gap = false;
  for (int i = 0; i < dollar_max_arg_used; i++) {
    if (dollar_arguments_used[i])
      continue;
    // With unchecked arguments the types are unknown, so when pointer gaps are allowed every gap
    // passes. When they are not, "%4$d" alone leaves 1, 2 and 3 unused and gets a single message,
    // for 1; with checked arguments each of the three is reported.
    if (pointer_gap_ok && (dollar_first_arg_num == 0 || dollar_arguments_pointer_p[i]))
      found_pointer_gap = true;
    else if (dollar_first_arg_num != 0 || i == 0 || dollar_arguments_used[i - 1])
      format_status_warning(status,
                            "format argument %d unused before used argument %d "
                            "in $-style format",
                            i + 1, dollar_max_arg_used);
  }
  // Arguments past the highest number used count as extra too. The message itself is left to
  // check_format_call, which gives it only if no alternative format was normal.
  if (found_pointer_gap
      || (dollar_first_arg_num && dollar_max_arg_used < dollar_arguments_count)) {
    res->number_other--;
    res->number_dollar_extra_args++;
  }
}

/* ---- Argument types ---- */

static const char *type_name_text(tree type)
{
  // A type's name is either a TYPE_DECL or an identifier directly. Null means there is no text to
  // print, and callers put a general phrase in its place.
  tree name = type->typ.name;
  if (!name)
    return nullptr;
  if (name->code == TYPE_DECL)
    return name->decl.name ? identifier_string(name->decl.name) : nullptr;
  return identifier_string(name);
}

// Compares nodes by identity, so a qualified or renamed type must be reduced to its main variant
// by the caller.
static bool character_type_p(tree type)
{
  return type == standard_integer_types[SIT_CHAR]
         || type == standard_integer_types[SIT_SIGNED_CHAR]
         || type == standard_integer_types[SIT_UNSIGNED_CHAR];
}

/* Follows the pointer levels of CHECK; false when a level is not a
   pointer (reported) or reaches the error type.  *TYPE ends as the type
   pointed to. */
static bool check_pointer_levels(int *status, format_type_check *check, tree *type)
{
  // PARAM follows the expression alongside the type: it is the argument itself at the first level,
  // and is used for what types cannot show, such as a null constant or a constant object.
  tree param = check->param;
  tree cur = *type;
  for (int i = 0; i < check->pointer_count; i++) {
    // A conversion with one pointer level gets the short message, one with more the "pointer to a
    // pointer" message, whichever level failed.
    if (cur->code != POINTER_TYPE) {
      format_status_warning(status, check->pointer_count == 1
                                        ? "format argument is not a pointer (arg %d)"
                                        : "format argument is not a pointer to a pointer (arg %d)",
                            check->arg_num);
      return false;
    }
    cur = cur->type;
    if (cur == error_mark_node())
      return false;
    // Tested at the first level only, where param is still the argument as passed.
    if (i == 0 && param && int_cst_zero_p(param)) {
      if (check->writing)
        format_status_warning(status, "writing through null pointer (arg %d)", check->arg_num);
      if (check->reading)
        format_status_warning(status, "reading through null pointer (arg %d)", check->arg_num);
    }
    // From "&x" this goes on to x, so the test below can see that x itself is constant. Any other
    // expression ends the tracking, and later levels rely on the type alone.
    param = param && param->code == ADDR_EXPR ? tree_operand(param, 0) : nullptr;
    // Only the object directly pointed to is written by the conversion, hence the first level;
    // deeper qualifiers are left to the pedantic test that follows.
    if (check->writing && i == 0
        && (cur->f.readonly_flag
            || (param && (constant_class_p(param) || (decl_p(param) && param->f.readonly_flag)))))
      format_status_warning(status, "writing into constant object (arg %d)", check->arg_num);
    // With two levels and a "const char **" argument, the first step reaches an unqualified
    // pointer and the second a const char, which is reported here.
    if (i > 0 && pedantic_flag
        && (cur->f.readonly_flag || cur->f.volatile_flag || cur->typ.restrict_flag))
      format_status_warning(status, "extra type qualifiers in format argument (arg %d)",
                            check->arg_num);
  }
  *type = cur;
  return true;
}

/* The leniencies: void pointers, signedness, character types. */
static bool format_types_agree(format_type_check *check, tree wanted, tree cur)
{
  // Identity is the usual case. CUR must be the main variant, or a qualifier alone would count as
  // a mismatch.
  if (wanted == cur)
    return true;
  int levels = check->pointer_count;
  bool char_type = check->char_lenient && character_type_p(cur);
  // Where void is wanted, anything pointed to is accepted, except that under pedantic rules it
  // must be a character type one level down and the conversion must be lenient about characters.
  if (wanted == void_type() && (!pedantic_flag || (levels == 1 && char_type)))
    return true;
  // A difference in signedness alone is accepted: for a wanted unsigned int, an int argument is
  // turned into its unsigned variant and compared. Under pedantic rules this holds for plain
  // values and for lenient character pointers, not for other pointers.
  if (wanted->code == INTEGER_TYPE && cur->code == INTEGER_TYPE
      && (!pedantic_flag || levels == 0 || (levels == 1 && char_type))
      && (wanted->f.unsigned_flag ? wanted == c_unsigned_variant(cur)
                                  : wanted == c_signed_variant(cur)))
    return true;
  // Plain char is a type of its own beside signed char and unsigned char, so a wanted char needs
  // this extra step to accept either of them.
  return wanted == standard_integer_types[SIT_CHAR] && (!pedantic_flag || levels < 2)
         && char_type;
}

/* Names the two types of a mismatch and warns unless they read the same. */
static void report_type_mismatch(int *status, format_type_check *check, tree wanted,
                                 tree orig_cur)
{
  // Built from the type actually compared; the friendlier name in the table is put in later, after
  // the test for equal texts.
  const char *wanted_text = type_name_text(wanted);
  if (!wanted_text)
    wanted_text = "different type";
  const char *that = nullptr;
  // Integers and pointers to integers are left unnamed at first, and so come out as "different
  // type" or "pointer".
  if (orig_cur->typ.name && orig_cur->code != INTEGER_TYPE
      && !(orig_cur->code == POINTER_TYPE && orig_cur->type->code == INTEGER_TYPE))
    that = type_name_text(orig_cur);
  if (!that)
    that = orig_cur->code == POINTER_TYPE ? "pointer" : "different type";
  // Two integer types of the same width look alike to the reader, so the argument is named. Where
  // int and long are equally wide, a long given for int is reported with its own name instead of
  // "different type".
  if (orig_cur->code == INTEGER_TYPE && wanted->code == INTEGER_TYPE
      && orig_cur->typ.precision == wanted->typ.precision && orig_cur->typ.name
      && orig_cur->typ.name->code == TYPE_DECL && type_name_text(orig_cur))
    that = type_name_text(orig_cur);
  // Two equal texts would make a message such as "T format, T arg", which tells the user nothing.
  if (strcmp(wanted_text, that) == 0)
    return;
  // The table's name is preferred, unless it equals the argument's text and would make both sides
  // of the message read the same.
  if (check->wanted_type_name && strcmp(check->wanted_type_name, that) != 0)
    wanted_text = check->wanted_type_name;
  // Records for "*" carry a name and are reported as, for example, "field width is not type int
  // (arg 2)"; the conversion's own record uses the form with both types.
  if (check->name)
    format_status_warning(status, "%s is not type %s (arg %d)", check->name, wanted_text,
                          check->arg_num);
  else
    format_status_warning(status, "%s format, %s arg (arg %d)", wanted_text, that,
                          check->arg_num);
}

// Walks the linked records of one conversion: a "*" width, a "*" precision, then its own argument,
// each when present. A mismatch in one does not stop the check of the next.
static void check_format_types(int *status, format_type_check *checks)
{
  for (format_type_check *check = checks; check; check = check->next) {
    tree cur_type = check->param->type;
    if (cur_type == error_mark_node())
      continue;
    tree wanted = check->wanted_type;
    // A conversion that takes no argument gets no record, and a null type has already been turned
    // away in wanted_type_of.
    if (!wanted || (wanted == void_type() && check->pointer_count == 0))
      abort_with_location("c-format.c", __LINE__, "check_format_types");
    // Values in the variable part of a call arrive promoted, so a wanted short has to be compared
    // as int. What a pointer points to is not promoted, so those types stay as they are.
    if (check->pointer_count == 0) {
      tree promoted = c_promoted_argument_type(wanted);
      if (promoted)
        wanted = promoted;
    }
    // cur_type was read before this, so the type checked is that of the argument as passed, while
    // the stripped expression lets a null constant or an "&x" under a conversion be recognised.
    check->param = strip_mode_preserving_nops(check->param);
    if (!check_pointer_levels(status, check, &cur_type))
      continue;
    // Qualifiers are dropped for the comparison, but the report below receives the full type so
    // that it can print the argument's own name.
    if (format_types_agree(check, wanted, cur_type->typ.main_variant))
      continue;
    report_type_mismatch(status, check, wanted, cur_type);
  }
}

/* ---- One format string ---- */

/* The state of the scan of one format string. */
struct format_scan {
  int *status;
  format_check_result *res;
  const format_attribute_info *info;
  const format_kind_entry *kind;
  const char *cursor;
  // Advanced by conversions without $ numbers; what is left at the end of the string is what makes
  // extra arguments.
  tree params;                  /* the next argument */
  // Stays at the head of the checked arguments, because $ numbers are counted from there however
  // far params has moved.
  tree first_fillin_param;      /* the arguments from the first checked */
  // Counted over the whole call from 1, so messages give the position in the call and not in the
  // variable part.
  int arg_num;                  /* the number of the last argument taken */
  int has_operand_number;       /* -1 not known, 1 $ numbers, 0 none */
  bool args_checked;            /* the attribute's first argument is not 0 */
  /* Of the conversion being read: */
  char flag_chars[64];          /* the flags recorded, null-terminated */
  int main_arg_num;             /* its $ number turned into an argument number */
  tree main_arg_params;
  // Three are enough: one "*" width, one "*" precision and the conversion's own argument. The
  // first record is the head of the linked list.
  format_type_check checks[3];
  int check_count;
};

static bool scan_has_flag(const format_scan *s, int c)
{
  // The test of C matters: strchr finds the terminator when asked for 0, so a kind whose character
  // is 0, meaning it lacks the feature, would otherwise seem to have the flag.
  return c && strchr(s->flag_chars, c) != nullptr;
}

static void scan_add_flag(format_scan *s, int c)
{
  // The array holds 63 flags and the terminator; a flag beyond that is left out without a message.
  size_t n = strlen(s->flag_chars);
  if (n + 1 < sizeof s->flag_chars) {
    s->flag_chars[n] = (char) c;
    s->flag_chars[n + 1] = 0;
  }
}

// Clearing the record gives null names and no pointer levels, so callers fill in just what
// differs. Linking to the previous record keeps the list in the order in which the arguments are
// consumed.
static format_type_check *scan_new_check(format_scan *s)
{
  format_type_check *c = &s->checks[s->check_count];
  memset(c, 0, sizeof *c);
  if (s->check_count > 0)
    s->checks[s->check_count - 1].next = c;
  s->check_count++;
  return c;
}

/* Flags; false ends the check. */
static bool scan_flags(format_scan *s)
{
  const format_kind_entry *k = s->kind;
  // The end of the string is tested first because strchr would match it against the terminator of
  // flag_chars.
  while (*s->cursor && strchr(k->flag_chars, *s->cursor)) {
    const format_flag_spec *spec = get_flag_spec(k->flag_specs, *s->cursor, nullptr);
    if (scan_has_flag(s, *s->cursor))
      format_status_warning(s->status, "repeated %s in format", spec->short_name);
    else
      scan_add_flag(s, *s->cursor);
    // The character after such a flag belongs to it and must be passed over here, or it could be
    // read as another flag, a width or the conversion itself.
    if (spec->skip_next) {
      s->cursor++;
      if (!*s->cursor) {
        format_status_warning(s->status, "missing fill character at end of strfmon format");
        return false;
      }
    }
    s->cursor++;
  }
  return true;
}

/* A "*" width or precision: its $ number and its check record.  False
   ends the check. */
static bool scan_star_argument(format_scan *s, format_type_ref type, const char *name)
{
  // While the style is not known a number is optional; once $ numbers are in use it is required;
  // once they are ruled out it is not looked for, and digits keep their other meaning.
  if (s->has_operand_number != 0) {
    tree numbered = nullptr;
    int opnum = maybe_read_dollar_number(s->status, &s->cursor, s->has_operand_number == 1,
                                         s->first_fillin_param, &numbered, s->kind);
    if (opnum == -1)
      return false;
    if (opnum > 0) {
      s->has_operand_number = 1;
      // Turns a $ number into a position in the call: with the first checked argument at 2, number
      // 3 is argument 4.
      s->arg_num = opnum + (int) s->info->first_arg_num - 1;
      /* Unchecked arguments have no numbered one; the list stays. */
      if (s->args_checked)
        s->params = numbered;
    } else {
      // A "*" without a number settles the style for the rest of the string.
      s->has_operand_number = 0;
    }
  }
  if (!s->args_checked)
    return true;
  if (!s->params) {
    format_status_warning(s->status, "too few arguments for format");
    return false;
  }
  tree param = s->params->list.value;
  // With $ numbers each use finds its argument by number, so the list moves on only in the
  // unnumbered style.
  if (s->has_operand_number <= 0) {
    s->params = s->params->chain;
    s->arg_num++;
  }
  format_type_check *c = scan_new_check(s);
  c->wanted_type = format_wanted_type_node(type);
  c->name = name;
  c->param = param;
  c->arg_num = s->arg_num;
  return true;
}

/* Width; false ends the check. */
static bool scan_width(format_scan *s)
{
  const format_kind_entry *k = s->kind;
  if (!k->width_char)
    return true;
  if (k->width_type != FT_NONE && *s->cursor == '*') {
    // Width and precision are recorded like flags, so that validate_flags and check_flag_pairs
    // cover them as well.
    scan_add_flag(s, k->width_char);
    s->cursor++;
    if (!s->params) {
      format_status_warning(s->status, "too few arguments for format");
      return false;
    }
    return scan_star_argument(s, k->width_type, "field width");
  }
  // Two marks are needed to tell no width at all from a width made only of zeros; "10" sets both.
  bool found = false, non_zero = false;
  for (; *s->cursor >= '0' && *s->cursor <= '9'; s->cursor++) {
    found = true;
    non_zero |= *s->cursor != '0';
  }
  if (found && !non_zero && (k->flags & FORMAT_ZERO_WIDTH_BAD))
    format_status_warning(s->status, "zero width in %s format", k->name);
  if (found)
    scan_add_flag(s, k->width_char);
  return true;
}

static void skip_digits(format_scan *s)
{
  while (*s->cursor >= '0' && *s->cursor <= '9')
    s->cursor++;
}

/* Left precision and precision; false ends the check. */
static bool scan_precisions(format_scan *s)
{
  // The form is "#" and digits, before any "."; a missing number is reported but does not end the
  // scan.
  const format_kind_entry *k = s->kind;
  if (k->left_precision_char && *s->cursor == '#') {
    s->cursor++;
    scan_add_flag(s, k->left_precision_char);
    if (!(*s->cursor >= '0' && *s->cursor <= '9'))
      format_status_warning(s->status, "empty left precision in %s format", k->name);
    skip_digits(s);
  }
  if (!k->precision_char || *s->cursor != '.')
    return true;
  s->cursor++;
  scan_add_flag(s, k->precision_char);
  if (k->precision_type != FT_NONE && *s->cursor == '*') {
    s->cursor++;
    return scan_star_argument(s, k->precision_type, "field precision");
  }
  // For kinds that allow it, a "." without digits passes silently. Otherwise it is reported and
  // the scan goes on to the length modifier.
  if (!(k->flags & FORMAT_EMPTY_PRECISION_OK) && !(*s->cursor >= '0' && *s->cursor <= '9'))
    format_status_warning(s->status, "empty precision in %s format", k->name);
  skip_digits(s);
  return true;
}

/* Length modifier: its column and level; *NAME null without. */
static void scan_length(format_scan *s, int *index, int *level, const char **name)
{
  const format_kind_entry *k = s->kind;
  *index = FMT_LEN_NONE;
  *level = FSTD_C90;
  *name = nullptr;
  if (!k->lengths)
    return;
  // Entries are found by their first character, and a character that starts none stops at the null
  // name, leaving the cursor in place.
  const format_length_spec *l = k->lengths;
  while (l->name && l->name[0] != *s->cursor)
    l++;
  if (l->name) {
    s->cursor++;
    // A doubled modifier is the same letter twice: for "ll" the first l finds the entry and the
    // second selects the double columns. Looking for the double form first keeps the second l from
    // being read as a conversion.
    if (l->double_name && *s->cursor == l->name[0]) {
      s->cursor++;
      *name = l->double_name;
      *index = l->double_index;
      *level = l->double_level;
    } else {
      *name = l->name;
      *index = l->index;
      *level = l->level;
    }
    // One character stands for any length modifier in the flag list, so flag pairs can refer to
    // it; validate_flags passes over it, because the types table decides which lengths are
    // allowed.
    scan_add_flag(s, k->length_char);
  }
  if (pedantic_flag && *name && adjusted_format_level(*level) > current_format_level())
    format_status_warning(s->status, "%s does not support the `%s' %s length modifier",
                          format_standard_name(*level), *name, k->name);
}

/* Modifiers and the scanf "a" flag. */
static void scan_modifiers(format_scan *s)
{
  const format_kind_entry *k = s->kind;
  if (k->modifier_chars) {
    for (; *s->cursor && strchr(k->modifier_chars, *s->cursor); s->cursor++) {
      if (scan_has_flag(s, *s->cursor))
        format_status_warning(s->status, "repeated %s in format",
                              get_flag_spec(k->flag_specs, *s->cursor, nullptr)->short_name);
      else
        scan_add_flag(s, *s->cursor);
    }
  }
  // In C99 "%a" is a floating conversion, so outside that mode the "a" is a flag only when s, S or
  // [ follows. "%as" becomes flag a with conversion s, while the a of "%af" is left as the
  // conversion. Reading one character ahead is within the string, since the current one is not its
  // end.
  if ((k->flags & FORMAT_SCANF_A_FLAG) && *s->cursor == 'a' && !c_iso99
      && (s->cursor[1] == 's' || s->cursor[1] == 'S' || s->cursor[1] == '[')) {
    scan_add_flag(s, 'a');
    s->cursor++;
  }
}

/* The conversion character: its table row, or null (reported;
   the scan goes on at the next "%"). */
static const format_conversion_spec *scan_conversion(format_scan *s, int *format_char)
{
  const format_kind_entry *k = s->kind;
  // As an unsigned value, a byte above 127 stays positive for the range test and the hexadecimal
  // message below.
  int c = (unsigned char) *s->cursor;
  *format_char = c;
  // Handled before the table search, where strchr would match a 0 against any row. The cursor
  // stays put, so in "%-%d" the second "%" can start a conversion that is checked normally.
  if (c == 0 || (!(k->flags & FORMAT_PERCENT_FLAGS) && c == '%')) {
    format_status_warning(s->status, "conversion lacks type at end of format");
    return nullptr;
  }
  s->cursor++;
  const format_conversion_spec *conv = k->conversions;
  while (conv->chars && !strchr(conv->chars, c))
    conv++;
  if (!conv->chars) {
    // Characters outside printable ASCII, and the space, are shown by their code instead.
    if (c > ' ' && c < 127)
      format_status_warning(s->status, "unknown conversion type character `%c' in format", c);
    else
      format_status_warning(s->status, "unknown conversion type character 0x%x in format", c);
    return nullptr;
  }
  if (pedantic_flag && adjusted_format_level(conv->level) > current_format_level())
    format_status_warning(s->status, "%s does not support the `%%%c' %s format",
                          format_standard_name(conv->level), c, k->name);
  return conv;
}

/* Every recorded flag must be allowed; the others are dropped. */
static void validate_flags(format_scan *s, const format_conversion_spec *conv, int fc)
{
  // Must run before check_flag_pairs and check_conversion_argument, which then see just the flags
  // that count for this conversion and add no further complaints about a dropped one.
  const format_kind_entry *k = s->kind;
  int d = 0, i = 0;
  for (; s->flag_chars[i]; i++) {
    int flag = s->flag_chars[i];
    const format_flag_spec *spec = get_flag_spec(k->flag_specs, flag, nullptr);
    // The list is compacted in place: i reads, and i - d writes, with d the number dropped so far.
    // If the first of three flags is refused, the next two move to places 0 and 1 and the
    // terminator goes to place 2.
    s->flag_chars[i - d] = (char) flag;
    if (flag == k->length_char)
      continue;
    if (!strchr(conv->flags, flag)) {
      format_status_warning(s->status, "%s used with `%%%c' %s format", spec->short_name, fc,
                            k->name);
      d++;
      continue;
    }
    if (!pedantic_flag)
      continue;
    if (adjusted_format_level(spec->level) > current_format_level())
      format_status_warning(s->status, "%s does not support %s",
                            format_standard_name(spec->level), spec->long_name);
    // A second lookup with the conversion's letters may give an entry for this flag with this
    // group of conversions. It is reported only when its level is above that of the general entry
    // and above the selected dialect.
    const format_flag_spec *t = get_flag_spec(k->flag_specs, flag, conv->letters);
    if (t && adjusted_format_level(t->level) > adjusted_format_level(spec->level)
        && adjusted_format_level(t->level) > current_format_level())
      format_status_warning(s->status, "%s does not support %s with the `%%%c' %s format",
                            format_standard_name(t->level),
                            t->long_name ? t->long_name : spec->long_name, fc, k->name);
  }
  s->flag_chars[i - d] = 0;
}

/* Conflicting pairs of flags. */
static void check_flag_pairs(format_scan *s, const format_conversion_spec *conv, int fc)
{
  const format_kind_entry *k = s->kind;
  for (const format_flag_pair *p = k->flag_pairs; p->first; p++) {
    if (!scan_has_flag(s, p->first) || !scan_has_flag(s, p->second))
      continue;
    // A pair with a predicate concerns only conversions whose letters contain it; a pair with 0
    // holds for the whole kind.
    if (p->predicate && !strchr(conv->letters, p->predicate))
      continue;
    const char *first = get_flag_spec(k->flag_specs, p->first, nullptr)->short_name;
    const char *second = get_flag_spec(k->flag_specs, p->second, nullptr)->short_name;
    // The messages name the conversion character only for pairs tied to certain conversions.
    if (p->ignored && p->predicate)
      format_status_warning(s->status, "%s ignored with %s and `%%%c' %s format", first,
                            second, fc, k->name);
    else if (p->ignored)
      format_status_warning(s->status, "%s ignored with %s in %s format", first, second,
                            k->name);
    else if (p->predicate)
      format_status_warning(s->status, "use of %s and %s together with `%%%c' %s format",
                            first, second, fc, k->name);
    else
      format_status_warning(s->status, "use of %s and %s together in %s format", first,
                            second, k->name);
  }
}

/* Year digits and scan sets. */
static void check_year_and_scan_set(format_scan *s, const format_conversion_spec *conv,
                                    int fc)
{
  const char *letters = conv->letters;
  if (warn_format_y2k) {
    int y2k_level = 0;
    // The first letter found decides. A '4' conversion yields two digits outright, but with the E
    // modifier only in some locales; '3' means some locales and '2' means outright.
    if (strchr(letters, '4'))
      y2k_level = scan_has_flag(s, 'E') ? 3 : 2;
    else if (strchr(letters, '3'))
      y2k_level = 3;
    else if (strchr(letters, '2'))
      y2k_level = 2;
    if (y2k_level == 3)
      format_status_warning(s->status, "`%%%c' yields only last 2 digits of year in some locales",
                            fc);
    else if (y2k_level == 2)
      format_status_warning(s->status, "`%%%c' yields only last 2 digits of year", fc);
  }
  if (!strchr(letters, '['))
    return;
  // A "]" directly after "[" or "[^" is a member of the set and does not close it: in "%[]ab]" the
  // set is ], a and b. Without this step the scan would stop one character in.
  if (*s->cursor == '^')
    s->cursor++;
  if (*s->cursor == ']')
    s->cursor++;
  while (*s->cursor && *s->cursor != ']')
    s->cursor++;
  // The cursor stays on the closing bracket, which the main loop then passes over as ordinary
  // text.
  if (*s->cursor != ']')
    format_status_warning(s->status, "no closing `]' for `%%[' format");
}

/* The type the conversion wants with this length modifier.
   Null when the combination is not allowed; then one argument is
   skipped, and *STOP is set when none was left. */
static tree wanted_type_of(format_scan *s, const format_conversion_spec *conv, int fc,
                           int length_index, int length_level, const char *length_name,
                           const char **type_name, bool *stop)
{
  // The column chosen by the length modifier gives the type and the name used in messages.
  const format_length_type *entry = &conv->types[length_index];
  tree wanted = format_wanted_type_node(entry->type);
  *type_name = entry->name;
  if (!wanted) {
    format_status_warning(s->status, "use of `%s' length modifier with `%c' type character",
                          length_name ? length_name : "", fc);
    /* The argument the conversion would take is skipped (unchecked
       arguments are not counted). */
    if (!s->args_checked)
      return nullptr;
    // Moving past the argument keeps the later conversions lined up with their own arguments, so
    // one bad modifier does not cause a row of type warnings.
    s->arg_num++;
    if (!s->params) {
      format_status_warning(s->status, "too few arguments for format");
      *stop = true;
      return nullptr;
    }
    s->params = s->params->chain;
    return nullptr;
  }
  int level = adjusted_format_level(entry->level);
  // Reported only when the combination needs a newer standard than both the modifier and the
  // conversion do, since scan_length and scan_conversion have already reported those.
  if (pedantic_flag && level > adjusted_format_level(length_level)
      && level > adjusted_format_level(conv->level) && level > current_format_level())
    format_status_warning(s->status, "%s does not support the `%%%s%c' %s format",
                          format_standard_name(entry->level), length_name ? length_name : "",
                          fc, s->kind->name);
  return wanted;
}

/* The conversion's own argument and the check of all its
   records.  False ends the check. */
static bool check_conversion_argument(format_scan *s, const format_conversion_spec *conv,
                                      tree wanted, const char *type_name)
{
  const format_kind_entry *k = s->kind;
  // With this flag the function stores a pointer it has allocated, so the argument needs one more
  // level: the one level of "%s" becomes two, a char ** for "%as".
  bool allocating = (k->flags & FORMAT_SCANF_A_FLAG) && scan_has_flag(s, 'a');
  bool suppressed = k->suppression_char && scan_has_flag(s, k->suppression_char);
  // Neither case takes an argument from the list, so a $ number would name something that is not
  // used.
  if ((conv->pointer_count == 0 && wanted == void_type()) || suppressed) {
    if (s->main_arg_num != 0)
      format_status_warning(s->status,
                            suppressed ? "operand number specified with suppressed assignment"
                                       : "operand number specified for format taking no argument");
  } else {
    // The numbered argument was found by scan_leading_dollar; its number and list position replace
    // the running ones.
    if (s->main_arg_num != 0) {
      s->arg_num = s->main_arg_num;
      s->params = s->main_arg_params;
    } else {
      s->arg_num++;
      // Once any $ number has been used, every conversion that takes an argument must have one.
      // This is the place that reports it, since scan_leading_dollar cannot yet tell whether an
      // argument is needed.
      if (s->has_operand_number > 0) {
        format_status_warning(s->status, "missing $ operand number in format");
        return false;
      }
      s->has_operand_number = 0;
      if (!s->params) {
        format_status_warning(s->status, "too few arguments for format");
        return false;
      }
    }
    tree param = s->params->list.value;
    s->params = s->params->chain;
    format_type_check *c = scan_new_check(s);
    c->wanted_type = wanted;
    c->wanted_type_name = type_name;
    c->pointer_count = conv->pointer_count + (allocating ? 1 : 0);
    c->char_lenient = strchr(conv->letters, 'c') != nullptr;
    // An allocating conversion writes the new pointer through its argument, and does not read
    // through it, whatever the table letters say.
    c->writing = allocating || strchr(conv->letters, 'W') != nullptr;
    c->reading = !allocating && strchr(conv->letters, 'R') != nullptr;
    c->param = param;
    c->arg_num = s->arg_num;
  }
  // Runs even when the conversion itself takes nothing, because a "*" width or precision may still
  // have left a record.
  if (s->check_count)
    check_format_types(s->status, &s->checks[0]);
  return true;
}

/* A leading $ number of a conversion; false ends the check. */
static bool scan_leading_dollar(format_scan *s)
{
  // Cleared for each conversion, since 0 means that it had no number of its own.
  s->main_arg_num = 0;
  s->main_arg_params = nullptr;
  if (!(s->kind->flags & FORMAT_DOLLAR_NUMBERS) || s->has_operand_number == 0)
    return true;
  // The number is optional here: a suppressed or argumentless conversion properly has none. A
  // result of 0 leaves has_operand_number as it was, because a later "*" may still settle the
  // style.
  int opnum = maybe_read_dollar_number(s->status, &s->cursor, 0, s->first_fillin_param,
                                       &s->main_arg_params, s->kind);
  if (opnum == -1)
    return false;
  if (opnum > 0) {
    s->has_operand_number = 1;
    s->main_arg_num = opnum + (int) s->info->first_arg_num - 1;
  }
  return true;
}

/* One conversion after its "%"; false ends the check of the string. */
static bool check_one_conversion(format_scan *s)
{
  // Flags and records belong to a single conversion; left over from the last one, they would be
  // checked again.
  s->flag_chars[0] = 0;
  s->check_count = 0;
  // The order is that of the format syntax, each step leaving the cursor where the next begins.
  // The $ number comes first because its digits could otherwise be taken for flags or a width.
  if (!scan_leading_dollar(s) || !scan_flags(s) || !scan_width(s) || !scan_precisions(s))
    return false;
  int length_index, length_level;
  const char *length_name;
  scan_length(s, &length_index, &length_level, &length_name);
  scan_modifiers(s);
  int fc;
  const format_conversion_spec *conv = scan_conversion(s, &fc);
  if (!conv)
    return true;
  validate_flags(s, conv, fc);
  check_flag_pairs(s, conv, fc);
  check_year_and_scan_set(s, conv, fc);
  tree wanted = nullptr;
  const char *type_name = nullptr;
  if (s->kind->flags & FORMAT_TAKES_ARGUMENTS) {
    bool stop = false;
    wanted = wanted_type_of(s, conv, fc, length_index, length_level, length_name,
                            &type_name, &stop);
    // A refused length modifier does not end the string; it ends only when no argument was left to
    // skip.
    if (!wanted)
      return !stop;
  }
  if (!s->args_checked)
    return true;
  return check_conversion_argument(s, conv, wanted, type_name);
}

/* The text of one literal, LENGTH bytes without the final null; PARAMS
   are the arguments from the first checked one, ARG_NUM the number of
   the argument before them. */
static void check_format_string(int *status, format_check_result *res,
                                const format_attribute_info *info, const char *text,
                                int length, tree params, int arg_num)
{
  format_scan s;
  s.status = status;
  s.res = res;
  s.info = info;
  s.kind = &format_kind_table[info->format_type];
  s.cursor = text;
  s.params = params;
  s.first_fillin_param = params;
  s.arg_num = arg_num;
  s.has_operand_number = -1;
  s.args_checked = info->first_arg_num != 0;
  begin_operand_number_tracking(info->first_arg_num, params);
  for (;;) {
    if (*s.cursor == 0)
      break;
    if (*s.cursor++ != '%')
      continue;
    if (*s.cursor == 0) {
      format_status_warning(status, "spurious trailing `%%' in format");
      // The cursor is now at the end, so the next round leaves the loop and the closing checks
      // still run.
      continue;
    }
    if (*s.cursor == '%') {
      s.cursor++;
      continue;
    }
    // Leaving here omits the closing checks, so a string given up halfway gets no added message
    // about extra arguments or an embedded null.
    if (!check_one_conversion(&s))
      return;
  }
  // The loop stops at the first null byte. For "ab\0cd" the cursor is 2 bytes in while the length
  // is 5, so the rest would be ignored at run time.
  if (s.cursor - text != length)
    format_status_warning(status, "embedded `\\0' in format");
  // For "%d" with two values one argument is left. Strings with $ numbers are left out, as there
  // the list position says nothing about which arguments were used.
  if (s.args_checked && s.params && s.has_operand_number <= 0) {
    res->number_other--;
    res->number_extra_args++;
  }
  if (s.has_operand_number > 0)
    finish_operand_number_tracking(status, res,
                                   (s.kind->flags & FORMAT_DOLLAR_GAP_POINTER_OK) != 0);
}

/* ---- Following the format expression ---- */

static void check_format_info_recurse(int *status, format_check_result *res,
                                      const format_attribute_info *info, tree format_tree,
                                      tree params, int arg_num);

/* Skips PARAMS to the first checked argument; false when they run out. */
static bool skip_to_first_checked(const format_attribute_info *info, tree *params,
                                  int *arg_num)
{
  // ARG_NUM is the number of the argument just before *PARAMS. With the format at 1 and the first
  // checked argument at 3, argument 2 is dropped. A first number of 0 takes no step, since the
  // unsigned comparison cannot hold.
  while ((uint64_t) *arg_num + 1 < info->first_arg_num) {
    if (!*params)
      return false;
    *params = (*params)->chain;
    ++*arg_num;
  }
  return true;
}

/* A call of a function with "format_arg" attributes: the arguments they
   name are followed.  False when the call is not such a call. */
static bool follow_format_arg_call(int *status, format_check_result *res,
                                   const format_attribute_info *info, tree call,
                                   tree params, int arg_num)
{
  // Only a direct call names a function whose attributes can be read here; a call through a
  // pointer variable is not followed.
  tree fn = tree_operand(call, 0);
  if (!fn || fn->code != ADDR_EXPR || tree_operand(fn, 0)->code != FUNCTION_DECL)
    return false;
  bool found = false;
  // All the attributes are followed, not just the first, so a function that may return one of
  // several arguments has each of them checked.
  for (tree a = tree_operand(fn, 0)->type->typ.attributes; a; a = a->chain) {
    if (!is_attribute_p("format_arg", a->list.purpose))
      continue;
    tree number = strip_mode_preserving_nops(a->list.value->list.value);
    if (number->code != INTEGER_CST || int_cst_high(number) != 0)
      abort_with_location("c-format.c", __LINE__, "check_format_info_recurse");
    uint64_t n = int_cst_low(number);
    tree inner = tree_operand(call, 1);
    // The attribute counts arguments from 1, so n takes n - 1 steps from the head.
    for (uint64_t i = 1; i < n && inner; i++)
      inner = inner->chain;
    if (!inner || n == 0) {
      /* Fewer arguments than the attribute names: nothing to follow. */
      res->number_non_literal++;
      return true;
    }
    check_format_info_recurse(status, res, info, inner->list.value, params, arg_num);
    found = true;
  }
  return found;
}

/* A literal plus a constant offset: the literal and the offset, or false
   (non-literal). */
static bool split_offset(tree *format_tree, int64_t *offset)
{
  // The constant may stand on either side of the sum; after this arg1 is the offset and
  // *FORMAT_TREE the other operand.
  tree arg0 = strip_mode_preserving_nops(tree_operand(*format_tree, 0));
  tree arg1 = strip_mode_preserving_nops(tree_operand(*format_tree, 1));
  if (arg1->code == INTEGER_CST) {
    *format_tree = arg0;
  } else if (arg0->code == INTEGER_CST) {
    *format_tree = arg1;
    arg1 = arg0;
  } else {
    return false;
  }
  if (!int_cst_fits_host_p(arg1, 0))
    return false;
  *offset = tree_low_cst(arg1, 0);
  // A negative offset would point before the literal, so the sum is treated as not literal.
  return *offset >= 0;
}

/* The string an address stands for, with the size limit of an array
   variable initialised by it (0: none); null when it is not one. */
static tree literal_of_address(tree addr, int64_t *array_size)
{
  *array_size = 0;
  // A string literal used as a pointer appears as the address of the string, or of an array
  // variable holding it.
  if (addr->code != ADDR_EXPR)
    return nullptr;
  tree t = tree_operand(addr, 0);
  if (t->code == VAR_DECL && t->type && t->type->code == ARRAY_TYPE) {
    tree init = c_constant_value_of_decl(t);
    // The variable itself coming back means there is no known constant value; the node then stays
    // a variable, and the final test returns null.
    if (init != t && init && init->code == STRING_CST) {
      tree size = t->decl.size_unit;
      if (size) {
        if (size->code != INTEGER_CST)
          abort_with_location("c-format.c", __LINE__, "check_format_info_recurse");
        if (int_cst_fits_host_p(size, 0))
          *array_size = tree_low_cst(size, 0);
      }
      t = init;
    }
  }
  return t->code == STRING_CST ? t : nullptr;
}

// Sorts a literal into one counter and parses it only if it is a non-empty narrow string with a
// terminator. The order matters: the array limit is applied before the offset, and both before the
// last byte is tested.
static void check_literal(int *status, format_check_result *res,
                          const format_attribute_info *info, tree string, int64_t offset,
                          int64_t array_size, tree params, int arg_num)
{
  tree element = string->type && string->type->type ? string->type->type : nullptr;
  if (element && element->typ.main_variant != standard_integer_types[SIT_CHAR]) {
    res->number_wide++;
    return;
  }
  const char *text = string->str.pointer;
  // This length includes the terminator.
  int64_t length = string->str.length;
  // An array may be smaller than its initialiser: for char a[3] = "abc" the string has 4 bytes but
  // the array 3, so the last byte is 'c' and the format is found to be unterminated.
  if (array_size > 0 && array_size == (int32_t) array_size && length > array_size)
    length = array_size;
  if (offset) {
    // "%d%s" has 5 bytes: offset 2 leaves "%s" with length 3, while offset 5 points past the
    // terminator and gives no string to check.
    if (offset >= length) {
      res->number_non_literal++;
      return;
    }
    text += offset;
    length -= offset;
  }
  if (length < 1) {
    res->number_unterminated++;
    return;
  }
  if (length == 1) {
    res->number_empty++;
    return;
  }
  // The decrement takes off the terminator as it is tested, which leaves the length
  // check_format_string expects.
  if (text[--length] != 0) {
    res->number_unterminated++;
    return;
  }
  if (!skip_to_first_checked(info, &params, &arg_num))
    return;
  // Counted before the parse, which may take the count back when it finds unused arguments.
  res->number_other++;
  check_format_string(status, res, info, text, (int) length, params, arg_num);
}

// Walks through conversions, format_arg calls and both arms of a conditional until it reaches a
// format. PARAMS and ARG_NUM are passed by value, so each branch starts from the same argument,
// and all branches add to one RES.
static void check_format_info_recurse(int *status, format_check_result *res,
                                      const format_attribute_info *info, tree format_tree,
                                      tree params, int arg_num)
{
  if (format_tree->code == NOP_EXPR) {
    check_format_info_recurse(status, res, info, tree_operand(format_tree, 0), params,
                              arg_num);
    return;
  }
  if (format_tree->code == CALL_EXPR
      && follow_format_arg_call(status, res, info, format_tree, params, arg_num))
    return;
  if (format_tree->code == COND_EXPR) {
    check_format_info_recurse(status, res, info, tree_operand(format_tree, 1), params,
                              arg_num);
    check_format_info_recurse(status, res, info, tree_operand(format_tree, 2), params,
                              arg_num);
    return;
  }
  if (int_cst_zero_p(format_tree)) {
    format_status_warning(status, "null format string");
    if (!skip_to_first_checked(info, &params, &arg_num))
      return;
    /* Arguments after a format whose arguments are not checked (a
       va_list) are not extra. */
    if (params && info->first_arg_num != 0)
      res->number_extra_args++;
    else
      res->number_other++;
    return;
  }
  int64_t offset = 0, array_size;
  // A sum is handled after the null test and before the address test, because literal_of_address
  // accepts just a plain address.
  if (format_tree->code == PLUS_EXPR && !split_offset(&format_tree, &offset)) {
    res->number_non_literal++;
    return;
  }
  tree string = literal_of_address(format_tree, &array_size);
  if (!string) {
    res->number_non_literal++;
    return;
  }
  check_literal(status, res, info, string, offset, array_size, params, arg_num);
}

/* ---- Calls ---- */

static void report_nonliteral_format(int *status, const format_attribute_info *info,
                                     tree params, int arg_num)
{
  // Kinds without arguments have no argument types to speak of, so their message says that the
  // string itself was not checked.
  if (!(format_kind_table[info->format_type].flags & FORMAT_TAKES_ARGUMENTS)) {
    if (warn_format_nonliteral)
      format_status_warning(status, "format not a string literal, format string not checked");
    return;
  }
  // The values are in a va_list, so the caller has nothing that could be checked against the
  // format.
  if (info->first_arg_num == 0)
    return;
  while ((uint64_t) arg_num + 1 < info->first_arg_num && params) {
    params = params->chain;
    ++arg_num;
  }
  // As in printf (s), where text from s would itself be read as conversions; hence
  // -Wformat-security asks for this message too, while a call with arguments is reported just for
  // -Wformat-nonliteral.
  if (!params && (warn_format_nonliteral || warn_format_security))
    format_status_warning(status, "format not a string literal and no format arguments");
  else if (warn_format_nonliteral)
    format_status_warning(status, "format not a string literal, argument types not checked");
}

// Finds the format argument, gathers the results of all the formats it may be, and then reports on
// the call as a whole. A call with too few arguments to have a format is passed over.
static void check_format_call(int *status, const format_attribute_info *info, tree params)
{
  int arg_num = 1;
  for (;; ++arg_num) {
    if (!params)
      return;
    if ((uint64_t) arg_num == info->format_num)
      break;
    params = params->chain;
  }
  tree format_tree = params->list.value;
  params = params->chain;
  if (!format_tree)
    return;
  format_check_result res;
  memset(&res, 0, sizeof res);
  check_format_info_recurse(status, &res, info, format_tree, params, arg_num);
  if (res.number_non_literal > 0)
    report_nonliteral_format(status, info, params, arg_num);
  // Extra arguments are reported only if no alternative was normal or unknown. For c ? "%d" : "%d
  // %d" with two values, the first string leaves one over but the second uses both, so nothing is
  // said.
  bool only_extra = res.number_non_literal == 0 && res.number_other == 0;
  if (res.number_extra_args > 0 && only_extra && warn_format_extra_args)
    format_status_warning(status, "too many arguments for format");
  if (res.number_dollar_extra_args > 0 && only_extra && warn_format_extra_args)
    format_status_warning(status, "unused arguments in $-style format");
  if (res.number_empty > 0 && only_extra)
    format_status_warning(status, "zero-length format string");
  // A wide or unterminated string is wrong in whichever branch it occurs, so these two do not
  // depend on the other alternatives.
  if (res.number_wide > 0)
    format_status_warning(status, "format is a wide character string");
  if (res.number_unterminated > 0)
    format_status_warning(status, "unterminated format string");
}

/* -Wmissing-format-attribute: a function passing its own arguments on to
   a v*-style function might take the attribute itself. */
static void check_missing_format_attribute(int *status, const format_attribute_info *info)
{
  // A first number of 0 marks a callee that takes a va_list, and the question arises only inside a
  // function whose own attributes can be inspected.
  if (!warn_missing_format_attribute || info->first_arg_num != 0 || !function_being_compiled
      || !(format_kind_table[info->format_type].flags & FORMAT_TAKES_ARGUMENTS))
    return;
  // A format attribute of the same kind on the current function settles the matter; one of another
  // kind does not.
  for (tree c = function_being_compiled->type->typ.attributes; c; c = c->chain)
    if (is_attribute_p("format", c->list.purpose)
        && decode_format_type(identifier_string(c->list.value->list.value))
               == info->format_type)
      return;
  for (tree p = function_being_compiled->decl.arguments; p; p = p->chain) {
    tree type = p->type;
    // Comparing main variants lets const char * count as well as char *. One such parameter is
    // enough to suggest a format, and the return keeps it to one message.
    if (type && type->code == POINTER_TYPE
        && type->type->typ.main_variant == standard_integer_types[SIT_CHAR]) {
      format_status_warning(status, "function might be possible candidate for `%s' format attribute",
                            format_kind_table[info->format_type].name);
      return;
    }
  }
}

// The entry point for a call: ATTRIBUTES are those of the function called and ARGUMENTS the list
// of all its arguments. Each format attribute is checked on its own against the full list, so a
// function with two of them has both formats examined.
void check_function_format(int *status, tree attributes, tree arguments)
{
  for (tree a = attributes; a; a = a->chain) {
    if (!is_attribute_p("format", a->list.purpose))
      continue;
    format_attribute_info info;
    decode_format_attr(a->list.value, &info, 1);
    check_format_call(status, &info, arguments);
    check_missing_format_attribute(status, &info);
  }
}
