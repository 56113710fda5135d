/*
 * Changes a column in place, handing each value to the runtime's arithmetic together with the
 * Place that tells which transform was at work.
 */
#include "transform/transforms.h"

#include "runtime/arithmetic.h"

namespace plinar {
namespace {

// The span views the caller's own storage, so assigning through the reference changes the data
// itself; an empty span changes nothing.
template <typename Operation>
void Replace(std::span<double> column, Operation operation) {
  for (double& value : column) value = operation(value);
}

}  // namespace

void AddConstant(std::span<double> column, float c) {
  Replace(column, [c](double v) { return Sum(v, c, Place::TransformSum); });
}

void MultiplyByConstant(std::span<double> column, float c) {
  Replace(column, [c](double v) { return Product(v, c, Place::TransformProduct); });
}

void TakeReciprocals(std::span<double> column) {
  Replace(column, [](double v) { return Divide(1.0, v, Place::TransformReciprocal); });
}

void RaiseToPower(std::span<double> column, float n) {
  Replace(column, [n](double v) { return RealPower(v, n, Place::TransformPower); });
}

void TakeDecimalLogs(std::span<double> column) {
  // Taken once, before the pass: 100 then gives about 4.605 / 2.303, that is 2.
  const double ln10 = NaturalLog(10.0, Place::TransformDecimalLog);
  Replace(column, [ln10](double v) {
    return Divide(NaturalLog(v, Place::TransformDecimalLog), ln10, Place::TransformDecimalLog);
  });
}

void TakeNaturalLogs(std::span<double> column) {
  Replace(column, [](double v) { return NaturalLog(v, Place::TransformNaturalLog); });
}

}  // namespace plinar
