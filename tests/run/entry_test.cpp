// The shared library as a host sees it: one exported function, the modes,
// the run in the current directory.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/test_support.hpp"

namespace tolven {
namespace {

using EntryFunction = std::int32_t (*)(std::int32_t);

// Changes the process-wide current directory for the length of a scope and changes it back on
// destruction, because the library finds NAMES.dat in the current directory.
class InFolder {
 public:
  // The old directory is captured in the initializer, before the change in the body, so the
  // destructor always has a place to return to.
  explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// Each test loads the library on its own and looks up its one entry point; RTLD_NOW makes an
// unresolved symbol fail at load time rather than at the first call.
class Library : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = dlopen(TOLVEN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    entry_ = reinterpret_cast<EntryFunction>(dlsym(handle_, "ITOLVEN"));
    ASSERT_NE(entry_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, so the handle may still be null here.
    if (handle_ != nullptr) dlclose(handle_);
  }
  void* handle_ = nullptr;
  EntryFunction entry_ = nullptr;
};

TEST_F(Library, ModesOtherThanTwoTouchNoFile) {
  const auto folder = testing::MakeTempFolder("modes");
  // NAMES.dat has ten lines; the fifth names the input data file and the sixth to tenth name the
  // output, plot, monitoring, p-y curve and pressure files.
  std::ofstream(folder / "NAMES.dat") << "v\n\n\n0\nin.dat\nout.out\nplot.plot\nmon.iter\nc.pyc\np.prs\n";
  std::ofstream(folder / "in.dat") << "T\n";
  {
    InFolder in(folder);
    // Every mode other than 2 returns 1 and must leave the output and plot files uncreated.
    for (int mode : {0, 1, 3, -2}) EXPECT_EQ(entry_(mode), 1) << "mode " << mode;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "out.out"));
  EXPECT_FALSE(std::filesystem::exists(folder / "plot.plot"));
  std::filesystem::remove_all(folder);
}

TEST_F(Library, ModeTwoRunsNamesOfTheCurrentDirectory) {
  const auto folder = testing::MakeTempFolder("mode2");
  std::ofstream(folder / "NAMES.dat") << "1.0\n\n\n0\nin.dat\nout.out\nplot.plot\nmon.iter\nc.pyc\np.prs\n";
  std::ofstream(folder / "in.dat")
      << "ONE PROBLEM\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 1.0 0.001 0 1 120 0 0 0\n1\n";
  {
    InFolder in(folder);
    // Mode 2 returns 0 for a completed run.
    EXPECT_EQ(entry_(2), 0);
  }
  const std::string out = testing::ReadFile(folder / "out.out");
  EXPECT_NE(out.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_NE(testing::ReadFile(folder / "mon.iter").find("END OF ANALYSIS"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST_F(Library, OutputFileOnAFullDiskReturnsTwo) {
  // Writes to /dev/full always fail with no space left, so the output file cannot be written,
  // while the monitoring file still gets its end line.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const auto folder = testing::MakeTempFolder("full");
  std::ofstream(folder / "NAMES.dat") << "1.0\n\n\n0\nin.dat\n/dev/full\nplot.plot\nmon.iter\nc.pyc\np.prs\n";
  std::ofstream(folder / "in.dat")
      << "ONE PROBLEM\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 1.0 0.001 0 1 120 0 0 0\n1\n";
  {
    InFolder in(folder);
    EXPECT_EQ(entry_(2), 2);
  }
  EXPECT_NE(testing::ReadFile(folder / "mon.iter").find("END OF ANALYSIS"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST_F(Library, UnreadableNamesEndsTheCallAfterTheMessage) {
  const auto folder = testing::MakeTempFolder("nonames");
  {
    InFolder in(folder);
    // With no NAMES.dat the call returns 2 and creates nothing in the folder.
    EXPECT_EQ(entry_(2), 2);  // no NAMES.dat at all
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // A NAMES.dat that opens but cannot be read (a folder) is not an empty list.
  std::filesystem::create_directory(folder / "NAMES.dat");
  {
    InFolder in(folder);
    EXPECT_EQ(entry_(2), 2);
  }
  // Only the NAMES.dat folder itself may remain, so nothing was written beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
  std::filesystem::remove_all(folder);
}

// Lists the dynamic symbols that the library defines.
std::set<std::string> DefinedSymbols(const std::string& type_letters) {
  // Each nm line reads address, type letter, name; %*s skips the address, and a name is kept only
  // if its type letter is among type_letters; a failed popen gives an empty set.
  std::set<std::string> names;
  const std::string command = std::string("nm -D --defined-only '") + TOLVEN_LIBRARY_PATH + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char type = 0;
    char name[4096];
    if (std::sscanf(line, "%*s %c %4095s", &type, name) == 2 &&
        type_letters.find(type) != std::string::npos) {
      names.insert(name);
    }
  }
  pclose(pipe);
  return names;
}

TEST(LibrarySymbols, ExportsOnlyTheEntryFunction) {
  if (std::system("command -v nm >/dev/null 2>&1") != 0) GTEST_SKIP() << "nm is not installed";
  // The code letters cover global, local, weak and indirect functions; the second call, with the
  // data letters, must find no symbols at all.
  EXPECT_EQ(DefinedSymbols("TtWwiu"), std::set<std::string>{"ITOLVEN"});
  EXPECT_TRUE(DefinedSymbols("BbDdGgRrSsVv").empty());
}

}  // namespace
}  // namespace tolven
