/* EXIT: 1
   RUN: zorb -E -P %s
   RUN: zorb -E -P -trigraphs -Wtrigraphs -pedantic %s
   RUN: printf '"a NUL after a backslash \\\0 in a long string" x ??=\n' > nul.c && zorb -E -P -Wtrigraphs nul.c EXIT: 0
   RUN: printf 'x = "a long string whose last byte is a backslash \\' > end.c && zorb -E -P end.c */
a9 = "aaaaaaaaa\\\"bbb" ??= "\"";
a10 = "aaaaaaaaaa\\\"bbb" ??= "\"";
a11 = "aaaaaaaaaaa\\\"bbb" ??= "\"";
a12 = "aaaaaaaaaaaa\\\"bbb" ??= "\"";
a13 = "aaaaaaaaaaaaa\\\"bbb" ??= "\"";
a14 = "aaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a15 = "aaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a16 = "aaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a17 = "aaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a18 = "aaaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a19 = "aaaaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a20 = "aaaaaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a21 = "aaaaaaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a22 = "aaaaaaaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a23 = "aaaaaaaaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
a24 = "aaaaaaaaaaaaaaaaaaaaaaaa\\\"bbb" ??= "\"";
b9 = 'ccccccccc\'' "it's" '"' "\'" L"wwwwwwwww\"";
b12 = 'cccccccccccc\'' "it's" '"' "\'" L"wwwwwwwwwwww\"";
b15 = 'ccccccccccccccc\'' "it's" '"' "\'" L"wwwwwwwwwwwwwww\"";
b18 = 'cccccccccccccccccc\'' "it's" '"' "\'" L"wwwwwwwwwwwwwwwwww\"";
b21 = 'ccccccccccccccccccccc\'' "it's" '"' "\'" L"wwwwwwwwwwwwwwwwwwwww\"";
b24 = 'cccccccccccccccccccccccc\'' "it's" '"' "\'" L"wwwwwwwwwwwwwwwwwwwwwwww\"";
c10 = "dddddddddd\\
continued by a splice";
d10 = "eeeeeeeeee\  
continued by a splice after blanks" ??=;
c14 = "dddddddddddddd\\
continued by a splice";
d14 = "eeeeeeeeeeeeee\  
continued by a splice after blanks" ??=;
c18 = "dddddddddddddddddd\\
continued by a splice";
d18 = "eeeeeeeeeeeeeeeeee\  
continued by a splice after blanks" ??=;
e = "escaped trigraphs \?\?/ and \??/" and \??/ "after";
f = "escaped ends \\" "\\\\" "\\\"\\" "\"\"\"\"\"\"\"\"\"";
	g = "a tabbed\tstring with \"escapes\" and	tabs inside it"	??= h;
i = "a multi-line string with \"escapes\" \
and a splice, long enough
to go on" j;
#define S(x) #x
k9 = S("kkkkkkkkk\\" n "\\\\" m '\\' o "\\\"\\" p) "\\" q "r";
k14 = S("kkkkkkkkkkkkkk\\" n "\\\\" m '\\' o "\\\"\\" p) "\\" q "r";
k19 = S("kkkkkkkkkkkkkkkkkkk\\" n "\\\\" m '\\' o "\\\"\\" p) "\\" q "r";
k24 = S("kkkkkkkkkkkkkkkkkkkkkkkk\\" n "\\\\" m '\\' o "\\\"\\" p) "\\" q "r";
l = S('\'' "'" '"' "\"" L'\\' L"\\");
#include <missing\>.h>
the last line
