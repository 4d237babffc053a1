/* generators/md-attr-read.cc: reading the insn-attribute description
   (config/i386/md/attributes-*.md): attribute declarations, per-pattern
   rule tables, per-class rule tables, macros and function units, with
   their checks. */
#include "generators/md-attr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace md_attr {

namespace {

// Strips blanks and tabs, and the carriage return that getline leaves on a CRLF line. A string of
// only such characters gives "", which the callers use as the test for an empty cell or line.
std::string trim(const std::string &s)
{
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string drop_backticks(const std::string &s)
{
  std::string out;
  for (char c : s)
    if (c != '`')
      out += c;
  return out;
}

std::vector<std::string> words(const std::string &s)
{
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w)
    out.push_back(w);
  return out;
}

/* The cells of "| a | b |". */
std::vector<std::string> cells(const std::string &row)
{
  // N bars give N - 1 cells: "| a | b |" has three bars and yields "a" and "b". Empty cells are
  // kept as "", so the row readers can check the count. Text after the last bar is dropped, and a
  // bar inside a cell splits it, as there is no escape.
  std::vector<std::string> out;
  size_t start = row.find('|');
  while (start != std::string::npos) {
    size_t next = row.find('|', start + 1);
    if (next == std::string::npos)
      break;
    out.push_back(trim(row.substr(start + 1, next - start - 1)));
    start = next;
  }
  return out;
}

bool separator_row(const std::string &row)
{
  // Also true for a row whose cells are all blank, so such a row is skipped and not counted as a
  // header or as data.
  return row.find_first_not_of("|-: \t\r") == std::string::npos;
}

// The state kept between lines. The block decides which pointer counts: current for ATTRIBUTE,
// RULES and CLASSES, unit for UNIT. Either may still point at an earlier block's object after a
// failed directive, so nothing may use them while block is NONE.
struct reader {
  description &d;
  std::string file;
  int line = 0;
  enum { NONE, ATTRIBUTE, RULES, CLASSES, MACRO, UNIT } block = NONE;
  attribute *current = nullptr;
  function_unit *unit = nullptr;
  std::string macro_name;
  bool header_seen = false;

  std::string where() const { return file + ":" + std::to_string(line); }
  void error(const std::string &m) { d.errors.push_back(where() + ": " + m); }
};

attribute *find_attribute(description &d, const std::string &name)
{
  for (attribute &a : d.attributes)
    if (a.name == name)
      return &a;
  return nullptr;
}

void start_block(reader &r, const std::vector<std::string> &w)
{
  // The block is closed before anything is checked, so after a bad directive the bullets under it
  // are reported and not added to the previous block's attribute or unit.
  r.block = reader::NONE;
  r.header_seen = false;
  if (w.size() != 2) {
    r.error("expected @DIRECTIVE NAME");
    return;
  }
  if (w[0] == "@macro") {
    r.block = reader::MACRO;
    r.macro_name = w[1];
    return;
  }
  if (w[0] == "@unit") {
    for (const function_unit &u : r.d.units)
      if (u.name == w[1])
        r.error("unit " + w[1] + " declared twice");
    function_unit fresh;
    fresh.name = w[1];
    fresh.where = r.where();
    r.d.units.push_back(fresh);
    // The pointer is taken after the push, to the stored copy and not to the local one; each new
    // declaration sets it afresh.
    r.unit = &r.d.units.back();
    r.block = reader::UNIT;
    return;
  }
  // The rule directives extend an attribute that exists already, so its @attribute block must come
  // before its @rules and @classes blocks. For @attribute itself a match is the error.
  attribute *a = find_attribute(r.d, w[1]);
  if (w[0] == "@attribute") {
    if (a) {
      r.error("attribute " + w[1] + " declared twice");
      return;
    }
    attribute fresh;
    fresh.name = w[1];
    fresh.function = "get_attr_" + w[1];
    // One slot per insn code, made here so that rules_row and finish_description can index by code
    // without a bounds check. An empty text marks a slot with no rule yet.
    fresh.by_code.resize(recog_codes);
    fresh.where = r.where();
    r.d.attributes.push_back(fresh);
    r.current = &r.d.attributes.back();
    r.block = reader::ATTRIBUTE;
    return;
  }
  if (!a) {
    r.error("unknown attribute " + w[1]);
    return;
  }
  r.current = a;
  if (w[0] == "@rules")
    r.block = reader::RULES;
  else if (w[0] == "@classes")
    r.block = reader::CLASSES;
  else
    r.error("unknown directive " + w[0]);
}

void declaration_entry(reader &r, const std::string &entry)
{
  attribute &a = *r.current;
  // A bare flag such as "complete" has no colon: find gives npos, substr then takes the whole
  // entry as the key, and the value is empty.
  size_t colon = entry.find(':');
  std::string key = trim(entry.substr(0, colon));
  std::string value = colon == std::string::npos ? "" : trim(entry.substr(colon + 1));
  if (key == "values")
    a.values = words(value);
  else if (key == "asm")
    a.asm_value = {value, r.where()};
  else if (key == "fallback")
    a.fallback = {value, r.where()};
  else if (key == "function")
    a.function = value;
  else if (key == "complete")
    a.complete = true;
  else
    r.error("unknown attribute entry " + key);
}

/* A non-negative number, or -1. */
int number_of(const std::string &s)
{
  // Signs, blanks and a 0x prefix all fail the digit test. The limit of six digits keeps the
  // largest result at 999999, so atoi cannot overflow.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 6)
    return -1;
  return atoi(s.c_str());
}

void unit_entry(reader &r, const std::string &entry)
{
  function_unit &u = *r.unit;
  size_t colon = entry.find(':');
  std::string key = trim(entry.substr(0, colon));
  std::string value = colon == std::string::npos ? "" : trim(entry.substr(colon + 1));
  if (key == "index" || key == "instances" || key == "concurrency") {
    int n = number_of(value);
    if (n < 0)
      r.error("expected a number after " + key);
    (key == "index" ? u.index : key == "instances" ? u.instances : u.concurrency) = n;
  } else if (key == "operations") {
    for (const std::string &op : words(value)) {
      if (op == "conflict")
        u.has_conflict = true;
      else if (op == "range")
        u.has_range = true;
      else if (op == "blockage")
        u.has_blockage = true;
      else
        r.error("unknown unit operation " + op);
    }
  } else if (key == "used") {
    u.used = value;
  } else {
    r.error("unknown unit entry " + key);
  }
}

void unit_row(reader &r, const std::vector<std::string> &c)
{
  if (c.size() != 5) {
    r.error("expected | rule | condition | ready | issue | conflict |");
    return;
  }
  // The initializer order differs from the column order: the fifth cell, conflict, comes before
  // the two delays from the third and fourth.
  unit_rule rule{c[0], c[1], c[4], number_of(c[2]), number_of(c[3]), r.where()};
  if (rule.condition.empty() || rule.ready < 0 || rule.issue < 0)
    r.error("a unit rule needs a condition and two delays");
  r.unit->rules.push_back(rule);
}

void rules_row(reader &r, const std::vector<std::string> &c)
{
  attribute &a = *r.current;
  if (c.size() != 2) {
    r.error("expected | patterns | rule |");
    return;
  }
  rule_text rule{c[1], r.where()};
  // One row gives the same rule to each name in its first cell. The names are looked up at once,
  // so read_code_names must have filled code_of_name before the attributes are read.
  for (const std::string &name : words(c[0])) {
    // A class:NAME entry is only noted here, since the type rules that decide its members may come
    // later in the input; finish_description expands it.
    if (!name.compare(0, 6, "class:")) {
      r.d.selections.push_back({a.name, name.substr(6), rule});
      continue;
    }
    auto it = r.d.code_of_name.find(name);
    if (it == r.d.code_of_name.end()) {
      r.error("no insn code is named " + name);
      continue;
    }
    rule_text &slot = a.by_code[(size_t) it->second];
    if (!slot.text.empty())
      r.error(a.name + " of " + name + " given twice (also " + slot.where + ")");
    slot = rule;
  }
}

void classes_row(reader &r, const std::vector<std::string> &c)
{
  attribute &a = *r.current;
  if (c.size() != 2) {
    r.error("expected | classes | rule |");
    return;
  }
  a.has_classes = true;
  rule_text rule{c[1], r.where()};
  std::vector<std::string> names;
  // "default" may stand among ordinary class names: the row's rule then becomes the default and
  // also applies to the names beside it. A row with "default" alone adds no class row.
  for (const std::string &name : words(c[0])) {
    if (name == "default") {
      if (!a.class_default.text.empty())
        r.error("two default rows in the class rules of " + a.name);
      a.class_default = rule;
    } else {
      names.push_back(name);
    }
  }
  if (!names.empty())
    a.class_rows.push_back({names, rule});
}

/* The class rows by type value number, once the type attribute is known. */
void resolve_classes(description &d, attribute &a, const attribute &type)
{
  // Marks the type values that some row has named, for both the duplicate check and the coverage
  // check below. With values "alu load" and a single row for load, only seen[1] is set, and alu is
  // reported unless there is a default row.
  std::vector<bool> seen(type.values.size());
  for (auto &row : a.class_rows) {
    std::vector<int> classes;
    for (const std::string &name : row.first) {
      int found = -1;
      for (size_t i = 0; i < type.values.size(); i++)
        if (type.values[i] == name)
          found = (int) i;
      if (found < 0) {
        d.errors.push_back(row.second.where + ": no instruction class is named " + name);
        continue;
      }
      if (seen[(size_t) found])
        d.errors.push_back(row.second.where + ": class " + name +
                           " given twice in the rules of " + a.name);
      seen[(size_t) found] = true;
      classes.push_back(found);
    }
    a.by_class.push_back({classes, row.second});
  }
  if (!a.class_default.text.empty())
    return;
  for (size_t k = 0; k < seen.size(); k++)
    if (!seen[k])
      d.errors.push_back(a.where + ": the class rules of " + a.name + " do not cover " +
                         type.values[k]);
}

void table_row(reader &r, const std::string &row)
{
  // Tested before the header, so that a separator line can never be taken for the header row. The
  // first other row after a directive is the header and is skipped unread.
  if (separator_row(row))
    return;
  std::vector<std::string> c = cells(row);
  if (!r.header_seen) {
    r.header_seen = true;
    return;
  }
  if (r.block == reader::RULES)
    rules_row(r, c);
  else if (r.block == reader::CLASSES)
    classes_row(r, c);
  else if (r.block == reader::UNIT)
    unit_row(r, c);
  else
    r.error("a table row outside a rule table");
}

}  // namespace

// The tables by_code and code_names get their size from this value when they are made, and later
// loops run up to it, so it must not change once reading has begun.
int recog_codes = 836;

int count_records(const std::string &text)
{
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    n += trim(line).compare(0, 9, "@pattern ") == 0;
  return n;
}

// Accepts two forms of input. A "@pattern NAME" record takes the next number in order, and
// n_records lives in the description, so numbering goes on from one call to the next. A listing
// line outside a record states its code itself.
void read_code_names(description &d, const std::string &text, const std::string &file)
{
  if (d.code_names.empty())
    d.code_names.resize(recog_codes);
  std::istringstream in(text);
  std::string line;
  int number = 0, record = -1;
  while (std::getline(in, line)) {
    number++;
    std::string t = trim(drop_backticks(line));
    if (t.compare(0, 9, "@pattern ") == 0) {
      record = d.n_records++;
      std::string name = trim(t.substr(9));
      // The record stays out of range after this error, so its attr lines are not collected and
      // code_names is never indexed past its end.
      if (record >= recog_codes) {
        d.errors.push_back(file + ":" + std::to_string(number) + ": more than "
                           + std::to_string(recog_codes) + " pattern records");
        continue;
      }
      if (d.code_of_name.count(name))
        d.errors.push_back(file + ":" + std::to_string(number) + ": the name " + name
                           + " belongs to two insn codes");
      d.code_names[(size_t) record] = name;
      d.code_of_name[name] = record;
      continue;
    }
    // Any other directive ends the record, so attr lines below it are not credited to the last
    // pattern.
    if (!t.empty() && t[0] == '@')
      record = -1;
    if (record >= 0 && record < recog_codes) {
      if (t.compare(0, 7, "- attr ") == 0) {
        // The first colon ends the name, so the rule may hold more of them. For "- attr length: 4"
        // the colon is at 13, which gives six characters from 7, "length", and the rule "4".
        size_t colon = t.find(':');
        if (colon == std::string::npos) {
          d.errors.push_back(file + ":" + std::to_string(number) + ": expected - attr NAME: RULE");
          continue;
        }
        d.record_rules.push_back(
            {trim(t.substr(7, colon - 7)),
             d.code_names[(size_t) record],
             record,
             {trim(t.substr(colon + 1)), file + ":" + std::to_string(number)}});
      }
      continue;
    }
    int code, kind, dups, alts;
    char name[256];
    // Scans the raw line, because the format needs the backticks that t has lost. "- 12 `abc`
    // 3/0/2:" gives code 12 and name abc; the three counts only serve to recognize the line. The
    // width 255 leaves room for the terminator in name.
    if (sscanf(line.c_str(), "- %d `%255[^`]` %d/%d/%d:", &code, name, &kind, &dups, &alts) != 5)
      continue;
    if (code < 0 || code >= recog_codes)
      continue;
    if (d.code_of_name.count(name))
      d.errors.push_back(file + ":" + std::to_string(number) + ": the name " + name +
                         " belongs to two insn codes");
    d.code_names[(size_t) code] = name;
    d.code_of_name[name] = code;
  }
}

void read_attributes(description &d, const std::string &text, const std::string &file)
{
  // The initializers follow the order of the members of reader, so a member added there must be
  // added here in the same place.
  reader r{d, file, 0, reader::NONE, nullptr, nullptr, std::string(), false};
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    r.line++;
    std::string t = trim(drop_backticks(raw));
    if (t.empty() || t[0] == ';' || t[0] == '#')
      continue;
    if (t[0] == '@') {
      start_block(r, words(t));
      continue;
    }
    if (t[0] == '|') {
      table_row(r, t);
      continue;
    }
    if (t[0] != '-' || r.block == reader::NONE) {
      r.error("unexpected line");
      continue;
    }
    std::string entry = trim(t.substr(1));
    if (r.block == reader::ATTRIBUTE)
      declaration_entry(r, entry);
    else if (r.block == reader::UNIT)
      unit_entry(r, entry);
    else if (r.block == reader::MACRO)
      d.macros[r.macro_name] = {entry, r.where()};
    else
      r.error("a bullet inside a rule table");
  }
}

// Runs after all input is read, in an order that matters: rules from pattern records first, then
// class selections, which need the final type rules and fill only empty slots, then the checks. It
// must run once, since a second pass would report record rules as duplicates and append the class
// rows again.
void finish_description(description &d)
{
  for (const record_rule &r : d.record_rules) {
    attribute *a = find_attribute(d, r.attribute);
    if (!a) {
      d.errors.push_back(r.rule.where + ": no attribute " + r.attribute);
      continue;
    }
    rule_text &slot = a->by_code[(size_t) r.code];
    if (!slot.text.empty())
      d.errors.push_back(r.rule.where + ": " + a->name + " of " + r.pattern + " given twice (also "
                         + slot.where + ")");
    slot = r.rule;
  }
  attribute *type = find_attribute(d, "type");
  for (const class_selection &s : d.selections) {
    attribute *a = find_attribute(d, s.attribute);
    int k = -1;
    // The index only proves that the class is a declared type value. Without a type attribute the
    // loop does not run, k stays -1 and the selection is reported.
    for (size_t i = 0; type && i < type->values.size(); i++)
      if (type->values[i] == s.type_class)
        k = (int) i;
    if (!a || k < 0) {
      d.errors.push_back(s.rule.where + ": no instruction class " + s.type_class);
      continue;
    }
    /* Patterns of the class whose type is that constant; explicit rows win. */
    for (int code = 0; code < recog_codes; code++)
      if (type->by_code[(size_t) code].text == s.type_class &&
          a->by_code[(size_t) code].text.empty())
        a->by_code[(size_t) code] = s.rule;
  }
  for (attribute &a : d.attributes) {
    if (a.has_classes && type)
      resolve_classes(d, a, *type);
    if (a.asm_value.text.empty() || a.fallback.text.empty())
      d.errors.push_back(a.where + ": attribute " + a.name + " needs asm and fallback values");
    if (!a.complete)
      continue;
    // Codes that have no name are passed over, so gaps in the numbering need no rule. Slots filled
    // from class selections count as covered.
    for (int code = 0; code < recog_codes; code++)
      if (a.by_code[(size_t) code].text.empty() && !d.code_names[(size_t) code].empty())
        d.errors.push_back(a.where + ": no " + a.name + " rule for " +
                           std::to_string(code) + " " + d.code_names[(size_t) code]);
  }
}

}  // namespace md_attr
