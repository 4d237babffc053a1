/* Initialised variables in the data section: one ".data" for both, the
   public one with ".globl", each aligned to its size.
   RUN: zorb -S %s -o - ASM-OUT */
long g = 5;
static char s[] = "hi";
