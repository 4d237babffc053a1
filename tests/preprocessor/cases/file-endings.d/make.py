#!/usr/bin/env python3
"""Writes one input per (size, ending): filler lines, then ENDING as the
file's last bytes, with no newline after it.  The sizes are a whole number
of pages, one byte more, and a size under the read-or-map bound, so that
the end of the text falls at a page end, just after one and in a file read
into memory.  Prints the file names, one a line."""
import sys

ENDINGS = [
    ("plain", "int last"),
    ("string", 'x = "an unterminated string'),
    ("char", "x = 'c"),
    ("comment", "/* an unterminated comment"),
    ("line-comment", "// a line comment"),
    ("backslash", "z = b \\"),
    ("trigraph", "y = a ??/"),
    ("splice", "w = c \\\n"),
    ("skipped-quote", "#if 0\nskipped \"quote"),
    ("skipped-comment", "#if 0\nskipped /* an unterminated comment"),
    ("skipped-plain", "#if 0\nskipped words"),
    ("skipped-blanks", "#if 0\nskipped words \t "),
    ("long-string", 's = "' + "long \\\\ \\\" text " * 400),
]
SIZES = [40960, 40961, 8192]


def filler(size, tail):
    lines, n = [], 0
    used = len(tail)
    while True:
        line = "int filler_%d;\n" % n
        if used + len(line) > size - 20:
            break
        lines.append(line)
        used += len(line)
        n += 1
    # A comment pads to the exact size.
    pad = size - used - len("/**/\n")
    lines.append("/*" + "-" * pad + "*/\n")
    text = "".join(lines) + tail
    assert len(text) == size, (len(text), size)
    return text


for name, tail in ENDINGS:
    for size in SIZES:
        if len(tail) + 40 > size:
            continue
        path = "%s-%d.c" % (name, size)
        with open(path, "w", newline="") as f:
            f.write(filler(size, tail))
        print(path)
