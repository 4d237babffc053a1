/* Where constants go: equal strings share a label in the text section;
   under -fwritable-strings each string gets its own label in the data
   section; a read-only pointer is read-only data (the text section) as
   the target ignores -fpic.
   RUN: zorb -S %s -o shared.s && FileCheck --check-prefix=SHARED %s < shared.s
   RUN: zorb -S -fwritable-strings %s -o writable.s && FileCheck --check-prefix=WRITABLE %s < writable.s */
char *a = "same";
char *b = "same";
char *const ro = "same";
/* SHARED: .text
   SHARED-NEXT: LC0:
   SHARED-NOT: LC1:
   SHARED: _b:
   SHARED-NEXT: .quad LC0
   SHARED: .text
   SHARED-NEXT: .align 8
   SHARED-NEXT: _ro:
   WRITABLE: .data
   WRITABLE-NEXT: LC0:
   WRITABLE: LC1:
   WRITABLE: _b:
   WRITABLE-NEXT: .quad LC1
*/
