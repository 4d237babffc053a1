/* -aux-info writes one line per function declared or defined, in
   prototype form, with the position and how it was declared.
RUN: zorb -fsyntax-only -aux-info listing.aux %s && cat listing.aux
*/
struct point { int x, y; };
typedef unsigned long size_type;
int printf(const char *, ...);
extern double scale(double, int);
static const char *name_of(struct point *p);
void (*signal_like(int, void (*)(int)))(int);
size_type length(const char *s);
int no_prototype();

int main(int argc, char **argv)
{
  return undeclared(argc) + no_prototype(argv);
}

static int old_style(a, p, s)
     long a;
     register char *p;
     struct point s;
{
  return 0;
}

int table(int a[10], char (*m)[4], enum { red, green } colour, volatile int v)
{
  return 0;
}
