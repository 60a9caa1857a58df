/* A Windows host of the engine for the tests: loads tolven.dll, checks that
   modes other than 2 do nothing, then runs the analysis of every folder
   given. Each folder holds an input data file input.dat; the host makes it
   the working directory, writes NAMES.dat there and calls ITOLVEN(2), as a
   Windows front end does. Prints one line per folder: the value ITOLVEN
   returned, a blank and the folder.

   Usage: dll_host DLL FOLDER...
   Exit status: 0 when every call was made, 1 otherwise. */
#include <stdint.h>
#include <stdio.h>
#include <windows.h>

typedef int32_t(__stdcall *ItolvenFunction)(int32_t mode);

static int WriteNames(void) {
  FILE *names = fopen("NAMES.dat", "w");
  if (names == NULL) return 0;
  fputs("1.0.0\n\n\n0\ninput.dat\noutput.out\nplot.plot\nmonitor.iter\ncurves.pycurves\npressure.pressure\n",
        names);
  return fclose(names) == 0;
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: dll_host DLL FOLDER...\n");
    return 1;
  }
  HMODULE dll = LoadLibraryA(argv[1]);
  if (dll == NULL) {
    fprintf(stderr, "dll_host: cannot load %s (error %lu)\n", argv[1], (unsigned long)GetLastError());
    return 1;
  }
  ItolvenFunction itolven = (ItolvenFunction)(void (*)(void))GetProcAddress(dll, "ITOLVEN");
  if (itolven == NULL) {
    fprintf(stderr, "dll_host: %s does not export ITOLVEN\n", argv[1]);
    return 1;
  }
  if (itolven(0) != 1 || itolven(1) != 1) {
    fprintf(stderr, "dll_host: ITOLVEN(0) and ITOLVEN(1) must return 1\n");
    return 1;
  }
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    if (!SetCurrentDirectoryA(argv[i]) || !WriteNames()) {
      fprintf(stderr, "dll_host: cannot prepare %s\n", argv[i]);
      status = 1;
      continue;
    }
    printf("%d %s\n", (int)itolven(2), argv[i]);
    fflush(stdout);
  }
  FreeLibrary(dll);
  return status;
}
