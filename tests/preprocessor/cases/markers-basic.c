/* RUN: zorb -E %s */
a


b








c
