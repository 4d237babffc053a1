/* Named sections from the section attribute (re-entered without a new
   directive), read-only data in the text section, -fdata-sections giving
   every variable its own section, asm names written as given, aliases as
   ".set", and weak variables written as ordinary globals.
   RUN: zorb -S %s -o - ASM-OUT
   RUN: zorb -S -fdata-sections %s -o own.s && FileCheck %s < own.s */
int a __attribute__((section("mine"))) = 1;
int b __attribute__((section("mine"))) = 2;
const long ro = 3;
long named asm("plain_name") = 4;
long other = 5;
extern long alias_of_other __attribute__((alias("other")));
long w __attribute__((weak)) = 6;
/* CHECK: .section	.text$ro,""
   CHECK-NEXT: .align 8
   CHECK-NEXT: _ro:
   CHECK: .section	.data$other,"w"
   CHECK-NEXT: .align 8
   CHECK-NEXT: _other: */
