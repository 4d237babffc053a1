/* Tests of the PE conventions: section flags and directives, the export
   directives at file end, and the dllimport/dllexport symbol encoding. */
#include "config/i386/i386.h"
#include "output/output.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"
#include "tests/test-helpers.h"
#include "tests/tree/tree-test-setup.h"

#include <string>

namespace {

// Builds declarations by hand, passes them to the i386_pe_ functions or make_decl_rtl, and checks
// the resulting flags, symbol names and assembler text. SetUp points the global assembler_stream
// at a memory stream and resets the file state. Nothing empties that stream within a test, so
// output() returns all the text since SetUp. Fatal errors are checked with EXPECT_EXIT, which runs
// the statement in a child process so that the test program survives.
struct Winnt : TreeTest {
  memory_stream out;
  void SetUp() override
  {
    TreeTest::SetUp();
    // Static, so the shared constants are made once per process and later tests reuse them.
    static bool rtl_started;
    if (!rtl_started) {
      init_shared_rtl_constants(1);
      rtl_started = true;
    }
    assembler_stream = memory_stream_open(out);
    reset_current_section();
    // Without this, export records left by one test would appear at the next one's file end.
    i386_pe_reset_file_state();
    target_flag_word = 0x3554031;
    optimization_level = 0;
  }
  void TearDown() override
  {
    memory_stream_close(out);
    assembler_stream = nullptr;
  }
  std::string output() { return memory_stream_text(out); }
  tree var(const char *name, tree attributes = nullptr)
  {
    tree v = make_decl_node(VAR_DECL, id(name), int_type());
    v->decl.attributes = attributes;
    v->f.static_flag = 1;       /* a file-scope variable */
    return v;
  }
  static tree attr(const char *name, tree chain = nullptr)
  {
    return cons_list_node(id(name), nullptr, chain);
  }
};

TEST_F(Winnt, SectionFlagsAndDirectives)
{
  tree shared = var("s", attr("shared"));
  // A plain writable variable gets 0x200; the shared attribute adds 0x40000, and together they are
  // written as "ws" below.
  EXPECT_EQ(i386_pe_section_flags(shared, ".shr", 0), 0x40200u);
  tree k = var("k");
  k->f.readonly_flag = 1;
  k->decl.initial = int_cst(5);
  k->decl.initial->f.constant_flag = 1;
  EXPECT_EQ(i386_pe_section_flags(k, ".rd", 0), 0u);
  // With flag_pic set and a last argument of 1, the same constant becomes writable. It needs a new
  // section name, because .rd already has flags 0 and a change would be a type conflict. SetUp
  // leaves flag_pic alone, so it is put back by hand.
  flag_pic = 1;
  EXPECT_EQ(i386_pe_section_flags(k, ".rd2", 1), 0x200u);
  flag_pic = 0;
  EXPECT_EQ(i386_pe_section_flags(nullptr, ".zorb_except_table", 0), 0x200u);

  i386_pe_write_section_directive(".shr", 0x40200);
  i386_pe_write_section_directive(".text$f", 0x900);
  i386_pe_write_section_directive(".rd", 0);
  EXPECT_EQ(output(), "\t.section\t.shr,\"ws\"\n"
                      "\t.section\t.text$f,\"x\"\n\t.linkonce discard\n"
                      "\t.section\t.rd,\"\"\n");
}

TEST_F(Winnt, SectionTypeConflictEndsCompilation)
{
  tree a = var("a");
  tree b = var("b");
  EXPECT_EQ(i386_pe_section_flags(a, ".mine", 0), 0x200u);
  EXPECT_EQ(i386_pe_section_flags(b, ".mine", 0), 0x200u);   /* two writables share */
  tree k = var("k");
  k->f.readonly_flag = 1;
  k->decl.initial = int_cst(1);
  k->decl.initial->f.constant_flag = 1;
  // The flags of k alone would be 0, against the 0x200 that .mine already has.
  EXPECT_EXIT(i386_pe_section_flags(k, ".mine", 0), testing::ExitedWithCode(1),
              "k causes a section type conflict");
}

TEST_F(Winnt, ExportsAtFileEnd)
{
  i386_pe_write_file_end(assembler_stream);
  EXPECT_EQ(output(), "");   /* no exports: no directive section */
  // Records come out last added first. A leading "@e." or "*" is dropped, a suffix such as @8
  // stays, and a second argument of 1 appends ",data".
  i386_pe_add_export_record("@e.f", 0);
  i386_pe_add_export_record("@e.v", 1);
  i386_pe_add_export_record("*g@8", 0);
  i386_pe_write_file_end(assembler_stream);
  EXPECT_EQ(output(), "\t.section .drectve\n\n"
                      "\t.ascii \" -export:g@8\"\n"
                      "\t.ascii \" -export:v,data\"\n"
                      "\t.ascii \" -export:f\"\n");
}

TEST_F(Winnt, ExportsDoNotCarryIntoTheNextFile)
{
  i386_pe_add_export_record("@e.f", 0);
  i386_pe_reset_file_state();
  reset_current_section();
  i386_pe_write_file_end(assembler_stream);
  EXPECT_EQ(output(), "");
}

/* A SYMBOL_REF keeps that its name's identifier has the referenced mark
   only once there is one: an identifier made after the first write is
   marked by the next. */
TEST_F(Winnt, SymbolRefNameMarksAnIdentifierMadeAfterItsFirstWrite)
{
  // No identifier with this text, less the "@e.", may exist yet, or the first write would mark it.
  rtx symbol = make_rtx_s(SYMBOL_REF, DImode, "@e.late_named_symbol");
  write_symbol_ref_name(assembler_stream, symbol);
  tree late = identifier_for_text("late_named_symbol");
  EXPECT_EQ(late->f.static_flag, 0u);
  fputc(' ', assembler_stream);
  write_symbol_ref_name(assembler_stream, symbol);
  EXPECT_EQ(late->f.static_flag, 1u);
  late->f.static_flag = 0;
  // A fresh SYMBOL_REF is needed, since the first one already keeps that its identifier is marked.
  rtx again = make_rtx_s(SYMBOL_REF, DImode, "late_named_symbol");
  fputc(' ', assembler_stream);
  write_symbol_ref_name(assembler_stream, again);
  EXPECT_EQ(late->f.static_flag, 1u);
  EXPECT_EQ(output(), "_late_named_symbol _late_named_symbol _late_named_symbol");
}

TEST_F(Winnt, DllImportAndExportEncoding)
{
  tree v = var("v", attr("dllimport"));
  make_decl_rtl(v, nullptr);
  // An imported variable is reached through a pointer, so its rtl is a MEM whose address is
  // another MEM, with the symbol two levels down. The address is known only after that load, hence
  // no_address_constant_flag.
  rtx address = mem_address(v->decl.rtl);
  ASSERT_EQ(rtx_code_of(address), MEM);
  EXPECT_STREQ(symbol_name(mem_address(address)), "@i._imp__v");
  EXPECT_TRUE(v->decl.no_address_constant_flag);
  write_assembler_name(assembler_stream, symbol_name(mem_address(address)));

  tree w = var("w", attr("dllexport"));
  w->decl.initial = int_cst(3);
  make_decl_rtl(w, nullptr);
  EXPECT_STREQ(symbol_name(mem_address(w->decl.rtl)), "@e.w");
  fputc(' ', assembler_stream);
  write_assembler_name(assembler_stream, symbol_name(mem_address(w->decl.rtl)));
  EXPECT_EQ(output(), "__imp__v _w");

  // With both attributes present at once the export wins, without an error.
  tree both = var("both", attr("dllimport", attr("dllexport")));
  make_decl_rtl(both, nullptr);
  EXPECT_STREQ(symbol_name(mem_address(both->decl.rtl)), "@e.both");

  /* Defined later without the attribute: back to the plain name. */
  v->decl.attributes = nullptr;
  make_decl_rtl(v, nullptr);
  EXPECT_STREQ(symbol_name(mem_address(v->decl.rtl)), "v");
  EXPECT_FALSE(v->decl.no_address_constant_flag);
}

TEST_F(Winnt, InitializedImportIsAnError)
{
  tree u = var("u", attr("dllimport"));
  u->decl.initial = int_cst(1);
  EXPECT_EXIT(make_decl_rtl(u, nullptr), testing::ExitedWithCode(1),
              "initialized variable `u' is marked dllimport");
}

/* Exported first, then redeclared imported only: the exported name stays
   and the import is an error. */
TEST_F(Winnt, ExportedThenImportedIsAnError)
{
  tree x = var("x", attr("dllexport"));
  x->decl.initial = int_cst(1);
  make_decl_rtl(x, nullptr);
  // The new list no longer holds dllexport, so the "@e." name from the first make_decl_rtl is what
  // reveals the export. The initial value is still there, yet the conflict is the error reported.
  x->decl.attributes = attr("dllimport");
  EXPECT_EXIT(make_decl_rtl(x, nullptr), testing::ExitedWithCode(1),
              "`x' declared as both exported to and imported from a DLL");
}

TEST_F(Winnt, StdcallNameAndUniqueSections)
{
  // Two int arguments count 8 bytes each, giving @16; the closing void adds nothing.
  tree args = cons_list_node(nullptr, int_type(),
                             cons_list_node(nullptr, int_type(),
                                            cons_list_node(nullptr, void_type(), nullptr)));
  tree fntype = make_node(FUNCTION_TYPE);
  fntype->typ.values = args;
  tree f = make_decl_node(FUNCTION_DECL, id("f"), fntype);
  EXPECT_STREQ(i386_pe_stdcall_symbol_name(f), "f@16");

  i386_pe_make_unique_section(f, 0);
  EXPECT_EQ(std::string(f->decl.section_name->str.pointer), ".text$f");
  tree d = var("d");
  d->decl.initial = int_cst(2);
  i386_pe_make_unique_section(d, 0);
  EXPECT_EQ(std::string(d->decl.section_name->str.pointer), ".data$d");
  tree g = make_decl_node(FUNCTION_DECL, id("g"), fntype);
  // Both the "*" and the "@8" are left out of the section name.
  g->decl.assembler_name = id("*g@8");
  i386_pe_make_unique_section(g, 0);
  EXPECT_EQ(std::string(g->decl.section_name->str.pointer), ".text$g");
}

}  // namespace
