/* Section and asm names that cannot be written into the assembler text,
   and a section shared by a writable and a read-only variable, are
   errors; a static weak declaration is an error; the address of an
   imported variable is no link-time constant.
   RUN: printf 'int v __attribute__((section("x\\ny"))) = 1;\n' > a.c; zorb -S a.c -o a.s EXIT: 1
   RUN: printf 'int v asm("a\\"b") = 1;\n' > b.c; zorb -S b.c -o b.s EXIT: 1
   RUN: printf 'int a __attribute__((section("s"))) = 1;\nconst int b __attribute__((section("s"))) = 2;\n' > c.c; zorb -S c.c -o c.s EXIT: 1
   RUN: printf 'static int w __attribute__((weak));\n' > d.c; zorb -S d.c -o d.s EXIT: 1
   RUN: printf 'int n asm("eax") = 1;\n' > e.c; zorb -S e.c -o e.s EXIT: 1
   RUN: printf '__declspec(dllimport) long i;\nlong *p = &i;\n' > f.c; zorb -S f.c -o f.s EXIT: 1 */
