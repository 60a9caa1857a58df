// The engine's JSON interface for the browser.
#include "handle.hpp"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "tolven/analysis.hpp"
#include "tolven/check.hpp"
#include "tolven/input_model.hpp"
#include "tolven/results_json.hpp"

namespace tolven::web {
namespace {

using nlohmann::ordered_json;

// A request that cannot be taken: the message of the response.
struct BadRequest {
  // Becomes the "error" member of the response with status "bad_request" that Handle builds when
  // any step of a request throws this type.
  std::string message;
};

// Bytes as JSON text: each byte one character U+0000..U+00FF.
std::string BytesAsText(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  // Each byte below 0x80 stays one character; the others become two, so the text grows by one char
  // for each high byte beyond the size reserved.
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80U) {
      text += c;
    } else {
      // A byte of 0x80 or more is sent as the code point of the same value in two UTF-8 bytes:
      // 0xE9 gives 0xC0 | (0xE9 >> 6) = 0xC3 and 0x80 | 0x29 = 0xA9, so the JSON text is valid
      // UTF-8 and every byte comes back through TextAsBytes.
      text += static_cast<char>(0xC0U | (b >> 6U));
      text += static_cast<char>(0x80U | (b & 0x3FU));
    }
  }
  return text;
}

// The reverse: UTF-8 text of characters U+0000..U+00FF as their bytes.
std::string TextAsBytes(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80U) {
      bytes += text[i];
      continue;
    }
    // Only lead bytes 0xC2 and 0xC3 encode U+0080..U+00FF; any other lead byte, or one at the end
    // of the text or without a continuation byte after it, stops the request.
    const bool pair = (b == 0xC2U || b == 0xC3U) && i + 1 < text.size() &&
                      (static_cast<unsigned char>(text[i + 1]) & 0xC0U) == 0x80U;
    if (!pair) throw BadRequest{"dat holds a character above U+00FF, which is no byte (encoding latin1)"};
    // The lead byte's low two bits are the byte's top two: 0xC3 0xA9 gives (0x03 << 6) | 0x29 =
    // 0xE9.
    bytes += static_cast<char>(((b & 0x03U) << 6U) | (static_cast<unsigned char>(text[i + 1]) & 0x3FU));
    // Skips the continuation byte just used.
    ++i;
  }
  return bytes;
}

const char* StatusName(RunResult status) {
  switch (status) {
    case RunResult::kDone:
      return "done";
    case RunResult::kNotRun:
      return "not_run";
    case RunResult::kNoNames:
      // kNoNames is reported to the browser as "write_failed".
      return "write_failed";
    case RunResult::kStopped:
      return "stopped";
    case RunResult::kCancelled:
      return "cancelled";
  }
  // Reached only for a value none of the cases name.
  return "";
}

const char* RoleName(FileRole role) {
  switch (role) {
    case FileRole::kReport:
      return "report";
    case FileRole::kPlot:
      return "plot";
    case FileRole::kMonitor:
      return "monitor";
    case FileRole::kCurves:
      return "curves";
    case FileRole::kPressure:
      return "pressure";
  }
  return "";
}

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kWarning:
      return "warning";
    case Severity::kError:
      return "error";
    case Severity::kStop:
      return "stop";
  }
  return "";
}

ordered_json FaultsJson(const std::vector<ModelFault>& faults) {
  // An empty fault list gives an empty JSON array, not null, so a response always has the member
  // as a list.
  ordered_json list = ordered_json::array();
  for (const ModelFault& f : faults)
    list.push_back(ordered_json{{"pointer", f.path}, {"message", f.message}});
  return list;
}

// The input of a request: the text of an input data file, from its model
// or as given, with what locates a line of it in the model.
struct Input {
  // For a model, its canonical written text; for a dat, the text as given, after any latin1
  // decoding.
  std::string text;
  // The canonical text of the model: its records, line by line. The
  // records of any input read in the same order, so the k-th record of the
  // input is the k-th line of it.
  std::optional<InputWriting> written;
  // Filled only when the request's model cannot be read from JSON; then text stays empty and
  // written unset.
  std::vector<ModelFault> faults;  // a model that cannot be written (pointers)
};

Input InputOf(const ordered_json& request) {
  Input input;
  // A "model" member wins over "dat"; a request with neither is refused.
  const auto model = request.find("model");
  if (model != request.end()) {
    JsonReading reading = InputFromJson(model->dump());
    if (!reading.model) {
      input.faults = std::move(reading.faults);
      return input;
    }
    input.written = WriteInput(*reading.model);
    input.text = input.written->text;
    return input;
  }
  const auto dat = request.find("dat");
  if (dat == request.end()) throw BadRequest{"needs a model or a dat"};
  input.text = dat->get<std::string>();
  // Without "encoding" the dat is taken as UTF-8 text unchanged.
  if (request.value("encoding", std::string("utf8")) == "latin1") input.text = TextAsBytes(input.text);
  // The dat is read and written again so that Locator can map its lines to model pointers; the
  // writing is kept only when it has no faults, so otherwise findings carry no pointer.
  const InputReading read = ReadInput(input.text);
  if (read.model) {
    InputWriting written = WriteInput(*read.model);
    if (written.faults.empty()) input.written = std::move(written);
  }
  return input;
}

// The findings of every problem in order, each with the JSON pointer of the
// model member it concerns where its record is known.
class Locator {
 public:
  // Holds references, so the input and records must outlive it; the shown callers use it only as a
  // temporary within one expression.
  Locator(const Input& input, const std::vector<InputRecord>& records) : input_(input), records_(records) {}

  std::string Pointer(int line, int field) const {
    if (!input_.written || line < 1) return "";
    // The last record that starts on or before the line.
    std::size_t k = records_.size();
    for (std::size_t i = 0; i < records_.size() && records_[i].line <= line; ++i) k = i;
    // A line before the first record's start has no record and no pointer.
    if (k == records_.size()) return "";
    return FieldPointer(*input_.written, static_cast<int>(k) + 1, field);
  }

  ordered_json Finding(const tolven::Finding& f) const {
    ordered_json j{{"severity", SeverityName(f.severity)},
                   {"problem", f.problem},
                   {"line", f.line},
                   {"record", f.record},
                   {"field", f.field},
                   {"message", f.message}};
    // The pointer member is added only when one is found; otherwise it is absent rather than
    // empty.
    if (const std::string pointer = Pointer(f.line, f.field); !pointer.empty()) j["pointer"] = pointer;
    return j;
  }

  ordered_json Findings(const std::vector<ProblemResult>& problems) const {
    ordered_json found = ordered_json::array();
    for (const ProblemResult& p : problems) {
      for (const tolven::Finding& f : p.findings) found.push_back(Finding(f));
      // Each problem's own findings come first, then its end finding when EndFinding gives one,
      // problem by problem.
      if (const std::optional<tolven::Finding> end = EndFinding(p)) found.push_back(Finding(*end));
    }
    return found;
  }

 private:
  const Input& input_;
  const std::vector<InputRecord>& records_;
};

AnalysisOptions OptionsOf(const ordered_json& request) {
  AnalysisOptions options;
  if (const auto names = request.find("names"); names != request.end()) {
    RunNames& n = options.names;
    // Each key present replaces the default name; a missing key keeps it, and a value of the wrong
    // JSON type throws, which Handle answers as a bad request.
    for (auto [key, target] :
         {std::pair{"version", &n.version}, std::pair{"input", &n.input}, std::pair{"output", &n.output},
          std::pair{"plot", &n.plot}, std::pair{"monitor", &n.monitor}, std::pair{"curves", &n.curves},
          std::pair{"pressure", &n.pressure}}) {
      *target = names->value(key, *target);
    }
  }
  if (const auto time = request.find("time"); time != request.end()) {
    HeaderTime t;
    for (auto [key, target] :
         {std::pair{"year", &t.year}, std::pair{"month", &t.month}, std::pair{"day", &t.day},
          std::pair{"hour", &t.hour}, std::pair{"minute", &t.minute}, std::pair{"second", &t.second}}) {
      *target = time->value(key, *target);
    }
    // A time object is taken whole: members it lacks take HeaderTime's defaults, and without
    // "time" options.time stays as AnalysisOptions sets it.
    options.time = t;
  }
  return options;
}

std::string AnalyseResponse(const ordered_json& request) {
  const auto start = std::chrono::steady_clock::now();
  const Input input = InputOf(request);
  const AnalysisOptions options = OptionsOf(request);
  Analysis analysis;
  if (input.faults.empty()) {
    analysis = Analyse(input.text, options);
  } else {
    // A model that cannot be read is not analysed; its faults are listed in errors as "path:
    // message" lines as well as in model_faults.
    analysis.status = RunResult::kNotRun;
    for (const ModelFault& f : input.faults) analysis.errors += f.path + ": " + f.message + "\n";
  }
  ordered_json extra;
  extra["op"] = "analyse";
  extra["status"] = StatusName(analysis.status);
  extra["status_code"] = static_cast<int>(analysis.status);
  ordered_json files = ordered_json::array();
  // With "files" false the array stays empty, keeping the output texts out of the response.
  if (request.value("files", true)) {
    for (const OutputFile& f : analysis.files) {
      files.push_back(
          ordered_json{{"role", RoleName(f.role)}, {"name", f.name}, {"text", BytesAsText(f.text)}});
    }
  }
  extra["files"] = std::move(files);
  extra["errors"] = analysis.errors;
  extra["findings"] = Locator(input, analysis.records).Findings(analysis.problems);
  extra["model_faults"] = FaultsJson(input.faults);
  // Covers reading the input, the analysis and building the members so far, not the final results
  // JSON.
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  extra["elapsed_ms"] = elapsed.count();
  ResultsJsonOptions results;
  results.tables = request.value("tables", true);
  results.compact = true;
  // Invalid UTF-8 in the extra members, such as in errors, is replaced rather than throwing; file
  // texts are already valid through BytesAsText.
  return ResultsJson(options.names.input, analysis.problems,
                     extra.dump(-1, ' ', false, ordered_json::error_handler_t::replace), results);
}

// Reads the records of an input without solving it: the findings of its
// problems, located.
ordered_json Findings(const Input& input) {
  AnalysisOptions options;
  // Only reads and checks the records, so a check or read response gets findings without solving.
  options.solve = false;
  const Analysis analysis = Analyse(input.text, options);
  return Locator(input, analysis.records).Findings(analysis.problems);
}

ordered_json ReadResponse(const ordered_json& request) {
  const Input input = InputOf(request);
  const InputReading read = ReadInput(input.text);
  ordered_json j{{"op", "read"}, {"status", read.model ? "ok" : "fault"}};
  // The model is given as the JSON value itself, parsed from InputToJson's text.
  if (read.model) j["model"] = ordered_json::parse(InputToJson(*read.model));
  // fault is present only when the reading reports one.
  if (read.fault) {
    const InputFault& f = *read.fault;
    j["fault"] = ordered_json{{"line", f.line},
                              {"record", f.record},
                              {"field", f.field},
                              {"field_name", f.field_name},
                              {"message", f.message}};
  }
  j["message"] = read.message;
  j["findings"] = Findings(input);
  return j;
}

ordered_json WriteResponse(const ordered_json& request) {
  const auto model = request.find("model");
  if (model == request.end()) throw BadRequest{"needs a model"};
  const JsonReading reading = InputFromJson(model->dump());
  ordered_json j{{"op", "write"}, {"status", reading.model ? "ok" : "fault"}};
  // An unreadable model gives an empty dat, with its faults in "faults".
  j["dat"] = reading.model ? WriteInput(*reading.model).text : "";
  j["faults"] = FaultsJson(reading.faults);
  return j;
}

ordered_json CheckResponse(const ordered_json& request) {
  const Input input = InputOf(request);
  ordered_json j{{"op", "check"}, {"status", input.faults.empty() ? "ok" : "fault"}};
  // Findings are looked for only when the model was readable; otherwise the list is empty.
  j["findings"] = input.faults.empty() ? Findings(input) : ordered_json::array();
  j["model_faults"] = FaultsJson(input.faults);
  return j;
}

std::string Dump(const ordered_json& j) {
  // -1 gives compact output with no indentation or line breaks; invalid UTF-8 is replaced with
  // U+FFFD instead of throwing.
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string Respond(const ordered_json& request, const std::string& op) {
  // analyse returns ResultsJson's text directly; the other ops build a JSON value and dump it.
  if (op == "analyse") return AnalyseResponse(request);
  if (op == "read") return Dump(ReadResponse(request));
  if (op == "write") return Dump(WriteResponse(request));
  if (op == "check") return Dump(CheckResponse(request));
  if (op == "schema") {
    return Dump(
        ordered_json{{"op", op}, {"status", "ok"}, {"schema", ordered_json::parse(InputJsonSchema())}});
  }
  if (op == "version") {
    return Dump(ordered_json{
        {"op", op}, {"status", "ok"}, {"version", EngineVersion()}, {"max_increments", MaxIncrements()}});
  }
  // A request without "op" reaches here with an empty name.
  throw BadRequest{"unknown op '" + op + "': analyse, read, write, check, schema or version"};
}

}  // namespace

std::string Handle(std::string_view request_json) {
  // Declared outside the try so an error response can echo the op when it was read before the
  // failure; it stays empty when the text is no JSON or no object.
  std::string op;
  try {
    const ordered_json request = ordered_json::parse(request_json);
    if (!request.is_object()) throw BadRequest{"a request is a JSON object"};
    op = request.value("op", std::string());
    return Respond(request, op);
  } catch (const BadRequest& e) {
    return Dump(ordered_json{{"op", op}, {"status", "bad_request"}, {"error", e.message}});
  } catch (const nlohmann::json::exception& e) {
    return Dump(ordered_json{{"op", op}, {"status", "bad_request"}, {"error", e.what()}});
  }
}

}  // namespace tolven::web
