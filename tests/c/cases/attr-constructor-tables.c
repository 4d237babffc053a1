/* A function with the constructor or destructor attribute gets an entry
   of the default priority in ".ctors" or ".dtors" after its code, an
   inline one too (at -O2 compiled at the end of the file); a function
   without the attribute gets none.
   RUN: zorb -O0 -S %s -o - | FileCheck %s ASM-OUT
   RUN: zorb -O2 -S %s -o - | FileCheck %s ASM-OUT */
static long count;

void plain(void)
{
  count = 0;
}

static void __attribute__((constructor)) make(void)
{
  count++;
}

inline void __attribute__((destructor)) unmake(void)
{
  count--;
}
/* CHECK-LABEL: _plain:
   CHECK-NOT:   .quad
   CHECK-LABEL: _make:
   CHECK:       .section	.ctors,"w"
   CHECK-NEXT:  .align 8
   CHECK-NEXT:  .quad	_make
   CHECK-LABEL: _unmake:
   CHECK:       .section	.dtors,"w"
   CHECK-NEXT:  .align 8
   CHECK-NEXT:  .quad	_unmake */
