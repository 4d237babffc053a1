/*
 * The guard closes before the skipped group, so it does not span the file.
 */
#ifndef GUARD_A
#define GUARD_A
#endif
#if 0
	skipped plain tokens after the guard
#endif
