/* generators/md-peephole2.cc: the @peephole2 entries of the description:
   reading a row (window insns, condition, scratch requests, emitter),
   checking it against its insn-code entry, and writing its emitter. */
#include "generators/md.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace {

std::string strip(const std::string &s)
{
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

/* The parts of S between separators SEP outside brackets. */
std::vector<std::string> parts_of(const std::string &s, char sep)
{
  // Splits at separators of bracket depth 0 and trims each part. With ';' as separator, "op2 (0,
  // 1, r, SI); op3 (1, 1, q, QI)" gives two parts; the commas inside the brackets matter only when
  // scratch_request splits the inner text again.
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : s) {
    if (c == '(' || c == '[')
      depth++;
    else if (c == ')' || c == ']')
      depth--;
    if (c == sep && depth == 0) {
      out.push_back(strip(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last part is added even when it is empty, so an empty string yields one empty part. A
  // trailing ';' in an insns cell thus gives an empty insn text, which md_parse_rtl refuses.
  out.push_back(strip(cur));
  return out;
}

/* "opN (first, last, letter, MODE)". */
bool scratch_request(const std::string &text, md_scratch_request *r, std::string *error)
{
  size_t open = text.find('(');
  std::string slot = strip(text.substr(0, open));
  if (open == std::string::npos || text.back() != ')' || slot.size() < 3
      || slot.compare(0, 2, "op") || slot.find_first_not_of("0123456789", 2) != std::string::npos) {
    *error = "a scratch request is written opN (first, last, letter, MODE): '" + text + "'";
    return false;
  }
  r->slot = atoi(slot.c_str() + 2);
  std::vector<std::string> f = parts_of(text.substr(open + 1, text.size() - open - 2), ',');
  if (f.size() != 4 || f[0].empty() || f[1].empty() || f[2].empty()) {
    *error = "a scratch request has four fields: '" + text + "'";
    return false;
  }
  std::string letter = f[2];
  // The letter may be written bare or in double quotes; both forms end as one character. Anything
  // longer is caught by the size test below.
  if (letter.size() == 3 && letter[0] == '"' && letter[2] == '"')
    letter = letter.substr(1, 1);
  // The fields are stored first and checked together afterwards, so *r may hold bad values when
  // the result is false. The digit tests are needed because atoi gives 0 for a word, which would
  // pass as a position; positions run from 0 to 4.
  r->first = atoi(f[0].c_str());
  r->last = atoi(f[1].c_str());
  r->letter = letter[0];
  r->mode = md_mode_by_name(f[3]);
  if (letter.size() != 1 || !isdigit((unsigned char) f[0][0]) || !isdigit((unsigned char) f[1][0])
      || r->first > 4 || r->last > 4 || r->mode < 0) {
    *error = "bad scratch request '" + text + "'";
    return false;
  }
  return true;
}

}  // namespace

// Fills *out from one table row, matching cells to columns by header text, so the columns may come
// in any order. On false *error is set and *out may be partly filled. The two code limits,
// md_recog_codes and md_all_codes, must have their final values before rows are read.
bool md_peephole2_row(const md_description &d, const std::vector<std::string> &header,
                      const std::vector<std::string> &cells, md_peephole2 *out,
                      std::string *error)
{
  md_peephole2 &p = *out;
  std::string insns, cond = "none", scratch;
  for (size_t i = 0; i < cells.size() && i < header.size(); i++) {
    const std::string &h = header[i];
    if (h == "insn code" || h == "code") {
      char *end;
      long v = strtol(cells[i].c_str(), &end, 10);
      // *end is nonzero when characters follow the number, so "12a" is refused. Peephole2 codes
      // start at md_recog_codes, after the instruction patterns, and end before md_all_codes.
      if (cells[i].empty() || *end || v < md_recog_codes || v >= md_all_codes) {
        *error = "bad peephole2 insn code '" + cells[i] + "'";
        return false;
      }
      p.code = (int) v;
    } else if (h == "name" || h == "pattern name") {
      p.name = cells[i];
    } else if (h == "insns") {
      insns = cells[i];
    } else if (h == "condition") {
      cond = cells[i];
    } else if (h == "scratch") {
      scratch = cells[i] == "none" ? "" : cells[i];
    } else if (h == "emitter") {
      p.emitter = cells[i];
    } else {
      *error = "unknown column '" + h + "'";
      return false;
    }
  }
  if (p.code < 0 || insns.empty() || p.emitter.empty()) {
    *error = "a peephole2 row needs an insn code, its insns and an emitter";
    return false;
  }
  for (const std::string &text : parts_of(insns, ';')) {
    std::string message;
    md_expr *e = md_parse_rtl(text, &d, &message);
    if (!e) {
      *error = "insn " + std::to_string(p.insns.size()) + ": " + message;
      return false;
    }
    p.insns.push_back(e);
  }
  if (p.insns.size() > 4) {
    *error = "a peephole2 window holds at most 4 insns";
    return false;
  }
  std::string message;
  p.cond_text = cond;
  // cond starts as "none", which parses to a node that is true, so a row without a condition
  // column still gets a valid tree and a null result can only mean an error.
  p.cond = md_parse_condition(cond, &message);
  if (!p.cond) {
    *error = "condition: " + message;
    return false;
  }
  if (!scratch.empty())
    for (const std::string &text : parts_of(scratch, ';')) {
      md_scratch_request r;
      if (!scratch_request(text, &r, error))
        return false;
      p.scratches.push_back(r);
    }
  return true;
}

static void operands_of(const md_expr *e, std::map<int, const md_expr *> &slots)
{
  // The first use of a slot wins, in the order the insns are written. The kids of an operator are
  // visited too, since operands can be nested in it; a dup adds nothing.
  if ((e->kind == MDX_OPERAND || e->kind == MDX_OPERATOR) && !slots.count(e->slot))
    slots[e->slot] = e;
  for (const md_expr *k : e->kids)
    operands_of(k, slots);
}

/* One entry per code, named as its insn-code entry; each operand its
   insns match and each scratch agrees with the operand records where the
   records describe the slot. */
void md_check_peephole2s(md_description &d)
{
  std::map<int, const md_peephole2 *> seen;
  for (const md_peephole2 &p : d.peephole2s) {
    std::string at = p.loc.file + ":" + std::to_string(p.loc.line) + ": peephole2 "
                     + std::to_string(p.code);
    // Mismatches in a pending entry become warnings, which do not fail the run. A code described
    // twice is an error either way, as the line below writes to d.errors directly.
    std::vector<std::string> &errs = p.pending ? d.warnings : d.errors;
    if (seen.count(p.code)) {
      d.errors.push_back(at + " is described twice");
      continue;
    }
    seen[p.code] = &p;
    const md_insn_entry &e = d.insns[p.code];
    if (!e.present || e.name != p.name) {
      errs.push_back(at + " is named '" + p.name + "', the insn table says '" + e.name + "'");
      continue;
    }
    std::map<int, const md_expr *> slots;
    for (const md_expr *x : p.insns)
      operands_of(x, slots);
    for (auto &s : slots) {
      if (s.first >= (int) e.operands.size())
        continue;
      const md_operand_record &r = e.operands[s.first];
      // An operand written without a mode counts as mode 0, so it agrees only with a record whose
      // mode is 0.
      int mode = s.second->mode == MD_NO_MODE ? 0 : s.second->mode;
      if (s.second->predicate != r.predicate || mode != r.mode)
        errs.push_back(at + ": operand " + std::to_string(s.first) + " is "
                       + (s.second->predicate.empty() ? "any" : s.second->predicate) + ":"
                       + md_mode_name(mode) + " in the insns, "
                       + (r.predicate.empty() ? "none" : r.predicate) + ":"
                       + md_mode_name(r.mode) + " in the records");
    }
    for (const md_scratch_request &r : p.scratches) {
      // The generated function stores the register it finds into operands[slot], which would
      // overwrite an operand taken from the matched insns.
      if (slots.count(r.slot))
        errs.push_back(at + ": scratch op" + std::to_string(r.slot) + " is a matched operand");
      if (r.slot < (int) e.operands.size()
          && (e.operands[r.slot].predicate != "operand_is_scratch"
              || e.operands[r.slot].mode != r.mode
              || e.operands[r.slot].constraint != std::string(1, r.letter)))
        errs.push_back(at + ": scratch op" + std::to_string(r.slot)
                       + " disagrees with its operand record");
    }
  }
}

/* gen_peephole2_<code>: the scratch requests (a null one fails before
   any sequence is opened), then the hand-written body in a sequence. */
std::string md_peephole2_emitter_cxx(const md_peephole2 &p)
{
  std::string code = std::to_string(p.code);
  std::string s = "/* " + code + " " + p.name + " */\nbool " + p.emitter
                  + "(rtx *operands);\nrtx gen_peephole2_" + code
                  + "(rtx insn, rtx *operands)\n{\n  (void) insn;\n";
  // One used mask serves all requests of a function and is passed by address to each search. It is
  // declared only if there is a request, so that no unused variable is generated.
  if (!p.scratches.empty())
    s += "  uint64_t used = 0;\n";
  for (const md_scratch_request &r : p.scratches) {
    std::string slot = "operands[" + std::to_string(r.slot) + "]";
    s += "  " + slot + " = peep2_find_free_register(" + std::to_string(r.first) + ", "
         + std::to_string(r.last) + ", \"" + std::string(1, r.letter) + "\", "
         + md_mode_name(r.mode) + "mode, &used);\n  if (!" + slot + ")\n    return nullptr;\n";
  }
  // The emitter returns false to decline, and the function then returns null. collect_sequence
  // comes before finish_sequence, and finish_sequence runs on both outcomes, so a sequence that
  // was begun is also ended.
  s += "  begin_sequence();\n  rtx result = " + p.emitter
       + "(operands) ? collect_sequence() : nullptr;\n  finish_sequence();\n  return result;\n}\n\n";
  return s;
}
