/* EXIT: 1
   RUN: zorb -E -P %s */
#if
#endif
#if (1
#endif
#if 1)
#endif
#if 1 2
#endif
#if 1 (
#endif
#if * 1
#endif
#if 1 +
#endif
#if ()
#endif
#if 1 / 0
#endif
#if 1 ? 2
#endif
#if 1 : 2
#endif
#if 1.0
#endif
#if 1lL
#endif
#if 0x
#endif
#if "s"
#endif
#if @
#endif
#if 1 = 1
#endif
#if defined
#endif
#if defined(X
#endif
#if 'ab' == 0x6162
/* Kept when 'ab' packs its first character into the higher byte: 0x61 * 256 + 0x62 = 0x6162. */
multi
#endif
#if ''
#endif
