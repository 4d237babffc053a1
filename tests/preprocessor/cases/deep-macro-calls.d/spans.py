# Lines of nested macro calls whose arguments hold spans of parentheses of
# 64 tokens and more, which one argument read takes whole and the reads of
# the inner calls step over: commas inside, a macro disabled inside its own
# expansion, ## and #, two arguments, calls read across the end of an
# expansion, spans in a macro's own expansion and in a substituted argument.
span = '(' + ', '.join('a%d' % i for i in range(40)) + ')'
lines = [
  '#define f(x) x',
  '#define g(x, y) [x | y]',
  '#define h(x) #x',
  '#define cat(a, b) a ## b',
  '#define q(x) f((x, q, q(1), ' + ', '.join(['b'] * 40) + '))',
  '#define p(a) f((a ## 1, ' + ', '.join(['c'] * 40) + '))',
  '#define e(x) f(x)',
  '#define a3 three',
  '#define id(x) x',
  '#define big ' + 'f(' * 12 + span + ')' * 12,
  '#define deep(x) ' + 'f(' * 12 + 'x' + ')' * 12,
  '1: ' + 'f(' * 30 + span + ')' * 30,
  '2: ' + 'f(g(' + span + ', ' + span + '))',
  '3: ' + 'f(' * 5 + 'g(f(' + span + '), (' + span + ', ' + span + '))' + ')' * 5,
  '4: ' + 'h(' + 'f(' * 5 + span + ')' * 5 + ')',
  '5: ' + 'f(f(q(' + span + ')))',
  '6: ' + 'f(f(p(x)))',
  '7: ' + 'e(' * 20 + '(a3, ' + span + ', id(a3))' + ')' * 20,
  '8: ' + 'f(cat(x, y) ' + 'f(' * 3 + span + ')' * 3 + ')',
  '9: ' + 'g(' + 'f(' * 10 + span + ')' * 10 + ', ' + 'id(' * 10 + span + ')' * 10 + ')',
  '10: ' + 'f(' * 10 + 'f' + ')' * 10 + ' ' + span,
  '12: f(big) big ' + 'f(' * 3 + 'big' + ')' * 3,
  '13: ' + 'deep(' * 3 + span + ')' * 3,
  '14: ' + 'f(' * 3 + 'deep(' + span + ') deep' + ')' * 3 + '(' + span + ')',
  '11: ' + 'f(' * 4 + 'id(' + span + ' id) ' + span + ')' * 4,
]
print('\n'.join(lines))
