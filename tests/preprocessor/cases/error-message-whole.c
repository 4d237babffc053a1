/* The message of #error and #warning is written whole; a diagnostic of
   the lexer on that line follows on its own line.
   EXIT: 1
   RUN: zorb -E -P %s */
#error I can't understand.
#warning don't "stop
int after;
