/* generators/md.h: records of the machine-description generator: the
   description as read (insn-code entries, operand records, templates,
   conditions, generator RTL), what is derived from it, and the readers,
   checks and writers over them.  Host-only code. */
#ifndef ZORB_GENERATORS_MD_H
#define ZORB_GENERATORS_MD_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/* The insn codes: 0 to md_recog_codes - 1 are instruction patterns, and
   the table has md_all_codes.  md-gen sets them from the description
   (md_count_codes) before reading it; the first values are the bounds
   of a description read without records (the unit tests' fixtures). */
extern int md_recog_codes;
extern int md_all_codes;
constexpr int MD_NO_MODE = -1;          /* a mode that is not tested */

/* Where a fact was read: for messages and #line. */
struct md_loc {
  std::string file;
  int line = 0;
};

/* The reader's tables of rtx codes and machine modes (from the RTL layer's
   own lists). */
int md_code_by_name(const std::string &name);          /* -1 if none */
const char *md_code_name(int code);                     /* "plus" */
const char *md_code_enum(int code);                     /* "PLUS" */
const char *md_code_format(int code);                   /* "ee" */
char md_code_class(int code);
int md_mode_by_name(const std::string &name);           /* -1 if none */
const char *md_mode_name(int mode);                     /* "QI" */
int md_mode_class(int mode);                            /* mode_class_kind */
int md_mode_count(void);
int md_mode_class_by_name(const std::string &name); /* "float"; -1 if none */
const char *md_mode_class_enumerator(int mode_class); /* "MODE_CLASS_FLOAT" */
int md_code_count(void);

/* A node of a template, a generator's RTL or a test's RTL. */
enum md_expr_kind {
  MDX_RTX,        /* (code:MODE kids...): kids follow the format letters */
  MDX_OPERAND,    /* opN:MODE predicate */
  MDX_OPERATOR,   /* (opN:MODE predicate kids...) */
  MDX_DUP,        /* (dup N) */
  MDX_SKIP,       /* _ or an unwritten format position */
  MDX_INT,        /* an integer field (also a REG's number, a CONST_INT's value) */
  MDX_STRING,     /* a string field */
  MDX_VECTOR,     /* [kids...] */
  MDX_ARG,        /* %n in a generator */
  MDX_ARG_CODE,   /* (<%n>:MODE kids...) in a generator */
};

struct md_expr {
  md_expr_kind kind = MDX_SKIP;
  int code = -1;                /* MDX_RTX */
  int mode = MD_NO_MODE;        /* written mode, or MD_NO_MODE */
  int slot = -1;                /* operand, dup or argument number */
  int mode_of_slot = -1;        /* opN:mode(opM): the mode of slot M's rtx */
  std::string predicate;        /* full name; "" tests nothing */
  int64_t value = 0;            /* MDX_INT */
  std::string text;             /* MDX_STRING */
  std::vector<md_expr *> kids;
};

/* A condition's syntax tree. */
enum md_cond_kind {
  MDC_TRUE, MDC_FALSE, MDC_AND, MDC_OR, MDC_NOT,
  MDC_ATOM,       /* a flag word: name */
  MDC_IN,         /* kids[0] in {set} */
  MDC_COMPARE,    /* kids[0] op kids[1] */
  MDC_ARITH,      /* kids[0] op kids[1] */
  MDC_CALL,       /* name(kids) */
  MDC_NUMBER, MDC_WORD,
};

struct md_cond {
  md_cond_kind kind = MDC_TRUE;
  std::string name;             /* atom, function, operator, word */
  int64_t number = 0;
  std::vector<std::string> set; /* MDC_IN */
  std::vector<md_cond *> kids;
};

/* One operand record of an insn-code entry. */
struct md_operand_record {
  std::string predicate;        /* full name, "" for none */
  int mode = 0;                 /* VOID 0 */
  std::string constraint;
  bool strict_low = false;
  bool eliminable = true;
  bool operator==(const md_operand_record &o) const
  {
    return predicate == o.predicate && mode == o.mode && constraint == o.constraint
           && strict_low == o.strict_low && eliminable == o.eliminable;
  }
};

struct md_insn_entry {
  bool present = false;
  std::string name;
  int output_kind = 0, n_dups = 0, n_alternatives = 0;
  std::vector<md_operand_record> operands;
  int as_code = -1;             /* "as N" read before entry N: copied later */
  bool pending = false;
  md_loc loc;
};

struct md_pattern {
  int code = -1;
  std::string name;
  md_expr *tmpl = nullptr;
  md_cond *cond = nullptr;
  std::string cond_text;
  int omit_written = -1;        /* the table's omit K, -1 when not given */
  bool never = false;           /* from @never: never returned */
  std::string emitter;          /* @splits: the hand-written body it names */
  bool pending = false;
  md_loc loc;
  /* Derived. */
  int omit = 0;                 /* trailing omittable clobbers */
  int n_slots = 0;              /* highest operand number + 1 */
  int n_dups = 0;
};

/* An expander of @expanders (codes 836 and up, sequence form): the body
   it names (a hand-written function of the target, "" for none) and the
   elements it emits in order after the body (written separated by ';'). */
struct md_expander {
  int code = -1;
  std::string name;
  std::vector<md_expr *> elements;
  std::string body;
  bool pending = false;
  md_loc loc;
};

/* A scratch register a peephole2 entry asks for before it emits: slot,
   the window positions it must be free over, its class letter and mode. */
struct md_scratch_request {
  int slot = -1;
  int first = 0, last = 0;
  char letter = 'r';
  int mode = 0;
};

/* A peephole2 entry of @peephole2 (codes 836 and up): the patterns of its
   window insns (position 0 first), its condition, its scratch requests
   and the hand-written body it names. */
struct md_peephole2 {
  int code = -1;
  std::string name;
  std::vector<md_expr *> insns;
  md_cond *cond = nullptr;
  std::string cond_text;
  std::vector<md_scratch_request> scratches;
  std::string emitter;
  bool pending = false;
  md_loc loc;
};

struct md_generator {
  int code = -1;
  std::string name;
  int n_args = 0;
  md_expr *rtl = nullptr;
  bool pending = false;
  md_loc loc;
};

/* An operand or duplicate location: digits select operand fields,
   letters a, b, ... vector elements. */
struct md_path_step {
  bool vector;
  int index;                    /* the operand field, or the element */
  int field = 0;                /* for an element: the vector's field */
};
struct md_extraction {
  std::vector<std::vector<md_path_step>> operands;          /* by operand number */
  std::vector<std::pair<std::vector<md_path_step>, int>> dups;
  bool operator<(const md_extraction &o) const;
};

/* One row of the added-clobbers table: the elements by index. */
struct md_clobber_element {
  int index;
  bool scratch;                 /* (scratch:M) or a hard register */
  int mode;
  int regno;
};
struct md_added_clobbers {
  std::vector<md_clobber_element> elements;
  bool hard_reg = false;
  md_loc loc;
};

/* One row of @unspecs: a selector number of UNSPEC or UNSPEC_VOLATILE. */
struct md_unspec {
  std::string name;
  bool is_volatile;
  int number;
};

struct md_description {
  std::vector<md_insn_entry> insns = std::vector<md_insn_entry>(md_all_codes);
  std::vector<std::string> names = std::vector<std::string>(md_all_codes);
  std::map<std::string, std::string> short_predicates;     /* short -> full */
  std::vector<md_pattern> patterns;                        /* as read */
  std::vector<md_generator> generators;
  std::vector<md_pattern> splits;                          /* @splits, as read */
  std::vector<md_expander> expanders;                      /* @expanders, as read */
  std::vector<md_peephole2> peephole2s;                    /* @peephole2, as read */
  std::map<int, md_added_clobbers> clobber_table;          /* the written table */
  std::vector<md_unspec> unspecs;                          /* @unspecs, as read */
  /* @pattern records: each takes the next insn code, in the order read. */
  int n_records = 0;
  std::map<std::string, int> record_codes;                 /* name -> code */
  bool clobber_table_read = false;
  std::vector<std::string> files;
  /* Kinds with a file marked wholly pending: "insns", "patterns",
     "generators", "names". */
  std::map<std::string, bool> kind_pending;
  /* Codes marked pending, by kind. */
  std::map<std::string, std::vector<char>> pending_codes;
  bool code_pending(const std::string &kind, int code) const
  {
    auto it = pending_codes.find(kind);
    return (kind_pending.count(kind) && kind_pending.at(kind))
           || (it != pending_codes.end() && code >= 0 && code < (int) it->second.size()
               && it->second[code]);
  }
  std::vector<std::string> errors;                         /* build-failing */
  std::vector<std::string> warnings;                       /* coverage */
};

/* The number of @pattern records, of all records (patterns, expanders,
   splits, peephole2 entries and bare entries) and of @names entries in
   the files (0 when there are none), read before the description is
   (md-blocks.cc). */
void md_count_codes(const std::vector<std::string> &paths, int *records, int *all_records,
                    int *names);

/* Reading (md-read.cc). */
bool md_read_file(md_description &d, const std::string &path, const std::string &shown);
bool md_read_text(md_description &d, const std::string &text, const std::string &shown);
/* A template or RTL text alone; null and a message on error. */
md_expr *md_parse_rtl(const std::string &text, const md_description *d, std::string *error);
md_cond *md_parse_condition(const std::string &text, std::string *error);
std::string md_expr_text(const md_expr *e);

/* Peephole2 entries (md-peephole2.cc): one table row read (false and a
   message on error; the caller sets the pending mark and keeps it), the
   checks against the insn-code entries, and the C++ of an entry's
   emitter gen_peephole2_<code>. */
bool md_peephole2_row(const md_description &d, const std::vector<std::string> &header,
                      const std::vector<std::string> &cells, md_peephole2 *out,
                      std::string *error);
void md_check_peephole2s(md_description &d);
std::string md_peephole2_emitter_cxx(const md_peephole2 &p);

/* Deriving (md-derive.cc). */
int md_omittable_clobbers(const md_expr *tmpl);
void md_count_slots(const md_expr *e, int *n_slots, int *n_dups);
md_extraction md_extraction_of(const md_expr *tmpl);
/* The clobbers that completing a shortened form adds. */
md_added_clobbers md_derived_clobbers(const md_expr *tmpl, int omit,
                                      const std::vector<md_operand_record> *records);
/* Start index of each entry's run in the shared operand table. */
std::vector<md_operand_record> md_layout_operands(const md_description &d,
                                                  std::vector<int> *start);
void md_derive(md_description &d);

/* Checking (md-check.cc): errors into d.errors, pending mismatches and
   coverage into d.warnings. */
void md_check(md_description &d);
std::string md_coverage_report(const md_description &d);
/* md-split-reach.cc: the codes whose "#" output template (in the
   templates file at TEMPLATES_PATH) no split entry can match. */
std::string md_split_reach_report(const md_description &d, const std::string &templates_path);
/* The same over several files (the pattern records' codes run on across them). */
std::string md_split_reach_report(const md_description &d, const std::vector<std::string> &paths);

/* Whether some split entry's template can match a pattern that matches
   a template of recognisable code C, by template alone as above (true
   for a code without a template); indexed by code. */
std::vector<bool> md_codes_split_may_match(const md_description &d);

/* md-match-code.cc: static bool NAME(rtx), the tests md_match makes for
   TMPL in its order (operands stored as it goes). */
std::string md_match_function(const md_expr *tmpl, const std::string &name);

/* Writing (md-write.cc). */
bool md_write_outputs(const md_description &d, const std::string &dir);
std::string md_condition_cxx(const md_cond *c, std::string *error);
/* Whether condition C can hold only after reload: reload_finished is one
   of its conjuncts (a split entry's flag, so the splitter passes over it
   before reload). */
bool md_condition_needs_reload_finished(const md_cond *c);
/* Narrows ALLOWED (indexed by mode) to the modes that condition C lets
   the rtx of operand SLOT have, by its conjuncts `mode(opN) in {...}` and
   `mode_class(mode(opN)) in {...}`; other conjuncts are left alone. */
void md_condition_slot_modes(const md_cond *c, int slot, std::vector<bool> *allowed);

#endif
