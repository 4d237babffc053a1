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

bool kids_meet(const md_expr *a, const md_expr *b)
{
  if (a->kids.size() != b->kids.size())
    return false;
  for (size_t i = 0; i < a->kids.size(); i++)
    if (!can_meet(a->kids[i], b->kids[i]))
      return false;
  return true;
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
