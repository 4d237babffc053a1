/* Declarations from the C standard's examples and other valid forms the
   declaration code must accept without a message.
   RUN: zorb -fsyntax-only -Wall %s */
int f(void), *fip(), (*pfi)();
int (*apfi[3])(int *x, int *y);
int (*fpfi(int (*)(long), int))(int, ...);

typedef int MILES, KLICKSP();
typedef struct { double hi, lo; } range;
MILES distance;
extern KLICKSP *metricp;
range x;
range z, *zp;

typedef struct s1 { int x; } t1, *tp1;
typedef struct s2 { int x; } t2, *tp2;

typedef signed int t;
typedef int plain;
struct tag {
  unsigned t:4;
  /* After const alone, t is still the typedef name, so this is an unnamed bit-field of 5 bits and
     no second member t. */
  const t:5;
  plain r:5;
};
/* The inner t is a type, not a parameter name: g takes a pointer to a function from t to t. */
t g(t (t));
int use_t(void) { long t = 1; return (int) t; }

typedef void fv(int), (*pfv)(int);
void (*signal(int, void (*)(int)))(int);
fv *signal(int, fv *);
pfv signal(int, pfv);

const int *ptr_to_constant;
int *const constant_ptr = 0;
typedef int *int_ptr;
/* The const applies to the pointer, not to the int, so the type is int *const. */
const int_ptr constant_ptr2 = 0;

extern int *ex;
extern int ey[];
float fa[11], *afp[17];

struct tnode { int count; struct tnode *left, *right; };
struct tnode s, *sp;
typedef struct tnode TNODE;
TNODE tn;

struct m1 { struct m2 *m2p; };
struct m2 { struct m1 *m1p; };

enum hue { chartreuse, burgundy, claret = 20, winedark };
enum hue col, *cp;
int hue_check[winedark == 21 ? 1 : -1];

const struct cs { int mem; } cs = { 1 };
struct cs ncs;

int i[] = { 1, 3, 5 };
/* cs1 gets 4 elements with the terminator; cs2 holds just the 3 letters, which C allows. */
char cs1[] = "abc", cs2[3] = "abc";
char *cp1 = "abc";

int i1 = 1;
static int i2 = 2;
int i4;
static int i5;
extern int i1;
/* An extern after a visible static declaration keeps the internal linkage. */
extern int i2;
extern int i4;
extern int i5;
int i4;

int max(a, b) int a, b; { return a > b ? a : b; }
int calls(void) { extern int h1(int); return h1(1) + max(1, 2); }

int redeclared(int);
int redeclared();
int redeclared(int x) { return x; }

int shadowing(void)
{
  int v = 1;
  v++;
  {
    int v = 2;
    struct tnode s;
    s.count = v;
    return s.count;
  }
}

void takes_array(int a[static 3]);
/* The qualifier in the brackets goes to the pointer: a is int *const. */
void takes_qualified(int a[const]);
