/* Tests of the recogniser on the patterns matched outside the integer,
   float and vector families: the entry's own patterns, the PARALLEL
   dispatcher and its three-, four- and six-element patterns, the
   dispatcher's compares, jumps, strict-low-part stores, lea and calls. */
#include "config/i386/i386.h"
#include "rtl/rtl.h"
#include "toplevel/toplevel.h"

#include "tests/rtl/rtl-test-env.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// Each case starts from this word, and its state function then clears or sets bits in it, so a
// case with one feature off differs from the default in that feature alone.
constexpr uint32_t default_flags = 0x3554031;   /* 80387, IEEE, MMX, SSE2, 3DNow */
// Both SSE bits go together here, which leaves SF and DF values to the x87 patterns.
constexpr uint32_t no_sse_flags = default_flags & ~(MASK_SSE | MASK_SSE2);
// SSE stays on and SSE2 goes off, which separates the two float modes: SF remains an SSE mode
// while DF falls back to x87. The fix from DF to DI, for example, is expected to match 153 under
// this word and to fail under the default one.
constexpr uint32_t sse1_flags = default_flags & ~MASK_SSE2;
// The value must differ from any count a pattern can report, because run() reads an unchanged 99
// as "not written". The largest count expected in these tables is 16.
constexpr int untouched = 99;                   /* the caller's count before a call */

/* One recognition: the pattern, whether a clobber-count output is given,
   the expected code, the count written (-1: left alone) and the rtxes
   expected in slots 0, 1, ... (by identity; empty: not checked).  STATE
   adjusts the default target state first. */
struct recog_case {
  const char *what;
  // Built while the table is initialised, before run() applies the state of any case, so a pattern
  // cannot depend on its own case's state.
  rtx pattern;
  // When false, the recogniser gets a null count pointer. A pattern that lacks some of its
  // clobbers is then expected to fail, since there is nowhere to report how many must be added.
  bool with_count;
  // The insn code, or -1 when no pattern may match.
  int code;
  // Also -1 whenever with_count is false, because the local counter is then never passed on.
  int clobbers;
  // Compared as pointers, so an expected entry must be the very object inside the pattern. This is
  // why operands such as m, popped or callee live in variables. Entries written as cint(0) rely on
  // equal small constants being one shared object.
  std::vector<rtx> slots;
  // Runs after reset_target(), so it states just the difference from the default; nullptr keeps
  // the defaults.
  std::function<void()> state;
};

// The recogniser's answer depends on global target state as well as on the pattern. The fixture
// therefore saves those globals, puts them into a known state before each case and gives them back
// after the test. The static builders make the rtl, and run() drives a table of cases through
// recognize_pattern.
class RecogTop : public RtlTest {
protected:
  // These member initialisers run when the fixture is constructed, before SetUp() calls
  // reset_target(), so they hold the values from before the test. Moving the saves behind the
  // reset would make TearDown() restore the test's own settings.
  uint32_t saved_flags = target_flag_word;
  processor_kind saved_tune = tune_processor, saved_arch = arch_processor;
  code_model saved_model = active_code_model;
  fp_math_kind saved_fpmath = fp_math_unit;
  int saved_prefetch = prefetch_sse_enabled;

  void SetUp() override
  {
    RtlTest::SetUp();
    // run() resets again for each case; this call covers the code in a test body that builds rtl
    // before run() is reached.
    reset_target();
  }
  void TearDown() override
  {
    target_flag_word = saved_flags;
    tune_processor = saved_tune;
    arch_processor = saved_arch;
    active_code_model = saved_model;
    fp_math_unit = saved_fpmath;
    prefetch_sse_enabled = saved_prefetch;
    // No copy of this global is saved, so it goes back to 0 whatever it held before the test.
    optimizing_for_size = 0;
    RtlTest::TearDown();
  }

  // Every global that a state function in these tables changes has to be set here, otherwise the
  // change would carry over into the cases that follow. A new case that touches another global
  // needs a line here and, if the value matters outside, a saved copy above.
  static void reset_target()
  {
    target_flag_word = default_flags;
    // Tuning and architecture are set together but tested apart: the string, HI divide and lea
    // cases change tune_processor, while the floating jumps and compares change arch_processor.
    tune_processor = arch_processor = PROCESSOR_ATHLON;
    active_code_model = CM_SMALL;
    fp_math_unit = FPMATH_SSE;
    optimizing_for_size = 0;
    prefetch_sse_enabled = 1;
    // Both flags start at 0, so patterns that exist only during or after reload are rejected
    // unless the case sets one of them.
    reload_finished = reload_running = 0;
  }

  // Runs each case in a fresh state and compares the code, the clobber count, the operand cache
  // and, on a match, the operands. EXPECT checks are used, so one failing case does not stop the
  // rest of the table.
  static void run(const std::vector<recog_case> &cases)
  {
    for (const recog_case &c : cases) {
      reset_target();
      // An empty std::function throws when called, so the nullptr entries have to be skipped.
      if (c.state)
        c.state();
      rtx insn = new_insn_node(c.pattern);
      // The cache is made to point at this insn so that the check below can tell whether
      // recognition dropped it. Without this line a null pointer left by the previous case would
      // pass the check.
      insn_operand_record.extracted_insn = insn;
      int count = untouched;
      int code = recognize_pattern(c.pattern, insn, c.with_count ? &count : nullptr);
      EXPECT_EQ(code, c.code) << c.what;
      // Maps the unchanged marker to -1. A count of 0 that was really written stays 0 and so does
      // not pass for "left alone".
      EXPECT_EQ(count == untouched ? -1 : count, c.clobbers) << c.what;
      // Expected after failed matches as well as successful ones, since operands extracted earlier
      // no longer hold once the insn has been looked at again.
      EXPECT_EQ(insn_operand_record.extracted_insn, nullptr) << c.what;
      // With a wrong code the slots belong to another pattern or to none, and comparing them would
      // just add noise to the failure already reported.
      if (code == c.code)
        for (size_t i = 0; i < c.slots.size(); i++)
          EXPECT_EQ(insn_operand_record.operands[i], c.slots[i]) << c.what << ": slot " << i;
    }
  }

  /* Builders in the printer's shapes. */
  static rtx e1(rtx_code code, machine_mode mode, rtx a) { return make_rtx_e(code, mode, a); }
  static rtx e2(rtx_code code, machine_mode mode, rtx a, rtx b)
  {
    return make_rtx_ee(code, mode, a, b);
  }
  static rtx mem(machine_mode mode, rtx address) { return make_mem_rtx(mode, address); }
  // The address register is DImode, the pointer mode of the 64-bit target. Cases that need a
  // rejected SI address build it by hand.
  static rtx mem_at(machine_mode mode, int regno) { return mem(mode, reg(DImode, regno)); }
  static rtx vec(std::initializer_list<rtx> elements)
  {
    std::vector<rtx> v(elements);
    return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array((int) v.size(), v.data()));
  }
  // The number picks the operation, and it is read together with the code: 13 is the exception
  // return under UNSPEC_VOLATILE and the register save under UNSPEC.
  static rtx unspec(rtx_code code, machine_mode mode, std::initializer_list<rtx> elements,
                    int number)
  {
    std::vector<rtx> v(elements);
    return make_rtx_Ei(code, mode, rtx_vector_from_array((int) v.size(), v.data()), number);
  }
  static rtx use(rtx x) { return e1(USE, VOIDmode, x); }
  static rtx clobber(rtx x) { return e1(CLOBBER, VOIDmode, x); }
  // The element most "shortened" cases leave out. Where it is the one thing missing, the expected
  // count is 1.
  static rtx flags_clobber() { return clobber(reg(CCmode, FLAGS_REG)); }
  static rtx scratch(machine_mode mode) { return make_rtx_0(SCRATCH, mode); }
  // The name is the same for all symbols; the mode is what the call cases vary.
  static rtx sym(machine_mode mode) { return make_rtx_s(SYMBOL_REF, mode, "f"); }
  // The recogniser hands back the label itself, not this wrapper, so the jump cases expect the
  // label in slot 0.
  static rtx label_ref(rtx label) { return make_rtx_u00(LABEL_REF, VOIDmode, label); }
  // The comparison has no mode of its own, as conditional jumps and traps want it. The setcc cases
  // have to give it QImode afterwards.
  static rtx cmp(rtx_code code, rtx a, rtx b) { return e2(code, VOIDmode, a, b); }
  // VOIDmode makes the choice between two jump targets; a value mode makes it a conditional move.
  static rtx ite(machine_mode mode, rtx c, rtx a, rtx b)
  {
    return make_rtx_eee(IF_THEN_ELSE, mode, c, a, b);
  }
  /* Bits 8 to 15 of REGNO as a QI value. */
  static rtx high_byte(int regno)
  {
    // Width 8 at bit position 8, read in SImode. The SUBREG around it makes the result QImode, the
    // same mode as a plain byte register, so the two can be told apart by shape but not by mode.
    rtx field = make_rtx_eee(ZERO_EXTRACT, SImode, reg(SImode, regno), cint(8), cint(8));
    return make_rtx_ei(SUBREG, QImode, field, 0);
  }
  // The same mode goes on the flags register and on the COMPARE. It says which flags the user
  // needs and takes part in choosing the pattern.
  static rtx flags_compare(machine_mode flags, rtx a, rtx b)
  {
    return set(reg(flags, FLAGS_REG), e2(COMPARE, flags, a, b));
  }
  // The complete form has 17 elements: the unspec, eight x87 registers (8 to 15) and eight MMX
  // registers (29 to 36). The bare unspec therefore lacks 16 clobbers, which is the count the
  // "shortened" cases expect. The x87 mode is a parameter so that one case can get it wrong.
  static rtx emms_clobbers(int number, machine_mode x87_mode)
  {
    std::vector<rtx> v = {unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, number)};
    for (int r = 8; r <= 15; r++)
      v.push_back(clobber(reg(x87_mode, r)));
    for (int r = 29; r <= 36; r++)
      v.push_back(clobber(reg(DImode, r)));
    return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array((int) v.size(), v.data()));
  }
};

// Most accepted patterns stand beside a near miss that differs in one respect, such as a mode, an
// element count, a constant or a target flag. A rejected neighbour shows that the condition is
// really tested and not just the outer code.
TEST_F(RecogTop, TopLevelPatterns)
{
  rtx zero_vec = unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, 0);
  rtx m = mem_at(SImode, 3);
  rtx eh = reg(DImode, 2);
  // The two call forms differ in what they ask of the address: a symbol is accepted here even in
  // SImode, whereas a register has to be DImode.
  rtx direct = sym(SImode), through = reg(DImode, 0);
  // Slot 0 of the conditional trap is this whole comparison, not its operands. The cases after it
  // change the register and then the constant to show that both are fixed by the pattern.
  rtx trap_cmp = cmp(NE, reg(CCZmode, FLAGS_REG), cint(0));
  rtx a = reg(DImode, 4);
  // The operands are address, read/write flag 0 and locality 3. The SSE pattern keeps the locality
  // in slot 1 and the 3DNow one keeps the read/write flag there, so the same rtx is expected to
  // give {a, 3} for 833 and {a, 0} for 835. With both features available the SSE pattern wins.
  rtx prefetch = make_rtx_eee(PREFETCH, VOIDmode, a, cint(0), cint(3));
  std::vector<recog_case> cases = {
    {"nop", cint(0), false, 517, -1, {}, nullptr},
    {"const_int 1", cint(1), false, -1, -1, {}, nullptr},
    {"return after reload", make_rtx_bare(RETURN, VOIDmode), false, 514, -1, {},
     [] { reload_finished = 1; }},
    {"return before reload", make_rtx_bare(RETURN, VOIDmode), false, -1, -1, {}, nullptr},
    {"blockage", zero_vec, false, 513, -1, {}, nullptr},
    {"two-element blockage", unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0), cint(0)}, 0), false,
     -1, -1, {}, nullptr},
    {"emms shortened", unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, 31), true, 801, 16, {},
     nullptr},
    {"emms shortened, no count", unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, 31), false, -1,
     -1, {}, nullptr},
    {"emms shortened, no mmx", unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, 31), true, -1, -1,
     {}, [] { target_flag_word &= ~MASK_MMX; }},
    {"femms shortened", unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, 46), true, 815, 16, {},
     nullptr},
    {"femms shortened, no 3dnow", unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, 46), true, -1,
     -1, {}, [] { target_flag_word &= ~MASK_3DNOW; }},
    {"ldmxcsr", unspec(UNSPEC_VOLATILE, VOIDmode, {m}, 37), false, 802, -1, {m}, nullptr},
    {"ldmxcsr, no mmx", unspec(UNSPEC_VOLATILE, VOIDmode, {m}, 37), false, -1, -1, {},
     [] { target_flag_word &= ~MASK_MMX; }},
    {"eh_return", unspec(UNSPEC_VOLATILE, VOIDmode, {eh}, 13), false, 521, -1, {eh}, nullptr},
    {"eh_return SI", unspec(UNSPEC_VOLATILE, VOIDmode, {reg(SImode, 2)}, 13), false, -1, -1, {},
     nullptr},
    {"unknown unspec", unspec(UNSPEC_VOLATILE, VOIDmode, {cint(0)}, 5), false, -1, -1, {},
     nullptr},
    {"direct call, SI symbol", e2(CALL, VOIDmode, mem(QImode, direct), cint(0)), false, 510,
     -1, {direct, cint(0)}, nullptr},
    {"call through DI register", e2(CALL, VOIDmode, mem(QImode, through), cint(0)), false,
     512, -1, {through, cint(0)}, nullptr},
    {"call through SI register", e2(CALL, VOIDmode, mem(QImode, reg(SImode, 0)), cint(0)),
     false, -1, -1, {}, nullptr},
    {"call of an SI memory", e2(CALL, VOIDmode, mem(SImode, sym(DImode)), cint(0)), false, -1,
     -1, {}, nullptr},
    {"prefetch, sse", prefetch, false, 833, -1, {a, cint(3)}, nullptr},
    {"prefetch, 3dnow", prefetch, false, 835, -1, {a, cint(0)},
     [] { prefetch_sse_enabled = 0; }},
    {"prefetch, neither", prefetch, false, -1, -1, {},
     [] { prefetch_sse_enabled = 0; target_flag_word &= ~MASK_3DNOW; }},
    {"trap", e2(TRAP_IF, VOIDmode, cint(1), cint(5)), false, 657, -1, {}, nullptr},
    {"trap 6", e2(TRAP_IF, VOIDmode, cint(1), cint(6)), false, -1, -1, {}, nullptr},
    {"conditional trap", e2(TRAP_IF, VOIDmode, trap_cmp, cint(6)), false, 658, -1,
     {trap_cmp, cint(6)}, nullptr},
    {"conditional trap on reg 1",
     e2(TRAP_IF, VOIDmode, cmp(NE, reg(CCZmode, 1), cint(0)), cint(6)), false, -1, -1, {},
     nullptr},
    {"conditional trap against 1",
     e2(TRAP_IF, VOIDmode, cmp(NE, reg(CCZmode, FLAGS_REG), cint(1)), cint(6)), false, -1,
     -1, {}, nullptr},
  };
  run(cases);
}

TEST_F(RecogTop, ParallelDispatcher)
{
  rtx r0 = reg(SImode, 0);
  // One RETURN is shared by the return cases. They match once reload_finished is set, so the
  // length cases set it too and are left with the length as the reason to fail.
  rtx ret = make_rtx_bare(RETURN, VOIDmode);
  rtx sp = reg(DImode, SP_REG), worker = reg(DImode, 0);
  // Without the flags clobber three elements remain, and the match needs a count to report the
  // missing one. Either length also needs MASK_STACK_PROBE, which the default flags do not have.
  auto worker_parallel = [&](bool with_flags) {
    rtx u = unspec(UNSPEC, DImode, {worker}, 3);
    rtx adjust = set(sp, e2(MINUS, DImode, sp, reg(DImode, 0)));
    return with_flags ? vec({u, adjust, clobber(reg(DImode, 0)), flags_clobber()})
                      : vec({u, adjust, clobber(reg(DImode, 0))});
  };
  // The five-element x87 conversion: the store, two control words in memory, a DI memory temporary
  // and a scratch. It is for values held in x87 registers, so SF is refused while SSE is on and DF
  // while SSE2 is on.
  auto fix_di = [&](machine_mode from) {
    return vec({set(mem_at(DImode, 3), e1(FIX, DImode, reg(from, 8))),
                use(mem_at(HImode, 4)), use(mem_at(HImode, 5)),
                clobber(mem_at(DImode, 6)), clobber(scratch(DFmode))});
  };
  // Just the two memory addresses follow the parameter; the clobbered registers stay DImode. The
  // SI variant is thus wrong in its addresses alone.
  auto strcmp7 = [&](machine_mode address) {
    rtx s = reg(address, 4), d = reg(address, 5);
    return vec({set(reg(CCmode, FLAGS_REG),
                    e2(COMPARE, CCmode, mem(BLKmode, s), mem(BLKmode, d))),
                use(reg(DImode, 2)), use(cint(1)), use(reg(SImode, DIRFLAG_REG)),
                clobber(reg(DImode, 4)), clobber(reg(DImode, 5)), clobber(reg(DImode, 2))});
  };
  // Lengths 0, 1 and 8 have no pattern and must be turned down, while 17 is valid for emms and
  // femms. The empty PARALLEL carries a null vector, so the length has to be read without
  // dereferencing it.
  std::vector<recog_case> cases = {
    {"return with register", vec({ret, use(r0)}), false, 516, -1, {r0},
     [] { reload_finished = 1; }},
    {"return with register, before reload", vec({ret, use(r0)}), false, -1, -1, {}, nullptr},
    {"return popping", vec({ret, use(cint(8))}), false, 515, -1, {cint(8)},
     [] { reload_finished = 1; }},
    {"return with DI register", vec({ret, use(reg(DImode, 0))}), false, -1, -1, {},
     [] { reload_finished = 1; }},
    {"call first", vec({e2(CALL, VOIDmode, mem(QImode, sym(DImode)), cint(0)),
                        set(sp, e2(PLUS, DImode, sp, cint(8)))}),
     false, -1, -1, {}, nullptr},
    {"empty", make_rtx_E(PARALLEL, VOIDmode, nullptr), true, -1, -1, {}, nullptr},
    {"one element", vec({ret}), true, -1, -1, {}, [] { reload_finished = 1; }},
    {"eight elements", vec({ret, use(r0), use(r0), use(r0), use(r0), use(r0), use(r0), use(r0)}),
     true, -1, -1, {}, [] { reload_finished = 1; }},
    {"stack worker shortened", worker_parallel(false), true, 650, 1, {worker},
     [] { target_flag_word |= MASK_STACK_PROBE; }},
    {"stack worker shortened, no count", worker_parallel(false), false, -1, -1, {},
     [] { target_flag_word |= MASK_STACK_PROBE; }},
    {"stack worker", worker_parallel(true), false, 650, -1, {worker},
     [] { target_flag_word |= MASK_STACK_PROBE; }},
    {"stack worker, no probing", worker_parallel(true), false, -1, -1, {}, nullptr},
    {"emms", emms_clobbers(31, XFmode), true, 801, -1, {}, nullptr},
    {"femms", emms_clobbers(46, XFmode), false, 815, -1, {}, nullptr},
    {"emms clobbering DF", emms_clobbers(31, DFmode), true, -1, -1, {}, nullptr},
    {"fix SF to DI, sse", fix_di(SFmode), false, -1, -1, {}, nullptr},
    {"fix SF to DI, x87 only", fix_di(SFmode), false, 153, -1, {},
     [] { target_flag_word = no_sse_flags; }},
    {"fix DF to DI, sse only", fix_di(DFmode), false, 153, -1, {},
     [] { target_flag_word = sse1_flags; }},
    {"fix DF to DI, sse2", fix_di(DFmode), false, -1, -1, {}, nullptr},
    {"string compare", strcmp7(DImode), false, 608, -1, {}, nullptr},
    {"string compare, SI addresses", strcmp7(SImode), false, -1, -1, {}, nullptr},
  };
  run(cases);
}

TEST_F(RecogTop, ThreeElementPatterns)
{
  // Registers from 21 up are SSE registers and those from 8 up are x87 registers; the choice of
  // number decides which family of patterns a case is aimed at.
  rtx x21 = reg(SFmode, 21), a = mem_at(SFmode, 3);
  // The USE carries the sign mask. A memory source is accepted while reload is running or finished
  // but not before, and a memory mask is accepted for DF negation but not for DF absolute value.
  auto negabs = [&](rtx_code code, machine_mode mode, rtx dest, rtx src, rtx mask) {
    return vec({set(dest, e1(code, mode, src)), use(mask), flags_clobber()});
  };
  // A conditional move through SSE registers with its scratch and flags clobbers. For equality the
  // code depends on MASK_IEEE_FP: 638 with it, 637 without. Under sse1_flags a DF move matches 640
  // for EQ and nothing for LT.
  auto movcc = [&](machine_mode mode, rtx_code code, rtx arm1, rtx arm2, rtx cmp0) {
    rtx test = cmp(code, cmp0, reg(mode, 23));
    return vec({set(reg(mode, 21), ite(mode, test, arm1, arm2)), clobber(scratch(mode)),
                flags_clobber()});
  };
  rtx label = new_code_label();
  // The jump with both of its clobbers written out. On i386 the x87 jump needs a third clobber, so
  // this two-clobber form fails there; the bare jump in JumpsStoresLeaAndCalls gets count 2 on a
  // cmov architecture and count 3 on i386.
  auto fp_jump = [&](rtx test) {
    return vec({set(pc_rtx(), ite(VOIDmode, test, label_ref(label), pc_rtx())),
                clobber(reg(CCFPmode, FPSR_REG)), clobber(reg(CCFPmode, FLAGS_REG))});
  };
  rtx x87_ne = cmp(NE, reg(SFmode, 8), reg(SFmode, 9));
  // Kept apart from the comparison because the SSE jump returns the comparison, its two operands
  // and the label in slots 0 to 3.
  rtx sse_a = reg(SFmode, 21), sse_b = reg(SFmode, 22);
  rtx sse_ne = cmp(NE, sse_a, sse_b);
  rtx sp = reg(DImode, SP_REG), bp = reg(DImode, 6);
  // A clobber of block memory at an unknown address keeps memory accesses from being moved across
  // the stack adjustment. The pop and both leave cases share it.
  rtx blk = clobber(mem(BLKmode, scratch(VOIDmode)));
  rtx popped = mem_at(DImode, 3);
  // Quotient and remainder come from one instruction, so the two sets repeat the same operands.
  // Tuning for pentiumpro removes the pattern.
  rtx hidiv = vec({set(reg(HImode, 0), e2(DIV, HImode, reg(HImode, 0), reg(HImode, 2))),
                   set(reg(HImode, 1), e2(MOD, HImode, reg(HImode, 0), reg(HImode, 2))),
                   flags_clobber()});
  // Also three elements, but the third is the USE of the high half and the flags clobber is what
  // is missing, hence count 1.
  rtx hi_udiv_use = vec({set(reg(HImode, 0), e2(UDIV, HImode, reg(HImode, 0), reg(HImode, 2))),
                         set(reg(HImode, 1), e2(UMOD, HImode, reg(HImode, 0), reg(HImode, 2))),
                         use(reg(HImode, 1))});
  // The pointer step must equal the size stored, one byte here. Tuning decides whether the single
  // string instruction is offered: yes for i386, no for athlon.
  rtx strset = vec({set(mem_at(QImode, 5), reg(QImode, 0)),
                    set(reg(DImode, 5), e2(PLUS, DImode, reg(DImode, 5), cint(1))),
                    use(reg(SImode, DIRFLAG_REG))});
  // The form fix4 builds with its last clobber dropped: both are expected to give 154, here with
  // count 1.
  rtx fix_mem = vec({set(mem_at(DImode, 3), e1(FIX, DImode, reg(XFmode, 8))),
                     use(mem_at(HImode, 4)), use(mem_at(HImode, 5))});
  std::vector<recog_case> cases = {
    {"SF neg from memory, before reload", negabs(NEG, SFmode, x21, a, reg(SFmode, 22)), false,
     -1, -1, {}, nullptr},
    {"SF neg from memory, reload running", negabs(NEG, SFmode, x21, a, reg(SFmode, 22)), false,
     356, -1, {x21, a}, [] { reload_running = 1; }},
    {"SF neg from memory, after reload", negabs(NEG, SFmode, x21, a, reg(SFmode, 22)), true,
     356, -1, {}, [] { reload_finished = 1; }},
    {"DF neg, memory mask", negabs(NEG, DFmode, reg(DFmode, 21), reg(DFmode, 22),
                                   mem_at(DFmode, 3)), false, 360, -1, {}, nullptr},
    {"DF abs, memory mask", negabs(ABS, DFmode, reg(DFmode, 21), reg(DFmode, 22),
                                   mem_at(DFmode, 3)), false, -1, -1, {}, nullptr},
    {"SF cmov on eq, ieee", movcc(SFmode, EQ, reg(SFmode, 24), reg(SFmode, 25), reg(SFmode, 22)),
     false, 638, -1, {}, nullptr},
    {"SF cmov on eq, no ieee",
     movcc(SFmode, EQ, reg(SFmode, 24), reg(SFmode, 25), reg(SFmode, 22)), true, 637, -1, {},
     [] { target_flag_word &= ~MASK_IEEE_FP; }},
    {"DF cmov on eq, sse only",
     movcc(DFmode, EQ, reg(DFmode, 24), reg(DFmode, 25), reg(DFmode, 22)), false, 640, -1, {},
     [] { target_flag_word = sse1_flags; }},
    {"DF cmov on lt, sse only",
     movcc(DFmode, LT, reg(DFmode, 24), reg(DFmode, 25), reg(DFmode, 22)), false, -1, -1, {},
     [] { target_flag_word = sse1_flags; }},
    {"SF cmov eq, arms in memory",
     movcc(SFmode, EQ, mem_at(SFmode, 3), mem_at(SFmode, 4), reg(SFmode, 22)), false, 638, -1,
     {}, nullptr},
    {"x87 jump, cmov architecture", fp_jump(x87_ne), false, 492, -1, {},
     [] { target_flag_word = no_sse_flags; arch_processor = PROCESSOR_PENTIUMPRO; }},
    {"x87 jump, i386", fp_jump(x87_ne), false, -1, -1, {},
     [] { target_flag_word = no_sse_flags; arch_processor = PROCESSOR_I386; }},
    {"sse jump", fp_jump(sse_ne), false, 493, -1, {sse_ne, sse_a, sse_b, label}, nullptr},
    {"sse jump, no x87", fp_jump(sse_ne), false, 494, -1, {},
     [] { target_flag_word &= ~MASK_80387; }},
    {"epilogue pop to memory", vec({set(popped, mem(DImode, sp)),
                                     set(sp, e2(PLUS, DImode, sp, cint(8))), blk}),
     false, 79, -1, {popped}, nullptr},
    {"leave", vec({set(sp, e2(PLUS, DImode, bp, cint(8))), set(bp, mem(DImode, bp)), blk}),
     false, 523, -1, {}, nullptr},
    {"leave by 16", vec({set(sp, e2(PLUS, DImode, bp, cint(16))), set(bp, mem(DImode, bp)), blk}),
     false, -1, -1, {}, nullptr},
    {"HI divide", hidiv, false, 274, -1, {}, nullptr},
    {"HI divide, pentiumpro", hidiv, false, -1, -1, {},
     [] { tune_processor = PROCESSOR_PENTIUMPRO; }},
    {"HI unsigned divide shortened", hi_udiv_use, true, 279, 1, {}, nullptr},
    {"byte string store, i386", strset, false, 601, -1, {}, [] { tune_processor = PROCESSOR_I386; }},
    {"byte string store, athlon", strset, false, -1, -1, {}, nullptr},
    {"fix to DI memory shortened", fix_mem, true, 154, 1, {}, nullptr},
  };
  run(cases);
}

TEST_F(RecogTop, FourAndSixElementPatterns)
{
  rtx label = new_code_label();
  // The last clobber decides between two patterns. A scratch completes 154, while a DI memory
  // temporary is the start of the five-element 153, whose scratch is still missing, so that case
  // expects count 1.
  auto fix4 = [&](rtx dest, rtx last) {
    return vec({set(dest, e1(FIX, DImode, reg(XFmode, 8))), use(mem_at(HImode, 4)),
                use(mem_at(HImode, 5)), clobber(last)});
  };
  // The USE has to name the remainder register, number 1; the case with register 3 must fail.
  auto udiv = [&](int use_regno) {
    return vec({set(reg(DImode, 0), e2(UDIV, DImode, reg(DImode, 0), reg(DImode, 2))),
                set(reg(DImode, 1), e2(UMOD, DImode, reg(DImode, 0), reg(DImode, 2))),
                use(reg(DImode, use_regno)), flags_clobber()});
  };
  // Same shape as the unsigned divide, but here the used register is an operand of its own, so
  // register 3 is accepted although the remainder goes to register 1.
  auto sdiv = [&](int use_regno) {
    return vec({set(reg(DImode, 0), e2(DIV, DImode, reg(DImode, 0), reg(DImode, 2))),
                set(reg(DImode, 1), e2(MOD, DImode, reg(DImode, 0), reg(DImode, 2))),
                use(reg(DImode, use_regno)), flags_clobber()});
  };
  // The cases probe the edges of the offset: -128 and 0 are accepted, -129 and 16 are refused. The
  // count of 1 << 59 does not fit in 32 bits and is still expected to match.
  auto save = [&](int64_t offset, int64_t count) {
    std::vector<rtx> xmm;
    for (int r = 21; r <= 28; r++)
      xmm.push_back(reg(DImode, r));
    rtx regs = make_rtx_Ei(UNSPEC, BLKmode, rtx_vector_from_array(8, xmm.data()), 13);
    // The PLUS is kept even for offset 0, so the address has the same shape in all four cases.
    rtx address = e2(PLUS, DImode, reg(DImode, 0), make_shared_const_int(offset));
    // Written out because label_ref() gives VOIDmode and the label address here is a DImode value.
    return vec({set(mem(BLKmode, address), regs), use(reg(DImode, 1)),
                use(make_shared_const_int(count)),
                use(make_rtx_u00(LABEL_REF, DImode, label))});
  };
  // Eight bytes are moved and both pointers advance by 8. The pattern is offered when tuning for
  // i386 or optimising for size, and not for athlon by default.
  rtx strmov = vec({set(mem_at(DImode, 5), mem_at(DImode, 4)),
                    set(reg(DImode, 5), e2(PLUS, DImode, reg(DImode, 5), cint(8))),
                    set(reg(DImode, 4), e2(PLUS, DImode, reg(DImode, 4), cint(8))),
                    use(reg(SImode, DIRFLAG_REG))});
  // The three parameters each break or shorten one part: the unspec number, the length of its
  // vector and the flags clobber. With number 0, four elements and no flags clobber the match is
  // expected to report one clobber.
  auto strlen4 = [&](int number, bool four_elements, bool flags) {
    std::vector<rtx> v = {mem(BLKmode, reg(DImode, 5)), reg(QImode, 0), cint(-1)};
    if (four_elements)
      v.push_back(reg(DImode, 2));
    rtx scan = make_rtx_Ei(UNSPEC, DImode, rtx_vector_from_array((int) v.size(), v.data()),
                           number);
    rtx first = set(reg(DImode, 2), scan);
    return flags ? vec({first, use(reg(SImode, DIRFLAG_REG)), clobber(reg(DImode, 5)),
                        flags_clobber()})
                 : vec({first, use(reg(SImode, DIRFLAG_REG)), clobber(reg(DImode, 5))});
  };
  // The shift is the log2 of the element size. With shift 3 and a count of 5, each pointer ends 5
  // << 3 = 40 bytes further on. Shifts 3 and 2 have patterns of their own, and shift 1 has none.
  auto rep_mov = [&](int shift) {
    rtx count = reg(DImode, 2), d = reg(DImode, 5), s = reg(DImode, 4);
    return vec({set(count, cint(0)),
                set(d, e2(PLUS, DImode, e2(ASHIFT, DImode, count, cint(shift)), d)),
                set(s, e2(PLUS, DImode, e2(ASHIFT, DImode, count, cint(shift)), s)),
                set(mem(BLKmode, d), mem(BLKmode, s)), use(count),
                use(reg(SImode, DIRFLAG_REG))});
  };
  // The direction flag's mode differs between the patterns: the quadword store wants SImode and
  // the byte store DImode, so a case with the other mode must fail.
  auto rep_stos = [&](int shift, machine_mode value, machine_mode dirflag) {
    rtx count = reg(DImode, 2), d = reg(DImode, 5);
    // With byte elements there is no shift, and the pointer comes first in the PLUS instead of the
    // scaled count. The recogniser compares shapes, so the order matters.
    rtx advance = shift ? e2(PLUS, DImode, e2(ASHIFT, DImode, count, cint(shift)), d)
                        : e2(PLUS, DImode, d, count);
    return vec({set(count, cint(0)), set(d, advance), set(mem(BLKmode, d), cint(0)),
                use(reg(value, 0)), use(count), use(reg(dirflag, DIRFLAG_REG))});
  };
  // Six elements in the outline of a repeated move, but with SImode registers throughout, for
  // which the dispatcher has no match.
  rtx si_rep = vec({set(reg(SImode, 2), cint(0)), set(reg(SImode, 5), reg(SImode, 5)),
                    set(reg(SImode, 4), reg(SImode, 4)),
                    set(mem(BLKmode, reg(SImode, 5)), mem(BLKmode, reg(SImode, 4))),
                    use(reg(SImode, 2)), use(reg(SImode, DIRFLAG_REG))});
  std::vector<recog_case> cases = {
    {"fix to DI memory", fix4(mem_at(DImode, 3), scratch(DFmode)), false, 154, -1, {}, nullptr},
    {"fix to DI register", fix4(reg(DImode, 0), scratch(DFmode)), false, -1, -1, {}, nullptr},
    {"fix with memory temporary, shortened", fix4(mem_at(DImode, 3), mem_at(DImode, 6)), true,
     153, 1, {}, nullptr},
    {"unsigned divide, remainder used", udiv(1), false, 276, -1, {}, nullptr},
    {"unsigned divide, other register used", udiv(3), false, -1, -1, {}, nullptr},
    {"signed divide, any register used", sdiv(3), false, 270, -1, {}, nullptr},
    {"prologue save, offset 16", save(16, 0), false, -1, -1, {}, nullptr},
    {"prologue save, offset -128", save(-128, 0), false, 805, -1, {}, nullptr},
    {"prologue save, offset -129", save(-129, 0), false, -1, -1, {}, nullptr},
    {"prologue save, huge count", save(0, (int64_t) 1 << 59), false, 805, -1, {}, nullptr},
    {"string move, i386", strmov, false, 583, -1, {}, [] { tune_processor = PROCESSOR_I386; }},
    {"string move, -Os", strmov, false, 583, -1, {}, [] { optimizing_for_size = 1; }},
    {"string move, athlon", strmov, false, -1, -1, {}, nullptr},
    {"strlen", strlen4(0, true, true), false, 612, -1, {}, nullptr},
    {"strlen shortened", strlen4(0, true, false), true, 612, 1, {}, nullptr},
    {"strlen, unspec 1", strlen4(1, true, true), false, -1, -1, {}, nullptr},
    {"strlen, three-element unspec", strlen4(0, false, true), false, -1, -1, {}, nullptr},
    {"rep movs shift 3", rep_mov(3), false, 590, -1, {}, nullptr},
    {"rep movs shift 2", rep_mov(2), false, 592, -1, {}, nullptr},
    {"rep movs shift 1", rep_mov(1), false, -1, -1, {}, nullptr},
    {"rep stosq", rep_stos(3, DImode, SImode), false, 602, -1, {}, nullptr},
    {"rep stosd, DI dirflag", rep_stos(2, SImode, DImode), false, -1, -1, {}, nullptr},
    {"rep stosb", rep_stos(0, QImode, DImode), false, 606, -1, {}, nullptr},
    {"rep stosb, SI dirflag", rep_stos(0, QImode, SImode), false, -1, -1, {}, nullptr},
    {"six elements, SI first", si_rep, false, -1, -1, {}, nullptr},
  };
  run(cases);
}

TEST_F(RecogTop, IntegerCompares)
{
  rtx si0 = reg(SImode, 0), si1 = reg(SImode, 1);
  // The two ADDRESSOF operands show that this code is judged by mode: the DI one is refused, and
  // the SI one is accepted as an ordinary operand and returned in slot 0.
  rtx addressof_di = make_rtx_eit(ADDRESSOF, DImode, reg(DImode, 60), 60, nullptr);
  rtx addressof_si = make_rtx_eit(ADDRESSOF, SImode, reg(SImode, 61), 61, nullptr);
  // Both are QImode, so the byte compares must look inside the SUBREG to choose: 13 for low
  // against high, 14 for high against zero, 16 for high against low and 17 for high against high.
  // Register 4 has no high byte and is refused.
  rtx h0 = high_byte(0), q1 = reg(QImode, 1);
  // The flags mode can change the result for equal operands: SI against zero is 3 in CCNOmode and
  // 5 in CCmode. A MINUS is taken apart into its two operands when compared with 0, and refused
  // when compared with 3.
  std::vector<recog_case> cases = {
    {"SI against zero, CCNO", flags_compare(CCNOmode, si0, cint(0)), false, 3, -1,
     {si0, cint(0)}, nullptr},
    {"SI against zero, CC", flags_compare(CCmode, si0, cint(0)), false, 5, -1, {}, nullptr},
    {"SI memory against memory", flags_compare(CCmode, mem_at(SImode, 3), mem_at(SImode, 4)),
     false, -1, -1, {}, nullptr},
    {"DI memory against memory", flags_compare(CCmode, mem_at(DImode, 3), mem_at(DImode, 4)),
     false, 2, -1, {}, nullptr},
    {"SI minus against zero", flags_compare(CCGOCmode, e2(MINUS, SImode, si0, si1), cint(0)),
     false, 4, -1, {si0, si1}, nullptr},
    {"SI minus against 3", flags_compare(CCGOCmode, e2(MINUS, SImode, si0, si1), cint(3)),
     false, -1, -1, {}, nullptr},
    {"DI against zero, CCZ", flags_compare(CCZmode, reg(DImode, 0), cint(0)), false, 0, -1, {},
     nullptr},
    {"DI minus against zero",
     flags_compare(CCGOCmode, e2(MINUS, DImode, reg(DImode, 0), cint(7)), cint(0)), false, 1,
     -1, {}, nullptr},
    {"DI addressof", flags_compare(CCmode, addressof_di, reg(DImode, 1)), false, -1, -1, {},
     nullptr},
    {"SI addressof", flags_compare(CCmode, addressof_si, si1), false, 5, -1, {addressof_si, si1},
     nullptr},
    {"HI against zero, CCNO", flags_compare(CCNOmode, reg(HImode, 0), cint(0)), false, 6, -1,
     {}, nullptr},
    {"QI minus", flags_compare(CCZmode, e2(MINUS, QImode, reg(QImode, 0), q1), cint(0)), false,
     11, -1, {}, nullptr},
    {"QI register against high byte", flags_compare(CCmode, q1, high_byte(0)), false, 13, -1,
     {}, nullptr},
    {"high byte against zero", flags_compare(CCNOmode, h0, cint(0)), false, 14, -1, {}, nullptr},
    {"high byte against QI register", flags_compare(CCmode, h0, q1), false, 16, -1, {}, nullptr},
    {"high byte against high byte", flags_compare(CCmode, h0, high_byte(3)), false, 17, -1, {},
     nullptr},
    {"high byte of si", flags_compare(CCmode, high_byte(4), q1), false, -1, -1, {}, nullptr},
  };
  run(cases);
}

TEST_F(RecogTop, JumpsStoresLeaAndCalls)
{
  rtx q0 = reg(QImode, 0);
  // STRICT_LOW_PART says that the rest of the register keeps its value. Slot 0 is the register
  // inside, not this wrapper. Tuned for pentiumpro, the store of 0 becomes 63, which exists after
  // reload and clobbers the flags, hence count 1.
  rtx slp_q0 = e1(STRICT_LOW_PART, VOIDmode, q0);
  rtx label = new_code_label();
  rtx cc_ltu = cmp(LTU, reg(CCmode, FLAGS_REG), cint(0));
  // The setcc pattern needs a byte-sized comparison, and cmp() leaves the mode void.
  set_rtx_mode(cc_ltu, QImode);
  // The unsigned test is accepted on CCmode flags; the same test on CCNOmode flags must be
  // refused, though everything else is equal.
  rtx ccno_ltu = cmp(LTU, reg(CCNOmode, FLAGS_REG), cint(0));
  set_rtx_mode(ccno_ltu, QImode);
  // Slots 0 and 1 are the label and this comparison in either arm order; the inversion shows up in
  // the code alone, 490 or 491.
  rtx eq = cmp(EQ, reg(CCZmode, FLAGS_REG), cint(0));
  rtx fp_ne = cmp(NE, reg(SFmode, 8), reg(SFmode, 9));
  rtx si0 = reg(SImode, 0), si1 = reg(SImode, 1), si2 = reg(SImode, 2);
  rtx callee = sym(DImode);
  auto call_value = [&](rtx address) {
    return set(reg(DImode, 0), e2(CALL, VOIDmode, mem(QImode, address), cint(0)));
  };
  // Held in a variable because its destination is made inside the lambda, and the slot check needs
  // that same object, taken back out with set_dest().
  rtx direct_call = call_value(callee);
  // The lea slots follow the expression from the inside out: the scaled form gives destination,
  // index, scale, base. Scale 4 matches 198 and scale 3 fails, since x86 addresses scale by 1, 2,
  // 4 or 8. Unlike the plain call, the call with a value refuses an SI symbol, yet it accepts an
  // SI destination.
  std::vector<recog_case> cases = {
    {"strict low byte from 0", set(slp_q0, cint(0)), false, 62, -1, {q0, cint(0)}, nullptr},
    {"strict low byte from 0, pentiumpro, after reload", set(slp_q0, cint(0)), true, 63, 1, {},
     [] { tune_processor = PROCESSOR_PENTIUMPRO; reload_finished = 1; }},
    {"strict low byte from 0, pentiumpro, before reload", set(slp_q0, cint(0)), true, -1, -1,
     {}, [] { tune_processor = PROCESSOR_PENTIUMPRO; }},
    {"strict low word memory from memory",
     set(e1(STRICT_LOW_PART, VOIDmode, mem_at(HImode, 3)), mem_at(HImode, 4)), false, -1, -1,
     {}, nullptr},
    {"setcc into the low byte, CC", set(slp_q0, cc_ltu), false, 487, -1, {q0, cc_ltu},
     nullptr},
    {"setcc into the low byte, CCNO", set(slp_q0, ccno_ltu), false, -1, -1, {}, nullptr},
    {"jump", set(pc_rtx(), label_ref(label)), false, 502, -1, {label}, nullptr},
    {"indirect jump", set(pc_rtx(), reg(DImode, 0)), false, 504, -1, {}, nullptr},
    {"indirect jump through SI", set(pc_rtx(), si0), false, -1, -1, {}, nullptr},
    {"conditional jump", set(pc_rtx(), ite(VOIDmode, eq, label_ref(label), pc_rtx())), false,
     490, -1, {label, eq}, nullptr},
    {"inverted conditional jump", set(pc_rtx(), ite(VOIDmode, eq, pc_rtx(), label_ref(label))),
     false, 491, -1, {label, eq}, nullptr},
    {"floating jump, no count", set(pc_rtx(), ite(VOIDmode, fp_ne, label_ref(label), pc_rtx())),
     false, -1, -1, {}, [] { target_flag_word = no_sse_flags; }},
    {"floating jump shortened", set(pc_rtx(), ite(VOIDmode, fp_ne, label_ref(label), pc_rtx())),
     true, 492, 2, {}, [] { target_flag_word = no_sse_flags; }},
    {"floating jump shortened, i386",
     set(pc_rtx(), ite(VOIDmode, fp_ne, label_ref(label), pc_rtx())), true, 500, 3, {},
     [] { target_flag_word = no_sse_flags; arch_processor = PROCESSOR_I386; }},
    {"lea base + index + disp",
     set(si0, e2(PLUS, SImode, e2(PLUS, SImode, si1, si2), cint(4))), false, 196, -1,
     {si0, si1, si2, cint(4)}, nullptr},
    {"lea base + index + disp, pentiumpro",
     set(si0, e2(PLUS, SImode, e2(PLUS, SImode, si1, si2), cint(4))), false, -1, -1, {},
     [] { tune_processor = PROCESSOR_PENTIUMPRO; }},
    {"lea scale 3", set(si0, e2(PLUS, SImode, e2(MULT, SImode, si1, cint(3)), si2)), false, -1,
     -1, {}, nullptr},
    {"lea scale 4", set(si0, e2(PLUS, SImode, e2(MULT, SImode, si1, cint(4)), si2)), false,
     198, -1, {si0, si1, cint(4), si2}, nullptr},
    {"lea scaled + base + disp, HI",
     set(reg(HImode, 0), e2(PLUS, HImode, e2(PLUS, HImode, e2(MULT, HImode, reg(HImode, 1),
                                                             cint(8)), reg(HImode, 3)),
                            cint(12))),
     false, 200, -1, {}, nullptr},
    {"call value, direct", direct_call, false, 654, -1,
     {set_dest(direct_call), callee, cint(0)}, nullptr},
    {"call value, through register", call_value(reg(DImode, 1)), false, 656, -1, {}, nullptr},
    {"call value, SI register", call_value(reg(SImode, 1)), false, -1, -1, {}, nullptr},
    {"call value, SI symbol", call_value(sym(SImode)), false, -1, -1, {}, nullptr},
    {"call value into SI", set(si0, e2(CALL, VOIDmode, mem(QImode, callee), cint(0))), false,
     654, -1, {si0}, nullptr},
  };
  run(cases);
}

TEST_F(RecogTop, FloatingCompares)
{
  // Compares into the x87 status word rather than the flags register, which leads to a separate
  // group of patterns. CCFPmode stands for the ordered compare and CCFPUmode for the unordered
  // one.
  auto status = [](machine_mode flags, rtx a, rtx b) {
    return set(reg(flags, FPSR_REG), make_rtx_ee(COMPARE, flags, a, b));
  };
  rtx sf_mem = mem_at(SFmode, 3);
  // For compares into the flags the available units pick the code: 33 with SSE and x87 together,
  // 34 with SSE alone, 32 with x87 alone. Operand modes matter too: DF against SF is accepted as
  // an ordered compare into the flags but refused as an unordered one. DF under sse1_flags goes to
  // the x87 pattern, even on i386.
  std::vector<recog_case> cases = {
    {"SF into status", status(CCFPmode, reg(SFmode, 8), sf_mem), false, 19, -1, {}, nullptr},
    {"SF into status, no x87", status(CCFPmode, reg(SFmode, 8), sf_mem), false, -1, -1, {},
     [] { target_flag_word &= ~MASK_80387; }},
    {"XF into status", status(CCFPmode, reg(XFmode, 8), reg(XFmode, 9)), false, -1, -1, {},
     nullptr},
    {"TF into status from memory", status(CCFPmode, reg(TFmode, 8), mem_at(TFmode, 3)), false,
     -1, -1, {}, nullptr},
    {"TF into status", status(CCFPmode, reg(TFmode, 8), reg(TFmode, 9)), false, 24, -1, {},
     nullptr},
    {"unordered, mixed modes", status(CCFPUmode, reg(DFmode, 8), reg(SFmode, 9)), false, -1,
     -1, {}, nullptr},
    {"unordered", status(CCFPUmode, reg(DFmode, 8), reg(DFmode, 9)), false, 27, -1, {},
     nullptr},
    {"SSE SF into flags", flags_compare(CCFPmode, reg(SFmode, 21), reg(SFmode, 22)), false, 33,
     -1, {}, nullptr},
    {"SSE SF into flags, no x87", flags_compare(CCFPmode, reg(SFmode, 21), reg(SFmode, 22)),
     false, 34, -1, {}, [] { target_flag_word &= ~MASK_80387; }},
    {"SF into flags, no SSE, i386", flags_compare(CCFPmode, reg(SFmode, 21), reg(SFmode, 22)),
     false, -1, -1, {},
     [] { target_flag_word = no_sse_flags; arch_processor = PROCESSOR_I386; }},
    {"DF into flags, SSE without SSE2", flags_compare(CCFPmode, reg(DFmode, 8), reg(DFmode, 9)),
     false, 32, -1, {}, [] { target_flag_word = sse1_flags; arch_processor = PROCESSOR_I386; }},
    {"DF against SF into flags", flags_compare(CCFPmode, reg(DFmode, 8), reg(SFmode, 9)), false,
     32, -1, {},
     [] { target_flag_word = no_sse_flags; arch_processor = PROCESSOR_PENTIUMPRO; }},
    {"DF against SF, unordered", flags_compare(CCFPUmode, reg(DFmode, 8), reg(SFmode, 9)),
     false, -1, -1, {},
     [] { target_flag_word = no_sse_flags; arch_processor = PROCESSOR_PENTIUMPRO; }},
    {"SSE2 DF against memory", flags_compare(CCFPmode, reg(DFmode, 21), mem_at(DFmode, 3)),
     false, 33, -1, {}, nullptr},
    {"SSE2 DF against memory, no x87", flags_compare(CCFPmode, reg(DFmode, 21),
                                                     mem_at(DFmode, 3)),
     false, 34, -1, {}, [] { target_flag_word &= ~MASK_80387; }},
  };
  run(cases);
}

}  // namespace
