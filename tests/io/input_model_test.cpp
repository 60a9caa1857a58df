// The input model: reading an input data file into the model, writing it
// back, and analysing what was written.
#include "tolven/input_model.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    ExpectSameAnalysis(Analyse(text, Fixed()), Analyse(*first.model, Fixed()), path.string());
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

}  // namespace
}  // namespace tolven
