/* Tests of the scheduler's function units: which units an insn uses, its
   result latency, and each unit's ready cost, blockage and blockage range,
   on hand-built insns under each tuned processor. */
#include "config/i386/i386.h"
#include "generated/insn-attr.h"
#include "tests/config/i386/tuned-insn-test-env.h"

#include <cstring>
#include <vector>

namespace {

using FunctionUnits = TunedInsnTest;

// Checks the scheduler's timing model by building insns from RTL text, setting tune_processor and
// comparing the answers with tables of expected numbers. The same operations are reached in two
// ways: through function_unit_table, indexed by the number this lookup finds for a unit's name,
// and by calling the generated functions directly. Further tests compare blockage with conflict
// cost over many insn pairs, check the table's own invariants, and expect the compilation to end
// on insns that no pattern matches. The answers depend on the global tune_processor, so it has to
// be set before an operation is called.
int unit(const char *name)
{
  for (int i = 0; i < function_unit_count; i++)
    if (!strcmp(function_unit_table[i].name, name))
      return i;
  ADD_FAILURE() << "no unit " << name;
  // A valid index even after the failure, so a caller that goes on to subscript
  // function_unit_table stays within it; the test has already been marked as failed.
  return 0;
}

/* INSN uses unit number U. */
bool member_of(int u, rtx insn)
{
  int used = insn_units_used(insn);
  // The sign separates the two encodings: a non-negative answer is a single unit's number, a
  // negative one the complement of a bit mask. An insn without units answers -1, whose complement
  // has no bit set, so it is a member of nothing.
  return used == u || (used < 0 && ((~used >> u) & 1));
}

/* What insn_units_used answers for exactly the units NAMES. */
int units_answer(std::initializer_list<const char *> names)
{
  unsigned mask = 0;
  for (const char *n : names)
    mask |= 1u << unit(n);
  if (names.size() == 1)
    return unit(*names.begin());
  // With two units numbered 0 and 3 the mask is 9 and the answer -10. A lone unit must not come
  // this way, since insn_units_used gives its plain number instead of a complemented mask.
  return (int) ~mask;
}

// Pasted into the patterns by string literal concatenation. The integer arithmetic patterns carry
// this clobber as part of their parallel; the moves, LEA and the x87 patterns do without it.
#define FLAGS "(clobber (reg:CC 17))"
const char *const ADD_REGS = "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (reg:SI 1))) " FLAGS "])";
const char *const ADD_LOAD =
    "(parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) (mem:SI (reg:DI 3)))) " FLAGS "])";
const char *const ADD_TO_MEMORY =
    "(parallel [(set (mem:SI (reg:DI 3)) (plus:SI (mem:SI (reg:DI 3)) (reg:SI 0))) " FLAGS "])";
// Differs from ADD_TO_MEMORY in having both a displacement in the address and a constant operand.
// That combination costs it the pairing: the Pentium rows expect pent_np alone here, but pent_np
// and pent_uv for ADD_TO_MEMORY. The address is written twice because source and destination must
// be the same memory.
const char *const ADD_IMM_DISP =
    "(parallel [(set (mem:SI (plus:DI (reg:DI 3) (const_int 8))) "
    "(plus:SI (mem:SI (plus:DI (reg:DI 3) (const_int 8))) (const_int 1000))) " FLAGS "])";
const char *const ADD_HI = "(parallel [(set (reg:HI 0) (plus:HI (reg:HI 0) (reg:HI 1))) " FLAGS "])";
const char *const ADD_HI_LOAD =
    "(parallel [(set (reg:HI 0) (plus:HI (reg:HI 0) (mem:HI (reg:DI 3)))) " FLAGS "])";
const char *const NEG_SF = "(set (reg:SF 8) (neg:SF (reg:SF 8)))";
// The sets of a parallel read their sources before either register is written, so this pair is an
// exchange and not two copies.
const char *const SWAP_SF = "(parallel [(set (reg:SF 8) (reg:SF 9)) (set (reg:SF 9) (reg:SF 8))])";
const char *const SUB_QI = "(parallel [(set (reg:QI 0) (minus:QI (reg:QI 0) (reg:QI 1))) " FLAGS "])";
const char *const SUB_SI = "(parallel [(set (reg:SI 0) (minus:SI (reg:SI 0) (reg:SI 1))) " FLAGS "])";
const char *const DIV_QI = "(parallel [(set (reg:QI 0) (div:QI (reg:HI 0) (reg:QI 1))) " FLAGS "])";
const char *const MUL_SI = "(parallel [(set (reg:SI 0) (mult:SI (reg:SI 0) (reg:SI 1))) " FLAGS "])";
const char *const MUL_SI_LOAD =
    "(parallel [(set (reg:SI 0) (mult:SI (reg:SI 0) (mem:SI (reg:DI 3)))) " FLAGS "])";
const char *const FDIV_DF = "(set (reg:DF 8) (div:DF (reg:DF 8) (reg:DF 9)))";
const char *const FMUL_DF = "(set (reg:DF 8) (mult:DF (reg:DF 8) (reg:DF 9)))";
// The integer operand is converted straight from memory, so on the K6 this multiply needs the load
// unit as well as the FPU.
const char *const FMUL_INT = "(set (reg:DF 8) (mult:DF (float:DF (mem:SI (reg:DI 3))) (reg:DF 8)))";
// The mode in the pattern is TF, although the name and the case labels say XF.
const char *const LOAD_XF = "(set (reg:TF 8) (mem:TF (reg:DI 3)))";
const char *const LOAD_DF = "(set (reg:DF 8) (mem:DF (reg:DI 3)))";
const char *const COPY_DF = "(set (reg:DF 8) (reg:DF 9))";
const char *const STORE_SF = "(set (mem:SF (reg:DI 3)) (reg:SF 8))";
// Both arms are (pc), so the text needs no label. What counts for the unit tests is the shape, a
// conditional set of pc that reads the flags register.
const char *const JCC =
    "(set (pc) (if_then_else (ne (reg:CCZ 17) (const_int 0)) (pc) (pc)))";
const char *const LOAD_SI = "(set (reg:SI 0) (mem:SI (reg:DI 3)))";
const char *const COPY_SI = "(set (reg:SI 0) (reg:SI 1))";
// An addition without the flags clobber, into a register other than its source; the missing
// clobber keeps it apart from the ADD patterns.
const char *const LEA = "(set (reg:DI 0) (plus:DI (reg:DI 1) (const_int 8)))";
// Copies four bytes from the address in register 5's partner, register 4, to the address in
// register 5, and advances both by 4, the size of an SI value. The use of register 19 ties it to
// the direction state that CLD sets to zero.
const char *const STRING_MOVE =
    "(parallel [(set (mem:SI (reg:DI 5)) (mem:SI (reg:DI 4))) "
    "(set (reg:DI 5) (plus:DI (reg:DI 5) (const_int 4))) "
    "(set (reg:DI 4) (plus:DI (reg:DI 4) (const_int 4))) (use (reg:SI 19))])";
const char *const CLD = "(set (reg:SI 19) (const_int 0))";

/* An insn, the units it uses and its latency. */
struct usage_case {
  const char *what;
  processor_kind tune;
  const char *pattern;
  // An initializer_list merely points at its elements. They live as long as the static usage_cases
  // array that the braces initialise, so a row assembled from a temporary list and kept elsewhere
  // would be left dangling.
  std::initializer_list<const char *> units;  /* empty: none */
  // Latency of the insn as a whole, not of one unit. For LEA on the K6 the value is 2, although
  // k6_alu by itself answers 1 and k6_store 2 in the tables further down.
  int ready;
};

// Units may be listed in any order, as they end up in a mask. The Pentium rows all include pent_np
// and the Athlon rows all include athlon_vectordec, also for insns that can pair or decode
// directly; whether such an insn really holds up another is decided by the blockage operations.
// Rows with an empty unit list still expect a latency of 1.
const usage_case usage_cases[] = {
  {"pairable add on the pentium", PROCESSOR_PENTIUM, ADD_REGS, {"pent_np", "pent_uv"}, 1},
  {"integer divide: the not-pairable slot alone", PROCESSOR_PENTIUM, DIV_QI, {"pent_np"}, 46},
  {"integer multiply", PROCESSOR_PENTIUM, MUL_SI, {"pent_np", "pent_mul"}, 11},
  {"16-bit add is U-pipe only", PROCESSOR_PENTIUM, ADD_HI, {"pent_np", "pent_u", "pent_uv"}, 1},
  {"branch is V-pipe only", PROCESSOR_PENTIUM, JCC, {"pent_np", "pent_uv", "pent_v"}, 1},
  {"x87 divide", PROCESSOR_PENTIUM, FDIV_DF, {"pent_np", "pent_mul", "fpu"}, 39},
  {"XF load", PROCESSOR_PENTIUM, LOAD_XF, {"pent_np", "fpu"}, 3},
  {"x87 register copy is ready after 2", PROCESSOR_PENTIUM, COPY_DF, {"pent_np", "fpu"}, 2},
  {"immediate and displacement do not pair", PROCESSOR_PENTIUM, ADD_IMM_DISP, {"pent_np"}, 3},
  {"pairable read-modify-write", PROCESSOR_PENTIUM, ADD_TO_MEMORY, {"pent_np", "pent_uv"}, 3},
  {"athlon add from memory", PROCESSOR_ATHLON, ADD_LOAD,
   {"athlon_vectordec", "athlon_directdec", "athlon_ieu", "athlon_load"}, 1},
  {"athlon divide", PROCESSOR_ATHLON, DIV_QI, {"athlon_vectordec", "athlon_ieu", "athlon_muldiv"}, 42},
  {"athlon multiply", PROCESSOR_ATHLON, MUL_SI,
   {"athlon_vectordec", "athlon_ieu", "athlon_muldiv"}, 5},
  {"athlon XF load uses no pipe", PROCESSOR_ATHLON, LOAD_XF,
   {"athlon_vectordec", "athlon_fp", "athlon_load"}, 10},
  {"athlon x87 divide", PROCESSOR_ATHLON, FDIV_DF,
   {"athlon_vectordec", "athlon_directdec", "athlon_fp", "athlon_fp_mul", "athlon_fp_muladd"}, 24},
  {"athlon x87 store", PROCESSOR_ATHLON, STORE_SF,
   {"athlon_vectordec", "athlon_directdec", "athlon_fp", "athlon_fp_store"}, 2},
  {"k6 lea", PROCESSOR_K6, LEA, {"k6_alu", "k6_store"}, 2},
  {"k6 byte subtract", PROCESSOR_K6, SUB_QI, {"k6_alux", "k6_alu"}, 1},
  {"k6 word subtract", PROCESSOR_K6, SUB_SI, {"k6_alu"}, 1},
  {"k6 multiply from memory", PROCESSOR_K6, MUL_SI_LOAD, {"k6_alux", "k6_alu", "k6_load"}, 2},
  {"k6 divide", PROCESSOR_K6, DIV_QI, {"k6_alux", "k6_alu"}, 17},
  {"k6 register move", PROCESSOR_K6, COPY_SI, {"k6_alu"}, 1},
  {"k6 load", PROCESSOR_K6, LOAD_SI, {"k6_load"}, 1},
  {"k6 clear direction", PROCESSOR_K6, CLD, {"k6_alux"}, 1},
  {"k6 x87 divide", PROCESSOR_K6, FDIV_DF, {"k6_fpu"}, 56},
  {"k6 x87 negation uses no unit", PROCESSOR_K6, NEG_SF, {}, 1},
  {"athlon x87 exchange: only the decoders", PROCESSOR_ATHLON, SWAP_SF,
   {"athlon_vectordec", "athlon_directdec"}, 1},
  {"pentiumpro x87 exchange: ports 0 and 1 only", PROCESSOR_PENTIUMPRO, SWAP_SF, {"ppro_p01"}, 1},
  {"pentiumpro divide", PROCESSOR_PENTIUMPRO, DIV_QI, {"ppro_p0", "ppro_p01"}, 17},
  {"pentiumpro multiply", PROCESSOR_PENTIUMPRO, MUL_SI, {"fpu", "ppro_p0", "ppro_p01"}, 4},
  {"pentiumpro load", PROCESSOR_PENTIUMPRO, LOAD_SI, {"ppro_p2"}, 3},
  {"pentiumpro register move", PROCESSOR_PENTIUMPRO, COPY_SI, {"ppro_p01"}, 1},
  {"pentiumpro x87 load", PROCESSOR_PENTIUMPRO, LOAD_DF, {"fpu", "ppro_p0", "ppro_p2"}, 3},
  {"pentiumpro x87 multiply", PROCESSOR_PENTIUMPRO, FMUL_DF, {"fpu", "ppro_p0", "ppro_p01"}, 5},
  {"k6 x87 multiply from an integer", PROCESSOR_K6, FMUL_INT, {"k6_load", "k6_fpu"}, 2},
  {"pentiumpro x87 divide", PROCESSOR_PENTIUMPRO, FDIV_DF, {"fpu", "ppro_p0", "ppro_p01"}, 56},
  {"no model for the i386", PROCESSOR_I386, DIV_QI, {}, 1},
  {"nor the i486", PROCESSOR_I486, MUL_SI, {}, 1},
  {"nor the pentium4", PROCESSOR_PENTIUM4, FDIV_DF, {}, 1},
};

TEST_F(FunctionUnits, UnitsUsedAndResultLatency)
{
  for (const usage_case &c : usage_cases) {
    SCOPED_TRACE(c.what);
    tune_processor = c.tune;
    rtx insn = insn_of(c.pattern);
    // An empty list stands for -1, the complement of an empty mask. For other lists units_answer
    // picks between the plain number and the complemented mask.
    int expected = c.units.size() ? units_answer(c.units) : -1;
    EXPECT_EQ(insn_units_used(insn), expected);
    EXPECT_EQ(result_ready_cost(insn), c.ready);
  }
}

TEST_F(FunctionUnits, StringMoves)
{
  optimizing_for_size = 1;      /* the plain string move is chosen only so */
  rtx move = insn_of(STRING_MOVE);
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EQ(insn_units_used(move), unit("pent_np"));
  EXPECT_EQ(result_ready_cost(move), 12);
  // The same insn is asked again under another processor. Its latency goes from 12 to 10 to 15 as
  // tune_processor changes, so the answers have to be worked out at the time of the call and not
  // stored with the insn.
  tune_processor = PROCESSOR_K6;
  EXPECT_EQ(insn_units_used(move), units_answer({"k6_load", "k6_store"}));
  const function_unit_entry &load = function_unit_table[unit("k6_load")];
  const function_unit_entry &store = function_unit_table[unit("k6_store")];
  /* Ready 10 from the string rule, issue 1 from the first rule. */
  EXPECT_EQ(load.ready_cost_op(move), 10);
  EXPECT_EQ(load.blockage_op(move, move), 1);
  EXPECT_EQ(store.ready_cost_op(move), 10);
  EXPECT_EQ(store.blockage_op(move, move), 10);
  tune_processor = PROCESSOR_ATHLON;
  EXPECT_EQ(result_ready_cost(move), 15);
  // Here the string move holds athlon_ieu for its full 15 cycles, whereas the divide in unit_cases
  // takes 42 cycles to finish but blocks the same unit for just 1.
  EXPECT_EQ(function_unit_table[unit("athlon_ieu")].blockage_op(move, move), 15);
}

/* One unit's answers for an executing insn against a candidate. */
struct unit_case {
  const char *what;
  processor_kind tune;
  const char *unit;
  // The order matters: on pent_np, ADD_TO_MEMORY blocks a following DIV_QI for 3 cycles but
  // ADD_REGS for 0, while DIV_QI blocks ADD_REGS for 46.
  const char *executing, *candidate;
  // The range packs two bounds, the smallest blockage in the upper 16 bits and the largest in the
  // lower. For pent_mul 0x20046 gives 2 and 70, the blockages that named_pair_cases expects of
  // FMUL_DF and SQRT_DF. On pent_np 0x2e means 0 to 46 and 0x1002e means 1 to 46: the lower bound
  // is 0 where a pairable candidate may go along with the executing insn.
  int ready, blockage, range;   /* range of the executing insn; -1 unchecked */
};

// Ready cost and blockage are separate quantities, and several rows exist to keep them apart. The
// Athlon divide has its result ready after 42 cycles; it blocks athlon_muldiv for all 42 but
// athlon_ieu for 1. The Pentium x87 divide is ready after 39 and blocks fpu for 37. Rows that
// share an executing insn and differ in the candidate show which pairs may overlap.
const unit_case unit_cases[] = {
  {"divide blocks every insn", PROCESSOR_PENTIUM, "pent_np", DIV_QI, ADD_REGS, 46, 46, 0x1002e},
  {"pairable insn blocks a not-pairable one", PROCESSOR_PENTIUM, "pent_np", ADD_TO_MEMORY,
   DIV_QI, 3, 3, 0x2e},
  {"but not a pairable one", PROCESSOR_PENTIUM, "pent_np", ADD_TO_MEMORY, ADD_REGS, 3, 0, 0x2e},
  {"not pairable read-modify-write", PROCESSOR_PENTIUM, "pent_np", ADD_IMM_DISP, ADD_REGS, 3, 3,
   0x1002e},
  {"x87 copy: rule 8 blocks, rule 12 sets the latency", PROCESSOR_PENTIUM, "pent_np", COPY_DF,
   ADD_REGS, 2, 1, 0x2e},
  {"x87 divide is no class of rule 12", PROCESSOR_PENTIUM, "pent_np", FDIV_DF, ADD_REGS, 1, 1,
   0x1002e},
  {"XF load", PROCESSOR_PENTIUM, "pent_np", LOAD_XF, ADD_REGS, 3, 3, 0x2e},
  {"branch blocks only the not-pairable", PROCESSOR_PENTIUM, "pent_np", JCC, ADD_REGS, 1, 0,
   0x2e},
  {"U-pipe load blocks a not-pairable insn", PROCESSOR_PENTIUM, "pent_np", ADD_HI_LOAD, DIV_QI, 2,
   2, 0x2e},
  {"but not a pairable one", PROCESSOR_PENTIUM, "pent_np", ADD_HI_LOAD, ADD_REGS, 2, 0, 0x2e},
  {"pent_u load", PROCESSOR_PENTIUM, "pent_u", ADD_HI_LOAD, ADD_REGS, 2, 2, 0x10003},
  {"pent_uv read-modify-write", PROCESSOR_PENTIUM, "pent_uv", ADD_TO_MEMORY, ADD_REGS, 3, 3,
   0x10003},
  {"pent_mul multiply", PROCESSOR_PENTIUM, "pent_mul", MUL_SI, ADD_REGS, 11, 11, 0x20046},
  {"pent_mul x87 divide", PROCESSOR_PENTIUM, "pent_mul", FDIV_DF, ADD_REGS, 39, 39, 0x20046},
  {"fpu divide on the pentium", PROCESSOR_PENTIUM, "fpu", FDIV_DF, FDIV_DF, 39, 37, 0x10044},
  {"fpu XF load", PROCESSOR_PENTIUM, "fpu", LOAD_XF, FDIV_DF, 3, 3, 0x10044},
  {"fpu DF load", PROCESSOR_PENTIUM, "fpu", LOAD_DF, FDIV_DF, 1, 1, 0x10044},
  {"fpu SF store", PROCESSOR_PENTIUM, "fpu", STORE_SF, FDIV_DF, 2, 2, 0x10044},
  {"fpu multiply on the pentiumpro", PROCESSOR_PENTIUMPRO, "fpu", MUL_SI, MUL_SI, 4, 1, 0x10044},
  {"fpu divide on the pentiumpro", PROCESSOR_PENTIUMPRO, "fpu", FDIV_DF, MUL_SI, 56, 56, 0x10044},
  {"ppro_p0 divide", PROCESSOR_PENTIUMPRO, "ppro_p0", DIV_QI, DIV_QI, 17, 17, 0x10011},
  {"ppro_p0 x87 divide is pipelined", PROCESSOR_PENTIUMPRO, "ppro_p0", FDIV_DF, DIV_QI, 56, 1,
   0x10011},
  {"k6_alux multiply", PROCESSOR_K6, "k6_alux", MUL_SI, SUB_QI, 2, 2, 0x10011},
  {"k6_alu divide", PROCESSOR_K6, "k6_alu", DIV_QI, SUB_QI, 17, 17, 0x10011},
  {"k6_store lea", PROCESSOR_K6, "k6_store", LEA, LEA, 2, 1, 0x1000a},
  {"k6_fpu divide", PROCESSOR_K6, "k6_fpu", FDIV_DF, FDIV_DF, 56, 56, 0x20038},
  {"vector-decoded blocks everything", PROCESSOR_ATHLON, "athlon_vectordec", DIV_QI, ADD_REGS, 1,
   1, 0x10001},
  {"direct-decoded lets direct-decoded pass", PROCESSOR_ATHLON, "athlon_vectordec", ADD_REGS,
   SUB_SI, 1, 0, 0x1},
  {"but not vector-decoded", PROCESSOR_ATHLON, "athlon_vectordec", ADD_REGS, DIV_QI, 1, 1, 0x1},
  {"athlon_muldiv divide", PROCESSOR_ATHLON, "athlon_muldiv", DIV_QI, MUL_SI, 42, 42, 0x1002a},
  {"athlon_muldiv multiply", PROCESSOR_ATHLON, "athlon_muldiv", MUL_SI, DIV_QI, 5, 1, 0x1002a},
  {"athlon_ieu divide issues in one cycle", PROCESSOR_ATHLON, "athlon_ieu", DIV_QI, ADD_REGS, 42,
   1, 0x1000f},
};

TEST_F(FunctionUnits, ReadyCostBlockageAndRange)
{
  for (const unit_case &c : unit_cases) {
    SCOPED_TRACE(c.what);
    tune_processor = c.tune;
    const function_unit_entry &u = function_unit_table[unit(c.unit)];
    rtx executing = insn_of(c.executing), candidate = insn_of(c.candidate);
    // Guards the row itself: numbers for a unit that the executing insn does not use would say
    // nothing about scheduling.
    EXPECT_TRUE(member_of(unit(c.unit), executing)) << "the executing insn is no member";
    EXPECT_EQ(u.ready_cost_op(executing), c.ready);
    // An ASSERT because the next line calls through the pointer. It leaves the whole test, so the
    // rows after a failing one are not run.
    ASSERT_TRUE(u.blockage_op);
    EXPECT_EQ(u.blockage_op(executing, candidate), c.blockage);
    if (u.conflict_cost_op)
      EXPECT_EQ(u.conflict_cost_op(executing, candidate), c.blockage);
    // The range operation is called without a null check, so a row for a unit that has none must
    // give -1 here.
    if (c.range >= 0)
      EXPECT_EQ(u.blockage_range_op(executing), c.range);
  }
}

TEST_F(FunctionUnits, TableRowsAreConsistent)
{
  for (int i = 0; i < function_unit_count; i++) {
    const function_unit_entry &u = function_unit_table[i];
    SCOPED_TRACE(u.name);
    // A unit's position in the table is also its bit number, which is what member_of and
    // units_answer rely on when they shift by the index. With 26 units the masks fit in an int and
    // leave the sign bit free.
    EXPECT_EQ(u.unit_mask, 1 << i);
    EXPECT_GE(u.instance_count, 1);
    EXPECT_LE(u.instance_count, 3);
    EXPECT_EQ(u.issue_delay_max, u.blockage_max);
    EXPECT_LT(u.blockage_max, 256);
    // A unit without a conflict-cost function falls back on a fixed cost of 1; where the function
    // exists the fallback has to be 0.
    EXPECT_EQ(u.fallback_issue_cost, u.conflict_cost_op ? 0 : 1);
    EXPECT_TRUE(u.ready_cost_op);
    // A range bounds what the blockage function returns, so a unit may not have the range without
    // the function.
    if (u.blockage_range_op)
      EXPECT_TRUE(u.blockage_op);
  }
  EXPECT_EQ(function_unit_count, 26);
  EXPECT_EQ(function_unit_table[unit("pent_mul")].concurrency_limit, 1);
  EXPECT_EQ(function_unit_table[unit("k6_fpu")].concurrency_limit, 1);
  EXPECT_EQ(function_unit_table[unit("athlon_directdec")].instance_count, 3);
}

// Takes 13 insns in every ordered pair, an insn with itself included, under four processors. Just
// the agreement of the two functions is tested; the numbers themselves are pinned by the case
// tables. A new kind of insn joins the check by being added to the pattern list.
TEST_F(FunctionUnits, ConflictCostAgreesWithBlockageOnEveryPair)
{
  const char *const patterns[] = {ADD_REGS, ADD_TO_MEMORY, ADD_IMM_DISP, ADD_HI, DIV_QI, MUL_SI,
                                  FDIV_DF, LOAD_XF, COPY_DF, STORE_SF, JCC, LOAD_SI, LEA};
  for (processor_kind tune : {PROCESSOR_PENTIUM, PROCESSOR_PENTIUMPRO, PROCESSOR_K6,
                              PROCESSOR_ATHLON}) {
    tune_processor = tune;
    std::vector<rtx> insns;
    for (const char *p : patterns)
      insns.push_back(insn_of(p));
    // Walks the whole table, units of other processors included; member_of drops those, since an
    // insn's answer names units of the tuned processor.
    for (int i = 0; i < function_unit_count; i++) {
      const function_unit_entry &u = function_unit_table[i];
      if (!u.conflict_cost_op)
        continue;
      for (rtx a : insns)
        for (rtx b : insns)
          if (member_of(i, a) && member_of(i, b))
            EXPECT_EQ(u.conflict_cost_op(a, b), u.blockage_op(a, b)) << u.name;
    }
  }
}

TEST_F(FunctionUnits, AsmInsnsUseNoUnitAndCostOne)
{
  // The asm text gives the unit operations no machine pattern to look up, so this pins their
  // defaults: cost 1, blockage 1, and the range 0x1002e, whose lower bound of 1 is the one also
  // expected of insns that do not pair.
  rtx insn = md_test_insn("(asm_input \"nop\")");
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EQ(result_ready_cost(insn), 1);
  const function_unit_entry &np = function_unit_table[unit("pent_np")];
  EXPECT_EQ(np.ready_cost_op(insn), 1);
  EXPECT_EQ(np.blockage_op(insn, insn), 1);
  EXPECT_EQ(np.blockage_range_op(insn), 0x1002e);
}

TEST_F(FunctionUnits, UnrecognisedInsnsEndTheCompilation)
{
  // A move from memory to memory, with a different address on each side; no x86 move takes two
  // memory operands, so no pattern matches it.
  rtx insn = md_test_insn("(set (mem:SI (reg:DI 3)) (mem:SI (reg:DI 4)))");
  rtx add = insn_of(ADD_REGS);
  tune_processor = PROCESSOR_PENTIUM;
  // EXPECT_EXIT runs the call in a child process and checks both the exit status and the message
  // on stderr. The test process itself carries on, which lets one test make several such calls.
  EXPECT_EXIT(result_ready_cost(insn), ::testing::ExitedWithCode(1), "unrecognizable insn");
  const function_unit_entry &np = function_unit_table[unit("pent_np")];
  EXPECT_EXIT(np.blockage_op(insn, add), ::testing::ExitedWithCode(1), "unrecognizable insn");
  /* A pairable executing insn looks at the candidate. */
  EXPECT_EXIT(np.blockage_op(add, insn), ::testing::ExitedWithCode(1), "unrecognizable insn");
}

}  // namespace

namespace {

const char *const FCOMPARE_DF = "(set (reg:CCFP 18) (compare:CCFP (reg:DF 8) (reg:DF 9)))";
const char *const SQRT_DF = "(set (reg:DF 8) (sqrt:DF (reg:DF 8)))";
// The first arm is the destination register itself, so the move replaces register 8 with register
// 9 or leaves it as it is.
const char *const FCMOVE_TF =
    "(set (reg:TF 8) (if_then_else:TF (eq (reg:CC 17) (const_int 0)) (reg:TF 8) (reg:TF 9)))";

/* One unit operation, called by its name, on one insn. */
struct named_insn_case {
  processor_kind tune;
  const char *operation;
  // Points directly at a generated function, so a row tests the operation itself and does not
  // depend on the unit's entry in function_unit_table.
  int (*op)(rtx insn);
  const char *insn;
  int expected;
};

// Expands to two initialisers, the name as a string and the function, which fill the operation and
// op fields together and keep the reported name in step with what is called.
#define OP(name) #name, name

// The same insn is listed under several units because each unit has its own view of the cost. The
// Pentium's FDIV_DF is 1 for pent_np but 39 for pent_mul, and the K6's MUL_SI_LOAD is 2 for k6_alu
// but 1 for k6_load. Range rows for different insns can share a value: LEA and LOAD_SI give
// 0x1000a on different K6 units, that is 1 to 10, where 10 is the string move's cost.
const named_insn_case named_insn_cases[] = {
  /* Pentium */
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), DIV_QI, 46},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), MUL_SI, 11},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), LOAD_XF, 3},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), COPY_DF, 2},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), FCOMPARE_DF, 2},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), FDIV_DF, 1},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), ADD_TO_MEMORY, 3},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), ADD_HI_LOAD, 2},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_ready_cost), ADD_REGS, 1},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_blockage_range), DIV_QI, 0x1002e},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_blockage_range), FDIV_DF, 0x1002e},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_blockage_range), ADD_REGS, 0x2e},
  {PROCESSOR_PENTIUM, OP(pent_np_unit_blockage_range), FCOMPARE_DF, 0x2e},
  {PROCESSOR_PENTIUM, OP(pent_mul_unit_ready_cost), MUL_SI, 11},
  {PROCESSOR_PENTIUM, OP(pent_mul_unit_ready_cost), FMUL_DF, 2},
  {PROCESSOR_PENTIUM, OP(pent_mul_unit_ready_cost), FDIV_DF, 39},
  {PROCESSOR_PENTIUM, OP(pent_mul_unit_ready_cost), SQRT_DF, 70},
  {PROCESSOR_PENTIUM, OP(pent_mul_unit_blockage_range), SQRT_DF, 0x20046},
  {PROCESSOR_PENTIUM, OP(pent_u_unit_ready_cost), ADD_HI_LOAD, 2},
  {PROCESSOR_PENTIUM, OP(pent_u_unit_ready_cost), ADD_HI, 1},
  {PROCESSOR_PENTIUM, OP(pent_u_unit_blockage_range), ADD_HI, 0x10003},
  {PROCESSOR_PENTIUM, OP(pent_uv_unit_ready_cost), ADD_TO_MEMORY, 3},
  {PROCESSOR_PENTIUM, OP(pent_uv_unit_ready_cost), ADD_HI_LOAD, 2},
  {PROCESSOR_PENTIUM, OP(pent_uv_unit_ready_cost), JCC, 1},
  {PROCESSOR_PENTIUM, OP(pent_uv_unit_blockage_range), ADD_REGS, 0x10003},
  {PROCESSOR_PENTIUM, OP(pent_v_unit_ready_cost), JCC, 1},
  /* K6 */
  {PROCESSOR_K6, OP(k6_alux_unit_ready_cost), SUB_QI, 1},
  {PROCESSOR_K6, OP(k6_alux_unit_ready_cost), MUL_SI, 2},
  {PROCESSOR_K6, OP(k6_alux_unit_ready_cost), DIV_QI, 17},
  {PROCESSOR_K6, OP(k6_alux_unit_ready_cost), CLD, 1},
  {PROCESSOR_K6, OP(k6_alux_unit_blockage_range), SUB_QI, 0x10011},
  {PROCESSOR_K6, OP(k6_alu_unit_ready_cost), LEA, 1},
  {PROCESSOR_K6, OP(k6_alu_unit_ready_cost), COPY_SI, 1},
  {PROCESSOR_K6, OP(k6_alu_unit_ready_cost), MUL_SI_LOAD, 2},
  {PROCESSOR_K6, OP(k6_alu_unit_ready_cost), DIV_QI, 17},
  {PROCESSOR_K6, OP(k6_alu_unit_blockage_range), LEA, 0x10011},
  {PROCESSOR_K6, OP(k6_branch_unit_ready_cost), JCC, 1},
  {PROCESSOR_K6, OP(k6_load_unit_ready_cost), LOAD_SI, 1},
  {PROCESSOR_K6, OP(k6_load_unit_ready_cost), MUL_SI_LOAD, 1},
  {PROCESSOR_K6, OP(k6_load_unit_blockage_range), LOAD_SI, 0x1000a},
  {PROCESSOR_K6, OP(k6_store_unit_ready_cost), LEA, 2},
  {PROCESSOR_K6, OP(k6_store_unit_ready_cost), ADD_TO_MEMORY, 1},
  {PROCESSOR_K6, OP(k6_store_unit_blockage_range), LEA, 0x1000a},
  {PROCESSOR_K6, OP(k6_fpu_unit_ready_cost), COPY_DF, 2},
  {PROCESSOR_K6, OP(k6_fpu_unit_ready_cost), FMUL_DF, 2},
  {PROCESSOR_K6, OP(k6_fpu_unit_ready_cost), FDIV_DF, 56},
  {PROCESSOR_K6, OP(k6_fpu_unit_ready_cost), SQRT_DF, 56},
  {PROCESSOR_K6, OP(k6_fpu_unit_blockage_range), FDIV_DF, 0x20038},
  /* PentiumPro */
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), LEA, 1},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), MUL_SI, 4},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), DIV_QI, 17},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), FMUL_DF, 5},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), FDIV_DF, 56},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), SQRT_DF, 56},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), FCMOVE_TF, 2},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_ready_cost), FCOMPARE_DF, 1},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p0_unit_blockage_range), DIV_QI, 0x10011},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p01_unit_ready_cost), ADD_REGS, 1},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p2_unit_ready_cost), LOAD_SI, 3},
  {PROCESSOR_PENTIUMPRO, OP(ppro_p34_unit_ready_cost), ADD_TO_MEMORY, 1},
};

TEST_F(FunctionUnits, ReadyCostsAndRangesByName)
{
  for (const named_insn_case &c : named_insn_cases) {
    // These rows have no description of their own, so a failure is identified by the operation's
    // name and the RTL text.
    SCOPED_TRACE(std::string(c.operation) + " of " + c.insn);
    tune_processor = c.tune;
    EXPECT_EQ(c.op(insn_of(c.insn)), c.expected);
  }
}

/* A unit's blockage operation and its conflict-cost twin. */
struct blockage_ops {
  const char *unit;
  int (*blockage)(rtx executing, rtx candidate);
  int (*conflict)(rtx executing, rtx candidate);
};
// The case rows hold pointers to these objects, so they need static storage. Pairing the two
// functions under one name means a row cannot mix the operations of different units.
const blockage_ops pent_np_ops = {"pent_np", pent_np_unit_blockage, pent_np_unit_conflict_cost};
const blockage_ops pent_mul_ops = {"pent_mul", pent_mul_unit_blockage, pent_mul_unit_conflict_cost};
const blockage_ops pent_u_ops = {"pent_u", pent_u_unit_blockage, pent_u_unit_conflict_cost};
const blockage_ops pent_uv_ops = {"pent_uv", pent_uv_unit_blockage, pent_uv_unit_conflict_cost};
const blockage_ops k6_alux_ops = {"k6_alux", k6_alux_unit_blockage, k6_alux_unit_conflict_cost};
const blockage_ops k6_alu_ops = {"k6_alu", k6_alu_unit_blockage, k6_alu_unit_conflict_cost};
const blockage_ops k6_load_ops = {"k6_load", k6_load_unit_blockage, k6_load_unit_conflict_cost};
const blockage_ops k6_store_ops = {"k6_store", k6_store_unit_blockage, k6_store_unit_conflict_cost};
const blockage_ops k6_fpu_ops = {"k6_fpu", k6_fpu_unit_blockage, k6_fpu_unit_conflict_cost};
const blockage_ops ppro_p0_ops = {"ppro_p0", ppro_p0_unit_blockage, ppro_p0_unit_conflict_cost};

/* The blockage of an executing insn against a candidate, by both
   operations of the unit. */
struct named_pair_case {
  processor_kind tune;
  const blockage_ops *ops;
  const char *executing, *candidate;
  int expected;
};

// The rows with a rule number come in contrast with others for the same executing insn.
// ADD_HI_LOAD blocks FCOMPARE_DF for 2 cycles but JCC for 0, and JCC blocks DIV_QI for 1 but
// ADD_REGS for 0. On ppro_p0 SQRT_DF blocks DIV_QI for 1 cycle although its ready cost there is
// 56, whereas DIV_QI blocks LEA for its full 17.
const named_pair_case named_pair_cases[] = {
  {PROCESSOR_PENTIUM, &pent_np_ops, DIV_QI, ADD_REGS, 46},
  {PROCESSOR_PENTIUM, &pent_np_ops, MUL_SI, ADD_REGS, 11},
  {PROCESSOR_PENTIUM, &pent_np_ops, LOAD_XF, ADD_REGS, 3},
  {PROCESSOR_PENTIUM, &pent_np_ops, ADD_IMM_DISP, ADD_REGS, 3},     /* rule 6 */
  {PROCESSOR_PENTIUM, &pent_np_ops, ADD_TO_MEMORY, DIV_QI, 3},      /* rule 9 */
  {PROCESSOR_PENTIUM, &pent_np_ops, ADD_TO_MEMORY, ADD_REGS, 0},
  {PROCESSOR_PENTIUM, &pent_np_ops, ADD_HI_LOAD, FCOMPARE_DF, 2},   /* rule 10 */
  {PROCESSOR_PENTIUM, &pent_np_ops, ADD_HI_LOAD, JCC, 0},
  {PROCESSOR_PENTIUM, &pent_np_ops, JCC, DIV_QI, 1},                /* rule 11 */
  {PROCESSOR_PENTIUM, &pent_np_ops, JCC, ADD_REGS, 0},
  {PROCESSOR_PENTIUM, &pent_np_ops, FCOMPARE_DF, ADD_REGS, 1},      /* rule 8 */
  {PROCESSOR_PENTIUM, &pent_np_ops, FDIV_DF, ADD_REGS, 1},
  {PROCESSOR_PENTIUM, &pent_mul_ops, SQRT_DF, ADD_REGS, 70},
  {PROCESSOR_PENTIUM, &pent_mul_ops, FDIV_DF, MUL_SI, 39},
  {PROCESSOR_PENTIUM, &pent_mul_ops, FMUL_DF, MUL_SI, 2},
  {PROCESSOR_PENTIUM, &pent_u_ops, ADD_HI_LOAD, ADD_REGS, 2},
  {PROCESSOR_PENTIUM, &pent_u_ops, ADD_HI, DIV_QI, 1},
  {PROCESSOR_PENTIUM, &pent_uv_ops, ADD_TO_MEMORY, ADD_REGS, 3},
  {PROCESSOR_PENTIUM, &pent_uv_ops, ADD_HI_LOAD, DIV_QI, 2},
  {PROCESSOR_PENTIUM, &pent_uv_ops, JCC, ADD_REGS, 1},
  {PROCESSOR_K6, &k6_alux_ops, SUB_QI, DIV_QI, 1},
  {PROCESSOR_K6, &k6_alux_ops, MUL_SI, SUB_QI, 2},
  {PROCESSOR_K6, &k6_alux_ops, DIV_QI, SUB_QI, 17},
  {PROCESSOR_K6, &k6_alu_ops, COPY_SI, DIV_QI, 1},
  {PROCESSOR_K6, &k6_alu_ops, MUL_SI, SUB_SI, 2},
  {PROCESSOR_K6, &k6_alu_ops, DIV_QI, LEA, 17},
  {PROCESSOR_K6, &k6_load_ops, LOAD_SI, LOAD_SI, 1},
  {PROCESSOR_K6, &k6_store_ops, LEA, ADD_TO_MEMORY, 1},
  {PROCESSOR_K6, &k6_store_ops, ADD_TO_MEMORY, LEA, 1},
  {PROCESSOR_K6, &k6_fpu_ops, FDIV_DF, COPY_DF, 56},
  {PROCESSOR_K6, &k6_fpu_ops, SQRT_DF, COPY_DF, 56},
  {PROCESSOR_K6, &k6_fpu_ops, FMUL_DF, FDIV_DF, 2},
  {PROCESSOR_PENTIUMPRO, &ppro_p0_ops, DIV_QI, LEA, 17},
  {PROCESSOR_PENTIUMPRO, &ppro_p0_ops, SQRT_DF, DIV_QI, 1},
  {PROCESSOR_PENTIUMPRO, &ppro_p0_ops, MUL_SI, DIV_QI, 1},
  {PROCESSOR_PENTIUMPRO, &ppro_p0_ops, FCMOVE_TF, LEA, 1},
};

TEST_F(FunctionUnits, BlockageAndConflictCostByName)
{
  for (const named_pair_case &c : named_pair_cases) {
    SCOPED_TRACE(std::string(c.ops->unit) + ": " + c.executing + " against " + c.candidate);
    tune_processor = c.tune;
    rtx executing = insn_of(c.executing), candidate = insn_of(c.candidate);
    // Both functions are called unconditionally, so a unit can be listed here just when it has a
    // conflict-cost function as well as a blockage function.
    EXPECT_EQ(c.ops->blockage(executing, candidate), c.expected);
    EXPECT_EQ(c.ops->conflict(executing, candidate), c.expected) << "conflict cost";
  }
}

TEST_F(FunctionUnits, StringInsnsOnTheK6Units)
{
  optimizing_for_size = 1;      /* the plain string move is chosen only so */
  tune_processor = PROCESSOR_K6;
  rtx move = insn_of(STRING_MOVE);
  // The two K6 units treat the move differently: both have the result ready after 10 cycles, but
  // the load unit takes another insn after 1 while the store unit stays busy for all 10.
  EXPECT_EQ(k6_load_unit_ready_cost(move), 10);
  EXPECT_EQ(k6_load_unit_blockage(move, move), 1);
  EXPECT_EQ(k6_store_unit_ready_cost(move), 10);
  EXPECT_EQ(k6_store_unit_conflict_cost(move, move), 10);
}

TEST_F(FunctionUnits, AnUnrecognisedInsnEndsEachProcessorsOperations)
{
  rtx insn = md_test_insn("(set (mem:SI (reg:DI 3)) (mem:SI (reg:DI 4)))");
  // The child process of EXPECT_EXIT starts from the parent's state, so the processor is chosen
  // here, before the call. Under each of the three processors one operation is tried, two ready
  // costs and one blockage, since each has to recognise the insn before it can answer.
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EXIT(pent_uv_unit_ready_cost(insn), ::testing::ExitedWithCode(1),
              "unrecognizable insn");
  tune_processor = PROCESSOR_K6;
  EXPECT_EXIT(k6_fpu_unit_blockage(insn, insn), ::testing::ExitedWithCode(1),
              "unrecognizable insn");
  tune_processor = PROCESSOR_PENTIUMPRO;
  EXPECT_EXIT(ppro_p34_unit_ready_cost(insn), ::testing::ExitedWithCode(1),
              "unrecognizable insn");
}

}  // namespace
