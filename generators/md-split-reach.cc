/* generators/md-split-reach.cc: the check that every "#" output template
   of a recognisable pattern has a split entry that can match it.  "Can
   match" is decided on the templates alone: two templates can match one
   rtx unless a fixed code, mode, number or length differs somewhere; an
   operand, a duplicate or an unread field matches anything, and split
   conditions are not evaluated.  So a pattern reported here can never be
   split, while one not reported may still fail its split's condition. */
#include "generators/md.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

bool wildcard(const md_expr *e)
{
  return !e || e->kind == MDX_OPERAND || e->kind == MDX_DUP || e->kind == MDX_SKIP;
}

bool can_meet(const md_expr *a, const md_expr *b);

/* Whether the kids of A and B pair up and each pair meets by MEET. */
bool kids_meet_by(const md_expr *a, const md_expr *b,
                  bool (*meet)(const md_expr *, const md_expr *))
{
  if (a->kids.size() != b->kids.size())
    return false;
  for (size_t i = 0; i < a->kids.size(); i++)
    if (!meet(a->kids[i], b->kids[i]))
      return false;
  return true;
}

bool kids_meet(const md_expr *a, const md_expr *b)
{
  return kids_meet_by(a, b, can_meet);
}

/* An operator operand stands for any rtx code with its operands. */
bool operator_meets(const md_expr *op, const md_expr *other)
{
  if (other->kind != MDX_RTX && other->kind != MDX_OPERATOR)
    return false;
  if (op->mode != MD_NO_MODE && other->mode != MD_NO_MODE && op->mode != other->mode)
    return false;
  return kids_meet(op, other);
}

bool can_meet(const md_expr *a, const md_expr *b)
{
  if (wildcard(a) || wildcard(b))
    return true;
  if (a->kind == MDX_OPERATOR)
    return operator_meets(a, b);
  if (b->kind == MDX_OPERATOR)
    return operator_meets(b, a);
  if (a->kind != b->kind)
    return false;
  switch (a->kind) {
  case MDX_RTX:
    if (a->code != b->code)
      return false;
    if (a->mode != MD_NO_MODE && b->mode != MD_NO_MODE && a->mode != b->mode)
      return false;
    return kids_meet(a, b);
  case MDX_VECTOR:
    return kids_meet(a, b);
  case MDX_INT:
    return a->value == b->value;
  case MDX_STRING:
    return a->text == b->text;
  default:
    return true;
  }
}

/* The codes whose output template, or one alternative's, is "#", with
   the line they are written on: "- N `name`: TEXT" bullets, or the
   "- output: TEXT" lines of @pattern records (numbered from *NEXT_RECORD
   on, in the order read). */
void hash_template_codes(const std::string &path, int *next_record,
                         std::vector<std::pair<int, int>> *out)
{
  std::ifstream in(path);
  std::string line;
  int number = 0, record = -1;
  while (std::getline(in, line)) {
    number++;
    size_t lead = line.find_first_not_of(" \t");
    if (lead != std::string::npos && line.compare(lead, 9, "@pattern ") == 0) {
      record = (*next_record)++;
      continue;
    }
    if (lead != std::string::npos && line[lead] == '@')
      record = -1;
    int code, used = 0;
    char name[256];
    std::string rest;
    if (record >= 0 && lead != std::string::npos && line.compare(lead, 9, "- output:") == 0) {
      code = record;
      rest = line.substr(lead + 9);
    } else if (sscanf(line.c_str(), "- %d `%255[^`]`:%n", &code, name, &used) == 2 && used) {
      rest = line.substr((size_t) used);
    } else {
      continue;
    }
    /* A quoted "#" alone: the split is the output. */
    for (size_t at = rest.find("\"#\""); at != std::string::npos; at = rest.find("\"#\"", at + 1)) {
      size_t before = rest.find_last_not_of(" ", at == 0 ? 0 : at - 1);
      size_t after = rest.find_first_not_of(" ", at + 3);
      bool starts = at == 0 || before == std::string::npos || rest[before] == ',' ||
                    rest[before] == ':';
      bool ends = after == std::string::npos || rest[after] == ',';
      if (starts && ends) {
        out->push_back({code, number});
        break;
      }
    }
  }
}

}  // namespace

namespace {

/* The modes an rtx matching E can have, for md_codes_split_may_match:
   MD_NO_MODE for any; else MODE, and VOIDmode (0) too when VOID_TOO.
   An rtx node tests its written mode; an operand whose predicate checks
   the mode takes an rtx of that mode or, for the predicates that take
   constants, VOIDmode (as the predicates in rtl/recog-predicates.cc do). */
struct mode_set {
  int mode = MD_NO_MODE;
  bool void_too = false;
};

mode_set modes_of(const md_expr *e)
{
  mode_set s;
  if (!e || e->mode_of_slot >= 0 || e->mode == MD_NO_MODE)
    return s;
  if (e->kind == MDX_RTX) {
    s.mode = e->mode;
    return s;
  }
  if (e->kind != MDX_OPERAND || e->mode == 0)
    return s;
  static const char *const exact[] = {"operand_is_register", "operand_is_nonimmediate",
                                      "operand_is_memory",   "operand_is_push",
                                      "operand_is_pop",      "operand_is_scratch"};
  /* operand_is_immediate is left out: it takes a CONSTANT_P_RTX of any
     mode. */
  static const char *const or_void[] = {"operand_is_general", "operand_is_nonmemory"};
  for (const char *name : exact)
    if (e->predicate == name)
      s.mode = e->mode;
  for (const char *name : or_void)
    if (e->predicate == name) {
      s.mode = e->mode;
      s.void_too = true;
    }
  return s;
}

/* The codes an rtx matching E can have: all (an empty set) but for an
   rtx node's code and the predicates below, which take only these codes
   (as in rtl/recog-predicates.cc; the constants are constant_rtx_p's). */
std::vector<bool> codes_of(const md_expr *e)
{
  std::vector<bool> codes;
  if (!e)
    return codes;
  if (e->kind == MDX_RTX) {
    codes.assign((size_t) md_code_count(), false);
    codes[(size_t) e->code] = true;
    return codes;
  }
  if (e->kind != MDX_OPERAND)
    return codes;
  static const char *const constants =
      "label_ref symbol_ref const_int const_double const high const_vector constant_p_rtx ";
  static const struct {
    const char *predicate, *codes;
    bool constants_too;
  } takes[] = {
      {"operand_is_general", "reg subreg mem addressof", true},
      {"operand_is_nonimmediate", "reg subreg mem addressof", false},
      {"operand_is_register", "reg subreg addressof", false},
      {"operand_is_memory", "mem subreg", false},
      {"operand_is_push", "mem", false},
      {"operand_is_pop", "mem", false},
      {"operand_is_scratch", "scratch reg", false},
      {"operand_is_immediate", "", true},
      {"operand_is_nonmemory", "reg subreg", true},
  };
  for (const auto &t : takes) {
    if (e->predicate != t.predicate)
      continue;
    codes.assign((size_t) md_code_count(), false);
    std::istringstream words(std::string(t.codes) + " " + (t.constants_too ? constants : ""));
    std::string w;
    while (words >> w)
      codes[(size_t) md_code_by_name(w)] = true;
  }
  return codes;
}

bool code_sets_meet(const std::vector<bool> &a, const std::vector<bool> &b)
{
  if (a.empty() || b.empty())
    return true;
  for (size_t c = 0; c < a.size(); c++)
    if (a[c] && b[c])
      return true;
  return false;
}

bool mode_sets_meet(mode_set a, mode_set b)
{
  if (a.mode == MD_NO_MODE || b.mode == MD_NO_MODE || a.mode == b.mode)
    return true;
  return (a.void_too && (b.void_too || b.mode == 0)) || (b.void_too && a.mode == 0);
}

/* can_meet with the modes above compared as well. */
bool may_meet(const md_expr *a, const md_expr *b);

bool kids_may_meet(const md_expr *a, const md_expr *b)
{
  return kids_meet_by(a, b, may_meet);
}

bool may_meet(const md_expr *a, const md_expr *b)
{
  if (wildcard(a) || wildcard(b))
    return mode_sets_meet(modes_of(a), modes_of(b))
           && ((a && a->kind == MDX_OPERATOR) || (b && b->kind == MDX_OPERATOR)
               || code_sets_meet(codes_of(a), codes_of(b)));
  if (a->kind == MDX_OPERATOR || b->kind == MDX_OPERATOR) {
    const md_expr *other = a->kind == MDX_OPERATOR ? b : a;
    if (other->kind != MDX_RTX && other->kind != MDX_OPERATOR)
      return false;
    return kids_may_meet(a, b);
  }
  if (a->kind != b->kind)
    return false;
  switch (a->kind) {
  case MDX_RTX:
    return a->code == b->code && mode_sets_meet(modes_of(a), modes_of(b)) && kids_may_meet(a, b);
  case MDX_VECTOR: return kids_may_meet(a, b);
  case MDX_INT: return a->value == b->value;
  case MDX_STRING: return a->text == b->text;
  default: return true;
  }
}

} // namespace

std::vector<bool> md_codes_split_may_match(const md_description &d)
{
  std::vector<bool> may(md_recog_codes, false), has_template(md_recog_codes, false);
  bool split_without_template = false;
  for (const md_pattern &s : d.splits)
    split_without_template |= !s.tmpl;
  for (const md_pattern &p : d.patterns) {
    if (p.code < 0 || p.code >= md_recog_codes)
      continue;
    size_t code = (size_t) p.code;
    if (!p.tmpl || split_without_template) {
      may[code] = true;
      continue;
    }
    has_template[code] = true;
    for (const md_pattern &s : d.splits)
      if (may_meet(p.tmpl, s.tmpl)) {
        may[code] = true;
        break;
      }
  }
  for (int c = 0; c < md_recog_codes; c++)
    if (!has_template[(size_t) c])
      may[(size_t) c] = true;
  return may;
}

std::string md_split_reach_report(const md_description &d, const std::string &templates_path)
{
  return md_split_reach_report(d, std::vector<std::string>{templates_path});
}

std::string md_split_reach_report(const md_description &d, const std::vector<std::string> &paths)
{
  std::vector<std::pair<int, int>> codes;
  std::vector<size_t> first_of_file;
  int next_record = 0;
  for (const std::string &path : paths) {
    first_of_file.push_back(codes.size());
    hash_template_codes(path, &next_record, &codes);
  }
  std::vector<const md_expr *> templates(md_recog_codes);
  for (const md_pattern &p : d.patterns)
    if (p.code >= 0 && p.code < md_recog_codes && !p.never)
      templates[(size_t) p.code] = p.tmpl;
  std::ostringstream unmatched;
  int checked = 0, without = 0;
  for (size_t i = 0; i < codes.size(); i++) {
    auto [code, line] = codes[i];
    size_t file = 0;
    while (file + 1 < first_of_file.size() && first_of_file[file + 1] <= i)
      file++;
    const std::string &templates_path = paths[file];
    const md_expr *t = code >= 0 && code < md_recog_codes ? templates[(size_t) code] : nullptr;
    if (!t)
      continue;                         /* never returned: nothing to split */
    checked++;
    bool found = false;
    for (const md_pattern &s : d.splits)
      if (s.tmpl && can_meet(t, s.tmpl)) {
        found = true;
        break;
      }
    if (!found) {
      without++;
      unmatched << "    " << templates_path << ":" << line << ": code " << code << " "
                << d.insns[(size_t) code].name << ": no split can match its template\n";
    }
  }
  std::ostringstream out;
  out << "  \"#\" templates of recognisable patterns checked for a split: " << checked << ", "
      << without << " without one\n"
      << unmatched.str();
  return out.str();
}
