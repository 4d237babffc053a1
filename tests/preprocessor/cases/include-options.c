/* RUN: zorb -E -include first.h -include second.h -imacros mac.h %s
   Without any search directory, -include and -imacros still look in the
   working directory.
   RUN: zorb -E -P -nostdinc -include first.h -imacros mac.h %s */
main MAC
