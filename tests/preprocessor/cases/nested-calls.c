/* RUN: zorb -E -P %s
   RUN: zorb -E -P -dD %s */
#define F(x) (x + 1)
#define ID(x) x
#define CAT(a, b) a ## b
#define STR(x) #x
/* The extra level expands the argument before # sees it: STR(F(4)) gives "F(4)", XSTR(F(4)) gives
   "(4 + 1)". */
#define XSTR(x) STR(x)
#define TWICE(x) x x
#define V(...) [__VA_ARGS__]
#define W(a, ...) <a, ## __VA_ARGS__>
/* The REC inside the argument must stay unexpanded, or the expansion would not end. */
#define REC ID(REC)
#define APPLY(f, x) f(x)
F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(F(0))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
ID(ID(ID(F(ID(1)))))
TWICE(F(TWICE(F(2))))
ID(CAT(F, (3)))
STR(F(F(4))) XSTR(F(F(4)))
ID(STR(ID(x   y)))
V(F(V()), V(F(1),), ID())
W(F(1)) W(ID(F(2)), ID(3)) W(ID(), )
F(ID(F)(5))
ID(ID(REC)) APPLY(ID, APPLY(F, APPLY(ID, 7)))
ID(CAT(a,b) CAT(,c) CAT(d,) CAT(,))
APPLY(ID, F)(8) ID(ID)(ID)(9)
F(
ID(
6)
)
ID(F(ID(ID(ID(F(ID(F(ID(0)))))))))
#if ID(ID(F(0))) == 1 && APPLY(ID, F(1)) == 2
yes
#endif
