/* mid/mid.h: the middle folder of the layers check's fixture. */
int mid_service(int x);
