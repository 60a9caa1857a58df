// The soil type codes of the soil layers as the earth pressure takes them.
#pragma once

#include <cstdint>

namespace tolven {

// Soil type codes: 1 soft clay, 2 and 3 stiff clay, 4 sand, 5 silt, 6 rock,
// 7 weak rock. The earth pressure takes the code as given: a code of 4 or
// more (sand, silt, rock and any code above) is drained.
inline bool IsDrainedSoil(std::int32_t code) { return code >= 4; }
// Rock and weak rock carry no optional earth pressure coefficient.
inline bool IsRockSoil(std::int32_t code) { return code == 6 || code == 7; }
inline bool IsSoftClay(std::int32_t code) { return code == 1; }

}  // namespace tolven
