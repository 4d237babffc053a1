# RUN: zorb -E -P %s
# a comment line
# 12
#define X 1
	mov X, %eax  # trailing
'unterminated
