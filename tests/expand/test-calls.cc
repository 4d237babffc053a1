/* tests/expand/test-calls.cc: call properties from names and
   declarations, the folding of a pending adjustment into a pushed call,
   and library calls (notes, pushes, alignment, values). */
#include <gtest/gtest.h>

#include "tests/expand/optab-test-env.h"

namespace {

tree function_decl(const char *name, tree return_type, bool is_public = true)
{
  // Names matter only through this identifier, and the public flag stands for external linkage:
  // passing false gives the equivalent of a static function.
  tree fn = make_decl_node(FUNCTION_DECL, identifier_for_text(name),
                           function_type_of(return_type, nullptr));
  fn->f.public_flag = is_public;
  return fn;
}

class Calls : public OptabTest {
protected:
  /* The kinds of the notes of the chain's only call insn. */
  static std::vector<int> call_note_kinds(rtx *call_out = nullptr)
  {
    std::vector<int> kinds;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (insn->code == CALL_INSN) {
        // Kinds are collected in list order, and the tests compare whole vectors, so the order in
        // which notes are attached counts as well as their presence.
        for (rtx n = insn_reg_notes(insn); n; n = rtx_op(n, 1))
          kinds.push_back(note_kind_of_list(n));
        // Without a call insn this is left untouched, so a caller should start with null and test
        // it afterwards.
        if (call_out)
          *call_out = insn;
      }
    return kinds;
  }
  // Only the insn directly after the first call is looked at; a call that ends the chain gives
  // false.
  static bool barrier_after_call()
  {
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (insn->code == CALL_INSN)
        return insn_next(insn) && insn_next(insn)->code == BARRIER;
    return false;
  }
};

TEST_F(Calls, SpecialNames)
{
  tree ptr = pointer_type_to(void_type());
  tree chr = standard_integer_types[SIT_CHAR];
  // Prefixes do not count alike for all names: "_setjmp", "__setjmp" and "__xsetjmp" all match,
  // but "_clone" and "_alloca" do not, while "__clone" and "__xclone" do. Endings count too, so
  // "execl" matches and "execlx" does not. The allocators also depend on the result type, as the
  // "strdup" row with its char result shows.
  struct row { const char *name; tree type; bool is_public; int flags; } rows[] = {
      {"setjmp", int_type(), true, CALL_RETURNS_TWICE},
      {"_setjmp", int_type(), true, CALL_RETURNS_TWICE},
      {"__setjmp", int_type(), true, CALL_RETURNS_TWICE},
      {"__xsetjmp", int_type(), true, CALL_RETURNS_TWICE},
      {"setjmp", int_type(), false, 0},                 /* static */
      {"sigsetjmp", int_type(), true, CALL_RETURNS_TWICE},
      {"siglongjmp", int_type(), true, CALL_LONGJMP},
      {"vfork", int_type(), true, CALL_RETURNS_TWICE},
      {"longjmp", void_type(), true, CALL_LONGJMP},
      {"fork", int_type(), true, CALL_FORK_OR_EXEC},
      {"clone", int_type(), true, 0},
      {"_clone", int_type(), true, 0},
      {"__clone", int_type(), true, CALL_FORK_OR_EXEC},
      {"__xclone", int_type(), true, CALL_FORK_OR_EXEC},
      {"execl", int_type(), true, CALL_FORK_OR_EXEC},
      {"execvp", int_type(), true, CALL_FORK_OR_EXEC},
      {"execle", int_type(), true, CALL_FORK_OR_EXEC},
      {"execlx", int_type(), true, 0},
      {"exec", int_type(), true, 0},
      {"malloc", ptr, true, CALL_MALLOC},
      {"calloc", int_type(), true, CALL_MALLOC},        /* int is DI here */
      {"strdup", chr, true, 0},                         /* char result */
      {"alloca", ptr, true, CALL_MAY_BE_ALLOCA},
      {"__builtin_alloca", ptr, true, CALL_MAY_BE_ALLOCA},
      {"_alloca", ptr, true, 0},
      {"setjmp_syscall", int_type(), true, CALL_RETURNS_TWICE},
      {"a_name_of_18_chars", int_type(), true, 0},
  };
  // Starting from 0 flags makes the result exactly what the name contributes.
  for (const row &r : rows)
    EXPECT_EQ(classify_special_function_name(function_decl(r.name, r.type, r.is_public), 0),
              r.flags)
        << r.name << (r.is_public ? "" : " (static)");
}

TEST_F(Calls, NameTestsAreSkippedForMallocAndNestedFunctions)
{
  tree fn = function_decl("setjmp", int_type());
  // Flags that already include CALL_MALLOC come back unchanged, although this name alone would add
  // CALL_RETURNS_TWICE.
  EXPECT_EQ(classify_special_function_name(fn, CALL_MALLOC), CALL_MALLOC);
  // A declaration whose context is another function is nested, so its name says nothing about the
  // library routine of that name.
  fn->decl.context = function_decl("outer", int_type());
  EXPECT_EQ(classify_special_function_name(fn, 0), 0);
  // Without a declaration the incoming flags are handed back as they are.
  EXPECT_EQ(classify_special_function_name(nullptr, CALL_NOTHROW), CALL_NOTHROW);
  EXPECT_TRUE(calls_setjmp_like_p(function_decl("_setjmp", int_type())));
  EXPECT_FALSE(calls_setjmp_like_p(function_decl("longjmp", int_type())));
}

TEST_F(Calls, FromDeclarationsAndTypes)
{
  tree fn = function_decl("f", int_type());
  EXPECT_EQ(call_flags_of_decl_or_type(fn), 0);
  // Independent properties add up: both bits appear in the result.
  fn->decl.malloc_flag = 1;
  fn->f.nothrow_flag = 1;
  EXPECT_EQ(call_flags_of_decl_or_type(fn), CALL_MALLOC | CALL_NOTHROW);
  tree pure = function_decl("p", int_type());
  // Pure and const functions each get CALL_LIBCALL_BLOCK besides their own flag.
  pure->decl.pure_flag = 1;
  EXPECT_EQ(call_flags_of_decl_or_type(pure), CALL_PURE | CALL_LIBCALL_BLOCK);
  tree konst = function_decl("c", int_type());
  konst->f.readonly_flag = 1;
  EXPECT_EQ(call_flags_of_decl_or_type(konst), CALL_CONST | CALL_LIBCALL_BLOCK);
  tree noreturn = function_decl("n", void_type());
  // On a function declaration the readonly flag means const and the volatile flag means that it
  // does not return.
  noreturn->f.volatile_flag = 1;
  EXPECT_EQ(call_flags_of_decl_or_type(noreturn), CALL_NORETURN);
}

TEST_F(Calls, MergePendingAdjustment)
{
  // In the second row, popping 8 of the 16 pending bytes takes the delta from 8 to 0, and 16 bytes
  // of arguments then keep the 16-byte alignment. The 8 bytes left pending are popped with the
  // arguments, 24 in all. In each row the popped size is pending minus adjust plus unadjusted.
  struct row { int unit, pending, delta; int64_t unadjusted, adjust, popped; } rows[] = {
      {16, 8, 8, 8, 0, 16},
      {16, 16, 8, 16, 8, 24},
      {1, 24, 8, 8, 24, 8},
      {16, 0, 0, 16, 0, 16},
  };
  for (const row &r : rows) {
    expansion_state *es = current_expansion_state();
    es->pending_stack_adjustment = r.pending;
    es->stack_delta_bytes = r.delta;
    // The size is purely an output; -1 matches no row, so a value that was never written would
    // show.
    int64_t size = -1;
    EXPECT_EQ(merge_pending_adjust_into_call(r.unadjusted, &size, r.unit), r.adjust);
    EXPECT_EQ(size, r.popped);
  }
}

TEST_F(Calls, LibraryCallKindsGiveTheirNotes)
{
  // The barrier goes with REG_NORETURN: the two kinds that carry this note have one and the others
  // do not. REG_EH_REGION appears for the normal and noreturn kinds only, so LIBCALL_THROW differs
  // from LIBCALL_NORETURN just by lacking it.
  struct row { int kind; std::vector<int> notes; bool barrier; } rows[] = {
      {LIBCALL_NORMAL, {REG_EH_REGION}, false},
      {LIBCALL_NORETURN, {REG_NORETURN, REG_EH_REGION}, true},
      {LIBCALL_THROW, {REG_NORETURN}, true},
      {LIBCALL_ALWAYS_RETURN, {REG_ALWAYS_RETURN}, false},
      {LIBCALL_RETURNS_TWICE, {REG_SETJMP}, false},
  };
  for (const row &r : rows) {
    // Each row needs an empty insn chain, because the helpers scan the chain from its start and
    // would also pick up the calls of earlier rows.
    discard_placeholder_function_record();
    create_placeholder_function_record();
    emit_library_call_void(make_library_symbol("routine"), r.kind, VOIDmode, 0);
    EXPECT_EQ(call_note_kinds(), r.notes) << r.kind;
    EXPECT_EQ(barrier_after_call(), r.barrier) << r.kind;
  }
}

TEST_F(Calls, LibraryCallRegistersAndUsage)
{
  rtx a = gen_reg_rtx(DImode);
  // After the count come pairs of value and mode, and the count must agree with the pairs since
  // the callee cannot check a variable argument list. With no target given, the value is returned
  // in hard register 0.
  rtx value = emit_library_call_with_value(make_library_symbol("f2"), nullptr, LIBCALL_CONST,
                                           DImode, 2, a, (int) DImode, const1_rtx(), (int) DImode);
  rtx call = nullptr;
  call_note_kinds(&call);
  ASSERT_TRUE(call);
  // The const kind shows up as this flag on the call insn itself.
  EXPECT_TRUE(call->unchanging);
  ASSERT_EQ(value->code, REG);
  EXPECT_EQ(reg_number(value), 0);
  std::string text = flat_chain();
  /* The last argument is loaded first; the uses are prepended in
     argument order, so dx comes first in the list. */
  EXPECT_NE(text.find("(set (reg:DI 1 rdx) (const_int 1 [0x1])) (set (reg:DI 0 rax) (reg:DI 58))"),
            std::string::npos)
      << text;
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  print_rtx_at_indent(stream, call_usage(call), 0);
  // The stream must be closed before buffer and size are read, since open_memstream brings them up
  // to date only on a flush or close. The buffer belongs to the caller, so it is copied and then
  // freed.
  fclose(stream);
  std::string usage(buffer, size);
  free(buffer);
  size_t ax = usage.find("(use (reg:DI 0 rax))"), dx = usage.find("(use (reg:DI 1 rdx))");
  EXPECT_NE(ax, std::string::npos) << usage;
  EXPECT_NE(dx, std::string::npos) << usage;
  EXPECT_LT(dx, ax) << usage;
}

TEST_F(Calls, PushedLibraryArgumentsKeepTheStackAligned)
{
  /* Six arguments go in registers; the rest are pushed.  With 8 bytes
     already pushed, one stack word needs no alignment, two need 8 bytes
     reserved before the first push. */
  struct row { int stack_args; int64_t released; bool reserved; } rows[] = {
      {1, 8, false},
      {2, 24, true},
  };
  for (const row &r : rows) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    // This must follow the new function record, which brings its own expansion state. One pushed
    // word gives 8 + 8 = 16, already aligned; two give 8 + 16 = 24, so 8 more are reserved to
    // reach 32.
    current_expansion_state()->stack_delta_bytes = 8;
    rtx x = const1_rtx();
    rtx s = make_library_symbol("many");
    // The counts 7 and 8 are the six register arguments plus the stack ones. The calls are written
    // out separately because the length of a variable argument list is fixed where the call is
    // written.
    if (r.stack_args == 1)
      emit_library_call_void(s, LIBCALL_NORMAL, VOIDmode, 7, x, (int) DImode, x, (int) DImode, x,
                             (int) DImode, x, (int) DImode, x, (int) DImode, x, (int) DImode, x,
                             (int) DImode);
    else
      emit_library_call_void(s, LIBCALL_NORMAL, VOIDmode, 8, x, (int) DImode, x, (int) DImode, x,
                             (int) DImode, x, (int) DImode, x, (int) DImode, x, (int) DImode, x,
                             (int) DImode, x, (int) DImode);
    std::string text = flat_chain();
    size_t pushes = 0;
    // Each push prints its pre_dec address once, so the occurrences count the pushes.
    for (size_t at = text.find("pre_dec"); at != std::string::npos; at = text.find("pre_dec", at + 1))
      pushes++;
    EXPECT_EQ(pushes, (size_t) r.stack_args) << text;
    // A word push names no constant in its address, so a -8 can only come from the reservation.
    EXPECT_EQ(text.find("(const_int -8 ") != std::string::npos, r.reserved) << text;
    // What is released covers the reservation too: 16 bytes of arguments plus 8 of padding make
    // 24.
    std::string release = "(const_int " + std::to_string(r.released) + " ";
    EXPECT_NE(text.find(release), std::string::npos) << text;
    // The call must leave the state as it found it: the delta is back at the 8 bytes set above,
    // and each inhibition of deferred pops has been undone.
    EXPECT_EQ(current_expansion_state()->stack_delta_bytes, 8);
    EXPECT_EQ(current_expansion_state()->defer_pop_inhibit_depth, 0);
  }
}


TEST_F(Calls, SinglePushesRoundToWords)
{
  // A plain pre-decrement in QImode would move the stack pointer by 1, so the byte push spells out
  // the change of -8; both rows then record 8 bytes.
  struct row { machine_mode mode; const char *address; } rows[] = {
      {DImode, "(pre_dec:DI (reg/f:DI 7 rsp))"},
      {QImode, "(pre_modify:DI (reg/f:DI 7 rsp) (plus:DI (reg/f:DI 7 rsp) (const_int -8 "},
  };
  for (const row &r : rows) {
    discard_placeholder_function_record();
    create_placeholder_function_record();
    emit_single_push(r.mode, gen_reg_rtx(r.mode), nullptr);
    EXPECT_NE(flat_chain().find(r.address), std::string::npos) << flat_chain();
    EXPECT_EQ(current_expansion_state()->stack_delta_bytes, 8);
  }
}

TEST_F(Calls, RegisterGroupsLoadAndStoreWholeWords)
{
  // Each entry pairs a register with its byte offset in the block: rax holds bytes 0 to 7 and rdx
  // bytes 8 to 15, which makes up the size of 16 passed below.
  rtx group = make_rtx_E(PARALLEL, BLKmode, alloc_rtx_vector(2));
  rtx_vec_op(group, 0)->elem[0] =
      make_rtx_ee(EXPR_LIST, VOIDmode, reg_rtx_for_regno(DImode, 0), const0_rtx());
  rtx_vec_op(group, 0)->elem[1] =
      make_rtx_ee(EXPR_LIST, VOIDmode, reg_rtx_for_regno(DImode, 1), make_shared_const_int(8));
  rtx block = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  assign_mem_align(block, 64);
  emit_group_store(block, group, 16);
  std::string stored = flat_chain();
  // The block's address took pseudo 58, so the copies of the two hard registers are 59 and 60. The
  // numbers hold only while nothing else creates a pseudo before them.
  EXPECT_NE(stored.find("(set (reg:DI 59) (reg:DI 0 rax))"), std::string::npos) << stored;
  EXPECT_NE(stored.find("(set (reg:DI 60) (reg:DI 1 rdx))"), std::string::npos) << stored;
  EXPECT_NE(stored.find("(set (mem:DI (plus:DI (reg:DI 58) (const_int 8 "), std::string::npos)
      << stored;
  // Starting afresh keeps the store's insns out of the text searched for the load. The group can
  // be reused since it names only hard registers.
  discard_placeholder_function_record();
  create_placeholder_function_record();
  block = make_mem_rtx(BLKmode, gen_reg_rtx(DImode));
  assign_mem_align(block, 64);
  emit_group_load(group, block, 16);
  std::string loaded = flat_chain();
  /* Both parts are read before either register is set. */
  size_t second_read = loaded.find("(const_int 8 ");
  size_t first_set = loaded.find("(set (reg:DI 0 rax)");
  EXPECT_NE(second_read, std::string::npos) << loaded;
  EXPECT_LT(second_read, first_set) << loaded;
  rtx usage = nullptr;
  use_parallel_regs(&usage, group);
  // Uses are put at the front of the list, so the last register of the group, rdx, comes first.
  // Operand 0 of a list element is the use, whose own operand 0 is the register; operand 1 leads
  // to the next element.
  EXPECT_EQ(reg_number(rtx_op(rtx_op(usage, 0), 0)), 1);
  EXPECT_EQ(reg_number(rtx_op(rtx_op(rtx_op(usage, 1), 0), 0)), 0);
}

} // namespace

namespace {

/* A MEM of MODE at the incoming-arguments pointer plus OFFSET. */
rtx incoming_mem(machine_mode mode, int64_t offset)
{
  rtx iap = shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS];
  // At offset 0 the address is the bare pointer with no sum around it, so the rows cover both
  // address forms.
  return make_mem_rtx(mode, offset ? add_constant_to_rtx(iap, offset) : iap);
}

}  // namespace

/* The sibling call's record of incoming argument bytes its stores
   overwrote: any later reference to such a byte (read, or a write that
   would undo the store) is found, whatever its mode or nesting. */
TEST_F(Calls, SiblingStoresFindLaterUsesOfOverwrittenIncomingBytes)
{
  // The pointer is set by hand to the same register that incoming_mem() builds on, so that the
  // test's addresses are recognized as incoming arguments.
  current_function_record->internal_argument_pointer =
      shared_register_rtxes[SHARED_VIRTUAL_INCOMING_ARGS];
  current_function_record->pretend_argument_bytes = 0;
  begin_incoming_argument_tracking(32);
  argument_info_record slot = {};
  slot.size.constant = 8;
  slot.slot_offset.constant = 8;          /* bytes 8..15 are stored */
  emit_insn_at_end(make_rtx_ee(SET, VOIDmode, incoming_mem(DImode, 8), gen_reg_rtx(DImode)));
  /* The store reading its own slot first is not a fault. */
  EXPECT_EQ(argument_store_overlaps_incoming_p(nullptr, &slot), 0);
  rtx frame = shared_register_rtxes[SHARED_VIRTUAL_STACK_VARS];
  // An access counts when its bytes meet 8 to 15: DI at 1 covers 1 to 8 and touches byte 8, while
  // SI at 4 ends at 7 and misses. A block of unknown size may reach any later byte, so it counts.
  // The frame row has the same offset on another base and does not.
  struct row { const char *what; rtx pattern; int found; } rows[] = {
      {"DI at 8", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), incoming_mem(DImode, 8)), 1},
      {"DI at 0", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), incoming_mem(DImode, 0)), 0},
      {"DI at 16", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), incoming_mem(DImode, 16)), 0},
      {"SI at 4", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(SImode), incoming_mem(SImode, 4)), 0},
      {"SI at 12", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(SImode), incoming_mem(SImode, 12)), 1},
      {"QI at 15", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(QImode), incoming_mem(QImode, 15)), 1},
      {"DI at 1", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode), incoming_mem(DImode, 1)), 1},
      {"inside a sum",
       make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode),
                   make_rtx_ee(PLUS, DImode, incoming_mem(DImode, 8), make_shared_const_int(1))),
       1},
      {"a store over it", make_rtx_ee(SET, VOIDmode, incoming_mem(DImode, 8), const0_rtx()), 1},
      {"BLK of unknown size from 0", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode),
                                                 incoming_mem(BLKmode, 0)), 1},
      {"the frame at 8", make_rtx_ee(SET, VOIDmode, gen_reg_rtx(DImode),
                                     make_mem_rtx(DImode, add_constant_to_rtx(frame, 8))), 0},
  };
  for (const row &r : rows) {
    // Only insns after this one are looked at, so each row is judged by its own insn although the
    // earlier rows stay in the chain.
    rtx before = current_last_insn();
    emit_insn_at_end(r.pattern);
    EXPECT_EQ(incoming_overwritten_bytes_read_p(before), r.found) << r.what;
  }
  /* Every insn of the sequence is looked at when no insn is given. */
  EXPECT_EQ(incoming_overwritten_bytes_read_p(nullptr), 1);
  // This closes the tracking begun above, so that the record of overwritten bytes does not outlive
  // the test.
  end_incoming_argument_tracking();
}
