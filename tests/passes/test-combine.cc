/* tests/passes/test-combine.cc: the instruction combiner: the undo
   buffer restores every slot it changed, substitution with
   resimplification over a table of patterns, a merge the machine
   cannot recognise leaves the insns as they were, and on small
   functions the attempt's special cases, the split of a value used
   both narrow and extended, a conditional jump that becomes direct,
   and an asm between two insns that keeps them apart. */
#include "toplevel/toplevel.h"
#include "config/i386/i386.h"
#include "passes/passes-internal.h"
#include "tests/passes/insn-chain-fixture.h"

#include <string>
#include <vector>

namespace {

struct Combine : InsnChainTest {
  using InsnChainTest::r;
  static rtx plus(rtx a, rtx b) { return make_rtx_ee(PLUS, DImode, a, b); }
  static rtx flags_clobber() { return make_rtx_e(CLOBBER, VOIDmode, reg(CCmode, FLAGS_REG)); }
  static rtx parallel2(rtx a, rtx b)
  {
    rtx_vector *v = alloc_rtx_vector(2);
    v->elem[0] = a;
    v->elem[1] = b;
    return make_rtx_E(PARALLEL, VOIDmode, v);
  }
  static std::string totals()
  {
    char *buffer = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&buffer, &size);
    write_combine_totals(stream);
    fclose(stream);
    std::string text(buffer, size);
    free(buffer);
    return text;
  }
};

/* Nested changes, one slot changed twice and an integer: undoing puts
   back the very objects of before, the oldest value in the slot changed
   twice. */
TEST_F(Combine, UndoRestoresEverySlot)
{
  rtx a = r(60), b = r(61);
  rtx sum = plus(a, cint(1));
  rtx pattern = set(b, sum);
  int32_t code = 17;
  rtx equal_copy = copy_rtx(sum);
  do_SUBST(&set_src(pattern), equal_copy);
  do_SUBST(&rtx_op(sum, 0), r(62));
  do_SUBST(&rtx_op(sum, 0), r(63));
  do_SUBST(&set_dest(pattern), r(64));
  do_SUBST_integer(&code, 5);
  do_SUBST(&set_dest(pattern), set_dest(pattern));   /* the same object: nothing */
  EXPECT_NE(set_src(pattern), sum);
  undo_all_substitutions();
  EXPECT_EQ(set_src(pattern), sum);
  EXPECT_EQ(set_dest(pattern), b);
  EXPECT_EQ(rtx_op(sum, 0), a);
  EXPECT_EQ(code, 17);
  /* Committed changes stay, and a later undo does not reach them. */
  do_SUBST(&rtx_op(sum, 1), cint(2));
  commit_substitutions();
  undo_all_substitutions();
  EXPECT_EQ(rtx_op(sum, 1), cint(2));
  release_undo_records();
}

/* An attempt that would need more undo records than the buffer holds
   writes no slot past it, and undoing restores every slot written. */
TEST_F(Combine, UndoBufferIsBounded)
{
  constexpr int slots = 5000;
  rtx before = r(60), after = r(61);
  std::vector<rtx> values(slots, before);
  for (int i = 0; i < slots; i++)
    do_SUBST(&values[i], after);
  int changed = 0;
  for (rtx v : values)
    changed += v != before;
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, slots) << "the buffer grew without bound";
  undo_all_substitutions();
  for (int i = 0; i < slots; i++)
    ASSERT_EQ(values[i], before) << "slot " << i;
  release_undo_records();
}

/* Substitution into an expression deeper than the bound is refused
   rather than recursing without end. */
TEST_F(Combine, SubstitutionDepthIsBounded)
{
  rtx deep = r(60);
  for (int i = 0; i < 2000; i++)
    deep = make_rtx_e(NOT, DImode, deep);
  EXPECT_EQ(combine_substitute(set(r(62), deep), r(60), r(61)), nullptr);
  rtx shallow = make_rtx_e(NOT, DImode, r(60));
  EXPECT_NE(combine_substitute(set(r(62), shallow), r(60), r(61)), nullptr);
}

/* A constant replacing a narrow register must be sign-extended for its
   mode. */
TEST_F(Combine, ConstantMustFitTheReplacedMode)
{
  rtx pattern = set(r(60, QImode), r(61, QImode));
  EXPECT_EXIT(do_SUBST(&set_src(pattern), cint(200)), testing::ExitedWithCode(1),
              "do_SUBST, at combine:");
  do_SUBST(&set_src(pattern), cint(-56));
  EXPECT_EQ(set_src(pattern), cint(-56));
  undo_all_substitutions();
  release_undo_records();
}

struct SubstCase {
  const char *what;
  rtx (*pattern)();
  rtx (*reg)();
  rtx (*value)();
  rtx (*expected)();            /* null: the substitution is refused */
};

rtx r(int regno, machine_mode mode = DImode) { return reg(mode, regno); }
rtx r60() { return r(60); }

const SubstCase subst_cases[] = {
  {"a constant folds into the sum",
   [] { return set(r(62), Combine::plus(r60(), cint(3))); }, r60, [] { return cint(4); },
   [] { return set(r(62), cint(7)); }},
  {"the destination is set, not read",
   [] { return set(r60(), Combine::plus(r60(), cint(1))); }, r60, [] { return r(61); },
   [] { return set(r60(), Combine::plus(r(61), cint(1))); }},
  {"a low part of a constant is folded, never left in a SUBREG",
   [] { return set(r(62), make_rtx_e(ZERO_EXTEND, DImode, gen_rtx_SUBREG(QImode, r60(), 0))); },
   r60, [] { return cint(0x1ff); }, [] { return set(r(62), cint(255)); }},
  {"an address inside a stored MEM is substituted",
   [] { return set(make_mem_rtx(DImode, r60()), r(61)); }, r60,
   [] { return Combine::plus(stack_pointer_rtx(), cint(8)); },
   [] { return set(make_mem_rtx(DImode, Combine::plus(stack_pointer_rtx(), cint(8))), r(61)); }},
  {"a constant shift count within the width is substituted",
   [] { return set(r(62), make_rtx_ee(ASHIFT, DImode, r(61), r60())); }, r60,
   [] { return cint(3); }, [] { return set(r(62), make_rtx_ee(ASHIFT, DImode, r(61), cint(3))); }},
  {"a shift count of the width or more refuses",
   [] { return set(r(62), make_rtx_ee(LSHIFTRT, DImode, cint(5), r60())); }, r60,
   [] { return cint(64); }, nullptr},
  {"a negative shift count refuses",
   [] { return set(r(62), make_rtx_ee(ASHIFT, DImode, r(61), r60())); }, r60,
   [] { return cint(-1); }, nullptr},
  {"a read of the register in another mode refuses",
   [] { return set(r(62, SImode), r(60, SImode)); }, r60, [] { return r(61); }, nullptr},
  {"a partial store of the register refuses",
   [] {
     return set(make_rtx_e(STRICT_LOW_PART, VOIDmode, gen_rtx_SUBREG(QImode, r60(), 0)),
                r(61, QImode));
   },
   r60, [] { return r(63); }, nullptr},
};

TEST_F(Combine, SubstitutionTable)
{
  for (const SubstCase &c : subst_cases) {
    rtx pattern = c.pattern();
    rtx before = copy_rtx(pattern);
    rtx result = combine_substitute(pattern, c.reg(), c.value());
    if (!c.expected)
      EXPECT_EQ(result, nullptr) << c.what;
    else
      EXPECT_TRUE(result && rtx_equal_p(result, c.expected())) << c.what;
    EXPECT_TRUE(rtx_equal_p(pattern, before)) << c.what << ": the pattern itself changed";
  }
}

/* A load into a register stored to memory would make a memory-to-memory
   move, which the machine has not: the attempt is made and undone, and
   both insns, their codes, notes and links are exactly as before. */
TEST_F(Combine, UnrecognisableMergeLeavesTheInsns)
{
  rtx load = emit(set(r(54), slot(8)));
  rtx store = emit(set(slot(16), r(54)));
  note(store, REG_DEAD, r(54));
  insn_log_links(store) = new_insn_list_node(load, nullptr);
  basic_block bb = whole_chain_block();
  bb->live_at_end = &live_head;
  rtx load_pattern = insn_pattern(load), store_pattern = insn_pattern(store);
  rtx load_src = set_src(load_pattern), store_src = set_src(store_pattern);
  int load_code = insn_icode(load), store_code = insn_icode(store);
  rtx notes = insn_reg_notes(store), links = insn_log_links(store);
  ASSERT_GT(reg_number_limit(), 54) << "the pseudo registers lie outside the pass's tables";
  std::string before = totals();
  EXPECT_EQ(run_combine_pass(), 0);
  EXPECT_NE(totals(), before) << "no attempt was made";
  EXPECT_EQ(load->code, INSN);
  EXPECT_EQ(insn_pattern(load), load_pattern);
  EXPECT_EQ(set_src(load_pattern), load_src);
  EXPECT_EQ(insn_pattern(store), store_pattern);
  EXPECT_EQ(set_src(store_pattern), store_src);
  EXPECT_EQ(insn_icode(load), load_code);
  EXPECT_EQ(insn_icode(store), store_code);
  EXPECT_EQ(insn_reg_notes(store), notes);
  EXPECT_EQ(insn_log_links(store), links);
  EXPECT_NE(totals().find("0 successes"), std::string::npos) << totals();
}

/* Attempts on whole small functions, each run through life analysis for
   its notes and links first. */
struct CombineFunction : Combine {
  function_record record = {};
  function_record *saved_record = nullptr;
  int saved_level = 0;
  void SetUp() override
  {
    Combine::SetUp();
    saved_record = current_function_record;
    current_function_record = &record;
    saved_level = optimization_level;
    optimization_level = 1;
  }
  void TearDown() override
  {
    optimization_level = saved_level;
    current_function_record = saved_record;
    Combine::TearDown();
  }
  static void analyse()
  {
    build_basic_blocks(current_first_insn());
    analyse_register_liveness(current_first_insn(), nullptr, life_death_notes | life_log_links);
  }
};

/* A double-word constant whose high word is then stored: one load of
   the constant with that word. */
TEST_F(CombineFunction, DoubleWordConstantTakesTheStoredWord)
{
  rtx wide = gen_reg_rtx(TImode);
  rtx load = emit(set(wide, cint(-5)));
  rtx store = emit(set(gen_rtx_SUBREG(DImode, wide, 8), cint(7)));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, wide));
  analyse();
  ASSERT_NE(insn_log_links(store), nullptr);
  run_combine_pass();
  EXPECT_TRUE(load->code == NOTE || insn_deleted_p(load));
  ASSERT_EQ(store->code, INSN);
  rtx pat = insn_pattern(store);
  ASSERT_EQ(pat->code, SET);
  EXPECT_EQ(set_dest(pat), wide);
  rtx k = set_src(pat);
  ASSERT_EQ(k->code, CONST_DOUBLE);
  EXPECT_EQ(const_double_word(k, 0), -5);
  EXPECT_EQ(const_double_word(k, 1), 7);
}

/* A register copied out of one result of a two-result insn, dying in the
   copy: the insn writes that result into the copy's destination, and
   the later user of its other result reads it from there. */
TEST_F(CombineFunction, MultiOutputWritesTheCopysDestination)
{
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode), q = gen_reg_rtx(DImode);
  rtx rem = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode);
  emit(set(a, make_mem_rtx(DImode, stack_pointer_rtx())));
  emit(set(b, slot(8)));
  rtx_vector *v = alloc_rtx_vector(3);
  v->elem[0] = set(q, make_rtx_ee(DIV, DImode, a, b));
  v->elem[1] = set(rem, make_rtx_ee(MOD, DImode, a, b));
  v->elem[2] = flags_clobber();
  rtx divmod = emit(make_rtx_E(PARALLEL, VOIDmode, v));
  rtx copy = emit(set(y, q));
  rtx user = emit(set(slot(16), rem));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, y));
  analyse();
  run_combine_pass();
  EXPECT_TRUE(divmod->code == NOTE || insn_deleted_p(divmod));
  ASSERT_EQ(copy->code, INSN);
  rtx pat = insn_pattern(copy);
  ASSERT_EQ(pat->code, PARALLEL);
  EXPECT_EQ(set_dest(rtx_vec_elt(pat, 0, 0)), y);
  EXPECT_EQ(set_dest(rtx_vec_elt(pat, 0, 1)), rem);
  bool linked = false;
  for (rtx l = insn_log_links(user); l; l = list_next(l))
    linked |= list_value(l) == copy;
  EXPECT_TRUE(linked) << "the user of the other result still links to the deleted insn";
}

/* A byte loaded through a copied address, used both as it is and
   sign-extended: the three insns become the extending load in the
   middle insn's place and a copy of its low part in the last insn's,
   and each later reader links to the insn that now sets its register.
   The byte's register is live on entry, so nothing is known of the
   bits of it the copy leaves. */
TEST_F(CombineFunction, ValueUsedNarrowAndExtendedSplits)
{
  rtx p = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode);
  rtx a = gen_reg_rtx(QImode), b = gen_reg_rtx(DImode);
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, a));
  rtx i1 = emit(set(t, p));
  rtx i2 = emit(set(a, make_mem_rtx(QImode, t)));
  rtx i3 = emit(set(b, make_rtx_e(SIGN_EXTEND, DImode, a)));
  rtx use_a = emit_insn_at_end(make_rtx_e(USE, VOIDmode, a));
  rtx use_b = emit_insn_at_end(make_rtx_e(USE, VOIDmode, b));
  analyse();
  /* The copy is offered only together with the extension (the load
     alone would take it first). */
  ASSERT_NE(insn_log_links(i2), nullptr);
  ASSERT_EQ(list_value(insn_log_links(i2)), i1);
  insn_log_links(i2) = nullptr;
  insn_log_links(i3) = new_insn_list_node(i1, insn_log_links(i3));
  run_combine_pass();
  EXPECT_TRUE(i1->code == NOTE || insn_deleted_p(i1));
  ASSERT_EQ(i2->code, INSN);
  ASSERT_EQ(i3->code, INSN);
  EXPECT_TRUE(rtx_equal_p(insn_pattern(i2),
                          set(b, make_rtx_e(SIGN_EXTEND, DImode, make_mem_rtx(QImode, p)))))
      << "the middle insn loads the extended value";
  EXPECT_TRUE(rtx_equal_p(insn_pattern(i3), set(a, gen_rtx_SUBREG(QImode, b, 0))))
      << "the last insn takes its low part";
  auto linked = [](rtx insn, rtx to) {
    for (rtx l = insn_log_links(insn); l; l = list_next(l))
      if (list_value(l) == to)
        return true;
    return false;
  };
  EXPECT_TRUE(linked(use_a, i3)) << "the byte's reader links to its new setter";
  EXPECT_TRUE(linked(use_b, i2)) << "the extended value's reader links to its new setter";
  EXPECT_FALSE(linked(use_b, i3));
}

/* A constant, its compare and the conditional jump on the compare: the
   three merge into a jump that is always taken, a BARRIER follows it
   and the pass tells its caller that a direct jump was made. */
TEST_F(CombineFunction, ConditionalJumpBecomesDirect)
{
  rtx flags = reg(CCZmode, FLAGS_REG);
  rtx x = gen_reg_rtx(DImode), y = gen_reg_rtx(DImode);
  rtx load = emit(set(x, cint(3)));
  rtx compare = emit(set(flags, make_rtx_ee(COMPARE, CCZmode, x, cint(3))));
  rtx label = new_code_label();
  rtx test = make_rtx_ee(EQ, VOIDmode, flags, const0_rtx());
  rtx jump = emit_jump_insn_at_end(
      set(pc_rtx(), make_rtx_eee(IF_THEN_ELSE, VOIDmode, test,
                                 make_rtx_u00(LABEL_REF, VOIDmode, label), pc_rtx())));
  jump_label(jump) = label;
  label_use_count(label)++;
  emit(set(y, cint(1)));
  emit_label_at_end(label);
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, y));
  analyse();
  ASSERT_NE(insn_log_links(jump), nullptr);
  EXPECT_EQ(run_combine_pass(), 1);
  EXPECT_EQ(jump->code, JUMP_INSN);
  EXPECT_TRUE(unconditional_jump_p(jump));
  ASSERT_NE(insn_next(jump), nullptr);
  EXPECT_EQ(insn_next(jump)->code, BARRIER);
  EXPECT_TRUE(load->code == NOTE || insn_deleted_p(load));
  EXPECT_TRUE(compare->code == NOTE || insn_deleted_p(compare));
}

/* The references to LABEL in the insns of the chain. */
struct label_count {
  rtx label;
  int n;
};
static int count_label_at(rtx *at, void *data)
{
  label_count *c = (label_count *) data;
  if (*at && (*at)->code == LABEL_REF && label_ref_label(*at) == c->label)
    c->n++;
  return 0;
}
static int label_references(rtx label)
{
  label_count c = {label, 0};
  for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
    if (insn->code == INSN || insn->code == JUMP_INSN || insn->code == CALL_INSN)
      walk_rtx_tree(&insn_pattern(insn), count_label_at, &c);
  return c.n;
}

/* An insn that loads a label's address merges into what reads it (a
   load through the address, or a table jump that names the label as
   its own, whose note of the label then goes); the label keeps one use
   per reference, as a fresh count gives. */
static void merge_label_address(bool jump_form)
{
  rtx label = new_code_label();
  rtx address = gen_reg_rtx(DImode), index = gen_reg_rtx(DImode), value = gen_reg_rtx(DImode);
  emit_insn_at_end(set(index, reg(DImode, 1)));
  rtx load = emit_insn_at_end(set(address, make_rtx_u00(LABEL_REF, DImode, label)));
  rtx user;
  if (jump_form) {
    rtx target = make_rtx_e(
        MEM, DImode, make_rtx_ee(PLUS, DImode, make_rtx_ee(MULT, DImode, index, cint(8)), address));
    target->unchanging = 1;
    user = emit_jump_insn_at_end(
        Combine::parallel2(set(pc_rtx(), target),
                           make_rtx_e(USE, VOIDmode, make_rtx_u00(LABEL_REF, VOIDmode, label))));
    emit_barrier_at_end();
  } else {
    user = emit_insn_at_end(
        set(value, make_rtx_e(MEM, DImode, make_rtx_ee(PLUS, DImode, address, cint(8)))));
    emit_insn_at_end(make_rtx_e(USE, VOIDmode, value));
  }
  emit_label_at_end(label);
  if (jump_form) {
    /* The table: one entry, the code after it. */
    rtx entry = new_code_label();
    rtx ref = make_rtx_u00(LABEL_REF, DImode, entry);
    emit_jump_insn_at_end(make_rtx_E(ADDR_VEC, DImode, rtx_vector_from_array(1, &ref)));
    emit_barrier_at_end();
    emit_label_at_end(entry);
  }
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, index));
  recompute_jump_labels(current_first_insn());
  ASSERT_NE(lookup_insn_note(load, REG_LABEL, label), nullptr);
  CombineFunction::analyse();
  ASSERT_NE(insn_log_links(user), nullptr);
  int before = label_use_count(label);
  EXPECT_EQ(before, label_references(label));
  run_combine_pass();
  EXPECT_TRUE(load->code == NOTE || insn_deleted_p(load));
  EXPECT_TRUE(rtx_mentioned_in_p(label, insn_pattern(user)));
  EXPECT_EQ(label_use_count(label), label_references(label));
  EXPECT_EQ(label_use_count(label), before);
  EXPECT_EQ(lookup_insn_note(user, REG_LABEL, label) != nullptr, !jump_form);
  recompute_jump_labels(current_first_insn());
  EXPECT_EQ(label_use_count(label), before) << "what a fresh count gives";
}

TEST_F(CombineFunction, LabelAddressMergesIntoALoad)
{
  merge_label_address(false);
}
TEST_F(CombineFunction, LabelAddressMergesIntoATableJump)
{
  merge_label_address(true);
}

/* A libcall block: its first insn FIRST and its last LAST name each
   other. */
static void mark_libcall_block(rtx first, rtx last)
{
  rtx to_last = new_insn_list_node(last, insn_reg_notes(first));
  set_rtx_mode(to_last, (machine_mode) REG_LIBCALL);
  insn_reg_notes(first) = to_last;
  rtx to_first = new_insn_list_node(first, insn_reg_notes(last));
  set_rtx_mode(to_first, (machine_mode) REG_RETVAL);
  insn_reg_notes(last) = to_first;
}

/* A sum whose value is still needed after its compare with zero merges
   into the compare (both set in one insn) when the sum is computed in
   the same libcall block as the compare; from outside the block it
   does not, since a dead block is deleted whole and the sum with it.
   The notes of the block's ends stay with them. */
static void merge_into_libcall_block(bool sum_inside)
{
  rtx flags = reg(CCZmode, FLAGS_REG);
  rtx sum = gen_reg_rtx(DImode), result = gen_reg_rtx(DImode);
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  emit_insn_at_end(set(a, reg(DImode, 1)));
  emit_insn_at_end(set(b, reg(DImode, 2)));
  rtx first = sum_inside ? emit_insn_at_end(set(reg(DImode, 2), cint(4))) : nullptr;
  rtx add = emit_insn_at_end(
      Combine::parallel2(set(sum, make_rtx_ee(PLUS, DImode, a, b)), Combine::flags_clobber()));
  if (!sum_inside)
    first = emit_insn_at_end(set(reg(DImode, 2), cint(4)));
  rtx compare = emit_insn_at_end(set(flags, make_rtx_ee(COMPARE, CCZmode, sum, const0_rtx())));
  rtx c = make_rtx_ee(CALL, VOIDmode, make_mem_rtx(QImode, make_rtx_s(SYMBOL_REF, DImode, "f")),
                      cint(0));
  emit_call_insn_at_end(set(reg(DImode, 0), c));
  rtx last = emit_insn_at_end(set(result, reg(DImode, 0)));
  mark_libcall_block(first, last);
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, flags));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, sum));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, result));
  CombineFunction::analyse();
  ASSERT_NE(insn_log_links(compare), nullptr);
  run_combine_pass();
  EXPECT_EQ(add->code == NOTE, sum_inside);
  EXPECT_EQ(insn_pattern(compare)->code == PARALLEL, sum_inside);
  rtx start = lookup_insn_note(last, REG_RETVAL, nullptr);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(list_value(start), first);
  EXPECT_NE(lookup_insn_note(first, REG_LIBCALL, last), nullptr);
}

TEST_F(CombineFunction, MergeInsideALibcallBlock)
{
  merge_into_libcall_block(true);
}
TEST_F(CombineFunction, NoValueKeptFromOutsideALibcallBlock)
{
  merge_into_libcall_block(false);
}

/* A sum added to again merges into one sum, unless an asm lies between
   (even one that is not volatile).  The combiner looks for one only
   while an asm's node was made since the function's record was: a
   plain ASM_OPERANDS counts as a volatile one does. */
static void merge_across_asm(bool with_asm)
{
  current_function_record->volatile_asm_nodes_at_start = volatile_asm_nodes_made;
  rtx a = gen_reg_rtx(DImode), t = gen_reg_rtx(DImode), u = gen_reg_rtx(DImode);
  emit_insn_at_end(set(a, reg(DImode, 1)));
  rtx first = emit_insn_at_end(
      Combine::parallel2(set(t, make_rtx_ee(PLUS, DImode, a, cint(2))), Combine::flags_clobber()));
  if (with_asm)
    emit_insn_at_end(make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "nop", "", 0, rtx_vector_from_args(0),
                                      rtx_vector_from_args(0), "t.c", 1));
  EXPECT_EQ(volatile_asm_possible_p(), with_asm);
  rtx second = emit_insn_at_end(
      Combine::parallel2(set(u, make_rtx_ee(PLUS, DImode, t, cint(3))), Combine::flags_clobber()));
  emit_insn_at_end(make_rtx_e(USE, VOIDmode, u));
  CombineFunction::analyse();
  ASSERT_NE(insn_log_links(second), nullptr);
  run_combine_pass();
  EXPECT_EQ(first->code == NOTE, !with_asm);
  rtx sum = set_src(rtx_vec_elt(insn_pattern(second), 0, 0));
  EXPECT_EQ(rtx_op(sum, 0), with_asm ? t : a);
}

TEST_F(CombineFunction, SumsMergeWithoutAnAsmBetween)
{
  merge_across_asm(false);
}
TEST_F(CombineFunction, AsmBetweenKeepsTheSumsApart)
{
  merge_across_asm(true);
}

}  // namespace
