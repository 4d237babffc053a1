#ifndef G
#define G
#endif
