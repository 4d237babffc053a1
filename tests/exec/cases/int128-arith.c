/* 128-bit integer arithmetic open-coded from 64-bit words: logic word by
   word, shifts and rotates by constants within and across the word
   boundary, sums and differences whose carries and borrows cross between
   the words, and products of the low words with the cross products.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

typedef __int128_t s128;
typedef __uint128_t u128;

static void show(const char *what, u128 x)
{
  printf("%s %016lx%016lx\n", what, (unsigned long) (x >> 64), (unsigned long) x);
}

static u128 make(unsigned long high, unsigned long low)
{
  return ((u128) high << 64) | low;
}

u128 add(u128 a, u128 b) { return a + b; }
u128 sub(u128 a, u128 b) { return a - b; }
u128 mul(u128 a, u128 b) { return a * b; }
s128 smul(s128 a, s128 b) { return a * b; }
u128 and3(u128 a, u128 b) { return a & b; }
u128 ior3(u128 a, u128 b) { return a | b; }
u128 xor3(u128 a, u128 b) { return a ^ b; }
u128 shl10(u128 a) { return a << 10; }
u128 shl70(u128 a) { return a << 70; }
u128 shr10(u128 a) { return a >> 10; }
u128 shr70(u128 a) { return a >> 70; }
s128 sar10(s128 a) { return a >> 10; }
s128 sar70(s128 a) { return a >> 70; }
u128 shl64(u128 a) { return a << 64; }
u128 rotl8(u128 a) { return (a << 8) | (a >> 120); }
u128 rotl64(u128 a) { return (a << 64) | (a >> 64); }
u128 rotl72(u128 a) { return (a << 72) | (a >> 56); }
u128 add_const(u128 a) { return a + 1; }
u128 sub_const(u128 a) { return a - 3; }
u128 and_const(u128 a) { return a & -256; }
u128 xor_wide(u128 a) { return a ^ ((u128) 0x1234 << 64 | 0xff); }
u128 sub_wide(u128 a) { return a - ((u128) 3 << 64 | 5); }
u128 mul_const(u128 a) { return a * 3; }
u128 mul_wide(u128 a) { return a * ((u128) 1 << 64 | 7); }
s128 mul_negative(s128 a) { return a * -5; }

/* A running sum in place: the target is also an operand. */
static u128 accumulate(const u128 *v, int n)
{
  u128 total = 0;
  int i;
  for (i = 0; i < n; i++)
    total += v[i];
  return total;
}

int main(void)
{
  u128 ones = make(0, 0xffffffffffffffffUL);
  u128 top = make(0x8000000000000000UL, 0);
  u128 a = make(0x0123456789abcdefUL, 0xfedcba9876543210UL);
  u128 b = make(0x1111111111111111UL, 0xf0f0f0f0f0f0f0f0UL);
  u128 v[3];
  show("carry", add(ones, 1));
  show("add", add(a, b));
  show("borrow", sub(make(1, 0), 1));
  show("sub", sub(b, a));
  show("wrap", sub(0, 1));
  show("mul", mul(a, b));
  show("mulbig", mul(ones, ones));
  show("smul", (u128) smul(-(s128) 3, (s128) a));
  show("smulneg", (u128) smul((s128) make(0, 0x8000000000000001UL), -(s128) 2));
  show("and", and3(a, b));
  show("ior", ior3(a, b));
  show("xor", xor3(a, b));
  show("shl10", shl10(a));
  show("shl70", shl70(a));
  show("shl64", shl64(a));
  show("shr10", shr10(a));
  show("shr70", shr70(top | a));
  show("sar10", (u128) sar10((s128) (top | a)));
  show("sar70", (u128) sar70((s128) (top | a)));
  show("sar70pos", (u128) sar70((s128) a));
  show("rotl8", rotl8(a));
  show("rotl64", rotl64(a));
  show("rotl72", rotl72(a));
  show("addc", add_const(ones));
  show("subc", sub_const(make(5, 1)));
  show("andc", and_const(a));
  show("xorw", xor_wide(a));
  show("subw", sub_wide(a));
  show("mulc", mul_const(a));
  show("mulw", mul_wide(a));
  show("muln", (u128) mul_negative((s128) a));
  v[0] = ones;
  v[1] = ones;
  v[2] = make(7, 2);
  show("accumulate", accumulate(v, 3));
  printf("%d %d %d\n", a < b, a == make(0x0123456789abcdefUL, 0xfedcba9876543210UL),
         (s128) top < 0);
  return 0;
}
