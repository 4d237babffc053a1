#!/usr/bin/env python3
"""Writes inputs with string literals of a few thousand bytes: whole
ones, ones broken by a splice, a trigraph, a newline or a NUL after
thousands of bytes or near their start, wide ones, ones passed through
macros, pasted, stringified, in a directive, in _Pragma and in a header
read twice.  Prints the file names, one a line."""


def text(n):
    """N bytes of literal text with escapes in it."""
    unit = 'long \\\\ \\" text '
    s = (unit * (n // len(unit) + 1))[:n]
    # No backslash or blank at the end: what follows is not escaped or spliced.
    while s[-1] in "\\ ":
        s = s[:-1]
    return s + "x" * (n - len(s))


X = text(5000)
CASES = [
    ("whole", 'const char *s = "%s";\nint after;\n' % X),
    ("at-bound", 's1 = "%s";\ns2 = "%s";\n' % (text(4095), text(4096))),
    ("splice-late", 's = "%s\\\ntail";\n' % X),
    ("splice-early", 's = "ab\\\n%s";\n' % X),
    ("splice-blanks", 's = "%s\\  \ntail";\n' % X),
    ("trigraph-late", 's = "%s??/"more??!";\n' % X),
    ("crlf", 's = "%s\r\nmore";\nnext;\n' % X),
    ("lone-cr", 's = "%s\rmore";\nnext;\n' % X),
    ("nul", 's = "%s\0more";\n' % X),
    ("wide", 'w = L"%s";\n' % X),
    ("char", "c = '%s';\n" % X),
    ("macros", '#define S(x) #x\n#define I(x) x\n#define P(a, b) a ## b\n'
               'S("%s") I("%s") P(L, "%s")\n' % (X, X, X)),
    ("directive", '#define LONG "%s"\nLONG LONG\n#line 7 "%s"\n__LINE__\n' % (X, X[:100])),
    ("pragma", '_Pragma("omp %s") after\n' % X.replace('\\', '').replace('"', '')),
    ("header", '#include "h.h"\n#include "h.h"\nint after;\n'),
]

with open("h.h", "w") as f:
    f.write('#pragma once\nconst char *h = "%s";\n' % X)
for name, body in CASES:
    path = name + ".c"
    with open(path, "w", newline="") as f:
        f.write(body)
    print(path)
