/* Reals as 32-bit words, least significant first: float one word, double
   two, long double (80-bit extended in 16 bytes) four; complex values
   the real part then the imaginary part.
   RUN: zorb -S %s -o - ASM-OUT */
float f = -2.0f;
double d = 1.5;
long double ld = 3.0L;
double _Complex z = 1.0 + 2.0i;
float zero = 0.0f;
double negzero = -0.0;
