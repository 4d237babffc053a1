/* Tests of the scheduling hooks: issue rates, dependence costs per tuned
   processor, Pentium pairing and the PentiumPro decoder packets over
   hand-built ready lists. */
#include "config/i386/i386.h"
#include "generated/insn-attr.h"
#include "tests/config/i386/tuned-insn-test-env.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Feeds insns read from short RTL patterns to the scheduling hooks and checks the cost, ready-list
// order or packet text that comes back. A test first stores a processor in the global
// tune_processor, which selects the model the hooks apply. Ready lists are plain arrays whose last
// element is the head. The PentiumPro tests also use the global ppro_decoder_state: the reorder
// hook plans a count of insns for the cycle, and the issue hook counts it down while filling three
// decoder slots. That state outlives a test, so the fixture resets it before and after.
class I386Sched : public TunedInsnTest {
protected:
  void SetUp() override
  {
    TunedInsnTest::SetUp();
    ix86_sched_reset_decoder_state(nullptr, 0, 0);
  }
  void TearDown() override
  {
    // The slots hold insn pointers, so they are emptied before the base fixture tears down.
    ix86_sched_reset_decoder_state(nullptr, 0, 0);
    TunedInsnTest::TearDown();
  }
  /* A dependence link of KIND (0: a true dependence). */
  rtx link(int kind = 0)
  {
    rtx node = new_insn_list_node(nullptr, nullptr);
    // The node's mode field carries the dependence kind, which is why an integer is cast to
    // machine_mode here.
    set_rtx_mode(node, (machine_mode) kind);
    return node;
  }
};

// A string literal, so it joins with the literals on either side of it to form one pattern.
#define FLAGS "(clobber (reg:CC 17))"
const char *const ADD_REGS = "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (reg:SI 1))) " FLAGS "])";
const char *const SUB_SI = "(parallel [(set (reg:SI 2) (minus:SI (reg:SI 2) (reg:SI 1))) " FLAGS "])";
const char *const ADD_LOAD =
    "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (mem:SI (reg:DI 3)))) " FLAGS "])";
const char *const ADD_HI = "(parallel [(set (reg:HI 0) (plus:HI (reg:HI 0) (reg:HI 1))) " FLAGS "])";
// Writes register 3, the address register of LOAD_SI, ADD_LOAD, STORE_SF and LEA_FROM_3; with the
// first, second and last of these it forms the interlock rows of the cost table.
const char *const BUMP_ADDRESS =
    "(parallel [(set (reg:DI 3) (plus:DI (reg:DI 3) (reg:DI 1))) " FLAGS "])";
const char *const DIV_QI = "(parallel [(set (reg:QI 0) (div:QI (reg:HI 0) (reg:QI 1))) " FLAGS "])";
const char *const COMPARE = "(set (reg:CC 17) (compare:CC (reg:SI 0) (reg:SI 1)))";
// Both arms are (pc), so the jump has no target; the tests need just its read of register 17 and
// its pairing class.
const char *const JCC = "(set (pc) (if_then_else (ne (reg:CCZ 17) (const_int 0)) (pc) (pc)))";
const char *const LOAD_SI = "(set (reg:SI 0) (mem:SI (reg:DI 3)))";
const char *const COPY_SI = "(set (reg:SI 0) (reg:SI 1))";
const char *const COPY_DF = "(set (reg:DF 8) (reg:DF 9))";
const char *const STORE_SF = "(set (mem:SF (reg:DI 3)) (reg:SF 8))";
const char *const LEA_FROM_3 = "(set (reg:DI 0) (plus:DI (reg:DI 3) (const_int 8)))";
// PUSH and POP both change register 7, the stack pointer, by 8 bytes; the K6 row puts them
// together.
const char *const PUSH = "(set (mem:DI (pre_dec:DI (reg:DI 7))) (reg:DI 0))";
const char *const POP =
    "(parallel [(set (reg:DI 0) (mem:DI (reg:DI 7))) "
    "(set (reg:DI 7) (plus:DI (reg:DI 7) (const_int 8)))])";

TEST_F(I386Sched, IssueRates)
{
  const std::pair<processor_kind, int> rates[] = {
    {PROCESSOR_I386, 1}, {PROCESSOR_I486, 1}, {PROCESSOR_PENTIUM, 2}, {PROCESSOR_K6, 2},
    {PROCESSOR_PENTIUMPRO, 3}, {PROCESSOR_ATHLON, 3}, {PROCESSOR_PENTIUM4, 3}};
  for (auto [tune, rate] : rates) {
    tune_processor = tune;
    EXPECT_EQ(ix86_insns_per_cycle(), rate) << tune;
  }
}

TEST_F(I386Sched, TheHookRecordHasTheHooks)
{
  // The other tests call these functions directly, so this is what ties their results to the
  // record.
  EXPECT_EQ(i386_target_hooks.sched_dependence_cost, ix86_sched_dependence_cost);
  EXPECT_EQ(i386_target_hooks.sched_insns_per_cycle, ix86_insns_per_cycle);
  EXPECT_EQ(i386_target_hooks.sched_after_issue, ix86_variable_issue);
  EXPECT_EQ(i386_target_hooks.sched_block_start, ix86_sched_reset_decoder_state);
  EXPECT_EQ(i386_target_hooks.sched_ready_reorder, ix86_sched_reorder_ready);
}

/* The cost of a true dependence of CONSUMER on PRODUCER. */
struct cost_case {
  const char *what;
  processor_kind tune;
  const char *producer, *consumer;
  // The cost handed to the hook, and the adjusted cost it must return.
  int cost, expected;
};

// The link alone declares the dependence, so a pair need not share a register: SUB_SI writes
// register 2, which ADD_LOAD does not read. On the PentiumPro that pair drops from 3 to 2, while
// BUMP_ADDRESS before ADD_LOAD stays at 3 because it computes the load's address. The K6 takes 2
// off a load behind arithmetic, 4 to 2, but stops at 1 when given 2; the Athlon has no such floor
// and turns 2 into 0.
const cost_case cost_cases[] = {
  {"compare pairs with its branch", PROCESSOR_PENTIUM, COMPARE, JCC, 1, 0},
  {"address-generation interlock", PROCESSOR_PENTIUM, BUMP_ADDRESS, LOAD_SI, 1, 2},
  {"an lea's address is its source", PROCESSOR_PENTIUM, BUMP_ADDRESS, LEA_FROM_3, 1, 2},
  {"no interlock on an unrelated load", PROCESSOR_PENTIUM, COPY_SI, LOAD_SI, 1, 1},
  {"a floating store wants its value early", PROCESSOR_PENTIUM, COPY_DF, STORE_SF, 1, 2},
  {"pentiumpro: a producer that loads", PROCESSOR_PENTIUMPRO, ADD_LOAD, ADD_REGS, 1, 2},
  {"pentiumpro: a load behind a move", PROCESSOR_PENTIUMPRO, COPY_SI, ADD_LOAD, 3, 1},
  {"pentiumpro: the reorder buffer hides a load", PROCESSOR_PENTIUMPRO, SUB_SI, ADD_LOAD, 3, 2},
  {"pentiumpro: but not behind an interlock", PROCESSOR_PENTIUMPRO, BUMP_ADDRESS, ADD_LOAD, 3, 3},
  {"k6: a push after a pop", PROCESSOR_K6, POP, PUSH, 5, 1},
  {"k6: a producer that loads", PROCESSOR_K6, ADD_LOAD, ADD_REGS, 1, 3},
  {"k6: a move that loads", PROCESSOR_K6, LOAD_SI, ADD_REGS, 1, 2},
  {"k6: a load behind an arithmetic insn", PROCESSOR_K6, SUB_SI, ADD_LOAD, 4, 2},
  {"k6: never below 1", PROCESSOR_K6, SUB_SI, ADD_LOAD, 2, 1},
  {"athlon: a move that loads", PROCESSOR_ATHLON, LOAD_SI, ADD_REGS, 1, 3},
  {"athlon: an arithmetic insn that loads", PROCESSOR_ATHLON, ADD_LOAD, ADD_REGS, 1, 4},
  {"athlon: a load behind a loading insn", PROCESSOR_ATHLON, ADD_LOAD, LOAD_SI, 1, 1},
  {"athlon: a load behind a move", PROCESSOR_ATHLON, COPY_SI, ADD_LOAD, 2, 0},
  {"i386 keeps the cost", PROCESSOR_I386, ADD_LOAD, ADD_REGS, 1, 1},
  {"pentium4 keeps the cost", PROCESSOR_PENTIUM4, COMPARE, JCC, 1, 1},
};

TEST_F(I386Sched, DependenceCosts)
{
  for (const cost_case &c : cost_cases) {
    SCOPED_TRACE(c.what);
    tune_processor = c.tune;
    rtx producer = insn_of(c.producer), consumer = insn_of(c.consumer);
    // The consumer comes first and the producer third; swapping them would ask about the opposite
    // dependence.
    EXPECT_EQ(ix86_sched_dependence_cost(consumer, link(), producer, c.cost), c.expected);
  }
}

TEST_F(I386Sched, AntiDependencesAndUnknownInsns)
{
  for (processor_kind tune : {PROCESSOR_I386, PROCESSOR_PENTIUM, PROCESSOR_ATHLON}) {
    tune_processor = tune;
    // The incoming 3 must be dropped to 0 even though the producer loads, which raises a true
    // dependence on the Athlon from 1 to 4.
    EXPECT_EQ(ix86_sched_dependence_cost(insn_of(ADD_REGS), link(REG_DEP_ANTI),
                                         insn_of(ADD_LOAD), 3), 0);
  }
  tune_processor = PROCESSOR_ATHLON;
  // A memory-to-memory set matches no insn, so there is no class to adjust by and the 3 must come
  // back unchanged.
  rtx unknown = md_test_insn("(set (mem:SI (reg:DI 3)) (mem:SI (reg:DI 4)))");
  EXPECT_EQ(ix86_sched_dependence_cost(insn_of(ADD_LOAD), link(), unknown, 3), 3);
}

TEST_F(I386Sched, FlagsConsumerOfATwoSetProducer)
{
  // The producer sets the flags and register 1. A consumer counts as a flags consumer if it reads
  // the flags without reading register 1, and if the type passed in is one that uses flags: the
  // same insn passed as an integer move is refused.
  rtx producer = md_test_insn("(parallel [(set (reg:CC 17) (compare:CC (reg:SI 0) (const_int 0))) "
                              "(set (reg:SI 1) (reg:SI 0))])");
  rtx flags_only = md_test_insn("(set (reg:QI 2) (ne:QI (reg:CC 17) (const_int 0)))");
  rtx reads_both = md_test_insn("(set (reg:QI 2) (ne:QI (reg:CC 17) (reg:SI 1)))");
  EXPECT_TRUE(ix86_flags_consumer_p(flags_only, producer, ATTR_TYPE_SETCC));
  EXPECT_FALSE(ix86_flags_consumer_p(reads_both, producer, ATTR_TYPE_SETCC));
  EXPECT_FALSE(ix86_flags_consumer_p(flags_only, producer, ATTR_TYPE_INT_MOVE));
}

TEST_F(I386Sched, MalformedLeaIsAnInternalError)
{
  tune_processor = PROCESSOR_PENTIUM;
  rtx odd = md_test_insn("(use (reg:DI 0))");
  // The type is forced to lea while the pattern is a USE, so there is no SET to take an address
  // from. EXPECT_EXIT runs the call in a child process, and the test itself goes on.
  EXPECT_EXIT(ix86_agi_dependant(odd, insn_of(COPY_SI), ATTR_TYPE_LEA),
              testing::ExitedWithCode(1), "Internal compiler error");
}

TEST_F(I386Sched, PentiumPairing)
{
  tune_processor = PROCESSOR_PENTIUM;
  // One insn for each pairing class: either pipe, U pipe only, not pairable, and V pipe only for
  // the jump.
  rtx either = insn_of(ADD_REGS), u_only = insn_of(ADD_HI), divide = insn_of(DIV_QI);
  rtx v_only = insn_of(JCC);
  /* A U-pipe partner goes first. */
  rtx ready[3] = {u_only, divide, either};
  int n = 3;
  // The head is `either` at index 2. The U-only insn moves from index 0 to the top, and the other
  // two slide down one place in their old order. The return value 2 is the Pentium's issue rate.
  EXPECT_EQ(ix86_sched_reorder_ready(nullptr, 0, ready, &n, 0), 2);
  EXPECT_EQ(ready[0], divide);
  EXPECT_EQ(ready[1], either);
  EXPECT_EQ(ready[2], u_only);
  /* A V-pipe partner of a U-pipe head goes just below it. */
  rtx second[3] = {v_only, divide, u_only};
  // The jump moves from index 0 to 1 and the divide drops to 0, so the U-only head is followed
  // directly by its partner. The length n is still the 3 set above.
  ix86_sched_reorder_ready(nullptr, 0, second, &n, 0);
  EXPECT_EQ(second[0], divide);
  EXPECT_EQ(second[1], v_only);
  EXPECT_EQ(second[2], u_only);
  /* A not-pairable head keeps the list. */
  rtx third[3] = {u_only, either, divide};
  ix86_sched_reorder_ready(nullptr, 0, third, &n, 0);
  EXPECT_EQ(third[0], u_only);
  EXPECT_EQ(third[1], either);
  EXPECT_EQ(third[2], divide);
}

TEST_F(I386Sched, PentiumPartnerWithTheClosestLatency)
{
  tune_processor = PROCESSOR_PENTIUM;
  rtx head = insn_of(ADD_REGS);
  // `near` works on registers like the head, while `far` also loads. `far` has the higher slot, so
  // picking by position would give &ready[1] instead.
  rtx near = insn_of(SUB_SI), far = insn_of(ADD_LOAD);
  rtx ready[2] = {near, far};
  /* Both pair in either pipe; the one whose latency equals the head's wins. */
  EXPECT_EQ(ix86_pentium_find_partner(&ready[1], &ready[0], ATTR_PENT_PAIR_EITHER_PIPE, head),
            &ready[0]);
  // The class must match exactly: insns that fit either pipe do not answer a request for
  // U-pipe-only ones.
  EXPECT_EQ(ix86_pentium_find_partner(&ready[1], &ready[0], ATTR_PENT_PAIR_U_PIPE_ONLY, head),
            nullptr);
  // With an asm as the head no partner is found, though the same candidates and class succeeded
  // above.
  rtx unknown = md_test_insn("(asm_input \"nop\")");
  EXPECT_EQ(ix86_pentium_find_partner(&ready[1], &ready[0], ATTR_PENT_PAIR_EITHER_PIPE, unknown),
            nullptr);
}

TEST_F(I386Sched, PentiumProDecoderPlanning)
{
  tune_processor = PROCESSOR_PENTIUMPRO;
  rtx many = md_test_insn("(asm_input \"nop\")");
  rtx one_a = insn_of(ADD_REGS), one_b = insn_of(SUB_SI), one_c = insn_of(COPY_SI);
  rtx few = insn_of(ADD_LOAD);
  // The counts below rest on these micro-op classes, so a change in them stops the test here.
  ASSERT_EQ(get_attr_ppro_uops(one_a), ATTR_PPRO_UOPS_ONE_UOP);
  ASSERT_EQ(get_attr_ppro_uops(few), ATTR_PPRO_UOPS_FEW_UOPS);

  rtx complex_head[2] = {one_a, many};
  int n = 2;
  EXPECT_EQ(ix86_sched_reorder_ready(nullptr, 0, complex_head, &n, 0), 3);
  // The asm counts as many micro-ops and is decoded alone, so one insn is planned although two are
  // ready.
  EXPECT_EQ(ppro_decoder_state.issued_this_cycle, 1);
  EXPECT_EQ(complex_head[1], many);

  /* The lowest ready insn is never taken by decoders 1 and 2. */
  rtx two[2] = {one_a, one_b};
  ix86_sched_reorder_ready(nullptr, 0, two, &n, 0);
  EXPECT_EQ(ppro_decoder_state.issued_this_cycle, 1);

  /* The few-micro-op insn moves up to decoder 0, two simple ones follow. */
  rtx four[4] = {few, one_a, one_b, one_c};
  n = 4;
  // From {few, a, b, c} to {a, b, c, few}: `few` goes to decoder 0, then c and b fill decoders 1
  // and 2. That makes 3, and a stays at index 0.
  ix86_sched_reorder_ready(nullptr, 0, four, &n, 0);
  EXPECT_EQ(ppro_decoder_state.issued_this_cycle, 3);
  EXPECT_EQ(four[3], few);
  EXPECT_EQ(four[2], one_c);
  EXPECT_EQ(four[1], one_b);
  EXPECT_EQ(four[0], one_a);
  EXPECT_EQ(ppro_decoder_state.decoder[0], nullptr) << "the plan writes back only the count";

  /* One ready insn leaves the count as it was. */
  ppro_decoder_state.issued_this_cycle = 5;
  n = 1;
  ix86_sched_reorder_ready(nullptr, 0, four, &n, 0);
  EXPECT_EQ(ppro_decoder_state.issued_this_cycle, 5);
}

std::string issue_dump(rtx insn)
{
  char *text = nullptr;
  size_t size = 0;
  FILE *dump = open_memstream(&text, &size);
  ix86_variable_issue(dump, 1, insn, 3);
  // The stream sets text and size when it is flushed or closed, so both are read after this call;
  // the buffer is then ours to free.
  fclose(dump);
  std::string out(text, size);
  free(text);
  return out;
}

TEST_F(I386Sched, PentiumProPacketsAndTheirDumpLines)
{
  tune_processor = PROCESSOR_PENTIUMPRO;
  rtx many = md_test_insn("(asm_input \"nop\")");
  rtx a = insn_of(ADD_REGS), b = insn_of(SUB_SI), c = insn_of(COPY_SI), few = insn_of(ADD_LOAD);
  // Stands in for a plan of three. The four insns issued next take it to 2, 1, 0 and then -1, as
  // the countdown does not stop at zero.
  ppro_decoder_state.issued_this_cycle = 3;
  EXPECT_EQ(issue_dump(many), "PPRO packet: " + std::to_string(insn_uid(many)) + "\n");
  EXPECT_EQ(ppro_decoder_state.decoder[0], nullptr);
  EXPECT_EQ(ppro_decoder_state.issued_this_cycle, 2);
  // a and b wait in their slots without output; c fills the third slot, which writes the line and
  // empties the packet.
  EXPECT_EQ(issue_dump(a), "");
  EXPECT_EQ(issue_dump(b), "");
  EXPECT_EQ(issue_dump(c), "PPRO packet: " + std::to_string(insn_uid(a)) + " " +
                               std::to_string(insn_uid(b)) + " " + std::to_string(insn_uid(c)) +
                               "\n");
  EXPECT_EQ(ppro_decoder_state.issued_this_cycle, -1);
  EXPECT_EQ(ppro_decoder_state.decoder[0], nullptr);
  /* A few-micro-op insn opens a packet; the open one is written first. */
  EXPECT_EQ(issue_dump(a), "");
  EXPECT_EQ(issue_dump(few), "PPRO packet: " + std::to_string(insn_uid(a)) + "\n");
  // `few` now waits in decoder 0; its own uid is not yet in the dump.
  EXPECT_EQ(ppro_decoder_state.decoder[0], few);
  ix86_sched_reset_decoder_state(nullptr, 0, 0);
  EXPECT_EQ(ppro_decoder_state.decoder[0], nullptr);
  EXPECT_EQ(ppro_decoder_state.issued_this_cycle, 0);

  tune_processor = PROCESSOR_ATHLON;
  // On other processors the hook just takes the issued insn off the remaining 3.
  EXPECT_EQ(ix86_variable_issue(nullptr, 0, a, 3), 2);
}

TEST_F(I386Sched, AFullPacketTakesNoSimpleInsn)
{
  tune_processor = PROCESSOR_PENTIUMPRO;
  rtx a = insn_of(ADD_REGS);
  /* A packet filled by hand, as no issue sequence leaves one. */
  ppro_decoder_state.decoder[0] = ppro_decoder_state.decoder[1] = ppro_decoder_state.decoder[2] = a;
  // The child process inherits the filled slots and ends there; in the parent they stay full until
  // TearDown resets them.
  EXPECT_EXIT(ix86_variable_issue(nullptr, 0, a, 3), testing::ExitedWithCode(1),
              "Internal compiler error");
}

}  // namespace
