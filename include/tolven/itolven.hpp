// The engine's exported entry point.
#pragma once

#include <cstdint>

// The standard calling convention of 32-bit Windows (the callee removes the
// argument); on other platforms the default convention.
#if defined(_WIN32) && !defined(_WIN64)
#define TOLVEN_STDCALL __stdcall
#else
#define TOLVEN_STDCALL
#endif

#if defined(_WIN32)
#define TOLVEN_EXPORT __declspec(dllexport)
#else
#define TOLVEN_EXPORT __attribute__((visibility("default")))
#endif

// Mode 2 runs the analysis described by NAMES.dat in the current directory
// and returns 0; 2 if NAMES.dat or a file of the run could not be used
// (message on the error stream, nothing analysed); 3 after a stop with a
// stop code. Any other mode returns 1 at once and touches no file.
extern "C" TOLVEN_EXPORT std::int32_t TOLVEN_STDCALL ITOLVEN(std::int32_t mode);
