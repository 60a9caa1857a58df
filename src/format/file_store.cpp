// The folder and in-memory file stores of a run.
#include "format/file_store.hpp"

#include <ostream>

#include "format/os_file.hpp"
#include "model/capacity.hpp"

namespace tolven {

void FileStore::TellIfLink(const std::string& name, std::ostream& err) const {
  if (IsLink(name))
    err << " ERROR -- THE FILE " << name << " IS A SYMBOLIC LINK: NO FILE IS WRITTEN THROUGH A LINK\n";
}

std::string FolderStore::Resolve(const std::string& name) const {
  const std::filesystem::path path(name);
  // An absolute name, or any name when no folder is set, is used as given; otherwise it is joined
  // onto the folder.
  if (path.is_absolute() || folder_.empty()) return path.string();
  return (folder_ / path).string();
}

std::optional<std::string> FolderStore::ReadText(const std::string& name) const {
  OsFile in;
  if (!in.OpenForReading(Resolve(name))) return std::nullopt;
  std::string text;
  char chunk[65536];
  // Reads 64 KiB chunks until Read returns zero, and gives up once the text passes
  // kMaxInputLineLength, so an endless source stops early.
  for (std::size_t n = in.Read(chunk, sizeof chunk); n > 0; n = in.Read(chunk, sizeof chunk)) {
    text.append(chunk, n);
    if (text.size() > static_cast<std::size_t>(kMaxInputLineLength)) return std::nullopt;
  }
  // A read error yields no text rather than the part read so far.
  if (in.read_failed()) return std::nullopt;
  return text;
}

bool FolderStore::OpenForReading(const std::string& name, RecordReader& reader) const {
  return reader.Open(Resolve(name));
}

bool FolderStore::OpenForWriting(const std::string& name, TextFile& file) { return file.Open(Resolve(name)); }

bool FolderStore::IsLink(const std::string& name) const { return IsSymbolicLink(Resolve(name)); }

const std::string* MemoryStore::Find(const std::string& name) const {
  const auto it = texts_.find(name);
  return it == texts_.end() ? nullptr : &it->second;
}

std::optional<std::string> MemoryStore::ReadText(const std::string& name) const {
  const std::string* text = Find(name);
  // The size limit matches FolderStore::ReadText, so both stores refuse the same oversized text.
  if (text == nullptr || text->size() > static_cast<std::size_t>(kMaxInputLineLength)) return std::nullopt;
  return *text;
}

bool MemoryStore::OpenForReading(const std::string& name, RecordReader& reader) const {
  const std::string* text = Find(name);
  if (text == nullptr) return false;
  reader.OpenText(*text);
  return true;
}

bool MemoryStore::OpenForWriting(const std::string& name, TextFile& file) {
  if (name.empty()) return false;
  // operator[] creates the entry if absent and clear empties any earlier text; the map's nodes
  // keep this reference valid while the TextFile appends to it.
  std::string& text = texts_[name];
  text.clear();
  const auto limit = limits_.find(name);
  // std::string::npos is passed when Limit was never called for this name.
  file.OpenInto(text, limit == limits_.end() ? std::string::npos : limit->second);
  return true;
}

}  // namespace tolven
