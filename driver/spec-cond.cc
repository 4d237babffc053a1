/* driver/spec-cond.cc: the %{...} conditionals of the spec language,
   the liveness of overridden switches, and writing a switch into the
   command being built. */
#include "driver/driver.h"
#include "driver/driver-internal.h"

/* The flags and body of one conditional. */
struct condition_state {
  bool no_blanks;        /* '^' */
  bool bar;              /* '|': write "-" when the test fails */
  bool elide;            /* '<': remove the matching switch */
  bool ordered;          /* switches marked for ordered output */
  bool held_once;        /* some alternative held */
  const char *body;      /* after the ':' (or the name's end) */
  const char *end_body;  /* just past the closing '}' */
};

int switch_is_live(int i, int prefix_length)
{
  if (prefix_length >= 0 && prefix_length <= 1)
    return 1;
  command_switch *s = &command_switches[i];
  if (s->live_condition != switch_undecided)
    return s->live_condition > 0;
  const char *name = s->text;
  bool overridden = false;
  for (int j = i + 1; j < switch_count && !overridden; j++) {
    const char *later = command_switches[j].text;
    switch (name[0]) {
    case 'O':
      overridden = later[0] == 'O';
      break;
    case 'W': case 'f': case 'm':
      if (strncmp(name + 1, "no-", 3) == 0)
        overridden = later[0] == name[0] && strcmp(later + 1, name + 4) == 0;
      else
        overridden = later[0] == name[0] && strncmp(later + 1, "no-", 3) == 0
                     && strcmp(later + 4, name + 1) == 0;
      break;
    default:
      break;
    }
  }
  if (overridden) {
    s->validated = 1;
    s->live_condition = switch_not_live;
    return 0;
  }
  s->live_condition = switch_live;
  return 1;
}

/* Writes ARG without its suffix (the part from its last '.' after its
   last '/'), then the substitution suffix. */
static void write_with_substitution(const char *arg)
{
  size_t length = strlen(arg);
  size_t cut = length;
  for (size_t i = length; i-- > 0 && arg[i] != '/';) {
    if (arg[i] == '.') {
      cut = i;
      break;
    }
  }
  char *stem = copy_string_n(arg, cut);
  write_switch_argument(stem);
  free(stem);
  expand_spec_text(substitution_suffix, 1, nullptr);
}

void pass_switch(int i, int omit_first_word, int blanks)
{
  command_switch *s = &command_switches[i];
  if (s->live_condition == switch_ignored)
    return;
  if (!omit_first_word) {
    expand_spec_text("-", 0, nullptr);
    expand_spec_text(s->text, 1, nullptr);
  }
  for (const char **a = s->arguments; a && *a; a++) {
    if (blanks)
      expand_spec_text(" ", 0, nullptr);
    if (substitution_suffix)
      write_with_substitution(*a);
    else
      write_switch_argument(*a);
  }
  expand_spec_text(" ", 0, nullptr);
  s->validated = 1;
}

/* Finds the body once per conditional: after the first ':' up to the
   balancing '}'; without ':' the empty text at the name's end. */
static void find_body(condition_state *st, const char *p)
{
  if (st->body)
    return;
  const char *q = p;
  while (*q && *q != ':' && *q != '}')
    q++;
  if (*q != ':') {
    if (*q == '\0')
      driver_fatal("mismatched braces in specs");
    st->body = q;
    st->end_body = q + 1;
    return;
  }
  st->body = ++q;
  for (int depth = 1; depth > 0; q++) {
    if (*q == '{')
      depth++;
    else if (*q == '}')
      depth--;
    else if (*q == '\0')
      driver_fatal("mismatched braces in specs");
  }
  st->end_body = q;
}

int spec_braces_failure;

/* Expands the body (without its closing brace); false on failure, with
   the result in spec_braces_failure.  A phase that failed inside the body
   (a positive result) fails the conditional too: going on would leave its
   words in the buffer to be run again with whatever follows. */
static bool expand_body(const condition_state *st, const char *matched)
{
  size_t length = st->end_body - st->body;
  char *text = copy_string_n(st->body, length > 0 ? length - 1 : 0);
  int value = expand_spec_text(text, 0, matched);
  free(text);
  if (value != 0) {
    spec_braces_failure = value < 0 ? -1 : value;
    return false;
  }
  return true;
}

static bool body_has_substitution(const condition_state *st)
{
  for (const char *r = st->body; r < st->end_body; r++)
    if (r[0] == '%' && r[1] == '*')
      return true;
  return false;
}

static void mark_matching_group(condition_state *st, const char *name,
                                size_t length)
{
  for (int i = 0; i < switch_count; i++) {
    command_switch *s = &command_switches[i];
    if (strncmp(s->text, name, length) != 0 || !switch_is_live(i, (int) length))
      continue;
    if (st->elide) {
      s->live_condition = switch_ignored;
      s->validated = 1;
    } else {
      st->ordered = true;
      s->ordering = 1;
    }
  }
}

/* "%{S*:...%*...}": the body once per matching live switch.  A failure
   reported by the body is ignored; false when a phase in it failed. */
static bool substitute_each(condition_state *st, const char *name,
                            size_t length)
{
  for (int i = 0; i < switch_count; i++) {
    if (strncmp(command_switches[i].text, name, length) == 0
        && switch_is_live(i, -1)) {
      if (!expand_body(st, command_switches[i].text + length)
          && spec_braces_failure > 0)
        return false;
      pass_switch(i, 1, 1);
      set_substitution_suffix(nullptr);
    }
  }
  return true;
}

/* The first matching live switch for the name [NAME, END), or -1. */
static int find_present_switch(const char *name, const char *end)
{
  size_t length = end - name;
  bool prefix = length > 0 && end[-1] == '*';
  if (prefix)
    length--;
  for (int i = 0; i < switch_count; i++) {
    const char *text = command_switches[i].text;
    if (strncmp(text, name, length) != 0)
      continue;
    if (prefix ? switch_is_live(i, (int) length)
               : text[length] == '\0' && switch_is_live(i, -1))
      return i;
  }
  return -1;
}

static const char *scan_name(const char *p)
{
  while (*p != ':' && *p != '}' && *p != '|' && *p != '&') {
    if (*p == '\0')
      driver_malformed_spec("conditional not closed");
    p++;
  }
  return p;
}

/* The switch test of one alternative; returns false when the whole
   conditional ends (the bar flag wrote "-"). */
static bool switch_test(condition_state *st, const char *name, const char *p,
                        bool negate)
{
  int i = find_present_switch(name, p);
  if ((i >= 0) != negate) {
    if (i < 0)
      st->held_once = true;
    else if (st->elide) {
      command_switches[i].live_condition = switch_ignored;
      command_switches[i].validated = 1;
    } else if (st->ordered || *p == '&') {
      st->ordered = true;
      command_switches[i].ordering = 1;
    } else if (*p == '}') {
      pass_switch(i, 0, !st->no_blanks);
    } else {
      st->held_once = true;
    }
    return true;
  }
  if (st->bar) {
    expand_spec_text("-", 0, nullptr);
    return false;
  }
  return true;
}

/* Reads the flags after "%{"; returns the position of the first
   alternative. */
static const char *read_flags(condition_state *st, const char *p)
{
  if (*p == '^') {
    st->no_blanks = true;
    p++;
  }
  if (*p == '|') {
    st->bar = true;
    p++;
  }
  if (*p == '<') {
    st->elide = true;
    p++;
  }
  return p;
}

/* The end of the conditional: ordered switches, or the body once. */
static bool finish_condition(condition_state *st)
{
  if (st->ordered) {
    for (int i = 0; i < switch_count; i++) {
      if (command_switches[i].ordering == 1) {
        command_switches[i].ordering = 0;
        pass_switch(i, 0, !st->no_blanks);
      }
    }
    return true;
  }
  if (st->held_once)
    return expand_body(st, nullptr);
  return true;
}

const char *expand_spec_braces(const char *p)
{
  condition_state st = {};
  p = read_flags(&st, p);
  for (;;) {
    bool negate = *p == '!';
    if (negate)
      p++;
    bool suffix = *p == '.';
    if (suffix) {
      if (st.bar)
        driver_malformed_spec("'.' together with the '|' flag");
      p++;
    }
    if (st.elide && (negate || st.bar || suffix))
      driver_malformed_spec("'<' together with '!', '|' or '.'");
    const char *name = p;
    p = scan_name(p);
    if (*p == '|' && (st.bar || st.ordered))
      driver_malformed_spec("'|' after a '|' flag or among '&' groups");
    find_body(&st, p);
    size_t length = p - name;
    if (suffix) {
      if (st.body[0] == '}')
        driver_malformed_spec("suffix test without a body");
      const char *s = current_input_suffix();
      bool found = strlen(s) == length && strncmp(s, name, length) == 0;
      if (found != negate && !expand_body(&st, nullptr))
        return nullptr;
    } else if (length > 0 && p[-1] == '*' && (*p == '}' || *p == '&')) {
      mark_matching_group(&st, name, length - 1);
    } else if (length > 0 && p[-1] == '*' && !negate
               && body_has_substitution(&st)) {
      if (!substitute_each(&st, name, length - 1))
        return nullptr;
      if (*p++ == '|')
        continue;
      return st.end_body;
    } else if (!switch_test(&st, name, p, negate)) {
      return st.end_body;
    }
    char separator = *p++;
    if (separator == '|')
      continue;
    if (separator == '&') {
      st.body = nullptr;
      continue;
    }
    break;
  }
  if (!finish_condition(&st))
    return nullptr;
  return st.end_body;
}
