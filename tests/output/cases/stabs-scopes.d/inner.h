/* Innermost header of a nested include, holding one small structure. */
struct inner_t { int i; };
