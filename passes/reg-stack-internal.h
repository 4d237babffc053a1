/* passes/reg-stack-internal.h: small helpers the files of the x87 stack
   conversion share. */
#ifndef ZORB_PASSES_REG_STACK_INTERNAL_H
#define ZORB_PASSES_REG_STACK_INTERNAL_H

#include "passes/passes.h"
#include "base/base.h"

/* The internal error of the conversion at the LINE its reports name. */
[[noreturn]] inline void stack_abort(int line, const char *function)
{
  abort_with_location("reg-stack", line, function);
}

inline bool stack_reg_p(rtx x)
{
  return x->code == REG && stack_regno_p(reg_number(x));
}

inline hard_reg_set reg_bit(int regno)
{
  return (hard_reg_set) 1 << regno;
}

/* Pushes REGNO; the stack holds at most eight entries. */
inline void push_stack_reg(reg_stack_record *regstack, int regno)
{
  if (regstack->top >= STACK_REG_COUNT - 1)
    abort_here("reg-stack");
  regstack->order[++regstack->top] = (uint8_t) regno;
  regstack->live |= reg_bit(regno);
}

#endif
