// Plot output file: the p-y block lines of user curves and the closing
// block of a problem (station results and tie-back results).
#include "report/plot_file.hpp"

#include <algorithm>

#include "run/steps.hpp"

namespace tolven {

void WritePyCountLine(Run& run, std::int64_t count) {
  run.files.plot.WriteFree({std::int64_t{run.control.units}, count});
}

void WritePyCurveLine(Run& run, std::int64_t station, std::int64_t points) {
  run.files.plot.WriteFree({station, points});
}

void WritePyPointLine(Run& run, double y, double p) { run.files.plot.WriteFree({y, p}); }

// Full closing block after a solution that printed its tables (or before
// any solution); short block after a solution that failed.
void WriteClosingBlock(Run& run, int plot_code) {
  TextFile& plot = run.files.plot;
  const ResultStores& res = run.results;
  const std::int64_t units = run.control.units;
  const int rows = std::clamp<int>(res.rows, 0, kLastStation + 1);
  if (run.state.solution_failure != 0) {
    plot.WriteFree({std::int64_t{0}, std::int64_t{rows}, units});
    return;
  }
  plot.WriteFree({std::int64_t{plot_code}, std::int64_t{rows}, units});
  for (int u = 1; u <= rows; ++u) {
    const StationResultRow& r = res.row[u];
    plot.Write(TOLVEN_LAYOUT("(7(1X,1P E13.4))"),
               {r.x, r.deflection, r.moment, r.shear, r.net_force, r.EI, r.soil_reaction});
  }
  const int tie_backs = std::clamp<int>(run.control.tie_backs, 0, kMaxTieBacks);
  plot.WriteFree({std::int64_t{tie_backs}});
  for (int k = 1; k <= tie_backs; ++k) {
    const TieBack& t = run.records.tie_back[k];
    plot.Write(TOLVEN_LAYOUT("(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"),
               {std::int64_t{k}, std::int64_t{t.station}, t.depth, t.spacing, t.area, t.angle, res.HF[k],
                res.FS[k], res.FT[k], t.prestress});
  }
}

}  // namespace tolven
