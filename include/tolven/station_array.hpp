// Arrays indexed by station number over a fixed range that may start below
// zero (imaginary stations above the top of the wall).
#pragma once

#include <array>
#include <stdexcept>

namespace tolven {

template <typename T, int First, int Last>
class StationArray {
 public:
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;

  T& operator[](int station) { return values_[Index(station)]; }
  const T& operator[](int station) const { return values_[Index(station)]; }

  // Sets stations from..to (clipped to the range) to value.
  void Fill(int from, int to, const T& value) {
    for (int s = from < First ? First : from; s <= to && s <= Last; ++s) values_[s - First] = value;
  }
  void FillAll(const T& value) { values_.fill(value); }

 private:
  static std::size_t Index(int station) {
    if (station < First || station > Last) throw std::out_of_range("station outside its array");
    return static_cast<std::size_t>(station - First);
  }
  std::array<T, static_cast<std::size_t>(Last - First + 1)> values_{};
};

}  // namespace tolven
