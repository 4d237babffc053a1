/* The universal-character-name errors of C99 character constants, in #if
   where the preprocessor evaluates them.
   RUN: zorb -std=c99 -E %s -o /dev/null
   EXIT: 1 */
#if L'\u12'
#endif
#if L'\u12x4'
#endif
#if L'\UFFFFFFFF'
#endif
#if L'\u00e9' == 0
#endif
