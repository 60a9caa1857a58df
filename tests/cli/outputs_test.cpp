// What the host writes and where: never over one of its inputs, never
// through a symbolic link, and JSON from any bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace tolven {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGoodWall = "HOST RUN\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12 1 0.001 0 1 120 0 0 0\n1\n";

// Replaces every "{f}" of the text by the folder.
std::string In(const fs::path& folder, std::string text) {
  for (std::size_t at = text.find("{f}"); at != std::string::npos; at = text.find("{f}", at)) {
    text.replace(at, 3, folder.string());
  }
  return text;
}

std::size_t Entries(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator()));
}

// An input whose name is one of the files the run writes (by name, under
// another spelling of its folder, as a hard link, or as the output of
// another input of the same call): refused before anything is written, the
// message names both.
TEST(HostOutputs, NeverOverwriteAnInput) {
  struct Case {
    std::vector<const char*> inputs;  // files holding the wall, under {f}
    const char* arguments;
    const char* says;  // "" for a run that goes ahead
  };
  const Case cases[] = {
      {{"NAMES.dat"},
       "'{f}/NAMES.dat'",
       "the input '{f}/NAMES.dat' would be overwritten: '{f}/NAMES.dat' is "
       "the list of file names of the input '{f}/NAMES.dat'"},
      {{"wall.out"}, "'{f}/wall.out'", "'{f}/wall.out' is the output report of the input '{f}/wall.out'"},
      {{"g.pressure"}, "'{f}/g.pressure'", "'{f}/g.pressure' is the pressure distribution file of the input"},
      {{"sub/h.pycurves"}, "'{f}/sub/h.pycurves'", "'{f}/sub/h.pycurves' is the generated p-y curve file"},
      {{"w.plot"}, "-o '{f}/sub/..' '{f}/w.plot'", "is the plot output file of the input '{f}/w.plot'"},
      {{"q.json"}, "--json '{f}/q.json'", "'{f}/q.json' is the JSON export of the input '{f}/q.json'"},
      {{"a.dat", "a.1.csv"},
       "--csv '{f}/a.dat' '{f}/a.1.csv'",
       "the input '{f}/a.1.csv' would be overwritten: '{f}/a.1.csv' is the CSV export of the input "
       "'{f}/a.dat'"},
      {{"NAMES.dat", "a.dat"},
       "'{f}/NAMES.dat' '{f}/a.dat'",
       "'{f}/NAMES.dat' is the list of file names of the input '{f}/a.dat'"},
      {{"wall.out"}, "--check '{f}/wall.out'", ""},  // nothing is written
  };
  for (const Case& c : cases) {
    const fs::path folder = testing::MakeTempFolder("host-inputs");
    fs::create_directories(folder / "sub");
    fs::create_directories(folder / "res");
    for (const char* input : c.inputs) std::ofstream(folder / input) << kGoodWall;
    const std::size_t before = Entries(folder);
    const testing::HostOutcome o = testing::RunHost(In(folder, c.arguments));
    const std::string says = In(folder, c.says);
    if (says.empty()) {
      EXPECT_NE(o.status, 2) << c.arguments << "\n" << o.out;
    } else {
      EXPECT_EQ(o.status, 2) << c.arguments << "\n" << o.out;
      EXPECT_NE(o.out.find(says), std::string::npos) << c.arguments << "\n" << o.out;
      EXPECT_EQ(Entries(folder), before) << c.arguments << ": a file was written";
    }
    for (const char* input : c.inputs) EXPECT_EQ(testing::ReadFile(folder / input), kGoodWall) << input;
    fs::remove_all(folder);
  }
  // A hard link of the input where the report goes.
  const fs::path folder = testing::MakeTempFolder("host-inputs");
  fs::create_directories(folder / "res");
  std::ofstream(folder / "wall.dat") << kGoodWall;
  fs::create_hard_link(folder / "wall.dat", folder / "res" / "wall.out");
  const testing::HostOutcome o = testing::RunHost(In(folder, "-o '{f}/res' '{f}/wall.dat'"));
  EXPECT_EQ(o.status, 2) << o.out;
  EXPECT_NE(o.out.find(In(folder, "'{f}/res/wall.out' is the output report of the input '{f}/wall.dat'")),
            std::string::npos)
      << o.out;
  EXPECT_EQ(testing::ReadFile(folder / "wall.dat"), kGoodWall);
  fs::remove_all(folder);
}

// A symbolic link where an output goes (to a file of someone else, to
// nowhere, to a folder): the input is refused and the link named; nothing is
// written through it.
TEST(HostOutputs, NeverWriteThroughALink) {
  struct Case {
    const char* link;
    const char* target;
    const char* options;
    bool before_the_run;  // refused before the run, or when the file is written
  };
  const Case cases[] = {
      {"wall.out", "victim", "", true},
      {"wall.pycurves", "victim", "", true},  // not written by this input, still refused
      {"NAMES.dat", "nowhere", "", true},
      {"wall.json", "folder", "--json", true},
      {"wall.1.csv", "victim", "--csv", false},
  };
  for (const Case& c : cases) {
    const fs::path folder = testing::MakeTempFolder("host-links");
    std::ofstream(folder / "wall.dat") << kGoodWall;
    std::ofstream(folder / "victim") << "NOT OURS\n";
    fs::create_directory(folder / "folder");
    fs::create_symlink(c.target, folder / c.link);
    const testing::HostOutcome o =
        testing::RunHost(std::string(c.options) + " '" + (folder / "wall.dat").string() + "'");
    EXPECT_EQ(o.status, 2) << c.link << "\n" << o.out;
    const std::string path = (folder / c.link).string();
    const std::string says =
        c.before_the_run
            ? "'" + path + "' is a symbolic link where an output file goes; no file is written through a link"
            : "cannot write '" + path + "': it is a symbolic link, and no file is written through a link";
    EXPECT_NE(o.out.find(says), std::string::npos) << c.link << "\n" << o.out;
    EXPECT_EQ(testing::ReadFile(folder / "victim"), "NOT OURS\n") << c.link;
    EXPECT_FALSE(fs::exists(folder / "nowhere")) << c.link;
    EXPECT_TRUE(fs::is_empty(folder / "folder")) << c.link;
    EXPECT_TRUE(fs::is_symlink(folder / c.link)) << c.link;
    fs::remove_all(folder);
  }
}

// Bytes that are not UTF-8 (a Latin-1 degree sign in the title, a Latin-1
// file name) reach the JSON as U+FFFD; the analysis keeps its exit status.
TEST(HostOutputs, JsonOfLatin1TitleAndFileName) {
  const fs::path folder = testing::MakeTempFolder("host-latin1");
  const std::string name = "w\xe4ll";  // "wäll" in Latin-1
  std::string wall = kGoodWall;
  wall.replace(0, 8, "WALL AT 30\xb0 BATTER");
  std::ofstream(folder / (name + ".dat")) << wall;
  const testing::HostOutcome o = testing::RunHost("--json '" + (folder / (name + ".dat")).string() + "'");
  EXPECT_EQ(o.status, 0) << o.out;
  const nlohmann::json j = nlohmann::json::parse(testing::ReadFile(folder / (name + ".json")));
  EXPECT_EQ(j["problems"][0]["title"], "WALL AT 30\xef\xbf\xbd BATTER");
  // The input's name as given (here the whole path), its Latin-1 byte replaced.
  EXPECT_TRUE(j["input"].get<std::string>().ends_with("/w\xef\xbf\xbdll.dat")) << j["input"];
  EXPECT_EQ(j["problems"][0]["solved"], true);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tolven
