/* generators/md-match-code.cc: a template as a C++ matching function: the
   tests the recogniser's node walk (md_match) makes, in the same order,
   written out with the codes, modes, formats and predicates fixed, so
   that matching a template interprets no node table. */
#include "generators/md.h"

#include <string>

namespace {

struct match_writer {
  std::string text;
  int next_var = 1;

  std::string var(const char *stem) { return stem + std::to_string(next_var++); }

  void line(int depth, const std::string &s)
  {
    text += std::string(2 * (size_t) depth, ' ') + s + "\n";
  }

  /* The mode a predicate is given: none, a fixed one, or that of the rtx
     in an earlier slot. */
  static std::string predicate_mode(const md_expr *e)
  {
    if (e->mode_of_slot >= 0)
      return "rtx_mode_of(ro[" + std::to_string(e->mode_of_slot) + "])";
    if (e->mode == MD_NO_MODE)
      return "VOIDmode";
    return "(machine_mode) " + std::to_string(e->mode);
  }

  /* The mode an rtx node's own test compares with (254 when written as
     another slot's mode: no rtx has it). */
  static int node_mode(const md_expr *e)
  {
    if (e->mode_of_slot >= 0)
      return 0xfe;
    return e->mode == MD_NO_MODE ? 0xff : e->mode;
  }

  /* An operand or operator's predicate and its store into its slot. */
  void operand(int depth, const md_expr *e, const std::string &x)
  {
    if (!e->predicate.empty())
      line(depth, "if (!" + e->predicate + "(" + x + ", " + predicate_mode(e) + "))\n"
                      + std::string(2 * (size_t) depth + 2, ' ') + "return false;");
    line(depth, "ro[" + std::to_string(e->slot) + "] = " + x + ";");
  }

  /* E against the vector V (a field of format 'E' or 'V'). */
  void vector(int depth, const md_expr *e, const std::string &v)
  {
    if (e->kind == MDX_SKIP)
      return;
    if (e->kind != MDX_VECTOR) {
      line(depth, "return false;");
      return;
    }
    line(depth, "if ((" + v + " ? " + v + "->count : 0) != " + std::to_string(e->kids.size())
                    + ")\n" + std::string(2 * (size_t) depth + 2, ' ') + "return false;");
    for (size_t i = 0; i < e->kids.size(); i++) {
      if (e->kids[i]->kind == MDX_SKIP)
        continue;
      std::string x = var("x");
      line(depth, "{");
      line(depth + 1, "rtx " + x + " = " + v + "->elem[" + std::to_string(i) + "];");
      node(depth + 1, e->kids[i], x);
      line(depth, "}");
    }
  }

  /* Kid K of E against field I of X, whose format letter is F (0: read
     at run time, for an operator's kids). */
  void field(int depth, const md_expr *k, const std::string &x, size_t i, char f)
  {
    if (k->kind == MDX_SKIP)
      return;
    std::string slot = x + "->fld[" + std::to_string(i) + "]";
    std::string letter = "rtx_format(" + x + "->code)[" + std::to_string(i) + "]";
    std::string pad(2 * (size_t) depth + 2, ' ');
    if (k->kind == MDX_INT) {
      std::string value = "INT64_C(" + std::to_string(k->value) + ")";
      if (f == 'i' || f == 'n')
        line(depth, "if (" + slot + ".i != " + value + ")\n" + pad + "return false;");
      else if (f == 'w')
        line(depth, "if (" + slot + ".w != " + value + ")\n" + pad + "return false;");
      else if (f)
        line(depth, "return false;");
      else
        line(depth, "if (!((" + letter + " == 'i' || " + letter + " == 'n') ? " + slot
                        + ".i == " + value + " : " + letter + " == 'w' && " + slot
                        + ".w == " + value + "))\n" + pad + "return false;");
      return;
    }
    if (k->kind == MDX_VECTOR) {
      if (f && f != 'E' && f != 'V') {
        line(depth, "return false;");
        return;
      }
      if (!f)
        line(depth,
             "if (" + letter + " != 'E' && " + letter + " != 'V')\n" + pad + "return false;");
      std::string v = var("v");
      line(depth, "{");
      line(depth + 1, "rtx_vector *" + v + " = " + slot + ".v;");
      vector(depth + 1, k, v);
      line(depth, "}");
      return;
    }
    /* An rtx, operand, operator or duplicate: the field holds an rtx. */
    if (f && f != 'e' && f != 'u') {
      line(depth, "return false;");
      return;
    }
    if (!f)
      line(depth, "if (" + letter + " != 'e' && " + letter + " != 'u')\n" + pad + "return false;");
    std::string y = var("x");
    line(depth, "{");
    line(depth + 1, "rtx " + y + " = " + slot + ".x;");
    node(depth + 1, k, y);
    line(depth, "}");
  }

  /* E against the rtx X (possibly null). */
  void node(int depth, const md_expr *e, const std::string &x)
  {
    std::string pad(2 * (size_t) depth + 2, ' ');
    switch (e->kind) {
    case MDX_SKIP: return;
    case MDX_RTX: {
      std::string test = "!" + x + " || " + x + "->code != " + md_code_enum(e->code);
      int mode = node_mode(e);
      if (mode != 0xff)
        test += " || " + x + "->mode != " + std::to_string(mode);
      line(depth, "if (" + test + ")\n" + pad + "return false;");
      std::string format = md_code_format(e->code);
      for (size_t i = 0; i < e->kids.size(); i++)
        field(depth, e->kids[i], x, i, i < format.size() ? format[i] : '?');
      return;
    }
    case MDX_OPERAND:
      line(depth, "if (!" + x + ")\n" + pad + "return false;");
      operand(depth, e, x);
      return;
    case MDX_OPERATOR:
      line(depth, "if (!" + x + " || rtx_length(" + x + "->code) != "
                      + std::to_string(e->kids.size()) + ")\n" + pad + "return false;");
      operand(depth, e, x);
      for (size_t i = 0; i < e->kids.size(); i++)
        field(depth, e->kids[i], x, i, 0);
      return;
    case MDX_DUP:
      line(depth, "if (!" + x + " || !rtx_equal_p(" + x + ", ro[" + std::to_string(e->slot)
                      + "]))\n" + pad + "return false;");
      return;
    default:
      /* An integer or a vector where an rtx is read: md_match refuses. */
      line(depth, "return false;");
      return;
    }
  }
};

} // namespace

std::string md_match_function(const md_expr *tmpl, const std::string &name)
{
  match_writer w;
  w.line(0, "static bool " + name + "(rtx x0)");
  w.line(0, "{");
  w.line(1, "rtx *ro = insn_operand_record.operands;");
  w.line(1, "(void) ro;");
  w.node(1, tmpl, "x0");
  w.line(1, "return true;");
  w.line(0, "}");
  return w.text + "\n";
}
