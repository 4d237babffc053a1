/* RUN: zorb -E %s
   RUN: zorb -E -P -C -Wcomment -Wtrigraphs %s
   RUN: zorb -E -P -trigraphs -Wall %s */
a12 /*xxxxxxxxxxxx*/ b
a13 /*xxxxxxxxxxxxx*/ b
a14 /*xxxxxxxxxxxxxx*/ b
a15 /*xxxxxxxxxxxxxxx*/ b
a16 /*xxxxxxxxxxxxxxxx*/ b
a17 /*xxxxxxxxxxxxxxxxx*/ b
a18 /*xxxxxxxxxxxxxxxxxx*/ b
a19 /*xxxxxxxxxxxxxxxxxxx*/ b
a20 /*xxxxxxxxxxxxxxxxxxxx*/ b
a21 /*xxxxxxxxxxxxxxxxxxxxx*/ b
a22 /*xxxxxxxxxxxxxxxxxxxxxx*/ b
a23 /*xxxxxxxxxxxxxxxxxxxxxxx*/ b
a24 /*xxxxxxxxxxxxxxxxxxxxxxxx*/ b
a25 /*xxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a26 /*xxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a27 /*xxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a28 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a29 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a30 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a31 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a32 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a33 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a34 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a35 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a36 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a37 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a38 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
a39 /*xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx*/ b
c12 /*yyyyyyyyyyyy*\
/ d
c13 /*yyyyyyyyyyyyy*\
/ d
c14 /*yyyyyyyyyyyyyy*\
/ d
c15 /*yyyyyyyyyyyyyyy*\
/ d
c16 /*yyyyyyyyyyyyyyyy*\
/ d
c17 /*yyyyyyyyyyyyyyyyy*\
/ d
c18 /*yyyyyyyyyyyyyyyyyy*\
/ d
c19 /*yyyyyyyyyyyyyyyyyyy*\
/ d
c20 /*yyyyyyyyyyyyyyyyyyyy*\
/ d
c21 /*yyyyyyyyyyyyyyyyyyyyy*\
/ d
c22 /*yyyyyyyyyyyyyyyyyyyyyy*\
/ d
c23 /*yyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c24 /*yyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c25 /*yyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c26 /*yyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c27 /*yyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c28 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c29 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c30 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c31 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c32 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c33 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c34 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
c35 /*yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy*\
/ d
e12 /*zzzzzzzzzzzz??/
*/ f
e15 /*zzzzzzzzzzzzzzz??/
*/ f
e18 /*zzzzzzzzzzzzzzzzzz??/
*/ f
e21 /*zzzzzzzzzzzzzzzzzzzzz??/
*/ f
e24 /*zzzzzzzzzzzzzzzzzzzzzzzz??/
*/ f
e27 /*zzzzzzzzzzzzzzzzzzzzzzzzzzz??/
*/ f
e30 /*zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz??/
*/ f
e33 /*zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz??/
*/ f
/* a long comment with	tabs	inside and a nested /* opener, then more text */		g ??= h
/* tabs	and a splice *\  
/	i ??( j
k // a line comment longer than sixteen bytes ??/
   continued by a trigraph splice
l // another long line comment \
   continued by a backslash
m /* question marks ?? ?! ??? and backslashes \ \\ in a comment */ n
o /* carriage
returnsand newlines
*/ p
	q /* a comment whose end is the last thing on the line, long enough */
		r	??)
s /* ends right at the end of the file without a newline, long enough */