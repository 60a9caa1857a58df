// The unit label block: the unit texts that every report heading takes.
#pragma once

#include <string>
#include <string_view>

namespace tolven {

// 56 characters; fields by position as the report headings use them.
struct UnitLabels {
  std::string block = std::string(56, ' ');

  std::string_view Field(int pos, int len) const { return std::string_view(block).substr(pos, len); }
  std::string_view length() const { return Field(0, 3); }        // " IN"
  std::string_view force() const { return Field(3, 4); }         // " LBS"
  std::string_view short_length() const { return Field(7, 2); }  // "IN"
  std::string_view short_force() const { return Field(9, 3); }   // "LBS"
  std::string_view slash() const { return Field(12, 1); }
  std::string_view dash() const { return Field(13, 1); }
  std::string_view power() const { return Field(14, 2); }  // "**"
  std::string_view two() const { return Field(16, 1); }
  std::string_view three() const { return Field(17, 1); }
  std::string_view four() const { return Field(20, 1); }
  std::string_view radian() const { return Field(21, 3); }
  std::string_view depth() const { return Field(32, 8); }        // " FT" + 5 blanks
  std::string_view short_depth() const { return Field(40, 8); }  // "FT" + 6 blanks
  std::string_view section_length() const { return Field(48, 2); }
  std::string_view section_force() const { return Field(50, 3); }
};

// Selector < 0: SI set; 0: generic set; > 0: English set.
void SelectLabels(UnitLabels& labels, int selector);

}  // namespace tolven
