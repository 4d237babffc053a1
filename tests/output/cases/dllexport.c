/* dllexport: the exported variables are listed in the ".drectve"
   section at the end of the file, data exports marked ",data"; a common
   is exported too; an imported variable is not defined.
   RUN: zorb -S %s -o - ASM-OUT */
__declspec(dllexport) long shown = 3;
__declspec(dllexport) long shared_common;
__declspec(dllimport) long imported;
long plain = 1;
