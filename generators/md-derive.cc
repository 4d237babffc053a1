/* generators/md-derive.cc: what the generator derives from the templates
   and records: omittable trailing clobbers, operand and duplicate counts,
   operand and duplicate locations (extraction paths), the clobbers that
   completing a shortened pattern adds, and the shared operand table. */
#include "generators/md.h"

#include <algorithm>

namespace {

bool is_code(const md_expr *e, const char *name)
{
  // The kind is tested first because only an RTX node is asked for its code. Making one side a
  // std::string compares the text and not two pointers.
  return e->kind == MDX_RTX && md_code_name(e->code) == std::string(name);
}

/* A CLOBBER that may be left out: of a scratch operand or a hard register. */
bool omittable_clobber(const md_expr *e)
{
  if (!is_code(e, "clobber"))
    return false;
  // An operand qualifies by its full predicate name, so short forms must be resolved before this
  // is asked.
  const md_expr *x = e->kids[0];
  if (x->kind == MDX_OPERAND)
    return x->predicate == "operand_is_scratch";
  return is_code(x, "reg") || is_code(x, "scratch");
}

// Records where each operand and duplicate sits. One path vector is shared by the whole walk: a
// step is pushed before going down and popped after, and the current path is stored when a leaf is
// reached.
void walk(const md_expr *e, std::vector<md_path_step> &path, md_extraction &out)
{
  switch (e->kind) {
  case MDX_OPERAND:
  case MDX_OPERATOR:
    if ((int) out.operands.size() <= e->slot)
      out.operands.resize(e->slot + 1);
    out.operands[e->slot] = path;
    // A plain operand ends the walk, but an operator has operands below it, reached by plain
    // steps.
    if (e->kind == MDX_OPERATOR)
      for (size_t j = 0; j < e->kids.size(); j++) {
        path.push_back({false, (int) j});
        walk(e->kids[j], path, out);
        path.pop_back();
      }
    return;
  case MDX_DUP:
    out.dups.push_back({path, e->slot});
    return;
  case MDX_RTX: {
    const char *format = md_code_format(e->code);
    for (size_t i = 0; i < e->kids.size() && format[i]; i++) {
      const md_expr *k = e->kids[i];
      if (format[i] == 'e' || format[i] == 'u') {
        path.push_back({false, (int) i});
        walk(k, path, out);
        path.pop_back();
      } else if ((format[i] == 'E' || format[i] == 'V') && k->kind == MDX_VECTOR) {
        // Elements are visited from last to first, which fixes the order of out.dups: a duplicate
        // in element 2 comes before one in element 0. Operands are stored by slot, so the order
        // does not affect them.
        for (size_t j = k->kids.size(); j-- > 0;) {
          path.push_back({true, (int) j, (int) i});
          walk(k->kids[j], path, out);
          path.pop_back();
        }
      }
    }
    return;
  }
  default:
    return;
  }
}

}  // namespace

// Flattens both sides into lists of numbers and compares those. A vector step gets 1000 added to
// keep it apart from a plain one: element 1, then kid 0, becomes 1001, 0. The marker -1 separates
// operands from duplicates, and -2 precedes the slot a duplicate repeats.
bool md_extraction::operator<(const md_extraction &o) const
{
  auto key = [](const std::vector<md_path_step> &p) {
    std::vector<int> k;
    for (auto &s : p)
      k.push_back(s.vector ? 1000 + s.index : s.index);
    return k;
  };
  auto all = [&](const md_extraction &x) {
    std::vector<std::vector<int>> k;
    for (auto &p : x.operands)
      k.push_back(key(p));
    k.push_back({-1});
    for (auto &dp : x.dups) {
      k.push_back(key(dp.first));
      k.push_back({-2, dp.second});
    }
    return k;
  };
  return all(*this) < all(o);
}

int md_omittable_clobbers(const md_expr *tmpl)
{
  if (!is_code(tmpl, "parallel") || tmpl->kids[0]->kind != MDX_VECTOR)
    return 0;
  const std::vector<md_expr *> &v = tmpl->kids[0]->kids;
  int k = 0;
  // Counts back from the end and stops at the first element that must stay. The bound always
  // leaves one element: a set and two scratch clobbers give 2, but two scratch clobbers alone give
  // 1.
  while (k + 1 < (int) v.size() && omittable_clobber(v[v.size() - 1 - k]))
    k++;
  return k;
}

// Raises and adds to what the counters already hold, so the caller must set them to 0. The slot
// count is the highest slot plus one, gaps included.
void md_count_slots(const md_expr *e, int *n_slots, int *n_dups)
{
  if (e->kind == MDX_OPERAND || e->kind == MDX_OPERATOR)
    *n_slots = std::max(*n_slots, e->slot + 1);
  if (e->kind == MDX_DUP)
    ++*n_dups;
  for (const md_expr *k : e->kids)
    md_count_slots(k, n_slots, n_dups);
}

md_extraction md_extraction_of(const md_expr *tmpl)
{
  md_extraction out;
  std::vector<md_path_step> path;
  walk(tmpl, path, out);
  return out;
}

// The omit count must come from md_omittable_clobbers for this same template, which ensures the
// parallel and its vector. Each index is a position in the full vector: 3 elements with 2 omitted
// give 1 and 2.
md_added_clobbers md_derived_clobbers(const md_expr *tmpl, int omit,
                                      const std::vector<md_operand_record> *records)
{
  md_added_clobbers out;
  const std::vector<md_expr *> &v = tmpl->kids[0]->kids;
  for (int i = (int) v.size() - omit; i < (int) v.size(); i++) {
    const md_expr *x = v[i]->kids[0];
    md_clobber_element el;
    el.index = i;
    if (x->kind == MDX_OPERAND) {
      el.scratch = true;
      el.mode = x->mode != MD_NO_MODE ? x->mode : 0;
      // The template's own mode comes first; the record is asked only when there is none, and a
      // null records pointer leaves it 0.
      if (el.mode == 0 && records && x->slot < (int) records->size())
        el.mode = (*records)[x->slot].mode;
      el.regno = -1;
    } else if (is_code(x, "scratch")) {
      el.scratch = true;
      el.mode = x->mode != MD_NO_MODE ? x->mode : 0;
      el.regno = -1;
    } else {
      el.scratch = false;
      el.mode = x->mode != MD_NO_MODE ? x->mode : 0;
      el.regno = (int) x->kids[0]->value;
      out.hard_reg = true;
    }
    out.elements.push_back(el);
  }
  return out;
}

std::vector<md_operand_record> md_layout_operands(const md_description &d,
                                                  std::vector<int> *start)
{
  /* The first record: no predicate, "", VOID, both flags 0. */
  std::vector<md_operand_record> table(1);
  table[0].eliminable = false;
  // Codes without operands keep 0 and so point at the empty first record.
  start->assign(md_all_codes, 0);
  for (int code = 0; code < md_all_codes; code++) {
    const std::vector<md_operand_record> &seq = d.insns[code].operands;
    size_t n = seq.size();
    if (n == 0)
      continue;
    int found = -1;
    // Reuses a run that is already in the table, wherever it lies. The search begins at 1 so that
    // the empty record is never part of a run.
    for (size_t p = 1; p + n <= table.size() && found < 0; p++)
      if (std::equal(seq.begin(), seq.end(), table.begin() + p))
        found = (int) p;
    if (found >= 0) {
      (*start)[code] = found;
      continue;
    }
    // Finds the longest tail of the table that is also the head of this sequence. With A B C in
    // the table after the empty record, B C D gives k = 2 and start 2, and only D is appended. The
    // result depends on the order of the codes.
    size_t k = std::min(n - 1, table.size() - 1);
    for (; k > 0; k--)
      if (std::equal(seq.begin(), seq.begin() + k, table.end() - k))
        break;
    (*start)[code] = (int) (table.size() - k);
    table.insert(table.end(), seq.begin() + k, seq.end());
  }
  return table;
}

static void resolve_short_forms(const md_description &d, md_expr *e)
{
  // Replaced once; the result is not looked up again as a short form.
  auto it = d.short_predicates.find(e->predicate);
  if (it != d.short_predicates.end())
    e->predicate = it->second;
  for (md_expr *k : e->kids)
    resolve_short_forms(d, k);
}

void md_derive(md_description &d)
{
  /* "as N" across files, in code order (N is always the lower code). */
  for (md_insn_entry &e : d.insns)
    if (e.as_code >= 0) {
      if (!d.insns[e.as_code].present)
        d.errors.push_back(e.loc.file + ":" + std::to_string(e.loc.line)
                           + ": 'as N' names no entry");
      // Going up in code order lets references chain: if 7 is "as 5" and 5 is "as 3", entry 5 is
      // already filled when 7 copies it.
      e.operands = d.insns[e.as_code].operands;
    }
  /* Short forms may be defined in any file: resolve them once all are read. */
  for (md_insn_entry &e : d.insns)
    for (md_operand_record &r : e.operands) {
      auto it = d.short_predicates.find(r.predicate);
      if (it != d.short_predicates.end())
        r.predicate = it->second;
    }
  for (md_pattern &p : d.patterns)
    if (p.tmpl)
      resolve_short_forms(d, p.tmpl);
  for (md_pattern &p : d.patterns) {
    if (!p.tmpl)
      continue;
    // Must follow the resolving of short forms, since a scratch operand is recognised by its full
    // predicate name.
    p.omit = md_omittable_clobbers(p.tmpl);
    p.n_slots = 0;
    p.n_dups = 0;
    md_count_slots(p.tmpl, &p.n_slots, &p.n_dups);
  }
  for (md_peephole2 &p : d.peephole2s)
    for (md_expr *x : p.insns)
      resolve_short_forms(d, x);
  // Splits get only their slot and duplicate counts here. Omittable clobbers matter for the
  // added-clobbers table, which is checked against d.patterns alone.
  for (md_pattern &p : d.splits) {
    resolve_short_forms(d, p.tmpl);
    p.n_slots = 0;
    p.n_dups = 0;
    md_count_slots(p.tmpl, &p.n_slots, &p.n_dups);
  }
}
