/* RUN: zorb -E -P -C %s
   RUN: zorb -E -P -ansi %s */
x/**/y // line comment
/* multi
   line */ z
