/* math.h: the double functions of C90. */
#ifndef _MATH_H
#define _MATH_H
/* Declares the floating-point functions, which take and return double. HUGE_VAL reads this object,
   so in C it cannot appear in a static initializer or in an #if. */
extern const double __huge_val;
#define HUGE_VAL __huge_val
double acos(double x);
double asin(double x);
double atan(double x);
double atan2(double y, double x);
double cos(double x);
double sin(double x);
double tan(double x);
double cosh(double x);
double sinh(double x);
double tanh(double x);
double exp(double x);
/* Splits x into a fraction in [0.5, 1) and a power of two: 8.0 gives 0.5 with exponent 4. */
double frexp(double x, int *exponent);
double ldexp(double x, int exponent);
double log(double x);
double log10(double x);
double modf(double x, double *integral);
double pow(double x, double y);
double sqrt(double x);
double ceil(double x);
double fabs(double x);
double floor(double x);
/* The result keeps the sign of x, so fmod(-7, 3) is -1. */
double fmod(double x, double y);
#endif
