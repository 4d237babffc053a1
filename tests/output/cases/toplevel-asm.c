/* File-scope asm statements: each opens an "#APP" region (once for two in
   a row) that the next variable definition closes with "#NO_APP".
   RUN: zorb -S %s -o - ASM-OUT */
asm("nop");
asm("pause");
long g = 5;
asm("int3");
