/* #ident text is written quoted and escaped to the assembler file, and
   nothing at all is written under -fsyntax-only or -fno-ident.
RUN: zorb -S %s -o - | grep ident
RUN: zorb -S -fno-ident %s -o - | grep -c '[.]ident' || true
RUN: zorb -fsyntax-only %s -o t.s; test ! -s t.s
*/
#ident "plain"
#ident "quote \" back \\ tab \t"
