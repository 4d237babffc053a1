/* Supplies a structure and a typedef that come from an include. */
struct from_header { long v; };
typedef int header_int;
