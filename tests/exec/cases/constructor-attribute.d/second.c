/* The second object of constructor-attribute.c. */
#include <stdio.h>

/* Adds one constructor and one destructor; the counter shared with constructor-attribute.c shows
   when the constructor ran. */
extern long counter;

static void __attribute__((constructor)) constructor_of_second(void)
{
  printf("constructor of the second file, counter %ld\n", counter++);
}

static void __attribute__((destructor)) destructor_of_second(void)
{
  printf("destructor of the second file\n");
}
