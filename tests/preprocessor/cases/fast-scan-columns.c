/* RUN: zorb -E -P -Wcomment -Wtrigraphs %s
   RUN: zorb -E -Wcomment -Wtrigraphs -ftabstop=3 %s */
/*xxxxx	yyyyy	/* */	??= a5
/*xxxxxxxx	y	/* */	??= a8
/*xxxxxxxxxxx	yyyy	/* */	??= a11
/*xxxxxxxxxxxxxx		/* */	??= a14
/*xxxxxxxxxxxxxxxxx	yyy	/* */	??= a17
/*xxxxxxxxxxxxxxxxxxxx	yyyyyy	/* */	??= a20
/*xxxxxxxxxxxxxxxxxxxxxxx	yy	/* */	??= a23
/*xxxxxxxxxxxxxxxxxxxxxxxxxx	yyyyy	/* */	??= a26
/*xxxxxxxxxxxxxxxxxxxxxxxxxxxxx	y	/* */	??= a29
/*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx	yyyy	/* */	??= a32
/*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx		/* */	??= a35
	/* a comment over lines,	zzzzzz
wwwwww	*/	b6 ??( /*	/*	*/
	/* a comment over lines,	zzzzzzzzzzz
wwwwwwwwwww	*/	b11 ??( /*	/*	*/
	/* a comment over lines,	zzzzzzzzzzzzzzzz
wwwwwwwwwwwwwwww	*/	b16 ??( /*	/*	*/
	/* a comment over lines,	zzzzzzzzzzzzzzzzzzzzz
wwwwwwwwwwwwwwwwwwwww	*/	b21 ??( /*	/*	*/
	/* a comment over lines,	zzzzzzzzzzzzzzzzzzzzzzzzzz
wwwwwwwwwwwwwwwwwwwwwwwwww	*/	b26 ??( /*	/*	*/
/* a long comment with a splice between its star and slash, then tabs *\
/		c	??)
// a line comment with	tabs, long enough to be scanned in blocks	??/
	d	??!
