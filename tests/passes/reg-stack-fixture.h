/* tests/passes/reg-stack-fixture.h: the fixture of the x87 stack tests:
   the conversion's globals, hand-built insns with stack registers and a
   compact text of the converted chain ("st1=(st1+st0) dead:st0"). */
#ifndef ZORB_TESTS_PASSES_REG_STACK_FIXTURE_H
#define ZORB_TESTS_PASSES_REG_STACK_FIXTURE_H

#include "tests/passes/cfg-test-env.h"
#include "tests/tree/tree-test-setup.h"

#include <initializer_list>
#include <string>
#include <vector>

/* Lets a test write insns on x87 stack registers and compare converted insns as short strings.
   SetUp creates the globals and the cache the conversion uses; small builders make operands, notes
   and stack records, and order_of reads a record back. text renders an expression recursively,
   insn_text adds its death and unused notes, and chain and chain_after apply that to the insns in
   order. The text is lossy: each CONST_DOUBLE reads "fill", and memory whose address is not a
   plain symbol reads "mem". */
class RegStackTest : public CfgTest {
protected:
  int saved_pic = 0;
  int saved_level = 0;
  static void SetUpTestSuite()
  {
    CfgTest::SetUpTestSuite();
    tree_test_start();
  }
  void SetUp() override
  {
    CfgTest::SetUp();
    saved_pic = flag_pic;
    saved_level = optimization_level;
    flag_pic = 1;                       /* the fill value is the constant 0.0 */
    optimization_level = 1;
    make_reg_stack_globals();
    stack_regs_mentioned_cache = growable_array_create(8, 1, "stack_regs_mentioned cache");
    current_stack_block = nullptr;
  }
  void TearDown() override
  {
    free(stack_regs_mentioned_cache);
    stack_regs_mentioned_cache = nullptr;
    current_stack_block = nullptr;
    flag_pic = saved_pic;
    optimization_level = saved_level;
    CfgTest::TearDown();
  }

  /* The record with ORDER deepest first (the last is st(0)). */
  static reg_stack_record stack(std::initializer_list<int> order)
  {
    reg_stack_record r = {};
    /* An empty stack has top -1, so the increment before the store puts the first register in slot
       0. For {8, 9} the result is order[0] = 8, order[1] = 9, top = 1 and bits 8 and 9 set in
       live. */
    r.top = -1;
    for (int regno : order) {
      r.order[++r.top] = (uint8_t) regno;
      r.live |= (hard_reg_set) 1 << regno;
    }
    return r;
  }
  static std::vector<int> order_of(const reg_stack_record &r)
  {
    /* The stack holds top + 1 entries, so an empty record with top -1 gives an empty vector. */
    return std::vector<int>(r.order, r.order + r.top + 1);
  }
  static rtx st(int regno, machine_mode mode = DFmode) { return fresh_reg_rtx(mode, regno); }
  static rtx mem(const char *name, machine_mode mode = DFmode)
  {
    return make_mem_rtx(mode, make_rtx_s(SYMBOL_REF, DImode, name));
  }
  static void note(rtx insn, reg_note_kind kind, rtx datum)
  {
    insn_reg_notes(insn) = new_expr_list_node(kind, datum, insn_reg_notes(insn));
  }
  static void dies(rtx insn, int regno, machine_mode mode = DFmode)
  {
    note(insn, REG_DEAD, st(regno, mode));
  }
  static rtx parallel(std::initializer_list<rtx> elements)
  {
    std::vector<rtx> v(elements);
    return make_rtx_E(PARALLEL, VOIDmode, rtx_vector_from_array((int) v.size(), v.data()));
  }

  static std::string text(rtx x)
  {
    switch (x->code) {
    case REG:
      /* Stack registers print relative to FIRST_STACK_REG, so the first one is "st0"; other
         registers keep their full number after "r". */
      if (stack_regno_p(reg_number(x)))
        return "st" + std::to_string(reg_number(x) - FIRST_STACK_REG);
      return "r" + std::to_string(reg_number(x));
    case MEM:
      return mem_address(x)->code == SYMBOL_REF ? symbol_name(mem_address(x)) : "mem";
    case CONST_INT:
      return std::to_string(const_int_value(x));
    case CONST_DOUBLE:
      return "fill";
    case SET:
      return text(set_dest(x)) + "=" + text(set_src(x));
    case PLUS:
      return "(" + text(rtx_op(x, 0)) + "+" + text(rtx_op(x, 1)) + ")";
    case MULT:
      return "(" + text(rtx_op(x, 0)) + "*" + text(rtx_op(x, 1)) + ")";
    case MINUS:
      return "(" + text(rtx_op(x, 0)) + "-" + text(rtx_op(x, 1)) + ")";
    case PARALLEL:
      /* Recognises an exchange by its first destination being the very same rtx object as the
         second source. This compares pointers, so equal but separate REGs take the general form
         below. */
      if (rtx_vec_length(x, 0) == 2 && rtx_vec_elt(x, 0, 0)->code == SET
          && rtx_vec_elt(x, 0, 1)->code == SET
          && set_dest(rtx_vec_elt(x, 0, 0)) == set_src(rtx_vec_elt(x, 0, 1)))
        return "fxch " + text(set_dest(rtx_vec_elt(x, 0, 0)));
      break;
    default:
      break;
    }
    std::string s = rtx_name(x->code);
    const char *format = rtx_format(x->code);
    /* The separator also records whether an operand was written: it starts as "(" and becomes ","
       after the first. If it is still "(" at the end, the bare name is returned without a closing
       parenthesis. */
    const char *sep = "(";
    for (int i = 0; i < rtx_length(x->code); i++) {
      if (format[i] == 'e' && rtx_op(x, i)) {
        s += sep + text(rtx_op(x, i));
        sep = ",";
      } else if (format[i] == 'E') {
        for (int j = 0; j < rtx_vec_length(x, i); j++) {
          s += sep + text(rtx_vec_elt(x, i, j));
          sep = ",";
        }
      } else if (format[i] == 's' && x->code != ASM_OPERANDS) {
        /* The conversion to std::string is needed because two char pointers cannot be added. The
           strings of ASM_OPERANDS are left out of the text. */
        s += sep + std::string(rtx_str_op(x, i));
        sep = ",";
      }
    }
    return *sep == ',' ? s + ")" : s;
  }
  static std::string insn_text(rtx insn)
  {
    std::string s = text(insn_pattern(insn));
    /* Notes print in list order; since note adds at the front, the one added last comes first. */
    for (rtx n = insn_reg_notes(insn); n; n = list_next(n)) {
      reg_note_kind kind = note_kind_of_list(n);
      if (kind == REG_DEAD || kind == REG_UNUSED)
        s += std::string(kind == REG_DEAD ? " dead:" : " unused:") + text(list_value(n));
    }
    return s;
  }
  /* The insns after MARKER. */
  static std::vector<std::string> chain_after(rtx marker)
  {
    std::vector<std::string> v;
    /* MARKER itself is not listed, so a test can emit it ahead of the insns it wants to see. */
    for (rtx insn = insn_next(marker); insn; insn = insn_next(insn))
      if (rtl_insn_code_p(insn))
        v.push_back(insn_text(insn));
    return v;
  }
  /* The insns of the current chain. */
  static std::vector<std::string> chain()
  {
    std::vector<std::string> v;
    for (rtx insn = current_first_insn(); insn; insn = insn_next(insn))
      if (rtl_insn_code_p(insn))
        v.push_back(insn_text(insn));
    return v;
  }
};

#endif
