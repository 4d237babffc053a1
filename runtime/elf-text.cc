/* runtime/elf-text.cc: turns zorb's COFF-flavoured assembler text into text
   for an ELF assembler, so that programs compiled by zorb link and run on
   Linux.  Functions get .type and .size directives, COFF and stabs debugging
   directives and the .drectve section are dropped, section names and flags
   are mapped, and .linkonce sections become comdat groups.  A function is a
   label defined in code that a function record (.def with .type 32), a
   .globl or a call or jump names; it ends at its section's last
   instruction before the next function.

     zorb-elf-text [INPUT [OUTPUT]]      (standard input and output by default) */
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

/* Where the text goes: a section directive is held back one line, since a
   .linkonce line after it turns it into a comdat group. */
struct converter {
  FILE *out;
  std::string held_section;      /* name of a held .section, empty for none */
  std::string held_flags;        /* its ELF flag letters */
  bool held_nobits = false;
  bool in_drectve = false;       /* inside .drectve: drop everything */
};

std::string trim(const std::string &s)
{
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool starts_with(const std::string &s, const char *prefix)
{
  return s.compare(0, strlen(prefix), prefix) == 0;
}

/* The directive word of a line (".section" of "\t.section\t.text,\"x\""). */
std::string directive_of(const std::string &line)
{
  std::string t = trim(line);
  if (t.empty() || t[0] != '.')
    return std::string();
  size_t end = t.find_first_of(" \t");
  return end == std::string::npos ? t : t.substr(0, end);
}

void flush_held(converter &c, const char *group)
{
  if (c.held_section.empty())
    return;
  if (group)
    fprintf(c.out, "\t.section\t%s,\"%sG\",%s,%s,comdat\n", c.held_section.c_str(),
            c.held_flags.c_str(), c.held_nobits ? "@nobits" : "@progbits", group);
  else
    fprintf(c.out, "\t.section\t%s,\"%s\",%s\n", c.held_section.c_str(),
            c.held_flags.c_str(), c.held_nobits ? "@nobits" : "@progbits");
  c.held_section.clear();
}

/* .section NAME[,"letters"]: map the name and the COFF letters. */
void convert_section(converter &c, const std::string &operands)
{
  std::string name = trim(operands.substr(0, operands.find(',')));
  std::string letters;
  size_t q = operands.find('"');
  if (q != std::string::npos) {
    size_t q2 = operands.find('"', q + 1);
    letters = operands.substr(q + 1, q2 == std::string::npos ? std::string::npos : q2 - q - 1);
  }
  if (name == ".drectve") {
    c.in_drectve = true;
    return;
  }
  if (name == ".rdata" || starts_with(name, ".rdata$"))
    name = ".rodata" + name.substr(6);
  for (char &ch : name)
    if (ch == '$')
      ch = '.';
  /* Constructor and destructor tables go where the start-up code finds
     them.  ".ctors.N" holds priority 65535 - N and ".ctors" the default
     priority 65535, so ".ctors" becomes ".init_array.00000" and the
     linker's sort by suffix lays out the lowest priority first; the
     start-up code runs the constructors from the end (highest priority
     first, and later entries of one priority first) and the destructors
     from the start, the reverse order. */
  if (name == ".ctors" || name == ".dtors")
    name += ".00000";
  if (starts_with(name, ".ctors."))
    name = ".init_array" + name.substr(6);
  else if (starts_with(name, ".dtors."))
    name = ".fini_array" + name.substr(6);
  bool code = letters.find('x') != std::string::npos;
  bool write = letters.find('w') != std::string::npos;
  bool bss = letters.find('b') != std::string::npos || starts_with(name, ".bss");
  if (letters.empty() && !starts_with(name, ".rodata"))
    write = !code && !starts_with(name, ".text");
  if (starts_with(name, ".text"))
    code = true;
  c.held_section = name;
  c.held_flags = code ? "ax" : write || bss ? "aw" : "a";
  c.held_nobits = bss;
}

/* The group signature of a comdat section: the name after its prefix. */
std::string group_name(const std::string &section)
{
  size_t dot = section.find('.', 1);
  return dot == std::string::npos ? section.substr(1) : section.substr(dot + 1);
}

/* The name a .def record describes when it is a function record (.type
   32), else empty. */
std::string function_record_name(const std::string &t)
{
  size_t name_start = t.find_first_not_of(" \t", 4);
  size_t name_end = name_start == std::string::npos ? name_start : t.find(';', name_start);
  size_t type = t.find(".type");
  if (name_end == std::string::npos || type == std::string::npos ||
      strtol(t.c_str() + type + 5, nullptr, 0) != 32)
    return std::string();
  return trim(t.substr(name_start, name_end - name_start));
}

/* ".comm NAME, SIZE" and ".lcomm NAME,SIZE" carry no alignment; as a PE
   linker does, the object is aligned by its size (the largest power of
   two dividing it, at most 16), which ELF needs written out. */
bool convert_common(converter &c, const std::string &t, const std::string &d)
{
  std::string rest = t.substr(d.size());
  size_t hash = rest.find('#');
  if (hash != std::string::npos)
    rest = rest.substr(0, hash);
  size_t comma = rest.find(',');
  if (comma == std::string::npos || rest.find(',', comma + 1) != std::string::npos)
    return false;
  std::string name = trim(rest.substr(0, comma));
  unsigned long size = strtoul(trim(rest.substr(comma + 1)).c_str(), nullptr, 10);
  unsigned long align = 1;
  while (align < 16 && size % (2 * align) == 0 && size != 0)
    align *= 2;
  if (d == ".lcomm")            /* ELF's .lcomm takes no alignment */
    fprintf(c.out, "\t.local\t%s\n", name.c_str());
  fprintf(c.out, "\t.comm\t%s,%lu,%lu\n", name.c_str(), size, align);
  return true;
}

void convert_line(converter &c, const std::string &line)
{
  std::string d = directive_of(line);
  bool switches = d == ".section" || d == ".text" || d == ".data" || d == ".bss";
  if (c.in_drectve) {
    if (!switches)
      return;
    c.in_drectve = false;
  }
  if (d == ".linkonce") {
    if (!c.held_section.empty())
      flush_held(c, group_name(c.held_section).c_str());
    return;
  }
  flush_held(c, nullptr);
  std::string t = trim(line);
  if (d == ".section") {
    convert_section(c, trim(t.substr(8)));
    return;
  }
  if (d == ".def")
    return;
  if ((d == ".comm" || d == ".lcomm") && convert_common(c, t, d))
    return;
  if (d == ".stabs" || d == ".stabn" || d == ".stabd" || d == ".ln" || d == ".scl" ||
      d == ".endef" || d == ".val" || d == ".tag" || d == ".size" || d == ".dim")
    return;
  fputs(line.c_str(), c.out);
  fputc('\n', c.out);
}

/* The label a line defines ("_f" of "_f:\tret"), or empty. */
std::string label_of(const std::string &line)
{
  std::string t = trim(line);
  size_t n = 0;
  while (n < t.size() && (isalnum((unsigned char) t[n]) || t[n] == '_' || t[n] == '.' ||
                          t[n] == '$' || t[n] == '@'))
    n++;
  return n && n < t.size() && t[n] == ':' && !isdigit((unsigned char) t[0]) ? t.substr(0, n)
                                                                             : std::string();
}

/* The first operand of a line's instruction or directive. */
std::string first_operand(const std::string &t, size_t word_end)
{
  size_t b = t.find_first_not_of(" \t", word_end);
  if (b == std::string::npos)
    return std::string();
  size_t e = t.find_first_of(" \t,#", b);
  return t.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

/* Whether a section directive's line switches to code. */
bool switches_to_code(const std::string &t, const std::string &d)
{
  if (d == ".text")
    return true;
  if (d != ".section")
    return false;
  std::string operands = trim(t.substr(8));
  std::string name = trim(operands.substr(0, operands.find(',')));
  size_t q = operands.find('"');
  std::string letters = q == std::string::npos ? std::string() : operands.substr(q + 1);
  letters = letters.substr(0, letters.find('"'));
  return starts_with(name, ".text") || letters.find('x') != std::string::npos;
}

/* Lines that are no part of a function's bytes at its end. */
bool is_filler(const std::string &line)
{
  std::string t = trim(line), label = label_of(t);
  if (!label.empty())
    return is_filler(t.substr(label.size() + 1));
  if (t.empty() || t[0] == '#' || t[0] == ';')
    return true;
  std::string d = directive_of(t);
  return d == ".align" || d == ".p2align" || d == ".balign" || d == ".globl" || d == ".global" ||
         d == ".def" || d == ".scl" || d == ".type" || d == ".endef" || d == ".ident" ||
         d == ".file" || d == ".linkonce" || d == ".stabs" || d == ".stabn" || d == ".stabd" ||
         d == ".ln";
}

/* Where each function starts and where its .size goes. */
struct function_bounds {
  std::vector<std::string> start_name;   /* per line: the function starting there */
  std::vector<std::string> end_name;     /* per line: the function ending after it */
};

function_bounds find_functions(const std::vector<std::string> &lines)
{
  std::unordered_set<std::string> named;
  for (const std::string &line : lines) {
    std::string t = trim(line);
    std::string d = directive_of(t);
    if (d == ".def") {
      std::string name = function_record_name(t);
      if (!name.empty())
        named.insert(name);
    } else if (d == ".globl" || d == ".global") {
      named.insert(first_operand(t, d.size()));
    } else if (d.empty() && !t.empty()) {
      size_t word_end = t.find_first_of(" \t");
      std::string word = t.substr(0, word_end);
      if (word_end != std::string::npos &&
          (word == "call" || word == "callq" || word == "jmp" || word == "jmpq")) {
        std::string target = first_operand(t, word_end);
        if (!target.empty() && target[0] != '*' && target[0] != 'L' && !isdigit((unsigned char) target[0]))
          named.insert(target);
      }
    }
  }
  function_bounds b;
  b.start_name.resize(lines.size());
  b.end_name.resize(lines.size());
  std::vector<std::string> section(lines.size());
  std::vector<size_t> starts;
  std::string current = ".text";
  bool code = true;
  for (size_t i = 0; i < lines.size(); i++) {
    std::string t = trim(lines[i]);
    std::string d = directive_of(t);
    if (d == ".section" || d == ".text" || d == ".data" || d == ".bss") {
      code = switches_to_code(t, d);
      current = t;
    }
    section[i] = current;
    std::string label = label_of(t);
    if (code && !label.empty() && named.count(label)) {
      b.start_name[i] = label;
      starts.push_back(i);
    }
  }
  for (size_t k = 0; k < starts.size(); k++) {
    size_t begin = starts[k], end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
    size_t last = begin;
    /* The last instruction in the function's own section (the same
       section directive may come again after a switch away). */
    for (size_t j = begin; j < end; j++)
      if (section[j] == section[begin] && !is_filler(lines[j]))
        last = j;
    b.end_name[last] = b.start_name[begin];
  }
  return b;
}

} // namespace

int main(int argc, char **argv)
{
  FILE *in = stdin, *out = stdout;
  if (argc > 3) {
    fprintf(stderr, "usage: zorb-elf-text [INPUT [OUTPUT]]\n");
    return 2;
  }
  if (argc > 1 && strcmp(argv[1], "-") != 0 && !(in = fopen(argv[1], "r"))) {
    perror(argv[1]);
    return 1;
  }
  if (argc > 2 && strcmp(argv[2], "-") != 0 && !(out = fopen(argv[2], "w"))) {
    perror(argv[2]);
    return 1;
  }
  converter c;
  c.out = out;
  std::vector<std::string> lines;
  std::string line;
  int ch;
  while ((ch = fgetc(in)) != EOF) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += (char) ch;
    }
  }
  if (!line.empty())
    lines.push_back(line);
  function_bounds functions = find_functions(lines);
  for (size_t i = 0; i < lines.size(); i++) {
    if (!functions.start_name[i].empty()) {
      flush_held(c, nullptr);
      fprintf(c.out, "\t.type\t%s,@function\n", functions.start_name[i].c_str());
    }
    convert_line(c, lines[i]);
    if (!functions.end_name[i].empty())
      fprintf(c.out, "\t.size\t%s, .-%s\n", functions.end_name[i].c_str(),
              functions.end_name[i].c_str());
  }
  flush_held(c, nullptr);
  if (ferror(in) || fclose(out) != 0) {
    fprintf(stderr, "zorb-elf-text: read or write error\n");
    return 1;
  }
  return 0;
}
