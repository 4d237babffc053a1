/* RUN: zorb -E -include first.h -include second.h -imacros mac.h %s */
main MAC
