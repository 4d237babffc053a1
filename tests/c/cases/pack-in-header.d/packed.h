/* A header that packs what follows it. */

#pragma pack(push, 2)
#pragma pack(7)
