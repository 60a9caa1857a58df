// The input data text of a wall built to order, for tests and benchmarks
// that need a generated wall rather than a bundled file: a PZ27 sheet-pile
// wall in English units with generated earth pressure and generated p-y
// curves, in layers of sand and clay, cantilevered or tied back, in N
// increments. Values are given in the units of the input data file (inches
// and pounds; wall-section and tie-back depths in feet).
//
// Unchanged, the builder gives the wall of examples/generated_wall.dat
// (without its comments): 40 ft high, 20 ft cut, one tie-back at 6 ft, a
// clay crust over sand, 80 increments of 6 in.
#pragma once

#include <string>
#include <vector>

namespace tolven::testing {

// A soil layer down to `bottom` (in) below the top of the wall, with the
// same values at its top and bottom.
struct LayerSpec {
  int type = 4;              // soil type code: 1 soft clay ... 4 sand ... 7 weak rock
  double bottom = 0.0;       // in
  double unit_weight = 0.0;  // pci
  double cohesion = 0.0;     // psi
  double friction = 0.0;     // degrees
  double e50 = 0.0;          // strain at half the strength (clays)
  double k = 0.0;            // modulus of subgrade reaction, pci (sands)
};

// Sand (soil type 4).
LayerSpec Sand(double bottom, double friction = 32.0, double k = 25.0, double unit_weight = 0.0694);
// Stiff clay without free water (soil type 3).
LayerSpec Clay(double bottom, double cohesion = 2.0, double e50 = 0.01, double unit_weight = 0.069);

struct TieBackSpec {
  double depth = 6.0;  // ft
  double area = 0.217;
  double modulus = 28.5e6;
  double unbonded = 15.0;  // ft
  double angle = 15.0;     // degrees
  double spacing = 8.0;    // ft
  double lock_off = 40000.0;
};

// A point (1), line (2) or strip (3) surcharge record.
struct SurchargeSpec {
  int type = 1;
  double load = 0.0;
  double offset = 0.0;  // in from the wall (to the middle of a strip)
  double width = 0.0;   // in (strip)
  double above = 0.0;   // in above the top of the wall
  double factor = 1.0;
};

class WallBuilder {
 public:
  WallBuilder& Title(std::string title);
  // The same height in n increments.
  WallBuilder& Increments(int n);
  // The wall's height (in), the same number of increments.
  WallBuilder& Height(double height);
  // Excavation level (in below the top of the wall).
  WallBuilder& Excavation(double level);
  WallBuilder& TieBacks(std::vector<TieBackSpec> tie_backs);
  WallBuilder& Cantilever() { return TieBacks({}); }
  // Water table behind and in front of the wall (in below its top).
  WallBuilder& Water(double behind, double front);
  WallBuilder& SurfacePressure(double psi);
  WallBuilder& Surcharges(std::vector<SurchargeSpec> surcharges);
  WallBuilder& Layers(std::vector<LayerSpec> layers);
  // p-y option of the control record: 2 generated curves (the default), 0
  // none.
  WallBuilder& PyOption(int option);

  // The input data file: one problem, then the end of the analysis.
  std::string Text() const;

 private:
  std::string title_ = "TIED-BACK PZ27 WALL, 20 FT CUT, GENERATED PRESSURE AND P-Y CURVES";
  int increments_ = 80;
  double height_ = 480.0;
  double excavation_ = 240.0;
  int py_option_ = 2;
  std::vector<TieBackSpec> tie_backs_ = {TieBackSpec{}};
  double water_behind_ = 150.0;
  double water_front_ = 240.0;
  double surface_pressure_ = 0.5;
  std::vector<SurchargeSpec> surcharges_ = {{1, 2000.0, 60.0, 0.0, 0.0, 1.0},
                                            {2, 50.0, 120.0, 0.0, 12.0, 2.0}};
  std::vector<LayerSpec> layers_ = {Clay(48.0), Sand(200.0), Sand(600.0, 36.0, 60.0, 0.0729)};
};

}  // namespace tolven::testing
