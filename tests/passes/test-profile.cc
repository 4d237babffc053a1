/* Tests of arc profiling: the number codec of the profile files, string
   records, the spanning tree of uncounted arcs, the .bbg record of a
   function, counts solved from the measured arcs with their branch
   probabilities, and the fake edges after calls. */
#include "tests/passes/cfg-cleanup-env.h"
#include "tests/passes/cfg-fixture.h"
#include "expand/expand.h"

#include <string>
#include <vector>

namespace {

// Checks arc profiling from single numbers up to whole functions. The codec is compared with
// literal bytes first, and le32 then uses that same codec to build the expected records. tree_run
// supplies the edge list and edge aux areas that the spanning tree and the solver share, so it
// must be made after the graph and die before it. ProfileFunction works through the global
// profile_state: a test builds a graph, supplies counts for the arcs off the tree, and solve()
// derives the remaining counts and the probabilities from them.
typedef std::vector<unsigned char> bytes;

bytes stream_bytes(memory_stream &m)
{
  std::string text = memory_stream_text(m);
  // The characters are copied into unsigned bytes, so values above 0x7f compare equal to the
  // literals in the tests.
  return bytes(text.begin(), text.end());
}

// Encodes each value in four bytes; one that does not fit fails the calling test through the check
// inside the loop.
bytes le32(std::initializer_list<int64_t> values)
{
  bytes out;
  unsigned char b[4];
  for (int64_t v : values) {
    EXPECT_EQ(store_profile_number(v, b, 4), 0);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

struct codec_case {
  int64_t value;
  int width;
  bytes expect;
};

TEST(ProfileNumbers, StoreAndFetchRoundTrip)
{
  // Numbers are stored as sign and magnitude, low byte first, with the sign in the top bit of the
  // last byte. So 300 = 0x12c gives 2c 01 00 00, and -1 gives 01 00 00 80 rather than four bytes
  // of ff. INT64_MIN has magnitude 2^63, which fills the eighth byte, so its sign needs a wider
  // field.
  const codec_case cases[] = {
      {1, 4, {0x01, 0, 0, 0}},
      {300, 4, {0x2c, 0x01, 0, 0}},
      {-1, 4, {0x01, 0, 0, 0x80}},
      {-2, 4, {0x02, 0, 0, 0x80}},
      {0, 2, {0, 0}},
      {0x7fffffff, 4, {0xff, 0xff, 0xff, 0x7f}},
      {-0x7fffffff, 4, {0xff, 0xff, 0xff, 0xff}},
      {INT64_MAX, 8, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}},
      {-5, 10, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {INT64_MIN, 10, {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0x80}},
  };
  for (const codec_case &c : cases) {
    unsigned char buffer[10];
    ASSERT_EQ(store_profile_number(c.value, buffer, c.width), 0) << c.value;
    EXPECT_EQ(bytes(buffer, buffer + c.width), c.expect) << c.value;
    // The starting value differs from every case, so a fetch that reports success without storing
    // anything is caught.
    int64_t back = 12345;
    ASSERT_EQ(fetch_profile_number(buffer, c.width, &back), 0) << c.value;
    EXPECT_EQ(back, c.value);
  }
}

TEST(ProfileNumbers, RefusesWhatDoesNotFit)
{
  unsigned char buffer[10];
  // Four bytes leave 31 bits for the magnitude, so 2^31 is refused with either sign, unlike in
  // two's complement. By the same rule one byte ends at 127, eight bytes cannot hold INT64_MIN,
  // and a width of 0 has no room at all.
  EXPECT_NE(store_profile_number(0x80000000LL, buffer, 4), 0);
  EXPECT_NE(store_profile_number(-0x80000000LL, buffer, 4), 0);
  EXPECT_NE(store_profile_number(128, buffer, 1), 0);
  EXPECT_EQ(store_profile_number(127, buffer, 1), 0);
  EXPECT_NE(store_profile_number(INT64_MIN, buffer, 8), 0);
  EXPECT_NE(store_profile_number(1, buffer, 0), 0);
  /* A high byte beyond the eighth makes the read fail. */
  const unsigned char wide[10] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  int64_t value = 77;
  EXPECT_NE(fetch_profile_number(wide, 10, &value), 0);
  // A failed fetch leaves the caller's variable as it was.
  EXPECT_EQ(value, 77);
}

TEST(ProfileNumbers, NegativeZeroReadsAsZero)
{
  // Just the sign bit is set here; the magnitude is 0, and negating it gives plain zero.
  const unsigned char minus_zero[8] = {0, 0, 0, 0, 0, 0, 0, 0x80};
  int64_t value = 9;
  ASSERT_EQ(fetch_profile_number(minus_zero, 8, &value), 0);
  EXPECT_EQ(value, 0);
}

TEST(ProfileNumbers, StreamsRefuseWideNumbersAndShortReads)
{
  FILE *f = tmpfile();
  ASSERT_TRUE(f);
  // A width of 11 is refused before anything is written, as the unchanged file position shows.
  EXPECT_NE(write_profile_number(1, f, 11), 0);
  EXPECT_EQ(ftell(f), 0);
  ASSERT_EQ(write_profile_number(-300, f, 8), 0);
  ASSERT_EQ(write_profile_number(7, f, 3), 0);
  // 8 + 3 bytes were written; after the read of 8 below, three remain for the short read.
  EXPECT_EQ(ftell(f), 11);
  rewind(f);
  int64_t value = 5;
  // The refused width uses up no input either, so the next read still starts at the first number.
  EXPECT_NE(read_profile_number(&value, f, 11), 0);
  EXPECT_EQ(ftell(f), 0);
  EXPECT_EQ(value, 5);
  ASSERT_EQ(read_profile_number(&value, f, 8), 0);
  EXPECT_EQ(value, -300);
  /* Three bytes left: a read of four is short and changes nothing. */
  EXPECT_NE(read_profile_number(&value, f, 4), 0);
  EXPECT_EQ(value, -300);
  EXPECT_TRUE(feof(f));
  fclose(f);
}

TEST(ProfileRecords, StringsArePaddedToFourBytes)
{
  // A record is the marker, the text with its closing zero byte, zero bytes up to a multiple of
  // four, and the marker again. "main" takes 5 bytes and needs 3 more; "abc" takes exactly 4 and
  // needs none; the empty string still takes one byte and needs 3.
  struct {
    const char *text;
    size_t pad;
  } cases[] = {{"main", 3}, {"abc", 0}, {"", 3}, {"ab", 1}};
  for (const auto &c : cases) {
    memory_stream m;
    write_profile_string_record(memory_stream_open(m), c.text, -2);
    bytes expect = le32({-2});
    expect.insert(expect.end(), c.text, c.text + strlen(c.text) + 1);
    expect.insert(expect.end(), c.pad, 0);
    bytes tail = le32({-2});
    expect.insert(expect.end(), tail.begin(), tail.end());
    EXPECT_EQ(stream_bytes(m), expect) << c.text;
    memory_stream_close(m);
  }
}

/* Edge aux areas and an edge list over the current graph, released
   before the graph goes (declare it after the graph). */
struct tree_run {
  edge_list *list;
  // Pass false to mark edges as ignored first and then call build_arc_spanning_tree on the list by
  // hand.
  explicit tree_run(bool build_tree = true)
  {
    list = build_edge_list();
    // The on_tree and ignore marks live in these aux areas, so they must exist before the tree is
    // built or an edge is marked.
    alloc_aux_for_edges(sizeof(arc_profile_info));
    if (build_tree)
      build_arc_spanning_tree(list);
  }
  ~tree_run()
  {
    free_aux_for_edges();
    discard_edge_list(list);
  }
};

// Returns the first matching edge, or null when the blocks are not connected.
edge find(test_cfg &g, int from, int to)
{
  for (edge e = g.block(from)->successors; e; e = e->next_succ)
    if (e->dest_block == g.block(to))
      return e;
  return nullptr;
}

TEST(ProfileTree, OneBlockCountsTheArcIntoTheExit)
{
  test_cfg g(1, {{-1, 0}, {0, -2}});
  tree_run run;
  // Entry and exit count as one group from the start. The entry arc joins block 0 to that group,
  // so the arc to the exit would close a cycle and has to be counted instead.
  EXPECT_TRUE(arc_info(find(g, -1, 0))->on_tree);
  EXPECT_FALSE(arc_info(find(g, 0, -2))->on_tree);
  // Building the tree borrows the block aux fields for its groups and must leave them null again.
  EXPECT_EQ(entry_block->aux, nullptr);
  EXPECT_EQ(g.block(0)->aux, nullptr);
}

TEST(ProfileTree, CriticalAndFakeEdgesGoOnTheTreeFirst)
{
  /* 0 branches to 1 and 2; 1 goes to 2 and has a fake edge to the exit,
     so 0->2 and 1->2 are critical.  The fake edge and the critical ones
     join every block before the entry arc is looked at. */
  test_cfg g(3, {{-1, 0}, {0, 1}, {0, 2}, {1, 2}, {2, -2}});
  add_cfg_edge(g.block(1), exit_block, edge_fake);
  tree_run run;
  // The blocks 0, 1 and 2 and the joined entry and exit make four groups, which three tree arcs
  // connect. The fake edge and the two critical edges are those three, so the remaining arcs are
  // counted.
  struct {
    int from, to;
    bool on_tree;
  } expect[] = {{1, -2, true}, {0, 2, true}, {1, 2, true}, {-1, 0, false},
                {0, 1, false}, {2, -2, false}};
  for (const auto &e : expect)
    EXPECT_EQ((bool) arc_info(find(g, e.from, e.to))->on_tree, e.on_tree)
        << e.from << "->" << e.to;
}

TEST(ProfileTree, IgnoredEdgesStayOffTheTree)
{
  test_cfg g(2, {{-1, 0}, {0, 1}, {1, -2}});
  tree_run run(false);
  // The mark must be set before the tree is built. Three groups need two tree arcs, and with 0->1
  // out of the running both outer arcs are taken.
  arc_info(find(g, 0, 1))->ignore = 1;
  build_arc_spanning_tree(run.list);
  EXPECT_FALSE(arc_info(find(g, 0, 1))->on_tree);
  EXPECT_TRUE(arc_info(find(g, -1, 0))->on_tree);
  EXPECT_TRUE(arc_info(find(g, 1, -2))->on_tree);
}

TEST(ProfileTreeGroups, UnionFindCompressesPaths)
{
  test_cfg g(3, {});
  // A block whose aux points to itself stands for its group, so at first each block is a group of
  // its own.
  for (int i = 0; i < 3; i++)
    g.block(i)->aux = g.block(i);
  // The first block's group is hung under the second's, giving the chain 0 -> 1 -> 2 after both
  // calls. Looking up block 0 then finds 2 and repoints block 0 straight at it.
  union_groups(g.block(0), g.block(1));
  union_groups(g.block(1), g.block(2));
  EXPECT_EQ(find_spanning_group(g.block(0)), g.block(2));
  EXPECT_EQ(g.block(0)->aux, g.block(2));
  // Joining two blocks of the same group is an internal error, so a caller has to compare their
  // groups first.
  EXPECT_DEATH(union_groups(g.block(0), g.block(2)), "Internal compiler error");
  for (int i = 0; i < 3; i++)
    g.block(i)->aux = nullptr;
}

/* Whole functions on real insn chains. */
class ProfileFunction : public CfgEditTest {
protected:
  memory_stream bb, bbg, dump;
  function_record record = {};
  function_record *saved_record = nullptr;
  void SetUp() override
  {
    CfgEditTest::SetUp();
    saved_record = current_function_record;
    current_function_record = &record;
    // The statistics add up over functions, and the tests check exact values, so they start from
    // zero each time.
    memset(&profile_state.stats, 0, sizeof profile_state.stats);
    profile_state.da_stream = nullptr;
    profile_state.skip_next_line_note = 0;
    // Forgetting the last file name makes the first line note of each test write its file name
    // again, even if the test before used the same one.
    free(profile_state.last_bb_file_name);
    profile_state.last_bb_file_name = nullptr;
  }
  void TearDown() override
  {
    flag_test_coverage = flag_branch_probabilities = flag_profile_arcs = 0;
    // These pointers are just cleared, because the memory streams behind them are closed through
    // their owners below. The count stream is a temporary file with no other owner and is closed
    // here.
    profile_state.bb_stream = profile_state.bbg_stream = nullptr;
    if (profile_state.da_stream)
      fclose(profile_state.da_stream);
    profile_state.da_stream = nullptr;
    for (memory_stream *m : {&bb, &bbg, &dump})
      if (m->stream)
        memory_stream_close(*m);
    current_function_record = saved_record;
    CfgEditTest::TearDown();
  }
  void coverage_on()
  {
    flag_test_coverage = 1;
    profile_state.bb_stream = memory_stream_open(bb);
    profile_state.bbg_stream = memory_stream_open(bbg);
  }
  /* A .da stream holding COUNTS (8 bytes each). */
  void counts(std::initializer_list<int64_t> values)
  {
    // The file holds bare numbers, so their order alone ties them to arcs: the first value goes to
    // the first counted arc. Rewinding makes the solver start at that value.
    FILE *f = tmpfile();
    for (int64_t v : values)
      write_profile_number(v, f, 8);
    rewind(f);
    profile_state.da_stream = f;
  }
  /* Block 0 ends in a conditional jump to L1 (block 2) and falls into
     block 1, which falls into block 2; the jump.  The counted arcs are
     1->2 and 2->exit. */
  rtx diamond()
  {
    // 0->2 is a critical edge and goes on the tree first; entry->0 and 0->1 then join the
    // remaining blocks, which leaves two arcs to count.
    insn(70);
    rtx l1 = new_code_label();
    rtx j = cond_jump_to(l1);
    insn(71);
    emit_label_at_end(l1);
    insn(72);
    build();
    return j;
  }
  /* The probabilities from the read counts, as branch_prob finds them. */
  std::string solve()
  {
    // The aux areas must last while the solver runs. They are released on return, but the counts
    // and probabilities stay on the blocks and edges for the test to read.
    tree_run run;
    return traced([] { compute_branch_probabilities(); });
  }
};

/* After -fsyntax-only the files are closed without the count file's check,
   though its counts were never read. */
TEST_F(ProfileFunction, AbandonedFilesAreClosedUnchecked)
{
  flag_test_coverage = flag_branch_probabilities = 1;
  // Temporary files are used instead of the memory streams because the call under test closes them
  // itself.
  profile_state.bb_stream = tmpfile();
  profile_state.bbg_stream = tmpfile();
  counts({5, 7});
  profile_files_abandon();
  EXPECT_EQ(profile_state.bb_stream, nullptr);
  EXPECT_EQ(profile_state.bbg_stream, nullptr);
  EXPECT_EQ(profile_state.da_stream, nullptr);
}

TEST_F(ProfileFunction, OneBlockGraphRecord)
{
  current_function_record->printable_name = "main";
  emit_note_at_end("t.c", 3);
  insn(70);
  build();
  coverage_on();
  branch_prob();
  // The leading 3 is the number of blocks with entry and exit included, matching stats.blocks
  // below.
  bytes expect_bbg = le32({3, 3, 1, 1, 5, 1, 2, 4, 1, 0, 1, -1});
  EXPECT_EQ(stream_bytes(bbg), expect_bbg);
  // The function name stands between two -2 markers, padded to 8 bytes, and the file name between
  // two -1 markers, followed by line number 3.
  bytes expect_bb = le32({-2});
  const char name[8] = {'m', 'a', 'i', 'n', 0, 0, 0, 0};
  expect_bb.insert(expect_bb.end(), name, name + 8);
  for (int64_t v : {-2, 0, -1})
    for (unsigned char c : le32({v}))
      expect_bb.push_back(c);
  const char file[4] = {'t', '.', 'c', 0};
  expect_bb.insert(expect_bb.end(), file, file + 4);
  for (unsigned char c : le32({-1, 3, 0}))
    expect_bb.push_back(c);
  EXPECT_EQ(stream_bytes(bb), expect_bb);
  EXPECT_EQ(profile_state.stats.functions, 1);
  EXPECT_EQ(profile_state.stats.blocks, 3);
}

TEST_F(ProfileFunction, RepeatedLineNoteSkipsTheNextLine)
{
  current_function_record->printable_name = "f";
  emit_note_at_end("t.c", 4);
  emit_note_at_end(nullptr, NOTE_INSN_REPEATED_LINE_NUMBER);
  emit_note_at_end("t.c", 5);
  insn(70);
  emit_note_at_end("u.c", 6);
  insn(71);
  build();
  coverage_on();
  branch_prob();
  bytes expect = le32({-2});
  const char name[4] = {'f', 0, 0, 0};
  expect.insert(expect.end(), name, name + 4);
  for (unsigned char c : le32({-2, 0, -1}))
    expect.push_back(c);
  const char t[4] = {'t', '.', 'c', 0}, u[4] = {'u', '.', 'c', 0};
  expect.insert(expect.end(), t, t + 4);
  for (unsigned char c : le32({-1, 4, -1}))
    expect.push_back(c);
  expect.insert(expect.end(), u, u + 4);
  for (unsigned char c : le32({-1, 6, 0}))
    expect.push_back(c);
  EXPECT_EQ(stream_bytes(bb), expect);
}

/* Counts of the diamond's arcs and what they give. */
struct solve_case {
  // These are the counts of 1->2 and 2->exit. What did not pass through block 1 took the jump, so
  // its count is total - through_1.
  int64_t through_1, total;
  int taken_probability;
  // The histogram has 20 slots, and the index is probability * 20 / 10000: 7000 gives 14 and 6667
  // gives 13. A certain jump would give 20 and is put into slot 19.
  int bucket;
};

TEST_F(ProfileFunction, ProbabilitiesFromCounts)
{
  // With 3 of 10 through block 1 the jump was taken 7 times, giving 7000; with 1 of 3 it is two
  // thirds, rounded up to 6667. The last row has the same ratio at a scale where multiplying first
  // would overflow.
  const solve_case cases[] = {
      {3, 10, 7000, 14}, {1, 3, 6667, 13}, {0, 4, 10000, 19}, {4, 4, 0, 0},
      /* count x 10000 does not fit in 64 bits */
      {INT64_C(1) << 60, INT64_C(3) << 60, 6667, 13}};
  bool first = true;
  for (const solve_case &c : cases) {
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    rtx j = diamond();
    // The counts are supplied after SetUp, which clears the count stream.
    counts({c.through_1, c.total});
    std::string text = solve();
    basic_block b0 = basic_block_at(0);
    // Flow in equals flow out, so the total measured on the way to the exit is also the count of
    // block 0.
    EXPECT_EQ(b0->count, c.total);
    EXPECT_EQ(successor_to(b0, basic_block_at(2))->count, c.total - c.through_1);
    EXPECT_EQ(successor_to(b0, basic_block_at(2))->branch_probability, c.taken_probability);
    EXPECT_EQ(successor_to(b0, basic_block_at(1))->branch_probability,
              10000 - c.taken_probability);
    rtx note = lookup_insn_note(j, REG_BR_PROB, nullptr);
    ASSERT_TRUE(note);
    EXPECT_EQ(const_int_value(list_value(note)), c.taken_probability);
    EXPECT_NE(text.find("\n2 edge counts read\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1 branches\n0 branches never executed\n"), std::string::npos);
    EXPECT_EQ(profile_state.stats.buckets[c.bucket], 1) << c.total;
    EXPECT_EQ(profile_state.stats.branches, 1);
  }
}

TEST_F(ProfileFunction, NoCountFileMeansNeverExecuted)
{
  rtx j = diamond();
  std::string text = solve();
  // Without counts there is nothing to base a note on, so the jump stays without one, while its
  // two edges still share the odds evenly.
  EXPECT_EQ(lookup_insn_note(j, REG_BR_PROB, nullptr), nullptr);
  EXPECT_EQ(basic_block_at(0)->count, 0);
  EXPECT_EQ(successor_to(basic_block_at(0), basic_block_at(1))->branch_probability, 5000);
  EXPECT_NE(text.find("1 branches\n1 branches never executed\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Graph solving took 2 passes.\n\n"), std::string::npos) << text;
}

TEST_F(ProfileFunction, StraightLineSolvesInTwoPasses)
{
  insn(70);
  rtx l1 = new_code_label();
  counted_jump_to(l1);
  emit_barrier_at_end();
  emit_label_at_end(l1);
  insn(71);
  build();
  // One of the three arcs is counted; the other two and both blocks get the same 6, since what
  // enters a block must leave it.
  counts({6});
  std::string text = solve();
  EXPECT_NE(text.find("Graph solving took 2 passes."), std::string::npos) << text;
  EXPECT_EQ(basic_block_at(0)->count, 6);
  EXPECT_EQ(basic_block_at(1)->count, 6);
  EXPECT_EQ(entry_block->successors->count, 6);
  EXPECT_EQ(profile_state.stats.solution_passes, 2);
}

TEST_F(ProfileFunction, ContradictoryCountsAreAnError)
{
  diamond();
  // If 9 runs pass through block 1 but 4 leave block 2, the jump would have run 4 - 9 = -5 times.
  // The solver notices at 0->1, whose share is 9 / 4, or 22500 out of 10000.
  counts({9, 4});
  EXPECT_EXIT(solve(), ::testing::ExitedWithCode(1), "corrupted profile info: prob for 0-1 thought to be 22500");
}

TEST_F(ProfileFunction, UnexecutedBlocksFavourNormalEdges)
{
  /* Block 0 falls into block 1 and has an abnormal-call edge to the
     exit; block 1 has only abnormal edges. */
  test_cfg g(2, {});
  // The edges are added by hand to give them abnormal flags and to keep a pointer to each for the
  // checks.
  add_cfg_edge(entry_block, g.block(0), edge_fallthru);
  edge normal = add_cfg_edge(g.block(0), g.block(1), edge_fallthru);
  edge call = add_cfg_edge(g.block(0), exit_block, edge_abnormal_call);
  edge ab1 = add_cfg_edge(g.block(1), exit_block, edge_abnormal);
  edge ab2 = add_cfg_edge(g.block(1), g.block(0), edge_abnormal);
  g.block(0)->last_insn = insn(70);
  g.block(1)->last_insn = insn(71);
  tree_run run(false);
  arc_info(ab2)->ignore = 1;
  build_arc_spanning_tree(run.list);
  compute_branch_probabilities();
  // No counts are supplied, so both blocks count as not executed. Block 0 has one normal edge,
  // which takes the full 10000; block 1 has none, so its two abnormal edges share evenly,
  // including the one ignored for the tree.
  EXPECT_EQ(normal->branch_probability, 10000);
  EXPECT_EQ(call->branch_probability, 0);
  EXPECT_EQ(ab1->branch_probability, 5000);
  EXPECT_EQ(ab2->branch_probability, 5000);
}

/* Fake edges after calls. */
class CfgFake : public CfgEditTest {};

TEST_F(CfgFake, FakeEdgeAfterACallSplitsTheBlock)
{
  insn(70);
  rtx target = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f"));
  rtx call = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode, target, cint(0)));
  // This insn fetches the call's result from register 0, so it must not be parted from the call;
  // the split comes after it.
  rtx copy = emit_insn_at_end(set(reg(DImode, 80), reg(DImode, 0)));
  insn(71);
  build();
  EXPECT_TRUE(needs_exit_fake_edge_p(call));
  EXPECT_TRUE(stays_with_call_p(copy));
  EXPECT_EQ(add_call_fake_edges(nullptr), 1);
  ASSERT_EQ(n_basic_blocks, 2);
  basic_block b0 = basic_block_at(0);
  EXPECT_EQ(b0->last_insn, copy);
  edge fake = successor_to(b0, exit_block);
  ASSERT_TRUE(fake);
  // The new edge carries the fake flag alone, so it can be told from real control flow and dropped
  // again.
  EXPECT_EQ(fake->flags, (uint32_t) edge_fake);
  drop_all_fake_edges();
  EXPECT_EQ(successor_to(b0, exit_block), nullptr);
}

TEST_F(CfgFake, NoFakeEdgeAfterNoreturnConstOrSiblingCalls)
{
  rtx target = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f"));
  rtx calls[3];
  for (rtx &c : calls) {
    c = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode, target, cint(0)));
    // An ordinary insn follows each call, so a split would be possible if one were needed.
    insn(70);
  }
  // The three calls are marked in the order of the test's name: the note for noreturn, the
  // unchanging flag for const, and the jump flag for a sibling call.
  insn_reg_notes(calls[0]) = new_expr_list_node(REG_NORETURN, const0_rtx(), nullptr);
  calls[1]->unchanging = 1;
  calls[2]->jump_flag = 1;
  build();
  for (rtx c : calls)
    EXPECT_FALSE(needs_exit_fake_edge_p(c));
  EXPECT_EQ(add_call_fake_edges(nullptr), 0);
  EXPECT_EQ(successor_to(basic_block_at(0), exit_block)->flags, (uint32_t) edge_fallthru);
}

TEST_F(CfgFake, CallAtTheEndOfTheLastBlockGetsItsOwnExitFallthru)
{
  insn(70);
  rtx target = make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f"));
  rtx call = emit_call_insn_at_end(make_rtx_ee(CALL, VOIDmode, target, cint(0)));
  build();
  /* The USE lands after the call in the same block, which is then split
     after the call. */
  EXPECT_EQ(add_call_fake_edges(nullptr), 1);
  ASSERT_EQ(n_basic_blocks, 2);
  // Keeping the fake edge and the real fall-through in separate blocks means no block has two
  // edges to the exit: block 0 ends at the call, and the block holding the USE falls through.
  basic_block b0 = basic_block_at(0), b1 = basic_block_at(1);
  EXPECT_EQ(b0->last_insn, call);
  EXPECT_EQ(successor_to(b0, exit_block)->flags, (uint32_t) edge_fake);
  EXPECT_EQ(insn_pattern(b1->last_insn)->code, USE);
  EXPECT_EQ(successor_to(b1, exit_block)->flags, (uint32_t) edge_fallthru);
}

}  // namespace
