/* Layout of structs, unions, bit-fields and enums in this data model (char
   8 bits, every other integer type and pointers 64), checked by array
   sizes that turn negative when a size or alignment is wrong.
   RUN: zorb -fsyntax-only %s
   RUN: zorb -fsyntax-only -fshort-enums -DSHORT_ENUMS %s */
#define CHECK(name, cond) int name[(cond) ? 1 : -1]
struct s1 { char c; int i; };
CHECK(s1_size, sizeof(struct s1) == 16);
CHECK(s1_align, __alignof__(struct s1) == 8);
struct s2 { char a, b, c; };
CHECK(s2_size, sizeof(struct s2) == 3);
CHECK(s2_align, __alignof__(struct s2) == 1);
union u1 { char c; double d; long double ld; };
CHECK(u1_size, sizeof(union u1) == 16);
struct b1 { int a : 3; int b : 5; int c : 60; };
CHECK(b1_size, sizeof(struct b1) == 16);
struct b2 { char c; int : 0; char d; };
CHECK(b2_size, sizeof(struct b2) == 9);
CHECK(b2_align, __alignof__(struct b2) == 1);
struct b3 { unsigned char x : 4, y : 4; };
CHECK(b3_size, sizeof(struct b3) == 1);
enum e1 { A1, B1 = -1 };
#ifndef SHORT_ENUMS
CHECK(e1_size, sizeof(enum e1) == 8);
#else
CHECK(e1_size, sizeof(enum e1) == 1);
#endif
struct f1 { int n; char data[]; };
CHECK(f1_size, sizeof(struct f1) == 8);
struct n1 { struct s1 inner; char tail; };
CHECK(n1_size, sizeof(struct n1) == 24);
CHECK(sh, sizeof(short) == 8 && sizeof(long long) == 8 && sizeof(float) == 4);
CHECK(ld, sizeof(long double) == 16);
CHECK(ptr, sizeof(char *) == 8);
struct later;
extern struct later lv;
struct later { short s; char c; };
CHECK(later_size, sizeof lv == 16);
char str[] = "abc";
CHECK(str_size, sizeof str == 4);
int arr[] = { 1, 2, 3 };
CHECK(arr_size, sizeof arr == 24);
int des[] = { [5] = 1, 2 };
CHECK(des_size, sizeof des == 56);
enum e2 { A2, B2 = 0x7fffffff };
#ifndef SHORT_ENUMS
CHECK(e2_size, sizeof(enum e2) == 8);
#else
CHECK(e2_size, sizeof(enum e2) == 4);
#endif
#ifdef SHORT_ENUMS
enum small { S0, S1 };
CHECK(short_enum, sizeof(enum small) == 1);
enum wider { W0 = 300 };
CHECK(short_enum2, sizeof(enum wider) == 2);
#endif
