// A file of the operating system used through its descriptor. The run's
// files are buffered by their writer and reader already; a C stream on top
// would add nothing but a lock that every thread of the process takes to open
// or close one (the list of open streams), which runs on several threads
// then wait for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tolven/files.hpp"

namespace tolven {

class OsFile {
 public:
  OsFile() = default;
  ~OsFile() { Close(); }
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  // Creates or empties the file for writing (text mode where the system
  // distinguishes it: line ends as the system writes them; `text` false:
  // bytes unchanged). Never through a symbolic link in the last part of the
  // path: a link there, to a file or nowhere, is a failure (a link in a
  // shared output folder must not make the run overwrite or create a file
  // elsewhere). False on failure.
  bool OpenForWriting(const std::string& path, bool text = true);
  // Opens the file for reading as it stands (bytes unchanged). False on failure.
  bool OpenForReading(const std::string& path);
  bool is_open() const { return descriptor_ >= 0; }

  // Writes all of the text; false when any of it could not be written.
  bool WriteAll(std::string_view text);
  // Reads up to `size` bytes; the count read, 0 at the end or after an error
  // (read_failed() tells them apart).
  std::size_t Read(char* data, std::size_t size);
  bool read_failed() const { return read_failed_; }
  // Closes the file (nothing when not open); false when the system reports
  // that closing it failed.
  bool Close();

 private:
  int descriptor_ = -1;
  bool read_failed_ = false;
};

}  // namespace tolven
