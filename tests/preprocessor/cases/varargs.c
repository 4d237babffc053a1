/* RUN: zorb -E -P %s */
#define e(fmt, ...) printf(fmt, ## __VA_ARGS__)
#define v(...) [__VA_ARGS__]
#define n(a, rest...) {a: rest}
e("x") e("x",) e("x", 1) v() v(1, 2) n(1) n(1, 2, 3)
