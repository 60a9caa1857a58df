// The local time of day and file name splitting, for POSIX and Windows.
#include "run/platform.hpp"

namespace tolven {

// Fills the caller's tm instead of a shared static buffer. Success differs by platform:
// localtime_s returns zero on success, and localtime_r returns a non-null pointer.
bool LocalTime(std::time_t when, std::tm& local) {
#if defined(_WIN32)
  return localtime_s(&local, &when) == 0;
#else
  return localtime_r(&when, &local) != nullptr;
#endif
}

FileNameParts SplitFileName(std::string_view path, PathStyle style) {
  FileNameParts parts;
  const bool windows = style == PathStyle::kWindows;
  // The drive is taken only in Windows style, and only when an ASCII letter comes before a colon.
  // For example, "C:\a\b.txt" gives drive "C:", directory "\a\", name "b" and extension ".txt".
  if (windows && path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  const std::size_t separator = path.find_last_of(windows ? std::string_view("\\/") : std::string_view("/"));
  const std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
  parts.directory = path.substr(0, start);
  const std::string_view base = path.substr(start);
  // The dot is looked for in the base only, so a dot in a folder name is ignored. "x.tar.gz"
  // splits into "x.tar" and ".gz". With no dot, substr(0, npos) keeps the whole base as the name.
  const std::size_t dot = base.find_last_of('.');
  parts.name = base.substr(0, dot);
  if (dot != std::string_view::npos) parts.extension = base.substr(dot);
  return parts;
}

}  // namespace tolven
