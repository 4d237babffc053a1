/* RUN: zorb -E -P -Wundef %s */
#if FOO
#endif
#if 0 && BAR
#endif
#if 1 || BAZ
#endif
