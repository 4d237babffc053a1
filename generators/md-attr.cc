/* generators/md-attr.cc: the insn-attribute generator's main:
     md-attr OUTDIR ATTRIBUTES.md... -- INSN-CODES.md...
   reads the attribute rules and the insn-code names, checks them and writes
   OUTDIR/insn-attrtab.cc and OUTDIR/insn-attr.h.  Exit status 1 with
   "file:line: message" lines on stderr on any error. */
#include "generators/md-attr.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

static bool read_file(const char *path, std::string *text)
{
  // The stream closes itself on return; on failure *text keeps what it held before.
  std::ifstream in(path);
  if (!in)
    return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

static bool write_file(const std::string &path, const std::string &text)
{
  std::ofstream out(path);
  out << text;
  return (bool) out;
}

int main(int argc, char **argv)
{
  if (argc < 3) {
    fprintf(stderr, "usage: md-attr OUTDIR ATTRIBUTES.md... -- INSN-CODES.md...\n");
    return 2;
  }
  md_attr::description d;
  int split = argc;
  // The scan does not stop at the first "--", so the last one splits the list; with none, split
  // stays argc, no names are read and the remaining arguments are attributes files.
  for (int i = 2; i < argc; i++)
    if (!strcmp(argv[i], "--"))
      split = i;
  std::string text;
  int records = 0;
  // The records are counted first because the readers fill tables of recog_codes entries. An
  // unreadable file is passed over here and reported by the next loop.
  for (int i = split + 1; i < argc; i++)
    if (read_file(argv[i], &text))
      records += md_attr::count_records(text);
  if (records)
    md_attr::recog_codes = records;
  for (int i = split + 1; i < argc; i++) {
    if (!read_file(argv[i], &text)) {
      fprintf(stderr, "md-attr: cannot read %s\n", argv[i]);
      return 1;
    }
    md_attr::read_code_names(d, text, argv[i]);
  }
  for (int i = 2; i < split; i++) {
    if (!read_file(argv[i], &text)) {
      fprintf(stderr, "md-attr: cannot read %s\n", argv[i]);
      return 1;
    }
    md_attr::read_attributes(d, text, argv[i]);
  }
  md_attr::finish_description(d);
  // Both texts are made before d.errors is looked at, since write_attrtab can still add to it;
  // with an error present, neither output file is opened.
  std::string table = md_attr::write_attrtab(d), header = md_attr::write_attr_header(d);
  for (const std::string &e : d.errors)
    fprintf(stderr, "%s\n", e.c_str());
  if (!d.errors.empty())
    return 1;
  std::string dir = argv[1];
  if (!write_file(dir + "/insn-attrtab.cc", table) || !write_file(dir + "/insn-attr.h", header)) {
    fprintf(stderr, "md-attr: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
