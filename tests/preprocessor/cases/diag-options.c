/* EXIT: 1
   RUN: zorb -E -P -fno-show-column %s
   RUN: zorb -E -P -w %s
   RUN: zorb -E -P -Werror %s
   RUN: zorb -E -P -pedantic-errors %s
   RUN: zorb -E -P -pedantic %s */
#define X 1
#define X 2
	#warning tabbed
#if 1LL
#endif
#else
