/* tests/passes/test-combine-merge.cc: the combiner's merge tests over
   small insn chains, one row per reason an earlier insn's SET may or may
   not move into a later insn (what lies between them, what the later
   insn holds, what the SET is); the target pattern's test of partial
   stores and of the register whose old value the later insn reads; and
   which expressions count as multiplying or dividing. */
#include "config/i386/i386.h"
#include "tests/passes/combine-fixture.h"

namespace {

using namespace combine_test;

struct CombineMerge : CombineTablesTest {
  /* Numbers the chain and records the insns before I3, as the main scan
     has done when it reaches I3. */
  static void scan_up_to(rtx i3)
  {
    number_insns_for_combine(current_first_insn());
    for (rtx insn = current_first_insn(); insn != i3; insn = insn_next(insn))
      if (insn->code == INSN || insn->code == CALL_INSN || insn->code == JUMP_INSN)
        update_register_history(insn);
  }
};

rtx plus(rtx a, rtx b)
{
  return bin(PLUS, DImode, a, b);
}
void add_note(rtx insn, reg_note_kind kind, rtx x)
{
  insn_reg_notes(insn) = new_expr_list_node(kind, x, insn_reg_notes(insn));
}
rtx insn_of(rtx pattern)
{
  return emit_insn_at_end(pattern);
}
rtx slot_at(int offset)
{
  return make_mem_rtx(DImode, plus(stack_pointer_rtx(), cint(offset)));
}
/* Memory through a pointer in a pseudo register (one through the stack
   pointer never moves past another insn: pushes may change it). */
rtx mem_at(int offset)
{
  return make_mem_rtx(DImode, plus(r(64), cint(offset)));
}
rtx volatile_slot(int offset)
{
  rtx m = mem_at(offset);
  m->volatil = 1;
  return m;
}
rtx parallel_of(rtx a, rtx b)
{
  rtx_vector *v = alloc_rtx_vector(2);
  v->elem[0] = a;
  v->elem[1] = b;
  return make_rtx_E(PARALLEL, VOIDmode, v);
}
rtx blockage()
{
  rtx_vector *v = alloc_rtx_vector(1);
  v->elem[0] = cint(0);
  return make_rtx_Ei(UNSPEC_VOLATILE, VOIDmode, v, 0);
}
rtx call_pattern()
{
  return make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")),
                     cint(0));
}

/* One chain: the earlier insn (returned through *INSN), what lies
   between, and I3 (returned); *SUCC is the middle insn of three or
   null. */
struct MergeCase {
  const char *what;
  rtx (*build)(rtx *insn, rtx *succ);
  bool merges;
};

const MergeCase merge_cases[] = {
    {"a plain SET next to its user merges",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       return insn_of(set(r(62), r(61)));
     },
     true},
    {"a register the source reads is set in between: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       insn_of(set(r(60), cint(5)));
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"memory the source reads is stored in between: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), mem_at(8)));
       insn_of(set(mem_at(16), r(63)));
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"something unrelated in between: merges",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       insn_of(set(r(63), cint(5)));
       return insn_of(set(r(62), r(61)));
     },
     true},
    {"a volatile load with another volatile access in between: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), volatile_slot(8)));
       insn_of(set(r(63), volatile_slot(16)));
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"a volatile load with plain insns in between: merges",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), volatile_slot(8)));
       insn_of(set(r(63), cint(1)));
       return insn_of(set(r(62), r(61)));
     },
     true},
    {"an unspec_volatile in between: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), cint(7)));
       insn_of(blockage());
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"a register value moved across a call: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       emit_call_insn_at_end(call_pattern());
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"a symbol's address moved across a call: merges",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), make_rtx_s(SYMBOL_REF, DImode, "g")));
       emit_call_insn_at_end(call_pattern());
       return insn_of(set(r(62), r(61)));
     },
     true},
    {"a call's value never merges",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), call_pattern()));
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"a store to memory is no register value",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(slot_at(8), r(60)));
       return insn_of(set(r(62), slot_at(8)));
     },
     false},
    {"the stack pointer is never merged away",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(stack_pointer_rtx(), plus(stack_pointer_rtx(), cint(-8))));
       return insn_of(set(r(62), stack_pointer_rtx()));
     },
     false},
    {"nor is a stack pointer register other than the shared one",
     [](rtx *insn, rtx *) {
       rtx sp = reg(DImode, STACK_POINTER_REG);
       *insn = insn_of(set(sp, plus(reg(DImode, STACK_POINTER_REG), cint(-8))));
       return insn_of(set(r(62), plus(reg(DImode, STACK_POINTER_REG), cint(16))));
     },
     false},
    {"a copy of itself with an equality note is kept",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), r(61)));
       add_note(*insn, REG_EQUAL, cint(3));
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"two SETs whose results are both used: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(parallel_of(set(r(61), r(60)), set(r(63), plus(r(60), cint(1)))));
       return insn_of(set(r(62), r(61)));
     },
     false},
    {"the second SET's result unused: its first merges",
     [](rtx *insn, rtx *) {
       *insn = insn_of(parallel_of(set(r(61), r(60)), set(r(63), plus(r(60), cint(1)))));
       add_note(*insn, REG_UNUSED, r(63));
       return insn_of(set(r(62), r(61)));
     },
     true},
    {"a clobber in the later insn of what the source reads: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       return insn_of(parallel_of(set(r(62), r(61)), make_rtx_e(CLOBBER, VOIDmode, r(60))));
     },
     false},
    {"a no-conflict note of the register in the later insn: refused",
     [](rtx *insn, rtx *) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       rtx i3 = insn_of(set(r(62), r(61)));
       add_note(i3, REG_NO_CONFLICT, r(61));
       return i3;
     },
     false},
    {"the first of three, its register used between the second and the last: refused",
     [](rtx *insn, rtx *succ) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       *succ = insn_of(set(r(63), plus(r(61), cint(2))));
       insn_of(set(slot_at(8), r(61)));
       return insn_of(set(r(62), plus(r(63), r(61))));
     },
     false},
    {"the first of three, next to the other two: merges",
     [](rtx *insn, rtx *succ) {
       *insn = insn_of(set(r(61), plus(r(60), cint(1))));
       *succ = insn_of(set(r(63), plus(r(61), cint(2))));
       return insn_of(set(r(62), plus(r(63), r(61))));
     },
     true},
};

TEST_F(CombineMerge, InsnCanMergeTable)
{
  for (const MergeCase &c : merge_cases) {
    rtx insn = nullptr, succ = nullptr;
    rtx i3 = c.build(&insn, &succ);
    scan_up_to(i3);
    rtx dest = nullptr, src = nullptr;
    EXPECT_EQ(insn_can_merge_p(insn, i3, succ, &dest, &src), c.merges) << c.what;
    if (c.merges) {
      rtx set = insn_pattern(insn);
      if (set->code == PARALLEL)
        set = rtx_vec_elt(set, 0, 0);
      EXPECT_TRUE(set && dest == set_dest(set) && src == set_src(set)) << c.what;
    }
    /* The next case's insns follow; each case looks only at its own. */
    release_combine_cuids();
    clear_register_history();
    latest_call_cuid = memory_last_set_cuid = 0;
  }
}

/* A SET of a part of I2's register (one that cannot be widened into a
   SET of the whole) cannot take I2's value there; a SET whose destination the pattern also reads names that
   register as the one whose old value dies, and only one may. */
TEST_F(CombineMerge, TargetPattern)
{
  rtx partial = set(gen_rtx_SUBREG(QImode, r(61), 0), r(62, QImode));
  rtx i3 = insn_of(partial);
  EXPECT_FALSE(merge_target_pattern_ok_p(i3, &insn_pattern(i3), r(61), nullptr, false, nullptr));
  EXPECT_TRUE(merge_target_pattern_ok_p(i3, &insn_pattern(i3), r(63), nullptr, false, nullptr));
  undo_all_substitutions();

  rtx step = insn_of(set(r(62), plus(r(62), r(61))));
  rtx killed = nullptr;
  EXPECT_TRUE(merge_target_pattern_ok_p(step, &insn_pattern(step), r(61), nullptr, false, &killed));
  EXPECT_EQ(killed, set_dest(insn_pattern(step)));
  rtx two = insn_of(parallel_of(set(r(62), plus(r(62), r(61))), set(r(63), plus(r(63), r(61)))));
  killed = nullptr;
  EXPECT_FALSE(merge_target_pattern_ok_p(two, &insn_pattern(two), r(61), nullptr, false, &killed));
  /* The stack pointer's own step names nothing. */
  rtx push = insn_of(set(stack_pointer_rtx(), plus(stack_pointer_rtx(), r(61))));
  killed = nullptr;
  EXPECT_TRUE(merge_target_pattern_ok_p(push, &insn_pattern(push), r(61), nullptr, false, &killed));
  EXPECT_EQ(killed, nullptr);
  /* I1's register read by a source where I1 must feed I3 alone. */
  rtx sum = insn_of(set(r(62), plus(r(64), r(61))));
  EXPECT_FALSE(merge_target_pattern_ok_p(sum, &insn_pattern(sum), r(63), r(64), true, nullptr));
  EXPECT_TRUE(merge_target_pattern_ok_p(sum, &insn_pattern(sum), r(63), r(64), false, nullptr));
  undo_all_substitutions();
}

TEST_F(CombineMerge, MultiplyOrDivide)
{
  struct {
    rtx x;
    bool expected;
  } rows[] = {
      {bin(MULT, DImode, r(60), r(61)), true},
      {bin(MULT, DImode, r(60), cint(8)), false},
      {bin(MULT, DImode, r(60), cint(6)), true},
      {bin(UDIV, DImode, r(60), cint(8)), true},
      {plus(r(60), bin(MOD, DImode, r(61), r(62))), true},
      {un(NEG, DImode, bin(MULT, DImode, r(60), cint(-1))), true},
      {plus(r(60), bin(MULT, DImode, r(61), cint(4))), false},
      {slot_at(8), false},
  };
  int i = 0;
  for (auto &row : rows)
    EXPECT_EQ(has_multiply_or_divide_p(row.x), row.expected) << "row " << i++;
}

} // namespace
