/* The runtime's library: strings, memory, printf conversions, malloc,
   qsort and strtod.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>

static int compare(const void *a, const void *b)
{
  /* qsort passes pointers to the array elements, which are themselves char pointers, so one
     dereference is needed to reach the strings. */
  return strcmp(*(char *const *) a, *(char *const *) b);
}

int main(void)
{
  char buffer[64], *words[] = { "pear", "apple", "fig", "banana" };
  char *p = malloc(100);
  long i;
  strcpy(buffer, "hello");
  strcat(buffer, ", world");
  printf("%s %lu %d %s\n", buffer, (unsigned long) strlen(buffer), strcmp("a", "b") < 0,
         strchr(buffer, 'w'));
  memset(p, 'x', 99);
  /* memset fills indexes 0 to 98 only; without this terminator in the last byte, strlen would run
     past the block instead of giving 99. */
  p[99] = 0;
  printf("%lu %c\n", (unsigned long) strlen(p), toupper(p[5]));
  free(p);
  qsort(words, 4, sizeof words[0], compare);
  for (i = 0; i < 4; i++)
    printf("%s%c", words[i], i == 3 ? '\n' : ' ');
  /* %05.1f pads with zeros to five characters including the point, giving 003.1; %.3s stops after
     abc. */
  printf("[%5d] [%-5d] [%05.1f] [%x] [%o] [%e] [%.3s]\n", 42, 42, 3.14159, 255, 8, 12345.678,
         "abcdef");
  printf("%g %g\n", strtod("2.5e3", 0), atof("-0.125"));
  sprintf(buffer, "%ld-%lu", -5L, 5UL);
  puts(buffer);
  return 0;
}
