/* The warnings about how control leaves a function, one function per
   compilation (CASE selects it), at -O0 and -O2.  Only the warnings are
   kept: the rest of the compilation's messages do not matter here.
RUN: (zorb -S -Wreturn-type -DCASE=1 %s -o t.s 2>&1 || true) | grep -e "warning:" -e "In function"
RUN: (zorb -S -O2 -Wreturn-type -DCASE=1 %s -o t.s 2>&1 || true) | grep -e "warning:" -e "In function"
RUN: (zorb -S -Wreturn-type -DCASE=2 %s -o t.s 2>&1 || true) | grep -c "warning:" || true
RUN: (zorb -S -Wreturn-type -DCASE=3 %s -o t.s 2>&1 || true) | grep -e "warning:" -e "In function"
RUN: (zorb -S -O2 -Wreturn-type -DCASE=3 %s -o t.s 2>&1 || true) | grep -e "warning:" -e "In function"
RUN: (zorb -S -DCASE=4 %s -o t.s 2>&1 || true) | grep -c "warning:" || true
RUN: (zorb -S -Wmissing-noreturn -DCASE=5 %s -o t.s 2>&1 || true) | grep -e "warning:" -e "In function"
RUN: (zorb -S -Wmissing-noreturn -DCASE=6 %s -o t.s 2>&1 || true) | grep -c "warning:" || true
*/
void exit(int) __attribute__((noreturn));

#if CASE == 1
/* The end of the body is reached when x is 0. */
int last_statement_is_a_conditional_return(int x)
{
  if (x)
    return 1;
}
#elif CASE == 2
/* Every path returns a value: no warning. */
int every_path_returns(int x)
{
  if (x)
    return 1;
  return 2;
}
#elif CASE == 3
/* Declared noreturn, but returns when x is 0; never the return-type
   warning as well. */
int declared_noreturn(int x) __attribute__((noreturn));
int declared_noreturn(int x)
{
  if (x)
    exit(1);
}
#elif CASE == 4
/* Without -Wreturn-type the missing return is not reported. */
int quiet_without_the_option(int x)
{
  if (x)
    return 1;
}
#elif CASE == 5
/* Never returns but is not declared so. */
void endless(void)
{
  for (;;)
    ;
}
#elif CASE == 6
/* The hosted main is exempt. */
int main(void)
{
  for (;;)
    ;
}
#endif
