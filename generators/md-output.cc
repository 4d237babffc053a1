/* generators/md-output.cc: the output-template generator:
     md-output OUTDIR PATTERNS.md...
     md-output OUTDIR TEMPLATES.md... -- INSN-CODES.md...
   reads the output text of the insn codes (the `- output:` line of each
   `@pattern` record of config/i386/md/patterns-*.md, the record taking
   the next code, or `@templates` bullets), checks each code's kind and
   alternative count against its operands line (or `@insns` bullet), and
   writes
   OUTDIR/insn-output.cc (the table insn_output_table) and
   OUTDIR/insn-output.h (the output routines' declarations).  Exit status
   1 with "file:line: message" lines on any mismatch. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

/* The instruction patterns' codes: the number of pattern records read
   (main counts them first), else the bound of the table notation. */
int recog_codes = 836;

// What the description says of one insn code, taken from its operands line or its bullet in an
// insns block. check compares it with the output_entry at the same index. present stays false for
// a code that no line named, and check passes over such codes.
struct code_entry {
  bool present = false;
  std::string name;
  int kind = 0, alternatives = 0;
};

// The output text read for one insn code. kind tells which fields count: 1 uses templates[0], 2
// the whole vector, 3 neither, because the routine's name is made from name. where keeps the file
// and line so that check can still point at the source after reading has ended.
struct output_entry {
  bool present = false;
  std::string where, name;
  int kind = 0;                         /* 1 template, 2 array, 3 routine */
  bool pending = false;                 /* routine not written yet */
  std::vector<std::string> templates;   /* unescaped */
};

// The readers and check append here and carry on, so one run can report several mistakes. main
// writes the outputs only if this is still empty at the end.
std::vector<std::string> errors;

// Stripping the carriage return as well lets files with CRLF line ends match the same fixed
// strings. A line of blanks has no first position to cut from, so it is answered with an empty
// string before substr is reached.
std::string trim(const std::string &s)
{
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

/* "- N `name` K/D/A: ..." of an insn-code file. */
void read_code_line(const std::string &t, std::vector<code_entry> &codes)
{
  int code, kind, dups, alts;
  char name[256];
  // The result counts conversions, so 5 means that the code, the name and all three numbers were
  // read: 2/1/3 gives kind 2 and 3 alternatives. The middle number is read only to get past it. A
  // line of another shape is passed over without an error.
  if (sscanf(t.c_str(), "- %d `%255[^`]` %d/%d/%d:", &code, name, &kind, &dups, &alts) != 5)
    return;
  if (code < 0 || code >= recog_codes)
    return;
  codes[code] = {true, name, kind, alts};
}

/* A quoted template at S[*I]; false on a bad escape or no closing quote. */
bool read_quoted(const std::string &s, size_t *i, std::string *out)
{
  out->clear();
  // *i stands on the opening quote, so the scan starts one past it. On success *i is left just
  // past the closing quote, where the caller looks for separators; on failure it is unchanged.
  for (size_t k = *i + 1; k < s.size(); k++) {
    char c = s[k];
    if (c == '"') {
      *i = k + 1;
      return true;
    }
    if (c != '\\') {
      *out += c;
      continue;
    }
    // The character after a backslash is taken here, inside the same step, so an escaped quote
    // does not end the template. A backslash at the very end of the text is a failure.
    if (++k >= s.size())
      return false;
    switch (s[k]) {
    case 't': *out += '\t'; break;
    case 'n': *out += '\n'; break;
    case '\\': *out += '\\'; break;
    case '"': *out += '"'; break;
    default: return false;
    }
  }
  return false;
}

// Parses one code's line, either a bullet from the file or a line that read_file builds for a
// record. The entry is built aside and stored only when all of it has parsed, so a bad line adds
// an error and leaves the slot absent.
void read_template_line(const std::string &t, const std::string &where,
                        std::vector<output_entry> &out)
{
  int code;
  char name[256];
  int used = 0;
  // sscanf does not count %n, and sets it only once the colon before it has matched. used still
  // being 0 therefore shows a missing colon even when both conversions succeeded.
  if (sscanf(t.c_str(), "- %d `%255[^`]`:%n", &code, name, &used) != 2 || !used) {
    errors.push_back(where + ": expected - CODE `name`: TEXT");
    return;
  }
  if (code < 0 || code >= recog_codes || out[code].present) {
    errors.push_back(where + ": bad or repeated insn code " + std::to_string(code));
    return;
  }
  output_entry e;
  e.present = true;
  e.where = where;
  e.name = name;
  std::string rest = trim(t.substr((size_t) used));
  if (rest == "routine" || rest == "routine pending") {
    e.kind = 3;
    e.pending = rest != "routine";
    out[code] = e;
    return;
  }
  size_t i = 0;
  while (i < rest.size()) {
    std::string text;
    if (rest[i] != '"' || !read_quoted(rest, &i, &text)) {
      errors.push_back(where + ": bad quoted template");
      return;
    }
    e.templates.push_back(text);
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == ','))
      i++;
  }
  // A lone template is kind 1 whatever the code's number of alternatives. Only an array, kind 2,
  // is held to that number, in check.
  e.kind = e.templates.size() == 1 ? 1 : 2;
  out[code] = e;
}

void read_file(const std::string &path, bool templates, std::vector<code_entry> &codes,
               std::vector<output_entry> &out)
{
  std::ifstream in(path);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return;
  }
  std::string raw;
  int line = 0;
  bool in_block = false;
  // Static because records are numbered across all files: if the first file holds 10 records, the
  // first record of the second takes code 10. The order of the files on the command line therefore
  // decides the codes.
  static int next_record = 0;
  int record = -1;
  std::string record_name;
  while (std::getline(in, raw)) {
    line++;
    std::string t = trim(raw);
    if (t.empty() || t[0] == ';' || t[0] == '#')
      continue;
    if (t.compare(0, 9, "@pattern ") == 0) {
      record = next_record++;
      record_name.clear();
      for (char c : trim(t.substr(9)))
        if (c != '`')
          record_name += c;
      if (record >= recog_codes)
        errors.push_back(path + ":" + std::to_string(line) + ": more than "
                         + std::to_string(recog_codes) + " pattern records");
      continue;
    }
    if (t[0] == '@')
      record = -1;
    // Inside a record the two lines of interest are rewritten in bullet form, so both notations
    // share the same parsers. Record 3 with operands text 2/0/4: becomes a line for code 3 with
    // the record's name and that text. The templates flag plays no part here, so one file supplies
    // both sides.
    if (record >= 0 && record < recog_codes) {
      std::string head = "- " + std::to_string(record) + " `" + record_name + "`";
      if (t.compare(0, 11, "- operands ") == 0)
        read_code_line(head + " " + t.substr(11), codes);
      else if (t.compare(0, 9, "- output:") == 0)
        read_template_line(head + ":" + t.substr(9), path + ":" + std::to_string(line), out);
      continue;
    }
    if (t[0] == '@') {
      in_block = t == (templates ? "@templates" : "@insns");
      continue;
    }
    if (!in_block || t.compare(0, 2, "- ") != 0)
      continue;
    if (templates)
      read_template_line(t, path + ":" + std::to_string(line), out);
    else
      read_code_line(t, codes);
  }
}

// Expects both vectors to have recog_codes elements. Alternatives are compared only when the kinds
// agree, so a wrong kind gives one message and not two.
void check(const std::vector<code_entry> &codes, const std::vector<output_entry> &out)
{
  for (int c = 0; c < recog_codes; c++) {
    const output_entry &e = out[c];
    const code_entry &k = codes[c];
    if (!k.present)
      continue;
    if (!e.present) {
      errors.push_back("insn code " + std::to_string(c) + " has no output text");
      continue;
    }
    if (k.name != e.name)
      errors.push_back(e.where + ": name " + e.name + ", the insn code has " + k.name);
    if (k.kind != e.kind)
      errors.push_back(e.where + ": output kind " + std::to_string(e.kind) + ", the insn code has "
                       + std::to_string(k.kind));
    else if (e.kind == 2 && (int) e.templates.size() != k.alternatives)
      errors.push_back(e.where + ": " + std::to_string(e.templates.size())
                       + " templates for " + std::to_string(k.alternatives) + " alternatives");
  }
}

/* The output routine of a pattern: output_NAME, the name without its '*'. */
std::string routine_name(const output_entry &e)
{
  return "output_" + (e.name.compare(0, 1, "*") == 0 ? e.name.substr(1) : e.name);
}

// Undoes what read_quoted did: templates are held unescaped, so a tab, newline, backslash or quote
// must be escaped again before the text can stand in a C++ string literal.
std::string cxx_string(const std::string &s)
{
  std::string r = "\"";
  for (char c : s) {
    switch (c) {
    case '\t': r += "\\t"; break;
    case '\n': r += "\\n"; break;
    case '\\': r += "\\\\"; break;
    case '"': r += "\\\""; break;
    default: r += c; break;
    }
  }
  return r + "\"";
}

bool write_text(const std::string &path, const std::string &text)
{
  std::ofstream o(path);
  o << text;
  return (bool) o;
}

// Two passes over the codes: the first emits the routine declarations and the template arrays, the
// second the table rows that refer to them. Rows are written in code order, because a row's
// position is its insn code. Both texts are complete before either file is opened.
bool write_outputs(const std::string &dir, const std::vector<output_entry> &out)
{
  std::ostringstream h, cc;
  h << "/* generated/insn-output.h: the output routines of the insn codes\n"
       "   (written by md-output; never edited). */\n"
       "#ifndef ZORB_INSN_OUTPUT_H\n#define ZORB_INSN_OUTPUT_H\n\n#include \"rtl/rtl.h\"\n\n";
  cc << "/* generated/insn-output.cc: the output text of every insn code\n"
        "   (written by md-output from config/i386/md/templates-*.md). */\n"
        "#include \"rtl/rtl.h\"\n#include \"generated/insn-count.h\"\n#include "
        "\"generated/insn-output.h\"\n\n";
  for (int c = 0; c < recog_codes; c++) {
    const output_entry &e = out[c];
    if (e.kind == 3 && !e.pending)
      h << "const char *" << routine_name(e) << "(rtx *operands, rtx insn);\n";
    if (e.kind == 2) {
      cc << "static const char *const templates_" << c << "[] = {";
      for (size_t i = 0; i < e.templates.size(); i++)
        cc << (i ? ", " : "") << cxx_string(e.templates[i]);
      cc << "};\n";
    }
  }
  h << "\n#endif\n";
  cc << "\nconst insn_output_entry insn_output_table[NUM_INSN_CODES] = {\n";
  for (int c = 0; c < recog_codes; c++) {
    const output_entry &e = out[c];
    if (e.kind == 1)
      cc << "  {" << cxx_string(e.templates[0]) << ", nullptr, nullptr},\n";
    else if (e.kind == 2)
      cc << "  {nullptr, templates_" << c << ", nullptr},\n";
    else if (e.pending)
      cc << "  {nullptr, nullptr, nullptr},   /* " << e.name << ": routine pending */\n";
    else
      cc << "  {nullptr, nullptr, " << routine_name(e) << "},\n";
  }
  cc << "};\n";
  return write_text(dir + "/insn-output.h", h.str()) && write_text(dir + "/insn-output.cc", cc.str());
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc < 3) {
    fprintf(stderr, "usage: md-output OUTDIR TEMPLATES.md... -- INSN-CODES.md...\n");
    return 2;
  }
  // The records must be counted before anything else, since recog_codes sizes both vectors and
  // bounds the codes the readers accept. The separator argument is tried as a file name too and
  // normally adds nothing.
  int records = 0;
  for (int i = 2; i < argc; i++) {
    std::ifstream in(argv[i]);
    std::string raw;
    while (std::getline(in, raw))
      records += trim(raw).compare(0, 9, "@pattern ") == 0;
  }
  if (records)
    recog_codes = records;
  std::vector<code_entry> codes(recog_codes);
  std::vector<output_entry> out(recog_codes);
  bool templates = true;
  for (int i = 2; i < argc; i++) {
    if (!strcmp(argv[i], "--")) {
      templates = false;
      continue;
    }
    read_file(argv[i], templates, codes, out);
  }
  // After a reading error some entries are absent, and check would report those codes as having no
  // output text, so it runs only on a clean read.
  if (errors.empty())
    check(codes, out);
  for (const std::string &e : errors)
    fprintf(stderr, "%s\n", e.c_str());
  if (!errors.empty())
    return 1;
  return write_outputs(argv[1], out) ? 0 : 1;
}
