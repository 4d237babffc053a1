/* Two input files compiled by one process with -g: each starts its stabs
   afresh (the first file's source-file frame is released, no leak under
   the sanitizer build) and both get their file-start records.
RUN: cp %s second.c && zorb -g -S %s second.c && grep -c "^\s\.stabs\s\"" stabs-two-inputs.s second.s
*/
struct pair { long a, b; };
struct pair p;
