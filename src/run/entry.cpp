// The exported entry point of the shared library.
#include <iostream>

#include "run/run.hpp"
#include "tolven/itolven.hpp"

extern "C" TOLVEN_EXPORT std::int32_t TOLVEN_STDCALL ITOLVEN(std::int32_t mode) {
  if (mode != 2) return 1;
  try {
    return static_cast<std::int32_t>(tolven::AnalyseFolder(std::filesystem::path(), std::cerr));
  } catch (const std::exception& e) {
    // Never let an exception cross the library boundary.
    std::cerr << " ERROR -- " << e.what() << '\n';
    return 3;
  }
}
