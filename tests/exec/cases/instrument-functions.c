/* -finstrument-functions: every function not marked no_instrument_function
   calls the entry routine after its prologue and the exit routine before
   its return, both with the function's own address and its caller's
   return address; the exit call comes after the return value is computed
   and before it is returned; recursion, a function returning a structure
   and one called through a pointer are instrumented too.
   RUN: zorb-exec -O0 -finstrument-functions %s
   RUN: zorb-exec -O2 -finstrument-functions %s */
#include <stdio.h>

static void *stack_fn[64], *stack_site[64];
static int depth, events;

static const char *name_of(void *fn);
int main(void);

__attribute__((no_instrument_function))
void __wem_profile_func_enter(void *fn, void *site)
{
  stack_fn[depth] = fn;
  stack_site[depth] = site;
  depth++;
  events++;
  printf("%*senter %s\n", depth, "", name_of(fn));
}

__attribute__((no_instrument_function))
void __wem_profile_func_exit(void *fn, void *site)
{
  depth--;
  events++;
  printf("%*sexit %s%s%s\n", depth + 1, "", name_of(fn),
         fn == stack_fn[depth] ? "" : " (function differs from entry)",
         site == stack_site[depth] ? "" : " (return address differs from entry)");
}

struct pair { long a, b, c; };

static long leaf(long x) { return x * 3 + 1; }

static long fact(long n) { return n <= 1 ? 1 : n * fact(n - 1); }

static struct pair make_pair(long a)
{
  struct pair p;
  p.a = a;
  p.b = leaf(a);
  p.c = -a;
  return p;
}

__attribute__((no_instrument_function))
static long quiet(long x) { return leaf(x) + 1; }

static long (*volatile indirect)(long) = leaf;

__attribute__((no_instrument_function))
static const char *name_of(void *fn)
{
  if (fn == (void *) leaf) return "leaf";
  if (fn == (void *) fact) return "fact";
  if (fn == (void *) make_pair) return "make_pair";
  if (fn == (void *) main) return "main";
  return "unknown";
}

/* The return address handed to the routines lies inside the caller:
   after the caller's own start and before the function that follows. */
static void *last_site;

__attribute__((no_instrument_function))
static void check_site(void)
{
  char *site = (char *) last_site, *start = (char *) main;
  printf("site in main: %s\n", site > start && site < start + 4096 ? "yes" : "no");
}

int main(void)
{
  struct pair p;
  long r;
  r = leaf(4);
  last_site = stack_site[depth];
  check_site();
  printf("leaf %ld\n", r);
  printf("fact %ld\n", fact(4));
  p = make_pair(7);
  printf("pair %ld %ld %ld\n", p.a, p.b, p.c);
  printf("quiet %ld\n", quiet(2));
  printf("indirect %ld\n", indirect(5));
  printf("depth %d events %d\n", depth, events);
  return 0;
}
