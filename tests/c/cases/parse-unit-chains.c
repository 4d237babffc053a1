/* Constant expressions whose operands climb the chains of one-symbol
   rules without an action (primary to full expression), from every kind
   of state below them: a declarator's bound, a cast's operand, a
   typedef name against an identifier in parentheses, both arms of a
   conditional, a call's argument, an initializer, a case label.  A wrong
   state after such a chain turns a size negative or the parse fails.
   RUN: zorb -fsyntax-only %s */
#define CHECK(name, cond) int name[(cond) ? 1 : -1]
typedef int T;
enum { one = 1, two = one + one, three = (two) | one };
CHECK(primary, one);
CHECK(paren, (one) == 1);
CHECK(unary, -(-one) == +1 && !0 && ~0 == -1);
CHECK(cast, (T) 3 == three && (long) (T) one == 1L);
CHECK(sizeof_type, sizeof(T) == sizeof((T) 0));
CHECK(sizeof_expr, sizeof one == sizeof(int));
CHECK(multiplicative, 2 * 3 / 2 % 4 == 3);
CHECK(additive, 1 + 2 - 4 == -1);
CHECK(shift, 1 << 3 >> 1 == 4);
CHECK(relational, (1 < 2) + (2 <= 2) + (3 > 2) + (3 >= 4) == 3);
CHECK(equality, (1 == 1) != (1 != 1));
CHECK(bitwise, (6 & 3) == 2 && (6 ^ 3) == 5 && (6 | 3) == 7);
CHECK(logical, (one && two) && (0 || three));
CHECK(conditional, (one ? two : three) == 2 && (0 ? one : (T) three) == 3);
CHECK(nested, ((((one)))) + (((T) (two))) == three);
CHECK(mixed, one + two * three - (T) ~one / two == 7 + 1);
int f(int, int);
int g(void) { T x = (T) one, y = (x); return f((x), (T) y) + sizeof (x); }
int h(int v)
{
  switch (v) {
  case one: return (two);
  case (T) two + one: return three ? (v) : (T) v;
  default: return v, (v);
  }
}
int table[] = { one, (two), (T) three, sizeof (T), -one, one ? two : three };
CHECK(table_size, sizeof table / sizeof table[0] == 6);
