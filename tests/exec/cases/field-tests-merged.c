/* Tests of neighbouring small members joined by && and ||, which the
   optimiser merges into one masked load of the unit holding them: chars
   after a long, chars beside bit-fields, four chars in a row, signed and
   unsigned bytes with the high bit set, equal and not-equal forms, and
   fields of one object compared with those of another.
   RUN: zorb-exec -O0 %s
   RUN: zorb-exec -O1 %s
   RUN: zorb-exec -O2 %s */
#include <stdio.h>

/* The x86-64 ABI puts a, b, c and d at offsets 8 to 11, right after x, so two of these tests can
   share one load. */
struct after_long { long x; char a, b; unsigned char c, d; };
struct four { char a, b, c, d; long x; };
/* r, s and t take seven bits of the byte after a, and e has the byte after that. s holds 0 to 7,
   while t is signed and holds -4 to 3. */
struct beside { char a; unsigned r : 1; unsigned s : 3; int t : 3; signed char e; };
struct wide { unsigned long lo : 60; int top : 4; };

/* Chars after a long. */
int l_eq(struct after_long *p) { return p->a == 1 && p->b == 2; }
int l_ne(struct after_long *p) { return p->a != 1 || p->b != 2; }
/* Relies on plain char being signed, as on x86; with an unsigned char neither comparison could
   hold. */
int l_neg(struct after_long *p) { return p->a == -128 && p->b == -1; }
int l_neg_ne(struct after_long *p) { return p->a != -128 || p->b != -1; }
int l_high(struct after_long *p) { return p->c == 0x80 && p->d == 0xff; }
int l_high_ne(struct after_long *p) { return p->c != 0x80 || p->d != 0xff; }
/* Both members hold the byte 0xfe, but b promotes to -2 and c to 254, so each constant must be
   matched by its own member's signedness. */
int l_mixed(struct after_long *p) { return p->b == -2 && p->c == 0xfe; }
int l_bit(struct after_long *p) { return (p->a & 4) != 0 && p->b == 3; }
int l_sign(struct after_long *p) { return (p->a & 0x80) && p->b == -1; }
/* A negative a promotes with its upper bits set, so -1 & -128 is -128 as well; the mask test
   therefore agrees with l_sign for every char value. */
int l_sign_mask(struct after_long *p) { return (p->a & -128) == -128 && p->b == -1; }
int l_zero(struct after_long *p) { return !p->a && !p->b; }
int l_any(struct after_long *p) { return p->a || p->b; }
int l_fields(struct after_long *p, struct after_long *q) { return p->a == q->a && p->b == q->b; }
int l_fields_ne(struct after_long *p, struct after_long *q) { return p->a != q->a || p->b != q->b; }

/* Four chars in a row. */
int f_eq(struct four *p) { return p->a == 1 && p->b == 2 && p->c == 3 && p->d == 4; }
int f_ne(struct four *p) { return p->a != 1 || p->b != 2 || p->c != 3 || p->d != 4; }
int f_neg(struct four *p) { return p->a == -1 && p->b == -2 && p->c == -112 && p->d == 127; }
int f_neg_ne(struct four *p) { return p->a != -1 || p->b != -2 || p->c != -112 || p->d != 127; }
/* b and c lie between the tested bytes and must not affect the result. */
int f_outer(struct four *p) { return p->a == -3 && p->d == -4; }
int f_fields(struct four *p, struct four *q)
{
  return p->a == q->a && p->b == q->b && p->c == q->c && p->d == q->d;
}

/* Chars beside bit-fields. */
int b_or(struct beside *p) { return !p->r || p->a; }
int b_and(struct beside *p) { return p->a == 5 && p->r; }
int b_and_not(struct beside *p) { return p->a == -5 && !p->r; }
int b_bits(struct beside *p) { return p->r && p->s == 5 && p->t == -2; }
int b_bits_ne(struct beside *p) { return !p->r || p->s != 5 || p->t != -2; }
int b_signed(struct beside *p) { return p->a == -3 && p->t == -1; }
int b_after(struct beside *p) { return p->t == 3 && p->e == -100; }
int b_after_ne(struct beside *p) { return p->t != 3 || p->e != -100; }
int b_fields(struct beside *p, struct beside *q) { return p->a == q->a && p->r == q->r; }
int b_fields_ne(struct beside *p, struct beside *q) { return p->a != q->a || p->r != q->r; }

/* Fields that fill a 64-bit unit, the signed one in its top bits. */
int w_eq(struct wide *p) { return p->lo == 5 && p->top == -1; }
/* Not the complement of w_eq, since top is compared with -8 here: {5, -1} gives 1 for both and {5,
   -8} gives 0 for both. */
int w_ne(struct wide *p) { return p->lo != 5 || p->top != -8; }
int w_top(struct wide *p) { return p->lo == 0xfffffffffffffffUL && p->top == 7; }

/* Row order matters because each row is also compared with the next. Rows 0 and 1 share a and b
   but differ in c and d, so l_fields must still give 1. */
static struct after_long longs[] = {
    {0, 1, 2, 0x80, 0xff}, {0, 1, 2, 0, 0}, {0, 1, 3, 0x80, 0xfe}, {0, 2, 2, 0x7f, 0xff}, {0, -128, -1, 0xfe, 0},
    {0, -128, -2, 0x80, 0xff}, {0, 4, 3, 0, 0}, {0, 0, 0, 0, 0}, {0, -1, -2, 0xfe, 1}, {0, -128, -1, 0, 0}, {0, -1, -1, 0, 0},
    {0, 0, 1, 0, 0}, {0, -4, 3, 0, 0}};
/* Rows 3 and 4 are equal so that f_fields succeeds on neighbours; row 5 differs from them only in
   c, 112 against -112. */
static struct four fours[] = {
    {1, 2, 3, 4}, {1, 2, 3, 5}, {0, 2, 3, 4}, {-1, -2, -112, 127}, {-1, -2, -112, 127}, {-1, -2, 112, 127},
    {-3, 0, 0, -4}, {-3, 9, 9, 4}, {1, -2, 3, 4}};
/* Row 9 has t = 2 where b_bits wants -2, which differs only in the field's sign bit. Rows 2 and 3
   agree in a and r alone, so b_fields accepts them. */
static struct beside besides[] = {
    {0, 0, 0, 0, 0}, {0, 1, 5, -2, 0}, {5, 1, 5, -2, 0}, {5, 1, 0, 3, 0}, {5, 0, 5, -2, 0}, {-5, 0, 7, 3, -100},
    {-5, 1, 5, -1, -100}, {-3, 1, 0, -1, 0}, {-3, 0, 1, 3, 100}, {0, 1, 5, 2, -100},
    {-128, 0, 3, -4, -128}, {5, 1, 0, -2, -100}};
static struct wide wides[] = {{5, -1}, {5, -8}, {4, -1}, {0xfffffffffffffffUL, 7},
                              {0xfffffffffffffffUL, -1}, {5, 7}};

#define COUNT(a) (sizeof (a) / sizeof (a)[0])

int main(void)
{
  unsigned i;
  for (i = 0; i < COUNT(longs); i++) {
    /* The modulo pairs the last row with the first, keeping q inside the array. */
    struct after_long *p = &longs[i], *q = &longs[(i + 1) % COUNT(longs)];
    /* Row 0 prints 10 01 10 0 000 01 110. */
    printf("long %u: %d%d %d%d %d%d %d %d%d%d %d%d %d%d%d\n", i, l_eq(p), l_ne(p), l_neg(p),
           l_neg_ne(p), l_high(p), l_high_ne(p), l_mixed(p), l_bit(p), l_sign(p),
           l_sign_mask(p), l_zero(p), l_any(p),
           l_fields(p, p), l_fields(p, q), l_fields_ne(p, q));
  }
  for (i = 0; i < COUNT(fours); i++) {
    struct four *p = &fours[i], *q = &fours[(i + 1) % COUNT(fours)];
    printf("four %u: %d%d %d%d %d %d%d\n", i, f_eq(p), f_ne(p), f_neg(p), f_neg_ne(p),
           f_outer(p), f_fields(p, p), f_fields(p, q));
  }
  for (i = 0; i < COUNT(besides); i++) {
    struct beside *p = &besides[i], *q = &besides[(i + 1) % COUNT(besides)];
    struct beside same_but_s = *p;
    /* The mask wraps 7 to 0, so s differs from the original in every row. */
    same_but_s.s = (p->s + 1) & 7;
    /* Flipping the low bit keeps t in range, for example -2 becomes -3. As s and t share a byte
       with r, b_fields gives 1 on this copy only if the comparison masks them out. */
    same_but_s.t = p->t ^ 1;
    printf("beside %u: %d %d %d %d%d %d %d%d %d%d%d\n", i, b_or(p), b_and(p), b_and_not(p),
           b_bits(p), b_bits_ne(p), b_signed(p), b_after(p), b_after_ne(p),
           b_fields(p, &same_but_s), b_fields(p, q), b_fields_ne(p, &same_but_s));
  }
  for (i = 0; i < COUNT(wides); i++)
    printf("wide %u: %d%d%d\n", i, w_eq(&wides[i]), w_ne(&wides[i]), w_top(&wides[i]));
  return 0;
}
