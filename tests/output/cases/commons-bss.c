/* Variables without initial value: commons with the rounded size and the
   exact size as a comment, local commons, and with -fno-common bss
   definitions; sizes of 2 GiB and more stay whole.
   RUN: zorb -S %s -o - ASM-OUT
   RUN: zorb -S -fno-common %s -o bss.s && FileCheck %s < bss.s */
int c;
static int local;
char odd[3];
int big[1 << 28];
static char huge[1L << 32];
/* CHECK: .globl _c
   CHECK-NEXT: .bss
   CHECK-NEXT: .align 8
   CHECK-NEXT: _c:
   CHECK-NEXT: .space 8
   CHECK: .lcomm _local,16
   CHECK: _big:
   CHECK-NEXT: .space 2147483648
   CHECK: .lcomm _huge,4294967296 */
