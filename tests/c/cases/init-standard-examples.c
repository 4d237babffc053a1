/* The initializer examples of C90 6.5.7 and the extensions' forms; the
   sizes they give are checked as constant expressions that must hold.
   RUN: zorb -fsyntax-only %s
   RUN: zorb -fsyntax-only -pedantic %s */
int x[] = { 1, 3, 5 };
char check_x[sizeof x == 3 * sizeof (int) ? 1 : -1];
int y[4][3] = { { 1, 3, 5 }, { 2, 4, 6 }, { 3, 5, 7 }, };
int y2[4][3] = { 1, 3, 5, 2, 4, 6, 3, 5, 7 };
int z[4][3] = { { 1 }, { 2 }, { 3 }, { 4 } };
struct { int a[3], b; } w[] = { { 1 }, 2 };
char check_w[sizeof w == 2 * sizeof w[0] ? 1 : -1];
short q[4][3][2] = { { 1 }, { 2, 3 }, { 4, 5, 6 } };
short q2[4][3][2] = { 1, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, 0, 4, 5, 6 };
short q3[4][3][2] = { { { 1 }, }, { { 2, 3 }, }, { { 4, 5 }, { 6 }, } };
typedef int A[];
A a = { 1, 2 }, b = { 3, 4, 5 };
char check_a[sizeof a == 2 * sizeof (int) ? 1 : -1];
char check_b[sizeof b == 3 * sizeof (int) ? 1 : -1];
char s[] = "abc", t[3] = "abc";
char check_s[sizeof s == 4 ? 1 : -1];
char *p = "abc";
int *ip = &x[1];
char *cp = (char *) &x + 2;
static int *sp = x + 2;

/* Designators, ranges and the obsolete colon form (extensions). */
enum { member_one, member_two };
const char *nm[] = { [member_two] = "member two", [member_one] = "member one" };
char check_nm[sizeof nm == 2 * sizeof (char *) ? 1 : -1];
int r[10] = { [1 ... 3] = 5, [8] = 1 };
int last[] = { [5] = 1, 2 };
char check_last[sizeof last == 7 * sizeof (int) ? 1 : -1];
union { int i; double d; } u = { .d = 1.0 };
struct { int a; int b; } pt = { b: 2, a: 1 };

/* An array without size takes the size of the compound literal that
   initializes it. */
int cl[] = (int [3]){ 1 };
char check_cl[sizeof cl == 3 * sizeof (int) ? 1 : -1];
