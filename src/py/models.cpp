// The table of soil models, by soil type.
#include "py/models.hpp"

#include <array>

namespace tolven {

// The table holds pointers to the seven model objects, so the reference returned is to one of
// them.
const SoilModel& ModelOf(SoilType type) {
  static constexpr std::array<const SoilModel*, 7> kModels = {&kSoftClayModel,
                                                              &kStiffClayWithFreeWaterModel,
                                                              &kStiffClayWithoutFreeWaterModel,
                                                              &kSandModel,
                                                              &kSiltModel,
                                                              &kRockModel,
                                                              &kWeakRockModel};
  // The enum's value minus one is the index, so type value 1 gives the first entry and 7 the last.
  const SoilModel& model = *kModels[static_cast<std::size_t>(type) - 1];
  return model;
}

}  // namespace tolven
