/* rtl/read-rtl.cc: the RTL reader: reads the insn chains the printer
   writes (the numbered dump files, rtl/print-rtl.cc) back into the
   current function's emission state, so that one pass can be given a
   function as text.  What the printer writes as an address (a BLOCK
   note's block, an ADDRESSOF's declaration) comes back as a fresh node
   of its own; a memory expression comes back as declarations named as
   printed; insns the chain refers to but does not hold come back as
   deleted notes outside the chain. */
#include "rtl/rtl.h"
#include "rtl/rtl-internal.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

/* What a reference to an insn outside the chain stands for. */
enum fixup_kind { any_insn, code_label, deleted_label };

// A reference by uid, kept until the whole chain has been read, because the insn it names may come
// later in the text.
struct uid_fixup {
  // Points into the operand slot of the rtx that holds the reference; read_insn_chain writes the
  // resolved insn through it.
  rtx *slot;
  int uid;
  fixup_kind kind;
};

// The state of one read. The helpers move the cursor p forward, and once failed is set the results
// they return are not to be used.
struct reader {
  // The text must end in a NUL: the scanning loops stop on it, and tests of p[1] rely on p[0]
  // having matched first.
  const char *p;
  const char *start;
  char error[160];
  bool failed;
  std::vector<rtx> chain;
  std::vector<uid_fixup> fixups;
  std::unordered_map<tree, tree> decls; /* identifier -> declaration */
  int highest_regno;
  // Bounds of the label numbers met. They start at INT32_MAX and 0, so lowest above highest means
  // that no label was read.
  int lowest_label, highest_label;
  int depth;                                     /* of the rtx being read; 1 for a chain's insn */
  std::vector<std::pair<rtx, rtx>> placeholders; /* call placeholder, its call */
};

// Counts newlines from start, so it costs time in the length of the text; it runs only when a
// fault is recorded.
int line_of(const reader &r, const char *at)
{
  int line = 1;
  for (const char *q = r.start; q < at; q++)
    line += *q == '\n';
  return line;
}

// Records a fault at the cursor. WHAT is copied into the error buffer, so it may be a caller's
// local array, as in expect.
void fail(reader &r, const char *what)
{
  // The first fault is kept, since those that follow are mostly its consequences.
  if (r.failed)
    return;
  r.failed = true;
  snprintf(r.error, sizeof r.error, "line %d: %s", line_of(r, r.p), what);
}

void skip_space(reader &r)
{
  while (*r.p == ' ' || *r.p == '\t' || *r.p == '\n' || *r.p == '\r')
    r.p++;
}

bool word_char(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
         || c == '$';
}

/* Moves past the next CLOSE; the fault WHAT when there is none. */
void skip_past(reader &r, char close, const char *what)
{
  // The cursor stays where it was when CLOSE is not found, so the fault names the line where the
  // skipped part began.
  const char *end = strchr(r.p, close);
  if (end)
    r.p = end + 1;
  else
    fail(r, what);
}

/* Skips spaces, then takes C if it is next. */
bool take(reader &r, char c)
{
  skip_space(r);
  if (*r.p != c)
    return false;
  r.p++;
  return true;
}

void expect(reader &r, char c)
{
  if (!take(r, c)) {
    char what[32];
    snprintf(what, sizeof what, "expected '%c'", c);
    fail(r, what);
  }
}

/* The word at the cursor (letters, digits, '_', '$'), length in *LEN. */
const char *take_word(reader &r, int *len)
{
  // An empty word is not a fault here and gives length 0; callers test the length or compare the
  // word with the one they need.
  skip_space(r);
  const char *w = r.p;
  while (word_char(*r.p))
    r.p++;
  *len = (int) (r.p - w);
  return w;
}

// W is not NUL-terminated, so the length must agree before the bytes are compared; "re" does not
// match "reg".
bool word_is(const char *w, int len, const char *name)
{
  return (int) strlen(name) == len && memcmp(w, name, len) == 0;
}

bool at_number(reader &r)
{
  skip_space(r);
  // A '-' counts only with a digit behind it.
  return (*r.p >= '0' && *r.p <= '9') || (r.p[0] == '-' && r.p[1] >= '0' && r.p[1] <= '9');
}

int64_t take_number(reader &r)
{
  skip_space(r);
  if (!at_number(r)) {
    fail(r, "expected a number");
    return 0;
  }
  char *end;
  // Base 10 stops at the 'x' of "0x1f" and would give 0, so callers that may meet an address test
  // for "0x" first.
  int64_t value = strtoll(r.p, &end, 10);
  r.p = end;
  return value;
}

/* A copy of N bytes of TEXT in the string pool, which outlives the RTL
   (rtx strings are not collected). */
const char *copy_text(const char *text, size_t n)
{
  return pool_string_copy(text, (int64_t) n);
}

/* A printed string operand: ("TEXT") or "" (a null string). */
const char *take_string(reader &r)
{
  skip_space(r);
  // The two quotes of a null string must be tested before the parenthesized form; ("") by contrast
  // gives an empty string that is not null.
  if (r.p[0] == '"' && r.p[1] == '"') {
    r.p += 2;
    return nullptr;
  }
  if (r.p[0] != '(' || r.p[1] != '"') {
    fail(r, "expected a string");
    return nullptr;
  }
  const char *text = r.p + 2;
  // The text runs to the first quote followed by a closing parenthesis and is taken as it stands,
  // with no escapes undone.
  const char *end = strstr(text, "\")");
  if (!end) {
    fail(r, "unterminated string");
    return nullptr;
  }
  r.p = end + 2;
  size_t n = (size_t) (end - text);
  return copy_text(text, n);
}

/* A printed address: 0x... or (nil); true when it was not null. */
bool take_pointer(reader &r)
{
  skip_space(r);
  if (strncmp(r.p, "(nil)", 5) == 0) {
    r.p += 5;
    return false;
  }
  if (r.p[0] != '0' || r.p[1] != 'x') {
    fail(r, "expected an address");
    return false;
  }
  r.p += 2;
  // The digits are passed over and not kept: an address from the printing process means nothing
  // here, only whether it was null.
  while (word_char(*r.p))
    r.p++;
  return true;
}

int find_name(const char *w, int len, const char *const *names, int count)
{
  // Tables may have null entries, which are skipped; the result is the index, or -1 when no name
  // matches.
  for (int i = 0; i < count; i++)
    if (names[i] && word_is(w, len, names[i]))
      return i;
  return -1;
}

/* The codes by name, built once. */
std::unordered_map<std::string_view, int> &code_index(void)
{
  // The keys are views of the strings in rtx_name_table, not copies, so those strings must stay in
  // place for as long as the index does.
  static std::unordered_map<std::string_view, int> index;
  if (index.empty())
    for (int i = 0; i < NUM_RTX_CODE; i++)
      index.emplace(rtx_name_table[i], i);
  return index;
}

int find_mode(const char *w, int len)
{
  // Mode 0 is left out, so a printed mode is either a positive number or -1, and read_rtx_1
  // refuses the rest.
  for (int m = 1; m < MAX_MACHINE_MODE; m++)
    if (mode_name((machine_mode) m) && word_is(w, len, mode_name((machine_mode) m)))
      return m;
  return -1;
}

/* The declaration named NAME (null: unnamed), one per name in a read. */
tree named_decl(reader &r, tree_code code, const char *w, int len)
{
  // Unnamed declarations bypass the map, so two of them are never taken for the same object.
  if (!len)
    return make_decl_node(code, nullptr, int_type());
  std::string text(w, len);
  tree name = identifier_for_text(text.c_str());
  // The reference is into the map, so storing the new node through it also records it for later
  // uses of the name.
  tree &decl = r.decls[name];
  if (!decl)
    decl = make_decl_node(code, name, int_type());
  return decl;
}

/* A memory expression as print_mem_tree_path writes it. */
tree read_mem_path(reader &r)
{
  // Reads a base, then wraps it in one COMPONENT_REF per ".field", innermost first: "(*p).a.b"
  // becomes b of a of the INDIRECT_REF of p.
  tree t;
  skip_space(r);
  if (strncmp(r.p, "<variable>", 10) == 0) {
    r.p += 10;
    // A null base stands for a variable that was not printed; the loop below turns it into a
    // COMPONENT_REF with a null first operand.
    t = nullptr;
  } else if (strncmp(r.p, "<result>", 8) == 0) {
    r.p += 8;
    t = make_decl_node(RESULT_DECL, nullptr, int_type());
  } else if (strncmp(r.p, "<anonymous>", 11) == 0) {
    r.p += 11;
    t = named_decl(r, VAR_DECL, "", 0);
  } else if (r.p[0] == '(' && r.p[1] == '*') {
    r.p += 2;
    tree inner = read_mem_path(r);
    expect(r, ')');
    t = make_node(INDIRECT_REF);
    t->type = int_type();
    tree_operand(t, 0) = inner;
  } else {
    int len;
    const char *w = take_word(r, &len);
    if (!len) {
      fail(r, "expected a memory expression");
      return nullptr;
    }
    t = named_decl(r, VAR_DECL, w, len);
  }
  // Forces one turn of the loop for "<variable>" even with no '.' behind it, giving a component
  // with an unnamed field instead of a null expression.
  bool component = t == nullptr;
  while (*r.p == '.' || component) {
    int len = 0;
    const char *w = "";
    if (*r.p == '.') {
      r.p++;
      w = r.p;
      while (word_char(*r.p))
        r.p++;
      len = (int) (r.p - w);
    }
    tree field = named_decl(r, FIELD_DECL, w, len);
    // The tree built so far becomes the object of the next reference, which gives the
    // left-to-right nesting.
    t = build(COMPONENT_REF, int_type(), t, field);
    component = false;
  }
  return t;
}

/* " [ALIAS PATH+OFFSET SSIZE AALIGN]" after a MEM's address. */
void read_mem_attributes(reader &r, rtx mem)
{
  // The brackets are required after a MEM, while all but the alias number inside them may be
  // absent. "[3 x.y+4 S4 A32]" gives alias 3, field y of x, offset 4, size 4 and alignment 32.
  expect(r, '[');
  int64_t alias = take_number(r);
  tree expr = nullptr;
  rtx offset = nullptr, size = nullptr;
  // Alignment is 1 when no 'A' part is printed; a missing offset or size stays null, which is
  // distinct from zero.
  unsigned align = 1;
  skip_space(r);
  // One of these characters straight after the alias number means that no expression was printed.
  if (*r.p != '+' && *r.p != 'S' && *r.p != 'A' && *r.p != ']')
    expr = read_mem_path(r);
  if (*r.p == '+') {
    r.p++;
    offset = make_shared_const_int(take_number(r));
  }
  skip_space(r);
  if (*r.p == 'S') {
    r.p++;
    size = make_shared_const_int(take_number(r));
  }
  skip_space(r);
  if (*r.p == 'A') {
    r.p++;
    align = (unsigned) take_number(r);
  }
  expect(r, ']');
  // The attributes are interned with the MEM's mode, so the mode must already be set; read_rtx_1
  // sets it before it reads any operand.
  mem_attrs(mem) = intern_mem_attributes(alias, expr, offset, size, align, rtx_mode_of(mem));
}

rtx read_rtx(reader &r);

void note_label_number(reader &r, int number)
{
  if (number < r.lowest_label)
    r.lowest_label = number;
  if (number > r.highest_label)
    r.highest_label = number;
}

/* The header bits the printer shows are the same. */
bool same_printed_header(rtx a, rtx b)
{
  // Used to decide whether an existing node can replace the one just read; with a differing mode
  // or flag the replacement would lose what the text says.
  return a->mode == b->mode && a->in_struct == b->in_struct && a->volatil == b->volatil
         && a->unchanging == b->unchanging && a->integrated == b->integrated
         && a->frame_related == b->frame_related && a->jump_flag == b->jump_flag
         && a->call_flag == b->call_flag;
}

/* A REG: shared where the RTL layer shares it, one node per pseudo and
   mode otherwise. */
rtx finish_reg(reader &r, rtx x, int regno, int original)
{
  // X is filled in first even if a shared node is returned instead, since the comparisons below
  // need its header.
  reg_number(x) = regno;
  reg_original_number(x) = original;
  emission_state *state = current_emission_state;
  if (regno < FIRST_PSEUDO_REGNO) {
    // Hard registers with a shared node must come back as that very node when number, original
    // number and header agree; any other hard register keeps its own.
    for (int i = SHARED_STACK_POINTER; i < SHARED_REGISTER_COUNT; i++) {
      rtx shared = shared_register_rtxes[i];
      if (reg_number(shared) == regno && reg_original_number(shared) == original
          && same_printed_header(shared, x))
        return shared;
    }
    return x;
  }
  // The numbers must be reserved before regno_reg is indexed: a first pseudo 70 reserves up to 71,
  // and a later 65 needs nothing more.
  if (regno > r.highest_regno) {
    r.highest_regno = regno;
    reserve_register_numbers(regno + 1);
  }
  // The first node read for a pseudo is entered in regno_reg. Later ones with the same header and
  // original number are replaced by it; one in another mode, say, stays a separate node.
  rtx known = state->regno_reg[regno];
  if (!known) {
    state->regno_reg[regno] = x;
    return x;
  }
  if (reg_original_number(known) == original && same_printed_header(known, x))
    return known;
  return x;
}

/* Slot 3 of a NOTE, printed before the kind it depends on. */
struct note_datum {
  enum { none, string, pointer, number, expression } kind;
  const char *s;
  int64_t n;
  rtx x;
};

note_datum read_note_datum(reader &r)
{
  note_datum d = {note_datum::none, nullptr, 0, nullptr};
  skip_space(r);
  // The order of tests matters: a string also begins with '(' as an expression does, and an
  // address begins with a digit as a number does.
  if ((r.p[0] == '(' && r.p[1] == '"') || (r.p[0] == '"' && r.p[1] == '"')) {
    d.kind = note_datum::string;
    d.s = take_string(r);
  } else if (r.p[0] == '0' && r.p[1] == 'x') {
    d.kind = note_datum::pointer;
    take_pointer(r);
  } else if (at_number(r)) {
    d.kind = note_datum::number;
    d.n = take_number(r);
  } else if (*r.p == '(') {
    d.kind = note_datum::expression;
    d.x = read_rtx(r);
  }
  // When nothing matches, the kind stays none and the cursor has only passed spaces, so the note's
  // kind is read next.
  return d;
}

void set_note_datum(reader &r, rtx x, const note_datum &d)
{
  // Runs after all the operands are read, because the kind is printed behind the datum and is
  // needed for the check at the end.
  int kind = note_kind(x);
  // The whole slot is cleared first, so a member narrower than the slot leaves nothing old beside
  // it.
  x->fld[3].p = nullptr;
  switch (d.kind) {
  case note_datum::none: break;
  case note_datum::string: note_source_file(x) = d.s; break;
  case note_datum::pointer: note_block(x) = make_node(BLOCK); break;
  case note_datum::number: note_region(x) = (int32_t) d.n; break;
  case note_datum::expression: note_rtx_datum(x) = d.x; break;
  }
  if (d.kind == note_datum::pointer && kind != NOTE_INSN_BLOCK_BEG && kind != NOTE_INSN_BLOCK_END)
    fail(r, "an address on a note that holds none");
}

void read_operand(reader &r, rtx x, int i, char letter, note_datum *datum)
{
  switch (letter) {
  case 'e': x->fld[i].x = read_rtx(r); break;
  case 'E':
  case 'V': {
    expect(r, '[');
    std::vector<rtx> elements;
    // The test of failed ends the loop: after a fault read_rtx returns without moving, and the
    // closing bracket would never be reached.
    while (!r.failed && !take(r, ']'))
      elements.push_back(read_rtx(r));
    // An empty "[ ]" is stored as a null vector, not as a vector of length 0.
    x->fld[i].v =
        elements.empty() ? nullptr : rtx_vector_from_array((int) elements.size(), elements.data());
    break;
  }
  case 's':
  case 'S':
  case 'T': x->fld[i].s = take_string(r); break;
  case 'i': {
    // Slot 5 of a note has no text of its own. For a deleted label its value was already read
    // along with the kind, so it must not be cleared here.
    if (x->code == NOTE && i == 5) {
      if (note_kind(x) != NOTE_INSN_DELETED_LABEL)
        x->fld[i].i = 0; /* else read with the kind */
      break;
    }
    skip_space(r);
    // A '#' printed in place of a number reads as 0.
    if (*r.p == '#') {
      r.p++;
      x->fld[i].i = 0;
      break;
    }
    x->fld[i].i = (int32_t) take_number(r);
    if (x->code == REG && x->fld[i].i < FIRST_PSEUDO_REGNO) {
      /* The register's name: letters, digits and '-', or st(N). */
      skip_space(r);
      // st(N) needs a case of its own since parentheses are not word characters. Without the ')'
      // the cursor goes to the end of the text, and a later expect reports the fault.
      if (strncmp(r.p, "st(", 3) == 0) {
        const char *end = strchr(r.p, ')');
        r.p = end ? end + 1 : r.p + strlen(r.p);
      } else {
        while (word_char(*r.p) || *r.p == '-')
          r.p++;
      }
    }
    if (insn_class_p(x) && i == 4) {
      // Slot 4 may be followed by the insn's name in braces, which is only skipped.
      skip_space(r);
      if (*r.p == '{')
        skip_past(r, '}', "unterminated insn name");
    }
    break;
  }
  case 'n': {
    skip_space(r);
    // A plain number is stored unchanged; names are looked up and moved by NOTE_INSN_BIAS, so
    // index 2 in the table is stored as NOTE_INSN_BIAS + 2.
    if (at_number(r)) {
      x->fld[i].i = (int32_t) take_number(r);
      break;
    }
    int len;
    const char *w = take_word(r, &len);
    int k = find_name(w, len, note_kind_names, NOTE_INSN_MAX - NOTE_INSN_BIAS);
    if (k < 0) {
      fail(r, "unknown note kind");
      break;
    }
    x->fld[i].i = k + NOTE_INSN_BIAS;
    if (x->code == NOTE && x->fld[i].i == NOTE_INSN_DELETED_LABEL) {
      note_extra(x) = (int32_t) take_number(r);
      // A deleted label's number counts toward the label range too, so that no new label is given
      // the same number.
      note_label_number(r, note_extra(x));
    }
    break;
  }
  case 'w':
    x->fld[i].w = take_number(r);
    skip_space(r);
    // The value may be followed by a second, hexadecimal form in brackets, which is skipped
    // because the decimal one was taken.
    if (r.p[0] == '[' && r.p[1] == '0' && r.p[2] == 'x')
      skip_past(r, ']', "unterminated number");
    break;
  case 'u': {
    // The slot is null until a fixup fills it, and stays null for uid 0, which stands for no insn.
    x->fld[i].x = nullptr;
    skip_space(r);
    if (*r.p == '(') {
      x->fld[i].x = read_rtx(r);
      break;
    }
    // "[12 deleted]" refers to uid 12 as a label that was deleted; the word and the bracket are
    // checked after the number.
    bool deleted = *r.p == '[';
    if (deleted)
      r.p++;
    int uid = (int) take_number(r);
    if (deleted) {
      int len;
      const char *w = take_word(r, &len);
      if (!word_is(w, len, "deleted"))
        fail(r, "expected \"deleted\"");
      expect(r, ']');
    }
    /* The chain's own links are made from the order of the text. */
    if (uid && !(chain_member_p(x) && i < 3 && r.depth == 1))
      r.fixups.push_back({&x->fld[i].x, uid,
                          deleted                ? deleted_label
                          : x->code == LABEL_REF ? code_label
                                                 : any_insn});
    break;
  }
  case 'b': {
    skip_space(r);
    if (strncmp(r.p, "{null}", 6) == 0)
      r.p += 6;
    else
      fail(r, "a bitmap operand cannot be read");
    x->fld[i].p = nullptr;
    break;
  }
  case 't':
    x->fld[i].t = take_pointer(r) ? make_decl_node(VAR_DECL, nullptr, int_type()) : nullptr;
    break;
  case '*': {
    int len;
    const char *w = take_word(r, &len);
    if (!word_is(w, len, "Unknown"))
      fail(r, "expected \"Unknown\"");
    x->fld[i].p = nullptr;
    break;
  }
  case '0':
    x->fld[i].p = nullptr;
    if (x->code == REG && i == 1) {
      skip_space(r);
      // The original number defaults to the register's own; "60 [58]" gives register 60 with
      // original number 58.
      x->fld[i].i = reg_number(x);
      if (*r.p == '[') {
        r.p++;
        x->fld[i].i = (int32_t) take_number(r);
        expect(r, ']');
      }
    } else if (x->code == NOTE && i == 3) {
      *datum = read_note_datum(r);
    }
    break;
  default: fail(r, "an operand of a kind the printer does not write"); break;
  }
}

/* One printed rtx: (nil) or (NAME[/FLAGS][:MODE] OPERANDS...). */
rtx read_rtx_1(reader &r);

rtx read_rtx(reader &r)
{
  // The depth is kept in this wrapper so that each early return of read_rtx_1 leaves it balanced.
  r.depth++;
  rtx x = read_rtx_1(r);
  r.depth--;
  return x;
}

rtx read_rtx_1(reader &r)
{
  if (r.failed)
    return nullptr;
  expect(r, '(');
  int len;
  const char *w = take_word(r, &len);
  // Checked before the lookup, so that a missing parenthesis is reported and not an unknown code.
  if (r.failed)
    return nullptr;
  if (word_is(w, len, "nil")) {
    expect(r, ')');
    return nullptr;
  }
  auto found = code_index().find(std::string_view(w, len));
  if (found == code_index().end()) {
    fail(r, "unknown rtx code");
    return nullptr;
  }
  rtx_code code = (rtx_code) found->second;
  // The node is made at the full length of its code, so each slot named by the format exists
  // before its operand is read.
  rtx x = rtx_node_sized(code, VOIDmode, rtx_length(code));
  while (*r.p == '/') {
    switch (r.p[1]) {
    case 's': x->in_struct = 1; break;
    case 'v': x->volatil = 1; break;
    case 'u': x->unchanging = 1; break;
    case 'i': x->integrated = 1; break;
    case 'f': x->frame_related = 1; break;
    case 'j': x->jump_flag = 1; break;
    case 'c': x->call_flag = 1; break;
    default: fail(r, "unknown flag"); return nullptr;
    }
    r.p += 2;
  }
  if (*r.p == ':') {
    r.p++;
    const char *m = r.p;
    while (word_char(*r.p))
      r.p++;
    int mlen = (int) (r.p - m);
    // On the two list codes the mode field holds a register note kind, so the word after ':' is
    // looked up in another table.
    int mode = code == EXPR_LIST || code == INSN_LIST
                   ? find_name(m, mlen, reg_note_kind_names, REG_NOTE_MAX)
                   : find_mode(m, mlen);
    if (mode <= 0) {
      fail(r, "unknown mode");
      return nullptr;
    }
    x->mode = (uint8_t) mode;
  }
  const char *format = rtx_format(code);
  // Carries a note's slot 3 from read_operand to set_note_datum, past the kind that is read in
  // between.
  note_datum datum = {note_datum::none, nullptr, 0, nullptr};
  for (int i = 0; format[i] && !r.failed; i++)
    read_operand(r, x, i, format[i], &datum);
  if (r.failed)
    return nullptr;
  switch (code) {
  case NOTE: set_note_datum(r, x, datum); break;
  case CODE_LABEL:
    // After its operands a label shows its use count and a word in brackets; the word is not
    // checked.
    expect(r, '[');
    label_use_count(x) = (int32_t) take_number(r);
    take_word(r, &len);
    expect(r, ']');
    skip_space(r);
    if (strncmp(r.p, "[alternate name: ", 17) == 0) {
      r.p += 17;
      // The alternate name may hold any characters but ']', so it is not read as a word.
      const char *end = strchr(r.p, ']');
      if (!end) {
        fail(r, "unterminated alternate name");
        break;
      }
      label_alt_name(x) = copy_text(r.p, (size_t) (end - r.p));
      r.p = end + 1;
    }
    x->fld[4].i = 0;
    note_label_number(r, label_number(x));
    break;
  case MEM: read_mem_attributes(r, x); break;
  case CALL_PLACEHOLDER:
    /* The call of its normal sequence, which the printer shows. */
    skip_space(r);
    // The call is only remembered here; it can be linked once the fixups have filled the
    // placeholder's first slot.
    if (*r.p == '(')
      r.placeholders.push_back({x, read_rtx(r)});
    break;
  default: break;
  }
  expect(r, ')');
  if (r.failed)
    return nullptr;
  switch (code) {
  case CONST_INT:
    // Only a CONST_INT with no mode and no flags may become the shared node; shared nodes carry no
    // flags of a single use, so a marked one keeps its own.
    if (!x->mode && !x->in_struct && !x->volatil && !x->unchanging && !x->integrated
        && !x->frame_related && !x->jump_flag && !x->call_flag)
      return make_shared_const_int(const_int_value(x));
    return x;
  case REG: return finish_reg(r, x, reg_number(x), reg_original_number(x));
  case PC: return pc_rtx();
  case CC0: return cc0_rtx();
  default: return x;
  }
}

/* The first LABEL_REF of a jump's pattern: its JUMP_LABEL. */
rtx first_label_ref(rtx x)
{
  // A depth-first search in operand order, so the first label in the printed pattern wins. A
  // pattern without one, such as a return, gives null.
  if (!x)
    return nullptr;
  if (x->code == LABEL_REF)
    return label_ref_label(x);
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') {
      if (rtx found = first_label_ref(x->fld[i].x))
        return found;
    } else if (format[i] == 'E' || format[i] == 'V') {
      for (int k = 0; k < rtx_vec_length(x, i); k++)
        if (rtx found = first_label_ref(rtx_vec_elt(x, i, k)))
          return found;
    }
  }
  return nullptr;
}

/* Skips to the next line that starts a form; false at the end of the
   text or at the next function's header once a chain is read. */
bool next_form(reader &r, const char **name, int *name_len)
{
  // Starts where the last form ended. Lines not beginning with '(' are passed over, apart from
  // function headers.
  const char *line = r.p;
  while (*line) {
    if (*line == '(')
      return r.p = line, true;
    if (strncmp(line, ";; Function ", 12) == 0) {
      // The cursor is left on the header, so the next call of read_insn_chain begins with that
      // function.
      if (!r.chain.empty())
        return r.p = line, false;
      const char *w = line + 12;
      const char *e = w;
      // The name ends at a space or newline. With several headers before the first insn, the last
      // one gives the name.
      while (*e && *e != ' ' && *e != '\n')
        e++;
      *name = w;
      *name_len = (int) (e - w);
    }
    const char *nl = strchr(line, '\n');
    if (!nl)
      break;
    line = nl + 1;
  }
  // The rest holds no form, so the cursor goes to the final NUL and the caller sees the text used
  // up.
  r.p = line + strlen(line);
  return false;
}

} // namespace

const char *read_insn_chain(const char **text, const char *start, rtl_read_function *out)
{
  // Static, so the returned error text stays valid until the next call and the containers keep
  // their storage. Reads therefore cannot be nested or run in parallel.
  static reader r;
  r.p = *text;
  // START is the beginning of the whole text when *TEXT lies further on, so that line numbers in
  // errors count from there.
  r.start = start ? start : *text;
  r.failed = false;
  r.error[0] = 0;
  r.chain.clear();
  r.fixups.clear();
  r.decls.clear();
  r.placeholders.clear();
  r.depth = 0;
  r.highest_regno = 0;
  r.lowest_label = INT32_MAX;
  r.highest_label = 0;
  out->name = nullptr;
  out->first = out->last = nullptr;
  const char *name = nullptr;
  int name_len = 0;
  while (!r.failed && next_form(r, &name, &name_len)) {
    rtx insn = read_rtx(r);
    if (r.failed)
      break;
    if (!insn || !chain_member_p(insn)) {
      fail(r, "expected an insn, a label, a barrier or a note");
      break;
    }
    r.chain.push_back(insn);
  }
  *text = r.p;
  // The chain is not linked or installed after a fault, and out keeps its null members.
  if (r.failed)
    return r.error;
  if (name)
    out->name = copy_text(name, (size_t) name_len);
  // Text with no insns is no fault: null is returned with first and last null, and the current
  // chain is left alone.
  if (r.chain.empty())
    return nullptr;
  std::unordered_map<int, rtx> by_uid;
  rtx prev = nullptr;
  // The links follow the order of the text. If two insns carry one uid, references go to the later
  // one.
  for (rtx insn : r.chain) {
    by_uid[insn_uid(insn)] = insn;
    insn_prev(insn) = prev;
    insn_next(insn) = nullptr;
    if (prev)
      insn_next(prev) = insn;
    prev = insn;
  }
  /* Insns referred to but not in the chain: deleted notes (labels for a
     LABEL_REF) outside it. */
  for (const uid_fixup &f : r.fixups) {
    // The reference adds an entry when the uid is new, so all references to one outside insn share
    // a single node, and the first of them decides its code.
    rtx &target = by_uid[f.uid];
    if (!target) {
      rtx_code code = f.kind == code_label ? CODE_LABEL : NOTE;
      target = rtx_node_sized(code, VOIDmode, rtx_length(code));
      memset(target->fld, 0, rtx_length(code) * sizeof(rtx_slot));
      insn_uid(target) = f.uid;
      if (code == NOTE)
        note_kind(target) = f.kind == deleted_label ? NOTE_INSN_DELETED_LABEL : NOTE_INSN_DELETED;
      target->volatil = 1;
    }
    *f.slot = target;
  }
  /* A call placeholder's normal sequence leads to its call. */
  for (auto [placeholder, call] : r.placeholders) {
    rtx start = rtx_op(placeholder, 0);
    // Only a start with the flag set and no successor is linked. An insn that already has a next
    // one in the chain must keep it.
    if (start && call && start != call && start->volatil && !insn_next(start))
      insn_next(start) = call;
  }
  for (rtx insn : r.chain)
    if (insn->code == JUMP_INSN)
      jump_label(insn) = first_label_ref(insn_pattern(insn));
  out->first = r.chain.front();
  out->last = r.chain.back();
  install_insn_chain(out->first, out->last);
  // Labels made later must not repeat a number that was read: with labels 4 and 9, the next number
  // becomes at least 10 and the first is 4.
  if (r.highest_label >= next_label_number)
    next_label_number = r.highest_label + 1;
  if (r.lowest_label <= r.highest_label)
    current_emission_state->first_label_number = r.lowest_label;
  return nullptr;
}
