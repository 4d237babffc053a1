/* generators/md-gen.cc: the machine-description generator's command:
     md-gen [--coverage] [--complete] OUTDIR SRCROOT FILE.md...
   reads the description files, derives and checks, and writes the
   generated C++ into OUTDIR (with --coverage: prints the coverage report
   instead).  Exit status 1 on any error in an entry not marked pending;
   --complete also fails on codes 0-835 that nothing describes. */
#include "generators/md.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
  bool coverage = false, complete = false;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; i++) {
    if (!strcmp(argv[i], "--coverage"))
      coverage = true;
    else if (!strcmp(argv[i], "--complete"))
      complete = true;
    else {
      fprintf(stderr, "md-gen: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (argc - i < 3) {
    fprintf(stderr, "usage: md-gen [--coverage] [--complete] OUTDIR SRCROOT FILE.md...\n");
    return 2;
  }
  const char *outdir = argv[i], *root = argv[i + 1];
  size_t root_len = strlen(root);
  /* The codes come from the description: one per record, the pattern
     records first; without records past the patterns, the name list's
     length bounds the table.  The name list must give every code. */
  int records, all_records, names;
  md_count_codes(std::vector<std::string>(argv + i + 2, argv + argc), &records, &all_records,
                 &names);
  if (records)
    md_recog_codes = records;
  if (all_records > records)
    md_all_codes = all_records;
  else if (names)
    md_all_codes = names;
  if (names && names != md_all_codes) {
    fprintf(stderr, "md-gen: the name list has %d names, the description %d insn codes\n",
            names, md_all_codes);
    return 1;
  }
  md_description d;
  for (int k = i + 2; k < argc; k++) {
    std::string path = argv[k], shown = path;
    if (shown.compare(0, root_len, root) == 0 && shown.size() > root_len
        && shown[root_len] == '/')
      shown = shown.substr(root_len + 1);
    md_read_file(d, path, shown);
  }
  md_derive(d);
  md_check(d);
  if (complete) {
    std::vector<bool> has(md_recog_codes);
    for (const md_pattern &p : d.patterns)
      has[p.code] = true;
    for (int c = 0; c < md_recog_codes; c++)
      if (!has[c])
        d.errors.push_back("insn code " + std::to_string(c)
                           + " has no template and is not marked never returned");
  }
  if (coverage) {
    fputs(md_coverage_report(d).c_str(), stdout);
    std::vector<std::string> pattern_files;
    for (int k = i + 2; k < argc; k++)
      if (strstr(argv[k], "/patterns-"))
        pattern_files.push_back(argv[k]);
    fputs(md_split_reach_report(d, pattern_files).c_str(), stdout);
    return d.errors.empty() ? 0 : 1;
  }
  for (const std::string &e : d.errors)
    fprintf(stderr, "%s\n", e.c_str());
  if (!d.errors.empty())
    return 1;
  if (!d.warnings.empty())
    fprintf(stderr, "md-gen: %zu mismatches in pending entries (see the md-coverage target)\n",
            d.warnings.size());
  return md_write_outputs(d, outdir) ? 0 : 1;
}
