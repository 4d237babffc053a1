/* Tests of the data writers of the assembler output: ".ascii" lines,
   integers and reals as data, the double-word and real constants of RTL,
   section switching and the constant labels. */
#include "config/i386/i386.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

#include <cstring>
#include <string>

namespace {

// Captures assembler output in a memory stream and compares it, mostly character for character,
// with the directives expected from the data writers, section switches and constant labels. Each
// case starts with an empty stream, no current section and no function being compiled. The
// constant table and the table of named sections last longer than a case, so cases use section
// names or literals of their own where earlier entries would matter. Cases that should end in an
// error run in a child process, whose status and error text are then examined.
struct Varasm : TreeTest {
  memory_stream out;
  void SetUp() override
  {
    TreeTest::SetUp();
    if (!mem_attributes_table)
      init_shared_rtl_constants(1);
    assembler_stream = memory_stream_open(out);
    reset_current_section();
    target_flag_word = 0x3554031;
    function_being_compiled = nullptr;
  }
  void TearDown() override
  {
    memory_stream_close(out);
    assembler_stream = nullptr;
    function_being_compiled = nullptr;
    // One case below sets a function and so fills the chain of real constants; emptying it keeps
    // those constants out of later cases.
    clear_real_constant_chain();
  }
  std::string output() { return memory_stream_text(out); }
};

// The bytes are a std::string with an explicit length, because one row contains a zero byte.
struct ascii_case { std::string bytes; const char *text; };

TEST_F(Varasm, AsciiLinesEscapeAndSplitBeforeDigits)
{
  // An octal escape is written with as few digits as possible, so a digit after it would be read
  // as part of it: byte 7 then "1" would become \71. The writer closes the directive and starts
  // another there. In the "\0x" row the next character is no digit, so the line goes on.
  const ascii_case cases[] = {
    {"hi", "\t.ascii \"hi\"\n"},
    {"a\"b\\c", "\t.ascii \"a\\\"b\\\\c\"\n"},
    {std::string("\x07" "1", 2), "\t.ascii \"\\7\"\n\t.ascii \"1\"\n"},
    {std::string("\x80\xff", 2), "\t.ascii \"\\200\\377\"\n"},     /* unsigned octal */
    {std::string("\0x", 2), "\t.ascii \"\\0x\"\n"},
    {std::string("\x1f\x7f ~", 4), "\t.ascii \"\\37\\177 ~\"\n"},
  };
  for (const ascii_case &c : cases) {
    // Closing and reopening the stream empties it, so each row is compared with its own text
    // alone.
    memory_stream_close(out);
    assembler_stream = memory_stream_open(out);
    write_ascii_bytes((const unsigned char *) c.bytes.data(), (int64_t) c.bytes.size());
    EXPECT_EQ(output(), c.text) << c.bytes;
  }
}

TEST_F(Varasm, LongStringsGoInChunksOf2000)
{
  std::string s(4500, 'x');
  write_ascii_bytes((const unsigned char *) s.data(), (int64_t) s.size());
  std::string text = output();
  std::string line = "\t.ascii \"" + std::string(2000, 'x') + "\"\n";
  // 4500 bytes split into 2000, 2000 and 500.
  EXPECT_EQ(text, line + line + "\t.ascii \"" + std::string(500, 'x') + "\"\n");
}

TEST_F(Varasm, ZerosAlignmentAndSizes)
{
  // A count of zero writes no directive at all, and 2^32 must come out whole, not cut to 32 bits.
  write_zeros(0);
  write_zeros(UINT64_C(1) << 32);
  // The argument is in bits and the directive in bytes. 8 bits write nothing, 16 give 2, 64 give
  // 8, and 96 bits are 12 bytes, lowered to 8.
  emit_align_directive(8);
  emit_align_directive(16);
  emit_align_directive(64);
  emit_align_directive(96);     /* the largest power of two not above */
  EXPECT_EQ(output(), "\t.space 4294967296\n\t.align 2\n\t.align 8\n\t.align 8\n");
}

// The size is in bytes and the alignment in bits.
struct integer_case { int64_t value; unsigned size, align; const char *text; };

TEST_F(Varasm, IntegersByDirectiveOrInPieces)
{
  // Sizes with a directive of their own use it. Three bytes have none, so 0x030201 is written byte
  // by byte from the low end: 1, 2, 3.
  const integer_case cases[] = {
    {5, 1, 8, "\t.byte\t5\n"},
    {5, 4, 32, "\t.long\t5\n"},
    {5, 4, 8, "\t.long\t5\n"},                      /* unaligned: the same text */
    {-1, 8, 64, "\t.quad\t-1\n"},
    {0x030201, 3, 8, "\t.byte\t1\n\t.byte\t2\n\t.byte\t3\n"},
  };
  for (const integer_case &c : cases) {
    memory_stream_close(out);
    assembler_stream = memory_stream_open(out);
    EXPECT_TRUE(assemble_integer(make_shared_const_int(c.value), c.size, c.align, 1));
    EXPECT_EQ(output(), c.text) << c.value;
  }
}

TEST_F(Varasm, SixteenByteIntegerIsTwoQuadsLowFirst)
{
  // The first argument is the low word, so this value is 2^64 + 7.
  EXPECT_TRUE(assemble_integer(immed_double_const(7, 1, TImode), 16, 128, 1));
  EXPECT_EQ(output(), "\t.quad\t7\n\t.quad\t1\n");
}

TEST_F(Varasm, RealsAsWords)
{
  assemble_real(real_constants[1], DFmode, 64);
  assemble_real(real_constants[1], SFmode, 32);
  // In double format 1.0 is the low word 0 and then 0x3ff00000, or 1072693248; in single format it
  // is 0x3f800000, or 1065353216.
  EXPECT_EQ(output(), "\t.long\t0\n\t.long\t1072693248\n\t.long\t1065353216\n");
  memory_stream_close(out);
  assembler_stream = memory_stream_open(out);
  assemble_real(real_constants[1], XFmode, 128);
  // The extended format stores its leading mantissa bit, so the mantissa words are 0 and
  // 0x80000000. The exponent word is the bias 16383, as the exponent is zero. No padding word
  // follows.
  EXPECT_EQ(output(), "\t.long\t0\n\t.long\t2147483648\n\t.long\t16383\n");
}

// The value field is read just for rows that expect a CONST_INT; the other rows are checked
// against low and high.
struct double_case { int64_t low, high; machine_mode mode; bool is_int; int64_t value; };

TEST_F(Varasm, DoubleWordConstantsAreCanonical)
{
  // A constant becomes a CONST_INT when one sign-extended word can represent it in its mode. In
  // QImode 0x80 turns into -128, and in DImode the high word 0 beside -1 is ignored. In TImode
  // INT64_MIN with a high word of 0 means +2^63, which a single word would turn negative, so both
  // words are kept.
  const double_case cases[] = {
    {0x80, 0, QImode, true, -128},
    {0xff, 0, QImode, true, -1},
    {-1, -1, TImode, true, -1},
    {-1, 0, DImode, true, -1},
    {INT64_MIN, 0, TImode, false, 0},     /* 2^63 needs two words */
    {0, 1, TImode, false, 0},
  };
  for (const double_case &c : cases) {
    rtx x = immed_double_const(c.low, c.high, c.mode);
    if (c.is_int) {
      ASSERT_EQ(rtx_code_of(x), CONST_INT) << c.low;
      EXPECT_EQ(const_int_value(x), c.value);
    } else {
      ASSERT_EQ(rtx_code_of(x), CONST_DOUBLE) << c.low;
      // VOIDmode marks a CONST_DOUBLE that holds an integer; one that holds a real carries the
      // mode of the real.
      EXPECT_EQ(x->mode, VOIDmode);
      EXPECT_EQ(const_double_word(x, 0), c.low);
      EXPECT_EQ(const_double_word(x, 1), c.high);
    }
  }
}

TEST_F(Varasm, RealConstantsSharedWithinAFunctionOnly)
{
  // 1.0 times 2^-1 gives 0.5, which the checks below treat as having no shared rtx made in
  // advance.
  ereal_value half = real_times_pow2(real_constants[1], -1);
  EXPECT_EQ(make_real_constant_rtx(DFmode, real_constants[1]), mode_constants[1][DFmode]);
  // Negative zero equals zero in a numeric comparison but has other bits, so it must not be
  // replaced by the shared zero.
  rtx negative_zero = make_real_constant_rtx(DFmode, real_flip_sign(real_constants[0]));
  EXPECT_NE(negative_zero, mode_constants[0][DFmode]);
  // Outside a function nothing is shared, and two requests give two rtxes.
  EXPECT_NE(make_real_constant_rtx(DFmode, half), make_real_constant_rtx(DFmode, half));
  // With a function set, the same requests are answered from the chain. The mode is part of the
  // match, so SFmode gets another rtx.
  function_being_compiled = make_decl_node(FUNCTION_DECL, id("f"), nullptr);
  rtx a = make_real_constant_rtx(DFmode, half);
  EXPECT_EQ(make_real_constant_rtx(DFmode, half), a);
  EXPECT_NE(make_real_constant_rtx(SFmode, half), a);
  EXPECT_EQ(immed_double_const(0, 5, TImode), immed_double_const(0, 5, TImode));
  clear_real_constant_chain();
  // Once the chain is emptied, the old rtx is no longer found and a new one is made.
  EXPECT_NE(make_real_constant_rtx(DFmode, half), a);
}

TEST_F(Varasm, SectionsSwitchOnlyWhenChanged)
{
  enter_data_section();
  enter_data_section();
  enter_text_section();
  // Read-only data lives in the text section here, which is already current, so this call writes
  // nothing.
  enter_readonly_data_section();
  enter_data_section();
  // Unlike enter_data_section, this writes the directive even though the data section is current,
  // hence the two .data lines in a row.
  reenter_data_section();
  enter_drectve_section();
  enter_drectve_section();
  named_section_flags(".x", section_write);
  named_section_flags(".x", section_write);
  enter_bss_section();
  // The section is known by now, but .bss came in between, so its directive is written again.
  named_section_flags(".x", section_write);
  EXPECT_EQ(output(), "\t.data\n\t.text\n\t.data\n\t.data\n\t.section .drectve\n\n"
                      "\t.section\t.x,\"w\"\n\t.bss\n\t.section\t.x,\"w\"\n");
  // The first call stores the flags, an equal repeat agrees, and different flags are refused. A
  // name that was never recorded looks up as 0.
  EXPECT_TRUE(record_named_section_flags(".y", 0));
  EXPECT_TRUE(record_named_section_flags(".y", 0));
  EXPECT_FALSE(record_named_section_flags(".y", section_write));
  EXPECT_EQ(lookup_named_section_flags(".x"), (unsigned) section_write);
  EXPECT_EQ(lookup_named_section_flags(".never"), 0u);
}

TEST_F(Varasm, ConstructorPrioritySections)
{
  // The suffix is 65535 minus the priority, so 101 gives 65434. Priority 65535 goes to the plain
  // section without a suffix.
  record_constructor(make_rtx_s(SYMBOL_REF, DImode, "init"), 101);
  record_destructor(make_rtx_s(SYMBOL_REF, DImode, "fini"), 65535);
  EXPECT_EQ(output(), "\t.section\t.ctors.65434,\"w\"\n\t.align 8\n\t.quad\t_init\n"
                      "\t.section\t.dtors,\"w\"\n\t.align 8\n\t.quad\t_fini\n");
}

TEST_F(Varasm, AssemblerTextNames)
{
  // A dollar sign is accepted, while a quote, a newline and the delete character are not.
  EXPECT_TRUE(assembler_text_name_p(".data$x"));
  EXPECT_FALSE(assembler_text_name_p("a\"b"));
  EXPECT_FALSE(assembler_text_name_p("a\nb"));
  EXPECT_FALSE(assembler_text_name_p("a\x7f"));
}

TEST_F(Varasm, CommonAlignment)
{
  // The second argument acts as an offset in bits. The result is its lowest set bit, limited by
  // the first argument: 24 is 8 + 16 and gives 8, and an offset of 0 leaves 64 unchanged.
  EXPECT_EQ(lowest_common_alignment(128, 32), 32u);
  EXPECT_EQ(lowest_common_alignment(64, 0), 64u);
  EXPECT_EQ(lowest_common_alignment(64, 8 * 3), 8u);
}

}  // namespace

namespace {

/* A constant record value {a, b} of TYPE (two long fields). */
tree pair_value(tree type, int64_t a, int64_t b)
{
  tree first = type->typ.values, second = first->chain;
  tree c = make_node(CONSTRUCTOR);
  c->type = type;
  // Each list element pairs a field node with its value, in field order, so TYPE needs at least
  // two fields.
  tree_operand(c, 1) = cons_list_node(first, int_cst(a, first->type),
                                      cons_list_node(second, int_cst(b, second->type), nullptr));
  return c;
}

TEST_F(Varasm, EqualConstantsShareOneLabelPerRecordType)
{
  // The two records have the same layout but are separate type nodes, and a constant's label
  // depends on which of them it has.
  tree r1 = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  tree r2 = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  rtx first = constant_memory_reference(pair_value(r1, 1, 2), 1);
  EXPECT_EQ(constant_memory_reference(pair_value(r1, 1, 2), 1), first);
  rtx other_values = constant_memory_reference(pair_value(r1, 1, 3), 1);
  rtx other_type = constant_memory_reference(pair_value(r2, 1, 2), 1);
  EXPECT_NE(other_values, first);
  EXPECT_NE(other_type, first);
  std::string text = output();
  // Four requests leave three labels: {1, 2} and {1, 3} of r1, and {1, 2} of r2. The value 2 is
  // thus written twice.
  EXPECT_EQ(count_of(text, "LC"), 3) << text;
  EXPECT_EQ(count_of(text, "\t.quad\t2\n"), 2) << text;
  EXPECT_EQ(text.find("\t.text\n"), 0u) << text;      /* read-only data */
}

/* A string requested with deferral waits, marked, until a request that
   cannot wait writes it under its label; writable strings are written at
   once, each under a label of its own. */
/* A string literal as the front end makes it (a char[5]) whose text no
   earlier run of the test has used: the constant table lasts for the
   whole program. */
tree fresh_literal(void)
{
  // The counter keeps running across repeated runs in one process, so the text changes each time
  // and repeats after 1000 calls. Four characters and the final zero fill the five bytes exactly.
  static int runs;
  char text[5];
  snprintf(text, sizeof text, "s%03d", runs++ % 1000);
  tree s = make_string_constant(5, text);
  s->type = array_of(sit(SIT_CHAR), 5);
  return s;
}

/* The label table keeps its MEMs alive across a collection: the same
   literal met again afterwards still gets the MEM of its label. */
TEST_F(Varasm, ConstantMemsSurviveACollection)
{
  // Each call makes a new tree, so a match has to come through the label table.
  auto literal = [] {
    tree s = make_string_constant(4, "kept");
    s->type = array_of(sit(SIT_CHAR), 4);
    return s;
  };
  rtx first = constant_memory_reference(literal(), 1);
  quiet_flag = 1;
  uint64_t threshold = kol_collection_threshold;
  kol_collection_threshold = 0;
  kol_allocated_bytes = 1;
  kol_collect_if_due();
  kol_collection_threshold = threshold;
  // Refills memory the collection freed, so that a MEM wrongly freed would probably have become a
  // PLUS by the time its code is checked.
  for (int i = 0; i < 20000; i++)
    make_rtx_ee(PLUS, DImode, nullptr, nullptr);
  rtx again = constant_memory_reference(literal(), 1);
  EXPECT_EQ(again, first);
  ASSERT_EQ(again->code, MEM);
  ASSERT_EQ(mem_address(again)->code, SYMBOL_REF);
  EXPECT_EQ(std::string(symbol_name(mem_address(again))).substr(0, 3), "*LC");
}

TEST_F(Varasm, EqualStringsShareALabelUnlessWritable)
{
  tree literal = fresh_literal();
  const std::string written = "\t.ascii \"" + std::string(literal->str.pointer) + "\\0\"\n";
  auto same_literal = [literal] {
    tree copy = duplicate_node(literal);
    // Clearing the rtl kept in the copy forces the next request to look the string up by its
    // contents.
    copy->str.rtl = nullptr;
    return copy;
  };
  rtx a = constant_memory_reference(same_literal(), 1);
  EXPECT_EQ(constant_memory_reference(same_literal(), 1), a);
  // On the symbol this bit means that the constant is still waiting to be written.
  EXPECT_TRUE(rtx_op(a, 0)->frame_related);
  EXPECT_EQ(count_of(output(), written), 0);
  // While the flag is set, strings are neither looked up nor deferred, so b and c are each written
  // at once. The flag is global and is reset before the next check.
  flag_writable_strings = 1;
  rtx b = constant_memory_reference(same_literal(), 1);
  rtx c = constant_memory_reference(same_literal(), 1);
  flag_writable_strings = 0;
  EXPECT_NE(b, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(count_of(output(), written), 2);
  // A second argument of 0 means the request cannot wait: the waiting string is written under its
  // first label, the mark is cleared, and the count rises from 2 to 3.
  EXPECT_EQ(constant_memory_reference(same_literal(), 0), a);
  EXPECT_FALSE(rtx_op(a, 0)->frame_related);
  EXPECT_EQ(count_of(output(), written), 3);
  constant_memory_reference(same_literal(), 0);     /* written once only */
  EXPECT_EQ(count_of(output(), written), 3);
}

}  // namespace

namespace {

/* A declaration of CODE named NAME in the section SECTION; read-only data
   when READONLY. */
tree sectioned_decl(tree_code code, const char *name, const char *section, bool readonly)
{
  tree d = make_decl_node(code, id(name), code == FUNCTION_DECL ? nullptr : sit(SIT_LONG));
  // The length includes the terminating zero.
  d->decl.section_name = make_string_constant((int) strlen(section) + 1, section);
  if (readonly) {
    d->f.readonly_flag = 1;
    d->decl.initial = int_cst(3);
  }
  return d;
}

/* Two declarations entered into one named section: the flags of the
   first stay; a second with other flags is an error about it. */
struct section_conflict_case {
  // The directives text is a format whose %s takes the section name of the row.
  const char *what;
  tree_code first, second;
  bool first_readonly, second_readonly;
  const char *directives;       /* null: the conflict */
};

TEST_F(Varasm, NamedSectionFlagConflicts)
{
  // Functions, writable data and read-only data get three different sets of flags, so a pair
  // agrees just when both are of the same kind. The order of a mixed pair makes no difference.
  const section_conflict_case cases[] = {
    {"two writable variables", VAR_DECL, VAR_DECL, false, false, "\t.section\t%s,\"w\"\n"},
    {"two read-only variables", VAR_DECL, VAR_DECL, true, true, "\t.section\t%s,\"\"\n"},
    {"two functions", FUNCTION_DECL, FUNCTION_DECL, false, false, "\t.section\t%s,\"x\"\n"},
    {"a function, then a variable", FUNCTION_DECL, VAR_DECL, false, false, nullptr},
    {"read-only data, then writable", VAR_DECL, VAR_DECL, true, false, nullptr},
    {"writable data, then read-only", VAR_DECL, VAR_DECL, false, true, nullptr},
  };
  int n = 0;
  for (const section_conflict_case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each row gives its first declaration an unknown section.
    std::string section = ".conflict" + std::to_string(n++);
    tree a = sectioned_decl(c.first, "first", section.c_str(), c.first_readonly);
    tree b = sectioned_decl(c.second, "second", section.c_str(), c.second_readonly);
    child_result r = run_in_child([&] {
      memory_stream_close(out);
      assembler_stream = memory_stream_open(out);
      named_section(a, nullptr, 0);
      named_section(b, nullptr, 0);
      // The child's stream is not visible to the parent, so its text is sent through stderr, which
      // run_in_child returns in err.
      fputs(output().c_str(), stderr);
    });
    if (!c.directives) {
      EXPECT_NE(r.status, 0);
      EXPECT_NE(r.err.find(": second causes a section type conflict\n"), std::string::npos) << r.err;
      continue;
    }
    char expected[128];
    snprintf(expected, sizeof expected, c.directives, section.c_str());
    EXPECT_EQ(r.status, 0) << r.err;
    // One directive is expected for two declarations: the second finds its section already current
    // and writes nothing.
    EXPECT_EQ(r.err, expected);
  }
}

TEST_F(Varasm, NamedSectionTableKeepsTheFirstFlags)
{
  named_section_flags(".kept", section_write);
  enter_text_section();
  named_section_flags(".kept", section_write);
  EXPECT_EQ(output(), "\t.section\t.kept,\"w\"\n\t.text\n\t.section\t.kept,\"w\"\n");
  EXPECT_EQ(lookup_named_section_flags(".kept"), (unsigned) section_write);
  /* Without a declaration, other flags for a known name are an internal
     error. */
  enter_text_section();
  // The text section was entered first, so .kept is not current and this is a real switch. It runs
  // in a child because the error ends the process.
  child_result r = run_in_child([] { named_section_flags(".kept", section_code); });
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("named_section_flags"), std::string::npos) << r.err;
  /* A section to forget: its directive is written and the next switch
     writes one again. */
  named_section_flags(".forgotten", section_write | section_forget);
  // The section was entered just before, yet the directive is written a second time.
  named_section_flags(".forgotten", section_write | section_forget);
  EXPECT_EQ(count_of(output(), "\t.section\t.forgotten,\"w\"\n"), 2);
}

TEST_F(Varasm, OneOnlyAndSharedSectionDirectives)
{
  // A one-only section gets a second line that depends on its kind: discard for code, same_size
  // for data. The shared flag adds an "s" to the letters instead.
  i386_pe_write_section_directive(".text$f", section_code | section_linkonce);
  i386_pe_write_section_directive(".data$d", section_write | section_linkonce);
  i386_pe_write_section_directive(".shared", section_write | section_shared);
  EXPECT_EQ(output(), "\t.section\t.text$f,\"x\"\n\t.linkonce discard\n"
                      "\t.section\t.data$d,\"w\"\n\t.linkonce same_size\n"
                      "\t.section\t.shared,\"ws\"\n");
}

TEST_F(Varasm, ExceptionTablesGoToTheirWritableSection)
{
  enter_exception_section();
  EXPECT_EQ(output(), "\t.section\t.zorb_except_table,\"w\"\n");
}

TEST_F(Varasm, DeferredConstantsAreWrittenOnFlush)
{
  tree r1 = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  // A depth above zero makes constants wait, so the two requests below hand out labels but write
  // nothing.
  defer_depth = 1;
  // Reading the counter before the first request tells which numbers the two constants will get:
  // first and first + 1.
  int first = constant_label_counter;
  rtx a = constant_memory_reference(pair_value(r1, 7, 8), 1);
  rtx b = constant_memory_reference(pair_value(r1, 9, 10), 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(output(), "");
  ASSERT_NE(deferred_constant_list, nullptr);
  EXPECT_EQ(deferred_constant_list->label_number, first + 1);      /* newest first */
  /* An equal constant met while waiting shares the label. */
  EXPECT_EQ(constant_memory_reference(pair_value(r1, 7, 8), 1), a);
  // The flush writes the list from its head, lowers the depth from 1 to 0 and leaves the list
  // empty. As the newest constant is at the head, label first + 1 comes out before label first.
  flush_deferred_constants();
  EXPECT_EQ(defer_depth, 0);
  EXPECT_EQ(deferred_constant_list, nullptr);
  std::string text = output();
  std::string l1 = "LC" + std::to_string(first) + ":\n", l2 = "LC" + std::to_string(first + 1) + ":\n";
  ASSERT_NE(text.find(l1), std::string::npos) << text;
  ASSERT_NE(text.find(l2), std::string::npos) << text;
  EXPECT_LT(text.find(l2), text.find(l1)) << text;
  EXPECT_EQ(count_of(text, "\t.quad\t7\n\t.quad\t8\n"), 1) << text;
  EXPECT_EQ(count_of(text, "\t.quad\t9\n\t.quad\t10\n"), 1) << text;
}

/* A flush without a raise leaves the depth at 0: later constants are
   written at once. */
TEST_F(Varasm, AFlushWithoutARaiseKeepsConstantsFlowing)
{
  flush_deferred_constants();
  // The flush must not take the depth below zero when nothing had raised it.
  EXPECT_EQ(defer_depth, 0);
  tree r1 = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  constant_memory_reference(pair_value(r1, 11, 12), 1);
  EXPECT_EQ(count_of(output(), "\t.quad\t11\n\t.quad\t12\n"), 1) << output();
}

TEST_F(Varasm, ConstantKeysAndCopies)
{
  tree r1 = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  tree r2 = make_record(RECORD_TYPE, {make_field("a", int_type()), make_field("b", int_type())});
  tree c = pair_value(r1, 1, 2);
  // A new key describes the contents and has neither label nor MEM yet. The record type counts as
  // well: {1, 2} of r2 does not match.
  constant_descriptor *d = build_constant_key(c);
  EXPECT_EQ(d->label, nullptr);
  EXPECT_EQ(d->mem, nullptr);
  EXPECT_TRUE(constant_matches_key_p(pair_value(r1, 1, 2), d));
  EXPECT_FALSE(constant_matches_key_p(pair_value(r1, 1, 3), d));
  EXPECT_FALSE(constant_matches_key_p(pair_value(r2, 1, 2), d));
  /* The copy is equal and shares no element with the original. */
  tree copy = copy_constant(c);
  EXPECT_TRUE(constant_matches_key_p(copy, d));
  EXPECT_NE(tree_operand(copy, 1), tree_operand(c, 1));
  // Changing the original to {5, 2} must affect neither the copy nor the key, which both still
  // describe {1, 2}.
  tree_operand(c, 1)->list.value = int_cst(5, int_type());
  EXPECT_TRUE(constant_matches_key_p(copy, d));
  // An expression is copied along with its operands, and the copy still matches a key built from
  // the original.
  tree sum = build(PLUS_EXPR, int_type(), int_cst(1, int_type()), int_cst(2, int_type()));
  tree sum_copy = copy_constant(sum);
  EXPECT_NE(tree_operand(sum_copy, 0), tree_operand(sum, 0));
  EXPECT_TRUE(constant_matches_key_p(sum_copy, build_constant_key(sum)));
  // A variable is not a constant, so this call ends the child with an error that names
  // copy_constant.
  child_result r = run_in_child([] { copy_constant(make_decl_node(VAR_DECL, id("v"), int_type())); });
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("copy_constant"), std::string::npos) << r.err;
}

}  // namespace
