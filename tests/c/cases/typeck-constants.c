/* sizeof, the usual arithmetic conversions, the promotions and pointer
   differences of this data model as constant expressions that must be
   accepted (a false check is a negative array size).
RUN: zorb -fsyntax-only %s
*/
char c_char[sizeof (char) == 1 ? 1 : -1];
char c_short[sizeof (short) == 8 ? 1 : -1];
char c_int[sizeof (int) == 8 ? 1 : -1];
char c_long[sizeof (long) == 8 ? 1 : -1];
char c_llong[sizeof (long long) == 8 ? 1 : -1];
char c_float[sizeof (float) == 4 ? 1 : -1];
char c_double[sizeof (double) == 8 ? 1 : -1];
char c_ldouble[sizeof (long double) == 16 ? 1 : -1];
char c_pointer[sizeof (char *) == 8 ? 1 : -1];
char c_array[sizeof (int[3]) == 24 ? 1 : -1];
struct s { char c; int i; };
char c_struct[sizeof (struct s) == 16 ? 1 : -1];
union u { char c[9]; int i; };
char c_union[sizeof (union u) == 16 ? 1 : -1];
/* unsigned int with long is unsigned long: -1U is not below 0L. */
char c_uint_long[-1U < 0L ? -1 : 1];
/* long long with unsigned int is unsigned int. */
char c_llong_uint[-1LL < 0U ? -1 : 1];
/* int with long long is long long. */
char c_int_llong[-1 < 0LL ? 1 : -1];
/* unsigned short promotes to unsigned int, unsigned char to int. */
char c_ushort[(unsigned short) 1 - 2 > 0 ? 1 : -1];
char c_uchar[(unsigned char) 1 - 2 < 0 ? 1 : -1];
/* sizeof yields size_t, which is unsigned. */
char c_size_t[sizeof (int) - 9 > 0 ? 1 : -1];
/* A pointer difference is a ptrdiff_t of 8 bytes counted in elements. */
char c_ptrdiff[sizeof ((int *) 0 - (int *) 0) == 8 ? 1 : -1];
/* Comparisons and logical operators give int. */
char c_compare[sizeof (1.0 < 2.0) == sizeof (int) ? 1 : -1];
char c_cond[sizeof (0 ? 1 : 2.0) == sizeof (double) ? 1 : -1];
char c_shift[sizeof ((char) 1 << 2L) == sizeof (int) ? 1 : -1];
