/* RUN: zorb -E -C %s */
a /* one
two
three */ b
c
