// Setup shared by the p-y generators: the layer's widths, slope and labels,
// the prologue of each curve and the start of each side.
#include "py/models.hpp"

namespace tolven {

LayerSetup SetupLayer(const Run& run) {
  const PyGeneration& g = run.py;
  const UnitLabels& l = run.labels;
  LayerSetup s;
  s.is_static = run.records.loading_type == 1;
  s.b = g.WP;
  s.bw = DeflectionWidth(g);
  s.beta = ExcavationSlope(g);
  s.FS = SlopeFactor(s.beta);
  s.l = {l.short_depth(), l.short_length(), l.short_force(), l.slash(), l.power(), l.two(), l.three()};
  return s;
}

CurveDepth BeginCurve(Run& run, int k, int m) {
  PyGeneration& g = run.py;
  if (m == g.FIRST[k]) g.CR[k] = 0.0;
  CurveDepth c;
  c.D = g.D[m];
  c.mult = MultipliersAt(run, c.D + g.H);
  return c;
}

void WriteSideStart(Run& run, int m, int side) {
  if (side == 1) WriteCurveHeader(run, m);
  WriteSideHeading(run, side);
}

}  // namespace tolven
