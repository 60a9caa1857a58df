// The input model: reading an input data file into the model, writing it
// back, and analysing what was written.
#include "tolven/input_model.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tolven {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every input data file of the golden cases and the examples.
std::vector<fs::path> Inputs() {
  std::vector<fs::path> inputs;
  for (const char* folder : {"tests/data", "tests/data/peers", "examples"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(TOLVEN_SOURCE_DIR) / folder)) {
      if (e.path().extension() == ".dat") inputs.push_back(e.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

AnalysisOptions Fixed() {
  AnalysisOptions options;
  options.time = HeaderTime{2024, 5, 6, 7, 8, 9};
  return options;
}

// The files and results of two analyses that must be the same.
void ExpectSameAnalysis(const Analysis& a, const Analysis& b, const std::string& what) {
  EXPECT_EQ(a.status, b.status) << what;
  EXPECT_EQ(a.errors, b.errors) << what;
  ASSERT_EQ(a.files.size(), b.files.size()) << what;
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    EXPECT_EQ(a.files[i].name, b.files[i].name) << what;
    EXPECT_TRUE(a.files[i].text == b.files[i].text) << what << ": " << a.files[i].name << " differs";
  }
}

TEST(InputModel, EveryInputReadsWritesBackAndAnalysesTheSame) {
  int modelled = 0;
  for (const fs::path& path : Inputs()) {
    SCOPED_TRACE(path.string());
    const std::string text = ReadFile(path);
    const InputReading first = ReadInput(text);
    if (path.filename() == "records_curves_si.dat") {
      // Its last user curve has more points than a curve holds: the analysis
      // stops while reading it, and so does the model.
      EXPECT_FALSE(first.model);
      EXPECT_NE(first.message.find("error stop"), std::string::npos) << first.message;
      continue;
    }
    ASSERT_TRUE(first.model) << first.message;
    const InputWriting written = WriteInput(*first.model);
    ASSERT_TRUE(written.faults.empty()) << written.faults[0].path << ": " << written.faults[0].message;
    const InputReading second = ReadInput(written.text);
    ASSERT_TRUE(second.model) << second.message << "\n" << written.text;
    EXPECT_TRUE(*second.model == *first.model);
    EXPECT_EQ(WriteInput(*second.model).text, written.text);
    // One record per line: the k-th record read is on line k + 1, the line
    // the writer names the record's place in the model for.
    const Analysis of_written = Analyse(written.text, Fixed());
    ASSERT_EQ(of_written.records.size(), written.records.size());
    for (std::size_t k = 0; k < written.records.size(); ++k)
      ASSERT_EQ(of_written.records[k].line, static_cast<int>(k) + 1) << of_written.records[k].record;
    ExpectSameAnalysis(Analyse(text, Fixed()), Analyse(*first.model, Fixed()), path.string());
    const JsonReading json = InputFromJson(InputToJson(*first.model));
    ASSERT_TRUE(json.model) << json.faults[0].path << ": " << json.faults[0].message;
    EXPECT_TRUE(*json.model == *first.model);
    ++modelled;
  }
  EXPECT_GT(modelled, 20);
}

// An input changed at random places: a number scaled or negated, a record
// cut short by a slash (its remaining fields keep what the engine held), or
// a value left out by a null value between commas.
std::string Mutated(const std::string& text, std::mt19937& random) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (int change = 0; change < 3; ++change) {
    std::string& line = lines[random() % lines.size()];
    std::vector<std::string> tokens;
    std::istringstream words(line);
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;
    const std::size_t k = random() % tokens.size();
    switch (random() % 4) {
      case 0:
      case 1: {
        double value = 0.0;
        std::istringstream number(tokens[k]);
        if (tokens[k].find_first_not_of("0123456789.-+Ee") != std::string::npos || !(number >> value)) break;
        const bool integer = tokens[k].find_first_of(".Ee") == std::string::npos;
        const double factor = std::uniform_real_distribution<double>(0.5, 1.5)(random);
        std::ostringstream out;
        if (integer) {
          out << static_cast<long>(value) + static_cast<long>(random() % 3) - 1;
        } else {
          out.precision(17);
          out << value * factor;
        }
        tokens[k] = out.str();
        break;
      }
      case 2:
        tokens.resize(k);
        tokens.push_back("/");
        break;
      default:
        tokens[k] = ",";
        break;
    }
    line.clear();
    for (const std::string& t : tokens) line += (line.empty() ? "" : " ") + t;
  }
  std::string result;
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

TEST(InputModel, MutatedInputsThatReadRoundTripAndAnalyseTheSame) {
  std::mt19937 random(20240506);
  int modelled = 0;
  for (const fs::path& path : Inputs()) {
    const std::string text = ReadFile(path);
    for (int trial = 0; trial < 12; ++trial) {
      const std::string mutated = Mutated(text, random);
      const InputReading first = ReadInput(mutated);
      if (!first.model) continue;
      SCOPED_TRACE(path.string() + ", mutated:\n" + mutated);
      const InputWriting written = WriteInput(*first.model);
      ASSERT_TRUE(written.faults.empty()) << written.faults[0].path << ": " << written.faults[0].message;
      const InputReading second = ReadInput(written.text);
      ASSERT_TRUE(second.model) << second.message << "\n" << written.text;
      EXPECT_TRUE(*second.model == *first.model);
      ExpectSameAnalysis(Analyse(mutated, Fixed()), Analyse(*first.model, Fixed()), path.string());
      ++modelled;
    }
  }
  EXPECT_GT(modelled, 100);
}

// A small wall built by hand: a cantilever in sand with generated earth
// pressure and p-y curves.
InputModel HandModel() {
  input::Problem p;
  p.title = "HAND-BUILT CANTILEVER";
  p.control = {1, 2, 2, 1, 0};
  p.wall = {60, 6.0, 10.0, 1.0e-5, 120.0, 12.0, 360.0, 100};
  p.wall_sections = {{0.0, 30.0, 1}};
  input::CrossSection c;
  c.name = "PZ 27";
  c.elastic = input::ElasticSection{};
  c.elastic->moment_of_inertia = 184.2;
  c.elastic->modulus = 29.0e6;
  p.cross_sections = {c};
  p.wall_information = input::WallInformation{120.0, 12.0, 12.0, 1000.0, 1000.0, 1.0, 0, 0.0, 0.0};
  p.uniform_surcharge = input::UniformSurcharge{};
  p.soil_loading = input::SoilLoading{1, 0.0};
  input::SoilLayer sand;
  sand.soil_type = 4;
  sand.bottom_depth = 480.0;
  sand.top = {0.0694, 0.0, 34.0, 0.0, 90.0, 0.0};
  sand.bottom = sand.top;
  p.soil_layers = {sand};
  p.continuation = 1;
  InputModel m;
  m.problems = {p};
  return m;
}

TEST(InputModel, AHandBuiltModelAnalysesAndCloses) {
  const Analysis a = Analyse(HandModel(), Fixed());
  ASSERT_EQ(a.problems.size(), 1u) << a.errors;
  EXPECT_EQ(a.problems[0].end_state, EndState::CLOSED);
}

// A field of a line of the written input as the JSON pointer of the model
// member it holds: a field, its group for a count or a placeholder, nothing
// outside the text.
TEST(InputModel, FieldsOfTheWrittenInputPointIntoTheModel) {
  const InputWriting w = WriteInput(HandModel());
  ASSERT_TRUE(w.faults.empty());
  const struct {
    int line, field;
    const char* pointer;
  } cases[] = {{1, 0, "/problems/0/title"},
               {2, 1, "/problems/0/control/units"},
               {2, 2, "/problems/0/control"},
               {3, 2, "/problems/0/wall/increment_length"},
               {3, 9, "/problems/0/wall"},
               {3, 0, "/problems/0/wall"},
               {3, 40, "/problems/0/wall"},
               {4, 1, "/problems/0/wall_sections/0/top"},
               {0, 1, ""},
               {static_cast<int>(w.records.size()) + 1, 1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(FieldPointer(w, c.line, c.field), c.pointer) << c.line << ":" << c.field;
  const std::string last = FieldPointer(w, static_cast<int>(w.records.size()), 1);
  EXPECT_EQ(last, "/problems/0/continuation");
}

// A model that the records cannot hold is refused with the path of the
// field, by WriteInput and (as a JSON pointer) by the JSON reader.
TEST(InputModel, ModelsTheRecordsCannotHoldAreRefusedWithThePath) {
  struct Case {
    const char* what;
    void (*change)(input::Problem&);
    const char* path;
  };
  const Case cases[] = {
      {"too many tie-backs", [](input::Problem& p) { p.tiebacks.resize(21); }, "problems[0].tiebacks"},
      {"a value that is no number",
       [](input::Problem& p) { p.wall.increment_length = std::numeric_limits<double>::quiet_NaN(); },
       "problems[0].wall.increment_length"},
      {"a title longer than 70 characters", [](input::Problem& p) { p.title = std::string(71, 'T'); },
       "problems[0].title"},
      {"a name with a line end", [](input::Problem& p) { p.cross_sections[0].name = "A\nB"; },
       "problems[0].cross_sections[0].name"},
      {"loads without wall sections",
       [](input::Problem& p) {
         p.wall_sections.clear();
         p.cross_sections.clear();
         p.loads.push_back({});
       },
       "problems[0].loads"},
      {"soil records not read",
       [](input::Problem& p) { p.control.earth_pressure_option = 0, p.control.py_option = 0; },
       "problems[0].wall_information"},
      {"soil records missing", [](input::Problem& p) { p.soil_loading.reset(); }, "problems[0].soil_loading"},
      {"a last problem that does not end the analysis", [](input::Problem& p) { p.continuation = 9; },
       "problems[0].continuation"},
      {"a declared count for a group that is read", [](input::Problem& p) { p.unread_counts.tiebacks = 2; },
       "problems[0].unread_counts.tiebacks"},
      {"a section both elastic and nonlinear",
       [](input::Problem& p) { p.cross_sections[0].nonlinear = input::NonlinearSection{}; },
       "problems[0].cross_sections[0]"},
      {"too many curve points",
       [](input::Problem& p) {
         p.user_curves.push_back({});
         p.user_curves[0].points.resize(34);
       },
       "problems[0].user_curves[0].points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputModel m = HandModel();
    c.change(m.problems[0]);
    const InputWriting w = WriteInput(m);
    ASSERT_FALSE(w.faults.empty());
    EXPECT_EQ(w.faults[0].path, c.path) << w.faults[0].message;
    EXPECT_TRUE(w.text.empty());
    const Analysis refused = Analyse(m);
    EXPECT_EQ(refused.status, RunResult::kNotRun);
    EXPECT_EQ(refused.errors.rfind(std::string(c.path) + ": ", 0), 0u) << refused.errors;
    if (c.path == std::string("problems[0].wall.increment_length")) continue;  // JSON holds no NaN
    const JsonReading j = InputFromJson(InputToJson(m));
    ASSERT_FALSE(j.model);
    std::string pointer = "/";
    for (const char* at = c.path; *at != '\0'; ++at) {
      if (*at != ']') pointer += *at == '[' || *at == '.' ? '/' : *at;
    }
    EXPECT_EQ(j.faults[0].path, pointer) << j.faults[0].message;
  }
}

// JSON that is no model: malformed, a member of the wrong type or out of its
// domain, an unknown member. Each fault is at its JSON pointer.
TEST(InputModel, FaultyJsonIsLocatedByItsPointer) {
  const struct {
    const char* json;
    const char* pointer;
    const char* fault;
  } cases[] = {
      {R"({"problems": [ {"title": "A",})", "", "malformed JSON"},
      {R"([1, 2])", "", "object"},
      {R"({"problems": {}})", "/problems", "array"},
      {R"({"problems": [{"wall": {"increments": 1.5}}]})", "/problems/0/wall/increments", "integer"},
      {R"({"problems": [{"wall": {"increments": 4294967296}}]})", "/problems/0/wall/increments", "32-bit"},
      {R"({"problems": [{"tiebacks": [{"depth": "deep"}]}]})", "/problems/0/tiebacks/0/depth", "number"},
      {R"({"problems": [{"tiebacks": [{"dpeth": 3}]}]})", "/problems/0/tiebacks/0/dpeth", "not a field"},
      {R"({"problems": [{"title": 7}]})", "/problems/0/title", "string"},
      {R"({"problems": [{"wall_information": []}]})", "/problems/0/wall_information", "object"},
      {R"({"problems": [{"continuation": 1, "control": {"stages": 1}, "loads": [{}]}]})", "/problems/0/loads",
       "not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const JsonReading j = InputFromJson(c.json);
    ASSERT_FALSE(j.model);
    ASSERT_FALSE(j.faults.empty());
    EXPECT_EQ(j.faults[0].path, c.pointer);
    EXPECT_NE(j.faults[0].message.find(c.fault), std::string::npos) << j.faults[0].message;
  }
}

// schema/input-model.schema.json is written by this test with
// TOLVEN_UPDATE_GOLDEN=1.
TEST(InputModel, ThePublishedSchemaIsTheModels) {
  const fs::path published = fs::path(TOLVEN_SOURCE_DIR) / "schema/input-model.schema.json";
  if (std::getenv("TOLVEN_UPDATE_GOLDEN") != nullptr)
    std::ofstream(published, std::ios::binary) << InputJsonSchema();
  EXPECT_TRUE(ReadFile(published) == InputJsonSchema()) << published << " is not the schema of the model";
}

}  // namespace
}  // namespace tolven
