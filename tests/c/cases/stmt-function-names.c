/* The variables behind __func__, __FUNCTION__ and __PRETTY_FUNCTION__
   hold the name of the function being defined, shared by its uses; a
   nested function has its own, and the enclosing one's is back after it.
   Joined literals have one terminator. Every array below must have a
   positive size.
RUN: zorb -fsyntax-only %s
*/
void f(void)
{
  char a[sizeof __func__ == 2 ? 1 : -1];
  char b[sizeof __FUNCTION__ == 2 ? 1 : -1];
  char c[sizeof __PRETTY_FUNCTION__ == 2 ? 1 : -1];
  void inner(void) { char d[sizeof __func__ == 6 ? 1 : -1]; }
  char e[sizeof __func__ == 2 ? 1 : -1];
}

int longer_name(int i)
{
  char a[sizeof __func__ == 12 ? 1 : -1];
  return i;
}

char joined[sizeof("ab" "cd" "e") == 6 ? 1 : -1];
char wide[sizeof(L"a" "b") == 3 ? 1 : -1];
