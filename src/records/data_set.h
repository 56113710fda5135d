// The one collection of (x, y) pairs and the settings stored with them.
#pragma once
#include <array>
#include <cstdint>

namespace plinar {

struct DataSet {
  static constexpr int kCapacity = 200;  // pairs live in slots 1..200; slot 0 is no data
  static constexpr int kHighestDegree = 10;
  std::array<double, kCapacity + 1> X{};
  std::array<double, kCapacity + 1> Y{};
  std::int16_t N = 0;   // pairs in use
  std::int16_t NX = 5;  // divisions of the graph's x axis
  std::int16_t NY = 5;  // divisions of the graph's y axis
  std::int16_t M = 1;   // degree of the polynomial
};

}  // namespace plinar
