// Where the files of a run live: a folder of the file system, or named texts
// held in memory. The run opens every file (NAMES.dat, the input data file,
// the output files and the two files it writes and reads back) through its
// store.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "format/layout.hpp"
#include "format/record_reader.hpp"

namespace tolven {

class FileStore {
 public:
  virtual ~FileStore() = default;
  // The whole text of a file; none when it cannot be read or holds more than
  // kMaxInputLineLength characters (NAMES.dat: what reading it may cost is
  // bounded, a device that never ends included).
  virtual std::optional<std::string> ReadText(const std::string& name) const = 0;
  // Opens a file for reading records; false when it cannot be read.
  virtual bool OpenForReading(const std::string& name, RecordReader& reader) const = 0;
  // Creates (or empties) a file for writing; false when it cannot be (a
  // symbolic link where the file goes included).
  virtual bool OpenForWriting(const std::string& name, TextFile& file) = 0;
  // Whether the name is a symbolic link, which no file is written through.
  virtual bool IsLink(const std::string& /*name*/) const { return false; }
  // After a file could not be opened for writing: names on the error stream
  // a symbolic link that was the cause.
  void TellIfLink(const std::string& name, std::ostream& err) const;
};

// Files in a folder; relative names are taken from the folder (an empty
// folder: the current directory), absolute names as they stand.
class FolderStore final : public FileStore {
 public:
  explicit FolderStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::string Resolve(const std::string& name) const;
  std::optional<std::string> ReadText(const std::string& name) const override;
  bool OpenForReading(const std::string& name, RecordReader& reader) const override;
  bool OpenForWriting(const std::string& name, TextFile& file) override;
  bool IsLink(const std::string& name) const override;

 private:
  std::filesystem::path folder_;
};

// Named texts in memory. A file being written is appended to its text in
// place; a name never written has no text.
class MemoryStore final : public FileStore {
 public:
  void Put(const std::string& name, std::string text) { texts_[name] = std::move(text); }
  // The most bytes the file of this name keeps when written (TextFile::OpenInto).
  void Limit(const std::string& name, std::size_t bytes) { limits_[name] = bytes; }
  // The text of a file, or null.
  const std::string* Find(const std::string& name) const;
  std::optional<std::string> ReadText(const std::string& name) const override;
  bool OpenForReading(const std::string& name, RecordReader& reader) const override;
  bool OpenForWriting(const std::string& name, TextFile& file) override;

 private:
  std::map<std::string, std::string> texts_;  // node-based: texts stay in place
  std::map<std::string, std::size_t> limits_;
};

}  // namespace tolven
