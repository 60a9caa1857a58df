// What the engine asks of its platform: the local time of day and the
// splitting of a file name into drive, directory, name and extension.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace tolven {

// The local calendar time of `when`; false when the platform cannot give it.
bool LocalTime(std::time_t when, std::tm& local);

// How file names are written: POSIX names have no drive and only '/' between
// folders; Windows names may start with a drive letter ("C:") and take both
// '\' and '/' between folders.
enum class PathStyle { kPosix, kWindows };

#if defined(_WIN32)
inline constexpr PathStyle kNativePathStyle = PathStyle::kWindows;
#else
inline constexpr PathStyle kNativePathStyle = PathStyle::kPosix;
#endif

// A file name in four parts that give it back when joined: the drive
// ("C:", or empty), the directory with its trailing separator, the name,
// and the extension with its leading dot (from the last dot of the name).
struct FileNameParts {
  std::string drive, directory, name, extension;
};

FileNameParts SplitFileName(std::string_view path, PathStyle style = kNativePathStyle);

}  // namespace tolven
