/* RUN: zorb -E %s */
# 10 "other.c"
at_ten
# 20 "sys.h" 1 3
in_sys __FILE__ __LINE__
# 12 "other.c" 2
back
# 1 "x.h" 1 3 4
extern_c
