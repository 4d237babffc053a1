/* RUN: zorb -E -P -DX -DY=2 -D'Z=a b' -DE= -UY -DW=1 -A- -DV %s */
X Y Z E W V
