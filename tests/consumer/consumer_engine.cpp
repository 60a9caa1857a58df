// Runs the analysis described by NAMES.dat in the working directory through
// the shared library, as a host does; exits with the value ITOLVEN returned.
#include <tolven/itolven.hpp>

int main() { return static_cast<int>(ITOLVEN(2)); }
