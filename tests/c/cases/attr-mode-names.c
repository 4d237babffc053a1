/* Names of the mode attribute: with and without the surrounding
   underscores, the word names, and names that are no mode or a mode with
   no type.  The errors end the compilation; the name is not copied, so an
   ending leaves nothing behind (found by the fuzz target of -fsyntax-only:
   a name longer than fifteen bytes was a heap copy still alive at the
   exit).
   RUN: zorb -fsyntax-only %s
   RUN: printf 'typedef int t __attribute__((mode(__unknown_mode_name_over_sixteen__)));\n' > t.c; zorb -fsyntax-only t.c EXIT: 1
   RUN: printf 'typedef int t __attribute__((mode(____)));\n' > t.c; zorb -fsyntax-only t.c EXIT: 1
   RUN: printf 'typedef int t __attribute__((mode(_____)));\n' > t.c; zorb -fsyntax-only t.c EXIT: 1
   RUN: printf 'typedef int t __attribute__((mode(__QI)));\n' > t.c; zorb -fsyntax-only t.c EXIT: 1
   RUN: printf 'typedef int t __attribute__((mode(QImode)));\n' > t.c; zorb -fsyntax-only t.c EXIT: 1
   RUN: printf 'typedef int t __attribute__((mode(VOID)));\n' > t.c; zorb -fsyntax-only t.c EXIT: 1
   RUN: printf 'typedef int t __attribute__((mode(__BLK__)));\n' > t.c; zorb -fsyntax-only t.c EXIT: 1 */
#define CHECK(name, cond) int name[(cond) ? 1 : -1]
typedef int q __attribute__((mode(QI)));
typedef int q2 __attribute__((mode(__QI__)));
typedef int b __attribute__((mode(byte)));
typedef int w __attribute__((mode(__word__)));
typedef int p __attribute__((mode(pointer)));
typedef int v __attribute__((mode(__V4HI__)));
typedef float f __attribute__((mode(DF)));
CHECK(q_size, sizeof(q) == 1);
CHECK(q2_size, sizeof(q2) == 1);
CHECK(b_size, sizeof(b) == 1);
CHECK(w_size, sizeof(w) == 8);
CHECK(p_size, sizeof(p) == 8);
CHECK(f_size, sizeof(f) == 8);
CHECK(f_floating, (f) 0.5 != 0);
