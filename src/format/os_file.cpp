// Files by descriptor: POSIX calls, or their counterparts of the Windows C
// runtime.
#include "format/os_file.hpp"

#include <fcntl.h>

#include <cerrno>
#include <climits>

#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace tolven {
namespace {

#if defined(_WIN32)
int OpenPath(const std::string& path, bool write) {
  return write ? ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT | _O_NOINHERIT,
                         _S_IREAD | _S_IWRITE)
               : ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
// The Windows runtime counts in unsigned int.
constexpr std::size_t kMaxChunk = INT_MAX;
long long WriteChunk(int fd, const char* data, std::size_t size) {
  return ::_write(fd, data, static_cast<unsigned int>(size));
}
long long ReadChunk(int fd, char* data, std::size_t size) {
  return ::_read(fd, data, static_cast<unsigned int>(size));
}
int CloseDescriptor(int fd) { return ::_close(fd); }
bool CutTo(int /*fd*/, unsigned long long /*size*/) { return true; }  // opened emptied
#else
int OpenPath(const std::string& path, bool write) {
  int fd = -1;
  do {
    // Written over in place and cut to its new length at the end: emptying
    // a file first frees its blocks, which on a file system that discards
    // freed blocks waits for the device at every problem that rewrites it.
    fd = write ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)
               : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
// Cuts a file written over in place to what was written; a file that cannot
// be cut (a pipe or a device) holds just what was written anyway.
bool CutTo(int fd, unsigned long long size) {
  int r = -1;
  do {
    r = ::ftruncate(fd, static_cast<off_t>(size));
  } while (r < 0 && errno == EINTR);
  return r == 0 || errno == EINVAL;
}
#endif

}  // namespace

bool OsFile::OpenForWriting(const std::string& path) {
  Close();
  read_failed_ = false;
  descriptor_ = OpenPath(path, true);
  writing_ = is_open();
  written_ = 0;
  return is_open();
}

bool OsFile::OpenForReading(const std::string& path) {
  Close();
  read_failed_ = false;
  descriptor_ = OpenPath(path, false);
  return is_open();
}

bool OsFile::WriteAll(std::string_view text) {
  if (!is_open()) return false;
  while (!text.empty()) {
    const std::size_t chunk = text.size() < kMaxChunk ? text.size() : kMaxChunk;
    const long long n = WriteChunk(descriptor_, text.data(), chunk);
    if (n <= 0) return false;
    written_ += static_cast<unsigned long long>(n);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::size_t OsFile::Read(char* data, std::size_t size) {
  if (!is_open() || size == 0) return 0;
  const long long n = ReadChunk(descriptor_, data, size < kMaxChunk ? size : kMaxChunk);
  if (n < 0) read_failed_ = true;
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool OsFile::Close() {
  if (!is_open()) return true;
  const int fd = descriptor_;
  descriptor_ = -1;
  const bool cut = !writing_ || CutTo(fd, written_);
  writing_ = false;
  return CloseDescriptor(fd) == 0 && cut;
}

}  // namespace tolven
