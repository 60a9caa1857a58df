// Plot output file: the closing block of a problem (station results and
// tie-back results).
#include "report/plot_file.hpp"

#include <algorithm>

namespace tolven {

// Full closing block after a solution that printed its tables (or before
// any solution); short block after a solution that failed.
void WriteClosingBlock(ReportSink& sink, const ProblemRecords& input, const ResultStores& results,
                       int plot_code, bool solution_failure) {
  TextFile& plot = sink.plot;
  const std::int64_t units = input.control.units;
  const int rows = std::clamp<int>(results.stations.rows, 0, kLastStation + 1);
  if (solution_failure) {
    plot.WriteFree({std::int64_t{0}, std::int64_t{rows}, units});
    return;
  }
  plot.WriteFree({std::int64_t{plot_code}, std::int64_t{rows}, units});
  for (int u = 1; u <= rows; ++u) {
    const StationResultRow& r = results.stations.row[u];
    plot.Write(TOLVEN_LAYOUT("(7(1X,1P E13.4))"),
               {r.x, r.deflection, r.moment, r.shear, r.net_force, r.EI, r.soil_reaction});
  }
  const int tie_backs = std::clamp<int>(input.records.tie_back_count, 0, kMaxTieBacks);
  plot.WriteFree({std::int64_t{tie_backs}});
  for (int k = 1; k <= tie_backs; ++k) {
    const TieBack& t = input.records.tie_back[k];
    const TieBackResult& r = results.tie_back[k];
    plot.Write(TOLVEN_LAYOUT("(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"),
               {std::int64_t{k}, std::int64_t{t.station}, t.depth, t.spacing, t.area, t.angle, r.HF, r.FS,
                r.FT, t.prestress});
  }
}

}  // namespace tolven
