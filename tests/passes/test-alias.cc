/* Tests of alias sets (types, expressions, subsets, the must-conflict
   test) and of the memory conflict tests on hand-built MEMs. */
#include "passes/passes.h"
#include "output/output.h"
#include "tests/rtl/rtl-test-env.h"
#include "tests/tree/tree-test-setup.h"

namespace {

// Checks alias analysis from its parts upward: set numbers and recorded subsets, the sets of types
// and expressions, and then whether two memory references can touch the same bytes. Tests that
// depend on register bases emit their insns first and call alias_tables_setup afterwards, because
// the bases are worked out from that chain. Set numbers are handed out by a running counter, so
// tests compare sets with each other rather than with fixed values. TearDown releases tables still
// in place and restores both flags.
struct Alias : RtlTest {
  int saved_strict = 0, saved_noalias = 0;
  void SetUp() override
  {
    tree_test_start();
    RtlTest::SetUp();
    saved_strict = flag_strict_aliasing;
    saved_noalias = flag_argument_noalias;
    // Nonzero sets exist only with strict aliasing on, so most tests here depend on this value.
    flag_strict_aliasing = 1;
    flag_argument_noalias = 0;
    alias_analysis_init_once();
  }
  void TearDown() override
  {
    // Some tests never build the tables and others release them themselves, so the pointer decides
    // whether there is anything to release.
    if (register_base_value)
      alias_tables_release();
    flag_strict_aliasing = saved_strict;
    flag_argument_noalias = saved_noalias;
    RtlTest::TearDown();
  }

  /* A fresh integer type of its own (its set is made on first use). */
  static tree new_int_type() { return new_signed_int_type(32); }

  static tree field(const char *name, tree type)
  {
    tree f = make_decl_node(FIELD_DECL, id(name), type);
    return f;
  }
  /* A record (or union) of the fields' types, in order. */
  static tree aggregate(tree_code code, std::initializer_list<tree> types)
  {
    tree t = make_node(code);
    // link addresses the place where the next field belongs: first the type's own list head, then
    // the chain of the field just added. Fields therefore keep their order without a special case
    // for the first. No layout is done, so tests may rely on types and order but not on positions.
    tree *link = &t->typ.values;
    int n = 0;
    for (tree type : types) {
      char name[8];
      snprintf(name, sizeof name, "f%d", n++);
      *link = field(name, type);
      (*link)->decl.context = t;
      link = &(*link)->chain;
    }
    return t;
  }
  static rtx mem_at(machine_mode mode, rtx address) { return make_mem_rtx(mode, address); }
  static rtx plus(rtx a, int64_t c) { return make_rtx_ee(PLUS, DImode, a, cint(c)); }
  static rtx symbol(const char *name)
  {
    return make_rtx_s(SYMBOL_REF, DImode, pool_string_copy(name, (int64_t) strlen(name)));
  }
};

TEST_F(Alias, WithoutStrictAliasingEverySetIsZero)
{
  flag_strict_aliasing = 0;
  int64_t saved_frame = frame_alias_set;
  // The frame's set is cached in a global, and -1 makes the next call compute it again. TearDown
  // does not restore this global, so the test saves it and puts it back.
  frame_alias_set = -1;
  EXPECT_EQ(allocate_alias_set(), 0);
  EXPECT_EQ(alias_set_of_tree(new_int_type()), 0);
  EXPECT_EQ(alias_set_for_frame(), 0);
  EXPECT_EQ(frame_alias_set, 0);                /* the cache holds 0 */
  frame_alias_set = saved_frame;
}

TEST_F(Alias, FreshSetsAndTheirConflicts)
{
  int64_t a = allocate_alias_set(), b = allocate_alias_set();
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, a + 1);
  EXPECT_TRUE(alias_sets_may_conflict_p(a, a));
  EXPECT_TRUE(alias_sets_may_conflict_p(0, b));
  EXPECT_FALSE(alias_sets_may_conflict_p(a, b));
  record_alias_subset(a, a);                    /* no change */
  // Recording a set under itself returns before a record is made, so a fresh set still has none.
  EXPECT_EQ(lookup_alias_set_record(a), nullptr);
  record_alias_subset(a, b);
  EXPECT_TRUE(alias_sets_may_conflict_p(a, b));
  // The subset was recorded in one direction only, yet the conflict holds whichever set is asked
  // about first.
  EXPECT_TRUE(alias_sets_may_conflict_p(b, a));
  int64_t c = allocate_alias_set();
  EXPECT_FALSE(alias_sets_may_conflict_p(a, c));
  record_alias_subset(c, 0);                    /* conflicts with every set */
  EXPECT_TRUE(alias_sets_may_conflict_p(c, a));
  // The zero subset reaches even a set allocated after it was recorded.
  EXPECT_TRUE(alias_sets_may_conflict_p(allocate_alias_set(), c));
}

TEST_F(Alias, SubsetClosureIsTakenWhenRecorded)
{
  int64_t outer = allocate_alias_set(), mid = allocate_alias_set();
  int64_t early = allocate_alias_set(), late = allocate_alias_set();
  record_alias_subset(mid, early);
  // Here outer takes over what mid holds at this moment, which is early. late joins mid on the
  // next line and stays unknown to outer.
  record_alias_subset(outer, mid);
  record_alias_subset(mid, late);
  EXPECT_TRUE(alias_sets_may_conflict_p(outer, early));
  EXPECT_TRUE(alias_sets_may_conflict_p(mid, late));
  EXPECT_FALSE(alias_sets_may_conflict_p(outer, late));
}

/* Each level of a chain sees the levels below as they were when it was
   recorded; recording again takes the closure anew; a zero subset counts
   only when it was there at the recording; cycles end. */
TEST_F(Alias, ClosuresThroughSeveralLevelsAreTakenWhenRecorded)
{
  int64_t top = allocate_alias_set(), mid = allocate_alias_set();
  int64_t low = allocate_alias_set(), leaf = allocate_alias_set();
  int64_t later = allocate_alias_set(), other = allocate_alias_set();
  record_alias_subset(low, leaf);
  record_alias_subset(mid, low);
  record_alias_subset(top, mid);
  // By now mid and top have taken their copies of low, {leaf}, so later becomes visible through
  // low alone.
  record_alias_subset(low, later);
  EXPECT_TRUE(alias_sets_may_conflict_p(top, leaf));
  EXPECT_TRUE(alias_sets_may_conflict_p(leaf, top));
  EXPECT_TRUE(alias_sets_may_conflict_p(top, low));
  EXPECT_TRUE(alias_sets_may_conflict_p(low, later));
  EXPECT_FALSE(alias_sets_may_conflict_p(mid, later));
  EXPECT_FALSE(alias_sets_may_conflict_p(top, later));
  EXPECT_FALSE(alias_sets_may_conflict_p(top, other));
  // Repeating the record refreshes mid only. top still has its old copy, and sees later once it is
  // recorded again below.
  record_alias_subset(mid, low);                /* taken anew: now with later */
  EXPECT_TRUE(alias_sets_may_conflict_p(mid, later));
  EXPECT_FALSE(alias_sets_may_conflict_p(top, later));
  record_alias_subset(top, mid);
  EXPECT_TRUE(alias_sets_may_conflict_p(top, later));

  int64_t zero_first = allocate_alias_set(), holds_it = allocate_alias_set();
  record_alias_subset(zero_first, 0);
  record_alias_subset(holds_it, zero_first);
  EXPECT_TRUE(alias_sets_may_conflict_p(holds_it, other));
  int64_t zero_late = allocate_alias_set(), held_before = allocate_alias_set();
  record_alias_subset(zero_late, leaf);
  record_alias_subset(held_before, zero_late);
  // held_before copied zero_late while that held only leaf. The zero added now makes zero_late
  // conflict with everything but leaves held_before with leaf alone.
  record_alias_subset(zero_late, 0);
  EXPECT_TRUE(alias_sets_may_conflict_p(zero_late, other));
  EXPECT_FALSE(alias_sets_may_conflict_p(held_before, other));
  EXPECT_TRUE(alias_sets_may_conflict_p(held_before, leaf));

  int64_t x = allocate_alias_set(), y = allocate_alias_set();
  record_alias_subset(x, y);
  record_alias_subset(y, x);
  // x and y now name each other, so taking the closure a third time has to end on a cycle, and
  // must not make either conflict with an unrelated set.
  record_alias_subset(x, y);
  EXPECT_TRUE(alias_sets_may_conflict_p(x, y));
  EXPECT_FALSE(alias_sets_may_conflict_p(x, other));
  EXPECT_FALSE(alias_sets_may_conflict_p(other, y));
}

TEST_F(Alias, SetsAboveThirtyTwoBitsAreDistinctKeys)
{
  // The low 32 bits of 1 << 33 are zero. A key cut to 32 bits would file the record under 0, which
  // is where the last check looks and must find nothing.
  int64_t big = (int64_t) 1 << 33, low = allocate_alias_set();
  record_alias_subset(big, low);
  EXPECT_TRUE(alias_sets_may_conflict_p(big, low));
  EXPECT_EQ(lookup_alias_set_record(big & 0xffffffff), nullptr);
}

TEST_F(Alias, AggregatesContainTheirComponents)
{
  // Both are 32-bit signed integers but separate type nodes, so each has its own set and the two
  // records share no component.
  tree i = new_int_type(), j = new_int_type();
  tree s = aggregate(RECORD_TYPE, {i});
  tree t = aggregate(RECORD_TYPE, {j});
  int64_t ss = alias_set_of_tree(s), ts = alias_set_of_tree(t);
  EXPECT_EQ(alias_set_of_tree(s), ss);          /* cached in the type */
  EXPECT_TRUE(alias_sets_may_conflict_p(ss, alias_set_of_tree(i)));
  EXPECT_FALSE(alias_sets_may_conflict_p(ss, ts));
  EXPECT_FALSE(alias_sets_may_conflict_p(ss, alias_set_of_tree(j)));
  /* A char field (set 0 by the C front end) conflicts with everything. */
  tree with_char = aggregate(RECORD_TYPE, {j, sit(SIT_CHAR)});
  EXPECT_EQ(alias_set_of_tree(sit(SIT_CHAR)), 0);
  // The zero taken from the char field makes the whole record conflict with s, although the two
  // have no field type in common.
  EXPECT_TRUE(alias_sets_may_conflict_p(alias_set_of_tree(with_char), ss));
}

TEST_F(Alias, FunctionVectorAndArrayTypes)
{
  tree fn = function_type_of(new_int_type(), nullptr);
  EXPECT_EQ(alias_set_of_tree(fn), 0);
  // The zero is also stored in the type, so it is a computed answer and not just a returned
  // default.
  EXPECT_EQ(fn->typ.alias_set, 0);
  tree element = new_int_type();
  tree vector = make_vector_type(V4SImode, element, 0);
  // A vector has exactly its element's set, while for the array below only a conflict with the
  // element is required.
  EXPECT_EQ(alias_set_of_tree(vector), alias_set_of_tree(element));
  tree e2 = new_int_type();
  tree array = array_type_of(e2, nullptr);
  EXPECT_TRUE(alias_sets_may_conflict_p(alias_set_of_tree(array), alias_set_of_tree(e2)));
}

TEST_F(Alias, ExpressionsAndDeclarations)
{
  tree i = new_int_type();
  tree v = make_decl_node(VAR_DECL, id("v"), i);
  // Without a MEM of its own yet, the variable takes the set of its type.
  EXPECT_EQ(alias_set_of_tree(v), alias_set_of_tree(i));
  /* A variable in memory answers with its MEM's set. */
  v->decl.rtl = mem_at(SImode, symbol("v"));
  // A newly allocated set differs from the type's, so the answer below can only have come from the
  // MEM.
  int64_t own = allocate_alias_set();
  assign_mem_alias_set(v->decl.rtl, own);
  EXPECT_EQ(alias_set_of_tree(v), own);
  /* An access through a pointer to void has set 0. */
  tree pv = make_decl_node(VAR_DECL, id("p"), pointer_type_to(void_type()));
  tree deref = make_node(INDIRECT_REF);
  deref->type = void_type();
  tree_operand(deref, 0) = pv;
  EXPECT_EQ(alias_set_of_tree(deref), 0);
  EXPECT_EQ(alias_set_of_tree(error_mark_node()), 0);
}

TEST_F(Alias, RestrictPointerGetsASubsetOfItsTarget)
{
  tree i = new_int_type();
  tree p = make_decl_node(VAR_DECL, id("rp"), pointer_type_to(i));
  // The value -2 marks a pointer whose private set is still to be made; the first dereference
  // replaces it with the new set, as the check of this field below shows.
  p->decl.pointer_alias_set = -2;
  tree deref = make_node(INDIRECT_REF);
  deref->type = i;
  tree_operand(deref, 0) = p;
  int64_t set = alias_set_of_tree(deref);
  EXPECT_GT(set, 0);
  EXPECT_NE(set, alias_set_of_tree(i));
  EXPECT_EQ(p->decl.pointer_alias_set, set);
  EXPECT_EQ(alias_set_of_tree(deref), set);     /* made once */
  // The pointer's set is recorded as a subset of the target type's set, so ordinary accesses to
  // that type still conflict with it.
  EXPECT_TRUE(alias_sets_may_conflict_p(alias_set_of_tree(i), set));
}

TEST_F(Alias, TypesMustConflict)
{
  tree i = new_int_type(), j = new_int_type();
  tree s = aggregate(RECORD_TYPE, {i});
  EXPECT_EQ(types_must_conflict_p(nullptr, nullptr), 0);
  // This asks for a certain conflict, not a possible one: the same type qualifies, while two
  // separate integer types do not.
  EXPECT_EQ(types_must_conflict_p(i, i), 1);
  EXPECT_EQ(types_must_conflict_p(i, j), 0);
  EXPECT_EQ(types_must_conflict_p(s, i), 0);    /* aggregate against scalar */
  EXPECT_EQ(types_must_conflict_p(nullptr, i), 1);   /* absent: set 0 */
  /* A record holding a char may conflict with any record, but the other
     record's members need not conflict with its own: no shared slot. */
  tree with_char = aggregate(RECORD_TYPE, {i, sit(SIT_CHAR)});
  tree other = aggregate(RECORD_TYPE, {j});
  EXPECT_TRUE(alias_sets_may_conflict_p(alias_set_of_tree(with_char), alias_set_of_tree(other)));
  EXPECT_EQ(types_must_conflict_p(with_char, other), 0);
  EXPECT_EQ(types_must_conflict_p(with_char, with_char), 1);
  tree ro = aggregate(RECORD_TYPE, {i});
  ro->typ.values->f.readonly_flag = 1;
  EXPECT_EQ(type_has_readonly_fields_p(ro), 1);
  EXPECT_EQ(type_has_readonly_fields_p(aggregate(RECORD_TYPE, {ro})), 1);
  // The same type given twice normally yields 1, as with with_char above; a read-only field turns
  // that into 0.
  EXPECT_EQ(types_must_conflict_p(ro, ro), 0);
}

TEST_F(Alias, FindPointerBaseDecl)
{
  tree i = new_int_type();
  tree pt = pointer_type_to(i);
  tree p = make_decl_node(VAR_DECL, id("p"), pt);
  tree q = make_decl_node(VAR_DECL, id("q"), pt);
  // Builds a pointer addition, so the cases below vary only in their two operands.
  auto sum = [&](tree a, tree b) {
    tree t = make_node(PLUS_EXPR);
    t->type = pt;
    tree_operand(t, 0) = a;
    tree_operand(t, 1) = b;
    return t;
  };
  tree k = int_cst(4, pt);
  EXPECT_EQ(find_pointer_base_decl(p), p);
  // The constant has no base, so p alone decides. Two operands with the same base also agree on
  // it, but p and q name different ones and the result is null, as it is for a variable that is
  // not a pointer.
  EXPECT_EQ(find_pointer_base_decl(sum(p, k)), p);
  EXPECT_EQ(find_pointer_base_decl(sum(p, p)), p);
  EXPECT_EQ(find_pointer_base_decl(sum(p, q)), nullptr);
  EXPECT_EQ(find_pointer_base_decl(make_decl_node(VAR_DECL, id("n"), i)), nullptr);
}

/* ---- Conflict tests on hand-built MEMs ---- */

struct overlap_case { int xs; int64_t xoff; int ys; int64_t yoff; int expected; };

TEST_F(Alias, OffsetsFromOneBaseRegister)
{
  alias_tables_setup();
  // Both addresses start from this one register, so its unknown value cancels out and only sizes
  // and offsets decide.
  rtx r = reg(DImode, 70);
  const overlap_case cases[] = {
    {8, 8, 8, 16, 0},     /* adjacent 8-byte accesses */
    {16, 8, 8, 16, 1},    /* the lower one reaches the upper */
    {8, 16, 8, 8, 0},
    {8, 16, 16, 8, 1},
    {0, 8, 8, 16, 1},     /* open extent */
    {8, 8, 8, 8, 1},
    {4, 0, 4, -4, 0},
    {4, 0, 8, -4, 1},
  };
  // An access covers offset up to offset + size - 1: 8 bytes at 8 end at 15 and miss 16, while 16
  // bytes at 8 end at 23 and reach it. Negative offsets work alike: 4 bytes at -4 end at -1, but 8
  // bytes there end at 3 and meet offset 0. Results are reduced to zero or nonzero before
  // comparing, so the exact nonzero value does not matter.
  for (const overlap_case &c : cases)
    EXPECT_EQ(addresses_may_overlap_p(c.xs, plus(r, c.xoff), c.ys, plus(r, c.yoff), 0) != 0,
              c.expected != 0)
        << c.xs << "@" << c.xoff << " " << c.ys << "@" << c.yoff;
}

TEST_F(Alias, DifferentSymbolsNeverOverlap)
{
  alias_tables_setup();
  rtx a = symbol("a"), b = symbol("b");
  EXPECT_EQ(addresses_may_overlap_p(8, a, 8, b, 0), 0);
  EXPECT_EQ(addresses_may_overlap_p(8, a, 8, a, 0), 1);
  rtx sa = mem_at(DImode, a), sb = mem_at(DImode, b);
  EXPECT_EQ(read_after_write_conflict_p(sa, VOIDmode, sb, rtx_not_invariant_p), 0);
  // A second MEM object is built for the same symbol, so the conflict follows from equal addresses
  // and not from a shared rtx.
  EXPECT_EQ(write_after_write_conflict_p(sa, mem_at(DImode, a)), 1);
}

TEST_F(Alias, VolatileAndScratchAlwaysConflict)
{
  alias_tables_setup();
  rtx a = mem_at(DImode, symbol("a")), b = mem_at(DImode, symbol("b"));
  a->volatil = b->volatil = 1;
  // Different symbols and unrelated sets would each be enough to separate these accesses; the
  // conflicts below show that volatility is tested before either.
  assign_mem_alias_set(a, allocate_alias_set());
  assign_mem_alias_set(b, allocate_alias_set());
  EXPECT_EQ(read_after_write_conflict_p(a, VOIDmode, b, rtx_not_invariant_p), 1);
  EXPECT_EQ(write_after_write_conflict_p(a, b), 1);
  // Two reads normally need no order between them; two volatile reads do.
  EXPECT_EQ(read_read_conflict_p(a, b), 1);
  // A BLKmode MEM with a SCRATCH address stands for memory at an unknown place, so it conflicts
  // with any store or load where one of the two writes, but not when both only read.
  rtx scratch = mem_at(BLKmode, make_rtx_0(SCRATCH, VOIDmode));
  rtx c = mem_at(DImode, symbol("c"));
  EXPECT_EQ(read_after_write_conflict_p(scratch, VOIDmode, c, rtx_not_invariant_p), 1);
  EXPECT_EQ(write_after_read_conflict_p(c, scratch), 1);
  EXPECT_EQ(read_read_conflict_p(c, scratch), 0);
}

TEST_F(Alias, DisjointSetsAndPoolReads)
{
  alias_tables_setup();
  rtx r = reg(DImode, 71);
  // Both MEMs use the same address and begin with no set of their own, so they conflict. Only the
  // sets change before the second check, which makes them the sole reason for its answer.
  rtx x = mem_at(DImode, r), y = mem_at(DImode, r);
  EXPECT_EQ(read_after_write_conflict_p(x, VOIDmode, y, rtx_not_invariant_p), 1);
  assign_mem_alias_set(x, allocate_alias_set());
  assign_mem_alias_set(y, allocate_alias_set());
  EXPECT_EQ(read_after_write_conflict_p(x, VOIDmode, y, rtx_not_invariant_p), 0);
  /* A read from the constant pool never depends on a store. */
  rtx pool = symbol("*LC9");
  // The flag is set on the symbol, not on the MEM, and that is what makes it a pool address.
  pool->unchanging = 1;
  rtx read = mem_at(DImode, pool), store = mem_at(DImode, reg(DImode, 72));
  EXPECT_EQ(read_after_write_conflict_p(store, VOIDmode, read, rtx_not_invariant_p), 0);
  /* A write after a read of unchanging memory does not conflict. */
  rtx unchanging = mem_at(DImode, reg(DImode, 73));
  unchanging->unchanging = 1;
  // Uses the same register as the read, so the addresses alone would conflict and the unchanging
  // flag has to decide. Two writes to that place still conflict.
  rtx later = mem_at(DImode, reg(DImode, 73));
  later->unchanging = 1;
  EXPECT_EQ(write_after_read_conflict_p(unchanging, later), 0);
  EXPECT_EQ(write_after_write_conflict_p(unchanging, later), 1);
}

TEST_F(Alias, FrameAndArgumentBases)
{
  /* A pseudo copied from an argument register before the function's
     start note points at that argument. */
  rtx arg = reg_rtx_for_regno(DImode, 2);        /* rcx: the first argument */
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  emit_insn_at_end(set(p, arg));
  emit_insn_at_end(set(q, reg_rtx_for_regno(DImode, 1)));    /* rdx: the second */
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  // Called after the copies and the note are in the chain, since the scan derives the bases from
  // them.
  alias_tables_setup();
  rtx bp = register_base_value[reg_number(p)], bq = register_base_value[reg_number(q)];
  ASSERT_NE(bp, nullptr);
  EXPECT_EQ(rtx_code_of(bp), ADDRESS);
  // The mode of an ADDRESS tells kinds of base apart: VOIDmode here for an incoming argument, the
  // pointer's mode for the unique base in NoaliasResultGetsAUniqueBase.
  EXPECT_EQ(rtx_mode_of(bp), VOIDmode);
  ASSERT_NE(bq, nullptr);
  rtx global = symbol("g");
  rtx frame = plus(frame_pointer_rtx(), -8);
  // With the flag at 0 an argument may point at a global or at what another argument points at,
  // but not into this function's own frame.
  EXPECT_EQ(base_terms_may_alias_p(p, global, DImode, DImode), 1);
  EXPECT_EQ(base_terms_may_alias_p(frame, global, DImode, DImode), 0);
  EXPECT_EQ(base_terms_may_alias_p(frame, p, DImode, DImode), 0);
  EXPECT_EQ(base_terms_may_alias_p(p, q, DImode, DImode), 1);
  flag_argument_noalias = 1;          /* arguments distinct, globals not */
  EXPECT_EQ(base_terms_may_alias_p(p, q, DImode, DImode), 0);
  EXPECT_EQ(base_terms_may_alias_p(p, global, DImode, DImode), 1);
  flag_argument_noalias = 2;          /* nor globals */
  EXPECT_EQ(base_terms_may_alias_p(p, global, DImode, DImode), 0);
}

TEST_F(Alias, KnownValuesAndBaseChains)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), c = gen_reg_rtx(DImode);
  // Comes before the copies this time, so they count as body insns and not as argument setup.
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_insn_at_end(set(a, symbol("table")));
  emit_insn_at_end(set(b, a));
  // The base is followed back from c through b and a to the symbol "table"; adding 16 does not
  // change it.
  emit_insn_at_end(set(c, plus(b, 16)));
  // Sizing and scanning must come before the setup, which uses the set counts to tell that a is
  // set only once.
  grow_register_info((uint64_t) reg_number_limit(), 1, 0);
  scan_register_uses(current_first_insn(), (uint64_t) reg_number_limit(), 0);
  alias_tables_setup();
  rtx base = register_base_value[reg_number(c)];
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(rtx_code_of(base), SYMBOL_REF);
  /* Set once from an invariant: the canonical form is the constant. */
  EXPECT_EQ(rtx_code_of(normalize_for_alias(a)), SYMBOL_REF);
  EXPECT_TRUE(rtx_equal_for_memref_p(a, base));
  EXPECT_FALSE(rtx_equal_for_memref_p(a, symbol("other")));
  // Alias::TearDown does not release the register information, so the test drops it here, after
  // the tables built from it.
  alias_tables_release();
  release_register_info();
}

TEST_F(Alias, NoaliasResultGetsAUniqueBase)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  // A plain copy from register 0 plays the part of a call result; the REG_NOALIAS note is what
  // gives p a base of its own.
  rtx call = emit_insn_at_end(set(p, reg_rtx_for_regno(DImode, 0)));
  insn_reg_notes(call) = new_expr_list_node(REG_NOALIAS, p, nullptr);
  rtx twice = emit_insn_at_end(set(q, reg_rtx_for_regno(DImode, 0)));
  insn_reg_notes(twice) = new_expr_list_node(REG_NOALIAS, q, nullptr);
  // The second set of q is deliberate: a register set twice has no single origin, so its base ends
  // up null although both insns carry the note.
  rtx again = emit_insn_at_end(set(q, reg_rtx_for_regno(DImode, 0)));
  insn_reg_notes(again) = new_expr_list_node(REG_NOALIAS, q, nullptr);
  alias_tables_setup();
  rtx bp = register_base_value[reg_number(p)];
  ASSERT_NE(bp, nullptr);
  EXPECT_EQ(rtx_code_of(bp), ADDRESS);
  EXPECT_EQ(rtx_mode_of(bp), DImode);
  EXPECT_EQ(register_base_value[reg_number(q)], nullptr);
  // A unique base cannot be any named object, so p is kept apart from a global without help from
  // flag_argument_noalias.
  EXPECT_EQ(base_terms_may_alias_p(p, symbol("g"), DImode, DImode), 0);
}

TEST_F(Alias, PrologueInsnsAreSkippedAfterReload)
{
  rtx p = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  rtx prologue = emit_insn_at_end(set(p, symbol("in_prologue")));
  emit_insn_at_end(set(q, symbol("in_body")));
  growable_array *saved = prologue_insn_uids;
  // The elements are insn uids, which is how the setup recognises prologue insns. The test uses an
  // array of its own so that the global one can be put back unchanged.
  prologue_insn_uids = growable_array_create(4, sizeof(int), "prologue");
  int uid = insn_uid(prologue);
  growable_array_push(&prologue_insn_uids, &uid);
  reload_finished = 1;
  alias_tables_setup();
  EXPECT_EQ(register_base_value[reg_number(p)], nullptr);
  EXPECT_NE(register_base_value[reg_number(q)], nullptr);
  // The same chain is set up again with reload_finished off. p now has a base, which shows that
  // the flag, and not the listed uid alone, caused the skip.
  alias_tables_release();
  reload_finished = 0;
  alias_tables_setup();
  EXPECT_NE(register_base_value[reg_number(p)], nullptr);
  free(prologue_insn_uids);
  prologue_insn_uids = saved;
}

TEST_F(Alias, TheBaseValuesEveryPassStartsFromOutliveACollection)
{
  /* The argument registers' and the pointers' base values are kept from
     function to function: a collection between two setups leaves them
     whole. */
  rtx p = gen_reg_rtx(DImode);
  emit_insn_at_end(set(p, reg_rtx_for_regno(DImode, 5)));
  emit_note_at_end(nullptr, NOTE_INSN_FUNCTION_BEG);
  alias_tables_setup();
  alias_tables_release();
  // Collects while no per-function table is in place, so the shared base values survive only if
  // they are kept alive in their own right.
  collect_now();
  // These objects are ADDRESS in DImode over new pseudos. Had a base been freed and its storage
  // reused, the checks for VOIDmode and register 5 below would fail.
  for (int i = 0; i < 64; i++) /* fresh objects over any freed ones */
    make_rtx_e(ADDRESS, DImode, gen_reg_rtx(DImode));
  alias_tables_setup();
  rtx base = register_base_value[reg_number(p)];
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(rtx_code_of(base), ADDRESS);
  EXPECT_EQ(rtx_mode_of(base), VOIDmode);
  ASSERT_EQ(rtx_code_of(rtx_op(base, 0)), REG);
  EXPECT_EQ(reg_number(rtx_op(base, 0)), 5);
  rtx frame = register_base_value[FRAME_POINTER_REGNUM];
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(rtx_code_of(frame), ADDRESS);
  EXPECT_EQ(rtx_op(frame, 0), frame_pointer_rtx());
  EXPECT_EQ(base_terms_may_alias_p(plus(frame_pointer_rtx(), -8), p, DImode, DImode), 0);
}

TEST_F(Alias, FieldsOfOneStructureDoNotConflict)
{
  alias_tables_setup();
  tree i = new_int_type();
  tree s = aggregate(RECORD_TYPE, {i, i});
  tree u = aggregate(UNION_TYPE, {i, i});
  // Each call makes a new variable "o", so the two references never share an object node and the
  // answer has to come from the fields.
  auto ref = [&](tree type, tree fieldd) {
    tree t = make_node(COMPONENT_REF);
    t->type = fieldd->type;
    tree_operand(t, 0) = make_decl_node(VAR_DECL, id("o"), type);
    tree_operand(t, 1) = fieldd;
    return t;
  };
  tree f0 = s->typ.values, f1 = f0->chain;
  EXPECT_EQ(component_refs_disjoint_p(ref(s, f0), ref(s, f1)), 1);
  EXPECT_EQ(component_refs_disjoint_p(ref(s, f0), ref(s, f0)), 0);
  tree g0 = u->typ.values, g1 = g0->chain;
  // Members of a union occupy the same storage, so different fields prove nothing there.
  EXPECT_EQ(component_refs_disjoint_p(ref(u, g0), ref(u, g1)), 0);
}

TEST_F(Alias, LocalsOfOneFrameAreSeparatedByTheirSlots)
{
  alias_tables_setup();
  tree i = new_int_type();
  tree a = make_decl_node(VAR_DECL, id("a"), i), b = make_decl_node(VAR_DECL, id("b"), i);
  // Four bytes at -8 end at -5 and four bytes at -4 end at -1, so the slots do not meet.
  a->decl.rtl = mem_at(SImode, plus(frame_pointer_rtx(), -8));
  b->decl.rtl = mem_at(SImode, plus(frame_pointer_rtx(), -4));
  // The addresses use unrelated registers and say nothing about each other. Only the attributes
  // set below lead from each MEM to its variable and so to its slot.
  rtx x = mem_at(SImode, plus(reg(DImode, 80), 0));
  rtx y = mem_at(SImode, plus(reg(DImode, 81), 0));
  mem_attrs(x) = intern_mem_attributes(0, a, cint(0), cint(4), 32, SImode);
  mem_attrs(y) = intern_mem_attributes(0, b, cint(0), cint(4), 32, SImode);
  EXPECT_EQ(mem_exprs_disjoint_p(x, y), 1);
  // Moved to -6, b covers -6 to -3 and shares bytes -6 and -5 with a, so the two can no longer be
  // told apart.
  b->decl.rtl = mem_at(SImode, plus(frame_pointer_rtx(), -6));
  EXPECT_EQ(mem_exprs_disjoint_p(x, y), 0);
}

TEST_F(Alias, ScalarAgainstVaryingAggregateOnlyWithStrictAliasing)
{
  alias_tables_setup();
  rtx scalar = mem_at(SImode, symbol("s"));
  scalar->frame_related = 1;                    /* the scalar flag */
  // The address is a register and so may vary, whereas the scalar sits at a fixed symbol. The
  // function answers with the MEM that is the fixed scalar, or null when the rule does not apply.
  rtx member = mem_at(SImode, reg(DImode, 90));
  member->in_struct = 1;
  EXPECT_EQ(fixed_scalar_varying_aggregate(scalar, member, mem_address(scalar),
                                           mem_address(member), rtx_not_invariant_p),
            scalar);
  flag_strict_aliasing = 0;
  EXPECT_EQ(fixed_scalar_varying_aggregate(scalar, member, mem_address(scalar),
                                           mem_address(member), rtx_not_invariant_p),
            nullptr);
  // With the rule switched off, nothing separates the symbol from an unknown register address, so
  // the conflict stands.
  EXPECT_EQ(read_after_write_conflict_p(scalar, VOIDmode, member, rtx_not_invariant_p), 1);
}

TEST_F(Alias, SideEffectAddresses)
{
  rtx r = reg(DImode, 75);
  rtx pre = make_rtx_e(PRE_DEC, DImode, r);
  rtx post = make_rtx_e(POST_INC, DImode, r);
  // The third argument counts earlier accesses through the same register. With none, a
  // pre-decrement of 8 has already moved the address to r - 8, while a post-increment still uses r
  // itself.
  rtx a = apply_address_side_effect(pre, 8, 0);
  ASSERT_EQ(rtx_code_of(a), PLUS);
  EXPECT_EQ(const_int_value(rtx_op(a, 1)), -8);
  EXPECT_EQ(apply_address_side_effect(post, 8, 0), r);
  // After two earlier accesses of 8 bytes each, the post-incremented register has advanced by 2 *
  // 8 = 16.
  EXPECT_EQ(const_int_value(rtx_op(apply_address_side_effect(post, 8, 2), 1)), 16);
}

}  // namespace
