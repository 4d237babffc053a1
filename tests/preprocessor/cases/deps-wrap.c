/* RUN: zorb -M %s */
#include "a_rather_long_header_name_one.h"
#include "a_rather_long_header_name_two.h"
#include "a_rather_long_header_name_three.h"
