/* RUN: zorb -E -P -trigraphs %s */
L\
x ab\
+c /\
* c */ d .\
5 e.\
.\
.
__LINE__
L??/
z ??/

%:??/
%??/
:
__LINE__
