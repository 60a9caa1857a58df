// Compiled by the LayoutCheck tests with LAYOUT_CASE set: case 0 holds a
// well-formed layout and must compile; every other case holds a malformed
// one and must fail to compile, the compiler naming MalformedLayout.
#include "format/layout.hpp"

#if LAYOUT_CASE == 0
#define PROBE_LAYOUT "(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2,/,1P,E12.4,' it''s ',A)"
#elif LAYOUT_CASE == 1
#define PROBE_LAYOUT "(6X,I2,3(1X,F10.2,1X,F6.2)"  // unbalanced '('
#elif LAYOUT_CASE == 2
#define PROBE_LAYOUT "(5X,'NO CLOSING QUOTE)"
#elif LAYOUT_CASE == 3
#define PROBE_LAYOUT "(5X,I5,Q3)"  // unknown item
#elif LAYOUT_CASE == 4
#define PROBE_LAYOUT "(3P,E10.1)"  // scale factor leaves no room
#endif

const tolven::Layout& Probe() { return TOLVEN_LAYOUT(PROBE_LAYOUT); }
