/* Strings as ".ascii" lines: quotes and backslashes escaped, other
   non-printing bytes in octal (bytes above 127 unsigned), and a new line
   after an escape that a digit follows.
   RUN: zorb -S %s -o - ASM-OUT */
char quoted[] = "say \"hi\" \\ now";
char control[] = "\001\t\n\0377";
unsigned char high[] = "\200\377x";
char digits[] = "\0071\0012";
char exact[3] = "abc";
char padded[8] = "ab";
char cut[2] = "abc";
