/* A #pragma pack in a header: its warnings name the header's line, and
   its limit applies to the includer's structs until popped.
RUN: zorb -fsyntax-only %s
*/
int before;
#include "packed.h"
struct s { char c; long l; };
int check_packed[sizeof(struct s) == 10 ? 1 : -1];
#pragma pack(pop)
struct t { char c; long l; };
int check_natural[sizeof(struct t) == 16 ? 1 : -1];
