/* RUN: zorb -E -P -pedantic %s */
#if 1 ? 2 : (1/0)
t1
#endif
#if 0 && (1/0)
#else
t2
#endif
#if -1 < 0u
#else
t3
#endif
#if -1 < 0
t4
#endif
#if 0x7fffffffffffffff + 1
t5
#endif
#if 18446744073709551615 == -1
t6
#endif
#if 0xffffffffffffffff > 0
t7
#endif
#if 18446744073709551616
#endif
#if 09 == 9
t8
#endif
#if (1 << 63) < 0
t9
#endif
#if (1 << 64) == 0 && (1u << 64) == 0 && (-1 >> 64) == -1 && (4 >> -1) == 8
t10
#endif
#if (-9223372036854775807 - 1) / -1 < 0
t11
#endif
#if 1LL
t12
#endif
#if 1, 2
t13
#endif
#if (0 ? 1 : 0 ? 2 : 3) == 3 && (1 ? 2 : 0 ? 3 : 4) == 2
t14
#endif
#if '\377' < 0 && L'\377' > 0
t15
#endif
#if defined X || !defined(Y) && defined ( Z ) == 0
t16
#endif
