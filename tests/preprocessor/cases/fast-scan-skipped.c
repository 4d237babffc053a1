/* EXIT: 1
   RUN: zorb -E %s
   RUN: zorb -E -P -Wtrigraphs %s
   RUN: zorb -E -P -trigraphs -pedantic %s */
#define GUARDLESS 1
#if 0
plain line with words and numbers 1.5e+3 0x1f and operators + - * %% & | ^ ~ ! < > = , ; .
	tabbed	line with a splice in the middle of a word abc\
def and more
  word	then an unterminated char don't here
		x = a ??= b; trigraph in the middle of a skipped line
   ??=define NOT_A_DIRECTIVE_UNLESS_TRIGRAPHS 1
   %:define DIGRAPH_DIRECTIVE 1
	   line with form feed and vertical tab
name_then_splice_with_space	abc\ 
ghi
text L'x' and "a string" and '\'' in a skipped line
a line ending in a trigraph splice ??/
the next line
#else
active
#endif
#if 0
	tabbed $dollar and @at and `backquote`
#elif 1
second
#endif
#ifdef NOTHING
/* an unterminated comment in a skipped group, long enough to scan
#endif
more text inside it
