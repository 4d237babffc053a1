/* A prototype whose parameter is an abstract function declarator, made
   before a definition, leaves a call node with no function in it; the
   check whether the definition's calls need the inliner's walk passes
   over it.
   RUN: zorb -O0 -S %s -o - | FileCheck %s ASM-OUT
   RUN: zorb -O2 -S %s -o - | FileCheck %s ASM-OUT */
int g(int (int));
int (*h(void))(long (*)(void));

int use_t(void)
{
  return 0;
}

/* CHECK-LABEL: _use_t: */
