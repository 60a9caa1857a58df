// tolven convert: an input data file into the JSON form of the input model,
// or back.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tolven/input_model.hpp"

namespace tolven::host {

// Runs "tolven convert INPUT [-o OUTPUT]" (args after "convert"); returns
// the exit status.
int Convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The lines that say why a model could not be had, each starting with
// "SHOWN: " (an input data file's fault with its line).
std::string ReadingFaults(const std::string& shown, const InputReading& reading);
std::string ModelFaults(const std::string& shown, const std::vector<ModelFault>& faults);

}  // namespace tolven::host
