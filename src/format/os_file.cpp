// Files by descriptor: POSIX calls, or their counterparts of the Windows C
// runtime.
#include "format/os_file.hpp"

#include <fcntl.h>

#include <cerrno>
#include <climits>

#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolven {
namespace {

// The two write kinds differ only on Windows, where kWriteText opens in text mode; on POSIX both
// open the same way.
enum class Access { kRead, kWriteText, kWriteBytes };

#if defined(_WIN32)
// False when the attributes cannot be read, so a path that does not exist is not taken for a link.
bool IsReparsePoint(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
// The runtime cannot refuse a link as it opens: a link is looked for first.
int OpenPath(const std::string& path, Access access) {
  if (access == Access::kRead) return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (IsReparsePoint(path)) return -1;
  const int mode = access == Access::kWriteText ? _O_TEXT : _O_BINARY;
  // A newly created file gets read and write permission; _O_NOINHERIT keeps the descriptor out of
  // child processes.
  return ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | mode | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
// The Windows runtime counts in unsigned int.
constexpr std::size_t kMaxChunk = INT_MAX;
long long WriteChunk(int fd, const char* data, std::size_t size) {
  // The cast cannot cut the size, because WriteAll and Read pass at most kMaxChunk, which is
  // INT_MAX here.
  return ::_write(fd, data, static_cast<unsigned int>(size));
}
long long ReadChunk(int fd, char* data, std::size_t size) {
  return ::_read(fd, data, static_cast<unsigned int>(size));
}
int CloseDescriptor(int fd) { return ::_close(fd); }
#else
bool IsReparsePoint(const std::string& path) {
  struct stat entry {};
  return ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
}
// A call interrupted by a signal (EINTR) is retried; O_NOFOLLOW makes a write open fail on a
// symbolic link in the last part of the path, while reads follow links.
int OpenPath(const std::string& path, Access access) {
  int fd = -1;
  do {
    fd = access == Access::kRead
             ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC)
             : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;
long long WriteChunk(int fd, const char* data, std::size_t size) {
  ssize_t n = -1;
  do {
    n = ::write(fd, data, size);
  } while (n < 0 && errno == EINTR);
  return n;
}
long long ReadChunk(int fd, char* data, std::size_t size) {
  ssize_t n = -1;
  do {
    n = ::read(fd, data, size);
  } while (n < 0 && errno == EINTR);
  return n;
}
int CloseDescriptor(int fd) { return ::close(fd); }
#endif

}  // namespace

bool IsSymbolicLink(const std::string& path) { return IsReparsePoint(path); }

bool WriteWholeFile(const std::string& path, std::string_view text) {
  OsFile out;
  // Writing is tried only after a successful open, and Close runs in every case, so a failed open,
  // write or close each give false.
  const bool written = out.OpenForWriting(path, false) && out.WriteAll(text);
  return out.Close() && written;
}

bool OsFile::OpenForWriting(const std::string& path, bool text) {
  // Any file already open is closed first, and read_failed_ is cleared for the new file.
  Close();
  read_failed_ = false;
  descriptor_ = OpenPath(path, text ? Access::kWriteText : Access::kWriteBytes);
  return is_open();
}

bool OsFile::OpenForReading(const std::string& path) {
  Close();
  read_failed_ = false;
  descriptor_ = OpenPath(path, Access::kRead);
  return is_open();
}

bool OsFile::WriteAll(std::string_view text) {
  if (!is_open()) return false;
  while (!text.empty()) {
    const std::size_t chunk = text.size() < kMaxChunk ? text.size() : kMaxChunk;
    const long long n = WriteChunk(descriptor_, text.data(), chunk);
    // A write of zero bytes counts as a failure so the loop cannot spin; a partial write drops
    // only n bytes, e.g. 3 GiB on POSIX goes in three 1 GiB calls.
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::size_t OsFile::Read(char* data, std::size_t size) {
  if (!is_open() || size == 0) return 0;
  // One call only, so fewer than size bytes may come back; 0 means end of file unless read_failed_
  // was set.
  const long long n = ReadChunk(descriptor_, data, size < kMaxChunk ? size : kMaxChunk);
  if (n < 0) read_failed_ = true;
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool OsFile::Close() {
  if (!is_open()) return true;
  const int fd = descriptor_;
  // The descriptor is cleared before closing, so a failed close still leaves the object closed and
  // the destructor does not close it again.
  descriptor_ = -1;
  return CloseDescriptor(fd) == 0;
}

}  // namespace tolven
