/* Records and arrays: fields at their byte positions with zero padding,
   designated array elements, bit-fields packed into bytes, nested
   records, a flexible array member, a union's first member.
   RUN: zorb -S %s -o - ASM-OUT */
struct pair { char c; long l; } pair = {1, 2};
int sparse[5] = {[3] = 7};
struct bits { unsigned a : 3, b : 5; } bits = {5, 1};
struct late { char c; unsigned x : 4, y : 4; } late = {1, 0, 3};
struct nest { char a; struct { char b; long c; } in; char d; } nest = {1, {2, 3}, 4};
struct flex { long n; long v[]; } flex = {1, {2, 3, 4}};
union u { char c; long l; } u = {9};
struct pair pairs[2] = {{1, 2}, {3}};
