/* RUN: zorb -E -P %s */
#define cat(a,b) a##b
cat(+,-) cat(/,/)
