#ifndef GUARD_B
#define GUARD_B
#if 0
	skipped plain tokens inside the guard
 don't
#endif
#endif
