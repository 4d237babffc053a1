/* The runtime's memcpy and strcmp on lengths and contents chosen at run
   time (so no call is expanded inline): empty, one byte, odd lengths,
   prefixes, equal strings and bytes above 127, which compare as unsigned.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>
#include <string.h>

static char source[64], target[64];
static const char *words[] = { "", "a", "ab", "abc", "abd", "b", "\200", "\377z", "ab\200" };

int main(int argc, char **argv)
{
  long n, i, j;
  unsigned long sum;
  (void) argv;
  for (i = 0; i < 64; i++)
    source[i] = (char) (i * 37 + 11);
  for (n = argc - 1; n <= 40; n += 3) {
    memset(target, '.', sizeof target);
    if (memcpy(target + 1, source + n % 5, (size_t) n) != target + 1)
      printf("wrong result\n");
    sum = 0;
    for (i = 0; i < 64; i++)
      sum = sum * 31 + (unsigned char) target[i];
    printf("%ld:%lu%c", n, sum % 100003, n + 3 > 40 ? '\n' : ' ');
  }
  for (i = 0; i < 9; i++) {
    for (j = 0; j < 9; j++) {
      int r = strcmp(words[i], words[j]);
      printf("%c", r < 0 ? '<' : r > 0 ? '>' : '=');
    }
    printf("\n");
  }
  return 0;
}
