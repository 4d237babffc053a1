/* high/high.h: the top folder of the layers check's fixture. */
int high_service(int x);
int high_known(int x);
