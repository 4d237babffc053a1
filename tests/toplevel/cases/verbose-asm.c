/* -fverbose-asm: after the .file line, the version banner and the option
   listing as assembler comments, then an empty line.
RUN: zorb -S -fverbose-asm -O2 %s -o - | FileCheck %s
CHECK:      {{^}}	.file	"verbose-asm.c"
CHECK-NEXT: {{^}} # VORN C version 3.2.3 C90 V9.X (kora386)
CHECK-NEXT: {{^}} #	compiled by VORN C version
CHECK-NEXT: {{^}} # options passed: {{.*}}-iprefix
CHECK:      {{^}} # -O2 -fverbose-asm
CHECK-NEXT: {{^}} # options enabled:
CHECK:      -fverbose-asm
CHECK:      {{^$}}
CHECK-NOT:  {{.}}
*/
