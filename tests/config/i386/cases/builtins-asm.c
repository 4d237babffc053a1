/* Target builtins at -O2 write their instructions: the vector add, the
   greater-than compare as less-than with exchanged operands, the clear of
   a register by xor, the flags compare read as below, the immediate
   shuffles.
   RUN: zorb -O2 -S %s -o out.s && FileCheck %s < out.s
   RUN: zorb -O0 -S %s -o o0.s */
typedef float v4sf __attribute__((mode(V4SF)));
typedef int v4si __attribute__((mode(V4SI)));
typedef int v4hi __attribute__((mode(V4HI)));

/* CHECK-LABEL: _add:
   CHECK: movaps 8(%rsp), %xmm0
   CHECK-NEXT: addps 24(%rsp), %xmm0 */
v4sf add(v4sf a, v4sf b) { return __builtin_ia32_addps(a, b); }

/* a > b is computed as b < a: b (the second argument, at 24) is the
   register written.
   CHECK-LABEL: _gt:
   CHECK: movaps 24(%rsp), [[B:%xmm[0-9]]]
   CHECK-NEXT: movaps 8(%rsp), [[A:%xmm[0-9]]]
   CHECK-NEXT: cmpltps [[A]], [[B]] */
v4si gt(v4sf a, v4sf b) { return __builtin_ia32_cmpgtps(a, b); }

/* CHECK-LABEL: _zero:
   CHECK: xorps [[R:%xmm[0-9]]], [[R]] */
v4sf zero(void) { return __builtin_ia32_setzerops(); }

/* CHECK-LABEL: _comigt:
   CHECK: comiss
   CHECK-NEXT: setb %al */
int comigt(v4sf a, v4sf b) { return __builtin_ia32_comigt(a, b); }

/* CHECK-LABEL: _shufps:
   CHECK: shufps $27, */
v4sf shufps(v4sf a, v4sf b) { return __builtin_ia32_shufps(a, b, 27); }

/* CHECK-LABEL: _pshufw:
   CHECK: pshufw $27, [[M:%mm[0-7]]], [[M]]
   CHECK: emms */
v4hi g, h;
void pshufw(void) { g = __builtin_ia32_pshufw(h, 27); __builtin_ia32_emms(); }

/* CHECK-LABEL: _csr:
   CHECK: stmxcsr [[SLOT:-?[0-9]+\(%rsp\)]]
   CHECK: ldmxcsr [[SLOT]] */
unsigned csr(void) { unsigned x = __builtin_ia32_stmxcsr(); __builtin_ia32_ldmxcsr(x | 1); return x; }
