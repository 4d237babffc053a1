/* Stabs of scopes and files: nested and successive include files get
   their own file numbers; a read-only static integer that is never
   written becomes a constant stab; a #line change inside a function
   writes a source-file stab and a new text label before the line record;
   -g1 writes the function's outermost variables only, without block
   brackets; more than a hundred numbered types keep their numbers as the
   table grows; -fsyntax-only writes nothing.
RUN: zorb -g -O0 -S %s -o t.s && FileCheck --check-prefix=G %s < t.s
RUN: zorb -g1 -O0 -S %s -o one.s && FileCheck --check-prefix=ONE %s < one.s
RUN: zorb -g -fsyntax-only -S %s -o - > out.txt && test ! -s out.txt
*/
#include "outer.h"
#include "second.h"

#define T1(n) struct t##n { int a; } v##n;
#define T10(n) T1(n##0) T1(n##1) T1(n##2) T1(n##3) T1(n##4) T1(n##5) T1(n##6) T1(n##7) T1(n##8) T1(n##9)
T10(1) T10(2) T10(3) T10(4) T10(5) T10(6) T10(7) T10(8) T10(9) T10(10) T10(11) T10(12)

struct outer_t ov;
second_t sv;

int g(int n)
{
  static const int k = 7;
  int top = n;
  {
    int inner = top * 2;
    top += inner;
  }
#line 500 "other.c"
  return top + k;
}

/* Expected stabs.
G:      .stabs "outer.h",130,0,0,0
G-NEXT: .stabs "inner.h",130,0,0,0
G-NEXT: .stabs "inner_t:T(2,1)=s8i:(0,1),0,64;;",128,0,0,0
G-NEXT: .stabn 162,0,0,0
G-NEXT: .stabs "outer_t:T(1,1)=s8o:(0,1),0,64;;",128,0,0,0
G-NEXT: .stabn 162,0,0,0
G-NEXT: .stabs "second.h",130,0,0,0
G-NEXT: .stabs "second_t:t(3,1)=(0,3)",128,0,1,0
G-NEXT: .stabn 162,0,0,0
G:      .stabs "t10:T(0,[[FIRST:[0-9]+]])=s8a:(0,1),0,64;;",128,0,0,0
G:      .stabs "t129:T(0,[[LAST:[0-9]+]])=s8a:(0,1),0,64;;",128,0,0,0
G:      .stabs "g:F(0,1)",36,0,23,_g
G:      LBE3:
G-NEXT: .stabs "other.c",132,0,0,Ltext1
G-NEXT: Ltext1:
G-NEXT: .stabn 68,0,500,LM5-_g
G-NEXT: LM5:
G:      LFE1:
G-NEXT: .stabs "k:V(0,{{[0-9]+}})=k(0,1)",36,0,24,_k.0
G-NEXT: .stabs "top:(0,1)",128,0,25,-16
G-NEXT: .stabn 192,0,0,LBB2-LFB1
G-NEXT: .stabs "inner:(0,1)",128,0,27,-24
G-NEXT: .stabn 192,0,0,LBB3-LFB1
G:      .stabs "v10:G(0,[[FIRST]])",32,0,17,0
G:      .stabs "v129:G(0,[[LAST]])",32,0,17,0
G-NEXT: .stabs "ov:G(1,1)",32,0,19,0
G-NEXT: .stabs "sv:G(3,1)",32,0,20,0

ONE:     .stabs "g:F(0,1)",36,0,23,_g
ONE-NOT: {{\.stabn.192|top:|inner:}}
ONE:     .stabs "",36,0,0,Lscope0-_g
*/
