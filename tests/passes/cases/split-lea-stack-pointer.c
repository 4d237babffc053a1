/* The low byte of an argument's or a local's address: after reload the
   byte addition of sp (or bp) and an offset or register goes into another
   register, and its split computes the sum as a DImode lea.  The DImode
   low part of sp or bp is a paradoxical subreg of its byte, which no
   address takes; the split uses the register itself.  A scaled sp is no
   index either: its split adds sp again, a lea with sp as the base each
   time.  The bytes come out with the alignment of the longs.
   RUN: zorb-exec -O2 %s && zorb-exec -O2 -fno-omit-frame-pointer %s && zorb-exec -O1 %s && zorb-exec -Os %s */
#include <stdio.h>

long arg_byte(long a) { return (char) (long) &a; }

long arg_byte_at(long a, long i) { return (char) ((long) &a + i); }

long arg_scaled(long a)
{
  return (char) ((long) &a * 8 + 1);
}

long arg_scaled_at(long a, long i)
{
  return (unsigned char) ((long) &a * 2 + i);
}

long arg_scaled_at_plus(long a, long i)
{
  return (unsigned char) ((long) &a * 4 + i + 3);
}

unsigned long arg_scaled_word(long a)
{
  return (unsigned) ((long) &a * 8 + 5);
}

long byte;

void local_byte(void)
{
  long b;
  byte = (unsigned char) (long) &b;
}

int main(void)
{
  local_byte();
  printf("%ld %ld %ld\n", arg_byte(5) & 7, arg_byte_at(5, 3) & 7, byte & 7);
  printf("%ld %ld %ld %lu\n", arg_scaled(5) & 63, arg_scaled_at(5, 3) & 15,
         arg_scaled_at_plus(5, 2) & 31, arg_scaled_word(5) & 63);
  return 0;
}
