// Field writers: build an echo line field by field with widths and digits
// chosen at run time. Each appends to the open line of the file; EndLine
// writes one blank and ends the line.
#pragma once

#include <cstdint>
#include <string_view>

#include "format/layout.hpp"

namespace tolven {

void PutReal(TextFile& file, int width, int digits, double value);
void PutInteger(TextFile& file, int width, std::int64_t value);
void PutBlanks(TextFile& file, int count);
void PutText(TextFile& file, std::string_view text, int length);
void EndLine(TextFile& file);

}  // namespace tolven
