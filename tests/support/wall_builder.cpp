#include "support/wall_builder.hpp"

#include <charconv>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace tolven::testing {
namespace {

// The shortest fixed-point text that reads back as the same double.
std::string Number(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// One record: the values separated by blanks.
std::string Record(std::initializer_list<double> values) {
  std::string line;
  for (const double v : values) {
    if (!line.empty()) line += ' ';
    line += Number(v);
  }
  return line + '\n';
}

}  // namespace

LayerSpec Sand(double bottom, double friction, double k, double unit_weight) {
  return LayerSpec{4, bottom, unit_weight, 0.0, friction, 0.0, k};
}

LayerSpec Clay(double bottom, double cohesion, double e50, double unit_weight) {
  return LayerSpec{3, bottom, unit_weight, cohesion, 0.0, e50, 0.0};
}

WallBuilder& WallBuilder::Title(std::string title) {
  title_ = std::move(title);
  return *this;
}
WallBuilder& WallBuilder::Increments(int n) {
  increments_ = n;
  return *this;
}
WallBuilder& WallBuilder::Height(double height) {
  height_ = height;
  return *this;
}
WallBuilder& WallBuilder::Excavation(double level) {
  excavation_ = level;
  return *this;
}
WallBuilder& WallBuilder::TieBacks(std::vector<TieBackSpec> tie_backs) {
  tie_backs_ = std::move(tie_backs);
  return *this;
}
WallBuilder& WallBuilder::Water(double behind, double front) {
  water_behind_ = behind;
  water_front_ = front;
  return *this;
}
WallBuilder& WallBuilder::SurfacePressure(double psi) {
  surface_pressure_ = psi;
  return *this;
}
WallBuilder& WallBuilder::Surcharges(std::vector<SurchargeSpec> surcharges) {
  surcharges_ = std::move(surcharges);
  return *this;
}
WallBuilder& WallBuilder::Layers(std::vector<LayerSpec> layers) {
  layers_ = std::move(layers);
  return *this;
}
WallBuilder& WallBuilder::PyOption(int option) {
  py_option_ = option;
  return *this;
}

std::string WallBuilder::Text() const {
  const double n = increments_;
  const double tie_backs = static_cast<double>(tie_backs_.size());
  std::string text = title_ + '\n';
  // Control: English units, one wall section of one cross section, earth
  // pressure option 2 (Rankine), one stage, no hinge.
  text += Record({1, 0, 1, 1, 0, 2, static_cast<double>(py_option_), 0, 1, 0, tie_backs, 0});
  // Wall: N, h, allowable deflection, tolerance, excavation level, width,
  // height, iteration limit.
  text += Record({n, height_ / n, 10.0, 0.0001, excavation_, 12.0, height_, 100, 0, 0});
  text += Record({0.0, height_ / 12.0, 1});
  // PZ27 sheet piling: I = 184.2 in4 per ft, E = 29000 ksi.
  text +=
      "0 0 6 0\n'PZ27 STEEL SHEET PILE'\n0.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n"
      "0 0 0 184.2 0 0 0 0 29.0E6 0 0 0\n0 0 0.0 0 0\n'PZ27'\n0 0\n";
  text += "0\n0\n";  // no load and no restraint records
  for (const TieBackSpec& t : tie_backs_) {
    text += Record({t.depth, t.area, t.modulus, t.unbonded, t.angle, t.spacing, t.lock_off});
  }
  text += Record({excavation_, 12.0, 12.0, water_behind_, water_front_, 1.0, 0, 0.0, 0.0});
  text += Record({surface_pressure_, 0, 0, 0, 0, 0});
  text += Record({static_cast<double>(surcharges_.size())});
  for (const SurchargeSpec& s : surcharges_) {
    text += Record({static_cast<double>(s.type), s.load, s.offset, s.width, s.above, s.factor});
  }
  text += Record({static_cast<double>(layers_.size()), 1, 0});  // static loading
  for (const LayerSpec& l : layers_) {
    text += Record({static_cast<double>(l.type), l.bottom});
    const std::string values = Record({l.unit_weight, l.cohesion, l.friction, l.e50, l.k, 0.0});
    text += values + values;
  }
  return text + "1\n";  // end of analysis
}

}  // namespace tolven::testing
