// tolven._core: the in-memory analysis for Python. Texts go in and come out
// as bytes (the files byte for byte); tables come out as NumPy columns. The
// engine runs without the GIL.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "run/variants.hpp"
#include "tolven/analysis.hpp"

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
  py::array_t<bool> linked(n);
  auto cu = curve.mutable_unchecked<1>();
  auto st = station.mutable_unchecked<1>();
  auto de = depth.mutable_unchecked<1>();
  auto yy = y.mutable_unchecked<1>();
  auto pp = p.mutable_unchecked<1>();
  auto li = linked.mutable_unchecked<1>();
  py::ssize_t row = 0;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const tolven::SolverCurve& c = curves[k];
    for (std::size_t i = 0; i < c.y.size(); ++i, ++row) {
      cu(row) = static_cast<int>(k + 1);
      st(row) = c.station;
      de(row) = c.depth;
      li(row) = c.linked;
      yy(row) = c.y[i];
      pp(row) = c.p[i];
    }
  }
  py::dict d;
  d["curve"] = curve;
  d["station"] = station;
  d["depth"] = depth;
  d["linked"] = linked;
  d["y"] = y;
  d["p"] = p;
  return d;
}

py::dict Problem(const tolven::ProblemResult& p) {
  py::dict d;
  d["number"] = p.number;
  d["title"] = py::bytes(p.title);
  d["stage_label"] = py::bytes(p.stage_label);
  d["units"] = p.units;
  d["increments"] = p.increments;
  d["increment_length"] = p.increment_length;
  d["reference_width"] = p.reference_width;
  d["width_earth_pressure"] = p.width_earth_pressure;
  d["width_soil_resistance"] = p.width_soil_resistance;
  py::list sections;
  for (const tolven::WallSectionRow& w : p.wall_sections) {
    sections.append(py::make_tuple(w.top, w.bottom, w.cross_section, py::bytes(w.name)));
  }
  d["wall_sections"] = sections;
  d["end_state"] = tolven::EndStateName(p.end_state);
  d["iterations"] = p.iterations;
  d["stations_exceeding"] = p.stations_exceeding;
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
  return d;
}

// names: (version, input, output, plot, monitor, curves, pressure) or None;
// time: (year, month, day, hour, minute, second) or None.
py::dict Analyse(const py::bytes& input, const std::optional<std::vector<std::string>>& names,
                 const std::optional<std::vector<int>>& time) {
  tolven::AnalysisOptions options;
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
  std::string text = input;
  tolven::Analysis analysis;
  {
    py::gil_scoped_release release;
    analysis = tolven::Analyse(text, options);
  }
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
        "Analyses the bytes of an input data file; returns the status, error stream, files and problems.");
  m.def("strength_variant", &StrengthVariant, py::arg("input"), py::arg("factor"),
        "The input with the soil's strength S / F and tan(PHI) / F in every soil layer record.");
  m.def("wall_length", &WallLength, py::arg("input"),
        "(increments, increment length, units flag) of the wall.");
  m.def("length_variant", &LengthVariant, py::arg("input"), py::arg("increments"),
        "The input with every problem's wall the given number of increments long.");
  m.attr("engine_version") = tolven::EngineVersion();
}
