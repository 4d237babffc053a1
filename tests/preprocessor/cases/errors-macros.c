/* EXIT: 1
   RUN: zorb -E -P %s */
#define f(x) #y
#define g(x) x ##
#define h(x,x) x
#define i(x y) x
#define j(,) 1
#define k(x
#define l(x...) x
#define m(1) x
#define n(a,b) a b
#define o() 1
n(1) o(2) n(1,2,3)
#define p(x) x
p(1
#define A 1
#define A 2
#define __STDC_FOO 1
#define __STDC_FOO 1
#undef __STDC_FOO
#define __FILE__ x
__FILE__
#define q(x) ## x
#define r ##
#define r2 ## ## x
q(1) r r2
