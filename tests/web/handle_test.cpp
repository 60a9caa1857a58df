// The browser engine's JSON interface: its requests, what it refuses, and
// findings located at the model member they concern.
#include "handle.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/test_support.hpp"
#include "tolven/input_model.hpp"

namespace tolven::web {
namespace {

using nlohmann::json;
using tolven::testing::ReadFile;

json Call(const json& request) { return json::parse(Handle(request.dump())); }

std::string Example(const char* name) {
  return ReadFile(std::string(TOLVEN_SOURCE_DIR) + "/examples/" + name);
}

json ReportOf(const json& response) {
  for (const json& f : response.at("files")) {
    if (f.at("role") == "report") return f.at("text");
  }
  return nullptr;
}

TEST(WebHandle, MalformedRequestsAreRefusedWithTheReason) {
  const struct {
    const char* request;
    const char* says;
  } cases[] = {
      {"{\"op\": ", "parse error"},
      {"[1, 2]", "JSON object"},
      {"{\"op\": \"fly\"}", "unknown op 'fly'"},
      {"{\"op\": \"analyse\"}", "needs a model or a dat"},
      {"{\"op\": \"write\"}", "needs a model"},
      {"{\"op\": \"read\", \"dat\": 5}", "type must be string"},
      {"{\"op\": \"read\", \"dat\": \"\\u0100\", \"encoding\": \"latin1\"}", "above U+00FF"},
  };
  for (const auto& c : cases) {
    const json r = json::parse(Handle(c.request));
    EXPECT_EQ(r.at("status"), "bad_request") << c.request;
    EXPECT_NE(r.at("error").get<std::string>().find(c.says), std::string::npos) << r.dump();
  }
}

// An input data file read into a model, written back and analysed: the
// model's analysis is the file's, with the tables a drawing needs.
TEST(WebHandle, ReadWriteAndAnalyseAgreeWithTheEngine) {
  const std::string dat = Example("tieback_wall_english.dat");
  const json read = Call({{"op", "read"}, {"dat", dat}});
  ASSERT_EQ(read.at("status"), "ok") << read.dump();
  const json written = Call({{"op", "write"}, {"model", read.at("model")}});
  ASSERT_EQ(written.at("status"), "ok") << written.dump();
  EXPECT_EQ(written.at("dat"), WriteInput(*ReadInput(dat).model).text);

  const json time = {{"year", 2024}, {"month", 5}, {"day", 6}, {"hour", 7}, {"minute", 8}, {"second", 9}};
  const json of_model = Call({{"op", "analyse"}, {"model", read.at("model")}, {"time", time}});
  const json of_dat = Call({{"op", "analyse"}, {"dat", written.at("dat")}, {"time", time}});
  ASSERT_EQ(of_model.at("status"), "done") << of_model.at("errors");
  EXPECT_EQ(of_model.at("files").size(), 3u);
  EXPECT_EQ(ReportOf(of_model), ReportOf(of_dat));
  AnalysisOptions options;
  options.time = HeaderTime{2024, 5, 6, 7, 8, 9};
  EXPECT_EQ(ReportOf(of_model),
            *Analyse(written.at("dat").get<std::string>(), options).File(FileRole::kReport));

  const json& problem = of_model.at("problems").at(0);
  EXPECT_TRUE(problem.at("solved"));
  EXPECT_EQ(problem.at("tiebacks").size(), 2u);
  EXPECT_FALSE(problem.at("py_curves").empty());
  EXPECT_EQ(problem.at("stations").size(), problem.at("increments").get<std::size_t>() + 1);
  // Depths of the tables in feet, as the stations'.
  EXPECT_DOUBLE_EQ(problem.at("increment_length").get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(problem.at("py_curves").back().at("depth").get<double>(),
                   problem.at("stations").back().at("depth").get<double>());

  const json lean = Call({{"op", "analyse"}, {"dat", dat}, {"files", false}, {"tables", false}});
  EXPECT_TRUE(lean.at("files").empty());
  EXPECT_FALSE(lean.at("problems").at(0).contains("py_curves"));
}

// A warning of a record points at the model member it concerns, whether the
// input came as a model or as an input data file; a model the records cannot
// hold is not analysed, its faults at their pointers.
TEST(WebHandle, FindingsPointIntoTheModel) {
  json model = Call({{"op", "read"}, {"dat", Example("tieback_wall_english.dat")}}).at("model");
  model["problems"][0]["wall"]["height"] = 500.0;
  const std::string dat = Call({{"op", "write"}, {"model", model}}).at("dat");
  for (const json& request : {json{{"op", "analyse"}, {"model", model}}, json{{"op", "check"}, {"dat", dat}},
                              json{{"op", "read"}, {"dat", dat}}}) {
    const json r = Call(request);
    ASSERT_EQ(r.at("findings").size(), 1u) << r.dump();
    const json& f = r.at("findings").at(0);
    EXPECT_EQ(f.at("severity"), "warning");
    EXPECT_EQ(f.at("record"), "WALL RECORD");
    EXPECT_EQ(f.at("line"), 3);
    EXPECT_EQ(f.at("pointer"), "/problems/0/wall") << request.at("op");
  }

  model["problems"][0]["tiebacks"][1]["depth"] = "deep";
  const json r = Call({{"op", "analyse"}, {"model", model}});
  EXPECT_EQ(r.at("status"), "not_run");
  EXPECT_TRUE(r.at("files").empty());
  ASSERT_EQ(r.at("model_faults").size(), 1u);
  EXPECT_EQ(r.at("model_faults").at(0).at("pointer"), "/problems/0/tiebacks/1/depth");
}

// Bytes that are not UTF-8 pass both ways: a title with a Latin-1 degree
// sign comes back in the report as that byte, one character per byte.
TEST(WebHandle, InputAndFilesPassByteForByte) {
  std::string dat = Example("tieback_wall_english.dat");
  dat.replace(0, dat.find('\n'), "WALL AT 30\xB0 BACKFILL");
  std::string latin1;
  for (const char c : dat) {
    if (static_cast<unsigned char>(c) < 0x80U) {
      latin1 += c;
    } else {
      latin1 += "\xC2";
      latin1 += c;
    }
  }
  const json r = Call({{"op", "analyse"}, {"dat", latin1}, {"encoding", "latin1"}});
  const std::string report = ReportOf(r);
  EXPECT_NE(report.find("WALL AT 30\xC2\xB0 BACKFILL"), std::string::npos);
  EXPECT_NE(Analyse(dat).File(FileRole::kReport)->find("WALL AT 30\xB0 BACKFILL"), std::string::npos);
}

TEST(WebHandle, SchemaAndVersion) {
  EXPECT_EQ(Call({{"op", "schema"}}).at("schema"), json::parse(InputJsonSchema()));
  const json v = Call({{"op", "version"}});
  EXPECT_EQ(v.at("version"), EngineVersion());
  EXPECT_EQ(v.at("max_increments"), MaxIncrements());
}

}  // namespace
}  // namespace tolven::web
