/* RUN: zorb -E -P %s
   RUN: zorb -E -P -ansi %s */
%: define S(x) %:x
<: :> <% %> %:%: S(a)
