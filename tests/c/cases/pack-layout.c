/* #pragma pack limits the alignment of the fields of the structs that
   follow; checked through sizeof and offsetof-style constants (a failed
   check is a negative array size).
RUN: zorb -fsyntax-only %s
*/
#define CHECK(name, cond) int name[(cond) ? 1 : -1]
#define OFFSET(type, field) ((unsigned long) &((type *) 0)->field)

struct natural { char c; long l; };
CHECK(natural_size, sizeof(struct natural) == 16);

#pragma pack(2)
struct two { char c; long l; };
CHECK(two_size, sizeof(struct two) == 10);
CHECK(two_offset, OFFSET(struct two, l) == 2);

#pragma pack(1)
struct one { char c; long l; short s; };
CHECK(one_size, sizeof(struct one) == 17);
CHECK(one_offset, OFFSET(struct one, s) == 9);

#pragma pack()
struct none { char c; long l; };
CHECK(none_size, sizeof(struct none) == 16);

/* push twice with the same value, pop once: still packed. */
#pragma pack(push, 1)
#pragma pack(push, 1)
#pragma pack(pop)
struct still { char c; long l; };
CHECK(still_size, sizeof(struct still) == 9);
#pragma pack(pop)
struct again { char c; long l; };
CHECK(again_size, sizeof(struct again) == 16);

/* pop to a named entry drops the ones above it. */
#pragma pack(push, 8)
#pragma pack(push, a, 4)
#pragma pack(push, 2)
struct inner { char c; long l; };
CHECK(inner_size, sizeof(struct inner) == 10);
#pragma pack(pop, a)
struct outer { char c; long l; };
CHECK(outer_size, sizeof(struct outer) == 16);
#pragma pack(push, 4)
struct four { char c; long l; };
CHECK(four_size, sizeof(struct four) == 12);
#pragma pack(pop)
#pragma pack(pop)

/* A limit in force stays after a malformed pragma; junk still applies. */
#pragma pack(2) junk
#pragma pack(3)
struct junk { char c; long l; };
CHECK(junk_size, sizeof(struct junk) == 10);
