/*
 * Emits its include level and file names once, behind a guard.
 */
#ifndef A_H
#define A_H
in_a __INCLUDE_LEVEL__ __FILE__ __BASE_FILE__
#endif
