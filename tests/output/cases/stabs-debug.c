/* -g writes stabs: the source-file stabs, the builtin type names, an
   include file's bracket with its types numbered in that file, structure,
   union and enumeration tags, typedefs, pointers, arrays, qualifiers,
   functions with their parameters, locals and lexical blocks, line
   records, the scope end of each function and the end-of-text stab.
   -gstabs leaves out the extensions: no directory stab, no "@s" sizes or
   octal bounds, no qualifier variants, line 0 in every stab and no scope
   end.
RUN: zorb -g -O0 -S %s -o t.s && FileCheck --check-prefix=EXT %s < t.s
RUN: zorb -g -O2 -S %s -o o.s && FileCheck --check-prefix=OPT %s < o.s
RUN: zorb -gstabs -O0 -S %s -o p.s && FileCheck --check-prefix=PLAIN %s < p.s
*/
#include "inc.h"

struct s { int a; char b; };
typedef struct s S;
enum color { RED, GREEN = 5 };
int x = 3;
static int y;
unsigned char uc;
const int ci = 2;
volatile int vi;
long arr[10];
union u { int i; double d; } gu;
struct from_header fh;
header_int hi;
struct fwd;

int f(struct fwd *p, int n)
{
  int i = n;
  {
    long j = i + 1;
    i = j;
  }
  return i + (p != 0);
}

struct fwd { char c; };
struct fwd fw;

int main(void)
{
  return f(&fw, 2);
}

long h8(long a, long b, long c, long d, long e, long f, long g, long k)
{
  long t = 0;
  int i;
  for (i = 0; i < 10; i++)
    t += k * i + g;
  return t + a + b + c + d + e + f;
}

/* Expected stabs.
The file's opening stabs, then the builtin type names: int and char come
first, a 64-bit unsigned type has octal bounds, unsigned char an "@s" size.
EXT:      .stabs "/",100,0,0,Ltext0
EXT-NEXT: .stabs "stabs-debug.c",100,0,0,Ltext0
EXT-NEXT: .text
EXT-NEXT: Ltext0:
EXT-NEXT: .stabs "zorb2_compiled.",60,0,0,0
EXT-NEXT: .stabs "int:t(0,1)=r(0,1);-9223372036854775808;9223372036854775807;",128,0,0,0
EXT-NEXT: .stabs "char:t(0,2)=r(0,2);0;127;",128,0,0,0
EXT:      "unsigned int:t(0,4)=r(0,4);000000000000000000000000;001777777777777777777777;",128,0,0,0
EXT:      "unsigned char:t(0,11)=@s8;r(0,11);0;255;",128,0,0,0
EXT:      "double:t(0,15)=r(0,1);8;0;",128,0,0,0
EXT:      "_Bool:t(0,22)=@s8;-16;",128,0,0,0
The header's types are numbered in file 1; the typedef carries its line.
EXT:      .stabs "inc.h",130,0,0,0
EXT-NEXT: .stabs "from_header:T(1,1)=s8v:(0,3),0,64;;",128,0,0,0
EXT-NEXT: .stabs "header_int:t(1,2)=(0,1)",128,0,2,0
EXT-NEXT: .stabn 162,0,0,0
EXT-NEXT: .stabs "s:T(0,[[S:[0-9]+]])=s16a:(0,1),0,64;b:(0,2),64,8;;",128,0,0,0
EXT-NEXT: .stabs "S:t(0,{{[0-9]+}})=(0,[[S]])",128,0,16,0
EXT-NEXT: .stabs "color:T(0,{{[0-9]+}})=eRED:0,GREEN:5,;",128,0,0,0
EXT:      .stabs "u:T(0,[[U:[0-9]+]])=u8i:(0,1),0,64;d:(0,15),0,64;;",128,0,0,0
A pointer to a tag not yet defined is a cross reference; parameters live
on the stack at -O0.
EXT-NEXT: .stabs "f:F(0,1)",36,0,30,_f
EXT-NEXT: .stabs "p:p(0,{{[0-9]+}})=*(0,[[FWD:[0-9]+]])=xsfwd:",160,0,29,-8
EXT-NEXT: .stabs "n:p(0,1)",160,0,29,-16
EXT:      _f:
EXT-NEXT: .stabn 68,0,30,LM1-_f
EXT-NEXT: LM1:
EXT:      LBB2:
EXT-NEXT: .stabn 68,0,31,LM2-_f
EXT-NEXT: LM2:
EXT:      LBB3:
EXT:      LBE3:
EXT:      LBE2:
EXT:      LFE1:
The locals come after the function, each block's before its bracket;
the function's own block gets none.
EXT-NEXT: .stabs "i:(0,1)",128,0,31,-24
EXT-NEXT: .stabn 192,0,0,LBB2-LFB1
EXT-NEXT: .stabs "j:(0,3)",128,0,33,-32
EXT-NEXT: .stabn 192,0,0,LBB3-LFB1
EXT-NEXT: .stabn 224,0,0,LBE3-LFB1
EXT-NEXT: .stabn 224,0,0,LBE2-LFB1
EXT-NEXT: Lscope0:
EXT-NEXT: .stabs "",36,0,0,Lscope0-_f
The tag's own stab later describes it in full under the same number.
EXT-NEXT: .stabs "fwd:T(0,[[FWD]])=s1c:(0,2),0,8;;",128,0,0,0
EXT-NEXT: .stabs "main:F(0,1)",36,0,43,_main
EXT:      Lscope1:
EXT-NEXT: .stabs "",36,0,0,Lscope1-_main
File-scope variables at the end: global, static, qualified, array.
EXT:      .stabs "x:G(0,1)",32,0,18,0
EXT-NEXT: .stabs "y:S(0,1)",40,0,19,_y
EXT-NEXT: .stabs "uc:G(0,11)",32,0,20,0
EXT-NEXT: .stabs "ci:G(0,{{[0-9]+}})=k(0,1)",32,0,21,0
EXT-NEXT: .stabs "vi:G(0,{{[0-9]+}})=B(0,1)",32,0,22,0
EXT-NEXT: .stabs "arr:G(0,{{[0-9]+}})=ar(0,[[D:[0-9]+]])=r(0,[[D]]);000000000000000000000000;001777777777777777777777;;0;9;(0,3)",32,0,23,0
EXT-NEXT: .stabs "gu:G(0,[[U]])",32,0,24,0
EXT-NEXT: .stabs "fh:G(1,1)",32,0,25,0
EXT-NEXT: .stabs "hi:G(1,2)",32,0,26,0
EXT-NEXT: .stabs "fw:G(0,[[FWD]])",32,0,40,0
EXT-NEXT: .text
EXT-NEXT: .stabs "",100,0,0,Letext
EXT-NEXT: Letext:

At -O2 parameters and locals are in registers; i, a copy of n that CSE
replaces by n's register, has no register of its own and no stab, and
its block, left with no variable, no block stabs.
OPT:      .stabs "f:F(0,1)",36,0,30,_f
OPT-NEXT: .stabs "p:P(0,{{[0-9]+}})=*(0,{{[0-9]+}})=xsfwd:",64,0,29,{{[0-9]+}}
OPT-NEXT: .stabs "n:P(0,1)",64,0,29,{{[0-9]+}}
OPT-NOT:  "i:r
OPT:      .stabs "j:r(0,3)",64,0,33,{{[0-9]+}}
OPT-NEXT: .stabn 192,0,0,LBB3-LFB1
The seventh and eighth parameters arrive on the stack and live in
registers: a 'p' stab at the incoming offset, then an 'r' stab in the
function's own block; block labels are numbered across the file.
OPT:      .stabs "h8:F(0,3)",36,0,48,_h8
OPT:      .stabs "f:P(0,3)",64,0,47,{{[0-9]+}}
OPT-NEXT: .stabs "g:p(0,3)",160,0,47,24
OPT-NEXT: .stabs "k:p(0,3)",160,0,47,32
OPT:      LFE3:
OPT-NEXT: .stabs "g:r(0,3)",64,0,47,{{[0-9]+}}
OPT-NEXT: .stabs "k:r(0,3)",64,0,47,{{[0-9]+}}
OPT-NEXT: .stabs "t:r(0,3)",64,0,49,{{[0-9]+}}
OPT-NEXT: .stabs "i:r(0,1)",64,0,50,{{[0-9]+}}
OPT-NEXT: .stabn 192,0,0,LBB4-LFB3

PLAIN-NOT: "/",100
PLAIN:     .stabs "stabs-debug.c",100,0,0,Ltext0
PLAIN:     "unsigned int:t(0,4)=r(0,4);0;-1;",128,0,0,0
PLAIN:     "unsigned char:t(0,11)=r(0,11);0;255;",128,0,0,0
PLAIN:     "_Bool:t(0,22)=eFalse:0,True:1,;",128,0,0,0
PLAIN:     "header_int:t(1,2)=(0,1)",128,0,0,0
PLAIN:     "f:F(0,1)",36,0,0,_f
PLAIN:     "i:(0,1)",128,0,0,-24
PLAIN-NOT: Lscope
PLAIN:     "ci:G(0,1)",32,0,0,0
PLAIN-NEXT: "vi:G(0,1)",32,0,0,0
PLAIN-NEXT: "arr:G(0,{{[0-9]+}})=ar(0,[[D:[0-9]+]])=r(0,[[D]]);0;-1;;0;9;(0,3)",32,0,0,0
*/
