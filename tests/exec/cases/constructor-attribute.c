/* Functions with the constructor attribute run before main, those with
   the destructor attribute after it and after the functions given to
   atexit: constructors from the last object linked to the first and,
   within an object, the last defined first; destructors in the reverse
   order.  Static and public functions alike.  The table entries of
   priorities.s show the priorities: 101 before 65000 before the
   attribute's default 65535, and their destructors in the reverse order.
   RUN: zorb-exec -O0 %s second.c priorities.s
   RUN: zorb-exec -O2 %s second.c priorities.s */
#include <stdio.h>
#include <stdlib.h>

long counter;

static void __attribute__((constructor)) first_constructor(void)
{
  printf("constructor 1 of the first file, counter %ld\n", counter++);
}

void __attribute__((constructor)) second_constructor(void)
{
  printf("constructor 2 of the first file, counter %ld\n", counter++);
}

static void __attribute__((destructor)) first_destructor(void)
{
  printf("destructor 1 of the first file\n");
}

void __attribute__((destructor)) second_destructor(void)
{
  printf("destructor 2 of the first file\n");
}

void constructor_101(void)
{
  printf("constructor of priority 101, counter %ld\n", counter++);
}

void constructor_65000(void)
{
  printf("constructor of priority 65000, counter %ld\n", counter++);
}

void destructor_101(void)
{
  printf("destructor of priority 101\n");
}

void destructor_65000(void)
{
  printf("destructor of priority 65000\n");
}

static void registered(void)
{
  printf("atexit function\n");
}

int main(void)
{
  atexit(registered);
  printf("main, counter %ld\n", counter);
  return 0;
}
