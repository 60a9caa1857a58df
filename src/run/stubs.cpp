// Steps of the problem sequence that are not built yet.
#include "run/steps.hpp"

namespace tolven {


}  // namespace tolven
