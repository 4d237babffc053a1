/* Tests of register elimination: the pairs with and without a frame
   pointer, offsets moved by pushes, labels reached with two offsets, the
   rewriting of addresses, notes and whole insns. */
#include "config/i386/i386.h"
#include "expand/expand.h"
#include "tests/passes/reload-fixture.h"

#include <string.h>

#include <set>
#include <vector>

namespace {

class ReloadElim : public ReloadTest {
protected:
  function_record record{};
  int saved_omit = 0;
  int saved_register_count = 0;
  void SetUp() override
  {
    ReloadTest::SetUp();
    current_function_record = &record;
    record = function_record{};
    record.needed_stack_alignment = 64;
    record.preferred_stack_alignment = 128;
    record.frame_end_offset = -40;
    ix86_init_machine_record(current_function_record);
    memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
    hard_reg_ever_live[3] = 1;   /* bx saved: the frame offsets are not 0 */
    function_is_leaf_flag = 0;
    current_function_sp_is_unchanging = 0;
    saved_omit = flag_omit_frame_pointer;
    forced_labels = nullptr;
    saved_register_count = reload_register_count;
    reload_register_count = REGS;
  }
  void TearDown() override
  {
    free_label_offsets();
    reload_register_count = saved_register_count;
    ix86_free_machine_record(current_function_record);
    current_function_record = nullptr;
    frame_pointer_required = 0;
    flag_omit_frame_pointer = saved_omit;
    memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
    ReloadTest::TearDown();
  }
  /* The table for a function that keeps bp (OMIT 0) or not. */
  void start(int omit)
  {
    flag_omit_frame_pointer = omit;
    init_elimination_table();
    reset_elimination_offsets();
  }
  static elimination_pair &pair(int source, int target)
  {
    for (auto &p : elimination_table)
      if (p.source_regno == source && p.target_regno == target)
        return p;
    ADD_FAILURE() << "no pair";
    return elimination_table[0];
  }
  static std::string flat(rtx x)
  {
    if (!x)
      return "null";
    std::string text = printed(x), out;
    for (size_t i = 0; i < text.size(); i++) {
      if (text[i] == '\n') {
        while (i + 1 < text.size() && text[i + 1] == ' ')
          i++;
        out += ' ';
      } else {
        out += text[i];
      }
    }
    return out;
  }
  static rtx fp() { return frame_pointer_rtx(); }
  static rtx ap() { return arg_pointer_rtx(); }
  static rtx sp() { return stack_pointer_rtx(); }
  static rtx bp() { return hard_frame_pointer_rtx(); }
  static rtx frame_slot(int64_t offset) { return mem_at(DImode, plus(fp(), cint(offset))); }
  /* The bodies of the insn forms that the elimination tests run through. */
  enum insn_form {
    load,
    store,
    add_of_memory,
    memory_add,
    frame_address,
    frame_copy,
    bare_frame_pointer,
    indexed
  };
  /* A case: the form, whether bp is given up, the frame slot. */
  struct form_case {
    const char *what;
    insn_form form;
    int omit, slot;
  };
  static rtx body_of(insn_form form, int slot)
  {
    switch (form) {
    case load: return set(reg(DImode, 0), frame_slot(slot));
    case store: return set(frame_slot(slot), reg(DImode, 1));
    case add_of_memory:
      return parallel2(set(reg(DImode, 0), plus(reg(DImode, 0), frame_slot(slot))),
                       flags_clobber());
    case memory_add:
      return parallel2(set(frame_slot(slot), plus(frame_slot(slot), reg(DImode, 1))),
                       flags_clobber());
    case frame_address:
      return parallel2(set(reg(DImode, 0), plus(fp(), cint(slot))), flags_clobber());
    case frame_copy: return set(reg(DImode, 1), fp());
    case bare_frame_pointer: return set(reg(DImode, 0), mem_at(DImode, fp()));
    case indexed:
      return set(reg(DImode, 0), mem_at(DImode, plus(plus(fp(), reg(DImode, 2)), cint(slot))));
    }
    return nullptr;
  }
  static rtx push_of(rtx value)
  {
    return set(mem_at(rtx_mode_of(value), make_rtx_e(PRE_DEC, DImode, sp())), value);
  }
};

TEST_F(ReloadElim, PairsAndOffsetsWithAndWithoutFramePointer)
{
  struct {
    int omit;
    int enabled[4];             /* table order: ap>sp, ap>bp, fp>sp, fp>bp */
    int keep;
    int count;
  } cases[] = {
    {0, {0, 1, 0, 1}, 1, 2},
    {1, {1, 1, 1, 1}, 0, 4},
  };
  for (auto &c : cases) {
    start(c.omit);
    EXPECT_EQ(frame_pointer_required, c.keep) << c.omit;
    EXPECT_EQ(eliminable_pair_count, c.count) << c.omit;
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(elimination_table[i].enabled, c.enabled[i]) << c.omit << " pair " << i;
      EXPECT_EQ(elimination_table[i].enabled_before, c.enabled[i]);
      EXPECT_EQ(elimination_table[i].entry_offset,
                ix86_initial_elimination_offset(elimination_table[i].source_regno,
                                                elimination_table[i].target_regno));
      EXPECT_EQ(elimination_table[i].current_offset, elimination_table[i].entry_offset);
    }
  }
  /* The pointers are recognised by identity, not by number. */
  EXPECT_EQ(elimination_table[0].source_reg, ap());
  EXPECT_EQ(elimination_table[3].target_reg, bp());
  EXPECT_EQ(pairs_off_entry_offset, 0);
}

TEST_F(ReloadElim, FrameAddressesWithFramePointer)
{
  start(0);
  int fp_off = pair(FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).entry_offset;
  int ap_off = pair(ARG_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).entry_offset;
  EXPECT_EQ(fp_off, -8);
  EXPECT_EQ(ap_off, 16);
  EXPECT_EQ(flat(eliminate_regs(frame_slot(-8), VOIDmode, nullptr)),
            "(mem:DI (plus:DI (reg/f:DI 6 rbp) (const_int -16 [0xfffffffffffffff0])) [0 S8 A8])");
  EXPECT_EQ(flat(eliminate_regs(ap(), VOIDmode, nullptr)),
            "(plus:DI (reg/f:DI 6 rbp) (const_int 16 [0x10]))");
  /* The original is never changed. */
  rtx slot = frame_slot(-8);
  eliminate_regs(slot, VOIDmode, nullptr);
  EXPECT_EQ(rtx_op(mem_address(slot), 0), fp());
}

TEST_F(ReloadElim, FrameAddressesWithoutFramePointer)
{
  start(1);
  int off = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).entry_offset;
  EXPECT_EQ(off, 48);
  /* Inside a MEM: sp + (offset - 8); exactly minus the offset: sp alone;
     outside a MEM the PLUS shape stays. */
  rtx a = eliminate_regs(frame_slot(-8), VOIDmode, nullptr);
  EXPECT_EQ(rtx_op(mem_address(a), 0), sp());
  EXPECT_EQ(const_int_value(rtx_op(mem_address(a), 1)), off - 8);
  rtx b = eliminate_regs(frame_slot(-off), VOIDmode, nullptr);
  EXPECT_EQ(mem_address(b), sp());
  rtx c = eliminate_regs(plus(fp(), cint(-off)), VOIDmode, nullptr);
  ASSERT_EQ(c->code, PLUS);
  EXPECT_EQ(rtx_op(c, 0), sp());
  EXPECT_EQ(const_int_value(rtx_op(c, 1)), 0);
  /* The frame pointer alone, and nothing to eliminate. */
  EXPECT_EQ(flat(eliminate_regs(fp(), VOIDmode, nullptr)), "(plus:DI (reg/f:DI 7 rsp) (const_int 48 [0x30]))");
  rtx other = mem_at(DImode, plus(reg(DImode, 0), cint(8)));
  EXPECT_EQ(eliminate_regs(other, VOIDmode, nullptr), other);
  /* The new MEM keeps the flags and attributes of the old. */
  rtx flagged = frame_slot(-8);
  flagged->volatil = 1;
  assign_mem_alias_set(flagged, 5);
  rtx moved = eliminate_regs(flagged, VOIDmode, nullptr);
  EXPECT_TRUE(moved->volatil);
  EXPECT_EQ(mem_alias_set(moved), 5);
}

TEST_F(ReloadElim, ExpressionShapes)
{
  start(1);
  int off = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).entry_offset;
  struct {
    const char *what;
    rtx x;
    const char *expect;
  } cases[] = {
    {"index with frame base",
     mem_at(DImode, plus(plus(fp(), reg(DImode, 0)), cint(8))),
     "(mem:DI (plus:DI (plus:DI (reg/f:DI 7 rsp) (reg:DI 0 rax)) (const_int 56 [0x38])) [0 S8 A8])"},
    {"scaled frame pointer",
     make_rtx_ee(MULT, DImode, fp(), cint(4)),
     "(plus:DI (mult:DI (reg/f:DI 7 rsp) (const_int 4 [0x4])) (const_int 192 [0xc0]))"},
    {"subreg of the frame pointer",
     gen_rtx_SUBREG(SImode, fp(), 0),
     "(subreg:SI (plus:DI (reg/f:DI 7 rsp) (const_int 48 [0x30])) 0)"},
    {"subreg of a frame slot becomes a narrower slot",
     gen_rtx_SUBREG(SImode, frame_slot(8), 4),
     "(mem:SI (plus:DI (reg/f:DI 7 rsp) (const_int 60 [0x3c])) [0 S4 A8])"},
    {"comparison",
     make_rtx_ee(COMPARE, CCmode, ap(), reg(DImode, 1)),
     "(compare:CC (plus:DI (reg/f:DI 7 rsp) (const_int 64 [0x40])) (reg:DI 1 rdx))"},
    {"unary",
     make_rtx_e(NEG, DImode, fp()),
     "(neg:DI (plus:DI (reg/f:DI 7 rsp) (const_int 48 [0x30])))"},
    {"use keeps the PLUS",
     make_rtx_e(USE, VOIDmode, fp()),
     "(use (plus:DI (reg/f:DI 7 rsp) (const_int 48 [0x30])))"},
  };
  for (auto &c : cases)
    EXPECT_EQ(flat(eliminate_regs(c.x, VOIDmode, nullptr)), c.expect) << c.what;
  (void) off;
  /* SET and CLOBBER are no expressions to eliminate in. */
  EXPECT_EXIT(eliminate_regs(set(reg(DImode, 0), fp()), VOIDmode, nullptr),
              ::testing::ExitedWithCode(1), "eliminate_regs");
}

TEST_F(ReloadElim, VectorsAreCopiedOnWrite)
{
  start(1);
  rtx keep = reg(DImode, 1);
  rtx vec = make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(2, keep, fp()));
  rtx out = eliminate_regs(vec, VOIDmode, nullptr);
  ASSERT_NE(out, vec);
  EXPECT_EQ(rtx_vec_elt(out, 0, 0), keep);
  EXPECT_EQ(rtx_vec_elt(vec, 0, 1), fp());
  EXPECT_EQ(rtx_op(rtx_vec_elt(out, 0, 1), 0), sp());
  rtx plain = make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_args(1, keep));
  EXPECT_EQ(eliminate_regs(plain, VOIDmode, nullptr), plain);
}

TEST_F(ReloadElim, NotesLoseDeathsOfEliminatedRegisters)
{
  start(1);
  rtx notes = new_expr_list_node(REG_DEAD, fp(),
                                 new_expr_list_node(REG_EQUAL, plus(fp(), cint(8)),
                                                    new_expr_list_node(REG_DEAD, reg(DImode, 2), nullptr)));
  rtx out = eliminate_regs(notes, VOIDmode, notes);
  ASSERT_TRUE(out);
  EXPECT_EQ(note_kind_of_list(out), REG_EQUAL);
  EXPECT_EQ(flat(list_value(out)), "(plus:DI (reg/f:DI 7 rsp) (const_int 56 [0x38]))");
  ASSERT_TRUE(list_next(out));
  EXPECT_EQ(note_kind_of_list(list_next(out)), REG_DEAD);
  EXPECT_EQ(reg_number(list_value(list_next(out))), 2);
  /* A scaled frame pointer inside a note list is not a use outside an
     address. */
  rtx scaled = new_expr_list_node(REG_EQUAL, make_rtx_ee(MULT, DImode, fp(), cint(2)), nullptr);
  eliminate_regs(scaled, VOIDmode, scaled);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).used_outside_mem, 0);
  eliminate_regs(make_rtx_ee(MULT, DImode, fp(), cint(2)), VOIDmode, nullptr);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).used_outside_mem, 1);
}

TEST_F(ReloadElim, PseudoWithFrameEquivalent)
{
  start(1);
  constants[100] = plus(fp(), cint(16));
  rtx r = reg(DImode, 100);
  EXPECT_EQ(flat(eliminate_regs(mem_at(DImode, r), VOIDmode, nullptr)),
            "(mem:DI (plus:DI (reg/f:DI 7 rsp) (const_int 64 [0x40])) [0 S8 A8])");
  /* An allocated pseudo stays. */
  allocate(101, 3);
  constants[101] = plus(fp(), cint(16));
  rtx a = reg(DImode, 101);
  EXPECT_EQ(eliminate_regs(a, VOIDmode, nullptr), a);
}

TEST_F(ReloadElim, PushMovesTheStackPointerOffsets)
{
  start(1);
  int before = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).current_offset;
  /* A 4-byte push still moves sp by a whole word. */
  elimination_effects(push_of(reg(SImode, 0)), VOIDmode);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).current_offset, before + 8);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).current_offset,
            pair(FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).entry_offset);
  /* The insn itself still sees the old offset; the next one the new. */
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).offset_before_insn, before);
  record_insn_elimination_offsets();
  EXPECT_EQ(pairs_off_entry_offset, 2);
  rtx a = eliminate_regs(frame_slot(0), VOIDmode, nullptr);
  EXPECT_EQ(const_int_value(rtx_op(mem_address(a), 1)), before + 8);
  /* An addition to sp moves it back. */
  elimination_effects(set(sp(), plus(sp(), cint(8))), VOIDmode);
  record_insn_elimination_offsets();
  EXPECT_EQ(pairs_off_entry_offset, 0);
  /* Any other store into sp gives its pairs up. */
  elimination_effects(set(sp(), reg(DImode, 0)), VOIDmode);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).enabled, 0);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).enabled, 1);
}

TEST_F(ReloadElim, PushInsnThroughInsnElimination)
{
  start(1);
  int before = pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM).current_offset;
  rtx insn = emit(push_of(reg(DImode, 0)));
  EXPECT_EQ(eliminate_regs_in_insn(insn, 1), 1);   /* the offset moved */
  record_insn_elimination_offsets();
  EXPECT_EQ(pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM).current_offset, before + 8);
  rtx load = emit(set(reg(DImode, 0), mem_at(DImode, plus(ap(), cint(8)))));
  EXPECT_EQ(eliminate_regs_in_insn(load, 1), 1);
  rtx address = mem_address(set_src(insn_pattern(load)));
  ASSERT_EQ(address->code, PLUS);
  EXPECT_EQ(rtx_op(address, 0), sp());
  EXPECT_EQ(const_int_value(rtx_op(address, 1)), before + 16);
}

TEST_F(ReloadElim, EffectsOfAValueUsedWhileTheOffsetMoves)
{
  /* Pushing the frame pointer's own value (no insn pattern accepts it, so
     the effects alone): the value is used outside an address and sp
     moves; such a pair cannot be eliminated across the insn. */
  start(1);
  elimination_pair &p = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM);
  elimination_effects(push_of(fp()), VOIDmode);
  EXPECT_EQ(p.used_outside_mem, 1);
  EXPECT_EQ(p.current_offset, p.offset_before_insn + 8);
  EXPECT_EQ(pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM).used_outside_mem, 0);
  /* Inside an address the register is no such use. */
  p.used_outside_mem = 0;
  elimination_effects(set(reg(DImode, 0), frame_slot(8)), VOIDmode);
  EXPECT_EQ(p.used_outside_mem, 0);
}

TEST_F(ReloadElim, InsnAddressRewritingAndTentativeMode)
{
  start(1);
  int off = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).entry_offset;
  rtx body = set(reg(DImode, 0), frame_slot(-8));
  rtx insn = emit(body);
  /* Without replacing: the insn gets a changed copy, the old pattern
     keeps its operands. */
  EXPECT_EQ(eliminate_regs_in_insn(insn, 0), 1);
  EXPECT_NE(insn_pattern(insn), body);
  EXPECT_EQ(rtx_op(mem_address(set_src(body)), 0), fp());
  EXPECT_EQ(rtx_op(mem_address(set_src(insn_pattern(insn))), 0), sp());
  /* Replacing: in place. */
  insn_pattern(insn) = body;
  EXPECT_EQ(eliminate_regs_in_insn(insn, 1), 1);
  EXPECT_EQ(insn_pattern(insn), body);
  EXPECT_EQ(rtx_op(mem_address(set_src(body)), 0), sp());
  EXPECT_EQ(const_int_value(rtx_op(mem_address(set_src(body)), 1)), off - 8);
  EXPECT_GE(insn_icode(insn), 0);
  /* An insn without eliminable registers is left alone. */
  rtx plain = emit(set(reg(DImode, 1), reg(DImode, 2)));
  EXPECT_EQ(eliminate_regs_in_insn(plain, 1), 0);
  /* USE insns are not recognised and stay. */
  rtx use = emit_insn_at_end(make_rtx_e(USE, VOIDmode, reg(DImode, 1)));
  EXPECT_EQ(eliminate_regs_in_insn(use, 1), 0);
}

/* The code an eliminated insn is given is the one recognising its new
   pattern finds, whether elimination changed only the address in its one
   memory operand (the insn keeps its code), the addresses of two memory
   operands, or an operand that was the frame pointer itself (a copy of
   it becomes an address computation, another code); the
   operand record is left forgotten, and the tentative elimination leaves
   the old pattern as it was. */
TEST_F(ReloadElim, EliminatedInsnGetsTheCodeOfItsNewPattern)
{
  const form_case cases[] = {
      {"load, bp", load, 0, -8},
      {"load, sp", load, 1, -8},
      {"store, bp", store, 0, -16},
      {"store, sp", store, 1, 0},
      {"add of memory", add_of_memory, 1, 8},
      {"memory add, bp", memory_add, 0, -24},
      {"memory add, sp", memory_add, 1, -24},
      {"frame address, sp", frame_address, 1, 16},
      {"frame address, bp", frame_address, 0, 16},
      {"frame pointer copied, sp", frame_copy, 1, 0},
      {"frame pointer copied, bp", frame_copy, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    start(c.omit);
    rtx body = body_of(c.form, c.slot);
    std::string before = flat(body);
    for (int replace = 0; replace <= 1; replace++) {
      rtx insn = emit(replace ? body : copy_rtx(body));
      rtx old = insn_pattern(insn);
      int old_code = cached_insn_code(insn);
      ASSERT_GE(old_code, 0);
      reset_elimination_offsets();
      EXPECT_EQ(eliminate_regs_in_insn(insn, replace), 1);
      EXPECT_NE(flat(insn_pattern(insn)), before);
      EXPECT_NE(insn_operand_record.extracted_insn, insn);
      if (!replace)
        EXPECT_EQ(flat(old), before);
      int code = insn_icode(insn);
      EXPECT_EQ(recognize_pattern(insn_pattern(insn), insn, nullptr), code);
      if (c.form == frame_copy)
        EXPECT_NE(code, old_code);
    }
  }
}

/* The nodes of X that a copy of a pattern makes anew (not REGs, constants
   or labels), each time one is met. */
static void copied_nodes(rtx x, std::vector<rtx> *out)
{
  if (!x || x->code == REG || x->code == CONST_INT || x->code == CONST_DOUBLE
      || x->code == SYMBOL_REF || x->code == CODE_LABEL || x->code == PC)
    return;
  out->push_back(x);
  const char *format = rtx_format(x->code);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e')
      copied_nodes(rtx_op(x, i), out);
    else if (format[i] == 'E')
      for (int j = 0; j < rtx_vec_length(x, i); j++)
        copied_nodes(rtx_vec_elt(x, i, j), out);
  }
}

/* The needs pass's tentative elimination puts a memory operand it made
   anew into the insn's copy as it is, instead of copying it again: the
   copy must still equal what eliminating in place makes, share no node
   with the old pattern (which stays as it was), and hold no node twice;
   the operand record points into the old pattern again, and a second
   tentative elimination makes an equal pattern.  Loads, stores, memory
   operands inside a PARALLEL, two memory operands, a frame pointer plus
   nothing as the address, and an address that is not of the simple form. */
TEST_F(ReloadElim, TentativeEliminationCopyOfFreshMemoryOperands)
{
  const form_case cases[] = {
      {"load, bp", load, 0, -8},
      {"load, sp", load, 1, -8},
      {"store, sp, offset 0", store, 1, 0},
      {"store, bp", store, 0, -16},
      {"add of memory", add_of_memory, 1, 8},
      {"memory add, bp", memory_add, 0, -24},
      {"memory add, sp", memory_add, 1, -24},
      {"frame pointer as the address", bare_frame_pointer, 1, 0},
      {"indexed address", indexed, 1, 8},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    start(c.omit);
    rtx body = body_of(c.form, c.slot);
    std::string before = flat(body);
    rtx insn = emit(body);
    ASSERT_GE(cached_insn_code(insn), 0);
    reset_elimination_offsets();
    EXPECT_EQ(eliminate_regs_in_insn(insn, 0), 1);
    rtx copy = insn_pattern(insn);
    EXPECT_NE(copy, body);
    EXPECT_EQ(flat(body), before);
    std::vector<rtx> old_nodes, new_nodes;
    copied_nodes(body, &old_nodes);
    copied_nodes(copy, &new_nodes);
    std::set<rtx> old_set(old_nodes.begin(), old_nodes.end());
    std::set<rtx> new_set(new_nodes.begin(), new_nodes.end());
    EXPECT_EQ(new_set.size(), new_nodes.size());
    for (rtx n : new_nodes) {
      EXPECT_EQ(old_set.count(n), 0u) << flat(n);
      EXPECT_EQ(n->used, 0);
    }
    for (int i = 0; i < insn_operand_record.operand_count; i++)
      EXPECT_EQ(new_set.count(*insn_operand_record.operand_locations[i]), 0u) << i;
    insn_pattern(insn) = body;
    std::string tentative = flat(copy);
    reset_elimination_offsets();
    EXPECT_EQ(eliminate_regs_in_insn(insn, 0), 1);
    EXPECT_EQ(flat(insn_pattern(insn)), tentative);
    EXPECT_EQ(flat(body), before);
    insn_pattern(insn) = body;
    reset_elimination_offsets();
    EXPECT_EQ(eliminate_regs_in_insn(insn, 1), 1);
    EXPECT_EQ(flat(insn_pattern(insn)), tentative);
  }
}

TEST_F(ReloadElim, AsmOperandsAreEliminated)
{
  start(1);
  int off = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).entry_offset;
  rtx ops = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn %0", "=r", 0,
                             rtx_vector_from_args(1, frame_slot(8)),
                             rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DImode, "m")), "t.c", 1);
  rtx body = set(reg(DImode, 0), ops);
  rtx insn = emit_insn_at_end(body);
  EXPECT_EQ(eliminate_regs_in_insn(insn, 1), 1);
  rtx input = rtx_vec_elt(set_src(insn_pattern(insn)), 3, 0);
  EXPECT_EQ(rtx_op(mem_address(input), 0), sp());
  EXPECT_EQ(const_int_value(rtx_op(mem_address(input), 1)), off + 8);
  /* An asm output that is an eliminable register gives its pairs up
     (two outputs: no single set to treat first). */
  rtx_vector *in = rtx_vector_from_args(1, reg(DImode, 2));
  rtx_vector *cons = rtx_vector_from_args(1, make_rtx_s(ASM_INPUT, DImode, "r"));
  rtx o0 = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn %0 %1", "=r", 0, in, cons, "t.c", 2);
  rtx o1 = make_rtx_ssiEEsi(ASM_OPERANDS, VOIDmode, "insn %0 %1", "=r", 1, in, cons, "t.c", 2);
  rtx two = emit_insn_at_end(parallel2(set(ap(), o0), set(reg(DImode, 1), o1)));
  ASSERT_GE(asm_operand_count(insn_pattern(two)), 0);
  eliminate_regs_in_insn(two, 0);
  EXPECT_EQ(pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM).enabled, 0);
  EXPECT_EQ(pair(ARG_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).enabled, 0);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).enabled, 1);
}

TEST_F(ReloadElim, AdditionToFramePointerBecomesMove)
{
  start(1);
  elimination_pair &p = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM);
  p.current_offset = p.offset_before_insn = -16;
  rtx insn = emit(parallel2(set(reg(DImode, 0), plus(fp(), cint(16))), flags_clobber()));
  EXPECT_EQ(eliminate_regs_in_insn(insn, 1), 1);
  EXPECT_EQ(flat(insn_pattern(insn)), "(set (reg:DI 0 rax) (reg/f:DI 7 rsp))");
  EXPECT_GE(insn_icode(insn), 0);
  /* Another offset: the addition stays, with sp and the new constant. */
  rtx add = emit(parallel2(set(reg(DImode, 1), plus(fp(), cint(8))), flags_clobber()));
  EXPECT_EQ(eliminate_regs_in_insn(add, 1), 1);
  rtx s = single_set_of(add);
  EXPECT_EQ(rtx_op(set_src(s), 0), sp());
  EXPECT_EQ(const_int_value(rtx_op(set_src(s), 1)), -8);
}

TEST_F(ReloadElim, SetOfEliminatedRegister)
{
  start(0);
  /* The frame pointer restored from bp after a nonlocal goto: a set of
     bp to bp minus the current offset. */
  elimination_pair &p = pair(FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM);
  rtx insn = emit_insn_at_end(set(fp(), bp()));
  EXPECT_EQ(eliminate_regs_in_insn(insn, 1), 1);
  rtx s = insn_pattern(insn);
  EXPECT_EQ(set_dest(s), bp());
  ASSERT_EQ(set_src(s)->code, PLUS);
  EXPECT_EQ(rtx_op(set_src(s), 0), bp());
  EXPECT_EQ(const_int_value(rtx_op(set_src(s), 1)), -p.current_offset);
  /* Any other set of the eliminated register is deleted. */
  start(1);
  rtx other = emit_insn_at_end(set(fp(), reg(DImode, 0)));
  EXPECT_EQ(eliminate_regs_in_insn(other, 1), 1);
  EXPECT_EQ(other->code, NOTE);
}

TEST_F(ReloadElim, LabelsReachedWithTwoOffsets)
{
  start(1);
  rtx l1 = new_code_label(), l2 = new_code_label();
  emit_label_at_end(l1);
  emit_barrier_at_end();
  emit_label_at_end(l2);
  allocate_label_offsets();
  reset_label_offsets();
  elimination_pair &p = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM);
  int entry = p.entry_offset;
  /* A jump to L1 with a push outstanding records that offset. */
  p.current_offset = entry + 8;
  record_label_offsets(make_rtx_u00(LABEL_REF, VOIDmode, l1), nullptr, 0);
  EXPECT_EQ(label_offsets_known[label_number(l1) - function_first_label_number()], 1);
  /* Control reaching L1 with the entry offset: two offsets, given up. */
  p.current_offset = entry;
  record_label_offsets(l1, l1, 0);
  EXPECT_EQ(p.enabled, 0);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).enabled, 1);
  /* A label after a barrier takes its recorded offsets. */
  elimination_pair &q = pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM);
  q.current_offset = q.entry_offset + 16;
  record_label_offsets(make_rtx_u00(LABEL_REF, VOIDmode, l2), nullptr, 0);
  q.current_offset = q.entry_offset;
  record_label_offsets(l2, l2, 0);
  EXPECT_EQ(q.enabled, 1);
  EXPECT_EQ(q.current_offset, q.entry_offset + 16);
  EXPECT_EQ(q.offset_before_insn, q.entry_offset + 16);
  EXPECT_EQ(pairs_off_entry_offset, 1);
  load_label_offsets(l1);
  EXPECT_EQ(p.current_offset, entry + 8);
}

TEST_F(ReloadElim, ComputedJumpWithPushOutstanding)
{
  start(1);
  elimination_pair &p = pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM);
  elimination_pair &a = pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM);
  p.current_offset += 8;
  a.current_offset += 8;
  rtx jump = emit_jump_insn_at_end(set(pc_rtx(), reg(DImode, 0)));
  record_label_offsets(jump, jump, 0);
  EXPECT_EQ(p.enabled, 0);
  EXPECT_EQ(a.enabled, 0);
  EXPECT_EQ(pair(FRAME_POINTER_REGNUM, HARD_FRAME_POINTER_REGNUM).enabled, 1);
  /* The update gives both up for good, and the frame pointer now needs bp. */
  hard_reg_set spill = 0;
  update_elimination_pairs(&spill);
  EXPECT_EQ(spill, ((hard_reg_set) 1 << ARG_POINTER_REGNUM) | ((hard_reg_set) 1 << FRAME_POINTER_REGNUM)
                       | ((hard_reg_set) 1 << HARD_FRAME_POINTER_REGNUM));
  EXPECT_EQ(frame_pointer_required, 1);
  EXPECT_EQ(eliminable_pair_count, 2);
  EXPECT_EQ(p.enabled_before, 0);
  /* A second update changes nothing. */
  spill = 0;
  update_elimination_pairs(&spill);
  EXPECT_EQ(spill, (hard_reg_set) 0);
}

TEST_F(ReloadElim, StoresIntoTargets)
{
  start(1);
  rtx adjust = set(sp(), plus(sp(), cint(-16)));
  disable_pairs_for_store(sp(), adjust, nullptr);
  EXPECT_EQ(eliminable_pair_count, 4);
  rtx load = set(sp(), reg(DImode, 0));
  disable_pairs_for_store(sp(), load, nullptr);
  EXPECT_EQ(eliminable_pair_count, 2);
  EXPECT_EQ(pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM).enabled_before, 0);
  /* Stores into bp are its own business. */
  disable_pairs_for_store(bp(), set(bp(), reg(DImode, 0)), nullptr);
  EXPECT_EQ(eliminable_pair_count, 2);
}

TEST_F(ReloadElim, StoresCanDisablePairsOnlyWhileOneEliminatesToSp)
{
  start(1);
  EXPECT_TRUE(stores_can_disable_pairs());
  disable_pairs_for_store(sp(), set(sp(), reg(DImode, 0)), nullptr);
  EXPECT_FALSE(stores_can_disable_pairs()) << "both pairs left eliminate to bp";
  start(0);
  EXPECT_FALSE(stores_can_disable_pairs()) << "a frame pointer: no pair to sp";
  /* A pair to sp that was disabled some other way is no longer asked. */
  start(1);
  pair(ARG_POINTER_REGNUM, STACK_POINTER_REGNUM).enabled = 0;
  EXPECT_TRUE(stores_can_disable_pairs());
  pair(FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM).enabled = 0;
  EXPECT_FALSE(stores_can_disable_pairs());
}

TEST_F(ReloadElim, LabelOutsideTheFunctionRangeIsAnInternalError)
{
  start(1);
  rtx l = new_code_label();
  emit_label_at_end(l);
  allocate_label_offsets();
  reset_label_offsets();
  record_label_offsets(l, l, 0);
  rtx late = new_code_label();   /* made after the arrays */
  EXPECT_EXIT(record_label_offsets(late, late, 0), ::testing::ExitedWithCode(1), "label_index");
  EXPECT_EXIT(load_label_offsets(late), ::testing::ExitedWithCode(1), "label_index");
}

TEST_F(ReloadElim, VerifyInitialOffsets)
{
  start(1);
  verify_initial_elim_offsets();
  elimination_table[2].entry_offset += 8;
  EXPECT_EXIT(verify_initial_elim_offsets(), ::testing::ExitedWithCode(1),
              "verify_initial_elim_offsets");
}

}  // namespace
