/* setjmp.h: jmp_buf holds the call-saved registers, the stack pointer and
   the return address (runtime/stubs/setjmp.s). */
#ifndef _SETJMP_H
#define _SETJMP_H
typedef long jmp_buf[8];
int setjmp(jmp_buf env);
void longjmp(jmp_buf env, int value);
#endif
