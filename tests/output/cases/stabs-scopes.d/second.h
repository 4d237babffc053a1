/* Holds one typedef, included after the nested pair of headers. */
typedef long second_t;
