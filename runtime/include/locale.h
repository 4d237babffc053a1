/* locale.h: only the "C" locale exists. */
#ifndef _LOCALE_H
#define _LOCALE_H
#ifndef NULL
/* Declares the calls that select and describe a locale, with the categories they take and the
   record of number and money formatting that localeconv points to. */
#define NULL ((void *) 0)
#endif
#define LC_CTYPE 0
#define LC_NUMERIC 1
#define LC_TIME 2
#define LC_COLLATE 3
#define LC_MONETARY 4
#define LC_ALL 6
/* The strings and the small numbers belong to the library; callers read them and must not modify
   or free them. */
struct lconv {
  char *decimal_point, *thousands_sep, *grouping, *int_curr_symbol, *currency_symbol;
  char *mon_decimal_point, *mon_thousands_sep, *mon_grouping, *positive_sign, *negative_sign;
  char int_frac_digits, frac_digits, p_cs_precedes, p_sep_by_space, n_cs_precedes;
  char n_sep_by_space, p_sign_posn, n_sign_posn;
};
/* A null locale only queries the current setting, while an empty string asks for the environment's
   choice. */
char *setlocale(int category, const char *locale);
struct lconv *localeconv(void);
#endif
