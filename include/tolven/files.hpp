// Files a caller writes beside those of a run, as the run writes its own:
// never through a symbolic link.
#pragma once

#include <string>
#include <string_view>

namespace tolven {

// Whether the last part of the path is a symbolic link (or, on Windows, any
// other reparse point), whatever it points to.
bool IsSymbolicLink(const std::string& path);

// Creates or empties the file and writes the text into it, bytes unchanged;
// never through a symbolic link in the last part of the path. False when the
// text could not be written completely.
bool WriteWholeFile(const std::string& path, std::string_view text);

}  // namespace tolven
