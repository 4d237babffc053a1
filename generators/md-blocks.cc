/* generators/md-blocks.cc: the line and block layer of the description
   files: directives, table rows and bullets, and the meaning of each
   block's entries (insn codes, names, patterns, families, never-returned
   codes, generators, added clobbers, pending marks). */
#include "generators/md.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string trim(const std::string &s)
{
  // Text that is all white space gives an empty string, as a meets b. The casts matter because
  // isspace is undefined for negative char values.
  size_t a = 0, b = s.size();
  while (a < b && isspace((unsigned char) s[a]))
    a++;
  while (b > a && isspace((unsigned char) s[b - 1]))
    b--;
  return s.substr(a, b - a);
}

std::string lower(std::string s)
{
  for (char &c : s)
    c = (char) tolower((unsigned char) c);
  return s;
}

std::string drop_backticks(const std::string &s)
{
  std::string out;
  for (char c : s)
    if (c != '`')
      out += c;
  return out;
}

/* Splits "a, b" at commas that are not inside brackets or braces. */
std::vector<std::string> split_top(const std::string &s, char sep)
{
  std::vector<std::string> out;
  std::string cur;
  // One counter serves the three bracket kinds, so they are not matched against each other. With
  // ',' as separator "a, (b, c)" gives "a" and "(b, c)": the second comma is met at depth 1.
  int depth = 0;
  bool quoted = false;
  for (char c : s) {
    if (c == '"')
      quoted = !quoted;
    // Inside quotes neither brackets nor separators count, so a constraint string may hold a ';'
    // or an open bracket without upsetting the split.
    if (!quoted) {
      if (c == '(' || c == '[' || c == '{')
        depth++;
      else if (c == ')' || c == ']' || c == '}')
        depth--;
      else if (c == sep && depth == 0) {
        out.push_back(trim(cur));
        cur.clear();
        continue;
      }
    }
    cur += c;
  }
  // The last piece is stored even when empty, so the result has at least one element: "" gives one
  // empty string. Callers that allow an empty list skip empty parts themselves.
  out.push_back(trim(cur));
  return out;
}

// Accepts an optional minus and decimal digits only, with no spaces or trailing text, so callers
// trim first. On false *v is untouched and keeps the caller's default.
bool to_int(const std::string &w, int *v)
{
  if (w.empty())
    return false;
  size_t i = w[0] == '-' ? 1 : 0;
  if (i == w.size())
    return false;
  for (; i < w.size(); i++)
    if (!isdigit((unsigned char) w[i]))
      return false;
  *v = atoi(w.c_str());
  return true;
}

/* Replaces whole words FROM by TO. */
std::string substitute(const std::string &s, const std::string &from, const std::string &to)
{
  std::string out;
  size_t i = 0;
  auto word = [](char c) { return isalnum((unsigned char) c) || c == '_'; };
  // The scan walks word by word, so replacing OP by plus turns "OP:SI OP2" into "plus:SI OP2". The
  // inserted text is not scanned again within this call.
  while (i < s.size()) {
    if (word(s[i])) {
      size_t j = i;
      while (j < s.size() && word(s[j]))
        j++;
      std::string w = s.substr(i, j - i);
      out += w == from ? to : w;
      i = j;
    } else {
      out += s[i++];
    }
  }
  return out;
}

enum block_kind {
  BLOCK_NONE, BLOCK_PREDICATES, BLOCK_INSNS, BLOCK_NAMES, BLOCK_PATTERNS, BLOCK_FAMILY,
  BLOCK_NEVER, BLOCK_GENERATORS, BLOCK_CLOBBERS, BLOCK_SPLITS, BLOCK_EXPANDERS,
  BLOCK_PEEPHOLE2,
  BLOCK_UNSPECS, BLOCK_RECORD,
};

// The key under which finish() files the pending marks. Tables, families and never lists share
// "patterns" because their entries all land in d.patterns; null means the block has no pending
// marks, as for predicates and unspecs.
const char *kind_of_block(block_kind b)
{
  switch (b) {
  case BLOCK_INSNS: return "insns";
  case BLOCK_NAMES: return "names";
  case BLOCK_PATTERNS: case BLOCK_FAMILY: case BLOCK_NEVER: return "patterns";
  case BLOCK_GENERATORS: return "generators";
  case BLOCK_CLOBBERS: return "clobbers";
  case BLOCK_SPLITS: return "splits";
  case BLOCK_EXPANDERS: return "expanders";
  case BLOCK_PEEPHOLE2: return "peephole2";
  case BLOCK_RECORD: return "patterns";
  default: return nullptr;
  }
}

// The state of reading one text, made anew by md_read_text. Lines come in one at a time: a
// directive sets the block, and rows and bullets are then read by that block's rules. An error is
// recorded and reading goes on, so one run reports as many as it can.
struct file_reader {
  md_description &d;
  std::string file;
  int line = 0;
  block_kind block = BLOCK_NONE;
  // Empty until the first row after a directive fills it; the row functions find their columns by
  // these names, not by position, apart from the few that check a fixed layout.
  std::vector<std::string> header;      /* lower-cased column names */
  std::vector<std::string> header_text; /* as written (placeholder names) */
  std::string family;                   /* the family's template text */
  // Set by a bare @pending. An entry takes its mark from pending() when it is read, so @pending
  // has to stand before the entries it covers.
  bool whole_pending = false;
  std::vector<std::pair<int, int>> pending_ranges;
  // The kinds of entry seen in this text, gathered for finish(), which can mark them only when the
  // last range is known.
  std::set<std::string> kinds;
  // Tells about this text alone, while d.errors grows over all the files read into the same
  // description.
  bool ok = true;
  /* The record being read (@pattern, @expander, @split, @peephole2 or
     @entry NAME): its facts wait for its last line. */
  struct {
    bool open = false;
    std::string kind;                   /* the directive without its '@' */
    int code = -1;
    std::string name, tmpl, cond = "none";
    bool has_template = false, has_operands = false, never = false;
    bool has_generator = false, has_body = false;
    int omit = -1;
    std::string emits = "none", body, emitter, insns, scratch = "none";
    md_loc loc;
  } rec;

  file_reader(md_description &desc, const std::string &name) : d(desc), file(name) {}

  md_loc loc() const { return md_loc{file, line}; }
  void error(const std::string &m)
  {
    d.errors.push_back(file + ":" + std::to_string(line) + ": " + m);
    ok = false;
  }
  // Both ends of a range are included.
  bool pending(int code) const
  {
    if (whole_pending)
      return true;
    for (auto &r : pending_ranges)
      if (code >= r.first && code <= r.second)
        return true;
    return false;
  }

  // "3, 10-12" gives {3,3} and {10,12}. Empty parts are skipped. On false, the ranges before the
  // bad part are already in *out.
  bool parse_ranges(const std::string &text, std::vector<std::pair<int, int>> *out)
  {
    for (const std::string &part : split_top(text, ',')) {
      if (part.empty())
        continue;
      // The search starts at the second character so that a leading minus is read as a sign and
      // not as the range's dash.
      size_t dash = part.find('-', 1);
      int a, b;
      if (dash == std::string::npos) {
        if (!to_int(part, &a))
          return false;
        b = a;
      } else if (!to_int(trim(part.substr(0, dash)), &a)
                 || !to_int(trim(part.substr(dash + 1)), &b)) {
        return false;
      }
      out->push_back({a, b});
    }
    return true;
  }

  void directive(const std::string &text)
  {
    std::string name = text, rest;
    size_t sp = text.find_first_of(" \t");
    if (sp != std::string::npos) {
      name = text.substr(0, sp);
      rest = trim(text.substr(sp));
    }
    // Clearing the header makes the next row a header again. This holds for @pending too, so a
    // table that goes on after it needs its header row repeated.
    header.clear();
    header_text.clear();
    family.clear();
    // A record has no end mark: the next directive closes it. This runs before @pending is
    // handled, so new ranges do not reach the record just closed.
    finish_record();
    // @peephole2 has two forms: with a name it opens a record, alone it falls through to the table
    // below and opens a block.
    if (name == "@pattern" || name == "@expander" || name == "@split" || name == "@entry"
        || (name == "@peephole2" && !rest.empty())) {
      start_record(name.substr(1), drop_backticks(rest));
      return;
    }
    static const std::pair<const char *, block_kind> blocks[] = {
      {"@predicates", BLOCK_PREDICATES}, {"@insns", BLOCK_INSNS}, {"@names", BLOCK_NAMES},
      {"@patterns", BLOCK_PATTERNS}, {"@family", BLOCK_FAMILY}, {"@never", BLOCK_NEVER},
      {"@generators", BLOCK_GENERATORS}, {"@added-clobbers", BLOCK_CLOBBERS},
      {"@splits", BLOCK_SPLITS}, {"@expanders", BLOCK_EXPANDERS},
      {"@peephole2", BLOCK_PEEPHOLE2}, {"@unspecs", BLOCK_UNSPECS},
    };
    // Returns without touching block, since the ranges belong to the text and not to a block of
    // their own.
    if (name == "@pending") {
      if (rest.empty())
        whole_pending = true;
      else if (!parse_ranges(rest, &pending_ranges))
        error("bad ranges after @pending");
      return;
    }
    for (auto &b : blocks)
      if (name == b.first) {
        block = b.second;
        if (kind_of_block(block))
          kinds.insert(kind_of_block(block));
        if (block == BLOCK_FAMILY) {
          if (rest.empty())
            error("@family needs its template on the same line");
          // Only @family takes text on its line; the template is kept with its placeholders and
          // each row fills them in.
          family = rest;
        } else if (!rest.empty()) {
          error("unexpected text after " + name);
        }
        return;
      }
    error("unknown directive " + name);
  }

  void row(const std::string &text);
  void bullet(const std::string &text);
  void insn_entry(const std::string &text);
  bool operand_record(const std::string &text, md_operand_record *r);
  void pattern_row(const std::vector<std::string> &cells);
  void split_row(const std::vector<std::string> &cells);
  void expander_row(const std::vector<std::string> &cells);
  bool parse_template_and_condition(md_pattern *pat, const std::string &tmpl,
                                    const std::string &cond);
  void never_entry(int code, const std::string &name, const std::string &tmpl);
  void generator_row(const std::vector<std::string> &cells);
  void clobber_row(const std::vector<std::string> &cells);
  void unspec_row(const std::vector<std::string> &cells);
  void start_record(const std::string &kind, const std::string &name);
  void record_bullet(const std::string &text);
  void finish_record();
  void finish();
};

void file_reader::row(const std::string &raw)
{
  std::string text = trim(drop_backticks(raw));
  // The caller has checked the leading '|'. The size test keeps a lone '|' from passing as both
  // ends, which would make size() - 2 below wrap round.
  if (text.size() < 2 || text.back() != '|') {
    error("a table row must end with '|'");
    return;
  }
  std::vector<std::string> cells;
  std::string inner = text.substr(1, text.size() - 2);
  size_t start = 0;
  for (;;) {
    size_t bar = inner.find('|', start);
    cells.push_back(trim(inner.substr(start, bar == std::string::npos ? std::string::npos
                                                                      : bar - start)));
    if (bar == std::string::npos)
      break;
    start = bar + 1;
  }
  // A row whose cells hold nothing but '-', ':' and spaces is the rule under a header, and is
  // skipped wherever it stands. A row of empty cells counts as one too.
  bool separator = true;
  for (const std::string &c : cells)
    if (c.find_first_not_of("-: ") != std::string::npos)
      separator = false;
  if (separator)
    return;
  if (header.empty()) {
    for (const std::string &c : cells) {
      header.push_back(lower(c));
      header_text.push_back(c);
    }
    return;
  }
  // Past this check cells and header have the same length, so the row functions may index one by
  // the other's position.
  if (cells.size() != header.size()) {
    error("the row has " + std::to_string(cells.size()) + " cells, the header "
          + std::to_string(header.size()));
    return;
  }
  switch (block) {
  case BLOCK_PREDICATES:
    if (cells.size() != 2)
      error("a predicate row has two cells");
    else
      d.short_predicates[cells[0]] = cells[1];
    break;
  case BLOCK_PATTERNS:
  case BLOCK_FAMILY:
    pattern_row(cells);
    break;
  case BLOCK_SPLITS:
    split_row(cells);
    break;
  case BLOCK_EXPANDERS:
    expander_row(cells);
    break;
  case BLOCK_PEEPHOLE2: {
    md_peephole2 x;
    std::string message;
    x.loc = loc();
    if (!md_peephole2_row(d, header, cells, &x, &message)) {
      error(message);
      break;
    }
    // The mark is looked up after the parse because the row itself supplies the code.
    x.pending = pending(x.code);
    d.peephole2s.push_back(x);
    break;
  }
  case BLOCK_NEVER: {
    int code;
    if (!to_int(cells[0], &code))
      error("bad insn code");
    else
      never_entry(code, cells.size() > 1 ? cells[1] : "", cells.size() > 2 ? cells[2] : "");
    break;
  }
  case BLOCK_GENERATORS:
    generator_row(cells);
    break;
  case BLOCK_CLOBBERS:
    clobber_row(cells);
    break;
  case BLOCK_UNSPECS:
    unspec_row(cells);
    break;
  default:
    error("a table row outside a table block");
  }
}

/* | name | rtx | number |: the rtx is unspec or unspec_volatile; a name
   is given once per rtx (two names may share a number). */
void file_reader::unspec_row(const std::vector<std::string> &cells)
{
  // The cells are used by position below, so the whole header has to match, order included.
  if (header != std::vector<std::string>{"name", "rtx", "number"}) {
    error("the @unspecs header is | name | rtx | number |");
    return;
  }
  md_unspec u{cells[0], cells[1] == "unspec_volatile", 0};
  if (cells[1] != "unspec" && !u.is_volatile) {
    error("an unspec's rtx is unspec or unspec_volatile");
    return;
  }
  if (u.name.empty() || u.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_")
                            != std::string::npos) {
    error("an unspec's name is lower case letters, digits and '_'");
    return;
  }
  if (!to_int(cells[2], &u.number) || u.number < 0) {
    error("bad unspec number");
    return;
  }
  // The key is the name together with the rtx: the same name may stand once as unspec and once as
  // unspec_volatile.
  for (const md_unspec &o : d.unspecs)
    if (o.name == u.name && o.is_volatile == u.is_volatile) {
      error("the unspec " + u.name + " is given twice");
      return;
    }
  d.unspecs.push_back(u);
}

void file_reader::bullet(const std::string &raw)
{
  std::string text = trim(drop_backticks(raw.substr(1)));
  if (block == BLOCK_RECORD) {
    record_bullet(text);
  } else if (block == BLOCK_INSNS) {
    insn_entry(text);
  } else if (block == BLOCK_NAMES) {
    size_t colon = text.find(':');
    std::vector<std::pair<int, int>> r;
    // Exactly one range may stand before the colon. A single number is a range of one, so "5: a"
    // names code 5 alone.
    if (colon == std::string::npos || !parse_ranges(text.substr(0, colon), &r) || r.size() != 1) {
      error("a names line starts with FIRST-LAST:");
      return;
    }
    std::istringstream in(text.substr(colon + 1));
    std::string name;
    int code = r[0].first;
    while (in >> name) {
      // Checked before the store, so a surplus name is not written past the range or the table.
      // With "5-7: a b c d", a to c go to 5, 6 and 7, and d meets code 8 and stops the line.
      if (code > r[0].second || code >= md_all_codes) {
        error("more names than the range holds");
        return;
      }
      d.names[code++] = name;
    }
    // After a full list code is one past the end, 8 for "5-7". A shorter list is an error, though
    // the names already read stay in d.names.
    if (code != r[0].second + 1)
      error("fewer names than the range holds");
  } else if (block == BLOCK_NEVER) {
    std::istringstream in(text);
    std::string c, name;
    int code;
    in >> c >> name;
    if (!to_int(c, &code))
      error("bad insn code");
    else
      never_entry(code, name, "");
  } else {
    error("a bullet outside @insns, @names or @never");
  }
}

// Reads PREDICATE:MODE, then constraint and flags in any order, as in 'reg:SI "r" [ne]'. Each part
// may be left out, and fields without text keep the record's defaults. False means the error has
// been reported.
bool file_reader::operand_record(const std::string &text, md_operand_record *r)
{
  std::string s = trim(text);
  size_t i = 0;
  std::string pred;
  // The predicate ends at the first space, colon, quote or '['. The colon must follow it directly,
  // since a mode is looked for only at this spot.
  while (i < s.size() && !isspace((unsigned char) s[i]) && s[i] != ':' && s[i] != '"'
         && s[i] != '[')
    pred += s[i++];
  if (pred != "none" && !pred.empty()) {
    // The short name is expanded now, so its @predicates row has to be read before the operands
    // that use it. A name without a row is taken as the full predicate name.
    auto it = d.short_predicates.find(pred);
    r->predicate = it != d.short_predicates.end() ? it->second : pred;
  }
  if (i < s.size() && s[i] == ':') {
    i++;
    std::string m;
    while (i < s.size() && isalnum((unsigned char) s[i]))
      m += s[i++];
    r->mode = md_mode_by_name(m);
    if (r->mode < 0) {
      error("unknown mode '" + m + "'");
      return false;
    }
  }
  while (i < s.size()) {
    if (isspace((unsigned char) s[i])) {
      i++;
    } else if (s[i] == '"') {
      size_t e = s.find('"', i + 1);
      if (e == std::string::npos) {
        error("unterminated constraint");
        return false;
      }
      // The text between the quotes is taken as it stands, spaces included; an empty pair gives an
      // empty constraint.
      r->constraint = s.substr(i + 1, e - i - 1);
      i = e + 1;
    } else if (s.compare(i, 4, "[sl]") == 0) {
      r->strict_low = true;
      i += 4;
    } else if (s.compare(i, 4, "[ne]") == 0) {
      r->eliminable = false;
      i += 4;
    } else {
      error("unexpected text in operand record '" + s + "'");
      return false;
    }
  }
  return true;
}

// Reads "CODE NAME KIND/DUPS/ALTERNATIVES: OPERANDS", from an @insns bullet or rebuilt by
// record_bullet from an operands line, so both notations meet the same checks. Operands are
// separated by ';'.
void file_reader::insn_entry(const std::string &text)
{
  std::istringstream in(text);
  std::string c, name, counts;
  int code;
  in >> c >> name >> counts;
  if (!to_int(c, &code) || code < 0 || code >= md_all_codes) {
    error("bad insn code '" + c + "'");
    return;
  }
  md_insn_entry &e = d.insns[code];
  // Tested on the stored entry, so a duplicate is caught across files too, and the message can
  // point to the first place.
  if (e.present) {
    error("insn code " + c + " given twice (also at " + e.loc.file + ":"
          + std::to_string(e.loc.line) + ")");
    return;
  }
  // The three counts go straight into the entry, but present is set only after they parse, so a
  // failed line does not block a later one for the same code.
  if (counts.empty() || counts.back() != ':'
      || sscanf(counts.c_str(), "%d/%d/%d", &e.output_kind, &e.n_dups, &e.n_alternatives) != 3) {
    error("expected KIND/DUPS/ALTERNATIVES: after the name");
    return;
  }
  // Set before the operands are read: after a bad operand the entry still counts as given and
  // holds the operands read up to there.
  e.present = true;
  e.name = name;
  e.loc = loc();
  e.pending = pending(code);
  std::string rest;
  std::getline(in, rest);
  rest = trim(rest);
  if (rest.empty())
    return;
  if (rest.compare(0, 3, "as ") == 0) {
    int other;
    // Only a lower code is accepted, which rules out an entry naming itself and chains of
    // references that form a circle.
    if (!to_int(trim(rest.substr(3)), &other) || other < 0 || other >= code) {
      error("'as N' names no earlier entry");
      return;
    }
    /* Entry N may stand in a file not read yet. */
    if (d.insns[other].present)
      e.operands = d.insns[other].operands;
    else
      e.as_code = other;
    return;
  }
  for (const std::string &part : split_top(rest, ';')) {
    md_operand_record r;
    if (!operand_record(part, &r))
      return;
    e.operands.push_back(r);
  }
}

/* A row's template and condition into PAT; false after an error. */
bool file_reader::parse_template_and_condition(md_pattern *pat, const std::string &tmpl,
                                               const std::string &cond)
{
  std::string message;
  pat->tmpl = md_parse_rtl(tmpl, &d, &message);
  if (!pat->tmpl) {
    error("template: " + message);
    return false;
  }
  // The condition is kept as written beside its parsed form. When either parse fails the callers
  // drop the whole pattern, so a half-filled PAT does not reach the description.
  pat->cond_text = cond;
  pat->cond = md_parse_condition(cond, &message);
  if (!pat->cond) {
    error("condition: " + message);
    return false;
  }
  return true;
}

// Serves @patterns, where the template is a column, and @family, where it comes from the directive
// and the unknown columns are placeholders. The pattern is stored only when the whole row has been
// read without error.
void file_reader::pattern_row(const std::vector<std::string> &cells)
{
  md_pattern pat;
  pat.loc = loc();
  std::string tmpl = block == BLOCK_FAMILY ? family : "";
  std::string cond = "none";
  bool have_template = block == BLOCK_FAMILY;
  for (size_t i = 0; i < cells.size(); i++) {
    const std::string &h = header[i];
    if (h == "insn code" || h == "code") {
      if (!to_int(cells[i], &pat.code) || pat.code < 0 || pat.code >= md_recog_codes) {
        error("bad insn code '" + cells[i] + "'");
        return;
      }
    } else if (h == "pattern name" || h == "name") {
      pat.name = cells[i];
    } else if (h == "template" && block == BLOCK_PATTERNS) {
      tmpl = cells[i];
      have_template = true;
    } else if (h == "condition") {
      cond = cells[i];
    } else if (h == "omit k") {
      // An empty cell, "none" and "-" mean 0, and "omit 2" gives 2. Without this column the field
      // keeps its default, so "nothing to omit" and "not stated" can differ.
      std::string v = cells[i];
      if (v.empty() || v == "none" || v == "-")
        pat.omit_written = 0;
      else if (v.compare(0, 5, "omit ") != 0 || !to_int(trim(v.substr(5)), &pat.omit_written)) {
        error("bad omit K cell '" + v + "'");
        return;
      }
    } else if (block == BLOCK_FAMILY) {
      /* Placeholder columns: "OP" or "OP, P". */
      std::vector<std::string> names = split_top(header_text[i], ',');
      // A column headed "OP, P" with the cell "plus, p" replaces OP by plus and P by p. The header
      // as written is used because the lower-cased one would not match the placeholders in the
      // template.
      std::vector<std::string> values = split_top(cells[i], ',');
      if (names.size() != values.size()) {
        error("column '" + header_text[i] + "' needs " + std::to_string(names.size())
              + " values");
        return;
      }
      // The pairs are applied one after another, so a value that contains a later placeholder's
      // name is itself replaced. The condition is changed only as read so far: its column has to
      // stand left of the placeholders it uses.
      for (size_t k = 0; k < names.size(); k++) {
        tmpl = substitute(tmpl, names[k], values[k]);
        cond = substitute(cond, names[k], values[k]);
      }
    } else {
      error("unknown column '" + h + "'");
      return;
    }
  }
  if (pat.code < 0 || !have_template) {
    error("a pattern row needs an insn code and a template");
    return;
  }
  if (!parse_template_and_condition(&pat, tmpl, cond))
    return;
  // A condition that parses to plain false marks the pattern the same way as a @never entry does.
  pat.never = pat.cond->kind == MDC_FALSE;
  pat.pending = pending(pat.code);
  d.patterns.push_back(pat);
}

/* A split entry: code 836+, template, condition and the emitter body it
   names (a hand-written function of the target). */
void file_reader::split_row(const std::vector<std::string> &cells)
{
  md_pattern pat;
  pat.loc = loc();
  std::string tmpl, cond = "none";
  for (size_t i = 0; i < cells.size(); i++) {
    const std::string &h = header[i];
    if (h == "insn code" || h == "code") {
      // Splits take their codes from the range above the instruction patterns, from md_recog_codes
      // to md_all_codes - 1.
      if (!to_int(cells[i], &pat.code) || pat.code < md_recog_codes || pat.code >= md_all_codes) {
        error("bad split insn code '" + cells[i] + "'");
        return;
      }
    } else if (h == "name" || h == "pattern name") {
      pat.name = cells[i];
    } else if (h == "template") {
      tmpl = cells[i];
    } else if (h == "condition") {
      cond = cells[i];
    } else if (h == "emitter") {
      pat.emitter = cells[i];
    } else {
      error("unknown column '" + h + "'");
      return;
    }
  }
  // An empty cell counts as missing. This is also where a @split record without a template or
  // emitter line is caught, as finish_record passes those on empty.
  if (pat.code < 0 || tmpl.empty() || pat.emitter.empty()) {
    error("a split row needs an insn code, a template and an emitter");
    return;
  }
  if (!parse_template_and_condition(&pat, tmpl, cond))
    return;
  pat.pending = pending(pat.code);
  d.splits.push_back(pat);
}

/* An expander: code 836+, name, the elements it emits (none: "" or
   "none") and the hand-written body it names (none: "" or "none"). */
void file_reader::expander_row(const std::vector<std::string> &cells)
{
  md_expander x;
  x.loc = loc();
  std::string rtl;
  for (size_t i = 0; i < cells.size(); i++) {
    const std::string &h = header[i];
    if (h == "insn code" || h == "code") {
      if (!to_int(cells[i], &x.code) || x.code < md_recog_codes || x.code >= md_all_codes) {
        error("bad expander insn code '" + cells[i] + "'");
        return;
      }
    } else if (h == "name" || h == "pattern name") {
      x.name = cells[i];
    } else if (h == "pattern" || h == "emits") {
      rtl = cells[i] == "none" ? "" : cells[i];
    } else if (h == "body") {
      x.body = cells[i] == "none" ? "" : cells[i];
    } else {
      error("unknown column '" + h + "'");
      return;
    }
  }
  if (x.code < 0 || x.name.empty()) {
    error("an expander row needs an insn code and a name");
    return;
  }
  // An empty list still comes back as one empty part, which the test below skips, so an expander
  // that emits nothing ends with no elements.
  for (const std::string &part : split_top(rtl, ';')) {
    if (trim(part).empty())
      continue;
    std::string message;
    md_expr *e = md_parse_rtl(trim(part), &d, &message);
    if (!e) {
      error("pattern: " + message);
      return;
    }
    x.elements.push_back(e);
  }
  x.pending = pending(x.code);
  d.expanders.push_back(x);
}

// Builds the pattern that pattern_row would build for a false condition. A template is optional
// here, but one that is given must parse.
void file_reader::never_entry(int code, const std::string &name, const std::string &tmpl)
{
  if (code < 0 || code >= md_recog_codes) {
    error("a never-returned code lies in 0-835");
    return;
  }
  md_pattern pat;
  pat.loc = loc();
  pat.code = code;
  pat.name = name;
  pat.never = true;
  pat.pending = pending(code);
  if (!tmpl.empty()) {
    std::string message;
    pat.tmpl = md_parse_rtl(tmpl, &d, &message);
    if (!pat.tmpl) {
      error("template: " + message);
      return;
    }
  }
  pat.cond = md_parse_condition("false", nullptr);
  pat.cond_text = "false";
  d.patterns.push_back(pat);
}

// One row can describe several generators with the same pattern: codes "10, 11" with names "a, b"
// give a for 10 and b for 11. Also called for a record's "generator N" line.
void file_reader::generator_row(const std::vector<std::string> &cells)
{
  std::string codes, names, args, rtl;
  for (size_t i = 0; i < cells.size(); i++) {
    const std::string &h = header[i];
    if (h == "code" || h == "insn code" || h == "codes")
      codes = cells[i];
    else if (h == "name" || h == "names" || h == "pattern name")
      names = cells[i];
    else if (h == "arguments")
      args = cells[i];
    else if (h == "pattern" || h == "rtl")
      rtl = cells[i];
    else {
      error("unknown column '" + h + "'");
      return;
    }
  }
  std::vector<std::string> code_list = split_top(codes, ','), name_list = split_top(names, ',');
  int n_args;
  // An empty argument cell fails to_int, which is how a record's generator line without its N is
  // reported.
  if (code_list.size() != name_list.size() || !to_int(args, &n_args)) {
    error("a generator row needs as many names as codes, and an argument count");
    return;
  }
  std::string message;
  md_expr *e = md_parse_rtl(rtl, &d, &message);
  if (!e) {
    error("pattern: " + message);
    return;
  }
  for (size_t k = 0; k < code_list.size(); k++) {
    md_generator g;
    if (!to_int(code_list[k], &g.code) || g.code < 0 || g.code >= md_all_codes) {
      error("bad insn code '" + code_list[k] + "'");
      return;
    }
    g.name = name_list[k];
    g.n_args = n_args;
    // The generators of a row share this one expression, so changing it through one of them
    // changes it for the others.
    g.rtl = e;
    g.loc = loc();
    g.pending = pending(g.code);
    d.generators.push_back(g);
  }
}

// The columns go by position: elements "N: (clobber X)" separated by ';', the insn codes, and
// "yes" when the hard-register mark is set.
void file_reader::clobber_row(const std::vector<std::string> &cells)
{
  if (cells.size() != 3) {
    error("an added-clobbers row has three cells");
    return;
  }
  md_added_clobbers row;
  row.loc = loc();
  for (const std::string &part : split_top(cells[0], ';')) {
    size_t colon = part.find(':');
    int index;
    if (colon == std::string::npos || !to_int(trim(part.substr(0, colon)), &index)) {
      error("an element is written 'N: (clobber X)'");
      return;
    }
    std::string message;
    md_expr *e = md_parse_rtl(trim(part.substr(colon + 1)), &d, &message);
    // The order of the tests matters: the code is asked for only on an rtx, and the operand is
    // looked at only once the rtx is known to be a clobber.
    if (!e || e->kind != MDX_RTX || md_code_name(e->code) != std::string("clobber")
        || e->kids[0]->kind != MDX_RTX) {
      error("bad clobber element: " + (e ? part : message));
      return;
    }
    md_expr *x = e->kids[0];
    md_clobber_element el;
    el.index = index;
    el.scratch = md_code_name(x->code) == std::string("scratch");
    el.mode = x->mode == MD_NO_MODE ? 0 : x->mode;
    // A scratch has no register number and gets -1; otherwise the number is the first operand's
    // value, so a register 17 gives 17.
    el.regno = el.scratch ? -1 : (int) x->kids[0]->value;
    row.elements.push_back(el);
  }
  row.hard_reg = cells[2] == "yes";
  std::istringstream in(cells[1]);
  std::string w;
  while (in >> w) {
    if (!w.empty() && w.back() == ',')
      w.pop_back();
    int code;
    // Words that are not numbers are passed over, so the cell may hold other text between the
    // codes. A code found in an earlier row is reported, and the newer row takes its place.
    if (to_int(w, &code)) {
      if (d.clobber_table.count(code))
        error("insn code " + w + " in two added-clobbers rows");
      d.clobber_table[code] = row;
    }
  }
  d.clobber_table_read = true;
}

/* @KIND NAME: the record takes the next insn code.  The instruction
   patterns come first (codes 0 to md_recog_codes - 1), the expanders,
   splits, peephole2 entries and bare entries after them. */
void file_reader::start_record(const std::string &kind, const std::string &name)
{
  block = BLOCK_RECORD;
  // Resets the facts to their defaults, so nothing of the record before leaks into this one;
  // finish_record has to have run already.
  rec = {};
  rec.open = true;
  rec.kind = kind;
  rec.name = name;
  rec.loc = loc();
  // The counter lives in the description, so codes run on from file to file, and the order of
  // files and records fixes them. Adding a record in the middle shifts the codes of those after
  // it.
  rec.code = d.n_records++;
  kinds.insert(kind == "pattern" ? "patterns" : kind == "expander" ? "expanders"
               : kind == "split" ? "splits" : kind == "peephole2" ? "peephole2" : "insns");
  if (name.empty() || name.find_first_of(" \t") != std::string::npos)
    error("@" + kind + " needs one name");
  else if (d.record_codes.count(name))
    error("the pattern " + name + " is given twice");
  else
    d.record_codes[name] = rec.code;
  if (kind == "pattern") {
    // With md_recog_codes at 3, a fourth pattern record would take code 3, which belongs to the
    // other kinds. That is why the count has to be right before the reading starts.
    if (rec.code >= md_recog_codes) {
      error("more than " + std::to_string(md_recog_codes)
            + " pattern records before this one (they come before every other record)");
      rec.code = -1;
    }
  } else {
    if (rec.code < md_recog_codes)
      error("the " + kind + " record " + name + " takes code " + std::to_string(rec.code)
            + ", below the last pattern record's");
    else if (rec.code >= md_all_codes)
      error("more than " + std::to_string(md_all_codes) + " records");
  }
  // A code of -1 makes record_bullet and finish_record skip the record, so one misplaced record
  // does not bring an error for each of its lines.
  if (rec.code >= md_all_codes)
    rec.code = -1;
}

/* "- KEY: VALUE" of a record (KEY may be two words: "operands K/D/A",
   "generator N", "attr NAME"); "- never" alone.  Each kind takes its own
   keys. */
void file_reader::record_bullet(const std::string &text)
{
  if (rec.code < 0)
    return;
  const std::string &kind = rec.kind;
  if (text == "never" && kind == "pattern") {
    rec.never = true;
    return;
  }
  // The first colon ends the key, so the value may hold more of them, as in "template: (reg:SI
  // 0)".
  size_t colon = text.find(':');
  if (colon == std::string::npos) {
    error("a record line is '- KEY: VALUE'");
    return;
  }
  std::string key = trim(text.substr(0, colon)), value = trim(text.substr(colon + 1));
  // "operands 1/0/2" splits into the word operands and the argument 1/0/2. A key of one word
  // leaves the argument empty.
  std::string word = key.substr(0, key.find(' '));
  std::string arg = word.size() < key.size() ? trim(key.substr(word.size())) : "";
  std::string code = std::to_string(rec.code);
  bool pattern = kind == "pattern", split = kind == "split", peephole2 = kind == "peephole2";
  if (word == "operands") {
    if (rec.has_operands) {
      error("a record has one operands line");
      return;
    }
    // Set before the value is checked, so a faulty operands line is not reported a second time as
    // a missing one.
    rec.has_operands = true;
    if (value.compare(0, 3, "as ") == 0) {
      auto it = d.record_codes.find(trim(value.substr(3)));
      // Records refer to each other by name; the name is turned into its code here because
      // insn_entry knows only "as N". The record's own name is already in the table, so the code
      // test is needed to reject it.
      if (it == d.record_codes.end() || it->second >= rec.code) {
        error("'as NAME' names no earlier pattern");
        return;
      }
      value = "as " + std::to_string(it->second);
    }
    insn_entry(code + " " + rec.name + " " + arg + ": " + value);
  } else if (key == "template" && (pattern || split)) {
    rec.tmpl = value;
    rec.has_template = true;
  } else if (key == "condition" && (pattern || split || peephole2)) {
    rec.cond = value;
  } else if (key == "omit" && pattern) {
    if (!to_int(value, &rec.omit) || rec.omit < 0)
      error("bad omit count '" + value + "'");
  } else if (word == "generator" && (pattern || kind == "expander")) {
    rec.has_generator = true;
    // generator_row finds its columns through header, so the record's facts are passed as a row
    // under a made-up header and the real one is put back.
    std::vector<std::string> saved = header;
    header = {"code", "name", "arguments", "pattern"};
    generator_row({code, rec.name, arg, value});
    header = saved;
  } else if (key == "emits" && kind == "expander") {
    rec.emits = value;
  } else if (key == "body" && kind == "expander") {
    rec.body = value;
    rec.has_body = true;
  } else if (key == "emitter" && (split || peephole2)) {
    rec.emitter = value;
  } else if (key == "insns" && peephole2) {
    rec.insns = value;
  } else if (key == "scratch" && peephole2) {
    rec.scratch = value;
  } else if (!(pattern && (key == "output" || word == "attr"))) {
    error("unknown " + kind + " record line '" + key + "'");
  }
}

/* The record's facts as the entry of its kind: a pattern (template,
   condition and never mark), an expander (its sequence form or its
   generator), a split or a peephole2 entry. */
void file_reader::finish_record()
{
  // Called at each directive and at the end of the text, so mostly with no record open, which is
  // no error.
  if (!rec.open)
    return;
  rec.open = false;
  // The line is set back to the record's directive while its entry is built, so errors and the
  // stored place point there and not at the line that closed it.
  int saved = line;
  std::vector<std::string> saved_header = header;
  line = rec.loc.line;
  std::string code = std::to_string(rec.code);
  const std::string &kind = rec.kind;
  // An invalid code was reported when the record started, so there is nothing to add.
  if (rec.code < 0) {
  } else if (!rec.has_operands) {
    error("the record " + rec.name + " has no operands line");
  } else if (kind == "expander") {
    // Equal flags mean both lines or neither, and exactly one is wanted. With a generator line
    // alone the work is done already: record_bullet stored the generator when it read the line.
    if (rec.has_body == rec.has_generator) {
      error("the expander " + rec.name + " has a body line or a generator line, not both");
    } else if (rec.has_body) {
      header = {"insn code", "name", "pattern", "body"};
      expander_row({code, rec.name, rec.emits, rec.body});
    } else if (rec.emits != "none") {
      error("the expander " + rec.name + " emits its generator's RTL, not an emits line");
    }
  } else if (kind == "split") {
    header = {"insn code", "name", "template", "condition", "emitter"};
    split_row({code, rec.name, rec.tmpl, rec.cond, rec.emitter});
  } else if (kind == "peephole2") {
    header = {"insn code", "name", "insns", "condition", "scratch", "emitter"};
    md_peephole2 x;
    std::string message;
    x.loc = loc();
    if (!md_peephole2_row(d, header, {code, rec.name, rec.insns, rec.cond, rec.scratch,
                                      rec.emitter}, &x, &message)) {
      error(message);
    } else {
      x.pending = pending(x.code);
      d.peephole2s.push_back(x);
    }
  } else if (kind == "entry") {
    /* The operands line alone: the code exists, nothing is generated. */
  } else if (rec.never) {
    // Comes before the template check because a never record may leave its template out.
    never_entry(rec.code, rec.name, rec.tmpl);
  } else if (!rec.has_template) {
    error("the record " + rec.name + " has no template and is not marked never");
  } else {
    md_pattern pat;
    pat.loc = loc();
    pat.code = rec.code;
    pat.name = rec.name;
    pat.omit_written = rec.omit;
    if (parse_template_and_condition(&pat, rec.tmpl, rec.cond)) {
      pat.never = pat.cond->kind == MDC_FALSE;
      pat.pending = pending(pat.code);
      d.patterns.push_back(pat);
    }
  }
  header = saved_header;
  line = saved;
}

// Has to run after the last line: it closes the final record, which no directive follows, and
// passes the pending marks on by kind for the whole text.
void file_reader::finish()
{
  finish_record();
  for (const std::string &k : kinds) {
    if (whole_pending)
      d.kind_pending[k] = true;
    std::vector<char> &v = d.pending_codes[k];
    // The table may hold marks from an earlier file; resize keeps those and sets new entries to 0.
    // A kind without ranges still gets its full-length table.
    v.resize(md_all_codes);
    // Ranges are clipped to the table, so one that runs past the last code marks only the codes
    // that exist.
    for (auto &r : pending_ranges)
      for (int c = std::max(0, r.first); c <= r.second && c < md_all_codes; c++)
        v[c] = 1;
  }
}

}  // namespace

// Instruction patterns have the codes below md_recog_codes, and the other entries those from there
// to md_all_codes - 1. The checks above use both while reading, so they must hold their final
// values before the first file is read.
int md_recog_codes = 836;
int md_all_codes = 1319;

// A light first pass that counts records and names without parsing them. A file that cannot be
// opened adds nothing and is not reported here.
void md_count_codes(const std::vector<std::string> &paths, int *records, int *all_records,
                    int *names)
{
  *records = *all_records = *names = 0;
  for (const std::string &path : paths) {
    std::ifstream in(path);
    std::string raw;
    bool in_names = false;
    while (std::getline(in, raw)) {
      std::string t = trim(raw);
      if (t.compare(0, 9, "@pattern ") == 0)
        ++*records;
      // The space and the name are required, so a bare "@peephole2", which opens a table, is not
      // counted as a record.
      for (const char *kind : {"@pattern ", "@expander ", "@split ", "@peephole2 ", "@entry "})
        if (t.compare(0, strlen(kind), kind) == 0 && trim(t.substr(strlen(kind))) != "")
          ++*all_records;
      // Any directive line ends a names list, and only "@names" starts one.
      if (!t.empty() && t[0] == '@')
        in_names = t == "@names";
      else if (in_names && t.compare(0, 2, "- ") == 0 && t.find(':') != std::string::npos) {
        // Counts the words after the first colon: "- 5-7: a b c" adds 3. The range itself is not
        // compared with the count; bullet() does that in the real reading.
        std::istringstream list(t.substr(t.find(':') + 1));
        std::string name;
        while (list >> name)
          ++*names;
      }
    }
  }
}

bool md_read_text(md_description &d, const std::string &text, const std::string &shown)
{
  // A new reader for each text, so block, header and pending ranges do not carry over between
  // files; what has to last is kept in the description.
  file_reader r(d, shown);
  d.files.push_back(shown);
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so that messages give the line as an
    // editor shows it.
    r.line++;
    std::string t = trim(raw);
    if (t.empty() || t[0] == ';' || t[0] == '#')
      continue;
    if (t[0] == '@') {
      r.directive(t);
    } else if (t[0] == '|') {
      r.row(t);
    } else if (t[0] == '-' && (t.size() == 1 || t[1] == ' ')) {
      // The dash has to stand alone or be followed by a space; "-5" is not a bullet and is
      // reported as a bad line.
      r.bullet(t);
    } else {
      r.error("a line must be blank, a comment (;), a heading (#), a directive (@), a table row (|) or a bullet (-)");
    }
  }
  r.finish();
  return r.ok;
}

bool md_read_file(md_description &d, const std::string &path, const std::string &shown)
{
  std::ifstream in(path);
  // The error has no line number, as nothing was read. An empty file does open, and reads as a
  // text without entries.
  if (!in) {
    d.errors.push_back(shown + ": cannot be read");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return md_read_text(d, ss.str(), shown);
}
