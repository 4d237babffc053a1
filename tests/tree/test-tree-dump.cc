/* Tests of the tree dumps: the option words and flags, the "w" then "a"
   rule of the dump files, and golden texts of the node records (layout,
   alignment, nodes written once, the address flag). */
#include "tests/tree/tree-test-setup.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// The stream's buffer and size can be relied on only once fclose has flushed it, so the string is
// built after the close. It copies the bytes by length, and only then may the buffer be freed.
std::string dumped(tree root, uint32_t flags = 0)
{
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  dump_tree_to_stream(root, flags, stream);
  fclose(stream);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

struct TreeDump : TreeTest {
  void SetUp() override
  {
    TreeTest::SetUp();
    // The dump table is global to the process. A kind switched on by an earlier test would
    // otherwise still be on here, so the rows are cleared before each test and again after it.
    for (tree_dump_record &r : tree_dump_table)
      r.state = 0, r.flags = 0;
  }
  void TearDown() override
  {
    for (tree_dump_record &r : tree_dump_table)
      r.state = 0, r.flags = 0;
  }
};

/* (option text, result, kind, flags, warning) */
struct option_case { const char *text; int result; int kind; uint32_t flags; const char *warning; };

TEST_F(TreeDump, OptionWordsAndFlags)
{
  // A flag word sets bits: address is 1 and slim is 2, so "-address-slim" gives 3, and "all" gives
  // every bit. An empty word between two dashes is skipped without a message. An unknown word is
  // reported, yet the option still counts as accepted and the words after it still apply, as
  // "-foo-slim" shows with flags 2.
  const option_case cases[] = {
    {"dump-translation-unit", 1, 0, 0, ""},
    {"dump-translation-unit-address-slim", 1, 0, 3, ""},
    {"dump-translation-unit-all", 1, 0, 0xffffffffu, ""},
    {"dump-translation-unit--address", 1, 0, 1, ""},
    {"dump-translation-unit-foo-slim", 1, 0, 2,
     "warning: ignoring unknown option `foo' in `-fdump-translation-unit'"},
    {"dump-translation-unitfoo", 1, 0, 0,
     "warning: ignoring unknown option `foo' in `-fdump-translation-unit'"},
    {"dump-translation-unit-addresses", 1, 0, 0,
     "ignoring unknown option `addresses'"},
    {"dump-tree-original", 1, 2, 0, ""},
    {"dump-tree-inlined-slim", 1, 4, 2, ""},
    {"dump-class-hierarchy", 1, 1, 0, ""},
    {"dump-tree-nothing", 0, -1, 0, ""},
    {"inline", 0, -1, 0, ""},
  };
  for (const option_case &c : cases) {
    // Each row needs a clean table, since a kind enabled by the row before would fail the check
    // that all other kinds are 0.
    for (tree_dump_record &r : tree_dump_table)
      r.state = 0, r.flags = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(tree_dump_option_p(c.text), c.result) << c.text;
    std::string err = testing::internal::GetCapturedStderr();
    if (*c.warning)
      EXPECT_NE(err.find(c.warning), std::string::npos) << c.text << ": " << err;
    else
      EXPECT_EQ(err, "") << c.text;
    // State -1 means requested but not yet opened. Rejected rows carry kind -1, which equals no k,
    // so for them every kind has to stay at 0.
    for (int k = 0; k < TREE_DUMP_KIND_COUNT; k++) {
      EXPECT_EQ(tree_dump_enabled_state(k), k == c.kind ? -1 : 0) << c.text << " " << k;
      if (k == c.kind)
        EXPECT_EQ(tree_dump_table[k].flags, c.flags) << c.text;
    }
  }
}

TEST_F(TreeDump, RepeatedOptionReplacesTheFlags)
{
  tree_dump_option_p("dump-translation-unit-address");
  // State 1 is what a first open leaves behind. The second option has to take it back to -1 and
  // store its own flags alone: address (1) followed by slim gives 2, not 3.
  tree_dump_table[0].state = 1;
  tree_dump_option_p("dump-translation-unit-slim");
  EXPECT_EQ(tree_dump_table[0].flags, TREE_DUMP_SLIM);
  EXPECT_EQ(tree_dump_table[0].state, -1);
}

TEST_F(TreeDump, FileIsCreatedThenAppended)
{
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char directory[] = "/tmp/zorb-tree-dump-XXXXXX";
  ASSERT_TRUE(mkdtemp(directory));
  std::string base = std::string(directory) + "/foo.c";
  // Only the pointer is stored here, so base has to live for as long as the dump code may read the
  // name.
  dump_name_base = base.c_str();
  // No option has been given yet, so the open yields null instead of a stream.
  EXPECT_EQ(tree_dump_open(TREE_DUMP_TRANSLATION_UNIT, nullptr), nullptr);
  tree_dump_option_p("dump-translation-unit-address");
  uint32_t flags = 0;
  FILE *stream = tree_dump_open(TREE_DUMP_TRANSLATION_UNIT, &flags);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(flags, TREE_DUMP_ADDRESS);
  fputs("one\n", stream);
  tree_dump_close(TREE_DUMP_TRANSLATION_UNIT, stream);
  // The first open moved the state from -1 to 1, and this is what makes the next open append. Were
  // it to create the file again, "one" would be lost.
  EXPECT_EQ(tree_dump_enabled_state(TREE_DUMP_TRANSLATION_UNIT), 1);
  stream = tree_dump_open(TREE_DUMP_TRANSLATION_UNIT, nullptr);
  fputs("two\n", stream);
  tree_dump_close(TREE_DUMP_TRANSLATION_UNIT, stream);
  int refused;
  EXPECT_EQ(commit_output_files(&refused), nullptr);
  std::ifstream in(base + ".tu");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "one\ntwo\n");
  std::string command = std::string("rm -rf ") + directory;
  (void) !system(command.c_str());
  // EXPECT_EXIT runs the open in a child process, so its exit does not end the test program. The
  // literal also replaces the pointer into base before base is destroyed.
  dump_name_base = "/nonexistent-dir/foo.c";
  EXPECT_EXIT(tree_dump_open(TREE_DUMP_TRANSLATION_UNIT, nullptr), testing::ExitedWithCode(1),
              "could not open dump file `/nonexistent-dir/foo.c.tu'");
}

TEST_F(TreeDump, IntegerConstantAndItsType)
{
  tree type = new_signed_int_type(64);
  type->typ.name = id("int");
  tree c = int_cst(5, type);
  // Nodes are numbered in the order they are first reached and written in that order, so @2 hands
  // out @3 to @6 before @4 reaches @7. The high word appears only when it is not zero. The maximum
  // of the 68-bit unsigned type has 68 - 64 = 4 bits in its high word, hence high 15 and low -1.
  EXPECT_EQ(dumped(c),
            "@1      integer_cst      type: @2       low : 5       \n"
            "@2      integer_type     name: @3       size: @4       algn: 64      \n"
            "                         prec: 64       min : @5       max : @6      \n"
            "@3      identifier_node  strg: int      lngt: 3       \n"
            "@4      integer_cst      type: @7       low : 64      \n"
            "@5      integer_cst      type: @2       high: -1       low : 0       \n"
            "@6      integer_cst      type: @2       low : -1      \n"
            "@7      integer_type     name: @8       size: @9       algn: 128     \n"
            "                         prec: 68       unsigned       min : @10     \n"
            "                         max : @11     \n"
            "@8      identifier_node  strg: bit_size_type           lngt: 13      \n"
            "@9      integer_cst      type: @7       low : 128     \n"
            "@10     integer_cst      type: @7       low : 0       \n"
            "@11     integer_cst      type: @7       high: 15       low : -1      \n");
}

TEST_F(TreeDump, LowWordIsWrittenAsThirtyTwoBits)
{
  // The cast comes first because shifting a 32-bit int by 32 is undefined. The only set bit is bit
  // 32, just above the part that is written, so the low word reads 0.
  tree c = make_int_constant((uint64_t) 1 << 32, 0);
  c->type = nullptr;
  EXPECT_EQ(dumped(c), "@1      integer_cst      low : 0       \n");
}

TEST_F(TreeDump, NodeReachedTwiceIsWrittenOnce)
{
  tree s = make_string_constant(5, "hello");
  s->type = nullptr;
  // Purpose and value are the same node, so both fields name @2 and a single record follows. The
  // types are cleared to keep other nodes out of the text.
  tree list = make_list_node(s, s);
  list->type = nullptr;
  EXPECT_EQ(dumped(list),
            "@1      tree_list        purp: @2       valu: @2      \n"
            "@2      string_cst       strg: hello   lngt: 5       \n");
}

TEST_F(TreeDump, StringLeavesTheColumnCountAlone)
{
  /* The "strg" text is not counted: a long string pushes the later
     fields right instead of to a new line. */
  tree s = make_string_constant(20, "abcdefghijklmnopqrst");
  s->type = nullptr;
  EXPECT_EQ(dumped(s), "@1      string_cst       strg: abcdefghijklmnopqrst lngt: 20      \n");
}

TEST_F(TreeDump, AddressFlagAddsTheAddress)
{
  tree list = make_list_node(nullptr, nullptr);
  list->type = nullptr;
  char expected[128];
  // The address differs from run to run, so the expected text is made here. The width of 8 is a
  // minimum, and a longer address simply takes more room.
  snprintf(expected, sizeof expected, "@1      tree_list        addr: %-8lx \n",
           (unsigned long) (uintptr_t) list);
  EXPECT_EQ(dumped(list, TREE_DUMP_ADDRESS), expected);
}

TEST_F(TreeDump, SlimStopsAtDeclarationChainsButNotAtTheRoot)
{
  tree a = make_decl_node(VAR_DECL, id("a"), int_type());
  tree b = make_decl_node(VAR_DECL, id("b"), int_type());
  a->decl.filename = b->decl.filename = "dir/t.c";
  a->decl.linenum = 4;
  b->decl.linenum = 5;
  // The chain is the link that leads from a to b, so finding the name b in the full dump shows
  // that it was followed.
  a->chain = b;
  std::string full = dumped(a);
  std::string slim = dumped(a, TREE_DUMP_SLIM);
  EXPECT_NE(full.find("chan: @"), std::string::npos) << full;
  EXPECT_EQ(slim.find("chan: @"), std::string::npos) << slim;
  EXPECT_NE(full.find("srcp: t.c:4      "), std::string::npos) << full;
  EXPECT_NE(full.find("identifier_node  strg: b"), std::string::npos) << full;
}

TEST_F(TreeDump, EmptyDeclarationListWritesNothing)
{
  // Closing a memory stream that received nothing still sets the buffer and a size of 0, so the
  // helper works for a null root as well.
  EXPECT_EQ(dumped(nullptr), "");
}

}  // namespace
