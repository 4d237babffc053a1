/* Tests of the x87 stack model and of the conversion of single insns:
   positions, pops and exchanges, layout changes, and loads, arithmetic,
   stores, copies, calls, compares and conditional moves in stack form. */
#include "tests/passes/reg-stack-fixture.h"
#include "tests/test-helpers.h"

namespace {

using strings = std::vector<std::string>;
using ints = std::vector<int>;

// Records are written deepest register first, so the last number given to stack() is in st(0); the
// tests under this name call the stack helpers directly on such records.
class RegStackModel : public RegStackTest {};

TEST_F(RegStackModel, PositionsCountFromTheTop)
{
  reg_stack_record empty = stack({});
  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++)
    EXPECT_EQ(get_hard_regnum(&empty, st(r)), -1) << r;
  // The result is a hard register number, FIRST_STACK_REG plus the depth, and -1 for a register
  // not on the stack. In this record 8 has depth 0, 9 depth 1 and 10 depth 2, so each gets its own
  // number back.
  reg_stack_record r = stack({10, 9, 8});
  EXPECT_EQ(get_hard_regnum(&r, st(8)), 8);
  EXPECT_EQ(get_hard_regnum(&r, st(9)), 9);
  EXPECT_EQ(get_hard_regnum(&r, st(10)), 10);
  EXPECT_EQ(get_hard_regnum(&r, st(11)), -1);
  EXPECT_EXIT(get_hard_regnum(&r, reg(DFmode, 0)), testing::ExitedWithCode(1),
              "get_hard_regnum, at reg-stack:900");
}

TEST_F(RegStackModel, PrintedRecords)
{
  reg_stack_record unset = stack({});
  // A top of -2 means that no layout has been chosen yet, which is different from -1, an empty
  // stack.
  unset.top = -2;
  struct {
    reg_stack_record record;
    const char *text;
  } cases[] = {
      {unset, "uninitialized\n"},
      {stack({}), "empty\n"},
      {stack({8}), "[ 8 ]\n"},
      {stack({10, 9, 8}), "[ 10 9 8 ]\n"},
  };
  for (auto &c : cases)
    EXPECT_EQ(stream_text([&](FILE *f) { print_stack_record(f, &c.record); }), c.text);
  print_stack_record(nullptr, &cases[2].record);
}

TEST_F(RegStackModel, PopsStoreTheTopIntoTheSlot)
{
  rtx anchor = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  reg_stack_record r = stack({10, 9, 8});
  // 10 is in st(2). The top, 8, is stored there and the stack popped, so 8 takes over the deepest
  // slot and { 10 9 8 } becomes { 8 9 }.
  emit_pop_insn(anchor, &r, st(10), PLACE_AFTER);
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(r.live, (hard_reg_set) 0x300);
  emit_pop_insn(anchor, &r, st(9), PLACE_AFTER);
  EXPECT_EQ(order_of(r), (ints{8}));
  /* Both pops follow the anchor, the later one first. */
  EXPECT_EQ(chain(), (strings{"r0=0", "st0=st0 dead:st0", "st2=st0 dead:st0"}));
  EXPECT_EXIT(emit_pop_insn(anchor, &r, st(12), PLACE_AFTER), testing::ExitedWithCode(1),
              "emit_pop_insn, at reg-stack:946");
}

TEST_F(RegStackModel, ComplexPairPopsTheHalvesOnTheStack)
{
  rtx anchor = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  // In DCmode st(8) covers 8 and 9, and only 9 is on the stack. The single pop stores 11 over it;
  // having neither half on the stack, as below, is an internal error.
  reg_stack_record r = stack({9, 11});
  rtx last = emit_pop_insn(anchor, &r, st(8, DCmode), PLACE_BEFORE);
  EXPECT_EQ(insn_text(last), "st1=st0 dead:st0");
  EXPECT_EQ(order_of(r), (ints{11}));
  reg_stack_record none = stack({11});
  EXPECT_EXIT(emit_pop_insn(anchor, &none, st(8, DCmode), PLACE_BEFORE),
              testing::ExitedWithCode(1), "emit_pop_insn, at reg-stack:939");
}

TEST_F(RegStackModel, SwapOfTheTopIsNothing)
{
  rtx insn = emit_insn_at_end(set(mem("a"), st(8)));
  reg_stack_record r = stack({9, 8});
  emit_swap_insn(insn, &r, st(8));
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  EXPECT_EQ(chain(), (strings{"a=st0"}));
  emit_swap_insn(insn, &r, st(9));
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "a=st0"}));
}

/* Inside a block, the exchange goes right after the last stack insn, and
   is left out after a push of a copy of the value it would bring up. */
TEST_F(RegStackModel, SwapAfterAPushedCopyIsLeftOut)
{
  rtx l = label();
  rtx copy = emit_insn_at_end(set(st(8), st(9)));   /* already converted: a push of st(1) */
  emit_insn_at_end(set(reg(DImode, 0), cint(1)));
  rtx store = emit_insn_at_end(set(mem("a"), st(11)));
  std::vector<basic_block> b = make_blocks(1);
  b[0]->first_insn = l;
  b[0]->last_insn = store;
  current_stack_block = b[0];
  // Register 11 was st(1) when its copy was pushed and is st(2) now, so st(0) and st(2) hold the
  // same value and only the record has to change.
  reg_stack_record r = stack({11, 10, 9});   /* st(1) is 10, st(2) 11 */
  emit_swap_insn(store, &r, st(11));
  EXPECT_EQ(order_of(r), (ints{9, 10, 11}));
  EXPECT_EQ(chain(), (strings{"st0=st1", "r0=1", "a=st3"}));
  /* Without the copy the exchange lands after the last stack insn. */
  insn_pattern(copy) = set(st(8), mem("b"));
  // The pattern changed, so the cached insn code no longer applies and -1 forces a new match.
  insn_icode(copy) = -1;
  emit_swap_insn(store, &r, st(9));
  EXPECT_EQ(order_of(r), (ints{11, 10, 9}));
  EXPECT_EQ(chain(), (strings{"st0=b", "fxch st2", "r0=1", "a=st3"}));
}

TEST_F(RegStackModel, SwapBeforeABlocksFirstInsnStartsTheBlock)
{
  emit_insn_at_end(set(reg(DImode, 0), cint(1)));
  rtx store = emit_insn_at_end(set(mem("a"), st(8)));
  std::vector<basic_block> b = make_blocks(1);
  // The block begins at the store, so the exchange has to become its first insn; otherwise it
  // would lie outside the block.
  b[0]->first_insn = b[0]->last_insn = store;
  current_stack_block = b[0];
  reg_stack_record r = stack({8, 9});
  emit_swap_insn(store, &r, st(8));
  EXPECT_EQ(insn_text(b[0]->first_insn), "fxch st1");
  EXPECT_EQ(insn_next(b[0]->first_insn), store);
}

TEST_F(RegStackModel, ChangeStackExchangesIntoTheNewOrder)
{
  rtx insn = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  reg_stack_record old_stack = stack({9, 8});
  reg_stack_record new_stack = stack({8, 9});
  change_stack(insn, &old_stack, &new_stack, PLACE_BEFORE);
  EXPECT_EQ(order_of(old_stack), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "r0=0"}));
  /* Equal layouts: nothing. */
  change_stack(insn, &old_stack, &new_stack, PLACE_BEFORE);
  EXPECT_EQ(chain().size(), 2u);
  /* A three-entry rotation. */
  reg_stack_record a = stack({8, 9, 10});
  // An exchange always involves st(0). Two are enough here, { 8 9 10 } to { 10 9 8 } to { 10 8 9
  // }, but only the resulting order is checked, not the number of insns.
  reg_stack_record c = stack({10, 8, 9});
  change_stack(insn, &a, &c, PLACE_BEFORE);
  EXPECT_EQ(order_of(a), (ints{10, 8, 9}));
  // change_stack can drop and reorder registers but not create one: 11 is wanted and the old
  // layout does not hold it.
  reg_stack_record more = stack({8, 9, 10, 11});
  EXPECT_EXIT(change_stack(insn, &a, &more, PLACE_BEFORE), testing::ExitedWithCode(1),
              "change_stack, at reg-stack:2293");
  reg_stack_record shallow = stack({8, 9});
  // The live bits now equal those of the old layout while the order lists only two registers, so
  // it is the depth that is refused.
  shallow.live |= (hard_reg_set) 1 << 10;
  EXPECT_EXIT(change_stack(insn, &a, &shallow, PLACE_BEFORE), testing::ExitedWithCode(1),
              "change_stack, at reg-stack:2296");
}

TEST_F(RegStackModel, ChangeIntoAnUnchosenLayoutPopsAndCopies)
{
  rtx insn = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  reg_stack_record old_stack = stack({10, 9, 8});
  reg_stack_record target = {};
  // With top at -2 only the set of wanted registers counts. 9 is popped by storing 8 over it, and
  // the order that remains is copied into target.
  target.top = -2;
  target.live = (hard_reg_set) 1 << 10 | (hard_reg_set) 1 << 8;
  change_stack(insn, &old_stack, &target, PLACE_BEFORE);
  EXPECT_EQ(order_of(target), (ints{10, 8}));
  EXPECT_EQ(target.live, ((hard_reg_set) 1 << 10 | (hard_reg_set) 1 << 8));
  EXPECT_EQ(chain(), (strings{"st1=st0 dead:st0", "r0=0"}));
}

TEST_F(RegStackModel, ChangeAfterTheBlockEndMovesTheEnd)
{
  rtx l = label();
  rtx last = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  rtx l2 = label();
  std::vector<basic_block> b = make_blocks(1);
  b[0]->first_insn = l;
  b[0]->last_insn = last;
  current_stack_block = b[0];
  reg_stack_record old_stack = stack({9, 8});
  reg_stack_record target = {};
  target.top = -2;
  target.live = (hard_reg_set) 1 << 9;
  // The pop goes after the block's final insn, so last_insn must move on to it; left alone, it
  // would put the pop outside the block.
  change_stack(last, &old_stack, &target, PLACE_AFTER);
  EXPECT_EQ(insn_text(b[0]->last_insn), "st0=st0 dead:st0");
  EXPECT_EQ(insn_next(b[0]->last_insn), l2);
  EXPECT_EQ(order_of(target), (ints{9}));
}

TEST_F(RegStackModel, CallsSeeRegisterEightOnTop)
{
  rtx before = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  reg_stack_record r = stack({8, 9});
  straighten_stack_for_call(before, &r);
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  EXPECT_EQ(chain(), (strings{"r0=0", "fxch st1"}));
}

TEST_F(RegStackModel, MentionCache)
{
  rtx stack_insn = emit_insn_at_end(set(st(8), mem("a")));
  rtx plain = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  rtx l = label();
  rtx n = emit_note_at_end(nullptr, NOTE_INSN_DELETED);
  EXPECT_TRUE(stack_regs_mentioned(stack_insn));
  EXPECT_FALSE(stack_regs_mentioned(plain));
  EXPECT_FALSE(stack_regs_mentioned(l));
  EXPECT_FALSE(stack_regs_mentioned(n));
  /* A uid beyond the cache grows it. */
  rtx late = emit_insn_at_end(parallel({set(reg(DImode, 0), cint(1)),
                                        make_rtx_e(CLOBBER, VOIDmode, st(13))}));
  // 500 lies past the entries allocated so far, so the lookup has to enlarge the cache first. The
  // stack register is found although it is only clobbered inside the PARALLEL.
  insn_uid(late) = 500;
  EXPECT_TRUE(stack_regs_mentioned(late));
  EXPECT_GT(stack_regs_mentioned_cache->allocated, 500u);
  free(stack_regs_mentioned_cache);
  stack_regs_mentioned_cache = nullptr;
  // With no cache even a stack insn answers false, so the answer means something only while the
  // cache exists.
  EXPECT_FALSE(stack_regs_mentioned(stack_insn));
}

TEST_F(RegStackModel, SubregsAndConversionsAreLookedThrough)
{
  // Byte 8 of the DCmode pair 9 and 10 is its second half, so the true register is 10, cache index
  // 2. It keeps the pair's mode.
  rtx x = make_rtx_ei(SUBREG, SFmode, st(9, DCmode), 8);
  rtx f = make_rtx_e(FLOAT_EXTEND, XFmode, x);
  rtx *loc = strip_to_true_reg(&f);
  EXPECT_EQ(*loc, stack_reg_rtx_cache[2][DCmode]);
  // The returned pointer is into the expression itself: the SUBREG was replaced in place, so a
  // later replace_reg through it changes the insn.
  EXPECT_EQ(rtx_op(f, 0), *loc);
  rtx m = mem("a");
  EXPECT_EQ(*strip_to_true_reg(&m), m);
}

TEST_F(RegStackModel, ReplaceRegChecks)
{
  rtx x = st(9);
  replace_reg(&x, 10);
  EXPECT_EQ(x, stack_reg_rtx_cache[2][DFmode]);
  // DImode is no floating mode and is refused; below, 16 is past the last stack register.
  rtx y = st(9, DImode);
  EXPECT_EXIT(replace_reg(&y, 8), testing::ExitedWithCode(1), "replace_reg, at reg-stack:855");
  EXPECT_EXIT(replace_reg(&x, 16), testing::ExitedWithCode(1), "replace_reg, at reg-stack:851");
}

class RegStackInsns : public RegStackTest {};

/* Loads push, the addition of a dying top pops, the store of a dying
   value pops. */
TEST_F(RegStackInsns, LoadAddStore)
{
  rtx i1 = emit_insn_at_end(set(st(8), mem("a")));
  rtx i2 = emit_insn_at_end(set(st(9), mem("b")));
  rtx i3 = emit_insn_at_end(set(st(8), make_rtx_ee(PLUS, DFmode, st(8), st(9))));
  dies(i3, 9);
  rtx i4 = emit_insn_at_end(set(mem("c"), st(8)));
  dies(i4, 8);
  reg_stack_record r = stack({});
  convert_insn_stack_regs(i1, &r);
  EXPECT_EQ(order_of(r), (ints{8}));
  convert_insn_stack_regs(i2, &r);
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  // 9 on top dies, so the sum is written to st(1), which holds 8, and the top is popped; 8 ends up
  // alone in st(0).
  convert_insn_stack_regs(i3, &r);
  EXPECT_EQ(order_of(r), (ints{8}));
  convert_insn_stack_regs(i4, &r);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.live, 0u);
  EXPECT_EQ(chain(), (strings{"st0=a", "st0=b", "st1=(st1+st0) dead:st0", "c=st0 dead:st0"}));
}

TEST_F(RegStackInsns, StoreOfADeeperValueExchangesFirst)
{
  rtx i = emit_insn_at_end(set(mem("c"), st(8)));
  reg_stack_record r = stack({8, 9});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "c=st0"}));
}

TEST_F(RegStackInsns, DyingDeeperOperandTakesTheResult)
{
  rtx i = emit_insn_at_end(set(st(8), make_rtx_ee(PLUS, DFmode, st(8), st(9))));
  dies(i, 9);
  // The destination 8 is on top and the dying 9 below it. The sum goes into the slot of 9, the top
  // is popped, and the record renames the slot to 8.
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8}));
  EXPECT_EQ(chain(), (strings{"st1=(st1+st0) dead:st0"}));
}

TEST_F(RegStackInsns, SubtractionFromMemoryBringsTheDestinationUp)
{
  // With a memory operand x87 arithmetic works only on st(0), so 9 is exchanged up first.
  rtx i = emit_insn_at_end(set(st(9), make_rtx_ee(MINUS, DFmode, st(9), mem("a"))));
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "st0=(st0-a)"}));
}

TEST_F(RegStackInsns, Copies)
{
  struct {
    bool source_dies;
    bool dest_unused;
    int dest;
    strings text;
    ints order;
  } cases[] = {
      {true, false, 10, {}, {10, 8}},               /* renamed, no code */
      {true, true, 10, {"st1=st0 dead:st0"}, {8}},  /* a pop of the source */
      {false, false, 9, {}, {9, 8}},                /* no-op move */
      {false, true, 9, {"st1=st0 dead:st0"}, {8}},  /* no-op move, popped */
      {false, false, 10, {"st0=st1"}, {9, 8, 10}},  /* a pushed copy */
  };
  for (auto &c : cases) {
    rtx marker = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
    rtx i = emit_insn_at_end(set(st(c.dest), st(9)));
    if (c.source_dies)
      dies(i, 9);
    if (c.dest_unused)
      note(i, REG_UNUSED, st(c.dest));
    // Each case starts with the source 9 in st(1) below 8. If 9 dies, its slot is just relabelled
    // 10; if the destination is also unused, 8 is stored over that slot and popped.
    reg_stack_record r = stack({9, 8});
    convert_insn_stack_regs(i, &r);
    EXPECT_EQ(chain_after(marker), c.text) << c.dest << c.source_dies << c.dest_unused;
    EXPECT_EQ(order_of(r), c.order);
  }
}

TEST_F(RegStackInsns, ExtendedStoreOfALiveValuePopsACopy)
{
  // The x87 can store an 80-bit value only with a pop. Since 8 lives on, st(0) is pushed once more
  // and the copy is popped by the store.
  rtx i = emit_insn_at_end(set(mem("a", XFmode), st(8, XFmode)));
  reg_stack_record r = stack({8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8}));
  EXPECT_EQ(chain(), (strings{"st0=st0", "a=st0 dead:st0"}));
  /* With eight entries there is no room for the copy. */
  rtx marker = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  rtx j = emit_insn_at_end(set(mem("a", XFmode), st(8, XFmode)));
  reg_stack_record full = stack({15, 14, 13, 12, 11, 10, 9, 8});
  convert_insn_stack_regs(j, &full);
  EXPECT_EQ(chain_after(marker), (strings{"a=st0"}));
}

TEST_F(RegStackInsns, LoadsNeedADeadDestination)
{
  rtx i = emit_insn_at_end(set(st(8), mem("a")));
  reg_stack_record eight = stack({15, 14, 13, 12, 11, 10, 9, 8});
  EXPECT_EXIT(convert_insn_stack_regs(i, &eight), testing::ExitedWithCode(1),
              "move_for_stack_reg, at reg-stack:1190");
  /* Seven entries leave room for the eighth. */
  reg_stack_record seven = stack({15, 14, 13, 12, 11, 10, 9});
  convert_insn_stack_regs(i, &seven);
  EXPECT_EQ(seven.top, 7);
  EXPECT_EQ(get_hard_regnum(&seven, st(8)), 8);
}

TEST_F(RegStackInsns, CallsTakeEveryStackRegister)
{
  rtx before = emit_insn_at_end(set(reg(DImode, 0), cint(0)));
  rtx call = emit_call_insn_at_end(set(st(8, DCmode),
                                       make_rtx_ee(CALL, VOIDmode, mem("f", QImode), cint(0))));
  // 8 must be in st(0) for the call, hence the exchange. The call uses up both registers and its
  // result takes their numbers, so the record holds two entries afterwards, not four.
  reg_stack_record r = stack({8, 9});
  convert_insn_stack_regs(call, &r);
  /* A complex value: st(0) its first register, st(1) its second. */
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  EXPECT_EQ(chain(), (strings{"r0=0", "fxch st1", "st0=call(f,0)"}));
  (void) before;
}

TEST_F(RegStackInsns, CompareWithBothOperandsDyingPopsTwice)
{
  rtx cmp = make_rtx_ee(COMPARE, CCFPmode, st(8), st(9));
  rtx i = emit_insn_at_end(set(reg(CCFPmode, FLAGS_REG), cmp));
  dies(i, 8);
  dies(i, 9);
  // 8 is in st(0) and 9 in st(1), so the compare pops both itself: two death notes on one insn and
  // no extra pop.
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(chain(), (strings{"r17=compare(st0,st1) dead:st1 dead:st0"}));
}

TEST_F(RegStackInsns, CompareWithSecondDyingDeepPopsAfter)
{
  rtx cmp = make_rtx_ee(COMPARE, CCFPmode, st(8), st(10));
  rtx i = emit_insn_at_end(set(reg(CCFPmode, FLAGS_REG), cmp));
  dies(i, 10);
  // 10 is in st(2), out of reach of the compare's own pops, so a separate pop follows and stores 8
  // over it.
  reg_stack_record r = stack({10, 9, 8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"r17=compare(st0,st2)", "st2=st0 dead:st0"}));
}

TEST_F(RegStackInsns, UnusedResultsArePoppedInNoteOrder)
{
  rtx i = emit_insn_at_end(parallel({set(st(8), mem("a")),
                                     make_rtx_e(CLOBBER, VOIDmode, reg(DImode, 0))}));
  reg_stack_record r = stack({9});
  rtx j = emit_insn_at_end(set(reg(DImode, 1), cint(0)));
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  /* A fresh insn: two results unused. */
  rtx k = emit_insn_at_end(set(st(10), mem("b")));
  // Each new note goes to the front of the list, so 10 is met before 9.
  note(k, REG_UNUSED, st(9));
  note(k, REG_UNUSED, st(10));
  convert_insn_stack_regs(k, &r);
  EXPECT_EQ(order_of(r), (ints{8}));
  strings text = chain();
  ASSERT_EQ(text.size(), 5u);
  EXPECT_EQ(text[2], "st0=b");
  EXPECT_EQ(text[3], "st0=st0 dead:st0");    /* 10, the note first in the list */
  EXPECT_EQ(text[4], "st1=st0 dead:st0");    /* then 9, below 8 */
  (void) j;
}

TEST_F(RegStackInsns, LoneClobberLoadsTheFillValue)
{
  rtx i = emit_insn_at_end(make_rtx_e(CLOBBER, VOIDmode, st(9, XFmode)));
  // The clobber makes 9 live without giving it a value. Loading a constant gives it a real x87
  // slot, so the record and the hardware stay equally deep.
  reg_stack_record r = stack({8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"st0=fill"}));
}

TEST_F(RegStackInsns, ScratchClobberInsideAParallel)
{
  rtx i = emit_insn_at_end(parallel({set(mem("a", SImode), make_rtx_e(FIX, SImode, st(8))),
                                     make_rtx_e(CLOBBER, VOIDmode, st(9))}));
  // The death note lets 9 be given up: it is popped before the insn, and the clobber then names
  // st(7). Without such a note, as in the second insn below, the conversion stops with an internal
  // error.
  dies(i, 9);
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8}));
  EXPECT_EQ(chain(), (strings{"st1=st0 dead:st0", "parallel(a=fix(st0),clobber(st7))"}));
  rtx j = emit_insn_at_end(parallel({set(mem("a", SImode), make_rtx_e(FIX, SImode, st(8))),
                                     make_rtx_e(CLOBBER, VOIDmode, st(9))}));
  EXPECT_EXIT(convert_insn_stack_regs(j, &r), testing::ExitedWithCode(1),
              "subst_stack_regs_pat, at reg-stack:1468");
}

TEST_F(RegStackInsns, UnaryOperationsWorkOnTheTop)
{
  rtx i = emit_insn_at_end(set(st(9), make_rtx_e(NEG, DFmode, st(9))));
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "st0=neg(st0)"}));
  rtx j = emit_insn_at_end(set(mem("a", SFmode), make_rtx_e(FLOAT_TRUNCATE, SFmode, st(9))));
  dies(j, 9);
  convert_insn_stack_regs(j, &r);
  EXPECT_EQ(order_of(r), (ints{8}));
  EXPECT_EQ(insn_text(j), "a=float_truncate(st0) dead:st0");
}

TEST_F(RegStackInsns, CmoveWithDyingTopElseValueReversesTheCondition)
{
  rtx flags = reg(CCFPmode, FLAGS_REG);
  rtx cond = make_rtx_ee(GT, VOIDmode, flags, cint(0));
  rtx i = emit_insn_at_end(set(st(9), make_rtx_eee(IF_THEN_ELSE, DFmode, cond, st(9), st(8))));
  dies(i, 8);
  reg_stack_record r = stack({9, 8});   /* 8 on top dies; 9, deeper, is the destination */
  convert_insn_stack_regs(i, &r);
  // A conditional move can write only st(0), which holds the dying 8. Reversing gt to unle, its
  // opposite with unordered included, lets st(0) keep 8 when the test holds and take 9 otherwise;
  // the result is then stored over the old 9 and popped.
  EXPECT_EQ(order_of(r), (ints{9}));
  EXPECT_EQ(chain(), (strings{"st0=if_then_else(unle(r17,0),st0,st1)", "st1=st0 dead:st0"}));
}

TEST_F(RegStackInsns, CmoveOfALiveDeeperDestinationExchanges)
{
  rtx flags = reg(CCFPmode, FLAGS_REG);
  rtx cond = make_rtx_ee(GT, VOIDmode, flags, cint(0));
  rtx i = emit_insn_at_end(set(st(9), make_rtx_eee(IF_THEN_ELSE, DFmode, cond, st(9), st(8))));
  // 8 lives on, so its slot cannot take the result; 9 is exchanged into st(0) and the condition
  // stays as it was.
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(i, &r);
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "st0=if_then_else(gt(r17,0),st0,st1)"}));
}

TEST_F(RegStackInsns, ComparisonCodesMirror)
{
  rtx x = make_rtx_eee(IF_THEN_ELSE, VOIDmode, make_rtx_ee(GT, VOIDmode, st(8), st(9)),
                       make_rtx_ee(LTU, VOIDmode, st(8), st(9)), pc_rtx());
  // Only the codes change, as if the operands had traded places: gt becomes lt and ltu becomes
  // gtu, both in one walk over the expression.
  EXPECT_EQ(swap_comparison_codes_in(x), 1);
  EXPECT_EQ(rtx_op(x, 0)->code, LT);
  EXPECT_EQ(rtx_op(x, 1)->code, GTU);
  EXPECT_EQ(swap_comparison_codes_in(mem("a")), 0);
}

TEST_F(RegStackInsns, BadSetSourcesAreInternalErrors)
{
  rtx i = emit_insn_at_end(set(st(8), make_rtx_e(NOT, DFmode, st(8))));
  // EXPECT_EXIT runs its statement in a child process, so this record still holds just 8 for each
  // of the three checks.
  reg_stack_record r = stack({8});
  EXPECT_EXIT(convert_insn_stack_regs(i, &r), testing::ExitedWithCode(1),
              "subst_stack_regs_pat, at reg-stack:1846");
  rtx u = make_rtx_Ei(UNSPEC, DFmode, rtx_vector_from_args(1, st(8)), 7);
  rtx j = emit_insn_at_end(set(st(8), u));
  EXPECT_EXIT(convert_insn_stack_regs(j, &r), testing::ExitedWithCode(1),
              "subst_stack_regs_pat, at reg-stack:1756");
  rtx k = emit_insn_at_end(make_rtx_e(USE, VOIDmode, st(9)));
  EXPECT_EXIT(convert_insn_stack_regs(k, &r), testing::ExitedWithCode(1),
              "subst_stack_regs_pat, at reg-stack:1441");
}

} // namespace

namespace {

// A compare wants its first operand in st(0). When the second is there instead, the operands can
// trade places if the users of the flags can be mirrored; failing that an exchange is emitted. The
// two tests take one way each.
class RegStackCompare : public RegStackTest {
protected:
  /* A compare of 9 with 8 (8 on top) and a jump on the flags under CODE. */
  rtx compare_then_jump(rtx_code code, rtx *jump)
  {
    rtx flags = reg(CCFPmode, FLAGS_REG);
    rtx cmp = emit_insn_at_end(
        set(flags, make_rtx_ee(COMPARE, CCFPmode, st(9, XFmode), st(8, XFmode))));
    rtx l = new_code_label();
    rtx cond = make_rtx_ee(code, VOIDmode, reg(CCFPmode, FLAGS_REG), const0_rtx());
    *jump = emit_jump_insn_at_end(
        set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, cond,
                                   make_rtx_u00(LABEL_REF, VOIDmode, l), pc_rtx())));
    jump_label(*jump) = l;
    // The death note ends the life of the flags at the jump, so the jump is their only user.
    note(*jump, REG_DEAD, reg(CCFPmode, FLAGS_REG));
    return cmp;
  }
};

TEST_F(RegStackCompare, OperandsExchangeWhenTheUsersMirror)
{
  rtx jump;
  // uneq is its own mirror, so the jump looks the same after the operands trade places.
  rtx cmp = compare_then_jump(UNEQ, &jump);
  ASSERT_GE(cached_insn_code(jump), 0);
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(cmp, &r);
  EXPECT_EQ(order_of(r), (ints{9, 8}));
  EXPECT_EQ(chain(), (strings{"r17=compare(st0,st1)",
                              "pc=if_then_else(uneq(r17,0),label_ref,pc) dead:r17"}));
  // The operands were rewritten, so the cached code is cleared and the insn will be matched
  // afresh.
  EXPECT_EQ(insn_icode(cmp), -1);
}

TEST_F(RegStackCompare, UnrecognisedUserKeepsTheOrder)
{
  rtx flags = reg(CCFPmode, FLAGS_REG);
  rtx cmp = emit_insn_at_end(
      set(flags, make_rtx_ee(COMPARE, CCFPmode, st(9, XFmode), st(8, XFmode))));
  /* No pattern reads the flags this way, mirrored or not. */
  rtx user = emit_insn_at_end(
      set(reg(DImode, 0), make_rtx_ee(PLUS, DImode, make_rtx_ee(GT, DImode, flags, const0_rtx()),
                                      cint(3))));
  note(user, REG_DEAD, flags);
  reg_stack_record r = stack({9, 8});
  convert_insn_stack_regs(cmp, &r);
  // With no way to mirror the user, the exchange brings 9 to the top, and the user below still
  // tests gt.
  EXPECT_EQ(order_of(r), (ints{8, 9}));
  EXPECT_EQ(chain(), (strings{"fxch st1", "r17=compare(st0,st1)", "r0=(gt(r17,0)+3) dead:r17"}));
  EXPECT_EQ(insn_icode(user), -1);
}

} // namespace
