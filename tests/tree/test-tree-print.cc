/* Tests of the tree printer: golden texts of the brief and full forms
   (addresses replaced by ADDR), the once-per-request rule and the depth
   cut-offs. */
#include "tests/tree/tree-test-setup.h"

#include <regex>
#include <string>

namespace {

// The golden texts can be compared only after the addresses, which change from run to run, are
// replaced. The pattern accepts a hexadecimal number or "(nil)" only directly after "<" and a code
// name, so a constant printed in hexadecimal, such as 0x10000000000000000, stays as it is because
// it follows the address.
std::string without_addresses(const std::string &text)
{
  return std::regex_replace(text, std::regex("(<[a-z_]+ )(0x[0-9a-f]+|\\(nil\\))"), "$1ADDR");
}

/* One request of the full form into a string. */
std::string printed(tree node, const char *prefix = "", int indent = 0)
{
  char *buffer = nullptr;
  size_t size = 0;
  // The stream sets buffer and size for certain only when it is flushed or closed, so fclose must
  // come before they are read. The buffer then belongs to the caller and is freed after the copy.
  FILE *stream = open_memstream(&buffer, &size);
  print_tree_node(stream, prefix, node, indent);
  fclose(stream);
  std::string text(buffer, size);
  free(buffer);
  return without_addresses(text);
}

// Takes the same path as printed, with an empty prefix. The indent does not move the text to a
// column here; above 0 it shows only as one more leading blank.
std::string printed_brief(tree node, int indent = 0)
{
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  print_tree_node_brief(stream, "", node, indent);
  fclose(stream);
  std::string text(buffer, size);
  free(buffer);
  return without_addresses(text);
}

tree named_int_type()
{
  // Made once and then shared by the tests. It has a name because the printer shows it, which
  // gives the "int" in the golden texts.
  static tree type;
  if (!type) {
    type = new_signed_int_type(64);
    type->typ.name = id("int");
  }
  return type;
}

// Builds values that have no literal to parse: 1.0 / 0.0 gives infinity and 0.0 / 0.0 gives a NaN,
// both computed in DFmode.
ereal_value real_quotient(const char *a, const char *b)
{
  return real_op_by_tree_code(RDIV_EXPR, real_parse_for_mode(a, DFmode),
                              real_parse_for_mode(b, DFmode));
}

using TreePrint = TreeTest;

TEST_F(TreePrint, IntegerConstantOnOneLine)
{
  // int_cst puts -1 in the high word for a negative value, which makes the constant print as -5
  // and not as a large unsigned number. Unlike the stream calls, debug_print_tree writes to stderr
  // and ends the line.
  tree c = int_cst(-5, named_int_type());
  testing::internal::CaptureStderr();
  debug_print_tree(c);
  EXPECT_EQ(without_addresses(testing::internal::GetCapturedStderr()),
            " <integer_cst ADDR type <integer_type ADDR int> constant -5>\n");
}

// The two words of a constant, low and high, and the text expected for them.
struct int_case { uint64_t low; int64_t high; const char *text; };

TEST_F(TreePrint, IntegerConstantValues)
{
  // The high word chooses the form. With 0 the low word prints as unsigned decimal; with -1 and a
  // nonzero low word the value prints as negative, so the low word of -3 gives "-3". Otherwise
  // both words print in hexadecimal: high 1 and low 0 give 1 followed by sixteen zeros.
  const int_case cases[] = {
    {7, 0, " <integer_cst ADDR 7>"},
    {(uint64_t) -1, 0, " <integer_cst ADDR 18446744073709551615>"},
    {(uint64_t) -3, -1, " <integer_cst ADDR -3>"},
    {0, 1, " <integer_cst ADDR 0x10000000000000000>"},
    {0, -1, " <integer_cst ADDR 0xffffffffffffffff0000000000000000>"},
  };
  for (const int_case &c : cases) {
    tree t = make_int_constant(c.low, c.high);
    t->type = nullptr;
    // Indent 4 adds a blank in front, and the replacement removes just that one, so the rows can
    // be written with a single blank.
    EXPECT_EQ(std::regex_replace(printed_brief(t, 4), std::regex("^ "), ""),
              std::string(c.text)) << c.text;
  }
}

TEST_F(TreePrint, OverflowAndTheBriefPrefixBlank)
{
  tree t = make_int_constant(1, 0);
  set_tree_constant_overflow(t, 1);
  // The overflow mark comes before the value. Indent 0 gives one leading blank and indent 8 gives
  // two, not eight.
  EXPECT_EQ(printed_brief(t, 0), " <integer_cst ADDR overflow 1>");
  EXPECT_EQ(printed_brief(t, 8), "  <integer_cst ADDR overflow 1>");
}

TEST_F(TreePrint, RealConstants)
{
  tree one = make_real_constant(sn(SN_DOUBLE), real_parse_for_mode("1.0", DFmode));
  tree inf = make_real_constant(sn(SN_DOUBLE), real_quotient("1.0", "0.0"));
  tree nan = make_real_constant(sn(SN_DOUBLE), real_quotient("0.0", "0.0"));
  EXPECT_EQ(printed_brief(one), " <real_cst ADDR 1.00000000000000000000e0>");
  EXPECT_EQ(printed_brief(inf), " <real_cst ADDR Inf>");
  EXPECT_EQ(printed_brief(nan), " <real_cst ADDR Nan>");
}

TEST_F(TreePrint, ErrorMarkIsBrief)
{
  EXPECT_EQ(printed(error_mark_node()), " <error_mark ADDR>");
}

TEST_F(TreePrint, NodeMetTwiceIsPrintedInFullOnce)
{
  tree s = make_string_constant(3, "abc");
  s->type = nullptr;
  // Purpose and value are the same node. The first visit prints the contents, the second only code
  // and address, and this is also what keeps a cyclic tree from printing forever.
  tree list = make_list_node(s, s);
  list->type = nullptr;
  EXPECT_EQ(printed(list),
            " <tree_list ADDR\n"
            "    purpose <string_cst ADDR constant \"abc\">"
            " value <string_cst ADDR>>");
  /* A new request prints it in full again. */
  EXPECT_EQ(printed(s), " <string_cst ADDR constant \"abc\">");
}

TEST_F(TreePrint, StringStopsAtItsLengthOrFirstNul)
{
  // An octal escape ends at the first character that is not an octal digit, so the literal holds
  // five bytes: a, b, NUL, c, d. The length allows all five, but printing stops after "ab".
  tree s = make_string_constant(5, "ab\0cd");
  s->type = nullptr;
  EXPECT_EQ(printed(s), " <string_cst ADDR constant \"ab\">");
}

TEST_F(TreePrint, DeepNodesAndNestedTypesAreBrief)
{
  tree type = named_int_type();
  /* A type below indent 8 is brief; so is anything below indent 24. */
  EXPECT_EQ(printed(type, "type", 12), " type <integer_type ADDR int>");
  tree list = make_list_node(nullptr, nullptr);
  list->type = nullptr;
  // Indent 28 is past the limit and gives the brief form on the same line. Indent 24 is still
  // within it and gives the full form: a new line, 24 blanks, then the node.
  EXPECT_EQ(printed(list, "x", 28), " x <tree_list ADDR>");
  EXPECT_EQ(printed(list, "x", 24), "\n                        x <tree_list ADDR>");
}

TEST_F(TreePrint, ExpressionOperandsAndChain)
{
  tree a = int_cst(1, named_int_type());
  tree b = int_cst(2, named_int_type());
  // Both operands are constant, and the sum is marked constant too, which is the "constant" line
  // in the text. The type comes first and in full; the operands meet it again afterwards and show
  // it in brief.
  tree sum = build(PLUS_EXPR, named_int_type(), a, b);
  EXPECT_EQ(printed(sum),
            " <plus_expr ADDR\n"
            "    type <integer_type ADDR int DI\n"
            "        size <integer_cst ADDR constant 64>\n"
            "        unit size <integer_cst ADDR constant 8>\n"
            "        align 64 symtab 0 alias set -1 precision 64"
            " min <integer_cst ADDR -9223372036854775808>"
            " max <integer_cst ADDR 9223372036854775807>>\n"
            "    constant\n"
            "    arg 0 <integer_cst ADDR type <integer_type ADDR int> constant 1>\n"
            "    arg 1 <integer_cst ADDR type <integer_type ADDR int> constant 2>>");
}

TEST_F(TreePrint, VariableDeclaration)
{
  tree v = make_decl_node(VAR_DECL, id("v"), named_int_type());
  // File and line are set by hand, so the golden text does not depend on the current position.
  v->decl.filename = "a.c";
  v->decl.linenum = 3;
  /* The size nodes are the type's, printed in full there first and
     brief here. */
  EXPECT_EQ(printed(v),
            " <var_decl ADDR v\n"
            "    type <integer_type ADDR int DI\n"
            "        size <integer_cst ADDR constant 64>\n"
            "        unit size <integer_cst ADDR constant 8>\n"
            "        align 64 symtab 0 alias set -1 precision 64"
            " min <integer_cst ADDR -9223372036854775808>"
            " max <integer_cst ADDR 9223372036854775807>>\n"
            "    DI file a.c line 3 size <integer_cst ADDR 64> unit size <integer_cst ADDR 8>\n"
            "    align 64>");
}

TEST_F(TreePrint, TreeVectorElements)
{
  tree v = make_tree_vector(3);
  v->type = nullptr;
  // Element 1 is left empty. The printer skips it but keeps the real indexes, so the output goes
  // from elt 0 to elt 2.
  v->vec.elements[0] = error_mark_node();
  v->vec.elements[2] = error_mark_node();
  EXPECT_EQ(printed(v), " <tree_vec ADDR\n    elt 0 <error_mark ADDR>\n    elt 2 <error_mark ADDR>>");
}

TEST_F(TreePrint, IndentToColumn)
{
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  // The two calls together give one newline and three blanks, not a newline for each call.
  print_indent_to_column(stream, 0);
  print_indent_to_column(stream, 3);
  fclose(stream);
  EXPECT_EQ(std::string(buffer, size), "\n   ");
  free(buffer);
}

}  // namespace
