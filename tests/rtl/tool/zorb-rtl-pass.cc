/* tests/rtl/tool/zorb-rtl-pass.cc: the test helper that gives one pass of
   the pass table a function as RTL text.

     zorb-rtl-pass PASS FILE.rtl ZORB-ARGS...
       compiles as `zorb ZORB-ARGS` (in this process); when PASS is about
       to run on the function FILE.rtl names (its ";; Function" header; the
       first function without one), the function's insn chain is replaced
       by the chain read from FILE.rtl (without its block notes; the
       control-flow graph and register life are built anew when the pass
       expects them), the pass runs, and the
       chain it leaves is printed to standard output.
     zorb-rtl-pass --show PASS ZORB-ARGS...
       prints the chain PASS is given, unchanged (to write inputs from).
     zorb-rtl-pass --round-trip DUMP... -- ZORB-ARGS...
       reads every function of the dump files and prints it back; each
       function's forms must equal the dump's (addresses aside).  The
       compilation of ZORB-ARGS only provides the set-up.
   Exit status 0 when all went well, 1 otherwise (with a message). */
#include "toplevel/toplevel.h"
#include "driver/driver.h"
#include "passes/passes.h"
#include "rtl/rtl.h"
#include "tests/test-helpers.h"

#include <string>
#include <vector>

namespace {

enum tool_mode { replace_chain, show_chain, round_trip };
tool_mode mode;
const char *pass_name;
std::string rtl_text; /* FILE.rtl */
std::vector<const char *> dump_names;
bool replaced; /* the pass started on the read chain */
bool done;

std::string read_whole_file(const char *name)
{
  FILE *f = fopen(name, "rb");
  if (!f) {
    fprintf(stderr, "zorb-rtl-pass: cannot read %s\n", name);
    exit(1);
  }
  std::string text;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
    text.append(buffer, n);
  fclose(f);
  return text;
}

std::string chain_text(rtx first)
{
  return stream_text([first](FILE *stream) { write_insn_chain_dump(stream, first); });
}

/* The lines of the printed forms in TEXT (the dump's other lines go), an
   address written as 0x... made "0x#". */
std::vector<std::string> form_lines(const std::string &text)
{
  std::vector<std::string> lines;
  int depth = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (depth == 0 && (line.empty() || line[0] != '('))
      continue;
    std::string kept;
    for (size_t i = 0; i < line.size(); i++) {
      char c = line[i];
      if (c == '(' && i + 1 < line.size() && line[i + 1] == '"') {
        size_t close = line.find("\")", i + 2);
        if (close != std::string::npos) {
          kept += line.substr(i, close + 2 - i);
          i = close + 1;
          continue;
        }
      }
      if (c == '(')
        depth++;
      else if (c == ')')
        depth--;
      if (c == '0' && i + 1 < line.size() && line[i + 1] == 'x' && i > 0 && line[i - 1] == ' ') {
        kept += "0x#";
        for (i += 2; i < line.size() && isxdigit((unsigned char) line[i]); i++)
          ;
        i--;
        continue;
      }
      kept += c;
    }
    lines.push_back(kept);
  }
  return lines;
}

/* Reads every function of each dump back and compares its printing. */
int check_round_trips(void)
{
  int failures = 0, functions = 0;
  for (const char *name : dump_names) {
    std::string text = read_whole_file(name);
    const char *cursor = text.c_str();
    for (;;) {
      const char *before = cursor;
      rtl_read_function f;
      const char *problem = read_insn_chain(&cursor, text.c_str(), &f);
      if (problem) {
        fprintf(stderr, "%s: %s\n", name, problem);
        failures++;
        break;
      }
      if (!f.first)
        break;
      functions++;
      std::vector<std::string> want = form_lines(std::string(before, cursor - before));
      std::vector<std::string> got = form_lines(chain_text(f.first));
      if (want != got) {
        size_t i = 0;
        while (i < want.size() && i < got.size() && want[i] == got[i])
          i++;
        fprintf(stderr,
                "%s: function %s differs at its form line %zu:\n  read:    %s\n  printed: %s\n",
                name, f.name ? f.name : "?", i + 1, i < want.size() ? want[i].c_str() : "(end)",
                i < got.size() ? got[i].c_str() : "(end)");
        failures++;
      }
    }
  }
  if (!failures && !functions) {
    fprintf(stderr, "zorb-rtl-pass: no function read\n");
    return 1;
  }
  return failures ? 1 : 0;
}

const pass_entry *find_pass(const char *name)
{
  for (const pass_entry &p : pass_table)
    if (strcmp(p.name, name) == 0)
      return &p;
  return nullptr;
}

/* The function the text names, or null for the first one. */
const char *named_function(const std::string &text)
{
  static std::string name;
  size_t at = text.find(";; Function ");
  if (at == std::string::npos)
    return nullptr;
  size_t end = text.find_first_of(" \n", at + 12);
  name = text.substr(at + 12, end - at - 12);
  return name.c_str();
}

void on_pass(const char *name)
{
  if (done)
    return;
  if (mode == round_trip) {
    done = true;
    exit(check_round_trips());
  }
  if (replaced || (mode == show_chain && strcmp(name, pass_name) != 0)) {
    if (replaced) {
      fputs(chain_text(current_first_insn()).c_str(), stdout);
      fflush(stdout);
      done = true;
      exit(0);
    }
    return;
  }
  if (strcmp(name, pass_name) != 0)
    return;
  if (mode == show_chain) {
    fputs(chain_text(current_first_insn()).c_str(), stdout);
    fflush(stdout);
    done = true;
    exit(0);
  }
  const char *wanted = named_function(rtl_text);
  const char *current = function_being_compiled && function_being_compiled->decl.name
                            ? identifier_string(function_being_compiled->decl.name)
                            : "";
  if (wanted && strcmp(wanted, current) != 0)
    return;
  /* The compiled function's graph goes with its chain. */
  release_insn_block_map();
  release_block_arrays(0);
  const char *cursor = rtl_text.c_str();
  rtl_read_function f;
  const char *problem = read_insn_chain(&cursor, rtl_text.c_str(), &f);
  if (problem || !f.first) {
    fprintf(stderr, "zorb-rtl-pass: %s\n", problem ? problem : "no insn read");
    exit(1);
  }
  /* A block note carries its block, which the text does not show: the
     graph's builder makes them anew. */
  for (rtx insn = f.first, next; insn; insn = next) {
    next = insn_next(insn);
    if (insn->code == NOTE && note_kind(insn) == NOTE_INSN_BASIC_BLOCK)
      remove_insn(insn);
  }
  if (find_pass(name)->blocks_writer) {
    build_basic_blocks();
    analyse_register_liveness(current_first_insn(), nullptr, 0);
  }
  replaced = true;
}

} // namespace

int main(int argc, char **argv)
{
  std::vector<char *> args = {argv[0]};
  int i = 1;
  if (i < argc && strcmp(argv[i], "--round-trip") == 0) {
    mode = round_trip;
    for (i++; i < argc && strcmp(argv[i], "--") != 0; i++)
      dump_names.push_back(argv[i]);
    i++;
  } else if (i < argc && strcmp(argv[i], "--show") == 0) {
    mode = show_chain;
    if (++i < argc)
      pass_name = argv[i++];
  } else if (i + 1 < argc) {
    mode = replace_chain;
    pass_name = argv[i++];
    rtl_text = read_whole_file(argv[i++]);
  }
  if (mode != round_trip && (!pass_name || !find_pass(pass_name))) {
    fprintf(stderr, "usage: zorb-rtl-pass PASS FILE.rtl ZORB-ARGS... | --show PASS ZORB-ARGS... | "
                    "--round-trip DUMP... -- ZORB-ARGS...\n");
    return 1;
  }
  for (; i < argc; i++)
    args.push_back(argv[i]);
  args.push_back(nullptr);
  pass_ran_hook = on_pass;
  int status = run_on_large_stack(driver_main, (int) args.size() - 1, args.data());
  if (!done) {
    fprintf(stderr, "zorb-rtl-pass: the pass %s did not run and end\n",
            mode == round_trip ? "sequence" : pass_name);
    return 1;
  }
  return status;
}
