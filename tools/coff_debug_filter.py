"""The COFF debugging pieces that llvm-mc does not know, taken out of
assembler text before llvm-mc checks it: in ".def" records the ".val",
".size", ".dim", ".tag" and ".line" pieces, the whole end-of-function
record (storage class -1, which llvm-mc refuses as out of range), and the
".ln" line records; and the stabs directives (".stabs", ".stabn",
".stabd"), which llvm-mc refuses for this object format; the labels the
stabs refer to stay.  Everything else is checked as written (README: what
the system does not do), except that spell_short_x87_integers writes out
the size suffix of x87 integer instructions on 16-bit operands: zorb
leaves it off, as its assembler reads a suffixless one as 16 bits, and
llvm-mc refuses that as ambiguous."""
import re

_STAB = re.compile(r"\t\.stab[snd][ \t]")
_PIECE = re.compile(r"\t\.(?:val|size|dim|tag|line)\t[^;\n]*;")
_SHORT_X87 = re.compile(r"^\t(fi(?:ld|stp?|add|subr?|mul|divr?|comp?))\t(?![^\n]*PTR)", re.M)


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


def spell_short_x87_integers(text):
    return _SHORT_X87.sub(r"\t\1s\t", text)
