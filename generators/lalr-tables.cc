/* generators/lalr-tables.cc: the build's LALR(1) table generator:
   lalr-tables GRAMMAR OUTPUT [NAME] reads GRAMMAR, checks the automaton
   against the grammar's expectations and writes its tables to OUTPUT
   (NAME names the grammar in the banner and in messages). */
#include "generators/lalr.h"

#include <cstdio>
#include <fstream>
#include <sstream>

static int fail(const generator_messages &messages)
{
  for (const std::string &e : messages.errors)
    std::fprintf(stderr, "lalr-tables: %s\n", e.c_str());
  return 1;
}

int main(int argc, char **argv)
{
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: lalr-tables GRAMMAR OUTPUT [NAME]\n");
    return 2;
  }
  std::string name = argc == 4 ? argv[3] : argv[1];
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "lalr-tables: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  grammar g;
  automaton a;
  generator_messages messages;
  if (!read_grammar(text.str(), name, g, messages))
    return fail(messages);
  build_automaton(g, a, messages);
  check_automaton(g, a, messages);
  if (!messages.errors.empty())
    return fail(messages);
  packed_tables p;
  pack_tables(g, a, p);
  std::string temporary = std::string(argv[2]) + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << write_tables(g, a, p, name, "generators/lalr-tables");
    if (!out.flush()) {
      std::fprintf(stderr, "lalr-tables: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "lalr-tables: cannot rename %s\n", temporary.c_str());
    return 1;
  }
  return 0;
}
