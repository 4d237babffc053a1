/* generators/lalr-tables.cc: the build's LALR(1) table generator:
   lalr-tables GRAMMAR OUTPUT ACTIONS [NAME] reads GRAMMAR, checks the
   automaton against the grammar's expectations, writes its tables to
   OUTPUT and the enumeration of its action names to ACTIONS (NAME names
   the grammar in the banners and in messages). */
#include "generators/lalr.h"

#include <cstdio>
#include <fstream>
#include <sstream>

/* Writes TEXT to PATH through a temporary file renamed over it. */
static bool write_file(const std::string &path, const std::string &text)
{
  std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "lalr-tables: cannot write %s\n", temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "lalr-tables: cannot rename %s\n", temporary.c_str());
    return false;
  }
  return true;
}

static int fail(const generator_messages &messages)
{
  for (const std::string &e : messages.errors)
    std::fprintf(stderr, "lalr-tables: %s\n", e.c_str());
  return 1;
}

int main(int argc, char **argv)
{
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: lalr-tables GRAMMAR OUTPUT ACTIONS [NAME]\n");
    return 2;
  }
  std::string name = argc == 5 ? argv[4] : argv[1];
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
  const char *generator = "generators/lalr-tables";
  if (!write_file(argv[2], write_tables(g, a, p, name, generator))
      || !write_file(argv[3], write_action_names(g, name, generator)))
    return 1;
  return 0;
}
