// Structured results of a problem, read from the run at the end of the
// problem: the only place that turns the run's tables into results.
#include "run/capture.hpp"

#include <algorithm>

#include "solver/results.hpp"

namespace tolven {
namespace {

// Drops trailing spaces only and keeps leading ones. Empty or all-space text gives an empty
// string, because find_last_not_of then returns npos.
std::string TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// Cuts the title to at most kTitleLength characters before trimming, so spaces beyond that length
// never count.
std::string Title(const std::string& title) {
  return TrimRight(std::string_view(title).substr(0, kTitleLength));
}

// How the report labels the problem.
StageKind StageOf(const Run& run) {
  // More than one stage always gives kStage. Otherwise problem 1 of the run is single and any
  // later problem is long-term; for example, stages 1 and counter 3 give kLongTerm.
  if (run.control.stages > 1) return StageKind::kStage;
  return run.state.problem_counter == 1 ? StageKind::kSingle : StageKind::kLongTerm;
}

void CaptureWidths(const Run& run, ProblemResult& p) {
  p.reference_width = run.wall.wall_width;
  p.excavation_level = run.wall.excavation_level;
  // The two widths are copied only when the wall-info record was read; otherwise they keep the
  // defaults of ProblemResult.
  if (run.records.wall_info_read) {
    p.width_earth_pressure = run.records.wall_info.WA;
    p.width_soil_resistance = run.records.wall_info.WP;
  }
  // Wall sections are 1-based. Clamping the count to kMaxWallSections keeps k inside the table.
  const int count = std::clamp(run.wall_sections.count, 0, kMaxWallSections);
  for (int k = 1; k <= count; ++k) {
    const WallSection& w = run.wall_sections.section[k];
    std::string name;
    // An index outside 1 to the lesser of the read count and kMaxCrossSections leaves the name
    // empty, but the row is still added.
    if (w.cross_section >= 1 && w.cross_section <= std::min(run.sections.count, kMaxCrossSections)) {
      name = TrimRight(run.sections.record[w.cross_section].section_name);
    }
    p.wall_sections.push_back(WallSectionRow{w.top, w.bottom, w.cross_section, std::move(name)});
  }
}

void CaptureStations(const Run& run, ProblemResult& p) {
  // Stations run from 0 to n and table row s+1 holds station s. Bounding n by rows-1 keeps s+1
  // within the table; for example, increments 40 and rows 30 give n 29, so 30 stations.
  const int n = std::clamp(run.wall.increments, 0, std::min(kLastStation, run.results.stations.rows - 1));
  p.stations.reserve(static_cast<std::size_t>(n + 1));
  for (int s = 0; s <= n; ++s) {
    const StationResultRow& row = run.results.stations.row[s + 1];
    p.stations.push_back(StationRow{s, ReportedDepth(run, s), row.deflection, run.stations.SL[s], row.moment,
                                    row.shear, row.soil_reaction, row.net_force, row.EI});
  }
}

void CaptureRestraints(const Run& run, ProblemResult& p) {
  const int count = std::min<int>(run.records.restraint_count, kMaxRestraints);
  for (int r = 1; r <= count; ++r) {
    const RestraintRecord& record = run.records.restraint[static_cast<std::size_t>(r)];
    // Narrows the record's station range to the station table. If from exceeds to, the restraint
    // adds no rows.
    const int from = std::max(record.from, StationTable::kFirst);
    const int to = std::min(record.to, StationTable::kLast);
    for (int s = from; s <= to; ++s) {
      const RestraintResult result = ComputeRestraintResult(run.stations, record, s);
      p.restraints.push_back(RestraintRow{r, s, ReportedDepth(run, s), result.force, result.moment});
    }
  }
}

void CaptureTieBacks(const Run& run, ProblemResult& p) {
  const int count = std::min(run.records.tie_back_count, kMaxTieBacks);
  for (int t = 1; t <= count; ++t) {
    // Input and result tables share the same 1-based index t.
    const TieBack& tb = run.records.tie_back[t];
    const TieBackResult& r = run.results.tie_back[t];
    p.tiebacks.push_back(TieBackRow{t, tb.station, tb.depth, tb.area, tb.modulus, tb.unbonded, tb.angle,
                                    tb.spacing, tb.prestress, r.HF, r.FS, r.FT});
  }
}

void CapturePressure(const Run& run, ProblemResult& p) {
  const EarthPressure option = run.control.earth_pressure();
  // No pressure rows are captured without wall sections, or when the earth-pressure option is
  // omitted or none.
  if (run.control.wall_sections <= 0 || option == EarthPressure::kOmitted || option == EarthPressure::kNone)
    return;
  const PressureTable& t = run.pressure.table;
  const int rows = std::clamp(t.NAEP, 0, kMaxPressureRows);
  const double h = run.wall.h;
  p.pressure.reserve(static_cast<std::size_t>(rows));
  for (int i = 1; i <= rows; ++i) {
    const PressureTableRow& row = t.row[i];
    const PressureColumns& c = row.C;
    // The pressure is reported as PR divided by the increment length h.
    p.pressure.push_back(PressureRow{row.DEP, row.PR / h, c.total, c.effective_active, c.uniform_surcharge,
                                     c.apparent, c.load_surcharge, c.water});
  }
}

void CaptureCurves(const Run& run, ProblemResult& p) {
  const int count = std::clamp(run.curves.count, 0, kMaxCurves);
  // Generated curves follow the user curves in the table.
  const int user =
      run.control.py_option == 2 ? std::clamp(run.control.user_curves, 0, kMaxUserCurves) : count;
  const double h = run.wall.h;
  p.py_curves.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    const PyCurve& c = run.curves.curve[static_cast<std::size_t>(k)];
    SolverCurve curve;
    curve.station = c.station;
    // Depth is the station number times h. The p values below are likewise divided by h.
    curve.depth = static_cast<double>(c.station) * h;
    curve.linked = c.flag != 0;
    curve.generated = k > user;
    const int points = std::clamp(c.count, 0, kMaxCurvePoints);
    for (int i = 1; i <= points; ++i) {
      curve.y.push_back(c.y[static_cast<std::size_t>(i)]);
      curve.p.push_back(c.p[static_cast<std::size_t>(i)] / h);
    }
    p.py_curves.push_back(std::move(curve));
  }
}

}  // namespace

ProblemResult CaptureProblem(const Run& run, int number, bool records_read, const SolutionOutcome* outcome) {
  ProblemResult p;
  p.number = number;
  // The title record of the problem may not have been read.
  if (run.state.problem_counter != number) return p;
  p.title = Title(run.state.title);
  p.stage_label = TrimRight(run.state.ProblemLabel(run.control.stages));
  p.stage = StageOf(run);
  p.units = run.control.units;
  // Without the records, the result holds only the title, labels, stage and units.
  if (!records_read) return p;
  p.increments = run.wall.increments;
  p.increment_length = run.wall.h;
  CaptureWidths(run, p);
  CapturePressure(run, p);
  CaptureCurves(run, p);
  // A null outcome leaves the end state, iterations and all station results unset.
  if (outcome == nullptr) return p;
  p.end_state = outcome->state;
  p.iterations = outcome->iterations;
  if (outcome->state == EndState::MAXDEFL) p.stations_exceeding = outcome->nmax;
  // Station, restraint and tie-back rows are captured only when the end state is CLOSED or SINGLE.
  if (outcome->state != EndState::CLOSED && outcome->state != EndState::SINGLE) return p;
  CaptureStations(run, p);
  CaptureRestraints(run, p);
  CaptureTieBacks(run, p);
  return p;
}

}  // namespace tolven
