// tolven._core: the in-memory analysis for Python. Texts go in and come out
// as bytes (the files byte for byte); tables come out as NumPy columns. The
// engine runs on a thread of its own without the GIL while the calling
// thread watches for signals (Ctrl-C), so that a KeyboardInterrupt cancels
// the analysis within a fraction of a second.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tolven/analysis.hpp"
#include "tolven/check.hpp"
#include "tolven/input_model.hpp"
#include "tolven/units.hpp"
#include "tolven/variants.hpp"

namespace py = pybind11;

namespace {

const char* RoleName(tolven::FileRole role) {
  switch (role) {
    case tolven::FileRole::kReport:
      return "report";
    case tolven::FileRole::kPlot:
      return "plot";
    case tolven::FileRole::kMonitor:
      return "monitor";
    case tolven::FileRole::kCurves:
      return "curves";
    case tolven::FileRole::kPressure:
      break;
  }
  return "pressure";
}

const char* EndName(tolven::ProblemEnd end) {
  switch (end) {
    case tolven::ProblemEnd::kCompleted:
      return "completed";
    case tolven::ProblemEnd::kInputFault:
      return "input fault";
    case tolven::ProblemEnd::kErrorStop:
      return "error stop";
    case tolven::ProblemEnd::kCancelled:
      return "cancelled";
    case tolven::ProblemEnd::kStopped:
      break;
  }
  return "stopped";
}

// One column of a table: the member of every row.
template <typename Row, typename Member>
py::array Column(const std::vector<Row>& rows, Member Row::*member) {
  py::array_t<Member> column(static_cast<py::ssize_t>(rows.size()));
  auto out = column.template mutable_unchecked<1>();
  for (std::size_t i = 0; i < rows.size(); ++i) out(static_cast<py::ssize_t>(i)) = rows[i].*member;
  return column;
}

py::dict Stations(const std::vector<tolven::StationRow>& rows) {
  using R = tolven::StationRow;
  py::dict d;
  d["station"] = Column(rows, &R::station);
  d["depth"] = Column(rows, &R::depth);
  d["deflection"] = Column(rows, &R::deflection);
  d["slope"] = Column(rows, &R::slope);
  d["moment"] = Column(rows, &R::moment);
  d["shear"] = Column(rows, &R::shear);
  d["soil_reaction"] = Column(rows, &R::soil_reaction);
  d["net_force"] = Column(rows, &R::net_force);
  d["EI"] = Column(rows, &R::EI);
  return d;
}

py::dict TieBacks(const std::vector<tolven::TieBackRow>& rows) {
  using R = tolven::TieBackRow;
  py::dict d;
  d["number"] = Column(rows, &R::number);
  d["station"] = Column(rows, &R::station);
  d["depth"] = Column(rows, &R::depth);
  d["area"] = Column(rows, &R::area);
  d["modulus"] = Column(rows, &R::modulus);
  d["unbonded_length"] = Column(rows, &R::unbonded_length);
  d["angle"] = Column(rows, &R::angle);
  d["spacing"] = Column(rows, &R::spacing);
  d["prestress"] = Column(rows, &R::prestress);
  d["horizontal_force"] = Column(rows, &R::horizontal_force);
  d["force"] = Column(rows, &R::force);
  d["force_per_tie_back"] = Column(rows, &R::force_per_tie_back);
  return d;
}

py::dict Restraints(const std::vector<tolven::RestraintRow>& rows) {
  using R = tolven::RestraintRow;
  py::dict d;
  d["record"] = Column(rows, &R::record);
  d["station"] = Column(rows, &R::station);
  d["depth"] = Column(rows, &R::depth);
  d["force"] = Column(rows, &R::force);
  d["moment"] = Column(rows, &R::moment);
  return d;
}

py::dict Pressure(const std::vector<tolven::PressureRow>& rows) {
  using R = tolven::PressureRow;
  py::dict d;
  d["depth"] = Column(rows, &R::depth);
  d["load"] = Column(rows, &R::load);
  d["total"] = Column(rows, &R::total);
  d["effective_active"] = Column(rows, &R::effective_active);
  d["uniform_surcharge"] = Column(rows, &R::uniform_surcharge);
  d["apparent"] = Column(rows, &R::apparent);
  d["surcharge"] = Column(rows, &R::surcharge);
  d["water"] = Column(rows, &R::water);
  return d;
}

// The p-y curves in long form: one row per point.
py::dict Curves(const std::vector<tolven::SolverCurve>& curves) {
  std::size_t points = 0;
  for (const tolven::SolverCurve& c : curves) points += c.y.size();
  const auto n = static_cast<py::ssize_t>(points);
  py::array_t<int> curve(n), station(n);
  py::array_t<double> depth(n), y(n), p(n);
  py::array_t<bool> linked(n), generated(n);
  auto cu = curve.mutable_unchecked<1>();
  auto st = station.mutable_unchecked<1>();
  auto de = depth.mutable_unchecked<1>();
  auto yy = y.mutable_unchecked<1>();
  auto pp = p.mutable_unchecked<1>();
  auto li = linked.mutable_unchecked<1>();
  auto ge = generated.mutable_unchecked<1>();
  py::ssize_t row = 0;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const tolven::SolverCurve& c = curves[k];
    for (std::size_t i = 0; i < c.y.size(); ++i, ++row) {
      cu(row) = static_cast<int>(k + 1);
      st(row) = c.station;
      de(row) = c.depth;
      li(row) = c.linked;
      ge(row) = c.generated;
      yy(row) = c.y[i];
      pp(row) = c.p[i];
    }
  }
  py::dict d;
  d["curve"] = curve;
  d["station"] = station;
  d["depth"] = depth;
  d["linked"] = linked;
  d["generated"] = generated;
  d["y"] = y;
  d["p"] = p;
  return d;
}

const char* SeverityName(tolven::Severity severity) {
  switch (severity) {
    case tolven::Severity::kWarning:
      return "warning";
    case tolven::Severity::kError:
      return "error";
    case tolven::Severity::kStop:
      break;
  }
  return "stop";
}

py::list Findings(const std::vector<tolven::Finding>& findings) {
  py::list list;
  for (const tolven::Finding& f : findings) {
    py::dict d;
    d["severity"] = SeverityName(f.severity);
    d["problem"] = f.problem;
    d["line"] = f.line;
    d["record"] = py::bytes(f.record);
    d["field"] = f.field;
    d["message"] = py::bytes(f.message);
    list.append(d);
  }
  return list;
}

const char* StageName(tolven::StageKind stage) {
  switch (stage) {
    case tolven::StageKind::kStage:
      return "stage";
    case tolven::StageKind::kLongTerm:
      return "long term";
    case tolven::StageKind::kSingle:
      break;
  }
  return "single";
}

py::dict Problem(const tolven::ProblemResult& p) {
  py::dict d;
  d["number"] = p.number;
  d["title"] = py::bytes(p.title);
  d["stage_label"] = py::bytes(p.stage_label);
  d["stage"] = StageName(p.stage);
  d["units"] = p.units;
  d["increments"] = p.increments;
  d["increment_length"] = p.increment_length;
  d["reference_width"] = p.reference_width;
  d["width_earth_pressure"] = p.width_earth_pressure;
  d["width_soil_resistance"] = p.width_soil_resistance;
  d["excavation_level"] = p.excavation_level;
  py::list sections;
  for (const tolven::WallSectionRow& w : p.wall_sections) {
    sections.append(py::make_tuple(w.top, w.bottom, w.cross_section, py::bytes(w.name)));
  }
  d["wall_sections"] = sections;
  d["end_state"] = tolven::EndStateName(p.end_state);
  d["iterations"] = p.iterations;
  d["stations_exceeding"] = p.stations_exceeding;
  d["solved"] = tolven::Solved(p);
  d["stations"] = Stations(p.stations);
  d["tiebacks"] = TieBacks(p.tiebacks);
  d["restraints"] = Restraints(p.restraints);
  d["pressure"] = Pressure(p.pressure);
  d["py_curves"] = Curves(p.py_curves);
  d["end"] = EndName(p.end);
  if (p.input_fault) {
    const tolven::InputFault& f = *p.input_fault;
    py::dict fault;
    fault["line"] = f.line;
    fault["record"] = py::bytes(f.record);
    fault["field"] = f.field;
    fault["field_name"] = py::bytes(f.field_name);
    fault["message"] = py::bytes(f.message);
    fault["report_line"] = py::bytes(f.report_line);
    d["input_fault"] = fault;
  } else {
    d["input_fault"] = py::none();
  }
  d["error_stop"] = py::bytes(p.error_stop);
  d["stop_code"] = py::bytes(p.stop_code);
  d["findings"] = Findings(p.findings);
  d["end_note"] = py::bytes(p.end_note);
  const std::optional<tolven::Finding> end = tolven::EndFinding(p);
  d["end_finding"] = end ? Findings({*end})[0] : py::object(py::none());
  return d;
}

py::list Check(const py::bytes& input) {
  std::string text = input;
  std::vector<tolven::Finding> findings;
  {
    py::gil_scoped_release release;
    findings = tolven::Check(text);
  }
  return Findings(findings);
}

// How often the calling thread looks for signals while the engine runs.
constexpr std::chrono::milliseconds kSignalPoll{50};

tolven::KeptTables KeptOf(const std::string& kept) {
  if (kept == "all") return tolven::KeptTables::kAll;
  if (kept == "results") return tolven::KeptTables::kResults;
  if (kept == "none") return tolven::KeptTables::kNone;
  throw py::value_error("kept: 'all', 'results' or 'none'");
}

// The engine on a thread of its own; the calling thread waits without the
// GIL and takes it every kSignalPoll to run the signal handlers. A handler
// that raises (KeyboardInterrupt) cancels the run, which ends at its next
// iteration; the exception then leaves here. An exception raised by the
// problem callback cancels the run the same way.
tolven::Analysis RunWatched(const std::string& text, tolven::AnalysisOptions& options,
                            const py::object& on_problem) {
  std::atomic<bool> cancel{false};
  options.cancel = &cancel;
  std::optional<py::error_already_set> callback_error;
  if (!on_problem.is_none()) {
    options.on_problem = [&](const tolven::ProblemResult& p) {
      if (cancel.load()) return;
      py::gil_scoped_acquire gil;
      try {
        on_problem(Problem(p));
      } catch (py::error_already_set& e) {
        callback_error.emplace(std::move(e));
        cancel.store(true);
      }
    };
  }
  std::packaged_task<tolven::Analysis()> task([&] { return tolven::Analyse(text, options); });
  std::future<tolven::Analysis> done = task.get_future();
  std::optional<py::error_already_set> interrupted;
  {
    py::gil_scoped_release release;
    std::thread engine(std::move(task));
    while (done.wait_for(kSignalPoll) != std::future_status::ready) {
      if (interrupted) continue;
      py::gil_scoped_acquire gil;
      if (PyErr_CheckSignals() != 0) {
        interrupted.emplace();
        cancel.store(true);
      }
    }
    engine.join();
  }
  if (interrupted) throw std::move(*interrupted);
  if (callback_error) throw std::move(*callback_error);
  return done.get();
}

// names: (version, input, output, plot, monitor, curves, pressure) or None;
// time: (year, month, day, hour, minute, second) or None; timeout: seconds
// or None; monitor_limit: bytes or None (the engine's default); on_problem:
// called with each problem's dict as it ends, or None; kept: what the
// result keeps of each problem ("all", "results", "none").
py::dict Analyse(const py::bytes& input, const std::optional<std::vector<std::string>>& names,
                 const std::optional<std::vector<int>>& time, std::optional<double> timeout,
                 std::optional<std::size_t> monitor_limit, const py::object& on_problem,
                 const std::string& kept) {
  tolven::AnalysisOptions options;
  options.kept = KeptOf(kept);
  if (monitor_limit) options.monitor_limit = *monitor_limit;
  if (timeout) {
    if (!(*timeout > 0.0)) throw py::value_error("timeout: a number of seconds above 0");
    // Beyond about 30 years a limit is no limit (and would overflow the clock).
    const double seconds = std::min(*timeout, 1e9);
    options.deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
  }
  if (names) {
    if (names->size() != 7) throw py::value_error("names: seven texts are needed");
    tolven::RunNames& n = options.names;
    std::string* fields[] = {&n.version, &n.input, &n.output, &n.plot, &n.monitor, &n.curves, &n.pressure};
    for (std::size_t i = 0; i < 7; ++i) *fields[i] = (*names)[i];
  }
  if (time) {
    if (time->size() != 6) throw py::value_error("time: six integers are needed");
    const std::vector<int>& t = *time;
    options.time = tolven::HeaderTime{t[0], t[1], t[2], t[3], t[4], t[5]};
  }
  const std::string text = input;
  const tolven::Analysis analysis = RunWatched(text, options, on_problem);
  py::dict d;
  d["status"] = static_cast<int>(analysis.status);
  d["errors"] = py::bytes(analysis.errors);
  py::list files;
  for (const tolven::OutputFile& f : analysis.files) {
    files.append(py::make_tuple(RoleName(f.role), py::bytes(f.name), py::bytes(f.text)));
  }
  d["files"] = files;
  py::list problems;
  for (const tolven::ProblemResult& p : analysis.problems) problems.append(Problem(p));
  d["problems"] = problems;
  return d;
}

tolven::UnitChoice UnitChoiceOf(const std::string& choice) {
  if (choice == "input") return tolven::UnitChoice::kInput;
  if (choice == "english") return tolven::UnitChoice::kEnglish;
  if (choice == "si") return tolven::UnitChoice::kSI;
  if (choice == "engine") return tolven::UnitChoice::kEngine;
  throw py::value_error("units: 'input', 'english', 'si' or 'engine'");
}

// The shown units of a units flag: system and, by kind of quantity, (text,
// ASCII text, factor from the engine's unit).
py::dict ShownUnits(int units_flag, const std::string& choice) {
  const tolven::DisplayUnits u = tolven::DisplayOf(units_flag, UnitChoiceOf(choice));
  py::dict d;
  d["system"] = u.system;
  for (const auto& [kind, unit] :
       {std::pair{"depth", u.depth}, std::pair{"deflection", u.deflection}, std::pair{"moment", u.moment},
        std::pair{"force", u.force}, std::pair{"reaction", u.reaction}, std::pair{"EI", u.rigidity}}) {
    d[kind] = py::make_tuple(unit.text, unit.ascii, unit.scale);
  }
  return d;
}

// The engine's units of a units flag by kind of quantity (ASCII texts).
py::dict EngineUnits(int units_flag) {
  const tolven::ResultUnits u = tolven::UnitsOf(units_flag);
  py::dict d;
  d["system"] = u.system;
  d["depth"] = u.depth;
  d["deflection"] = u.deflection;
  d["moment"] = u.moment;
  d["force"] = u.force;
  d["reaction"] = u.reaction;
  d["EI"] = u.rigidity;
  d["area"] = u.area;
  d["modulus"] = u.modulus;
  d["depth_scale"] = tolven::DepthScale(units_flag);
  return d;
}

// The JSON input model of an input data file: (json, None) or (None, fault)
// with the fault as a dict (line, record, field, field_name, message) or a
// message.
py::tuple ReadInputJson(const py::bytes& input) {
  const std::string text = input;
  tolven::InputReading reading;
  {
    py::gil_scoped_release release;
    reading = tolven::ReadInput(text);
  }
  if (reading.model) return py::make_tuple(tolven::InputToJson(*reading.model), py::none());
  py::dict fault;
  fault["message"] = reading.message;
  if (reading.fault) {
    fault["line"] = reading.fault->line;
    fault["record"] = reading.fault->record;
    fault["field"] = reading.fault->field;
    fault["field_name"] = reading.fault->field_name;
    fault["message"] = reading.fault->message;
  }
  return py::make_tuple(py::none(), fault);
}

// The input data file of a JSON input model: (text, []) or (None, faults)
// with each fault a (JSON pointer, message) pair.
py::tuple WriteInputJson(const std::string& json) {
  const tolven::JsonReading reading = tolven::InputFromJson(json);
  if (!reading.model) {
    py::list faults;
    for (const tolven::ModelFault& f : reading.faults) faults.append(py::make_tuple(f.path, f.message));
    return py::make_tuple(py::none(), faults);
  }
  return py::make_tuple(py::bytes(tolven::WriteInput(*reading.model).text), py::list());
}

// The input with every soil layer's S / F and tan(PHI) / F; ValueError when
// its soil records cannot be rewritten.
py::bytes StrengthVariant(const py::bytes& input, double factor) {
  if (!(factor > 0.0)) throw py::value_error("the factor must be positive");
  const std::string text = input;
  const tolven::StrengthRecords records = tolven::FindStrengthRecords(text);
  if (!records.fault.empty()) throw py::value_error(records.fault);
  return py::bytes(tolven::ReduceStrength(text, records, factor));
}

// (increments, increment length, units flag) of the first problem's wall;
// ValueError when the wall records cannot be rewritten.
py::tuple WallLength(const py::bytes& input) {
  const tolven::LengthRecords records = tolven::FindLengthRecords(std::string(input));
  if (!records.fault.empty()) throw py::value_error(records.fault);
  const auto& p = records.problems.front();
  return py::make_tuple(p.increments, p.h, p.units);
}

// The input with every problem's wall `increments` long.
py::bytes LengthVariant(const py::bytes& input, int increments) {
  const std::string text = input;
  const tolven::LengthRecords records = tolven::FindLengthRecords(text);
  if (!records.fault.empty()) throw py::value_error(records.fault);
  return py::bytes(tolven::WithIncrements(text, records, increments));
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "Tolven wall analysis engine (in-memory analyses)";
  m.def("analyse", &Analyse, py::arg("input"), py::arg("names") = py::none(), py::arg("time") = py::none(),
        py::arg("timeout") = py::none(), py::arg("monitor_limit") = py::none(),
        py::arg("on_problem") = py::none(), py::arg("kept") = "all",
        "Analyses the bytes of an input data file; returns the status, error stream, files and problems.");
  m.def("check", &Check, py::arg("input"),
        "Reads and checks the bytes of an input data file without analysing it; returns its findings.");
  m.attr("default_monitor_limit") = tolven::kDefaultMonitorLimit;
  m.def("strength_variant", &StrengthVariant, py::arg("input"), py::arg("factor"),
        "The input with the soil's strength S / F and tan(PHI) / F in every soil layer record.");
  m.def("wall_length", &WallLength, py::arg("input"),
        "(increments, increment length, units flag) of the wall.");
  m.def("length_variant", &LengthVariant, py::arg("input"), py::arg("increments"),
        "The input with every problem's wall the given number of increments long.");
  m.attr("engine_version") = tolven::EngineVersion();
  m.def("display_units", &ShownUnits, py::arg("units_flag"), py::arg("units") = "input",
        "The shown units of a units flag: system and (text, ASCII text, factor) by kind of quantity.");
  m.def(
      "result_units", &EngineUnits, py::arg("units_flag"),
      "The engine's units of a units flag by kind of quantity, and the internal length units per depth unit.");
  py::list end_states;
  for (const tolven::EndState s :
       {tolven::EndState::CLOSED, tolven::EndState::SINGLE, tolven::EndState::MAXDEFL,
        tolven::EndState::ITLIMIT, tolven::EndState::NOT_SOLVED}) {
    end_states.append(tolven::EndStateName(s));
  }
  m.attr("end_states") = py::tuple(end_states);
  m.def("read_input", &ReadInputJson, py::arg("input"),
        "Reads the bytes of an input data file into the JSON input model; (json, None) or (None, fault).");
  m.def("write_input", &WriteInputJson, py::arg("json"),
        "The canonical input data file of a JSON input model; (bytes, []) or (None, [(pointer, message)]).");
  m.def("input_schema", &tolven::InputJsonSchema, "The JSON Schema of the input model.");
}
