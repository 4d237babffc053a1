/* generators/md-attr.h: the insn-attribute generator's records: attribute
   declarations, per-pattern and per-class rules, and the entry points that
   read config/i386/md/attributes-*.md and write generated/insn-attrtab.cc. */
#ifndef ZORB_GENERATORS_MD_ATTR_H
#define ZORB_GENERATORS_MD_ATTR_H

#include <map>
#include <string>
#include <vector>

namespace md_attr {

/* The instruction patterns' codes are 0 to recog_codes - 1: md-attr sets
   it to the number of pattern records it reads; the first value is the
   bound of the code-list notation (the unit tests' fixtures). */
extern int recog_codes;
/* The number of @pattern records in TEXT. */
int count_records(const std::string &text);

/* One rule: "cond: value; cond: value; value" as written, with its place. */
struct rule_text {
  std::string text;
  std::string where;                    /* file:line */
};

struct attribute {
  std::string name;
  std::string function;                 /* getter; get_attr_NAME by default */
  std::vector<std::string> values;      /* empty for a numeric attribute */
  rule_text asm_value, fallback;        /* fallback: codes without a rule */
  bool complete = false;                /* every code 0-835 needs a rule */
  std::vector<rule_text> by_code;       /* recog_codes entries; empty text: none */
  std::vector<std::pair<std::vector<std::string>, rule_text>> class_rows;  /* as read */
  std::vector<std::pair<std::vector<int>, rule_text>> by_class; /* type values */
  rule_text class_default;              /* classes without a row */
  bool has_classes = false;
  std::string where;
};

/* One rule of a function unit: condition, delays and the candidate's
   conflict condition (empty: every candidate). */
struct unit_rule {
  std::string label, condition, conflict;
  int ready = 0, issue = 0;
  std::string where;
};

/* A function unit of the scheduler's processor models. */
struct function_unit {
  std::string name;
  int index = -1, instances = 0, concurrency = 0;
  bool has_conflict = false, has_range = false, has_blockage = false;
  std::string used;                     /* the usage condition */
  std::vector<unit_rule> rules;
  std::string where;
};

/* Class selectors ("class:mmx") waiting for the type rules to be read. */
struct class_selection {
  std::string attribute, type_class;
  rule_text rule;
};

/* A "- attr NAME: RULE" line of a pattern record, applied once the
   attribute declarations are read. */
struct record_rule {
  std::string attribute, pattern;
  int code = -1;
  rule_text rule;
};

struct description {
  std::vector<std::string> code_names;  /* recog_codes entries */
  int n_records = 0;                    /* @pattern records read: the next code */
  std::vector<record_rule> record_rules;
  std::map<std::string, int> code_of_name;
  std::vector<attribute> attributes;
  std::vector<class_selection> selections;
  std::map<std::string, rule_text> macros;  /* @macro NAME: a rule fragment */
  std::vector<function_unit> units;     /* in the order read */
  std::vector<std::string> errors;
};

/* Reads the "- N `name` K/D/A:" lines of an insn-code file, or the
   @pattern records of a pattern file (each the next code) with their
   "- attr NAME: RULE" lines. */
void read_code_names(description &d, const std::string &text, const std::string &file);
/* Reads one attributes file. */
void read_attributes(description &d, const std::string &text, const std::string &file);
/* Applies class selectors and checks completeness; errors go to d.errors. */
void finish_description(description &d);
/* The C++ of insn-attrtab.cc and insn-attr.h; errors go to d.errors. */
std::string write_attrtab(description &d);
std::string write_attr_header(const description &d);

/* generators/md-attr-write.cc: a condition of the rule notation as a C++
   expression over `insn`, with the extraction it needs done first. */
std::string compile_condition(const description &d, const std::string &text,
                              const std::string &where, std::vector<std::string> *errors);

/* generators/md-attr-units.cc: the function units' operations, their table,
   insn_units_used and result_ready_cost; errors go to d.errors. */
std::string write_function_units(description &d);
/* The declarations of the units' operations, for insn-attr.h. */
std::string write_unit_declarations(const description &d);

}  // namespace md_attr

#endif
