/* The low byte of an argument's or a local's address: after reload the
   byte addition of sp (or bp) and an offset or register goes into another
   register, and its split computes the sum as a DImode lea.  The DImode
   low part of sp or bp is a paradoxical subreg of its byte, which no
   address takes; the split uses the register itself.  The bytes come out
   with the alignment of the longs.
   RUN: zorb-exec -O2 %s && zorb-exec -O2 -fno-omit-frame-pointer %s && zorb-exec -O1 %s */
#include <stdio.h>

long arg_byte(long a) { return (char) (long) &a; }

long arg_byte_at(long a, long i) { return (char) ((long) &a + i); }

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
  return 0;
}
