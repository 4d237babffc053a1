/* Exception regions: building them during expansion, turning their notes
   into per-insn region notes, the queries of the later passes, region
   removal, the action and call-site tables, the LSDA and the
   setjmp/longjmp lowering. */
#include "expand/expand.h"
#include "output/output.h"
#include "passes/passes.h"
#include "toplevel/toplevel.h"
#include "tests/tree/tree-test-setup.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Fixture for the exception tests. Each test gets its own function record with exceptions enabled,
// builds regions through the same begin and end calls that statement expansion uses, and then runs
// the lowering steps or inspects the region tree in eh_state.
class ExceptTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The tables set up here are global to the process and must be built once, even if the suite
    // is run again.
    static bool done;
    if (!done) {
      tree_test_start();
      init_shared_rtl_constants(1);
      load_target_register_tables();
      register_info_init();
      init_operation_tables();
      init_statement_obstack();
      // The flag is raised just around the making of the context type, which the layout test and
      // the sjlj lowering rely on. SetUp turns it on again for each test.
      flag_exceptions = 1;
      init_eh_context_type();
      flag_exceptions = 0;
      done = true;
    }
  }
  void SetUp() override
  {
    // The flags are set before the function record is made, so the record is created with
    // exceptions already enabled.
    flag_exceptions = 1;
    flag_non_call_exceptions = 0;
    optimization_level = 0;
    create_function_record();
    current_function_record->whole_function_mode = 1;
    current_function_record->declaration =
        make_decl_node(FUNCTION_DECL, id("f"), function_type_of(void_type(), nullptr));
  }
  void TearDown() override
  {
    // Both releases use current_function_record, so the pointer is cleared only after them.
    // Resetting the flags keeps one test's choice from reaching the next.
    free_function_parse_data(current_function_record);
    free_function_compile_data(current_function_record);
    current_function_record = nullptr;
    flag_exceptions = flag_non_call_exceptions = 0;
  }
  static eh_function_state *state() { return current_function_record->eh_state; }
  // Emits a call with no result and no argument bytes. The bare CALL pattern carries no region
  // note; that comes from lower_eh_region_notes or add_note.
  static rtx emit_call(const char *name)
  {
    rtx fn = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, name));
    return emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode, fn, const0_rtx()));
  }
  static rtx emit_set(rtx dest, rtx src)
  {
    return emit_insn_at_end(make_rtx_ee(SET, VOIDmode, dest, src));
  }
  static int note_value(rtx insn)
  {
    rtx note = lookup_insn_note(insn, REG_EH_REGION, nullptr);
    // -100 marks a missing note. It has to be a value that no real note in these tests uses, since
    // 0, -1 and positive region numbers all occur.
    return note ? (int) const_int_value(list_value(note)) : -100;
  }
  static void add_note(rtx insn, int value)
  {
    // The new note goes in front of the existing ones, so notes already on the insn are kept.
    insn_reg_notes(insn) = new_expr_list_node(REG_EH_REGION, make_shared_const_int(value),
                                              insn_reg_notes(insn));
  }
  /* One letter per chain member: b/e region begin/end notes, L label,
     J jump, R resx jump, B barrier, C call, I insn; other notes are
     skipped. */
  static std::string shape()
  {
    std::string s;
    for (rtx x = current_first_insn(); x; x = insn_next(x)) {
      switch (x->code) {
      case CODE_LABEL: s += 'L'; break;
      // RESX is a jump in the chain but gets its own letter, so that the end of a handler can be
      // told from the jump around it.
      case JUMP_INSN: s += insn_pattern(x)->code == RESX ? 'R' : 'J'; break;
      case BARRIER: s += 'B'; break;
      case CALL_INSN: s += 'C'; break;
      case INSN: s += 'I'; break;
      case NOTE:
        if (note_kind(x) == NOTE_INSN_EH_REGION_BEG)
          s += 'b';
        else if (note_kind(x) == NOTE_INSN_EH_REGION_END)
          s += 'e';
        break;
      default: s += '?'; break;
      }
    }
    return s;
  }
  /* A region made by hand (for the removal and table tests). */
  static eh_region *region(int kind, eh_region *outer)
  {
    // The region has to be read between begin and end, because end_eh_region makes the enclosing
    // region current again. Setting outer by hand does not move the region in the tree: the
    // sibling and inner links still show it where it was made, and the tests that need them relink
    // it.
    begin_eh_region();
    eh_region *r = state()->current_region;
    r->kind = kind;
    r->outer = outer;
    end_eh_region();
    return r;
  }
  /* A cleanup region around one call; the handler expression is a
     constant, so the handler code is only the register saves. */
  static rtx cleanup_around_call(void)
  {
    begin_eh_region();
    rtx call = emit_call("g");
    end_cleanup_region(make_int_constant(0, 0));
    return call;
  }
};

// Numbers follow the order of the begin calls, while a new region is put at the front of its
// parent's inner list. That is why the third region comes before the second among the siblings.
TEST_F(ExceptTest, RegionsNestAndSiblingsStandInReverseOrder)
{
  begin_eh_region();
  eh_region *outer = state()->current_region;
  begin_eh_region();
  eh_region *inner = state()->current_region;
  end_fixup_region(nullptr);
  begin_eh_region();
  eh_region *third = state()->current_region;
  end_fixup_region(nullptr);
  end_fixup_region(nullptr);
  EXPECT_EQ(outer->number, 1);
  EXPECT_EQ(inner->number, 2);
  EXPECT_EQ(third->number, 3);
  EXPECT_EQ(state()->region_tree_root, outer);
  EXPECT_EQ(outer->first_inner, third);
  EXPECT_EQ(third->next_sibling, inner);
  EXPECT_EQ(inner->outer, outer);
  EXPECT_EQ(state()->current_region, nullptr);
  EXPECT_EQ(shape(), "bbebee");
}

TEST_F(ExceptTest, CleanupRegionLaysOutHandlerAndResume)
{
  cleanup_around_call();
  /* begin, call, end, jump around and its barrier, handler label, the two saves, the two
     restores, resx, barrier, around label. */
  EXPECT_EQ(shape(), "bCeJBLIIIIRBL");
  eh_region *r = state()->region_tree_root;
  EXPECT_EQ(r->kind, EH_REGION_CLEANUP);
  EXPECT_NE(r->handler_label, nullptr);
  // The resume marker carries the number of its own region, which ties the RESX back to the
  // cleanup it ends.
  EXPECT_EQ(rtx_int_op(insn_pattern(r->resume_marker), 0), 1);
}

// With exceptions off, the begin and end calls make neither notes nor regions, so callers need no
// test of their own and the call is all that remains.
TEST_F(ExceptTest, WithoutExceptionsNothingIsEmitted)
{
  flag_exceptions = 0;
  begin_eh_region();
  emit_call("g");
  end_cleanup_region(make_int_constant(0, 0));
  EXPECT_EQ(shape(), "C");
  EXPECT_EQ(state()->region_tree_root, nullptr);
}

// A single type is wrapped into a one-element TREE_LIST, and a null type stays null and means
// catch everything. Later code can then treat every typed clause as a list.
TEST_F(ExceptTest, CatchClauseGivenOneTypeRecordsAList)
{
  begin_eh_region();
  emit_call("g");
  begin_catch_clauses();
  tree type = int_type();
  begin_catch_clause(type);
  eh_region *c = state()->current_region;
  end_catch_clause();
  begin_catch_clause(nullptr);
  eh_region *all = state()->current_region;
  end_catch_clause();
  end_catch_clauses();
  ASSERT_NE(c->u.catch_.caught_types, nullptr);
  EXPECT_EQ(c->u.catch_.caught_types->code, TREE_LIST);
  EXPECT_EQ(c->u.catch_.caught_types->list.value, type);
  EXPECT_EQ(c->u.catch_.caught_types->chain, nullptr);
  EXPECT_EQ(all->u.catch_.caught_types, nullptr);
  // The try and its catches are siblings, newest first: the catch-all (3), the int clause (2),
  // then the try (1), hence two steps from the root. The try's own links keep the clauses in
  // source order instead.
  eh_region *t = state()->region_tree_root->next_sibling->next_sibling;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, EH_REGION_TRY);
  EXPECT_EQ(t->u.try_.first_catch, c);
  EXPECT_EQ(t->u.try_.last_catch, all);
  EXPECT_EQ(state()->current_try, nullptr);
}

// The innermost region, number 2, wins for the first call. The load gets no note because only
// calls throw here, a note that is already present is left alone, and a call outside any region
// gets none. The begin and end notes are gone afterwards.
TEST_F(ExceptTest, NotesBecomeRegionNotesOnThrowingInsns)
{
  begin_eh_region();
  begin_eh_region();
  rtx call = emit_call("g");
  rtx set = emit_set(gen_reg_rtx(DImode), make_mem_rtx(DImode, gen_reg_rtx(DImode)));
  rtx kept = emit_call("h");
  add_note(kept, -1);
  end_cleanup_region(make_int_constant(0, 0));
  end_cleanup_region(make_int_constant(1, 0));
  rtx outside = emit_call("k");
  lower_eh_region_notes();
  EXPECT_EQ(note_value(call), 2);
  EXPECT_EQ(note_value(set), -100);
  EXPECT_EQ(note_value(kept), -1);
  EXPECT_EQ(note_value(outside), -100);
  EXPECT_EQ(shape().find_first_of("be"), std::string::npos);
}

// With non-call exceptions a load through a pseudo register may fault, so it gets region 1 like a
// call would. A copy between registers cannot fault and stays without a note.
TEST_F(ExceptTest, FaultingInsnGetsANoteUnderNonCallExceptions)
{
  flag_non_call_exceptions = 1;
  begin_eh_region();
  rtx load = emit_set(gen_reg_rtx(DImode), make_mem_rtx(DImode, gen_reg_rtx(DImode)));
  rtx copy = emit_set(gen_reg_rtx(DImode), gen_reg_rtx(DImode));
  end_cleanup_region(make_int_constant(0, 0));
  lower_eh_region_notes();
  EXPECT_EQ(note_value(load), 1);
  EXPECT_EQ(note_value(copy), -100);
}

// The regions are the cleanup (1), the try (2) and the catch (3). A throw from the body of a catch
// is no longer covered by its own try, so the call inside belongs to region 1.
TEST_F(ExceptTest, CatchRegionAttributesItsInsnsToTheEnclosingRegion)
{
  begin_eh_region();
  begin_eh_region();
  emit_call("g");
  begin_catch_clauses();
  begin_catch_clause(nullptr);
  rtx in_catch = emit_call("h");
  end_catch_clause();
  end_catch_clauses();
  end_cleanup_region(make_int_constant(0, 0));
  lower_eh_region_notes();
  EXPECT_EQ(note_value(in_catch), 1);
}

TEST_F(ExceptTest, UnbalancedRegionNotesAreAnInternalError)
{
  // The missing end leaves a begin note unmatched when the lowering walks the chain. The death
  // test runs that abort in a child process.
  begin_eh_region();
  emit_call("g");
  EXPECT_DEATH(lower_eh_region_notes(), "except");
}

TEST_F(ExceptTest, FixupRegionIsResolvedToTheCleanupsOuterRegion)
{
  // The same tree node must be passed to both end calls, because the fixup finds the cleanup
  // region it belongs to through this expression.
  tree cleanup = make_int_constant(7, 0);
  begin_eh_region();
  begin_eh_region();
  emit_call("g");
  end_cleanup_region(cleanup);
  // Region 3, the fixup, stands for code that runs as part of leaving the cleanup's region 2. A
  // throw from it must not enter that cleanup again, so it resolves to region 1, the one outside
  // region 2.
  begin_eh_region();
  rtx in_fixup = emit_call("h");
  end_fixup_region(cleanup);
  end_cleanup_region(make_int_constant(0, 0));
  lower_eh_region_notes();
  EXPECT_EQ(note_value(in_fixup), 1);
  for (int i = 1; i <= state()->highest_region_number; i++) {
    eh_region *r = state()->region_by_number[i];
    // Entries may be null, or lead to an outer region that took over the number of a removed one.
    // Comparing the numbers skips such aliases.
    if (r && r->number == i)
      EXPECT_NE(r->kind, EH_REGION_FIXUP);
  }
}

// A cleanup runs and then resumes the exception, so the call can both reach a handler here and
// leave the function. One handler label is reachable, that of the single region.
TEST_F(ExceptTest, CleanupCallThrowsLocallyAndOutward)
{
  rtx call = cleanup_around_call();
  lower_eh_region_notes();
  EXPECT_TRUE(insn_can_throw_locally(call));
  EXPECT_TRUE(insn_can_throw_outward(call));
  rtx labels = reachable_handler_labels(call);
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(list_value(labels), state()->region_tree_root->handler_label);
  EXPECT_EQ(list_next(labels), nullptr);
  EXPECT_FALSE(function_never_throws());
}

// An exception stops at the must-not-throw region: no handler in the function receives it and it
// does not travel on to the caller, so both queries are false.
TEST_F(ExceptTest, MustNotThrowBlocksTheCall)
{
  begin_eh_region();
  rtx call = emit_call("g");
  end_must_not_throw_region(make_int_constant(0, 0));
  lower_eh_region_notes();
  EXPECT_FALSE(insn_can_throw_locally(call));
  EXPECT_FALSE(insn_can_throw_outward(call));
  EXPECT_TRUE(function_never_throws());
}

TEST_F(ExceptTest, NoteOfValueZeroNeverThrows)
{
  // These notes are put on by hand, without lowering. A region value of 0 declares that the call
  // does not throw, whereas a call with no note and no region may still throw, but only out of the
  // function.
  rtx call = emit_call("g");
  add_note(call, 0);
  EXPECT_FALSE(insn_can_throw_locally(call));
  EXPECT_FALSE(insn_can_throw_outward(call));
  rtx plain = emit_call("h");
  EXPECT_TRUE(insn_can_throw_outward(plain));
  EXPECT_FALSE(insn_can_throw_locally(plain));
}

TEST_F(ExceptTest, WithoutExceptionsTheFunctionNeverThrows)
{
  emit_call("g");
  flag_exceptions = 0;
  EXPECT_TRUE(function_never_throws());
  flag_exceptions = 1;
  EXPECT_FALSE(function_never_throws());
}

TEST_F(ExceptTest, RemovedRegionNumbersResolveOutward)
{
  eh_region *r1 = region(EH_REGION_CLEANUP, nullptr);
  eh_region *r2 = region(EH_REGION_CLEANUP, r1);
  eh_region *r3 = region(EH_REGION_CLEANUP, r1);
  eh_region *r4 = region(EH_REGION_CLEANUP, r2);
  /* Relink by hand: 2 inside 1, 4 inside 2. */
  state()->region_tree_root = r1;
  r1->next_sibling = nullptr;
  r1->first_inner = r2;
  r2->next_sibling = nullptr;
  r2->first_inner = r4;
  r4->next_sibling = nullptr;
  // Regions are numbered from 1, so four of them need five entries. Entry 3 stays null, like a
  // region that is not in the tree.
  state()->region_by_number = (eh_region **) calloc(5, sizeof(eh_region *));
  state()->region_by_number[1] = r1;
  state()->region_by_number[2] = r2;
  state()->region_by_number[4] = r4;
  // Removing 4 hands its number to the region around it, 2. Removing 2 then has to move both
  // entries, 2 and 4, to region 1, so that a note still carrying the number 4 finds a live region
  // and not the removed one.
  remove_eh_handler(r4);
  EXPECT_EQ(state()->region_by_number[4], r2);
  EXPECT_EQ(r2->first_inner, nullptr);
  remove_eh_handler(r2);
  EXPECT_EQ(state()->region_by_number[2], r1);
  EXPECT_EQ(state()->region_by_number[4], r1);
  EXPECT_EQ(r1->first_inner, nullptr);
  /* Region 3 was made but is not in the tree any more: free it here. */
  free(r3);
}

TEST_F(ExceptTest, RemovingTheLastCatchRemovesTheTry)
{
  begin_eh_region();
  emit_call("g");
  begin_catch_clauses();
  begin_catch_clause(nullptr);
  end_catch_clause();
  end_catch_clauses();
  // remove_eh_handler updates region_by_number, so the array has to be built first. The try is
  // number 1 and its only catch number 2.
  build_eh_region_array();
  eh_region *c = state()->region_by_number[2];
  ASSERT_EQ(c->kind, EH_REGION_CATCH);
  remove_eh_handler(c);
  EXPECT_EQ(state()->region_tree_root, nullptr);
  // A try without clauses handles nothing, so it goes together with its last catch. It has no
  // outer region to take over its number, which leaves the entry null.
  EXPECT_EQ(state()->region_by_number[1], nullptr);
}

TEST_F(ExceptTest, DeletingACleanupHandlerLabelRemovesItsRegion)
{
  cleanup_around_call();
  lower_eh_region_notes();
  // The collecting step sets in_struct on each handler label, the mark by which later passes
  // recognize that the label is still needed by a region.
  collect_eh_handler_labels();
  // The label is fetched before the removal, since afterwards the root is null and there is no
  // region to ask.
  rtx label = state()->region_tree_root->handler_label;
  EXPECT_TRUE(label->in_struct);
  forget_handler_at_label(label);
  EXPECT_EQ(state()->region_tree_root, nullptr);
  EXPECT_FALSE(label->in_struct);
}

TEST_F(ExceptTest, UnreachableRegionIsRemoved)
{
  rtx call = cleanup_around_call();
  eh_region *r = state()->region_tree_root;
  /* Delete the handler code and the resume marker from the chain. */
  rtx handler = r->handler_label;
  // The successor is read before remove_insn takes the current insn out of the chain. With both
  // the handler label and the resume marker gone, nothing can enter or leave the handler, and the
  // lowering drops the region.
  for (rtx x = insn_next(call); x;) {
    rtx next = insn_next(x);
    if (x == handler || x == r->resume_marker)
      remove_insn(x);
    x = next;
  }
  lower_eh_region_notes();
  EXPECT_EQ(state()->region_tree_root, nullptr);
  EXPECT_FALSE(insn_can_throw_locally(call));
}

// One encoding and its bytes; the value is converted to unsigned for the uleb128 cases.
struct leb_case {
  int32_t value;
  bool is_signed;
  std::vector<unsigned> bytes;
};

// Each byte holds seven bits, low ones first, with 0x80 set when more follow: 300 is 0x2C with the
// mark, so 0xAC, and then 2. In the signed form bit 6 of the last byte is the sign. So 64 needs a
// further zero byte to stay positive, while -64 fits into 0x40 alone.
TEST_F(ExceptTest, Leb128Encodings)
{
  const leb_case cases[] = {
    {300, false, {0xAC, 0x02}}, {0, false, {0x00}},   {127, false, {0x7F}},
    {128, false, {0x80, 0x01}}, {-2, true, {0x7E}},   {64, true, {0xC0, 0x00}},
    {63, true, {0x3F}},         {-64, true, {0x40}},  {-65, true, {0xBF, 0x7F}},
  };
  for (const leb_case &c : cases) {
    // The array starts with room for one byte, so two-byte values make it grow. The append
    // functions take its address because growing may move it.
    growable_array *a = growable_array_create(1, 1, "test");
    if (c.is_signed)
      append_sleb128_bytes(&a, c.value);
    else
      append_uleb128_bytes(&a, (uint32_t) c.value);
    std::vector<unsigned> got;
    for (uint64_t i = 0; i < a->in_use; i++)
      got.push_back(*(unsigned char *) growable_array_at(a, i));
    EXPECT_EQ(got, c.bytes) << c.value;
    free(a);
  }
}

// Results are of two kinds. A positive one is a 1-based offset into the action table; the others
// are codes: -1 for no region, 0 for cleanups only, and -2 for must-not-throw. The exception
// specification makes one record of two bytes, filter and displacement, at offset 1.
TEST_F(ExceptTest, ActionChainsOfCleanupsAndSharedRecords)
{
  eh_region *outer = region(EH_REGION_CLEANUP, nullptr);
  eh_region *inner = region(EH_REGION_CLEANUP, outer);
  eh_region *mnt = region(EH_REGION_MUST_NOT_THROW, nullptr);
  eh_region *spec = region(EH_REGION_ALLOWED, inner);
  spec->u.allowed.spec_filter = -1;
  state()->action_table = growable_array_create(64, 1, "action_record_data");
  open_hash_table *h = new_action_record_table();
  EXPECT_EQ(collect_one_action_chain(h, nullptr), -1);
  EXPECT_EQ(collect_one_action_chain(h, outer), 0);
  EXPECT_EQ(collect_one_action_chain(h, inner), 0);
  EXPECT_EQ(collect_one_action_chain(h, mnt), -2);
  int first = collect_one_action_chain(h, spec);
  EXPECT_EQ(first, 1);
  // The second request finds the same filter and successor in the hash table, so it returns the
  // old offset and the table does not grow.
  EXPECT_EQ(collect_one_action_chain(h, spec), first);
  EXPECT_EQ(state()->action_table->in_use, 2u);
  /* A record whose next is the first: displacement back to it. */
  int second = action_record_offset(h, 2, first);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(*(unsigned char *) growable_array_at(state()->action_table, 2), 2);
  /* Back from just after the filter (byte 4, 1-based) to byte 1: -3. */
  EXPECT_EQ(*(unsigned char *) growable_array_at(state()->action_table, 3), 0x7D);
  open_hash_destroy(h);
  /* The hand-made regions are not linked into one tree: free them here. */
  state()->region_tree_root = nullptr;
  free(outer); free(inner); free(mnt); free(spec);
}

TEST_F(ExceptTest, EhReturnDataRegisters)
{
  // Index 0 and 1 have a data register; any other index tried here gives -1.
  struct { int64_t arg; int64_t expected; } cases[] = {{0, 0}, {1, 1}, {2, -1}, {-1, -1}};
  for (auto &c : cases) {
    // A tree constant has two words, so a negative argument needs its high word filled with the
    // sign.
    tree args = cons_list_node(nullptr, make_int_constant((uint64_t) c.arg, c.arg < 0 ? -1 : 0),
                               nullptr);
    rtx x = expand_eh_return_data_regno(args);
    EXPECT_EQ(const_int_value(x), c.expected) << c.arg;
  }
}

// The offsets must match the structure that the sjlj unwinder's runtime reads. The data area takes
// the 32 bytes from 16 to 48, and the jump buffer takes the last 24, from 64 to 88.
TEST_F(ExceptTest, ContextTypeLayout)
{
  tree t = sjlj_function_context_type;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(type_size_bytes_int(t), 88);
  EXPECT_EQ(t->typ.align, 64u);
  EXPECT_EQ(sjlj_call_site_offset, 8);
  EXPECT_EQ(sjlj_data_offset, 16);
  EXPECT_EQ(sjlj_personality_offset, 48);
  EXPECT_EQ(sjlj_lsda_offset, 56);
  EXPECT_EQ(sjlj_jbuf_offset, 64);
}

/* The text written into the assembler stream by FN. */
static std::string captured_asm(void (*fn)(void))
{
  FILE *saved = assembler_stream;
  char *text = nullptr;
  size_t size = 0;
  assembler_stream = open_memstream(&text, &size);
  fn();
  // open_memstream makes the buffer and size valid only after a flush or close, so the stream is
  // closed before they are read. The buffer then belongs to the caller and is freed once copied.
  fclose(assembler_stream);
  assembler_stream = saved;
  std::string s(text, size);
  free(text);
  return s;
}

TEST_F(ExceptTest, LsdaOfOneCleanupAroundACall)
{
  state()->action_table = growable_array_create(64, 1, "action_record_data");
  // Call-site numbers continue from one function to the next through this base, so it is fixed to
  // 1 here. The first site then gets number 1, and writing the table of one entry moves the base
  // to 2.
  sjlj_call_site_base = 1;
  EXPECT_EQ(append_call_site(make_shared_const_int(0), 0), 1);
  current_function_record->eh_lsda_needed = 1;
  // The label number is read before writing, which uses it and then increments it.
  int n = lsda_label_number;
  std::string text = captured_asm(write_function_exception_table);
  std::string label = "LLSDA" + std::to_string(n) + ":\n";
  size_t at = text.find(label);
  ASSERT_NE(at, std::string::npos) << text;
  /* The two formats (omit), the call-site format, the table length 2,
     then dispatch index 0 and action 0; no action or type table. */
  std::string body = text.substr(at + label.size());
  const char expected[] = "\t.byte\t0xff\n\t.byte\t0xff\n\t.byte\t0x3\n\t.byte\t0x2\n"
                          "\t.byte\t0x0\n\t.byte\t0x0\n";
  // The size of the array includes the closing null character, hence the - 1. The search after
  // that point makes sure no further byte follows the call-site table.
  EXPECT_EQ(body.substr(0, sizeof expected - 1), expected) << text;
  EXPECT_EQ(body.find(".byte", sizeof expected - 1), std::string::npos) << text;
  EXPECT_EQ(lsda_label_number, n + 1);
  EXPECT_EQ(sjlj_call_site_base, 2);
}

TEST_F(ExceptTest, NoLsdaWithoutTheNeededFlag)
{
  // The record starts without the needed flag, so the writer returns with no output, not even a
  // label.
  EXPECT_EQ(captured_asm(write_function_exception_table), "");
}

}  // namespace

namespace {

/* The whole lowering on a small function: a call inside a cleanup region
   and a call outside any region. */
TEST_F(ExceptTest, LoweringBuildsTheContextAndTheDispatch)
{
  // The lowering needs both anchors: this note marks where the function body begins, for the
  // registration, and the unregister point set after the last call marks where the context is
  // taken off again.
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  rtx inside = cleanup_around_call();
  rtx outside = emit_call("k");
  set_context_unregister_point(current_last_insn());
  // This step comes first because the call sites are worked out from the region notes that it puts
  // on the calls.
  lower_eh_region_notes();
  lower_exception_handling();
  eh_function_state *s = state();
  ASSERT_NE(s->context_slot, nullptr);
  EXPECT_TRUE(s->landing_pads_built);
  EXPECT_TRUE(current_function_record->eh_lsda_needed);
  // The call outside any region needs no table entry; it is marked by the stored value -1. Stored
  // numbers are 1-based, so entry 0 belongs to the call that stores 1.
  ASSERT_EQ(s->call_site_count, 1);
  EXPECT_EQ(const_int_value(s->call_sites[0].landing_pad), 0);
  EXPECT_EQ(s->call_sites[0].action, 0);
  /* The store before each call: call site 1 inside, -1 outside. */
  auto stored_before = [](rtx call) -> int64_t {
    // The walk goes back to the previous call at most and takes the nearest constant stored into
    // memory, so a store meant for an earlier call is not credited to this one.
    for (rtx x = insn_prev(call); x && x->code != CALL_INSN; x = insn_prev(x))
      if (x->code == INSN && insn_pattern(x)->code == SET
          && rtx_op(insn_pattern(x), 0)->code == MEM
          && rtx_op(insn_pattern(x), 1)->code == CONST_INT)
        return const_int_value(rtx_op(insn_pattern(x), 1));
    return -100;
  };
  EXPECT_EQ(stored_before(inside), 1);
  EXPECT_EQ(stored_before(outside), -1);
  /* Registration, unregistration and the resume call. */
  int registers = 0, unregisters = 0, resumes = 0;
  for (rtx x = current_first_insn(); x; x = insn_next(x)) {
    if (x->code != CALL_INSN)
      continue;
    // The CALL may be wrapped in a SET when the result is used, or be the first element of a
    // PARALLEL. Both are unwrapped before the target is read, and calls not made through a symbol
    // are skipped.
    rtx call = insn_pattern(x)->code == SET ? rtx_op(insn_pattern(x), 1) : insn_pattern(x);
    if (call->code == PARALLEL)
      call = rtx_vec_elt(call, 0, 0);
    rtx target = rtx_op(rtx_op(call, 0), 0);
    if (target->code != SYMBOL_REF)
      continue;
    std::string name = symbol_name(target);
    registers += name == "_Unwind_SjLj_Register";
    unregisters += name == "_Unwind_SjLj_Unregister";
    resumes += name == "_Unwind_SjLj_Resume";
  }
  EXPECT_EQ(registers, 1);
  EXPECT_EQ(unregisters, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_NE(s->region_tree_root->landing_pad, nullptr);
}

// Without regions there is nothing to dispatch, so neither the context nor any call-site store is
// made, even though the function contains a call that may throw.
TEST_F(ExceptTest, LoweringWithoutRegionsChangesNothing)
{
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_call("g");
  std::string before = shape();
  lower_eh_region_notes();
  lower_exception_handling();
  EXPECT_EQ(shape(), before);
  EXPECT_EQ(state()->context_slot, nullptr);
}

}  // namespace

namespace {

// Plain regions are silently ignored with exceptions off, but a catch clause comes from the user's
// source, so it is reported and compilation stops. The exit happens in a child process.
TEST_F(ExceptTest, CatchClausesWithoutExceptionsAreAnError)
{
  flag_exceptions = 0;
  EXPECT_EXIT(begin_catch_clauses(), ::testing::ExitedWithCode(1),
              "exception handling disabled, use -fexceptions to enable");
}

TEST_F(ExceptTest, EhReturnDataRegnoNeedsAConstant)
{
  // A variable has no value at compile time, and the register has to be chosen then.
  tree v = make_decl_node(VAR_DECL, id("v"), int_type());
  EXPECT_EXIT(expand_eh_return_data_regno(cons_list_node(nullptr, v, nullptr)),
              ::testing::ExitedWithCode(1),
              "argument of `__builtin_eh_return_regno' must be constant");
}

}  // namespace

namespace {

/* The values stored into the call-site field, in chain order. */
static std::vector<int64_t> call_site_stores(void)
{
  std::vector<int64_t> values;
  int offset = sjlj_call_site_offset;
  for (rtx x = current_first_insn(); x; x = insn_next(x)) {
    if (x->code != INSN || insn_pattern(x)->code != SET)
      continue;
    rtx dest = rtx_op(insn_pattern(x), 0), src = rtx_op(insn_pattern(x), 1);
    if (dest->code != MEM || src->code != CONST_INT || mem_address(dest)->code != PLUS)
      continue;
    rtx slot = current_function_record->eh_state->context_slot;
    // The field is recognized by address: its constant offset must equal that of the context slot
    // plus the offset of the call-site field. With the slot at -88 and the field at 8, stores to
    // -80 count. The slot must already exist, so this is for use after lower_exception_handling.
    if (const_int_value(rtx_op(mem_address(dest), 1))
        == const_int_value(rtx_op(mem_address(slot), 1)) + offset)
      values.push_back(const_int_value(src));
  }
  return values;
}

// A store is left out when the same value is known to be in place, and a label ends that
// knowledge. The -1 before k is needed although -1 was also stored last in chain order: on the
// normal path control jumps over the handler and arrives with 1 still in the field.
TEST_F(ExceptTest, ConsecutiveCallsOfOneCallSiteShareAStore)
{
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  begin_eh_region();
  emit_call("g");
  emit_call("h");
  end_cleanup_region(make_int_constant(0, 0));
  emit_call("k");
  emit_call("m");
  set_context_unregister_point(current_last_insn());
  lower_eh_region_notes();
  lower_exception_handling();
  /* 1 before g (h shares it), then, in the handler, -1 before the resume
     call, then -1 before k (a label came between; m shares it). */
  EXPECT_EQ(call_site_stores(), (std::vector<int64_t>{1, -1, -1}));
}

// Siblings are listed newest first, so the call sites are numbered against source order: the first
// call is in region 1 and stores 2. The last region needs no test, because dispatch reaches it
// when no earlier comparison matches.
TEST_F(ExceptTest, TwoReachableRegionsDispatchOnTheSecondIndexOnly)
{
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  rtx first = cleanup_around_call();
  rtx second = cleanup_around_call();
  set_context_unregister_point(current_last_insn());
  lower_eh_region_notes();
  lower_exception_handling();
  eh_function_state *s = state();
  EXPECT_EQ(note_value(first), 1);
  EXPECT_EQ(note_value(second), 2);
  /* Region 2 is met first: call site 1, dispatch index 0. */
  ASSERT_EQ(s->call_site_count, 2);
  EXPECT_EQ(const_int_value(s->call_sites[0].landing_pad), 0);
  EXPECT_EQ(const_int_value(s->call_sites[1].landing_pad), 1);
  std::vector<int64_t> stores = call_site_stores();
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores[0], 2);
  /* The dispatch compares the call-site value with 1 only, jumping to
     region 1's handler, and falls through into region 2's. */
  int compares = 0;
  for (rtx x = current_first_insn(); x; x = insn_next(x))
    if (x->code == JUMP_INSN && jump_label(x) == s->region_by_number[1]->post_landing_pad)
      compares++;
  EXPECT_EQ(compares, 1);
}

TEST_F(ExceptTest, LsdaCommentsUnderAnnotation)
{
  state()->action_table = growable_array_create(64, 1, "action_record_data");
  sjlj_call_site_base = 1;
  append_call_site(make_shared_const_int(0), 0);
  current_function_record->eh_lsda_needed = 1;
  asm_annotation_flag = 1;
  std::string text = captured_asm(write_function_exception_table);
  // The flag is global and TearDown does not touch it, so it is switched off right after the
  // capture, before a failing check could matter.
  asm_annotation_flag = 0;
  EXPECT_NE(text.find("\t.byte\t0xff\t # @LPStart format (omit)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t.byte\t0x3\t # call-site format (udata4)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t.byte\t0x2\t # uleb128 0x2; Call-site table length\n"),
            std::string::npos) << text;
  EXPECT_NE(text.find("\t.byte\t0x0\t # uleb128 0x0; region 0 landing pad\n"),
            std::string::npos) << text;
}

}  // namespace

namespace {

// Follows one try through the whole lowering. The try is region 1, the int clause 2 and the
// catch-all 3; filters, action records and the jumps in the dispatch code must agree with each
// other for the right clause to run.
TEST_F(ExceptTest, TryWithTypedAndCatchAllClausesLowersToFilterTests)
{
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  begin_eh_region();
  rtx call = emit_call("g");
  begin_catch_clauses();
  begin_catch_clause(int_type());
  emit_call("h");
  end_catch_clause();
  begin_catch_clause(nullptr);
  end_catch_clause();
  end_catch_clauses();
  set_context_unregister_point(current_last_insn());
  lower_eh_region_notes();
  lower_exception_handling();
  eh_function_state *s = state();
  EXPECT_EQ(note_value(call), 1);
  /* Filters from the highest region down: the catch-all 1, int 2. */
  ASSERT_EQ(s->type_table->in_use, 2u);
  EXPECT_EQ(*(tree *) growable_array_at(s->type_table, 0), nullptr);
  EXPECT_EQ(*(tree *) growable_array_at(s->type_table, 1), int_type());
  /* Actions: (1, none) at 1, then (2, back to 1) at 3. */
  std::vector<unsigned> actions;
  for (uint64_t i = 0; i < s->action_table->in_use; i++)
    actions.push_back(*(unsigned char *) growable_array_at(s->action_table, i));
  EXPECT_EQ(actions, (std::vector<unsigned>{1, 0, 2, 0x7D}));
  ASSERT_EQ(s->call_site_count, 1);
  // The call points at offset 3, the record with filter 2, so int is tried first and its
  // displacement then leads back to the catch-all at offset 1. Source order of the clauses is
  // preserved although the records were made in reverse.
  EXPECT_EQ(s->call_sites[0].action, 3);
  /* The try's post-landing pad tests the filter for int and otherwise
     jumps to the catch-all (which the graph clean-up may forward to the
     continue label, the catch-all being empty). */
  eh_region *t = s->region_by_number[1];
  ASSERT_EQ(t->kind, EH_REGION_TRY);
  rtx int_handler = t->u.try_.first_catch->handler_label;
  rtx all_handler = t->u.try_.last_catch->handler_label;
  int to_int = 0, to_all = 0;
  // The scan ends at the int handler so that jumps in the handlers themselves are not counted as
  // part of the filter tests.
  for (rtx x = t->post_landing_pad; x && x != int_handler; x = insn_next(x))
    if (x->code == JUMP_INSN) {
      to_int += jump_label(x) == int_handler;
      to_all += jump_label(x) == all_handler || jump_label(x) == t->u.try_.continue_label;
    }
  EXPECT_EQ(to_int, 1);
  EXPECT_EQ(to_all, 1);
  /* With type data the LSDA has the 8-byte absolute type table. */
  std::string text = captured_asm(write_function_exception_table);
  EXPECT_NE(text.find("\t.byte\t0x0\n"), std::string::npos) << text;
  EXPECT_NE(text.find(".align 8\n"), std::string::npos) << text;
}

}  // namespace
