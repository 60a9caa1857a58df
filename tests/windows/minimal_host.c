/* A minimal Windows host of the engine: writes NAMES.dat for the input data
   file wall.dat in the working directory, loads tolven.dll and calls
   ITOLVEN(2); the report is then in wall.out. Exit status: the value
   ITOLVEN returned, or 1 when the DLL could not be used.
   Build: i686-w64-mingw32-gcc -o host.exe minimal_host.c (or x86_64-...). */
#include <stdint.h>
#include <stdio.h>
#include <windows.h>

/* int32_t ITOLVEN(int32_t mode), standard calling convention on 32-bit
   Windows (the callee removes the argument). */
typedef int32_t(__stdcall *ItolvenFunction)(int32_t mode);

int main(void) {
  FILE *names = fopen("NAMES.dat", "w");
  if (names == NULL) return 1;
  fputs("1.0.0\n"          /* version text, shown in the report banner */
        "\n"               /* reserved */
        "\n"               /* reserved */
        "0\n"              /* reserved integer */
        "wall.dat\n"       /* input data file */
        "wall.out\n"       /* output report */
        "wall.plot\n"      /* plot output file */
        "wall.iter\n"      /* iteration monitoring file */
        "wall.pycurves\n"  /* generated p-y curve file */
        "wall.pressure\n", /* pressure distribution file */
        names);
  if (fclose(names) != 0) return 1;

  HMODULE dll = LoadLibraryA("tolven.dll");
  if (dll == NULL) return 1;
  ItolvenFunction itolven = (ItolvenFunction)(void (*)(void))GetProcAddress(dll, "ITOLVEN");
  if (itolven == NULL) return 1;
  int32_t status = itolven(2); /* 0 done, 2 NAMES.dat or a file unusable, 3 stopped */
  printf("ITOLVEN returned %d\n", (int)status);
  FreeLibrary(dll);
  return (int)status;
}
