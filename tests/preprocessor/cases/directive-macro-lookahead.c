/* In a directive, a function-like macro name not followed by '(' ends
   at the end of the line: the search for the parenthesis does not take
   the next line into the directive.
   RUN: zorb -E -P %s */
#define y()
#if y
int not_taken;
#else
int else_taken;
#endif
#if y + 1
int taken;
#endif
int after;
