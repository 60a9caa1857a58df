// Unit label sets of the report.
#include "model/labels.hpp"

namespace tolven {
namespace {

// Replaces exactly text.size() characters from pos, so the block keeps its 56 characters and the
// neighbouring fields are left as they were.
void Put(std::string& block, int pos, std::string_view text) { block.replace(pos, text.size(), text); }

}  // namespace

// Each branch writes the same eight fields at the offsets the UnitLabels accessors read, each text
// padded to its field's full width so nothing from an earlier set survives.
void SelectLabels(UnitLabels& labels, int selector) {
  std::string& b = labels.block;
  if (selector < 0) {
    Put(b, 0, "  M");
    Put(b, 3, "  KN");
    Put(b, 7, " M");
    Put(b, 9, " KN");
    Put(b, 32, "  M     ");
    Put(b, 40, " M      ");
    Put(b, 48, "MM");
    Put(b, 50, " KN");
  } else if (selector == 0) {
    Put(b, 0, "  L");
    Put(b, 3, "   F");
    Put(b, 7, " L");
    Put(b, 9, "  F");
    Put(b, 32, "  L     ");
    Put(b, 40, " L      ");
    Put(b, 48, " L");
    Put(b, 50, "  F");
  } else {
    Put(b, 0, " IN");
    Put(b, 3, " LBS");
    Put(b, 7, "IN");
    Put(b, 9, "LBS");
    Put(b, 32, " FT     ");
    Put(b, 40, "FT      ");
    Put(b, 48, "IN");
    Put(b, 50, "LBS");
  }
  // The fixed characters are written on every call.
  Put(b, 12, "/-**23  4RAD");
}

}  // namespace tolven
