/* RUN: zorb -E -P -pedantic -Wcomment %s */
#define V(...) __VA_ARGS__
#define N(a...) a
__VA_ARGS__
a = "multi
line";
x \  
y
/* nested /* comment */
$dollar
last line without newline