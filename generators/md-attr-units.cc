/* generators/md-attr-units.cc: compiling the function units of the
   scheduler's processor models (the @unit blocks) to their operations,
   function_unit_table, insn_units_used and result_ready_cost. */
#include "generators/md-attr.h"

#include <algorithm>
#include <sstream>

namespace md_attr {

namespace {

// Turns the description of the function units into C++ source text: condition tests, cost
// operations, a table and two queries. write_function_units orders the units with checked_units,
// appends each unit's functions to one stream, then adds the table and queries that refer to them.
// A rule's position k in u.rules ties the emitted pieces together, naming its conflict function,
// its case label and the result of the rule lookup. Problems are collected in d.errors while text
// is still produced, so the result is usable only when that list is empty.
constexpr int MAX_UNITS = 26;           /* the scheduler's instance arrays */
constexpr int MAX_INSTANCES = 3;
constexpr int MAX_BLOCKAGE = 255;       /* the scheduler caches 8 bits */

// The largest issue delay of the unit's rules, 0 when it has none. It is checked against the 255
// limit and fills both the issue delay max and blockage max columns of the table.
int blockage_max(const function_unit &u)
{
  int most = 0;
  for (const unit_rule &r : u.rules)
    most = std::max(most, r.issue);
  return most;
}

// Decides whether a blockage operation is mandatory, and whether the blockage range is a constant
// or must be computed for each insn.
bool has_conflict_rules(const function_unit &u)
{
  for (const unit_rule &r : u.rules)
    if (!r.conflict.empty())
      return true;
  return false;
}

/* The units in index order, after the checks that make the table sound. */
std::vector<const function_unit *> checked_units(description &d)
{
  // A null slot means the index is still unclaimed. The first unit to claim an index keeps it; a
  // later one is reported and left out of the result.
  std::vector<const function_unit *> by_index(d.units.size(), nullptr);
  if (d.units.size() > (size_t) MAX_UNITS)
    d.errors.push_back(d.units[MAX_UNITS].where + ": more than 26 function units");
  for (const function_unit &u : d.units) {
    auto fail = [&](const std::string &m) {
      d.errors.push_back(u.where + ": unit " + u.name + " " + m);
    };
    // The range test must come first, since the next branch subscripts by_index with the same
    // value.
    if (u.index < 0 || u.index >= (int) d.units.size())
      fail("needs an index from 0 to the number of units less one");
    else if (by_index[(size_t) u.index])
      fail("has the index of " + by_index[(size_t) u.index]->name);
    else
      by_index[(size_t) u.index] = &u;
    if (u.instances < 1 || u.instances > MAX_INSTANCES)
      fail("needs 1 to 3 instances");
    if (u.used.empty())
      fail("has no usage condition");
    if (u.rules.empty())
      fail("has no rules");
    if (has_conflict_rules(u) && !u.has_blockage)
      fail("has conflict conditions but no blockage operation");
    if ((u.has_conflict || u.has_range) && !u.has_blockage)
      fail("has a conflict-cost or range operation without the blockage operation");
    if (blockage_max(u) > MAX_BLOCKAGE)
      fail("blocks for more than 255 cycles");
  }
  // Only units with a bad or duplicate index are dropped here; those failing another check stay in
  // and are still compiled. Without index errors, position in the result equals the unit's index.
  std::vector<const function_unit *> out;
  for (const function_unit *u : by_index)
    if (u)
      out.push_back(u);
  return out;
}

std::string hex(int v)
{
  // A local stream keeps std::hex from sticking to the output stream, where later decimal numbers
  // would come out in hexadecimal.
  std::ostringstream o;
  o << "0x" << std::hex << v;
  return o.str();
}

/* The frame of every operation: an insn neither recognised nor an asm
   ends in the insn-not-found report naming OPERATION. */
std::string frame(const std::string &insn, const std::string &operation)
{
  return "  attr_unit_frame(" + insn + ", \"" + operation + "\", __LINE__);\n";
}

void write_conditions(description &d, const function_unit &u, std::ostringstream &o)
{
  o << "/* Function unit " << u.name << ": index " << u.index << ", " << u.instances
    << (u.instances == 1 ? " instance" : " instances") << " */\n";
  // The cast covers conditions that never look at the insn: "always" compiles to plain (true),
  // leaving the parameter unused.
  o << "static bool " << u.name << "_used(rtx insn)\n{\n  (void) insn;\n  return "
    << compile_condition(d, u.used, u.where, &d.errors) << ";\n}\n\n";
  // The rule lookup is static and called only from the blockage function, so a unit without
  // blockage gets none.
  if (!u.has_blockage)
    return;
  o << "/* The insn's rule on " << u.name << ": the first that holds, -1 none. */\n";
  o << "static int " << u.name << "_rule(rtx insn)\n{\n";
  // compile_condition returns its text already in parentheses, which is why none are written after
  // the "if".
  for (size_t k = 0; k < u.rules.size(); k++)
    o << "  if " << compile_condition(d, u.rules[k].condition, u.rules[k].where, &d.errors)
      << "  /* rule " << u.rules[k].label << " */\n    return " << k << ";\n";
  o << "  return -1;\n}\n\n";
}

void write_conflicts(description &d, const function_unit &u, std::ostringstream &o)
{
  // Rules without a conflict condition are skipped but still counted, so k here matches the number
  // the rule lookup returns.
  for (size_t k = 0; k < u.rules.size(); k++) {
    const unit_rule &r = u.rules[k];
    if (r.conflict.empty())
      continue;
    o << "/* The conflict condition of rule " << r.label << ", asked of the candidate. */\n";
    o << "static bool " << u.name << "_conflict_" << k << "(rtx insn)\n{\n  return "
      << compile_condition(d, r.conflict, r.where, &d.errors) << ";\n}\n\n";
  }
}

// The emitted function takes the largest ready delay among all rules that hold, unlike the rule
// lookup, which stops at the first. Testing ready < N first avoids evaluating a condition that
// could not raise the result: with delays 5 then 3, once the 5 holds the second condition is never
// asked. No matching rule gives 0.
void write_ready_cost(description &d, const function_unit &u, std::ostringstream &o)
{
  std::string op = u.name + "_unit_ready_cost";
  o << "int " << op << "(rtx insn)\n{\n" << frame("insn", op);
  o << "  int ready = 0;\n";
  for (const unit_rule &r : u.rules)
    o << "  if (ready < " << r.ready << " && "
      << compile_condition(d, r.condition, r.where, &d.errors) << ")\n    ready = " << r.ready
      << ";\n";
  o << "  return ready;\n}\n\n";
}

void write_blockage(const function_unit &u, std::ostringstream &o)
{
  o << "/* The blockage on " << u.name << " of CANDIDATE behind EXECUTING. */\n";
  // The operation name is a parameter because the blockage and conflict cost entry points share
  // this body, and a report should name the one that was called.
  o << "static int " << u.name << "_blockage_of(rtx executing, rtx candidate, "
       "const char *operation)\n{\n";
  o << "  (void) candidate;\n  attr_unit_frame(executing, operation, __LINE__);\n";
  o << "  switch (" << u.name << "_rule(executing)) {\n";
  for (size_t k = 0; k < u.rules.size(); k++) {
    const unit_rule &r = u.rules[k];
    o << "  case " << k << ":  /* rule " << r.label << " */\n";
    // With an issue delay of 0 both outcomes of the conflict test would be 0, so the candidate is
    // not examined.
    if (r.conflict.empty() || r.issue == 0) {
      o << "    return " << r.issue << ";\n";
      continue;
    }
    // The candidate is framed only in the cases that ask a condition of it; the executing insn is
    // framed for every call.
    o << "    attr_unit_frame(candidate, operation, __LINE__);\n";
    o << "    return " << u.name << "_conflict_" << k << "(candidate) ? " << r.issue
      << " : 0;\n";
  }
  // Reached when the lookup gives -1, an executing insn that matches no rule of the unit.
  o << "  default:\n    abort_with_location(\"insn-attrtab\", __LINE__, operation);\n  }\n}\n\n";
  o << "int " << u.name << "_unit_blockage(rtx executing, rtx candidate)\n{\n"
    << "  return " << u.name << "_blockage_of(executing, candidate, \"" << u.name
    << "_unit_blockage\");\n}\n\n";
  if (u.has_conflict)
    o << "int " << u.name << "_unit_conflict_cost(rtx executing, rtx candidate)\n{\n"
      << "  return " << u.name << "_blockage_of(executing, candidate, \"" << u.name
      << "_unit_conflict_cost\");\n}\n\n";
}

/* The range of issue delays the unit's rules give INSN as a candidate:
   (smallest << 16) | largest; constant when no rule has a conflict. */
void write_range(const function_unit &u, std::ostringstream &o)
{
  std::string op = u.name + "_unit_blockage_range";
  // The fixed rules are folded at generation time. If every rule has a conflict condition, lo
  // stays at 0xffff until the first computed delay replaces it.
  int lo = 0xffff, hi = 0;
  for (const unit_rule &r : u.rules)
    if (r.conflict.empty()) {
      lo = std::min(lo, r.issue);
      hi = std::max(hi, r.issue);
    }
  o << "int " << op << "(rtx insn)\n{\n" << frame("insn", op);
  if (!has_conflict_rules(u)) {
    // Fixed delays of 2 and 7 give (2 << 16) | 7, written as 0x20007.
    o << "  return " << hex((lo << 16) | hi) << ";\n}\n\n";
    return;
  }
  // Each conflict rule widens the range by its delay or by 0. With a fixed delay of 2 and a
  // conflict rule of 7, a conflicting candidate gets 2 to 7, any other 0 to 2.
  o << "  int lo = " << lo << ", hi = " << hi << ", d;\n";
  for (size_t k = 0; k < u.rules.size(); k++) {
    const unit_rule &r = u.rules[k];
    if (r.conflict.empty())
      continue;
    o << "  d = " << u.name << "_conflict_" << k << "(insn) ? " << r.issue << " : 0;\n"
      << "  lo = d < lo ? d : lo;\n  hi = d > hi ? d : hi;\n";
  }
  o << "  return (lo << 16) | hi;\n}\n\n";
}

// The flags passed here must be the ones that control writing and declaring the operation, or the
// table would name a function that does not exist.
std::string slot(bool present, const std::string &name)
{
  return present ? name : "nullptr";
}

void write_table(const std::vector<const function_unit *> &units, std::ostringstream &o)
{
  o << "const function_unit_entry function_unit_table[" << units.size() << "] = {\n";
  o << "  /* name, mask, instances, concurrency, fallback issue cost, issue delay max,\n"
       "     ready cost, conflict cost, blockage max, blockage range, blockage */\n";
  for (const function_unit *u : units) {
    int most = blockage_max(*u);
    o << "  {\"" << u->name << "\", " << hex(1 << u->index) << ", " << u->instances << ", "
      << u->concurrency << ", " << (u->has_conflict ? 0 : 1) << ", " << most << ", "
      << u->name << "_unit_ready_cost, "
      << slot(u->has_conflict, u->name + "_unit_conflict_cost") << ", " << most << ", "
      << slot(u->has_range, u->name + "_unit_blockage_range") << ", "
      << slot(u->has_blockage, u->name + "_unit_blockage") << "},\n";
  }
  o << "};\n\n";
}

void write_queries(const std::vector<const function_unit *> &units, std::ostringstream &o)
{
  o << "/* The unit's index when INSN uses exactly one, else the complement of\n"
       "   the mask of the units it uses (-1: none). */\n";
  o << "int insn_units_used(rtx insn)\n{\n"
    << frame("insn", "get_attr_athlon_fpunits") << "  unsigned mask = 0;\n";
  for (const function_unit *u : units)
    o << "  if (" << u->name << "_used(insn))\n    mask |= " << hex(1 << u->index) << "u;\n";
  // The sign tells the two results apart. Unit 2 alone gives mask 4 and returns 2; units 0 and 2
  // give mask 5 and return ~5, which is -6.
  o << "  if (mask && !(mask & (mask - 1)))\n    return __builtin_ctz(mask);\n"
       "  return (int) ~mask;\n}\n\n";
  o << "/* Cycles from INSN's issue until its result can be used: the largest\n"
       "   ready delay of the units it uses, at least 1. */\n";
  o << "int result_ready_cost(rtx insn)\n{\n" << frame("insn", "result_ready_cost");
  // An insn with a negative code gets the minimum of 1 without any unit being asked.
  o << "  if (attr_insn_code(insn) < 0)\n    return 1;\n  int cost = 1, c;\n";
  // A ready cost counts only if the unit is used; one of 0 or 1 leaves the minimum standing.
  for (const function_unit *u : units)
    o << "  if (" << u->name << "_used(insn) && (c = " << u->name
      << "_unit_ready_cost(insn)) > cost)\n    cost = c;\n";
  o << "  return cost;\n}\n";
}

}  // namespace

std::string write_unit_declarations(const description &d)
{
  std::ostringstream o;
  // Naming rtx_def directly lets the header manage with a forward declaration of the struct.
  o << "\n/* The operations of each unit, the slots of its function_unit_table row. */\n"
       "struct rtx_def;\n";
  for (const function_unit &u : d.units) {
    o << "int " << u.name << "_unit_ready_cost(rtx_def *insn);\n";
    if (u.has_conflict)
      o << "int " << u.name << "_unit_conflict_cost(rtx_def *executing, rtx_def *candidate);\n";
    if (u.has_range)
      o << "int " << u.name << "_unit_blockage_range(rtx_def *insn);\n";
    if (u.has_blockage)
      o << "int " << u.name << "_unit_blockage(rtx_def *executing, rtx_def *candidate);\n";
  }
  return o.str();
}

std::string write_function_units(description &d)
{
  std::ostringstream o;
  std::vector<const function_unit *> units = checked_units(d);
  o << "/* The function units of the scheduler's processor models. */\n\n";
  // The condition and conflict functions are static without prototypes, so they must precede the
  // blockage and range functions that call them.
  for (const function_unit *u : units) {
    write_conditions(d, *u, o);
    write_conflicts(d, *u, o);
    write_ready_cost(d, *u, o);
    if (u->has_blockage)
      write_blockage(*u, o);
    if (u->has_range)
      write_range(*u, o);
  }
  write_table(units, o);
  write_queries(units, o);
  return o.str();
}

}  // namespace md_attr
