# RUN: zorb -E -P %s
# An unmatched quote in assembler input is written as it was read.
        movb $'a, %al
        .ascii "abc
        .byte 'x', '
        .ascii "ok"
