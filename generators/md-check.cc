/* generators/md-check.cc: the cross-checks between the copies of each
   fact in the description (names, operand records against templates,
   alternatives, duplicates, omitted clobbers, added clobbers, counts) and
   the coverage report. */
#include "generators/md.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

/* A mismatch fails the build unless one of the entries involved is pending. */
void mismatch(md_description &d, bool pending, const md_loc &loc, const std::string &m)
{
  // Both lists get the same file:line text, so a pending entry differs only in where its message
  // lands. md_coverage_report prints the two lists separately.
  std::string text = loc.file + ":" + std::to_string(loc.line) + ": " + m;
  (pending ? d.warnings : d.errors).push_back(text);
}

// Two commas give 3, as in "r,m,i". An empty string would give 1, not 0, so check_entry skips
// operands without a constraint before it calls this.
int alternatives_of(const std::string &constraint)
{
  return (int) std::count(constraint.begin(), constraint.end(), ',') + 1;
}

/* Split and peephole2 entries are named after a neighbour: "movdi+1". */
bool neighbour_name(const std::string &name)
{
  // The last sign is the one that counts, so a sign earlier in the name does no harm. For
  // "movdi+1" k is 5 and the rest is "1".
  size_t k = name.find_last_of("+-");
  // Some text must stand before the sign and only digits after it: "+1", "movdi+" and "movdi+1a"
  // all fail.
  return k != std::string::npos && k > 0 && k + 1 < name.size()
         && name.find_first_not_of("0123456789", k + 1) == std::string::npos;
}

// Files each operand node under its slot number, so that slots[i] lines up with operand record i.
// Duplicates are not collected, so an operand used twice in a template still takes one slot. If
// two nodes carry the same slot, the later one in the walk stays.
void collect_operands(const md_expr *e, std::vector<const md_expr *> &slots)
{
  if (e->kind == MDX_OPERAND || e->kind == MDX_OPERATOR) {
    // The new slots are null pointers. A slot number that no operand uses therefore stays null,
    // and check_pattern reports it as missing.
    if ((int) slots.size() <= e->slot)
      slots.resize(e->slot + 1);
    slots[e->slot] = e;
  }
  // The walk goes on below operators too, because the operands they apply to are their kids.
  for (const md_expr *k : e->kids)
    collect_operands(k, slots);
}

// Checks one entry against the name list and against its own records. md_check calls it only for
// entries that are present.
void check_entry(md_description &d, int code)
{
  const md_insn_entry &e = d.insns[code];
  // An empty string in the name list means that the list says nothing about this code.
  if (!d.names[code].empty() && d.names[code] != e.name)
    mismatch(d, e.pending, e.loc, "insn " + std::to_string(code) + " is named '" + e.name
                                   + "', the name list says '" + d.names[code] + "'");
  // The count of the latest operand that has a constraint. With counts 2, 3, 3 only the second
  // operand is reported: want is then 3, the third agrees, and n_alternatives is expected to be 3.
  // When no operand has a constraint it stays 0.
  int want = 0;
  bool any = false;
  for (size_t i = 0; i < e.operands.size(); i++) {
    const std::string &c = e.operands[i].constraint;
    if (c.empty())
      continue;
    int n = alternatives_of(c);
    if (any && n != want)
      mismatch(d, e.pending, e.loc, "insn " + std::to_string(code) + ": operand "
                                     + std::to_string(i) + " has " + std::to_string(n)
                                     + " alternatives, an earlier one " + std::to_string(want));
    any = true;
    want = n;
  }
  // Entries past the instruction patterns that are named after a neighbour must say 0
  // alternatives, even when their records carry constraints. Other entries past that limit, such
  // as expanders, still follow their constraints.
  bool split = code >= md_recog_codes && neighbour_name(e.name);
  int expected = split ? 0 : want;
  if (e.n_alternatives != expected)
    mismatch(d, e.pending, e.loc, "insn " + std::to_string(code) + ": n_alternatives "
                                   + std::to_string(e.n_alternatives) + ", the constraints give "
                                   + std::to_string(expected));
  /* Extraction holds four duplicates; only instruction patterns are extracted. */
  if (code < md_recog_codes && e.n_dups > 4)
    mismatch(d, e.pending, e.loc, "insn " + std::to_string(code) + " has more than 4 duplicates");
  // Both sides are truth values, so this catches both directions: an instruction pattern with
  // output kind 0, and a later entry with any other kind.
  if ((e.output_kind == 0) != (code >= md_recog_codes))
    mismatch(d, e.pending, e.loc, "insn " + std::to_string(code) + ": output kind "
                                   + std::to_string(e.output_kind));
}

// Compares a pattern, or a split passed in by check_splits, with the insn entry of the same code.
// The omit and duplicate counts it reads come from md_derive, which has to run first.
void check_pattern(md_description &d, const md_pattern &p)
{
  const md_insn_entry &e = d.insns[p.code];
  bool pending = p.pending || e.pending;
  std::string what = "pattern " + std::to_string(p.code);
  if (!e.present) {
    // Always filed as a warning, whatever the state of the pattern, since there is no entry to
    // disagree with. The remaining checks all read the entry, so they are left out.
    mismatch(d, true, p.loc, what + " has no insn-code entry yet");
    return;
  }
  if (!p.name.empty() && p.name != e.name)
    mismatch(d, pending, p.loc, what + " is named '" + p.name + "', the insn table says '"
                                 + e.name + "'");
  // Without a template only the name can be compared.
  if (!p.tmpl)
    return;
  // A negative omit_written means that no count was written down, and then there is nothing to
  // compare with the derived one.
  if (p.omit_written >= 0 && p.omit_written != p.omit)
    mismatch(d, pending, p.loc, what + ": the table says omit " + std::to_string(p.omit_written)
                                 + ", the template has " + std::to_string(p.omit)
                                 + " omittable clobbers");
  if (p.n_dups != e.n_dups)
    mismatch(d, pending, p.loc, what + ": " + std::to_string(p.n_dups)
                                 + " duplicates in the template, n_dups "
                                 + std::to_string(e.n_dups));
  std::vector<const md_expr *> slots;
  collect_operands(p.tmpl, slots);
  if (slots.size() != e.operands.size())
    mismatch(d, pending, p.loc, what + ": the template has " + std::to_string(slots.size())
                                 + " operands, the records " + std::to_string(e.operands.size()));
  // A difference in size has been reported but does not end the check. The operands both sides
  // have are still compared, and the double bound keeps the index inside the shorter list.
  for (size_t i = 0; i < slots.size() && i < e.operands.size(); i++) {
    if (!slots[i]) {
      mismatch(d, pending, p.loc, what + ": operand " + std::to_string(i) + " is missing");
      continue;
    }
    const md_operand_record &r = e.operands[i];
    // A template marks the lack of a mode with MD_NO_MODE, a record with 0. Without this mapping
    // every operand without a mode would be reported as different.
    int mode = slots[i]->mode == MD_NO_MODE ? 0 : slots[i]->mode;
    if (slots[i]->predicate != r.predicate || mode != r.mode)
      mismatch(d, pending, p.loc,
               what + ": operand " + std::to_string(i) + " is "
                   + (slots[i]->predicate.empty() ? "any" : slots[i]->predicate) + ":"
                   + md_mode_name(mode) + " in the template, "
                   + (r.predicate.empty() ? "none" : r.predicate) + ":" + md_mode_name(r.mode)
                   + " in the records");
  }
}

/* A generator's RTL as a template: argument n becomes operand n with the
   predicate and mode of its record. */
md_expr *template_of_generator(const md_expr *e, const std::vector<md_operand_record> &records)
{
  // The loop below replaces each kid pointer by a copy of that kid, so the result shares no node
  // with the generator's own tree. The caller owns the copy and releases it with free_template.
  md_expr *t = new md_expr(*e);
  if (e->kind == MDX_ARG) {
    t->kind = MDX_OPERAND;
    // An argument number beyond the records still becomes an operand, but keeps the predicate and
    // mode it had.
    if (e->slot < (int) records.size()) {
      t->predicate = records[e->slot].predicate;
      t->mode = records[e->slot].mode;
    }
  }
  for (md_expr *&k : t->kids)
    k = template_of_generator(k, records);
  return t;
}

// For trees made by template_of_generator only: the templates in the description must outlive the
// checks. The kids go first because their pointers are stored in the node.
void free_template(md_expr *t)
{
  for (md_expr *k : t->kids)
    free_template(k);
  delete t;
}

/* For a code without a template (never returned), its generator's RTL
   gives the clobbers; true when it agrees with the table's row. */
bool generator_clobbers_agree(const md_description &d, int code, const md_added_clobbers &want)
{
  // The first generator of this code that has RTL decides the result, and later ones are not
  // looked at. With no such generator the answer is false.
  for (const md_generator &g : d.generators) {
    if (g.code != code || !g.rtl)
      continue;
    md_expr *t = template_of_generator(g.rtl, d.insns[code].operands);
    int omit = md_omittable_clobbers(t);
    // Stays false when the generator has no omittable clobbers, so such a generator never agrees
    // with a row. The test of omit also guards md_derived_clobbers, which takes for granted that
    // the template is a parallel with a vector.
    bool same = false;
    if (omit) {
      md_added_clobbers got = md_derived_clobbers(t, omit, &d.insns[code].operands);
      // The sizes are compared first so that the loop can index both lists. Elements are matched
      // by position, so the same clobbers in another order count as different.
      same = got.hard_reg == want.hard_reg && got.elements.size() == want.elements.size();
      for (size_t i = 0; same && i < got.elements.size(); i++) {
        const md_clobber_element &a = got.elements[i], &b = want.elements[i];
        same = a.index == b.index && a.scratch == b.scratch && a.mode == b.mode
               && a.regno == b.regno;
      }
    }
    free_template(t);
    return same;
  }
  return false;
}

// Works in two directions. The first loop goes from the templates to the table and finds missing
// or differing rows; the second goes from the table back and finds rows that no template or
// generator accounts for. The set of codes links the two.
void check_clobbers(md_description &d)
{
  // If the table has not been read, every pattern with omittable clobbers would be reported as
  // lacking a row.
  if (!d.clobber_table_read)
    return;
  std::set<int> derived;
  for (const md_pattern &p : d.patterns) {
    if (!p.tmpl || p.omit == 0)
      continue;
    // Entered before the comparison, so a row that differs is reported here once and not again by
    // the second loop.
    derived.insert(p.code);
    auto it = d.clobber_table.find(p.code);
    bool pending = p.pending || d.insns[p.code].pending;
    if (it == d.clobber_table.end()) {
      mismatch(d, pending, p.loc, "pattern " + std::to_string(p.code)
                                   + " omits clobbers but has no added-clobbers row");
      continue;
    }
    md_added_clobbers got = md_derived_clobbers(p.tmpl, p.omit, &d.insns[p.code].operands);
    const md_added_clobbers &want = it->second;
    bool same = got.hard_reg == want.hard_reg && got.elements.size() == want.elements.size();
    for (size_t i = 0; same && i < got.elements.size(); i++) {
      const md_clobber_element &a = got.elements[i], &b = want.elements[i];
      same = a.index == b.index && a.scratch == b.scratch && a.mode == b.mode
             && a.regno == b.regno;
    }
    if (!same)
      mismatch(d, pending, p.loc, "pattern " + std::to_string(p.code)
                                   + ": the clobbers derived from the template differ from"
                                     " the added-clobbers table");
  }
  // While patterns are listed as pending, a row without a template is expected and passes without
  // a message. After that it gives a warning. A row whose template omits nothing is an error in
  // both cases.
  bool all_templates = !d.kind_pending.count("patterns");
  for (auto &row : d.clobber_table)
    if (!derived.count(row.first) && generator_clobbers_agree(d, row.first, row.second)) {
      derived.insert(row.first);
    } else if (!derived.count(row.first)) {
      // Only a pattern that has a template counts here; one without a template cannot contradict
      // the row.
      bool has = false;
      for (const md_pattern &p : d.patterns)
        has |= p.code == row.first && p.tmpl;
      if (has || all_templates)
        mismatch(d, !has, row.second.loc,
                 "code " + std::to_string(row.first) + " is in the added-clobbers table but "
                     + (has ? "its template omits nothing" : "has no template"));
    }
}

/* The totals hold once the parts they count are complete. */
void check_counts(md_description &d)
{
  // One absent or pending entry is enough to skip the total. Operand sequences overlap in the
  // shared table, so a change to one entry can move the size by more or less than its own number
  // of records.
  bool insns_complete = true;
  for (const md_insn_entry &e : d.insns)
    insns_complete &= e.present && !e.pending;
  if (insns_complete) {
    std::vector<int> start;
    // Only the size matters here; the start offsets are filled in because the function requires
    // them. The size includes the empty record at index 0.
    size_t n = md_layout_operands(d, &start).size();
    if (n != 2138)
      d.errors.push_back("the shared operand table has " + std::to_string(n)
                         + " records, not 2138");
  }
  // Indexed by code, with null for a code that has no template. The first null ends the function,
  // because an incomplete set could give too few distinct extractions.
  std::vector<const md_expr *> templates(md_recog_codes);
  for (const md_pattern &p : d.patterns)
    if (p.tmpl)
      templates[p.code] = p.tmpl;
  // The set relies on the ordering of md_extraction: templates whose operands and duplicates sit
  // at the same paths collapse into one element, even if their codes or predicates differ.
  std::set<md_extraction> distinct;
  for (const md_expr *t : templates) {
    if (!t)
      return;
    distinct.insert(md_extraction_of(t));
  }
  if (distinct.size() != 139)
    d.errors.push_back("the templates give " + std::to_string(distinct.size())
                       + " distinct extractions, not 139");
}

}  // namespace

/* Split entries: one per code, and their operands equal the records.
   Their records carry no duplicate count (they are never extracted).  The
   "#" output templates that need a split are not described yet, so there
   is nothing to check them against. */
/* Expanders: each names an expander entry of the insn table, a code has
   one generator at most, and a finished one emits something or names a
   body. */
void check_expanders(md_description &d)
{
  // Starts out with the codes of the plain generators. An expander is therefore reported both when
  // another expander has its code and when a generator does.
  std::set<int> seen;
  for (const md_generator &g : d.generators)
    seen.insert(g.code);
  for (const md_expander &x : d.expanders) {
    std::string at = x.loc.file + ":" + std::to_string(x.loc.line) + ": expander "
                     + std::to_string(x.code);
    // The insertion fails when the code is already there. The second description is then not
    // checked any further.
    if (!seen.insert(x.code).second) {
      d.errors.push_back(at + " has a second generator");
      continue;
    }
    const md_insn_entry &e = d.insns[x.code];
    if (!e.present || e.name != x.name)
      mismatch(d, x.pending, x.loc, "expander " + std::to_string(x.code) + " is named '" + x.name
                                      + "', the insn table says '" + e.name + "'");
    // Written straight to the errors, since the condition has already let pending expanders
    // through.
    if (!x.pending && x.body.empty() && x.elements.empty())
      d.errors.push_back(at + " emits nothing and names no body");
  }
}

// Checks each split against the insn entry it names. The first description of a code is the one
// that is checked; a later one only gives an error that points back to the first.
void check_splits(md_description &d)
{
  std::map<int, const md_pattern *> seen;
  for (const md_pattern &p : d.splits) {
    auto it = seen.find(p.code);
    if (it != seen.end()) {
      d.errors.push_back(p.loc.file + ":" + std::to_string(p.loc.line) + ": split "
                         + std::to_string(p.code) + " is also described at "
                         + it->second->loc.file + ":" + std::to_string(it->second->loc.line));
      continue;
    }
    // The pointer refers to an element of d.splits, so that vector must not grow or shrink during
    // this loop. The messages go to other vectors.
    seen[p.code] = &p;
    if (!neighbour_name(d.insns[p.code].name))
      mismatch(d, p.pending, p.loc, "split " + std::to_string(p.code) + " is the entry '"
                                     + d.insns[p.code].name + "', not a split");
    // A copy whose duplicate count is taken from the insn entry, so that the comparison of
    // duplicates in check_pattern always holds for a split. The description itself keeps the count
    // that md_derive found.
    md_pattern q = p;
    q.n_dups = d.insns[p.code].n_dups;
    check_pattern(d, q);
  }
}

// Runs all the checks and only collects messages; it never stops at the first. md_derive must have
// run before, because "as N" operands, short predicates and the omit counts are compared in their
// resolved form.
void md_check(md_description &d)
{
  // The index of the first pattern seen for each code, or -1. Pattern codes index this vector
  // directly, so they must be below md_recog_codes.
  std::vector<int> seen(md_recog_codes, -1);
  for (size_t i = 0; i < d.patterns.size(); i++) {
    const md_pattern &p = d.patterns[i];
    if (seen[p.code] >= 0) {
      const md_loc &o = d.patterns[seen[p.code]].loc;
      d.errors.push_back(p.loc.file + ":" + std::to_string(p.loc.line) + ": pattern "
                         + std::to_string(p.code) + " is also described at " + o.file + ":"
                         + std::to_string(o.line));
      // A second description is an error even if it is pending, and its contents are not compared.
      continue;
    }
    seen[p.code] = (int) i;
    check_pattern(d, p);
  }
  // A listed name without an entry counts as an error only if d.n_records is nonzero; until then
  // such codes are passed over.
  for (int code = 0; code < md_all_codes; code++)
    if (d.insns[code].present)
      check_entry(d, code);
    else if (!d.names[code].empty() && d.n_records)
      d.errors.push_back("insn " + std::to_string(code) + " '" + d.names[code]
                         + "' of the name list has no record or insn-code entry");
  for (const md_generator &g : d.generators) {
    const md_insn_entry &e = d.insns[g.code];
    if (!e.present)
      continue;
    bool pending = g.pending || e.pending;
    if (g.name != e.name)
      mismatch(d, pending, g.loc, "generator " + std::to_string(g.code) + " is named '" + g.name
                                   + "', the insn table says '" + e.name + "'");
    int scratch = 0;
    for (const md_operand_record &r : e.operands)
      scratch += r.predicate == "operand_is_scratch";
    // At most one argument is taken off, however many scratch operands there are, and the full
    // count is accepted too. With 4 records of which one or two are scratches, 3 and 4 arguments
    // pass and 2 do not.
    int want = (int) e.operands.size() - (scratch ? 1 : 0);
    if (g.n_args != want && g.n_args != (int) e.operands.size())
      mismatch(d, pending, g.loc, "generator " + std::to_string(g.code) + " takes "
                                   + std::to_string(g.n_args) + " arguments, the records give "
                                   + std::to_string(want));
  }
  check_splits(d);
  md_check_peephole2s(d);
  check_expanders(d);
  check_clobbers(d);
  check_counts(d);
}

// Changes nothing in the description. Call it after md_check, or the mismatches and errors at the
// end will lack what the checks find.
std::string md_coverage_report(const md_description &d)
{
  int entries = 0, pending_entries = 0, templates = 0, never = 0, missing = 0, named = 0,
      generators = 0;
  // Set for patterns that are never returned as well, so those codes do not count as undescribed.
  std::vector<bool> has(md_recog_codes);
  for (const md_pattern &p : d.patterns) {
    has[p.code] = true;
    (p.never ? never : templates)++;
  }
  std::ostringstream missing_list;
  for (int code = 0; code < md_all_codes; code++) {
    const md_insn_entry &e = d.insns[code];
    entries += e.present;
    pending_entries += e.present && e.pending;
    if (code < md_recog_codes && !has[code]) {
      // Only the first 40 codes are spelled out, while the count goes on to the end.
      if (missing < 40)
        missing_list << " " << code;
      missing++;
    }
    // In a GCC machine description a pattern without a name, or with a name that starts with '*',
    // gets no generator function. The rest is the number to hold against the generator count.
    if (code < md_recog_codes && e.present && !e.name.empty() && e.name[0] != '*')
      named++;
  }
  // A set, so that a code with several generators is counted once.
  std::set<int> gen_codes;
  for (const md_generator &g : d.generators)
    gen_codes.insert(g.code);
  generators = (int) gen_codes.size();
  std::vector<int> start;
  // Unlike check_counts, this lays out whatever operands are there, so the size is a measure of
  // progress until the entries are complete.
  std::vector<md_operand_record> table = md_layout_operands(d, &start);
  std::set<md_extraction> extractions;
  for (const md_pattern &p : d.patterns)
    if (p.tmpl)
      extractions.insert(md_extraction_of(p.tmpl));
  std::ostringstream out;
  out << "machine description coverage\n"
      << "  insn-code entries: " << entries << " of " << md_all_codes << " (" << pending_entries
      << " pending)\n"
      << "  codes 0-835 with a template: " << templates << ", never returned: " << never
      << ", undescribed: " << missing << (missing ? " (first:" + missing_list.str() + ")" : "")
      << "\n"
      << "  generators: " << generators << " (named instruction patterns so far: " << named
      << ")\n"
      << "  operand records in the shared table: " << table.size() << "\n"
      << "  distinct extractions: " << extractions.size() << "\n"
      << "  added-clobbers rows: " << d.clobber_table.size() << "\n"
      << "  splits: " << d.splits.size() << " ("
      << std::count_if(d.splits.begin(), d.splits.end(), [](const md_pattern &p) { return p.pending; })
      << " pending)\n"
      << "  expanders: " << d.expanders.size() << " ("
      << std::count_if(d.expanders.begin(), d.expanders.end(),
                       [](const md_expander &x) { return x.pending; })
      << " pending)\n"
      << "  peephole2 entries: " << d.peephole2s.size() << " ("
      << std::count_if(d.peephole2s.begin(), d.peephole2s.end(),
                       [](const md_peephole2 &p) { return p.pending; })
      << " pending)\n";
  out << "  mismatches in pending entries: " << d.warnings.size() << "\n";
  for (const std::string &w : d.warnings)
    out << "    " << w << "\n";
  out << "  errors: " << d.errors.size() << "\n";
  for (const std::string &e : d.errors)
    out << "    " << e << "\n";
  return out.str();
}
