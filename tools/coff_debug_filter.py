"""The COFF debugging pieces that llvm-mc does not know, taken out of
assembler text before llvm-mc checks it: in ".def" records the ".val",
".size", ".dim", ".tag" and ".line" pieces, the whole end-of-function
record (storage class -1, which llvm-mc refuses as out of range), and the
".ln" line records; and the stabs directives (".stabs", ".stabn",
".stabd"), which llvm-mc refuses for this object format; the labels the
stabs refer to stay.  Everything else is checked as written (README: what
the system does not do)."""
import re

_STAB = re.compile(r"\t\.stab[snd][ \t]")
_PIECE = re.compile(r"\t\.(?:val|size|dim|tag|line)\t[^;\n]*;")


def strip_unknown_debug_directives(text):
    out = []
    for line in text.split("\n"):
        if line.startswith("\t.ln\t") or _STAB.match(line):
            continue
        if line.startswith("\t.def\t"):
            if "\t.scl\t-1;" in line:
                continue
            line = _PIECE.sub("", line)
        out.append(line)
    return "\n".join(out)
