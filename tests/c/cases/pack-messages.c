/* Every #pragma pack warning, each at the line of the pragma; a malformed
   pragma changes nothing (here pack(4) x applies 4, the last pop falls
   back to it).
RUN: zorb -fsyntax-only %s
*/
int x =

  1;
#pragma pack(3)
#pragma pack(32)
#pragma pack(4294967300)
#pragma pack(18446744073709551620)
#pragma pack(2.0)
#pragma pack 4
#pragma pack(4 4)
#pragma pack(4) x
#pragma pack(pop)
#pragma pack(push)
#pragma pack(push, 4
#pragma pack(push, id 4)
#pragma pack(push, id, x)
#pragma pack(pop, id)
#pragma pack(pop 4)
#pragma pack(pop, 4)
#pragma pack(foo)
#pragma pack("s")
#pragma pack(push, b, 2)
#pragma pack(pop, c)
struct s { char c; long l; };
int check[sizeof(struct s) == 12 ? 1 : -1];
