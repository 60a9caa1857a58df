// File name splitting for the report header, in the POSIX and the Windows
// form: drive letters and both separators count only in the Windows form.
#include "run/platform.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolven {
namespace {

// Each case gives a path, a style and the drive, directory, name and extension expected.
TEST(SplitFileName, DriveDirectoryNameAndExtension) {
  struct Case {
    PathStyle style;
    const char* path;
    FileNameParts want;
  };
  const PathStyle posix = PathStyle::kPosix;
  const PathStyle windows = PathStyle::kWindows;
  // In the POSIX form a backslash is an ordinary character; in the Windows form both separators
  // end the directory. A drive is taken only when a letter stands before the colon, so "1:" stays
  // in the name. The extension starts at the last dot after the directory, so a leading dot makes
  // the whole name an extension, and a trailing dot gives ".".
  const std::vector<Case> cases = {
      {posix, "wall.dat", {"", "", "wall", ".dat"}},
      {posix, "/home/jo/walls/wall.dat", {"", "/home/jo/walls/", "wall", ".dat"}},
      {posix, "runs/stage.one.dat", {"", "runs/", "stage.one", ".dat"}},
      {posix, "runs.d/wall", {"", "runs.d/", "wall", ""}},
      {posix, "wall.", {"", "", "wall", "."}},
      {posix, ".profile", {"", "", "", ".profile"}},
      {posix, "", {"", "", "", ""}},
      {posix, "C:\\walls\\wall.dat", {"", "", "C:\\walls\\wall", ".dat"}},
      {posix, "dir\\sub/wall.dat", {"", "dir\\sub/", "wall", ".dat"}},
      {windows, "wall.dat", {"", "", "wall", ".dat"}},
      {windows, "C:\\walls\\wall.dat", {"C:", "\\walls\\", "wall", ".dat"}},
      {windows, "d:wall.dat", {"d:", "", "wall", ".dat"}},
      {windows, "C:/walls/stage 1/wall.dat", {"C:", "/walls/stage 1/", "wall", ".dat"}},
      {windows, "walls\\sub/wall.dat", {"", "walls\\sub/", "wall", ".dat"}},
      {windows, "walls/sub\\wall", {"", "walls/sub\\", "wall", ""}},
      {windows, "\\\\server\\share\\wall.dat", {"", "\\\\server\\share\\", "wall", ".dat"}},
      {windows, "1:wall.dat", {"", "", "1:wall", ".dat"}},
      {windows, "C:", {"C:", "", "", ""}},
  };
  for (const Case& c : cases) {
    const FileNameParts got = SplitFileName(c.path, c.style);
    // The style and path are added to each failure so that a failing case can be found in the
    // table.
    const char* style = c.style == windows ? "windows" : "posix";
    EXPECT_EQ(got.drive, c.want.drive) << style << ' ' << c.path;
    EXPECT_EQ(got.directory, c.want.directory) << style << ' ' << c.path;
    EXPECT_EQ(got.name, c.want.name) << style << ' ' << c.path;
    EXPECT_EQ(got.extension, c.want.extension) << style << ' ' << c.path;
  }
}

}  // namespace
}  // namespace tolven
