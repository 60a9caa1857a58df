// Lateral earth pressure: Rankine coefficients and layer pressures, surcharge
// pressures, the pressure distribution file and the station loads.
//
// The steps take the records they read as const inputs and the report sink
// they write to, and return what they compute; the problem's earth-pressure
// step (ApplyEarthPressure) hands the values from one to the next.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "format/file_store.hpp"
#include "format/report_sink.hpp"
#include "model/numeric.hpp"
#include "model/pressure.hpp"
#include "model/problem.hpp"
#include "model/records.hpp"
#include "model/stations.hpp"

namespace tolven {

// Depth tolerance of the earth-pressure layers.
inline constexpr double kDepthTolerance = Single(1.0e-5f);

// The records the earth pressure reads.
struct PressureInputs {
  const ControlRecord& control;
  const WallRecord& wall;
  const InputTables& records;
};

// The pressure distribution file of a run: the store it lives in, its name,
// and where the run notes that it could not be written completely.
struct PressureFile {
  FileStore& store;
  const std::string& name;
  bool& write_failed;
  // The writer of the run, kept from one problem to the next so that its
  // buffer is reused (none: one of its own).
  TextFile* text = nullptr;
};

// Rankine coefficients of one layer for a backfill slope BETA (degrees).
// slope_warning: the slope is not smaller than the friction angle, so the
// coefficient of the flat backfill was taken.
struct RankineCoefficients {
  double KA = 0.0;
  double SKA = 0.0;
  double KP = 0.0;
  double SKP = 0.0;
  double K0 = 0.0;
  bool slope_warning = false;
};
RankineCoefficients ComputeRankineCoefficients(double PHI, double BETA);

// The computations of the generated earth pressure, in their order. Each
// fills its values in the layers (and returns what only the report shows);
// the report's echo of each is a writer beside it. Stresses F/L^2, forces
// per unit width F/L, depths L, unit weights F/L^3.

// The surcharge in force: the uniform-surcharge record's, replaced in turn
// by each surcharge record of the three kinds (a point, line or strip load
// with its offset, the strip width kept from an earlier strip).
CurrentSurcharge GoverningSurcharge(const InputTables& records);
// Effective overburden stress SV at the layer tops; layers with an optional
// coefficient that are undrained and submerged keep the total stress. The
// report shows the effective stress of every layer.
struct OverburdenStress {
  Table1<double, kMaxPressureLayers + 1> effective;
};
OverburdenStress ComputeOverburden(EarthPressureLayers& layers);
// Coefficients of the layers for a backfill slope BETA (degrees): the
// Rankine coefficients (which the report shows), of which an optional
// coefficient replaces the active one (without cohesion); with the
// excavation pressure diagram the optional coefficient is the active one.
struct LayerCoefficients {
  Table1<RankineCoefficients, kMaxPressureLayers + 1> rankine;
};
LayerCoefficients ComputeLayerCoefficients(EarthPressureLayers& layers, double BETA, EarthPressure option);
// Resultant active forces PA1..PA4 and their depths of the layers above the
// excavation level.
void ComputeLayerForces(EarthPressureLayers& layers);
// Water forces PW1, PW2 of the drained layers between the backfill water
// table and the excavation level (sets the water pressure flag). `table`:
// that range is not empty; `row`: the layer takes water forces.
struct WaterForces {
  bool table = false;
  Table1<bool, kMaxPressureLayers + 1> row;
};
WaterForces ComputeWaterForces(EarthPressureLayers& layers);
// Net active force of the layers above the excavation level (F/L).
double NetActiveForce(const EarthPressureLayers& layers);

// Horizontal pressure of a surcharge on a rigid wall of free height H at
// n = z/H, with m = x/H. CL and DS are the line and strip constants of the
// caller.
double PointLoadPressure(double Q, double m, double n, double H);
double LineLoadPressure(double Q, double m, double n, double H, double CL);
double StripLoadPressure(double q, double x, double b, double z, double DS);

// Sum of the pressures of all surcharge records at depth z0 below the top
// of a wall of the given length (0 without surcharge records).
double SurchargePressureAt(const InputTables& records, double wall_length, double z0);
// Force per unit width of the current surcharge on earth-pressure layer i.
double LayerSurchargeForce(const EarthPressureLayers& layers, int i);

// Apparent-pressure trapezoid: rising to depth R1, flat to R2, falling to
// zero over RB. False when z lies in none of its parts.
struct ApparentDiagram {
  double R1 = 0.0;
  double R2 = 0.0;
  double RB = 0.0;
};
bool ApparentPressure(const ApparentDiagram& diagram, double intensity, double z, double& value);

// The earth-pressure layers of the soil profile, split at the excavation
// level and the backfill water table (overflow set when they would exceed
// the table), with the values of the wall-information and uniform-surcharge
// records.
EarthPressureLayers SplitSoilProfile(const PressureInputs& in);
// Earth-pressure layers, their echo, coefficients and layer forces. Stops
// the run with code "1" when no layer starts at the excavation level and
// "2" when the layers overflow.
EarthPressureLayers GenerateEarthPressures(const PressureInputs& in, ReportSink& sink);

// The count line of the pressure distribution file and the number of points
// of its grid.
std::int64_t PressureCountLine(const EarthPressureLayers& layers, const PressureInputs& in);
std::int64_t PressureGridPoints(const EarthPressureLayers& layers, const PressureInputs& in);
// The fine pressure grid of the layers (its size checked beforehand).
PressureGrid BuildPressureGrid(const EarthPressureLayers& layers, const PressureInputs& in);
// Writes the lines of the grid, one per point in layout (12(1X,E10.3)).
// Given `read` (as many lines as the grid; it may be the grid's own), its
// lines receive the values the text of each line reads as; false when a
// field is not a plain number [-][0].dddE+ee or E-ee (the lines from there
// on are then left as they were).
bool WritePressureLines(const PressureGrid& grid, TextFile& file, std::span<PressureLine> read = {});
// Writes the pressure distribution file of the layers: the count line and
// the grid lines.
// The grid is built in `grid` (its storage reused); once the file is
// written it holds the count line and, when every field is a plain number,
// the values the lines read as (as_read).
void WritePressureDistribution(const EarthPressureLayers& layers, const PressureInputs& in, PressureFile file,
                               ReportSink& sink, PressureGrid& grid);

// The table as reading the file just written would fill it, taken from the
// values its lines read as: rows 1..NAEP (the count line, checked against
// the capacity of the table). False, with nothing done, when the grid does
// not hold them or the count line asks for more lines than were written:
// then only reading the file tells.
bool TakeWrittenValues(const PressureGrid& grid, ReportSink& sink, PressureTable& table);

// The pressure distribution file read back into rows 1..NAEP of the
// pressure table: the depths and columns 3 to 12 as the file holds them (not
// yet times the width). A row keeps what the file does not give it.
void ReadPressureDistribution(const PressureFile& file, ReportSink& sink, PressureTable& table);

// The pressure table of the problem, with its echo and the pressure block
// of the plot output file: the specified table (option 1, read from the
// input data file) or the generated pressures read back from the pressure
// distribution file. The table's rows are those of the run: like every
// record, a row the input leaves short keeps what it held. The generated
// table returns the width for earth pressure left in force (WP once a depth
// below the excavation level was taken); the specified table takes the
// surcharges times the width in force.
void ReadSpecifiedPressureTable(const PressureInputs& in, RecordReader& input, ReportSink& sink,
                                PressureTable& table);
double BuildGeneratedPressureTable(const EarthPressureLayers& layers, const PressureInputs& in,
                                   const PressureFile& file, const PressureGrid& grid, ReportSink& sink,
                                   PressureTable& table);

// Spring curve of the retained soil at one station above the excavation
// level (earth pressure option 4): six points between passive, at-rest and
// active pressure.
struct SpringCurve {
  int station = 0;
  std::array<double, 6> y{};
  std::array<double, 6> p{};
};
// Load of the pressure table at one station.
struct StationLoad {
  int station = 0;
  double load = 0.0;
};
struct StationPressures {
  // Earth pressure option 4: the number of spring curves (that of the
  // stations above the excavation station) and the curves; none otherwise.
  bool springs = false;
  int spring_count = 0;
  std::vector<SpringCurve> curves;
  std::vector<StationLoad> loads;
};
// The station loads of the pressure table and, for earth pressure option 4,
// the spring curves that take the place of the loads above the excavation
// level (excavation: the free height of the earth-pressure input).
StationPressures ComputeStationPressures(const PressureTable& table, double excavation,
                                         const PressureInputs& in, ReportSink& sink);
// Adds the station loads to Q and, with earth pressure option 4, makes the
// spring curves the user p-y curves of the p-y generation (each replaces
// the values it sets of the curve of its number). Returns, with the spring
// curves, their number: the number of user curves of the problem from now on.
std::optional<int> InstallStationPressures(ReportSink& sink, const StationPressures& pressures,
                                           InputTables& records, StationTables& stations);

// Reads the soil and surcharge records (wall information, uniform surcharge,
// surcharges, soil layers) into the input tables; the earth pressure step
// calls it where the input holds them.
using SoilRecordReader = void (*)(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                                  InputTables& records);

// What the earth pressure step hands to the problem: with earth pressure
// option 4 the spring curves become the user p-y curves, and their number
// the number of user curves.
struct EarthPressureValues {
  std::optional<int> user_curves;
};

// Earth pressure by the earth pressure option, with the pressure block of
// the plot output file and the pressure distribution file: reads the soil
// and surcharge records with read_soil_records (and the pressure table of
// option 1) into the input tables, fills the pressure table and adds the
// station loads.
EarthPressureValues ApplyEarthPressure(RecordReader& in, ReportSink& sink, const PressureFile& file,
                                       const ControlRecord& control, const WallRecord& wall,
                                       InputTables& records, PressureTables& tables, StationTables& stations,
                                       SoilRecordReader read_soil_records);

}  // namespace tolven
