/* low/low.h: the bottom folder of the layers check's fixture. */
int low_service(int x);
int low_known(int x);
