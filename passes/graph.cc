/* passes/graph.cc: graph dumps in the VCG language: one file per RTL dump,
   a sub-graph per function, a nested sub-graph per basic block, a node per
   insn and the control-flow edges between them. */
#include "passes/passes.h"
#include "expand/expand.h"
#include "rtl/rtl.h"
#include "base/base.h"

#include <cerrno>
#include <cstring>

/* Index: the format (0 none, 1 VCG). */
const char *const graph_extension_table[2] = {"", ".vcg"};

// Open only while write_graph_dump_of_function runs and null otherwise. The writers below print to
// it unchecked, so they must be called within that span.
static FILE *graph_stream;

static const char *graph_function_name(void)
{
  // An empty name keeps the titles well formed when there is no function record; node titles then
  // begin with the dot.
  return current_function_record && current_function_record->printable_name
             ? current_function_record->printable_name : "";
}

static char *graph_file_name(const char *base, const char *suffix)
{
  const char *extension = graph_extension_table[graph_dump_flag ? 1 : 0];
  // The 2 covers the dot and the terminating null. With "a.c", "rtl" and ".vcg" that is 3 + 3 + 4
  // + 2 = 12 bytes for "a.c.rtl.vcg". The caller frees the result.
  size_t length = strlen(base) + strlen(suffix) + strlen(extension) + 2;
  char *name = (char *) malloc_or_exit(length);
  snprintf(name, length, "%s.%s%s", base, suffix, extension);
  return name;
}

/* ---- The writers ---- */

static void start_function_graph(void)
{
  const char *name = graph_function_name();
  // Node 0 is the entry point from which the edge to block 0 starts. The graph's brace stays open
  // until end_function_graph.
  fprintf(graph_stream, "graph: { title: \"%s\"\nfolding: 1\nhidden: 2\nnode: { title: \"%s.0\" }\n",
          name, name);
}

static void start_block_subgraph(int index)
{
  fprintf(graph_stream, "graph: {\ntitle: \"%s.BB%d\"\nfolding: 1\ncolor: lightblue\nlabel: \"basic block %d",
          graph_function_name(), index, index);
  // Ends the label string only; the sub-graph's own brace is closed by end_block_subgraph after
  // the block's last insn.
  fputs("\"\n\n", graph_stream);
}

static void end_block_subgraph(void)
{
  fputs("}\n", graph_stream);
}

static void end_function_graph(void)
{
  // 999999 is the node number that edges leaving the function use as their target, so it must
  // match the value in the edge writers.
  fprintf(graph_stream, "node: { title: \"%s.999999\" label: \"END\" }\n}\n", graph_function_name());
}

static void write_graph_edge(int from, int to, int block_edge, int edge_class)
{
  // The order sets precedence: an abnormal edge is red even when it is also a block edge. A plain
  // edge of class 0 gets neither colour nor class.
  const char *colour = edge_class == 2 ? "color: red "
                       : block_edge    ? "color: blue "
                       : edge_class == 3 ? "color: green " : "";
  const char *name = graph_function_name();
  fprintf(graph_stream, "edge: { sourcename: \"%s.%d\" targetname: \"%s.%d\" %s", name, from, name,
          to, colour);
  if (edge_class != 0)
    fprintf(graph_stream, "class: %d ", edge_class);
  fputs("}\n", graph_stream);
}

static const char *insn_node_colour(rtx insn)
{
  switch (insn->code) {
  case NOTE: return "lightgrey";
  case INSN: return "green";
  case JUMP_INSN: case CALL_INSN: return "darkgreen";
  // The string carries a second attribute: write_insn_node prints it after "color:", so labels
  // also get their shape.
  case CODE_LABEL: return "darkgrey\n  shape: ellipse";
  default: return "white";
  }
}

static void write_insn_node(rtx insn)
{
  fprintf(graph_stream, "node: {\n  title: \"%s.%d\"\n  color: %s\n  label: \"%s %d\n",
          graph_function_name(), insn_uid(insn), insn_node_colour(insn), rtx_name(insn->code),
          insn_uid(insn));
  if (insn->code == NOTE) {
    int line = note_line(insn);
    // Negative line values are note kinds, stored from index 0 for -100, so -90 reads entry 10. A
    // real line number adds no text.
    fprintf(graph_stream, " %s", line < 0 ? note_kind_names[line + 100] : "");
  } else if (insn_class_p(insn)) {
    print_rtx_at_indent(graph_stream, insn_pattern(insn), 0);
  } else {
    print_rtx_at_indent(graph_stream, insn, 0);
  }
  fputs("\"\n}\n", graph_stream);
}

/* ---- The files ---- */

void clean_graph_dump_file(const char *base, const char *suffix)
{
  if (!graph_dump_flag)
    abort_here("graph");
  char *name = graph_file_name(base, suffix);
  FILE *f = open_output_file(name, 0);
  if (!f)
    fatal_system_error("can't open %s", name);
  free(name);
  // Leaves the outermost graph open; the function graphs go inside it and finish_graph_dump_file
  // writes the closing brace.
  fputs("graph: {\nport_sharing: no\n", f);
  fclose(f);
}

void finish_graph_dump_file(const char *base, const char *suffix)
{
  if (!graph_dump_flag)
    abort_here("graph");
  char *name = graph_file_name(base, suffix);
  FILE *f = open_output_file(name, 1);
  free(name);
  if (!f)
    return;
  fputs("}\n", f);
  fclose(f);
}

/* The out-edges of the block INSN ends; answers whether one of them was
   the fall-through to NEXT. */
static bool write_block_out_edges(rtx insn, basic_block bb, rtx next)
{
  // True tells the caller that the edge to the next insn is already drawn, so write_following_edge
  // does not draw it twice.
  bool fallthrough = false;
  for (edge e = bb->successors; e; e = e->next_succ) {
    int edge_class = (e->flags & edge_abnormal) ? 2 : 0;
    if (e->dest_block == exit_block) {
      // An exit edge counts as the fall-through only when no insn follows; otherwise it is drawn
      // as a block edge to END.
      write_graph_edge(insn_uid(insn), 999999, next != nullptr, edge_class);
      fallthrough |= next == nullptr;
    } else {
      rtx first = e->dest_block->first_insn;
      write_graph_edge(insn_uid(insn), insn_uid(first), first != next, edge_class);
      fallthrough |= first == next;
    }
  }
  return fallthrough;
}

static rtx next_non_note(rtx insn)
{
  rtx n = insn_next(insn);
  // Skips notes but stops at a barrier, which write_following_edge needs to see.
  while (n && n->code == NOTE)
    n = insn_next(n);
  return n;
}

/* The edge to what follows INSN when no block edge fell through to it;
   over a barrier, a class-3 edge to the next real insn. */
static void write_following_edge(rtx insn, rtx next)
{
  if (!next || next->code != BARRIER) {
    write_graph_edge(insn_uid(insn), next ? insn_uid(next) : 999999, 0, 0);
    return;
  }
  rtx n = next;
  while (n && (n->code == NOTE || n->code == BARRIER))
    n = insn_next(n);
  write_graph_edge(insn_uid(insn), n ? insn_uid(n) : 999999, 0, 3);
}

static void write_function_insns(rtx first, const int *start_of, const int *end_of)
{
  // Starts after the first insn, which itself gets no node.
  for (rtx insn = insn_next(first); insn; insn = insn_next(insn)) {
    int uid = insn_uid(insn);
    int starts = start_of[uid], ends = end_of[uid];
    // Barriers and notes are drawn only where they begin or end a block, since the sub-graph
    // braces are written at those insns.
    if (starts < 0 && ends < 0 && (insn->code == BARRIER || insn->code == NOTE))
      continue;
    if (starts >= 0) {
      start_block_subgraph(starts);
      if (starts == 0)
        write_graph_edge(0, uid, 1, 0);
    }
    write_insn_node(insn);
    rtx next = next_non_note(insn);
    bool fallthrough = false;
    if (ends >= 0) {
      // Closed before the out-edges are written, so they belong to the function's graph rather
      // than the block's.
      end_block_subgraph();
      fallthrough = write_block_out_edges(insn, basic_block_at(ends), next);
    }
    if (!fallthrough)
      write_following_edge(insn, next);
  }
}

void write_graph_dump_of_function(const char *base, const char *suffix, rtx first)
{
  if (!basic_block_info)
    return;
  char *name = graph_file_name(base, suffix);
  graph_stream = open_output_file(name, 1);
  free(name);
  if (!graph_stream)
    return;
  if (!first) {
    fputs("(nil)\n", graph_stream);
    fclose(graph_stream);
    graph_stream = nullptr;
    return;
  }
  int limit = insn_uid_limit();
  // One allocation holds both uid-indexed arrays, so the single free of start_of releases end_of
  // too. An entry of -1 means no block starts or ends there.
  int *start_of = (int *) malloc_or_exit(2 * (size_t) limit * sizeof(int));
  int *end_of = start_of + limit;
  for (int i = 0; i < 2 * limit; i++)
    start_of[i] = -1;
  for (int i = n_basic_blocks - 1; i >= 0; i--) {
    basic_block bb = basic_block_at(i);
    start_of[insn_uid(bb->first_insn)] = i;
    end_of[insn_uid(bb->last_insn)] = i;
  }
  // Saved and restored so that graph mode applies only to the rtx printing of this dump.
  int saved_mode = rtl_graph_mode;
  rtl_graph_mode = 1;
  start_function_graph();
  write_function_insns(first, start_of, end_of);
  rtl_graph_mode = saved_mode;
  end_function_graph();
  free(start_of);
  fclose(graph_stream);
  graph_stream = nullptr;
}
