/* Addresses in initialisers: objects, offsets into arrays and records,
   functions, external objects, and string literals under shared "LC"
   labels (an equal string gets the same label; read-only data goes to the
   text section).
   RUN: zorb -S %s -o - ASM-OUT */
long g = 5;
long arr[4];
struct rec { long a, b; } rec;
extern long ext;
long f(long);
long *pg = &g;
long *parr = &arr[2];
long *pend = arr + 4;
long *pfield = &rec.b;
long *pext = &ext;
long (*pf)(long) = f;
char *ps = "text";
char *ps3 = "text" + 3;
const char *const ro = "text";
long diff = (char *) &arr[3] - (char *) &arr[1];
char *table[] = {"one", "two", "one"};
