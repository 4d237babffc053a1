/* EXIT: 1
   RUN: zorb -E -P %s
   RUN: zorb -E -P -trigraphs -Wtrigraphs -pedantic %s */
s10 = "wwwwwwwwww\"vvv";
s11 = "wwwwwwwwwww\"vvvv";
s12 = "wwwwwwwwwwww\"vvvvv";
s13 = "wwwwwwwwwwwww\"vvvvvv";
s14 = "wwwwwwwwwwwwww\"";
s15 = "wwwwwwwwwwwwwww\"v";
s16 = "wwwwwwwwwwwwwwww\"vv";
s17 = "wwwwwwwwwwwwwwwww\"vvv";
s18 = "wwwwwwwwwwwwwwwwww\"vvvv";
s19 = "wwwwwwwwwwwwwwwwwww\"vvvvv";
s20 = "wwwwwwwwwwwwwwwwwwww\"vvvvvv";
s21 = "wwwwwwwwwwwwwwwwwwwww\"";
s22 = "wwwwwwwwwwwwwwwwwwwwww\"v";
s23 = "wwwwwwwwwwwwwwwwwwwwwww\"vv";
s24 = "wwwwwwwwwwwwwwwwwwwwwwww\"vvv";
s25 = "wwwwwwwwwwwwwwwwwwwwwwwww\"vvvv";
s26 = "wwwwwwwwwwwwwwwwwwwwwwwwww\"vvvvv";
s27 = "wwwwwwwwwwwwwwwwwwwwwwwwwww\"vvvvvv";
s28 = "wwwwwwwwwwwwwwwwwwwwwwwwwwww\"";
s29 = "wwwwwwwwwwwwwwwwwwwwwwwwwwwww\"v";
s30 = "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww\"vv";
s31 = "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\"vvv";
s32 = "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\"vvvv";
s33 = "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\"vvvvv";
s34 = "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\"vvvvvv";
s35 = "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\"";
t10 = "uuuuuuuuuu\\" "qqqqqqqqqq\\\\";
t12 = "uuuuuuuuuuuu\\" "qqqqqqqqqqqq\\\\";
t14 = "uuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqq\\\\";
t16 = "uuuuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqqqq\\\\";
t18 = "uuuuuuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqqqqqq\\\\";
t20 = "uuuuuuuuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqqqqqqqq\\\\";
t22 = "uuuuuuuuuuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqqqqqqqqqq\\\\";
t24 = "uuuuuuuuuuuuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqqqqqqqqqqqq\\\\";
t26 = "uuuuuuuuuuuuuuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqqqqqqqqqqqqqq\\\\";
t28 = "uuuuuuuuuuuuuuuuuuuuuuuuuuuu\\" "qqqqqqqqqqqqqqqqqqqqqqqqqqqq\\\\";
u10 = "pppppppppp\
oooooooooo";
u14 = "pppppppppppppp\
oooooooooooooo";
u18 = "pppppppppppppppppp\
oooooooooooooooooo";
u22 = "pppppppppppppppppppppp\
oooooooooooooooooooooo";
u26 = "pppppppppppppppppppppppppp\
oooooooooooooooooooooooooo";
v = "a long string with a trigraph ??/" and ??= and ??' and ??! inside it";
w = L"a long wide string, with \"escapes\" and 'quotes' <angles>";
x = '\''; y = L'"'; z = 'longer than sixteen bytes of char constant';
m = "a multi-line string, long enough
to be scanned	in runs";
	n = "an unterminated string, long enough to be scanned in runs
o = 'an unterminated character constant, long enough
