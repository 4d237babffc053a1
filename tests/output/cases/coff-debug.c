/* -gcoff writes COFF debugging records: tag records before the first use
   (members, .eos, a made-up tag for an anonymous structure), file-scope
   variables (scl 2 public, 3 static; an initialised one once), the
   function with its .bf/.ef brackets and the scl -1 record after the
   epilogue, locals at frame offsets, a nested block's .bb/.eb, array
   dimensions, bit-fields, pointer chains past six levels, label records
   and .ln lines relative to the function's first line.
RUN: zorb -gcoff -O0 -S %s -o t.s && grep -E "^\s\.(def|ln)" t.s
*/
struct s { long a; char b; };
struct { long u; } anon;
struct bits { long f : 3; long g : 5; } bf;
int x;
static int sx;
int y = 1;
struct s gs;
char *******deep;

int main(void)
{
  int i = 3;
  int a[2][3];
  char *p = 0;
  {
    int inner = i;
    a[1][2] = inner;
  }
  if (i == 4)
    goto out;
  i++;
 out:
  return a[1][2] + x + sx + y + (p != 0) + (int) gs.a + (int) anon.u + (int) bf.g + (deep != 0);
}
